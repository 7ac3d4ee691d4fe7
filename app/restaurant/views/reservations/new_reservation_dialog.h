#pragma once
// The new reservation form: the guest, contact, party size, date, meal and
// time slot, an optional table and special requests. "Confirm & Reserve
// Table" is busy until the backend answers and closes the form once it took
// the booking.
//
//   NewReservationDialog::show(context, floor);

class QWidget;

namespace dinevo {

class FloorStore;

class NewReservationDialog {
public:
    // Opens over context and returns at once. The table choice offers the
    // floor's tables, each named with its area, and books the one chosen by
    // its id.
    static void show(QWidget *context, FloorStore &floor);
};

} // namespace dinevo
