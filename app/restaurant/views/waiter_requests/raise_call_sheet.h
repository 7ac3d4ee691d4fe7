#pragma once
// The sheet that rings a table's bell as a test call: the table (the
// restaurant's own tables, each bringing its area), the dining area and the
// request type. The screen shows its compact notice once the backend took
// the call.
//
//   RaiseCallSheet::show(context, screen, controller);

class QWidget;

namespace dinevo {

class RestaurantController;
class RestaurantWaiterRequestsView;

class RaiseCallSheet {
public:
    // Opens over context and returns at once.
    static void show(QWidget *context, RestaurantWaiterRequestsView *screen, RestaurantController *controller,
                     bool dark = false);
};

} // namespace dinevo
