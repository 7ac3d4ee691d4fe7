// Order submission: the new-order payload and its follow-ups, refusals, the
// pay-at-once path, and additions to a reopened order.
#include "pos_test_fixture.h"
#include "restaurant/controllers/stores/kitchen_store.h"

#include "restaurant/controllers/stores/floor_store.h"
#include "restaurant/controllers/stores/pos_store.h"

#include <QScopeGuard>

#include <limits>

namespace dinevo::test {
namespace {

class PosSubmitTest : public PosEngineTest {
protected:
    void SetUp() override
    {
        PosEngineTest::SetUp();
        controller->pos().posTaxes = QList<PosTax>{posTax(1, "GST", 9)};
        paneer = item("1", "Paneer", 100, QList<qint64>{1});
        paneer.modifierGroups = {RestaurantModifierGroup{
            "Add", "Modifiers", false, true,
            {RestaurantModifierItem{"9", "Extra", 0}, RestaurantModifierItem{"abc", "Odd", 0}}}};
    }

    QStringList keysOf(const Json &object)
    {
        QStringList keys;
        for (auto it = object.begin(); it != object.end(); ++it)
            keys.append(QString::fromStdString(it.key()));
        return keys;
    }

    RestaurantMenuItem paneer;
};

TEST_F(PosSubmitTest, NewOrderPayloadCarriesEveryKeyWithItsType)
{
    backend.on("POST", "/api/v1/pos/orders",
               FixtureReply::json(R"({"status": true, "order": {"id": 105, "order_number": "105"}})"));
    backend.on("GET", "/api/v1/kots", FixtureReply::json(R"({"status": true, "kots": []})"));
    auto &c = *controller;
    c.pos().addCartItemWithCustomization(paneer, paneer.modifierGroups[0].options, 1, std::nullopt);
    c.pos().selectedTable = table("4", "T-4");
    c.pos().paxCount = 0;

    const auto reply = await(c.pos().submitPosOrderApi({"kot"}));

    ASSERT_TRUE(reply.has_value());
    const auto request = backend.last("POST", "/api/v1/pos/orders");
    ASSERT_TRUE(request.has_value());
    const Json body = request->json();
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
    EXPECT_EQ(keysOf(body), (QStringList{"items", "customer", "taxes", "actions", "send_kot", "create_kot", "is_kot",
                                         "order_type", "order_type_id", "order_type_name", "table_id", "pax",
                                         "sub_total", "subtotal", "discount_type", "discount_value",
                                         "discount_amount", "tax_amount", "total", "note"}));

    EXPECT_EQ(backend.count("GET", "/api/v1/kots"), 1); // awaited before returning
    EXPECT_TRUE(c.pos().cartItems.value().isEmpty());
    EXPECT_TRUE(c.pos().settledOrderKeys.value().isEmpty()); // a KOT order is still running
    EXPECT_EQ(lastToastText(), QStringLiteral("Order #105 processed successfully!"));
    EXPECT_FALSE(c.pos().isSubmittingOrder.value());
}

TEST_F(PosSubmitTest, OrderTypesFromTheBackendAndDeliveryKeys)
{
    backend.on("POST", "/api/v1/pos/orders", FixtureReply::json(R"({"status": true})"));
    auto &c = *controller;
    PosOrderType parcel;
    parcel.id = 11;
    parcel.slug = "take-away";
    parcel.orderTypeName = "Parcel";
    parcel.type = "pickup";
    c.pos().posOrderTypes = QList<PosOrderType>{parcel};
    c.pos().selectedTable = table("4", "T-4");

    c.pos().setOrderType(OrderType::takeaway);
    c.pos().addToCart(paneer);
    await(c.pos().submitPosOrderApi({"bill"}));
    Json body = backend.last("POST", "/api/v1/pos/orders")->json();
    EXPECT_EQ(body["order_type"], "take-away");
    EXPECT_EQ(body["order_type_id"], 11);
    EXPECT_EQ(body["order_type_name"], "Parcel");
    EXPECT_FALSE(body.contains("table_id"));
    EXPECT_EQ(body["is_kot"], 0);
    EXPECT_EQ(lastToastText(), QStringLiteral("Bill generated successfully!"));

    c.pos().setOrderType(OrderType::delivery, {.platform = "Zomato", .platformId = 3});
    c.pos().deliveryFee = 25.5;
    RestaurantDeliveryExecutive rider;
    rider.id = "8";
    c.pos().selectedDeliveryExecutive = rider;
    c.pos().addToCart(paneer);
    await(c.pos().submitPosOrderApi({"kot_print"}));
    body = backend.last("POST", "/api/v1/pos/orders")->json();
    EXPECT_EQ(body["order_type"], "delivery");
    EXPECT_EQ(body["order_type_id"], 3);
    EXPECT_EQ(body["delivery_platform"], "Zomato");
    EXPECT_EQ(body["platform"], "Zomato");
    EXPECT_EQ(body["delivery_fee"], 25.5);
    EXPECT_EQ(body["delivery_platform_id"], 3);
    EXPECT_EQ(body["delivery_executive_id"], "8");
    EXPECT_EQ(lastToastText(), QStringLiteral("KOT sent to kitchen & Bill generated"));

    notice::clearHistory();
    EXPECT_FALSE(await(c.pos().submitPosOrderApi({"kot"})).has_value());
    EXPECT_EQ(lastToastText(), QStringLiteral("Cart is empty. Add items to place order."));
}

TEST_F(PosSubmitTest, RefusedNewOrderChangesNothingButItsMessage)
{
    backend.on("POST", "/api/v1/pos/orders",
               FixtureReply::json(R"({"status": false, "message": "Table is busy", "order": {"id": 9, "order_number": "9"}})"));
    auto &c = *controller;
    c.pos().addToCart(paneer);
    c.pos().draftOrderId = 40;
    RestaurantKOT kot;
    kot.id = "1";
    kot.orderNumber = "ORD-9";
    c.kitchen().kots = QList<RestaurantKOT>{kot};

    for (const QStringList &actions : {QStringList{"kot"}, QStringList{"bill_payment"}}) {
        SCOPED_TRACE(actions.join(",").toStdString());
        backend.clearRequests();
        const auto reply = await(c.pos().submitPosOrderApi(actions, {.paymentMethod = "Cash", .paidAmount = 100.0}));
        ASSERT_TRUE(reply.has_value());
        EXPECT_EQ(lastToastText(), QStringLiteral("Table is busy"));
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
    ASSERT_TRUE(await(c.pos().submitPosOrderApi({"kot"})).has_value());
    EXPECT_EQ(lastToastText(), QStringLiteral("The quantity must be at least 1."));
    EXPECT_EQ(c.pos().cartItems.value().size(), 1);
}

// A line whose price is no real amount (a resumed draft carrying 1e308) is
// never sent: the total it makes could be billed.
TEST_F(PosSubmitTest, ALineWithAnUnreadablePriceIsNeverSent)
{
    auto &c = *controller;
    c.pos().addToCart(paneer);
    for (const double price : {1e308, 1e20, std::numeric_limits<double>::infinity()}) {
        c.pos().addToCart(item("5", "Gold Thali", price));
        EXPECT_FALSE(await(c.pos().submitPosOrderApi({"kot"})).has_value()) << price;
        EXPECT_EQ(lastToastText(), QStringLiteral("A dish in the cart has a price that cannot be read. Remove it before sending."));
        EXPECT_EQ(c.pos().cartItems.value().size(), 2);
        EXPECT_FALSE(c.pos().isSubmittingOrder.value());
        c.pos().removeCartItemAt(c.pos().cartItems.value().size() - 1);
    }
    settle(50);
    EXPECT_EQ(backend.count("POST", "/api/v1/pos/orders"), 0);
}

TEST_F(PosSubmitTest, AnUnansweredOrderGoesAgainAsItWentBeforeTheLinesAddedSince)
{
    const auto restore = qScopeGuard([] { AppSettings::setRequestTimeoutsMs(0, 0); });
    const RestaurantMenuItem chai = item("3", "Chai", 20);
    struct Case {
        const char *name;
        const char *running; // the backend's running orders when the KOT is pressed again
        int resent;          // sends of the first payload after the time-out
    };
    const Case cases[] = {
        {"not on the backend: sent again with its key", R"({"status": true, "orders": []})", 1},
        {"found on the backend: taken, not sent again",
         R"({"status": true, "orders": [{"id": 70, "order_number": "70", "order_type": "takeaway",
             "items": [{"menu_item_id": 1, "name": "Paneer", "quantity": 1, "price": 100}]}]})",
         0},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        backend.reset();
        notice::clearHistory();
        // The first order's reply is held until the terminal gave up on it;
        // only that request runs under a short time-out.
        AppSettings::setRequestTimeoutsMs(300, 300);
        backend.queue("POST", "/api/v1/pos/orders", FixtureReply::json(R"({"status": true})"));
        auto unanswered = backend.holdNext("POST", "/api/v1/pos/orders");
        backend.on("POST", "/api/v1/pos/orders",
                   FixtureReply::json(R"({"status": true, "order": {"id": 70, "order_number": "70"}})"));
        backend.on("GET", "/api/v1/pos/orders", FixtureReply::json(QByteArray(row.running)));
        backend.on("GET", "/api/v1/kots", FixtureReply::json(R"({"status": true, "kots": []})"));
        auto &c = *controller;
        c.pos().setOrderType(OrderType::takeaway);
        c.pos().addToCart(paneer);

