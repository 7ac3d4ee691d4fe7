#pragma once
// The kit's one icon set: line glyphs drawn by the app on a 24-unit grid
// (round caps and joins), never font characters, so a cross, a tick or an
// arrow looks the same on every machine whatever fonts it has.
//
//   button->setIcon(ui::icon(ui::Glyph::calendar, ui::iconColour(), 16));
//   row->addWidget(new ui::IconLabel(ui::Glyph::search, colour, 16));

#include "widgets/svg_glyph.h"

#include <QColor>
#include <QIcon>
#include <QPixmap>

class QPainter;

namespace dinevo::ui {

enum class Glyph {
    close, check, plus, minus, search, calendar, clock, refresh, pencil, trash,
    chevronUp, chevronDown, chevronLeft, chevronRight,
    arrowUp, arrowDown, arrowLeft, arrowRight,
    caretUp, caretDown,
    info, warning, checkCircle, errorCircle, shieldBlocked, inbox, filter, more,
    download, upload, printer, user, personAdd, shieldCheck,
    star, circle,
    eye, tag, notes, title, wallet, store, qrCode, category,
    bulb, egg, drink, poultryLeg, sortArrows,
    radioOn, // a ring with a solid centre: the chosen one of a list (circle: the others)
};

// Every glyph of the set, for galleries and tables of cases.
const QList<Glyph> &allGlyphs();
// The glyph's name ("close", "calendar" …).
const char *glyphName(Glyph glyph);

QPixmap pixmap(Glyph glyph, const QColor &colour, int size, qreal strokeWidth = 1.8);
QIcon icon(Glyph glyph, const QColor &colour, int size = 16);
void paint(QPainter &painter, const QRectF &rect, Glyph glyph, const QColor &colour, qreal strokeWidth = 1.8);

// A picture of a short text in the app's font, for a field's prefix (the
// "₹ " in front of an amount field).
QIcon textIcon(const QString &text, const QColor &colour, int size);

// One glyph in a fixed square; ignores the mouse.
class IconLabel : public GlyphSquare {
    Q_OBJECT
public:
    IconLabel(Glyph glyph, const QColor &colour, int size, QWidget *parent = nullptr);
    void setGlyph(Glyph glyph);
    void setColour(const QColor &colour);
    Glyph glyph() const { return _glyph; }

protected:
    QPixmap glyphPixmap(int side) const override;

private:
    Glyph _glyph;
    QColor _colour;
};

} // namespace dinevo::ui
