#pragma once
// The painting behind the terminal's line glyph sets (StrokeIcon, LineIcon,
// LiveIcon): SVG elements on a 24-unit grid, stroked with round caps and
// joins in the colour given, and the square their labels show a glyph in. A
// glyph's body is a string that lives as long as the program.

#include <QColor>
#include <QPixmap>
#include <QRectF>
#include <QWidget>

class QByteArray;
class QPainter;

namespace dinevo::SvgGlyph {

// Draws the glyph body scaled into rect.
void paint(QPainter &painter, const QRectF &rect, const char *body, const QColor &color, qreal strokeWidth);

// The glyph body as a size × size picture at the screen's device pixel
// ratio; drawn once per body, colour, size and stroke (icons repaint often).
QPixmap pixmap(const char *body, const QColor &color, int size, qreal strokeWidth);

// A whole SVG document drawn into a transparent size × size picture at the
// given opacity.
QPixmap render(const QByteArray &svg, int size, qreal opacity = 1.0);

} // namespace dinevo::SvgGlyph

namespace dinevo {

// A fixed size × size square, ignoring the mouse, that shows its glyph
// centred; a subclass says which picture a side length gets.
class GlyphSquare : public QWidget {
    Q_OBJECT
public:
    GlyphSquare(int size, QWidget *parent);

protected:
    virtual QPixmap glyphPixmap(int side) const = 0;
    void paintEvent(QPaintEvent *) override;
};

} // namespace dinevo
