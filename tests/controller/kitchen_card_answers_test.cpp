// The kitchen's card operations (a stage on, a ticket cancelled, a line
// taken off) answer what came of them and say nothing: the KOT board says it.

#include "backoffice_fixture.h"
#include "restaurant/controllers/stores/kitchen_store.h"

namespace dinevo::test {
namespace {

class KitchenCardAnswersTest : public BackOfficeTest {};

// One new ticket (backend ticket 31) of ORD-5 with a Tea (ticket line 501)
// and a Bun.
void showTicket(RestaurantController &c)
{
    RestaurantKOT kot;
    kot.id = QStringLiteral("31");
    kot.kotNumber = QStringLiteral("KOT #31");
    kot.orderNumber = QStringLiteral("ORD-5");
    kot.status = KotStatus::newKot;
    kot.rawStatus = QStringLiteral("pending");
    kot.kotIds = {31};
    RestaurantKOTItem tea;
    tea.id = 501;
    tea.itemName = QStringLiteral("Tea");
    tea.quantity = 2;
    RestaurantKOTItem bun;
    bun.itemName = QStringLiteral("Bun");
    kot.items = {tea, bun};
    c.kitchen().kots = QList<RestaurantKOT>{kot};
}

// The board as it shows: each card's id, stage and lines with their ticks.
QStringList shownBoard(RestaurantController &c)
{
    QStringList shown;
    for (const RestaurantKOT &kot : c.kitchen().kots.value()) {
        QStringList lines;
        for (const RestaurantKOTItem &line : kot.items)
            lines << line.itemName + QString::number(line.quantity) + (line.isReady ? QStringLiteral("✓") : QString());
        shown << kot.id + QLatin1Char(' ') + enumName(kot.status) + QLatin1Char(' ') + kot.rawStatus
                + QLatin1Char(' ') + lines.join(QLatin1Char(','));
    }
    return shown;
}

TEST_F(KitchenCardAnswersTest, CardOperationsSendTheirRequestsAndAnswerWhatCameOfThemSilently)
{
    const QList<SilentRow> rows = {
        {"stage on", "PUT", "/api/v1/kots/31/status",
         [](RestaurantController &c) { return withoutWords(c.kitchen().advanceKotStatus(QStringLiteral("31"))); },
         {"status", "kot_status"}, jsonOf(R"({"status": true})"), jsonOf(R"({"status": false, "message": "Locked"})"),
         "Failed to update KOT status on server", "", showTicket, "Failed to update KOT status on server"},
        {"cancel", "POST", "/api/v1/kots/31/cancel",
         [](RestaurantController &c) { return c.kitchen().cancelKot(QStringLiteral("31")); }, {},
         jsonOf(R"({"status": true})"), jsonOf(R"({"status": false, "message": "Already served"})"),
         "Failed to cancel KOT on server", "", showTicket, "Failed to cancel KOT on server"},
        {"line off", "POST", "/api/v1/kots/items/501/cancel",
         [](RestaurantController &c) { return withoutWords(c.kitchen().removeKotItem(QStringLiteral("31"), 0)); },
         {"cancel_reason_text"}, jsonOf(R"({"status": true})"), jsonOf(R"({"status": false, "message": "Cooked"})"),
         "Failed to remove item from KOT on server", "/api/v1/pos/orders", showTicket,
         "Failed to remove item from KOT on server"},
    };
    for (const SilentRow &row : rows)
        runSilently(row, [this] {
            // What a cancel reads again: the running orders, the orders, the tables.
            backend.on("GET", "/api/v1/pos/orders", FixtureReply::json(R"({"status": true, "orders": []})"));
            backend.on("GET", "/api/v1/orders", FixtureReply::json(R"({"status": true, "orders": []})"));
            backend.on("GET", "/api/v1/pos/tables", FixtureReply::json(R"({"status": true, "tables": []})"));
        }, shownBoard);
}

// A stage change the backend may have taken without saying so is never told
// as refused: it answers the time-out, open, in words that say it may have
// been saved; the card goes back, and pressing again sends the same change.
TEST_F(KitchenCardAnswersTest, AStageChangeLeftOpenIsAnsweredAsOpen)
{
    showTicket(c());
    const QStringList before = shownBoard(c());
    backend.on("PUT", "/api/v1/kots/31/status", FixtureReply::json(R"({"status": true})"));
    {
        auto held = backend.hold("PUT", "/api/v1/kots/31/status");
        AppSettings::setRequestTimeoutsMs(30000, 300);
        const auto late = await(c().kitchen().advanceKotStatus(QStringLiteral("31")));
        AppSettings::setRequestTimeoutsMs(30000, 60000);
        ASSERT_FALSE(late.has_value());
        EXPECT_EQ(late.error().kind, ApiErrorKind::timeOut);
        EXPECT_TRUE(late.error().mayHaveArrived);
        EXPECT_EQ(late.error().message, QStringLiteral("The server did not confirm the KOT status change; it may "
                                                       "have been saved. Pressing again sends the same change."));
        EXPECT_EQ(shownBoard(c()), before);
    }
    const auto again = await(c().kitchen().advanceKotStatus(QStringLiteral("31")));
    ASSERT_TRUE(again.has_value());
    const auto sent = backend.requests();
    QList<QByteArray> keys;
    for (const auto &request : sent)
        if (request.path == QStringLiteral("/api/v1/kots/31/status"))
            keys << request.header("Idempotency-Key");
    ASSERT_EQ(keys.size(), 2);
    EXPECT_FALSE(keys[0].isEmpty());
    EXPECT_EQ(keys[0], keys[1]);
    EXPECT_TRUE(notice::history().isEmpty()) << lastToastText().toStdString();
}

} // namespace
} // namespace dinevo::test
