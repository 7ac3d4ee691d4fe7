// The backend client's transport against the fixture backend: result maps,
// headers, query encoding, methods, multipart and the console log.

#include "platform/app_settings.h"
#include "restaurant/services/restaurant_api_service.h"
#include "restaurant/services/secure_credential_store.h"
#include "support/await.h"
#include "support/fixture_backend.h"
#include "support/log_capture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <functional>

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
    // A failure that is not the backend's own word (a 5xx, a page, an
    // unreadable reply) is marked as leaving the outcome open; a 4xx is not.
    const QList<Case> cases = {
        {"empty 204", FixtureReply::empty(204), R"({"status": true, "message": "HTTP 204: No Content", "body": ""})"},
        // A refusal is never a success, whatever the body says.
        {"422 without status", FixtureReply::json(R"({"message": "Invalid", "errors": {"name": ["Required"]}})", 422),
         R"({"message": "Invalid", "errors": {"name": ["Required"]}, "status": false})"},
        {"500 claiming success", FixtureReply::json(R"({"status": true})", 500),
         R"({"status": false, "outcome_unknown": true})"},
        {"403 with success key", FixtureReply::json(R"({"success": true, "message": "No"})", 403),
         R"({"success": false, "message": "No", "status": false})"},
        {"200 object unchanged", FixtureReply::json(R"({"status": "qr_ready"})"), R"({"status": "qr_ready"})"},
        {"array", FixtureReply::json(R"([1, {"a": 2}])"), R"({"status": true, "data": [1, {"a": 2}]})"},
        {"null", FixtureReply::json("null"), R"({"status": true, "data": null})"},
        {"number on 404", FixtureReply::json("7.0", 404), R"({"status": false, "data": 7.0})"},
        {"html 500", FixtureReply::text(500, "<html>down</html>"),
         R"({"status": false, "message": "HTTP 500: Internal Server Error", "body": "<html>down</html>",
            "outcome_unknown": true})"},
        // A 2xx reply the terminal cannot read is a failure too.
        {"malformed json", FixtureReply::malformed(200),
         R"x({"status": false, "message": "Unreadable reply from the server (HTTP 200)", "body": "{\"status\": true, \"data\": [1, 2",
             "outcome_unknown": true})x"},
        {"html 200", FixtureReply::text(200, "<html>gateway</html>"),
         R"x({"status": false, "message": "Unreadable reply from the server (HTTP 200)", "body": "<html>gateway</html>",
             "outcome_unknown": true})x"},
        // One lone surrogate escape costs one character, not the reply.
        {"lone surrogates", FixtureReply::json(R"({"item_name": "Chai \ud800", "t": "\udc00x\ud83d\ude00", "b": "\\ud800"})"),
         R"({"item_name": "Chai \ufffd", "t": "\ufffdx\ud83d\ude00", "b": "\\ud800"})"},
        // Controls that would make a name read backwards are removed, escaped or not.
        {"bidi controls", FixtureReply::json(QByteArray("{\"item_name\": \"Paneer \\u202ERTL\\u202c Tikka\", "
                                                        "\"n\": [\"a\\u2066b\\u2069c\", \"x\xE2\x80\xAEy\xE2\x81\xA7\"], "
                                                        "\"kept\": \"\\\\u202e \\u200f\"}")),
         R"({"item_name": "Paneer RTL Tikka", "n": ["abc", "xy"], "kept": "\\u202e \u200f"})"},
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

