#pragma once
// The add and edit forms of an area's name. Save is busy until the backend
// answers; the form closes once it took the name and keeps it otherwise.
//
//   AreaNameDialog::show(context, &_floor, std::nullopt);   // add

#include "restaurant/models/restaurant_models.h"

#include <optional>

class QWidget;

namespace dinevo {

class FloorStore;

class AreaNameDialog {
public:
    // Opens over context and returns at once.
    static void show(QWidget *context, FloorStore *floor, const std::optional<RestaurantArea> &area);
};

} // namespace dinevo
