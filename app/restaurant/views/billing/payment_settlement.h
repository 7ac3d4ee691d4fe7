#pragma once
// The payment itself, apart from any widget: what a confirmed checkout sends
// and what came of it. An order is paid by its id; a cart is placed as a new
// order with the payment ("bill_payment"); a cart placed whose payment did not
// go through is reported back so the next confirmation pays that order by its
// id instead of placing the cart a second time.
//
//   const Settlement s = co_await settlePayment(pos, kitchen, request);

#include "restaurant/views/billing/payment_checkout.h"

#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

#include <optional>

namespace dinevo {

class KitchenStore;
class PosStore;

// What one confirmation settles, taken from the checkout when it was confirmed.
struct SettlementRequest {
    QString method;                         // "Cash", "UPI" or "Due"
    double amount = 0;                      // the amount to pay
    double change = 0;                      // cash tendered over the amount
    QString dueCustomer{};                  // whose due a Due bill goes on
    QList<RestaurantCartItem> lines{};      // the cart's lines as they were
    std::optional<qint64> orderId{};        // the order paid by its id
    std::optional<PlacedOrder> placed{};    // a cart placed here before
};

struct Settlement {
    bool paid = false;
    CheckoutOutcome outcome{};               // when paid
    std::optional<PlacedOrder> placed{};    // a cart placed now whose payment did not go through
    std::optional<RestaurantOrder> changedBill{}; // the order as it stands, when its bill changed meanwhile
};

// The single action word a cart is submitted with.
inline constexpr auto kBillPaymentAction = "bill_payment";

// Sends the payment through the POS store, says what came of it as it ends
// (views/billing/payment_words.h; a cart placed with its payment is said by
// the submission) and reads it. Never throws.
QCoro::Task<Settlement> settlePayment(PosStore &pos, KitchenStore &kitchen, SettlementRequest request);

} // namespace dinevo
