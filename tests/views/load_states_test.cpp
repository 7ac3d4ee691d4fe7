// Every back-office list and report shows only what a load brought for what
// its caption says. A failed load shows the failure with its reason and
// Retry, never the empty book ("No customers found", ₹0.00); a load under
// way shows the loading state, never the figures of an earlier load or of
// another period; a load that succeeded shows its figures. A failed reload
// over a list still held keeps the rows under the stale banner; a report
// after a change of period shows none of the earlier period's figures and
// exports nothing until its own reply came.
#include "views_fixture.h"

#include "platform/clock.h"
#include "platform/report_period.h"
#include "restaurant/controllers/stores/floor_store.h"
#include "restaurant/controllers/stores/menu_store.h"
#include "restaurant/controllers/stores/money_store.h"
#include "restaurant/controllers/stores/people_store.h"
#include "restaurant/controllers/stores/pos_store.h"
#include "restaurant/controllers/stores/reports_store.h"
#include "restaurant/views/areas/restaurant_areas_view.h"
#include "restaurant/views/customers/restaurant_customers_view.h"
#include "restaurant/views/delivery/restaurant_delivery_view.h"
#include "restaurant/views/expenses/restaurant_expense_categories_view.h"
#include "restaurant/views/expenses/restaurant_expenses_view.h"
#include "restaurant/views/menu/restaurant_categories_view.h"
#include "restaurant/views/menu/restaurant_menu_view.h"
#include "restaurant/views/payments/restaurant_due_payments_view.h"
#include "restaurant/views/payments/restaurant_payments_view.h"
#include "restaurant/views/qrcodes/restaurant_qr_codes_view.h"
#include "restaurant/views/reports/restaurant_cancelled_orders_report_view.h"
#include "restaurant/views/reports/restaurant_category_report_view.h"
#include "restaurant/views/reports/restaurant_delivery_report_view.h"
#include "restaurant/views/reports/restaurant_expense_report_view.h"
#include "restaurant/views/reports/restaurant_item_report_view.h"
#include "restaurant/views/reports/restaurant_removed_kot_items_report_view.h"
#include "restaurant/views/reports/restaurant_sales_report_view.h"
#include "restaurant/views/reports/restaurant_tax_report_view.h"
#include "restaurant/views/staff/restaurant_staff_view.h"
#include "restaurant/views/tables/restaurant_tables_view.h"
#include "widgets/elided_label.h"
#include "widgets/kept_page.h"

