// Waiter requests board: time texts, request looks, filter and order,
// polling, the cards' actions, the order sheet's choice and the raise-call sheet.

#include "floor_fixture.h"
#include "support/paint_counter.h"
#include "restaurant/controllers/stores/kitchen_store.h"

#include "platform/clock.h"
#include "platform/notices.h"
#include "restaurant/controllers/stores/floor_store.h"
#include "restaurant/views/waiter_requests/restaurant_waiter_requests_view.h"
#include "widgets/ui/toast.h"
#include "restaurant/controllers/stores/pos_store.h"

#include <QTimer>

namespace dinevo::test {
namespace {

using V = RestaurantWaiterRequestsView;

// Every age in these tests is counted back from this moment. The board's first call was made at
// 19:58, so with the clock fixed here its card reads "2 mins ago".
const QDateTime kNow(QDate(2026, 3, 15), QTime(20, 0));

// Builds a request dated relative to kNow: minutesAgo 10 gives 19:50. Waiter, order and table id
// are not set here, so a test that needs them fills them in on the returned value.
RestaurantWaiterRequest call(QString id, QString code, QString area, int minutesAgo, bool resolved = false,
                             QString type = QStringLiteral("Call Waiter"))
{
    RestaurantWaiterRequest r;
    r.id = id;
    r.tableCode = code;
    r.areaName = area;
    r.requestedAt = kNow.addSecs(-60 * minutesAgo);
    r.isResolved = resolved;
    r.requestType = type;
    return r;
}

// The two calls are opposites on purpose. The first is open and has an area, a waiter and an
// order. The second is resolved and has no time, no waiter, no order and an empty area, which
// makes the board use its fallback texts.
const char *kBoard = R"({"status": true, "requests_list": [
  {"id": 1, "table_code": "T-01", "area_name": "Rooftop", "request_type": "Water & Glasses",
   "created_at": "2026-03-15T19:58:00", "assigned_waiter": "Anil", "has_active_order": true, "order_total": 1650.0,
   "active_order": {"id": 12}},
  {"id": 2, "table_code": "T-02", "area_name": "", "request_type": "Bill please", "available_status": "reserved",
   "status": "resolved"}]})";

// Hosts the real view on the fixture's fake backend and swaps the bill sheet for a recorder, so a
// test reads what would have been opened from billCalls and closes the bill by calling
// onBillClosed.
class WaiterViewTest : public FloorFixture {
protected:
    void SetUp() override
    {
        FloorFixture::SetUp();
        // The last compact notice is static and outlives a screen. Left over from an earlier test,
        // it would satisfy a wait for a new notice at once.
        V::clearCompactToasts();
        // The opener is static too and captures this test object, so TearDown has to take it back.
        // Its arguments arrive as total, done, id, number, table; done is kept apart and the rest
        // go into a BillCall.
        V::setOrderBillOpener([this](QWidget *, std::optional<double> total, std::function<void()> done, qint64 id,
                                     std::optional<QString> number, std::optional<QString> table) {
            billCalls.append({total, id, number, table});
            // Kept and not called, so the bill counts as open until the test itself closes it.
            onBillClosed = std::move(done);
        });
    }
    void TearDown() override
    {
        // Dropped before the base class tears down, so that no later view can call into a test
        // object that is gone.
        V::setOrderBillOpener({});
        FloorFixture::TearDown();
    }
    // Shows the board at the given width and returns once its first load has been answered. The
    // reply is registered before the view exists, because hosting the view is what sends the load.
    V *open(int width, const char *reply = kBoard)
    {
        backend.on("GET", "/api/v1/waiter-requests", FixtureReply::json(reply));
        auto *screen = host(new V(controller->floor(), controller->pos(), controller->kitchen(), controller->session()), width);
        // Both halves are needed: the loading flag alone could read false before the request has
        // gone out, and the request count alone says nothing about the reply having been handled.
        spinUntil([&] { return backend.count("GET", "/api/v1/waiter-requests") >= 1 && !controller->floor().isWaiterRequestsLoading.value(); },
                  5000);
        settle();
        return screen;
    }
    // Finds a card by the request id it carries as a property. Hidden cards are passed over, so a
    // call removed by the filter gives nullptr just like one that was never listed.
    QWidget *card(QWidget *screen, const QString &id)
    {
        for (auto *w : screen->findChildren<QWidget *>("floorCard"))
            if (w->isVisible() && w->property("requestId").toString() == id)
                return w;
        return nullptr;
    }
    // SetUp fills this by position, so the order of the fields must stay total, order id, number,
    // table.
    struct BillCall {
        std::optional<double> total;
        qint64 orderId;
        std::optional<QString> number;
        std::optional<QString> table;
    };
    QList<BillCall> billCalls;
    // Empty until an order has been opened through the recorder; calling it before that throws
    // std::bad_function_call.
    std::function<void()> onBillClosed;
};

} // namespace

