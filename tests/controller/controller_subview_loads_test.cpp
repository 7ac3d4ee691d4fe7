// The back-office loads that opening a sub-view starts.
#include "controller_fixture.h"
#include "restaurant/controllers/stores/session_store.h"
#include "restaurant/controllers/stores/outlet_store.h"
#include "restaurant/controllers/stores/people_store.h"
#include "restaurant/controllers/stores/money_store.h"
#include "restaurant/controllers/stores/pos_store.h"

namespace dinevo::test {
namespace {

// Each test begins with a registered client on top of the fixture's own set-up. In the tests,
// backend.on() gives a route a standing reply that a later on() replaces, and the stores live for
// the whole test, so each step starts from the lists and flags the step before it left.
class ControllerSubViewLoadsTest : public ControllerFixture {
protected:
    void SetUp() override
    {
        ControllerFixture::SetUp();
        registerClient();
    }
};

// The steps build on each other: a book is loaded, then a 404 swaps in the POS search, then
// refusals must leave those two POS customers in place, and last an empty search clears them.
TEST_F(ControllerSubViewLoadsTest, CustomersFallBackToThePosSearchOnlyWhereTheBookIsAbsent)
{
    // The bare 3 is not a customer object. It is skipped without failing the load, which is why
    // one customer is expected from two entries.
    backend.on("GET", "/api/v1/customers", FixtureReply::json(R"({"status": true, "customers": [{"id": 1, "name": "A"}, 3],
        "pagination": {"total": 1, "per_page": 15}})"));
    // The search text is trimmed before it goes into the query, so " ra " is sent as "ra".
    await(controller->people().fetchCustomersApi({.search = QStringLiteral(" ra ")}));
    EXPECT_EQ(controller->people().customers.value().size(), 1);
    EXPECT_EQ(controller->people().customersPagination.value().value("total").toLongLong(), 1);
    EXPECT_EQ(backend.last("GET", "/api/v1/customers")->queryValue("search"), "ra");

    // A backend without a customer book (404): the POS customer search stands in.
    backend.on("GET", "/api/v1/customers", FixtureReply::json(R"({"message": "Not Found"})", 404));
    // The POS rows are thinner than the book's: the number 8 becomes the id "8", and Kiran's
    // missing phone becomes an empty string.
    backend.on("GET", "/api/v1/pos/customers", FixtureReply::json(R"({"status": true, "customers": [
        {"id": 8, "name": "Meena", "phone": "98"}, {"id": 9, "name": "Kiran"}]})"));
    await(controller->people().fetchCustomersApi());
    ASSERT_EQ(controller->people().customers.value().size(), 2);
    EXPECT_EQ(controller->people().customers.value()[0].id, "8");
    EXPECT_EQ(controller->people().customers.value()[1].phone, "");
    // This flag tells a list taken from the POS search apart from one read from the book.
    EXPECT_TRUE(controller->people().customersWithoutFigures.value());
    // The POS reply has no pagination, so the total of 1 from the first load is still there
    // although two customers are now listed.
    EXPECT_EQ(controller->people().customersPagination.value().value("total").toLongLong(), 1);
    EXPECT_FALSE(controller->people().isCustomersLoading.value());

