// How the endpoint operations read replies: record look-ups and their
// fall-back paths, the next order number, KOT status and cancel tests, the
// waiter-request chains, roles, the dashboard and the branch calls.

#include "platform/app_settings.h"
#include "restaurant/models/json_reader.h"
#include "restaurant/models/json_value.h"
#include "restaurant/models/restaurant_dashboard_model.h"
#include "restaurant/models/restaurant_models.h"
#include "restaurant/models/restaurant_pos_models.h"
#include "restaurant/services/restaurant_api_service.h"
#include "restaurant/services/secure_credential_store.h"
#include "support/await.h"
#include "support/fixture_backend.h"
#include "support/log_capture.h"

#include <nlohmann/json.hpp>

using namespace dinevo;
using dinevo::test::FixtureReply;

namespace {

// GoogleTest builds a new fixture object for each test, so registered replies and recorded
// requests never pass from one test to another. Within a test they do pile up, which is why a test
// calls reset() or clearRequests() before it counts again.
class EndpointRepliesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The address sits behind static calls and so outlives the fixture. TearDown resets it,
        // which also undoes the closed address that some tests set halfway through.
        AppSettings::setBackendBaseUrl(backend.baseUrl());
        api = std::make_unique<RestaurantApiService>(std::make_shared<MemoryCredentialStore>());
    }
    void TearDown() override { AppSettings::reset(); }

    // Takes the task by value and moves it on, since a QCoro::Task cannot be copied. Tests can
    // then treat a coroutine operation as a plain call with a result.
    template <class T> T run(QCoro::Task<T> task) { return test::await(std::move(task)); }

    // Gives the recorded requests as "METHOD path" strings, in the order the backend lists them,
    // so one comparison checks both which paths were asked and in what order. The query is left
    // out; tests that care about it read rawQuery.
    QStringList paths()
    {
        QStringList out;
        for (const auto &r : backend.requests())
            out.append(QString::fromLatin1(r.method) + QLatin1Char(' ') + r.path);
        return out;
    }

    // Declared before the service so that it is destroyed after it: members go in reverse order,
    // and the service never outlives the backend it talks to.
    test::FixtureBackend backend;
    std::unique_ptr<RestaurantApiService> api;
};

// True when the look-up raised an error to its caller.
template <class T> QCoro::Task<bool> failsToLoad(QCoro::Task<T> task)
{
    // The co_await rethrows what the task threw. An exception that does not derive from
    // std::exception passes through this helper and fails the test.
    try {
        (void)co_await task;
    } catch (const std::exception &) {
        co_return true;
    }
    co_return false;
}

// True when the look-up raised a record-reading error to its caller.
template <class T> QCoro::Task<bool> raisesReadError(QCoro::Task<T> task)
{
    // Narrower than failsToLoad: an exception of another type leaves the helper and fails the
    // test, so a true result proves the kind of error and not just that something went wrong.
    try {
        (void)co_await task;
    } catch (const ModelReadError &) {
        co_return true;
    }
    co_return false;
}

} // namespace

