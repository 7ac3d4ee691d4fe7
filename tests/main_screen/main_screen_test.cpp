// The tabbed main screen: the sign-in gate, the content by tab index and
// sub-view code, the bottom bar with its permissions, going back,
// pull-to-refresh and the sign-out.
#include "main_screen_fixture.h"
#include "restaurant/controllers/stores/session_store.h"
#include "restaurant/controllers/stores/navigation_store.h"

#include "navigation/content_navigator.h"
#include "navigation/restaurant_navigation_service.h"
#include "restaurant/views/auth/restaurant_login_screen.h"
#include "shell/account_dialogs.h"
#include "shell/auth_form_widgets.h"
#include "shell/main_screen_top_bar.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace dinevo::test {
namespace {

// Adds nothing to the fixture and only gives these tests their own suite name. The fixture's SetUp
// still runs before each test, so denied starts empty and a refused tab is recorded there instead
// of opening a dialog.
class MainScreenTest : public MainScreenFixture {};

// Takes one screen object through signed out, signed in and signed out again. The object stays the
// same throughout, so the change of page has to come from the session's isLoggedIn value.
TEST_F(MainScreenTest, GateShowsSignInUntilSignedInAndOpensOnTheDashboard)
{
    // Tab 3 and code 12 are set before the screen exists. Without them, the reset to tab 0 with no
    // sub-view checked below could not be told from the starting values.
    controller->navigation().mainNavIndex = 3;
    controller->navigation().openSubViewId = 12;
    std::unique_ptr<RestaurantMainScreen> owned(ViewCatalogue::mainScreen());
    RestaurantMainScreen &screen = *owned;
    showAt(&screen, 1280, 800);
    EXPECT_FALSE(screen.isShowingFrame());
    ASSERT_NE(qobject_cast<RestaurantLoginScreen *>(screen.gatePage()), nullptr);
    // After the first frame the screen resets to the dashboard, whatever the rights.
    EXPECT_EQ(state(), std::make_pair(0, std::optional<int>()));

    // The rights are written before the flag, so they are in place when the frame is built. A role
    // with an empty permission list must still land on the dashboard.
    setRights({QStringLiteral("Waiter")}, {});
    controller->session().isLoggedIn = true;
    ASSERT_TRUE(spinUntil([&] { return screen.isShowingFrame(); }));
    EXPECT_EQ(screen.gatePage(), nullptr);
    EXPECT_EQ(screen.contentScreen()->objectName(), "RestaurantDashboardView");
    EXPECT_TRUE(screen.bottomArea()->isVisible());
    EXPECT_EQ(screen.selectedBottomItem(), 0);
    EXPECT_NE(screen.topBar(), nullptr);

    controller->session().isLoggedIn = false;
    ASSERT_TRUE(spinUntil([&] { return !screen.isShowingFrame(); }));
    EXPECT_NE(qobject_cast<RestaurantLoginScreen *>(screen.gatePage()), nullptr);
}

// The main screen is itself a route of a root navigator here, so a sign-in that pushed or replaced
// a route would show up in the navigator's depth or top page.
TEST_F(MainScreenTest, SigningInOnItsGateStaysOnThisScreen)
{
    scriptSignIn();
    ContentNavigator root;
    RestaurantNavigationService::setRootNavigator(&root);
    auto *screen = ViewCatalogue::mainScreen();
    root.push(screen, QStringLiteral("/main"));
    showAt(&root, 1280, 800);
    auto *login = qobject_cast<RestaurantLoginScreen *>(screen->gatePage());
    ASSERT_NE(login, nullptr);
    login->emailField()->setText(QStringLiteral("asha@spice.example"));
    login->passwordField()->setText(QStringLiteral("secret1"));
    // Runs the sign-in task to its end instead of clicking the button. The frame is still waited
    // for afterwards, because the end of the task need not be the moment the gate is swapped.
    await(login->handleLogin());
    ASSERT_TRUE(spinUntil([&] { return screen->isShowingFrame(); }));
    settle();
    // The two checks cover different mistakes: the depth catches a second route on top, and the
    // page pointer catches a new main screen put in place of this one.
    EXPECT_EQ(root.depth(), 1);
    EXPECT_EQ(root.top()->page(), screen);
    // root is a local variable, so the service has to let go of its address before the scope ends;
    // otherwise later tests would find a dangling pointer there.
    RestaurantNavigationService::setRootNavigator(nullptr);
}

TEST_F(MainScreenTest, TabsShowTheirScreensWithPullToRefreshWhereTheTableSaysSo)
{
    auto screen = signedInMainScreen();
    // The refresh value is compared only when a scroll area exists, so on the POS row, which has
    // none, it plays no part. bottomItem is the highlighted button, which can differ from the tab
    // index.
    struct Case {
        int index;
        const char *view;
        bool scrolls;
        bool refresh;
        int bottomItem;
    };
    // The bar has five buttons, 0 to 4. Index 7 lies past the last one, and it must give the
    // directory with button 4 highlighted, just as index 4 does.
    const Case cases[] = {
        {0, "RestaurantDashboardView", true, true, 0},
        {1, "RestaurantPosView", false, false, 1},
        {2, "RestaurantKotView", true, true, 2},
        {3, "RestaurantOrdersView", true, true, 3},
        {4, "ModuleDirectoryView", true, false, 4},
        {7, "ModuleDirectoryView", true, false, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index);
        setState(c.index, std::nullopt);
        ASSERT_NE(screen->contentScreen(), nullptr);
        EXPECT_EQ(screen->contentScreen()->objectName(), c.view);
        EXPECT_EQ(screen->contentScroll() != nullptr, c.scrolls);
        if (screen->contentScroll()) {
            EXPECT_EQ(screen->contentScroll()->hasRefresh(), c.refresh);
            EXPECT_EQ(screen->contentScroll()->bottomPadding(), 20);
        }
        EXPECT_TRUE(screen->bottomArea()->isVisible());
        EXPECT_EQ(screen->selectedBottomItem(), c.bottomItem);
    }
}

TEST_F(MainScreenTest, SubViewsShowTheirScreenInTheirFrameWithoutTheBottomBar)
{
    auto screen = signedInMainScreen();
    using F = RestaurantMainScreen::Frame;
    // The frame value stands for several checks at once. With bare there is no scroll area and
    // content() is the screen itself; with scrolls the screen is the page of a scroll area;
    // scrollsAlways also expects alwaysScrollable() to be true, which must be false for scrolls.
    struct Case {
        int code;
        const char *view;
        F frame;
    };
    const Case cases[] = {
        {1, "RestaurantPosView", F::bare},
        {2, "RestaurantKotView", F::scrolls},
        {4, "RestaurantOrderBoardView", F::bare},
        {7, "RestaurantQRCodesView", F::scrolls},
        {8, "RestaurantMenuView", F::bare},
        {12, "RestaurantCustomersView", F::scrollsAlways},
        {17, "RestaurantReportsView", F::scrollsAlways},
        {18, "RestaurantSettingsView", F::bare},
        {22, "RestaurantDuePaymentsView", F::scrollsAlways},
        {27, "RestaurantExpenseReportView", F::scrolls},
        {30, "RestaurantTaxReportView", F::scrolls},
        {31, "RestaurantBranchManagementView", F::bare},
        {32, "RestaurantCustomerDisplayView", F::bare},
        {33, "RestaurantWhatsAppSettingsView", F::scrolls},
        {34, "RestaurantRolePermissionsView", F::scrolls},
        {35, "RestaurantProfileView", F::bare},
        {36, "RestaurantInvoiceTemplatesView", F::bare},
        // Codes outside 1..36: the dashboard, scrolling, no refresh.
        {0, "RestaurantDashboardView", F::scrolls},
        {37, "RestaurantDashboardView", F::scrolls},
        {-3, "RestaurantDashboardView", F::scrolls},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        // Each row uses tab 4, so only the code can decide the view. Code 1, for example, shows
        // the POS screen although the tab index is still 4.
        setState(4, c.code);
        ASSERT_NE(screen->contentScreen(), nullptr);
        EXPECT_EQ(screen->contentScreen()->objectName(), c.view);
        RefreshScrollArea *scroll = screen->contentScroll();
        if (c.frame == F::bare) {
            EXPECT_EQ(scroll, nullptr);
            EXPECT_EQ(screen->content(), screen->contentScreen());
        } else {
            ASSERT_NE(scroll, nullptr);
            EXPECT_EQ(scroll->page(), screen->contentScreen());
            EXPECT_EQ(scroll->bottomPadding(), 20);
            EXPECT_EQ(scroll->alwaysScrollable(), c.frame == F::scrollsAlways);
            // Only the due payments refresh when pulled down.
            EXPECT_EQ(scroll->hasRefresh(), c.code == 22);
        }
        // Holds for the fallback rows too. Code 37 shows the dashboard, yet the bar is hidden,
        // because it is the presence of a code that hides it and not whether the code is a known
        // one.
        EXPECT_FALSE(screen->bottomArea()->isVisible());
    }
}

TEST_F(MainScreenTest, RolePermissionsSubViewIsRebuiltWhenTheFocusedRoleChanges)
{
    auto screen = signedInMainScreen();
    // Starts from an empty name so that setting "Waiter" below is a real change of value.
    controller->session().focusRoleName = QString();
    setState(4, 34);
    // A QPointer turns null when its widget is deleted. With a raw pointer, a new screen allocated
    // at the old address could look like the old one and make the comparison below fail by chance.
    QPointer<QWidget> first = screen->contentScreen();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->objectName(), "RestaurantRolePermissionsView");

