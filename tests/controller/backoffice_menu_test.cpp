// Menu items: the catalogue load, create and edit, pictures, availability,
// delete and bulk import.

#include "backoffice_fixture.h"
#include "restaurant/controllers/stores/menu_store.h"
#include "restaurant/controllers/stores/pos_store.h"

namespace dinevo::test {
namespace {

// Runs the menu store against a scripted HTTP backend and checks what it sends, stores and
// answers. A test seeds the POS and menu stores through c(), scripts replies with backend.on,
// awaits a store call, and then compares the stores, the recorded requests and the toasts. The two
// stores are checked together because dishes, POS categories and POS menus sit in pos() while
// menus and category records sit in menu(). Settings such as the backend address outlast a single
// call, so tests that point it at a closed port set it back before they go on.
class BackOfficeMenuTest : public BackOfficeTest {
protected:
    // Scripts the five GETs of a catalogue load. The /api/v1/menus reply is a refusal, so menus
    // that reach customMenus in these tests come from the POS menus reply. A test that needs
    // another answer for one path scripts that path again after this call.
    void scriptCatalogue(const char *posItems, const char *listed, const char *categories = R"({"status": true, "categories": []})",
                         const char *menus = R"({"status": true, "menus": []})")
    {
        backend.on("GET", "/api/v1/pos/items", FixtureReply::json(posItems));
        backend.on("GET", "/api/v1/menu-items", FixtureReply::json(listed));
        backend.on("GET", "/api/v1/pos/categories", FixtureReply::json(categories));
        backend.on("GET", "/api/v1/pos/menus", FixtureReply::json(menus));
        backend.on("GET", "/api/v1/menus", FixtureReply::json(R"({"status": false})"));
    }

    // The category name stays "Starters" whatever category is passed, so a test that looks at the
    // name of another category has to set it itself. Tax 2 and menu 1 are on each dish built here,
    // which the request bodies and the tax check rely on.
    static RestaurantMenuItem dish(const QString &id, const QString &name, double price, const QString &category = QStringLiteral("3"))
    {
        RestaurantMenuItemOptions options;
        options.menuId = QStringLiteral("1");
        options.taxIds = QList<qint64>{2};
        options.categoryName = QStringLiteral("Starters");
        return RestaurantMenuItem(id, name, category, QStringLiteral("Crisp"), price, FoodType::nonVeg, QString(), options);
    }

