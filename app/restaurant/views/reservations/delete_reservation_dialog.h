#pragma once
// The ask before a booking is removed: "Cancel Booking" deletes it, "Back"
// keeps it.
//
//   DeleteReservationDialog::show(context, &_floor, reservation);

#include "restaurant/models/restaurant_models.h"

class QWidget;

namespace dinevo {

class FloorStore;

class DeleteReservationDialog {
public:
    // Opens over context and returns at once.
    static void show(QWidget *context, FloorStore *floor, const RestaurantReservation &reservation);
};

} // namespace dinevo
