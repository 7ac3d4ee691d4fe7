// The main shell: sign-in gate, page table, navigation and back flag, the
// folder header's leading control, the bottom bar, wide and narrow layouts,
// the top bar and the sign-out.
#include "shell/permission_guard.h"
#include "widgets/ui/link_button.h"
#include "restaurant/controllers/stores/session_store.h"
#include "views_fixture.h"
#include "support/colour_block.h"
#include "restaurant/controllers/stores/kitchen_store.h"

#include "restaurant/views/main/module_directory.h"
#include "restaurant/views/main/restaurant_main_screen.h"
#include "restaurant/views/orders/restaurant_kot_view.h"
#include "restaurant/views/widgets/restaurant_branch_switch_dialog.h"
#include "restaurant/views/main/profile_header_card.h"
#include "restaurant/views/pos/pos_menu_item.h"
#include "restaurant/views/pos/pos_order_type_modal.h"
#include "restaurant/views/staff/restaurant_role_permissions_view.h"
#include "restaurant/views/tables/restaurant_tables_view.h"

#include "navigation/content_navigator.h"
#include "restaurant/views/auth/restaurant_login_screen.h"
#include "screens/dinevo_main_shell.h"
#include "screens/shell_pages.h"
#include "shell/account_dialogs.h"
#include "shell/auth_form_widgets.h"
#include "shell/folder_tab.h"
#include "shell/home_frame_parts.h"
#include "shell/main_screen_top_bar.h"
#include "shell/shell_sidebar.h"
#include "shell/shell_top_bar.h"
#include "shell/sidebar_curved_item.h"
#include "widgets/elided_label.h"
#include "widgets/window_pixels.h"
#include "restaurant/controllers/stores/pos_store.h"
#include "restaurant/controllers/stores/navigation_store.h"

#include <QBuffer>
#include <QPainter>
#include <QCursor>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVariantAnimation>
#include <QToolTip>
#include <QWheelEvent>

#include <nlohmann/json.hpp>

namespace dinevo::test {
namespace {

// Opens the main shell on a scripted backend, moves through it as a user would and compares what
// it shows with the shared navigation and session state. A test usually obtains a signed-in shell,
// acts through a sidebar row, a bottom-bar button or a store, lets the event loop run with
// settle() or spinUntil(), and then reads the home state, the widgets or the painted pixels.
// Refused permissions are collected in a list instead of opening a dialog, and PaintLog records
// which widgets were painted since it was made. The scripted answers must be in place before the
// action that requests them.
class ShellTest : public ViewsFixture {
protected:
    // The base class is set up first, then the presenter for refused permissions is replaced by
    // one that only notes the permission's name. Tests can then compare the refusals as a list,
    // with no dialog to close.
    void SetUp() override
    {
        ViewsFixture::SetUp();
        setPermissionDeniedPresenter(
            [this](QWidget *, const QString &permission) { denied.append(permission); });
    }
    void TearDown() override
    {
        // The presenter holds this fixture's address, so it is taken out before the base class is
        // torn down; a refusal after that would otherwise write into a list that is going away.
        setPermissionDeniedPresenter({});
        ViewsFixture::TearDown();
    }
    // A shell signed in as a user whose rights the permission load replaces.
    std::unique_ptr<DinevoMainShell> signedInShellAs(const QStringList &roles, const QStringList &permissions)
    {
        // The usual sign-in answers are scripted first and the permissions answer after them,
        // because a later on() for the same request replaces the earlier one. Both must be in
        // place before login() runs.
        scriptSignIn();
        Json rights{{"status", true}, {"roles", Json::array()}, {"permissions", Json::array()}};
        for (const auto &role : roles)
            rights["roles"].push_back(role.toStdString());
        for (const auto &permission : permissions)
            rights["permissions"].push_back(permission.toStdString());
        backend.on("GET", "/api/v1/user/permissions", FixtureReply::json(rights));
        auto shell = std::make_unique<DinevoMainShell>();
        showAt(shell.get(), 1280, 800);
        await(controller->session().login(QStringLiteral("asha@spice.example"), QStringLiteral("secret")));
        // The frame can be showing before the rights have arrived, so the wait also asks for the
        // roles just scripted. Without that, a test of refusals could run against the rights the
        // sign-in itself brought.
        EXPECT_TRUE(spinUntil([&] { return shell->isShowingFrame() && controller->session().userRoles.value() == roles; }));
        settle();
        return shell;
    }
    // Names the view the user sees. A page in the shell's scroll host carries its view as the
    // first child of the scrolled widget, so the name is read there, and that widget must have a
    // child. A page shown without a scroll host is named by itself, and no page at all gives an
    // empty string.
    static QString topViewName(DinevoMainShell *shell)
    {
        QWidget *page = topPage(shell);
        if (auto *scroll = qobject_cast<QScrollArea *>(page))
            return scroll->widget()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly).value(0)->objectName();
        return page ? page->objectName() : QString();
    }

    // The permissions refused so far, in the order they were asked. Tests that go through several
    // cases clear it before each action, so that a case sees its own refusals alone.
    QStringList denied;
};

// The widgets painted while it lives.
class PaintLog : public QObject {
public:
    // The filter sits on the application, so it sees the paint events of all widgets in this
    // thread. Make the log after the screen has settled and just before the action to be watched,
    // or paints left from earlier steps count as well.
    PaintLog() { qApp->installEventFilter(this); }
    ~PaintLog() override { qApp->removeEventFilter(this); }
    // The entries are guarded pointers, so one whose widget was deleted turns null and can't be
    // mistaken for a new widget at the same address. For the same reason the argument must not be
    // null: it would match such an entry.
    bool painted(const QWidget *widget) const
    {
        return std::any_of(_painted.cbegin(), _painted.cend(), [&](const QPointer<QWidget> &w) { return w == widget; });
    }
    // Counts the root itself and any widget below it. A page often paints through its children, so
    // asking for the root alone would miss a repaint. Entries whose widget is gone are skipped
    // before the ancestor test.
    bool paintedWithin(const QWidget *root) const
    {
        return std::any_of(_painted.cbegin(), _painted.cend(),
                           [&](const QPointer<QWidget> &w) { return w && (w == root || root->isAncestorOf(w)); });
    }

protected:
    // An event is noted just before its widget handles it, and false is returned so that the
    // widget still gets it and paints. The check of the widget type is what makes the cast below
    // it valid.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType())
            _painted.append(static_cast<QWidget *>(watched));
        return false;
    }

private:
    QList<QPointer<QWidget>> _painted;
};

// The sign-in state is set directly on the session here, with no request made, to show that the
// gate follows that value alone. It is turned on and off again on the same shell, so both ways of
// the change are covered.
TEST_F(ShellTest, GateShowsSignInUntilSignedInAndAgainAfterSignOut)
{
    DinevoMainShell shell;
    showAt(&shell, 1280, 800);
    EXPECT_FALSE(shell.isShowingFrame());
    ASSERT_NE(qobject_cast<RestaurantLoginScreen *>(shell.gatePage()), nullptr);

    controller->session().isLoggedIn = true;
    ASSERT_TRUE(spinUntil([&] { return shell.isShowingFrame(); }));
    EXPECT_EQ(shell.gatePage(), nullptr);
    // The key is how code outside the shell reaches its content navigator. It must name this
    // shell's navigator while the frame shows and be empty again once the gate is back, or a later
    // request to navigate would go to a navigator that is no longer there.
    EXPECT_EQ(home->contentNavigatorKey.currentState(), shell.contentNavigator());
    EXPECT_EQ(topViewName(&shell), "RestaurantDashboardView");
    EXPECT_EQ(home->pageTitle.value(), "Dinevo");
    EXPECT_TRUE(shell.bottomBar()->isVisible());

    controller->session().isLoggedIn = false;
    ASSERT_TRUE(spinUntil([&] { return !shell.isShowingFrame(); }));
    EXPECT_NE(qobject_cast<RestaurantLoginScreen *>(shell.gatePage()), nullptr);
    EXPECT_EQ(home->contentNavigatorKey.currentState(), nullptr);
}

// The token is read from the credential store and the user from the preferences, so both are
// filled before the controller starts. The check straight after onInit() runs before the event
// loop does, which is why the gate must still be up there; the frame follows once the stored
// session has been read.
TEST_F(ShellTest, StoredSessionTurnsTheGateIntoTheShellWithoutUserAction)
{
    Get::remove<RestaurantApiService>(); // read the stored session at start, as the App does
    credentials->entries.insert(QString::fromLatin1(RestaurantApiService::kTokenKey), QStringLiteral("tok-1"));
    preferences.values.insert(QString::fromLatin1(RestaurantApiService::kUserKey),
                              QStringLiteral(R"({"id": 3, "name": "Asha Rao", "email": "asha@spice.example"})"));
    backend.on("GET", "/api/v1/dashboard", FixtureReply::json(R"({"status": true, "today_orders_list": []})"));
    DinevoMainShell shell;
    showAt(&shell, 1280, 800);
    controller->onInit();
    EXPECT_FALSE(shell.isShowingFrame()); // the first frames show the sign-in page
    ASSERT_TRUE(spinUntil([&] { return shell.isShowingFrame(); }));
    EXPECT_TRUE(controller->session().isLoggedIn.value());
    EXPECT_EQ(home->pageTitle.value(), "Dinevo");
}

TEST_F(ShellTest, RelativeLogoLoadsFromTheBackend)
{
    // A small picture is encoded in memory so that the backend can serve real PNG bytes. The tile
    // reports a picture as shown only after it has received one, so a reply that can't be decoded
    // would leave the test waiting.
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    backend.on("GET", "/images/logo.png", FixtureReply::text(200, png, "image/png"));
    RestaurantInfo restaurant;
    restaurant.name = QStringLiteral("Spice Route");
    restaurant.logoUrl = QStringLiteral("images/logo.png");
    controller->session().currentRestaurant = restaurant;
    ShellTopBar bar(controller->session(), controller->kitchen());
    showAt(&bar, 1100, 60);
    ASSERT_TRUE(spinUntil([&] { return bar.logoTile()->showsPicture(); }));
    EXPECT_EQ(bar.logoTile()->requestedAddress(), backend.baseUrl() + "/images/logo.png");
    // Exactly one request shows that the tile asked for the picture once, although the bar was
    // built, shown and laid out in the meantime.
    EXPECT_EQ(backend.count("GET", "/images/logo.png"), 1);
}

// The table is checked twice: first through its static lookups, then through a shell that is sent
// to the same indexes. The second part shows that the fallback also holds for the page really
// built.
TEST_F(ShellTest, PageTableFallsBackToTheDashboard)
{
    struct Case {
        int index;
        const char *view;
        // Empty means that the page is not placed in the shell's scroll host, while 0 means that
        // it is, with no padding below it. The two must be kept apart: the dashboard has 0, the
        // settings hub has none.
        std::optional<int> padding;
    };
    const Case cases[] = {{0, "RestaurantDashboardView", 0},   {2, "RestaurantKotView", 24},
                          {8, "RestaurantTablesView", 20},     {12, "RestaurantDashboardView", 0},
                          {15, "RestaurantDashboardView", 0},  {-1, "RestaurantDashboardView", 0},
                          {31, "RestaurantDashboardView", 0},  {27, "RestaurantDirectoryHubView", std::nullopt},
                          {30, "RestaurantInvoiceTemplatesView", std::nullopt}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(ShellPages::viewName(c.index), c.view);
        EXPECT_EQ(ShellPages::scrollPadding(c.index), c.padding);
    }
    EXPECT_FALSE(ShellPages::item(12).has_value());
    EXPECT_EQ(ShellPages::item(8)->label, "Tables");

    auto shell = signedInShell();
    // These are two indexes inside the table's range that lead to the dashboard, one below it and
    // one above it. The title given is arbitrary, since only the page shown is compared.
    for (int index : {12, 15, -1, 31}) {
        SCOPED_TRACE(index);
        shell->_onSelectItem(index, QStringLiteral("Somewhere"));
        settle();
        EXPECT_EQ(topViewName(shell.get()), "RestaurantDashboardView");
    }
    // A page shows its own screen.
    shell->_onSelectItem(8, QStringLiteral("Tables"));
    settle();
    EXPECT_NE(topPage(shell.get())->findChild<RestaurantTablesView *>(), nullptr);
}

