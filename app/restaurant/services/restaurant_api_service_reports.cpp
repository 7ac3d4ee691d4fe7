// Report queries: each adds its keys, in its own order, only when the value
// is not empty (nothing trimmed), and sends GET.

#include "restaurant/services/restaurant_api_service.h"

#include "restaurant/services/restaurant_api_service_endpoints.h"

namespace dinevo {

namespace {

// Turns a report filter into query parameters and awaits the client's get() on a fixed path for
// each report. The methods differ only in that path and in the list of keys they pass down,
// directly or through a shared helper. That list alone decides which filter fields are sent: a
// field that is set but not listed is dropped without a message. Dates and times go out as given,
// with no check of format or order.
enum class Key { startDate, endDate, dateRangeType, startTime, endTime, tab };

// Parameters follow the order of keys, and a key listed twice would be sent twice. With startDate
// "2025-03-01", an empty endDate and tab "x", auditQuery's list yields just start_date=2025-03-01.
QueryParams reportQuery(const RestaurantApiService::ReportFilter &filter, std::initializer_list<Key> keys)
{
    QueryParams query;
    for (Key key : keys) {
        QString name;
        QString value;
        // A new Key needs a case here; without one, value stays empty and the key is skipped
        // silently.
        switch (key) {
        case Key::startDate: name = QStringLiteral("start_date"); value = filter.startDate; break;
        case Key::endDate: name = QStringLiteral("end_date"); value = filter.endDate; break;
        case Key::dateRangeType: name = QStringLiteral("date_range_type"); value = filter.dateRangeType; break;
        case Key::startTime: name = QStringLiteral("start_time"); value = filter.startTime; break;
        case Key::endTime: name = QStringLiteral("end_time"); value = filter.endTime; break;
        case Key::tab: name = QStringLiteral("tab"); value = filter.tab; break;
        }
        if (!value.isEmpty())
            query.append({name, value});
    }
    return query;
}

// Shared by the item, category and delivery-app reports, so a change here alters all three
// requests.
QueryParams periodQuery(const RestaurantApiService::ReportFilter &filter)
{
    return reportQuery(filter, {Key::startDate, Key::endDate, Key::dateRangeType, Key::startTime, Key::endTime});
}

QueryParams auditQuery(const RestaurantApiService::ReportFilter &filter)
{
    return reportQuery(filter, {Key::startDate, Key::endDate, Key::dateRangeType});
}

} // namespace

QCoro::Task<Json> RestaurantApiService::getSalesReportApi(ReportFilter filter)
{
    // Differs from periodQuery by leaving out date_range_type, so a dateRangeType set in the
    // filter has no effect on this report.
    QueryParams query = reportQuery(filter, {Key::startDate, Key::endDate, Key::startTime, Key::endTime});
    co_return co_await get(QStringLiteral("/api/v1/reports/sales"), std::move(query));
}

QCoro::Task<Json> RestaurantApiService::getItemReportApi(ReportFilter filter)
{
    co_return co_await get(QStringLiteral("/api/v1/reports/items"), periodQuery(filter));
}

QCoro::Task<Json> RestaurantApiService::getCategoryReportApi(ReportFilter filter)
{
    co_return co_await get(QStringLiteral("/api/v1/reports/categories"), periodQuery(filter));
}

QCoro::Task<Json> RestaurantApiService::getDeliveryAppReportApi(ReportFilter filter)
{
    co_return co_await get(QStringLiteral("/api/v1/reports/delivery-apps"), periodQuery(filter));
}

QCoro::Task<Json> RestaurantApiService::getTaxReportApi(ReportFilter filter)
{
    // The one report that sends tab, placed after the five period keys.
    QueryParams query = reportQuery(
        filter, {Key::startDate, Key::endDate, Key::dateRangeType, Key::startTime, Key::endTime, Key::tab});
    co_return co_await get(QStringLiteral("/api/v1/reports/tax"), std::move(query));
}

QCoro::Task<Json> RestaurantApiService::getExpenseReportApi(ReportFilter filter)
{
    co_return co_await get(QStringLiteral("/api/v1/reports/expenses"), auditQuery(filter));
}

QCoro::Task<Json> RestaurantApiService::getCancelledOrdersReportApi(ReportFilter filter)
{
    co_return co_await get(QStringLiteral("/api/v1/reports/cancelled-orders"), auditQuery(filter));
}

QCoro::Task<Json> RestaurantApiService::getRemovedKotItemsReportApi(ReportFilter filter)
{
    // auditQuery lists no times, so startTime and endTime in the filter do not narrow this report.
    co_return co_await get(QStringLiteral("/api/v1/reports/removed-kot-items"), auditQuery(filter));
}

} // namespace dinevo