    // A book refused (a 503, or "status": false) is the book's failure: the
    // book shown stays, the load answers why (the page says it), and no
    // other list stands in.
    const int searches = backend.count("GET", "/api/v1/pos/customers");
    backend.on("GET", "/api/v1/customers", FixtureReply::json(R"({"message": "Service Unavailable"})", 503));
    // Clearing the history first makes the emptiness check below speak for this load alone: the
    // failure is returned to the caller and raises no notice.
    notice::clearHistory();
    const Result<Done> refused = await(controller->people().fetchCustomersApi());
    ASSERT_FALSE(refused.has_value());
    // The returned error carries the "Failed to load customers: " prefix, while
    // customersLoadFailure holds just the backend's own message.
    EXPECT_EQ(refused.error().message, "Failed to load customers: Service Unavailable");
    EXPECT_TRUE(notice::history().isEmpty());
    EXPECT_EQ(controller->people().customers.value().size(), 2);
    EXPECT_EQ(controller->people().customersLoadFailure.value(), "Service Unavailable");
    // This refusal comes with no message, yet the failure text must still be non-empty so that the
    // page has something to show.
    backend.on("GET", "/api/v1/customers", FixtureReply::json(R"({"status": false})"));
    await(controller->people().fetchCustomersApi());
    EXPECT_EQ(controller->people().customers.value().size(), 2);
    EXPECT_FALSE(controller->people().customersLoadFailure.value().isEmpty());
    EXPECT_EQ(backend.count("GET", "/api/v1/pos/customers"), searches);

    // The book absent and the search finding none: an empty book.
    backend.on("GET", "/api/v1/customers", FixtureReply::json(R"({"message": "Not Found"})", 404));
    // Unlike a refusal, an absent book with an empty search counts as a successful load: the two
    // customers are cleared, and so is the failure text left by the earlier refusals.
    backend.on("GET", "/api/v1/pos/customers", FixtureReply::json(R"({"status": true, "customers": []})"));
    await(controller->people().fetchCustomersApi());
    EXPECT_TRUE(controller->people().customers.value().isEmpty());
    EXPECT_TRUE(controller->people().customersLoadFailure.value().isEmpty());
}

TEST_F(ControllerSubViewLoadsTest, StaffLoadFillsRolesAndKeepsTheListWhenRefused)
{
    // A mapping is put in beforehand to show that the load merges into roleNameMap and does not
    // replace it; "Old" must still resolve afterwards.
    controller->session().roleNameMap = QMap<QString, QString>{{"Old", "old"}};
    // Four roles give two names. The first shows its display name, "chef" has none and shows its
    // name, the second "Waiter" is a duplicate, and the blank one is dropped. The duplicate has no
    // name of its own and must not overwrite the "waiter_2" mapping.
    backend.on("GET", "/api/v1/staff", FixtureReply::json(R"({"roles": [
        {"name": "waiter_2", "display_name": "Waiter"}, {"name": "chef"}, {"display_name": "Waiter"}, {"name": ""}],
        "employees": [{"id": 1, "name": "Sam"}]})"));
    await(controller->people().fetchStaffApi());
    EXPECT_EQ(controller->session().roleNames.value(), (QStringList{"Waiter", "chef"}));
    const auto map = controller->session().roleNameMap.value();
    EXPECT_EQ(map.value("Waiter"), "waiter_2");
    // The raw name is a key as well, so a role resolves to the same value from its display name or
    // its raw name.
    EXPECT_EQ(map.value("waiter_2"), "waiter_2");
    EXPECT_EQ(map.value("Old"), "old");
    EXPECT_EQ(controller->people().staff.value().size(), 1);

    backend.on("GET", "/api/v1/staff", FixtureReply::json(R"({"status": false, "message": "Connection error: refused"})"));
    await(controller->people().fetchStaffApi());
    EXPECT_EQ(controller->people().staff.value().size(), 1);
    EXPECT_FALSE(controller->people().isStaffLoading.value());
}

