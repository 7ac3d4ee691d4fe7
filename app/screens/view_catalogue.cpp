#include "screens/view_catalogue.h"

#include "restaurant/views/dashboard/restaurant_dashboard_view.h"
#include "restaurant/views/main/restaurant_directory_hub_view.h"
#include "restaurant/views/pos/restaurant_pos_view.h"
#include "restaurant/views/customers/restaurant_customers_view.h"
#include "restaurant/views/delivery/restaurant_delivery_view.h"
#include "restaurant/views/payments/restaurant_payments_view.h"
#include "restaurant/views/payments/restaurant_due_payments_view.h"
#include "restaurant/views/orders/restaurant_kot_view.h"
#include "restaurant/views/orders/restaurant_orders_view.h"
#include "restaurant/views/order_board/restaurant_order_board_view.h"
#include "restaurant/views/customer_display/restaurant_customer_display_view.h"
#include "restaurant/views/menu/restaurant_menus_view.h"
#include "restaurant/views/menu/restaurant_menu_view.h"
#include "restaurant/views/menu/restaurant_categories_view.h"
#include "restaurant/views/modifiers/restaurant_modifiers_view.h"
#include "restaurant/views/tables/restaurant_tables_view.h"
#include "restaurant/views/areas/restaurant_areas_view.h"
#include "restaurant/views/reservations/restaurant_reservations_view.h"
#include "restaurant/views/waiter_requests/restaurant_waiter_requests_view.h"
#include "restaurant/views/expenses/restaurant_expenses_view.h"
#include "restaurant/views/expenses/restaurant_expense_categories_view.h"
#include "restaurant/views/profile/restaurant_profile_view.h"
#include "restaurant/views/qrcodes/restaurant_qr_codes_view.h"
#include "restaurant/views/reports/restaurant_cancelled_orders_report_view.h"
#include "restaurant/views/reports/restaurant_category_report_view.h"
#include "restaurant/views/reports/restaurant_delivery_report_view.h"
#include "restaurant/views/reports/restaurant_expense_report_view.h"
#include "restaurant/views/reports/restaurant_item_report_view.h"
#include "restaurant/views/reports/restaurant_removed_kot_items_report_view.h"
#include "restaurant/views/reports/restaurant_reports_view.h"
#include "restaurant/views/reports/restaurant_sales_report_view.h"
#include "restaurant/views/reports/restaurant_tax_report_view.h"
#include "restaurant/views/settings/restaurant_branch_management_view.h"
#include "restaurant/views/settings/restaurant_invoice_templates_view.h"
#include "restaurant/views/settings/restaurant_settings_view.h"
#include "restaurant/views/settings/restaurant_whatsapp_settings_view.h"
#include "restaurant/views/staff/restaurant_role_permissions_view.h"
#include "restaurant/views/staff/restaurant_staff_view.h"
#include "utils/store_lookup.h"
#include "widgets/placeholder_page.h"

