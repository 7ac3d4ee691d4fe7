// Start-up, sign-in and sign-out, permissions and roles, sub-view navigation.
#include "controller_fixture.h"
#include "restaurant/controllers/store_event.h"
#include "restaurant/controllers/stores/session_store.h"
#include "restaurant/controllers/stores/kitchen_store.h"
#include "restaurant/controllers/stores/pos_submit_answer.h"

#include "restaurant/controllers/stores/floor_store.h"
#include "restaurant/utils/restaurant_razorpay_service.h"
#include "restaurant/controllers/stores/money_store.h"
#include "restaurant/controllers/stores/pos_store.h"
#include "restaurant/controllers/stores/navigation_store.h"

#include <QPointer>

#include <atomic>
#include <memory>

namespace dinevo::test {
namespace {

// The stored user the restore and sign-out tests start from. Its role Cashier and permission "Show
// Menu" differ from what the permissions endpoint answers in the restore test, so an assertion
// there can tell a stored value from a fetched one.
const char *kUser = R"({"id": 7, "name": "Asha", "email": "asha@example.com", "phone_number": "",
                        "roles": ["Cashier"], "permissions": ["Show Menu"]})";

// Adds nothing to the fixture and just gives these tests a suite name of their own. The
// controller, the backend and the credentials they use come from the base.
class ControllerSessionTest : public ControllerFixture {};

TEST_F(ControllerSessionTest, ColdStartWithoutSessionSendsNothing)
{
    controller->onInit();
    EXPECT_FALSE(controller->session().isLoggedIn.value());
    // The client is registered some time after onInit() returns. Waiting for it, then settling,
    // gives start-up its chance to send something; an empty request log read straight after
    // onInit() would prove nothing.
    ASSERT_TRUE(spinUntil([] { return Get::find<RestaurantApiService>() != nullptr; }));
    settle();
    EXPECT_TRUE(backend.requests().isEmpty());
    EXPECT_FALSE(controller->session().isLoggedIn.value());
    // No reply was served, so the branch name and the phone codes here are the values the stores
    // hold before a session exists.
    EXPECT_EQ(controller->session().activeBranchName.value(), "Downtown Main Branch");
    EXPECT_EQ(controller->pos().posPhoneCodes.value(), QStringList{"+91"});
}

TEST_F(ControllerSessionTest, StoredSessionRestoresAndSendsItsLoadsInOrder)
{
    // Stored before onInit(), because start-up is what reads it. Two branches are stored so that
    // picking the first one is a visible choice.
    storeSession(parse(kUser), parse(R"([{"id": 1, "name": "Indiranagar"}, {"id": 2, "name": "Koramangala"}])"));
    backend.on("GET", "/api/v1/dashboard", FixtureReply::json(R"({"status": true, "today_orders_list": []})"));
    // One name is padded with spaces and one is empty. The list expected below is just "Show
    // Table": names are trimmed and blank ones dropped, and the fetched lists replace the stored
    // ones.
    backend.on("GET", "/api/v1/user/permissions",
               FixtureReply::json(R"({"status": true, "permissions": [" Show Table ", ""], "roles": ["Waiter"]})"));
    backend.on("GET", "/api/v1/orders",
               FixtureReply::json(R"({"status": true, "orders": [{"id": 5, "order_number": "ORD-5"}]})"));

    controller->onInit();
    EXPECT_FALSE(controller->session().isLoggedIn.value()); // restored after the first frames

    // Three requests are due: the dashboard, the permissions and the orders. A request that has
    // arrived does not mean its answer has been applied, so the test also waits for the order to
    // land, then settles to let an unexpected fourth request show up.
    ASSERT_TRUE(backend.waitForRequests(3));
    ASSERT_TRUE(spinUntil([&] { return controller->kitchen().orders.value().size() == 1; }));
    settle();
    // The permissions load runs beside the dashboard's, so it may reach the
    // backend before or after it; the orders follow the dashboard.
    QStringList log = requestLog();
    const QString permissions = QStringLiteral("GET /api/v1/user/permissions");
    // removeAll() returns how many entries it took out, so this checks that the permissions were
    // asked for once and also leaves a log whose remaining order is fixed.
    EXPECT_EQ(log.removeAll(permissions), 1);
    EXPECT_EQ(log, (QStringList{"GET /api/v1/dashboard", "GET /api/v1/orders?date_range=today"}));
    EXPECT_TRUE(controller->session().isLoggedIn.value());
    EXPECT_EQ(controller->session().authToken.value(), "tok-1");
    EXPECT_EQ(controller->session().userName.value(), "Asha");
    EXPECT_EQ(controller->session().userPhone.value(), ""); // an empty stored phone leaves the field
    // A restore fills in the branch's name but no branch value. Code that needs the branch id
    // cannot count on activeBranch right after a restart.
    EXPECT_FALSE(controller->session().activeBranch.value().has_value());
    EXPECT_EQ(controller->session().activeBranchName.value(), "Indiranagar"); // first stored branch
    EXPECT_EQ(controller->session().userPermissions.value(), QStringList{"Show Table"});
    EXPECT_EQ(controller->session().userRoles.value(), QStringList{"Waiter"});
    // The stored token has to reach the client before the first load goes out, or the dashboard
    // would be asked for without a sign-in.
    EXPECT_EQ(backend.last("GET", "/api/v1/dashboard")->header("Authorization"), "Bearer tok-1");
    EXPECT_FALSE(notice::last().has_value());
}

TEST_F(ControllerSessionTest, EnsuringTheClientTwiceAtOnceRegistersOneOfEach)
{
    // Both calls are made before either is awaited, so the second one meets a registration that
    // may still be under way. Awaiting the first before making the second would test the plain
    // repeat, which the third call below covers.
    auto first = controller->_ensureApiServiceRegistered();
    auto second = controller->_ensureApiServiceRegistered();
    await(std::move(first));
    // The pointers are noted once the first call is done and compared after the two others. A
    // second registration that replaced the client or the payment service would change the address
    // found.
    auto *client = Get::find<RestaurantApiService>();
    auto *payments = Get::find<RestaurantRazorpayService>();
    await(std::move(second));
    await(controller->_ensureApiServiceRegistered());
    ASSERT_NE(client, nullptr);
    ASSERT_NE(payments, nullptr);
    EXPECT_EQ(Get::find<RestaurantApiService>(), client);
    EXPECT_EQ(Get::find<RestaurantRazorpayService>(), payments);
}

