// An addition: the units added to a reopened order (or a pending addition
// sent again) sent to that order, its payment, and the order's record, KOT
// card, table and cart as the backend's answer leaves them.
#include "restaurant/controllers/store_event.h"
#include "restaurant/controllers/stores/pos_store_submit_steps.h"

#include "restaurant/controllers/store_context.h"
#include "restaurant/controllers/pos_submission.h"

#include "platform/clock.h"
#include "restaurant/models/json_reader.h"
#include "restaurant/services/api_operations.h"
#include "restaurant/services/restaurant_api_service.h"

#include <QDebug>

#include <stdexcept>

namespace dinevo {

namespace {

using namespace pos_submit;
using pos_cart::withoutSentUnits;

// What the payment taken with an addition came to: settled, else the
// failure it showed.
struct AdditionPayment {
    bool paid = false;
    QString message{};
};

using PendingSubmission = PosStore::PendingSubmission;
using RunningOrderCheck = PosStore::RunningOrderCheck;

// Units added to a reopened (or running) order on their way to it, from the
// cart (or a pending addition sent again) to the backend's answer, in the
// steps run() takes.
struct AdditionSubmission {
    PosStore &pos;
    const StoreContext &context;
    QStringList actions;
    SubmitOrderOptions options;
    ActionFlags flags;
    const PendingSubmission *resend = nullptr; // a pending addition sent again, as it went
    RestaurantOrder edited;
    QList<RestaurantCartItem> added;
    bool taken = false; // the backend's order taken without sending
    qint64 orderId = 0;
    std::optional<RestaurantTable> table;
    // The order as this submission leaves it; lines added while it is on its
    // way are not part of it.
    QList<RestaurantCartItem> sentLines;
    double sub = 0;
    double total = 0;
    double sentTax = 0;
    double sentDiscount = 0;
    Json payload;
    QString key;
    quint64 session = 0; // the session the request went out in

    QCoro::Task<std::optional<Json>> run(std::optional<Json> takenOrder);

