/*
 * Gives the main window its content: awakeFromNib() installs the engine's view controller and its
 * view, and the controller's appFailed signal later leads to showStartFailure(), which adds a page
 * with the reason and a Quit button. That page goes into the engine's view when it has a layout,
 * otherwise it becomes the central widget.
 */
#include "main_window.h"

#include "engine/view_controller.h"
#include "register_generated_plugins.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace dinevo {

MainWindow::MainWindow(QWidget *parent, Qt::WindowFlags flags) : QMainWindow(parent, flags) {}

void MainWindow::awakeFromNib()
{
    auto *controller = new engine::ViewController();
    controller->setParent(this);
    _viewController = controller;

    // Saved before the view goes in and restored after it, so the size and position set up earlier
    // survive the layout change that a new central widget brings.
    const QRect frame = geometry();
    setCentralWidget(controller->view());
    setGeometry(frame);
    update();

    RegisterGeneratedPlugins(controller);
    connect(controller, &engine::ViewController::appFailed, this, &MainWindow::showStartFailure);

    emit loaded();
}

void MainWindow::showStartFailure(const QString &reason)
{
    _startFailed = true;
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("StartFailurePage"));
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(48, 48, 48, 48);
    column->addStretch(1);
    auto *title = new QLabel(QStringLiteral("Dinevo could not start"), page);
    title->setObjectName(QStringLiteral("StartFailureTitle"));
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    title->setFont(big);
    auto *message = new QLabel(QStringLiteral("The terminal's application files could not be loaded: %1\n\n"
                                              "Reinstall Dinevo or ask your administrator, then start it again.")
                                   .arg(reason),
                               page);
    message->setObjectName(QStringLiteral("StartFailureMessage"));
    message->setWordWrap(true);
    // The reason is inserted as it comes; plain text keeps angle brackets in it from being read as
    // markup.
    message->setTextFormat(Qt::PlainText);
    message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *quit = new QPushButton(QStringLiteral("Quit"), page);
    quit->setObjectName(QStringLiteral("StartFailureQuit"));
    connect(quit, &QPushButton::clicked, this, &QWidget::close);
    column->addWidget(title, 0, Qt::AlignHCenter);
    column->addSpacing(12);
    column->addWidget(message);
    column->addSpacing(20);
    column->addWidget(quit, 0, Qt::AlignHCenter);
    // With 1 part above and 2 below, the block sits a third of the way down the spare height.
    column->addStretch(2);
    // In the engine's view, where the App's root would have been.
    if (QWidget *view = _viewController ? _viewController->view() : nullptr; view && view->layout())
        view->layout()->addWidget(page);
    else
        setCentralWidget(page);
    page->show();
}

} // namespace dinevo
