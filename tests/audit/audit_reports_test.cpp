// Audit reports: the shared frame (presets, period words, local date filter,
// pages, layouts), the cancelled orders and removed KOT items readers, figures
// and exports, and the expense report's rows, tabs, "Pay" and exports.

#include "shell/permission_guard.h"
#include "views/views_fixture.h"
#include "restaurant/controllers/stores/session_store.h"

#include "platform/clock.h"
#include "restaurant/controllers/controller_support.h"
#include "restaurant/controllers/stores/reports_store.h"
#include "restaurant/views/reports/restaurant_cancelled_orders_report_view.h"
#include "restaurant/views/reports/restaurant_expense_report_view.h"
#include "restaurant/views/reports/restaurant_removed_kot_items_report_view.h"
#include "widgets/elided_label.h"
#include "widgets/ui/list_pager.h"
#include "restaurant/controllers/stores/money_store.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

namespace dinevo::test {
namespace {

// Parsing keeps JSON types apart, so a fixture's 2.0 arrives as a floating-point value while 2 is
// an integer and "2" is text. The readers tested below treat these differently. Malformed JSON
// makes parse throw, so a mistyped fixture fails its test instead of reading as an empty row.
QVariantMap row(const char *json)
{
    // As the controller keeps a backend row.
    return ctl::toVariantMap(nlohmann::json::parse(json));
}

// A Monday, 10:00 local time.
const QDateTime kMonday(QDate(2025, 3, 10), QTime(10, 0));

// Base of the screen tests. It gives the session a role that may export and pay, owns the views a
// test opens, and undoes the process-wide state a test may change: the notices, the date picker
// and the clock.
class AuditFixture : public ViewsFixture {
protected:
    void SetUp() override
    {
        ViewsFixture::SetUp();
        // Several tests check the latest toast, and one spins until an error toast appears. A
        // notice left by an earlier test would satisfy that wait too soon.
        notice::clearHistory();
        controller->session().userRoles = QStringList{"Restaurant Admin"}; // may export and manage expenses
    }
    void TearDown() override
    {
        // The views were built from the controller's stores and session, so they are destroyed
        // before the base fixture takes down its own state.
        views.clear();
        // The picker is set on the frame class and not on one view, so a fake left here would
        // answer the next test's date buttons. An empty function removes it.
        AuditReportFrame::setDatePicker({});
        Clock::reset();
        ViewsFixture::TearDown();
    }
    // An audit screen built with the stores it takes, as the catalogue builds it.
    template <class V> V *build()
    {
        // Only the branch that fits V is instantiated, so each constructor call has to compile for
        // its own view type alone. The expense screen also takes the money store. The caller owns
        // the returned pointer.
        if constexpr (std::is_same_v<V, RestaurantExpenseReportView>)
            return new V(controller->reports(), controller->money(), controller->session());
        else
            return new V(controller->reports(), controller->session());
    }
    template <class V> V *open(int width)
    {
        // The view is owned from the moment it is built, so it is freed even if showing it throws.
        // The width is left to the caller because the layout depends on it; the height is fixed at
        // 900.
        auto view = std::unique_ptr<V>(build<V>());
        auto *raw = view.get();
        showAt(raw, width, 900);
        settle();
        // Ownership moves to the fixture, and the raw pointer handed back stays valid until
        // TearDown. Callers must not delete it.
        views.push_back(std::move(view));
        return raw;
    }
    // Gathers the text of the labels below root. The default name is a null string, which
    // findChildren takes as "any name"; a given name must equal the object name exactly.
    static QStringList texts(const QWidget *root, const QString &name = {})
    {
        QStringList out;
        for (auto *l : root->findChildren<QLabel *>(name))
            if (l->isVisibleTo(const_cast<QWidget *>(root)) || true)
                out << l->text();
        // Elided labels are looked up in a pass of their own and their texts come after those of
        // the QLabels. The order of the list therefore follows the class first, not the position
        // on screen.
        for (auto *l : root->findChildren<ElidedLabel *>(name))
            out << l->text();
        return out;
    }
    // Joins the texts inside one named card or panel with '|', so a test can look for a figure
    // without knowing which label holds it. The named widget has to exist already, so callers wait
    // for the data and settle first.
    static QString one(const QWidget *root, const QString &name)
    {
        const auto all = texts(root->findChild<QWidget *>(name), {});
        return all.join(QLatin1Char('|'));
    }
    // Keeps every view passed through open() alive for the whole test. Deleting through QWidget is
    // fine, as its destructor is virtual.
    std::vector<std::unique_ptr<QWidget>> views;
};

// ---------------------------------------------------------------------------
// Frame rules
// ---------------------------------------------------------------------------

TEST(AuditFrameRules, PeriodLineAndDateWindow)
{
    const QDateTime d1(QDate(2025, 3, 10), QTime(0, 0));
    // Equal ends give the one-day wording with "for"; different ends give "from ... to ...".
    EXPECT_EQ(AuditReport::periodLine("Cancelled orders audit", d1, d1), "Cancelled orders audit for 10 Mar 2025");
    EXPECT_EQ(AuditReport::periodLine("Expense data", d1, d1.addDays(2)), "Expense data from 10 Mar 2025 to 12 Mar 2025");

    // "Last 7 Days" at 15:30 keeps rows from 15:29:59 seven days ago on.
    const QDateTime now(QDate(2025, 3, 10), QTime(15, 30));
    const QDateTime start = now.addDays(-7);
    // The start here is 3 Mar 15:30. A row one minute earlier, at 15:29, is out, while a row at
    // exactly 15:30 is in, so the time of day of the start counts.
    EXPECT_FALSE(AuditReport::inPeriod(start.addSecs(-60), start, now));
    EXPECT_TRUE(AuditReport::inPeriod(start, start, now));
    // The whole end day passes; its following midnight does not.
    EXPECT_TRUE(AuditReport::inPeriod(QDateTime(QDate(2025, 3, 10), QTime(23, 59)), d1.addDays(-3), d1));
    // The end passed is 10 Mar 00:00, and still 23:59 of that day was accepted above. Unlike the
    // start, the end counts by its date and not by its time.
    EXPECT_FALSE(AuditReport::inPeriod(QDateTime(QDate(2025, 3, 11), QTime(0, 0)), d1.addDays(-3), d1));
}

TEST(AuditFrameRules, ReadersOfBackendValues)
{
    // Numbers keep their kind when turned into text: an integer 12 gives "12", but a double 2.0
    // gives "2.0" with its decimal.
    EXPECT_EQ(AuditReport::text(QVariant::fromValue<qlonglong>(12)), "12");
    EXPECT_EQ(AuditReport::text(QVariant(2.0)), "2.0");
    // Text holding a whole number is accepted, but a double is refused even when its value is
    // whole. This is a rule about the type, and the removed KOT reader shows the same effect: a
    // quantity of 2.0 there falls back to 1.
    EXPECT_EQ(AuditReport::wholeNumber(QVariant("2")), 2);
    EXPECT_FALSE(AuditReport::wholeNumber(QVariant(2.0)).has_value());
    EXPECT_FALSE(AuditReport::wholeNumber(QVariant("2.5")).has_value());
    EXPECT_EQ(AuditReport::decimalNumber(QVariant("80")), 80.0);
    // A time marked Z stays in UTC: 08:15 is read back as 08:15 and not shifted to local time.
    // Text that is no date gives an empty optional, which leaves the fallback to the caller.
    const auto utc = AuditReport::isoDateTime(QVariant("2025-03-10T08:15:00Z"));
    ASSERT_TRUE(utc);
    EXPECT_EQ(utc->timeSpec(), Qt::UTC);
    EXPECT_EQ(utc->toString("HH:mm"), "08:15");
    EXPECT_FALSE(AuditReport::isoDateTime(QVariant("not a date")).has_value());
}

// ---------------------------------------------------------------------------
// Frame behaviour (on the cancelled orders and removed KOT items screens)
// ---------------------------------------------------------------------------

class AuditFrameTest : public AuditFixture {};

TEST_F(AuditFrameTest, OpensOnTheCurrentWeekAndSendsSnakeCaseWords)
{
    backend.on("GET", "/api/v1/reports/cancelled-orders", FixtureReply::json(R"({"success": true, "data": {}})"));
    {
        // The clock has to be fixed before the view is built, because the constructor already
        // works out the dates of its preset.
        ScopedClockOverride clock(kMonday);
        auto *view = open<RestaurantCancelledOrdersReportView>(1200);
        ASSERT_TRUE(backend.waitForRequests(1));
        EXPECT_EQ(view->dateRangeType(), "Current Week");
        // The week starts on Monday and the clock stands on one, so From and To fall on the same
        // day. That is why the period line uses the one-day wording and both dates sent are
        // 2025-03-10.
        EXPECT_EQ(view->startDate(), QDateTime(kMonday.date(), QTime(0, 0)));
        EXPECT_EQ(texts(view, "periodLine"), QStringList{"Cancelled orders audit for 10 Mar 2025"});
        const auto req = backend.last("GET", "/api/v1/reports/cancelled-orders");
        ASSERT_TRUE(req);
        // The preset is shown as "Current Week" but sent as "current_week". The expense report
        // further down uses other words for its presets.
        EXPECT_EQ(req->queryValue("date_range_type"), "current_week");
        EXPECT_EQ(req->queryValue("start_date"), "2025-03-10");
        EXPECT_EQ(req->queryValue("end_date"), "2025-03-10");
        EXPECT_EQ(view->dateRangeOptions().size(), 8);
    }
    {
        // A Sunday: From is the Monday six days earlier.
        ScopedClockOverride clock(QDateTime(QDate(2025, 3, 16), QTime(9, 0)));
        // Built on the stack and never shown, which is enough here because the dates are set at
        // construction.
        RestaurantCancelledOrdersReportView view(controller->reports(), controller->session());
        EXPECT_EQ(view.startDate().date(), QDate(2025, 3, 10));
        EXPECT_EQ(view.endDate().date(), QDate(2025, 3, 16));
    }
}

TEST_F(AuditFrameTest, PresetChangeAndPickedDatesReloadAPickedDateMakingItCustom)
{
    backend.on("GET", "/api/v1/reports/removed-kot-items", FixtureReply::json(R"({"success": true, "data": {}})"));
    // The middle of January makes "Last Month" cross a year boundary, and the 15:30 time makes it
    // visible if a time of day slipped into a date.
    ScopedClockOverride clock(QDateTime(QDate(2025, 1, 15), QTime(15, 30)));
    auto *view = open<RestaurantRemovedKotItemsReportView>(1200);
    ASSERT_TRUE(backend.waitForRequests(1));
    EXPECT_EQ(view->dateRangeOptions().last(), "All Time");

    view->_onDateRangeTypeChanged(QStringLiteral("Last Month"));
    ASSERT_TRUE(backend.waitForRequests(2));
    // From 15 Jan 2025 one month back is December 2024, so the range has to change the year as
    // well and end on the 31st.
    EXPECT_EQ(view->startDate().date(), QDate(2024, 12, 1));
    EXPECT_EQ(view->endDate().date(), QDate(2024, 12, 31));
    auto req = backend.last("GET", "/api/v1/reports/removed-kot-items");
    EXPECT_EQ(req->queryValue("date_range_type"), "last_month");

    // On this screen "All Time" still sends dates, from the fixed 2020-01-01 up to today on the
    // overridden clock. The expense report sends none for the same preset.
    view->_onDateRangeTypeChanged(QStringLiteral("All Time"));
    ASSERT_TRUE(backend.waitForRequests(3));
    req = backend.last("GET", "/api/v1/reports/removed-kot-items");
    EXPECT_EQ(req->queryValue("date_range_type"), "all_time");
    EXPECT_EQ(req->queryValue("start_date"), "2020-01-01");
    EXPECT_EQ(req->queryValue("end_date"), "2025-01-15");

    // The wait for a fourth request further down would not notice a reload here; the exact count
    // at the end of the test does.
    view->_onDateRangeTypeChanged(std::nullopt); // nothing happens
    // Stands in for the date dialog. It answers at once through co_return and also checks that the
    // dialog would open on the From date in force, here the 2020-01-01 of "All Time".
    AuditReportFrame::setDatePicker([](QWidget *, QDate initial) -> QCoro::Task<std::optional<QDate>> {
        EXPECT_EQ(initial, QDate(2020, 1, 1));
        co_return QDate(2024, 6, 1);
    });
    view->fromButton()->click();
    ASSERT_TRUE(backend.waitForRequests(4));
    req = backend.last("GET", "/api/v1/reports/removed-kot-items");
    EXPECT_EQ(req->queryValue("start_date"), "2024-06-01");
    // Dates picked by hand are no preset: "Custom", with no range word.
    EXPECT_FALSE(req->rawQuery.contains("date_range_type"));
    EXPECT_EQ(view->dateRangeType(), "Custom");
    settle();
    EXPECT_EQ(view->fromButton()->text(), "01 Jun 2024");

    // A picker that returns no date stands for a dismissed dialog, which must leave the period as
    // it is.
    AuditReportFrame::setDatePicker([](QWidget *, QDate) -> QCoro::Task<std::optional<QDate>> { co_return std::nullopt; });
    view->toButton()->click();
    settle();
    // The four requests are the opening, "Last Month", "All Time" and the picked From date. A
    // fifth would mean that the null preset or the dismissed dialog had reloaded the report.
    EXPECT_EQ(backend.count("GET", "/api/v1/reports/removed-kot-items"), 4);
}

// Builds n cancelled rows on the Monday at 09:00 + i minutes.
nlohmann::json cancelledRows(int n, const std::string &reason = "Guest left")
{
    // Order numbers run from 100, and the minute wraps at 60 so that the time stays valid for
    // longer lists. All rows fall before the 10:00 of kMonday and so inside its week. The total is
    // text on purpose, so sums over these rows also cover reading amounts from strings.
    auto list = nlohmann::json::array();
    for (int i = 0; i < n; ++i)
        list.push_back({{"order_number", 100 + i},
                        {"cancel_reason", reason},
                        {"cancelled_by", "Ravi"},
                        {"total", "50"},
                        {"updated_at", QDateTime(kMonday.date(), QTime(9, i % 60)).toString(Qt::ISODate).toStdString()}});
    return list;
}

TEST_F(AuditFrameTest, PagesOfTwentyWithTheBarAndTheTableSwitchAt960)
{
    // 21 rows are one more than a page holds, the smallest list that needs a second page.
    ScopedClockOverride clock(kMonday);
    nlohmann::json list = nlohmann::json::array();
    for (const auto &r : cancelledRows(21))
        list.push_back(r);
    backend.on("GET", "/api/v1/reports/cancelled-orders",
               FixtureReply::json(nlohmann::json{{"success", true}, {"data", {{"cancelled_orders", list}}}}));
    // 960 is the narrowest width that still gives the table; the resize to 959 below must switch
    // to cards.
    auto *view = open<RestaurantCancelledOrdersReportView>(960);
    // The pager exists only once rows have arrived, so its appearance marks the reply as shown.
    ASSERT_TRUE(spinUntil([&] { return view->pagerBar() != nullptr; }));
    EXPECT_TRUE(view->isTableLayout());
    EXPECT_EQ(view->pagerBar()->summaryLabel()->text(), "Showing 1-20 of 21 entries");
    view->pagerBar()->nextButton()->click();
    settle();
    EXPECT_EQ(view->pagerBar()->summaryLabel()->text(), "Showing 21-21 of 21 entries");
    EXPECT_EQ(view->pagerBar()->pageLabel()->text(), "Page 2 of 2");
    EXPECT_FALSE(view->pagerBar()->nextButton()->isEnabled());
    EXPECT_EQ(view->findChildren<QWidget *>("cancelledRow").size(), 1);
    // Footer counts every filtered row, not the page's.
    EXPECT_EQ(texts(view, "footerText"), QStringList{"TOTAL CANCELLED ORDERS (21 Records)"});

    // One pixel below the limit. The view is still on page 2, so the single card found afterwards
    // also shows that changing the layout keeps the page; page 1 would give twenty.
    view->resize(959, 900);
    settle();
    EXPECT_FALSE(view->isTableLayout());
    EXPECT_EQ(view->findChildren<QWidget *>("cancelledCard").size(), 1);
    EXPECT_EQ(view->findChild<QWidget *>("statCards")->property("perRow").toInt(), 2);

    // A search change goes back to page 1 and narrows the rows.
    view->searchField()->setText(QStringLiteral("order #105"));
    settle();
    // Without the return to page 1 the view would stay on a page that no longer exists, since only
    // order 105 is left. The search text is in small letters and includes the "order #" prefix, so
    // it matches the displayed number regardless of case.
    EXPECT_EQ(view->currentPage(), 1);
    EXPECT_EQ(view->filteredRows().size(), 1);

    view->searchField()->setText(QStringLiteral("nothing like it"));
    settle();
    // With no rows left there is no pager at all, so pagerBar() gives null and callers have to
    // check it before use.
    EXPECT_FALSE(view->pagerBar());
    EXPECT_EQ(texts(view, "emptyTitle"), QStringList{"No Cancelled Orders Recorded"});
}

// ---------------------------------------------------------------------------
// Cancelled orders
// ---------------------------------------------------------------------------

TEST(CancelledOrdersRules, ReadingRows)
{
    const QDateTime now(QDate(2025, 3, 10), QTime(12, 0));
    // The current time is passed into the reader, so rows without a readable date have a result
    // that can be checked exactly.
    const auto read = [&](const char *json) { return RestaurantCancelledOrdersReportView::readRow(row(json), now); };

    // Text that is itself JSON is not shown as a reason; the default takes its place. A nested
    // object is different: its name is used. A reason of spaces counts as missing.
    EXPECT_EQ(read(R"({"cancel_reason_text": "{\"a\":1}"})").cancelReason, "Cancelled from Kitchen");
    EXPECT_EQ(read(R"({"reason": {"name": "Wrong dish"}})").cancelReason, "Wrong dish");
    EXPECT_EQ(read(R"({"cancel_reason": "  "})").cancelReason, "Cancelled from Kitchen");
    // A blank name is treated like an absent one, and the role then takes the same default as the
    // name.
    const auto blank = read(R"({"cancelled_by": " "})");
    EXPECT_EQ(blank.cancelledBy, "Staff");
    EXPECT_EQ(blank.cancelledByRole, "Staff");
    const auto person = read(R"({"cancelled_by_user": {"name": "Meena", "profile_photo_url": "http://x/p.png",
                                  "roles": [{"display_name": "Manager"}]}})");
    EXPECT_EQ(person.cancelledBy, "Meena");
    EXPECT_EQ(person.cancelledByRole, "Manager");
    EXPECT_EQ(person.cancelledByPhotoUrl, "http://x/p.png");

