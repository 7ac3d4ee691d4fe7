// Sign-in, sign-out, the password-reset web routes and the branches.

#include "demo_input.h"
#include "demo_server.h"

#include <QDateTime>
#include <QLocale>
#include <QRandomGenerator>
#include <QTimeZone>
#include <QUrl>

#include <memory>

namespace dinevo::demo {

namespace {

// Draws `words` 32-bit values from the system generator and returns them as Base64: 6 words make
// 24 bytes and 32 characters without padding, 8 words make 32 bytes and 44 characters ending in
// one "=".
QString randomText(int words)
{
    QByteArray raw(words * 4, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(raw.data()), words);
    return QString::fromLatin1(raw.toBase64()); // "+", "/" and "=" exercise the client's decoding
}

// "Wed, 21 Oct 2026 07:28:00 GMT": the comma the client must not split at.
QByteArray cookieExpiry()
{
    const QDateTime at = QDateTime::currentDateTimeUtc().addSecs(2 * 60 * 60);
    // The C locale keeps day and month names English on any system. GMT is quoted as literal text,
    // so the time must already be UTC.
    return QLocale::c().toString(at, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss 'GMT'")).toLatin1();
}

// Returns the first cookie of this name, still percent-encoded, or an empty array when there is
// none. The "=" is part of the comparison so that a longer name with the same beginning does not
// match.
QByteArray cookieValue(const QByteArray &cookieHeader, const QByteArray &name)
{
    for (const QByteArray &part : cookieHeader.split(';')) {
        const QByteArray trimmed = part.trimmed();
        if (trimmed.startsWith(name + '='))
            return trimmed.mid(name.size() + 1);
    }
    return {};
}

// The key is the percent-encoded text sent in Set-Cookie, so a value taken from a Cookie header is
// looked up without decoding.
struct WebSessions {
    QHash<QByteArray, QString> xsrfBySession; // session cookie -> XSRF token (decoded)
};

} // namespace

// The handlers hold the store by reference, so it must outlive the server that keeps them.
void registerSessionRoutes(DemoServer &server, DemoStore &store)
{
    server.route("POST", "/api/v1/auth/login", [&store](DemoRequest &req) {
        const Fields f = Fields::of(req);
        const QString email = f.text("email").value_or(QString());
        const QString password = f.password("password").value_or(QString());
        // Both fields are checked before answering, so one 422 can name both.
        Json errors = Json::object();
        if (email.isEmpty())
            errors["email"] = Json::array({"The email field is required."});
        if (password.isEmpty())
            errors["password"] = Json::array({"The password field is required."});
        if (!errors.empty())
            return DemoResponse::json(Json{{"message", "The given data was invalid."}, {"errors", errors}}, 422);

        const Json *user = store.userByEmail(email);
        if (!user || !store.passwordMatches(*user, password))
            return DemoResponse::json(Json{{"status", false}, {"message", "auth.failed"}}, 401);

        // The user's own branch wins only if it is an integer and the store has it: with branch_id
        // 7 and no branch 7, the session starts in the default branch.
        qint64 branchId = store.defaultBranchId();
        if (user->contains("branch_id") && (*user)["branch_id"].is_number_integer()
            && store.branch((*user)["branch_id"].get<qint64>()))
            branchId = (*user)["branch_id"].get<qint64>();
        const DemoSession session = store.createSession((*user)["id"].get<qint64>(), branchId);
        Json reply = Json::object();
        reply["status"] = true;
        reply["message"] = "auth.success";
        reply["token"] = session.token.toStdString();
        reply["user"] = DemoStore::publicUser(*user);
        reply["user"]["permissions"] = Json::array();
        for (const QString &permission : permissionsOf(store, *user))
            reply["user"]["permissions"].push_back(permission.toStdString());
        reply["restaurant"] = store.restaurant();
        reply["branch"] = store.branch(branchId).value_or(Json());
        reply["branches"] = store.branches(branchId);
        return DemoResponse::json(reply);
    }, Access::open);

    server.route("POST", "/api/v1/auth/logout", [&store](DemoRequest &req) {
        // The session is dereferenced unchecked, so this route must stay one that requires
        // sign-in; _dispatch then answers 401 before the handler can run without a session.
        store.endSession(req.session->token);
        return DemoResponse::json(Json{{"status", true}, {"message", "Logged out successfully"}});
    });

    // Shared ownership lets the two handlers below use one map that lives on after this function
    // returns.
    auto web = std::make_shared<WebSessions>();

    server.route("GET", "/sanctum/csrf-cookie", [web](DemoRequest &) {
        const QByteArray sessionId = QUrl::toPercentEncoding(randomText(6));
        const QString xsrf = randomText(8);
        web->xsrfBySession.insert(sessionId, xsrf);
        const QByteArray expires = cookieExpiry();
        // The token cookie has no httponly because the client's script must read it, decode it and
        // send it back as X-XSRF-TOKEN; the session cookie needs no such reading.
        return DemoResponse::noContent()
            .withHeader("Set-Cookie", "XSRF-TOKEN=" + QUrl::toPercentEncoding(xsrf) + "; expires=" + expires
                                          + "; Max-Age=7200; path=/; samesite=lax")
            .withHeader("Set-Cookie", "dinevo_demo_session=" + sessionId + "; expires=" + expires
                                          + "; Max-Age=7200; path=/; httponly; samesite=lax");
    });

    server.route("POST", "/forgot-password", [web, &store](DemoRequest &req) {
        const QByteArray sessionId = cookieValue(req.header("Cookie"), "dinevo_demo_session");
        const QString expected = web->xsrfBySession.value(sessionId);
        // An unknown session yields an empty expected token. Testing for that first keeps a
        // request with neither cookie nor header from passing as two equal empty texts.
        if (sessionId.isEmpty() || expected.isEmpty() || QString::fromUtf8(req.header("X-XSRF-TOKEN")) != expected)
            return DemoResponse::json(Json{{"message", "CSRF token mismatch."}}, 419);
        const QString email = req.field("email").trimmed();
        if (email.isEmpty())
            return DemoResponse::validation("email", "The email field is required.");
        if (!store.userByEmail(email))
            return DemoResponse::validation("email", "We can't find a user with that email address.");
        // The demo sends no e-mail; it only answers as the backend would.
        return DemoResponse::json(Json{{"message", "We have emailed your password reset link."}});
    });

    server.route("GET", "/api/v1/branches", [&store](DemoRequest &req) {
        return DemoResponse::json(Json{{"status", true}, {"branches", store.branches(req.session->branchId)}});
    });

    server.route("POST", "/api/v1/branches/switch", [&store](DemoRequest &req) {
        const std::optional<qint64> id = Fields::of(req).id("branch_id");
        if (!id || !store.branch(*id))
            return DemoResponse::json(Json{{"status", false}, {"message", "Branch not found."}}, 404);
        // Only this session moves to the other branch. The check above also guards the dereference
        // in the reply.
        store.setSessionBranch(req.session->token, *id);
        return DemoResponse::json(Json{{"status", true}, {"message", "Branch switched successfully."}, {"branch", *store.branch(*id)}});
    });
}

DINEVO_DEMO_ROUTES(registerSessionRoutes)

} // namespace dinevo::demo
