// The menu screens offscreen against the scripted backend: the catalogue,
// its sheets and confirmation, item categories, modifier groups, the menus
// page with the Add Menu dialog, the editor and the bulk upload sheet.

#include "menu_fixture.h"
#include "restaurant/controllers/stores/outlet_store.h"
#include "restaurant/controllers/stores/session_store.h"
#include "restaurant/controllers/stores/menu_store.h"

#include "restaurant/views/menu/item_price_stepper_field.h"
#include "restaurant/views/menu/menu_widgets.h"
#include "restaurant/views/menu/restaurant_categories_view.h"
#include "restaurant/views/menu/restaurant_create_menu_item_view.h"
#include "restaurant/views/menu/restaurant_menu_view.h"
#include "restaurant/views/menu/restaurant_menus_view.h"
#include "restaurant/views/modifiers/restaurant_modifiers_view.h"

#include "engine/channels.h"
#include "platform/image_loader.h"
#include "shell/permission_guard.h"
#include "widgets/elided_label.h"
#include "widgets/refresh_scroll_area.h"
#include "restaurant/controllers/stores/pos_store.h"

#include <QBuffer>
#include <QHash>
#include <QImage>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QThread>
#include <QVBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QApplication>
#include <QWheelEvent>

#include <nlohmann/json.hpp>

namespace dinevo::test {
namespace {

// Adds to the fixture a window around the screen under test and takes care of its lifetime. A test
// creates a screen with new, passes it to host(), and from then on the window owns it.
class MenuScreensTest : public MenuFixture {
protected:
    // A window that hosts a screen, so overlay dialogs have a window to cover.
    QWidget *host(QWidget *screen, int width, int height)
    {
        // The layout reparents the screen to this window, so deleting the window deletes the
        // screen as well; tests must not delete a hosted screen themselves.
        auto *window = new QWidget;
        // A closed window deletes itself, which is why the list of windows holds guarded pointers
        // and not plain ones.
        window->setAttribute(Qt::WA_DeleteOnClose);
        auto *layout = new QVBoxLayout(window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(screen);
        showAt(window, width, height);
        _windows.append(window);
        return window;
    }
    // The menus page and the add-item form, built with the fixture's stores.
    RestaurantMenusView *newMenusPage()
    {
        // The page comes back without a parent; the caller hands it to host().
        return new RestaurantMenusView(controller->pos(), controller->menu(), controller->outlet(), controller->session(),
                                       controller->navigation());
    }
    RestaurantCreateMenuItemView *newItemForm()
    {
        return new RestaurantCreateMenuItemView(controller->pos(), controller->menu(), controller->outlet(),
                                                controller->session());
    }
    void TearDown() override
    {
        // The windows go before the base class tears down, because their screens work on the
        // controller's stores. A window that a test deleted or closed already reads as null here,
        // and deleting null does nothing.
        for (auto &w : _windows)
            delete w.data();
        MenuFixture::TearDown();
    }
    // QPointer turns null when its window is destroyed, so a window can be deleted in a test and
    // again in TearDown.
    QList<QPointer<QWidget>> _windows;
};

// Whether a filled button's own background shows behind its text: the colour
// most of its pixels have differs clearly from the text colour.
bool paintsAgainstItsText(QWidget *button, const QColor &textColor)
{
    // Renders the button and counts its pixels by colour. Text and border cover less of a filled
    // button than its background, so the commonest colour stands for the fill.
    const QImage image = button->grab().toImage();
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb most = 0;
    // The starting value 0 is normally not in the table, and value() then gives a count of 0, so
    // the first colour met takes its place.
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > counts.value(most))
            most = it.key();
    const QColor fill(most);
    // The three channel differences are added up, from 0 for equal colours to 765 for black on
    // white. A pure red fill under white text gives 0 + 255 + 255 = 510 and passes; an unpainted
    // white one gives 0 and fails.
    return std::abs(fill.red() - textColor.red()) + std::abs(fill.green() - textColor.green()) +
               std::abs(fill.blue() - textColor.blue()) > 120;
}

// Follows one catalogue from its first load through each filter and both layouts. The filters are
// added on top of one another, so the expected numbers depend on the steps before them.
TEST_F(MenuScreensTest, CatalogueLoadsFiltersAndSwitchesLayouts)
{
    scriptCatalogue();
    // the loading card shows while the first load runs
    auto items = backend.hold("GET", "/api/v1/pos/items");
    // The three dishes are scripted once more while the hold is in place; the screen gets them
    // when the hold is released.
    backend.on("GET", "/api/v1/pos/items", [](const RecordedRequest &) {
        return FixtureReply::json(R"({"status": true, "items": [
            {"id": 11, "name": "Paneer Tikka", "price": "180", "type": "veg", "item_category_id": 3, "menu_id": 1, "is_available": 1},
            {"id": 12, "name": "Chicken 65", "price": "220", "type": "non-veg", "item_category_id": 3, "menu_id": 1, "is_available": 1,
             "variations": [{"id": 1, "variation": "Half", "price": "150"}, {"id": 2, "variation": "Full", "price": "260"}]},
            {"id": 13, "name": "Sweet Lassi", "price": "90", "type": "drink", "item_category_id": 4, "menu_id": 2, "is_available": 0}]})");
    });
    // Nothing here asks for a load: the view starts it by itself, which is why the held request
    // arrives after the screen is shown.
    auto *screen = new RestaurantMenuView(controller->pos(), controller->menu(), controller->outlet(), controller->session());
    host(screen, 1280, 900);
    ASSERT_TRUE(items.waitForRequest());
    EXPECT_EVENTUALLY(one(screen, QStringLiteral("menuLoadingCard")) != nullptr);
    // Until this line the reply cannot arrive, so the loading card could be checked without racing
    // against it.
    items.release();
    ASSERT_TRUE(spinUntil([&] { return shownCards(screen, QStringLiteral("dishCard")).size() == 3; }));
    EXPECT_EQ(one<QLabel>(screen, QStringLiteral("menuCountPill"))->text(), QStringLiteral("3 Dishes"));
    // A window of 1280 leaves the grid more than 1100, the width above which it has three columns.
    EXPECT_EQ(screen->gridColumns(), 3);
    // Dish 12 has a base price of 220, but its variations at 150 and 260 decide the text.
    EXPECT_TRUE(texts(screen, QStringLiteral("dishPrice")).contains(QStringLiteral("₹150.00 - ₹260.00")));

    // Menu drop-down: "All Menus" and the POS menus.
    auto *menus = one<QComboBox>(screen, QStringLiteral("menuFilter"));
    // "All Menus" stands in front of Lunch and Bar, which makes three entries and puts Bar at
    // index 2.
    ASSERT_EQ(menus->count(), 3);
    EXPECT_EQ(menus->itemText(0), QStringLiteral("All Menus"));
    EXPECT_EQ(menus->itemText(2), QStringLiteral("Bar"));

    // Diet pill, then the category chip, then the search.
    one<QPushButton>(screen, QStringLiteral("dietPill_drink"))->click();
    settle();
    // Sweet Lassi is the one drink among the three.
    EXPECT_EQ(shownCards(screen, QStringLiteral("dishCard")).size(), 1);
    // The diet goes back to all before the category is picked; with the drink filter still on,
    // category 3 would show nothing.
    one<QPushButton>(screen, QStringLiteral("dietPill_all"))->click();
    ASSERT_NE(one<QPushButton>(screen, QStringLiteral("categoryChip_3")), nullptr);
    one<QPushButton>(screen, QStringLiteral("categoryChip_3"))->click();
    settle();
    // Dishes 11 and 12 belong to category 3.
    EXPECT_EQ(shownCards(screen, QStringLiteral("dishCard")).size(), 2);
    one<QLineEdit>(screen, QStringLiteral("menuSearch"))->setText(QStringLiteral("nothing like this"));
    settle();
    EXPECT_NE(one(screen, QStringLiteral("menuEmptyCard")), nullptr);
    // The pill counts the whole catalogue and not the result, so it stays at 3 while no card
    // matches.
    EXPECT_EQ(one<QLabel>(screen, QStringLiteral("menuCountPill"))->text(), QStringLiteral("3 Dishes"));
    one<QLineEdit>(screen, QStringLiteral("menuSearch"))->setText(QStringLiteral("   "));
    settle();
    // Blanks end the search, but the category chip is still pressed, so two cards come back and
    // not three.
    EXPECT_EQ(shownCards(screen, QStringLiteral("dishCard")).size(), 2);

    // List layout; narrow widths give one column.
    one<QAbstractButton>(screen, QStringLiteral("listViewButton"))->click();
    settle();
    // The list shows the same two dishes, now as rows: switching the layout keeps the filters.
    EXPECT_EQ(shownCards(screen, QStringLiteral("dishRow")).size(), 2);
    grabToPng(screen->window(), QStringLiteral("catalogue_list"));
    one<QAbstractButton>(screen, QStringLiteral("gridViewButton"))->click();
    // A window of 700 is at or below the limit for a single column.
    screen->window()->resize(700, 900);
    settle();
    EXPECT_EQ(screen->gridColumns(), 1);
    grabToPng(screen->window(), QStringLiteral("catalogue_700"));
}

// A description measured once on one line at a wide card must still get all
// its lines where a narrower card wraps it, in the grid and in the list.
TEST_F(MenuScreensTest, DishCardsKeepEveryLineOfTheirDescriptionAtEveryWidth)
{
    // The short one first: its card is measured first and gives the height
    // of every card whose texts take as many lines.
    scriptCatalogue(R"({"status": true, "items": [
        {"id": 22, "name": "Jeera Rice", "description": "Cumin rice", "price": "120", "type": "veg",
         "item_category_id": 3, "menu_id": 1, "is_available": 1},
        {"id": 21, "name": "Dal Makhani", "description": "Black lentils in a tomato and cashew gravy, finished in butter",
         "price": "240", "type": "veg", "item_category_id": 3, "menu_id": 1, "is_available": 1}]})");
    auto *screen = new RestaurantMenuView(controller->pos(), controller->menu(), controller->outlet(), controller->session());
    // The screen starts at its widest, where the long description fits on one line, so that the
    // first heights measured are the small ones.
    host(screen, 2400, 900);
    ASSERT_TRUE(spinUntil([&] { return shownCards(screen, QStringLiteral("dishCard")).size() == 2; }));
    for (const char *layout : {"dishCard", "dishRow"}) {
        if (QLatin1String(layout) == QLatin1String("dishRow"))
            one<QAbstractButton>(screen, QStringLiteral("listViewButton"))->click();
        // These two record which cases really came up. If the description stayed on one line at
        // all widths, or wrapped at all of them, the height check would prove little.
        bool oneLine = false;
        bool wrapped = false;
        // The widths shrink step by step, so a height kept from a wider card would show as a line
        // cut off at the next width.
        for (int width : {2400, 1900, 1500, 1280, 1110, 900, 800, 600}) {
            SCOPED_TRACE(testing::Message() << layout << " at " << width);
            screen->window()->resize(width, 900);
            settle();
            // The label is looked up again at each width, since cards are reused and a pointer
            // from the last pass could belong to another dish by now.
            QLabel *description = nullptr;
            for (QWidget *card : shownCards(screen, QString::fromLatin1(layout)))
                for (auto *label : card->findChildren<QLabel *>(QStringLiteral("dishDescription")))
                    if (label->text().startsWith(QStringLiteral("Black lentils")))
                        description = label;
            ASSERT_NE(description, nullptr);
            // No line cut off (the label and the grid may round a line's
            // leading apart by a pixel).
            const int needed = description->heightForWidth(description->width());
            // Half a line is allowed for rounding. If a line is 16 high and two are needed, 32
            // minus 8 leaves 24: a label with both lines passes, and one that lost a line has 16
            // and fails.
            EXPECT_GT(description->height(), needed - description->fontMetrics().height() / 2);
            (needed > description->fontMetrics().height() * 3 / 2 ? wrapped : oneLine) = true;
        }
        // Both kinds must have been seen in the grid and again in the list, as the flags start
        // over with the layout.
        EXPECT_TRUE(oneLine);
        EXPECT_TRUE(wrapped);
    }
}

