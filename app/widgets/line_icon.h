#pragma once
// Line glyphs for the back-office lists (search, export, print, status …), in
// the same stroke style as StrokeIcon: a 24-unit grid, round caps and joins.
//
//   button->setIcon(LineIcon::icon(LineIcon::Kind::download, color, 16));
//   layout->addWidget(new LineIconLabel(LineIcon::Kind::phone, color, 14));

#include "widgets/svg_glyph.h"

#include <QColor>
#include <QIcon>
#include <QPixmap>

namespace dinevo {

class LineIcon {
public:
    enum class Kind {
        search, close, plus, upload, download, refresh, pencil, trash, receipt, phone, mail, pin, chart,
        rupee, history, userOff, bike, creditCard, banknote, bank, qrScan, personAdd, external, printer,
        warning, clock, check, checkCircle, info, fileTable, uploadFile, chevronLeft, chevronRight, user,
        table, restaurant, chat, shoppingCart, shoppingBag, percent, category, layers
    };

    static QPixmap pixmap(Kind kind, const QColor &color, int size, qreal strokeWidth = 1.8);
    static QIcon icon(Kind kind, const QColor &color, int size = 16);
    // A glyph of a screen's own set, drawn in this style: body holds the SVG
    // elements on the 24-unit grid (a string that lives as long as the program).
    static QPixmap fromSvgBody(const char *body, const QColor &color, int size, qreal strokeWidth = 1.8);
};

// One glyph, centred in a fixed square; ignores the mouse.
class LineIconLabel : public GlyphSquare {
    Q_OBJECT
public:
    LineIconLabel(LineIcon::Kind kind, const QColor &color, int size, QWidget *parent = nullptr);
    LineIcon::Kind kind() const { return _kind; }
    QColor color() const { return _color; }

protected:
    QPixmap glyphPixmap(int side) const override;

private:
    LineIcon::Kind _kind;
    QColor _color;
};

} // namespace dinevo
