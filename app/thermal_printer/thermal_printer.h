#pragma once
// The printer service: the one Bluetooth thermal printer of the terminal,
// reached through the Bluetooth printer plug-in channel. It keeps the paired
// devices the device dialog offered last and whether a printer is connected.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QWidget;

namespace dinevo {

struct PairedDevice {
    QString name;
    QString address; // MAC address
    bool operator==(const PairedDevice &) const = default;
};

class ThermalPrinter : public QObject {
    Q_OBJECT
public:
    explicit ThermalPrinter(QObject *parent = nullptr);

    QList<PairedDevice> pairedDevices;
    bool isConnected = false;

    // Nothing to ask on the desktop: always true.
    QCoro::Task<bool> checkAndRequestBluetoothPermissions();
    // Shows the "Connect Your Device" dialog over the context's window; true
    // when a printer got connected, false when the user pressed "Cancel".
    QCoro::Task<bool> listOfBluDialog(QWidget *context);
    // Connects to the paired device with that MAC address; stores the answer
    // in isConnected (a thrown error leaves it as it was) and notifies.
    QCoro::Task<bool> setConnect(QString macAddress);
    // Sends one job. A write that fails marks the printer disconnected, so
    // the next print offers the device dialog again.
    QCoro::Task<bool> writeBytes(QByteArray bytes);
    // The plug-in's paired devices; nothing when the call failed.
    QCoro::Task<std::optional<QList<PairedDevice>>> loadPairedDevices();

    // How the device dialog is shown. The printer knows no widgets: the UI
    // installs its dialog for every printer once at start-up, and a test may
    // put a presenter of its own on one printer. Without either, no dialog
    // shows and no printer gets connected.
    using DialogPresenter = std::function<QCoro::Task<bool>(ThermalPrinter &printer, QWidget *context)>;
    void setDialogPresenter(DialogPresenter presenter);
    static void setDefaultDialogPresenter(DialogPresenter presenter);

signals:
    // After every connection attempt and every change of the connected flag.
    void changed();

private:
    DialogPresenter _presenter;
};

// The root scope's printer service: created on first use, kept for the run
// (registered in the service locator, where tests may put their own).
ThermalPrinter *thermalPrinterProvider();

} // namespace dinevo