// A long catalogue is arranged by guessed heights and a dish is measured as
// it comes into view: the dishes far down, whose long texts no card showed
// before, get every line when scrolled to, in the grid and in the list, and
// no card overlaps the next.
TEST_F(MenuScreensTest, DishesScrolledIntoViewGetEveryLineOfTheirTexts)
{
    // Sixty dishes are far more than fit into the window, so the last ones have not been shown
    // before the test scrolls to them.
    Json items = Json::array();
    for (int i = 1; i <= 60; ++i) {
        Json dish{{"id", i}, {"name", "Dish " + std::to_string(i)}, {"price", "120"}, {"type", "veg"},
                  {"item_category_id", 3}, {"menu_id", 1}, {"is_available", 1}, {"description", "Short"}};
        // Dishes 55 to 60 are the long ones; the others share one short description.
        if (i > 54) {
            // Unlike any text measured before, long enough to wrap, and
            // of letters wider than most: more lines than the length says.
            std::string wide;
            // The word count varies from 9 to 11 with the id (57 gives 9, 55 gives 10, 56 gives
            // 11), so neighbouring long dishes need not have the same height.
            for (int word = 0; word < 9 + i % 3; ++word)
                wide += word % 2 ? "MWMWM " : "WWMMW ";
            dish["name"] = "NO " + std::to_string(i) + " " + wide;
            dish["description"] = wide + std::to_string(i);
        }
        items.push_back(dish);
    }
    // The dumped string is a temporary that lives until the end of this statement, which covers
    // the call that reads it.
    scriptCatalogue(Json{{"status", true}, {"items", items}}.dump().c_str());
    auto *screen = new RestaurantMenuView(controller->pos(), controller->menu(), controller->outlet(), controller->session());
    host(screen, 1280, 800);
    // All 60 dishes must be in the filtered list, but just one card has to be visible: cards exist
    // for what is near the view and not for the whole list.
    ASSERT_TRUE(spinUntil([&] { return screen->shownItems().size() == 60 && !shownCards(screen, QStringLiteral("dishCard")).isEmpty(); }));
    // The catalogue's scroll area is found by its type, as no object name is used for it here.
    auto *scroll = screen->findChild<RefreshScrollArea *>();
    ASSERT_NE(scroll, nullptr);
    for (const char *layout : {"dishCard", "dishRow"}) {
        SCOPED_TRACE(layout);
        if (QLatin1String(layout) == QLatin1String("dishRow"))
            one<QAbstractButton>(screen, QStringLiteral("listViewButton"))->click();
        settle();
        // Step down to the bottom, as the wheel does, until the last dish is in view.
        auto lastShown = [&] {
            for (QWidget *card : shownCards(screen, QString::fromLatin1(layout)))
                if (card->property("itemId").toString() == u"60")
                    return card;
            return static_cast<QWidget *>(nullptr);
        };
        // Each try moves 300 further and gives the event loop a turn to measure the dishes that
        // came into view. Measured heights replace guessed ones and can move the end of the page,
        // so the bar must be at its current maximum and the last dish must have a card.
        ASSERT_TRUE(spinUntil([&] {
            if (lastShown() && scroll->verticalScrollBar()->value() == scroll->verticalScrollBar()->maximum())
                return true;
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->value() + 300);
            return false;
        }));
        settle();
        QList<QWidget *> cards = shownCards(screen, QString::fromLatin1(layout));
        // Sorted from top to bottom and then left to right, so failures are reported in the order
        // a user sees the cards.
        std::sort(cards.begin(), cards.end(), [](QWidget *a, QWidget *b) {
            return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
        });
        // Counts the long dishes that were really on screen when the cards were checked.
        int longOnes = 0;
        for (QWidget *card : cards) {
            const int id = card->property("itemId").toInt();
            SCOPED_TRACE(id);
            for (const char *part : {"dishDescription", "dishName"}) {
                auto *label = card->findChild<QLabel *>(QString::fromLatin1(part));
                // A part can be missing from a card or be kept on one line on purpose; neither has
                // a wrapped height to compare.
                if (!label || !label->wordWrap())
                    continue;
                // heightForWidth tells what the wrapped text needs at the width the label was
                // given.
                const int needed = label->heightForWidth(label->width());
                EXPECT_GT(label->height(), needed - label->fontMetrics().height() / 2) << part;
            }
            // The card as tall as its texts need.
            EXPECT_GE(card->height(), card->heightForWidth(card->width()) - 1);
            // A bool adds 0 or 1, so this counts the cards with an id above 54.
            longOnes += id > 54;
            // All pairs are compared, which also catches a card that overlaps one further away
            // than its neighbour.
            for (QWidget *other : cards)
                if (other != card)
                    EXPECT_FALSE(card->geometry().intersects(other->geometry()));
        }
        // Without this the test could pass on short dishes alone. Two long ones are asked for
        // because the number in view at the end depends on their heights.
        EXPECT_GE(longOnes, 2);
    }
}

// A dish picture can come from the backend, be missing there, be a bundled asset or be of a kind
// that is not loaded. The first ends as a picture and the other three as a placeholder.
TEST_F(MenuScreensTest, DishPictureLoadsFromTheBackendAndFallsBack)
{
    // The picture is made in memory: QImage writes real PNG bytes through the buffer into png, so
    // the backend serves something that decodes.
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    backend.on("GET", "/user-uploads/item/dal.png", FixtureReply::text(200, png, "image/png"));
    // The loader is shared by the whole process. Emptying it makes sure the picture is fetched
    // here, which the request count at the end relies on.
    ImageLoader::instance().clear();

    DishPicture network(82);
    network.setAddress(QStringLiteral("dal.png"));
    // The bare name is completed with the upload folder at once, before any reply.
    EXPECT_EQ(network.resolvedAddress(), backend.baseUrl() + QStringLiteral("/user-uploads/item/dal.png"));
    // The state changes when the reply has arrived and decoded, so it has to be waited for.
    EXPECT_TRUE(spinUntil([&] { return network.state() == DishPicture::State::picture; }));

    DishPicture missing(48);
    missing.setAddress(QStringLiteral("gone.png")); // the backend answers 404
    EXPECT_TRUE(spinUntil([&] { return missing.state() == DishPicture::State::placeholder; }));
    DishPicture asset(48);
    asset.setAddress(QStringLiteral("assets/images/no_such_dish.png"));
    // The asset and the SVG are checked right after setAddress, without waiting: neither depends
    // on an answer from the network.
    EXPECT_EQ(asset.state(), DishPicture::State::placeholder);
    DishPicture svg(48);
    svg.setAddress(QStringLiteral("https://cdn.example.com/FOOD.SVG"));
    EXPECT_EQ(svg.state(), DishPicture::State::placeholder);
    // One widget asked for this picture, and it was fetched once.
    EXPECT_EQ(backend.count("GET", "/user-uploads/item/dal.png"), 1);
}

// An empty restaurant must still give a usable page, and pulling to refresh during the first load
// must not leave the spinner turning.
TEST_F(MenuScreensTest, EmptyCatalogueOffersAllMenusOnlyAndRefreshEndsWithTheRunningLoad)
{
    scriptCatalogue(R"({"status": true, "items": []})");
    // Scripted after scriptCatalogue, so it replaces the two menus from there.
    backend.on("GET", "/api/v1/pos/menus", FixtureReply::json(R"({"status": true, "menus": []})"));
    // Holding one of the catalogue's requests keeps the whole first load running for as long as
    // the test wants.
    auto menus = backend.hold("GET", "/api/v1/pos/menus");
    auto *screen = new RestaurantMenuView(controller->pos(), controller->menu(), controller->outlet(), controller->session());
    host(screen, 1000, 800);
    ASSERT_TRUE(menus.waitForRequest());
    // A pull while the first load runs ends at once.
    screen->refresh();
    settle();
    // The menus request is still held here, so the pull ended without waiting for the load it met.
    EXPECT_FALSE(screen->isRefreshing());
    menus.release();
    // The loading flag belongs to the store and goes off when all of the load has ended; the empty
    // card is looked for after that.
    ASSERT_TRUE(spinUntil([&] { return !controller->menu().isMenuLoading.value(); }));
    settle();
    EXPECT_NE(one(screen, QStringLiteral("menuEmptyCard")), nullptr);
    // With no menus from the backend the drop-down keeps its first entry and nothing else.
    EXPECT_EQ(one<QComboBox>(screen, QStringLiteral("menuFilter"))->count(), 1);
    EXPECT_EQ(screen->_dynamicMenusList().first().second, QStringLiteral("All Menus"));
}

// Two changes made from a card: the switch, which acts at once, and the bin, which asks first.
// Both are checked at the backend and in the store.
TEST_F(MenuScreensTest, AvailabilitySwitchAndDeleteGoThroughTheController)
{
    // The stores are filled before the screen is built, and the routes for the two changes are
    // added afterwards.
    loadCatalogue();
    backend.on("POST", "/api/v1/menu-items/11/toggle-status", FixtureReply::json(R"({"status": true})"));
    backend.on("DELETE", "/api/v1/menu-items/13", FixtureReply::json(R"({"status": true})"));
    auto *screen = new RestaurantMenuView(controller->pos(), controller->menu(), controller->outlet(), controller->session());
    host(screen, 1280, 900);
    ASSERT_TRUE(spinUntil([&] { return shownCards(screen, QStringLiteral("dishCard")).size() == 3; }));
    grabToPng(screen->window(), QStringLiteral("catalogue_1280"));

    // The first card is dish 11, which is available, so its switch must be on before the click.
    auto *card = shownCards(screen, QStringLiteral("dishCard")).first();
    auto *toggle = one<QAbstractButton>(card, QStringLiteral("availabilitySwitch"));
    ASSERT_TRUE(toggle->isChecked());
    toggle->click();
    ASSERT_TRUE(spinUntil([&] { return backend.count("POST", "/api/v1/menu-items/11/toggle-status") == 1; }));
    // The request carries the state wanted and not just "flip": 0 for switching off.
    EXPECT_EQ(backend.last("POST", "/api/v1/menu-items/11/toggle-status")->json()["is_available"], 0);
    EXPECT_FALSE(controller->pos().menuItems.value().first().isAvailable);

    // Delete: Cancel does nothing; Delete sends and removes.
    auto cardOf = [&](const QString &id) -> QWidget * {
        // The card is searched for when it is needed, because the page may reuse or rebuild its
        // cards after a change.
        for (auto *c : shownCards(screen, QStringLiteral("dishCard")))
            if (c->property("itemId").toString() == id)
                return c;
        return nullptr;
    };
    one<QAbstractButton>(cardOf(QStringLiteral("13")), QStringLiteral("deleteDishButton"))->click();
    auto *dialog = openDialog(QStringLiteral("deleteMenuItemDialog"));
    ASSERT_NE(dialog, nullptr);
    // The question names the dish, so a bin pressed on the wrong card would be noticed.
    EXPECT_EQ(one<QLabel>(dialog, QStringLiteral("dialogMessage"))->text(),
              QStringLiteral("Are you sure you want to delete \"Sweet Lassi\" from the menu catalog? This action will remove it "
                             "from POS and customer ordering."));
    clickIn(dialog, QStringLiteral("deleteButton"));
    // The dish leaves the store after the backend has agreed; waiting for two dishes therefore
    // covers the request as well.
    ASSERT_TRUE(spinUntil([&] { return controller->pos().menuItems.value().size() == 2; }));
    EXPECT_EQ(backend.count("DELETE", "/api/v1/menu-items/13"), 1);
    EXPECT_EQ(lastToastText(), QStringLiteral("Sweet Lassi removed from menu catalog"));
    // The pill follows the store a moment later, when the screen has updated.
    EXPECT_TRUE(spinUntil([&] { return one<QLabel>(screen, QStringLiteral("menuCountPill"))->text() == QStringLiteral("2 Dishes"); }));
}

