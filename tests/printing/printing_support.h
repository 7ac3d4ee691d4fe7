/*
 * Gives each printing test a printer whose plug-in calls are answered and recorded in memory.
 * SetUp removes the shared printer service, the cached profile and the overlay history, then
 * installs the plug-in's default answers: one paired device, connecting works, writing succeeds. A
 * test either marks the printer as connected, answers the device dialog in code or leaves the real
 * dialog to open. Afterwards it reads the written jobs back and can render them as pages.
 */
#pragma once
// Shared set-up of the printing tests: a recording Bluetooth printer plug-in,
// a fresh printer service and a clean loading overlay for every test.

#include "engine/channels.h"
#include "platform/get.h"
#include "platform/loading_overlay.h"
#include "support/fake_channels.h"
#include "thermal_printer/restaurant_thermal_printer.h"
#include "thermal_printer/thermal_printer.h"
#include "restaurant/views/widgets/thermal_printer_device_dialog.h"

#include <QApplication>
#include <QVariantMap>

#include <gtest/gtest.h>

namespace dinevo::test {

// Builds the answer to "getPairedDevices": a list of maps with the keys "name" and "address".
inline QVariantList devicesList(std::initializer_list<std::pair<const char *, const char *>> devices)
{
    QVariantList out;
    for (const auto &[name, address] : devices)
        out.append(QVariantMap{{QStringLiteral("name"), QString::fromLatin1(name)},
                               {QStringLiteral("address"), QString::fromLatin1(address)}});
    return out;
}

// The dialog on screen, if any.
inline ThermalPrinterDeviceDialog *openDeviceDialog()
{
    // Closed dialogs can still be among the top-level widgets until they are deleted, so only a
    // visible one counts.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *dialog = qobject_cast<ThermalPrinterDeviceDialog *>(w); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

class PrintingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The service is shared between tests. Removing it first keeps an earlier test's
        // connection or dialog presenter out of this one.
        Get::remove<ThermalPrinter>();
        ThermalPrinterDeviceDialog::installAsDefault();
        RestaurantThermalPrinter::resetProfileCache();
        LoadingOverlay::dismiss();
        LoadingOverlay::clearHistory();
        channel.on(QStringLiteral("getPairedDevices"), devicesList({{"Kitchen Printer", "AA:BB:CC:00:00:01"}}));
        channel.on(QStringLiteral("connect"), true);
        // The member is read at each write, so a test can switch writeAnswer between two prints.
        channel.on(QStringLiteral("writeBytes"), [this](const QVariant &args) {
            return engine::ChannelReply::success(writeAnswer);
        });
    }
    void TearDown() override
    {
        LoadingOverlay::dismiss();
        Get::remove<ThermalPrinter>();
    }

    ThermalPrinter *printer() { return thermalPrinterProvider(); }

    // A printer already connected: prints go straight to the plug-in.
    ThermalPrinter *connectedPrinter()
    {
        // Sets the flag directly, so no "connect" call is recorded and no dialog is needed.
        auto *p = printer();
        p->isConnected = true;
        return p;
    }

    // Answers the device dialog by connecting to the given address, counting showings.
    void answerDialogWith(const QString &address)
    {
        // The presenter holds a pointer to the fixture, so it must not be used after the test.
        // TearDown removes the service that keeps it.
        printer()->setDialogPresenter([this, address](ThermalPrinter &p, QWidget *) -> QCoro::Task<bool> {
            ++dialogShowings;
            co_return co_await p.setConnect(address);
        });
    }

    // Returns one entry per write call in call order, including writes that the plug-in answered
    // with false.
    QList<QByteArray> writes() const
    {
        QList<QByteArray> out;
        for (const auto &call : channel.callsOf(QStringLiteral("writeBytes")))
            out.append(call.arguments.toMap().value(QStringLiteral("bytes")).toByteArray());
        return out;
    }

    FakeChannel channel{QString::fromLatin1(engine::channel::kBluetoothPrinter)};
    bool writeAnswer = true;
    int dialogShowings = 0;
};

} // namespace dinevo::test
