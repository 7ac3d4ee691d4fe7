// A new order: the cart (or a pending submission sent again) placed on the
// backend, or added to the table's running order; its payment when it is
// settled at once, and what the terminal updates and reloads after it.
#include "restaurant/controllers/store_event.h"
#include "restaurant/controllers/stores/pos_store_submit_steps.h"

#include "restaurant/controllers/store_context.h"
#include "restaurant/controllers/controller_support.h"
#include "restaurant/controllers/pos_submission.h"

#include "restaurant/models/json_reader.h"
#include "restaurant/services/api_operations.h"
#include "restaurant/services/restaurant_api_service.h"

#include <algorithm>
#include <stdexcept>

namespace dinevo {

namespace {

using namespace pos_submit;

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

// An accepted addition read for what the backend did with it: the lines
// belong on the order they were added to, and that order unpaid. What it did
// instead when they went elsewhere or the order shows as paid.
std::optional<SubmitStep> joinedReplyStep(const QList<RestaurantCartItem> &sentLines, const ActionFlags &flags,
                                          std::optional<qint64> joined, const Json &reply,
                                          std::optional<qint64> orderId, const std::optional<QString> &orderNumber)
{
    const QString dishes = dishesText(sentLines);
    const QString named = orderNumber && !orderNumber->isEmpty() ? *orderNumber
                          : orderId                             ? QStringLiteral("#") + QString::number(*orderId)
                                                                : QString();
    if (orderId && *orderId > 0 && *orderId != *joined)
        return SubmitStep{.kind = SubmitStep::Kind::putElsewhere, .elsewhere = named, .dishes = dishes};
    if (!flags.settleNow && replyShowsPaid(reply))
        return SubmitStep{.kind = SubmitStep::Kind::addedToPaidOrder, .elsewhere = named, .dishes = dishes};
    return std::nullopt;
}

using PaymentHints = PosStore::PaymentHints;

using PendingSubmission = PosStore::PendingSubmission;
using RunningOrderCheck = PosStore::RunningOrderCheck;
using Settlement = PosStore::Settlement;

// A new order on its way, from the cart (or a pending submission sent again)
// to the backend's answer, in the steps run() takes.
struct NewOrderSubmission {
    PosStore &pos;
    const StoreContext &context;
    QStringList actions;
    SubmitOrderOptions options;
    ActionFlags flags;
    const PendingSubmission *resend = nullptr; // a pending submission sent again, as it went
    // The lines this order carries; lines added while it is on its way stay.
    QList<RestaurantCartItem> sentLines;
    Json payload;
    QString key;
    // The running order of the table this cart is added to, when it has one.
    std::optional<qint64> joined;
    // The orders this terminal knows before the request goes out: one that a
    // reload brings in while the reply is awaited may be this very order.
    QSet<QString> knownBeforeSending;
    std::optional<qint64> newestKnownBeforeSending;
    quint64 session = 0; // the session the request went out in
    // The order the reply names, and what its payment did.
    std::optional<qint64> orderId;
    std::optional<QString> orderNumber;
    bool paid = false;
    QString paymentMessage;
    // Not left to pay: paid, or nothing to settle here.
    bool closed = false;
    // Done with on this terminal: an addition to a table's running order
    // stays running unless it was paid here.
    bool finished = false;

    QCoro::Task<std::optional<Json>> run(std::optional<Json> taken);

    // The options of this order sent on its own, not added to the table's
    // running order (that order closed elsewhere).
    SubmitOrderOptions alone() const
    {
        SubmitOrderOptions own = options;
        own.standalone = true;
        return own;
    }

