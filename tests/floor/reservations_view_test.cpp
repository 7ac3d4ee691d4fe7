// Reservations screen: status matching, date ranges, counts, the card, the
// status selector, table assignment, delete and the new reservation form.

#include "floor_fixture.h"

#include "platform/clock.h"
#include "restaurant/controllers/stores/floor_store.h"
#include "restaurant/views/reservations/restaurant_reservations_view.h"

#include <QDateEdit>

#include <nlohmann/json.hpp>

namespace dinevo::test {
namespace {

using V = RestaurantReservationsView;

// Fills in what the rule tests leave alone, so each call states just the id, name, time and status
// that matter. The phone keeps its inner space on purpose of the search test: "450 12" matches
// across it, and so finds each booking built here. No table and no formatted date or time are set.
RestaurantReservation booking(QString id, QString name, QDateTime when, QString status = QStringLiteral("Confirmed"))
{
    RestaurantReservation r;
    r.id = id;
    r.customerName = name;
    r.customerPhone = QStringLiteral("98450 12345");
    r.reservationDateTime = when;
    r.status = status;
    r.partySize = 2;
    return r;
}

// A Sunday, mid-afternoon.
const QDateTime kSunday(QDate(2026, 3, 15), QTime(15, 0));

// Order matters for users of this fixture: pin the clock, script the replies, then call open(),
// because showing the screen starts its loads. Replies scripted later for the same path replace
// the earlier ones, which several tests use to change an answer once the screen is up.
class ReservationsViewTest : public FloorFixture {
protected:
    // The caller chooses the reservations reply; the tables are fixed at T1 (id 11, 2 seats) and
    // T2 (id 12, 6 seats), the ids that the request bodies are checked against later.
    void scriptList(const QByteArray &reply)
    {
        backend.on("GET", "/api/v1/reservations", FixtureReply::json(reply));
        backend.on("GET", "/api/v1/pos/tables", FixtureReply::json(R"({"status": true, "tables": [
            {"id": 11, "table_code": "T1", "area_name": "Hall", "seating_capacity": 2},
            {"id": 12, "table_code": "T2", "area_name": "Hall", "seating_capacity": 6}]})"));
        // This second table route refuses, so the two tables above are the ones that the
        // assignment sheet and the booking form offer.
        backend.on("GET", "/api/v1/tables", FixtureReply::json(R"({"status": false})"));
    }
    // The scroll page inside the window owns the screen, so the returned pointer dies with the
    // window: on window.reset(), at teardown, or when open() is called again.
    V *open(int width)
    {
        auto *screen = host(new V(controller->floor(), controller->pos(), controller->session()), width);
        // Both conditions are needed. A loading flag that reads false can also mean that loading
        // has not begun, so the wait also asks for proof that the tables request went out.
        spinUntil([&] { return !controller->floor().isReservationsLoading.value() && backend.count("GET", "/api/v1/pos/tables") > 0; },
                  5000);
        settle();
        return screen;
    }
    // Looks cards up by their reservationId property, compared as text, so the JSON id 1 is found
    // as "1". Visibility is not checked, unlike in named(). Rebuilt cards make old pointers stale,
    // so tests look a card up again after each change.
    QWidget *card(QWidget *screen, const QString &id)
    {
        for (auto *w : screen->findChildren<QWidget *>("floorCard"))
            if (w->property("reservationId").toString() == id)
                return w;
        return nullptr;
    }
};

// The figures disagree with the rows on purpose: checked_in is 7 while one row is seated, and the
// zeros stand beside real rows, which shows whether a number came from the summary or from
// counting. The rows are out of date order, and they vary in table, phone code, email, party size
// and status spelling.
const char *kList = R"({"status": true, "summary": {"total": 0, "confirmed": 0, "checked_in": 7, "cancelled": 0},
  "reservations": [
    {"id": 1, "customer_name": "Asha Rao", "customer_phone": "9845012345", "phone_code": "44", "party_size": 4, "table_code": "T2",
     "reservation_date_time": "2026-03-15T19:30:00", "status": "Confirmed", "special_requests": "Window side",
     "slot_type": "Dinner"},
    {"id": 2, "customer_name": "Vikram", "customer_phone": "9000000002", "party_size": 2,
     "reservation_date_time": "2026-03-15T13:00:00", "status": "Seated", "customer_email": "vik@example.com"},
    {"id": 3, "customer_name": "Neha", "customer_phone": "9000000003", "party_size": 1,
     "reservation_date_time": "2026-03-20T20:00:00", "status": "No Show", "formatted_date": "20 Mar"},
    {"id": 4, "customer_name": "Old", "customer_phone": "9000000004",
     "reservation_date_time": "2026-03-01T20:00:00", "status": "canceled"}]})";

} // namespace

