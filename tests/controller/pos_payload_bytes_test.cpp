// The request bodies of the money paths, byte for byte as they leave the
// terminal: a new order, an addition to a running order, a payment and the
// mark-paid fall-back. Key order, number forms ("100.0", "9.00") and nulls are
// what the backend and its logs rely on; these pins hold while the code that
// builds them moves.
#include "pos_test_fixture.h"
#include "restaurant/controllers/stores/kitchen_store.h"
#include "restaurant/controllers/stores/outlet_store.h"

#include "restaurant/controllers/stores/floor_store.h"
#include "restaurant/controllers/stores/pos_store.h"

namespace dinevo::test {
namespace {

// Pins the request bodies by driving the real POS store against a stubbed backend and comparing
// the last body sent with a literal string. SetUp gives each test the same taxes, dishes and
// modifiers; a test then stubs replies, fills the cart, submits and reads the body back through
// bodyOf. The replies steer the flow as well: an order answered as paid ends there, one answered
// with a bare status is followed by a pay call. Compared as text, a changed key order or number
// form fails even where the JSON means the same.
class PosPayloadBytesTest : public PosEngineTest {
protected:
    // Taxes come from two places, the POS tax list (1 and 2) and the outlet's records (3), and the
    // bodies carry rows from both in that order. The base SetUp goes first because the controller
    // is used right after it.
    void SetUp() override
    {
        PosEngineTest::SetUp();
        auto &c = *controller;
        c.pos().posTaxes = QList<PosTax>{posTax(1, "CGST", 2.5), posTax(2, "SGST", 2.5)};
        RestaurantTaxRecord service;
        service.id = 3;
        service.taxName = "Service";
        service.taxPercent = 10;
        c.outlet().taxRecords = QList<RestaurantTaxRecord>{service};

        biryani = item("7", "Biryani", 240, QList<qint64>{1, 2, 3});
        biryani.variations = {RestaurantMenuItemVariation{"71", "Half", 150.5},
                              RestaurantMenuItemVariation{"72", "Full", 280}};
        // Lassi carries taxes 1 and 2 but not 3, so Service applies to the biryani lines alone.
        // Tax 44 is in neither tax list and yields no row in the expected bodies.
        lassi = item("8", "Lassi", 60.25, QList<qint64>{1, 2, 44});
        // The id "x" is not a number: the bodies leave it out of modifier_ids, while its 5.5 still
        // counts in the line's price.
        extras = {RestaurantModifierItem{"91", "Raita", 20}, RestaurantModifierItem{"x", "Onion", 5.5}};
    }

    // As text, so that a difference reads as one.
    std::string bodyOf(const char *method, const QString &path) const
    {
        // A body that was not sent becomes a readable mismatch instead of a read through an empty
        // result.
        const auto request = backend.last(method, path);
        return request ? request->body.toStdString() : std::string("<no request>");
    }

