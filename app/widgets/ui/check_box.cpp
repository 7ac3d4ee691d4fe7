/*
 * Paints a check box by hand and measures it from the same look, so the square, gap and text that
 * sizeHint adds up are the ones paintEvent draws. The checked state stays with QCheckBox; a change
 * of look needs a new layout as well as a repaint.
 */
#include "widgets/ui/check_box.h"

#include "widgets/ui/icons.h"

#include <QPainter>
#include <QPainterPath>

namespace dinevo::ui {

CheckBoxLook checkBoxLook(const QColor &accent)
{
    CheckBoxLook look;
    look.checkedFill = accent;
    return look;
}

CheckBox::CheckBox(const QString &text, QWidget *parent) : QCheckBox(text, parent)
{
    setCursor(Qt::PointingHandCursor);
    // Has Qt repaint the box as the pointer enters and leaves, which the hover border in
    // paintEvent relies on.
    setAttribute(Qt::WA_Hover);
    setFont(Theme::font(13, QFont::DemiBold));
}

CheckBox::CheckBox(const CheckBoxLook &look, QWidget *parent) : CheckBox(QString(), parent)
{
    _look = look;
}

void CheckBox::setLook(const CheckBoxLook &look)
{
    _look = look;
    updateGeometry();
    update();
}

QRect CheckBox::boxRect() const
{
    return QRect(0, (height() - _look.box) / 2, _look.box, _look.box);
}

QSize CheckBox::sizeHint() const
{
    int w = _look.box;
    int h = _look.box;
    if (!text().isEmpty()) {
        const QFontMetrics metrics(font());
        w += _look.gap + metrics.horizontalAdvance(text()) + 1;
        h = std::max(h, metrics.height());
    }
    return {w, h};
}

bool CheckBox::hitButton(const QPoint &pos) const
{
    // Widens the hit area from the style's own to the whole widget, the space right of the text
    // included.
    return rect().contains(pos);
}

void CheckBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The pen straddles its path: at 1.5 px the path moves in by 0.75 px, so the outline ends at
    // the square's edge.
    const qreal half = _look.borderWidth / 2;
    const QRectF box = QRectF(boxRect()).adjusted(half, half, -half, -half);
    QPainterPath shape;
    shape.addRoundedRect(box, _look.radius, _look.radius);
    const bool on = isChecked();
    const bool hovered = underMouse() && isEnabled();
    QColor fill = on ? _look.checkedFill : _look.fill;
    QColor border = on ? _look.checkedFill : hovered ? _look.hoverBorder : _look.border;
    if (!isEnabled()) {
        fill.setAlphaF(fill.alphaF() * 0.5);
        border.setAlphaF(border.alphaF() * 0.5);
    }
    p.fillPath(shape, fill);
    p.setPen(QPen(border, _look.borderWidth));
    p.drawPath(shape);
    if (on)
        paint(p, QRectF(boxRect()).adjusted(2, 2, -2, -2), Glyph::check, _look.tick, 3.0);
    // Qt sets this attribute on the window when the focus moves by keyboard, so the ring stays
    // away while only the mouse is used.
    if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        QPainterPath ring;
        ring.addRoundedRect(QRectF(boxRect()).adjusted(-2, -2, 2, 2), _look.radius + 2, _look.radius + 2);
        p.setPen(QPen(Theme::color(Theme::kPrimary, 0.45), 2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(ring);
    }
    if (!text().isEmpty()) {
        p.setPen(isEnabled() ? _look.text : Theme::color(Theme::kTextMuted));
        p.setFont(font());
        const int left = _look.box + _look.gap;
        p.drawText(QRect(left, 0, width() - left, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    }
}

} // namespace dinevo::ui