    controller->session().focusRoleName = QStringLiteral("Waiter");
    settle();
    EXPECT_NE(screen->contentScreen(), first.data());
    EXPECT_EQ(screen->contentScreen()->objectName(), "RestaurantRolePermissionsView");

    // Other state changes that keep the content leave the screen in place.
    QPointer<QWidget> second = screen->contentScreen();
    // Writes the value that is already set. Had the screen been rebuilt, second would be null or
    // point to another widget, and the comparison would fail.
    controller->navigation().openSubViewId = 34;
    settle();
    EXPECT_EQ(screen->contentScreen(), second.data());
}

TEST_F(MainScreenTest, BottomBarAsksEachTabsPermission)
{
    auto screen = signedInMainScreen();
    // "Show POS" alone: the POS tab opens, and so does the dashboard (open to
    // every signed-in user, as in the shell); kitchen and orders do not.
    setRights({QStringLiteral("Cashier")}, {QStringLiteral("Show POS")});
    // The list is read once and used to the end of the test, so it relies on the bar keeping its
    // button objects while tabs and rights change. A button's position in the list is also its tab
    // index.
    const auto buttons = screen->bottomBarButtons();
    ASSERT_EQ(buttons.size(), 5);
    QStringList labels;
    for (auto *b : buttons)
        labels << b->text();
    EXPECT_EQ(labels, QStringList({"Dashboard", "POS", "Kitchen", "Orders", "Settings"}));

    buttons[1]->click();
    settle();
    EXPECT_EQ(state().first, 1);
    EXPECT_TRUE(denied.isEmpty());

    buttons[0]->click();
    settle();
    EXPECT_EQ(state().first, 0);
    EXPECT_TRUE(denied.isEmpty());

    // Both clicks are refused, and each adds its own entry. Kitchen and Orders ask for the same
    // permission, so the name appears twice while the tab stays at 0.
    buttons[2]->click();
    buttons[3]->click();
    settle();
    EXPECT_EQ(state().first, 0);
    EXPECT_EQ(denied, QStringList({"Show Order", "Show Order"}));

    // Settings asks nothing.
    denied.clear();
    buttons[4]->click();
    settle();
    EXPECT_EQ(state(), std::make_pair(4, std::optional<int>()));
    EXPECT_TRUE(denied.isEmpty());
    EXPECT_EQ(screen->selectedBottomItem(), 4);

    // Admin or owner in any letter case opens every tab.
    for (const char *role : {"restaurant OWNER", "Branch Admin"}) {
        // The permission list is empty, so only the role name can open the tabs. Both names hold
        // the deciding word as one part of a longer text and in differing case.
        setRights({QString::fromLatin1(role)}, {});
        // The order makes each click a real change: the first role starts from tab 4 and goes 0,
        // 2, 3, 1, and the second starts from 1. A click that did nothing would fail the index
        // check.
        for (int i : {0, 2, 3, 1}) {
            buttons[i]->click();
            settle();
            EXPECT_EQ(state().first, i) << role;
        }
    }
    EXPECT_TRUE(denied.isEmpty());
}

