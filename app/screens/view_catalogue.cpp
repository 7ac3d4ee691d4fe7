/*
 * Makes screens from their class names. A name is looked up in a table of factories; the factory
 * found gets the controller and passes the screen the stores it reads, while a name without a
 * factory ends in a placeholder page that shows a title. The main screen is built apart from the
 * table and receives a maker, through which it can open other screens by name without knowing
 * their classes. The tables are constant, so the one thing the calls share is the controller,
 * which is looked up when a screen is made.
 */
#include "screens/view_catalogue.h"

#include "restaurant/controllers/restaurant_controller.h"
#include "restaurant/views/billing/billing_stores.h"
#include "restaurant/views/dashboard/restaurant_dashboard_view.h"
#include "restaurant/views/main/restaurant_directory_hub_view.h"
#include "restaurant/views/main/restaurant_main_screen.h"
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
#include "screens/controller_lookup.h"
#include "widgets/placeholder_page.h"

namespace dinevo {

namespace {

// A factory gets the application context, to hand the screen the stores it
// reads, the screen's arguments and its parent.
using Factory = QWidget *(*)(RestaurantController &app, const QVariantMap &arguments, QWidget *parent);

// The stores a screen that opens a bill, a payment or a receipt hands down.
BillingStores billing(RestaurantController &app)
{
    // The braces fill BillingStores by position, so this order has to match the one it declares.
    // The payments, due payments and orders screens get their bundle here, so a store added to it
    // is supplied in this one place.
    return {app.pos(), app.kitchen(), app.session()};
}

// The factory for a screen that needs nothing but a parent. It has the same signature as the other
// factories so that it fits the table, and drops the controller and the arguments: what a caller
// passes for such a screen has no effect. The order board and the reports list are made this way.
template <class Screen>
QWidget *make(RestaurantController &, const QVariantMap &, QWidget *parent)
{
    return new Screen(parent);
}

// One row of the table. The factory is a plain function pointer, so a lambda in a row must capture
// nothing and has to spell out QWidget * as its return type; left to deduction it would return the
// screen's own type and not convert.
struct Registration {
    // Matched whole and with case against the name asked for, and also given to the screen as
    // object name when it has none.
    const char *viewClassName;
    // A null factory makes the row count as absent: isRegistered says false and create gives the
    // placeholder.
    Factory create;
};

// The screens that exist, one line each: the class name and how to build it.
// To wire a new screen, include its header above and add its line here, e.g.
//   {"RestaurantReportsView", make<RestaurantReportsView>},
//   {"RestaurantRolePermissionsView", [](RestaurantController &app, const QVariantMap &a, QWidget *parent) -> QWidget * {
//        return new RestaurantRolePermissionsView(app.session(), app.navigation(), ViewCatalogue::initialRoleName(a), parent); }},
const Registration kScreens[] = {
    {"RestaurantDashboardView",
     [](RestaurantController &app, const QVariantMap &, QWidget *parent) -> QWidget * { return new RestaurantDashboardView(app.kitchen(), app.session(), app.pos(), app.navigation(), parent); }},
    {"RestaurantDirectoryHubView",
     [](RestaurantController &app, const QVariantMap &, QWidget *parent) -> QWidget * { return new RestaurantDirectoryHubView(app.session(), app.navigation(), ViewCatalogue::maker(), parent); }},
    {"RestaurantPosView",
     [](RestaurantController &app, const QVariantMap &, QWidget *parent) -> QWidget * {
         // The longest list in the table: all the controller's stores but reports, money and
         // outlet. Each store has a type of its own, so two arguments in the wrong order should
         // fail to compile and not mix up data silently.
         return new RestaurantPosView(app.pos(), app.floor(), app.kitchen(), app.menu(), app.people(), app.session(),
                                      app.navigation(), parent);
     }},
    {"RestaurantCustomersView",
     [](RestaurantController &app, const QVariantMap &, QWidget *parent) -> QWidget * { return new RestaurantCustomersView(app.people(), app.session(), parent); }},
    {"RestaurantDeliveryView", [](RestaurantController &app, const QVariantMap &, QWidget *parent) -> QWidget * { return new RestaurantDeliveryView(app.people(), app.session(), parent); }},
    {"RestaurantPaymentsView", [](RestaurantController &app, const QVariantMap &, QWidget *parent) -> QWidget * { return new RestaurantPaymentsView(app.money(), billing(app), parent); }},
    {"RestaurantDuePaymentsView",
     [](RestaurantController &app, const QVariantMap &, QWidget *parent) -> QWidget * { return new RestaurantDuePaymentsView(app.money(), billing(app), parent); }},
    {"RestaurantKotView",
     [](RestaurantController &app, const QVariantMap &, QWidget *parent) -> QWidget * { return new RestaurantKotView(app.kitchen(), app.pos(), app.session(), parent); }},
    {"RestaurantOrdersView", [](RestaurantController &app, const QVariantMap &, QWidget *parent) -> QWidget * { return new RestaurantOrdersView(app.kitchen(), billing(app), parent); }},
    {"RestaurantOrderBoardView", make<RestaurantOrderBoardView>},
    {"RestaurantCustomerDisplayView",
     [](RestaurantController &app, const QVariantMap &, QWidget *parent) -> QWidget * { return new RestaurantCustomerDisplayView(app.pos(), app.outlet(), parent); }},
    {"RestaurantMenusView",
     [](RestaurantController &app, const QVariantMap &, QWidget *parent) -> QWidget * {
         // The stores of RestaurantMenuView below, with navigation added. The two names differ by
         // one letter and both are registered, so a slip in a caller opens the other screen and
         // not a placeholder.
         return new RestaurantMenusView(app.pos(), app.menu(), app.outlet(), app.session(), app.navigation(), parent);
     }},
    {"RestaurantMenuView",
     [](RestaurantController &app, const QVariantMap &, QWidget *parent) -> QWidget * {
         // No navigation store here, unlike the row above: a menu screen that has to use it needs
         // it added to its constructor and to this call.
         return new RestaurantMenuView(app.pos(), app.menu(), app.outlet(), app.session(), parent);
     }},
    {"RestaurantCategoriesView",
     [](RestaurantController &app, const QVariantMap &, QWidget *parent) -> QWidget * { return new RestaurantCategoriesView(app.menu(), app.session(), parent); }},
    {"RestaurantModifiersView",
     [](RestaurantController &app, const QVariantMap &, QWidget *parent) -> QWidget * { return new RestaurantModifiersView(app.menu(), parent); }},
    {"RestaurantTablesView",
     [](RestaurantController &app, const QVariantMap &, QWidget *parent) -> QWidget * {
         // The same five stores in the same order as for the areas screen below.
         return new RestaurantTablesView(app.floor(), app.pos(), app.kitchen(), app.session(), app.navigation(), parent);
     }},
    {"RestaurantAreasView",
     [](RestaurantController &app, const QVariantMap &, QWidget *parent) -> QWidget * {
         // Takes what the tables screen takes, so a change to how the two work with floor, orders
         // or navigation usually touches both rows.
         return new RestaurantAreasView(app.floor(), app.pos(), app.kitchen(), app.session(), app.navigation(), parent);
     }},
    {"RestaurantReservationsView",
     [](RestaurantController &app, const QVariantMap &, QWidget *parent) -> QWidget * { return new RestaurantReservationsView(app.floor(), app.pos(), app.session(), parent); }},
    {"RestaurantWaiterRequestsView",
     [](RestaurantController &app, const QVariantMap &, QWidget *parent) -> QWidget * { return new RestaurantWaiterRequestsView(app.floor(), app.pos(), app.kitchen(), app.session(), parent); }},
    {"RestaurantQRCodesView", [](RestaurantController &app, const QVariantMap &, QWidget *parent) -> QWidget * { return new RestaurantQRCodesView(app.floor(), app.session(), parent); }},
    {"RestaurantExpensesView",
     [](RestaurantController &app, const QVariantMap &, QWidget *parent) -> QWidget * { return new RestaurantExpensesView(app.money(), app.session(), parent); }},
    {"RestaurantExpenseCategoriesView",
     [](RestaurantController &app, const QVariantMap &, QWidget *parent) -> QWidget * { return new RestaurantExpenseCategoriesView(app.money(), app.session(), parent); }},
    {"RestaurantReportsView", make<RestaurantReportsView>},
    {"RestaurantSalesReportView",
     [](RestaurantController &app, const QVariantMap &, QWidget *parent) -> QWidget * { return new RestaurantSalesReportView(app.reports(), app.session(), parent); }},
    {"RestaurantItemReportView",
     [](RestaurantController &app, const QVariantMap &, QWidget *parent) -> QWidget * { return new RestaurantItemReportView(app.reports(), app.session(), parent); }},
    {"RestaurantCategoryReportView",
     [](RestaurantController &app, const QVariantMap &, QWidget *parent) -> QWidget * { return new RestaurantCategoryReportView(app.reports(), app.session(), parent); }},
    {"RestaurantDeliveryReportView",
     [](RestaurantController &app, const QVariantMap &, QWidget *parent) -> QWidget * { return new RestaurantDeliveryReportView(app.reports(), app.session(), parent); }},
    {"RestaurantTaxReportView",
     [](RestaurantController &app, const QVariantMap &, QWidget *parent) -> QWidget * { return new RestaurantTaxReportView(app.reports(), app.session(), parent); }},
    {"RestaurantExpenseReportView",
     [](RestaurantController &app, const QVariantMap &, QWidget *parent) -> QWidget * { return new RestaurantExpenseReportView(app.reports(), app.money(), app.session(), parent); }},
    {"RestaurantCancelledOrdersReportView",
     [](RestaurantController &app, const QVariantMap &, QWidget *parent) -> QWidget * { return new RestaurantCancelledOrdersReportView(app.reports(), app.session(), parent); }},
    {"RestaurantRemovedKotItemsReportView",
     [](RestaurantController &app, const QVariantMap &, QWidget *parent) -> QWidget * { return new RestaurantRemovedKotItemsReportView(app.reports(), app.session(), parent); }},
    {"RestaurantStaffView",
     [](RestaurantController &app, const QVariantMap &, QWidget *parent) -> QWidget * { return new RestaurantStaffView(app.people(), app.session(), app.navigation(), parent); }},
    {"RestaurantRolePermissionsView",
     [](RestaurantController &app, const QVariantMap &a, QWidget *parent) -> QWidget * {
         // The only factory that reads the arguments; the others leave them unnamed and ignore
         // them. Without a role in them the screen gets an empty optional, not an empty string.
         return new RestaurantRolePermissionsView(app.session(), app.navigation(), ViewCatalogue::initialRoleName(a), parent);
     }},
    {"RestaurantProfileView", [](RestaurantController &app, const QVariantMap &, QWidget *parent) -> QWidget * { return new RestaurantProfileView(app.session(), parent); }},
    {"RestaurantSettingsView",
     [](RestaurantController &app, const QVariantMap &, QWidget *parent) -> QWidget * { return new RestaurantSettingsView(app.outlet(), app.menu(), app.session(), parent); }},
    {"RestaurantBranchManagementView",
     [](RestaurantController &app, const QVariantMap &, QWidget *parent) -> QWidget * { return new RestaurantBranchManagementView(app.session(), app.pos(), app.navigation(), parent); }},
    {"RestaurantInvoiceTemplatesView",
     [](RestaurantController &app, const QVariantMap &, QWidget *parent) -> QWidget * { return new RestaurantInvoiceTemplatesView(app.outlet(), parent); }},
    {"RestaurantWhatsAppSettingsView",
     [](RestaurantController &app, const QVariantMap &, QWidget *parent) -> QWidget * { return new RestaurantWhatsAppSettingsView(app.outlet(), app.session(), parent); }},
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

// Searches the table from the top, so the first of two rows with the same name would win and the
// second would never be used. The result points into the constant table and stays valid for the
// program's life; it must not be deleted.
const Registration *registration(const QString &viewClassName)
{
    for (const auto &r : kScreens)
        if (r.create && viewClassName == QLatin1String(r.viewClassName))
            return &r;
    // Null is the normal answer for an unknown name, and both callers test for it.
    return nullptr;
}

} // namespace

// The short form for a screen that needs no arguments.
QWidget *ViewCatalogue::create(const QString &viewClassName)
{
    // The second argument picks the longer overload, so this does not call itself.
    return create(viewClassName, {});
}

// Hands out creation by name as a value, so that a screen can open others without including this
// catalogue. The directory hub and the main screen get one.
ScreenMaker ViewCatalogue::maker()
{
    // The lambda captures nothing, so it can be copied and kept with no lifetime to watch. The
    // controller is looked up when the maker is called, not when it is handed out.
    return [](const QString &viewClassName, const QVariantMap &arguments) { return create(viewClassName, arguments); };
}

// The main screen has a typed result and is not in the table, so create with its class name would
// give a placeholder; hosts have to come here for it.
RestaurantMainScreen *ViewCatalogue::mainScreen(QWidget *parent)
{
    // Held by reference for the calls below, so the controller is looked up once and all the
    // stores come from the same one.
    RestaurantController &app = *ensureRestaurantController();
    // Designated initialisers have to follow the order in which the members are declared, so a new
    // store goes in at its declared place and not simply at the end.
    return new RestaurantMainScreen({.session = app.session(),
                                     .navigation = app.navigation(),
                                     .kitchen = app.kitchen(),
                                     .money = app.money(),
                                     .pos = app.pos(),
                                     .makeScreen = maker()},
                                    parent);
}

// The full form, which the other ways of creating by name come down to. The parent goes to the
// constructor, so the screen is built where it will stand and Qt deletes it with that parent; with
// a null parent the caller has to see to it. The placeholder title counts only when the name has
// no factory.
QWidget *ViewCatalogue::create(const QString &viewClassName, const QVariantMap &arguments,
                               const QString &placeholderTitle, QWidget *parent)
{
    // The controller is asked for only inside this branch, so a placeholder can be made without
    // it.
    if (const Registration *r = registration(viewClassName)) {
        // The catalogue is where screens are made, so it is the one place that
        // looks the application context up; screens get their stores from it.
        QWidget *screen = r->create(*ensureRestaurantController(), arguments, parent);
        // A name the screen gave itself in its constructor is kept. Otherwise the class name is
        // set, so that findChild and style sheet selectors have something to go by: a
        // RestaurantTaxReportView that sets no name is then found as RestaurantTaxReportView.
        if (screen->objectName().isEmpty())
            screen->setObjectName(viewClassName);
        return screen;
    }
    // The caller's title comes first, then the table's, then the class name. For an unknown name
    // such as NoSuchView with no title given, the page is therefore headed NoSuchView, which shows
    // at once what was asked for.
    return new PlaceholderPage(viewClassName, placeholderTitle.isEmpty() ? title(viewClassName) : placeholderTitle, parent);
}

// Tells whether create would give a real screen. It builds nothing and does not touch the
// controller, so it can be asked at any time. A name that has only a title does not count.
bool ViewCatalogue::isRegistered(const QString &viewClassName)
{
    return registration(viewClassName) != nullptr;
}

// Reads the title table, which is separate from the factories: a screen can have a title before it
// can be built. These titles need not equal the sidebar's labels; RestaurantKotView is Kitchen KOT
// here and Kitchen (KOT) there.
QString ViewCatalogue::title(const QString &viewClassName)
{
    // The first column is the class name, the second the title. As with the factories, the first
    // match wins.
    for (const auto &t : kTitles)
        if (viewClassName == QLatin1String(t[0]))
            return QString::fromUtf8(t[1]);
    // An unknown name comes back unchanged, so the result is empty only when the name itself was.
    return viewClassName;
}

// Takes the role that the permissions screen should open with out of the loosely typed arguments,
// so that the key is spelled in one place on the reading side. Whoever opens the screen has to use
// the same key.
std::optional<QString> ViewCatalogue::initialRoleName(const QVariantMap &arguments)
{
    // A missing key gives an invalid QVariant, whose toString() is an empty string, so absence
    // needs no check of its own.
    const QString role = arguments.value(QStringLiteral("initialRoleName")).toString();
    // A missing key, an empty text and a value with no text form all end here as no role. With the
    // text Waiter under the key the result holds Waiter; with empty arguments it holds nothing.
    if (role.isEmpty())
        return std::nullopt;
    return role;
}

} // namespace dinevo
