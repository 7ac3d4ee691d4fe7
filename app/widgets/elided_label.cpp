/*
 * Paints one line of text, cut to the current width at each paint, while the full text stays
 * stored. Setters that change only the look repaint; setText() also tells the layout that the size
 * hint changed.
 */
#include "widgets/elided_label.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace dinevo {

ElidedLabel::ElidedLabel(const QString &text, QWidget *parent) : QWidget(parent), _text(text)
{
    // The palette is read just once, here; later palette changes do not alter the colour, only
    // setColor() does.
    _color = palette().color(QPalette::WindowText);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void ElidedLabel::setText(const QString &text)
{
    if (_text == text)
        return;
    _text = text;
    updateGeometry();
    update();
}

void ElidedLabel::setColor(const QColor &color)
{
    _color = color;
    update();
}

void ElidedLabel::setAlignment(Qt::Alignment alignment)
{
    _alignment = alignment;
    update();
}

QSize ElidedLabel::sizeHint() const
{
    const QFontMetrics fm(font());
    return {fm.horizontalAdvance(_text) + 2, fm.height()};
}

// A minimum width of 0 lets a layout squeeze the label below its text's width, which is what makes
// the cut possible.
QSize ElidedLabel::minimumSizeHint() const
{
    return {0, QFontMetrics(font()).height()};
}

bool ElidedLabel::isElided() const
{
    return QFontMetrics(font()).horizontalAdvance(_text) > width();
}

bool ElidedLabel::event(QEvent *event)
{
    // Handled here only when no tooltip was set. Text that fits hides any tooltip still showing.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        if (isElided())
            QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), _text, this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

void ElidedLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(_color);
    p.setFont(font());
    p.drawText(rect(), int(_alignment), QFontMetrics(font()).elidedText(_text, Qt::ElideRight, width()));
}

} // namespace dinevo
