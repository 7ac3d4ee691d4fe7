// Order submission: the new-order payload and its follow-ups, refusals, the
// pay-at-once path, and additions to a reopened order.
#include "pos_test_fixture.h"
#include "restaurant/controllers/stores/kitchen_store.h"

#include "restaurant/controllers/stores/floor_store.h"
#include "restaurant/controllers/stores/pos_store.h"

#include <QScopeGuard>

#include <algorithm>

#include <limits>
#include <optional>
#include <string>

namespace dinevo::test {
namespace {

// Drives the order submission of the POS store against a scripted backend and checks what comes of
// it: the requests that went out, the state left in the cart, kitchen and floor stores, and the
// answer handed back. That answer carries a reply, a list of steps and sometimes a question for
// the cashier, and it has to be read as a whole, because a reply alone does not mean that the
// order was accepted. Replies are scripted before the call, queued ones being used up ahead of the
// standing one for the same route. Tests that loop over rows share one controller, so leftovers of
// a row must be cleared before the next. The derived fixture further down starts from an order
// already opened for additions.
class PosSubmitTest : public PosEngineTest {
protected:
    void SetUp() override
    {
        PosEngineTest::SetUp();
        // With one tax of 9 percent, a single Paneer at 100 gives 9.00 of tax and a total of 109.
        // The literal amounts in the payloads and the 109.0 paid in later tests follow from this,
        // so changing the rate or the price here breaks them.
        controller->pos().posTaxes = QList<PosTax>{posTax(1, "GST", 9)};
        paneer = item("1", "Paneer", 100, QList<qint64>{1});
        paneer.modifierGroups = {RestaurantModifierGroup{
            "Add", "Modifiers", false, true,
            {RestaurantModifierItem{"9", "Extra", 0}, RestaurantModifierItem{"abc", "Odd", 0}}}};
    }

    // Returns the keys in the order the object iterates them. Comparing the result with a
    // QStringList therefore checks the sequence of the keys as well as their presence, and a
    // missing or extra key shows up by name in the failure.
    QStringList keysOf(const Json &object)
    {
        QStringList keys;
        for (auto it = object.begin(); it != object.end(); ++it)
            keys.append(QString::fromStdString(it.key()));
        return keys;
    }

    // GoogleTest builds a new fixture object for each test, so a test may alter this item without
    // affecting the others. Its id is text here and goes out as the number 1. One of its two
    // modifier ids is a number in text form and the other is not, which the payload test relies
    // on.
    RestaurantMenuItem paneer;
};

// Submits one dine-in cart and compares the recorded request body with a complete literal, so an
// added, dropped or retyped field fails the test. The second half sends a takeaway from the same
// controller, to show that a guest count set beforehand does not leak into an order type that has
// no use for it.
TEST_F(PosSubmitTest, NewOrderPayloadCarriesEveryKeyWithItsType)
{
    backend.on("POST", "/api/v1/pos/orders",
               FixtureReply::json(R"({"status": true, "order": {"id": 105, "order_number": "105"}})"));
    backend.on("GET", "/api/v1/kots", FixtureReply::json(R"({"status": true, "kots": []})"));
    auto &c = *controller;
    // Both options of the group are chosen, with the ids "9" and "abc". The payload is expected to
    // carry modifier_ids [9]: the id that is not a number is left out instead of being sent as
    // text or as 0. Both options cost 0, so the line stays at 100.
    c.pos().addCartItemWithCustomization(paneer, paneer.modifierGroups[0].options, 1, std::nullopt);
    c.pos().selectedTable = table("4", "T-4");
    // A count of zero does not go out as zero: the payload below has "pax": 1 for this table.
    c.pos().paxCount = 0;

    const SubmitAnswer answer = await(c.pos().submitPosOrderApi({"kot"}));
    const auto &reply = answer.reply;

    // ASSERT and not EXPECT, because the test has to stop here if there is no value; the lines
    // after it dereference optionals, and doing that on an empty one is undefined behaviour.
    ASSERT_TRUE(reply.has_value());
    const auto request = backend.last("POST", "/api/v1/pos/orders");
    ASSERT_TRUE(request.has_value());
    const Json body = request->json();
    // The same facts go out under several names, such as sub_total and subtotal, or send_kot,
    // create_kot and is_kot, and each has its own type. Note the tax: 9 percent of 100 is the text
    // "9.00" inside the taxes list but the number 9.0 in tax_amount. The table id, text "4" in the
    // store, becomes a number.
    EXPECT_TRUE(jsonEquals(body, R"({
      "items": [{"id": 1, "item_id": 1, "name": "Paneer", "quantity": 1, "price": 100.0, "total": 100.0,
                 "variant_id": null, "note": "", "modifier_ids": [9]}],
      "customer": {"name": "Walk-in Guest", "phone": "", "email": ""},
      "taxes": [{"id": 1, "tax_id": 1, "tax_name": "GST", "tax_percent": 9.0, "amount": "9.00"}],
      "actions": ["kot"], "send_kot": true, "create_kot": true, "is_kot": 1,
      "order_type": "dine_in", "order_type_id": 1, "order_type_name": "Dine In",
      "table_id": 4, "pax": 1, "sub_total": 100.0, "subtotal": 100.0,
      "discount_type": "percent", "discount_value": 0.0, "discount_amount": 0.0,
      "tax_amount": 9.0, "total": 109.0, "note": ""})"));
    // Checks the sequence of the keys in addition to the content compared above. A new field in
    // the payload has to be added both here and in the literal.
    EXPECT_EQ(keysOf(body), (QStringList{"items", "customer", "taxes", "actions", "send_kot", "create_kot", "is_kot",
                                         "order_type", "order_type_id", "order_type_name", "table_id", "pax",
                                         "sub_total", "subtotal", "discount_type", "discount_value",
                                         "discount_amount", "tax_amount", "total", "note"}));

    EXPECT_EQ(backend.count("GET", "/api/v1/kots"), 1); // awaited before returning
    EXPECT_TRUE(c.pos().cartItems.value().isEmpty());
    EXPECT_TRUE(c.pos().settledOrderKeys.value().isEmpty()); // a KOT order is still running
    EXPECT_EQ(stepsOf(answer), QStringList{"placed number=105 actions=kot"});
    EXPECT_TRUE(notice::history().isEmpty()) << lastToastText().toStdString(); // the cart says it
    EXPECT_FALSE(c.pos().isSubmittingOrder.value());

    // Guests are counted at a table only: a takeaway after a dine-in cart of
    // three carries no count.
    c.pos().paxCount = 3;
    c.pos().setOrderType(OrderType::takeaway);
    c.pos().addToCart(paneer);
    ASSERT_TRUE(await(c.pos().submitPosOrderApi({"kot"})).reply.has_value());
    EXPECT_FALSE(backend.last("POST", "/api/v1/pos/orders")->json().contains("pax"));
}

// Sends three times from one controller: a takeaway whose order type comes from the backend's
// list, a delivery through a platform, and finally nothing. The first two are accepted and empty
// the cart, which is what makes the third call a submission of an empty cart. The scripted reply
// holds no order, so the "placed" steps carry no number.
TEST_F(PosSubmitTest, OrderTypesFromTheBackendAndDeliveryKeys)
{
    backend.on("POST", "/api/v1/pos/orders", FixtureReply::json(R"({"status": true})"));
    auto &c = *controller;
    // A backend order type with its own slug, id and name. The takeaway payload is expected to use
    // those three, "take-away", 11 and "Parcel", and not a wording derived from the enum value.
    PosOrderType parcel;
    parcel.id = 11;
    parcel.slug = "take-away";
    parcel.orderTypeName = "Parcel";
    parcel.type = "pickup";
    c.pos().posOrderTypes = QList<PosOrderType>{parcel};
    // The table is chosen before the type changes to takeaway. The payload must not contain
    // table_id afterwards, or the parcel would be booked on table 4.
    c.pos().selectedTable = table("4", "T-4");

    c.pos().setOrderType(OrderType::takeaway);
    c.pos().addToCart(paneer);
    EXPECT_EQ(stepsOf(await(c.pos().submitPosOrderApi({"bill"}))), QStringList{"placed actions=bill"});
    Json body = backend.last("POST", "/api/v1/pos/orders")->json();
    EXPECT_EQ(body["order_type"], "take-away");
    EXPECT_EQ(body["order_type_id"], 11);
    EXPECT_EQ(body["order_type_name"], "Parcel");
    EXPECT_FALSE(body.contains("table_id"));
    // The action was "bill", which asks for no kitchen ticket, so the flag is 0 here and 1 for the
    // "kot" action in the payload test.
    EXPECT_EQ(body["is_kot"], 0);

    // The platform's id 3 is expected twice in the payload, as order_type_id and as
    // delivery_platform_id, and its name twice as well, as delivery_platform and platform. The
    // list of backend order types still holds only the parcel type, which must not be used for a
    // delivery.
    c.pos().setOrderType(OrderType::delivery, {.platform = "Zomato", .platformId = 3});
    c.pos().deliveryFee = 25.5;
    RestaurantDeliveryExecutive rider;
    rider.id = "8";
    c.pos().selectedDeliveryExecutive = rider;
    c.pos().addToCart(paneer);
    EXPECT_EQ(stepsOf(await(c.pos().submitPosOrderApi({"kot_print"}))), QStringList{"placed actions=kot_print"});
    body = backend.last("POST", "/api/v1/pos/orders")->json();
    EXPECT_EQ(body["order_type"], "delivery");
    EXPECT_EQ(body["order_type_id"], 3);
    EXPECT_EQ(body["delivery_platform"], "Zomato");
    EXPECT_EQ(body["platform"], "Zomato");
    EXPECT_EQ(body["delivery_fee"], 25.5);
    EXPECT_EQ(body["delivery_platform_id"], 3);
    // Unlike the platform's id, the rider's id goes out as text, just as the store holds it. A
    // change to a number would alter the payload and fail here.
    EXPECT_EQ(body["delivery_executive_id"], "8");

    // The accepted delivery emptied the cart. With no lines there is no reply to hand back, and
    // the reason is given as a step, so a caller has to look at the steps when the reply is
    // missing.
    const SubmitAnswer empty = await(c.pos().submitPosOrderApi({"kot"}));
    EXPECT_FALSE(empty.reply.has_value());
    EXPECT_EQ(stepsOf(empty), QStringList{"emptyCart"});
    EXPECT_TRUE(notice::history().isEmpty()) << lastToastText().toStdString();
}

// The refusal carries an order object with id 9, and the board holds a card for ORD-9. This shows
// that "status": false decides alone: the order in the reply is not paid, not marked as settled,
// and its card is not taken off the board.
TEST_F(PosSubmitTest, RefusedNewOrderChangesNothingButItsMessage)
{
    backend.on("POST", "/api/v1/pos/orders",
               FixtureReply::json(R"({"status": false, "message": "Table is busy", "order": {"id": 9, "order_number": "9"}})"));
    auto &c = *controller;
    c.pos().addToCart(paneer);
    // A refused submission must keep the id of the draft the cart came from, as well as the cart
    // itself. Both are checked after each round.
    c.pos().draftOrderId = 40;
    RestaurantKOT kot;
    kot.id = "1";
    kot.orderNumber = "ORD-9";
    c.kitchen().kots = QList<RestaurantKOT>{kot};

    // The cart is filled once, before the loop. Finding exactly one line in the second round
    // therefore also proves that the first refusal neither emptied nor doubled it. The recorded
    // requests are cleared per round, so that the count of pay calls belongs to the round under
    // test.
    for (const QStringList &actions : {QStringList{"kot"}, QStringList{"bill_payment"}}) {
        SCOPED_TRACE(actions.join(",").toStdString());
        backend.clearRequests();
        const SubmitAnswer answer = await(c.pos().submitPosOrderApi(actions, {.paymentMethod = "Cash", .paidAmount = 100.0}));
        // A refusal still has a reply, because the backend did answer. Whether the order was taken
        // is told by the step, "failed" here, and not by the presence of the reply.
        ASSERT_TRUE(answer.reply.has_value());
        EXPECT_EQ(stepsOf(answer), QStringList{"failed error=Table is busy"});
        EXPECT_EQ(c.pos().cartItems.value().size(), 1);
        EXPECT_EQ(c.pos().draftOrderId, 40);
        EXPECT_TRUE(c.pos().settledOrderKeys.value().isEmpty());
        EXPECT_EQ(c.kitchen().kots.value().size(), 1);
        EXPECT_EQ(backend.count("POST", "/api/v1/pos/orders/9/pay"), 0);
        EXPECT_FALSE(c.pos().isSubmittingOrder.value());
    }
    // A field's own error says more than the generic message, as in the back office.
    backend.on("POST", "/api/v1/pos/orders", FixtureReply::json(R"({"status": false,
        "message": "The given data was invalid.", "errors": {"items.0.quantity": ["The quantity must be at least 1."]}})",
                                                                  422));
    // The reply has both a general message and an error for items.0.quantity, and the step is
    // expected to show the latter. A 422 is a definite refusal, so the step is "failed"; the 500
    // replies further down lead to mayHaveArrived instead.
    const SubmitAnswer invalid = await(c.pos().submitPosOrderApi({"kot"}));
    ASSERT_TRUE(invalid.reply.has_value());
    EXPECT_EQ(stepsOf(invalid), QStringList{"failed error=The quantity must be at least 1."});
    EXPECT_EQ(c.pos().cartItems.value().size(), 1);
}