    // The word "Table" is put before a bare code or number, so 9 becomes "Table 9". Text that
    // already starts with it in any letter case, such as "table 9", is left alone. Without a table
    // the order type is used, and without that "Direct / POS".
    EXPECT_EQ(read(R"({"table": {"table_code": "T4"}})").sourceLabel, "Table T4");
    EXPECT_EQ(read(R"({"table_number": "table 9"})").sourceLabel, "table 9");
    EXPECT_EQ(read(R"({"table_number": 9})").sourceLabel, "Table 9");
    EXPECT_EQ(read(R"({"order_type": "Takeaway"})").sourceLabel, "Takeaway");
    EXPECT_EQ(read(R"({})").sourceLabel, "Direct / POS");

    // The form of the number shows where it came from: order_number gives "Order #57", a bare id
    // gives "#12", and neither gives "N/A". A number already formatted by the backend wins over
    // order_number and is taken unchanged.
    EXPECT_EQ(read(R"({"order_number": 57})").orderNumber, "Order #57");
    EXPECT_EQ(read(R"({"id": 12})").orderNumber, "#12");
    EXPECT_EQ(read(R"({})").orderNumber, "N/A");
    EXPECT_EQ(read(R"({"formatted_order_number": "F-1", "order_number": 5})").orderNumber, "F-1");