TEST(WaiterRules, TimeAgo)
{
    // The rows sit on the borders between units. 44 seconds is still "Just now", while 45 already
    // counts in whole minutes and gives 0. 86340 seconds is 23 h 59 min and is cut down to 23
    // hours, not rounded up to a day. A time 30 seconds in the future also reads "Just now".
    const QList<QPair<qint64, QString>> rows{{-30, "Just now"},        {44, "Just now"},       {45, "0 mins ago"},
                                             {60, "1 min ago"},        {119, "1 min ago"},     {300, "5 mins ago"},
                                             {3600, "1 hr ago"},       {86340, "23 hrs ago"},  {86400, "1d ago"},
                                             {3 * 86400 + 5, "3d ago"}};
    for (const auto &[seconds, textAgo] : rows)
        EXPECT_EQ(V::_formatTimeAgo(kNow.addSecs(-seconds), kNow), textAgo) << seconds;
}

TEST(WaiterRules, RequestLooksAndOrderIds)
{
    // The type is found by words inside the text, and these two hold two known words each: water
    // wins over clean, and bill wins over cutlery. Reordering the checks in the view would change
    // these looks.
    EXPECT_EQ(V::_getRequestTypeDetails("Clean water jug").icon, "water");
    EXPECT_EQ(V::_getRequestTypeDetails("Bill and cutlery").icon, "bill");
    EXPECT_EQ(V::_getRequestTypeDetails("Extra Cutlery").color, 0xFFD97706u);
    // Letter case does not matter for the match.
    EXPECT_EQ(V::_getRequestTypeDetails("CLEAN TABLE").color, 0xFF0D9488u);
    // A text with none of the known words falls back to the bell.
    EXPECT_EQ(V::_getRequestTypeDetails("Napkins").icon, "bell");

    // An order id may arrive as text or as a number. Only a whole number other than zero passes
    // here: "12" gives 12, while 0, "abc", 12.5 and a missing id give no value.
    EXPECT_EQ(V::usableOrderId(JsonValue("12")), 12);
    EXPECT_EQ(V::usableOrderId(JsonValue(7)), 7);
    EXPECT_FALSE(V::usableOrderId(JsonValue(0)));
    EXPECT_FALSE(V::usableOrderId(JsonValue("abc")));
    EXPECT_FALSE(V::usableOrderId(JsonValue(12.5)));
    EXPECT_FALSE(V::usableOrderId(std::nullopt));
    // The borders belong to the smaller count: up to 650 gives one column, 651 to 1000 two, and
    // 1001 three.
    EXPECT_EQ(V::sectionColumns(1000), 2);
    EXPECT_EQ(V::sectionColumns(1001), 3);
    EXPECT_EQ(V::sectionColumns(650), 1);
    EXPECT_EQ(V::sectionColumns(651), 2);
}

TEST(WaiterRules, FilterSortAndGroup)
{
    // The ages are out of order, "b" is both the newest and the only resolved call, and the areas
    // differ in letter case, in a longer name containing "Hall" and in being empty. Each check
    // below depends on one of these differences.
    const QList<RestaurantWaiterRequest> all{call("a", "T1", "Hall", 10), call("b", "T2", "", 1, true),
                                             call("c", "T3", "Hall", 2), call("d", "T4", "hall", 5),
                                             call("e", "T5", "Main Dining Hall", 3)};
    auto ids = [](const QList<RestaurantWaiterRequest> &l) {
        QStringList out;
        for (const auto &r : l)
            out << r.id;
        return out.join(',');
    };
    // Newest first: the ages are 2, 3, 5 and 10 minutes.
    EXPECT_EQ(ids(V::filterRequests(all, "pending", "all", "")), "c,e,d,a");
    // Resolved calls come after the pending ones whatever their age: "b" is one minute old and
    // still last.
    EXPECT_EQ(ids(V::filterRequests(all, "all", "all", "")), "c,e,d,a,b");
    EXPECT_EQ(ids(V::filterRequests(all, "resolved", "all", "")), "b");
    // The area is compared as a whole name, so "HALL" does not take in "e" from "Main Dining
    // Hall".
    EXPECT_EQ(ids(V::filterRequests(all, "all", "HALL", "")), "c,d,a"); // both letter cases
    // The search looks inside the area name, and a call without an area is searched as "Main
    // Dining Hall". That is why "b" is found.
    EXPECT_EQ(ids(V::filterRequests(all, "all", "all", "main dining")), "e,b"); // empty area counts
    // Grouping keeps the order it is given: the sorted list c,e,d,a,b opens Hall with c, Main
    // Dining Hall with e and hall with d, then a and b join their groups. Unlike the area filter,
    // it keeps "Hall" and "hall" apart.
    const auto groups = V::groupByArea(V::filterRequests(all, "all", "all", ""));
    QStringList names;
    for (const auto &g : groups)
        names << g.first + ":" + ids(g.second);
    EXPECT_EQ(names, (QStringList{"Hall:c,a", "Main Dining Hall:e,b", "hall:d"}));
    EXPECT_EQ(V::pendingCount(all), 4);
}