        auto first = c.pos().submitPosOrderApi({"kot"});
        ASSERT_TRUE(unanswered.waitForRequest());
        c.pos().addToCart(chai); // added while the KOT waits
        EXPECT_TRUE(await(std::move(first)).has_value());
        AppSettings::setRequestTimeoutsMs(0, 0);
        EXPECT_EQ(lastToastText(),
                  QStringLiteral("No answer from the server. The order may have reached the kitchen — check Orders before sending again."));
        EXPECT_FALSE(c.pos().isSubmittingOrder.value());
        EXPECT_TRUE(c.pos().hasPendingSubmission.value());
        // Until it is through, the cart stays as it is, and says why.
        c.pos().addToCart(chai);
        EXPECT_EQ(c.pos().cartCount(), 2);
        EXPECT_EQ(lastToastText(), c.pos().cartLockedText());

        await(c.pos().submitPosOrderApi({"kot"}));

        const auto posts = backend.requests("POST", "/api/v1/pos/orders");
        ASSERT_EQ(posts.size(), 2 + row.resent);
        for (int i = 1; i <= row.resent; ++i) {
            EXPECT_EQ(posts[i].header("Idempotency-Key"), posts[0].header("Idempotency-Key"));
            EXPECT_TRUE(jsonEquals(posts[i].body, posts[0].body));
        }
        const Json added = posts.last().json();
        ASSERT_EQ(added["items"].size(), 1u);
        EXPECT_EQ(added["items"][0]["name"], "Chai");
        EXPECT_NE(posts.last().header("Idempotency-Key"), posts[0].header("Idempotency-Key"));
        EXPECT_EQ(backend.count("GET", "/api/v1/pos/orders"), 1); // looked for before sending again
        EXPECT_FALSE(c.pos().hasPendingSubmission.value());
        EXPECT_TRUE(c.pos().cartItems.value().isEmpty());
        EXPECT_FALSE(c.pos().isSubmittingOrder.value());
    }
}