// The two paths treat bad data differently: an unreadable element raises ModelReadError when it
// comes from the first path, but is swallowed into an empty list when it comes from the second.
TEST_F(EndpointRepliesTest, PosMenusFallBackToTheMenuList)
{
    // An empty first list asks the second path.
    backend.on("GET", "/api/v1/pos/menus", FixtureReply::json(R"({"status": true, "menus": []})"));
    // This reply differs from the first in two ways: its list is under "data" instead of "menus",
    // and the name has blanks around it, so " Bar " must come out as "Bar".
    backend.on("GET", "/api/v1/menus", FixtureReply::json(R"({"status": true, "data": [{"id": 4, "menu_name": " Bar "}]})"));
    auto menus = run(api->getPosMenus());
    ASSERT_EQ(menus.size(), 1);
    EXPECT_EQ(menus[0].id, 4);
    EXPECT_EQ(menus[0].menuName, QStringLiteral("Bar"));
    EXPECT_EQ(paths(), QStringList({"GET /api/v1/pos/menus", "GET /api/v1/menus"}));

    // A non-empty "data" list on the first path needs no second request.
    backend.reset();
    // Two records holding nothing but an id still count as a usable list, so missing names do not
    // trigger the fall-back.
    backend.on("GET", "/api/v1/pos/menus", FixtureReply::json(R"({"status": true, "data": [{"id": 1}, {"id": 2}]})"));
    EXPECT_EQ(run(api->getPosMenus()).size(), 2);
    EXPECT_EQ(paths(), QStringList({"GET /api/v1/pos/menus"}));

    // A broken element on the second path gives an empty list, not an error.
    backend.reset();
    backend.on("GET", "/api/v1/pos/menus", FixtureReply::json(R"({"status": false})"));
    // The 7 is not an object, and it costs the whole list: the readable record with id 1 is
    // dropped too.
    backend.on("GET", "/api/v1/menus", FixtureReply::json(R"({"status": true, "menus": [{"id": 1}, 7]})"));
    EXPECT_TRUE(run(api->getPosMenus()).isEmpty());

    // A broken element on the first path reaches the caller.
    backend.reset();
    backend.on("GET", "/api/v1/pos/menus", FixtureReply::json(R"({"status": true, "menus": [{"id": 1}, "x"]})"));
    EXPECT_TRUE(run(raisesReadError(api->getPosMenus())));
}

TEST_F(EndpointRepliesTest, PosItemsKeepTheMenuQueryOnBothPaths)
{
    // The first path has its list under "menu_items" and the second under "items"; both keys have
    // to be understood for the fall-back to give the one record.
    backend.on("GET", "/api/v1/pos/items", FixtureReply::json(R"({"status": true, "menu_items": []})"));
    backend.on("GET", "/api/v1/menu-items",
               FixtureReply::json(R"({"status": true, "items": [{"id": 3, "item_name": "Tea", "price": "20"}]})"));
    auto items = run(api->getPosItems(QStringLiteral("7")));
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0].itemName, QStringLiteral("Tea"));
    const auto requests = backend.requests();
    ASSERT_EQ(requests.size(), 2);
    // The menu filter has to go out again with the fall-back request. Without it the second path
    // would be asked for items of no particular menu.
    EXPECT_EQ(requests[0].rawQuery, QStringLiteral("menu_id=7"));
    EXPECT_EQ(requests[1].path, QStringLiteral("/api/v1/menu-items"));
    EXPECT_EQ(requests[1].rawQuery, QStringLiteral("menu_id=7"));

    // Both paths answering an empty list is an empty menu; neither answering
    // with a list is a failed load, which the caller tells apart.
    backend.reset();
    // The first path gives an empty list and the second refuses with status false. One readable
    // list, though empty, is enough for an empty result without an error.
    backend.on("GET", "/api/v1/pos/items", FixtureReply::json(R"({"status": true, "menu_items": []})"));
    backend.on("GET", "/api/v1/menu-items", FixtureReply::json(R"({"status": false, "message": "No menu"})"));
    EXPECT_TRUE(run(api->getPosItems()).isEmpty());
    ASSERT_EQ(backend.requests().size(), 2);
    // Called without a menu id, neither request may carry a query, not even an empty "menu_id=".
    for (const auto &r : backend.requests())
        EXPECT_TRUE(r.rawQuery.isEmpty());
    backend.reset();
    // The HTML error page holds no list at all, so the look-up raises an error instead of passing
    // the failure off as an empty menu.
    backend.on("GET", "/api/v1/pos/items", FixtureReply::text(500, "<html>Server Error</html>"));
    EXPECT_TRUE(run(failsToLoad(api->getPosItems())));
}

