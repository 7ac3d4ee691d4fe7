// The sign-in page, the password-reset page and their shared decorations.
#include "views_fixture.h"
#include "restaurant/controllers/stores/session_store.h"
#include "restaurant/controllers/stores/navigation_store.h"

#include "navigation/content_navigator.h"
#include "navigation/restaurant_navigation_service.h"
#include "restaurant/views/auth/restaurant_forgot_password_screen.h"
#include "restaurant/views/auth/restaurant_login_screen.h"
#include "shell/restaurant_auth_image_panel.h"
#include "restaurant/views/main/restaurant_main_screen.h"
#include "screens/dinevo_app.h"
#include "shell/auth_bg_painter.h"
#include "shell/auth_form_widgets.h"
#include "shell/auth_page_frame.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <nlohmann/json.hpp>

namespace dinevo::test {
namespace {

// Drives the sign-in and password-reset pages against a scripted backend, and checks the frame's
// layout and the hexagon arithmetic behind the page decorations. A typical test scripts replies,
// builds a page on the controller's session and navigation stores, shows it at a fixed size, fills
// the fields and awaits the page's handler. It then reads the outcome from the page, the recorded
// requests, the toast and the stores. Replies have to be scripted before the action that sends the
// request. GoogleTest builds a fresh fixture for each test, but AppSettings and
// RestaurantNavigationService are reached through static calls, so the tests that change them put
// them back themselves.
class SignInTest : public ViewsFixture {};

// Both validators are static and return the message to show, with an empty string meaning the text
// is accepted, so no page or backend is needed here.
TEST_F(SignInTest, Validators)
{
    // One text goes to both validators; email and password hold the message expected from each.
    struct Case {
        const char *text;
        const char *email;
        const char *password;
    };
    // The e-mail rule asks for an @ and a dot somewhere in the text, and the password rule only
    // for something other than spaces. So " pw " fails as an address, having neither character,
    // yet passes as a password, while three spaces count as empty for both.
    const Case cases[] = {
        {"", "Please enter your email address", "Please enter your password"},
        {"   ", "Please enter your email address", "Please enter your password"},
        {"asha@example", "Please enter a valid email address", ""},
        {"asha.example", "Please enter a valid email address", ""},
        {"a.b@c", "", ""}, // both characters, in any order
        {"  asha@x.com  ", "", ""},
        {" pw ", "Please enter a valid email address", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(RestaurantLoginScreen::validateEmail(QString::fromUtf8(c.text)), QString::fromUtf8(c.email));
        EXPECT_EQ(RestaurantLoginScreen::validatePassword(QString::fromUtf8(c.text)), QString::fromUtf8(c.password));
    }
}

// Both fields are wrong at once, and both messages must appear: a handler that stopped at the
// first error would leave the password field without its text.
TEST_F(SignInTest, InvalidFieldsShowTheirMessagesAndSendNothing)
{
    RestaurantLoginScreen page(controller->session(), controller->navigation());
    showAt(&page, 1280, 800);
    // There is an @ but no dot, so this gets the "valid email" message and not the "enter your
    // email" one.
    page.emailField()->setText(QStringLiteral("asha@example"));
    page.passwordField()->setText(QStringLiteral("   "));
    await(page.handleLogin());
    EXPECT_EQ(page.emailField()->errorText(), "Please enter a valid email address");
    EXPECT_EQ(page.passwordField()->errorText(), "Please enter your password");
    // Pending work gets a chance to run before the request list is read, so a request sent late
    // would still be caught.
    settle();
    EXPECT_TRUE(backend.requests().isEmpty());
    EXPECT_TRUE(page.signInButton()->isEnabled());
}

// The two fields are treated differently on purpose: spaces around an address are dropped, but
// spaces in a password may belong to it and must reach the backend unchanged. A successful sign-in
// also empties both fields, so the password does not stay in the page.
TEST_F(SignInTest, SignInSendsTheTrimmedAddressThePasswordAsTypedAndTheDeviceName)
{
    scriptSignIn();
    RestaurantLoginScreen page(controller->session(), controller->navigation());
    showAt(&page, 1280, 800);
    page.emailField()->setText(QStringLiteral("  asha@spice.example  "));
    page.passwordField()->setText(QStringLiteral(" secret "));
    await(page.handleLogin());
    const auto request = backend.last("POST", "/api/v1/auth/login");
    ASSERT_TRUE(request.has_value());
    EXPECT_TRUE(jsonEquals(request->body,
                           R"({"email": "asha@spice.example", "password": " secret ", "device_name": "Restaurant POS Terminal"})"));
    EXPECT_TRUE(controller->session().isLoggedIn.value());
    EXPECT_EQ(page.emailField()->text(), "");
    EXPECT_EQ(page.passwordField()->text(), "");
    EXPECT_EQ(lastToastText(), "Welcome back, Asha Rao! Logged in successfully.");
}

// Two routes are stacked before signing in, so a final count of one shows that the main screen
// replaced the whole stack; replacing just the login page would leave "/earlier" beneath it and
// give two.
TEST_F(SignInTest, AStandAloneSignInPageLeadsToTheTabbedMainScreenInPlaceOfEveryRoute)
{
    scriptSignIn();
    ContentNavigator root;
    RestaurantNavigationService::setRootNavigator(&root);
    // What the terminal's start-up installs: the application leads on.
    RestaurantLoginScreen::setSignedInHandler(&DinevoApp::leadOnAfterSignIn);
    root.push(new QWidget, QStringLiteral("/earlier"));
    root.push(new RestaurantLoginScreen(controller->session(), controller->navigation()), QStringLiteral("/login"));
    showAt(&root, 1280, 800);
    auto *page = qobject_cast<RestaurantLoginScreen *>(root.top()->page());
    ASSERT_NE(page, nullptr);
    page->emailField()->setText(QStringLiteral("asha@spice.example"));
    page->passwordField()->setText(QStringLiteral("secret"));
    await(page->handleLogin());
    // The change of page may come after handleLogin has finished, so the test waits for it. From
    // here it reads root and not the page pointer, because the login page has given way to the
    // main screen.
    ASSERT_TRUE(spinUntil([&] { return qobject_cast<RestaurantMainScreen *>(root.top()->page()) != nullptr; }));
    EXPECT_EQ(root.routes().size(), 1);
    EXPECT_EQ(controller->navigation().mainNavIndex.value(), 0);
    // The service holds a plain pointer to a navigator that is local to this test, so it is
    // cleared before root goes out of scope.
    RestaurantNavigationService::setRootNavigator(nullptr);
}

// The reply carries the key "auth.failed", while the toast must show a readable sentence, so the
// key is turned into text on the way. The typed fields stay as they were, letting the user correct
// one of them and try again.
TEST_F(SignInTest, RefusedSignInKeepsTheFieldsAndShowsTheBackendsMessage)
{
    backend.on("POST", "/api/v1/auth/login",
               FixtureReply::json(R"({"status": false, "message": "auth.failed"})", 401));
    RestaurantLoginScreen page(controller->session(), controller->navigation());
    showAt(&page, 1280, 800);
    page.emailField()->setText(QStringLiteral("asha@spice.example"));
    page.passwordField()->setText(QStringLiteral("wrong"));
    // A click runs its slot before returning, so the loading state can be read on the next line,
    // before the event loop has delivered the reply. Awaiting handleLogin here would skip past
    // that state.
    page.signInButton()->click();
    EXPECT_TRUE(page.isLoading());
    EXPECT_FALSE(page.signInButton()->isEnabled());
    ASSERT_TRUE(spinUntil([&] { return !page.isLoading(); }));
    EXPECT_EQ(page.emailField()->text(), "asha@spice.example");
    EXPECT_EQ(page.passwordField()->text(), "wrong");
    EXPECT_TRUE(page.signInButton()->isEnabled());
    EXPECT_FALSE(controller->session().isLoggedIn.value());
    const auto toast = notice::last();
    ASSERT_TRUE(toast.has_value());
    EXPECT_EQ(toast->kind, ToastKind::error);
    EXPECT_EQ(toast->text, "The provided credentials are incorrect.");
}

// Keys are sent to whichever widget has the focus and not to a named field, so the texts checked
// afterwards prove the focus order: one Tab leads from e-mail straight to password, with no stop
// between.
TEST_F(SignInTest, KeyboardStartsInTheEmailFieldAndReturnsToTheFieldInError)
{
    RestaurantLoginScreen page(controller->session(), controller->navigation());
    showAt(&page, 1280, 800);
    page.activateWindow();
    QLineEdit *email = page.emailField()->lineEdit();
    QLineEdit *password = page.passwordField()->lineEdit();
    EXPECT_EQ(page.focusWidget(), email);
    // Typed as a keyboard user does: e-mail, Tab, password.
    QTest::keyClicks(page.focusWidget(), QStringLiteral("asha@spice"));
    QTest::keyClick(page.focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(page.focusWidget(), QStringLiteral("secret"));
    EXPECT_EQ(email->text(), "asha@spice");
    EXPECT_EQ(password->text(), "secret");
    // "asha@spice" has no dot and is refused, while "secret" is accepted, so the e-mail field is
    // the one in error and must take the focus back from the password field.
    await(page.handleLogin());
    EXPECT_EQ(page.focusWidget(), email); // "Please enter a valid email address"
}

// Runs the same double press on both pages. The login reply is a refusal, which keeps the page and
// its fields in place, and the reset page also needs the cookie request answered before its own
// POST goes out.
TEST_F(SignInTest, ReturnPressedTwiceWhileTheReplyIsHeldSendsOneRequest)
{
    backend.on("POST", "/api/v1/auth/login",
               FixtureReply::json(R"({"status": false, "message": "auth.failed"})", 401));
    backend.on("GET", "/sanctum/csrf-cookie", FixtureReply::empty(204));
    backend.on("POST", "/forgot-password", FixtureReply::json(R"({"message": "Sent."})"));
    // One page to try: path is the POST being counted, build makes a page already filled in with
    // valid input, and lastField picks the field where Return submits the form. The cast in
    // lastField is sound because it receives the widget made by build in the same row.
    struct Page {
        const char *path;
        std::function<QWidget *()> build;
        std::function<AuthTextField *(QWidget *)> lastField;
    };
    const Page pages[] = {
        {"/api/v1/auth/login",
         [this] {
             auto *page = new RestaurantLoginScreen(controller->session(), controller->navigation());
             page->emailField()->setText(QStringLiteral("asha@spice.example"));
             page->passwordField()->setText(QStringLiteral("secret"));
             return page;
         },
         [](QWidget *w) { return static_cast<RestaurantLoginScreen *>(w)->passwordField(); }},
        {"/forgot-password",
         [this] {
             auto *page = new RestaurantForgotPasswordScreen(controller->session(), controller->navigation());
             page->emailField()->setText(QStringLiteral("asha@spice.example"));
             return page;
         },
         [](QWidget *w) { return static_cast<RestaurantForgotPasswordScreen *>(w)->emailField(); }},
    };
    for (const Page &p : pages) {
        SCOPED_TRACE(p.path);
        std::unique_ptr<QWidget> page(p.build());
        showAt(page.get(), 1280, 800);
        QLineEdit *field = p.lastField(page.get())->lineEdit();
        // The hold is set before the first Return, so the reply stays pending and the page is
        // still busy when the second Return arrives. With an immediate reply the second press
        // would be a new attempt and could rightly send a second request.
        auto held = backend.hold("POST", QString::fromLatin1(p.path));
        QTest::keyClick(field, Qt::Key_Return);
        ASSERT_TRUE(held.waitForRequest());
        QTest::keyClick(field, Qt::Key_Return);
        settle();
        EXPECT_EQ(backend.count("POST", p.path), 1);
        // The reply is let go and handled while the page still exists; the unique_ptr deletes the
        // page at the end of this pass.
        held.release();
        settle();
    }
}

// The token goes to the credential store and the user record to the preferences; both must be
// present or absent together. Either way the service itself stays authenticated, since remembering
// concerns what is stored and not the current run.
TEST_F(SignInTest, RememberMeDecidesWhetherTheSessionIsStored)
{
    for (const bool remember : {true, false}) {
        SCOPED_TRACE(remember);
        // Both stores are emptied first, so entries left by the remembering pass cannot make the
        // second pass look as if it had stored something.
        credentials->entries.clear();
        preferences.values.clear();
        scriptSignIn();
        RestaurantLoginScreen page(controller->session(), controller->navigation());
        showAt(&page, 1280, 800);
        // The box starts checked, so the remembering pass leaves it alone and the other pass
        // clicks once to turn it off.
        if (!remember)
            page.rememberMeLabel()->click();
        page.emailField()->setText(QStringLiteral("asha@spice.example"));
        page.passwordField()->setText(QStringLiteral("secret"));
        await(page.handleLogin());
        ASSERT_TRUE(controller->session().isLoggedIn.value());
        settle();
        EXPECT_EQ(credentials->entries.contains(QString::fromLatin1(RestaurantApiService::kTokenKey)), remember);
        EXPECT_EQ(preferences.values.contains(QString::fromLatin1(RestaurantApiService::kUserKey)), remember);
        EXPECT_TRUE(RestaurantApiService::to()->isAuthenticated()); // signed in for this run either way
        // Signing out ends the pass, so the next one starts without a session.
        await(controller->session().logout());
    }
}

// A machine with no secure store for the sign-in token: the page says the
// session cannot be remembered, "Remember Me" is off and cannot be turned
// on, and signing in writes nothing of the person to the settings.
TEST_F(SignInTest, WithNoSecureStoreThePageSaysWhyNothingIsRemembered)
{
    // Set before a page is built, so that the pages below see a store that cannot keep entries.
    credentials->persistent = false;
    scriptSignIn();
    // The notice takes room of its own: on a laptop's screen the fields and
    // the button below it keep their whole height, none squeezed or cut.
    for (const QSize size : {QSize(1024, 768), QSize(1366, 768)}) {
        SCOPED_TRACE(size.width());
        RestaurantLoginScreen page(controller->session(), controller->navigation());
        showAt(&page, size.width(), size.height());
        // The notice may appear some time after the page is shown, and the layout is worth
        // measuring only once the notice has taken its room.
        ASSERT_TRUE(spinUntil([&] { return page.noticeLabel()->isVisible(); }));
        settle();
        // Two different faults are looked for: a height below the size hint means the layout
        // squeezed the widget, and a visible region smaller than its rectangle means something
        // cuts it off. The list names QWidget * so that pointers to different widget classes fit
        // in one loop.
        for (QWidget *part : std::initializer_list<QWidget *>{page.emailField(), page.passwordField(), page.signInButton()}) {
            EXPECT_GE(part->height(), part->sizeHint().height()) << part->objectName().toStdString();
            EXPECT_EQ(part->visibleRegion().boundingRect(), part->rect()) << part->objectName().toStdString();
        }
    }
    RestaurantLoginScreen page(controller->session(), controller->navigation());
    showAt(&page, 1280, 800);
    ASSERT_TRUE(spinUntil([&] { return page.noticeLabel()->isVisible(); }));
    EXPECT_EQ(page.noticeLabel()->text(), RestaurantLoginScreen::noSecureStoreNotice());
    EXPECT_FALSE(page.rememberMe());
    EXPECT_FALSE(page.rememberMeBox()->isChecked());
    EXPECT_FALSE(page.rememberMeBox()->isEnabled());
    // Clicking the label normally toggles the box, as other tests here do, so this checks that the
    // label is no way round the disabled box.
    page.rememberMeLabel()->click();
    EXPECT_FALSE(page.rememberMe());

    page.emailField()->setText(QStringLiteral("asha@spice.example"));
    page.passwordField()->setText(QStringLiteral("secret"));
    await(page.handleLogin());
    ASSERT_TRUE(controller->session().isLoggedIn.value());
    settle();
    EXPECT_TRUE(credentials->entries.isEmpty());
    for (const char *key : {RestaurantApiService::kUserKey, RestaurantApiService::kRestaurantKey})
        EXPECT_FALSE(preferences.values.contains(QString::fromLatin1(key))) << key;
    EXPECT_TRUE(RestaurantApiService::to()->isAuthenticated()); // signed in for this run

    // Even a sign-in asked to remember keeps nothing on such a machine.
    await(controller->session().logout());
    // This calls the session directly with remember set to true, bypassing the page's disabled
    // box, so the rule is shown to hold below the page as well.
    await(controller->session().login(QStringLiteral("asha@spice.example"), QStringLiteral("secret"), true));
    settle();
    EXPECT_TRUE(credentials->entries.isEmpty());
    EXPECT_FALSE(preferences.values.contains(QString::fromLatin1(RestaurantApiService::kUserKey)));
    await(controller->session().logout());
}

// An address given at start that cannot be used is said on the sign-in page,
// naming what was given; a good one says nothing.
TEST_F(SignInTest, ABackendArgumentThatIsNoAddressIsToldOnThePage)
{
    // Covers the forms the argument can take: a host and port without a scheme, no value at all, a
    // scheme other than http joined by an equals sign, and a usable address. named is the part of
    // the notice that quotes what was given.
    struct Case {
        QStringList arguments;
        const char *named; // null: no notice
    } const cases[] = {
        {{"Dinevo", "--backend", "127.0.0.1:18171"}, "\"127.0.0.1:18171\" is not one"},
        {{"Dinevo", "--backend"}, "none was given"},
        {{"Dinevo", "--backend=ftp://host"}, "\"ftp://host\" is not one"},
        {{"Dinevo", "--backend", "http://127.0.0.1:18171"}, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        // The address is a process-wide setting, so it is kept here both to prove that a refused
        // argument changes nothing and to restore it at the end of the pass.
        const QString before = AppSettings::backendBaseUrl();
        AppSettings::applyCommandLine(c.arguments);
        RestaurantLoginScreen page(controller->session(), controller->navigation());
        showAt(&page, 1280, 800);
        settle();
        if (!c.named) {
            EXPECT_FALSE(page.noticeLabel()->isVisible());
            EXPECT_EQ(AppSettings::backendBaseUrl(), "http://127.0.0.1:18171");
        } else {
            ASSERT_TRUE(page.noticeLabel()->isVisible());
            EXPECT_TRUE(page.noticeLabel()->text().startsWith("--backend needs an address such as http://host:port"));
            EXPECT_TRUE(page.noticeLabel()->text().contains(QString::fromUtf8(c.named))) << page.noticeLabel()->text().toStdString();
            EXPECT_EQ(AppSettings::backendBaseUrl(), before); // not used
        }
        AppSettings::setBackendBaseUrl(before);
    }
}

// Remember Me has two controls, the box and its label, and a click on either must change the one
// state behind both. The eye button changes how the password is displayed and leaves its text
// alone.
TEST_F(SignInTest, RememberMeEyeButtonAndForgotPasswordRoundTrip)
{
    ContentNavigator navigator;
    navigator.push(new RestaurantLoginScreen(controller->session(), controller->navigation()));
    showAt(&navigator, 1280, 800);
    auto *page = qobject_cast<RestaurantLoginScreen *>(navigator.top()->page());
    ASSERT_NE(page, nullptr);

    EXPECT_TRUE(page->rememberMe());
    page->rememberMeLabel()->click();
    EXPECT_FALSE(page->rememberMe());
    EXPECT_FALSE(page->rememberMeBox()->isChecked());
    page->rememberMeBox()->click();
    EXPECT_TRUE(page->rememberMe());

    page->passwordField()->setText(QStringLiteral("abc"));
    EXPECT_EQ(page->passwordField()->lineEdit()->echoMode(), QLineEdit::Password);
    page->eyeButton()->click();
    EXPECT_EQ(page->passwordField()->lineEdit()->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(page->passwordField()->text(), "abc");
    page->eyeButton()->click();
    EXPECT_EQ(page->passwordField()->lineEdit()->echoMode(), QLineEdit::Password);

    page->forgotPasswordLink()->click();
    settle();
    auto *reset = qobject_cast<RestaurantForgotPasswordScreen *>(navigator.top()->page());
    ASSERT_NE(reset, nullptr);
    reset->backLink()->click();
    settle();
    EXPECT_EQ(navigator.depth(), 1);
    // Comparing pointers shows that the way back uncovers the very page that was left, not a new
    // one; together with the depth of one, it shows that the reset page was taken off the stack.
    EXPECT_EQ(navigator.top()->page(), page);
}

TEST_F(SignInTest, PasswordResetSendsTheXsrfTokenAndShowsTheConfirmation)
{
    // The token is percent-encoded in the cookie, and the two request headers need different forms
    // of it: X-XSRF-TOKEN carries the decoded "abc=123", while Cookie returns "abc%3D123" exactly
    // as received. Attributes such as expires and path belong to Set-Cookie and must not be sent
    // back.
    backend.on("GET", "/sanctum/csrf-cookie",
               FixtureReply::empty(204)
                   .withHeader("Set-Cookie", "XSRF-TOKEN=abc%3D123; expires=Tue, 01 Jan 2030 00:00:00 GMT; path=/")
                   .withHeader("Set-Cookie", "dinevo_session=s-1; path=/; httponly"));
    backend.on("POST", "/forgot-password", FixtureReply::json(R"({"message": "We have emailed your password reset link."})"));

    ContentNavigator navigator;
    navigator.push(new RestaurantForgotPasswordScreen(controller->session(), controller->navigation()));
    showAt(&navigator, 1280, 800);
    auto *page = qobject_cast<RestaurantForgotPasswordScreen *>(navigator.top()->page());
    page->emailField()->setText(QStringLiteral("  asha@spice.example "));
    await(page->handleReset());

    const auto request = backend.last("POST", "/forgot-password");
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->header("X-XSRF-TOKEN"), "abc=123");
    EXPECT_EQ(request->header("Cookie"), "XSRF-TOKEN=abc%3D123; dinevo_session=s-1");
    EXPECT_TRUE(jsonEquals(request->body, R"({"email": "asha@spice.example"})"));
    EXPECT_TRUE(page->emailSent());
    // After success the confirmation takes the place of the send button, while the link back stays
    // available.
    EXPECT_FALSE(page->sendButton()->isVisible());
    EXPECT_TRUE(page->confirmationBox()->isVisible());
    EXPECT_TRUE(page->backLink()->isVisible());
    EXPECT_TRUE(page->explanation()->text().startsWith("Check your email inbox"));
    EXPECT_EQ(lastToastText(), "We have emailed your password reset link.");

    // Standing alone, "Back to Sign In" puts a sign-in page in its place.
    page->backLink()->click();
    settle();
    EXPECT_NE(qobject_cast<RestaurantLoginScreen *>(navigator.top()->page()), nullptr);
}

// The 422 reply holds both a general message and an error for the email field; the toast must show
// the field's own error, which tells the user more than "Invalid."
TEST_F(SignInTest, RefusedResetKeepsTheForm)
{
    backend.on("GET", "/sanctum/csrf-cookie", FixtureReply::empty(204));
    backend.on("POST", "/forgot-password",
               FixtureReply::json(R"({"message": "Invalid.", "errors": {"email": ["We can't find a user with that email address."]}})", 422));
    RestaurantForgotPasswordScreen page(controller->session(), controller->navigation());
    showAt(&page, 1280, 800);
    page.emailField()->setText(QStringLiteral("nobody@x.com"));
    const QString before = page.explanation()->text();
    await(page.handleReset());
    EXPECT_FALSE(page.emailSent());
    EXPECT_TRUE(page.sendButton()->isEnabled());
    EXPECT_EQ(page.emailField()->text(), "nobody@x.com");
    EXPECT_EQ(page.explanation()->text(), before);
    EXPECT_EQ(lastToastText(), "We can't find a user with that email address.");
}

// The widths sit on both sides of each limit because both comparisons are strict: 800 is still one
// column and 801 is two, 900 still has narrow margins and 901 has wide ones.
TEST_F(SignInTest, FrameHasOneColumnUpTo800AndWideMarginsAbove900)
{
    struct Case {
        int width;
        bool twoPane;
        bool wide;
    };
    for (const Case &c : {Case{700, false, false}, Case{800, false, false}, Case{801, true, false},
                          Case{900, true, false}, Case{901, true, true}, Case{1280, true, true}}) {
        SCOPED_TRACE(c.width);
        RestaurantLoginScreen page(controller->session(), controller->navigation());
        showAt(&page, c.width, 800);
        EXPECT_EQ(page.frame()->isTwoPane(), c.twoPane);
        EXPECT_EQ(page.frame()->isWide(), c.wide);
        auto *cardLayout = qobject_cast<QBoxLayout *>(page.frame()->card()->layout());
        EXPECT_EQ(cardLayout->direction(), c.twoPane ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
        // The panel's variant follows the window's width.
        EXPECT_EQ(page.frame()->imagePanel()->isWideVariant(), c.width > 800);
    }
}

// Rows lie 60 apart and columns 69.28 apart, and both ranges start at -1 so that hexagons cut by
// the top and left edges are drawn. For a height of 600, row 10 is centred on the bottom edge,
// giving 10 + 1 + 1 = 12 rows. For a width of 1000, column 14 is centred at 969.92 and column 15
// at 1039.2 in an even row, past the right edge, giving 17 columns.
TEST_F(SignInTest, HexagonGridCoversEveryEdge)
{
    const auto rows = AuthBgPainter::rows(600);
    const auto columns = AuthBgPainter::columns(1000);
    EXPECT_EQ(rows.first, -1);
    EXPECT_EQ(rows.last, 10);
    EXPECT_EQ(rows.count(), 12);
    EXPECT_EQ(columns.first, -1);
    EXPECT_EQ(columns.last, 15);
    EXPECT_EQ(columns.count(), 17);
    // Row -1 has to count as odd. In C++ -1 % 2 is -1, so a test written as row % 2 == 1 would
    // miss it and leave the top row unshifted.
    EXPECT_TRUE(AuthBgPainter::isOddRow(-1));
    EXPECT_FALSE(AuthBgPainter::isOddRow(0));
    EXPECT_TRUE(AuthBgPainter::isOddRow(3));
    // The arguments are row, then column. Odd rows are shifted right by half a column, 69.28 / 2 =
    // 34.64, which is why column 0 of row -1 does not start at zero, while row 2 is even and puts
    // column 1 at exactly 69.28.
    EXPECT_DOUBLE_EQ(AuthBgPainter::hexCentre(-1, 0).x(), 34.64);
    EXPECT_DOUBLE_EQ(AuthBgPainter::hexCentre(-1, 0).y(), -60);
    EXPECT_DOUBLE_EQ(AuthBgPainter::hexCentre(2, 1).x(), 69.28);
}

} // namespace
} // namespace dinevo::test