// Takes the add sheet through its two refusals and then a full save. It checks the request's
// fields, the new dish in the store and its card.
TEST_F(MenuScreensTest, QuickAddSheetValidatesAndCreates)
{
    loadCatalogue();
    // The id 77 in this reply is what the new dish must be known by later on.
    backend.on("POST", "/api/v1/menu-items", FixtureReply::json(R"({"status": true, "menu_item": {"id": 77}})"));
    auto *screen = new RestaurantMenuView(controller->pos(), controller->menu(), controller->outlet(), controller->session());
    host(screen, 1280, 900);
    one<QPushButton>(screen, QStringLiteral("addMenuItemButton"))->click();
    auto *sheet = openDialog(QStringLiteral("addMenuItemSheet"));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->card()->width(), 520);
    // The first menu is already picked, so a user who changes nothing still sends one.
    EXPECT_EQ(one<QComboBox>(sheet, QStringLiteral("menuPicker"))->currentText(), QStringLiteral("Lunch"));
    // Saving the untouched sheet complains about the name; once a name is in, the same button
    // complains about the price.
    clickIn(sheet, QStringLiteral("saveButton"));
    EXPECT_EQ(lastToastText(), QStringLiteral("Please enter dish name"));
    one<QLineEdit>(sheet, QStringLiteral("itemName"))->setText(QStringLiteral("Masala Dosa"));
    clickIn(sheet, QStringLiteral("saveButton"));
    EXPECT_EQ(lastToastText(), QStringLiteral("Please enter a valid price"));
    // Variations on: the default rows, "Full" priced from the base field.
    one<QLineEdit>(sheet, QStringLiteral("basePrice"))->setText(QStringLiteral("120"));
    // The base price is typed before the switch is turned on, because the rows are filled at that
    // moment and "Full" takes the 120.
    one<QAbstractButton>(sheet, QStringLiteral("variationsSwitch"))->click();
    const auto rows = named(sheet, QStringLiteral("variationRow"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(one<QLineEdit>(rows[1], QStringLiteral("variationPrice"))->text(), QStringLiteral("120"));
    settleAnimations(sheet); // the sheet has slid in
    // The restaurant's taxes come ticked: the new dish is not GST-free unless unticked.
    EXPECT_TRUE(spinUntil([&] {
        // The two taxes come from their own request and are ticked when it is in, so the chip is
        // waited for before saving.
        return one<QLabel>(sheet, QStringLiteral("taxStatusChip"))->text() == QStringLiteral("2 Selected");
    }));
    grabToPng(screen->window(), QStringLiteral("quick_add_sheet"));
    clickIn(sheet, QStringLiteral("saveButton"));
    ASSERT_TRUE(spinUntil([&] { return backend.count("POST", "/api/v1/menu-items") == 1; }));
    const Json body = backend.last("POST", "/api/v1/menu-items")->json();
    EXPECT_EQ(body["name"], "Masala Dosa");
    EXPECT_EQ(body["taxes"], Json::parse("[1, 2]"));
    EXPECT_EQ(body["description"], "") << "no description is made up for the dish";
    // The first variation prices the dish, so 160.00 is sent and not the 120 typed as base price.
    // Prices travel as text with two decimals.
    EXPECT_EQ(body["price"], "160.00");
    EXPECT_EQ(body["variations"].size(), 2u);
    // Menu and category are sent as numbers: Lunch is 1 and Starters is 3.
    EXPECT_EQ(body["menu_id"], 1);
    EXPECT_EQ(body["category_id"], 3);
    // The sheet closes once the backend has accepted the dish, not when the button is pressed.
    EXPECT_TRUE(spinUntil([&] { return openDialog(QStringLiteral("addMenuItemSheet")) == nullptr; }));
    EXPECT_EQ(lastToastText(), QStringLiteral("Dish \"Masala Dosa\" created successfully!"));
    // The new dish stands first in the store and has the backend's id instead of the temporary one
    // made by the sheet.
    EXPECT_EQ(controller->pos().menuItems.value().first().id, QStringLiteral("77"));
    // The new card names the picked category, not its id.
    ASSERT_TRUE(spinUntil([&] {
        // The card appears after the store has changed, so the search is repeated until dish 77 is
        // there with its tag.
        for (auto *card : shownCards(screen, QStringLiteral("dishCard")))
            if (card->property("itemId").toString() == u"77")
                return one<ElidedLabel>(card, QStringLiteral("dishCategoryTag"))->text() == QStringLiteral("STARTERS");
        return false;
    }));
}

TEST_F(MenuScreensTest, QuickAddSheetFitsANarrowWindow)
{
    // At most 500 wide the sheet takes 90 % of the window; the food-type chips
    // wrap instead of pushing the fields and the save button out of the card.
    loadCatalogue();
    auto *screen = new RestaurantMenuView(controller->pos(), controller->menu(), controller->outlet(), controller->session());
    // Ninety percent of 460 is 414, the card width expected below.
    host(screen, 460, 900);
    one<QPushButton>(screen, QStringLiteral("addMenuItemButton"))->click();
    auto *sheet = openDialog(QStringLiteral("addMenuItemSheet"));
    ASSERT_NE(sheet, nullptr);
    settle();
    QFrame *card = sheet->card();
    EXPECT_EQ(card->width(), 414);
    // The widget's right edge is translated into the card's coordinates and must not lie beyond
    // the card. Visibility is part of the check, since the position of a hidden widget says
    // nothing.
    auto inside = [card](QWidget *w) { return w->isVisible() && w->mapTo(card, QPoint(w->width(), 0)).x() <= card->width(); };
    // Direct children are the chips themselves; a deep search would also return whatever is inside
    // them.
    const auto chips = one(sheet, QStringLiteral("foodTypeChips"))->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(chips.size(), 5);
    for (auto *chip : chips)
        EXPECT_TRUE(inside(chip));
    EXPECT_TRUE(inside(one(sheet, QStringLiteral("saveButton"))));
    EXPECT_TRUE(inside(one(sheet, QStringLiteral("itemName"))));
}

TEST_F(MenuScreensTest, BulkUploadSheetFitsANarrowWindow)
{
    // 96 % of a window under 520: the column notes and the chips of what
    // exists wrap, so the "Required" badges stay inside the sheet.
    scriptCatalogue();
    auto *screen = newMenusPage();
    host(screen, 420, 900);
    // The count on the button shows that the page's own load has finished, so the sheet opens with
    // categories and menus to list.
    ASSERT_TRUE(spinUntil([&] { return screen->viewItemsButton()->text() == QStringLiteral("View Items (3)"); }));
    one<QPushButton>(screen, QStringLiteral("bulkUploadButton"))->click();
    auto *sheet = openDialog(QStringLiteral("bulkUploadSheet"));
    ASSERT_NE(sheet, nullptr);
    settle();
    QFrame *card = sheet->card();
    // 420 times 0.96 is 403.2, cut to whole pixels.
    EXPECT_EQ(card->width(), 403);
    // Gives a widget's right edge in the card's coordinates, however deeply it is nested.
    auto right = [card](QWidget *w) { return w->mapTo(card, QPoint(w->width(), 0)).x(); };
    const auto badges = named(sheet, QStringLiteral("requiredBadge"));
    // The number is asserted first, because the loop after it would pass on an empty list.
    ASSERT_EQ(badges.size(), 4);
    for (auto *badge : badges)
        EXPECT_LE(right(badge), card->width());
    // The boxes keep the body's margin on the right.
    for (const char *name : {"instructionsBox", "availableBox", "fileBox", "stationBox"})
        EXPECT_LE(right(one(sheet, QString::fromLatin1(name))), card->width() - 16) << name;
}

// After a refusal the user must be able to correct the entry and save again, so the sheet, its
// texts and the button are checked, and the store must be unchanged.
TEST_F(MenuScreensTest, RefusedDishKeepsTheSheetAndItsEntries)
{
    loadCatalogue();
    // The refusal comes as status false in an ordinary answer, not as an HTTP error.
    backend.on("POST", "/api/v1/menu-items", FixtureReply::json(R"({"status": false, "message": "Duplicate dish"})"));
    auto *screen = new RestaurantMenuView(controller->pos(), controller->menu(), controller->outlet(), controller->session());
    host(screen, 1280, 900);
    one<QPushButton>(screen, QStringLiteral("addMenuItemButton"))->click();
    auto *sheet = openDialog(QStringLiteral("addMenuItemSheet"));
    ASSERT_NE(sheet, nullptr);
    one<QLineEdit>(sheet, QStringLiteral("itemName"))->setText(QStringLiteral("Idli"));
    one<QLineEdit>(sheet, QStringLiteral("basePrice"))->setText(QStringLiteral("40"));
    // A new dish is saved once the restaurant's taxes are in and ticked.
    ASSERT_TRUE(spinUntil([&] { return !controller->outlet().isTaxesLoading.value(); }));
    auto *save = one<QPushButton>(sheet, QStringLiteral("saveButton"));
    save->click();
    // No events run between the click and this check, so the button has to be disabled within the
    // click itself.
    EXPECT_FALSE(save->isEnabled()) << "no second save while the first is in flight";
    // The button coming back marks the end of the request.
    ASSERT_TRUE(spinUntil([&] { return save->isEnabled(); }));
    EXPECT_EQ(lastToastText(), QStringLiteral("Duplicate dish"));
    // Comparing the pointer shows that it is the same sheet and not a new one opened after the
    // failure.
    EXPECT_EQ(openDialog(QStringLiteral("addMenuItemSheet")), sheet);
    EXPECT_EQ(one<QLineEdit>(sheet, QStringLiteral("itemName"))->text(), QStringLiteral("Idli"));
    // The three dishes of the catalogue are still all there is: the refused one was not left
    // behind.
    EXPECT_EQ(controller->pos().menuItems.value().size(), 3);
}

// A deletion the backend refuses must not be announced as done first and taken back later.
TEST_F(MenuScreensTest, DeletingACategoryReportsOnlyTheOutcome)
{
    loadCatalogue();
    backend.on("DELETE", "/api/v1/item-categories/4", FixtureReply::json(R"({"status": false, "message": "Category has dishes"})"));
    auto *screen = new RestaurantCategoriesView(controller->menu(), controller->session());
    host(screen, 900, 800);
    // The row has the category's id in its object name, so waiting for it also tells that the list
    // has loaded.
    ASSERT_TRUE(spinUntil([&] { return one(screen, QStringLiteral("categoryRow_4")) != nullptr; }));
    one<QAbstractButton>(one(screen, QStringLiteral("categoryRow_4")), QStringLiteral("deleteCategoryButton"))->click();
    auto *dialog = openDialog(QStringLiteral("deleteCategoryDialog"));
    ASSERT_NE(dialog, nullptr);
    clickIn(dialog, QStringLiteral("deleteButton"));
    // Waits for the first notice of any kind, so that a success notice shown too early would end
    // the wait and be caught below.
    ASSERT_TRUE(spinUntil([&] { return notice::last().has_value(); }));
    // The whole history is searched, since a later notice would hide an earlier one from last().
    for (const auto &toast : notice::history())
        EXPECT_NE(toast.kind, ToastKind::success) << toast.text.toStdString();
    EXPECT_EQ(lastToastText(), QStringLiteral("Category has dishes"));
    // Both categories are still listed.
    EXPECT_EQ(controller->menu().itemCategories.value().size(), 2);
}

// Opens the sheet for dish 12, which has variations, no taxes and is hidden from guests, and
// follows each of these from the prefill to the request.
TEST_F(MenuScreensTest, EditSheetPrefillsTicksTaxesAndUpdates)
{
    loadCatalogue();
    backend.on("POST", "/api/v1/menu-items/12", FixtureReply::json(R"({"status": true})"));
    auto *screen = new RestaurantMenuView(controller->pos(), controller->menu(), controller->outlet(), controller->session());
    host(screen, 1280, 900);
    // Looked up by id and not by position, as dish 12 is not the first card.
    QWidget *card = nullptr;
    for (auto *c : shownCards(screen, QStringLiteral("dishCard")))
        if (c->property("itemId").toString() == u"12")
            card = c;
    ASSERT_NE(card, nullptr);
    one<QAbstractButton>(card, QStringLiteral("editDishButton"))->click();
    auto *sheet = openDialog(QStringLiteral("editMenuItemSheet"));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->card()->width(), 450);
    EXPECT_EQ(one<QLineEdit>(sheet, QStringLiteral("itemName"))->text(), QStringLiteral("Chicken 65"));
    EXPECT_EQ(named(sheet, QStringLiteral("variationRow")).size(), 2);
    EXPECT_EQ(one<QComboBox>(sheet, QStringLiteral("categoryPicker"))->currentText(), QStringLiteral("Starters"));
    // The dish is hidden from the guests: the switch starts off.
    EXPECT_FALSE(one<QAbstractButton>(sheet, QStringLiteral("customerSiteSwitch"))->isChecked());
    // With variations on, the base price is the first variation's and
    // cannot be typed.
    auto *basePrice = one<QLineEdit>(sheet, QStringLiteral("basePrice"));
    EXPECT_FALSE(basePrice->isEnabled());
    // "Half" at 150 is the first variation; the dish's own 220 is put back when the variations go.
    EXPECT_EQ(basePrice->text(), QStringLiteral("150"));
    // Dish 12 came without taxes and stays so: the restaurant's taxes are ticked for new dishes,
    // not for stored ones.
    EXPECT_EQ(one<QLabel>(sheet, QStringLiteral("taxStatusChip"))->text(), QStringLiteral("Tax Free (0% GST)"));
    // The rows appear when the taxes have loaded.
    ASSERT_TRUE(spinUntil([&] { return one(sheet, QStringLiteral("taxRow_1")) != nullptr; }));
    EXPECT_EQ(texts(sheet, QStringLiteral("taxRate")), (QStringList{QStringLiteral("2.50%"), QStringLiteral("2.50%")}));
    // Ticks tax 2, the one expected in the request at the end.
    one<QCheckBox>(one(sheet, QStringLiteral("taxRow_2")), QStringLiteral("taxCheck"))->click();
    EXPECT_TRUE(spinUntil([&] { return one<QLabel>(sheet, QStringLiteral("taxStatusChip"))->text() == QStringLiteral("1 Selected"); }));
    // A tap anywhere on a row toggles it as well, inside the sheet's body that scrolls by dragging.
    for (const char *chip : {"2 Selected", "1 Selected"}) {
        QWidget *row = one(sheet, QStringLiteral("taxRow_1"));
        // The click goes to a point in the middle of the row, so the row has to be scrolled into
        // view first.
        one<QScrollArea>(sheet, QStringLiteral("sheetBody"))->ensureWidgetVisible(row);
        settle();
        // The middle lies away from the check box, so it is the row itself that must react.
        QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(row->width() / 2, row->height() / 2));
        EXPECT_TRUE(spinUntil([&] { return one<QLabel>(sheet, QStringLiteral("taxStatusChip"))->text() == QString::fromLatin1(chip); }))
            << chip;
    }
    grabToPng(screen->window(), QStringLiteral("edit_sheet"));

    // Removing both rows turns the variations off: saved without them.
    for (int i = 0; i < 2; ++i) {
        one<QAbstractButton>(named(sheet, QStringLiteral("variationRow")).first(), QStringLiteral("removeVariationButton"))->click();
        settle();
    }
    EXPECT_FALSE(one<QAbstractButton>(sheet, QStringLiteral("variationsSwitch"))->isChecked());
    EXPECT_TRUE(basePrice->isEnabled());
    // With no variations left the field is free again and shows the dish's own price, not the last
    // variation's.
    EXPECT_EQ(basePrice->text(), QStringLiteral("220"));
    basePrice->setText(QStringLiteral("240"));
    clickIn(sheet, QStringLiteral("saveButton"));
    ASSERT_TRUE(spinUntil([&] { return backend.count("POST", "/api/v1/menu-items/12") == 1; }));
    const Json body = backend.last("POST", "/api/v1/menu-items/12")->json();
    EXPECT_EQ(body["price"], "240.00");
    // The field is missing altogether rather than sent as an empty list.
    EXPECT_FALSE(body.contains("variations"));
    EXPECT_EQ(body["taxes"], Json::parse("[2]"));
    // The switch was not touched, so the hidden dish must stay hidden; a default of 1 here would
    // publish it.
    EXPECT_EQ(body["show_on_customer_site"], 0);
    EXPECT_TRUE(spinUntil([&] { return openDialog(QStringLiteral("editMenuItemSheet")) == nullptr; }));
}

