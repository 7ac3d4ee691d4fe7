// Settling bills: a backend order (the mark-paid route only where the pay
// route is missing) and the local settlement from the backend's record, and
// the cart settled on the terminal alone.
#include "pos_test_fixture.h"
#include "restaurant/controllers/stores/kitchen_store.h"
#include "restaurant/controllers/stores/money_store.h"

#include "restaurant/controllers/stores/floor_store.h"
#include "restaurant/controllers/stores/pos_store.h"

#include <algorithm>

namespace dinevo::test {
namespace {

using PosPaymentTest = PosEngineTest;
using Ctl = PosStore;

// A card known by its number alone: the order id is left unset, so settling has to match it by
// order number. Tests that need a match by id set orderId themselves.
RestaurantKOT kotOf(const QString &id, const QString &orderNumber)
{
    RestaurantKOT kot;
    kot.id = id;
    kot.orderNumber = orderNumber;
    return kot;
}

// A running, unpaid order as the backend lists it, with "kot" as its raw status. The table code is
// the link by which a settlement finds the table to free.
RestaurantOrder orderOf(const QString &id, const QString &number, const QString &tableCode)
{
    RestaurantOrder order;
    order.id = id;
    order.orderNumber = number;
    order.tableCode = tableCode;
    order.rawStatus = "kot";
    return order;
}

// Checks each place a settlement touches: the KOT cards, the order copy, the table, the payment
// rows, the settled keys and the ongoing list. Each of the first three also holds a neighbour,
// ORD-15 or T-3, that must come through unchanged.
TEST_F(PosPaymentTest, PaidOrderLeavesTheBoardTheOngoingListAndItsTable)
{
    // A backend without the pay route: the mark-paid route stands in.
    backend.on("POST", "/api/v1/pos/orders/5/pay", FixtureReply::text(404, "<html>Not Found</html>"));
    backend.on("POST", "/api/v1/orders/5/status", FixtureReply::json(R"({"status": true})"));
    // Both lists answer with status false, so reading them again brings nothing that could replace
    // the local state. What is asserted below is the terminal's own settlement.
    backend.on("GET", "/api/v1/pos/tables", FixtureReply::json(R"({"status": false})"));
    backend.on("GET", "/api/v1/orders", FixtureReply::json(R"({"status": false})"));

    auto &c = *controller;
    // ORD-0005 is the same number as ORD-5 once zeros are dropped, so both cards leave. ORD-15
    // ends in the same digit and has to stay, which a loose text match would get wrong.
    c.kitchen().kots = QList<RestaurantKOT>{kotOf("1", "ORD-5"), kotOf("2", "ORD-15"), kotOf("3", "ORD-0005")};
    c.kitchen().orders = QList<RestaurantOrder>{orderOf("15", "ORD-15", "T-3"), orderOf("5", "ORD-5", "T-2")};
    auto busy = [](const QString &id, const QString &code) {
        RestaurantTable t = table(id, code);
        t.status = TableStatus::occupied;
        t.activeOrderTotal = 300;
        return t;
    };
    c.floor().tables = QList<RestaurantTable>{busy("2", "T-2"), busy("3", "T-3")};
    // The table to free is found through the paid order, T-2, not through the selection. Freeing
    // the selected table would clear T-3 while its order still runs.
    c.pos().selectedTable = c.floor().tables.value()[1]; // the POS has another table in hand
    EXPECT_EQ(c.pos().ongoingOrders().size(), 2);

    const auto settled = await(c.pos().payPosOrderApi(5, "Cash", 500.0));
    ASSERT_TRUE(settled);
    EXPECT_EQ(settled->said, (ToastRecord{ToastKind::success, "Payment of ₹500.00 settled for Order #5 via Cash!"}));
    EXPECT_FALSE(settled->alreadyPaid);
    const auto pay = backend.last("POST", "/api/v1/pos/orders/5/pay");
    ASSERT_TRUE(pay.has_value());
    // The pay route was tried first with the amount; only its HTML 404 led to the second call.
    EXPECT_TRUE(jsonEquals(pay->json(), R"({"payment_method": "cash", "amount": 500.0})"));
    EXPECT_TRUE(jsonEquals(backend.last("POST", "/api/v1/orders/5/status")->json(),
                           R"({"order_status": "paid", "status": "paid", "is_paid": 1, "payment_method": "cash"})"));

    // An order is marked settled under its id and under its normalised number, "ORD-5" becoming
    // "ord5". The number key is what catches a card without an order id.
    EXPECT_EQ(c.pos().settledOrderKeys.value(), (QSet<QString>{"id:5", "no:ord5"}));
    const auto cards = c.kitchen().kots.value();
    ASSERT_EQ(cards.size(), 1);
    EXPECT_EQ(cards[0].orderNumber, QStringLiteral("ORD-15"));

    const auto paid = c.kitchen().orders.value()[1];
    EXPECT_EQ(paid.status, OrderStatus::completed);
    EXPECT_TRUE(paid.isPaid);
    EXPECT_EQ(paid.paymentMethod, QStringLiteral("cash"));
    // The raw "kot" has to go with the payment, or the copy would say completed and in the kitchen
    // at once.
    EXPECT_FALSE(paid.rawStatus.has_value());
    EXPECT_EQ(c.kitchen().orders.value()[0].status, OrderStatus::inKitchen);

    EXPECT_EQ(c.floor().tables.value()[0].status, TableStatus::available); // the paid order's table
    EXPECT_DOUBLE_EQ(c.floor().tables.value()[0].activeOrderTotal, 0.0);
    EXPECT_EQ(c.floor().tables.value()[1].status, TableStatus::occupied);

    ASSERT_EQ(c.money().payments.value().size(), 1);
    EXPECT_EQ(c.money().payments.value()[0].orderNumber, QStringLiteral("ORD-5"));
    EXPECT_EQ(c.money().payments.value()[0].paymentMethod, QStringLiteral("cash"));

    const auto ongoing = c.pos().ongoingOrders();
    ASSERT_EQ(ongoing.size(), 1);
    EXPECT_EQ(ongoing[0].id, QStringLiteral("15"));

    // Numbers of another series than ids: order 5 is ORD-3, order 12 is ORD-5.
    // Paying order 5 leaves order 12 and its card alone.
    c.pos().settledOrderKeys = QSet<QString>{};
    RestaurantKOT ofFive = kotOf("8", "ORD-3");
    ofFive.orderId = 5;
    // Card 7 has only its number, ORD-5, and card 8 points to order 5 by id. Reading the paid id 5
    // as the number ORD-5 would take the wrong card off the board.
    c.kitchen().kots = QList<RestaurantKOT>{kotOf("7", "ORD-5"), ofFive};
    c.kitchen().orders = QList<RestaurantOrder>{orderOf("12", "ORD-5", "T-3"), orderOf("5", "ORD-3", "T-2")};
    EXPECT_TRUE(await(c.pos().payPosOrderApi(5, "Cash", 100.0)));
    ASSERT_EQ(c.kitchen().kots.value().size(), 1);
    EXPECT_EQ(c.kitchen().kots.value()[0].id, QStringLiteral("7"));
    EXPECT_FALSE(c.pos().settledOrderKeys.value().contains("no:ord5"));
    EXPECT_FALSE(c.kitchen().orders.value()[0].isPaid);
    EXPECT_TRUE(c.kitchen().orders.value()[1].isPaid);
    ASSERT_EQ(c.pos().ongoingOrders().size(), 1);
    EXPECT_EQ(c.pos().ongoingOrders()[0].id, QStringLiteral("12"));
    // The newest payment stands first; the one for ORD-5 from the first half is still in the list
    // behind it.
    EXPECT_EQ(c.money().payments.value()[0].orderNumber, QStringLiteral("ORD-3"));
}

// Goes through plain refusals first, then a retry, then two ways of learning that the order was
// paid before, and last two payments of one order at the same time. The steps share one
// controller, so the state left by one is the start of the next.
TEST_F(PosPaymentTest, RefusedPaymentChangesNothing)
{
    // A refusal is a failed payment with the backend's message; the mark-paid
    // route is never asked to turn it into "paid".
    const struct {
        const char *name;
        FixtureReply pay;
        const char *toast;
    } refusals[] = {
        {"status false", FixtureReply::json(R"({"status": false})"), "Failed to settle payment"},
        {"bank declined", FixtureReply::json(R"({"status": false, "message": "UPI payment declined by bank"})", 422),
         "UPI payment declined by bank"},
        {"order not found", FixtureReply::json(R"({"message": "Order not found"})", 404), "Order not found"},
    };
    // The mark-paid route would succeed if asked, so a call made by mistake would turn the refusal
    // into a paid order and fail the checks below.
    backend.on("POST", "/api/v1/orders/8/status", FixtureReply::json(R"({"status": true})"));
    auto &c = *controller;
    for (const auto &row : refusals) {
        SCOPED_TRACE(row.name);
        backend.clearRequests();
        backend.on("POST", "/api/v1/pos/orders/8/pay", row.pay);
        c.kitchen().orders = QList<RestaurantOrder>{orderOf("8", "ORD-8", "T-1")};
        c.kitchen().kots = QList<RestaurantKOT>{kotOf("1", "ORD-8")};

        const auto refused = await(c.pos().payPosOrderApi(8, "upi", 90.0));
        ASSERT_FALSE(refused);
        EXPECT_EQ(refused.error().kind, ApiErrorKind::refused);
        EXPECT_EQ(refused.error().message, QString::fromUtf8(row.toast));
        EXPECT_EQ(backend.count("POST", "/api/v1/orders/8/status"), 0);
        EXPECT_TRUE(c.pos().settledOrderKeys.value().isEmpty());
        EXPECT_EQ(c.kitchen().kots.value().size(), 1);
        EXPECT_FALSE(c.kitchen().orders.value()[0].isPaid);
        EXPECT_TRUE(c.money().payments.value().isEmpty());
        // The flag has to drop after a failure too, or the cashier could not try again.
        EXPECT_FALSE(c.pos().isSubmittingOrder.value());
    }

    // Trying again: the same payment carries the same idempotency key.
    backend.clearRequests();
    backend.on("POST", "/api/v1/pos/orders/8/pay", FixtureReply::json(R"({"status": false})"));
    EXPECT_FALSE(await(c.pos().payPosOrderApi(8, "upi", 90.0)));
    EXPECT_FALSE(await(c.pos().payPosOrderApi(8, "upi", 90.0)));
    // The key holds across a refusal as long as order, method and amount are the same, so a
    // backend that did take the first one can tell the second is no new payment.
    const auto tries = backend.requests("POST", "/api/v1/pos/orders/8/pay");
    ASSERT_EQ(tries.size(), 2);
    EXPECT_FALSE(tries[0].header("Idempotency-Key").isEmpty());
    EXPECT_EQ(tries[0].header("Idempotency-Key"), tries[1].header("Idempotency-Key"));

    // A refusal that marks the order paid is an order paid before: settled,
    // with no mark-paid call and no payment row.
    backend.on("POST", "/api/v1/pos/orders/8/pay", FixtureReply::json(R"({"status": false, "is_paid": 1})"));
    // The is_paid flag outweighs status false. The card for ORD-8 left by the last refusal row
    // goes, as after a normal payment, but no money was taken now, so no row is written.
    EXPECT_TRUE(await(c.pos().payPosOrderApi(8, "upi", 90.0)));
    EXPECT_TRUE(c.kitchen().kots.value().isEmpty());
    EXPECT_EQ(backend.count("POST", "/api/v1/orders/8/status"), 0);
    EXPECT_TRUE(c.money().payments.value().isEmpty());

    // One settlement of an order at a time; "already paid" is settled with the
    // method and amount the backend recorded (cash, 50), not with the UPI
    // chosen now, with no mark-paid call and no second payment row.
    backend.on("POST", "/api/v1/pos/orders/9/pay",
               FixtureReply::json(R"({"status": false, "message": "Order is already paid"})", 422).after(300));
    backend.on("GET", "/api/v1/orders/9", FixtureReply::json(R"({"status": true, "order": {"id": 9,
        "formatted_order_number": "ORD-9", "total": 50, "is_paid": 1, "payment_method": "cash",
        "payments": [{"payment_method": "cash", "amount": 50}]}})"));
    c.kitchen().orders = QList<RestaurantOrder>{orderOf("9", "ORD-9", "T-1")};
    // Started but not awaited, so this payment is still under way when the second press comes. The
    // second is turned away by the terminal itself with its own message.
    auto first = c.pos().payPosOrderApi(9, "UPI", 50.0);
    const auto second = await(c.pos().payPosOrderApi(9, "UPI", 50.0));
    ASSERT_FALSE(second);
    EXPECT_EQ(second.error().message, QStringLiteral("A payment for this order is already in progress"));
    const auto outcome = await(std::move(first));
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->alreadyPaid);
    // The words come from the record that was read, cash and ₹50.00, although UPI was pressed.
    EXPECT_EQ(outcome->said, (ToastRecord{ToastKind::info, "ORD-9 was already paid: ₹50.00 by Cash"}));
    EXPECT_EQ(backend.count("POST", "/api/v1/pos/orders/9/pay"), 0); // read paid first: nothing goes
    EXPECT_EQ(backend.count("POST", "/api/v1/orders/9/status"), 0);
    EXPECT_TRUE(c.kitchen().orders.value()[0].isPaid);
    // The order list and the index by id must tell the same method, since both are kept by the
    // terminal.
    EXPECT_EQ(c.kitchen().orders.value()[0].paymentMethod, QStringLiteral("cash"));
    EXPECT_EQ(c.pos().orderIndex.value("9").paymentMethod, QStringLiteral("cash"));
    EXPECT_TRUE(c.money().payments.value().isEmpty());
}

