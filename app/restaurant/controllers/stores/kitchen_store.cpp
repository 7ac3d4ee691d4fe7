#include "restaurant/controllers/stores/kitchen_store.h"

#include "restaurant/controllers/restaurant_controller.h"

namespace dinevo {

KitchenStore::KitchenStore(RestaurantController &app) : _app(app) {}

KitchenStore::~KitchenStore() = default;

void KitchenStore::reset() {}

} // namespace dinevo
