// Tax report: the three row readers and their fallbacks, the figures, the CSV
// of each tab, the request with seconds and the tab, the banner, tab reloads,
// the by-order search, a failed load emptying the report, 959 / 960 layouts.

#include "platform/clock.h"
#include "reports_fixture.h"
#include "restaurant/controllers/stores/reports_store.h"
#include "restaurant/views/reports/restaurant_tax_report_view.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace dinevo::test {
namespace {

// The anonymous namespace keeps this constant local to the file, so other test files can have a
// kNow of their own.
const QDateTime kNow(QDate(2025, 3, 10), QTime(10, 0));

TEST(TaxReportRecords, RowsFallBackAsTheirFieldsSay)
{
    ScopedClockOverride clock(kNow);
    // The rows separate two cases that are easy to merge: a key that is missing gives 0, while a
    // key that is present but unreadable is worked out from the other fields. The empty row shows
    // that no row is dropped.
    const auto days = TaxReport::dailyItems({
        {{"date", "2025-03-10"}, {"cgst", 5}, {"sgst", 5}, {"net_sales", 100}, {"total_orders", 12.0}},
        {{"date", "2025-03-09"}, {"cgst", 5}, {"sgst", 5}, {"net_sales", 100}, {"total_tax", ""}, {"gross_total", "x"}},
        {},
    });
    EXPECT_EQ(days[0].totalTax, 0);       // missing: 0, even with cgst and sgst
    EXPECT_EQ(days[0].grossTotal, 0);
    EXPECT_EQ(days[0].totalOrders, 0);    // 12.0 is no whole number
    EXPECT_EQ(days[1].totalTax, 10);      // present but unreadable: cgst + sgst
    // The tax has to be settled first, since the gross uses its fallback: 5 + 5 = 10, then 100 +
    // 10 = 110.
    EXPECT_EQ(days[1].grossTotal, 110);   // present but unreadable: net sales + tax
    EXPECT_EQ(days[2].date, kNow);

    // Covers a number sent as an integer, one that already starts with "#", and none at all. The
    // first gets the "#ORD-" prefix and the second stays as it is.
    const auto orders = TaxReport::orderItems({{{"order_number", 1001}, {"date_time", "2025-03-10T09:05:00Z"}},
                                               {{"order_number", "#1001"}, {"subtotal", 100}, {"total_tax", "?"},
                                                {"cgst", 2.5}, {"sgst", 2.5}, {"total_amount", "?"}},
                                               {}});
    EXPECT_EQ(orders[0].orderNumber, "#ORD-1001");
    EXPECT_EQ(orders[0].dateTime.toString("yyyy-MM-dd HH:mm"), "2025-03-10 09:05"); // shown in UTC as sent
    EXPECT_EQ(orders[1].orderNumber, "#1001");
    EXPECT_EQ(orders[1].totalTax, 5);
    // Both totals were sent as "?", so the tax is 2.5 + 2.5 = 5 and the amount is the subtotal of
    // 100 plus that 5.
    EXPECT_EQ(orders[1].totalAmount, 105);
    EXPECT_EQ(orders[2].orderNumber, "#ORD-");
    // Matches "#ORD-1001" and the bare prefix "#ORD-" of the order without a number; "#1001" has
    // no such text.
    EXPECT_EQ(TaxReport::searchOrders(orders, "ORD").size(), 2);
    // Finds "#1001" alone. In "#ORD-1001" the digits do not follow the "#" directly, so the
    // displayed form is what counts, not the number as sent.
    EXPECT_EQ(TaxReport::searchOrders(orders, "#100").size(), 1); // the prefix is part of the number

    // The last two arguments are the report's item and order totals, 25 and 10. A tax type without
    // a readable count of its own takes them.
    const auto types = TaxReport::breakdownItems({{{"percent", "2.5"}}, {{"name", "SGST"}, {"items_count", 4}, {"orders_count", "2.0"}}}, 25, 10);
    EXPECT_EQ(types[0].name, "Tax");
    EXPECT_EQ(types[0].itemsCount, 25);
    EXPECT_EQ(types[0].ordersCount, 10);
    EXPECT_EQ(types[1].itemsCount, 4);
    EXPECT_EQ(types[1].ordersCount, 10); // "2.0" is no whole number: the total
}

TEST(TaxReportRecords, FiguresPreferThePresentSummaryValue)
{
    const QList<QVariantMap> byDate{{{"date", "2025-03-10"}, {"total_tax", 30}, {"gross_total", 300}, {"total_orders", 3}, {"total_items", 7}},
                                    {{"date", "2025-03-09"}, {"total_tax", 20}, {"gross_total", 200}, {"total_orders", 2}, {"total_items", 1}}};
    const auto days = TaxReport::dailyItems(byDate);
    // With an empty summary the figures are sums over both days, while today's figures come from
    // the row whose date equals the day passed in. Passing that day makes a clock override
    // unnecessary here.
    auto f = TaxReport::figures({}, days, QDate(2025, 3, 10));
    EXPECT_EQ(f.totalTax, 50);
    EXPECT_EQ(f.totalRevenue, 500);
    EXPECT_EQ(f.totalOrders, 5);
    EXPECT_EQ(f.totalItems, 8);
    EXPECT_EQ(f.todayTax, 30);
    EXPECT_EQ(f.todayOrders, 3);
    // Each key tests another rule: unreadable tax, revenue under the name total_amount, an order
    // count that is no whole number, and an item count that must be ignored in favour of 7 + 1 =
    // 8.
    f = TaxReport::figures({{"total_tax", "n/a"}, {"total_amount", 999}, {"total_orders", 12.0}, {"total_items", 99}}, days,
                           QDate(2025, 3, 11));
    EXPECT_EQ(f.totalTax, 0);      // present and unreadable: 0, not the sum
    EXPECT_EQ(f.totalRevenue, 999);
    EXPECT_EQ(f.totalOrders, 0);
    EXPECT_EQ(f.totalItems, 8);    // never from the summary
    EXPECT_EQ(f.todayTax, 0);      // no row for today
}

TEST(TaxReportRecords, CsvOfEachTab)
{
    // The second type has nothing but a name, so its rate and amount print as zeros and its counts
    // have to come from elsewhere. The quotes in the name must be doubled to stay inside one CSV
    // field.
    const QList<QVariantMap> breakdown{{{"name", "CGST"}, {"percent", 2.5}, {"orders_count", 10}, {"items_count", 25}, {"total_amount", 123.4}},
                                       {{"name", "Cess \"x\""}}};
    const QList<QVariantMap> byDate{{{"date", "2025-03-10"}, {"total_orders", 3}, {"total_items", 4}, {"net_sales", 100}, {"cgst", 2.5},
                                     {"sgst", 2.5}, {"total_tax", 5}, {"gross_total", 105}}};
    // The order has a tax total but no CGST or SGST. Its CSV row shows 0.00 for both beside a
    // total of 5.00: the parts are not derived from the total.
    const QList<QVariantMap> byOrder{{{"order_number", "A\"1"}, {"date_time", "2025-03-10T21:05:00"}, {"subtotal", 100}, {"total_tax", 5},
                                      {"total_amount", 105}}};
    // All three lists are passed whichever tab is exported, because the tax type tab needs the day
    // rows too, for the counts its own rows lack.
    auto out = TaxReport::csv("byTaxType", breakdown, byDate, byOrder);
    EXPECT_EQ(out.baseName, "restaurant_tax_report_byTaxType");
    // the second type takes the day rows' sums (3 orders, 4 items), not any summary
    EXPECT_EQ(out.csv, "S.No,Tax Name,Tax Rate %,Orders Count,Items Count,Total Tax Amount\n"
                       "1,\"CGST\",2.50%,10,25,123.40\n"
                       "2,\"Cess \"\"x\"\"\",0.00%,3,4,0.00\n");
    out = TaxReport::csv("byDate", breakdown, byDate, byOrder);
    EXPECT_EQ(out.csv, "S.No,Date,Total Orders,Net Sales,CGST,SGST,Total Tax,Gross Total\n"
                       "1,\"2025-03-10\",3,100.00,2.50,2.50,5.00,105.00\n");
    out = TaxReport::csv("byOrder", breakdown, byDate, byOrder);
    EXPECT_EQ(out.baseName, "restaurant_tax_report_byOrder");
    EXPECT_EQ(out.csv, "S.No,Order No,Date & Time,Subtotal,CGST,SGST,Total Tax,Gross Amount\n"
                       "1,\"#ORD-A\"\"1\",\"2025-03-10 21:05\",100.00,0.00,0.00,5.00,105.00\n");

    const struct {
        const char *tab;
        const char *message;
    } empties[] = {{"byTaxType", "No tax breakdown data to export"},
                   {"byDate", "No daily tax records to export"},
                   {"byOrder", "No order tax records to export"}};
    // An empty tab gives no header line either; the caller gets an empty text and a message that
    // names what is missing.
    for (const auto &e : empties) {
        out = TaxReport::csv(e.tab, {}, {}, {});
        EXPECT_TRUE(out.csv.isEmpty()) << e.tab;
        EXPECT_EQ(out.emptyMessage, e.message);
    }
}

class TaxReportView : public ReportsFixture {
protected:
    // Call it before creating the view, which loads as it opens. The gaps are deliberate: the tax
    // types have no counts, and the summary has revenue alone, so the remaining figures must be
    // summed from the day rows.
    void scriptGoodReply()
    {
        backend.on("GET", "/api/v1/reports/tax", FixtureReply::json(R"({"success": true, "data": {
            "tax_breakdown": [{"name": "CGST", "percent": 2.5, "total_amount": 25}, {"name": "SGST", "percent": 2.5, "total_amount": 25}],
            "tax_by_date": [{"date": "2025-03-10", "total_orders": 3, "total_items": 7, "total_tax": 30, "gross_total": 330, "cgst": 15, "sgst": 15},
                            {"date": "2025-03-09", "total_orders": 2, "total_items": 1, "total_tax": 20, "gross_total": 220}],
            "tax_by_order": [{"order_number": "1001", "date_time": "2025-03-10T09:05:00", "subtotal": 100, "total_tax": 5, "total_amount": 105},
                             {"order_number": "#INV-7", "date_time": "2025-03-09T19:30:00", "subtotal": 200, "total_tax": 10, "total_amount": 210}],
            "summary": {"total_amount": 1000}}})"));
    }
    // Hidden labels are included, so an empty list means that the figure cards hold no values at
    // all.
    QStringList statValues(QWidget *view)
    {
        QStringList out;
        for (auto *e : view->findChildren<ElidedLabel *>("statValue"))
            out << e->text();
        return out;
    }
    int requests() { return backend.count("GET", "/api/v1/reports/tax"); }
};

