// The module directory in both copies: the groups and where each item leads,
// the width rule, the badges, the permission checks, the hub's page opening
// and the log-out entries.
#include "main_screen_fixture.h"
#include "restaurant/controllers/stores/session_store.h"
#include "restaurant/controllers/stores/kitchen_store.h"

#include "navigation/content_navigator.h"
#include "restaurant/controllers/stores/floor_store.h"
#include "screens/dinevo_main_shell.h"
#include "screens/view_catalogue.h"
#include "shell/account_dialogs.h"
#include "restaurant/controllers/stores/money_store.h"

#include <QLabel>
#include <QScrollArea>
#include <QTest>

namespace dinevo::test {
namespace {

// Builds the directory views on the fixture's controllers, taps their rows or sets their data, and
// compares the outcome with tables of expected values. On the main screen a tap shows up as a new
// sub-view code in state(); in the hub it shows up as a second page on the ContentNavigator, with
// the title and back flag held by home. Refused taps are read from denied. Since the tests wait
// for a condition after each tap, that condition has to be reset before the next one.
class DirectoryTest : public MainScreenFixture {
protected:
    // The widget a hub-opened route shows inside its scroll view.
    static QWidget *pageIn(QWidget *wrapped)
    {
        // A page that was pushed without its scroll view gives null here, as does a scroll view
        // whose content widget has no direct child, because value(0) on an empty list returns a
        // null pointer.
        auto *scroll = qobject_cast<QScrollArea *>(wrapped);
        if (!scroll)
            return nullptr;
        // FindDirectChildrenOnly keeps the search to the layer right below the content widget, so
        // the result is the page itself and not some widget nested inside it.
        return scroll->widget()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly).value(0);
    }

    // Scrolls the row into view (as a user would), taps it and waits until
    // done() holds (the drag scroller delivers the press a moment later).
    template <class Done> static bool tap(DirectoryItemRow *row, Done done)
    {
        // row() results are passed in unchecked by several callers, so a title that isn't found
        // becomes a failed expectation instead of a crash.
        if (!row)
            return false;
        settle(); // layouts settle first (e.g. the shell's bottom bar coming back)
        // Climbs from the row to the nearest enclosing scroll area and stops there; outer scroll
        // areas keep their position. A row with no scroll area above it is clicked where it
        // stands.
        for (QWidget *w = row->parentWidget(); w; w = w->parentWidget())
            if (auto *scroll = qobject_cast<QScrollArea *>(w)) {
                scroll->ensureWidgetVisible(row, 0, 0);
                break;
            }
        // Events go to the active window (two windows may be open).
        QApplication::setActiveWindow(row->window());
        // Lets the scrolling and the window activation take effect before the click is sent.
        settle();
        QTest::mouseClick(row, Qt::LeftButton);
        // done() must be false before the tap, otherwise the wait proves nothing. Callers
        // therefore clear the sub-view code, empty denied or pop the navigator first.
        return spinUntil(done, 2000);
    }

