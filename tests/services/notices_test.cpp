// Notices: each kind is recorded with its toast colour and handed to the
// presenter in the order announced; without a presenter they are still
// recorded.
#include "platform/notices.h"

#include <gtest/gtest.h>

namespace dinevo::test {
namespace {

class NoticesTest : public ::testing::Test {
protected:
    void SetUp() override { notice::clearHistory(); }
    void TearDown() override { notice::setPresenter({}); }
};

TEST_F(NoticesTest, EachKindIsRecordedAndPresentedWithItsColourInOrder)
{
    struct Case {
        void (*announce)(const QString &);
        ToastRecord expected;
    };
    const Case cases[] = {
        {notice::success, {ToastKind::success, "Order placed", QColor::fromRgba(0xFF065F46)}},
        {notice::error, {ToastKind::error, "Printer offline", QColor::fromRgba(0xFF991B1B)}},
        {notice::info, {ToastKind::info, "Synced", QColor::fromRgba(0xFF1E293B)}},
        {notice::warning, {ToastKind::warning, "Low stock", QColor::fromRgba(0xFF9A3412)}},
    };
    QList<ToastRecord> presented;
    notice::setPresenter([&](const ToastRecord &record) { presented.append(record); });
    QList<ToastRecord> expected;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected.text.toStdString());
        c.announce(c.expected.text);
        expected.append(c.expected);
        EXPECT_EQ(notice::last(), c.expected);
    }
    EXPECT_EQ(presented, expected);
    EXPECT_EQ(notice::history(), expected);
}

TEST_F(NoticesTest, WithoutAPresenterANoticeIsStillRecorded)
{
    int presented = 0;
    notice::setPresenter([&](const ToastRecord &) { ++presented; });
    notice::setPresenter({});
    notice::error("Offline");
    notice::info("Back online");
    EXPECT_EQ(presented, 0);
    EXPECT_EQ(notice::history(), (QList<ToastRecord>{{ToastKind::error, "Offline", QColor::fromRgba(0xFF991B1B)},
                                                      {ToastKind::info, "Back online", QColor::fromRgba(0xFF1E293B)}}));
    notice::clearHistory();
    EXPECT_FALSE(notice::last());
}

} // namespace
} // namespace dinevo::test
