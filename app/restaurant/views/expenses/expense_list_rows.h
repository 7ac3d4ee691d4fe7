#pragma once
// A voucher in the expenses list, in its two forms: the table row (title and
// payee, category pill, amount, dates, status, method, edit and delete) under
// the table's header line, and the card of narrow screens. Both carry the
// view, edit and delete buttons and hand the voucher to the screen's actions.
// The status badge and the method's glyph and label are shared with the
// details dialog.
//
//   ExpenseListRows::Actions actions{.onView = …, .onEdit = …, .onDelete = …};
//   list->addWidget(ExpenseListRows::tableRow(expense, actions));

#include "restaurant/models/restaurant_models.h"
#include "widgets/ui/looks.h"

#include <QString>

#include <functional>

class QHBoxLayout;
class QWidget;

namespace dinevo::ExpenseListRows {

struct Actions {
    std::function<void(const RestaurantExpense &)> onView;
    std::function<void(const RestaurantExpense &)> onEdit;
    std::function<void(const RestaurantExpense &)> onDelete;
};

// The table's header cells, added to its head line.
void addTableHead(QHBoxLayout *head);
QWidget *tableRow(const RestaurantExpense &expense, const Actions &rowActions);
QWidget *card(const RestaurantExpense &expense, const Actions &rowActions);
// Shows another voucher in a row or a card that tableRow or card built, as
// they would build it, all in place: texts, colours and looks change, a
// part the voucher lacks (a payee line, a category) is hidden, and a part
// of another kind (the category's pill or dash) is made once beside it and
// shown in turn; no part is taken out. A search, a chip or a page that
// changes the rows shown rebinds the rows built instead of building the
// table anew.
void bind(QWidget *rowOrCard, const RestaurantExpense &expense);

// A status word after a dot of its colour, on a pale tint of it.
QWidget *dotBadge(const QString &word, QRgb color);
// The "Paid" or "Pending" badge, and the same badge set to another status.
QWidget *statusBadge(const QString &status);
void setStatusBadge(QWidget *badge, const QString &status);
// The method's glyph and label; "--" for none. setMethod shows another
// method in a view methodView built.
QWidget *methodView(const QString &method, ui::TextRole role);
void setMethod(QWidget *view, const QString &method);

} // namespace dinevo::ExpenseListRows
