// The backend client's transport against the fixture backend: result maps,
// headers, query encoding, methods, multipart and the console log.

#include "platform/app_settings.h"
#include "restaurant/services/restaurant_api_service.h"
#include "restaurant/services/secure_credential_store.h"
#include "support/await.h"
#include "support/fixture_backend.h"
#include "support/log_capture.h"

#include <QFile>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

using namespace dinevo;
using dinevo::test::FixtureReply;

namespace {

class TransportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppSettings::setBackendBaseUrl(backend.baseUrl());
        api = std::make_unique<RestaurantApiService>(std::make_shared<MemoryCredentialStore>());
    }
    void TearDown() override { AppSettings::reset(); }

    Json run(QCoro::Task<Json> task) { return test::await(std::move(task)); }

    test::FixtureBackend backend;
    std::unique_ptr<RestaurantApiService> api;
};

TEST_F(TransportTest, ResultMapForEveryKindOfReply)
{
    struct Case {
        const char *name;
        FixtureReply reply;
        const char *expected; // JSON text of the whole result map
    };
    const QList<Case> cases = {
        {"empty 204", FixtureReply::empty(204), R"({"status": true, "message": "HTTP 204: No Content", "body": ""})"},
        {"422 object unchanged", FixtureReply::json(R"({"message": "Invalid", "errors": {"name": ["Required"]}})", 422),
         R"({"message": "Invalid", "errors": {"name": ["Required"]}})"},
        {"500 object unchanged", FixtureReply::json(R"({"status": true})", 500), R"({"status": true})"},
        {"array", FixtureReply::json(R"([1, {"a": 2}])"), R"({"status": true, "data": [1, {"a": 2}]})"},
        {"null", FixtureReply::json("null"), R"({"status": true, "data": null})"},
        {"number on 404", FixtureReply::json("7.0", 404), R"({"status": false, "data": 7.0})"},
        {"html 500", FixtureReply::text(500, "<html>down</html>"),
         R"({"status": false, "message": "HTTP 500: Internal Server Error", "body": "<html>down</html>"})"},
        {"malformed json", FixtureReply::malformed(200),
         R"({"status": true, "message": "HTTP 200: OK", "body": "{\"status\": true, \"data\": [1, 2"})"},
    };
    for (const auto &c : cases) {
        backend.on("GET", "/api/v1/probe", c.reply);
        const Json result = run(api->get("/api/v1/probe"));
        EXPECT_TRUE(test::jsonEquals(result, c.expected)) << c.name;
    }
    // The reply's charset decodes the text; bytes it cannot decode fail the request.
    backend.on("GET", "/api/v1/probe", FixtureReply::text(200, "{\"name\": \"Caf\xe9\"}", "application/json; charset=ISO-8859-1"));
    EXPECT_EQ(run(api->get("/api/v1/probe"))["name"], "Café");
    backend.on("GET", "/api/v1/probe", FixtureReply::text(200, "{\"name\": \"\xff\xfe\"}", "application/json; charset=utf-8"));
    const Json undecodable = run(api->get("/api/v1/probe"));
    EXPECT_EQ(undecodable["status"], false);
    EXPECT_TRUE(QString::fromStdString(undecodable["message"]).startsWith("Connection error: "));

    // An object keeps the backend's key order.
    backend.on("GET", "/api/v1/probe", FixtureReply::json(R"({"z": 1, "a": 2, "m": 3})"));
    EXPECT_EQ(run(api->get("/api/v1/probe")).dump(), R"({"z":1,"a":2,"m":3})");
}

TEST_F(TransportTest, ClosedPortGivesConnectionError)
{
    AppSettings::setBackendBaseUrl(test::FixtureBackend::closedBaseUrl());
    for (auto *task : {"get", "post", "put", "delete"}) {
        Json result;
        const QString which = QString::fromLatin1(task);
        if (which == "get")
            result = run(api->get("/api/v1/x"));
        else if (which == "post")
            result = run(api->post("/api/v1/x", Json{{"a", 1}}));
        else if (which == "put")
            result = run(api->put("/api/v1/x", Json{{"a", 1}}));
        else
            result = run(api->deleteRequest("/api/v1/x"));
        ASSERT_EQ(result.size(), 2u) << task;
        EXPECT_EQ(result["status"], false) << task;
        EXPECT_TRUE(QString::fromStdString(result["message"].get<std::string>()).startsWith("Connection error: "))
            << task << result.dump();
    }
    const Json upload = run(api->postMultipart("/api/v1/x", MultipartUpload{.fields = {{"a", "b"}}}));
    EXPECT_TRUE(QString::fromStdString(upload["message"].get<std::string>()).startsWith("Upload error: "));
}

