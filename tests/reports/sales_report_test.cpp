// Sales report: days and figures from the reply (search, summary or sums),
// the request, the hero card and panels at both widths, the ledger table or
// cards, the breakdown sheet and the CSV export.

#include "platform/clock.h"
#include "reports_fixture.h"
#include "restaurant/views/reports/restaurant_sales_report_view.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimeEdit>

#include <memory>

namespace dinevo::test {
namespace {

// A Monday, 10:00 local time.
const QDateTime kNow(QDate(2025, 3, 10), QTime(10, 0));

// Builds one ledger row with the four keys a test usually varies; channel amounts such as
// cash_amount are inserted afterwards by the caller. The order count is a QVariant so that its
// type survives: an integer 3 and a double 12.0 are read differently by ledgerItems.
QVariantMap day(const char *date, double total, double outstanding = 0, QVariant orders = 1)
{
    return {{"date", date}, {"total_amount", total}, {"outstanding_amount", outstanding}, {"total_orders", orders}};
}

// Leaves the "summary" key out altogether when none is given. The figures fall back to sums over
// the rows when a summary value is missing, so the two forms of this call lead down different
// paths.
QVariantMap reply(const QVariantList &sales, const std::optional<QVariantMap> &summary = std::nullopt)
{
    QVariantMap data{{"sales", sales}};
    if (summary)
        data.insert("summary", *summary);
    return data;
}

TEST(SalesReportRecords, SearchMatchesTheDateOrTheWholeRupeeTotal)
{
    // The totals are picked so that one query hits several of them by substring: "120" lies in
    // 1200, in 3120 (from 3120.4) and in 12000, but not in 1000 (from 999.6).
    const auto days = SalesReport::ledgerItems(reply({day("2025-01-05", 1200), day("2025-02-10", 3120.4),
                                                      day("2025-03-01", 12000), day("2025-04-02", 999.6)}));
    ASSERT_EQ(days.size(), 4);
    // Returns month and day of the matches in the order rowsToShow gives them, so the expectations
    // check the order of the ledger as well as which days were kept.
    auto dates = [&](const QString &query) {
        QStringList out;
        for (const auto &d : SalesReport::rowsToShow(days, query))
            out << d.date.date().toString("MM-dd");
        return out;
    };
    EXPECT_EQ(dates(""), (QStringList{"01-05", "02-10", "03-01", "04-02"}));
    // The month is searchable by name and in any letter case, although the reply sends it as the
    // number 01.
    EXPECT_EQ(dates("JAN"), QStringList{"01-05"});
    EXPECT_EQ(dates("120"), (QStringList{"01-05", "02-10", "03-01"}));
    EXPECT_EQ(dates("1000"), QStringList{"04-02"}); // 999.6 is matched as 1000
    // The amount is searched as plain digits. The grouping comma and the currency sign belong to
    // the display, so "1,200" misses the day whose total is 1200.
    EXPECT_EQ(dates("1,200"), QStringList{});
    EXPECT_EQ(dates("₹"), QStringList{});
}

TEST(SalesReportRecords, FiguresTakeTheSummaryElseTheSumsOfTheRowsShown)
{
    // Pins the current time before the rows are read, because a row without a date takes "now".
    // With the real clock the comparison with kNow below would fail.
    ScopedClockOverride clock(kNow);
    QVariantMap first = day("2025-01-05", 1000, 50, 3);
    first.insert("cash_amount", 600);
    // Sent as text while cash is a number. Both have to be read as amounts for the traditional
    // total to reach 600 + 300 = 900.
    first.insert("upi_amount", "300");
    first.insert("razorpay_amount", 50);
    first.insert("stripe_amount", 999); // a day's gateway other than Razorpay is never read
    // The last row has no date and an unreadable amount. It stays in the list and adds 0, so the
    // revenue below is 1000 + 500 + 0 = 1500.
    const QVariantList sales{first, day("2025-01-06", 500, 0, 12.0), QVariantMap{{"total_amount", "x"}}};

    // no summary: sums over the rows shown
    auto data = reply(sales);
    auto rows = SalesReport::ledgerItems(data);
    EXPECT_EQ(rows[1].totalOrders, 0);          // 12.0 is no whole number
    EXPECT_EQ(rows[2].date, kNow);              // no date: now
    // The reply is passed beside the rows because a summary is looked up in the reply, while the
    // sums come from whatever rows the caller hands over. That is how a search narrows the figures
    // without changing the reply.
    auto f = SalesReport::figures(data, rows);
    EXPECT_DOUBLE_EQ(f.totalRevenue, 1500);
    EXPECT_EQ(f.totalOrders, 3);
    EXPECT_DOUBLE_EQ(f.traditionalTotal, 900);
    EXPECT_DOUBLE_EQ(f.gatewayTotal, 50);       // Stripe and Flutterwave 0 without a summary
    // With no summary, received is the traditional total plus the gateway total, 900 + 50. It is
    // not revenue less dues, which would be 1500 - 50 = 1450.
    EXPECT_DOUBLE_EQ(f.totalReceived, 950);
    EXPECT_DOUBLE_EQ(f.outstanding, 50);
    // Counts days whose due amount is above zero, not the amount itself: 50 counts, while 0 and a
    // missing value do not.
    EXPECT_EQ(f.daysWithDues, 1);
    f = SalesReport::figures(data, SalesReport::rowsToShow(rows, "06 jan"));
    EXPECT_DOUBLE_EQ(f.totalRevenue, 500);      // the search narrows the sums
    EXPECT_EQ(f.daysWithDues, 0);

    // a summary's keys win whatever the search; a text that is no number gives 0
    data = reply(sales, QVariantMap{{"total_revenue", 9000}, {"total_orders", 12.0}, {"cash_amount", "abc"},
                                    {"stripe_amount", 25}, {"total_received_payments", 42}, {"total_outstanding_amount", QVariant()}});
    // Uses the same one-day selection as above, whose revenue sum was 500. Getting 9000 from it
    // shows that the summary is taken before the rows are looked at.
    f = SalesReport::figures(data, SalesReport::rowsToShow(rows, "06 jan"));
    EXPECT_DOUBLE_EQ(f.totalRevenue, 9000);
    EXPECT_EQ(f.totalOrders, 0);
    EXPECT_DOUBLE_EQ(f.cash, 0);
    EXPECT_DOUBLE_EQ(f.stripe, 25);
    // A total sent in the summary is shown as it came and is not reconciled with the channels,
    // which here hold 0 cash and 25 Stripe.
    EXPECT_DOUBLE_EQ(f.totalReceived, 42);
    EXPECT_DOUBLE_EQ(f.outstanding, 0);         // null counts as missing: the sum over the one day shown

    // channel shares: clamped, 0 without a positive total
    EXPECT_DOUBLE_EQ(SalesReport::channelShare(-5, 100), 0);
    // A share is a fraction, so the upper bound is 1 and not 100: 150 of 100 would otherwise give
    // 1.5.
    EXPECT_DOUBLE_EQ(SalesReport::channelShare(150, 100), 1);
    EXPECT_DOUBLE_EQ(SalesReport::channelShare(5, 0), 0);
}

TEST(SalesReportRecords, CsvHoldsEveryDayWithTwoDecimals)
{
    // The date carries a time of day on purpose; the CSV below must still print the day alone, in
    // quotes.
    QVariantMap row = day("2025-01-05T18:30:00", 300.5, 0.01, 3);
    row.insert("bank_transfer_amount", 20);
    const auto days = SalesReport::ledgerItems(reply({row}));
    // Numbering starts at 1, channels missing from the row are printed as 0.00 rather than left
    // blank, and the last row ends with a newline as well. Counting newlines therefore gives the
    // header plus the number of days.
    EXPECT_EQ(SalesReport::csv(days), "S.No,Date,Total Orders,Cash,UPI,Card,Bank Transfer,Razorpay,Due Amount,Total Sales\n"
                                      "1,\"2025-01-05\",3,0.00,0.00,0.00,20.00,0.00,0.01,300.50\n");
    // No days give an empty text, not a lone header line, so emptiness can be used to tell that
    // there is nothing to write.
    EXPECT_TRUE(SalesReport::csv({}).isEmpty());
}

class SalesReportView : public ReportsFixture {
protected:
    // Collects the texts of the widgets with the given object name, whether they are elided or
    // ordinary labels; other widget types with that name are skipped. Visibility is not checked,
    // so an empty result means that no such label exists under root, which is stronger than its
    // being hidden.
    QStringList values(QWidget *root, const QString &name)
    {
        QStringList out;
        for (auto *w : root->findChildren<QWidget *>(name)) {
            if (auto *e = qobject_cast<ElidedLabel *>(w))
                out << e->text();
            else if (auto *l = qobject_cast<QLabel *>(w))
                out << l->text();
        }
        return out;
    }
    QStringList panelBadges(QWidget *root) { return values(root, "panelBadge"); }
};

TEST_F(SalesReportView, OpensOnTheMonthAndAFailedLoadSaysSo)
{
    ScopedClockOverride clock(kNow);
    signIn();
    // The failure is carried by the body's success flag. The next test adds status 500 to the same
    // body, and both must lead to the same message.
    backend.on("GET", "/api/v1/reports/sales", FixtureReply::json(R"({"success": false})"));
    auto *view = new RestaurantSalesReportView(controller->reports(), controller->session());
    host(view, 1280);
    // A count of 1 shows that the request went out, not that its answer has been handled. The
    // settle() after it gives the view time to react before the texts are read.
    ASSERT_TRUE(spinUntil([&] { return backend.count("GET", "/api/v1/reports/sales") == 1; }));
    settle();
    // the four period values and no range word
    EXPECT_EQ(backend.requests("GET", "/api/v1/reports/sales").first().queryItems(),
              (QList<std::pair<QString, QString>>{{"start_date", "2025-03-01"}, {"end_date", "2025-03-10"},
                                                  {"start_time", "00:00"}, {"end_time", "23:59"}}));
    // The preset runs from the first of the month to today, not to the month's end: with the clock
    // at 10 March the request above asks for 1 to 10 March.
    EXPECT_EQ(view->periodBar()->presetBox()->currentText(), "Current Month");
    EXPECT_EQ(values(view, "periodLine"), QStringList{"Sales ledger from 01 Mar 2025 to 10 Mar 2025 (12:00 AM - 11:59 PM each day)"});
    // no figures, not even zeros: the hero says the report did not load
    EXPECT_EQ(values(view, "loadFailureText"), QStringList{"Could not load the report"});
    // These labels must be absent, not merely blank, since a zero on the page could be taken for a
    // real day without sales.
    EXPECT_TRUE(values(view, "metricValue").isEmpty());
    EXPECT_TRUE(values(view, "channelFigure").isEmpty());
    EXPECT_EQ(view->findChildren<QWidget *>("tableHeading").size(), 0);
    EXPECT_FALSE(hasText(view, "● Audited Data"));

    // The export button is still there after a failed load. Pressing it explains the failure
    // instead of writing a CSV with no days in it.
    view->findChild<QPushButton *>("exportCsvButton")->click();
    EXPECT_EQ(lastToastText(), "The report could not be loaded; nothing was exported");

    // one day chosen: the line drops "each day"; still no range word
    view->periodBar()->choosePreset("Today");
    ASSERT_TRUE(spinUntil([&] { return backend.count("GET", "/api/v1/reports/sales") == 2; }));
    settle();
    // Read only after the count has reached 2; taken earlier, last() would still be the opening
    // request for the whole month.
    const auto second = backend.requests("GET", "/api/v1/reports/sales").last();
    EXPECT_EQ(second.queryValue("start_date"), "2025-03-10");
    EXPECT_EQ(second.queryValue("end_date"), "2025-03-10");
    EXPECT_TRUE(second.queryValue("date_range_type").isEmpty());
    EXPECT_EQ(values(view, "periodLine"), QStringList{"Sales ledger for 10 Mar 2025 (12:00 AM - 11:59 PM)"});
    EXPECT_EQ(values(view, "loadFailureText"), QStringList{"Could not load the report"});
}

TEST_F(SalesReportView, AFailedLoadOfANewPeriodShowsNoFiguresOfTheOldOneAndRetries)
{
    ScopedClockOverride clock(kNow);
    signIn();
    // A good first reply puts real figures on screen. Without them the test could not tell a
    // cleared page from one that never had anything to clear.
    const char *month = R"({"success": true, "data": {"sales": [
        {"date": "2025-03-08", "total_orders": 5, "total_amount": 1250.5}]}})";
    backend.on("GET", "/api/v1/reports/sales", FixtureReply::json(month));
    auto *view = new RestaurantSalesReportView(controller->reports(), controller->session());
    auto *area = host(view, 1280);
    ASSERT_TRUE(spinUntil([&] { return shownRows(view).size() == 1; }));

    // Registering the same method and path again changes the answer for the requests that follow,
    // so the row already shown stays until the period is changed.
    backend.on("GET", "/api/v1/reports/sales", FixtureReply::json(R"({"success": false})", 500));
    view->periodBar()->choosePreset("Today");
    ASSERT_TRUE(spinUntil([&] { return !values(view, "loadFailureText").isEmpty(); }));
    settle();
    // The line already names the new day although its load failed. Any figure left over from the
    // month would therefore be read as the sales of 10 March.
    EXPECT_EQ(values(view, "periodLine"), QStringList{"Sales ledger for 10 Mar 2025 (12:00 AM - 11:59 PM)"});
    EXPECT_TRUE(values(view, "metricValue").isEmpty()); // not the month's ₹1,250.50
    EXPECT_EQ(shownRows(view).size(), 0);
    view->findChild<QPushButton *>("exportCsvButton")->click();
    EXPECT_EQ(lastToastText(), "The report could not be loaded; nothing was exported");
    grabToPng(area, "sales_report_failed");

    backend.on("GET", "/api/v1/reports/sales", FixtureReply::json(R"({"success": true, "data": {"sales": [
        {"date": "2025-03-10", "total_orders": 2, "total_amount": 99}]}})"));
    // Retry asks again for the period now chosen, not for the one the page opened with; the start
    // date checked below is 10 March and not 1 March.
    view->findChild<QPushButton *>("retryButton")->click();
    ASSERT_TRUE(spinUntil([&] { return values(view, "loadFailureText").isEmpty(); }));
    settle();
    EXPECT_EQ(backend.requests("GET", "/api/v1/reports/sales").last().queryValue("start_date"), "2025-03-10");
    EXPECT_EQ(values(view, "metricValue").first(), "₹99.00");
}