TEST_F(WaiterViewTest, BoardCardsAndHero)
{
    // Set before the board opens, since the waiting times on the cards are worked out against this
    // clock.
    ScopedClockOverride clock(kNow);
    auto *screen = open(1100);
    EXPECT_EQ(labelText(screen, "heroBadge"), "1 Active");
    EXPECT_TRUE(one(screen, "resolveAllButton"));
    // Default filter "pending": only the open call.
    EXPECT_TRUE(card(screen, "1"));
    EXPECT_FALSE(card(screen, "2"));
    auto *c1 = card(screen, "1");
    EXPECT_EQ(labelText(c1, "timeAgo"), "2 mins ago");
    EXPECT_EQ(labelText(c1, "orderTotal"), "₹1,650.00");
    EXPECT_EQ(labelText(c1, "staffLabel"), "Anil");
    EXPECT_EQ(one(c1, "typeIcon")->property("kind").toString(), "water");
    EXPECT_TRUE(one(c1, "orderButton"));
    // The resolved call's area gets no heading while the filter hides its only card.
    EXPECT_EQ(labelTexts(screen, "sectionTitle"), QStringList{"Rooftop"});
    look("waiter_1100");

    ASSERT_TRUE(click(screen, "statusChip_all"));
    settle();
    // The call with the empty area appears under the fallback name, after Rooftop because its call
    // is resolved and sorts last.
    EXPECT_EQ(labelTexts(screen, "sectionTitle"), (QStringList{"Rooftop", "Main Dining Hall"}));
    auto *c2 = card(screen, "2");
    ASSERT_TRUE(c2);
    EXPECT_EQ(labelText(c2, "resolvedLabel"), "Resolved"); // the tick is drawn, not typed
    EXPECT_EQ(labelText(c2, "staffLabel"), "Unassigned Staff");
    EXPECT_TRUE(one(c2, "reservedTag"));
    EXPECT_FALSE(one(c2, "orderButton"));
    // The grid shows the column rule at work: three columns in the 1100 wide window, and one after
    // the resize to 600 below.
    EXPECT_EQ(one(screen, "waiterGrid")->property("columns").toInt(), 3);
    QStringList chips;
    for (auto *b : named<QPushButton>(screen, "areaChip"))
        chips << b->text();
    EXPECT_EQ(chips, (QStringList{"All Dining Zones", "Rooftop", "Main Dining Hall"}));
    look("waiter_all_1100");
    window->resize(600, 900);
    settle();
    EXPECT_EQ(one(screen, "waiterGrid")->property("columns").toInt(), 1);
    look("waiter_600");
}

// A reload of the same calls (the board's polling) refills their cards in
// place: the waiting time moves on with the clock and no card is built anew.
TEST_F(WaiterViewTest, ReloadMovesTheWaitingTimeOnInPlace)
{
    ScopedClockOverride clock(kNow);
    auto *screen = open(1100);
    QWidget *before = card(screen, "1");
    ASSERT_TRUE(before);
    EXPECT_EQ(labelText(before, "timeAgo"), "2 mins ago");
    // Moved before the reload, so that the refilled card is worked out against the new time: 2
    // minutes plus 5 gives "7 mins ago".
    Clock::setFixed(kNow.addSecs(5 * 60));
    const int loads = backend.count("GET", "/api/v1/waiter-requests");
    // Makes the board's own poll fire almost at once, so the reload takes the real polling path
    // without the usual ten seconds of waiting.
    screen->pollTimer()->setInterval(1);
    ASSERT_TRUE(spinUntil([&] { return backend.count("GET", "/api/v1/waiter-requests") > loads; }, 3000));
    settle();
    // The same pointer means the card was kept and refilled, not replaced by one that looks alike.
    EXPECT_EQ(card(screen, "1"), before);
    EXPECT_EQ(labelText(before, "timeAgo"), "7 mins ago");
}

