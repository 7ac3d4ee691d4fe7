// The report queries.

#include "backoffice_fixture.h"
#include "restaurant/controllers/stores/reports_store.h"
#include "restaurant/controllers/stores/money_store.h"

namespace dinevo::test {
namespace {

// Adds a fixed reporting period and a reader of sent query strings to the back-office fixture. The
// tests script replies on backend, run store calls through c(), then compare both the returned
// value and the fields the store keeps.
class BackOfficeReportsTest : public BackOfficeTest {
protected:
    // Sets dates, range type and times but no tab, so a report that leaves out one of the set
    // filters shows it in the keys it sends.
    static ReportsStore::ReportQuery march()
    {
        return {.startDate = QStringLiteral("2024-03-01"), .endDate = QStringLiteral("2024-03-31"),
                .dateRangeType = QStringLiteral("current_month"), .startTime = QStringLiteral("09:00"),
                .endTime = QStringLiteral("23:00")};
    }
    // Reads the latest GET to path, so that request must have been made first: the result of
    // last() is dereferenced without a check. Only the names come back, in the order sent; the
    // values are not compared.
    QStringList queryKeys(const char *path) const
    {
        QStringList keys;
        for (const auto &[key, value] : backend.last("GET", QString::fromLatin1(path))->queryItems())
            keys << key;
        return keys;
    }
};

TEST_F(BackOfficeReportsTest, QueriesSendTheirFiltersAndNeverToast)
{
    backend.on("GET", "/api/v1/reports/sales", FixtureReply::json(R"({"success": true, "data": {"total_sales": 1500.5, "orders": 12}})"));
    // The report arrives twice, as the awaited result and in salesReport. Both are read here:
    // 1500.5 from the first, 12 from the second.
    const auto sales = await(c().reports().fetchSalesReportApi(march()));
    ASSERT_TRUE(sales);
    EXPECT_EQ(sales->value(QStringLiteral("total_sales")).toDouble(), 1500.5);
    EXPECT_EQ(c().reports().salesReport.value().value(QStringLiteral("orders")).toLongLong(), 12);
    // List equality covers order as well as content. march() sets dateRangeType, yet
    // date_range_type is absent: the sales report does not send it, while the tax report below
    // does.
    EXPECT_EQ(queryKeys("/api/v1/reports/sales"), (QStringList{"start_date", "end_date", "start_time", "end_time"}));

    auto query = march();
    query.startTime = QStringLiteral("09:00:00");
    query.endTime = QStringLiteral("23:59:00");
    // The tab adds a sixth key to the tax query.
    query.tab = QStringLiteral("byDate");
    await(c().reports().fetchTaxReportApi(query));
    EXPECT_EQ(queryKeys("/api/v1/reports/tax"),
              (QStringList{"start_date", "end_date", "date_range_type", "start_time", "end_time", "tab"}));

    // Only the range type is filled in and only its key is sent: unset fields are left out instead
    // of going out as empty values.
    await(c().reports().fetchExpenseReportApi({.dateRangeType = QStringLiteral("all_time")}));
    EXPECT_EQ(queryKeys("/api/v1/reports/expenses"), QStringList{"date_range_type"});

    // These five reports get a 500 whose body carries a message that could be shown. Their results
    // are ignored here; the toast count at the end is what matters.
    for (const char *path : {"/api/v1/reports/items", "/api/v1/reports/categories", "/api/v1/reports/delivery-apps",
                             "/api/v1/reports/cancelled-orders", "/api/v1/reports/removed-kot-items"})
        backend.on("GET", QString::fromLatin1(path), FixtureReply::json(R"({"status": false, "message": "Boom"})", 500));
    await(c().reports().fetchItemReportApi(march()));
    await(c().reports().fetchCategoryReportApi(march()));
    await(c().reports().fetchDeliveryReportApi(march()));
    await(c().reports().fetchCancelledOrdersReportApi(march()));
    await(c().reports().fetchRemovedKotReportApi(march()));
    // Adds a failed connection to the HTTP errors above. It has to come after the other queries,
    // which need the backend's scripted replies.
    AppSettings::setBackendBaseUrl(FixtureBackend::closedBaseUrl());
    await(c().reports().fetchSalesReportApi(march()));
    EXPECT_EQ(toastCount(), 0);
    EXPECT_FALSE(c().reports().isReportLoading.value());
}

TEST_F(BackOfficeReportsTest, OnlyTheNewestQueryOfAReportWritesItsFields)
{
    // The first period's reply comes in last: it is dropped.
    backend.queue("GET", "/api/v1/reports/sales",
                  FixtureReply::json(R"({"success": true, "data": {"total_sales": 1}})"));
    // Replies are queued in the order of the requests: the held older query gets total_sales 1,
    // the newer one 2.
    backend.queue("GET", "/api/v1/reports/sales", FixtureReply::json(R"({"success": true, "data": {"total_sales": 2}})"));
    // Holds a single request, so it must be set up before the older query starts; the newer query
    // then passes through unheld.
    auto heldSales = backend.holdNext("GET", "/api/v1/reports/sales");
    auto older = c().reports().fetchSalesReportApi(march());
    // Makes sure the older request has reached the backend before the newer one is sent. Without
    // this wait the two could take each other's replies.
    ASSERT_TRUE(heldSales.waitForRequest());
    const auto newer = await(c().reports().fetchSalesReportApi(march()));
    ASSERT_TRUE(newer);
    heldSales.release();
    // The late reply was a success, yet its caller gets no value. The task is moved into await(),
    // so older must not be used afterwards.
    EXPECT_FALSE(await(std::move(older)));
    EXPECT_EQ(c().reports().salesReport.value().value(QStringLiteral("total_sales")).toInt(), 2);
    EXPECT_FALSE(c().reports().isReportLoading.value());

    // Likewise for a failure: a stale refusal does not empty the tax report.
    backend.queue("GET", "/api/v1/reports/tax", FixtureReply::json(R"({"success": false})"));
    // A refusal normally empties the tax fields, so the stale one would take the breakdown from
    // one row to none if it were applied.
    backend.queue("GET", "/api/v1/reports/tax", FixtureReply::json(R"({"success": true, "data": {
        "tax_breakdown": [{"name": "GST"}]}})"));
    auto heldTax = backend.holdNext("GET", "/api/v1/reports/tax");
    auto staleTax = c().reports().fetchTaxReportApi(march());
    ASSERT_TRUE(heldTax.waitForRequest());
    await(c().reports().fetchTaxReportApi(march()));
    heldTax.release();
    await(std::move(staleTax));
    EXPECT_EQ(c().reports().taxReportBreakdown.value().size(), 1);
    EXPECT_FALSE(c().reports().isReportLoading.value());

