#include "restaurant/controllers/stores/money_store.h"

#include "restaurant/controllers/restaurant_controller.h"

namespace dinevo {

MoneyStore::MoneyStore(RestaurantController &app) : _app(app) {}

MoneyStore::~MoneyStore() = default;

void MoneyStore::reset() {}

} // namespace dinevo
