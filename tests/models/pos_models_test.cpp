// POS catalogue readers and their conversions into menu items and tables.

#include "models_test_support.h"

#include "restaurant/models/json_reader.h"
#include "restaurant/models/restaurant_pos_models.h"

namespace dinevo::test {
namespace {

// Feeds small JSON texts to the POS readers and checks the records they give, then the menu items,
// tables, customers, modifier groups and tax records converted from them. Data runs one way: J
// turns the text into Json, fromJson fills a Pos record, and a toRestaurant conversion copies it
// into the shared model, often turning ids into text and filling gaps with defaults. Many values
// are therefore checked twice, as read and as converted. Each test builds its own records, so the
// tests need no order among themselves.
class PosCatalogue : public ModelsTest {};

TEST_F(PosCatalogue, ItemConversionPrices)
{
    // The text price "0" is not positive, so the conversion looks further and takes the lowest
    // variation price, 70 and not 90. The id is text here and a number in the next case; both are
    // accepted.
    const auto withVariations = PosItem::fromJson(
        J(R"({"id": "17", "price": "0", "variations": [{"id": 1, "price": "90"}, {"id": 2, "price": "70"}]})"));
    const auto converted = withVariations.toRestaurantMenuItem();
    EXPECT_EQ(converted.id, "17");
    EXPECT_EQ(converted.price, 70);
    ASSERT_EQ(converted.variations.size(), 2);
    EXPECT_EQ(converted.variations[0], (RestaurantMenuItemVariation{"1", "Regular", 90}));
    EXPECT_FALSE(converted.orderTypePrices.has_value());

    // Five entries give two prices: Pickup at 0 and the entry with an empty name are dropped, the
    // entry with only an id is named "Type 3", and the second Dine In replaces the first one's 60
    // with 65 but keeps its place at the front.
    const auto withTypePrices = PosItem::fromJson(J(R"({"id": 17, "price": 0, "order_type_prices": [
        {"order_type_name": "Dine In", "price": 60}, {"order_type_name": "Pickup", "price": 0},
        {"order_type_id": 3, "price": "80"}, {"order_type_name": "", "price": 40},
        {"order_type_name": "Dine In", "price": 65}]})"));
    const auto typed = withTypePrices.toRestaurantMenuItem();
    ASSERT_TRUE(typed.orderTypePrices.has_value());
    EXPECT_EQ(typed.orderTypePrices->entries(),
              (QList<OrderTypePriceMap::Entry>{{"Dine In", 65}, {"Type 3", 80}}));
    // The lowest is taken from the entries that were kept, 65 and 80; the replaced 60 and the
    // dropped 40 and 0 play no part.
    EXPECT_EQ(typed.price, 65);