    // Writes straight into the stores, so no request is recorded. Tests depend on the order and
    // ids: dish 5 is first and dish 6 second, both in category 3 and both with tax 2. Dinner
    // exists as a POS menu but not as a custom menu.
    void seedCatalogue()
    {
        c().pos().posCategories = QList<PosCategory>{{3, QStringLiteral("Starters")}, {4, QStringLiteral("Mains")}};
        c().pos().posMenus = QList<PosMenu>{{1, QStringLiteral("Lunch"), 1}, {2, QStringLiteral("Dinner"), 2}};
        c().menu().customMenus = QList<RestaurantCustomMenu>{{QStringLiteral("1"), QStringLiteral("Lunch"), QStringLiteral("All Day"), true}};
        c().pos().menuItems = QList<RestaurantMenuItem>{dish(QStringLiteral("5"), QStringLiteral("Paneer Tikka"), 180),
                                                  dish(QStringLiteral("6"), QStringLiteral("Dal"), 120)};
    }
};

// What the menu shows: each dish with its availability, the menus and the
// POS's menus.
QStringList shownMenu(RestaurantController &c)
{
    QStringList shown;
    // The list keeps the order of the dishes, so comparing two snapshots also notices a dish that
    // was put back in another place.
    for (const RestaurantMenuItem &dish : c.pos().menuItems.value())
        shown << dish.id + u' ' + dish.name + (dish.isAvailable ? QStringLiteral(" available") : QStringLiteral(" unavailable"));
    for (const RestaurantCustomMenu &menu : c.menu().customMenus.value())
        shown << QStringLiteral("menu ") + menu.id + u' ' + menu.menuName;
    for (const PosMenu &menu : c.pos().posMenus.value())
        shown << QStringLiteral("POS menu %1 ").arg(menu.id) + menu.menuName;
    return shown;
}

// The dish and menu operations: what each sends, and for each way it can end
// the kind, status and text it answers and the menu it leaves (a dish shown
// unavailable at once is back when the change was not taken). None shows
// anything: the menu screens say it.
TEST_F(BackOfficeMenuTest, OperationsSendTheirRequestsAndAnswerWhatCameOfThemSilently)
{
    // The rows name dishes 5 and 6 in their paths, so both have to be in the store before an
    // operation runs.
    const auto seeded = [this](RestaurantController &) { seedCatalogue(); };
    const QList<SilentRow> rows = {
        {"create", "POST", "/api/v1/menu-items",
         [](RestaurantController &c) { return withoutWords(c.menu().createMenuItemApi(dish(QStringLiteral("n"), QStringLiteral("Soup"), 90))); },
         {"name", "item_name", "price", "description", "type", "item_category_id", "category_id", "menu_id", "is_available",
          "show_on_customer_site", "preparation_time", "preparation_minutes", "has_variations", "taxes"},
         jsonOf(R"({"status": true, "menu_item": {"id": 70}})"), jsonOf(R"({"status": false, "message": "Invalid dish"})"),
         "Invalid dish", "", seeded},
        {"update", "POST", "/api/v1/menu-items/5",
         [](RestaurantController &c) {
             // The first seeded dish has id 5, which is where the /5 in this row's path comes
             // from. The edit is made on a copy, so the store still holds the old name when the
             // call starts.
             RestaurantMenuItem edited = c.pos().menuItems.value().first();
             edited.name = QStringLiteral("Paneer Tikka Special");
             return withoutWords(c.menu().updateMenuItemApi(edited));
         },
         {}, jsonOf(R"({"status": true})"), jsonOf(R"({"status": false, "errors": {"price": ["Price must be positive"]}})"),
         "Price must be positive", "", seeded},
        {"availability", "POST", "/api/v1/menu-items/5/toggle-status",
         [](RestaurantController &c) { return c.menu().toggleMenuItemAvailabilityApi(QStringLiteral("5"), false); },
         {"is_available"}, jsonOf(R"({"status": true})"), jsonOf(R"({"success": false, "error": "Locked"})"), "Locked", "",
         seeded},
        {"delete", "DELETE", "/api/v1/menu-items/6",
         [](RestaurantController &c) { return c.menu().deleteMenuItemApi(QStringLiteral("6")); }, {},
         jsonOf(R"({"status": true})"), jsonOf(R"({"status": false, "message": "Dish is on an open order"})"),
         "Dish is on an open order", "", seeded},
        {"create menu", "POST", "/api/v1/menus",
         [](RestaurantController &c) { return c.menu().createMenuApi(QStringLiteral("Brunch"), QStringLiteral("9-12")); },
         {"menu_name", "timing"}, jsonOf(R"({"status": true, "menu": {"id": 8}})"),
         jsonOf(R"({"status": false, "message": "Menu exists"})"), "Menu exists", "", seeded},
        {"bulk import", "POST", "/api/v1/menu-items/bulk-import",
         [](RestaurantController &c) {
             // The content is passed as bytes and the file path is left empty. The "3" is the
             // kitchen argument, not a category.
             return withoutWords(c.menu().bulkImportMenuItemsApi(QByteArray("name,price\n"), QStringLiteral("menu.csv"),
                                                                 QString(), QStringLiteral("3")));
         },
         {}, jsonOf(R"({"status": true})"), jsonOf(R"({"status": false, "message": "Unreadable file"})"), "Unreadable file",
         "", seeded, QStringLiteral("Upload error: ")},
    };
    // An accepted import starts a catalogue load of its own, so the catalogue paths need replies
    // too. They are scripted with empty lists.
    for (const SilentRow &row : rows)
        runSilently(row, [this] { scriptCatalogue(R"({"status": true, "items": []})", R"({"status": true, "menu_items": []})"); },
                    shownMenu);

    // A refusal whose body has no "status": the HTTP status alone makes it
    // one, answered with the body's errors or message.
    const struct {
        // Entries pair with the rows above by position: the first is for create, the last for bulk
        // import. Where a body has both a general message and field errors, the field error is
        // expected, as in "The price is too low." for update. The 403 and 404 bodies have no
        // errors, so their message is the answer.
        int code;
        Json reply;
        QString refusal;
    } statusless[] = {
        {422, jsonOf(R"({"message": "The given data was invalid.",
                         "errors": {"item_name": ["The item name has already been taken."]}})"),
         QStringLiteral("The item name has already been taken.")},
        {422, jsonOf(R"({"message": "The given data was invalid.", "errors": {"price": ["The price is too low."]}})"),
         QStringLiteral("The price is too low.")},
        {403, jsonOf(R"({"message": "This action is unauthorized."})"), QStringLiteral("This action is unauthorized.")},
        {404, jsonOf(R"({"message": "No query results for model [MenuItem] 6"})"),
         QStringLiteral("No query results for model [MenuItem] 6")},
        {422, jsonOf(R"({"message": "The given data was invalid.", "errors": {"menu_name": ["The menu name has already been taken."]}})"),
         QStringLiteral("The menu name has already been taken.")},
        {422, jsonOf(R"({"message": "The given data was invalid.", "errors": {"file": ["The file must be a CSV."]}})"),
         QStringLiteral("The file must be a CSV.")},
    };
    // The loop below indexes both lists with the same i, so a row added to one without the other
    // has to stop the test here.
    ASSERT_EQ(std::size(statusless), std::size_t(rows.size()));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const SilentRow &row = rows.at(i);
        SCOPED_TRACE(row.name);
        // A catalogue load left over from an accepted import could still write to the stores. It
        // has to end before the backend is reset and the dishes are seeded, or the snapshot taken
        // below might change for reasons unrelated to the refusal.
        EXPECT_TRUE(spinUntil([] { return networkIdle(); }));
        backend.reset();
        // Set again so that this pass does not depend on the address the earlier runs left behind.
        AppSettings::setBackendBaseUrl(backend.baseUrl());
        seedCatalogue();
        const QStringList before = shownMenu(c());
        // Cleared after seeding so that the empty-history check at the end covers this operation
        // alone.
        notice::clearHistory();
        backend.on(row.method, row.path, FixtureReply::json(statusless[i].reply, statusless[i].code));
        const Result<Done> refused = await(row.run(c()));
        ASSERT_FALSE(refused.has_value());
        // The HTTP code has to reach the caller along with the text, since the body itself holds
        // no status field.
        EXPECT_EQ(refused.error().httpStatus, statusless[i].code);
        EXPECT_EQ(refused.error().message, statusless[i].refusal);
        EXPECT_EQ(shownMenu(c()), before);
        EXPECT_TRUE(notice::history().isEmpty()) << lastToastText().toStdString();
    }
}