// A line whose price is no real amount (a resumed draft carrying 1e308) is
// never sent: the total it makes could be billed.
TEST_F(PosSubmitTest, ALineWithAnUnreadablePriceIsNeverSent)
{
    auto &c = *controller;
    // A good line goes in first and stays throughout. It shows that one unreadable price holds
    // back the whole cart: the Paneer is not sent on its own.
    c.pos().addToCart(paneer);
    // Two of the three prices, 1e308 and 1e20, are finite doubles, so a check for infinity alone
    // would let them through. The expected step is the same for the three of them.
    for (const double price : {1e308, 1e20, std::numeric_limits<double>::infinity()}) {
        c.pos().addToCart(item("5", "Gold Thali", price));
        const SubmitAnswer answer = await(c.pos().submitPosOrderApi({"kot"}));
        EXPECT_FALSE(answer.reply.has_value()) << price;
        EXPECT_EQ(stepsOf(answer), QStringList{"unreadablePrice"});
        EXPECT_EQ(c.pos().cartItems.value().size(), 2);
        EXPECT_FALSE(c.pos().isSubmittingOrder.value());
        // The bad line was appended last, so with two lines it sits at index 1. Removing it leaves
        // the Paneer alone, and the next price again starts from one line and ends with two.
        c.pos().removeCartItemAt(c.pos().cartItems.value().size() - 1);
    }
    // Work that is still under way is allowed to end before the requests are counted; otherwise an
    // order sent late would go unnoticed and the zero below would prove little.
    settle();
    EXPECT_EQ(backend.count("POST", "/api/v1/pos/orders"), 0);
}

// Runs through the life of an order whose outcome is unknown. The first press ends without proof
// either way, the cart is then locked, and the second press first clears up the old order and then
// sends the line that was added meanwhile. Two things are varied: what kind of useless reply came,
// and whether the backend lists the order when the button is pressed again.
TEST_F(PosSubmitTest, AnUnansweredOrderGoesAgainAsItWentBeforeTheLinesAddedSince)
{
    // The time-outs are set through a static function and so outlive the test. A failing ASSERT
    // returns early, and the guard puts the values back on that way out too; without it the later
    // tests would run under the 300 ms limit.
    const auto restore = qScopeGuard([] { AppSettings::setRequestTimeoutsMs(0, 0); });
    const RestaurantMenuItem chai = item("3", "Chai", 20);
    struct Case {
        const char *name;
        const char *running; // today's orders on the backend when the KOT is pressed again
        int resent;          // sends of the first payload after the time-out
    };
    // The expected number of order requests in all is 2 + resent: the first send, the possible
    // repeat, and the order for the Chai. That makes 3 requests in the first case and 2 in the
    // second.
    const Case cases[] = {
        {"not on the backend: sent again with its key", R"({"status": true, "orders": []})", 1},
        {"found on the backend: taken, not sent again",
         R"({"status": true, "orders": [{"id": 71, "order_number": "71", "order_type": "takeaway",
             "items": [{"menu_item_id": 1, "name": "Paneer", "quantity": 1, "price": 100}]}]})",
         0},
    };
    // Replies that prove nothing: none before the time-out, or one the
    // backend sent after it may have stored the order.
    struct Reply {
        const char *name;
        std::optional<FixtureReply> reply; // none: held until the terminal gives up
    };
    const Reply replies[] = {
        {"no answer", std::nullopt},
        {"500 with a JSON body", FixtureReply::json(R"({"message": "Internal error"})", 500)},
        {"a web page with 200", FixtureReply::text(200, "<html><body>Welcome</body></html>")},
        {"an empty 200", FixtureReply::text(200, "", "application/json")},
    };
    // Four replies times two cases make eight rounds on the same controller. Each one begins by
    // resetting the backend and the notices, and ends with the cart empty and the kitchen's orders
    // cleared, so that no round builds on what the one before it left behind.
    for (const Reply &reply : replies)
    for (const Case &row : cases) {
        SCOPED_TRACE(std::string(reply.name) + ", " + row.name);
        backend.reset();
        notice::clearHistory();
        // The first order's reply is held while the cart changes: until the
        // terminal gave up on it (only that request runs under a short
        // time-out), or until the test releases the reply it is scripted with.
        if (!reply.reply)
            AppSettings::setRequestTimeoutsMs(300, 300);
        // The queued reply belongs to the first send, and the standing reply with order 70 to the
        // sends after it. In the "no answer" rounds the queued value is just a filler: that
        // request stays held until the time-out, so its content plays no part.
        backend.queue("POST", "/api/v1/pos/orders", reply.reply.value_or(FixtureReply::json(R"({"status": true})")));
        auto unanswered = backend.holdNext("POST", "/api/v1/pos/orders");
        backend.on("POST", "/api/v1/pos/orders",
                   FixtureReply::json(R"({"status": true, "order": {"id": 70, "order_number": "70"}})"));
        backend.on("GET", "/api/v1/orders", FixtureReply::json(R"({"status": true, "orders": []})"));
        backend.on("GET", "/api/v1/kots", FixtureReply::json(R"({"status": true, "kots": []})"));
        auto &c = *controller;
        c.pos().setOrderType(OrderType::takeaway);
        c.pos().addToCart(paneer);

        auto first = c.pos().submitPosOrderApi({"kot"});
        // Once the backend has seen the request, its body is fixed with the Paneer alone. Adding
        // the Chai before this point could put it into the first payload, and the checks on the
        // later sends would lose their meaning.
        ASSERT_TRUE(unanswered.waitForRequest());
        // The backend holds what it holds from the moment the order went out:
        // a reload that brings it in while the reply is awaited does not make
        // it an order this terminal knew before.
        backend.on("GET", "/api/v1/orders", FixtureReply::json(QByteArray(row.running)));
        await(c.kitchen().fetchOrdersApi());
        c.pos().addToCart(chai); // added while the KOT waits
        if (reply.reply)
            unanswered.release();
        const SubmitAnswer open = await(std::move(first));
        // Even a submission that timed out hands back a reply. Code that takes "has a reply" for
        // "was placed" would be wrong here; the step's kind is what tells the two apart.
        EXPECT_TRUE(open.reply.has_value());
        // The short limit was meant for the held request alone. It is lifted before the second
        // press, so that the look-up and the sends that follow are not cut off after 300 ms as
        // well.
        AppSettings::setRequestTimeoutsMs(0, 0);
        // Left open, never refused: a time-out in its own words, else the
        // reply that proves nothing.
        ASSERT_EQ(open.steps.size(), 1);
        EXPECT_EQ(open.steps[0].kind, SubmitStep::Kind::mayHaveArrived);
        EXPECT_FALSE(open.steps[0].payment);
        ASSERT_TRUE(open.steps[0].error.has_value());
        EXPECT_TRUE(open.steps[0].error->mayHaveArrived);
        if (!reply.reply) {
            EXPECT_EQ(open.steps[0].error->kind, ApiErrorKind::timeOut);
            EXPECT_EQ(open.steps[0].error->message, QStringLiteral("No answer from the server. The order may have "
                                                                   "reached the kitchen — check Orders before sending again."));
        }
        EXPECT_TRUE(notice::history().isEmpty()) << lastToastText().toStdString();
        EXPECT_FALSE(c.pos().isSubmittingOrder.value());
        EXPECT_TRUE(c.pos().hasPendingSubmission.value());
        // Until it is through, the cart stays as it is, and answers why.
        EXPECT_EQ(c.pos().addToCart(chai), CartRefusal::locked);
        EXPECT_EQ(c.pos().cartCount(), 2);
        EXPECT_FALSE(c.pos().cartLockedText().isEmpty());

        // A single press does the whole clearing up: it settles whether the first order arrived,
        // repeats it if it did not, and then sends what was added since as an order of its own.
        // The arguments are the same as for the first press; the pending state in the store makes
        // the difference.
        await(c.pos().submitPosOrderApi({"kot"}));

        const auto posts = backend.requests("POST", "/api/v1/pos/orders");
        ASSERT_EQ(posts.size(), 2 + row.resent);
        // A repeat must match the first send in key and body. The key lets a backend that honours
        // it recognise the order and not store it twice, and a changed body under the same key
        // would contradict that.
        for (int i = 1; i <= row.resent; ++i) {
            EXPECT_EQ(posts[i].header("Idempotency-Key"), posts[0].header("Idempotency-Key"));
            EXPECT_TRUE(jsonEquals(posts[i].body, posts[0].body));
        }
        // The Chai goes out alone under a new key. Under the old key a backend could take it for a
        // repeat of the first order, and the dish would never reach the kitchen.
        const Json added = posts.last().json();
        ASSERT_EQ(added["items"].size(), 1u);
        EXPECT_EQ(added["items"][0]["name"], "Chai");
        EXPECT_NE(posts.last().header("Idempotency-Key"), posts[0].header("Idempotency-Key"));
        // Looked for among today's orders before anything went again.
        // (A reload the previous row started may be recorded before the first
        // send: the look-up is read from that send on.)
        const auto all = backend.requests();
        const auto firstSend = std::find_if(all.begin(), all.end(), [](const RecordedRequest &r) {
            return r.method == "POST" && r.path == "/api/v1/pos/orders";
        });
        const auto lookUp = std::find_if(firstSend, all.end(), [](const RecordedRequest &r) {
            return r.method == "GET" && r.path == "/api/v1/orders";
        });
        ASSERT_NE(lookUp, all.end());
        EXPECT_EQ(lookUp->queryValue("date_range"), QStringLiteral("today"));
        EXPECT_EQ(std::count_if(all.begin(), lookUp, [](const RecordedRequest &r) { return r.method == "POST"; }), 1);
        EXPECT_FALSE(c.pos().hasPendingSubmission.value());
        EXPECT_TRUE(c.pos().cartItems.value().isEmpty());
        EXPECT_FALSE(c.pos().isSubmittingOrder.value());
        // The reloads this row started end before the next row scripts its
        // backend (a list read late would tell the next row what it knew).
        settle();
        // The "found" case lists order 71 in each of its rounds. If it stayed in the store, it
        // would be an order the terminal had known before the send, and so not a candidate for the
        // unanswered one.
        c.kitchen().orders = QList<RestaurantOrder>{};
    }
}

