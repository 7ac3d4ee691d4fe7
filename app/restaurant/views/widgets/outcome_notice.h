#pragma once
// What a screen tells the user when a store's operation answers: the
// failure's own text as an error notice, or nothing for an answer the
// terminal no longer waits for (one of an earlier session, or a load a newer
// one replaced); the screen's own words when it was taken.
//
//   if (tellOutcome(co_await people.updateCustomerApi(…), name + " updated successfully")) …
//   tellOutcomeInBackendWords(co_await money.addExpenseApi(form), "Expense added successfully");
//   co_await awaitableConnect(toldInBackendWords(session.changePasswordApi(…), "Password changed successfully"), this, …);
//   DialogRequest::run(dialog, save, intent, [&] { return toldFailure(people.deleteDeliveryExecutive(id, intent)); });
//   DialogRequest::run(dialog, save, intent, [&] { return toldOutcome(menu.createMenuApi(…), "Menu created"); });

#include "restaurant/services/api_result.h"

#include <qcoro/qcorotask.h>

namespace dinevo {

void tellFailure(const ApiError &error);
// The same for a screen that names a failure whose answer gives no text:
// the failure's own text, else `ownText`; nothing for a dropped or busy one.
void tellFailure(const ApiError &error, const QString &ownText);
void tellSuccess(const QString &text);

// Says what came of an operation: `success` when it was taken (nothing when
// empty), its failure otherwise. True when taken.
template <class T> bool tellOutcome(const Result<T> &answer, const QString &success = {})
{
    if (!answer) {
        tellFailure(answer.error());
        return false;
    }
    if (!success.isEmpty())
        tellSuccess(success);
    return true;
}

// Says what came of an operation that answers the backend's own words when
// taken ("" when it gave none): those words, else `success`. True when taken.
inline bool tellOutcomeInBackendWords(const Result<QString> &answer, const QString &success)
{
    return tellOutcome(answer, answer && !answer->isEmpty() ? *answer : success);
}

// The operation with what came of it said as it ends (see
// tellOutcomeInBackendWords), whether or not the screen that asked is still
// there; the answer goes on to the screen's own part.
inline QCoro::Task<Result<QString>> toldInBackendWords(QCoro::Task<Result<QString>> operation, QString success)
{
    Result<QString> answer = co_await std::move(operation);
    tellOutcomeInBackendWords(answer, success);
    co_return answer;
}

// The operation as a button awaits it: what came of it said as it ends
// (`success` when taken, nothing when empty), whether or not the screen that
// asked is still there; true when taken.
template <class T> QCoro::Task<bool> toldOutcome(QCoro::Task<Result<T>> operation, QString success)
{
    co_return tellOutcome(co_await std::move(operation), success);
}

// The operation as a dialog's button awaits it: its failure said, true when
// taken (the screen says the success once the dialog has closed).
template <class T> QCoro::Task<bool> toldFailure(QCoro::Task<Result<T>> operation)
{
    co_return tellOutcome(co_await std::move(operation));
}

} // namespace dinevo
