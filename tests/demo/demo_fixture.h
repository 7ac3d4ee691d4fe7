#pragma once
// A screen fixture signed in as the demo admin to the demo backend executable
// (run on a free port for each test). Tests using it skip when the executable
// has not been built beside them.

#include "views/views_fixture.h"
#include "restaurant/controllers/stores/session_store.h"
#include "restaurant/controllers/stores/kitchen_store.h"

#include "support/demo_backend_process.h"
#include "support/log_capture.h"

#include <nlohmann/json.hpp>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>

#include <optional>

namespace dinevo::test {

// A reply as it came over the wire: status, body and content type.
struct RawReply {
    int status = 0;
    QByteArray body;
    QByteArray contentType;
    Json json() const { return parseJson(body.toStdString()); }
};

class DemoFixture : public ViewsFixture {
protected:
    void SetUp() override
    {
        ViewsFixture::SetUp();
        if (!DemoBackendProcess::isBuilt())
            GTEST_SKIP() << "dinevo-demo-backend not built";
        QString why;
        ASSERT_TRUE(demo.start(&why)) << why.toStdString();
        AppSettings::setBackendBaseUrl(demo.baseUrl);
        await(controller->session().login(demo.email, demo.password));
        ASSERT_FALSE(controller->session().authToken.value().isEmpty()) << lastToastText().toStdString();
        settle();
    }
    // A new run of the backend on the same port (the store as seeded, every
    // session ended), and the admin signed in again.
    void restart()
    {
        QString why;
        ASSERT_TRUE(demo.restart(&why)) << why.toStdString();
        await(controller->session().login(demo.email, demo.password));
        ASSERT_FALSE(controller->session().authToken.value().isEmpty()) << lastToastText().toStdString();
    }
    // Makes another branch current on the backend, and reloads the dashboard as a switch does.
    void switchBranch(qint64 branchId)
    {
        const Json reply = await(Get::find<RestaurantApiService>()->switchBranch(branchId));
        ASSERT_EQ(reply.value("status", false), true) << reply.dump();
        await(controller->kitchen().fetchDashboardData());
    }
    // The requests the backend refused as unknown or failed on (404, 405, 500),
    // from the client's console lines since the last call.
    QStringList takeRefusedRequests()
    {
        static const QRegularExpression refused(QStringLiteral("\\[STATUS CODE\\] (404|405|500)$"));
        QStringList out;
        QString url;
        for (const QString &line : log.lines()) {
            if (line.contains(QStringLiteral("[API RESPONSE URL] ")))
                url = line.section(QStringLiteral("[API RESPONSE URL] "), 1);
            else if (refused.match(line).hasMatch())
                out << url + QStringLiteral(" -> ") + line.right(3);
        }
        log.clear();
        return out;
    }
    // One request straight to the demo backend, as the signed-in admin (or with
    // another session's token), without the client's own reading of the reply.
    RawReply send(const QByteArray &method, const QString &path, const std::optional<QByteArray> &body,
                  const QByteArray &key = {}, const QString &token = {})
    {
        QNetworkRequest request(QUrl(demo.baseUrl + path));
        request.setRawHeader("Authorization",
                             "Bearer " + (token.isEmpty() ? controller->session().authToken.value() : token).toUtf8());
        request.setRawHeader("Accept", "application/json");
        if (body)
            request.setRawHeader("Content-Type", "application/json");
        if (!key.isEmpty())
            request.setRawHeader("Idempotency-Key", key);
        QNetworkReply *reply = body ? network.sendCustomRequest(request, method, *body)
                                    : network.sendCustomRequest(request, method);
        const bool done = spinUntil([&] { return reply->isFinished(); }, 5000);
        RawReply out;
        if (done) {
            out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            out.body = reply->readAll();
            out.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
        }
        reply->deleteLater();
        return out;
    }
    RawReply sendJson(const QByteArray &method, const QString &path, const Json &body, const QString &token = {})
    {
        return send(method, path, QByteArray::fromStdString(body.dump()), {}, token);
    }
    Json getJson(const QString &path) { return send("GET", path, std::nullopt).json(); }
    // A list of a reply, held by value (safe to loop over).
    Json getList(const QString &path, const char *key) { return getJson(path).value(key, Json::array()); }
    // The bearer token of another demo user's sign-in.
    QString signIn(const QString &email)
    {
        const Json reply = sendJson("POST", QStringLiteral("/api/v1/auth/login"),
                                Json{{"email", email.toStdString()}, {"password", demo.password.toStdString()}})
                               .json();
        return QString::fromStdString(reply.value("token", std::string()));
    }

    DemoBackendProcess demo;
    LogCapture log;
    QNetworkAccessManager network;
};

} // namespace dinevo::test