// A payment of one order is one intent until its outcome is known: after an
// answer that proves nothing, a press with another method reads the order and
// sends the first payment again (body and key); only a refusal lets the next
// method go under a key of its own.
TEST_F(PosPaymentTest, APaymentWhoseAnswerProvedNothingGoesAgainAsItWent)
{
    // The flag "unknown" marks answers that leave open whether money was taken: a 500, or a web
    // page in place of JSON, even with status 200. A 422 in JSON is a clear no. The last two
    // fields have defaults, so rows without a payment in between leave them out.
    const struct {
        const char *first;
        FixtureReply reply;
        bool unknown;
        const char *paidMeanwhile = nullptr; // how the order reads paid before the second press
        bool elsewhere = false;              // paid otherwise than the first payment went
    } rows[] = {
        {"server error", FixtureReply::json(R"({"message": "Server Error"})", 500), true},
        {"a web page with 200", FixtureReply::text(200, "<html>ok</html>"), true},
        {"a gateway page, then the order reads paid as the first payment left it",
         FixtureReply::text(504, "<html>Gateway Time-out</html>"), true,
         R"({"payment_method": "cash", "payments": [{"payment_method": "cash", "amount": 90}]})"},
        {"a gateway page, then the order reads paid by UPI on another terminal",
         FixtureReply::text(504, "<html>Gateway Time-out</html>"), true,
         R"({"payment_method": "upi", "payments": [{"payment_method": "upi", "amount": 90}]})", true},
        {"declined", FixtureReply::json(R"({"status": false, "message": "Declined"})", 422), false},
    };
    backend.on("POST", "/api/v1/orders/8/status", FixtureReply::json(R"({"status": true})"));
    auto &c = *controller;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.first);
        // Drops the open payment and the settled keys of the row before; with them the first press
        // here would not be a new payment.
        c.pos().reset();
        c.kitchen().orders = QList<RestaurantOrder>{orderOf("8", "ORD-8", "T-1")};
        backend.clearRequests();
        // The total equals the amount pressed, so the check of the bill passes and the payment
        // does go out.
        backend.on("GET", "/api/v1/orders/8", FixtureReply::json(R"({"status": true, "order": {"id": 8, "total": 90}})"));
        backend.on("POST", "/api/v1/pos/orders/8/pay", row.reply);
        EXPECT_FALSE(await(c.pos().payPosOrderApi(8, "Cash", 90.0)));
        // An unproven payment stays open with its method in lower case, and this is what a later
        // press repeats. A refusal closes it.
        EXPECT_EQ(c.pos().pendingPaymentMethod(8), row.unknown ? std::optional<QString>("cash") : std::nullopt);

        if (row.paidMeanwhile) {
            Json order = Json::parse(row.paidMeanwhile);
            // Completes the row's fragment into a paid order. Method and payments come from the
            // row, because they decide whether it is the first payment or somebody else's.
            order.update({{"id", 8}, {"total", 90}, {"is_paid", 1}});
            backend.on("GET", "/api/v1/orders/8", FixtureReply::json(Json{{"status", true}, {"order", order}}));
        }
        backend.on("POST", "/api/v1/pos/orders/8/pay",
                   FixtureReply::json(R"({"status": true, "order": {"id": 8, "is_paid": 1, "payment_method": "cash", "total": 90}})"));
        const auto outcome = await(c.pos().payPosOrderApi(8, "UPI", 90.0));
        ASSERT_TRUE(outcome);

        const auto pays = backend.requests("POST", "/api/v1/pos/orders/8/pay");
        // Where the order reads paid before the second press, only the first payment ever went.
        // Sending again there could charge the guest twice.
        ASSERT_EQ(pays.size(), row.paidMeanwhile ? 1 : 2);
        EXPECT_EQ(backend.count("POST", "/api/v1/orders/8/status"), 0);
        EXPECT_FALSE(c.pos().pendingPaymentMethod(8).has_value());
        // The first payment that went through is this terminal's payment, not
        // one "already paid" elsewhere; a payment taken otherwise is.
        EXPECT_EQ(outcome->alreadyPaid, row.elsewhere);
        // The recorded method is the backend's word, not the button's: in the declined row UPI is
        // sent, yet the reply says cash and cash is what counts.
        EXPECT_EQ(outcome->recordedMethod, QString::fromLatin1(row.elsewhere ? "upi" : "cash"));
        // Only one payment was sent in these rows, so there is no second one to compare.
        if (row.paidMeanwhile)
            continue;
        // Same key after an unproven answer, a different key after a refusal. Reusing the key for
        // UPI would tie two different payments together, and a new key for the repeat would hide
        // that it is the same one.
        EXPECT_EQ(pays[0].header("Idempotency-Key") == pays[1].header("Idempotency-Key"), row.unknown);
        EXPECT_TRUE(jsonEquals(pays[1].json(), row.unknown ? R"({"payment_method": "cash", "amount": 90.0})"
                                                          : R"({"payment_method": "upi", "amount": 90.0})"));
        // The order is read before each payment goes.
        EXPECT_EQ(backend.count("GET", "/api/v1/orders/8"), 2);
    }
}

