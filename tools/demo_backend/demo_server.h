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
    // A body field as text ("" when missing; a number as its digits); a list
    // or an object is refused with 422 naming the field.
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
    // (any method but GET) that is refused changes nothing. A change repeated
    // by the same user with the same "Idempotency-Key" header and body within
    // a day gets the first answer again and changes nothing twice; the key
    // with another body is refused.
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
    DemoResponse _change(DemoRequest &request);

    DemoStore &_store;
    QList<Route> _routes;
    // Answers to changes by user, route and idempotency key, with the body's digest.
    struct Answered {
        DemoResponse response;
        QByteArray digest;
        qint64 at = 0; // ms since the epoch
    };
    QHash<QByteArray, Answered> _answered;
};

// The refusal of a change or read the signed-in user's roles may not make
// (403 JSON), or nothing when they may.
std::optional<DemoResponse> refuseUnauthorized(const DemoStore &store, const DemoRequest &request, const QByteArray &method,
                                               const QStringList &pattern);
// The rights a user holds now: what /user/permissions, the sign-in reply and
// every check read.
QStringList permissionsOf(const DemoStore &store, const Json &user);
bool holds(const DemoStore &store, qint64 userId, const QString &permission);
// {"status": false, "message": "This action is unauthorized."} with 403.
DemoResponse unauthorized();

// ---- route files register themselves -------------------------------------------
using RouteRegistration = void (*)(DemoServer &, DemoStore &);
QList<RouteRegistration> &routeRegistrations();
struct RouteRegistrar {
    explicit RouteRegistrar(RouteRegistration registration) { routeRegistrations().append(registration); }
};
// The sample data a route file adds to the store, put together once at start
// in rank order (the floor and menu, the back office, the orders, the guest
// service), so that no request ever seeds.
using SeedStep = void (*)(DemoStore &);
struct SeedRegistrar {
    SeedRegistrar(int rank, SeedStep step);
};
// Registers every route file linked into the executable on the server, then seeds the store.
void registerAllRoutes(DemoServer &server, DemoStore &store);

#define DINEVO_DEMO_ROUTES(function) \
    static const ::dinevo::demo::RouteRegistrar function##_registrar{&function};
#define DINEVO_DEMO_SEED(rank, function) \
    static const ::dinevo::demo::SeedRegistrar function##_seed{rank, &function};

} // namespace dinevo::demo
