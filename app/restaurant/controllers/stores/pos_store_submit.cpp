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
        if (!draftOrderId && orderType.value() == OrderType::dineIn) {
            if (const auto table = currentSelectedTable()) {
                if (const auto running = runningOrderOf(*table)) {
                    const qint64 runningId = _backendOrderId(*running);
                    if (runningId > 0) {
                        payload["order_id"] = runningId;
                        joined = runningId;
                    }
                }
            }
        }
        key = _submissionKeyFor(payload);
    }
    const auto session = _app.sessionGeneration();
    const Result<Json> sent = taken ? Result<Json>(Json{{"status", true}, {"order", *taken}})
                                    : co_await api::submitPosOrder(_app._api(), payload, key);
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
            for (const auto &list : {_app.kitchen().orders.value(), ongoingPosOrders.value()})
                for (const auto &order : list)
                    pending.knownOrderIds.insert(order.id.trimmed());
            pending.joinedOrderId = joined;
            if (joined) {
                for (const auto &order : ongoingOrders())
                    if (_backendOrderId(order) == *joined)
                        pending.edited = order;
            }
            _keepPending(std::move(pending));
        }
        isSubmittingOrder = false;
        notice::error(sent.error().message);
        co_return reply;
    }

    const auto [orderId, orderNumber] = pos_submission::placedOrderOf(reply);

    if (!sent) {
        // A refused order changes nothing on the terminal: the cart, the draft
        // and the customer stay for another try, and no success words show.
        isSubmittingOrder = false;
        notice::error(sent.error().message);
        co_return reply;
    }
    _lastSubmission = {};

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
        if (replyShowsPaid(reply)) {
            // The submission itself settled the order: a pay call now would
            // record the bill a second time.
            Settlement settlement{.method = method, .amount = amount, .newPayment = true, .record = std::nullopt};
            if (const Json *placed = JsonReader::object(reply, "order")) {
                try {
                    if (RestaurantOrder record = RestaurantOrder::fromJson(*placed);
                        JsonReader::parseInteger(record.id.trimmed()) == orderId)
                        settlement.record = record;
                } catch (const std::exception &) {
                }
            }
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
        _addSettledKeys(orderId, orderNumber.value_or(QString()));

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
    if (!flags.settleNow)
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
            sent = co_await api::submitPosOrder(_app._api(), payload, key);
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
        notice::error(failureText);
        co_return reply;
    }
    if (!sent || !*sent) {
        // The addition did not reach the order: keep the cart and the edit.
        isSubmittingOrder = false;
        notice::error(failureText);
        if (!sent)
            co_return std::nullopt;
        co_return reply;
    }
    _lastSubmission = {};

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
        _addSettledKeys(JsonReader::parseInteger(edited.id.trimmed()), edited.orderNumber);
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
            // A new order: today's running orders of that table or type, placed
            // since it first went out, with the same lines.
            const Json reply = co_await _app._api().getOngoingPosOrders();
            const Json *list = JsonReader::array(reply, "orders");
            if (!ctl::isTrue(reply, "status") || !list)
                co_return result;
            const auto wanted = unitsPerDish(pending.sentLines);
            QList<std::pair<RestaurantOrder, const Json *>> candidates;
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
                if (pending.knownOrderIds.contains(order.id.trimmed()) || order.orderType != pending.type)
                    continue;
                if (order.dateTime.isValid() && order.dateTime < pending.sentAt.addSecs(-120))
                    continue;
                if (pending.type == OrderType::dineIn && pending.table) {
                    QString code = order.tableCode.value_or(QString()).trimmed().toLower();
                    QString mine = pending.table->tableCode.trimmed().toLower();
                    code.remove(QLatin1Char('-'));
                    mine.remove(QLatin1Char('-'));
                    if (code != mine)
                        continue;
                }
                candidates.append({order, &element});
                if (unitsPerDish(order.items) == wanted)
                    exact.append({order, &element});
            }
            if (candidates.isEmpty())
                co_return result;
            if (exact.size() == 1 && candidates.size() == 1) {
                result.outcome = PendingLookUp::found;
                result.order = QByteArray::fromStdString(exact.first().second->dump());
                co_return result;
            }
            const auto &best = exact.isEmpty() ? candidates.first() : exact.first();
            seen = QStringLiteral("%1 (%2) was placed at %3%4.")
                       .arg(best.first.orderNumber, linesText(best.first.items),
                            best.first.dateTime.toLocalTime().toString(QStringLiteral("hh:mm")),
                            best.first.tableCode ? QStringLiteral(" on ") + *best.first.tableCode : QString());
            if (candidates.size() > 1)
                seen += QStringLiteral(" %1 other orders were placed since.").arg(candidates.size() - 1);
            candidate = *best.second;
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

} // namespace dinevo
