/*
 * Draws selectable chips and read-only pills with rounded ends. A chip keeps its selection in the
 * button's checked state, takes hover and press from its PointerState, and paints fill, count
 * badge, icon and label in that order. Its sizeHint and paintEvent share the padding and gap
 * constants and repeat the same badge arithmetic, so a change to one must be made in the other or
 * labels get cut short. A pill paints nothing here: its constructors set text, font and margins,
 * then hand a look to PaintedLabel.
 */
#include "widgets/ui/chip.h"

#include "platform/theme.h"
#include "widgets/ui/button_text.h"
#include "widgets/ui/contrast.h"
#include "widgets/ui/pointer_state.h"

#include <QPainter>
#include <QPainterPath>

namespace dinevo::ui {

namespace {
constexpr int kSidePadding = 14;
constexpr int kCountGap = 8;
constexpr int kCountHeight = 18;
constexpr int kIconGap = 6;

QFont chipFont()
{
    return Theme::font(12.5, QFont::Bold);
}
QFont countFont()
{
    return Theme::font(11, QFont::ExtraBold);
}
} // namespace

Chip::Chip(const QString &text, ChipVariant variant, QWidget *parent)
    : QPushButton(parent), _look(chipLook(variant)), _pointer(new PointerState(this))
{
    setText(text);
    // Without this, setChecked would be ignored and the chip could never show as selected.
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFont(chipFont());
    setFixedHeight(_look.height);
}

void Chip::setLook(const ChipLook &look)
{
    _look = look;
    update();
}

void Chip::setTint(const QColor &colour)
{
    _look.text = colour;
    // The tint is 12% of the colour laid over the surface colour, so the full-strength word stands
    // out on it.
    _look.selectedFill = composite(Theme::color(colour.rgba(), 0.12), Theme::color(Theme::kSurface));
    _look.selectedText = colour;
    update();
}

void Chip::setSelected(bool selected)
{
    // setChecked does not go through nextCheckState, whose empty override stops clicks from
    // toggling; toggled is still emitted when the state changes.
    setChecked(selected);
    update();
}

void Chip::setCount(std::optional<int> count)
{
    // An unchanged count skips the new layout. Zero differs from nullopt: it is shown as "0".
    if (count == _count)
        return;
    _count = count;
    updateGeometry();
    update();
}

void Chip::setChipHeight(int height)
{
    setFixedHeight(height);
}

QString Chip::_countText() const
{
    return _count ? QString::number(*_count) : QString();
}

QSize Chip::sizeHint() const
{
    const QFontMetrics metrics(font());
    // Measures the text as drawn, since "&&" takes the width of one ampersand, and adds a pixel to
    // spare before paintEvent would elide it.
    int w = metrics.horizontalAdvance(shownButtonText(text())) + 1 + 2 * kSidePadding;
    if (!icon().isNull())
        w += iconSize().width() + kIconGap;
    if (_count) {
        // The badge has 6 px on each side of its digits and is at least 22 px wide: digits of 7 px
        // give 19, raised to 22, while 15 px give 27.
        const int countWidth = std::max(22, QFontMetrics(countFont()).horizontalAdvance(_countText()) + 12);
        w += kCountGap + countWidth - 4; // the count sits closer to the right end
    }
    return QSize(w, height() > 0 ? height() : 36);
}

QColor Chip::currentText() const
{
    return isChecked() ? _look.selectedText : _look.text;
}

bool Chip::isHovered() const
{
    return _pointer->hovered();
}

void Chip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool selected = isChecked();
    // The outline belongs to the unselected look; a selected chip fills its whole rectangle.
    const qreal bw = selected ? 0 : (_look.border.alpha() > 0 ? 1 : 0);
    const QRectF shape = QRectF(rect()).adjusted(bw / 2, bw / 2, -bw / 2, -bw / 2);
    const qreal radius = std::min(_look.radius, shape.height() / 2);
    QPainterPath path;
    path.addRoundedRect(shape, radius, radius);
    if (selected) {
        if (_look.selectedBrandFill)
            p.fillPath(path, Theme::brandGradient(QRectF(rect())));
        else
            p.fillPath(path, _look.selectedFill);
        // Pressed is tested before hovered because the pointer is normally over the chip during a
        // press. The black or white veil works over the gradient and the flat fill alike.
        if (_pointer->pressed())
            p.fillPath(path, QColor(0, 0, 0, 40));
        else if (_pointer->hovered())
            p.fillPath(path, QColor(255, 255, 255, 20));
    } else {
        p.fillPath(path, _pointer->pressed() ? _look.pressedFill : _pointer->hovered() ? _look.hoverFill : _look.fill);
        if (bw > 0) {
            p.setPen(QPen(_look.border, bw));
            p.drawPath(path);
        }
    }

