// The KOT board: loading and merging, the order key, the status machine with
// its rollback, cancelling, removing items and the cooked marks.
#include "pos_test_fixture.h"
#include "restaurant/controllers/stores/kitchen_store.h"
#include "restaurant/controllers/stores/pos_store.h"

namespace dinevo::test {
namespace {

using PosKotsTest = PosEngineTest;
using Ctl = PosStore;

// Builds a card whose two lines differ in the one thing the removal tests turn on: Tea carries the
// backend id 501 and quantity 2, Bun is given no id. The id doubles as the ticket number in the
// label, so "31" becomes "KOT #31". With kotIds left empty the card stands for the single ticket
// of its own id; a list such as {31, 32} makes it a merged card, and an action on it has to reach
// both tickets.
RestaurantKOT card(const QString &id, const QString &orderNumber, KotStatus status, QList<qint64> kotIds = {})
{
    RestaurantKOT kot;
    kot.id = id;
    kot.kotNumber = "KOT #" + id;
    kot.orderNumber = orderNumber;
    kot.status = status;
    kot.kotIds = kotIds;
    RestaurantKOTItem tea;
    tea.id = 501;
    tea.itemName = "Tea";
    tea.quantity = 2;
    RestaurantKOTItem bun;
    bun.itemName = "Bun";
    kot.items = {tea, bun};
    return kot;
}

TEST_F(PosKotsTest, OrderKeysMatchAcrossOrdersCardsAndTexts)
{
    // Case, hyphen, hash sign and outer spaces drop out of the key, but leading zeros stay:
    // "ORD-0012" gives "ord0012", which is a different key from the "ord12" of ORD-12.
    EXPECT_EQ(Ctl::normalizeOrderKey(QStringLiteral("ORD-0012")), QStringLiteral("ord0012"));
    EXPECT_EQ(Ctl::normalizeOrderKey(QStringLiteral("#12 ")), QStringLiteral("12"));
    // A missing number still gives a key, the text "null", and not an empty one.
    EXPECT_EQ(Ctl::normalizeOrderKey(std::nullopt), QStringLiteral("null"));

    RestaurantOrder order;
    order.id = "5";
    order.orderNumber = "ORD-0005";
    // The card's own id 31 and the order's id 5 have nothing in common and no orderId is set, so
    // the number is all that can match here.
    const auto kot = card("31", "ORD-0005", KotStatus::newKot);
    EXPECT_TRUE(Ctl::isSameOrder(order, kot));
    EXPECT_FALSE(Ctl::isSameOrder(kot, QStringLiteral("31"))); // never by the ticket's own id
    auto other = card("5", "ORD-0003", KotStatus::newKot); // ticket 5 of another order
    EXPECT_FALSE(Ctl::isSameOrder(order, other));
    // The numbers still differ (ORD-0005 and ORD-0003), so from here the order id alone has to
    // decide, and it outweighs the number.
    other.orderId = 5; // the card names its order by id
    EXPECT_TRUE(Ctl::isSameOrder(order, other));
    RestaurantOrder numberedLikeAnId;
    numberedLikeAnId.id = "9";
    numberedLikeAnId.orderNumber = "5";
    EXPECT_FALSE(Ctl::isSameOrder(order, numberedLikeAnId)); // an id never meets a number
    EXPECT_TRUE(Ctl::isSameOrder(QStringLiteral(" ord-0005 "), order));
    EXPECT_TRUE(Ctl::isSameOrder(qint64(5), order));
    EXPECT_FALSE(Ctl::isSameOrder(std::nullopt, order));
    // Keys must be equal as a whole. "12" is the tail of "ord12", and ORD-5 is one digit away from
    // ORD-15; a match by ending or by containing would join tickets of different orders.
    EXPECT_FALSE(Ctl::isSameOrder(QStringLiteral("ORD-12"), QStringLiteral("12")));
    EXPECT_FALSE(Ctl::isSameOrder(QStringLiteral("ORD-5"), QStringLiteral("ORD-15")));
}

// Three tickets of ORD-7 (the newest first), its cancelled one, and others.
const char *const kBoardReply = R"({
      "status": true,
      "kots": [
        {"id": 8, "kot_number": "8", "order_number": "ORD-7", "status": "pending",
         "items": [{"id": 14, "item_name": "Tea", "variation_name": "Large", "quantity": 1}]},
        {"id": 1, "kot_number": "1", "order_number": "ORD-7", "status": "in_kitchen",
         "items": [{"id": 11, "item_name": "Tea", "quantity": 1}]},
        {"id": 2, "kot_number": "2", "order_number": "ORD-7", "status": "pending",
         "items": [{"id": 12, "item_name": "tea ", "quantity": 2, "note": "strong"},
                   {"id": 13, "item_name": "Samosa", "quantity": 1}]},
        {"id": 3, "kot_number": "3", "order_number": "ORD-7", "status": "cancelled", "items": []},
        {"id": 4, "kot_number": "4", "order_number": "ORD-12", "status": "pending", "items": []},
        {"id": 5, "kot_number": "5", "order_number": "ORD-13", "status": "pending", "items": []},
        {"id": 6, "order": "not an object"},
        "not an object"
      ],
      "counts": {"pending": "3", "in_kitchen": 1, "odd": "x"}
    })";