TEST_F(SalesReportView, FiguresPanelsLedgerAndSearchAtBothWidths)
{
    ScopedClockOverride clock(kNow);
    signIn();
    // The summary holds just two keys, so the tiles mix both sources: received comes from the
    // summary, while revenue, orders and dues have to be summed from the three days.
    backend.on("GET", "/api/v1/reports/sales", FixtureReply::json(R"({"success": true, "data": {
        "sales": [
          {"date": "2025-03-01", "total_orders": 1, "total_amount": 1200, "cash_amount": 700, "upi_amount": 300,
           "card_amount": 100, "razorpay_amount": 100, "outstanding_amount": 0.01},
          {"date": "2025-03-02", "total_orders": 4, "total_amount": 800, "cash_amount": 800, "outstanding_amount": 0},
          {"date": "2025-03-03", "total_orders": 2, "total_amount": 450.5, "upi_amount": 450.5, "outstanding_amount": 20}],
        "summary": {"stripe_amount": 100, "total_received_payments": 2000}}})"));
    auto *view = new RestaurantSalesReportView(controller->reports(), controller->session());
    auto *area = host(view, 1280, 1400);
    ASSERT_TRUE(spinUntil([&] { return shownRows(view).size() == 3; }));
    settle();
    // Revenue is 1200 + 800 + 450.5, orders are 1 + 4 + 2, received is the summary's 2000, and
    // dues are 0.01 + 0 + 20.
    EXPECT_EQ(values(view, "metricValue"), (QStringList{"₹2,450.50", "7", "₹2,000.00", "₹20.01"}));
    EXPECT_EQ(values(view, "metricCaption").last(), "Pending settlements");
    // channel total 2550.5 = the seven channels (Stripe from the summary), not total received
    EXPECT_EQ(panelBadges(view), (QStringList{"₹2,550.50", "Action Needed"}));
    const auto channels = values(view, "channelFigure");
    ASSERT_EQ(channels.size(), 6); // Stripe shown, Flutterwave not
    // UPI comes first with 300 + 450.5 = 750.5. Its share is taken of the channel total: 750.5 /
    // 2550.5 = 29.4%. Taken of the 2000 received it would be 37.5%.
    EXPECT_EQ(channels[0], "₹750.50 (29.4%)");
    EXPECT_EQ(values(view, "statValue"), (QStringList{"₹20.01", "2 orders"}));
    EXPECT_TRUE(hasText(view, "1 Order"));
    // One paisa is enough to make a day due, with no rounding down to "Settled"; the day with
    // exactly 0 outstanding supplies that label.
    EXPECT_TRUE(hasText(view, "₹0.01 Due"));
    EXPECT_TRUE(hasText(view, "Settled"));
    // a ledger pill is never narrower than its text: a cell without room wraps them
    const auto pillsShowTheirWholeText = [&](int width) {
        // Counts the pills checked, because the loops would pass without testing anything if no
        // pill were visible. Three days with one "Card" pill each must give 3.
        int seen = 0;
        for (QWidget *row : shownRows(view))
            for (auto *pill : row->findChildren<QLabel *>())
                if (pill->isVisibleTo(row) && pill->text().startsWith(QStringLiteral("Card "))) {
                    ++seen;
                    // Compares the inner width, without the margins, with the width of the text in
                    // the pill's own font, so a pill that clips its last letters fails here.
                    EXPECT_GE(pill->contentsRect().width(), pill->fontMetrics().horizontalAdvance(pill->text()))
                        << width << " " << pill->text().toStdString();
                }
        EXPECT_EQ(seen, 3) << width;
    };
    pillsShowTheirWholeText(1280);
    resizeHost(area, 900); // the narrowest width with the table
    settle();
    // Confirms that the table is still in use at 900. The card layout has no table rows, so the
    // pill check that follows would have nothing to look at.
    ASSERT_EQ(shownRows(view).size(), 3);
    pillsShowTheirWholeText(900);
    resizeHost(area, 1280);
    settle();
    // wide: the four tiles on one line
    auto tiles = view->findChildren<QWidget *>("metricTile");
    ASSERT_EQ(tiles.size(), 4);
    // Positions are mapped to the view because the tiles' own coordinates are relative to their
    // parents and cannot be compared directly.
    EXPECT_EQ(tiles[0]->mapTo(view, QPoint()).y(), tiles[3]->mapTo(view, QPoint()).y());
    grabToPng(area, "sales_report_1280");

    // typing into the search of a scrolled page keeps the page where it is
    area->resize(1280, 420);
    settle();
    area->verticalScrollBar()->setValue(360);
    // The value is read back because a scroll bar limits what it is given to its range, so it may
    // hold less than 360. The assertion below rules out 0, where a jump to the top would go
    // unnoticed.
    const int scrolled = area->verticalScrollBar()->value();
    ASSERT_GT(scrolled, 0);
    // The three prefixes all match "Mar", so the page keeps its rows and its height. A changed
    // scroll position can then come only from the rebuild.
    for (const char *typed : {"m", "ma", "mar"}) { // every day still matches
        view->searchField()->setText(typed);
        // fast typing can lay the page out before the rebuilt parts are shown
        view->rebuildNow();
        // Delivers pending layout requests alone, for all receivers, before anything else in the
        // queue. Repeating it also covers requests posted while the layouts of an earlier pass
        // were being worked out.
        for (int pass = 0; pass < 3; ++pass)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        settle();
        EXPECT_EQ(area->verticalScrollBar()->value(), scrolled) << typed;
    }
    area->resize(1280, 1400);
    settle();

    // a search narrows the ledger and the figures the summary lacks; no request
    view->searchField()->setText("  02 mar ");
    settle();
    // The query is trimmed before use; the spaces typed around "02 mar" would otherwise have to
    // occur in the date text for the day to match.
    EXPECT_EQ(view->searchQuery(), "02 mar");
    EXPECT_EQ(shownRows(view).size(), 1);
    // Revenue, orders and dues are now those of 2 March alone, while received stays at the
    // summary's 2000: a search cannot narrow a figure the summary supplies.
    EXPECT_EQ(values(view, "metricValue"), (QStringList{"₹800.00", "4", "₹2,000.00", "₹0.00"}));
    EXPECT_EQ(backend.count("GET", "/api/v1/reports/sales"), 1);
    view->searchField()->clear();

    // narrow: two rows of tiles, cards instead of the table
    resizeHost(area, 700);
    settle();
    EXPECT_EQ(shownRows(view).size(), 0);
    // The tiles are looked up afresh because a change of layout may have replaced the widgets
    // found earlier.
    tiles = view->findChildren<QWidget *>("metricTile");
    ASSERT_EQ(tiles.size(), 4);
    EXPECT_EQ(tiles[0]->mapTo(view, QPoint()).y(), tiles[1]->mapTo(view, QPoint()).y());
    EXPECT_LT(tiles[1]->mapTo(view, QPoint()).y(), tiles[2]->mapTo(view, QPoint()).y());
    EXPECT_EQ(rowCards(view), 3);
    EXPECT_LE(view->width(), 700);
    grabToPng(area, "sales_report_700");
    resizeHost(area, 400);
    EXPECT_LE(view->width(), 400);
    grabToPng(area, "sales_report_400");
}

