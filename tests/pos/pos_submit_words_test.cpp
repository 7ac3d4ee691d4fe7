// What the cart and the payment dialog say as a submission ends: each step
// the POS store answers, in its words and notice kind, in the order it came.

#include "pos_fixture.h"

#include "restaurant/controllers/stores/pos_submit_answer.h"
#include "restaurant/views/widgets/submit_outcome.h"

namespace dinevo::test {
namespace {

// Checks how the steps of a submit answer turn into notices, by handing answers to
// pos::tellSubmitAnswer and comparing the whole notice history with the expected toasts. The first
// test runs a table of single steps, one per row, and pins both the kind and the exact words. The
// second covers what single steps cannot show: the order of several steps, and the silence of a
// dropped answer. The history is shared between calls, so it has to be cleared wherever a check
// must see only the latest answer.
class PosSubmitWordsTest : public PosFixture {};

using Kind = SubmitStep::Kind;

// Builds the error a failed step carries. mayHaveArrived follows from the kind alone: a refused
// request with status 422 gets false, while a time-out, a network error, an HTTP 500 or an
// unreadable answer gets true, since the server may have acted on it.
ApiError errorOf(ApiErrorKind kind, int status, QString message, QString backendMessage = {})
{
    ApiError error;
    error.kind = kind;
    error.httpStatus = status;
    error.message = std::move(message);
    error.backendMessage = std::move(backendMessage);
    error.mayHaveArrived = kind != ApiErrorKind::refused;
    return error;
}

TEST_F(PosSubmitWordsTest, EachStepIsSaidInItsWordsAndKind)
{
    // Serves as input and as expectation. A timed-out KOT repeats this message as it stands, while
    // a timed-out bill is given the same message and must still answer with the bill's own words,
    // so the advice about the kitchen does not appear for a payment.
    const QString lateOrder = QStringLiteral("No answer from the server. The order may have reached the kitchen — "
                                             "check Orders before sending again.");
    struct Row {
        const char *name;
        // Rows set just the fields that matter and leave the others at their defaults, and several
        // rows test exactly that gap. Without an order, a misplaced dish is reported as "not on
        // the table's running order"; with ORD-5 it is "not on ORD-5". Without a detail, an unpaid
        // step falls back to "Payment not recorded".
        SubmitStep step;
        // The toast kind cannot be derived from the step kind alone: Kind::payment is expected as
        // success, info or error, depending on what the settlement said and whether an error is
        // set. ToastKind::other comes out as info.
        ToastKind kind;
        // Compared in full, so a change of wording in the answer has to be made here too. For
        // placed steps the action decides: "kot" with number 105 gives "Order #105 processed
        // successfully!" and without a number drops the "#105", while the bill actions ignore the
        // number.
        QString words;
    };
    // For an unconfirmed order the payment flag chooses between the KOT and the bill advice. The
    // reason in brackets is the backend message, trimmed, so " Internal error " becomes "(Internal
    // error)"; with none, the status is used, as in "(HTTP 200)". The error's own message "x" must
    // not appear. A payment step works the other way round: it shows the message "Payment
    // declined", not the backend's "declined", and an error outranks a success in said, hence
    // "never shown".
    const QList<Row> rows = {
        {"busy", {.kind = Kind::busy}, ToastKind::info, "An order is being sent. Please wait for it to finish."},
        {"empty cart", {.kind = Kind::emptyCart}, ToastKind::error, "Cart is empty. Add items to place order."},
        {"unreadable price", {.kind = Kind::unreadablePrice}, ToastKind::error,
         "A dish in the cart has a price that cannot be read. Remove it before sending."},
        {"broke off", {.kind = Kind::brokeOff, .detail = "no client"}, ToastKind::error,
         "Failed to submit order: no client"},
        {"nothing new", {.kind = Kind::nothingNewForKitchen}, ToastKind::info, "No new items added to send to Kitchen"},
        {"KOT and print", {.kind = Kind::placed, .actions = {"kot", "kot_print"}, .number = "105"}, ToastKind::success,
         "KOT sent to kitchen & Bill generated"},
        {"KOT and bill print", {.kind = Kind::placed, .actions = {"kot_bill_print"}}, ToastKind::success,
         "KOT sent to kitchen & Bill generated"},
        {"bill", {.kind = Kind::placed, .actions = {"bill"}, .number = "105"}, ToastKind::success,
         "Bill generated successfully!"},
        {"bill print", {.kind = Kind::placed, .actions = {"bill_print"}}, ToastKind::success,
         "Bill generated successfully!"},
        {"bill paid", {.kind = Kind::placed, .actions = {"bill_payment"}, .number = "105"}, ToastKind::success,
         "Bill generated successfully!"},
        {"KOT numbered", {.kind = Kind::placed, .actions = {"kot"}, .number = "105"}, ToastKind::success,
         "Order #105 processed successfully!"},
        {"KOT unnumbered", {.kind = Kind::placed, .actions = {"kot"}}, ToastKind::success,
         "Order processed successfully!"},
        {"updated", {.kind = Kind::updated, .order = "ORD-5"}, ToastKind::success, "Order ORD-5 updated!"},
        {"put on another order than the table's",
         {.kind = Kind::putElsewhere, .elsewhere = "ORD-0061", .dishes = "Chicken 65"}, ToastKind::warning,
         "The server put Chicken 65 on ORD-0061, not on the table's running order. Check the table's orders."},
        {"put on another order than the edited one",
         {.kind = Kind::putElsewhere, .order = "ORD-5", .elsewhere = "ORD-9", .dishes = "Tea ×2"}, ToastKind::warning,
         "The server put Tea ×2 on ORD-9, not on ORD-5. Check the table's orders."},
        {"added to a paid order", {.kind = Kind::addedToPaidOrder, .elsewhere = "ORD-0058", .dishes = "Chicken 65"},
         ToastKind::warning,
         "The server added Chicken 65 to ORD-0058, which it shows as paid: Chicken 65 is not billed. Collect it "
         "before the guest leaves."},
        {"added to a paid order unnamed", {.kind = Kind::addedToPaidOrder, .dishes = "Naan"}, ToastKind::warning,
         "The server added Naan to the table's order, which it shows as paid: Naan is not billed. Collect it "
         "before the guest leaves."},
        {"unpaid in the payment's words", {.kind = Kind::unpaid, .order = "ORD-5", .detail = "Payment declined"},
         ToastKind::error, "Payment declined — Order ORD-5 is placed but not paid"},
        {"unpaid without words or name", {.kind = Kind::unpaid}, ToastKind::error, "Payment not recorded"},
        {"refused", {.kind = Kind::failed, .error = errorOf(ApiErrorKind::refused, 422, "Table is busy")},
         ToastKind::error, "Table is busy"},
        {"KOT timed out", {.kind = Kind::mayHaveArrived, .error = errorOf(ApiErrorKind::timeOut, 0, lateOrder)},
         ToastKind::error, lateOrder},
        {"KOT dropped",
         {.kind = Kind::mayHaveArrived, .error = errorOf(ApiErrorKind::network, 0, "Connection error: closed")},
         ToastKind::error,
         "No answer from the server. The order may have reached the kitchen: press KOT again to finish it (it is "
         "not cooked twice)."},
        {"KOT server error",
         {.kind = Kind::mayHaveArrived, .error = errorOf(ApiErrorKind::httpStatus, 500, "x", " Internal error ")},
         ToastKind::error,
         "The server's answer could not be used (Internal error). The order may have reached the kitchen: press "
         "KOT again to finish it (it is not cooked twice)."},
        {"bill timed out",
         {.kind = Kind::mayHaveArrived, .payment = true, .error = errorOf(ApiErrorKind::timeOut, 0, lateOrder)},
         ToastKind::error,
         "No answer from the server. The bill may have been booked: press \"Finish the pending bill\" to finish it "
         "(it is not booked twice)."},
        {"bill page",
         {.kind = Kind::mayHaveArrived, .payment = true, .error = errorOf(ApiErrorKind::unreadable, 200, "x")},
         ToastKind::error,
         "The server's answer could not be used (HTTP 200). The bill may have been booked: press \"Finish the "
         "pending bill\" to finish it (it is not booked twice)."},
        {"look-up failed", {.kind = Kind::lookUpFailed}, ToastKind::warning,
         "Could not check whether the last order reached the server. Nothing was sent; try again in a moment."},
        {"closed, nothing sent", {.kind = Kind::runningOrderClosed, .order = "ORD-5", .detail = "is no longer on the server"},
         ToastKind::error, "ORD-5 is no longer on the server. Nothing was sent."},
        {"closed, nothing billed",
         {.kind = Kind::runningOrderClosed, .order = "ORD-0058", .detail = "was paid meanwhile", .payment = true},
         ToastKind::error, "ORD-0058 was paid meanwhile. Nothing was billed; bill the cart again for its own amount."},
        {"declined", {.kind = Kind::declined, .order = "ORD-0058", .detail = "was paid meanwhile"}, ToastKind::info,
         "ORD-0058 was paid meanwhile. The cart was not sent."},
        // The payment taken within the submission: the settlement's words in
        // their kind, anything but a success as information; a failure in its
        // own words.
        {"payment settled",
         {.kind = Kind::payment, .said = {ToastKind::success, "Payment of ₹500.00 settled for Order #5 via Cash!"}},
         ToastKind::success, "Payment of ₹500.00 settled for Order #5 via Cash!"},
        {"payment found already paid",
         {.kind = Kind::payment, .said = {ToastKind::info, "ORD-9 was already paid: ₹50.00 by Cash"}}, ToastKind::info,
         "ORD-9 was already paid: ₹50.00 by Cash"},
        {"payment said plainly", {.kind = Kind::payment, .said = {ToastKind::other, "Settled"}}, ToastKind::info,
         "Settled"},
        {"payment refused",
         {.kind = Kind::payment, .error = errorOf(ApiErrorKind::refused, 422, "Payment declined", "declined")},
         ToastKind::error, "Payment declined"},
        {"payment unanswered",
         {.kind = Kind::payment, .error = errorOf(ApiErrorKind::timeOut, 0, "No answer from the server"),
          .said = {ToastKind::success, "never shown"}},
         ToastKind::error, "No answer from the server"},
    };
    for (const Row &row : rows) {
        // Adds the row's name to a failure, as the rows share one expectation and could not be
        // told apart otherwise. EXPECT_EQ lets the remaining rows run after a mismatch.
        SCOPED_TRACE(row.name);
        // Without this the toasts of earlier rows would still be in the list, and the comparison
        // with a single record would fail from the second row on.
        notice::clearHistory();
        // The answer carries one step and neither a reply nor a question, so whatever is said can
        // come only from that step.
        pos::tellSubmitAnswer(SubmitAnswer{.reply = std::nullopt, .question = std::nullopt, .steps = {row.step}},
                              controller->pos());
        // Comparing the whole list also catches a step that is said twice or not at all. The
        // brackets around the list are needed because the preprocessor would otherwise split the
        // macro's arguments at the comma inside the braces.
        EXPECT_EQ(notice::history(), (QList<ToastRecord>{{row.kind, row.words}}));
    }
}

// Steps are said first to last; an answer of an ended session says nothing.
TEST_F(PosSubmitWordsTest, StepsAreSaidInOrderAndADroppedAnswerIsSilent)
{
    // The two steps differ in kind and in words, so swapping them would change the history. The
    // answer is const and serves below as the model for the dropped one.
    const SubmitAnswer finished{.reply = std::nullopt,
                                .question = std::nullopt,
                                .steps = {{.kind = Kind::nothingNewForKitchen}, {.kind = Kind::updated, .order = "ORD-5"}}};
    // Nothing is cleared before this call, so the check relies on the history being empty when the
    // test starts.
    pos::tellSubmitAnswer(finished, controller->pos());
    EXPECT_EQ(notice::history(), (QList<ToastRecord>{{ToastKind::info, "No new items added to send to Kitchen"},
                                                     {ToastKind::success, "Order ORD-5 updated!"}}));

    // Removes the two toasts just checked; otherwise the history could not be empty at the end,
    // however silent the dropped answer is.
    notice::clearHistory();
    SubmitAnswer dropped = finished;
    // The copy keeps both steps and differs in this flag alone. The same steps spoke a moment ago,
    // so an empty history can be put down to the flag and not to a lack of anything to say.
    dropped.dropped = true;
    pos::tellSubmitAnswer(dropped, controller->pos());
    EXPECT_TRUE(notice::history().isEmpty());
}

} // namespace
} // namespace dinevo::test
