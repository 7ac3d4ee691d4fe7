// The Dinevo process: the desktop application whose main window hosts the
// engine; the engine starts the App library. The exit status is the event
// loop's, or 1 when the App could not start (the window says why).
//
// Two environment hooks serve automation and tests:
//   DINEVO_GRAB_WINDOW=<file.png>        saves the window once the App started;
//   DINEVO_CLOSE_WINDOW_AFTER_MS=<ms>    closes the window that long after.
#include "app_delegate.h"
#include "engine/view_controller.h"
#include "main_interface.h"
#include "main_window.h"

#include <QApplication>
#include <QPixmap>
#include <QTimer>

namespace {

void installAutomationHooks(dinevo::MainWindow &window)
{
    const QString grabFile = qEnvironmentVariable("DINEVO_GRAB_WINDOW");
    bool closeOk = false;
    const int closeAfter = qEnvironmentVariableIntValue("DINEVO_CLOSE_WINDOW_AFTER_MS", &closeOk);
    if (grabFile.isEmpty() && !closeOk)
        return;
    auto whenStarted = [&window, grabFile, closeOk, closeAfter] {
        // Let the App's first frame settle before looking at it.
        QTimer::singleShot(300, &window, [&window, grabFile] {
            if (!grabFile.isEmpty() && !window.grab().save(grabFile))
                qWarning().noquote() << "Cannot save the window picture to" << grabFile;
        });
        if (closeOk)
            QTimer::singleShot(300 + std::max(0, closeAfter), &window, &QWidget::close);
    };
    auto *controller = window.viewController();
    QObject::connect(controller, &dinevo::engine::ViewController::appStarted, &window, whenStarted);
    QObject::connect(controller, &dinevo::engine::ViewController::appFailed, &window, whenStarted);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Dinevo"));
    QApplication::setApplicationName(QStringLiteral("Dinevo"));

    const dinevo::MainInterface ui = dinevo::loadMainInterface(application);
    installAutomationHooks(*ui.window);
    const int status = QApplication::exec();
    // A run whose App never started ends with a failure status, once the
    // window that said why is closed.
    return ui.window->startFailed() && status == 0 ? 1 : status;
}
