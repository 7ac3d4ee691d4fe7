/*
 * Launches the demo backend as a child process and spins the event loop until its banner gives an
 * address and a sign-in. start() passes the stored port, 0 at first, and stores the one it reads
 * back, which is how restart() gets the same port again. baseUrl, email and password are written
 * only once the banner has been read.
 */
#include "support/demo_backend_process.h"

#include "support/await.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>

namespace dinevo::test {

DemoBackendProcess::~DemoBackendProcess()
{
    if (_process.state() != QProcess::NotRunning) {
        _process.kill();
        _process.waitForFinished(3000);
    }
}

QString DemoBackendProcess::program()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/dinevo-demo-backend");
}

bool DemoBackendProcess::isBuilt()
{
    return QFile::exists(program());
}

bool DemoBackendProcess::start(QString *why)
{
    _process.start(program(), {QStringLiteral("--port"), QString::number(_port), QStringLiteral("--quiet"),
                               QStringLiteral("--pairing-delay-ms"), QString::number(whatsAppPairingDelayMs)});
    if (!_process.waitForStarted(5000)) {
        *why = QStringLiteral("the demo backend did not start: ") + _process.errorString();
        return false;
    }
    // A Debug backend reading its seed on a machine whose every core is busy
    // can take longer than a reply does: it has a minute to say it is ready.
    QString banner;
    // Output can arrive in pieces, so each round appends to banner and searches the whole text.
    const bool ready = spinUntil(
        [&] {
            _process.waitForReadyRead(10);
            banner += QString::fromUtf8(_process.readAllStandardOutput());
            return banner.contains(QStringLiteral("Demo sign-in:"));
        },
        60000);
    // A failed match captures an empty string, which the check below treats as a failed start.
    const QString port = QRegularExpression(QStringLiteral("127\\.0\\.0\\.1:(\\d+)")).match(banner).captured(1);
    if (!ready || port.isEmpty()) {
        *why = QStringLiteral("no banner from the demo backend: ") + banner;
        return false;
    }
    const auto signIn = QRegularExpression(QStringLiteral("Demo sign-in: (\\S+) / (\\S+)")).match(banner);
    baseUrl = QStringLiteral("http://127.0.0.1:") + port;
    _port = port.toUShort();
    email = signIn.captured(1);
    password = signIn.captured(2);
    return true;
}

bool DemoBackendProcess::restart(QString *why)
{
    _process.kill();
    // The old process has to be gone first: QProcess does not start while it is running, and the
    // port must be free again.
    _process.waitForFinished(3000);
    return start(why);
}

} // namespace dinevo::test