// The dish dialog says what came of a save as it ends, once, whether or not
// its page is still there: the screen's words when the backend took it, the
// refusal's text or the client's otherwise (the dish as it was). Held
// replies are answered after the page closed; with no connection the sheet
// stays open with what was typed.
TEST_F(MenuScreensTest, EditSheetSaysWhatCameOfTheSaveAsItEnds)
{
    // Each row gives the reply, the notice expected and the name the store must hold for dish 12
    // afterwards.
    const struct {
        const char *name;
        std::optional<FixtureReply> reply; // none: no connection
        ToastKind kind;
        QString words; // the notice, or how it begins for the client's words
        QString dishAfter;
    } rows[] = {
        {"taken after the page closed", FixtureReply::json(R"({"status": true})"), ToastKind::success,
         QStringLiteral("Dish \"Chicken 65 Dry\" updated successfully!"), QStringLiteral("Chicken 65 Dry")},
        {"refused after the page closed", FixtureReply::json(R"({"status": false, "message": "Dish is locked"})", 409),
         ToastKind::error, QStringLiteral("Dish is locked"), QStringLiteral("Chicken 65")},
        {"no connection", std::nullopt, ToastKind::error, QStringLiteral("Connection error: "), QStringLiteral("Chicken 65")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Loading again at the start of a row undoes the rename that an accepted save left in the
        // store.
        loadCatalogue();
        auto *screen = new RestaurantMenuView(controller->pos(), controller->menu(), controller->outlet(), controller->session());
        // Guarded, because the branch with a reply deletes the window half way; the delete at the
        // end of the row then does nothing.
        QPointer<QWidget> window = host(screen, 1280, 900);
        QWidget *card = nullptr;
        // The card is waited for, since this screen is built anew for each row.
        ASSERT_TRUE(spinUntil([&] {
            for (auto *c : shownCards(screen, QStringLiteral("dishCard")))
                if (c->property("itemId").toString() == u"12")
                    card = c;
            return card != nullptr;
        }));
        one<QAbstractButton>(card, QStringLiteral("editDishButton"))->click();
        auto *sheet = openDialog(QStringLiteral("editMenuItemSheet"));
        ASSERT_NE(sheet, nullptr);
        ASSERT_TRUE(spinUntil([&] { return one(sheet, QStringLiteral("taxRow_1")) != nullptr; }));
        one<QLineEdit>(sheet, QStringLiteral("itemName"))->setText(QStringLiteral("Chicken 65 Dry"));
        // Notices from loading or from the row before must not count, as exactly one is expected
        // later.
        notice::clearHistory();
        if (!row.reply) {
            // Nothing listens at this address, so the request fails without any answer. The
            // working address is put back before the next row loads its catalogue.
            AppSettings::setBackendBaseUrl(FixtureBackend::closedBaseUrl());
            clickIn(sheet, QStringLiteral("saveButton"));
            ASSERT_TRUE(spinUntil([&] { return notice::last().has_value(); }));
            // The dialog and the name typed must both survive a failed connection, so the user can
            // press Save again.
            EXPECT_EQ(openDialog(QStringLiteral("editMenuItemSheet")), sheet);
            EXPECT_EQ(one<QLineEdit>(sheet, QStringLiteral("itemName"))->text(), QStringLiteral("Chicken 65 Dry"));
            AppSettings::setBackendBaseUrl(backend.baseUrl());
        } else {
            backend.on("POST", "/api/v1/menu-items/12", *row.reply);
            // The hold lets the request reach the backend but keeps back its answer, which gives
            // the test time to close the page.
            auto held = backend.hold("POST", "/api/v1/menu-items/12");
            clickIn(sheet, QStringLiteral("saveButton"));
            ASSERT_TRUE(held.waitForRequest());
            EXPECT_TRUE(notice::history().isEmpty()) << "nothing is said before the backend answered";
            // Closes the page with the save still under way. Neither the screen nor its card or
            // sheet is used after this line.
            delete window;
            held.release();
            // Waiting for the network to fall idle as well leaves time for a second notice, which
            // the size check below would count.
            ASSERT_TRUE(spinUntil([&] { return notice::last().has_value() && networkIdle(); }));
        }
        ASSERT_EQ(notice::history().size(), 1) << lastToastText().toStdString();
        EXPECT_EQ(notice::last()->kind, row.kind);
        // For a reply the whole text must match. Without a connection just the beginning is
        // compared, because the rest is the network's own wording.
        EXPECT_TRUE(row.reply ? lastToastText() == row.words : lastToastText().startsWith(row.words))
            << lastToastText().toStdString();
        QString dish;
        // The store is read directly, as there may be no screen left to look at.
        for (const RestaurantMenuItem &item : controller->pos().menuItems.value())
            if (item.id == u"12")
                dish = item.name;
        EXPECT_EQ(dish, row.dishAfter);
        delete window;
    }
}

// Uses a picked photo twice: sent along with a new dish, then picked and dropped again while
// editing a dish that already has a picture.
TEST_F(MenuScreensTest, PhotosArePickedSentAndRemovedLocally)
{
    // One dish with a stored picture on another host; the address must come out of the edit
    // unchanged.
    scriptCatalogue(R"({"status": true, "items": [
        {"id": 21, "name": "Rasam", "price": "60", "type": "veg", "item_category_id": 3, "menu_id": 1, "is_available": 1,
         "image": "https://cdn.example.com/rasam.png"}]})");
    await(controller->menu().fetchMenuItemsApi(false));
    backend.on("POST", "/api/v1/menu-items", FixtureReply::json(R"({"status": true, "menu_item": {"id": 90}})"));
    backend.on("POST", "/api/v1/menu-items/21", FixtureReply::json(R"({"status": true})"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dosa.png"));
    // A real image file is needed, since the preview has to decode it before it counts as a
    // picture.
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::yellow);
    ASSERT_TRUE(image.save(path));
    // Stands in for the platform's file selector: it answers pickImage with the path at once and
    // records the arguments of the call.
    FakeChannel selector(QString::fromLatin1(engine::channel::kFileSelector));
    selector.on(QStringLiteral("pickImage"), QVariant(path));

    auto *screen = new RestaurantMenuView(controller->pos(), controller->menu(), controller->outlet(), controller->session());
    host(screen, 1280, 900);
    one<QPushButton>(screen, QStringLiteral("addMenuItemButton"))->click();
    auto *sheet = openDialog(QStringLiteral("addMenuItemSheet"));
    ASSERT_NE(sheet, nullptr);
    clickIn(sheet, QStringLiteral("uploadImageButton"));
    ASSERT_TRUE(spinUntil([&] { return one<DishPicture>(sheet, QStringLiteral("photoPreview"))->state() == DishPicture::State::picture; }));
    // The selector is asked to limit the picture to a width of 1200.
    const QVariantMap asked = selector.callsOf(QStringLiteral("pickImage")).first().arguments.toMap();
    EXPECT_EQ(asked.value(QStringLiteral("maxWidth")).toInt(), 1200);
    EXPECT_TRUE(one(sheet, QStringLiteral("removePhotoButton"))->isVisible());
    // The button lies on the photo, so its white text needs a fill of its own behind it.
    EXPECT_TRUE(paintsAgainstItsText(one(sheet, QStringLiteral("removePhotoButton")), Qt::white));
    one<QLineEdit>(sheet, QStringLiteral("itemName"))->setText(QStringLiteral("Dosa"));
    one<QLineEdit>(sheet, QStringLiteral("basePrice"))->setText(QStringLiteral("70"));
    // A new dish waits for the restaurant's taxes, so saving starts when they are in.
    ASSERT_TRUE(spinUntil([&] { return !controller->outlet().isTaxesLoading.value(); }));
    clickIn(sheet, QStringLiteral("saveButton"));
    ASSERT_TRUE(spinUntil([&] { return backend.count("POST", "/api/v1/menu-items") == 1; }));
    // With a file the dish travels as a multipart body, and the part must carry the name of the
    // picked file. If the check fails, the first 400 bytes are printed.
    const QByteArray multipart = backend.last("POST", "/api/v1/menu-items")->body;
    EXPECT_TRUE(multipart.contains("name=\"image\"; filename=\"dosa.png\"")) << multipart.left(400).toStdString();
    ASSERT_TRUE(spinUntil([&] { return openDialog(QStringLiteral("addMenuItemSheet")) == nullptr; }));

    // Edit: the stored picture offers no "Remove Photo" (the update cannot
    // clear it); a newly picked one can be dropped, and the stored one stays.
    QWidget *card = nullptr;
    // The list is laid out again after the new dish came in, so the card is searched for until it
    // shows.
    ASSERT_TRUE(spinUntil([&] {
        for (auto *c : shownCards(screen, QStringLiteral("dishCard")))
            if (c->property("itemId").toString() == u"21")
                card = c;
        return card != nullptr;
    }));
    one<QAbstractButton>(card, QStringLiteral("editDishButton"))->click();
    auto *edit = openDialog(QStringLiteral("editMenuItemSheet"));
    ASSERT_NE(edit, nullptr);
    EXPECT_FALSE(one(edit, QStringLiteral("removePhotoButton"))->isVisible());
    clickIn(edit, QStringLiteral("uploadImageButton"));
    // The button comes up with the picked photo; before that the stored one had left it hidden.
    ASSERT_TRUE(spinUntil([&] { return one(edit, QStringLiteral("removePhotoButton"))->isVisible(); }));
    clickIn(edit, QStringLiteral("removePhotoButton"));
    EXPECT_FALSE(one(edit, QStringLiteral("removePhotoButton"))->isVisible());
    clickIn(edit, QStringLiteral("saveButton"));
    ASSERT_TRUE(spinUntil([&] { return backend.count("POST", "/api/v1/menu-items/21") == 1; }));
    // With the picked photo dropped the update goes out as plain JSON again, and it says nothing
    // about the picture.
    const Json body = backend.last("POST", "/api/v1/menu-items/21")->json();
    EXPECT_FALSE(body.contains("image"));
    ASSERT_TRUE(spinUntil([&] { return openDialog(QStringLiteral("editMenuItemSheet")) == nullptr; }));
    // The stored address is still in place after the update was accepted.
    for (const auto &item : controller->pos().menuItems.value())
        if (item.id == u"21")
            EXPECT_EQ(item.imageUrl, QStringLiteral("https://cdn.example.com/rasam.png"));
}

