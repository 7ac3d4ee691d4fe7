#include "restaurant/controllers/stores/floor_store.h"

#include "restaurant/controllers/restaurant_controller.h"

namespace dinevo {

FloorStore::FloorStore(RestaurantController &app) : _app(app) {}

FloorStore::~FloorStore() = default;

void FloorStore::reset() {}

} // namespace dinevo
