// The running order a cart adds to, read again before the cart goes to it:
// still open, or closed elsewhere (paid, cancelled, merged, gone), when the
// cashier is asked whether the cart goes as a new order instead.
#include "restaurant/controllers/stores/pos_store_submit_steps.h"

#include "restaurant/controllers/store_context.h"


#include "platform/property_group.h"
#include "restaurant/models/json_reader.h"
#include "restaurant/services/api_operations.h"
#include "restaurant/services/restaurant_api_service.h"

#include <stdexcept>

namespace dinevo {

namespace {

using namespace pos_submit;

// How an order record says it is no longer open for additions, or empty
// while it runs unpaid.
QString closedTextOf(const Json &order)
{
    // An absent field reads as an empty word, so it matches none of the tests below.
    const QString status = wordOf(order, "status");
    const QString orderStatus = wordOf(order, "order_status");
    const QString payment = wordOf(order, "payment_status");
    const QString isPaid = wordOf(order, "is_paid");
    const auto says = [&](const char *word) {
        return status == QLatin1String(word) || orderStatus == QLatin1String(word);
    };
    // The first match names the reason: a record both cancelled and flagged paid reads as
    // cancelled.
    if (says("cancelled") || says("canceled"))
        return QStringLiteral("was cancelled meanwhile");
    // Tested ahead of the completed case, so an order with status "completed" and is_paid "1" is
    // told as paid, not merely closed.
    if (isPaid == QLatin1String("1") || isPaid == QLatin1String("true") || payment == QLatin1String("paid")
        || says("paid"))
        return QStringLiteral("was paid meanwhile");
    if (says("merged"))
        return QStringLiteral("was merged into another order meanwhile");
    // Due closes the order even while its status still reads as running.
    if (wordOf(order, "payment_method") == QLatin1String("due") || payment == QLatin1String("due"))
        return QStringLiteral("was put on Due meanwhile");
    if (says("completed") || says("closed") || says("draft"))
        return QStringLiteral("was closed meanwhile");
    // A status not listed above, or none at all, counts as open.
    return {};
}

} // namespace

// Turns an addition whose order has closed into an offer of a new order. It sends nothing itself
// and gives no reply in any case; what follows depends on the cashier's answer.
QCoro::Task<std::optional<Json>> PosStore::_editClosedElsewhere(QStringList actions, SubmitOrderOptions options,
                                                                 RunningOrderCheck check, QString orderName)
{
    const auto session = _context.sessionGeneration();
    const QList<RestaurantCartItem> added = _addedCartLines();
    // Set before the options are copied into the offer, so the question left to the cashier
    // carries it.
    options.standalone = true;
    co_await _offerNewOrderInstead(check, orderName, added,
                                   {.actions = actions, .options = options, .editAdded = added});
    // After a change of session the submitting flag is left alone, since it may belong to the new
    // session.
    if (session != _context.sessionGeneration())
        co_return std::nullopt;
    isSubmittingOrder = false;
    co_return std::nullopt;
}

// Reads the order afresh and sorts it into open or closed. Wherever the reply proves neither, the
// check goes back with its initial state, so a network failure is not mistaken for a closed order.
QCoro::Task<PosStore::RunningOrderCheck> PosStore::_checkRunningOrder(qint64 orderId)
{
    RunningOrderCheck check;
    const ApiAnswer answer = co_await sendJson(_context.client(), "GET",
                                               QStringLiteral("/api/v1/pos/orders/") + QString::number(orderId),
                                               std::nullopt);
    const ApiHttpReply &wire = answer.wire;
    if (!wire.received || !wire.textDecoded)
        co_return check;
    // These two codes are an answer about the order itself; another failure, such as 500, leaves
    // no record below and decides nothing.
    if (wire.statusCode == 404 || wire.statusCode == 410) {
        check.state = RunningOrderCheck::closed;
        check.closedText = QStringLiteral("is no longer on the server");
        co_return check;
    }
    const Json *order = wire.isSuccess() ? JsonReader::object(answer.map, "order") : nullptr;
    // The record may sit under "order", under "data.order", or be "data" itself.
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
    // An id that is not a number parses to nothing and is refused here too. The order field is
    // already filled by now, so callers must go by the state, not by its presence.
    if (JsonReader::parseInteger(check.order->id.trimmed()) != std::optional<qint64>(orderId))
        co_return check; // another order's record tells nothing of this one
    check.closedText = closedTextOf(*order);
    check.state = check.closedText.isEmpty() ? RunningOrderCheck::open : RunningOrderCheck::closed;
    co_return check;
}

// Refreshes the running orders, then either tells that the order closed or leaves a question
// holding all that is needed to go on. Parameters are taken by value because they must outlive the
// awaits.
QCoro::Task<void> PosStore::_offerNewOrderInstead(RunningOrderCheck check, QString orderName,
                                                  QList<RestaurantCartItem> lines, NewOrderOffer offer)
{
    const auto session = _context.sessionGeneration();
    // What the table holds now, before anyone decides.
    co_await fetchOngoingOrdersApi({.showLoading = false});
    co_await _tellRunningOrdersChanged();
    if (session != _context.sessionGeneration())
        co_return;
    QString name = orderName.trimmed().isEmpty() ? QStringLiteral("The order") : orderName.trimmed();
    // "#58" keeps its sign, as a digit follows it.
    if (name.size() > 1 && name.front() == QLatin1Char('#') && name.at(1).isLetter())
        name.remove(0, 1); // "#ORD-0058" reads "ORD-0058"
    const QString closed = name + QLatin1Char(' ') + check.closedText + QLatin1Char('.');
    const bool billed = carriesPayment(offer.actions, offer.options.paymentMethod);
    if (billed || lines.isEmpty()) {
        // A bill's amount was that order's with the cart: it is not taken
        // for the cart alone. Without lines there is nothing to send.
        _tell({.kind = SubmitStep::Kind::runningOrderClosed, .order = name, .detail = check.closedText, .payment = billed});
        co_return;
    }
    const auto table = orderType.value() == OrderType::dineIn ? currentSelectedTable() : std::nullopt;
    // Reads for instance "ORD-0058 was paid meanwhile. Send Naan ×2 as a new order for T4?". One
    // arg call fills all three places, so a "%1" inside a dish name is not replaced.
    const QString question = QStringLiteral("%1 Send %2 as a new order%3?")
                                 .arg(closed, dishesText(lines),
                                      table ? QStringLiteral(" for ") + table->tableCode : QString());
    _leaveQuestion({.question = {.kind = CashierQuestion::Kind::sendAsNewOrder,
                                 .title = QStringLiteral("Order no longer open"),
                                 .text = question},
                    .actions = std::move(offer.actions),
                    .options = std::move(offer.options),
                    .editAdded = std::move(offer.editAdded),
                    .closedOrder = name,
                    .closedHow = check.closedText});
}

} // namespace dinevo
