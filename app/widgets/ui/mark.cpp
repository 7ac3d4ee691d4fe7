#include "widgets/ui/mark.h"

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
        fill.setAlphaF(colour.alphaF() * 0.12);
        border.setAlphaF(colour.alphaF() * 0.35);
        return {.fill = fill, .border = border, .radius = 10};
    }
    }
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

} // namespace dinevo::ui
