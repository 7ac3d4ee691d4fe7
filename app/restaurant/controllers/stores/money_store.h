#pragma once
// The money screens: payments, due payments, expenses and their categories
// and methods, and the operations that change them.
//
// One of the area stores the application controller owns: the state is
// QProperty members that screens read and observe, the operations reach the
// backend through the controller's client and session scope. reset() clears
// what the previous user or branch left (sign-out, branch switch).

namespace dinevo {

class RestaurantController;

class MoneyStore {
public:
    explicit MoneyStore(RestaurantController &app);
    ~MoneyStore();
    MoneyStore(const MoneyStore &) = delete;
    MoneyStore &operator=(const MoneyStore &) = delete;

    void reset();

private:
    [[maybe_unused]] RestaurantController &_app;
};

} // namespace dinevo
