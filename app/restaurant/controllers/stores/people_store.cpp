#include "restaurant/controllers/stores/people_store.h"

#include "restaurant/controllers/restaurant_controller.h"

namespace dinevo {

PeopleStore::PeopleStore(RestaurantController &app) : _app(app) {}

PeopleStore::~PeopleStore() = default;

void PeopleStore::reset() {}

} // namespace dinevo