TEST_F(ControllerSessionTest, SignInWelcomesAfterTheDashboardAndSignOutClearsTheSession)
{
    backend.on("POST", "/api/v1/auth/login", FixtureReply::json(R"({"status": true, "token": "t-9",
        "user": {"id": 3, "name": "Ravi", "email": "ravi@example.com", "phone_number": "98450",
                 "roles": ["Restaurant Owner"], "permissions": []},
        "restaurant": {"id": 1, "name": "Dosa Corner"},
        "branches": [{"id": 4, "name": "MG Road"}, {"id": 5, "name": "HSR"}]})"));
    backend.on("GET", "/api/v1/dashboard", FixtureReply::json(R"({"status": true, "today_orders_list": [
        {"id": 11, "order_number": "ORD-11"}]})"));
    // Served so that the sign-out further down is accepted and leaves no error to report.
    backend.on("POST", "/api/v1/auth/logout", FixtureReply::json(R"({"status": true})"));

    notice::clearHistory();
    const auto signedIn = await(controller->session().login(QStringLiteral("ravi@example.com "), QStringLiteral("secret")));
    ASSERT_TRUE(signedIn.has_value());
    EXPECT_EQ(signedIn->name, "Ravi");
    EXPECT_TRUE(controller->session().isLoggedIn.value());
    EXPECT_EQ(controller->session().activeBranch.value()->name, "MG Road"); // no "branch": the first one
    EXPECT_EQ(controller->session().activeBranchName.value(), "MG Road");
    EXPECT_EQ(controller->session().restaurantName.value(), "Dosa Corner");
    EXPECT_EQ(controller->session().userPhone.value(), "98450");
    // Order 11 comes from the dashboard's today_orders_list and is checked without waiting:
    // login() finishes only after the dashboard's answer is in, so a caller can show the home page
    // at once.
    EXPECT_EQ(controller->kitchen().orders.value().size(), 1);
    EXPECT_FALSE(controller->session().isAuthLoading.value());
    EXPECT_TRUE(notice::history().isEmpty()) << lastToastText().toStdString(); // the sign-in page says it

    // Sub-view 5 starts no load of its own but moves the main navigation to index 4. Both values
    // are thus away from their defaults, and the reset to 0 and to no sub-view can be seen after
    // the sign-out.
    controller->navigation().openMenuSubView(5);
    // What the signed-in user left: the order in hand, the terminal's own
    // order copies, a back-office list.
    controller->pos().paxCount = 6;
    RestaurantCustomer customer;
    customer.name = QStringLiteral("Asha Menon");
    customer.phone = QStringLiteral("9876543210");
    controller->pos().setCustomer(customer);
    RestaurantTable table;
    table.tableCode = QStringLiteral("T4");
    controller->pos().selectedTable = table;
    controller->pos().editingOrder = controller->kitchen().orders.value().first();
    controller->pos().orderIndex.insert(QStringLiteral("11"), controller->kitchen().orders.value().first());
    // One default payment is enough, since the check after the sign-out is only whether the list
    // is empty.
    controller->money().payments = QList<RestaurantPayment>{RestaurantPayment{}};
    // A load started before the sign-out lands after it: dropped.
    backend.on("GET", "/api/v1/orders", FixtureReply::json(R"({"status": true, "orders": [{"id": 12}]})"));
    // Holding the answer fixes the order of events: the request leaves while the user is signed
    // in, and its answer is let through after the sign-out. Without waiting for the request, the
    // sign-out might come first and the late answer would not be tested.
    auto held = backend.hold("GET", "/api/v1/orders");
    auto lateLoad = controller->kitchen().fetchOrdersApi();
    ASSERT_TRUE(held.waitForRequest());
    // Cleared here so that the check after the sign-out judges what the sign-out itself showed.
    notice::clearHistory();
    EXPECT_TRUE(await(controller->session().logout()).has_value());
    EXPECT_FALSE(controller->session().isLoggedIn.value());
    EXPECT_FALSE(controller->session().currentUser.value().has_value());
    EXPECT_TRUE(controller->session().branches.value().isEmpty());
    // Empty although the order load is still out: the clearing does not wait for loads under way,
    // it makes their answers void.
    EXPECT_TRUE(controller->kitchen().orders.value().isEmpty());
        EXPECT_TRUE(controller->session().userRoles.value().isEmpty());
    EXPECT_EQ(controller->session().authToken.value(), "");
    EXPECT_EQ(controller->navigation().mainNavIndex.value(), 0);
    EXPECT_FALSE(controller->navigation().openSubViewId.value().has_value());
    // What sign-out does not touch keeps its value.
    EXPECT_EQ(controller->session().userName.value(), "Ravi");
    EXPECT_EQ(controller->session().restaurantName.value(), "Dosa Corner");
    EXPECT_EQ(controller->session().activeBranchName.value(), "MG Road");
    EXPECT_TRUE(notice::history().isEmpty()) << lastToastText().toStdString(); // the sign-out confirm says it
    // The stored session goes too, not just the one in memory, so there is nothing left for a
    // later start to restore.
    EXPECT_TRUE(credentials->entries.isEmpty());
    // Nothing of the user's work reaches the next user.
    EXPECT_EQ(controller->pos().paxCount.value(), 3);
    EXPECT_FALSE(controller->pos().selectedCustomer.value().has_value());
    // "Walk-in Guest" with an empty phone is how the POS describes having no customer. The name
    // and phone set above must fall back together with selectedCustomer, or the next bill would
    // carry the previous guest's details.
    EXPECT_EQ(controller->pos().customerName.value(), "Walk-in Guest");
    EXPECT_EQ(controller->pos().customerPhone.value(), "");
    EXPECT_FALSE(controller->pos().selectedTable.value().has_value());
    EXPECT_FALSE(controller->pos().editingOrder.value().has_value());
    EXPECT_TRUE(controller->pos().orderIndex.isEmpty());
    EXPECT_TRUE(controller->money().payments.value().isEmpty());
    EXPECT_EQ(controller->session().userPhone.value(), "");
    held.release();
    await(std::move(lateLoad));
    // The held answer lists order 12. Had it been applied after the sign-out, the list would hold
    // one order again, shown to whoever signs in next.
    EXPECT_TRUE(controller->kitchen().orders.value().isEmpty());
}

TEST_F(ControllerSessionTest, AcceptedSignInWithoutUserIsAFailure)
{
    // The reply's own message would read as a success.
    backend.on("POST", "/api/v1/auth/login",
               FixtureReply::json(R"({"status": true, "token": "t-1", "message": "Login successful", "user": null})"));
    // The backend accepted the sign-in and issued a token, so the client has something to end
    // there. This reply lets that clean-up request succeed.
    backend.on("POST", "/api/v1/auth/logout", FixtureReply::json(R"({"status": true})"));
    const auto signedIn = await(controller->session().login(QStringLiteral("a@b.c"), QStringLiteral("x")));
    ASSERT_FALSE(signedIn.has_value());
    // The reply says status true, yet the caller gets a refusal with the app's own text. A page
    // can treat it like any other failed sign-in and needs no special case for a missing user.
    EXPECT_EQ(signedIn.error().kind, ApiErrorKind::refused);
    EXPECT_EQ(signedIn.error().message, "Login failed. The server sent no user.");
    EXPECT_FALSE(controller->session().isLoggedIn.value());
    // The token t-1 is given back to the backend once and is not kept in the credentials, so
    // neither side holds on to a session that has no user.
    EXPECT_EQ(backend.count("POST", "/api/v1/auth/logout"), 1);
    EXPECT_FALSE(credentials->entries.contains(QString::fromLatin1(RestaurantApiService::kTokenKey)));
}

