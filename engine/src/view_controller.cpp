/*
 * Creates an empty container widget at once and, on a later event-loop turn, resolves the App's
 * entry symbol and calls it. The entry point answers through runApp(), which remembers the root
 * widget and passes it to the current controller for placing in the container. Both globals are
 * QPointers, so they read as null once their object is destroyed.
 */
#include "engine/view_controller.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

namespace dinevo::engine {

namespace {
QPointer<ViewController> g_current;
QPointer<QWidget> g_pendingRoot;

QString defaultAppLibrary()
{
    const QString fromEnv = qEnvironmentVariable("DINEVO_APP_LIBRARY");
    if (!fromEnv.isEmpty())
        return fromEnv;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("App"));
}
} // namespace

ViewController::ViewController(QString appLibrary, QObject *parent)
    : QObject(parent), _appLibrary(appLibrary.isEmpty() ? defaultAppLibrary() : std::move(appLibrary))
{
    _view = new QWidget;
    _view->setObjectName(QStringLiteral("EngineView"));
    auto *layout = new QVBoxLayout(_view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    g_current = this;
    // The App starts on the turn after creation, so whoever created us can
    // finish setting up (register plug-ins) first.
    QTimer::singleShot(0, this, &ViewController::_start);
}

ViewController::~ViewController()
{
    // A view that was placed inside another widget belongs to that parent, so deleting it here is
    // right only while it has none.
    if (_view && !_view->parent())
        delete _view;
}

QWidget *ViewController::view() const { return _view; }
QWidget *ViewController::rootWidget() const { return _root; }
ViewController *ViewController::current() { return g_current; }

void ViewController::_start()
{
    if (_entryRan)
        return;
    // QLibrary's destructor does not unload, so the App's code stays mapped after this local is
    // gone.
    QLibrary library(_appLibrary);
    auto entry = reinterpret_cast<AppEntry>(library.resolve(kAppEntrySymbol));
    if (!entry) {
        _loadError = library.errorString();
        qWarning().noquote() << "❌ [Engine] cannot start the App:" << _loadError;
        emit appFailed(_loadError);
        return;
    }
    _entryRan = true;
    entry();
    emit appStarted();
}

void ViewController::_host(QWidget *root)
{
    if (!_view || !root)
        return;
    // Passing the same root again keeps it; a different one replaces it, with the old widget
    // deleted later from the event loop.
    if (_root && _root != root)
        _root->deleteLater();
    _root = root;
    _view->layout()->addWidget(root);
    root->show();
}

void runApp(QWidget *root)
{
    g_pendingRoot = root;
    if (g_current)
        g_current->_host(root);
}

QWidget *hostedRootWidget() { return g_pendingRoot; }

} // namespace dinevo::engine