// A reply large enough to be decoded and read off the UI thread gives the
// same result map as a small one: the same rules for refusals, non-objects,
// text that is no JSON, charsets, cut surrogates, bidirectional controls and
// key order.
TEST_F(TransportTest, ALargeReplyReadsAsASmallOneDoes)
{
    // Filler records that take the reply over the size read aside.
    QByteArray rows;
    for (int i = 0; rows.size() < 2 * kReadAsideBytes; ++i)
        rows += QByteArray(i ? "," : "") + "{\"id\": " + QByteArray::number(i) + ", \"name\": \"Dish " + QByteArray::number(i) + "\"}";
    const QByteArray object = "{\"z\": \"Chai \\ud800\", \"a\": \"x\\u202Ey\", \"rows\": [" + rows + "]}";
    struct Case {
        const char *name;
        FixtureReply reply;
        std::function<void(const Json &)> check;
    };
    const auto rowsRead = [](const Json &list) {
        return list.is_array() && list.size() > 1000 && list.back().at("name") == "Dish " + std::to_string(list.size() - 1);
    };
    const QList<Case> cases = {
        {"object, key order kept, texts cleaned", FixtureReply::json(object),
         [&](const Json &map) {
             ASSERT_TRUE(map.is_object());
             EXPECT_EQ(map.begin().key(), "z");
             EXPECT_EQ(map.at("z"), "Chai \xEF\xBF\xBD");
             EXPECT_EQ(map.at("a"), "xy");
             EXPECT_TRUE(rowsRead(map.at("rows")));
             EXPECT_FALSE(map.contains("status"));
         }},
        {"refusal", FixtureReply::json("{\"status\": true, \"success\": true, \"rows\": [" + rows + "]}", 422),
         [&](const Json &map) {
             EXPECT_EQ(map.at("status"), false);
             EXPECT_EQ(map.at("success"), false);
             EXPECT_TRUE(rowsRead(map.at("rows")));
         }},
        {"array", FixtureReply::json("[" + rows + "]"),
         [&](const Json &map) {
             EXPECT_EQ(map.at("status"), true);
             EXPECT_TRUE(rowsRead(map.at("data")));
         }},
        {"not JSON", FixtureReply::text(200, "<html>" + rows + "</html>"),
         [&](const Json &map) {
             EXPECT_EQ(map.at("status"), false);
             EXPECT_EQ(map.at("message"), "Unreadable reply from the server (HTTP 200)");
             EXPECT_EQ(map.at("body"), ("<html>" + rows + "</html>").toStdString());
         }},
        {"charset", FixtureReply::text(200, "{\"name\": \"Caf\xe9\", \"rows\": [" + rows + "]}", "application/json; charset=ISO-8859-1"),
         [&](const Json &map) {
             EXPECT_EQ(map.at("name"), "Caf\xC3\xA9");
             EXPECT_TRUE(rowsRead(map.at("rows")));
         }},
        {"undecodable", FixtureReply::text(200, "{\"name\": \"\xff\xfe\", \"rows\": [" + rows + "]}", "application/json; charset=utf-8"),
         [&](const Json &map) {
             EXPECT_EQ(map.at("status"), false);
             EXPECT_TRUE(QString::fromStdString(map.at("message")).startsWith("Connection error: "));
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        backend.on("GET", "/api/v1/probe", c.reply);
        c.check(run(api->get("/api/v1/probe")));
    }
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
        ASSERT_EQ(result.size(), 3u) << task;
        EXPECT_EQ(result["status"], false) << task;
        EXPECT_EQ(result["outcome_unknown"], true) << task; // a load may try again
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
    backend.on("GET", "/api/v1/slow", FixtureReply::json(R"({"which": "slow"})"));
    backend.on("GET", "/api/v1/fast", FixtureReply::json(R"({"which": "fast"})"));
    auto held = backend.hold("GET", "/api/v1/slow");
    std::optional<Json> slow, fast;
    auto driveSlow = [&]() -> QCoro::Task<void> { slow = co_await api->get("/api/v1/slow"); };
    auto driveFast = [&]() -> QCoro::Task<void> { fast = co_await api->get("/api/v1/fast"); };
    auto t1 = driveSlow();
    auto t2 = driveFast();
    ASSERT_TRUE(test::spinUntil([&] { return fast.has_value(); }));
    EXPECT_FALSE(slow.has_value());
    held.release();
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

    // Pairing codes and tokens in a reply are not logged.
    backend.on("GET", "/api/v1/whatsapp/status",
               FixtureReply::json(R"({"status": "qr_ready", "qr": "2@PAIRME", "data": {"access_token": "tok-9"}})"));
    log.clear();
    const Json pairing = run(api->get("/api/v1/whatsapp/status"));
    EXPECT_EQ(pairing["qr"], "2@PAIRME"); // the caller still gets it
    EXPECT_FALSE(log.contains("PAIRME")) << log.joined().toStdString();
    EXPECT_FALSE(log.contains("tok-9")) << log.joined().toStdString();
    EXPECT_TRUE(log.contains("qr_ready"));
    // A long reply is cut for the log, and a token in the part shown is still hidden.
    backend.on("GET", "/api/v1/whatsapp/long",
               FixtureReply::json(R"({"data": {"access_token": "tok-long"}, "pad": ")" + QByteArray(600, 'p') + "\"}"));
    log.clear();
    run(api->get("/api/v1/whatsapp/long"));
    EXPECT_FALSE(log.contains("tok-long")) << log.joined().toStdString();
    EXPECT_TRUE(log.contains("[truncated")) << log.joined().toStdString();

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
    EXPECT_TRUE(test::jsonEquals(unscripted, R"({"message": "Not scripted: GET /api/v1/x%2Fy", "status": false})"));
    EXPECT_EQ(backend.last()->path, "/api/v1/x%2Fy");
}

} // namespace

