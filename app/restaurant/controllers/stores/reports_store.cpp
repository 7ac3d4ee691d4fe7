// The eight report queries. One loading flag serves them all; nothing said
// to the user (the screens say how a load ended); the rows stay the
// backend's maps.

#include "restaurant/controllers/stores/reports_store.h"

#include "restaurant/controllers/controller_support.h"
#include "restaurant/controllers/list_load.h"
#include "restaurant/controllers/restaurant_controller_backoffice_frame.h"
#include "restaurant/controllers/store_context.h"
#include "restaurant/controllers/stores/money_store.h"

#include "platform/property_group.h"
#include "restaurant/services/restaurant_api_service.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <utility>

namespace dinevo {

namespace bo = backoffice;

namespace {

// The rows of an accepted reply when the key holds a list, else none: a
// reply's figures never sit beside those of another period.
void keepRows(QProperty<QList<QVariantMap>> &field, const Json &data, const char *key)
{
    field = bo::isList(data, key) ? bo::toVariantRows(data[key]) : QList<QVariantMap>{};
}

void keepSummary(QProperty<QVariantMap> &field, const Json &data, const char *key)
{
    field = bo::isObject(data, key) ? bo::toVariantMap(data[key]) : QVariantMap{};
}

// The store step of a report that keeps its rows under rowsKey and its
// "summary" map; it gives the rows.
auto rowsWithSummary(QProperty<QList<QVariantMap>> &rows, const char *rowsKey, QProperty<QVariantMap> &summary)
{
    return [&rows, rowsKey, &summary](const Json &data) {
        PropertyUpdateGroup group;
        keepRows(rows, data, rowsKey);
        keepSummary(summary, data, "summary");
        return rows.value();
    };
}

// A report row's id as the report screens write it: a whole real as "5.0",
// any other real in full, anything else as its text.
QString rowId(const QVariant &id)
{
    if (!id.isValid() || id.isNull())
        return {};
    if (id.typeId() == QMetaType::Double) {
        const double d = id.toDouble();
        if (std::isfinite(d) && d == std::floor(d) && std::abs(d) < 1e15)
            return QString::number(qint64(d)) + QStringLiteral(".0");
        return QString::number(d, 'g', 17);
    }
    return id.toString();
}

RestaurantApiService::ReportFilter filterOf(const ReportsStore::ReportQuery &query)
{
    return {.startDate = query.startDate,
            .endDate = query.endDate,
            .dateRangeType = query.dateRangeType.value_or(QString()),
            .startTime = query.startTime,
            .endTime = query.endTime,
            .tab = query.tab};
}

// Each query: the flag up, the client registered, the request, the fields of a
// success, the flag down (ctl::load, by the report's row). `store` writes the
// fields and gives the result; a failure or a dropped reply gives its error.
// A screen can ask again (another period, another tab) before the first reply
// is in: only the newest query of each report writes its fields and lowers
// the flag; an older reply, like one of an earlier session or branch, is
// dropped.
template <class T>
QCoro::Task<Result<T>> report(const StoreContext &context, ReportsStore &reports, ApiLoad which, quint64 &newest,
                                     std::function<QCoro::Task<Json>(RestaurantApiService &)> send,
                                     std::function<T(const Json &data)> store, std::function<void()> failed = {})
{
    const Result<T> result = co_await ctl::load<T>(
        context, which, {.flag = &reports.isReportLoading, .newest = &newest, .ready = ctl::Ready::service},
        {.send = std::move(send),
         .store = [store = std::move(store)](const Json &reply) { return store(reply.at("data")); },
         .failed = std::move(failed)});
    ctl::keepLoadOutcome(reports.reportLoadFailure, result, &reports.reportLoadRefused);
    co_return result;
}

} // namespace

ReportsStore::ReportsStore(const StoreContext &context) : _context(context) {}

ReportsStore::~ReportsStore() = default;

void ReportsStore::reset()
{
    ctl::clear(salesReport);
    ctl::clear(itemReportItems);
    ctl::clear(itemReportSummary);
    ctl::clear(categoryReportItems);
    ctl::clear(categoryReportSummary);
    ctl::clear(deliveryReportPlatforms);
    ctl::clear(deliveryReportSummary);
    ctl::clear(expenseReportItems);
    ctl::clear(expenseReportSummary);
    ctl::clear(cancelledOrdersReportItems);
    ctl::clear(cancelledOrdersTopReasons);
    ctl::clear(cancelledOrdersReportSummary);
    ctl::clear(removedKotReportItems);
    ctl::clear(removedKotReportSummary);
    ctl::clear(taxReportBreakdown);
    ctl::clear(taxReportByDate);
    ctl::clear(taxReportByOrder);
    ctl::clear(taxReportSummary);
    ctl::clear(cancelledOrderRecords);
    ctl::clear(removedKotItemRecords);
    ctl::clear(reportLoadFailure);
    ctl::clear(reportLoadRefused);
    // A load of the earlier session whose reply is dropped never lowers it.
    isReportLoading = false;
}

QCoro::Task<Result<QVariantMap>> ReportsStore::fetchSalesReportApi(ReportQuery query)
{
    const auto store = [this](const Json &data) {
        salesReport = bo::toVariantMap(data);
        return salesReport.value();
    };
    static quint64 newestQuery = 0;
    co_return co_await report<QVariantMap>(
        _context, *this, ApiLoad::salesReport, newestQuery,
        [filter = filterOf(query)](RestaurantApiService &api) { return api.getSalesReportApi(filter); }, store);
}

QCoro::Task<Result<QList<QVariantMap>>> ReportsStore::fetchItemReportApi(ReportQuery query)
{
    const auto store = rowsWithSummary(itemReportItems, "items", itemReportSummary);
    static quint64 newestQuery = 0;
    co_return co_await report<QList<QVariantMap>>(
        _context, *this, ApiLoad::itemReport, newestQuery,
        [filter = filterOf(query)](RestaurantApiService &api) { return api.getItemReportApi(filter); }, store);
}

QCoro::Task<Result<QList<QVariantMap>>> ReportsStore::fetchCategoryReportApi(ReportQuery query)
{
    const auto store = rowsWithSummary(categoryReportItems, "categories", categoryReportSummary);
    static quint64 newestQuery = 0;
    co_return co_await report<QList<QVariantMap>>(
        _context, *this, ApiLoad::categoryReport, newestQuery,
        [filter = filterOf(query)](RestaurantApiService &api) { return api.getCategoryReportApi(filter); }, store);
}

QCoro::Task<Result<QList<QVariantMap>>> ReportsStore::fetchDeliveryReportApi(ReportQuery query)
{
    const auto store = rowsWithSummary(deliveryReportPlatforms, "platforms", deliveryReportSummary);
    static quint64 newestQuery = 0;
    co_return co_await report<QList<QVariantMap>>(
        _context, *this, ApiLoad::deliveryReport, newestQuery,
        [filter = filterOf(query)](RestaurantApiService &api) { return api.getDeliveryAppReportApi(filter); }, store);
}

QCoro::Task<Result<QList<QVariantMap>>> ReportsStore::fetchTaxReportApi(ReportQuery query)
{
    // Unlike the other reports, the tax report never keeps a previous load:
    // each of its fields missing from a success is emptied, and a failure
    // empties all four.
    const auto store = [this](const Json &data) {
        PropertyUpdateGroup group;
        taxReportBreakdown = bo::toVariantRows(bo::isList(data, "tax_breakdown") ? data["tax_breakdown"] : Json());
        taxReportByDate = bo::toVariantRows(bo::isList(data, "tax_by_date") ? data["tax_by_date"] : Json());
        taxReportByOrder = bo::toVariantRows(bo::isList(data, "tax_by_order") ? data["tax_by_order"] : Json());
        taxReportSummary = bo::toVariantMap(bo::isObject(data, "summary") ? data["summary"] : Json());
        return taxReportBreakdown.value();
    };
    const auto failed = [this] {
        PropertyUpdateGroup group;
        taxReportBreakdown = QList<QVariantMap>{};
        taxReportByDate = QList<QVariantMap>{};
        taxReportByOrder = QList<QVariantMap>{};
        taxReportSummary = QVariantMap{};
    };
    static quint64 newestQuery = 0;
    co_return co_await report<QList<QVariantMap>>(
        _context, *this, ApiLoad::taxReport, newestQuery,
        [filter = filterOf(query)](RestaurantApiService &api) { return api.getTaxReportApi(filter); }, store, failed);
}

QCoro::Task<Result<QList<QVariantMap>>> ReportsStore::fetchExpenseReportApi(ReportQuery query)
{
    const auto store = rowsWithSummary(expenseReportItems, "expenses", expenseReportSummary);
    static quint64 newestQuery = 0;
    co_return co_await report<QList<QVariantMap>>(
        _context, *this, ApiLoad::expenseReport, newestQuery,
        [filter = filterOf(query)](RestaurantApiService &api) { return api.getExpenseReportApi(filter); }, store);
}

QCoro::Task<Result<QList<QVariantMap>>> ReportsStore::fetchCancelledOrdersReportApi(ReportQuery query)
{
    const auto store = [this](const Json &data) {
        PropertyUpdateGroup group;
        keepRows(cancelledOrdersReportItems, data, "cancelled_orders");
        keepRows(cancelledOrdersTopReasons, data, "top_reasons");
        keepSummary(cancelledOrdersReportSummary, data, "summary");
        return cancelledOrdersReportItems.value();
    };
    static quint64 newestQuery = 0;
    co_return co_await report<QList<QVariantMap>>(
        _context, *this, ApiLoad::cancelledOrdersReport, newestQuery,
        [filter = filterOf(query)](RestaurantApiService &api) { return api.getCancelledOrdersReportApi(filter); }, store);
}

QCoro::Task<Result<QList<QVariantMap>>> ReportsStore::fetchRemovedKotReportApi(ReportQuery query)
{
    const auto store = rowsWithSummary(removedKotReportItems, "removed_items", removedKotReportSummary);
    static quint64 newestQuery = 0;
    co_return co_await report<QList<QVariantMap>>(
        _context, *this, ApiLoad::removedKotReport, newestQuery,
        [filter = filterOf(query)](RestaurantApiService &api) { return api.getRemovedKotItemsReportApi(filter); }, store);
}

void ReportsStore::markExpensePaid(const ExpensePaid &paid)
{
    auto items = expenseReportItems.value();
    for (auto &item : items) {
        if (rowId(item.value(QStringLiteral("id"))) != paid.expenseId)
            continue;
        item[QStringLiteral("payment_status")] = QStringLiteral("paid");
        item[QStringLiteral("payment_date")] = paid.paidAt.toString(Qt::ISODate);
    }
    expenseReportItems = items;
}

} // namespace dinevo