TEST_F(EndpointRepliesTest, CatalogueListsTakeTheirKeys)
{
    // "data" counts whatever "status" says, for the lists that allow it.
    backend.on("GET", "/api/v1/pos/waiters", FixtureReply::json(R"({"status": false, "data": [{"id": 1, "name": "Raj"}]})"));
    backend.on("GET", "/api/v1/pos/taxes", FixtureReply::json(R"({"status": false, "data": [{"id": 2, "tax_name": "GST"}]})"));
    backend.on("GET", "/api/v1/pos/order-types",
               FixtureReply::json(R"({"status": false, "data": [{"id": 1, "slug": "dine-in"}]})"));
    backend.on("GET", "/api/v1/pos/customers", FixtureReply::json(R"({"status": false, "data": [{"id": 5, "name": "Asha"}]})"));
    // This reply has no "status" key at all, and its list under "platforms" is still taken.
    backend.on("GET", "/api/v1/pos/delivery-platforms", FixtureReply::json(R"({"platforms": [{"id": 3, "name": "Go"}]})"));
    // The exception among these lists: with status false the one category is ignored and the
    // result is empty.
    backend.on("GET", "/api/v1/pos/categories", FixtureReply::json(R"({"status": false, "categories": [{"id": 1}]})"));
    backend.on("GET", "/api/v1/pos/tables", FixtureReply::json(R"({"status": true, "tables": [{"id": 8, "table_code": "T8"}]})"));
    // Codes may arrive as numbers or text and all become text: 91 gives "91", "44" stays as it is
    // and 1.5 gives "1.5".
    backend.on("GET", "/api/v1/pos/phone-codes", FixtureReply::json(R"({"status": true, "phone_codes": [91, "44", 1.5]})"));

    // QList::value(0) gives a default-made record when the list is empty, so a look-up that found
    // nothing fails the comparison instead of reading past the end.
    EXPECT_EQ(run(api->getPosWaiters()).value(0).name, QStringLiteral("Raj"));
    EXPECT_EQ(run(api->getPosTaxes()).value(0).taxName, QStringLiteral("GST"));
    EXPECT_EQ(run(api->getPosOrderTypes()).value(0).slug, QStringLiteral("dine-in"));
    EXPECT_EQ(run(api->getPosCustomers()).value(0).name, QStringLiteral("Asha"));
    EXPECT_EQ(run(api->getPosDeliveryPlatforms()).value(0).name, QStringLiteral("Go"));
    EXPECT_TRUE(run(api->getPosCategories()).isEmpty()) << "categories need status true";
    EXPECT_EQ(run(api->getPosTables()).value(0).tableCode, QStringLiteral("T8"));
    EXPECT_EQ(run(api->getPosPhoneCodes()), QStringList({"91", "44", "1.5"}));

    // A failed connection gives empty lists.
    AppSettings::setBackendBaseUrl(test::FixtureBackend::closedBaseUrl());
    // The service was built while the backend's address was set, and the replies above are still
    // registered. Empty lists here therefore also show that the address is read after
    // construction.
    EXPECT_TRUE(run(api->getPosTables()).isEmpty());
    EXPECT_TRUE(run(api->getPosPhoneCodes()).isEmpty());
}

// Each reply is paired with the number it must yield, std::nullopt standing for none. At the top
// level the formatted number counts only with status true: with status false, "ORD-1" is passed
// over and 17 gives "17". Inside a "data" object the formatted one wins without any status. In a
// "data" list the second element is the number, so [4, 9] gives "9", while [4] and [4, null] give
// none.
TEST_F(EndpointRepliesTest, PosOrderNumberRules)
{
    const QList<std::pair<const char *, std::optional<QString>>> cases = {
        {R"({"status": true, "formatted_order_number": "ORD-0042", "order_number": 42})", QStringLiteral("ORD-0042")},
        {R"({"status": false, "formatted_order_number": "ORD-1", "order_number": 17})", QStringLiteral("17")},
        {R"({"status": false, "order_number": 17})", QStringLiteral("17")},
        {R"({"data": {"order_number": 5}})", QStringLiteral("5")},
        {R"({"data": {"formatted_order_number": "F-9", "order_number": 5}})", QStringLiteral("F-9")},
        {R"({"data": {}})", std::nullopt},
        {R"({"data": [4, 9]})", QStringLiteral("9")},
        {R"({"data": [4, null]})", std::nullopt},
        {R"({"data": [4]})", std::nullopt},
        {R"({"status": true})", std::nullopt},
        {R"([4, 9])", QStringLiteral("9")}, // a bare array arrives as "data"
    };
    for (const auto &[reply, expected] : cases) {
        // Registering the same method and path again replaces the earlier reply, so each round is
        // answered by its own case.
        backend.on("GET", "/api/v1/pos/order-number", FixtureReply::json(reply));
        EXPECT_EQ(run(api->getPosOrderNumber()), expected) << reply;
    }
}

