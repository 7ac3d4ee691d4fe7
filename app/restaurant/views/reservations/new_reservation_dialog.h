#pragma once
// The new reservation form: the guest, contact, party size, date, meal and
// time slot, an optional table and special requests. "Confirm & Reserve
// Table" is busy until the backend answers and closes the form once it took
// the booking.
//
//   NewReservationDialog::show(context, controller);

class QWidget;

namespace dinevo {

class RestaurantController;

class NewReservationDialog {
public:
    // Opens over context and returns at once.
    static void show(QWidget *context, RestaurantController *controller);
};

} // namespace dinevo
