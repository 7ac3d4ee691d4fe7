// The backend client's session: sign-in, the stored session, sign-out, the
// password-reset request and the branch calls, against the fixture backend,
// the fake key-value store and an in-memory credential store.

#include "platform/app_settings.h"
#include "restaurant/services/restaurant_api_service.h"
#include "restaurant/services/secure_credential_store.h"
#include "support/await.h"
#include "support/fake_channels.h"
#include "support/fixture_backend.h"
#include "support/log_capture.h"
#include "support/storing_backend.h"

#include <nlohmann/json.hpp>

using namespace dinevo;
using dinevo::test::FixtureReply;

namespace {

const char *kSignInReply = R"({
  "status": true, "message": "auth.success", "token": "tok-abc",
  "user": {"id": 7, "name": "Asha", "email": "asha@demo.in", "roles": ["Admin"], "permissions": ["pos"]},
  "restaurant": {"id": 3, "name": "Spice Route", "upi_id": "spice@upi"},
  "branches": [{"id": 11, "name": "Main Road"}, {"id": 12, "name": "Lake View"}]
})";

class SessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppSettings::setBackendBaseUrl(backend.baseUrl());
        api = std::make_unique<RestaurantApiService>(secure);
    }
    void TearDown() override { AppSettings::reset(); }

    std::unique_ptr<RestaurantApiService> freshService() { return std::make_unique<RestaurantApiService>(secure); }

    // The key-value store fails its nth write from now ("disk full") and
    // stores every other.
    void failPreferenceWrite(int nth)
    {
        // The channel may call a copy of the responder: the count is shared.
        prefs.channel.on("setString", [this, nth, writes = std::make_shared<int>(0)](const QVariant &args) {
            if (++*writes == nth)
                return engine::ChannelReply::failure("io", "disk full");
            const auto map = args.toMap();
            prefs.values.insert(map.value("key").toString(), map.value("value").toString());
            return engine::ChannelReply::success(true);
        });
    }

    test::FixtureBackend backend;
    test::FakePreferences prefs;
    std::shared_ptr<MemoryCredentialStore> secure = std::make_shared<MemoryCredentialStore>();
    std::unique_ptr<RestaurantApiService> api;
};

TEST_F(SessionTest, SuccessfulSignInStoresTheSessionAndInitRestoresIt)
{
    backend.on("POST", "/api/v1/auth/login", FixtureReply::json(kSignInReply));
    test::LogCapture log;
    const auto response = test::await(api->login("  asha@demo.in ", "p@ss word"));

    EXPECT_TRUE(response.status);
    EXPECT_EQ(response.message, "Login successful");
    EXPECT_TRUE(test::jsonEquals(backend.last("POST", "/api/v1/auth/login")->body,
                                 R"({"email": "asha@demo.in", "password": "p@ss word",
                                     "device_name": "Restaurant POS Terminal"})"));
    // Neither the password nor the token reaches the log; the reply text is not logged.
    EXPECT_FALSE(log.contains("p@ss word"));
    EXPECT_FALSE(log.contains("tok-abc"));
    EXPECT_TRUE(log.linesStartingWith("📦").isEmpty());
    EXPECT_TRUE(log.linesStartingWith("📤").isEmpty());
    EXPECT_EQ(log.linesStartingWith("🏷️ [STATUS CODE]"), QStringList{"🏷️ [STATUS CODE] 200"});

    // No "branch" in the reply: the first branch is active.
    EXPECT_EQ(api->token, "tok-abc");
    ASSERT_TRUE(api->activeBranch);
    EXPECT_EQ(api->activeBranch->id, 11);
    EXPECT_EQ(secure->entries.value("restaurant_api_token"), "tok-abc");
    EXPECT_EQ(prefs.values.keys().size(), 4);
    EXPECT_TRUE(test::jsonEquals(prefs.values.value("restaurant_auth_user").toUtf8(), api->currentUser->toJson()));
    EXPECT_TRUE(test::jsonEquals(prefs.values.value("restaurant_info").toUtf8(), api->currentRestaurant->toJson()));
    EXPECT_TRUE(test::jsonEquals(prefs.values.value("restaurant_branch_active").toUtf8(), R"({"id": 11, "name": "Main Road",
        "address": null, "lat": null, "lng": null, "is_active": false, "is_current_active": false,
        "unique_hash": null, "created_at": null})"));
    EXPECT_EQ(Json::parse(prefs.values.value("restaurant_branches_list").toStdString()).size(), 2u);

    // A restarted terminal reads it all back.
    auto restarted = freshService();
    test::await(restarted->init());
    EXPECT_TRUE(restarted->isAuthenticated());
    EXPECT_EQ(restarted->currentUser, api->currentUser);
    EXPECT_EQ(restarted->currentRestaurant, api->currentRestaurant);
    EXPECT_EQ(restarted->activeBranch, api->activeBranch);
    EXPECT_EQ(restarted->branches, api->branches);

    // Later requests carry the token.
    backend.on("GET", "/api/v1/me", FixtureReply::json(R"({"status": true})"));
    test::await(restarted->get("/api/v1/me"));
    EXPECT_EQ(backend.last("GET", "/api/v1/me")->header("Authorization"), "Bearer tok-abc");
}

