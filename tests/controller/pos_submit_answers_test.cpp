// A POS submission answers what came of it and says nothing itself: the cart
// and the payment dialog say it. Each road (a new order's KOT, units added to
// a reopened order, a bill paid at once) through each end: refused, no
// connection, no answer in time, answered after a sign-out.
#include "pos_test_fixture.h"

#include "restaurant/controllers/stores/floor_store.h"
#include "restaurant/controllers/stores/kitchen_store.h"
#include "restaurant/controllers/stores/pos_store.h"

#include <QScopeGuard>

#include <functional>

namespace dinevo::test {
namespace {

class PosSubmitAnswersTest : public PosEngineTest {
protected:
    struct Road {
        const char *name;
        std::function<void(RestaurantController &)> arrange; // the cart as the cashier left it
        QStringList actions;
        SubmitOrderOptions options;
        // What the road reads besides the submission (the order it adds to,
        // today's orders for a look-up, the reloads after it).
        std::function<void(FixtureBackend &)> serve;
    };

    static void newTakeaway(RestaurantController &c)
    {
        c.pos().setOrderType(OrderType::takeaway);
        c.pos().addToCart(item("1", "Paneer", 100));
    }

    static void reopenedOrder(RestaurantController &c)
    {
        RestaurantCartItem tea;
        tea.menuItem = item("2", "Tea", 20);
        tea.quantity = 2;
        RestaurantOrder edited;
        edited.id = "5";
        edited.orderNumber = "ORD-5";
        edited.tableCode = "T-2";
        edited.items = {tea};
        c.pos().setOrderType(OrderType::dineIn);
        c.pos().selectedTable = table("2", "T-2");
        c.floor().tables = QList<RestaurantTable>{table("2", "T-2")};
        c.kitchen().orders = QList<RestaurantOrder>{edited};
        c.pos().editingOrder = edited;
        c.pos().originalOrderItems = {tea};
        c.pos().cartItems = QList<RestaurantCartItem>{tea};
        c.pos().updateQuantity("2", 3);
    }

    static void serveAll(FixtureBackend &backend)
    {
        backend.on("GET", "/api/v1/pos/orders/5",
                   FixtureReply::json(R"({"status": true, "order": {"id": 5, "order_number": "ORD-5", "status": "kot"}})"));
        backend.on("GET", "/api/v1/orders", FixtureReply::json(R"({"status": true, "orders": []})"));
        backend.on("GET", "/api/v1/pos/orders", FixtureReply::json(R"({"status": true, "orders": []})"));
        backend.on("GET", "/api/v1/kots", FixtureReply::json(R"({"status": true, "kots": []})"));
        backend.on("GET", "/api/v1/pos/tables", FixtureReply::json(R"({"status": true, "tables": []})"));
        backend.on("POST", "/api/v1/pos/orders/61/pay", FixtureReply::json(R"({"status": true})"));
    }

    const QList<Road> roads = {
        {"a new order's KOT", newTakeaway, {"kot"}, {}, serveAll},
        {"units added to a reopened order", reopenedOrder, {"kot"}, {}, serveAll},
        {"a bill paid at once", newTakeaway, {"bill_payment"}, {.paymentMethod = "cash", .paidAmount = 109.0}, serveAll},
    };

    // A fresh backend and cart for the next end of a road.
    void fresh(const Road &road)
    {
        settle(); // the reloads the last end started land first
        backend.reset();
        AppSettings::setBackendBaseUrl(backend.baseUrl());
        road.serve(backend);
        controller->resetScopedState();
        road.arrange(*controller);
        notice::clearHistory();
    }

