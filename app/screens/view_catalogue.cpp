#include "screens/view_catalogue.h"

#include "restaurant/views/main/restaurant_directory_hub_view.h"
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
    {"RestaurantDirectoryHubView", make<RestaurantDirectoryHubView>},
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
    {"RestaurantCancelledOrdersReportView", "Cancelled Orders Report"},
    {"RestaurantRemovedKotItemsReportView", "Removed KOT Items Report"},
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