TEST_F(SessionTest, RefusedOrBrokenSignInStoresNothing)
{
    struct Case {
        const char *name;
        FixtureReply reply;
        bool status;     // the response's own flag (only a 200 is ever kept)
        QString message; // the message, or its beginning when it ends with "("
    };
    const auto unreadable = [](int status) {
        return QStringLiteral("The server's answer could not be read (HTTP %1, not JSON). Check the backend address "
                              "or contact your administrator.")
            .arg(status);
    };
    const QList<Case> cases = {
        {"401 auth.failed", FixtureReply::json(R"({"status": false, "message": "auth.failed"})", 401), false,
         "The provided credentials are incorrect."},
        {"422 errors", FixtureReply::json(R"({"message": "Invalid data",
            "errors": {"email": ["The email field is required.", "x"], "password": ["Too short."]}})", 422),
         false, "The email field is required.\nToo short."},
        {"200 with token but status false",
         FixtureReply::json(R"({"status": false, "token": "t", "message": "Inactive"})"), false, "Inactive"},
        {"201 with a token", FixtureReply::json(R"({"status": true, "token": "t"})", 201), true, {}},
        {"200 without a token", FixtureReply::json(R"({"status": true})"), true, {}},
        // Something answered that is not the backend's sign-in: said as it is.
        {"html page", FixtureReply::text(502, "<html>Bad gateway</html>"), false, unreadable(502)},
        {"a web page with 200", FixtureReply::text(200, "<html>Sign in to the Wi-Fi</html>"), false,
         unreadable(200)},
        {"an empty 200", FixtureReply::empty(200), false, unreadable(200)},
        {"branches not a list", FixtureReply::json(R"({"status": true, "token": "t", "branches": 5})"), false,
         "The server's answer could not be read (HTTP 200, "},
    };
    for (const auto &c : cases) {
        backend.on("POST", "/api/v1/auth/login", c.reply);
        const auto response = test::await(api->login("a@b.c", "pw"));
        EXPECT_EQ(response.status, c.status) << c.name;
        // A reply came: the connection is not what failed.
        EXPECT_FALSE(response.message.value_or("").contains("internet connection")) << c.name;
        if (c.message.endsWith(QLatin1String(", ")))
            EXPECT_TRUE(response.message.value_or("").startsWith(c.message)) << c.name;
        else if (!c.message.isEmpty())
            EXPECT_EQ(response.message.value_or(""), c.message) << c.name;
        EXPECT_FALSE(api->isAuthenticated()) << c.name;
        EXPECT_FALSE(api->currentUser) << c.name;
        EXPECT_TRUE(secure->entries.isEmpty()) << c.name;
        EXPECT_TRUE(prefs.values.isEmpty()) << c.name;
    }

    // A sign-in reply cut off half-way.
    {
        test::StoringBackend cutter;
        const QByteArray whole = kSignInReply;
        cutter.answer = {test::StoringBackend::Then::reply,
                         test::rawReply(200, "OK", "application/json", whole.left(whole.size() / 2), whole.size())};
        AppSettings::setBackendBaseUrl(cutter.baseUrl());
        const auto cut = test::await(api->login("a@b.c", "pw"));
        EXPECT_FALSE(cut.status);
        EXPECT_EQ(cut.message.value_or(""), unreadable(200));
        EXPECT_FALSE(api->isAuthenticated());
        EXPECT_TRUE(secure->entries.isEmpty());
    }

    // No connection at all.
    AppSettings::setBackendBaseUrl(test::FixtureBackend::closedBaseUrl());
    test::LogCapture log;
    const auto offline = test::await(api->login("a@b.c", "pw"));
    EXPECT_FALSE(offline.status);
    EXPECT_TRUE(offline.message->startsWith("Network error: Please check your internet connection ("));
    EXPECT_TRUE(offline.branches.isEmpty());
    EXPECT_EQ(log.linesStartingWith("Restaurant Login Exception: ").size(), 1);
}

