#pragma once
// The dining floor: tables, areas, QR codes, bookings and waiter calls, and
// the operations that change them.
//
// One of the area stores the application controller owns: the state is
// QProperty members that screens read and observe, the operations reach the
// backend through the controller's client and session scope. reset() clears
// what the previous user or branch left (sign-out, branch switch).

namespace dinevo {

class RestaurantController;

class FloorStore {
public:
    explicit FloorStore(RestaurantController &app);
    ~FloorStore();
    FloorStore(const FloorStore &) = delete;
    FloorStore &operator=(const FloorStore &) = delete;

    void reset();

private:
    [[maybe_unused]] RestaurantController &_app;
};

} // namespace dinevo