// These rules are static or free functions, so they are tested without a window, a backend or a
// clock.
TEST(ReservationRules, StatusMatching)
{
    struct Case {
        const char *status;
        const char *filter;
        bool match;
    };
    // Filter keys are written with underscores, while stored statuses may differ in case, use a
    // space, a hyphen or no separator, or spell "canceled" with one l. "Seated" counts as checked
    // in. A no-show stays out of the Cancelled filter, although the cancelled headline figure
    // includes it.
    const QList<Case> cases{{"Anything", "all", true},          {"Seated", "Checked_In", true},
                            {"checked in", "Checked_In", true}, {"canceled", "Cancelled", true},
                            {"cancelled", "Cancelled", true},   {"No Show", "No_Show", true},
                            {"noshow", "No_Show", true},        {"no-show", "No_Show", true},
                            {"confirmed", "Confirmed", true},   {"Pending", "Confirmed", false},
                            {"No_Show", "Cancelled", false}};
    for (const auto &c : cases)
        EXPECT_EQ(V::_matchesStatus(c.status, c.filter), c.match) << c.status << " / " << c.filter;
    EXPECT_EQ(V::statusBadgeLabel("Seated"), "Checked In");
    // One word set in one case for a status, whatever case it is stored in.
    for (const auto &[stored, shown] : QList<QPair<QString, QString>>{{"confirmed", "Confirmed"},
                                                                       {"PENDING", "Pending"},
                                                                       {"no_show", "No Show"},
                                                                       {"canceled", "Cancelled"},
                                                                       {"checked_in", "Checked In"},
                                                                       {"waiting_list", "Waiting List"}})
        EXPECT_EQ(V::statusBadgeLabel(stored), shown) << stored.toStdString();
    // QColor built from a QRgb ignores the alpha byte, so these compare red, green and blue only.
    // The lower-case "confirmed" shows that the colour, like the label, does not depend on how the
    // status is cased.
    EXPECT_EQ(_statusColor("Seated"), QColor(0xFF3B82F6));
    EXPECT_EQ(_statusColor("confirmed"), QColor(0xFF64748B));
    EXPECT_EQ(V::statusToastLabel("No_Show"), "No Show");
    // Noon is the edge case of the 12-hour clock: 12:30 PM stays at hour 12, while 09:00 PM gains
    // twelve hours and becomes 21:00.
    EXPECT_EQ(V::slotTime("12:30 PM"), QTime(12, 30));
    EXPECT_EQ(V::slotTime("09:00 PM"), QTime(21, 0));
}

// A Sunday is the telling day for weeks that run Monday to Sunday: the current week then lies
// wholly behind today and the next one starts tomorrow.
TEST(ReservationRules, DateRangesOnASunday)
{
    const QDate today = kSunday.date();
    struct Case {
        const char *key;
        int firstDay; // offsets from today, inclusive
        int lastDay;
    };
    // With today at 15 March, currentWeek runs from the 9th to the 15th and nextWeek from the 16th
    // to the 22nd. last7Days runs from the 8th to the 16th, both ends included, so tomorrow is
    // accepted too.
    const QList<Case> cases{{"today", 0, 0},        {"tomorrow", 1, 1},    {"currentWeek", -6, 0},
                            {"nextWeek", 1, 7},     {"last7Days", -7, 1}};
    for (const auto &c : cases) {
        // Sweeping past both ends of each range catches one that is too wide as well as one that
        // is too narrow. The furthest edges are -7 and 7, which leaves three days outside on
        // either side.
        for (int d = -10; d <= 10; ++d) {
            const bool expected = d >= c.firstDay && d <= c.lastDay;
            EXPECT_EQ(V::inDateRange(today.addDays(d), c.key, today), expected) << c.key << " " << d;
        }
    }
    EXPECT_TRUE(V::inDateRange(QDate(2026, 3, 1), "currentMonth", today));
    EXPECT_FALSE(V::inDateRange(QDate(2026, 4, 1), "currentMonth", today));
}

