#pragma once
// The one shape of a load: the flag up, the client, the request, the answer
// of an earlier session (or of a load a newer one replaced) dropped, the
// reply read by the load's row (api_operations.h), the store's fields
// written, the row's failure announced on a refusal or a throw (the shell
// puts it into words), the flag down.
//
//   co_await ctl::load<QList<RestaurantPayment>>(
//       _context, ApiLoad::payments, {.flag = &isPaymentsLoading, .single = true},
//       {.send = [](RestaurantApiService &api) { return api.getPayments(); },
//        .store = [this](const Json &reply) { … payments = rows; return rows; }});
//
// The answer says how it ended: the stored value, or an ApiError whose kind
// is `dropped` (nothing changed, the flag left as it was), `busy` (a single
// load already running: nothing sent), `refused` (the row's failure
// announced, the `failed` step run) or `network` (the load threw: the row's
// console line and its failure announced, the `failed` step run); a guard
// that does not speak announces nothing.
// Included by .cpp files of the controllers.

#include "restaurant/controllers/controller_support.h"
#include "restaurant/controllers/session_scope.h"
#include "restaurant/controllers/store_context.h"
#include "restaurant/services/api_operations.h"

#include <QProperty>

#include <exception>
#include <functional>

namespace dinevo::ctl {

// What a load registers before it sends.
enum class Ready {
    asIs,    // nothing: the client is registered already
    client,  // the backend client when needed
    service, // the client and the online-payment placeholder when needed
};

// How a load stands beside the others of its kind.
struct LoadGuard {
    QProperty<bool> *flag = nullptr; // up while the load runs
    bool single = false;             // with the flag up, a new load sends nothing
    // Loads that may overlap (another period, a search) count here: only the
    // newest writes its fields and lowers the flag.
    quint64 *newest = nullptr;
    Ready ready = Ready::asIs;
    // False for a load whose screen says what its failure means: the load
    // then announces nothing (its console line still goes, its error keeps
    // the row's text).
    bool speaks = true;
};

template <class T> struct LoadSteps {
    std::function<QCoro::Task<Json>(RestaurantApiService &)> send;
    // Reads the accepted reply into the store's fields; its value is the load's.
    // The reply is the load's own: a large one may be let go of as it is read.
    std::function<T(Json &reply)> store;
    // Runs on a refusal or a throw, before the flag goes down.
    std::function<void()> failed = {};
};

// A load whose client member answers with values already read (a list, an
// optional record): nothing for the row to refuse, so the store step takes
// what came; the rest is the shape above.
template <class V, class T> struct ValueSteps {
    std::function<QCoro::Task<V>(RestaurantApiService &)> send;
    std::function<T(V value)> store;
    std::function<void()> failed = {};
};

// The row's console line when the load threw: "<errorLog><error>" (none when
// the row has none), as a warning where the row says so.
inline void logLoadFailure(const ApiLoadRule &rule, const QString &error)
{
    if (!*rule.errorLog)
        return;
    const QString line = QString::fromUtf8(rule.errorLog) + error;
    if (rule.warns)
        warn(line);
    else
        log(line);
}

namespace detail {

// The shape both loads share. `take` turns what came into the load's value
// or its refusal (whose message, when any, is announced).
template <class V, class T>
QCoro::Task<Result<T>> run(const StoreContext &context, ApiLoad which, LoadGuard guard,
                           std::function<QCoro::Task<V>(RestaurantApiService &)> send,
                           std::function<Result<T>(V &&)> take, std::function<void()> failed)
{
    if (guard.single && guard.flag && guard.flag->value())
        co_return ApiError{.kind = ApiErrorKind::busy};
    const quint64 thisLoad = guard.newest ? ++*guard.newest : 0;
    const auto newest = [&] { return !guard.newest || *guard.newest == thisLoad; };
    const auto lower = [&] {
        if (guard.flag)
            *guard.flag = false;
    };
    const ApiLoadRule &rule = loadRule(which);
    if (guard.flag)
        *guard.flag = true;
    try {
        if (guard.ready == Ready::service)
            co_await context.readyService();
        else if (guard.ready == Ready::client)
            co_await context.readyClient();
        RestaurantApiService &client = context.client();
        const SessionScope scope(context);
        V answer = co_await send(client);
        if (!newest() || !scope.current())
            co_return ApiError{.kind = ApiErrorKind::dropped};
        Result<T> taken = take(std::move(answer));
        if (taken) {
            lower();
            co_return taken;
        }
        if (guard.speaks && !taken.error().message.isEmpty())
            context.announceLoadFailure(taken.error().message);
        if (failed)
            failed();
        lower();
        co_return taken;
    } catch (const std::exception &e) {
        logLoadFailure(rule, errorText(e));
        if (!newest())
            co_return ApiError{.kind = ApiErrorKind::dropped};
        ApiError error{.kind = ApiErrorKind::network, .message = QString::fromUtf8(rule.networkText)};
        if (error.message.isEmpty()) {
            error.message = errorText(e);
        } else {
            if (rule.throwAddsError)
                error.message += errorText(e);
            if (guard.speaks)
                context.announceLoadFailure(error.message);
        }
        if (failed)
            failed();
        lower();
        co_return error;
    }
}

} // namespace detail

template <class T>
QCoro::Task<Result<T>> load(const StoreContext &context, ApiLoad which, LoadGuard guard, LoadSteps<T> steps)
{
    return detail::run<Json, T>(
        context, which, guard, std::move(steps.send),
        [which, store = std::move(steps.store)](Json &&reply) -> Result<T> {
            Result<Json> read = api::readLoad(which, std::move(reply));
            if (!read)
                return read.error();
            return store(*read);
        },
        std::move(steps.failed));
}

template <class V, class T>
QCoro::Task<Result<T>> loadValue(const StoreContext &context, ApiLoad which, LoadGuard guard, ValueSteps<V, T> steps)
{
    return detail::run<V, T>(
        context, which, guard, std::move(steps.send),
        [store = std::move(steps.store)](V &&value) -> Result<T> { return store(std::move(value)); },
        std::move(steps.failed));
}

// What a load answers the store's caller: Done once its fields were
// written, else its error as it came (a dropped one included, so a caller
// can tell "nothing changed" from a failure).
template <class T> Result<Done> done(const Result<T> &result)
{
    if (result)
        return Done{};
    return result.error();
}

// Keeps how the newest load of a list ended, for the page that shows it:
// after an accepted reply nothing (""), after a refusal or a throw the
// reason (the backend's words when it gave any); a load that was dropped or
// not sent leaves it as it was. A page shows its empty text only while this
// is empty, and its failed state (or the stale banner over rows it still
// holds) while it is not. With `refused`, also whether the backend itself
// refused that load (its own word, api::readLoad): the same request would
// be refused again, where after any other failure it may well load.
template <class T>
void keepLoadOutcome(QProperty<QString> &failure, const Result<T> &result, QProperty<bool> *refused = nullptr)
{
    if (result) {
        failure = QString();
        if (refused)
            *refused = false;
        return;
    }
    const ApiError &error = result.error();
    if (error.kind == ApiErrorKind::dropped || error.kind == ApiErrorKind::busy)
        return;
    if (refused)
        *refused = error.kind == ApiErrorKind::refused;
    failure = loadFailureReason(error);
}

} // namespace dinevo::ctl
