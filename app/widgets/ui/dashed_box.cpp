/*
 * Paints a rounded box with an outline and turns a left press and release on it into one signal.
 * The look is read afresh at each paint, so changing it needs just a repaint, while the clickable
 * flag decides whether mouse events are consumed or passed to the base class.
 */
#include "widgets/ui/dashed_box.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace dinevo::ui {

DashedBox::DashedBox(const DashedBoxLook &look, QWidget *parent) : QFrame(parent), _look(look)
{
    // Rounded up so that children clear the whole stroke: 1.5 px gives a margin of 2.
    const int inset = int(std::ceil(look.outlineWidth));
    setContentsMargins(inset, inset, inset, inset);
}

void DashedBox::setLook(const DashedBoxLook &look)
{
    _look = look;
    update();
}

void DashedBox::setClickable(bool clickable)
{
    _clickable = clickable;
    setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void DashedBox::mousePressEvent(QMouseEvent *event)
{
    if (_clickable && event->button() == Qt::LeftButton) {
        // An accepted press keeps the following release coming to this widget.
        event->accept();
        return;
    }
    QFrame::mousePressEvent(event);
}

// A release inside is the click: in a page that scrolls by dragging, the
// scroller holds the press back, and only a tap (no drag) comes through as a
// release here.
void DashedBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (_clickable && event->button() == Qt::LeftButton) {
        event->accept();
        if (rect().contains(event->position().toPoint()))
            emit clicked();
        return;
    }
    QFrame::mouseReleaseEvent(event);
}

void DashedBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A fully transparent outline counts as no width, so the fill reaches the edge.
    const qreal w = _look.outline.alpha() > 0 ? _look.outlineWidth : 0;
    const QRectF shape = QRectF(rect()).adjusted(w / 2, w / 2, -w / 2, -w / 2);
    // Limits the radius to half the shorter side: radius 10 in a box 12 px high with a 1 px
    // outline becomes 5.5.
    const qreal r = std::min(_look.radius, std::min(shape.width(), shape.height()) / 2);
    QPainterPath path;
    path.addRoundedRect(shape, r, r);
    p.fillPath(path, _look.fill);
    if (w > 0) {
        QPen pen(_look.outline, w, _look.dashed ? Qt::DashLine : Qt::SolidLine);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
}

} // namespace dinevo::ui
