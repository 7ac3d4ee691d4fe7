// Every wired screen against the demo backend executable, signed in as its
// admin: each loads without an error toast, without a request the demo
// backend does not answer (404/405/500) and shows some of
// the sample restaurant's data instead of an empty state. Skipped when the
// executable has not been built beside this test.
//
// With DINEVO_GRAB_DIR set, each screen is also saved as a picture.

#include "demo_fixture.h"

#include "screens/view_catalogue.h"
#include "widgets/elided_label.h"

#include <nlohmann/json.hpp>

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>

namespace dinevo::test {
namespace {

// Every text a person can read on the screen: labels, buttons and fields.
QString visibleText(const QWidget *root)
{
    QStringList out;
    for (auto *l : root->findChildren<QLabel *>())
        if (l->isVisibleTo(root))
            out << l->text();
    for (auto *b : root->findChildren<QAbstractButton *>())
        if (b->isVisibleTo(root))
            out << b->text();
    for (auto *e : root->findChildren<QLineEdit *>())
        if (e->isVisibleTo(root))
            out << e->text();
    for (auto *c : root->findChildren<QComboBox *>())
        if (c->isVisibleTo(root))
            out << c->currentText();
    for (auto *l : root->findChildren<ElidedLabel *>())
        if (l->isVisibleTo(root))
            out << l->text();
    for (auto *v : root->findChildren<QAbstractItemView *>()) {
        const QAbstractItemModel *model = v->model();
        if (!v->isVisibleTo(root) || !model)
            continue;
        for (int r = 0; r < model->rowCount(); ++r)
            for (int c = 0; c < model->columnCount(); ++c)
                out << model->index(r, c).data().toString();
    }
    return out.join(QLatin1Char('\n'));
}

struct ScreenCase {
    const char *viewClassName;
    // Texts of the sample data that must show once the screen has loaded.
    QStringList expected;
    // The branch signed in: 1 MG Road (settled service), 2 Lake View (service in progress).
    qint64 branchId = 1;
};

const QList<ScreenCase> kScreens = {
    // MG Road: the past week settled, no orders yet today.
    {"RestaurantDashboardView", {"Sales This Month"}},
    // Opens on the order-type picker, over the catalogue.
    {"RestaurantPosView", {}},
    {"RestaurantKotView", {"Kitchen Display System (KDS)"}},
    {"RestaurantOrdersView", {}},
    // Runs on its own built-in tokens.
    {"RestaurantOrderBoardView", {}},
    {"RestaurantCustomerDisplayView", {}},
    {"RestaurantMenusView", {"All Day"}},
    {"RestaurantMenuView", {"Paneer Tikka"}},
    {"RestaurantCategoriesView", {"Starters"}},
    {"RestaurantModifiersView", {}},
    {"RestaurantTablesView", {"T1"}},
    {"RestaurantAreasView", {"Main Dining", "Terrace"}},
    {"RestaurantQRCodesView", {"T1", "R1"}},
    {"RestaurantReservationsView", {}},
    {"RestaurantWaiterRequestsView", {}},
    {"RestaurantCustomersView", {"Asha Menon"}},
    {"RestaurantDeliveryView", {"Suresh Kumar"}},
    {"RestaurantPaymentsView", {"ORD-"}},
    {"RestaurantDuePaymentsView", {"Vikram Rao"}},
    {"RestaurantExpensesView", {"Electricity bill"}},
    {"RestaurantExpenseCategoriesView", {"Groceries"}},
    {"RestaurantReportsView", {}},
    {"RestaurantSalesReportView", {}},
    {"RestaurantItemReportView", {}},
    {"RestaurantCategoryReportView", {}},
    {"RestaurantDeliveryReportView", {}},
    {"RestaurantTaxReportView", {}},
    {"RestaurantExpenseReportView", {"Electricity bill"}},
    {"RestaurantCancelledOrdersReportView", {}},
    {"RestaurantRemovedKotItemsReportView", {}},
    {"RestaurantStaffView", {"Asha Admin", "Ravi Waiter"}},
    {"RestaurantRolePermissionsView", {"Cashier"}},
    {"RestaurantProfileView", {"admin@spiceroute.demo"}},
    {"RestaurantSettingsView", {"Spice Route"}},
    {"RestaurantBranchManagementView", {"MG Road", "Lake View"}},
    {"RestaurantInvoiceTemplatesView", {"Classic"}},
    {"RestaurantWhatsAppSettingsView", {}},
    {"RestaurantDirectoryHubView", {}},
    // Lake View: the day's service, tables still eating with their tickets in the kitchen, bookings and calls.
    {"RestaurantKotView", {"Paneer Tikka", "Butter Chicken"}, 2},
    {"RestaurantTablesView", {"L2", "L3"}, 2},
    {"RestaurantReservationsView", {"Rohit Menon", "Sneha Pillai"}, 2},
    {"RestaurantWaiterRequestsView", {"L2", "L3"}, 2},
    {"RestaurantDashboardView", {"ORD-"}, 2},
    {"RestaurantOrdersView", {"ORD-", "Farhan Ali"}, 2},
    // The reports of the day's service, from its own orders.
    {"RestaurantItemReportView", {"Paneer Tikka"}, 2},
    {"RestaurantCategoryReportView", {"Starters"}, 2},
    {"RestaurantDeliveryReportView", {"FoodRunner"}, 2},
    {"RestaurantTaxReportView", {"CGST"}, 2},
    {"RestaurantCancelledOrdersReportView", {"Customer changed mind"}, 2},
    {"RestaurantRemovedKotItemsReportView", {"Butter Naan"}, 2},
};

using DemoScreensTest = DemoFixture;

TEST_F(DemoScreensTest, EveryScreenLoadsTheSampleRestaurant)
{
    QStringList faults;
    takeRefusedRequests();
    qint64 branchId = 1;
    for (const ScreenCase &screen : kScreens) {
        const QString name = QString::fromLatin1(screen.viewClassName) + QStringLiteral("@%1").arg(screen.branchId);
        if (screen.branchId != branchId) {
            switchBranch(screen.branchId);
            branchId = screen.branchId;
        }
        if (!ViewCatalogue::isRegistered(QString::fromLatin1(screen.viewClassName))) {
            faults << name + QStringLiteral(": not wired");
            continue;
        }
        notice::clearHistory();
        QScrollArea area;
        area.setWidgetResizable(true);
        QWidget *view = ViewCatalogue::create(QString::fromLatin1(screen.viewClassName));
        area.setWidget(view);
        showAt(&area, 1280, 860);
        // Loaded: every expected text shows (or, without any, the screen had its time).
        const bool shown = spinUntil(
            [&] {
                const QString text = visibleText(view);
                for (const QString &want : screen.expected)
                    if (!text.contains(want))
                        return false;
                return true;
            },
            8000);
        settle();
        grabToPng(&area, QStringLiteral("demo_%1_branch%2").arg(QLatin1String(screen.viewClassName)).arg(screen.branchId));

        if (!shown)
            faults << name + QStringLiteral(": does not show ") + screen.expected.join(QStringLiteral(", "));
        for (const ToastRecord &toast : notice::history())
            if (toast.kind == ToastKind::error)
                faults << name + QStringLiteral(": error toast \"") + toast.text + QLatin1Char('"');
        for (const QString &request : takeRefusedRequests())
            faults << name + QStringLiteral(": ") + request;
        for (auto *dialog : OverlayDialog::openDialogs())
            delete dialog;
        area.hide();
        settle();
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

} // namespace
} // namespace dinevo::test
