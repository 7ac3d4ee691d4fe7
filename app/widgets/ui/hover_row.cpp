/*
 * Paints a rounded row in layers (base, hover tint, outline) and turns a left press and release
 * into clicked(). PointerState tells whether the pointer is over it, while _armed carries the
 * press over to the release.
 */
#include "widgets/ui/hover_row.h"

#include "platform/theme.h"
#include "widgets/ui/pointer_state.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace dinevo::ui {

HoverRow::HoverRow(QWidget *parent)
    : QFrame(parent), _hover(Theme::color(Theme::kPrimary, 0.04)), _pointer(new PointerState(this))
{
    setCursor(Qt::PointingHandCursor);
}

void HoverRow::setBaseColor(const QColor &color) { _base = color; update(); }
void HoverRow::setHoverColor(const QColor &color) { _hover = color; update(); }
void HoverRow::setRadius(int radius) { _radius = radius; update(); }
void HoverRow::setBorderColor(const QColor &color) { _border = color; update(); }

void HoverRow::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half pixel inset keeps the 1 px outline's stroke inside the widget.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(r, _radius, _radius);
    p.fillPath(path, _base);
    if (isHovered())
        p.fillPath(path, _hover);
    if (_border.alpha() > 0) {
        p.setPen(QPen(_border, 1));
        p.drawPath(path);
    }
    QFrame::paintEvent(event);
}

bool HoverRow::isHovered() const
{
    return _pointer->hovered();
}

void HoverRow::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        _armed = true;
        // Accepting the press keeps it from the parent and brings the matching release here.
        event->accept();
        return;
    }
    QFrame::mousePressEvent(event);
}

void HoverRow::mouseReleaseEvent(QMouseEvent *event)
{
    const bool inside = rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton && _armed) {
        // Disarmed even when the pointer has left the row, so dragging out cancels the click. This
        // comes before the signal, so a slot finds the row at rest.
        _armed = false;
        event->accept();
        if (inside)
            emit clicked();
        return;
    }
    QFrame::mouseReleaseEvent(event);
}

} // namespace dinevo::ui