    // The expense list, which the expense report loads beside its query, too.
    backend.queue("GET", "/api/v1/expenses",
                  FixtureReply::json(R"({"success": true, "data": [{"id": 1, "expense_title": "February"}]})"));
    backend.queue("GET", "/api/v1/expenses",
                  FixtureReply::json(R"({"success": true, "data": [{"id": 2, "expense_title": "March"}]})"));
    auto heldList = backend.holdNext("GET", "/api/v1/expenses");
    // This list belongs to the money store and has its own loading flag, so the same order is
    // played through again: February's reply is held until March's has been stored.
    auto staleList = c().money().fetchExpensesApi({.startDate = QStringLiteral("2025-02-01")});
    ASSERT_TRUE(heldList.waitForRequest());
    await(c().money().fetchExpensesApi({.startDate = QStringLiteral("2025-03-01")}));
    heldList.release();
    await(std::move(staleList));
    // An assertion, so that an empty list ends the test before first() is called on it.
    ASSERT_EQ(c().money().expenses.value().size(), 1);
    EXPECT_EQ(c().money().expenses.value().first().expenseTitle, "March");
    EXPECT_FALSE(c().money().isExpensesLoading.value());
}

TEST_F(BackOfficeReportsTest, SalesReadsSuccessOnly)
{
    backend.on("GET", "/api/v1/reports/sales", FixtureReply::json(R"({"success": true, "data": {"total_sales": 10}})"));
    await(c().reports().fetchSalesReportApi(march()));
    // This reply says status where the sales report looks for success. It counts as a failure, so
    // the earlier total of 10 stays and 99 is not stored.
    backend.on("GET", "/api/v1/reports/sales", FixtureReply::json(R"({"status": true, "data": {"total_sales": 99}})"));
    EXPECT_FALSE(await(c().reports().fetchSalesReportApi(march())));
    EXPECT_EQ(c().reports().salesReport.value().value(QStringLiteral("total_sales")).toInt(), 10);
}

TEST_F(BackOfficeReportsTest, ListReportsTakeOnlyWhatARepliesHold)
{
    // One of the two entries in items is an object, the other the number 7. The number is skipped,
    // which leaves one row with qty 4.
    backend.on("GET", "/api/v1/reports/items", FixtureReply::json(R"({"success": true, "data": {
        "items": [{"name": "Tea", "qty": 4}, 7], "summary": {"total": 80}}})"));
    auto rows = await(c().reports().fetchItemReportApi(march()));
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1);
    EXPECT_EQ(rows->at(0).value(QStringLiteral("qty")).toInt(), 4);

    // A success without rows has none: never the rows of an earlier query
    // beside this one's summary.
    backend.on("GET", "/api/v1/reports/items", FixtureReply::json(R"({"success": true, "data": {"summary": {"total": 0}}})"));
    rows = await(c().reports().fetchItemReportApi(march()));
    // A value holding an empty list is not the same as no value: the query succeeded and the
    // period simply has no rows, so reportLoadFailure stays empty.
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->size(), 0);
    EXPECT_EQ(c().reports().itemReportSummary.value().value(QStringLiteral("total")).toInt(), 0);
    EXPECT_TRUE(c().reports().reportLoadFailure.value().isEmpty());

    // Here data is a list where an object is needed, so the reply counts as a failure despite its
    // success flag, and reportLoadFailure is filled.
    backend.on("GET", "/api/v1/reports/items", FixtureReply::json(R"({"success": true, "data": [1, 2]})"));
    rows = await(c().reports().fetchItemReportApi(march()));
    EXPECT_FALSE(rows); // not a success
    EXPECT_FALSE(c().reports().reportLoadFailure.value().isEmpty());

    backend.on("GET", "/api/v1/reports/cancelled-orders", FixtureReply::json(R"({"success": true, "data": {
        "cancelled_orders": [{"order_number": "12"}], "top_reasons": [{"reason": "Late", "count": 2}],
        "summary": {"count": 1}}})"));
    await(c().reports().fetchCancelledOrdersReportApi(march()));
    // A refusal leaves the rows, reasons and summary of the earlier success in place, unlike the
    // tax report, which empties its fields.
    backend.on("GET", "/api/v1/reports/cancelled-orders", FixtureReply::json(R"({"success": false})"));
    EXPECT_FALSE(await(c().reports().fetchCancelledOrdersReportApi(march())));
    EXPECT_EQ(c().reports().cancelledOrdersReportItems.value().size(), 1);
    EXPECT_EQ(c().reports().cancelledOrdersTopReasons.value().size(), 1);
    EXPECT_EQ(c().reports().cancelledOrdersReportSummary.value().value(QStringLiteral("count")).toInt(), 1);
}