TEST_F(EndpointRepliesTest, KotStatusTriesPutThenThePostOverride)
{
    const QString path = QStringLiteral("/api/v1/kots/5/status");
    // One row per pair of replies. The request count matters as much as the result: a row that
    // expects false with one request has a successful POST waiting, so a wrongly sent override
    // would show in both checks.
    struct Case {
        const char *name;
        FixtureReply put;
        // Left empty where the PUT alone settles the matter; no POST reply is registered then.
        std::optional<FixtureReply> post;
        bool expected;
        int requests;
    };
    // Success is read loosely here: true, "true" and 1 all count, and so does a "kot" object even
    // beside status false. The override depends on who refused: a 405 with an HTML page leads to
    // the POST, while a 405 with a JSON body is the backend's own answer and ends the attempt.
    const QList<Case> cases = {
        {"status true", FixtureReply::json(R"({"status": true})"), std::nullopt, true, 1},
        {"status text", FixtureReply::json(R"({"status": "true"})"), std::nullopt, true, 1},
        {"status 1", FixtureReply::json(R"({"status": 1})"), std::nullopt, true, 1},
        {"kot object", FixtureReply::json(R"({"status": false, "kot": {"id": 5}})"), std::nullopt, true, 1},
        // The override only when the method itself is refused (404 or 405 without the backend's answer).
        {"post accepted", FixtureReply::text(405, "<html>Method Not Allowed</html>"),
         FixtureReply::json(R"({"status": true})"), true, 2},
        {"put refused by the backend: no override", FixtureReply::json(R"({"status": false})", 405),
         FixtureReply::json(R"({"status": true})"), false, 1},
        {"put refused with its words", FixtureReply::json(R"({"status": false, "message": "Cancelled"})"),
         FixtureReply::json(R"({"status": true})"), false, 1},
        // A server failure is never a done status change, and the change may
        // have been made: nothing else goes out.
        {"put server error", FixtureReply::json(R"({"status": false, "message": "Server Error"})", 500),
         FixtureReply::json(R"({"status": true})"), false, 1},
        {"put html server error", FixtureReply::text(500, "<h1>Server Error</h1>"),
         FixtureReply::json(R"({"status": true})"), false, 1},
        {"post server error", FixtureReply::text(404, "<html>Not Found</html>"),
         FixtureReply::json(R"({"status": false, "message": "Server Error"})", 500), false, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the requests of the previous case, so the count below covers this case alone.
        backend.reset();
        backend.on("PUT", path, c.put);
        if (c.post)
            backend.on("POST", path, *c.post);
        EXPECT_EQ(run(api->updateKotStatus(5, QStringLiteral("food_ready"))), c.expected);
        EXPECT_EQ(backend.requests().size(), c.requests);
    }
    // The retry carries the override behind the two status keys.
    const auto retry = backend.last("POST", path);
    ASSERT_TRUE(retry.has_value());
    // Compared as exact text, so the order of the keys is checked as well as their values.
    EXPECT_EQ(retry->body.toStdString(), R"({"status":"food_ready","kot_status":"food_ready","_method":"PUT"})");
}

TEST_F(EndpointRepliesTest, KotCancelNeedsAnExplicitSuccess)
{
    // Stricter than the status change: the text "true" is no success here. Server errors come back
    // as plain false, not as an exception.
    const QList<std::pair<FixtureReply, bool>> cases = {
        {FixtureReply::json(R"({"status": true})"), true},
        {FixtureReply::json(R"({"status": false})"), false},
        {FixtureReply::json(R"({"message": "Server Error"})", 500), false},
        {FixtureReply::text(500, "<title>Server Error</title>"), false},
        {FixtureReply::json(R"({"status": "true"})"), false},
    };
    for (const auto &[reply, expected] : cases) {
        // Cancelling a whole KOT and cancelling one item must judge a reply alike, so both paths
        // get the same one.
        backend.on("POST", "/api/v1/kots/5/cancel", reply);
        backend.on("POST", "/api/v1/kots/items/6/cancel", reply);
        EXPECT_EQ(run(api->cancelKot(5)), expected) << reply.body.toStdString();
        EXPECT_EQ(run(api->cancelKotItem(6)), expected) << reply.body.toStdString();
    }
}

TEST_F(EndpointRepliesTest, BooleanOrderOperationsNeedStatusTrue)
{
    // The text "true" does not count as a successful delete; the value must be the boolean.
    backend.on("DELETE", "/api/v1/orders/3", FixtureReply::json(R"({"status": "true"})"));
    backend.on("PUT", "/api/v1/orders/3/status", FixtureReply::json(R"({"status": true})"));
    EXPECT_FALSE(run(api->deleteOrderApi(3)));
    EXPECT_TRUE(run(api->updateOrderStatusApi(3, QStringLiteral("served"))));
    backend.on("GET", "/api/v1/orders/cancel-reasons",
               FixtureReply::json(R"({"status": true, "cancel_reasons": [{"id": 1}, "Late"]})"));
    // The reasons are handed on as raw JSON, so objects and plain texts may stand side by side in
    // the result.
    EXPECT_EQ(run(api->getOrderCancelReasons()).dump(), R"([{"id":1},"Late"])");
    backend.on("GET", "/api/v1/orders/cancel-reasons", FixtureReply::json(R"({"status": false, "cancel_reasons": [1]})"));
    // A refusal gives an empty array and not null, so callers can loop over the result without a
    // check.
    EXPECT_EQ(run(api->getOrderCancelReasons()).dump(), "[]");
}

// Two forms exist for one request: the call form, whose body is cut down to what identifies the
// table, and the plain form, which takes the request unchanged. The second is sent when the first
// is refused.
TEST_F(EndpointRepliesTest, WaiterRequestCreationTriesTheCallFormFirst)
{
    backend.on("POST", "/api/v1/waiter-requests/call", FixtureReply::json(R"({"status": false})"));
    backend.on("POST", "/api/v1/waiter-requests", FixtureReply::json(R"({"status": true, "id": 9})"));
    const Json request = Json::parse(R"({"table_id": 4, "table_number": "T4"})");
    const Json reply = run(api->createWaiterRequest(request));
    EXPECT_TRUE(test::jsonEquals(reply, R"({"status": true, "id": 9})"));
    auto requests = backend.requests();
    ASSERT_EQ(requests.size(), 2);
    // The table number is left out of the call form; the request after it must still carry it.
    EXPECT_TRUE(test::jsonEquals(requests[0].body, R"({"table_id": 4})"));
    EXPECT_TRUE(test::jsonEquals(requests[1].body, request));

    // A request that names its type goes whole: the call form would drop it.
    backend.clearRequests();
    const Json typed = Json::parse(R"({"table_id": 4, "table_number": "T4", "request_type": "Bill"})");
    run(api->createWaiterRequest(typed));
    requests = backend.requests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].path, "/api/v1/waiter-requests");
    EXPECT_TRUE(test::jsonEquals(requests[0].body, typed));

    // An accepted call is the answer.
    backend.reset();
    backend.on("POST", "/api/v1/waiter-requests/call", FixtureReply::json(R"({"status": true, "via": "call"})"));
    // The null table_id is not sent along; the hash alone identifies the table.
    const Json called = run(api->createWaiterRequest(Json::parse(R"({"table_hash": "hx", "table_id": null})")));
    EXPECT_EQ(called.value("via", ""), "call");
    EXPECT_EQ(backend.requests().size(), 1);
    EXPECT_TRUE(test::jsonEquals(backend.requests()[0].body, R"({"table_hash": "hx"})"));
}

