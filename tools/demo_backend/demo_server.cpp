/*
 * Takes HTTP requests through to JSON answers for the demo backend. handleRequest copies the Qt
 * request into a DemoRequest, readBody bounds and parses its body, and dispatch passes it on to
 * the route table, where _dispatch checks access and runs the handler. Requests other than GET and
 * HEAD also go through _change, which undoes refused changes to the store, and may be answered
 * from the replies remembered by Idempotency-Key. Routes and seed steps gather in static lists
 * first; registerAllRoutes must run to fill the table and seed the store.
 */
#include "demo_server.h"

#include "demo_input.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QTcpSocket>
#include <QTextStream>
#include <QUrl>

#include <algorithm>

namespace dinevo::demo {

// Names compare without regard to case, and the first match wins if a header is repeated. A
// missing header gives an empty array.
QByteArray DemoRequest::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

// Gives an empty text when there is no JSON object to read, as with a form, an empty body or a
// GET.
QString DemoRequest::field(const char *key) const
{
    if (!json.is_object())
        return {};
    return Fields(json).text(key, limits::text).value_or(QString());
}

DemoResponse DemoResponse::json(Json body, int status)
{
    DemoResponse r;
    r.status = status;
    r.body = std::move(body);
    return r;
}

DemoResponse DemoResponse::error(int status, const QString &message)
{
    return json(Json{{"status", false}, {"message", message.toStdString()}}, status);
}

// The message appears twice, at the top and as a one-item list under the field's name, so a client
// can show either.
DemoResponse DemoResponse::validation(const QString &field, const QString &message)
{
    Json errors = Json::object();
    errors[field.toStdString()] = Json::array({message.toStdString()});
    return json(Json{{"message", message.toStdString()}, {"errors", errors}}, 422);
}

// An empty but present rawBody stops write from dumping the JSON body, and the cleared content
// type makes it leave out that header.
DemoResponse DemoResponse::noContent()
{
    DemoResponse r;
    r.status = 204;
    r.rawBody = QByteArray();
    r.contentType.clear();
    return r;
}

// The list is built on the first call, so static initialisers in other source files can append to
// it whatever order they run in.
QList<RouteRegistration> &routeRegistrations()
{
    static QList<RouteRegistration> list;
    return list;
}

namespace {
QList<std::pair<int, SeedStep>> &seedSteps()
{
    static QList<std::pair<int, SeedStep>> list;
    return list;
}
} // namespace

// Constructing a registrar only queues the step; it runs when registerAllRoutes is called.
SeedRegistrar::SeedRegistrar(int rank, SeedStep step)
{
    seedSteps().append({rank, step});
}

void registerAllRoutes(DemoServer &server, DemoStore &store)
{
    for (RouteRegistration registration : routeRegistrations())
        registration(server, store);
    QList<std::pair<int, SeedStep>> steps = seedSteps();
    // Lower ranks run first and equal ranks keep the order they were queued in. That order is not
    // fixed between source files, so a step that needs another's data must have a higher rank.
    std::stable_sort(steps.begin(), steps.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &[rank, step] : steps)
        step(store);
}

namespace {

// Empty parts are dropped, so "/api/v1/branches" and "/api/v1/branches/" give the same three
// segments.
QStringList segmentsOf(const QString &path)
{
    return path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

QByteArray methodName(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get: return "GET";
    case QHttpServerRequest::Method::Put: return "PUT";
    case QHttpServerRequest::Method::Delete: return "DELETE";
    case QHttpServerRequest::Method::Post: return "POST";
    case QHttpServerRequest::Method::Patch: return "PATCH";
    case QHttpServerRequest::Method::Head: return "HEAD";
    case QHttpServerRequest::Method::Options: return "OPTIONS";
    default: return "OTHER";
    }
}

// An error tied to a field takes the shape of a validation answer plus "status"; one without a
// field puts its text in "detail" under a general message.
DemoResponse badInput(const BadInput &e)
{
    if (!e.field.empty()) {
        DemoResponse r = DemoResponse::validation(QString::fromStdString(e.field), QString::fromUtf8(e.what()));
        r.body["status"] = false;
        return r;
    }
    return DemoResponse::json(Json{{"status", false}, {"message", "The given data was invalid."}, {"detail", e.what()}}, 422);
}

// The bounds of a body, checked before any route reads it.
constexpr qsizetype kMaxJsonBody = 1 << 20;  // 1 MB
constexpr qsizetype kMaxFormBody = 10 << 20; // 10 MB: a form carries a picture or an import sheet
constexpr int kMaxDepth = 32;

// How deep the lists and objects of a JSON text nest, without reading it (so
// no reader ever recurses that deep); stops counting past `limit`.
int nestingOf(const QByteArray &text, int limit)
{
    // Only depth is counted, and mismatched pairs are left to the parser. {"a":[1,"["]} gives 2,
    // because the bracket inside the string is skipped; an escaped quote does not end a string.
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > limit)
                return deepest;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

// Reads the body as JSON unless it is a form. A body too large gets 413, one
// that nests too deep, cannot be read or is JSON but not an object gets 422,
// before any route runs.
std::optional<DemoResponse> readBody(DemoRequest &req)
{
    const bool form = req.header("Content-Type").toLower().startsWith("multipart/form-data");
    // A body of exactly the bound is still accepted. Shifting right by 20 turns the bound back
    // into 1 or 10 for the message.
    const qsizetype bound = form ? kMaxFormBody : kMaxJsonBody;
    if (req.body.size() > bound)
        return DemoResponse::error(413, QStringLiteral("The request body is larger than %1 MB.").arg(bound >> 20));
    // These requests go on with req.json unset: a form stays as raw bytes in req.body, and a body
    // sent with GET or HEAD is not parsed.
    if (form || req.body.trimmed().isEmpty() || req.method == "GET" || req.method == "HEAD")
        return std::nullopt;
    if (nestingOf(req.body, kMaxDepth) > kMaxDepth)
        return DemoResponse::error(422, QStringLiteral("The request body nests deeper than %1 levels.").arg(kMaxDepth));
    // The last argument turns exceptions off, so a syntax error comes back as a discarded value,
    // which is replaced by null below.
    req.json = Json::parse(req.body.toStdString(), nullptr, false);
    if (req.json.is_discarded()) {
        req.json = nullptr;
        return DemoResponse::error(422, QStringLiteral("The request body is not valid JSON."));
    }
    if (!req.json.is_object())
        return DemoResponse::error(422, QStringLiteral("The request body must be a JSON object."));
    return std::nullopt;
}

void write(QHttpServerResponder &responder, const DemoResponse &response)
{
    const QByteArray body = response.rawBody ? *response.rawBody : QByteArray::fromStdString(response.body.dump());
    responder.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(response.status));
    if (!response.contentType.isEmpty())
        responder.writeHeader("Content-Type", response.contentType);
    // Headers are written one by one rather than merged, so two Set-Cookie entries reach the
    // client as two headers.
    for (const auto &[name, value] : response.headers)
        responder.writeHeader(name, value);
    responder.writeHeader("Content-Length", QByteArray::number(body.size()));
    responder.writeBody(body);
}

} // namespace

