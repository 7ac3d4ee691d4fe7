// Menu item prices by order type, effective price, cart lines and their keys,
// the menu test and the category name.

#include "models_test_support.h"

#include "restaurant/models/restaurant_models.h"

namespace dinevo::test {
namespace {

// Checks what a menu item costs for an order type, how a cart line adds options and quantity to
// that price, and how cart keys and menu membership are worked out. This helper builds the item
// for the price and cart tests; its id "12" starts the cart keys expected below. Per-type prices
// go in as an OrderTypePriceMap, whose entry order matters to the lookup. A cart line holds its
// own copy of the item and is told the order type on each price call, so it stores no price for a
// type.
RestaurantMenuItem item(double price, std::optional<OrderTypePriceMap> prices = std::nullopt,
                        QList<RestaurantMenuItemVariation> variations = {})
{
    RestaurantMenuItemOptions options;
    options.orderTypePrices = std::move(prices);
    options.variations = std::move(variations);
    return RestaurantMenuItem("12", "Paneer Tikka", "3", "", price, FoodType::veg, "", std::move(options));
}

class MenuPrices : public ModelsTest {};

TEST_F(MenuPrices, PriceForOrderTypeAndEffectivePrice)
{
    const QList<RestaurantMenuItemVariation> variations{{"1", "Small", 0}, {"2", "Large", 120}, {"3", "Half", 90}};
    // A positive price for the type comes first, then a positive base price, then the least
    // positive price among the variations or the per-type entries. With Pickup 70, Dine In 60 and
    // no base, delivery therefore costs 60. Case is ignored for "dine in" and "TAKEAWAY" but not
    // for Pickup, and an exact Pickup key, even at 0, shuts out a Takeaway key.
    struct Case {
        const char *label;
        RestaurantMenuItem menuItem;
        double dineIn, takeaway, delivery, effective;
    } cases[] = {
        {"per-type price, zero falls back to base", item(150, OrderTypePriceMap{{"Dine In", 180}, {"Delivery", 0}}),
         180, 150, 150, 150},
        {"no base price: least positive variation", item(0, std::nullopt, variations), 90, 90, 90, 90},
        {"no base, no variations: Pickup wins for takeaway, least per-type otherwise",
         item(0, OrderTypePriceMap{{"Pickup", 70}, {"Dine In", 60}}), 60, 70, 60, 60},
        {"lower-case pickup alone matches nothing", item(50, OrderTypePriceMap{{"pickup", 70}}), 50, 50, 50, 50},
        {"a zero entry is skipped for a later same-name entry",
         item(40, OrderTypePriceMap{{"Dine In", 0}, {"dine in", 95}}), 95, 40, 40, 40},
        {"Takeaway matches when there is no exact Pickup key",
         item(50, OrderTypePriceMap{{"TAKEAWAY", 65}, {"delivery", 75}}), 50, 65, 75, 50},
        {"exact Pickup present: a Takeaway key is ignored",
         item(50, OrderTypePriceMap{{"Takeaway", 65}, {"Pickup", 0}}), 50, 50, 50, 50},
        {"nothing priced", item(0, OrderTypePriceMap{{"Dine In", 0}}), 0, 0, 0, 0},
        {"negative base price counts as none", item(-5, OrderTypePriceMap{{"Delivery", 30}}), 30, 30, 30, 30},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.menuItem.getPriceForOrderType(OrderType::dineIn), c.dineIn) << c.label;
        EXPECT_EQ(c.menuItem.getPriceForOrderType(OrderType::takeaway), c.takeaway) << c.label;
        EXPECT_EQ(c.menuItem.getPriceForOrderType(OrderType::delivery), c.delivery) << c.label;
        EXPECT_EQ(c.menuItem.effectivePrice(), c.effective) << c.label;
    }
}

TEST_F(MenuPrices, OrderTypePriceMapKeepsFirstPositionOnReplace)
{
    OrderTypePriceMap map;
    map.insert("Dine In", 10);
    map.insert("Delivery", 20);
    map.insert("Dine In", 30);
    ASSERT_EQ(map.size(), 2);
    EXPECT_EQ(map.entries()[0], (OrderTypePriceMap::Entry{"Dine In", 30}));
    EXPECT_EQ(map.entries()[1], (OrderTypePriceMap::Entry{"Delivery", 20}));
    EXPECT_TRUE(map.contains("Delivery"));
    // Keys are case-sensitive in the map although the price lookup is looser, so "Dine In" and
    // "dine in" can be two entries. The price case that skips a zero entry relies on this.
    EXPECT_FALSE(map.contains("delivery"));
    EXPECT_EQ(map.value("Nope"), std::nullopt);
}

TEST_F(MenuPrices, UnitPriceTotalPriceAndCartKey)
{
    const RestaurantMenuItem menuItem = item(150, OrderTypePriceMap{{"Dine In", 180}});
    RestaurantCartItem plain;
    plain.menuItem = menuItem;
    plain.quantity = 3;
    EXPECT_EQ(plain.unitPrice(OrderType::dineIn), 180);
    EXPECT_EQ(plain.unitPrice(OrderType::delivery), 150);
    EXPECT_EQ(plain.totalPrice(OrderType::dineIn), 540);
    // The key joins the item id, the variation id or "base", and the option ids; with no options
    // the last part is empty.
    EXPECT_EQ(plain.cartKey(), "12_base_");

    // A variation priced 0 costs 0 plus its options whatever the item's prices.
    RestaurantCartItem withVariation = plain;
    withVariation.selectedVariation = RestaurantMenuItemVariation{"3", "Tiny", 0};
    // The options add 20 + 5.5 to the variation's 0, giving 25.5 a piece and 76.5 for three.
    withVariation.modifiers = {{"9", "Cheese", 20}, {"10", "Mint", 5.5}};
    EXPECT_EQ(withVariation.unitPrice(OrderType::dineIn), 25.5);
    EXPECT_EQ(withVariation.unitPrice(OrderType::delivery), 25.5);
    EXPECT_EQ(withVariation.totalPrice(OrderType::takeaway), 76.5);
    EXPECT_EQ(withVariation.cartKey(), "12_3_10,9"); // "10" sorts before "9"

    RestaurantCartItem lettered = plain;
    // The options are given as b, a and come out sorted, so the order of choosing them does not
    // change the key.
    lettered.modifiers = {{"b", "B", 0}, {"a", "A", 0}};
    EXPECT_TRUE(lettered.cartKey().endsWith("_a,b"));
    EXPECT_EQ(lettered.cartKey(), "12_base_a,b");

    // Note and quantity are not part of the key.
    RestaurantCartItem noted = plain;
    noted.note = QStringLiteral("less spicy");
    noted.quantity = 9;
    EXPECT_EQ(noted.cartKey(), plain.cartKey());
}

TEST_F(MenuPrices, UnitPriceIsAtTheOrderTypeGiven)
{
    RestaurantCartItem line;
    line.menuItem = item(100, OrderTypePriceMap{{"Delivery", 130}});
    line.quantity = 2;
    // Options are added before multiplying by quantity: for delivery (130 + 15) * 2 is 290.
    line.modifiers = {{"m", "Extra cheese", 15}};
    EXPECT_EQ(line.unitPrice(OrderType::dineIn), 115);
    EXPECT_EQ(line.unitPrice(OrderType::delivery), 145);
    EXPECT_EQ(line.totalPrice(OrderType::delivery), 290);
    // A variation's price stands whatever the type.
    line.selectedVariation = RestaurantMenuItemVariation{.variantId = "2", .variationName = "Large", .price = 150};
    EXPECT_EQ(line.unitPrice(OrderType::delivery), 165);
}

TEST_F(MenuPrices, MenuIdsAreDerivedFromMenuId)
{
    // An unset menuId here means the option is not touched, so its default "menu_main" applies.
    // "0" and empty text stand for no menu and give an empty list, while an explicit list is kept
    // without adding menuId to it.
    struct Case {
        std::optional<QString> menuId;
        std::optional<QStringList> menuIds;
        QStringList expected;
    } cases[] = {
        {std::nullopt, std::nullopt, {"menu_main"}},
        {QString("0"), std::nullopt, {}},
        {QString(""), std::nullopt, {}},
        {QString("7"), std::nullopt, {"7"}},
        {QString("7"), QStringList{"1", "2"}, {"1", "2"}},
    };
    for (const auto &c : cases) {
        RestaurantMenuItemOptions options;
        if (c.menuId)
            options.menuId = *c.menuId;
        options.menuIds = c.menuIds;
        const RestaurantMenuItem menuItem("1", "n", "c", "", 1, FoodType::veg, "", options);
        EXPECT_EQ(menuItem.menuIds, c.expected) << c.menuId.value_or("<default>").toStdString();
    }
    const RestaurantMenuItem defaults("1", "n", "c", "", 1, FoodType::veg, "");
    EXPECT_EQ(defaults.menuId, "menu_main");
    EXPECT_EQ(defaults.preparationMinutes, 15);
    EXPECT_TRUE(defaults.isAvailable);
    EXPECT_TRUE(defaults.showOnCustomerSite);
    EXPECT_EQ(defaults.kitchen, "Main Kitchen");
    EXPECT_FALSE(defaults.taxIds.has_value());
    EXPECT_FALSE(defaults.orderTypePrices.has_value());
}

TEST_F(MenuPrices, BelongsToMenu)
{
    const RestaurantMenuItem mainMenu("1", "n", "c", "", 1, FoodType::veg, "");
    RestaurantMenuItemOptions zero;
    zero.menuId = "0";
    const RestaurantMenuItem noMenu("2", "n", "c", "", 1, FoodType::veg, "", zero);
    RestaurantMenuItemOptions allMenu;
    allMenu.menuId = "5";
    // The list deliberately lacks "5", so the match on "5" below must come from menuId. " Lunch "
    // shows that spaces and case are ignored on the item's side as well.
    allMenu.menuIds = QStringList{" Lunch ", "All"};
    const RestaurantMenuItem listed("3", "n", "c", "", 1, FoodType::veg, "", allMenu);

    // The exact word "all" matches even the item with no menus, but "ALL" is treated as a menu
    // name and needs "All" in the list. The pointers refer to the items above, which outlive the
    // table.
    struct Case {
        const RestaurantMenuItem *item;
        const char *menu;
        bool belongs;
    } cases[] = {
        {&mainMenu, "all", true},       {&noMenu, "all", true},         {&listed, "all", true},
        {&mainMenu, " Menu_Main ", true}, {&mainMenu, "ALL", false},    {&noMenu, "0", true},
        {&noMenu, "menu_main", false},  {&listed, "ALL", true},         {&listed, "lunch", true},
        {&listed, "5", true},           {&listed, "6", false},          {&mainMenu, "", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.item->belongsToMenu(c.menu), c.belongs) << c.item->id.toStdString() << " in " << c.menu;
}

TEST_F(MenuPrices, CategoryName)
{
    RestaurantMenuItemOptions options;
    // A category name that is set but empty counts as missing, so the category id "7" is shown in
    // its place.
    options.categoryName = QString();
    EXPECT_EQ(RestaurantMenuItem("1", "n", "7", "", 1, FoodType::veg, "", options).categoryName(), "7");
    options.categoryName = QStringLiteral("Starters");
    EXPECT_EQ(RestaurantMenuItem("1", "n", "7", "", 1, FoodType::veg, "", options).categoryName(), "Starters");
    EXPECT_EQ(RestaurantMenuItem("1", "n", "7", "", 1, FoodType::veg, "").categoryName(), "7");
}

} // namespace
} // namespace dinevo::test
