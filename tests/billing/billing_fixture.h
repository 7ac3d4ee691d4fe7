/*
 * Gives every billing test its own surroundings by replacing process-wide state before it and
 * undoing that after it. The order in SetUp matters: the service locator is emptied, and the
 * backend address and credential store are set, before the controller is built and registers its
 * API service. Tests then write straight into the controller's stores, pass them to dialogs
 * through stores(), and script replies on the backend and printer channel. Results are read back
 * from labels, toasts and recorded calls. The static makers fill in only the fields a billing test
 * needs and leave the rest at their defaults.
 */
#pragma once
// The billing dialogs against a scripted backend and a recording Bluetooth
// printer: a fresh controller in the service locator, an in-memory credential
// store, recorded toasts, a host window the dialogs open over.

#include "engine/channels.h"
#include "platform/app_settings.h"
#include "platform/clock.h"
#include "platform/get.h"
#include "platform/loading_overlay.h"
#include "platform/theme.h"
#include "restaurant/controllers/restaurant_controller.h"
#include "shell/load_notices.h"
#include "restaurant/controllers/stores/session_store.h"
#include "restaurant/services/restaurant_api_service.h"
#include "restaurant/services/secure_credential_store.h"
#include "restaurant/views/billing/billing_stores.h"
#include "platform/notices.h"
#include "thermal_printer/restaurant_thermal_printer.h"
#include "thermal_printer/thermal_printer.h"
#include "widgets/overlay_dialog.h"

#include "support/await.h"
#include "support/fake_channels.h"
#include "support/fixture_backend.h"
#include "views/grab_support.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVariantMap>
#include <QWidget>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <memory>

namespace dinevo::test {

class BillingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // GoogleTest builds a new fixture object for each test, so a function-level static is what
        // makes the theme apply once per process.
        static bool themed = false;
        if (!themed) {
            Theme::applyApplicationTheme(qobject_cast<QApplication *>(QCoreApplication::instance()));
            themed = true;
        }
        Get::reset();
        AppSettings::setBackendBaseUrl(backend.baseUrl());
        SecureCredentialStore::setShared(std::make_shared<MemoryCredentialStore>());
        notice::clearHistory();
        LoadingOverlay::dismiss();
        RestaurantThermalPrinter::resetProfileCache();
        // Kept for the whole run: loads started without waiting may finish later.
        controller = new RestaurantController;
        // The deleter does nothing, so Get::reset() in TearDown drops the locator's entry without
        // destroying the controller. An owning pointer would free it under loads that are still
        // running.
        Get::put<RestaurantController>(std::shared_ptr<RestaurantController>(controller, [](auto *) {}));
        sayWhatTheLoadsAnnounce(controller->context()); // as the terminal does
        await(controller->_ensureApiServiceRegistered());
        controller->session().userRoles = QStringList{QStringLiteral("Restaurant Admin")}; // may take payments
        // The reloads a settlement starts find nothing to change.
        backend.on("GET", "/api/v1/pos/tables", FixtureReply::json(R"({"status": false})"));
        // A test that needs a listing scripts the same route again, as the lost-reply tests do for
        // the orders route.
        backend.on("GET", "/api/v1/orders", FixtureReply::json(R"({"status": false})"));
        backend.on("GET", "/api/v1/dashboard", FixtureReply::json(R"({"status": false})"));
        backend.on("GET", "/api/v1/pos/order-number", FixtureReply::json(R"({"status": false})"));
        backend.on("GET", "/api/v1/orders/cancel-reasons", FixtureReply::json(R"({"status": true, "cancel_reasons": []})"));
        backend.on("GET", "/api/v1/pos/waiters", FixtureReply::json(R"({"status": true, "waiters": []})"));

