// Money endpoints: payments, due payments, expenses and expense categories.

#include "restaurant/services/restaurant_api_service.h"

#include "restaurant/services/restaurant_api_service_endpoints.h"

namespace dinevo {

using namespace endpoint;

namespace {

const QString kExpenses = QStringLiteral("/api/v1/expenses");
const QString kExpenseCategories = QStringLiteral("/api/v1/expense-categories");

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
    co_return co_await post(kExpenses, std::move(fields));
}

QCoro::Task<Json> RestaurantApiService::updateExpense(JsonValue expenseId, Json fields)
{
    co_return co_await put(path(kExpenses, expenseId), std::move(fields));
}

QCoro::Task<Json> RestaurantApiService::deleteExpense(JsonValue expenseId)
{
    co_return co_await deleteRequest(path(kExpenses, expenseId));
}

QCoro::Task<Json> RestaurantApiService::getExpenseCategories(QString search)
{
    QueryParams query = allRows();
    addTrimmed(query, QStringLiteral("search"), search);
    co_return co_await get(kExpenseCategories, std::move(query));
}

QCoro::Task<Json> RestaurantApiService::createExpenseCategory(Json fields)
{
    co_return co_await post(kExpenseCategories, std::move(fields));
}

QCoro::Task<Json> RestaurantApiService::updateExpenseCategory(JsonValue categoryId, Json fields)
{
    co_return co_await put(path(kExpenseCategories, categoryId), std::move(fields));
}

QCoro::Task<Json> RestaurantApiService::deleteExpenseCategory(JsonValue categoryId)
{
    co_return co_await deleteRequest(path(kExpenseCategories, categoryId));
}

QCoro::Task<Json> RestaurantApiService::getExpensePaymentMethods()
{
    co_return co_await get(kExpenses + QStringLiteral("/payment-methods"));
}

} // namespace dinevo