    // The titles whose rows in kTargets carry "Show Reports". A report added there has to be added
    // here too, or the permission test will not tap it.
    static const QStringList &reportTitles()
    {
        static const QStringList titles{"Sales Report",    "Item Report",           "Category Report",
                                        "Delivery App Report", "Expense Reports", "Cancelled Order Report",
                                        "Removed KOT Item Report", "Tax Report"};
        return titles;
    }
};

// Title, permission, sub-view code, hub page view, hub page title.
struct Target {
    // Key for ModuleDirectoryView::row(), so it must match the item's title exactly.
    const char *title;
    const char *permission;
    // Expected second half of state() after a tap on the main screen. The codes are all different,
    // so a row that leads to another item's screen can't pass.
    int code;
    // Compared with the objectName of the opened widget, in both copies.
    const char *view;
    // Same text as title in each row so far, but checked against home->pageTitle rather than
    // against the directory.
    const char *hubTitle;
};
// Needs one row for each directory item: the first test compares its size with the total over all
// groups. The order of the rows is just the order of tapping.
const Target kTargets[] = {
    {"Menus", "Show Menu", 19, "RestaurantMenusView", "Menus"},
    {"Menu Items", "Show Menu", 8, "RestaurantMenuView", "Menu Items"},
    {"Item Categories", "Show Menu", 20, "RestaurantCategoriesView", "Item Categories"},
    {"Areas", "Show Table", 6, "RestaurantAreasView", "Areas"},
    {"Tables", "Show Table", 5, "RestaurantTablesView", "Tables"},
    {"Table QR Codes", "Show Table", 7, "RestaurantQRCodesView", "Table QR Codes"},
    {"POS Terminal", "Show POS", 1, "RestaurantPosView", "POS Terminal"},
    {"Kitchen KOT", "Show Order", 2, "RestaurantKotView", "Kitchen KOT"},
    {"Orders", "Show Order", 3, "RestaurantOrdersView", "Orders"},
    {"Customers", "Show Customer", 12, "RestaurantCustomersView", "Customers"},
    {"Staff & Waiters", "Show Staff", 13, "RestaurantStaffView", "Staff & Waiters"},
    {"Delivery Executives", "Show Delivery", 14, "RestaurantDeliveryView", "Delivery Executives"},
    {"Expenses", "Show Expense", 15, "RestaurantExpensesView", "Expenses"},
    {"Expense Categories", "Show Expense", 21, "RestaurantExpenseCategoriesView", "Expense Categories"},
    {"Payments", "Show Payments", 16, "RestaurantPaymentsView", "Payments"},
    {"Due Payments", "Show Payments", 22, "RestaurantDuePaymentsView", "Due Payments"},
    {"Waiter Call Requests", "Show Order", 11, "RestaurantWaiterRequestsView", "Waiter Call Requests"},
    {"Table Reservations", "Show Order", 10, "RestaurantReservationsView", "Table Reservations"},
    {"Restaurant Settings", "Show Settings", 18, "RestaurantSettingsView", "Restaurant Settings"},
    {"Branch Management", "Show Settings", 31, "RestaurantBranchManagementView", "Branch Management"},
    {"Sales Report", "Show Reports", 23, "RestaurantSalesReportView", "Sales Report"},
    {"Item Report", "Show Reports", 24, "RestaurantItemReportView", "Item Report"},
    {"Category Report", "Show Reports", 25, "RestaurantCategoryReportView", "Category Report"},
    {"Delivery App Report", "Show Reports", 26, "RestaurantDeliveryReportView", "Delivery App Report"},
    {"Expense Reports", "Show Reports", 27, "RestaurantExpenseReportView", "Expense Reports"},
    {"Cancelled Order Report", "Show Reports", 28, "RestaurantCancelledOrdersReportView", "Cancelled Order Report"},
    {"Removed KOT Item Report", "Show Reports", 29, "RestaurantRemovedKotItemsReportView", "Removed KOT Item Report"},
    {"Tax Report", "Show Reports", 30, "RestaurantTaxReportView", "Tax Report"},
};

TEST_F(DirectoryTest, GroupsComeInTheirOrderAndEachItemOpensItsScreenInBothCopies)
{
    QStringList captions;
    int items = 0;
    for (const auto &group : ModuleDirectory::groups()) {
        captions << group.caption;
        items += group.items.size();
    }
    // Comparing the whole list pins the order of the groups as well as their captions.
    EXPECT_EQ(captions, QStringList({"MENU MANAGEMENT", "TABLES & SPACES", "ORDERS & BILLING", "PEOPLE & CRM",
                                     "EXPENSES", "PAYMENTS", "SERVICE & BOOKINGS", "SETTINGS & CONFIGURATION",
                                     "SALES & OPERATIONS REPORTS", "AUDIT & TAX REPORTS"}));
    // An item added to the directory without a row in kTargets fails here, so it can't slip past
    // the loops below untested. The cast avoids comparing a signed with an unsigned number.
    EXPECT_EQ(items, int(std::size(kTargets)));

    // The main screen: a tap sets the item's sub-view code.
    auto screen = signedInMainScreen();
    for (const Target &t : kTargets) {
        SCOPED_TRACE(t.title);
        // Clears the code left by the previous item. Without this, state().second would already
        // have a value and the wait in tap() would hold before the click.
        setState(4, std::nullopt);
        // Fetched again in each round, so the test doesn't depend on the same directory object
        // surviving a change of screen.
        ModuleDirectoryView *directory = screen->directory();
        ASSERT_NE(directory, nullptr);
        DirectoryItemRow *row = directory->row(QString::fromUtf8(t.title));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->item().permission, t.permission);
        EXPECT_TRUE(tap(row, [&] { return state().second.has_value(); }));
        settle();
        // The first half must stay 4 while the second takes the item's code: tapping "Menus" turns
        // (4, none) into (4, 19).
        EXPECT_EQ(state(), std::make_pair(4, std::optional<int>(t.code)));
        EXPECT_EQ(screen->contentScreen()->objectName(), t.view);
    }