    RestaurantMenuItem biryani;
    RestaurantMenuItem lassi;
    QList<RestaurantModifierItem> extras;
};

TEST_F(PosPayloadBytesTest, ADeliveryOrderPaidAtOnceWithAFixedDiscount)
{
    backend.on("POST", "/api/v1/pos/orders",
               FixtureReply::json(R"({"status": true, "order": {"id": 301, "order_number": "301", "is_paid": 1}})"));
    auto &c = *controller;
    PosOrderType parcel;
    parcel.id = 12;
    parcel.slug = "delivery";
    parcel.orderTypeName = "Home Delivery";
    parcel.type = "delivery";
    c.pos().posOrderTypes = QList<PosOrderType>{parcel};
    c.pos().setOrderType(OrderType::delivery, {.platform = QStringLiteral("Swiggy"), .platformId = 4});
    c.pos().addCartItemWithCustomization(biryani, extras, 2, biryani.variations[0]);
    c.pos().addToCart(lassi);
    c.pos().updateCartItemNoteAt(1, QStringLiteral("less sugar"));
    RestaurantCustomer guest;
    guest.id = "55";
    guest.name = "Asha \"A\" Rao";
    guest.phone = "98450 12345";
    c.pos().setCustomer(guest);
    c.pos().customerEmail = "asha@example.com";
    RestaurantDeliveryExecutive rider;
    rider.id = "r-9";
    rider.name = "Ravi";
    c.pos().selectedDeliveryExecutive = rider;
    c.pos().deliveryFee = 35.5;
    c.pos().discountType = "fixed";
    c.pos().discountValue = 33.3;
    c.pos().orderNote = "Ring twice";

    ASSERT_TRUE(await(c.pos().submitPosOrderApi({"bill_payment"}, {.paymentMethod = QStringLiteral("UPI"),
                                                             .paidAmount = 700.125})).reply
                    .has_value());

    // One biryani is 150.5 + 20 + 5.5 = 176.0, two are 352.0, and with the lassi the subtotal is
    // 412.25. The fixed 33.3 leaves 378.95, of which 2.5% rounds to 9.47. Service takes 10% of the
    // biryani's share after discount, 352 - 33.3 * 352 / 412.25 = 323.57, so 32.36. Taxes add to
    // 51.3, and 378.95 + 51.3 + 35.5 delivery gives 465.75. The paid amount goes as entered,
    // neither rounded nor held to the total.
    EXPECT_EQ(bodyOf("POST", "/api/v1/pos/orders"),
              std::string(R"({"items":[{"id":7,"item_id":7,"name":"Biryani","quantity":2,"price":176.0,"total":352.0,)"
                         R"("variant_id":71,"note":"","modifier_ids":[91]},{"id":8,"item_id":8,"name":"Lassi",)"
                         R"("quantity":1,"price":60.25,"total":60.25,"variant_id":null,"note":"less sugar",)"
                         R"("modifier_ids":[]}],"customer_id":55,"customer":{"name":"Asha \"A\" Rao",)"
                         R"("phone":"98450 12345","email":"asha@example.com"},"taxes":[{"id":1,"tax_id":1,)"
                         R"("tax_name":"CGST","tax_percent":2.5,"amount":"9.47"},{"id":2,"tax_id":2,)"
                         R"("tax_name":"SGST","tax_percent":2.5,"amount":"9.47"},{"id":3,"tax_id":3,)"
                         R"("tax_name":"Service","tax_percent":10.0,"amount":"32.36"}],"actions":["bill_payment"],)"
                         R"("send_kot":false,"create_kot":false,"is_kot":0,"order_type":"delivery",)"
                         R"("order_type_id":12,"order_type_name":"Home Delivery","sub_total":412.25,)"
                         R"("subtotal":412.25,"discount_type":"fixed","discount_value":33.3,)"
                         R"("discount_amount":33.3,"tax_amount":51.3,"total":465.75,"note":"Ring twice",)"
                         R"("delivery_platform":"Swiggy","platform":"Swiggy","delivery_fee":35.5,)"
                         R"("delivery_platform_id":4,"delivery_executive_id":"r-9","payment_method":"upi",)"
                         R"("paid_amount":700.125,"amount":700.125})"));
    // The reply says the order is paid: no pay call records it twice.
    EXPECT_EQ(backend.count("POST", "/api/v1/pos/orders/301/pay"), 0);
}

TEST_F(PosPayloadBytesTest, ADineInKotWithAPercentDiscountOnATablesRunningOrder)
{
    backend.on("POST", "/api/v1/pos/orders", FixtureReply::json(R"({"status": true, "order": {"id": 88}})"));
    backend.on("GET", "/api/v1/pos/orders/88", FixtureReply::json(R"({"status": true, "order": {"id": 88, "status": "kot"}})"));
    backend.on("GET", "/api/v1/kots", FixtureReply::json(R"({"status": true, "kots": []})"));
    auto &c = *controller;
    RestaurantTable t4 = table("4", "T-4");
    // The running order's id on the table is what ends up as "order_id":88 in the body, so the new
    // lines join that order.
    t4.activeOrderId = "88";
    c.floor().tables = QList<RestaurantTable>{t4};
    c.pos().startTableOrder(t4);
    c.pos().paxCount = 5;
    c.pos().addCartItemWithCustomization(biryani, {extras[0]}, 1, biryani.variations[1]);
    c.pos().addCartItemWithCustomization(biryani, {extras[0]}, 2, biryani.variations[1]); // same key: one line of 3
    c.pos().addToCart(lassi);
    c.pos().discountValue = 12.5;

    ASSERT_TRUE(await(c.pos().submitPosOrderApi({"kot", "kot_print"})).reply.has_value());

    // A full biryani with raita is 280 + 20 = 300, three make 900, and the lassi brings 960.25.
    // The 12.5% discount is 120.03125 and stays unrounded, while each tax row is rounded to two
    // places: 2.5% of 840.21875 is 21.01, and 10% of 900 * 0.875 is 78.75. Hence the total
    // 840.21875 + 120.77 = 960.98875. With no customer chosen there is a walk-in name and no
    // customer_id, and without a payment no payment keys.
    EXPECT_EQ(bodyOf("POST", "/api/v1/pos/orders"),
              std::string(R"({"items":[{"id":7,"item_id":7,"name":"Biryani","quantity":3,"price":300.0,"total":900.0,)"
                         R"("variant_id":72,"note":"","modifier_ids":[91]},{"id":8,"item_id":8,"name":"Lassi",)"
                         R"("quantity":1,"price":60.25,"total":60.25,"variant_id":null,"note":"",)"
                         R"("modifier_ids":[]}],"customer":{"name":"Walk-in Guest","phone":"","email":""},)"
                         R"("taxes":[{"id":1,"tax_id":1,"tax_name":"CGST","tax_percent":2.5,"amount":"21.01"},)"
                         R"({"id":2,"tax_id":2,"tax_name":"SGST","tax_percent":2.5,"amount":"21.01"},)"
                         R"({"id":3,"tax_id":3,"tax_name":"Service","tax_percent":10.0,"amount":"78.75"}],)"
                         R"("actions":["kot","kot_print"],"send_kot":true,"create_kot":true,"is_kot":1,)"
                         R"("order_type":"dine_in","order_type_id":1,"order_type_name":"Dine In","table_id":4,)"
                         R"("pax":5,"sub_total":960.25,"subtotal":960.25,"discount_type":"percent",)"
                         R"("discount_value":12.5,"discount_amount":120.03125,"tax_amount":120.77,)"
                         R"("total":960.98875,"note":"","order_id":88})"));
}

TEST_F(PosPayloadBytesTest, AnAdditionToAReopenedOrderWithItsPayment)
{
    // The reply does not say that the order is paid, so the submit has to follow with a pay call;
    // a reply with is_paid would end it here.
    backend.on("POST", "/api/v1/pos/orders", FixtureReply::json(R"({"status": true})"));
    backend.on("POST", "/api/v1/pos/orders/5/pay",
               FixtureReply::json(R"({"status": true, "order": {"id": 5, "order_number": "ORD-5", "is_paid": 1}})"));
    backend.on("GET", "/api/v1/pos/orders/5", FixtureReply::json(R"({"status": true, "order": {"id": 5, "status": "kot"}})"));
    auto &c = *controller;
    RestaurantCartItem held;
    held.menuItem = biryani;
    held.quantity = 1;
    held.selectedVariation = biryani.variations[0];
    held.modifiers = {extras[0]};
    RestaurantOrder edited;
    edited.id = "5";
    edited.orderNumber = "ORD-5";
    edited.tableCode = "T-2";
    edited.items = {held};
    c.pos().editingOrder = edited;
    // The lines as first ordered are the baseline for the addition: the cart starts with the same
    // line, and the body carries what the cart holds beyond it.
    c.pos().originalOrderItems = {held};
    c.pos().selectedTable = table("2", "T-2");
    c.kitchen().orders = QList<RestaurantOrder>{edited};
    c.pos().cartItems = QList<RestaurantCartItem>{held};
    c.pos().addCartItemWithCustomization(biryani, {extras[0]}, 2, biryani.variations[0]); // 2 more of the held line
    c.pos().addCartItemWithCustomization(biryani, extras, 1, biryani.variations[0]);      // another option set
    c.pos().updateCartItemNoteAt(1, QStringLiteral("extra spicy"));
    c.pos().discountType = "fixed";
    c.pos().discountValue = 10;

    ASSERT_TRUE(await(c.pos().submitPosOrderApi({"bill_payment"}, {.paymentMethod = QStringLiteral("Card")})).reply.has_value());

    // The biryani line stands at 3 in the cart and 1 was ordered before, so 2 go out. Both lines
    // list only modifier 91, since "x" is dropped, and differ in price and note. The sums cover
    // the whole order, not the addition: 3 * 170.5 + 176 = 687.5, less 10 is 677.5, plus taxes of
    // 16.94, 16.94 and 67.75 makes 779.13. This body has no tax or discount rows, unlike a new
    // order's.
    EXPECT_EQ(bodyOf("POST", "/api/v1/pos/orders"),
              std::string(R"({"order_id":5,"table_id":2,"actions":["bill_payment"],"note":"",)"
                         R"("items":[{"id":7,"item_id":7,"menu_item_id":7,"name":"Biryani","quantity":2,)"
                         R"("price":170.5,"total":341.0,"variant_id":71,"note":"","modifier_ids":[91]},)"
                         R"({"id":7,"item_id":7,"menu_item_id":7,"name":"Biryani","quantity":1,"price":176.0,)"
                         R"("total":176.0,"variant_id":71,"note":"extra spicy","modifier_ids":[91]}],)"
                         R"("send_kot":false,"create_kot":false,"is_kot":0,"sub_total":687.5,)"
                         R"("total":779.13})"));
    // No paid amount was given, so the payment takes the full bill, 779.13, and not just the added
    // lines.
    EXPECT_EQ(bodyOf("POST", "/api/v1/pos/orders/5/pay"), std::string(R"({"payment_method":"card","amount":779.13})"));
}

TEST_F(PosPayloadBytesTest, APaymentAndTheMarkPaidFallBackOfABackendWithoutThePayRoute)
{
    // An HTML page with 404 is read as a route the backend does not have, which is what opens the
    // mark-paid way.
    backend.on("POST", "/api/v1/pos/orders/42/pay", FixtureReply::text(404, "<html>Not Found</html>"));
    backend.on("POST", "/api/v1/orders/42/status",
               FixtureReply::json(R"({"status": true, "order": {"id": 42, "is_paid": 1}})"));

    EXPECT_TRUE(await(controller->pos().payPosOrderApi(42, QStringLiteral("Cash"), 1234.565)));

    // The method is lower-cased and the amount keeps its third decimal. The mark-paid body below
    // carries the method but no amount.
    EXPECT_EQ(bodyOf("POST", "/api/v1/pos/orders/42/pay"), std::string(R"({"payment_method":"cash","amount":1234.565})"));
    EXPECT_EQ(bodyOf("POST", "/api/v1/orders/42/status"),
              std::string(R"({"order_status":"paid","status":"paid","is_paid":1,"payment_method":"cash"})"));
}

} // namespace
} // namespace dinevo::test
