// dinevo-demo-backend --port N [--seed FILE] [--pairing-delay-ms MS]: a local stand-in for the cloud
// backend on 127.0.0.1, answering from an in-memory store seeded with a
// sample restaurant. For development only; never shipped with the terminal.

#include "demo_server.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QHostAddress>
#include <QTextStream>

using namespace dinevo::demo;

// Checks the options, loads the seed, registers the routes and only then listens. Exit code 2
// means a bad option value or seed, 1 that the port could not be bound.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("dinevo-demo-backend"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Dinevo demo backend (loopback only)"));
    parser.addHelpOption();
    QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port on 127.0.0.1 (0: any free port)."),
                                  QStringLiteral("N"), QStringLiteral("8765"));
    // The default path starts with ":/", which QFile reads from the resources built into the
    // executable.
    QCommandLineOption seedOption(QStringLiteral("seed"), QStringLiteral("Seed JSON file (default: the built-in sample)."),
                                  QStringLiteral("FILE"), QStringLiteral(":/demo/demo_seed.json"));
    QCommandLineOption quietOption(QStringLiteral("quiet"), QStringLiteral("Do not print a line per request."));
    QCommandLineOption routesOption(QStringLiteral("routes"), QStringLiteral("Print every route and exit."));
    QCommandLineOption pairingOption(QStringLiteral("pairing-delay-ms"),
                                     QStringLiteral("How long after a restart the pretend WhatsApp client pairs."),
                                     QStringLiteral("MS"), QStringLiteral("20000"));
    parser.addOption(portOption);
    parser.addOption(pairingOption);
    parser.addOption(seedOption);
    parser.addOption(quietOption);
    parser.addOption(routesOption);
    // Handles --help and unknown options itself by printing a message and ending the process.
    parser.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    bool portOk = false;
    const uint port = parser.value(portOption).toUInt(&portOk);
    // The range is checked before the cast to quint16 below, where 65536 would wrap to 0 and bind
    // any free port.
    if (!portOk || port > 65535) {
        err << "Invalid --port: " << parser.value(portOption) << Qt::endl;
        return 2;
    }

    bool delayOk = false;
    const qint64 pairingDelayMs = parser.value(pairingOption).toLongLong(&delayOk);
    if (!delayOk || pairingDelayMs < 0) {
        err << "Invalid --pairing-delay-ms: " << parser.value(pairingOption) << Qt::endl;
        return 2;
    }

    // Declared before the server, which keeps a reference to it, so the store is destroyed last.
    DemoStore store;
    store.whatsAppPairingDelayMs = pairingDelayMs;
    QString error;
    if (!store.load(parser.value(seedOption), &error)) {
        err << "Cannot load the seed: " << error << Qt::endl;
        return 2;
    }

    DemoServer server(store);
    server.verbose = !parser.isSet(quietOption);
    // Needs the loaded seed, since it also adds the route files' sample data, and comes before
    // listening so that the first request finds everything in place.
    registerAllRoutes(server, store);
    // Checked after registration, as the list would be empty before it, and before listening, so
    // printing the routes takes no port.
    if (parser.isSet(routesOption)) {
        for (const QString &route : server.routeList())
            out << route << Qt::endl;
        return 0;
    }
    // Returns the port actually bound, which differs from the one asked for when that is 0; a
    // result of 0 means failure.
    const quint16 bound = server.listen(QHostAddress::LocalHost, quint16(port));
    if (bound == 0) {
        err << "Cannot listen on 127.0.0.1:" << port << Qt::endl;
        return 1;
    }

    out << "Dinevo demo backend listening on http://127.0.0.1:" << bound << Qt::endl;
    // The sign-in hint is optional: a seed without both fields starts the same way, just without
    // this line.
    const Json demo = store.data.value("demo_sign_in", Json::object());
    if (demo.contains("email") && demo.contains("password"))
        out << "Demo sign-in: " << QString::fromStdString(demo["email"].get<std::string>()) << " / "
            << QString::fromStdString(demo["password"].get<std::string>()) << Qt::endl;
    return app.exec();
}
