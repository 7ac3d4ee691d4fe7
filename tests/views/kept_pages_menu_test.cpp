// The menu pages the shell keeps built: Menus, Menu Items, Item Categories
// and Modifiers come back as a fresh opening shows them, with the backend's
// data as it is now.
#include "menu/menu_fixture.h"

#include "restaurant/controllers/stores/pos_store.h"
#include "restaurant/views/menu/restaurant_categories_view.h"
#include "restaurant/views/menu/restaurant_create_menu_item_view.h"
#include "restaurant/views/menu/restaurant_menu_view.h"
#include "restaurant/views/menu/restaurant_menus_view.h"
#include "restaurant/views/modifiers/restaurant_modifiers_view.h"
#include "screens/dinevo_main_shell.h"
#include "navigation/content_navigator.h"
#include "widgets/ui/chip.h"

#include <QLineEdit>
#include <QPushButton>
#include <QAction>
#include <QToolButton>
#include <QScrollArea>
#include <QScrollBar>

#include <functional>

namespace dinevo::test {
namespace {

// The catalogue as another terminal left it: Paneer Tikka renamed, the
// Chicken 65 hidden (not available), a fourth dish added.
const char *kChangedItems = R"({"status": true, "items": [
    {"id": 11, "name": "Paneer Tikka Platter", "price": "190", "type": "veg", "item_category_id": 3, "menu_id": 1,
     "description": "Smoky cottage cheese", "is_available": 1},
    {"id": 12, "name": "Chicken 65", "price": "220", "type": "non-veg", "item_category_id": 3, "menu_id": 1, "is_available": 0},
    {"id": 13, "name": "Sweet Lassi", "price": "90", "type": "drink", "item_category_id": 4, "menu_id": 2, "is_available": 0},
    {"id": 14, "name": "Masala Chaas", "price": "60", "type": "drink", "item_category_id": 4, "menu_id": 2, "is_available": 1}
]})";

// Both tests drive a real shell over a scripted backend and read the page on top through these two
// helpers. They compare what the page shows, not which signals or calls refreshed it.
class KeptMenuPagesTest : public MenuFixture {
protected:
    // The view of that class on top, inside its scroll view if it has one.
    template <class View> static View *topView(DinevoMainShell *shell)
    {
        // When nothing is on top, the cast of a null page gives null as well, so control falls
        // through to the last return and the caller gets null. The opened checks rely on that
        // while they poll.
        QWidget *page = topPage(shell);
        if (auto *view = qobject_cast<View *>(page))
            return view;
        // findChild searches at any depth, so the view is found below the scroll area's viewport
        // too. It also means that the first match in the tree is taken, which is enough while a
        // page holds one view of that class.
        return page ? page->findChild<View *>() : nullptr;
    }
    // Folds name and availability into one string per dish, in the order shown, so that a single
    // list comparison covers wording, order and the hidden state. A dish that is not available
    // reads "Chicken 65 (off)".
    static QStringList dishNames(const RestaurantMenuView *view)
    {
        QStringList names;
        for (const auto &item : view->shownItems())
            names << item.name + (item.isAvailable ? QString() : QStringLiteral(" (off)"));
        return names;
    }
};