// The editor can add a category without leaving the form. The name typed is taken as the choice,
// even though the picker does not list it yet.
TEST_F(MenuScreensTest, EditorQuickAddCategorySelectsTheTypedName)
{
    scriptCatalogue();
    await(controller->menu().fetchMenuItemsApi(false));
    backend.on("POST", "/api/v1/item-categories", FixtureReply::json(R"({"status": true})"));
    // Replaced after the first load, so the reload that follows the new category finds Pasta under
    // id 9.
    backend.on("GET", "/api/v1/item-categories",
               FixtureReply::json(R"({"status": true, "item_categories": [{"id": 3, "category_name": "Starters"}, {"id": 9, "category_name": "Pasta"}]})"));
    auto *form = newItemForm();
    host(form, 1100, 1000);
    // A new form starts with the first category of the list.
    EXPECT_EQ(one<QComboBox>(form, QStringLiteral("categoryPicker"))->currentText(), QStringLiteral("Starters"));
    one<QAbstractButton>(form, QStringLiteral("quickAddCategoryButton"))->click();
    auto *dialog = openDialog(QStringLiteral("quickAddCategoryDialog"));
    ASSERT_NE(dialog, nullptr);
    clickIn(dialog, QStringLiteral("addButton"));
    EXPECT_EQ(openDialog(QStringLiteral("quickAddCategoryDialog")), dialog) << "an empty name keeps the dialog open";
    // The padding must be gone both in the request and in the form's state.
    one<QLineEdit>(dialog, QStringLiteral("categoryNameField"))->setText(QStringLiteral(" Pasta "));
    clickIn(dialog, QStringLiteral("addButton"));
    // The state holds the name here, where a category picked from the list is held by its id.
    ASSERT_TRUE(spinUntil([&] { return form->state().selectedCategory == QStringLiteral("Pasta"); }));
    EXPECT_EQ(backend.last("POST", "/api/v1/item-categories")->json(), Json::parse(R"({"category_name": "Pasta"})"));
    // POS categories come first, so the typed name matches no option yet.
    EXPECT_EQ(one<QComboBox>(form, QStringLiteral("categoryPicker"))->currentIndex(), 0);
}

// Sort Categories lets its list take the room its rows need: at 1366 × 768
// six categories are all in view, none behind a scroll.
TEST_F(MenuScreensTest, SortCategoriesShowsEveryRowWhereTheWindowHasRoom)
{
    loadCatalogue();
    // The nested braces below become one JSON object for each category, with id and name as its
    // fields.
    Json categories = Json::array();
    for (int i = 1; i <= 6; ++i)
        categories.push_back({{"id", i}, {"category_name", "Category " + std::to_string(i)}});
    backend.on("GET", "/api/v1/item-categories", FixtureReply::json(Json{{"status", true}, {"item_categories", categories}}));
    // This second load replaces the two categories from loadCatalogue with the six.
    await(controller->menu().fetchItemCategoriesApi());
    auto *screen = new RestaurantCategoriesView(controller->menu(), controller->session());
    host(screen, 1366, 768);
    ASSERT_TRUE(spinUntil([&] { return controller->menu().itemCategories.value().size() == 6; }));
    // The dialog is opened by calling the view directly; the button's way to it is covered by the
    // layouts test.
    screen->_showSortCategoriesDialog();
    auto *sort = openDialog(QStringLiteral("sortCategoriesDialog"));
    ASSERT_NE(sort, nullptr);
    // The list gets its final height in the layout pass that settle() lets run.
    settle();
    auto *list = one<QListWidget>(sort, QStringLiteral("sortList"));
    ASSERT_EQ(list->count(), 6);
    // A maximum of 0 means there is nothing to scroll, so all rows are in view.
    EXPECT_EQ(list->verticalScrollBar()->maximum(), 0);
    clickIn(sort, QStringLiteral("doneButton"));
    settle();
}