TEST_F(SalesReportView, DaysWithoutDishLinesOfferNoBreakdownAndTheExportHoldsEveryDay)
{
    ScopedClockOverride clock(kNow);
    ScratchDownloads downloads;
    signIn();
    // Both days lie in January although the page asks for March. They are shown all the same, so
    // the view takes the reply's rows as sent and does not filter them by period.
    backend.on("GET", "/api/v1/reports/sales", FixtureReply::json(R"({"success": true, "data": {"sales": [
          {"date": "2025-01-05", "total_orders": 3, "total_amount": 300.5},
          {"date": "2025-01-06", "total_orders": 1, "total_amount": 10}]}})"));
    auto *view = new RestaurantSalesReportView(controller->reports(), controller->session());
    host(view, 1280);
    ASSERT_TRUE(spinUntil([&] { return shownRows(view).size() == 2; }));
    settle();
    // the ledger holds no dish lines for its days: no button opens an empty sheet
    for (auto *button : view->findChildren<QPushButton *>("breakdownButton"))
        EXPECT_FALSE(button->isVisibleTo(view));

    // the search hides a day; the export still holds both days
    view->searchField()->setText("06 jan");
    settle();
    ASSERT_EQ(shownRows(view).size(), 1);
    view->findChild<QPushButton *>("exportCsvButton")->click();
    const QString csv = downloads.waitForFile("restaurant_sales_report_");
    // Three newlines are the header and two days. An export of the filtered ledger would have two.
    EXPECT_EQ(csv.count('\n'), 3);
    // The hidden day keeps number 1, so the numbering follows the whole ledger. The six zeros are
    // the five channels and the due amount, none of which the reply sent.
    EXPECT_TRUE(csv.contains("1,\"2025-01-05\",3,0.00,0.00,0.00,0.00,0.00,0.00,300.50\n"));
}

