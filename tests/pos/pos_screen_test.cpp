// The POS screen: layouts by width, tab counts, the ribbon and the picker.

#include "pos_fixture.h"
#include "restaurant/controllers/stores/session_store.h"
#include "restaurant/controllers/stores/kitchen_store.h"

#include "restaurant/views/pos/pos_cart_sidebar.h"
#include "restaurant/views/pos/pos_menu_item.h"
#include "restaurant/views/pos/pos_menu_panel.h"
#include "restaurant/views/pos/pos_order_type_modal.h"
#include "restaurant/views/pos/restaurant_pos_view.h"
#include "screens/dinevo_main_shell.h"
#include "restaurant/controllers/stores/pos_store.h"

#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>

#include <algorithm>

namespace dinevo::test {
namespace {

// Runs a RestaurantPosView by itself inside host, fed by the stores of the fixture's controller.
// Tests change a store or a widget, let events run with settle() or spinUntil(), and check what
// the view shows. view is null until openView() or the test itself creates one.
class PosScreenTest : public PosFixture {
protected:
    // Each call creates a new view as a child of host and overwrites the pointer. The earlier view
    // is not removed, so a test that opens a second one deletes the first itself.
    RestaurantPosView *openView(int width, int height = 760)
    {
        view = new RestaurantPosView(controller->pos(), controller->floor(), controller->kitchen(), controller->menu(),
                                      controller->people(), controller->session(), controller->navigation(), host.get());
        host->resize(width, height);
        view->setGeometry(0, 0, width, height);
        view->show();
        host->show();
        settle();
        return view;
    }
    RestaurantPosView *view = nullptr;
};

TEST_F(PosScreenTest, LayoutIsWideOnlyAbove900)
{
    // 900 is the widest view that still has tabs. Tab 0 shows the menu and tab 1 the cart, one at
    // a time.
    openView(900);
    EXPECT_FALSE(view->isWide());
    EXPECT_TRUE(view->menuTabButton()->isVisible());
    EXPECT_TRUE(view->menuPanel()->isVisible());
    EXPECT_FALSE(view->cartSidebar()->isVisible());
    view->setSelectedTab(1);
    settle();
    EXPECT_FALSE(view->menuPanel()->isVisible());
    EXPECT_TRUE(view->cartSidebar()->isVisible());

    // Only the view grows by a pixel while host stays at 900, so the layout must follow the view's
    // own width and not the window's.
    view->setGeometry(0, 0, 901, 760);
    settle();
    EXPECT_TRUE(view->isWide());
    EXPECT_FALSE(view->menuTabButton()->isVisible());
    EXPECT_TRUE(view->menuPanel()->isVisible());
    EXPECT_TRUE(view->cartSidebar()->isVisible());
    EXPECT_EQ(view->cartSidebar()->width(), 360);
}

// The part of w that shows on screen inside the cart: clipped by every
// scroll area's viewport between w and the cart.
QRect shownInCart(QWidget *w, QWidget *cart)
{
    // Starts from the whole of w in the cart's coordinates; the steps below can only make it
    // smaller. mapTo() needs cart to be an ancestor of w.
    QRect shown(w->mapTo(cart, QPoint(0, 0)), w->size());
    // Scroll areas may be nested, so the walk goes through all the parents up to the cart. Qt
    // names the viewport of a scroll area "qt_scrollarea_viewport", which is how it is told from
    // other parents.
    for (QWidget *p = w->parentWidget(); p && p != cart; p = p->parentWidget())
        if (p->objectName() == QLatin1String("qt_scrollarea_viewport"))
            shown &= QRect(p->mapTo(cart, QPoint(0, 0)), p->size());
    return shown & cart->rect();
}

bool wholeInCart(QWidget *w, QWidget *cart)
{
    // isVisible() stays true for a widget that is scrolled out of sight, so the part that shows is
    // also compared with the full rectangle.
    return w->isVisible() && shownInCart(w, cart) == QRect(w->mapTo(cart, QPoint(0, 0)), w->size());
}

TEST_F(PosScreenTest, CartLinesAndActionsStayInView)
{
    // The terminal's window at 1366×768 and at 1024×768 (where the cart is
    // the "Cart & Bill" tab): the shell under the window's menu bar, as the
    // launcher sets it up, with a table picked, so the ribbon has its second
    // line, and four dishes that carry two taxes, so the bill has its two
    // tax rows.
    struct Case {
        const char *name;
        int width;
        bool customerAndEdit;
        // The number of cart lines that must show whole without scrolling; the lines after them
        // may be cut off.
        int linesShown;
    } const cases[] = {
        {"new cart", 1366, false, 3},
        {"customer while an order is edited", 1366, true, 3},
        {"narrow tab", 1024, false, 2},
        {"narrow tab, customer while an order is edited", 1024, true, 2},
    };
    backend.on("GET", "/api/v1/branches", FixtureReply::json(R"({"status": true, "branches": []})"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new window and shell are built for each case and destroyed at the end of the round.
        // The controller outlives them, so the cart, order and customer have to be reset between
        // cases.
        QMainWindow window;
        window.menuBar()->addMenu(QStringLiteral("Dinevo"))->addAction(QStringLiteral("Quit"));
        auto *shell = new DinevoMainShell;
        // The window takes ownership of the shell here.
        window.setCentralWidget(shell);
        window.resize(c.width, 768);
        window.show();
        // The session lasts from one case to the next, so only a round that finds nobody logged in
        // signs in.
        if (!controller->session().isLoggedIn.value())
            signIn();
        ASSERT_TRUE(spinUntil([&] { return shell->isShowingFrame(); }));
        shell->_onSelectItem(1, QStringLiteral("POS Terminal"));
        auto *pos = shell->findChild<RestaurantPosView *>();
        ASSERT_NE(pos, nullptr);
        controller->pos().cartItems = QList<RestaurantCartItem>{};
        controller->pos().editingOrder = std::nullopt;
        controller->pos().selectedCustomer = std::nullopt;
        controller->pos().posTaxes = QList<PosTax>{{.id = 1, .taxName = QStringLiteral("CGST"), .taxPercent = 2.5},
                                             {.id = 2, .taxName = QStringLiteral("SGST"), .taxPercent = 2.5}};
        controller->pos().selectedTable = table("1", "T1", "Main Dining", TableStatus::occupied, 6);
        if (c.customerAndEdit) {
            auto editing = order("32", "ORD-0032");
            editing.allKotNumbers = QString("KOT #6 / 7 / 8");
            controller->pos().editingOrder = editing;
            RestaurantCustomer guest;
            guest.id = "9";
            // A long name and, above, three KOT numbers make this the harder case for fitting
            // everything in.
            guest.name = "Asha Raghunathan Venkataraman Iyer";
            guest.phone = "9876543210";
            controller->pos().selectedCustomer = guest;
        }
        // The view gets only part of the window's width. At 1024 it falls to 900 or less, and the
        // cart then stands behind the second tab.
        if (!pos->isWide())
            pos->setSelectedTab(1);
        settle();
        auto *cart = pos->cartSidebar();
        ASSERT_TRUE(cart->isVisible());
        ASSERT_TRUE(pos->tableLabel()->isVisible());
        // The cart was emptied above, so its placeholder is what shows before the dishes go in.
        if (!c.customerAndEdit) {
            // The empty cart's picture shows whole.
            auto *empty = cart->findChild<QWidget *>("CartEmpty");
            ASSERT_NE(empty, nullptr);
            for (auto *picture : empty->findChildren<QLabel *>())
                EXPECT_TRUE(wholeInCart(picture, cart)) << picture->text().toStdString();
        }
        RestaurantMenuItemOptions taxed;
        // These ids match the two entries of posTaxes, which is what brings both tax rows into the
        // bill.
        taxed.taxIds = QList<qint64>{1, 2};
        // Each dish has its own id, so the cart gets four lines and not one line with quantity 4.
        for (int i = 0; i < 4; ++i)
            controller->pos().addToCart(item(QString::number(i + 1), "Paneer Butter Masala " + QString::number(i + 1), 100 + 10 * i,
                                       QStringLiteral("1"), taxed));
        settle();
        ASSERT_EQ(cart->billRows().size(), 5); // count, sub total, two taxes, total
        QList<QWidget *> cards;
        // Cards that are not visible are left out, so that the count below covers only the lines
        // on screen.
        for (auto *card : cart->findChildren<QWidget *>("CartLineCard"))
            if (card->isVisible())
                cards.append(card);
        // findChildren() goes by the object tree, which need not be the order on screen. Sorting
        // by lineIndex makes cards.at(0) the first cart line.
        std::sort(cards.begin(), cards.end(),
                  [](QWidget *a, QWidget *b) { return a->property("lineIndex").toLongLong() < b->property("lineIndex").toLongLong(); });
        ASSERT_EQ(cards.size(), 4);
        for (int i = 0; i < c.linesShown; ++i)
            EXPECT_TRUE(wholeInCart(cards.at(i), cart)) << "line " << i + 1;
        // The casts give the buttons one common type, which the braced list needs for its element
        // type to be deduced.
        for (QWidget *button : {static_cast<QWidget *>(cart->kotButton()), static_cast<QWidget *>(cart->kotPrintButton()),
                                static_cast<QWidget *>(cart->billButton()), static_cast<QWidget *>(cart->ongoingButton())})
            EXPECT_TRUE(wholeInCart(button, cart)) << button->objectName().toStdString();
        // The first case, for example, gives the name pos_cart_in_shell_1366x768_new.
        grabToPng(&window, QString("pos_cart_in_shell_%1x768_%2").arg(c.width).arg(c.customerAndEdit ? "edit" : "new"));
        controller->pos().cartItems = QList<RestaurantCartItem>{};
        controller->pos().editingOrder = std::nullopt;
        controller->pos().selectedCustomer = std::nullopt;
    }
}

TEST_F(PosScreenTest, TabLabelsFollowCartAndSearch)
{
    controller->pos().menuItems = {item("1", "Paneer Tikka", 220), item("2", "Paneer Roll", 120), item("3", "Dal", 90),
                             item("4", "Paneer Butter Masala", 260, "1", {}, "rich")};
    openView(800);
    EXPECT_EQ(view->menuTabButton()->text(), "Menu (4)");
    // In a button's text Qt reads a single & as the mark of a shortcut key, so the label holds &&
    // to show one.
    EXPECT_EQ(view->cartTabButton()->text(), "Cart && Bill (0)");
    // The same dish is added twice. The tab counts pieces and not lines, so it shows 2 for a
    // single cart line.
    controller->pos().addToCart(controller->pos().menuItems.value().at(2));
    controller->pos().addToCart(controller->pos().menuItems.value().at(2));
    view->menuPanel()->searchField()->setText("  PANEER ");
    settle();
    EXPECT_EQ(view->cartTabButton()->text(), "Cart && Bill (2)");
    // Three of the four names contain "paneer"; Dal drops out. The case and the blanks around the
    // search text do not matter.
    EXPECT_EQ(view->menuTabButton()->text(), "Menu (3)");
    // The count follows a menu loaded again under the same search, and a
    // cart change after it leaves it true.
    controller->pos().menuItems = {item("5", "Paneer Kulcha", 90), item("6", "Jeera Rice", 80)};
    settle();
    EXPECT_EQ(view->menuTabButton()->text(), "Menu (1)");
    // Jeera Rice does not match the search but can still go into the cart. With the two Dal, which
    // are no longer on the menu, that makes 3.
    controller->pos().addToCart(controller->pos().menuItems.value().at(1));
    settle();
    EXPECT_EQ(view->cartTabButton()->text(), "Cart && Bill (3)");
    EXPECT_EQ(view->menuTabButton()->text(), "Menu (1)");
    // The wide layout hides the tabs; what changed while they were hidden
    // shows on them when the layout narrows again.
    view->setGeometry(0, 0, 1280, 760);
    settle();
    ASSERT_TRUE(view->isWide());
    view->menuPanel()->searchField()->clear();
    controller->pos().addToCart(controller->pos().menuItems.value().at(0));
    settle();
    view->setGeometry(0, 0, 800, 760);
    settle();
    ASSERT_FALSE(view->isWide());
    // With the search cleared both dishes count again, and the piece added while the layout was
    // wide takes the cart from 3 to 4.
    EXPECT_EQ(view->menuTabButton()->text(), "Menu (2)");
    EXPECT_EQ(view->cartTabButton()->text(), "Cart && Bill (4)");
}

TEST_F(PosScreenTest, RibbonShowsTypeTableAndDrafts)
{
    openView(1280);
    // The table's name is just "5"; the ribbon puts the T in front of it and the area in brackets
    // after it.
    controller->pos().selectedTable = table("1", "5", "Garden");
    settle();
    EXPECT_EQ(view->orderTypeLabel()->text(), "Order Type: Dine In");
    EXPECT_TRUE(view->tableLabel()->isVisible());
    EXPECT_EQ(view->tableLabel()->text(), "Assigned Table: T5 (Garden)");

    controller->pos().setOrderType(OrderType::takeaway);
    settle();
    EXPECT_EQ(view->orderTypeLabel()->text(), "Order Type: Pickup / Takeaway");
    // The label goes away with the order type, though the test itself has not cleared
    // selectedTable.
    EXPECT_FALSE(view->tableLabel()->isVisible());
    controller->pos().setOrderType(OrderType::delivery);
    settle();
    EXPECT_EQ(view->orderTypeLabel()->text(), "Order Type: Delivery (Default)");

    EXPECT_FALSE(view->draftsButton()->isVisible());
    controller->kitchen().draftOrders = {order("8", "#8")};
    settle();
    EXPECT_TRUE(view->draftsButton()->isVisible());
    EXPECT_EQ(view->draftsButton()->text(), "Drafts (1)");
}

TEST_F(PosScreenTest, ChangeOpensThePickerAndItsCloseReturns)
{
    openView(1280);
    EXPECT_EQ(view->orderTypeModal(), nullptr);
    click(view->changeButton());
    ASSERT_NE(view->orderTypeModal(), nullptr);
    // The store's flag and the picker go together: opening raises the flag, and leave() lowers it
    // again.
    EXPECT_TRUE(controller->pos().showOrderTypeModal.value());
    EXPECT_EQ(view->orderTypeModal()->geometry(), view->rect());
    view->orderTypeModal()->leave();
    settle();
    EXPECT_FALSE(controller->pos().showOrderTypeModal.value());
    // The view lets go of the picker once it is closed, so fetch orderTypeModal() anew each time
    // and do not keep the pointer past a settle().
    EXPECT_EQ(view->orderTypeModal(), nullptr);
}

// A new order's picker comes over the screen once the screen has drawn a
// frame, with the screen's blurred picture under it; one asked for while the
// screen is hidden comes when it is shown again, and one taken back before
// the frame never comes.
TEST_F(PosScreenTest, PickerComesOverTheDrawnScreen)
{
    // Waits for the picker to be visible and not merely created, because it comes only after the
    // screen has drawn a frame.
    const auto pickerOverTheScreen = [this] {
        return spinUntil([this] { return view->orderTypeModal() && view->orderTypeModal()->isVisible(); });
    };
    // ASSERT_FALSE returns from the function it stands in, so this lambda must return void, and a
    // failure there leaves the lambda but not the test.
    const auto checkPicker = [this] {
        PosOrderTypeModal *modal = view->orderTypeModal();
        EXPECT_EQ(modal->geometry(), view->rect());
        ASSERT_FALSE(modal->backdrop().isNull());
        // Blurred at a tenth of the screen's size, kept at three times that.
        EXPECT_NEAR(modal->backdrop().width(), view->width() / 10 * 3, 3);
        EXPECT_NEAR(modal->backdrop().height(), view->height() / 10 * 3, 3);
    };

    controller->pos().showOrderTypeModal = true; // as a new order opens the screen
    openView(1280);
    ASSERT_TRUE(pickerOverTheScreen());
    checkPicker();
    view->orderTypeModal()->leave();
    settle();
    ASSERT_EQ(view->orderTypeModal(), nullptr);

    view->hide();
    // Raised while the view is hidden. settle() gives the request time to be handled before the
    // view is shown again.
    controller->pos().showOrderTypeModal = true;
    settle();
    view->show();
    ASSERT_TRUE(pickerOverTheScreen());
    checkPicker();
    view->orderTypeModal()->leave();
    settle();

    view->hide();
    controller->pos().showOrderTypeModal = true;
    view->show();
    // There is no settle() between show() and this line, so the request is withdrawn before the
    // test lets events run.
    controller->pos().showOrderTypeModal = false;
    settle();
    EXPECT_EQ(view->orderTypeModal(), nullptr);
    EXPECT_TRUE(view->menuPanel()->isVisible());
}

// The picker's picture is of the screen where it stands in its window, not
// of what the window shows beside it.
TEST_F(PosScreenTest, PickerPicturesTheScreenNotWhatLiesBesideIt)
{
    // A plain blue strip fills the left 300 px of the window, and the view stands to the right of
    // it. The view's origin is then not the window's, so a picture taken from the window's corner
    // would begin with blue.
    auto *beside = new QWidget(host.get());
    beside->setAutoFillBackground(true);
    QPalette blue = beside->palette();
    blue.setColor(QPalette::Window, Qt::blue);
    beside->setPalette(blue);
    host->resize(1580, 760);
    beside->setGeometry(0, 0, 300, 760);
    view = new RestaurantPosView(controller->pos(), controller->floor(), controller->kitchen(), controller->menu(),
                                 controller->people(), controller->session(), controller->navigation(), host.get());
    view->setGeometry(300, 0, 1280, 760);
    view->show();
    host->show();
    // The picture is made from what has been drawn, so the window must be on screen before the
    // picker is asked for.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
    settle();

    controller->pos().showOrderTypeModal = true;
    ASSERT_TRUE(spinUntil([this] { return view->orderTypeModal() && view->orderTypeModal()->isVisible(); }));
    const QImage backdrop = view->orderTypeModal()->backdrop().toImage();
    ASSERT_FALSE(backdrop.isNull());
    // Samples the leftmost column, where the strip would show first, at a quarter, half and three
    // quarters of the height.
    for (const int y : {backdrop.height() / 4, backdrop.height() / 2, backdrop.height() * 3 / 4}) {
        const QColor edge = backdrop.pixelColor(0, y);
        // Pure blue would give a difference of 255. The limit of 60 leaves room for the screen's
        // own tint and for the blur.
        EXPECT_LT(edge.blue() - edge.red(), 60) << y << " " << edge.name().toStdString();
    }
}

// The picker's picture is what the screen shows: the screen is not painted
// again to make it, and its colours are the screen's where it stands.
TEST_F(PosScreenTest, PickerPicturesThePaintedScreenWithoutPaintingItAgain)
{
    openView(1280);
    // A red patch over the left half of the menu gives the picture a colour that is easy to find
    // again. It is added to a panel that is already showing, so it needs its own show().
    auto *mark = new QWidget(view->menuPanel());
    mark->setAutoFillBackground(true);
    QPalette red = mark->palette();
    red.setColor(QPalette::Window, Qt::red);
    mark->setPalette(red);
    mark->setGeometry(0, 0, view->menuPanel()->width() / 2, view->menuPanel()->height());
    mark->show();
    settle();

    // Counts the paint events of the widgets it is installed on. Returning false lets each event
    // go on to its widget, so they paint as usual.
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                ++paints;
            return false;
        }
    } counter;
    // Installed after settle(), so the paints that first put the patch on screen are not counted.
    // Rendering or grabbing the widgets again would send them paint events and raise the count.
    mark->installEventFilter(&counter);
    view->menuPanel()->installEventFilter(&counter);
    controller->pos().showOrderTypeModal = true;
    ASSERT_TRUE(spinUntil([this] { return view->orderTypeModal() && view->orderTypeModal()->isVisible(); }));
    EXPECT_EQ(counter.paints, 0);

