#pragma once
// What an interface file would hold: the binding of the application to its
// delegate, and the main window's size, position, title and menu.

#include <QSize>

#include <memory>

class QApplication;

namespace dinevo {

class AppDelegate;
class MainWindow;

inline constexpr QSize kMainWindowInitialSize{1280, 800};

// Gives the window its title "Dinevo", its initial size centred on the
// primary screen (shrunk to 90 % of a smaller screen) and its menu with "Quit".
void setUpMainWindow(MainWindow &window);

// Binds the application to the delegate's answers.
void bindApplicationDelegate(QApplication &application, const AppDelegate &delegate);

struct MainInterface {
    std::unique_ptr<AppDelegate> delegate;
    std::unique_ptr<MainWindow> window;
};

// Loads the interface at start: the delegate, the main window set up and
// loaded (awakeFromNib), and shown.
MainInterface loadMainInterface(QApplication &application);

} // namespace dinevo
