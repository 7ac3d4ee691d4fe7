// Category report: rows and figures from the raw reply, the request of each
// period change, table and cards by width, CSV text.

#include "platform/clock.h"
#include "reports_fixture.h"
#include "restaurant/controllers/stores/reports_store.h"
#include "restaurant/views/reports/restaurant_category_report_view.h"
#include "widgets/report_summary_cards.h"

#include <QComboBox>

namespace dinevo::test {
namespace {

// Gives a braced list the type QVariantMap, so the nested initialisers below are read as map
// entries.
QVariantMap row(const QVariantMap &m) { return m; }

// The four raw rows cover a complete entry, a name without "en", a name and amount of unexpected
// types, and an empty map. Bad or absent values fall back per field, so no row is dropped.
TEST(CategoryReportRows, ReadsNamesNumbersAndFallbacks)
{
    const QList<QVariantMap> raw{
        row({{"category_name", QVariantMap{{"en", "Starters"}, {"hi", "x"}}}, {"total_quantity", "12"}, {"total_amount", 300.5},
             {"percentage", 45.6}}),
        row({{"category_name", QVariantMap{{"hi", "x"}}}, {"total_quantity", 12.0}}),
        row({{"category_name", 5}, {"total_quantity", qlonglong(12)}, {"total_amount", "abc"}}),
        row({}),
    };
    // The result keeps the order and length of the input, which the index checks below depend on.
    const auto rows = CategoryReport::rows(raw);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].name, "Starters");
    EXPECT_EQ(rows[0].quantity, 12);
    EXPECT_EQ(rows[1].name, "Category");
    EXPECT_EQ(rows[1].quantity, 0); // 12.0 is not a whole number
    EXPECT_EQ(rows[2].name, "5");
    EXPECT_EQ(rows[2].quantity, 12);
    // Text that is not a number counts as 0.
    EXPECT_EQ(rows[2].amount, 0);
    EXPECT_EQ(rows[3].name, "Category");
    // one unit, percent, on the cards and in the CSV
    EXPECT_EQ(rows[0].percentage, 45.6);
    EXPECT_EQ(CategoryReport::shareText(45.6), "46% of total");
    // The share is rounded to a whole percent, so 32.51 becomes 33; the CSV keeps two decimals
    // instead.
    EXPECT_EQ(CategoryReport::shareText(32.51), "33% of total");

    // the summary wins when it carries the key, even with 0
    EXPECT_EQ(CategoryReport::revenue({{"total_amount", 0}}, rows), 0);
    // Without the key the rows are added up: 300.5 from the first, and 0 from the other three.
    EXPECT_DOUBLE_EQ(CategoryReport::revenue({}, rows), 300.5);
    // The key is present, so the rows' sum of 12 + 0 + 12 + 0 = 24 is not used, and 12.0 reads as
    // 0 just as it does in a row.
    EXPECT_EQ(CategoryReport::quantity({{"total_quantity", 12.0}}, rows), 0);

    const QString csv = CategoryReport::csv({CategoryReportItem{.name = "Chef's \"Best\"", .quantity = 3, .amount = 300.5,
                                                                .percentage = 45.6}});
    // The name is wrapped in quotes and its inner quotes are doubled, so that a CSV reader
    // restores the original text. Amount and percentage get two decimals.
    EXPECT_EQ(csv, "S.No,Category Name,Quantity Sold,Total Amount,Percentage\n1,\"Chef's \"\"Best\"\"\",3,300.50,45.60%\n");
    // No rows give no text at all, not even the header line.
    EXPECT_TRUE(CategoryReport::csv({}).isEmpty());
}

class CategoryReportView : public ReportsFixture {};

// A fixed moment, so the request's "today" can be compared with a constant string.
const QDateTime kNow(QDate(2025, 3, 10), QTime(10, 0));

