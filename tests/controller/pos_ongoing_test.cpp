// Ongoing and draft orders: the ongoing list, reopening an order in the cart,
// resuming and deleting drafts, and the bill sheet's look-ups.
#include "pos_test_fixture.h"
#include "restaurant/controllers/stores/kitchen_store.h"

#include "restaurant/controllers/stores/floor_store.h"
#include "restaurant/controllers/stores/pos_store.h"

#include <functional>

namespace dinevo::test {
namespace {

using PosOngoingTest = PosEngineTest;

// Makes one order as the backend lists it, with the id and the order number as plain numbers and
// `lines` different items of quantity 1. The tests use the line count to tell copies of the same
// order apart: orderJson(7, 3) is the fuller copy of orderJson(7, 2).
QByteArray orderJson(int id, int lines, const char *status = "kot")
{
    Json items = Json::array();
    for (int i = 0; i < lines; ++i)
        items.push_back(Json{{"menu_item_id", i + 1}, {"item_name", "Item " + std::to_string(i + 1)}, {"quantity", 1}, {"price", 10}});
    Json order{{"id", id}, {"order_number", id}, {"status", status}, {"items", items}};
    return QByteArray::fromStdString(order.dump());
}

TEST_F(PosOngoingTest, OngoingListLeavesOutSettledPaidAndRepeatedOrders)
{
    auto order = [](const char *id, OrderStatus status, bool paid, int minutesAgo) {
        RestaurantOrder o;
        o.id = id;
        o.orderNumber = QStringLiteral("#") + id;
        o.status = status;
        o.isPaid = paid;
        o.dateTime = QDateTime::currentDateTime().addSecs(-60 * minutesAgo);
        return o;
    };
    auto &c = *controller;
    // Of the seven entries, 2 is completed, 3 is served but paid, 4 is a draft, 6 is settled by
    // its key and the second 1 is a repeat. That leaves 5 and the first 1.
    c.kitchen().orders = QList<RestaurantOrder>{order("1", OrderStatus::inKitchen, false, 30), order("2", OrderStatus::completed, true, 5),
                                      order("3", OrderStatus::served, true, 5), order("4", OrderStatus::draft, false, 5),
                                      order("5", OrderStatus::ready, false, 10), order("1", OrderStatus::ready, false, 1),
                                      order("6", OrderStatus::inKitchen, false, 2)};
    c.pos().settledOrderKeys = QSet<QString>{"id:6"};
    const auto list = c.pos().ongoingOrders(); // falls back to `orders`
    ASSERT_EQ(list.size(), 2);
    // Order 5 is 10 minutes old and the first copy of order 1 is 30. The second copy of 1 is only
    // a minute old, so had it won, 1 would stand in front.
    EXPECT_EQ(list[0].id, QStringLiteral("5")); // newest first
    EXPECT_EQ(list[1].id, QStringLiteral("1"));
    EXPECT_EQ(list[1].status, OrderStatus::inKitchen); // the first copy wins
}

// The running orders are picked once per change of what they are picked
// from: each source changed after a first pick shows in the next one, the
// plain table of settled orders' placed times included.
TEST_F(PosOngoingTest, OngoingListFollowsEachChangeOfItsSources)
{
    auto &c = *controller;
    // One fixed moment for the whole test, so that the rows can work out placed times that meet or
    // miss an order's time exactly.
    const QDateTime placed = QDateTime::currentDateTime().addSecs(-600);
    const auto order = [&](const char *id, int minutesLater) {
        RestaurantOrder o;
        o.id = id;
        o.orderNumber = QStringLiteral("#") + id;
        o.status = OrderStatus::inKitchen;
        o.dateTime = placed.addSecs(60 * minutesLater);
        o.dateTimeRead = true;
        return o;
    };
    // Joins the ids as listed, so one comparison checks both which orders show and in which order.
    const auto ids = [&] {
        QStringList out;
        for (const auto &o : c.pos().ongoingOrders())
            out.append(o.id);
        return out.join(',');
    };
    const QList<RestaurantOrder> base{order("1", 0), order("2", 1)};
    // One change to a source, made after a first pick, and the ids the next pick must show.
    struct Row {
        const char *change;
        std::function<void()> apply;
        const char *shown;
    };
    const Row rows[] = {
        {"a new order listed", [&] { c.pos().ongoingPosOrders = base + QList{order("3", 2)}; }, "3,2,1"},
        {"an order of the list completed",
         [&] {
             // The list is taken out, changed and assigned back as a whole; that assignment is the
             // change the pick has to follow.
             auto list = c.pos().ongoingPosOrders.value();
             list[0].status = OrderStatus::completed;
             c.pos().ongoingPosOrders = list;
         },
         "2"},
        {"an order settled here", [&] { c.pos().settledOrderKeys = QSet<QString>{"id:2"}; }, "1"},
        {"a settled order placed at another time",
         [&] {
             c.pos().settledOrderKeys = QSet<QString>{"id:2"};
             // The table holds minutes since the epoch, hence the division by 60. The settled
             // order was placed an hour before `placed` and the listed order 2 one minute after
             // it. They are 61 minutes apart, so the key does not hide order 2.
             c.pos().settledPlacedAt.insert("id:2", placed.addSecs(-3600).toSecsSinceEpoch() / 60);
         },
         "2,1"},
        {"the list emptied: the kitchen's orders", [&] {
             // The kitchen's orders count only while the running list is empty, so both sources
             // change in this row.
             c.pos().ongoingPosOrders = QList<RestaurantOrder>{};
             c.kitchen().orders = QList<RestaurantOrder>{order("7", 5)};
         },
         "7"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.change);
        // The rows share one store, so every source they touch is put back first; otherwise a
        // settled key of one row would hide an order in the next.
        c.kitchen().orders = QList<RestaurantOrder>{};
        c.pos().settledOrderKeys = QSet<QString>{};
        c.pos().settledPlacedAt.clear();
        c.pos().ongoingPosOrders = base;
        // This first pick is part of the test: it leaves a result behind that a missed change
        // would hand out again.
        ASSERT_EQ(ids(), "2,1");
        row.apply();
        EXPECT_EQ(ids(), row.shown);
        // The placed time of the settled order meets the listed one: hidden again.
        if (!c.pos().settledPlacedAt.isEmpty()) {
            // Now the recorded minute is that of the listed order 2, which was placed 60 seconds
            // after `placed`. It is the settled order itself, so only 1 is left.
            c.pos().settledPlacedAt.insert("id:2", placed.addSecs(60).toSecsSinceEpoch() / 60);
            EXPECT_EQ(ids(), "1");
        }
    }
}

// A settled order stays hidden while a load still lists it running; an order
// placed later under the same id and number (a backend that started again
// hands them out anew) is another order and shows, with its KOT card.
TEST_F(PosOngoingTest, ASettledKeyHidesOnlyTheOrderItWasMadeFor)
{
    auto &c = *controller;
    // Id, number, table and total are the same for every order made here, so the placed time is
    // what can tell two of them apart. Without a time the key is left out of the reply altogether.
    const auto order42 = [](const char *placed, const char *status) {
        Json order{{"id", 42}, {"order_number", "ORD-0042"}, {"order_type", "dine_in"}, {"table_code", "T1"},
                   {"status", status}, {"total", 273}};
        if (placed)
            order["date_time"] = placed;
        return order;
    };
    backend.on("POST", "/api/v1/pos/orders/42/pay",
               FixtureReply::json(Json{{"status", true}, {"order", order42("2026-12-17 01:10:12", "paid")}}));
    // Paying is what settles the order here. The reply's time, 01:10:12, is the one later loads
    // are held against.
    ASSERT_TRUE(await(c.pos().payPosOrderApi(42, "Cash", 273.0)));
    settle();

    struct Row {
        const char *listed;
        const char *placed; // none: the list gives no time
        bool shows;
    };
    // Against the settled 01:10:12, the time 01:10:40 falls in the same minute and stays hidden,
    // and a missing time gives no ground to call it another order. 01:35:05 is about 25 minutes
    // later, so that order shows.
    const Row rows[] = {{"the settled order listed again", "2026-12-17 01:10:40", false},
                        {"the settled order without its time", nullptr, false},
                        {"a new order under id 42 after a restart", "2026-12-17 01:35:05", true}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.listed);
        backend.on("GET", "/api/v1/pos/orders",
                   FixtureReply::json(Json{{"status", true}, {"orders", Json::array({order42(row.placed, "kot")})}}));
        await(c.pos().fetchOngoingOrdersApi());
        const auto ongoing = c.pos().ongoingOrders();
        EXPECT_EQ(ongoing.size(), row.shows ? 1 : 0);
        // The card is given an order id and number but no time of its own, so its answer has to be
        // the opposite of whether the order shows.
        RestaurantKOT card;
        card.orderId = 42;
        card.orderNumber = QStringLiteral("ORD-0042");
        EXPECT_EQ(c.pos()._isSettledKotCard(card), !row.shows);
    }
}

TEST_F(PosOngoingTest, LoadKeepsTheFullerCopyAndTheBackendsRecord)
{
    // The fuller copy of order 7 comes second and that of order 8 comes first, so neither taking
    // the first copy nor taking the last one would pass. Order 10 is listed only to be left out by
    // its settled key.
    backend.on("GET", "/api/v1/pos/orders",
               FixtureReply::json("{\"status\": true, \"orders\": [" + orderJson(7, 2) + "," + orderJson(7, 3) + ","
                                  + orderJson(8, 3) + "," + orderJson(8, 2) + "," + orderJson(9, 1) + ","
                                  + orderJson(10, 1) + "]}"));
    auto &c = *controller;
    c.pos().settledOrderKeys = QSet<QString>{"id:10"};
    RestaurantOrder own;
    own.id = "9";
    own.orderNumber = "#9";
    own.customerName = "Older copy";
    own.paymentMethod = "due"; // put on due here: the record says nothing of it
    // The index is keyed by the bare id "9", not by the number "#9".
    c.pos().orderIndex.insert("9", own);
    // Order 7 stands twice in the kitchen's list, so the load has to replace one copy with the
    // fuller one and drop the other.
    RestaurantOrder listed;
    listed.id = "7";
    listed.orderNumber = "#7";
    c.kitchen().orders = QList<RestaurantOrder>{listed, listed};

    await(c.pos().fetchOngoingOrdersApi());

    const auto req = backend.last("GET", "/api/v1/pos/orders");
    ASSERT_TRUE(req.has_value());
    // The load asks for orders with status kot and does not sort out the rest afterwards.
    EXPECT_EQ(req->queryValue("status"), QStringLiteral("kot"));
    const auto ongoing = c.pos().ongoingPosOrders.value();
    // Six entries come in: 7 and 8 twice, 9 once and the settled 10. Three are left, in the order
    // in which they first appeared.
    ASSERT_EQ(ongoing.size(), 3);
    EXPECT_EQ(ongoing[0].items.size(), 3); // order 7: the later, fuller copy
    EXPECT_EQ(ongoing[1].items.size(), 3); // order 8: the first copy
    // The terminal's copy lends what it knows (on due), never its older fields.
    EXPECT_EQ(ongoing[2].customerName, QStringLiteral("Walk-in Guest"));
    EXPECT_EQ(ongoing[2].items.size(), 1);
    EXPECT_EQ(ongoing[2].paymentMethod, QStringLiteral("due"));
    const auto merged = c.kitchen().orders.value();
    ASSERT_EQ(merged.size(), 3); // 9 and 8 in front, 7 replaced once
    EXPECT_EQ(merged[0].id, QStringLiteral("9"));
    EXPECT_EQ(merged[2].items.size(), 3);
    EXPECT_FALSE(c.pos().isOngoingLoading.value());
}

TEST_F(PosOngoingTest, ReopeningAnOrderFillsTheCartAndGuardsItsLines)
{
    // The refresh carries a new guest name and no items. The name shows when it has arrived, and
    // the missing items would show if it touched the cart.
    backend.on("GET", "/api/v1/pos/orders/7",
               FixtureReply::json(R"({"status": true, "order": {"id": 7, "order_number": 7, "customer": {"name": "Fresh"}}})"));
    auto &c = *controller;
    auto catalogueTea = item("1", "Tea", 20);
    catalogueTea.variations = {RestaurantMenuItemVariation{"4", "Large", 35}};
    c.pos().menuItems = QList<RestaurantMenuItem>{catalogueTea};
    // T-4 shares the order's prefix but not its number, so it must not be taken for T-5.
    c.floor().tables = QList<RestaurantTable>{table("1", "T-4"), table("2", "5")};

    RestaurantOrder order;
    order.id = "7";
    order.orderNumber = "#7";
    order.tableCode = "T-5";
    order.customerName = "Walk-in Guest";
    // The line has the id "0" for both item and variation, and its names differ from the catalogue
    // in case and spaces. It can be matched by name only.
    RestaurantCartItem line;
    line.menuItem = item("0", " tea ", 35);
    line.quantity = 2;
    line.selectedVariation = RestaurantMenuItemVariation{"0", "large", 35};
    order.items = {line};

    // The cart is filled by the time this returns, from the order passed in; the backend's record
    // is fetched afterwards. CartRefusal::none means the cart took the order.
    EXPECT_EQ(c.pos().loadOngoingOrder(order), CartRefusal::none);

    const auto cart = c.pos().cartItems.value();
    ASSERT_EQ(cart.size(), 1);
    // " tea " has found Tea, id 1, and "large" has found the variation 4. With the catalogue's ids
    // the line behaves like one added by hand.
    EXPECT_EQ(cart[0].menuItem.id, QStringLiteral("1"));
    EXPECT_EQ(cart[0].selectedVariation->variantId, QStringLiteral("4"));
    EXPECT_EQ(c.pos().originalOrderItems.size(), 1);
    EXPECT_EQ(c.pos().selectedTable.value()->id, QStringLiteral("2")); // T-5 finds the table 5
    EXPECT_EQ(c.pos().customerName.value(), QStringLiteral("Walk-in Guest")); // and no guest chosen
    EXPECT_FALSE(c.pos().selectedCustomer.value().has_value());
    // The lines already sent are the lower bound: the order came with 2 Teas and the cart holds 2,
    // so none can be taken off.
    EXPECT_FALSE(c.pos().canDecreaseAnyCartItem("1"));
    ASSERT_TRUE(spinUntil([&] { return c.pos().editingOrder.value() && c.pos().editingOrder.value()->customerName == "Fresh"; }));
    EXPECT_EQ(c.pos().cartItems.value().size(), 1); // the refresh leaves the cart alone

    // The order being edited, its original lines and the cart have to go together. Original lines
    // left behind would go on guarding the next cart.
    EXPECT_EQ(c.pos().cancelOngoingOrderEdit(), CartRefusal::none);
    EXPECT_FALSE(c.pos().editingOrder.value().has_value());
    EXPECT_TRUE(c.pos().originalOrderItems.isEmpty());
    EXPECT_TRUE(c.pos().cartItems.value().isEmpty());
    EXPECT_TRUE(notice::history().isEmpty()) << lastToastText().toStdString();
}

TEST_F(PosOngoingTest, DraftKeepsVariationsAndModifiersPerLine)
{
    // The lines spell the same things in different ways: options as ids or as a name with modifier
    // objects, the item under menu_item_id or item_id, and the quantity as a number, as text or as
    // text that is no number.
    backend.on("GET", "/api/v1/pos/orders/40", FixtureReply::json(R"({"status": true, "order": {
        "order_type": "dine_in", "table_id": 99,
        "customer": {"id": 31, "name": "Draft Guest", "phone": "9000000001"},
        "items": [
          {"menu_item_id": 1, "quantity": 2, "variant_id": 4, "modifier_ids": [9]},
          {"menu_item_id": 1, "quantity": "1", "note": "plain"},
          {"menu_item_id": 1, "quantity": "x", "variation_name": "Large", "modifiers": [{"id": 9}]},
          {"item_id": 2, "quantity": 3, "note": "first"},
          {"item_id": 2, "quantity": 5, "note": "later"},
          {"menu_item_id": 77, "quantity": 1}
        ]}})"));
    auto &c = *controller;
    RestaurantCustomer earlier;
    earlier.id = "5";
    earlier.name = "Asha Menon";
    c.pos().setCustomer(earlier); // left on the cart by the last order
    auto tea = item("1", "Tea", 20);
    tea.variations = {RestaurantMenuItemVariation{"4", "Large", 35}};
    tea.modifierGroups = {RestaurantModifierGroup{"Add", "Modifiers", false, true, {RestaurantModifierItem{"9", "Honey", 5}}}};
    c.pos().menuItems = QList<RestaurantMenuItem>{tea, item("2", "Bun", 15)};
    // A table is already chosen, so the test can tell an unknown table that clears the choice from
    // one that is ignored and leaves T-3 in place.
    c.pos().selectedTable = table("3", "T-3");