// Goes through the categories page in one session: table, search, cards, sorting, adding and
// renaming. The order found at the end depends on the sorting in the middle.
TEST_F(MenuScreensTest, CategoriesScreenLayoutsDialogsAndOrder)
{
    loadCatalogue();
    backend.on("POST", "/api/v1/item-categories", FixtureReply::json(R"({"status": true})"));
    // Both categories get a route for renaming, because sorting changes which card stands first.
    backend.on("PUT", "/api/v1/item-categories/3", FixtureReply::json(R"({"status": true})"));
    backend.on("PUT", "/api/v1/item-categories/4", FixtureReply::json(R"({"status": true})"));
    auto *screen = new RestaurantCategoriesView(controller->menu(), controller->session());
    host(screen, 900, 800);
    ASSERT_TRUE(spinUntil([&] { return one(screen, QStringLiteral("categoriesTable")) != nullptr; }));
    // The category replies contain no numbers. They are counted from the loaded dishes: 11 and 12
    // in Starters, 13 in Beverages.
    EXPECT_EQ(texts(screen, QStringLiteral("categoryCount")), (QStringList{QStringLiteral("2 Items"), QStringLiteral("1 Item")}));
    EXPECT_EQ(one<QLabel>(screen, QStringLiteral("totalText"))->text(), QStringLiteral("Total 2 Categories"));
    grabToPng(screen->window(), QStringLiteral("categories_900"));
    one<QLineEdit>(screen, QStringLiteral("categorySearch"))->setText(QStringLiteral("  BEV "));
    settle();
    // "BEV" matches Beverages with its padding and case ignored. The text keeps its plural for one
    // result.
    EXPECT_EQ(one<QLabel>(screen, QStringLiteral("showingText"))->text(), QStringLiteral("Showing 1 categories"));
    one<QLineEdit>(screen, QStringLiteral("categorySearch"))->setText(QStringLiteral("  Zzz"));
    settle();
    // The message shows the search as it is compared, trimmed and in lower case.
    EXPECT_EQ(one<QLabel>(screen, QStringLiteral("emptyText"))->text(), QStringLiteral("No categories match \"zzz\""));
    // The button for a first category is for an empty list; here categories exist and just do not
    // match.
    EXPECT_EQ(one(screen, QStringLiteral("emptyAddCategoryButton")), nullptr);
    // The search is emptied so that both categories are back for the steps that follow.
    one<QLineEdit>(screen, QStringLiteral("categorySearch"))->clear();

    // Narrow: cards.
    screen->window()->resize(639, 800);
    settle();
    EXPECT_FALSE(screen->isWide());
    // The same two categories, now as cards, at a window 639 wide.
    EXPECT_EQ(named(screen, QStringLiteral("categoryCard")).size(), 2);
    grabToPng(screen->window(), QStringLiteral("categories_639"));

    // Sort: a drop of the first row below the last reports 0 and 2 (counted before the removal).
    one<QPushButton>(screen, QStringLiteral("sortCategoriesButton"))->click();
    auto *sort = openDialog(QStringLiteral("sortCategoriesDialog"));
    ASSERT_NE(sort, nullptr);
    auto *list = one<QListWidget>(sort, QStringLiteral("sortList"));
    ASSERT_EQ(list->count(), 2);
    EXPECT_TRUE(list->item(0)->text().contains(u"1. Starters"));
    // Qt counts the target row before the moved one is taken out, so 2 means behind the last of
    // two rows. Moving row 0 to 1 would be no move at all.
    ASSERT_TRUE(list->model()->moveRows(QModelIndex(), 0, 1, QModelIndex(), 2));
    // The store has the new order right after the drop, before Done is pressed.
    EXPECT_EQ(controller->menu().itemCategories.value().first().name, QStringLiteral("Beverages"));
    settle();
    // The numbers in front of the names are written again, so Beverages is now 1.
    EXPECT_TRUE(list->item(0)->text().contains(u"1. Beverages"));
    grabToPng(screen->window(), QStringLiteral("sort_dialog"));
    clickIn(sort, QStringLiteral("doneButton"));
    settle();

    // Add: blank is refused in the dialog; a padded name is sent trimmed.
    one<QPushButton>(screen, QStringLiteral("addCategoryButton"))->click();
    auto *dialog = openDialog(QStringLiteral("categoryNameDialog"));
    ASSERT_NE(dialog, nullptr);
    clickIn(dialog, QStringLiteral("saveButton"));
    // The complaint appears inside the dialog, and nothing was sent.
    EXPECT_TRUE(one(dialog, QStringLiteral("validationText"))->isVisible());
    EXPECT_EQ(backend.count("POST", "/api/v1/item-categories"), 0);
    // The padding typed here must be missing from the request below.
    one<QLineEdit>(dialog, QStringLiteral("categoryNameField"))->setText(QStringLiteral("  Soups "));
    clickIn(dialog, QStringLiteral("saveButton"));
    ASSERT_TRUE(spinUntil([&] { return backend.count("POST", "/api/v1/item-categories") == 1; }));
    EXPECT_EQ(backend.last("POST", "/api/v1/item-categories")->json(), Json::parse(R"({"category_name": "Soups"})"));
    ASSERT_TRUE(spinUntil([&] { return openDialog(QStringLiteral("categoryNameDialog")) == nullptr; })); // accepted

    // Edit with the name unchanged still sends the rename.
    one<QPushButton>(named(screen, QStringLiteral("categoryCard")).first(), QStringLiteral("updateCategoryButton"))->click();
    dialog = openDialog(QStringLiteral("categoryNameDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(one<QLabel>(dialog, QStringLiteral("dialogTitle"))->text(), QStringLiteral("Item Category"));
    clickIn(dialog, QStringLiteral("saveButton"));
    // Either category may be the first card after sorting, so the two counts are added: one rename
    // in all must have gone out.
    ASSERT_TRUE(spinUntil([&] { return backend.count("PUT", "/api/v1/item-categories/3") + backend.count("PUT", "/api/v1/item-categories/4") == 1; }));
}

// Four dialogs that save a name are put through the same refusal, then one of them through an
// answer that leaves open whether the name was stored.
TEST_F(MenuScreensTest, RefusedSavesKeepTheirDialogWithWhatWasTyped)
{
    loadCatalogue();
    // Builds a 422 answer with a general message and one about the field. The cases expect the
    // field's message in the notice, as it tells the user what to change.
    const auto refusal = [](const char *field, const char *message) {
        return FixtureReply::json(Json{{"status", false}, {"message", "The given data was invalid."},
                                       {"errors", {{field, Json::array({message})}}}},
                                  422);
    };
    backend.on("POST", "/api/v1/item-categories", refusal("category_name", "The category name has already been taken."));
    backend.on("PUT", "/api/v1/item-categories/3", refusal("category_name", "The category name is too long."));
    backend.on("POST", "/api/v1/menus", refusal("menu_name", "The menu name has already been taken."));
    // Each case names the page, the way to its dialog, the widgets to use and the request to
    // expect. Pages are made by a function, so none exists before its turn.
    const struct {
        const char *what;
        std::function<QWidget *()> screen;
        std::function<void(QWidget *)> open;
        const char *dialog, *field, *save, *method, *path, *message;
    } cases[] = {
        {"Add Item Category", [this] { return new RestaurantCategoriesView(controller->menu(), controller->session()); },
         [](QWidget *screen) { one<QPushButton>(screen, QStringLiteral("addCategoryButton"))->click(); },
         "categoryNameDialog", "categoryNameField", "saveButton", "POST", "/api/v1/item-categories",
         "The category name has already been taken."},
        {"Edit Item Category", [this] { return new RestaurantCategoriesView(controller->menu(), controller->session()); },
         [](QWidget *screen) {
             // A failed ASSERT leaves just this function. The caller then finds no dialog and
             // stops the test itself.
             ASSERT_TRUE(spinUntil([&] { return one(screen, QStringLiteral("categoryRow_3")) != nullptr; }));
             one<QPushButton>(one(screen, QStringLiteral("categoryRow_3")), QStringLiteral("updateCategoryButton"))->click();
         },
         "categoryNameDialog", "categoryNameField", "saveButton", "PUT", "/api/v1/item-categories/3",
         "The category name is too long."},
        {"Add Menu", [this] { return newMenusPage(); },
         [](QWidget *screen) { one<QPushButton>(screen, QStringLiteral("addMenuButton"))->click(); }, "addMenuDialog",
         "menuNameField", "saveMenuButton", "POST", "/api/v1/menus", "The menu name has already been taken."},
        {"Quick Add Category", [this] { return newItemForm(); },
         [](QWidget *screen) { one<QAbstractButton>(screen, QStringLiteral("quickAddCategoryButton"))->click(); },
         "quickAddCategoryDialog", "categoryNameField", "addButton", "POST", "/api/v1/item-categories",
         "The category name has already been taken."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QWidget *screen = c.screen();
        // Each case has its own window, deleted at the end of the case, so a dialog found by name
        // belongs to the current page.
        QWidget *window = host(screen, 1100, 900);
        c.open(screen);
        auto *dialog = openDialog(QString::fromLatin1(c.dialog));
        ASSERT_NE(dialog, nullptr);
        // Other scripts, quotes, a comma, an equals sign and an emoji: the text must stay in the
        // field exactly as typed.
        const QString typed = QStringLiteral("पनीर \"Specials\", =1+1 🌶️");
        one<QLineEdit>(dialog, QString::fromLatin1(c.field))->setText(typed);
        // Two cases post to the same address, so the requests are counted from here and not from
        // zero.
        const qsizetype before = backend.count(c.method, c.path);
        clickIn(dialog, QString::fromLatin1(c.save));
        ASSERT_TRUE(spinUntil([&] { return backend.count(c.method, c.path) == before + 1; }));
        // The request's arrival is not yet the answer; the notice marks that the refusal has been
        // handled.
        ASSERT_TRUE(spinUntil([&] { return lastToastText() == QString::fromUtf8(c.message); }));
        settle();
        EXPECT_EQ(openDialog(QString::fromLatin1(c.dialog)), dialog);
        EXPECT_EQ(one<QLineEdit>(dialog, QString::fromLatin1(c.field))->text(), typed);
        EXPECT_TRUE(one<QPushButton>(dialog, QString::fromLatin1(c.save))->isEnabled());
        EXPECT_EQ(one(dialog, QStringLiteral("openOutcomeNotice")), nullptr) << "a refusal is no unknown outcome";
        // The dialog is closed by hand, since a refusal leaves it open, and the next case looks
        // for dialogs again.
        dialog->reject();
        settle();
        delete window;
    }

    // A Save the backend may have stored (answered 500): the dialog says so on
    // itself and keeps the name as it was sent; Save again sends that request
    // with its key, and its acceptance closes the dialog.
    backend.on("POST", "/api/v1/menus", FixtureReply::json(R"({"message": "Server Error"})", 500));
    QWidget *screen = newMenusPage();
    QWidget *window = host(screen, 1100, 900);
    one<QPushButton>(screen, QStringLiteral("addMenuButton"))->click();
    auto *dialog = openDialog(QStringLiteral("addMenuDialog"));
    ASSERT_NE(dialog, nullptr);
    auto *field = one<QLineEdit>(dialog, QStringLiteral("menuNameField"));
    field->setText(QStringLiteral("Brunch, \"Sunday\""));
    // Earlier cases posted to this address too, so this is also the index of the first request
    // sent from here on.
    const qsizetype before = backend.count("POST", "/api/v1/menus");
    clickIn(dialog, QStringLiteral("saveMenuButton"));
    // This notice lives in the dialog and tells an unknown outcome apart from a refusal, which
    // does not show it.
    ASSERT_TRUE(spinUntil([&] { return one(dialog, QStringLiteral("openOutcomeNotice")) != nullptr; }));
    EXPECT_TRUE(one(dialog, QStringLiteral("openOutcomeNotice"))->isVisible());
    EXPECT_EQ(openDialog(QStringLiteral("addMenuDialog")), dialog);
    // The name is locked because the repeat must be the same request; an edited name under the old
    // key would be a different one.
    EXPECT_TRUE(field->isReadOnly());
    EXPECT_TRUE(one<QPushButton>(dialog, QStringLiteral("saveMenuButton"))->isEnabled());
    // From here the backend accepts, so the second press succeeds.
    backend.on("POST", "/api/v1/menus", FixtureReply::json(R"({"status": true, "menu": {"id": 9}})"));
    clickIn(dialog, QStringLiteral("saveMenuButton"));
    ASSERT_TRUE(spinUntil([&] { return backend.count("POST", "/api/v1/menus") == before + 2; }));
    const QList<RecordedRequest> sent = backend.requests("POST", "/api/v1/menus");
    // The requests are kept in the order they came, so the first press is at before and the second
    // right behind it.
    const RecordedRequest &first = sent.at(before), &again = sent.at(before + 1);
    EXPECT_EQ(again.body, first.body);
    // Checked before the comparison, because two missing keys would be equal as well. The same
    // body with the same key lets a backend recognise the repeat instead of creating the menu
    // twice.
    EXPECT_FALSE(first.header("Idempotency-Key").isEmpty());
    EXPECT_EQ(again.header("Idempotency-Key"), first.header("Idempotency-Key"));
    EXPECT_TRUE(spinUntil([&] { return openDialog(QStringLiteral("addMenuDialog")) == nullptr; }));
    delete window;
}

// Every changing button on three pages is pressed by a user who may just look. Each press must
// name the permission it lacks, open nothing and send nothing.
TEST_F(MenuScreensTest, CatalogueChangesAskTheAccessTable)
{
    loadCatalogue();
    // Takes the place of the usual message and notes the permission asked for. It refers to this
    // local list, so it is removed again at the end of the test.
    QStringList asked;
    setPermissionDeniedPresenter([&](QWidget *, const QString &permission) { asked << permission; });
    // A cashier who may see the menu and nothing more; then one who may also
    // delete dishes; an owner passes every check.
    controller->session().userRoles = QStringList{QStringLiteral("Cashier")};
    // The rights are set after the catalogue was loaded as administrator, and before the pages are
    // built.
    controller->session().userPermissions = QStringList{QStringLiteral("Show Menu"), QStringLiteral("Show Menu Item")};
    auto *catalogue = new RestaurantMenuView(controller->pos(), controller->menu(), controller->outlet(), controller->session());
    host(catalogue, 1280, 900);
    ASSERT_TRUE(spinUntil([&] { return shownCards(catalogue, QStringLiteral("dishCard")).size() == 3; }));
    QWidget *dish = nullptr;
    for (auto *c : shownCards(catalogue, QStringLiteral("dishCard")))
        if (c->property("itemId").toString() == u"11")
            dish = c;
    ASSERT_NE(dish, nullptr);
    // Four presses on the catalogue: add, edit, availability and delete. The order matters, as the
    // permissions are compared as a list further down.
    one<QPushButton>(catalogue, QStringLiteral("addMenuItemButton"))->click();
    one<QAbstractButton>(dish, QStringLiteral("editDishButton"))->click();
    one<QAbstractButton>(dish, QStringLiteral("availabilitySwitch"))->click();
    one<QAbstractButton>(dish, QStringLiteral("deleteDishButton"))->click();
    auto *categories = new RestaurantCategoriesView(controller->menu(), controller->session());
    host(categories, 900, 800);
    ASSERT_TRUE(spinUntil([&] { return one(categories, QStringLiteral("categoryRow_3")) != nullptr; }));
    one<QPushButton>(categories, QStringLiteral("addCategoryButton"))->click();
    one<QPushButton>(one(categories, QStringLiteral("categoryRow_3")), QStringLiteral("updateCategoryButton"))->click();
    one<QAbstractButton>(one(categories, QStringLiteral("categoryRow_3")), QStringLiteral("deleteCategoryButton"))->click();
    auto *menus = newMenusPage();
    host(menus, 1280, 1000);
    one<QPushButton>(menus, QStringLiteral("addMenuButton"))->click();
    one<QPushButton>(menus, QStringLiteral("bulkUploadButton"))->click();
    // Name and price are filled in, so that neither can be what stops this save.
    one<QLineEdit>(menus->form(), QStringLiteral("itemNameField"))->setText(QStringLiteral("Veg Thali"));
    menus->form()->state().basePrice = 90;
    one<QPushButton>(menus->form(), QStringLiteral("saveButton"))->click();
    settle();
    // In the order of the presses: four from the catalogue, three from the categories page, three
    // from the menus page. Editing and the availability switch both need the update right,
    // categories go by the rights for menus, and bulk upload needs the right to create dishes.
    EXPECT_EQ(asked, (QStringList{"Create Menu Item", "Update Menu Item", "Update Menu Item", "Delete Menu Item",
                                  "Create Menu", "Update Menu", "Delete Menu", "Create Menu", "Create Menu Item",
                                  "Create Menu Item"}));
    EXPECT_TRUE(OverlayDialog::openDialogs().isEmpty());
    // The switch has to show the dish as available still, although it was clicked.
    EXPECT_TRUE(one<QAbstractButton>(dish, QStringLiteral("availabilitySwitch"))->isChecked());
    for (const auto &request : backend.requests()) // nothing was sent but the loads
        EXPECT_EQ(request.method, QByteArray("GET")) << request.path.toStdString();

    // Granted, the bin asks for confirmation; an owner passes without any grant.
    asked.clear();
    for (const QStringList &roles : {QStringList{QStringLiteral("Cashier")}, QStringList{QStringLiteral("Restaurant Owner")}}) {
        // Roles change while the catalogue stays open. The same button now behaves differently, so
        // the rights are looked up at the press and not when the card is built.
        controller->session().userRoles = roles;
        controller->session().userPermissions = roles.first() == u"Cashier" ? QStringList{QStringLiteral("Delete Menu Item")}
                                                                   : QStringList{};
        one<QAbstractButton>(dish, QStringLiteral("deleteDishButton"))->click();
        auto *dialog = openDialog(QStringLiteral("deleteMenuItemDialog"));
        ASSERT_NE(dialog, nullptr) << roles.first().toStdString();
        // The question is enough to show that the right was accepted; rejecting it leaves the dish
        // in place for the next role.
        dialog->reject();
        settle();
    }
    EXPECT_TRUE(asked.isEmpty());
    // Removes the recorder before the list it writes to goes out of scope.
    setPermissionDeniedPresenter({});
}

// Modifier groups are kept in the store, and this test scripts no backend reply for them. It goes
// from the empty page to two groups made from one dialog.
TEST_F(MenuScreensTest, ModifierGroupsAreCreatedAndListed)
{
    auto *screen = new RestaurantModifiersView(controller->menu());
    host(screen, 1000, 700);
    EXPECT_TRUE(named(screen, QStringLiteral("modifierGroupCard")).isEmpty());
    // With no group the page says so and offers the add action.
    auto *empty = one(screen, QStringLiteral("modifiersEmpty"));
    // The empty state has an add button of its own, which must open the same dialog as the one in
    // the page's header.
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->isVisible());
    EXPECT_EQ(one<QLabel>(empty, QStringLiteral("stateTitle"))->text(), QStringLiteral("No modifier groups yet"));
    auto *emptyAdd = one<QPushButton>(empty, QStringLiteral("stateAction"));
    ASSERT_NE(emptyAdd, nullptr);
    emptyAdd->click();
    ASSERT_NE(openDialog(QStringLiteral("addModifierGroupDialog")), nullptr);
    clickIn(openDialog(QStringLiteral("addModifierGroupDialog")), QStringLiteral("cancelButton"));
    ASSERT_TRUE(spinUntil([&] { return openDialog(QStringLiteral("addModifierGroupDialog")) == nullptr; }));
    one<QPushButton>(screen, QStringLiteral("newModifierGroupButton"))->click();
    auto *dialog = openDialog(QStringLiteral("addModifierGroupDialog"));
    ASSERT_NE(dialog, nullptr);
    clickIn(dialog, QStringLiteral("saveGroupButton"));
    // A blank name is ignored without a word: no group and no notice.
    EXPECT_TRUE(controller->menu().modifierGroups.value().isEmpty());
    EXPECT_FALSE(notice::last().has_value());
    one<QLineEdit>(dialog, QStringLiteral("groupNameField"))->setText(QStringLiteral(" Sauces "));
    // Both boxes are set to the opposite ends, required but single choice, so that the two chips
    // on the card can be told apart.
    one<QCheckBox>(dialog, QStringLiteral("mandatoryCheck"))->setChecked(true);
    one<QCheckBox>(dialog, QStringLiteral("multipleCheck"))->setChecked(false);
    clickIn(dialog, QStringLiteral("saveGroupButton"));
    // The second press is deliberate: the dialog stays open with its entries, so the same group is
    // added twice.
    clickIn(dialog, QStringLiteral("saveGroupButton"));
    EXPECT_EQ(controller->menu().modifierGroups.value().size(), 2);
    EXPECT_EQ(lastToastText(), QStringLiteral("Sauces added to modifiers"));
    EXPECT_NE(openDialog(QStringLiteral("addModifierGroupDialog")), nullptr) << "the dialog stays open";
    clickIn(dialog, QStringLiteral("cancelButton"));
    ASSERT_TRUE(spinUntil([&] { return named(screen, QStringLiteral("modifierGroupCard")).size() == 2; }));
    // The empty state may be removed or merely hidden once there are groups; both are accepted.
    EXPECT_TRUE(named(screen, QStringLiteral("modifiersEmpty")).isEmpty() || !one(screen, QStringLiteral("modifiersEmpty"))->isVisible());
    auto *card = named(screen, QStringLiteral("modifierGroupCard")).first();
    // No description was typed, so the card shows the standard one.
    EXPECT_EQ(one<QLabel>(card, QStringLiteral("groupDescription"))->text(), QStringLiteral("Addon options"));
    EXPECT_NE(one(card, QStringLiteral("requiredChip")), nullptr);
    EXPECT_EQ(one<QLabel>(card, QStringLiteral("selectionChip"))->text(), QStringLiteral("Single Choice"));
    // A new group comes with two options, one at no charge and one at 40.
    EXPECT_EQ(texts(card, QStringLiteral("optionPrice")), (QStringList{QStringLiteral("Free"), QStringLiteral("+₹40.00")}));
    grabToPng(screen->window(), QStringLiteral("modifiers"));
}

// First the editor on its own with nothing loaded, then the whole menus page with its count, its
// Add Menu dialog and the editor built into it.
TEST_F(MenuScreensTest, MenusPageCountsAddsMenusAndSavesDishes)
{
    // With no menus or categories loaded no id stands in for them: the
    // editor refuses the save.
    {
        // Built before the catalogue is scripted, so the form finds neither menus nor categories.
        auto *empty = newItemForm();
        QWidget *window = host(empty, 1100, 1000);
        one<QLineEdit>(empty, QStringLiteral("itemNameField"))->setText(QStringLiteral("Ghost Dish"));
        // The price is put straight into the form's state, so that the message is about the menu
        // and not about the price.
        empty->state().basePrice = 90;
        one<QPushButton>(empty, QStringLiteral("saveButton"))->click();
        EXPECT_EQ(lastToastText(), QStringLiteral("Please select a menu"));
        // Once a menu is given the next missing choice is named, which shows that the menu is
        // checked before the category.
        empty->state().selectedMenuId = QStringLiteral("1");
        one<QPushButton>(empty, QStringLiteral("saveButton"))->click();
        EXPECT_EQ(lastToastText(), QStringLiteral("Please select a category"));
        settle();
        // Neither attempt reached the backend.
        EXPECT_EQ(backend.count("POST", "/api/v1/menu-items"), 0);
        // The first form goes before the page brings its own, so that lookups and notices below
        // concern one editor.
        delete window;
    }

    scriptCatalogue();
    backend.on("POST", "/api/v1/menus", FixtureReply::json(R"({"status": true, "menu": {"id": 9}})"));
    backend.on("POST", "/api/v1/menu-items", FixtureReply::json(R"({"status": true, "menu_item": {"id": 88}})"));
    auto *screen = newMenusPage();
    host(screen, 1280, 1000);
    // The button counts the dishes, so 3 means the page's load has finished.
    ASSERT_TRUE(spinUntil([&] { return screen->viewItemsButton()->text() == QStringLiteral("View Items (3)"); }));
    grabToPng(screen->window(), QStringLiteral("menus_page_1280"));

    // Add Menu: a blank name is refused; a saved menu is sent and listed.
    one<QPushButton>(screen, QStringLiteral("addMenuButton"))->click();
    auto *dialog = openDialog(QStringLiteral("addMenuDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(one<QLineEdit>(dialog, QStringLiteral("timingField"))->text(), QStringLiteral("10:00 AM - 11:00 PM"));
    auto *language = one<QComboBox>(dialog, QStringLiteral("languagePicker"));
    // Index 4 is Arabic; the label takes the language's name into the text when the choice
    // changes.
    language->setCurrentIndex(4);
    EXPECT_EQ(one<QLabel>(dialog, QStringLiteral("menuNameLabel"))->text(), QStringLiteral("Menu Name (Arabic (العربية)) *"));
    grabToPng(screen->window(), QStringLiteral("add_menu_dialog"));
    one<QLineEdit>(dialog, QStringLiteral("menuNameField"))->setText(QStringLiteral("   "));
    clickIn(dialog, QStringLiteral("saveMenuButton"));
    EXPECT_EQ(lastToastText(), QStringLiteral("Please enter a valid menu name"));
    // The padded name and the emptied timing show up in the request as the trimmed name and an
    // empty text, not as the default hours.
    one<QLineEdit>(dialog, QStringLiteral("menuNameField"))->setText(QStringLiteral(" Rooftop Bar "));
    one<QLineEdit>(dialog, QStringLiteral("timingField"))->clear();
    clickIn(dialog, QStringLiteral("saveMenuButton"));
    ASSERT_TRUE(spinUntil([&] { return backend.count("POST", "/api/v1/menus") == 1; }));
    EXPECT_EQ(backend.last("POST", "/api/v1/menus")->json(), Json::parse(R"({"menu_name": "Rooftop Bar", "timing": ""})"));
    // Lunch and Bar came with the load, and the new menu makes three.
    EXPECT_TRUE(spinUntil([&] { return controller->menu().customMenus.value().size() == 3; }));

    // The editor, built before the load, took the loaded menu and category.
    // Without a price it refuses; a saved dish gives the page's toast and an
    // empty form.
    auto *form = screen->form();
    one<QLineEdit>(form, QStringLiteral("itemNameField"))->setText(QStringLiteral("Veg Thali"));
    one<QPushButton>(form, QStringLiteral("saveButton"))->click();
    EXPECT_EQ(lastToastText(), QStringLiteral("Please enter a valid price"));
    // The price is typed by key clicks, since typing is what the stepper reports to the form.
    QTest::keyClicks(one<QLineEdit>(one(form, QStringLiteral("basePriceStepper")), QStringLiteral("stepperText")),
                     QStringLiteral("149.5"));
    one<QPushButton>(form, QStringLiteral("saveButton"))->click();
    ASSERT_TRUE(spinUntil([&] { return backend.count("POST", "/api/v1/menu-items") == 1; }));
    const Json body = backend.last("POST", "/api/v1/menu-items")->json();
    EXPECT_EQ(body["price"], "149.50");
    // No menu or category was picked by hand, so these are the first ones of the lists, chosen
    // when the load came in.
    EXPECT_EQ(body["menu_id"], 1);
    EXPECT_EQ(body["category_id"], 3);
    EXPECT_EQ(body["description"], "") << "no description is made up for the dish";
    EXPECT_EQ(body["taxes"], Json::parse("[1, 2]")) << "a new dish carries the restaurant's taxes";
    // The form was left at its default here, and the dish is sent as not shown to guests.
    EXPECT_EQ(body["show_on_customer_site"], 0);
    // The page swaps in a new form after a save, which is how the fields become empty. The old
    // pointer is compared here and not used afterwards.
    ASSERT_TRUE(spinUntil([&] { return screen->form() != form; }));
    EXPECT_EQ(lastToastText(), QStringLiteral("Dish \"Veg Thali\" added successfully"));
    EXPECT_TRUE(one<QLineEdit>(screen->form(), QStringLiteral("itemNameField"))->text().isEmpty());
    // The three loaded dishes and the new one.
    EXPECT_TRUE(spinUntil([&] { return screen->viewItemsButton()->text() == QStringLiteral("View Items (4)"); }));
}

// Works on the editor through its own methods to check which variation is open after each change
// and what the finished dish takes from the form.
TEST_F(MenuScreensTest, EditorPricingCardVariationsAndPlatforms)
{
    loadCatalogue();
    auto *form = newItemForm();
    host(form, 1100, 1200);
    EXPECT_TRUE(form->isSideBySide());
    // Built-in platforms while the controller has none.
    EXPECT_EQ(one<QLabel>(form, QStringLiteral("platformsBadge"))->text(), QStringLiteral("3 Platforms"));
    EXPECT_EQ(named(form, QStringLiteral("defaultBadge")).size(), 1);
    const auto platforms = RestaurantCreateMenuItemView::deliveryPlatformsFor(controller->pos());
    // A price set on the second platform is read back from the first as well, while one entry is
    // stored: here a single amount stands for both.
    form->setPlatformPrice(platforms[1], 50);
    EXPECT_EQ(form->platformAmount(platforms[0]), 50);
    EXPECT_EQ(form->state().platformPrices.size(), 1);
    grabToPng(form->window(), QStringLiteral("editor_1100"));

    form->setHasVariations(true);
    // Switching variations on gives one row to start with, already open and named "Regular".
    EXPECT_EQ(form->expandedVariation(), 0);
    EXPECT_EQ(one<QLineEdit>(form, QStringLiteral("variationNameField"))->text(), QStringLiteral("Regular"));
    form->addVariation();
    form->addVariation();
    // A new variation is opened when it is added; after two additions that is index 2.
    EXPECT_EQ(form->expandedVariation(), 2);
    EXPECT_EQ(form->state().variations[1].value(QStringLiteral("name")).toString(), QStringLiteral("Variation 2"));
    form->removeVariation(2);
    // The open variation itself was removed, so the first one is opened in its place.
    EXPECT_EQ(form->expandedVariation(), 0);
    form->addVariation();
    // Now three variations exist again, and the middle one is opened by hand.
    form->toggleVariation(1);
    form->removeVariation(0);
    // With index 0 gone the others move up by one, so index 1 now shows what was the last
    // variation before.
    EXPECT_EQ(form->expandedVariation(), 1) << "the open index is not moved";
    grabToPng(form->window(), QStringLiteral("editor_variations"));

    // The saved item: the first variation's price. Order-type and platform
    // prices have no field in the request: their fields are read-only and
    // show the variation's price, and the item carries none.
    form->state().name = QStringLiteral("Pizza");
    // Variations are kept as maps in the form's state, so price and name are written by key.
    form->state().variations[0].insert(QStringLiteral("price"), 120.0);
    // A blank name on the first variation must come out as "Regular" and not as an empty text.
    form->state().variations[0].insert(QStringLiteral("name"), QStringLiteral("  "));
    // buildItem takes the state and the two stores, which supply the names behind the chosen ids;
    // it gives no value for a form that cannot be saved.
    const auto item = RestaurantCreateMenuItemView::buildItem(form->state(), controller->pos(), controller->menu());
    ASSERT_TRUE(item);
    EXPECT_EQ(item->price, 120);
    EXPECT_EQ(item->variations[0].variationName, QStringLiteral("Regular"));
    EXPECT_FALSE(item->orderTypePrices);
    // The category is kept as an id, and its name is added from the store so that a card can show
    // it.
    EXPECT_EQ(item->category, QStringLiteral("3"));
    EXPECT_EQ(item->categoryName(), QStringLiteral("Starters"));
    EXPECT_EQ(item->menuId, QStringLiteral("1"));
    // The first variation is opened, so that its order-type and platform fields are on the page to
    // be checked.
    form->toggleVariation(0);
    for (auto *field : named<ItemPriceStepperField>(form, QStringLiteral("stepper_Dine In")))
        EXPECT_FALSE(field->isEnabled());
    // Asserted first, because the loop over the fields would pass if none were found.
    ASSERT_FALSE(named<ItemPriceStepperField>(form, QStringLiteral("dp_2_Zomato Online")).isEmpty());
    for (auto *field : named<ItemPriceStepperField>(form, QStringLiteral("dp_2_Zomato Online")))
        EXPECT_FALSE(field->isEnabled());

    // A window 799 wide puts the two halves of the form below each other; at 1100 they stood side
    // by side.
    form->window()->resize(799, 1200);
    settle();
    EXPECT_FALSE(form->isSideBySide());
}

// Scrolling the long form moves the pointer across its pickers, so the wheel must not change a
// choice by accident.
TEST_F(MenuScreensTest, TheWheelOverAnUnfocusedPickerLeavesTheChoice)
{
    loadCatalogue();
    auto *form = newItemForm();
    host(form, 1100, 1200);
    auto *picker = one<QComboBox>(form, QStringLiteral("categoryPicker"));
    ASSERT_NE(picker, nullptr);
    const int starters = picker->findText(QStringLiteral("Starters"));
    ASSERT_GE(starters, 0);
    picker->setCurrentIndex(starters);
    // Setting the index from code does not emit activated, the signal a user's choice gives, so it
    // is sent by hand for the form to take the category.
    emit picker->activated(starters);
    ASSERT_EQ(form->state().selectedCategory, QStringLiteral("3"));
    // The rule concerns a picker without focus, so the test stops if it has it.
    ASSERT_FALSE(picker->hasFocus());
    // Each 120 is one notch. Two go down and one up, so a picker that followed the wheel would end
    // one entry away from where it began.
    for (int delta : {-120, 120, -120}) {
        const QPointF at(picker->width() / 2.0, picker->height() / 2.0);
        QWheelEvent wheel(at, picker->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        // The event is sent straight to the picker, so the result does not depend on where a
        // pointer is.
        QApplication::sendEvent(picker, &wheel);
    }
    // Both are checked, since the text shown and the form's state could drift apart.
    EXPECT_EQ(picker->currentText(), QStringLiteral("Starters"));
    EXPECT_EQ(form->state().selectedCategory, QStringLiteral("3"));
}

// Follows the upload sheet from its empty start through the sample file, a picked file and a
// station to a refused upload, and back to no file.
TEST_F(MenuScreensTest, BulkUploadSheetPicksAStationAndUploads)
{
    loadCatalogue();
    FakeChannel picker(QString::fromLatin1(engine::channel::kFilePicker));
    // The platform's file picker is replaced by a fixed answer that carries the bytes itself, 2048
    // of them, to match the size given.
    picker.on(QStringLiteral("pickFiles"), QVariantList{QVariantMap{{QStringLiteral("name"), QStringLiteral("dishes.csv")},
                                                                    {QStringLiteral("path"), QStringLiteral("/tmp/dishes.csv")},
                                                                    {QStringLiteral("size"), 2048},
                                                                    {QStringLiteral("bytes"), QByteArray(2048, 'a')}}});
    // Counts the posts, because a refusal of the file must not be followed by an automatic second
    // try.
    int attempts = 0;
    backend.on("POST", "/api/v1/menu-items/bulk-import", [&](const RecordedRequest &) {
        ++attempts;
        return FixtureReply::json(R"({"status": false, "message": "Unreadable file"})");
    });
    auto *screen = newMenusPage();
    host(screen, 1280, 1000);
    one<QPushButton>(screen, QStringLiteral("bulkUploadButton"))->click();
    auto *sheet = openDialog(QStringLiteral("bulkUploadSheet"));
    ASSERT_NE(sheet, nullptr);
    // A station is chosen from the start, while the upload button waits for a file.
    EXPECT_EQ(one<QLabel>(sheet, QStringLiteral("summaryStationLine"))->text(), QStringLiteral("Kitchen station: Main Kitchen"));
    EXPECT_FALSE(one<QPushButton>(sheet, QStringLiteral("startUploadButton"))->isEnabled());
    EXPECT_EQ(one<QLabel>(sheet, QStringLiteral("categoriesLine"))->text(), QStringLiteral("Categories (2):"));

    // "Sample" writes a real template before it says so.
    QTemporaryDir home;
    // The sample is saved below the home folder, so a temporary home with a Downloads folder takes
    // the place of the real one.
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Downloads")));
    // HOME is changed for the whole process, so the old value is kept and put back as soon as the
    // wait is over.
    const QByteArray savedHome = qgetenv("HOME");
    qputenv("HOME", home.path().toUtf8());
    clickIn(sheet, QStringLiteral("sampleButton"));
    // The result is stored and asserted one step later, so HOME is restored even if the notice
    // does not come.
    const bool written = spinUntil([&] { return lastToastText().startsWith(u"Downloaded to Downloads/menu_items_template_"); });
    qputenv("HOME", savedHome);
    ASSERT_TRUE(written) << lastToastText().toStdString();
    // The template's name has a changing part, so the file is found by a pattern, and there must
    // be exactly one.
    const auto files = QDir(home.path() + QStringLiteral("/Downloads")).entryList({QStringLiteral("menu_items_template_*.csv")});
    ASSERT_EQ(files.size(), 1);
    QFile file(home.path() + QStringLiteral("/Downloads/") + files.first());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("\xEF\xBB\xBF" "Item Name,Item Category,Menu Slot,Price")); // UTF-8 with its mark
    // A click on the drop zone opens the picker, which answers with dishes.csv.
    QTest::mouseClick(one(sheet, QStringLiteral("dropZone")), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return one<QLabel>(sheet, QStringLiteral("fileSizeText")) != nullptr; }));
    // 2048 divided by 1024 is 2.0.
    EXPECT_EQ(one<QLabel>(sheet, QStringLiteral("fileSizeText"))->text(), QStringLiteral("2.0 KB • Click to change"));
    one<QPushButton>(sheet, QStringLiteral("station_Grill & Tandoor Station"))->click();
    ASSERT_TRUE(spinUntil([&] {
        // The summary line is looked up on each try and tested for null, because the sheet may
        // rebuild its parts when the choice changes.
        auto *line = one<QLabel>(sheet, QStringLiteral("summaryStationLine"));
        return line && line->text().endsWith(u"Grill & Tandoor Station");
    }));
    settleAnimations(sheet); // the sheet has slid in
    grabToPng(screen->window(), QStringLiteral("bulk_upload_sheet"));
    // With a file chosen the button is enabled, and its white text must stand on a visible fill.
    EXPECT_TRUE(paintsAgainstItsText(one(sheet, QStringLiteral("startUploadButton")), Qt::white));
    one<QPushButton>(sheet, QStringLiteral("startUploadButton"))->click();
    ASSERT_TRUE(spinUntil([&] {
        auto *start = one<QPushButton>(sheet, QStringLiteral("startUploadButton"));
        // One post alone could mean that a retry is still to come; the button being enabled again
        // shows that the upload has ended.
        return attempts >= 1 && start && start->isEnabled();
    }));
    EXPECT_EQ(attempts, 1) << "a refusal of the file itself is not posted again";
    EXPECT_EQ(lastToastText(), QStringLiteral("Unreadable file"));
    EXPECT_NE(openDialog(QStringLiteral("bulkUploadSheet")), nullptr) << "a refused upload keeps the sheet open";
    const auto request = backend.last("POST", "/api/v1/menu-items/bulk-import");
    ASSERT_TRUE(request);
    // The chosen station goes along with the file in the same request.
    EXPECT_TRUE(request->body.contains("Grill & Tandoor Station"));
    one<QPushButton>(sheet, QStringLiteral("removeFileButton"))->click();
    ASSERT_TRUE(spinUntil([&] {
        auto *line = one<QLabel>(sheet, QStringLiteral("summaryFileLine"));
        return line && line->text().endsWith(u"Select a CSV / Excel file to begin");
    }));
    // Taking the file away brings back the starting state, in which no upload can begin.
    EXPECT_FALSE(one<QPushButton>(sheet, QStringLiteral("startUploadButton"))->isEnabled());
}

} // namespace
} // namespace dinevo::test