TEST_F(SessionTest, SignInWhoseStoreFailsKeepsNoSession)
{
    backend.on("POST", "/api/v1/auth/login", FixtureReply::json(kSignInReply));

    // The secure store refuses the token.
    secure->failWrite = "keyring locked";
    auto response = test::await(api->login("a@b.c", "pw"));
    EXPECT_FALSE(response.status);
    EXPECT_EQ(response.message, "Network error: Please check your internet connection (keyring locked)");
    EXPECT_FALSE(api->token);
    EXPECT_FALSE(api->currentUser);
    EXPECT_FALSE(api->activeBranch);
    EXPECT_TRUE(api->branches.isEmpty());

    // The key-value store fails half-way: what was written is taken back.
    secure->failWrite.clear();
    failPreferenceWrite(2);
    response = test::await(api->login("a@b.c", "pw"));
    EXPECT_FALSE(response.status);
    EXPECT_FALSE(api->isAuthenticated());
    EXPECT_TRUE(secure->entries.isEmpty());
    EXPECT_TRUE(prefs.values.isEmpty());

    // A request afterwards carries no token.
    backend.on("GET", "/api/v1/me", FixtureReply::json(R"({"status": true})"));
    test::await(api->get("/api/v1/me"));
    EXPECT_FALSE(backend.last("GET", "/api/v1/me")->hasHeader("Authorization"));
}

TEST_F(SessionTest, SignInOverAStoredSessionWhoseStoreFailsPutsTheFormerSessionBack)
{
    backend.on("POST", "/api/v1/auth/login", FixtureReply::json(kSignInReply));
    ASSERT_TRUE(test::await(api->login("asha@demo.in", "pw")).status);
    const auto formerUser = api->currentUser;
    const auto formerRestaurant = api->currentRestaurant;
    const auto formerBranch = api->activeBranch;
    const auto formerEntries = prefs.values;
    ASSERT_EQ(formerEntries.size(), 4);

    // Another user signs in; the key-value store fails on its second entry,
    // after the token and the user's record were written over the former ones.
    backend.on("POST", "/api/v1/auth/login", FixtureReply::json(R"({
      "status": true, "token": "tok-xyz",
      "user": {"id": 8, "name": "Ravi", "email": "ravi@demo.in"},
      "restaurant": {"id": 4, "name": "Harbour Grill"},
      "branch": {"id": 21, "name": "Pier"}, "branches": [{"id": 21, "name": "Pier"}]})"));
    failPreferenceWrite(2);
    const auto response = test::await(api->login("ravi@demo.in", "pw"));
    EXPECT_FALSE(response.status);

    // The fields, the token and every entry are the former session's again.
    EXPECT_EQ(api->token, "tok-abc");
    EXPECT_EQ(api->currentUser, formerUser);
    EXPECT_EQ(api->currentRestaurant, formerRestaurant);
    EXPECT_EQ(api->activeBranch, formerBranch);
    EXPECT_EQ(api->branches.size(), 2);
    EXPECT_EQ(secure->entries.value("restaurant_api_token"), "tok-abc");
    EXPECT_EQ(prefs.values, formerEntries);
}