// Follows a single press that ends in a 500. The one expected step keeps the HTTP status and the
// backend's own wording next to each other, so a caller can show or log both, while the store
// itself raises no notice. A JSON body does not turn the 500 into a refusal: the order stays
// pending.
TEST_F(PosSubmitTest, AServerErrorAfterAKotSaysOnceThatTheOrderMayHaveReachedTheKitchen)
{
    backend.on("POST", "/api/v1/pos/orders", FixtureReply::json(R"({"message": "Internal error"})", 500));
    auto &c = *controller;
    c.pos().setOrderType(OrderType::takeaway);
    c.pos().addToCart(paneer);
    const SubmitAnswer answer = await(c.pos().submitPosOrderApi({"kot"}));
    EXPECT_TRUE(c.pos().hasPendingSubmission.value());
    ASSERT_EQ(answer.steps.size(), 1);
    EXPECT_EQ(answer.steps[0].kind, SubmitStep::Kind::mayHaveArrived);
    ASSERT_TRUE(answer.steps[0].error.has_value());
    EXPECT_EQ(answer.steps[0].error->httpStatus, 500);
    EXPECT_EQ(answer.steps[0].error->backendMessage, QStringLiteral("Internal error"));
    EXPECT_TRUE(notice::history().isEmpty()) << lastToastText().toStdString();
}

TEST_F(PosSubmitTest, AnUnansweredBillIsFoundAmongTodaysPaidOrdersBeforeItGoesAgain)
{
    // The backend stores the bill with its payment, the reply is lost, and it
    // ignores the Idempotency-Key: only the look-up stands between a second
    // Complete and a second paid order. It lists the bill as paid, placed at
    // a time hours off the terminal's clock, beside an older paid order with
    // the same lines and one this terminal knew.
    const auto restore = qScopeGuard([] { AppSettings::setRequestTimeoutsMs(0, 0); });
    AppSettings::setRequestTimeoutsMs(300, 300);
    // The first order request is held and never released by the test, so the 300 ms limit ends the
    // wait. The list of orders is already scripted at this point, which is harmless because the
    // test replaces the kitchen's orders itself before it sends.
    auto unanswered = backend.holdNext("POST", "/api/v1/pos/orders");
    backend.on("POST", "/api/v1/pos/orders",
               FixtureReply::json(R"({"status": true, "order": {"id": 72, "order_number": "72", "is_paid": 1}})"));
    backend.on("GET", "/api/v1/orders", FixtureReply::json(R"({"status": true, "orders": [
        {"id": 71, "order_number": "ORD-0071", "order_type": "takeaway", "status": "paid", "is_paid": 1,
         "payment_status": "paid", "date_time": "2026-12-16 03:10:00",
         "items": [{"menu_item_id": 1, "name": "Paneer", "quantity": 1, "price": 100}]},
        {"id": 70, "order_number": "ORD-0070", "order_type": "takeaway", "status": "paid", "is_paid": 1,
         "items": [{"menu_item_id": 3, "name": "Chai", "quantity": 1, "price": 20}]},
        {"id": 65, "order_number": "ORD-0065", "order_type": "takeaway", "status": "paid", "is_paid": 1,
         "date_time": "2026-12-16 01:00:00",
         "items": [{"menu_item_id": 1, "name": "Paneer", "quantity": 1, "price": 100}]}]})"));
    // The pay route for order 71 would succeed if it were called. A second payment would therefore
    // not show as an error, and the count of zero further down is what catches it.
    backend.on("POST", "/api/v1/pos/orders/71/pay", FixtureReply::json(R"({"status": true})"));
    auto &c = *controller;
    // Order 70 is known to the terminal before the bill goes out, so it cannot be the bill that
    // got no answer. Of the other two, 65 has the same lines as 71 but a lower id and an earlier
    // time; 71 is the one expected to be taken.
    RestaurantOrder known;
    known.id = "70";
    known.orderNumber = "ORD-0070";
    known.orderType = OrderType::takeaway;
    known.isPaid = true;
    c.kitchen().orders = QList<RestaurantOrder>{known};
    c.pos().setOrderType(OrderType::takeaway);
    c.pos().addToCart(paneer);

    auto first = c.pos().submitPosOrderApi({"bill_payment"}, {.paymentMethod = "cash", .paidAmount = 109.0});
    ASSERT_TRUE(unanswered.waitForRequest());
    const SubmitAnswer open = await(std::move(first));
    AppSettings::setRequestTimeoutsMs(0, 0);
    ASSERT_TRUE(c.pos().hasPendingSubmission.value());
    ASSERT_EQ(open.steps.size(), 1);
    EXPECT_EQ(open.steps[0].kind, SubmitStep::Kind::mayHaveArrived);
    // The flag tells that the request whose fate is unknown also carried a payment. It is false in
    // the KOT rounds of the earlier test, so a screen can word the two situations differently.
    EXPECT_TRUE(open.steps[0].payment);
    ASSERT_TRUE(open.steps[0].error.has_value());
    EXPECT_EQ(open.steps[0].error->kind, ApiErrorKind::timeOut);

    // Complete again, another method chosen meanwhile.
    await(c.pos().submitPosOrderApi({"bill_payment"}, {.paymentMethod = "upi", .paidAmount = 109.0}));

    EXPECT_EQ(backend.count("POST", "/api/v1/pos/orders"), 1);
    EXPECT_EQ(backend.count("POST", "/api/v1/pos/orders/71/pay"), 0);
    EXPECT_FALSE(c.pos().hasPendingSubmission.value());
    EXPECT_TRUE(c.pos().settledOrderKeys.value().contains("id:71"));
    EXPECT_TRUE(c.pos().cartItems.value().isEmpty());
}

