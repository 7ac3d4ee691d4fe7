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
    bool success = false;
    bool paidBefore = false;
    QString paidBeforeText;
    QString recordedMethod;
    std::optional<RestaurantOrder> completed;
    QList<RestaurantCartItem> paidLines;
    try {
        if (orderId) {
            // Said as it ends, also when the dialog has closed meanwhile.
            const auto outcome = co_await pos.payPosOrderApi(*orderId, method, paid);
            success = tellPayment(outcome);
            if (success) {
                paidBefore = outcome->alreadyPaid;
                paidBeforeText = paidBefore ? outcome->said.text : QString();
                recordedMethod = outcome->recordedMethod;
                // The order as the backend holds it, else as listed.
                completed = outcome->order ? outcome->order : PaymentCheckout::orderWithId(kitchen.orders.value(), *orderId);
                if (!completed && request.placed) {
                    completed = request.placed->order;
                    completed->isPaid = !due;
                    completed->paymentMethod = paidBefore ? recordedMethod : method.toLower();
                }
                // A cart placed here before its payment went through keeps its lines.
                if (request.placed)
                    paidLines = request.placed->lines;
            }
        } else if (!lines.isEmpty()) {
            const auto reply = co_await dinevo::pos::submitAsking(pos, {QString::fromLatin1(kBillPaymentAction)},
                                                                  {.paymentMethod = method, .paidAmount = paid});
            success = reply && reply->is_object() && JsonReader::isTrue(JsonReader::get(*reply, "status"));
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
            if (success) {
                completed = placed;
                paidLines = lines;
            } else if (const Json *unpaid = reply ? JsonReader::get(*reply, "unpaid_order_id") : nullptr) {
                // The order was placed but its payment did not go through: the
                // form stays, and the next confirmation pays that order by its id.
                if (const auto id = JsonReader::parseInteger(JsonReader::textForm(*unpaid)); id && *id > 0) {
                    RestaurantOrder order = placed.value_or(RestaurantOrder{});
                    if (JsonReader::parseInteger(order.id.trimmed()) != std::optional<qint64>(*id)) {
                        order = RestaurantOrder{};
                        order.id = QString::number(*id);
                    }
                    if (order.items.isEmpty())
                        order.items = lines;
                    settled.placed = PlacedOrder{.id = *id, .order = order, .lines = lines};
                }
            }
        } else {
            // Nothing to settle: the store refuses the empty cart, and its
            // refusal is said here.
            tellLocalBill(pos.completePayment(method));
        }
    } catch (const std::exception &error) {
        success = false;
        qDebug().noquote() << QStringLiteral("Payment confirmation failed: ") + QString::fromUtf8(error.what());
    }

    settled.paid = success;
    if (success) {
        settled.outcome = CheckoutOutcome{.completedOrder = completed,
                                         .paidItems = paidLines,
                                         .paidOrderId = orderId,
                                         .paidAmount = paidBefore ? 0.0 : paid,
                                         .changeGiven = paidBefore ? 0.0 : request.change,
                                         .alreadyPaid = paidBefore,
                                         .alreadyPaidText = paidBeforeText,
                                         .recordedMethod = recordedMethod,
                                         .dueAmount = due ? request.amount : 0.0,
                                         .dueCustomer = request.dueCustomer};
    }
    co_return settled;
}

} // namespace dinevo
