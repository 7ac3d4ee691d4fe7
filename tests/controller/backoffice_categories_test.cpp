// Item categories and menus.

#include "backoffice_fixture.h"
#include "restaurant/controllers/stores/menu_store.h"

#include "platform/clock.h"
#include "restaurant/controllers/stores/pos_store.h"

namespace dinevo::test {
namespace {

// Checks how the menu store changes, loads and reorders item categories, and how it adds menus.
// The add, rename and delete operations go through the shared silent table. The other tests seed
// the menu or point of sale store directly and then compare whole records or id lists. The two
// stores are tied together: dishes held by the point of sale decide the counts of the categories,
// a deleted category makes its catalogue reload, and a new menu is listed in both.
class BackOfficeCategoriesTest : public BackOfficeTest {
protected:
    // Replaces the whole list with ids "1" to n, names "C1" to "Cn" and no dishes, so
    // seedCategories(3) ends with "3", "C3". With n at 0 the list becomes empty.
    void seedCategories(int n)
    {
        QList<RestaurantItemCategoryRecord> list;
        for (int i = 1; i <= n; ++i)
            list.append({QString::number(i), QStringLiteral("C%1").arg(i), 0});
        c().menu().itemCategories = list;
    }
    // Reads through the controller pointer because c() is not const and cannot be called from
    // here.
    QStringList categoryIds() const
    {
        QStringList ids;
        for (const auto &record : controller->menu().itemCategories.value())
            ids << record.id;
        return ids;
    }
};

// A category added, renamed or removed: what each sends, and for each way it
// can end the kind, status and text it answers and the categories it leaves.
// None shows anything: the category screens say it.
TEST_F(BackOfficeCategoriesTest, OperationsSendTheirRequestsAndAnswerWhatCameOfThemSilently)
{
    const auto seeded = [this](RestaurantController &) { seedCategories(3); };
    // Rename and delete act on "3", the last record seeded. The refusals come in three shapes: a
    // text under "error", a text under "message", and no text, where the operation's own "Failed
    // to update category" is expected.
    const QList<SilentRow> rows = {
        {"add", "POST", "/api/v1/item-categories",
         [](RestaurantController &c) { return c.menu().addItemCategory(QStringLiteral("Soups")); }, {"category_name"},
         jsonOf(R"({"status": true})"), jsonOf(R"({"success": false, "error": "Duplicate"})"), "Duplicate",
         "/api/v1/item-categories", seeded},
        {"rename", "PUT", "/api/v1/item-categories/3",
         [](RestaurantController &c) { return c.menu().updateItemCategory(QStringLiteral("3"), QStringLiteral("Broths")); },
         {"category_name"}, jsonOf(R"({"success": true})"), jsonOf(R"({"status": false})"), "Failed to update category",
         "/api/v1/item-categories", seeded},
        {"delete", "DELETE", "/api/v1/item-categories/3",
         [](RestaurantController &c) { return c.menu().deleteItemCategory(QStringLiteral("3")); }, {},
         jsonOf(R"({"status": true})"), jsonOf(R"({"status": false, "message": "Category has items"})"),
         "Category has items", "", seeded},
    };
    for (const SilentRow &row : rows)
        runSilently(row, [this] {
            backend.on("GET", "/api/v1/item-categories", FixtureReply::json(R"({"status": true, "item_categories": []})"));
        }, [](RestaurantController &c) {
            // Id and name are both listed, so a rename shown early must go back from "3 Broths" to
            // "3 C3" when it fails.
            QStringList shown;
            for (const RestaurantItemCategoryRecord &record : c.menu().itemCategories.value())
                shown << record.id + u' ' + record.name;
            return shown;
        });
}

TEST_F(BackOfficeCategoriesTest, LoadCountsDishesByIdOrName)
{
    RestaurantMenuItemOptions byName;
    byName.categoryName = QStringLiteral("bread basket");
    // The dishes point at their category in three ways. Soup gives the id "3"; Naan has an id that
    // matches nothing but a category name in lower case; Kulcha has the name where the id belongs.
    c().pos().menuItems = QList<RestaurantMenuItem>{
        RestaurantMenuItem(QStringLiteral("1"), QStringLiteral("Soup"), QStringLiteral("3"), {}, 1, FoodType::veg, {}),
        RestaurantMenuItem(QStringLiteral("2"), QStringLiteral("Naan"), QStringLiteral("x"), {}, 1, FoodType::veg, {}, byName),
        RestaurantMenuItem(QStringLiteral("3"), QStringLiteral("Kulcha"), QStringLiteral("Bread Basket"), {}, 1, FoodType::veg, {})};
    // The names come under category_name, under name with spaces around it, and not at all.
    backend.on("GET", "/api/v1/item-categories", FixtureReply::json(R"({"status": true, "item_categories": [
        {"id": 3, "category_name": "Soups"}, {"id": 4, "name": " Bread Basket "}, {"id": 5}]})"));

    await(c().menu().fetchItemCategoriesApi());

    // Soup counts for "3", which makes 1. Naan and Kulcha both count for "4", which makes 2, as
    // case and outer spaces do not matter. Category "5" has no name and must stay listed with 0.
    EXPECT_EQ(c().menu().itemCategories.value(),
              (QList<RestaurantItemCategoryRecord>{{QStringLiteral("3"), QStringLiteral("Soups"), 1},
                                                   {QStringLiteral("4"), QStringLiteral("Bread Basket"), 2},
                                                   {QStringLiteral("5"), QString(), 0}}));

