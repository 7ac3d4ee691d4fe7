// Notices: each kind is recorded and handed to the presenter in the order
// announced; without a presenter they are still recorded. The colour each
// kind is shown in is the toast's (tests/ui/toast_test.cpp).
#include "platform/notices.h"

#include <gtest/gtest.h>

namespace dinevo::test {
namespace {

class NoticesTest : public ::testing::Test {
protected:
    void SetUp() override { notice::clearHistory(); }
    void TearDown() override { notice::setPresenter({}); }
};

TEST_F(NoticesTest, EachKindIsRecordedAndPresentedInOrder)
{
    struct Case {
        void (*announce)(const QString &);
        ToastRecord expected;
    };
    const Case cases[] = {
        {notice::success, {ToastKind::success, "Order placed"}},
        {notice::error, {ToastKind::error, "Printer offline"}},
        {notice::info, {ToastKind::info, "Synced"}},
        {notice::warning, {ToastKind::warning, "Low stock"}},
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
    EXPECT_EQ(notice::history(), (QList<ToastRecord>{{ToastKind::error, "Offline"},
                                                      {ToastKind::info, "Back online"}}));
    notice::clearHistory();
    EXPECT_FALSE(notice::last());
}

} // namespace
} // namespace dinevo::test
