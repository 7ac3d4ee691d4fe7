/*
 * Serves scripted HTTP replies from a thread of its own and records what it was asked. A request
 * gets its reply from the shared state (a queued one first, then the standing one, then a 404) and
 * is either parked behind a hold or answered, at once or after the reply's delay. The test and the
 * server thread meet in FixtureBackendState, under its mutex, while answers are written on the
 * server's thread. HeldReplies and RequestLookup are the test's handles: one lets parked answers
 * go, the other waits for a request that may still be on its way.
 */
#include "support/fixture_backend.h"

#include "support/await.h"

#include <QAbstractHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <atomic>
#include <future>
#include <map>

namespace dinevo::test {

// ---- RecordedRequest -------------------------------------------------------------

QByteArray RecordedRequest::header(const QByteArray &name) const
{
    // Of a repeated header the first value counts. An absent header and one with an empty value
    // both give an empty result here; hasHeader() tells them apart.
    for (const auto &[key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

bool RecordedRequest::hasHeader(const QByteArray &name) const
{
    for (const auto &[key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QList<std::pair<QString, QString>> RecordedRequest::queryItems() const
{
    QList<std::pair<QString, QString>> out;
    if (rawQuery.isEmpty())
        return out;
    // Plus signs become spaces before the percent-decoding, so an encoded plus survives: "a%2Bb+c"
    // gives "a+b c".
    const auto decode = [](QString part) {
        part.replace(QLatin1Char('+'), QLatin1Char(' '));
        return QUrl::fromPercentEncoding(part.toUtf8());
    };
    for (const QString &pair : rawQuery.split(QLatin1Char('&'))) {
        // Only the first equals sign splits: "a=b=c" gives key "a" with value "b=c", and "flag"
        // gives key "flag" with an empty value.
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        if (eq < 0)
            out.emplaceBack(decode(pair), QString());
        else
            out.emplaceBack(decode(pair.left(eq)), decode(pair.mid(eq + 1)));
    }
    return out;
}

QString RecordedRequest::queryValue(const QString &key) const
{
    for (const auto &[k, v] : queryItems())
        if (k == key)
            return v;
    return {};
}

Json RecordedRequest::json() const
{
    // Exceptions are off: a body that is not JSON gives a discarded value, to be tested with
    // is_discarded().
    return Json::parse(body.toStdString(), nullptr, false);
}

// ---- FixtureReply ------------------------------------------------------------------

FixtureReply FixtureReply::json(const QByteArray &jsonText, int status)
{
    FixtureReply r;
    r.status = status;
    r.body = jsonText;
    return r;
}

FixtureReply FixtureReply::json(const Json &value, int status)
{
    return json(QByteArray::fromStdString(value.dump()), status);
}

FixtureReply FixtureReply::text(int status, QByteArray body, QByteArray contentType)
{
    FixtureReply r;
    r.status = status;
    r.body = std::move(body);
    r.contentType = std::move(contentType);
    return r;
}

FixtureReply FixtureReply::malformed(int status)
{
    // The text breaks off inside an array, so a parser reads a good start before it fails.
    return json(QByteArrayLiteral("{\"status\": true, \"data\": [1, 2"), status);
}

FixtureReply FixtureReply::empty(int status)
{
    FixtureReply r;
    r.status = status;
    // respond() leaves the Content-Type header out when this is empty.
    r.contentType.clear();
    return r;
}

// ---- state shared with the server thread -----------------------------------------

namespace {
// Replies held by every backend, for settle(): a held reply is no work the
// application still has to finish.
std::atomic<int> g_heldInAll{0};
} // namespace

// One hold on a method and path, shared by the backend's map and the test's HeldReplies. Once it
// is in the map, active, left and waiting are read and changed under the state's mutex. A hold
// that has been released never becomes active again, so releasing it twice does nothing.
struct HeldReplies::Hold {
    QByteArray method;
    QString path;
    bool active = true;
    int left = -1; // how many more requests it takes; -1: every one
    QList<std::function<void()>> waiting; // answers, run on the server's thread
};

// Shared by the backend, its thread, the server and every HeldReplies, so a handle that outlives
// the backend still finds a valid mutex. The keys are an upper-case method and a path.
struct FixtureBackendState {
    using Responder = FixtureBackend::Responder;
    mutable QMutex mutex;
    std::map<std::pair<QByteArray, QString>, Responder> standing;
    std::map<std::pair<QByteArray, QString>, QList<FixtureReply>> queued;
    std::map<std::pair<QByteArray, QString>, std::shared_ptr<HeldReplies::Hold>> holds;
    QList<RecordedRequest> recorded;
    QObject *serverContext = nullptr; // lives on the server's thread; null once it stopped

    FixtureReply replyFor(const RecordedRequest &request)
    {
        Responder responder;
        {
            QMutexLocker lock(&mutex);
            // Recorded before a reply is chosen, so requests that end up held or unscripted count
            // as well.
            recorded.append(request);
            const auto key = std::make_pair(request.method, request.path);
            auto q = queued.find(key);
            // Each queued reply serves one request. With A and B queued over a standing S, three
            // requests get A, B and S.
            if (q != queued.end() && !q->second.isEmpty())
                return q->second.takeFirst();
            auto s = standing.find(key);
            if (s != standing.end())
                responder = s->second;
        }
        // Called without the lock, on the server's thread: a responder is the test's code and may
        // call the backend, whose methods take the same non-recursive mutex.
        if (responder)
            return responder(request);
        Json body = Json::object();
        body["message"] = ("Not scripted: " + request.method + " " + request.path.toUtf8()).toStdString();
        return FixtureReply::json(body, 404);
    }

    // Parks answer when a hold is on for the request; false when it is not.
    bool parkIfHeld(const RecordedRequest &request, std::function<void()> answer)
    {
        QMutexLocker lock(&mutex);
        auto h = holds.find(std::make_pair(request.method, request.path));
        // A hold that has taken its number of requests stays in the map, still active, so that
        // what it parked can be released later. With left at 1, the first request parks and brings
        // it to 0, and the second is answered normally; -1 is neither 0 nor counted down.
        if (h == holds.end() || !h->second->active || h->second->left == 0)
            return false;
        if (h->second->left > 0)
            --h->second->left;
        h->second->waiting.append(std::move(answer));
        ++g_heldInAll;
        return true;
    }

    // Ends the hold and answers what it held, on the server's thread.
    // blocking: returns once the answers have been written.
    void release(const std::shared_ptr<HeldReplies::Hold> &hold, bool blocking)
    {
        QList<std::function<void()>> answers;
        QObject *context = nullptr;
        {
            QMutexLocker lock(&mutex);
            if (!hold->active)
                return;
            hold->active = false;
            // The answers are taken out under the lock but run after it. A blocking call made with
            // the mutex held would deadlock with a server thread waiting for that mutex in
            // replyFor().
            answers = std::exchange(hold->waiting, {});
            // From here on these replies are no longer held, so settle() waits for them like any
            // other reply under way.
            g_heldInAll -= int(answers.size());
            auto h = holds.find(std::make_pair(hold->method, hold->path));
            // holdNext() may already have put a newer hold in this slot; that one must stay.
            if (h != holds.end() && h->second == hold)
                holds.erase(h);
            context = serverContext;
        }
        if (answers.isEmpty())
            return;
        // Destroying the list could run the responders' destructors, so it moves to the heap and
        // is deliberately never freed.
        if (!context) {
            // The server is gone: its sockets must not be touched from here.
            new QList<std::function<void()>>(std::move(answers));
            return;
        }
        // The blocking form must come from another thread than the server's, which would otherwise
        // wait for itself.
        QMetaObject::invokeMethod(
            context, [answers] { for (const auto &answer : answers) answer(); },
            blocking ? Qt::BlockingQueuedConnection : Qt::QueuedConnection);
    }
};

namespace {

QByteArray methodName(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get: return "GET";
    case QHttpServerRequest::Method::Put: return "PUT";
    case QHttpServerRequest::Method::Delete: return "DELETE";
    case QHttpServerRequest::Method::Post: return "POST";
    case QHttpServerRequest::Method::Head: return "HEAD";
    case QHttpServerRequest::Method::Options: return "OPTIONS";
    case QHttpServerRequest::Method::Patch: return "PATCH";
    case QHttpServerRequest::Method::Connect: return "CONNECT";
    case QHttpServerRequest::Method::Trace: return "TRACE";
    default: return "UNKNOWN";
    }
}

void respond(QHttpServerResponder &responder, const FixtureReply &reply)
{
    responder.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(reply.status));
    if (!reply.contentType.isEmpty())
        responder.writeHeader("Content-Type", reply.contentType);
    for (const auto &[name, value] : reply.headers)
        responder.writeHeader(name, value);
    // Taken from the body's real size, so a script does not supply it.
    responder.writeHeader("Content-Length", QByteArray::number(reply.body.size()));
    responder.writeBody(reply.body);
}

class FixtureServer : public QAbstractHttpServer {
public:
    explicit FixtureServer(std::shared_ptr<FixtureBackend::State> state) : _state(std::move(state)) {}

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        // Every reply goes out whole at once: otherwise the system holds a
        // reply's last part back until the client acknowledges the earlier
        // ones, which a client with delayed acknowledgements sends up to 40 ms
        // later (a reply of more than one packet on a kept connection).
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        RecordedRequest recorded;
        recorded.method = methodName(request.method());
        // Path and query stay percent-encoded, and scripts are matched against that form: a path
        // with a space has to be scripted with %20.
        recorded.path = request.url().path(QUrl::FullyEncoded);
        recorded.rawQuery = request.url().query(QUrl::FullyEncoded);
        for (const auto &header : request.headers())
            recorded.headers.emplaceBack(header.first, header.second);
        recorded.body = request.body();

        // The reply is chosen on arrival, even for a request that is then held. Scripting another
        // reply afterwards does not change the parked one, and a held request uses up its queued
        // reply.
        const FixtureReply reply = _state->replyFor(recorded);
        // The responder can only be moved, while std::function needs a lambda that can be copied;
        // the shared pointer bridges the two.
        auto responder = std::make_shared<QHttpServerResponder>(makeResponder(request, socket));
        // The client may hang up while its reply is parked or delayed, so both the socket and the
        // server are checked again when the answer runs.
        QPointer<QTcpSocket> alive(socket);
        QPointer<QObject> self(this);
        auto answer = [self, responder, reply, alive]() mutable {
            if (self)
                answerLater(self, std::move(responder), reply, alive);
        };
        // Parked or answered, the request is reported as handled; returning false would pass it to
        // missingHandler().
        if (_state->parkIfHeld(recorded, answer))
            return true;
        answer();
        return true;
    }

    static void answerLater(QObject *context, std::shared_ptr<QHttpServerResponder> responder,
                            const FixtureReply &reply, QPointer<QTcpSocket> alive)
    {
        // The delay counts from the moment the answer runs: a held reply with a delay of 50 ms
        // goes out 50 ms after its release.
        if (reply.delayMs <= 0) {
            answerNow(std::move(responder), reply, alive);
            return;
        }
        // With context as the receiver, the timer does not fire once the server has been
        // destroyed.
        QTimer::singleShot(reply.delayMs, context, [responder, reply, alive]() mutable {
            answerNow(std::move(responder), reply, alive);
        });
    }

    static void answerNow(std::shared_ptr<QHttpServerResponder> responder, const FixtureReply &reply,
                          const QPointer<QTcpSocket> &alive)
    {
        if (alive)
            respond(*responder, reply);
        else
            new std::shared_ptr<QHttpServerResponder>(std::move(responder)); // socket gone: never touch it
    }

    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        auto responder = makeResponder(request, socket);
        respond(responder, FixtureReply::json(QByteArrayLiteral("{\"message\":\"Not handled\"}"), 404));
    }

private:
    std::shared_ptr<FixtureBackend::State> _state;
};

} // namespace

// Runs the server's event loop. The server is created inside run(), so that it and its sockets
// belong to this thread and not to the one that made the Thread object.
class FixtureBackend::Thread : public QThread {
public:
    explicit Thread(std::shared_ptr<State> state) : _state(std::move(state)) {}

    quint16 port = 0;
    std::promise<quint16> ready;

protected:
    void run() override
    {
        FixtureServer server(_state);
        // Port 0 lets the system pick a free port, so several backends can run side by side; a
        // result of 0 means that listening failed.
        const quint16 p = server.listen(QHostAddress::LocalHost, 0);
        {
            // Set before the promise is kept: once the constructor returns, release() can reach
            // the server.
            QMutexLocker lock(&_state->mutex);
            _state->serverContext = &server;
        }
        ready.set_value(p);
        exec();
        // Declared after server, this lock is let go before the server is destroyed, and by then
        // serverContext is already null.
        QMutexLocker lock(&_state->mutex);
        _state->serverContext = nullptr;
    }

private:
    std::shared_ptr<State> _state;
};

// ---- FixtureBackend ----------------------------------------------------------------

FixtureBackend::FixtureBackend() : _state(std::make_shared<State>()), _thread(std::make_unique<Thread>(_state))
{
    // Waits until the thread has tried to listen, so port() is valid as soon as the constructor is
    // done. A failure to listen fails the test but still leaves an object that can be destroyed.
    auto future = _thread->ready.get_future();
    _thread->start();
    _thread->port = future.get();
    if (_thread->port == 0)
        ADD_FAILURE() << "fixture backend could not listen on 127.0.0.1";
}

FixtureBackend::~FixtureBackend()
{
    // Answer whatever is still held, so nothing waits on a reply that never comes.
    QList<std::shared_ptr<HeldReplies::Hold>> holds;
    {
        // The holds are copied out first, because release() takes this mutex itself and erases
        // from the map being walked.
        QMutexLocker lock(&_state->mutex);
        for (const auto &[key, hold] : _state->holds)
            holds.append(hold);
    }
    // This has to come before quit(): a blocking release needs the server's event loop to be
    // running still.
    for (const auto &hold : holds)
        _state->release(hold, true);
    _thread->quit();
    _thread->wait();
}

quint16 FixtureBackend::port() const
{
    return _thread->port;
}

QString FixtureBackend::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port());
}

void FixtureBackend::on(const QByteArray &method, const QString &path, FixtureReply reply)
{
    on(method, path, Responder([reply](const RecordedRequest &) { return reply; }));
}

void FixtureBackend::on(const QByteArray &method, const QString &path, Responder responder)
{
    QMutexLocker lock(&_state->mutex);
    // The method is stored in upper case, as methodName() reports it, so "get" and "GET" are one
    // script. The path must match exactly, without a query. A later call replaces the earlier
    // script.
    _state->standing[{method.toUpper(), path}] = std::move(responder);
}

void FixtureBackend::queue(const QByteArray &method, const QString &path, FixtureReply reply)
{
    QMutexLocker lock(&_state->mutex);
    _state->queued[{method.toUpper(), path}].append(std::move(reply));
}

QList<RecordedRequest> FixtureBackend::requests() const
{
    QMutexLocker lock(&_state->mutex);
    return _state->recorded;
}

QList<RecordedRequest> FixtureBackend::requests(const QByteArray &method, const QString &path) const
{
    QList<RecordedRequest> out;
    for (const auto &r : requests())
        if (r.method == method.toUpper() && r.path == path)
            out.append(r);
    return out;
}

RequestLookup FixtureBackend::last(const QByteArray &method, const QString &path) const
{
    const auto list = requests(method, path);
    return RequestLookup(this, method.toUpper(), path, false,
                         list.isEmpty() ? std::nullopt : std::optional<RecordedRequest>(list.last()));
}

RequestLookup FixtureBackend::last() const
{
    const auto list = requests();
    return RequestLookup(this, {}, {}, true,
                         list.isEmpty() ? std::nullopt : std::optional<RecordedRequest>(list.last()));
}

int FixtureBackend::count(const QByteArray &method, const QString &path) const
{
    return int(requests(method, path).size());
}

bool FixtureBackend::waitForRequests(int n, int ms) const
{
    // Counts requests of every method and path since the record was last cleared.
    return spinUntil([&] { return requests().size() >= n; }, ms);
}

void FixtureBackend::clearRequests()
{
    QMutexLocker lock(&_state->mutex);
    _state->recorded.clear();
}

// Forgets the record and the scripts, but leaves holds in force; those end through their handles.
void FixtureBackend::reset()
{
    QMutexLocker lock(&_state->mutex);
    _state->recorded.clear();
    _state->standing.clear();
    _state->queued.clear();
}

HeldReplies FixtureBackend::hold(const QByteArray &method, const QString &path)
{
    return holdNext(method, path, -1);
}

HeldReplies FixtureBackend::holdNext(const QByteArray &method, const QString &path, int count)
{
    auto hold = std::make_shared<HeldReplies::Hold>();
    hold->method = method.toUpper();
    hold->path = path;
    hold->left = count;
    std::shared_ptr<HeldReplies::Hold> replaced;
    {
        QMutexLocker lock(&_state->mutex);
        auto &slot = _state->holds[{hold->method, path}];
        // Only the swap happens under the lock, since release() takes it again. The replaced
        // hold's parked requests are answered, and its old handle has no further effect.
        replaced = std::exchange(slot, hold);
    }
    if (replaced)
        _state->release(replaced, false);
    return HeldReplies(_state, hold);
}

int FixtureBackend::heldInAll()
{
    return g_heldInAll.load();
}

int heldRepliesInAll()
{
    return FixtureBackend::heldInAll();
}

// ---- HeldReplies -------------------------------------------------------------------

HeldReplies::HeldReplies(std::shared_ptr<FixtureBackendState> state, std::shared_ptr<Hold> hold)
    : _state(std::move(state)), _hold(std::move(hold))
{
}

HeldReplies &HeldReplies::operator=(HeldReplies &&other) noexcept
{
    // Without this check, assigning a handle to itself would end its own hold. Otherwise the
    // current hold is released first, and the moved-from handle is left with null pointers, so its
    // destructor does nothing.
    if (this != &other) {
        release();
        _state = std::move(other._state);
        _hold = std::move(other._hold);
    }
    return *this;
}

HeldReplies::~HeldReplies()
{
    // A hold lasts as long as its handle: if the result of hold() is not kept, the hold ends at
    // once.
    release();
}

void HeldReplies::release()
{
    // Does not wait: the answers are queued to the server's thread and may be written after this
    // returns.
    if (_state && _hold)
        _state->release(_hold, false);
}

int HeldReplies::waiting() const
{
    if (!_state || !_hold)
        return 0;
    QMutexLocker lock(&_state->mutex);
    return int(_hold->waiting.size());
}

bool HeldReplies::waitForRequest(int n, int ms) const
{
    return spinUntil([&] { return waiting() >= n; }, ms);
}

// ---- RequestLookup -----------------------------------------------------------------

RequestLookup::RequestLookup(const FixtureBackend *backend, QByteArray method, QString path, bool any,
                             std::optional<RecordedRequest> found)
    : _backend(backend), _method(std::move(method)), _path(std::move(path)), _any(any), _found(std::move(found))
{
}

QString RequestLookup::description() const
{
    return _any ? QStringLiteral("any request") : QString::fromLatin1(_method) + QLatin1Char(' ') + _path;
}

// Gives the request found at lookup time, or else waits for one up to the default deadline. Once
// found it stays fixed, whatever arrives later. The reference points into this object, and the
// backend must outlive any lookup that still has to wait.
const RecordedRequest &RequestLookup::_request() const
{
    if (_found)
        return *_found;
    if (_backend && !_reported) {
        // A request sent just now may still be on its way.
        spinUntil([&] {
            const auto list = _any ? _backend->requests() : _backend->requests(_method, _path);
            if (!list.isEmpty())
                _found = list.last();
            return _found.has_value();
        });
    }
    if (_found)
        return *_found;
    // One missing request gives one failure. Later calls skip both the wait and the report and
    // return the empty request, so the test's remaining checks run on without another full
    // deadline each.
    if (!_reported) {
        _reported = true;
        ADD_FAILURE() << "no " << description().toStdString() << " was recorded";
    }
    return _empty;
}

QString FixtureBackend::closedBaseUrl()
{
    QTcpServer probe;
    // Listening on port 0 and closing again yields a port number that was free a moment ago, so a
    // connection to it should be refused.
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 p = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1").arg(p);
}

// ---- JSON comparison ---------------------------------------------------------------

namespace {

// Compares more strictly than the library's ==, which treats 1 and 1.0 as equal. Objects match
// whatever the order of their keys; arrays must match in order.
bool sameJson(const Json &a, const Json &b)
{
    if (a.is_number() && b.is_number()) {
        if (a.is_number_float() != b.is_number_float())
            return false;
        if (a.is_number_float())
            return a.get<double>() == b.get<double>();
        // A parsed 5 is stored as unsigned and one built from an int as signed, yet they must
        // match, so mixed pairs compare as signed. Two unsigned values keep their full range,
        // above the signed maximum too.
        if (a.is_number_unsigned() && b.is_number_unsigned())
            return a.get<std::uint64_t>() == b.get<std::uint64_t>();
        return a.get<std::int64_t>() == b.get<std::int64_t>();
    }
    // Has to follow the number branch, because signed and unsigned integers are different types to
    // the library.
    if (a.type() != b.type())
        return false;
    if (a.is_object()) {
        // With equal sizes, finding every key of a in b proves that b has no extra ones.
        if (a.size() != b.size())
            return false;
        for (const auto &[key, value] : a.items()) {
            auto it = b.find(key);
            if (it == b.end() || !sameJson(value, *it))
                return false;
        }
        return true;
    }
    if (a.is_array()) {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!sameJson(a[i], b[i]))
                return false;
        return true;
    }
    return a == b;
}

} // namespace