TEST_F(PosSubmitTest, BillPaymentPaysTheNewOrderAtOnce)
{
    backend.on("POST", "/api/v1/pos/orders",
               FixtureReply::json(R"({"status": true, "order": {"id": 9, "formatted_order_number": "ORD-9"}})"));
    backend.on("POST", "/api/v1/pos/orders/9/pay", FixtureReply::json(R"({"status": true})"));
    auto &c = *controller;
    RestaurantKOT kot;
    kot.id = "1";
    kot.orderNumber = "ORD-9";
    RestaurantKOT other = kot;
    other.id = "2";
    other.orderNumber = "ORD-19";
    c.kitchen().kots = QList<RestaurantKOT>{kot, other};
    c.pos().addToCart(paneer);

    await(c.pos().submitPosOrderApi({"bill_payment"}, {.paymentMethod = "Cash", .paidAmount = 500.0}));

    const Json body = backend.last("POST", "/api/v1/pos/orders")->json();
    EXPECT_EQ(body["payment_method"], "cash");
    EXPECT_EQ(body["paid_amount"], 500.0);
    EXPECT_EQ(body["amount"], 500.0);
    EXPECT_TRUE(jsonEquals(backend.last("POST", "/api/v1/pos/orders/9/pay")->json(),
                           R"({"payment_method": "cash", "amount": 500.0})"));
    EXPECT_EQ(lastToastText(), QStringLiteral("Payment of ₹500.00 settled for Order #9 via Cash!"));
    EXPECT_EQ(c.pos().settledOrderKeys.value(), (QSet<QString>{"id:9", "no:ord9"}));
    ASSERT_EQ(c.kitchen().kots.value().size(), 1);
    EXPECT_EQ(c.kitchen().kots.value()[0].orderNumber, QStringLiteral("ORD-19"));
    EXPECT_TRUE(c.pos().cartItems.value().isEmpty());
}

