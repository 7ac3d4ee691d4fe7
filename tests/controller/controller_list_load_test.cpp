// The load helper: what a load's answer does to the list it fills, its flag
// and the toasts, by the load's row (here the payments row: "status" or
// "success" true; a refusal toasts its message, else "Failed to load
// payments."; a throw toasts "Could not fetch payments. Check connection.").

#include "backoffice_fixture.h"

#include "restaurant/controllers/list_load.h"
#include "restaurant/controllers/store_event.h"
#include "support/log_capture.h"

#include <optional>
#include <stdexcept>

namespace dinevo::test {
namespace {

const QString kPath = QStringLiteral("/api/v1/payments");

class ListLoadTest : public BackOfficeTest {
protected:
    QProperty<bool> flag{false};
    QProperty<QList<int>> list{QList<int>{9}};
    quint64 newest = 0;

    // A load into `list`: the numbers under "data". A row "bad" cannot be read.
    QCoro::Task<Result<QList<int>>> start(ctl::LoadGuard guard, bool clearOnFailure = false)
    {
        return ctl::load<QList<int>>(
            c(), ApiLoad::payments, guard,
            {.send = [](RestaurantApiService &api) { return api.get(kPath); },
             .store =
                 [this](const Json &reply) {
                     QList<int> rows;
                     for (const Json &row : reply.value("data", Json::array())) {
                         if (!row.is_number_integer())
                             throw std::runtime_error("unreadable row");
                         rows.append(row.get<int>());
                     }
                     list = rows;
                     return rows;
                 },
             .failed = clearOnFailure ? std::function<void()>([this] { list = QList<int>{}; })
                                      : std::function<void()>()});
    }
};

TEST_F(ListLoadTest, AnAnswerIsReadByTheLoadsRow)
{
    struct Row {
        const char *name;
        FixtureReply reply;
        bool clearOnFailure;
        std::optional<ApiErrorKind> kind; // none: the load's value
        QList<int> listAfter;
        QString toast; // "" for none
    };
    const QList<Row> rows = {
        {"accepted", FixtureReply::json(R"({"status": true, "data": [1, 2]})"), false, std::nullopt, {1, 2}, ""},
        {"accepted by success", FixtureReply::json(R"({"success": true, "data": []})"), false, std::nullopt, {}, ""},
        {"refused with its words", FixtureReply::json(R"({"status": false, "message": "No access"})"), false,
         ApiErrorKind::refused, {9}, "No access"},
        {"refused without words", FixtureReply::json(R"({"status": false})"), false, ApiErrorKind::refused, {9},
         "Failed to load payments."},
        {"refused where the list goes", FixtureReply::json(R"({"message": "No access"})", 403), true,
         ApiErrorKind::refused, {}, "No access"},
        {"status not true", FixtureReply::json(R"({"status": 1, "data": [1]})"), false, ApiErrorKind::refused, {9},
         "Failed to load payments."},
        {"a row that cannot be read", FixtureReply::json(R"({"status": true, "data": [1, "bad"]})"), false,
         ApiErrorKind::network, {9}, "Could not fetch payments. Check connection."},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        backend.on("GET", kPath, row.reply);
        list = QList<int>{9};
        notice::clearHistory();
        auto held = backend.hold("GET", kPath);
        auto task = start({.flag = &flag}, row.clearOnFailure);
        ASSERT_TRUE(held.waitForRequest());
        EXPECT_TRUE(flag.value()) << "up while the request is out";
        held.release();
        const Result<QList<int>> result = await(std::move(task));

        EXPECT_EQ(result.has_value(), !row.kind.has_value());
        if (row.kind) {
            ASSERT_FALSE(result.has_value());
            EXPECT_EQ(result.error().kind, *row.kind);
        }
        EXPECT_EQ(list.value(), row.listAfter);
        EXPECT_FALSE(flag.value());
        if (row.toast.isEmpty()) {
            EXPECT_TRUE(notice::history().isEmpty()) << lastToastText().toStdString();
        } else {
            ASSERT_EQ(notice::history().size(), 1);
            EXPECT_EQ(lastToastText(), row.toast);
            EXPECT_EQ(lastToastKind(), ToastKind::error);
            if (row.kind != ApiErrorKind::network)
                EXPECT_EQ(result.error().message, row.toast);
        }
    }
}

TEST_F(ListLoadTest, AFailedConnectionShowsTheClientsWords)
{
    AppSettings::setBackendBaseUrl(FixtureBackend::closedBaseUrl());
    const Result<QList<int>> result = await(start({.flag = &flag}));
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(list.value(), QList<int>{9});
    EXPECT_FALSE(flag.value());
    ASSERT_EQ(notice::history().size(), 1);
    EXPECT_EQ(lastToastText(), result.error().message);
    EXPECT_NE(lastToastText(), QStringLiteral("Failed to load payments."));
}

// A load says nothing to the user itself: it announces its failure, with
// its row's words, on the context it was handed, and the shell's presenter
// (connected by the terminal and by this fixture) says them. A context
// nothing answers shows nothing; a load whose screen speaks for it, or one
// that succeeded, announces nothing.
TEST_F(ListLoadTest, AFailedLoadIsAnnouncedNotToasted)
{
    struct Row {
        const char *name;
        FixtureReply reply;
        bool speaks;
        QStringList announced;
    };
    const QList<Row> rows = {
        {"refused with its words", FixtureReply::json(R"({"status": false, "message": "No access"})"), true,
         {"No access"}},
        {"refused without words", FixtureReply::json(R"({"status": false})"), true, {"Failed to load payments."}},
        {"a row that cannot be read", FixtureReply::json(R"({"status": true, "data": [1, "bad"]})"), true,
         {"Could not fetch payments. Check connection."}},
        {"refused, the screen speaks", FixtureReply::json(R"({"status": false, "message": "No access"})"), false, {}},
        {"accepted", FixtureReply::json(R"({"status": true, "data": [1]})"), true, {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        backend.on("GET", kPath, row.reply);
        notice::clearHistory();
        StoreContext bare; // nothing says what it announces but the test
        QStringList announced;
        bare.loadFailed.answer([&announced](const QString &words) { announced.append(words); });
        const Result<Done> result = await(ctl::load<Done>(
            bare, ApiLoad::payments, {.speaks = row.speaks},
            {.send = [](RestaurantApiService &api) { return api.get(kPath); },
             .store = [](const Json &reply) {
                 for (const Json &row : reply.value("data", Json::array()))
                     if (!row.is_number_integer())
                         throw std::runtime_error("unreadable row");
                 return Done{};
             }}));
        EXPECT_EQ(result.has_value(), row.announced.isEmpty() && row.speaks);
        EXPECT_EQ(announced, row.announced);
        EXPECT_TRUE(notice::history().isEmpty()) << lastToastText().toStdString();
    }
}

TEST_F(ListLoadTest, AnAnswerOfAnEarlierSessionChangesNothing)
{
    // Whatever the answer, the session now in use keeps its list and flag.
    for (const char *reply : {R"({"status": true, "data": [1, 2]})", R"({"status": false, "message": "No access"})"}) {
        SCOPED_TRACE(reply);
        backend.on("GET", kPath, FixtureReply::json(jsonOf(reply)));
        list = QList<int>{9};
        notice::clearHistory();
        auto held = backend.hold("GET", kPath);
        auto task = start({.flag = &flag, .single = true}, true);
        ASSERT_TRUE(held.waitForRequest());

        c().resetScopedState(); // signed out, or another branch
        list = QList<int>{7};   // what the session now in use shows …
        flag = true;            // … and its own load under way
        held.release();
        const Result<QList<int>> result = await(std::move(task));

        ASSERT_FALSE(result.has_value());
        EXPECT_EQ(result.error().kind, ApiErrorKind::dropped);
        EXPECT_EQ(list.value(), QList<int>{7});
        EXPECT_TRUE(flag.value());
        EXPECT_TRUE(notice::history().isEmpty()) << lastToastText().toStdString();
        flag = false;
    }
}

TEST_F(ListLoadTest, OverlappingLoads)
{
    backend.on("GET", kPath, FixtureReply::json(R"({"status": true, "data": [1]})"));

    // A single load asked for again while it runs sends nothing more.
    {
        auto held = backend.hold("GET", kPath);
        auto first = start({.flag = &flag, .single = true});
        ASSERT_TRUE(held.waitForRequest());
        const Result<QList<int>> second = await(start({.flag = &flag, .single = true}));
        ASSERT_FALSE(second.has_value());
        EXPECT_EQ(second.error().kind, ApiErrorKind::busy);
        EXPECT_TRUE(flag.value());
        held.release();
        EXPECT_TRUE(await(std::move(first)).has_value());
        EXPECT_EQ(backend.count("GET", kPath), 1);
        EXPECT_FALSE(flag.value());
    }

    // Of loads that may overlap, an older answer arriving after a newer one
    // is dropped; the newer one's list stands and its flag stays down.
    {
        backend.clearRequests();
        list = QList<int>{9};
        auto held = backend.holdNext("GET", kPath);
        auto older = start({.flag = &flag, .newest = &newest});
        ASSERT_TRUE(held.waitForRequest());
        backend.on("GET", kPath, FixtureReply::json(R"({"status": true, "data": [2, 3]})"));
        const Result<QList<int>> newer = await(start({.flag = &flag, .newest = &newest}));
        ASSERT_TRUE(newer.has_value());
        EXPECT_EQ(list.value(), (QList<int>{2, 3}));
        EXPECT_FALSE(flag.value());
        held.release();
        const Result<QList<int>> late = await(std::move(older));
        ASSERT_FALSE(late.has_value());
        EXPECT_EQ(late.error().kind, ApiErrorKind::dropped);
        EXPECT_EQ(list.value(), (QList<int>{2, 3}));
        EXPECT_FALSE(flag.value());
        EXPECT_EQ(backend.count("GET", kPath), 2);
    }
}

// The typed sibling: the client answers with values already read (here the
// numbers under "data", and a throw for a row it cannot read), so nothing is
// refused; a throw is the row's console line and its toast, if it has one.
class ValueLoadTest : public ListLoadTest {
protected:
    static QCoro::Task<QList<int>> numbers(RestaurantApiService &api)
    {
        const Json reply = co_await api.get(kPath);
        QList<int> rows;
        for (const Json &row : reply.value("data", Json::array())) {
            if (!row.is_number_integer())
                throw std::runtime_error("unreadable row");
            rows.append(row.get<int>());
        }
        co_return rows;
    }

    QCoro::Task<Result<qsizetype>> startValue(ApiLoad which, ctl::LoadGuard guard)
    {
        return ctl::loadValue<QList<int>, qsizetype>(c(), which, guard,
                                                     {.send = &ValueLoadTest::numbers,
                                                      .store =
                                                          [this](QList<int> rows) {
                                                              if (!rows.isEmpty())
                                                                  list = rows;
                                                              return rows.size();
                                                          },
                                                      .failed = [this] { list = QList<int>{}; }});
    }
};

TEST_F(ValueLoadTest, WhatCameIsStoredAndAThrowIsTheRowsToastAndConsoleLine)
{
    struct Row {
        const char *name;
        ApiLoad which;
        const char *reply;
        std::optional<qsizetype> value; // none: the load threw
        QList<int> listAfter;
        QString toast;   // "" for none
        QString console; // the row's console line, "" for none
    };
    const QList<Row> rows = {
        {"a list", ApiLoad::dashboard, R"({"data": [1, 2]})", 2, {1, 2}, "", ""},
        {"nothing: the store keeps its list", ApiLoad::dashboard, R"({"data": []})", 0, {9}, "", ""},
        {"a quiet row's throw", ApiLoad::dashboard, R"({"data": ["bad"]})", std::nullopt, {}, "",
         "❌ [RESTAURANT DASHBOARD ERROR] fetchDashboardData: unreadable row"},
        {"a throw on a row with a toast", ApiLoad::payments, R"({"data": ["bad"]})", std::nullopt, {},
         "Could not fetch payments. Check connection.", ""},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        backend.on("GET", kPath, FixtureReply::json(jsonOf(row.reply)));
        list = QList<int>{9};
        notice::clearHistory();
        LogCapture log;
        auto held = backend.hold("GET", kPath);
        auto task = startValue(row.which, {.flag = &flag});
        ASSERT_TRUE(held.waitForRequest());
        EXPECT_TRUE(flag.value()) << "up while the request is out";
        held.release();
        const Result<qsizetype> result = await(std::move(task));

        ASSERT_EQ(result.has_value(), row.value.has_value());
        if (row.value)
            EXPECT_EQ(*result, *row.value);
        else
            EXPECT_EQ(result.error().kind, ApiErrorKind::network);
        EXPECT_EQ(list.value(), row.listAfter);
        EXPECT_FALSE(flag.value());
        if (row.toast.isEmpty()) {
            EXPECT_TRUE(notice::history().isEmpty()) << lastToastText().toStdString();
        } else {
            ASSERT_EQ(notice::history().size(), 1);
            EXPECT_EQ(lastToastText(), row.toast);
        }
        if (!row.console.isEmpty())
            EXPECT_EQ(log.linesStartingWith(QStringLiteral("❌ [RESTAURANT DASHBOARD")), QStringList{row.console});
        else
            EXPECT_TRUE(log.linesStartingWith(QStringLiteral("❌ [RESTAURANT DASHBOARD")).isEmpty());
    }
}

TEST_F(ValueLoadTest, AnAnswerOfAnEarlierSessionChangesNothing)
{
    backend.on("GET", kPath, FixtureReply::json(R"({"data": [1, 2]})"));
    auto held = backend.hold("GET", kPath);
    auto task = startValue(ApiLoad::dashboard, {.flag = &flag, .single = true});
    ASSERT_TRUE(held.waitForRequest());

    c().resetScopedState();
    list = QList<int>{7};
    flag = true;
    held.release();
    const Result<qsizetype> result = await(std::move(task));

    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().kind, ApiErrorKind::dropped);
    EXPECT_EQ(list.value(), QList<int>{7});
    EXPECT_TRUE(flag.value());

    // A single load asked again while one runs sends nothing.
    const Result<qsizetype> again = await(startValue(ApiLoad::dashboard, {.flag = &flag, .single = true}));
    ASSERT_FALSE(again.has_value());
    EXPECT_EQ(again.error().kind, ApiErrorKind::busy);
    EXPECT_EQ(backend.count("GET", kPath), 1);
    flag = false;
}

} // namespace
} // namespace dinevo::test