TEST(ReservationRules, FilterSearchSortAndCounts)
{
    // By time these run b (14:00), d (15:00), a (16:00), then c on Monday, which differs from the
    // order they are listed in, so a result left unsorted would fail.
    const QList<RestaurantReservation> list{booking("a", "Zoya", kSunday.addSecs(3600)),
                                            booking("b", "ASHA", kSunday.addSecs(-3600), "Pending"),
                                            booking("c", "Ravi", kSunday.addDays(1), "Cancelled"),
                                            booking("d", "Mo", kSunday, "No_Show")};
    // Joining the ids in order lets one comparison check both which bookings were kept and how
    // they were sorted.
    auto ids = [](const QList<RestaurantReservation> &l) {
        QStringList out;
        for (const auto &r : l)
            out << r.id;
        return out.join(',');
    };
    // The arguments are the list, date key, status key, search text and today. The Monday booking
    // c drops out and the other three come back earliest first.
    EXPECT_EQ(ids(V::filteredList(list, "today", "all", "", kSunday.date())), "b,d,a");
    // The search text is already lower case here, the form in which the screen keeps its query,
    // and it still has to find the stored "ASHA".
    EXPECT_EQ(ids(V::filteredList(list, "all", "all", "asha", kSunday.date())), "b");
    EXPECT_EQ(ids(V::filteredList(list, "all", "all", "450 12", kSunday.date())), "b,d,a,c"); // part of the phone
    // The date and status filters must both hold: c is the only booking on Monday and it is
    // cancelled.
    EXPECT_EQ(ids(V::filteredList(list, "tomorrow", "Cancelled", "", kSunday.date())), "c");

    // A non-zero summary figure wins even against the list: pending gives 9 although b alone is
    // pending. A zero or missing one falls back to counting, so confirmed gives 1 (a) and
    // cancelled gives 2 (c and d).
    QMap<QString, int> summary{{"confirmed", 0}, {"pending", 9}};
    EXPECT_EQ(V::heroFigure("confirmed", summary, list), 1); // a zero gives way to the count
    EXPECT_EQ(V::heroFigure("pending", summary, list), 9);
    EXPECT_EQ(V::heroFigure("cancelled", summary, list), 2); // no-shows included
    EXPECT_EQ(V::heroFigure("total", {}, list), 4);
    // Both breakpoints belong to the wider layout: 1150 already has three columns and 720 already
    // has two, one pixel less drops a column.
    EXPECT_EQ(V::listColumns(1150), 3);
    EXPECT_EQ(V::listColumns(1149), 2);
    EXPECT_EQ(V::listColumns(720), 2);
    EXPECT_EQ(V::listColumns(719), 1);

    // The backend's ready-made wording is used only when the date and the time both come with it;
    // with one of them missing, the text is built from reservationDateTime, so the two styles are
    // not mixed.
    auto r = booking("x", "X", QDateTime(QDate(2026, 3, 5), QTime(19, 30)));
    EXPECT_EQ(r.whenText(), "05 Mar, 07:30 PM");
    r.formattedDate = QStringLiteral("5th March");
    EXPECT_EQ(r.whenText(), "05 Mar, 07:30 PM"); // only one of the two
    r.formattedTime = QStringLiteral("7:30 pm");
    EXPECT_EQ(r.whenText(), "5th March, 7:30 pm");
}

TEST_F(ReservationsViewTest, ShowsCardsChipsAndTiles)
{
    // Pinned before the screen is built, so what it works out from today during its first load
    // already uses this Sunday. The override lasts until the test ends.
    ScopedClockOverride clock(kSunday);
    scriptList(kList);
    auto *screen = open(1150);
    // Exactly one request each: opening the screen must load its data without asking twice.
    EXPECT_EQ(backend.count("GET", "/api/v1/reservations"), 1);
    EXPECT_EQ(backend.count("GET", "/api/v1/pos/tables"), 1); // the assignment sheet needs tables
    EXPECT_EQ(one(screen, "reservationsList")->property("columns").toInt(), 3);

    // Sorted by date-time; "canceled" (1 Mar) first.
    QStringList order;
    // Cards that are hidden or carry no reservation id are skipped. findChildren walks the object
    // tree, so this reads the order of the card widgets, not their positions on the screen.
    for (auto *w : screen->findChildren<QWidget *>("floorCard"))
        if (w->isVisible() && !w->property("reservationId").toString().isEmpty())
            order << w->property("reservationId").toString();
    EXPECT_EQ(order, (QStringList{"4", "2", "1", "3"}));

    auto *asha = card(screen, "1");
    EXPECT_EQ(labelText(asha, "tableBadge"), "T2");
    EXPECT_TRUE(one(asha, "changeTableButton"));
    EXPECT_EQ(labelText(asha, "partyLabel"), "4 Guests");
    EXPECT_EQ(labelText(asha, "timeLabel"), "15 Mar, 07:30 PM");
    EXPECT_EQ(labelText(asha, "specialRequests"), "Window side");
    // The number with the code it was booked with, as the customers list writes it.
    EXPECT_EQ(labelText(asha, "contactLine"), "+44 9845012345");
    EXPECT_EQ(labelText(card(screen, "2"), "statusBadge"), "Checked In");
    // This row has no phone_code, so the number appears without a plus prefix, and the email
    // follows it after a dot.
    EXPECT_EQ(labelText(card(screen, "2"), "contactLine"), "9000000002 · vik@example.com");
    // Without a table the card offers the set button; booking 1, which has T2, offers the change
    // button instead.
    EXPECT_TRUE(one(card(screen, "2"), "setTableButton"));
    // The selector shows the stored status as chosen, whatever its case.
    for (const auto &[id, shown] : QList<QPair<QString, QString>>{{"2", "Checked In"}, {"3", "No Show"}, {"4", "Cancelled"}}) {
        EXPECT_EQ(one<QComboBox>(card(screen, id), "statusSelector")->currentText(), shown) << id.toStdString();
        EXPECT_EQ(labelText(card(screen, id), "statusBadge"), shown) << id.toStdString();
    }
    EXPECT_EQ(one<QComboBox>(asha, "statusSelector")->currentText(), "Confirmed");

    // Chips count the loaded rows through the status filter and ignore the summary: Checked_In
    // gives 1 here although the summary says 7.
    auto chip = [&](const QString &v) { return one(screen, "statusChip_" + v)->property("count").toInt(); };
    EXPECT_EQ(chip("all"), 4);
    EXPECT_EQ(chip("Checked_In"), 1);
    EXPECT_EQ(chip("Cancelled"), 1);
    EXPECT_EQ(chip("No_Show"), 1);
    QMap<QString, int> tiles;
    // Tiles follow the headline rule instead. Total is 0 in the summary, so the 4 rows are
    // counted; Cancelled is also 0 and counts the "canceled" row plus the no-show, giving 2 where
    // the chip of the same name gives 1.
    for (auto *t : named(screen, "metricTile"))
        tiles[t->property("label").toString()] = t->property("figure").toInt();
    EXPECT_EQ(tiles.value("Total Bookings"), 4);
    EXPECT_EQ(tiles.value("Checked In"), 7); // the summary's own figure
    EXPECT_EQ(tiles.value("Cancelled"), 2);
    look("reservations_1150");
    // 700 lies below the 720 breakpoint, so the open screen must rearrange itself into one column
    // on resize, without being built again.
    window->resize(700, 900);
    settle();
    EXPECT_EQ(one(screen, "reservationsList")->property("columns").toInt(), 1);
    look("reservations_700");
}