// Three forms are tried in turn until one is accepted: complete by id in the path, complete with
// the id in the body, then PATCH. If none is accepted, the caller gets the last reply.
TEST_F(EndpointRepliesTest, ResolvingOneRequestEndsInAPatch)
{
    // The id "r/1" contains a slash, which must be encoded as %2F. Left as it is, it would split
    // the id into two path segments.
    backend.on("POST", "/api/v1/waiter-requests/r%2F1/complete", FixtureReply::json(R"({"status": false})"));
    backend.on("POST", "/api/v1/waiter-requests/complete", FixtureReply::json(R"({"status": false})"));
    backend.on("PATCH", "/api/v1/waiter-requests/r%2F1/resolve", FixtureReply::text(404, "Not Found", "text/plain"));
    const Json reply = run(api->resolveWaiterRequestApi(JsonValue("r/1"), JsonValue(qint64(4))));
    // The plain-text 404 is not JSON, so the service builds an object from it, with the HTTP
    // status in the message and the original text under "body".
    EXPECT_TRUE(test::jsonEquals(reply, R"({"status": false, "message": "HTTP 404: Not Found", "body": "Not Found"})"));
    EXPECT_EQ(paths(), QStringList({"POST /api/v1/waiter-requests/r%2F1/complete", "POST /api/v1/waiter-requests/complete",
                                    "PATCH /api/v1/waiter-requests/r%2F1/resolve"}));
    const auto requests = backend.requests();
    EXPECT_TRUE(test::jsonEquals(requests[0].body, R"({"table_id": 4})"));
    EXPECT_TRUE(test::jsonEquals(requests[1].body, R"({"table_id": 4, "id": "r/1"})"));
    EXPECT_TRUE(requests[2].body.isEmpty());

    // Without a table the collective form names it null.
    backend.clearRequests();
    (void)run(api->resolveWaiterRequestApi(JsonValue(qint64(7))));
    // The id keeps its JSON type: the number 7 stays a number here, just as "r/1" stayed text
    // above.
    EXPECT_TRUE(test::jsonEquals(backend.last("POST", "/api/v1/waiter-requests/complete")->body,
                                 R"({"table_id": null, "id": 7})"));

    // The first accepted form ends the chain.
    backend.reset();
    backend.on("POST", "/api/v1/waiter-requests/8/complete", FixtureReply::json(R"({"status": true})"));
    EXPECT_TRUE(run(api->resolveWaiterRequestApi(JsonValue("8"))).value("status", false));
    EXPECT_EQ(backend.requests().size(), 1);
}

