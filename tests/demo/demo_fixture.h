#pragma once
// A screen fixture signed in as the demo admin to the demo backend executable
// (run on a free port for each test). Tests using it skip when the executable
// has not been built beside them.

#include "views/views_fixture.h"

#include "support/demo_backend_process.h"
#include "support/log_capture.h"

#include <nlohmann/json.hpp>

#include <QRegularExpression>

namespace dinevo::test {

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
        await(controller->login(demo.email, demo.password));
        ASSERT_FALSE(controller->authToken.value().isEmpty()) << lastToastText().toStdString();
        settle(300);
    }
    // Makes another branch current on the backend, and reloads the dashboard as a switch does.
    void switchBranch(qint64 branchId)
    {
        const Json reply = await(Get::find<RestaurantApiService>()->switchBranch(branchId));
        ASSERT_EQ(reply.value("status", false), true) << reply.dump();
        await(controller->fetchDashboardData());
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
    DemoBackendProcess demo;
    LogCapture log;
};

} // namespace dinevo::test