// An empty page has two meanings with different texts: there are no bookings at all, or the
// current filters hide those that exist. Only the second offers the way out.
TEST_F(ReservationsViewTest, EmptyStatesAndShowAll)
{
    ScopedClockOverride clock(kSunday);
    scriptList(R"({"status": true, "reservations": []})");
    auto *screen = open(900);
    EXPECT_EQ(labelText(screen, "emptyTitle"), "No reservations found");
    EXPECT_EQ(labelText(screen, "emptyLine"), "Tap \"Sync\" or create a new reservation to get started.");
    EXPECT_FALSE(one(screen, "showAllButton"));

    // Writing straight to the store skips the backend, and the screen has to follow the change.
    // The booking falls on 14 April, outside the "today" filter set next.
    controller->floor().reservations = QList<RestaurantReservation>{booking("9", "Lata", kSunday.addDays(30))};
    settle();
    screen->setDateFilter("today");
    // The search alone would match Lata, so the date filter is what hides the booking. The spaces
    // and capitals check that the query is trimmed and lower-cased before use.
    screen->searchField()->setText("  LATA ");
    settle();
    EXPECT_EQ(screen->searchQuery(), "lata");
    EXPECT_EQ(labelText(screen, "emptyTitle"), "No reservations match this filter");
    EXPECT_EQ(labelText(screen, "emptyLine"), "1 booking(s) exist in other dates or statuses.");
    // One click must clear the date filter, the status filter and the search text together;
    // leaving the date filter in place would keep the booking hidden.
    ASSERT_TRUE(click(screen, "showAllButton"));
    settle();
    EXPECT_EQ(screen->dateFilter(), "all");
    EXPECT_EQ(screen->statusFilter(), "all");
    EXPECT_EQ(screen->searchField()->text(), "");
    EXPECT_TRUE(card(screen, "9"));
}

