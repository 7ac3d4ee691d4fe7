#pragma once
// Shared set-up of the back-office operation tests: a controller whose
// backend client talks to the fixture backend, and two table runners: one
// puts an operation that says its outcome through a success, a refusal and a
// failed connection; the other puts an operation that answers a Result and
// says nothing through every way it can end.

#include "platform/app_settings.h"
#include "platform/get.h"
#include "restaurant/controllers/restaurant_controller.h"
#include "shell/load_notices.h"
#include "restaurant/controllers/stores/outlet_store.h"
#include "restaurant/services/api_result.h"
#include "restaurant/services/restaurant_api_service.h"
#include "restaurant/services/secure_credential_store.h"
#include "platform/notices.h"

#include "support/await.h"
#include "support/fixture_backend.h"

#include <QRegularExpression>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace dinevo::test {

// An operation's answer without what it carries (the backend's words, the
// record as stored): the tables check kinds and texts; a test of its own
// checks what it carries.
template <class T> QCoro::Task<Result<Done>> withoutWords(QCoro::Task<Result<T>> operation)
{
    const Result<T> answer = co_await std::move(operation);
    if (!answer)
        co_return answer.error();
    co_return Done{};
}

inline Json jsonOf(const char *text)
{
    return Json::parse(text);
}

class BackOfficeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Get::reset();
        AppSettings::setBackendBaseUrl(backend.baseUrl());
        Get::put<RestaurantApiService>(
            std::make_shared<RestaurantApiService>(std::make_shared<MemoryCredentialStore>()));
        // Kept for the run: reloads started without waiting may end after the test.
        controller = new RestaurantController;
        Get::put<RestaurantController>(std::shared_ptr<RestaurantController>(controller, [](auto *) {}));
        sayWhatTheLoadsAnnounce(controller->context()); // as the terminal does
        controller->outlet().whatsAppRefreshDelayMs = 1500;
        notice::clearHistory();
    }

    void TearDown() override
    {
        settle();
        Get::reset();
        AppSettings::reset();
    }

    RestaurantController &c() { return *controller; }

    static QString lastToastText()
    {
        const auto toast = notice::last();
        return toast ? toast->text : QString();
    }
    static ToastKind lastToastKind()
    {
        const auto toast = notice::last();
        return toast ? toast->kind : ToastKind::other;
    }
    static qsizetype toastCount() { return notice::history().size(); }

    // The keys of a recorded JSON body, in order.
    static QStringList bodyKeys(const RecordedRequest &request)
    {
        QStringList keys;
        const Json body = request.json();
        if (body.is_object())
            for (auto it = body.begin(); it != body.end(); ++it)
                keys << QString::fromStdString(it.key());
        return keys;
    }

    // The names of the form fields of a recorded multipart body, in order.
    static QStringList multipartNames(const RecordedRequest &request)
    {
        QStringList names;
        static const QRegularExpression field(QStringLiteral("\\bname=\"([^\"]*)\""));
        auto it = field.globalMatch(QString::fromUtf8(request.body));
        while (it.hasNext())
            names << it.next().captured(1);
        return names;
    }

    // The text value of one multipart field.
    static QString multipartValue(const RecordedRequest &request, const QString &name)
    {
        const QString text = QString::fromUtf8(request.body);
        const QString marker = QStringLiteral("name=\"%1\"").arg(name);
        qsizetype at = text.indexOf(marker);
        if (at < 0)
            return {};
        at = text.indexOf(QStringLiteral("\r\n\r\n"), at);
        if (at < 0)
            return {};
        at += 4;
        const qsizetype end = text.indexOf(QStringLiteral("\r\n--"), at);
        return text.mid(at, end - at);
    }

    // One operation of a family table: how to run it, what it sends, and the
    // toasts of its three outcomes ("" = no toast at all).
    struct OperationCase {
        const char *name;
        QByteArray method;
        QString path;
        std::function<void(RestaurantController &)> run; // runs the operation to its end
        QStringList keys;                                // body keys in order; empty: not checked
        Json okReply;
        QString okToast;
        Json refusedReply;
        QString refusedToast;
        QString connectionToastPrefix; // the failed connection's toast begins so
    };

    // Runs the case three times: a success, a refusal, a closed port.
    void runCase(const OperationCase &op)
    {
        SCOPED_TRACE(op.name);
        backend.reset();
        AppSettings::setBackendBaseUrl(backend.baseUrl());
        backend.on(op.method, op.path, FixtureReply::json(op.okReply));
        notice::clearHistory();
        op.run(c());
        const auto sent = backend.last(op.method, op.path);
        ASSERT_TRUE(sent.has_value()) << "no " << op.method.constData() << " " << op.path.toStdString();
        if (!op.keys.isEmpty()) {
            EXPECT_EQ(bodyKeys(*sent), op.keys);
        }
        expectToast(op.okToast, ToastKind::success, "success");

        backend.on(op.method, op.path, FixtureReply::json(op.refusedReply, 422));
        notice::clearHistory();
        op.run(c());
        expectToast(op.refusedToast, ToastKind::error, "refusal");

        AppSettings::setBackendBaseUrl(FixtureBackend::closedBaseUrl());
        notice::clearHistory();
        op.run(c());
        if (op.connectionToastPrefix.isEmpty()) {
            EXPECT_EQ(toastCount(), 0) << "connection: " << lastToastText().toStdString();
        } else {
            EXPECT_EQ(lastToastKind(), ToastKind::error) << "connection";
            EXPECT_TRUE(lastToastText().startsWith(op.connectionToastPrefix))
                << "connection: " << lastToastText().toStdString();
        }
        AppSettings::setBackendBaseUrl(backend.baseUrl());
    }

    // One operation that answers a Result and shows nothing: how to run it,
    // what it sends, and what it answers when taken or refused.
    struct SilentRow {
        const char *name;
        QByteArray method;
        QString path;
        std::function<QCoro::Task<Result<Done>>(RestaurantController &)> run;
        QStringList keys; // body keys in order; empty: not checked
        Json taken;
        Json refused;       // answered with 422
        QString refusal;    // the text the refusal answers
        QString reloadPath; // reloaded once taken; "" none
        // What the store shows before the operation (the record it acts on).
        std::function<void(RestaurantController &)> arrange = {};
        // How the answer with no connection begins (the client's words).
        QString unreached = QStringLiteral("Connection error: ");
        // What the sign-out clears beyond the one reset, for a list the
        // session itself holds (the one reset keeps it for a branch switch).
        std::function<void(RestaurantController &)> signedOut = {};
    };

    // Puts the operation through each way it can end: taken, refused, no
    // connection, no answer in time, answered after a sign-out. Each end
    // answers its kind, status and text, and none shows a toast; serve() sets
    // the routes the reloads need after each reset of the backend. shown()
    // lists what the store shows (ids and names): every end but taken leaves
    // it as arrange() set it (after a sign-out: empty), whatever the
    // operation showed before its answer.
    void runSilently(const SilentRow &row, const std::function<void()> &serve,
                     const std::function<QStringList(RestaurantController &)> &shown)
    {
        SCOPED_TRACE(row.name);
        const QString reloaded = row.reloadPath.isEmpty() ? QStringLiteral("/none") : row.reloadPath;
        QStringList before;
        auto fresh = [&] {
            // A reload the last end started without waiting lands first.
            EXPECT_TRUE(spinUntil([] { return networkIdle(); }));
            backend.reset();
            AppSettings::setBackendBaseUrl(backend.baseUrl());
            serve();
            if (row.arrange)
                row.arrange(c());
            before = shown(c());
            notice::clearHistory();
        };

        fresh();
        backend.on(row.method, row.path, FixtureReply::json(row.taken));
        EXPECT_TRUE(await(row.run(c())).has_value());
        const auto sent = backend.last(row.method, row.path);
        ASSERT_TRUE(sent.has_value());
        if (!row.keys.isEmpty()) {
            EXPECT_EQ(bodyKeys(*sent), row.keys);
        }
        if (!row.reloadPath.isEmpty()) {
            EXPECT_EQ(backend.count("GET", row.reloadPath), 1) << "reloaded before the answer";
        }
        EXPECT_TRUE(notice::history().isEmpty()) << "taken: " << lastToastText().toStdString();

        fresh();
        backend.on(row.method, row.path, FixtureReply::json(row.refused, 422));
        const Result<Done> refused = await(row.run(c()));
        ASSERT_FALSE(refused.has_value());
        EXPECT_EQ(refused.error().kind, ApiErrorKind::refused);
        EXPECT_EQ(refused.error().httpStatus, 422);
        EXPECT_EQ(refused.error().message, row.refusal);
        EXPECT_EQ(backend.count("GET", reloaded), 0);
        EXPECT_EQ(shown(c()), before) << "refused";
        EXPECT_TRUE(notice::history().isEmpty()) << "refused: " << lastToastText().toStdString();

        fresh();
        AppSettings::setBackendBaseUrl(FixtureBackend::closedBaseUrl());
        const Result<Done> unreached = await(row.run(c()));
        ASSERT_FALSE(unreached.has_value());
        EXPECT_EQ(unreached.error().kind, ApiErrorKind::network);
        EXPECT_TRUE(unreached.error().message.startsWith(row.unreached)) << unreached.error().message.toStdString();
        EXPECT_EQ(shown(c()), before) << "no connection";
        EXPECT_TRUE(notice::history().isEmpty()) << "no connection: " << lastToastText().toStdString();

        fresh();
        backend.on(row.method, row.path, FixtureReply::json(row.taken));
        {
            auto held = backend.hold(row.method, row.path);
            AppSettings::setRequestTimeoutsMs(30000, 300);
            const Result<Done> late = await(row.run(c()));
            AppSettings::setRequestTimeoutsMs(30000, 60000);
            ASSERT_FALSE(late.has_value());
            EXPECT_EQ(late.error().kind, ApiErrorKind::timeOut);
            EXPECT_TRUE(late.error().mayHaveArrived);
            EXPECT_EQ(backend.count("GET", reloaded), 0);
            EXPECT_EQ(shown(c()), before) << "no answer in time";
            EXPECT_TRUE(notice::history().isEmpty()) << "no answer in time: " << lastToastText().toStdString();
        }

        fresh();
        backend.on(row.method, row.path, FixtureReply::json(row.taken));
        auto held = backend.hold(row.method, row.path);
        auto task = row.run(c());
        ASSERT_TRUE(held.waitForRequest());
        c().resetScopedState(); // signed out, or another branch
        if (row.signedOut)
            row.signedOut(c());
        held.release();
        const Result<Done> dropped = await(std::move(task));
        ASSERT_FALSE(dropped.has_value());
        EXPECT_EQ(dropped.error().kind, ApiErrorKind::dropped);
        EXPECT_EQ(backend.count("GET", reloaded), 0);
        EXPECT_TRUE(shown(c()).isEmpty()) << "answered after a sign-out: " << shown(c()).join(", ").toStdString();
        EXPECT_TRUE(notice::history().isEmpty()) << "answered after a sign-out: " << lastToastText().toStdString();
    }

    void expectToast(const QString &expected, ToastKind kind, const char *outcome)
    {
        if (expected.isEmpty()) {
            EXPECT_EQ(toastCount(), 0) << outcome << ": " << lastToastText().toStdString();
            return;
        }
        // The operation's toast is the first one it shows (reloads show none).
        const auto history = notice::history();
        ASSERT_FALSE(history.isEmpty()) << outcome << ": no toast";
        EXPECT_EQ(history.first().text, expected) << outcome;
        EXPECT_EQ(history.first().kind, kind) << outcome;
    }

    FixtureBackend backend;
    RestaurantController *controller = nullptr;
};

} // namespace dinevo::test