TEST_F(BackOfficeMenuTest, CatalogueMergesItemsListsMenusAndCategories)
{
    // Dish 11 is held before the load with its own preparation time. Neither reply gives a time
    // for it, so the value set on the next line is the one that must survive, while its name and
    // price come from the reply.
    c().pos().menuItems = QList<RestaurantMenuItem>{dish(QStringLiteral("11"), QStringLiteral("Old"), 10)};
    // The list is copied, changed and assigned back whole, so the store receives a complete new
    // value.
    c().pos().menuItems = [&] { auto l = c().pos().menuItems.value(); l[0].preparationMinutes = 9; return l; }();
    // Each dish gets its preparation time from a different source. Dish 10 has 0 in the POS list,
    // which counts as not set, so the 20 of the other list is used. Dish 11 has none in either
    // list and falls back to the held 9. Dish 12 is in one list, was not held before and has no
    // time, so it ends at 15.
    scriptCatalogue(
        R"({"status": true, "items": [
              {"id": 10, "item_name": "Soup", "price": 90, "item_category_id": 3, "preparation_time": 0},
              {"id": 11, "item_name": "Naan", "price": 40, "item_category_id": 4, "taxes": [7]},
              {"id": 12, "item_name": "Lassi", "price": 60, "item_category_id": 9}]})",
        R"({"status": true, "menu_items": [
              {"id": 10, "item_name": "Soup", "preparation_time": 20, "taxes": [1, 2]},
              {"id": 11, "item_name": "Naan", "taxes": [5]}]})",
        R"({"status": true, "categories": [{"id": 3, "category_name": " Soups "}, {"id": 4, "category_name": "Breads"}]})",
        R"({"status": true, "menus": [{"id": 2, "menu_name": " Dinner ", "sort_order": 5},
                                       {"id": 1, "menu_name": "Lunch", "sort_order": 1}]})");

    await(c().menu().fetchMenuItemsApi(true));

    const auto dishes = c().pos().menuItems.value();
    ASSERT_EQ(dishes.size(), 3);
    EXPECT_EQ(dishes[0].preparationMinutes, 20);                     // from the menu-items list
    EXPECT_EQ(dishes[0].taxIds.value_or(QList<qint64>{}), (QList<qint64>{1, 2})); // it had none
    EXPECT_EQ(dishes[0].categoryName(), QStringLiteral(" Soups "));  // the POS category's name
    EXPECT_EQ(dishes[1].preparationMinutes, 9);                      // the dish's minutes before the load
    EXPECT_EQ(dishes[1].taxIds.value_or(QList<qint64>{}), QList<qint64>{7}); // its own taxes stay
    // With no time in the replies and no earlier dish to take it from, the default of 15 applies.
    EXPECT_EQ(dishes[2].preparationMinutes, 15);

    const auto menus = c().pos().posMenus.value();
    ASSERT_EQ(menus.size(), 2);
    // The reply lists Dinner first, but its sort_order is 5 against 1 for Lunch, so the stored
    // menus follow sort_order and not the order of arrival.
    EXPECT_EQ(menus[0].id, 1);
    // A POS menu becomes a custom menu with its id as text, its name trimmed from " Dinner " and,
    // as the reply has no timing, "All Day". It is marked active.
    EXPECT_EQ(c().menu().customMenus.value()[1], (RestaurantCustomMenu{QStringLiteral("2"), QStringLiteral("Dinner"), QStringLiteral("All Day"), true}));
    const auto bar = c().menu().menuCategories.value();
    ASSERT_EQ(bar.size(), 3);
    // The category bar puts "All Items" ahead of the two loaded categories, which makes three.
    // Names are trimmed here, although the dish above keeps " Soups " with its spaces.
    EXPECT_EQ(bar[0].name, QStringLiteral("All Items"));
    EXPECT_EQ(bar[1].name, QStringLiteral("Soups"));
    const auto records = c().menu().itemCategories.value();
    ASSERT_EQ(records.size(), 2);
    // Soup counts for category 3 and Naan for category 4. Lassi points at category 9, which the
    // reply does not have, so it is counted in neither record and gets no record of its own.
    EXPECT_EQ(records[0].itemCount, 1);
    EXPECT_EQ(records[1].itemCount, 1);
    EXPECT_EQ(c().menu().categories(), (QStringList{QStringLiteral("Soups"), QStringLiteral("Breads")}));
    // Both flags have to be down again: one left set would show a load that has already ended.
    EXPECT_FALSE(c().menu().isMenuLoading.value());
    EXPECT_FALSE(c().menu().isFetchingMenuItems);
    EXPECT_EQ(toastCount(), 0);
}

TEST_F(BackOfficeMenuTest, CatalogueFallsBackToTheMenuItemsListAndGuardsReentry)
{
    // The POS list is readable but empty, so the dish has to come from the menu-items list.
    scriptCatalogue(R"({"status": true, "items": []})",
                    R"({"status": true, "menu_items": [{"id": 21, "item_name": "Tea", "price": 20}]})");
    // Both calls are started before either is awaited, so that the second one meets a load in
    // progress. Awaiting the first straight away would give two loads in a row and leave the guard
    // untested.
    auto first = c().menu().fetchMenuItemsApi(false);
    auto second = c().menu().fetchMenuItemsApi(false); // returns at once
    await(std::move(second));
    await(std::move(first));
    ASSERT_EQ(c().pos().menuItems.value().size(), 1);
    EXPECT_EQ(c().pos().menuItems.value()[0].name, QStringLiteral("Tea"));
    // Each load asks for the categories once, so a count of 1 shows that the second call sent no
    // requests of its own.
    EXPECT_EQ(backend.count("GET", "/api/v1/pos/categories"), 1);
}

TEST_F(BackOfficeMenuTest, UnreadableLoadCountsAsEmptyAndTheOthersGoOn)
{
    // The text "none" stands where a list of variations belongs, which makes the whole POS list
    // unreadable although its status is true. Dish 1 is dropped with it and Tea comes from the
    // other list. The categories reply is read independently and still lands.
    scriptCatalogue(R"({"status": true, "items": [{"id": 1, "item_name": "Bad", "variations": "none"}]})",
                    R"({"status": true, "menu_items": [{"id": 21, "item_name": "Tea", "price": 20}]})",
                    R"({"status": true, "categories": [{"id": 3, "category_name": "Drinks"}]})");
    await(c().menu().fetchMenuItemsApi(false));
    ASSERT_EQ(c().pos().menuItems.value().size(), 1);
    EXPECT_EQ(c().pos().menuItems.value()[0].name, QStringLiteral("Tea"));
    EXPECT_EQ(c().pos().posCategories.value().size(), 1);
}

