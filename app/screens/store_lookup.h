#pragma once
// The screens' way to one area's store without the whole controller: a screen
// that shows reports includes this and reports_store.h, not the controller's
// header, so a change to another area does not rebuild it.

namespace dinevo {

class ReportsStore;
class FloorStore;
class KitchenStore;
class MenuStore;
class PeopleStore;
class MoneyStore;
class OutletStore;
class PosStore;
class SessionStore;
class NavigationStore;

ReportsStore &reportsStore();
FloorStore &floorStore();
KitchenStore &kitchenStore();
MenuStore &menuStore();
PeopleStore &peopleStore();
MoneyStore &moneyStore();
OutletStore &outletStore();
PosStore &posStore();
SessionStore &sessionStore();
NavigationStore &navigationStore();

} // namespace dinevo
