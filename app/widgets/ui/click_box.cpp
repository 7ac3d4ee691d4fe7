/*
 * Turns mouse presses and releases into one clicked signal and paints the box to match the
 * pointer. A left press arms the box and the release decides whether it was a click. PointerState
 * supplies the hover and pressed states used for painting, while _armed is kept apart from it and
 * serves the click alone.
 */
#include "widgets/ui/click_box.h"

#include "widgets/ui/card.h"

#include "widgets/ui/pointer_state.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScroller>

namespace dinevo::ui {

ClickBox::ClickBox(QWidget *parent) : ClickBox(PaintedLook{}, parent) {}

ClickBox::ClickBox(const PaintedLook &look, QWidget *parent)
    : PaintedBox(look, parent), _pointer(new PointerState(this))
{
    setCursor(Qt::PointingHandCursor);
}

void ClickBox::setDashed(bool dashed)
{
    _dashed = dashed;
    update();
}

bool ClickBox::isHovered() const
{
    return _pointer->hovered();
}

bool ClickBox::isPressed() const
{
    return _pointer->pressed();
}

void ClickBox::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        PaintedBox::mousePressEvent(event);
        return;
    }
    _armed = true;
    event->accept();
}

namespace {

// Inside a body that scrolls by dragging, the scroller holds a press back
// until it knows the press is no drag; a tap may then reach the box as its
// release only. A drag keeps its release.
bool insideDragScroll(const QWidget *widget)
{
    // The search starts at the parent, so a scroller on the box itself does not count.
    for (const QWidget *w = widget->parentWidget(); w; w = w->parentWidget())
        if (QScroller::hasScroller(const_cast<QWidget *>(w)))
            return true;
    return false;
}

} // namespace

void ClickBox::mouseReleaseEvent(QMouseEvent *event)
{
    // Without an earlier press here the release counts only inside a dragged body. Elsewhere it
    // goes to the base class, as do the other buttons.
    if (event->button() != Qt::LeftButton || !(_armed || insideDragScroll(this))) {
        PaintedBox::mouseReleaseEvent(event);
        return;
    }
    // Disarmed even when the release falls outside, so a later stray release cannot click. The
    // signal goes out last, after the box has finished with its own state.
    _armed = false;
    event->accept();
    if (rect().contains(event->position().toPoint()))
        emit clicked();
}

void ClickBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    PaintedLook shown = look();
    const bool lookHover = shown.hoverFill.isValid();
    if (_dashed)
        shown.border = Qt::transparent; // drawn dashed below
    const bool hovered = isHovered();
    const bool pressed = isPressed();
    shown.paintBackground(painter, QRectF(rect()), hovered);
    if (_dashed && look().border.alpha() > 0) {
        const qreal bw = look().borderWidth;
        const QRectF r = QRectF(rect()).adjusted(bw / 2, bw / 2, -bw / 2, -bw / 2);
        // The stroke is centred on its path, so the path moves in by half the width and the radius
        // shrinks with it. A 100 × 40 box with a 1 px border and radius 12 gets a 99 × 39 path
        // with radius 11.5; a large radius stops at half the shorter side.
        const qreal rad = std::max<qreal>(0, std::min(look().radius - bw / 2, std::min(r.width(), r.height()) / 2));
        painter.setRenderHint(QPainter::Antialiasing);
        QPen pen(look().border, bw, Qt::DashLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(r, rad, rad);
    }
    if (!isEnabled())
        return;
    // The hover tint gives way to the look's own hover fill and to the pressed tint, so they do
    // not add up.
    paintInteractionTint(painter, QRectF(rect()), look().radius, hovered && !lookHover && !pressed, pressed);
}

} // namespace dinevo::ui