// The KOT got a server error and may be stored. The backend then lists a new
// takeaway order that shares a dish with it without holding the same lines:
// the terminal cannot tell whether it is that order, the cashier can. The
// store answers the question and sends nothing until the cashier's word
// comes back as a second call.
TEST_F(PosSubmitTest, AnOrderThatMayBeTheUnansweredOneIsLeftToTheCashier)
{
    // The cashier's answer decides the number of order requests. With yes, the first send stays
    // the only one; with no, it is repeated, which makes two.
    struct Case {
        const char *name;
        bool answer;
        int posts;           // the KOT's requests in all
    };
    const Case cases[] = {
        {"yes: the listed order is taken, nothing goes again", true, 1},
        {"no: the KOT goes again with its key", false, 2},
    };
    // Gives each round ids of its own: 81 and 82 for the listed order, and 91 and 92, ten higher,
    // for the order the standing reply places. An id from the previous round would be one the
    // terminal had already dealt with, and the listed and the placed order must be distinguishable
    // in the final step.
    qint64 listed = 80;
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        ++listed;
        backend.reset();
        notice::clearHistory();
        backend.queue("POST", "/api/v1/pos/orders", FixtureReply::json(R"({"message": "Internal error"})", 500));
        backend.on("POST", "/api/v1/pos/orders",
                   FixtureReply::json(QStringLiteral(R"({"status": true, "order": {"id": %1, "order_number": "%1"}})")
                                          .arg(listed + 10)
                                          .toUtf8()));
        // The list is empty during the first press and is replaced only after it. That makes the
        // listed order one that turned up after the KOT went out, which is why it comes into
        // question at all.
        backend.on("GET", "/api/v1/orders", FixtureReply::json(R"({"status": true, "orders": []})"));
        backend.on("GET", "/api/v1/kots", FixtureReply::json(R"({"status": true, "kots": []})"));
        auto &c = *controller;
        c.pos().setOrderType(OrderType::takeaway);
        c.pos().addToCart(paneer);
        await(c.pos().submitPosOrderApi({"kot"}));
        ASSERT_TRUE(c.pos().hasPendingSubmission.value());
        backend.on("GET", "/api/v1/orders", FixtureReply::json(QStringLiteral(R"({"status": true, "orders": [
            {"id": %1, "order_number": "ORD-00%1", "order_type": "takeaway", "date_time": "2026-12-16 03:10:00",
             "items": [{"menu_item_id": 1, "name": "Paneer", "quantity": 1, "price": 100},
                       {"menu_item_id": 3, "name": "Chai", "quantity": 1, "price": 20}]}]})")
                                                                   .arg(listed)
                                                                   .toUtf8()));
        notice::clearHistory();

        // The KOT held Paneer ×1 and the listed order holds Paneer ×1 and Chai ×1. They share a
        // dish but are not equal, so the store neither takes the order nor sends again; it hands
        // back a question with no reply. A caller has to look at the question before it judges a
        // missing reply.
        const SubmitAnswer asked = await(c.pos().submitPosOrderApi({"kot"}));

        ASSERT_TRUE(asked.question.has_value());
        EXPECT_FALSE(asked.reply.has_value());
        EXPECT_EQ(asked.question->kind, CashierQuestion::Kind::orderReceived);
        EXPECT_EQ(asked.question->title, QStringLiteral("Was the order received?"));
        // The text names what was sent and what was found, so the cashier can compare. The listed
        // time 03:10:00 appears as 03:10 AM, and the number as #ORD-0081 in the first round. Both
        // sides are turned into std::string, which GoogleTest prints in readable form when they
        // differ.
        EXPECT_EQ(asked.question->text.toStdString(),
                  QStringLiteral("No answer came for the order sent with Paneer ×1. #ORD-00%1 (Paneer ×1, Chai ×1) was "
                                 "placed at 03:10 AM. Is that the order that was sent?")
                      .arg(listed)
                      .toStdString());
        // Until the cashier answers: nothing more went out, nothing was said,
        // and the KOT stays pending with its body and key.
        EXPECT_EQ(backend.count("POST", "/api/v1/pos/orders"), 1);
        EXPECT_TRUE(notice::history().isEmpty());
        EXPECT_TRUE(c.pos().hasPendingSubmission.value());
        EXPECT_FALSE(c.pos().isSubmittingOrder.value());

        // The question object itself goes back together with the answer. It lets the store tell
        // whether the answer belongs to the question that is still open, which the repeated call
        // at the end of the round depends on.
        const SubmitAnswer answered = await(c.pos().answerCashier(*asked.question, row.answer));

        ASSERT_TRUE(answered.reply.has_value());
        // The default of false makes a reply without a status fail here. Both answers must end in
        // an accepted order, whether it was taken from the list or sent again.
        EXPECT_EQ(answered.reply->value("status", false), true);
        EXPECT_FALSE(answered.question.has_value());
        const auto posts = backend.requests("POST", "/api/v1/pos/orders");
        ASSERT_EQ(posts.size(), row.posts);
        if (row.posts == 2) {
            EXPECT_EQ(posts[1].header("Idempotency-Key"), posts[0].header("Idempotency-Key"));
            EXPECT_TRUE(jsonEquals(posts[1].body, posts[0].body));
        }
        // The order the KOT made: the listed one, or the one the second send placed.
        EXPECT_EQ(stepsOf(answered),
                  QStringList{QStringLiteral("placed number=%1 actions=kot")
                                  .arg(row.answer ? QStringLiteral("ORD-00%1").arg(listed) : QString::number(listed + 10))});
        EXPECT_TRUE(notice::history().isEmpty()) << lastToastText().toStdString();
        EXPECT_FALSE(c.pos().hasPendingSubmission.value());
        EXPECT_TRUE(c.pos().cartItems.value().isEmpty());
        EXPECT_FALSE(c.pos().isSubmittingOrder.value());
        // The same answer again is an answer to a question no longer open.
        EXPECT_FALSE(await(c.pos().answerCashier(*asked.question, row.answer)).reply.has_value());
        EXPECT_EQ(backend.count("POST", "/api/v1/pos/orders"), row.posts);
        settle();
        c.kitchen().orders = QList<RestaurantOrder>{};
    }
}

// With no screen to ask, the question is answered and nothing else happens:
// no notice, no request, the KOT still pending. An answer to a question that
// a later press asked again, or that a sign-out ended, sends nothing.
TEST_F(PosSubmitTest, AQuestionNobodyAnswersLeavesThePendingKotAsItWas)
{
    backend.queue("POST", "/api/v1/pos/orders", FixtureReply::json(R"({"message": "Internal error"})", 500));
    // Any order request after the first would be answered with success. A wrongly accepted answer
    // would thus place order 99, and the count of one at the end would no longer hold.
    backend.on("POST", "/api/v1/pos/orders", FixtureReply::json(R"({"status": true, "order": {"id": 99, "order_number": "99"}})"));
    backend.on("GET", "/api/v1/orders", FixtureReply::json(R"({"status": true, "orders": []})"));
    auto &c = *controller;
    c.pos().setOrderType(OrderType::takeaway);
    c.pos().addToCart(paneer);
    await(c.pos().submitPosOrderApi({"kot"}));
    // The listed order has the same dish with a quantity of 2 where the KOT had 1. A difference in
    // quantity alone is enough to make the store ask.
    backend.on("GET", "/api/v1/orders", FixtureReply::json(R"({"status": true, "orders": [
        {"id": 91, "order_number": "ORD-0091", "order_type": "takeaway",
         "items": [{"menu_item_id": 1, "name": "Paneer", "quantity": 2, "price": 100}]}]})"));
    notice::clearHistory();

    const SubmitAnswer first = await(c.pos().submitPosOrderApi({"kot"}));
    ASSERT_TRUE(first.question.has_value());
    // Pressing again while the question is open asks anew with the same text. From here on the
    // second question is the valid one, although the two cannot be told apart by their wording.
    const SubmitAnswer again = await(c.pos().submitPosOrderApi({"kot"}));
    ASSERT_TRUE(again.question.has_value());
    EXPECT_EQ(again.question->text, first.question->text);

    // The answer "no" is the one that would send the KOT again if it counted. The missing reply
    // shows that an answer to a replaced question is turned away before it has any effect.
    EXPECT_FALSE(await(c.pos().answerCashier(*first.question, false)).reply.has_value());
    c.pos().reset(); // signed out: the pending KOT went with the session
    EXPECT_FALSE(await(c.pos().answerCashier(*again.question, false)).reply.has_value());

    EXPECT_TRUE(notice::history().isEmpty());
    EXPECT_EQ(backend.count("POST", "/api/v1/pos/orders"), 1);
    EXPECT_EQ(backend.count("GET", "/api/v1/orders"), 2);
    EXPECT_FALSE(c.pos().isSubmittingOrder.value());
}

// Covers the two ways a bill is settled at once. In the first, the reply to the order says nothing
// about payment, so a call to the pay route of the new order follows. In the second, the reply
// already records the bill as due, and no further call may be made.
TEST_F(PosSubmitTest, BillPaymentPaysTheNewOrderAtOnce)
{
    backend.on("POST", "/api/v1/pos/orders",
               FixtureReply::json(R"({"status": true, "order": {"id": 9, "formatted_order_number": "ORD-9"}})"));
    backend.on("POST", "/api/v1/pos/orders/9/pay", FixtureReply::json(R"({"status": true})"));
    auto &c = *controller;
    // The two cards differ only in their ids and in their order numbers, ORD-9 and ORD-19.
    // Settling order 9 must remove the first and keep the second, which a match on the ending or
    // on a part of the number would get wrong.
    RestaurantKOT kot;
    kot.id = "1";
    kot.orderNumber = "ORD-9";
    RestaurantKOT other = kot;
    other.id = "2";
    other.orderNumber = "ORD-19";
    c.kitchen().kots = QList<RestaurantKOT>{kot, other};
    c.pos().addToCart(paneer);

    // The amount paid is 500 for a bill of 109. It goes out as given, under paid_amount and amount
    // and again in the pay call, and is not cut down to the total. The method is sent in lower
    // case as "cash", while the message for the screen keeps "Cash".
    const SubmitAnswer paid = await(c.pos().submitPosOrderApi({"bill_payment"}, {.paymentMethod = "Cash", .paidAmount = 500.0}));

    const Json body = backend.last("POST", "/api/v1/pos/orders")->json();
    EXPECT_EQ(body["payment_method"], "cash");
    EXPECT_EQ(body["paid_amount"], 500.0);
    EXPECT_EQ(body["amount"], 500.0);
    EXPECT_TRUE(jsonEquals(backend.last("POST", "/api/v1/pos/orders/9/pay")->json(),
                           R"({"payment_method": "cash", "amount": 500.0})"));
    // The settlement's words are what the screen says of a bill paid at once;
    // the store says nothing.
    EXPECT_EQ(stepsOf(paid), QStringList{"payment said=Payment of ₹500.00 settled for Order #9 via Cash!"});
    EXPECT_TRUE(notice::history().isEmpty()) << lastToastText().toStdString();
    // The settled order is noted under two keys, one from its id and one from its number. The
    // number key is normalised: ORD-9 becomes "ord9", in lower case and without the hyphen, so
    // differently written forms of one number can meet.
    EXPECT_EQ(c.pos().settledOrderKeys.value(), (QSet<QString>{"id:9", "no:ord9"}));
    ASSERT_EQ(c.kitchen().kots.value().size(), 1);
    EXPECT_EQ(c.kitchen().kots.value()[0].orderNumber, QStringLiteral("ORD-19"));
    EXPECT_TRUE(c.pos().cartItems.value().isEmpty());

    // A Due the submission itself recorded is finished: no pay call follows.
    backend.on("POST", "/api/v1/pos/orders",
               FixtureReply::json(R"({"status": true, "message": "Added to due", "order": {"id": 49,
                   "order_number": "ORD-0049", "is_paid": 0, "payment_method": "due", "payment_status": "due"}})"));
    // The requests of the first bill are dropped, so the counts below speak of the due bill alone.
    // Its reply has "is_paid": 0, but the payment status "due" is what ends the matter; going by
    // is_paid alone would lead to a pay call.
    backend.clearRequests();
    c.pos().addToCart(paneer);
    await(c.pos().submitPosOrderApi({"bill_payment"}, {.paymentMethod = "due", .paidAmount = 0.0}));
    EXPECT_EQ(backend.count("POST", "/api/v1/pos/orders"), 1);
    EXPECT_EQ(backend.count("POST", "/api/v1/pos/orders/49/pay"), 0);
    EXPECT_TRUE(c.pos().cartItems.value().isEmpty());
    EXPECT_FALSE(c.pos().isSubmittingOrder.value());
}

