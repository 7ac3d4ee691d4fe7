// The POS screen: layouts by width, tab counts, the ribbon and the picker.

#include "pos_fixture.h"

#include "restaurant/views/pos/pos_cart_sidebar.h"
#include "restaurant/views/pos/pos_menu_item.h"
#include "restaurant/views/pos/pos_menu_panel.h"
#include "restaurant/views/pos/pos_order_type_modal.h"
#include "restaurant/views/pos/restaurant_pos_view.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace dinevo::test {
namespace {

class PosScreenTest : public PosFixture {
protected:
    RestaurantPosView *openView(int width, int height = 760)
    {
        view = new RestaurantPosView(host.get());
        host->resize(width, height);
        view->setGeometry(0, 0, width, height);
        view->show();
        host->show();
        settle(40);
        return view;
    }
    RestaurantPosView *view = nullptr;
};

TEST_F(PosScreenTest, LayoutIsWideOnlyAbove900)
{
    openView(900);
    EXPECT_FALSE(view->isWide());
    EXPECT_TRUE(view->menuTabButton()->isVisible());
    EXPECT_TRUE(view->menuPanel()->isVisible());
    EXPECT_FALSE(view->cartSidebar()->isVisible());
    view->setSelectedTab(1);
    settle(10);
    EXPECT_FALSE(view->menuPanel()->isVisible());
    EXPECT_TRUE(view->cartSidebar()->isVisible());

    view->setGeometry(0, 0, 901, 760);
    settle(20);
    EXPECT_TRUE(view->isWide());
    EXPECT_FALSE(view->menuTabButton()->isVisible());
    EXPECT_TRUE(view->menuPanel()->isVisible());
    EXPECT_TRUE(view->cartSidebar()->isVisible());
    EXPECT_EQ(view->cartSidebar()->width(), 360);
}

TEST_F(PosScreenTest, CartActionsStayInViewAt1366x768)
{
    // The height the shell leaves the POS in a 1366×768 window.
    openView(1366, 620);
    for (int i = 0; i < 6; ++i)
        controller->addToCart(item(QString::number(i + 1), "Dish " + QString::number(i + 1), 100));
    settle(30);
    auto *cart = view->cartSidebar();
    for (QWidget *button : {static_cast<QWidget *>(cart->kotButton()), static_cast<QWidget *>(cart->billButton())}) {
        const QRect shown(button->mapTo(cart, QPoint(0, 0)), button->size());
        EXPECT_TRUE(cart->rect().contains(shown)) << button->objectName().toStdString();
        EXPECT_TRUE(button->isVisible());
    }
}

TEST_F(PosScreenTest, TabLabelsFollowCartAndSearch)
{
    controller->menuItems = {item("1", "Paneer Tikka", 220), item("2", "Paneer Roll", 120), item("3", "Dal", 90),
                             item("4", "Paneer Butter Masala", 260, "1", {}, "rich")};
    openView(800);
    EXPECT_EQ(view->menuTabButton()->text(), "Menu (4)");
    EXPECT_EQ(view->cartTabButton()->text(), "Cart && Bill (0)");
    controller->addToCart(controller->menuItems.value().at(2));
    controller->addToCart(controller->menuItems.value().at(2));
    view->menuPanel()->searchField()->setText("  PANEER ");
    settle(20);
    EXPECT_EQ(view->cartTabButton()->text(), "Cart && Bill (2)");
    EXPECT_EQ(view->menuTabButton()->text(), "Menu (3)");
}

TEST_F(PosScreenTest, RibbonShowsTypeTableAndDrafts)
{
    openView(1280);
    controller->selectedTable = table("1", "5", "Garden");
    settle(10);
    EXPECT_EQ(view->orderTypeLabel()->text(), "Order Type: Dine In");
    EXPECT_TRUE(view->tableLabel()->isVisible());
    EXPECT_EQ(view->tableLabel()->text(), "Assigned Table: T-5 (Garden)");

    controller->setOrderType(OrderType::takeaway);
    settle(10);
    EXPECT_EQ(view->orderTypeLabel()->text(), "Order Type: Pickup / Takeaway");
    EXPECT_FALSE(view->tableLabel()->isVisible());
    controller->setOrderType(OrderType::delivery);
    settle(10);
    EXPECT_EQ(view->orderTypeLabel()->text(), "Order Type: Delivery (Default)");

    EXPECT_FALSE(view->draftsButton()->isVisible());
    controller->draftOrders = {order("8", "#8")};
    settle(10);
    EXPECT_TRUE(view->draftsButton()->isVisible());
    EXPECT_EQ(view->draftsButton()->text(), "Drafts (1)");
}

TEST_F(PosScreenTest, ChangeOpensThePickerAndItsCloseReturns)
{
    openView(1280);
    EXPECT_EQ(view->orderTypeModal(), nullptr);
    click(view->changeButton());
    ASSERT_NE(view->orderTypeModal(), nullptr);
    EXPECT_TRUE(controller->showOrderTypeModal.value());
    EXPECT_EQ(view->orderTypeModal()->geometry(), view->rect());
    view->orderTypeModal()->leave();
    settle(10);
    EXPECT_FALSE(controller->showOrderTypeModal.value());
    EXPECT_EQ(view->orderTypeModal(), nullptr);
}

TEST_F(PosScreenTest, OpeningLoadsTheCatalogueAndDrafts)
{
    backend.on("GET", "/api/v1/pos/items",
               FixtureReply::json(R"({"status": true, "items": [{"id": 1, "item_name": "Masala Dosa", "price": 120, "is_available": 1}]})"));
    openView(1280);
    ASSERT_TRUE(spinUntil([&] { return !controller->menuItems.value().isEmpty(); }));
    settle(30);
    EXPECT_GE(backend.count("GET", "/api/v1/pos/items"), 1);
    EXPECT_GE(backend.count("GET", "/api/v1/orders"), 1);
    EXPECT_EQ(view->menuPanel()->grid()->items().size(), 1);
}

TEST_F(PosScreenTest, OrderNumberIsAskedForOnlyWhenMissing)
{
    backend.on("GET", "/api/v1/pos/order-number", FixtureReply::json(R"({"status": true, "order_number": "ORD-0009"})"));
    for (const bool known : {true, false}) {
        backend.clearRequests();
        controller->nextOrderNumber = known ? QStringLiteral("ORD-0005") : QString();
        openView(1280);
        settle(300);
        // The full load asks once itself; a missing number asks once more.
        EXPECT_EQ(backend.count("GET", "/api/v1/pos/order-number"), known ? 1 : 2) << known;
        delete view;
    }
}

} // namespace
} // namespace dinevo::test
