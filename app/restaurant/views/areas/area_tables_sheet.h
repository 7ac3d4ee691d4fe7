#pragma once
// The tables of one area as a bottom sheet: the area's name and counts, a
// card per table (its state, the booking that holds it or its running order,
// the QR picture's button and the seat-or-open action) and "+ Add Table".
// It follows the floor's tables, bookings and orders while it is open.
//
//   AreaTablesSheet::show(context, screen, floor, pos, kitchen, navigation, area,
//                         {.addTable = ..., .showQr = ...});

#include "restaurant/models/restaurant_models.h"

#include <functional>

class QObject;
class QWidget;

namespace dinevo {

class FloorStore;
class KitchenStore;
class NavigationStore;
class PosStore;

class AreaTablesSheet {
public:
    // What the sheet asks of the screen that opened it.
    struct Callbacks {
        // "+ Add Table" or "Add First Table": the screen asks for the right
        // over askFrom and, once granted, runs closeSheet and opens its form.
        std::function<void(QWidget *askFrom, std::function<void()> closeSheet)> addTable;
        // A table's QR button: the picture opens over the sheet.
        std::function<void(QWidget *sheet, const RestaurantTable &table)> showQr;
    };

    // Opens over context and returns at once; the sheet stops following the
    // floor once owner is gone. The floor's tables and bookings and the
    // kitchen's orders fill the cards; seating a table hands it to the POS
    // and shows the main screen's POS tab (navigation).
    static void show(QWidget *context, QObject *owner, FloorStore &floor, PosStore &pos, KitchenStore &kitchen,
                     NavigationStore &navigation, const RestaurantArea &area, Callbacks callbacks);
};

} // namespace dinevo
