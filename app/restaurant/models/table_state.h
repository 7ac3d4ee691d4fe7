#pragma once
// The one rule for the state a table is in, shared by the Tables page, the
// area sheet and the POS table dialog:
//
//   running    the table has an order on it (occupied or billed);
//   reserved   its status says so, or an active booking holds it;
//   available  otherwise.

#include "restaurant/models/restaurant_models.h"

#include <optional>

namespace dinevo {

enum class TableState { running, reserved, available };

// The active booking ("confirmed", "pending" or "arrived") that names the
// table: by id, else by code ignoring case.
std::optional<RestaurantReservation> holdingReservation(const RestaurantTable &table,
                                                        const QList<RestaurantReservation> &reservations);
// Occupied or billed.
bool isTableRunning(const RestaurantTable &table);
TableState tableStateOf(const RestaurantTable &table, const QList<RestaurantReservation> &reservations);

} // namespace dinevo
