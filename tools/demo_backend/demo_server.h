#pragma once
// The demo backend's tiny HTTP layer: routes by method and path pattern
// ("/api/v1/tables/:id"), JSON in and out, bearer-token sessions, and 404 JSON
// for everything unknown. Route files register themselves:
//
//   // demo_routes_tables.cpp
//   namespace dinevo::demo {
//   void registerTableRoutes(DemoServer &server, DemoStore &store)
//   {
//       server.route("GET", "/api/v1/tables", [&store](DemoRequest &req) {
//           return DemoResponse::json({{"status", true}, {"tables", store.collection("tables")}});
//       });
//   }
//   DINEVO_DEMO_ROUTES(registerTableRoutes)
//   }
//
// Routes under "/api/v1" need a signed-in session unless registered with
// Access::open; req.session is then set.

#include "demo_store.h"

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QUrlQuery>

#include <functional>
#include <optional>
#include <utility>

namespace dinevo::demo {

struct DemoRequest {
    QByteArray method;
    QString path;                         // decoded
    QUrlQuery query;
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;
    Json json;                            // the body as JSON (null when empty or not JSON)
    QMap<QString, QString> params;        // ":name" segments of the pattern
    std::optional<DemoSession> session;   // the signed-in session, when the token is known

    QByteArray header(const QByteArray &name) const;
    QString param(const QString &name) const { return params.value(name); }
    qint64 idParam(const QString &name = QStringLiteral("id")) const { return params.value(name).toLongLong(); }
    QString queryValue(const QString &key) const { return query.queryItemValue(key, QUrl::FullyDecoded); }
    // A body field as text ("" when missing), whatever its JSON type.
    QString field(const char *key) const;
};

struct DemoResponse {
    int status = 200;
    Json body;
    QList<std::pair<QByteArray, QByteArray>> headers;
    std::optional<QByteArray> rawBody; // sent instead of body when set
    QByteArray contentType = "application/json";

    static DemoResponse json(Json body, int status = 200);
    // {"status": false, "message": message}
    static DemoResponse error(int status, const QString &message);
    // {"message": first, "errors": {field: [message]}} with 422.
    static DemoResponse validation(const QString &field, const QString &message);
    static DemoResponse noContent();
    DemoResponse &withHeader(QByteArray name, QByteArray value)
    {
        headers.emplaceBack(std::move(name), std::move(value));
        return *this;
    }
};

enum class Access { signedIn, open };

using DemoHandler = std::function<DemoResponse(DemoRequest &)>;

class DemoServer : public QAbstractHttpServer {
public:
    explicit DemoServer(DemoStore &store, QObject *parent = nullptr);

    // Registers a route; a later registration of the same method and pattern wins.
    // Routes outside "/api/v1" are always open.
    void route(const QByteArray &method, const QString &pattern, DemoHandler handler,
               Access access = Access::signedIn);

    // Handles one request without a socket (tests of route files). A change
    // (any method but GET) repeated with the same "Idempotency-Key" header gets
    // the first answer again and changes nothing twice.
    DemoResponse dispatch(DemoRequest &request);

    // "METHOD /pattern" of every route, in registration order.
    QStringList routeList() const;

    // Print one line per request to standard error.
    bool verbose = true;

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    struct Route {
        QByteArray method;
        QStringList segments;
        DemoHandler handler;
        Access access;
    };
    DemoResponse _dispatch(DemoRequest &request);

    DemoStore &_store;
    QList<Route> _routes;
    // Answers to changes by idempotency key, the oldest forgotten first.
    QHash<QByteArray, DemoResponse> _answered;
    QList<QByteArray> _answeredOrder;
};

// The refusal of a change the signed-in user's role may not make (403 JSON),
// or nothing when it may.
std::optional<DemoResponse> refuseUnauthorized(const DemoStore &store, const DemoRequest &request, const QByteArray &method,
                                               const QStringList &pattern);

// ---- route files register themselves -------------------------------------------
using RouteRegistration = void (*)(DemoServer &, DemoStore &);
QList<RouteRegistration> &routeRegistrations();
struct RouteRegistrar {
    explicit RouteRegistrar(RouteRegistration registration) { routeRegistrations().append(registration); }
};
// Registers every route file linked into the executable on the server.
void registerAllRoutes(DemoServer &server, DemoStore &store);

#define DINEVO_DEMO_ROUTES(function) \
    static const ::dinevo::demo::RouteRegistrar function##_registrar{&function};

} // namespace dinevo::demo