    // The red half of the menu shows, blurred, where the menu stands.
    const QImage backdrop = view->orderTypeModal()->backdrop().toImage();
    ASSERT_FALSE(backdrop.isNull());
    const QPoint inMark = view->menuPanel()->mapTo(view, QPoint(mark->width() / 2, mark->height() / 2));
    // Turns a point of the view into one of the smaller picture. With a view 1280 wide and a
    // picture 384 wide, x = 320 becomes 320 × 384 / 1280 = 96. Multiplying first keeps the integer
    // division from losing the position.
    const QColor there = backdrop.pixelColor(inMark.x() * backdrop.width() / view->width(),
                                             inMark.y() * backdrop.height() / view->height());
    EXPECT_GT(there.red() - there.blue(), 100) << there.name().toStdString();
    // The cart lies outside the patch, so its middle must not be red; this catches a picture that
    // is shifted or red all over.
    const QPoint inCart = view->cartSidebar()->mapTo(view, view->cartSidebar()->rect().center());
    const QColor cart = backdrop.pixelColor(inCart.x() * backdrop.width() / view->width(),
                                            inCart.y() * backdrop.height() / view->height());
    EXPECT_LT(cart.red() - cart.blue(), 40) << cart.name().toStdString();
}

TEST_F(PosScreenTest, OpeningLoadsTheCatalogueAndDrafts)
{
    // The reply is registered before the view is opened, because opening it is what starts the
    // load.
    backend.on("GET", "/api/v1/pos/items",
               FixtureReply::json(R"({"status": true, "items": [{"id": 1, "item_name": "Masala Dosa", "price": 120, "is_available": 1}]})"));
    openView(1280);
    ASSERT_TRUE(spinUntil([&] { return !controller->pos().menuItems.value().isEmpty(); }));
    settle();
    // At least one request is asked for, and not an exact number, so that a further load does not
    // fail the test.
    EXPECT_GE(backend.count("GET", "/api/v1/pos/items"), 1);
    EXPECT_GE(backend.count("GET", "/api/v1/orders"), 1);
    // The dish must also get from the store to the grid of the menu panel.
    EXPECT_EQ(view->menuPanel()->grid()->items().size(), 1);
}

TEST_F(PosScreenTest, OrderNumberIsAskedForOnlyWhenMissing)
{
    backend.on("GET", "/api/v1/pos/order-number", FixtureReply::json(R"({"status": true, "order_number": "ORD-0009"})"));
    for (const bool known : {true, false}) {
        // Starts the count afresh, so that each round sees only the requests of its own view.
        backend.clearRequests();
        controller->pos().nextOrderNumber = known ? QStringLiteral("ORD-0005") : QString();
        openView(1280);
        settle();
        // The full load asks once itself; a missing number asks once more.
        EXPECT_EQ(backend.count("GET", "/api/v1/pos/order-number"), known ? 1 : 2) << known;
        // Removes this round's view from host, so that it cannot add requests to the next round's
        // count. The pointer is stale until openView() sets it again.
        delete view;
    }
}

} // namespace
} // namespace dinevo::test
