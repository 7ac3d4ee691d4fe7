#pragma once
// The expenses screen's voucher form, adding or editing: title, category,
// amount, the expense, payment and due dates (each picked on a calendar),
// status, method, vendor and description. Only categories that exist can be
// chosen, and the voucher's own; it closes only when the backend took the
// voucher.
//
//   (new ExpenseFormDialog(this, money, expense))->openAndWait();   // std::nullopt: a new voucher

#include "restaurant/models/restaurant_models.h"
#include "widgets/capped_dialog.h"

#include <optional>

namespace dinevo {

class MoneyStore;

class ExpenseFormDialog : public CappedDialog {
    Q_OBJECT
public:
    ExpenseFormDialog(QWidget *context, MoneyStore &money,
                      std::optional<RestaurantExpense> expense);
};

} // namespace dinevo