TEST_F(ReservationsViewTest, StatusSelectorAssignAndDelete)
{
    ScopedClockOverride clock(kSunday);
    scriptList(kList);
    backend.on("PUT", "/api/v1/reservations/1", FixtureReply::json(R"({"status": true})"));
    backend.on("PUT", "/api/v1/reservations/2", FixtureReply::json(R"({"status": true})"));
    // The refusal sits in the body's status field, so the delete has to be judged by that field
    // and undone.
    backend.on("DELETE", "/api/v1/reservations/3", FixtureReply::json(R"({"status": false})"));
    auto *screen = open(1150);

    auto *selector = one<QComboBox>(card(screen, "2"), "statusSelector");
    // Qt emits activated only when the user picks an entry, not when code sets the index, so the
    // test emits it to stand for the user's choice. Index 1 is the Checked In entry.
    selector->setCurrentIndex(1);
    emit selector->activated(1);
    EXPECT_TRUE(spinUntil([&] { return lastToastText() == "Reservation updated to Checked In"; }, 3000));
    EXPECT_EQ(backend.count("PUT", "/api/v1/reservations/2"), 1);
    // The body holds the status alone, in its underscore form rather than the label shown to the
    // user.
    EXPECT_TRUE(jsonEquals(backend.last("PUT", "/api/v1/reservations/2")->body, R"({"reservation_status": "Checked_In"})"));
    settle();

    // The sheet of a booking with a table: its tile highlighted, unassign offered.
    ASSERT_TRUE(click(card(screen, "1"), "changeTableButton"));
    auto *sheet = openDialog("AssignTableSheet");
    ASSERT_TRUE(sheet);
    EXPECT_EQ(labelText(sheet, "dialogTitle"), "Change Assigned Table");
    EXPECT_EQ(labelText(sheet, "dialogSubtitle"), "Asha Rao (4 Guests) · 07:30 PM");
    QStringList selected;
    QList<QPushButton *> tiles = named<QPushButton>(sheet, "tableTile");
    for (auto *t : tiles)
        if (t->property("selected").toBool())
            selected << t->property("tableCode").toString();
    EXPECT_EQ(tiles.size(), 2);
    EXPECT_EQ(selected, QStringList{"T2"});
    // Tapping a tile assigns the table at once, with no separate confirm step. The first tile is
    // T1, whose id 11 is sent as a string.
    tiles.first()->click();
    EXPECT_TRUE(spinUntil([&] { return lastToastText() == "Table T1 assigned to Asha Rao"; }, 3000));
    EXPECT_EQ(backend.count("PUT", "/api/v1/reservations/1"), 1);
    EXPECT_TRUE(jsonEquals(backend.last("PUT", "/api/v1/reservations/1")->body, R"({"table_id": "11"})"));
    settle();

    ASSERT_TRUE(click(card(screen, "1"), "changeTableButton"));
    ASSERT_TRUE(click(openDialog("AssignTableSheet"), "unassignButton"));
    EXPECT_TRUE(spinUntil([&] { return lastToastText() == "Table unassigned from reservation"; }, 3000));
    // Assigning and unassigning go to the same path, so the count is now 2. Unassigning sends
    // table_id as an explicit null rather than leaving the key out.
    EXPECT_EQ(backend.count("PUT", "/api/v1/reservations/1"), 2);
    EXPECT_TRUE(jsonEquals(backend.last("PUT", "/api/v1/reservations/1")->body, R"({"table_id": null})"));
    settle();

    // Delete: the card goes at once and comes back when the backend refuses,
    // with the failure told, never "Reservation cancelled".
    ASSERT_TRUE(click(card(screen, "3"), "deleteReservationButton"));
    auto *confirm = openDialog("DeleteReservationDialog");
    EXPECT_EQ(labelText(confirm, "deleteMessage"), "Are you sure you want to remove the booking for Neha (1 Guest)?");
    // Clicked directly, not through click(), which settles afterwards: the refusal could then
    // arrive and restore the booking before the next check sees it gone.
    one<QPushButton>(confirm, "cancelBookingButton")->click();
    EXPECT_EQ(std::count_if(controller->floor().reservations.value().begin(), controller->floor().reservations.value().end(),
                            [](const auto &r) { return r.id == "3"; }),
              0);
    EXPECT_TRUE(spinUntil([&] { return lastToastText() == "Failed to cancel reservation"; }, 3000));
    settle();
    EXPECT_TRUE(card(screen, "3"));
    // The whole history is searched, because an early success message followed by the failure
    // would not show in the last toast.
    for (const auto &t : notice::history())
        EXPECT_NE(t.text, "Reservation cancelled");
}

