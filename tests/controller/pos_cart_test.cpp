// The POS cart: merging, the reopened order's quantity floor, order type and
// the money getters.
#include "pos_test_fixture.h"
#include "restaurant/controllers/stores/outlet_store.h"
#include "restaurant/controllers/stores/pos_store.h"
#include "restaurant/models/pos_cart.h"

namespace dinevo::test {
namespace {

using PosCartTest = PosEngineTest;

// Walks one dish through three cart lines. The key that decides merging covers the dish, its
// variation and its modifiers, while the note stays outside it. Plain tea ends at 2, the Large
// variation at 2, and tea with honey at 1 + 3 = 4.
TEST_F(PosCartTest, LinesMergeByCartKeyOnly)
{
    auto &c = *controller;
    const auto tea = item("1", "Tea", 20);
    // This copy shares id "1" with the plain tea and only lends its variation. The dish added
    // below is tea each time, so the options passed with it are what separate the lines.
    RestaurantMenuItem sized = tea;
    sized.variations = {RestaurantMenuItemVariation{"7", "Large", 30}};
    const RestaurantModifierItem honey{"9", "Honey", 5};

    c.pos().addToCart(tea);
    // The note goes on between two identical adds. If it were part of the key, the second add
    // would open a fourth line and the size check below would fail.
    c.pos().updateCartItemNoteAt(0, "less sugar");
    c.pos().addToCart(tea); // joins the noted line
    c.pos().addCartItemWithCustomization(tea, {}, 2, sized.variations.first());
    c.pos().addCartItemWithCustomization(tea, {honey}, 1, std::nullopt);
    c.pos().addCartItemWithCustomization(tea, {honey}, 3, std::nullopt);

    const auto lines = c.pos().cartItems.value();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].quantity, 2);
    EXPECT_EQ(lines[0].note, QStringLiteral("less sugar"));
    EXPECT_EQ(lines[1].quantity, 2);
    EXPECT_EQ(lines[2].quantity, 4);
    // The count by dish id sums over the dish's lines, whatever their options: 2 + 2 + 4 = 8. It
    // equals the cart count here because the cart holds one dish.
    EXPECT_EQ(c.pos().getItemQuantity("1"), 8);
    EXPECT_EQ(c.pos().cartCount(), 8);

    // Out-of-range indexes change nothing.
    c.pos().removeCartItemAt(3);
    c.pos().updateCartItemQuantityAt(-1, 9);
    EXPECT_EQ(c.pos().cartItems.value().size(), 3);
    // Quantity 0 takes the line out instead of leaving an empty one. No order is being edited, so
    // no ordered quantity holds it back.
    c.pos().updateCartItemQuantityAt(1, 0);
    EXPECT_EQ(c.pos().cartItems.value().size(), 2);
}

// One row of inputs and expected figures. total and cartTotal are separate columns because they
// part ways once the discount exceeds the subtotal: total stops the discounted part at zero, while
// cartTotal subtracts the entered discount in full and may go negative.
struct TotalsCase {
    const char *name;
    double discount;
    const char *type;
    OrderType orderType;
    double fee;
    double subtotal, discountAmount, tax, total, cartTotal;
};

class PosTotalsTest : public PosEngineTest, public ::testing::WithParamInterface<TotalsCase> {};

// Both dishes carry tax 1 at 5 %, so the fixed subtotal is 150 + 50 = 200 and the rows vary just
// the discount, the order type and the fee.
TEST_P(PosTotalsTest, GettersFollowTheCart)
{
    const auto &tc = GetParam();
    auto &c = *controller;
    c.pos().posTaxes = QList<PosTax>{posTax(1, "GST", 5)};
    c.pos().addToCart(item("1", "Thali", 150, QList<qint64>{1}));
    c.pos().addToCart(item("2", "Lassi", 50, QList<qint64>{1}));
    c.pos().discountValue = tc.discount;
    c.pos().discountType = QString::fromUtf8(tc.type);
    // The type is set before the fee because changing the type can reset the fee to 0. In this
    // order the dine-in row really holds a leftover fee of 30 when the totals are read.
    c.pos().setOrderType(tc.orderType);
    c.pos().deliveryFee = tc.fee;

    EXPECT_DOUBLE_EQ(c.pos().subtotal(), tc.subtotal);
    EXPECT_DOUBLE_EQ(c.pos().discountAmount(), tc.discountAmount);
    EXPECT_NEAR(c.pos().tax(), tc.tax, 1e-9);
    EXPECT_NEAR(c.pos().totalAmount(), tc.total, 1e-9);
    EXPECT_NEAR(c.pos().cartTotal(), tc.cartTotal, 1e-9);
    const auto lines = c.pos().taxBreakdown();
    ASSERT_EQ(lines.size(), 1); // two lines, one tax id: one entry
    // With a single tax id, its entry must equal the whole tax. Without a discount that is 7.5
    // from the first dish and 2.5 from the second, joined into 10.
    EXPECT_NEAR(lines[0].value("amount").toDouble(), tc.tax, 1e-9);
    // The fee the order carries is the one the total counts.
    const Json payload = c.pos()._newOrderPayload({"kot"}, {});
    // The fallback -1 matches no expected total, so a payload lacking the key fails here instead
    // of passing as zero.
    EXPECT_NEAR(payload.value("total", -1.0), tc.total, 1e-9);
    // The payload names a delivery fee for delivery orders alone, and it must be the charged fee
    // rather than the raw field: a stored -300 is charged as 0.
    if (tc.orderType == OrderType::delivery)
        EXPECT_DOUBLE_EQ(payload.value("delivery_fee", -1.0), c.pos().chargedDeliveryFee());
    else
        EXPECT_FALSE(payload.contains("delivery_fee"));
}

