// The tab and sub-view of the tabbed main screen, and the directory's badges.
#include "restaurant/controllers/store_event.h"
#include "restaurant/controllers/stores/navigation_store.h"

#include "restaurant/controllers/stores/floor_store.h"
#include "restaurant/controllers/stores/kitchen_store.h"
#include "restaurant/controllers/stores/money_store.h"

#include "platform/property_group.h"

namespace dinevo {

// Moves the main screen between tabs and sub-views and counts the unfinished work behind the
// directory's badges. Each navigation call writes both the tab and the sub-view inside one
// PropertyUpdateGroup, so the two are changed as a pair. openMenuSubView alone goes on to announce
// the change. The counts keep no state: each call walks the current list of a sibling store, held
// by reference, so those stores must outlive this one.
struct NavigationStore::Events {
    StoreEvent<NavigationStore, int> subViewOpened;
};

// Members are initialised in declaration order, so _events exists before subViewOpened binds to
// the event inside it.
NavigationStore::NavigationStore(const FloorStore &floor, const KitchenStore &kitchen, const MoneyStore &money)
    : _events(std::make_unique<Events>()),
      subViewOpened(_events->subViewOpened),
      _floor(floor), _kitchen(kitchen), _money(money)
{
}

// Defined here because unique_ptr needs the complete Events type to delete it.
NavigationStore::~NavigationStore() = default;

void NavigationStore::openMenuSubView(int subViewId)
{
    {
        // The inner block closes the group before the announcement below.
        PropertyUpdateGroup group;
        mainNavIndex = 4;
        openSubViewId = subViewId;
    }
    subViewOpened.announce(subViewId);
}

void NavigationStore::closeMenuSubView()
{
    PropertyUpdateGroup group;
    openSubViewId = std::nullopt;
    mainNavIndex = 4;
}

void NavigationStore::resetToDashboard()
{
    PropertyUpdateGroup group;
    mainNavIndex = 0;
    openSubViewId = std::nullopt;
}

int NavigationStore::pendingWaiterCallsCount() const
{
    int count = 0;
    for (const auto &request : _floor.waiterRequests.value())
        if (!request.isResolved)
            ++count;
    return count;
}

int NavigationStore::activeOrdersCount() const
{
    int count = 0;
    for (const auto &order : _kitchen.orders.value())
        if (order.status == OrderStatus::inKitchen || order.status == OrderStatus::ready)
            ++count;
    return count;
}

int NavigationStore::pendingKotsCount() const
{
    int count = 0;
    for (const auto &kot : _kitchen.kots.value())
        if (kot.status != KotStatus::served)
            ++count;
    return count;
}

int NavigationStore::unpaidDuePaymentsCount() const
{
    int count = 0;
    for (const auto &due : _money.duePayments.value())
        if (!due.isPaid)
            ++count;
    return count;
}

} // namespace dinevo
