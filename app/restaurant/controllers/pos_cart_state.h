#pragma once
// The controller's cart as a value (restaurant/models/pos_cart.h): what the
// money getters and the order bodies are computed from. Private to
// app/restaurant/controllers.

#include "restaurant/models/pos_cart.h"

namespace dinevo {

class PosStore;

namespace ctl {

// The cart lines, order type, discount, fees and known taxes as they are now.
PosCart posCartOf(const PosStore &pos);

} // namespace ctl
} // namespace dinevo