// A status change that did not go through says what kept it: the backend's
// words, else the screen's own failure text; the card shows the status it
// had. One answered after a sign-out says nothing at all.
TEST_F(ReservationsViewTest, AStatusChangeThatDidNotGoThroughSaysWhatKeptIt)
{
    ScopedClockOverride clock(kSunday);
    const QString path = QStringLiteral("/api/v1/reservations/2");
    struct Case {
        const char *name;
        // Held as a function so that the reply is scripted inside the loop, once the screen is
        // open, and not when the table of cases is built.
        std::function<void()> serve;
        QString said; // the one error toast; "" none at all
        bool signOutMeanwhile = false;
    };
    const Case cases[] = {
        {"refused in words",
         [&] { backend.on("PUT", path, FixtureReply::json(R"({"status": false, "message": "Too late to change"})", 422)); },
         QStringLiteral("Too late to change")},
        {"refused without words", [&] { backend.on("PUT", path, FixtureReply::json(R"({"status": false})")); },
         QStringLiteral("Failed to update reservation")},
        {"server error", [&] { backend.on("PUT", path, FixtureReply::text(502, "<html>Bad gateway</html>")); }, {}},
        {"answered after a sign-out", [&] { backend.on("PUT", path, FixtureReply::json(R"({"status": true})")); }, {},
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one fixture, so each starts by dropping the state left by the one
        // before; the list is then scripted again and open() replaces the window.
        controller->resetScopedState();
        scriptList(kList);
        auto *screen = open(1150);
        c.serve();
        // Cleared after loading, so the later count of one covers just the toasts caused by this
        // status change.
        notice::clearHistory();
        // The hold has to be in place before the selector fires, or the answer could arrive before
        // the sign-out. Cases without a sign-out leave this empty and get their reply normally.
        std::optional<HeldReplies> held;
        if (c.signOutMeanwhile)
            held = backend.hold("PUT", path);
        auto *selector = one<QComboBox>(card(screen, "2"), "statusSelector");
        ASSERT_TRUE(selector);
        selector->setCurrentIndex(1);
        emit selector->activated(1);
        if (held) {
            // The order makes the answer late: the request is out, the state is reset, and then
            // the reply is let go.
            ASSERT_TRUE(held->waitForRequest());
            controller->resetScopedState(); // signed out meanwhile
            held->release();
            // A missing toast proves nothing until the answer has been handled, so the test waits
            // for the network to fall idle before it looks.
            ASSERT_TRUE(spinUntil([&] { return networkIdle(); }));
            settle();
            EXPECT_TRUE(notice::history().isEmpty()) << lastToastText().toStdString();
            continue;
        }
        // Waits for the first toast, then settles so that a second one for the same failure would
        // also be counted.
        ASSERT_TRUE(spinUntil([&] { return !notice::history().isEmpty(); }));
        settle();
        ASSERT_EQ(notice::history().size(), 1);
        EXPECT_EQ(notice::history().first().kind, ToastKind::error);
        // An empty text leaves the wording unchecked: the server error case must still raise
        // exactly one error toast.
        if (!c.said.isEmpty())
            EXPECT_EQ(notice::history().first().text, c.said);
        for (const auto &booking : controller->floor().reservations.value())
            if (booking.id == "2")
                EXPECT_EQ(booking.status, QStringLiteral("Seated"));
    }
}

// On a narrow window the tiles wrap onto more rows; the sheet grows to show
// every one of them instead of cutting the last row off.
TEST_F(ReservationsViewTest, AssignSheetShowsEveryTileWhenNarrow)
{
    ScopedClockOverride clock(kSunday);
    scriptList(kList);
    auto *screen = open(420);
    QList<RestaurantTable> tables;
    for (int i = 1; i <= 7; ++i) {
        RestaurantTable t;
        t.id = QString::number(100 + i);
        t.tableCode = QStringLiteral("T%1").arg(i);
        t.seatingCapacity = 4;
        tables << t;
    }
    // Set after open() has finished loading, so these seven tables, T1 to T7 with ids 101 to 107,
    // replace the two scripted ones instead of being overwritten by them.
    controller->floor().tables = tables;
    settle();
    ASSERT_TRUE(click(card(screen, "1"), "changeTableButton"));
    auto *sheet = openDialog("AssignTableSheet");
    ASSERT_TRUE(sheet);
    settle();
    const QRect cardRect = sheet->card()->rect();
    const QList<QPushButton *> tiles = named<QPushButton>(sheet, "tableTile");
    ASSERT_EQ(tiles.size(), 7);
    for (auto *tile : tiles) {
        // Moves the tile's rectangle into the card's coordinates so that the two can be compared.
        // The whole tile must fit: one cut off at the bottom edge fails even though it counts as
        // visible.
        const QRect r(tile->mapTo(sheet->card(), QPoint(0, 0)), tile->size());
        EXPECT_TRUE(cardRect.contains(r)) << tile->property("tableCode").toString().toStdString();
    }
    // Booking 1 has a table, so the unassign button is offered and must stay within the grown card
    // as well.
    auto *unassign = one<QPushButton>(sheet, "unassignButton");
    ASSERT_TRUE(unassign);
    EXPECT_TRUE(cardRect.contains(QRect(unassign->mapTo(sheet->card(), QPoint(0, 0)), unassign->size())));
    look("reservation_assign_sheet_420");
    sheet->reject();
    settle();
}

TEST_F(ReservationsViewTest, NewReservationValidatesAndSendsTheBooking)
{
    ScopedClockOverride clock(kSunday);
    scriptList(R"({"status": true, "reservations": []})");
    // The reply carries both a general message and a reason for one field; the toast expected
    // below is the field's reason, not "No".
    backend.on("POST", "/api/v1/reservations", FixtureReply::json(R"({"status": false, "message": "No",
        "errors": {"date": ["The date must be a date after yesterday."]}})", 422));
    auto *screen = open(900);
    ASSERT_TRUE(click(screen, "newReservationButton"));
    auto *form = openDialog("NewReservationSheet");
    ASSERT_TRUE(form);
    look("new_reservation");
    // A name of spaces counts as empty. The name is checked before the phone, and each failed
    // check shows its own message and leaves the sheet open.
    one<QLineEdit>(form, "guestNameField")->setText("   ");
    ASSERT_TRUE(click(form, "confirmReservationButton"));
    EXPECT_EQ(lastToastText(), "Please enter guest name");
    one<QLineEdit>(form, "guestNameField")->setText(" Meera ");
    ASSERT_TRUE(click(form, "confirmReservationButton"));
    EXPECT_EQ(lastToastText(), "Please enter contact phone");
    EXPECT_TRUE(openDialog("NewReservationSheet"));

    // The spaces around the phone are dropped on sending, and a blank email is left out of the
    // body altogether.
    one<QLineEdit>(form, "phoneField")->setText(" 98450 ");
    one<QLineEdit>(form, "emailField")->setText("   ");
    ASSERT_TRUE(click(form, "party_1"));
    settle();
    // Picking a midday slot does not change the meal: the booking is sent with time 12:30:00 and
    // slot_type still at its default, Dinner.
    ASSERT_TRUE(click(form, "slot_12:30 PM"));
    settle();
    auto *table = one<QComboBox>(form, "tableSelector");
    // Three entries for two tables: one comes before them, so index 2 is T2 and the booking
    // carries its id, 12.
    ASSERT_EQ(table->count(), 3);
    EXPECT_EQ(table->itemText(2), "Table T2 · Hall (6 seats)");
    table->setCurrentIndex(2);
    emit table->activated(2);
    // Clicked without settling, so the button can be seen disabled before the answer is processed;
    // that state keeps a second click from sending the booking twice.
    one<QPushButton>(form, "confirmReservationButton")->click();
    EXPECT_FALSE(one<QPushButton>(form, "confirmReservationButton")->isEnabled()); // busy until the answer
    // Refused: the backend's reason, no booking listed, and the sheet keeps
    // everything typed for another try.
    EXPECT_TRUE(spinUntil([&] { return lastToastText() == "The date must be a date after yesterday."; }, 3000));
    EXPECT_TRUE(controller->floor().reservations.value().isEmpty());
    // The same pointer means that the original sheet stayed open, not that a new one was filled in
    // again. The fields keep their raw text, spaces included, although trimmed values were sent.
    ASSERT_EQ(openDialog("NewReservationSheet"), form);
    EXPECT_EQ(one<QLineEdit>(form, "guestNameField")->text(), " Meera ");
    EXPECT_EQ(one<QLineEdit>(form, "phoneField")->text(), " 98450 ");
    EXPECT_TRUE(one<QPushButton>(form, "party_1")->isChecked());
    EXPECT_EQ(one<QComboBox>(form, "tableSelector")->currentIndex(), 2);
    EXPECT_TRUE(one<QPushButton>(form, "confirmReservationButton")->isEnabled());
    // One request in total, which also shows that the two attempts stopped by validation sent
    // nothing.
    EXPECT_EQ(backend.count("POST", "/api/v1/reservations"), 1);
    EXPECT_TRUE(jsonEquals(backend.last("POST", "/api/v1/reservations")->body,
                           R"({"table_id": "12", "customer_name": "Meera", "customer_phone": "98450", "phone_code": "91", "party_size": 1,
                               "slot_type": "Dinner", "date": "2026-03-15", "time": "12:30:00",
                               "reservation_status": "Confirmed"})"))
        << backend.last("POST", "/api/v1/reservations")->body.toStdString();
}

// Two areas may each have a T1: the picker names each table's area, and the
// booking goes to the table chosen, by its id.
TEST_F(ReservationsViewTest, TwoTablesOfOneCodeAreToldApartByAreaAndBookedByTheirIds)
{
    ScopedClockOverride clock(kSunday);
    scriptList(R"({"status": true, "reservations": []})");
    // Replaces the tables from scriptList, and must do so before open() loads them. Both tables
    // have the code T1; the area, seats and id differ.
    backend.on("GET", "/api/v1/pos/tables", FixtureReply::json(R"({"status": true, "tables": [
        {"id": 11, "table_code": "T1", "area_name": "Main Dining", "seating_capacity": 6},
        {"id": 14, "table_code": "T1", "area_name": "Rooftop", "seating_capacity": 4}]})"));
    backend.on("POST", "/api/v1/reservations", FixtureReply::json(R"({"status": true})"));
    auto *screen = open(900);
    screen->_showNewReservationModal(screen);
    auto *form = openDialog("NewReservationSheet");
    ASSERT_TRUE(form);
    auto *table = one<QComboBox>(form, "tableSelector");
    ASSERT_EQ(table->count(), 3);
    EXPECT_EQ(table->itemText(1), "Table T1 · Main Dining (6 seats)");
    EXPECT_EQ(table->itemText(2), "Table T1 · Rooftop (4 seats)");
    table->setCurrentIndex(2);
    emit table->activated(2);
    one<QLineEdit>(form, "guestNameField")->setText("Ravi");
    one<QLineEdit>(form, "phoneField")->setText("7700900123");
    auto *code = one<QComboBox>(form, "codePicker"); // a foreign guest's number keeps its code
    // Chosen by its text, so the test does not depend on where the code stands in the list. The
    // plus belongs to the display only: "44" is sent.
    code->setCurrentIndex(code->findText("+44"));
    ASSERT_TRUE(click(form, "confirmReservationButton"));
    ASSERT_TRUE(spinUntil([&] { return backend.count("POST", "/api/v1/reservations") == 1; }));
    const Json sent = backend.last("POST", "/api/v1/reservations")->json();
    // Looking the table up by its code could have given 11, the first T1; 14 shows that the chosen
    // entry's own id was used.
    EXPECT_EQ(sent["table_id"], "14");
    EXPECT_EQ(sent["phone_code"], "44");
}

