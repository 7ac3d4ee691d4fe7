#include "restaurant/controllers/stores/reports_store.h"

#include "restaurant/controllers/restaurant_controller.h"

namespace dinevo {

ReportsStore::ReportsStore(RestaurantController &app) : _app(app) {}

ReportsStore::~ReportsStore() = default;

void ReportsStore::reset() {}

} // namespace dinevo
