// Customers and delivery executives.

#include "backoffice_fixture.h"
#include "restaurant/controllers/stores/people_store.h"

#include <algorithm>

namespace dinevo::test {
namespace {

class BackOfficePeopleTest : public BackOfficeTest {};

TEST_F(BackOfficePeopleTest, OperationsSendTheirRequestsAndTellTheOutcome)
{
    const OperationCase cases[] = {
        {"add customer", "POST", "/api/v1/customers",
         [this](RestaurantController &c) {
             backend.on("GET", "/api/v1/customers", FixtureReply::json(R"({"status": true, "customers": []})"));
             await(c.people().addCustomerApi(QStringLiteral(" Ravi "), QStringLiteral("98765 43210"),
                                    QStringLiteral("ravi@example.com"), QStringLiteral(" 12 MG Road ")));
         },
         // Adding answers its result and says nothing: the dialog that asked says it.
         {"name", "phone", "phone_code", "email", "delivery_address"}, jsonOf(R"({"status": true})"), QString(),
         jsonOf(R"({"status": false, "message": "Invalid", "errors": {"phone": ["Phone already used", "x"]}})"),
         QString(), QString()},
        {"update customer", "PUT", "/api/v1/customers/c7",
         [](RestaurantController &c) {
             await(c.people().updateCustomerApi(QStringLiteral("c7"), QStringLiteral("Ravi"), QStringLiteral("9876543210"),
                                       QString(), QString()));
         },
         {"name", "phone", "phone_code", "email", "delivery_address"}, // emptied ones too: cleared
         jsonOf(R"({"success": true})"), QStringLiteral("Ravi updated successfully"),
         jsonOf(R"({"status": false})"), QStringLiteral("Failed to update customer"), QStringLiteral("Connection error: ")},
        {"delete customer", "DELETE", "/api/v1/customers/c7",
         [](RestaurantController &c) { await(c.people().deleteCustomerApi(QStringLiteral("c7"), QStringLiteral("Ravi"))); }, {},
         jsonOf(R"({"status": true})"), QStringLiteral("Ravi removed from customers"),
         jsonOf(R"({"status": false, "error": "Customer has orders"})"), QStringLiteral("Customer has orders"),
         QStringLiteral("Connection error: ")},
        {"add executive", "POST", "/api/v1/delivery-executives",
         [](RestaurantController &c) {
             await(c.people().addDeliveryExecutive(QStringLiteral("Arjun"), QStringLiteral("9876543210"), QStringLiteral("+91"),
                                          QStringLiteral("Available")));
         },
         {"name", "phone", "phone_code", "status"}, jsonOf(R"({"success": true})"), QString(),
         jsonOf(R"({"success": false, "errors": {"phone": "Phone is required"}})"), QStringLiteral("Phone is required"),
         QStringLiteral("Connection error: ")},
        {"update executive", "PUT", "/api/v1/delivery-executives/4",
         [](RestaurantController &c) {
             await(c.people().updateDeliveryExecutive(QStringLiteral("4"), QStringLiteral("Arjun"), QStringLiteral("98765"),
                                             QStringLiteral("+91"), QStringLiteral("On Delivery")));
         },
         {"name", "phone", "phone_code", "status"}, jsonOf(R"({"status": true})"), QString(),
         jsonOf(R"({"success": false})"), QStringLiteral("Failed to update delivery executive"),
         QStringLiteral("Connection error: ")},
        {"delete executive", "DELETE", "/api/v1/delivery-executives/4",
         [](RestaurantController &c) { await(c.people().deleteDeliveryExecutive(QStringLiteral("4"))); }, {},
         jsonOf(R"({"success": true})"), QString(), jsonOf(R"({"success": false, "message": "Out on a delivery"})"),
         QStringLiteral("Out on a delivery"), QStringLiteral("Connection error: ")},
    };
    for (const auto &op : cases)
        runCase(op);
}

TEST_F(BackOfficePeopleTest, PhoneNumbersGoOutAsDigitsWithoutTheirCountryCode)
{
    const struct {
        const char *phone, *code, *number, *sentCode;
    } rows[] = {
        {"+91 98765 43210", "91", "9876543210", "91"},
        {"9198765432", "91", "9198765432", "91"}, // ten digits beginning with 91 stay whole
        {"44 7911 123456", "+44", "7911123456", "44"},
        {"447911123456", "", "447911123456", ""},
        {"(080) 2222-3333", "+91", "08022223333", "91"},
    };
    for (const auto &row : rows) {
        const auto [code, number] = PeopleStore::_phoneForBackend(QString::fromLatin1(row.phone),
                                                                           QString::fromLatin1(row.code));
        EXPECT_EQ(number, QString::fromLatin1(row.number)) << row.phone;
        EXPECT_EQ(code, QString::fromLatin1(row.sentCode)) << row.phone;
    }

    backend.on("POST", "/api/v1/customers", FixtureReply::json(R"({"status": true})"));
    await(c().people().addCustomerApi(QStringLiteral("Meera"), QStringLiteral("+91 98765 43210"), QStringLiteral("  "), QString()));
    EXPECT_TRUE(jsonEquals(backend.last("POST", "/api/v1/customers")->json(),
                           R"({"name": "Meera", "phone": "9876543210", "phone_code": "91"})"));

    backend.on("POST", "/api/v1/delivery-executives", FixtureReply::json(R"({"status": true})"));
    await(c().people().addDeliveryExecutive(QStringLiteral(" Sam "), QStringLiteral("+44 7911 123456"), QStringLiteral("+44"),
                                   QStringLiteral("On Delivery")));
    EXPECT_TRUE(jsonEquals(backend.last("POST", "/api/v1/delivery-executives")->json(),
                           R"({"name": "Sam", "phone": "7911123456", "phone_code": "44", "status": "on_delivery"})"));
}

TEST_F(BackOfficePeopleTest, RiderPhoneCodesCarryAPlusOnceEach)
{
    backend.on("GET", "/api/v1/delivery-executives/phone-codes",
               FixtureReply::json(R"({"success": true, "data": [91, "+91", "44"]})"));
    await(c().people().fetchDeliveryPhoneCodesApi());
    EXPECT_EQ(c().people().deliveryPhoneCodes.value(), (QStringList{"+91", "+44"}));

    backend.on("GET", "/api/v1/delivery-executives/phone-codes", FixtureReply::json(R"({"status": true, "data": ["1"]})"));
    await(c().people().fetchDeliveryPhoneCodesApi());
    EXPECT_EQ(c().people().deliveryPhoneCodes.value(), (QStringList{"+91", "+44"})); // "success" alone counts
}

TEST_F(BackOfficePeopleTest, SavedCustomerReloadsTheBookAndDeleteRemovesIt)
{
    backend.on("POST", "/api/v1/customers", FixtureReply::json(R"({"status": true})"));
    backend.on("GET", "/api/v1/customers", FixtureReply::json(R"({"status": true, "customers": [
        {"id": 1, "name": "Ravi"}, {"id": 2, "name": "Meera"}], "pagination": {"current_page": 1, "last_page": 1}})"));
    EXPECT_TRUE(await(c().people().addCustomerApi(QStringLiteral("Meera"), QStringLiteral("9876543210"), {}, {})));
    ASSERT_EQ(c().people().customers.value().size(), 2); // reloaded before the result