// Each page is left with what a user can leave in it, the backend's data
// changes meanwhile, and the page comes back: the same page, as a fresh
// opening shows it, with the new data and one more load.
TEST_F(KeptMenuPagesTest, APageComesBackAsOpenedWithTheDataChangedMeanwhile)
{
    // The replies are scripted before sign-in, so that whatever the shell asks on its way up
    // already has an answer. The dashboard needs one too, since index 0 is the page each case
    // leaves to.
    scriptCatalogue();
    backend.on("GET", "/api/v1/dashboard", FixtureReply::json(R"({"status": true, "today_orders_list": []})"));
    auto shell = signedInShell();

    // One row per page, its functions listed in the order in which the loop calls them. They take
    // the shell and look the view up afresh, so a row holds no pointer to a page that is not built
    // yet.
    struct Case {
        int index;
        const char *title;
        const char *load; // the request a return sends again; none for a page that loads nothing
        std::function<bool(DinevoMainShell *)> opened;
        std::function<void(DinevoMainShell *)> leaveState;
        std::function<void()> changeMeanwhile;
        std::function<bool(DinevoMainShell *)> showsAsOpened;
        std::function<bool(DinevoMainShell *)> showsNewData;
    };
    // The order of the rows matters. What a row scripts on the backend stays for the rows after
    // it, and Menu Items waits for three dishes on its first opening: behind a row that scripts
    // the four of kChangedItems it would never see three.
    const Case cases[] = {
        {5, "Menu Items", "/api/v1/pos/items",
         [](DinevoMainShell *s) { return topView<RestaurantMenuView>(s) && topView<RestaurantMenuView>(s)->shownItems().size() == 3; },
         [](DinevoMainShell *s) {
             // Four separate pieces of state are left: diet, category, list layout and search. The
             // text "zzz" matches no dish name, so a search that survived the return would also
             // leave the new catalogue without rows.
             auto *view = topView<RestaurantMenuView>(s);
             one<QPushButton>(view, QStringLiteral("dietPill_veg"))->click();
             one<QPushButton>(view, QStringLiteral("categoryChip_3"))->click();
             one<QAbstractButton>(view, QStringLiteral("listViewButton"))->click();
             view->searchField()->setText(QStringLiteral("zzz"));
         },
         [this] { backend.on("GET", "/api/v1/pos/items", FixtureReply::json(kChangedItems)); },
         [](DinevoMainShell *s) {
             // The chips are asked beside the view's own selection, because the two can part: a
             // filter may be back at "all" while a pill still looks pressed.
             auto *view = topView<RestaurantMenuView>(s);
             auto *chip = one<ui::Chip>(view, QStringLiteral("categoryChip_all"));
             auto *veg = one<ui::Chip>(view, QStringLiteral("dietPill_veg"));
             return view->searchField()->text().isEmpty() && view->isGridView() && view->selectedCategory() == u"all"
                 && view->selectedMenu() == u"all" && view->selectedFoodType() == u"all" && chip && chip->isSelected()
                 && veg && !veg->isSelected();
         },
         [](DinevoMainShell *s) {
             // The emptied search shows no clear button of the text it held.
             bool clearShown = false;
             // The clear button belongs to QLineEdit itself and has no public accessor, so it is
             // recognised by the object name Qt gives its action. The check sits in the polled
             // function, which gives the button time to go, whereas showsAsOpened is asked at
             // once.
             for (auto *button : topView<RestaurantMenuView>(s)->searchField()->findChildren<QToolButton *>())
                 clearShown = clearShown
                              || (button->defaultAction()
                                  && button->defaultAction()->objectName() == u"_q_qlineeditclearaction"
                                  && button->isVisible());
             // The four dishes in the order of the reply. The two with is_available 0 must still
             // be listed, marked as off, so a page that dropped unavailable dishes would fail here
             // as well.
             return !clearShown
                 && dishNames(topView<RestaurantMenuView>(s))
                        == QStringList{"Paneer Tikka Platter", "Chicken 65 (off)", "Sweet Lassi (off)", "Masala Chaas"};
         }},
        {4, "Menus", "/api/v1/pos/items",
         [](DinevoMainShell *s) { return topView<RestaurantMenusView>(s) != nullptr; },
         [](DinevoMainShell *s) {
             one<QLineEdit>(topView<RestaurantMenusView>(s), QStringLiteral("itemNameField"))->setText(QStringLiteral("Half-typed dish"));
         },
         [this] { backend.on("GET", "/api/v1/pos/items", FixtureReply::json(kChangedItems)); },
         [](DinevoMainShell *s) {
             // The visible field and the form's state are two copies of the name. An emptied field
             // over a state that still holds "Half-typed dish" would look right and yet keep the
             // old entry, so both are asked.
             auto *view = topView<RestaurantMenusView>(s);
             auto *name = one<QLineEdit>(view->form(), QStringLiteral("itemNameField"));
             return name && name->text().isEmpty() && view->form()->state().name.isEmpty();
         },
         [](DinevoMainShell *s) { return topView<RestaurantMenusView>(s)->viewItemsButton()->text() == u"View Items (4)"; }},
        {6, "Item Categories", "/api/v1/item-categories",
         [](DinevoMainShell *s) { return !texts(topPage(s), QStringLiteral("categoryName")).isEmpty(); },
         [](DinevoMainShell *s) { one<QLineEdit>(topPage(s), QStringLiteral("categorySearch"))->setText(QStringLiteral("zzz")); },
         [this] {
             // The change here is an added category, Desserts. It can appear only through the
             // reload, as nothing shown before carried that name.
             backend.on("GET", "/api/v1/item-categories", FixtureReply::json(R"({"status": true, "item_categories": [
                 {"id": 3, "category_name": "Starters"}, {"id": 4, "category_name": "Beverages"}, {"id": 5, "category_name": "Desserts"}]})"));
         },
         [](DinevoMainShell *s) {
             auto *view = topView<RestaurantCategoriesView>(s);
             return view->query().isEmpty() && one<QLineEdit>(view, QStringLiteral("categorySearch"))->text().isEmpty();
         },
         [](DinevoMainShell *s) {
             // Collects the names from the rows on screen and sorts them, so the check holds
             // whatever order the page lists them in. The expected list is alphabetical for that
             // reason.
             QStringList shown;
             for (QWidget *row : shownCards(topPage(s), QString()))
                 if (auto *name = row->findChild<QLabel *>(QStringLiteral("categoryName"), Qt::FindDirectChildrenOnly))
                     shown << name->text();
             shown.sort();
             return shown == QStringList{"Beverages", "Desserts", "Starters"};
         }},
        {7, "Modifiers", nullptr,
         [](DinevoMainShell *s) { return one(topPage(s), QStringLiteral("modifiersEmpty")) != nullptr; },
         [](DinevoMainShell *) {},
         // Groups live in this run only: one created meanwhile is shown.
         [this] {
             // The change goes straight into the store, replacing its whole list, as there is no
             // reply to script. Dereferencing the result of buildGroup requires that these
             // arguments form a valid group.
             controller->menu().modifierGroups = QList<RestaurantModifierGroup>{
                 *RestaurantModifiersView::buildGroup(QStringLiteral("Spice Level"), QString(), true, false)};
         },
         [](DinevoMainShell *) { return true; },
         [](DinevoMainShell *s) { return texts(topPage(s), QStringLiteral("groupName")) == QStringList{"Spice Level"}; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        shell->_onSelectItem(c.index, QString::fromLatin1(c.title));
        // An assertion rather than an expectation: the steps below use the page without a null
        // check.
        ASSERT_TRUE(spinUntil([&] { return c.opened(shell.get()); }));
        settle();
        // A QPointer turns null when the page is destroyed. A shell that rebuilt the page instead
        // of keeping it is thus seen as a failure, not as a read of freed memory.
        QPointer<QWidget> kept = topPage(shell.get());
        c.leaveState(shell.get());
        // Scrolled down where the page scrolls.
        for (auto *area : kept->findChildren<QScrollArea *>())
            area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        // findChildren leaves out the object it is called on, so a page that is itself the scroll
        // area needs this second step. The same pair returns below, where the position is checked.
        if (auto *area = qobject_cast<QScrollArea *>(kept.data()))
            area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        settle();

        shell->_onSelectItem(0, QStringLiteral("Dinevo"));
        // Waits for hidden but alive. A page deleted on leaving makes the first half false for
        // good, and the wait runs out.
        ASSERT_TRUE(spinUntil([&] { return kept && !kept->isVisible(); }));
        c.changeMeanwhile();
        // Counted after leaving and before returning, so that the first opening's requests are not
        // taken for the reload. Zero stands in for a page without a request and is not compared.
        const int loads = c.load ? backend.count("GET", QString::fromLatin1(c.load)) : 0;

        shell->_onSelectItem(c.index, QString::fromLatin1(c.title));
        EXPECT_EQ(topPage(shell.get()), kept.data());
        EXPECT_TRUE(kept->isVisible());
        // Asked without waiting: the reset must be done when the page appears, before the reload's
        // answer can be in. A user would otherwise see the old filter flash by.
        EXPECT_TRUE(c.showsAsOpened(shell.get()));
        // On leaving, nested areas were scrolled down at any depth; here the page's own area and
        // its direct children are the ones that must be back at the top.
        for (auto *area : kept->findChildren<QScrollArea *>(QString(), Qt::FindDirectChildrenOnly))
            EXPECT_EQ(area->verticalScrollBar()->value(), 0);
        if (auto *area = qobject_cast<QScrollArea *>(kept.data()))
            EXPECT_EQ(area->verticalScrollBar()->value(), 0);
        EXPECT_TRUE(spinUntil([&] { return c.showsNewData(shell.get()); }));
        if (c.load) {
            // Two steps, since reaching the count once proves just that a reload was sent. After
            // settling, the same count shows that no second one followed.
            EXPECT_TRUE(spinUntil([&] { return backend.count("GET", QString::fromLatin1(c.load)) == loads + 1; }));
            settle();
            EXPECT_EQ(backend.count("GET", QString::fromLatin1(c.load)), loads + 1);
        }
        EXPECT_TRUE(c.showsAsOpened(shell.get())); // and stays so once the reload is in
        // Leaving for the dashboard again gives the next row the same starting point as the first.
        shell->_onSelectItem(0, QStringLiteral("Dinevo"));
        settle();
    }
}

// A reload that fails leaves the kept catalogue showing what a page opened
// under the same failure shows (the store keeps the dishes it holds), never
// a filter or search of the earlier visit.
TEST_F(KeptMenuPagesTest, AFailedReloadShowsWhatAnOpeningUnderTheSameFailureShows)
{
    scriptCatalogue();
    backend.on("GET", "/api/v1/dashboard", FixtureReply::json(R"({"status": true, "today_orders_list": []})"));
    auto shell = signedInShell();
    shell->_onSelectItem(5, QStringLiteral("Menu Items"));
    ASSERT_TRUE(spinUntil([&] {
        auto *view = topView<RestaurantMenuView>(shell.get());
        return view && view->shownItems().size() == 3;
    }));
    QPointer<RestaurantMenuView> kept = topView<RestaurantMenuView>(shell.get());
    // "lassi" leaves one of the three dishes, Sweet Lassi. Waiting for that single row proves the
    // filter was really in force when the page was left.
    kept->searchField()->setText(QStringLiteral("lassi"));
    ASSERT_TRUE(spinUntil([&] { return kept->shownItems().size() == 1; }));
    shell->_onSelectItem(0, QStringLiteral("Dinevo"));
    ASSERT_TRUE(spinUntil([&] { return !kept->isVisible(); }));

    // Dishes, menus and categories fail together, so no part of the catalogue is refreshed by a
    // good reply while another part fails.
    for (const char *path : {"/api/v1/pos/items", "/api/v1/menu-items", "/api/v1/pos/menus", "/api/v1/pos/categories"})
        backend.on("GET", path, FixtureReply::json(R"({"message": "Server Error"})", 500));
    const int loads = backend.count("GET", QStringLiteral("/api/v1/pos/items"));
    shell->_onSelectItem(5, QStringLiteral("Menu Items"));
    ASSERT_EQ(topView<RestaurantMenuView>(shell.get()), kept.data());
    // The count says that the request reached the backend, the flag that the store is done with
    // the answer. Either alone could let the comparison run too early.
    ASSERT_TRUE(spinUntil([&] {
        return backend.count("GET", QStringLiteral("/api/v1/pos/items")) == loads + 1
            && !controller->menu().isFetchingMenuItems;
    }));
    settle();

    // The yardstick is a view built now on the same stores. It finds the same held dishes and
    // meets the same failure, so a difference between the two can come only from what the kept
    // page remembered.
    RestaurantMenuView fresh(controller->pos(), controller->menu(), controller->outlet(), controller->session());
    showAt(&fresh, 1280, 800);
    ASSERT_TRUE(spinUntil([&] {
        return backend.count("GET", QStringLiteral("/api/v1/pos/items")) == loads + 2
            && !controller->menu().isFetchingMenuItems;
    }));
    settle();
    EXPECT_TRUE(kept->searchField()->text().isEmpty());
    // Joined into one std::string each, which lets a failed comparison print the two lists in
    // readable form.
    EXPECT_EQ(dishNames(kept).join(u',').toStdString(), dishNames(&fresh).join(u',').toStdString());
    // Guards the comparison above: two empty lists would be equal too.
    EXPECT_EQ(kept->shownItems().size(), 3);
}

} // namespace
} // namespace dinevo::test
