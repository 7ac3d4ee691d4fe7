#pragma once
// The demo backend executable on a free loopback port for one test, with its
// request log kept, and a screen fixture signed in to it as the demo admin.
// Tests using it skip when the executable has not been built beside them.

#include "views/views_fixture.h"

#include <nlohmann/json.hpp>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

namespace dinevo::test {

// The demo backend on a free port, with its request log ("GET /api/v1/x -> 200")
// kept for the checks.
class DemoBackendRun {
public:
    ~DemoBackendRun()
    {
        if (_process.state() != QProcess::NotRunning) {
            _process.kill();
            _process.waitForFinished(3000);
        }
    }
    static QString program() { return QCoreApplication::applicationDirPath() + QStringLiteral("/dinevo-demo-backend"); }

    bool start(QString *why)
    {
        _process.start(program(), {QStringLiteral("--port"), QStringLiteral("0")});
        if (!_process.waitForStarted(5000)) {
            *why = _process.errorString();
            return false;
        }
        QString banner;
        const bool ready = spinUntil([&] {
            _process.waitForReadyRead(10);
            banner += QString::fromUtf8(_process.readAllStandardOutput());
            return banner.contains(QStringLiteral("Demo sign-in:"));
        });
        const QString port = QRegularExpression(QStringLiteral("127\\.0\\.0\\.1:(\\d+)")).match(banner).captured(1);
        const auto signIn = QRegularExpression(QStringLiteral("Demo sign-in: (\\S+) / (\\S+)")).match(banner);
        if (!ready || port.isEmpty() || !signIn.hasMatch()) {
            *why = QStringLiteral("no banner: ") + banner;
            return false;
        }
        baseUrl = QStringLiteral("http://127.0.0.1:") + port;
        email = signIn.captured(1);
        password = signIn.captured(2);
        return true;
    }

    // The request lines logged since the last call.
    QStringList takeLog()
    {
        _log += QString::fromUtf8(_process.readAllStandardError());
        QStringList lines = _log.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        _log.clear();
        return lines;
    }

    QString baseUrl, email, password;

private:
    QProcess _process;
    QString _log;
};

class DemoFixture : public ViewsFixture {
protected:
    void SetUp() override
    {
        ViewsFixture::SetUp();
        if (!QFile::exists(DemoBackendRun::program()))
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
    DemoBackendRun demo;
};

} // namespace dinevo::test