    // The hub: a tap pushes the page, in a scroll view, under the hub's page title.
    DinevoMainShell shell;
    showAt(&shell, 1280, 800);
    ASSERT_TRUE(spinUntil([&] { return shell.isShowingFrame(); }));
    // Selecting this entry puts the hub on top of the shell's navigator and sets the page title to
    // "Settings"; the cast below confirms that the hub is there.
    shell._onSelectItem(27, QStringLiteral("Settings"));
    settle();
    ContentNavigator *navigator = shell.contentNavigator();
    auto *hub = qobject_cast<RestaurantDirectoryHubView *>(navigator->top()->page());
    ASSERT_NE(hub, nullptr);
    for (const Target &t : kTargets) {
        SCOPED_TRACE(t.title);
        // Depth 1 is the hub alone and depth 2 is the hub plus the opened page.
        EXPECT_TRUE(tap(hub->directory()->row(QString::fromUtf8(t.title)), [&] { return navigator->depth() == 2; }));
        settle();
        ASSERT_EQ(navigator->depth(), 2);
        // top()->page() is the scroll view around the page, so the name has to be read through
        // pageIn().
        EXPECT_EQ(pageIn(navigator->top()->page())->objectName(), t.view);
        // The padding is a dynamic property on the scroll view, not on the page inside it.
        EXPECT_EQ(navigator->top()->page()->property("bottomPadding").toInt(), 24);
        EXPECT_EQ(home->pageTitle.value(), t.hubTitle);
        EXPECT_TRUE(home->backEnabled.value());
        // Back to depth 1, which uncovers the hub's rows and makes the next round's wait start out
        // false.
        navigator->pop();
        settle();
    }
}

TEST_F(DirectoryTest, TwoColumnsFrom720)
{
    // Stands alone without a screen around it, so resize() sets exactly the width that the rule is
    // tested with.
    ModuleDirectoryView directory(ModuleDirectoryView::Variant::hub, controller->session(), controller->navigation());
    directory.show();
    // 719 and 720 pin the limit to the pixel, with 720 itself already giving two columns. Ending
    // on 400 after 1200 also checks that the layout returns to one column. The first entry has to
    // name std::pair so that the list's type can be deduced.
    for (auto [width, two] : {std::pair{719, false}, {720, true}, {1200, true}, {400, false}}) {
        directory.resize(width, 1600);
        settle();
        EXPECT_EQ(directory.isTwoColumns(), two) << width;
        // The first pair's groups: side by side or stacked.
        const auto *menu = directory.findChild<QWidget *>(QStringLiteral("DirectoryGroup_MENU MANAGEMENT"));
        const auto *tables = directory.findChild<QWidget *>(QStringLiteral("DirectoryGroup_TABLES & SPACES"));
        if (two) {
            EXPECT_EQ(menu->y(), tables->y()) << width;
            // One pixel of tolerance, because an odd number of pixels can't be split into two
            // equal widths.
            EXPECT_NEAR(menu->width(), tables->width(), 1) << width;
        } else {
            EXPECT_GT(tables->y(), menu->y()) << width;
        }
    }
}