    QCoro::Task<SubmitAnswer> send(const Road &road) { return controller->pos().submitPosOrderApi(road.actions, road.options); }
};

TEST_F(PosSubmitAnswersTest, EveryEndIsAnsweredAndNoneIsSaid)
{
    const auto restore = qScopeGuard([] { AppSettings::setRequestTimeoutsMs(0, 0); });
    for (const Road &road : roads) {
        SCOPED_TRACE(road.name);
        auto &c = *controller;

        // Refused: the backend's words, the cart kept for another try.
        fresh(road);
        backend.on("POST", "/api/v1/pos/orders",
                   FixtureReply::json(R"({"status": false, "message": "Kitchen closed"})", 422));
        const auto cartBefore = c.pos().cartItems.value();
        const SubmitAnswer refused = await(send(road));
        ASSERT_EQ(refused.steps.size(), 1);
        EXPECT_EQ(refused.steps[0].kind, SubmitStep::Kind::failed);
        ASSERT_TRUE(refused.steps[0].error.has_value());
        EXPECT_EQ(refused.steps[0].error->kind, ApiErrorKind::refused);
        EXPECT_EQ(refused.steps[0].error->httpStatus, 422);
        EXPECT_EQ(refused.steps[0].error->message, QStringLiteral("Kitchen closed"));
        EXPECT_FALSE(refused.dropped);
        EXPECT_FALSE(c.pos().hasPendingSubmission.value());
        EXPECT_EQ(c.pos().cartItems.value(), cartBefore);
        EXPECT_TRUE(notice::history().isEmpty()) << "refused: " << lastToastText().toStdString();

        // No connection: nothing reached the backend, nothing is held.
        fresh(road);
        AppSettings::setBackendBaseUrl(FixtureBackend::closedBaseUrl());
        const SubmitAnswer unreached = await(send(road));
        ASSERT_FALSE(unreached.steps.isEmpty());
        const SubmitStep &last = unreached.steps.last();
        EXPECT_EQ(last.kind, SubmitStep::Kind::failed);
        ASSERT_TRUE(last.error.has_value());
        EXPECT_EQ(last.error->kind, ApiErrorKind::network);
        EXPECT_FALSE(last.error->mayHaveArrived);
        EXPECT_FALSE(c.pos().hasPendingSubmission.value());
        EXPECT_EQ(c.pos().cartItems.value(), cartBefore);
        EXPECT_TRUE(notice::history().isEmpty()) << "no connection: " << lastToastText().toStdString();

        // No answer in time: left open, never a refusal; the next press sends
        // the same body with the same key.
        fresh(road);
        backend.on("POST", "/api/v1/pos/orders",
                   FixtureReply::json(R"({"status": true, "order": {"id": 61, "order_number": "61"}})"));
        {
            auto held = backend.hold("POST", "/api/v1/pos/orders");
            AppSettings::setRequestTimeoutsMs(30000, 300);
            const SubmitAnswer late = await(send(road));
            AppSettings::setRequestTimeoutsMs(0, 0);
            ASSERT_EQ(late.steps.size(), 1);
            EXPECT_EQ(late.steps[0].kind, SubmitStep::Kind::mayHaveArrived);
            EXPECT_EQ(late.steps[0].payment, road.actions.contains("bill_payment"));
            ASSERT_TRUE(late.steps[0].error.has_value());
            EXPECT_EQ(late.steps[0].error->kind, ApiErrorKind::timeOut);
            EXPECT_TRUE(late.steps[0].error->mayHaveArrived);
            EXPECT_TRUE(c.pos().hasPendingSubmission.value());
            EXPECT_TRUE(notice::history().isEmpty()) << "no answer in time: " << lastToastText().toStdString();
        }
        const SubmitAnswer again = await(send(road));
        EXPECT_TRUE(again.reply.has_value());
        const auto posts = backend.requests("POST", "/api/v1/pos/orders");
        ASSERT_EQ(posts.size(), 2);
        EXPECT_EQ(posts[1].header("Idempotency-Key"), posts[0].header("Idempotency-Key"));
        EXPECT_TRUE(jsonEquals(posts[1].body, posts[0].body));
        EXPECT_FALSE(c.pos().hasPendingSubmission.value());

        // Answered after a sign-out: dropped whole, nothing said or reloaded.
        fresh(road);
        backend.on("POST", "/api/v1/pos/orders",
                   FixtureReply::json(R"({"status": true, "order": {"id": 62, "order_number": "62"}})"));
        auto held = backend.hold("POST", "/api/v1/pos/orders");
        auto task = send(road);
        ASSERT_TRUE(held.waitForRequest());
        c.resetScopedState();
        backend.clearRequests();
        held.release();
        const SubmitAnswer dropped = await(std::move(task));
        EXPECT_TRUE(dropped.dropped);
        EXPECT_TRUE(dropped.steps.isEmpty());
        EXPECT_FALSE(dropped.reply.has_value());
        EXPECT_FALSE(c.pos().isSubmittingOrder.value());
        EXPECT_TRUE(c.pos().cartItems.value().isEmpty());
        settle();
        EXPECT_TRUE(backend.requests().isEmpty()) << backend.requests().first().path.toStdString();
        EXPECT_TRUE(notice::history().isEmpty()) << "after a sign-out: " << lastToastText().toStdString();
    }
}

// A pending submission finished by the next press answers its own end first,
// then that of the lines added while it was on its way, in the order they came.
TEST_F(PosSubmitAnswersTest, APendingOrderFinishedAnswersItsEndThenTheLinesAddedSince)
{
    const auto restore = qScopeGuard([] { AppSettings::setRequestTimeoutsMs(0, 0); });
    serveAll(backend);
    AppSettings::setRequestTimeoutsMs(300, 300);
    backend.queue("POST", "/api/v1/pos/orders", FixtureReply::json(R"({"status": true})"));
    auto unanswered = backend.holdNext("POST", "/api/v1/pos/orders");
    backend.on("POST", "/api/v1/pos/orders",
               FixtureReply::json(R"({"status": true, "order": {"id": 70, "order_number": "70"}})"));
    auto &c = *controller;
    newTakeaway(c);
    auto first = c.pos().submitPosOrderApi({"kot"});
    ASSERT_TRUE(unanswered.waitForRequest());
    c.pos().addToCart(item("3", "Chai", 20)); // added while the KOT waits
    const SubmitAnswer open = await(std::move(first));
    AppSettings::setRequestTimeoutsMs(0, 0);
    ASSERT_EQ(open.steps.size(), 1);
    EXPECT_EQ(open.steps[0].kind, SubmitStep::Kind::mayHaveArrived);
    ASSERT_TRUE(c.pos().hasPendingSubmission.value());

    const SubmitAnswer finished = await(c.pos().submitPosOrderApi({"kot"}));

    EXPECT_EQ(backend.count("POST", "/api/v1/pos/orders"), 3);
    EXPECT_EQ(stepsOf(finished), (QStringList{"placed number=70 actions=kot", "placed number=70 actions=kot"}));
    EXPECT_TRUE(notice::history().isEmpty()) << lastToastText().toStdString();
}

} // namespace
} // namespace dinevo::test