    bool nothingNewForKitchen();
    QCoro::Task<std::optional<SubmitEnd>> readEditedOrderAgain();
    void prepare();
    Json keepPending(const ApiError &error, const Json &reply);
    QCoro::Task<std::optional<Json>> refused(const std::optional<Result<Json>> &sent, const Json &reply);
    bool landedElsewhere(const Json &reply);
    void putOnKotBoard(const pos_submission::AdditionKot &kot, const QString &name);
    // None when the session ended meanwhile.
    QCoro::Task<std::optional<AdditionPayment>> pay();
    pos_submission::AdditionRecord recordOf(const pos_submission::AdditionKot &kot, const QString &name,
                                            bool paid) const;
    void showInLists(const RestaurantOrder &updated, bool paid);
    void clearSentLines(const RestaurantOrder &updated, bool paid);
    Json answer(const pos_submission::AdditionRecord &record, bool paid, const QString &paymentMessage);
};

QCoro::Task<std::optional<Json>> AdditionSubmission::run(std::optional<Json> takenOrder)
{
    taken = takenOrder.has_value();
    if (nothingNewForKitchen())
        co_return std::nullopt;
    orderId = PosStore::_backendOrderId(edited);
    table = resend ? resend->table : pos.selectedTable.value();
    if (!resend && !taken && orderId > 0) {
        if (std::optional<SubmitEnd> end = co_await readEditedOrderAgain())
            co_return std::move(end->result); // it closed elsewhere, or the session ended
    }
    prepare();

    std::optional<Result<Json>> sent;
    session = context.sessionGeneration();
    if (takenOrder) {
        sent = Result<Json>(Json{{"status", true}, {"order", *takenOrder}});
    } else {
        try {
            sent = co_await api::submitPosOrder(context.client(), payload, WriteIntent(key));
        } catch (const std::exception &error) {
            qWarning().noquote() << "❌ [SUBMIT ONGOING POS ORDER API ERROR]: " + QString::fromUtf8(error.what());
        }
    }
    if (session != context.sessionGeneration())
        co_return std::nullopt; // a reply of an earlier session
    const Json reply = sent ? resultMap(*sent) : Json();
    if (sent && !*sent && sent->error().mayHaveArrived)
        co_return keepPending(sent->error(), reply);
    if (!sent || !*sent)
        co_return co_await refused(sent, reply);
    pos._lastSubmission = {};
    if (landedElsewhere(reply))
        co_return reply;

    const pos_submission::AdditionKot kot = pos_submission::additionKot(reply, edited.allKotNumbers);
    const QString name = pos.customerName.value();
    if (flags.kot)
        putOnKotBoard(kot, name);
    const std::optional<AdditionPayment> payment = co_await pay();
    if (!payment)
        co_return std::nullopt; // signed out while it was paid
    const bool paid = payment->paid;
    if (!flags.kot && (!flags.payment || paid))
        pos._addSettledKeys(JsonReader::parseInteger(edited.id.trimmed()), edited.orderNumber, edited);
    const pos_submission::AdditionRecord record = recordOf(kot, name, paid);
    const RestaurantOrder updated = pos_submission::orderAfterAddition(record);
    showInLists(updated, paid);
    clearSentLines(updated, paid);
    co_return answer(record, paid, payment->message);
}

bool AdditionSubmission::nothingNewForKitchen()
{
    if (!resend && flags.kot && added.isEmpty()) {
        pos._tell({.kind = SubmitStep::Kind::nothingNewForKitchen});
        bool allKot = true;
        for (const auto &word : actions)
            allKot = allKot && word.toLower().contains(QLatin1String("kot"));
        if (allKot) {
            pos.isSubmittingOrder = false;
            return true;
        }
    }
    return false;
}

QCoro::Task<std::optional<SubmitEnd>> AdditionSubmission::readEditedOrderAgain()
{
    // The order was read when it was opened; another terminal may have
    // paid, merged or cancelled it since. It is read again, and added to
    // only while it runs unpaid.
    const auto readIn = context.sessionGeneration();
    const RunningOrderCheck check = co_await pos._checkRunningOrder(orderId);
    if (readIn != context.sessionGeneration())
        co_return SubmitEnd{std::nullopt};
    if (check.state == RunningOrderCheck::closed)
        co_return SubmitEnd{co_await pos._editClosedElsewhere(actions, options, check, edited.orderNumber)};
    co_return std::nullopt;
}

void AdditionSubmission::prepare()
{
    // The order as this submission leaves it; lines added while it is on its
    // way are not part of it.
    sentLines = resend ? resend->sentLines : pos.cartItems.value();
    sub = resend ? resend->subtotal : pos.subtotal();
    total = resend ? resend->total : pos.totalAmount();
    sentTax = resend ? resend->tax : pos.tax();
    sentDiscount = resend ? resend->discount : pos.discountAmount();
    payload = pos_cart::additionPayload({.actions = actions,
                                         .paymentMethod = options.paymentMethod,
                                         .orderId = orderId,
                                         .table = table,
                                         .orderTableCode = edited.tableCode,
                                         .orderNote = pos.orderNote.value(),
                                         .added = added,
                                         .orderType = pos.orderType.value(),
                                         .subtotal = sub,
                                         .total = total});
    // A submission sent again goes out exactly as it went the first time.
    if (resend)
        payload = parseJson(resend->payload.toStdString());
    key = resend ? resend->key : pos._submissionKeyFor(payload);
}

Json AdditionSubmission::keepPending(const ApiError &error, const Json &reply)
{
    // The addition may have reached the order: it stays pending, and the
    // next send repeats it with the same key before anything else.
    if (resend) {
        pos._keepPending(*resend);
    } else {
        PendingSubmission pending = pendingAsSent(payload, key, actions, options, sentLines);
        pending.addition = true;
        pending.edited = edited;
        pending.added = added;
        pending.subtotal = sub;
        pending.tax = sentTax;
        pending.discount = sentDiscount;
        pending.total = total;
        pending.type = pos.orderType.value();
        pending.table = table;
        pos._keepPending(std::move(pending));
    }
    pos.isSubmittingOrder = false;
    pos._tell({.kind = SubmitStep::Kind::mayHaveArrived, .payment = flags.payment, .error = error});
    return reply;
}

QCoro::Task<std::optional<Json>> AdditionSubmission::refused(const std::optional<Result<Json>> &sent,
                                                             const Json &reply)
{
    // No reply read at all (the request broke off): the operation's own
    // failure, nothing reached.
    ApiError failure{.kind = ApiErrorKind::network,
                     .message = QString::fromUtf8(operationRule(ApiOperation::submitPosOrder).fixedText)};
    if (sent && !sent->has_value())
        failure = sent->error();
    // The addition did not reach the order: keep the cart and the edit.
    pos.isSubmittingOrder = false;
    if (sent && !taken && orderId > 0) {
        // Refused because the order closed elsewhere? Then the refusal is
        // news, and the same addition would be refused again.
        const RunningOrderCheck check = co_await pos._checkRunningOrder(orderId);
        if (session != context.sessionGeneration())
            co_return std::nullopt;
        if (check.state == RunningOrderCheck::closed) {
            pos.isSubmittingOrder = true;
            co_return co_await pos._editClosedElsewhere(actions, options, check, edited.orderNumber);
        }
    }
    pos._tell({.kind = SubmitStep::Kind::failed, .error = failure});
    if (!sent)
        co_return std::nullopt;
    co_return reply;
}

bool AdditionSubmission::landedElsewhere(const Json &reply)
{
    // The reply names the order the lines went to: another one, or this
    // one paid, is shown as what it is, never as this order updated.
    const auto placed = pos_submission::placedOrderOf(reply);
    const bool elsewhere = !taken && placed.id && *placed.id > 0 && *placed.id != orderId;
    const bool paidThere = !taken && !flags.payment && replyShowsPaid(reply);
    if (!elsewhere && !paidThere)
        return false;
    const QString named = placed.number && !placed.number->isEmpty() ? *placed.number
                          : placed.id ? QStringLiteral("#") + QString::number(*placed.id)
                                      : edited.orderNumber;
    pos._removeSentLines(sentLines);
    pos.editingOrder = std::nullopt;
    pos.originalOrderItems.clear();
    pos.isSubmittingOrder = false;
    pos.fetchOngoingOrdersApi({.showLoading = false});
    pos._tellAdditionLandedElsewhere(edited);
    pos._tellRunningOrdersChanged();
    pos._tell({.kind = elsewhere ? SubmitStep::Kind::putElsewhere : SubmitStep::Kind::addedToPaidOrder,
               .order = edited.orderNumber,
               .elsewhere = named,
               .dishes = dishesText(added)});
    return true;
}

void AdditionSubmission::putOnKotBoard(const pos_submission::AdditionKot &kot, const QString &name)
{
    pos._tellAdditionSentToKitchen({.order = edited,
                                    .table = table,
                                    .added = added,
                                    .orderType = pos.orderType.value(),
                                    .customerName = name,
                                    .orderId = orderId,
                                    .kot = kot,
                                    .now = Clock::now()});
}

QCoro::Task<std::optional<AdditionPayment>> AdditionSubmission::pay()
{
    // Pay before anything counts as settled: a refused payment leaves the
    // order (with its addition) open and payable, and its table occupied.
    AdditionPayment payment;
    if (flags.payment && orderId > 0) {
        const Result<PosStore::PaymentOutcome> outcome =
            co_await pos._payPosOrder(orderId, options.paymentMethod.value_or(QStringLiteral("cash")),
                                      options.paidAmount.value_or(total),
                                      {.tableId = table ? std::optional<QString>(table->id) : std::nullopt,
                                       .orderNumber = edited.orderNumber});
        if (session != context.sessionGeneration())
            co_return std::nullopt;
        if (auto step = paymentStep(outcome))
            pos._tell(*std::move(step));
        payment.paid = outcome.has_value();
        if (!outcome)
            payment.message = outcome.error().message;
    }
    co_return payment;
}

pos_submission::AdditionRecord AdditionSubmission::recordOf(const pos_submission::AdditionKot &kot,
                                                            const QString &name, bool paid) const
{
    return {.order = edited,
            .table = table,
            .orderType = pos.orderType.value(),
            .customerName = name,
            .customerPhone = pos.customerPhone.value(),
            .lines = sentLines,
            .subtotal = sub,
            .tax = sentTax,
            .discount = sentDiscount,
            .total = total,
            .paymentMethod = options.paymentMethod,
            .paid = paid,
            .kot = flags.kot,
            .bill = flags.bill,
            .pax = pos.paxCount.value(),
            .kotNumbers = kot.numbers};
}

void AdditionSubmission::showInLists(const RestaurantOrder &updated, bool paid)
{
    pos.ongoingPosOrders = pos_submission::ordersWithRecord(pos.ongoingPosOrders.value(), updated, edited);
    // Indexed by its id only: a number may read like another order's id.
    pos.orderIndex.insert(edited.id.trimmed(), updated);
    // The kitchen's order list holds the record; the floor's table is
    // paid, billed or occupied with the order's total.
    const bool atTable = pos.orderType.value() == OrderType::dineIn && table;
    pos._tellOrderUpdated({.record = updated,
                           .before = edited,
                           .orderId = orderId,
                           .tableId = atTable ? std::optional<QString>(table->id) : std::nullopt,
                           .paid = paid,
                           .billed = flags.bill && !flags.payment,
                           .total = total});
}

void AdditionSubmission::clearSentLines(const RestaurantOrder &updated, bool paid)
{
    if (withoutSentUnits(pos.cartItems.value(), sentLines).isEmpty()) {
        pos.editingOrder = std::nullopt;
        pos.originalOrderItems.clear();
        pos.clearCart();
        // The guest goes with the order; a payment still to retry keeps them.
        if (!flags.payment || paid)
            pos.clearCustomer();
    } else {
        // Units added while this one was on its way stay in the cart as the
        // order's next addition.
        pos.originalOrderItems = sentLines;
        pos.editingOrder = updated;
    }
}

Json AdditionSubmission::answer(const pos_submission::AdditionRecord &record, bool paid, const QString &paymentMessage)
{
    pos.isSubmittingOrder = false;
    pos.fetchOngoingOrdersApi({.showLoading = false});
    pos._tellRunningOrdersChanged();
    if (!flags.payment || paid)
        pos._tell({.kind = SubmitStep::Kind::updated, .order = edited.orderNumber});

    Json result = Json::object();
    result["status"] = true;
    result["message"] = "Order updated successfully";
    result["order"] = pos_submission::additionReplyOrder(record);
    if (flags.payment && !paid) {
        pos._tell({.kind = SubmitStep::Kind::unpaid, .order = edited.orderNumber, .detail = paymentMessage});
        return unpaidOrderReply(std::move(result), orderId, edited.orderNumber, paymentMessage);
    }
    return result;
}

} // namespace

void PosStore::_tellAdditionSentToKitchen(const pos_submission::BoardAddition &addition) const
{
    additionSentToKitchen.announce(addition);
}

void PosStore::_tellOrderUpdated(const OrderUpdated &updated) const
{
    orderUpdated.announce(updated);
}

void PosStore::_tellAdditionLandedElsewhere(const RestaurantOrder &edited) const
{
    additionLandedElsewhere.announce(edited);
}

QCoro::Task<std::optional<Json>> PosStore::_submitOngoingOrder(QStringList actions, SubmitOrderOptions options,
                                                               std::optional<PendingSubmission> resend,
                                                               std::optional<Json> taken)
{
    AdditionSubmission submission{.pos = *this,
                                  .context = _context,
                                  .actions = actions,
                                  .options = options,
                                  .flags = flagsFor(actions, options.paymentMethod),
                                  .resend = resend ? &*resend : nullptr,
                                  .edited = resend && resend->edited ? *resend->edited : *editingOrder.value(),
                                  .added = resend ? resend->added : _addedCartLines()};
    co_return co_await submission.run(std::move(taken));
}

} // namespace dinevo
