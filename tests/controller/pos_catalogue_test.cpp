// The POS catalogue: the nine look-ups applied together, what a failing
// backend leaves alone, the menu filter and choosing a menu.
#include "pos_test_fixture.h"
#include "restaurant/controllers/stores/menu_store.h"
#include "restaurant/controllers/stores/outlet_store.h"

#include "restaurant/controllers/stores/floor_store.h"
#include "restaurant/controllers/stores/pos_store.h"

namespace dinevo::test {
namespace {

// Adds a scripted catalogue to the POS fixture. Tests that want a full backend call
// scriptCatalogue() before fetching; the others script just the endpoints they need and let the
// rest answer 404.
class PosCatalogueTest : public PosEngineTest {
protected:
    // The answers are deliberately uneven: numbers sent as text, names with stray spaces, menus
    // out of order and a repeated phone code. The tests' expected values depend on these details,
    // so changing a row here changes them too.
    void scriptCatalogue()
    {
        backend.on("GET", "/api/v1/pos/categories", FixtureReply::json(R"({"status": true, "categories": [
            {"id": 3, "category_name": "Drinks"}, {"id": 12, "category_name": "Starters"}]})"));
        // One endpoint serves two lists. A request with menu_id=2 gets that menu's dishes, where
        // dish 1 has a new name and price; other requests get the full catalogue.
        backend.on("GET", "/api/v1/pos/items", [](const RecordedRequest &request) {
            if (request.queryValue("menu_id") == "2")
                return FixtureReply::json(R"({"status": true, "items": [
                    {"id": 1, "item_name": "Paneer Tikka Special", "price": 210, "menu_id": 2},
                    {"id": 9, "item_name": "Kulfi", "price": 60, "menu_id": 2},
                    {"id": 8, "item_name": "Gold Leaf Kulfi", "price": 1e308, "menu_id": 2}]})");
            // Of these five dishes two survive. The text "80" is read as a price, but 1e308 and
            // the twenty-digit figure are not accepted, and Dal falls out because of its
            // variation's price although its own 90 is fine.
            return FixtureReply::json(R"({"status": true, "items": [
                {"id": 1, "item_name": "Paneer Tikka", "price": 200, "item_category_id": 12, "menu_id": 2},
                {"id": 2, "item_name": "Lassi", "description": "Sweet pan-churned curd", "price": "80",
                 "item_category_id": 3, "menu_id": 1, "preparation_time": 5},
                {"id": 5, "item_name": "Royal Thali", "price": 1e308, "menu_id": 1},
                {"id": 6, "item_name": "Chicken 65", "price": 99999999999999999999, "menu_id": 1},
                {"id": 7, "item_name": "Dal", "price": 90, "menu_id": 1,
                 "variations": [{"id": 1, "variation": "Full", "price": "1e20"}]}]})");
        });
        // Table P2 names its area with spaces around it and has no seats, and R1 has no seats
        // either. Both feed the area checks: how names are grouped and what a capacity of 0 counts
        // as.
        backend.on("GET", "/api/v1/pos/tables", FixtureReply::json(R"({"status": true, "tables": [
            {"id": 1, "table_code": "P1", "area_name": "Patio", "seating_capacity": 2},
            {"id": 2, "table_code": "P2", "area_name": " Patio ", "seating_capacity": 0},
            {"id": 3, "table_code": "H1", "area_name": "Hall", "seating_capacity": 6},
            {"id": 4, "table_code": "R1", "area_name": "Roof Top", "seating_capacity": 0}]})"));
        backend.on("GET", "/api/v1/pos/order-types", FixtureReply::json(R"({"status": true, "order_types": [
            {"id": 1, "slug": "dine-in", "order_type_name": "Dine In", "type": "dine_in"}]})"));
        backend.on("GET", "/api/v1/pos/delivery-platforms",
                   FixtureReply::json(R"({"platforms": [{"id": 1, "name": "Swiggy"}]})"));
        backend.on("GET", "/api/v1/pos/taxes", FixtureReply::json(R"({"status": true, "taxes": [
            {"id": 1, "tax_name": "CGST", "tax_percent": "2.5"}, {"id": 2, "tax_name": "SGST", "tax_percent": 2.5}]})"));
        backend.on("GET", "/api/v1/pos/waiters",
                   FixtureReply::json(R"({"status": true, "waiters": [{"id": 5, "name": "Ravi"}]})"));
        backend.on("GET", "/api/v1/pos/order-number",
                   FixtureReply::json(R"({"status": true, "formatted_order_number": "ORD-0042"})"));
        // Dinner comes first here but has the higher sort_order, so the expected order Lunch,
        // Dinner proves sorting rather than arrival order.
        backend.on("GET", "/api/v1/pos/menus", FixtureReply::json(R"({"status": true, "menus": [
            {"id": 2, "menu_name": " Dinner ", "sort_order": 2}, {"id": 1, "menu_name": "Lunch", "sort_order": 1}]})"));
        backend.on("GET", "/api/v1/pos/phone-codes",
                   FixtureReply::json(R"({"status": true, "phone_codes": ["+91", 44, "+91"]})"));
    }
};

