// The road of one order through the controller against the demo backend
// executable: load the POS, add items, send a KOT, see and advance its card,
// pay by cash. Skipped when the executable has not been built beside this test.

#include "platform/app_settings.h"
#include "platform/get.h"
#include "platform/money.h"
#include "restaurant/controllers/stores/pos_submit_answer.h"
#include "restaurant/controllers/restaurant_controller.h"
#include "shell/load_notices.h"
#include "restaurant/controllers/stores/pos_store.h"
#include "restaurant/controllers/stores/floor_store.h"
#include "restaurant/controllers/stores/kitchen_store.h"
#include "restaurant/services/restaurant_api_service.h"
#include "restaurant/services/secure_credential_store.h"
#include "platform/notices.h"
#include "support/await.h"
#include "support/demo_backend_start.h"
#include "support/fake_channels.h"

#include <QCoreApplication>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace dinevo::test {
namespace {

// Each test gets its own backend process, service and controller, and reaches the backend through
// the real API service, so what one test orders or pays is not left in the controller of the next.
class PosDemoRoadTest : public ::testing::Test {
protected:
    // The early return leaves controller null. A plain return would not stop the test body from
    // running, so the skip must already be recorded when startDemoBackend() returns false.
    void SetUp() override
    {
        if (!startDemoBackend(demo))
            return;
        email = demo.email;
        password = demo.password;

        // Instances left by an earlier test are dropped first, and the base URL is set before the
        // service and the controller are registered.
        Get::reset();
        AppSettings::setBackendBaseUrl(demo.baseUrl);
        Get::put<RestaurantApiService>(
            std::make_shared<RestaurantApiService>(std::make_shared<MemoryCredentialStore>()));
        controller = Get::put<RestaurantController>(std::make_shared<RestaurantController>());
        sayWhatTheLoadsAnnounce(controller->context()); // as the terminal does
        notice::clearHistory();
    }

    // This also runs after a skipped SetUp. settle() comes before Get::reset(), while the service
    // and the controller are still registered.
    void TearDown() override
    {
        settle();
        Get::reset();
        AppSettings::reset();
    }