::testing::AssertionResult jsonEquals(const Json &actual, const Json &expected)
{
    if (sameJson(actual, expected))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "JSON differs\n  actual:   " << actual.dump()
                                         << "\n  expected: " << expected.dump();
}

::testing::AssertionResult jsonEquals(const QByteArray &actual, const QByteArray &expected)
{
    const Json a = Json::parse(actual.toStdString(), nullptr, false);
    const Json e = Json::parse(expected.toStdString(), nullptr, false);
    // The expected text is checked first, so a typing error in the test is reported as such and
    // not blamed on the body.
    if (e.is_discarded())
        return ::testing::AssertionFailure() << "expected text is not JSON: " << expected.toStdString();
    if (a.is_discarded())
        return ::testing::AssertionFailure() << "body is not JSON: " << actual.toStdString();
    return jsonEquals(a, e);
}

::testing::AssertionResult jsonEquals(const Json &actual, const char *expectedText)
{
    const Json e = Json::parse(expectedText, nullptr, false);
    if (e.is_discarded())
        return ::testing::AssertionFailure() << "expected text is not JSON: " << expectedText;
    return jsonEquals(actual, e);
}

::testing::AssertionResult jsonEquals(const QByteArray &actual, const char *expectedText)
{
    return jsonEquals(actual, QByteArray(expectedText));
}

::testing::AssertionResult jsonEquals(const QByteArray &actual, const Json &expected)
{
    const Json a = Json::parse(actual.toStdString(), nullptr, false);
    if (a.is_discarded())
        return ::testing::AssertionFailure() << "body is not JSON: " << actual.toStdString();
    return jsonEquals(a, expected);
}

} // namespace dinevo::test