// A day with lines: one row per dish, and the foot sums the quantities, the
// taxes and the totals with tax of all of them; the cross closes the sheet
// and the wait on it ends.
TEST_F(SalesReportView, BreakdownSheetSumsTheDaysLines)
{
    auto *screen = new QWidget;
    host(screen, 900);
    SalesReportDailyItem day;
    day.date = QDateTime(QDate(2025, 1, 7), QTime(12, 0));
    day.totalOrders = 4;
    // The totals agree with the other fields: 2 × 150 + 15 = 315 and 3 × 60 + 9.5 = 189.5.
    day.items = {{.itemName = "Paneer Tikka", .quantity = 2, .averagePrice = 150, .taxAmount = 15, .totalIncludingTax = 315},
                 {.itemName = "Sweet Lassi", .quantity = 3, .averagePrice = 60, .taxAmount = 9.5, .totalIncludingTax = 189.5}};
    // Shared with the coroutine, which may still be waiting when a failed ASSERT leaves this
    // function. A reference to a local bool would then dangle.
    auto closed = std::make_shared<bool>(false);
    // The lambda captures nothing and takes its data by value. Parameters are copied into the
    // coroutine's frame, whereas captures would live in the temporary lambda object, which is gone
    // once the statement ends and before the sheet is closed.
    [](QWidget *context, SalesReportDailyItem shown, std::shared_ptr<bool> done) -> QCoro::Task<void> {
        co_await RestaurantSalesReportView::_showItemsBreakdownModal(context, shown, false);
        *done = true;
    }(screen, day, closed);
    auto *sheet = openDialog("itemsBreakdownSheet");
    ASSERT_TRUE(sheet);
    settle();
    EXPECT_EQ(sheet->findChild<QLabel *>("breakdownSubtitle")->text(), "07 January, 2025 · 4 orders");
    EXPECT_FALSE(sheet->findChild<QWidget *>("breakdownEmpty"));
    auto *list = sheet->findChild<QScrollArea *>("breakdownList");
    ASSERT_TRUE(list);
    // Searches the list alone, so that a figure in the foot or the heading cannot stand in for a
    // missing dish row.
    for (const char *text : {"Paneer Tikka", "2", "₹150.00", "₹315.00", "Sweet Lassi", "3", "₹60.00", "₹189.50"})
        EXPECT_TRUE(hasText(list->widget(), QString::fromUtf8(text))) << text;
    auto *footer = sheet->findChild<QWidget *>("breakdownFooter");
    ASSERT_TRUE(footer);
    // The foot is summed from the two dishes: 2 + 3 = 5 units, 15 + 9.5 = 24.50 tax and 315 +
    // 189.5 = 504.50 in total.
    for (const char *text : {"Total Quantity Sold: 5 units", "Included Taxes: ₹24.50", "Grand Total", "₹504.50"})
        EXPECT_TRUE(hasText(footer, QString::fromUtf8(text))) << text;
    EXPECT_FALSE(*closed);
    sheet->findChild<QPushButton *>("closeButton")->click();
    ASSERT_TRUE(spinUntil([&] { return *closed; }));
    EXPECT_FALSE(openDialog("itemsBreakdownSheet"));
}

