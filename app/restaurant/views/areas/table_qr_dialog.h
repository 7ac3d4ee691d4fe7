#pragma once
// A table's QR code picture, loaded from its http(s) address, with a notice
// in its place when there is none.
//
//   TableQrDialog::show(context, table);

#include "restaurant/models/restaurant_models.h"

#include <optional>

class QWidget;

namespace dinevo {


class TableQrDialog {
public:
    // Opens over context and returns at once.
    static void show(QWidget *context, const RestaurantTable &table);
};

} // namespace dinevo
