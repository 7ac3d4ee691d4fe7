// The back-office pages the shell keeps built: payments, dues, expenses and
// their categories, customers, staff and the reports. Shown again, each is
// the same page as a fresh opening shows it (no search, filter, tab, page or
// period left behind) with its data loaded as an opening loads it; a reload
// that fails shows what an opening shows on failure.
#include "views_fixture.h"

#include "navigation/content_navigator.h"
#include "platform/report_period.h"
#include "restaurant/controllers/stores/money_store.h"
#include "restaurant/controllers/stores/people_store.h"
#include "restaurant/views/customers/restaurant_customers_view.h"
#include "restaurant/views/expenses/restaurant_expense_categories_view.h"
#include "restaurant/views/expenses/restaurant_expenses_view.h"
#include "restaurant/views/payments/restaurant_due_payments_view.h"
#include "restaurant/views/payments/restaurant_payments_view.h"
#include "restaurant/views/reports/restaurant_delivery_report_view.h"
#include "restaurant/views/reports/restaurant_reports_view.h"
#include "restaurant/views/reports/restaurant_sales_report_view.h"
#include "restaurant/views/reports/restaurant_tax_report_view.h"
#include "restaurant/views/staff/restaurant_staff_view.h"
#include "screens/dinevo_main_shell.h"
#include "shell/permission_guard.h"
#include "widgets/elided_label.h"
#include "widgets/ui/list_search_field.h"
#include "widgets/virtual_card_grid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <nlohmann/json.hpp>

#include <functional>

namespace dinevo::test {
namespace {

using Json = nlohmann::ordered_json;

// Takes the shell's kept back-office pages through one round: serve a list, open the page by its
// shell index, hold its view in a QPointer, go to Orders History, change what the backend answers
// and select the page again. The same view pointer after the return shows the page was kept rather
// than rebuilt. The serve methods register replies on the fixture's backend, and case tables pair
// them with lambdas that find a view, put state in it and read it back. A reply has to be
// registered before the selection that loads it. The table tests run their cases on one shell, so
// request counts are compared with a base.
class KeptBackPagesTest : public ViewsFixture {
protected:
    // The other page the user goes to meanwhile.
    void leave(DinevoMainShell *shell)
    {
        // Registered before the selection, so that a request for orders made by the page gets an
        // empty list.
        backend.on("GET", "/api/v1/orders", FixtureReply::json(R"({"status": true, "orders": []})"));
        shell->_onSelectItem(3, QStringLiteral("Orders History"));
        settle();
    }

