#pragma once
// The form that adds a table to an area: its code and a seat stepper. Once
// the backend took the table, the area's tables sheet opens again over the
// screen.
//
//   AddTableForAreaDialog::show(context, view, &_floor, area);

#include "restaurant/models/restaurant_models.h"

#include <optional>

class QWidget;

namespace dinevo {

class FloorStore;
class RestaurantAreasView;

class AddTableForAreaDialog {
public:
    // Opens over context and returns at once.
    static void show(QWidget *context, RestaurantAreasView *view, FloorStore *floor,
                     const RestaurantArea &area);
};

} // namespace dinevo