    // The nested customer has an empty name, so the flat fields are used. The phone comes from
    // them as well: "98", not the nested "1".
    const auto guest = read(R"({"customer": {"name": "", "phone": "1"}, "customer_name": "Anil", "customer_phone": "98"})");
    EXPECT_EQ(guest.customerName, "Anil");
    EXPECT_EQ(guest.customerPhone, "98");
    EXPECT_EQ(read(R"({})").customerName, "Walk-in Guest");

    // An amount that cannot be read counts as 0 instead of rejecting the row. With no order time
    // of its own, the order is placed 1500 seconds before the cancellation, so 08:00 gives 07:35.
    const auto timed = read(R"({"updated_at": "2025-03-10T08:00:00", "total": "abc"})");
    EXPECT_EQ(timed.total, 0);
    EXPECT_EQ(timed.orderDate(), timed.cancelledAt.addSecs(-1500));
    EXPECT_EQ(read(R"({"updated_at": "garbage"})").cancelledAt, now);
}

TEST(CancelledOrdersRules, ReasonRankingOptionsAndCsv)
{
    QList<RestaurantCancelledOrderRecord> rows;
    for (const char *reason : {"B", "C", "A", "A", "B", "A", "C"}) {
        RestaurantCancelledOrderRecord r;
        r.cancelReason = reason;
        rows << r;
    }
    // The counts are A 3, B 2 and C 2. B comes before C because it was met first, so the ranking
    // must stay stable for equal counts.
    const auto counts = RestaurantCancelledOrdersReportView::reasonCounts(rows);
    ASSERT_EQ(counts.size(), 3);
    EXPECT_EQ(counts[0], (std::pair<QString, int>{"A", 3}));
    EXPECT_EQ(counts[1].first, "B"); // equal counts keep first appearance
    EXPECT_EQ(counts[2].first, "C");
    // The dropdown keeps the order of first appearance, B, C, A, behind its "all" entry. It does
    // not follow the ranking, although both are made from the same rows.
    EXPECT_EQ(RestaurantCancelledOrdersReportView::_getReasonOptions(rows),
              (QStringList{"All Cancellation Reasons", "B", "C", "A"}));

    // Only four fields are set. The source, customer, name and role in the expected line are the
    // record's own defaults.
    RestaurantCancelledOrderRecord r;
    r.orderNumber = "Order #7";
    r.cancelReason = "Said \"no\"";
    r.total = 120.5;
    r.cancelledAt = QDateTime(QDate(2025, 3, 10), QTime(9, 5));
    // Text fields are quoted with inner quotes doubled, while the serial number and the amount
    // stay bare. The amount gets two decimals, so 120.5 becomes 120.50, and the last line ends
    // with a newline too.
    EXPECT_EQ(RestaurantCancelledOrdersReportView::csvText({r}),
              "S.No,Order Number,Date & Time,Table / Area,Customer,Reason,Cancelled By,Role,Lost Amount\n"
              "1,\"Order #7\",\"2025-03-10 09:05\",\"Direct / POS\",\"Walk-in Guest\",\"Said \"\"no\"\"\",\"Staff\",\"Staff\",120.50\n");
    for (const char *label : {"Direct / POS", "takeaway", "Dine In", "Table T3"})
        EXPECT_EQ(RestaurantCancelledOrdersReportView::sourceChipText(label), label); // as read
}

class CancelledOrdersTest : public AuditFixture {};

TEST_F(CancelledOrdersTest, SummaryFiguresStayWhileFiltersNarrowTheRows)
{
    ScopedClockOverride clock(kMonday);
    // Five rows of 50 fall inside the week, three "Guest left" and two "Late". The sixth, added
    // below, lies in February, so what the store holds and what the view shows differ by one.
    auto list = cancelledRows(3, "Guest left");
    for (const auto &r : cancelledRows(2, "Late"))
        list.push_back(r);
    list.push_back({{"order_number", 999}, {"cancel_reason", "Old"},
                    {"updated_at", "2025-02-01T09:00:00"}}); // outside the week
    backend.on("GET", "/api/v1/reports/cancelled-orders",
               FixtureReply::json(nlohmann::json{{"success", true},
                                                 {"data",
                                                  {{"cancelled_orders", list},
                                                   {"top_reasons", nlohmann::json::array({{{"name", "Late"}, {"count", "7"}}})},
                                                   {"summary", {{"total_cancelled_orders", 12}}}}}}));
    auto *view = open<RestaurantCancelledOrdersReportView>(1280);
    // The store keeps all six rows as they came; the period is applied by the view, which is why
    // five remain after this.
    ASSERT_TRUE(spinUntil([&] { return controller->reports().cancelledOrdersReportItems.value().size() == 6; }));
    settle();
    EXPECT_EQ(view->filteredRows().size(), 5);
    // The card takes the 12 from the backend's summary, although only five rows are visible. The
    // main reason likewise reports the backend's 7, not the two "Late" rows loaded.
    EXPECT_EQ(one(view, "totalVoided").contains("12 Orders"), true);
    EXPECT_TRUE(one(view, "lostRevenue").contains("₹250.00")); // no summary amount: the rows' sum
    EXPECT_TRUE(one(view, "primaryReason").contains("7 orders (Late)"));
    // The strip ranks as the card does: the backend's top reasons.
    EXPECT_TRUE(texts(view, "reasonText").startsWith("Late"));

    // The reason dropdown offers every reason of all rows, unfiltered.
    EXPECT_EQ(view->reasonDropdown()->count(), 4);
    // The entries are the "all" choice, "Guest left", "Late" and "Old", so index 2 is "Late".
    // Setting the index in code does not emit activated, which Qt keeps for a user's choice, so
    // the signal is sent by hand on the next line.
    view->reasonDropdown()->setCurrentIndex(2);
    emit view->reasonDropdown()->activated(2);
    settle();
    EXPECT_EQ(view->selectedReason(), "Late");
    EXPECT_EQ(texts(view, "footerText"), QStringList{"TOTAL CANCELLED ORDERS (2 Records)"});
    // The footer's amount is that of the rows it counts; the card keeps the period's.
    controller->reports().cancelledOrdersReportSummary = QVariantMap{{"total_cancelled_orders", 12}, {"total_cancelled_amount", 2350}};
    settle();
    EXPECT_TRUE(one(view, "lostRevenue").contains("₹2,350.00"));
    // Two "Late" rows of 50 make 100, while the card above shows the 2,350 of the summary just put
    // in the store.
    EXPECT_EQ(texts(view, "footerAmount"), QStringList{"₹100.00"});
    EXPECT_TRUE(one(view, "totalVoided").contains("12 Orders"));

    // New rows without the chosen reason: the choice falls back to every
    // reason, so the dropdown and the rows agree. Searching a phone finds the
    // row; a waiter's name or role does not.
    controller->reports().cancelledOrdersReportItems = QList<QVariantMap>{
        row(R"({"order_number": 1, "customer_phone": "98450", "customer_name": "Asha", "waiter_name": "Kiran",
                "updated_at": "2025-03-10T09:00:00", "cancelled_by_user": {"name": "Meena", "roles": [{"name": "Cook"}]}})")};
    settle();
    EXPECT_EQ(view->selectedReason(), "All Cancellation Reasons");
    EXPECT_EQ(view->reasonDropdown()->currentText(), "All Cancellation Reasons");
    EXPECT_EQ(view->filteredRows().size(), 1);
    // Part of a number is enough: "9845" is found inside "98450".
    view->searchField()->setText("9845");
    settle();
    EXPECT_EQ(view->filteredRows().size(), 1);
    view->searchField()->setText("kiran");
    settle();
    EXPECT_EQ(view->filteredRows().size(), 0);
    view->searchField()->setText("cook");
    settle();
    EXPECT_EQ(view->filteredRows().size(), 0);
}

TEST_F(CancelledOrdersTest, EmptyReplyFallsBackToTheControllersOwnListAndExportNeedsRows)
{
    ScopedClockOverride clock(kMonday);
    RestaurantCancelledOrderRecord own;
    own.orderNumber = "#OWN";
    own.cancelledAt = kMonday;
    // Set before the view opens, so the fallback rows are in place when the empty reply comes in.
    // The record's time lies in the current week; otherwise the period filter would hide it.
    controller->reports().cancelledOrderRecords = QList<RestaurantCancelledOrderRecord>{own};
    backend.on("GET", "/api/v1/reports/cancelled-orders",
               FixtureReply::json(R"({"success": true, "data": {"cancelled_orders": []}})"));
    auto *view = open<RestaurantCancelledOrdersReportView>(700);
    ASSERT_TRUE(backend.waitForRequests(1));
    settle();
    EXPECT_EQ(view->filteredRows().size(), 1);
    EXPECT_TRUE(texts(view, "orderNumber").contains("#OWN"));

    // A row is still loaded here but the search hides it. This export goes by the filtered rows
    // and so has nothing to write.
    view->searchField()->setText("zzz");
    settle();
    view->exportButton()->click();
    EXPECT_EQ(lastToastText(), "No cancelled orders to export");
}

// ---------------------------------------------------------------------------
// Removed KOT items
// ---------------------------------------------------------------------------

TEST(RemovedKotRules, ReadingRows)
{
    const QDateTime now(QDate(2025, 3, 10), QTime(12, 0));
    const auto read = [&](const char *json) { return RestaurantRemovedKotItemsReportView::readRow(row(json), now); };

    // A kot_id alone gets the "#KOT-" prefix, whereas the fallback without any number is
    // "KOT-N/A".
    EXPECT_EQ(read(R"({"kot_id": 12})").kotNumber, "#KOT-12");
    EXPECT_EQ(read(R"({})").kotNumber, "KOT-N/A");
    // The table code may sit at different depths: under the KOT's order, directly under the KOT,
    // or as a flat table_number. With none of them the code is "-".
    EXPECT_EQ(read(R"({"kot": {"kot_number": "K-7", "order": {"order_number": "O-9", "table": {"table_code": "T2"}}}})").tableCode,
              "T2");
    EXPECT_EQ(read(R"({"kot": {"table": {"table_code": "T3"}}})").tableCode, "T3");
    EXPECT_EQ(read(R"({"table_number": 5})").tableCode, "5");
    EXPECT_EQ(read(R"({})").tableCode, "-");

    // A unit price from the menu is multiplied by the quantity: 150 times 2 gives 300.
    EXPECT_EQ(read(R"({"menu_item_variation": {"price": "150"}, "quantity": "2"})").price, 300);
    // A menu price of 0 counts as missing and the row's amount is used. That amount is already the
    // line's total, so it stays 80 and is not multiplied by 3.
    EXPECT_EQ(read(R"({"menu_item": {"price": "0"}, "amount": "80", "quantity": 3})").price, 80);
    // A quantity that is not a whole number, by type or by value, falls back to 1 and is not
    // rounded.
    EXPECT_EQ(read(R"({"quantity": 2.0})").quantity, 1);
    EXPECT_EQ(read(R"({"quantity": "2.5"})").quantity, 1);
    EXPECT_EQ(read(R"({"menuItem": {"item_name": "Dosa"}, "item_name": "X"})").itemName, "Dosa");

    EXPECT_EQ(read(R"({"cancel_reason": {"name": "Spilled"}})").cancelReason, "Spilled");
    EXPECT_EQ(read(R"({"cancel_reason": "[1]"})").cancelReason, "Item Cancelled");
    EXPECT_EQ(read(R"({"cancel_reason": " "})").cancelReason, "Item Cancelled");
    EXPECT_EQ(read(R"({"cancel_reason_text": "Too salty"})").cancelReason, "Too salty");

    // A user with an empty role list still gives the name, and only the role falls back. The
    // fallback is "Captain" on this report and "Staff" on the cancelled orders.
    const auto noRoles = read(R"({"cancelled_by_user": {"name": "Ravi", "roles": []}})");
    EXPECT_EQ(noRoles.removedBy, "Ravi");
    EXPECT_EQ(noRoles.removedByRole, "Captain");
    const auto plain = read(R"({"removed_by": "Sita"})");
    EXPECT_EQ(plain.removedBy, "Sita");
    EXPECT_EQ(plain.removedByRole, "Captain");

    // An unreadable updated_at takes now, without trying created_at.
    EXPECT_EQ(read(R"({"updated_at": "nope", "created_at": "2025-03-09T10:00:00"})").removedAt, now);
}

TEST(RemovedKotRules, TalliesLabelsAndCsvOfEveryRow)
{
    const auto rec = [](const QString &reason, const QString &by, qint64 qty) {
        RestaurantRemovedKotItemRecord r;
        r.cancelReason = reason;
        r.removedBy = by;
        r.quantity = qty;
        return r;
    };
    const QList<RestaurantRemovedKotItemRecord> rows{rec("Two", "A", 1), rec("Three", "B", 3), rec("Two", "A", 1),
                                                      rec("Tie", "C", 2)};
    // The tally adds up quantities and does not count rows. "Three" has a single row of quantity 3
    // and leads, ahead of "Two" with 1 + 1 and "Tie" with 2.
    const auto reasons = RestaurantRemovedKotItemsReportView::tally(rows, true);
    EXPECT_EQ(reasons[0], (std::pair<QString, qint64>{"Three", 3}));
    EXPECT_EQ(reasons[1].first, "Two"); // 2, first met before "Tie"
    EXPECT_EQ(reasons[2].first, "Tie");

    // Here the prefix test respects letter case: "Table 4" is kept, but "table 4" gets a second
    // word. The cancelled orders reader ignores the case.
    EXPECT_EQ(RestaurantRemovedKotItemsReportView::tableLabel("T5"), "Table T5");
    EXPECT_EQ(RestaurantRemovedKotItemsReportView::tableLabel("Table 4"), "Table 4");
    EXPECT_EQ(RestaurantRemovedKotItemsReportView::tableLabel("table 4"), "Table table 4");
    EXPECT_EQ(RestaurantRemovedKotItemsReportView::tableLabel(""), "Table ");

    RestaurantRemovedKotItemRecord r;
    r.kotNumber = "K-1";
    r.itemName = "Paneer \"Tikka\"";
    r.orderNumber = "O-1";
    r.tableCode = "T1";
    r.quantity = 2;
    r.price = 300;
    r.removedAt = QDateTime(QDate(2025, 3, 10), QTime(14, 5));
    // The quantity and the amount are bare numbers, and the amount is the stored 300 with two
    // decimals, not multiplied by the quantity again.
    EXPECT_EQ(RestaurantRemovedKotItemsReportView::csvText({r}),
              "S.No,KOT No,Item Name,Order No,Table,Date & Time,Quantity,Amount,Reason,Removed By\n"
              "1,\"K-1\",\"Paneer \"\"Tikka\"\"\",\"O-1\",\"T1\",\"2025-03-10 14:05\",2,300.00,\"Item Cancelled\",\"Staff\"\n");
}

class RemovedKotTest : public AuditFixture {};

TEST_F(RemovedKotTest, TotalsCardsFiltersAndExportOfAllLoadedRows)
{
    ScopedClockOverride clock(kMonday);
    QTemporaryDir home;
    // The export writes into Downloads under HOME, so HOME points to a temporary folder for the
    // test. The old value is kept because the variable belongs to the whole process.
    const QByteArray oldHome = qgetenv("HOME");
    QDir(home.path()).mkpath("Downloads");
    qputenv("HOME", home.path().toUtf8());
    // Answers the "launch" call with true, so the export can finish without a real launcher behind
    // the channel.
    FakeChannel launcher{QString::fromLatin1(engine::channel::kUrlLauncher)};
    launcher.on(QStringLiteral("launch"), QVariant(true));

    backend.on("GET", "/api/v1/reports/removed-kot-items",
               FixtureReply::json(R"({"success": true, "data": {"summary": {"total_removed_items": 7},
                 "removed_items": [
                   {"kot": {"kot_number": "KOT-1"}, "item_name": "Dosa", "quantity": 0, "cancel_reason": "Spilled",
                    "removed_by": "Ravi", "price": "40", "updated_at": "2025-03-10T09:00:00"},
                   {"kot": {"kot_number": "KOT-2"}, "item_name": "Idli", "quantity": 0, "cancel_reason": "Late",
                    "removed_by": "Sita", "price": "30", "updated_at": "2025-03-10T09:10:00"},
                   {"kot": {"kot_number": "kot-3"}, "item_name": "Vada", "quantity": 0, "cancel_reason": "Late",
                    "removed_by": "Sita", "price": "20", "updated_at": "2025-02-01T09:10:00"}]}})"));
    auto *view = open<RestaurantRemovedKotItemsReportView>(1280);
    ASSERT_TRUE(spinUntil([&] { return controller->reports().removedKotReportItems.value().size() == 3; }));
    settle();
    EXPECT_EQ(view->filteredRows().size(), 2); // the February row is outside the week
    // The 7 comes from the backend's summary and not from the rows, whose quantities are all 0.
    EXPECT_TRUE(one(view, "removedItems").contains("7 Items"));
    EXPECT_TRUE(one(view, "wasteCost").contains("₹0.00")); // quantity 0 and unit price > 0
    // Two rows are visible, yet with quantities of 0 no reason or person has a tally above zero,
    // so both cards show their empty text.
    EXPECT_TRUE(one(view, "topReason").contains("No voided items"));
    EXPECT_TRUE(one(view, "topServer").contains("No staff voids"));
    EXPECT_EQ(view->findChild<QWidget *>("statCards")->property("perRow").toInt(), 4);
    // The footer mixes two sources: 7 items from the summary and 2 records from the filtered rows.
    EXPECT_EQ(texts(view, "footerText"), QStringList{"TOTAL REMOVED KOT ITEMS (7 Items / 2 Records)"});
    EXPECT_TRUE(texts(view, "tableChip").contains("Table -"));