TEST_F(SessionTest, InitToleratesBrokenEntries)
{
    secure->entries.insert("restaurant_api_token", "tok");
    prefs.values.insert("restaurant_auth_user", "{not json");
    prefs.values.insert("restaurant_info", R"({"id": 3, "name": "Spice Route"})");
    prefs.values.insert("restaurant_branch_active", R"([1])");
    prefs.values.insert("restaurant_branches_list", R"([{"id": 1, "name": "A"}, 5, "x"])");

    test::LogCapture log;
    test::await(api->init());
    EXPECT_EQ(api->token, "tok");
    EXPECT_FALSE(api->currentUser);
    EXPECT_EQ(api->currentRestaurant->name, "Spice Route");
    EXPECT_FALSE(api->activeBranch);
    ASSERT_EQ(api->branches.size(), 1);
    EXPECT_EQ(api->branches.first().name, "A");
    EXPECT_EQ(log.linesStartingWith("Error decoding cached restaurant user: ").size(), 1);
    EXPECT_EQ(log.linesStartingWith("Error decoding cached branch: ").size(), 1);

    // A store that cannot be read ends init with one line and no failure.
    auto other = freshService();
    secure->failRead = "no keyring";
    log.clear();
    test::await(other->init());
    EXPECT_FALSE(other->token);
    EXPECT_EQ(log.lines(), QStringList{"RestaurantApiService initialization error: no keyring"});
}

TEST_F(SessionTest, LogoutSignsOutAndRemovesEverything)
{
    backend.on("POST", "/api/v1/auth/login", FixtureReply::json(kSignInReply));
    backend.on("POST", "/api/v1/auth/logout", FixtureReply::json(R"({"status": true})"));
    ASSERT_TRUE(test::await(api->login("a@b.c", "pw")).status);

    EXPECT_TRUE(test::await(api->logout()));
    const auto signOut = backend.last("POST", "/api/v1/auth/logout");
    ASSERT_TRUE(signOut);
    EXPECT_EQ(signOut->header("Authorization"), "Bearer tok-abc");
    EXPECT_FALSE(api->token);
    EXPECT_FALSE(api->currentUser);
    EXPECT_FALSE(api->currentRestaurant);
    EXPECT_FALSE(api->activeBranch);
    EXPECT_TRUE(api->branches.isEmpty());
    EXPECT_TRUE(secure->entries.isEmpty());
    EXPECT_TRUE(prefs.values.isEmpty());

    // Signed out: nothing is sent, the entries are still removed.
    prefs.values.insert("restaurant_info", "{}");
    backend.clearRequests();
    EXPECT_TRUE(test::await(api->logout()));
    EXPECT_TRUE(backend.requests().isEmpty());
    EXPECT_TRUE(prefs.values.isEmpty());
    EXPECT_EQ(prefs.channel.callsOf("remove").size(), 8);

    // The backend being away does not keep the session.
    ASSERT_TRUE(test::await(api->login("a@b.c", "pw")).status);
    AppSettings::setBackendBaseUrl(test::FixtureBackend::closedBaseUrl());
    test::LogCapture log;
    EXPECT_TRUE(test::await(api->logout()));
    EXPECT_FALSE(api->isAuthenticated());
    EXPECT_EQ(log.linesStartingWith("Restaurant logout error: ").size(), 1);
}

TEST_F(SessionTest, LogoutReportsAStoreThatCannotRemove)
{
    backend.on("POST", "/api/v1/auth/login", FixtureReply::json(kSignInReply));
    ASSERT_TRUE(test::await(api->login("a@b.c", "pw")).status);

    secure->failRemove = "keyring locked";
    test::LogCapture log;
    EXPECT_FALSE(test::await(api->logout()));
    EXPECT_TRUE(api->lastSessionError().contains("restaurant_api_token: keyring locked"));
    EXPECT_TRUE(log.contains("keyring locked"));
    // The client holds nothing, and the other entries are removed all the same.
    EXPECT_FALSE(api->isAuthenticated());
    EXPECT_TRUE(prefs.values.isEmpty());

    secure->failRemove.clear();
    EXPECT_TRUE(test::await(api->logout()));
    EXPECT_TRUE(api->lastSessionError().isEmpty());
    EXPECT_TRUE(secure->entries.isEmpty());
}