// The counts, the areas and the load shown in the hero and the toolbar follow
// the list as it changes, in the same hero and toolbar: nothing in them is
// built anew, so the search keeps its text and focus through every reload.
TEST_F(WaiterViewTest, HeroAndToolbarFollowTheListInPlace)
{
    ScopedClockOverride clock(kNow);
    auto *screen = open(1100);
    // These pointers are compared after every step; a changed one means that part was rebuilt.
    QWidget *heroCard = one(screen, "waiterHeroCard");
    QWidget *badge = one(screen, "heroBadge");
    QWidget *toolbar = one(screen, "waiterToolbar");
    ASSERT_TRUE(heroCard && badge && toolbar);
    // Each table code used below starts with "T-", so the search hides no call while its text is
    // there to be lost if the toolbar were rebuilt.
    screen->searchField()->setText(QStringLiteral("T-"));
    const auto areaChips = [&] {
        QStringList chips;
        for (auto *b : named<QPushButton>(screen, "areaChip"))
            chips << b->text();
        return chips;
    };
    struct Step {
        QList<RestaurantWaiterRequest> calls;
        bool loading;
        bool stale;
        QString badge;
        bool resolveAll;
        QStringList areas;
    };
    // The badge counts open calls only, while the area chips come from the whole list. In the
    // first step call 6 is resolved, so the badge says 2, yet its empty area still adds "Main
    // Dining Hall". In the third the only call is resolved: "All Clear", no resolve button, but
    // the Hall chip stays. The last two steps empty the list and fill it again.
    const Step steps[] = {
        {{call("1", "T-01", "Rooftop", 2), call("5", "T-05", "Hall", 1), call("6", "T-06", "", 3, true)},
         false, false, "2 Active", true, {"All Dining Zones", "Rooftop", "Hall", "Main Dining Hall"}},
        {{call("1", "T-01", "Rooftop", 2), call("5", "T-05", "Hall", 1), call("6", "T-06", "", 3, true)},
         true, false, "2 Active", true, {"All Dining Zones", "Rooftop", "Hall", "Main Dining Hall"}},
        {{call("5", "T-05", "Hall", 1, true)}, false, true, "All Clear", false, {"All Dining Zones", "Hall"}},
        {{}, false, false, "All Clear", false, {"All Dining Zones"}},
        {{call("7", "T-07", "Rooftop", 0)}, false, false, "1 Active", true, {"All Dining Zones", "Rooftop"}},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.badge.toStdString() + (step.loading ? " loading" : "") + (step.stale ? " stale" : ""));
        // Written straight into the store, so each step tests how the view follows the store
        // without a backend reply in between.
        controller->floor().waiterRequests = step.calls;
        controller->floor().isWaiterRequestsLoading = step.loading;
        controller->floor().waiterRequestsStale = step.stale;
        settle();
        EXPECT_EQ(labelText(screen, "heroBadge"), step.badge);
        EXPECT_EQ(bool(one(screen, "resolveAllButton")), step.resolveAll);
        EXPECT_EQ(bool(one(screen, "syncSpinner")), step.loading);
        EXPECT_EQ(bool(one(screen, "staleNotice")), step.stale);
        // The stale notice and the live pill exclude each other: the board never claims to be live
        // while its list is old.
        EXPECT_EQ(bool(one(screen, "liveSyncPill")), !step.stale);
        EXPECT_EQ(areaChips(), step.areas);
        EXPECT_EQ(one(screen, "waiterHeroCard"), heroCard);
        EXPECT_EQ(one(screen, "heroBadge"), badge);
        EXPECT_EQ(one(screen, "waiterToolbar"), toolbar);
        EXPECT_EQ(screen->searchField()->text(), "T-");
    }
}

TEST_F(WaiterViewTest, EmptyAndLoadingStates)
{
    ScopedClockOverride clock(kNow);
    auto *screen = open(900, R"({"status": true, "requests_list": []})");
    EXPECT_EQ(labelText(screen, "heroBadge"), "All Clear");
    EXPECT_FALSE(one(screen, "resolveAllButton"));
    EXPECT_EQ(labelText(screen, "emptyLine"), "No waiter requests match the current filters");
    // The empty text depends on the filter. Under the default "pending" filter something may be
    // hidden, so it speaks of filters; with "all" it can say that there are no calls left.
    screen->setStatusFilter("all");
    settle();
    EXPECT_EQ(labelText(screen, "emptyLine"), "All guest table requests have been attended to promptly");
    // With an empty list, loading takes the place of the empty text.
    controller->floor().isWaiterRequestsLoading = true;
    settle();
    EXPECT_TRUE(showsText(screen, "Fetching live waiter requests from server..."));
    EXPECT_TRUE(one(screen, "syncSpinner"));
    controller->floor().isWaiterRequestsLoading = false;
}