// A new payment settles the bill as the backend holds it when it goes: the
// order is read first. Another terminal may have added to it (or cut it, or
// paid it) since this terminal read the bill the cashier is taking.
TEST_F(PosPaymentTest, APaymentTakesTheBillAsTheBackendHoldsItNow)
{
    // In the rows that go through, changedTo is null and is not looked at. A bill that moved stops
    // the payment in both directions, 150.5 as well as 60 against 90.
    const struct {
        const char *name;
        FixtureReply detail;
        const char *method;
        double amount;
        bool sent;              // the payment went to the backend
        const char *changedTo;  // refused: the bill as it stands
    } rows[] = {
        {"the bill as read", FixtureReply::json(R"({"status": true, "order": {"id": 8, "total": 90}})"), "Cash", 90.0, true,
         nullptr},
        {"a dish added on another terminal",
         FixtureReply::json(R"({"status": true, "order": {"id": 8, "formatted_order_number": "ORD-8", "total": 150.5}})"),
         "Cash", 90.0, false, "ORD-8 changed on another terminal: its bill is now ₹150.50. Check the bill and take the "
                              "payment again."},
        {"a line cancelled on another terminal",
         FixtureReply::json(R"({"status": true, "order": {"id": 8, "total": 60}})"), "UPI", 90.0, false,
         "Order #8 changed on another terminal: its bill is now ₹60.00. Check the bill and take the payment again."},
        {"within half a paisa", FixtureReply::json(R"({"status": true, "order": {"id": 8, "total": 90.004}})"), "Cash",
         90.0, true, nullptr},
        {"the detail not to be had", FixtureReply::json(R"({"message": "Server Error"})", 500), "Cash", 90.0, true, nullptr},
        {"another order's detail", FixtureReply::json(R"({"status": true, "order": {"id": 80, "total": 10}})"), "Cash",
         90.0, true, nullptr},
        {"put on due (no amount is taken)", FixtureReply::json(R"({"status": true, "order": {"id": 8, "total": 150,
            "customer_name": "Asha"}})"), "Due", 0.0, true, nullptr},
    };
    auto &c = *controller;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Each row has to begin without a settled key or an open payment for order 8, or the press
        // would not count as new.
        c.pos().reset();
        c.kitchen().orders = QList<RestaurantOrder>{orderOf("8", "ORD-8", "T-1")};
        c.money().payments = QList<RestaurantPayment>{};
        backend.clearRequests();
        // Both detail routes tell the same story, so the outcome does not hang on which one is
        // read.
        backend.on("GET", "/api/v1/orders/8", row.detail);
        backend.on("GET", "/api/v1/pos/orders/8", row.detail);
        backend.on("POST", "/api/v1/pos/orders/8/pay", FixtureReply::json(R"({"status": true})"));

        const auto outcome = await(c.pos().payPosOrderApi(8, row.method, row.amount));
        EXPECT_EQ(backend.count("POST", "/api/v1/pos/orders/8/pay"), row.sent ? 1 : 0);
        EXPECT_EQ(outcome.has_value(), row.sent);
        if (row.sent)
            continue;
        EXPECT_EQ(outcome.error().kind, ApiErrorKind::refused);
        EXPECT_EQ(outcome.error().message.toStdString(), row.changedTo);
        // The refusal carries the order as it was read, so a screen can show the new bill without
        // another request.
        const auto changed = PosStore::changedBill(outcome.error());
        ASSERT_TRUE(changed);
        EXPECT_EQ(changed->id, QStringLiteral("8"));
        EXPECT_FALSE(c.pos().pendingPaymentMethod(8).has_value()); // nothing is open: nothing went
        EXPECT_TRUE(c.pos().settledOrderKeys.value().isEmpty());
        EXPECT_FALSE(c.kitchen().orders.value()[0].isPaid);
        EXPECT_TRUE(c.money().payments.value().isEmpty());
        EXPECT_FALSE(c.pos().isSubmittingOrder.value());
        // News to this terminal: the orders and the tables are read again.
        EXPECT_TRUE(spinUntil([&] {
            return backend.count("GET", "/api/v1/pos/tables") > 0 && backend.count("GET", "/api/v1/orders") > 0;
        }));

        // The cashier takes the bill as it stands now: it goes.
        backend.on("GET", "/api/v1/orders/8",
                   FixtureReply::json(Json{{"status", true}, {"order", {{"id", 8}, {"total", changed->total}}}}));
        EXPECT_TRUE(await(c.pos().payPosOrderApi(8, row.method, changed->total)));
        const auto pay = backend.last("POST", "/api/v1/pos/orders/8/pay");
        ASSERT_TRUE(pay);
        EXPECT_DOUBLE_EQ(pay->json().at("amount").get<double>(), changed->total);
    }

    // Paid on another terminal meanwhile: settled as the backend recorded it,
    // and nothing is sent or recorded again.
    c.pos().reset();
    c.kitchen().orders = QList<RestaurantOrder>{orderOf("8", "ORD-8", "T-1")};
    c.money().payments = QList<RestaurantPayment>{};
    backend.clearRequests();
    backend.on("GET", "/api/v1/orders/8", FixtureReply::json(R"({"status": true, "order": {"id": 8,
        "formatted_order_number": "ORD-8", "total": 150, "is_paid": 1, "payment_method": "upi",
        "payments": [{"payment_method": "upi", "amount": 150}]}})"));
    // The amount pressed, 90, differs from the bill of 150 too, yet the answer is "already paid"
    // and not "changed": being paid is looked at first.
    const auto paid = await(c.pos().payPosOrderApi(8, "Cash", 90.0));
    ASSERT_TRUE(paid);
    EXPECT_TRUE(paid->alreadyPaid);
    EXPECT_EQ(paid->said, (ToastRecord{ToastKind::info, "ORD-8 was already paid: ₹150.00 by UPI"}));
    EXPECT_EQ(backend.count("POST", "/api/v1/pos/orders/8/pay"), 0);
    EXPECT_TRUE(c.money().payments.value().isEmpty());
}

