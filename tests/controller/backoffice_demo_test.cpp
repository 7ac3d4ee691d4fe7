// The back-office operations against the demo backend executable: the sample
// data the screens will show is there, and changes stick for the run.
// Skipped when the executable has not been built beside this test.

#include "platform/app_settings.h"
#include "platform/get.h"
#include "restaurant/controllers/restaurant_controller.h"
#include "shell/load_notices.h"
#include "restaurant/controllers/stores/session_store.h"
#include "restaurant/controllers/stores/pos_store.h"
#include "restaurant/controllers/stores/menu_store.h"
#include "restaurant/controllers/stores/outlet_store.h"
#include "restaurant/controllers/stores/reports_store.h"
#include "restaurant/controllers/stores/money_store.h"
#include "restaurant/controllers/stores/people_store.h"
#include "restaurant/services/restaurant_api_service.h"
#include "restaurant/services/secure_credential_store.h"
#include "platform/notices.h"
#include "support/await.h"
#include "support/demo_backend_start.h"
#include "support/fake_channels.h"

#include <QCoreApplication>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace dinevo::test {
namespace {

// Logs in to a running demo backend and walks one controller through menu, people, money, reports
// and administration. Nothing is faked on the server side, so the checks ask for minimum sizes, or
// for growth by one, where sample data may vary. SetUp builds the services in the order they
// depend on each other and ends with the login that the later calls need. The single test then
// works through its sections in order, and later steps use records that earlier ones loaded or
// created.
class BackOfficeDemoTest : public ::testing::Test {
protected:
    // The base URL is set and the API service registered before the controller is built and the
    // login sent. If the demo backend does not start, the controller stays null.
    void SetUp() override
    {
        if (!startDemoBackend(demo))
            return;
        Get::reset();
        AppSettings::setBackendBaseUrl(demo.baseUrl);
        Get::put<RestaurantApiService>(std::make_shared<RestaurantApiService>(std::make_shared<MemoryCredentialStore>()));
        controller = new RestaurantController; // kept: background reloads may outlive the test
        // The empty deleter keeps the registry from deleting the controller. Get::reset() in
        // TearDown then only drops the entry, and a reload still running keeps a valid object.
        Get::put<RestaurantController>(std::shared_ptr<RestaurantController>(controller, [](auto *) {}));
        sayWhatTheLoadsAnnounce(controller->context()); // as the terminal does
        notice::clearHistory();
        // A failed assertion in SetUp keeps the test body from running, so a refused login is
        // reported once and not as a row of empty lists.
        ASSERT_TRUE(await(Get::find<RestaurantApiService>()->login(demo.email, demo.password)).status);
    }

    // settle() comes first, while the service and the base URL are still in place for work that
    // has not finished.
    void TearDown() override
    {
        settle();
        Get::reset();
        AppSettings::reset();
    }