    backend.on("DELETE", "/api/v1/customers/1", FixtureReply::json(R"({"success": true})"));
    EXPECT_TRUE(await(c().people().deleteCustomerApi(QStringLiteral("1"), QStringLiteral("Ravi"))));
    ASSERT_EQ(c().people().customers.value().size(), 1);
    EXPECT_EQ(c().people().customers.value()[0].name, QStringLiteral("Meera"));

    backend.on("DELETE", "/api/v1/customers/2", FixtureReply::json(R"({"status": false})"));
    EXPECT_FALSE(await(c().people().deleteCustomerApi(QStringLiteral("2"), QStringLiteral("Meera"))));
    EXPECT_EQ(c().people().customers.value().size(), 1);
}

TEST_F(BackOfficePeopleTest, CustomerBookLoadsEveryPage)
{
    backend.on("GET", "/api/v1/customers", [](const RecordedRequest &request) {
        const int page = request.queryValue(QStringLiteral("page")).toInt();
        if (page == 3 && request.queryValue(QStringLiteral("search")).isEmpty())
            return FixtureReply::json(R"({"status": false, "message": "Server busy"})", 503);
        Json reply = {{"status", true}, {"customers", Json::array()},
                      {"pagination", {{"current_page", page}, {"last_page", 3}, {"per_page", 100}}}};
        for (int i = 0; i < (page < 3 ? 15 : 4); ++i)
            reply["customers"].push_back({{"id", page * 100 + i}, {"name", "C"}});
        return FixtureReply::json(reply);
    });

    await(c().people().fetchCustomersApi({.search = QStringLiteral(" ravi ")}));
    EXPECT_EQ(c().people().customers.value().size(), 34);
    EXPECT_EQ(c().people().customers.value().last().id, QStringLiteral("303"));
    // Pages 2 and 3 are asked at once: they may reach the backend in either order.
    const auto pages = backend.requests("GET", "/api/v1/customers");
    ASSERT_EQ(pages.size(), 3);
    const auto third = std::find_if(pages.begin(), pages.end(), [](const RecordedRequest &request) {
        return request.queryValue(QStringLiteral("page")) == QStringLiteral("3");
    });
    ASSERT_NE(third, pages.end());
    EXPECT_EQ(third->queryItems(), (QList<std::pair<QString, QString>>{
                                       {"page", "3"}, {"per_page", "100"}, {"search", "ravi"}}));
    EXPECT_EQ(c().people().customersPagination.value().value(QStringLiteral("current_page")).toInt(), 1);

    // A page that cannot be had fails the load: the whole book shown stays, and the user is told.
    await(c().people().fetchCustomersApi());
    EXPECT_EQ(c().people().customers.value().size(), 34);
    EXPECT_EQ(lastToastText(), QStringLiteral("Failed to load customers"));
    EXPECT_FALSE(c().people().isCustomersLoading.value());
}

TEST_F(BackOfficePeopleTest, CustomerOrderHistory)
{
    backend.on("GET", "/api/v1/customers/7/orders", FixtureReply::json(R"({"status": true, "orders": [
        {"id": 31, "order_number": "31", "total": 250.5}, 5]})"));
    const auto orders = await(c().people().fetchCustomerOrdersApi(QStringLiteral("7")));
    ASSERT_EQ(orders.size(), 1);
    EXPECT_EQ(orders[0].id, 31);
    EXPECT_EQ(backend.last("GET", "/api/v1/customers/7/orders")->queryValue(QStringLiteral("per_page")), QStringLiteral("15"));

