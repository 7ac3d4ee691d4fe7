#pragma once
// What an accepted submission changes on the terminal, as plain functions of
// the order, the lines sent and the reply: for an addition to a running order
// the KOT board, the order's local record and the answer handed back to the
// screen; for a new order its id and number, its toast, its table, the cards
// and the listed order it settles. The coroutines that send apply them. Private to
// app/restaurant/controllers.

#include "platform/json.h"
#include "restaurant/models/restaurant_models.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace dinevo::pos_submission {

// The KOT numbers an addition's reply gives the order.
struct AdditionKot {
    std::optional<QString> numbers{};        // all of the order's, after this addition
    std::optional<QString> replyKotNumber{}; // the new KOT's own number
    std::optional<QString> replyKotId{};
};

// From "all_kot_numbers" (the reply's, else its order's), else the order's
// numbers with the new KOT's number added.
AdditionKot additionKot(const Json &reply, const std::optional<QString> &heldNumbers);

struct BoardAddition {
    RestaurantOrder order{}; // the running order as it was before
    std::optional<RestaurantTable> table{};
    QList<RestaurantCartItem> added{};
    OrderType orderType = OrderType::dineIn;
    QString customerName{}; // the cart's guest; empty keeps the order's
    qint64 orderId = 0;
    AdditionKot kot{};
    QDateTime now{};
};

// The KOT board with the added lines on the order's own card (joined by dish
// and variation, ready again), or on a new card put first.
QList<RestaurantKOT> boardWithAddition(QList<RestaurantKOT> cards, const BoardAddition &addition);

struct AdditionRecord {
    RestaurantOrder order{}; // the running order as it was before
    std::optional<RestaurantTable> table{};
    OrderType orderType = OrderType::dineIn;
    QString customerName{};
    QString customerPhone{};
    QList<RestaurantCartItem> lines{}; // the whole order as this addition leaves it
    double subtotal = 0;
    double tax = 0;
    double discount = 0;
    double total = 0;
    std::optional<QString> paymentMethod{};
    bool paid = false;
    bool kot = false;
    bool bill = false;
    int pax = 0;
    std::optional<QString> kotNumbers{};
};

// The order's local record after the addition: in the kitchen after a KOT,
// completed when paid (an order put on due stays unpaid), else served.
RestaurantOrder orderAfterAddition(const AdditionRecord &record);

// The "order" of the answer an accepted addition returns to the screen.
Json additionReplyOrder(const AdditionRecord &record);

// The list with the order's record in the place of its first copy (or first
// when it had none), its other copies gone.
QList<RestaurantOrder> ordersWithRecord(QList<RestaurantOrder> list, const RestaurantOrder &record,
                                        const RestaurantOrder &replaced);

// ---- a new order ----------------------------------------------------------

// The order a submission's reply names: its id and number ("order_number",
// else "formatted_order_number"). Throws std::runtime_error when "order" is
// there but no map.
struct PlacedOrder {
    std::optional<qint64> id{};
    std::optional<QString> number{};
};
PlacedOrder placedOrderOf(const Json &reply);

// The tables with the one of tableId holding the order (its running order
// when it had none, taken when it was free); nothing when no table has that id.
std::optional<QList<RestaurantTable>> tablesHoldingOrder(QList<RestaurantTable> tables, qint64 tableId, qint64 orderId);

// The KOT board without the order's cards: by their order id, else by the
// order's number, or a card `settled` says is done.
QList<RestaurantKOT> boardWithoutOrder(QList<RestaurantKOT> cards, std::optional<qint64> orderId,
                                       const std::optional<QString> &orderNumber,
                                       const std::function<bool(const RestaurantKOT &)> &settled);

// The orders with a billed order (found by its id only) served; nothing when
// it is not listed.
std::optional<QList<RestaurantOrder>> ordersWithBillServed(QList<RestaurantOrder> orders, qint64 orderId);

} // namespace dinevo::pos_submission