    void takeResent();
    QCoro::Task<std::optional<SubmitEnd>> prepareFromCart();
    QString joinTablesRunningOrder();
    QCoro::Task<std::optional<SubmitEnd>> sendAloneWhenRunningOrderClosed(QString joinedName);
    void noteOrdersKnownBeforeSending();
    Json keepPending(const ApiError &error, const Json &reply);
    QCoro::Task<std::optional<Json>> refused(const ApiError &error, const Json &reply);
    // False when the session ended meanwhile.
    QCoro::Task<bool> pay(const Json &reply);
    QCoro::Task<bool> showPlacedOrder(const Json &reply);
    void clearSentOrder();
    Json answer(const Json &reply, std::optional<SubmitStep> replyWarning);
};

QCoro::Task<std::optional<Json>> NewOrderSubmission::run(std::optional<Json> taken)
{
    if (resend)
        takeResent();
    else if (std::optional<SubmitEnd> end = co_await prepareFromCart())
        co_return std::move(end->result); // the table's order closed elsewhere
    noteOrdersKnownBeforeSending();

    session = context.sessionGeneration();
    const Result<Json> sent = taken ? Result<Json>(Json{{"status", true}, {"order", *taken}})
                                    : co_await api::submitPosOrder(context.client(), payload, WriteIntent(key));
    const Json &reply = resultMap(sent);
    // A reply that reaches a later session (sign-out, sign-in, branch switch)
    // is dropped whole: the cart, the flags and the toasts are the new user's.
    if (session != context.sessionGeneration())
        co_return std::nullopt;
    if (!sent && sent.error().mayHaveArrived)
        co_return keepPending(sent.error(), reply);

    const pos_submission::PlacedOrder placed = pos_submission::placedOrderOf(reply);
    orderId = placed.id;
    orderNumber = placed.number;
    if (!sent)
        co_return co_await refused(sent.error(), reply);
    pos._lastSubmission = {};

    std::optional<SubmitStep> replyWarning =
        joined && !taken ? joinedReplyStep(sentLines, flags, joined, reply, orderId, orderNumber) : std::nullopt;
    if (!co_await pay(reply))
        co_return std::nullopt; // signed out while it was paid
    if (!co_await showPlacedOrder(reply))
        co_return std::nullopt; // signed out while the KOT board reloaded
    clearSentOrder();
    co_return answer(reply, std::move(replyWarning));
}

void NewOrderSubmission::takeResent()
{
    sentLines = resend->sentLines;
    payload = parseJson(resend->payload.toStdString());
    key = resend->key;
    joined = resend->joinedOrderId;
}

QCoro::Task<std::optional<SubmitEnd>> NewOrderSubmission::prepareFromCart()
{
    sentLines = pos.cartItems.value();
    payload = pos._newOrderPayload(actions, options);
    const QString joinedName = joinTablesRunningOrder();
    if (joined) {
        if (std::optional<SubmitEnd> end = co_await sendAloneWhenRunningOrderClosed(joinedName))
            co_return end;
    }
    key = pos._submissionKeyFor(payload);
    co_return std::nullopt;
}

QString NewOrderSubmission::joinTablesRunningOrder()
{
    // A dine-in table that is already eating orders more on its running
    // bill, not on a second one.
    QString joinedName;
    if (!pos.draftOrderId && !options.standalone && pos.orderType.value() == OrderType::dineIn) {
        if (const auto table = pos.currentSelectedTable()) {
            if (const auto running = pos.runningOrderOf(*table)) {
                const qint64 runningId = PosStore::_backendOrderId(*running);
                if (runningId > 0) {
                    payload["order_id"] = runningId;
                    joined = runningId;
                    joinedName = running->orderNumber;
                }
            }
        }
    }
    return joinedName;
}

QCoro::Task<std::optional<SubmitEnd>> NewOrderSubmission::sendAloneWhenRunningOrderClosed(QString joinedName)
{
    // Another terminal may have paid, merged or cancelled that order
    // since this one read it: it is read again, and added to only
    // while it runs unpaid.
    const auto readIn = context.sessionGeneration();
    const RunningOrderCheck check = co_await pos._checkRunningOrder(*joined);
    if (readIn != context.sessionGeneration())
        co_return SubmitEnd{std::nullopt};
    if (check.order && !check.order->orderNumber.trimmed().isEmpty())
        joinedName = check.order->orderNumber;
    // A re-read that tells nothing leaves it to the backend, which
    // refuses an addition to a closed order (and the reply is read).
    if (check.state == RunningOrderCheck::closed) {
        co_await pos._offerNewOrderInstead(check, joinedName, sentLines, {.actions = actions, .options = alone()});
        if (readIn == context.sessionGeneration())
            pos.isSubmittingOrder = false;
        co_return SubmitEnd{std::nullopt};
    }
    co_return std::nullopt;
}

void NewOrderSubmission::noteOrdersKnownBeforeSending()
{
    for (const auto &list : {pos.kitchenOrders(), pos.ongoingPosOrders.value()}) {
        for (const auto &order : list) {
            knownBeforeSending.insert(order.id.trimmed());
            if (const auto id = JsonReader::parseInteger(order.id.trimmed()))
                newestKnownBeforeSending = std::max(newestKnownBeforeSending.value_or(*id), *id);
        }
    }
}

Json NewOrderSubmission::keepPending(const ApiError &error, const Json &reply)
{
    // It may have reached the backend: what went out stays pending, and
    // the next send repeats it with the same key before anything else.
    if (resend) {
        pos._keepPending(*resend);
    } else {
        PendingSubmission pending = pendingAsSent(payload, key, actions, options, sentLines);
        pending.type = pos.orderType.value();
        pending.table = pos.orderType.value() == OrderType::dineIn ? pos.currentSelectedTable() : std::nullopt;
        pending.knownOrderIds = knownBeforeSending;
        pending.newestKnownId = newestKnownBeforeSending;
        pending.joinedOrderId = joined;
        if (joined) {
            for (const auto &order : pos.ongoingOrders())
                if (PosStore::_backendOrderId(order) == *joined)
                    pending.edited = order;
        }
        pos._keepPending(std::move(pending));
    }
    pos.isSubmittingOrder = false;
    pos._tell({.kind = SubmitStep::Kind::mayHaveArrived, .payment = flags.payment, .error = error});
    return reply;
}

QCoro::Task<std::optional<Json>> NewOrderSubmission::refused(const ApiError &error, const Json &reply)
{
    // A refused order changes nothing on the terminal: the cart, the draft
    // and the customer stay for another try, and no success words show.
    pos.isSubmittingOrder = false;
    if (joined) {
        // A refused addition may mean the order closed elsewhere: then the
        // refusal is news, and the same addition would be refused again.
        const RunningOrderCheck check = co_await pos._checkRunningOrder(*joined);
        if (session != context.sessionGeneration())
            co_return std::nullopt;
        if (check.state == RunningOrderCheck::closed) {
            QString name = check.order ? check.order->orderNumber : QString();
            if (name.trimmed().isEmpty())
                name = resend && resend->edited ? resend->edited->orderNumber : QStringLiteral("#") + QString::number(*joined);
            co_await pos._offerNewOrderInstead(check, name, pos.cartItems.value(),
                                               {.actions = actions, .options = alone()});
            co_return std::nullopt;
        }
    } else if (!pos.draftOrderId && pos.orderType.value() == OrderType::dineIn && pos.currentSelectedTable()) {
        // Another terminal may have started this table meanwhile, and the
        // backend refuses a second running order on it: the refusal is news.
        // The running orders and the tables are read again before it is
        // said, so the cart now adds to the order the table holds.
        co_await pos.fetchOngoingOrdersApi({.showLoading = false});
        if (session != context.sessionGeneration())
            co_return std::nullopt;
        co_await pos._tellRunningOrdersChanged();
        if (session != context.sessionGeneration())
            co_return std::nullopt;
    }
    pos._tell({.kind = SubmitStep::Kind::failed, .error = error});
    co_return reply;
}

QCoro::Task<bool> NewOrderSubmission::pay(const Json &reply)
{
    // Pay first: an order whose payment failed is not treated as settled.
    if (flags.settleNow && orderId && *orderId > 0) {
        PaymentHints hints{.tableId = std::nullopt, .orderNumber = orderNumber};
        if (pos.orderType.value() == OrderType::dineIn) {
            if (const auto table = pos.selectedTable.value())
                hints.tableId = table->id;
        }
        const QString method = options.paymentMethod.value_or(QStringLiteral("cash"));
        const double amount = options.paidAmount.value_or(pos.totalAmount());
        const bool onDue = method.trimmed().compare(QLatin1String("due"), Qt::CaseInsensitive) == 0;
        if (replyShowsPaid(reply) || (onDue && replyShowsDue(reply))) {
            // The submission itself settled the order (or put it on Due): a
            // pay call now would record the bill a second time.
            Settlement settlement{.method = method, .amount = amount, .newPayment = true,
                                  .record = replyOrderRecord(reply, *orderId)};
            pos._tell({.kind = SubmitStep::Kind::payment, .said = pos._settlePaidOrder(*orderId, settlement, hints).said});
            paid = true;
        } else {
            const Result<PosStore::PaymentOutcome> outcome = co_await pos._payPosOrder(*orderId, method, amount, hints);
            if (session != context.sessionGeneration())
                co_return false;
            if (auto step = paymentStep(outcome))
                pos._tell(*std::move(step));
            paid = outcome.has_value();
            if (!outcome)
                paymentMessage = outcome.error().message;
        }
    }
    // A reply that names no order leaves nothing to pay by id: the backend took
    // the submission with its payment fields, and that is all there is.
    closed = !flags.settleNow || paid || !(orderId && *orderId > 0);
    // An addition to a table's running order leaves that order running
    // unless it was paid here.
    finished = joined ? paid : closed;
    co_return true;
}

QCoro::Task<bool> NewOrderSubmission::showPlacedOrder(const Json &reply)
{
    if (!flags.kot && finished)
        pos._addSettledKeys(orderId, orderNumber.value_or(QString()),
                            orderId ? replyOrderRecord(reply, *orderId) : std::nullopt);

    // The floor's table holds the order (until the reload says otherwise, so
    // the table's next KOT joins it) and the tables are read again; the
    // running orders are read again for an order at a table; the kitchen
    // reads its KOT board again (awaited) or drops the closed order's cards,
    // then its dashboard and orders. A bill without payment serves the
    // listed order; a paid one was settled by _settlePaidOrder.
    co_await pos._tellOrderPlaced({.orderId = orderId,
                                   .orderNumber = orderNumber,
                                   .kotSent = flags.kot,
                                   .closed = !flags.kot && finished,
                                   .billedUnpaid = !flags.kot && finished && !flags.settleNow,
                                   .atTable = payload.contains("table_id"),
                                   .tableId = JsonReader::integerParsed(JsonReader::get(payload, "table_id")),
                                   .holdsTable = !paid && !flags.draft});
    if (session != context.sessionGeneration())
        co_return false;
    co_return true;
}

void NewOrderSubmission::clearSentOrder()
{
    pos.fetchPosOrderNumber();
    pos.isSubmittingOrder = false;

    if (!flags.draft) {
        // A resumed draft that went out is no longer a draft.
        if (const auto sentDraft = JsonReader::integerParsed(JsonReader::get(payload, "order_id")))
            pos._tellDraftSent(*sentDraft);
        pos.draftOrderId = std::nullopt;
        pos._removeSentLines(sentLines);
        // The guest goes with the order; a payment still to retry keeps them.
        if (closed && pos.cartItems.value().isEmpty())
            pos.clearCustomer();
    }
}

Json NewOrderSubmission::answer(const Json &reply, std::optional<SubmitStep> replyWarning)
{
    if (replyWarning)
        pos._tell(std::move(*replyWarning));
    else if (!flags.settleNow)
        pos._tell({.kind = SubmitStep::Kind::placed, .actions = actions, .number = orderNumber});
    if (!closed) {
        // The order exists but is not paid. The cart is gone (sending it again
        // would place a second order): the payment is retried by the order's id.
        const QString name = orderNumber && !orderNumber->isEmpty() ? *orderNumber
                             : orderId                              ? QStringLiteral("#") + QString::number(*orderId)
                                                                    : QString();
        pos._tell({.kind = SubmitStep::Kind::unpaid, .order = name, .detail = paymentMessage});
        return unpaidOrderReply(reply, orderId, name, paymentMessage);
    }
    return reply;
}

} // namespace

QCoro::Task<void> PosStore::_tellOrderPlaced(const OrderPlaced &placed) const
{
    return orderPlaced.announce(placed);
}

QCoro::Task<void> PosStore::_readRunningOrdersAfterPlacing(OrderPlaced placed)
{
    if (placed.atTable)
        fetchOngoingOrdersApi({.showLoading = false});
    co_return;
}

void PosStore::_tellDraftSent(qint64 draftId) const
{
    draftSent.announce(draftId);
}

QCoro::Task<void> PosStore::_tellRunningOrdersChanged() const
{
    return runningOrdersChanged.announce();
}

QCoro::Task<std::optional<Json>> PosStore::_submitNewOrder(QStringList actions, SubmitOrderOptions options,
                                                           std::optional<PendingSubmission> resend,
                                                           std::optional<Json> taken)
{
    NewOrderSubmission submission{.pos = *this,
                                  .context = _context,
                                  .actions = actions,
                                  .options = options,
                                  .flags = flagsFor(actions, options.paymentMethod),
                                  .resend = resend ? &*resend : nullptr};
    co_return co_await submission.run(std::move(taken));
}

} // namespace dinevo