TEST_F(EndpointRepliesTest, ResolvingAllReportsWhetherEveryRequestWasResolved)
{
    backend.on("POST", "/api/v1/waiter-requests/1/complete", FixtureReply::json(R"({"status": true})"));
    backend.on("POST", "/api/v1/waiter-requests/2/complete", FixtureReply::json(R"({"status": true})"));
    // Each request is accepted in its first form, so two ids cost two requests.
    Json reply = run(api->resolveAllWaiterRequestsApi({"1", "2"}));
    EXPECT_TRUE(test::jsonEquals(reply, R"({"status": true, "message": "All requests marked completed"})"));
    EXPECT_EQ(backend.requests().size(), 2);

    // One request that no form resolves: three requests for it, and no success.
    backend.clearRequests();
    reply = run(api->resolveAllWaiterRequestsApi({"1", "3"}));
    // Request 1 still succeeds at once and request 3 runs through all three forms: 1 + 3 = 4.
    EXPECT_EQ(backend.requests().size(), 4);
    // The default is true on purpose: a reply without a status would fail this check.
    EXPECT_FALSE(reply.value("status", true));
}

// What decides is whether the reply holds a list, not its status. A refusal without one leads to
// the staff path, while status false with an empty "data" list is returned as it came, after a
// single request.
TEST_F(EndpointRepliesTest, RolesFallBackToTheStaffRoles)
{
    backend.on("GET", "/api/v1/roles", FixtureReply::json(R"({"status": false})"));
    backend.on("GET", "/api/v1/staff/roles", FixtureReply::json(R"({"status": true, "roles": [{"id": 1}]})"));
    EXPECT_TRUE(test::jsonEquals(run(api->getRoles()), R"({"status": true, "roles": [{"id": 1}]})"));
    EXPECT_EQ(paths(), QStringList({"GET /api/v1/roles", "GET /api/v1/staff/roles"}));

    backend.reset();
    backend.on("GET", "/api/v1/roles", FixtureReply::json(R"({"status": false, "data": []})"));
    EXPECT_TRUE(test::jsonEquals(run(api->getRoles()), R"({"status": false, "data": []})"));
    EXPECT_EQ(backend.requests().size(), 1);
}

