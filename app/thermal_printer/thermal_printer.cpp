/*
 * Sends the printer's three requests over the plug-in channel and turns each reply into a plain
 * result. An error reply is logged and becomes an empty optional or false. The connected flag ties
 * the calls together: connecting sets it from the reply, a failed write clears it, and changed()
 * tells listeners. The device dialog runs through an installed presenter, which receives the
 * printer and can call back into it.
 */
#include "thermal_printer/thermal_printer.h"

#include "engine/channels.h"
#include "platform/get.h"

#include <QDebug>
#include <QVariantMap>

namespace dinevo {

namespace {
QString channelName()
{
    return QString::fromLatin1(engine::channel::kBluetoothPrinter);
}

QString errorText(const engine::ChannelReply &reply)
{
    return reply.errorMessage.isEmpty() ? reply.errorCode : reply.errorMessage;
}

QCoro::Task<engine::ChannelReply> callPrinter(const char *method, QVariant arguments = {})
{
    // Not a coroutine: it hands on the task of invoke, so the method name is already a QString
    // when this returns.
    return engine::Channels::invoke(channelName(), QString::fromLatin1(method), std::move(arguments));
}

QVariantMap addressArgument(const QString &address)
{
    return {{QStringLiteral("address"), address}};
}

QVariantMap bytesArgument(const QByteArray &bytes)
{
    return {{QStringLiteral("bytes"), bytes}};
}

PairedDevice deviceFrom(const QVariant &entry)
{
    // An entry that is not a map gives an empty one, so name and address come out as empty
    // strings.
    const QVariantMap map = entry.toMap();
    return {map.value(QStringLiteral("name")).toString(), map.value(QStringLiteral("address")).toString()};
}

// Kept out of the coroutines (GCC cannot hold a string literal in a coroutine frame).
void logError(const QString &label, const engine::ChannelReply &reply)
{
    qDebug().noquote() << label + QStringLiteral(": ") + errorText(reply);
}

void logPairedDevicesError(const engine::ChannelReply &reply)
{
    logError(QStringLiteral("⚠️ Bluetooth paired devices error"), reply);
}

void logConnectError(const engine::ChannelReply &reply)
{
    logError(QStringLiteral("Bluetooth connect error"), reply);
}

void logWriteError(const engine::ChannelReply &reply)
{
    logError(QStringLiteral("Write bytes error"), reply);
}
} // namespace

ThermalPrinter::ThermalPrinter(QObject *parent) : QObject(parent) {}

QCoro::Task<bool> ThermalPrinter::checkAndRequestBluetoothPermissions()
{
    co_return true;
}

namespace {
ThermalPrinter::DialogPresenter &defaultPresenter()
{
    static ThermalPrinter::DialogPresenter presenter;
    return presenter;
}
} // namespace

QCoro::Task<bool> ThermalPrinter::listOfBluDialog(QWidget *context)
{
    // The printer's own presenter wins over the shared one. The copy lives in the coroutine frame,
    // so installing another presenter while the dialog is open does not destroy the one running.
    const DialogPresenter presenter = _presenter ? _presenter : defaultPresenter();
    if (!presenter)
        co_return false;
    co_return co_await presenter(*this, context);
}

void ThermalPrinter::setDialogPresenter(DialogPresenter presenter)
{
    _presenter = std::move(presenter);
}

void ThermalPrinter::setDefaultDialogPresenter(DialogPresenter presenter)
{
    defaultPresenter() = std::move(presenter);
}

QCoro::Task<std::optional<QList<PairedDevice>>> ThermalPrinter::loadPairedDevices()
{
    // Calls with arguments are made outside the co_await expression: GCC 12
    // destroys such argument temporaries twice.
    auto call = callPrinter("getPairedDevices");
    const auto reply = co_await std::move(call);
    if (!reply.ok()) {
        logPairedDevicesError(reply);
        // Keeps a failed call apart from a successful one that found no paired devices, which
        // returns an empty list.
        co_return std::nullopt;
    }
    QList<PairedDevice> devices;
    for (const QVariant &entry : reply.value.toList())
        devices.append(deviceFrom(entry));
    co_return devices;
}

QCoro::Task<bool> ThermalPrinter::setConnect(QString macAddress)
{
    auto call = callPrinter("connect", addressArgument(macAddress));
    const auto reply = co_await std::move(call);
    bool result = false;
    if (reply.ok()) {
        result = reply.value.toBool();
        isConnected = result;
    } else {
        logConnectError(reply);
    }
    emit changed();
    co_return result;
}

QCoro::Task<bool> ThermalPrinter::writeBytes(QByteArray bytes)
{
    auto call = callPrinter("writeBytes", bytesArgument(bytes));
    const auto reply = co_await std::move(call);
    // Stays false both for an error reply and for a successful reply carrying false; either one
    // marks the printer disconnected below.
    bool result = false;
    if (reply.ok())
        result = reply.value.toBool();
    else
        logWriteError(reply);
    // Testing the flag limits the signal to a real change: a second failed write in a row emits
    // nothing.
    if (!result && isConnected) {
        // The link is gone or refused the job: offer the device dialog next time.
        isConnected = false;
        emit changed();
    }
    co_return result;
}

ThermalPrinter *thermalPrinterProvider()
{
    if (auto *printer = Get::find<ThermalPrinter>())
        return printer;
    return Get::put(std::make_shared<ThermalPrinter>());
}

} // namespace dinevo