TEST_F(BackOfficeMenuTest, FailedCatalogueLoadKeepsWhatWasShown)
{
    seedCatalogue();
    // seedCatalogue leaves the category records alone, so one is added here to show that a failed
    // load keeps them as well.
    c().menu().itemCategories = QList<RestaurantItemCategoryRecord>{{QStringLiteral("3"), QStringLiteral("Starters"), 2}};
    const auto before = c().pos().menuItems.value();
    // Nothing listens at this address, so the requests fail to connect and there is no reply to
    // interpret.
    AppSettings::setBackendBaseUrl(FixtureBackend::closedBaseUrl());

    await(c().menu().fetchMenuItemsApi(true));

    EXPECT_EQ(c().pos().menuItems.value(), before);
    EXPECT_EQ(c().pos().posMenus.value().size(), 2);
    EXPECT_EQ(c().menu().customMenus.value().size(), 1);
    EXPECT_EQ(c().menu().itemCategories.value().size(), 1);
    EXPECT_FALSE(c().menu().isMenuLoading.value());
    EXPECT_EQ(toastCount(), 0);
}

TEST_F(BackOfficeMenuTest, EmptyCatalogueEmptiesTheListAndAFailedOneKeepsIt)
{
    // An empty list replaces the dishes only when both lists were read and both were empty. A 500
    // on both keeps the two seeded dishes. So does the last row, where the POS list is empty but
    // the menu-items list holds a 7 in place of a dish: an unreadable list is no proof that there
    // are no dishes.
    const struct {
        const char *name;
        FixtureReply posItems;
        FixtureReply listed;
        qsizetype dishesAfter;
    } rows[] = {
        {"empty success", FixtureReply::json(R"({"status": true, "items": []})"),
         FixtureReply::json(R"({"status": true, "menu_items": []})"), 0},
        {"server error", FixtureReply::json(R"({"message": "Server Error"})", 500),
         FixtureReply::json(R"({"message": "Server Error"})", 500), 2},
        {"unreadable list", FixtureReply::json(R"({"status": true, "items": []})"),
         FixtureReply::json(R"({"status": true, "menu_items": [7]})"), 2},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Seeded for each row, because the first row leaves the list empty and the others expect
        // two dishes to be kept.
        seedCatalogue();
        backend.on("GET", "/api/v1/pos/items", row.posItems);
        backend.on("GET", "/api/v1/menu-items", row.listed);
        await(c().menu().fetchMenuItemsApi(false));
        EXPECT_EQ(c().pos().menuItems.value().size(), row.dishesAfter);
    }
}

TEST_F(BackOfficeMenuTest, CreateSendsJsonAndStoresTheSavedDish)
{
    seedCatalogue();
    // The escaped slashes are ordinary JSON for "/". The photo path has no host, so the stored
    // address is the backend's base address followed by the path.
    backend.on("POST", "/api/v1/menu-items", FixtureReply::json(R"({"status": true, "menu_item": {"id": 57,
        "item_photo_url": "\/user-uploads\/item\/soup.png"}})"));
    // "mains" here and "dinner" below are not backend ids. They have to be matched to the seeded
    // POS category 4 and POS menu 2, both for the request and for the stored dish.
    RestaurantMenuItem item = dish(QStringLiteral("tmp"), QStringLiteral("Soup"), 99.5, QStringLiteral("mains"));
    item.categoryDisplayName = QStringLiteral("Mains");
    item.menuId = QStringLiteral("dinner");
    item.variations = {{QStringLiteral("0"), QStringLiteral("Half"), 10}};

    const Result<RestaurantMenuItem> created = await(c().menu().createMenuItemApi(item));
    ASSERT_TRUE(created.has_value());

    const auto sent = backend.last("POST", "/api/v1/menu-items");
    ASSERT_TRUE(sent);
    // Prices go out as text with two decimals, so 99.5 becomes "99.50" and 10 becomes "10.00".
    // Flags go as 1, and the name, category and preparation time are each sent under two keys. The
    // local ids of the dish and its variation are not sent.
    EXPECT_TRUE(jsonEquals(sent->json(), R"({"name": "Soup", "item_name": "Soup", "price": "99.50",
        "description": "Crisp", "type": "non-veg", "item_category_id": 4, "category_id": 4, "menu_id": 2,
        "is_available": 1, "show_on_customer_site": 1, "preparation_time": 15, "preparation_minutes": 15,
        "has_variations": 1, "variations": [{"variation": "Half", "price": "10.00"}], "taxes": [2]})"));
    // The saved dish goes to the front, making three with the two seeded ones. The reply's 57
    // replaces the temporary id, and the category and menu are stored as the ids that were sent.
    const auto stored = c().pos().menuItems.value().first();
    EXPECT_EQ(stored.id, QStringLiteral("57"));
    EXPECT_EQ(stored.imageUrl, backend.baseUrl() + QStringLiteral("/user-uploads/item/soup.png"));
    EXPECT_EQ(stored.category, QStringLiteral("4"));
    EXPECT_EQ(stored.menuId, QStringLiteral("2"));
    EXPECT_EQ(stored.categoryName(), QStringLiteral("Mains"));
    EXPECT_EQ(c().pos().menuItems.value().size(), 3);
    EXPECT_EQ(*created, stored) << "answers the dish as stored";
    EXPECT_EQ(toastCount(), 0);
    EXPECT_FALSE(c().menu().isMenuLoading.value());
}

