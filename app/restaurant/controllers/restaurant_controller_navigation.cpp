// The tab and sub-view of the tabbed main screen, and the directory's badges.
#include "restaurant/controllers/restaurant_controller.h"
#include "restaurant/controllers/stores/outlet_store.h"

#include "restaurant/controllers/stores/floor_store.h"
#include "restaurant/controllers/stores/kitchen_store.h"
#include "restaurant/controllers/stores/money_store.h"
#include "restaurant/controllers/stores/people_store.h"
#include "restaurant/controllers/stores/session_store.h"

#include "platform/property_group.h"

namespace dinevo {

// Moves the tabbed main screen between its tabs and the sub-views under tab 4, and counts the open
// work shown on its badges. Opening a sub-view first sets tab and sub-view, then starts the loads
// for it, so the view can be open before its data has arrived. An id without a case opens with no
// load. The counts are worked out from the stores' lists on each call, so they hold no state to
// keep in step.
void RestaurantController::openMenuSubView(int subViewId)
{
    {
        // The inner block ends the group before the switch, so both values are set before a load
        // starts.
        PropertyUpdateGroup group;
        mainNavIndex = 4;
        openSubViewId = subViewId;
    }
    // The loads each sub-view needs, started without waiting for them.
    switch (subViewId) {
    case 11:
        floor().fetchWaiterRequestsApi();
        break;
    case 12:
        people().fetchCustomersApi();
        break;
    case 13:
        people().fetchStaffApi();
        break;
    case 14:
        people().fetchDeliveryExecutivesApi();
        people().fetchDeliveryPhoneCodesApi();
        break;
    case 15:
        money().fetchExpensesApi();
        money().fetchExpenseCategoriesApi();
        money().fetchExpensePaymentMethodsApi();
        break;
    case 18:
        outlet().fetchRestaurantSettingsApi();
        outlet().fetchTaxesApi();
        break;
    case 22:
        money().fetchExpenseCategoriesApi();
        break;
    case 34:
        _session->fetchRolesAndPermissions();
        break;
    case 36:
        outlet().fetchInvoiceTemplates({.showLoading = true});
        break;
    default:
        break;
    }
}

void RestaurantController::closeMenuSubView()
{
    PropertyUpdateGroup group;
    openSubViewId = std::nullopt;
    mainNavIndex = 4;
}

void RestaurantController::resetToDashboard()
{
    PropertyUpdateGroup group;
    mainNavIndex = 0;
    openSubViewId = std::nullopt;
}

int RestaurantController::pendingWaiterCallsCount() const
{
    int count = 0;
    for (const auto &request : floor().waiterRequests.value())
        if (!request.isResolved)
            ++count;
    return count;
}

// An order stops counting once advanceKotStatus has set it to served; one set to ready still
// counts.
int RestaurantController::activeOrdersCount() const
{
    int count = 0;
    for (const auto &order : kitchen().orders.value())
        if (order.status == OrderStatus::inKitchen || order.status == OrderStatus::ready)
            ++count;
    return count;
}

// A card merged from several tickets counts once.
int RestaurantController::pendingKotsCount() const
{
    int count = 0;
    for (const auto &kot : kitchen().kots.value())
        if (kot.status != KotStatus::served)
            ++count;
    return count;
}

} // namespace dinevo
