/*
 * Turns the steps of a submit answer into notices, in the order the steps came. tellSubmitAnswer()
 * walks the answer, and tellStep() hands each step by its kind to one of four helpers, which picks
 * the wording and the severity. Nothing is stored between steps; the store is passed along for the
 * text of a locked cart. newOrderWords() and mayHaveArrivedWords() only build text and show
 * nothing themselves.
 */
#include "restaurant/views/widgets/submit_outcome.h"

#include "platform/notices.h"

namespace dinevo::pos {

namespace {

// A submission that sent nothing, or nothing new: the cart stays as it was.
void tellNothingSent(const SubmitStep &step, const PosStore &pos)
{
    using Kind = SubmitStep::Kind;
    // These cases must match the group that tellStep() sends here: a kind routed here without a
    // case of its own falls to the default and shows nothing.
    switch (step.kind) {
    case Kind::busy:
        notice::info(PosStore::orderOnItsWayText());
        return;
    case Kind::emptyCart:
        notice::error(QStringLiteral("Cart is empty. Add items to place order."));
        return;
    case Kind::unreadablePrice:
        notice::error(QStringLiteral("A dish in the cart has a price that cannot be read. Remove it before sending."));
        return;
    case Kind::nothingNewForKitchen:
        notice::info(QStringLiteral("No new items added to send to Kitchen"));
        return;
    case Kind::lookUpFailed:
        notice::warning(QStringLiteral("Could not check whether the last order reached the server. "
                                       "Nothing was sent; try again in a moment."));
        return;
    case Kind::cartLocked:
        notice::warning(pos.cartLockedText());
        return;
    case Kind::runningOrderClosed: {
        // Built from two fragments: with order "Order 12" and detail "is closed" the notice begins
        // "Order 12 is closed." and the sentence chosen by step.payment follows it.
        const QString closed = step.order + QLatin1Char(' ') + step.detail + QLatin1Char('.');
        notice::error(closed + (step.payment ? QStringLiteral(" Nothing was billed; bill the cart again for its own amount.")
                                             : QStringLiteral(" Nothing was sent.")));
        return;
    }
    case Kind::declined:
        notice::info(step.order + QLatin1Char(' ') + step.detail + QStringLiteral(". The cart was not sent."));
        return;
    default:
        return;
    }
}

// Where the order went: placed, updated, or its lines put on another order.
void tellWhereTheOrderWent(const SubmitStep &step)
{
    using Kind = SubmitStep::Kind;
    switch (step.kind) {
    case Kind::placed:
        notice::success(newOrderWords(step.actions, step.number));
        return;
    case Kind::updated:
        notice::success(QStringLiteral("Order ") + step.order + QStringLiteral(" updated!"));
        return;
    case Kind::putElsewhere:
        // All three values go into one arg() call, so a dish name that itself contains "%2" is not
        // filled in again.
        notice::warning(QStringLiteral("The server put %1 on %2, not on %3. Check the table's orders.")
                            .arg(step.dishes, step.elsewhere,
                                 step.order.isEmpty() ? QStringLiteral("the table's running order") : step.order));
        return;
    case Kind::addedToPaidOrder:
        // %1 stands twice in the text and one argument fills both places, so the dishes are named
        // again as the unbilled part.
        notice::warning(QStringLiteral("The server added %1 to %2, which it shows as paid: %1 is not billed. "
                                       "Collect it before the guest leaves.")
                            .arg(step.dishes,
                                 step.elsewhere.isEmpty() ? QStringLiteral("the table's order") : step.elsewhere));
        return;
    default:
        return;
    }
}

// A submission that broke off, failed or left its outcome open.
void tellWhatWentWrong(const SubmitStep &step)
{
    using Kind = SubmitStep::Kind;
    switch (step.kind) {
    case Kind::brokeOff:
        notice::error(QStringLiteral("Failed to submit order: ") + step.detail);
        return;
    case Kind::unpaid: {
        QString message = step.detail.isEmpty() ? QStringLiteral("Payment not recorded") : step.detail;
        // A known order means the order itself went through and only the payment did not. With
        // detail "Card declined" and order "12" the cashier reads "Card declined — Order 12 is
        // placed but not paid".
        if (!step.order.isEmpty())
            message += QStringLiteral(" — Order ") + step.order + QStringLiteral(" is placed but not paid");
        notice::error(message);
        return;
    }
    case Kind::failed:
        notice::error(step.error ? step.error->message : QString());
        return;
    case Kind::mayHaveArrived:
        // A step without an error is worded from a default ApiError, so the outcome is still told
        // as open.
        notice::error(mayHaveArrivedWords(step.error.value_or(ApiError{}), step.payment));
        return;
    default:
        return;
    }
}

// A payment, in its settlement's words.
void tellPayment(const SubmitStep &step)
{
    // An error outranks the settlement's own words. Of those, only success keeps its kind; other
    // toast kinds are shown as info.
    if (step.error)
        notice::error(step.error->message);
    else if (step.said.kind == ToastKind::success)
        notice::success(step.said.text);
    else
        notice::info(step.said.text);
}

// Routes a step to its helper. The switch has no default, so a compiler that warns about unhandled
// enumerators can point out a newly added kind; the helpers have defaults and would stay silent. A
// new kind therefore needs a case both here and in its helper.
void tellStep(const SubmitStep &step, const PosStore &pos)
{
    using Kind = SubmitStep::Kind;
    switch (step.kind) {
    case Kind::busy:
    case Kind::emptyCart:
    case Kind::unreadablePrice:
    case Kind::nothingNewForKitchen:
    case Kind::lookUpFailed:
    case Kind::cartLocked:
    case Kind::runningOrderClosed:
    case Kind::declined:
        tellNothingSent(step, pos);
        return;
    case Kind::placed:
    case Kind::updated:
    case Kind::putElsewhere:
    case Kind::addedToPaidOrder:
        tellWhereTheOrderWent(step);
        return;
    case Kind::brokeOff:
    case Kind::unpaid:
    case Kind::failed:
    case Kind::mayHaveArrived:
        tellWhatWentWrong(step);
        return;
    case Kind::payment:
        tellPayment(step);
        return;
    }
}

} // namespace

void tellSubmitAnswer(const SubmitAnswer &answer, const PosStore &pos)
{
    // Checked before the loop, so a dropped answer shows none of its steps, not even those that
    // succeeded.
    if (answer.dropped)
        return;
    for (const SubmitStep &step : answer.steps)
        tellStep(step, pos);
}

QString newOrderWords(const QStringList &actions, const std::optional<QString> &orderNumber)
{
    // The kitchen actions are tested first and win over the bill ones: {"kot_print", "bill"} gives
    // the KOT text. contains() compares whole entries, so "kot_bill_print" does not count as
    // "bill_print".
    if (actions.contains(QStringLiteral("kot_print")) || actions.contains(QStringLiteral("kot_bill_print")))
        return QStringLiteral("KOT sent to kitchen & Bill generated");
    if (actions.contains(QStringLiteral("bill")) || actions.contains(QStringLiteral("bill_print"))
        || actions.contains(QStringLiteral("bill_payment")))
        return QStringLiteral("Bill generated successfully!");
    // Reached when none of the actions above was pressed: {"kot"} with number "57" gives "Order
    // #57 processed successfully!".
    if (orderNumber)
        return QStringLiteral("Order #") + *orderNumber + QStringLiteral(" processed successfully!");
    return QStringLiteral("Order processed successfully!");
}

QString mayHaveArrivedWords(const ApiError &error, bool payment)
{
    if (!payment && error.kind == ApiErrorKind::timeOut)
        return error.message; // the order road's own words for a time-out
    // A time-out gets this far only for a payment. Errors other than a time-out or a lost network
    // quote the backend's trimmed message, or the status when that message is blank: a blank
    // message with status 502 reads "(HTTP 502)".
    const QString what = error.kind == ApiErrorKind::timeOut || error.kind == ApiErrorKind::network
                             ? QStringLiteral("No answer from the server.")
                             : QStringLiteral("The server's answer could not be used (%1).")
                                   .arg(error.backendMessage.trimmed().isEmpty()
                                            ? QStringLiteral("HTTP %1").arg(error.httpStatus)
                                            : error.backendMessage.trimmed());
    // The ending tells the cashier which button completes the pending submission, so it has to
    // follow what was submitted: the bill for a payment, KOT for an order.
    return payment ? what + QStringLiteral(" The bill may have been booked: press \"Finish the pending bill\" to "
                                           "finish it (it is not booked twice).")
                   : what + QStringLiteral(" The order may have reached the kitchen: press KOT again to finish it "
                                           "(it is not cooked twice).");
}

} // namespace dinevo::pos