// Before the board's first load answers, an empty list is not "no calls":
// the board says it is fetching until the reply is in.
TEST_F(WaiterViewTest, NoCallsIsSaidOnlyOnceTheBackendAnswered)
{
    ScopedClockOverride clock(kNow);
    backend.on("GET", "/api/v1/waiter-requests", FixtureReply::json(R"({"status": true, "requests_list": []})"));
    // Holds the reply back, so the time between request and answer lasts as long as the checks
    // need.
    auto held = backend.hold("GET", "/api/v1/waiter-requests");
    // The board as its first frame will show it, before its load is sent.
    auto *screen = new V(controller->floor(), controller->pos(), controller->kitchen(), controller->session());
    // Checked before the view is hosted and before any event runs, so the constructor itself has
    // to put up the loading state.
    EXPECT_TRUE(one(screen, "waiterLoading"));
    EXPECT_FALSE(one(screen, "emptyLine"));
    host(screen, 900);
    // From here the request is known to be on its way and unanswered, which is the state the next
    // two checks are about.
    ASSERT_TRUE(held.waitForRequest());
    EXPECT_TRUE(showsText(screen, "Fetching live waiter requests from server..."));
    EXPECT_FALSE(one(screen, "emptyLine"));
    held.release();
    ASSERT_TRUE(spinUntil([&] { return labelText(screen, "emptyLine") == "No waiter requests match the current filters"; }));
    EXPECT_FALSE(showsText(screen, "Fetching live waiter requests from server..."));
}

TEST_F(WaiterViewTest, PollingFollowsTheChosenInterval)
{
    ScopedClockOverride clock(kNow);
    auto *screen = open(900);
    EXPECT_EQ(screen->refreshIntervalSeconds(), 10);
    EXPECT_TRUE(screen->pollTimer()->isActive());
    EXPECT_EQ(screen->pollTimer()->interval(), 10000);
    auto *chooser = one<QComboBox>(screen, "intervalChooser");
    EXPECT_EQ(chooser->currentText(), "10s");
    const int loads = backend.count("GET", "/api/v1/waiter-requests");
    // Setting the index from code does not make a QComboBox emit activated, which stands for a
    // user's choice, so the signal is sent by hand. The first entry is the five second one.
    chooser->setCurrentIndex(0);
    emit chooser->activated(0);
    EXPECT_EQ(screen->pollTimer()->interval(), 5000);
    EXPECT_EQ(backend.count("GET", "/api/v1/waiter-requests"), loads); // choosing loads nothing
    // The limit leaves two seconds beyond the new five second interval.
    EXPECT_TRUE(spinUntil([&] { return backend.count("GET", "/api/v1/waiter-requests") > loads; }, 7000));
    // A QPointer turns null when its object is deleted, so after the window is gone it tells
    // whether the timer went too. A plain pointer would dangle here.
    QPointer<QTimer> timer = screen->pollTimer();
    window.reset();
    EXPECT_FALSE(timer); // gone with the screen
}

// The Live Sync dot blinks only while the board is shown: nothing ticks
// behind another page or a hidden window.
TEST_F(WaiterViewTest, LiveSyncBlinksOnlyWhileShown)
{
    auto *screen = open(900);
    auto *blink = screen->findChild<QTimer *>(QStringLiteral("pulseTimer"));
    ASSERT_TRUE(blink);
    EXPECT_TRUE(blink->isActive());
    EXPECT_GE(blink->interval(), 500); // a blink, not a frame rate
    // Hiding the page and hiding the whole window are separate cases: the first is what a page
    // switch does, and in the second the screen is never hidden itself and only learns of it
    // through its window.
    screen->hide();
    EXPECT_FALSE(blink->isActive());
    screen->show();
    EXPECT_TRUE(blink->isActive());
    screen->window()->hide();
    EXPECT_FALSE(blink->isActive());
}

// A beat of the Live Sync dot repaints the dot alone: nothing under it (the
// pill, the hero's glass card, the board) paints again, and the dot still
// shows the pill's tint around it.
TEST_F(WaiterViewTest, ABeatOfTheLiveDotRepaintsOnlyTheDot)
{
    auto *screen = open(900);
    auto *blink = screen->findChild<QTimer *>(QStringLiteral("pulseTimer"));
    auto *dot = one<QWidget>(screen, "liveSyncDot");
    auto *pill = one<QWidget>(screen, "liveSyncPill");
    blink->stop(); // beats by hand
    PaintCounter counter;
    // A reload would repaint parts of the board and be counted against the dot.
    screen->pollTimer()->stop();
    dot->installEventFilter(&counter);
    // The first beat takes the picture of what lies under the dot.
    QMetaObject::invokeMethod(blink, "timeout");
    ASSERT_TRUE(spinUntil([&] { return counter.of(dot) >= 1; }));
    // Counted only from the second beat on, because the first one has to draw what lies below the
    // dot in order to keep a picture of it.
    const QList<QWidget *> under = {pill, one<QWidget>(screen, "waiterHeroCard"), screen, screen->window()};
    for (QWidget *w : under)
        w->installEventFilter(&counter);
    // Starts at 2 since the dot has already painted once. Waiting for each paint before the next
    // beat keeps Qt from merging several updates into one.
    for (int beat = 2; beat <= 4; ++beat) {
        SCOPED_TRACE(beat);
        QMetaObject::invokeMethod(blink, "timeout");
        ASSERT_TRUE(spinUntil([&] { return counter.of(dot) >= beat; }));
    }
    for (QWidget *w : under)
        EXPECT_EQ(counter.of(w), 0) << w->objectName().toStdString();
    // The dot's corner shows what the pill shows beside the dot.
    const QImage shot = screen->window()->grab().toImage();
    const QPoint corner = dot->mapTo(screen->window(), QPoint(0, 0));
    const QPoint beside = pill->mapTo(screen->window(), QPoint(4, pill->height() / 2));
    EXPECT_EQ(shot.pixelColor(corner), shot.pixelColor(beside));
}

