// The pickup order board: seeds, filter, simulated orders, mark ready with
// its own toast, chime, clock and widths.

#include "live_fixture.h"

#include "platform/clock.h"
#include "platform/notices.h"
#include "restaurant/views/order_board/restaurant_order_board_view.h"
#include "widgets/ui/toast.h"

#include <QTimer>
#include <QVBoxLayout>

namespace dinevo::test {
namespace {

// Drives the pickup board inside a plain host widget and compares two views of it: the full lists
// that preparingOrders and readyOrders return, and the tiles on screen, found by object name and
// read through their token property. Each test opens the board first, because the helpers all read
// view. press and filter settle after the click, so the columns have been rebuilt before a test
// looks at them. The clock is a shared setting, so TearDown puts it back after the board is gone.
class OrderBoardTest : public LiveFixture {
protected:
    void TearDown() override
    {
        // Deleting the host takes the board with it, before the base fixture is torn down. The
        // QPointer is null if open was not called or the test deleted the host itself, and
        // deleting null does nothing.
        delete host;
        Clock::reset();
        LiveFixture::TearDown();
    }
    RestaurantOrderBoardView *open(int width = 1100, int height = 800)
    {
        host = new QWidget;
        auto *layout = new QVBoxLayout(host);
        layout->setContentsMargins(0, 0, 0, 0);
        view = new RestaurantOrderBoardView;
        // The layout hands the board to host as its child, so host alone has to be deleted.
        layout->addWidget(view);
        showAt(host, width, height);
        return view;
    }
    QStringList tokens(const QString &tileName) const
    {
        QStringList list;
        for (auto *tile : visibleChildren(view, tileName))
            list << tile->property("token").toString();
        return list;
    }
    // The column on screen (a rebuild leaves the old one until it is deleted).
    QWidget *column(const QString &name) const
    {
        // At least one visible column must carry the name before its texts are read: textsOf uses
        // its root without a null check.
        const auto found = visibleChildren(view, name);
        return found.isEmpty() ? nullptr : found.first();
    }
    QString count(const QString &name) const { return textOf(column(name), "ColumnCount"); }
    void press(const QString &name)
    {
        // An ASSERT only leaves the function it stands in, so a missing button ends press while
        // the calling test runs on.
        ASSERT_TRUE(clickIn(view, name));
        settle();
    }
    void filter(const QString &label)
    {
        // Chips are matched by their filter property, not their text. An unknown label clicks
        // nothing and fails only in the expectations that follow.
        for (auto *chip : view->findChildren<QPushButton *>("OrderBoardFilterChip"))
            if (chip->property("filter").toString() == label)
                chip->click();
        settle();
    }

