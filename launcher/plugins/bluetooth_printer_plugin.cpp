/*
 * Answers the printer channel's calls over one RFCOMM socket, held in _socket together with the
 * address it was opened for. handle() routes a call by its name: the paired list comes from an
 * asynchronous BlueZ query, while connecting and writing start a socket operation and suspend on
 * an Outcome that the socket's signals or a timer settle. Other calls can run during such a wait,
 * so these coroutines hold guarded pointers and look at them again after resuming. A write needs a
 * successful connect first.
 */
#include "plugins/bluetooth_printer_plugin.h"

#include "engine/plugin_registry.h"

#include <QBluetoothAddress>
#include <QBluetoothLocalDevice>
#include <QBluetoothSocket>
#include <QBluetoothUuid>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <qcoro/qcorosignal.h>


namespace dinevo {

namespace {
const QString kBluez = QStringLiteral("org.bluez");
const QString kDevice = QStringLiteral("org.bluez.Device1");

// Makes the two nested map types known to Qt D-Bus; the static does this once, however often
// devices are listed. It has to precede the query, whose typed reply is matched against the
// registered signature.
void registerBluezTypes()
{
    static const bool done = [] {
        qDBusRegisterMetaType<BluezInterfaces>();
        qDBusRegisterMetaType<BluezManagedObjects>();
        return true;
    }();
    Q_UNUSED(done);
}

engine::ChannelReply connectFailure(const QString &message)
{
    return engine::ChannelReply::failure(QStringLiteral("connect_failed"), message);
}
} // namespace

void BluetoothPrinterPlugin::registerWithRegistrar(engine::PluginRegistrar *registrar, QObject *owner)
{
    (new BluetoothPrinterPlugin(owner))->serve(registrar, engine::channel::kBluetoothPrinter);
}

BluetoothPrinterPlugin::BluetoothPrinterPlugin(QObject *parent) : ChannelPlugin(parent) {}

BluetoothPrinterPlugin::~BluetoothPrinterPlugin()
{
    // The socket is a child of the plug-in, so ~QObject deletes it at the latest; its destroyed
    // signal then ends a _connect() or _write() that is still waiting.
    _disconnect();
}

QVariantList BluetoothPrinterPlugin::pairedDevices(const BluezManagedObjects &objects)
{
    QVariantList devices;
    // Walks BlueZ's whole object tree, where adapters appear beside devices; an object without the
    // Device1 interface is passed over. An absent property reads as an invalid QVariant, so a
    // missing Paired counts as false and a missing Name as empty.
    for (auto it = objects.cbegin(); it != objects.cend(); ++it) {
        const auto device = it.value().constFind(kDevice);
        if (device == it.value().cend() || !device->value(QStringLiteral("Paired")).toBool())
            continue;
        const QString address = device->value(QStringLiteral("Address")).toString();
        if (address.isEmpty())
            continue;
        QString name = device->value(QStringLiteral("Name")).toString();
        if (name.isEmpty())
            name = device->value(QStringLiteral("Alias")).toString();
        if (name.isEmpty())
            name = address;
        devices.append(QVariantMap{{QStringLiteral("name"), name}, {QStringLiteral("address"), address}});
    }
    return devices;
}

QString BluetoothPrinterPlugin::connectionState() const
{
    // Asks the socket itself instead of keeping a flag, so a change of its state needs no
    // bookkeeping here. Closing and the other remaining states count as disconnected.
    if (!_socket)
        return QStringLiteral("disconnected");
    switch (_socket->state()) {
    case QBluetoothSocket::SocketState::ConnectedState:
        return QStringLiteral("connected");
    case QBluetoothSocket::SocketState::ServiceLookupState:
    case QBluetoothSocket::SocketState::ConnectingState:
        return QStringLiteral("connecting");
    default:
        return QStringLiteral("disconnected");
    }
}

QCoro::Task<engine::ChannelReply> BluetoothPrinterPlugin::handle(QString method, QVariant arguments)
{
    const QVariantMap args = arguments.toMap();
    if (method == QLatin1String("getPairedDevices"))
        co_return co_await _listPaired();
    if (method == QLatin1String("connect")) {
        QString address = args.value(QStringLiteral("address")).toString();
        co_return co_await _connect(std::move(address));
    }
    if (method == QLatin1String("disconnect")) {
        _disconnect();
        co_return engine::ChannelReply::success(true);
    }
    if (method == QLatin1String("isConnected"))
        co_return engine::ChannelReply::success(connectionState() == QLatin1String("connected"));
    if (method == QLatin1String("connectionState"))
        co_return engine::ChannelReply::success(connectionState());
    if (method == QLatin1String("writeBytes")) {
        QByteArray bytes = args.value(QStringLiteral("bytes")).toByteArray();
        co_return co_await _write(std::move(bytes));
    }
    co_return engine::ChannelReply::notImplemented();
}

QCoro::Task<engine::ChannelReply> BluetoothPrinterPlugin::_listPaired()
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) {
        // No bus and no answer from BlueZ both become a successful empty list; the log line alone
        // tells them from a machine without paired devices.
        qWarning().noquote() << "[Bluetooth] no system bus: no paired devices";
        co_return engine::ChannelReply::success(QVariantList{});
    }
    registerBluezTypes();
    QDBusMessage call = QDBusMessage::createMethodCall(kBluez, QStringLiteral("/"),
                                                       QStringLiteral("org.freedesktop.DBus.ObjectManager"),
                                                       QStringLiteral("GetManagedObjects"));
    QDBusPendingCallWatcher watcher(bus.asyncCall(call, kBusTimeoutMs));
    if (!watcher.isFinished())
        co_await qCoro(&watcher, &QDBusPendingCallWatcher::finished);

    const QDBusPendingReply<BluezManagedObjects> reply = watcher;
    if (reply.isError()) {
        qWarning().noquote() << "[Bluetooth] BlueZ did not answer:" << reply.error().message();
        co_return engine::ChannelReply::success(QVariantList{});
    }
    co_return engine::ChannelReply::success(pairedDevices(reply.value()));
}

