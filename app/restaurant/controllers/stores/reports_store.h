#pragma once
// The reports: each report's rows and summary as the backend sent them, and the
// loads and exports that fill them.
//
// One of the area stores the application controller owns: the state is
// QProperty members that screens read and observe, the operations reach the
// backend through the controller's client and session scope. reset() clears
// what the previous user or branch left (sign-out, branch switch).

namespace dinevo {

class RestaurantController;

class ReportsStore {
public:
    explicit ReportsStore(RestaurantController &app);
    ~ReportsStore();
    ReportsStore(const ReportsStore &) = delete;
    ReportsStore &operator=(const ReportsStore &) = delete;

    void reset();

private:
    [[maybe_unused]] RestaurantController &_app;
};

} // namespace dinevo