    DemoBackendProcess demo;
    FakePreferences prefs;
    RestaurantController *controller = nullptr;
};

TEST_F(BackOfficeDemoTest, MenuPeopleMoneyAndReportsWork)
{
    auto &c = *controller;

    // Menu: the catalogue with variations; a new dish is saved, edited, switched off and removed.
    await(c.menu().fetchMenuItemsApi(true));
    const auto dishes = c.pos().menuItems.value();
    ASSERT_GE(dishes.size(), 5);
    EXPECT_TRUE(std::any_of(dishes.begin(), dishes.end(), [](const auto &d) { return !d.variations.isEmpty(); }));
    EXPECT_FALSE(c.menu().itemCategories.value().isEmpty());
    // The dish is filed under a category the backend itself sent, so the fetch above has to come
    // first. The id "new" is only a placeholder until the backend gives a real one.
    RestaurantMenuItem dish(QStringLiteral("new"), QStringLiteral("Demo Soup"), c.menu().itemCategories.value().first().id,
                            QStringLiteral("Tomato"), 99.5, FoodType::veg, QString());
    dish.variations = {{QStringLiteral("0"), QStringLiteral("Cup"), 60}, {QStringLiteral("0"), QStringLiteral("Bowl"), 99.5}};
    ASSERT_TRUE(await(c.menu().createMenuItemApi(dish)));
    // A created dish is expected at the front of the list. Its id must read as a number above 0;
    // "new" would convert to 0 and fail.
    RestaurantMenuItem saved = c.pos().menuItems.value().first();
    ASSERT_TRUE(saved.id.toLongLong() > 0) << saved.id.toStdString();
    saved.price = 110;
    ASSERT_TRUE(await(c.menu().updateMenuItemApi(saved)));
    ASSERT_TRUE(await(c.menu().toggleMenuItemAvailabilityApi(saved.id, false)));
    // Reading the catalogue again replaces what the store had put together itself, so the checks
    // below see what the backend kept.
    await(c.menu().fetchMenuItemsApi(false));
    const auto after = c.pos().menuItems.value();
    // The dish is looked up by its id because a reload may place it anywhere in the list.
    const auto reloaded = std::find_if(after.begin(), after.end(), [&](const auto &d) { return d.id == saved.id; });
    ASSERT_NE(reloaded, after.end());
    // The price was 99.5 when the dish was created and 110 after the edit. Both variations must
    // have come through that edit.
    EXPECT_EQ(reloaded->price, 110);
    EXPECT_EQ(reloaded->variations.size(), 2);
    EXPECT_FALSE(reloaded->isAvailable);
    EXPECT_TRUE(await(c.menu().deleteMenuItemApi(saved.id)));

    // People: the whole customer book, a new customer, staff with roles, riders.
    await(c.people().fetchCustomersApi());
    // The size before the addition is the base for the check after it, so the sample book may grow
    // without breaking the test.
    const auto book = c.people().customers.value().size();
    EXPECT_GT(book, 15);
    ASSERT_TRUE(await(c.people().addCustomerApi(QStringLiteral("Demo Guest"), QStringLiteral("+91 99000 11223"), {}, {})));
    EXPECT_EQ(c.people().customers.value().size(), book + 1);
    await(c.people().fetchStaffApi());
    EXPECT_FALSE(c.people().staff.value().isEmpty());
    // The test makes no call for the roles itself; their names have to be there after the staff
    // load.
    EXPECT_TRUE(c.session().roleNames.value().contains(QStringLiteral("Branch Head")));
    await(c.people().fetchDeliveryExecutivesApi());
    EXPECT_FALSE(c.people().deliveryExecutives.value().isEmpty());

    // Money: payments, dues of the branch, an expense.
    await(c.money().fetchPaymentsApi());
    EXPECT_FALSE(c.money().payments.value().isEmpty());
    await(c.money().fetchDuePaymentsApi());
    EXPECT_FALSE(c.money().duePayments.value().isEmpty());
    await(c.money().fetchExpensesApi());
    const auto expenses = c.money().expenses.value().size();
    ASSERT_GT(expenses, 0);
    MoneyStore::ExpenseForm form;
    form.title = QStringLiteral("Demo supplies");
    form.categoryId = QStringLiteral("1");
    form.amount = 420;
    form.expenseDate = QDateTime::currentDateTime();
    form.paymentStatus = QStringLiteral("Paid");
    ASSERT_TRUE(await(c.money().addExpenseApi(form)));
    // The list must grow by one without the test fetching it again.
    EXPECT_EQ(c.money().expenses.value().size(), expenses + 1);

    // Reports carry a few days of figures.
    const auto sales = await(c.reports().fetchSalesReportApi({}));
    ASSERT_TRUE(sales);
    EXPECT_GE(sales->value(QStringLiteral("sales")).toList().size(), 5);
    // A failed report turns into an empty list through value_or, so it fails the check and is
    // never read as a value.
    EXPECT_FALSE(await(c.reports().fetchTaxReportApi({})).value_or(QList<QVariantMap>{}).isEmpty());
    EXPECT_FALSE(await(c.reports().fetchItemReportApi({})).value_or(QList<QVariantMap>{}).isEmpty());
    EXPECT_FALSE(await(c.reports().fetchCancelledOrdersReportApi({})).value_or(QList<QVariantMap>{}).isEmpty());

    // Administration and WhatsApp answer.
    await(c.session().fetchProfileApi());
    EXPECT_FALSE(c.session().userName.value().isEmpty());
    await(c.outlet().fetchInvoiceTemplates());
    EXPECT_EQ(c.outlet().invoiceTemplates.value().size(), 3);
    // Picks one of the three templates by its id, and the demo backend must accept it.
    EXPECT_TRUE(await(c.outlet().updateInvoiceTemplateApi(QStringLiteral("2"))));
    await(c.outlet().fetchWhatsAppStatusLiveApi());
    // The demo backend has no linked WhatsApp account, so a live status of "disconnected" is the
    // expected answer and not a failure.
    EXPECT_EQ(c.outlet().whatsAppStatus.value(), QStringLiteral("disconnected"));
}

} // namespace
} // namespace dinevo::test