TEST_F(EndpointRepliesTest, MenuItemListAndCategoriesNeverFail)
{
    // An empty list is a list; a refusal or an unreadable one is none.
    backend.on("GET", "/api/v1/menu-items", FixtureReply::json(R"({"status": true, "menu_items": []})"));
    // The result is an optional, and an empty one does not equal an empty list. The comparison
    // thus tells "no items" from "could not be read", which gives std::nullopt.
    EXPECT_EQ(run(api->getMenuItemsList()), QList<PosItem>{});
    EXPECT_EQ(backend.requests().size(), 1);
    backend.on("GET", "/api/v1/menu-items", FixtureReply::json(R"({"status": true, "data": [{"id": 1}, {"id": 2}]})"));
    EXPECT_EQ(run(api->getMenuItemsList()).value_or(QList<PosItem>{}).size(), 2);
    backend.on("GET", "/api/v1/menu-items", FixtureReply::json(R"({"status": false, "menu_items": []})"));
    EXPECT_EQ(run(api->getMenuItemsList()), std::nullopt);
    {
        // The inner scope ends the capture with this one case, so the single error line counted
        // belongs to the unreadable list.
        test::LogCapture log;
        backend.on("GET", "/api/v1/menu-items", FixtureReply::json(R"({"status": true, "items": [3]})"));
        EXPECT_EQ(run(api->getMenuItemsList()), std::nullopt);
        EXPECT_EQ(log.linesStartingWith("⚠️ [API SERVICE] getMenuItemsList error: ").size(), 1);
    }

    // Status false does not matter for this list; "data" is read anyway.
    backend.on("GET", "/api/v1/item-categories",
               FixtureReply::json(R"({"status": false, "data": [{"id": 1, "category_name": "Soup"}]})"));
    const auto categories = run(api->getItemCategories());
    ASSERT_EQ(categories.size(), 1);
    EXPECT_EQ(categories[0].value("category_name", ""), "Soup");
    backend.on("GET", "/api/v1/item-categories", FixtureReply::json(R"({"categories": [{"id": 1}, "x"]})"));
    // One element that is not an object empties the whole result, so the valid category is lost
    // with it.
    EXPECT_TRUE(run(api->getItemCategories()).isEmpty());
}

// More tolerant than the category list: the 5 and the null are passed over and the readable area
// is kept.
TEST_F(EndpointRepliesTest, AreasSkipElementsThatAreNotObjects)
{
    backend.on("GET", "/api/v1/areas",
               FixtureReply::json(R"({"status": true, "areas": [{"id": 1, "area_name": "Patio"}, 5, null]})"));
    const auto areas = run(api->getAreas());
    ASSERT_EQ(areas.size(), 1);
    EXPECT_EQ(areas[0].areaName, QStringLiteral("Patio"));
}