TEST_F(TaxReportView, OpeningRequestFiguresBannerAndTabs)
{
    ScopedClockOverride clock(kNow);
    signIn();
    scriptGoodReply();
    auto *view = new RestaurantTaxReportView(controller->reports(), controller->session());
    auto *area = host(view, 1280, 1200);
    // Waits for the store to hold both days rather than for the request, and then lets the view
    // catch up before its labels are read.
    ASSERT_TRUE(spinUntil([&] { return controller->reports().taxReportByDate.value().size() == 2; }));
    settle();
    EXPECT_EQ(backend.requests("GET", "/api/v1/reports/tax").first().queryItems(),
              (QList<std::pair<QString, QString>>{{"start_date", "2025-03-01"}, {"end_date", "2025-03-10"},
                                                  {"date_range_type", "current_month"}, {"start_time", "00:00:00"},
                                                  {"end_time", "23:59:00"}, {"tab", "byTaxType"}}));
    EXPECT_EQ(view->periodBar()->presetNames().last(), "All Time");
    // Tax is 30 + 20 and invoices are 3 + 2, both summed. Revenue is the summary's 1000, not the
    // days' 330 + 220 = 550.
    EXPECT_EQ(statValues(view), (QStringList{"₹50.00", "₹1,000.00", "5 Invoices"}));
    // the revenue card's figure includes the tax, and its caption says so
    EXPECT_TRUE(hasText(view, "Gross sales including tax"));
    EXPECT_FALSE(hasText(view, "Net taxable business sales"));
    // today's banner: today's row
    ASSERT_TRUE(view->findChild<QWidget *>("todayTaxBanner"));
    QStringList banner;
    for (auto *l : view->findChildren<QLabel *>("bannerValue"))
        banner << l->text();
    // These are the values of the 10 March row alone. The period's totals, 50 and 5, would show
    // that the banner had read the wrong source.
    EXPECT_EQ(banner, (QStringList{"₹30.00", "3 Orders"}));
    // the tax-type table: rows without counts take the totals; the footer the report's totals
    EXPECT_EQ(view->findChildren<QWidget *>("tableRow").size(), 2);
    auto *footer = view->findChild<QWidget *>("tableFooter");
    ASSERT_TRUE(footer);
    // The items are 7 + 1 = 8 and the orders 3 + 2 = 5. Adding up the table's rows would count
    // them twice, because both tax types show the same totals.
    EXPECT_EQ(texts(footer), (QStringList{"TOTAL TAX ACCRUAL", "₹50.00", "8", "5"}));
    grabToPng(area, "tax_report_1280");

    // the day tab reloads with its key and shows the summary's revenue in the footer
    view->findChild<QPushButton *>("tab_byDate")->click();
    ASSERT_TRUE(spinUntil([&] { return requests() == 2; }));
    EXPECT_EQ(backend.requests("GET", "/api/v1/reports/tax").last().queryValue("tab"), "byDate");
    settle();
    EXPECT_TRUE(texts(view->findChild<QWidget *>("tableFooter")).contains("₹1,000.00"));
    // Joins two sources: the rate comes from the tax type named CGST, the amount from the day's
    // own row.
    EXPECT_TRUE(hasText(view, "CGST 2.5%: ₹15.00"));
    grabToPng(area, "tax_report_by_date_1280");
    // the rates are the breakdown's own, whatever they are
    backend.on("GET", "/api/v1/reports/tax", FixtureReply::json(R"({"success": true, "data": {
        "tax_breakdown": [{"name": "CGST", "percent": 9, "total_amount": 90}, {"name": "SGST", "percent": 9, "total_amount": 90}],
        "tax_by_date": [{"date": "2025-03-10", "total_orders": 1, "total_tax": 18, "gross_total": 118, "cgst": 9, "sgst": 9}]}})"));
    view->findChild<QPushButton *>("tab_byDate")->click();
    // Waits for the new text instead of a request count, since the old 2.5% rows stay until the
    // answer has been handled.
    ASSERT_TRUE(spinUntil([&] { return hasText(view, "CGST 9%: ₹9.00"); }));
    EXPECT_TRUE(hasText(view, "SGST 9%: ₹9.00"));
    EXPECT_TRUE(hasText(view, "Blended Effective Tax Rate: 18.0%"));
    scriptGoodReply();
    // the active tab again reloads too
    view->findChild<QPushButton *>("tab_byDate")->click();
    // The fourth request: the opening, the change to the day tab, and two clicks on that tab while
    // it was already active.
    ASSERT_TRUE(spinUntil([&] { return requests() == 4; }));

    // "Today": no banner, range word "today"
    view->periodBar()->choosePreset("Today");
    ASSERT_TRUE(spinUntil([&] { return requests() == 5; }));
    settle();
    EXPECT_EQ(backend.requests("GET", "/api/v1/reports/tax").last().queryValue("date_range_type"), "today");
    // The reply still has a row for today, so the banner is gone because of the period and not for
    // lack of data.
    EXPECT_FALSE(view->findChild<QWidget *>("todayTaxBanner"));
    // a picked date makes the period "Custom": the dates go without a preset's word
    view->periodBar()->choosePreset("Last Month");
    view->periodBar()->applyPickedDate(true, QDate(2025, 2, 3));
    // Two more requests: "Last Month" sends one and the picked date another, without waiting for
    // the first to be answered.
    ASSERT_TRUE(spinUntil([&] { return requests() == 7; }));
    const auto picked = backend.requests("GET", "/api/v1/reports/tax").last();
    // Goes through the keys themselves, because reading the value alone could not tell a missing
    // key from one sent empty.
    for (const auto &[key, value] : picked.queryItems())
        EXPECT_NE(key, "date_range_type") << value.toStdString();
    EXPECT_EQ(view->periodBar()->presetBox()->currentIndex(), -1);
    EXPECT_EQ(view->periodBar()->presetBox()->placeholderText(), "Custom");
    EXPECT_EQ(picked.queryValue("start_date"), "2025-02-03");
    // Picking the start leaves the end as "Last Month" set it, 28 February. It is not moved, since
    // 3 February still lies before it.
    EXPECT_EQ(picked.queryValue("end_date"), "2025-02-28");
}