    const auto resumed = await(c.pos().loadDraftOrder(40));
    ASSERT_TRUE(resumed.has_value());
    // Two answers in one: the load went through, and the cart did not refuse the draft.
    EXPECT_EQ(*resumed, CartRefusal::none);

    const auto cart = c.pos().cartItems.value();
    // Six lines become three: the first and third have the same options, the second is plain, the
    // two Buns join, and item 77 is not in the catalogue and drops out.
    ASSERT_EQ(cart.size(), 3);
    // The key is made of item, variation and modifiers. A line without options gets "base" and an
    // empty last part, so a plain Tea never adds to a large one with honey.
    EXPECT_EQ(cart[0].cartKey(), QStringLiteral("1_4_9"));
    EXPECT_EQ(cart[0].quantity, 3); // lines of the same options add up ("x" reads as 1)
    EXPECT_EQ(cart[1].cartKey(), QStringLiteral("1_base_"));
    EXPECT_EQ(cart[1].note, QStringLiteral("plain"));
    // 3 + 5 = 8. When lines join, the first note stays and the later one is lost.
    EXPECT_EQ(cart[2].quantity, 8);
    EXPECT_EQ(cart[2].note, QStringLiteral("first"));
    EXPECT_EQ(c.pos().draftOrderId, 40);
    EXPECT_FALSE(c.pos().selectedTable.value().has_value()); // table 99 is unknown
    EXPECT_FALSE(c.pos().isSubmittingOrder.value());
    // The draft's own guest, not the one the last order left.
    EXPECT_EQ(c.pos().customerName.value(), QStringLiteral("Draft Guest"));
    EXPECT_EQ(c.pos().customerPhone.value(), QStringLiteral("9000000001"));
    ASSERT_TRUE(c.pos().selectedCustomer.value().has_value());
    EXPECT_EQ(c.pos().selectedCustomer.value()->id, QStringLiteral("31"));

