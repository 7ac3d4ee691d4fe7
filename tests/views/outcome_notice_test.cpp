// What a screen says for each way a store's operation can end.

#include "restaurant/views/widgets/outcome_notice.h"

#include "platform/notices.h"

#include <gtest/gtest.h>

namespace dinevo::test {
namespace {

// Hands tellOutcome one answer per row and compares the notice history with what the row expects.
// A success is told in the caller's words and a failure in its own message, while dropped and busy
// answers leave the history empty. The history outlives a single call, so it is cleared before
// each one.
TEST(OutcomeNotice, EachKindOfAnswerIsSaidOnceOrNotAtAll)
{
    struct Row {
        const char *name;
        Result<Done> answer;
        std::optional<ToastRecord> told; // none: nothing said
    };
    const auto failed = [](ApiErrorKind kind, const char *message) {
        return Result<Done>(ApiError{.kind = kind, .message = QString::fromUtf8(message)});
    };
    const QList<Row> rows = {
        {"taken", Done{}, ToastRecord{ToastKind::success, "Ravi updated successfully"}},
        {"refused", failed(ApiErrorKind::refused, "Phone already used"), ToastRecord{ToastKind::error, "Phone already used"}},
        {"an error page", failed(ApiErrorKind::httpStatus, "Failed to update customer"),
         ToastRecord{ToastKind::error, "Failed to update customer"}},
        {"no connection", failed(ApiErrorKind::network, "Connection error: refused"),
         ToastRecord{ToastKind::error, "Connection error: refused"}},
        {"no answer in time", failed(ApiErrorKind::timeOut, "Request timed out"),
         ToastRecord{ToastKind::error, "Request timed out"}},
        {"an unreadable answer", failed(ApiErrorKind::unreadable, "Invalid response"),
         ToastRecord{ToastKind::error, "Invalid response"}},
        {"answered after a sign-out", failed(ApiErrorKind::dropped, ""), std::nullopt},
        {"a load already running", failed(ApiErrorKind::busy, ""), std::nullopt},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        notice::clearHistory();
        // The return value follows the answer, not whether something was said: refused gives false
        // with one notice, busy gives false with none.
        EXPECT_EQ(tellOutcome(row.answer, QStringLiteral("Ravi updated successfully")), row.answer.has_value());
        const auto told = notice::history();
        if (!row.told) {
            // value(0) yields a default record on an empty list, whereas first() needs an element,
            // hence the size assertion further down.
            EXPECT_TRUE(told.isEmpty()) << told.value(0).text.toStdString();
            continue;
        }
        ASSERT_EQ(told.size(), 1);
        EXPECT_EQ(told.first(), *row.told) << told.first().text.toStdString();
    }
    notice::clearHistory();
    // Without a success text the call still returns true.
    EXPECT_TRUE(tellOutcome(Result<Done>(Done{})));
    EXPECT_TRUE(notice::history().isEmpty()) << "a success the screen says itself later is not said here";
}

} // namespace
} // namespace dinevo::test
