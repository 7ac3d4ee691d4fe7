/*
 * Gives free functions that each fetch the controller and return one of its stores by reference.
 * Nothing is cached here: every call asks ensureRestaurantController() again and uses its result
 * without a null check, so that function has to deliver a controller whenever a screen asks.
 */
#include "screens/store_lookup.h"

#include "restaurant/controllers/restaurant_controller.h"
#include "restaurant/controllers/stores/reports_store.h"
#include "restaurant/controllers/stores/floor_store.h"
#include "restaurant/controllers/stores/kitchen_store.h"
#include "restaurant/controllers/stores/menu_store.h"
#include "restaurant/controllers/stores/people_store.h"
#include "restaurant/controllers/stores/money_store.h"
#include "restaurant/controllers/stores/outlet_store.h"
#include "restaurant/controllers/stores/pos_store.h"
#include "restaurant/controllers/stores/session_store.h"
#include "restaurant/controllers/stores/navigation_store.h"
#include "screens/controller_lookup.h"

namespace dinevo {

// The controller's header is needed only in this source file; callers get by with the forward
// declaration until they use the store's members.
ReportsStore &reportsStore()
{
    return ensureRestaurantController()->reports();
}

FloorStore &floorStore()
{
    return ensureRestaurantController()->floor();
}

KitchenStore &kitchenStore()
{
    return ensureRestaurantController()->kitchen();
}

MenuStore &menuStore()
{
    return ensureRestaurantController()->menu();
}

PeopleStore &peopleStore()
{
    return ensureRestaurantController()->people();
}

MoneyStore &moneyStore()
{
    return ensureRestaurantController()->money();
}

OutletStore &outletStore()
{
    return ensureRestaurantController()->outlet();
}

PosStore &posStore()
{
    return ensureRestaurantController()->pos();
}

SessionStore &sessionStore()
{
    return ensureRestaurantController()->session();
}

NavigationStore &navigationStore()
{
    return ensureRestaurantController()->navigation();
}

} // namespace dinevo