namespace {

// A backend that reads each request whole and then closes the connection
// without a word, counting deliveries and their idempotency keys.
class SilentCloser {
public:
    SilentCloser()
    {
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *socket = server.nextPendingConnection()) {
                auto buffer = std::make_shared<QByteArray>();
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                    buffer->append(socket->readAll());
                    const qsizetype end = buffer->indexOf("\r\n\r\n");
                    if (end < 0)
                        return;
                    const QByteArray head = buffer->left(end).toLower();
                    const qsizetype at = head.indexOf("content-length:");
                    const int length = at < 0 ? 0 : head.mid(at + 15, head.indexOf('\r', at) - at - 15).trimmed().toInt();
                    if (buffer->size() < end + 4 + length)
                        return;
                    const qsizetype keyAt = head.indexOf("idempotency-key:");
                    keys.append(keyAt < 0 ? QByteArray() : buffer->mid(keyAt + 16, head.indexOf('\r', keyAt) - keyAt - 16).trimmed());
                    socket->disconnectFromHost();
                });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort()); }

    QTcpServer server;
    QList<QByteArray> keys;
};

TEST_F(TransportTest, ADroppedConnectionIsAFailureAndNeverADoubleDelivery)
{
    SilentCloser closer;
    AppSettings::setBackendBaseUrl(closer.baseUrl());

    const Json order = run(api->submitPosOrder(Json::parse(R"({"items": [1]})"), QStringLiteral("cart-7")));
    EXPECT_EQ(order["status"], false);
    // Said in words, and for a change with what the user should do next.
    EXPECT_EQ(order["message"], "Connection error: the connection closed before the server answered. "
                                "It may have been saved.");
    test::settle(300); // a resend would arrive meanwhile
    EXPECT_EQ(closer.keys, QList<QByteArray>({"cart-7"}));
    const Json upload = run(api->postMultipart("/api/v1/menu-items", MultipartUpload{.fields = {{"a", "b"}}}));
    EXPECT_EQ(upload["message"], "Upload error: the connection closed before the server answered. "
                                 "It may have been saved.");
    closer.keys.clear();
    EXPECT_EQ(run(api->get("/api/v1/tables"))["message"],
              "Connection error: the connection closed before the server answered");

    // Without the caller's key every change still carries one of its own; reads carry none.
    closer.keys.clear();
    run(api->payPosOrder(5, "cash", 320.0));
    run(api->deleteRequest("/api/v1/expenses/3"));
    run(api->get("/api/v1/tables"));
    test::settle(300);
    ASSERT_GE(closer.keys.size(), 3);
    EXPECT_EQ(closer.keys.mid(0, 2).size(), 2);
    EXPECT_FALSE(closer.keys[0].isEmpty());
    EXPECT_FALSE(closer.keys[1].isEmpty());
    EXPECT_NE(closer.keys[0], closer.keys[1]);
    EXPECT_TRUE(closer.keys.last().isEmpty());
}

TEST_F(TransportTest, EveryRequestWaitsABoundedTime)
{
    AppSettings::setRequestTimeoutsMs(300, 600);
    backend.on("GET", "/api/v1/kots", FixtureReply::json(R"({"status": true})"));
    backend.on("POST", "/api/v1/pos/orders", FixtureReply::json(R"({"status": true})"));
    backend.on("POST", "/api/v1/pos/orders/quick", FixtureReply::json(R"({"status": true})"));
    // Replies that never come while the requests wait.
    auto kots = backend.hold("GET", "/api/v1/kots");
    auto orders = backend.hold("POST", "/api/v1/pos/orders");

    const char *timedOut = R"({"status": false, "message": "No answer from the server", "timed_out": true})";
    QElapsedTimer clock;
    EXPECT_TRUE(test::jsonEquals(run(api->get("/api/v1/kots")), timedOut));
    clock.start();
    EXPECT_TRUE(test::jsonEquals(run(api->post("/api/v1/pos/orders", Json::object())), timedOut));
    EXPECT_GE(clock.elapsed(), 550); // submissions wait longer than reads
    // A reply inside the bound is taken as usual (a bound no loaded machine reaches).
    AppSettings::setRequestTimeoutsMs(300, 30000);
    EXPECT_EQ(run(api->post("/api/v1/pos/orders/quick", Json::object()))["status"], true);
}

