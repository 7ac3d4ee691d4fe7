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

namespace dinevo {

namespace {

bool countsAsPaid(const Json &reply)
{
    if (!reply.is_object())
        return false;
    auto isOne = [&reply](const char *key) {
        const auto it = reply.find(key);
        return it != reply.end() && it->is_number() && it->get<double>() == 1.0;
    };
    const auto status = reply.find("status");
    return (status != reply.end() && status->is_boolean() && status->get<bool>()) || isOne("is_paid")
        || isOne("payment_status");
}

QString messageOf(const Json &reply)
{
    if (!reply.is_object())
        return {};
    const auto it = reply.find("message");
    if (it == reply.end() || it->is_null())
        return {};
    return it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString::fromStdString(it->dump());
}

QString withoutOrderMarks(QString text)
{
    text.remove(QStringLiteral("ORD-"));
    text.remove(QLatin1Char('#'));
    return text.trimmed();
}

} // namespace

QCoro::Task<bool> RestaurantController::payPosOrderApi(qint64 orderId, QString method, double amount)
{
    co_return co_await _payPosOrder(orderId, method, amount, std::nullopt);
}

QCoro::Task<bool> RestaurantController::_payPosOrder(qint64 orderId, QString method, double amount,
                                                      std::optional<QString> tableId)
{
    try {
        isSubmittingOrder = true;
        co_await _ensureApiServiceRegistered();
        auto &api = _api();
        const QString lowerMethod = method.toLower();

        Json reply = co_await api.payPosOrder(orderId, lowerMethod, amount);
        if (!ctl::isTrue(reply, "status")) {
            try {
                const Json second = co_await api.markOrderAsPaidApi(orderId, lowerMethod);
                if (countsAsPaid(second))
                    reply = second;
            } catch (const std::exception &) {
            }
        }
        isSubmittingOrder = false;

        if (!countsAsPaid(reply)) {
            const QString message = messageOf(reply);
            RestaurantSnackbar::error(message.isEmpty() ? QStringLiteral("Failed to settle payment") : message);
            co_return false;
        }

        RestaurantSnackbar::success(QStringLiteral("Payment of %1 settled for Order #%2 via %3!")
                                        .arg(rupeeAmountText(amount), QString::number(orderId), method));

        const QString idText = QString::number(orderId);
        {
        PropertyUpdateGroup group;
        {
            auto settled = settledOrderKeys.value();
            settled.insert(idText);
            settled.insert(QStringLiteral("ORD-") + idText);
            settledOrderKeys = settled;
        }

        // The paid order as the list holds it.
        auto orderList = orders.value();
        qsizetype orderAt = -1;
        for (qsizetype i = 0; i < orderList.size(); ++i) {
            const auto &order = orderList[i];
            if (order.id == idText || order.orderNumber == QStringLiteral("ORD-") + idText
                || order.orderNumber == QStringLiteral("#") + idText || order.orderNumber == idText) {
                orderAt = i;
                break;
            }
        }

        // Its KOT cards, matched by order key (never by a number that merely
        // contains the id: paying order 5 leaves order 15's card alone).
        {
            const auto settled = settledOrderKeys.value();
            const QString orderNumberKey = QStringLiteral("ORD-") + idText;
            auto cards = kots.value();
            QStringList removedNumbers;
            cards.removeIf([&](const RestaurantKOT &card) {
                const QString stripped = withoutOrderMarks(card.orderNumber);
                const bool paidOrders = (card.orderId && *card.orderId == orderId) || stripped == idText
                    || settled.contains(stripped) || JsonReader::parseInteger(stripped) == std::optional<qint64>(orderId)
                    || isSameOrder(card.orderNumber, orderNumberKey)
                    || (orderAt >= 0 && isSameOrder(card.orderNumber, orderList[orderAt].orderNumber));
                if (paidOrders)
                    removedNumbers.append(card.orderNumber);
                return paidOrders;
            });
            kots = cards;

            // The order's numbers as the board and the list know them, so a
            // later load hides its tickets too.
            auto keys = settledOrderKeys.value();
            if (orderAt >= 0 && !orderList[orderAt].orderNumber.isEmpty()) {
                keys.insert(orderList[orderAt].orderNumber);
                keys.insert(normalizeOrderKey(orderList[orderAt].orderNumber));
            }
            for (const auto &number : removedNumbers) {
                keys.insert(number);
                keys.insert(normalizeOrderKey(number));
            }
            settledOrderKeys = keys;
        }

        // The table of the paid order (not whatever the POS has selected).
        {
            auto tableList = tables.value();
            qsizetype tableAt = -1;
            if (tableId) {
                for (qsizetype i = 0; i < tableList.size() && tableAt < 0; ++i) {
                    if (tableList[i].id == *tableId)
                        tableAt = i;
                }
            }
            for (qsizetype i = 0; i < tableList.size() && tableAt < 0; ++i) {
                if (tableList[i].activeOrderId && *tableList[i].activeOrderId == idText)
                    tableAt = i;
            }
            if (tableAt < 0 && orderAt >= 0 && orderList[orderAt].orderType == OrderType::dineIn
                && orderList[orderAt].tableCode) {
                const QString code = orderList[orderAt].tableCode->trimmed().toLower();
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
            RestaurantOrder copy = orderList[orderAt];
            copy.paymentMethod = lowerMethod;
            copy.isPaid = true;
            copy.status = OrderStatus::completed;
            copy.itemsCount = std::nullopt;
            copy.rawStatus = std::nullopt;
            copy.rawOrderStatus = std::nullopt;
            copy.formattedTime = std::nullopt;
            orderList[orderAt] = copy;
            orderIndex.insert(idText, copy);
            orderIndex.insert(copy.orderNumber, copy);
            orders = orderList;
        }

        {
            RestaurantPayment payment;
            payment.orderNumber = QStringLiteral("ORD-") + idText;
            payment.amount = amount;
            payment.paymentMethod = lowerMethod;
            payment.createdAt = Clock::now();
            auto list = payments.value();
            list.prepend(payment);
            payments = list;
        }
        }

        fetchPosTables();
        fetchOrdersApi();
        co_return true;
    } catch (const std::exception &error) {
        isSubmittingOrder = false;
        RestaurantSnackbar::error(QStringLiteral("Payment error: ") + QString::fromUtf8(error.what()));
        co_return false;
    }
}

void RestaurantController::completePayment(const QString &method)
{
    const auto cart = cartItems.value();
    if (cart.isEmpty()) {
        RestaurantSnackbar::error(QStringLiteral("No items in cart to bill."));
        return;
    }
    const QDateTime now = Clock::now();
    const QString millis = QString::number(now.toMSecsSinceEpoch());
    const QString orderNumber = QStringLiteral("ORD-") + millis.mid(7);

    QString tableCode;
    const OrderType type = orderType.value();
    const auto table = selectedTable.value();
    switch (type) {
    case OrderType::dineIn:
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
    if (method.toLower() != QLatin1String("cash"))
        transactionId = QStringLiteral("TXN") + millis.mid(5);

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
    clearCart();
    RestaurantSnackbar::success(QStringLiteral("Paid %1 via %2 for %3!").arg(rupeeAmountText(total), method, orderNumber));
}

} // namespace dinevo