// Follows one shell through selecting, pushing and popping, and checks after each move that the
// title and the back flag describe the page on top. The order matters: the count of returns home
// at the end covers every pop made before it.
TEST_F(ShellTest, SelectingPushingAndPoppingKeepTitleAndBackFlagInStep)
{
    auto shell = signedInShell();
    int returnedHome = 0;
    auto previous = home->onReturnHome;
    // The handler already installed is called from the new one, so that the shell still does its
    // own work on a return home while the test counts the calls.
    home->onReturnHome = [&] {
        ++returnedHome;
        if (previous)
            previous();
    };

    // Called on the home state alone, the flag simply follows the index: 5 turns it on and 0 turns
    // it off. When the shell itself selects a page, as below, the flag tells whether something
    // lies under that page, so Tables at index 8 leaves it off.
    home->selectIndex(5, QStringLiteral("Menu Items"));
    EXPECT_TRUE(home->backEnabled.value());
    home->selectIndex(0, QStringLiteral("Dinevo"));
    EXPECT_FALSE(home->backEnabled.value());

    shell->_onSelectItem(8, QStringLiteral("Tables"));
    settle();
    EXPECT_EQ(home->selectedIndex.value(), 8);
    EXPECT_EQ(home->pageTitle.value(), "Tables");
    EXPECT_FALSE(home->backEnabled.value()); // nothing lies below the page
    EXPECT_EQ(shell->titleLabel()->text(), "Tables");
    EXPECT_EQ(shell->leadingButton()->toolTip(), "Back"); // the index is not 0
    EXPECT_TRUE(shell->bottomBar()->isVisible());
    EXPECT_EQ(qobject_cast<QScrollArea *>(topPage(shell.get()))->property("bottomPadding").toInt(), 20);

    // A page pushed from a page: back offered, title kept, bottom bar gone, wider tab.
    home->navigateToContent(new QWidget);
    settle();
    EXPECT_TRUE(home->backEnabled.value());
    EXPECT_EQ(home->pageTitle.value(), "Tables");
    EXPECT_FALSE(shell->bottomBar()->isVisible());
    // The tab widens from 200 to 240 while a pushed page is on top, and goes back to 200 with the
    // pop below.
    EXPECT_EQ(shell->backdrop()->tabWidth(), 240);

    shell->leadingButton()->click(); // pops
    settle();
    EXPECT_FALSE(home->backEnabled.value());
    EXPECT_EQ(home->pageTitle.value(), "Tables");
    EXPECT_EQ(shell->backdrop()->tabWidth(), 200);
    // The pop led back to Tables and not to the dashboard, so it doesn't count as a return home.
    // The count stays at 0 until a page pushed on the dashboard is popped.
    EXPECT_EQ(returnedHome, 0);

    // Back with nothing pushed leads to the dashboard titled "Dinevo".
    shell->leadingButton()->click();
    settle();
    EXPECT_EQ(home->selectedIndex.value(), 0);
    EXPECT_EQ(home->pageTitle.value(), "Dinevo");
    EXPECT_EQ(topViewName(shell.get()), "RestaurantDashboardView");

    // On the dashboard: push and pop return home once.
    home->navigateToContent(new QWidget);
    settle();
    EXPECT_TRUE(home->backEnabled.value());
    shell->contentNavigator()->pop();
    settle();
    EXPECT_FALSE(home->backEnabled.value());
    EXPECT_EQ(home->pageTitle.value(), "Dinevo");
    EXPECT_EQ(returnedHome, 1);
    EXPECT_EQ(shell->leadingButton()->toolTip(), "Minimize Sidebar");

    // Choosing the sidebar's "Dashboard" from another page titles it "Dashboard".
    shell->_onSelectItem(3, QStringLiteral("Orders History"));
    settle();
    // The row's signal is raised as a tap would raise it, with the row's own label. The title is
    // then that label, "Dashboard", whereas going back to the same page titles it "Dinevo".
    shell->sidebar()->rowList()->row(0)->tapped(0, QStringLiteral("Dashboard"));
    settle();
    EXPECT_EQ(home->pageTitle.value(), "Dashboard");
    EXPECT_FALSE(home->backEnabled.value());
}

// The page shown is the navigator's top route; the sidebar's mark, the
// bottom bar's highlight, the title and the back flag follow it, whichever
// way the user went: sidebar, bottom bar, the settings hub, the role matrix,
// Back.
TEST_F(ShellTest, EveryWayOfMovingKeepsTheMarkTitleAndBackFlagWithThePageShown)
{
    auto shell = signedInShell();
    // Each of these helpers returns a function to be run later, when its step is reached. The
    // index is copied into it because the helper's parameter is gone by then; the shell is held by
    // reference and outlives the steps.
    auto sidebar = [&](int index) {
        return [&, index] {
            auto *row = shell->sidebar()->rowList()->row(index);
            ASSERT_NE(row, nullptr);
            emit row->tapped(index, row->label());
        };
    };
    auto bottomBar = [&](const char *label) {
        return [&, label] {
            for (auto *b : shell->bottomBarButtons())
                if (b->text() == QLatin1String(label))
                    b->click();
        };
    };
    // The hub is looked up when the step runs and not when the table is written, because the hub
    // page is on top only after the steps before it.
    auto hubEntry = [&](const char *title) {
        return [&, title] {
            auto *hub = topPage(shell.get())->findChild<ModuleDirectoryView *>();
            ASSERT_NE(hub, nullptr);
            hub->row(QString::fromLatin1(title))->clicked();
        };
    };
    auto back = [&] { shell->leadingButton()->click(); };
    auto roleMatrix = [&] { controller->navigation().openMenuSubView(34); };
    // One move and what the frame must show after it. The back flag stands for three things that
    // must agree: the flag itself, whether the navigator can pop, and the bottom bar being hidden.
    struct Step {
        const char *name;
        std::function<void()> take;
        const char *view;  // the page shown
        int mark;          // the sidebar's marked item
        const char *title; // the folder header's title
        bool back;         // the back flag (no bottom bar)
    };
    // The steps run on one shell and each starts from the page the one before it left, so they
    // can't be reordered or run alone. The same report shows what decides the mark: Tax Report
    // chosen in the sidebar marks 26 with no way back, while opened from the hub it keeps the
    // hub's 27 and offers Back.
    const Step steps[] = {
        {"sidebar Tax Report", sidebar(26), "RestaurantTaxReportView", 26, "Tax Report", false},
        {"sidebar Settings", sidebar(27), "RestaurantDirectoryHubView", 27, "Settings", false},
        {"hub Cancelled Order Report", hubEntry("Cancelled Order Report"), "RestaurantCancelledOrdersReportView", 27,
         "Cancelled Order Report", true},
        {"Back to the hub", back, "RestaurantDirectoryHubView", 27, "Settings", false},
        {"hub Removed KOT Item Report", hubEntry("Removed KOT Item Report"), "RestaurantRemovedKotItemsReportView", 27,
         "Removed KOT Item Report", true},
        {"sidebar Settings over a hub page", sidebar(27), "RestaurantDirectoryHubView", 27, "Settings", false},
        {"bottom bar Orders", bottomBar("Orders"), "RestaurantOrdersView", 3, "Orders", false},
        {"sidebar Staff", sidebar(21), "RestaurantStaffView", 21, "Staff", false},
        {"role matrix", roleMatrix, "RestaurantRolePermissionsView", 22, "Role Permissions", true},
        {"Back to Staff", back, "RestaurantStaffView", 21, "Staff", false},
        {"sidebar Tax Report again", sidebar(26), "RestaurantTaxReportView", 26, "Tax Report", false},
        {"bottom bar Settings", bottomBar("Settings"), "RestaurantDirectoryHubView", 27, "Settings", false},
        {"hub Tax Report", hubEntry("Tax Report"), "RestaurantTaxReportView", 27, "Tax Report", true},
        {"Back to the hub again", back, "RestaurantDirectoryHubView", 27, "Settings", false},
        {"Back to the dashboard", back, "RestaurantDashboardView", 0, "Dinevo", false},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        step.take();
        // The wait is for the page itself, and everything else is read after settle(). A step that
        // leads nowhere therefore fails here, with the name of the page that was still on top.
        ASSERT_TRUE(spinUntil([&] { return topViewName(shell.get()) == QLatin1String(step.view); }))
            << topViewName(shell.get()).toStdString();
        settle();
        EXPECT_EQ(home->selectedIndex.value(), step.mark);
        for (auto *row : shell->sidebar()->rowList()->rows())
            EXPECT_EQ(row->isSelected(), row->index() == step.mark) << row->index();
        // A shortcut is lit only when the marked item is its own page: 3 lights Orders, 27
        // Settings and 0 Dashboard. With 21, 22 or 26 marked, none of the buttons may be lit. POS
        // and Kitchen are expected dark throughout, as no step goes there.
        for (auto *b : shell->bottomBarButtons())
            EXPECT_EQ(b->property("highlighted").toBool(), b->text() == "Orders" ? step.mark == 3
                                                             : b->text() == "Settings" ? step.mark == 27
                                                             : b->text() == "Dashboard" ? step.mark == 0
                                                             : false)
                << b->text().toStdString();
        EXPECT_EQ(shell->titleLabel()->text(), step.title);
        EXPECT_EQ(home->backEnabled.value(), step.back);
        EXPECT_EQ(shell->contentNavigator()->canPop(), step.back);
        EXPECT_EQ(shell->bottomBar()->isVisible(), !step.back);
    }
}

// The shortcut's text and the page's title differ: the button reads "Kitchen", while the page it
// opens is titled "Kitchen KOT". The labels are compared in order, since the buttons are then
// addressed by their position.
TEST_F(ShellTest, BottomBarKitchenShowsTheKotPageTitledKitchenKot)
{
    auto shell = signedInShell();
    const auto buttons = shell->bottomBarButtons();
    ASSERT_EQ(buttons.size(), 5);
    QStringList labels;
    for (auto *b : buttons)
        labels << b->text();
    EXPECT_EQ(labels, (QStringList{"Dashboard", "POS", "Kitchen", "Orders", "Settings"}));

    buttons[2]->click();
    settle();
    EXPECT_EQ(home->selectedIndex.value(), 2);
    EXPECT_EQ(home->pageTitle.value(), "Kitchen KOT");
    EXPECT_EQ(topViewName(shell.get()), "RestaurantKotView");
    EXPECT_EQ(qobject_cast<QScrollArea *>(topPage(shell.get()))->property("bottomPadding").toInt(), 24);

    // Choosing the page already selected changes nothing.
    const auto *route = shell->contentNavigator()->top();
    buttons[2]->click();
    settle();
    EXPECT_EQ(shell->contentNavigator()->top(), route);
}

// The limit belongs to the wide layout: 900 still shows the sidebar beside the content, and 899
// replaces it with a drawer. The static rule is checked first, then a real shell is taken across
// the limit by a single pixel.
TEST_F(ShellTest, NineHundredIsWideAndEightNinetyNineNarrow)
{
    EXPECT_TRUE(DinevoMainShell::isWideWidth(900));
    EXPECT_FALSE(DinevoMainShell::isWideWidth(899));

    auto shell = signedInShell(900, 700);
    EXPECT_TRUE(shell->isWide());
    EXPECT_TRUE(shell->sidebar()->isVisible());
    EXPECT_EQ(shell->sidebar()->width(), ShellSidebar::kExpandedWidth);
    EXPECT_EQ(shell->leadingButton()->toolTip(), "Minimize Sidebar");

    shell->resize(899, 700);
    settle();
    EXPECT_FALSE(shell->isWide());
    EXPECT_FALSE(shell->sidebar()->isVisible());
    EXPECT_EQ(shell->leadingButton()->toolTip(), "Menu");

    // In the narrow layout the leading button opens the drawer instead of folding the sidebar. The
    // drawer lists as many rows as the sidebar, and choosing one must also close it, or it would
    // stay over the page just opened.
    shell->leadingButton()->click();
    settle();
    ASSERT_TRUE(shell->isDrawerOpen());
    EXPECT_EQ(shell->drawer()->width(), ShellSidebar::kDrawerWidth);
    EXPECT_EQ(shell->drawer()->rowList()->rows().size(), shell->sidebar()->rowList()->rows().size());
    shell->drawer()->rowList()->row(20)->tapped(20, QStringLiteral("Customers"));
    settle();
    EXPECT_FALSE(shell->isDrawerOpen());
    EXPECT_EQ(home->pageTitle.value(), "Customers");
}