    backend.on("GET", "/api/v1/pos/orders/41", FixtureReply::json(R"({"status": false, "message": "Gone"})"));
    const auto refused = await(c.pos().loadDraftOrder(41));
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().kind, ApiErrorKind::refused);
    EXPECT_EQ(refused.error().message, QStringLiteral("Gone"));
    // The refusal comes before the cart is touched, so the draft resumed earlier is still there in
    // full.
    EXPECT_EQ(c.pos().cartItems.value().size(), 3);
    EXPECT_TRUE(notice::history().isEmpty()) << lastToastText().toStdString();
}

TEST_F(PosOngoingTest, ASentDraftLeavesTheDraftsAndCannotBeResumed)
{
    backend.on("POST", "/api/v1/pos/orders", FixtureReply::json(R"({"status": true, "order": {"id": 40, "order_number": "40"}})"));
    // The list still calls 41 a draft, but its record says confirmed; it is the record that
    // decides.
    backend.on("GET", "/api/v1/pos/orders/41", FixtureReply::json(R"({"status": true, "order": {
        "id": 41, "status": "confirmed", "order_type": "takeaway", "items": [{"menu_item_id": 1, "quantity": 2}]}})"));
    auto &c = *controller;
    RestaurantOrder first, second;
    first.id = "40";
    first.orderNumber = "ORD-40";
    second.id = "41";
    second.orderNumber = "ORD-41";
    c.kitchen().draftOrders = QList<RestaurantOrder>{first, second};
    c.pos().menuItems = QList<RestaurantMenuItem>{item("1", "Tea", 20)};
    c.pos().setOrderType(OrderType::takeaway);
    c.pos().addToCart(item("1", "Tea", 20));
    // Set by hand in place of resuming the draft. It makes the submit send order_id 40, so the
    // backend turns the draft into the order instead of making a second one.
    c.pos().draftOrderId = 40;

    await(c.pos().submitPosOrderApi({"kot"}));
    EXPECT_EQ(backend.last("POST", "/api/v1/pos/orders")->json().value("order_id", 0), 40);
    ASSERT_EQ(c.kitchen().draftOrders.value().size(), 1);
    EXPECT_EQ(c.kitchen().draftOrders.value().first().id, QStringLiteral("41"));

    // A listed draft that was sent meanwhile is refused and leaves the list.
    c.pos().addToCart(item("1", "Tea", 20));
    const auto sent = await(c.pos().loadDraftOrder(41));
    ASSERT_FALSE(sent.has_value());
    // The request itself succeeded. The refusal and its words are made here from the order's
    // status.
    EXPECT_EQ(sent.error().kind, ApiErrorKind::refused);
    EXPECT_EQ(sent.error().message, QStringLiteral("This order was already sent"));
    EXPECT_EQ(c.pos().cartItems.value().size(), 1);
    // One Tea is the one added just before: neither the draft's 2 nor the sum of 3.
    EXPECT_EQ(c.pos().cartItems.value().first().quantity, 1);
    // A leftover id would send the next cart under the order that was already sent.
    EXPECT_FALSE(c.pos().draftOrderId.has_value());
    EXPECT_TRUE(c.kitchen().draftOrders.value().isEmpty());
}