#include "support/log_capture.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace dinevo::test {
namespace {

// Noon on 10 March 2025. The dated rows in the replies below lie between 5 and 10 March, so under
// this clock presets such as Today or Last Month mean the same days on every run.
const QDateTime kNow(QDate(2025, 3, 10), QTime(12, 0));

// The texts the page shows (labels and one-line labels on screen).
QStringList shownTexts(QWidget *root)
{
    // isVisibleTo(root) asks whether a widget would show once root does, so a label inside a
    // hidden panel is left out even if nobody hid the label itself. The result is grouped by
    // widget type, not by place on screen.
    QStringList out;
    for (auto *label : root->findChildren<QLabel *>())
        if (label->isVisibleTo(root))
            out << label->text();
    for (auto *label : root->findChildren<ElidedLabel *>())
        if (label->isVisibleTo(root))
            out << label->text();
    for (auto *button : root->findChildren<QAbstractButton *>())
        if (button->isVisibleTo(root))
            out << button->text();
    return out;
}

// Matches part of a text, and with regard to case. A short "No sales" therefore also finds a
// longer sentence that contains it, which makes the checks that a text is absent stricter.
bool shows(QWidget *root, const QString &text)
{
    for (const QString &shown : shownTexts(root))
        if (shown.contains(text))
            return true;
    return false;
}

// Goes through all widgets of that name instead of taking the first, because a page may hold a
// hidden one ahead of the visible one.
bool showsNamed(QWidget *root, const QString &name)
{
    for (auto *widget : root->findChildren<QWidget *>(name))
        if (widget->isVisibleTo(root))
            return true;
    return false;
}

// The failure of a list ("loadFailedState") or of a report ("loadFailure").
bool failureShown(QWidget *root)
{
    // Both names are asked, so the tests can run lists and reports through the same steps without
    // knowing which kind they hold.
    return showsNamed(root, QStringLiteral("loadFailedState")) || showsNamed(root, QStringLiteral("loadFailure"));
}

// Presses the Retry the page shows: the failed state's, the stale
// banner's or the report's.
bool clickRetry(QWidget *root)
{
    // Returns whether there was something to press. The tests use the result both ways: true where
    // a retry is offered, and false as the proof that none is.
    for (const char *name : {"stateAction", "staleListRetry", "retryButton"})
        for (auto *button : root->findChildren<QPushButton *>(QString::fromLatin1(name)))
            if (button->isVisibleTo(root)) {
                // Stops after one press. The press starts a load that may rebuild the page, so the
                // list of buttons found before it is not used any further.
                button->click();
                return true;
            }
    return false;
}

// One row of the table the tests walk through: how to build a page, what to answer it, and what to
// look for in each state. The texts are UTF-8 literals, since several hold the rupee sign.
struct Page {
    const char *title;
    // Longer than the held request where a page reads from several places. Menu Items, for one,
    // has two dish lists refused, so that neither supplies rows while the other fails.
    QStringList refused;                        // what the page's load asks, each refused in the first column
    // Also the request whose count tells the tests that a load has started, so it must be one that
    // the page sends again on a retry.
    const char *held;                           // the request held while the page is looked at
    std::function<void(FixtureBackend &)> serve; // a good reply for each
    std::function<QWidget *(RestaurantController &)> make;
    const char *figure;    // a text only the good reply gives
    const char *emptyText; // what an empty book says
    const char *loading;   // the page's loading state
    // An empty function marks the row as a list. The tests branch on this: a report goes through a
    // change of period, a list through a failed reload over its rows.
    std::function<void(QWidget *)> newCaption = {}; // a report's change of period
    bool givesReason = true; // the failure names the backend's words
};

// The stores belong to the controller and outlive the pages, so the tests reset them between
// pages. The helpers cover that reset, the refusal, the hosting of a page and the press on Export.
class LoadStatesTest : public ViewsFixture {
protected:
    // Without this, rows loaded for one page would be there for the next. Tables and Table QR
    // Codes both read the tables, and a refused first load over rows already held shows the stale
    // banner, not the failure the test waits for.
    void resetStores()
    {
        controller->money().reset();
        controller->people().reset();
        controller->menu().reset();
        controller->floor().reset();
        controller->reports().reset();
        controller->pos().reset();
    }
    // Overrides the scripted reply of these paths until something else is scripted for them. It
    // therefore has to follow serve, and a later serve lifts it for the paths that serve covers.
    void refuse(const QStringList &paths)
    {
        for (const QString &path : paths)
            backend.on("GET", path, FixtureReply::json(R"({"message": "Server busy"})", 503));
    }
    // The page made and shown in a scroll area, as the shell hosts it.
    QWidget *showPage(const Page &page, std::unique_ptr<QScrollArea> &host)
    {
        // The scroll area owns the view once it is set, so host.reset() destroys both and the
        // returned pointer is dead from then on. The caller keeps the host for as long as it looks
        // at the view.
        host = std::make_unique<QScrollArea>();
        host->setWidgetResizable(true);
        QWidget *view = page.make(*controller);
        host->setWidget(view);
        showAt(host.get(), 1280, 900);
        return view;
    }
    // Export pressed on a report without the figures of its caption: the
    // button refuses, or says that nothing was written.
    bool exportRefused(QWidget *root)
    {
        // Two button names, because the report screens do not share one. The first visible button
        // decides, and a page without a visible one gives false, so a missing button does not pass
        // as a refusal.
        for (const char *name : {"exportCsvButton", "exportButton"})
            for (auto *button : root->findChildren<QPushButton *>(QString::fromLatin1(name))) {
                if (!button->isVisibleTo(root))
                    continue;
                // A disabled button is a refusal in itself. Clicking it would do nothing and leave
                // no message to read.
                if (!button->isEnabled())
                    return true;
                // The history is emptied before the press, so the message read afterwards comes
                // from this press. A report is asked several times in one run, and an earlier
                // "nothing was exported" would otherwise answer for a later press.
                notice::clearHistory();
                button->click();
                return lastToastText().contains(QStringLiteral("nothing was exported"));
            }
        return false;
    }
};

// Sets both success flags beside the rows. With the key "customers" the result is {"status": true,
// "success": true, "customers": [...]}, and entries of extra are laid over that, replacing a key
// of the same name.
Json listReply(const char *key, Json rows, Json extra = Json::object())
{
    Json reply = {{"status", true}, {"success", true}, {key, std::move(rows)}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        reply[it.key()] = it.value();
    return reply;
}

// Reports nest their rows one level deeper than lists do, below "data", so each report passes an
// object with its own key inside.
Json reportReply(Json data)
{
    return Json{{"success", true}, {"data", std::move(data)}};
}

// Every list and report page of the back office, each with a good reply.
std::vector<Page> backOfficePages()
{
    // The cast is unchecked, so this helper fits only rows whose view is a PeriodReportScreen. The
    // preset is captured by value because the returned function is called long after this one has
    // returned.
    const auto reportPeriod = [](const QString &preset) {
        return [preset](QWidget *w) { static_cast<PeriodReportScreen *>(w)->periodBar()->choosePreset(preset); };
    };
    // The counterpart for views built on AuditReportFrame. Pairing a row with the wrong helper
    // would compile and then be undefined behaviour, so a new report must be matched to its base
    // class.
    const auto auditPeriod = [](const QString &preset) {
        return [preset](QWidget *w) { static_cast<AuditReportFrame *>(w)->_onDateRangeTypeChanged(preset); };
    };
    return {
        {"Customers", {"/api/v1/customers"}, "/api/v1/customers",
         [](FixtureBackend &b) {
             // The row is wrapped in Json::array explicitly. In nlohmann's list syntax, bare
             // braces around pairs make an object, and the reply would then carry one customer
             // where a list of customers is expected.
             b.on("GET", "/api/v1/customers",
                  FixtureReply::json(listReply("customers", Json::array({{{"id", 1}, {"name", "Asha Menon"},
                                                                          {"phone", "9845012345"}, {"total_orders", 6},
                                                                          {"total_spent", 4399.5}}}))));
         },
         [](RestaurantController &c) -> QWidget * { return new RestaurantCustomersView(c.people(), c.session()); },
         "Asha Menon", "No customers found", "customersLoading"},
        {"Payments", {"/api/v1/payments"}, "/api/v1/payments",
         [](FixtureBackend &b) {
             // The figure sought is the amount as the page formats it: 1234.5 in the reply has to
             // appear as ₹1,234.50. A row that arrived but was formatted differently would not
             // count.
             b.on("GET", "/api/v1/payments",
                  FixtureReply::json(listReply("data", Json::array({{{"id", 1}, {"order_id", 101}, {"order_number", "ORD-7"},
                                                                     {"amount", 1234.5}, {"payment_method", "cash"},
                                                                     {"created_at", "2025-03-10T10:00:00+05:30"}}}))));
         },
         [](RestaurantController &c) -> QWidget * { return new RestaurantPaymentsView(c.money(), {c.pos(), c.kitchen(), c.session()}); }, "₹1,234.50",
         "No payment records found", "paymentsLoading"},
        {"Due Payments", {"/api/v1/payments/due"}, "/api/v1/payments/due",
         [](FixtureBackend &b) {
             // The customer's name sits two levels down, inside the order of the due. Finding it
             // proves that the nested order was read, not merely the due's own fields.
             b.on("GET", "/api/v1/payments/due",
                  FixtureReply::json(listReply("data", Json::array({{{"id", 7}, {"order_id", 99}, {"amount", 378},
                                                                     {"status", "pending"},
                                                                     {"order", {{"order_number", "ORD-0099"},
                                                                                {"customer", {{"name", "Vikram Singh"}}}}}}}))));
         },
         [](RestaurantController &c) -> QWidget * { return new RestaurantDuePaymentsView(c.money(), {c.pos(), c.kitchen(), c.session()}); }, "Vikram Singh",
         "No records match your criteria", "duesLoading"},
        {"Expenses", {"/api/v1/expenses"}, "/api/v1/expenses",
         [](FixtureBackend &b) {
             b.on("GET", "/api/v1/expenses",
                  FixtureReply::json(listReply("data", Json::array({{{"id", 1}, {"expense_title", "Cold room"},
                                                                     {"amount", 18640}, {"expense_date", "2025-03-05"},
                                                                     {"payment_status", "paid"}, {"payment_method", "cash"}}}))));
             // The two side lists get good, empty replies and are not among the refused requests.
             // In the failing step it is the voucher list alone that fails.
             b.on("GET", "/api/v1/expense-categories", FixtureReply::json(listReply("data", Json::array())));
             b.on("GET", "/api/v1/expenses/payment-methods", FixtureReply::json(listReply("data", Json::array())));
         },
         [](RestaurantController &c) -> QWidget * { return new RestaurantExpensesView(c.money(), c.session()); },
         "Cold room", "No expense vouchers found", "expensesLoading"},
        {"Expense Categories", {"/api/v1/expense-categories"}, "/api/v1/expense-categories",
         [](FixtureBackend &b) {
             b.on("GET", "/api/v1/expense-categories",
                  FixtureReply::json(listReply("data", Json::array({{{"id", 1}, {"name", "Utilities"}, {"is_active", 1}}}))));
         },
         [](RestaurantController &c) -> QWidget * { return new RestaurantExpenseCategoriesView(c.money(), c.session()); }, "Utilities",
         "No expense categories found", "categoriesLoading"},
        {"Staff", {"/api/v1/staff"}, "/api/v1/staff",
         [](FixtureBackend &b) {
             // Written out without listReply: this reply has no success flag and a text id, so the
             // page has to accept the bare "data" list.
             b.on("GET", "/api/v1/staff",
                  FixtureReply::json(Json{{"data", Json::array({{{"id", "1"}, {"name", "Meena Iyer"}, {"email", "m@x.in"},
                                                                 {"role_name", "Waiter"}}})}}));
         },
         [](RestaurantController &c) -> QWidget * { return new RestaurantStaffView(c.people(), c.session(), c.navigation()); },
         "Meena Iyer", "No staff members found", "staffLoading"},
        {"Delivery Executives", {"/api/v1/delivery-executives"}, "/api/v1/delivery-executives",
         [](FixtureBackend &b) {
             b.on("GET", "/api/v1/delivery-executives",
                  FixtureReply::json(listReply("data", Json::array({{{"id", 4}, {"name", "Ravi Kumar"},
                                                                     {"phone", "9845012345"}, {"status", "available"}}}))));
             // A side request of the page, answered with an empty list so that it adds no failure
             // of its own.
             b.on("GET", "/api/v1/delivery-executives/phone-codes", FixtureReply::json(listReply("data", Json::array())));
         },
         [](RestaurantController &c) -> QWidget * { return new RestaurantDeliveryView(c.people(), c.session()); }, "Ravi Kumar",
         "No delivery executives found", "deliveryLoading"},
        {"Menu Items", {"/api/v1/pos/items", "/api/v1/menu-items"}, "/api/v1/pos/items",
         [](FixtureBackend &b) {
             // The same dish goes out under "items" and under "menu_items", the key that belongs
             // to each path. The figure is then the same whichever of the two lists the page draws
             // from.
             const Json dish = {{"id", 11}, {"name", "Paneer Tikka"}, {"price", "180"}, {"type", "veg"}, {"is_available", 1}};
             b.on("GET", "/api/v1/pos/items", FixtureReply::json(listReply("items", Json::array({dish}))));
             b.on("GET", "/api/v1/menu-items", FixtureReply::json(listReply("menu_items", Json::array({dish}))));
         },
         [](RestaurantController &c) -> QWidget * {
             return new RestaurantMenuView(c.pos(), c.menu(), c.outlet(), c.session());
         },
         "Paneer Tikka", "No Menu Items Found", "menuLoadingCard", {}, false}, // two dish lists, no one reason
        {"Item Categories", {"/api/v1/pos/items", "/api/v1/menu-items", "/api/v1/item-categories"}, "/api/v1/item-categories",
         [](FixtureBackend &b) {
             // Both dish lists succeed but are empty, so the category name is the single text to
             // look for and the page must list a category that has no dishes.
             b.on("GET", "/api/v1/pos/items", FixtureReply::json(listReply("items", Json::array())));
             b.on("GET", "/api/v1/menu-items", FixtureReply::json(listReply("menu_items", Json::array())));
             b.on("GET", "/api/v1/item-categories",
                  FixtureReply::json(listReply("item_categories", Json::array({{{"id", 3}, {"category_name", "Tandoor"}}}))));
         },
         [](RestaurantController &c) -> QWidget * { return new RestaurantCategoriesView(c.menu(), c.session()); },
         "Tandoor", "No item categories added yet", "categoriesLoading"},
        {"Tables", {"/api/v1/tables", "/api/v1/pos/tables"}, "/api/v1/tables",
         [](FixtureBackend &b) {
             // The other refused path, /api/v1/pos/tables, gets no good reply here. In the first
             // test its refusal is still in place when the page retries, so the table has to come
             // from this path.
             b.on("GET", "/api/v1/tables",
                  FixtureReply::json(listReply("tables", Json::array({{{"id", 1}, {"table_code", "RT-7"}, {"area_name", "Rooftop"},
                                                                       {"area_id", 7}, {"available_status", "available"}}}))));
         },
         [](RestaurantController &c) -> QWidget * {
             return new RestaurantTablesView(c.floor(), c.pos(), c.kitchen(), c.session(), c.navigation());
         },
         "RT-7", "No tables match the selected filters", "tablesLoading"},
        {"Dining Areas", {"/api/v1/areas"}, "/api/v1/areas",
         [](FixtureBackend &b) {
             // An area without tables is enough: the count of 0 must not make the page drop it.
             b.on("GET", "/api/v1/areas",
                  FixtureReply::json(listReply("areas", Json::array({{{"id", 7}, {"area_name", "Rooftop Deck"}, {"tables_count", 0}}}))));
         },
         [](RestaurantController &c) -> QWidget * {
             return new RestaurantAreasView(c.floor(), c.pos(), c.kitchen(), c.session(), c.navigation());
         },
         "Rooftop Deck", "No areas found", "areasLoading"},
        {"Table QR Codes", {"/api/v1/tables", "/api/v1/pos/tables"}, "/api/v1/tables",
         [](FixtureBackend &b) {
             b.on("GET", "/api/v1/tables",
                  FixtureReply::json(listReply("tables", Json::array({{{"id", 1}, {"table_code", "RT-7"}, {"area_name", "Rooftop"},
                                                                       {"area_id", 7}, {"available_status", "available"}}}))));
             // A success without any codes. The table must still be listed by its own code, which
             // comes from the tables request above.
             b.on("GET", "/api/v1/qrcodes", FixtureReply::json(R"({"status": true})"));
         },
         [](RestaurantController &c) -> QWidget * { return new RestaurantQRCodesView(c.floor(), c.session()); }, "RT-7",
         "No tables found", "qrLoadingState"},
        {"Sales Report", {"/api/v1/reports/sales"}, "/api/v1/reports/sales",
         [](FixtureBackend &b) {
             // One day with a total of 1250.5, sought as ₹1,250.50. The amount is chosen so that
             // it cannot be mistaken for the zero figures of an empty report.
             b.on("GET", "/api/v1/reports/sales",
                  FixtureReply::json(reportReply({{"sales", Json::array({{{"date", "2025-03-08"}, {"total_orders", 5},
                                                                          {"total_amount", 1250.5}}})}})));
         },
         [](RestaurantController &c) -> QWidget * { return new RestaurantSalesReportView(c.reports(), c.session()); }, "₹1,250.50",
         "No sales", "reportLoading", reportPeriod(ReportPeriod::kLastMonth)},
        {"Tax Report", {"/api/v1/reports/tax"}, "/api/v1/reports/tax",
         [](FixtureBackend &b) {
             // The numbers agree with each other: 2.5 percent of the 1000 in the summary is the 25
             // of the tax line. The test looks for the name of the tax, as no other text would
             // give it.
             b.on("GET", "/api/v1/reports/tax",
                  FixtureReply::json(reportReply({{"tax_breakdown", Json::array({{{"name", "CGST Kerala"}, {"percent", 2.5},
                                                                                  {"total_amount", 25}}})},
                                                  {"summary", {{"total_amount", 1000}}}})));
         },
         [](RestaurantController &c) -> QWidget * { return new RestaurantTaxReportView(c.reports(), c.session()); }, "CGST Kerala",
         "No tax", "reportLoading", reportPeriod(ReportPeriod::kLastMonth)},
        {"Delivery Report", {"/api/v1/reports/delivery-apps"}, "/api/v1/reports/delivery-apps",
         [](FixtureBackend &b) {
             b.on("GET", "/api/v1/reports/delivery-apps",
                  FixtureReply::json(reportReply({{"platforms", Json::array({{{"platform", "Swiggy Prime"}, {"total_orders", 3},
                                                                              {"revenue", 900}, {"net_revenue", 810}}})}})));
         },
         [](RestaurantController &c) -> QWidget * { return new RestaurantDeliveryReportView(c.reports(), c.session()); },
         "Swiggy Prime", "No delivery", "reportLoading", reportPeriod(ReportPeriod::kLastMonth)},
        {"Item Report", {"/api/v1/reports/items"}, "/api/v1/reports/items",
         [](FixtureBackend &b) {
             // Quantity, price and revenue fit together, 5 times 80 being 400, so the row stays
             // consistent whichever of them the page shows or adds up.
             b.on("GET", "/api/v1/reports/items",
                  FixtureReply::json(reportReply({{"items", Json::array({{{"item_name", "Masala Dosa"}, {"category_name", "South"},
                                                                          {"quantity_sold", 5}, {"price", 80},
                                                                          {"total_revenue", 400}}})}})));
         },
         [](RestaurantController &c) -> QWidget * { return new RestaurantItemReportView(c.reports(), c.session()); }, "Masala Dosa",
         "No item", "reportLoading", reportPeriod(ReportPeriod::kLastMonth)},
        {"Category Report", {"/api/v1/reports/categories"}, "/api/v1/reports/categories",
         [](FixtureBackend &b) {
             // A single category holds the whole amount, hence 100 percent for its 300.
             b.on("GET", "/api/v1/reports/categories",
                  FixtureReply::json(reportReply({{"categories", Json::array({{{"category_name", "Desserts"},
                                                                               {"total_quantity", 3}, {"total_amount", 300},
                                                                               {"percentage", 100}}})}})));
         },
         [](RestaurantController &c) -> QWidget * { return new RestaurantCategoryReportView(c.reports(), c.session()); }, "Desserts",
         "No category", "reportLoading", reportPeriod(ReportPeriod::kLastMonth)},
        {"Cancelled Order Report", {"/api/v1/reports/cancelled-orders"}, "/api/v1/reports/cancelled-orders",
         [](FixtureBackend &b) {
             // The figure sought is the reason for the cancellation, a text that can reach the
             // page through this row alone.
             b.on("GET", "/api/v1/reports/cancelled-orders",
                  FixtureReply::json(reportReply({{"cancelled_orders", Json::array({{{"order_number", "ORD-0042"},
                                                                                     {"cancel_reason", "Kitchen delay"},
                                                                                     {"total", 273},
                                                                                     {"updated_at", "2025-03-10T09:00:00"}}})}})));
         },
         [](RestaurantController &c) -> QWidget * { return new RestaurantCancelledOrdersReportView(c.reports(), c.session()); },
         "Kitchen delay", "No Cancelled Orders", "reportLoading", auditPeriod(ReportPeriod::kToday)},
        {"Removed KOT Item Report", {"/api/v1/reports/removed-kot-items"}, "/api/v1/reports/removed-kot-items",
         [](FixtureBackend &b) {
             // The ticket's number lies in a nested object while the dish and the reason stand
             // beside it, and the price is sent as text. The row must survive both.
             b.on("GET", "/api/v1/reports/removed-kot-items",
                  FixtureReply::json(reportReply({{"removed_items", Json::array({{{"kot", {{"kot_number", "KOT-1"}}},
                                                                                  {"item_name", "Rava Dosa"}, {"quantity", 1},
                                                                                  {"cancel_reason", "Spilled"}, {"price", "40"},
                                                                                  {"updated_at", "2025-03-10T09:00:00"}}})}})));
         },
         [](RestaurantController &c) -> QWidget * { return new RestaurantRemovedKotItemsReportView(c.reports(), c.session()); },
         "Rava Dosa", "No Removed KOT Items", "reportLoading", auditPeriod(ReportPeriod::kToday)},
        {"Expense Reports", {"/api/v1/reports/expenses"}, "/api/v1/reports/expenses",
         [](FixtureBackend &b) {
             b.on("GET", "/api/v1/reports/expenses",
                  FixtureReply::json(reportReply({{"expenses", Json::array({{{"id", 77}, {"expense_title", "Electricity bill"},
                                                                             {"amount", 2124.5}, {"payment_status", "pending"},
                                                                             {"expense_date", "2025-03-10T10:00:00"}}})}})));
             // The plain voucher list is answered empty, so "Electricity bill" can come only from
             // the report's own reply and not from the money store that the view is also given.
             b.on("GET", "/api/v1/expenses", FixtureReply::json(listReply("data", Json::array())));
         },
         [](RestaurantController &c) -> QWidget * {
             return new RestaurantExpenseReportView(c.reports(), c.money(), c.session());
         },
         "Electricity bill", "No expense", "reportLoading", auditPeriod(ReportPeriod::kToday)},
    };
}

// Each page goes through one life: first load refused, retry under way, retry answered, and then a
// second failure. That last step differs, since a report changes its period and a list is visited
// again with its rows still held.
TEST_F(LoadStatesTest, APageShowsOnlyWhatALoadBroughtForItsCaption)
{
    ScopedClockOverride clock(kNow);
    // The role rules out a second cause. If the user lacked the right to export, exportRefused
    // could be true for that reason and prove nothing about missing figures.
    controller->session().userRoles = QStringList{QStringLiteral("Restaurant Admin")}; // may export
    for (const Page &page : backOfficePages()) {
        SCOPED_TRACE(page.title);
        resetStores();
        // Good replies first, then the refusal over some of them. The side requests stay answered,
        // and the failure seen is the one of the page's main load.
        page.serve(backend);

        // (a) The first load refused: the failure and its reason, no empty book.
        refuse(page.refused);
        std::unique_ptr<QScrollArea> host;
        QWidget *view = showPage(page, host);
        ASSERT_TRUE(spinUntil([&] { return failureShown(view); }));
        settle();
        // Skipped for Menu Items, whose row says that it names no single reason.
        if (page.givesReason)
            EXPECT_TRUE(shows(view, QStringLiteral("Server busy")));
        EXPECT_FALSE(shows(view, QString::fromUtf8(page.emptyText)));
        EXPECT_FALSE(shows(view, QStringLiteral("₹0.00")));
        EXPECT_FALSE(shows(view, QString::fromUtf8(page.figure)));
        // Asks reports alone. Pressing Export before a first good load must write nothing, just as
        // it must after a change of period below.
        if (page.newCaption)
            EXPECT_TRUE(exportRefused(view));

        // (b) Retry with the reply held: the loading state alone.
        page.serve(backend);
        {
            // Taken before the press on Retry, so the request cannot be answered before the page
            // is looked at. The inner block limits the hold to this step.
            auto held = backend.hold("GET", QString::fromLatin1(page.held));
            const int asked = backend.count("GET", QString::fromLatin1(page.held));
            ASSERT_TRUE(clickRetry(view));
            // The loading state is judged once the new request has arrived. Looked at earlier, the
            // page could still be showing the refusal, or a loading state that belongs to no
            // request.
            ASSERT_TRUE(spinUntil([&] { return backend.count("GET", QString::fromLatin1(page.held)) > asked; }));
            settle();
            EXPECT_TRUE(showsNamed(view, QString::fromLatin1(page.loading)));
            // The failure has to go as soon as the retry is under way, not when its answer comes:
            // the two states must not stand side by side.
            EXPECT_FALSE(failureShown(view));
            EXPECT_FALSE(shows(view, QString::fromUtf8(page.emptyText)));
            EXPECT_FALSE(shows(view, QString::fromUtf8(page.figure)));
            // Released by hand at the end of the checks, as the figure awaited next depends on
            // this very reply.
            held.release();
        }

        // (c) The reply came: its figures.
        ASSERT_TRUE(spinUntil([&] { return shows(view, QString::fromUtf8(page.figure)); }));
        EXPECT_FALSE(failureShown(view));

        if (page.newCaption) {
            // Another period with its reply held: none of the first reply's
            // figures under the new caption, and Export writes nothing; then
            // refused: the failure, still no figures.
            // (A held request is answered with the reply scripted when it came.)
            refuse({QString::fromLatin1(page.held)});
            // The order is refusal, hold, then new period. With the hold taken after the change of
            // period, the answer could slip through before the loading state is checked.
            auto held = backend.hold("GET", QString::fromLatin1(page.held));
            const int asked = backend.count("GET", QString::fromLatin1(page.held));
            page.newCaption(view);
            ASSERT_TRUE(spinUntil([&] { return backend.count("GET", QString::fromLatin1(page.held)) > asked; }));
            settle();
            EXPECT_TRUE(showsNamed(view, QStringLiteral("reportLoading")));
            // This is the heart of the step: the first period's reply did load, so its figure is
            // at hand and would show under the new caption if the page did not drop it.
            EXPECT_FALSE(shows(view, QString::fromUtf8(page.figure)));
            EXPECT_TRUE(exportRefused(view));
            held.release();
            ASSERT_TRUE(spinUntil([&] { return failureShown(view); }));
            settle();
            EXPECT_FALSE(shows(view, QString::fromUtf8(page.figure)));
            // Asked again after the refusal, because Export could be blocked while loading and
            // come back once the load has ended.
            EXPECT_TRUE(exportRefused(view));
        } else {
            // A reload refused over the rows held: the rows, marked as not refreshed.
            refuse(page.refused);
            const int asked = backend.count("GET", QString::fromLatin1(page.held));
            // The result is asserted, since a page that could not be revisited would send nothing
            // and the wait below would fail with a less telling message.
            ASSERT_TRUE(revisitPage(view));
            ASSERT_TRUE(spinUntil([&] { return backend.count("GET", QString::fromLatin1(page.held)) > asked; }));
            // The request count alone does not tell that its refusal has been handled. The banner
            // does, and only then is it worth looking at the rows.
            ASSERT_TRUE(spinUntil([&] { return showsNamed(view, QStringLiteral("staleListBanner")); }));
            settle();
            EXPECT_TRUE(shows(view, QString::fromUtf8(page.figure)));
            // The banner replaces the full failure state while rows are held. Were both shown, the
            // page would say at once that it has a list and that it has none.
            EXPECT_FALSE(showsNamed(view, QStringLiteral("loadFailedState")));
        }
        // The page goes before the next round resets the stores, so a page that is finished with
        // does not react to their being emptied.
        host.reset();
        settle();
    }
}

// A report whose load failed offers Retry only where sending the same request
// again may load it. After no reply, a server error or a reply that cannot be
// read, Retry sends that request again, unchanged. After the backend's own
// refusal (a 4xx, or its readable "success": false) the failure shows the
// backend's reason and no Retry: the same request would be refused again,
// and another period is what loads the report.
TEST_F(LoadStatesTest, AReportRetriesOnlyALoadTheBackendDidNotRefuse)
{
    ScopedClockOverride clock(kNow);
    struct Failure {
        const char *what;
        // Empty stands for a connection that fails. The loop then points the client at an address
        // where nothing answers instead of scripting a reply.
        std::optional<FixtureReply> reply; // none: nothing listens
        bool refused;
        const char *reason; // what the failure says, when it is the backend's
    };
    // The first two are the backend's own decision, one by status code and one inside a readable
    // success reply. The other three say nothing final about the request. "No reply" must not come
    // first, as the comparison of queries below leans on the requests of the earlier rows.
    const Failure failures[] = {
        {"a 422 with the backend's reason",
         FixtureReply::json(R"({"message": "The start_date is after the end_date."})", 422), true,
         "The start_date is after the end_date."},
        {"a readable 200 saying no",
         FixtureReply::json(R"({"success": false, "message": "Reports are closed for this branch."})"), true,
         "Reports are closed for this branch."},
        {"a 503", FixtureReply::json(R"({"message": "Server busy"})", 503), false, "Server busy"},
        {"a web page", FixtureReply::text(200, "<html>Gateway</html>"), false, nullptr},
        {"no reply", std::nullopt, false, nullptr},
    };
    for (const Page &page : backOfficePages()) {
        if (!page.newCaption)
            continue; // a list, not a report
        for (const Failure &failure : failures) {
            SCOPED_TRACE(std::string(page.title) + ", " + failure.what);
            resetStores();
            // The full set of good replies goes in first and the failure then replaces the one for
            // the report's own path, so side requests do not fail along with it.
            page.serve(backend);
            const QString path = QString::fromLatin1(page.held);
            if (failure.reply)
                backend.on("GET", path, *failure.reply);
            else
                AppSettings::setBackendBaseUrl(FixtureBackend::closedBaseUrl());
            std::unique_ptr<QScrollArea> host;
            QWidget *view = showPage(page, host);
            ASSERT_TRUE(spinUntil([&] { return failureShown(view); }));
            settle();
            if (failure.reason)
                EXPECT_TRUE(shows(view, QString::fromUtf8(failure.reason)));
            EXPECT_FALSE(shows(view, QString::fromUtf8(page.figure)));

            // Puts the working address back before anything is retried. It matters for the row
            // without a reply and changes nothing for the others.
            AppSettings::setBackendBaseUrl(backend.baseUrl());
            page.serve(backend);
            // A snapshot taken before Retry, with its size as the count to exceed. After no reply
            // the backend has recorded nothing from this opening, so the last entry is from the
            // previous failure of the same report, with the same clock and the same first period.
            const auto sent = backend.requests("GET", path);
            if (failure.refused) {
                // False means that no visible Retry was found. The count is compared afterwards as
                // well, so a page that retries on its own is caught too.
                EXPECT_FALSE(clickRetry(view));
                settle();
                EXPECT_EQ(backend.count("GET", path), sent.size());
                // The good reply is already scripted at this point, so what keeps the report from
                // loading is its period alone, and changing that must be enough.
                page.newCaption(view);
            } else {
                ASSERT_FALSE(sent.isEmpty());
                ASSERT_TRUE(clickRetry(view));
                ASSERT_TRUE(spinUntil([&] { return backend.count("GET", path) > sent.size(); }));
                // The raw query is compared, so a parameter that is missing, added, reordered or
                // encoded differently counts as a different request.
                EXPECT_EQ(backend.requests("GET", path).last().rawQuery, sent.last().rawQuery);
            }
            // Both ways meet here: a new period after a refusal and a retry after the other
            // failures have to end with the figure on screen and the failure gone.
            ASSERT_TRUE(spinUntil([&] { return shows(view, QString::fromUtf8(page.figure)); }));
            EXPECT_FALSE(failureShown(view));
            host.reset();
            settle();
        }
    }
}

// A report's answer that arrives after the user signed out belongs to the
// session that asked: the screen keeps showing what it showed (the loading
// line), neither the failure nor the figures, whatever the answer was.
TEST_F(LoadStatesTest, AReportAnsweredAfterASignOutChangesNothingOnScreen)
{
    ScopedClockOverride clock(kNow);
    // A good answer and a refused one, since they take different paths through the store and each
    // could reach the screen on its own.
    const struct {
        const char *what;
        bool refused;
    } answers[] = {{"its figures", false}, {"a refusal", true}};
    for (const Page &page : backOfficePages()) {
        if (!page.newCaption)
            continue; // a list, not a report
        for (const auto &answer : answers) {
            SCOPED_TRACE(std::string(page.title) + ", " + answer.what);
            resetStores();
            page.serve(backend);
            // Scripted before the hold below, because a held request gets the reply that was in
            // place when it arrived. A refusal set later would not reach it.
            if (answer.refused)
                refuse({QString::fromLatin1(page.held)});
            const QString path = QString::fromLatin1(page.held);
            std::unique_ptr<QScrollArea> host;
            // Declared outside the block, as the page is looked at again after the hold has ended.
            QWidget *view = nullptr;
            {
                auto held = backend.hold("GET", path);
                view = showPage(page, host);
                // The request has to be out before the sign-out. Otherwise the load would be asked
                // by the new session, and its answer would rightly be shown.
                ASSERT_TRUE(held.waitForRequest());
                settle();
                ASSERT_TRUE(showsNamed(view, QString::fromLatin1(page.loading)));

                controller->resetScopedState(); // signed out while the reply is out
                // The capture starts after the sign-out and before the release, so a matching line
                // can only be about the reply let go here.
                LogCapture log;
                held.release();
                // Answered once the client logged the reply; the rest of its way runs without waiting.
                ASSERT_TRUE(spinUntil([&] {
                    // The wait needs a sign from outside the page, as the expected outcome is that
                    // the page does not change. Without it the checks below would pass merely
                    // because the answer had not arrived yet.
                    for (const QString &line : log.lines())
                        if (line.contains(QStringLiteral("[API RESPONSE URL] GET")) && line.contains(path))
                            return true;
                    return false;
                }));
            }
            settle();
            // The loading state must still be there, which rules out a page that went blank or
            // fell back to an empty report when the late answer was dropped.
            EXPECT_TRUE(showsNamed(view, QString::fromLatin1(page.loading)));
            EXPECT_FALSE(failureShown(view));
            EXPECT_FALSE(shows(view, QString::fromUtf8(page.figure)));
            EXPECT_FALSE(shows(view, QStringLiteral("Server busy")));
            host.reset();
            settle();
        }
    }
}

// The customer book falls back to the POS customer search only where the
// backend has no book at all, and the rows read there carry no figures:
// their orders and spend read "—", never 0 or ₹0.00.
TEST_F(LoadStatesTest, CustomersFallBackOnlyForAnAbsentBookAndShowNoFiguresTheyLack)
{
    // The POS search has a good reply from the start, while the book itself fails with a server
    // error. If the page fell back on this failure, Asha Menon would appear, so her absence and a
    // count of 0 are real evidence.
    backend.on("GET", "/api/v1/customers", FixtureReply::json(R"({"message": "Server Error"})", 500));
    backend.on("GET", "/api/v1/pos/customers",
               FixtureReply::json(R"({"status": true, "customers": [{"id": 5, "name": "Asha Menon", "phone": "7700900123",
                   "phone_code": "44", "email": "asha@x.example"}]})"));
    auto view = std::make_unique<RestaurantCustomersView>(controller->people(), controller->session());
    showAt(view.get(), 1280, 900);
    ASSERT_TRUE(spinUntil([&] { return failureShown(view.get()); }));
    settle();
    EXPECT_EQ(backend.count("GET", "/api/v1/pos/customers"), 0);
    EXPECT_FALSE(shows(view.get(), QStringLiteral("Asha Menon")));