TEST_F(TransportTest, HeadersAndBearerOnlyToTheBackendOrigin)
{
    backend.on("GET", "/api/v1/me", FixtureReply::json(R"({"status": true})"));
    test::FixtureBackend foreign;
    foreign.on("GET", "/elsewhere", FixtureReply::json(R"({"status": true})"));

    // Signed out (absent, then empty token): no Authorization.
    run(api->get("/api/v1/me"));
    api->token = QString();
    run(api->get("/api/v1/me"));
    for (const auto &r : backend.requests()) {
        EXPECT_FALSE(r.hasHeader("Authorization"));
        EXPECT_EQ(r.header("Accept"), "application/json");
        EXPECT_EQ(r.header("Content-Type"), "application/json");
    }

    api->token = QStringLiteral("tok-123");
    run(api->get("/api/v1/me"));
    EXPECT_EQ(backend.last("GET", "/api/v1/me")->header("Authorization"), "Bearer tok-123");
    // A full address on the backend's own origin carries it, another origin never.
    run(api->get(backend.baseUrl() + "/api/v1/me"));
    EXPECT_EQ(backend.last("GET", "/api/v1/me")->header("Authorization"), "Bearer tok-123");
    // No cookie jar: a cookie the backend sets is not sent back on its own.
    backend.on("GET", "/api/v1/cookie", FixtureReply::json("{}").withHeader("Set-Cookie", "sid=abc; path=/"));
    run(api->get("/api/v1/cookie"));
    run(api->get("/api/v1/me"));
    EXPECT_FALSE(backend.last("GET", "/api/v1/me")->hasHeader("Cookie"));

    const Json foreignResult = run(api->get(foreign.baseUrl() + "/elsewhere"));
    EXPECT_EQ(foreignResult["status"], true);
    ASSERT_EQ(foreign.requests().size(), 1);
    EXPECT_FALSE(foreign.requests().first().hasHeader("Authorization"));
}

TEST_F(TransportTest, QueryEncodingAndReplacement)
{
    backend.on("GET", "/api/v1/search", FixtureReply::json(R"({"status": true})"));
    run(api->get("/api/v1/search", {{"search", "paneer tikka & naan"}, {"path", "a/b+c=d"}, {"q", "₹ 5"}}));
    auto r = backend.last("GET", "/api/v1/search");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->rawQuery, "search=paneer+tikka+%26+naan&path=a%2Fb%2Bc%3Dd&q=%E2%82%B9+5");
    EXPECT_EQ(r->queryValue("path"), "a/b+c=d");

    // The endpoint's own query stays with no params and is replaced with some.
    run(api->get("/api/v1/search?page=2&x=y"));
    EXPECT_EQ(backend.last("GET", "/api/v1/search")->rawQuery, "page=2&x=y");
    run(api->get("/api/v1/search?page=2", {{"page", "3"}}));
    EXPECT_EQ(backend.last("GET", "/api/v1/search")->rawQuery, "page=3");

    EXPECT_EQ(RestaurantApiService::pathSegment(QStringLiteral("a/b c?#")), "a%2Fb%20c%3F%23");
    EXPECT_EQ(RestaurantApiService::pathSegment(42), "42");
}

TEST_F(TransportTest, MethodsAndBodies)
{
    for (const char *m : {"POST", "PUT", "DELETE", "PATCH"})
        backend.on(m, "/api/v1/tables/5", FixtureReply::json(R"({"status": true})"));

    run(api->post("/api/v1/tables/5", Json::parse(R"({"table_code": "T1", "seating_capacity": 4, "price": 7.0})")));
    run(api->put("/api/v1/tables/5", Json::parse(R"({"status": "active"})")));
    run(api->deleteRequest("/api/v1/tables/5"));
    run(api->patch("/api/v1/tables/5"));
    run(api->post("/api/v1/tables/5"));
    run(api->post("/api/v1/tables/5", Json::parse(R"([1, 2])")));

    const auto all = backend.requests();
    ASSERT_EQ(all.size(), 6);
    EXPECT_EQ(all[0].method, "POST");
    EXPECT_TRUE(test::jsonEquals(all[0].body, R"({"seating_capacity": 4, "price": 7.0, "table_code": "T1"})"));
    EXPECT_FALSE(test::jsonEquals(all[0].body, R"({"seating_capacity": 4, "price": 7, "table_code": "T1"})"));
    EXPECT_EQ(all[1].method, "PUT");
    EXPECT_TRUE(test::jsonEquals(all[1].body, R"({"status": "active"})"));
    EXPECT_EQ(all[2].method, "DELETE");
    EXPECT_TRUE(all[2].body.isEmpty());
    EXPECT_EQ(all[3].method, "PATCH");
    EXPECT_TRUE(all[4].body.isEmpty());
    EXPECT_TRUE(test::jsonEquals(all[5].body, "[1, 2]"));
}

