#pragma once
// The ask before a table is deleted from the tables screen: "Delete" sends
// the deletion, "Cancel" keeps the table.
//
//   DeleteTableDialog::show(context, screen, floor, table);

#include "restaurant/models/restaurant_models.h"

class QWidget;

namespace dinevo {

class FloorStore;

class DeleteTableDialog {
public:
    // Opens over context and returns at once; "Delete" acts while screen lives.
    static void show(QWidget *context, QWidget *screen, FloorStore *floor, const RestaurantTable &table);
};

} // namespace dinevo
