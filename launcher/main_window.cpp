#include "main_window.h"

#include "engine/view_controller.h"
#include "register_generated_plugins.h"

namespace dinevo {

MainWindow::MainWindow(QWidget *parent, Qt::WindowFlags flags) : QMainWindow(parent, flags) {}

void MainWindow::awakeFromNib()
{
    auto *controller = new engine::ViewController();
    controller->setParent(this);
    _viewController = controller;

    const QRect frame = geometry();
    setCentralWidget(controller->view());
    setGeometry(frame);
    update();

    RegisterGeneratedPlugins(controller);

    emit loaded();
}

} // namespace dinevo