// Tax is taken after the discount: 200 - 20 = 180, 5 % of it is 9, total 189. A fixed 250 is
// capped at 200 in discountAmount, leaving just the fee of 15 in total, yet cartTotal gives 200 -
// 250 + 15 = -35. A percentage is not capped: 150 % gives a discount of 300, a tax of 0 and a
// total of 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, PosTotalsTest,
    ::testing::Values(TotalsCase{"TenPercentOff", 10, "percent", OrderType::dineIn, 0, 200, 20, 9, 189, 189},
                      TotalsCase{"NoDiscountWithFee", 0, "percent", OrderType::delivery, 30, 200, 0, 10, 240, 240},
                      TotalsCase{"FixedAboveSubtotal", 250, "fixed", OrderType::delivery, 15, 200, 200, 0, 15, -35},
                      TotalsCase{"PercentAboveHundred", 150, "percent", OrderType::dineIn, 0, 200, 300, 0, 0, -100},
                      // A negative fee counts as none; a fee left over from a
                      // delivery choice does not count on a dine-in bill.
                      TotalsCase{"NegativeFeeCountsAsNothing", 0, "percent", OrderType::delivery, -300, 200, 0, 10, 210, 210},
                      TotalsCase{"FeeOnDineInCountsAsNothing", 0, "percent", OrderType::dineIn, 30, 200, 0, 10, 210, 210}),
    [](const auto &info) { return std::string(info.param.name); });

// Covers how tax ids on a dish are resolved: an id with no definition yields no line, and an id
// known from the outlet's tax records still counts.
TEST_F(PosCartTest, TaxLinesLeaveOutUnknownIdsAndFallBackToRecords)
{
    auto &c = *controller;
    // An empty cart has no tax lines and a total of exactly zero, checked before any tax or dish
    // is set up.
    EXPECT_TRUE(c.pos().taxBreakdown().isEmpty());
    EXPECT_DOUBLE_EQ(c.pos().totalAmount(), 0.0);

    RestaurantTaxRecord record;
    record.id = 2;
    record.taxName = "Service";
    record.taxPercent = 10;
    // The test sets no posTaxes of its own and describes tax 2 as an outlet record, so the line
    // named "Service" shows that the records are consulted.
    c.outlet().taxRecords = QList<RestaurantTaxRecord>{record};
    c.pos().addToCart(item("1", "Dosa", 100, QList<qint64>{7, 2}));

    // Tax 7 is gone from the restaurant: no "GST 7" line at 0 %, and the dish
    // is named as carrying a tax that no longer exists.
    const auto lines = c.pos().taxBreakdown();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].value("id").toLongLong(), 2);
    EXPECT_EQ(lines[0].value("name").toString(), QStringLiteral("Service"));
    EXPECT_DOUBLE_EQ(lines[0].value("amount").toDouble(), 10.0);
    // One missing id is enough to list the dish, even though its other tax resolves.
    EXPECT_EQ(ctl::posCartOf(c.pos()).dishesWithUnknownTaxes(), QStringList{"Dosa"});
    // 100 plus 10 % for tax 2; the unresolved tax 7 adds nothing.
    EXPECT_DOUBLE_EQ(c.pos().totalAmount(), 110.0);
}

