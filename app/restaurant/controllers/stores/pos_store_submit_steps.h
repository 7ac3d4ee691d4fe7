#pragma once
// What the submission files share (pos_store_submit*.cpp, and no one else):
// the readers of the backend's replies both roads use.

#include "restaurant/controllers/stores/pos_store.h"

#include "restaurant/models/pos_cart.h"
#include "restaurant/services/api_result.h"

#include <nlohmann/json.hpp> // Result<Json> holds the whole map

namespace dinevo {

namespace pos_submit {

using ActionFlags = PosSubmitFlags;

// An answer that ends the whole submission at a step before its last.
struct SubmitEnd {
    std::optional<Json> result;
};

ActionFlags flagsFor(const QStringList &actions, const std::optional<QString> &paymentMethod);
bool carriesPayment(const QStringList &actions, const std::optional<QString> &paymentMethod);

// The submission's reply says the order is paid already.
bool replyShowsPaid(const Json &reply);

// The cart's lines as the cashier names them: "Chicken 65", "Naan ×2".
QString dishesText(const QList<RestaurantCartItem> &lines);

// What came of a payment taken within a submission, as a step for the screen:
// the settlement's words, or its failure (none for an answer of an earlier
// session).
std::optional<SubmitStep> paymentStep(const Result<PosStore::PaymentOutcome> &payment);

// A word of an order record, trimmed and lower-cased ("" when absent).
QString wordOf(const Json &object, const char *key);

// The answer of a submission the backend took whose payment did not go
// through: a failure that names the unpaid order, so the payment can be
// retried by its id ("unpaid_order_id") instead of placing the order again.
Json unpaidOrderReply(Json reply, std::optional<qint64> orderId, const QString &orderName, const QString &paymentMessage);

// What went out and may have reached the backend: kept to be sent again as it went.
PosStore::PendingSubmission pendingAsSent(const Json &payload, const QString &key, const QStringList &actions,
                                          const SubmitOrderOptions &options,
                                          const QList<RestaurantCartItem> &sentLines);

} // namespace pos_submit

} // namespace dinevo
