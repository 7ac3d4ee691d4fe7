#pragma once
// The terminal's start-up and root view.
//
// startDinevo() runs the start-up in order: theme, the two error filters,
// the two controllers as permanent singletons (the restaurant controller's
// start-up starts the session check without waiting), the loading overlay's
// style, and the root view DinevoApp, whose home is the main shell (or the
// tabbed main screen, see DinevoApp::homeRoute). The App
// library's entry point hands the returned root to the engine.

#include <QString>
#include <QWidget>

namespace dinevo {

class ContentNavigator;

// The errors the two filters drop silently: anything about loading the
// Manrope web font ("Failed to load font", the loader's and the font
// server's names); every other error is reported as usual.
bool isFontLoadError(const QString &text);

// The application-wide error filters: Qt's messages (the toolkit's errors)
// and uncaught errors that end the process.
void installErrorFilters();

// The root view: title "Dinevo", the root navigator (home: the main shell,
// or the tabbed main screen when chosen; named routes "/login", "/shell" and
// "/main"), host of the loading overlay and the toasts.
class DinevoApp : public QWidget {
    Q_OBJECT
public:
    explicit DinevoApp(QWidget *parent = nullptr);
    ContentNavigator *rootNavigator() const { return _navigator; }
    // Builds the page of a named route ("/login", "/shell", "/main"); null
    // for others.
    static QWidget *buildRoute(const QString &name);
    // The home route chosen at start-up: "/main" (the tabbed main screen)
    // when the environment's DINEVO_HOME_SCREEN, else the setting
    // "ui/home_screen", says "tabbed"; "/shell" (the main shell) otherwise.
    static QString homeRoute();
    // A sign-in page standing on its own signed in: the tabbed main screen in
    // place of every route of the root navigator.
    static void leadOnAfterSignIn();

private:
    ContentNavigator *_navigator;
};

// Steps 1 to 8 of the start-up; returns the root view (not yet shown).
DinevoApp *startDinevo();

} // namespace dinevo