TEST_F(BackOfficeMenuTest, CreateWithAPictureSendsTheMultipartFields)
{
    seedCatalogue();
    backend.on("POST", "/api/v1/menu-items", FixtureReply::json(R"({"message": "Saved"})")); // no "status": a success
    RestaurantMenuItem item = dish(QStringLiteral("tmp"), QStringLiteral("Soup"), 99.5);
    // Two taxes and two variations, so that the numbering of the form fields is visible and not
    // just index 0.
    item.taxIds = QList<qint64>{2, 5};
    item.variations = {{QStringLiteral("0"), QStringLiteral("Half"), 10}, {QStringLiteral("0"), QStringLiteral("Full"), 18.25}};

    // A picture switches the request from a JSON body to a multipart form.
    EXPECT_TRUE(await(c().menu().createMenuItemApi(item, {.fileName = QStringLiteral("soup.png"), .bytes = QByteArray("PNG")})));

    const auto sent = backend.last("POST", "/api/v1/menu-items");
    ASSERT_TRUE(sent);
    // The comparison is on the order of the fields as well as their names. Taxes are sent twice,
    // once as numbered fields and once as a single "taxes" field with the whole list as JSON text,
    // and the picture comes last.
    EXPECT_EQ(multipartNames(*sent),
              (QStringList{"item_name", "name", "price", "description", "type", "item_category_id", "category_id",
                           "menu_id", "is_available", "show_on_customer_site", "preparation_time",
                           "preparation_minutes", "has_variations", "variations[0][variation]",
                           "variations[0][price]", "variations[1][variation]", "variations[1][price]", "taxes[0]",
                           "taxes[1]", "taxes", "image"}));
    EXPECT_EQ(multipartValue(*sent, QStringLiteral("price")), QStringLiteral("99.50"));
    EXPECT_EQ(multipartValue(*sent, QStringLiteral("variations[1][price]")), QStringLiteral("18.25"));
    EXPECT_EQ(multipartValue(*sent, QStringLiteral("taxes")), QStringLiteral("[2,5]"));
    EXPECT_EQ(c().pos().menuItems.value().first().id, QStringLiteral("tmp")); // the reply carried no id
}

TEST_F(BackOfficeMenuTest, RefusedCreateShowsEveryMessageAndKeepsTheList)
{
    seedCatalogue();
    const auto before = c().pos().menuItems.value();
    // One field error is a list and the other a plain string, and both forms have to be read. The
    // field errors replace the general "Invalid" and are joined by a line break.
    backend.on("POST", "/api/v1/menu-items", FixtureReply::json(R"({"status": false, "message": "Invalid",
        "errors": {"name": ["The name is taken."], "price": "Price is wrong."}})", 422));

    const Result<RestaurantMenuItem> refused = await(c().menu().createMenuItemApi(dish(QStringLiteral("x"), QStringLiteral("Dal"), 1)));

    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().message, QStringLiteral("The name is taken.\nPrice is wrong."));
    EXPECT_EQ(toastCount(), 0);
    // The refused dish must not have been added, even under its temporary id.
    EXPECT_EQ(c().pos().menuItems.value(), before);
    EXPECT_FALSE(c().menu().isMenuLoading.value());
}

TEST_F(BackOfficeMenuTest, UpdateRebuildsTheCartLinesOfTheDish)
{
    seedCatalogue();
    const RestaurantMenuItem old = c().pos().menuItems.value().first();
    const RestaurantMenuItemVariation half{QStringLiteral("1"), QStringLiteral("Half"), 100};
    const RestaurantMenuItemVariation full{QStringLiteral("2"), QStringLiteral("Full"), 180};
    // Dish 5 is on two lines with different variations, and dish 6 sits between them. This shows
    // that each line of the edited dish is rebuilt, not just the first match, and that the line in
    // between is left alone.
    c().pos().cartItems = QList<RestaurantCartItem>{{old, 2, QStringLiteral("spicy"), half, {}},
                                              {c().pos().menuItems.value()[1], 1, std::nullopt, std::nullopt, {}},
                                              {old, 3, std::nullopt, full, {}}};
    // This reply names the dish "item" where create's has "menu_item", and gives a bare file name.
    // Both have to be understood for the picture address checked below.
    backend.on("POST", "/api/v1/menu-items/5", FixtureReply::json(R"({"status": true, "item": {"image": "tikka.jpg"}})"));
    RestaurantMenuItem edited = old;
    edited.name = QStringLiteral("Paneer Tikka Special");
    edited.price = 200;

    const Result<RestaurantMenuItem> saved = await(c().menu().updateMenuItemApi(edited));
    ASSERT_TRUE(saved.has_value());

    EXPECT_EQ(backend.last("POST", "/api/v1/menu-items/5")->json()["price"], "200.00");
    const auto cart = c().pos().cartItems.value();
    EXPECT_EQ(cart[0].menuItem.name, QStringLiteral("Paneer Tikka Special"));
    // Only the dish inside the line is exchanged. Quantity, note and the chosen variation belong
    // to the order, so they have to come through the rebuild unchanged.
    EXPECT_EQ(cart[0].quantity, 2);
    EXPECT_EQ(cart[0].note, QStringLiteral("spicy"));
    EXPECT_EQ(cart[0].selectedVariation, half);
    EXPECT_EQ(cart[1].menuItem.name, QStringLiteral("Dal"));
    EXPECT_EQ(cart[2].menuItem.imageUrl, backend.baseUrl() + QStringLiteral("/user-uploads/item/tikka.jpg"));
    EXPECT_EQ(cart[2].quantity, 3);
    EXPECT_EQ(cart[2].selectedVariation, full);
    // The answer equals the stored dish, including the picture address taken from the reply, so a
    // caller can use it without reading the store again.
    EXPECT_EQ(c().pos().menuItems.value().first(), *saved);
    EXPECT_EQ(saved->name, QStringLiteral("Paneer Tikka Special"));
    EXPECT_EQ(toastCount(), 0);
}

