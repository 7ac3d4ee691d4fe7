#pragma once
// The reports: each report's rows and summary as the backend sent them, and the
// loads and exports that fill them.
//
// One of the area stores the composition root (the terminal's controller)
// builds and owns: the state is QProperty members that screens read and
// observe and that only this store writes; the operations reach the backend
// through the store context it is handed (the client and the session scope).
// reset() clears what the previous user or branch left (sign-out, branch
// switch).
// It reads no other store. It answers "expense paid" (money_store.h).

#include "restaurant/models/restaurant_models.h"
#include "restaurant/services/api_result.h"

#include <QList>
#include <QProperty>
#include <QString>
#include <QVariant>
#include <qcoro/qcorotask.h>

#include <optional>

namespace dinevo {

class StoreContext;
struct ExpensePaid;

class ReportsStore {
public:
    explicit ReportsStore(const StoreContext &context);
    ~ReportsStore();
    ReportsStore(const ReportsStore &) = delete;
    ReportsStore &operator=(const ReportsStore &) = delete;

    void reset();

    // Rows are the backend's JSON objects as sent; summaries are its objects.
    QProperty<bool> isReportLoading{false};
    // Why the newest report query failed (the backend's words when it gave
    // any); empty after one that succeeded.
    QProperty<QString> reportLoadFailure;
    // Whether the backend itself refused it (a 4xx, or its word "status":
    // false): sent again unchanged it would be refused again.
    QProperty<bool> reportLoadRefused{false};
    QProperty<QVariantMap> salesReport;
    QProperty<QList<QVariantMap>> itemReportItems;
    QProperty<QVariantMap> itemReportSummary;
    QProperty<QList<QVariantMap>> categoryReportItems;
    QProperty<QVariantMap> categoryReportSummary;
    QProperty<QList<QVariantMap>> deliveryReportPlatforms;
    QProperty<QVariantMap> deliveryReportSummary;
    QProperty<QList<QVariantMap>> expenseReportItems;
    QProperty<QVariantMap> expenseReportSummary;
    QProperty<QList<QVariantMap>> cancelledOrdersReportItems;
    QProperty<QList<QVariantMap>> cancelledOrdersTopReasons;
    QProperty<QVariantMap> cancelledOrdersReportSummary;
    QProperty<QList<QVariantMap>> removedKotReportItems;
    QProperty<QVariantMap> removedKotReportSummary;
    QProperty<QList<QVariantMap>> taxReportBreakdown;
    QProperty<QList<QVariantMap>> taxReportByDate;
    QProperty<QList<QVariantMap>> taxReportByOrder;
    QProperty<QVariantMap> taxReportSummary;
    QProperty<QList<RestaurantCancelledOrderRecord>> cancelledOrderRecords;
    QProperty<QList<RestaurantRemovedKotItemRecord>> removedKotItemRecords;

    // fetchItemReportApi({.startDate = "2024-01-01", .endDate = "2024-01-31"})
    struct ReportQuery {
        QString startDate{};
        QString endDate{};
        std::optional<QString> dateRangeType{};
        QString startTime{};
        QString endTime{};
        QString tab{}; // tax report only
    };

    // None says anything to the user. Each answers what it stored (the rows
    // of a list report), or how it failed: the error's kind, status and
    // words, or `dropped` when the answer belonged to an earlier session or
    // a newer query of the same report replaced it (nothing changed).
    QCoro::Task<Result<QVariantMap>> fetchSalesReportApi(ReportQuery query);
    QCoro::Task<Result<QList<QVariantMap>>> fetchItemReportApi(ReportQuery query);
    QCoro::Task<Result<QList<QVariantMap>>> fetchCategoryReportApi(ReportQuery query);
    QCoro::Task<Result<QList<QVariantMap>>> fetchDeliveryReportApi(ReportQuery query);
    QCoro::Task<Result<QList<QVariantMap>>> fetchTaxReportApi(ReportQuery query);
    QCoro::Task<Result<QList<QVariantMap>>> fetchExpenseReportApi(ReportQuery query);
    QCoro::Task<Result<QList<QVariantMap>>> fetchCancelledOrdersReportApi(ReportQuery query);
    QCoro::Task<Result<QList<QVariantMap>>> fetchRemovedKotReportApi(ReportQuery query);

    // The answer to "expense paid": the expense report's row of that voucher
    // reads paid, on the date it was paid, without a reload.
    void markExpensePaid(const ExpensePaid &paid);

private:
    const StoreContext &_context;
};

} // namespace dinevo