TEST_F(BackOfficeReportsTest, TaxReportEmptiesExactlyWhatItsReplyLacks)
{
    // Old values go straight into the fields, so that a field the reply does not fill has
    // something to lose.
    c().reports().taxReportByDate = QList<QVariantMap>{{{QStringLiteral("date"), QStringLiteral("old")}}};
    c().reports().taxReportByOrder = QList<QVariantMap>{{{QStringLiteral("order"), QStringLiteral("old")}}};
    c().reports().taxReportSummary = QVariantMap{{QStringLiteral("total"), 5}};
    // tax_breakdown is a usable list, tax_by_date has the wrong type, and the order rows and
    // summary are absent. A wrong type is treated like an absence: one breakdown row is stored and
    // the other three fields end up empty.
    backend.on("GET", "/api/v1/reports/tax", FixtureReply::json(R"({"success": true, "data": {
        "tax_breakdown": [{"tax": "CGST", "amount": 12.5}], "tax_by_date": "none"}})"));
    const auto rows = await(c().reports().fetchTaxReportApi(march()));
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1);
    EXPECT_EQ(c().reports().taxReportBreakdown.value().size(), 1);
    EXPECT_TRUE(c().reports().taxReportByDate.value().isEmpty());
    EXPECT_TRUE(c().reports().taxReportByOrder.value().isEmpty());
    EXPECT_TRUE(c().reports().taxReportSummary.value().isEmpty());

    // The success above emptied the summary, so it is filled again; the breakdown still holds its
    // one row. The refusal therefore has something to clear in both.
    c().reports().taxReportSummary = QVariantMap{{QStringLiteral("total"), 5}};
    backend.on("GET", "/api/v1/reports/tax", FixtureReply::json(R"({"success": false})"));
    EXPECT_FALSE(await(c().reports().fetchTaxReportApi(march())));
    EXPECT_TRUE(c().reports().taxReportBreakdown.value().isEmpty());
    EXPECT_TRUE(c().reports().taxReportSummary.value().isEmpty());
}

} // namespace
} // namespace dinevo::test
