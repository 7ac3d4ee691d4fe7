#pragma once
// The live orders: the dashboard, the orders register and its drafts, and the
// kitchen's KOT board, with the loads and changes that keep them current.
//
// One of the area stores the application controller owns: the state is
// QProperty members that screens read and observe, the operations reach the
// backend through the controller's client and session scope. reset() clears
// what the previous user or branch left (sign-out, branch switch).

namespace dinevo {

class RestaurantController;

class KitchenStore {
public:
    explicit KitchenStore(RestaurantController &app);
    ~KitchenStore();
    KitchenStore(const KitchenStore &) = delete;
    KitchenStore &operator=(const KitchenStore &) = delete;

    void reset();

private:
    [[maybe_unused]] RestaurantController &_app;
};

} // namespace dinevo
