#pragma once
// The money screens: payments, due payments, expenses and their categories
// and methods, and the operations that change them.
//
// One of the area stores the composition root (the terminal's controller)
// builds and owns: the state is QProperty members that screens read and
// observe and that only this store writes; the operations reach the backend
// through the store context it is handed (the client and the session scope).
// reset() clears what the previous user or branch left (sign-out, branch
// switch).
// It reads the session store (the branch in use); it announces "expense
// paid" and answers the POS's "payment taken".

#include "platform/write_intent.h"
#include "restaurant/models/restaurant_models.h"
#include "restaurant/services/api_result.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QProperty>
#include <QString>
#include <QVariant>
#include <qcoro/qcorotask.h>

#include <optional>
#include <memory>

namespace dinevo {

// The store's events are defined in store_event.h; a file that names the
// store without answering or announcing them does not compile them.
template <class Owner, class... Args> class StoreEvent;
template <class Owner, class... Args> class AwaitedStoreEvent;

class SessionStore;
class StoreContext;

// A voucher the backend took as paid: its id and the payment date sent.
struct ExpensePaid {
    QString expenseId;
    QDateTime paidAt;
};

// fetchExpensesApi({.search = "gas", .startDate = "2024-01-01", .endDate = "2024-01-31"})
struct ExpensesLoadOptions {
    std::optional<QString> search;
    std::optional<QString> startDate;
    std::optional<QString> endDate;
};
// fetchExpenseCategoriesApi({.search = "rent"})
struct ExpenseCategoriesLoadOptions {
    std::optional<QString> search;
};

class MoneyStore {
public:
    MoneyStore(const StoreContext &context, const SessionStore &session);
    ~MoneyStore();
    MoneyStore(const MoneyStore &) = delete;
    MoneyStore &operator=(const MoneyStore &) = delete;

    // The lists empty, no load running.
    void reset();

    QProperty<QList<RestaurantPayment>> payments;
    QProperty<bool> isPaymentsLoading{false};
    // Why the newest load of a list failed; empty when it did not (the list
    // then holds what that load brought). Kept by ctl::keepLoadOutcome.
    QProperty<QString> paymentsLoadFailure;
    QProperty<QList<RestaurantDuePaymentRecord>> duePayments;
    QProperty<bool> isDuePaymentsLoading{false};
    QProperty<QString> duePaymentsLoadFailure;
    QProperty<QList<RestaurantExpense>> expenses;
    QProperty<bool> isExpensesLoading{false};
    QProperty<QString> expensesLoadFailure;
    QProperty<QVariantMap> expensesMeta;
    // The list holds the first page only, more to come or a later page
    // failed: no count, total or export of it is the whole book's.
    QProperty<bool> expensesIncomplete{false};
    QProperty<QList<RestaurantExpenseCategoryRecord>> expenseCategories;
    QProperty<bool> isExpenseCategoriesLoading{false};
    QProperty<QString> expenseCategoriesLoadFailure;
    // Each {"id": …, "name": …}.
    QProperty<QList<QMap<QString, QString>>> expensePaymentMethods;

    // ---- Loads that opening a sub-view starts (money_store.cpp) ----
    QCoro::Task<Result<Done>> fetchExpensesApi(ExpensesLoadOptions options = {});
    QCoro::Task<Result<Done>> fetchExpenseCategoriesApi(ExpenseCategoriesLoadOptions options = {});
    QCoro::Task<Result<Done>> fetchExpensePaymentMethodsApi();

    // ---- Payments, dues and expenses (money_store.cpp) ----
    // addExpenseApi({.title = …, .categoryId = "3", .amount = 120.5, .expenseDate = …, …})
    struct ExpenseForm {
        QString title{};
        std::optional<QString> categoryId{}; // sent as a number when it reads as one
        double amount = 0;
        QDateTime expenseDate{};
        QString paymentStatus{};
        std::optional<QDateTime> paymentDate{};
        std::optional<QDateTime> paymentDueDate{};
        QString paymentMethod{};
        std::optional<QString> paidTo{};      // the payee; an edit sends it also when emptied
        std::optional<QString> description{}; // an edit sends it also when emptied
        // An edit: the voucher's status before it. A paid voucher set back to
        // pending clears its payment date.
        std::optional<QString> previousStatus{};
    };
    QCoro::Task<Result<Done>> fetchPaymentsApi();
    QCoro::Task<Result<Done>> fetchDuePaymentsApi();
    // The changes of expenses and their categories answer what came of them
    // and show nothing: the screen that asked says it. When taken, the
    // answer is the backend's own words ("message"; "" when it sent none),
    // which the screen says instead of its own. A taken add or edit reloads
    // its list before it answers; a removal takes the record off the list.
    QCoro::Task<Result<QString>> addExpenseApi(ExpenseForm form, WriteIntent intent = WriteIntent());
    QCoro::Task<Result<QString>> updateExpenseApi(QString expenseId, ExpenseForm form, WriteIntent intent = WriteIntent());
    QCoro::Task<Result<QString>> deleteExpenseApi(QString expenseId, WriteIntent intent = WriteIntent());
    QCoro::Task<Result<QString>> addExpenseCategoryApi(QString name, std::optional<QString> description = std::nullopt,
                                                       WriteIntent intent = WriteIntent());
    QCoro::Task<Result<QString>> updateExpenseCategoryApi(QString categoryId, QString name,
                                                          std::optional<QString> description = std::nullopt,
                                                          WriteIntent intent = WriteIntent());
    QCoro::Task<Result<QString>> deleteExpenseCategoryApi(QString categoryId, WriteIntent intent = WriteIntent());

private:
    // Where the events below live (defined with the store, so that this
    // header needs only their declarations).
    struct Events;
    const std::unique_ptr<Events> _events;

public:
    // Announced when the backend accepts an expense update to paid with a
    // payment date (the expense report's Pay, the expense form).
    StoreEvent<MoneyStore, ExpensePaid> &expensePaid;

    // The answer to the POS's "payment taken": the payment heads the list.
    void addTakenPayment(const RestaurantPayment &payment);

private:
    const StoreContext &_context;
    const SessionStore &_session;
};

} // namespace dinevo