TEST_F(ControllerSessionTest, ARefusedTokenAsksToSignInAgainOnceAndOtherwiseSignsOut)
{
    // How the sign-in-again dialog ends -> whether the session, the branch in
    // use and the order in hand carry on.
    struct Case {
        const char *ending;
        int signsInAs; // 0: "Sign Out"
        bool carriesOn;
    };
    // The session in each round belongs to user 3. Signing in again as 3 carries it on, while user
    // 8 ends it just as "Sign Out" does: a cart started by one person must not pass to another.
    const Case cases[] = {{"Sign Out", 0, false}, {"the same user", 3, true}, {"another user", 8, false}};
    // The user id and the token are the parts that vary: the id decides whether it is the same
    // person, and the token shows which sign-in a later request belongs to.
    const auto signInReply = [](int userId, const char *token) {
        return Json{{"status", true},
                    {"token", token},
                    {"user", {{"id", userId}, {"name", "Ravi"}, {"email", "ravi@example.com"},
                              {"roles", {"Cashier"}}, {"permissions", Json::array()}}},
                    {"branches", {{{"id", 4}, {"name", "MG Road"}}, {{"id", 5}, {"name", "HSR"}}}}};
    };
    const QString expired = QStringLiteral("Your session has expired. Please sign in again.");
    // The controller outlives the test: the count is shared with its answer.
    const auto expiredAnnounced = std::make_shared<int>(0);
    // Answered once for the whole test, which is why the count is set back to 0 in each round.
    controller->session().sessionExpired.answer([expiredAnnounced] { ++*expiredAnnounced; });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ending);
        backend.on("POST", "/api/v1/auth/login", FixtureReply::json(signInReply(3, "t-1")));
        backend.on("GET", "/api/v1/dashboard", FixtureReply::json(R"({"status": true, "today_orders_list": [
            {"id": 11, "order_number": "ORD-11"}]})"));
        backend.on("POST", "/api/v1/branches/switch", FixtureReply::json(R"({"status": true})"));
        await(controller->session().login(QStringLiteral("ravi@example.com"), QStringLiteral("secret")));
        ASSERT_TRUE(controller->session().isLoggedIn.value());
        // The sign-in made branch 4 the active one. Setting branch 5 here makes the branch in use
        // differ from the one a new sign-in would pick, so the checks below can see whether it was
        // put back.
        controller->session().activeBranch = RestaurantBranchInfo::fromJson(Json{{"id", 5}, {"name", "HSR"}}); // switched to
        // A cart with one item and table T4 make up the order in hand. Whether they survive is
        // what separates a session that carries on from one that ends.
        controller->pos().cartItems = QList<RestaurantCartItem>{RestaurantCartItem{}};
        RestaurantTable table;
        table.tableCode = QStringLiteral("T4");
        controller->pos().selectedTable = table;
        // Order 42 was settled here; the backend will list a new running
        // order under that id once it takes the new sign-in.
        controller->pos()._addSettledKeys(42, QStringLiteral("ORD-0042"));
        backend.on("GET", "/api/v1/pos/orders", FixtureReply::json(R"({"status": true, "orders": [
            {"id": 42, "order_number": "ORD-0042", "order_type": "dine_in", "table_code": "T1", "status": "kot"}]})"));

        // The backend forgets the session while two loads are under way.
        for (const char *path : {"/api/v1/dashboard", "/api/v1/orders"})
            backend.on("GET", path, FixtureReply::json(R"({"message": "Unauthenticated."})", 401));
        // -1 cannot be a list size, so a presenter that was not run cannot be mistaken for one
        // that found the list empty.
        int asked = 0;
        qsizetype ordersWhenAsked = -1;
        // Plays the part of the sign-in-again dialog. It refers to this round's counters by
        // reference, so it is taken away at the end of the round; kept longer, a later prompt
        // would write to variables that no longer exist. The case is captured by value.
        SessionStore::setSessionExpiredPresenter([&, c]() -> QCoro::Task<bool> {
            ++asked;
            ordersWhenAsked = controller->kitchen().orders.value().size();
            if (!c.signsInAs)
                co_return false;
            // The login reply changes to token t-2 only once the prompt is open. A request that
            // carries t-2 must therefore have been sent after the new sign-in.
            backend.on("POST", "/api/v1/auth/login", FixtureReply::json(signInReply(c.signsInAs, "t-2")));
            const auto again = co_await controller->session().reauthenticate(QStringLiteral("secret"));
            // The presenter answers true only for a sign-in that succeeded and was made by the
            // same user. A wrong password or another user gives false, the same answer as "Sign
            // Out", and the session ends.
            co_return again && *again == SessionStore::Reauthentication::sameUser;
        });
        notice::clearHistory();
        *expiredAnnounced = 0;
        // The first sign-in of the round sent requests of its own. Dropping them leaves only what
        // was sent from the expiry onwards for the checks below.
        backend.clearRequests();
        // The new sign-in is answered only once everything else has settled:
        // nothing asks a second time while it is under way.
        auto heldSignIn = backend.hold("POST", "/api/v1/auth/login");
        // Both loads are started before either is awaited, so one expired session produces two 401
        // answers. The prompt must still be opened once, not once for each refused load.
        auto orders = controller->kitchen().fetchOrdersApi();
        auto dashboard = controller->kitchen().fetchDashboardData();
        await(std::move(orders));
        await(std::move(dashboard));
        // With "Sign Out" no new sign-in is sent, so there is no request to wait for. In the other
        // two cases the wait makes sure the prompt is still open, with its sign-in unanswered,
        // when the number of prompts is counted.
        if (c.signsInAs) {
            ASSERT_TRUE(heldSignIn.waitForRequest());
            settle();
            EXPECT_EQ(asked, 1);
        }
        heldSignIn.release();
        // The loads finish before the prompt does, so its outcome has to be waited for separately.
        // Carrying on shows as token t-2; the two other endings show as signed out. User 8 does
        // not slip into the old session, even though that sign-in was accepted.
        ASSERT_TRUE(spinUntil([&] {
            return asked == 1 && (c.carriesOn ? controller->session().authToken.value() == "t-2" : !controller->session().isLoggedIn.value());
        }));
        settle();

        EXPECT_EQ(asked, 1);
        // The order from the sign-in's dashboard is still listed while the prompt is open. A
        // refused load must not empty the page behind the dialog, as the same user may be about to
        // carry on.
        EXPECT_EQ(ordersWhenAsked, 1); // the refused loads kept what they showed
        EXPECT_EQ(controller->session().isLoggedIn.value(), c.carriesOn);
        EXPECT_EQ(controller->pos().cartItems.value().size(), c.carriesOn ? 1 : 0);
        EXPECT_EQ(controller->pos().selectedTable.value().has_value(), c.carriesOn);
        // The store says nothing itself: it announces the expiry, once, and
        // only when the session did not carry on.
        EXPECT_EQ(*expiredAnnounced, c.carriesOn ? 0 : 1);
        for (const auto &toast : notice::history())
            EXPECT_NE(toast.text, expired);
        // The stored token follows the session: kept when it carries on, so that a restart can use
        // it, and gone when it ended.
        EXPECT_EQ(credentials->entries.contains(QString::fromLatin1(RestaurantApiService::kTokenKey)), c.carriesOn);
        if (c.carriesOn) {
            // Back on the branch in use, nothing sent again.
            ASSERT_TRUE(backend.last("POST", "/api/v1/branches/switch"));
            // A new sign-in would land on branch 4, the first in its reply. The switch to 5 has to
            // be sent to the backend as well, otherwise the app would show one branch while the
            // backend answered for another.
            EXPECT_EQ(backend.last("POST", "/api/v1/branches/switch")->json()["branch_id"], 5);
            EXPECT_EQ(controller->session().activeBranch.value()->id, 5);
            // Picking requests by their t-2 header leaves those sent after the new sign-in. The
            // switch back, the permissions and the running orders are expected; a repeat of the
            // refused dashboard or order load would fail here.
            for (const auto &request : backend.requests())
                if (request.header("Authorization") == "Bearer t-2")
                    EXPECT_TRUE(request.path == "/api/v1/branches/switch" || request.path == "/api/v1/user/permissions"
                                || request.path == "/api/v1/pos/orders")
                        << request.path.toStdString();
            // What was settled under the refused token hides nothing now: the
            // running orders are read again and the new order 42 shows.
            EXPECT_TRUE(controller->pos().settledOrderKeys.value().isEmpty());
            // Order 42 has both the id and the number that were marked as settled. Had either key
            // been kept, the new order would be filtered out and this count would be 0.
            ASSERT_EQ(controller->pos().ongoingOrders().size(), 1);
            EXPECT_EQ(controller->pos().ongoingOrders().first().id, QStringLiteral("42"));
        }

        // The presenter goes first, so the sign-out below cannot open a prompt. Two of the three
        // endings have already signed out; only the one that carried on still needs it before the
        // next round.
        SessionStore::setSessionExpiredPresenter({});
        backend.on("POST", "/api/v1/auth/logout", FixtureReply::json(R"({"status": true})"));
        if (controller->session().isLoggedIn.value())
            await(controller->session().logout());
    }
}

