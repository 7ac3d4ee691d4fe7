#include "restaurant/controllers/stores/outlet_store.h"

#include "restaurant/controllers/restaurant_controller.h"

namespace dinevo {

OutletStore::OutletStore(RestaurantController &app) : _app(app) {}

OutletStore::~OutletStore() = default;

void OutletStore::reset() {}

} // namespace dinevo