// Takes the same refused payment through a new cart and through a reopened order. In both, the
// order exists on the backend although no money was taken, so the store has to let go of the cart
// and yet keep the order open for another attempt to pay.
TEST_F(PosSubmitTest, RefusedPaymentLeavesTheOrderOpenAndPayable)
{
    // The backend takes the order (or the addition) and refuses its payment
    // and the mark-paid fall-back.
    backend.on("POST", "/api/v1/pos/orders",
               FixtureReply::json(R"({"status": true, "order": {"id": 5, "order_number": "ORD-5", "is_paid": 0}})"));
    backend.on("POST", "/api/v1/pos/orders/5/pay", FixtureReply::json(R"({"status": false, "message": "Payment declined"})"));
    backend.on("POST", "/api/v1/orders/5/status", FixtureReply::json(R"({"status": false})"));
    backend.on("GET", "/api/v1/pos/orders/5",
               FixtureReply::json(R"({"status": true, "order": {"id": 5, "order_number": "ORD-5", "status": "kot"}})"));
    auto &c = *controller;
    RestaurantMenuItem tea = item("2", "Tea", 20);
    for (const bool reopened : {false, true}) {
        SCOPED_TRACE(reopened ? "reopened order" : "new cart");
        backend.clearRequests();
        RestaurantTable t2 = table("2", "T-2");
        t2.status = TableStatus::occupied;
        t2.activeOrderId = QStringLiteral("5");
        c.floor().tables = QList<RestaurantTable>{t2};
        c.pos().selectedTable = t2;
        if (reopened) {
            RestaurantOrder running;
            running.id = "5";
            running.orderNumber = "ORD-5";
            running.tableCode = "T-2";
            RestaurantCartItem two;
            two.menuItem = tea;
            two.quantity = 2;
            running.items = {two};
            c.kitchen().orders = QList<RestaurantOrder>{running};
            c.pos().ongoingPosOrders = QList<RestaurantOrder>{running};
            c.pos().editingOrder = running;
            // The original lines are what the kitchen already has, and the cart starts out equal
            // to them. Raising the tea from 2 to 3 leaves one added unit, and the bill is 3 times
            // 20, the 60 paid below.
            c.pos().originalOrderItems = {two};
            c.pos().cartItems = QList<RestaurantCartItem>{two};
            c.pos().updateQuantity("2", 3);
        } else {
            c.pos().addToCart(paneer);
        }

        const SubmitAnswer answer =
            await(c.pos().submitPosOrderApi({"bill_payment"}, {.paymentMethod = "Cash", .paidAmount = 60.0}));
        const auto &reply = answer.reply;

        ASSERT_TRUE(reply.has_value());
        // The backend answered the order itself with "status": true. The reply handed back says
        // false and names the order in unpaid_order_id, a key that no scripted reply contains, so
        // it is the store that puts it there. A caller can use it to offer the payment again
        // without sending the order again.
        EXPECT_EQ(reply->value("status", Json()), false);
        EXPECT_EQ(reply->value("unpaid_order_id", Json()), 5);
        // The steps come in the order in which things happened: first the refused payment with the
        // backend's words, then the order that is left unpaid, with those words as the detail. The
        // refusal of the fall-back has no message and does not replace the first one.
        EXPECT_EQ(stepsOf(answer), (QStringList{"payment error=Payment declined",
                                                "unpaid order=ORD-5 detail=Payment declined"}));
        EXPECT_TRUE(notice::history().isEmpty()) << lastToastText().toStdString();
        EXPECT_EQ(backend.count("POST", "/api/v1/pos/orders"), 1);
        // The order exists: the cart is not kept for a second submission.
        EXPECT_TRUE(c.pos().cartItems.value().isEmpty());
        EXPECT_TRUE(c.pos().settledOrderKeys.value().isEmpty());
        EXPECT_EQ(c.floor().tables.value().first().status, TableStatus::occupied);
        if (reopened) {
            // The addition was accepted before its payment failed. The running order must
            // therefore show 3 teas, and not the 2 it had when it was opened, and must still count
            // as unpaid.
            const auto ongoing = c.pos().ongoingOrders();
            ASSERT_EQ(ongoing.size(), 1);
            EXPECT_FALSE(ongoing.first().isPaid);
            EXPECT_EQ(ongoing.first().items.first().quantity, 3);
        }
        EXPECT_FALSE(c.pos().isSubmittingOrder.value());
    }
}

// Changes the cart while the reply is held. On acceptance the store may not simply empty the cart;
// it has to take off just what was sent. Two Paneer less the one in the request leave one, and the
// Chai, which was in no request, stays whole.
TEST_F(PosSubmitTest, LinesAddedWhileTheOrderIsOnItsWayStay)
{
    backend.on("POST", "/api/v1/pos/orders",
               FixtureReply::json(R"({"status": true, "order": {"id": 41, "order_number": "41"}})"));
    auto &c = *controller;
    c.pos().setOrderType(OrderType::takeaway);
    c.pos().addToCart(paneer);
    auto held = backend.hold("POST", "/api/v1/pos/orders");
    auto submission = c.pos().submitPosOrderApi({"bill"});
    // From here on the request is with the backend and its body can no longer change, so both
    // additions below come too late for it. The body is checked to hold a single item.
    ASSERT_TRUE(held.waitForRequest());
    c.pos().addToCart(paneer);               // one more unit of the sent line
    c.pos().addToCart(item("3", "Chai", 20)); // and a new line

    // Nothing else may be sent meanwhile, whoever asks.
    EXPECT_FALSE(await(c.pos().submitPosOrderApi({"kot"})).reply.has_value());
    held.release();
    // Moving the task into await hands it over, so it must not be used after this line.
    EXPECT_TRUE(await(std::move(submission)).reply.has_value());

    EXPECT_EQ(backend.count("POST", "/api/v1/pos/orders"), 1);
    EXPECT_EQ(backend.last("POST", "/api/v1/pos/orders")->json()["items"].size(), 1u);
    const auto left = c.pos().cartItems.value();
    ASSERT_EQ(left.size(), 2);
    EXPECT_EQ(left[0].menuItem.name, QStringLiteral("Paneer"));
    EXPECT_EQ(left[0].quantity, 1);
    EXPECT_EQ(left[1].menuItem.name, QStringLiteral("Chai"));
}

// No order is opened for editing here; the running order named by the table is what turns a plain
// cart into an addition. The second part sets up two unpaid bills on that table and pays one, to
// check that the table moves on to the other instead of being set free.
TEST_F(PosSubmitTest, AKotFromATableWithARunningOrderAddsToThatOrder)
{
    backend.on("POST", "/api/v1/pos/orders",
               FixtureReply::json(R"({"status": true, "order": {"id": 45, "order_number": "ORD-0045", "table_id": 2,
                   "items": [{"menu_item_id": 7, "name": "Dal", "quantity": 1}, {"menu_item_id": 1, "name": "Paneer", "quantity": 1}]}})"));
    backend.on("GET", "/api/v1/kots", FixtureReply::json(R"({"status": true, "kots": []})"));
    backend.on("GET", "/api/v1/pos/orders/45",
               FixtureReply::json(R"({"status": true, "order": {"id": 45, "order_number": "ORD-0045", "status": "kot"}})"));
    auto &c = *controller;
    RestaurantTable t2 = table("2", "T2");
    t2.status = TableStatus::occupied;
    // This id leads the submission to order 45. It is text in the store and the number 45 as
    // order_id in the request. The backend's current state of that order is scripted above, since
    // an addition is checked against it first.
    t2.activeOrderId = QStringLiteral("45");
    c.floor().tables = QList<RestaurantTable>{t2};
    c.pos().selectedTable = t2;
    c.pos().addToCart(paneer);

    ASSERT_TRUE(await(c.pos().submitPosOrderApi({"kot"})).reply.has_value());

    EXPECT_EQ(backend.count("POST", "/api/v1/pos/orders"), 1);
    const Json body = backend.last("POST", "/api/v1/pos/orders")->json();
    EXPECT_EQ(body["order_id"], 45);
    EXPECT_EQ(body["table_id"], 2);
    // The backend's reply lists Dal and Paneer, the order as a whole, but the request holds the
    // new Paneer alone. Sending the Dal again would have it cooked twice.
    ASSERT_EQ(body["items"].size(), 1u);
    EXPECT_EQ(body["items"][0]["name"], "Paneer");
    EXPECT_FALSE(c.pos().settledOrderKeys.value().contains("45"));
    EXPECT_EQ(c.floor().tables.value().first().activeOrderId, QStringLiteral("45"));

    // A second unpaid bill on the table (opened elsewhere) keeps it taken
    // when the first is paid.
    RestaurantOrder older;
    older.id = "45";
    older.orderNumber = "ORD-0045";
    older.tableCode = "T2";
    older.orderType = OrderType::dineIn;
    older.total = 273;
    // Copying the older order gives the newer one the same table and order type. That shared table
    // is what makes it the next bill once 45 is paid.
    RestaurantOrder newer = older;
    newer.id = "46";
    newer.orderNumber = "ORD-0046";
    newer.total = 304.5;
    c.pos().ongoingPosOrders = QList<RestaurantOrder>{newer, older};
    c.kitchen().orders = QList<RestaurantOrder>{newer, older};
    backend.on("POST", "/api/v1/pos/orders/45/pay", FixtureReply::json(R"({"status": true})"));
    // After the payment the table has to stay occupied and point to 46. Clearing it would hide a
    // bill of 304.5 that is still open.
    ASSERT_TRUE(await(c.pos().payPosOrderApi(45, "cash", 273)));
    EXPECT_EQ(c.floor().tables.value().first().status, TableStatus::occupied);
    EXPECT_EQ(c.floor().tables.value().first().activeOrderId, QStringLiteral("46"));
}

