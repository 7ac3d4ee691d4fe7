#pragma once
// The live orders: the dashboard, the orders register and its drafts, and the
// kitchen's KOT board, with the loads and changes that keep them current.
//
// One of the area stores the composition root (the terminal's controller)
// builds and owns: the state is QProperty members that screens read and
// observe and that only this store writes; the operations reach the backend
// through the store context it is handed (the client and the session scope).
// reset() clears what the previous user or branch left (sign-out, branch
// switch).
// It reads the POS store (the orders this terminal settled, the running
// orders); it answers the POS's order events (placed, updated, paid, the
// running orders and drafts) and announces "orders changed", "KOT line
// removed" and "KOT cancelled".

#include "restaurant/models/restaurant_dashboard_model.h"
#include "restaurant/models/restaurant_models.h"
#include "restaurant/services/api_result.h"

#include "platform/write_intent.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QProperty>
#include <QString>
#include <qcoro/qcorotask.h>

#include <optional>
#include <memory>

namespace dinevo {

// The store's events are defined in store_event.h; a file that names the
// store without answering or announcing them does not compile them.
template <class Owner, class... Args> class StoreEvent;
template <class Owner, class... Args> class AwaitedStoreEvent;

class PosStore;
class StoreContext;
struct OrderPlaced;
struct OrderUpdated;
struct OrderPaid;
namespace pos_submission {
struct BoardAddition;
}

// A ticket line the kitchen cancelled on the backend: the card as it stood
// and the line taken off it.
struct KotLineRemoved {
    RestaurantKOT card;
    RestaurantKOTItem line;
};

// What a ticket line's removal answers once the backend took it: the number
// of the order that still bills the dish after the kitchen cancelled it, or
// none when the bill no longer holds it (or the line was on this terminal
// only).
struct KotLineRemoval {
    std::optional<QString> stillBilledOn;
};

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
    KitchenStore(const StoreContext &context, const PosStore &pos);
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
    QCoro::Task<Result<Done>> fetchDashboardData(DashboardLoadOptions options = {});
    QCoro::Task<Result<Done>> fetchOrdersApi(OrdersLoadOptions options = {});

    // ---- KOT board (kitchen_store_kots.cpp) ----
    // The card operations show their change at once and say nothing: each
    // answers what came of it (views/orders/kot_outcome.h says it). Refused,
    // not reached or not answered in time, the card and its order are put
    // back; an answer after a sign-out, or a card no longer on the board, is
    // dropped and changes nothing.
    QCoro::Task<Result<Done>> fetchKots(KotLoadOptions options = {});
    // The card one step on: the card as it now stands, or none when there was
    // no step to take (the card left the board, or it is served).
    QCoro::Task<Result<std::optional<RestaurantKOT>>> advanceKotStatus(QString id);
    // Cancels every backend ticket the card stands for.
    QCoro::Task<Result<Done>> cancelKot(QString id);
    QCoro::Task<Result<KotLineRemoval>> removeKotItem(QString id, qsizetype itemIndex);
    void updateKotItemNote(const QString &id, qsizetype itemIndex, const QString &note);
    // A line ticked cooked or not; the last line of a preparing card ticked
    // advances the card (answered as advanceKotStatus; none when no step).
    QCoro::Task<Result<std::optional<RestaurantKOT>>> toggleKotItemCooked(QString id, qsizetype itemIndex);

private:
    // Where the events below live (defined with the store, so that this
    // header needs only their declarations).
    struct Events;
    const std::unique_ptr<Events> _events;

public:
    // ---- Events (answered by the stores the composition root connects) ----
    // The order list as it now stands, whenever it changes: the POS's
    // running orders fall back on it and a payment finds its order in it.
    // Announced when the change is seen (after an update group).
    StoreEvent<KitchenStore, QList<RestaurantOrder>> &ordersChanged;
    // A ticket line cancelled on the backend: the POS's running orders, this
    // store's orders and the tables are read again, each awaited, before the
    // kitchen tells whether the order still bills the dish.
    AwaitedStoreEvent<KitchenStore, KotLineRemoved> &kotLineRemoved;
    // Tickets cancelled on the backend (the card as it stood): the same
    // three reloads, started without waiting (a ticket may have cancelled
    // its order and freed its table).
    StoreEvent<KitchenStore, RestaurantKOT> &kotCancelled;

    // ---- Answers to the POS's events (kitchen_store_answers.cpp) ----
    // "order placed": the KOT board read again (awaited) after a KOT, else a
    // closed order's cards dropped; then the dashboard and the orders read
    // again, and a bill without payment served in the list.
    QCoro::Task<void> takePlacedOrder(OrderPlaced placed);
    // "addition sent to the kitchen": the added lines on the order's card.
    void putAdditionOnBoard(const pos_submission::BoardAddition &addition);
    // "order updated": the order's record in the place of its copy.
    void takeUpdatedOrder(const OrderUpdated &updated);
    // "addition landed elsewhere": the orders and the KOT board read again.
    void readOrdersAndBoardAgain();
    // "order paid": its cards dropped, its record listed, the orders read again.
    void takePaidOrder(const OrderPaid &paid);
    // "bill settled here": the bill heads the order list.
    void takeLocalBill(const RestaurantOrder &bill);
    // "running orders loaded": each replaces its copy in the order list (new
    // ones first, the last one first), each order listed once.
    void takeRunningOrders(const QList<RestaurantOrder> &running);
    // "draft sent": the draft leaves the drafts.
    void dropSentDraft(qint64 draftId);

private:
    const StoreContext &_context;
    const PosStore &_pos;
    // The status change of each ticket: its key stays while an answer leaves
    // the change open, and pressing again sends that change as it went.
    QHash<qint64, WriteIntent> _statusIntents;
    // Announces "orders changed" (declared last: destroyed first).
    QPropertyNotifier _ordersWatch;
};

} // namespace dinevo