TEST_F(ControllerSubViewLoadsTest, DeliveryExecutivesAndPhoneCodes)
{
    // Here the list and its meta sit together inside "data", not at the top level as in the
    // customers reply.
    backend.on("GET", "/api/v1/delivery-executives", FixtureReply::json(R"({"status": true,
        "data": {"executives": [{"id": 1, "name": "Raju"}], "meta": {"total_count": 1}}})"));
    // Codes arrive as numbers or strings, with or without the plus. Each is brought to the "+"
    // form before duplicates are removed, so 91 and "+91" become one entry and "1" becomes "+1",
    // in the order first seen.
    backend.on("GET", "/api/v1/delivery-executives/phone-codes",
               FixtureReply::json(R"({"success": true, "data": [91, "+91", "+44", "1"]})"));
    await(controller->people().fetchDeliveryExecutivesApi({.status = QStringLiteral("On Delivery")}));
    await(controller->people().fetchDeliveryPhoneCodesApi());
    EXPECT_EQ(controller->people().deliveryExecutives.value().size(), 1);
    EXPECT_EQ(controller->people().deliveryMeta.value().value("total_count").toLongLong(), 1);
    EXPECT_EQ(controller->people().deliveryPhoneCodes.value(), (QStringList{"+91", "+44", "+1"}));

    backend.on("GET", "/api/v1/delivery-executives", FixtureReply::json(R"({"status": false})"));
    await(controller->people().fetchDeliveryExecutivesApi());
    EXPECT_EQ(controller->people().deliveryExecutives.value().size(), 1);
}

TEST_F(ControllerSubViewLoadsTest, TaxesFallBackToTheFormOptionsAndSeedThePosTaxes)
{
    // An empty tax list is a successful reply, but it still sends the load on to the form options,
    // where the taxes are found under "data".
    backend.on("GET", "/api/v1/taxes", FixtureReply::json(R"({"status": true, "taxes": []})"));
    backend.on("GET", "/api/v1/menu-items/form-options",
               FixtureReply::json(R"({"data": {"taxes": [{"id": 2, "tax_name": "GST", "tax_percent": 5}]}})"));
    await(controller->outlet().fetchTaxesApi());
    ASSERT_EQ(controller->outlet().taxRecords.value().size(), 1);
    ASSERT_EQ(controller->pos().posTaxes.value().size(), 1);
    EXPECT_EQ(controller->pos().posTaxes.value()[0].taxPercent, 5);

    // taxRecords follows the new reply and grows to two, while posTaxes already has an entry and
    // is left alone.
    backend.on("GET", "/api/v1/taxes", FixtureReply::json(R"({"status": true, "taxes": [
        {"id": 3, "tax_name": "VAT", "tax_percent": 12}, {"id": 4, "tax_name": "Cess", "tax_percent": 1}]})"));
    await(controller->outlet().fetchTaxesApi());
    EXPECT_EQ(controller->outlet().taxRecords.value().size(), 2);
    EXPECT_EQ(controller->pos().posTaxes.value().size(), 1); // seeded once
    EXPECT_FALSE(controller->outlet().isTaxesLoading.value());
}

