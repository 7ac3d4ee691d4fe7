#pragma once
// One order's bill as the bill sheet reads it: the order detail from the
// backend, read tolerantly, falling back on what the opener gave and on the
// order records the controller holds. Plain reading rules, no widgets.
//
//   OrderBill bill{.detail = JsonValue(json), .givenOrderId = 42};
//   bill.orderNumber();   // "ORD-42" without a leading "Order #"

#include "platform/json.h"
#include "restaurant/models/json_value.h"
#include "restaurant/models/restaurant_models.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace dinevo {

class KitchenStore;
class PosStore;

// The named, optional arguments of OrderBillSheet::show.
struct OrderBillSheetOptions {
    std::optional<QString> fallbackCustomer{};
    std::optional<QString> fallbackOrderNumber{};
    std::optional<QString> fallbackTable{};
};

// One line of the bill: "id", "item_name", "variation_name" (may be
// invalid/empty), "quantity" (as found: a number or a text), "price" and
// "amount" (doubles).
using BillLine = QVariantMap;

struct OrderBill {
    std::optional<JsonValue> detail{};        // the order detail, once loaded
    std::optional<double> givenTotal{};       // the total the opener gave
    std::optional<qint64> givenOrderId{};     // the id the opener gave
    OrderBillSheetOptions fallbacks{};
    std::optional<QString> selectedWaiterId{};
    // The stores the bill reads the POS's next number, its waiters and the
    // listed orders from; none reads nothing of them.
    PosStore *pos = nullptr;
    KitchenStore *kitchen = nullptr;

    std::optional<qint64> resolvedOrderId() const;
    QString orderNumber() const;
    QString orderType() const;        // "dine_in", "delivery", "pickup"
    QString orderTypeDisplay() const; // "Dine In", "Delivery", "Pickup"
    QString formattedDateTime() const;
    QString tableDisplay() const;
    std::optional<QString> customerName() const;
    QString waiterLabel() const;
    QList<BillLine> items() const;
    double subtotal() const;
    double taxAmount() const;
    double taxRate() const;
    double total() const;
    bool showsAddPayment() const;
    // Whether the loaded order has been billed: paid, or put on a
    // customer's account (Due). An order still running is not.
    bool isBilled() const;
    // The order among the register's orders, the POS's ongoing orders and
    // the drafts that has the bill's id, else the bill's number key (exactly,
    // else held in or holding it, when only one order does); none when the
    // bill has no number of its own or no stores to look in.
    std::optional<RestaurantOrder> matchingRecord() const;
    // The waiter named in the detail becomes the selected one.
    void syncWaiterFromDetail();

    static bool isUnassignedLabel(const QString &label);
    // The text of a bill line's value (a real keeps its decimal point: 2.0).
    static QString variantText(const QVariant &value);
};

} // namespace dinevo
