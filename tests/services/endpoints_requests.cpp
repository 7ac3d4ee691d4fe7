// Every endpoint operation of the backend client against the fixture backend:
// method, path, query (in order) and JSON body (keys in order, values with
// their JSON types). One table, one request per operation.

#include "platform/app_settings.h"
#include "restaurant/models/json_value.h"
#include "restaurant/models/restaurant_dashboard_model.h"
#include "restaurant/models/restaurant_models.h"
#include "restaurant/models/restaurant_pos_models.h"
#include "restaurant/services/restaurant_api_service.h"
#include "restaurant/services/secure_credential_store.h"
#include "support/await.h"
#include "support/fixture_backend.h"

#include <nlohmann/json.hpp>

#include <functional>

using namespace dinevo;
using dinevo::test::FixtureReply;

namespace {

using Api = RestaurantApiService;
using Query = QList<std::pair<QString, QString>>;

// Each TEST_F gets its own instance of this fixture, so the fixture backend and the service start
// fresh for each test. Within the big table test, however, one service and one backend serve all
// the rows, so the loop there has to clear the backend itself between rows.
class EndpointRequestsTest : public ::testing::Test {
protected:
    // The base URL is a setting outside the fixture, so it has to point at this test's backend
    // before a request goes out. The order here puts the setting first and the service second, so
    // it holds whether the service looks at the URL when it is built or later.
    void SetUp() override
    {
        AppSettings::setBackendBaseUrl(backend.baseUrl());
        // The service gets a new in-memory store for each test and the fixture keeps no handle to
        // it, so credentials cannot carry over from one test to the next.
        api = std::make_unique<RestaurantApiService>(std::make_shared<MemoryCredentialStore>());
        // The token is set directly, without a login request, which keeps the backend's record
        // free of calls that are not under test. The table loop expects the same text back as
        // "Bearer tok-1", so the two literals have to change together.
        api->token = QStringLiteral("tok-1");
    }
    // The setting outlives the fixture object, so without this reset later tests in the process
    // would still see the URL of a backend that is gone. GoogleTest also runs TearDown after a
    // failed assertion in the test body, and before the members below are destroyed.
    void TearDown() override { AppSettings::reset(); }

    // Declared before the service on purpose of lifetime: members are destroyed in reverse order,
    // so the service goes away while the backend it talks to still exists.
    test::FixtureBackend backend;
    // Held by pointer because the service is built in SetUp, after the base URL is in place. A
    // plain member would be constructed before SetUp runs.
    std::unique_ptr<RestaurantApiService> api;
};

// Waits for the task and throws its result away. The template lets operations with different
// result types share the single signature void(Api &) that a table row needs. The wait matters:
// the loop reads the recorded requests straight after the call, so the request must have been made
// by then. A QCoro task can only be moved, hence the by-value parameter and std::move.
template <class T> void drop(QCoro::Task<T> task)
{
    (void)test::await(std::move(task));
}

// Lists the keys of the top level only, in the order in which Json iterates them; keys of nested
// objects are not looked at. The order check in the table test has meaning only while Json keeps
// insertion order. With nlohmann's default json type, which sorts its keys, both sides would come
// out sorted and a reordered body would pass unnoticed.
QStringList keysOf(const Json &object)
{
    QStringList keys;
    // Anything but an object gives an empty list. The test is needed because items() also works on
    // arrays, where it yields the indices "0", "1" and so on as if they were keys.
    if (object.is_object())
        for (const auto &[key, value] : object.items())
            keys.append(QString::fromStdString(key));
    return keys;
}

// One row of the table: the call to make and the single request expected from it. Rows are filled
// in by position, so a new member belongs at the end with a default, or the existing rows shift. A
// row that sets a reply but expects no body has to spell out the nullptr for the body, as the
// getPosMenus row does.
struct Case {
    // Only a label for failure messages. Nothing is looked up by it, so several rows can exercise
    // the same operation with different arguments, told apart by a suffix such as "getOrders none"
    // and "getOrders all".
    const char *name;
    // Takes the service as a parameter instead of capturing it, so the rows do not depend on the
    // fixture's members and the loop decides which service is used.
    std::function<void(Api &)> call;
    QByteArray method;
    // Written in its percent-encoded form, because the same string both registers the reply and is
    // compared with the recorded path. In the updateTable row the table id "T 1/2" therefore
    // appears as T%201%2F2.
    QString path;
    // Holds decoded values: the customer search row lists " Ra&vi " as plain text, ampersand and
    // blanks included. The list is compared as a whole, so the order of the parameters counts, and
    // an empty list means that the request must carry no parameters. Numbers and flags are text
    // here, as in {"page", "1"} or {"all", "true"}.
    Query query;
    // An empty object and no body are different expectations. callWaiterApi with neither hash nor
    // table must still send {}, while restartWhatsAppApi must send no bytes at all.
    const char *body = nullptr;  // JSON text; nullptr: no body at all
    // The getPosMenus and getPosItems rows set this to a list with one entry in place of the plain
    // success. They are held to exactly one request like the other rows.
    const char *reply = nullptr; // the backend's reply; nullptr: a plain success
};

// Builds both arguments from raw JSON text, so a row can show the input and the expected body in
// the same notation. The number types follow the text: 250.0 parses as floating point and 250 as
// an integer, and "20.00" stays a string. Malformed text makes parse throw, which fails the test
// instead of sending a half-built body.
Json jsonOf(const char *text)
{
    return Json::parse(text);
}

} // namespace

