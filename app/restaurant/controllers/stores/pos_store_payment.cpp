// Settling a bill: a backend order (pay, then the mark-paid fall-back, then
// the terminal's own state) and the cart in hand settled locally.
#include "restaurant/controllers/store_event.h"
#include "restaurant/controllers/stores/pos_store.h"

#include "restaurant/controllers/controller_support.h"
#include "restaurant/controllers/store_context.h"

#include "platform/clock.h"
#include "platform/money.h"
#include "platform/property_group.h"
#include "restaurant/models/json_reader.h"
#include "restaurant/services/api_operations.h"
#include "restaurant/services/restaurant_api_service.h"

#include <nlohmann/json.hpp>

#include <QDebug>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QUuid>

#include <cmath>

namespace dinevo {

namespace {

bool isOne(const Json &reply, const char *key)
{
    const auto it = reply.find(key);
    return it != reply.end() && it->is_number() && it->get<double>() == 1.0;
}

// A refusal: "status" (or "success") false, which every 4xx/5xx reply reads
// as, whatever else its body says.
bool isRefusal(const Json &reply)
{
    if (!reply.is_object())
        return true;
    return JsonReader::isFalse(JsonReader::get(reply, "status")) || JsonReader::isFalse(JsonReader::get(reply, "success"));
}

// The backend refused because the order is paid already (it says so, or its
// refusal marks the order paid): it is settled, and nothing may record its
// payment a second time.
bool saysAlreadyPaid(const ApiError &error)
{
    static const QRegularExpression words(QStringLiteral("\\balready\\s+(?:been\\s+)?paid\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    const Json &reply = replyOf(error);
    if (!isRefusal(reply))
        return false;
    return error.backendMessage.contains(words) || isOne(reply, "is_paid") || isOne(reply, "payment_status");
}

// The pay route itself does not exist on this backend: 404 or 405 with a
// body that is not the backend's JSON answer (the client keeps such a body
// under "body").
bool routeIsAbsent(const ApiError &error)
{
    return error.kind == ApiErrorKind::httpStatus && (error.httpStatus == 404 || error.httpStatus == 405)
        && replyOf(error).contains("body");
}

bool hasId(const RestaurantOrder &order, qint64 orderId)
{
    return JsonReader::parseInteger(order.id.trimmed()) == std::optional<qint64>(orderId);
}

// The backend's record of the order, and what it recorded as paid.
struct OrderRecord {
    RestaurantOrder order;
    double paidAmount = 0;
};

// The amount the backend holds as paid on an order: its "paid_amount", else
// the sum of its payments, else its total.
double recordedPaidAmount(const Json &order)
{
    if (const auto paid = JsonReader::decimal(JsonReader::first(order, {"paid_amount", "amount_paid"})); paid && *paid > 0)
        return *paid;
    if (const Json *payments = JsonReader::array(order, "payments"); payments && !payments->empty()) {
        double sum = 0;
        for (const Json &payment : *payments)
            if (payment.is_object())
                sum += JsonReader::decimal(JsonReader::get(payment, "amount"), 0);
        if (sum > 0)
            return sum;
    }
    return JsonReader::decimal(JsonReader::get(order, "total"), 0);
}

// The order as a JSON object, read as the record of this order (another
// order's record, or one that cannot be read, is none).
std::optional<OrderRecord> readRecord(const Json &json, qint64 orderId)
{
    if (!json.is_object())
        return std::nullopt;
    try {
        OrderRecord record{.order = RestaurantOrder::fromJson(json), .paidAmount = recordedPaidAmount(json)};
        if (!hasId(record.order, orderId))
            return std::nullopt;
        return record;
    } catch (const std::exception &error) {
        qWarning().noquote() << QStringLiteral("Error reading the paid order: ") + QString::fromUtf8(error.what());
        return std::nullopt;
    }
}

// The order a payment reply carries ("order", or "data"."order").
std::optional<OrderRecord> recordInReply(const Json &reply, qint64 orderId)
{
    if (const Json *order = JsonReader::object(reply, "order"))
        return readRecord(*order, orderId);
    if (const Json *data = JsonReader::object(reply, "data"))
        if (const Json *order = JsonReader::object(*data, "order"))
            return readRecord(*order, orderId);
    return std::nullopt;
}

// A method as the cashier reads it: "cash" → "Cash", "upi" → "UPI".
QString methodLabel(const QString &method)
{
    const QString lower = method.trimmed().toLower();
    if (lower == QLatin1String("upi"))
        return QStringLiteral("UPI");
    if (lower.isEmpty())
        return {};
    return lower.left(1).toUpper() + lower.mid(1);
}

bool isDue(const QString &method)
{
    return method.trimmed().compare(QLatin1String("due"), Qt::CaseInsensitive) == 0;
}

// A method text that names no method: empty, or the reader's "PAID".
bool namesNoMethod(const QString &method)
{
    const QString trimmed = method.trimmed();
    return trimmed.isEmpty() || trimmed.compare(QLatin1String("paid"), Qt::CaseInsensitive) == 0;
}

// Placed times are compared to the minute: one reply may give seconds where
// another gives none.
qint64 placedMinute(const QDateTime &placed)
{
    return placed.toSecsSinceEpoch() / 60;
}

// The held payment's order as read again before it goes out: its record
// when it reads paid, and whether that is the held payment itself (the
// method and amount it went with).
struct PaidMeanwhile {
    std::optional<OrderRecord> record;
    bool heldWentThrough = false;
};

// The backend's record of the order as its detail reads, with the detail
// itself; no record when the detail did not come or is not this order's.
// Read before a payment goes out too: another terminal may have added to the
// order, or paid it, since this one read the bill.
struct OrderDetail {
    std::optional<OrderRecord> record;
    Json json;
};

QCoro::Task<OrderDetail> readOrderDetail(PosStore &pos, qint64 orderId)
{
    OrderDetail read;
    if (const auto detail = co_await pos.fetchOrderDetailApi(orderId)) {
        read.record = readRecord(*detail, orderId);
        if (read.record)
            read.json = *detail;
    }
    co_return read;
}

QCoro::Task<std::optional<OrderRecord>> detailRecord(PosStore &pos, qint64 orderId)
{
    co_return (co_await readOrderDetail(pos, orderId)).record;
}

// The bill the cashier is about to take differs from the order as the
// backend now holds it: nothing is paid, and the caller learns the order as
// it stands (PosStore::changedBill).
ApiError billChanged(const OrderRecord &record, const Json &json, qint64 orderId)
{
    // "ORD-8" as the backend numbers it; "Order #8" for a bare number or none.
    QString number = record.order.orderNumber.trimmed();
    if (number.isEmpty())
        number = QStringLiteral("#") + QString::number(orderId);
    if (number.startsWith(QLatin1Char('#')))
        number.prepend(QStringLiteral("Order "));
    ApiError refused{.kind = ApiErrorKind::refused,
                     .message = QStringLiteral("%1 changed on another terminal: its bill is now %2. Check the bill and "
                                               "take the payment again.")
                                    .arg(number, Money::amount(record.order.total))};
    keepReply(refused, Json{{"changed_bill", json}});
    return refused;
}

QCoro::Task<PaidMeanwhile> readPaidMeanwhile(PosStore &pos, qint64 orderId, QString method, double amount)
{
    PaidMeanwhile read;
    if (auto record = co_await detailRecord(pos, orderId); record && record->order.isPaid) {
        read.heldWentThrough = record->order.paymentMethod.trimmed().toLower() == method.toLower()
            && std::abs(record->paidAmount - amount) < 0.005;
        read.record = std::move(record);
    }
    co_return read;
}

// What a payment finds when it reads the order before it goes. The payment
// whose answer proved nothing is the order's payment until its outcome is
// known: unless the order reads paid, it goes again as it went. A new payment
// settles the bill as the backend holds it now: paid meanwhile, it is settled
// as recorded; added to or cut since the bill was read (`changed`), nothing
// is taken and the cashier sees the new bill.
struct BeforePaying {
    PaidMeanwhile paid;
    std::optional<OrderDetail> changed;
};

QCoro::Task<BeforePaying> readBeforePaying(PosStore &pos, qint64 orderId, QString method, double amount, bool resend)
{
    BeforePaying found;
    if (resend) {
        found.paid = co_await readPaidMeanwhile(pos, orderId, method, amount);
        co_return found;
    }
    OrderDetail now = co_await readOrderDetail(pos, orderId);
    if (now.record && now.record->order.isPaid)
        found.paid.record = now.record;
    else if (now.record && !isDue(method) && now.record->order.total > 0
             && std::abs(now.record->order.total - amount) >= 0.005)
        found.changed = std::move(now);
    co_return found;
}

// What the backend answered a payment: the pay route's answer, or the
// mark-paid route's where it stood in, and the pay route's words then.
struct PayAnswer {
    Result<Json> answer;
    QString payRouteMessage;
};

// Sends the payment. A refusal is a failed payment: the mark-paid route
// stands in only for a pay route this backend does not have. None when an
// answer reaches a later session.
QCoro::Task<std::optional<PayAnswer>> sendPayment(RestaurantApiService &api, const StoreContext &context,
                                                  quint64 session, qint64 orderId, QString lowerMethod,
                                                  double amount, QString key)
{
    const Result<Json> reply = co_await api::payPosOrder(api, orderId, lowerMethod, amount, WriteIntent(key));
    if (session != context.sessionGeneration())
        co_return std::nullopt;
    PayAnswer sent{.answer = reply, .payRouteMessage = QString()};
    if (!reply && !saysAlreadyPaid(reply.error()) && routeIsAbsent(reply.error())) {
        sent.answer = co_await api::markOrderPaid(api, orderId, lowerMethod, WriteIntent(key + QStringLiteral("-paid")));
        if (session != context.sessionGeneration())
            co_return std::nullopt;
    }
    if (!reply)
        sent.payRouteMessage = reply.error().backendMessage;
    co_return sent;
}

// A failed payment in words: the fall-back's, else the pay route's, else the
// payment's own text; the kind stays what the last answer was.
ApiError paymentFailure(ApiError failure, const QString &payRouteMessage)
{
    if (!failure.backendMessage.isEmpty())
        failure.message = failure.backendMessage;
    else if (!payRouteMessage.isEmpty())
        failure.message = payRouteMessage;
    return failure;
}

// What the terminal settles: the payment asked for, or, for an order paid
// before, the method and amount the backend recorded.
PosStore::Settlement settlementOf(const QString &method, double amount, bool paidBefore,
                                  const std::optional<OrderRecord> &record)
{
    PosStore::Settlement settlement{.method = method, .amount = amount, .newPayment = !paidBefore, .record = std::nullopt};
    if (record)
        settlement.record = record->order;
    if (paidBefore) {
        settlement.method = record && !namesNoMethod(record->order.paymentMethod) ? record->order.paymentMethod.toLower()
                                                                               : QString();
        settlement.amount = record ? record->paidAmount : 0;
    }
    return settlement;
}

// What the caller learns of a settled payment.
PosStore::PaymentOutcome outcomeOf(bool paidBefore, const PosStore::SettledOrder &settled,
                                   const PosStore::Settlement &settlement)
{
    PosStore::PaymentOutcome outcome;
    outcome.alreadyPaid = paidBefore;
    outcome.said = settled.said;
    outcome.recordedMethod = settled.order ? settled.order->paymentMethod.toLower() : settlement.method.toLower();
    outcome.order = settled.order;
    return outcome;
}

// The index of the order with this id in the list, -1 when none has it.
qsizetype indexOfOrder(const QList<RestaurantOrder> &orders, qint64 orderId)
{
    for (qsizetype i = 0; i < orders.size(); ++i) {
        if (hasId(orders[i], orderId))
            return i;
    }
    return -1;
}

// The paid order as the terminal knows it: the backend's record, else the
// kitchen's listed order, else the running order with its id.
std::optional<RestaurantOrder> knownPaidOrder(qint64 orderId, const PosStore::Settlement &settlement,
                                              const std::optional<RestaurantOrder> &listed,
                                              const QProperty<QList<RestaurantOrder>> &ongoingOrders)
{
    std::optional<RestaurantOrder> known = settlement.record;
    if (!known && listed)
        known = listed;
    if (!known) {
        const auto ongoing = ongoingOrders.value();
        if (const qsizetype at = indexOfOrder(ongoing, orderId); at >= 0)
            known = ongoing[at];
    }
    return known;
}

// The paid order's own number: the known order's, else the listed order's,
// else the one the caller gave.
QString paidOrderNumber(const std::optional<RestaurantOrder> &known, const std::optional<RestaurantOrder> &listed,
                        const PosStore::PaymentHints &hints)
{
    QString number = known ? known->orderNumber.trimmed() : QString();
    if (number.isEmpty() && listed)
        number = listed->orderNumber.trimmed();
    if (number.isEmpty())
        number = hints.orderNumber.value_or(QString()).trimmed();
    return number;
}

// The paid order's copy: the backend's record when known (a merge or an
// addition since the list was loaded is in it), else the listed order; paid
// with the method, or on the customer's due.
std::optional<RestaurantOrder> paidCopy(const PosStore::Settlement &settlement, const std::optional<RestaurantOrder> &listed,
                                        const QString &lowerMethod, bool due)
{
    std::optional<RestaurantOrder> copy = settlement.record;
    if (!copy && listed) {
        copy = listed;
        copy->itemsCount = std::nullopt;
        copy->rawStatus = std::nullopt;
        copy->rawOrderStatus = std::nullopt;
        copy->formattedTime = std::nullopt;
    }
    if (copy) {
        if (due) {
            // Credit: the order stays unpaid, on the customer's due.
            copy->isPaid = false;
            copy->paymentMethod = QStringLiteral("due");
            if (!settlement.record)
                copy->status = OrderStatus::served;
        } else {
            copy->isPaid = true;
            copy->status = OrderStatus::completed;
            copy->rawStatus = std::nullopt;
            copy->rawOrderStatus = std::nullopt;
            // The method the backend recorded wins over the one chosen.
            if (!lowerMethod.isEmpty() && (!settlement.record || namesNoMethod(copy->paymentMethod)))
                copy->paymentMethod = lowerMethod;
        }
    }
    return copy;
}

// A payment row as the money store lists it.
RestaurantPayment paymentRow(const QString &orderNumber, double amount, const QString &method, const QDateTime &createdAt)
{
    RestaurantPayment payment;
    payment.orderNumber = orderNumber;
    payment.amount = amount;
    payment.paymentMethod = method;
    payment.createdAt = createdAt;
    return payment;
}

// What the terminal says of a settlement: a payment settled, put on the
// customer's due, or an order paid before.
ToastRecord settlementWords(const PosStore::Settlement &settlement, const QString &lowerMethod, bool due,
                            const QString &name, const QString &idText, const std::optional<RestaurantOrder> &copy)
{
    ToastRecord said;
    if (due) {
        const QString customer = copy ? copy->customerName.trimmed() : QString();
        if (copy && copy->total > 0 && !customer.isEmpty() && customer != QLatin1String("Walk-in Guest"))
            said.text = QStringLiteral("%1 added to %2's due").arg(Money::amount(copy->total), customer);
        else
            said.text = QStringLiteral("%1 added to the customer's due").arg(name);
    } else if (!settlement.newPayment) {
        const QString how = methodLabel(lowerMethod);
        if (settlement.amount > 0 && !how.isEmpty())
            said.text = QStringLiteral("%1 was already paid: %2 by %3").arg(name, Money::amount(settlement.amount), how);
        else
            said.text = QStringLiteral("%1 was already paid").arg(name);
    } else {
        said.text = QStringLiteral("Payment of %1 settled for Order #%2 via %3!")
                        .arg(Money::amount(settlement.amount), idText, settlement.method);
    }
    said.kind = settlement.newPayment ? ToastKind::success : ToastKind::info;
    return said;
}

// The table code a bill settled here shows: the selected table's at a table
// ("T-01" when none is chosen), else the order type's name.
QString localTableCode(OrderType type, const std::optional<RestaurantTable> &table)
{
    switch (type) {
    case OrderType::dineIn:
        return table ? table->tableCode : QStringLiteral("T-01");
    case OrderType::takeaway:
        return QStringLiteral("Takeaway");
    case OrderType::delivery:
        return QStringLiteral("Delivery");
    }
    return QString();
}

} // namespace

QString PosStore::settledIdKey(qint64 orderId)
{
    return QStringLiteral("id:") + normalizeOrderKey(orderId);
}

QString PosStore::settledNumberKey(const QString &orderNumber)
{
    const QString key = normalizeOrderKey(orderNumber);
    return key.isEmpty() ? QString() : QStringLiteral("no:") + key;
}

void PosStore::_addSettledKeys(std::optional<qint64> orderId, const QString &orderNumber,
                               const std::optional<RestaurantOrder> &order)
{
    auto settled = settledOrderKeys.value();
    const auto before = settled.size();
    QStringList added;
    if (orderId && *orderId > 0)
        added.append(settledIdKey(*orderId));
    if (const QString key = settledNumberKey(orderNumber); !key.isEmpty())
        added.append(key);
    for (const QString &key : added) {
        settled.insert(key);
        if (order && order->dateTimeRead)
            settledPlacedAt.insert(key, placedMinute(order->dateTime));
        else
            settledPlacedAt.remove(key);
    }
    if (settled.size() != before)
        settledOrderKeys = settled;
}

bool PosStore::_settledKeyHolds(const QString &key, const RestaurantOrder &order) const
{
    if (!settledOrderKeys.value().contains(key))
        return false;
    const auto placed = settledPlacedAt.constFind(key);
    return placed == settledPlacedAt.constEnd() || !order.dateTimeRead || *placed == placedMinute(order.dateTime);
}

void PosStore::forgetLocalSettlements()
{
    orderIndex.clear();
    settledPlacedAt.clear();
    ctl::clear(settledOrderKeys);
    fetchOngoingOrdersApi({.showLoading = false});
}

RestaurantOrder PosStore::_withLocalSettlement(RestaurantOrder order) const
{
    // Only the copy of this very order (same id, placed at the same time when
    // both times are known): a copy never stands in for another order, and
    // never for the backend's lines and figures.
    const QString id = order.id.trimmed();
    const auto it = orderIndex.constFind(id);
    if (id.isEmpty() || it == orderIndex.constEnd() || normalizeOrderKey(it->id) != normalizeOrderKey(id))
        return order;
    const RestaurantOrder &known = it.value();
    if (known.dateTimeRead && order.dateTimeRead && placedMinute(known.dateTime) != placedMinute(order.dateTime))
        return order;
    if (known.isPaid && !order.isPaid) {
        order.isPaid = true;
        order.status = OrderStatus::completed;
        order.rawStatus = std::nullopt;
        order.rawOrderStatus = std::nullopt;
    }
    if (namesNoMethod(order.paymentMethod) && !namesNoMethod(known.paymentMethod)
        && (order.isPaid || isDue(known.paymentMethod)))
        order.paymentMethod = known.paymentMethod;
    return order;
}

bool PosStore::isSameOrderNumber(const QString &first, const QString &second)
{
    const auto key = [](const QString &number) {
        QString k = normalizeOrderKey(number);
        if (k.startsWith(QLatin1String("order")))
            k.remove(0, 5);
        else if (k.startsWith(QLatin1String("ord")))
            k.remove(0, 3);
        qsizetype zeros = 0;
        while (zeros + 1 < k.size() && k[zeros] == QLatin1Char('0'))
            ++zeros;
        return k.mid(zeros);
    };
    const QString a = key(first);
    return !a.isEmpty() && a == key(second);
}

std::optional<RestaurantOrder> PosStore::changedBill(const ApiError &error)
{
    const Json *changed = error.kind == ApiErrorKind::refused ? JsonReader::object(replyOf(error), "changed_bill") : nullptr;
    if (!changed)
        return std::nullopt;
    try {
        return RestaurantOrder::fromJson(*changed);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

QCoro::Task<Result<PosStore::PaymentOutcome>> PosStore::payPosOrderApi(qint64 orderId, QString method, double amount)
{
    co_return co_await _payPosOrder(orderId, method, amount, {});
}

QString PosStore::_paymentKey(qint64 orderId, const QString &method, double amount)
{
    // A retry of the same payment (same method and amount) carries the same
    // key, so a backend that already took it does not record it again; so
    // does any retry while the last answer proved nothing (it is sent as it
    // went, see _payPosOrder).
    auto it = _paymentIntents.find(orderId);
    if (it == _paymentIntents.end()
        || (!it->outcomeUnknown && (it->method != method || QString::number(it->amount, 'f', 2) != QString::number(amount, 'f', 2))))
        it = _paymentIntents.insert(orderId, {QUuid::createUuid().toString(QUuid::WithoutBraces), method, amount, false});
    return it->key;
}

std::optional<QString> PosStore::_unknownPaymentMethod(qint64 orderId) const
{
    const auto it = _paymentIntents.constFind(orderId);
    if (it == _paymentIntents.constEnd() || !it->outcomeUnknown)
        return std::nullopt;
    return it->method;
}

QCoro::Task<Result<PosStore::PaymentOutcome>>
PosStore::_payPosOrder(qint64 orderId, QString method, double amount, PaymentHints hints)
{
    // One settlement per order at a time: a second Mark Paid or Bill while the
    // first is on its way would record the bill twice. Nothing is sent.
    if (_paymentsInFlight.contains(orderId))
        co_return ApiError{.kind = ApiErrorKind::refused,
                           .message = QStringLiteral("A payment for this order is already in progress")};
    _paymentsInFlight.insert(orderId);
    const auto release = qScopeGuard([this, orderId] { _paymentsInFlight.remove(orderId); });

    // A reply that reaches a later session (sign-out, sign-in, branch switch)
    // settles nothing there: the screens are the new user's.
    const auto session = _context.sessionGeneration();
    try {
        co_return co_await _takePayment(orderId, method, amount, hints, session);
    } catch (const std::exception &error) {
        if (session != _context.sessionGeneration())
            co_return ApiError{.kind = ApiErrorKind::dropped};
        isSubmittingOrder = false;
        co_return ApiError{.kind = ApiErrorKind::unreadable,
                           .message = QStringLiteral("Payment error: ") + QString::fromUtf8(error.what())};
    }
}

QCoro::Task<Result<PosStore::PaymentOutcome>>
PosStore::_takePayment(qint64 orderId, QString method, double amount, PaymentHints hints, quint64 session)
{
    const ApiError dropped{.kind = ApiErrorKind::dropped};
    isSubmittingOrder = true;
    co_await _context.readyService();
    auto &api = _context.client();
    // The order is read first (readBeforePaying): a held payment goes again
    // as it went (method, amount and key), whatever is asked now.
    const auto held = _paymentIntents.constFind(orderId);
    const bool resend = held != _paymentIntents.constEnd() && held->outcomeUnknown;
    if (resend) {
        method = held->method;
        amount = held->amount;
    }
    const BeforePaying before = co_await readBeforePaying(*this, orderId, method, amount, resend);
    if (session != _context.sessionGeneration())
        co_return dropped;
    if (before.changed) {
        isSubmittingOrder = false;
        additionLandedElsewhere.announce(before.changed->record->order);
        co_return billChanged(*before.changed->record, before.changed->json, orderId);
    }
    const PaidMeanwhile &paid = before.paid;
    const QString lowerMethod = method.toLower();
    const QString key = _paymentKey(orderId, lowerMethod, amount);

    PayAnswer sent{.answer = Json{{"status", true}}, .payRouteMessage = QString()};
    if (!paid.record) {
        std::optional<PayAnswer> reply = co_await sendPayment(api, _context, session, orderId, lowerMethod, amount, key);
        if (!reply)
            co_return dropped;
        sent = std::move(*reply);
    }
    const Result<Json> &answer = sent.answer;
    // The order reads paid with the held payment's method and amount: it is
    // that payment, which went through, not one taken elsewhere.
    const bool paidNow = answer.has_value() && (!paid.record || paid.heldWentThrough);
    // Paid before (by the submission, by an earlier Mark Paid or on another
    // terminal): settled as the backend recorded it, nothing recorded again.
    const bool paidBefore = (paid.record && !paid.heldWentThrough) || (!answer && saysAlreadyPaid(answer.error()));

    if (!paidNow && !paidBefore) {
        isSubmittingOrder = false;
        _paymentIntents[orderId].outcomeUnknown = answer.error().mayHaveArrived;
        co_return paymentFailure(answer.error(), sent.payRouteMessage);
    }
    _paymentIntents.remove(orderId);

    // The order as the backend now holds it: the reply's, else its detail.
    std::optional<OrderRecord> record = paid.record ? paid.record : recordInReply(resultMap(answer), orderId);
    if (!record) {
        record = co_await detailRecord(*this, orderId);
        if (session != _context.sessionGeneration())
            co_return dropped;
    }
    isSubmittingOrder = false;

    const Settlement settlement = settlementOf(method, amount, paidBefore, record);
    co_return outcomeOf(paidBefore, _settlePaidOrder(orderId, settlement, hints), settlement);
}

PosStore::SettledOrder PosStore::_settlePaidOrder(qint64 orderId, const Settlement &settlement,
                                                                          const PaymentHints &hints)
{
    const QString lowerMethod = settlement.method.trimmed().toLower();
    const bool due = isDue(lowerMethod);
    const QString idText = QString::number(orderId);
    SettledOrder result;
    QString settledNumber;
    std::optional<QString> dineInTableCode;
    {
        PropertyUpdateGroup group;

        // The paid order, found by its id only: another order may be numbered
        // like this one's id.
        const auto orderList = _kitchenOrders;
        const qsizetype orderAt = indexOfOrder(orderList, orderId);
        const std::optional<RestaurantOrder> listed =
            orderAt >= 0 ? std::optional<RestaurantOrder>(orderList[orderAt]) : std::nullopt;
        const std::optional<RestaurantOrder> known = knownPaidOrder(orderId, settlement, listed, ongoingPosOrders);
        const QString number = paidOrderNumber(known, listed, hints);
        if (known && known->orderType == OrderType::dineIn)
            dineInTableCode = known->tableCode;

        // Its id and its own number, so later loads hide it too.
        _addSettledKeys(orderId, number, known);
        settledNumber = number;

        const std::optional<RestaurantOrder> copy = paidCopy(settlement, listed, lowerMethod, due);
        if (copy) {
            orderIndex.insert(idText, *copy);
            result.order = copy;
        }

        if (settlement.newPayment && !due)
            paymentTaken.announce(paymentRow(number.isEmpty() ? QStringLiteral("ORD-") + idText : number,
                                             settlement.amount, lowerMethod, Clock::now()));

        const QString name = number.isEmpty() ? QStringLiteral("Order #") + idText : number;
        result.said = settlementWords(settlement, lowerMethod, due, name, idText, copy);
    }

    // The floor frees the order's table and reads the tables again; the
    // kitchen drops the order's cards, lists its copy and reads its orders
    // again.
    orderPaid.announce({.orderId = orderId,
                        .orderNumber = settledNumber,
                        .record = result.order,
                        .tableId = hints.tableId,
                        .dineInTableCode = dineInTableCode});
    return result;
}

Result<RestaurantOrder> PosStore::completePayment(const QString &method)
{
    const auto cart = cartItems.value();
    if (cart.isEmpty())
        return ApiError{.kind = ApiErrorKind::refused, .message = QStringLiteral("No items in cart to bill.")};
    const QDateTime now = Clock::now();
    const QString millis = QString::number(now.toMSecsSinceEpoch());
    const QString orderNumber = QStringLiteral("ORD-") + millis.mid(7);

    const OrderType type = orderType.value();
    const auto table = selectedTable.value();
    const QString tableCode = localTableCode(type, table);
    std::optional<QString> transactionId;
    if (method.toLower() != QLatin1String("cash"))
        transactionId = QStringLiteral("TXN") + millis.mid(5);

    const double total = totalAmount();
    RestaurantOrder order;
    PropertyUpdateGroup group;
    _addSettledKeys(std::nullopt, orderNumber);
    {
        RestaurantPayment payment = paymentRow(orderNumber, total, method.toLower(), now);
        payment.transactionId = transactionId;
        paymentTaken.announce(payment);
    }
    {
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
        // It heads the kitchen's orders, and its table is free.
        billSettledHere.announce({.bill = order,
                                  .tableId = type == OrderType::dineIn && table ? std::optional<QString>(table->id)
                                                                                : std::nullopt});
    }
    clearCart();
    clearCustomer(); // the guest goes with the settled cart
    return order;
}

} // namespace dinevo
