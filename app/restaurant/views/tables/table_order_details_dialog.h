#pragma once
// The running order of a table on the tables screen: its lines, else its
// kitchen tickets, else its bill; "+ Add Items" takes the table to the POS
// and "Settle & Free" takes the payment, then frees the table once paid.
//
//   TableOrderDetailsDialog::show(context, screen, controller, table, [](const RestaurantTable &t) { … });

#include "restaurant/models/restaurant_models.h"

#include <functional>

class QWidget;

namespace dinevo {

class RestaurantController;

class TableOrderDetailsDialog {
public:
    // Opens over context and returns at once; its buttons act while screen
    // lives, and the payment opens over screen.
    static void show(QWidget *context, QWidget *screen, RestaurantController *controller, const RestaurantTable &table,
                     const std::function<void(const RestaurantTable &)> &sendToPos);
};

} // namespace dinevo