// Another terminal started the table after this one read it: the backend
// refuses a second running order there. The refusal is news: by the time it
// is said, the tables and running orders are read again, and the next KOT
// adds the cart to the order the table holds.
TEST_F(PosSubmitTest, ATableStartedOnAnotherTerminalTakesTheNextKotAsAnAddition)
{
    // This reply is queued, so it meets the first KOT only, and the second one gets the standing
    // reply. The refusal names order 45, but that does not make it an order this terminal placed:
    // the cart keeps its line.
    backend.queue("POST", "/api/v1/pos/orders",
                  FixtureReply::json(R"({"status": false, "message": "T2 already has ORD-0045 running: add to it",
                      "order": {"id": 45, "formatted_order_number": "ORD-0045"}})", 409));
    backend.on("POST", "/api/v1/pos/orders",
               FixtureReply::json(R"({"status": true, "order": {"id": 45, "order_number": "ORD-0045", "table_id": 2}})"));
    // The tables as they are on the backend by now. Reading them again after the refusal is what
    // gives T2 its active order, and without that the second KOT would once more go out as a new
    // order.
    backend.on("GET", "/api/v1/pos/tables", FixtureReply::json(R"({"status": true, "tables": [
        {"id": 2, "table_code": "T2", "area_name": "Hall", "seating_capacity": 4, "available_status": "running",
         "active_order": {"id": 45, "total": 273, "order_number": "ORD-0045"}}]})"));
    backend.on("GET", "/api/v1/pos/orders", FixtureReply::json(R"({"status": true, "orders": [
        {"id": 45, "order_number": "ORD-0045", "order_type": "dine_in", "table_code": "T2", "table_id": 2,
         "status": "kot", "total": 273}]})"));
    backend.on("GET", "/api/v1/pos/orders/45",
               FixtureReply::json(R"({"status": true, "order": {"id": 45, "order_number": "ORD-0045", "status": "kot"}})"));
    backend.on("GET", "/api/v1/kots", FixtureReply::json(R"({"status": true, "kots": []})"));
    auto &c = *controller;
    const RestaurantTable t2 = table("2", "T2"); // free, as this terminal last read it
    c.floor().tables = QList<RestaurantTable>{t2};
    c.pos().selectedTable = t2;
    c.pos().addToCart(paneer);

    // The table's active order is checked straight after the await, with no further waiting. The
    // reload must therefore be finished before the answer is handed back, so that a quick second
    // press already finds the running order.
    const SubmitAnswer refused = await(c.pos().submitPosOrderApi({"kot"}));
    EXPECT_EQ(stepsOf(refused), QStringList{"failed error=T2 already has ORD-0045 running: add to it"});
    EXPECT_EQ(c.pos().cartItems.value().size(), 1);
    ASSERT_EQ(c.floor().tables.value().size(), 1);
    EXPECT_EQ(c.floor().tables.value().first().activeOrderId, QStringLiteral("45"));

    ASSERT_TRUE(await(c.pos().submitPosOrderApi({"kot"})).reply.has_value());
    const auto sent = backend.requests("POST", "/api/v1/pos/orders");
    ASSERT_EQ(sent.size(), 2);
    // The same cart goes out twice, first as a new order and then with order_id 45. The content
    // differs, so the second request needs a key of its own; under the old one a backend could
    // hand back the stored refusal.
    EXPECT_FALSE(sent[0].json().contains("order_id"));
    EXPECT_EQ(sent[1].json()["order_id"], 45);
    EXPECT_NE(sent[0].header("Idempotency-Key"), sent[1].header("Idempotency-Key"));
}

// Each row tells one story about order 58 between the terminal's last read and the KOT. The store
// reads the order again before it adds to it, asks the cashier if it is no longer open, and checks
// the reply for where the lines really ended up.
TEST_F(PosSubmitTest, AnAdditionGoesOnlyToAnOrderStillRunningAndUnpaid)
{
    // T1's running order 58 as the terminal last read it; what the backend
    // holds by now differs per row.
    const QByteArray running = R"({"status": true, "order": {"id": 58, "order_number": "ORD-0058", "status": "kot",
        "order_type": "dine_in", "table_code": "T1", "is_paid": 0}})";
    const QByteArray paid = R"({"status": true, "order": {"id": 58, "order_number": "ORD-0058", "status": "paid",
        "order_type": "dine_in", "table_code": "T1", "is_paid": 1, "payment_status": "paid"}})";
    const QByteArray cancelled = R"({"status": true, "order": {"id": 58, "order_number": "ORD-0058",
        "status": "cancelled", "order_type": "dine_in", "table_code": "T1", "is_paid": 0}})";
    const FixtureReply placedNew = FixtureReply::json(R"({"status": true, "order": {"id": 59, "order_number": "ORD-0059"}})");
    struct Case {
        const char *name;
        QList<QByteArray> details; // the order's detail, read in turn
        QList<FixtureReply> submits;
        bool answer;               // the cashier's answer, when asked
        QList<bool> joins;         // per POST: whether it went to order 58
        QString asked;             // the question, empty: none
        QString told;              // what the last answer says came of it, empty: not checked
        bool cartGone;             // the cart went out (else it stays as it was)
    };
    const QString paidQuestion = QStringLiteral("ORD-0058 was paid meanwhile. Send Chicken 65 as a new order for T1?");
    // The details are used up one per read: the first before the sending, the second after a
    // refusal. In the cancelled row the order still looks open at first, so the KOT goes to it, is
    // refused, and only the second read shows why. In the next row the second read finds the order
    // running, so there is nothing to ask and the refusal itself is shown.
    const Case cases[] = {
        {"paid elsewhere, sent as a new order", {paid}, {placedNew}, true, {false}, paidQuestion, {}, true},
        {"paid elsewhere, kept", {paid}, {}, false, {}, paidQuestion,
         QStringLiteral("declined order=ORD-0058 detail=was paid meanwhile"), false},
        {"cancelled after the re-read: the refusal is news", {running, cancelled},
         {FixtureReply::json(R"({"status": false, "message": "The order is cancelled"})", 422), placedNew}, true,
         {true, false}, QStringLiteral("ORD-0058 was cancelled meanwhile. Send Chicken 65 as a new order for T1?"), {},
         true},
        {"refused for another reason: the refusal shows", {running, running},
         {FixtureReply::json(R"({"status": false, "message": "Kitchen closed"})", 422)}, true, {true}, {},
         QStringLiteral("failed error=Kitchen closed"), false},
        {"accepted onto an order the reply reads paid", {running},
         {FixtureReply::json(R"({"status": true, "order": {"id": 58, "order_number": "ORD-0058", "is_paid": 1,
             "payment_status": "paid", "status": "paid"}})")},
         true, {true}, {},
         QStringLiteral("addedToPaidOrder elsewhere=ORD-0058 dishes=Chicken 65"), true},
        {"accepted onto another order than the one it went to", {running},
         {FixtureReply::json(R"({"status": true, "order": {"id": 61, "order_number": "ORD-0061", "status": "kot"}})")},
         true, {true}, {},
         QStringLiteral("putElsewhere elsewhere=ORD-0061 dishes=Chicken 65"), true},
    };
    const RestaurantMenuItem chicken = item("5", "Chicken 65", 290);
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        backend.reset();
        notice::clearHistory();
        for (const QByteArray &detail : row.details)
            backend.queue("GET", "/api/v1/pos/orders/58", FixtureReply::json(detail));
        for (const FixtureReply &reply : row.submits)
            backend.queue("POST", "/api/v1/pos/orders", reply);
        backend.on("GET", "/api/v1/pos/orders", FixtureReply::json(R"({"status": true, "orders": []})"));
        backend.on("GET", "/api/v1/pos/tables", FixtureReply::json(R"({"status": true, "tables": []})"));
        backend.on("GET", "/api/v1/kots", FixtureReply::json(R"({"status": true, "kots": []})"));
        auto &c = *controller;
        RestaurantTable t1 = table("1", "T1");
        t1.status = TableStatus::occupied;
        t1.activeOrderId = QStringLiteral("58");
        c.floor().tables = QList<RestaurantTable>{t1};
        RestaurantOrder order58;
        order58.id = "58";
        order58.orderNumber = "ORD-0058";
        order58.orderType = OrderType::dineIn;
        order58.tableCode = "T1";
        c.pos().ongoingPosOrders = QList<RestaurantOrder>{order58};
        c.pos().selectedTable = t1;
        c.pos().setOrderType(OrderType::dineIn);
        // In some rows the cart is meant to survive, after the cashier declines or the kitchen
        // refuses. Its Chicken 65 has to go before the next row adds its own, or the quantities
        // would add up from row to row.
        c.pos().clearCart();
        c.pos().addToCart(chicken);

        // The store answers the question; the cashier's word is a second call.
        QStringList asked;
        SubmitAnswer answer = await(c.pos().submitPosOrderApi({"kot"}));
        // A loop and not a single check, so that a question asked twice is collected twice. The
        // comparison below allows exactly one question or none, depending on the row.
        while (answer.question) {
            EXPECT_EQ(answer.question->kind, CashierQuestion::Kind::sendAsNewOrder);
            EXPECT_EQ(answer.question->title, QStringLiteral("Order no longer open"));
            EXPECT_FALSE(c.pos().isSubmittingOrder.value());
            asked.append(answer.question->text);
            answer = await(c.pos().answerCashier(*answer.question, row.answer));
        }
        settle();

        const auto posts = backend.requests("POST", "/api/v1/pos/orders");
        // The list of joins serves two purposes: its length is the number of order requests
        // expected, and each entry says whether that request carried an order_id. For {true,
        // false}, the first went to order 58 and the second started a new order.
        ASSERT_EQ(posts.size(), row.joins.size());
        for (qsizetype i = 0; i < posts.size(); ++i)
            EXPECT_EQ(posts[i].json().contains("order_id"), row.joins[i]) << i;
        EXPECT_EQ(asked, row.asked.isEmpty() ? QStringList{} : QStringList{row.asked});
        if (!row.told.isEmpty())
            EXPECT_EQ(stepsOf(answer), QStringList{row.told});
        EXPECT_TRUE(notice::history().isEmpty()) << lastToastText().toStdString();
        EXPECT_EQ(c.pos().cartItems.value().isEmpty(), row.cartGone);
        EXPECT_FALSE(c.pos().isSubmittingOrder.value());
    }
}