    // Now the book is absent: a 404 with a web page as its body, not a JSON message. This is the
    // case in which the fallback is allowed.
    backend.on("GET", "/api/v1/customers", FixtureReply::text(404, "<html>Not Found</html>"));
    ASSERT_TRUE(clickRetry(view.get()));
    ASSERT_TRUE(spinUntil([&] { return shows(view.get(), QStringLiteral("Asha Menon")); }));
    settle();
    // Exactly one search, so neither the earlier failure nor the retry sent an extra one.
    EXPECT_EQ(backend.count("GET", "/api/v1/pos/customers"), 1);
    auto *row = view->findChild<QWidget *>(QStringLiteral("customerRow"));
    ASSERT_TRUE(row);
    // The search reply has no order count and no spend. A missing value read as a number would
    // become 0, and the page would then state a history that the backend never gave.
    EXPECT_EQ(row->findChild<QLabel *>(QStringLiteral("customerOrders"))->text(), "—");
    EXPECT_EQ(row->findChild<QLabel *>(QStringLiteral("customerSpent"))->text(), "—");
    EXPECT_FALSE(shows(view.get(), QStringLiteral("₹0.00")));
    // Besides the dashes in the row, the page itself has to tell that these customers come without
    // figures.
    EXPECT_TRUE(showsNamed(view.get(), QStringLiteral("customersWithoutFigures")));

