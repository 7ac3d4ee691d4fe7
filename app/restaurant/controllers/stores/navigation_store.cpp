// The tab and sub-view of the tabbed main screen, and the directory's badges.
#include "restaurant/controllers/stores/navigation_store.h"

#include "restaurant/controllers/restaurant_controller.h"
#include "restaurant/controllers/stores/floor_store.h"
#include "restaurant/controllers/stores/kitchen_store.h"
#include "restaurant/controllers/stores/money_store.h"
#include "restaurant/controllers/stores/outlet_store.h"
#include "restaurant/controllers/stores/people_store.h"
#include "restaurant/controllers/stores/session_store.h"

#include "platform/property_group.h"

namespace dinevo {

NavigationStore::NavigationStore(RestaurantController &app) : _app(app)
{
}

NavigationStore::~NavigationStore() = default;

void NavigationStore::openMenuSubView(int subViewId)
{
    {
        PropertyUpdateGroup group;
        mainNavIndex = 4;
        openSubViewId = subViewId;
    }
    // The loads each sub-view needs, started without waiting for them.
    switch (subViewId) {
    case 11:
        _app.floor().fetchWaiterRequestsApi();
        break;
    case 12:
        _app.people().fetchCustomersApi();
        break;
    case 13:
        _app.people().fetchStaffApi();
        break;
    case 14:
        _app.people().fetchDeliveryExecutivesApi();
        _app.people().fetchDeliveryPhoneCodesApi();
        break;
    case 15:
        _app.money().fetchExpensesApi();
        _app.money().fetchExpenseCategoriesApi();
        _app.money().fetchExpensePaymentMethodsApi();
        break;
    case 18:
        _app.outlet().fetchRestaurantSettingsApi();
        _app.outlet().fetchTaxesApi();
        break;
    case 22:
        _app.money().fetchExpenseCategoriesApi();
        break;
    case 34:
        _app.session().fetchRolesAndPermissions();
        break;
    case 36:
        _app.outlet().fetchInvoiceTemplates({.showLoading = true});
        break;
    default:
        break;
    }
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
    for (const auto &request : _app.floor().waiterRequests.value())
        if (!request.isResolved)
            ++count;
    return count;
}

int NavigationStore::activeOrdersCount() const
{
    int count = 0;
    for (const auto &order : _app.kitchen().orders.value())
        if (order.status == OrderStatus::inKitchen || order.status == OrderStatus::ready)
            ++count;
    return count;
}

int NavigationStore::pendingKotsCount() const
{
    int count = 0;
    for (const auto &kot : _app.kitchen().kots.value())
        if (kot.status != KotStatus::served)
            ++count;
    return count;
}

int NavigationStore::unpaidDuePaymentsCount() const
{
    int count = 0;
    for (const auto &due : _app.money().duePayments.value())
        if (!due.isPaid)
            ++count;
    return count;
}

} // namespace dinevo