    // Replies of n records (ids 1..n) for each page's list.
    static Json numbered(int n, const std::function<Json(int)> &record)
    {
        // Json::array() keeps the result a list when n is 0; a default Json would be null.
        Json list = Json::array();
        // The ids start at 1 and include n: numbered(2, record) calls record(1) and record(2).
        for (int i = 1; i <= n; ++i)
            list.push_back(record(i));
        return list;
    }
    // The amounts follow the id: n = 2 gives 10 for order 101 and 20 for order 102. The tests call
    // it a second time with a larger n to stand for a record added elsewhere.
    void servePayments(int n)
    {
        backend.on("GET", "/api/v1/payments", FixtureReply::json(Json{{"success", true}, {"data", numbered(n, [](int i) {
            return Json{{"id", i}, {"order_id", 100 + i}, {"order_number", "ORD-" + std::to_string(i)}, {"amount", 10 * i},
                        {"payment_method", "cash"}, {"created_at", "2025-03-05T14:30:00+05:30"}};
        })}}));
    }
    // A due is identified by order_id; it has no id of its own.
    void serveDues(int n)
    {
        backend.on("GET", "/api/v1/payments/due", FixtureReply::json(Json{{"success", true}, {"data", numbered(n, [](int i) {
            return Json{{"order_id", i}, {"order_number", "ORD-" + std::to_string(i)}, {"customer_name", "Guest"},
                        {"due_amount", 50}};
        })}}));
    }
    // Serves the page's payment methods and categories along with its list. The records are all
    // paid, so a filter for pending expenses matches none of them.
    void serveExpenses(int n)
    {
        backend.on("GET", "/api/v1/expenses", FixtureReply::json(Json{{"success", true}, {"data", numbered(n, [](int i) {
            return Json{{"id", i}, {"expense_title", "Gas " + std::to_string(i)}, {"category", {{"id", 1}, {"name", "Fuel"}}},
                        {"amount", 100}, {"expense_date", "2025-03-05"}, {"payment_status", "paid"}, {"payment_method", "Cash"}};
        })}}));
        backend.on("GET", "/api/v1/expenses/payment-methods",
                   FixtureReply::json(R"({"success": true, "data": [{"id": "cash", "name": "Cash"}]})"));
        // Sets the category list back to one record, so a test that wants more categories has to
        // serve them after this call.
        serveExpenseCategories(1);
    }
    void serveExpenseCategories(int n)
    {
        backend.on("GET", "/api/v1/expense-categories", FixtureReply::json(Json{{"success", true}, {"data", numbered(n, [](int i) {
            return Json{{"id", i}, {"name", "Category " + std::to_string(i)}, {"is_active", 1}};
        })}}));
    }
    void serveCustomers(int n)
    {
        backend.on("GET", "/api/v1/customers", FixtureReply::json(Json{{"status", true}, {"customers", numbered(n, [](int i) {
            // Adding i to 10000 keeps the last part at five digits: i = 1 gives 9845010001, ten
            // digits in all.
            return Json{{"id", i}, {"name", "Guest " + std::to_string(i)}, {"phone", "98450" + std::to_string(10000 + i)},
                        {"email", ""}, {"total_orders", 1}, {"total_spent", 100}};
        })}}));
        backend.on("GET", "/api/v1/pos/customers", FixtureReply::json(R"({"status": true, "customers": []})"));
    }
    // The ids go out as strings and the reply has no success flag, unlike the other lists here.
    // Each member is a Chef, the role whose chip the return test clicks.
    void serveStaff(int n)
    {
        backend.on("GET", "/api/v1/staff", FixtureReply::json(Json{{"data", numbered(n, [](int i) {
            return Json{{"id", std::to_string(i)}, {"name", "Member " + std::to_string(i)}, {"email", "m@x.in"},
                        {"role_name", "Chef"}, {"phone_number", "9845012345"},
                        {"phone_code", "+91"}};
        })}}));
    }
    void serveSales(int n)
    {
        // The double braces make data an object with the key sales; with single braces
        // nlohmann::json would build the two-element array of the name and the list instead.
        backend.on("GET", "/api/v1/reports/sales", FixtureReply::json(Json{{"success", true}, {"data", {{"sales", numbered(n, [](int i) {
            // The day is one digit after a fixed zero, so n has to stay at 9 or below for the
            // dates to be valid.
            return Json{{"date", "2025-03-0" + std::to_string(i)}, {"total_orders", 2}, {"total_amount", 100 * i}};
        })}}}}));
    }
    void serveDelivery(int n)
    {
        // The names count up from App 1, the platform the return test selects, so that one has to
        // be among the records served first.
        backend.on("GET", "/api/v1/reports/delivery-apps", FixtureReply::json(Json{{"success", true}, {"data", {{"platforms", numbered(n, [](int i) {
            return Json{{"platform", "App " + std::to_string(i)}, {"total_orders", i}, {"revenue", 100 * i}, {"net_revenue", 90 * i}};
        })}}}}));
    }
    void serveTax(int n)
    {
        // The summary's total is 1000 whatever n is; the number of breakdown entries is what
        // grows.
        backend.on("GET", "/api/v1/reports/tax", FixtureReply::json(Json{{"success", true}, {"data", {{"tax_breakdown", numbered(n, [](int i) {
            return Json{{"name", "GST " + std::to_string(i)}, {"percent", 2.5}, {"total_amount", 25}};
        })}, {"summary", {{"total_amount", 1000}}}}}}));
    }
};

// Searches the descendants of the page, not the page itself. Null for a null page, so it can be
// polled while the shell has not yet put a page on top.
template <class View> View *viewIn(QWidget *page)
{
    return page ? page->findChild<View *>() : nullptr;
}

// The rows a report shows: a wide page's table rows or a narrow one's cards.
int tableRows(QWidget *view)
{
    int rows = 0;
    // Rows count by object name or by the reportRow property, which reads as false where it is not
    // set. isVisibleTo(view) leaves out rows under a hidden part of the view, so the layout not in
    // use adds nothing, yet it does not need the view itself to be on screen.
    for (auto *row : view->findChildren<QWidget *>())
        rows += (row->objectName() == QLatin1String("tableRow") || row->property("reportRow").toBool())
                && row->isVisibleTo(view);
    return rows;
}

// For each page: leave a search (and what else the page lets the user
// narrow or choose) in it, go elsewhere, let the backend's list grow from one
// record to two, come back. The same page, nothing left behind, the two
// records shown, one more request.
TEST_F(KeptBackPagesTest, AKeptPageComesBackAsAFreshOpeningWithTheDataChangedMeanwhile)
{
    // One page's round. The lambdas take a plain QWidget so that pages of different types fit one
    // table, and they cast it back to the type that the case's own view lambda looked up.
    struct Case {
        // The shell's number for the page, passed to _onSelectItem together with the title.
        int index;
        const char *title;
        const char *list; // the request that loads the page's list; none when it loads nothing
        // Makes the backend answer with this many records: 1 before the opening, 2 before the
        // return.
        std::function<void(int)> serve;
        std::function<QWidget *(QWidget *)> view;
        // Leaves state in the page; answers whether the page shows it.
        std::function<bool(QWidget *)> narrow;
        // Whether the page is as a fresh opening shows it.
        std::function<bool(QWidget *)> cleared;
        // The records the page shows.
        std::function<int(QWidget *)> shown;
        // The count expected after the return: 2 for the pages with a list, 0 for All Reports,
        // which has none to count.
        int shownAfter;
        // How many requests for the list the return adds. With 1, a page that does not reload
        // fails, and so does one that loads twice.
        int requestsAfter;
    };
    // No record served here contains zzz, so the search alone is enough to empty a list.
    auto searchFor = [](QLineEdit *field) { field->setText(QStringLiteral("zzz")); };
    const Case cases[] = {
        {16, "Payments", "/api/v1/payments", [this](int n) { servePayments(n); },
         [](QWidget *p) -> QWidget * { return viewIn<RestaurantPaymentsView>(p); },
         [&](QWidget *w) {
             auto *v = static_cast<RestaurantPaymentsView *>(w);
             searchFor(v->searchField());
             // Waits for the filter to take effect; at the deadline spinUntil gives false, and the
             // test stops at its assertion on narrow.
             return spinUntil([&] { return v->filteredPayments().isEmpty(); });
         },
         [](QWidget *w) {
             auto *v = static_cast<RestaurantPaymentsView *>(w);
             return v->searchField()->text().isEmpty() && v->currentPage() == 1;
         },
         [](QWidget *w) { return int(static_cast<RestaurantPaymentsView *>(w)->filteredPayments().size()); }, 2, 1},
        {17, "Due Payments", "/api/v1/payments/due", [this](int n) { serveDues(n); },
         [](QWidget *p) -> QWidget * { return viewIn<RestaurantDuePaymentsView>(p); },
         [&](QWidget *w) {
             auto *v = static_cast<RestaurantDuePaymentsView *>(w);
             // The chips share an object name and are told apart by their filterKey property. The
             // chip's effect is checked on the way back, where filterKey() has to be "all" again.
             for (auto *chip : v->findChildren<QPushButton *>(QStringLiteral("filterChip")))
                 if (chip->property("filterKey").toString() == QLatin1String("overdue"))
                     chip->click();
             searchFor(v->searchField());
             // Read from the row widgets, so the rows themselves have to be gone, not just the
             // records behind them.
             return spinUntil([&] { return v->findChildren<QWidget *>(QStringLiteral("dueRow")).isEmpty(); });
         },
         [](QWidget *w) {
             auto *v = static_cast<RestaurantDuePaymentsView *>(w);
             return v->searchField()->text().isEmpty() && v->filterKey() == QLatin1String("all") && v->currentPage() == 1;
         },
         [](QWidget *w) { return int(w->findChildren<QWidget *>(QStringLiteral("dueRow")).size()); }, 2, 1},
        {18, "Expenses", "/api/v1/expenses", [this](int n) { serveExpenses(n); },
         [](QWidget *p) -> QWidget * { return viewIn<RestaurantExpensesView>(p); },
         [&](QWidget *w) {
             auto *v = static_cast<RestaurantExpensesView *>(w);
             // Opens the filter panel, so that the return can be seen to close it again.
             v->findChild<QPushButton *>(QStringLiteral("filterButton"))->click();
             v->statusFilterBox()->setCurrentIndex(2); // pending only
             searchFor(v->searchField());
             return spinUntil([&] { return v->filteredExpenses().isEmpty() && v->showFilters(); });
         },
         [](QWidget *w) {
             auto *v = static_cast<RestaurantExpensesView *>(w);
             // The panel, the count of active filters and the box's own index are checked apart: a
             // reset that cleared the filter but left the box on its old entry would fail here.
             return v->searchField()->text().isEmpty() && !v->showFilters() && v->_activeFiltersCount() == 0
                    && v->statusFilterBox()->currentIndex() == 0 && v->currentPage() == 1;
         },
         [](QWidget *w) { return int(static_cast<RestaurantExpensesView *>(w)->filteredExpenses().size()); }, 2, 1},
        {19, "Expense Categories", "/api/v1/expense-categories", [this](int n) { serveExpenseCategories(n); },
         [](QWidget *p) -> QWidget * { return viewIn<RestaurantExpenseCategoriesView>(p); },
         [&](QWidget *w) {
             auto *v = static_cast<RestaurantExpenseCategoriesView *>(w);
             searchFor(v->searchField());
             return spinUntil([&] { return v->filteredCategories().isEmpty(); });
         },
         [](QWidget *w) {
             auto *v = static_cast<RestaurantExpenseCategoriesView *>(w);
             return v->searchField()->text().isEmpty() && v->currentPage() == 1;
         },
         [](QWidget *w) { return int(static_cast<RestaurantExpenseCategoriesView *>(w)->filteredCategories().size()); }, 2,
         1},
        {20, "Customers", "/api/v1/customers", [this](int n) { serveCustomers(n); },
         [](QWidget *p) -> QWidget * { return viewIn<RestaurantCustomersView>(p); },
         [&](QWidget *w) {
             auto *v = static_cast<RestaurantCustomersView *>(w);
             searchFor(v->searchField());
             return spinUntil([&] { return v->filteredCustomers().isEmpty(); });
         },
         [](QWidget *w) {
             auto *v = static_cast<RestaurantCustomersView *>(w);
             return v->searchField()->text().isEmpty() && v->currentPage() == 1;
         },
         [](QWidget *w) { return int(static_cast<RestaurantCustomersView *>(w)->filteredCustomers().size()); }, 2, 1},
        {21, "Staff", "/api/v1/staff", [this](int n) { serveStaff(n); },
         [](QWidget *p) -> QWidget * { return viewIn<RestaurantStaffView>(p); },
         [&](QWidget *w) {
             auto *v = static_cast<RestaurantStaffView *>(w);
             // The chip hides nobody by itself, as the members served are all chefs; the search
             // below is what empties the grid.
             for (auto *chip : v->findChildren<QPushButton *>(QStringLiteral("roleChip")))
                 if (chip->property("chipLabel").toString() == QLatin1String("Chef"))
                     chip->click();
             searchFor(v->searchField());
             // The role is checked next to the count because an empty grid would not tell whether
             // the chip had been applied.
             return spinUntil([&] { return v->findChild<VirtualCardGrid *>()->count() == 0 && v->roleFilter() == "Chef"; });
         },
         [](QWidget *w) {
             auto *v = static_cast<RestaurantStaffView *>(w);
             return v->searchField()->text().isEmpty() && v->roleFilter() == QLatin1String("All");
         },
         [](QWidget *w) { return w->findChild<VirtualCardGrid *>()->count(); }, 2, 1},
        {23, "All Reports", nullptr, [](int) {},
         [](QWidget *p) -> QWidget * { return viewIn<RestaurantReportsView>(p); },
         [](QWidget *w) {
             auto *v = static_cast<RestaurantReportsView *>(w);
             // Any report but Sales Summary would do, since that is the one cleared expects to
             // find selected.
             v->selectReport(QStringLiteral("Tax & GST Report"));
             return v->selectedReport() == QLatin1String("Tax & GST Report");
         },
         [](QWidget *w) { return static_cast<RestaurantReportsView *>(w)->selectedReport() == QLatin1String("Sales Summary"); },
         [](QWidget *) { return 0; }, 0, 0},
        {24, "Sales Report", "/api/v1/reports/sales", [this](int n) { serveSales(n); },
         [](QWidget *p) -> QWidget * { return viewIn<RestaurantSalesReportView>(p); },
         [&](QWidget *w) {
             auto *v = static_cast<RestaurantSalesReportView *>(w);
             v->periodBar()->choosePreset(ReportPeriod::kLastMonth);
             // A start time of 10:00 can be told from the midnight that cleared expects, so a
             // return that resets the preset but keeps the time is caught.
             v->periodBar()->applyPickedTime(true, QTime(10, 0));
             searchFor(v->searchField());
             settle();
             return v->rowsToShow().isEmpty();
         },
         [](QWidget *w) {
             const ReportPeriod &period = static_cast<RestaurantSalesReportView *>(w)->periodBar()->period();
             // The period has two parts to put back: the preset, to the current month, and the
             // start time, to 0:00.
             return static_cast<RestaurantSalesReportView *>(w)->searchField()->text().isEmpty()
                    && period.dateRangeType == ReportPeriod::kCurrentMonth && period.startTime == QTime(0, 0);
         },
         [](QWidget *w) { return int(static_cast<RestaurantSalesReportView *>(w)->rowsToShow().size()); }, 2, 1},
        {25, "Delivery Report", "/api/v1/reports/delivery-apps", [this](int n) { serveDelivery(n); },
         [](QWidget *p) -> QWidget * { return viewIn<RestaurantDeliveryReportView>(p); },
         [&](QWidget *w) {
             auto *v = static_cast<RestaurantDeliveryReportView *>(w);
             v->periodBar()->choosePreset(ReportPeriod::kLastWeek);
             // Lets whatever the new period set off finish before a platform is chosen, so that
             // the two changes do not overlap.
             settle();
             v->choosePlatform(QStringLiteral("App 1"));
             settle();
             return v->selectedPlatform() == QLatin1String("App 1");
         },
         [](QWidget *w) {
             auto *v = static_cast<RestaurantDeliveryReportView *>(w);
             // This report is expected to open on today, while the sales and tax reports open on
             // the current month.
             return v->selectedPlatform() == QLatin1String("All Platforms")
                    && v->periodBar()->period().dateRangeType == ReportPeriod::kToday;
         },
         [](QWidget *w) { return tableRows(w); }, 2, 1},
        {26, "Tax Report", "/api/v1/reports/tax", [this](int n) { serveTax(n); },
         [](QWidget *p) -> QWidget * { return viewIn<RestaurantTaxReportView>(p); },
         [&](QWidget *w) {
             auto *v = static_cast<RestaurantTaxReportView *>(w);
             v->selectTab(TaxReport::kByOrder);
             searchFor(v->searchField());
             settle();
             // The tab is what counts as state here; the emptiness of the rows is not checked.
             return v->activeTab() == TaxReport::kByOrder;
         },
         [](QWidget *w) {
             auto *v = static_cast<RestaurantTaxReportView *>(w);
             // Three things go back together: the tab, the search and the period, which narrow did
             // not touch.
             return v->activeTab() == TaxReport::kByTaxType && v->searchField()->text().isEmpty()
                    && v->periodBar()->period().dateRangeType == ReportPeriod::kCurrentMonth;
         },
         [](QWidget *w) { return tableRows(w); }, 2, 1},
    };
    // The shell is shared by the cases, so pages kept from earlier ones are still in it while a
    // later one runs.
    auto shell = signedInShell();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        c.serve(1);
        shell->_onSelectItem(c.index, QString::fromLatin1(c.title));
        // Waits until the view sought is on top, as the selection need not have put it there by
        // the time it returns.
        ASSERT_TRUE(spinUntil([&] { return c.view(topPage(shell.get())) != nullptr; }));
        // A QPointer turns null when its widget is destroyed, so a page the shell let go is
        // noticed below instead of being read through a dangling pointer.
        QPointer<QWidget> kept = c.view(topPage(shell.get()));
        settle();
        // Stops here when no state was left, for then the cleared check after the return would
        // prove nothing.
        ASSERT_TRUE(c.narrow(kept));
        leave(shell.get());
        // Hidden but alive is what makes a page kept.
        ASSERT_TRUE(kept);
        EXPECT_FALSE(kept->isVisible());

        // Another terminal adds a record meanwhile.
        c.serve(2);
        // Taken after opening and narrowing, so requests made by those, such as for a changed
        // period, are part of the base and not of the return's count.
        const int loads = c.list ? backend.count("GET", c.list) : 0;
        // No event loop is run between this call and the three checks after it: the page has to be
        // on top, visible and cleared by the time the selection returns.
        shell->_onSelectItem(c.index, QString::fromLatin1(c.title));
        EXPECT_EQ(c.view(topPage(shell.get())), kept.data());
        EXPECT_TRUE(kept->isVisible());
        EXPECT_TRUE(c.cleared(kept)); // already in the first frame
        settle();
        // The number tells the faults apart: with 2 records served, 1 would mean the old list is
        // still shown and 0 that the search is still applied.
        EXPECT_EQ(c.shown(kept), c.shownAfter);
        if (c.list)
            EXPECT_EQ(backend.count("GET", c.list), loads + c.requestsAfter);
    }
}

// The reports: a reload after a return that fails shows the failure and no
// figures of before, as an opening that fails does; the period is the one an
// opening shows. The payments keep their held list and say the load failed,
// as their opening does.
TEST_F(KeptBackPagesTest, AFailedReloadOnAReturnShowsTheFailureNotTheFiguresOfBefore)
{
    // Like the case of the test above, but with a sign of failure in place of the state left
    // behind.
    struct Case {
        int index;
        const char *title;
        const char *list;
        std::function<void(int)> serve;
        std::function<QWidget *(QWidget *)> view;
        std::function<int(QWidget *)> shown;
        // What the page shows on a failed load.
        std::function<bool(QWidget *)> failureShown;
        // 0 for the reports, which drop their figures on failure, and 1 for the payments, which
        // keep the record read at the opening.
        int shownAfterFailure;
    };
    auto reportFailure = [](QWidget *w) {
        // Looks for a visible text and not just an existing one, since a page may hold its failure
        // text hidden while there is nothing to report.
        for (auto *text : w->findChildren<QWidget *>(QStringLiteral("loadFailureText")))
            if (text->isVisibleTo(w))
                return true;
        return false;
    };
    const Case cases[] = {
        {24, "Sales Report", "/api/v1/reports/sales", [this](int n) { serveSales(n); },
         [](QWidget *p) -> QWidget * { return viewIn<RestaurantSalesReportView>(p); },
         [](QWidget *w) { return int(static_cast<RestaurantSalesReportView *>(w)->rowsToShow().size()); }, reportFailure, 0},
        {25, "Delivery Report", "/api/v1/reports/delivery-apps", [this](int n) { serveDelivery(n); },
         [](QWidget *p) -> QWidget * { return viewIn<RestaurantDeliveryReportView>(p); },
         [](QWidget *w) { return tableRows(w); }, reportFailure, 0},
        {26, "Tax Report", "/api/v1/reports/tax", [this](int n) { serveTax(n); },
         [](QWidget *p) -> QWidget * { return viewIn<RestaurantTaxReportView>(p); },
         [](QWidget *w) { return tableRows(w); }, reportFailure, 0},
        {16, "Payments", "/api/v1/payments", [this](int n) { servePayments(n); },
         [](QWidget *p) -> QWidget * { return viewIn<RestaurantPaymentsView>(p); },
         [](QWidget *w) { return int(static_cast<RestaurantPaymentsView *>(w)->filteredPayments().size()); },
         [this](QWidget *) { return lastToastText() == QLatin1String("Server busy"); }, 1},
    };
    auto shell = signedInShell();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        c.serve(1);
        shell->_onSelectItem(c.index, QString::fromLatin1(c.title));
        ASSERT_TRUE(spinUntil([&] { return c.view(topPage(shell.get())) != nullptr; }));
        QPointer<QWidget> kept = c.view(topPage(shell.get()));
        // The figure has to be on the page before it is left; a page that had never loaded would
        // show 0 after the failure too and pass.
        ASSERT_TRUE(spinUntil([&] { return c.shown(kept) == 1; }));
        leave(shell.get());

        // The message is the text the Payments case looks for in the toast.
        backend.on("GET", c.list, FixtureReply::json(R"({"message": "Server busy"})", 503));
        // Cleared before the selection, so that notices of earlier cases go and the one this
        // reload raises stays.
        notice::clearHistory();
        const int loads = backend.count("GET", c.list);
        shell->_onSelectItem(c.index, QString::fromLatin1(c.title));
        ASSERT_EQ(c.view(topPage(shell.get())), kept.data());
        // Waits for the request to go out first; the settle after it leaves time for the refusal
        // to reach the page.
        ASSERT_TRUE(spinUntil([&] { return backend.count("GET", c.list) == loads + 1; }));
        settle();
        EXPECT_TRUE(c.failureShown(kept));
        EXPECT_EQ(c.shown(kept), c.shownAfterFailure);
    }
}

