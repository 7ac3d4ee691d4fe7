// The report queries.

#include "backoffice_fixture.h"

namespace dinevo::test {
namespace {

class BackOfficeReportsTest : public BackOfficeTest {
protected:
    static RestaurantController::ReportQuery march()
    {
        return {.startDate = QStringLiteral("2024-03-01"), .endDate = QStringLiteral("2024-03-31"),
                .dateRangeType = QStringLiteral("current_month"), .startTime = QStringLiteral("09:00"),
                .endTime = QStringLiteral("23:00")};
    }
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
    const auto sales = await(c().fetchSalesReportApi(march()));
    ASSERT_TRUE(sales);
    EXPECT_EQ(sales->value(QStringLiteral("total_sales")).toDouble(), 1500.5);
    EXPECT_EQ(c().salesReport.value().value(QStringLiteral("orders")).toLongLong(), 12);
    EXPECT_EQ(queryKeys("/api/v1/reports/sales"), (QStringList{"start_date", "end_date", "start_time", "end_time"}));

    auto query = march();
    query.startTime = QStringLiteral("09:00:00");
    query.endTime = QStringLiteral("23:59:00");
    query.tab = QStringLiteral("byDate");
    await(c().fetchTaxReportApi(query));
    EXPECT_EQ(queryKeys("/api/v1/reports/tax"),
              (QStringList{"start_date", "end_date", "date_range_type", "start_time", "end_time", "tab"}));

    await(c().fetchExpenseReportApi({.dateRangeType = QStringLiteral("all_time")}));
    EXPECT_EQ(queryKeys("/api/v1/reports/expenses"), QStringList{"date_range_type"});

    for (const char *path : {"/api/v1/reports/items", "/api/v1/reports/categories", "/api/v1/reports/delivery-apps",
                             "/api/v1/reports/cancelled-orders", "/api/v1/reports/removed-kot-items"})
        backend.on("GET", QString::fromLatin1(path), FixtureReply::json(R"({"status": false, "message": "Boom"})", 500));
    await(c().fetchItemReportApi(march()));
    await(c().fetchCategoryReportApi(march()));
    await(c().fetchDeliveryReportApi(march()));
    await(c().fetchCancelledOrdersReportApi(march()));
    await(c().fetchRemovedKotReportApi(march()));
    AppSettings::setBackendBaseUrl(FixtureBackend::closedBaseUrl());
    await(c().fetchSalesReportApi(march()));
    EXPECT_EQ(toastCount(), 0);
    EXPECT_FALSE(c().isReportLoading.value());
}

TEST_F(BackOfficeReportsTest, OnlyTheNewestQueryOfAReportWritesItsFields)
{
    // The first period's reply comes in last: it is dropped.
    backend.queue("GET", "/api/v1/reports/sales",
                  FixtureReply::json(R"({"success": true, "data": {"total_sales": 1}})"));
    backend.queue("GET", "/api/v1/reports/sales", FixtureReply::json(R"({"success": true, "data": {"total_sales": 2}})"));
    auto heldSales = backend.holdNext("GET", "/api/v1/reports/sales");
    auto older = c().fetchSalesReportApi(march());
    ASSERT_TRUE(heldSales.waitForRequest());
    const auto newer = await(c().fetchSalesReportApi(march()));
    ASSERT_TRUE(newer);
    heldSales.release();
    EXPECT_FALSE(await(std::move(older)));
    EXPECT_EQ(c().salesReport.value().value(QStringLiteral("total_sales")).toInt(), 2);
    EXPECT_FALSE(c().isReportLoading.value());

    // Likewise for a failure: a stale refusal does not empty the tax report.
    backend.queue("GET", "/api/v1/reports/tax", FixtureReply::json(R"({"success": false})"));
    backend.queue("GET", "/api/v1/reports/tax", FixtureReply::json(R"({"success": true, "data": {
        "tax_breakdown": [{"name": "GST"}]}})"));
    auto heldTax = backend.holdNext("GET", "/api/v1/reports/tax");
    auto staleTax = c().fetchTaxReportApi(march());
    ASSERT_TRUE(heldTax.waitForRequest());
    await(c().fetchTaxReportApi(march()));
    heldTax.release();
    await(std::move(staleTax));
    EXPECT_EQ(c().taxReportBreakdown.value().size(), 1);
    EXPECT_FALSE(c().isReportLoading.value());

