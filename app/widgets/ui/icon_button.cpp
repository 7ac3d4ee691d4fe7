/*
 * Draws icon-only buttons whose colours and corner come from an IconButtonLook, and builds the
 * ready-made kinds from it. The look functions derive the tints, IconButton paints them according
 * to its PointerState, and the builder functions add the name, the glyph and its size.
 * closeButton() builds on roundIconButton() and then changes the corner if asked.
 */
#include "widgets/ui/icon_button.h"
#include "widgets/ui/looks.h"
#include "widgets/ui/pointer_state.h"

#include "platform/theme.h"
#include "platform/theme_palette.h"

#include <QDialog>
#include <QPainter>

namespace dinevo::ui {

IconButtonLook iconButtonLook(IconButtonVariant variant)
{
    switch (variant) {
    case IconButtonVariant::onLight:
        return {Theme::color(Theme::kBrandDark, 0.08), Theme::color(Theme::kBrandDark, 0.16)};
    case IconButtonVariant::onDark:
        return {Theme::color(Theme::kWhite, 0.06), Theme::color(Theme::kWhite, 0.12)};
    case IconButtonVariant::plain:
        // plain shares the return below the switch; all three variants keep the default radius of
        // -1, a circle.
        break;
    }
    return {Qt::transparent, Qt::transparent};
}

IconButtonLook tintedIconButtonLook(const QColor &colour, qreal radius)
{
    // Sets the alpha outright instead of scaling it, so a translucent colour gives the same tint
    // as an opaque one.
    const auto tint = [&](qreal alpha) {
        QColor c = colour;
        c.setAlphaF(alpha);
        return c;
    };
    // The tints lie over the fill: 16 % of the colour under the pointer, 24 % pressed.
    return {.hoverFill = tint(0.08), .pressedFill = tint(0.16), .radius = radius, .fill = tint(0.08), .border = tint(0.25)};
}

// The tints differ from tintedIconButtonLook()'s in strength, and the radius of -1 makes it a
// circle at whatever size the button has.
IconButtonLook ringedIconButtonLook(const QColor &colour)
{
    const auto tint = [&](qreal alpha) {
        QColor c = colour;
        c.setAlphaF(alpha);
        return c;
    };
    // The tints lie over the 8 % fill: 16 % of the colour under the pointer,
    // 24 % pressed.
    return {.hoverFill = tint(0.16), .pressedFill = tint(0.24), .radius = -1, .fill = tint(0.08), .border = tint(0.2)};
}

IconButton::IconButton(const QSize &size, const IconButtonLook &look, QWidget *parent)
    : QPushButton(parent), _look(look), _pointer(new PointerState(this))
{
    setFixedSize(size);
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
}

void IconButton::setLook(const IconButtonLook &look)
{
    _look = look;
    update();
}

// Gives only the tint of the moment; the look's idle fill is painted separately. Pressed is asked
// before hovered because the pointer is normally over the button during a press, and a disabled
// button shows no tint at all.
QColor IconButton::currentFill() const
{
    if (!isEnabled())
        return Qt::transparent;
    if (_pointer->pressed())
        return _look.pressedFill;
    if (_pointer->hovered())
        return _look.hoverFill;
    return Qt::transparent;
}

// Replaces QPushButton's own painting, so a text set on the button is not drawn.
void IconButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool outlined = _look.border.alpha() > 0;
    // The outline's stroke lies inside the widget.
    const QRectF box = outlined ? QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5) : QRectF(rect());
    // A negative radius means half the shorter side: an outlined 32 by 32 button has a box 31 wide
    // and so a radius of 15.5.
    const qreal radius = _look.radius < 0 ? std::min(box.width(), box.height()) / 2.0 : _look.radius;
    p.setPen(Qt::NoPen);
    // The idle fill, then the hover or pressed tint over it, then the outline.
    for (const QColor &fill : {_look.fill, currentFill()}) {
        if (fill.alpha() > 0) {
            p.setBrush(fill);
            p.drawRoundedRect(box, radius, radius);
        }
    }
    if (outlined) {
        p.setPen(QPen(_look.border, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box, radius, radius);
    }
    if (!icon().isNull()) {
        const QSize side = iconSize();
        // Centres the icon in whole pixels: 18 in a width of 32 starts at 7.
        const QRect target(QPoint((width() - side.width()) / 2, (height() - side.height()) / 2), side);
        icon().paint(&p, target, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
    }
}

IconButton *roundIconButton(const QString &name, Glyph glyph, const QColor &iconColour, int size, int iconSize,
                            const QColor &fill, QWidget *parent)
{
    const IconButtonLook look{.hoverFill = hoverTint(), .pressedFill = pressedTint(), .radius = -1, .fill = fill};
    auto *button = new IconButton(QSize(size, size), look, parent);
    button->setObjectName(name);
    button->setIcon(icon(glyph, iconColour, iconSize));
    button->setIconSize(QSize(iconSize, iconSize));
    return button;
}

IconButton *deleteIconButton(const QString &name, const QString &label, int size, int iconSize, QWidget *parent)
{
    const QColor red = Theme::color(Theme::kError);
    // Whole-number division: a size of 28 gives a radius of 9.
    auto *button = new IconButton(QSize(size, size), tintedIconButtonLook(red, size / 3), parent);
    button->setObjectName(name);
    button->setIcon(icon(Glyph::trash, red, iconSize));
    button->setIconSize(QSize(iconSize, iconSize));
    // With no text on the button, the label is what names it on hover and to a screen reader.
    if (!label.isEmpty()) {
        button->setToolTip(label);
        button->setAccessibleName(label);
    }
    return button;
}

IconButton *ringedIconButton(const QString &name, Glyph glyph, const QColor &colour, int size, int iconSize,
                             QWidget *parent)
{
    auto *button = new IconButton(QSize(size, size), ringedIconButtonLook(colour), parent);
    button->setObjectName(name);
    button->setIcon(icon(glyph, colour, iconSize));
    button->setIconSize(QSize(iconSize, iconSize));
    return button;
}

IconButton *closeButton(QDialog *dialog, const QString &name, const CloseButtonLook &look, QWidget *parent)
{
    // A default-built QColor is invalid, which is how the look says that no colour was chosen.
    const QColor ink = look.iconColour.isValid() ? look.iconColour : Theme::color(Theme::kTextSecondary);
    auto *close = roundIconButton(name, Glyph::close, ink, look.size, look.iconSize, Theme::color(Theme::kFieldFill),
                                  parent);
    // 0 counts as a given radius and makes square corners. The look is copied and set back so that
    // the fill and tints of roundIconButton() stay.
    if (look.radius >= 0) {
        IconButtonLook rounded = close->look();
        rounded.radius = look.radius;
        close->setLook(rounded);
    }
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::reject);
    return close;
}

} // namespace dinevo::ui