    view->searchField()->setText("KOT");
    settle();
    EXPECT_EQ(view->filteredRows().size(), 2);
    // The entries are the "all" choice, Ravi and Sita. Sita has two loaded rows, but one is from
    // February, so a single row remains.
    view->staffDropdown()->setCurrentIndex(2);
    emit view->staffDropdown()->activated(2);
    settle();
    EXPECT_EQ(view->selectedStaff(), "Sita");
    EXPECT_EQ(view->filteredRows().size(), 1);

    view->exportButton()->click();
    // The file is written some time after the click, so the test waits for it to appear in the
    // folder.
    ASSERT_TRUE(spinUntil([&] { return !QDir(home.path() + "/Downloads").entryList(QDir::Files).isEmpty(); }));
    const auto files = QDir(home.path() + "/Downloads").entryList(QDir::Files);
    EXPECT_TRUE(files.first().startsWith("restaurant_removed_kot_items_report_"));
    QFile f(home.path() + "/Downloads/" + files.first());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Only one row is on screen, yet three are written: this export ignores the search, the staff
    // choice and the period, unlike the one for cancelled orders.
    EXPECT_EQ(QString::fromUtf8(f.readAll()).count('\n'), 4); // header + every loaded row
    qputenv("HOME", oldHome);

    // A reload without the chosen remover: the choice falls back to every remover.
    controller->reports().removedKotReportItems = QList<QVariantMap>{
        row(R"({"item_name": "Dosa", "removed_by": "Ravi", "updated_at": "2025-03-10T09:00:00"})")};
    settle();
    EXPECT_EQ(view->selectedStaff(), "All Staff / Waiters");
    EXPECT_EQ(view->staffDropdown()->currentText(), "All Staff / Waiters");
    EXPECT_EQ(view->filteredRows().size(), 1);
}