// Each row signs out while the pay request is held open, sets up the next user's screens and only
// then lets the answer in. The payment must end as dropped, whichever way the backend answered.
TEST_F(PosPaymentTest, APaymentAnsweredAfterASignOutSettlesNothingForTheNextUser)
{
    // Answered after the reset, whatever the answer: the next user's copy of
    // the order, its KOT card and the toasts stay as they are.
    const struct {
        const char *name;
        FixtureReply pay;
    } answers[] = {
        {"taken", FixtureReply::json(R"({"status": true, "order": {"id": 8, "order_number": "ORD-8", "is_paid": 1,
            "payment_method": "cash", "total": 90}})")},
        {"declined", FixtureReply::json(R"({"status": false, "message": "UPI payment declined by bank"})", 422)},
        {"pay route missing, marked paid", FixtureReply::text(404, "<html>no</html>", "text/html")},
    };
    backend.on("POST", "/api/v1/orders/8/status", FixtureReply::json(R"({"status": true})"));
    // The standing reply says paid, while the queued one in the loop is served first and says
    // open. The read before the payment lets it go, and a later read would find it paid.
    backend.on("GET", "/api/v1/orders/8", FixtureReply::json(R"({"status": true, "order": {"id": 8, "is_paid": 1}})"));
    auto &c = *controller;
    for (const auto &row : answers) {
        SCOPED_TRACE(row.name);
        backend.clearRequests();
        backend.on("POST", "/api/v1/pos/orders/8/pay", row.pay);
        backend.queue("GET", "/api/v1/orders/8", FixtureReply::json(R"({"status": true, "order": {"id": 8, "total": 90}})"));
        c.kitchen().orders = QList<RestaurantOrder>{orderOf("8", "ORD-8", "T-1")};
        auto held = backend.hold("POST", "/api/v1/pos/orders/8/pay");
        auto payment = c.pos().payPosOrderApi(8, "cash", 90.0);
        // The request must have left before the sign-out; otherwise the reset would meet a payment
        // that had not been sent, which is another case.
        ASSERT_TRUE(held.waitForRequest());

        c.resetScopedState(); // signed out; the next user's screens load
        // Same id and number as the order being paid, so a late answer that looked it up again
        // would find this copy and mark it.
        c.kitchen().orders = QList<RestaurantOrder>{orderOf("8", "ORD-8", "T-1")};
        c.kitchen().kots = QList<RestaurantKOT>{kotOf("1", "ORD-8")};
        // Cleared before the release, so a toast found afterwards can only come from the late
        // answer.
        notice::clearHistory();
        held.release();

        const auto outcome = await(std::move(payment));
        ASSERT_FALSE(outcome);
        EXPECT_EQ(outcome.error().kind, ApiErrorKind::dropped);
        // Lets work that is still queued run before the checks, so a late change would show here.
        settle();
        EXPECT_FALSE(c.kitchen().orders.value()[0].isPaid);
        EXPECT_EQ(c.kitchen().kots.value().size(), 1);
        EXPECT_TRUE(c.money().payments.value().isEmpty());
        EXPECT_TRUE(notice::history().isEmpty()) << lastToastText().toStdString();
        // Counts most for the HTML 404 row, where a payment within the same session would go on to
        // this route.
        EXPECT_EQ(backend.count("POST", "/api/v1/orders/8/status"), 0); // no mark-paid on the old session's behalf
        EXPECT_FALSE(c.pos().isSubmittingOrder.value());
    }
}

