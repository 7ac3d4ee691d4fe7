// The dashboard against the demo backend executable: after sign-in its load
// fills the statistic cards, the charts and the order cards. Skipped when the
// executable has not been built beside this test.

#include "restaurant/views/dashboard/restaurant_dashboard_view.h"
#include "restaurant/controllers/stores/session_store.h"
#include "restaurant/controllers/stores/kitchen_store.h"
#include "restaurant/controllers/stores/pos_submit_answer.h"

#include "restaurant/controllers/stores/floor_store.h"
#include "screens/dinevo_main_shell.h"
#include "support/demo_backend_process.h"
#include "views/views_fixture.h"
#include "widgets/elided_label.h"
#include "restaurant/controllers/stores/pos_store.h"

#include <QLabel>
#include <QScrollArea>

#include <nlohmann/json.hpp>

namespace dinevo::test {
namespace {

class DashboardDemo : public ViewsFixture {};

TEST_F(DashboardDemo, SignInFillsTheDashboard)
{
    if (!DemoBackendProcess::isBuilt())
        GTEST_SKIP() << "dinevo-demo-backend not built";
    DemoBackendProcess demo;
    QString why;
    ASSERT_TRUE(demo.start(&why)) << why.toStdString();
    AppSettings::setBackendBaseUrl(demo.baseUrl);

    // the page exists before the sign-in, as in the shell, and follows the loads
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    auto *page = new RestaurantDashboardView(controller->kitchen(), controller->session(), controller->pos(), controller->navigation());
    scroll->setWidget(page);
    // 1280 wide window less the expanded sidebar and the shell's margins
    showAt(scroll, 1010, 800);

    await(controller->session().login(demo.email, demo.password), 15000);
    ASSERT_TRUE(spinUntil([&] { return controller->kitchen().dashboardData.value().has_value(); }, 15000));

    // today's service: a paid dine-in order, a paid takeaway and one still in the kitchen
    auto &c = *controller;
    await(c.pos().fetchPosInitialData(), 15000);
    const auto menu = c.pos().menuItems.value();
    ASSERT_GE(menu.size(), 3);
    ASSERT_FALSE(c.floor().tables.value().isEmpty());
    c.pos().setOrderType(OrderType::dineIn);
    c.pos().setTable(c.floor().tables.value().first());
    c.pos().addToCart(menu[0]);
    c.pos().addToCart(menu[1]);
    ASSERT_TRUE(await(c.pos().submitPosOrderApi(QStringList{"bill_payment"}, SubmitOrderOptions{.paymentMethod = QStringLiteral("Cash")}), 15000).reply);
    c.pos().setOrderType(OrderType::takeaway);
    c.pos().addToCart(menu[2]);
    c.pos().addToCart(menu[2]);
    ASSERT_TRUE(await(c.pos().submitPosOrderApi(QStringList{"bill_payment"}, SubmitOrderOptions{.paymentMethod = QStringLiteral("UPI")}), 15000).reply);
    c.pos().setOrderType(OrderType::dineIn);
    c.pos().setTable(c.floor().tables.value().last());
    c.pos().addToCart(menu[1]);
    const auto kot = await(c.pos().submitPosOrderApi(QStringList{"kot"}), 15000).reply;
    ASSERT_TRUE(kot);
    await(c.kitchen().fetchDashboardData(), 15000);
    ASSERT_TRUE(spinUntil([&] { return c.kitchen().orders.value().size() >= 3; }, 5000));
    settle();

    const auto data = *controller->kitchen().dashboardData.value();
    QStringList values;
    for (auto *label : page->findChildren<ElidedLabel *>(QStringLiteral("statValue")))
        values << label->text();
    EXPECT_EQ(values.value(0), QString::number(data.statistics.todayOrders.count));
    EXPECT_EQ(values.size(), 4);
    const int cards = int(page->findChildren<QWidget *>(QStringLiteral("dashboardOrderCard")).size());
    EXPECT_EQ(cards, qMin<qsizetype>(6, controller->kitchen().orders.value().size()));
    EXPECT_EQ(page->findChild<QLabel *>(QStringLiteral("ordersTotalBadge"))->text(),
              QStringLiteral("%1 Total").arg(controller->kitchen().orders.value().size()));

    grabToPng(page, QStringLiteral("demo_dashboard_1280"));
    showAt(scroll, 820, 800);
    settle();
    grabToPng(page, QStringLiteral("demo_dashboard_820"));
    delete scroll;

    // inside the shell at 1280 × 800 and 820 wide: its page scroll hosts the page
    DinevoMainShell shell;
    showAt(&shell, 1280, 800);
    ASSERT_TRUE(spinUntil([&] { return shell.isShowingFrame(); }, 5000));
    QScrollArea *host = nullptr;
    for (auto *area : shell.findChildren<QScrollArea *>(QStringLiteral("ShellPageScroll")))
        if (area->isVisible())
            host = area;
    ASSERT_TRUE(host);
    host->setWidget(new RestaurantDashboardView(controller->kitchen(), controller->session(), controller->pos(), controller->navigation()));
    settle();
    grabToPng(&shell, QStringLiteral("demo_shell_1280x800"));
    shell.resize(820, 760);
    settle();
    grabToPng(&shell, QStringLiteral("demo_shell_820x760"));
    settle();
}

} // namespace
} // namespace dinevo::test
