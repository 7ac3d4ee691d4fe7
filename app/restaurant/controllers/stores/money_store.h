#pragma once
// The money screens: payments, due payments, expenses and their categories
// and methods, and the operations that change them.
//
// One of the area stores the application controller owns: the state is
// QProperty members that screens read and observe, the operations reach the
// backend through the controller's client and session scope. reset() clears
// what the previous user or branch left (sign-out, branch switch).

#include "platform/write_intent.h"
#include "restaurant/models/restaurant_models.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QProperty>
#include <QString>
#include <QVariant>
#include <qcoro/qcorotask.h>

#include <optional>

namespace dinevo {

class RestaurantController;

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
    explicit MoneyStore(RestaurantController &app);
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
    QCoro::Task<void> fetchExpensesApi(ExpensesLoadOptions options = {});
    QCoro::Task<void> fetchExpenseCategoriesApi(ExpenseCategoriesLoadOptions options = {});
    QCoro::Task<void> fetchExpensePaymentMethodsApi();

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
    QCoro::Task<void> fetchPaymentsApi();
    QCoro::Task<void> fetchDuePaymentsApi();
    QCoro::Task<bool> addExpenseApi(ExpenseForm form, WriteIntent intent = WriteIntent());
    QCoro::Task<bool> updateExpenseApi(QString expenseId, ExpenseForm form, WriteIntent intent = WriteIntent());
    QCoro::Task<bool> deleteExpenseApi(QString expenseId, QString expenseTitle, WriteIntent intent = WriteIntent());
    QCoro::Task<bool> addExpenseCategoryApi(QString name, std::optional<QString> description = std::nullopt,
                                            WriteIntent intent = WriteIntent());
    QCoro::Task<bool> updateExpenseCategoryApi(QString categoryId, QString name,
                                               std::optional<QString> description = std::nullopt,
                                               WriteIntent intent = WriteIntent());
    QCoro::Task<bool> deleteExpenseCategoryApi(QString categoryId, QString categoryName,
                                               WriteIntent intent = WriteIntent());

private:
    RestaurantController &_app;
};

} // namespace dinevo