        printerChannel.on(QStringLiteral("getPairedDevices"), QVariantList{});
        printerChannel.on(QStringLiteral("connect"), true);
        // The lambda reads writeAnswer at each write, so a test can change the printer's answer
        // after SetUp has run.
        printerChannel.on(QStringLiteral("writeBytes"),
                          [this](const QVariant &) { return engine::ChannelReply::success(writeAnswer); });

        host = new QWidget;
        host->setObjectName(QStringLiteral("billingHost"));
        host->resize(1280, 800);
        host->show();
        settle();
    }

    void TearDown() override
    {
        // Dialogs left open go first, while the host, the controller and the backend they work
        // with still exist. The settle that follows lets queued events run before the host is
        // deleted.
        for (auto *dialog : OverlayDialog::openDialogs())
            delete dialog;
        settle();
        delete host;
        LoadingOverlay::dismiss();
        Get::reset();
        SecureCredentialStore::setShared(nullptr);
        AppSettings::reset();
    }

    QString lastToastText() const
    {
        auto toast = notice::last();
        return toast ? toast->text : QString();
    }

    // A printer already connected: prints go straight to the plug-in.
    ThermalPrinter *connectedPrinter()
    {
        ThermalPrinter *printer = thermalPrinterProvider();
        printer->isConnected = true;
        return printer;
    }
    // One entry per writeBytes call. A call without a "bytes" argument adds an empty array instead
    // of being skipped, so the count still matches the calls.
    QList<QByteArray> printedJobs() const
    {
        QList<QByteArray> out;
        for (const auto &call : printerChannel.callsOf(QStringLiteral("writeBytes")))
            out.append(call.arguments.toMap().value(QStringLiteral("bytes")).toByteArray());
        return out;
    }

    static RestaurantMenuItem item(const QString &id, const QString &name, double price)
    {
        return RestaurantMenuItem(id, name, QStringLiteral("1"), QString(), price, FoodType::veg, QString());
    }
    // The menu item's id is the name in lower case: line("Tea", 25, 2) has the id "tea", which
    // scripted orders use as their menu_item_id.
    static RestaurantCartItem line(const QString &name, double price, qint64 quantity)
    {
        RestaurantCartItem l;
        l.menuItem = item(name.toLower(), name, price);
        l.quantity = quantity;
        return l;
    }
    static RestaurantOrder order(const QString &id, const QString &number)
    {
        RestaurantOrder o;
        o.id = id;
        o.orderNumber = number;
        return o;
    }
    static RestaurantTable table(const QString &id, const QString &code)
    {
        RestaurantTable t;
        t.id = id;
        t.tableCode = code;
        return t;
    }
    static RestaurantInfo restaurant(const QString &name, const QString &upiId)
    {
        RestaurantInfo info;
        info.id = 1;
        info.name = name;
        info.upiId = upiId;
        return info;
    }

    // A missing label yields "<no name>" with the name filled in, so a failed comparison says
    // which label was not found.
    static QString labelText(QWidget *root, const QString &name)
    {
        auto *label = root ? root->findChild<QLabel *>(name) : nullptr;
        return label ? label->text() : QStringLiteral("<no %1>").arg(name);
    }
    // False means the button is missing or hidden. A disabled button still returns true although
    // QPushButton::click() does nothing on it, so check the effect of the click and not only the
    // result.
    static bool clickIn(QWidget *root, const QString &buttonName)
    {
        auto *button = root ? root->findChild<QPushButton *>(buttonName) : nullptr;
        if (!button || !button->isVisibleTo(root))
            return false;
        button->click();
        return true;
    }

    FixtureBackend backend;
    FakePreferences preferences;
    FakeChannel printerChannel{QString::fromLatin1(engine::channel::kBluetoothPrinter)};
    bool writeAnswer = true;
    // The stores a screen hands the billing surfaces it opens.
    BillingStores stores() const { return {controller->pos(), controller->kitchen(), controller->session()}; }

    RestaurantController *controller = nullptr;
    QWidget *host = nullptr;
};

} // namespace dinevo::test