TEST_F(RemovedKotTest, NoRowsShowTheEmptyPanelAndExportSaysSo)
{
    backend.on("GET", "/api/v1/reports/removed-kot-items",
               FixtureReply::json(R"({"success": true, "data": {"removed_items": []}})"));
    auto *view = open<RestaurantRemovedKotItemsReportView>(500);
    ASSERT_TRUE(backend.waitForRequests(1));
    // Waits for the cards because a request having arrived does not mean that its reply is already
    // displayed.
    ASSERT_TRUE(spinUntil([&] { return view->findChild<QWidget *>("statCards") != nullptr; }));
    settle();
    EXPECT_EQ(texts(view, "emptyTitle"), QStringList{"No Removed KOT Items Found"});
    EXPECT_FALSE(view->findChild<QWidget *>("insightStrip"));
    // The cards per row follow the width: one at 500 here, four at 1280 in the test above.
    EXPECT_EQ(view->findChild<QWidget *>("statCards")->property("perRow").toInt(), 1);
    view->exportButton()->click();
    EXPECT_EQ(lastToastText(), "No removed KOT items to export");
}

// ---------------------------------------------------------------------------
// Expense report
// ---------------------------------------------------------------------------

RestaurantExpense expense(const QString &id, const QString &title, const QString &category, double amount,
                          const QString &status, const QDateTime &date, const QString &payee = {})
{
    // The due date is left unset, so rows made here fall back on the default term checked in the
    // overdue tests below.
    RestaurantExpense e;
    e.id = id;
    e.expenseTitle = title;
    e.categoryName = category;
    e.amount = amount;
    e.paymentStatus = status;
    e.expenseDate = date;
    e.paidTo = payee;
    return e;
}