TEST_F(MainScreenTest, SelectingATabClearsTheSubViewFirst)
{
    auto screen = signedInMainScreen();
    setState(4, 5);
    // Tab 4 is already the current one, so the index does not change and dropping code 5 is the
    // whole effect. A shortcut for "same tab" would leave the sub-view open.
    screen->_selectTab(4);
    settle();
    EXPECT_EQ(state(), std::make_pair(4, std::optional<int>()));
    EXPECT_EQ(screen->contentScreen()->objectName(), "ModuleDirectoryView");
    EXPECT_TRUE(screen->bottomArea()->isVisible());
}

TEST_F(MainScreenTest, GoingBackStepsTowardsTheDashboardThenLeaves)
{
    ContentNavigator root;
    // A plain page underneath gives the main screen something to go back to, so leaving it shows
    // as a depth of 1 instead of 2.
    root.push(new QWidget, QStringLiteral("/below"));
    auto *raw = ViewCatalogue::mainScreen();
    QPointer<RestaurantMainScreen> screen(raw);
    root.push(raw, QStringLiteral("/main"));
    showAt(&root, 1280, 800);
    signIn();
    ASSERT_TRUE(spinUntil([&] { return screen->isShowingFrame(); }));

    // leaves is the expected return value of handleBack(): false when the step was taken inside
    // the screen, true when the route itself was left.
    struct Case {
        int index;
        std::optional<int> code;
        bool leaves;
        int indexAfter;
        std::optional<int> codeAfter;
    };
    // An open code is closed first and always leads to tab 4: from (4, 5) only the code goes, from
    // (1, 5) the index moves to 4 as well. Without a code, as in (2, none), the step goes to tab
    // 0.
    const Case cases[] = {
        {2, std::nullopt, false, 0, std::nullopt},
        {4, std::nullopt, false, 0, std::nullopt},
        {4, 5, false, 4, std::nullopt},
        // The tables screen chose the POS tab while code 5 was open.
        {1, 5, false, 4, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index);
        setState(c.index, c.code);
        EXPECT_EQ(screen->handleBack(), c.leaves);
        // Read without settling first, so handleBack() has to write both values before it returns.
        EXPECT_EQ(state(), std::make_pair(c.indexAfter, c.codeAfter));
    }
    EXPECT_EQ(root.depth(), 2);

    // From a sub-view: the directory, the dashboard, then the route is left.
    setState(4, 12);
    EXPECT_FALSE(screen->isHidden());
    EXPECT_FALSE(screen->bottomArea()->isVisible());
    // The key goes to the sub-view's own widget, as it would with the focus inside the page, and
    // must still reach the main screen's back step.
    QTest::keyClick(screen->contentScreen(), Qt::Key_Left, Qt::AltModifier);
    settle();
    EXPECT_EQ(state(), std::make_pair(4, std::optional<int>()));
    EXPECT_TRUE(screen->bottomArea()->isVisible());
    EXPECT_FALSE(screen->handleBack());
    settle();
    EXPECT_EQ(state(), std::make_pair(0, std::optional<int>()));
    // With tab 0 and no code there is no step left inside the screen, so this call returns true
    // and takes the route off the navigator.
    EXPECT_TRUE(screen->handleBack());
    EXPECT_EQ(root.depth(), 1);
}

