// The write helper: what a save or a removal does with its answer, by the
// operation's row (here the customer removal's: "status" or "success" true;
// a refusal carries its message, else its error, else "Failed to delete
// customer"; a client that cannot be made "Error deleting customer: …"). It
// shows nothing itself: the screen that asked says the words.

#include "backoffice_fixture.h"

#include "restaurant/controllers/write.h"

#include <optional>

namespace dinevo::test {
namespace {

// The tests drive one customer removal through ctl::write against a fixture backend and check the
// Result, how often the apply callback ran, and that the notice history stayed empty. start()
// builds the write; the tests vary what the backend replies, when the reply is let through, or
// whether the backend can be reached. The counter lives in the fixture, so a test that runs
// several writes sets it to zero and clears the notices before each one.
const QString kPath = QStringLiteral("/api/v1/customers/7");

class WriteTest : public BackOfficeTest {
protected:
    int applied = 0;

    QCoro::Task<Result<Json>> start()
    {
        // The id 7 has to match the one in kPath, or the request would miss the reply the tests
        // registered. The apply callback holds this, so the task must end while the fixture is
        // alive.
        return ctl::write(c(), ApiOperation::deleteCustomer, WriteIntent{},
                          {.send = [](RestaurantApiService &client, WriteIntent intent) {
                               return api::deleteCustomer(client, "7", intent);
                           },
                           .apply = [this](const Json &) { ++applied; }});
    }
};

TEST_F(WriteTest, AnAnswerIsReadByTheOperationsRow)
{
    struct Row {
        const char *name;
        FixtureReply reply;
        std::optional<ApiErrorKind> kind; // none: accepted
        QString words;                    // the error's words; "" when accepted
    };
    const QList<Row> rows = {
        {"accepted", FixtureReply::json(R"({"status": true})"), std::nullopt, ""},
        {"accepted by success", FixtureReply::json(R"({"success": true})"), std::nullopt, ""},
        {"refused with its words", FixtureReply::json(R"({"status": false, "message": "In use"})"),
         ApiErrorKind::refused, "In use"},
        {"refused with its error", FixtureReply::json(R"({"status": false, "error": "Locked"})"),
         ApiErrorKind::refused, "Locked"},
        {"refused without words", FixtureReply::json(R"({"status": false})"), ApiErrorKind::refused,
         "Failed to delete customer"},
        {"an answer that says neither yes nor no may have been taken", FixtureReply::json(R"({"status": 1})"),
         ApiErrorKind::unreadable, "Failed to delete customer\nIt may have been saved."},
        {"an error page: the client's words, and it may have been taken", FixtureReply::text(500, "<html>oops</html>"),
         ApiErrorKind::httpStatus, "HTTP 500: Internal Server Error\nIt may have been saved."},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        backend.on("DELETE", kPath, row.reply);
        applied = 0;
        notice::clearHistory();
        const Result<Json> result = await(start());

        // Stopping here on a mismatch keeps error() below from being read on a Result that holds a
        // value.
        ASSERT_EQ(result.has_value(), !row.kind.has_value());
        EXPECT_EQ(applied, row.kind ? 0 : 1) << "applied only when accepted";
        if (row.kind) {
            EXPECT_EQ(result.error().kind, *row.kind);
            EXPECT_EQ(result.error().message, row.words);
        }
        EXPECT_TRUE(notice::history().isEmpty()) << lastToastText().toStdString();
    }
}

TEST_F(WriteTest, AnAnswerOfAnEarlierSessionChangesNothing)
{
    // An acceptance and a refusal must end alike: "In use" may not come out as a refusal once the
    // session is gone.
    for (const char *reply : {R"({"status": true})", R"({"status": false, "message": "In use"})"}) {
        SCOPED_TRACE(reply);
        backend.on("DELETE", kPath, FixtureReply::json(jsonOf(reply)));
        applied = 0;
        notice::clearHistory();
        auto held = backend.hold("DELETE", kPath);
        auto task = start();
        // The reset must wait until the request has reached the backend; earlier, it would test a
        // write that was never sent.
        ASSERT_TRUE(held.waitForRequest());
        c().resetScopedState(); // signed out, or another branch
        held.release();
        const Result<Json> result = await(std::move(task));

        ASSERT_FALSE(result.has_value());
        EXPECT_EQ(result.error().kind, ApiErrorKind::dropped);
        EXPECT_EQ(applied, 0);
        EXPECT_TRUE(notice::history().isEmpty()) << lastToastText().toStdString();
    }
}

TEST_F(WriteTest, AFailedConnectionShowsTheClientsWords)
{
    // The address is changed before start(), so the request already goes to the closed one.
    AppSettings::setBackendBaseUrl(FixtureBackend::closedBaseUrl());
    const Result<Json> result = await(start());
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(applied, 0);
    EXPECT_EQ(result.error().kind, ApiErrorKind::network);
    // Only the opening words are fixed; what follows the colon is left free.
    EXPECT_TRUE(result.error().message.startsWith(QStringLiteral("Connection error: ")))
        << result.error().message.toStdString();
    EXPECT_TRUE(notice::history().isEmpty()) << lastToastText().toStdString();
}

} // namespace
} // namespace dinevo::test