// A KOT sent just before a sign-out is answered after the next user signed
// in: the answer belongs to the user who left and reaches nobody.
TEST_F(ControllerSessionTest, AReplyToThePreviousUserReachesNoOneAfterTheNextSignIn)
{
    // The two users differ in id, token and e-mail, so what is found after the late reply can be
    // traced to one of them.
    const auto signInReply = [](int userId, const char *token, const char *email) {
        return Json{{"status", true},
                    {"token", token},
                    {"user", {{"id", userId}, {"name", "Staff"}, {"email", email},
                              {"roles", {"Cashier"}}, {"permissions", Json::array()}}},
                    {"branches", {{{"id", 4}, {"name", "MG Road"}}}}};
    };
    const auto dish = [](const char *id, const char *name, double price) {
        return RestaurantMenuItem(QString::fromLatin1(id), QString::fromLatin1(name), QStringLiteral("1"), QString(),
                                  price, FoodType::veg, QString());
    };
    struct Case {
        const char *name;
        int status;
        const char *lateReply;
    };
    // The two ways a late answer could do harm. A 401 could sign the cashier out or open a prompt
    // for a token that is no longer in use; an accepted order could empty the cashier's cart, show
    // a message or start reloads.
    const Case cases[] = {
        {"the old token refused", 401, R"({"message": "Unauthenticated."})"},
        {"the order taken", 200, R"({"status": true, "message": "Order placed",
            "order": {"id": 32, "order_number": "ORD-0032"}})"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        backend.on("GET", "/api/v1/dashboard", FixtureReply::json(R"({"status": true, "today_orders_list": []})"));
        backend.on("POST", "/api/v1/auth/logout", FixtureReply::json(R"({"status": true})"));
        backend.on("POST", "/api/v1/auth/login", FixtureReply::json(signInReply(1, "t-admin", "admin@example.com")));
        await(controller->session().login(QStringLiteral("admin@example.com"), QStringLiteral("secret")));
        ASSERT_TRUE(controller->session().isLoggedIn.value());
        int asked = 0;
        // Answering false would sign the user out, so a prompt opened by mistake shows twice: in
        // the count and in the session state.
        SessionStore::setSessionExpiredPresenter([&asked]() -> QCoro::Task<bool> {
            ++asked;
            co_return false;
        });

        // The admin's KOT waits for its answer; the admin signs out, and the
        // cashier signs in and starts an order of their own.
        controller->pos().orderType = OrderType::takeaway;
        // The admin's cart gets two dishes and the cashier's later gets one. A cart that was
        // restored from the admin's order, or cleared by its answer, would not match the
        // cashier's.
        controller->pos().addToCart(dish("1", "Paneer Tikka", 273));
        controller->pos().addToCart(dish("2", "Chicken 65", 304.5));
        backend.on("POST", "/api/v1/pos/orders", FixtureReply::json(QByteArray(c.lateReply), c.status));
        auto lateReply = backend.hold("POST", "/api/v1/pos/orders");
        auto kot = controller->pos().submitPosOrderApi({QStringLiteral("kot")});
        // The KOT must have left under t-admin before the sign-out begins. Otherwise it might be
        // stopped before being sent, and there would be no late reply to examine.
        ASSERT_TRUE(lateReply.waitForRequest());
        await(controller->session().logout());
        // The login reply is replaced only now, after the admin has gone, so the next sign-in is
        // the cashier's with a token of its own.
        backend.on("POST", "/api/v1/auth/login", FixtureReply::json(signInReply(2, "t-cashier", "cashier@example.com")));
        await(controller->session().login(QStringLiteral("cashier@example.com"), QStringLiteral("secret")));
        ASSERT_EQ(controller->session().authToken.value(), "t-cashier");
        // The admin's submission has not been answered yet and would keep this flag set. Sign-out
        // has to release it, or the cashier could not send anything until the old request came
        // back.
        EXPECT_FALSE(controller->pos().isSubmittingOrder.value()); // KOT and Bill usable at once
        controller->pos().orderType = OrderType::takeaway;
        controller->pos().addToCart(dish("1", "Paneer Tikka", 273));
        // A copy taken before the late reply is let through, to be compared with the cart
        // afterwards.
        const auto cartBefore = controller->pos().cartItems.value();
        notice::clearHistory();
        backend.clearRequests();

        lateReply.release();
        const SubmitAnswer late = await(std::move(kot));
        // The caller is told that the answer was dropped, with no reply and no follow-up steps.
        // That keeps it apart from a failed order, which a page would want to report.
        EXPECT_FALSE(late.reply.has_value());
        EXPECT_TRUE(late.dropped);
        EXPECT_TRUE(late.steps.isEmpty());
        settle(); // a queued session prompt or reload would come meanwhile

        EXPECT_EQ(asked, 0);
        EXPECT_TRUE(controller->session().isLoggedIn.value());
        EXPECT_EQ(controller->session().authToken.value(), "t-cashier");
        // The stored token is now the cashier's. A 401 for the admin's token must not remove it,
        // or the cashier would have to sign in again after a restart.
        EXPECT_TRUE(credentials->entries.contains(QString::fromLatin1(RestaurantApiService::kTokenKey)));
        EXPECT_TRUE(notice::history().isEmpty()) << lastToastText().toStdString();
        EXPECT_EQ(controller->pos().cartItems.value(), cartBefore);
        EXPECT_FALSE(controller->pos().isSubmittingOrder.value());
        for (const char *reload : {"/api/v1/kots", "/api/v1/pos/tables", "/api/v1/pos/order-number"})
            EXPECT_EQ(backend.count("GET", QString::fromLatin1(reload)), 0) << reload; // none on the old order's behalf

        // The presenter refers to this round's counter, so it is removed before the variable goes.
        // The sign-out then leaves the next round starting without a session.
        SessionStore::setSessionExpiredPresenter({});
        await(controller->session().logout());
    }
}

