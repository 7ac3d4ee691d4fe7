/*
 * Builds the application delegate and the main window and returns both to the caller, who owns
 * them from then on. The delegate's answer about the last window is applied to the application
 * first. The window then gets its title, geometry and Quit menu before it is woken and shown, so
 * it first appears in its final place.
 */
#include "main_interface.h"

#include "app_delegate.h"
#include "main_window.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenuBar>
#include <QScreen>

namespace dinevo {

void setUpMainWindow(MainWindow &window)
{
    window.setObjectName(QStringLiteral("DinevoMainWindow"));
    window.setWindowTitle(QStringLiteral("Dinevo"));

    QSize size = kMainWindowInitialSize;
    // Without a screen the area equals the window's own rectangle, so centring leaves it at the
    // origin. With an available area of 1000 by 800, the size is capped at 900 by 720.
    QRect area(QPoint(0, 0), size);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        area = screen->availableGeometry();
        // Leave room for the window's frame on a small screen.
        size = size.boundedTo(area.size() * 0.9);
    }
    QRect frame(QPoint(0, 0), size);
    frame.moveCenter(area.center());
    window.setGeometry(frame);

    QMenu *menu = window.menuBar()->addMenu(QStringLiteral("Dinevo"));
    QAction *quit = menu->addAction(QStringLiteral("Quit"));
    quit->setObjectName(QStringLiteral("QuitAction"));
    quit->setShortcut(QKeySequence::Quit);
    quit->setMenuRole(QAction::QuitRole);
    QObject::connect(quit, &QAction::triggered, &window, [] { QCoreApplication::quit(); });
}

void bindApplicationDelegate(QApplication &application, const AppDelegate &delegate)
{
    application.setQuitOnLastWindowClosed(delegate.applicationShouldTerminateAfterLastWindowClosed());
}

MainInterface loadMainInterface(QApplication &application)
{
    MainInterface ui;
    ui.delegate = std::make_unique<AppDelegate>();
    bindApplicationDelegate(application, *ui.delegate);
    ui.window = std::make_unique<MainWindow>();
    setUpMainWindow(*ui.window);
    ui.window->awakeFromNib();
    ui.window->show();
    return ui;
}

} // namespace dinevo
