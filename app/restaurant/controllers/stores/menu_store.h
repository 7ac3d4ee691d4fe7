#pragma once
// The menu's back office: menus, dish categories, item categories, modifier
// groups and kitchen stations, and the operations that change them.
//
// One of the area stores the application controller owns: the state is
// QProperty members that screens read and observe, the operations reach the
// backend through the controller's client and session scope. reset() clears
// what the previous user or branch left (sign-out, branch switch).

namespace dinevo {

class RestaurantController;

class MenuStore {
public:
    explicit MenuStore(RestaurantController &app);
    ~MenuStore();
    MenuStore(const MenuStore &) = delete;
    MenuStore &operator=(const MenuStore &) = delete;

    void reset();

private:
    [[maybe_unused]] RestaurantController &_app;
};

} // namespace dinevo