// The booking belongs to the floor, not to the sheet: answered after the
// page and its sheet went, it is still announced.
TEST_F(ReservationsViewTest, BookingAnsweredAfterThePageWentIsStillAnnounced)
{
    ScopedClockOverride clock(kSunday);
    scriptList(R"({"status": true, "reservations": []})");
    backend.on("POST", "/api/v1/reservations", FixtureReply::json(R"({"status": true})"));
    // Held from the start, so the booking is still unanswered when the window is destroyed below.
    auto held = backend.hold("POST", "/api/v1/reservations");
    auto *screen = open(900);
    screen->_showNewReservationModal(screen);
    auto *form = openDialog("NewReservationSheet");
    ASSERT_TRUE(form);
    one<QLineEdit>(form, "guestNameField")->setText("Ravi");
    one<QLineEdit>(form, "phoneField")->setText("9000");
    ASSERT_TRUE(click(form, "confirmReservationButton"));
    // The request must have left before the window goes, or there would be no answer to announce.
    // Destroying the window takes the sheet with it, as the next check confirms.
    ASSERT_TRUE(spinUntil([&] { return backend.count("POST", "/api/v1/reservations") == 1; }, 3000));
    window.reset();
    ASSERT_FALSE(openDialog("NewReservationSheet"));
    held.release();
    EXPECT_TRUE(spinUntil([&] { return lastToastText() == "✓ Reservation confirmed for Ravi (4 guests)!"; }, 3000));
}