// A press in the content asks for the sidebar to fold, but the fold waits until the page changes
// or the pointer leaves the window. Each part of the test checks both halves of that: nothing
// moves at the press, and the fold comes with the event that ends the stay on the page.
TEST_F(ShellTest, APressInTheContentFoldsTheSidebarOnlyWhenThePageIsLeft)
{
    auto shell = signedInShell();
    EXPECT_TRUE(shell->sidebar()->showsExpandedContent());

    // A press in the content moves nothing: the page keeps its width while
    // the user may press again.
    QWidget *page = topPage(shell.get());
    QTest::mousePress(page, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseRelease(page, Qt::LeftButton, {}, QPoint(20, 20));
    settle();
    EXPECT_FALSE(home->sidebarCollapsed.value());
    EXPECT_FALSE(shell->sidebar()->isSliding());
    EXPECT_EQ(shell->sidebar()->width(), ShellSidebar::kExpandedWidth);

    // It folds with the next page.
    shell->_onSelectItem(8, QStringLiteral("Tables"));
    ASSERT_TRUE(spinUntil([&] { return shell->sidebar()->width() == ShellSidebar::kCollapsedWidth; }, 2000));
    EXPECT_FALSE(shell->sidebar()->showsExpandedContent());
    EXPECT_TRUE(home->sidebarCollapsed.value());
    // A press on the folded sidebar's page changes nothing.
    QTest::mousePress(topPage(shell.get()), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_TRUE(home->sidebarCollapsed.value());

    // The collapsed tile shows its label bubble while hovered and selects on tap.
    auto *tile = shell->sidebar()->collapsedTiles().value(4);
    // The lookup gives null when there are fewer tiles, so the pointer is checked before it is
    // used.
    ASSERT_NE(tile, nullptr);
    // The enter event is handed to the tile directly, so this part doesn't depend on where the
    // real pointer is or on whether the platform lets a test move it.
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
    QApplication::sendEvent(tile, &enter);
    ASSERT_NE(tile->bubble(), nullptr);
    EXPECT_EQ(tile->bubble()->findChild<QLabel *>()->text(), "Menus");
    // The bubble's place is compared in the window's coordinates: it starts 10 pixels to the right
    // of the tile's right edge.
    const QPoint tileRight = tile->mapTo(tile->window(), QPoint(tile->width(), tile->height() / 2));
    EXPECT_EQ(tile->bubble()->x(), tileRight.x() + 10);
    QTest::mouseClick(tile, Qt::LeftButton);
    // The bubble must be gone as soon as the tile was tapped, before any further event runs. It
    // would otherwise lie over the page that the tap opens.
    EXPECT_EQ(tile->bubble(), nullptr);
    settle();
    EXPECT_EQ(home->selectedIndex.value(), 4);

    shell->leadingButton()->setToolTip(QString());
    home->toggleSidebar();
    ASSERT_TRUE(spinUntil([&] { return shell->sidebar()->width() == ShellSidebar::kExpandedWidth; }, 2000));
    EXPECT_TRUE(shell->sidebar()->showsExpandedContent());

    // Or when the pointer leaves the window, with no button held.
    QTest::mouseClick(topPage(shell.get()), Qt::LeftButton, {}, QPoint(20, 20));
    settle();
    EXPECT_FALSE(home->sidebarCollapsed.value());
    // The click before this was released, so no button is held when the pointer leaves. The fold
    // is expected directly after the event was delivered, without a wait, as the state changes at
    // once and just the slide takes time.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(shell.get(), &leave);
    EXPECT_TRUE(home->sidebarCollapsed.value());
}

// While the sidebar slides, the content stands still under a picture of it;
// whatever the toggles, once the sidebar rests the content is laid out at
// its place beside it again, and the page fills the navigator.
TEST_F(ShellTest, ContentFollowsTheSidebarToItsRestingWidthAfterEverySlide)
{
    // The distances at rest are taken once, from the freshly signed-in shell, and each slide is
    // measured against them. The cases share the shell, so a small error left by one slide would
    // add to the next and be seen.
    auto shell = signedInShell();
    ShellSidebar *sidebar = shell->sidebar();
    QWidget *backdrop = shell->backdrop();
    QWidget *column = shell->contentNavigator()->parentWidget();
    ASSERT_EQ(sidebar->width(), ShellSidebar::kExpandedWidth);
    // Where the content stands as signed in, measured from the sidebar's edge.
    const int backdropGap = backdrop->x() - (sidebar->geometry().right() + 1);
    const int columnGap = column->x() - (sidebar->geometry().right() + 1);
    const QRect backdropAtRest = backdrop->geometry();
    const QRect columnAtRest = column->geometry();
    ASSERT_NE(topPage(shell.get()), nullptr);
    // What the navigator's width exceeds the page's by. The page has to keep this same difference
    // after every slide, which shows that it was laid out again at the navigator's new width.
    const int pageInset = shell->contentNavigator()->width() - topPage(shell.get())->width();

    struct Case {
        const char *name;
        int turnsMidSlide; // toggles again once the sidebar has started moving
    };
    // Starting expanded, one toggle ends collapsed. The second case toggles twice and so ends
    // where it began, collapsed; the third toggles three times and ends expanded. Both resting
    // widths are therefore reached after a slide that was turned around.
    const Case cases[] = {
        {"one slide", 0},
        {"turned around mid-slide", 1},
        {"turned around twice mid-slide", 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        home->toggleSidebar();
        for (int i = 0; i < c.turnsMidSlide; ++i) {
            const int from = sidebar->width();
            // The sidebar must really have moved before it is turned around. Toggling twice in a
            // row without this wait could cancel out before the first step of the slide.
            ASSERT_TRUE(spinUntil([&] { return sidebar->width() != from; }, 2000));
            home->toggleSidebar();
        }
        const int resting = home->sidebarCollapsed.value() ? ShellSidebar::kCollapsedWidth : ShellSidebar::kExpandedWidth;
        ASSERT_TRUE(spinUntil([&] { return !sidebar->isSliding() && sidebar->width() == resting; }, 4000));
        const int edge = sidebar->geometry().right() + 1;
        // Zero when the sidebar rests expanded and negative when it rests collapsed. Only the left
        // edges are moved by it: the right edge, the top and the bottom of the content must be as
        // they were at sign-in.
        const int moved = resting - ShellSidebar::kExpandedWidth;
        EXPECT_EQ(backdrop->geometry(), backdropAtRest.adjusted(moved, 0, 0, 0));
        EXPECT_EQ(column->geometry(), columnAtRest.adjusted(moved, 0, 0, 0));
        EXPECT_EQ(backdrop->x() - edge, backdropGap);
        EXPECT_EQ(column->x() - edge, columnGap);
        EXPECT_TRUE(backdrop->isVisible());
        EXPECT_TRUE(column->isVisible());
        QWidget *page = topPage(shell.get());
        ASSERT_NE(page, nullptr);
        // The page may be laid out one round of events after the navigator, so its width is waited
        // for and not read at once.
        EXPECT_TRUE(spinUntil([&] { return shell->contentNavigator()->width() - page->width() == pageInset; }));
        // Either there is no cover or it is hidden. One left visible would lie over the live
        // content and show an old picture of it.
        const QWidget *cover = shell->findChild<QWidget *>(QStringLiteral("ShellSlideCover"));
        EXPECT_TRUE(!cover || !cover->isVisible());
    }
}

// The same spot of the page is clicked before, during and after a slide. Clicks at rest must
// arrive, and one made while the sidebar moves must not.
TEST_F(ShellTest, APressReachesThePageButNoneDuringTheSlide)
{
    // While the sidebar slides the content shows as a stretched picture and
    // stands where it stood: a press then would reach whatever was under it
    // when the slide began, not what the picture shows.
    auto shell = signedInShell();
    ShellSidebar *sidebar = shell->sidebar();
    ASSERT_FALSE(home->sidebarCollapsed.value());
    QWidget *page = topPage(shell.get());
    ASSERT_NE(page, nullptr);
    // Counts the presses that reach the page itself.
    struct PressCounter : QObject {
        int presses = 0;
        // The comparison gives 0 or 1, so adding it counts the presses alone. Returning false lets
        // each event go on to the page, so the counter doesn't change what it measures.
        bool eventFilter(QObject *, QEvent *event) override
        {
            presses += event->type() == QEvent::MouseButtonPress;
            return false;
        }
    } counter;
    page->installEventFilter(&counter);
    const int &presses = counter.presses;
    const QPoint spot = page->rect().center();

    QTest::mouseClick(page, Qt::LeftButton, {}, spot);
    EXPECT_EQ(presses, 1);
    home->toggleSidebar();
    // The slide has to be under way as soon as the toggle returns, with no event handled in
    // between. A press arriving directly after the toggle is then already held off.
    ASSERT_TRUE(sidebar->isSliding());
    QTest::mouseClick(page, Qt::LeftButton, {}, spot);
    // Delivering the click can take long enough for the slide to end, and a press is then rightly
    // let through. The count is therefore checked only if the sidebar is still moving, and the
    // check after the slide starts from whatever count was reached.
    if (sidebar->isSliding())
        EXPECT_EQ(presses, 1);
    ASSERT_TRUE(spinUntil([&] { return !sidebar->isSliding(); }, 4000));
    const int before = presses;
    QTest::mouseClick(page, Qt::LeftButton, {}, spot);
    EXPECT_EQ(presses, before + 1);
}

// The content slides under a picture of it taken as the slide starts. On the
// slide's first frame, the sidebar not moved yet, the window shows what it
// showed at rest: the sidebar's shadow once (it is drawn live over the
// picture), no seam, the page as it stands when the slide starts (a change
// not painted yet included) and not what stood over it and went meanwhile.
// Read from the pixels the window painted, as the screen gets them.
TEST_F(ShellTest, TheSlideCoverShowsTheContentAsItStandsUnderOneShadow)
{
    auto shell = signedInShell(1366, 768);
    ShellSidebar *sidebar = shell->sidebar();
    // The slide is driven by an animation that is the sidebar's direct child. The test holds it
    // and moves it on by hand, so that the first frame can be examined for as long as needed.
    auto *slide = sidebar->findChild<QVariantAnimation *>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(slide, nullptr);
    auto *page = new ColourBlock(Qt::red);
    home->navigateToContent(page, QStringLiteral("Colours"));
    // Without window pixels this gives an invalid colour, which equals none of the colours
    // compared, so a wait on it goes on until the window has painted.
    const auto pixelAt = [&](const QPoint &at) -> QColor {
        const QImage *pixels = windowPixels(shell.get());
        return pixels ? pixels->pixelColor(at) : QColor();
    };
    // More than one cover may be found by the name, and one that is hidden doesn't count: what
    // matters is whether a picture lies over the content now.
    const auto coverShown = [&]() -> QWidget * {
        for (QWidget *cover : shell->findChildren<QWidget *>(QStringLiteral("ShellSlideCover")))
            if (cover->isVisible())
                return cover;
        return nullptr;
    };
    const auto atRest = [&] { return !sidebar->isSliding() && !coverShown(); };

    struct Case {
        const char *name;
        QColor colour;   // the page's, set just before the slide and not painted yet
        bool noticeOver; // a notice stands over the page as the slide starts, and goes during it
    };
    const Case cases[] = {
        {"folding, the page changed just before", Qt::green, false},
        {"unfolding, a notice over the page", Qt::blue, true},
        {"folding again, the page changed again", Qt::yellow, false},
    };
    // The colour the page was last seen in. Each round first waits for it in the window, so that
    // the pixels kept as the state at rest are not from before the page's last repaint.
    QColor shown = Qt::red;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(spinUntil(atRest, 4000));
        settle();
        // The page's area in the shell's coordinates, cut to the navigator, since whatever reaches
        // beyond it is not visible. The loop over the pixels uses it to tell the page from the
        // frame.
        const QRect pageRect = QRect(page->mapTo(shell.get(), QPoint()), page->size()) &
            QRect(shell->contentNavigator()->mapTo(shell.get(), QPoint()), shell->contentNavigator()->size());
        ASSERT_FALSE(pageRect.isEmpty());
        std::unique_ptr<QWidget> notice;
        if (c.noticeOver) {
            notice = std::make_unique<ColourBlock>(Qt::magenta);
            notice->setParent(shell.get());
            // The notice's top left corner is put at the page's centre, so it covers exactly the
            // point that is later read to see the page's colour. If the cover had taken the notice
            // into its picture, that read would give magenta.
            notice->setGeometry(QRect(0, 0, 160, 60).translated(pageRect.center()));
            notice->show();
            notice->raise();
        }
        ASSERT_TRUE(spinUntil([&] {
            // The sample lies 4 pixels in from the page's corner, away from the notice. Both
            // colours must be in the window's pixels, not just set on the widgets, before the
            // state at rest is copied.
            return pixelAt(pageRect.topLeft() + QPoint(4, 4)) == shown &&
                (!notice || pixelAt(notice->geometry().center()) == QColor(Qt::magenta));
        }));
        // A copy is needed because the window paints into these same pixels again as soon as the
        // slide starts.
        const QImage atRestPixels = windowPixels(shell.get())->copy();

        // The new colour is set and the slide started with no event handled in between, so the
        // page hasn't painted it yet. The cover must still show it, which requires the page to be
        // drawn afresh for the picture and not taken from what the window held.
        page->setColour(c.colour);
        PaintLog paints;
        home->toggleSidebar();
        // Pausing before the event loop runs again keeps the sidebar at its starting width, so
        // that the window can be compared with the state at rest point by point.
        slide->pause(); // the first frame, held
        QWidget *cover = coverShown();
        ASSERT_NE(cover, nullptr);
        ASSERT_TRUE(spinUntil([&] { return paints.painted(cover); }));
        if (notice) {
            notice->hide();
            // With the notice hidden, its place must show the page in the new colour. The cover is
            // still up here, so this is read from the picture and tells what was drawn beneath the
            // notice when the slide began.
            ASSERT_TRUE(spinUntil([&] { return pixelAt(notice->geometry().center()) != QColor(Qt::magenta); }));
            EXPECT_EQ(pixelAt(notice->geometry().center()).name(), c.colour.name());
        }
        EXPECT_EQ(pixelAt(pageRect.center()).name(), c.colour.name());
        // Every pixel beside the sidebar as at rest, but the page's in its new colour.
        const QImage *now = windowPixels(shell.get());
        int worst = 0;
        QPoint worstAt;
        for (int y = 0; y < shell->height(); ++y) {
            for (int x = sidebar->geometry().right() + 1; x < shell->width(); ++x) {
                const QColor got = now->pixelColor(x, y);
                // A page pixel in its new colour is as wanted and is passed over; this also takes
                // in the place where the notice stood. Any other pixel is compared with the state
                // at rest, including a page pixel that has some third colour.
                if (pageRect.contains(x, y) && got == c.colour)
                    continue;
                const QColor want = atRestPixels.pixelColor(x, y);
                // The largest difference among the three channels. For example, a pixel of (100,
                // 100, 100) where (101, 100, 98) is wanted is off by 2, which is more than the 1
                // allowed below. A shadow drawn twice would show up here as a darker strip next to
                // the sidebar.
                const int off = std::max({std::abs(got.red() - want.red()), std::abs(got.green() - want.green()),
                                          std::abs(got.blue() - want.blue())});
                if (off > worst) {
                    worst = off;
                    worstAt = QPoint(x, y);
                }
            }
        }
        EXPECT_LE(worst, 1) << "at " << worstAt.x() << "," << worstAt.y() << " beside the sidebar's edge at "
                            << sidebar->geometry().right() + 1;
        EXPECT_EQ(cover->geometry().left(), sidebar->geometry().right() + 1);
        shown = c.colour;
        // The held animation is taken straight to its end, so the next round, or the wait after
        // the loop, finds the sidebar at rest without waiting for the slide to run.
        slide->setCurrentTime(slide->duration());
    }
    ASSERT_TRUE(spinUntil(atRest, 4000));
}

// A page whose buttons flow into as many columns of 150 px as its width holds.
class FlowingButtons : public QWidget {
public:
    // The buttons record their number when they are pressed, not when the click is complete, so
    // the list shows which button the mouse-down landed on even if the layout moved before the
    // release.
    explicit FlowingButtons(int count)
    {
        for (int i = 0; i < count; ++i) {
            auto *b = new QPushButton(QString::number(i), this);
            QObject::connect(b, &QPushButton::pressed, this, [this, i] { pressed.append(i); });
            buttons.append(b);
        }
    }
    QList<QPushButton *> buttons;
    QList<int> pressed;

protected:
    void resizeEvent(QResizeEvent *) override
    {
        // At a width of 1000 there are 6 columns, so button 7 stands in column 1 of row 1, at
        // (150, 60). At 800 there are 5, and it moves to column 2, at (300, 60). At least one
        // column is kept, as the count is divided by below and a page under 150 wide would give
        // zero.
        const int columns = qMax(1, width() / 150);
        for (int i = 0; i < buttons.size(); ++i)
            buttons[i]->setGeometry((i % columns) * 150, (i / columns) * 60, 140, 50);
    }
};

// Presses two controls of a page in turn, the second where it was on the
// screen before the first press: both reach the controls aimed at, whatever
// the sidebar shows.
TEST_F(ShellTest, TheSecondOfTwoPressesLandsWhereItWasAimed)
{
    // Seven dishes are scripted, and the test later waits for exactly seven in the grid. The ids 1
    // and 2 are those of the two dishes pressed, by which the cart is then asked.
    backend.on("GET", "/api/v1/pos/items",
               FixtureReply::json(R"({"status": true, "items": [{"id": 1, "item_name": "Paneer Tikka", "price": 220, "is_available": true},
                   {"id": 2, "item_name": "Chicken 65", "price": 240, "is_available": true}, {"id": 3, "item_name": "Masala Omelette", "price": 90, "is_available": true},
                   {"id": 4, "item_name": "Dal Makhani", "price": 180, "is_available": true}, {"id": 5, "item_name": "Jeera Rice", "price": 120, "is_available": true},
                   {"id": 6, "item_name": "Butter Naan", "price": 40, "is_available": true}, {"id": 7, "item_name": "Gulab Jamun", "price": 60, "is_available": true}]})"));
    controller->pos().showOrderTypeModal = false;
    enum class Sidebar { expanded, collapsed, drawer };
    struct Case {
        const char *name;
        Sidebar sidebar;
        bool pos; // the POS menu; otherwise a page of flowing buttons
    } const cases[] = {
        {"POS, sidebar expanded", Sidebar::expanded, true},
        {"POS, sidebar collapsed", Sidebar::collapsed, true},
        {"POS, narrow window with the drawer", Sidebar::drawer, true},
        {"page, sidebar expanded", Sidebar::expanded, false},
        {"page, sidebar collapsed", Sidebar::collapsed, false},
        {"page, narrow window with the drawer", Sidebar::drawer, false},
    };
    auto shell = signedInShell(1366, 768);
    // Clicks at a point of the screen: whatever lies there gets it.
    auto clickAt = [&](const QPoint &global) {
        // The target is looked up at the moment of the click, from the point on the screen.
        // Clicking a remembered widget would hit it wherever it had gone, and a page that moved
        // between the two presses would not be noticed.
        QWidget *target = shell->childAt(shell->mapFromGlobal(global));
        ASSERT_NE(target, nullptr);
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFromGlobal(global));
    };
    auto atRest = [&] {
        // At rest here also means that no cover is left among the shell's children, hidden or not,
        // so a lookup by point can't come upon one.
        return !shell->sidebar()->isSliding() && !shell->findChild<QWidget *>(QStringLiteral("ShellSlideCover"));
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // 899 is one below the width at which the sidebar is shown beside the content, so this
        // window has the drawer. The sidebar's state is set in each case because the cases share
        // the shell and the one before may have folded it.
        shell->resize(c.sidebar == Sidebar::drawer ? 899 : 1366, 768);
        home->sidebarCollapsed = c.sidebar == Sidebar::collapsed;
        ASSERT_TRUE(spinUntil(atRest, 4000));
        // Each case starts from the dashboard, so that opening its page is a real change; choosing
        // a page that is already selected does nothing.
        shell->_onSelectItem(0, QStringLiteral("Dashboard"));
        settle();
        if (c.pos) {
            shell->_onSelectItem(1, QStringLiteral("POS Terminal"));
            settle();
            controller->pos().showOrderTypeModal = false; // straight to the menu
            // The cart belongs to the shared store and still holds the dishes of the case before,
            // so it is emptied for the counts below.
            controller->pos().cartItems = QList<RestaurantCartItem>{};
        } else {
            home->navigateToContent(new FlowingButtons(12), QStringLiteral("Buttons"));
        }
        ASSERT_TRUE(spinUntil(atRest, 4000));
        settle();
        if (c.pos) {
            auto *grid = topPage(shell.get())->findChild<dinevo::detail::PosMenuGrid *>();
            ASSERT_NE(grid, nullptr);
            ASSERT_TRUE(spinUntil([&] { return grid->isVisible() && grid->items().size() == 7; }));
            settle();
            // Where the "+ Add" of the first and the second dish are now.
            QList<QPoint> adds;
            for (int i : {0, 1}) {
                // A dish built just to ask where its button lies within the tile the grid gives
                // it. The place therefore follows the dish's own layout, and no offset has to be
                // written into the test.
                dinevo::detail::PosMenuItem dish(grid->items().at(i), controller->pos(), controller->menu(), false);
                adds.append(grid->mapToGlobal(dish.addRect(grid->tileRect(i)).center().toPoint()));
            }
            // Both points were taken before this press. The second is used as it was, even if the
            // first press led to a change of layout, and each dish must then be in the cart
            // exactly once.
            clickAt(adds[0]);
            ASSERT_TRUE(spinUntil(atRest, 4000));
            settle();
            clickAt(adds[1]);
            settle();
            EXPECT_EQ(controller->pos().getItemQuantity("1"), 1);
            EXPECT_EQ(controller->pos().getItemQuantity("2"), 1);
            EXPECT_EQ(controller->pos().cartItems.value().size(), 2);
        } else {
            auto *page = dynamic_cast<FlowingButtons *>(topPage(shell.get()));
            ASSERT_NE(page, nullptr);
            // The second button's place is fixed before the first is pressed, as by a user who has
            // already aimed. If the press made the page move or flow into other columns, the
            // second click would land elsewhere and the recorded list would differ from 0, 1.
            const QPoint second = page->buttons[1]->mapToGlobal(page->buttons[1]->rect().center());
            clickAt(page->buttons[0]->mapToGlobal(page->buttons[0]->rect().center()));
            ASSERT_TRUE(spinUntil(atRest, 4000));
            settle();
            clickAt(second);
            EXPECT_EQ(page->pressed, (QList<int>{0, 1}));
        }
        if (c.sidebar == Sidebar::expanded && c.pos)
            EXPECT_TRUE(home->sidebarCollapsed.value()); // the POS opens beside the folded sidebar
    }
}