// The sign-in, the sign-out and the reset-link request, each way they can
// end: what each answers (the user signed in, the backend's words, the text
// of the failure) and that none shows anything: the pages that ask say it.
TEST_F(ControllerSessionTest, SignInSignOutAndTheResetLinkAnswerWhatCameOfThemSilently)
{
    enum class Op { signIn, resetLink, signOut };
    struct Row {
        const char *name;
        Op op;
        // Run after the backend has been reset for the row, so replies set up by one row do not
        // reach the next.
        std::function<void()> serve;
        // The answer: "" with taken for a plain acceptance; the words taken
        // with, or the failure's text (a start of it when `prefix`).
        bool taken;
        QString text;
        bool prefix = false;
    };
    const auto signIn = [](const char *reply, int status = 200) {
        return FixtureReply::json(reply, status);
    };
    // Replies without words get the app's own text, such as "Login failed." for a bare 422, and
    // the key auth.failed comes out as a readable sentence. Where there is no connection the exact
    // words are left open, so those rows ask only for some text.
    const QList<Row> rows = {
        {"signed in", Op::signIn,
         [&] { backend.on("POST", "/api/v1/auth/login", signIn(R"({"status": true, "token": "t-1",
                  "user": {"id": 3, "name": "Ravi", "email": "ravi@example.com", "roles": [], "permissions": []}})")); },
         true, "Ravi"},
        {"sign-in refused", Op::signIn,
         [&] { backend.on("POST", "/api/v1/auth/login", signIn(R"({"status": false, "message": "auth.failed"})", 401)); },
         false, "The provided credentials are incorrect."},
        {"sign-in refused without words", Op::signIn,
         [&] { backend.on("POST", "/api/v1/auth/login", signIn(R"({"status": false})", 422)); }, false, "Login failed."},
        {"sign-in with no connection", Op::signIn,
         [] { AppSettings::setBackendBaseUrl(FixtureBackend::closedBaseUrl()); }, false, "", true},
        {"reset link sent", Op::resetLink,
         [&] { backend.on("POST", "/forgot-password", FixtureReply::json(R"({"message": "Sent."})")); }, true, "Sent."},
        {"reset link sent without words", Op::resetLink,
         [&] { backend.on("POST", "/forgot-password", FixtureReply::json(R"({})")); }, true,
         "We have emailed your password reset link."},
        {"reset link refused", Op::resetLink,
         [&] { backend.on("POST", "/forgot-password", FixtureReply::json(R"({"message": "No such user"})", 422)); },
         false, "No such user"},
        {"reset link with no connection", Op::resetLink,
         [] { AppSettings::setBackendBaseUrl(FixtureBackend::closedBaseUrl()); }, false, "", true},
        {"signed out", Op::signOut,
         [&] { backend.on("POST", "/api/v1/auth/logout", FixtureReply::json(R"({"status": true})")); }, true, ""},
        {"signed out, the stored session kept", Op::signOut,
         [&] {
             backend.on("POST", "/api/v1/auth/logout", FixtureReply::json(R"({"status": true})"));
             credentials->failRemove = QStringLiteral("keychain locked");
         },
         false, "Logout error: ", true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts from a clean backend. The base URL has to be put back as well, because
        // the rows without a connection point the app at a closed address and the rows after them
        // would fail for the wrong reason.
        backend.reset();
        AppSettings::setBackendBaseUrl(backend.baseUrl());
        backend.on("GET", "/sanctum/csrf-cookie", FixtureReply::empty());
        // The last row makes the removal of stored entries fail. Clearing it for each row keeps
        // that setting from leaking, whatever order the rows are in.
        credentials->failRemove = QString();
        if (row.op == Op::signOut) {
            // The sign-out rows need a session to end. It is set up by hand rather than through
            // login(), which would send a sign-in and a dashboard load that these rows are not
            // about.
            storeSession(parse(kUser));
            registerClient();
            controller->session().isLoggedIn = true;
        }
        row.serve();
        notice::clearHistory();
        // The three operations answer with different types. Mapping each to text, a user to the
        // name and a plain acceptance to "", lets the rows share the checks below; transform()
        // leaves a failure as it is.
        Result<QString> answer = QString();
        switch (row.op) {
        case Op::signIn:
            answer = await(controller->session().login(QStringLiteral("ravi@example.com"), QStringLiteral("x")))
                         .transform([](const RestaurantAuthUser &user) { return user.name; });
            break;
        case Op::resetLink:
            answer = await(controller->session().sendPasswordResetLink(QStringLiteral("a@b.c")));
            break;
        case Op::signOut:
            answer = await(controller->session().logout()).transform([](Done) { return QString(); });
            EXPECT_FALSE(controller->session().isLoggedIn.value()); // ended here whatever the answer
            break;
        }
        EXPECT_FALSE(controller->session().isAuthLoading.value());
        EXPECT_TRUE(notice::history().isEmpty()) << lastToastText().toStdString();
        ASSERT_EQ(answer.has_value(), row.taken) << (answer ? QString() : answer.error().message).toStdString();
        const QString text = answer ? *answer : answer.error().message;
        // Every text starts with an empty prefix, so for the rows without a connection the first
        // check passes by itself and the second does the work: some message has to be there for
        // the page to show.
        if (row.prefix) {
            EXPECT_TRUE(text.startsWith(row.text)) << text.toStdString();
            EXPECT_FALSE(text.isEmpty());
        } else {
            EXPECT_EQ(text, row.text);
        }
        // The accepted sign-in leaves a session behind, which would otherwise still be open in the
        // next row.
        if (controller->session().isLoggedIn.value())
            await(controller->session().logout());
    }
    AppSettings::setBackendBaseUrl(backend.baseUrl());
}

TEST_F(ControllerSessionTest, RefusedSignInAnswersTheBackendMessageAndKeepsState)
{
    backend.on("POST", "/api/v1/auth/login",
               FixtureReply::json(R"({"status": false, "message": "auth.failed"})", 401));
    const auto signedIn = await(controller->session().login(QStringLiteral("a@b.c"), QStringLiteral("x")));
    ASSERT_FALSE(signedIn.has_value());
    EXPECT_EQ(signedIn.error().message, "The provided credentials are incorrect.");
    EXPECT_FALSE(controller->session().isLoggedIn.value());
    // The dashboard load belongs to an accepted sign-in. A refusal must stop before it, as there
    // is no token to ask with.
    EXPECT_EQ(backend.count("GET", "/api/v1/dashboard"), 0);
}

TEST_F(ControllerSessionTest, SignOutWhoseStoreFailsStillClearsAndSaysSo)
{
    storeSession(parse(kUser));
    registerClient();
    controller->session().isLoggedIn = true;
    // One default table stands for the data a signed-in user leaves behind, to show that a failing
    // credentials store does not stop the clearing.
    controller->floor().tables = QList<RestaurantTable>{RestaurantTable{}};
    credentials->failRemove = QStringLiteral("keychain locked");
    backend.on("POST", "/api/v1/auth/logout", FixtureReply::json(R"({"status": true})"));
    const Result<Done> signedOut = await(controller->session().logout());
    // The session in memory ends even though the stored one could not be removed. The failure
    // comes back as the answer, so the page can tell the user while nobody is left half signed in.
    EXPECT_FALSE(controller->session().isLoggedIn.value());
    EXPECT_TRUE(controller->floor().tables.value().isEmpty());
    ASSERT_FALSE(signedOut.has_value());
    EXPECT_TRUE(signedOut.error().message.startsWith("Logout error: "));
}

TEST_F(ControllerSessionTest, BranchLoadTakesTheCurrentBranch)
{
    registerClient();
    // Queued replies are served one after the other: the first load sees branch B marked as
    // current, the second sees a list in which no branch is marked.
    backend.queue("GET", "/api/v1/branches", FixtureReply::json(R"({"status": true, "branches": [
        {"id": 1, "name": "A"}, {"id": 2, "name": "B", "is_current_active": true}]})"));
    backend.queue("GET", "/api/v1/branches", FixtureReply::json(R"({"status": true, "branches": [{"id": 3, "name": "C"}]})"));
    await(controller->session().fetchBranchesApi());
    EXPECT_EQ(controller->session().branches.value().size(), 2);
    EXPECT_EQ(controller->session().activeBranchName.value(), "B");
    await(controller->session().fetchBranchesApi()); // none marked current: the active branch stays
    EXPECT_EQ(controller->session().branches.value().size(), 1);
    // The second list holds only C, yet B stays active. Reading the branches replaces the list but
    // changes the active branch only when the backend marks one as current, so the active branch
    // need not be in the list.
    EXPECT_EQ(controller->session().activeBranch.value()->name, "B");
}

// A switch the backend took: the one reset runs before anything of the new
// branch is read, so nothing the old branch left stays and its answer still
// under way changes nothing; the branches are read, then the dashboard, and
// only once it is in do the POS catalogue, the tables, the areas, the KOT
// board and the orders start.
TEST_F(ControllerSessionTest, ABranchSwitchResetsFirstThenReloadsAndDropsTheOldBranchsAnswer)
{
    registerClient();
    RestaurantBranchInfo mgRoad;
    mgRoad.id = 4;
    mgRoad.name = QStringLiteral("MG Road");
    RestaurantBranchInfo hsr;
    hsr.id = 5;
    hsr.name = QStringLiteral("HSR");
    // The starting branch and its leftovers are set by hand: six guests, an indexed order and a
    // payment. Each has a value other than its default, so the reset can be seen on every one.
    controller->session().activeBranch = mgRoad;
    controller->pos().paxCount = 6;
    controller->pos().orderIndex.insert(QStringLiteral("12"), RestaurantOrder{});
    controller->money().payments = QList<RestaurantPayment>{RestaurantPayment{}};
    backend.on("POST", "/api/v1/branches/switch", FixtureReply::json(R"({"status": true})"));
    backend.on("GET", "/api/v1/branches", FixtureReply::json(R"({"status": true, "branches": [
        {"id": 4, "name": "MG Road"}, {"id": 5, "name": "HSR", "is_current_active": true}]})"));
    backend.on("GET", "/api/v1/dashboard", FixtureReply::json(R"({"status": true, "today_orders_list": []})"));
    // The count is shared with the reply handler, which may outlive this scope, and is atomic so
    // that it can be raised from another thread.
    auto ordersAsked = std::make_shared<std::atomic<int>>(0);
    backend.on("GET", "/api/v1/orders", [ordersAsked](const RecordedRequest &) {
        // The first order request gets MG Road's order 12 and later ones get HSR's order 51, so
        // the order in the list tells which request filled it.
        return ++*ordersAsked == 1 ? FixtureReply::json(R"({"status": true, "orders": [{"id": 12, "order_number": "MG-12"}]})")
                                   : FixtureReply::json(R"({"status": true, "orders": [{"id": 51, "order_number": "HSR-51"}]})");
    });

    // MG Road's order list is still on its way when the switch goes through.
    auto oldOrders = backend.holdNext("GET", "/api/v1/orders");
    // holdNext() catches just this one request. The order load that follows the switch is answered
    // normally, so the new branch's orders can arrive while the old answer is still out.
    auto lateLoad = controller->kitchen().fetchOrdersApi();
    ASSERT_TRUE(oldOrders.waitForRequest());
    // Removes the old order request from the log, which then begins with the switch itself.
    backend.clearRequests();
    // Holding the dashboard stops the switch half-way: the reset and the branch list are behind it
    // and the other reloads still ahead, so both sides can be checked.
    auto dashboard = backend.holdNext("GET", "/api/v1/dashboard");
    auto switching = controller->session().switchBranch(hsr);
    ASSERT_TRUE(dashboard.waitForRequest());

    // Reset before the branch is read: nothing of MG Road stays.
    EXPECT_EQ(controller->pos().paxCount.value(), 3);
    EXPECT_TRUE(controller->pos().orderIndex.isEmpty());
    EXPECT_TRUE(controller->money().payments.value().isEmpty());
    // The active branch is already HSR while the dashboard is being asked for. What is read from
    // here on is read for the new branch.
    EXPECT_EQ(controller->session().activeBranch.value()->id, 5);
    EXPECT_EQ(requestLog(), (QStringList{"POST /api/v1/branches/switch", "GET /api/v1/branches", "GET /api/v1/dashboard"}));
    // The dashboard is awaited: the other reloads have not started.
    EXPECT_FALSE(controller->kitchen().isKotLoading.value());
    EXPECT_FALSE(controller->floor().isTablesLoading.value());

    dashboard.release();
    const Result<RestaurantBranchInfo> switched = await(std::move(switching));
    ASSERT_TRUE(switched.has_value());
    EXPECT_EQ(switched->name, "HSR");
    // switchBranch() can return while the reloads it started are still running, so each is waited
    // for. Asking for a count of exactly 1 also catches a list that is loaded twice.
    ASSERT_TRUE(spinUntil([&] {
        return controller->kitchen().orders.value().size() == 1 && backend.count("GET", "/api/v1/kots") == 1
            && backend.count("GET", "/api/v1/tables") == 1 && backend.count("GET", "/api/v1/areas") == 1
            && backend.count("GET", "/api/v1/pos/items") == 1;
    }));
    EXPECT_EQ(controller->kitchen().orders.value().first().id, QStringLiteral("51"));
    const QStringList log = requestLog();
    ASSERT_GE(log.size(), 3);
    // Only the first three requests have a fixed order. The reloads after the dashboard run side
    // by side, and their order is left open.
    EXPECT_EQ(log.mid(0, 3), (QStringList{"POST /api/v1/branches/switch", "GET /api/v1/branches", "GET /api/v1/dashboard"}));

    // MG Road's answer comes last and belongs to no one.
    oldOrders.release();
    await(std::move(lateLoad));
    ASSERT_EQ(controller->kitchen().orders.value().size(), 1);
    // MG Road's answer would have replaced 51 with 12. It was asked for before the reset and is
    // therefore dropped, even though it arrives last and without an error.
    EXPECT_EQ(controller->kitchen().orders.value().first().id, QStringLiteral("51"));
}

