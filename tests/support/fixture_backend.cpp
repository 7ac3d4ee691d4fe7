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

#include <future>
#include <map>

namespace dinevo::test {

// ---- RecordedRequest -------------------------------------------------------------

QByteArray RecordedRequest::header(const QByteArray &name) const
{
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
    const auto decode = [](QString part) {
        part.replace(QLatin1Char('+'), QLatin1Char(' '));
        return QUrl::fromPercentEncoding(part.toUtf8());
    };
    for (const QString &pair : rawQuery.split(QLatin1Char('&'))) {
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
    return json(QByteArrayLiteral("{\"status\": true, \"data\": [1, 2"), status);
}

FixtureReply FixtureReply::empty(int status)
{
    FixtureReply r;
    r.status = status;
    r.contentType.clear();
    return r;
}

// ---- state shared with the server thread -----------------------------------------

struct FixtureBackend::State {
    mutable QMutex mutex;
    std::map<std::pair<QByteArray, QString>, Responder> standing;
    std::map<std::pair<QByteArray, QString>, QList<FixtureReply>> queued;
    QList<RecordedRequest> recorded;

    FixtureReply replyFor(const RecordedRequest &request)
    {
        Responder responder;
        {
            QMutexLocker lock(&mutex);
            recorded.append(request);
            const auto key = std::make_pair(request.method, request.path);
            auto q = queued.find(key);
            if (q != queued.end() && !q->second.isEmpty())
                return q->second.takeFirst();
            auto s = standing.find(key);
            if (s != standing.end())
                responder = s->second;
        }
        if (responder)
            return responder(request);
        Json body = Json::object();
        body["message"] = ("Not scripted: " + request.method + " " + request.path.toUtf8()).toStdString();
        return FixtureReply::json(body, 404);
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
    responder.writeHeader("Content-Length", QByteArray::number(reply.body.size()));
    responder.writeBody(reply.body);
}

class FixtureServer : public QAbstractHttpServer {
public:
    explicit FixtureServer(std::shared_ptr<FixtureBackend::State> state) : _state(std::move(state)) {}

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        RecordedRequest recorded;
        recorded.method = methodName(request.method());
        recorded.path = request.url().path(QUrl::FullyEncoded);
        recorded.rawQuery = request.url().query(QUrl::FullyEncoded);
        for (const auto &header : request.headers())
            recorded.headers.emplaceBack(header.first, header.second);
        recorded.body = request.body();

        const FixtureReply reply = _state->replyFor(recorded);
        auto responder = std::make_shared<QHttpServerResponder>(makeResponder(request, socket));
        if (reply.delayMs <= 0) {
            respond(*responder, reply);
            return true;
        }
        QPointer<QTcpSocket> alive(socket);
        QTimer::singleShot(reply.delayMs, this, [responder, reply, alive]() mutable {
            if (alive)
                respond(*responder, reply);
            else
                new std::shared_ptr<QHttpServerResponder>(std::move(responder)); // socket gone: never touch it
        });
        return true;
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

class FixtureBackend::Thread : public QThread {
public:
    explicit Thread(std::shared_ptr<State> state) : _state(std::move(state)) {}

    quint16 port = 0;
    std::promise<quint16> ready;

protected:
    void run() override
    {
        FixtureServer server(_state);
        const quint16 p = server.listen(QHostAddress::LocalHost, 0);
        ready.set_value(p);
        exec();
    }

private:
    std::shared_ptr<State> _state;
};

// ---- FixtureBackend ----------------------------------------------------------------

FixtureBackend::FixtureBackend() : _state(std::make_shared<State>()), _thread(std::make_unique<Thread>(_state))
{
    auto future = _thread->ready.get_future();
    _thread->start();
    _thread->port = future.get();
    if (_thread->port == 0)
        ADD_FAILURE() << "fixture backend could not listen on 127.0.0.1";
}

FixtureBackend::~FixtureBackend()
{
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

std::optional<RecordedRequest> FixtureBackend::last(const QByteArray &method, const QString &path) const
{
    const auto list = requests(method, path);
    if (list.isEmpty())
        return std::nullopt;
    return list.last();
}

std::optional<RecordedRequest> FixtureBackend::last() const
{
    const auto list = requests();
    if (list.isEmpty())
        return std::nullopt;
    return list.last();
}

int FixtureBackend::count(const QByteArray &method, const QString &path) const
{
    return int(requests(method, path).size());
}

bool FixtureBackend::waitForRequests(int n, int ms) const
{
    return spinUntil([&] { return requests().size() >= n; }, ms);
}

void FixtureBackend::clearRequests()
{
    QMutexLocker lock(&_state->mutex);
    _state->recorded.clear();
}

void FixtureBackend::reset()
{
    QMutexLocker lock(&_state->mutex);
    _state->recorded.clear();
    _state->standing.clear();
    _state->queued.clear();
}

QString FixtureBackend::closedBaseUrl()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 p = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1").arg(p);
}

// ---- JSON comparison ---------------------------------------------------------------

namespace {

bool sameJson(const Json &a, const Json &b)
{
    if (a.is_number() && b.is_number()) {
        if (a.is_number_float() != b.is_number_float())
            return false;
        if (a.is_number_float())
            return a.get<double>() == b.get<double>();
        if (a.is_number_unsigned() && b.is_number_unsigned())
            return a.get<std::uint64_t>() == b.get<std::uint64_t>();
        return a.get<std::int64_t>() == b.get<std::int64_t>();
    }
    if (a.type() != b.type())
        return false;
    if (a.is_object()) {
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