// Follows one line of a reopened order: ordered 2, now 5. Lowering it may not go under 2, but
// removing the line outright is allowed.
TEST_F(PosCartTest, ReopenedOrderKeepsItsFirstQuantities)
{
    auto &c = *controller;
    const auto tea = item("1", "Tea", 20);
    RestaurantCartItem original;
    original.menuItem = tea;
    original.quantity = 2;
    RestaurantOrder order;
    order.id = "5";
    order.orderNumber = "ORD-5";
    c.pos().editingOrder = order;
    c.pos().originalOrderItems = {original};
    RestaurantCartItem line = original;
    line.quantity = 5;
    c.pos().cartItems = QList<RestaurantCartItem>{line};

    // A request below the floor is not simply rejected: the quantity moves down as far as it may,
    // from 5 to 2, and the refusal tells the caller it stopped short.
    EXPECT_EQ(c.pos().updateQuantity("1", 1), CartRefusal::belowOrdered); // 5 -> 1 stops at the ordered 2
    EXPECT_EQ(c.pos().cartItems.value().first().quantity, 2);
    EXPECT_FALSE(c.pos().canDecreaseAnyCartItem("1"));

    EXPECT_EQ(c.pos().updateCartItemQuantityAt(0, 1), CartRefusal::belowOrdered); // the line's minus at 2
    EXPECT_EQ(c.pos().cartItems.value().first().quantity, 2);
    EXPECT_TRUE(notice::history().isEmpty()) << lastToastText().toStdString(); // the cart screen says it

    // One above the ordered 2 is accepted without a refusal, and it makes the line decreasable
    // again.
    EXPECT_EQ(c.pos().updateCartItemQuantityAt(0, 3), CartRefusal::none);
    EXPECT_TRUE(c.pos().canDecreaseAnyCartItem("1"));
    EXPECT_EQ(c.pos().removeCartItemAt(0), CartRefusal::none); // no guard on removal
    EXPECT_TRUE(c.pos().cartItems.value().isEmpty());

    // Without an edited order the same decrease removes the line.
    c.pos().editingOrder = std::nullopt;
    // originalOrderItems still records the 2 ordered. Clearing editingOrder alone lifts the floor,
    // so quantity 0 now empties the cart.
    c.pos().cartItems = QList<RestaurantCartItem>{line};
    c.pos().updateQuantity("1", 0);
    EXPECT_TRUE(c.pos().cartItems.value().isEmpty());
}

// While a submission waits for its answer the cart takes no change, and while
// an order is on its way no order or draft is opened in it: each operation
// answers why, changes nothing, sends nothing and says nothing (the cart
// screen says it).
TEST_F(PosCartTest, ACartThatCannotChangeAnswersWhyAndSaysNothing)
{
    auto &c = *controller;
    const auto tea = item("1", "Tea", 20);
    RestaurantCartItem line;
    line.menuItem = tea;
    line.quantity = 2;
    // The ordered quantity is 1 while the cart line has 2, so "tile minus" to 1 respects the floor
    // and its refusal can come from the lock alone.
    RestaurantCartItem ordered = line;
    ordered.quantity = 1;
    RestaurantOrder reopened;
    reopened.id = "5";
    reopened.orderNumber = "ORD-5";
    RestaurantOrder another;
    another.id = "6";
    another.orderNumber = "ORD-6";
    another.items = {ordered};
    PosStore::PendingSubmission unanswered;
    unanswered.actions = {"kot"};
    // Turns the cart into text so that one comparison covers each line's key, quantity and note,
    // the edited order and the draft. A line of 2 without a note ends in "x2 -", and no draft
    // shows as 0.
    const auto shown = [&c] {
        QStringList lines;
        for (const auto &each : c.pos().cartItems.value())
            lines << each.cartKey() + "x" + QString::number(each.quantity) + " " + each.note.value_or("-");
        lines << "editing " + (c.pos().editingOrder.value() ? c.pos().editingOrder.value()->id : QString("none"));
        lines << "draft " + QString::number(c.pos().draftOrderId.value_or(0));
        return lines;
    };
    // Resuming a draft is asynchronous, so it is awaited to fit the same signature as the other
    // rows. An answer without a value becomes none, which no row expects, so it fails the row.
    const auto resumed = [&c] { return await(c.pos().loadDraftOrder(40)).value_or(CartRefusal::none); };

    struct Row {
        const char *name;
        bool locked; // else an order is on its way
        CartRefusal answer;
        // Held as a callable so that it runs after the loop has prepared the cart, not while the
        // table is being built.
        std::function<CartRefusal()> change;
    };
    // The rows differ in which state blocks them. A waiting submission refuses edits as well as
    // reopening, cancelling and resuming; an order on its way is tested against reopening and
    // resuming, the two that would replace the cart's content.
    const QList<Row> rows = {
        {"added", true, CartRefusal::locked, [&] { return c.pos().addToCart(tea); }},
        {"added with options", true, CartRefusal::locked,
         [&] { return c.pos().addCartItemWithCustomization(tea, {}, 2, std::nullopt); }},
        {"tile minus", true, CartRefusal::locked, [&] { return c.pos().updateQuantity("1", 1); }},
        {"line plus", true, CartRefusal::locked, [&] { return c.pos().updateCartItemQuantityAt(0, 3); }},
        {"line removed", true, CartRefusal::locked, [&] { return c.pos().removeCartItemAt(0); }},
        {"line note", true, CartRefusal::locked, [&] { return c.pos().updateCartItemNoteAt(0, "hot"); }},
        {"note dialog", true, CartRefusal::locked,
         [&] { return c.pos().updateCartItemNote(0, line.cartKey(), "hot"); }},
        {"order reopened", true, CartRefusal::locked, [&] { return c.pos().loadOngoingOrder(another); }},
        {"edit cancelled", true, CartRefusal::locked, [&] { return c.pos().cancelOngoingOrderEdit(); }},
        {"draft resumed", true, CartRefusal::locked, resumed},
        {"order reopened while one is sent", false, CartRefusal::submitting,
         [&] { return c.pos().loadOngoingOrder(another); }},
        {"draft resumed while one is sent", false, CartRefusal::submitting, resumed},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The cart is rebuilt for each row, so a change let through by one row cannot hide or
        // cause a failure in the next.
        c.pos().editingOrder = reopened;
        c.pos().originalOrderItems = {ordered};
        c.pos().cartItems = QList<RestaurantCartItem>{line};
        // Exactly one of the two blocking states is set per row, which ties the expected refusal
        // to its own cause.
        c.pos()._pendingSubmission = row.locked ? std::optional(unanswered) : std::nullopt;
        c.pos().isSubmittingOrder = !row.locked;
        const QStringList before = shown();
        notice::clearHistory();
        EXPECT_EQ(row.change(), row.answer);
        EXPECT_EQ(shown(), before);
        EXPECT_TRUE(notice::history().isEmpty()) << lastToastText().toStdString();
    }
    // Checked once after the loop, since the backend gathers requests from the whole test: even
    // the draft rows must be refused before anything is sent.
    EXPECT_TRUE(backend.requests().isEmpty());
    // The last row leaves isSubmittingOrder true, so both states are cleared before the fixture is
    // torn down.
    c.pos()._pendingSubmission = std::nullopt;
    c.pos().isSubmittingOrder = false;
}

