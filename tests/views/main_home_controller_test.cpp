// The shell's navigation controller and its content navigator.
#include "navigation/main_home_controller.h"

#include "support/await.h"

#include <QLabel>
#include <QStackedWidget>

#include <gtest/gtest.h>

namespace dinevo::test {
namespace {

// Drives a navigation controller together with the content navigator it reaches through
// contentNavigatorKey. With no navigator attached, each navigate call returns null. Once one is
// attached and an observer is created over both, pushes, replacements and pops on the stack show
// up in the controller's pageTitle, backEnabled and selectedIndex. The helper here supplies a bare
// label as the page. The last test leaves the controller out and waits on the result of a route
// directly.
QWidget *page(const QString &text)
{
    return new QLabel(text);
}

TEST(MainHomeControllerTest, WithoutANavigatorNothingIsBuiltOrPushed)
{
    MainHomeController controller;
    int built = 0;
    auto builder = [&] {
        ++built;
        return page("x");
    };
    // The builder form takes a callable, so the counter can show that no page is made when there
    // is nowhere to put it.
    EXPECT_EQ(controller.navigateToContent(builder), nullptr);
    EXPECT_EQ(controller.navigateReplacementToContent(builder), nullptr);
    EXPECT_EQ(controller.navigateAndRemoveUntilContent(builder), nullptr);
    EXPECT_EQ(controller.navigateToContent(page("owned")), nullptr);
    EXPECT_EQ(built, 0);
    // Forced on first, so that the false read afterwards comes from handleRoutePop and not from
    // the starting value.
    controller.backEnabled = true;
    controller.handleRoutePop();
    EXPECT_FALSE(controller.backEnabled.value());
}

TEST(MainHomeControllerTest, SelectIndexSetsTitleAndBackFlag)
{
    MainHomeController controller;
    controller.selectIndex(3, "Orders");
    EXPECT_EQ(controller.selectedIndex.value(), 3);
    EXPECT_EQ(controller.pageTitle.value(), "Orders");
    EXPECT_TRUE(controller.backEnabled.value());
    // Index 0 is the case that turns the back flag off; index 3 above turned it on.
    controller.selectIndex(0, "Dashboard");
    EXPECT_FALSE(controller.backEnabled.value());
    controller.toggleSidebar();
    EXPECT_TRUE(controller.sidebarCollapsed.value());
}

TEST(MainHomeControllerTest, ObserverFollowsTheStack)
{
    MainHomeController controller;
    int returnedHome = 0;
    controller.onReturnHome = [&] { ++returnedHome; };
    auto *navigator = new ContentNavigator;
    controller.contentNavigatorKey.attach(navigator);
    // Created before the first push, so the root route is already observed.
    new PosNavObserver(&controller, navigator);

    navigator->push(page("root"), "Dinevo");
    settle();
    EXPECT_FALSE(controller.backEnabled.value()); // the first route changes nothing
    EXPECT_EQ(controller.pageTitle.value(), "Dinevo");

    navigator->pushReplacement(page("customers"), "Customers");
    EXPECT_EQ(controller.pageTitle.value(), "Customers");
    auto *route = controller.navigateToContent([] { return page("details"); });
    ASSERT_NE(route, nullptr);
    EXPECT_EQ(navigator->stack()->currentWidget(), route->page());
    // At once, from the stack: an unnamed route keeps the title of the one below.
    EXPECT_TRUE(controller.backEnabled.value());
    EXPECT_EQ(controller.pageTitle.value(), "Customers");
    // With an empty predicate nothing beneath is kept: customers and details go, and the new root
    // is alone. One push and one pop then lead back home.
    navigator->pushAndRemoveUntil(page("root"), {}, "Dinevo");
    route = controller.navigateToContent([] { return page("customers"); });

    QVariant popped;
    bool finished = false;
    QObject::connect(route, &ContentRoute::finished, [&](const QVariant &v) {
        popped = v;
        finished = true;
    });
    EXPECT_TRUE(navigator->pop(42));
    settle();
    EXPECT_TRUE(finished);
    EXPECT_EQ(popped.toInt(), 42);
    EXPECT_FALSE(controller.backEnabled.value());
    EXPECT_EQ(controller.pageTitle.value(), "Dinevo");
    // Exactly one call over all the steps so far: the replacement and the clearing of the stack
    // did not count as a return.
    EXPECT_EQ(returnedHome, 1);

    controller.navigateToContent([] { return page("a"); });
    controller.navigateToContent([] { return page("b"); });
    controller.navigateAndRemoveUntilContent([] { return page("only"); });
    settle();
    // Root, a and b made three routes; the last call leaves one.
    EXPECT_EQ(navigator->depth(), 1);
    EXPECT_FALSE(controller.backEnabled.value());

    controller.navigateReplacementToContent([] { return page("replaced"); });
    EXPECT_EQ(navigator->depth(), 1);
    EXPECT_EQ(qobject_cast<QLabel *>(navigator->top()->page())->text(), "replaced");

    // The selected page is that of the topmost route showing a sidebar page.
    QWidget *tables = page("tables");
    // Set on the page before the push, because the index is checked right after it. The order page
    // carries no index, so 8 still comes from the route below.
    MainHomeController::setPageIndex(tables, 8);
    navigator->pushAndRemoveUntil(tables, {}, "Tables");
    EXPECT_EQ(controller.selectedIndex.value(), 8);
    controller.navigateToContent([] { return page("order"); });
    EXPECT_EQ(controller.selectedIndex.value(), 8);
    EXPECT_EQ(controller.pageTitle.value(), "Tables");
    EXPECT_TRUE(controller.backEnabled.value());

    delete navigator; // unmounts
    EXPECT_EQ(controller.navigateToContent([] { return page("late"); }), nullptr);
}

TEST(MainHomeControllerTest, RouteResultCanBeAwaited)
{
    ContentNavigator navigator;
    navigator.push(page("root"));
    auto *route = navigator.push(page("dialog"));
    // Scheduled before the wait begins, since await holds this function until the result arrives.
    // The navigator is the timer's context, so the pop cannot run after it is destroyed.
    QTimer::singleShot(10, &navigator, [&] { navigator.pop(QStringLiteral("done")); });
    EXPECT_EQ(await(route->result()).toString(), "done");
}

} // namespace
} // namespace dinevo::test
