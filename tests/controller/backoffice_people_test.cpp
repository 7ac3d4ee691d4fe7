// Customers, delivery executives and staff.

#include "backoffice_fixture.h"
#include "restaurant/controllers/stores/people_store.h"

#include <algorithm>

namespace dinevo::test {
namespace {

class BackOfficePeopleTest : public BackOfficeTest {};

// The lists the operations act on: a customer, a rider and two staff members.
void showPeople(RestaurantController &c)
{
    RestaurantCustomer customer;
    customer.id = QStringLiteral("c7");
    customer.name = QStringLiteral("Ravi");
    c.people().customers = QList<RestaurantCustomer>{customer};
    RestaurantDeliveryExecutive rider;
    rider.id = QStringLiteral("4");
    rider.name = QStringLiteral("Arjun");
    c.people().deliveryExecutives = QList<RestaurantDeliveryExecutive>{rider};
    QList<RestaurantStaff> staff;
    for (const auto &[id, name] : {std::pair{"1", "Asha"}, std::pair{"2", "Ravi"}}) {
        RestaurantStaff member;
        member.id = QString::fromLatin1(id);
        member.name = QString::fromLatin1(name);
        member.roleName = QStringLiteral("Waiter");
        staff << member;
    }
    c.people().staff = staff;
}

// Every people operation that answers a Result: what it sends, and for each
// way it can end (taken, refused, no connection, no answer in time, answered
// after a sign-out) the kind, status and text it answers, and the lists it
// leaves. None shows anything: the screen that asked says it.
TEST_F(BackOfficePeopleTest, OperationsSendTheirRequestsAndAnswerWhatCameOfThemSilently)
{
    const QList<SilentRow> rows = {
        {"add customer", "POST", "/api/v1/customers",
         [](RestaurantController &c) {
             return c.people().addCustomerApi(" Ravi ", "98765 43210", "ravi@example.com", " 12 MG Road ");
         },
         {"name", "phone", "phone_code", "email", "delivery_address"}, jsonOf(R"({"status": true})"),
         jsonOf(R"({"status": false, "message": "Invalid", "errors": {"phone": ["Phone already used", "x"]}})"),
         "Phone already used", "/api/v1/customers"},
        {"update customer", "PUT", "/api/v1/customers/c7",
         [](RestaurantController &c) { return c.people().updateCustomerApi("c7", "Ravi", "9876543210", "", ""); },
         {"name", "phone", "phone_code", "email", "delivery_address"}, // emptied ones too: cleared
         jsonOf(R"({"success": true})"), jsonOf(R"({"status": false})"), "Failed to update customer",
         "/api/v1/customers"},
        {"delete customer", "DELETE", "/api/v1/customers/c7",
         [](RestaurantController &c) { return c.people().deleteCustomerApi("c7"); }, {}, jsonOf(R"({"status": true})"),
         jsonOf(R"({"status": false, "error": "Customer has orders"})"), "Customer has orders", "", showPeople},
        {"add executive", "POST", "/api/v1/delivery-executives",
         [](RestaurantController &c) { return c.people().addDeliveryExecutive("Arjun", "9876543210", "+91", "Available"); },
         {"name", "phone", "phone_code", "status"}, jsonOf(R"({"success": true})"),
         jsonOf(R"({"success": false, "errors": {"phone": "Phone is required"}})"), "Phone is required",
         "/api/v1/delivery-executives"},
        {"update executive", "PUT", "/api/v1/delivery-executives/4",
         [](RestaurantController &c) {
             return c.people().updateDeliveryExecutive("4", "Arjun", "98765", "+91", "On Delivery");
         },
         {"name", "phone", "phone_code", "status"}, jsonOf(R"({"status": true})"), jsonOf(R"({"success": false})"),
         "Failed to update delivery executive", "/api/v1/delivery-executives"},
        {"delete executive", "DELETE", "/api/v1/delivery-executives/4",
         [](RestaurantController &c) { return c.people().deleteDeliveryExecutive("4"); }, {},
         jsonOf(R"({"success": true})"), jsonOf(R"({"success": false, "message": "Out on a delivery"})"),
         "Out on a delivery", "", showPeople},
        {"add staff", "POST", "/api/v1/staff",
         [](RestaurantController &c) {
             return c.people().addStaff({.email = "asha@example.com", .name = "Asha", .password = "s3cretpass",
                                         .phone = "98765 43210", .phoneCode = "+91", .role = "Waiter"});
         },
         {"name", "role", "role_name", "phone", "phone_number", "email", "phone_code", "password", "password_confirmation"},
         jsonOf(R"({"status": true})"),
         jsonOf(R"({"status": false, "message": "Invalid", "errors": {"email": ["Email taken"]}})"), "Email taken",
         "/api/v1/staff", showPeople},
        // Shown at once: every end but taken puts the member back as it was.
        {"edit staff", "PUT", "/api/v1/staff/2",
         [](RestaurantController &c) {
             return c.people().updateStaff({.email = "r@x.com", .id = "2", .name = "Ravi K", .password = "n3wpassw0rd",
                                            .phone = "98", .phoneCode = "+91", .role = "Waiter"});
         },
         {"name", "role", "role_name", "phone", "phone_number", "email", "phone_code", "password", "password_confirmation"},
         jsonOf(R"({"success": true})"), jsonOf(R"({"status": false, "message": "Details refused"})"), "Details refused",
         "/api/v1/staff", showPeople},
        // Taken off at once: every end but taken brings the member back.
        {"delete staff", "DELETE", "/api/v1/staff/2",
         [](RestaurantController &c) { return c.people().deleteStaff("2"); }, {}, jsonOf(R"({"success": true})"),
         jsonOf(R"({"status": false, "error": "Cannot remove the owner"})"), "Cannot remove the owner", "", showPeople},
    };
    for (const SilentRow &row : rows)
        runSilently(row, [this] {
            backend.on("GET", "/api/v1/customers", FixtureReply::json(R"({"status": true, "customers": []})"));
            backend.on("GET", "/api/v1/delivery-executives", FixtureReply::json(R"({"status": true, "data": []})"));
            backend.on("GET", "/api/v1/staff", FixtureReply::json(R"({"status": true, "data": []})"));
            backend.on("GET", "/api/v1/pos/waiters", FixtureReply::json(R"({"status": true, "waiters": []})"));
            backend.on("PUT", "/api/v1/staff/2/role", FixtureReply::json(R"({"status": true})"));
        }, [](RestaurantController &c) {
            QStringList shown;
            for (const RestaurantCustomer &customer : c.people().customers.value())
                shown << "customer " + customer.id + " " + customer.name;
            for (const RestaurantDeliveryExecutive &rider : c.people().deliveryExecutives.value())
                shown << "rider " + rider.id + " " + rider.name;
            for (const RestaurantStaff &member : c.people().staff.value())
                shown << "staff " + member.id + " " + member.name + " " + member.roleName;
            return shown;
        });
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
    EXPECT_TRUE(await(c().people().deleteCustomerApi(QStringLiteral("1"))).has_value());
    ASSERT_EQ(c().people().customers.value().size(), 1);
    EXPECT_EQ(c().people().customers.value()[0].name, QStringLiteral("Meera"));

    backend.on("DELETE", "/api/v1/customers/2", FixtureReply::json(R"({"status": false})"));
    EXPECT_FALSE(await(c().people().deleteCustomerApi(QStringLiteral("2"))).has_value());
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

    // A page that cannot be had fails the load: the whole book shown stays,
    // and the load answers what the page tells the user; it says nothing.
    notice::clearHistory();
    const Result<Done> partly = await(c().people().fetchCustomersApi());
    ASSERT_FALSE(partly.has_value());
    EXPECT_EQ(partly.error().message, QStringLiteral("Failed to load customers"));
    EXPECT_EQ(c().people().customers.value().size(), 34);
    EXPECT_TRUE(notice::history().isEmpty()) << lastToastText().toStdString();
    EXPECT_FALSE(c().people().isCustomersLoading.value());
}

// A customer's orders, or why they did not come: a failed load never reads
// as a customer without orders, and the load says nothing (the dialog does).
TEST_F(BackOfficePeopleTest, CustomerOrderHistory)
{
    const QString path = QStringLiteral("/api/v1/customers/7/orders");
    struct Row {
        const char *name;
        std::function<void()> serve;
        std::optional<QList<qint64>> orders; // none: a failure of `kind`
        ApiErrorKind kind = ApiErrorKind::refused;
        bool signOutMeanwhile = false;
    };
    const Row rows[] = {
        {"orders", [&] {
             backend.on("GET", path, FixtureReply::json(R"({"status": true, "orders": [
                 {"id": 31, "order_number": "31", "total": 250.5}, 5]})"));
         }, QList<qint64>{31}},
        {"none", [&] { backend.on("GET", path, FixtureReply::json(R"({"status": true, "orders": []})")); },
         QList<qint64>{}},
        {"refused", [&] {
             backend.on("GET", path, FixtureReply::json(R"({"status": false, "message": "Customer not found"})", 404));
         }, std::nullopt, ApiErrorKind::refused},
        {"no list", [&] { backend.on("GET", path, FixtureReply::json(R"({"success": true, "orders": []})")); },
         std::nullopt, ApiErrorKind::refused},
        {"server error", [&] { backend.on("GET", path, FixtureReply::text(502, "<html>Bad gateway</html>")); },
         std::nullopt, ApiErrorKind::httpStatus},
        {"no connection", [] { AppSettings::setBackendBaseUrl(FixtureBackend::closedBaseUrl()); }, std::nullopt,
         ApiErrorKind::httpStatus},
        {"answered after a sign-out", [&] {
             backend.on("GET", path, FixtureReply::json(R"({"status": true, "orders": [{"id": 31}]})"));
         }, std::nullopt, ApiErrorKind::dropped, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        backend.reset();
        AppSettings::setBackendBaseUrl(backend.baseUrl());
        row.serve();
        notice::clearHistory();
        std::optional<HeldReplies> held;
        if (row.signOutMeanwhile)
            held = backend.hold("GET", path);
        auto task = c().people().fetchCustomerOrdersApi(QStringLiteral("7"));
        if (held) {
            ASSERT_TRUE(held->waitForRequest());
            c().resetScopedState();
            held->release();
        }
        const Result<QList<CustomerOrder>> answer = await(std::move(task));
        if (row.orders) {
            ASSERT_TRUE(answer.has_value()) << answer.error().message.toStdString();
            QList<qint64> ids;
            for (const CustomerOrder &order : *answer)
                ids << order.id;
            EXPECT_EQ(ids, *row.orders);
            EXPECT_EQ(backend.last("GET", path)->queryValue(QStringLiteral("per_page")), QStringLiteral("15"));
        } else {
            ASSERT_FALSE(answer.has_value());
            EXPECT_EQ(answer.error().kind, row.kind);
        }
        EXPECT_EQ(toastCount(), 0) << lastToastText().toStdString();
    }
}

TEST_F(BackOfficePeopleTest, ExecutiveDeleteKeepsTheRiderWhenRefused)
{
    RestaurantDeliveryExecutive rider;
    rider.id = QStringLiteral("4");
    rider.name = QStringLiteral("Arjun");
    c().people().deliveryExecutives = QList<RestaurantDeliveryExecutive>{rider};
    backend.on("DELETE", "/api/v1/delivery-executives/4",
               FixtureReply::json(R"({"status": false, "message": "Rider is on a delivery"})"));
    const Result<Done> refused = await(c().people().deleteDeliveryExecutive(QStringLiteral("4")));
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().message, QStringLiteral("Rider is on a delivery"));
    EXPECT_EQ(c().people().deliveryExecutives.value().size(), 1);

    backend.on("DELETE", "/api/v1/delivery-executives/4", FixtureReply::json(R"({"status": true})"));
    EXPECT_TRUE(await(c().people().deleteDeliveryExecutive(QStringLiteral("4"))).has_value());
    EXPECT_TRUE(c().people().deliveryExecutives.value().isEmpty());
}

} // namespace
} // namespace dinevo::test