    DemoBackendProcess demo;
    QString email;
    QString password;
    FakePreferences prefs;
    // Not owned here: the shared_ptr handed to Get::put() holds the controller, so this pointer
    // must not be used after Get::reset().
    RestaurantController *controller = nullptr;
};

// Each stage is checked twice where it matters: first the controller's own state right after the
// action, then the same state fetched again, which shows that the backend agrees.
TEST_F(PosDemoRoadTest, AddItemsSendKotAdvanceItAndPayByCash)
{
    auto &c = *controller;
    ASSERT_TRUE(await(Get::find<RestaurantApiService>()->login(email, password)).status);

    await(c.pos().fetchPosInitialData());
    const auto menu = c.pos().menuItems.value();
    // Two different dishes are needed below. The demo data is not fixed by this test, so its size
    // is asserted before indexing.
    ASSERT_GE(menu.size(), 2);
    ASSERT_FALSE(c.floor().tables.value().isEmpty());
    EXPECT_FALSE(c.pos().nextOrderNumber.value().isEmpty());

    c.pos().setOrderType(OrderType::dineIn);
    const RestaurantTable table = c.floor().tables.value().first();
    c.pos().setTable(table);
    c.pos().addToCart(menu[0]);
    // The repeated dish joins the first line, so three adds give two lines.
    c.pos().addToCart(menu[0]);
    c.pos().addToCart(menu[1]);
    ASSERT_EQ(c.pos().cartItems.value().size(), 2);
    // Read now because the successful submission empties the cart, and the cash payment later
    // needs this amount.
    const double total = c.pos().totalAmount();
    ASSERT_GT(total, 0.0);

    // KOT: the order goes to the kitchen and its card is on the board.
    const auto reply = await(c.pos().submitPosOrderApi({"kot"})).reply;
    ASSERT_TRUE(reply.has_value());
    ASSERT_EQ(reply->value("status", false), true) << reply->dump();
    // The id comes from the backend's reply and ties together the ongoing order, the payment and
    // the completed order further down.
    const qint64 orderId = (*reply)["order"]["id"].get<qint64>();
    EXPECT_TRUE(c.pos().cartItems.value().isEmpty());
    ASSERT_EQ(c.kitchen().kots.value().size(), 1);
    const RestaurantKOT card = c.kitchen().kots.value().first();
    EXPECT_EQ(card.status, KotStatus::newKot);
    // The card has one entry per cart line: 2, not the 3 pieces ordered.
    EXPECT_EQ(card.items.size(), 2);

    // The kitchen starts it; the backend keeps the new status.
    const auto advanced = await(c.kitchen().advanceKotStatus(card.id));
    // The answer is an optional inside an optional, and both levels must be filled before the card
    // can be read.
    ASSERT_TRUE(advanced.has_value());
    ASSERT_TRUE(advanced->has_value());
    EXPECT_EQ((*advanced)->status, KotStatus::preparing);
    // The board is loaded anew, so a status changed just in the controller would fall back to the
    // old one here.
    await(c.kitchen().fetchKots());
    ASSERT_EQ(c.kitchen().kots.value().size(), 1);
    EXPECT_EQ(c.kitchen().kots.value().first().status, KotStatus::preparing);

    await(c.pos().fetchOngoingOrdersApi());
    ASSERT_EQ(c.pos().ongoingOrders().size(), 1);
    EXPECT_EQ(c.pos().ongoingOrders().first().id, QString::number(orderId));

    // Cash settles it: off the board, out of the ongoing list, completed.
    const auto settled = await(c.pos().payPosOrderApi(orderId, "Cash", total));
    ASSERT_TRUE(settled);
    EXPECT_EQ(settled->said.text,
              QStringLiteral("Payment of %1 settled for Order #%2 via Cash!").arg(Money::amount(total)).arg(orderId));
    // The card must leave the board at once, before any new load; the fetch that follows then
    // shows that the backend no longer lists it either.
    EXPECT_TRUE(c.kitchen().kots.value().isEmpty());
    await(c.kitchen().fetchKots());
    EXPECT_TRUE(c.kitchen().kots.value().isEmpty());
    await(c.pos().fetchOngoingOrdersApi());
    EXPECT_TRUE(c.pos().ongoingOrders().isEmpty());
    await(c.kitchen().fetchOrdersApi());
    const auto orders = c.kitchen().orders.value();
    // The order model keeps its id as text while the reply gave a number, so the number is
    // converted for the comparison.
    const auto paid = std::find_if(orders.begin(), orders.end(),
                                   [&](const RestaurantOrder &o) { return o.id == QString::number(orderId); });
    // An assertion rather than an expectation, because the lines after it dereference the
    // iterator.
    ASSERT_NE(paid, orders.end());
    EXPECT_EQ(paid->status, OrderStatus::completed);
    EXPECT_TRUE(paid->isPaid);
    EXPECT_TRUE(c.pos().cartItems.value().isEmpty());
}

// Here one call both creates and settles the order. The test guards against counting the money
// twice by looking at the payments the backend holds, not just at the answer.
TEST_F(PosDemoRoadTest, BillOnANewCartRecordsOnePayment)
{
    auto &c = *controller;
    ASSERT_TRUE(await(Get::find<RestaurantApiService>()->login(email, password)).status);
    await(c.pos().fetchPosInitialData());
    const auto menu = c.pos().menuItems.value();
    ASSERT_FALSE(menu.isEmpty());
    c.pos().setOrderType(OrderType::takeaway);
    c.pos().addToCart(menu[0]);
    // Taken before submitting, since it is sent as the paid amount and later compared with the
    // recorded one.
    const double total = c.pos().totalAmount();

    // Bill → Cash: the submission settles the order; nothing pays it again.
    const SubmitAnswer answer = await(c.pos().submitPosOrderApi({"bill_payment"}, {.paymentMethod = "Cash", .paidAmount = total}));
    const auto &reply = answer.reply;
    ASSERT_TRUE(reply.has_value());
    ASSERT_EQ(reply->value("status", false), true) << reply->dump();
    // Kept as Json so that it can be compared directly with the order_id in each payment row.
    const Json orderId = (*reply)["order"]["id"];
    // The answer lists what happened as steps. The payment step is searched by kind, so the test
    // does not depend on its position among them.
    const auto settled = std::find_if(answer.steps.begin(), answer.steps.end(),
                                      [](const SubmitStep &step) { return step.kind == SubmitStep::Kind::payment; });
    ASSERT_NE(settled, answer.steps.end());
    EXPECT_EQ(settled->said, (ToastRecord{ToastKind::success, QStringLiteral("Payment of %1 settled for Order #%2 via Cash!")
                                                                  .arg(Money::amount(total))
                                                                  .arg(orderId.get<qint64>())}));

    const Json payments = await(Get::find<RestaurantApiService>()->getPayments());
    // Counts just the rows of this order, so payments of other orders in the demo data do not
    // matter. A second payment for the same order would make it 2.
    int forOrder = 0;
    for (const Json &row : payments.value("data", Json::array()))
        if (row.value("order_id", Json()) == orderId) {
            ++forOrder;
            EXPECT_DOUBLE_EQ(row.value("amount", Json(0)).get<double>(), total);
        }
    EXPECT_EQ(forOrder, 1);
}

} // namespace
} // namespace dinevo::test