TEST_F(PosKotsTest, TicketsOfOneOrderLoadAsOneCard)
{
    backend.on("GET", "/api/v1/kots", FixtureReply::json(kBoardReply));
    // Settled keys come in two forms, "no:" with the normalized number and "id:" with the order
    // id. The first takes ORD-12 off the board. The second must find nothing, because the ticket
    // of ORD-13 names no order id.
    controller->pos().settledOrderKeys = QSet<QString>{"no:ord12", "id:13"};

    await(controller->kitchen().fetchKots());

    const auto cards = controller->kitchen().kots.value();
    // The reply has eight entries. Tickets 8, 1 and 2 fold into one card, 3 stays apart because it
    // is cancelled, 4 belongs to a settled order, 5 stays, and neither entry 6 nor the bare text
    // gives a card: three are left.
    ASSERT_EQ(cards.size(), 3); // merged ORD-7, cancelled ORD-7, ORD-13
    const auto &merged = cards[0];
    // The tickets are pending, in_kitchen and pending. One ticket in the kitchen is enough to show
    // the whole card as preparing, even though the first one listed is still pending.
    EXPECT_EQ(merged.status, KotStatus::preparing);
    EXPECT_EQ(merged.rawStatus, QStringLiteral("in_kitchen"));
    EXPECT_EQ(merged.kotNumber, QStringLiteral("KOT #1 / 2 / 8")); // every ticket, in ticket order
    EXPECT_EQ(merged.allKotNumbers, QStringLiteral("1 / 2 / 8"));
    // The ids keep the order of the reply while the label above is sorted, so the two must not be
    // paired by position.
    EXPECT_EQ(merged.kotIds, (QList<qint64>{8, 1, 2}));
    ASSERT_EQ(merged.items.size(), 3);
    EXPECT_EQ(merged.items[0].variationName, QStringLiteral("Large")); // another portion stays apart
    EXPECT_EQ(merged.items[1].itemName, QStringLiteral("Tea"));
    EXPECT_EQ(merged.items[1].quantity, 3);
    EXPECT_EQ(merged.items[1].note, QStringLiteral("strong"));
    EXPECT_EQ(cards[1].status, KotStatus::cancelled);
    EXPECT_EQ(cards[2].orderNumber, QStringLiteral("ORD-13")); // order id 13 is not ORD-13
    // The counts are taken from the reply and not recounted from the cards: pending stays 3
    // although fewer pending cards are left after merging. The text "3" reads as a number, and "x"
    // counts as 0.
    EXPECT_EQ(controller->kitchen().kotStatusCounts.value(),
              (QMap<QString, int>{{"pending", 3}, {"in_kitchen", 1}, {"odd", 0}}));
    EXPECT_FALSE(controller->kitchen().isKotLoading.value());

    // A refused load keeps the board.
    backend.on("GET", "/api/v1/kots", FixtureReply::json(R"({"status": false})"));
    await(controller->kitchen().fetchKots());
    EXPECT_EQ(controller->kitchen().kots.value().size(), 3);
}

