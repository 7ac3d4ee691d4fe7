/*
 * Answers permission questions from fixed data: a switch turns an action into its permission name,
 * and a table of screens gives the permission for a view's class name. A screen may have a second
 * permission, which callers fetch separately. These functions only return names; comparing them
 * with what the user holds is left to the caller. An empty name from the screen lookup means no
 * permission is needed, so callers must test for it before checking a role.
 */
#include "restaurant/controllers/access_rules.h"

#include <iterator>

namespace dinevo {

namespace {

// One row of the table below. The fields are filled by position and all are strings, so swapped
// columns would still compile. A row with two strings leaves the alternative null, which means
// only the first permission applies.
struct ScreenRule {
    // Must equal the class name passed to the lookups, letter for letter and in the same case.
    // Renaming a view class means changing its row too, or the lookup no longer finds it.
    const char *view;
    const char *permission;
    // A permission of the role catalogue that opens the screen as well: the
    // role matrix can grant only the catalogue's permissions, and it has no
    // "Show POS", "Show Payments", "Show Expense", "Show Settings" or
    // "Show Delivery".
    const char *alternative = nullptr;
};

// Screens not listed (the dashboard, the settings hub, the profile, the
// customer display) are open to every signed-in user.
const ScreenRule kScreens[] = {
    {"RestaurantPosView", "Show POS", "Create Order"},
    {"RestaurantKotView", "Show Order"},
    {"RestaurantOrdersView", "Show Order"},
    {"RestaurantOrderBoardView", "Show Order"},
    {"RestaurantWaiterRequestsView", "Show Order"},
    {"RestaurantReservationsView", "Show Order"},
    {"RestaurantMenusView", "Show Menu"},
    {"RestaurantMenuView", "Show Menu"},
    {"RestaurantCategoriesView", "Show Menu"},
    {"RestaurantModifiersView", "Show Menu"},
    {"RestaurantTablesView", "Show Table"},
    {"RestaurantAreasView", "Show Table"},
    {"RestaurantQRCodesView", "Show Table"},
    {"RestaurantCustomersView", "Show Customer"},
    {"RestaurantDeliveryView", "Show Delivery", "Show Staff"},
    {"RestaurantPaymentsView", "Show Payments", "Settle Payment"},
    {"RestaurantDuePaymentsView", "Show Payments", "Settle Payment"},
    {"RestaurantExpensesView", "Show Expense", "Manage Expenses"},
    {"RestaurantExpenseCategoriesView", "Show Expense", "Manage Expenses"},
    {"RestaurantStaffView", "Show Staff"},
    {"RestaurantRolePermissionsView", "Manage Roles"},
    {"RestaurantReportsView", "Show Reports"},
    {"RestaurantSalesReportView", "Show Reports"},
    {"RestaurantItemReportView", "Show Reports"},
    {"RestaurantCategoryReportView", "Show Reports"},
    {"RestaurantDeliveryReportView", "Show Reports"},
    {"RestaurantTaxReportView", "Show Reports"},
    {"RestaurantExpenseReportView", "Show Reports"},
    {"RestaurantCancelledOrdersReportView", "Show Reports"},
    {"RestaurantRemovedKotItemsReportView", "Show Reports"},
    {"RestaurantSettingsView", "Show Settings", "Manage Settings"},
    {"RestaurantBranchManagementView", "Show Settings", "Manage Settings"},
    {"RestaurantWhatsAppSettingsView", "Show Settings", "Manage Settings"},
    {"RestaurantInvoiceTemplatesView", "Show Settings", "Manage Settings"},
};

} // namespace

// Each enumerator has its own permission, with no alternative as screens have. The strings are
// permission names to be matched, not labels, so they must not be translated or reworded.
QString AccessRules::actionPermission(AccessAction action)
{
    switch (action) {
    case AccessAction::manageRoles:
        return QStringLiteral("Manage Roles");
    case AccessAction::createStaff:
        return QStringLiteral("Create Staff");
    case AccessAction::updateStaff:
        return QStringLiteral("Update Staff");
    case AccessAction::deleteStaff:
        return QStringLiteral("Delete Staff");
    case AccessAction::manageSettings:
        return QStringLiteral("Manage Settings");
    case AccessAction::createTable:
        return QStringLiteral("Create Table");
    case AccessAction::updateTable:
        return QStringLiteral("Update Table");
    case AccessAction::deleteTable:
        return QStringLiteral("Delete Table");
    case AccessAction::exportReports:
        return QStringLiteral("Export Reports");
    case AccessAction::manageExpenses:
        return QStringLiteral("Manage Expenses");
    case AccessAction::createMenuItem:
        return QStringLiteral("Create Menu Item");
    case AccessAction::updateMenuItem:
        return QStringLiteral("Update Menu Item");
    case AccessAction::deleteMenuItem:
        return QStringLiteral("Delete Menu Item");
    case AccessAction::createMenu:
        return QStringLiteral("Create Menu");
    case AccessAction::updateMenu:
        return QStringLiteral("Update Menu");
    case AccessAction::deleteMenu:
        return QStringLiteral("Delete Menu");
    case AccessAction::createReservation:
        return QStringLiteral("Create Reservation");
    case AccessAction::updateReservation:
        return QStringLiteral("Update Reservation");
    case AccessAction::deleteReservation:
        return QStringLiteral("Delete Reservation");
    case AccessAction::updateOrder:
        return QStringLiteral("Update Order");
    case AccessAction::deleteOrder:
        return QStringLiteral("Delete Order");
    case AccessAction::createCustomer:
        return QStringLiteral("Create Customer");
    case AccessAction::updateCustomer:
        return QStringLiteral("Update Customer");
    case AccessAction::deleteCustomer:
        return QStringLiteral("Delete Customer");
    }
    // Only a value outside the enum gets here. A new action needs its own case above, otherwise it
    // yields an empty name.
    return {};
}

QString AccessRules::screenPermission(const QString &viewClassName)
{
    // Scans from the top and stops at the first match, so a second row for the same view would
    // have no effect. "RestaurantPaymentsView" gives "Show Payments"; "RestaurantStaffView" gives
    // "Show Staff".
    for (const ScreenRule &rule : kScreens)
        if (viewClassName == QLatin1String(rule.view))
            return QString::fromLatin1(rule.permission);
    // No row matched, which callers read as open to every signed-in user. A new screen that needs
    // a permission must therefore be added to the table.
    return {};
}

// Empty has two causes here: the screen is unlisted, or its row has no alternative. Call
// screenPermission to tell them apart. For example, "RestaurantKotView" gives an empty string here
// but "Show Order" there, while "RestaurantPosView" gives "Create Order" here.
QString AccessRules::screenAlternative(const QString &viewClassName)
{
    for (const ScreenRule &rule : kScreens)
        if (viewClassName == QLatin1String(rule.view))
            return rule.alternative ? QString::fromLatin1(rule.alternative) : QString();
    return {};
}

} // namespace dinevo
