#include "restaurant/views/billing/payment_settlement.h"
#include "restaurant/views/billing/payment_words.h"

#include "restaurant/controllers/stores/pos_store.h"
#include "restaurant/controllers/stores/kitchen_store.h"
#include "restaurant/models/json_reader.h"
#include "restaurant/views/widgets/cashier_questions.h"

#include <QDebug>

#include <nlohmann/json.hpp>

#include <exception>
#include <stdexcept>

namespace dinevo {

namespace {

// What a payment that went through settled, as its reply tells it.
struct PaymentResult {
    bool success = false;
    bool paidBefore = false;
    QString paidBeforeText;
    QString recordedMethod;
    std::optional<RestaurantOrder> completed;
    QList<RestaurantCartItem> paidLines;
};

// An order paid by its id: the order as the backend holds it, else as
// listed, else the cart placed here before.
void readOrderPayment(const Result<PosStore::PaymentOutcome> &outcome, KitchenStore &kitchen,
                      const SettlementRequest &request, bool due, PaymentResult &result)
{
    const QString &method = request.method;
    result.paidBefore = outcome->alreadyPaid;
    result.paidBeforeText = result.paidBefore ? outcome->said.text : QString();
    result.recordedMethod = outcome->recordedMethod;
    // The order as the backend holds it, else as listed.
    result.completed = outcome->order ? outcome->order : PaymentCheckout::orderWithId(kitchen.orders.value(), *request.orderId);
    if (!result.completed && request.placed) {
        result.completed = request.placed->order;
        result.completed->isPaid = !due;
        result.completed->paymentMethod = result.paidBefore ? result.recordedMethod : method.toLower();
    }
    // A cart placed here before its payment went through keeps its lines.
    if (request.placed)
        result.paidLines = request.placed->lines;
}

// The order a cart's reply carries; a reply whose order is neither a map
// nor null is an error.
std::optional<RestaurantOrder> placedOrderOf(const std::optional<Json> &reply, bool success)
{
    std::optional<RestaurantOrder> placed;
    const auto it = reply && reply->is_object() ? reply->find("order") : Json::const_iterator{};
    if (reply && reply->is_object() && it != reply->end() && it->is_object()) {
        try {
            placed = RestaurantOrder::fromJson(*it);
        } catch (const std::exception &error) {
            qDebug().noquote() << QStringLiteral("Error parsing newly created order: ") +
                                      QString::fromUtf8(error.what());
        }
    } else if (success && it != reply->end() && !it->is_null()) {
        throw std::runtime_error("the reply's order is not a map");
    }
    return placed;
}

// The order was placed but its payment did not go through: the form stays,
// and the next confirmation pays that order by its id.
std::optional<PlacedOrder> unpaidPlacement(const std::optional<Json> &reply, const std::optional<RestaurantOrder> &placed,
                                           const QList<RestaurantCartItem> &lines)
{
    if (const Json *unpaid = reply ? JsonReader::get(*reply, "unpaid_order_id") : nullptr) {
        if (const auto id = JsonReader::parseInteger(JsonReader::textForm(*unpaid)); id && *id > 0) {
            RestaurantOrder order = placed.value_or(RestaurantOrder{});
            if (JsonReader::parseInteger(order.id.trimmed()) != std::optional<qint64>(*id)) {
                order = RestaurantOrder{};
                order.id = QString::number(*id);
            }
            if (order.items.isEmpty())
                order.items = lines;
            return PlacedOrder{.id = *id, .order = order, .lines = lines};
        }
    }
    return std::nullopt;
}

// A cart placed with its payment: paid with the order the reply carries, else
// perhaps placed without its payment.
void readCartPayment(const std::optional<Json> &reply, const QList<RestaurantCartItem> &lines, PaymentResult &result,
                     Settlement &settled)
{
    result.success = reply && reply->is_object() && JsonReader::isTrue(JsonReader::get(*reply, "status"));
    std::optional<RestaurantOrder> placed = placedOrderOf(reply, result.success);
    if (result.success) {
        result.completed = placed;
        result.paidLines = lines;
    } else if (auto unpaid = unpaidPlacement(reply, placed, lines)) {
        settled.placed = std::move(unpaid);
    }
}

} // namespace

QCoro::Task<Settlement> settlePayment(PosStore &pos, KitchenStore &kitchen, SettlementRequest request)
{
    const QString &method = request.method;
    const QList<RestaurantCartItem> &lines = request.lines;
    const auto &orderId = request.orderId;
    // Due is credit: the bill goes on the customer's account, no money is
    // claimed as paid.
    const bool due = method == QStringLiteral("Due");
    const double paid = due ? 0.0 : request.amount;

    Settlement settled;
    PaymentResult result;
    try {
        if (orderId) {
            // Said as it ends, also when the dialog has closed meanwhile.
            const auto outcome = co_await pos.payPosOrderApi(*orderId, method, paid);
            result.success = tellPayment(outcome);
            if (result.success)
                readOrderPayment(outcome, kitchen, request, due, result);
            else
                settled.changedBill = PosStore::changedBill(outcome.error());
        } else if (!lines.isEmpty()) {
            const auto reply = co_await dinevo::pos::submitAsking(pos, {QString::fromLatin1(kBillPaymentAction)},
                                                                  {.paymentMethod = method, .paidAmount = paid});
            readCartPayment(reply, lines, result, settled);
        } else {
            // Nothing to settle: the store refuses the empty cart, and its
            // refusal is said here.
            tellLocalBill(pos.completePayment(method));
        }
    } catch (const std::exception &error) {
        result.success = false;
        qDebug().noquote() << QStringLiteral("Payment confirmation failed: ") + QString::fromUtf8(error.what());
    }

    settled.paid = result.success;
    if (result.success) {
        settled.outcome = CheckoutOutcome{.completedOrder = result.completed,
                                         .paidItems = result.paidLines,
                                         .paidOrderId = orderId,
                                         .paidAmount = result.paidBefore ? 0.0 : paid,
                                         .changeGiven = result.paidBefore ? 0.0 : request.change,
                                         .alreadyPaid = result.paidBefore,
                                         .alreadyPaidText = result.paidBeforeText,
                                         .recordedMethod = result.recordedMethod,
                                         .dueAmount = due ? request.amount : 0.0,
                                         .dueCustomer = request.dueCustomer};
    }
    co_return settled;
}

} // namespace dinevo