TEST_F(PosSubmitTest, TheGuestGoesWithTheOrderAndStaysWhenItIsRefused)
{
    RestaurantCustomer asha;
    asha.id = "12";
    asha.name = "Asha Menon";
    asha.phone = "9000000001";
    // The refused round comes first, to show that the guest stays with the cart. The accepted
    // round then sets the same guest again and ends with the walk-in default. The route is
    // scripted anew in each round, so the second reply replaces the first.
    for (const bool accepted : {false, true}) {
        SCOPED_TRACE(accepted ? "accepted" : "refused");
        backend.on("POST", "/api/v1/pos/orders",
                   accepted ? FixtureReply::json(R"({"status": true, "order": {"id": 97, "order_number": "97"}})")
                            : FixtureReply::json(R"({"status": false, "message": "Kitchen closed"})", 422));
        backend.on("GET", "/api/v1/kots", FixtureReply::json(R"({"status": true, "kots": []})"));
        auto &c = *controller;
        c.pos().setOrderType(OrderType::takeaway);
        c.pos().setCustomer(asha);
        c.pos().addToCart(paneer);
        await(c.pos().submitPosOrderApi({"kot"}));
        if (accepted) {
            EXPECT_FALSE(c.pos().selectedCustomer.value().has_value());
            EXPECT_EQ(c.pos().customerName.value(), QStringLiteral("Walk-in Guest"));
            EXPECT_TRUE(c.pos().customerPhone.value().isEmpty());
        } else {
            EXPECT_EQ(c.pos().selectedCustomer.value(), std::optional<RestaurantCustomer>(asha));
            EXPECT_EQ(c.pos().customerName.value(), QStringLiteral("Asha Menon"));
            // The refusal left the Paneer in the cart. Without this the accepted round would start
            // with a line already there.
            c.pos().clearCart();
        }
    }

    // An order opened for additions shows its guest on the cart; cancelling
    // the edit takes the guest away with it, so the next walk-in bill goes
    // out under no one's name.
    backend.on("POST", "/api/v1/pos/orders",
               FixtureReply::json(R"({"status": true, "order": {"id": 98, "order_number": "98", "is_paid": 1}})"));
    auto &c = *controller;
    // The order carries a name and a phone number but no customer id. Opening it still has to
    // produce a selected customer, made from those two, or the cart would not show whose order it
    // is.
    RestaurantOrder rahul;
    rahul.id = "44";
    rahul.orderNumber = "ORD-0044";
    rahul.orderType = OrderType::takeaway;
    rahul.customerName = "Rahul Venkataraman";
    rahul.customerPhone = QStringLiteral("9829673100");
    RestaurantCartItem line;
    line.menuItem = paneer;
    line.quantity = 1;
    rahul.items = {line};
    c.pos().loadOngoingOrder(rahul);
    ASSERT_TRUE(c.pos().selectedCustomer.value().has_value());
    EXPECT_EQ(c.pos().selectedCustomer.value()->name, QStringLiteral("Rahul Venkataraman"));
    EXPECT_EQ(c.pos().customerPhone.value(), QStringLiteral("9829673100"));
    c.pos().cancelOngoingOrderEdit();
    EXPECT_FALSE(c.pos().selectedCustomer.value().has_value());
    EXPECT_EQ(c.pos().customerName.value(), QStringLiteral("Walk-in Guest"));
    EXPECT_TRUE(c.pos().customerPhone.value().isEmpty());
    c.pos().setOrderType(OrderType::takeaway);
    c.pos().addToCart(paneer);
    // The reply to this bill already says "is_paid": 1. What matters is the request: it has to
    // name the walk-in guest with an empty phone and must leave out customer_id altogether.
    ASSERT_TRUE(await(c.pos().submitPosOrderApi({"bill_payment"}, {.paymentMethod = "cash", .paidAmount = 109.0})).reply
                    .has_value());
    const Json body = backend.last("POST", "/api/v1/pos/orders")->json();
    EXPECT_FALSE(body.contains("customer_id"));
    EXPECT_TRUE(jsonEquals(body["customer"], R"({"name": "Walk-in Guest", "phone": "", "email": ""})"));
}

// Starts each test with order ORD-5 opened for additions, holding two teas, at table T-2. The cart
// equals the original lines at first, so nothing counts as new until a test changes the cart. What
// is sent later is the difference between the two.
class PosOngoingSubmitTest : public PosSubmitTest {
protected:
    void SetUp() override
    {
        PosSubmitTest::SetUp();
        tea = item("2", "Tea", 20);
        RestaurantCartItem first;
        first.menuItem = tea;
        first.quantity = 2;
        edited.id = "5";
        edited.orderNumber = "ORD-5";
        edited.tableCode = "T-2";
        edited.items = {first};
        // These fields have to agree with one another: the order being edited, the lines it had
        // when it was opened, the cart, the table, and the copy in the kitchen store. They are set
        // directly instead of by opening the order, so a change to what opening an order does has
        // to be followed here.
        controller->pos().editingOrder = edited;
        controller->pos().originalOrderItems = {first};
        controller->pos().selectedTable = table("2", "T-2");
        controller->floor().tables = QList<RestaurantTable>{table("2", "T-2")};
        controller->kitchen().orders = QList<RestaurantOrder>{edited};
        controller->pos().cartItems = QList<RestaurantCartItem>{first};
        // The order as the backend holds it when it is read again before an addition.
        backend.on("GET", "/api/v1/pos/orders/5",
                   FixtureReply::json(R"({"status": true, "order": {"id": 5, "order_number": "ORD-5", "status": "kot"}})"));
    }

    RestaurantMenuItem tea;
    RestaurantOrder edited;
};

// Raises the tea from 2 to 3 and follows the one added unit everywhere it shows: in the request,
// on the kitchen card, in the order handed back, and in the kitchen and floor stores.
TEST_F(PosOngoingSubmitTest, OnlyTheAddedUnitsAreSent)
{
    backend.on("POST", "/api/v1/pos/orders", FixtureReply::json(R"({"status": true, "kot": {"id": 77, "kot_number": "2"}})"));
    auto &c = *controller;
    RestaurantKOT board;
    board.id = "31";
    board.kotNumber = "KOT #1";
    board.orderNumber = "ORD-5";
    board.status = KotStatus::ready;
    RestaurantKOTItem served;
    // The card spells the dish "tea" while the order has "Tea". The added unit must still land on
    // this line, so the spelling is compared without regard to case.
    served.itemName = "tea";
    served.quantity = 2;
    served.isReady = true;
    board.items = {served};
    c.kitchen().kots = QList<RestaurantKOT>{board};
    c.pos().updateQuantity("2", 3);

    const SubmitAnswer answer = await(c.pos().submitPosOrderApi({"kot"}));
    const auto &result = answer.reply;

    const Json body = backend.last("POST", "/api/v1/pos/orders")->json();
    // The item covers the added unit alone, quantity 1 and total 20, whereas sub_total and total
    // cover the order as it is now: 3 times 20 is 60. The two levels are not meant to add up.
    EXPECT_TRUE(jsonEquals(body, R"({"order_id": 5, "table_id": 2, "actions": ["kot"], "note": "",
      "items": [{"id": 2, "item_id": 2, "menu_item_id": 2, "name": "Tea", "quantity": 1, "price": 20.0,
                 "total": 20.0, "variant_id": null, "note": "", "modifier_ids": []}],
      "send_kot": true, "create_kot": true, "is_kot": 1, "sub_total": 60.0, "total": 60.0})"));
    // Two teas had been ready and one more is now to be made. The line goes to 3 and loses its
    // ready mark, and the card returns to new, or the kitchen would overlook the added cup. The
    // card also takes over the number from the reply, "2", as KOT #2.
    const auto card = c.kitchen().kots.value().first();
    EXPECT_EQ(card.items.first().quantity, 3);
    EXPECT_FALSE(card.items.first().isReady);
    EXPECT_EQ(card.status, KotStatus::newKot);
    EXPECT_EQ(card.kotNumber, QStringLiteral("KOT #2"));

    ASSERT_TRUE(result.has_value());
    // The backend's reply holds just the new ticket. The order in the result is put together by
    // the store from the edited order and the cart, so that a caller can show or print the whole
    // bill and not merely the addition.
    EXPECT_TRUE(jsonEquals((*result)["order"], R"({"id": 5, "order_number": "ORD-5", "formatted_order_number": "ORD-5",
      "sub_total": 60.0, "total": 60.0, "table": {"table_code": "T-2"}, "customer": {"name": "Walk-in Guest"},
      "order_type": "dineIn", "status": "confirmed", "order_status": "confirmed", "is_paid": 0,
      "payment_status": "unpaid", "items": [{"item_name": "Tea", "quantity": 3, "price": 20.0, "amount": 60.0}]})"));
    EXPECT_EQ(stepsOf(answer), QStringList{"updated order=ORD-5"});
    EXPECT_FALSE(c.pos().editingOrder.value().has_value());
    EXPECT_TRUE(c.pos().cartItems.value().isEmpty());
    EXPECT_EQ(c.kitchen().orders.value().first().status, OrderStatus::inKitchen);
    EXPECT_EQ(c.kitchen().orders.value().first().items.first().quantity, 3);
    EXPECT_EQ(c.floor().tables.value().first().status, TableStatus::occupied);
    EXPECT_TRUE(c.pos().orderIndex.contains("5"));
}