TEST_F(SalesReportView, PickersReloadOnlyWhenAValueIsPicked)
{
    ScopedClockOverride clock(kNow);
    signIn();
    // A failing reply is enough here: the test looks at the requests and the period controls,
    // which work without a loaded report.
    backend.on("GET", "/api/v1/reports/sales", FixtureReply::json(R"({"success": false})"));
    auto *view = new RestaurantSalesReportView(controller->reports(), controller->session());
    host(view, 1280);
    ASSERT_TRUE(spinUntil([&] { return backend.count("GET", "/api/v1/reports/sales") == 1; }));
    auto *bar = view->periodBar();

    // a cancelled date picker changes nothing
    bar->startDateButton()->click();
    auto *picker = openDialog("reportDatePicker");
    ASSERT_TRUE(picker);
    auto *calendar = picker->findChild<QCalendarWidget *>();
    EXPECT_EQ(calendar->selectedDate(), QDate(2025, 3, 1));
    EXPECT_EQ(calendar->minimumDate(), QDate(2020, 1, 1));
    EXPECT_EQ(calendar->maximumDate(), QDate(2030, 1, 1));
    grabToPng(picker, "report_date_picker");
    // Changes the picker's own selection before cancelling. Without this a cancel that wrongly
    // applied the date would set the same day again and go unnoticed.
    calendar->setSelectedDate(QDate(2025, 2, 20));
    clickIn(picker, "pickerCancel");
    ASSERT_TRUE(spinUntil([&] { return !openDialog("reportDatePicker"); }));
    settle();
    EXPECT_EQ(backend.count("GET", "/api/v1/reports/sales"), 1);
    EXPECT_EQ(bar->startDateButton()->text(), "01 Mar 2025");

    // a picked end date before the start takes the start with it; the box says "Custom"
    bar->endDateButton()->click();
    picker = openDialog("reportDatePicker");
    ASSERT_TRUE(picker);
    picker->findChild<QCalendarWidget *>()->setSelectedDate(QDate(2025, 2, 20));
    clickIn(picker, "pickerOk");
    ASSERT_TRUE(spinUntil([&] { return backend.count("GET", "/api/v1/reports/sales") == 2; }));
    EXPECT_EQ(backend.requests("GET", "/api/v1/reports/sales").last().queryValue("end_date"), "2025-02-20");
    // an end before the start takes the start with it: no range runs backwards
    EXPECT_EQ(backend.requests("GET", "/api/v1/reports/sales").last().queryValue("start_date"), "2025-02-20");
    // A combo box shows its placeholder only while no entry is selected, so index -1 is what makes
    // "Custom" visible; it is not an entry of the list.
    EXPECT_EQ(bar->presetBox()->currentIndex(), -1);
    EXPECT_EQ(bar->presetBox()->placeholderText(), "Custom");

    // a picked time: hour and minute with leading zeros
    bar->startTimeButton()->click();
    picker = openDialog("reportTimePicker");
    ASSERT_TRUE(picker);
    picker->findChild<QTimeEdit *>()->setTime(QTime(9, 5));
    grabToPng(picker, "report_time_picker");
    clickIn(picker, "pickerOk");
    ASSERT_TRUE(spinUntil([&] { return backend.count("GET", "/api/v1/reports/sales") == 3; }));
    EXPECT_EQ(backend.requests("GET", "/api/v1/reports/sales").last().queryValue("start_time"), "09:05");
    EXPECT_EQ(bar->startTimeButton()->text(), "09:05 AM");
    settle();
    QStringList line;
    for (auto *l : view->findChildren<QLabel *>("periodLine"))
        line << l->text();
    // The earlier end date pick moved both ends to 20 February, which is why the line has its
    // one-day form, without "each day".
    EXPECT_EQ(line, QStringList{"Sales ledger for 20 Feb 2025 (09:05 AM - 11:59 PM)"});
}

} // namespace
} // namespace dinevo::test