TEST_F(WaiterViewTest, AttendAndResolveAllShowCompactNotices)
{
    ScopedClockOverride clock(kNow);
    backend.on("POST", "/api/v1/waiter-requests/1/complete", FixtureReply::json(R"({"status": true})"));
    // With the reply held, the test can look at the board after the click but before the backend
    // has agreed.
    auto complete = backend.hold("POST", "/api/v1/waiter-requests/1/complete");
    auto *screen = open(900);
    ASSERT_TRUE(click(card(screen, "1"), "markAttendedButton"));
    ASSERT_TRUE(complete.waitForRequest());
    settle();
    EXPECT_FALSE(V::lastCompactToast()); // not before the backend took it
    complete.release();
    EXPECT_TRUE(spinUntil([&] { return V::lastCompactToast().has_value(); }));
    EXPECT_EQ(V::lastCompactToast()->message, "Table T-01 marked attended");
    EXPECT_EQ(V::lastCompactToast()->color, QColor(0xFF10B981));
    EXPECT_EQ(backend.count("POST", "/api/v1/waiter-requests/1/complete"), 1);
    settle();

    // The list is replaced by one open call, so attending all has just call 9 to complete, and its
    // reply is registered before the click.
    controller->floor().waiterRequests = QList<RestaurantWaiterRequest>{call("9", "T-09", "Hall", 1)};
    backend.on("POST", "/api/v1/waiter-requests/9/complete", FixtureReply::json(R"({"status": true})"));
    settle();
    ASSERT_TRUE(click(screen, "resolveAllButton"));
    // A notice from the first half is still stored, so the wait has to compare the text;
    // has_value() would be true at once.
    EXPECT_TRUE(spinUntil(
        [&] { return V::lastCompactToast()->message == "All active waiter requests marked as attended"; }, 3000));
}

TEST_F(WaiterViewTest, RefusedAttendKeepsTheCallPendingAndSaysSo)
{
    ScopedClockOverride clock(kNow);
    // The two complete routes and the resolve route below all refuse, so no other way of attending
    // the call can succeed in their place.
    for (const char *path : {"/api/v1/waiter-requests/1/complete", "/api/v1/waiter-requests/complete"})
        backend.on("POST", path, FixtureReply::json(R"({"status": false, "message": "Request not found"})", 404));
    backend.on("PATCH", "/api/v1/waiter-requests/1/resolve",
               FixtureReply::json(R"({"status": false, "message": "Request not found"})", 404));
    auto *screen = open(900);
    // The backend is gone for the reload too: the board keeps its list.
    backend.on("GET", "/api/v1/waiter-requests", FixtureReply::json(R"({"message": "Unauthenticated."})", 401));
    ASSERT_TRUE(click(card(screen, "1"), "markAttendedButton"));
    // The toast carries the backend's own message from the refusal.
    EXPECT_TRUE(spinUntil([&] { return lastToastText() == "Request not found"; }, 3000));
    settle();
    EXPECT_FALSE(V::lastCompactToast());
    ASSERT_TRUE(card(screen, "1"));
    EXPECT_TRUE(one(card(screen, "1"), "markAttendedButton"));
    EXPECT_EQ(labelText(screen, "heroBadge"), "1 Active");
    // Comes from the refused reload: the old list is kept but marked as out of date.
    EXPECT_TRUE(one(screen, "staleNotice"));
    // Attending all, refused: the call stays, and so does the button to try again.
    ASSERT_TRUE(click(screen, "resolveAllButton"));
    // The button is looked up anew on each turn and may be absent or disabled while the attempt
    // runs; the wait ends when it can be pressed again.
    EXPECT_TRUE(spinUntil([&] {
        auto *again = one<QPushButton>(screen, "resolveAllButton");
        return again && again->isEnabled();
    }, 3000));
    EXPECT_EQ(labelText(screen, "heroBadge"), "1 Active");
}

