#include "demo_server.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QTcpSocket>
#include <QTextStream>
#include <QUrl>

namespace dinevo::demo {

QByteArray DemoRequest::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

QString DemoRequest::field(const char *key) const
{
    if (!json.is_object() || !json.contains(key) || json[key].is_null())
        return {};
    const Json &value = json[key];
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    return QString::fromStdString(value.dump());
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

DemoResponse DemoResponse::validation(const QString &field, const QString &message)
{
    Json errors = Json::object();
    errors[field.toStdString()] = Json::array({message.toStdString()});
    return json(Json{{"message", message.toStdString()}, {"errors", errors}}, 422);
}

DemoResponse DemoResponse::noContent()
{
    DemoResponse r;
    r.status = 204;
    r.rawBody = QByteArray();
    r.contentType.clear();
    return r;
}

QList<RouteRegistration> &routeRegistrations()
{
    static QList<RouteRegistration> list;
    return list;
}

void registerAllRoutes(DemoServer &server, DemoStore &store)
{
    for (RouteRegistration registration : routeRegistrations())
        registration(server, store);
}

namespace {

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

DemoResponse badInput(const char *why)
{
    return DemoResponse::json(Json{{"status", false},
                                   {"message", "The given data was invalid."},
                                   {"detail", why}},
                              422);
}

void write(QHttpServerResponder &responder, const DemoResponse &response)
{
    const QByteArray body = response.rawBody ? *response.rawBody : QByteArray::fromStdString(response.body.dump());
    responder.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(response.status));
    if (!response.contentType.isEmpty())
        responder.writeHeader("Content-Type", response.contentType);
    for (const auto &[name, value] : response.headers)
        responder.writeHeader(name, value);
    responder.writeHeader("Content-Length", QByteArray::number(body.size()));
    responder.writeBody(body);
}

} // namespace

DemoServer::DemoServer(DemoStore &store, QObject *parent) : QAbstractHttpServer(parent), _store(store) {}

void DemoServer::route(const QByteArray &method, const QString &pattern, DemoHandler handler, Access access)
{
    Route r{method.toUpper(), segmentsOf(pattern), std::move(handler),
            pattern.startsWith(QLatin1String("/api/v1")) ? access : Access::open};
    for (auto &existing : _routes) {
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
    const QByteArray key = request.header("Idempotency-Key");
    if (key.isEmpty() || request.method == "GET" || request.method == "HEAD")
        return _dispatch(request);
    // The key belongs to the session that sent it: another user's repeat of it is not one.
    const QByteArray scoped = request.header("Authorization") + ' ' + request.method + ' ' + request.path.toUtf8() + ' ' + key;
    if (const auto it = _answered.constFind(scoped); it != _answered.constEnd())
        return *it;
    DemoResponse response = _dispatch(request);
    if (response.status < 500) {
        constexpr qsizetype kRemembered = 500;
        _answered.insert(scoped, response);
        _answeredOrder.append(scoped);
        if (_answeredOrder.size() > kRemembered)
            _answered.remove(_answeredOrder.takeFirst());
    }
    return response;
}

DemoResponse DemoServer::_dispatch(DemoRequest &request)
{
    const QStringList segments = segmentsOf(request.path);
    bool pathKnown = false;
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
        pathKnown = true;
        if (r.method != request.method)
            continue;
        request.params = params;
        const QByteArray auth = request.header("Authorization");
        if (auth.startsWith("Bearer "))
            request.session = _store.session(QString::fromUtf8(auth.mid(7)));
        if (r.access == Access::signedIn && !request.session)
            return DemoResponse::json(Json{{"message", "Unauthenticated."}}, 401);
        if (auto refused = refuseUnauthorized(_store, request, r.method, r.segments))
            return *refused;
        try {
            return r.handler(request);
        } catch (const BadInput &e) {
            return badInput(e.what());
        } catch (const Json::exception &e) {
            // A value of the wrong type (a text for a number, a list for a name).
            return badInput(e.what());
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
    req.query = QUrlQuery(request.url().query(QUrl::FullyEncoded).replace(QLatin1Char('+'), QStringLiteral("%20")));
    for (const auto &h : request.headers())
        req.headers.emplaceBack(h.first, h.second);
    req.body = request.body();
    if (!req.body.isEmpty()) {
        req.json = Json::parse(req.body.toStdString(), nullptr, false);
        if (req.json.is_discarded())
            req.json = nullptr;
    }
    const DemoResponse response = dispatch(req);
    if (verbose)
        QTextStream(stderr) << req.method << ' ' << request.url().toString(QUrl::FullyEncoded | QUrl::RemoveScheme
                                                                            | QUrl::RemoveAuthority)
                            << " -> " << response.status << Qt::endl;
    auto responder = makeResponder(request, socket);
    write(responder, response);
    return true;
}

void DemoServer::missingHandler(const QHttpServerRequest &request, QTcpSocket *socket)
{
    auto responder = makeResponder(request, socket);
    write(responder, DemoResponse::error(404, QStringLiteral("Not found")));
}

} // namespace dinevo::demo
