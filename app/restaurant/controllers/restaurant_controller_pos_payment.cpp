// Settling a bill: a backend order (pay, then the mark-paid fall-back, then
// the terminal's own state) and the cart in hand settled locally.
#include "restaurant/controllers/restaurant_controller.h"

#include "restaurant/controllers/controller_support.h"

#include "platform/clock.h"
#include "platform/property_group.h"
#include "restaurant/models/json_reader.h"
#include "restaurant/services/restaurant_api_service.h"
#include "restaurant/utils/restaurant_snackbar.h"

#include <nlohmann/json.hpp>

#include <QDebug>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QUuid>

namespace dinevo {

namespace {

// Only a JSON number equal to 1 passes, so 1 and 1.0 count, while true, "1" and a missing key do
// not: nlohmann's is_number() is false for booleans and strings.
bool isOne(const Json &reply, const char *key)
{
    const auto it = reply.find(key);
    return it != reply.end() && it->is_number() && it->get<double>() == 1.0;
}

// One sign of payment is enough, and each has its own type: status must be the boolean true, while
// is_paid and payment_status must be the number 1. So {"status":false,"is_paid":1} counts as paid
// and {"status":1} does not. A reply that is not an object is unpaid.
bool countsAsPaid(const Json &reply)
{
    if (!reply.is_object())
        return false;
    const auto status = reply.find("status");
    return (status != reply.end() && status->is_boolean() && status->get<bool>()) || isOne(reply, "is_paid")
        || isOne(reply, "payment_status");
}

// A message that is not a string is turned into its JSON text, so a list such as ["Order already
// paid"] can still be shown and still be searched by saysAlreadyPaid. A missing or null message
// gives an empty string, which lets the caller put its own text there.
QString messageOf(const Json &reply)
{
    if (!reply.is_object())
        return {};
    const auto it = reply.find("message");
    if (it == reply.end() || it->is_null())
        return {};
    return it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString::fromStdString(it->dump());
}

// The backend refused because the order is paid already: it is settled, and
// nothing may record its payment a second time.
bool saysAlreadyPaid(const Json &reply)
{
    // Matches "already paid" and "already been paid" in any letter case and with any run of spaces
    // between the words. The word boundaries keep out longer words, so "already prepaid" does not
    // match.
    static const QRegularExpression words(QStringLiteral("\\balready\\s+(?:been\\s+)?paid\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    return messageOf(reply).contains(words);
}

// The order holds its id as text, so it is trimmed and parsed before comparing: " 42 " matches 42.
// An empty parse result cannot equal the filled optional, so such an order is passed over.
bool hasId(const RestaurantOrder &order, qint64 orderId)
{
    return JsonReader::parseInteger(order.id.trimmed()) == std::optional<qint64>(orderId);
}

} // namespace

// Compares two order numbers by what remains after normalizeOrderKey, the prefix and the leading
// zeros are gone. For example, the normalised keys "ord0042", "order42" and "42" all end as "42".
bool RestaurantController::isSameOrderNumber(const QString &first, const QString &second)
{
    const auto key = [](const QString &number) {
        QString k = normalizeOrderKey(number);
        // The longer prefix has to be tested first: "order42" also starts with "ord", and cutting
        // only three characters would leave "er42".
        if (k.startsWith(QLatin1String("order")))
            k.remove(0, 5);
        else if (k.startsWith(QLatin1String("ord")))
            k.remove(0, 3);
        qsizetype zeros = 0;
        // Stops one short of the end, so a number made of zeros keeps its last digit: "000"
        // becomes "0" and not an empty key.
        while (zeros + 1 < k.size() && k[zeros] == QLatin1Char('0'))
            ++zeros;
        return k.mid(zeros);
    };
    const QString a = key(first);
    // An empty key equals nothing, not even another empty key. Without this, an order with no
    // number would match every KOT card that has none when _settlePaidOrder removes cards.
    return !a.isEmpty() && a == key(second);
}

// Pays without hints, so _settlePaidOrder can take the order number and table only from the lists
// the terminal holds. The message in the outcome is dropped here because _payPosOrder has already
// shown it.
QCoro::Task<bool> RestaurantController::payPosOrderApi(qint64 orderId, QString method, double amount)
{
    const PaymentOutcome outcome = co_await _payPosOrder(orderId, method, amount, {});
    co_return outcome.paid;
}

// Returns the key stored for this order while method and amount stay the same, and makes a new one
// otherwise. The amount is compared as text with two decimals, so 250 and 250.001 both give
// "cash|250.00" and share a key.
QString RestaurantController::_paymentKey(qint64 orderId, const QString &method, double amount)
{
    // A retry of the same payment (same method and amount) carries the same
    // key, so a backend that already took it does not record it again.
    const QString what = method + QLatin1Char('|') + QString::number(amount, 'f', 2);
    auto it = _paymentKeys.find(orderId);
    // One entry is kept per order, so a changed method or amount replaces the old key. Trying
    // cash, then card, then cash again ends with a third key, not the first.
    if (it == _paymentKeys.end() || it->first != what)
        it = _paymentKeys.insert(orderId, {what, QUuid::createUuid().toString(QUuid::WithoutBraces)});
    return it->second;
}

QCoro::Task<RestaurantController::PaymentOutcome>
RestaurantController::_payPosOrder(qint64 orderId, QString method, double amount, PaymentHints hints)
{
    // One settlement per order at a time: a second Mark Paid or Bill while the
    // first is on its way would record the bill twice.
    if (_paymentsInFlight.contains(orderId)) {
        const QString message = QStringLiteral("A payment for this order is already in progress");
        RestaurantSnackbar::error(message);
        co_return PaymentOutcome{.paid = false, .message = message};
    }
    // Marked before the first co_await, because other calls can run while this coroutine is
    // suspended. The guard takes the mark away on each way out, early co_return and exception
    // included, so a failed payment can be tried again.
    _paymentsInFlight.insert(orderId);
    const auto release = qScopeGuard([this, orderId] { _paymentsInFlight.remove(orderId); });

    try {
        isSubmittingOrder = true;
        co_await _ensureApiServiceRegistered();
        auto &api = _api();
        // The lower-case form goes into both the key and the requests, so "Cash" and "cash" are
        // the same payment. The spelling as given is kept for the message to the cashier.
        const QString lowerMethod = method.toLower();
        const QString key = _paymentKey(orderId, lowerMethod, amount);

        const Json reply = co_await api.payPosOrder(orderId, lowerMethod, amount, key);
        bool paid = countsAsPaid(reply);
        // Paid before (by the submission, or by an earlier Mark Paid): settled,
        // with no second payment recorded anywhere.
        bool paidBefore = !paid && saysAlreadyPaid(reply);
        if (!paid && !paidBefore) {
            // The fall-back has its own try, so an exception from it leaves paid false and the
            // answer to the first request is what gets reported. If the first request itself
            // throws, the outer catch takes over and the fall-back is not tried.
            try {
                // This second request carries a key of its own, derived from the first. A retry of
                // the same payment therefore repeats both keys unchanged.
                const Json second = co_await api.markOrderAsPaidApi(orderId, lowerMethod, key + QStringLiteral("-paid"));
                paid = countsAsPaid(second);
                paidBefore = !paid && saysAlreadyPaid(second);
            } catch (const std::exception &) {
            }
        }
        paid = paid || paidBefore;
        isSubmittingOrder = false;

        // The entry in _paymentKeys is left in place on failure, as it is in the outer catch. That
        // is what lets a retry with the same method and amount send the same key.
        if (!paid) {
            QString message = messageOf(reply);
            if (message.isEmpty())
                message = QStringLiteral("Failed to settle payment");
            RestaurantSnackbar::error(message);
            co_return PaymentOutcome{.paid = false, .message = message};
        }
        // The key is dropped only once the order counts as paid, so a later payment under this id
        // starts with a new one.
        _paymentKeys.remove(orderId);
        _settlePaidOrder(orderId, method, amount, hints, !paidBefore);
        co_return PaymentOutcome{.paid = true, .message = {}};
    } catch (const std::exception &error) {
        isSubmittingOrder = false;
        const QString message = QStringLiteral("Payment error: ") + QString::fromUtf8(error.what());
        RestaurantSnackbar::error(message);
        co_return PaymentOutcome{.paid = false, .message = message};
    }
}

// Brings the terminal's own lists in line with a paid order. The number, table code and dine-in
// flag are worked out first, because hiding the order, removing its cards and freeing its table
// all depend on them. With newPayment false everything is still updated, but no entry is added to
// payments.
void RestaurantController::_settlePaidOrder(qint64 orderId, const QString &method, double amount, const PaymentHints &hints,
                                            bool newPayment)
{
    const QString lowerMethod = method.toLower();
    RestaurantSnackbar::success(QStringLiteral("Payment of %1 settled for Order #%2 via %3!")
                                    .arg(rupeeAmountText(amount), QString::number(orderId), method));

    const QString idText = QString::number(orderId);
    {
        PropertyUpdateGroup group;

        // The paid order, found by its id only: another order may be numbered
        // like this one's id.
        auto orderList = orders.value();
        qsizetype orderAt = -1;
        for (qsizetype i = 0; i < orderList.size() && orderAt < 0; ++i) {
            if (hasId(orderList[i], orderId))
                orderAt = i;
        }
        QString number = orderAt >= 0 ? orderList[orderAt].orderNumber : hints.orderNumber.value_or(QString());
        std::optional<QString> tableCode = orderAt >= 0 ? orderList[orderAt].tableCode : std::nullopt;
        bool dineIn = orderAt >= 0 && orderList[orderAt].orderType == OrderType::dineIn;
        // Looked up among the ongoing orders only when orders does not have it. A number from the
        // hints wins over the one found here, while the table code and order type are taken from
        // the order found.
        if (orderAt < 0) {
            for (const auto &order : ongoingPosOrders.value()) {
                if (!hasId(order, orderId))
                    continue;
                if (number.isEmpty())
                    number = order.orderNumber;
                tableCode = order.tableCode;
                dineIn = order.orderType == OrderType::dineIn;
                break;
            }
        }
        number = number.trimmed();

        // Its id and its own number, so later loads hide it too.
        {
            auto settled = settledOrderKeys.value();
            settled.insert(idText);
            if (!number.isEmpty()) {
                settled.insert(number);
                settled.insert(normalizeOrderKey(number));
            }
            settledOrderKeys = settled;
        }

        // Its KOT cards: by the card's order id, else by the order's number.
        {
            auto cards = kots.value();
            const auto before = cards.size();
            cards.removeIf([&](const RestaurantKOT &card) {
                // A card that has an order id is judged by that alone. A card of order 7 stays
                // when order 42 is paid, even if its number reads "42".
                if (card.orderId)
                    return *card.orderId == orderId;
                return isSameOrderNumber(card.orderNumber, number);
            });
            if (cards.size() != before)
                kots = cards;
        }

        // The table of the paid order (not whatever the POS has selected).
        {
            auto tableList = tables.value();
            qsizetype tableAt = -1;
            // The searches run from the surest clue to the weakest: the hinted table id, the
            // table's active order id, then the table code. Each loop runs only while tableAt is
            // negative, so the first match wins, and a hint that fits no table falls through to
            // the next search.
            if (hints.tableId) {
                for (qsizetype i = 0; i < tableList.size() && tableAt < 0; ++i) {
                    if (tableList[i].id == *hints.tableId)
                        tableAt = i;
                }
            }
            for (qsizetype i = 0; i < tableList.size() && tableAt < 0; ++i) {
                if (tableList[i].activeOrderId && tableList[i].activeOrderId->trimmed() == idText)
                    tableAt = i;
            }
            // The code is used for dine-in orders only, since other orders can hold a word there
            // instead of a table: completePayment writes "Takeaway" or "Delivery" in that field.
            // The test for an empty code keeps a blank one from matching a table without a code.
            if (tableAt < 0 && dineIn && tableCode) {
                const QString code = tableCode->trimmed().toLower();
                for (qsizetype i = 0; i < tableList.size() && tableAt < 0; ++i) {
                    if (!code.isEmpty() && tableList[i].tableCode.trimmed().toLower() == code)
                        tableAt = i;
                }
            }
            if (tableAt >= 0) {
                auto &table = tableList[tableAt];
                table.status = TableStatus::available;
                table.activeOrderTotal = 0;
                table.activeOrderId = std::nullopt;
                tables = tableList;
            }
        }

        if (orderAt >= 0) {
            // The optional fields are emptied along with the change, so no raw status from before
            // the payment is left beside the completed status set here.
            RestaurantOrder copy = orderList[orderAt];
            copy.paymentMethod = lowerMethod;
            copy.isPaid = true;
            copy.status = OrderStatus::completed;
            copy.itemsCount = std::nullopt;
            copy.rawStatus = std::nullopt;
            copy.rawOrderStatus = std::nullopt;
            copy.formattedTime = std::nullopt;
            orderList[orderAt] = copy;
            // The index holds the order under its id and under its number. Both entries need the
            // new copy, or a lookup by one of them would still return the unpaid order.
            orderIndex.insert(idText, copy);
            if (!copy.orderNumber.isEmpty())
                orderIndex.insert(copy.orderNumber, copy);
            orders = orderList;
        }

        if (newPayment) {
            RestaurantPayment payment;
            // When no number was found, one is built from the id, so order 42 is listed as
            // "ORD-42".
            payment.orderNumber = number.isEmpty() ? QStringLiteral("ORD-") + idText : number;
            payment.amount = amount;
            payment.paymentMethod = lowerMethod;
            payment.createdAt = Clock::now();
            auto list = payments.value();
            list.prepend(payment);
            payments = list;
        }
    }

    // Started only after the group's scope has closed and settledOrderKeys holds the order's keys.
    // Neither result is awaited, so this method can return before the reloads are done.
    fetchPosTables();
    fetchOrdersApi();
}

// Settles the cart on the terminal alone: it makes up an order number, adds a payment and a
// completed order, frees the selected table and empties the cart. It makes no payment request,
// unlike _payPosOrder.
void RestaurantController::completePayment(const QString &method)
{
    const auto cart = cartItems.value();
    if (cart.isEmpty()) {
        RestaurantSnackbar::error(QStringLiteral("No items in cart to bill."));
        return;
    }
    const QDateTime now = Clock::now();
    const QString millis = QString::number(now.toMSecsSinceEpoch());
    // Drops the first seven digits of the millisecond time: 1700000123456 gives "ORD-123456". The
    // transaction id below drops five, giving "TXN00123456", and the order id keeps them all.
    const QString orderNumber = QStringLiteral("ORD-") + millis.mid(7);

    QString tableCode;
    const OrderType type = orderType.value();
    const auto table = selectedTable.value();
    switch (type) {
    case OrderType::dineIn:
        // "T-01" is only the label written on a dine-in order with no table selected. The step
        // that frees a table needs a real selection and is skipped in that case.
        tableCode = table ? table->tableCode : QStringLiteral("T-01");
        break;
    case OrderType::takeaway:
        tableCode = QStringLiteral("Takeaway");
        break;
    case OrderType::delivery:
        tableCode = QStringLiteral("Delivery");
        break;
    }
    std::optional<QString> transactionId;
    // Cash, in any letter case, gets no transaction id, so the payment's optional field stays
    // empty.
    if (method.toLower() != QLatin1String("cash"))
        transactionId = QStringLiteral("TXN") + millis.mid(5);

    // Read once, before the cart is cleared, so the payment, the order and the closing message all
    // show the same amount.
    const double total = totalAmount();
    PropertyUpdateGroup group;
    {
        auto settled = settledOrderKeys.value();
        settled.insert(orderNumber);
        settledOrderKeys = settled;
    }
    {
        RestaurantPayment payment;
        payment.orderNumber = orderNumber;
        payment.amount = total;
        payment.paymentMethod = method.toLower();
        payment.createdAt = now;
        payment.transactionId = transactionId;
        auto list = payments.value();
        list.prepend(payment);
        payments = list;
    }
    {
        RestaurantOrder order;
        order.id = QStringLiteral("ord_") + millis;
        order.orderNumber = orderNumber;
        order.orderType = type;
        order.tableCode = tableCode;
        const QString name = customerName.value();
        order.customerName = name.isEmpty() ? QStringLiteral("Walk-in Guest") : name;
        order.customerPhone = customerPhone.value();
        order.items = cart;
        order.subtotal = subtotal();
        order.taxAmount = tax();
        order.discountAmount = discountAmount();
        order.total = total;
        order.paymentMethod = method;
        order.isPaid = true;
        order.status = OrderStatus::completed;
        order.dateTime = now;
        order.numberOfPax = 1;
        auto list = orders.value();
        list.prepend(order);
        orders = list;
    }
    // The selected table is a copy, so its entry in tables is found by id, and the list is
    // assigned back only when there is a match.
    if (type == OrderType::dineIn && table) {
        auto tableList = tables.value();
        for (auto &t : tableList) {
            if (t.id == table->id) {
                t.status = TableStatus::available;
                t.activeOrderTotal = 0;
                tables = tableList;
                break;
            }
        }
    }
    // Has to come after the order is built, because the customer's name and phone, the subtotal,
    // the tax and the discount are read from the controller's current state up to that point.
    clearCart();
    RestaurantSnackbar::success(QStringLiteral("Paid %1 via %2 for %3!").arg(rupeeAmountText(total), method, orderNumber));
}

} // namespace dinevo
