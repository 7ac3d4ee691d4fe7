// The kitchen's answers to the POS's order events: what a placed, updated or
// paid order, the running orders and a sent draft change on the KOT board,
// in the order list and among the drafts. The POS announces; only this
// store writes its lists.
#include "restaurant/controllers/stores/kitchen_store.h"

#include "restaurant/controllers/order_positions.h"
#include "restaurant/controllers/pos_submission.h"
#include "restaurant/controllers/session_scope.h"
#include "restaurant/controllers/store_context.h"
#include "restaurant/controllers/stores/pos_store.h"
#include "restaurant/models/json_reader.h"

#include "platform/property_group.h"

#include <algorithm>

namespace dinevo {

QCoro::Task<void> KitchenStore::takePlacedOrder(OrderPlaced placed)
{
    if (placed.kotSent) {
        const ctl::SessionScope scope(_context);
        co_await fetchKots({.showLoading = false});
        if (!scope.current())
            co_return;
    } else if (placed.closed) {
        const auto cards = pos_submission::boardWithoutOrder(
            kots.value(), placed.orderId, placed.orderNumber,
            [this](const RestaurantKOT &card) { return _pos._isSettledKotCard(card); });
        if (cards.size() != kots.value().size())
            kots = cards;
    }

    fetchDashboardData({.showLoading = false});
    fetchOrdersApi();

    // A bill without payment: the listed order (found by its id only) is served.
    if (placed.billedUnpaid && placed.orderId) {
        if (auto served = pos_submission::ordersWithBillServed(orders.value(), *placed.orderId))
            orders = std::move(*served);
    }
}

void KitchenStore::putAdditionOnBoard(const pos_submission::BoardAddition &addition)
{
    kots = pos_submission::boardWithAddition(kots.value(), addition);
}

void KitchenStore::takeUpdatedOrder(const OrderUpdated &updated)
{
    orders = pos_submission::ordersWithRecord(orders.value(), updated.record, updated.before);
}

void KitchenStore::readOrdersAndBoardAgain()
{
    fetchOrdersApi();
    fetchKots({.showLoading = false});
}

void KitchenStore::takePaidOrder(const OrderPaid &paid)
{
    {
        PropertyUpdateGroup group;
        // Its KOT cards: by the card's order id, else by the order's number.
        auto cards = kots.value();
        const auto before = cards.size();
        cards.removeIf([&](const RestaurantKOT &card) {
            if (card.orderId)
                return *card.orderId == paid.orderId;
            return PosStore::isSameOrderNumber(card.orderNumber, paid.orderNumber);
        });
        if (cards.size() != before)
            kots = cards;

        // The order's record in the place of the order (found by its id
        // only: another order may be numbered like this one's id), else first.
        if (paid.record) {
            auto list = orders.value();
            const auto at = std::find_if(list.begin(), list.end(), [&](const RestaurantOrder &order) {
                return JsonReader::parseInteger(order.id.trimmed()) == std::optional<qint64>(paid.orderId);
            });
            if (at != list.end())
                *at = *paid.record;
            else
                list.prepend(*paid.record);
            orders = list;
        }
    }
    fetchOrdersApi();
}

void KitchenStore::takeLocalBill(const RestaurantOrder &bill)
{
    auto list = orders.value();
    list.prepend(bill);
    orders = list;
}

void KitchenStore::takeRunningOrders(const QList<RestaurantOrder> &running)
{
    using ctl::OrderPositions;
    using OrderKey = PosStore::OrderKey;
    // Each order replaces its older copy in the list; new ones go to the
    // front, the last one first.
    auto orderList = orders.value();
    OrderPositions listAt;
    for (qsizetype i = 0; i < orderList.size(); ++i)
        listAt.add(OrderKey(orderList[i]), i);
    QList<RestaurantOrder> newer;
    OrderPositions newerAt;
    for (const auto &order : running) {
        const OrderKey key(order);
        if (const qsizetype at = listAt.find(key); at >= 0) {
            orderList[at] = order;
            listAt.add(key, at);
        } else if (const qsizetype at = newerAt.find(key); at >= 0) {
            newer[at] = order;
        } else {
            newerAt.add(key, newer.size());
            newer.append(order);
        }
    }
    std::reverse(newer.begin(), newer.end());
    orderList = newer + orderList;
    QList<RestaurantOrder> distinct;
    OrderPositions distinctAt;
    for (const auto &order : orderList) {
        const OrderKey key(order);
        if (distinctAt.find(key) >= 0)
            continue;
        distinctAt.add(key, distinct.size());
        distinct.append(order);
    }
    orders = distinct;
}

void KitchenStore::dropSentDraft(qint64 draftId)
{
    auto drafts = draftOrders.value();
    drafts.removeIf([&](const RestaurantOrder &draft) { return PosStore::_backendOrderId(draft) == draftId; });
    draftOrders = drafts;
}

} // namespace dinevo