// Runs one full fetch and then checks the menu, floor, outlet and POS stores, since the look-ups
// are spread over all four.
TEST_F(PosCatalogueTest, InitialDataFillsTheCatalogue)
{
    scriptCatalogue();
    auto &c = *controller;
    // The backend sends no preparation time for dish 1, so the 25 minutes held from before must
    // survive the refresh, while dish 2 takes the 5 it was sent.
    RestaurantMenuItem previous = item("1", "Paneer Tikka", 200);
    previous.preparationMinutes = 25;
    c.pos().menuItems = QList<RestaurantMenuItem>{previous, item("77", "Gone", 10)};

    await(c.pos().fetchPosInitialData());

    const auto menus = c.pos().posMenus.value();
    ASSERT_EQ(menus.size(), 2);
    EXPECT_EQ(menus[0].menuName, QStringLiteral("Lunch"));
    // When menus exist the chips are built from them, behind a fixed "all" entry, and not from the
    // categories Drinks and Starters.
    EXPECT_EQ(c.menu().menuCategories.value(),
              (QList<RestaurantCategory>{{"all", "All Items"}, {"1", "Lunch"}, {"2", "Dinner"}}));
    // Index 1 is Dinner after sorting, with its name trimmed. "All Day" and true are not in the
    // backend's row; they are filled in.
    EXPECT_EQ(c.menu().customMenus.value()[1], (RestaurantCustomMenu{"2", "Dinner", "All Day", true}));

    const auto items = c.pos().menuItems.value();
    // The item the catalogue lacks is dropped; dishes carrying a price that
    // cannot be read are not offered at all (neither ₹0 nor a huge figure).
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[1].name, QStringLiteral("Lassi"));
    EXPECT_EQ(items[0].preparationMinutes, 25);
    // The dish carries just item_category_id 12; the name comes from joining it with the
    // categories answer.
    EXPECT_EQ(items[0].categoryName(), QStringLiteral("Starters"));
    EXPECT_EQ(items[1].preparationMinutes, 5);

    const auto areas = c.floor().areas.value();
    ASSERT_EQ(areas.size(), 3);
    EXPECT_EQ(areas[0].id, QStringLiteral("area_patio"));
    // The trimmed name prevents a fourth area, but the count compares the exact text, so P2 is
    // missing from Patio's count and its capacity: 1 table, 2 seats.
    EXPECT_EQ(areas[0].tablesCount, 1); // " Patio " counts under its own exact name
    EXPECT_EQ(areas[0].totalCapacity, 2);
    EXPECT_EQ(areas[0].description, QStringLiteral("Seating area for Patio"));
    EXPECT_EQ(areas[1].totalCapacity, 6);
    // The id is "area_" plus the name in lower case with its space turned into an underscore.
    EXPECT_EQ(areas[2].id, QStringLiteral("area_roof_top"));
    // R1 reports 0 seats and is counted as 4.
    EXPECT_EQ(areas[2].totalCapacity, 4);
    EXPECT_EQ(c.floor().tables.value().size(), 4);

    EXPECT_EQ(c.outlet().taxRecords.value().size(), 2);
    // The rate is the sum of the taxes: "2.5" read from text plus 2.5 gives 5.0.
    EXPECT_DOUBLE_EQ(c.pos().effectiveTaxRate.value(), 5.0);
    EXPECT_EQ(c.pos().nextOrderNumber.value(), QStringLiteral("ORD-0042"));
    EXPECT_EQ(c.pos().posWaiters.value().size(), 1);
    EXPECT_EQ(c.pos().posDeliveryPlatforms.value().size(), 1);
    EXPECT_EQ(c.pos().posOrderTypes.value().size(), 1);
    // The phone codes may arrive after the awaited fetch has finished, hence the wait. Three
    // entries become two: the second "+91" is dropped and the number 44 turns into text.
    ASSERT_TRUE(spinUntil([&] { return c.pos().posPhoneCodes.value().size() == 2; }));
    EXPECT_EQ(c.pos().posPhoneCodes.value(), (QStringList{"+91", "44"}));
}

// The look-ups succeed or fail one by one. Categories answer here and are applied, while the
// dishes, order number and taxes keep the values set before the fetch.
TEST_F(PosCatalogueTest, AFailingBackendLeavesThePosAsItWas)
{
    backend.on("GET", "/api/v1/pos/categories", FixtureReply::json(R"({"status": true, "categories": [
        {"id": 3, "category_name": " Drinks "}]})"));
    auto &c = *controller;
    c.pos().menuItems = QList<RestaurantMenuItem>{item("1", "Tea", 20)};
    c.pos().nextOrderNumber = "ORD-7";
    c.pos().posTaxes = QList<PosTax>{posTax(1, "GST", 5)};

    await(c.pos().fetchPosInitialData()); // everything else answers 404

    EXPECT_EQ(c.pos().menuItems.value().size(), 1);
    EXPECT_TRUE(c.pos().posMenuLoadFailed.value()); // kept, and known to be stale
    EXPECT_EQ(c.pos().nextOrderNumber.value(), QStringLiteral("ORD-7"));
    EXPECT_EQ(c.pos().posTaxes.value().size(), 1);
    EXPECT_TRUE(c.floor().tables.value().isEmpty());
    // No menus: the chips come from the categories.
    EXPECT_EQ(c.menu().menuCategories.value(), (QList<RestaurantCategory>{{"all", "All Items"}, {"3", "Drinks"}}));
    // With no answer for the phone codes, the list holds the single code "+91".
    EXPECT_EQ(c.pos().posPhoneCodes.value(), QStringList{"+91"});
}