TEST_F(TransportTest, SlowReplyIsAwaitedWithoutBlockingOthers)
{
    backend.on("GET", "/api/v1/slow", FixtureReply::json(R"({"which": "slow"})").after(400));
    backend.on("GET", "/api/v1/fast", FixtureReply::json(R"({"which": "fast"})"));
    std::optional<Json> slow, fast;
    auto driveSlow = [&]() -> QCoro::Task<void> { slow = co_await api->get("/api/v1/slow"); };
    auto driveFast = [&]() -> QCoro::Task<void> { fast = co_await api->get("/api/v1/fast"); };
    auto t1 = driveSlow();
    auto t2 = driveFast();
    ASSERT_TRUE(test::spinUntil([&] { return fast.has_value(); }));
    EXPECT_FALSE(slow.has_value());
    ASSERT_TRUE(test::spinUntil([&] { return slow.has_value(); }));
    EXPECT_EQ((*slow)["which"], "slow");
}

TEST_F(TransportTest, LogLinesAndTruncation)
{
    const QString url = backend.baseUrl() + "/api/v1/log";
    const QByteArray exactly500 = '"' + QByteArray(498, 'a') + '"';
    const QByteArray of501 = '"' + QByteArray(499, 'b') + '"';
    backend.on("POST", "/api/v1/log", FixtureReply::json(exactly500));
    backend.on("DELETE", "/api/v1/log", FixtureReply::json(of501));

    test::LogCapture log;
    run(api->post("/api/v1/log", Json::parse(R"({"name": "Tea", "tags": ["hot", "veg"], "meta": {"x": 1.5, "y": null}})")));
    EXPECT_EQ(log.lines(), QStringList({
                               "🌐 [API REQUEST] POST " + url,
                               "📤 [API BODY] {name: Tea, tags: [hot, veg], meta: {x: 1.5, y: null}}",
                               "🌐 [API RESPONSE URL] POST " + url,
                               "🏷️ [STATUS CODE] 200",
                               "📦 [RESPONSE] " + QString::fromLatin1(exactly500),
                           }));

    log.clear();
    run(api->deleteRequest("/api/v1/log"));
    EXPECT_EQ(log.lines().value(0), "🌐 [API REQUEST] DELETE " + url);
    EXPECT_EQ(log.lines().value(3),
              "📦 [RESPONSE] " + QString::fromLatin1(of501.left(500)) + "... [truncated 501 bytes]");

    // Bodies that carry a password (at any depth), empty maps and non-maps are not logged.
    for (const char *body : {R"({"email": "a@b.c", "new_password": "secret"})",
                             R"({"staff": {"Password": "secret"}})", "{}", R"(["x"])"}) {
        log.clear();
        run(api->post("/api/v1/log", Json::parse(body)));
        EXPECT_TRUE(log.linesStartingWith("📤").isEmpty()) << body;
        EXPECT_FALSE(log.contains("secret")) << body;
    }
}