// Reads the bar after sign-in and then uses it to navigate. The name is waited for first, since it
// arrives with the session's data; the remaining fields are read once it is there.
TEST_F(ShellTest, TopBarShowsSessionBadgesAndOpensPages)
{
    auto shell = signedInShell();
    ShellTopBar *bar = shell->topBar();
    ASSERT_TRUE(spinUntil([&] { return bar->nameLabel()->text() == "Spice Route"; }));
    EXPECT_TRUE(bar->branchButton()->text().contains("MG Road"));
    auto *selector = qobject_cast<ui::LinkButton *>(bar->branchButton()); // it opens a list: the chevron after it
    ASSERT_TRUE(selector);
    EXPECT_EQ(selector->trailingGlyph(), ui::Glyph::chevronDown);
    EXPECT_EQ(bar->logoTile()->initialShown(), "S");
    const auto badges = bar->badgeButtons();
    EXPECT_EQ(badges[0]->shownBadge(), "7");
    EXPECT_EQ(badges[0]->toolTip(), "Today Orders (7)");
    EXPECT_EQ(badges[1]->shownBadge(), "");
    // The badge is capped while its tooltip keeps the exact number: 120 requests show as "99+" and
    // are told as 120. A count of nothing leaves the badge empty, as the one beside it shows.
    EXPECT_EQ(badges[2]->shownBadge(), "99+");
    EXPECT_EQ(badges[2]->toolTip(), "Waiter Requests (120)");

    badges[1]->clicked();
    settle();
    EXPECT_EQ(home->selectedIndex.value(), 11);
    EXPECT_EQ(home->pageTitle.value(), "Reservations");
    bar->chips()[0]->click();
    settle();
    EXPECT_EQ(home->selectedIndex.value(), 29);
    EXPECT_EQ(home->pageTitle.value(), "WhatsApp Settings");
}

// These are the rules behind the bar and the profile dialog, called directly with no window: how
// counts are written, which logo address is used, and what is shown when a name, branch or role is
// missing.
TEST_F(ShellTest, TopBarRules)
{
    struct Count {
        qint64 count;
        const char *shown;
    };
    // The limits are tried on both sides: nothing is written for 0 or below, 99 is still written
    // in full, and 100 is the first to become "99+".
    for (const Count &c : {Count{-1, ""}, Count{0, ""}, Count{1, "1"}, Count{99, "99"}, Count{100, "99+"}, Count{5000, "99+"}})
        EXPECT_EQ(TopBarBadgeButton::badgeText(c.count), c.shown) << c.count;

    const QString base = AppSettings::backendBaseUrl();
    RestaurantInfo restaurant;
    RestaurantAuthUser user;
    user.profilePhotoUrl = QStringLiteral("users/me.png");
    restaurant.logoUrl = QStringLiteral("images/logo.png");
    // A relative address is joined to the backend's with exactly one slash, whether or not it
    // starts with one, and a full address is used as it is. A logo of blanks counts as missing,
    // and the user's photo takes its place. With neither restaurant nor user there is no address
    // at all.
    EXPECT_EQ(LogoTile::logoAddress(restaurant, user), base + "/images/logo.png");
    restaurant.logoUrl = QStringLiteral("/images/logo.png");
    EXPECT_EQ(LogoTile::logoAddress(restaurant, user), base + "/images/logo.png");
    restaurant.logoUrl = QStringLiteral("https://cdn.example/l.png");
    EXPECT_EQ(LogoTile::logoAddress(restaurant, user), "https://cdn.example/l.png");
    restaurant.logoUrl = QStringLiteral("   ");
    EXPECT_EQ(LogoTile::logoAddress(restaurant, user), base + "/users/me.png");
    EXPECT_EQ(LogoTile::logoAddress(std::nullopt, std::nullopt), std::nullopt);

    // A name of blanks counts as no name. The restaurant passed in the next line has a logo but no
    // name of its own, so the letter given as the last argument is used there too. A letter taken
    // from a name is shown in upper case.
    EXPECT_EQ(LogoTile::initial(QStringLiteral("   "), std::nullopt, std::nullopt, QLatin1Char('D')), "D");
    EXPECT_EQ(LogoTile::initial(QString(), restaurant, std::nullopt, QLatin1Char('D')), "D");
    EXPECT_EQ(LogoTile::initial(QStringLiteral("spice"), std::nullopt, std::nullopt, QLatin1Char('D')), "S");
    EXPECT_EQ(ShellTopBar::nameLine(QString()), "Dinevo");
    EXPECT_EQ(ShellTopBar::branchLine(QString()), "Main Branch");

    EXPECT_EQ(ProfileDialog::displayName(std::nullopt, std::nullopt), "Dinevo Admin");
    EXPECT_EQ(ProfileDialog::roleChip(std::nullopt), "MANAGER");
    // With several roles the first one is shown, in upper case. Without a user the chip reads
    // "MANAGER".
    user.roles = QStringList{"cashier", "waiter"};
    EXPECT_EQ(ProfileDialog::roleChip(user), "CASHIER");
}