// The counterpart to a failure: an empty list that arrives with a good status is a real answer and
// replaces the dishes held before.
TEST_F(PosCatalogueTest, ABranchWithoutDishesEmptiesTheMenu)
{
    // The list comes under "menu_items" here, not "items" as in the scripted catalogue. The other
    // dish endpoint is scripted empty as well, so neither source can supply a dish.
    backend.on("GET", "/api/v1/pos/items", FixtureReply::json(R"({"status": true, "menu_items": []})"));
    backend.on("GET", "/api/v1/menu-items", FixtureReply::json(R"({"status": true, "items": []})"));
    auto &c = *controller;
    c.pos().menuItems = QList<RestaurantMenuItem>{item("1", "Tea", 20)}; // the previous branch's
    // Starts as true so that the final check shows the successful load clearing it.
    c.pos().posMenuLoadFailed = true;

    await(c.pos().fetchPosInitialData());
    EXPECT_TRUE(c.pos().menuItems.value().isEmpty());
    EXPECT_FALSE(c.pos().posMenuLoadFailed.value());
}

// The three filters apply together, so a dish must pass menu, category and search. After the fetch
// just Paneer Tikka (menu 2, category 12) and Lassi (menu 1, category 3) are there to be filtered.
TEST_F(PosCatalogueTest, FilterNarrowsByMenuCategoryAndSearch)
{
    scriptCatalogue();
    auto &c = *controller;
    await(c.pos().fetchPosInitialData());

    struct Case {
        const char *menu, *category, *search;
        QStringList names;
    };
    // A menu id is trimmed before comparing, so " 1 " finds Lassi. A category matches by id or by
    // name in any case. " PAN " is trimmed and ignores case, and it finds Lassi through
    // "pan-churned" in its description. The last row is empty because Lassi is not on menu 2.
    const Case cases[] = {
        {"all", "all", "", {"Paneer Tikka", "Lassi"}},
        {" 1 ", "all", "", {"Lassi"}},
        {"All", "all", "", {}}, // only "all" exactly means every menu
        {"all", "12", "", {"Paneer Tikka"}},
        {"all", "STARTERS", "", {"Paneer Tikka"}},
        {"all", "3", " PAN ", {"Lassi"}},
        {"all", "all", " pan ", {"Paneer Tikka", "Lassi"}},
        {"2", "all", "lassi", {}},
    };
    for (const auto &tc : cases) {
        // The filter values are set directly instead of through filterByMenu(), which would fetch
        // and merge a menu's dishes and so change the list between cases.
        c.pos().selectedMenuFilter = tc.menu;
        c.pos().selectedCategoryFilter = tc.category;
        c.pos().menuSearchQuery = tc.search;
        QStringList names;
        for (const auto &found : c.pos().filteredMenuItems())
            names.append(found.name);
        EXPECT_EQ(names, tc.names) << tc.menu << " / " << tc.category << " / " << tc.search;
    }
}

// Choosing a menu stores the choice and, for a numeric id, fetches that menu's dishes and merges
// them by id into the list already loaded.
TEST_F(PosCatalogueTest, ChoosingAMenuMergesItsItems)
{
    scriptCatalogue();
    auto &c = *controller;
    await(c.pos().fetchPosInitialData());
    // The initial fetch has already asked for the items once; clearing the log makes the count of
    // 0 below apply to the choice alone.
    backend.clearRequests();

    // "abc" is no number, so the choice is stored but no request goes out.
    await(c.pos().filterByMenu("abc"));
    EXPECT_EQ(c.pos().selectedMenuFilter.value(), QStringLiteral("abc"));
    EXPECT_EQ(backend.count("GET", "/api/v1/pos/items"), 0);

    await(c.pos().filterByMenu("2"));
    EXPECT_EQ(c.pos().selectedMenuFilter.value(), QStringLiteral("2"));
    const auto items = c.pos().menuItems.value();
    // Two dishes were loaded and the menu sends three: dish 1 replaces its old entry, Kulfi is
    // new, and the one priced 1e308 is left out, which makes 3.
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0].name, QStringLiteral("Paneer Tikka Special")); // replaced in place
    EXPECT_EQ(items[1].name, QStringLiteral("Lassi"));                // kept
    EXPECT_EQ(items[2].name, QStringLiteral("Kulfi"));                // appended
}

} // namespace
} // namespace dinevo::test