TEST_F(WaiterViewTest, CompactNoticeWaitsForTheToastOnScreen)
{
    ScopedClockOverride clock(kNow);
    auto *screen = open(900);
    // The toast host is static, so it is pointed at this test's window and cleared again at the
    // end.
    ui::Toast::setHost(window.get());
    notice::info(QStringLiteral("Something else"));
    // Without a toast already on screen there would be nothing to wait for and the checks below
    // would prove nothing.
    ASSERT_TRUE(ui::Toast::current());
    screen->_showCompactToast("Bell alert triggered for T-03: Extra Cutlery", QColor(0xFFD97706), "bell");
    settle();
    EXPECT_TRUE(ui::Toast::current()); // not closed
    EXPECT_FALSE(window->findChild<QWidget *>("compactToast"));
    // The compact notice is not dropped: it appears by itself once the other toast has gone.
    EXPECT_TRUE(spinUntil([&] { return window->findChild<QWidget *>("compactToast") != nullptr; }, 6000));
    ui::Toast::setHost(nullptr);
}

TEST_F(WaiterViewTest, OrderSheetChoosesBillSheetOrLocalSummary)
{
    ScopedClockOverride clock(kNow);
    auto *screen = open(900);
    // 1. the request's own order id
    auto own = call("1", "T-01", "Rooftop", 2);
    own.hasActiveOrder = true;
    own.orderTotal = 1650.0;
    // The id comes as text, is read as 12 and opens the bill with the total and table code of the
    // request itself.
    own.orderId = JsonValue("12");
    controller->floor().waiterRequests = QList<RestaurantWaiterRequest>{own};
    settle();
    ASSERT_TRUE(click(card(screen, "1"), "orderButton"));
    ASSERT_EQ(billCalls.size(), 1);
    EXPECT_EQ(billCalls[0].orderId, 12);
    EXPECT_EQ(billCalls[0].total, 1650.0);
    EXPECT_EQ(billCalls[0].table, "T-01");
    const int loads = backend.count("GET", "/api/v1/waiter-requests");
    // Closing the bill reloads the requests, as the bill may have changed what the cards show.
    onBillClosed();
    EXPECT_TRUE(spinUntil([&] { return backend.count("GET", "/api/v1/waiter-requests") > loads; }, 3000));

    // 2. the first order of the same table, exact code
    RestaurantOrder other, first, second;
    // Stands first in the list but differs in letter case, so picking order 40 would mean the
    // codes were compared loosely.
    other.tableCode = QStringLiteral("t-04");
    other.id = QStringLiteral("40");
    first.tableCode = QStringLiteral("T-04");
    first.id = QStringLiteral("57");
    first.orderNumber = QStringLiteral("#57");
    first.total = 880;
    second = first;
    second.id = QStringLiteral("58");
    controller->kitchen().orders = QList<RestaurantOrder>{other, first, second};
    auto request = call("7", "T-04", "Hall", 1);
    // Not a usable id, so the sheet turns to the kitchen's orders for the table. Orders 57 and 58
    // both match "T-04" and the first one wins; total and number are then taken from that order.
    request.orderId = JsonValue("abc");
    screen->_showTableOrderSheet(screen, request);
    ASSERT_EQ(billCalls.size(), 2);
    EXPECT_EQ(billCalls[1].orderId, 57);
    EXPECT_EQ(billCalls[1].total, 880.0);
    EXPECT_EQ(billCalls[1].number, "#57");

    // 3. no running order the bill sheet can open: said so, never a sample bill
    RestaurantOrder paid = first;
    paid.tableCode = QStringLiteral("T-05");
    // Neither order for T-05 can be opened: the first is paid, and the second has an id that is
    // not a number.
    paid.isPaid = true;
    RestaurantOrder local;
    local.tableCode = QStringLiteral("T-05");
    local.id = QStringLiteral("ORD-X");
    controller->kitchen().orders = QList<RestaurantOrder>{paid, local};
    auto fifth = call("8", "T-05", "", 0);
    fifth.orderTotal = 1650.0;
    // The id is a valid number this time, yet it belongs to a paid order, so it must not open the
    // bill either.
    fifth.orderId = JsonValue(QStringLiteral("57")); // the paid order
    screen->_showTableOrderSheet(screen, fifth);
    EXPECT_EQ(billCalls.size(), 2);
    EXPECT_EQ(lastToastText(), "No order found for this table");
    EXPECT_TRUE(OverlayDialog::openDialogs().isEmpty());
}

TEST_F(WaiterViewTest, NoOrderAnywhereShowsNoSampleBill)
{
    ScopedClockOverride clock(kNow);
    auto *screen = open(900);
    auto request = call("5", "T-03", "Rooftop", 3, true);
    // The flag and the total alone are not enough: without an order id or a matching kitchen order
    // there is no bill to open.
    request.hasActiveOrder = true;
    request.orderTotal = 1650.0;
    screen->_showTableOrderSheet(screen, request);
    EXPECT_TRUE(billCalls.isEmpty());
    EXPECT_TRUE(OverlayDialog::openDialogs().isEmpty());
    EXPECT_EQ(lastToastText(), "No order found for this table");
}