TEST_F(PosOngoingTest, DraftDeletionAndTheBillSheetLookUps)
{
    backend.on("DELETE", "/api/v1/orders/40", FixtureReply::json(R"({"status": true})"));
    backend.on("GET", "/api/v1/orders", FixtureReply::json(R"({"status": true, "orders": [{"id": 41, "status": "draft"}]})"));
    auto &c = *controller;
    EXPECT_TRUE(await(c.pos().deleteDraftOrder(40)).has_value());
    // No drafts were listed before, so a size of 1 shows that the deletion has had the drafts read
    // again. That read may still be under way when the deletion has answered.
    ASSERT_TRUE(spinUntil([&] { return c.kitchen().draftOrders.value().size() == 1; }));
    EXPECT_EQ(backend.last("GET", "/api/v1/orders")->queryValue("status"), QStringLiteral("draft"));
    backend.on("DELETE", "/api/v1/orders/40", FixtureReply::json(R"({"status": false})"));
    const auto kept = await(c.pos().deleteDraftOrder(40));
    ASSERT_FALSE(kept.has_value());
    EXPECT_EQ(kept.error().message, QStringLiteral("Failed to delete draft order"));

    // Order detail: the register first, then the POS order.
    backend.on("GET", "/api/v1/orders/12", FixtureReply::json(R"({"data": {"order": {"id": 12}}})"));
    // The order sits two levels deep, under data and order, and comes back without its wrapping.
    EXPECT_TRUE(jsonEquals(await(c.pos().fetchOrderDetailApi(12)).value(), R"({"id": 12})"));
    backend.on("GET", "/api/v1/orders/13", FixtureReply::json(R"({"status": false})"));
    backend.on("GET", "/api/v1/pos/orders/13", FixtureReply::json(R"({"status": true, "id": 13})"));
    // The register refuses 13, so the POS route is asked. Its reply has no "order" key, and the
    // whole body then counts as the order.
    EXPECT_TRUE(jsonEquals(await(c.pos().fetchOrderDetailApi(13)).value(), R"({"status": true, "id": 13})"));

    // Neither route gives the order: the POS route's answer says why, never
    // an empty order.
    struct Failure {
        const char *name;
        FixtureReply posReply;
        ApiErrorKind kind;
        QString message;
    };
    // The register goes on refusing 13, so the rows change the POS route's answer alone. A JSON
    // refusal counts as refused even with HTTP 404, since the backend gave a reason in its own
    // form. A page that is no JSON counts as an HTTP error.
    const Failure failures[] = {
        {"refused in its words", FixtureReply::json(R"({"status": false, "message": "Order not found"})", 404),
         ApiErrorKind::refused, "Order not found"},
        {"refused without words", FixtureReply::json(R"({"status": false})"), ApiErrorKind::refused,
         "The order's details could not be loaded."},
        {"an error page", FixtureReply::text(502, "<html>Bad Gateway</html>"), ApiErrorKind::httpStatus,
         "HTTP 502: Bad Gateway"},
    };
    for (const Failure &failure : failures) {
        SCOPED_TRACE(failure.name);
        backend.on("GET", "/api/v1/pos/orders/13", failure.posReply);
        const Result<Json> detail = await(c.pos().fetchOrderDetailApi(13));
        ASSERT_FALSE(detail.has_value());
        EXPECT_EQ(detail.error().kind, failure.kind);
        EXPECT_EQ(detail.error().message, failure.message);
    }

    backend.on("GET", "/api/v1/orders/cancel-reasons",
               FixtureReply::json(R"({"status": true, "cancel_reasons": [{"id": 1, "reason": "Late"}]})"));
    // Only the list under cancel_reasons is handed on, without the status around it.
    EXPECT_TRUE(jsonEquals(await(c.pos().fetchOrderCancelReasonsApi()).value(), R"([{"id": 1, "reason": "Late"}])"));
    // A failure is no list of reasons: it says why.
    backend.on("GET", "/api/v1/orders/cancel-reasons",
               FixtureReply::json(R"({"status": false, "message": "Not allowed"})", 403));
    const Result<Json> refused = await(c.pos().fetchOrderCancelReasonsApi());
    ASSERT_FALSE(refused.has_value());
    // As with the order's details, the JSON body decides: a 403 that says why is a refusal, while
    // the 500 page below has no such answer to read.
    EXPECT_EQ(refused.error().kind, ApiErrorKind::refused);
    EXPECT_EQ(refused.error().message, QStringLiteral("Not allowed"));
    backend.on("GET", "/api/v1/orders/cancel-reasons", FixtureReply::text(500, "<html>oops</html>"));
    const Result<Json> unanswered = await(c.pos().fetchOrderCancelReasonsApi());
    ASSERT_FALSE(unanswered.has_value());
    EXPECT_EQ(unanswered.error().kind, ApiErrorKind::httpStatus);

    backend.on("POST", "/api/v1/whatsapp/send-bill", FixtureReply::json(R"({"success": false, "error": "Not paired"})"));
    const auto unpaired = await(c.pos().sendWhatsAppBillLiveApi(12));
    ASSERT_FALSE(unpaired.has_value());
    EXPECT_EQ(unpaired.error().message, QStringLiteral("Not paired"));
    // The route's reply comes in two shapes, success with error and status with message. The call
    // has to read both, or a queued bill would pass for a failure.
    backend.on("POST", "/api/v1/whatsapp/send-bill", FixtureReply::json(R"({"status": true, "message": "Queued"})"));
    const auto sent = await(c.pos().sendWhatsAppBillLiveApi(12));
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(*sent, QStringLiteral("Queued")); // the backend's words, for the sheet to say
    EXPECT_TRUE(notice::history().isEmpty()) << lastToastText().toStdString();
    EXPECT_TRUE(jsonEquals(backend.last("POST", "/api/v1/whatsapp/send-bill")->json(), R"({"order_id": 12})"));
}

} // namespace
} // namespace dinevo::test
