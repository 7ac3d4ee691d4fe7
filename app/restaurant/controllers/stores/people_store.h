#pragma once
// The people the restaurant deals with: customers, staff and delivery
// executives, and the operations that change them.
//
// One of the area stores the application controller owns: the state is
// QProperty members that screens read and observe, the operations reach the
// backend through the controller's client and session scope. reset() clears
// what the previous user or branch left (sign-out, branch switch).

namespace dinevo {

class RestaurantController;

class PeopleStore {
public:
    explicit PeopleStore(RestaurantController &app);
    ~PeopleStore();
    PeopleStore(const PeopleStore &) = delete;
    PeopleStore &operator=(const PeopleStore &) = delete;

    void reset();

private:
    [[maybe_unused]] RestaurantController &_app;
};

} // namespace dinevo