// Signs out through the confirmation and in again on the page that follows, all within one shell
// object. The guarded pointer would turn null if the sign-out destroyed the shell instead of
// changing what it shows.
TEST_F(ShellTest, SignOutLeavesTheShellsGateAndSigningInAgainLandsInTheShell)
{
    auto shell = signedInShell();
    QPointer<DinevoMainShell> guard(shell.get());

    // The call comes back with a task that waits for the user's answer, so it is kept here and
    // awaited only after the dialog's button was clicked.
    auto logout = shell->_handleConfirmLogout();
    ASSERT_TRUE(spinUntil([&] { return openDialog("LogoutConfirmDialog") != nullptr; }));
    auto *dialog = openDialog("LogoutConfirmDialog");
    EXPECT_EQ(dialog->findChild<QLabel *>("DialogText")->text(),
              "Are you sure you want to log out from Dinevo? Your session will be closed securely.");
    ASSERT_TRUE(clickIn(dialog, "LogoutButton"));
    await(std::move(logout));
    settle();
    EXPECT_FALSE(controller->session().isLoggedIn.value());
    EXPECT_EQ(backend.count("POST", "/api/v1/auth/logout"), 1);
    EXPECT_EQ(lastToastText(), "Logged out successfully.");
    ASSERT_TRUE(guard);
    EXPECT_FALSE(shell->isShowingFrame());
    auto *login = qobject_cast<RestaurantLoginScreen *>(shell->gatePage());
    ASSERT_NE(login, nullptr);

    // Signing in again on that page opens this shell's frame, and the
    // welcome is said though the page has made way for the frame.
    notice::clearHistory();
    login->emailField()->setText(QStringLiteral("asha@spice.example"));
    login->passwordField()->setText(QStringLiteral("secret"));
    await(login->handleLogin());
    ASSERT_TRUE(spinUntil([&] { return shell->isShowingFrame(); }));
    EXPECT_TRUE(spinUntil([] { return notice::last() && notice::last()->text.startsWith("Welcome back, "); }))
        << lastToastText().toStdString();
    EXPECT_NE(home->contentNavigatorKey.currentState(), nullptr);
}

// The kitchen's tickets as the backend lists them: one per id given.
static FixtureReply kotList(std::initializer_list<int> ids)
{
    // An id of 41 becomes ticket "41" of order "ORD-41", pending, with a single line of one Masala
    // Dosa that has the same id. Two ids give two tickets, so tests can tell the replies apart by
    // the number of tickets shown.
    Json kots = Json::array();
    for (int id : ids) {
        Json line = Json::object();
        line["id"] = id;
        line["item_name"] = "Masala Dosa";
        line["quantity"] = 1;
        Json kot = Json::object();
        kot["id"] = id;
        kot["kot_number"] = std::to_string(id);
        kot["order_number"] = "ORD-" + std::to_string(id);
        kot["status"] = "pending";
        kot["items"] = Json::array({line});
        kots.push_back(kot);
    }
    Json reply = Json::object();
    reply["status"] = true;
    reply["kots"] = kots;
    return FixtureReply::json(reply);
}

// A page left for another is kept built; coming back shows that same page as
// a fresh opening shows it (no search left) with the backend's data of now.
TEST_F(ShellTest, AKeptPageComesBackClearedWithTheDataChangedMeanwhile)
{
    auto shell = signedInShell();
    auto kotView = [&] { return topPage(shell.get())->findChild<RestaurantKotView *>(); };
    backend.on("GET", "/api/v1/kots", kotList({41}));
    shell->_onSelectItem(2, QStringLiteral("Kitchen KOT"));
    ASSERT_TRUE(spinUntil([&] { return kotView() && kotView()->visibleKots().size() == 1; }));
    // Guarded, so that the test can tell a page that is hidden and kept from one that was
    // destroyed when the user left it.
    QPointer<RestaurantKotView> kept = kotView();
    // This text matches no ticket, so the list becomes empty. If the search were still in force on
    // the return, the two tickets expected later would not be shown.
    kept->searchField()->setText(QStringLiteral("zzz"));
    ASSERT_TRUE(spinUntil([&] { return kept->visibleKots().isEmpty(); }));

    shell->_onSelectItem(3, QStringLiteral("Orders History"));
    settle();
    ASSERT_TRUE(kept);
    EXPECT_FALSE(kept->isVisible());

    // Another terminal sends a ticket meanwhile.
    backend.on("GET", "/api/v1/kots", kotList({41, 42}));
    // The count is taken after the page was left and before the return, so that the difference of
    // 1 at the end belongs to the return alone.
    const int loads = backend.count("GET", "/api/v1/kots");
    shell->_onSelectItem(2, QStringLiteral("Kitchen KOT"));
    // These checks come before any further event is handled: the same page object is shown at
    // once, already cleared. Its new tickets arrive later, with the answer to its request, and are
    // waited for.
    EXPECT_EQ(kotView(), kept.data());
    EXPECT_TRUE(kept->isVisible());
    EXPECT_TRUE(kept->searchField()->text().isEmpty());
    ASSERT_TRUE(spinUntil([&] { return kept->visibleKots().size() == 2; }));
    EXPECT_EQ(backend.count("GET", "/api/v1/kots"), loads + 1);
}

// Nothing built for one branch or user is shown to the next: a branch
// switch and a sign-out let the kept pages go.
TEST_F(ShellTest, KeptPagesGoWithTheBranchAndTheSession)
{
    auto shell = signedInShell();
    auto kotView = [&] { return topPage(shell.get())->findChild<RestaurantKotView *>(); };
    backend.on("GET", "/api/v1/kots", kotList({41}));
    // Opens the kitchen page, goes on to the orders and returns a guarded pointer to the page left
    // behind. It is not null as long as the shell keeps that page, which the callers check before
    // they do what should release it.
    auto keepKitchen = [&] {
        shell->_onSelectItem(2, QStringLiteral("Kitchen KOT"));
        spinUntil([&] { return kotView() != nullptr; });
        QPointer<RestaurantKotView> kept = kotView();
        shell->_onSelectItem(3, QStringLiteral("Orders History"));
        settle();
        return kept;
    };

    QPointer<RestaurantKotView> kept = keepKitchen();
    ASSERT_TRUE(kept);
    RestaurantBranchInfo other;
    other.id = 5;
    other.name = QStringLiteral("HSR Layout");
    backend.on("POST", "/api/v1/branches/switch", FixtureReply::json(R"({"status": true})"));
    backend.on("GET", "/api/v1/branches", FixtureReply::json(R"({"status": true, "branches": [
        {"id": 4, "name": "MG Road"}, {"id": 5, "name": "HSR Layout", "is_current_active": true}]})"));
    RestaurantBranchSwitchDialog::show(shell.get(), {controller->session(), controller->pos(), controller->navigation()}, other);
    ASSERT_TRUE(spinUntil([] { return RestaurantBranchSwitchDialog::current() != nullptr; }));
    auto *dialog = RestaurantBranchSwitchDialog::current();
    ASSERT_TRUE(spinUntil([&] { return !dialog->isSwitching(); }));
    EXPECT_EQ(dialog->state(), RestaurantBranchSwitchDialog::State::switched);
    // The pointer turns null when the page is really deleted, so this shows more than that the
    // page is hidden. It has to happen while the dialog is still open, before its button is
    // clicked.
    EXPECT_TRUE(spinUntil([&] { return !kept; }));
    dialog->doneButton()->click();
    settle();
    shell->_onSelectItem(2, QStringLiteral("Kitchen KOT"));
    EXPECT_NE(kotView(), nullptr); // built again

    kept = keepKitchen();
    ASSERT_TRUE(kept);
    // The session is ended directly, without the confirmation dialog, so the release of the kept
    // page is shown to depend on the session's end and not on the shell's own way of signing out.
    await(controller->session().logout());
    EXPECT_TRUE(spinUntil([&] { return !kept; }));
}

// The matrix is opened twice, once above the staff page chosen in the sidebar and once above the
// one opened from the settings hub. Back must lead to the page it was opened from, under the title
// that page had, and not to a fixed place.
TEST_F(ShellTest, TheRoleMatrixOpensOverTheStaffPageAndBackReturnsThere)
{
    auto shell = signedInShell();
    auto matrix = [&] { return topPage(shell.get())->findChild<RestaurantRolePermissionsView *>(); };

    // "Roles & Permissions" on the sidebar's staff page: the matrix on top,
    // no role focused, and Back returns to the staff page.
    shell->_onSelectItem(21, QStringLiteral("Staff & Waiters"));
    settle();
    auto *roles = topPage(shell.get())->findChild<QPushButton *>(QStringLiteral("rolesButton"));
    ASSERT_NE(roles, nullptr);
    roles->click();
    ASSERT_TRUE(spinUntil([&] { return matrix() != nullptr; }));
    settle();
    EXPECT_EQ(home->selectedIndex.value(), 22); // the sidebar marks the page shown
    // Two routes: the staff page and the matrix on it. The matrix was pushed and the staff page
    // not replaced, which is what gives Back somewhere to go, although the sidebar's mark has
    // moved to 22.
    EXPECT_EQ(shell->contentNavigator()->depth(), 2);
    EXPECT_EQ(home->pageTitle.value(), "Role Permissions");
    EXPECT_TRUE(home->backEnabled.value());
    EXPECT_EQ(matrix()->initialRoleName, std::nullopt);
    EXPECT_EQ(controller->navigation().openSubViewId.value(), std::nullopt); // taken, so the next request shows again
    shell->leadingButton()->click();
    ASSERT_TRUE(spinUntil([&] { return shell->contentNavigator()->depth() == 1; }));
    settle();
    EXPECT_EQ(topViewName(shell.get()), "RestaurantStaffView");
    EXPECT_EQ(home->selectedIndex.value(), 21);
    EXPECT_EQ(home->pageTitle.value(), "Staff & Waiters");
    EXPECT_EQ(shell->titleLabel()->text(), "Staff & Waiters");

    // From the staff screen the settings hub opened, with a role named: on
    // top, and Back returns to the staff screen under its own title.
    shell->_onSelectItem(27, QStringLiteral("Settings"));
    settle();
    topPage(shell.get())->findChild<ModuleDirectoryView *>()->row("Staff & Waiters")->clicked();
    settle();
    EXPECT_EQ(home->pageTitle.value(), "Staff & Waiters");
    // The role is named before the request is made, because the matrix takes it over when it is
    // opened. In the first half nothing was named, and the matrix had no role to start with.
    controller->session().focusRoleName = QStringLiteral("Waiter");
    controller->navigation().openMenuSubView(34);
    ASSERT_TRUE(spinUntil([&] { return matrix() != nullptr; }));
    settle();
    EXPECT_EQ(home->selectedIndex.value(), 22);
    // Three routes this time: the hub, the staff page opened from it, and the matrix. Back takes
    // away one of them, so the staff page is on top again and the hub remains below it.
    EXPECT_EQ(shell->contentNavigator()->depth(), 3);
    EXPECT_TRUE(home->backEnabled.value());
    EXPECT_EQ(home->pageTitle.value(), "Role Permissions");
    EXPECT_EQ(matrix()->initialRoleName, std::optional<QString>(QStringLiteral("Waiter")));
    shell->leadingButton()->click();
    settle();
    EXPECT_EQ(shell->contentNavigator()->depth(), 2);
    EXPECT_EQ(home->pageTitle.value(), "Staff & Waiters");
    EXPECT_EQ(shell->titleLabel()->text(), "Staff & Waiters");
}