TEST_F(SessionTest, SettersReplaceTheFieldAndItsEntry)
{
    RestaurantBranchInfo branch;
    branch.id = 12;
    branch.name = "Lake View";
    test::await(api->setActiveBranch(branch));
    EXPECT_EQ(api->activeBranch, branch);
    EXPECT_EQ(RestaurantBranchInfo::fromJson(Json::parse(prefs.values.value("restaurant_branch_active").toStdString())),
              branch);

    RestaurantAuthUser user;
    user.id = 9;
    user.name = "Ravi";
    test::await(api->updateStoredUser(user));
    EXPECT_EQ(RestaurantAuthUser::fromJson(Json::parse(prefs.values.value("restaurant_auth_user").toStdString())), user);

    // A failed write keeps the new value in memory and logs the documented line.
    prefs.channel.fail("setString", "io", "disk full");
    RestaurantInfo restaurant;
    restaurant.name = "New name";
    test::LogCapture log;
    test::await(api->updateCurrentRestaurant(restaurant));
    EXPECT_EQ(api->currentRestaurant->name, "New name");
    EXPECT_EQ(log.linesStartingWith("Error updating cached restaurant: ").size(), 1);
}

TEST_F(SessionTest, PasswordResetSendsCookiesAndDecodedXsrfToken)
{
    backend.on("GET", "/sanctum/csrf-cookie",
               FixtureReply::empty(204)
                   .withHeader("Set-Cookie", "XSRF-TOKEN=abc%3Ddef%2B1; expires=Wed, 21 Oct 2026 07:28:00 GMT; path=/")
                   .withHeader("Set-Cookie", "dinevo_session=s3ss; expires=Thu, 22 Oct 2026 07:28:00 GMT; path=/; httponly"));
    backend.on("POST", "/forgot-password", FixtureReply::json(R"({"message": "Reset link sent."})"));
    api->token = "tok"; // never sent on the web routes

    const Json result = test::await(api->sendPasswordResetLink("  asha@demo.in  "));
    EXPECT_TRUE(test::jsonEquals(result, R"({"status": true, "message": "Reset link sent."})"));
    const auto post = backend.last("POST", "/forgot-password");
    ASSERT_TRUE(post);
    EXPECT_EQ(post->header("Cookie"), "XSRF-TOKEN=abc%3Ddef%2B1; dinevo_session=s3ss");
    EXPECT_EQ(post->header("X-XSRF-TOKEN"), "abc=def+1");
    EXPECT_EQ(post->header("Accept"), "application/json");
    EXPECT_FALSE(post->hasHeader("Authorization"));
    EXPECT_FALSE(backend.last("GET", "/sanctum/csrf-cookie")->hasHeader("Authorization"));
    EXPECT_TRUE(test::jsonEquals(post->body, R"({"email": "asha@demo.in"})"));

    // One header holding several cookies joined by commas splits the same way.
    backend.on("GET", "/sanctum/csrf-cookie",
               FixtureReply::empty(204).withHeader(
                   "Set-Cookie", "a=1; expires=Wed, 21 Oct 2026 07:28:00 GMT, XSRF-TOKEN=x%20y; path=/,b=2"));
    test::await(api->sendPasswordResetLink("a@b.c"));
    EXPECT_EQ(backend.last("POST", "/forgot-password")->header("Cookie"), "a=1; XSRF-TOKEN=x%20y; b=2");
    EXPECT_EQ(backend.last("POST", "/forgot-password")->header("X-XSRF-TOKEN"), "x y");
}