    // The expense list, which the expense report loads beside its query, too.
    backend.queue("GET", "/api/v1/expenses",
                  FixtureReply::json(R"({"success": true, "data": [{"id": 1, "expense_title": "February"}]})"));
    backend.queue("GET", "/api/v1/expenses",
                  FixtureReply::json(R"({"success": true, "data": [{"id": 2, "expense_title": "March"}]})"));
    auto heldList = backend.holdNext("GET", "/api/v1/expenses");
    auto staleList = c().fetchExpensesApi({.startDate = QStringLiteral("2025-02-01")});
    ASSERT_TRUE(heldList.waitForRequest());
    await(c().fetchExpensesApi({.startDate = QStringLiteral("2025-03-01")}));
    heldList.release();
    await(std::move(staleList));
    ASSERT_EQ(c().expenses.value().size(), 1);
    EXPECT_EQ(c().expenses.value().first().expenseTitle, "March");
    EXPECT_FALSE(c().isExpensesLoading.value());
}

TEST_F(BackOfficeReportsTest, SalesReadsSuccessOnly)
{
    backend.on("GET", "/api/v1/reports/sales", FixtureReply::json(R"({"success": true, "data": {"total_sales": 10}})"));
    await(c().fetchSalesReportApi(march()));
    backend.on("GET", "/api/v1/reports/sales", FixtureReply::json(R"({"status": true, "data": {"total_sales": 99}})"));
    EXPECT_FALSE(await(c().fetchSalesReportApi(march())));
    EXPECT_EQ(c().salesReport.value().value(QStringLiteral("total_sales")).toInt(), 10);
}

TEST_F(BackOfficeReportsTest, ListReportsKeepWhatARepliesLacks)
{
    backend.on("GET", "/api/v1/reports/items", FixtureReply::json(R"({"success": true, "data": {
        "items": [{"name": "Tea", "qty": 4}, 7], "summary": {"total": 80}}})"));
    auto rows = await(c().fetchItemReportApi(march()));
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1);
    EXPECT_EQ(rows->at(0).value(QStringLiteral("qty")).toInt(), 4);

    backend.on("GET", "/api/v1/reports/items", FixtureReply::json(R"({"success": true, "data": {"summary": {"total": 0}}})"));
    rows = await(c().fetchItemReportApi(march()));
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->size(), 1); // the previous rows
    EXPECT_EQ(c().itemReportSummary.value().value(QStringLiteral("total")).toInt(), 0);

    backend.on("GET", "/api/v1/reports/items", FixtureReply::json(R"({"success": true, "data": [1, 2]})"));
    EXPECT_FALSE(await(c().fetchItemReportApi(march()))); // not a success
    EXPECT_EQ(c().itemReportItems.value().size(), 1);

    backend.on("GET", "/api/v1/reports/cancelled-orders", FixtureReply::json(R"({"success": true, "data": {
        "cancelled_orders": [{"order_number": "12"}], "top_reasons": [{"reason": "Late", "count": 2}],
        "summary": {"count": 1}}})"));
    await(c().fetchCancelledOrdersReportApi(march()));
    backend.on("GET", "/api/v1/reports/cancelled-orders", FixtureReply::json(R"({"success": false})"));
    EXPECT_FALSE(await(c().fetchCancelledOrdersReportApi(march())));
    EXPECT_EQ(c().cancelledOrdersReportItems.value().size(), 1);
    EXPECT_EQ(c().cancelledOrdersTopReasons.value().size(), 1);
    EXPECT_EQ(c().cancelledOrdersReportSummary.value().value(QStringLiteral("count")).toInt(), 1);
}

TEST_F(BackOfficeReportsTest, TaxReportEmptiesExactlyWhatItsReplyLacks)
{
    c().taxReportByDate = QList<QVariantMap>{{{QStringLiteral("date"), QStringLiteral("old")}}};
    c().taxReportByOrder = QList<QVariantMap>{{{QStringLiteral("order"), QStringLiteral("old")}}};
    c().taxReportSummary = QVariantMap{{QStringLiteral("total"), 5}};
    backend.on("GET", "/api/v1/reports/tax", FixtureReply::json(R"({"success": true, "data": {
        "tax_breakdown": [{"tax": "CGST", "amount": 12.5}], "tax_by_date": "none"}})"));
    const auto rows = await(c().fetchTaxReportApi(march()));
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1);
    EXPECT_EQ(c().taxReportBreakdown.value().size(), 1);
    EXPECT_TRUE(c().taxReportByDate.value().isEmpty());
    EXPECT_TRUE(c().taxReportByOrder.value().isEmpty());
    EXPECT_TRUE(c().taxReportSummary.value().isEmpty());

    c().taxReportSummary = QVariantMap{{QStringLiteral("total"), 5}};
    backend.on("GET", "/api/v1/reports/tax", FixtureReply::json(R"({"success": false})"));
    EXPECT_FALSE(await(c().fetchTaxReportApi(march())));
    EXPECT_TRUE(c().taxReportBreakdown.value().isEmpty());
    EXPECT_TRUE(c().taxReportSummary.value().isEmpty());
}

} // namespace
} // namespace dinevo::test
