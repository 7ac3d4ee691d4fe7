// The rules of the menu screens that need no window: the catalogue filter and
// grid, the price text and picture address, the save rules of the sheets and
// the editor page, the price stepper, modifier groups, categories.

#include "menu_fixture.h"

#include "restaurant/views/menu/menu_item_edit_sheet.h"
#include "restaurant/views/menu/menu_item_quick_add_sheet.h"
#include "restaurant/views/menu/item_price_stepper_field.h"
#include "restaurant/views/menu/menu_widgets.h"
#include "restaurant/views/menu/restaurant_categories_view.h"
#include "restaurant/views/menu/restaurant_create_menu_item_view.h"
#include "restaurant/views/menu/restaurant_menu_view.h"
#include "restaurant/views/menu/restaurant_menus_view.h"
#include "restaurant/views/menu/taxes_selection_box.h"
#include "restaurant/views/modifiers/restaurant_modifiers_view.h"

#include <QApplication>
#include <QLineEdit>

namespace dinevo::test {
namespace {

using Variations = QList<RestaurantMenuItemVariation>;

// Builds a dish where nothing but the prices matters: all variations share one id and one name. An
// empty list gives a dish with just its base price.
RestaurantMenuItem withVariations(double base, const QList<double> &prices)
{
    Variations variations;
    for (double p : prices)
        variations.append({.variantId = QStringLiteral("v"), .variationName = QStringLiteral("n"), .price = p});
    return RestaurantMenuItem(QStringLiteral("1"), QStringLiteral("Dish"), QStringLiteral("3"), QString(), base, FoodType::veg,
                              QString(), {.variations = variations});
}

// Variations at 0 are left out of the range, so {0, 99.5, 250.4} reads from 99.50 to 250.40. When
// the lowest and highest agree one price is shown, and when no variation is above 0 the base price
// is used, as in {90, {0, 0}}.
TEST(MenuRules, PriceTextHasTwoDecimalsAndShowsVariationRange)
{
    // The last row checks Indian digit grouping: 1234567 is written 12,34,567.00, with groups of
    // two above the thousands. The order of the variations does not matter either, since 99999.99
    // before 149.50 still prints the lower one first.
    const struct {
        double base;
        QList<double> variations;
        const char *text;
    } cases[] = {
        {0, {100, 150}, "₹100.00 - ₹150.00"},
        {0, {120, 120}, "₹120.00"},
        {90, {0, 0}, "₹90.00"},
        {0, {0}, "₹0.00"},
        {99.5, {}, "₹99.50"},
        {0.01, {}, "₹0.01"},
        {0, {}, "₹0.00"},
        {0, {0, 99.5, 250.4}, "₹99.50 - ₹250.40"},
        {0, {99999.99, 149.50}, "₹149.50 - ₹99,999.99"},
        {1234567, {}, "₹12,34,567.00"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(formatItemPrice(withVariations(c.base, c.variations)), QString::fromUtf8(c.text)) << c.text;
}

// Covers how the stored picture text of a dish becomes an address to load, or no picture at all.
TEST(MenuRules, PictureAddressRule)
{
    // Relative addresses are completed from this setting, so the expected texts below depend on
    // it.
    AppSettings::setBackendBaseUrl(QStringLiteral("https://pos.example.com"));
    const struct {
        const char *raw;
        const char *address; // nullptr: no picture
    } cases[] = {
        {"dal.jpg", "https://pos.example.com/user-uploads/item/dal.jpg"},
        {"/storage/a.png", "https://pos.example.com/storage/a.png"},
        {"user-uploads/item/a.png", "https://pos.example.com/user-uploads/item/a.png"},
        {"\"http:\\/\\/localhost:8000\\/user-uploads\\/item\\/b.png\"", "https://pos.example.com/user-uploads/item/b.png"},
        {"http://127.0.0.1/x/c.png", "https://pos.example.com/x/c.png"},
        {"HTTPS://CDN.EXAMPLE.COM/PIC.SVG", nullptr},
        {"https://cdn.example.com/food.svg?x=1", nullptr},
        {"https://cdn.example.com/p.webp", "https://cdn.example.com/p.webp"},
        {"assets/images/dish.png", "assets/images/dish.png"},
        {"", ""},
    };
    for (const auto &c : cases) {
        const auto got = dishPictureAddress(QString::fromUtf8(c.raw));
        if (!c.address)
            EXPECT_FALSE(got.has_value()) << c.raw;
        else
            EXPECT_EQ(got.value_or(QStringLiteral("<none>")), QString::fromUtf8(c.address)) << c.raw;
    }
    // The base address is a process-wide setting; without the reset later tests would start with
    // this one.
    AppSettings::reset();
}

// The tag is chosen in steps: a display name wins, trimmed and in capitals; without one the raw
// category is shown; category "0" counts as none and gives DISH.
TEST(MenuRules, CategoryTag)
{
    RestaurantMenuItem item(QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("0"), QString(), 1, FoodType::veg, QString());
    EXPECT_EQ(dishCategoryTag(item), QStringLiteral("DISH"));
    item.category = QStringLiteral("12");
    EXPECT_EQ(dishCategoryTag(item), QStringLiteral("12"));
    item.categoryDisplayName = QStringLiteral("  Starters ");
    EXPECT_EQ(dishCategoryTag(item), QStringLiteral("STARTERS"));
}

TEST(MenuRules, CatalogueFilter)
{
    // An empty category name becomes no value at all, so the dish really lacks a display name and
    // has to be found by its raw category.
    auto make = [](const QString &id, const QString &name, const QString &category, const QString &categoryName,
                   FoodType type, const QString &menuId, const QString &description = {}) {
        return RestaurantMenuItem(id, name, category, description, 100, type, QString(),
                                  {.menuId = menuId, .categoryName = categoryName.isEmpty() ? std::nullopt : std::optional(categoryName)});
    };
    // The third dish has its menu as a padded name in capitals and the fourth a food type outside
    // the known diets, which are the two cases that plain id matching would miss.
    const QList<RestaurantMenuItem> items{
        make(QStringLiteral("1"), QStringLiteral("Paneer Tikka"), QStringLiteral("31"), QStringLiteral("Starters"), FoodType::veg,
             QStringLiteral("1"), QStringLiteral("smoky cottage cheese")),
        make(QStringLiteral("2"), QStringLiteral("Chicken 65"), QStringLiteral("31"), QStringLiteral("Starters"), FoodType::nonVeg,
             QStringLiteral("2")),
        make(QStringLiteral("3"), QStringLiteral("Lassi"), QStringLiteral("40"), QString(), FoodType::drink, QStringLiteral(" LUNCH ")),
        make(QStringLiteral("4"), QStringLiteral("Mystery"), QStringLiteral("40"), QString(), FoodType::other, QStringLiteral("1")),
    };
    // Joining the ids in result order lets one comparison check which dishes pass and that the
    // list's order is kept.
    auto ids = [&](const QString &search, const QString &category, const QString &menu, const QString &food) {
        QStringList out;
        for (const auto &item : RestaurantMenuView::filterItems(items, search, category, menu, food))
            out << item.id;
        return out.join(u',');
    };
    // A search of blanks counts as no search, and "all" switches off its filter.
    EXPECT_EQ(ids(QStringLiteral("   "), QStringLiteral("all"), QStringLiteral("all"), QStringLiteral("all")), QStringLiteral("1,2,3,4"));
    // The word stands in lower case in the first dish's description, so the search covers
    // descriptions and ignores case.
    EXPECT_EQ(ids(QStringLiteral("COTTAGE"), QStringLiteral("all"), QStringLiteral("all"), QStringLiteral("all")), QStringLiteral("1"));
    // The digits of a category id find its items even though it has a display name.
    EXPECT_EQ(ids(QStringLiteral("31"), QStringLiteral("all"), QStringLiteral("all"), QStringLiteral("all")), QStringLiteral("1,2"));
    // The category filter accepts a display name in any case; the next line passes a raw id for
    // dishes that have no name.
    EXPECT_EQ(ids(QString(), QStringLiteral("starters"), QStringLiteral("all"), QStringLiteral("all")), QStringLiteral("1,2"));
    EXPECT_EQ(ids(QString(), QStringLiteral("40"), QStringLiteral("all"), QStringLiteral("all")), QStringLiteral("3,4"));
    // "lunch" has to match the stored " LUNCH ", so both padding and case are ignored.
    EXPECT_EQ(ids(QString(), QStringLiteral("all"), QStringLiteral("lunch"), QStringLiteral("all")), QStringLiteral("3"));
    EXPECT_EQ(ids(QString(), QStringLiteral("all"), QStringLiteral("all"), QStringLiteral("nonVeg")), QStringLiteral("2"));
    EXPECT_EQ(ids(QString(), QStringLiteral("all"), QStringLiteral("all"), QStringLiteral("veg")), QStringLiteral("1"));
    // Food type other shows only under "All".
    EXPECT_EQ(ids(QStringLiteral("myst"), QStringLiteral("all"), QStringLiteral("all"), QStringLiteral("veg")), QString());
}

// The limits themselves belong to the smaller layout: 1100 still gives two columns and 1101 three,
// 700 gives one and 701 two. A width of 0, as before the first layout, still gives one column and
// not none.
TEST(MenuRules, GridColumnsAtTheirThresholds)
{
    const QList<QPair<int, int>> cases{{1101, 3}, {1100, 2}, {701, 2}, {700, 1}, {0, 1}};
    for (const auto &[width, columns] : cases)
        EXPECT_EQ(RestaurantMenuView::gridColumnsFor(width), columns) << width;
}

// buildItem turns the sheet's texts into either an error or a finished dish without a window. The
// steps below go from the refusals to the way prices, ids and defaults are derived.
TEST(MenuRules, QuickAddSaveRules)
{
    using Form = MenuItemQuickAddSheet::Form;
    // This form lacks a price too, yet the message is about the name: the name is checked first.
    Form blank;
    blank.name = QStringLiteral("   ");
    EXPECT_EQ(MenuItemQuickAddSheet::buildItem(blank).error, QStringLiteral("Please enter dish name"));

    // The rows are filled while the variations switch is left as the form starts, so their 160
    // must not count as the dish's price.
    Form noPrice;
    noPrice.name = QStringLiteral("Soup");
    EXPECT_EQ(MenuItemQuickAddSheet::buildItem(noPrice).error, QStringLiteral("Please enter a valid price"));
    noPrice.rows = {{QStringLiteral("Half"), QStringLiteral("160")}};
    EXPECT_EQ(MenuItemQuickAddSheet::buildItem(noPrice).error, QStringLiteral("Please enter a valid price"))
        << "hidden rows do not excuse a missing price";

    // Default rows with an empty base price: the first row's price.
    Form rows;
    // The name is padded to show that it is stored trimmed.
    rows.name = QStringLiteral(" Biryani ");
    rows.variationsOn = true;
    rows.rows = {{QStringLiteral("Half"), QStringLiteral("160")}, {QStringLiteral("Full"), QStringLiteral("280")}};
    auto built = MenuItemQuickAddSheet::buildItem(rows);
    ASSERT_TRUE(built.error.isEmpty());
    EXPECT_EQ(built.item.name, QStringLiteral("Biryani"));
    EXPECT_EQ(built.item.price, 160);
    ASSERT_EQ(built.item.variations.size(), 2);
    EXPECT_EQ(built.item.variations[1].price, 280);
    // An id made here ends with the row's index, so two rows saved together cannot share one.
    EXPECT_TRUE(built.item.variations[0].variantId.startsWith(u"var_"));
    EXPECT_TRUE(built.item.variations[0].variantId.endsWith(u"_0"));
    EXPECT_TRUE(built.item.id.startsWith(u"item_"));
    EXPECT_EQ(built.item.description, QString()) << "no description is made up for the dish";
    // The form's minutes were not touched, and the dish gets 15.
    EXPECT_EQ(built.item.preparationMinutes, 15);

    // Blank-named rows only and no base price: nothing gives the dish a price.
    Form blankRows = rows;
    // A row without a name is dropped together with its price, so the 50 in the first row cannot
    // become the dish's price.
    blankRows.rows = {{QStringLiteral(" "), QStringLiteral("50")}, {QString(), QString()}};
    EXPECT_EQ(MenuItemQuickAddSheet::buildItem(blankRows).error, QStringLiteral("Please enter a valid price"));
    // A row below 0 is refused even when the first row has a price.
    Form negativeRow = rows;
    // Every named row is checked, not just the one that prices the dish: 160 would do, but -280
    // refuses the whole form.
    negativeRow.rows = {{QStringLiteral("Half"), QStringLiteral("160")}, {QStringLiteral("Full"), QStringLiteral("-280")}};
    EXPECT_EQ(MenuItemQuickAddSheet::buildItem(negativeRow).error, QStringLiteral("Please enter a valid price"));

    // A price that does not read takes the typed base price; a skipped row uses up its index.
    Form mixed = rows;
    // Row 0 has no name and is dropped, row 1 has the unreadable price "abc" and takes the typed
    // 99. Its id ends in _1 because the index counts all rows. Minutes of "0" are a real entry and
    // stay 0 instead of turning into 15.
    mixed.price = QStringLiteral("99");
    mixed.rows = {{QString(), QStringLiteral("10")}, {QStringLiteral("Large"), QStringLiteral("abc")}};
    mixed.minutes = QStringLiteral("0");
    built = MenuItemQuickAddSheet::buildItem(mixed);
    ASSERT_EQ(built.item.variations.size(), 1);
    EXPECT_EQ(built.item.variations[0].price, 99);
    EXPECT_TRUE(built.item.variations[0].variantId.endsWith(u"_1"));
    EXPECT_EQ(built.item.preparationMinutes, 0);

    Form letters;
    letters.name = QStringLiteral("Tea");
    letters.price = QStringLiteral("20");
    letters.minutes = QStringLiteral("ten");
    // QString reads "nan" as a number, and comparing it with 0 is false in both directions. A test
    // for "0 or less" alone would let it pass as a price.
    letters.price = QStringLiteral("nan");
    EXPECT_EQ(MenuItemQuickAddSheet::buildItem(letters).error, QStringLiteral("Please enter a valid price"));
    letters.price = QStringLiteral("20");
    // Minutes that do not read fall back to 15 here, unlike in the edit sheet, which refuses them.
    built = MenuItemQuickAddSheet::buildItem(letters);
    EXPECT_EQ(built.item.preparationMinutes, 15);
    EXPECT_EQ(built.item.menuId, QString());
    EXPECT_TRUE(built.item.menuIds.isEmpty());
}

// The edit sheet starts from a stored dish, so buildItem takes that dish next to the form: fields
// the form does not have are carried over, and the fields it has replace the stored ones.
TEST(MenuRules, EditSheetPrefillAndSave)
{
    // Menu and category are stored as names here ("lunch", "Mains"), not as ids, so the prefill
    // has to match them against the lists' names.
    RestaurantMenuItem item(QStringLiteral("42"), QStringLiteral("Dal"), QStringLiteral("Mains"), QStringLiteral("Slow cooked"),
                            149.5, FoodType::egg, QStringLiteral("https://cdn.example.com/d.png"),
                            {.menuId = QStringLiteral("lunch"),
                             .preparationMinutes = 20,
                             .taxIds = QList<qint64>{7},
                             .orderTypePrices = OrderTypePriceMap{{QStringLiteral("Dine In"), 150}},
                             .variations = {{QStringLiteral("a"), QStringLiteral("Half"), 99.5}}});
    // Whole amounts are written without decimals and others with two, so the prefill reads back as
    // the same amount.
    EXPECT_EQ(MenuItemEditSheet::priceText(item.price), QStringLiteral("149.50"));
    EXPECT_EQ(MenuItemEditSheet::priceText(99.5), QStringLiteral("99.50"));
    EXPECT_EQ(MenuItemEditSheet::priceText(250), QStringLiteral("250"));
    const QList<MenuItemEditSheet::MenuEntry> menus{{QStringLiteral("1"), QStringLiteral("Breakfast")},
                                                    {QStringLiteral("2"), QStringLiteral("Lunch")}};
    // "lunch" matches "Lunch" in spite of the case and yields the id 2. An unknown menu falls back
    // to the first entry, and with no menus the answer is empty.
    EXPECT_EQ(MenuItemEditSheet::prefillMenu(item, menus), QStringLiteral("2"));
    item.menuId = QStringLiteral("nowhere");
    EXPECT_EQ(MenuItemEditSheet::prefillMenu(item, menus), QStringLiteral("1"));
    EXPECT_EQ(MenuItemEditSheet::prefillMenu(item, {}), QString());
    const QList<RestaurantCategory> categories{{QStringLiteral("5"), QStringLiteral("Starters")},
                                               {QStringLiteral("6"), QStringLiteral("MAINS")}};
    // The category prefill compares names without regard to case as well: "Mains" finds "MAINS"
    // and gives its id.
    EXPECT_EQ(MenuItemEditSheet::prefillCategory(item, categories), QStringLiteral("6"));

    // Description and variations are deliberately left alone in this form; the checks below show
    // that both are then cleared from the dish.
    MenuItemEditSheet::Form form;
    form.name = QStringLiteral("Dal Tadka");
    form.price = MenuItemEditSheet::priceText(item.price);
    form.minutes = QStringLiteral("x");
    form.menuId = QStringLiteral("1");
    form.categoryId = QStringLiteral("6");
    form.foodType = item.foodType;
    // Tax 99 is not on the stored dish. The form's list is taken as it stands and not merged with
    // the dish's {7}.
    form.taxIds = {7, 99};
    auto built = MenuItemEditSheet::buildItem(item, form);
    EXPECT_EQ(built.error, QStringLiteral("Please enter the preparation time in minutes"))
        << "a number that does not read is refused, not replaced by the stored one";
    form.minutes = QStringLiteral("20");
    built = MenuItemEditSheet::buildItem(item, form);
    ASSERT_TRUE(built.error.isEmpty());
    EXPECT_EQ(built.item.id, QStringLiteral("42"));
    EXPECT_EQ(built.item.price, 149.5); // an untouched prefill saves the stored amount
    EXPECT_EQ(built.item.preparationMinutes, 20);
    EXPECT_EQ(built.item.description, QString()) << "an emptied description is sent cleared";
    EXPECT_EQ(built.item.foodType, FoodType::egg);
    EXPECT_TRUE(built.item.variations.isEmpty()) << "variations switched off";
    EXPECT_EQ(built.item.taxIds, (QList<qint64>{7, 99}));
    // Order-type prices and the picture have no field in this form, so they must come through from
    // the stored dish unchanged.
    EXPECT_EQ(built.item.orderTypePrices, item.orderTypePrices);
    EXPECT_EQ(built.item.imageUrl, item.imageUrl);

    // With variations on, the unreadable base price is no error. The unnamed first row is skipped,
    // so "Full" at 180 is the first one left and prices the dish.
    form.price = QStringLiteral("abc");
    form.variationsOn = true;
    form.rows = {{QString(), QStringLiteral("1")}, {QStringLiteral("Full"), QStringLiteral("180")}};
    // rowIds runs parallel to rows: one id for each row in the same order, empty for a row the
    // user added.
    form.rowIds = {QString(), QString()};
    built = MenuItemEditSheet::buildItem(item, form);
    ASSERT_EQ(built.item.variations.size(), 1);
    EXPECT_EQ(built.item.variations[0].variantId, QString()) << "a new row has no id of the backend's";
    EXPECT_EQ(built.item.price, 180) << "changed variations price the dish from the first";
    EXPECT_EQ(built.item.imageUrl, item.imageUrl);

    // The stored variations as they were: each keeps its id, the dish its own price.
    form.rows = {{QStringLiteral("Half"), QStringLiteral("99.50")}};
    form.rowIds = {QStringLiteral("a")};
    // Name, price and id equal the stored variation, so nothing counts as changed. The dish keeps
    // its 149.5 rather than taking 99.50 from the row, and the "abc" still in the price field does
    // no harm.
    built = MenuItemEditSheet::buildItem(item, form);
    ASSERT_TRUE(built.error.isEmpty());
    EXPECT_EQ(built.item.variations, item.variations);
    EXPECT_EQ(built.item.price, 149.5);

    // No dish is saved at 0 or below, nor with a variation below 0.
    form.variationsOn = false;
    // 0.001 is above 0 but comes to 0.00 at two decimals, and is refused with the others.
    for (const char *price : {"0", "-50", "0.001"}) {
        form.price = QString::fromLatin1(price);
        EXPECT_EQ(MenuItemEditSheet::buildItem(item, form).error, QStringLiteral("Please enter a valid price")) << price;
    }
    form.variationsOn = true;
    form.rows = {{QStringLiteral("Half"), QStringLiteral("90")}, {QStringLiteral("Full"), QStringLiteral("-5")}};
    EXPECT_EQ(MenuItemEditSheet::buildItem(item, form).error, QStringLiteral("Please enter a valid price"));

    // The negative row is still in the form, so getting the name message shows that the name is
    // checked before the prices.
    form.name = QStringLiteral(" ");
    EXPECT_EQ(MenuItemEditSheet::buildItem(item, form).error, QStringLiteral("Please enter dish name"));
}

// Rates follow the same rule as prices: whole numbers stay bare and fractions get two decimals.
// The chip counts the selected ids without needing to know the taxes behind them.
TEST(MenuRules, TaxesBoxTexts)
{
    EXPECT_EQ(TaxesSelectionBox::rateText(5), QStringLiteral("5%"));
    EXPECT_EQ(TaxesSelectionBox::rateText(2.5), QStringLiteral("2.50%"));
    EXPECT_EQ(TaxesSelectionBox::chipText({}), QStringLiteral("Tax Free (0% GST)"));
    EXPECT_EQ(TaxesSelectionBox::chipText({3, 99}), QStringLiteral("2 Selected"));
    // With 4 in the list twice, one toggle takes out just the first: {4, 3, 4} becomes {3, 4}. An
    // id not in the list is added at the end.
    QList<qint64> selected{4, 3, 4};
    TaxesSelectionBox::toggleRow(selected, 4);
    EXPECT_EQ(selected, (QList<qint64>{3, 4}));
    TaxesSelectionBox::toggleRow(selected, 9);
    EXPECT_EQ(selected, (QList<qint64>{3, 4, 9}));
}

// The arrows move by 10 and stay between 0 and 999999, while typed numbers are reported without
// those limits. The owner's value and the text are kept apart, so the owner's answer does not
// rewrite what is being typed.
TEST(MenuRules, StepperFormatsStepsAndKeepsTheTextWhileFocused)
{
    EXPECT_EQ(ItemPriceStepperField::_formatValue(0), QStringLiteral("0"));
    EXPECT_EQ(ItemPriceStepperField::_formatValue(150), QStringLiteral("150"));
    EXPECT_EQ(ItemPriceStepperField::_formatValue(12.5), QStringLiteral("12.50"));

    QList<double> reported;
    // From 5, a step down would give -5 and stops at 0. The second step is reported again although
    // the value does not change, hence two zeros.
    ItemPriceStepperField field(5, [&](double v) { reported << v; });
    field.stepDown();
    EXPECT_EQ(field.lineEdit()->text(), QStringLiteral("0"));
    field.stepDown();
    EXPECT_EQ(reported, (QList<double>{0, 0}));
    // 999995 plus 10 is over the top, so the step ends at 999999.
    field.lineEdit()->setText(QStringLiteral("999995"));
    field.stepUp();
    EXPECT_EQ(reported.last(), 999999);
    // Letters: the arrow starts from the owner's value.
    field.setValue(40);
    // "abc" is no number, so the step is taken from the owner's 40 and gives 50, not 10.
    field.lineEdit()->setText(QStringLiteral("abc"));
    field.stepUp();
    EXPECT_EQ(reported.last(), 50);
    // Typing reports unlimited numbers.
    reported.clear();
    field.lineEdit()->setText(QString());
    // Key clicks go through the line edit as real typing, character by character, so the callback
    // runs as it does for a user; the last report is the finished -5.
    QTest::keyClicks(field.lineEdit(), QStringLiteral("-5"));
    EXPECT_EQ(reported.last(), -5);
    // A new owner value within 0.001 leaves the text as written.
    field.lineEdit()->setText(QStringLiteral("10.0001"));
    // 10 differs from 10.0001 by less than 0.001, so the text stays; 25 is a real change and
    // replaces it.
    field.setValue(10);
    EXPECT_EQ(field.lineEdit()->text(), QStringLiteral("10.0001"));
    field.setValue(25);
    EXPECT_EQ(field.lineEdit()->text(), QStringLiteral("25"));
}

// Checks the small text and build rules of the modifier, category and menus pages, which are
// static functions and need no page.
TEST(MenuRules, ModifierGroupAndCategoryTexts)
{
    EXPECT_FALSE(RestaurantModifiersView::buildGroup(QStringLiteral("  "), {}, false, true));
    // The name is trimmed, a blank description gets a standard one, and two ready-made options
    // come with the group. A blank name gives no group at all, as the line above shows.
    const auto group = RestaurantModifiersView::buildGroup(QStringLiteral(" Sauces "), QStringLiteral(" "), true, false);
    ASSERT_TRUE(group);
    EXPECT_EQ(group->name, QStringLiteral("Sauces"));
    EXPECT_EQ(group->description, QStringLiteral("Addon options"));
    ASSERT_EQ(group->options.size(), 2);
    EXPECT_EQ(group->options[1].id, QStringLiteral("opt_new_2"));
    EXPECT_EQ(group->options[1].price, 40);
    EXPECT_EQ(RestaurantModifiersView::optionPriceText(0), QStringLiteral("Free"));
    EXPECT_EQ(RestaurantModifiersView::optionPriceText(40), QStringLiteral("+₹40.00"));
    EXPECT_EQ(RestaurantModifiersView::optionPriceText(12.5), QStringLiteral("+₹12.50"));

    // One is singular; zero takes the plural.
    EXPECT_EQ(RestaurantCategoriesView::itemCountText(1), QStringLiteral("1 Item"));
    EXPECT_EQ(RestaurantCategoriesView::itemCountText(0), QStringLiteral("0 Items"));
    const QList<RestaurantItemCategoryRecord> all{{QStringLiteral("1"), QStringLiteral("Hot Starters"), 2},
                                                  {QStringLiteral("2"), QStringLiteral("Mains"), 1}};
    // The search is trimmed, ignores case and matches inside a name, so " START " finds "Hot
    // Starters".
    EXPECT_EQ(RestaurantCategoriesView::filterCategories(all, QStringLiteral("  START ")).size(), 1);
    EXPECT_EQ(RestaurantCategoriesView::filterCategories(all, QStringLiteral("   ")).size(), 2);

    // Sizes are divided by 1024 and rounded to one decimal: 2048 gives 2.0, and 1000 gives 0.98,
    // which also prints as 1.0.
    EXPECT_EQ(RestaurantMenusView::fileSizeText(2048), QStringLiteral("2.0 KB • Click to change"));
    EXPECT_EQ(RestaurantMenusView::fileSizeText(1000), QStringLiteral("1.0 KB • Click to change"));
    EXPECT_EQ(RestaurantMenusView::menuNameLabel(QStringLiteral("Arabic (العربية)")), QStringLiteral("Menu Name (Arabic (العربية)) *"));
}

// The arrows move by 5 and stop at 0, so 3 goes down to 0 and not to -2. An empty field counts as
// 0. No value comes back when there is nothing to change, either because the field is at 0 already
// or because its text is no number.
TEST(MenuRules, PreparationTimeArrows)
{
    EXPECT_EQ(RestaurantCreateMenuItemView::prepTimeStep(QString(), true), QStringLiteral("5"));
    EXPECT_EQ(RestaurantCreateMenuItemView::prepTimeStep(QStringLiteral("5"), false), QStringLiteral("0"));
    EXPECT_EQ(RestaurantCreateMenuItemView::prepTimeStep(QStringLiteral("3"), false), QStringLiteral("0"));
    EXPECT_FALSE(RestaurantCreateMenuItemView::prepTimeStep(QStringLiteral("0"), false));
    EXPECT_FALSE(RestaurantCreateMenuItemView::prepTimeStep(QStringLiteral("abc"), false));
}

} // namespace
} // namespace dinevo::test
