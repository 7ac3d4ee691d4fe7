#pragma once
// The new reservation form: the guest, contact, party size, date, meal and
// time slot, an optional table and special requests. "Confirm & Reserve
// Table" is busy until the backend answers and closes the form once it took
// the booking.
//
//   NewReservationDialog::show(context, floor, pos);

class QWidget;

namespace dinevo {

class FloorStore;
class PosStore;

class NewReservationDialog {
public:
    // Opens over context and returns at once. The table choice offers the
    // floor's tables, and the POS's tables when the floor has not the code.
    static void show(QWidget *context, FloorStore &floor, PosStore &pos);
};

} // namespace dinevo