TEST(ExpenseReportRules, RowsColoursDueDatesSummaryAndCsv)
{
    const QDateTime now(QDate(2025, 3, 10), QTime(12, 0));
    const auto r = RestaurantExpenseReportView::readReportRow(
        row(R"({"category": {"category_name": "Dairy"}, "item_name": "Milk", "total_amount": "45.5",
               "purchase_date": "2025-03-01T10:00:00", "payment_mode": "UPI", "payment_status": "Pending"})"),
        now);
    EXPECT_EQ(r.categoryName, "Dairy");
    EXPECT_EQ(r.expenseTitle, "Milk");
    EXPECT_EQ(r.amount, 45.5);
    EXPECT_EQ(r.paymentMethod, "UPI");
    EXPECT_EQ(r.paymentStatus, "Pending"); // letter case kept
    // A category given as plain text is not read, only a nested object is, so "Gas" ends as
    // "General". A missing status counts as "paid", which keeps such a row out of the dues.
    const auto bare = RestaurantExpenseReportView::readReportRow(row(R"({"category": "Gas"})"), now);
    EXPECT_EQ(bare.categoryName, "General");
    EXPECT_EQ(bare.expenseTitle, "Expense");
    EXPECT_EQ(bare.paymentStatus, "paid");
    EXPECT_EQ(bare.expenseDate, now);

    EXPECT_EQ(RestaurantExpenseReportView::_getCategoryColor("Raw milk"), QColor(0xEF, 0x44, 0x44));
    EXPECT_EQ(RestaurantExpenseReportView::_getCategoryColor("Barley"), QColor(0x06, 0xB6, 0xD4));
    EXPECT_EQ(RestaurantExpenseReportView::_getCategoryColor("Rent"), QColor(0x64, 0x74, 0x8B));
    EXPECT_EQ(RestaurantExpenseReportView::_getPaymentModeIcon("Bank Transfer"), ui::Glyph::bank);
    EXPECT_EQ(RestaurantExpenseReportView::_getPaymentModeIcon("upi"), ui::Glyph::qrScan);
    EXPECT_EQ(RestaurantExpenseReportView::_getPaymentModeIcon("Cash"), ui::Glyph::banknote);

    // Without a due date a voucher is due seven days after its expense date, so one from 8 days
    // ago is overdue and one from 6 days ago is not.
    EXPECT_TRUE(RestaurantExpenseReportView::isOverdue(expense("1", "a", "", 1, "pending", now.addDays(-8)), now));
    EXPECT_FALSE(RestaurantExpenseReportView::isOverdue(expense("1", "a", "", 1, "pending", now.addDays(-6)), now));
    // An explicit due date is compared with its time. Due at 00:00 and read at 12:00, the voucher
    // is overdue on its due day already.
    auto dueToday = expense("1", "a", "", 1, "pending", now);
    dueToday.paymentDueDate = QDateTime(now.date(), QTime(0, 0));
    EXPECT_TRUE(RestaurantExpenseReportView::isOverdue(dueToday, now));

    // The amounts add up to 500. "Gas" and "gas" stay separate categories, and the three rows
    // without a category form one group of 100 + 0 + 0.
    const QList<RestaurantExpense> rows{expense("1", "A", "Gas", 100, "paid", now), expense("2", "B", "gas", 300, "pending", now),
                                        expense("3", "C", "", 100, "odd", now), expense("4", "D", "", 0, "OVERDUE", now),
                                        expense("5", "E", "", 0, "Paid", now)};
    const auto summary = RestaurantExpenseReportView::categorySummary(rows);
    // The largest sum comes first: "gas" has 300 of 500, a share of 0.6. "Gas" and the group
    // without a category tie at 100, so the order of the rows decides.
    ASSERT_EQ(summary.size(), 3);
    EXPECT_EQ(summary[0].categoryName, "gas");
    EXPECT_DOUBLE_EQ(summary[0].share, 0.6);
    EXPECT_EQ(summary[1].categoryName, "Gas"); // ties keep first occurrence
    // The dropdown leaves out the empty category, although the summary above counts it as a group.
    EXPECT_EQ(RestaurantExpenseReportView::_getCategoryOptions(rows), (QStringList{"All Categories", "Gas", "gas"}));
    // Every voucher not paid is owed: pending, overdue and any other word, in any case.
    QStringList owed;
    for (const auto &r : RestaurantExpenseReportView::outstandingRows(rows))
        owed << r.id;
    EXPECT_EQ(owed, (QStringList{"2", "3", "4"}));

    auto quoted = expense("9", "Say \"hi\"", "Gas", 12.5, "pending", QDateTime(QDate(2025, 3, 1), QTime(9, 0)));
    // Every quoted field doubles its quotes, the payment method's too, so the
    // file keeps its columns.
    quoted.paymentMethod = "Ca\"sh";
    // The tab decides which of the three lists is written: the summary, the vouchers or the
    // outstanding ones, in that order of arguments. The due date is 1 Mar plus seven days, and the
    // status is written in capitals.
    EXPECT_EQ(RestaurantExpenseReportView::csvText(RestaurantExpenseReportView::kOutstandingTab, {}, {}, {quoted}),
              "S.No,Expense Title,Vendor / Paid To,Category,Payment Mode,Due Date,Status,Payment Due Amount\n"
              "1,\"Say \"\"hi\"\"\",\"\",\"Gas\",\"Ca\"\"sh\",\"2025-03-08\",\"PENDING\",12.50\n");
    EXPECT_EQ(RestaurantExpenseReportView::csvText(RestaurantExpenseReportView::kSummaryTab, summary, {}, {}).split('\n')[1],
              "1,\"gas\",1,300.00,60.0%");
    // This tab writes the expense date, 2025-03-01, where the outstanding tab writes the due date.
    // Index 1 after the split is the first line below the header.
    EXPECT_EQ(RestaurantExpenseReportView::csvText(RestaurantExpenseReportView::kAllTab, {}, {quoted}, {}).split('\n')[1],
              "1,\"Say \"\"hi\"\"\",\"\",\"Gas\",\"2025-03-01\",\"Ca\"\"sh\",\"PENDING\",12.50");
}

