// The POS store's payment of an order answers what came of it and says
// nothing: the billing screens say it.

#include "backoffice_fixture.h"
#include "restaurant/controllers/stores/kitchen_store.h"
#include "restaurant/controllers/stores/money_store.h"
#include "restaurant/controllers/stores/pos_store.h"

namespace dinevo::test {
namespace {

class PosPaymentAnswersTest : public BackOfficeTest {};

// ORD-8, running on its KOT card, unpaid.
void showRunningOrder(RestaurantController &c)
{
    c.pos().reset(); // no payment of an earlier end is still the order's
    RestaurantOrder order;
    order.id = QStringLiteral("8");
    order.orderNumber = QStringLiteral("ORD-8");
    order.total = 90;
    c.kitchen().orders = QList<RestaurantOrder>{order};
    RestaurantKOT kot;
    kot.id = QStringLiteral("1");
    kot.orderNumber = QStringLiteral("ORD-8");
    kot.orderId = 8;
    c.kitchen().kots = QList<RestaurantKOT>{kot};
}

// What the terminal shows of the order: its copy, its card, its settled keys
// and the payments taken.
QStringList shownOrder(RestaurantController &c)
{
    QStringList shown;
    for (const RestaurantOrder &order : c.kitchen().orders.value())
        shown << order.id + (order.isPaid ? QStringLiteral(" paid ") : QStringLiteral(" open ")) + order.paymentMethod;
    for (const RestaurantKOT &kot : c.kitchen().kots.value())
        shown << QStringLiteral("card ") + kot.id;
    for (const QString &key : c.pos().settledOrderKeys.value())
        shown << QStringLiteral("settled ") + key;
    for (const RestaurantPayment &payment : c.money().payments.value())
        shown << QStringLiteral("payment ") + payment.orderNumber;
    return shown;
}

TEST_F(PosPaymentAnswersTest, APaymentAnswersWhatCameOfItSilently)
{
    const QList<SilentRow> rows = {
        {"pay", "POST", "/api/v1/pos/orders/8/pay",
         [](RestaurantController &c) { return withoutWords(c.pos().payPosOrderApi(8, QStringLiteral("Cash"), 90.0)); },
         {"payment_method", "amount"},
         jsonOf(R"({"status": true, "order": {"id": 8, "formatted_order_number": "ORD-8", "is_paid": 1,
                    "payment_method": "cash", "total": 90}})"),
         jsonOf(R"({"status": false, "message": "UPI payment declined by bank"})"), "UPI payment declined by bank", "",
         showRunningOrder},
    };
    for (const SilentRow &row : rows)
        runSilently(row, [this] {
            // What a settlement reads again: the tables and the orders.
            backend.on("GET", "/api/v1/pos/tables", FixtureReply::json(R"({"status": true, "tables": []})"));
            backend.on("GET", "/api/v1/orders", FixtureReply::json(R"({"status": true, "orders": []})"));
        }, shownOrder);
}

// What a settlement answers: the words the screen says and their kind, and
// the order as the backend holds it; an order paid before is answered as
// such, with what the backend recorded, and nothing is recorded again.
TEST_F(PosPaymentAnswersTest, ASettlementAnswersItsWords)
{
    const struct {
        const char *name;
        const char *method;
        FixtureReply pay;
        bool alreadyPaid;
        ToastRecord said;
        const char *recordedMethod;
    } rows[] = {
        {"paid", "Cash", FixtureReply::json(R"({"status": true})"), false,
         {ToastKind::success, "Payment of ₹90.00 settled for Order #8 via Cash!"}, "cash"},
        {"on due", "Due",
         FixtureReply::json(R"({"status": true, "order": {"id": 8, "formatted_order_number": "ORD-8", "total": 90,
                                "customer_name": "Asha", "payment_method": "due"}})"),
         false, {ToastKind::success, "₹90.00 added to Asha's due"}, "due"},
        {"paid before", "UPI", FixtureReply::json(R"({"status": false, "message": "Order is already paid"})", 422),
         true, {ToastKind::info, "ORD-8 was already paid: ₹90.00 by Cash"}, "cash"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        backend.reset();
        AppSettings::setBackendBaseUrl(backend.baseUrl());
        backend.on("GET", "/api/v1/pos/tables", FixtureReply::json(R"({"status": true, "tables": []})"));
        backend.on("GET", "/api/v1/orders", FixtureReply::json(R"({"status": true, "orders": []})"));
        backend.on("GET", "/api/v1/orders/8", FixtureReply::json(R"({"status": true, "order": {"id": 8,
            "formatted_order_number": "ORD-8", "total": 90, "is_paid": 1, "payment_method": "cash",
            "payments": [{"payment_method": "cash", "amount": 90}]}})"));
        // Read before the payment goes, the order is still open.
        backend.queue("GET", "/api/v1/orders/8", FixtureReply::json(R"({"status": true, "order": {"id": 8,
            "formatted_order_number": "ORD-8", "total": 90}})"));
        backend.on("POST", "/api/v1/pos/orders/8/pay", row.pay);
        showRunningOrder(c());
        c().money().payments = QList<RestaurantPayment>{};
        notice::clearHistory();

        const auto settled = await(c().pos().payPosOrderApi(8, QString::fromLatin1(row.method), 90.0));
        ASSERT_TRUE(settled.has_value()) << settled.error().message.toStdString();
        EXPECT_EQ(settled->said, row.said);
        EXPECT_EQ(settled->alreadyPaid, row.alreadyPaid);
        EXPECT_EQ(settled->recordedMethod, QString::fromLatin1(row.recordedMethod));
        ASSERT_TRUE(settled->order.has_value());
        EXPECT_EQ(settled->order->id, QStringLiteral("8"));
        // A payment row only for money taken now.
        EXPECT_EQ(c().money().payments.value().size(), row.alreadyPaid || QLatin1String(row.method) == "Due" ? 0 : 1);
        EXPECT_TRUE(notice::history().isEmpty()) << lastToastText().toStdString();
        EXPECT_TRUE(spinUntil([] { return networkIdle(); }));
    }
}

} // namespace
} // namespace dinevo::test