TEST_F(PosSubmitTest, RefusedPaymentLeavesTheOrderOpenAndPayable)
{
    // The backend takes the order (or the addition) and refuses its payment
    // and the mark-paid fall-back.
    backend.on("POST", "/api/v1/pos/orders",
               FixtureReply::json(R"({"status": true, "order": {"id": 5, "order_number": "ORD-5", "is_paid": 0}})"));
    backend.on("POST", "/api/v1/pos/orders/5/pay", FixtureReply::json(R"({"status": false, "message": "Payment declined"})"));
    backend.on("POST", "/api/v1/orders/5/status", FixtureReply::json(R"({"status": false})"));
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
            c.pos().originalOrderItems = {two};
            c.pos().cartItems = QList<RestaurantCartItem>{two};
            c.pos().updateQuantity("2", 3);
        } else {
            c.pos().addToCart(paneer);
        }

        const auto reply = await(c.pos().submitPosOrderApi({"bill_payment"}, {.paymentMethod = "Cash", .paidAmount = 60.0}));

        ASSERT_TRUE(reply.has_value());
        EXPECT_EQ(reply->value("status", Json()), false);
        EXPECT_EQ(reply->value("unpaid_order_id", Json()), 5);
        EXPECT_EQ(lastToastText(), QStringLiteral("Payment declined — Order ORD-5 is placed but not paid"));
        EXPECT_EQ(backend.count("POST", "/api/v1/pos/orders"), 1);
        // The order exists: the cart is not kept for a second submission.
        EXPECT_TRUE(c.pos().cartItems.value().isEmpty());
        EXPECT_TRUE(c.pos().settledOrderKeys.value().isEmpty());
        EXPECT_EQ(c.floor().tables.value().first().status, TableStatus::occupied);
        if (reopened) {
            const auto ongoing = c.pos().ongoingOrders();
            ASSERT_EQ(ongoing.size(), 1);
            EXPECT_FALSE(ongoing.first().isPaid);
            EXPECT_EQ(ongoing.first().items.first().quantity, 3);
        }
        EXPECT_FALSE(c.pos().isSubmittingOrder.value());
    }
}