    backend.on("GET", "/api/v1/customers/7/orders", FixtureReply::json(R"({"success": true, "orders": []})"));
    EXPECT_TRUE(await(c().people().fetchCustomerOrdersApi(QStringLiteral("7"))).isEmpty());
    EXPECT_EQ(toastCount(), 0);
}

TEST_F(BackOfficePeopleTest, ExecutiveDeleteKeepsTheRiderWhenRefused)
{
    RestaurantDeliveryExecutive rider;
    rider.id = QStringLiteral("4");
    rider.name = QStringLiteral("Arjun");
    c().people().deliveryExecutives = QList<RestaurantDeliveryExecutive>{rider};
    backend.on("DELETE", "/api/v1/delivery-executives/4",
               FixtureReply::json(R"({"status": false, "message": "Rider is on a delivery"})"));
    EXPECT_FALSE(await(c().people().deleteDeliveryExecutive(QStringLiteral("4"))));
    EXPECT_EQ(c().people().deliveryExecutives.value().size(), 1);
    EXPECT_EQ(lastToastText(), QStringLiteral("Rider is on a delivery"));

    backend.on("DELETE", "/api/v1/delivery-executives/4", FixtureReply::json(R"({"status": true})"));
    EXPECT_TRUE(await(c().people().deleteDeliveryExecutive(QStringLiteral("4"))));
    EXPECT_TRUE(c().people().deliveryExecutives.value().isEmpty());
}

} // namespace
} // namespace dinevo::test
