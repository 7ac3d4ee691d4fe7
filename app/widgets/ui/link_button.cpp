/*
 * Draws a push button as bare text with an optional icon before it and a glyph after it.
 * sizeHint() adds up the widths of these parts and paintEvent() works them out again to place
 * them, so the two sums have to stay in step. The setters call updateGeometry() as well as
 * update(), because a new look or glyph can change the size too. PointerState supplies the hover
 * state behind the colour and the underline.
 */
#include "widgets/ui/link_button.h"

#include "platform/theme.h"

#include "widgets/ui/pointer_state.h"

#include <QPainter>

namespace dinevo::ui {

namespace {
constexpr int kIconGap = 4;
} // namespace

LinkButton::LinkButton(const QString &text, const LinkLook &look, QWidget *parent)
    : QPushButton(text, parent), _look(look), _pointer(new PointerState(this))
{
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    // A look without a text colour takes the theme's primary here, so currentText() can return
    // _look.text unchecked.
    if (!_look.text.isValid())
        _look.text = Theme::color(Theme::kPrimary);
}

void LinkButton::setLook(const LinkLook &look)
{
    _look = look;
    if (!_look.text.isValid())
        _look.text = Theme::color(Theme::kPrimary);
    updateGeometry();
    update();
}

QColor LinkButton::currentText() const
{
    // Disabled is tested first, so a disabled link stays muted even under the pointer.
    if (!isEnabled())
        return Theme::color(Theme::kTextMuted);
    if (isHovered() && _look.hoverText.isValid())
        return _look.hoverText;
    return _look.text;
}

void LinkButton::setTrailingGlyph(std::optional<Glyph> glyph)
{
    _trailing = glyph;
    updateGeometry();
    update();
}

// The trailing glyph's square (the font's ascent) and the gap before it.
int LinkButton::_trailingWidth() const
{
    return _trailing ? QFontMetrics(font()).ascent() + kIconGap : 0;
}

QSize LinkButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    // The spare pixel matches textWidth in paintEvent(); at exactly this width the text has room
    // and is not elided.
    int w = (text().isEmpty() ? 0 : metrics.horizontalAdvance(text()) + 1) + _trailingWidth();
    int h = metrics.height();
    if (!icon().isNull()) {
        w += iconSize().width() + (text().isEmpty() ? 0 : kIconGap);
        h = std::max(h, iconSize().height());
    }
    return QSize(w + 2 * _look.padding, h + 2 * _look.padding);
}

QSize LinkButton::minimumSizeHint() const
{
    const QSize hint = sizeHint();
    // Only the padding and the icon are kept, as the text can elide: padding 4 and a 16-pixel icon
    // give 24. The height never shrinks.
    return QSize(std::min(hint.width(), 2 * _look.padding + (icon().isNull() ? 0 : iconSize().width())), hint.height());
}

bool LinkButton::isHovered() const
{
    return _pointer->hovered();
}

void LinkButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect area = rect().adjusted(_look.padding, _look.padding, -_look.padding, -_look.padding);
    QFont f = font();
    if (isHovered() && _look.underlineOnHover)
        f.setUnderline(true);
    const QFontMetrics metrics(f);
    const bool hasIcon = !icon().isNull();
    const int iconWidth = hasIcon ? iconSize().width() + (text().isEmpty() ? 0 : kIconGap) : 0;
    const int trailing = _trailingWidth();
    // Icon and trailing glyph take their room first; the text gets what is left, never below zero.
    const QString shown = metrics.elidedText(text(), Qt::ElideRight, std::max(0, area.width() - iconWidth - trailing));
    const int textWidth = shown.isEmpty() ? 0 : metrics.horizontalAdvance(shown) + 1;
    const int contentWidth = iconWidth + textWidth + trailing;
    int x = area.left();
    if (_look.alignment & Qt::AlignHCenter)
        x = area.left() + (area.width() - contentWidth) / 2;
    else if (_look.alignment & Qt::AlignRight)
        x = area.right() + 1 - contentWidth;
    if (hasIcon) {
        const QSize side = iconSize();
        const QRect iconRect(x, area.top() + (area.height() - side.height()) / 2, side.width(), side.height());
        icon().paint(&p, iconRect, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
        x += iconWidth;
    }
    p.setFont(f);
    p.setPen(currentText());
    p.drawText(QRect(x, area.top(), area.right() + 1 - x, area.height()), Qt::AlignVCenter | Qt::AlignLeft, shown);
    if (_trailing) {
        const int side = trailing - kIconGap;
        p.drawPixmap(QPoint(x + textWidth + kIconGap, area.top() + (area.height() - side) / 2),
                     pixmap(*_trailing, currentText(), side));
    }
    // The ring shows only after focus was moved by keyboard. Insetting by 0.75, half the pen's
    // width, keeps the stroke inside the widget.
    if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        p.setPen(QPen(Theme::color(Theme::kPrimary, 0.45), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 4, 4);
    }
}

} // namespace dinevo::ui
