#pragma once
// The actions sheet of one table on the tables screen: its availability
// (freeing a running table asks first), the POS for the table and a new QR
// code.
//
//   TableActionsSheet::show(context, screen, floor, session, table, [](const RestaurantTable &t) { … });

#include "restaurant/models/restaurant_models.h"

#include <functional>

class QWidget;

namespace dinevo {

class FloorStore;
class SessionStore;

class TableActionsSheet {
public:
    // Opens over context and returns at once. Its buttons act while screen
    // lives, and the ask before freeing a running table opens over screen;
    // sendToPos takes the table to the POS. session answers whether the user
    // may regenerate the table's QR code.
    static void show(QWidget *context, QWidget *screen, FloorStore *floor, const SessionStore &session,
                     const RestaurantTable &table,
                     const std::function<void(const RestaurantTable &)> &sendToPos);
};

} // namespace dinevo