TEST_F(ShellTest, AnExpiredSessionIsSignedInAgainOverTheScreenInUseOrSignedOut)
{
    // The way out of the sign-in-again dialog -> whether the page in use and
    // the order in hand stay.
    struct Case {
        const char *way;
        bool signsInAgain;
    };
    // Both cases share the fixture's session and backend, so each round sets up its own answers
    // and shell and clears them away at its end. What differs is whether the page and the cart are
    // still there once the dialog has closed.
    for (const Case &c : {Case{"Sign Out", false}, Case{"Sign In", true}}) {
        SCOPED_TRACE(c.way);
        // The round before ended with this request answered by 401, so the good answer is put back
        // before the new shell loads its orders.
        backend.on("GET", "/api/v1/orders", FixtureReply::json(R"({"status": true, "orders": []})"));
        auto shell = signedInShell();
        // The presenter opens the dialog over this round's shell and holds its address, so it is
        // removed before that shell is destroyed. It also stays installed until the load has
        // finished, because a coroutine lambda's captures live in the lambda and not in the
        // running coroutine.
        SessionStore::setSessionExpiredPresenter([this, s = shell.get()]() -> QCoro::Task<bool> {
            co_return co_await SessionExpiredDialog::show(s, &controller->session());
        });
        shell->_onSelectItem(3, QStringLiteral("Orders"));
        settle();
        controller->pos().cartItems = QList<RestaurantCartItem>{RestaurantCartItem{}};
        notice::clearHistory();

        // The refusal is scripted only after the page has settled, so that it meets the load
        // started here and not the page's own. That load remains pending while the dialog is open
        // and is awaited after it has closed.
        backend.on("GET", "/api/v1/orders", FixtureReply::json(R"({"message": "Unauthenticated."})", 401));
        auto load = controller->kitchen().fetchOrdersApi();
        ASSERT_TRUE(spinUntil([&] { return openDialog("SessionExpiredDialog") != nullptr; }));
        // Guarded, because the dialog may be deleted when it closes. The wait below accepts
        // either, a dialog that is gone or one that is merely hidden.
        QPointer<OverlayDialog> dialog = openDialog("SessionExpiredDialog");
        if (c.signsInAgain) {
            dialog->findChild<QLineEdit *>("ReauthPasswordField")->setText(QStringLiteral("secret"));
            ASSERT_TRUE(clickIn(dialog, "ReauthSignInButton"));
        } else {
            ASSERT_TRUE(clickIn(dialog, "CancelButton"));
        }
        ASSERT_TRUE(spinUntil([&] { return !dialog || !dialog->isVisible(); }));
        await(std::move(load));
        settle();

        EXPECT_EQ(shell->isShowingFrame(), c.signsInAgain);
        EXPECT_EQ(controller->pos().cartItems.value().size(), c.signsInAgain ? 1 : 0);
        if (c.signsInAgain) {
            EXPECT_EQ(topViewName(shell.get()), "RestaurantOrdersView");
            // The dialog was given a password alone, so the address sent with it must be that of
            // the user whose session had expired.
            EXPECT_EQ(backend.last("POST", "/api/v1/auth/login")->json()["email"], "asha@spice.example");
        } else {
            EXPECT_NE(qobject_cast<RestaurantLoginScreen *>(shell->gatePage()), nullptr);
            EXPECT_EQ(lastToastText(), "Your session has expired. Please sign in again.");
        }
        SessionStore::setSessionExpiredPresenter({});
        shell.reset();
        // After signing in again the session is still open. It is ended here so that the next
        // round, whichever case it is, would start signed out.
        if (controller->session().isLoggedIn.value())
            await(controller->session().logout());
    }
}

// Rights the backend withdrew are named wherever the user is: one, several
// (in the order they were held), or none and nothing said.
TEST_F(ShellTest, WithdrawnRightsAreNamedWhereverTheUserIs)
{
    struct Case {
        const char *name;
        QStringList now;
        QString said;
    };
    const QStringList held{QStringLiteral("Create Order"), QStringLiteral("Settle Payment"), QStringLiteral("Show Reports")};
    // Each case gives the rights the backend now reports and the sentence that follows from them.
    // In the first, the two remaining rights come in another order than they were held, and just
    // "Create Order" may be named: rights are compared by presence and not by position.
    const Case cases[] = {
        {"one withdrawn", {QStringLiteral("Show Reports"), QStringLiteral("Settle Payment")},
         QStringLiteral("Your permission \"Create Order\" was withdrawn. Please contact your Restaurant Admin.")},
        {"two withdrawn", {QStringLiteral("Settle Payment")},
         QStringLiteral("Your permissions \"Create Order\", \"Show Reports\" were withdrawn. Please contact your Restaurant Admin.")},
        {"none withdrawn", held, QString()},
    };
    // The user is signed in with no shell built, so the notice can't depend on a particular page
    // or on the shell being there.
    signIn();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        controller->session().userRoles = QStringList{QStringLiteral("Waiter")};
        // The rights held are put back in each round, because the refresh of the round before
        // replaced them with the shorter list.
        controller->session().userPermissions = held;
        Json now = Json::array();
        for (const QString &name : c.now)
            now.push_back(name.toStdString());
        backend.on("GET", "/api/v1/user/permissions",
                   FixtureReply::json(Json{{"status", true}, {"roles", Json::array({"Waiter"})}, {"permissions", now}}));
        notice::clearHistory();
        await(RightsRefresh::afterRefusal(controller->session()));
        ASSERT_EQ(controller->session().userPermissions.value(), c.now);
        if (c.said.isEmpty()) {
            EXPECT_TRUE(notice::history().isEmpty());
        } else {
            // Several withdrawn rights are told in one notice that lists them, not in one notice
            // each.
            ASSERT_EQ(notice::history().size(), 1);
            EXPECT_EQ(notice::history().first().kind, ToastKind::error);
            EXPECT_EQ(notice::history().first().text, c.said);
        }
    }
}

// The counterpart of the sign-out test: cancelling must finish the task as well, so it can be
// awaited, but leaves the session and the frame as they were and sends nothing to the backend.
TEST_F(ShellTest, CancelledSignOutKeepsTheSession)
{
    auto shell = signedInShell();
    auto logout = shell->_handleConfirmLogout();
    ASSERT_TRUE(spinUntil([&] { return openDialog("LogoutConfirmDialog") != nullptr; }));
    ASSERT_TRUE(clickIn(openDialog("LogoutConfirmDialog"), "CancelButton"));
    await(std::move(logout));
    EXPECT_TRUE(controller->session().isLoggedIn.value());
    EXPECT_TRUE(shell->isShowingFrame());
    EXPECT_EQ(backend.count("POST", "/api/v1/auth/logout"), 0);
}

// The credential store is made to refuse the removal, so the sign-out can't finish cleanly. The
// user must be told by an error notice; its fixed beginning is compared, since the rest depends on
// the failure.
TEST_F(ShellTest, FailedClearingOfTheStoredSessionIsReported)
{
    auto shell = signedInShell();
    credentials->failRemove = QStringLiteral("keyring locked");
    auto logout = shell->_handleConfirmLogout();
    ASSERT_TRUE(spinUntil([&] { return openDialog("LogoutConfirmDialog") != nullptr; }));
    ASSERT_TRUE(clickIn(openDialog("LogoutConfirmDialog"), "LogoutButton"));
    await(std::move(logout));
    settle();
    const auto toast = notice::last();
    ASSERT_TRUE(toast.has_value());
    EXPECT_EQ(toast->kind, ToastKind::error);
    EXPECT_TRUE(toast->text.startsWith("Logout error: ")) << toast->text.toStdString();
}

// Tries every listed way of opening a screen with every listed user. All of them must come to the
// same decision from the same permissions, so that no shortcut, badge, chip or hub entry opens
// what the sidebar would refuse.
TEST_F(ShellTest, EveryWayInAsksTheAccessTable)
{
    // Each way in, the permission it asks, the role-catalogue permission that
    // opens it as well (if any) and the screen it opens when allowed.
    struct WayIn {
        const char *name;
        std::function<void(DinevoMainShell *)> take;
        const char *permission;
        const char *alternative;
        const char *opens;
    };
    const auto sidebar = [](int index, const char *label) {
        return [index, label](DinevoMainShell *shell) {
            emit shell->sidebar()->rowList()->row(index)->tapped(index, QString::fromLatin1(label));
        };
    };
    // Some entries lie on the settings hub, so the hub is opened first and the tap then made on
    // it. The whole list of refusals is compared later, so this first step must not be refused
    // itself, even for a cashier.
    const auto throughHub = [this](std::function<void(QWidget *)> tap) {
        return [this, tap](DinevoMainShell *shell) {
            shell->_onSelectItem(27, QStringLiteral("Settings"));
            settle();
            tap(topPage(shell));
        };
    };
    const WayIn ways[] = {
        {"sidebar Staff", sidebar(21, "Staff"), "Show Staff", nullptr, "RestaurantStaffView"},
        {"sidebar Role Permissions", sidebar(22, "Role Permissions"), "Manage Roles", nullptr,
         "RestaurantRolePermissionsView"},
        {"sidebar Branch Management", sidebar(28, "Branch Management"), "Show Settings", "Manage Settings",
         "RestaurantBranchManagementView"},
        {"sidebar Payments", sidebar(16, "Payments"), "Show Payments", "Settle Payment", "RestaurantPaymentsView"},
        {"bottom bar POS", [](DinevoMainShell *shell) { shell->bottomBarButtons()[1]->click(); }, "Show POS",
         "Create Order", "RestaurantPosView"},
        {"WhatsApp chip", [](DinevoMainShell *shell) { shell->topBar()->chips()[0]->click(); }, "Show Settings",
         "Manage Settings", "RestaurantWhatsAppSettingsView"},
        {"reservations badge", [](DinevoMainShell *shell) { emit shell->topBar()->badgeButtons()[1]->clicked(); },
         "Show Order", nullptr, "RestaurantReservationsView"},
        {"staff screen's role matrix", [this](DinevoMainShell *) { controller->navigation().openMenuSubView(34); }, "Manage Roles",
         nullptr, "RestaurantRolePermissionsView"},
        {"hub Staff & Waiters",
         throughHub([](QWidget *hub) { hub->findChild<ModuleDirectoryView *>()->row("Staff & Waiters")->clicked(); }),
         "Show Staff", nullptr, "RestaurantStaffView"},
        {"hub card WhatsApp",
         throughHub([](QWidget *hub) {
             emit hub->findChild<HubProfileHeaderCard *>()->navigateRequested("RestaurantWhatsAppSettingsView",
                                                                             "WhatsApp Settings");
         }),
         "Show Settings", "Manage Settings", "RestaurantWhatsAppSettingsView"},
    };
    // The screen may be the page itself or lie within a scroll host, so both the page's own name
    // and the names below it are looked at.
    const auto shows = [this](DinevoMainShell *shell, const char *view) {
        QWidget *page = topPage(shell);
        return page && (page->objectName() == QLatin1String(view) || page->findChild<QWidget *>(view));
    };
    struct Role {
        QStringList roles;
        QStringList permissions;
    };
    // The first cashier has the screen's own permission for the POS and nothing more. The second
    // lacks it but gets in through "Create Order", and reaches Payments through "Settle Payment"
    // in the same way. The owner has no permissions listed and must be let in by the role alone.
    const Role users[] = {
        {{"Cashier"}, {"Show POS"}},
        {{"Cashier"}, {"Create Order", "Settle Payment", "Show Order"}}, // the catalogue's names
        {{"Restaurant Owner"}, {}},
    };
    for (const Role &user : users) {
        for (const WayIn &way : ways) {
            SCOPED_TRACE((user.roles + user.permissions).join(",").toStdString() + " / " + way.name);
            // The expected decision: an owner is let in, as is anyone holding the permission or
            // its alternative. For example, the first cashier is refused at Payments, where
            // neither "Show Payments" nor "Settle Payment" is held, and "Settle Payment" is the
            // name reported.
            const bool allowed = user.roles.first().contains("Owner") || user.permissions.contains(way.permission)
                || (way.alternative && user.permissions.contains(way.alternative));
            auto shell = signedInShellAs(user.roles, user.permissions);
            // Cleared after the sign-in and just before the action, so that the comparison below
            // holds exactly the refusals of this way in: one name, or none.
            denied.clear();
            way.take(shell.get());
            settle();
            EXPECT_EQ(shows(shell.get(), way.opens), allowed);
            // The dialog names what the role matrix can grant: the alternative
            // where the screen has one.
            const char *named = way.alternative ? way.alternative : way.permission;
            EXPECT_EQ(denied, allowed ? QStringList{} : QStringList{named});
            // A new shell is built for each pair and the session ended after it, so the rights of
            // one user can't carry over to the next.
            shell.reset();
            await(controller->session().logout());
        }
    }
}

// The matrix lets anyone who has it open see the cells, but a click changes something only for a
// user who may manage roles. Others are refused by name and no request is sent.
TEST_F(ShellTest, RoleMatrixTogglesOnlyForRoleManagers)
{
    backend.on("GET", "/api/v1/roles",
               FixtureReply::json(R"({"status": true, "data": [{"id": 3, "name": "cashier", "display_name": "Cashier"}]})"));
    backend.on("GET", "/api/v1/roles/3/permissions",
               FixtureReply::json(R"({"status": true, "assigned_permission_ids": [2],
                   "permissions": [{"id": 1, "name": "Create Menu", "module": "MENU"}, {"id": 2, "name": "Show Menu", "module": "MENU"}]})"));
    backend.on("POST", "/api/v1/roles/3/permissions/1", FixtureReply::json(R"({"status": true})"));
    // The user without the right comes first on purpose: the backend's count of requests runs on
    // through both rounds. It must be 0 after the first and 1 after the second, whereas in the
    // other order the refused round would already find a 1.
    for (const bool manager : {false, true}) {
        SCOPED_TRACE(manager);
        controller->session().userRoles = QStringList{QStringLiteral("Cashier")};
        controller->session().userPermissions = manager ? QStringList{QStringLiteral("Manage Roles")} : QStringList{};
        denied.clear();
        RestaurantRolePermissionsView view(controller->session(), controller->navigation());
        showAt(&view, 1100, 700);
        ASSERT_TRUE(spinUntil([&] { return !view.findChildren<QPushButton *>("toggleCell").isEmpty(); }));
        // Permission 1 is the one the role has not been assigned, so clicking its cell asks for it
        // to be granted. The cell is found by its id, not by its position in the matrix.
        QPushButton *grant = nullptr;
        for (auto *cell : view.findChildren<QPushButton *>("toggleCell"))
            if (cell->property("permissionId").toLongLong() == 1)
                grant = cell;
        ASSERT_NE(grant, nullptr);
        grant->click();
        settle();
        EXPECT_EQ(backend.count("POST", "/api/v1/roles/3/permissions/1"), manager ? 1 : 0);
        EXPECT_EQ(denied, manager ? QStringList{} : QStringList{"Manage Roles"});
    }
}

