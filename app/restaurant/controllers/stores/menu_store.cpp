#include "restaurant/controllers/stores/menu_store.h"

#include "restaurant/controllers/restaurant_controller.h"

namespace dinevo {

MenuStore::MenuStore(RestaurantController &app) : _app(app) {}

MenuStore::~MenuStore() = default;

void MenuStore::reset() {}

} // namespace dinevo