TEST_F(PosPaymentTest, MergedOrderIsSettledAsTheBackendHoldsIt)
{
    // ORD-0048 was loaded as one line of 147; the table it was merged with
    // brought another line, and the backend holds 399.
    const char *merged = R"({"id": 48, "formatted_order_number": "ORD-0048", "order_type": "dine_in",
        "table_code": "T4", "sub_total": 380, "total_tax_amount": 19, "total": 399,
        "items": [{"id": 1, "item_name": "Masala Omelette", "quantity": 1, "price": 140, "amount": 140},
                  {"id": 2, "item_name": "Dal Makhani", "quantity": 1, "price": 240, "amount": 240}]})";
    // The paid flag stands beside the order and not in it, so the settlement has to take it from
    // there.
    backend.on("POST", "/api/v1/pos/orders/48/pay",
               FixtureReply::json(QByteArray(R"({"status": true, "is_paid": 1, "order": )") + merged
                                  + R"(})"));
    auto &c = *controller;
    RestaurantOrder before = orderOf("48", "ORD-0048", "T4");
    RestaurantCartItem omelette;
    omelette.menuItem = item("1", "Masala Omelette", 140);
    before.items = {omelette};
    before.subtotal = 140;
    before.taxAmount = 7;
    before.total = 147;
    c.kitchen().orders = QList<RestaurantOrder>{before};

    // The amount is the merged bill, not the 147 the terminal still holds. The local copy must not
    // be what the payment is judged by.
    EXPECT_TRUE(await(c.pos().payPosOrderApi(48, "Cash", 399.0)));

    // Used after the payment and again after the reload, so both have to give the same record.
    // Items and sums come from the backend, the paid state from the settlement.
    const auto checkMerged = [](const RestaurantOrder &order) {
        EXPECT_EQ(order.id, QStringLiteral("48"));
        EXPECT_DOUBLE_EQ(order.total, 399.0);
        EXPECT_DOUBLE_EQ(order.subtotal, 380.0);
        EXPECT_EQ(order.items.size(), 2);
        EXPECT_TRUE(order.isPaid);
        EXPECT_EQ(order.paymentMethod, QStringLiteral("cash"));
    };
    ASSERT_EQ(c.kitchen().orders.value().size(), 1);
    checkMerged(c.kitchen().orders.value()[0]);

    // The next load (still unpaid in a list that lags) shows the backend's
    // record, with what the terminal knows: it is paid, in cash.
    backend.on("GET", "/api/v1/orders",
               FixtureReply::json(QByteArray(R"({"status": true, "orders": [)") + merged + "]}"));
    // This list still shows the order without is_paid. Taking it over as it is would bring a paid
    // order back as open, so the load has to keep paid and cash from the terminal.
    await(c.kitchen().fetchOrdersApi());
    ASSERT_EQ(c.kitchen().orders.value().size(), 1);
    checkMerged(c.kitchen().orders.value()[0]);
}