    // Such a row saved unchanged sends back what the search held: its own
    // dialling code, not the default one.
    backend.on("PUT", "/api/v1/customers/5", FixtureReply::json(R"({"status": true})"));
    // Given just before the press, because the update chip leads to the edit dialog only for a
    // user who may update customers.
    controller->session().userPermissions = QStringList{QStringLiteral("Update Customer")};
    row->findChild<QPushButton *>(QStringLiteral("updateChip"))->click();
    // The dialog is awaited, not assumed to be open when the click returns, and is then looked up
    // again by name for the press on Save.
    ASSERT_TRUE(spinUntil([&] { return openDialog(QStringLiteral("editCustomerDialog")) != nullptr; }));
    clickIn(openDialog(QStringLiteral("editCustomerDialog")), "saveButton");
    ASSERT_TRUE(spinUntil([&] { return backend.count("PUT", "/api/v1/customers/5") == 1; }));
    // The wait above has seen exactly one PUT, so there is a last request to read here. Nothing
    // was typed in the dialog, so each value in its body comes from the row of the search.
    const Json body = backend.last("PUT", "/api/v1/customers/5")->json();
    EXPECT_EQ(body["phone"], "7700900123");
    // The code 44 was sent by the search alone. Had the row lost it on the way into the dialog,
    // saving without a change would have altered the customer's number.
    EXPECT_EQ(body["phone_code"], "44");
    EXPECT_EQ(body["email"], "asha@x.example");
}

} // namespace
} // namespace dinevo::test