TEST_F(EndpointRepliesTest, DashboardIsReadOnlyFromASuccessfulObject)
{
    backend.on("GET", "/api/v1/dashboard",
               FixtureReply::json(R"({"status": true, "header_badges": {"today_orders_count": 12}})"));
    const auto dashboard = run(api->getDashboardData());
    ASSERT_TRUE(dashboard.has_value());
    EXPECT_EQ(dashboard->headerBadges.todayOrdersCount, 12);

    // The flag says whether an error line is expected. An HTTP 500 or status false ends quietly
    // without a dashboard, even when the 500 body claims status true. A reply of the wrong shape,
    // such as a bare array or text where "statistics" belongs, is logged.
    const QList<std::pair<FixtureReply, bool>> failures = {
        {FixtureReply::json(R"({"status": true})", 500), false},
        {FixtureReply::json(R"({"status": false})"), false},
        {FixtureReply::json(R"([1, 2])"), true},
        {FixtureReply::json(R"({"status": true, "statistics": "x"})"), true},
    };
    for (const auto &[reply, logsError] : failures) {
        // A new capture in each round starts the counts from zero, so lines from earlier replies
        // cannot add up.
        test::LogCapture log;
        backend.on("GET", "/api/v1/dashboard", reply);
        EXPECT_FALSE(run(api->getDashboardData()).has_value()) << reply.body.toStdString();
        EXPECT_EQ(log.linesStartingWith("❌ [RESTAURANT API ERROR] getDashboardData: ").size(), logsError ? 1 : 0);
        EXPECT_EQ(log.linesStartingWith("🌐 [API REQUEST] GET ").size(), 1);
    }

    test::LogCapture log;
    AppSettings::setBackendBaseUrl(test::FixtureBackend::closedBaseUrl());
    EXPECT_FALSE(run(api->getDashboardData()).has_value());
    // A failed connection is logged as an error, unlike a refusal by the backend.
    EXPECT_EQ(log.linesStartingWith("❌ [RESTAURANT API ERROR] getDashboardData: ").size(), 1);
}

// The branch calls do not throw when the connection fails. They return an object with exactly two
// keys, status false and a message, so callers handle it like a refusal from the backend.
TEST_F(EndpointRepliesTest, BranchCallsThatCannotConnectGiveNetworkError)
{
    AppSettings::setBackendBaseUrl(test::FixtureBackend::closedBaseUrl());
    test::LogCapture log;
    const QList<Json> replies = {
        run(api->createBranch(Json::parse(R"({"name": "B"})"))),
        run(api->updateBranch(2, Json::parse(R"({"name": "B"})"))),
        run(api->deleteBranch(2)),
    };
    for (const Json &reply : replies) {
        EXPECT_EQ(reply.size(), 2u);
        // Defaults to true so that a missing status counts as a failure of the test.
        EXPECT_FALSE(reply.value("status", true));
        EXPECT_TRUE(QString::fromStdString(reply.value("message", "")).startsWith("Network error: "))
            << reply.dump();
    }
    // Branch calls write no request line under this prefix, whereas the dashboard look-up does.
    EXPECT_TRUE(log.linesStartingWith("🌐 [API REQUEST]").isEmpty());
}

TEST_F(EndpointRepliesTest, BranchRepliesAreLoggedUnderTheShortPath)
{
    test::LogCapture log;
    backend.on("DELETE", "/api/v1/branches/3", FixtureReply::json(R"({"status": true, "message": "Deleted"})"));
    EXPECT_TRUE(test::jsonEquals(run(api->deleteBranch(3)), R"({"status": true, "message": "Deleted"})"));
    EXPECT_TRUE(log.linesStartingWith("🌐 [API REQUEST]").isEmpty());
    // The request itself goes to /api/v1/branches/3; the logged address leaves out the /api/v1
    // prefix. Anyone searching the log for branch calls has to use the short form.
    EXPECT_EQ(log.linesStartingWith("🌐 [API RESPONSE URL] DELETE /branches/3").size(), 1);
}
