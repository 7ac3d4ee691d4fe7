// Renders the sign-in page, the shell and the branch dialog offscreen. With
// DINEVO_GRAB_DIR set the pictures are written there to be looked at.
#include "views_fixture.h"

#include "restaurant/views/auth/restaurant_forgot_password_screen.h"
#include "restaurant/views/auth/restaurant_login_screen.h"
#include "restaurant/views/widgets/restaurant_branch_switch_dialog.h"
#include "screens/dinevo_main_shell.h"
#include "shell/account_dialogs.h"
#include "shell/shell_sidebar.h"
#include "navigation/content_navigator.h"
#include "screens/dinevo_app.h"
#include "shell/auth_form_widgets.h"

#include <QLabel>

namespace dinevo::test {
namespace {

// Drives the real sign-in pages, the main shell and its dialogs on the fixture's scripted backend
// and saves a picture at each state reached. Each test brings a widget to a state, lets pending
// events run through settle() or spinUntil(), and then calls grabToPng(), so that the picture is
// of a finished layout. ShellAndDialogs is one continuous walk on a single shell: each picture
// builds on the state the earlier steps left, so its steps can't be reordered freely.
// SignInToTheDemoBackend leaves the scripted backend and starts the App itself.
class ScreenshotsTest : public ViewsFixture {};

TEST_F(ScreenshotsTest, OnlyWritesPicturesOfTheSignInPages)
{
    RestaurantLoginScreen wide(controller->session(), controller->navigation());
    showAt(&wide, 1280, 800);
    grabToPng(&wide, "sign_in_1280x800");
    RestaurantLoginScreen narrow(controller->session(), controller->navigation());
    showAt(&narrow, 700, 900);
    grabToPng(&narrow, "sign_in_700x900");
    RestaurantForgotPasswordScreen reset(controller->session(), controller->navigation());
    showAt(&reset, 1280, 800);
    grabToPng(&reset, "password_reset_1280x800");
    // A machine with no secure store: the notice above the fields.
    credentials->persistent = false;
    // The store is marked as not persistent before these pages are built, and each size gets a
    // page of its own, so the notice comes from the page's own start and not from a change made
    // while it was showing.
    for (const QSize size : {QSize(1366, 768), QSize(1024, 768)}) {
        RestaurantLoginScreen page(controller->session(), controller->navigation());
        showAt(&page, size.width(), size.height());
        spinUntil([&] { return page.noticeLabel()->isVisible(); });
        settle();
        grabToPng(&page, QStringLiteral("sign_in_no_secure_store_%1x%2").arg(size.width()).arg(size.height()));
    }
    // The test makes no check of its own, so its success is stated explicitly; a failure can come
    // only from the helpers or a crash.
    SUCCEED();
}

TEST_F(ScreenshotsTest, ShellAndDialogs)
{
    backend.on("GET", "/api/v1/branches", FixtureReply::json(R"({"status": true, "branches": []})"));
    backend.on("POST", "/api/v1/branches/switch", FixtureReply::json(R"({"status": true})"));
    // The switch request is held back so that the dialog stays in its switching state until
    // release() is called further down; otherwise the answer could arrive before the first of the
    // two dialog pictures is taken.
    auto switching = backend.hold("POST", "/api/v1/branches/switch");
    DinevoMainShell shell;
    showAt(&shell, 1280, 800);
    signIn();
    ASSERT_TRUE(spinUntil([&] { return shell.isShowingFrame(); }));
    settle();
    grabToPng(&shell, "shell_expanded_1280x800");

    shell._onSelectItem(8, QStringLiteral("Tables"));
    settle();
    grabToPng(&shell, "shell_tables_1280x800");

    home->sidebarCollapsed = true;
    spinUntil([&] { return shell.sidebar()->width() == ShellSidebar::kCollapsedWidth; }, 2000);
    settle();
    grabToPng(&shell, "shell_collapsed_1280x800");

    shell.resize(820, 760);
    settle();
    grabToPng(&shell, "shell_narrow_820x760");
    shell.openDrawer();
    settle();
    grabToPng(&shell, "shell_drawer_820x760");
    shell.closeDrawer();
    shell.resize(1280, 800);
    settle();

    // Each show() returns a task that finishes when its dialog closes. The task is kept while the
    // picture is taken, the dialog is then rejected by its name, and the task is awaited last:
    // awaiting it first would wait for a dialog that nobody closes.
    auto profile = ProfileDialog::show(&shell, &controller->session());
    settle();
    grabToPng(&shell, "profile_dialog");
    openDialog("ProfileDialog")->reject();
    await(std::move(profile));

    auto confirm = LogoutConfirmDialog::show(&shell, LogoutConfirmDialog::Variant::shell);
    settle();
    grabToPng(&shell, "logout_confirmation");
    openDialog("LogoutConfirmDialog")->reject();
    await(std::move(confirm));

    auto sheet = BranchPickerSheet::show(&shell, &controller->session(), BranchPickerSheet::Variant::shell);
    settle();
    grabToPng(&shell, "branch_picker_sheet");
    openDialog("BranchPickerSheet")->reject();
    await(std::move(sheet));

    RestaurantBranchInfo target;
    target.id = 5;
    target.name = QStringLiteral("HSR Layout");
    RestaurantBranchSwitchDialog::show(&shell, {controller->session(), controller->pos(), controller->navigation()}, target);
    ASSERT_TRUE(spinUntil([] { return RestaurantBranchSwitchDialog::current() != nullptr; }));
    // Waiting until the request has reached the backend makes sure that the picture shows a switch
    // under way and not a dialog that has yet to send it.
    ASSERT_TRUE(switching.waitForRequest());
    grabToPng(&shell, "branch_dialog_switching");
    auto *dialog = RestaurantBranchSwitchDialog::current();
    switching.release();
    ASSERT_TRUE(spinUntil([&] { return !dialog->isSwitching(); }));
    settle();
    grabToPng(&shell, "branch_dialog_switched");
    dialog->doneButton()->click();
    settle();
}

// Against a running demo backend: the start-up as the App runs it, a sign-in
// with the given credentials, the shell that follows. Runs only when
// DINEVO_DEMO_BACKEND_URL, DINEVO_DEMO_EMAIL and DINEVO_DEMO_PASSWORD are set.
TEST_F(ScreenshotsTest, SignInToTheDemoBackend)
{
    const QString url = qEnvironmentVariable("DINEVO_DEMO_BACKEND_URL");
    const QString email = qEnvironmentVariable("DINEVO_DEMO_EMAIL");
    const QString password = qEnvironmentVariable("DINEVO_DEMO_PASSWORD");
    if (url.isEmpty() || email.isEmpty() || password.isEmpty())
        GTEST_SKIP() << "no demo backend given";
    // The address is set before the registered objects are reset and the App is started, so that
    // what startDinevo() builds starts with the demo backend's address.
    AppSettings::setBackendBaseUrl(url);
    Get::reset();
    std::unique_ptr<DinevoApp> app(startDinevo());
    showAt(app.get(), 1280, 800);
    auto *shell = qobject_cast<DinevoMainShell *>(app->rootNavigator()->top()->page());
    ASSERT_NE(shell, nullptr);
    auto *login = qobject_cast<RestaurantLoginScreen *>(shell->gatePage());
    ASSERT_NE(login, nullptr);
    login->emailField()->setText(email);
    login->passwordField()->setText(password);
    login->signInButton()->click();
    // A real backend answers over the network, so this wait is given 15 seconds.
    ASSERT_TRUE(spinUntil([&] { return shell->isShowingFrame(); }, 15000));
    settle();
    grabToPng(app.get(), "demo_signed_in_1280x800");
}

} // namespace
} // namespace dinevo::test
