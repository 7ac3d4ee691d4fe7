#pragma once
// The ask before an area (and the tables in it) is deleted; busy until the
// backend answers.
//
//   DeleteAreaDialog::show(context, &_floor, area);

#include "restaurant/models/restaurant_models.h"

#include <optional>

class QWidget;

namespace dinevo {

class FloorStore;

class DeleteAreaDialog {
public:
    // Opens over context and returns at once.
    static void show(QWidget *context, FloorStore *floor, const RestaurantArea &area);
};

} // namespace dinevo
