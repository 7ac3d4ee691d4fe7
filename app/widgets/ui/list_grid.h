#pragma once
// The back-office lists on the shared card grid: a table whose rows and a
// card column whose cards are built only while in view, and the switch
// between the rows and the empty state.
//
//   const ui::GridTable table = ui::gridTable(rowCards, emptyState);
//   ui::addCell(table.head, ui::headerCell(QStringLiteral("NAME")), 4);
//   table.rows->updateRecords(_shown, filtered, sameId);
//   ui::showGridRows(table.rows, table.empty, int(_shown.size()));

#include "widgets/ui/list_table.h"
#include "widgets/virtual_card_grid.h"

namespace dinevo::ui {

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

} // namespace dinevo::ui