QCoro::Task<engine::ChannelReply> BluetoothPrinterPlugin::_connect(QString address)
{
    const QBluetoothAddress target(address.trimmed());
    if (target.isNull())
        co_return engine::ChannelReply::failure(QStringLiteral("invalid_address"),
                                                QStringLiteral("Not a Bluetooth address: \"%1\"").arg(address));
    if (QBluetoothLocalDevice::allDevices().isEmpty())
        co_return engine::ChannelReply::failure(
            QStringLiteral("no_adapter"), QStringLiteral("No Bluetooth adapter is available (is BlueZ running?)"));

    // Both sides come from toString() of a parsed address, so blanks or letter case do not cause a
    // reconnect. An attempt still in progress does not count as connected: it is dropped and
    // started afresh.
    if (_socket && _address == target.toString() && connectionState() == QLatin1String("connected"))
        co_return engine::ChannelReply::success(true);
    _disconnect();

    // Both guards are for the time after the wait: the plug-in can be destroyed, and another
    // connect or disconnect call can delete this socket.
    QPointer<BluetoothPrinterPlugin> self(this);
    QPointer<QBluetoothSocket> socket = new QBluetoothSocket(QBluetoothServiceInfo::RfcommProtocol, this);
    _socket = socket;
    _address = target.toString();

    // The signals are hooked up before connectToService() starts, so none is missed. The first of
    // success, error, deletion or the 30-second limit settles the outcome, and the rest are
    // ignored.
    Outcome outcome;
    QObject::connect(socket, &QBluetoothSocket::connected, &outcome, [&outcome] { outcome.settle(); });
    QObject::connect(socket, &QBluetoothSocket::errorOccurred, &outcome,
                     [&outcome, socket](QBluetoothSocket::SocketError) {
                         outcome.settle(socket ? socket->errorString() : QStringLiteral("socket error"));
                     });
    QObject::connect(socket, &QObject::destroyed, &outcome,
                     [&outcome] { outcome.settle(QStringLiteral("The connection was dropped")); });
    outcome.settleAfter(kConnectTimeoutMs, QStringLiteral("The printer did not answer in time"));
    socket->connectToService(target, QBluetoothUuid(QBluetoothUuid::ServiceClassUuid::SerialPort));
    co_await outcome.wait();

    if (!self || !socket)
        co_return connectFailure(QStringLiteral("The connection was dropped"));
    if (!outcome.error().isEmpty()) {
        const QString message = QStringLiteral("Cannot connect to %1: %2").arg(target.toString(), outcome.error());
        // Clears the shared socket only if it is still the one of this call, so a newer connection
        // made during the wait survives.
        if (_socket == socket)
            _disconnect();
        co_return connectFailure(message);
    }
    co_return engine::ChannelReply::success(true);
}

QCoro::Task<engine::ChannelReply> BluetoothPrinterPlugin::_write(QByteArray bytes)
{
    if (connectionState() != QLatin1String("connected"))
        co_return engine::ChannelReply::failure(QStringLiteral("not_connected"),
                                                QStringLiteral("No printer is connected"));
    // The loop below works on this local guard and not on members, so it can end properly even if
    // the plug-in is destroyed during a wait.
    QPointer<QBluetoothSocket> socket = _socket;
    if (socket->write(bytes) != bytes.size())
        co_return engine::ChannelReply::failure(QStringLiteral("write_failed"), socket->errorString());

    // Wait until the bytes have left, so "true" means they were sent.
    while (socket && socket->bytesToWrite() > 0) {
        // A fresh Outcome for each round, as one settles only once. This makes the 30 seconds a
        // limit on each pause, not on the whole job: a print that drains in five portions, 10
        // seconds apiece, takes 50 seconds and still succeeds.
        Outcome outcome;
        QObject::connect(socket, &QBluetoothSocket::bytesWritten, &outcome, [&outcome](qint64) { outcome.settle(); });
        QObject::connect(socket, &QBluetoothSocket::errorOccurred, &outcome,
                         [&outcome, socket](QBluetoothSocket::SocketError) {
                             outcome.settle(socket ? socket->errorString() : QStringLiteral("socket error"));
                         });
        QObject::connect(socket, &QObject::destroyed, &outcome,
                         [&outcome] { outcome.settle(QStringLiteral("The connection was dropped")); });
        outcome.settleAfter(kWriteTimeoutMs, QStringLiteral("The printer stopped taking data"));
        co_await outcome.wait();
        if (!outcome.error().isEmpty())
            co_return engine::ChannelReply::failure(QStringLiteral("write_failed"), outcome.error());
    }
    if (!socket)
        co_return engine::ChannelReply::failure(QStringLiteral("write_failed"),
                                                QStringLiteral("The connection was dropped"));
    co_return engine::ChannelReply::success(true);
}

void BluetoothPrinterPlugin::_disconnect()
{
    if (!_socket)
        return;
    QBluetoothSocket *socket = _socket;
    // The members are cleared before abort(), so code that its signals run already sees a
    // disconnected plug-in. Deletion is deferred because _connect() may get here while one of the
    // socket's own signals is still being delivered.
    _socket = nullptr;
    _address.clear();
    socket->abort();
    socket->deleteLater();
}

} // namespace dinevo