TEST_F(TaxReportView, OrderSearchLayoutsAndAFailedLoadSayingSo)
{
    ScopedClockOverride clock(kNow);
    signIn();
    scriptGoodReply();
    auto *view = new RestaurantTaxReportView(controller->reports(), controller->session());
    auto *area = host(view, 960, 1200);
    ASSERT_TRUE(spinUntil([&] { return controller->reports().taxReportByOrder.value().size() == 2; }));
    view->selectTab("byOrder");
    ASSERT_TRUE(spinUntil([&] { return requests() == 2; }));
    settle();
    EXPECT_EQ(view->findChildren<QWidget *>("tableRow").size(), 2); // 960: the table
    EXPECT_TRUE(hasText(view, "10 Mar, 09:05 AM"));
    grabToPng(area, "tax_report_by_order_960");

    view->searchField()->setText("ord");
    settle();
    // The letter case is ignored, and the prefix added for display is searched: "ord" finds
    // "#ORD-1001", sent as "1001", but not "#INV-7".
    EXPECT_EQ(view->findChildren<QWidget *>("tableRow").size(), 1); // the prefixed number only
    view->searchField()->setText("INV");
    settle();
    EXPECT_EQ(view->findChildren<QWidget *>("tableRow").size(), 1);
    view->searchField()->setText("zzz");
    settle();
    EXPECT_EQ(view->findChild<QLabel *>("emptyTitle")->text(), "No Order Tax Records Found");
    EXPECT_EQ(view->findChild<QLabel *>("emptyMessage")->text(), "No orders match \"zzz\".");
    // The two are the opening load and the change to the order tab; searching filters the orders
    // already held.
    EXPECT_EQ(requests(), 2); // typing loads nothing
    // The search has to be empty again before the resize, or the narrow layout would have no cards
    // to count.
    view->searchField()->clear();

    resizeHost(area, 959);
    settle();
    EXPECT_EQ(view->findChildren<QWidget *>("tableRow").size(), 0);
    EXPECT_EQ(rowCards(view), 2);
    // The rate is the tax on the subtotal, 5 / 100 = 5%. On the amount with tax, 105, it would
    // come to 4.8%.
    EXPECT_TRUE(hasText(view, "Tax: ₹5.00 (5%)"));
    EXPECT_LE(view->width(), 959);
    grabToPng(area, "tax_report_by_order_959");
    resizeHost(area, 420);
    EXPECT_LE(view->width(), 420);
    grabToPng(area, "tax_report_by_order_420");

    // a failed load says so and shows no figures, not zeros
    backend.on("GET", "/api/v1/reports/tax", FixtureReply::json(R"({"success": false})"));
    view->selectTab("byTaxType");
    // A failed load empties the store's day rows even though another tab was asked for, so no tab
    // can go on showing the earlier report.
    ASSERT_TRUE(spinUntil([&] { return controller->reports().taxReportByDate.value().isEmpty(); }));
    settle();
    EXPECT_TRUE(view->findChild<QWidget *>("loadFailure")->isVisibleTo(view));
    EXPECT_TRUE(statValues(view).isEmpty());
    // A failure must not look like a report without records, so the empty-state title is absent as
    // well.
    EXPECT_FALSE(view->findChild<QLabel *>("emptyTitle"));
    EXPECT_TRUE(view->findChild<QPushButton *>("tab_byDate")); // the tabs stay
    view->exportButton()->click();
    EXPECT_EQ(lastToastText(), "The report could not be loaded; nothing was exported");
}

} // namespace
} // namespace dinevo::test
