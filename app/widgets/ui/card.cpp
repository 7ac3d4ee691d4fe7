#include "widgets/ui/card.h"
#include "widgets/ui/pointer_state.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace dinevo::ui {

Card::Card(CardVariant variant, QWidget *parent)
    : QFrame(parent), _look(cardLook(variant)), _pointer(new PointerState(this))
{
}

void Card::setLook(const CardLook &look)
{
    _look = look;
    update();
}

void Card::setClickable(bool clickable)
{
    _clickable = clickable;
    setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
}

bool Card::isHovered() const
{
    return _pointer->hovered();
}

bool Card::isPressed() const
{
    return _pointer->pressed();
}

void Card::mousePressEvent(QMouseEvent *event)
{
    if (_clickable && event->button() == Qt::LeftButton) {
        event->accept();
        return;
    }
    QFrame::mousePressEvent(event);
}

// A release inside is the click, with or without the press before it: in a
// page that scrolls by dragging, the scroller holds the press back, and a tap
// reaches the card as its release only.
void Card::mouseReleaseEvent(QMouseEvent *event)
{
    if (_clickable && event->button() == Qt::LeftButton) {
        if (rect().contains(event->position().toPoint()))
            emit clicked();
        event->accept();
        return;
    }
    QFrame::mouseReleaseEvent(event);
}

void trackHover(QWidget *widget)
{
    new PointerState(widget); // repaints the widget as the pointer comes and goes
}

void paintInteractionTint(QPainter &painter, const QRectF &rect, qreal radius, bool hovered, bool pressed)
{
    if (!hovered && !pressed)
        return;
    QPainterPath path;
    const qreal r = std::min(radius, std::min(rect.width(), rect.height()) / 2);
    path.addRoundedRect(rect, r, r);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(path, pressed ? pressedTint() : hoverTint());
    painter.restore();
}

void Card::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal bw = _look.border.alpha() > 0 ? 1 : 0;
    const QRectF shape = QRectF(rect()).adjusted(bw / 2, bw / 2, -bw / 2, -bw / 2);
    const qreal r = std::min(_look.radius, std::min(shape.width(), shape.height()) / 2);
    QPainterPath path;
    path.addRoundedRect(shape, r, r);
    const bool pressed = _clickable && isPressed();
    p.fillPath(path, _clickable && isHovered() && !pressed ? _look.hoverFill : _look.fill);
    if (pressed)
        p.fillPath(path, pressedTint());
    if (bw > 0) {
        p.setPen(QPen(_look.border, bw));
        p.drawPath(path);
    }
}

} // namespace dinevo::ui
