#pragma once
// The one shape of a load: the flag up, the client, the request, the answer
// of an earlier session (or of a load a newer one replaced) dropped, the
// reply read by the load's row (api_operations.h), the store's fields
// written, the row's toast on a refusal or a throw, the flag down.
//
//   co_await ctl::load<QList<RestaurantPayment>>(
//       _app, ApiLoad::payments, {.flag = &isPaymentsLoading, .single = true},
//       {.send = [](RestaurantApiService &api) { return api.getPayments(); },
//        .store = [this](const Json &reply) { … payments = rows; return rows; }});
//
// The answer says how it ended: the stored value, or an ApiError whose kind
// is `dropped` (nothing changed, the flag left as it was), `busy` (a single
// load already running: nothing sent), `refused` (the row's toast shown, the
// `failed` step run) or `network` (the load threw: the row's console line and
// toast, the `failed` step run). Included by .cpp files of the controllers.

#include "restaurant/controllers/controller_support.h"
#include "restaurant/controllers/restaurant_controller.h"
#include "restaurant/controllers/session_scope.h"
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
};

template <class T> struct LoadSteps {
    std::function<QCoro::Task<Json>(RestaurantApiService &)> send;
    // Reads the accepted reply into the store's fields; its value is the load's.
    std::function<T(const Json &reply)> store;
    // Runs on a refusal or a throw, before the flag goes down.
    std::function<void()> failed = {};
};

template <class T>
QCoro::Task<Result<T>> load(RestaurantController &app, ApiLoad which, LoadGuard guard, LoadSteps<T> steps)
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
            co_await app._ensureApiServiceRegistered();
        else if (guard.ready == Ready::client)
            co_await app._ensureApiClientRegistered();
        RestaurantApiService &client = app._api();
        const SessionScope scope(app);
        Json reply = co_await steps.send(client);
        if (!newest() || !scope.current())
            co_return ApiError{.kind = ApiErrorKind::dropped};
        Result<Json> read = api::readLoad(which, std::move(reply));
        if (read) {
            Result<T> stored = steps.store(*read);
            lower();
            co_return stored;
        }
        if (!read.error().message.isEmpty())
            toastError(read.error().message);
        if (steps.failed)
            steps.failed();
        lower();
        co_return read.error();
    } catch (const std::exception &e) {
        if (*rule.errorLog)
            log(QString::fromUtf8(rule.errorLog) + errorText(e));
        if (!newest())
            co_return ApiError{.kind = ApiErrorKind::dropped};
        ApiError error{.kind = ApiErrorKind::network, .message = QString::fromUtf8(rule.networkText)};
        if (error.message.isEmpty()) {
            error.message = errorText(e);
        } else {
            if (rule.throwAddsError)
                error.message += errorText(e);
            toastError(error.message);
        }
        if (steps.failed)
            steps.failed();
        lower();
        co_return error;
    }
}

} // namespace dinevo::ctl