    // Nothing priced anywhere: the price as read.
    EXPECT_EQ(PosItem::fromJson(J(R"({"price": -2})")).toRestaurantMenuItem().price, -2);
    // A positive base price wins.
    EXPECT_EQ(PosItem::fromJson(J(R"({"price": "12.5", "variations": [{"price": 3}]})")).toRestaurantMenuItem().price,
              12.5);
}

// A price is a finite amount up to ₹10,00,00,000; a dish carrying any other
// price anywhere cannot be sold, and its unreadable prices read as 0.
TEST_F(PosCatalogue, ADishWithAPriceBeyondAnyRealAmountIsNotSellable)
{
    // A missing price or an empty text counts as no price and stays sellable, while text such as
    // "Rs 120" counts as unreadable. The limit is inclusive and holds for negative amounts too:
    // 100000000 passes and -1e12 does not.
    struct Case {
        const char *json;
        bool sellable;
        // The dish's own price only. A bad price in a variation, order type or modifier option
        // makes the dish unsellable but leaves the 90 as read.
        double price;
    } cases[] = {
        {R"({"price": 1e308})", false, 0},
        {R"({"price": 99999999999999999999})", false, 0},
        {R"({"price": "99999999999999999999"})", false, 0},
        {R"({"price": -1e12})", false, 0},
        {R"({"price": "Rs 120"})", false, 0},
        {R"({"price": 100000000})", true, 100000000},
        {R"({"price": "273.00"})", true, 273},
        {R"({"price": ""})", true, 0},
        {R"({})", true, 0},
        {R"({"price": 90, "variations": [{"price": 1e308}]})", false, 90},
        {R"({"price": 90, "order_type_prices": [{"order_type_name": "Pickup", "price": 99999999999999999999}]})",
         false, 90},
        {R"({"price": 90, "modifier_groups": [{"title": "Add", "options": [{"name": "Gold", "price": "1e20"}]}]})",
         false, 90},
        {R"({"price": 90, "variations": [{"price": "120"}], "modifier_groups": [{"options": [{"price": 15}]}]})",
         true, 90},
    };
    for (const auto &c : cases) {
        const PosItem item = PosItem::fromJson(J(c.json));
        EXPECT_EQ(item.pricesReadable, c.sellable) << c.json;
        EXPECT_EQ(item.price, c.price) << c.json;
        for (const auto &variation : item.variations)
            EXPECT_LE(variation.price, JsonReader::kMaxAmount) << c.json;
        for (const auto &typed : item.orderTypePrices)
            EXPECT_LE(typed.price, JsonReader::kMaxAmount) << c.json;
    }
}

TEST_F(PosCatalogue, ItemFieldsAndMenus)
{
    const auto item = PosItem::fromJson(J(R"({
        "id": 5, "name": "Tea", "type": "BEVERAGE", "description": "Hot",
        "menu_id": 4, "menu_ids": ["4", "7", 0, "x"], "menus": [{"id": 9}, "x", {"name": "no id"}, 7, 11.0, "12"],
        "item_category_id": "6", "category": {"name": "Drinks"},
        "taxes": [{"tax_id": 2}, {"tax": {"id": 3}}, 2, "5", "x", null, {"id": "-1"}, {"name": "none"}],
        "is_available": "1", "preparation_time": "soon", "prep_time": " 12.7 "})"));
    EXPECT_EQ(item.itemName, "Tea");
    EXPECT_EQ(item.type, "BEVERAGE"); // as stored: a save sends the word back
    EXPECT_EQ(item.parsedFoodType(), FoodType::drink);
    EXPECT_EQ(item.menuId, 4);
    // Menu ids are gathered from "menu_ids" and then "menus", without repeats: 4 and 7 from the
    // first, 9 and the text "12" from the second. The 0, the "x", the object without an id and the
    // real number 11.0 are left out.
    EXPECT_EQ(item.menuIds, (QList<qint64>{4, 7, 9, 12}));
    EXPECT_EQ(item.itemCategoryId, 6);
    EXPECT_EQ(item.categoryName, "Drinks");
    // A tax may be an object with "tax_id", one with a nested "tax", a bare id or a text. The
    // second 2 is a repeat and is dropped, entries without a readable id are skipped, and -1
    // stays, since a negative id is not filtered.
    EXPECT_EQ(item.taxIds, (QList<qint64>{2, 3, 5, -1}));
    EXPECT_TRUE(item.isAvailable);
    // Text that is no number does not end the search: "soon" is passed over, and " 12.7 " is
    // trimmed and cut to 12.
    EXPECT_EQ(item.preparationMinutes, 12);

    const auto converted = item.toRestaurantMenuItem();
    EXPECT_EQ(converted.menuIds, (QStringList{"4", "7", "9", "12"}));
    EXPECT_EQ(converted.menuId, "4");
    EXPECT_EQ(converted.category, "6");
    EXPECT_EQ(converted.categoryName(), "Drinks");
    EXPECT_EQ(converted.foodType, FoodType::drink);
    EXPECT_EQ(converted.preparationMinutes, 12);
    EXPECT_EQ(converted.taxIds, (QList<qint64>{2, 3, 5, -1}));
    EXPECT_TRUE(converted.isAvailable);
    // The key is missing from the JSON, and a missing key means shown. Availability works the
    // other way round: without its key the dish is not available.
    EXPECT_TRUE(converted.showOnCustomerSite);

    // Without "menu_id" the first listed menu is the item's menu.
    const auto listed = PosItem::fromJson(J(R"({"menu_ids": ["4", "7"], "menus": [{"id": 9}]})"));
    EXPECT_EQ(listed.menuId, 4);
    // A "menu_id" of 0 stays 0; the conversion then appends nothing for it.
    const auto zero = PosItem::fromJson(J(R"({"menu_id": 0, "menu_ids": [3]})"));
    EXPECT_EQ(zero.menuId, 0);
    EXPECT_EQ(zero.toRestaurantMenuItem().menuIds, QStringList{"3"});
    // menuId and menuIds can disagree: here the id is "0" while the list holds only "3", so code
    // must not expect to find the first in the second.
    EXPECT_EQ(zero.toRestaurantMenuItem().menuId, "0");
    // No menus at all: menuId "0", no menus, so only the "all" menu.
    const auto none = PosItem::fromJson(J("{}")).toRestaurantMenuItem();
    EXPECT_EQ(none.menuId, "0");
    EXPECT_TRUE(none.menuIds.isEmpty());
    EXPECT_TRUE(none.belongsToMenu("all"));
    EXPECT_FALSE(none.belongsToMenu("menu_main"));
    EXPECT_EQ(none.category, "0");
    EXPECT_FALSE(none.isAvailable);

    EXPECT_TRUE(PosItem::fromJson(J(R"({"is_available": 1})")).isAvailable);
    EXPECT_FALSE(PosItem::fromJson(J(R"({"is_available": "true"})")).isAvailable);
    // A dish hidden from the guests stays hidden through the conversion.
    EXPECT_FALSE(PosItem::fromJson(J(R"({"show_on_customer_site": 0})")).toRestaurantMenuItem().showOnCustomerSite);
    EXPECT_TRUE(PosItem::fromJson(J(R"({"show_on_customer_site": "1"})")).toRestaurantMenuItem().showOnCustomerSite);
    // item_category_id as an integer wins; otherwise the first present key is parsed.
    EXPECT_EQ(PosItem::fromJson(J(R"({"item_category_id": 8, "category_id": 9})")).itemCategoryId, 8);
    // Presence chooses the key, not usefulness: the unreadable "x" ends the search and the 9 is
    // not consulted.
    EXPECT_EQ(PosItem::fromJson(J(R"({"item_category_id": "x", "category_id": 9})")).itemCategoryId, std::nullopt);
    EXPECT_EQ(PosItem::fromJson(J(R"({"category_id": "9"})")).itemCategoryId, 9);
}

TEST_F(PosCatalogue, CategoryNameRules)
{
    // An empty text falls through to the next key, but an object does not, even an empty one: with
    // "category": {} the name "Never" is not reached. Inside the object "category_name" comes
    // before "name", and a number such as 5 gives no name.
    struct Case {
        const char *json;
        std::optional<QString> expected;
    } cases[] = {
        {R"({"category_name": "Mains", "category": "Other"})", QString("Mains")},
        {R"({"category_name": "", "category": {"category_name": "Soups", "name": "x"}})", QString("Soups")},
        {R"({"category": {}, "item_category": {"name": "Never"}})", std::nullopt},
        {R"({"category": "Rice"})", QString("Rice")},
        {R"({"category": "", "item_category": {"name": "Breads"}})", QString("Breads")},
        {R"({"category": 5})", std::nullopt},
        {R"({})", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PosItem::fromJson(J(c.json)).categoryName, c.expected) << c.json;
}

TEST_F(PosCatalogue, PreparationTimeAndFallbacks)
{
    // The conversion tries the time as read, then the caller's fallback, then 15 minutes, and
    // takes the first that is above zero. A fallback of 0 therefore gives 15, the same as none.
    struct Case {
        const char *json;
        // A readable number ends the search whatever its sign: -3 is kept and "prep_time": 9 is
        // not used, so the conversion of that item ends at 15.
        qint64 read;
        std::optional<qint64> fallback;
        qint64 converted;
    } cases[] = {
        {R"({"preparation_time": "soon", "prep_time": " 12.7 "})", 12, std::nullopt, 12},
        {R"({"preparationMinutes": 20.9})", 20, 5, 20},
        {R"({"prep_time_minutes": "8"})", 8, std::nullopt, 8},
        {R"({})", 0, 7, 7},
        {R"({})", 0, std::nullopt, 15},
        {R"({"preparation_time": 0})", 0, 0, 15},
        {R"({"preparation_time": -3, "prep_time": 9})", -3, std::nullopt, 15},
    };
    for (const auto &c : cases) {
        const auto item = PosItem::fromJson(J(c.json));
        EXPECT_EQ(item.preparationMinutes, c.read) << c.json;
        EXPECT_EQ(item.toRestaurantMenuItem(c.fallback).preparationMinutes, c.converted) << c.json;
    }
    const auto named = PosItem::fromJson(J("{}")).toRestaurantMenuItem(std::nullopt, {.fallbackCategoryName = "POS Cat"});
    EXPECT_EQ(named.categoryDisplayName, "POS Cat");
    EXPECT_EQ(PosItem::fromJson(J("{}")).toRestaurantMenuItem().categoryDisplayName, "");
}

TEST_F(PosCatalogue, PictureAddresses)
{
    const QString base = QString::fromLatin1(kBaseUrl);
    struct Case {
        // A path with a leading slash or one starting with user-uploads/ goes straight after the
        // base; another relative path goes into /user-uploads/item/, even if it already begins
        // with item/. Local hosts are swapped for the base together with their port, also where
        // one stands inside a query. Backslashes, outer spaces and quotes are removed.
        const char *raw;
        // No value is the result for SVG files, with the ending in small or capital letters and
        // also with a query behind it. An empty text stays empty.
        std::optional<QString> expected;
    } cases[] = {
        {R"(item\/a.png)", base + "/user-uploads/item/item/a.png"},
        {"/storage/x.png", base + "/storage/x.png"},
        {"user-uploads/item/x.png", base + "/user-uploads/item/x.png"},
        {"http://localhost:8000/user-uploads/item/x.png", base + "/user-uploads/item/x.png"},
        {"https://127.0.0.1/a.png", base + "/a.png"},
        {"http://dinevo-backend.invalid:80/a.png?x=http://localhost/b", base + "/a.png?x=" + base + "/b"},
        {"https://cdn.example.test/a.png", QString("https://cdn.example.test/a.png")},
        {" \"https://cdn.example.test/a.png\" ", QString("https://cdn.example.test/a.png")},
        {"picture.SVG", std::nullopt},
        {"https://cdn.example.test/food.svg?v=2", std::nullopt},
        {"", QString("")},
        {"a\\b.png", base + "/user-uploads/item/ab.png"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PosItem::normalizeImageUrl(QString::fromUtf8(c.raw)), c.expected) << c.raw;

    // The reader takes the first present key, an empty text included.
    EXPECT_EQ(PosItem::fromJson(J(R"({"image_url": "", "image": "x.png"})")).imageUrl, "");
    EXPECT_EQ(PosItem::fromJson(J(R"({"photo": "x.png"})")).imageUrl, base + "/user-uploads/item/x.png");
    EXPECT_EQ(PosItem::fromJson(J(R"({})")).imageUrl, std::nullopt);
    EXPECT_EQ(PosItem::fromJson(J(R"({"image": "food.svg"})")).toRestaurantMenuItem().imageUrl, "");
}

TEST_F(PosCatalogue, FoodTypeWords)
{
    // Letter case is ignored, and a hyphen, a space, an underscore or nothing between "non" and
    // "veg" reads the same. An unknown word such as "seafood" is other, but an empty one is veg,
    // like a missing type.
    struct Case {
        const char *type;
        FoodType food;
    } cases[] = {
        {"veg", FoodType::veg},     {"Non-Veg", FoodType::nonVeg}, {"nonveg", FoodType::nonVeg},
        {"EGG", FoodType::egg},     {"drink", FoodType::drink},    {"beverage", FoodType::drink},
        {"halal", FoodType::halal}, {"other", FoodType::other},    {"non veg", FoodType::nonVeg},
        {"non_veg", FoodType::nonVeg}, {"seafood", FoodType::other}, {"", FoodType::veg},
    };
    for (const auto &c : cases) {
        Json json = Json::object();
        json["type"] = c.type;
        EXPECT_EQ(PosItem::fromJson(json).parsedFoodType(), c.food) << c.type;
    }
    EXPECT_EQ(PosItem::fromJson(J("{}")).parsedFoodType(), FoodType::veg);
}

TEST_F(PosCatalogue, VariationsModifiersAndTaxes)
{
    // The key is chosen by presence, then its text is trimmed; if nothing is left, or only the
    // word null in small or capital letters, the name is "Regular". An empty "variation" therefore
    // hides "name": "Full".
    struct Case {
        const char *json;
        const char *name;
    } cases[] = {
        {R"({"variation": "  Large "})", "Large"},    {R"({"variation": "null"})", "Regular"},
        {R"({"variation_name": "NULL"})", "Regular"}, {R"({"name": "  "})", "Regular"},
        {R"({"title": "Half"})", "Half"},             {R"({"variation": "", "name": "Full"})", "Regular"},
        {R"({})", "Regular"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PosVariation::fromJson(J(c.json)).variationName, QString::fromUtf8(c.name)) << c.json;

    const auto group = PosModifierGroup::fromJson(
        J(R"({"id": 4, "title": "Extras", "options": [{"id": 1, "name": "Cheese", "price": "20"}, {"id": "2"}]})"));
    const auto converted = group.toRestaurantModifierGroup();
    EXPECT_EQ(converted.name, "Extras");
    // The group's JSON has no description, and the conversion supplies this word. It also makes
    // the group optional and open to several choices.
    EXPECT_EQ(converted.description, "Modifiers");
    EXPECT_FALSE(converted.isRequired);
    EXPECT_TRUE(converted.allowMultiple);
    EXPECT_EQ(converted.options,
              (QList<RestaurantModifierItem>{{"1", "Cheese", 20}, {"2", "", 0}}));

    const auto tax = PosTax::fromJson(J(R"({"id": 2, "name": "GST", "percent": "5"})"));
    EXPECT_EQ(tax, (PosTax{2, "GST", 5}));
    EXPECT_EQ(PosTax::fromJson(J("{}")).taxName, "Tax");
    const auto record = tax.toRestaurantTaxRecord();
    EXPECT_EQ(record.id, 2);
    EXPECT_EQ(record.restaurantId, std::nullopt);
    EXPECT_EQ(PosTax::fromTaxRecord(record), tax);
}

TEST_F(PosCatalogue, TablesAndTheirConversion)
{
    // Words are matched exactly, so "Running" and "occupied" are unknown and read as available
    // when there is no active order. A reserved table stays reserved with a billed order on it,
    // while "available" gives way to the order: "billed" makes the table billed, and "Billed" or
    // an empty order makes it occupied.
    struct Case {
        const char *json;
        TableStatus status;
    } cases[] = {
        {R"({"available_status": "occupied"})", TableStatus::available},
        {R"({"available_status": "running"})", TableStatus::occupied},
        {R"({"available_status": "Running"})", TableStatus::available},
        {R"({"available_status": "reserved", "active_order": {"status": "billed"}})", TableStatus::reserved},
        {R"({"available_status": "billed"})", TableStatus::billed},
        {R"({"available_status": "available", "active_order": {"status": "billed"}})", TableStatus::billed},
        {R"({"active_order": {"status": "Billed"}})", TableStatus::occupied},
        {R"({"active_order": {}})", TableStatus::occupied},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PosTable::fromJson(J(c.json)).parsedStatus(), c.status) << c.json;

    const auto table = PosTable::fromJson(J(R"({"id": "7", "table_code": "T7", "seating_capacity": "six",
        "active_order": {"id": 55, "order_number": "ORD-0042", "total": "250.5", "order_status": "ready",
                         "status": "running", "formatted_order_number": "#42"}})"));
    EXPECT_EQ(table.seatingCapacity, 4);
    EXPECT_EQ(table.areaName, "Main Area");
    const auto converted = table.toRestaurantTable();
    EXPECT_EQ(converted.id, "7");
    EXPECT_EQ(converted.tableCode, "T7");
    EXPECT_EQ(converted.areaName, "Main Area");
    EXPECT_EQ(converted.status, TableStatus::occupied);
    EXPECT_EQ(converted.activeOrderId, "55");
    EXPECT_EQ(converted.activeOrderTotal, 250.5);
    EXPECT_EQ(converted.activeOrderNumber, 42);
    // "order_status" wins over "status", which is used when the first is missing, as with the "x"
    // below.
    EXPECT_EQ(converted.activeOrderStatus, "ready");
    EXPECT_FALSE(converted.areaId || converted.qrCodeUrl || converted.tableOrderUrl || converted.hash);

    const auto noDigits =
        PosTable::fromJson(J(R"({"active_order": {"id": 9, "order_number": "ORD-", "status": "x"}})")).toRestaurantTable();
    // "ORD-" holds no digits to make a number from, so the order's id 9 takes its place.
    EXPECT_EQ(noDigits.activeOrderNumber, 9);
    EXPECT_EQ(noDigits.activeOrderStatus, "x");

    const auto free = PosTable::fromJson(J(R"({"id": 3})")).toRestaurantTable();
    EXPECT_EQ(free.activeOrderId, std::nullopt);
    EXPECT_EQ(free.activeOrderTotal, 0);
    EXPECT_EQ(free.activeOrderNumber, std::nullopt);
    EXPECT_EQ(free.activeOrderStatus, std::nullopt);
}

TEST_F(PosCatalogue, DeliveryPlatformsOrderTypesCustomersMenus)
{
    // These flags differ from the general flag rule: the text "0" does not switch a platform off
    // and the text "1" does not make it the default. A missing "is_active" means active, and the
    // exact word "inactive" in "status" wins even over "is_active": true.
    struct Case {
        const char *json;
        bool isActive;
        bool isDefault;
    } cases[] = {
        {R"({"is_active": "0"})", true, false},
        {R"({"status": "Inactive"})", true, false},
        {R"({"status": "inactive"})", false, false},
        {R"({"is_active": 0})", false, false},
        {R"({"is_active": false, "is_default": 1})", false, true},
        {R"({"is_default": "1"})", true, false},
        {R"({"is_default": true, "is_active": true, "status": "inactive"})", false, true},
    };
    for (const auto &c : cases) {
        const auto platform = PosDeliveryPlatform::fromJson(J(c.json));
        EXPECT_EQ(platform.isActive, c.isActive) << c.json;
        EXPECT_EQ(platform.isDefault, c.isDefault) << c.json;
    }
    // Fields are filled from alternative keys, such as "code" for the slug. The logo stays "l.png"
    // as written, without the address building that item pictures get.
    const auto platform = PosDeliveryPlatform::fromJson(J(R"({"id": "3", "platform_name": "Swift", "image": "l.png",
        "photo_url": "https://x.test/l.png", "code": "sw", "subtitle": "Fast", "fee": "30"})"));
    EXPECT_EQ(platform.id, 3);
    EXPECT_EQ(platform.name, "Swift");
    EXPECT_EQ(platform.logo, "l.png");
    EXPECT_EQ(platform.logoUrl, "https://x.test/l.png");
    EXPECT_EQ(platform.slug, "sw");
    EXPECT_EQ(platform.description, "Fast");
    EXPECT_EQ(platform.deliveryFee, 30);

    EXPECT_EQ(PosOrderType::fromJson(J("{}")).type, "dine_in");
    EXPECT_EQ(PosMenu::fromJson(J(R"({"id": 2, "name": " Lunch ", "sort_order": "3"})")), (PosMenu{2, "Lunch", 3}));
    EXPECT_EQ(PosCategory::fromJson(J(R"({"id": 1, "category_name": "Soups"})")), (PosCategory{1, "Soups"}));
    EXPECT_EQ(PosWaiter::fromJson(J(R"({"id": "4", "name": "Ravi"})")), (PosWaiter{4, "Ravi"}));

    const auto customer = PosCustomer::fromJson(
        J(R"({"id": "12", "name": "Asha", "phone": 9876, "phone_code": "91", "address": "MG Road"})"));
    EXPECT_EQ(customer.id, 12);
    // A phone given as a number becomes text, and "phone_code" is not put in front of it.
    EXPECT_EQ(customer.phone, "9876");
    EXPECT_EQ(customer.deliveryAddress, "MG Road");
    EXPECT_EQ(customer.email, std::nullopt);
    const auto listed = customer.toRestaurantCustomer();
    EXPECT_EQ(listed.id, "12");
    EXPECT_EQ(listed.phone, "9876");
    EXPECT_EQ(listed.email, "");
    EXPECT_EQ(listed.deliveryAddress, "MG Road");
    EXPECT_EQ(listed.formattedTotalSpent, "");
    // An unreadable id gives 0 instead of failing the read.
    EXPECT_EQ(PosCustomer::fromJson(J(R"({"id": "abc"})")).id, 0);
}

} // namespace
} // namespace dinevo::test
