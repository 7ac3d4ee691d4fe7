#pragma once
// The action chips of a list row: a small rounded bordered button with an
// icon and a short label, neutral grey or red (red 500 on red 50, border
// red 200) when destructive. Painted, not styled: a list repeats it on
// every row.
//
//   const ui::RowActions actions = ui::updateDeleteChips(8);
//   connect(actions.remove, &QPushButton::clicked, this, [this, id] { confirmDelete(id); });

#include "widgets/ui/icons.h"

class QPushButton;
class QWidget;

namespace dinevo::ui {

struct ActionChipOptions {
    bool destructive = false;
};
struct RowActions {
    QWidget *widget = nullptr; // the two chips side by side
    QPushButton *update = nullptr;
    QPushButton *remove = nullptr;
};

QPushButton *actionChip(Glyph icon, const QString &text, ActionChipOptions options = {});
// A row's "Update" and "Delete" chips side by side, spacing apart. Each
// keeps the width of its label; in a cell narrower than both labels need they
// show their icons alone, with the labels as tooltips.
RowActions updateDeleteChips(int spacing);

} // namespace dinevo::ui