class ExpenseReportTest : public AuditFixture {
protected:
    void serveExpenses(const nlohmann::json &list)
    {
        // The screen loads this voucher list next to the report itself, so each test has to
        // prepare a reply for both paths.
        backend.on("GET", "/api/v1/expenses", FixtureReply::json(nlohmann::json{{"success", true}, {"data", list}}));
    }
};

TEST_F(ExpenseReportTest, AllTimeSendsNoDatesAndFiltersNothingByDateUntilDatesArePicked)
{
    ScopedClockOverride clock(kMonday);
    backend.on("GET", "/api/v1/reports/expenses",
               FixtureReply::json(R"({"success": true, "data": {"expenses": [
                   {"id": 1, "title": "Old bill", "expense_date": "2021-01-01T10:00:00", "amount": 10, "category": {"name": "Gas"}}]}})"));
    serveExpenses(nlohmann::json::array());
    auto *view = open<RestaurantExpenseReportView>(1280);
    // Opening sends two requests, one for the report and one for the voucher list. Each change of
    // period below adds two more, hence the waits for 4 and 6.
    ASSERT_TRUE(backend.waitForRequests(2));
    ASSERT_TRUE(spinUntil([&] { return controller->reports().expenseReportItems.value().size() == 1; }));
    settle();
    EXPECT_EQ(view->dateRangeType(), "All Time");
    // "All Time" on this screen ends on a fixed date and not on today, unlike on the removed KOT
    // items.
    EXPECT_EQ(view->endDate().date(), QDate(2026, 12, 31));
    const auto req = backend.last("GET", "/api/v1/reports/expenses");
    // This report has its own words for the presets: "all" here and "currentMonth" below, where
    // the shared screens send "all_time" and "current_week".
    EXPECT_EQ(req->queryValue("date_range_type"), "all");
    EXPECT_FALSE(req->rawQuery.contains("start_date"));
    EXPECT_FALSE(backend.last("GET", "/api/v1/expenses")->rawQuery.contains("start_date"));
    EXPECT_EQ(view->filteredRows().size(), 1); // the report reply, shown while the list is empty
    EXPECT_EQ(texts(view, "periodLine"), QStringList{"Expense data from 01 Jan 2020 to 31 Dec 2026"});

    // A picked date makes the period "Custom": the dates shown are the dates
    // sent, and the rows outside them go.
    AuditReportFrame::setDatePicker([](QWidget *, QDate) -> QCoro::Task<std::optional<QDate>> { co_return QDate(2024, 6, 1); });
    view->fromButton()->click();
    ASSERT_TRUE(backend.waitForRequests(4));
    settle();
    EXPECT_EQ(view->dateRangeType(), "Custom");
    const auto picked = backend.last("GET", "/api/v1/reports/expenses");
    EXPECT_EQ(picked->queryValue("start_date"), "2024-06-01");
    EXPECT_EQ(picked->queryValue("end_date"), "2026-12-31");
    EXPECT_FALSE(picked->rawQuery.contains("date_range_type"));
    EXPECT_EQ(backend.last("GET", "/api/v1/expenses")->queryValue("start_date"), "2024-06-01");
    EXPECT_EQ(texts(view, "periodLine"), QStringList{"Expense data from 01 Jun 2024 to 31 Dec 2026"});
    EXPECT_EQ(view->filteredRows().size(), 0); // the 2021 bill is outside the dates

    view->_onDateRangeTypeChanged(QStringLiteral("Current Month"));
    ASSERT_TRUE(backend.waitForRequests(6));
    EXPECT_EQ(backend.last("GET", "/api/v1/reports/expenses")->queryValue("date_range_type"), "currentMonth");
    EXPECT_EQ(backend.last("GET", "/api/v1/expenses")->queryValue("start_date"), "2025-03-01");
    settle();
    // The prepared reply still holds the 2021 bill, so it is the view's own date filter that
    // removes it.
    EXPECT_EQ(view->filteredRows().size(), 0);
    EXPECT_EQ(texts(view, "emptyTitle"), QStringList{"No Expenses Found"});
}

TEST_F(ExpenseReportTest, FiguresTabsPagingPayAndExport)
{
    ScopedClockOverride clock(kMonday);
    auto list = nlohmann::json::array();
    // Of the 25 vouchers, 1 to 22 are pending and the last three are paid. Odd ones are "Gas" (13)
    // and even ones "Dairy" (12).
    for (int i = 1; i <= 25; ++i)
        list.push_back({{"id", i}, {"expense_title", QString("Voucher %1").arg(i).toStdString()}, {"amount", 100},
                        {"category", {{"id", 1}, {"name", i % 2 ? "Gas" : "Dairy"}}},
                        {"payment_status", i <= 22 ? "pending" : "paid"},
                        {"expense_date", "2025-03-01T10:00:00"}});
    backend.on("GET", "/api/v1/reports/expenses", FixtureReply::json(nlohmann::json{{"success", true}, {"data", {{"expenses", list}}}}));
    serveExpenses(list);
    auto *view = open<RestaurantExpenseReportView>(1280);
    ASSERT_TRUE(spinUntil([&] { return controller->reports().expenseReportItems.value().size() == 25; }));
    settle();
    // 25 vouchers of 100 make 2,500, and the three paid ones make the 300 below.
    EXPECT_TRUE(one(view, "totalCard").contains("₹2,500.00"));
    EXPECT_TRUE(one(view, "outstandingCard").contains("22 pending vouchers"));
    EXPECT_TRUE(one(view, "paidCard").contains("₹300.00"));
    EXPECT_TRUE(one(view, "headsCard").contains("2 Categories"));
    ASSERT_TRUE(view->pagerBar());
    EXPECT_EQ(view->pagerBar()->summaryLabel()->text(), "Showing 1 to 20 of 25 entries");

    // The tab buttons carry the tab constant as their object name, which is how they are found
    // here.
    view->findChild<QPushButton *>(RestaurantExpenseReportView::kOutstandingTab)->click();
    settle();
    EXPECT_EQ(view->selectedReportType(), RestaurantExpenseReportView::kOutstandingTab);
    EXPECT_EQ(texts(view, "footerText"), QStringList{"TOTAL OUTSTANDING DUES (22 Vouchers)"});
    auto pays = view->findChildren<QPushButton *>("payButton");
    // 22 vouchers are due, but a page holds 20 and so shows 20 buttons. The check is an ASSERT
    // because the first button is used right after.
    ASSERT_EQ(pays.size(), 20);
    // "Pay" sends the voucher as paid; the row turns paid only once the backend accepts.
    backend.on("PUT", "/api/v1/expenses/1",
               FixtureReply::json(R"({"success": true, "message": "Expense updated successfully"})"));
    // Holding the reply keeps the update in flight, so the state between the click and the answer
    // can be examined. Until release() the button must be disabled and the footer must still count
    // 22.
    auto update = backend.hold("PUT", "/api/v1/expenses/1");
    pays.first()->click();
    ASSERT_TRUE(update.waitForRequest());
    settle();
    EXPECT_FALSE(view->findChildren<QPushButton *>("payButton").first()->isEnabled());
    EXPECT_EQ(texts(view, "footerText"), QStringList{"TOTAL OUTSTANDING DUES (22 Vouchers)"});
    update.release();
    ASSERT_TRUE(spinUntil([&] { return lastToastText() == "Voucher \"Voucher 1\" marked as settled & paid"; }));
    const auto body = backend.last("PUT", "/api/v1/expenses/1")->json();
    // The update carries the whole voucher and not just the new status. The payment date is the
    // day on the overridden clock, and the expense date goes out without its time.
    EXPECT_EQ(body["payment_status"], "paid");
    EXPECT_EQ(body["payment_date"], "2025-03-10");
    EXPECT_EQ(body["amount"], 100);
    EXPECT_EQ(body["expense_date"], "2025-03-01");
    EXPECT_EQ(body["expense_title"], "Voucher 1");
    settle();
    // The prepared list replies still call voucher 1 pending, so the 21 can only come from what
    // the app keeps after the accepted update.
    EXPECT_EQ(texts(view, "footerText"), QStringList{"TOTAL OUTSTANDING DUES (21 Vouchers)"});

    // The summary shows every category, no pager.
    view->findChild<QPushButton *>(RestaurantExpenseReportView::kSummaryTab)->click();
    settle();
    EXPECT_EQ(view->findChildren<QWidget *>("summaryRow").size(), 2);
    EXPECT_FALSE(view->pagerBar());

    // Category filter narrows; an empty outstanding tab says so in the card form.
    view->resize(700, 900);
    // "Gas" is met first, so "Dairy" is index 2. As before, activated has to be emitted by hand.
    view->categoryDropdown()->setCurrentIndex(2);
    emit view->categoryDropdown()->activated(2);
    view->findChild<QPushButton *>(RestaurantExpenseReportView::kOutstandingTab)->click();
    settle();
    EXPECT_EQ(view->selectedCategory(), "Dairy");
    // Twelve Dairy vouchers include number 24, which is paid. filteredRows() therefore ignores the
    // tab: the dues alone would be 11.
    EXPECT_EQ(view->filteredRows().size(), 12);
    EXPECT_FALSE(view->isTableLayout());
    view->searchField()->setText("no such voucher");
    settle();
    EXPECT_EQ(texts(view, "emptyText"), QStringList{"All vendor bills are settled for this period."});
    // The message names what the open tab would have exported, here the outstanding payments.
    view->exportButton()->click();
    EXPECT_EQ(lastToastText(), "No outstanding payments to export");
}

