#pragma once
// The engine's view controller: a widget host that, on the event-loop turn
// after its creation, loads the application library, resolves its entry
// point and runs it once. The entry point hands its root widget back through
// runApp().

#include "engine/plugin_registry.h"

#include <QObject>
#include <QPointer>

class QWidget;

namespace dinevo::engine {

// The exported entry point the App library provides.
inline constexpr auto kAppEntrySymbol = "dinevo_app_entry";
using AppEntry = void (*)();

class ENGINE_EXPORT ViewController : public QObject, public PluginRegistry {
    Q_OBJECT
public:
    // appLibrary: file name or path of the App library; empty means "App"
    // beside the executable, or $DINEVO_APP_LIBRARY when set.
    explicit ViewController(QString appLibrary = {}, QObject *parent = nullptr);
    ~ViewController() override;

    QWidget *view() const;
    QWidget *rootWidget() const;
    bool entryPointRan() const { return _entryRan; }
    QString loadError() const { return _loadError; }

    // The controller currently hosting the App (the last one created).
    static ViewController *current();

signals:
    void appStarted();
    void appFailed(const QString &error);

private:
    void _start();
    void _host(QWidget *root);
    friend ENGINE_EXPORT void runApp(QWidget *root);

    QString _appLibrary;
    QPointer<QWidget> _view;
    QPointer<QWidget> _root;
    bool _entryRan = false;
    QString _loadError;
};

// Called by the App's entry point with its root widget. Without a view
// controller (in tests) the widget is kept and returned by hostedRootWidget().
ENGINE_EXPORT void runApp(QWidget *root);
ENGINE_EXPORT QWidget *hostedRootWidget();

} // namespace dinevo::engine
