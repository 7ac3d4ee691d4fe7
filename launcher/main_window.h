#pragma once
// The main window: hosts the engine's view and registers the plug-ins.

#include <QMainWindow>

namespace dinevo {

namespace engine {
class ViewController;
}

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr, Qt::WindowFlags flags = {});

    // The load step, run once after the main interface set the window up:
    // creates the engine's view controller (the App starts on the next
    // event-loop turn), puts its view in as the content while keeping the
    // window's own frame, registers the plug-ins, then the base step.
    void awakeFromNib();

    engine::ViewController *viewController() const { return _viewController; }

    // The App could not start: the window says so, with the reason, in
    // place of the App's content.
    void showStartFailure(const QString &reason);
    bool startFailed() const { return _startFailed; }

signals:
    // The base step: the window is loaded.
    void loaded();

private:
    engine::ViewController *_viewController = nullptr; // a child of the window
    bool _startFailed = false;
};

} // namespace dinevo