// ---- permissions -----------------------------------------------------------------------

TEST_F(ControllerSessionTest, PermissionChecks)
{
    struct Case {
        QStringList roles;
        QStringList permissions;
        QString asked;
        bool expected;
    };
    // The three owner and administrator roles pass without the permission being listed, in any
    // letter case. For the others the names are compared whole, ignoring case and outer spaces: "
    // Show Menu " grants "SHOW MENU", but "Show Menu" does not grant "Show Menus". No role and no
    // permission means refused.
    const QList<Case> cases = {
        {{"Restaurant Owner"}, {}, "Delete Staff", true},
        {{"ADMINISTRATOR"}, {}, "Anything", true},
        {{"co-owner"}, {}, "Show Menu", true},
        {{"Waiter"}, {"Show Menu"}, " show menu ", true},
        {{"Waiter"}, {" Show Menu "}, "SHOW MENU", true},
        {{"Waiter"}, {"Show Menu"}, "Show Menus", false},
        {{}, {}, "Show Menu", false},
    };
    for (const auto &c : cases) {
        // Both lists are set in each round, so a role from an earlier case cannot grant the next
        // one.
        controller->session().userRoles = c.roles;
        controller->session().userPermissions = c.permissions;
        EXPECT_EQ(controller->session().hasUserPermission(c.asked), c.expected) << c.asked.toStdString();
    }
}

TEST_F(ControllerSessionTest, PermissionCheckAllowsOrNamesWhatIsRefused)
{
    controller->session().userPermissions = QStringList{"Show Table"};
    const AccessCheck held = controller->session().checkPermission(QStringLiteral("show table"));
    EXPECT_TRUE(held.allowed);
    EXPECT_TRUE(held.required.isEmpty());
    // The refusal names the permission as it was asked, for the dialog.
    const AccessCheck refused = controller->session().checkPermission(QStringLiteral("Delete Table "));
    EXPECT_FALSE(refused.allowed);
    // The trailing space is kept here although the comparison itself ignores it: the check reports
    // the caller's own text, not a tidied form.
    EXPECT_EQ(refused.required, "Delete Table ");
}

