#pragma once
// The expenses screen's read-only view of one voucher: its fields one per
// row, the status badge, the description and the receipt reference.
//
//   (new ExpenseDetailsDialog(this, expense))->openAndWait();

#include "restaurant/models/restaurant_models.h"
#include "widgets/capped_dialog.h"

namespace dinevo {

class ExpenseDetailsDialog : public CappedDialog {
    Q_OBJECT
public:
    ExpenseDetailsDialog(QWidget *context, const RestaurantExpense &expense);
};

} // namespace dinevo