namespace dinevo {

namespace {

using Factory = QWidget *(*)(const QVariantMap &arguments);

template <class Screen>
QWidget *make(const QVariantMap &)
{
    return new Screen;
}

struct Registration {
    const char *viewClassName;
    Factory create;
};

// The screens that exist, one line each: the class name and how to build it.
// To wire a new screen, include its header above and add its line here, e.g.
//   {"RestaurantKotView", make<RestaurantKotView>},
//   {"RestaurantRolePermissionsView", [](const QVariantMap &a) -> QWidget * {
//        return new RestaurantRolePermissionsView(ViewCatalogue::initialRoleName(a)); }},
const Registration kScreens[] = {
    {"RestaurantDashboardView", make<RestaurantDashboardView>},
    {"RestaurantDirectoryHubView", make<RestaurantDirectoryHubView>},
    {"RestaurantPosView", make<RestaurantPosView>},
    {"RestaurantCustomersView",
     [](const QVariantMap &) -> QWidget * { return new RestaurantCustomersView(peopleStore(), sessionStore()); }},
    {"RestaurantDeliveryView", [](const QVariantMap &) -> QWidget * { return new RestaurantDeliveryView(peopleStore()); }},
    {"RestaurantPaymentsView", [](const QVariantMap &) -> QWidget * { return new RestaurantPaymentsView(moneyStore()); }},
    {"RestaurantDuePaymentsView",
     [](const QVariantMap &) -> QWidget * { return new RestaurantDuePaymentsView(moneyStore()); }},
    {"RestaurantKotView",
     [](const QVariantMap &) -> QWidget * { return new RestaurantKotView(kitchenStore(), posStore(), sessionStore()); }},
    {"RestaurantOrdersView", [](const QVariantMap &) -> QWidget * { return new RestaurantOrdersView(kitchenStore()); }},
    {"RestaurantOrderBoardView", make<RestaurantOrderBoardView>},
    {"RestaurantCustomerDisplayView",
     [](const QVariantMap &) -> QWidget * { return new RestaurantCustomerDisplayView(posStore(), outletStore()); }},
    {"RestaurantMenusView", make<RestaurantMenusView>},
    {"RestaurantMenuView", make<RestaurantMenuView>},
    {"RestaurantCategoriesView", make<RestaurantCategoriesView>},
    {"RestaurantModifiersView", make<RestaurantModifiersView>},
    {"RestaurantTablesView",
     [](const QVariantMap &) -> QWidget * {
         return new RestaurantTablesView(floorStore(), posStore(), kitchenStore(), sessionStore());
     }},
    {"RestaurantAreasView",
     [](const QVariantMap &) -> QWidget * {
         return new RestaurantAreasView(floorStore(), posStore(), kitchenStore(), sessionStore());
     }},
    {"RestaurantReservationsView",
     [](const QVariantMap &) -> QWidget * { return new RestaurantReservationsView(floorStore(), posStore(), sessionStore()); }},
    {"RestaurantWaiterRequestsView",
     [](const QVariantMap &) -> QWidget * { return new RestaurantWaiterRequestsView(floorStore(), posStore(), kitchenStore()); }},
    {"RestaurantQRCodesView", [](const QVariantMap &) -> QWidget * { return new RestaurantQRCodesView(floorStore()); }},
    {"RestaurantExpensesView", make<RestaurantExpensesView>},
    {"RestaurantExpenseCategoriesView", make<RestaurantExpenseCategoriesView>},
    {"RestaurantReportsView", make<RestaurantReportsView>},
    {"RestaurantSalesReportView", make<RestaurantSalesReportView>},
    {"RestaurantItemReportView", make<RestaurantItemReportView>},
    {"RestaurantCategoryReportView", make<RestaurantCategoryReportView>},
    {"RestaurantDeliveryReportView", make<RestaurantDeliveryReportView>},
    {"RestaurantTaxReportView", make<RestaurantTaxReportView>},
    {"RestaurantExpenseReportView", make<RestaurantExpenseReportView>},
    {"RestaurantCancelledOrdersReportView", make<RestaurantCancelledOrdersReportView>},
    {"RestaurantRemovedKotItemsReportView", make<RestaurantRemovedKotItemsReportView>},
    {"RestaurantStaffView", make<RestaurantStaffView>},
    {"RestaurantRolePermissionsView",
     [](const QVariantMap &a) -> QWidget * { return new RestaurantRolePermissionsView(ViewCatalogue::initialRoleName(a)); }},
    {"RestaurantProfileView", make<RestaurantProfileView>},
    {"RestaurantSettingsView", make<RestaurantSettingsView>},
    {"RestaurantBranchManagementView", make<RestaurantBranchManagementView>},
    {"RestaurantInvoiceTemplatesView", make<RestaurantInvoiceTemplatesView>},
    {"RestaurantWhatsAppSettingsView", make<RestaurantWhatsAppSettingsView>},
};

// Every content screen the hosts know, with the title its placeholder shows.
const char *const kTitles[][2] = {
    {"RestaurantDashboardView", "Dashboard"},
    {"RestaurantPosView", "POS Terminal"},
    {"RestaurantKotView", "Kitchen KOT"},
    {"RestaurantOrdersView", "Orders"},
    {"RestaurantOrderBoardView", "Order Board"},
    {"RestaurantTablesView", "Tables"},
    {"RestaurantAreasView", "Areas"},
    {"RestaurantQRCodesView", "Table QR Codes"},
    {"RestaurantMenuView", "Menu Items"},
    {"RestaurantModifiersView", "Modifiers"},
    {"RestaurantReservationsView", "Table Reservations"},
    {"RestaurantWaiterRequestsView", "Waiter Call Requests"},
    {"RestaurantCustomersView", "Customers"},
    {"RestaurantStaffView", "Staff & Waiters"},
    {"RestaurantDeliveryView", "Delivery Executives"},
    {"RestaurantExpensesView", "Expenses"},
    {"RestaurantPaymentsView", "Payments"},
    {"RestaurantReportsView", "All Reports"},
    {"RestaurantSettingsView", "Restaurant Settings"},
    {"RestaurantMenusView", "Menus"},
    {"RestaurantCategoriesView", "Item Categories"},
    {"RestaurantExpenseCategoriesView", "Expense Categories"},
    {"RestaurantDuePaymentsView", "Due Payments"},
    {"RestaurantSalesReportView", "Sales Report"},
    {"RestaurantItemReportView", "Item Report"},
    {"RestaurantCategoryReportView", "Category Report"},
    {"RestaurantDeliveryReportView", "Delivery App Report"},
    {"RestaurantExpenseReportView", "Expense Reports"},
    {"RestaurantCancelledOrdersReportView", "Cancelled Order Report"},
    {"RestaurantRemovedKotItemsReportView", "Removed KOT Item Report"},
    {"RestaurantTaxReportView", "Tax Report"},
    {"RestaurantBranchManagementView", "Branch Management"},
    {"RestaurantCustomerDisplayView", "Customer Display"},
    {"RestaurantWhatsAppSettingsView", "WhatsApp Settings"},
    {"RestaurantRolePermissionsView", "Role Permissions"},
    {"RestaurantProfileView", "Profile"},
    {"RestaurantInvoiceTemplatesView", "Invoice Templates"},
    {"RestaurantDirectoryHubView", "Settings"},
};

const Registration *registration(const QString &viewClassName)
{
    for (const auto &r : kScreens)
        if (r.create && viewClassName == QLatin1String(r.viewClassName))
            return &r;
    return nullptr;
}

} // namespace

QWidget *ViewCatalogue::create(const QString &viewClassName)
{
    return create(viewClassName, {});
}

QWidget *ViewCatalogue::create(const QString &viewClassName, const QVariantMap &arguments,
                               const QString &placeholderTitle)
{
    if (const Registration *r = registration(viewClassName)) {
        QWidget *screen = r->create(arguments);
        if (screen->objectName().isEmpty())
            screen->setObjectName(viewClassName);
        return screen;
    }
    return new PlaceholderPage(viewClassName, placeholderTitle.isEmpty() ? title(viewClassName) : placeholderTitle);
}

bool ViewCatalogue::isRegistered(const QString &viewClassName)
{
    return registration(viewClassName) != nullptr;
}

QString ViewCatalogue::title(const QString &viewClassName)
{
    for (const auto &t : kTitles)
        if (viewClassName == QLatin1String(t[0]))
            return QString::fromUtf8(t[1]);
    return viewClassName;
}

std::optional<QString> ViewCatalogue::initialRoleName(const QVariantMap &arguments)
{
    const QString role = arguments.value(QStringLiteral("initialRoleName")).toString();
    if (role.isEmpty())
        return std::nullopt;
    return role;
}

} // namespace dinevo