TEST_F(ControllerSubViewLoadsTest, SettingsStoreTheRestaurant)
{
    // One reply feeds several places: the session's name and current restaurant, the outlet's tax
    // records, the API service's own copy of the restaurant, and the stored preferences.
    backend.on("GET", "/api/v1/restaurant-settings", FixtureReply::json(R"({"status": true, "name": "Dosa Corner",
        "taxes": [{"id": 1, "tax_name": "GST", "tax_percent": 5}], "restaurant": {"id": 4, "name": "Dosa Corner"}})"));
    EXPECT_TRUE(await(controller->outlet().fetchRestaurantSettingsApi()).has_value());
    EXPECT_EQ(controller->session().restaurantName.value(), "Dosa Corner");
    EXPECT_EQ(controller->outlet().taxRecords.value().size(), 1);
    ASSERT_TRUE(controller->session().currentRestaurant.value().has_value());
    EXPECT_EQ(Get::find<RestaurantApiService>()->currentRestaurant->id, 4);
    EXPECT_TRUE(preferences.values.contains(QString::fromLatin1(RestaurantApiService::kRestaurantKey)));

    // A load that did not bring the settings answers its kind and keeps what was read.
    const struct {
        const char *name;
        FixtureReply reply;
        ApiErrorKind kind;
    } failures[] = {
        {"refused", FixtureReply::json(R"({"status": false, "message": "Not allowed"})", 403), ApiErrorKind::refused},
        {"no answer of its own", FixtureReply::text(502, "<html>Bad gateway</html>"), ApiErrorKind::httpStatus},
    };
    for (const auto &failure : failures) {
        SCOPED_TRACE(failure.name);
        backend.on("GET", "/api/v1/restaurant-settings", failure.reply);
        const Result<Done> loaded = await(controller->outlet().fetchRestaurantSettingsApi());
        ASSERT_FALSE(loaded.has_value());
        EXPECT_EQ(loaded.error().kind, failure.kind);
        EXPECT_EQ(controller->session().restaurantName.value(), "Dosa Corner");
        EXPECT_FALSE(controller->outlet().isSettingsLoading.value());
    }

    // Answered after a sign-out: dropped, and nothing of it is kept.
    backend.on("GET", "/api/v1/restaurant-settings", FixtureReply::json(R"({"status": true, "name": "Idli House"})"));
    // The order matters here: the request must be out before the state is reset, and the reply
    // released only after it. Without the wait, the reset could come before the load had begun,
    // and a late answer would not be tested. The task is awaited last because it cannot finish
    // while its reply is held.
    auto held = backend.hold("GET", "/api/v1/restaurant-settings");
    auto task = controller->outlet().fetchRestaurantSettingsApi();
    ASSERT_TRUE(held.waitForRequest());
    controller->resetScopedState();
    held.release();
    const Result<Done> late = await(std::move(task));
    ASSERT_FALSE(late.has_value());
    EXPECT_EQ(late.error().kind, ApiErrorKind::dropped);
    // This checks only that the late name did not land; what name the reset leaves behind is not
    // fixed here.
    EXPECT_NE(controller->session().restaurantName.value(), "Idli House");
}

TEST_F(ControllerSubViewLoadsTest, ExpensesAndTheirCategoriesAndMethods)
{
    backend.on("GET", "/api/v1/expenses", FixtureReply::json(R"({"success": true, "data": [{"id": 1}],
        "meta": {"total_amount": 500}})"));
    backend.on("GET", "/api/v1/expense-categories", FixtureReply::json(R"({"success": true, "data": [{"id": 2, "name": "Gas"}]})"));
    // Ids are turned into text, so 1 becomes "1". A method without an id is kept with an empty
    // one, not dropped.
    backend.on("GET", "/api/v1/expenses/payment-methods",
               FixtureReply::json(R"({"success": true, "data": [{"id": 1, "name": "Cash"}, {"name": "UPI"}]})"));
    await(controller->money().fetchExpensesApi({.startDate = QStringLiteral("2024-01-01")}));
    await(controller->money().fetchExpenseCategoriesApi());
    await(controller->money().fetchExpensePaymentMethodsApi());
    EXPECT_EQ(controller->money().expenses.value().size(), 1);
    EXPECT_EQ(controller->money().expensesMeta.value().value("total_amount").toLongLong(), 500);
    EXPECT_EQ(controller->money().expenseCategories.value().size(), 1);
    const auto methods = controller->money().expensePaymentMethods.value();
    ASSERT_EQ(methods.size(), 2);
    EXPECT_EQ(methods[0].value("id"), "1");
    EXPECT_EQ(methods[1].value("id"), "");

    backend.on("GET", "/api/v1/expenses", FixtureReply::json(R"({"success": false})"));
    await(controller->money().fetchExpensesApi());
    EXPECT_EQ(controller->money().expenses.value().size(), 1);

    // Every page of the period is loaded; a page that fails keeps the list shown.
    const char *firstPage = R"({"success": true, "data": [{"id": 1}, {"id": 2}],
        "meta": {"current_page": 1, "last_page": 2, "per_page": 50, "total": 3}})";
    // Queued replies are used once each, in order, ahead of the standing refusal set above. The
    // first page says last_page is 2, so a second request asks for page 2, and the rows add up to
    // 2 + 1 = 3.
    backend.queue("GET", "/api/v1/expenses", FixtureReply::json(firstPage));
    backend.queue("GET", "/api/v1/expenses", FixtureReply::json(R"({"success": true, "data": [{"id": 3}]})"));
    await(controller->money().fetchExpensesApi());
    EXPECT_EQ(controller->money().expenses.value().size(), 3);
    EXPECT_EQ(backend.requests("GET", "/api/v1/expenses").last().queryValue("page"), "2");
    // The first page succeeds with two rows and the second fails. Still seeing three rows shows
    // that pages are not published until all have arrived; a partial list would have left two.
    backend.queue("GET", "/api/v1/expenses", FixtureReply::json(firstPage));
    backend.queue("GET", "/api/v1/expenses", FixtureReply::json(R"({"message": "Server Error"})", 500));
    await(controller->money().fetchExpensesApi());
    EXPECT_EQ(controller->money().expenses.value().size(), 3);
}

