// Pictures of the tabbed main screen, the module directory, the hub in the
// shell and the photo picker, wide and narrow, for a person to look at
// (written when DINEVO_GRAB_DIR is set).
#include "main_screen_fixture.h"
#include "restaurant/controllers/stores/session_store.h"
#include "restaurant/controllers/stores/kitchen_store.h"

#include "restaurant/controllers/stores/floor_store.h"
#include "screens/dinevo_main_shell.h"
#include "restaurant/controllers/stores/money_store.h"

#include <QEnterEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

namespace dinevo::test {
namespace {

// Each test walks one screen through its states at two window sizes and hands every state to
// grabToPng. A few EXPECT and ASSERT lines guard the way there, so a wrong page stops the run
// instead of being pictured.
class MainScreenPictures : public MainScreenFixture {
protected:
    // The lists get different lengths (3 tickets, 2 orders, 1 due payment, 4 waiter requests), so
    // a number in a picture points back to one list.
    void fillLists()
    {
        RestaurantKOT kot;
        kot.status = KotStatus::preparing;
        controller->kitchen().kots = QList<RestaurantKOT>{kot, kot, kot};
        RestaurantOrder order;
        order.status = OrderStatus::inKitchen;
        controller->kitchen().orders = QList<RestaurantOrder>{order, order};
        RestaurantDuePaymentRecord due;
        controller->money().duePayments = QList<RestaurantDuePaymentRecord>{due};
        RestaurantWaiterRequest request;
        controller->floor().waiterRequests = QList<RestaurantWaiterRequest>{request, request, request, request};
        controller->session().userPhone = QStringLiteral("98450 12345");
    }
};

TEST_F(MainScreenPictures, MainScreenWideAndNarrow)
{
    // std::pair is spelled out on the first size alone; the second takes its type from it.
    for (auto [w, h] : {std::pair{1280, 800}, {760, 1000}}) {
        auto screen = signedInMainScreen(w, h);
        fillLists();
        setState(4, std::nullopt);
        settle();
        EXPECT_EQ(screen->directory()->isTwoColumns(), w >= 1000);
        grabToPng(screen.get(), QStringLiteral("main_directory_%1x%2").arg(w).arg(h));
        // A scroll bar clamps its value to its maximum, so 100000 lands at the end whatever the
        // page's length.
        screen->contentScroll()->verticalScrollBar()->setValue(100000);
        grabToPng(screen.get(), QStringLiteral("main_directory_end_%1x%2").arg(w).arg(h));
        screen->contentScroll()->verticalScrollBar()->setValue(0);
        screen->setAvatarPickerOpen(true);
        settle();
        // No real pointer moves here, so the hover look has to come from an enter event sent by
        // hand.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(screen->profileCard()->picker()->galleryButton(), &enter);
        settle();
        grabToPng(screen.get(), QStringLiteral("main_picker_%1x%2").arg(w).arg(h));
        screen->setAvatarPickerOpen(false);
        setState(0, std::nullopt);
        settle();
        grabToPng(screen.get(), QStringLiteral("main_dashboard_%1x%2").arg(w).arg(h));
        setState(4, 30);
        grabToPng(screen.get(), QStringLiteral("main_subview_%1x%2").arg(w).arg(h));
        // The session belongs to the fixture and outlives this pass's screen; the next pass begins
        // signed out.
        controller->session().isLoggedIn = false;
        settle();
    }
}

TEST_F(MainScreenPictures, HubInTheShellWideAndNarrow)
{
    signIn();
    fillLists();
    for (auto [w, h] : {std::pair{1280, 800}, {820, 1000}}) {
        DinevoMainShell shell;
        showAt(&shell, w, h);
        // The menu entry is selected after the frame is up.
        ASSERT_TRUE(spinUntil([&] { return shell.isShowingFrame(); }));
        shell._onSelectItem(27, QStringLiteral("Settings"));
        settle();
        grabToPng(&shell, QStringLiteral("hub_%1x%2").arg(w).arg(h));
        // The cast gives null if another page is on top, and the ASSERT stops before it is used.
        auto *hub = qobject_cast<RestaurantDirectoryHubView *>(shell.contentNavigator()->top()->page());
        ASSERT_NE(hub, nullptr);
        hub->scrollArea()->verticalScrollBar()->setValue(100000);
        settle();
        grabToPng(&shell, QStringLiteral("hub_end_%1x%2").arg(w).arg(h));
    }
}

} // namespace
} // namespace dinevo::test
