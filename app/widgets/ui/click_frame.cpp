/*
 * Reports a left press followed by a release inside the frame as a click. Other buttons, and a
 * release with no press here, go on to QFrame.
 */
#include "widgets/ui/click_frame.h"

#include <QMouseEvent>

namespace dinevo::ui {

ClickFrame::ClickFrame(QWidget *parent) : QFrame(parent)
{
    setCursor(Qt::PointingHandCursor);
}

void ClickFrame::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        _pressed = true;
        event->accept();
        return;
    }
    QFrame::mousePressEvent(event);
}

void ClickFrame::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && _pressed) {
        _pressed = false;
        // A release outside ends the press without a click.
        if (rect().contains(event->position().toPoint()))
            emit clicked();
        event->accept();
        return;
    }
    QFrame::mouseReleaseEvent(event);
}

} // namespace dinevo::ui
