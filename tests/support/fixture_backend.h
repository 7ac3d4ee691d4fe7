#pragma once
// A scripted HTTP backend for tests: Qt HTTP Server on 127.0.0.1 in its own
// thread, on a port the OS assigns. Each test scripts replies per method and
// path and then asserts the recorded requests.
//
//   test::FixtureBackend backend;                       // listening at once
//   AppSettings::setBackendBaseUrl(backend.baseUrl());
//   backend.on("GET", "/api/v1/tables", test::FixtureReply::json(R"({"status":true})"));
//   backend.on("POST", "/api/v1/x", test::FixtureReply::text(500, "<html>oops</html>"));
//   ... run the code ...
//   auto req = backend.last("POST", "/api/v1/x");      // a RequestLookup
//   EXPECT_TRUE(test::jsonEquals(req->body, R"({"a": 1})"));
//
// To see what the application shows while a request is under way, hold its
// reply and release it when the test has looked:
//
//   auto held = backend.hold("GET", "/api/v1/tables");
//   ... start the load ...
//   ASSERT_TRUE(held.waitForRequest());
//   EXPECT_TRUE(showsSpinner());
//   held.release();
//
// Paths are matched exactly, without the query, in their percent-encoded form
// ("/api/v1/tables/a%2Fb"). A request nobody scripted gets 404 with the JSON
// body {"message": "Not scripted: <METHOD> <path>"} and is recorded too.

#include "platform/json.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrlQuery>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include <gtest/gtest.h>

namespace dinevo::test {

struct RecordedRequest {
    QByteArray method;       // "GET", "POST", …
    QString path;            // percent-encoded, without the query
    QString rawQuery;        // as sent, without "?" ("a=b+c&d=%2F")
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;

    // The header's value (name case-insensitive), empty when absent.
    QByteArray header(const QByteArray &name) const;
    bool hasHeader(const QByteArray &name) const;
    // The query decoded as a form ("+" is a blank), pairs in order.
    QList<std::pair<QString, QString>> queryItems() const;
    QString queryValue(const QString &key) const; // first value, empty when absent
    // The body parsed as JSON (a discarded value when it is not JSON).
    Json json() const;
};

struct FixtureReply {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json";
    QList<std::pair<QByteArray, QByteArray>> headers; // extra reply headers
    int delayMs = 0;                                   // > 0: a slow reply

    // A JSON reply from JSON text (written as given, so key order and "7.0" stay).
    static FixtureReply json(const QByteArray &jsonText, int status = 200);
    static FixtureReply json(const char *jsonText, int status = 200) { return json(QByteArray(jsonText), status); }
    static FixtureReply json(const Json &value, int status = 200);
    // A non-JSON reply (HTML page, plain text).
    static FixtureReply text(int status, QByteArray body, QByteArray contentType = "text/html");
    // Broken JSON served as application/json.
    static FixtureReply malformed(int status = 200);
    // No body at all (204 by default).
    static FixtureReply empty(int status = 204);

    FixtureReply &after(int ms) { delayMs = ms; return *this; }
    FixtureReply &withHeader(QByteArray name, QByteArray value)
    {
        headers.emplaceBack(std::move(name), std::move(value));
        return *this;
    }
};

class FixtureBackend;
struct FixtureBackendState; // shared with the server thread

// The latest recorded request of a kind, found or not. It reads like the
// std::optional it replaces: `if (lookup)`, `has_value()`, `*lookup`,
// `lookup->body`. Testing it as a bool never waits. Reading the request when
// none was recorded first waits (a while) for one to arrive, as a request
// sent just now may still be on its way; when none comes it records a test
// failure ("no POST /api/v1/x was recorded") and reads as an empty request.
class RequestLookup {
public:
    RequestLookup(const FixtureBackend *backend, QByteArray method, QString path, bool any,
                  std::optional<RecordedRequest> found);

    explicit operator bool() const { return _found.has_value(); }
    bool has_value() const { return _found.has_value(); }
    const RecordedRequest &value() const { return _request(); }
    const RecordedRequest &operator*() const { return _request(); }
    const RecordedRequest *operator->() const { return &_request(); }
    // What the look-up names: "POST /api/v1/x", or "any request".
    QString description() const;

private:
    const RecordedRequest &_request() const;