// The reply names no ticket, and none of the four cards on the board belongs to ORD-5. The store
// therefore has to make a card and number it by itself; the new card is expected at the front of
// the list with a number above those present, 100 to 103.
TEST_F(PosOngoingSubmitTest, NewCardIsNumberedAfterTheBoard)
{
    backend.on("POST", "/api/v1/pos/orders", FixtureReply::json(R"({"status": true})"));
    auto &c = *controller;
    QList<RestaurantKOT> others;
    for (int i = 0; i < 4; ++i) {
        RestaurantKOT kot;
        kot.id = QString::number(100 + i);
        kot.orderNumber = "ORD-9" + QString::number(i);
        kot.kotNumber = "KOT #" + QString::number(100 + i);
        others.append(kot);
    }
    c.kitchen().kots = others;
    c.pos().updateQuantity("2", 3);
    await(c.pos().submitPosOrderApi({"kot"}));
    ASSERT_EQ(c.kitchen().kots.value().size(), 5);
    EXPECT_EQ(c.kitchen().kots.value().first().kotNumber, QStringLiteral("KOT #105"));
    EXPECT_EQ(c.kitchen().kots.value().first().orderNumber, QStringLiteral("ORD-5"));
}

// Takes the edit through three outcomes: nothing to send, a clear refusal, and a server error that
// proves nothing. The last two must leave the third tea in the cart, since it exists nowhere else
// until an addition is accepted.
TEST_F(PosOngoingSubmitTest, RefusedAdditionKeepsTheCartAndTheEdit)
{
    auto &c = *controller;
    // Nothing added and only KOT words: nothing is sent.
    const SubmitAnswer nothing = await(c.pos().submitPosOrderApi({"kot"}));
    EXPECT_FALSE(nothing.reply.has_value());
    EXPECT_EQ(stepsOf(nothing), QStringList{"nothingNewForKitchen"});
    EXPECT_EQ(backend.count("POST", "/api/v1/pos/orders"), 0);

    // This refusal comes as a normal reply with "status": false, so it is final and gives a
    // "failed" step. The HTML page with 500 below might hide a stored addition, and its step is
    // mayHaveArrived.
    backend.on("POST", "/api/v1/pos/orders", FixtureReply::json(R"({"status": false, "message": "Order is closed"})"));
    c.pos().updateQuantity("2", 3);
    EXPECT_EQ(stepsOf(await(c.pos().submitPosOrderApi({"kot"}))), QStringList{"failed error=Order is closed"});
    EXPECT_EQ(c.pos().cartItems.value().first().quantity, 3);
    EXPECT_TRUE(c.pos().editingOrder.value().has_value());
    EXPECT_FALSE(c.pos().isSubmittingOrder.value());

    backend.on("POST", "/api/v1/pos/orders", FixtureReply::text(500, "<html>Server Error</html>"));
    const SubmitAnswer failed = await(c.pos().submitPosOrderApi({"kot"}));
    ASSERT_EQ(failed.steps.size(), 1);
    EXPECT_EQ(failed.steps[0].kind, SubmitStep::Kind::mayHaveArrived);
    EXPECT_TRUE(notice::history().isEmpty()) << lastToastText().toStdString();
    EXPECT_EQ(c.pos().cartItems.value().first().quantity, 3);
}

TEST_F(PosOngoingSubmitTest, AnAdditionToAnOrderMergedAwayElsewhereIsOfferedAsTheTablesNewOrder)
{
    // Another terminal merged the table away: the opened order is gone.
    backend.on("GET", "/api/v1/pos/orders/5", FixtureReply::json(R"({"status": false, "message": "Order not found"})", 404));
    backend.on("GET", "/api/v1/pos/orders", FixtureReply::json(R"({"status": true, "orders": []})"));
    backend.on("GET", "/api/v1/pos/tables", FixtureReply::json(R"({"status": true, "tables": []})"));
    backend.on("GET", "/api/v1/kots", FixtureReply::json(R"({"status": true, "kots": []})"));
    backend.on("POST", "/api/v1/pos/orders",
               FixtureReply::json(R"({"status": true, "order": {"id": 60, "order_number": "ORD-0060"}})"));
    auto &c = *controller;
    c.pos().updateQuantity("2", 3);

    const SubmitAnswer asked = await(c.pos().submitPosOrderApi({"kot"}));

    ASSERT_TRUE(asked.question.has_value());
    // The question gives the reason, names the added dish and says where it would go. The two teas
    // already ordered are not part of what is offered.
    EXPECT_EQ(asked.question->text, QStringLiteral("ORD-5 is no longer on the server. Send Tea as a new order for T-2?"));
    // Nothing goes out and the edit stays until the cashier answers.
    EXPECT_EQ(backend.count("POST", "/api/v1/pos/orders"), 0);
    EXPECT_TRUE(c.pos().editingOrder.value().has_value());
    // Saying yes sends the addition as a new order: no order_id, and one tea, not three. The edit
    // ends with it, as the order it belonged to no longer exists. No further question may follow,
    // or the cashier would be asked in circles.
    EXPECT_FALSE(await(c.pos().answerCashier(*asked.question, true)).question.has_value());
    ASSERT_EQ(backend.count("POST", "/api/v1/pos/orders"), 1);
    const Json body = backend.last("POST", "/api/v1/pos/orders")->json();
    EXPECT_FALSE(body.contains("order_id"));
    ASSERT_EQ(body["items"].size(), 1u);
    EXPECT_EQ(body["items"][0]["quantity"], 1); // the added unit only
    EXPECT_FALSE(c.pos().editingOrder.value().has_value());
    EXPECT_TRUE(c.pos().cartItems.value().isEmpty());
    EXPECT_FALSE(c.pos().isSubmittingOrder.value());
}

// The added units are found by comparing sums per cart key, not line by line. The note is not part
// of the key: both tea lines count together as 3 ordered units, although one of them says "no
// sugar".
TEST_F(PosOngoingSubmitTest, UnitsAreCountedPerCartKeyOverTheOrdersLines)
{
    backend.on("POST", "/api/v1/pos/orders", FixtureReply::json(R"({"status": true})"));
    auto &c = *controller;
    // The order holds Tea on two lines (one per KOT): 2 and 1, noted apart.
    RestaurantCartItem second;
    second.menuItem = tea;
    second.quantity = 1;
    second.note = "no sugar";
    auto lines = c.pos().cartItems.value();
    lines.append(second);
    c.pos().originalOrderItems = lines;
    c.pos().cartItems = lines;
    c.pos().addToCart(item("3", "Naan", 40));

    const auto added = c.pos()._addedCartLines();
    ASSERT_EQ(added.size(), 1); // only the Naan is new
    EXPECT_EQ(added[0].menuItem.name, QStringLiteral("Naan"));
    // Both tea lines together hold exactly the 3 units already ordered, so neither may go down.
    // Setting the noted line to 0 right after this must be ignored too, and the cart keeps its
    // three lines.
    for (const auto &line : c.pos().cartItems.value().mid(0, 2))
        EXPECT_FALSE(c.pos().canDecreaseCartItemQuantity(line));
    c.pos().updateCartItemQuantityAt(1, 0);
    EXPECT_EQ(c.pos().cartItems.value().size(), 3);

    // A unit added to the noted line goes with its note.
    c.pos().updateCartItemQuantityAt(1, 2);
    EXPECT_TRUE(c.pos().canDecreaseCartItemQuantity(c.pos().cartItems.value()[0]));
    await(c.pos().submitPosOrderApi({"kot"}));
    const Json items = backend.last("POST", "/api/v1/pos/orders")->json()["items"];
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]["name"], "Tea");
    EXPECT_EQ(items[0]["quantity"], 1);
    EXPECT_EQ(items[0]["note"], "no sugar");
    EXPECT_EQ(items[1]["name"], "Naan");
    EXPECT_EQ(items[1]["quantity"], 1);
}

// The chosen options are part of the cart key. A tea with an extra is therefore not covered by the
// two plain teas of the order: it counts as new from its first unit, can still be decreased, and
// goes out as one line with its modifier.
TEST_F(PosOngoingSubmitTest, AnotherOptionSetIsANewLineWithItsModifiers)
{
    backend.on("POST", "/api/v1/pos/orders", FixtureReply::json(R"({"status": true})"));
    auto &c = *controller;
    c.pos().addCartItemWithCustomization(tea, {RestaurantModifierItem{"9", "Extra", 5}}, 1, std::nullopt);
    EXPECT_TRUE(c.pos().canDecreaseCartItemQuantity(c.pos().cartItems.value().last()));

    await(c.pos().submitPosOrderApi({"kot"}));
    const Json items = backend.last("POST", "/api/v1/pos/orders")->json()["items"];
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]["quantity"], 1);
    EXPECT_TRUE(jsonEquals(items[0]["modifier_ids"], "[9]"));
}

TEST_F(PosOngoingSubmitTest, AdditionGoesOnTheOrdersOwnCardNotOneWithItsIdAsTicket)
{
    backend.on("POST", "/api/v1/pos/orders", FixtureReply::json(R"({"status": true, "kot": {"id": 9, "kot_number": "77"}})"));
    auto &c = *controller;
    RestaurantKOT other; // ticket 5 of ORD-3: its ticket id equals the edited order's id
    other.id = "5";
    other.kotNumber = "KOT #5";
    other.orderNumber = "ORD-3";
    other.orderId = 3;
    other.tableCode = "T-9";
    RestaurantKOT own;
    own.id = "8";
    own.kotNumber = "KOT #8";
    own.orderNumber = "ORD-5";
    own.orderId = 5;
    own.tableCode = "T-2";
    // The card that could be mistaken for the right one comes first in the list. A search that
    // compares the ticket's id with the order's id "5" would stop there and put the tea on the
    // card of another table.
    c.kitchen().kots = QList<RestaurantKOT>{other, own};
    c.pos().updateQuantity("2", 3);

    await(c.pos().submitPosOrderApi({"kot"}));

    const auto cards = c.kitchen().kots.value();
    ASSERT_EQ(cards.size(), 2);
    // Compares the other card as a whole, so that a change to any field covered by its equality
    // would show, and not just an added item.
    EXPECT_EQ(cards[0], other);
    EXPECT_EQ(cards[1].id, QStringLiteral("8"));
    ASSERT_EQ(cards[1].items.size(), 1);
    EXPECT_EQ(cards[1].items[0].itemName, QStringLiteral("Tea"));
    // The order's own card had no items, so it receives the one added unit. The two earlier teas
    // are not written onto it after the fact.
    EXPECT_EQ(cards[1].items[0].quantity, 1);
}

} // namespace
} // namespace dinevo::test