TEST_F(PosKotsTest, AdvanceSendsEachTicketThenTheOrder)
{
    backend.on("PUT", "/api/v1/kots/31/status", FixtureReply::json(R"({"status": true})"));
    backend.on("PUT", "/api/v1/kots/32/status", FixtureReply::json(R"({"status": true})"));
    backend.on("PUT", "/api/v1/orders/5/status", FixtureReply::json(R"({"status": true})"));
    // This answer carries no orders, so a reload has nothing to put in place of order 5, whose
    // status is checked after each step.
    backend.on("GET", "/api/v1/orders", FixtureReply::json(R"({"status": false})"));
    RestaurantOrder order;
    order.id = "5";
    order.orderNumber = "ORD-5";
    controller->kitchen().orders = QList<RestaurantOrder>{order};
    controller->kitchen().kots = QList<RestaurantKOT>{card("31", "ORD-5", KotStatus::newKot, {31, 32})};

    // What one advance must lead to. The ticket and its order use different words for the same
    // step: preparing is sent as "in_kitchen" for the ticket but as "preparing" for the order.
    struct Step {
        KotStatus status;
        const char *word;
        const char *orderWord;
        OrderStatus orderStatus;
        bool cooked;
    };
    // The rows run on one and the same card and each starts where the last one left it, from new
    // to served, so they cannot be reordered or run alone.
    const Step steps[] = {
        {KotStatus::preparing, "in_kitchen", "preparing", OrderStatus::inKitchen, false},
        {KotStatus::ready, "food_ready", "food_ready", OrderStatus::ready, true},
        {KotStatus::served, "served", "served", OrderStatus::served, true},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.word);
        // Without this, last() could find a request of the step before and hide that this step
        // sent none.
        backend.clearRequests();
        notice::clearHistory();
        const auto advanced = await(controller->kitchen().advanceKotStatus("31"));
        const auto kot = controller->kitchen().kots.value().first();
        // The answer has two layers: the outer one says whether the backend took the change, the
        // inner one holds the card, or nothing when there was no step left to take.
        ASSERT_TRUE(advanced.has_value());
        ASSERT_TRUE(advanced->has_value()); // the card as it now stands
        EXPECT_EQ(**advanced, kot);
        EXPECT_EQ(kot.status, step.status);
        EXPECT_EQ(kot.rawStatus, QString::fromUtf8(step.word));
        // Bun is never ticked by hand in this test. It counts as cooked because the card reached
        // ready, and it stays cooked once served.
        EXPECT_EQ(kot.items[1].isReady, step.cooked);
        EXPECT_EQ(controller->kitchen().orders.value().first().status, step.orderStatus);
        EXPECT_TRUE(notice::history().isEmpty()) << lastToastText().toStdString(); // the board says it
        for (const char *path : {"/api/v1/kots/31/status", "/api/v1/kots/32/status"}) {
            const auto request = backend.last("PUT", path);
            ASSERT_TRUE(request.has_value()) << path;
            // The same word goes out under both keys, and each ticket of the card gets its own
            // request with the same body.
            EXPECT_TRUE(jsonEquals(request->json(), Json{{"status", step.word}, {"kot_status", step.word}}));
        }
        const auto orderRequest = backend.last("PUT", "/api/v1/orders/5/status");
        ASSERT_TRUE(orderRequest.has_value());
        EXPECT_EQ(orderRequest->json().value("order_status", ""), std::string(step.orderWord));
    }

    // A served card stays as it is and sends nothing.
    backend.clearRequests();
    notice::clearHistory();
    const auto unchanged = await(controller->kitchen().advanceKotStatus("31"));
    ASSERT_TRUE(unchanged.has_value());
    EXPECT_FALSE(unchanged->has_value());
    // Gives a request sent late the time to arrive; counting zero straight away would prove
    // little.
    settle();
    EXPECT_EQ(backend.count("PUT", "/api/v1/kots/31/status"), 0);
    EXPECT_EQ(backend.count("PUT", "/api/v1/orders/5/status"), 0);
    EXPECT_TRUE(lastToastText().isEmpty());
}