TEST_F(BackOfficeMenuTest, UpdateThatFailsLeavesListAndCart)
{
    // The same edit fails in two ways: first the backend refuses it with a 409, then the backend
    // cannot be reached.
    for (const bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "closed port" : "refused");
        seedCatalogue();
        c().pos().cartItems = QList<RestaurantCartItem>{{c().pos().menuItems.value().first(), 1, std::nullopt, std::nullopt, {}}};
        const auto dishes = c().pos().menuItems.value();
        const auto cart = c().pos().cartItems.value();
        // Scripted in both passes, but with the closed port the request does not get as far as
        // this reply.
        backend.on("POST", "/api/v1/menu-items/5", FixtureReply::json(R"({"status": false, "message": "Locked"})", 409));
        if (closed)
            AppSettings::setBackendBaseUrl(FixtureBackend::closedBaseUrl());
        RestaurantMenuItem edited = dishes.first();
        edited.name = QStringLiteral("Changed");

        const Result<RestaurantMenuItem> failed = await(c().menu().updateMenuItemApi(edited));

        ASSERT_FALSE(failed.has_value());
        EXPECT_EQ(c().pos().menuItems.value(), dishes);
        EXPECT_EQ(c().pos().cartItems.value(), cart);
        // A refusal is answered with the backend's own words. When no reply came there are none,
        // so the text begins with "Connection error: ".
        EXPECT_TRUE(closed ? failed.error().message.startsWith(QStringLiteral("Connection error: "))
                           : failed.error().message == QStringLiteral("Locked"))
            << failed.error().message.toStdString();
        EXPECT_EQ(toastCount(), 0);
        // The next use of the backend needs the real address again.
        AppSettings::setBackendBaseUrl(backend.baseUrl());
    }
}

TEST_F(BackOfficeMenuTest, DishesKnownOnlyHereChangeWithoutARequest)
{
    seedCatalogue();
    auto list = c().pos().menuItems.value();
    // An id that is not a whole positive number cannot belong to the backend, so there is nothing
    // to ask it about this dish.
    list[0].id = QStringLiteral("local-1");
    c().pos().menuItems = list;
    RestaurantMenuItem edited = list[0];
    edited.name = QStringLiteral("Renamed");

    // The order matters: the three calls work on the same dish, and the delete has to come last or
    // the other two would find nothing to change.
    EXPECT_TRUE(await(c().menu().updateMenuItemApi(edited)));
    EXPECT_TRUE(await(c().menu().toggleMenuItemAvailabilityApi(QStringLiteral("local-1"), false)));
    EXPECT_TRUE(await(c().menu().deleteMenuItemApi(QStringLiteral("local-1"))));

    EXPECT_TRUE(backend.requests().isEmpty());
    // Of the two seeded dishes, dish 6 is left, so the delete took effect in the store without a
    // request.
    EXPECT_EQ(c().pos().menuItems.value().size(), 1);
    EXPECT_EQ(toastCount(), 0);
}

TEST_F(BackOfficeMenuTest, PictureAddresses)
{
    const QString base = backend.baseUrl();
    const struct {
        // Built from a C++ string, the value is a JSON text and is not parsed, so the backslashes
        // and quotes in the rows reach the function as they stand.
        Json value;
        std::optional<QString> expected;
    } rows[] = {
        {Json(), std::nullopt},
        {Json("paneer.jpg"), base + "/user-uploads/item/paneer.jpg"},
        {Json("/user-uploads/item/a.png"), base + "/user-uploads/item/a.png"},
        {Json("user-uploads/item/a.png"), base + "/user-uploads/item/a.png"},
        {Json("\\/user-uploads\\/item\\/b.png"), base + "/user-uploads/item/b.png"},
        {Json("https://cdn.example.com/a.png"), QStringLiteral("https://cdn.example.com/a.png")},
        {Json("http://localhost:8000/user-uploads/item/c.png"), base + "/user-uploads/item/c.png"},
        {Json("http://127.0.0.1/x.png"), base + "/x.png"},
        {Json("images/FOOD.SVG"), std::nullopt},
        {Json("food.svg"), std::nullopt},
        {Json(" \"\" "), std::nullopt},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.value.dump());
        EXPECT_EQ(MenuStore::_cleanApiPhotoUrl(&row.value), row.expected);
    }
}

TEST_F(BackOfficeMenuTest, AvailabilityShowsAtOnceAndIsPutBackWhenRefused)
{
    seedCatalogue();
    // The reply is delayed so that the check right after the call runs while the request is still
    // open.
    backend.on("POST", "/api/v1/menu-items/5/toggle-status",
               FixtureReply::json(R"({"status": true})").after(150));
    // This call is not awaited and takes no target value: it flips the dish, here from available
    // to unavailable.
    c().menu().toggleItemAvailability(QStringLiteral("5"));
    EXPECT_FALSE(c().pos().menuItems.value()[0].isAvailable); // before the reply
    // Waiting for the request first makes sure there is something for settle to finish. Without it
    // the next check might look at the store before the reply was handled.
    ASSERT_TRUE(backend.waitForRequests(1));
    settle();
    EXPECT_FALSE(c().pos().menuItems.value()[0].isAvailable);
    EXPECT_TRUE(jsonEquals(backend.last("POST", "/api/v1/menu-items/5/toggle-status")->json(), R"({"is_available": 0})"));

    backend.on("POST", "/api/v1/menu-items/5/toggle-status",
               FixtureReply::json(R"({"status": false, "message": "Item is locked"})", 403));
    // The dish is unavailable at this point and is asked to become available. The 403 has to bring
    // it back to unavailable, the state before this call and not the seeded one.
    const Result<Done> refused = await(c().menu().toggleMenuItemAvailabilityApi(QStringLiteral("5"), true));
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().message, QStringLiteral("Item is locked"));
    EXPECT_FALSE(c().pos().menuItems.value()[0].isAvailable);
    EXPECT_EQ(toastCount(), 0);
}

