#pragma once
// The running order of a table on the tables screen: its lines, else its
// kitchen tickets, else its bill; "+ Add Items" takes the table to the POS
// and "Settle & Free" takes the payment, then frees the table once paid.
//
//   TableOrderDetailsDialog::show(context, screen, floor, pos, kitchen, session, table, [](const RestaurantTable &t) { … });

#include "restaurant/models/restaurant_models.h"

#include <functional>

class QWidget;

namespace dinevo {

class FloorStore;
class KitchenStore;
class PosStore;
class SessionStore;

class TableOrderDetailsDialog {
public:
    // Opens over context and returns at once; its buttons act while screen
    // lives, and the payment opens over screen. The kitchen's orders and
    // tickets show the table's order; the POS tells whether it was paid and
    // the floor frees the table; the session answers whether the user may
    // take the payment.
    static void show(QWidget *context, QWidget *screen, FloorStore &floor, PosStore &pos, KitchenStore &kitchen,
                     const SessionStore &session, const RestaurantTable &table, const std::function<void(const RestaurantTable &)> &sendToPos);
};

} // namespace dinevo
