#pragma once
// The back-office lists on the shared card grid: a table whose rows and a
// card column whose cards are built only while in view, plus painted
// counterparts of the list parts that a row or card repeats (avatar, pill,
// bordered box, divider), for pooled rows that are filled again and again.
//
//   const ListParts::GridTable table = ListParts::gridTable(rowCards, emptyState);
//   ListParts::addCell(table.head, ListParts::headerCell("NAME"), 4);
//   table.rows->updateRecords(_shown, filtered, sameId);
//   ListParts::showGridRows(table.rows, table.empty, int(_shown.size()));

#include "widgets/list_parts.h"
#include "widgets/painted_parts.h"
#include "widgets/virtual_card_grid.h"

namespace dinevo {

namespace ListParts {

struct GridTable {
    QFrame *frame = nullptr;     // the table frame (property "layout" = "table")
    QHBoxLayout *head = nullptr; // the header cells
    VirtualCardGrid *rows = nullptr;
    QWidget *empty = nullptr; // shown in place of the rows while there are none
    QLabel *showing = nullptr; // the footer's "Showing …" text ("showingText")
    QLabel *total = nullptr;   // the footer's total ("totalText")
};

// The table frame: header strip and divider, the rows on a card grid (one
// divider between rows) or the empty state, then a divider and the count
// footer.
GridTable gridTable(VirtualCardGrid::Cards rows, QWidget *empty, TableFrameOptions options = {});

struct GridCards {
    QWidget *host = nullptr; // property "layout" = "cards"
    VirtualCardGrid *cards = nullptr;
    QWidget *empty = nullptr; // the empty state (in its bordered box unless told otherwise)
};

// The mobile card column on a card grid, options.spacing apart, or the
// empty state while there are none.
GridCards gridCards(VirtualCardGrid::Cards cards, QWidget *empty, CardListOptions options = {});

// The grid or, with no rows, the empty state in its place.
void showGridRows(VirtualCardGrid *grid, QWidget *empty, int count);

// A bordered white box as borderedBox() draws it, painted.
PaintedBox *paintedBox(int radius, QWidget *parent = nullptr);
// A one-pixel horizontal rule as divider() draws it, painted.
PaintedBox *paintedDivider(QWidget *parent = nullptr);
// A plain label in a font and colour (the palette's, not a style sheet).
QLabel *plainLabel(qreal pixelSize, int weight, QRgb color, QWidget *parent = nullptr);

// Gives a painted label the room a style sheet's border and padding (box)
// gave it: the box, and the indent Qt adds around a framed label's text
// (half an "x" before it, a whole "x" in its width). Call after setFont().
void setBoxMargins(QLabel *label, const QMargins &box);

// A circle with one letter in it, as avatar() draws it: fill behind text.
class PaintedAvatar : public PaintedLabel {
    Q_OBJECT
public:
    explicit PaintedAvatar(int size, QWidget *parent = nullptr);
    // The letter in text colour on fill.
    void set(const QString &letter, const QColor &text, const QColor &fill);
    // The letter in color on a pale tint of it, as avatar() does.
    void setTinted(const QString &letter, const QColor &color);
};

// Text in a colour on a pale tint of it, as pill() draws it (without an
// icon); refilled with set().
class PaintedPill : public PaintedBox {
    Q_OBJECT
public:
    explicit PaintedPill(PillOptions options = {}, QWidget *parent = nullptr);
    void set(const QString &text, const QColor &color);
    QLabel *textLabel() const { return _text; }

private:
    PillOptions _options;
    QLabel *_text = nullptr;
    QColor _color;
};

} // namespace ListParts

} // namespace dinevo
