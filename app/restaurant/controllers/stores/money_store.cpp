// Payments, dues of the active branch, expenses and expense categories, with
// the expense, category and payment-method loads that opening their screens
// starts. A failed expense load keeps what the list showed.

#include "restaurant/controllers/store_event.h"
#include "restaurant/controllers/stores/money_store.h"

#include "restaurant/controllers/controller_support.h"
#include "restaurant/controllers/restaurant_controller_backoffice_frame.h"
#include "restaurant/controllers/store_context.h"
#include "restaurant/controllers/stores/session_store.h"

#include "restaurant/controllers/list_load.h"
#include "restaurant/controllers/paged_load.h"
#include "restaurant/controllers/session_scope.h"
#include "restaurant/controllers/write.h"

#include "restaurant/models/json_reader.h"
#include "restaurant/services/api_operations.h"
#include "restaurant/services/restaurant_api_service.h"

#include "platform/property_group.h"

#include <nlohmann/json.hpp>

namespace dinevo {

namespace bo = backoffice;

namespace {

// The rows of a payments or dues reply: "data" as a list, or the list under
// "data" of a paged "data" object.
const Json *paymentRows(const Json &reply)
{
    // Accepts {"data": [...]} and {"data": {"data": [...]}}. The pointer returned points into the
    // reply, so it is valid only as long as the reply is. Null means no list was found, which the
    // callers treat as no rows.
    if (const Json *data = JsonReader::array(reply, "data"))
        return data;
    if (const Json *data = JsonReader::object(reply, "data"))
        return JsonReader::array(*data, "data");
    return nullptr;
}

Json categoryIdValue(const QString &id)
{
    // "12" is sent as the number 12; an id that does not read as an integer is sent unchanged as a
    // string.
    if (const auto number = JsonReader::parseInteger(id))
        return *number;
    return id.toStdString();
}

// The body of add (every key of the form) and edit (only what is given). A
// pending voucher has not been paid, so it carries no payment date; a paid
// one set back to pending clears the date it had.
Json expenseBody(const MoneyStore::ExpenseForm &form, bool update)
{
    Json body = Json::object();
    // An empty title is sent when adding but left out of an edit, where a missing key stands for
    // "not given".
    if (!update || !form.title.isEmpty())
        body["expense_title"] = form.title.toStdString();
    // Without a category an add sends an explicit null, while an edit leaves the key out.
    if (form.categoryId)
        body["expense_category_id"] = categoryIdValue(*form.categoryId);
    else if (!update)
        body["expense_category_id"] = nullptr;
    // Amount and expense date have no "not given" form, so an edit sends them too. The caller must
    // fill both with the voucher's present values even when only another field changes.
    body["amount"] = form.amount;
    body["expense_date"] = bo::dateText(form.expenseDate).toStdString();
    if (!update || !form.paymentStatus.isEmpty())
        body["payment_status"] = form.paymentStatus.toLower().toStdString();
    // Only the word "pending", in whatever case, counts as pending. An empty status does not, so
    // the payment date rules for a voucher that is not pending apply to it.
    const bool pending = form.paymentStatus.compare(QLatin1String("pending"), Qt::CaseInsensitive) == 0;
    const bool wasPaid = form.previousStatus
        && form.previousStatus->trimmed().compare(QLatin1String("paid"), Qt::CaseInsensitive) == 0;
    // Four cases. Not pending with a date: that date is sent. Not pending without one: an add
    // falls back to the expense date, so a paid voucher of 5 March is paid on 5 March, while an
    // edit sends nothing. Pending after paid, on an edit: null clears the date. Other pending
    // vouchers: the key is left out.
    if (!pending && form.paymentDate)
        body["payment_date"] = bo::dateText(*form.paymentDate).toStdString();
    else if (!pending && !update)
        body["payment_date"] = bo::dateText(form.expenseDate).toStdString();
    else if (pending && update && wasPaid)
        body["payment_date"] = nullptr; // no longer paid
    if (form.paymentDueDate)
        body["payment_due_date"] = bo::dateText(*form.paymentDueDate).toStdString();
    if (!form.paymentMethod.isEmpty())
        body["payment_method"] = form.paymentMethod.toStdString();
    // On an edit an emptied payee goes out as "" so that it can be cleared; on an add an empty one
    // is left out. An absent optional is left out in both cases. The description below follows the
    // same rule.
    if (form.paidTo && (update || !form.paidTo->isEmpty()))
        body["paid_to"] = form.paidTo->toStdString();
    if (form.description && (update || !form.description->isEmpty()))
        body["description"] = form.description->toStdString();
    return body;
}

// An expense or category change through the one write, answering what came
// of it without a word: the screen says it (in the backend's "message" when
// it took the change). A client that cannot be made is logged as
// "[RestaurantController] Error <doing>: <error>".
ctl::WriteSteps moneyChange(std::function<QCoro::Task<Result<Json>>(RestaurantApiService &, WriteIntent)> send,
                            const QString &doing)
{
    // The doing text completes the log line: "adding expense" gives "[RestaurantController] Error
    // adding expense: ". The send functions passed in capture the caller's locals by reference, so
    // the steps must not outlive the awaiting coroutine.
    return {.send = std::move(send),
            .readyLine = QStringLiteral("[RestaurantController] Error ") + doing + QStringLiteral(": ")};
}

} // namespace

// Owns the event object behind the public expensePaid reference. It is defined here, where
// store_event.h is included, because the header only declares StoreEvent.
struct MoneyStore::Events {
    StoreEvent<MoneyStore, ExpensePaid> expensePaid;
};

// The reference expensePaid is bound to an object inside _events. Members are initialised in the
// order the class declares them, so _events must stay declared before expensePaid, or the
// reference would be taken through a pointer not yet set.
MoneyStore::MoneyStore(const StoreContext &context, const SessionStore &session)
    : _events(std::make_unique<Events>()),
      expensePaid(_events->expensePaid),
      _context(context), _session(session)
{
}

// Defaulted here and not in the header because unique_ptr needs the complete Events type to delete
// it.
MoneyStore::~MoneyStore() = default;

void MoneyStore::reset()
{
    ctl::clear(payments);
    ctl::clear(duePayments);
    ctl::clear(expenses);
    ctl::clear(expensesMeta);
    ctl::clear(expensesIncomplete);
    ctl::clear(expenseCategories);
    ctl::clear(expensePaymentMethods);
    // Goes through pointers because a QProperty cannot be copied into the list.
    for (QProperty<QString> *failure :
         {&paymentsLoadFailure, &duePaymentsLoadFailure, &expensesLoadFailure, &expenseCategoriesLoadFailure})
        ctl::clear(*failure);
    // Loads of the earlier session whose replies are dropped never lower
    // their flags.
    isPaymentsLoading = false;
    isDuePaymentsLoading = false;
    isExpensesLoading = false;
    isExpenseCategoriesLoading = false;
}

// ---- loads of the expense screens ----------------------------------------------

QCoro::Task<Result<Done>> MoneyStore::fetchExpensesApi(ExpensesLoadOptions options)
{
    // Loads can overlap (quick period changes, a search): only the newest one
    // writes the list and lowers the flag; an older reply is dropped.
    static quint64 newestLoad = 0;
    // Absent options become empty strings. The filter is captured by value in the page request
    // below, so every page is asked for with the same search and dates.
    const RestaurantApiService::ExpenseFilter filter{
        .search = options.search.value_or(QString()),
        .startDate = options.startDate.value_or(QString()),
        .endDate = options.endDate.value_or(QString()),
    };
    // Shared by the steps below: the page reader appends to rows and sets whole, and the store
    // step reads both. They live in this coroutine, which is suspended while the load runs.
    QList<RestaurantExpense> rows;
    bool whole = true;
    const Result<bool> loaded = co_await ctl::load<bool>(
        _context, ApiLoad::expenses, {.flag = &isExpensesLoading, .newest = &newestLoad},
        {.send =
             [&](RestaurantApiService &api) -> QCoro::Task<Json> {
                 // Remembers the counter as it stands when this load begins sending. If another
                 // load moves the counter on, or the session scope is no longer the current one,
                 // current() turns false and the page reading can tell that its result is out of
                 // date.
                 const quint64 thisLoad = newestLoad;
                 const ctl::PagedOutcome read = co_await ctl::readPages({
                     .ask = [&api, filter](qint64 page) { return api.getExpenses(filter, page); },
                     .accepted = loadRule(ApiLoad::expenses).accepted,
                     .paging = "meta",
                     .pageSize = RestaurantApiService::kExpensePageSize,
                     .current = [this, thisLoad, scope = ctl::SessionScope(_context)] {
                         return scope.current() && thisLoad == newestLoad;
                     },
                     .take = [&rows](const Json &page) { rows += ctl::readObjects<RestaurantExpense>(page.at("data")); },
                     .firstPageIn = [&] { ctl::showFirstPage(expenses, expensesIncomplete, rows); },
                     .refused = [](qint64 page, qint64, const Json &) {
                         ctl::log(QStringLiteral("[RestaurantController] Expense page %1 could not be loaded").arg(page));
                     }});
                 // Carries the result of the paging out to the store step, which receives only the
                 // first page as its reply.
                 whole = read.whole;
                 // The first page is returned because the store step takes "meta" from it; the
                 // rows of all pages have already been gathered in rows.
                 co_return read.first;
             },
         .store = [&](const Json &reply) {
             // Every page of the period: the screens count, filter and page the
             // whole list themselves. A page that fails keeps the list shown.
             if (whole) {
                 // The list, its incomplete flag and the meta belong together, so they are changed
                 // under one update group.
                 PropertyUpdateGroup group;
                 ctl::showWholeBook(expenses, expensesIncomplete, std::move(rows));
                 // When the reply has no "meta" object, the meta of the earlier load stays.
                 if (ctl::isObject(reply, "meta"))
                     expensesMeta = ctl::toVariantMap(reply.at("meta"));
             }
             return whole;
         }});
    // A false value means the backend answered but not every page came in. That is reported as a
    // refused load with its own text, and returning here keeps keepLoadOutcome from treating it as
    // a success.
    if (loaded && !*loaded) {
        expensesLoadFailure = QStringLiteral("Some pages of the expense list could not be loaded.");
        co_return ApiError{.kind = ApiErrorKind::refused, .message = expensesLoadFailure.value()};
    }
    ctl::keepLoadOutcome(expensesLoadFailure, loaded);
    co_return ctl::done(loaded);
}

QCoro::Task<Result<Done>> MoneyStore::fetchExpenseCategoriesApi(ExpenseCategoriesLoadOptions options)
{
    // The search text is moved into the send lambda's own capture, so it does not depend on
    // options. Without a search an empty string is passed on.
    const Result<bool> loaded = co_await ctl::load<bool>(
        _context, ApiLoad::expenseCategories, {.flag = &isExpenseCategoriesLoading},
        {.send = [search = options.search.value_or(QString())](
                     RestaurantApiService &api) { return api.getExpenseCategories(search); },
         .store = [this](const Json &reply) {
             expenseCategories = ctl::readObjects<RestaurantExpenseCategoryRecord>(reply.at("data"));
             return true;
         }});
    ctl::keepLoadOutcome(expenseCategoriesLoadFailure, loaded);
    co_return ctl::done(loaded);
}

QCoro::Task<Result<Done>> MoneyStore::fetchExpensePaymentMethodsApi()
{
    // This load has no loading flag and keeps no failure text; a caller learns of a failure only
    // from the result. The methods are replaced only in the store step.
    co_return ctl::done(co_await ctl::load<bool>(
        _context, ApiLoad::expensePaymentMethods, {},
        {.send = [](RestaurantApiService &api) { return api.getExpensePaymentMethods(); },
         .store = [this](const Json &reply) {
             QList<QMap<QString, QString>> methods;
             for (const auto &element : reply.at("data")) {
                 QMap<QString, QString> method;
                 // A missing id or name becomes an empty string, so each map has both keys and
                 // screens can read them without checking.
                 method.insert(QStringLiteral("id"), ctl::textOf(element, "id").value_or(QString()));
                 method.insert(QStringLiteral("name"), ctl::textOf(element, "name").value_or(QString()));
                 methods.append(method);
             }
             expensePaymentMethods = methods;
             return true;
         }}));
}

// ---- payments and dues ---------------------------------------------------------

QCoro::Task<Result<Done>> MoneyStore::fetchPaymentsApi()
{
    const auto loaded = co_await ctl::load<QList<RestaurantPayment>>(
        _context, ApiLoad::payments, {.flag = &isPaymentsLoading, .single = true},
        {.send = [](RestaurantApiService &api) { return api.getPayments(); },
         .store = [this](const Json &reply) {
             QList<RestaurantPayment> rows;
             // When no list is found, rows stays empty and the payments shown are replaced by an
             // empty list. Entries that are not objects are skipped, so one odd row does not lose
             // the others.
             if (const Json *list = paymentRows(reply)) {
                 for (const Json &row : *list) {
                     if (row.is_object())
                         rows.append(RestaurantPayment::fromJson(row));
                 }
             }
             payments = rows;
             // The rows are returned as the load's value as well as stored; ctl::done then reduces
             // that to success or error for the caller.
             return rows;
         }});
    ctl::keepLoadOutcome(paymentsLoadFailure, loaded);
    co_return ctl::done(loaded);
}

QCoro::Task<Result<Done>> MoneyStore::fetchDuePaymentsApi()
{
    const auto loaded = co_await ctl::load<QList<RestaurantDuePaymentRecord>>(
        _context, ApiLoad::duePayments, {.flag = &isDuePaymentsLoading, .single = true},
        {.send = [](RestaurantApiService &api) { return api.getDuePayments(); },
         .store = [this](const Json &reply) {
             // The branch is read when the reply is stored, not when the request is sent, so the
             // filter follows the branch active at that moment.
             const std::optional<RestaurantBranchInfo> branch = _session.activeBranch.value();
             const QString branchId = branch ? QString::number(branch->id) : QString();
             QList<RestaurantDuePaymentRecord> rows;
             if (const Json *list = paymentRows(reply)) {
                 for (const Json &row : *list) {
                     if (!row.is_object())
                         continue;
                     RestaurantDuePaymentRecord record = RestaurantDuePaymentRecord::fromJson(row);
                     // Dues of another branch are not this branch's to collect.
                     if (branch && !record.restaurantId.isEmpty() && record.restaurantId != QLatin1String("null")
                         && record.restaurantId != branchId)
                         continue;
                     rows.append(std::move(record));
                 }
             }
             duePayments = rows;
             return rows;
         }});
    ctl::keepLoadOutcome(duePaymentsLoadFailure, loaded);
    co_return ctl::done(loaded);
}

void MoneyStore::addTakenPayment(const RestaurantPayment &payment)
{
    // Changes a copy and assigns it back, so observers are told once. The payment is put first
    // without looking for one already listed, and the next payments load replaces the whole list.
    auto list = payments.value();
    list.prepend(payment);
    payments = list;
}

// ---- expenses ---------------------------------------------------------------------

QCoro::Task<Result<QString>> MoneyStore::addExpenseApi(ExpenseForm form, WriteIntent intent)
{
    // The form is captured by reference and the body is built when the request is sent.
    // replyMessage turns the reply into the backend's message, or passes the error on.
    const Result<QString> saved = ctl::replyMessage(co_await ctl::write(
        _context, ApiOperation::createExpense, std::move(intent),
        moneyChange([&](RestaurantApiService &client,
                        WriteIntent sent) { return api::createExpense(client, expenseBody(form, false), sent); },
                    QStringLiteral("adding expense"))));
    // The reload runs with default options, so a search or period the screen had set is not
    // applied to the list it brings. Its outcome is not part of the answer: the expense counts as
    // saved even if the reload fails.
    if (saved)
        co_await fetchExpensesApi();
    co_return saved;
}

QCoro::Task<Result<QString>> MoneyStore::updateExpenseApi(QString expenseId, ExpenseForm form, WriteIntent intent)
{
    const Result<QString> saved = ctl::replyMessage(co_await ctl::write(
        _context, ApiOperation::updateExpense, std::move(intent),
        moneyChange([&](RestaurantApiService &client,
                        WriteIntent sent) { return api::updateExpense(client, expenseId, expenseBody(form, true), sent); },
                    QStringLiteral("updating expense"))));
    // Announced before the reload is awaited, so listeners do not wait for the list. It needs the
    // update accepted, the status "paid" and a payment date in the form; a paid edit without a
    // date announces nothing, as there is no date to report.
    if (saved && form.paymentDate && form.paymentStatus.compare(QLatin1String("paid"), Qt::CaseInsensitive) == 0)
        expensePaid.announce({.expenseId = expenseId, .paidAt = *form.paymentDate});
    if (saved)
        co_await fetchExpensesApi();
    co_return saved;
}

QCoro::Task<Result<QString>> MoneyStore::deleteExpenseApi(QString expenseId, WriteIntent intent)
{
    const Result<QString> deleted = ctl::replyMessage(co_await ctl::write(
        _context, ApiOperation::deleteExpense, std::move(intent),
        moneyChange([&](RestaurantApiService &client,
                        WriteIntent sent) { return api::deleteExpense(client, expenseId, sent); },
                    QStringLiteral("deleting expense"))));
    if (!deleted)
        co_return deleted;
    // The record is removed at once so that the screen does not show it while the reload runs. The
    // reload is not awaited, unlike after an add or edit, because the list is already right for
    // this record.
    auto list = expenses.value();
    list.removeIf([&](const RestaurantExpense &expense) { return expense.id == expenseId; });
    expenses = std::move(list);
    fetchExpensesApi();
    co_return deleted;
}

// ---- expense categories ------------------------------------------------------------

QCoro::Task<Result<QString>> MoneyStore::addExpenseCategoryApi(QString name, std::optional<QString> description,
                                                               WriteIntent intent)
{
    const auto request = [&](RestaurantApiService &client, WriteIntent sent) {
        Json body = Json::object();
        body["name"] = name.toStdString();
        // An add always sends a description, "" when none was given, and creates the category as
        // active.
        body["description"] = description.value_or(QString()).toStdString();
        body["is_active"] = 1;
        return api::createExpenseCategory(client, std::move(body), sent);
    };
    // The request lambda refers to name and description in this coroutine, which stays alive until
    // the write has answered.
    const Result<QString> saved = ctl::replyMessage(co_await ctl::write(
        _context, ApiOperation::createExpenseCategory, std::move(intent),
        moneyChange(request, QStringLiteral("creating expense category"))));
    if (saved)
        co_await fetchExpenseCategoriesApi();
    co_return saved;
}

QCoro::Task<Result<QString>> MoneyStore::updateExpenseCategoryApi(QString categoryId, QString name,
                                                                  std::optional<QString> description, WriteIntent intent)
{
    const auto request = [&](RestaurantApiService &client, WriteIntent sent) {
        Json body = Json::object();
        body["name"] = name.toStdString();
        // An edit sends the description only when one is given. An empty string that is present is
        // sent and so differs from no value, which leaves the key out.
        if (description)
            body["description"] = description->toStdString();
        return api::updateExpenseCategory(client, categoryId, std::move(body), sent);
    };
    const Result<QString> saved = ctl::replyMessage(co_await ctl::write(
        _context, ApiOperation::updateExpenseCategory, std::move(intent),
        moneyChange(request, QStringLiteral("updating expense category"))));
    // Reloads without a search, so the full category list replaces a filtered one. The answer
    // stays the result of the write, whatever the reload brings.
    if (saved)
        co_await fetchExpenseCategoriesApi();
    co_return saved;
}

QCoro::Task<Result<QString>> MoneyStore::deleteExpenseCategoryApi(QString categoryId, WriteIntent intent)
{
    const Result<QString> deleted = ctl::replyMessage(co_await ctl::write(
        _context, ApiOperation::deleteExpenseCategory, std::move(intent),
        moneyChange([&](RestaurantApiService &client,
                        WriteIntent sent) { return api::deleteExpenseCategory(client, categoryId, sent); },
                    QStringLiteral("deleting expense category"))));
    // On an error the list is left untouched, so the category stays visible.
    if (!deleted)
        co_return deleted;
    // The local removal is the whole update here: no reload follows, and expenses already loaded
    // are not changed.
    auto list = expenseCategories.value();
    list.removeIf([&](const RestaurantExpenseCategoryRecord &c) { return c.id == categoryId; });
    expenseCategories = std::move(list);
    co_return deleted;
}

} // namespace dinevo