TEST_F(ControllerSessionTest, RefusedToggleRollsBack)
{
    backend.on("GET", "/api/v1/roles", FixtureReply::json(R"({"data": [{"id": 8, "name": "captain_8",
        "display_name": "Captain", "assigned_permission_ids": [2]}]})"));
    // The role's own reply overrides the ids in the role list. The text "2" is read as a number
    // and the 0 is dropped as no valid id, which gives 2 and 6 instead of the list's single 2.
    backend.on("GET", "/api/v1/roles/8/permissions", FixtureReply::json(R"({"assigned_permission_ids": ["2", 0, 6],
        "permissions": [{"id": 2, "name": "Show Menu"}, {"id": 6, "name": "Show Menu Item"}]})"));
    await(controller->session().fetchRolesAndPermissions());
    ASSERT_EQ(controller->session().roles.value().size(), 1);
    EXPECT_EQ(controller->session().roles.value()[0].assignedPermissionIds, (QList<qint64>{2, 6}));
    EXPECT_EQ(controller->session().permissions.value().size(), 2);
    // The names offered for choosing are display names; the internal captain_8 stays out of them.
    EXPECT_EQ(controller->session().roleNames.value(), QStringList{"Captain"});

    notice::clearHistory();
    backend.on("POST", "/api/v1/roles/8/permissions/2", FixtureReply::json(R"({"status": false})"));
    // Role 8 holds 2 and 6, so toggling 2 asks the backend to switch it off. The id is taken out
    // at once, leaving 6, and is appended again when the backend refuses, which gives 6, 2.
    const Result<Done> refused = await(controller->session().togglePermission(8, 2));
    EXPECT_TRUE(jsonEquals(backend.last("POST", "/api/v1/roles/8/permissions/2")->body, R"({"enabled": false})"));
    EXPECT_EQ(controller->session().roles.value()[0].assignedPermissionIds, (QList<qint64>{6, 2})); // back, at the end
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().message, "Failed to update permission");

    // This reply says "success" where the one before said "status"; either counts as taken.
    // Permission 9 was not held, so the toggle adds it at the end.
    backend.on("POST", "/api/v1/roles/8/permissions/9", FixtureReply::json(R"({"success": true})"));
    EXPECT_TRUE(await(controller->session().togglePermission(8, 9)).has_value());
    EXPECT_EQ(controller->session().roles.value()[0].assignedPermissionIds, (QList<qint64>{6, 2, 9}));
    EXPECT_TRUE(notice::history().isEmpty()) << lastToastText().toStdString();
}

// The roles' permissions, or the permission list, answered after a sign-out
// or a branch switch: none of it lands on the session now in use.
TEST_F(ControllerSessionTest, RolesAnsweredAfterTheSessionEndedChangeNothing)
{
    struct Row {
        const char *name;
        const char *rolePermissions; // the role's own permissions reply
        const char *heldPath;        // the request out when the session ends
    };
    // In the first row the role's reply brings the permission list along. In the second it does
    // not, so a separate request follows. The load can be overtaken at either step, and both have
    // to notice.
    const QList<Row> rows = {
        {"the role's permissions out", R"({"assigned_permission_ids": [2], "permissions": [{"id": 2, "name": "Show Menu"}]})",
         "/api/v1/roles/8/permissions"},
        {"the permission list out", R"({"assigned_permission_ids": [2]})", "/api/v1/permissions"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        backend.on("GET", "/api/v1/roles", FixtureReply::json(R"({"data": [{"id": 8, "name": "captain_8",
            "display_name": "Captain", "assigned_permission_ids": [2]}]})"));
        backend.on("GET", "/api/v1/roles/8/permissions", FixtureReply::json(row.rolePermissions));
        backend.on("GET", "/api/v1/permissions",
                   FixtureReply::json(R"({"data": [{"id": 2, "name": "Show Menu"}, {"id": 6, "name": "Show Menu Item"}]})"));
        // The lists are emptied first, as the round before left role 3 in them.
        controller->session().roles = QList<RestaurantRole>{};
        controller->session().permissions = QList<RestaurantPermission>{};
        auto held = backend.holdNext("GET", row.heldPath);
        auto loading = controller->session().fetchRolesAndPermissions();
        ASSERT_TRUE(held.waitForRequest());

        // This is the reset itself, called directly, so the test needs neither a sign-out nor a
        // branch switch around it.
        controller->resetScopedState(); // signed out, or another branch
        RestaurantRole now;             // what the session now in use shows
        now.id = 3;
        now.rawName = QStringLiteral("Waiter");
        controller->session().roles = QList<RestaurantRole>{now};
        held.release();
        const Result<Done> loaded = await(std::move(loading));

        ASSERT_FALSE(loaded.has_value());
        // The load ends as dropped, not as refused or failed, so a page can stay silent about it.
        // The roles that the session now in use had put in place are left alone.
        EXPECT_EQ(loaded.error().kind, ApiErrorKind::dropped);
        ASSERT_EQ(controller->session().roles.value().size(), 1);
        EXPECT_EQ(controller->session().roles.value()[0].id, 3);
        EXPECT_TRUE(controller->session().permissions.value().isEmpty());
        EXPECT_FALSE(controller->session().roleNames.value().contains("Captain"));
    }
}

TEST_F(ControllerSessionTest, WithoutBackendRolesTheDefaultsSendNoMadeUpIds)
{
    // A failed load is no answer: nothing is made up and the matrix says so.
    backend.on("GET", "/api/v1/roles", FixtureReply::text(500, "down"));
    // Roles are looked for in two places, so both have to fail before the load counts as failed.
    backend.on("GET", "/api/v1/staff/roles", FixtureReply::text(500, "down"));
    backend.on("GET", "/api/v1/permissions", FixtureReply::json(R"({"data": []})"));
    await(controller->session().fetchRolesAndPermissions());
    EXPECT_TRUE(controller->session().roles.value().isEmpty());
    // An empty list alone could mean that there are no roles. This flag tells a failed load from
    // that case, and the next load clears it.
    EXPECT_TRUE(controller->session().rolesLoadFailed.value());
    EXPECT_FALSE(controller->session().isRolesLoading.value());

    // A backend that answers with no roles gets the built-in ones.
    backend.on("GET", "/api/v1/roles", FixtureReply::json(R"({"status": true, "data": []})"));
    await(controller->session().fetchRolesAndPermissions());
    EXPECT_FALSE(controller->session().rolesLoadFailed.value());
    // The built-in roles come in only for a backend that answered and had none. The permission
    // list it sent was empty too, so the 37 built-in permissions are used with them.
    ASSERT_EQ(controller->session().roles.value().size(), 3);
    EXPECT_EQ(controller->session().roles.value()[1].rawName, "Waiter");
    EXPECT_EQ(controller->session().roles.value()[2].assignedPermissionIds, (QList<qint64>{2, 6, 20, 21, 24}));
    EXPECT_EQ(controller->session().permissions.value().size(), 37);
    EXPECT_EQ(controller->session().permissions.value()[23].rawName, "Print KOT / Bill");
    EXPECT_FALSE(controller->session().isRolesLoading.value());

    backend.clearRequests();
    notice::clearHistory();
    // The built-in roles have ids that the backend did not give out. Sending one could change a
    // different role there, so the toggle is refused on the spot and permission 5 is not added.
    const Result<Done> toggled = await(controller->session().togglePermission(2, 5));
    ASSERT_FALSE(toggled.has_value());
    EXPECT_EQ(toggled.error().kind, ApiErrorKind::refused);
    EXPECT_EQ(toggled.error().message, "Roles are not loaded from the server. Refresh and try again.");
    EXPECT_FALSE(controller->session().roles.value()[1].assignedPermissionIds.contains(5));
    const Result<std::optional<RestaurantRole>> removed = await(controller->session().deleteRoleApi(3));
    ASSERT_FALSE(removed.has_value());
    EXPECT_EQ(removed.error().kind, ApiErrorKind::refused);
    EXPECT_EQ(removed.error().message, "Default role cannot be deleted");
    EXPECT_EQ(controller->session().roles.value().size(), 3);
    // Neither the toggle nor the deletion sent anything: both were turned down before reaching the
    // network.
    EXPECT_TRUE(backend.requests().isEmpty());
    EXPECT_TRUE(notice::history().isEmpty()) << lastToastText().toStdString();
}