// Runs the rows in turn against one backend. The checks inside the loop are EXPECTs, so a wrong
// row is reported and the remaining rows still run. To cover a new operation, add a row; the loop
// needs no change as long as the operation sends one request and carries the bearer token.
// Operations that upload files or send several requests do not fit this scheme and are tested with
// the multipart helpers instead.
TEST_F(EndpointRequestsTest, EveryOperationSendsItsMethodPathQueryAndBody)
{
    // Repeated operations pin down argument rules that differ between endpoints. getOrders drops
    // the status only for the exact text "all"; "All" is sent as it is. getDeliveryExecutives
    // drops "All" and turns "On Leave" into "on_leave". getCustomers trims "  Asha K " to "Asha K"
    // and drops a blank search, while getPosCustomers sends its search untrimmed. Ids keep their
    // JSON type in a body: createTable sends area 3 as a number, updateTable sends "3" as a
    // string. updateProfile given the path of a file that does not exist still sends its fields as
    // JSON.
    const QList<Case> cases = {
        // ---- dashboard and order register
        {"getDashboardData", [](Api &a) { drop(a.getDashboardData()); }, "GET", "/api/v1/dashboard", {}},
        {"getOrders none", [](Api &a) { drop(a.getOrders()); }, "GET", "/api/v1/orders", {{"date_range", "today"}}},
        {"getOrders all", [](Api &a) { drop(a.getOrders("all")); }, "GET", "/api/v1/orders", {{"date_range", "today"}}},
        {"getOrders All", [](Api &a) { drop(a.getOrders("All")); }, "GET", "/api/v1/orders",
         {{"date_range", "today"}, {"status", "All"}}},
        {"getOrders draft", [](Api &a) { drop(a.getOrders("draft")); }, "GET", "/api/v1/orders",
         {{"date_range", "today"}, {"status", "draft"}}},
        {"getOrderDetails", [](Api &a) { drop(a.getOrderDetails(42)); }, "GET", "/api/v1/orders/42", {}},
        {"deleteOrderApi", [](Api &a) { drop(a.deleteOrderApi(42)); }, "DELETE", "/api/v1/orders/42", {}},
        {"updateOrderStatusApi", [](Api &a) { drop(a.updateOrderStatusApi(42, "food_ready")); }, "PUT",
         "/api/v1/orders/42/status", {}, R"({"order_status": "food_ready", "status": "food_ready"})"},
        {"markOrderAsPaidApi", [](Api &a) { drop(a.markOrderAsPaidApi(42, "upi")); }, "POST",
         "/api/v1/orders/42/status", {},
         R"({"order_status": "paid", "status": "paid", "is_paid": 1, "payment_method": "upi"})"},
        {"getOrderCancelReasons", [](Api &a) { drop(a.getOrderCancelReasons()); }, "GET",
         "/api/v1/orders/cancel-reasons", {}},
        // ---- POS catalogue
        {"getPosMenus", [](Api &a) { drop(a.getPosMenus()); }, "GET", "/api/v1/pos/menus", {}, nullptr,
         R"({"status": true, "menus": [{"id": 1}]})"},
        {"getPosItems", [](Api &a) { drop(a.getPosItems()); }, "GET", "/api/v1/pos/items", {}, nullptr,
         R"({"status": true, "items": [{"id": 1}]})"},
        {"getPosItems menu", [](Api &a) { drop(a.getPosItems(QStringLiteral("7"))); }, "GET", "/api/v1/pos/items",
         {{"menu_id", "7"}}, nullptr, R"({"status": true, "items": [{"id": 1}]})"},
        {"getPosCategories", [](Api &a) { drop(a.getPosCategories()); }, "GET", "/api/v1/pos/categories", {}},
        {"getPosTables", [](Api &a) { drop(a.getPosTables()); }, "GET", "/api/v1/pos/tables", {}},
        {"getPosOrderTypes", [](Api &a) { drop(a.getPosOrderTypes()); }, "GET", "/api/v1/pos/order-types", {}},
        {"getPosDeliveryPlatforms", [](Api &a) { drop(a.getPosDeliveryPlatforms()); }, "GET",
         "/api/v1/pos/delivery-platforms", {}},
        {"getPosTaxes", [](Api &a) { drop(a.getPosTaxes()); }, "GET", "/api/v1/pos/taxes", {}},
        {"getPosWaiters", [](Api &a) { drop(a.getPosWaiters()); }, "GET", "/api/v1/pos/waiters", {}},
        {"getPosPhoneCodes", [](Api &a) { drop(a.getPosPhoneCodes()); }, "GET", "/api/v1/pos/phone-codes", {}},
        {"getPosCustomers", [](Api &a) { drop(a.getPosCustomers()); }, "GET", "/api/v1/pos/customers", {}},
        {"getPosCustomers search untrimmed", [](Api &a) { drop(a.getPosCustomers(" Ra&vi ")); }, "GET",
         "/api/v1/pos/customers", {{"search", " Ra&vi "}}},
        {"getPosOrderNumber", [](Api &a) { drop(a.getPosOrderNumber()); }, "GET", "/api/v1/pos/order-number", {}},
        // ---- POS orders
        {"submitPosOrder", [](Api &a) { drop(a.submitPosOrder(jsonOf(R"({"items": [], "pax": 2})"))); }, "POST",
         "/api/v1/pos/orders", {}, R"({"items": [], "pax": 2})"},
        {"payPosOrder", [](Api &a) { drop(a.payPosOrder(9, "cash", 250.0)); }, "POST", "/api/v1/pos/orders/9/pay", {},
         R"({"payment_method": "cash", "amount": 250.0})"},
        {"getOngoingPosOrders", [](Api &a) { drop(a.getOngoingPosOrders()); }, "GET", "/api/v1/pos/orders",
         {{"status", "kot"}}},
        {"getPosOrderDetails", [](Api &a) { drop(a.getPosOrderDetails(9)); }, "GET", "/api/v1/pos/orders/9", {}},
        {"mergePosTables", [](Api &a) { drop(a.mergePosTables({3, 4}, 1)); }, "POST", "/api/v1/pos/tables/merge", {},
         R"({"target_table_id": 1, "source_table_ids": [3, 4]})"},
        {"getUpiQr", [](Api &a) { drop(a.getUpiQr(9)); }, "GET", "/api/v1/pos/orders/9/upi-qr", {}},
        // ---- KOTs
        {"getKots", [](Api &a) { drop(a.getKots()); }, "GET", "/api/v1/kots",
         {{"date_range", "today"}, {"status", "all"}}},
        {"updateKotStatus", [](Api &a) { drop(a.updateKotStatus(5, "in_kitchen")); }, "PUT", "/api/v1/kots/5/status",
         {}, R"({"status": "in_kitchen", "kot_status": "in_kitchen"})"},
        {"cancelKot", [](Api &a) { drop(a.cancelKot(5)); }, "POST", "/api/v1/kots/5/cancel", {},
         R"({"cancel_reason_text": "Cancelled from Kitchen"})"},
        {"cancelKotItem", [](Api &a) { drop(a.cancelKotItem(77)); }, "POST", "/api/v1/kots/items/77/cancel", {},
         R"({"cancel_reason_text": "Item cancelled from Kitchen"})"},
        // ---- tables, areas, QR codes
        {"getTables", [](Api &a) { drop(a.getTables()); }, "GET", "/api/v1/tables", {}},
        {"createTable", [](Api &a) { drop(a.createTable(JsonValue(qint64(3)), 6, "active", "T-9")); }, "POST",
         "/api/v1/tables", {}, R"({"table_code": "T-9", "area_id": 3, "seating_capacity": 6, "status": "active"})"},
        {"updateTable", [](Api &a) { drop(a.updateTable("3", "T 1/2", 4, "inactive", "T1")); }, "PUT",
         "/api/v1/tables/T%201%2F2", {},
         R"({"table_code": "T1", "area_id": "3", "seating_capacity": 4, "status": "inactive"})"},
        {"deleteTable", [](Api &a) { drop(a.deleteTable("12")); }, "DELETE", "/api/v1/tables/12", {}},
        {"getAreas", [](Api &a) { drop(a.getAreas()); }, "GET", "/api/v1/areas", {}},
        {"createArea", [](Api &a) { drop(a.createArea("Roof Top")); }, "POST", "/api/v1/areas", {},
         R"({"area_name": "Roof Top"})"},
        {"updateArea", [](Api &a) { drop(a.updateArea(JsonValue(qint64(2)), "Patio")); }, "PUT", "/api/v1/areas/2",
         {}, R"({"area_name": "Patio"})"},
        {"deleteArea", [](Api &a) { drop(a.deleteArea(JsonValue("a?b"))); }, "DELETE", "/api/v1/areas/a%3Fb", {}},
        {"getQrCodes", [](Api &a) { drop(a.getQrCodes()); }, "GET", "/api/v1/qrcodes", {}},
        {"regenerateTableQrCode", [](Api &a) { drop(a.regenerateTableQrCode("14")); }, "POST",
         "/api/v1/qrcodes/regenerate/14", {}},
        // ---- reservations
        {"getReservationsApi", [](Api &a) { drop(a.getReservationsApi()); }, "GET", "/api/v1/reservations", {}},
        {"createReservationApi",
         [](Api &a) { drop(a.createReservationApi(jsonOf(R"({"customer_name": "Asha", "party_size": 4})"))); },
         "POST", "/api/v1/reservations", {}, R"({"customer_name": "Asha", "party_size": 4})"},
        {"updateReservationApi",
         [](Api &a) { drop(a.updateReservationApi(JsonValue("8"), jsonOf(R"({"reservation_status": "Seated"})"))); },
         "PUT", "/api/v1/reservations/8", {}, R"({"reservation_status": "Seated"})"},
        {"deleteReservationApi", [](Api &a) { drop(a.deleteReservationApi(JsonValue(qint64(8)))); }, "DELETE",
         "/api/v1/reservations/8", {}},
        // ---- waiter requests
        {"getWaiterRequests", [](Api &a) { drop(a.getWaiterRequests()); }, "GET", "/api/v1/waiter-requests", {}},
        {"createWaiterRequest plain",
         [](Api &a) { drop(a.createWaiterRequest(jsonOf(R"({"table_number": "T1", "request_type": "Water"})"))); },
         "POST", "/api/v1/waiter-requests", {}, R"({"table_number": "T1", "request_type": "Water"})"},
        {"callWaiterApi", [](Api &a) { drop(a.callWaiterApi(QStringLiteral("h1"), JsonValue(qint64(4)))); }, "POST",
         "/api/v1/waiter-requests/call", {}, R"({"table_id": 4, "table_hash": "h1"})"},
        {"callWaiterApi neither", [](Api &a) { drop(a.callWaiterApi(std::nullopt, JsonValue())); }, "POST",
         "/api/v1/waiter-requests/call", {}, R"({})"},
        {"resolveWaiterRequestApi", [](Api &a) { drop(a.resolveWaiterRequestApi(JsonValue("r1"))); }, "POST",
         "/api/v1/waiter-requests/r1/complete", {}, R"({})"},
        {"resolveWaiterRequestApi table",
         [](Api &a) { drop(a.resolveWaiterRequestApi(JsonValue("r1"), JsonValue(qint64(4)))); }, "POST",
         "/api/v1/waiter-requests/r1/complete", {}, R"({"table_id": 4})"},
        {"resolveAllWaiterRequestsApi none", [](Api &a) { drop(a.resolveAllWaiterRequestsApi({})); }, "POST",
         "/api/v1/waiter-requests/complete", {}, R"({})"},
        // ---- menu items, menus, categories, taxes
        {"getMenuItemsList", [](Api &a) { drop(a.getMenuItemsList()); }, "GET", "/api/v1/menu-items", {}},
        {"getMenuItemFormOptions", [](Api &a) { drop(a.getMenuItemFormOptions()); }, "GET",
         "/api/v1/menu-items/form-options", {}},
        {"createMenuItem", [](Api &a) { drop(a.createMenuItem(jsonOf(R"({"name": "Tea", "price": "20.00"})"))); },
         "POST", "/api/v1/menu-items", {}, R"({"name": "Tea", "price": "20.00"})"},
        {"updateMenuItem", [](Api &a) { drop(a.updateMenuItem(11, jsonOf(R"({"name": "Tea"})"))); }, "POST",
         "/api/v1/menu-items/11", {}, R"({"name": "Tea"})"},
        {"toggleMenuItemStatus off", [](Api &a) { drop(a.toggleMenuItemStatus(11, false)); }, "POST",
         "/api/v1/menu-items/11/toggle-status", {}, R"({"is_available": 0})"},
        {"toggleMenuItemStatus on", [](Api &a) { drop(a.toggleMenuItemStatus(11, true)); }, "POST",
         "/api/v1/menu-items/11/toggle-status", {}, R"({"is_available": 1})"},
        {"deleteMenuItem", [](Api &a) { drop(a.deleteMenuItem(11)); }, "DELETE", "/api/v1/menu-items/11", {}},
        {"createMenu", [](Api &a) { drop(a.createMenu(jsonOf(R"({"menu_name": "Lunch", "timing": "All Day"})"))); },
         "POST", "/api/v1/menus", {}, R"({"menu_name": "Lunch", "timing": "All Day"})"},
        {"getItemCategories", [](Api &a) { drop(a.getItemCategories()); }, "GET", "/api/v1/item-categories", {}},
        {"createItemCategory", [](Api &a) { drop(a.createItemCategory(jsonOf(R"({"category_name": "Soups"})"))); },
         "POST", "/api/v1/item-categories", {}, R"({"category_name": "Soups"})"},
        {"updateItemCategoryApi",
         [](Api &a) { drop(a.updateItemCategoryApi(JsonValue(qint64(6)), jsonOf(R"({"category_name": "Soup"})"))); },
         "PUT", "/api/v1/item-categories/6", {}, R"({"category_name": "Soup"})"},
        {"deleteItemCategoryApi", [](Api &a) { drop(a.deleteItemCategoryApi(JsonValue("6"))); }, "DELETE",
         "/api/v1/item-categories/6", {}},
        {"getTaxes", [](Api &a) { drop(a.getTaxes()); }, "GET", "/api/v1/taxes", {}},
        {"createTax", [](Api &a) { drop(a.createTax(jsonOf(R"({"tax_name": "GST", "percent": 5.0})"))); }, "POST",
         "/api/v1/taxes", {}, R"({"tax_name": "GST", "percent": 5.0})"},
        {"updateTax", [](Api &a) { drop(a.updateTax(2, jsonOf(R"({"tax_name": "GST", "percent": 12.5})"))); }, "PUT",
         "/api/v1/taxes/2", {}, R"({"tax_name": "GST", "percent": 12.5})"},
        {"deleteTax", [](Api &a) { drop(a.deleteTax(2)); }, "DELETE", "/api/v1/taxes/2", {}},
        // ---- customers, riders, staff, roles
        {"getCustomers", [](Api &a) { drop(a.getCustomers()); }, "GET", "/api/v1/customers",
         {{"page", "1"}, {"per_page", "100"}}},
        {"getCustomers blanks", [](Api &a) { drop(a.getCustomers("   ")); }, "GET", "/api/v1/customers",
         {{"page", "1"}, {"per_page", "100"}}},
        {"getCustomers trimmed", [](Api &a) { drop(a.getCustomers("  Asha K ", 3)); }, "GET", "/api/v1/customers",
         {{"page", "3"}, {"per_page", "100"}, {"search", "Asha K"}}},
        {"createCustomer", [](Api &a) { drop(a.createCustomer(jsonOf(R"({"name": "Asha", "phone": "98"})"))); },
         "POST", "/api/v1/customers", {}, R"({"name": "Asha", "phone": "98"})"},
        {"updateCustomer", [](Api &a) { drop(a.updateCustomer("5", jsonOf(R"({"name": "Asha"})"))); }, "PUT",
         "/api/v1/customers/5", {}, R"({"name": "Asha"})"},
        {"deleteCustomer", [](Api &a) { drop(a.deleteCustomer("5")); }, "DELETE", "/api/v1/customers/5", {}},
        {"getCustomerOrders", [](Api &a) { drop(a.getCustomerOrders("5")); }, "GET", "/api/v1/customers/5/orders",
         {{"page", "1"}, {"per_page", "15"}}},
        {"getDeliveryExecutives", [](Api &a) { drop(a.getDeliveryExecutives()); }, "GET",
         "/api/v1/delivery-executives", {{"all", "true"}}},
        {"getDeliveryExecutives Active", [](Api &a) { drop(a.getDeliveryExecutives(" Ravi", "On Leave")); }, "GET",
         "/api/v1/delivery-executives", {{"search", " Ravi"}, {"status", "on_leave"}, {"all", "true"}}},
        {"getDeliveryExecutives All", [](Api &a) { drop(a.getDeliveryExecutives({}, "All")); }, "GET",
         "/api/v1/delivery-executives", {{"all", "true"}}},
        {"createDeliveryExecutive",
         [](Api &a) { drop(a.createDeliveryExecutive(jsonOf(R"({"name": "Ravi", "status": "available"})"))); },
         "POST", "/api/v1/delivery-executives", {}, R"({"name": "Ravi", "status": "available"})"},
        {"updateDeliveryExecutiveApi",
         [](Api &a) { drop(a.updateDeliveryExecutiveApi("3", jsonOf(R"({"name": "Ravi"})"))); }, "PUT",
         "/api/v1/delivery-executives/3", {}, R"({"name": "Ravi"})"},
        {"deleteDeliveryExecutiveApi", [](Api &a) { drop(a.deleteDeliveryExecutiveApi("3")); }, "DELETE",
         "/api/v1/delivery-executives/3", {}},
        {"getDeliveryPhoneCodes", [](Api &a) { drop(a.getDeliveryPhoneCodes()); }, "GET",
         "/api/v1/delivery-executives/phone-codes", {}},
        {"getStaffList", [](Api &a) { drop(a.getStaffList()); }, "GET", "/api/v1/staff", {}},
        {"createStaff", [](Api &a) { drop(a.createStaff(jsonOf(R"({"name": "Mo", "password": "x"})"))); }, "POST",
         "/api/v1/staff", {}, R"({"name": "Mo", "password": "x"})"},
        {"updateStaffApi", [](Api &a) { drop(a.updateStaffApi(JsonValue("4"), jsonOf(R"({"name": "Mo"})"))); },
         "PUT", "/api/v1/staff/4", {}, R"({"name": "Mo"})"},
        {"updateStaffRoleApi", [](Api &a) { drop(a.updateStaffRoleApi(JsonValue(qint64(4)), "waiter")); }, "PUT",
         "/api/v1/staff/4/role", {}, R"({"role": "waiter"})"},
        {"deleteStaffApi", [](Api &a) { drop(a.deleteStaffApi(JsonValue("4"))); }, "DELETE", "/api/v1/staff/4", {}},
        {"getRoles", [](Api &a) { drop(a.getRoles()); }, "GET", "/api/v1/roles", {}},
        {"getRolePermissions", [](Api &a) { drop(a.getRolePermissions(2)); }, "GET", "/api/v1/roles/2/permissions",
         {}},
        {"getAllPermissions", [](Api &a) { drop(a.getAllPermissions()); }, "GET", "/api/v1/permissions", {}},
        {"toggleRolePermission", [](Api &a) { drop(a.toggleRolePermission(2, 17, false)); }, "POST",
         "/api/v1/roles/2/permissions/17", {}, R"({"enabled": false})"},
        {"createRole bare", [](Api &a) { drop(a.createRole("Captain")); }, "POST", "/api/v1/roles", {},
         R"({"display_name": "Captain", "name": "Captain"})"},
        {"createRole full", [](Api &a) { drop(a.createRole("Captain", 3, {7, 9})); }, "POST", "/api/v1/roles", {},
         R"({"display_name": "Captain", "name": "Captain", "permission_ids": [7, 9], "copy_from": 3})"},
        {"deleteRole", [](Api &a) { drop(a.deleteRole(2)); }, "DELETE", "/api/v1/roles/2", {}},
        {"getUserPermissions", [](Api &a) { drop(a.getUserPermissions()); }, "GET", "/api/v1/user/permissions", {}},
        // ---- payments, dues, expenses
        {"getPayments", [](Api &a) { drop(a.getPayments()); }, "GET", "/api/v1/payments", {{"all", "true"}}},
        {"getDuePayments", [](Api &a) { drop(a.getDuePayments()); }, "GET", "/api/v1/payments/due",
         {{"all", "true"}}},
        {"getExpenses none", [](Api &a) { drop(a.getExpenses()); }, "GET", "/api/v1/expenses",
         {{"page", "1"}, {"per_page", "50"}}},
        {"getExpenses start only", [](Api &a) { drop(a.getExpenses({.search = " tea ", .startDate = "2024-03-01"})); },
         "GET", "/api/v1/expenses", {{"page", "1"}, {"per_page", "50"}, {"search", "tea"}, {"start_date", "2024-03-01"}}},
        {"createExpense",
         [](Api &a) { drop(a.createExpense(jsonOf(R"({"expense_title": "Gas", "amount": 120.5})"))); }, "POST",
         "/api/v1/expenses", {}, R"({"expense_title": "Gas", "amount": 120.5})"},
        {"updateExpense", [](Api &a) { drop(a.updateExpense(JsonValue("9"), jsonOf(R"({"amount": 99.0})"))); }, "PUT",
         "/api/v1/expenses/9", {}, R"({"amount": 99.0})"},
        {"deleteExpense", [](Api &a) { drop(a.deleteExpense(JsonValue(qint64(9)))); }, "DELETE",
         "/api/v1/expenses/9", {}},
        {"getExpenseCategories", [](Api &a) { drop(a.getExpenseCategories(" fuel ")); }, "GET",
         "/api/v1/expense-categories", {{"all", "true"}, {"search", "fuel"}}},
        {"createExpenseCategory",
         [](Api &a) { drop(a.createExpenseCategory(jsonOf(R"({"name": "Fuel", "description": "", "is_active": 1})"))); },
         "POST", "/api/v1/expense-categories", {}, R"({"name": "Fuel", "description": "", "is_active": 1})"},
        {"updateExpenseCategory",
         [](Api &a) { drop(a.updateExpenseCategory(JsonValue("2"), jsonOf(R"({"name": "Fuel"})"))); }, "PUT",
         "/api/v1/expense-categories/2", {}, R"({"name": "Fuel"})"},
        {"deleteExpenseCategory", [](Api &a) { drop(a.deleteExpenseCategory(JsonValue("2"))); }, "DELETE",
         "/api/v1/expense-categories/2", {}},
        {"getExpensePaymentMethods", [](Api &a) { drop(a.getExpensePaymentMethods()); }, "GET",
         "/api/v1/expenses/payment-methods", {}},
        // ---- reports
        {"getSalesReportApi dates", [](Api &a) { drop(a.getSalesReportApi({.startDate = "2024-03-01", .endDate = "2024-03-31"})); },
         "GET", "/api/v1/reports/sales", {{"start_date", "2024-03-01"}, {"end_date", "2024-03-31"}}},
        {"getSalesReportApi empty", [](Api &a) { drop(a.getSalesReportApi({})); }, "GET", "/api/v1/reports/sales", {}},
        {"getSalesReportApi times",
         [](Api &a) {
             // All five values are set, but the expected query has four: the sales report leaves
             // dateRangeType out and sends the times. The text "ignored" is there so that a leaked
             // value would be easy to spot in the failure output.
             drop(a.getSalesReportApi({.startDate = "2024-03-01", .endDate = "2024-03-02", .dateRangeType = "ignored",
                                       .startTime = "09:00", .endTime = "23:30"}));
         },
         "GET", "/api/v1/reports/sales",
         {{"start_date", "2024-03-01"}, {"end_date", "2024-03-02"}, {"start_time", "09:00"}, {"end_time", "23:30"}}},
        {"getItemReportApi",
         [](Api &a) {
             // The same five values as in the sales row above, but the item report sends all of
             // them. The range type goes between the end date and the start time, and since the
             // query is compared in order, moving it would fail the row.
             drop(a.getItemReportApi({.startDate = "2024-03-01", .endDate = "2024-03-02", .dateRangeType = "week",
                                      .startTime = "09:00", .endTime = "10:00"}));
         },
         "GET", "/api/v1/reports/items",
         {{"start_date", "2024-03-01"}, {"end_date", "2024-03-02"}, {"date_range_type", "week"},
          {"start_time", "09:00"}, {"end_time", "10:00"}}},
        {"getCategoryReportApi", [](Api &a) { drop(a.getCategoryReportApi({.startDate = "2024-03-01"})); }, "GET",
         "/api/v1/reports/categories", {{"start_date", "2024-03-01"}}},
        {"getDeliveryAppReportApi", [](Api &a) { drop(a.getDeliveryAppReportApi({.dateRangeType = "today"})); }, "GET",
         "/api/v1/reports/delivery-apps", {{"date_range_type", "today"}}},
        {"getTaxReportApi",
         [](Api &a) {
             // The tax report sends the tab last, after the times, and passes times with seconds
             // through unchanged. The following row shows that an unset tab gives no parameter
             // rather than an empty one. Designated initializers must follow the declaration order
             // of the filter's members, so a new value has to be slotted in at its place.
             drop(a.getTaxReportApi({.startDate = "2024-03-01", .endDate = "2024-03-02", .startTime = "09:00:00",
                                     .endTime = "10:00:00", .tab = "by_date"}));
         },
         "GET", "/api/v1/reports/tax",
         {{"start_date", "2024-03-01"}, {"end_date", "2024-03-02"}, {"start_time", "09:00:00"},
          {"end_time", "10:00:00"}, {"tab", "by_date"}}},
        {"getTaxReportApi no tab", [](Api &a) { drop(a.getTaxReportApi({.startDate = "2024-03-01"})); }, "GET",
         "/api/v1/reports/tax", {{"start_date", "2024-03-01"}}},
        {"getExpenseReportApi",
         [](Api &a) {
             // The opposite choice to the sales report: here the range type is sent and the start
             // time is not. The value "x" is not a time at all, and it must not show up anywhere
             // in the query.
             drop(a.getExpenseReportApi(
                 {.startDate = "2024-03-01", .endDate = "2024-03-02", .dateRangeType = "month", .startTime = "x"}));
         },
         "GET", "/api/v1/reports/expenses",
         {{"start_date", "2024-03-01"}, {"end_date", "2024-03-02"}, {"date_range_type", "month"}}},
        {"getCancelledOrdersReportApi", [](Api &a) { drop(a.getCancelledOrdersReportApi({.endDate = "2024-03-02"})); },
         "GET", "/api/v1/reports/cancelled-orders", {{"end_date", "2024-03-02"}}},
        {"getRemovedKotItemsReportApi",
         [](Api &a) { drop(a.getRemovedKotItemsReportApi({.startDate = "2024-03-01", .dateRangeType = "custom"})); },
         "GET", "/api/v1/reports/removed-kot-items", {{"start_date", "2024-03-01"}, {"date_range_type", "custom"}}},
        // ---- settings, profile, branches, templates, WhatsApp
        {"getRestaurantSettings", [](Api &a) { drop(a.getRestaurantSettings()); }, "GET",
         "/api/v1/restaurant-settings", {}},
        {"updateRestaurantSettings json",
         [](Api &a) { drop(a.updateRestaurantSettings(jsonOf(R"({"name": "Spice", "email": " "})"))); }, "POST",
         "/api/v1/restaurant-settings", {}, R"({"name": "Spice", "email": " "})"},
        {"getProfile", [](Api &a) { drop(a.getProfile()); }, "GET", "/api/v1/profile", {}},
        {"updateProfile json", [](Api &a) { drop(a.updateProfile("a@b.in", "Asha", "91", "98765")); }, "POST",
         "/api/v1/profile", {}, R"({"name": "Asha", "email": "a@b.in", "phone_code": "91", "phone_number": "98765"})"},
        {"updateProfile phone cleared", [](Api &a) { drop(a.updateProfile("a@b.in", "Asha", "", "", "/no/such/file.png")); },
         "POST", "/api/v1/profile", {}, R"({"name": "Asha", "email": "a@b.in", "phone_number": ""})"},
        {"changePassword", [](Api &a) { drop(a.changePassword("old", "new1", "new1")); }, "POST",
         "/api/v1/profile/change-password", {},
         R"({"current_password": "old", "new_password": "new1", "new_password_confirmation": "new1"})"},
        {"createBranch",
         [](Api &a) { drop(a.createBranch(jsonOf(R"({"name": "B2", "address": "MG Rd", "lat": "1", "lng": "2", "clone_menu": true})"))); },
         "POST", "/api/v1/branches", {},
         R"({"name": "B2", "address": "MG Rd", "lat": "1", "lng": "2", "clone_menu": true})"},
        {"updateBranch", [](Api &a) { drop(a.updateBranch(3, jsonOf(R"({"name": "B3"})"))); }, "PUT",
         "/api/v1/branches/3", {}, R"({"name": "B3"})"},
        {"deleteBranch", [](Api &a) { drop(a.deleteBranch(3)); }, "DELETE", "/api/v1/branches/3", {}},
        {"getInvoiceTemplates", [](Api &a) { drop(a.getInvoiceTemplates()); }, "GET", "/api/v1/invoice-templates",
         {}},
        {"updateInvoiceTemplate", [](Api &a) { drop(a.updateInvoiceTemplate("7")); }, "POST",
         "/api/v1/invoice-templates/update", {}, R"({"template_id": "7"})"},
        {"getWhatsAppStatusApi", [](Api &a) { drop(a.getWhatsAppStatusApi()); }, "GET", "/api/v1/whatsapp/status", {}},
        {"restartWhatsAppApi", [](Api &a) { drop(a.restartWhatsAppApi()); }, "POST", "/api/v1/whatsapp/restart", {}},
        {"logoutWhatsAppApi", [](Api &a) { drop(a.logoutWhatsAppApi()); }, "POST", "/api/v1/whatsapp/logout", {}},
        {"sendWhatsAppMessageApi", [](Api &a) { drop(a.sendWhatsAppMessageApi("Hello", "919876543210")); }, "POST",
         "/api/v1/whatsapp/send", {}, R"({"phone": "919876543210", "message": "Hello"})"},
        {"sendWhatsAppBillApi", [](Api &a) { drop(a.sendWhatsAppBillApi(42)); }, "POST", "/api/v1/whatsapp/send-bill",
         {}, R"({"order_id": 42})"},
    };

    // Each pass goes through the same steps: clear the backend, register the reply, make the call,
    // then inspect what was recorded. The first two have to come before the call, since the reply
    // must be waiting when the request arrives.
    for (const Case &c : cases) {
        // Adds the row's label to failures reported during this pass. The trace ends with the
        // scope, so it does not stick to the next row. Without it a failure would name only a line
        // in this loop and not the operation.
        SCOPED_TRACE(c.name);
        // Clears what earlier rows left behind. Otherwise the count below would include their
        // requests, and first() would return the request of the first row every time.
        backend.reset();
        // A plain success, so no operation goes on to a fall-back request.
        backend.on(c.method, c.path, FixtureReply::json(c.reply ? c.reply : R"({"status": true, "success": true})"));
        c.call(*api);
        const auto requests = backend.requests();
        // Exactly one request is the rule. Two would mean that the operation went on to another
        // attempt although the first reply was a success.
        EXPECT_EQ(requests.size(), 1);
        // The count above is only an EXPECT, so the loop goes on after a mismatch and first() must
        // not be reached on an empty list. With two or more requests the first one is still
        // checked, which helps to see what went wrong.
        if (requests.isEmpty())
            continue;
        const auto &request = requests.first();
        EXPECT_EQ(request.method, c.method);
        EXPECT_EQ(request.path, c.path);
        // Compares names, values and order in one step; an extra or missing parameter fails as
        // well.
        EXPECT_EQ(request.queryItems(), c.query);
        // Checked for every row, reads as well as writes, so an operation that forgets the token
        // fails here even when its path and body are right.
        EXPECT_EQ(request.header("Authorization"), QByteArray("Bearer tok-1"));
        if (c.body) {
            // Compares the content of the two bodies. In the toggle rows, for example, the flag
            // has to arrive as the number 1 or 0, whereas toggleRolePermission sends a real false.
            EXPECT_TRUE(test::jsonEquals(request.body, c.body));
            // The order of the top-level keys is checked on its own and labelled, so that a
            // reordering can be recognised as such in the output. In createRole, permission_ids
            // comes before copy_from although the arguments are passed the other way round.
            EXPECT_EQ(keysOf(request.json()), keysOf(Json::parse(c.body))) << "key order";
        } else {
            // No bytes at all are accepted here, so even an empty object {} fails. The body is
            // printed to show what was sent.
            EXPECT_TRUE(request.body.isEmpty()) << request.body.toStdString();
        }
    }
}

