#pragma once
// What an accepted addition to a running order changes on the terminal, as
// plain functions of the order, the lines sent and the reply: the KOT board,
// the order's local record and the answer handed back to the screen. The
// coroutine that sends the addition applies them. Private to
// app/restaurant/controllers.

#include "platform/json.h"
#include "restaurant/models/restaurant_models.h"

#include <QDateTime>
#include <QList>
#include <QString>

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

} // namespace dinevo::pos_submission