DemoServer::DemoServer(DemoStore &store, QObject *parent) : QAbstractHttpServer(parent), _store(store) {}

void DemoServer::route(const QByteArray &method, const QString &pattern, DemoHandler handler, Access access)
{
    // The access asked for counts only under /api/v1; a route elsewhere, such as /forgot-password,
    // is open whatever was passed.
    Route r{method.toUpper(), segmentsOf(pattern), std::move(handler),
            pattern.startsWith(QLatin1String("/api/v1")) ? access : Access::open};
    for (auto &existing : _routes) {
        // Registering the same method and pattern again replaces the handler in place, keeping its
        // position. Parameter names are part of the comparison, so ":id" and ":key" make two
        // routes.
        if (existing.method == r.method && existing.segments == r.segments) {
            existing = std::move(r);
            return;
        }
    }
    _routes.append(std::move(r));
}

QStringList DemoServer::routeList() const
{
    QStringList out;
    for (const Route &r : _routes)
        out.append(QString::fromLatin1(r.method) + QStringLiteral(" /") + r.segments.join(QLatin1Char('/')));
    return out;
}

DemoResponse DemoServer::dispatch(DemoRequest &request)
{
    if (request.method == "GET" || request.method == "HEAD")
        return _dispatch(request);
    const QByteArray key = request.header("Idempotency-Key");
    if (key.isEmpty())
        return _change(request);
    // The key belongs to the user who sent it (a resend after a new sign-in is
    // the same intent), for one route, for a day; another user's repeat of it
    // is not one. The same key with another body is a different intent.
    const QByteArray auth = request.header("Authorization");
    // The session is looked up here because _dispatch has not yet set request.session. "Bearer "
    // is seven characters long.
    const std::optional<DemoSession> session =
        auth.startsWith("Bearer ") ? _store.session(QString::fromUtf8(auth.mid(7))) : std::nullopt;
    // User 5 sending key k1 to switch branch gives "5 POST /api/v1/branches/switch k1". Without a
    // session the raw Authorization header stands in for the user.
    const QByteArray scoped = (session ? QByteArray::number(session->userId) : auth) + ' ' + request.method + ' '
                              + request.path.toUtf8() + ' ' + key;
    // Hashing the parsed JSON written out again makes a resend that differs only in spacing count
    // as the same body. Other bodies are compared byte for byte.
    const QByteArray body = request.json.is_object() ? QByteArray::fromStdString(request.json.dump()) : request.body;
    const QByteArray digest = QCryptographicHash::hash(body, QCryptographicHash::Sha256);
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    constexpr qint64 kKeptMs = 24LL * 60 * 60 * 1000;
    // Expired answers are dropped before the lookup, so an old key starts afresh.
    for (auto it = _answered.begin(); it != _answered.end();)
        it = now - it->at > kKeptMs ? _answered.erase(it) : std::next(it);
    if (const auto it = _answered.constFind(scoped); it != _answered.constEnd()) {
        if (it->digest != digest)
            return DemoResponse::validation(QStringLiteral("Idempotency-Key"),
                                            QStringLiteral("This Idempotency-Key was used with another request body."));
        return it->response;
    }
    DemoResponse response = _change(request);
    // A server error is not remembered, so a retry runs the route again. Refusals below 500 are
    // remembered and replayed like successes.
    if (response.status < 500)
        _answered.insert(scoped, Answered{response, digest, now});
    return response;
}

