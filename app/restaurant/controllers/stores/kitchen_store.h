#pragma once
// The live orders: the dashboard, the orders register and its drafts, and the
// kitchen's KOT board, with the loads and changes that keep them current.
//
// One of the area stores the application controller owns: the state is
// QProperty members that screens read and observe, the operations reach the
// backend through the controller's client and session scope. reset() clears
// what the previous user or branch left (sign-out, branch switch).

#include "restaurant/models/restaurant_dashboard_model.h"
#include "restaurant/models/restaurant_models.h"

#include "platform/write_intent.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QProperty>
#include <QString>
#include <qcoro/qcorotask.h>

#include <optional>

namespace dinevo {

class RestaurantController;

// ---- Named arguments of the operations -------------------------------------
// fetchDashboardData({.showLoading = true})
struct DashboardLoadOptions {
    bool showLoading = false;
};
// fetchOrdersApi({.isDraft = true, .status = "draft"})
struct OrdersLoadOptions {
    bool isDraft = false;
    std::optional<QString> status;
};
// fetchKots({.showLoading = false})
struct KotLoadOptions {
    bool showLoading = true;
};

class KitchenStore {
public:
    explicit KitchenStore(RestaurantController &app);
    ~KitchenStore();
    KitchenStore(const KitchenStore &) = delete;
    KitchenStore &operator=(const KitchenStore &) = delete;

    void reset();

    // ======================= Dashboard, orders and drafts =====================
    QProperty<std::optional<RestaurantDashboardResponse>> dashboardData;
    QProperty<bool> isDashboardLoading{false};
    // The last dashboard load failed (dashboardData, when set, is an older one).
    QProperty<bool> dashboardLoadFailed{false};
    QProperty<QList<RestaurantOrder>> orders;
    // The last load of the order list failed: orders is what an older load left.
    QProperty<bool> ordersLoadFailed{false};
    QProperty<QList<RestaurantOrder>> draftOrders;
    QProperty<bool> isDraftsLoading{false};

    // ======================= KOT board ========================================
    QProperty<QList<RestaurantKOT>> kots;
    QProperty<bool> isKotLoading{false};
    // The last KOT load failed: kots is what an older load left.
    QProperty<bool> kotsLoadFailed{false};
    QProperty<QMap<QString, int>> kotStatusCounts;

    // ---- Dashboard (kitchen_store.cpp) ----
    QCoro::Task<void> fetchDashboardData(DashboardLoadOptions options = {});
    QCoro::Task<void> fetchOrdersApi(OrdersLoadOptions options = {});

    // ---- KOT board (kitchen_store_kots.cpp) ----
    QCoro::Task<void> fetchKots(KotLoadOptions options = {});
    QCoro::Task<void> advanceKotStatus(QString id);
    // Cancels every backend ticket the card stands for.
    QCoro::Task<void> cancelKot(QString id);
    QCoro::Task<void> removeKotItem(QString id, qsizetype itemIndex);
    void updateKotItemNote(const QString &id, qsizetype itemIndex, const QString &note);
    void toggleKotItemCooked(const QString &id, qsizetype itemIndex);

private:
    RestaurantController &_app;
    // The status change of each ticket: its key stays while an answer leaves
    // the change open, and pressing again sends that change as it went.
    QHash<qint64, WriteIntent> _statusIntents;
};

} // namespace dinevo
