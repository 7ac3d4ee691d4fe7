// Money endpoints: payments, due payments, expenses and expense categories.

#include "restaurant/services/restaurant_api_service.h"

#include "restaurant/services/api_operations.h"

#include "restaurant/services/restaurant_api_service_endpoints.h"

namespace dinevo {

using namespace endpoint;

namespace {

// Turns money calls into HTTP requests: the reads go straight through get() and hand back its map,
// while each write exists twice. The free function in namespace api picks verb, path and body,
// tags the request with its ApiOperation and the caller's WriteIntent, and gives a Result. The
// member of the same name calls it with a default WriteIntent and flattens the Result with
// resultMap for callers that want a plain map. A change to a write's request therefore belongs in
// the api function, where both routes pick it up.
const QString kExpenses = QStringLiteral("/api/v1/expenses");
const QString kExpenseCategories = QStringLiteral("/api/v1/expense-categories");

// Asks for the whole list in one request by sending all=true. The expense list does not use it,
// because that one is read page by page.
QueryParams allRows()
{
    QueryParams query;
    query.append({QStringLiteral("all"), QStringLiteral("true")});
    return query;
}

} // namespace

QCoro::Task<Json> RestaurantApiService::getPayments()
{
    co_return co_await get(QStringLiteral("/api/v1/payments"), allRows());
}

QCoro::Task<Json> RestaurantApiService::getDuePayments()
{
    co_return co_await get(QStringLiteral("/api/v1/payments/due"), allRows());
}

// The page number is sent as given, with no range check, and the page size is fixed by
// kExpensePageSize. The filter is taken by value, so its strings live in the coroutine's frame
// while the request is awaited.
QCoro::Task<Json> RestaurantApiService::getExpenses(ExpenseFilter filter, qint64 page)
{
    QueryParams query;
    query.append({QStringLiteral("page"), QString::number(page)});
    query.append({QStringLiteral("per_page"), QString::number(kExpensePageSize)});
    addTrimmed(query, QStringLiteral("search"), filter.search);
    addTrimmed(query, QStringLiteral("start_date"), filter.startDate);
    addTrimmed(query, QStringLiteral("end_date"), filter.endDate);
    co_return co_await get(kExpenses, std::move(query));
}

QCoro::Task<Json> RestaurantApiService::createExpense(Json fields)
{
    co_return resultMap(co_await api::createExpense(*this, std::move(fields), WriteIntent{}));
}

QCoro::Task<Json> RestaurantApiService::updateExpense(JsonValue expenseId, Json fields)
{
    co_return resultMap(co_await api::updateExpense(*this, std::move(expenseId), std::move(fields), WriteIntent{}));
}

QCoro::Task<Json> RestaurantApiService::deleteExpense(JsonValue expenseId)
{
    co_return resultMap(co_await api::deleteExpense(*this, std::move(expenseId), WriteIntent{}));
}

// The search is added on top of all=true, so the matches are requested as one list without page
// parameters.
QCoro::Task<Json> RestaurantApiService::getExpenseCategories(QString search)
{
    QueryParams query = allRows();
    addTrimmed(query, QStringLiteral("search"), search);
    co_return co_await get(kExpenseCategories, std::move(query));
}

QCoro::Task<Json> RestaurantApiService::createExpenseCategory(Json fields)
{
    co_return resultMap(co_await api::createExpenseCategory(*this, std::move(fields), WriteIntent{}));
}

QCoro::Task<Json> RestaurantApiService::updateExpenseCategory(JsonValue categoryId, Json fields)
{
    co_return resultMap(co_await api::updateExpenseCategory(*this, std::move(categoryId), std::move(fields), WriteIntent{}));
}

QCoro::Task<Json> RestaurantApiService::deleteExpenseCategory(JsonValue categoryId)
{
    co_return resultMap(co_await api::deleteExpenseCategory(*this, std::move(categoryId), WriteIntent{}));
}

QCoro::Task<Json> RestaurantApiService::getExpensePaymentMethods()
{
    co_return co_await get(kExpenses + QStringLiteral("/payment-methods"));
}

namespace api {

// The client is held by reference across the await and must outlive the task; fields and intent
// are the coroutine's own copies.
QCoro::Task<Result<Json>> createExpense(RestaurantApiService &client, Json fields, WriteIntent intent)
{
    co_return co_await send(client, ApiOperation::createExpense, intent, "POST", kExpenses, std::move(fields));
}

QCoro::Task<Result<Json>> updateExpense(RestaurantApiService &client, JsonValue expenseId, Json fields, WriteIntent intent)
{
    co_return co_await send(client, ApiOperation::updateExpense, intent, "PUT", path(kExpenses, expenseId), std::move(fields));
}

// The id travels in the path alone, and std::nullopt stands for a request without a body.
QCoro::Task<Result<Json>> deleteExpense(RestaurantApiService &client, JsonValue expenseId, WriteIntent intent)
{
    co_return co_await send(client, ApiOperation::deleteExpense, intent, "DELETE", path(kExpenses, expenseId), std::nullopt);
}

QCoro::Task<Result<Json>> createExpenseCategory(RestaurantApiService &client, Json fields, WriteIntent intent)
{
    co_return co_await send(client, ApiOperation::createExpenseCategory, intent, "POST", kExpenseCategories, std::move(fields));
}

QCoro::Task<Result<Json>> updateExpenseCategory(RestaurantApiService &client, JsonValue categoryId, Json fields, WriteIntent intent)
{
    co_return co_await send(client, ApiOperation::updateExpenseCategory, intent, "PUT", path(kExpenseCategories, categoryId), std::move(fields));
}

QCoro::Task<Result<Json>> deleteExpenseCategory(RestaurantApiService &client, JsonValue categoryId, WriteIntent intent)
{
    co_return co_await send(client, ApiOperation::deleteExpenseCategory, intent, "DELETE", path(kExpenseCategories, categoryId), std::nullopt);
}

} // namespace api

} // namespace dinevo
