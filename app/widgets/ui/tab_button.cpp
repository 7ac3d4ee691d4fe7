/*
 * Draws a checkable button as a flat tab: a tint while hovered or pressed, then the icon and label
 * centred together, then an accent bar while checked. The size hint and the painting measure the
 * same shown text with the same gap and padding, so a change to one needs the same change in the
 * other. The base class's painting is never called, so what the tab shows comes from paintEvent()
 * here.
 */
#include "widgets/ui/tab_button.h"

#include "widgets/ui/button_text.h"
#include "widgets/ui/looks.h"
#include "widgets/ui/pointer_state.h"

#include <QPainter>
#include <QPainterPath>

namespace dinevo::ui {

namespace {
constexpr int kGap = 6;
}

TabButton::TabButton(const QString &text, const QColor &accent, QWidget *parent)
    : QPushButton(text, parent), _accent(accent), _pointer(new PointerState(this))
{
    setCheckable(true);
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
}

QSize TabButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    // With a text 60 wide and 15 high and a 16 pixel icon, the content is 61 + 16 + 6 = 83 wide,
    // and the hint is 107 by 28.
    int w = metrics.horizontalAdvance(shownButtonText(text())) + 1;
    if (!icon().isNull())
        w += iconSize().width() + kGap;
    const int h = std::max(metrics.height(), icon().isNull() ? 0 : iconSize().height()) + 12;
    return QSize(w + 2 * kPadding, h);
}

void TabButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (_pointer->pressed() || _pointer->hovered()) {
        QPainterPath shape;
        // The tint stops above the strip kept for the underline, so the two don't overlap.
        shape.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, -kUnderline), 8, 8);
        p.fillPath(shape, _pointer->pressed() ? pressedTint() : hoverTint());
    }
    const QFontMetrics metrics(font());
    const QString label = shownButtonText(text());
    const bool hasIcon = !icon().isNull();
    const QSize iconPixels = hasIcon ? iconSize() : QSize();
    // The extra pixel matches sizeHint(); without it, a tab at its hinted width could cut its own
    // label.
    const int textWidth = std::min(metrics.horizontalAdvance(label) + 1, std::max(0, width() - 2 * kPadding));
    const int content = iconPixels.width() + (hasIcon ? kGap : 0) + textWidth;
    int x = (width() - content) / 2;
    const int middle = int((height() - kUnderline) / 2);
    if (hasIcon) {
        // The pixel ratio gives a pixmap sharp enough for high-density screens.
        p.drawPixmap(QPoint(x, middle - iconPixels.height() / 2), icon().pixmap(iconPixels, devicePixelRatioF()));
        x += iconPixels.width() + kGap;
    }
    p.setPen(palette().color(QPalette::ButtonText));
    p.setFont(font());
    p.drawText(QRect(x, 0, textWidth, int(height() - kUnderline)), Qt::AlignVCenter | Qt::AlignLeft,
               metrics.elidedText(label, Qt::ElideRight, textWidth));
    if (isChecked())
        p.fillRect(QRectF(0, height() - kUnderline, width(), kUnderline), _accent);
}

} // namespace dinevo::ui