TEST_F(PosPaymentTest, SettlingAnOrderLeavesTheOrderNumberedLikeItsId)
{
    // Order 30 is numbered "#12" (a number without its formatted form) and
    // runs; order 12 is settled, by Mark Paid or as a new cart billed at once.
    backend.on("POST", "/api/v1/pos/orders/12/pay", FixtureReply::json(R"({"status": true})"));
    // The new order gets id 12 and number 40, and the reply does not say paid, so a pay call to
    // order 12 follows. Both rounds thus settle the same id.
    backend.on("POST", "/api/v1/pos/orders",
               FixtureReply::json(R"({"status": true, "order": {"id": 12, "order_number": 40}})"));
    auto &c = *controller;
    for (const bool newCart : {false, true}) {
        SCOPED_TRACE(newCart ? "Bill on a new cart" : "Mark Paid by id");
        // What round one leaves behind, the settled keys and the index, would blur whether round
        // two touches order 30 by itself.
        c.pos().settledOrderKeys = QSet<QString>{};
        c.pos().orderIndex.clear();
        c.pos().ongoingPosOrders = QList<RestaurantOrder>{};
        RestaurantOrder thirty = RestaurantOrder::fromJson(
            Json::parse(R"({"id": 30, "order_number": 12, "order_status": "kot", "total": 80})"));
        // The test rests on this form: "#12" looks like the id of the order being settled. With
        // another form the mix-up could not happen and the checks would prove nothing.
        ASSERT_EQ(thirty.orderNumber, QStringLiteral("#12"));
        c.kitchen().orders = QList<RestaurantOrder>{thirty};

        if (newCart) {
            c.pos().addToCart(item("1", "Tea", 20));
            const auto reply = await(c.pos().submitPosOrderApi({"bill_payment"}, {.paymentMethod = "Cash", .paidAmount = 20.0})).reply;
            ASSERT_TRUE(reply.has_value());
            EXPECT_EQ(reply->value("status", Json()), true);
        } else {
            EXPECT_TRUE(await(c.pos().payPosOrderApi(12, "Cash", 20.0)));
        }

        const auto listed = c.kitchen().orders.value();
        // Searched by id, not by position, since the new cart may put an order of its own into the
        // list.
        const auto at = std::find_if(listed.begin(), listed.end(), [](const RestaurantOrder &o) { return o.id == "30"; });
        ASSERT_NE(at, listed.end());
        EXPECT_FALSE(at->isPaid);
        EXPECT_EQ(at->status, OrderStatus::inKitchen);
        ASSERT_EQ(c.pos().ongoingOrders().size(), 1);
        EXPECT_EQ(c.pos().ongoingOrders()[0].id, QStringLiteral("30"));
        // No key may lead to order 30, for instance "12" by way of its number; a lookup of order
        // 12 would then return the wrong bill.
        for (auto it = c.pos().orderIndex.cbegin(); it != c.pos().orderIndex.cend(); ++it)
            EXPECT_NE(it.value().id, QStringLiteral("30")) << it.key().toStdString();
    }
}

