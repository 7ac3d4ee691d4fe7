#pragma once
// The sheet that rings a table's bell as a test call: the table (the
// restaurant's own tables, each bringing its area), the dining area and the
// request type. The sheet closes, and the screen shows its compact notice,
// once the backend took the call; while its outcome is unknown the sheet
// says so and the next press sends the same call under the same key.
//
//   RaiseCallSheet::show(context, screen, floor, pos);

class QWidget;

namespace dinevo {

class FloorStore;
class PosStore;
class RestaurantWaiterRequestsView;

class RaiseCallSheet {
public:
    // Opens over context and returns at once. The tables offered are the
    // POS's, else the floor's; the floor raises the call.
    static void show(QWidget *context, RestaurantWaiterRequestsView *screen, FloorStore &floor, PosStore &pos,
                     bool dark = false);
};

} // namespace dinevo
