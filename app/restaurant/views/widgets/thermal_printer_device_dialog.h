#pragma once
// "Connect Your Device": offers the paired Bluetooth printers and connects
// to the one the user taps. Opens with open() over a blurred copy of the
// window and is awaited through show(); it closes only through "Cancel" or a
// successful connection.

#include <QDialog>
#include <QPointer>
#include <qcoro/qcorotask.h>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace dinevo {

class ThermalPrinter;

class ThermalPrinterDeviceDialog : public QDialog {
    Q_OBJECT
public:
    ThermalPrinterDeviceDialog(ThermalPrinter &printer, QWidget *parent = nullptr);
    ~ThermalPrinterDeviceDialog() override;

    // Opens the dialog and completes with true when a printer got connected.
    static QCoro::Task<bool> show(ThermalPrinter &printer, QWidget *context);
    // Makes this dialog the one every printer shows (start-up).
    static void installAsDefault();

    // Tests and look-ups.
    bool isLoading() const { return _loading; }
    QString connectingAddress() const { return _connectingAddress; }
    void tapDevice(int index);
    QPushButton *scanAgainButton() const { return _scanAgain; }
    QPushButton *cancelButton() const { return _cancel; }

public slots:
    // Escape and the window's close do nothing: only the actions close it.
    void reject() override;
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QCoro::Task<void> _loadDevices();
    QCoro::Task<void> _connect(int index);
    void _rebuild();
    // The body's three pages (the ring while devices load, "none found",
    // the devices) and "Scan Again" with "Cancel".
    QWidget *_buildBody();
    QHBoxLayout *_buildActions();

    QPointer<ThermalPrinter> _printer;
    bool _loading = true;
    bool _loadStarted = false;
    QString _connectingAddress;

    QStackedWidget *_body = nullptr;
    QLabel *_emptyText = nullptr;
    QWidget *_listHost = nullptr;
    QVBoxLayout *_listLayout = nullptr;
    QPushButton *_scanAgain = nullptr;
    QPushButton *_cancel = nullptr;
    QPointer<QWidget> _backdrop;
};

} // namespace dinevo
