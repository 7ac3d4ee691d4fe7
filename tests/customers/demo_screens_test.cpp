// The four screens against the demo backend executable: its sample customers,
// riders, payments and dues load and show. Skipped when the executable has
// not been built beside this test.

#include "customers_fixture.h"

#include "restaurant/views/customers/restaurant_customers_view.h"
#include "restaurant/views/delivery/restaurant_delivery_view.h"
#include "restaurant/views/payments/restaurant_due_payments_view.h"
#include "restaurant/views/payments/restaurant_payments_view.h"
#include "support/demo_backend_process.h"
#include "restaurant/controllers/stores/people_store.h"
#include "restaurant/controllers/stores/money_store.h"

#include <QScrollArea>

namespace dinevo::test {
namespace {

// Runs the screens against a live backend process instead of scripted replies. Set-up starts the
// process, points the app's base URL at it, and then registers and signs in one API service. The
// single test builds each view in its own scroll area, waits until the matching store list is
// filled, lets the layout settle, and then checks the rows and writes a picture. The waits must
// come before the row lookups, because the data arrives through the event loop.
class DemoScreensTest : public CustomersFixture {
protected:
    void SetUp() override
    {
        CustomersFixture::SetUp();
        // GTEST_SKIP returns from SetUp, so no process is started, and GoogleTest leaves out the
        // test body as well.
        if (!DemoBackendProcess::isBuilt())
            GTEST_SKIP() << "dinevo-demo-backend not built";
        QString why;
        ASSERT_TRUE(demo.start(&why)) << why.toStdString();
        AppSettings::setBackendBaseUrl(demo.baseUrl);
        auto api = std::make_shared<RestaurantApiService>(std::make_shared<MemoryCredentialStore>());
        Get::put<RestaurantApiService>(api);
        // The login goes to the same instance that was registered above, so code fetching the
        // service through Get works with the signed-in one.
        ASSERT_TRUE(await(api->login(demo.email, demo.password)).status);
    }
    // As the shell hosts them: in a vertically scrolling area that gives the
    // screen the viewport's width and the screen's own full height.
    template <class View, class... Stores> View *hosted(QScrollArea &area, int width, int height, Stores &&...stores)
    {
        // The raw pointer is handed to the area by setWidget, which takes ownership. The view
        // therefore dies with the area at the end of the caller's block and must not be deleted
        // separately.
        auto *view = new View(std::forward<Stores>(stores)...);
        area.setWidgetResizable(true);
        area.setWidget(view);
        showAt(&area, width, height);
        return view;
    }
    DemoBackendProcess demo;
};

TEST_F(DemoScreensTest, SampleDataShowsOnEveryScreen)
{
    {
        QScrollArea area;
        auto &view = *hosted<RestaurantCustomersView>(area, 1100, 900, controller->people(), controller->session());
        ASSERT_TRUE(spinUntil([&] { return !controller->people().customers.value().isEmpty() && !controller->people().isCustomersLoading.value(); }));
        settle();
        const auto rows = view.findChildren<ui::HoverRow *>("customerRow");
        // This has to stop the test on a mismatch, since rows.last() below needs a non-empty list.
        ASSERT_EQ(rows.size(), 20);
        // Hosted, every row gets its full height: the screen grows, the area scrolls.
        EXPECT_GE(rows.last()->height(), rows.last()->minimumSizeHint().height());
        // The area was shown 900 high, so a taller view means the content really overflows and
        // scrolls.
        EXPECT_GT(view.height(), 900);
        grabToPng(&view, "demo_customers");
    }
    {
        QScrollArea area;
        auto &view = *hosted<RestaurantDeliveryView>(area, 1100, 800, controller->people(), controller->session());
        ASSERT_TRUE(spinUntil([&] { return !controller->people().deliveryExecutives.value().isEmpty(); }));
        settle();
        EXPECT_FALSE(view.findChildren<ui::HoverRow *>("executiveRow").isEmpty());
        grabToPng(&view, "demo_delivery");
    }
    {
        QScrollArea area;
        auto &view = *hosted<RestaurantPaymentsView>(area, 1100, 900, controller->money(), BillingStores{controller->pos(), controller->kitchen(), controller->session()});
        ASSERT_TRUE(spinUntil([&] { return !controller->money().payments.value().isEmpty(); }));
        settle();
        EXPECT_FALSE(view.findChildren<ui::HoverRow *>("paymentRow").isEmpty());
        grabToPng(&view, "demo_payments");
    }
    {
        QScrollArea area;
        auto &view = *hosted<RestaurantDuePaymentsView>(area, 1100, 900, controller->money(), BillingStores{controller->pos(), controller->kitchen(), controller->session()});
        ASSERT_TRUE(spinUntil([&] { return !controller->money().duePayments.value().isEmpty(); }));
        settle();
        EXPECT_FALSE(view.findChildren<ui::HoverRow *>("dueRow").isEmpty());
        grabToPng(&view, "demo_dues");
    }
}

} // namespace
} // namespace dinevo::test