TEST_F(PosKotsTest, RefusedAdvancePutsTheWholeCardBack)
{
    backend.on("PUT", "/api/v1/kots/31/status", FixtureReply::json(R"({"status": false})"));
    // POST is refused as well as PUT, so the advance fails whichever of the two methods it tries
    // on this route.
    backend.on("POST", "/api/v1/kots/31/status", FixtureReply::json(R"({"status": false})"));
    RestaurantOrder order;
    order.id = "5";
    order.orderNumber = "ORD-5";
    controller->kitchen().orders = QList<RestaurantOrder>{order};
    auto kot = card("31", "ORD-5", KotStatus::preparing);
    // Status and backend word agree before the advance, as they do on a loaded card, so the
    // comparison further down starts from a consistent card.
    kot.rawStatus = "in_kitchen";
    controller->kitchen().kots = QList<RestaurantKOT>{kot};

    const auto refused = await(controller->kitchen().advanceKotStatus("31"));

    EXPECT_EQ(controller->kitchen().kots.value().first(), kot);
    // The order must not be left at ready, where the advance was heading: card and order go back
    // together.
    EXPECT_EQ(controller->kitchen().orders.value().first().status, OrderStatus::inKitchen);
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().kind, ApiErrorKind::refused);
    // The refusal came without a message, so this text is the store's own.
    EXPECT_EQ(refused.error().message, QStringLiteral("Failed to update KOT status on server"));
    EXPECT_TRUE(notice::history().isEmpty()) << lastToastText().toStdString();
    // The order's update comes after its tickets. A refused ticket stops it, so the order cannot
    // run ahead of the kitchen.
    EXPECT_EQ(backend.count("PUT", "/api/v1/orders/5/status"), 0);
}

TEST_F(PosKotsTest, CancellingAMergedCardCancelsEveryTicket)
{
    backend.on("POST", "/api/v1/kots/1/cancel", FixtureReply::json(R"({"status": true})"));
    backend.on("POST", "/api/v1/kots/2/cancel", FixtureReply::json(R"({"status": true})"));
    backend.on("GET", "/api/v1/pos/orders", FixtureReply::json(R"({"status": true, "orders": []})"));
    backend.on("GET", "/api/v1/orders", FixtureReply::json(R"({"status": true, "orders": []})"));
    backend.on("GET", "/api/v1/pos/tables", FixtureReply::json(R"({"status": true, "tables": []})"));
    controller->kitchen().kots = QList<RestaurantKOT>{card("1", "ORD-7", KotStatus::preparing, {1, 2})};

    EXPECT_TRUE(await(controller->kitchen().cancelKot("1")).has_value());
    EXPECT_EQ(controller->kitchen().kots.value().first().status, KotStatus::cancelled);
    EXPECT_EQ(backend.count("POST", "/api/v1/kots/1/cancel"), 1);
    EXPECT_EQ(backend.count("POST", "/api/v1/kots/2/cancel"), 1);
    // The order may be cancelled with its tickets and its table freed: the
    // running orders, the order list and the tables are read again.
    EXPECT_TRUE(spinUntil([&] {
        return backend.count("GET", "/api/v1/pos/orders") == 1 && backend.count("GET", "/api/v1/orders") == 1
            && backend.count("GET", "/api/v1/pos/tables") == 1;
    }));
    // Lets the reloads of this case run out before the routes and the board are changed for the
    // next one.
    settle();

    // One ticket refused: the card is live again and the error shows.
    backend.on("POST", "/api/v1/kots/2/cancel", FixtureReply::json(R"({"status": false})"));
    controller->kitchen().kots = QList<RestaurantKOT>{card("1", "ORD-7", KotStatus::preparing, {1, 2})};
    const Result<Done> partly = await(controller->kitchen().cancelKot("1"));
    // Ticket 1 was accepted and ticket 2 refused. The card's status is all or nothing, so one
    // refusal brings back preparing and turns the whole answer into an error.
    EXPECT_EQ(controller->kitchen().kots.value().first().status, KotStatus::preparing);
    ASSERT_FALSE(partly.has_value());
    EXPECT_EQ(partly.error().message, QStringLiteral("Failed to cancel KOT on server"));
    settle(); // the other ticket's cancel reloads too

    // A card built on the terminal is cancelled on the board only.
    backend.clearRequests();
    // The id "kot_17" is no backend number and kotIds is empty, so there is no ticket to name in a
    // request.
    controller->kitchen().kots = QList<RestaurantKOT>{card("kot_17", "ORD-8", KotStatus::newKot)};
    EXPECT_TRUE(await(controller->kitchen().cancelKot("kot_17")).has_value());
    EXPECT_EQ(controller->kitchen().kots.value().first().status, KotStatus::cancelled);
    EXPECT_EQ(backend.requests().size(), 0);
    EXPECT_TRUE(notice::history().isEmpty()) << lastToastText().toStdString(); // the board says each
    // A card no longer on the board: nothing to cancel, nothing to say.
    const Result<Done> gone = await(controller->kitchen().cancelKot("404"));
    ASSERT_FALSE(gone.has_value());
    // The kind is dropped and not refused, so a caller can tell a card that is gone from a backend
    // that said no.
    EXPECT_EQ(gone.error().kind, ApiErrorKind::dropped);
}