TEST_F(PosSubmitTest, LinesAddedWhileTheOrderIsOnItsWayStay)
{
    backend.on("POST", "/api/v1/pos/orders",
               FixtureReply::json(R"({"status": true, "order": {"id": 41, "order_number": "41"}})"));
    auto &c = *controller;
    c.pos().setOrderType(OrderType::takeaway);
    c.pos().addToCart(paneer);
    auto held = backend.hold("POST", "/api/v1/pos/orders");
    auto submission = c.pos().submitPosOrderApi({"bill"});
    ASSERT_TRUE(held.waitForRequest());
    c.pos().addToCart(paneer);               // one more unit of the sent line
    c.pos().addToCart(item("3", "Chai", 20)); // and a new line

    // Nothing else may be sent meanwhile, whoever asks.
    EXPECT_FALSE(await(c.pos().submitPosOrderApi({"kot"})).has_value());
    held.release();
    EXPECT_TRUE(await(std::move(submission)).has_value());

    EXPECT_EQ(backend.count("POST", "/api/v1/pos/orders"), 1);
    EXPECT_EQ(backend.last("POST", "/api/v1/pos/orders")->json()["items"].size(), 1u);
    const auto left = c.pos().cartItems.value();
    ASSERT_EQ(left.size(), 2);
    EXPECT_EQ(left[0].menuItem.name, QStringLiteral("Paneer"));
    EXPECT_EQ(left[0].quantity, 1);
    EXPECT_EQ(left[1].menuItem.name, QStringLiteral("Chai"));
}

TEST_F(PosSubmitTest, AKotFromATableWithARunningOrderAddsToThatOrder)
{
    backend.on("POST", "/api/v1/pos/orders",
               FixtureReply::json(R"({"status": true, "order": {"id": 45, "order_number": "ORD-0045", "table_id": 2,
                   "items": [{"menu_item_id": 7, "name": "Dal", "quantity": 1}, {"menu_item_id": 1, "name": "Paneer", "quantity": 1}]}})"));
    backend.on("GET", "/api/v1/kots", FixtureReply::json(R"({"status": true, "kots": []})"));
    auto &c = *controller;
    RestaurantTable t2 = table("2", "T2");
    t2.status = TableStatus::occupied;
    t2.activeOrderId = QStringLiteral("45");
    c.floor().tables = QList<RestaurantTable>{t2};
    c.pos().selectedTable = t2;
    c.pos().addToCart(paneer);

    ASSERT_TRUE(await(c.pos().submitPosOrderApi({"kot"})).has_value());

    EXPECT_EQ(backend.count("POST", "/api/v1/pos/orders"), 1);
    const Json body = backend.last("POST", "/api/v1/pos/orders")->json();
    EXPECT_EQ(body["order_id"], 45);
    EXPECT_EQ(body["table_id"], 2);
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
    RestaurantOrder newer = older;
    newer.id = "46";
    newer.orderNumber = "ORD-0046";
    newer.total = 304.5;
    c.pos().ongoingPosOrders = QList<RestaurantOrder>{newer, older};
    c.kitchen().orders = QList<RestaurantOrder>{newer, older};
    backend.on("POST", "/api/v1/pos/orders/45/pay", FixtureReply::json(R"({"status": true})"));
    ASSERT_TRUE(await(c.pos().payPosOrderApi(45, "cash", 273)));
    EXPECT_EQ(c.floor().tables.value().first().status, TableStatus::occupied);
    EXPECT_EQ(c.floor().tables.value().first().activeOrderId, QStringLiteral("46"));
}