TEST_F(SessionTest, PasswordResetOutcomes)
{
    backend.on("GET", "/sanctum/csrf-cookie", FixtureReply::empty(204));
    struct Case {
        FixtureReply reply;
        const char *expected;
    };
    const QList<Case> cases = {
        {FixtureReply::json("{}"), R"({"status": true, "message": "We have emailed your password reset link."})"},
        {FixtureReply::json("[1]"), R"({"status": true, "message": "We have emailed your password reset link."})"},
        {FixtureReply::json(R"({"message": "Bad", "errors": {"email": ["No such user."]}})", 422),
         R"({"status": false, "message": "No such user."})"},
        {FixtureReply::json(R"({"message": "Too many requests"})", 429), R"({"status": false, "message": "Too many requests"})"},
        {FixtureReply::json("{}", 422), R"({"status": false, "message": "Unable to send password reset link."})"},
    };
    for (const auto &c : cases) {
        backend.on("POST", "/forgot-password", c.reply);
        EXPECT_TRUE(test::jsonEquals(test::await(api->sendPasswordResetLink("a@b.c")), c.expected)) << c.expected;
    }
    // No cookies: neither cookie header is sent.
    EXPECT_FALSE(backend.last("POST", "/forgot-password")->hasHeader("Cookie"));
    EXPECT_FALSE(backend.last("POST", "/forgot-password")->hasHeader("X-XSRF-TOKEN"));

    // A reply that is not JSON, a cookie that cannot be decoded, no connection.
    backend.on("POST", "/forgot-password", FixtureReply::text(500, "<html>"));
    test::LogCapture log;
    Json result = test::await(api->sendPasswordResetLink("a@b.c"));
    EXPECT_EQ(result["status"], false);
    EXPECT_TRUE(QString::fromStdString(result["message"]).startsWith("Failed to request password reset: "));
    EXPECT_EQ(log.linesStartingWith("Password reset API error: ").size(), 1);

    backend.on("GET", "/sanctum/csrf-cookie", FixtureReply::empty(204).withHeader("Set-Cookie", "XSRF-TOKEN=%E2%28; path=/"));
    result = test::await(api->sendPasswordResetLink("a@b.c"));
    EXPECT_TRUE(QString::fromStdString(result["message"]).startsWith("Failed to request password reset: "));

    AppSettings::setBackendBaseUrl(test::FixtureBackend::closedBaseUrl());
    result = test::await(api->sendPasswordResetLink("a@b.c"));
    EXPECT_TRUE(QString::fromStdString(result["message"]).startsWith("Failed to request password reset: "));
}

TEST_F(SessionTest, BranchListAndSwitch)
{
    api->token = "tok";
    backend.on("GET", "/api/v1/branches", FixtureReply::json(R"({"status": true, "branches": [{"id": 1}]})"));
    backend.on("POST", "/api/v1/branches/switch", FixtureReply::json(R"({"status": true})"));

    test::LogCapture log;
    EXPECT_TRUE(test::jsonEquals(test::await(api->fetchBranches()), R"({"status": true, "branches": [{"id": 1}]})"));
    EXPECT_TRUE(log.linesStartingWith("🌐 [API REQUEST]").isEmpty());
    EXPECT_TRUE(log.lines().contains("🌐 [API RESPONSE URL] GET /branches"));
    EXPECT_EQ(backend.last("GET", "/api/v1/branches")->header("Authorization"), "Bearer tok");

    EXPECT_EQ(test::await(api->switchBranch(12))["status"], true);
    EXPECT_TRUE(test::jsonEquals(backend.last("POST", "/api/v1/branches/switch")->body, R"({"branch_id": 12})"));
    EXPECT_TRUE(log.lines().contains("🌐 [API RESPONSE URL] POST /branches/switch"));
    EXPECT_FALSE(api->activeBranch); // the switch alone changes nothing in the client

    AppSettings::setBackendBaseUrl(test::FixtureBackend::closedBaseUrl());
    for (const Json &r : {test::await(api->fetchBranches()), test::await(api->switchBranch(1))}) {
        EXPECT_EQ(r["status"], false);
        EXPECT_TRUE(QString::fromStdString(r["message"]).startsWith("Network error: "));
    }
}

} // namespace