DemoResponse DemoServer::_change(DemoRequest &request)
{
    // A refused change leaves the store as it was, whatever the route read or
    // wrote before it refused.
    Json before = _store.data;
    DemoResponse response = _dispatch(request);
    if (response.status >= 400)
        _store.data = std::move(before);
    return response;
}

DemoResponse DemoServer::_dispatch(DemoRequest &request)
{
    const QStringList segments = segmentsOf(request.path);
    bool pathKnown = false;
    // The first route that fits both path and method wins, so a fixed segment must be registered
    // before a ":name" pattern that would also match it.
    for (const Route &r : _routes) {
        if (r.segments.size() != segments.size())
            continue;
        QMap<QString, QString> params;
        bool match = true;
        for (qsizetype i = 0; i < segments.size() && match; ++i) {
            const QString &want = r.segments.at(i);
            if (want.startsWith(QLatin1Char(':')))
                params.insert(want.mid(1), segments.at(i));
            else
                match = want == segments.at(i);
        }
        if (!match)
            continue;
        // Noted before the method is compared, so that a known path with the wrong method ends in
        // 405 rather than 404.
        pathKnown = true;
        if (r.method != request.method)
            continue;
        request.params = params;
        const QByteArray auth = request.header("Authorization");
        // Open routes get the session too when a valid token is sent; only signedIn routes insist
        // on it.
        if (auth.startsWith("Bearer "))
            request.session = _store.session(QString::fromUtf8(auth.mid(7)));
        if (r.access == Access::signedIn && !request.session)
            return DemoResponse::json(Json{{"message", "Unauthenticated."}}, 401);
        if (auto refused = refuseUnauthorized(_store, request, r.method, r.segments))
            return *refused;
        // Exceptions become answers here, so _change sees a status of 400 or more and restores the
        // store. The JSON exception must be caught before std::exception, its base class, or a
        // wrong type would give 500 instead of 422.
        try {
            return r.handler(request);
        } catch (const BadInput &e) {
            return badInput(e);
        } catch (const Json::exception &e) {
            // A value of the wrong type (a text for a number, a list for a name).
            return badInput(BadInput(e.what()));
        } catch (const std::exception &e) {
            return DemoResponse::error(500, QStringLiteral("Server error: ") + QString::fromUtf8(e.what()));
        }
    }
    if (pathKnown)
        return DemoResponse::error(405, QStringLiteral("The %1 method is not supported for %2.")
                                            .arg(QString::fromLatin1(request.method), request.path));
    return DemoResponse::error(404, QStringLiteral("Not found: %1 %2")
                                        .arg(QString::fromLatin1(request.method), request.path));
}

bool DemoServer::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    DemoRequest req;
    req.method = methodName(request.method());
    req.path = request.url().path(QUrl::FullyDecoded);
    // QUrlQuery leaves "+" alone, so it is turned into an encoded space first. A real plus is
    // still "%2B" at this point and survives: "a+b%2Bc" reads as "a b+c".
    req.query = QUrlQuery(request.url().query(QUrl::FullyEncoded).replace(QLatin1Char('+'), QStringLiteral("%20")));
    for (const auto &h : request.headers())
        req.headers.emplaceBack(h.first, h.second);
    req.body = request.body();
    // A refused body never reaches dispatch, so it copies no store data and uses up no
    // Idempotency-Key.
    const std::optional<DemoResponse> unreadable = readBody(req);
    const DemoResponse response = unreadable ? *unreadable : dispatch(req);
    if (verbose)
        QTextStream(stderr) << req.method << ' ' << request.url().toString(QUrl::FullyEncoded | QUrl::RemoveScheme
                                                                            | QUrl::RemoveAuthority)
                            << " -> " << response.status << Qt::endl;
    auto responder = makeResponder(request, socket);
    write(responder, response);
    return true;
}

// Qt's fallback for requests that handleRequest declines. As that method always returns true,
// unknown paths normally get their 404 from _dispatch.
void DemoServer::missingHandler(const QHttpServerRequest &request, QTcpSocket *socket)
{
    auto responder = makeResponder(request, socket);
    write(responder, DemoResponse::error(404, QStringLiteral("Not found")));
}

} // namespace dinevo::demo
