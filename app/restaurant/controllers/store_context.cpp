/*
 * Makes the backend client available on demand, with the global registry as the one place it is
 * kept. A store awaits readyClient() or readyService() first and then takes the client from
 * client(), which throws when none is registered. _startup is set only while a creation runs, and
 * callers that find it set wait on its future.
 */
#include "restaurant/controllers/store_context.h"

#include "restaurant/controllers/store_event.h"
#include "restaurant/services/restaurant_api_service.h"
#include "restaurant/utils/restaurant_razorpay_service.h"

#include "platform/get.h"

#include <QFuture>
#include <QPromise>
#include <qcoro/qcorofuture.h>

#include <stdexcept>

namespace dinevo {

// One creation of the backend client at a time: callers that arrive while it
// runs wait for the same creation instead of starting their own.
struct StoreContext::StartupGate {
    QPromise<void> promise;
    QFuture<void> future;
};

struct StoreContext::Events {
    StoreEvent<StoreContext, QString> loadFailed;
};

StoreContext::StoreContext(ClientReady clientReady)
    : _events(std::make_unique<Events>()), loadFailed(_events->loadFailed), _clientReady(std::move(clientReady))
{
}

StoreContext::~StoreContext() = default;

QCoro::Task<void> StoreContext::readyClient() const
{
    if (auto *api = Get::find<RestaurantApiService>()) {
        if (_clientReady)
            _clientReady(*api);
        co_return;
    }
    if (_startup) {
        // Another caller is creating it; wait for that one.
        auto future = _startup->future;
        // Waits on a copy of the future, because the creating caller resets _startup when it
        // finishes.
        co_await future;
        co_return;
    }
    auto gate = std::make_shared<StartupGate>();
    gate->future = gate->promise.future();
    gate->promise.start();
    _startup = gate;
    // Has to run on success and on failure alike: a promise left unfinished would keep the waiting
    // callers suspended, and a gate left in _startup would block a later attempt.
    auto release = [this, gate] {
        gate->promise.finish();
        if (_startup == gate)
            _startup.reset();
    };
    try {
        auto service = std::make_shared<RestaurantApiService>();
        co_await service->init();
        // init() can suspend, so a client registered in the meantime is kept and this one is
        // dropped.
        if (!Get::find<RestaurantApiService>())
            Get::put<RestaurantApiService>(service);
        if (auto *api = Get::find<RestaurantApiService>(); api && _clientReady)
            _clientReady(*api);
    } catch (...) {
        release();
        throw;
    }
    release();
}

QCoro::Task<void> StoreContext::readyService() const
{
    co_await readyClient();
    if (!Get::find<RestaurantRazorpayService>())
        Get::put<RestaurantRazorpayService>(std::make_shared<RestaurantRazorpayService>());
}

void StoreContext::announceLoadFailure(const QString &message) const
{
    loadFailed.announce(message);
}

RestaurantApiService &StoreContext::client() const
{
    auto *api = Get::find<RestaurantApiService>();
    if (!api)
        throw std::runtime_error("RestaurantApiService is not registered");
    return *api;
}

} // namespace dinevo