// A page left as it opened comes back as it was kept: while its reload's
// reply is still out, no widget of it was made anew or let go (its rows
// and cards are the same objects).
TEST_F(KeptBackPagesTest, AReturnBuildsNothingBeforeItsReply)
{
    // No state lambda here: the page is left just as it opened, so there is nothing to reset on
    // the return that would call for a rebuild.
    struct Case {
        int index;
        const char *title;
        const char *list;
        std::function<void(int)> serve;
        std::function<QWidget *(QWidget *)> view;
    };
    const Case cases[] = {
        {16, "Payments", "/api/v1/payments", [this](int n) { servePayments(n); },
         [](QWidget *p) -> QWidget * { return viewIn<RestaurantPaymentsView>(p); }},
        {18, "Expenses", "/api/v1/expenses", [this](int n) { serveExpenses(n); },
         [](QWidget *p) -> QWidget * { return viewIn<RestaurantExpensesView>(p); }},
        {20, "Customers", "/api/v1/customers", [this](int n) { serveCustomers(n); },
         [](QWidget *p) -> QWidget * { return viewIn<RestaurantCustomersView>(p); }},
    };
    auto shell = signedInShell();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        // Three records, so that the page has rows or cards to compare. The reply stays the same
        // for the return.
        c.serve(3);
        shell->_onSelectItem(c.index, QString::fromLatin1(c.title));
        ASSERT_TRUE(spinUntil([&] { return c.view(topPage(shell.get())) != nullptr; }));
        QPointer<QWidget> kept = c.view(topPage(shell.get()));
        settle();
        // The pointers serve as identities: they are compared later and not followed, so one that
        // had been destroyed would do no harm.
        const QList<QWidget *> built = kept->findChildren<QWidget *>();
        leave(shell.get());

        // Set up before the return, so that the reload's request is caught and its reply stays out
        // until release().
        auto held = backend.hold("GET", c.list);
        shell->_onSelectItem(c.index, QString::fromLatin1(c.title));
        ASSERT_EQ(c.view(topPage(shell.get())), kept.data());
        ASSERT_TRUE(held.waitForRequest());
        // With the request known to be out, this runs whatever the page does without a reply; a
        // rebuild put off to the event loop would happen here.
        settle();
        // Compares the pointers one by one and in order, so an added, removed, replaced or moved
        // widget fails.
        EXPECT_EQ(kept->findChildren<QWidget *>(), built);
        // Lets the reply in and be handled before the next case uses the same shell.
        held.release();
        settle();
    }
}

