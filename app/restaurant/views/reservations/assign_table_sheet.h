#pragma once
// The sheet that seats a booking at a table: the branch's tables as tiles
// (the booking's own on the seat colour), following the table list while
// open; a booking with a table can also be unassigned.
//
//   AssignTableSheet::show(context, &_floor, reservation);

#include "restaurant/models/restaurant_models.h"

class QWidget;

namespace dinevo {

class FloorStore;

class AssignTableSheet {
public:
    // Opens over context and returns at once.
    static void show(QWidget *context, FloorStore *floor, const RestaurantReservation &reservation);
};

} // namespace dinevo