TEST_F(ControllerSessionTest, RoleDeletionAndCreation)
{
    // A custom role under id 8, put in the list by hand so that no role load is needed first.
    controller->session().roles = QList<RestaurantRole>{RestaurantRole(8, false, QStringLiteral("captain"), {1})};
    registerClient();
    backend.on("DELETE", "/api/v1/roles/8", FixtureReply::json(R"({"status": false, "error": "In use"})"));
    const auto refused = await(controller->session().deleteRoleApi(8));
    EXPECT_EQ(controller->session().roles.value().size(), 1);
    ASSERT_FALSE(refused.has_value());
    // The backend's words are in "error" here rather than in "message", and they still reach the
    // caller. The role stays in the list, since it was not deleted.
    EXPECT_EQ(refused.error().message, "In use");

    // Taken: the role taken off the list, none for an id the list did not hold.
    backend.on("DELETE", "/api/v1/roles/99", FixtureReply::json(R"({"success": true})"));
    const auto unlisted = await(controller->session().deleteRoleApi(99));
    ASSERT_TRUE(unlisted.has_value());
    EXPECT_FALSE(unlisted->has_value());
    backend.on("DELETE", "/api/v1/roles/8", FixtureReply::json(R"({"success": true})"));
    const auto listed = await(controller->session().deleteRoleApi(8));
    ASSERT_TRUE(listed.has_value() && listed->has_value());
    // The role was made with the name "captain" and answers to "Captain": name() gives the form
    // for display.
    EXPECT_EQ((*listed)->name(), "Captain");
    EXPECT_TRUE(controller->session().roles.value().isEmpty());
    EXPECT_TRUE(notice::history().isEmpty()) << lastToastText().toStdString();

    backend.on("POST", "/api/v1/roles", FixtureReply::json(R"({"status": true})"));
    backend.on("GET", "/api/v1/roles", FixtureReply::json(R"({"data": [{"id": 9, "name": "Head Chef"}]})"));
    // Role 8 is put back because the new role copies from it. Its single permission 1 is what ends
    // up in permission_ids of the request below.
    controller->session().roles = QList<RestaurantRole>{RestaurantRole(8, false, QStringLiteral("captain"), {1})};
    const auto created = await(controller->session().createRoleApi(QStringLiteral("head chef"), 8));
    ASSERT_TRUE(created.has_value() && created->has_value());
    // The create reply carries no role, so the list is read again and searched by name. "head
    // chef" finds "Head Chef", as letter case is ignored, and with it the id 9 given by the
    // backend.
    EXPECT_EQ((*created)->id, 9);
    EXPECT_TRUE(jsonEquals(backend.last("POST", "/api/v1/roles")->body,
                           R"({"display_name": "head chef", "name": "head chef", "permission_ids": [1], "copy_from": 8})"));

    // A name the backend lists cleaned up is still found: the dialog can focus it instead of offering a retry.
    backend.on("GET", "/api/v1/roles",
               FixtureReply::json(R"({"data": [{"id": 9, "name": "Head Chef"}, {"id": 10, "name": "night_shift", "display_name": "Night Shift"}]})"));
    // No role to copy from this time. The search goes by the internal name as well: "night_shift"
    // finds role 10, though it is displayed as "Night Shift".
    const auto cleaned = await(controller->session().createRoleApi(QStringLiteral("night_shift")));
    ASSERT_TRUE(cleaned.has_value() && cleaned->has_value());
    EXPECT_EQ((*cleaned)->id, 10);
}

TEST_F(ControllerSessionTest, RoleInternalNames)
{
    // Maps display names to internal ones. "Chef" is found as written and "branch head" by
    // ignoring case; "Sommelier" is not in the map and comes back unchanged, so an unknown role is
    // still passed on.
    controller->session().roleNameMap = QMap<QString, QString>{{"Branch Head", "branch_head"}, {"Chef", "chef_2"}};
    EXPECT_EQ(controller->session().resolveRoleInternalName("Chef"), "chef_2");
    EXPECT_EQ(controller->session().resolveRoleInternalName("branch head"), "branch_head");
    EXPECT_EQ(controller->session().resolveRoleInternalName("Sommelier"), "Sommelier");
}

// ---- navigation and badges -------------------------------------------------------------

TEST_F(ControllerSessionTest, SubViewsStartTheirLoads)
{
    registerClient();
    struct Case {
        int code;
        QStringList paths;
    };
    const QList<Case> cases = {
        {22, {"GET /api/v1/expense-categories"}},
        {14, {"GET /api/v1/delivery-executives", "GET /api/v1/delivery-executives/phone-codes"}},
        {15, {"GET /api/v1/expenses", "GET /api/v1/expense-categories", "GET /api/v1/expenses/payment-methods"}},
        {11, {"GET /api/v1/waiter-requests"}},
        {13, {"GET /api/v1/staff"}},
        {12, {"GET /api/v1/customers", "GET /api/v1/pos/customers"}},
        {18, {"GET /api/v1/restaurant-settings", "GET /api/v1/taxes", "GET /api/v1/menu-items/form-options"}},
        {34, {"GET /api/v1/roles", "GET /api/v1/staff/roles"}}, // both refused: no catalogue is asked for
        {36, {"GET /api/v1/invoice-templates"}},
        {5, {}},
    };
    for (const auto &c : cases) {
        backend.clearRequests();
        // Set to another tab first, so that the move to index 4 below comes from opening the
        // sub-view and not from the case before.
        controller->navigation().mainNavIndex = 1;
        controller->navigation().openMenuSubView(c.code);
        EXPECT_EQ(controller->navigation().mainNavIndex.value(), 4);
        EXPECT_EQ(controller->navigation().openSubViewId.value(), c.code);
        // The result of this wait is not checked: if a load is missing, the comparison below says
        // which one. Settling afterwards catches loads that should not be there, which is the
        // whole check for sub-view 5.
        backend.waitForRequests(int(c.paths.size()), 2000);
        settle();
        // The loads run concurrently, so they may reach the backend in any order.
        QStringList paths;
        for (const auto &r : backend.requests())
            paths.append(QString::fromLatin1(r.method) + QLatin1Char(' ') + r.path);
        paths.sort();
        QStringList expected = c.paths;
        expected.sort();
        // Compared as joined text, so a failure prints both lists in full. A load sent twice
        // appears twice and fails as well.
        EXPECT_EQ(paths.join(u", ").toStdString(), expected.join(u", ").toStdString()) << c.code;
    }
    controller->navigation().closeMenuSubView();
    // Closing a sub-view goes back to the menu tab it was opened on, not to the tab that was
    // active before it.
    EXPECT_EQ(controller->navigation().mainNavIndex.value(), 4);
    EXPECT_FALSE(controller->navigation().openSubViewId.value().has_value());
}

TEST_F(ControllerSessionTest, BadgeCounts)
{
    // With nothing loaded the badge shows 0.
    EXPECT_EQ(controller->navigation().pendingKotsCount(), 0);
    RestaurantKOT cancelled, served;
    cancelled.status = KotStatus::cancelled;
    served.status = KotStatus::served;
    controller->kitchen().kots = QList<RestaurantKOT>{cancelled, served};
    RestaurantOrder ready, done;
    ready.status = OrderStatus::ready;
    done.status = OrderStatus::served;
    controller->kitchen().orders = QList<RestaurantOrder>{ready, done};
    RestaurantWaiterRequest open, resolved;
    resolved.isResolved = true;
    controller->floor().waiterRequests = QList<RestaurantWaiterRequest>{open, resolved, open};
    // None of the counts is simply the length of its list: one of two KOTs, one of two orders, and
    // two of three waiter calls, where the resolved one is left out.
    EXPECT_EQ(controller->navigation().pendingKotsCount(), 1);
    EXPECT_EQ(controller->navigation().activeOrdersCount(), 1);
    EXPECT_EQ(controller->navigation().pendingWaiterCallsCount(), 2);
}

} // namespace
} // namespace dinevo::test
