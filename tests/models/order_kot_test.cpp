// Order and KOT readers: derived status, paid flag, payment method, totals,
// order numbers, lines, and the ticket's numbers and lines.

#include "models_test_support.h"

#include "restaurant/models/restaurant_models.h"

namespace dinevo::test {
namespace {

// Feeds JSON literals to the order, ticket and ticket-line readers and compares the resulting
// fields with written-out expectations. The table-driven tests parse a row, call fromJson and
// stream the literal on failure, so the failing row can be found. The base fixture pins the clock
// before a test body runs and resets it afterwards, so dates that fall back to the current time
// equal fixedNow(). The order tests come first and the ticket tests second, and the order type
// table sends the same object through both readers, because their rules differ.
class OrderReader : public ModelsTest {};

// Status, paid flag and method are read from overlapping keys, so rows combine keys to show which
// one wins. In the second row "paid" lifts the status to completed, while the method "due" still
// holds isPaid at false.
TEST_F(OrderReader, StatusPaidFlagAndPaymentMethod)
{
    struct Case {
        const char *json;
        // A paid marker overrides a kitchen word: payment_status "success" with "ready" gives
        // completed. Cancelled survives is_paid 1, and a payments entry marks the order paid
        // without moving "served" to completed.
        OrderStatus status;
        // The number 1 and the text "1" count as paid, but the text "true" does not. A non-empty
        // payments array also counts, even when its entry is a bare string, whereas a single
        // "payment" object supplies a method and leaves the order unpaid.
        bool isPaid;
        // The method is trimmed but keeps its letter case, so " Due " becomes "Due". Blank text
        // and the word "null" count as absent. With no usable method a paid order shows "PAID" and
        // an unpaid one shows empty text.
        const char *method;
    } cases[] = {
        {R"({"status": "Completed"})", OrderStatus::completed, true, "PAID"},
        {R"({"order_status": "billed", "payment_method": "due", "payment_status": "paid"})", OrderStatus::completed,
         false, "due"},
        {R"({"status": "cancelled", "is_paid": 1})", OrderStatus::cancelled, true, "PAID"},
        {R"({"order_status": "canceled", "payments": [{"payment_method": "card"}]})", OrderStatus::cancelled, true,
         "card"},
        {R"({"order_status": "served", "payments": [{"payment_method": "  upi "}]})", OrderStatus::served, true,
         "upi"},
        {R"({"payment_method": "null", "payment": {"payment_method": "cash"}})", OrderStatus::inKitchen, false,
         "cash"},
        {R"({"payment_method": "   ", "payments": [{"amount": 5}]})", OrderStatus::inKitchen, true, "PAID"},
        {R"({"payment_method": "   ", "payments": ["cash"]})", OrderStatus::inKitchen, true, "PAID"},
        {R"({"payments": [], "payment": {"payment_method": " card "}})", OrderStatus::inKitchen, false, "card"},
        {R"({"payment_method": " Due "})", OrderStatus::inKitchen, false, "Due"},
        {R"({"payment_method": "DUE", "status": "completed"})", OrderStatus::completed, false, "DUE"},
        {R"({"payment_status": 1})", OrderStatus::completed, true, "PAID"},
        {R"({"payment_status": "1"})", OrderStatus::completed, true, "PAID"},
        {R"({"payment_status": "success", "order_status": "ready"})", OrderStatus::completed, true, "PAID"},
        {R"({"payment_status": "unpaid", "order_status": "ready"})", OrderStatus::ready, false, ""},
        {R"({"is_paid": "1", "payment_method": "cash"})", OrderStatus::completed, true, "cash"},
        {R"({"is_paid": "true"})", OrderStatus::inKitchen, false, ""},
        {R"({"status": "paid"})", OrderStatus::completed, true, "PAID"},
        {R"({"order_status": "food_ready"})", OrderStatus::ready, false, ""},
        {R"({"status": "READY"})", OrderStatus::ready, false, ""},
        {R"({"order_status": "delivered"})", OrderStatus::served, false, ""},
        {R"({"status": "billed"})", OrderStatus::served, false, ""},
        {R"({"status": "draft"})", OrderStatus::draft, false, ""},
        {R"({"order_status": "Draft", "status": "ready"})", OrderStatus::ready, false, ""},
        {R"({"status": " cancelled"})", OrderStatus::inKitchen, false, ""}, // no trimming of status words
        {R"({"status": "pending"})", OrderStatus::inKitchen, false, ""},
        {R"({})", OrderStatus::inKitchen, false, ""},
    };
    for (const auto &c : cases) {
        const auto order = RestaurantOrder::fromJson(J(c.json));
        // EXPECT rather than ASSERT lets the loop go on to the remaining rows after a mismatch.
        EXPECT_EQ(order.status, c.status) << c.json;
        EXPECT_EQ(order.isPaid, c.isPaid) << c.json;
        // QString compares null and empty as equal, so a row expecting "" accepts either form.
        EXPECT_EQ(order.paymentMethod, QString::fromUtf8(c.method)) << c.json;
    }
}

// The order reader and the ticket reader do not share one word list. "home_delivery" is delivery
// for an order but dine-in for a ticket, so a change to one mapping must not be copied blindly to
// the other.
TEST_F(OrderReader, OrderTypeWords)
{
    struct Case {
        const char *json;
        // "quick_takeaway_delivery" holds both words and yields takeaway, so takeaway has
        // precedence over delivery here. A number or an absent key gives dine-in.
        OrderType order;
        OrderType kot;
    } cases[] = {
        {R"({"order_type": "dine_in"})", OrderType::dineIn, OrderType::dineIn},
        {R"({"order_type": "home_delivery"})", OrderType::delivery, OrderType::dineIn},
        {R"({"order_type": "Delivery"})", OrderType::delivery, OrderType::delivery},
        {R"({"order_type": "Pickup"})", OrderType::takeaway, OrderType::takeaway},
        {R"({"order_type": "takeaway"})", OrderType::takeaway, OrderType::takeaway},
        {R"({"order_type": "quick_takeaway_delivery"})", OrderType::takeaway, OrderType::dineIn},
        {R"({"order_type": 3})", OrderType::dineIn, OrderType::dineIn},
        {R"({})", OrderType::dineIn, OrderType::dineIn},
    };
    for (const auto &c : cases) {
        const Json json = J(c.json);
        EXPECT_EQ(RestaurantOrder::fromJson(json).orderType, c.order) << c.json;
        // The ticket gets no order_type of its own, so the expected type has to come from the
        // nested order.
        Json ticket = Json::object();
        ticket["order"] = json;
        EXPECT_EQ(RestaurantKOT::fromJson(ticket).orderType, c.kot) << c.json;
    }
}

// A tax that is absent, unreadable, zero or negative is filled with total minus subtotal, floored
// at zero. So 118 - 100 gives 18, while 100 - 120 gives 0 instead of -20. A positive tax such as 5
// is kept even though the sums then do not add up.
TEST_F(OrderReader, TotalsAndTaxFill)
{
    struct Case {
        const char *json;
        // Without a positive subtotal the total stands in for it, which leaves no difference to
        // fill as tax. When both spellings are present sub_total wins: 100 against 50 gives a tax
        // of 120 - 100 = 20, not 70.
        double subtotal, tax, total, discount;
    } cases[] = {
        {R"({"total": 118, "sub_total": 100})", 100, 18, 118, 0},
        {R"({"total": 118})", 118, 0, 118, 0},
        {R"({"total": 118, "sub_total": 100, "tax": 5})", 100, 5, 118, 0},
        {R"({"total": "118.50", "subtotal": "100", "total_tax_amount": 0})", 100, 18.5, 118.5, 0},
        {R"({"total": 100, "sub_total": 120})", 120, 0, 100, 0},
        {R"({"total": 100, "sub_total": 0, "tax": -3})", 100, 0, 100, 0},
        {R"({"total": 90, "sub_total": 100, "discount_amount": "10"})", 100, 0, 90, 10},
        {R"({"total": 90, "discount": 4, "tax": "x"})", 90, 0, 90, 4},
        {R"({"sub_total": 100, "subtotal": 50, "total": 120})", 100, 20, 120, 0},
    };
    for (const auto &c : cases) {
        const auto order = RestaurantOrder::fromJson(J(c.json));
        // The tax may result from a subtraction, so doubles are compared within a few units in the
        // last place instead of bit for bit.
        EXPECT_DOUBLE_EQ(order.subtotal, c.subtotal) << c.json;
        EXPECT_DOUBLE_EQ(order.taxAmount, c.tax) << c.json;
        EXPECT_DOUBLE_EQ(order.total, c.total) << c.json;
        EXPECT_DOUBLE_EQ(order.discountAmount, c.discount) << c.json;
    }
}

TEST_F(OrderReader, NumbersCountsAndPeople)
{
    struct Case {
        const char *json;
        // A formatted number is taken as it stands, even when empty, which is why the first row
        // expects "" and not "#". Otherwise "#" is put before order_number, or before the id when
        // there is no order_number.
        const char *orderNumber;
        // Object entries in items outrank the stated count, so three lines beat items_count 10.
        // The array [1, 2] yields no lines, so the stated 5 is used. Fractions are cut (4.7 gives
        // 4) and zero becomes 1.
        qint64 itemsCount;
        // Numeric text is accepted and fractions are cut, so 2.9 gives 2. Zero and unreadable text
        // fall back to one person.
        qint64 pax;
    } cases[] = {
        {R"({"formatted_order_number": ""})", "", 1, 1},
        {R"({"order_number": 42})", "#42", 1, 1},
        {R"({"id": 7})", "#7", 1, 1},
        {R"({"id": 7, "order_number": "ORD-9", "formatted_order_number": "Order #9"})", "Order #9", 1, 1},
        {R"({"items": [{}, {}, {}], "items_count": 10})", "#", 3, 1},
        {R"({"items_count": 10})", "#", 10, 1},
        {R"({"itemsCount": 4.7})", "#", 4, 1},
        {R"({"items_count": 0})", "#", 1, 1},
        {R"({"items": [1, 2], "items_count": 5})", "#", 5, 1},
        {R"({"number_of_pax": 4})", "#", 1, 4},
        {R"({"numberOfPax": "3"})", "#", 1, 3},
        {R"({"number_of_pax": "many"})", "#", 1, 1},
        {R"({"number_of_pax": 0})", "#", 1, 1},
        {R"({"number_of_pax": 2.9})", "#", 1, 2},
    };
    for (const auto &c : cases) {
        const auto order = RestaurantOrder::fromJson(J(c.json));
        EXPECT_EQ(order.orderNumber, QString::fromUtf8(c.orderNumber)) << c.json;
        EXPECT_EQ(order.itemsCount, c.itemsCount) << c.json;
        EXPECT_EQ(order.numberOfPax, c.pax) << c.json;
    }
}

TEST_F(OrderReader, PeopleTableAndRawWords)
{
    // Nested and flat keys carry different values on purpose, so the checks show which source
    // wins: table, customer and waiter objects outrank their flat counterparts, and date_time
    // outranks created_at.
    const auto nested = RestaurantOrder::fromJson(J(R"({
        "table": {"table_code": "T4"}, "table_code": "T9",
        "customer": {"name": "Asha", "phone": 98765}, "customer_name": "Other",
        "waiter": {"name": "Ravi"}, "waiter_name": "Other",
        "status": "Paid", "order_status": "Served", "formatted_time": "08:15 PM",
        "date_time": "2024-03-05T08:15:00Z", "created_at": "2020-01-01"})"));
    EXPECT_EQ(nested.tableCode, "T4");
    EXPECT_EQ(nested.customerName, "Asha");
    EXPECT_EQ(nested.customerPhone, "98765");
    EXPECT_EQ(nested.waiterName, "Ravi");
    // The raw words keep their letter case next to the derived status, so callers can still see
    // what was sent.
    EXPECT_EQ(nested.rawStatus, "Paid");
    EXPECT_EQ(nested.rawOrderStatus, "Served");
    EXPECT_EQ(nested.formattedTime, "08:15 PM");
    EXPECT_EQ(nested.dateTime, QDateTime(QDate(2024, 3, 5), QTime(8, 15), Qt::UTC));
    // QDateTime equality compares instants, so the line above would also pass for a local time.
    // This check pins that the value stays in UTC.
    EXPECT_EQ(nested.dateTime.timeSpec(), Qt::UTC);

    const auto flat = RestaurantOrder::fromJson(
        J(R"({"table": "x", "table_number": 12, "customer_name": "", "waiter_name": "Meena", "created_at": "bad"})"));
    // The table value is plain text, not an object, so the top-level keys are read and the number
    // 12 becomes text.
    EXPECT_EQ(flat.tableCode, "12");
    EXPECT_EQ(flat.customerName, "Walk-in Guest");
    EXPECT_EQ(flat.customerPhone, std::nullopt);
    EXPECT_EQ(flat.waiterName, "Meena");
    // An unreadable date falls back to the pinned clock instead of giving an invalid date.
    EXPECT_EQ(flat.dateTime, fixedNow());

    // A customer object without a name keeps the default; the flat key is not used.
    const auto nameless = RestaurantOrder::fromJson(J(R"({"customer": {}, "customer_name": "Flat"})"));
    EXPECT_EQ(nameless.customerName, "Walk-in Guest");
    // A table object without a code gives none; top-level keys are then not used.
    EXPECT_EQ(RestaurantOrder::fromJson(J(R"({"table": {}, "table_code": "T1"})")).tableCode, std::nullopt);
}

// The lookup goes from the top level to the order object and then to the kot object. An empty
// order object does not stop it, and a kot value that is plain text gives nothing.
TEST_F(OrderReader, AllKotNumbersFallbacks)
{
    struct Case {
        const char *json;
        std::optional<QString> expected;
    } cases[] = {
        {R"({"all_kot_numbers": "KOT #1, KOT #2", "order": "not read"})", QString("KOT #1, KOT #2")},
        {R"({"order": {"all_kot_numbers": 12}})", QString("12")},
        {R"({"order": {}, "kot": {"all_kot_numbers": "3,4"}})", QString("3,4")},
        {R"({"kot": {"all_kot_numbers": "3,4"}})", QString("3,4")},
        {R"({"kot": "3,4"})", std::nullopt},
        {R"({})", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RestaurantOrder::fromJson(J(c.json)).allKotNumbers, c.expected) << c.json;
}

// The array mixes five objects with three entries of other kinds. The latter are dropped without
// leaving gaps, so the eighth entry, Lassi, ends up at index 4.
TEST_F(OrderReader, OrderLines)
{
    const auto order = RestaurantOrder::fromJson(J(R"({"items": [
        {"menu_item": {"id": 5}},
        {"item_name": "Dal", "qty": "0", "price": "120.50", "variation_name": "", "menu_item_id": 31, "note": ""},
        {"name": "Naan", "quantity": 2.0, "amount": 30, "variation_name": "Butter", "id": "8",
         "image_url": "https://cdn.example.test/naan.png", "note": "less spicy, no onion"},
        {"menu_item": {"item_name": "Soup", "image": "soup.png"}, "menu_item_variation": {"variation_name": "Bowl"},
         "quantity": -4},
        "skipped", 7, null,
        {"item_name": "Lassi", "quantity": "two", "menu_item": {"item_photo_url": "lassi.jpg"}}
    ]})"));
    // Stops the test on a wrong size, because the indexing below would otherwise run past the end
    // of the list.
    ASSERT_EQ(order.items.size(), 5);

    const auto &first = order.items[0];
    EXPECT_EQ(first.menuItem.name, "Item");
    // The id comes from the line's own menu_item_id or id, as 31 and "8" show further down. The id
    // 5 inside menu_item is not used, so the default "0" remains.
    EXPECT_EQ(first.menuItem.id, "0");
    EXPECT_EQ(first.quantity, 1);
    EXPECT_EQ(first.menuItem.category, "1");
    EXPECT_EQ(first.menuItem.foodType, FoodType::veg);
    EXPECT_EQ(first.menuItem.imageUrl, "");
    EXPECT_FALSE(first.selectedVariation.has_value());
    EXPECT_FALSE(first.note.has_value());
    EXPECT_TRUE(first.modifiers.isEmpty());

    const auto &dal = order.items[1];
    EXPECT_EQ(dal.menuItem.name, "Dal");
    // An order line has a minimum quantity of 1: "0" here, -4 for the soup and "two" for the lassi
    // become 1. Ticket lines follow another rule and keep zero and negative numbers.
    EXPECT_EQ(dal.quantity, 1);
    EXPECT_EQ(dal.menuItem.price, 120.5);
    EXPECT_EQ(dal.menuItem.id, "31");
    EXPECT_FALSE(dal.selectedVariation.has_value());
    EXPECT_FALSE(dal.note.has_value()); // an empty note is none

    const auto &naan = order.items[2];
    EXPECT_EQ(naan.quantity, 2); // an order line cuts 2.0; a KOT line does not
    EXPECT_EQ(naan.menuItem.id, "8");
    EXPECT_EQ(naan.menuItem.imageUrl, "https://cdn.example.test/naan.png");
    ASSERT_TRUE(naan.selectedVariation.has_value());
    // The variation is built from the line itself: a placeholder id "0", the variation name, and
    // the line's amount of 30 as its price, which unitPrice then returns.
    EXPECT_EQ(*naan.selectedVariation, (RestaurantMenuItemVariation{"0", "Butter", 30}));
    EXPECT_EQ(naan.unitPrice(OrderType::delivery), 30);
    EXPECT_EQ(naan.note, QString("less spicy, no onion"));

    const auto &soup = order.items[3];
    EXPECT_EQ(soup.menuItem.name, "Soup");
    EXPECT_EQ(soup.menuItem.imageUrl, "soup.png");
    EXPECT_EQ(soup.quantity, 1);
    ASSERT_TRUE(soup.selectedVariation.has_value());
    EXPECT_EQ(soup.selectedVariation->variationName, "Bowl");

    const auto &lassi = order.items[4];
    EXPECT_EQ(lassi.quantity, 1);
    EXPECT_EQ(lassi.menuItem.imageUrl, "lassi.jpg");

    // Counts the lines kept, not the eight array entries and not the sum of quantities, which
    // would be 1 + 1 + 2 + 1 + 1 = 6.
    EXPECT_EQ(order.itemsCount, 5);
}

class KotReader : public ModelsTest {};

TEST_F(KotReader, NumbersAndIds)
{
    struct Case {
        const char *json;
        // The prefix "KOT #" is added once to the whole text, so "12, 13" becomes "KOT #12, 13",
        // and text that already starts with it is left alone. all_kot_numbers outranks kot_number,
        // and when it is blank the id is used.
        const char *kotNumber;
        const char *display;
        // The sources are tried in order: order_number, the nested order_number, order_id, then
        // the nested id. "ORD-" is added unless the text already has it, so 77 and "ORD-77" read
        // the same.
        const char *orderNumber;
        // An id of 0 or "abc" still appears in the ticket's text but gives no entry here.
        QList<qint64> kotIds;
        // A top-level order_id that is present but unreadable yields none. The nested id 2 does
        // not replace "x".
        std::optional<qint64> orderId;
    } cases[] = {
        {R"({"id": 31, "kot_number": "12"})", "KOT #12", "KOT #12", "ORD-", {31}, std::nullopt},
        {R"({"id": 31, "kot_number": "KOT-12", "all_kot_numbers": "KOT #12, KOT #13"})", "KOT #12, KOT #13",
         "KOT #12, KOT #13", "ORD-", {31}, std::nullopt},
        {R"({"id": 31, "all_kot_numbers": "12, 13"})", "KOT #12, 13", "KOT #12, 13", "ORD-", {31}, std::nullopt},
        {R"({"id": 31, "all_kot_numbers": "   "})", "KOT #31", "KOT #31", "ORD-", {31}, std::nullopt},
        {R"({"id": "abc"})", "KOT #abc", "KOT #abc", "ORD-", {}, std::nullopt},
        {R"({"id": 0})", "KOT #0", "KOT #0", "ORD-", {}, std::nullopt},
        {R"({"kot_number": "kot 5"})", "KOT #kot 5", "KOT #kot 5", "ORD-", {}, std::nullopt},
        {R"({"order": {"id": 88}})", "KOT #", "KOT #", "ORD-88", {}, 88},
        {R"({"order_number": "ORD-77", "order_id": "5"})", "KOT #", "KOT #", "ORD-77", {}, 5},
        {R"({"order_number": 77, "order": {"order_number": 1, "id": 2}})", "KOT #", "KOT #", "ORD-77", {}, 2},
        {R"({"order": {"order_number": "A1", "id": 2}, "order_id": "x"})", "KOT #", "KOT #", "ORD-A1", {},
         std::nullopt},
        {R"({"order_id": 9, "order": {"id": 2}})", "KOT #", "KOT #", "ORD-9", {}, 9},
        {R"({"order": {"all_kot_numbers": "KOT #4"}})", "KOT #4", "KOT #4", "ORD-", {}, std::nullopt},
    };
    for (const auto &c : cases) {
        const auto kot = RestaurantKOT::fromJson(J(c.json));
        EXPECT_EQ(kot.kotNumber, QString::fromUtf8(c.kotNumber)) << c.json;
        EXPECT_EQ(kot.displayKotNumber(), QString::fromUtf8(c.display)) << c.json;
        EXPECT_EQ(kot.orderNumber, QString::fromUtf8(c.orderNumber)) << c.json;
        EXPECT_EQ(kot.kotIds, c.kotIds) << c.json;
        EXPECT_EQ(kot.orderId, c.orderId) << c.json;
    }

    // displayKotNumber works on records built by the controller too.
    RestaurantKOT built;
    built.kotNumber = "KOT #5";
    EXPECT_EQ(built.displayKotNumber(), "KOT #5");
    // Once set, the combined numbers outrank kotNumber and receive the prefix at display time.
    built.allKotNumbers = QStringLiteral("5, 6");
    EXPECT_EQ(built.displayKotNumber(), "KOT #5, 6");
}

TEST_F(KotReader, OrderFieldsStatusAndLines)
{
    const auto kot = RestaurantKOT::fromJson(J(R"({
        "id": 3, "status": " Ready ", "created_at": "2024-03-05T13:45:00+05:30", "formatted_time": "1:45 PM",
        "order": {"table_code": "T2", "waiter_name": "Ravi", "customer_name": "Asha", "area_name": "Roof",
                  "items": [{"item_name": "not read"}]},
        "items": [
            {"item_name": "Tea"},
            {"item_name": "Bun", "status": "Void "},
            {"item_name": "Cake", "status": "canceled", "note": "", "quantity": "x"},
            {"item_name": "Cut", "status": "CANCELLED"},
            "noise"
        ]})"));
    // Ticket status words are trimmed and matched without regard to case, unlike order status
    // words, where a leading space makes " cancelled" unknown.
    EXPECT_EQ(kot.status, KotStatus::ready);
    EXPECT_EQ(kot.rawStatus, " Ready ");
    EXPECT_EQ(kot.tableCode, "T2");
    EXPECT_EQ(kot.waiterName, "Ravi");
    EXPECT_EQ(kot.customerName, "Asha");
    EXPECT_EQ(kot.areaName, "Roof");
    EXPECT_EQ(kot.formattedTime, "1:45 PM");
    // The offset is applied: 13:45 at +05:30 is 08:15 UTC.
    EXPECT_EQ(kot.createdAt, QDateTime(QDate(2024, 3, 5), QTime(8, 15), Qt::UTC));
    // Five entries shrink to two. "Void " and "CANCELLED" are dropped after trimming and case
    // folding, and the bare string is no line at all.
    ASSERT_EQ(kot.items.size(), 2);
    EXPECT_EQ(kot.items[0].itemName, "Tea");
    EXPECT_EQ(kot.items[1].itemName, "Cake"); // "canceled" is not one of the dropped words
    EXPECT_EQ(kot.items[1].quantity, 1);
    EXPECT_EQ(kot.items[1].note, std::nullopt);
    // Neither remaining line has a ready word of its own, so the flag comes from the ready ticket.
    for (const auto &item : kot.items)
        EXPECT_TRUE(item.isReady);

    // Without top-level items the order's items are read; a new ticket marks nothing.
    const auto fromOrder = RestaurantKOT::fromJson(J(R"({"order": {"items": [{"item_name": "Idli"}]}})"));
    ASSERT_EQ(fromOrder.items.size(), 1);
    EXPECT_EQ(fromOrder.items[0].itemName, "Idli");
    EXPECT_FALSE(fromOrder.items[0].isReady);
    EXPECT_EQ(fromOrder.status, KotStatus::newKot);
    EXPECT_EQ(fromOrder.createdAt, fixedNow());
    // A present non-array "items" gives no lines and does not fall through.
    EXPECT_TRUE(RestaurantKOT::fromJson(J(R"({"items": {}, "order": {"items": [{}]}})")).items.isEmpty());
}

TEST_F(KotReader, KotLineFields)
{
    struct Case {
        const char *json;
        // Zero and negative quantities are kept as sent. Whole numbers and numeric text are read,
        // but the floating-point 2.0 is not and gives the default 1.
        qint64 quantity;
        bool isReady;
        // The line's own item_name wins even as a number, so 5 beats "Dosa". Next come the names
        // inside menu_item, then "Item".
        const char *name;
        // Optional because empty text and no value differ: an empty variation_name counts as
        // present and hides the nested "Large".
        std::optional<QString> variation;
    } cases[] = {
        {R"({"quantity": "two"})", 1, false, "Item", std::nullopt},
        {R"({"quantity": 0})", 0, false, "Item", std::nullopt},
        {R"({"quantity": -2})", -2, false, "Item", std::nullopt},
        {R"({"quantity": 2.0})", 1, false, "Item", std::nullopt},
        {R"({"quantity": " 3 "})", 3, false, "Item", std::nullopt},
        {R"({"status": " COOKED "})", 1, true, "Item", std::nullopt},
        {R"({"status": "food_ready"})", 1, true, "Item", std::nullopt},
        {R"({"status": "preparing"})", 1, false, "Item", std::nullopt},
        {R"({"menu_item": {"item_name": "Vada"}})", 1, false, "Vada", std::nullopt},
        {R"({"menu_item": {"name": "Dosa", "item_name": "x"}, "item_name": 5})", 1, false, "5", std::nullopt},
        {R"({"menu_item": {}})", 1, false, "Item", std::nullopt},
        {R"({"variation_name": "", "menu_item_variation": {"variation_name": "Large"}})", 1, false, "Item",
         QString("")},
        {R"({"menu_item_variation": {"variation_name": "Large"}})", 1, false, "Item", QString("Large")},
    };
    for (const auto &c : cases) {
        const auto item = RestaurantKOTItem::fromJson(J(c.json));
        EXPECT_EQ(item.quantity, c.quantity) << c.json;
        EXPECT_EQ(item.isReady, c.isReady) << c.json;
        EXPECT_EQ(item.itemName, QString::fromUtf8(c.name)) << c.json;
        EXPECT_EQ(item.variationName, c.variation) << c.json;
    }
    const auto full = RestaurantKOTItem::fromJson(
        J(R"({"id": "4", "menu_item_id": 9.0, "note": "no onion", "modifiers": [{"id": 1}, "x"]})"));
    EXPECT_EQ(full.id, 4);
    // The floating-point 9.0 is not accepted as an id, while the text "4" is.
    EXPECT_EQ(full.menuItemId, std::nullopt);
    EXPECT_EQ(full.note, "no onion");
    ASSERT_TRUE(full.modifiers.has_value());
    // The array is kept as raw JSON, including the entry that is not an object. A modifiers value
    // that is an object gives none.
    EXPECT_EQ(full.modifiers->json(), J(R"([{"id": 1}, "x"])"));
    EXPECT_FALSE(RestaurantKOTItem::fromJson(J(R"({"modifiers": {"id": 1}})")).modifiers.has_value());
}

} // namespace
} // namespace dinevo::test