TEST_F(PosSubmitTest, TheGuestGoesWithTheOrderAndStaysWhenItIsRefused)
{
    RestaurantCustomer asha;
    asha.id = "12";
    asha.name = "Asha Menon";
    asha.phone = "9000000001";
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
            c.pos().clearCart();
        }
    }
}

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
        controller->pos().editingOrder = edited;
        controller->pos().originalOrderItems = {first};
        controller->pos().selectedTable = table("2", "T-2");
        controller->floor().tables = QList<RestaurantTable>{table("2", "T-2")};
        controller->kitchen().orders = QList<RestaurantOrder>{edited};
        controller->pos().cartItems = QList<RestaurantCartItem>{first};
    }

    RestaurantMenuItem tea;
    RestaurantOrder edited;
};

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
    served.itemName = "tea";
    served.quantity = 2;
    served.isReady = true;
    board.items = {served};
    c.kitchen().kots = QList<RestaurantKOT>{board};
    c.pos().updateQuantity("2", 3);

    const auto result = await(c.pos().submitPosOrderApi({"kot"}));

    const Json body = backend.last("POST", "/api/v1/pos/orders")->json();
    EXPECT_TRUE(jsonEquals(body, R"({"order_id": 5, "table_id": 2, "actions": ["kot"], "note": "",
      "items": [{"id": 2, "item_id": 2, "menu_item_id": 2, "name": "Tea", "quantity": 1, "price": 20.0,
                 "total": 20.0, "variant_id": null, "note": "", "modifier_ids": []}],
      "send_kot": true, "create_kot": true, "is_kot": 1, "sub_total": 60.0, "total": 60.0})"));
    const auto card = c.kitchen().kots.value().first();
    EXPECT_EQ(card.items.first().quantity, 3);
    EXPECT_FALSE(card.items.first().isReady);
    EXPECT_EQ(card.status, KotStatus::newKot);
    EXPECT_EQ(card.kotNumber, QStringLiteral("KOT #2"));

    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(jsonEquals((*result)["order"], R"({"id": 5, "order_number": "ORD-5", "formatted_order_number": "ORD-5",
      "sub_total": 60.0, "total": 60.0, "table": {"table_code": "T-2"}, "customer": {"name": "Walk-in Guest"},
      "order_type": "dineIn", "status": "confirmed", "order_status": "confirmed", "is_paid": 0,
      "payment_status": "unpaid", "items": [{"item_name": "Tea", "quantity": 3, "price": 20.0, "amount": 60.0}]})"));
    EXPECT_EQ(lastToastText(), QStringLiteral("Order ORD-5 updated!"));
    EXPECT_FALSE(c.pos().editingOrder.value().has_value());
    EXPECT_TRUE(c.pos().cartItems.value().isEmpty());
    EXPECT_EQ(c.kitchen().orders.value().first().status, OrderStatus::inKitchen);
    EXPECT_EQ(c.kitchen().orders.value().first().items.first().quantity, 3);
    EXPECT_EQ(c.floor().tables.value().first().status, TableStatus::occupied);
    EXPECT_TRUE(c.pos().orderIndex.contains("5"));
}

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

TEST_F(PosOngoingSubmitTest, RefusedAdditionKeepsTheCartAndTheEdit)
{
    auto &c = *controller;
    // Nothing added and only KOT words: nothing is sent.
    EXPECT_FALSE(await(c.pos().submitPosOrderApi({"kot"})).has_value());
    EXPECT_EQ(lastToastText(), QStringLiteral("No new items added to send to Kitchen"));
    EXPECT_EQ(backend.count("POST", "/api/v1/pos/orders"), 0);

    backend.on("POST", "/api/v1/pos/orders", FixtureReply::json(R"({"status": false, "message": "Order is closed"})"));
    c.pos().updateQuantity("2", 3);
    await(c.pos().submitPosOrderApi({"kot"}));
    EXPECT_EQ(lastToastText(), QStringLiteral("Order is closed"));
    EXPECT_EQ(c.pos().cartItems.value().first().quantity, 3);
    EXPECT_TRUE(c.pos().editingOrder.value().has_value());
    EXPECT_FALSE(c.pos().isSubmittingOrder.value());

    backend.on("POST", "/api/v1/pos/orders", FixtureReply::text(500, "<html>Server Error</html>"));
    await(c.pos().submitPosOrderApi({"kot"}));
    EXPECT_NE(lastToastText(), QStringLiteral("Order ORD-5 updated!"));
    EXPECT_EQ(c.pos().cartItems.value().first().quantity, 3);
}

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
    c.kitchen().kots = QList<RestaurantKOT>{other, own};
    c.pos().updateQuantity("2", 3);

    await(c.pos().submitPosOrderApi({"kot"}));

    const auto cards = c.kitchen().kots.value();
    ASSERT_EQ(cards.size(), 2);
    EXPECT_EQ(cards[0], other);
    EXPECT_EQ(cards[1].id, QStringLiteral("8"));
    ASSERT_EQ(cards[1].items.size(), 1);
    EXPECT_EQ(cards[1].items[0].itemName, QStringLiteral("Tea"));
    EXPECT_EQ(cards[1].items[0].quantity, 1);
}

} // namespace
} // namespace dinevo::test