    QPointer<QWidget> host;
    QPointer<RestaurantOrderBoardView> view;
};

TEST_F(OrderBoardTest, SeedsAndTheTypeFilter)
{
    open();
    EXPECT_EQ(tokens("PreparingTile"), (QStringList{"104", "107", "108", "111", "112"}));
    EXPECT_EQ(tokens("ReadyTile"), (QStringList{"99", "101", "102"}));
    EXPECT_EQ(count("PreparingColumn"), QStringLiteral("5 COOKING"));
    EXPECT_EQ(count("ReadyColumn"), QStringLiteral("3 READY"));
    EXPECT_EQ(textsOf(column("PreparingColumn"), "TileChip"),
              (QStringList{"Table T-02", "Takeaway", "Table T-09", "Takeaway", "Table T-05"}));
    EXPECT_EQ(textsOf(column("ReadyColumn"), "TileChip"),
              (QStringList{"Counter 1", "Pickup Station A", "Counter 2"}));
    // The token drops the zero that the order number keeps: token 99 belongs to ORD-099.
    EXPECT_EQ(view->preparingOrders().first().value("orderNumber"), QStringLiteral("ORD-104"));
    EXPECT_EQ(view->readyOrders().first().value("orderNumber"), QStringLiteral("ORD-099"));
    grabToPng(host, "order_board_1100");

    filter("Dine In");
    EXPECT_EQ(view->typeFilter(), QStringLiteral("Dine In"));
    // The counts follow the filter: 104, 108 and 112 are dine-in, so 5 becomes 3, and without
    // takeaway 101 the ready side falls from 3 to 2.
    EXPECT_EQ(count("PreparingColumn"), QStringLiteral("3 COOKING"));
    EXPECT_EQ(count("ReadyColumn"), QStringLiteral("2 READY"));
    EXPECT_EQ(tokens("PreparingTile"), (QStringList{"104", "108", "112"}));
    filter("Takeaway");
    EXPECT_EQ(tokens("ReadyTile"), (QStringList{"101"}));
    EXPECT_EQ(view->preparingOrders().size(), 5); // the lists stay whole
    filter("ALL");
    EXPECT_EQ(tokens("PreparingTile").size(), 5);
}

TEST_F(OrderBoardTest, NewOrdersTakeTheirTokenFromTheWholeList)
{
    open();
    filter("Dine In"); // the filter plays no part
    press("OrderBoardNewOrder");
    press("OrderBoardNewOrder");
    press("OrderBoardNewOrder");
    const auto &list = view->preparingOrders();
    ASSERT_EQ(list.size(), 8);
    // The expected tokens equal 113 plus the length of the preparing list before the press: 5
    // gives 118, 6 gives 119 and 7 gives 120.
    EXPECT_EQ(list[5].value("token"), QStringLiteral("118"));
    EXPECT_EQ(list[5].value("type"), QStringLiteral("Takeaway"));
    EXPECT_FALSE(list[5].contains("table"));
    EXPECT_EQ(list[6].value("token"), QStringLiteral("119"));
    EXPECT_EQ(list[6].value("table"), QStringLiteral("Table T-07"));
    EXPECT_EQ(list[6].value("orderNumber"), QStringLiteral("ORD-119"));
    EXPECT_EQ(list[6].value("time"), QStringLiteral("just now"));
    EXPECT_EQ(list[6].value("itemsCount"), 2);
    EXPECT_EQ(list[7].value("token"), QStringLiteral("120"));
    press("OrderBoardNewOrder");
    // With 8 orders in the list the table is T-01 again, after T-07 with 6.
    EXPECT_EQ(view->preparingOrders()[8].value("table"), QStringLiteral("Table T-01"));
    EXPECT_EQ(view->preparingOrders()[8].value("type"), QStringLiteral("Dine In"));
    // Still under Dine In: the takeaway orders 118 and 120 are in the list but have no tile.
    EXPECT_EQ(tokens("PreparingTile"), (QStringList{"104", "108", "112", "119", "121"}));
}

TEST_F(OrderBoardTest, TokensRepeatAfterAMove)
{
    open();
    press("OrderBoardNewOrder");
    EXPECT_EQ(view->preparingOrders().last().value("token"), QStringLiteral("118"));
    press("OrderBoardMarkReady");
    press("OrderBoardNewOrder");
    // The first press made the list 6 long and the move cut it back to 5, so the next token is 118
    // again while the earlier 118 is still cooking.
    EXPECT_EQ(view->preparingOrders().last().value("token"), QStringLiteral("118"));
}

TEST_F(OrderBoardTest, MarkReadyMovesTheFirstOfTheWholeListWithItsOwnToast)
{
    open();
    notice::info(QStringLiteral("something else"));
    // Without a toast on screen here, the null check after the press would prove nothing.
    ASSERT_TRUE(ui::Toast::current());
    filter("Takeaway");
    press("OrderBoardMarkReady");
    EXPECT_EQ(ui::Toast::current(), nullptr); // the toast on screen was closed
    // Token 104 is a dine-in order, yet it is the one moved under the Takeaway filter: the button
    // takes the head of the whole list.
    EXPECT_EQ(RestaurantOrderBoardView::readyToastText(), QStringLiteral("Token #104 is now ready for collection"));
    ASSERT_NE(RestaurantOrderBoardView::readyToast(), nullptr);
    // The position is only final once the slide has ended; read earlier, y could be any value on
    // the way to 20.
    ASSERT_TRUE(settleAnimations(host)); // the toast has slid in
    EXPECT_EQ(RestaurantOrderBoardView::readyToast()->y(), 20);
    EXPECT_EQ(RestaurantOrderBoardView::readyToast()->window(), host->window());
    const auto moved = view->readyOrders().first();
    EXPECT_EQ(moved.value("token"), QStringLiteral("104"));
    // The move adds a counter and a ready time and keeps the table and order number, but the ready
    // tile's chip shows the counter.
    EXPECT_EQ(moved.value("counter"), QStringLiteral("Counter 1"));
    EXPECT_EQ(moved.value("readyTime"), QStringLiteral("just now"));
    EXPECT_EQ(moved.value("table"), QStringLiteral("Table T-02"));
    EXPECT_EQ(moved.value("orderNumber"), QStringLiteral("ORD-104"));
    EXPECT_FALSE(tokens("ReadyTile").contains("104")); // a dine-in order, hidden under Takeaway
    filter("Dine In");
    EXPECT_EQ(tokens("ReadyTile").first(), QStringLiteral("104"));
    EXPECT_EQ(textsOf(column("ReadyColumn"), "TileChip").first(), QStringLiteral("Counter 1"));

    // Emptied: nothing moves and no toast shows.
    filter("ALL");
    // Five seeds less the one already moved leave four, so four presses empty the column.
    for (int i = 0; i < 4; ++i)
        press("OrderBoardMarkReady");
    EXPECT_EQ(textOf(column("PreparingColumn"), "ColumnEmptyText"),
              QStringLiteral("No orders currently cooking"));
    // The toast of the last move is removed by hand, so that a null readyToast after the next
    // press shows that no new one was made.
    delete RestaurantOrderBoardView::readyToast();
    const int readyCount = int(view->readyOrders().size());
    press("OrderBoardMarkReady");
    EXPECT_EQ(view->readyOrders().size(), readyCount);
    EXPECT_EQ(RestaurantOrderBoardView::readyToast(), nullptr);
}

TEST_F(OrderBoardTest, ChimeToggleOnlyChangesItsLabel)
{
    open();
    EXPECT_EQ(textOf(view, "OrderBoardChime"), QStringLiteral("Chime Active"));
    press("OrderBoardChime");
    EXPECT_FALSE(view->chimeEnabled());
    EXPECT_EQ(textOf(view, "OrderBoardChime"), QStringLiteral("Muted"));
    press("OrderBoardChime");
    EXPECT_EQ(textOf(view, "OrderBoardChime"), QStringLiteral("Chime Active"));
}

TEST_F(OrderBoardTest, ClockTicksEverySecondWhileShown)
{
    // The time is fixed before the board is built, because its first texts are checked without
    // waiting for a tick.
    Clock::setFixed(QDateTime(QDate(2026, 3, 5), QTime(19, 45, 7)));
    open();
    EXPECT_EQ(textOf(view, "OrderBoardClock"), QStringLiteral("07:45:07 PM"));
    EXPECT_EQ(textOf(view, "OrderBoardDate"), QStringLiteral("Thursday, 5 March 2026"));
    EXPECT_EQ(view->clockTimer()->interval(), 1000);
    EXPECT_TRUE(view->clockTimer()->isActive());
    Clock::setFixed(QDateTime(QDate(2026, 3, 6), QTime(9, 0, 0)));
    // The fixed clock does not drive the timer, which runs in real time: 2500 ms leaves room for
    // two ticks. The new time is on the next day, so the date label must follow as well.
    ASSERT_TRUE(spinUntil([&] { return textOf(view, "OrderBoardClock") == QStringLiteral("09:00:00 AM"); }, 2500));
    EXPECT_EQ(textOf(view, "OrderBoardDate"), QStringLiteral("Friday, 6 March 2026"));
    // Watches that the timer is destroyed together with the board.
    QPointer<QTimer> timer(view->clockTimer());
    delete host;
    EXPECT_TRUE(timer.isNull());
}

TEST_F(OrderBoardTest, ColumnsSideBySideFrom720)
{
    open(720);
    EXPECT_TRUE(view->isSideBySide());
    auto *preparing = column("PreparingColumn");
    auto *ready = column("ReadyColumn");
    EXPECT_EQ(preparing->y(), ready->y());
    EXPECT_EQ(ready->x() - (preparing->x() + preparing->width()), 16);
    // The host's layout has no margins, so the board gets the full 719 pixels. The column pointers
    // taken at 720 are read again below, so crossing the limit has to move the columns, not
    // rebuild them.
    host->resize(719, 900);
    settle();
    EXPECT_FALSE(view->isSideBySide());
    EXPECT_GT(ready->y(), preparing->y());
    EXPECT_EQ(ready->y() - (preparing->y() + preparing->height()), 14);
    EXPECT_EQ(preparing->height(), ready->height());
    grabToPng(host, "order_board_719");
}

} // namespace
} // namespace dinevo::test
