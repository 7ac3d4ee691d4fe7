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
    // A raised card leaves room for its shadow at the sides and below.
    const QRectF shape = _look.raised ? QRectF(rect()).adjusted(1.5, 0.5, -1.5, -3.5)
                                      : QRectF(rect()).adjusted(bw / 2, bw / 2, -bw / 2, -bw / 2);
    const qreal r = std::min(_look.radius, std::min(shape.width(), shape.height()) / 2);
    if (_look.raised && _look.shadow.alpha() > 0) {
        for (int i = 1; i <= 3; ++i) {
            QPainterPath shade;
            shade.addRoundedRect(shape.translated(0, i).adjusted(-0.5 * i, 0, 0.5 * i, 0), r, r);
            p.fillPath(shade, _look.shadow);
        }
    }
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