// The staff page is refused to a user without its right, also when it is
// kept: the shell asks before it shows it again, and the page loads nothing.
TEST_F(KeptBackPagesTest, AKeptStaffPageIsRefusedOnceTheRightIsGone)
{
    QStringList denied;
    // Collects the names of the refused permissions. The lambda refers to the local list, so it
    // must not be called after the test has ended.
    setPermissionDeniedPresenter([&](QWidget *, const QString &permission) { denied << permission; });
    auto shell = signedInShell();
    serveStaff(1);
    shell->_onSelectItem(21, QStringLiteral("Staff"));
    ASSERT_TRUE(spinUntil([&] { return viewIn<RestaurantStaffView>(topPage(shell.get())) != nullptr; }));
    QPointer<RestaurantStaffView> kept = viewIn<RestaurantStaffView>(topPage(shell.get()));
    settle();
    leave(shell.get());

    // The user's rights are loaded again as a waiter's.
    controller->session().userRoles = QStringList{QStringLiteral("Waiter")};
    // Changed in the running session, without a new sign-in. The list has no Show Staff, the
    // permission the shell is expected to ask for.
    controller->session().userPermissions = QStringList{QStringLiteral("Show Order")};
    // Counted after the first opening, so the comparison at the end covers just the refused
    // return.
    const int loads = backend.count("GET", "/api/v1/staff");
    shell->_onSelectItem(21, QStringLiteral("Staff"));
    settle();
    // Compares the whole list, so a second refusal for the same click would fail as well.
    EXPECT_EQ(denied, QStringList{QStringLiteral("Show Staff")});
    EXPECT_EQ(viewIn<RestaurantStaffView>(topPage(shell.get())), nullptr);
    // The refusal leaves the kept page in memory, hidden, rather than destroying it.
    ASSERT_TRUE(kept);
    EXPECT_FALSE(kept->isVisible());
    EXPECT_EQ(backend.count("GET", "/api/v1/staff"), loads);
    setPermissionDeniedPresenter({});
}

} // namespace
} // namespace dinevo::test
