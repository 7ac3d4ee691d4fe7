#pragma once
// Bluetooth thermal printer (channel dinevo/bluetooth_printer). Paired
// devices come from BlueZ over the system D-Bus; the printer is reached over
// RFCOMM with the serial port profile and receives raw ESC/POS bytes.
// Without BlueZ or an adapter the device list is empty and connecting fails
// with a message saying so.

#include "plugins/channel_plugin.h"

#include <QMap>
#include <QPointer>

class QBluetoothSocket;
class QDBusObjectPath;

namespace dinevo {

// BlueZ's ObjectManager answer: object path -> interface -> property -> value.
using BluezInterfaces = QMap<QString, QVariantMap>;
using BluezManagedObjects = QMap<QDBusObjectPath, BluezInterfaces>;

class BluetoothPrinterPlugin : public ChannelPlugin {
    Q_OBJECT
public:
    static void registerWithRegistrar(engine::PluginRegistrar *registrar, QObject *owner);

    explicit BluetoothPrinterPlugin(QObject *parent = nullptr);
    ~BluetoothPrinterPlugin() override;
    QCoro::Task<engine::ChannelReply> handle(QString method, QVariant arguments) override;

    // The paired devices among BlueZ's objects, as {name, address}: the
    // device's name, else its alias, else its address.
    static QVariantList pairedDevices(const BluezManagedObjects &objects);

    // "disconnected", "connecting" or "connected".
    QString connectionState() const;

    static constexpr int kConnectTimeoutMs = 30000;
    static constexpr int kWriteTimeoutMs = 30000;
    static constexpr int kBusTimeoutMs = 5000;

private:
    QCoro::Task<engine::ChannelReply> _listPaired();
    QCoro::Task<engine::ChannelReply> _connect(QString address);
    QCoro::Task<engine::ChannelReply> _write(QByteArray bytes);
    void _disconnect();

    QPointer<QBluetoothSocket> _socket;
    QString _address;
};

} // namespace dinevo