TEST_F(MainScreenTest, PosTabChosenBySubViewShowsWithoutBottomBar)
{
    auto screen = signedInMainScreen();
    setState(4, 5);
    // Only the index is written and code 5 stays set. That is why the bar stays hidden here, while
    // the same tab without a code shows it.
    controller->navigation().mainNavIndex = 1; // as the tables screen does when a table is chosen
    settle();
    EXPECT_EQ(screen->contentScreen()->objectName(), "RestaurantPosView");
    EXPECT_FALSE(screen->bottomArea()->isVisible());
    screen->handleBack();
    settle();
    EXPECT_EQ(screen->contentScreen()->objectName(), "ModuleDirectoryView");
    EXPECT_TRUE(screen->bottomArea()->isVisible());
}

TEST_F(MainScreenTest, PullingDownRefreshesAndTheRingStaysUntilTheLoadEnds)
{
    auto screen = signedInMainScreen();
    backend.clearRequests();
    backend.on("GET", "/api/v1/kots", FixtureReply::json(R"({"status": true, "data": []})"));
    setState(2, std::nullopt);
    // The screen's own first load (if any) ends before the pull.
    settle();
    // Cleared again after the tab's own load, so the count of 1 below belongs to the pull alone.
    backend.clearRequests();
    // Holding the reply keeps the refresh running until release(), which leaves time to look at
    // the ring and to try a second pull.
    auto kots = backend.hold("GET", "/api/v1/kots");
    RefreshScrollArea *scroll = screen->contentScroll();
    ASSERT_NE(scroll, nullptr);
    // Scrolling up at the top pulls; a pull long enough refreshes.
    QWheelEvent wheel(QPointF(50, 50), scroll->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // One event is a single wheel notch of 120 units. The first notch is too short to refresh and
    // the second, added to it, is enough, so the pulled distance has to build up across events.
    QApplication::sendEvent(scroll->viewport(), &wheel);
    EXPECT_FALSE(scroll->isRefreshing());
    QApplication::sendEvent(scroll->viewport(), &wheel);
    EXPECT_TRUE(scroll->isRefreshing());
    EXPECT_TRUE(scroll->indicator()->isVisible());
    ASSERT_TRUE(kots.waitForRequest());
    EXPECT_EQ(backend.requests("GET", "/api/v1/kots").size(), 1);
    // A second pull while the first runs starts nothing.
    scroll->triggerRefresh();
    settle();
    EXPECT_TRUE(scroll->isRefreshing()); // the ring stays until the load ends
    kots.release();
    ASSERT_TRUE(spinUntil([&] { return !scroll->isRefreshing(); }));
    EXPECT_FALSE(scroll->indicator()->isVisible());
    // Still 1 after the reply went out, so the second pull was dropped and not queued to run
    // later.
    EXPECT_EQ(backend.requests("GET", "/api/v1/kots").size(), 1);

    // The due payments sub-view refreshes with the due payments load.
    setState(4, 22);
    settle();
    backend.clearRequests();
    // The scroll area is fetched again because the earlier pointer belonged to the kitchen tab's
    // page, which the sub-view has replaced.
    screen->contentScroll()->triggerRefresh();
    ASSERT_TRUE(spinUntil([&] { return !screen->contentScroll()->isRefreshing(); }));
    EXPECT_EQ(backend.requests("GET", "/api/v1/payments/due").size(), 1);
}

TEST_F(MainScreenTest, LogoutAsksThenShowsTheSignInPage)
{
    auto screen = signedInMainScreen();
    setState(4, std::nullopt);
    ASSERT_NE(screen->profileCard(), nullptr);
    // Relies on "Logout" being the card's last button; the text check that follows catches a
    // changed order.
    QPushButton *logout = screen->profileCard()->buttons().last();
    EXPECT_EQ(logout->text(), "Logout");

    // Cancel keeps the session.
    logout->click();
    settle();
    OverlayDialog *dialog = openDialog(QStringLiteral("LogoutConfirmDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<QLabel *>(QStringLiteral("DialogText"))->text(),
              LogoutConfirmDialog::text(LogoutConfirmDialog::Variant::mainScreen));
    ASSERT_TRUE(clickIn(dialog, QStringLiteral("CancelButton")));
    settle();
    EXPECT_TRUE(controller->session().isLoggedIn.value());
    EXPECT_TRUE(screen->isShowingFrame());

    // The directory's own "Logout" entry leads to the same confirmation.
    ASSERT_NE(screen->directory(), nullptr);
    ASSERT_NE(screen->directory()->logoutEntry(), nullptr);
    QTest::mouseClick(screen->directory()->logoutEntry(), Qt::LeftButton);
    settle();
    dialog = openDialog(QStringLiteral("LogoutConfirmDialog"));
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(clickIn(dialog, QStringLiteral("LogoutButton")));
    // Confirming ends the session but keeps the screen object: it swaps its frame for the sign-in
    // gate, the same way back as when isLoggedIn turns false.
    ASSERT_TRUE(spinUntil([&] { return !screen->isShowingFrame(); }));
    EXPECT_NE(qobject_cast<RestaurantLoginScreen *>(screen->gatePage()), nullptr);
    EXPECT_EQ(lastToastText(), "Logged out successfully.");
}

} // namespace
} // namespace dinevo::test