// Settles carts without a backend order: first an empty one, then a dine-in cart paid in cash,
// then a takeaway paid by UPI. The call answers directly and is not awaited.
TEST_F(PosPaymentTest, LocalSettlementRecordsTheCart)
{
    auto &c = *controller;
    // An empty cart is an error and leaves no payment behind, so a stray press cannot record a
    // bill of nothing.
    const auto empty = c.pos().completePayment("Cash");
    ASSERT_FALSE(empty);
    EXPECT_EQ(empty.error().message, QStringLiteral("No items in cart to bill."));
    EXPECT_TRUE(c.money().payments.value().isEmpty());

    RestaurantTable t3 = table("3", "T-3");
    t3.status = TableStatus::occupied;
    c.floor().tables = QList<RestaurantTable>{t3};
    c.pos().selectedTable = t3;
    c.pos().addToCart(item("1", "Tea", 20));
    c.pos().addToCart(item("1", "Tea", 20));
    const auto bill = c.pos().completePayment("Cash");
    ASSERT_TRUE(bill);

    ASSERT_EQ(c.money().payments.value().size(), 1);
    const auto cash = c.money().payments.value()[0];
    // Cash has no transaction id; the UPI payment further down gets one that begins with "TXN".
    EXPECT_FALSE(cash.transactionId.has_value());
    EXPECT_DOUBLE_EQ(cash.amount, 40.0);
    const auto order = c.kitchen().orders.value()[0];
    EXPECT_EQ(order.tableCode, QStringLiteral("T-3"));
    EXPECT_EQ(order.status, OrderStatus::completed);
    EXPECT_EQ(order.paymentMethod, QStringLiteral("Cash"));
    // The number is made up on the terminal, so the test derives the expected key from the order
    // instead of writing it out.
    EXPECT_TRUE(c.pos().settledOrderKeys.value().contains(Ctl::settledNumberKey(order.orderNumber)));
    EXPECT_EQ(c.floor().tables.value()[0].status, TableStatus::available);
    // The cart is emptied by the settlement, so a second press would meet the empty-cart error and
    // not bill the two teas again.
    EXPECT_TRUE(c.pos().cartItems.value().isEmpty());
    EXPECT_EQ(bill->orderNumber, order.orderNumber);
    EXPECT_DOUBLE_EQ(bill->total, 40.0);
    EXPECT_EQ(bill->paymentMethod, QStringLiteral("Cash"));

    c.pos().setOrderType(OrderType::takeaway);
    // The local t3 is still occupied, as the settlement changed the copy in the list. Putting it
    // back shows that a takeaway bill frees no table.
    c.floor().tables = QList<RestaurantTable>{t3};
    c.pos().addToCart(item("1", "Tea", 20));
    c.pos().completePayment("UPI");
    EXPECT_TRUE(c.money().payments.value()[0].transactionId.value_or("").startsWith("TXN"));
    // The payment row has the method in lower case, while the order and the bill above keep it as
    // it was passed, "Cash".
    EXPECT_EQ(c.money().payments.value()[0].paymentMethod, QStringLiteral("upi"));
    EXPECT_EQ(c.kitchen().orders.value()[0].tableCode, QStringLiteral("Takeaway"));
    EXPECT_EQ(c.floor().tables.value()[0].status, TableStatus::occupied);
}

} // namespace
} // namespace dinevo::test
