// The POS screen against the demo backend executable: sign in, open the
// screen, add items from the grid, send a KOT. Skipped when the executable
// has not been built beside this test.

#include "pos_fixture.h"
#include "restaurant/controllers/stores/session_store.h"
#include "restaurant/controllers/stores/kitchen_store.h"

#include "restaurant/views/pos/pos_cart_sidebar.h"
#include "restaurant/views/pos/pos_menu_item.h"
#include "restaurant/views/pos/pos_menu_panel.h"
#include "restaurant/views/pos/restaurant_pos_view.h"
#include "support/demo_backend_start.h"
#include "restaurant/controllers/stores/pos_store.h"

#include <QPushButton>

namespace dinevo::test {
namespace {

// Drives the POS screen against a running backend process: it signs in, taps menu tiles into the
// cart, sends a KOT and saves a picture at each stage. SetUp starts the process first and then
// points the app's settings at the address it got, so the login already goes there. The view is
// built on the controller's own stores, which lets the test click widgets and read the outcome
// from the stores. Answers come from another process, so it waits on conditions with a time limit.
class PosDemoTest : public PosFixture {
protected:
    void SetUp() override
    {
        if (!startDemoBackend(demo))
            return;
        PosFixture::SetUp();
        AppSettings::setBackendBaseUrl(demo.baseUrl);
    }
    DemoBackendProcess demo;
};

TEST_F(PosDemoTest, AddItemsAndSendAKot)
{
    await(controller->session().login(demo.email, demo.password));
    ASSERT_TRUE(controller->session().isLoggedIn.value());
    controller->pos().setOrderType(OrderType::takeaway);

    auto *view = new RestaurantPosView(controller->pos(), controller->floor(), controller->kitchen(), controller->menu(),
                                      controller->people(), controller->session(), controller->navigation(), host.get());
    host->resize(1280, 800);
    view->setGeometry(0, 0, 1280, 800);
    view->show();
    host->show();
    ASSERT_TRUE(spinUntil([&] { return view->menuPanel()->grid()->items().size() >= 2; }, 10000));
    settle();
    grabToPng(host.get(), "demo_pos_loaded");

    auto *grid = view->menuPanel()->grid();
    // The second tap on tile 1 finds a quantity of 1 and so aims at its plus button instead of
    // add; the cart ends at 1 + 2 = 3.
    for (int index : {0, 1, 1}) {
        const dinevo::detail::PosMenuItem tile(grid->items().at(index), controller->pos(), controller->menu(), false);
        const QRectF rect = grid->tileRect(index);
        const QPointF at = tile.quantity() == 0 ? tile.addRect(rect).center() : tile.plusRect(rect).center();
        QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, at.toPoint());
        settle();
    }
    ASSERT_EQ(controller->pos().cartCount(), 3);
    settle();
    grabToPng(host.get(), "demo_pos_cart");

    // The backend may already hold KOTs, so the check is for growth over this count, not for a
    // fixed number.
    const int before = int(controller->kitchen().kots.value().size());
    view->cartSidebar()->kotButton()->click();
    ASSERT_TRUE(spinUntil([&] { return !view->cartSidebar()->isKotLoading(); }, 15000));
    EXPECT_TRUE(controller->pos().cartItems.value().isEmpty()) << lastToastText().toStdString();
    EXPECT_EQ(notice::history().isEmpty() ? ToastKind::other : notice::history().last().kind, ToastKind::success)
        << lastToastText().toStdString();
    // The kitchen's list may follow the end of the button's loading, so it gets a wait of its own.
    ASSERT_TRUE(spinUntil([&] { return int(controller->kitchen().kots.value().size()) > before; }, 10000));
    settle();
    grabToPng(host.get(), "demo_pos_after_kot");
}

} // namespace
} // namespace dinevo::test