// Leaving delivery drops the fee, the rider and the platform id, but the platform's name survives
// and is there again when delivery is chosen without options.
TEST_F(PosCartTest, OrderTypeClearsDeliveryChoicesButKeepsPlatformName)
{
    auto &c = *controller;
    c.pos().setOrderType(OrderType::delivery, {.platform = "Swiggy", .platformId = 4});
    c.pos().deliveryFee = 40;
    RestaurantDeliveryExecutive rider;
    rider.id = "3";
    c.pos().selectedDeliveryExecutive = rider;
    EXPECT_EQ(c.pos().deliveryPlatformId.value(), 4);

    c.pos().setOrderType(OrderType::takeaway);
    EXPECT_EQ(c.pos().orderType.value(), OrderType::takeaway);
    EXPECT_DOUBLE_EQ(c.pos().deliveryFee.value(), 0.0);
    EXPECT_FALSE(c.pos().selectedDeliveryExecutive.value().has_value());
    EXPECT_FALSE(c.pos().deliveryPlatformId.value().has_value());
    c.pos().setOrderType(OrderType::delivery);
    EXPECT_EQ(c.pos().deliveryPlatformName.value(), QStringLiteral("Swiggy"));

    // Lines without a variation are priced for the chosen type.
    RestaurantMenuItem priced = item("1", "Biryani", 150);
    // The map has an entry for "Dine In" alone, so under delivery the dish keeps its base price of
    // 150, and switching to dine-in reprices the line already in the cart to 180.
    priced.orderTypePrices = OrderTypePriceMap{{"Dine In", 180}};
    c.pos().addToCart(priced);
    EXPECT_DOUBLE_EQ(c.pos().subtotal(), 150);
    c.pos().setOrderType(OrderType::dineIn);
    EXPECT_DOUBLE_EQ(c.pos().subtotal(), 180);

    // clearCart resets the lines, the note and the discount together but leaves the order type, so
    // the next order starts with the same type.
    c.pos().discountValue = 5;
    c.pos().orderNote = "no onion";
    c.pos().clearCart();
    EXPECT_TRUE(c.pos().cartItems.value().isEmpty());
    EXPECT_TRUE(c.pos().orderNote.value().isEmpty());
    EXPECT_DOUBLE_EQ(c.pos().discountValue.value(), 0.0);
    EXPECT_EQ(c.pos().orderType.value(), OrderType::dineIn);
}

} // namespace
} // namespace dinevo::test
