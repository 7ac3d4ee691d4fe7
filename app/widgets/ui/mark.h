#pragma once
// A mark whose colour follows a state: a status's dot, the tinted tile
// behind a glyph, the tag under a table's status, a notice that turns from
// short to change. The mark keeps its shape
// (the named looks of box_looks.h) and the screen says only the colour, as
// often as the state changes.
//
//   _dot = new ui::Mark(ui::MarkShape::dot, this);
//   _dot->setFixedSize(7, 7);
//   _dot->setColour(QColor::fromRgba(Theme::tableStateLook(state).accent));
//   auto *tile = ui::iconMark(bell, ui::MarkShape::tile, Theme::color(amber, 0.12));   // icon_tile.h

#include "widgets/ui/box_looks.h"

namespace dinevo::ui {

// dot: fully round (dotLook); tile: a glyph's square tile (tileLook); tag: a
// small tag under a short text (tagLook); notice: a notice box, a pale fill
// and an outline of the colour (noticeLook); pill: a small pill tinted from
// the colour, its 12 % fill in an outline of it at 35 % (a bill's "Paid" or
// "Unpaid" with its dot).
// A dot's, tile's or tag's colour is its fill; a notice's or a pill's is the
// accent it is tinted from.
enum class MarkShape { dot, tile, tag, notice, pill };
PaintedLook markLook(MarkShape shape, const QColor &colour);

class Mark : public PaintedBox {
    Q_OBJECT
public:
    explicit Mark(MarkShape shape, QWidget *parent = nullptr);
    Mark(MarkShape shape, const QColor &colour, QWidget *parent = nullptr);
    void setColour(const QColor &colour);
    // The colour last given (a notice's or a pill's accent, not its fill).
    QColor colour() const { return _colour; }
    MarkShape shape() const { return _shape; }

private:
    MarkShape _shape;
    QColor _colour;
};

} // namespace dinevo::ui
