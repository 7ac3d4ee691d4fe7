#pragma once
// Runs the demo backend executable (built beside the test binaries) on a
// free loopback port for one test, and reads its address and demo sign-in
// from the banner it prints.

#include <QProcess>
#include <QString>

namespace dinevo::test {

class DemoBackendProcess {
public:
    ~DemoBackendProcess();

    static QString program();
    static bool isBuilt();

    // Starts it and waits for its banner; false with the reason otherwise.
    bool start(QString *why);
    // Stops it and starts a new run on the same port (the store starts again
    // from the seed, and every session ends).
    bool restart(QString *why);
    bool isRunning() const { return _process.state() == QProcess::Running; }

    // How soon the pretend WhatsApp client pairs after a restart (the demo
    // run's 20 s would only make tests wait).
    int whatsAppPairingDelayMs = 200;

    QString baseUrl;
    QString email;
    QString password;

private:
    QProcess _process;
    quint16 _port = 0; // 0 until the first start: any free port
};

} // namespace dinevo::test
