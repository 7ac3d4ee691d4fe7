// Order submission: the cart as a new backend order, or the units added to a
// reopened ongoing order, with the follow-up reloads and local updates.
#include "restaurant/controllers/stores/pos_store.h"

#include "restaurant/controllers/restaurant_controller.h"

#include "restaurant/controllers/stores/kitchen_store.h"

#include "restaurant/controllers/controller_support.h"
#include "restaurant/controllers/pos_cart_state.h"
#include "restaurant/controllers/pos_submission.h"
#include "restaurant/controllers/stores/floor_store.h"

#include "platform/clock.h"
#include "platform/property_group.h"
#include "restaurant/models/json_reader.h"
#include "restaurant/services/api_operations.h"
#include "restaurant/services/restaurant_api_service.h"
#include "platform/notices.h"

#include <nlohmann/json.hpp>

#include <QDebug>
#include <QHash>
#include <QUuid>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace dinevo {

namespace {

using ActionFlags = PosSubmitFlags;

ActionFlags flagsFor(const QStringList &actions, const std::optional<QString> &paymentMethod)
{
    return PosSubmitFlags::of(actions, paymentMethod);
}

std::string s(const QString &text)
{
    return text.toStdString();
}

using pos_cart::withoutSentUnits;

// A line whose unit price is no readable amount (a draft or a reply carrying
// 1e308): never sent, it would bill a figure nobody charged.
bool hasUnreadablePrice(const QList<RestaurantCartItem> &lines, OrderType type)
{
    return std::any_of(lines.begin(), lines.end(), [type](const RestaurantCartItem &line) {
        const double unit = line.unitPrice(type);
        return !std::isfinite(unit) || std::abs(unit) > JsonReader::kMaxAmount;
    });
}

bool carriesPayment(const QStringList &actions, const std::optional<QString> &paymentMethod)
{
    return flagsFor(actions, paymentMethod).payment;
}

// A line's dish for comparing orders: its menu item id, else its name.
QString dishKey(const RestaurantCartItem &line)
{
    const QString id = line.menuItem.id.trimmed();
    return id.isEmpty() ? line.menuItem.name.trimmed().toLower() : id;
}

QHash<QString, qint64> unitsPerDish(const QList<RestaurantCartItem> &lines)
{
    QHash<QString, qint64> units;
    for (const auto &line : lines)
        units[dishKey(line)] += line.quantity;
    return units;
}

QString linesText(const QList<RestaurantCartItem> &lines)
{
    QStringList parts;
    for (const auto &line : lines)
        parts.append(line.menuItem.name + QStringLiteral(" ×") + QString::number(line.quantity));
    return parts.join(QStringLiteral(", "));
}

QString withoutOrderMarks(QString text)
{
    text.remove(QLatin1Char('#'));
    text.remove(QStringLiteral("ORD-"));
    return text.trimmed();
}

// The submission's reply says the order is paid already.
bool replyShowsPaid(const Json &reply)
{
    const auto paidIn = [](const Json &object) {
        if (!object.is_object())
            return false;
        const auto word = [&object](const char *key) {
            const Json *value = JsonReader::get(object, key);
            return value ? JsonReader::textForm(*value).trimmed().toLower() : QString();
        };
        const QString isPaid = word("is_paid");
        const QString status = word("payment_status");
        return isPaid == QLatin1String("1") || isPaid == QLatin1String("true") || status == QLatin1String("paid")
            || status == QLatin1String("1");
    };
    if (!reply.is_object())
        return false;
    const auto order = reply.find("order");
    return paidIn(reply) || (order != reply.end() && paidIn(*order));
}

// The cart's lines as the cashier names them: "Chicken 65", "Naan ×2".
QString dishesText(const QList<RestaurantCartItem> &lines)
{
    QStringList parts;
    for (const auto &line : lines)
        parts.append(line.quantity > 1 ? line.menuItem.name + QStringLiteral(" ×") + QString::number(line.quantity)
                                       : line.menuItem.name);
    return parts.join(QStringLiteral(", "));
}

// A word of an order record, trimmed and lower-cased ("" when absent).
QString wordOf(const Json &object, const char *key)
{
    const Json *value = JsonReader::get(object, key);
    return value && !value->is_null() ? JsonReader::textForm(*value).trimmed().toLower() : QString();
}

// How an order record says it is no longer open for additions, or empty
// while it runs unpaid.
QString closedTextOf(const Json &order)
{
    const QString status = wordOf(order, "status");
    const QString orderStatus = wordOf(order, "order_status");
    const QString payment = wordOf(order, "payment_status");
    const QString isPaid = wordOf(order, "is_paid");
    const auto says = [&](const char *word) {
        return status == QLatin1String(word) || orderStatus == QLatin1String(word);
    };
    if (says("cancelled") || says("canceled"))
        return QStringLiteral("was cancelled meanwhile");
    if (isPaid == QLatin1String("1") || isPaid == QLatin1String("true") || payment == QLatin1String("paid")
        || says("paid"))
        return QStringLiteral("was paid meanwhile");
    if (says("merged"))
        return QStringLiteral("was merged into another order meanwhile");
    if (wordOf(order, "payment_method") == QLatin1String("due") || payment == QLatin1String("due"))
        return QStringLiteral("was put on Due meanwhile");
    if (says("completed") || says("closed") || says("draft"))
        return QStringLiteral("was closed meanwhile");
    return {};
}

// The submission's reply says the order was put on Due (on account, unpaid).
bool replyShowsDue(const Json &reply)
{
    const auto dueIn = [](const Json &object) {
        return object.is_object()
            && (wordOf(object, "payment_status") == QLatin1String("due")
                || (wordOf(object, "payment_method") == QLatin1String("due") && wordOf(object, "is_paid") != QLatin1String("1")
                    && wordOf(object, "is_paid") != QLatin1String("true")));
    };
    if (!reply.is_object())
        return false;
    const auto order = reply.find("order");
    return dueIn(reply) || (order != reply.end() && dueIn(*order));
}

// What the cashier reads after a submission whose outcome is unknown (no
// answer, a dropped connection, a server error, a reply nobody can read): it
// may have been stored, and the next press finishes it without a second one.
QString mayHaveArrivedText(const ApiError &error, bool payment)
{
    if (!payment && error.kind == ApiErrorKind::timeOut)
        return error.message; // the order road's own words for a time-out
    const QString what = error.kind == ApiErrorKind::timeOut || error.kind == ApiErrorKind::network
                             ? QStringLiteral("No answer from the server.")
                             : QStringLiteral("The server's answer could not be used (%1).")
                                   .arg(error.backendMessage.trimmed().isEmpty()
                                            ? QStringLiteral("HTTP %1").arg(error.httpStatus)
                                            : error.backendMessage.trimmed());
    return payment ? what + QStringLiteral(" The bill may have been booked: press Complete again to finish it "
                                           "(it is not booked twice).")
                   : what + QStringLiteral(" The order may have reached the kitchen: press KOT again to finish it "
                                           "(it is not cooked twice).");
}

// The answer of a submission the backend took whose payment did not go
// through: a failure that names the unpaid order, so the payment can be
// retried by its id ("unpaid_order_id") instead of placing the order again.
Json unpaidOrderReply(Json reply, std::optional<qint64> orderId, const QString &orderName, const QString &paymentMessage)
{
    QString message = paymentMessage.isEmpty() ? QStringLiteral("Payment not recorded") : paymentMessage;
    if (!orderName.isEmpty())
        message += QStringLiteral(" — Order ") + orderName + QStringLiteral(" is placed but not paid");
    notice::error(message);
    if (!reply.is_object())
        reply = Json::object();
    reply["status"] = false;
    reply["message"] = s(message);
    if (orderId && *orderId > 0)
        reply["unpaid_order_id"] = *orderId;
    return reply;
}

// What went out and may have reached the backend: kept to be sent again as it went.
PosStore::PendingSubmission pendingAsSent(const Json &payload, const QString &key, const QStringList &actions,
                                                     const SubmitOrderOptions &options,
                                                     const QList<RestaurantCartItem> &sentLines)
{
    PosStore::PendingSubmission pending;
    pending.payload = QByteArray::fromStdString(payload.dump());
    pending.key = key;
    pending.actions = actions;
    pending.options = options;
    pending.sentLines = sentLines;
    pending.sentAt = Clock::now();
    return pending;
}

// The reply's "order" as a record, when it is the order of that id.
std::optional<RestaurantOrder> replyOrderRecord(const Json &reply, qint64 orderId)
{
    if (const Json *placed = JsonReader::object(reply, "order")) {
        try {
            if (RestaurantOrder record = RestaurantOrder::fromJson(*placed);
                JsonReader::parseInteger(record.id.trimmed()) == orderId)
                return record;
        } catch (const std::exception &) {
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<PosOrderType> PosStore::_matchingPosOrderType() const
{
    return pos_cart::matchingOrderType(posOrderTypes.value(), orderType.value());
}

Json PosStore::_newOrderPayload(const QStringList &actions, const SubmitOrderOptions &options) const
{
    pos_cart::NewOrderFacts facts;
    facts.actions = actions;
    facts.paymentMethod = options.paymentMethod;
    facts.paidAmount = options.paidAmount;
    facts.draftOrderId = draftOrderId;
    facts.customer = selectedCustomer.value();
    facts.customerName = customerName.value();
    facts.customerPhone = customerPhone.value();
    facts.customerEmail = customerEmail.value();
    facts.backendOrderType = _matchingPosOrderType();
    facts.table = selectedTable.value();
    facts.pax = paxCount.value();
    facts.note = orderNote.value();
    facts.deliveryPlatformName = deliveryPlatformName.value();
    facts.deliveryPlatformId = deliveryPlatformId.value();
    facts.rider = selectedDeliveryExecutive.value();
    return pos_cart::newOrderPayload(ctl::posCartOf(*this), facts);
}

qint64 PosStore::_backendOrderId(const RestaurantOrder &order)
{
    if (const auto id = JsonReader::parseInteger(order.id))
        return *id;
    return JsonReader::parseInteger(withoutOrderMarks(order.orderNumber)).value_or(0);
}

QString PosStore::orderOnItsWayText()
{
    return QStringLiteral("An order is being sent. Please wait for it to finish.");
}

QString PosStore::_submissionKeyFor(const Json &payload)
{
    const QString body = QString::fromStdString(payload.dump());
    if (body != _lastSubmission.body || _lastSubmission.key.isEmpty()) {
        _lastSubmission.body = body;
        _lastSubmission.key = QUuid::createUuid().toString(QUuid::WithoutBraces);
    }
    return _lastSubmission.key;
}

QCoro::Task<std::optional<Json>> PosStore::submitPosOrderApi(QStringList actions, SubmitOrderOptions options)
{
    // One submission at a time, whichever screen asks: a POS screen built
    // while an order is on its way reads the same flag.
    if (isSubmittingOrder.value()) {
        notice::info(PosStore::orderOnItsWayText());
        co_return std::nullopt;
    }
    if (_pendingSubmission) {
        // The last submission got no answer: it goes first, as it went.
        try {
            isSubmittingOrder = true;
            co_await _app._ensureApiServiceRegistered();
            co_return co_await _resolvePendingSubmission(actions, options);
        } catch (const std::exception &error) {
            isSubmittingOrder = false;
            notice::error(QStringLiteral("Failed to submit order: ") + QString::fromUtf8(error.what()));
            co_return std::nullopt;
        }
    }
    if (cartItems.value().isEmpty()) {
        notice::error(QStringLiteral("Cart is empty. Add items to place order."));
        co_return std::nullopt;
    }
    if (hasUnreadablePrice(cartItems.value(), orderType.value())) {
        notice::error(QStringLiteral("A dish in the cart has a price that cannot be read. Remove it before sending."));
        co_return std::nullopt;
    }
    const auto session = _app.sessionGeneration();
    try {
        isSubmittingOrder = true;
        co_await _app._ensureApiServiceRegistered();
        if (editingOrder.value())
            co_return co_await _submitOngoingOrder(actions, options, std::nullopt, std::nullopt);
        co_return co_await _submitNewOrder(actions, options, std::nullopt, std::nullopt);
    } catch (const std::exception &error) {
        if (session != _app.sessionGeneration())
            co_return std::nullopt; // the user who sent it has signed out
        isSubmittingOrder = false;
        notice::error(QStringLiteral("Failed to submit order: ") + QString::fromUtf8(error.what()));
        co_return std::nullopt;
    }
}

void PosStore::_removeSentLines(const QList<RestaurantCartItem> &sent)
{
    const auto left = withoutSentUnits(cartItems.value(), sent);
    PropertyUpdateGroup group;
    clearCart();
    if (!left.isEmpty())
        cartItems = left;
}

QCoro::Task<std::optional<Json>> PosStore::_submitNewOrder(QStringList actions, SubmitOrderOptions options,
                                                                      std::optional<PendingSubmission> resend,
                                                                      std::optional<Json> taken)
{
    const ActionFlags flags = flagsFor(actions, options.paymentMethod);
    // The lines this order carries; lines added while it is on its way stay.
    QList<RestaurantCartItem> sentLines;
    Json payload;
    QString key;
    // The running order of the table this cart is added to, when it has one.
    std::optional<qint64> joined;
    if (resend) {
        sentLines = resend->sentLines;
        payload = parseJson(resend->payload.toStdString());
        key = resend->key;
        joined = resend->joinedOrderId;
    } else {
        sentLines = cartItems.value();
        payload = _newOrderPayload(actions, options);
        // A dine-in table that is already eating orders more on its running
        // bill, not on a second one.
        QString joinedName;
        if (!draftOrderId && !options.standalone && orderType.value() == OrderType::dineIn) {
            if (const auto table = currentSelectedTable()) {
                if (const auto running = runningOrderOf(*table)) {
                    const qint64 runningId = _backendOrderId(*running);
                    if (runningId > 0) {
                        payload["order_id"] = runningId;
                        joined = runningId;
                        joinedName = running->orderNumber;
                    }
                }
            }
        }
        if (joined) {
            // Another terminal may have paid, merged or cancelled that order
            // since this one read it: it is read again, and added to only
            // while it runs unpaid.
            const auto session = _app.sessionGeneration();
            const RunningOrderCheck check = co_await _checkRunningOrder(*joined);
            if (session != _app.sessionGeneration())
                co_return std::nullopt;
            if (check.order && !check.order->orderNumber.trimmed().isEmpty())
                joinedName = check.order->orderNumber;
            // A re-read that tells nothing leaves it to the backend, which
            // refuses an addition to a closed order (and the reply is read).
            if (check.state == RunningOrderCheck::closed) {
                const bool asNew = co_await _offerNewOrderInstead(check, joinedName, sentLines, flags.payment);
                if (session != _app.sessionGeneration())
                    co_return std::nullopt;
                isSubmittingOrder = false;
                if (!asNew)
                    co_return std::nullopt;
                SubmitOrderOptions alone = options;
                alone.standalone = true;
                isSubmittingOrder = true;
                co_return co_await _submitNewOrder(actions, alone, std::nullopt, std::nullopt);
            }
        }
        key = _submissionKeyFor(payload);
    }
    // The orders this terminal knows before the request goes out: one that a
    // reload brings in while the reply is awaited may be this very order.
    QSet<QString> knownBeforeSending;
    std::optional<qint64> newestKnownBeforeSending;
    for (const auto &list : {_app.kitchen().orders.value(), ongoingPosOrders.value()}) {
        for (const auto &order : list) {
            knownBeforeSending.insert(order.id.trimmed());
            if (const auto id = JsonReader::parseInteger(order.id.trimmed()))
                newestKnownBeforeSending = std::max(newestKnownBeforeSending.value_or(*id), *id);
        }
    }
    const auto session = _app.sessionGeneration();
    const Result<Json> sent = taken ? Result<Json>(Json{{"status", true}, {"order", *taken}})
                                    : co_await api::submitPosOrder(_app._api(), payload, WriteIntent(key));
    const Json &reply = resultMap(sent);
    // A reply that reaches a later session (sign-out, sign-in, branch switch)
    // is dropped whole: the cart, the flags and the toasts are the new user's.
    if (session != _app.sessionGeneration())
        co_return std::nullopt;

    if (!sent && sent.error().mayHaveArrived) {
        // It may have reached the backend: what went out stays pending, and
        // the next send repeats it with the same key before anything else.
        if (resend) {
            _keepPending(*resend);
        } else {
            PendingSubmission pending = pendingAsSent(payload, key, actions, options, sentLines);
            pending.type = orderType.value();
            pending.table = orderType.value() == OrderType::dineIn ? currentSelectedTable() : std::nullopt;
            pending.knownOrderIds = knownBeforeSending;
            pending.newestKnownId = newestKnownBeforeSending;
            pending.joinedOrderId = joined;
            if (joined) {
                for (const auto &order : ongoingOrders())
                    if (_backendOrderId(order) == *joined)
                        pending.edited = order;
            }
            _keepPending(std::move(pending));
        }
        isSubmittingOrder = false;
        notice::error(mayHaveArrivedText(sent.error(), flags.payment));
        co_return reply;
    }

    const auto [orderId, orderNumber] = pos_submission::placedOrderOf(reply);

    if (!sent) {
        // A refused order changes nothing on the terminal: the cart, the draft
        // and the customer stay for another try, and no success words show.
        isSubmittingOrder = false;
        if (joined) {
            // A refused addition may mean the order closed elsewhere: then the
            // refusal is news, and the same addition would be refused again.
            const RunningOrderCheck check = co_await _checkRunningOrder(*joined);
            if (session != _app.sessionGeneration())
                co_return std::nullopt;
            if (check.state == RunningOrderCheck::closed) {
                QString name = check.order ? check.order->orderNumber : QString();
                if (name.trimmed().isEmpty())
                    name = resend && resend->edited ? resend->edited->orderNumber : QStringLiteral("#") + QString::number(*joined);
                const bool asNew = co_await _offerNewOrderInstead(check, name, cartItems.value(), flags.payment);
                if (session != _app.sessionGeneration() || !asNew)
                    co_return std::nullopt;
                SubmitOrderOptions alone = options;
                alone.standalone = true;
                isSubmittingOrder = true;
                co_return co_await _submitNewOrder(actions, alone, std::nullopt, std::nullopt);
            }
        }
        notice::error(sent.error().message);
        co_return reply;
    }
    _lastSubmission = {};

    // An accepted addition is read for what the backend did with it: the
    // lines belong on the order they were added to, and that order unpaid.
    QString replyWarning;
    if (joined && !taken) {
        const QString dishes = dishesText(sentLines);
        const QString named = orderNumber && !orderNumber->isEmpty() ? *orderNumber
                              : orderId                             ? QStringLiteral("#") + QString::number(*orderId)
                                                                    : QString();
        if (orderId && *orderId > 0 && *orderId != *joined)
            replyWarning = QStringLiteral("The server put %1 on %2, not on the table's running order. Check the table's orders.")
                               .arg(dishes, named);
        else if (!flags.settleNow && replyShowsPaid(reply))
            replyWarning = QStringLiteral("The server added %1 to %2, which it shows as paid: %1 is not billed. "
                                          "Collect it before the guest leaves.")
                               .arg(dishes, named.isEmpty() ? QStringLiteral("the table's order") : named);
    }

    // Pay first: an order whose payment failed is not treated as settled.
    bool paid = false;
    QString paymentMessage;
    if (flags.settleNow && orderId && *orderId > 0) {
        PaymentHints hints{.tableId = std::nullopt, .orderNumber = orderNumber};
        if (orderType.value() == OrderType::dineIn) {
            if (const auto table = selectedTable.value())
                hints.tableId = table->id;
        }
        const QString method = options.paymentMethod.value_or(QStringLiteral("cash"));
        const double amount = options.paidAmount.value_or(totalAmount());
        const bool onDue = method.trimmed().compare(QLatin1String("due"), Qt::CaseInsensitive) == 0;
        if (replyShowsPaid(reply) || (onDue && replyShowsDue(reply))) {
            // The submission itself settled the order (or put it on Due): a
            // pay call now would record the bill a second time.
            Settlement settlement{.method = method, .amount = amount, .newPayment = true,
                                  .record = replyOrderRecord(reply, *orderId)};
            _settlePaidOrder(*orderId, settlement, hints);
            paid = true;
        } else {
            const PaymentOutcome outcome = co_await _payPosOrder(*orderId, method, amount, hints);
            if (session != _app.sessionGeneration())
                co_return std::nullopt;
            paid = outcome.paid;
            paymentMessage = outcome.message;
        }
    }
    // A reply that names no order leaves nothing to pay by id: the backend took
    // the submission with its payment fields, and that is all there is.
    const bool closed = !flags.settleNow || paid || !(orderId && *orderId > 0);
    // An addition to a table's running order leaves that order running
    // unless it was paid here.
    const bool finished = joined ? paid : closed;

    if (!flags.kot && finished)
        _addSettledKeys(orderId, orderNumber.value_or(QString()),
                        orderId ? replyOrderRecord(reply, *orderId) : std::nullopt);

    // The table now holds this order (until the reload says otherwise), so
    // the table's next KOT joins it.
    if (const auto tableId = JsonReader::integerParsed(JsonReader::get(payload, "table_id"));
        tableId && orderId && *orderId > 0 && !paid && !flags.draft) {
        if (auto held = pos_submission::tablesHoldingOrder(_app.floor().tables.value(), *tableId, *orderId))
            _app.floor().tables = std::move(*held);
    }
    _app.floor().fetchPosTables();
    if (payload.contains("table_id"))
        fetchOngoingOrdersApi({.showLoading = false});

    if (flags.kot) {
        co_await _app.kitchen().fetchKots({.showLoading = false});
        if (session != _app.sessionGeneration())
            co_return std::nullopt;
    } else if (finished) {
        const auto cards = pos_submission::boardWithoutOrder(
            _app.kitchen().kots.value(), orderId, orderNumber, [this](const RestaurantKOT &card) { return _isSettledKotCard(card); });
        if (cards.size() != _app.kitchen().kots.value().size())
            _app.kitchen().kots = cards;
    }

    _app.kitchen().fetchDashboardData({.showLoading = false});
    _app.kitchen().fetchOrdersApi();

    // A bill without payment: the listed order (found by its id only) is
    // served. A paid one was settled by _settlePaidOrder.
    if (!flags.kot && finished && !flags.settleNow && orderId) {
        if (auto served = pos_submission::ordersWithBillServed(_app.kitchen().orders.value(), *orderId))
            _app.kitchen().orders = std::move(*served);
    }

    fetchPosOrderNumber();
    isSubmittingOrder = false;

    if (!flags.draft) {
        // A resumed draft that went out is no longer a draft.
        if (const auto sentDraft = JsonReader::integerParsed(JsonReader::get(payload, "order_id"))) {
            auto drafts = _app.kitchen().draftOrders.value();
            drafts.removeIf([&](const RestaurantOrder &draft) { return _backendOrderId(draft) == *sentDraft; });
            _app.kitchen().draftOrders = drafts;
        }
        draftOrderId = std::nullopt;
        _removeSentLines(sentLines);
        // The guest goes with the order; a payment still to retry keeps them.
        if (closed && cartItems.value().isEmpty())
            clearCustomer();
    }
    if (!replyWarning.isEmpty())
        notice::warning(replyWarning);
    else if (!flags.settleNow)
        notice::success(pos_submission::newOrderToast(actions, orderNumber));
    if (!closed) {
        // The order exists but is not paid. The cart is gone (sending it again
        // would place a second order): the payment is retried by the order's id.
        const QString name = orderNumber && !orderNumber->isEmpty() ? *orderNumber
                             : orderId                              ? QStringLiteral("#") + QString::number(*orderId)
                                                                    : QString();
        co_return unpaidOrderReply(reply, orderId, name, paymentMessage);
    }
    co_return reply;
}

QCoro::Task<std::optional<Json>> PosStore::_submitOngoingOrder(QStringList actions, SubmitOrderOptions options,
                                                                          std::optional<PendingSubmission> resend,
                                                                          std::optional<Json> taken)
{
    const ActionFlags flags = flagsFor(actions, options.paymentMethod);
    const RestaurantOrder edited = resend && resend->edited ? *resend->edited : *editingOrder.value();
    const QList<RestaurantCartItem> added = resend ? resend->added : _addedCartLines();

    if (!resend && flags.kot && added.isEmpty()) {
        notice::info(QStringLiteral("No new items added to send to Kitchen"));
        bool allKot = true;
        for (const auto &word : actions)
            allKot = allKot && word.toLower().contains(QLatin1String("kot"));
        if (allKot) {
            isSubmittingOrder = false;
            co_return std::nullopt;
        }
    }

    const qint64 orderId = _backendOrderId(edited);
    const auto table = resend ? resend->table : selectedTable.value();

    if (!resend && !taken && orderId > 0) {
        // The order was read when it was opened; another terminal may have
        // paid, merged or cancelled it since. It is read again, and added to
        // only while it runs unpaid.
        const auto session = _app.sessionGeneration();
        const RunningOrderCheck check = co_await _checkRunningOrder(orderId);
        if (session != _app.sessionGeneration())
            co_return std::nullopt;
        if (check.state == RunningOrderCheck::closed)
            co_return co_await _editClosedElsewhere(actions, options, check, edited.orderNumber);
    }

    // The order as this submission leaves it; lines added while it is on its
    // way are not part of it.
    const QList<RestaurantCartItem> sentLines = resend ? resend->sentLines : cartItems.value();
    const double sub = resend ? resend->subtotal : subtotal();
    const double total = resend ? resend->total : totalAmount();
    const double sentTax = resend ? resend->tax : tax();
    const double sentDiscount = resend ? resend->discount : discountAmount();
    Json payload = pos_cart::additionPayload({.actions = actions,
                                              .paymentMethod = options.paymentMethod,
                                              .orderId = orderId,
                                              .table = table,
                                              .orderTableCode = edited.tableCode,
                                              .orderNote = orderNote.value(),
                                              .added = added,
                                              .orderType = orderType.value(),
                                              .subtotal = sub,
                                              .total = total});
    // A submission sent again goes out exactly as it went the first time.
    if (resend)
        payload = parseJson(resend->payload.toStdString());
    const QString key = resend ? resend->key : _submissionKeyFor(payload);

    std::optional<Result<Json>> sent;
    const auto session = _app.sessionGeneration();
    if (taken) {
        sent = Result<Json>(Json{{"status", true}, {"order", *taken}});
    } else {
        try {
            sent = co_await api::submitPosOrder(_app._api(), payload, WriteIntent(key));
        } catch (const std::exception &error) {
            qWarning().noquote() << "❌ [SUBMIT ONGOING POS ORDER API ERROR]: " + QString::fromUtf8(error.what());
        }
    }
    if (session != _app.sessionGeneration())
        co_return std::nullopt; // a reply of an earlier session
    const Json reply = sent ? resultMap(*sent) : Json();
    const QString failureText = !sent            ? QString::fromUtf8(operationRule(ApiOperation::submitPosOrder).fixedText)
                                : !sent->has_value() ? sent->error().message
                                                     : QString();
    if (sent && !*sent && sent->error().mayHaveArrived) {
        // The addition may have reached the order: it stays pending, and the
        // next send repeats it with the same key before anything else.
        if (resend) {
            _keepPending(*resend);
        } else {
            PendingSubmission pending = pendingAsSent(payload, key, actions, options, sentLines);
            pending.addition = true;
            pending.edited = edited;
            pending.added = added;
            pending.subtotal = sub;
            pending.tax = sentTax;
            pending.discount = sentDiscount;
            pending.total = total;
            pending.type = orderType.value();
            pending.table = table;
            _keepPending(std::move(pending));
        }
        isSubmittingOrder = false;
        notice::error(mayHaveArrivedText(sent->error(), flags.payment));
        co_return reply;
    }
    if (!sent || !*sent) {
        // The addition did not reach the order: keep the cart and the edit.
        isSubmittingOrder = false;
        if (sent && !taken && orderId > 0) {
            // Refused because the order closed elsewhere? Then the refusal is
            // news, and the same addition would be refused again.
            const RunningOrderCheck check = co_await _checkRunningOrder(orderId);
            if (session != _app.sessionGeneration())
                co_return std::nullopt;
            if (check.state == RunningOrderCheck::closed) {
                isSubmittingOrder = true;
                co_return co_await _editClosedElsewhere(actions, options, check, edited.orderNumber);
            }
        }
        notice::error(failureText);
        if (!sent)
            co_return std::nullopt;
        co_return reply;
    }
    _lastSubmission = {};
    {
        // The reply names the order the lines went to: another one, or this
        // one paid, is shown as what it is, never as this order updated.
        const auto placed = pos_submission::placedOrderOf(reply);
        const bool elsewhere = !taken && placed.id && *placed.id > 0 && *placed.id != orderId;
        const bool paidThere = !taken && !flags.payment && replyShowsPaid(reply);
        if (elsewhere || paidThere) {
            const QString named = placed.number && !placed.number->isEmpty() ? *placed.number
                                  : placed.id ? QStringLiteral("#") + QString::number(*placed.id)
                                              : edited.orderNumber;
            _removeSentLines(sentLines);
            editingOrder = std::nullopt;
            originalOrderItems.clear();
            isSubmittingOrder = false;
            fetchOngoingOrdersApi({.showLoading = false});
            _app.kitchen().fetchOrdersApi();
            _app.kitchen().fetchKots({.showLoading = false});
            _app.floor().fetchPosTables();
            notice::warning(elsewhere ? QStringLiteral("The server put %1 on %2, not on %3. Check the table's orders.")
                                            .arg(dishesText(added), named, edited.orderNumber)
                                      : QStringLiteral("The server added %1 to %2, which it shows as paid: %1 is not "
                                                       "billed. Collect it before the guest leaves.")
                                            .arg(dishesText(added), named));
            co_return reply;
        }
    }

    const pos_submission::AdditionKot kot = pos_submission::additionKot(reply, edited.allKotNumbers);
    const QString name = customerName.value();
    if (flags.kot)
        _app.kitchen().kots = pos_submission::boardWithAddition(_app.kitchen().kots.value(), {.order = edited,
                                                                .table = table,
                                                                .added = added,
                                                                .orderType = orderType.value(),
                                                                .customerName = name,
                                                                .orderId = orderId,
                                                                .kot = kot,
                                                                .now = Clock::now()});

    // Pay before anything counts as settled: a refused payment leaves the
    // order (with its addition) open and payable, and its table occupied.
    bool paid = false;
    QString paymentMessage;
    if (flags.payment && orderId > 0) {
        const PaymentOutcome outcome =
            co_await _payPosOrder(orderId, options.paymentMethod.value_or(QStringLiteral("cash")),
                                  options.paidAmount.value_or(total),
                                  {.tableId = table ? std::optional<QString>(table->id) : std::nullopt,
                                   .orderNumber = edited.orderNumber});
        if (session != _app.sessionGeneration())
            co_return std::nullopt;
        paid = outcome.paid;
        paymentMessage = outcome.message;
    }
    if (!flags.kot && (!flags.payment || paid))
        _addSettledKeys(JsonReader::parseInteger(edited.id.trimmed()), edited.orderNumber, edited);
    const pos_submission::AdditionRecord record{.order = edited,
                                                .table = table,
                                                .orderType = orderType.value(),
                                                .customerName = name,
                                                .customerPhone = customerPhone.value(),
                                                .lines = sentLines,
                                                .subtotal = sub,
                                                .tax = sentTax,
                                                .discount = sentDiscount,
                                                .total = total,
                                                .paymentMethod = options.paymentMethod,
                                                .paid = paid,
                                                .kot = flags.kot,
                                                .bill = flags.bill,
                                                .pax = paxCount.value(),
                                                .kotNumbers = kot.numbers};
    const RestaurantOrder updated = pos_submission::orderAfterAddition(record);

    _app.kitchen().orders = pos_submission::ordersWithRecord(_app.kitchen().orders.value(), updated, edited);
    ongoingPosOrders = pos_submission::ordersWithRecord(ongoingPosOrders.value(), updated, edited);
    // Indexed by its id only: a number may read like another order's id.
    orderIndex.insert(edited.id.trimmed(), updated);

    if (orderType.value() == OrderType::dineIn && table) {
        auto tableList = _app.floor().tables.value();
        for (auto &t : tableList) {
            if (t.id != table->id)
                continue;
            if (paid) {
                _freeTableAfterPayment(t, QString::number(orderId));
            } else if (flags.bill && !flags.payment) {
                t.status = TableStatus::billed;
                t.activeOrderTotal = total;
            } else {
                t.status = TableStatus::occupied;
                t.activeOrderTotal = total;
            }
            _app.floor().tables = tableList;
            break;
        }
    }

    if (withoutSentUnits(cartItems.value(), sentLines).isEmpty()) {
        editingOrder = std::nullopt;
        originalOrderItems.clear();
        clearCart();
        // The guest goes with the order; a payment still to retry keeps them.
        if (!flags.payment || paid)
            clearCustomer();
    } else {
        // Units added while this one was on its way stay in the cart as the
        // order's next addition.
        originalOrderItems = sentLines;
        editingOrder = updated;
    }
    isSubmittingOrder = false;
    fetchOngoingOrdersApi({.showLoading = false});
    _app.floor().fetchPosTables();
    if (!flags.payment || paid)
        notice::success(QStringLiteral("Order ") + edited.orderNumber + QStringLiteral(" updated!"));

    Json result = Json::object();
    result["status"] = true;
    result["message"] = "Order updated successfully";
    result["order"] = pos_submission::additionReplyOrder(record);
    if (flags.payment && !paid)
        co_return unpaidOrderReply(std::move(result), orderId, edited.orderNumber, paymentMessage);
    co_return result;
}

void PosStore::_keepPending(PendingSubmission pending)
{
    _pendingSubmission = std::move(pending);
    hasPendingSubmission = true;
}

bool PosStore::pendingSubmissionPays() const
{
    return _pendingSubmission && carriesPayment(_pendingSubmission->actions, _pendingSubmission->options.paymentMethod);
}

std::optional<QString> PosStore::pendingPaymentMethod(std::optional<qint64> orderId) const
{
    if (!pendingSubmissionPays())
        return orderId ? _unknownPaymentMethod(*orderId) : std::nullopt;
    return _pendingSubmission->options.paymentMethod.value_or(QStringLiteral("cash")).trimmed().toLower();
}

QCoro::Task<std::optional<Json>> PosStore::_resolvePendingSubmission(QStringList actions,
                                                                                 SubmitOrderOptions options)
{
    const PendingSubmission pending = *_pendingSubmission;
    // A payment is finished by confirming that payment again, a KOT by KOT:
    // a bill does not go out on a KOT's word, nor a KOT on a payment's.
    if (carriesPayment(actions, options.paymentMethod) != pendingSubmissionPays()) {
        isSubmittingOrder = false;
        notice::warning(cartLockedText());
        co_return std::nullopt;
    }
    const auto session = _app.sessionGeneration();
    const PendingLookUp look = co_await _lookUpPendingSubmission(pending);
    if (session != _app.sessionGeneration())
        co_return std::nullopt; // signed out meanwhile: the pending submission went with the session
    if (look.outcome == PendingLookUp::undecided) {
        isSubmittingOrder = false;
        co_return std::nullopt;
    }
    std::optional<Json> taken;
    if (look.outcome == PendingLookUp::found)
        taken = parseJson(look.order.toStdString());
    _pendingSubmission.reset();
    hasPendingSubmission = false;
    isSubmittingOrder = true;
    std::optional<Json> result = pending.addition
                                     ? co_await _submitOngoingOrder(pending.actions, pending.options, pending, taken)
                                     : co_await _submitNewOrder(pending.actions, pending.options, pending, taken);
    if (_pendingSubmission || !result || !ctl::isTrue(*result, "status"))
        co_return result; // still no answer, or refused: the cart is as it was
    // The pending submission is through. Lines added since it first went out
    // go as a submission of their own (a payment press stops here: its amount
    // was that of the pending bill).
    if (flagsFor(actions, options.paymentMethod).payment || cartItems.value().isEmpty() || isSubmittingOrder.value())
        co_return result;
    isSubmittingOrder = true;
    if (editingOrder.value())
        co_return co_await _submitOngoingOrder(actions, options, std::nullopt, std::nullopt);
    co_return co_await _submitNewOrder(actions, options, std::nullopt, std::nullopt);
}

QCoro::Task<PosStore::PendingLookUp>
PosStore::_lookUpPendingSubmission(const PendingSubmission &pending)
{
    PendingLookUp result;
    const Json payload = parseJson(pending.payload.toStdString());
    const auto orderId = JsonReader::integerParsed(JsonReader::get(payload, "order_id"));
    // What the backend shows that may be this submission, for the cashier.
    QString seen;
    Json candidate;
    try {
        if (orderId && *orderId > 0) {
            // Added to an order that exists (a reopened or running order, or a
            // draft): its lines tell whether the addition is on it.
            const Json reply = co_await _app._api().getPosOrderDetails(*orderId);
            const Json *orderJson = JsonReader::object(reply, "order");
            if (!ctl::isTrue(reply, "status") || !orderJson)
                co_return result; // nothing to go by: the same key goes again
            const RestaurantOrder fresh = RestaurantOrder::fromJson(*orderJson);
            const QString status = JsonReader::text(JsonReader::get(*orderJson, "status"), QString()).trimmed().toLower();
            if (!pending.addition && !pending.joinedOrderId) {
                // A resumed draft: it stops being a draft once it is sent.
                if (!status.isEmpty() && status != QLatin1String("draft")) {
                    result.outcome = PendingLookUp::found;
                    result.order = QByteArray::fromStdString(orderJson->dump());
                }
                co_return result;
            }
            const QList<RestaurantCartItem> before = pending.edited ? pending.edited->items : QList<RestaurantCartItem>{};
            const auto unitsBefore = unitsPerDish(before);
            const auto unitsNow = unitsPerDish(fresh.items);
            const auto sent = unitsPerDish(pending.addition ? pending.added : pending.sentLines);
            bool unchanged = pending.edited.has_value();
            for (auto it = sent.begin(); it != sent.end(); ++it)
                unchanged = unchanged && unitsNow.value(it.key()) <= unitsBefore.value(it.key());
            if (unchanged)
                co_return result;
            bool anyThere = false;
            for (auto it = sent.begin(); it != sent.end(); ++it)
                anyThere = anyThere || unitsNow.value(it.key()) > 0;
            if (!anyThere)
                co_return result;
            seen = QStringLiteral("%1 now holds %2.").arg(fresh.orderNumber, linesText(fresh.items));
            candidate = *orderJson;
        } else {
            // A new order: among today's orders of that table or type, paid
            // ones included (a bill is never running), the ones this terminal
            // did not know when it sent, with the same lines. What is new is
            // told by the ids known before sending, not by comparing the
            // backend's clock with this one.
            const Result<Json> loaded = api::readLoad(ApiLoad::orders, co_await _app._api().getOrders());
            const Json *list = loaded ? JsonReader::array(*loaded, "orders") : nullptr;
            if (!list) {
                // Nothing to go by, and sending again could book it twice.
                notice::warning(QStringLiteral("Could not check whether the last order reached the server. "
                                               "Nothing was sent; try again in a moment."));
                result.outcome = PendingLookUp::undecided;
                co_return result;
            }
            const auto wanted = unitsPerDish(pending.sentLines);
            QList<std::pair<RestaurantOrder, const Json *>> sharing;
            QList<std::pair<RestaurantOrder, const Json *>> exact;
            for (const auto &element : *list) {
                if (!element.is_object())
                    continue;
                RestaurantOrder order;
                try {
                    order = RestaurantOrder::fromJson(element);
                } catch (const std::exception &) {
                    continue;
                }
                const QString id = order.id.trimmed();
                if (pending.knownOrderIds.contains(id) || order.orderType != pending.type)
                    continue;
                if (const auto numeric = JsonReader::parseInteger(id);
                    numeric && pending.newestKnownId && *numeric <= *pending.newestKnownId)
                    continue; // placed before this one went out
                if (pending.type == OrderType::dineIn && pending.table) {
                    QString code = order.tableCode.value_or(QString()).trimmed().toLower();
                    QString mine = pending.table->tableCode.trimmed().toLower();
                    code.remove(QLatin1Char('-'));
                    mine.remove(QLatin1Char('-'));
                    if (code != mine)
                        continue;
                }
                const auto units = unitsPerDish(order.items);
                if (units == wanted) {
                    exact.append({order, &element});
                    continue;
                }
                for (auto it = wanted.begin(); it != wanted.end(); ++it) {
                    if (units.contains(it.key())) {
                        sharing.append({order, &element});
                        break;
                    }
                }
            }
            if (exact.size() == 1) {
                result.outcome = PendingLookUp::found;
                result.order = QByteArray::fromStdString(exact.first().second->dump());
                co_return result;
            }
            const auto &shown = exact.isEmpty() ? sharing : exact;
            if (shown.isEmpty())
                co_return result;
            // The newest first: the one most likely to be this submission.
            const auto *best = &shown.first();
            for (const auto &other : shown)
                if (other.first.dateTime > best->first.dateTime)
                    best = &other;
            seen = QStringLiteral("%1 (%2%3) was placed at %4%5.")
                       .arg(best->first.orderNumber, linesText(best->first.items),
                            best->first.isPaid ? QStringLiteral(", paid") : QString(),
                            best->first.dateTime.toLocalTime().toString(QStringLiteral("hh:mm")),
                            best->first.tableCode ? QStringLiteral(" on ") + *best->first.tableCode : QString());
            if (shown.size() > 1)
                seen += QStringLiteral(" %1 other such orders were placed since.").arg(shown.size() - 1);
            candidate = *best->second;
        }
    } catch (const std::exception &error) {
        qWarning().noquote() << "❌ [PENDING ORDER LOOK-UP ERROR]: " + QString::fromUtf8(error.what());
        co_return result;
    }

    // The terminal cannot tell: the cashier, who sees the guests, does.
    const QString sentText = linesText(pending.addition ? pending.added : pending.sentLines);
    const QString message = QStringLiteral("No answer came for the order sent with %1. %2 Is that the order that was sent?")
                                .arg(sentText, seen);
    if (!askCashier) {
        notice::warning(message + QStringLiteral(" Check Orders before sending again."));
        result.outcome = PendingLookUp::undecided;
        co_return result;
    }
    const bool same = co_await askCashier(QStringLiteral("Was the order received?"), message);
    if (same) {
        result.outcome = PendingLookUp::found;
        result.order = QByteArray::fromStdString(candidate.dump());
    }
    co_return result;
}

QCoro::Task<std::optional<Json>> PosStore::_editClosedElsewhere(QStringList actions, SubmitOrderOptions options,
                                                                 RunningOrderCheck check, QString orderName)
{
    const auto session = _app.sessionGeneration();
    const QList<RestaurantCartItem> added = _addedCartLines();
    const bool asNew =
        co_await _offerNewOrderInstead(check, orderName, added, carriesPayment(actions, options.paymentMethod));
    if (session != _app.sessionGeneration())
        co_return std::nullopt;
    isSubmittingOrder = false;
    if (!asNew)
        co_return std::nullopt;
    // The edit ends; what was added goes as the table's new order.
    {
        PropertyUpdateGroup group;
        editingOrder = std::nullopt;
        originalOrderItems.clear();
        cartItems = added;
    }
    options.standalone = true;
    isSubmittingOrder = true;
    co_return co_await _submitNewOrder(actions, options, std::nullopt, std::nullopt);
}

QCoro::Task<PosStore::RunningOrderCheck> PosStore::_checkRunningOrder(qint64 orderId)
{
    RunningOrderCheck check;
    const ApiAnswer answer = co_await sendJson(_app._api(), "GET",
                                               QStringLiteral("/api/v1/pos/orders/") + QString::number(orderId),
                                               std::nullopt);
    const ApiHttpReply &wire = answer.wire;
    if (!wire.received || !wire.textDecoded)
        co_return check;
    if (wire.statusCode == 404 || wire.statusCode == 410) {
        check.state = RunningOrderCheck::closed;
        check.closedText = QStringLiteral("is no longer on the server");
        co_return check;
    }
    const Json *order = wire.isSuccess() ? JsonReader::object(answer.map, "order") : nullptr;
    if (!order)
        if (const Json *data = wire.isSuccess() ? JsonReader::object(answer.map, "data") : nullptr)
            order = JsonReader::object(*data, "order") ? JsonReader::object(*data, "order") : data;
    if (!order || JsonReader::isFalse(JsonReader::get(answer.map, "status")))
        co_return check;
    try {
        check.order = RestaurantOrder::fromJson(*order);
    } catch (const std::exception &) {
        co_return check;
    }
    if (JsonReader::parseInteger(check.order->id.trimmed()) != std::optional<qint64>(orderId))
        co_return check; // another order's record tells nothing of this one
    check.closedText = closedTextOf(*order);
    check.state = check.closedText.isEmpty() ? RunningOrderCheck::open : RunningOrderCheck::closed;
    co_return check;
}

QCoro::Task<bool> PosStore::_offerNewOrderInstead(RunningOrderCheck check, QString orderName,
                                                  QList<RestaurantCartItem> lines, bool payment)
{
    const auto session = _app.sessionGeneration();
    // What the table holds now, before anyone decides.
    co_await fetchOngoingOrdersApi({.showLoading = false});
    co_await _app.floor().fetchPosTables();
    if (session != _app.sessionGeneration())
        co_return false;
    QString name = orderName.trimmed().isEmpty() ? QStringLiteral("The order") : orderName.trimmed();
    if (name.size() > 1 && name.front() == QLatin1Char('#') && name.at(1).isLetter())
        name.remove(0, 1); // "#ORD-0058" reads "ORD-0058"
    const QString closed = name + QLatin1Char(' ') + check.closedText + QLatin1Char('.');
    if (payment) {
        // The amount asked was that order's with the cart: it is not taken
        // for the cart alone.
        notice::error(closed + QStringLiteral(" Nothing was billed; bill the cart again for its own amount."));
        co_return false;
    }
    if (lines.isEmpty()) {
        notice::error(closed + QStringLiteral(" Nothing was sent."));
        co_return false;
    }
    const auto table = orderType.value() == OrderType::dineIn ? currentSelectedTable() : std::nullopt;
    const QString question = QStringLiteral("%1 Send %2 as a new order%3?")
                                 .arg(closed, dishesText(lines),
                                      table ? QStringLiteral(" for ") + table->tableCode : QString());
    if (!askSendAsNewOrder) {
        notice::warning(closed + QStringLiteral(" The cart was not sent."));
        co_return false;
    }
    const bool yes = co_await askSendAsNewOrder(QStringLiteral("Order no longer open"), question);
    if (session != _app.sessionGeneration())
        co_return false;
    if (!yes)
        notice::info(closed + QStringLiteral(" The cart was not sent."));
    co_return yes;
}

} // namespace dinevo