TEST_F(ExpenseReportTest, PayOfAReportRowIsSentAndARefusalLeavesItPending)
{
    ScopedClockOverride clock(kMonday);
    backend.on("GET", "/api/v1/reports/expenses", FixtureReply::json(R"({"success": true, "data": {"expenses": [
        {"id": 77, "expense_title": "Electricity bill", "amount": 2124.5, "expense_category_id": 4, "paid_to": "BESCOM",
         "payment_status": "pending", "expense_date": "2025-03-05T10:00:00"}]}})"));
    serveExpenses(nlohmann::json::array()); // the voucher is not in the list held
    backend.on("PUT", "/api/v1/expenses/77", FixtureReply::json(R"({"success": false, "message": "Voucher is locked"})", 422));
    auto *view = open<RestaurantExpenseReportView>(1280);
    ASSERT_TRUE(spinUntil([&] { return controller->reports().expenseReportItems.value().size() == 1; }));
    view->findChild<QPushButton *>(RestaurantExpenseReportView::kOutstandingTab)->click();
    settle();
    view->findChild<QPushButton *>("payButton")->click();
    ASSERT_TRUE(spinUntil([&] { return backend.count("PUT", "/api/v1/expenses/77") == 1; }));
    // last() is checked before it is used, as there may be no notice until the refusal arrives.
    ASSERT_TRUE(spinUntil([&] { return notice::last() && notice::last()->kind == ToastKind::error; }));
    EXPECT_EQ(lastToastText(), "Voucher is locked");
    const auto body = backend.last("PUT", "/api/v1/expenses/77")->json();
    // The voucher list is empty, so the category id and the amount in the update must come from
    // the report row itself.
    EXPECT_EQ(body["expense_category_id"], 4);
    EXPECT_EQ(body["amount"], 2124.5);
    settle();
    EXPECT_EQ(texts(view, "footerText"), QStringList{"TOTAL OUTSTANDING DUES (1 Voucher)"});
    // After a refusal the button is enabled again and the voucher still counts as due, so the
    // payment can be tried once more.
    EXPECT_TRUE(view->findChild<QPushButton *>("payButton")->isEnabled());
}

TEST_F(ExpenseReportTest, WithoutTheirPermissionsExportAndPayMeetAccessDenied)
{
    ScopedClockOverride clock(kMonday);
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    QDir(home.path()).mkpath("Downloads");
    qputenv("HOME", home.path().toUtf8());
    FakeChannel launcher{QString::fromLatin1(engine::channel::kUrlLauncher)};
    launcher.on(QStringLiteral("launch"), QVariant(true));
    QStringList denied;
    // The presenter stands in for the access denied dialog and records the permission asked for.
    // It refers to a local list, so it must be removed before the test returns.
    setPermissionDeniedPresenter([&denied](QWidget *, const QString &p) { denied << p; });
    // Replaces the admin role from SetUp before the view opens, leaving only the permission to
    // view reports.
    controller->session().userRoles = QStringList{"Waiter"};
    controller->session().userPermissions = QStringList{"View Reports"};
    backend.on("GET", "/api/v1/reports/expenses", FixtureReply::json(R"({"success": true, "data": {"expenses": [
        {"id": 5, "expense_title": "Gas refill", "amount": 900, "payment_status": "pending", "expense_date": "2025-03-05T10:00:00"}]}})"));
    serveExpenses(nlohmann::json::array());
    auto *view = open<RestaurantExpenseReportView>(1280);
    ASSERT_TRUE(spinUntil([&] { return controller->reports().expenseReportItems.value().size() == 1; }));
    view->findChild<QPushButton *>(RestaurantExpenseReportView::kOutstandingTab)->click();
    settle();

    view->exportButton()->click();
    view->findChild<QPushButton *>("payButton")->click();
    settle();
    // The order of the names follows the order of the clicks, export first and then "Pay". The
    // checks below show that both stopped there: no file, no PUT and an unchanged footer.
    EXPECT_EQ(denied, (QStringList{"Export Reports", "Manage Expenses"}));
    EXPECT_TRUE(QDir(home.path() + "/Downloads").entryList(QDir::Files).isEmpty());
    EXPECT_EQ(backend.count("PUT", "/api/v1/expenses/5"), 0);
    EXPECT_EQ(texts(view, "footerText"), QStringList{"TOTAL OUTSTANDING DUES (1 Voucher)"});
    // Removed here because it still refers to the list of this test, which goes out of scope at
    // the end.
    setPermissionDeniedPresenter({});
    qputenv("HOME", oldHome);
}

TEST_F(ExpenseReportTest, FiguresCountEveryVoucherOfTheReportNotTheListsFirstPage)
{
    ScopedClockOverride clock(kMonday);
    auto all = nlohmann::json::array();
    // The first 20 are pending and the other 40 are paid, each of 100.
    for (int i = 1; i <= 60; ++i)
        all.push_back({{"id", i}, {"expense_title", "Voucher"}, {"amount", 100}, {"category", {{"id", 1}, {"name", "Gas"}}},
                       {"payment_status", i <= 20 ? "pending" : "paid"}, {"expense_date", "2025-03-01T10:00:00"}});
    backend.on("GET", "/api/v1/reports/expenses", FixtureReply::json(nlohmann::json{{"success", true}, {"data", {{"expenses", all}}}}));
    auto firstPage = nlohmann::json::array();
    // The voucher list gets only the first 50, so figures counted from it would differ from those
    // of the report.
    for (int i = 0; i < 50; ++i)
        firstPage.push_back(all[i]);
    serveExpenses(firstPage);
    auto *view = open<RestaurantExpenseReportView>(1280);
    // Both replies have to be in, or the figures could be right merely because the shorter list
    // had not arrived yet.
    ASSERT_TRUE(spinUntil([&] { return controller->reports().expenseReportItems.value().size() == 60 && controller->money().expenses.value().size() == 50; }));
    settle();
    // 60 times 100 makes 6,000; the 50 vouchers of the list would give 5,000. The paid card tells
    // them apart as well, with 4,000 against 3,000.
    EXPECT_TRUE(one(view, "totalCard").contains("₹6,000.00"));
    EXPECT_TRUE(one(view, "outstandingCard").contains("₹2,000.00"));
    EXPECT_TRUE(one(view, "outstandingCard").contains("20 pending vouchers"));
    EXPECT_TRUE(one(view, "paidCard").contains("₹4,000.00"));
    EXPECT_EQ(texts(view, "footerText"), QStringList{"TOTAL EXPENSES (60 Vouchers)"});
}

} // namespace
} // namespace dinevo::test