    const QColor ink = currentText();
    const QFontMetrics metrics(font());
    int right = width() - kSidePadding;
    if (_count) {
        const QFont cf = countFont();
        const int countWidth = std::max(22, QFontMetrics(cf).horizontalAdvance(_countText()) + 12);
        // Undoes the sum in sizeHint. A 60 px label with a 22 px badge asks for 60 + 1 + 28 + 8 +
        // 22 - 4 = 115 px; here the badge starts at 115 - 14 + 4 - 22 = 83, and the gap leaves the
        // label 14 to 75, its 60 px and the spare one.
        right = width() - kSidePadding + 4 - countWidth;
        const QRectF badge(right, (height() - kCountHeight) / 2.0, countWidth, kCountHeight);
        QPainterPath pillPath;
        pillPath.addRoundedRect(badge, kCountHeight / 2.0, kCountHeight / 2.0);
        p.fillPath(pillPath, selected ? _look.selectedCountFill : _look.countFill);
        p.setPen(selected ? _look.selectedCountText : _look.countText);
        p.setFont(cf);
        p.drawText(badge, Qt::AlignCenter, _countText());
        right -= kCountGap;
    }
    int left = kSidePadding;
    if (!icon().isNull()) { // a mark before the label (a status dot)
        const QSize mark = iconSize();
        // Asking for the pixmap at the screen's pixel ratio keeps the mark sharp on high-density
        // displays.
        p.drawPixmap(QPoint(left, (height() - mark.height()) / 2), icon().pixmap(mark, devicePixelRatioF()));
        left += mark.width() + kIconGap;
    }
    p.setPen(ink);
    p.setFont(font());
    // In a chip squeezed below its hint, right can fall left of left; the width then stops at 0
    // instead of going negative.
    const QRect textRect(left, 0, std::max(0, right - left), height());
    p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
               metrics.elidedText(shownButtonText(text()), Qt::ElideRight, textRect.width()));
    if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        QPainterPath ring;
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
        ring.addRoundedRect(r, radius, radius);
        p.setPen(QPen(Theme::color(Theme::kPrimary, 0.45), 2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(ring);
    }
}

// ---- Pill -------------------------------------------------------------------

Pill::Pill(const QString &text, PillTone tone, Size size, QWidget *parent) : PaintedLabel(parent)
{
    setText(text);
    _apply(size);
    setTone(tone);
}

Pill::Pill(const QString &text, const Theme::StatusLook &status, Size size, QWidget *parent) : PaintedLabel(parent)
{
    setText(text);
    _apply(size);
    setStatus(status);
}

Pill::Pill(const QString &text, const PillLook &look, Size size, QWidget *parent) : PaintedLabel(parent)
{
    setText(text);
    _apply(size);
    setPillLook(look);
}

void Pill::_apply(Size size)
{
    setTextFormat(Qt::PlainText);
    setFont(Theme::font(size == Size::small ? 11 : 12.5, QFont::Bold));
    setAlignment(Qt::AlignCenter);
    // The margins hold the 1 px outline and the padding inside it.
    if (size == Size::small)
        setContentsMargins(9, 3, 9, 3);
    else
        setContentsMargins(12, 5, 12, 5);
    // Keeps layouts from stretching the pill past its size hint.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void Pill::setTone(PillTone tone)
{
    setPillLook(pillLook(tone));
}

void Pill::setStatus(const Theme::StatusLook &status)
{
    // fromRgba keeps the alpha of each packed colour, which the plain QColor(QRgb) constructor
    // would drop.
    setPillLook({QColor::fromRgba(status.fill), QColor::fromRgba(status.border), QColor::fromRgba(status.text)});
}

void Pill::setPillLook(const PillLook &look)
{
    // Fully round ends: the painter keeps the radius to half the height.
    setLook({.fill = look.fill, .border = look.border, .borderWidth = 1, .radius = 999, .text = look.text});
}

Pill *pill(const QString &text, const PillLook &look, const QString &objectName, QWidget *parent)
{
    // With a null parent the caller owns the pill until a layout or parent widget takes it.
    auto *out = new Pill(text, look, Pill::Size::small, parent);
    if (!objectName.isEmpty())
        out->setObjectName(objectName);
    return out;
}

} // namespace dinevo::ui