    // A refusal keeps them and says why; an empty list is the book's answer.
    backend.on("GET", "/api/v1/item-categories", FixtureReply::json(R"({"message": "Server busy"})", 503));
    await(c().menu().fetchItemCategoriesApi());
    EXPECT_EQ(c().menu().itemCategories.value().size(), 3);
    EXPECT_EQ(c().menu().itemCategoriesLoadFailure.value(), "Server busy");
    backend.on("GET", "/api/v1/item-categories", FixtureReply::json(R"({"status": true, "item_categories": []})"));
    await(c().menu().fetchItemCategoriesApi());
    EXPECT_TRUE(c().menu().itemCategories.value().isEmpty());
    // A load that succeeds also has to clear the earlier failure text.
    EXPECT_TRUE(c().menu().itemCategoriesLoadFailure.value().isEmpty());
}

TEST_F(BackOfficeCategoriesTest, ReorderMovesOneEntry)
{
    // The target is a gap in the list as it stands before the move, so moving down lands one place
    // lower than the number. From 1 to 3 puts "2" at index 2, and from 1 to 2 changes nothing.
    // Moving up needs no shift, and a start outside the list, such as 7 of 4, is ignored.
    const struct {
        int from, to;
        QStringList expected;
    } rows[] = {
        {0, 4, {"2", "3", "4", "1"}},
        {3, 0, {"4", "1", "2", "3"}},
        {1, 2, {"1", "2", "3", "4"}},
        {1, 3, {"1", "3", "2", "4"}},
        {7, 0, {"1", "2", "3", "4"}},
    };
    for (const auto &row : rows) {
        // Seeded again for each row, since the move before it has changed the order.
        seedCategories(4);
        c().menu().reorderItemCategories(row.from, row.to);
        EXPECT_EQ(categoryIds(), row.expected) << row.from << " -> " << row.to;
    }
}

TEST_F(BackOfficeCategoriesTest, RefusedDeleteKeepsTheEntryAndAcceptedOneReloadsTheCatalogue)
{
    seedCategories(3);
    backend.on("DELETE", "/api/v1/item-categories/2", FixtureReply::json(R"({"status": false})"));
    await(c().menu().deleteItemCategory(QStringLiteral("2")));
    EXPECT_EQ(categoryIds(), (QStringList{"1", "2", "3"}));

    backend.on("DELETE", "/api/v1/item-categories/2", FixtureReply::json(R"({"status": true})"));
    await(c().menu().deleteItemCategory(QStringLiteral("2")));
    EXPECT_EQ(categoryIds(), (QStringList{"1", "3"}));
    // The delete may answer before the catalogue reload has reached the backend, so the test waits
    // for the request and does not count at once.
    EXPECT_TRUE(spinUntil([&] { return backend.count("GET", "/api/v1/pos/categories") == 1; }));
}

TEST_F(BackOfficeCategoriesTest, NewMenuTakesTheBackendIdOrTheClock)
{
    // The seeded menu has 1 as its last value, so the new one is expected to get 2.
    c().pos().posMenus = QList<PosMenu>{{1, QStringLiteral("Lunch"), 1}};
    backend.on("POST", "/api/v1/menus", FixtureReply::json(R"({"status": true, "data": {"id": 12}})"));
    EXPECT_TRUE(await(c().menu().createMenuApi(QStringLiteral("Dinner"), QStringLiteral("7-11"))));
    // The backend's id 12 is held as text in the custom menus and as a number in the point of sale
    // menus.
    EXPECT_EQ(c().menu().customMenus.value().last(),
              (RestaurantCustomMenu{QStringLiteral("12"), QStringLiteral("Dinner"), QStringLiteral("7-11"), true}));
    EXPECT_EQ(c().pos().posMenus.value().last(), (PosMenu{12, QStringLiteral("Dinner"), 2}));

    const QDateTime now = QDateTime::fromMSecsSinceEpoch(1700000000123);
    // Holds the clock still until the test ends, so the id made from the time can be predicted.
    ScopedClockOverride clock(now);
    backend.on("POST", "/api/v1/menus", FixtureReply::json(R"({"status": true})"));
    EXPECT_TRUE(await(c().menu().createMenuApi(QStringLiteral("Late"), QStringLiteral("11-2"))));
    // Without an id in the reply, the milliseconds stand in: with "m_" in front for the custom
    // menu, and as the plain number for the point of sale.
    EXPECT_EQ(c().menu().customMenus.value().last().id, QStringLiteral("m_1700000000123"));
    EXPECT_EQ(c().pos().posMenus.value().last().id, 1700000000123);

    // A menu the backend could not save is not listed.
    AppSettings::setBackendBaseUrl(FixtureBackend::closedBaseUrl());
    EXPECT_FALSE(await(c().menu().createMenuApi(QStringLiteral("Ghost"), QStringLiteral("All Day"))));
    // Dinner and Late are listed here. The point of sale has three because Lunch was seeded there.
    EXPECT_EQ(c().menu().customMenus.value().size(), 2);
    EXPECT_EQ(c().pos().posMenus.value().size(), 3);
}

} // namespace
} // namespace dinevo::test
