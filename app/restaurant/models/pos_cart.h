#pragma once
// The POS cart as plain values: its lines and the choices that price them,
// its money (subtotal, discount, tax lines, total), the lines an addition to
// a running order carries, and the request bodies of a new order, an
// addition and a payment. No state, no I/O: the controller takes a snapshot,
// asks, sends what it gets and applies the reply.

#include "platform/json.h"
#include "restaurant/models/restaurant_models.h"
#include "restaurant/models/restaurant_pos_models.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace dinevo {

// One tax the cart owes, summed over the lines that carry it.
struct PosCartTaxLine {
    qint64 id = 0;
    QString name{};
    double percent = 0;
    double amount = 0;
    bool operator==(const PosCartTaxLine &) const = default;
};

struct PosCart {
    QList<RestaurantCartItem> lines{};
    OrderType orderType = OrderType::dineIn;
    QString discountType = QStringLiteral("percent"); // "percent", else a fixed amount
    double discountValue = 0;
    double deliveryFee = 0; // charged on a delivery with lines only
    double extraCharge = 0;
    // Where a line's tax ids find their name and rate: the POS list first,
    // then the back office's records; an id found in neither charges nothing.
    QList<PosTax> taxes{};
    QList<RestaurantTaxRecord> taxRecords{};

    double subtotal() const;
    // A percent of the subtotal, or the fixed amount capped at the subtotal;
    // nothing for a value that is not positive.
    double discountAmount() const;
    double discountedSubtotal() const; // never below 0
    // Per tax id in the order the lines first name it; each line taxed on its
    // share of the discounted subtotal, each tax rounded to the paisa on its
    // own (halves away from zero). Empty for an empty cart.
    QList<PosCartTaxLine> taxLines() const;
    // The names of the dishes that carry a tax id found in neither list
    // (none while both lists are empty: the taxes are not loaded yet).
    QStringList dishesWithUnknownTaxes() const;
    // The sum of the tax lines.
    double tax() const;
    double chargedDeliveryFee() const;
    // Discounted subtotal + tax + delivery fee + extra charge.
    double totalAmount() const;
    // The cart screen's older sum: the discount as entered, not capped.
    double cartTotal() const;
    qint64 units() const;
};

// What the action words of a submission ask for.
struct PosSubmitFlags {
    bool kot = false;
    bool payment = false;
    bool bill = false;
    bool settleNow = false;
    bool draft = false;

    static PosSubmitFlags of(const QStringList &actions, const std::optional<QString> &paymentMethod);
};

namespace pos_cart {

// Units of the lines with this cart key.
qint64 unitsWithKey(const QList<RestaurantCartItem> &lines, const QString &cartKey);

// The cart's lines beyond what a running order holds: per cart key, the
// order's units cover the cart's lines of that key from the first on; what
// is left over is new and keeps the note of the line it sits on.
QList<RestaurantCartItem> addedLines(const QList<RestaurantCartItem> &ordered, const QList<RestaurantCartItem> &cart);

// The lines once the units of `sent` are taken off, per cart key and from the
// first line of a key on (lines and units added while `sent` was on its way).
QList<RestaurantCartItem> withoutSentUnits(QList<RestaurantCartItem> lines, const QList<RestaurantCartItem> &sent);

// The backend's order type that stands for the cart's type, if it lists one.
std::optional<PosOrderType> matchingOrderType(const QList<PosOrderType> &types, OrderType type);

// Everything a new order carries besides the cart.
struct NewOrderFacts {
    QStringList actions{};
    std::optional<QString> paymentMethod{};
    std::optional<double> paidAmount{};
    std::optional<int> draftOrderId{};
    std::optional<RestaurantCustomer> customer{};
    QString customerName{};
    QString customerPhone{};
    QString customerEmail{};
    std::optional<PosOrderType> backendOrderType{}; // matchingOrderType()
    std::optional<RestaurantTable> table{};         // sent on a dine-in order only
    int pax = 1;
    QString note{};
    QString deliveryPlatformName{};
    std::optional<int> deliveryPlatformId{};
    std::optional<RestaurantDeliveryExecutive> rider{};
};

// The body of POST /api/v1/pos/orders for a new order.
Json newOrderPayload(const PosCart &cart, const NewOrderFacts &facts);

// Everything an addition to a running order carries.
struct AdditionFacts {
    QStringList actions{};
    std::optional<QString> paymentMethod{};
    qint64 orderId = 0; // sent when positive
    std::optional<RestaurantTable> table{};
    // The order's table code: its digits stand in for a table id that is no number.
    std::optional<QString> orderTableCode{};
    QString orderNote{};                 // the cart's note; else the first added line's
    QList<RestaurantCartItem> added{};   // addedLines()
    OrderType orderType = OrderType::dineIn;
    double subtotal = 0; // the whole order's, as this addition leaves it
    double total = 0;
};

// The body of POST /api/v1/pos/orders for an addition to a running order.
Json additionPayload(const AdditionFacts &facts);

// The body of POST /api/v1/pos/orders/<id>/pay (the method as given).
Json paymentPayload(const QString &method, double amount);
// The body of the mark-paid fall-back POST /api/v1/orders/<id>/status.
Json markPaidPayload(const QString &method);

} // namespace pos_cart

} // namespace dinevo