TEST_F(PosKotsTest, RemovingAnItemIsUndoneWhenRefused)
{
    backend.on("POST", "/api/v1/kots/items/501/cancel", FixtureReply::json(R"({"status": false})"));
    const auto kot = card("1", "ORD-7", KotStatus::newKot);
    controller->kitchen().kots = QList<RestaurantKOT>{kot};

    const auto refused = await(controller->kitchen().removeKotItem("1", 0));
    // The whole card is compared, so Tea has to come back at its old place with its quantity, not
    // merely somewhere on the card.
    EXPECT_EQ(controller->kitchen().kots.value().first(), kot);
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().message, QStringLiteral("Failed to remove item from KOT on server"));

    backend.on("POST", "/api/v1/kots/items/501/cancel", FixtureReply::json(R"({"status": true})"));
    const auto taken = await(controller->kitchen().removeKotItem("1", 0));
    // Bun moves up to index 0, which is why the next removal names index 0 again.
    EXPECT_EQ(controller->kitchen().kots.value().first().items.size(), 1);
    ASSERT_TRUE(taken.has_value());
    // An accepted removal still carries an answer: the order that goes on charging for the line,
    // if there is one. No order is loaded in this test, so it stays empty.
    EXPECT_FALSE(taken->stillBilledOn.has_value());
    const auto request = backend.last("POST", "/api/v1/kots/items/501/cancel");
    ASSERT_TRUE(request.has_value());
    EXPECT_TRUE(jsonEquals(request->json(), R"({"cancel_reason_text": "Item cancelled from Kitchen"})"));

    // The last item (no backend id) takes the card with it.
    const auto last = await(controller->kitchen().removeKotItem("1", 0));
    EXPECT_TRUE(controller->kitchen().kots.value().isEmpty());
    ASSERT_TRUE(last.has_value());
    EXPECT_FALSE(last->stillBilledOn.has_value());
    EXPECT_TRUE(notice::history().isEmpty()) << lastToastText().toStdString(); // the board says each
}

TEST_F(PosKotsTest, RemovingAMergedItemCancelsItOnEveryTicket)
{
    backend.on("GET", "/api/v1/kots", FixtureReply::json(kBoardReply));
    backend.on("POST", "/api/v1/kots/items/11/cancel", FixtureReply::json(R"({"status": true})"));
    backend.on("POST", "/api/v1/kots/items/12/cancel", FixtureReply::json(R"({"status": false})"));
    await(controller->kitchen().fetchKots());
    // The id is read from the board so that the test need not assume which of the three tickets
    // lends its id to the merged card.
    const QString id = controller->kitchen().kots.value().first().id;

    // Line 12 (2 of the 3 Teas) refused: those 2 stay on the card.
    const auto partly = await(controller->kitchen().removeKotItem(id, 1));
    // One item on the card stands for two backend lines, so a single removal sends two cancels,
    // one for each line.
    EXPECT_EQ(backend.count("POST", "/api/v1/kots/items/11/cancel"), 1);
    EXPECT_EQ(backend.count("POST", "/api/v1/kots/items/12/cancel"), 1);
    EXPECT_EQ(backend.count("POST", "/api/v1/kots/items/14/cancel"), 0); // the Large one stays
    auto tea = controller->kitchen().kots.value().first().items[1];
    EXPECT_EQ(tea.quantity, 2);
    ASSERT_FALSE(partly.has_value());
    EXPECT_EQ(partly.error().message, QStringLiteral("Failed to remove item from KOT on server"));

    backend.on("POST", "/api/v1/kots/items/12/cancel", FixtureReply::json(R"({"status": true})"));
    EXPECT_TRUE(await(controller->kitchen().removeKotItem(id, 1)).has_value());
    EXPECT_EQ(backend.count("POST", "/api/v1/kots/items/11/cancel"), 1);
    EXPECT_EQ(backend.count("POST", "/api/v1/kots/items/12/cancel"), 2);
    EXPECT_EQ(controller->kitchen().kots.value().first().items.size(), 2);
}