    const FixtureBackend *_backend = nullptr;
    QByteArray _method;
    QString _path;
    bool _any = false;
    mutable std::optional<RecordedRequest> _found;
    mutable bool _reported = false;
    RecordedRequest _empty;
};

// Replies held back by FixtureBackend::hold. Requests to the held method and
// path are recorded at once and answered only on release(), with the reply
// scripted for them. Destroying the handle, or the backend, releases them too.
class [[nodiscard]] HeldReplies {
public:
    struct Hold;
    HeldReplies() = default;
    HeldReplies(std::shared_ptr<FixtureBackendState> state, std::shared_ptr<Hold> hold);
    HeldReplies(HeldReplies &&other) noexcept = default;
    HeldReplies &operator=(HeldReplies &&other) noexcept;
    HeldReplies(const HeldReplies &) = delete;
    HeldReplies &operator=(const HeldReplies &) = delete;
    ~HeldReplies();

    // Answers every request held so far; later requests are answered at once.
    void release();
    // Requests waiting for their reply now.
    int waiting() const;
    // Spins the test's event loop until n requests are waiting.
    bool waitForRequest(int n = 1, int ms = 10000) const;

private:
    std::shared_ptr<FixtureBackendState> _state;
    std::shared_ptr<Hold> _hold;
};

class FixtureBackend {
public:
    FixtureBackend();
    ~FixtureBackend();
    FixtureBackend(const FixtureBackend &) = delete;
    FixtureBackend &operator=(const FixtureBackend &) = delete;

    quint16 port() const;
    QString baseUrl() const; // "http://127.0.0.1:<port>"

    // The reply to every request with this method and path (replaces an earlier one).
    void on(const QByteArray &method, const QString &path, FixtureReply reply);
    // A reply computed per request. Runs on the server's thread: touch only
    // what the test does not touch meanwhile.
    using Responder = std::function<FixtureReply(const RecordedRequest &)>;
    void on(const QByteArray &method, const QString &path, Responder responder);
    // One-shot replies, used in turn before the standing reply of `on`.
    void queue(const QByteArray &method, const QString &path, FixtureReply reply);

    // Recorded requests, in arrival order.
    QList<RecordedRequest> requests() const;
    QList<RecordedRequest> requests(const QByteArray &method, const QString &path) const;
    RequestLookup last(const QByteArray &method, const QString &path) const;
    RequestLookup last() const;
    int count(const QByteArray &method, const QString &path) const;
    // Spins the test's event loop until n requests in all have arrived.
    bool waitForRequests(int n, int ms = 10000) const;
    // Forgets the recorded requests (scripts stay).
    void clearRequests();
    // Forgets scripts and requests.
    void reset();

    // Holds the replies to method and path until the handle releases them
    // (see HeldReplies): the way to look at a screen while a request is under
    // way, however slow the machine.
    HeldReplies hold(const QByteArray &method, const QString &path);
    // Holds only the next count requests to method and path; the ones after
    // them are answered at once (an older request answered after a newer one).
    HeldReplies holdNext(const QByteArray &method, const QString &path, int count = 1);
    // Replies held by every backend of the process, waiting for release.
    static int heldInAll();

    // A loopback address on which nothing listens (a closed port).
    static QString closedBaseUrl();

    using State = FixtureBackendState;

private:
    std::shared_ptr<State> _state;
    class Thread;
    std::unique_ptr<Thread> _thread;
};

// True when both texts are JSON and equal as JSON (objects compared as
// key sets, whitespace and key order ignored; 7 and 7.0 differ). The failure
// message shows both values.
::testing::AssertionResult jsonEquals(const QByteArray &actual, const QByteArray &expected);
::testing::AssertionResult jsonEquals(const Json &actual, const Json &expected);
::testing::AssertionResult jsonEquals(const Json &actual, const char *expectedText);
::testing::AssertionResult jsonEquals(const QByteArray &actual, const char *expectedText);
::testing::AssertionResult jsonEquals(const QByteArray &actual, const Json &expected);

} // namespace dinevo::test