TEST_F(WaiterViewTest, RaiseCallSheetChoicesAndRing)
{
    ScopedClockOverride clock(kNow);
    // Same path as the board's load but another method, so the list reply and the ring reply do
    // not replace each other.
    backend.on("POST", "/api/v1/waiter-requests", FixtureReply::json(R"({"status": true})"));
    auto *screen = open(900);
    auto items = [](QComboBox *c) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    };
    // No tables loaded: nothing invented to ring.
    ASSERT_TRUE(click(screen, "simulateCallButton"));
    auto *sheet = openDialog("RaiseCallSheet");
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(items(one<QComboBox>(sheet, "tableChoice")).isEmpty());
    EXPECT_FALSE(one<QPushButton>(sheet, "ringBellButton")->isEnabled());
    EXPECT_TRUE(one(sheet, "noTablesNote"));
    sheet->reject();
    settle();

    // The POS tables, each table once, with their own areas.
    PosTable a, b, c;
    a.tableCode = QStringLiteral("A1");
    a.areaName = QStringLiteral("Patio");
    // A full copy with the same code and area, so the sheet must merge it with the first: three
    // tables give two entries.
    b = a;
    c.tableCode = QStringLiteral("L3");
    c.areaName = QStringLiteral("Lake View");
    c.id = 33;
    controller->pos().posTables = QList<PosTable>{a, b, c};
    screen->_showRaiseCallSheet(screen);
    sheet = openDialog("RaiseCallSheet");
    EXPECT_EQ(items(one<QComboBox>(sheet, "tableChoice")), (QStringList{"A1", "L3"}));
    EXPECT_EQ(items(one<QComboBox>(sheet, "areaChoice")), (QStringList{"Patio", "Lake View"}));
    EXPECT_EQ(one<QComboBox>(sheet, "typeChoice")->currentText(), "Water & Glasses");
    // Choosing a table moves the area along with it, from Patio to Lake View.
    one<QComboBox>(sheet, "tableChoice")->setCurrentIndex(1);
    EXPECT_EQ(one<QComboBox>(sheet, "areaChoice")->currentText(), "Lake View");
    one<QComboBox>(sheet, "typeChoice")->setCurrentIndex(2);
    one<QPushButton>(sheet, "ringBellButton")->click();
    // On the board at once, without an invented waiter or bill.
    ASSERT_FALSE(controller->floor().waiterRequests.value().isEmpty());
    const auto placed = controller->floor().waiterRequests.value().first();
    EXPECT_EQ(placed.tableCode, "L3");
    EXPECT_EQ(placed.areaName, "Lake View");
    EXPECT_FALSE(placed.assignedWaiter);
    EXPECT_FALSE(placed.hasActiveOrder);
    EXPECT_FALSE(placed.orderTotal);
    // The notice follows the backend's acceptance.
    EXPECT_TRUE(spinUntil([&] { return V::lastCompactToast().has_value(); }, 3000));
    EXPECT_EQ(V::lastCompactToast()->message, "Bell alert triggered for L3: Extra Cutlery");
    // The same colour the request looks give for "Extra Cutlery", the third entry in the type
    // list.
    EXPECT_EQ(V::lastCompactToast()->color, QColor(0xFFD97706));
    settle();

    // Two tables of one code in two areas are two entries, named with their
    // areas, and the call goes to the table chosen, by its id.
    PosTable rooftop = a;
    // Copied from the Patio table, so code "A1" is shared and only the area and this id tell the
    // two apart.
    rooftop.id = 44;
    rooftop.areaName = QStringLiteral("Rooftop");
    controller->pos().posTables = QList<PosTable>{a, rooftop};
    screen->_showRaiseCallSheet(screen);
    sheet = openDialog("RaiseCallSheet");
    ASSERT_TRUE(sheet);
    EXPECT_EQ(items(one<QComboBox>(sheet, "tableChoice")), (QStringList{"A1 (Patio)", "A1 (Rooftop)"}));
    one<QComboBox>(sheet, "tableChoice")->setCurrentIndex(1);
    EXPECT_EQ(one<QComboBox>(sheet, "areaChoice")->currentText(), "Rooftop");
    one<QPushButton>(sheet, "ringBellButton")->click();
    ASSERT_FALSE(controller->floor().waiterRequests.value().isEmpty());
    const auto rung = controller->floor().waiterRequests.value().first();
    // The area in brackets belongs to the entry's label only; the request keeps the plain code and
    // relies on the id to name the table.
    EXPECT_EQ(rung.tableCode, "A1");
    ASSERT_TRUE(rung.tableId);
    EXPECT_EQ(rung.tableId->toString(), "44");
    settle();
}

} // namespace dinevo::test