TEST_F(PosKotsTest, AnAcceptedItemCancelReloadsTheBillAndSaysWhenItStillChargesForIt)
{
    backend.on("POST", "/api/v1/kots/items/501/cancel", FixtureReply::json(R"({"status": true})"));
    backend.on("GET", "/api/v1/pos/tables", FixtureReply::json(R"({"status": true, "tables": []})"));
    struct Case {
        const char *name;
        const char *order; // the order as the backend holds it after the cancel
        std::optional<QString> stillBilledOn;
    };
    const Case cases[] = {
        {"the line is voided on the order", R"({"id": 36, "formatted_order_number": "ORD-0036", "items": [{"name": "Bun", "quantity": 1}]})",
         std::nullopt},
        {"the order still bills it",
         R"({"id": 36, "formatted_order_number": "ORD-0036", "items": [{"name": "Bun", "quantity": 1}, {"name": "Tea", "quantity": 2}]})",
         QStringLiteral("ORD-0036")},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        // Both order routes give the same list, so the outcome does not depend on which of the two
        // reads the check for the bill uses.
        const QByteArray list = QByteArray(R"({"status": true, "orders": [)") + row.order + "]}";
        backend.on("GET", "/api/v1/pos/orders", FixtureReply::json(list));
        backend.on("GET", "/api/v1/orders", FixtureReply::json(list));
        backend.clearRequests();
        auto kot = card("1", "ORD-0036", KotStatus::newKot);
        // Ties the card to order 36 by id; the name reported back is that order's formatted
        // number.
        kot.orderId = 36;
        controller->kitchen().kots = QList<RestaurantKOT>{kot};

        const auto removed = await(controller->kitchen().removeKotItem("1", 0));

        // These reads are counted without waiting, unlike those after cancelKot: the answer
        // depends on the reloaded order, so they must be done before it is given.
        EXPECT_EQ(backend.count("GET", "/api/v1/pos/orders"), 1);
        EXPECT_EQ(backend.count("GET", "/api/v1/orders"), 1);
        EXPECT_EQ(backend.count("GET", "/api/v1/pos/tables"), 1);
        ASSERT_TRUE(removed.has_value());
        // In the first row only Bun is left on the order, so nothing is reported. In the second
        // the order still lists 2 Teas and is named. Both are successes, since the kitchen's
        // cancel itself was accepted.
        EXPECT_EQ(removed->stillBilledOn, row.stillBilledOn);
        ASSERT_FALSE(controller->pos().ongoingOrders().isEmpty());
        EXPECT_EQ(controller->pos().ongoingOrders().first().items.size(), row.stillBilledOn ? 2 : 1);
    }
}

TEST_F(PosKotsTest, CookingTheLastItemOfAPreparingCardMakesItReady)
{
    // The route would accept an advance of ticket 9, so an unwanted one would go through and show
    // in the card's status.
    backend.on("PUT", "/api/v1/kots/9/status", FixtureReply::json(R"({"status": true})"));
    backend.on("GET", "/api/v1/orders", FixtureReply::json(R"({"status": false})"));
    controller->kitchen().kots = QList<RestaurantKOT>{card("9", "ORD-3", KotStatus::newKot), card("10", "ORD-4", KotStatus::preparing)};

    controller->kitchen().toggleKotItemCooked("9", 0);
    controller->kitchen().toggleKotItemCooked("9", 1);
    controller->kitchen().updateKotItemNote("9", 1, "crisp");
    settle();
    EXPECT_EQ(controller->kitchen().kots.value()[0].status, KotStatus::newKot); // a new ticket never advances
    EXPECT_EQ(controller->kitchen().kots.value()[0].items[1].note, QStringLiteral("crisp"));

    backend.on("PUT", "/api/v1/kots/10/status", FixtureReply::json(R"({"status": true})"));
    controller->kitchen().toggleKotItemCooked("10", 0);
    // One cooked item of two is not enough; the card moves on with the last one.
    EXPECT_EQ(controller->kitchen().kots.value()[1].status, KotStatus::preparing);
    controller->kitchen().toggleKotItemCooked("10", 1);
    // The toggle is not awaited, so the advance it sets off has to be waited for by its request.
    ASSERT_TRUE(spinUntil([&] { return backend.count("PUT", "/api/v1/kots/10/status") == 1; }));
    EXPECT_EQ(controller->kitchen().kots.value()[1].status, KotStatus::ready);
    EXPECT_EQ(backend.last("PUT", "/api/v1/kots/10/status")->json().value("status", ""), "food_ready");
}

} // namespace
} // namespace dinevo::test
