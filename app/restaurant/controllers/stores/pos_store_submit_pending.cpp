// A submission whose outcome is unknown: kept as it went, looked for among
// the backend's orders (or on the order it added to) before it is sent again
// with its key, and left to the cashier when the terminal cannot tell.
#include "restaurant/controllers/stores/pos_store_submit_steps.h"

#include "restaurant/controllers/store_context.h"

#include "restaurant/controllers/controller_support.h"

#include "platform/formatting.h"
#include "restaurant/models/json_reader.h"
#include "restaurant/services/api_operations.h"
#include "restaurant/services/restaurant_api_service.h"

#include <QDebug>
#include <QHash>

#include <stdexcept>
#include <utility>

namespace dinevo {

namespace {

using namespace pos_submit;

using PendingSubmission = PosStore::PendingSubmission;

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

// Today's orders that may be the pending new order: those of its table or
// type that this terminal did not know when it sent, with the same lines
// (exact) or sharing a dish with them.
struct OrdersLikePending {
    QList<std::pair<RestaurantOrder, const Json *>> sharing;
    QList<std::pair<RestaurantOrder, const Json *>> exact;
};

OrdersLikePending ordersLikePending(const Json &list, const PendingSubmission &pending)
{
    OrdersLikePending found;
    auto &sharing = found.sharing;
    auto &exact = found.exact;
    const auto wanted = unitsPerDish(pending.sentLines);
    for (const auto &element : list) {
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
    return found;
}

using PendingLookUp = PosStore::PendingLookUp;

// What the backend shows of a submission without an answer: the look-up
// decided, or an order that may be it, for the cashier to tell.
struct PendingSighting {
    bool unreadable = false; // today's orders could not be read
    std::optional<PendingLookUp> decided;
    QString seen; // what the backend shows that may be this submission
    Json candidate;
};

QCoro::Task<PendingSighting> pendingOnItsOrder(const StoreContext &context, const PendingSubmission &pending, qint64 orderId)
{
    PendingLookUp result;
    PendingSighting sighting;
    // Added to an order that exists (a reopened or running order, or a
    // draft): its lines tell whether the addition is on it.
    const Json reply = co_await context.client().getPosOrderDetails(orderId);
    const Json *orderJson = JsonReader::object(reply, "order");
    if (!ctl::isTrue(reply, "status") || !orderJson)
        co_return PendingSighting{.decided = result}; // nothing to go by: the same key goes again
    const RestaurantOrder fresh = RestaurantOrder::fromJson(*orderJson);
    const QString status = JsonReader::text(JsonReader::get(*orderJson, "status"), QString()).trimmed().toLower();
    if (!pending.addition && !pending.joinedOrderId) {
        // A resumed draft: it stops being a draft once it is sent.
        if (!status.isEmpty() && status != QLatin1String("draft")) {
            result.outcome = PendingLookUp::found;
            result.order = QByteArray::fromStdString(orderJson->dump());
        }
        co_return PendingSighting{.decided = result};
    }
    const QList<RestaurantCartItem> before = pending.edited ? pending.edited->items : QList<RestaurantCartItem>{};
    const auto unitsBefore = unitsPerDish(before);
    const auto unitsNow = unitsPerDish(fresh.items);
    const auto sent = unitsPerDish(pending.addition ? pending.added : pending.sentLines);
    bool unchanged = pending.edited.has_value();
    for (auto it = sent.begin(); it != sent.end(); ++it)
        unchanged = unchanged && unitsNow.value(it.key()) <= unitsBefore.value(it.key());
    if (unchanged)
        co_return PendingSighting{.decided = result};
    bool anyThere = false;
    for (auto it = sent.begin(); it != sent.end(); ++it)
        anyThere = anyThere || unitsNow.value(it.key()) > 0;
    if (!anyThere)
        co_return PendingSighting{.decided = result};
    sighting.seen = QStringLiteral("%1 now holds %2.").arg(fresh.orderNumber, linesText(fresh.items));
    sighting.candidate = *orderJson;
    co_return sighting;
}

QCoro::Task<PendingSighting> pendingAmongTodaysOrders(const StoreContext &context, const PendingSubmission &pending)
{
    PendingLookUp result;
    PendingSighting sighting;
    // A new order: among today's orders of that table or type, paid
    // ones included (a bill is never running), the ones this terminal
    // did not know when it sent, with the same lines. What is new is
    // told by the ids known before sending, not by comparing the
    // backend's clock with this one.
    const Result<Json> loaded = api::readLoad(ApiLoad::orders, co_await context.client().getOrders());
    const Json *list = loaded ? JsonReader::array(*loaded, "orders") : nullptr;
    if (!list) {
        // Nothing to go by, and sending again could book it twice.
        result.outcome = PendingLookUp::undecided;
        co_return PendingSighting{.unreadable = true, .decided = result};
    }
    const auto [sharing, exact] = ordersLikePending(*list, pending);
    if (exact.size() == 1) {
        result.outcome = PendingLookUp::found;
        result.order = QByteArray::fromStdString(exact.first().second->dump());
        co_return PendingSighting{.decided = result};
    }
    const auto &shown = exact.isEmpty() ? sharing : exact;
    if (shown.isEmpty())
        co_return PendingSighting{.decided = result};
    // The newest first: the one most likely to be this submission.
    const auto *best = &shown.first();
    for (const auto &other : shown)
        if (other.first.dateTime > best->first.dateTime)
            best = &other;
    sighting.seen = QStringLiteral("%1 (%2%3) was placed at %4%5.")
                        .arg(best->first.orderNumber, linesText(best->first.items),
                             best->first.isPaid ? QStringLiteral(", paid") : QString(),
                             timeLabel(best->first.dateTime),
                             best->first.tableCode ? QStringLiteral(" on ") + *best->first.tableCode : QString());
    if (shown.size() > 1)
        sighting.seen += QStringLiteral(" %1 other such orders were placed since.").arg(shown.size() - 1);
    sighting.candidate = *best->second;
    co_return sighting;
}

// The terminal cannot tell: the cashier, who sees the guests, does. The
// question names what was sent and what the backend shows.
PendingLookUp cashierToTell(const PendingSubmission &pending, const PendingSighting &sighting)
{
    const QString sentText = linesText(pending.addition ? pending.added : pending.sentLines);
    return PendingLookUp{
        .outcome = PendingLookUp::askCashier,
        .order = QByteArray::fromStdString(sighting.candidate.dump()),
        .question = QStringLiteral("No answer came for the order sent with %1. %2 Is that the order that was sent?")
                        .arg(sentText, sighting.seen)};
}

} // namespace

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
        _tell({.kind = SubmitStep::Kind::cartLocked});
        co_return std::nullopt;
    }
    const auto session = _context.sessionGeneration();
    const PendingLookUp look = co_await _lookUpPendingSubmission(pending);
    if (session != _context.sessionGeneration())
        co_return std::nullopt; // signed out meanwhile: the pending submission went with the session
    if (look.outcome == PendingLookUp::undecided) {
        isSubmittingOrder = false;
        co_return std::nullopt;
    }
    if (look.outcome == PendingLookUp::askCashier) {
        // Nothing goes out until the cashier says whether it is that order.
        _leaveQuestion({.question = {.kind = CashierQuestion::Kind::orderReceived,
                                     .title = QStringLiteral("Was the order received?"),
                                     .text = look.question},
                        .actions = actions,
                        .options = options,
                        .candidate = look.order});
        isSubmittingOrder = false;
        co_return std::nullopt;
    }
    std::optional<Json> taken;
    if (look.outcome == PendingLookUp::found)
        taken = parseJson(look.order.toStdString());
    co_return co_await _finishPendingSubmission(std::move(actions), std::move(options), std::move(taken));
}

QCoro::Task<std::optional<Json>> PosStore::_finishPendingSubmission(QStringList actions, SubmitOrderOptions options,
                                                                    std::optional<Json> taken)
{
    const PendingSubmission pending = *_pendingSubmission;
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
    PendingSighting sighting;
    try {
        if (orderId && *orderId > 0)
            sighting = co_await pendingOnItsOrder(_context, pending, *orderId);
        else
            sighting = co_await pendingAmongTodaysOrders(_context, pending);
    } catch (const std::exception &error) {
        qWarning().noquote() << "❌ [PENDING ORDER LOOK-UP ERROR]: " + QString::fromUtf8(error.what());
        co_return result;
    }
    if (sighting.unreadable)
        _tell({.kind = SubmitStep::Kind::lookUpFailed});
    if (sighting.decided)
        co_return *sighting.decided;
    co_return cashierToTell(pending, sighting);
}

} // namespace dinevo
