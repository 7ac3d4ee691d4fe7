// The menu panel, its tiles and the customisation sheet.

#include "pos_fixture.h"
#include "restaurant/controllers/stores/menu_store.h"

#include "restaurant/views/pos/pos_item_customization_sheet.h"
#include "restaurant/views/pos/pos_menu_item.h"
#include "restaurant/views/pos/pos_menu_panel.h"
#include "widgets/ui/click_box.h"
#include "restaurant/controllers/stores/pos_store.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>

namespace dinevo::test {
namespace {

// Runs a PosMenuPanel on the stores of the fixture's controller. Tests write the store fields
// directly, call settle() and read the result back from the panel. The panel stays null until
// openPanel() is called, so the sheet tests, which work on a dialog of their own, leave it alone.
class PosMenuTest : public PosFixture {
protected:
    // The panel is a child of host, which therefore deletes it. No layout places it here, so its
    // geometry is set by hand and matches the host's size.
    dinevo::detail::PosMenuPanel *openPanel(int width = 900, int height = 700)
    {
        panel = new dinevo::detail::PosMenuPanel(controller->pos(), controller->menu(), false, host.get());
        panel->setGeometry(0, 0, width, height);
        host->resize(width, height);
        host->show();
        settle();
        return panel;
    }
    // Taps a tile of the grid at a point inside it (grid coordinates).
    void tapGrid(const QPointF &point)
    {
        // mouseClick takes whole pixels in the grid's own coordinates, and toPoint() rounds to
        // them, so aim at the middle of a target and not at its edge.
        QTest::mouseClick(panel->grid(), Qt::LeftButton, Qt::NoModifier, point.toPoint());
        settle();
    }
    dinevo::detail::PosMenuPanel *panel = nullptr;
};

TEST_F(PosMenuTest, AFailedLoadIsNotAnEmptyMenu)
{
    backend.on("GET", "/api/v1/pos/items", FixtureReply::json(R"({"message": "Server Error"})", 500));
    openPanel();
    await(controller->pos().fetchPosInitialData());
    settle();
    // Both flags are checked because a failed load must offer a retry, while an empty menu is a
    // valid answer with nothing to retry.
    EXPECT_TRUE(panel->showsFailedState());
    EXPECT_FALSE(panel->showsEmptyState());

    // Registering the route again replaces its reply, so the retry gets one dish where the first
    // load got a 500.
    backend.on("GET", "/api/v1/pos/items",
               FixtureReply::json(R"({"status": true, "items": [{"id": 1, "item_name": "Tea", "price": 20}]})"));
    click(panel->findChild<QPushButton *>("PosMenuRetry"));
    // The click only starts a load; the tile comes when the reply has been handled, so the test
    // spins until it is there.
    ASSERT_TRUE(spinUntil([&] { return panel->grid()->items().size() == 1; }));
    EXPECT_FALSE(panel->showsFailedState());

    // A reload that fails keeps the dishes and says so.
    backend.on("GET", "/api/v1/pos/items", FixtureReply::json(R"({"message": "Server Error"})", 500));
    await(controller->pos().fetchPosInitialData());
    settle();
    EXPECT_EQ(panel->grid()->items().size(), 1);
    EXPECT_TRUE(panel->findChild<QWidget *>("PosMenuStale")->isVisible());
}

TEST_F(PosMenuTest, CategoryEntriesFromPosCategoriesOrFromItems)
{
    RestaurantMenuItemOptions starters;
    starters.categoryName = "Starters";
    controller->pos().menuItems = {item("1", "Soup", 90, "3", starters), item("2", "Naan", 40, "5"), item("3", "Roll", 60, "3", starters)};
    openPanel();
    using E = QList<QPair<QString, QString>>;
    // Without posCategories the entries come from the dishes. Id 3 is on Soup and Roll but gives
    // one entry, and id 5 has no category name, so the id itself is the label.
    EXPECT_EQ(panel->categoryEntries(), (E{{"Filter by Category", "all"}, {"Starters", "3"}, {"5", "5"}}));

    PosCategory a{.id = 4, .categoryName = " Mains "};
    PosCategory blank{.id = 6, .categoryName = "  "};
    PosCategory again{.id = 4, .categoryName = "Other"};
    // Once posCategories is filled it replaces what the dishes gave. " Mains " is trimmed, the
    // blank name is dropped and the second record with id 4 loses to the first, so three records
    // leave one entry after "all".
    controller->pos().posCategories = {a, blank, again};
    settle();
    EXPECT_EQ(panel->categoryEntries(), (E{{"Filter by Category", "all"}, {"Mains", "4"}}));
    EXPECT_EQ(panel->categoryBox()->count(), 2);

    // A stored filter without an entry shows the first entry and keeps filtering.
    controller->pos().selectedCategoryFilter = "99";
    settle();
    EXPECT_EQ(panel->categoryBox()->currentIndex(), 0);
    EXPECT_EQ(controller->pos().selectedCategoryFilter.value(), "99");
    // No dish is in category 99. Had the box's first entry been applied instead of the stored
    // filter, all three dishes would show.
    EXPECT_TRUE(panel->showsEmptyState());
}

TEST_F(PosMenuTest, SearchChipsAndReset)
{
    RestaurantMenuItemOptions inLunch;
    inLunch.menuId = "7";
    controller->menu().menuCategories = {{"all", "All Items"}, {"7", "Lunch"}};
    controller->pos().menuItems = {item("1", "Masala Dosa", 120, "1", inLunch), item("2", "Idli", 60, "1", {}, "steamed rice cakes"),
                             item("3", "Coffee", 40)};
    openPanel();
    // The chips follow the order of menuCategories, so index 0 is "all" and index 1 is menu 7,
    // which only the dosa carries.
    auto chips = panel->chipRow()->findChildren<ui::ClickBox *>("PosMenuChip");
    ASSERT_EQ(chips.size(), 2);
    EXPECT_EQ(chips[0]->findChild<QLabel *>("ChipCount")->text(), "3");
    EXPECT_EQ(chips[1]->findChild<QLabel *>("ChipCount")->text(), "1");

    panel->searchField()->setText("  RICE ");
    settle();
    // The store keeps the text as typed. Blanks at the ends and upper case are ignored only when
    // matching, so "  RICE " finds "steamed rice cakes".
    EXPECT_EQ(controller->pos().menuSearchQuery.value(), "  RICE ");
    EXPECT_EQ(panel->grid()->items().size(), 1); // found through its description
    EXPECT_TRUE(panel->clearButton()->isVisible());
    EXPECT_EQ(chips[0]->findChild<QLabel *>("ChipCount")->text(), "3"); // counts ignore the search

    click(chips[1]);
    EXPECT_EQ(controller->pos().selectedMenuFilter.value(), "7");
    // With the search, the menu chip and now the category all away from their defaults, the reset
    // has to clear each of the three to bring back all the dishes.
    controller->pos().selectedCategoryFilter = "1";
    settle();
    click(panel->resetButton());
    settle();
    EXPECT_EQ(panel->searchField()->text(), "");
    EXPECT_EQ(controller->pos().menuSearchQuery.value(), "");
    EXPECT_EQ(controller->pos().selectedMenuFilter.value(), "all");
    EXPECT_EQ(controller->pos().selectedCategoryFilter.value(), "all");
    EXPECT_EQ(panel->grid()->items().size(), 3);
    // Looked up again so that the check does not rely on the row having kept the same chip
    // widgets.
    chips = panel->chipRow()->findChildren<ui::ClickBox *>("PosMenuChip");
    EXPECT_TRUE(chips[0]->property("selected").toBool());
    EXPECT_FALSE(chips[1]->property("selected").toBool());
}

TEST_F(PosMenuTest, EmptyResultShowsTheEmptyState)
{
    controller->pos().menuItems = {item("1", "Tea", 20)};
    openPanel();
    EXPECT_FALSE(panel->showsEmptyState());
    // The store still holds one dish; the empty state goes by what is left after filtering.
    panel->searchField()->setText("pizza");
    settle();
    EXPECT_TRUE(panel->showsEmptyState());
    EXPECT_EQ(panel->findChild<QLabel *>("PosMenuEmptyTitle")->text(), "No record found");
}

TEST_F(PosMenuTest, GridColumnsFollowWidth)
{
    // 450 is the last width with two columns, one pixel more gives three, and a width too small
    // for a tile still gives one column, never zero.
    EXPECT_EQ(dinevo::detail::PosMenuGrid::columnsFor(450), 2);
    EXPECT_EQ(dinevo::detail::PosMenuGrid::columnsFor(451), 3);
    EXPECT_EQ(dinevo::detail::PosMenuGrid::columnsFor(10), 1);
    controller->pos().menuItems = {item("1", "A", 10), item("2", "B", 10), item("3", "C", 10)};
    openPanel(480); // 450 px of grid inside the border and the 14 px margins
    settle();
    // 480 less two 14 px margins and a 1 px border on both sides is 450. The numbers below hold
    // only for that width, so a mismatch ends the test here.
    ASSERT_EQ(panel->grid()->width(), 450);
    EXPECT_EQ(panel->grid()->columns(), 2);
    // Two tiles of 220 px take 440 of the 450 px, which leaves 10 px for spacing.
    EXPECT_DOUBLE_EQ(panel->grid()->tileWidth(), 220);
}

TEST_F(PosMenuTest, TileAddStepperAndAvailability)
{
    RestaurantMenuItemOptions soldOut;
    soldOut.isAvailable = false;
    controller->pos().menuItems = {item("1", "Vada", 99.5), item("2", "Halwa", 80, "1", soldOut)};
    openPanel();
    // This tile is not the one in the grid. It is built from the same dish and stores to work out
    // where the buttons lie, and the taps then go to the real grid.
    dinevo::detail::PosMenuItem vada(controller->pos().menuItems.value().at(0), controller->pos(), controller->menu(),
                                     false);
    EXPECT_EQ(vada.priceText(), "₹99.50");

    const QRectF tile0 = panel->grid()->tileRect(0);
    const QRectF tile1 = panel->grid()->tileRect(1);
    // The order matters: Add is tapped at quantity 0, and the plus and minus of the stepper only
    // after it, so the quantity runs 0, 1, 2, 1.
    tapGrid(vada.addRect(tile0).center());
    EXPECT_EQ(controller->pos().getItemQuantity("1"), 1);
    tapGrid(vada.plusRect(tile0).center());
    EXPECT_EQ(controller->pos().getItemQuantity("1"), 2);
    tapGrid(vada.minusRect(tile0).center());
    EXPECT_EQ(controller->pos().getItemQuantity("1"), 1);

    dinevo::detail::PosMenuItem halwa(controller->pos().menuItems.value().at(1), controller->pos(), controller->menu(),
                                      false);
    tapGrid(halwa.addRect(tile1).center());
    EXPECT_EQ(controller->pos().getItemQuantity("2"), 0); // out of stock: Add does nothing
    tapGrid(tile1.topLeft() + QPointF(40, 40));      // a tile tap still opens the sheet
    ASSERT_NE(openDialog("PosItemCustomizationSheet"), nullptr);
}

TEST_F(PosMenuTest, MinusIsDimmedAtTheOriginalQuantityOfAnEditedOrder)
{
    controller->pos().menuItems = {item("1", "Vada", 50)};
    openPanel();
    controller->pos().addToCart(controller->pos().menuItems.value().at(0));
    controller->pos().editingOrder = order("5", "#5");
    // Copied after the dish went into the cart, so the original quantity and the present one are
    // both 1 and the minus has nothing it may take away.
    controller->pos().originalOrderItems = controller->pos().cartItems.value();
    const dinevo::detail::PosMenuItem vada(controller->pos().menuItems.value().at(0), controller->pos(), controller->menu(),
                                           false);
    EXPECT_FALSE(vada.minusEnabled());
    const QRectF tile = panel->grid()->tileRect(0);
    // A tap on the dimmed minus counts as a tap on the tile itself.
    EXPECT_EQ(vada.zoneAt(tile, vada.minusRect(tile).center()), dinevo::detail::PosMenuItem::Zone::tile);
}

TEST_F(PosMenuTest, SheetAddsVariationQuantityAndToasts)
{
    RestaurantMenuItemOptions withPortions;
    withPortions.variations = {{"v1", "Half", 80}, {"v2", "Full", 120}};
    const RestaurantMenuItem biryani = item("9", "Biryani", 150, "0", withPortions);
    host->show();
    auto *sheet = new PosItemCustomizationSheet(host.get(), biryani, controller->pos(), controller->menu());
    sheet->open();
    settle();
    // The sheet floats: 20 px above the window's bottom edge, 16 px or more
    // in from its sides, every corner rounded (a bottom corner pixel shows
    // the dimmed window, not the card).
    const QRect card = sheet->card()->geometry();
    // QRect::bottom() and right() give the last pixel inside the rectangle, hence the + 1 to get
    // the real edge.
    EXPECT_EQ(card.bottom() + 1, host->height() - 20);
    EXPECT_GE(card.left(), 16);
    EXPECT_LE(card.right() + 1, host->width() - 16);
    const QImage shown = sheet->grab().toImage();
    // Both pixels are on the same row near the card's bottom, one at the corner and one in the
    // middle; with square corners they would be alike.
    EXPECT_NE(shown.pixelColor(card.left() + 1, card.bottom() - 1), shown.pixelColor(card.center().x(), card.bottom() - 1));
    EXPECT_EQ(sheet->selectedVariation()->variantId, "v1");
    EXPECT_EQ(sheet->categoryChip(), nullptr); // category id 0 without a name
    sheet->selectVariation(1);
    // The quantity starts at 1 and cannot go lower, so this call changes nothing.
    sheet->decrement();
    EXPECT_EQ(sheet->quantity(), 1);
    EXPECT_FALSE(sheet->minusButton()->isEnabled());
    click(sheet->plusButton());
    click(sheet->plusButton());
    EXPECT_EQ(sheet->unitPriceLabel()->text(), "₹120.00");
    // Two taps on plus take the quantity from 1 to 3, and 3 × 120 is 360. The variation's price
    // replaces the dish's own 150, which would have given 450.
    EXPECT_EQ(sheet->addButton()->text(), "Add  •  ₹360.00");
    click(sheet->addButton());
    EXPECT_EQ(lastToastText(), "Added 3× Biryani to Order");
    ASSERT_EQ(controller->pos().cartItems.value().size(), 1);
    EXPECT_EQ(controller->pos().cartItems.value().at(0).quantity, 3);
    EXPECT_EQ(controller->pos().cartItems.value().at(0).selectedVariation->variationName, "Full");
}

TEST_F(PosMenuTest, SheetCategoryNameRules)
{
    controller->menu().menuCategories = {{"all", "All Items"}, {"12", "Desserts"}};
    host->show();
    struct Case {
        QString category;
        std::optional<QString> display;
        QString chip;
    };
    // Id 12 takes its name from menuCategories, id 44 is not listed there and stands as its own
    // label, and the last dish brings a category name with it.
    const QList<Case> cases{{"12", std::nullopt, "Desserts"}, {"44", std::nullopt, "44"}, {"3", QString("Starters"), "Starters"}};
    for (const auto &c : cases) {
        RestaurantMenuItemOptions options;
        options.categoryName = c.display;
        // The sheet lives on the stack and is never opened. It is destroyed at the end of each
        // round, which also takes it out of host's children.
        PosItemCustomizationSheet sheet(host.get(), item("1", "X", 10, c.category, options), controller->pos(), controller->menu());
        EXPECT_EQ(sheet._resolvedCategoryName(), c.chip) << c.category.toStdString();
    }
}

} // namespace
} // namespace dinevo::test