TEST_F(TransportTest, ARefusedTokenIsReportedOnce)
{
    backend.on("GET", "/api/v1/tables", FixtureReply::json(R"({"message": "Unauthenticated."})", 401));
    backend.on("POST", "/api/v1/auth/logout", FixtureReply::json(R"({"message": "Unauthenticated."})", 401));
    backend.on("GET", "/api/v1/roles", FixtureReply::json(R"({"message": "Forbidden"})", 403));
    QSignalSpy rejected(api.get(), &RestaurantApiService::sessionRejected);

    run(api->get("/api/v1/tables")); // signed out: nothing to reject
    EXPECT_EQ(rejected.count(), 0);
    api->token = QStringLiteral("tok");
    const Json result = run(api->get("/api/v1/tables"));
    EXPECT_EQ(result["status"], false);
    EXPECT_EQ(result["message"], "Unauthenticated.");
    EXPECT_EQ(rejected.count(), 1);
    run(api->get("/api/v1/roles")); // a 403 is an ordinary refusal
    EXPECT_EQ(rejected.count(), 1);
    test::await(api->logout()); // signing out is not watched
    EXPECT_EQ(rejected.count(), 1);

    // A refusal of a token given up since (another user signed in while the
    // request was on its way) says nothing about the session in use.
    api->token = QStringLiteral("tok-old");
    auto late = api->get("/api/v1/tables"); // sent with the old token
    api->token = QStringLiteral("tok-new");
    EXPECT_EQ(run(std::move(late))["status"], false);
    EXPECT_EQ(backend.last("GET", "/api/v1/tables")->header("Authorization"), "Bearer tok-old");
    EXPECT_EQ(rejected.count(), 1);
    run(api->get("/api/v1/tables"));
    EXPECT_EQ(rejected.count(), 2);
}

TEST_F(TransportTest, AReplyOverTheBoundIsRefusedBeforeItIsRead)
{
    AppSettings::setMaxReplyBytes(4096);
    const QByteArray big = "{\"orders\": [\"" + QByteArray(8000, 'x') + "\"]}";
    backend.on("GET", "/api/v1/orders", FixtureReply::json(big));
    backend.on("GET", "/api/v1/tables", FixtureReply::json(R"({"status": true, "tables": []})"));
    test::LogCapture log;
    const Json refused = run(api->get("/api/v1/orders"));
    EXPECT_TRUE(test::jsonEquals(refused, R"({"status": false,
        "message": "The server's reply is too large to read (over 0.003906 MB). Nothing of it was used.",
        "outcome_unknown": true})"));
    EXPECT_FALSE(log.contains("xxxx")); // never read, so never logged
    EXPECT_EQ(run(api->get("/api/v1/tables"))["status"], true); // below the bound, as usual
    backend.on("POST", "/api/v1/auth/login", FixtureReply::json(big));
    const auto signIn = test::await(api->login(QStringLiteral("a@b.c"), QStringLiteral("pw")));
    EXPECT_EQ(signIn.message.value_or(QString()).left(31), "The server's reply is too large");
    AppSettings::setMaxReplyBytes(0);
    EXPECT_EQ(AppSettings::maxReplyBytes(), 20 * 1024 * 1024);
}