TEST_F(TransportTest, MultipartFileNamesTypesAndLog)
{
    backend.on("POST", "/api/v1/menu-items", FixtureReply::json(R"({"status": true})"));
    QTemporaryDir dir;
    const QString path = dir.filePath("PHOTO.PNG");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("PNGDATA");
    }
    api->token = QStringLiteral("tok");

    struct Case {
        MultipartUpload upload;
        QByteArray disposition; // expected file part header, empty: no file part
        QByteArray type;
        QString filesLine;
    };
    const QList<Case> cases = {
        {{.fields = {{"name", "Tea"}}, .fileField = "image", .fileBytes = "JPEGDATA", .fileName = "photo"},
         R"(name="image"; filename="photo.jpg")", "image/jpeg", "[image: photo.jpg (8 bytes)]"},
        {{.fields = {{"name", "Tea"}}, .fileField = "image", .filePath = "C:\\pics\\" + path.section('/', -1)},
         {}, {}, {}}, // a Windows path that does not exist: handled below
        {{.fields = {{"name", "Tea"}}, .fileField = "image", .filePath = path},
         R"(name="image"; filename="PHOTO.PNG")", "image/png", "[image: PHOTO.PNG (7 bytes)]"},
        {{.fields = {{"name", "Tea"}}, .fileField = "file", .fileBytes = "a,b\n", .fileName = "menu.CSV"},
         R"(name="file"; filename="menu.CSV")", "text/csv", "[file: menu.CSV (4 bytes)]"},
        {{.fields = {{"name", "Tea"}, {"price", "10.00"}}}, {}, {}, "[]"},
    };
    for (const auto &c : cases) {
        if (c.disposition.isEmpty() && c.filesLine.isEmpty()) {
            // The file part is prepared before anything is sent: an unreadable file reaches the caller.
            auto attempt = [&]() -> QCoro::Task<QString> {
                try {
                    co_await api->postMultipart("/api/v1/menu-items", c.upload);
                    co_return QStringLiteral("no error");
                } catch (const std::runtime_error &e) {
                    co_return QString::fromUtf8(e.what());
                }
            };
            const int before = int(backend.requests().size());
            EXPECT_TRUE(test::await(attempt()).startsWith("Cannot open file"));
            EXPECT_EQ(backend.requests().size(), before); // nothing was sent
            continue;
        }
        test::LogCapture log;
        backend.clearRequests();
        const Json result = run(api->postMultipart("/api/v1/menu-items", c.upload));
        EXPECT_EQ(result["status"], true);
        const auto r = backend.last("POST", "/api/v1/menu-items");
        ASSERT_TRUE(r);
        EXPECT_EQ(r->header("Authorization"), "Bearer tok");
        EXPECT_TRUE(r->header("Content-Type").startsWith("multipart/form-data; boundary="));
        EXPECT_TRUE(r->body.contains(R"(name="name")"));
        EXPECT_TRUE(r->body.contains("Tea"));
        if (!c.disposition.isEmpty()) {
            EXPECT_TRUE(r->body.contains(c.disposition)) << r->body.toStdString();
            EXPECT_TRUE(r->body.contains("Content-Type: " + c.type)) << r->body.toStdString();
        } else {
            EXPECT_FALSE(r->body.contains("filename="));
        }
        EXPECT_EQ(log.linesStartingWith("🌐 [API REQUEST]").value(0),
                  "🌐 [API REQUEST] POST (Multipart) " + backend.baseUrl() + "/api/v1/menu-items");
        EXPECT_EQ(log.linesStartingWith("📤 [API MULTIPART FILES]").value(0), "📤 [API MULTIPART FILES] " + c.filesLine);
        EXPECT_TRUE(log.linesStartingWith("📤 [API MULTIPART FIELDS]").value(0).startsWith(
            "📤 [API MULTIPART FIELDS] {name: Tea"));
    }

    EXPECT_EQ(RestaurantApiService::multipartFileName({}, "C:\\Users\\me\\MENU.PNG"), "MENU.PNG");
    EXPECT_EQ(RestaurantApiService::multipartContentType("MENU.PNG"), "image/png");
    EXPECT_EQ(RestaurantApiService::multipartFileName({}, {}), "item_image.jpg");
    EXPECT_EQ(RestaurantApiService::multipartContentType("sheet.xlsx"),
              "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");

    // Password fields are not logged.
    test::LogCapture log;
    run(api->postMultipart("/api/v1/menu-items", MultipartUpload{.fields = {{"password", "hunter2"}}}));
    EXPECT_FALSE(log.contains("hunter2"));
}

} // namespace

namespace {

TEST_F(TransportTest, FixtureQueuesRespondersAndUnscriptedRoutes)
{
    backend.queue("GET", "/api/v1/seq", FixtureReply::json(R"({"n": 1})"));
    backend.queue("GET", "/api/v1/seq", FixtureReply::json(R"({"n": 2})"));
    backend.on("GET", "/api/v1/seq", test::FixtureBackend::Responder([](const test::RecordedRequest &r) {
                   return FixtureReply::json(R"({"echo": ")" + r.queryValue("q").toUtf8() + R"("})");
               }));
    EXPECT_EQ(run(api->get("/api/v1/seq"))["n"], 1);
    EXPECT_EQ(run(api->get("/api/v1/seq"))["n"], 2);
    EXPECT_EQ(run(api->get("/api/v1/seq", {{"q", "a b"}}))["echo"], "a b");
    EXPECT_EQ(backend.count("GET", "/api/v1/seq"), 3);

    const Json unscripted = run(api->get("/api/v1/" + RestaurantApiService::pathSegment("x/y")));
    EXPECT_TRUE(test::jsonEquals(unscripted, R"({"message": "Not scripted: GET /api/v1/x%2Fy"})"));
    EXPECT_EQ(backend.last()->path, "/api/v1/x%2Fy");
}

} // namespace
