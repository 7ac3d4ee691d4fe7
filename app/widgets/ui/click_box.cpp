#include "widgets/ui/click_box.h"

#include "widgets/ui/card.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace dinevo::ui {

ClickBox::ClickBox(QWidget *parent) : ClickBox(PaintedLook{}, parent) {}

ClickBox::ClickBox(const PaintedLook &look, QWidget *parent) : PaintedBox(look, parent)
{
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
}

void ClickBox::setDashed(bool dashed)
{
    _dashed = dashed;
    update();
}

void ClickBox::enterEvent(QEnterEvent *event)
{
    _hovered = true;
    update();
    PaintedBox::enterEvent(event);
}

void ClickBox::leaveEvent(QEvent *event)
{
    _hovered = false;
    _pressed = false;
    update();
    PaintedBox::leaveEvent(event);
}

void ClickBox::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        PaintedBox::mousePressEvent(event);
        return;
    }
    _pressed = true;
    update();
    event->accept();
}

void ClickBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !_pressed) {
        PaintedBox::mouseReleaseEvent(event);
        return;
    }
    _pressed = false;
    update();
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
    shown.paintBackground(painter, QRectF(rect()), _hovered && isEnabled());
    if (_dashed && look().border.alpha() > 0) {
        const qreal bw = look().borderWidth;
        const QRectF r = QRectF(rect()).adjusted(bw / 2, bw / 2, -bw / 2, -bw / 2);
        const qreal rad = std::max<qreal>(0, std::min(look().radius - bw / 2, std::min(r.width(), r.height()) / 2));
        painter.setRenderHint(QPainter::Antialiasing);
        QPen pen(look().border, bw, Qt::DashLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(r, rad, rad);
    }
    if (!isEnabled())
        return;
    paintInteractionTint(painter, QRectF(rect()), look().radius, _hovered && !lookHover && !_pressed, _pressed);
}

} // namespace dinevo::ui
