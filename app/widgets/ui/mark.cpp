/*
 * Turns a shape and one colour into a look, and keeps widgets in step with it. A mark stores its
 * shape for life, so each colour change rebuilds the look through markLook and hands it to
 * setLook. MarkLabel also routes its corner override through _apply.
 */
#include "widgets/ui/mark.h"

#include "platform/theme.h"
#include "platform/theme_palette.h"

namespace dinevo::ui {

PaintedLook markLook(MarkShape shape, const QColor &colour)
{
    switch (shape) {
    case MarkShape::dot: return dotLook(colour);
    case MarkShape::tile: return tileLook(colour);
    case MarkShape::tag: return tagLook(colour);
    case MarkShape::notice: return noticeLook(colour);
    case MarkShape::pill: {
        QColor fill = colour, border = colour;
        // Scales the colour's own alpha: at alpha 0.5 the fill gets 0.06 and the outline 0.175.
        fill.setAlphaF(colour.alphaF() * 0.12);
        border.setAlphaF(colour.alphaF() * 0.35);
        return {.fill = fill, .border = border, .radius = 10};
    }
    case MarkShape::count: {
        // The match includes alpha, so only the theme's exact white gets seed text.
        const bool onWhite = colour == Theme::color(Theme::kWhite);
        return {.fill = colour,
                .border = colour,
                .radius = 9,
                .text = Theme::color(onWhite ? Theme::kSeed : Theme::kWhite)};
    }
    case MarkShape::tint: {
        QColor text = colour;
        text.setAlphaF(1.0);
        return {.fill = colour, .radius = 8, .text = text};
    }
    }
    // Reached only by a value outside the named shapes.
    return dotLook(colour);
}

Mark::Mark(MarkShape shape, QWidget *parent) : Mark(shape, Qt::transparent, parent) {}

Mark::Mark(MarkShape shape, const QColor &colour, QWidget *parent)
    : PaintedBox(markLook(shape, colour), parent), _shape(shape), _colour(colour)
{
}

void Mark::setColour(const QColor &colour)
{
    _colour = colour;
    setLook(markLook(_shape, colour)); // repaints only on a change
}

MarkLabel::MarkLabel(MarkShape shape, const QColor &colour, QWidget *parent)
    : PaintedLabel(parent), _shape(shape), _colour(colour)
{
    _apply();
}

void MarkLabel::setColour(const QColor &colour)
{
    _colour = colour;
    _apply();
}

void MarkLabel::setCornerRadius(qreal radius)
{
    _radius = radius;
    _apply();
}

void MarkLabel::_apply()
{
    PaintedLook look = markLook(_shape, _colour);
    // Applied after the shape's look is rebuilt, so the override survives colour changes; 0 gives
    // square corners.
    if (_radius >= 0)
        look.radius = _radius;
    setLook(look); // repaints only on a change
}

} // namespace dinevo::ui