TEST_F(DirectoryTest, BadgesCountWhatTheListsHoldWhenBuilt)
{
    auto kot = [](KotStatus status) {
        RestaurantKOT k;
        k.status = status;
        return k;
    };
    auto order = [](OrderStatus status) {
        RestaurantOrder o;
        o.status = status;
        return o;
    };
    // One round of store contents and the badges expected from them. Each bool stands for one
    // record, and nullopt means that the row shows no badge at all.
    struct Case {
        QList<RestaurantKOT> kots;
        QList<RestaurantOrder> orders;
        QList<bool> duesPaid;
        QList<bool> requestsResolved;
        std::optional<QString> kitchen, active, due, pending;
    };
    // In the fifth case dues of {true, false, false} leave two unpaid, hence "2 Due", and requests
    // of {false, true} leave one open, hence "1 Pending". The last case has records but none that
    // count: the badge must then be absent, not "0 Due".
    const Case cases[] = {
        // Nothing loaded: no badges.
        {{}, {}, {}, {}, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        // One pending KOT: "1 KOTs" (no singular form).
        {{kot(KotStatus::preparing), kot(KotStatus::served)}, {}, {}, {}, "1 KOTs", std::nullopt, std::nullopt,
         std::nullopt},
        // Only served KOTs: none; a cancelled one counts as pending.
        {{kot(KotStatus::served)}, {}, {}, {}, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {{kot(KotStatus::cancelled), kot(KotStatus::newKot), kot(KotStatus::ready)}, {}, {}, {}, "3 KOTs",
         std::nullopt, std::nullopt, std::nullopt},
        {{},
         {order(OrderStatus::inKitchen), order(OrderStatus::ready), order(OrderStatus::served),
          order(OrderStatus::completed)},
         {true, false, false},
         {false, true},
         std::nullopt, "2 Active", "2 Due", "1 Pending"},
        {{}, {order(OrderStatus::cancelled)}, {true}, {true}, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    };
    int n = 0;
    for (const Case &c : cases) {
        // Labels a failure with the zero-based index of the case.
        SCOPED_TRACE(n++);
        // All four lists are replaced in each round, empty ones included, so nothing from the
        // previous case is counted.
        controller->kitchen().kots = c.kots;
        controller->kitchen().orders = c.orders;
        QList<RestaurantDuePaymentRecord> dues;
        for (bool paid : c.duesPaid) {
            RestaurantDuePaymentRecord d;
            d.isPaid = paid;
            dues.append(d);
        }
        controller->money().duePayments = dues;
        QList<RestaurantWaiterRequest> requests;
        for (bool resolved : c.requestsResolved) {
            RestaurantWaiterRequest r;
            r.isResolved = resolved;
            requests.append(r);
        }
        controller->floor().waiterRequests = requests;
        for (auto variant : {ModuleDirectoryView::Variant::hub, ModuleDirectoryView::Variant::mainScreen}) {
            // Has to be created after the stores are filled, since the badges are counted while
            // the directory is built.
            ModuleDirectoryView directory(variant, controller->session(), controller->navigation());
            EXPECT_EQ(directory.row(QStringLiteral("Kitchen KOT"))->badgeText(), c.kitchen);
            EXPECT_EQ(directory.row(QStringLiteral("Orders"))->badgeText(), c.active);
            EXPECT_EQ(directory.row(QStringLiteral("Due Payments"))->badgeText(), c.due);
            EXPECT_EQ(directory.row(QStringLiteral("Waiter Call Requests"))->badgeText(), c.pending);
            // A row without a counter stays bare whatever the stores hold.
            EXPECT_EQ(directory.row(QStringLiteral("Menus"))->badgeText(), std::nullopt);
        }
    }
    // A badge shows the count of the last build until the directory is rebuilt.
    controller->kitchen().kots = QList<RestaurantKOT>{kot(KotStatus::newKot)};
    ModuleDirectoryView directory(ModuleDirectoryView::Variant::hub, controller->session(), controller->navigation());
    // The second KOT arrives after the directory was built, so the badge is expected to stay at "1
    // KOTs" for now.
    controller->kitchen().kots = QList<RestaurantKOT>{kot(KotStatus::newKot), kot(KotStatus::newKot)};
    EXPECT_EQ(directory.row(QStringLiteral("Kitchen KOT"))->badgeText(), "1 KOTs");
    // Recounts on the existing directory: the same row goes from "1 KOTs" to "2 KOTs" without a
    // new view.
    directory.refreshBadges();
    EXPECT_EQ(directory.row(QStringLiteral("Kitchen KOT"))->badgeText(), "2 KOTs");
}

TEST_F(DirectoryTest, ReportsNeedShowReportsUnlessTheRoleIsOwnerOrAdmin)
{
    // The main screen's copy.
    {
        auto screen = signedInMainScreen();
        // The role comes first, then the permissions. The Manager holds two permissions, but not
        // the one that the reports ask for.
        setRights({QStringLiteral("Manager")}, {QStringLiteral("Show Menu"), QStringLiteral("Show Order")});
        setState(4, std::nullopt);
        for (const QString &title : reportTitles()) {
            SCOPED_TRACE(title.toStdString());
            // Emptied for each title, so that the wait is for this tap's refusal and the
            // comparison below sees no earlier one.
            denied.clear();
            EXPECT_TRUE(tap(screen->directory()->row(title), [&] { return !denied.isEmpty(); }));
            settle();
            // Comparing the full list also catches a refusal that is reported twice for one tap.
            EXPECT_EQ(denied, QStringList{"Show Reports"});
            // A refused tap leaves the main screen in section 4 with no sub-view open.
            EXPECT_EQ(state(), std::make_pair(4, std::optional<int>()));
        }
        // "Restaurant Owner" (any letter case) opens every item.
        setRights({QStringLiteral("restaurant OWNER")}, {});
        // Still holds the refusal of the last report. It isn't cleared inside the loop below, so
        // the final check covers all the items together.
        denied.clear();
        for (const Target &t : kTargets) {
            setState(4, std::nullopt);
            EXPECT_TRUE(tap(screen->directory()->row(QString::fromUtf8(t.title)),
                            [&] { return state().second.has_value(); }));
            EXPECT_EQ(state().second, std::optional<int>(t.code)) << t.title;
        }
        EXPECT_TRUE(denied.isEmpty());
    }

    // The hub's copy: no page, no title, no back flag.
    DinevoMainShell shell;
    showAt(&shell, 1280, 800);
    ASSERT_TRUE(spinUntil([&] { return shell.isShowingFrame(); }));
    shell._onSelectItem(27, QStringLiteral("Settings"));
    settle();
    auto *hub = qobject_cast<RestaurantDirectoryHubView *>(shell.contentNavigator()->top()->page());
    ASSERT_NE(hub, nullptr);
    // Replaces the owner role left over from the main screen's part, under which the reports would
    // open.
    setRights({QStringLiteral("Manager")}, {QStringLiteral("Show Menu"), QStringLiteral("Show Order")});
    for (const QString &title : reportTitles()) {
        SCOPED_TRACE(title.toStdString());
        denied.clear();
        EXPECT_TRUE(tap(hub->directory()->row(title), [&] { return !denied.isEmpty(); }));
        settle();
        EXPECT_EQ(denied, QStringList{"Show Reports"});
        // Only the hub itself may be on the navigator after a refusal.
        EXPECT_EQ(shell.contentNavigator()->depth(), 1);
        // Still the title set by _onSelectItem above, not the report's.
        EXPECT_EQ(home->pageTitle.value(), "Settings");
        EXPECT_FALSE(home->backEnabled.value());
    }
}

TEST_F(DirectoryTest, HubOpensPagesOnTheNavigatorAroundItWithoutTheShell)
{
    // Takes away the registered home controller, so the hub has to open its page without it. The
    // test keeps reading home to show that its title and back flag are left alone.
    Get::remove<MainHomeController>();
    ContentNavigator root;
    auto *hub = new RestaurantDirectoryHubView(controller->session(), controller->navigation(), ViewCatalogue::maker());
    root.push(hub, QStringLiteral("/hub"));
    showAt(&root, 1000, 800);
    // Remembered instead of written as a fixed text, because the test is about the title not
    // changing, whatever it was.
    const QString titleBefore = home->pageTitle.value();
    // Called directly, without a row or a tap, so this covers just the opening of the page.
    hub->_navigateTo(ViewCatalogue::create(QStringLiteral("RestaurantTaxReportView")), QStringLiteral("Tax Report"));
    settle();
    ASSERT_EQ(root.depth(), 2);
    // The page gets its scroll view here as well, the same as inside the shell.
    EXPECT_EQ(pageIn(root.top()->page())->objectName(), "RestaurantTaxReportView");
    EXPECT_EQ(home->pageTitle.value(), titleBefore);
    EXPECT_FALSE(home->backEnabled.value());
}

TEST_F(DirectoryTest, LogOutEntriesDifferByCopyAndTheHubAsksItsOwnQuestion)
{
    // Needed for the last check: without a session, isLoggedIn would already be false and the wait
    // would prove nothing.
    signIn();
    ModuleDirectoryView main(ModuleDirectoryView::Variant::mainScreen, controller->session(), controller->navigation());
    EXPECT_EQ(main.logoutEntry()->toolTip(), "Logout");
    // Main screen rows: 32 px tiles, one-line texts.
    EXPECT_EQ(main.row(QStringLiteral("Menus"))->findChild<QLabel *>(QStringLiteral("DirectoryItemTitle")), nullptr);

    RestaurantDirectoryHubView hub(controller->session(), controller->navigation(), ViewCatalogue::maker());
    showAt(&hub, 1000, 800);
    EXPECT_EQ(hub.directory()->logoutEntry()->toolTip(), "Log Out");
    auto *title = hub.directory()->row(QStringLiteral("Menus"))->findChild<QLabel *>(QStringLiteral("DirectoryItemTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->wordWrap());

    QTest::mouseClick(hub.directory()->logoutEntry(), Qt::LeftButton);
    settle();
    // Searched by name and asserted, since the checks that follow dereference the dialog.
    OverlayDialog *dialog = openDialog(QStringLiteral("LogoutConfirmDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<QLabel *>(QStringLiteral("DialogText"))->text(),
              "Are you sure you want to log out of Dinevo?");
    // The hub's question must come without the icon circle.
    EXPECT_EQ(dialog->findChild<QWidget *>(QStringLiteral("LogoutIconCircle")), nullptr);
    ASSERT_TRUE(clickIn(dialog, QStringLiteral("LogoutButton")));
    // The log-out may finish some time after the click, so the session flag is polled instead of
    // read once.
    ASSERT_TRUE(spinUntil([&] { return !controller->session().isLoggedIn.value(); }));
}

} // namespace
} // namespace dinevo::test
