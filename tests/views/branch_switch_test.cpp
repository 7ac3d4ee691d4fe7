// The branch switch dialog, the branch picker sheet, the page chrome and the
// start-up's error filter.
#include "views_fixture.h"
#include "restaurant/controllers/stores/session_store.h"

#include "restaurant/views/widgets/restaurant_branch_switch_dialog.h"
#include "restaurant/views/main/restaurant_main_screen.h"
#include "screens/dinevo_app.h"
#include "screens/dinevo_main_shell.h"
#include "shell/account_dialogs.h"
#include "shell/app_screen_wrapper.h"
#include "restaurant/controllers/stores/pos_store.h"
#include "restaurant/controllers/stores/navigation_store.h"

#include <QLabel>
#include <QLayout>

namespace dinevo::test {
namespace {

// Each test starts from the fixture's controller and scripted backend. The helpers below build a
// branch, script the dashboard and drive a switch to its end. The dialog is handed the session,
// POS and navigation stores together because a switch reaches into the three of them: the active
// branch, the cart with its table and orders, and the selected page.
class BranchSwitchTest : public ViewsFixture {
protected:
    // Only id and name are filled; the other fields keep their defaults. The name is read as
    // UTF-8, so a literal with non-ASCII letters works too.
    static RestaurantBranchInfo branch(qint64 id, const char *name)
    {
        RestaurantBranchInfo b;
        b.id = id;
        b.name = QString::fromUtf8(name);
        return b;
    }
    // Has to run before the switch starts. An empty order list is enough, since the tests check
    // that the dashboard is asked for and not what it shows.
    void scriptReloads()
    {
        backend.on("GET", "/api/v1/dashboard", FixtureReply::json(R"({"status": true, "today_orders_list": []})"));
    }
    // Opens the dialog for target and waits until the switch has ended.
    RestaurantBranchSwitchDialog *switchTo(QWidget *host, const RestaurantBranchInfo &target)
    {
        // The result of show() is not awaited here: the tests inspect the dialog and press its
        // buttons while it is still open.
        RestaurantBranchSwitchDialog::show(host, {controller->session(), controller->pos(), controller->navigation()}, target);
        // Gives null when no switch dialog appears, so callers assert on the pointer before using
        // it. With lines in the cart the discard question comes first and this wait would not be
        // met; the helper is for switches with an empty cart.
        if (!spinUntil([] { return RestaurantBranchSwitchDialog::current() != nullptr; }))
            return nullptr;
        auto *dialog = RestaurantBranchSwitchDialog::current();
        // The outcome of this wait is not passed on. A switch that never ends shows up in the
        // caller's check of state().
        spinUntil([&] { return !dialog->isSwitching(); });
        return dialog;
    }
};

TEST_F(BranchSwitchTest, TheActiveBranchShowsTheNoticeAndOpensNothing)
{
    // The session already holds the branch that is asked for, id 4, which is the case that must
    // end in a notice instead of a switch.
    controller->session().activeBranch = branch(4, "MG Road");
    QWidget host;
    showAt(&host, 800, 600);
    // Awaiting show() works in this case because the call ends with the notice, with no dialog
    // left waiting for a press.
    await(RestaurantBranchSwitchDialog::show(&host, {controller->session(), controller->pos(), controller->navigation()}, branch(4, "MG Road")));
    const auto notice = FloatingNotice::last();
    ASSERT_TRUE(notice.has_value());
    EXPECT_EQ(notice->title, "Branch Active");
    EXPECT_EQ(notice->message, "You are already on \"MG Road\"");
    EXPECT_EQ(openDialog("RestaurantBranchSwitchDialog"), nullptr);
    // Together with the missing dialog this shows that the notice replaces the switch and does not
    // merely accompany it.
    EXPECT_EQ(backend.count("POST", "/api/v1/branches/switch"), 0);
}

TEST_F(BranchSwitchTest, RefusalFailsWithTheFixedTextAndKeepsTheBranch)
{
    // The active branch and its name are two separate session values. Both are set, so that a
    // failed switch which changed just one of them would be caught.
    controller->session().activeBranch = branch(4, "MG Road");
    controller->session().activeBranchName = QStringLiteral("MG Road");
    // The refusal carries no message, which forces the dialog back to its fixed text. The second
    // refusal further down does carry one, and there the backend's words must win.
    backend.on("POST", "/api/v1/branches/switch", FixtureReply::json(R"({"status": false})", 403));
    QWidget host;
    showAt(&host, 1000, 700);
    auto *dialog = switchTo(&host, branch(5, "HSR Layout"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->state(), RestaurantBranchSwitchDialog::State::failed);
    EXPECT_EQ(dialog->errorMessage(), "Failed to switch branch");
    EXPECT_EQ(dialog->titleLabel()->text(), "Switch Failed");
    EXPECT_EQ(dialog->messageLabel()->text(), "Failed to switch branch");
    EXPECT_TRUE(dialog->retryButton()->isVisible());
    // Branch 5 was asked for and refused, so the session must still say 4: the new branch may not
    // be stored before the backend has agreed.
    EXPECT_EQ(controller->session().activeBranch.value()->id, 4);
    EXPECT_EQ(controller->session().activeBranchName.value(), "MG Road");
    EXPECT_TRUE(jsonEquals(backend.last("POST", "/api/v1/branches/switch")->body, R"({"branch_id": 5})"));

    // Retry runs the whole switch again; the backend's message is shown.
    backend.on("POST", "/api/v1/branches/switch",
               FixtureReply::json(R"({"status": false, "message": "Branch is closed"})", 422));
    // The dialog was already idle before this press, so the wait alone proves little. The new
    // message and the request count of 2 show that a second run really took place.
    dialog->retryButton()->click();
    ASSERT_TRUE(spinUntil([&] { return !dialog->isSwitching(); }));
    EXPECT_EQ(dialog->errorMessage(), "Branch is closed");
    EXPECT_EQ(backend.count("POST", "/api/v1/branches/switch"), 2);
    dialog->closeButton()->click();
    // Lets the closing finish before the lookup, which could otherwise still find the dialog.
    settle();
    EXPECT_EQ(openDialog("RestaurantBranchSwitchDialog"), nullptr);
}

TEST_F(BranchSwitchTest, SwitchMakesTheBranchActiveAndReportsTheBranchReallyMadeCurrent)
{
    scriptReloads();
    controller->session().activeBranch = std::nullopt;
    // Two spaces instead of an empty name: a blank name has to count as missing, so the dialog
    // falls back to "Current Branch" as the place it switches from.
    controller->session().activeBranchName = QStringLiteral("  ");
    backend.on("POST", "/api/v1/branches/switch", FixtureReply::json(R"({"status": true})"));
    // The switch asks for 5, but this list flags 6 as current. The flag decides: the session ends
    // on 6 and the dialog's texts name Whitefield, not HSR Layout.
    backend.on("GET", "/api/v1/branches", FixtureReply::json(R"({"status": true, "branches": [
        {"id": 4, "name": "MG Road"}, {"id": 5, "name": "HSR Layout"}, {"id": 6, "name": "Whitefield", "is_current_active": true}]})"));
    QWidget host;
    showAt(&host, 1000, 700);
    // Starts away from index 0, so that the return to it after the Done button can be seen.
    controller->navigation().mainNavIndex = 4;
    auto *dialog = switchTo(&host, branch(5, "HSR Layout"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->fromBranchName(), "Current Branch");
    EXPECT_EQ(dialog->state(), RestaurantBranchSwitchDialog::State::switched);
    EXPECT_EQ(dialog->titleLabel()->text(), "Branch Switched!");
    // The backend made another branch current: that one is reported and active.
    EXPECT_EQ(controller->session().activeBranch.value()->id, 6);
    EXPECT_EQ(dialog->toBranchName(), "Whitefield");
    EXPECT_EQ(dialog->messageLabel()->text(),
              "Successfully switched to Whitefield. Your workspace is updated and ready.");
    EXPECT_EQ(controller->session().branches.value().size(), 3);

    dialog->doneButton()->click();
    settle();
    EXPECT_EQ(controller->navigation().mainNavIndex.value(), 0);
    EXPECT_EQ(openDialog("RestaurantBranchSwitchDialog"), nullptr);
}

TEST_F(BranchSwitchTest, SwitchLeavesNothingOfTheBranchLeftAndAsksBeforeDiscardingTheCart)
{
    scriptReloads();
    // This test scripts no branch list of its own, and the branch asked for, 5, is expected to end
    // up active.
    backend.on("POST", "/api/v1/branches/switch", FixtureReply::json(R"({"status": true})"));
    // The new branch serves an empty menu, so a dish found in menuItems afterwards could only be
    // left over from MG Road.
    backend.on("GET", "/api/v1/pos/items", FixtureReply::json(R"({"status": true, "menu_items": []})"));
    controller->session().activeBranch = branch(4, "MG Road");
    RestaurantMenuItem dish;
    dish.id = QStringLiteral("11");
    dish.name = QStringLiteral("Masala Dosa");
    controller->pos().menuItems = QList<RestaurantMenuItem>{dish};
    // The cart line is what brings up the discard question. The menu, table and order index set
    // around it are the other traces that must be gone after the switch.
    controller->pos().addToCart(dish);
    RestaurantTable table;
    table.id = QStringLiteral("7");
    table.tableCode = QStringLiteral("T4");
    controller->pos().selectedTable = table;
    // A default order under a made-up id will do, as only the emptiness of the index is checked
    // later.
    controller->pos().orderIndex.insert(QStringLiteral("32"), RestaurantOrder{});
    QWidget host;
    showAt(&host, 1000, 700);

    // Unsent lines: asked first; "Cancel" keeps the order and sends nothing.
    RestaurantBranchSwitchDialog::show(&host, {controller->session(), controller->pos(), controller->navigation()}, branch(5, "Lake View"));
    // The question is a dialog of its own that comes before the switch dialog exists, which is why
    // this test does not go through switchTo().
    ASSERT_TRUE(spinUntil([&] { return openDialog("DiscardOrderBeforeSwitchDialog") != nullptr; }));
    ASSERT_TRUE(clickIn(openDialog("DiscardOrderBeforeSwitchDialog"), "confirmCancel"));
    settle();
    EXPECT_EQ(openDialog("RestaurantBranchSwitchDialog"), nullptr);
    EXPECT_EQ(backend.count("POST", "/api/v1/branches/switch"), 0);
    // The kept line also matters for the next step: the second show() has to ask again because the
    // cart is still not empty.
    EXPECT_EQ(controller->pos().cartItems.value().size(), 1);

    // Discarded: the switch runs and nothing of MG Road stays.
    RestaurantBranchSwitchDialog::show(&host, {controller->session(), controller->pos(), controller->navigation()}, branch(5, "Lake View"));
    ASSERT_TRUE(spinUntil([&] { return openDialog("DiscardOrderBeforeSwitchDialog") != nullptr; }));
    ASSERT_TRUE(clickIn(openDialog("DiscardOrderBeforeSwitchDialog"), "confirmOk"));
    // current() is null until the question has closed and the switch dialog has opened, so the
    // pointer is tested before isSwitching() is called on it.
    ASSERT_TRUE(spinUntil([] {
        return RestaurantBranchSwitchDialog::current() && !RestaurantBranchSwitchDialog::current()->isSwitching();
    }));
    EXPECT_EQ(RestaurantBranchSwitchDialog::current()->state(), RestaurantBranchSwitchDialog::State::switched);
    // The menu request may go out after the dialog already reports success. Waiting for it and
    // then settling lets the reply be applied, so the checks below see the final state and not a
    // moment between clearing and reloading.
    ASSERT_TRUE(spinUntil([&] { return backend.count("GET", "/api/v1/pos/items") >= 1; }));
    settle();
    EXPECT_TRUE(controller->pos().menuItems.value().isEmpty());
    EXPECT_TRUE(controller->pos().cartItems.value().isEmpty());
    EXPECT_FALSE(controller->pos().selectedTable.value().has_value());
    EXPECT_TRUE(controller->pos().orderIndex.isEmpty());
    EXPECT_EQ(controller->session().activeBranch.value()->id, 5);
}

TEST_F(BranchSwitchTest, BackActionIsRefusedWhileSwitching)
{
    backend.on("POST", "/api/v1/branches/switch", FixtureReply::json(R"({"status": false})"));
    // Keeps the reply back until release(), so the dialog stays in its switching state for as long
    // as the test needs. The reply is a refusal, which ends the switch without a change of branch.
    auto switching = backend.hold("POST", "/api/v1/branches/switch");
    QWidget host;
    showAt(&host, 1000, 700);
    RestaurantBranchSwitchDialog::show(&host, {controller->session(), controller->pos(), controller->navigation()}, branch(9, "Airport"));
    ASSERT_TRUE(spinUntil([] { return RestaurantBranchSwitchDialog::current() != nullptr; }));
    auto *dialog = RestaurantBranchSwitchDialog::current();
    // Makes sure the request is really under way before Escape is tried.
    ASSERT_TRUE(switching.waitForRequest());
    settle();
    EXPECT_TRUE(dialog->isSwitching());
    // QDialog turns the Escape key into reject(), so calling it directly takes the same path. The
    // call must have no effect while the answer is pending; once the switch has ended, the same
    // call closes the dialog.
    dialog->reject(); // Escape
    EXPECT_TRUE(dialog->isVisible());
    switching.release();
    ASSERT_TRUE(spinUntil([&] { return !dialog->isSwitching(); }));
    dialog->reject();
    settle();
    EXPECT_EQ(openDialog("RestaurantBranchSwitchDialog"), nullptr);
}

// The switch is the terminal's, not the dialog's: a dialog gone while the
// backend has not answered yet leaves the switch to end as usual.
TEST_F(BranchSwitchTest, TheSwitchEndsWhenItsDialogIsGone)
{
    scriptReloads();
    controller->session().activeBranch = branch(4, "MG Road");
    backend.on("POST", "/api/v1/branches/switch", FixtureReply::json(R"({"status": true})"));
    backend.on("GET", "/api/v1/branches", FixtureReply::json(R"({"status": true, "branches": [
        {"id": 4, "name": "MG Road"}, {"id": 5, "name": "Lake View", "is_current_active": true}]})"));
    // The hold is placed before show(), otherwise the reply could arrive before the dialog has
    // been deleted.
    auto switching = backend.hold("POST", "/api/v1/branches/switch");
    QWidget host;
    showAt(&host, 1000, 700);
    RestaurantBranchSwitchDialog::show(&host, {controller->session(), controller->pos(), controller->navigation()}, branch(5, "Lake View"));
    ASSERT_TRUE(spinUntil([] { return RestaurantBranchSwitchDialog::current() != nullptr; }));
    ASSERT_TRUE(switching.waitForRequest());
    // Deletes the dialog outright, as reject() is refused during a switch. After this the work
    // still pending may not touch the dialog.
    delete RestaurantBranchSwitchDialog::current();
    switching.release();
    // The dashboard request is the sign that the switch went on to its reloads without the dialog.
    // The wait for an idle network then lets the replies land before the session is read.
    ASSERT_TRUE(spinUntil([&] { return backend.count("GET", "/api/v1/dashboard") >= 1; }));
    EXPECT_TRUE(spinUntil([&] { return networkIdle(); }));
    EXPECT_EQ(controller->session().activeBranch.value()->id, 5);
    EXPECT_EQ(controller->session().branches.value().size(), 2);
    EXPECT_EQ(openDialog("RestaurantBranchSwitchDialog"), nullptr);
}

TEST_F(BranchSwitchTest, ShellPickerListsBranchesAndLeadsToTheSwitch)
{
    // An empty list comes first: the sheet must open all the same and show a label in place of
    // rows, and dismissing it must give no branch.
    controller->session().branches = QList<RestaurantBranchInfo>{};
    QWidget host;
    showAt(&host, 1000, 700);
    // The pending result is kept and awaited only after the sheet has been answered, since
    // awaiting it at once would leave no chance to press anything.
    auto empty = BranchPickerSheet::show(&host, &controller->session(), BranchPickerSheet::Variant::shell);
    ASSERT_TRUE(spinUntil([&] { return openDialog("BranchPickerSheet") != nullptr; }));
    EXPECT_NE(openDialog("BranchPickerSheet")->findChild<QLabel *>("NoBranchesLabel"), nullptr);
    openDialog("BranchPickerSheet")->reject();
    EXPECT_FALSE(await(std::move(empty)).has_value());

    controller->session().branches = QList<RestaurantBranchInfo>{branch(4, "MG Road"), branch(5, "HSR Layout")};
    controller->session().activeBranch = branch(4, "MG Road");
    auto pick = BranchPickerSheet::show(&host, &controller->session(), BranchPickerSheet::Variant::shell);
    ASSERT_TRUE(spinUntil([&] { return openDialog("BranchPickerSheet") != nullptr; }));
    auto rows = openDialog("BranchPickerSheet")->findChildren<QPushButton *>("BranchRow");
    // Rows are expected in the order of the session's list, so row 0 is MG Road, the active
    // branch.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows[0]->property("isActive").toBool());
    EXPECT_FALSE(rows[1]->property("isActive").toBool());
    rows[0]->click(); // the active one is not skipped here
    // The sheet hands back the active branch like any other. Telling the user that it is already
    // active is left to the switch dialog.
    const auto chosen = await(std::move(pick));
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->id, 4);
}

TEST_F(BranchSwitchTest, GlassCardAndScreenWrapper)
{
    GlassCard light;
    EXPECT_EQ(light.fillColor(), Theme::color(0xFFFFFFFF, 0.75));
    EXPECT_EQ(light.borderColor(), Theme::color(0xFF000000, 0.04));
    EXPECT_EQ(light.shadowColor(), Theme::color(0xFF1A2A31, 0.06));
    auto *content = new QLabel(QStringLiteral("Header"));
    QFrame *card = AppScreenWrapper::buildCard(content);
    EXPECT_EQ(card->layout()->contentsMargins(), QMargins(16, 16, 16, 16));
    delete card;

    auto *small = new QWidget;
    // The fixed height of 100 and the fixed policy keep the widget from being stretched, so its
    // position shows how the wrapper centres it.
    small->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    small->setFixedHeight(100);
    AppScreenWrapper wrapper(small, AppScreenWrapper::kDefaultPadding, 300);
    showAt(&wrapper, 1000, 600);
    EXPECT_EQ(small->width(), 300);
    // The width of 1000 less 40 on either side leaves 920; centring 300 in it gives 40 + 310 =
    // 350. Vertically 600 - 22 leaves 578, and centring 100 gives 10 + 239 = 249.
    EXPECT_EQ(small->x(), 40 + (1000 - 80 - 300) / 2);
    EXPECT_EQ(small->y(), 10 + (600 - 22 - 100) / 2);
}

TEST_F(BranchSwitchTest, FontLoadingErrorsAreDroppedOthersKept)
{
    // The two matches differ on purpose: the first has the failure phrase and no address, the
    // second only the font host. Either is enough to drop an error, while an empty message is not
    // taken for a font error.
    EXPECT_TRUE(isFontLoadError("Something happened: Failed to load font Manrope (network)"));
    EXPECT_TRUE(isFontLoadError("https://fonts.gstatic.com/s/manrope.ttf unreachable"));
    EXPECT_FALSE(isFontLoadError("QWidget::repaint: Recursive repaint detected"));
    EXPECT_FALSE(isFontLoadError(""));
}

TEST_F(BranchSwitchTest, StartUpRegistersBothControllersAndOpensOnTheGate)
{
    Get::reset(); // start-up registers its own
    std::unique_ptr<DinevoApp> app(startDinevo());
    auto *restaurant = Get::find<RestaurantController>();
    ASSERT_NE(restaurant, nullptr);
    ASSERT_NE(Get::find<MainHomeController>(), nullptr);
    EXPECT_EQ(app->windowTitle(), "Dinevo");
    // qobject_cast gives null for a page of another class, so the assertion below also checks
    // which screen start-up put on top.
    auto *shell = qobject_cast<DinevoMainShell *>(app->rootNavigator()->top()->page());
    ASSERT_NE(shell, nullptr);
    EXPECT_FALSE(shell->isShowingFrame());
    // The API service may be registered after startDinevo() has returned, so the test waits for it
    // before judging the login state.
    ASSERT_TRUE(spinUntil([] { return Get::find<RestaurantApiService>() != nullptr; }));
    settle();
    EXPECT_FALSE(restaurant->session().isLoggedIn.value()); // nothing stored
}

TEST_F(BranchSwitchTest, TheTabbedMainScreenIsTheHomeWhenChosen)
{
    // Set before startDinevo(), which has to see it, and removed right after, so that later tests
    // in the same process start with the usual home screen.
    qputenv("DINEVO_HOME_SCREEN", "tabbed");
    Get::reset(); // start-up registers its own
    std::unique_ptr<DinevoApp> app(startDinevo());
    qunsetenv("DINEVO_HOME_SCREEN");
    auto *screen = qobject_cast<RestaurantMainScreen *>(app->rootNavigator()->top()->page());
    ASSERT_NE(screen, nullptr);
    showAt(app.get(), 1280, 800);
    EXPECT_FALSE(screen->isShowingFrame()); // its own sign-in page
    ASSERT_TRUE(spinUntil([] { return Get::find<RestaurantApiService>() != nullptr; }));
    // The sign-in replies must be in place before login() sends its request.
    scriptSignIn();
    await(Get::find<RestaurantController>()->session().login(QStringLiteral("asha@spice.example"), QStringLiteral("secret")));
    // The same screen object goes from its sign-in page to the frame. No page is pushed for that,
    // which is why the navigator's depth is still 1 below.
    ASSERT_TRUE(spinUntil([&] { return screen->isShowingFrame(); }));
    EXPECT_EQ(app->rootNavigator()->depth(), 1);
    EXPECT_EQ(Get::find<RestaurantController>()->navigation().mainNavIndex.value(), 0);
}

} // namespace
} // namespace dinevo::test