// Screens ask for another page by setting a value in the navigation store or through a button of
// their own. Each case starts on the page that holds the control and checks that the shell, not
// the screen, carries out the move.
TEST_F(ShellTest, NavigationRequestsOpenTheShellsOwnPages)
{
    // Control (as a screen asks for a tab or sub-view) -> the page the shell shows.
    auto shell = signedInShell();
    struct Case {
        const char *control;
        int startPage;
        std::function<void()> take;
        int page;
        const char *view;
    };
    const Case cases[] = {
        {"tables' Open POS", 8,
         [this] {
             controller->pos().selectedTable = RestaurantTable{};
             controller->navigation().mainNavIndex = 1;
         },
         1, "RestaurantPosView"},
        {"order type picker's Dashboard", 1, [this] { PosOrderTypeModal(controller->pos(), controller->floor(), controller->navigation(), [] {}).leave(0); }, 0, "RestaurantDashboardView"},
        {"order type picker's Orders", 1, [this] { PosOrderTypeModal(controller->pos(), controller->floor(), controller->navigation(), [] {}).leave(3); }, 3, "RestaurantOrdersView"},
        {"dashboard's View All Orders", 0,
         [&] { topPage(shell.get())->findChild<QPushButton *>("viewAllOrders")->click(); }, 3,
         "RestaurantOrdersView"},
        {"role matrix's Staff Roster", 22,
         [&] { topPage(shell.get())->findChild<QPushButton *>("staffRosterButton")->click(); }, 21,
         "RestaurantStaffView"},
    };
    // The start page is asserted first, since otherwise a case could pass by already standing on
    // the page it should lead to.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.control);
        shell->_onSelectItem(c.startPage, QStringLiteral("Start"));
        settle();
        ASSERT_EQ(home->selectedIndex.value(), c.startPage);
        c.take();
        ASSERT_TRUE(spinUntil([&] { return home->selectedIndex.value() == c.page; }));
        settle();
        EXPECT_EQ(topViewName(shell.get()), c.view);
        // Shell pages that need it sit in the shell's scroll host (the register scrolls).
        EXPECT_EQ(qobject_cast<QScrollArea *>(topPage(shell.get())) != nullptr, ShellPages::scrollPadding(c.page).has_value());
    }
}

// A wheel scroll moves rows beneath a pointer that doesn't move, so the rows can't rely on enter
// and leave events to know which is hovered. The low window is needed to give the list something
// to scroll, which is asserted before the test goes on.
TEST_F(ShellTest, ExpandedSidebarHoversTheRowUnderARestingPointerAfterAWheelScroll)
{
    auto shell = signedInShell(1280, 480);
    ASSERT_FALSE(home->sidebarCollapsed.value());
    const auto rows = shell->sidebar()->rowList()->rows();
    QScrollArea *scroll = nullptr;
    // Climbs from a row through its parents to the scroll area around it, so the test doesn't
    // depend on how many widgets lie between them.
    for (QWidget *w = rows.first(); w && !scroll; w = w->parentWidget())
        scroll = qobject_cast<QScrollArea *>(w);
    ASSERT_NE(scroll, nullptr);
    ASSERT_GT(scroll->verticalScrollBar()->maximum(), 0);

    // The pointer rests on a row, which is hovered.
    ActiveSidebarItemWidget *rested = rows.value(6);
    const QPoint pointer = rested->mapToGlobal(rested->rect().center());
    // The pointer is placed and the enter event also sent by hand: the row is then hovered whether
    // or not the platform reports the move. Whether the pointer really stands there is checked
    // further down.
    QCursor::setPos(pointer);
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(pointer));
    QApplication::sendEvent(rested, &enter);
    ASSERT_TRUE(rested->isHovered());

    // The wheel moves the list under the pointer: the row it moved away is
    // no longer hovered, the one now under the pointer is.
    QWheelEvent wheel(QPointF(20, 100), scroll->viewport()->mapToGlobal(QPointF(20, 100)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(scroll->viewport(), &wheel);
    ASSERT_GT(scroll->verticalScrollBar()->value(), 0);
    if (QCursor::pos() != pointer)
        GTEST_SKIP() << "this platform does not place the pointer";
    // The scroll must have taken the row away from the pointer. If it still lay there, the checks
    // below would hold without any update of the hover.
    ASSERT_FALSE(rested->rect().contains(rested->mapFromGlobal(pointer)));
    for (auto *row : rows)
        EXPECT_EQ(row->isHovered(), row->rect().contains(row->mapFromGlobal(pointer))) << row->index();
}

// The collapsed sidebar adds a bubble to the hover, drawn outside the tile it belongs to, so one
// left behind stays over the page. The first half scrolls beneath a resting pointer; the second
// goes through the other events that must take a bubble away.
TEST_F(ShellTest, CollapsedSidebarBubbleFollowsTheTileUnderARestingPointerAfterAWheelScroll)
{
    auto shell = signedInShell(1280, 480);
    home->sidebarCollapsed = true;
    ASSERT_TRUE(spinUntil([&] { return shell->sidebar()->width() == ShellSidebar::kCollapsedWidth; }, 2000));
    const auto tiles = shell->sidebar()->collapsedTiles();
    // The steps up are from the tile to the list, from there to the scroll area's viewport and
    // then to the scroll area itself. The cast is checked, so a change in this nesting is reported
    // and not followed by a crash.
    auto *scroll = qobject_cast<QScrollArea *>(tiles.last()->parentWidget()->parentWidget()->parentWidget());
    ASSERT_NE(scroll, nullptr);
    ASSERT_GT(scroll->verticalScrollBar()->maximum(), 0);

    // The pointer rests on a tile, which shows its bubble.
    CollapsedSidebarItemWidget *rested = tiles.value(4);
    const QPoint pointer = rested->mapToGlobal(rested->rect().center());
    QCursor::setPos(pointer);
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(pointer));
    QApplication::sendEvent(rested, &enter);
    ASSERT_NE(rested->bubble(), nullptr);

    // The wheel scrolls the list under the pointer.
    QWheelEvent wheel(QPointF(20, 100), scroll->viewport()->mapToGlobal(QPointF(20, 100)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(scroll->viewport(), &wheel);
    ASSERT_GT(scroll->verticalScrollBar()->value(), 0);
    if (QCursor::pos() != pointer)
        GTEST_SKIP() << "this platform does not place the pointer";
    ASSERT_FALSE(rested->rect().contains(rested->mapFromGlobal(pointer)));
    // No bubble names a tile that is not under the pointer, and the tile
    // now under it shows its own.
    int shown = 0;
    // Every tile is checked in both directions: one with a bubble must lie under the pointer, and
    // the one under the pointer must be hovered. The count after the loop rules out that no bubble
    // is shown at all.
    for (auto *tile : tiles) {
        const bool under = tile->rect().contains(tile->mapFromGlobal(pointer));
        if (tile->bubble()) {
            ++shown;
            EXPECT_TRUE(under) << tile->index();
        }
        EXPECT_EQ(tile->isHovered(), under) << tile->index();
    }
    EXPECT_EQ(shown, 1);

    // The bubble belongs to the sidebar's tile under the pointer: it goes when
    // the pointer jumps into the content (the tile gets no leave), with a
    // page change, and when a dialog opens, whichever tile placed it.
    auto bubbleShown = [&] {
        const auto bubbles = shell->findChildren<QWidget *>(QStringLiteral("SidebarBubble"));
        return std::any_of(bubbles.cbegin(), bubbles.cend(), [](QWidget *b) { return b->isVisible(); })
            || QToolTip::isVisible();
    };
    ASSERT_TRUE(bubbleShown());
    QWidget *content = topPage(shell.get());
    QTest::mouseMove(content, content->rect().center());
    EXPECT_TRUE(spinUntil([&] { return !bubbleShown(); }));

    // Shows a tile's bubble through an enter event alone, with the real pointer elsewhere. The
    // tile therefore gets no leave event later, and the bubble has to go because of the page
    // change or the dialog.
    auto showBubble = [&](CollapsedSidebarItemWidget *t) {
        QEnterEvent in(QPointF(10, 10), QPointF(10, 10), QPointF(t->mapToGlobal(QPoint(10, 10))));
        QApplication::sendEvent(t, &in);
        ASSERT_TRUE(bubbleShown());
    };
    showBubble(tiles.value(6));
    shell->_onSelectItem(8, QStringLiteral("Tables"));
    EXPECT_TRUE(spinUntil([&] { return !bubbleShown(); }));

    showBubble(tiles.value(7));
    auto *dialog = new OverlayDialog(shell.get());
    dialog->open();
    EXPECT_TRUE(spinUntil([&] { return !bubbleShown(); }));
    dialog->done(0);
    dialog->deleteLater();

    // A tile shows at most one bubble, whichever placed the last.
    showBubble(tiles.value(2));
    showBubble(tiles.value(3));
    const auto bubbles = shell->findChildren<QWidget *>(QStringLiteral("SidebarBubble"));
    EXPECT_EQ(std::count_if(bubbles.cbegin(), bubbles.cend(), [](QWidget *b) { return b->isVisible(); }), 1);
    EXPECT_EQ(tiles.value(2)->bubble(), nullptr);
}

// Runs the same course with rows and with tiles, since both kinds keep their own hover. The item
// to watch is the one that the wheel brought under the pointer: it was hovered without having been
// entered.
TEST_F(ShellTest, NothingInTheSidebarStaysHoveredAfterThePointerJumpsOutFromWhereTheWheelMovedIt)
{
    // The pointer rests on an item, the wheel brings another under it, then
    // the pointer jumps into the page. The toolkit sends its leave to the
    // item it last entered, not to the one the wheel brought: that one must
    // still lose its hover and its bubble, expanded or collapsed.
    for (const bool collapsed : {false, true}) {
        SCOPED_TRACE(collapsed ? "collapsed" : "expanded");
        auto shell = signedInShell(1280, 480);
        home->sidebarCollapsed = collapsed;
        const int width = collapsed ? ShellSidebar::kCollapsedWidth : ShellSidebar::kExpandedWidth;
        ASSERT_TRUE(spinUntil([&] { return shell->sidebar()->width() == width && !shell->sidebar()->isSliding(); }, 2000));
        // Holds either all rows or all tiles, never a mixture, so that the rest of the test can
        // treat them as plain widgets.
        QList<QWidget *> items;
        for (auto *row : shell->sidebar()->rowList()->rows())
            if (!collapsed)
                items << row;
        for (auto *tile : shell->sidebar()->collapsedTiles())
            if (collapsed)
                items << tile;
        auto hovered = [&](QWidget *w) {
            // Tiles and rows have no common type with this question, so the tile is tried first.
            // What is not a tile must be a row, given how the list was filled, and that allows the
            // plain cast.
            if (auto *tile = qobject_cast<CollapsedSidebarItemWidget *>(w))
                return tile->isHovered();
            return static_cast<ActiveSidebarItemWidget *>(w)->isHovered();
        };
        QScrollArea *scroll = nullptr;
        for (QWidget *w = items.first(); w && !scroll; w = w->parentWidget())
            scroll = qobject_cast<QScrollArea *>(w);
        ASSERT_NE(scroll, nullptr);
        ASSERT_GT(scroll->verticalScrollBar()->maximum(), 0);

        QWidget *rested = items.value(5);
        // The pointer is moved here instead of an enter event being handed to the item, because
        // the test is about the toolkit's own record of which item was entered last.
        QTest::mouseMove(rested, rested->rect().center());
        ASSERT_TRUE(spinUntil([&] { return hovered(rested); }));
        const QPoint pointer = rested->mapToGlobal(rested->rect().center());
        QWheelEvent wheel(QPointF(20, 100), scroll->viewport()->mapToGlobal(QPointF(20, 100)), QPoint(),
                          QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(scroll->viewport(), &wheel);
        ASSERT_GT(scroll->verticalScrollBar()->value(), 0);
        if (QCursor::pos() != pointer)
            GTEST_SKIP() << "this platform does not place the pointer";
        QWidget *brought = nullptr;
        for (QWidget *item : items)
            if (item != rested && item->rect().contains(item->mapFromGlobal(pointer)))
                brought = item;
        // An item must have come under the pointer and be hovered before the jump. Without these
        // two checks, finding nothing hovered at the end would prove little.
        ASSERT_NE(brought, nullptr);
        ASSERT_TRUE(hovered(brought));

        QWidget *content = topPage(shell.get());
        QTest::mouseMove(content, content->rect().center());
        EXPECT_TRUE(spinUntil([&] { return std::none_of(items.cbegin(), items.cend(), hovered); }));
        const auto bubbles = shell->findChildren<QWidget *>(QStringLiteral("SidebarBubble"));
        EXPECT_TRUE(std::none_of(bubbles.cbegin(), bubbles.cend(), [](QWidget *b) { return b->isVisible(); }));
    }
}

// The sidebar is built a second time while it is already collapsed, so it doesn't pass through the
// slide that otherwise sets its layout. The list must have the sidebar's full height from the
// start.
TEST_F(ShellTest, CollapsedSidebarListFillsTheSidebarAfterSigningInAgain)
{
    auto shell = signedInShell();
    home->sidebarCollapsed = true;
    ASSERT_TRUE(spinUntil([&] { return shell->sidebar()->width() == ShellSidebar::kCollapsedWidth; }, 2000));
    await(controller->session().logout());
    settle();
    signIn(); // the frame is built anew with the sidebar collapsed
    ASSERT_TRUE(spinUntil([&] { return shell->isShowingFrame(); }));
    settle();
    QWidget *list = shell->sidebar()->collapsedTiles().last()->parentWidget();
    auto *scroll = qobject_cast<QScrollArea *>(list->parentWidget()->parentWidget());
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->height(), shell->sidebar()->height());
}

// Points are tested instead of the outline's single segments, so the shape of its curves may
// change as long as the tab and the body stay where they are. The point at 215 lies between the
// two widths, so it is inside the wider tab and outside the narrower one.
TEST_F(ShellTest, FolderOutlineFollowsTheTabWidth)
{
    const QPainterPath path = FolderTabClipper::createFolderTabPath(QSizeF(800, 600), 200);
    EXPECT_TRUE(path.contains(QPointF(100, 20)));  // inside the tab
    EXPECT_FALSE(path.contains(QPointF(400, 20))); // beside the tab, above the body
    EXPECT_TRUE(path.contains(QPointF(400, 60)));
    const QPainterPath wider = FolderTabClipper::createFolderTabPath(QSizeF(800, 600), 240);
    EXPECT_TRUE(wider.contains(QPointF(215, 10)));
    EXPECT_FALSE(path.contains(QPointF(215, 10)));
    // The outline must fill the given size to its edges, whatever the width of the tab.
    EXPECT_EQ(path.boundingRect(), QRectF(0, 0, 800, 600));
}

// A page chosen in the sidebar repaints the content, the sidebar item and
// bottom-bar shortcut it moves between and nothing else of the frame: not
// the other items, shortcuts or the leading control (still "Back").
TEST_F(ShellTest, ChoosingAPageRepaintsItAndWhatChangedNotTheFrameAroundIt)
{
    auto shell = signedInShell(1366, 768);
    ShellSidebar *sidebar = shell->sidebar();
    // Finds a tile by its own index, not by its place in the list, and gives null if there is
    // none. The check of the unpainted items below relies on that and skips such an index.
    auto tile = [&](int index) -> QWidget * {
        for (auto *t : sidebar->collapsedTiles())
            if (t->index() == index)
                return t;
        return nullptr;
    };
    auto shortcut = [&](const QString &label) -> QWidget * {
        for (auto *b : shell->bottomBarButtons())
            if (b->text() == label)
                return b;
        return nullptr;
    };
    for (const bool folded : {false, true}) {
        SCOPED_TRACE(folded ? "sidebar folded" : "sidebar open");
        home->sidebarCollapsed = folded;
        const int width = folded ? ShellSidebar::kCollapsedWidth : ShellSidebar::kExpandedWidth;
        ASSERT_TRUE(spinUntil([&] { return sidebar->width() == width && !sidebar->isSliding(); }, 3000));
        // The items chosen below are at the end of the list.
        QWidget *list = folded ? tile(23) : sidebar->rowList();
        while (list && !qobject_cast<QScrollArea *>(list))
            list = list->parentWidget();
        ASSERT_NE(list, nullptr);
        auto *bar = static_cast<QScrollArea *>(list)->verticalScrollBar();
        // Scrolled before the log is started, so that the item to be chosen is already in view.
        // Scrolling later would move the other items as well, and their repaints would be taken
        // for effects of the choice.
        bar->setValue(bar->maximum());
        shell->_onSelectItem(27, QStringLiteral("Settings"));
        ASSERT_TRUE(spinUntil([&] { return shell->titleLabel()->text() == "Settings"; }));
        settle();

        PaintLog paints;
        shell->_onSelectItem(23, QStringLiteral("All Reports"));
        QWidget *page = topPage(shell.get());
        QWidget *chosen = folded ? tile(23) : sidebar->rowList()->row(23);
        ASSERT_NE(chosen, nullptr);
        // The shortcut leaving its highlight is painted with the header's
        // refresh, the last change a choice makes.
        ASSERT_TRUE(spinUntil([&] {
            return paints.paintedWithin(page) && paints.painted(chosen) && paints.painted(shortcut("Settings"))
                && paints.painted(shell->titleLabel());
        }));
        EXPECT_EQ(shell->titleLabel()->text(), "All Reports");
        // Settings is left out because it loses its highlight and has to be painted. The page now
        // chosen has no shortcut of its own, so the other four stay as they are.
        for (const QString &label : {"Dashboard", "POS", "Kitchen", "Orders"})
            EXPECT_FALSE(paints.painted(shortcut(label))) << label.toStdString();
        EXPECT_FALSE(paints.painted(shell->leadingButton()));
        // The items from 22 on are left out: 23 is the one chosen and 27 the one that loses the
        // mark. Everything above them in the list must be untouched.
        for (int index = 0; index <= 21; ++index) {
            QWidget *item = folded ? tile(index) : sidebar->rowList()->row(index);
            if (item)
                EXPECT_FALSE(paints.painted(item)) << "item " << index;
        }
        EXPECT_EQ(home->selectedIndex.value(), 23);
    }
}

// The backdrop keeps a picture of itself drawn where it was shown: drawn in
// parts (repaints of small areas at a new size), then shown whole, it is a
// picture drawn whole, to within one step of a channel (its gradient is
// stepped from where each part starts).
TEST_F(ShellTest, FolderBackdropDrawnInPartsMatchesOneDrawnWhole)
{
    const QSize size(900, 600);
    auto draw = [&](FolderTabPainter &backdrop, const QRegion &region) {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        // Only the children flag is passed, so the widget's window background isn't filled in and
        // the picture holds what the backdrop itself draws on a transparent ground.
        backdrop.render(&image, QPoint(), region, QWidget::DrawChildren);
        return image;
    };
    FolderTabPainter whole, parts;
    for (FolderTabPainter *backdrop : {&whole, &parts}) {
        backdrop->setTabWidth(220);
        backdrop->resize(size);
        // The first paint at a size is drawn as it is; the ones after it
        // are drawn from the kept picture.
        draw(*backdrop, QRect(QPoint(), size));
    }
    const QImage once = draw(whole, QRect(QPoint(), size));
    // The left half is drawn first, then the right half with a hole of 50 by 50 at (700, 100), and
    // then a square from (650, 50) to (799, 199) that covers the hole and overlaps what is already
    // there. The last drawing asks for the whole, so it shows any seam or any part left out.
    draw(parts, QRect(0, 0, 450, 600));
    draw(parts, QRegion(QRect(QPoint(), size)) - QRect(0, 0, 450, 600) - QRect(700, 100, 50, 50));
    draw(parts, QRect(650, 50, 150, 150));
    const QImage pieced = draw(parts, QRect(QPoint(), size));
    int worst = 0;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const QRgb a = pieced.pixel(x, y), b = once.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b)),
                              std::abs(qAlpha(a) - qAlpha(b))});
        }
    EXPECT_LE(worst, 1);
    // Two blank pictures would also match each other, so a pixel well inside the body must not be
    // transparent.
    EXPECT_NE(once.pixel(450, 300), 0u); // the backdrop was drawn at all
}