// Uses deleteCustomer as the example of an operation that puts a text id into its path. Each id
// holds a character that would change the meaning of the URL if it were sent raw: a slash starts a
// new segment, a question mark starts the query and a hash starts the fragment.
TEST_F(EndpointRequestsTest, PathSegmentsAreEncodedAsOneSegment)
{
    // A text id can never climb out of its segment or smuggle a query in.
    const QList<std::pair<QString, QString>> cases = {
        {"../admin", "/api/v1/customers/..%2Fadmin"},
        {"5?x=1", "/api/v1/customers/5%3Fx%3D1"},
        {"a#b", "/api/v1/customers/a%23b"},
        {"ä b", "/api/v1/customers/%C3%A4%20b"},
    };
    // In "../admin" the dots stay and only the slash is encoded, giving ..%2Fadmin, which is no
    // longer a parent-directory segment. In "ä b" the letter becomes its two UTF-8 bytes, %C3%A4,
    // and the blank becomes %20, not the plus sign used in queries.
    for (const auto &[id, path] : cases) {
        // Without this, last() could return the previous id's request if the current call sent
        // nothing. No reply is registered afterwards, because only the outgoing request matters
        // here and the result of the call is discarded.
        backend.reset();
        (void)test::await(api->deleteCustomer(id));
        const auto request = backend.last();
        // Fatal, unlike the checks in the table test, because the lines below dereference the
        // optional. The id is printed since this loop sets no trace; a failure here ends the test
        // and leaves the remaining ids untried.
        ASSERT_TRUE(request.has_value()) << id.toStdString();
        EXPECT_EQ(request->path, path);
        // Matters most for "5?x=1": with a raw question mark the path would end at 5 and x=1 would
        // turn up here as the query.
        EXPECT_TRUE(request->rawQuery.isEmpty());
    }
}

// The value contains the characters that have a meaning of their own in a query: an ampersand, an
// equals sign, a blank and a plus.
TEST_F(EndpointRequestsTest, QueryValuesAreFormEncoded)
{
    (void)test::await(api->getPosCustomers(QStringLiteral("a&b=c d+e")));
    const auto request = backend.last();
    ASSERT_TRUE(request.has_value());
    // A blank becomes a plus, so a real plus has to become %2B. Sent raw, "d+e" would be read back
    // as "d e". Likewise a raw ampersand would cut the value off after "a" and start a second
    // parameter.
    EXPECT_EQ(request->rawQuery, QStringLiteral("search=a%26b%3Dc+d%2Be"));
    // The round trip: decoding the raw text gives back the original value, with the blank and the
    // plus still distinct.
    EXPECT_EQ(request->queryValue("search"), QStringLiteral("a&b=c d+e"));
}
