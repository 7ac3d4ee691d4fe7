// The cart as a value: its money, its tax lines, the lines an addition
// carries, and the request bodies it builds (compared as the exact text that
// goes out: key order and number forms included).
#include "restaurant/models/pos_cart.h"

#include "platform/money.h"

#include "models_test_support.h"

#include <cmath>
#include <limits>

namespace dinevo {

// Readable failures for lists of lines and tax lines.
inline void PrintTo(const RestaurantCartItem &l, std::ostream *os)
{
    *os << l.menuItem.name.toStdString() << " x" << l.quantity << " {" << l.cartKey().toStdString() << "} \""
        << l.note.value_or(QString()).toStdString() << '"';
}
// GoogleTest finds PrintTo through the namespace of its argument, so these overloads stand in
// dinevo and not in the test namespace below. Moved there, they would no longer be picked up and a
// failing list comparison would lose its readable text.
inline void PrintTo(const PosCartTaxLine &t, std::ostream *os)
{
    *os << t.id << ' ' << t.name.toStdString() << ' ' << t.percent << "% " << t.amount;
}

namespace test {
namespace {

// Ids are text here, though the request bodies further down send them as numbers ("2" goes out as
// 2).
RestaurantMenuItem dish(const QString &id, const QString &name, double price, QList<qint64> taxIds = {})
{
    RestaurantMenuItemOptions options;
    // With no tax ids given, the options keep their default instead of being assigned an empty
    // list.
    if (!taxIds.isEmpty())
        options.taxIds = taxIds;
    return RestaurantMenuItem(id, name, QStringLiteral("1"), QString(), price, FoodType::veg, QString(), options);
}

// Fields that are not passed keep the defaults of RestaurantCartItem. The unit price is not set
// here: the cart derives it from the dish, the variation, the modifiers and the order type.
RestaurantCartItem line(const RestaurantMenuItem &item, qint64 quantity,
                        std::optional<RestaurantMenuItemVariation> variation = std::nullopt,
                        QList<RestaurantModifierItem> modifiers = {}, std::optional<QString> note = std::nullopt)
{
    RestaurantCartItem out;
    out.menuItem = item;
    out.quantity = quantity;
    out.selectedVariation = std::move(variation);
    out.modifiers = std::move(modifiers);
    out.note = std::move(note);
    return out;
}

// The percent is written as people say it: 2.5 means 2.5 %, not a fraction of 0.025.
PosTax posTax(qint64 id, const QString &name, double percent)
{
    PosTax tax;
    tax.id = id;
    tax.taxName = name;
    tax.taxPercent = percent;
    return tax;
}

// A variation's price replaces the dish's, and modifier prices are added to it. A 240 dish with
// this half, raita and onion costs 150.5 + 20 + 5.5 = 176 a unit, so two make the 352 expected
// below.
const RestaurantMenuItemVariation kHalf{"71", "Half", 150.5};
const RestaurantModifierItem kRaita{"91", "Raita", 20};
// The id is deliberately no number: the 5.5 still counts in the price, but the id is left out of
// modifier_ids in a request body.
const RestaurantModifierItem kOnion{"x", "Onion", 5.5};

// ---- money -----------------------------------------------------------------

struct MoneyCase {
    const char *name;
    QList<RestaurantCartItem> lines;
    OrderType type;
    QString discountType;
    double discountValue;
    // Counts only when the order type is delivery, and a negative value counts as zero.
    double deliveryFee;
    double extraCharge;
    double subtotal;
    // The discount that takes effect, held between zero and the subtotal: 150 off a 100 cart gives
    // 100, and -5 gives 0.
    double discount;
    // Worked out on what is left after the discount. With 10 % off a taxed 200 and an untaxed 20,
    // the taxed base is 180 and 5 % of it is 9.
    double tax;
    double total;
    // With a fixed 150 off 100 this is 100 - 150 = -50 while total stops at 0. With -5 entered it
    // is 100 + 5 + 5 tax = 110 while total is 105.
    double cartTotal; // the discount as entered, not capped
};

// Each row runs through a fresh cart and checks the amounts against one another as well as against
// the table: the tax lines have to add up to tax(), or a printed bill would not match its own
// total.
TEST(PosCartMoney, TotalsFollowTheLinesTheDiscountTheFeesAndTheTaxes)
{
    const auto gst = dish("1", "Paneer", 100, {1}); // 5 %
    const auto plain = dish("2", "Water", 20);
    // The base price of 200 differs from the order-type prices, so a lookup that fell back to it
    // would show up in the subtotal.
    RestaurantMenuItem priced = dish("3", "Thali", 200, {1});
    // The keys are display words, not enum names. A takeaway order reads the "Pickup" entry: 190
    // plus 5 % tax of 9.5 is 199.5.
    priced.orderTypePrices = OrderTypePriceMap{{"Dine In", 210}, {"Pickup", 190}, {"Delivery", 230}};
    // Rows are filled by position, and the last eight fields are doubles, so a swapped or missing
    // number still compiles. Keep the order of MoneyCase when adding a row.
    const QList<MoneyCase> cases = {
        {"untaxed line", {line(plain, 3)}, OrderType::dineIn, "percent", 0, 0, 0, 60, 0, 0, 60, 60},
        {"taxed line", {line(gst, 2)}, OrderType::dineIn, "percent", 0, 0, 0, 200, 0, 10, 210, 210},
        {"variation and add-ons price the unit", {line(dish("7", "Biryani", 240, {1}), 2, kHalf, {kRaita, kOnion})},
         OrderType::dineIn, "percent", 0, 0, 0, 352, 0, 17.6, 369.6, 369.6},
        {"order-type price: pickup stands for takeaway", {line(priced, 1)}, OrderType::takeaway, "percent", 0, 0, 0,
         190, 0, 9.5, 199.5, 199.5},
        {"order-type price: delivery", {line(priced, 1)}, OrderType::delivery, "percent", 0, 0, 0, 230, 0, 11.5, 241.5,
         241.5},
        {"percent discount lowers the taxed base", {line(gst, 2), line(plain, 1)}, OrderType::dineIn, "percent", 10, 0,
         0, 220, 22, 9, 207, 207},
        {"fixed discount", {line(gst, 1)}, OrderType::dineIn, "fixed", 40, 0, 0, 100, 40, 3, 63, 63},
        {"fixed discount over the subtotal stops at it", {line(gst, 1)}, OrderType::dineIn, "fixed", 150, 0, 0, 100,
         100, 0, 0, -50},
        {"a negative discount is none", {line(gst, 1)}, OrderType::dineIn, "fixed", -5, 0, 0, 100, 0, 5, 105, 110},
        {"delivery fee on a delivery", {line(plain, 1)}, OrderType::delivery, "percent", 0, 35.5, 0, 20, 0, 0, 55.5,
         55.5},
        {"no delivery fee on a takeaway", {line(plain, 1)}, OrderType::takeaway, "percent", 0, 35.5, 0, 20, 0, 0, 20,
         20},
        {"a negative fee or extra charge counts as none", {line(plain, 1)}, OrderType::delivery, "percent", 0, -3, -7,
         20, 0, 0, 20, 20},
        {"extra charge", {line(plain, 1)}, OrderType::dineIn, "percent", 0, 0, 12.25, 20, 0, 0, 32.25, 32.25},
        {"empty cart", {}, OrderType::dineIn, "percent", 10, 0, 0, 0, 0, 0, 0, 0},
        // 2.5 % + 2.5 % of 275: each tax 6.875 charged as 6.88, so the lines
        // shown add up to the tax and the total.
        {"each tax to the paisa on its own", {line(dish("8", "Paneer Tikka", 275, {2, 3}), 1)}, OrderType::dineIn,
         "percent", 0, 0, 0, 275, 0, 13.76, 288.76, 288.76},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        PosCart cart;
        cart.lines = c.lines;
        cart.orderType = c.type;
        cart.discountType = c.discountType;
        cart.discountValue = c.discountValue;
        cart.deliveryFee = c.deliveryFee;
        cart.extraCharge = c.extraCharge;
        // The same three taxes are offered to every row, and a tax is charged only where a dish
        // names its id. That is why the untaxed dishes give a tax of 0.
        cart.taxes = {posTax(1, "GST", 5), posTax(2, "CGST", 2.5), posTax(3, "SGST", 2.5)};
        // Sums such as 17.6 or 369.6 have no exact binary form, so the comparison allows the last
        // few bits to differ.
        EXPECT_DOUBLE_EQ(cart.subtotal(), c.subtotal);
        EXPECT_DOUBLE_EQ(cart.discountAmount(), c.discount);
        EXPECT_DOUBLE_EQ(cart.tax(), c.tax);
        EXPECT_DOUBLE_EQ(cart.totalAmount(), c.total);
        EXPECT_DOUBLE_EQ(cart.cartTotal(), c.cartTotal);
        double lines = 0;
        for (const auto &taxLine : cart.taxLines())
            lines += taxLine.amount;
        EXPECT_DOUBLE_EQ(lines, cart.tax());
    }
}

// Two lists can name a tax: the POS list is asked first and the records fill its gaps. The result
// has one line per tax id, placed where the id is first met while walking the cart's lines.
TEST(PosCartMoney, TaxLinesAreNamedFromThePosListThenTheRecordsAndSummedInTheOrderFirstNamed)
{
    PosCart cart;
    // Id 3 is in both lists with different rates, so the winner can be told from the amount: 10 %
    // of 50 is 5, where the record's 12 % would give 6. Id 4 is only in the records.
    cart.taxes = {posTax(1, "CGST", 2.5), posTax(3, "Service (POS)", 10)};
    RestaurantTaxRecord service;
    service.id = 3;
    service.taxName = "Service (office)";
    service.taxPercent = 12;
    RestaurantTaxRecord cess;
    cess.id = 4;
    cess.taxName = "Cess";
    cess.taxPercent = 1;
    cart.taxRecords = {service, cess};
    // Both lines come to 100 before the discount (5 x 20 and 1 x 100). The tea names 4 before 1,
    // so Cess comes before CGST in the result although its id is higher.
    cart.lines = {line(dish("1", "Tea", 20, {4, 1}), 5), line(dish("2", "Cake", 100, {1, 3, 9}), 1)};
    cart.discountType = "percent";
    cart.discountValue = 50; // every base halves

    const QList<PosCartTaxLine> expected = {
        {4, "Cess", 1, 0.5},              // 1 % of 50
        {1, "CGST", 2.5, 1.25 + 1.25},    // 2.5 % of the tea's 50, then of the cake's 50
        {3, "Service (POS)", 10, 5},      // the POS list wins over the record
    };                                    // 9 is in neither list: no line
    EXPECT_EQ(cart.taxLines(), expected);
    EXPECT_DOUBLE_EQ(cart.tax(), 8);
    // Only the cake is listed, because of its id 9. The tea's ids are both known, one from each
    // list.
    EXPECT_EQ(cart.dishesWithUnknownTaxes(), QStringList{"Cake"});
    // Before the taxes are loaded no id can be called unknown.
    cart.taxes.clear();
    cart.taxRecords.clear();
    EXPECT_TRUE(cart.dishesWithUnknownTaxes().isEmpty());
}

// Amounts in request bodies (a line's amount, a dish's price) are written by
// Money::plain.
TEST(PosCartMoney, AmountsAsTextRoundHalvesAwayFromZero)
{
    // 0.125 and 1000000.625 are exact in binary, so they are true halves: rounding to even would
    // give 0.12 and 1000000.62. The -0.001 row makes sure that a value rounded to zero loses its
    // minus sign.
    const QList<std::pair<double, QString>> cases = {
        {0.125, "0.13"}, {0.375, "0.38"}, {-0.125, "-0.13"}, {9.47375, "9.47"}, {1.5, "1.50"},
        {1000000.625, "1000000.63"}, {0, "0.00"}, {-0.001, "0.00"}, {-2.5, "-2.50"},
    };
    for (const auto &[value, text] : cases)
        EXPECT_EQ(Money::plain(value), text) << value;
}

// ---- additions to a running order ------------------------------------------

struct AddedCase {
    const char *name;
    // What the running order already holds. The same key may stand on several lines, whose
    // quantities are summed.
    QList<RestaurantCartItem> ordered;
    // The whole cart, held units included, not just the new ones.
    QList<RestaurantCartItem> cart;
    QList<RestaurantCartItem> added;
};

// The held quantity of a key is used up by the cart's lines in order, and what remains is the
// addition. With 3 teas held, the 2 hot ones are covered and so is 1 of the 4 iced, which leaves 3
// iced. The note is therefore not part of the key, while the variation and the set of modifiers
// are.
TEST(PosCartAddition, OnlyTheUnitsBeyondTheOrdersOwnArePerCartKey)
{
    const auto tea = dish("2", "Tea", 20);
    const auto biryani = dish("7", "Biryani", 240);
    const QList<AddedCase> cases = {
        {"nothing new", {line(tea, 2)}, {line(tea, 2)}, {}},
        {"more of a held line", {line(tea, 2)}, {line(tea, 5)}, {line(tea, 3)}},
        {"a new dish", {line(tea, 2)}, {line(tea, 2), line(biryani, 1)}, {line(biryani, 1)}},
        {"another option set is another key", {line(biryani, 1, kHalf, {kRaita})},
         {line(biryani, 1, kHalf, {kRaita}), line(biryani, 1, kHalf, {kRaita, kOnion})},
         {line(biryani, 1, kHalf, {kRaita, kOnion})}},
        {"modifier order does not make a new key", {line(biryani, 1, kHalf, {kRaita, kOnion})},
         {line(biryani, 2, kHalf, {kOnion, kRaita})}, {line(biryani, 1, kHalf, {kOnion, kRaita})}},
        {"held units cover a key's lines from the first on; the rest keeps its note", {line(tea, 3)},
         {line(tea, 2, std::nullopt, {}, "hot"), line(tea, 4, std::nullopt, {}, "iced")},
         {line(tea, 3, std::nullopt, {}, "iced")}},
        {"a merged order's lines of one key sum", {line(tea, 1), line(tea, 2)}, {line(tea, 4)}, {line(tea, 1)}},
        {"a held dish gone from the cart adds nothing", {line(biryani, 1)}, {line(tea, 1)}, {line(tea, 1)}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The order's lines go first and the cart's second. Both have the same type, so swapping
        // them would compile and give the wrong difference.
        EXPECT_EQ(pos_cart::addedLines(c.ordered, c.cart), c.added);
    }
}

// After a send, the sent units are taken off the current cart instead of clearing it, so that
// items entered during the request survive. With lines of 1 and 4 and 3 units sent, the first line
// goes and the second drops to 2.
TEST(PosCartAddition, SentUnitsLeaveWhatWasAddedMeanwhile)
{
    const auto tea = dish("2", "Tea", 20);
    const auto cake = dish("5", "Cake", 90);
    const QList<std::tuple<const char *, QList<RestaurantCartItem>, QList<RestaurantCartItem>, QList<RestaurantCartItem>>>
        cases = {
            {"all sent", {line(tea, 2)}, {line(tea, 2)}, {}},
            {"units added to a sent line", {line(tea, 5)}, {line(tea, 2)}, {line(tea, 3)}},
            {"a line added meanwhile", {line(tea, 2), line(cake, 1)}, {line(tea, 2)}, {line(cake, 1)}},
            {"taken from a key's first lines on", {line(tea, 1), line(tea, 4)}, {line(tea, 3)}, {line(tea, 2)}},
        };
    for (const auto &[name, lines, sent, left] : cases) {
        SCOPED_TRACE(name);
        // Here the current lines come first and the units to subtract second, the reverse of
        // addedLines.
        EXPECT_EQ(pos_cart::withoutSentUnits(lines, sent), left);
    }
}

// ---- request bodies -----------------------------------------------------------

TEST(PosCartPayload, ANewTakeawayOrderWithAGuestByNameAndAPaymentOfNoAmount)
{
    PosCart cart;
    cart.orderType = OrderType::takeaway;
    // Neither "x" nor "-3" is a usable modifier id, so modifier_ids goes out empty. The onion's
    // 5.5 is still charged: 25.5 a unit, 51 for two.
    cart.lines = {line(dish("2", "Tea", 20), 2, std::nullopt, {kOnion, RestaurantModifierItem{"-3", "Bad", 0}})};
    pos_cart::NewOrderFacts facts;
    facts.actions = {"bill_payment"};
    // Sent in lower case, as "cash".
    facts.paymentMethod = "Cash";
    facts.draftOrderId = 17;
    RestaurantCustomer byName;
    byName.name = "Meera";
    facts.customer = byName; // no id: no customer_id
    facts.customerName = "Meera";
    // The optional has to hold a table before its id can be set through the arrow.
    facts.table = RestaurantTable();
    facts.table->id = "4"; // not a dine-in order: no table
    facts.pax = 0;            // nor a guest count

    // No backend order type is given, so the body carries the built-in takeaway slug, id and name.
    // No amount was given either, and both amount keys are sent as null instead of being left out.
    EXPECT_EQ(pos_cart::newOrderPayload(cart, facts).dump(),
              R"({"order_id":17,"items":[{"id":2,"item_id":2,"name":"Tea","quantity":2,"price":25.5,"total":51.0,)"
              R"("variant_id":null,"note":"","modifier_ids":[]}],"customer":{"name":"Meera","phone":"","email":""},)"
              R"("taxes":[],"actions":["bill_payment"],"send_kot":false,"create_kot":false,"is_kot":0,)"
              R"("order_type":"takeaway","order_type_id":2,"order_type_name":"Takeaway","sub_total":51.0,)"
              R"("subtotal":51.0,"discount_type":"percent","discount_value":0.0,"discount_amount":0.0,)"
              R"("tax_amount":0.0,"total":51.0,"note":"","payment_method":"cash","paid_amount":null,"amount":null})");
}

TEST(PosCartPayload, AGuestsIdThatIsNoNumberIsSentAsZeroAndTheBackendsTypeIsNamed)
{
    PosCart cart;
    cart.lines = {line(dish("2", "Tea", 20), 1)};
    pos_cart::NewOrderFacts facts;
    facts.actions = {"kot"};
    RestaurantCustomer odd;
    // Compare the previous test: a missing id leaves customer_id out, while an id that cannot be
    // read as a number still sends the key, as 0.
    odd.id = "c-9";
    facts.customer = odd;
    facts.customerName = QString(); // an empty name goes as the walk-in guest
    PosOrderType hall;
    hall.id = 21;
    hall.slug = "dine-hall";
    hall.orderTypeName = "Hall";
    // No type is set on this entry, so it has to be matched through its slug. Its own slug, id and
    // name then replace the built-in ones in the body.
    facts.backendOrderType = pos_cart::matchingOrderType({hall}, OrderType::dineIn);
    facts.table = RestaurantTable();
    facts.table->id = "T-4"; // no number: no table id

    const Json payload = pos_cart::newOrderPayload(cart, facts);
    EXPECT_EQ(payload["customer_id"], 0);
    EXPECT_EQ(payload["customer"]["name"], "Walk-in Guest");
    EXPECT_EQ(payload["order_type"], "dine-hall");
    EXPECT_EQ(payload["order_type_id"], 21);
    EXPECT_EQ(payload["order_type_name"], "Hall");
    // Absence is asked with contains, because reading a missing key with brackets on a const
    // object is not allowed.
    EXPECT_FALSE(payload.contains("table_id"));
    EXPECT_EQ(payload["is_kot"], 1);
}

TEST(PosCartPayload, MatchingOrderTypeByTypeOrSlug)
{
    PosOrderType dine{.id = 1, .slug = "dine-in", .orderTypeName = "Dine", .type = "dine_in"};
    // The type says nothing useful here, so the slug "take-away" decides. The next entry is the
    // opposite: its slug "home" does not help and its type does.
    PosOrderType parcel{.id = 2, .slug = "take-away", .orderTypeName = "Parcel", .type = "other"};
    PosOrderType home{.id = 3, .slug = "home", .orderTypeName = "Home", .type = "delivery"};
    const QList<PosOrderType> types = {dine, parcel, home};
    EXPECT_EQ(pos_cart::matchingOrderType(types, OrderType::dineIn), dine);
    EXPECT_EQ(pos_cart::matchingOrderType(types, OrderType::takeaway), parcel);
    EXPECT_EQ(pos_cart::matchingOrderType(types, OrderType::delivery), home);
    // With no match the result is empty, not the first entry of the list.
    EXPECT_EQ(pos_cart::matchingOrderType({dine}, OrderType::delivery), std::nullopt);
}

TEST(PosCartPayload, AnAdditionTakesTheTableFromTheOrdersCodeAndTheNoteFromItsFirstLine)
{
    const auto tea = dish("2", "Tea", 20);
    pos_cart::AdditionFacts facts;
    facts.actions = {"kot"};
    facts.orderId = 0; // not known: no order id
    facts.table = RestaurantTable();
    facts.table->id = "t-two";
    // The table's own id holds no number, so the 12 sent as table_id is read from this code.
    facts.orderTableCode = "T-12";
    facts.added = {line(tea, 1, std::nullopt, {}, "no sugar"), line(tea, 1, std::nullopt, {kRaita})};
    // The totals are passed on as given and not recomputed: the two added lines come to 20 + 40 =
    // 60, yet 100 and 105 are what the body carries.
    facts.subtotal = 100;
    facts.total = 105;

    EXPECT_EQ(pos_cart::additionPayload(facts).dump(),
              R"({"table_id":12,"actions":["kot"],"note":"no sugar","items":[{"id":2,"item_id":2,"menu_item_id":2,)"
              R"("name":"Tea","quantity":1,"price":20.0,"total":20.0,"variant_id":null,"note":"no sugar",)"
              R"("modifier_ids":[]},{"id":2,"item_id":2,"menu_item_id":2,"name":"Tea","quantity":1,"price":40.0,)"
              R"("total":40.0,"variant_id":null,"note":"","modifier_ids":[91]}],"send_kot":true,"create_kot":true,)"
              R"("is_kot":1,"sub_total":100.0,"total":105.0})");

    facts.orderNote = "for the table"; // the order's note goes before a line's
    facts.orderId = 5;
    const Json payload = pos_cart::additionPayload(facts);
    EXPECT_EQ(payload["note"], "for the table");
    // Once known, the order id leads the body. This holds only while the object keeps insertion
    // order; one sorted by key would start with "actions".
    EXPECT_EQ(payload.begin().key(), "order_id");
}

TEST(PosCartPayload, PaymentBodies)
{
    // The amount is sent as a number with all its decimals, not rounded to two as Money::plain
    // would do.
    EXPECT_EQ(pos_cart::paymentPayload("upi", 1234.565).dump(), R"({"payment_method":"upi","amount":1234.565})");
    EXPECT_EQ(pos_cart::paymentPayload("cash", 100).dump(), R"({"payment_method":"cash","amount":100.0})");
    EXPECT_EQ(pos_cart::markPaidPayload("card").dump(),
              R"({"order_status":"paid","status":"paid","is_paid":1,"payment_method":"card"})");
}

// The flags are read from the action words together with the payment method. A plain "bill" asks
// for no payment, but the same word with a method given counts as a payment and settles at once.
TEST(PosCartPayload, WhatTheActionWordsAskFor)
{
    struct Case {
        QStringList actions;
        std::optional<QString> method;
        // The rows fill these by position, so their order here must match the last five values of
        // a row.
        bool kot, payment, bill, settleNow, draft;
    };
    const QList<Case> cases = {
        {{"kot"}, std::nullopt, true, false, false, false, false},
        {{"kot_print"}, std::nullopt, true, false, false, false, false},
        {{"bill"}, std::nullopt, false, false, true, false, false},
        {{"bill_payment"}, std::nullopt, false, true, true, true, false},
        {{"KOT_BILL_PAYMENT"}, std::nullopt, true, true, true, false, false}, // words read in any case; settling needs the exact word
        {{"kot_bill_payment"}, std::nullopt, true, true, true, true, false},
        {{"bill"}, QString("cash"), false, true, true, true, false},
        {{"draft"}, std::nullopt, false, false, false, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.actions.join(',').toStdString());
        const auto flags = PosSubmitFlags::of(c.actions, c.method);
        EXPECT_EQ(flags.kot, c.kot);
        EXPECT_EQ(flags.payment, c.payment);
        EXPECT_EQ(flags.bill, c.bill);
        EXPECT_EQ(flags.settleNow, c.settleNow);
        EXPECT_EQ(flags.draft, c.draft);
    }
}

} // namespace
} // namespace test
} // namespace dinevo