TEST_F(ReservationsViewTest, NewReservationDefaultsAndDateRange)
{
    ScopedClockOverride clock(kSunday);
    scriptList(R"({"status": true, "reservations": []})");
    backend.on("POST", "/api/v1/reservations", FixtureReply::json(R"({"status": true})"));
    auto *screen = open(900);
    screen->_showNewReservationModal(screen);
    auto *form = openDialog("NewReservationSheet");
    auto *date = one<QDateEdit>(form, "dateBox");
    // The range runs from yesterday, 14 March, to 90 days ahead, 13 June, both counted from the
    // pinned clock.
    EXPECT_EQ(date->minimumDate(), kSunday.date().addDays(-1));
    EXPECT_EQ(date->maximumDate(), kSunday.date().addDays(90));
    EXPECT_TRUE(one<QPushButton>(form, "party_4")->isChecked());
    EXPECT_TRUE(one<QPushButton>(form, "meal_Dinner")->isChecked());
    EXPECT_TRUE(one<QPushButton>(form, "slot_07:30 PM")->isChecked());
    one<QLineEdit>(form, "guestNameField")->setText("Ravi");
    one<QLineEdit>(form, "phoneField")->setText("9000");
    ASSERT_TRUE(click(form, "confirmReservationButton"));
    EXPECT_TRUE(spinUntil([&] { return lastToastText() == "✓ Reservation confirmed for Ravi (4 guests)!"; }, 3000));
    // With no table picked, table_id is absent rather than null. The untouched defaults give the
    // rest: today's date, four guests, Dinner, code 91, and the 07:30 PM slot sent as 19:30:00.
    EXPECT_TRUE(jsonEquals(backend.last("POST", "/api/v1/reservations")->body,
                           R"({"customer_name": "Ravi", "customer_phone": "9000", "phone_code": "91", "party_size": 4, "slot_type": "Dinner",
                               "date": "2026-03-15", "time": "19:30:00", "reservation_status": "Confirmed"})"));
}

} // namespace dinevo::test
