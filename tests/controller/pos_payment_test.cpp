// Settling bills: a backend order with the mark-paid fall-back and the local
// settlement, and the cart settled on the terminal alone.
#include "pos_test_fixture.h"

namespace dinevo::test {
namespace {

using PosPaymentTest = PosEngineTest;

RestaurantKOT kotOf(const QString &id, const QString &orderNumber)
{
    RestaurantKOT kot;
    kot.id = id;
    kot.orderNumber = orderNumber;
    return kot;
}

RestaurantOrder orderOf(const QString &id, const QString &number, const QString &tableCode)
{
    RestaurantOrder order;
    order.id = id;
    order.orderNumber = number;
    order.tableCode = tableCode;
    order.rawStatus = "kot";
    return order;
}

TEST_F(PosPaymentTest, PaidOrderLeavesTheBoardTheOngoingListAndItsTable)
{
    backend.on("POST", "/api/v1/pos/orders/5/pay", FixtureReply::json(R"({"status": false, "message": "Use status"})"));
    backend.on("POST", "/api/v1/orders/5/status", FixtureReply::json(R"({"status": true})"));
    backend.on("GET", "/api/v1/pos/tables", FixtureReply::json(R"({"status": false})"));
    backend.on("GET", "/api/v1/orders", FixtureReply::json(R"({"status": false})"));

    auto &c = *controller;
    c.kots = QList<RestaurantKOT>{kotOf("1", "ORD-5"), kotOf("2", "ORD-15"), kotOf("3", "ORD-0005")};
    c.orders = QList<RestaurantOrder>{orderOf("15", "ORD-15", "T-3"), orderOf("5", "ORD-5", "T-2")};
    auto busy = [](const QString &id, const QString &code) {
        RestaurantTable t = table(id, code);
        t.status = TableStatus::occupied;
        t.activeOrderTotal = 300;
        return t;
    };
    c.tables = QList<RestaurantTable>{busy("2", "T-2"), busy("3", "T-3")};
    c.selectedTable = c.tables.value()[1]; // the POS has another table in hand
    EXPECT_EQ(c.ongoingOrders().size(), 2);

    EXPECT_TRUE(await(c.payPosOrderApi(5, "Cash", 500.0)));

    EXPECT_EQ(lastToastText(), QStringLiteral("Payment of ₹500.00 settled for Order #5 via Cash!"));
    const auto pay = backend.last("POST", "/api/v1/pos/orders/5/pay");
    ASSERT_TRUE(pay.has_value());
    EXPECT_TRUE(jsonEquals(pay->json(), R"({"payment_method": "cash", "amount": 500.0})"));
    EXPECT_TRUE(jsonEquals(backend.last("POST", "/api/v1/orders/5/status")->json(),
                           R"({"order_status": "paid", "status": "paid", "is_paid": 1, "payment_method": "cash"})"));

    EXPECT_TRUE(c.settledOrderKeys.value().contains("5"));
    EXPECT_TRUE(c.settledOrderKeys.value().contains("ORD-5"));
    const auto cards = c.kots.value();
    ASSERT_EQ(cards.size(), 1);
    EXPECT_EQ(cards[0].orderNumber, QStringLiteral("ORD-15"));

    const auto paid = c.orders.value()[1];
    EXPECT_EQ(paid.status, OrderStatus::completed);
    EXPECT_TRUE(paid.isPaid);
    EXPECT_EQ(paid.paymentMethod, QStringLiteral("cash"));
    EXPECT_FALSE(paid.rawStatus.has_value());
    EXPECT_EQ(c.orders.value()[0].status, OrderStatus::inKitchen);

    EXPECT_EQ(c.tables.value()[0].status, TableStatus::available); // the paid order's table
    EXPECT_DOUBLE_EQ(c.tables.value()[0].activeOrderTotal, 0.0);
    EXPECT_EQ(c.tables.value()[1].status, TableStatus::occupied);

    ASSERT_EQ(c.payments.value().size(), 1);
    EXPECT_EQ(c.payments.value()[0].orderNumber, QStringLiteral("ORD-5"));
    EXPECT_EQ(c.payments.value()[0].paymentMethod, QStringLiteral("cash"));

    const auto ongoing = c.ongoingOrders();
    ASSERT_EQ(ongoing.size(), 1);
    EXPECT_EQ(ongoing[0].id, QStringLiteral("15"));

    // Numbers of another series than ids: order 5 is ORD-3, order 12 is ORD-5.
    // Paying order 5 leaves order 12 and its card alone.
    c.settledOrderKeys = QSet<QString>{};
    RestaurantKOT ofFive = kotOf("8", "ORD-3");
    ofFive.orderId = 5;
    c.kots = QList<RestaurantKOT>{kotOf("7", "ORD-5"), ofFive};
    c.orders = QList<RestaurantOrder>{orderOf("12", "ORD-5", "T-3"), orderOf("5", "ORD-3", "T-2")};
    EXPECT_TRUE(await(c.payPosOrderApi(5, "Cash", 100.0)));
    ASSERT_EQ(c.kots.value().size(), 1);
    EXPECT_EQ(c.kots.value()[0].id, QStringLiteral("7"));
    EXPECT_FALSE(c.settledOrderKeys.value().contains("ORD-5"));
    EXPECT_FALSE(c.orders.value()[0].isPaid);
    EXPECT_TRUE(c.orders.value()[1].isPaid);
    ASSERT_EQ(c.ongoingOrders().size(), 1);
    EXPECT_EQ(c.ongoingOrders()[0].id, QStringLiteral("12"));
    EXPECT_EQ(c.payments.value()[0].orderNumber, QStringLiteral("ORD-3"));
}

TEST_F(PosPaymentTest, RefusedPaymentChangesNothing)
{
    backend.on("POST", "/api/v1/pos/orders/8/pay", FixtureReply::json(R"({"status": false})"));
    backend.on("POST", "/api/v1/orders/8/status", FixtureReply::json(R"({"status": false, "message": "nope"})"));
    auto &c = *controller;
    c.orders = QList<RestaurantOrder>{orderOf("8", "ORD-8", "T-1")};
    c.kots = QList<RestaurantKOT>{kotOf("1", "ORD-8")};

    EXPECT_FALSE(await(c.payPosOrderApi(8, "upi", 90.0)));
    EXPECT_EQ(lastToastText(), QStringLiteral("Failed to settle payment"));
    EXPECT_TRUE(c.settledOrderKeys.value().isEmpty());
    EXPECT_EQ(c.kots.value().size(), 1);
    EXPECT_FALSE(c.orders.value()[0].isPaid);
    EXPECT_FALSE(c.isSubmittingOrder.value());

    // Trying again: the same payment carries the same idempotency key.
    EXPECT_FALSE(await(c.payPosOrderApi(8, "upi", 90.0)));
    const auto tries = backend.requests("POST", "/api/v1/pos/orders/8/pay");
    ASSERT_EQ(tries.size(), 2);
    EXPECT_FALSE(tries[0].header("Idempotency-Key").isEmpty());
    EXPECT_EQ(tries[0].header("Idempotency-Key"), tries[1].header("Idempotency-Key"));

    // "is_paid" 1 on the first reply counts, even with the fall-back failing.
    backend.on("POST", "/api/v1/pos/orders/8/pay", FixtureReply::json(R"({"status": false, "is_paid": 1})"));
    backend.on("POST", "/api/v1/orders/8/status", FixtureReply::text(500, "<html>Server Error</html>"));
    EXPECT_TRUE(await(c.payPosOrderApi(8, "upi", 90.0)));
    EXPECT_TRUE(c.kots.value().isEmpty());

    // One settlement of an order at a time; "already paid" is settled with no
    // mark-paid call and no second payment row.
    backend.on("POST", "/api/v1/pos/orders/9/pay",
               FixtureReply::json(R"({"status": false, "message": "Order is already paid"})", 422).after(300));
    c.orders = QList<RestaurantOrder>{orderOf("9", "ORD-9", "T-1")};
    c.payments = QList<RestaurantPayment>{};
    auto first = c.payPosOrderApi(9, "Cash", 50.0);
    EXPECT_FALSE(await(c.payPosOrderApi(9, "Cash", 50.0)));
    EXPECT_EQ(lastToastText(), QStringLiteral("A payment for this order is already in progress"));
    EXPECT_TRUE(await(std::move(first)));
    EXPECT_EQ(backend.count("POST", "/api/v1/pos/orders/9/pay"), 1);
    EXPECT_EQ(backend.count("POST", "/api/v1/orders/9/status"), 0);
    EXPECT_TRUE(c.orders.value()[0].isPaid);
    EXPECT_TRUE(c.payments.value().isEmpty());
}

TEST_F(PosPaymentTest, LocalSettlementRecordsTheCart)
{
    auto &c = *controller;
    EXPECT_EQ((c.completePayment("Cash"), lastToastText()), QStringLiteral("No items in cart to bill."));
    EXPECT_TRUE(c.payments.value().isEmpty());

    RestaurantTable t3 = table("3", "T-3");
    t3.status = TableStatus::occupied;
    c.tables = QList<RestaurantTable>{t3};
    c.selectedTable = t3;
    c.addToCart(item("1", "Tea", 20));
    c.addToCart(item("1", "Tea", 20));
    c.completePayment("Cash");

    ASSERT_EQ(c.payments.value().size(), 1);
    const auto cash = c.payments.value()[0];
    EXPECT_FALSE(cash.transactionId.has_value());
    EXPECT_DOUBLE_EQ(cash.amount, 40.0);
    const auto order = c.orders.value()[0];
    EXPECT_EQ(order.tableCode, QStringLiteral("T-3"));
    EXPECT_EQ(order.status, OrderStatus::completed);
    EXPECT_EQ(order.paymentMethod, QStringLiteral("Cash"));
    EXPECT_TRUE(c.settledOrderKeys.value().contains(order.orderNumber));
    EXPECT_EQ(c.tables.value()[0].status, TableStatus::available);
    EXPECT_TRUE(c.cartItems.value().isEmpty());
    EXPECT_EQ(lastToastText(), QStringLiteral("Paid ₹40.00 via Cash for %1!").arg(order.orderNumber));

    c.setOrderType(OrderType::takeaway);
    c.tables = QList<RestaurantTable>{t3};
    c.addToCart(item("1", "Tea", 20));
    c.completePayment("UPI");
    EXPECT_TRUE(c.payments.value()[0].transactionId.value_or("").startsWith("TXN"));
    EXPECT_EQ(c.payments.value()[0].paymentMethod, QStringLiteral("upi"));
    EXPECT_EQ(c.orders.value()[0].tableCode, QStringLiteral("Takeaway"));
    EXPECT_EQ(c.tables.value()[0].status, TableStatus::occupied);
}

} // namespace
} // namespace dinevo::test
