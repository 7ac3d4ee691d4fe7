#pragma once
// The kit's one icon set: line glyphs drawn by the app on a 24-unit grid
// (round caps and joins), never font characters, so a cross, a tick or an
// arrow looks the same on every machine whatever fonts it has.
//
//   button->setIcon(ui::icon(ui::Glyph::calendar, ui::iconColour(), 16));
//   row->addWidget(new ui::IconLabel(ui::Glyph::search, colour, 16));

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QWidget>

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
    // records and contacts
    receipt, document, phone, mail, mailCheck, pin, rupee, history, external, lock, eyeOff,
    creditCard, banknote, bank, qrScan, percent, layers, shapes, chart, idBadge,
    // people
    users, userOff, logout, swap,
    // the floor, the kitchen and the menu
    diningTable, cutlery, cloche, bell, cookingPot, chefHat, bowl, basket, flame, menuBook, sliders,
    cart, bag, bike, scooter, truck, storefront,
    // the shell and its pages
    dashboard, posTerminal, settings, menu, chat, message, grid, map, folder, trendUp, sidebarCollapse,
    // dates and status
    calendarCheck, calendarDay, globe, sunrise, sync, doubleCheck, hourglass, speaker, speakerOff, sparkle,
    checkCircleFilled, // a solid disc in the colour with a white tick over it
    // a waiter's call: water, a table to clean
    waterDrop, twinkle,
    // the POS's cart and order types
    documentFilled, // a solid page with two white lines: a line that has a note
    documentAdd, documentEdit, restart, merge, box, bookmark, rider, burger,
    // the checkout and the profile photo
    bolt, backspace, exchange, verified, cashStack,
    dot, // a solid dot (a live mark)
    camera, image,
};

// The stroke the kit draws its glyphs with, and the finer one of the shell,
// the sign-in screens and the large empty-state pictures.
inline constexpr qreal kStroke = 1.8;
inline constexpr qreal kFineStroke = 1.5;

// The bin drawn as a mark of what was removed (a report's voided lines and
// their total), never as an action: a delete button is ui::deleteButton,
// ui::actionChip or ui::updateDeleteChips.
inline constexpr Glyph kRemovedMark = Glyph::trash;

// Every glyph of the set, for galleries and tables of cases.
const QList<Glyph> &allGlyphs();
// The glyph's name ("close", "calendar" …).
const char *glyphName(Glyph glyph);

// The glyph as a size × size picture at the screen's device pixel ratio;
// drawn once per glyph, colour, size and stroke (icons repaint often).
QPixmap pixmap(Glyph glyph, const QColor &colour, int size, qreal strokeWidth = kStroke);
QIcon icon(Glyph glyph, const QColor &colour, int size = 16, qreal strokeWidth = kStroke);
void paint(QPainter &painter, const QRectF &rect, Glyph glyph, const QColor &colour, qreal strokeWidth = kStroke);

// A picture of a short text in the app's font, for a field's prefix (the
// "₹ " in front of an amount field).
QIcon textIcon(const QString &text, const QColor &colour, int size);

// One glyph centred in a fixed square; ignores the mouse.
class IconLabel : public QWidget {
    Q_OBJECT
public:
    IconLabel(Glyph glyph, const QColor &colour, int size, QWidget *parent = nullptr);
    IconLabel(Glyph glyph, const QColor &colour, int size, qreal strokeWidth, QWidget *parent = nullptr);
    void setGlyph(Glyph glyph);
    void setColour(const QColor &colour);
    void setGlyph(Glyph glyph, const QColor &colour); // another record shown in the same place
    Glyph glyph() const { return _glyph; }
    QColor colour() const { return _colour; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    Glyph _glyph;
    QColor _colour;
    qreal _strokeWidth = kStroke;
};

} // namespace dinevo::ui
