// The running orders, the drafts and the bill sheet's WhatsApp bill answer
// what came of them and say nothing: the sheet that asked says it.

#include "backoffice_fixture.h"
#include "restaurant/controllers/stores/kitchen_store.h"
#include "restaurant/controllers/stores/pos_store.h"

namespace dinevo::test {
namespace {

class PosOngoingAnswersTest : public BackOfficeTest {};

RestaurantMenuItem tea()
{
    return RestaurantMenuItem(QStringLiteral("1"), QStringLiteral("Tea"), QStringLiteral("1"), QString(), 20,
                              FoodType::veg, QString());
}

// A cart holding one Chai, beside a catalogue with Tea; one draft listed
// (40) and one order running (7).
void arrange(RestaurantController &c)
{
    RestaurantCartItem chai;
    chai.menuItem = RestaurantMenuItem(QStringLiteral("2"), QStringLiteral("Chai"), QStringLiteral("1"), QString(), 15,
                                       FoodType::veg, QString());
    chai.quantity = 1;
    c.pos().menuItems = QList<RestaurantMenuItem>{tea()};
    c.pos().cartItems = QList<RestaurantCartItem>{chai};
    RestaurantOrder draft;
    draft.id = QStringLiteral("40");
    draft.orderNumber = QStringLiteral("ORD-40");
    c.kitchen().draftOrders = QList<RestaurantOrder>{draft};
    RestaurantOrder running;
    running.id = QStringLiteral("7");
    running.orderNumber = QStringLiteral("ORD-7");
    c.pos().ongoingPosOrders = QList<RestaurantOrder>{running};
}

// What the POS and its sheets show: the cart's lines, the draft in hand, the
// drafts listed and the running orders.
QStringList shownOrders(RestaurantController &c)
{
    QStringList shown;
    for (const auto &line : c.pos().cartItems.value())
        shown << line.menuItem.name + QLatin1Char('x') + QString::number(line.quantity);
    if (c.pos().draftOrderId)
        shown << QStringLiteral("resumed ") + QString::number(*c.pos().draftOrderId);
    for (const auto &draft : c.kitchen().draftOrders.value())
        shown << QStringLiteral("draft ") + draft.id;
    for (const auto &running : c.pos().ongoingPosOrders.value())
        shown << QStringLiteral("running ") + running.id;
    return shown;
}

TEST_F(PosOngoingAnswersTest, ADraftDeletedAndAWhatsAppBillAnswerWhatCameOfThemSilently)
{
    const QList<SilentRow> rows = {
        {"draft deleted", "DELETE", "/api/v1/orders/40",
         [](RestaurantController &c) { return c.pos().deleteDraftOrder(40); }, {}, jsonOf(R"({"status": true})"),
         jsonOf(R"({"status": false, "message": "Already sent"})"), "Failed to delete draft order", "", arrange,
         "Failed to delete draft order"},
        {"WhatsApp bill", "POST", "/api/v1/whatsapp/send-bill",
         [](RestaurantController &c) { return withoutWords(c.pos().sendWhatsAppBillLiveApi(12)); }, {"order_id"},
         jsonOf(R"({"success": true})"), jsonOf(R"({"success": false, "error": "Not paired"})"), "Not paired", "",
         arrange},
    };
    for (const SilentRow &row : rows)
        runSilently(row, [this] {
            // What a deleted draft reads again: the drafts.
            backend.on("GET", "/api/v1/orders", FixtureReply::json(R"({"status": true, "orders": []})"));
        }, shownOrders);
}

// A draft resumed and the running orders read: the backend's refusal answers
// refused in the load's words; no connection and no answer in time are never
// told as a refusal; an answer after a sign-out is dropped. None of them
// changes what the POS shows or says a word.
TEST_F(PosOngoingAnswersTest, ADraftResumedAndTheRunningOrdersReadAnswerWhatCameOfThemSilently)
{
    struct Row {
        const char *name;
        QString path;
        std::function<QCoro::Task<Result<Done>>(RestaurantController &)> run;
        QByteArray taken;
        QByteArray refused;
        QString refusal; // the text the refusal answers
    };
    const QList<Row> rows = {
        {"draft resumed", "/api/v1/pos/orders/40",
         [](RestaurantController &c) { return withoutWords(c.pos().loadDraftOrder(40)); },
         R"({"status": true, "order": {"id": 40, "status": "draft", "order_type": "takeaway",
             "items": [{"menu_item_id": 1, "quantity": 2}]}})",
         R"({"status": false, "message": "Gone"})", "Gone"},
        {"running orders read", "/api/v1/pos/orders",
         [](RestaurantController &c) { return c.pos().fetchOngoingOrdersApi(); },
         R"({"status": true, "orders": [{"id": 8, "order_number": "ORD-8", "status": "kot", "items": []}]})",
         R"({"status": false, "message": "Closed"})", ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QStringList before;
        const auto fresh = [&] {
            EXPECT_TRUE(spinUntil([] { return networkIdle(); }));
            backend.reset();
            AppSettings::setBackendBaseUrl(backend.baseUrl());
            arrange(c());
            before = shownOrders(c());
            notice::clearHistory();
        };

        fresh();
        backend.on("GET", row.path, FixtureReply::json(row.taken));
        EXPECT_TRUE(await(row.run(c())).has_value());
        EXPECT_NE(shownOrders(c()), before) << "taken";
        EXPECT_TRUE(notice::history().isEmpty()) << "taken: " << lastToastText().toStdString();

        fresh();
        backend.on("GET", row.path, FixtureReply::json(row.refused));
        const Result<Done> refused = await(row.run(c()));
        ASSERT_FALSE(refused.has_value());
        EXPECT_EQ(refused.error().kind, ApiErrorKind::refused);
        EXPECT_EQ(refused.error().message, row.refusal);
        EXPECT_EQ(shownOrders(c()), before) << "refused";
        EXPECT_TRUE(notice::history().isEmpty()) << "refused: " << lastToastText().toStdString();

        fresh();
        AppSettings::setBackendBaseUrl(FixtureBackend::closedBaseUrl());
        const Result<Done> unreached = await(row.run(c()));
        ASSERT_FALSE(unreached.has_value());
        EXPECT_NE(unreached.error().kind, ApiErrorKind::refused) << "no connection";
        EXPECT_EQ(shownOrders(c()), before) << "no connection";
        EXPECT_TRUE(notice::history().isEmpty()) << "no connection: " << lastToastText().toStdString();

        fresh();
        backend.on("GET", row.path, FixtureReply::json(row.taken));
        {
            auto held = backend.hold("GET", row.path);
            AppSettings::setRequestTimeoutsMs(300, 300);
            const Result<Done> late = await(row.run(c()));
            AppSettings::setRequestTimeoutsMs(30000, 60000);
            ASSERT_FALSE(late.has_value());
            EXPECT_EQ(late.error().kind, ApiErrorKind::timeOut);
            EXPECT_EQ(shownOrders(c()), before) << "no answer in time";
            EXPECT_TRUE(notice::history().isEmpty()) << "no answer in time: " << lastToastText().toStdString();
        }

        fresh();
        backend.on("GET", row.path, FixtureReply::json(row.taken));
        auto held = backend.hold("GET", row.path);
        auto task = row.run(c());
        ASSERT_TRUE(held.waitForRequest());
        c().resetScopedState(); // signed out, or another branch
        held.release();
        const Result<Done> dropped = await(std::move(task));
        ASSERT_FALSE(dropped.has_value());
        EXPECT_EQ(dropped.error().kind, ApiErrorKind::dropped);
        EXPECT_TRUE(shownOrders(c()).isEmpty()) << shownOrders(c()).join(", ").toStdString();
        EXPECT_TRUE(notice::history().isEmpty()) << "answered after a sign-out: " << lastToastText().toStdString();
    }
}

} // namespace
} // namespace dinevo::test