TEST_F(ControllerSubViewLoadsTest, ExpensePagesStopAtASessionChange)
{
    // A sign-out or branch switch while later pages are out: none of them
    // lands, no page after them is asked for, and the session now in use
    // keeps its list and flag.
    MoneyStore &money = controller->money();
    // Every page gets this same reply, so the load believes there are nine pages.
    backend.on("GET", "/api/v1/expenses", FixtureReply::json(R"({"success": true, "data": [{"id": 1}],
        "meta": {"current_page": 1, "last_page": 9, "per_page": 1, "total": 9}})"));
    auto firstPage = backend.holdNext("GET", "/api/v1/expenses");
    auto task = money.fetchExpensesApi();
    ASSERT_TRUE(firstPage.waitForRequest());
    // This hold is set before the first page is released, because the later requests go out as
    // soon as that page lands. Six of them are expected to be in flight together.
    auto laterPages = backend.holdNext("GET", "/api/v1/expenses", 6);
    firstPage.release();
    ASSERT_TRUE(laterPages.waitForRequest(6));

    controller->resetScopedState();
    // The flag is set after the reset and before the release, so if the old load cleared it on its
    // way out, the check below would fail.
    money.isExpensesLoading = true; // the session now in use has its own load under way
    laterPages.release();
    await(std::move(task));

    EXPECT_TRUE(money.expenses.value().isEmpty());
    EXPECT_FALSE(money.expensesIncomplete.value());
    EXPECT_TRUE(money.isExpensesLoading.value());
    // One first page plus six held ones make seven; pages 8 and 9 are never requested.
    EXPECT_EQ(backend.requests("GET", "/api/v1/expenses").size(), 7);
    // The flag was raised by hand with no load behind it, so it is lowered by hand too.
    money.isExpensesLoading = false;
}

TEST_F(ControllerSubViewLoadsTest, InvoiceTemplatesToastWhenRefused)
{
    backend.on("GET", "/api/v1/invoice-templates", FixtureReply::json(R"({"status": true, "active_template_id": "classic",
        "data": [{"id": "classic", "name": "Classic"}, {"id": "modern", "name": "Modern"}]})"));
    await(controller->outlet().fetchInvoiceTemplates());
    EXPECT_EQ(controller->outlet().invoiceTemplates.value().size(), 2);
    EXPECT_EQ(controller->outlet().activeInvoiceTemplate.value(), "classic");
    EXPECT_FALSE(controller->outlet().isInvoiceTemplatesLoading.value());

    backend.on("GET", "/api/v1/invoice-templates", FixtureReply::json(R"({"status": false})"));
    // Turning the loading flag off does not silence the failure: the toast still appears, with the
    // plain text because the reply brings no message, and both templates stay listed.
    await(controller->outlet().fetchInvoiceTemplates({.showLoading = false}));
    EXPECT_EQ(lastToastText(), "Failed to load invoice templates");
    EXPECT_EQ(controller->outlet().invoiceTemplates.value().size(), 2);
}

} // namespace
} // namespace dinevo::test