// Over the shell's frame the backdrop paints the frame's gradient under
// itself (nothing behind it is painted): the frame looks as the gradient
// with the backdrop drawn over it wherever the backdrop stands, also moved
// at the same size (to within a few steps of a channel: its translucent
// layers are rounded once, on the gradient, instead of twice).
TEST_F(ShellTest, FolderBackdropOverTheFrameLooksAsTheGradientWithTheBackdropOnIt)
{
    const QSize frameSize(1000, 700), size(800, 600);
    FrameBackground frame;
    frame.resize(frameSize);
    // The backdrop is made a child of the frame, which deletes it; drawing the frame therefore
    // draws the backdrop in its place. The second one has no parent and is drawn on the gradient
    // by the test to give the picture expected.
    auto *backdrop = new FolderTabPainter(&frame);
    backdrop->setOverPageGradient(true);
    backdrop->setTabWidth(220);
    backdrop->resize(size);
    FolderTabPainter alone;
    alone.setTabWidth(220);
    alone.resize(size);
    // The image is taken by value, so each call draws on a copy of its own and the blank and the
    // gradient can be used again for the next position.
    auto render = [&](QWidget &widget, QImage image, const QPoint &at) {
        widget.render(&image, at, QRegion(), QWidget::DrawChildren);
        return image;
    };
    QImage gradient(frameSize, QImage::Format_ARGB32_Premultiplied);
    QPainter(&gradient).fillRect(gradient.rect(), Theme::pageGradient(QRectF(gradient.rect())));
    QImage blank(frameSize, QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::transparent);
    // The second position has the same size but lies over another part of the gradient. A picture
    // kept from the first position and reused unchanged would show the wrong colours there.
    for (const QPoint at : {QPoint(120, 50), QPoint(160, 90)}) {
        backdrop->move(at);
        render(frame, blank, {}); // the first paint at a place is drawn as it is
        const QImage drawn = render(frame, blank, {});
        // Drawn once and discarded, as with the frame above, so that both pictures compared come
        // from a second paint at the same size.
        render(alone, gradient, at);
        const QImage expected = render(alone, gradient, at);
        int worst = 0;
        // Every third pixel in both directions is enough for a gradient and large shapes, and
        // takes a ninth of the comparisons.
        for (int y = 0; y < frameSize.height(); y += 3)
            for (int x = 0; x < frameSize.width(); x += 3) {
                const QRgb a = drawn.pixel(x, y), b = expected.pixel(x, y);
                worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                  std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
            }
        EXPECT_LE(worst, 3) << "backdrop at " << at.x() << "," << at.y();
    }
}

} // namespace
} // namespace dinevo::test

namespace dinevo::test {
namespace {

// The bar of the tabbed main screen is tested without the shell, as it is built from the stores
// and given its way of opening sub-views by the test.
class MainScreenHeaderTest : public ViewsFixture {};

TEST_F(MainScreenHeaderTest, HeaderReadsItsOwnFallbacksAndOpensSubViews)
{
    controller->session().restaurantName = QString();
    controller->session().activeBranchName = QString();
    controller->session().userRoles = QStringList{QStringLiteral("Restaurant Admin")}; // the badges ask for "Show Order"
    // The ways in the tabbed main screen hands its bar.
    MainScreenTopBar bar(controller->session(), controller->kitchen(), controller->navigation(),
                         {.openSubView = [this](QWidget *context, int code) {
                             RestaurantMainScreen::openSubView(context, controller->session(),
                                                               controller->navigation(), code);
                         }});
    showAt(&bar, 900, 60);
    // The missing values are handled differently here than in the shell's bar, where an empty name
    // becomes "Dinevo" and an empty branch "Main Branch". This bar writes "Restaurant" and leaves
    // the branch empty, and the tile's letter follows the name shown.
    EXPECT_EQ(bar.nameLabel()->text(), "Restaurant");
    EXPECT_EQ(bar.branchButton()->text().trimmed(), ""); // an empty branch name stays empty
    EXPECT_EQ(bar.logoTile()->initialShown(), "R");
    EXPECT_EQ(bar.badgeButtons()[0]->toolTip(), "Today's Orders (0)");
    EXPECT_EQ(bar.badgeButtons()[0]->shownBadge(), "");

    // The bar doesn't open a page itself: the press leaves a tab index and a sub-view code in the
    // navigation store. The values are read directly after the signal, so they must be set before
    // it returns.
    bar.badgeButtons()[2]->clicked();
    EXPECT_EQ(controller->navigation().mainNavIndex.value(), 4);
    EXPECT_EQ(controller->navigation().openSubViewId.value(), 11);
    bar.logoTile()->clicked();
    EXPECT_EQ(controller->navigation().openSubViewId.value(), 35);
}

// When the pointer goes from one row to the next, the leave of the old row may be reported after
// the enter of the new one. The signals are raised in that order by hand, so the case doesn't
// depend on the toolkit's timing.
TEST_F(ShellTest, LeavingARowKeepsTheHoverOfTheRowEnteredSince)
{
    auto shell = signedInShell();
    SidebarRowList *rows = shell->sidebar()->rowList();
    emit rows->row(3)->hoverChanged(3, true);
    emit rows->row(4)->hoverChanged(4, true);
    emit rows->row(3)->hoverChanged(3, false);
    // The late leave of row 3 must not clear the mark, because row 4 holds it by then. Only the
    // leave of the row that is marked sets the index to -1, as the last step shows.
    EXPECT_EQ(rows->hoveredIndex(), 4);
    EXPECT_TRUE(rows->row(4)->isHovered());
    EXPECT_FALSE(rows->row(3)->isHovered());
    emit rows->row(4)->hoverChanged(4, false);
    EXPECT_EQ(rows->hoveredIndex(), -1);
}

} // namespace
} // namespace dinevo::test