TEST_F(BackOfficeMenuTest, DeleteRemovesOnlyWhatTheBackendDeleted)
{
    seedCatalogue();
    // The same delete is tried three times: refused, unreachable and accepted. The dish may leave
    // the list only on the third, since after the first two the backend still has it or gave no
    // answer.
    backend.on("DELETE", "/api/v1/menu-items/5", FixtureReply::json(R"({"status": false, "message": "In use"})", 409));
    EXPECT_FALSE(await(c().menu().deleteMenuItemApi(QStringLiteral("5"))));
    EXPECT_EQ(c().pos().menuItems.value().size(), 2);

    AppSettings::setBackendBaseUrl(FixtureBackend::closedBaseUrl());
    EXPECT_FALSE(await(c().menu().deleteMenuItemApi(QStringLiteral("5"))));
    EXPECT_EQ(c().pos().menuItems.value().size(), 2);

    // The address has to be restored before the accepted attempt, or it would go to the closed
    // port as well.
    AppSettings::setBackendBaseUrl(backend.baseUrl());
    backend.on("DELETE", "/api/v1/menu-items/5", FixtureReply::json(R"({"status": true})"));
    EXPECT_TRUE(await(c().menu().deleteMenuItemApi(QStringLiteral("5"))));
    ASSERT_EQ(c().pos().menuItems.value().size(), 1);
    EXPECT_EQ(c().pos().menuItems.value()[0].id, QStringLiteral("6"));
    EXPECT_EQ(toastCount(), 0);
}

TEST_F(BackOfficeMenuTest, BulkImportStopsAtTheFirstAcceptedUpload)
{
    scriptCatalogue(R"({"status": true, "items": []})", R"({"status": true, "menu_items": []})");
    // This reply says "success" where others say "status", and it has to count as accepted all the
    // same.
    backend.on("POST", "/api/v1/menu-items/bulk-import",
               FixtureReply::json(R"({"success": true, "message": "12 items imported"})"));

    // The content is given as bytes, so the path stays empty. The kitchen is a name here, and it
    // goes out under both kitchen_type and kitchen, ahead of the file.
    const Result<QString> imported = await(c().menu().bulkImportMenuItemsApi(
        QByteArray("name,price\nTea,20\n"), QStringLiteral("menu.csv"), QString(), QStringLiteral("Main Kitchen")));

    // One accepted post has to be the end of it: a second post could import the same rows twice.
    EXPECT_EQ(backend.count("POST", "/api/v1/menu-items/bulk-import"), 1);
    ASSERT_TRUE(imported.has_value());
    EXPECT_EQ(*imported, QStringLiteral("12 items imported"));
    EXPECT_EQ(multipartNames(*backend.last("POST", "/api/v1/menu-items/bulk-import")),
              (QStringList{"kitchen_type", "kitchen", "file"}));
    // An accepted import reloads the catalogue. The test waits for the categories request because
    // the reload may still be under way when the import has answered.
    EXPECT_TRUE(spinUntil([&] { return backend.count("GET", "/api/v1/pos/categories") == 1; }));

    // A refusal about the file itself is shown as it came, after one post.
    backend.on("POST", "/api/v1/menu-items/bulk-import",
               FixtureReply::json(R"({"status": false, "message": "Unknown column"})", 422));
    // With no kitchen given, the refusal still has to come back as the backend worded it.
    const Result<QString> refused =
        await(c().menu().bulkImportMenuItemsApi(QByteArray("x"), QStringLiteral("menu.csv"), QString(), QString()));
    // The count includes the accepted import above, so 2 means that the refused one was posted
    // once and not tried again.
    EXPECT_EQ(backend.count("POST", "/api/v1/menu-items/bulk-import"), 2);
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().message, QStringLiteral("Unknown column"));
    EXPECT_EQ(toastCount(), 0);
    EXPECT_FALSE(c().menu().isMenuLoading.value());
}

