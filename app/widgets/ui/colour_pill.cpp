/*
 * Builds small labelled pills in two forms. A colour pill is a single painted label: its overloads
 * settle the font, pillInFont sets the padding and size policy, and setColourPill applies the
 * colours, which can be changed later. A glyph pill is a painted box with a row inside it, put
 * together once by pillAround from an optional glyph and a finished text label.
 */
#include "widgets/ui/colour_pill.h"

#include "platform/theme.h"
#include "widgets/ui/surface.h"

#include <QHBoxLayout>
#include <QLabel>

namespace dinevo::ui {

QLabel *colourPill(const QString &text, const QColor &fg, const QColor &bg, const QColor &border, TextRole role,
                   QWidget *parent)
{
    return colourPill(text, fg, bg, border, role, textLook(role).weight, parent);
}

QLabel *colourPill(const QString &text, const QColor &fg, const QColor &bg, const QColor &border, TextRole role,
                   int weight, QWidget *parent)
{
    auto *pill = paintedColourPill(fg, bg, border, role, weight, parent);
    pill->setText(text);
    return pill;
}

namespace {

PaintedLabel *pillInFont(const QFont &font, QWidget *parent)
{
    auto *pill = new PaintedLabel(parent);
    pill->setFont(font);
    setBoxMargins(pill, {9, 3, 9, 3}); // 8 × 2 px padding inside a 1 px border
    // The width may shrink below the text's hint but not grow past it, so a wide row does not
    // stretch the pill; the height stays at the hint.
    pill->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return pill;
}

} // namespace

PaintedLabel *paintedColourPill(TextRole role, QWidget *parent)
{
    return pillInFont(font(role), parent);
}

PaintedLabel *paintedColourPill(TextRole role, int weight, QWidget *parent)
{
    return pillInFont(font(role, weight), parent);
}

PaintedLabel *paintedColourPill(const QColor &fg, const QColor &bg, const QColor &border, TextRole role, QWidget *parent)
{
    return paintedColourPill(fg, bg, border, role, textLook(role).weight, parent);
}

PaintedLabel *paintedColourPill(const QColor &fg, const QColor &bg, const QColor &border, TextRole role, int weight,
                                QWidget *parent)
{
    auto *pill = paintedColourPill(role, weight, parent);
    setColourPill(pill, fg, bg, border);
    return pill;
}

PaintedLabel *paintedColourPill(qreal pixelSize, int weight, QWidget *parent)
{
    return pillInFont(Theme::font(pixelSize, weight), parent);
}

PaintedLook colourPillLook(const QColor &fg, const QColor &bg, const QColor &border)
{
    // A border is always given, in the fill's colour if need be, so pills with and without a
    // visible border share the same outline geometry.
    return {.fill = bg, .border = border.isValid() ? border : bg, .radius = 9, .text = fg};
}

void setColourPill(PaintedLabel *pill, const QColor &fg, const QColor &bg, const QColor &border)
{
    pill->setLook(colourPillLook(fg, bg, border));
}

namespace {

// The pill around its text: the corners round to the text's size
// (look.pixelSize) unless the look names a radius, the glyph two pixels
// over it unless the look names a side.
PaintedBox *pillAround(QLabel *label, const GlyphPillLook &look, QWidget *parent)
{
    const bool outlined = look.border.isValid() && look.border.alpha() > 0;
    // Half of the text size plus 12, in whole pixels: 11 px text gives int(23) / 2 = 11. A radius
    // of 0 is kept as square corners, since only negative values ask for this default.
    const qreal radius = look.radius >= 0 ? look.radius : qreal(int(look.pixelSize + 12) / 2);
    auto *pill = new PaintedBox({.fill = look.fill, .border = outlined ? look.border : QColor(Qt::transparent), .radius = radius},
                                parent);
    if (outlined)
        pill->setContentsMargins(1, 1, 1, 1); // the outline's width, as a border takes it
    auto *row = new QHBoxLayout(pill);
    row->setContentsMargins(look.padding);
    row->setSpacing(4);
    if (look.glyph) {
        // With 11 px text and no size given, the glyph is 13 px square.
        const int side = look.glyphSize > 0 ? look.glyphSize : int(look.pixelSize + 2);
        auto *glyph = new QLabel(pill);
        glyph->setPixmap(pixmap(*look.glyph, look.glyphColour.isValid() ? look.glyphColour : look.text, side));
        glyph->setFixedSize(side, side);
        // Presses on the glyph go through to the pill below it.
        glyph->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(glyph);
    }
    label->setObjectName(QStringLiteral("pillText"));
    // The row belongs to the pill, so adding the label makes the pill its parent and owner.
    row->addWidget(label);
    pill->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return pill;
}

} // namespace

PaintedBox *glyphPill(const QString &text, const GlyphPillLook &look, QWidget *parent)
{
    return pillAround(sizedLabel(text, look.pixelSize, look.weight, look.text.rgba()), look, parent);
}

PaintedBox *glyphPill(const QString &text, TextRole role, const GlyphPillLook &look, QWidget *parent)
{
    // The copy carries the role's size and weight to pillAround, which derives the corners and the
    // glyph from pixelSize; the caller's look stays as it was.
    GlyphPillLook sized = look;
    sized.pixelSize = textLook(role).pixelSize;
    sized.weight = textLook(role).weight;
    return pillAround(sizedLabel(text, role, look.text.rgba()), sized, parent);
}

} // namespace dinevo::ui