TEST_F(CategoryReportView, LoadsTodayAndShowsTableOrCards)
{
    // Must be in place before the view is created, because its first load computes the range from
    // the clock; it ends with the test.
    ScopedClockOverride clock(kNow);
    signIn();
    // Mixes a translated name with a plain one and numbers with numeric strings. The summary omits
    // total_amount to force the fallback to the rows' sum, 1200.5 + 300 = 1500.5.
    backend.on("GET", "/api/v1/reports/categories", FixtureReply::json(R"({"success": true, "data": {
        "categories": [{"category_name": {"en": "Starters"}, "total_quantity": 12, "total_amount": 1200.5, "percentage": 25},
                       {"category_name": "Desserts", "total_quantity": "3", "total_amount": "300", "percentage": 75}],
        "summary": {"total_quantity": 15}}})"));
    auto *view = new RestaurantCategoryReportView(controller->reports(), controller->session());
    auto *area = host(view, 1280);
    // A request at the backend does not mean its reply has been read, so the test also waits for
    // the two parsed rows.
    ASSERT_TRUE(backend.waitForRequests(1, 5000) && spinUntil([&] { return controller->reports().categoryReportItems.value().size() == 2; }));
    const auto request = backend.requests("GET", "/api/v1/reports/categories").first();
    const QString today = QStringLiteral("2025-03-10");
    // Compared as a list of pairs, so the order of the parameters matters as well as their values.
    EXPECT_EQ(request.queryItems(), (QList<std::pair<QString, QString>>{{"start_date", today}, {"end_date", today},
                                     {"date_range_type", "today"}, {"start_time", "00:00"}, {"end_time", "23:59"}}));
    settle();
    const auto cards = view->findChildren<CompactFolderCard *>();
    ASSERT_EQ(cards.size(), 3);
    EXPECT_EQ(cards[0]->valueText(), "₹1,500.50"); // no total_amount in the summary: the rows' sum
    EXPECT_EQ(cards[1]->valueText(), "15 Units");
    EXPECT_EQ(cards[2]->valueText(), "2 Categories");
    // One table row per category at this width; after the resize to 600 the table shows none and
    // the same data appears as cards.
    EXPECT_EQ(shownRows(view).size(), 2);
    grabToPng(area, "category_report_1280");

    resizeHost(area, 600);
    EXPECT_EQ(shownRows(view).size(), 0);
    EXPECT_TRUE(hasText(view, "25% of total"));
    EXPECT_TRUE(hasText(view, "3 units sold"));
    grabToPng(area, "category_report_600");

    // a preset reloads with its range word
    view->periodBar()->choosePreset("Last Month");
    // the sign-in's four requests, then the report's two loads
    ASSERT_TRUE(backend.waitForRequests(4 + 2, 5000));
    EXPECT_EQ(backend.count("GET", "/api/v1/reports/categories"), 2);
    // The last request belongs to the preset; the first one carried "today".
    EXPECT_EQ(backend.requests("GET", "/api/v1/reports/categories").last().queryValue("date_range_type"), "lastMonth");
}

TEST_F(CategoryReportView, ExportWithoutRowsSaysSo)
{
    signIn();
    // The reply arrives, but its body reports failure, and the view must treat that as a failed
    // load.
    backend.on("GET", "/api/v1/reports/categories", FixtureReply::json(R"({"success": false})"));
    auto *view = new RestaurantCategoryReportView(controller->reports(), controller->session());
    host(view, 899);
    ASSERT_TRUE(spinUntil([&] {
        // The widget may not exist yet on early passes, hence the null check. isVisibleTo() asks
        // whether it would show inside the view.
        auto *failure = view->findChild<QWidget *>("loadFailure");
        return failure && failure->isVisibleTo(view);
    }));
    EXPECT_EQ(shownRows(view).size(), 0);
    view->exportButton()->click();
    // The message names the failed load, so the user does not take the missing rows for an empty
    // period.
    EXPECT_EQ(lastToastText(), "The report could not be loaded; nothing was exported");
}

} // namespace
} // namespace dinevo::test
