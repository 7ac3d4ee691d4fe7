// Order submission: the one way in (one submission at a time, a pending one
// first), the new order's payload and the idempotency key of an intent, and
// what the roads of pos_store_submit_*.cpp share. A new order is sent in
// pos_store_submit_new.cpp, an addition to a reopened order in
// pos_store_submit_addition.cpp, a submission without an answer is resolved in
// pos_store_submit_pending.cpp, and the running order is read again in
// pos_store_submit_running_order.cpp.
#include "restaurant/controllers/stores/pos_store_submit_steps.h"

#include "restaurant/controllers/store_context.h"
#include "restaurant/controllers/stores/pos_submit_answer.h"

#include "restaurant/controllers/pos_cart_state.h"

#include "platform/clock.h"
#include "platform/property_group.h"
#include "restaurant/models/json_reader.h"

#include <QUuid>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace dinevo {

namespace {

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

QString withoutOrderMarks(QString text)
{
    text.remove(QLatin1Char('#'));
    text.remove(QStringLiteral("ORD-"));
    return text.trimmed();
}

} // namespace

namespace pos_submit {

ActionFlags flagsFor(const QStringList &actions, const std::optional<QString> &paymentMethod)
{
    return PosSubmitFlags::of(actions, paymentMethod);
}

bool carriesPayment(const QStringList &actions, const std::optional<QString> &paymentMethod)
{
    return flagsFor(actions, paymentMethod).payment;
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

// The answer of a submission the backend took whose payment did not go
// through: a failure that names the unpaid order, so the payment can be
// retried by its id ("unpaid_order_id") instead of placing the order again.
Json unpaidOrderReply(Json reply, std::optional<qint64> orderId, const QString &orderName, const QString &paymentMessage)
{
    QString message = paymentMessage.isEmpty() ? QStringLiteral("Payment not recorded") : paymentMessage;
    if (!orderName.isEmpty())
        message += QStringLiteral(" — Order ") + orderName + QStringLiteral(" is placed but not paid");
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

std::optional<SubmitStep> paymentStep(const Result<PosStore::PaymentOutcome> &payment)
{
    if (payment)
        return SubmitStep{.kind = SubmitStep::Kind::payment, .said = payment->said};
    if (payment.error().kind == ApiErrorKind::dropped)
        return std::nullopt;
    return SubmitStep{.kind = SubmitStep::Kind::payment, .error = payment.error()};
}

} // namespace pos_submit

using namespace pos_submit;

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

QCoro::Task<SubmitAnswer> PosStore::submitPosOrderApi(QStringList actions, SubmitOrderOptions options)
{
    // One submission at a time, whichever screen asks: a POS screen built
    // while an order is on its way reads the same flag.
    if (isSubmittingOrder.value())
        co_return SubmitAnswer{.reply = std::nullopt, .question = std::nullopt, .steps = {{.kind = SubmitStep::Kind::busy}}};
    _submitSteps.clear();
    // A question left unanswered goes with this press, which asks anew
    // where it must.
    _openQuestion.reset();
    const auto session = _context.sessionGeneration();
    if (_pendingSubmission) {
        // The last submission got no answer: it goes first, as it went.
        try {
            isSubmittingOrder = true;
            co_await _context.readyService();
            co_return _answerOf(co_await _resolvePendingSubmission(actions, options), session);
        } catch (const std::exception &error) {
            isSubmittingOrder = false;
            _tell({.kind = SubmitStep::Kind::brokeOff, .detail = QString::fromUtf8(error.what())});
            co_return _answerOf(std::nullopt, session);
        }
    }
    if (cartItems.value().isEmpty()) {
        _tell({.kind = SubmitStep::Kind::emptyCart});
        co_return _answerOf(std::nullopt, session);
    }
    if (hasUnreadablePrice(cartItems.value(), orderType.value())) {
        _tell({.kind = SubmitStep::Kind::unreadablePrice});
        co_return _answerOf(std::nullopt, session);
    }
    try {
        isSubmittingOrder = true;
        co_await _context.readyService();
        if (editingOrder.value())
            co_return _answerOf(co_await _submitOngoingOrder(actions, options, std::nullopt, std::nullopt), session);
        co_return _answerOf(co_await _submitNewOrder(actions, options, std::nullopt, std::nullopt), session);
    } catch (const std::exception &error) {
        if (session != _context.sessionGeneration())
            co_return _answerOf(std::nullopt, session); // the user who sent it has signed out
        isSubmittingOrder = false;
        _tell({.kind = SubmitStep::Kind::brokeOff, .detail = QString::fromUtf8(error.what())});
        co_return _answerOf(std::nullopt, session);
    }
}

QCoro::Task<SubmitAnswer> PosStore::answerCashier(CashierQuestion question, bool yes)
{
    if (!_openQuestion || _openQuestion->question.id != question.id || isSubmittingOrder.value())
        co_return SubmitAnswer{};
    _submitSteps.clear();
    const OpenQuestion open = *std::exchange(_openQuestion, std::nullopt);
    const bool newOrder = open.question.kind == CashierQuestion::Kind::sendAsNewOrder;
    const auto session = _context.sessionGeneration();
    if (newOrder && !yes) {
        _tell({.kind = SubmitStep::Kind::declined, .order = open.closedOrder, .detail = open.closedHow});
        co_return _answerOf(std::nullopt, session);
    }
    if (!newOrder && !_pendingSubmission)
        co_return SubmitAnswer{};
    try {
        isSubmittingOrder = true;
        co_await _context.readyService();
        if (!newOrder) {
            // Yes: the order the backend shows is the one that went out, and
            // it is taken as its reply. No: it goes again with its key.
            std::optional<Json> taken;
            if (yes)
                taken = parseJson(open.candidate.toStdString());
            co_return _answerOf(co_await _finishPendingSubmission(open.actions, open.options, std::move(taken)),
                                session);
        }
        if (open.editAdded) {
            // The edit ends; what was added goes as the table's new order.
            PropertyUpdateGroup group;
            editingOrder = std::nullopt;
            originalOrderItems.clear();
            cartItems = *open.editAdded;
        }
        co_return _answerOf(co_await _submitNewOrder(open.actions, open.options, std::nullopt, std::nullopt), session);
    } catch (const std::exception &error) {
        if (session != _context.sessionGeneration())
            co_return _answerOf(std::nullopt, session);
        isSubmittingOrder = false;
        _tell({.kind = SubmitStep::Kind::brokeOff, .detail = QString::fromUtf8(error.what())});
        co_return _answerOf(std::nullopt, session);
    }
}

void PosStore::_leaveQuestion(OpenQuestion open)
{
    open.question.id = ++_lastQuestionId;
    _openQuestion = std::move(open);
}

void PosStore::_tell(SubmitStep step)
{
    _submitSteps.append(std::move(step));
}

SubmitAnswer PosStore::_answerOf(std::optional<Json> reply, quint64 session)
{
    // An answer of an ended session says and shows nothing; what it noted
    // may already be another submission's, which is left alone.
    if (session != _context.sessionGeneration())
        return SubmitAnswer{.reply = std::nullopt, .question = std::nullopt, .steps = {}, .dropped = true};
    SubmitAnswer answer{.reply = std::move(reply), .question = std::nullopt, .steps = std::exchange(_submitSteps, {})};
    if (_openQuestion)
        answer.question = _openQuestion->question;
    return answer;
}

void PosStore::_removeSentLines(const QList<RestaurantCartItem> &sent)
{
    const auto left = withoutSentUnits(cartItems.value(), sent);
    PropertyUpdateGroup group;
    clearCart();
    if (!left.isEmpty())
        cartItems = left;
}

} // namespace dinevo