// An https backend whose certificate the machine does not trust: refused, and
// said to be the certificate, not the network.
TEST_F(TransportTest, AnUntrustedCertificateIsRefusedAndSaidSo)
{
    static const char kCertificate[] = R"(-----BEGIN CERTIFICATE-----
MIIBjzCCATagAwIBAgIUE5Wik/OFqCD6vmVRG6rx9JT72mkwCgYIKoZIzj0EAwIw
FDESMBAGA1UEAwwJMTI3LjAuMC4xMCAXDTI2MTIxNTA4MzU1MFoYDzIxMjYxMTIx
MDgzNTUwWjAUMRIwEAYDVQQDDAkxMjcuMC4wLjEwWTATBgcqhkjOPQIBBggqhkjO
PQMBBwNCAAR52OR6rGjhKWikBapsGwuesf7hAtmmAxqKFHN/Q7YLFqtC0G9dwwzF
4NdzNDzBvztsCANvkFv+cGUwgkwU0+TGo2QwYjAdBgNVHQ4EFgQU4av9w/uQ1P4d
8ph/GxqRWksqZrUwHwYDVR0jBBgwFoAU4av9w/uQ1P4d8ph/GxqRWksqZrUwDwYD
VR0TAQH/BAUwAwEB/zAPBgNVHREECDAGhwR/AAABMAoGCCqGSM49BAMCA0cAMEQC
IHIqFzGG44Yn13i0oDOwHKzwnIrXrrNPtYXdSDXigGpgAiA65qusg3mrqpJATu6s
jxyrNN5Me0PibHUHeCZoXaDa/w==
-----END CERTIFICATE-----
)";
    static const char kKey[] = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgjQcW9jNLPzy1BuF0
QJMogsqmLmhDmwgVoJdA4ZXn4nehRANCAAR52OR6rGjhKWikBapsGwuesf7hAtmm
AxqKFHN/Q7YLFqtC0G9dwwzF4NdzNDzBvztsCANvkFv+cGUwgkwU0+TG
-----END PRIVATE KEY-----
)";
    if (!QSslSocket::supportsSsl())
        GTEST_SKIP() << "no TLS backend";
    QSslServer server;
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(QSslCertificate(QByteArray(kCertificate)));
    tls.setPrivateKey(QSslKey(QByteArray(kKey), QSsl::Ec));
    server.setSslConfiguration(tls);
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    QObject::connect(&server, &QSslServer::pendingConnectionAvailable, [&server] {
        while (QTcpSocket *socket = server.nextPendingConnection())
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    });
    AppSettings::setBackendBaseUrl(QStringLiteral("https://127.0.0.1:%1").arg(server.serverPort()));

    const QString message = QString::fromStdString(run(api->get("/api/v1/tables"))["message"].get<std::string>());
    EXPECT_TRUE(message.startsWith("Connection error: The server's certificate is not trusted (")) << message.toStdString();
    EXPECT_TRUE(message.endsWith("). Contact your administrator.")) << message.toStdString();
    EXPECT_FALSE(message.contains("internet")) << message.toStdString();
    const auto signIn = test::await(api->login(QStringLiteral("a@b.c"), QStringLiteral("pw")));
    EXPECT_FALSE(signIn.status);
    const QString said = signIn.message.value_or(QString());
    EXPECT_TRUE(said.startsWith("The server's certificate is not trusted (")) << said.toStdString();
    EXPECT_FALSE(said.contains("internet")) << said.toStdString();
}

TEST_F(TransportTest, PlainHttpOnlyOnLoopback)
{
    struct Case {
        const char *url;
        bool allowed;
    };
    for (const Case &c : {Case{"http://127.0.0.1:8765", true}, Case{"http://127.4.0.9", true},
                          Case{"http://localhost:8000", true}, Case{"http://[::1]:80", true},
                          Case{"https://api.example", true}, Case{"http://api.example", false},
                          Case{"http://10.0.0.7:8765", false}, Case{"ftp://api.example", false}})
        EXPECT_EQ(RestaurantApiService::isSecureEnough(QUrl(QString::fromLatin1(c.url))), c.allowed) << c.url;

    // Refused before anything is sent: neither the password nor a token travels in clear.
    AppSettings::setBackendBaseUrl(QStringLiteral("http://api.example"));
    api->token = QStringLiteral("tok");
    test::LogCapture log;
    const Json result = run(api->get("/api/v1/tables"));
    EXPECT_EQ(result["status"], false);
    EXPECT_EQ(result["message"], "Connection error: Backend address must use https");
    EXPECT_TRUE(log.contains("Backend address must use https"));
    const auto signIn = test::await(api->login(QStringLiteral("a@b.c"), QStringLiteral("pw")));
    EXPECT_FALSE(signIn.status);
    EXPECT_EQ(signIn.message.value_or(QString()), "Backend address must use https");
}

} // namespace