// A tax about to be deleted is checked against the dishes while a dish load
// may be running: the check waits for that load and answers from the dishes
// it brought (not from those held before it, nor "busy"); a load that brings
// no dish list answers its failure.
TEST_F(BackOfficeMenuTest, TheTaxCheckWaitsForTheRunningDishLoad)
{
    // An empty menu-items list leaves the POS list as the one source of dishes, so the expected
    // names can be read from posItems alone.
    const FixtureReply noList = FixtureReply::json(R"({"status": true, "menu_items": []})");
    const FixtureReply serverError = FixtureReply::json(R"({"message": "Server Error"})", 500);
    // The check is for tax 2. In the first row Soup has [2] and Lassi has [5, 2], while Naan has
    // just [5]. In the second row the two dishes on show both carry tax 2 but the load replaces
    // them with Naan, so the answer is an empty list. That is a success, unlike the last row,
    // where nothing could be checked.
    const struct {
        const char *name;
        bool dishesShown; // dishes of an earlier load (both carrying the tax) are on show
        FixtureReply posItems;
        FixtureReply listed;
        std::optional<QStringList> carrying; // none: the check fails
    } rows[] = {
        {"the load brings the dishes", false,
         FixtureReply::json(R"({"status": true, "items": [{"id": 10, "item_name": "Soup", "price": 90, "taxes": [2]},
                                                          {"id": 11, "item_name": "Naan", "price": 40, "taxes": [5]},
                                                          {"id": 12, "item_name": "Lassi", "price": 60, "taxes": [5, 2]}]})"),
         noList, QStringList{"Soup", "Lassi"}},
        {"the load replaces the dishes on show", true,
         FixtureReply::json(R"({"status": true, "items": [{"id": 11, "item_name": "Naan", "price": 40, "taxes": [5]}]})"),
         noList, QStringList{}},
        {"the load brings no dish list", false, serverError, serverError, std::nullopt},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // The stores keep their dishes between rows, so a row that starts without any has to empty
        // the list first.
        c().pos().menuItems = QList<RestaurantMenuItem>{};
        if (row.dishesShown)
            seedCatalogue();
        // Called before the row's own replies: the other order would overwrite them with the empty
        // lists.
        scriptCatalogue(R"({"status": true, "items": []})", R"({"status": true, "menu_items": []})");
        backend.on("GET", "/api/v1/pos/items", row.posItems);
        backend.on("GET", "/api/v1/menu-items", row.listed);
        // Requests of the earlier rows would otherwise be included in the count of POS list
        // requests below.
        backend.clearRequests();

        // The POS reply is held back until release, which keeps the load running for as long as
        // the test needs.
        auto held = backend.hold("GET", "/api/v1/pos/items");
        auto loading = c().menu().fetchMenuItemsApi(false);
        // The check may start only once the load's request has arrived. Otherwise it might find no
        // load to wait for and the row would test something else.
        ASSERT_TRUE(held.waitForRequest());
        auto checking = c().menu().dishesCarryingTax(2);
        // Released after the check has begun, so the check cannot have read dishes from a load
        // that was already finished.
        held.release();
        const Result<QStringList> carrying = await(std::move(checking));
        (void)await(std::move(loading));

        EXPECT_EQ(backend.count("GET", "/api/v1/pos/items"), 1) << "the check reads the dishes of the load that runs";
        if (row.carrying) {
            ASSERT_TRUE(carrying.has_value()) << carrying.error().message.toStdString();
            EXPECT_EQ(*carrying, *row.carrying);
        } else {
            ASSERT_FALSE(carrying.has_value());
            // A load in progress is something to wait for, so the failure has to be that of the
            // load and not a report that the store is occupied.
            EXPECT_NE(carrying.error().kind, ApiErrorKind::busy);
            EXPECT_EQ(carrying.error().message, QStringLiteral("The server did not send the dish list."));
        }
    }
}

TEST_F(BackOfficeMenuTest, AFileThatCannotBeReadSendsNothingAndAnswersWhy)
{
    // The folder does not exist, so opening the file fails on its own without any preparation.
    const QString missing = QStringLiteral("/nonexistent/dinevo-test/soup.png");
    // Each case passes a path in place of bytes, which makes the store open the file itself. The
    // prefix names the operation that failed and is followed by the reason. The end of the text is
    // left unchecked.
    const struct {
        const char *name;
        const char *path;
        std::function<Result<Done>(RestaurantController &)> run;
        QString answerPrefix;
    } cases[] = {
        {"create with a picture", "/api/v1/menu-items",
         [&](RestaurantController &c) {
             return await(withoutWords(c.menu().createMenuItemApi(dish(QStringLiteral("tmp"), QStringLiteral("Soup"), 90),
                                                                  {.filePath = missing})));
         },
         QStringLiteral("Error creating menu item: Cannot open file ")},
        {"update with a picture", "/api/v1/menu-items/5",
         [&](RestaurantController &c) {
             return await(withoutWords(c.menu().updateMenuItemApi(c.pos().menuItems.value().first(), {.filePath = missing})));
         },
         QStringLiteral("Error updating menu item: Cannot open file ")},
        {"bulk import", "/api/v1/menu-items/bulk-import",
         [&](RestaurantController &c) {
             // The bytes are empty and the path is set, the reverse of the other import tests, so
             // the content has to come from the file.
             return await(withoutWords(c.menu().bulkImportMenuItemsApi(QByteArray(), QStringLiteral("menu.csv"), missing, QString())));
         },
         QStringLiteral("Error importing menu items: Cannot open file ")},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        seedCatalogue();
        const auto before = c().pos().menuItems.value();
        notice::clearHistory();

        const Result<Done> answer = row.run(c());

        ASSERT_FALSE(answer.has_value());
        // The kind is refused although no backend was asked. As the file is opened before anything
        // is sent, mayHaveArrived is false and a caller knows that nothing was changed by the
        // attempt.
        EXPECT_EQ(answer.error().kind, ApiErrorKind::refused);
        EXPECT_FALSE(answer.error().mayHaveArrived);
        EXPECT_TRUE(answer.error().message.startsWith(row.answerPrefix)) << answer.error().message.toStdString();
        EXPECT_EQ(backend.count("POST", row.path), 0);
        EXPECT_EQ(toastCount(), 0);
        EXPECT_EQ(c().pos().menuItems.value(), before);
        // The early way out has to lower the loading flag too, just as a finished request does.
        EXPECT_FALSE(c().menu().isMenuLoading.value());
    }
}

TEST_F(BackOfficeMenuTest, MenuCountRefreshMarksTheMenuActive)
{
    // The menu starts inactive and with a timing of its own, so the test can tell a change of the
    // active flag from a menu that was rebuilt with default values.
    c().menu().customMenus = QList<RestaurantCustomMenu>{{QStringLiteral("1"), QStringLiteral("Lunch"), QStringLiteral("12-3"), false}};
    int notified = 0;
    auto handle = c().menu().customMenus.addNotifier([&] { ++notified; });
    c().menu().updateMenuItemCount(QStringLiteral("1"));
    // No menu has id 9. The call has to pass without harm and leave the one menu as it is.
    c().menu().updateMenuItemCount(QStringLiteral("9"));
    EXPECT_TRUE(c().menu().customMenus.value()[0].isActive);
    EXPECT_EQ(c().menu().customMenus.value()[0].timing, QStringLiteral("12-3"));
    // At least one notification is required, so listeners learn of the change. The exact number is
    // left open, because the call with the unknown id may or may not notify as well.
    EXPECT_GE(notified, 1);
}

} // namespace
} // namespace dinevo::test
