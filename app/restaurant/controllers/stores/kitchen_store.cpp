// The dashboard figures and today's order list, and what a new session starts with.
#include "restaurant/controllers/store_event.h"
#include "restaurant/controllers/stores/kitchen_store.h"

#include "restaurant/controllers/controller_support.h"
#include "restaurant/controllers/list_load.h"
#include "restaurant/controllers/store_context.h"
#include "restaurant/controllers/stores/pos_store.h"
#include "restaurant/services/restaurant_api_service.h"

#include "platform/property_group.h"

namespace dinevo {

struct KitchenStore::Events {
    StoreEvent<KitchenStore, QList<RestaurantOrder>> ordersChanged;
    AwaitedStoreEvent<KitchenStore, KotLineRemoved> kotLineRemoved;
    StoreEvent<KitchenStore, RestaurantKOT> kotCancelled;
};

KitchenStore::KitchenStore(const StoreContext &context, const PosStore &pos)
    : _events(std::make_unique<Events>()),
      ordersChanged(_events->ordersChanged),
      kotLineRemoved(_events->kotLineRemoved),
      kotCancelled(_events->kotCancelled),
      _context(context), _pos(pos), _ordersWatch(orders.addNotifier([this] { ordersChanged.announce(orders.value()); }))
{
}

KitchenStore::~KitchenStore() = default;

void KitchenStore::reset()
{
    dashboardData = std::nullopt;
    dashboardLoadFailed = false;
    ctl::clear(orders);
    ordersLoadFailed = false;
    ctl::clear(draftOrders);
    ctl::clear(kots);
    kotsLoadFailed = false;
    ctl::clear(kotStatusCounts);

    // Loads of the earlier session whose replies are dropped never clear
    // their flags themselves.
    isDashboardLoading = false;
    isDraftsLoading = false;
    isKotLoading = false;
}

QCoro::Task<Result<Done>> KitchenStore::fetchDashboardData(DashboardLoadOptions options)
{
    // The flag stays up while the order register stands in for today's orders.
    if (options.showLoading)
        isDashboardLoading = true;
    // The load's value: whether the order register is still to be asked.
    const Result<bool> loaded = co_await ctl::loadValue<std::optional<RestaurantDashboardResponse>, bool>(
        _context, ApiLoad::dashboard, {.ready = ctl::Ready::client},
        {.send = [](RestaurantApiService &api) { return api.getDashboardData(); },
         .store =
             [this](std::optional<RestaurantDashboardResponse> dashboard) {
                 dashboardLoadFailed = !dashboard;
                 if (!dashboard)
                     return true;
                 QList<RestaurantOrder> today;
                 today.reserve(dashboard->todayOrdersList.size());
                 for (const auto &row : dashboard->todayOrdersList)
                     today.append(row.toRestaurantOrder());
                 PropertyUpdateGroup group;
                 dashboardData = std::move(dashboard);
                 orders = today;
                 ordersLoadFailed = false;
                 return today.isEmpty();
             },
         .failed = [this] { dashboardLoadFailed = true; }});
    if (!loaded && loaded.error().kind == ApiErrorKind::dropped)
        co_return loaded.error(); // a reply of an earlier session or branch
    Result<Done> answer = ctl::done(loaded);
    if (loaded && *loaded)
        answer = co_await fetchOrdersApi();
    isDashboardLoading = false;
    co_return answer;
}

QCoro::Task<Result<Done>> KitchenStore::fetchOrdersApi(OrdersLoadOptions options)
{
    co_return ctl::done(co_await ctl::load<bool>(
        _context, ApiLoad::orders, {.ready = ctl::Ready::client},
        {.send = [status = options.status.value_or(QString())](RestaurantApiService &api) {
             return api.getOrders(status);
         },
         .store =
             [this, isDraft = options.isDraft](const Json &reply) {
                 if (!isDraft)
                     ordersLoadFailed = false;
                 QList<RestaurantOrder> read;
                 read.reserve(qsizetype(reply.at("orders").size()));
                 for (const auto &element : reply.at("orders"))
                     read.append(RestaurantOrder::fromJson(JsonReader::requireObject(element, "order")));
                 if (isDraft) {
                     draftOrders = read;
                     return true;
                 }
                 // The backend's records, with what this terminal knows beyond
                 // them (an order it settled is paid, and how); never its older
                 // lines or totals.
                 for (auto &order : read)
                     order = _pos._withLocalSettlement(order);
                 orders = read;
                 return true;
             },
         .failed =
             [this, isDraft = options.isDraft] {
                 if (!isDraft)
                     ordersLoadFailed = true;
             }}));
}

} // namespace dinevo
