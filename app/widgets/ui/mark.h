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
// count: a count in a bubble of the colour, white on it in a 1 px outline
// of it, round at a small pill's height (9); on white (a chosen chip's
// count), in the seed colour. tint: a short text in the colour on a fill of
// it as pale as the colour's own alpha, no outline (8): a share beside its
// figure, deepening as the colour given does.
// A dot's, tile's, tag's or count's colour is its fill; a notice's or a
// pill's is the accent it is tinted from; a tint's is its fill and, at full
// strength, its text.
enum class MarkShape { dot, tile, tag, notice, pill, count, tint };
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

// The same mark holding a text or a picture of its own (a count, a share,
// a glyph on its tile).
//
//   auto *share = new ui::MarkLabel(ui::MarkShape::tint, Theme::color(colour.rgba(), 0.1));
//   share->setText(QStringLiteral("42%"));
class MarkLabel : public PaintedLabel {
    Q_OBJECT
public:
    explicit MarkLabel(MarkShape shape, const QColor &colour = Qt::transparent, QWidget *parent = nullptr);
    void setColour(const QColor &colour);
    QColor colour() const { return _colour; }
    MarkShape shape() const { return _shape; }
    // Corners of the mark's own where its size asks for them (a report's
    // glyph tiles, 24 to 56 px, each rounded to its side); below 0, the
    // shape's.
    void setCornerRadius(qreal radius);

private:
    void _apply();
    MarkShape _shape;
    QColor _colour;
    qreal _radius = -1;
};

} // namespace dinevo::ui
