#pragma once
// The outlet's settings: the restaurant's settings, taxes, invoice templates
// and the WhatsApp link, and the operations that change them.
//
// One of the area stores the application controller owns: the state is
// QProperty members that screens read and observe, the operations reach the
// backend through the controller's client and session scope. reset() clears
// what the previous user or branch left (sign-out, branch switch).

namespace dinevo {

class RestaurantController;

class OutletStore {
public:
    explicit OutletStore(RestaurantController &app);
    ~OutletStore();
    OutletStore(const OutletStore &) = delete;
    OutletStore &operator=(const OutletStore &) = delete;

    void reset();

private:
    [[maybe_unused]] RestaurantController &_app;
};

} // namespace dinevo
