// Tables screen: the reserved rule, filters and sections, widths, card
// actions, the actions sheet, order details and the table forms.

#include "floor_fixture.h"
#include "restaurant/controllers/stores/session_store.h"
#include "restaurant/controllers/stores/kitchen_store.h"

#include "restaurant/controllers/stores/floor_store.h"
#include "restaurant/models/table_state.h"
#include "restaurant/views/areas/restaurant_areas_view.h"
#include "restaurant/views/billing/payment_dialog.h"
#include "restaurant/views/tables/restaurant_tables_view.h"
#include "shell/permission_guard.h"
#include "widgets/ui/button.h"
#include "widgets/virtual_card_grid.h"
#include "restaurant/controllers/stores/pos_store.h"
#include "restaurant/controllers/stores/navigation_store.h"

#include <QMenu>
#include <QScrollBar>

namespace dinevo::test {
namespace {

// Fills in just the fields given and leaves the rest of the record at its defaults, so a case that
// also needs an order id sets it afterwards, as withOrder does below. With no further arguments
// the table is available, seats 4 and has no running total.
RestaurantTable table(QString id, QString code, QString area, TableStatus status = TableStatus::available,
                      qint64 seats = 4, double total = 0)
{
    RestaurantTable t;
    t.id = id;
    t.tableCode = code;
    t.areaName = area;
    t.status = status;
    t.seatingCapacity = seats;
    t.activeOrderTotal = total;
    return t;
}

// The table id and the table code are separately optional, so a case can name its table by id
// alone, by code alone, or by a pair where just one of the two fits.
RestaurantReservation booking(QString status, std::optional<JsonValue> tableId, std::optional<QString> code)
{
    RestaurantReservation r;
    r.id = QStringLiteral("r1");
    r.status = status;
    r.tableId = tableId;
    r.tableCode = code;
    // Taken from the clock so that the booking stays in the future whenever the test runs. Being a
    // week off, it also shows that a booking need not be near to reserve its table.
    r.reservationDateTime = QDateTime::currentDateTime().addDays(7);
    return r;
}

// Ids 1 to 4 sit at list positions 0 to 3, which the tests rely on when they write
// tables.value().at(n) for id n + 1. The four differ on purpose: T1 is free, T2 has an order with
// an id, T10 has an order with a total but no id, and P1 is both reserved and inactive. T1 is also
// a prefix of T10, so loose code matching would show.
const char *kTablesReply = R"({"status": true, "tables": [
    {"id": 1, "table_code": "T1", "area_name": "Main Hall", "seating_capacity": 2, "available_status": "available"},
    {"id": 2, "table_code": "T2", "area_name": "Main Hall", "seating_capacity": 4, "available_status": "running",
     "active_order": {"id": 51, "total": 1250.5, "order_number": 51}},
    {"id": 3, "table_code": "T10", "area_name": "Rooftop", "seating_capacity": 6, "available_status": "billed",
     "active_order": {"total": 349.6}},
    {"id": 4, "table_code": "P1", "area_name": "Rooftop", "seating_capacity": 3, "available_status": "reserved",
     "status": "inactive"}]})";
// The ids 7 and 8 are unlike the positions 0 and 1 in an area combo, so a form that sent the
// position instead of the id would be caught.
const char *kAreasReply = R"({"status": true, "areas": [{"id": 7, "area_name": "Main Hall"}, {"id": 8, "area_name": "Rooftop"}]})";

// Replies have to be scripted before the screen is hosted, because its first load comes from
// hosting it. After that a test finds cards by table id and clicks them, and checks the result
// either in the controller's stores or in the labels.
class TablesViewTest : public FloorFixture {
protected:
    void scriptFloor(const char *tables = kTablesReply, const char *areas = kAreasReply)
    {
        backend.on("GET", "/api/v1/tables", FixtureReply::json(tables));
        backend.on("GET", "/api/v1/areas", FixtureReply::json(areas));
    }
    // Returns without waiting for data. Tests whose replies do not hold four tables and two areas
    // use this and do their own waiting, since open() would sit out its whole timeout on them.
    RestaurantTablesView *hostTables(int width)
    {
        return host(new RestaurantTablesView(controller->floor(), controller->pos(), controller->kitchen(),
                                             controller->session(), controller->navigation()),
                    width);
    }
    // Waits until the stores hold the four tables and two areas of the default replies, then
    // settles so that the cards reflect them. A custom tables reply passed to scriptFloor must
    // therefore also hold four tables. The wait's result is not asserted: a load that never
    // arrives shows as failed expectations in the test itself.
    RestaurantTablesView *open(int width)
    {
        auto *screen = hostTables(width);
        spinUntil([&] { return controller->floor().tables.value().size() == 4 && controller->floor().areas.value().size() == 2; }, 5000);
        settle();
        return screen;
    }
    // Matches on the tableId property, not on visible text, so a changed label cannot hide the
    // card. Just the cards that exist as widgets are found: in a long list a table far out of view
    // can give null. Tests look the card up again after a change instead of keeping the pointer.
    QWidget *card(RestaurantTablesView *screen, const QString &id)
    {
        for (auto *w : screen->findChildren<QWidget *>(QStringLiteral("floorCard")))
            if (w->property("tableId").toString() == id)
                return w;
        return nullptr;
    }
};

} // namespace

// The rule has an order: a running order on the table wins, then a reserved status or a booking
// that is still open, and otherwise the table is available. Each row changes one of these inputs.
TEST(TablesRules, StateRule)
{
    // The table's id is the text "7" while the bookings carry the number 7, so matching by id has
    // to bridge the two types.
    const auto t7 = table(QStringLiteral("7"), QStringLiteral("T7"), QStringLiteral("Hall"));
    struct Case {
        const char *what;
        RestaurantTable table;
        QList<RestaurantReservation> bookings;
        TableState state;
    };
    // Either key is enough to tie a booking to the table: in the row with id 99 and code "t7" the
    // id misses, but the code equals "T7" once case is ignored. In the "another table" row both 8
    // and "T8" miss, and the table stays available. Seated and cancelled bookings match by both
    // keys and still reserve nothing, so there the booking's status decides.
    const QList<Case> cases{
        {"status reserved", table("7", "T7", "Hall", TableStatus::reserved), {}, TableState::reserved},
        {"confirmed by numeric id, next week", t7, {booking("Confirmed", JsonValue(7), std::nullopt)}, TableState::reserved},
        {"pending by code in other case", t7, {booking("Pending", JsonValue(99), QStringLiteral("t7"))}, TableState::reserved},
        {"arrived", t7, {booking("arrived", std::nullopt, QStringLiteral("T7"))}, TableState::reserved},
        {"seated marks nothing", t7, {booking("Seated", JsonValue(7), QStringLiteral("T7"))}, TableState::available},
        {"cancelled marks nothing", t7, {booking("Cancelled", JsonValue(7), QStringLiteral("T7"))}, TableState::available},
        {"another table", t7, {booking("Confirmed", JsonValue(8), QStringLiteral("T8"))}, TableState::available},
        {"an order on it comes first", table("7", "T7", "Hall", TableStatus::occupied),
         {booking("Confirmed", JsonValue(7), std::nullopt)}, TableState::running},
        {"billed is running", table("7", "T7", "Hall", TableStatus::billed), {}, TableState::running},
    };
    for (const auto &c : cases)
        EXPECT_EQ(tableStateOf(c.table, c.bookings), c.state) << c.what;
}

// Checks filtering and grouping as a pure function, without a screen: tables, bookings, an
// optional availability and an area name go in, ordered sections come out.
TEST(TablesRules, FiltersAndSections)
{
    // A2 lies in "Hall " with a trailing blank, which makes the difference between exact grouping
    // and tolerant area filtering visible.
    const QList<RestaurantTable> tables{table("1", "A1", "Hall"), table("2", "A2", "Hall ", TableStatus::occupied),
                                        table("3", "A3", "Hall", TableStatus::billed),
                                        table("4", "B1", "Roof", TableStatus::available)};
    // The first booking reaches A2 by a code in lower case, the second reaches B1 by id. A2 is
    // occupied and B1 is available, so one booking falls on a table in use and the other on a free
    // one.
    const QList<RestaurantReservation> bookings{booking("Pending", std::nullopt, QStringLiteral("a2")),
                                                booking("Confirmed", JsonValue(4), std::nullopt)};
    // Flattens the sections to text such as "Hall:A1,A3|Roof:B1". The order of sections, the order
    // of tables within them and blanks in area names all become part of the comparison.
    auto codes = [](const QList<QPair<QString, QList<RestaurantTable>>> &groups) {
        QStringList out;
        for (const auto &[area, list] : groups) {
            QStringList c;
            for (const auto &t : list)
                c << t.tableCode;
            out << area + QStringLiteral(":") + c.join(QLatin1Char(','));
        }
        return out.join(QLatin1Char('|'));
    };
    using V = RestaurantTablesView;
    // A trailing blank makes its own section; the area pill keeps both.
    EXPECT_EQ(codes(V::tablesSections(tables, bookings, std::nullopt, "All")), "Hall:A1,A3|Hall :A2|Roof:B1");
    // The area filter ignores outer blanks and letter case: " hall" matches both "Hall" and "Hall
    // ", which still come out as two sections under their own spelling.
    EXPECT_EQ(codes(V::tablesSections(tables, bookings, std::nullopt, " hall")), "Hall:A1,A3|Hall :A2");
    // Available keeps a booked table whose status is available.
    EXPECT_EQ(codes(V::tablesSections(tables, bookings, QStringLiteral("available"), "All")), "Hall:A1|Roof:B1");
    // Running covers occupied (A2) as well as billed (A3). Sections follow the first table that
    // remains after filtering, so "Hall " now leads, whereas in the unfiltered list A1 put "Hall"
    // first.
    EXPECT_EQ(codes(V::tablesSections(tables, bookings, QStringLiteral("running"), "All")), "Hall :A2|Hall:A3");
    // An occupied table named by a pending booking is both running and reserved.
    EXPECT_EQ(codes(V::tablesSections(tables, bookings, QStringLiteral("reserved"), "All")), "Hall :A2|Roof:B1");
    // An area without tables gives no section at all, so the result is empty and does not hold a
    // heading with nothing under it.
    EXPECT_TRUE(V::tablesSections(tables, bookings, std::nullopt, "Terrace").isEmpty());
}

// The three presentations change their column counts at different widths, so each width is checked
// against all three functions.
TEST(TablesRules, ColumnsByWidth)
{
    using V = RestaurantTablesView;
    // Where two neighbouring rows differ by one pixel they pin a threshold from both sides: 539 to
    // 540 takes the layout from 2 to 3 columns, 579 to 580 takes the list from 1 to 2, and 639 to
    // 640 takes the grid from 3 to 4. The wider rows check the result at a single width, for
    // example 1280, where the list has 4 columns.
    const QList<std::array<int, 4>> rows{// width, list, grid, layout
                                         {539, 1, 3, 2}, {540, 1, 3, 3},  {579, 1, 3, 3},  {580, 2, 3, 3},
                                         {639, 2, 3, 3}, {640, 2, 4, 3},  {800, 2, 4, 4},  {940, 3, 4, 4},
                                         {960, 3, 6, 4}, {1100, 3, 6, 6}, {1200, 3, 8, 6}, {1280, 4, 8, 6}};
    for (const auto &r : rows) {
        EXPECT_EQ(V::listColumns(r[0]), r[1]) << r[0];
        EXPECT_EQ(V::gridColumns(r[0]), r[2]) << r[0];
        EXPECT_EQ(V::layoutColumns(r[0]), r[3]) << r[0];
    }
}

// Runs the same rows through isTableTicket, kotsForTable and activeOrderFor, because a card's
// ticket count and its order would contradict each other if these disagreed about which table a
// record belongs to.
TEST(TablesRules, TicketsAndOrdersMatchTheirOwnTableOnly)
{
    // One ticket and one order serve all rows. The loop overwrites their code and order id each
    // time, and the other fields keep their defaults, which count as open and unpaid.
    RestaurantKOT kot;
    RestaurantOrder order;
    order.id = QStringLiteral("30");
    // An empty kotOrderId stands for a ticket that is not linked to an order, so that its table
    // code has to decide.
    struct Case {
        const char *what;
        RestaurantTable table;
        QString recordCode;
        std::optional<qint64> kotOrderId;
        bool match;
    };
    // Takes the table by value and returns the changed copy, so a row can be written inline
    // without touching another row's table.
    auto withOrder = [](RestaurantTable t, QString orderId) {
        t.activeOrderId = orderId;
        return t;
    };
    // Codes are compared whole, after trimming and without regard to case: " t1 " fits T1, but T10
    // does not, and "2" does not fit the end of "L2". When both sides carry an order id, that id
    // outranks the code: with order 30 running, a ticket X9 of order 30 belongs to the table and a
    // ticket T4 of order 31 does not.
    const QList<Case> cases{
        {"same code, blanks and case aside", table("1", "T1", "Hall"), " t1 ", std::nullopt, true},
        {"T1 is not T10", table("1", "T1", "Hall"), "T10", std::nullopt, false},
        {"2 is not L2", table("2", "2", "Lake View"), "L2", std::nullopt, false},
        {"an empty code names no table", table("3", "", "Hall"), "", std::nullopt, false},
        {"an empty code is no wildcard", table("3", "", "Hall"), "T1", std::nullopt, false},
        {"the running order's ticket, whatever its code", withOrder(table("4", "T4", "Hall"), "30"), "X9", 30, true},
        {"another order's ticket with the same code", withOrder(table("4", "T4", "Hall"), "30"), "T4", 31, false},
    };
    for (const auto &c : cases) {
        kot.tableCode = c.recordCode;
        kot.orderId = c.kotOrderId;
        EXPECT_EQ(RestaurantTablesView::isTableTicket(c.table, kot), c.match) << c.what;
        // The filtered list must agree with the single check, so one ticket goes in and one or
        // none comes out.
        EXPECT_EQ(RestaurantTablesView::kotsForTable(c.table, {kot}).size(), c.match ? 1 : 0) << c.what;
        order.tableCode = c.recordCode;
        // The order's own id plays the part that the ticket's order id plays above. Rows without
        // an id get "77", which is no table's running order, so for them the match rests on the
        // code alone.
        order.id = c.kotOrderId ? QString::number(*c.kotOrderId) : QStringLiteral("77");
        EXPECT_EQ(RestaurantTablesView::activeOrderFor(c.table, {order}).has_value(), c.match) << c.what;
    }

    // Every ticket of the running order counts, served ones and each ticket
    // of a card the board merged, cancelled ones not; completed and paid
    // orders are not running.
    const auto t1 = table("1", "T1", "Hall", TableStatus::occupied);
    // open1 keeps the default status and so stands for a ticket still in the kitchen. The other
    // three differ from it in status, and merged also in the tickets it stands for.
    RestaurantKOT open1, served, merged, cancelled;
    open1.tableCode = served.tableCode = merged.tableCode = cancelled.tableCode = QStringLiteral("T1");
    served.status = KotStatus::served;
    merged.status = KotStatus::served;
    // A merged card counts as many tickets as it lists here, while a record without such a list
    // counts as one. That gives 1 + 1 = 2 for open1 and served, and 3 + 0 = 3 for merged and
    // cancelled.
    merged.kotIds = {10, 11, 12};
    cancelled.status = KotStatus::cancelled;
    EXPECT_EQ(RestaurantTablesView::ticketCount(t1, {open1, served}), 2);
    EXPECT_EQ(RestaurantTablesView::ticketCount(t1, {merged, cancelled}), 3);
    RestaurantOrder done, paid, running;
    done.tableCode = paid.tableCode = running.tableCode = QStringLiteral("T1");
    done.status = OrderStatus::completed;
    // The paid flag alone rules this order out, as its status is left at the default.
    paid.isPaid = true;
    running.id = QStringLiteral("9");
    // The running order comes last in the list, so taking the first order with a fitting code
    // would return the completed one and fail.
    const auto active = RestaurantTablesView::activeOrderFor(t1, {done, paid, running});
    ASSERT_TRUE(active);
    EXPECT_EQ(active->id, "9");
    // The label has one capital followed by lower case and puts in no blank, which is why newKot
    // reads "Newkot".
    EXPECT_EQ(RestaurantTablesView::kotStatusLabel(KotStatus::newKot), "Newkot");
    EXPECT_EQ(RestaurantTablesView::kotStatusLabel(KotStatus::preparing), "Preparing");
}

TEST_F(TablesViewTest, LoadsAndShowsSectionsAsListCards)
{
    scriptFloor();
    auto *screen = open(1280);
    // Exactly one request each: opening the screen must not load the floor twice.
    EXPECT_EQ(backend.count("GET", "/api/v1/tables"), 1);
    EXPECT_EQ(backend.count("GET", "/api/v1/areas"), 1);
    EXPECT_EQ(labelTexts(screen, "sectionTitle"), (QStringList{"Main Hall", "Rooftop"}));
    EXPECT_EQ(labelTexts(screen, "sectionBadge"), (QStringList{"2 Tables", "2 Tables"}));
    auto *list = one(screen, "tablesListView");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->property("columns").toInt(), 4);

    // Finds the card afresh on each call, so it also holds if the list has been rebuilt in
    // between.
    auto badge = [&](const QString &id) { return labelText(card(screen, id), "statusBadge"); };
    EXPECT_EQ(badge("1"), "● Available");
    EXPECT_EQ(badge("2"), "● Running");
    // Billed has its own badge here, although tableStateOf counts a billed table as running.
    EXPECT_EQ(badge("3"), "● Billed");
    // P1 is also inactive. Its reservation takes precedence on the badge, unlike an inactive table
    // that is free, which shows "● Inactive".
    EXPECT_EQ(badge("4"), "● Reserved");
    // Amounts are grouped and padded to two decimals, so 1250.5 from the reply reads ₹1,250.50.
    EXPECT_EQ(labelText(card(screen, "2"), "runningAmount"), "₹1,250.50");
    EXPECT_EQ(labelText(card(screen, "3"), "runningAmount"), "₹349.60");
    EXPECT_EQ(labelText(card(screen, "1"), "seatsLabel"), "2 Seats");
    EXPECT_EQ(labelText(card(screen, "1"), "stateText"), "Ready for Guests");
    EXPECT_EQ(labelText(card(screen, "4"), "stateText"), "Reserved Guest");
    // T10's order has no id, yet its card still offers the order and a new ticket: a running table
    // is enough for both buttons.
    EXPECT_TRUE(one(card(screen, "3"), "showOrderButton"));
    EXPECT_TRUE(one(card(screen, "3"), "newKotButton"));
    look("tables_list_1280");
}

TEST_F(TablesViewTest, AnInactiveFreeTableTakesNoGuestsButStaysEditable)
{
    // Differs from the default reply in two places: table 2 is inactive and free, table 3 is
    // inactive with a running order. It still has four tables, which open() waits for.
    scriptFloor(R"({"status": true, "tables": [
        {"id": 1, "table_code": "T1", "area_name": "Main Hall", "seating_capacity": 2, "available_status": "available"},
        {"id": 2, "table_code": "LX-9", "area_name": "Main Hall", "seating_capacity": 4, "available_status": "available",
         "status": "inactive"},
        {"id": 3, "table_code": "T10", "area_name": "Rooftop", "seating_capacity": 6, "available_status": "running",
         "status": "inactive", "active_order": {"id": 52, "total": 349.6}},
        {"id": 4, "table_code": "P1", "area_name": "Rooftop", "seating_capacity": 3, "available_status": "available"}]})");
    auto *screen = open(1280);
    // Makes sure the reply was read as inactive before the card is judged. Otherwise a parsing
    // failure would look like a fault in the card.
    ASSERT_FALSE(controller->floor().tables.value().at(1).isActive);
    auto *lx9 = card(screen, "2");
    ASSERT_TRUE(lx9);
    EXPECT_EQ(labelText(lx9, "statusBadge"), "● Inactive");
    EXPECT_FALSE(one(lx9, "stateText")); // not "Ready for Guests"
    EXPECT_FALSE(one(lx9, "openPosButton"));
    EXPECT_FALSE(one(lx9, "reserveButton"));
    // Editing has to stay possible, because the edit form holds the active or inactive choice and
    // so is the way to put the table back in use.
    EXPECT_TRUE(one(lx9, "editTableButton"));
    // An inactive table with a running order keeps its order in reach.
    EXPECT_EQ(labelText(card(screen, "3"), "statusBadge"), "● Running");
    EXPECT_TRUE(one(card(screen, "3"), "showOrderButton"));
    look("tables_inactive_1280");

    // The ⋮ sheet offers no POS for it either; an active table keeps it.
    ASSERT_TRUE(click(lx9, "moreButton"));
    auto *sheet = openDialog("TableActionsSheet");
    ASSERT_TRUE(sheet);
    EXPECT_FALSE(one(sheet, "openPosForTable"));
    EXPECT_TRUE(one(sheet, "regenerateQrButton"));
    // Closes the sheet before the card underneath is used again, so the edit form is opened from
    // the card with no other dialog in front.
    sheet->done(0);
    settle();
    ASSERT_TRUE(click(lx9, "editTableButton"));
    EXPECT_TRUE(openDialog("EditTableDialog"));
}

TEST_F(TablesViewTest, KotChipCountsTheTicketsOfTheTablesOwnOrder)
{
    scriptFloor();
    // None of the three tickets carries an order id. T2's known order 51 therefore does not
    // exclude b and c, and the table code decides where they count.
    RestaurantKOT a, b, c;
    a.tableCode = QStringLiteral("T10");
    b.tableCode = QStringLiteral("T2");
    b.status = KotStatus::served;
    // One record standing for two tickets, so the chip must show 2 and not the number of records.
    b.kotIds = {10, 11};
    c.tableCode = QStringLiteral("T2");
    c.status = KotStatus::cancelled;
    controller->kitchen().kots = QList<RestaurantKOT>{a, b, c};
    auto *screen = open(1280);
    // Counts a alone. Its code T10 begins with T1, so a prefix match would have put it on T1's
    // card as well.
    EXPECT_EQ(labelText(card(screen, "3"), "kotChip"), "1 KOT");
    // T2's order has two tickets, served and merged on one card, and a
    // cancelled one; T10's ticket is not T1's or T2's.
    EXPECT_EQ(labelText(card(screen, "2"), "kotChip"), "2 KOT");
}

// The tables reply calls T1 available, so a reserved badge can come from nowhere but the booking.
// The screen has to fetch bookings itself, as no other screen was opened before it.
TEST_F(TablesViewTest, OpenedFirstShowsBookedTablesReserved)
{
    scriptFloor();
    backend.on("GET", "/api/v1/reservations", FixtureReply::json(R"({"status": true, "reservations": [
        {"id": 5, "customer_name": "Asha", "table_id": 1, "status": "Confirmed",
         "reservation_date_time": "2026-03-15T19:30:00"}]})"));
    auto *screen = open(1280);
    // open() waits for tables and areas but not for bookings. Those arrive on their own, and the
    // badge changes once they do, hence the further wait.
    EXPECT_TRUE(spinUntil([&] { return labelText(card(screen, "1"), "statusBadge") == "● Reserved"; }, 3000));
    EXPECT_EQ(labelText(card(screen, "1"), "stateText"), "Reserved Guest");
}

// 639 and 640 lie on either side of the compact threshold. The legend stands outside the area bar
// in the narrow form and inside it in the wide one.
TEST_F(TablesViewTest, HeaderAndLegendFollowTheWidth)
{
    scriptFloor();
    auto *screen = open(639);
    EXPECT_TRUE(screen->isCompact());
    auto *legend = one(screen, "statusLegend");
    ASSERT_TRUE(legend);
    EXPECT_FALSE(one(screen, "areaBarCard")->isAncestorOf(legend));
    EXPECT_EQ(one(screen, "tablesListView")->property("columns").toInt(), 2);

    window->resize(640, 900);
    settle();
    EXPECT_FALSE(screen->isCompact());
    // Looked up again because the legend has changed its place in the widget tree, and the earlier
    // pointer need not refer to the one now shown.
    legend = one(screen, "statusLegend");
    ASSERT_TRUE(legend);
    EXPECT_TRUE(one(screen, "areaBarCard")->isAncestorOf(legend));
}

TEST_F(TablesViewTest, AvailabilityMenuAndAreaPills)
{
    scriptFloor();
    auto *screen = open(1000);
    auto *menu = screen->findChild<QMenu *>("availabilityMenu");
    ASSERT_TRUE(menu);
    // Finds the action by object name, so the wording of the menu can change freely, and settles
    // because the sections are rebuilt after the filter changes.
    auto trigger = [&](const QString &name) {
        for (auto *a : menu->actions())
            if (a->objectName() == name)
                a->trigger();
        settle();
    };
    trigger("availability_reserved");
    EXPECT_EQ(one<QPushButton>(screen, "availabilityButton")->text(), "Showing: Reserved");
    EXPECT_EQ(one<ui::Button>(screen, "availabilityButton")->trailingGlyph(), ui::Glyph::chevronDown);
    // P1 is the one reserved table, so Main Hall loses all its cards and its heading goes with
    // them.
    EXPECT_EQ(labelTexts(screen, "sectionTitle"), QStringList{"Rooftop"});
    trigger("availability_all");
    EXPECT_EQ(one<QPushButton>(screen, "availabilityButton")->text(), "Filter Availability");
    EXPECT_EQ(labelTexts(screen, "sectionTitle").size(), 2);

    // Area pills set the controller's filter, which outlives the screen.
    for (auto *pill : named<QPushButton>(screen, "areaPill"))
        if (pill->text() == "Rooftop")
            pill->click();
    settle();
    EXPECT_EQ(controller->floor().tableAreaFilter.value(), "Rooftop");
    EXPECT_EQ(labelTexts(screen, "sectionTitle"), QStringList{"Rooftop"});
    // View type and availability are both moved off their starting values, so the second screen
    // can show that these two belong to the screen and are not remembered.
    screen->setViewType("grid");
    screen->setAvailabilityFilter(QStringLiteral("running"));
    settle();

    // Destroys the first screen while the controller lives on. Whatever the next screen still
    // knows must have been kept in the controller.
    window.reset();
    auto *again = open(1000);
    EXPECT_EQ(again->viewType(), "list");
    EXPECT_FALSE(again->availabilityFilter());
    // Collects each checked pill and not just the first, so a second selected pill would fail the
    // comparison.
    QStringList selected;
    for (auto *pill : named<QPushButton>(again, "areaPill"))
        if (pill->isChecked())
            selected << pill->text();
    EXPECT_EQ(selected, QStringList{"Rooftop"});
}

TEST_F(TablesViewTest, EmptyListShowsTheEmptyCardWithAddTable)
{
    backend.on("GET", "/api/v1/tables", FixtureReply::json(R"({"status": true, "tables": []})"));
    // The second tables address also answers with an empty list, so the screen cannot be filled
    // from there either.
    backend.on("GET", "/api/v1/pos/tables", FixtureReply::json(R"({"status": true, "tables": []})"));
    backend.on("GET", "/api/v1/areas", FixtureReply::json(kAreasReply));
    // open() would wait for four tables that never come, so the screen is hosted directly.
    auto *screen = hostTables(900);
    settle();
    EXPECT_EQ(labelText(screen, "emptyStateText"), "No tables match the selected filters");
    ASSERT_TRUE(click(screen, "emptyAddTableButton"));
    EXPECT_TRUE(openDialog("AddTableDialog"));
}

TEST_F(TablesViewTest, CardActionsChangeTheFloorLocally)
{
    scriptFloor();
    auto *screen = open(1280);
    // Taken after the first load, so the comparison at the end covers nothing but the card
    // actions.
    const int tableLoads = backend.count("GET", "/api/v1/tables");

    ASSERT_TRUE(click(card(screen, "1"), "reserveButton"));
    EXPECT_EQ(lastToastText(), "Table T1 marked as Reserved");
    // Lets the card take on its new state first. Releasing T1 further down depends on its card
    // having swapped the reserve button for the release button.
    settle();
    EXPECT_EQ(labelText(card(screen, "1"), "stateText"), "Reserved Guest");

    ASSERT_TRUE(click(card(screen, "2"), "newKotButton"));
    ASSERT_TRUE(controller->pos().selectedTable.value());
    // A new ticket starts with the table handed to the POS and the main navigation moved to index
    // 1, the same place the sheet's openPosForTable leads to.
    EXPECT_EQ(controller->pos().selectedTable.value()->id, "2");
    EXPECT_EQ(controller->navigation().mainNavIndex.value(), 1);

    // Puts the navigation back and picks another order type, so the checks after seating prove
    // that seating itself sets both. Without this they would already hold from the step before.
    controller->navigation().mainNavIndex = 0;
    controller->pos().orderType = OrderType::takeaway;
    ASSERT_TRUE(click(card(screen, "4"), "seatOrderButton"));
    EXPECT_EQ(controller->pos().orderType.value(), OrderType::dineIn);
    EXPECT_EQ(controller->navigation().mainNavIndex.value(), 1);
    // Seating turns P1 from reserved to occupied in the store at once, without waiting for a
    // reply.
    EXPECT_EQ(controller->floor().tables.value().at(3).status, TableStatus::occupied);

    settle();
    // T1 was reserved at the start of this test, so releasing it completes the round trip back to
    // available.
    ASSERT_TRUE(click(card(screen, "1"), "releaseButton"));
    EXPECT_EQ(lastToastText(), "Table T1 is now Available");
    EXPECT_EQ(controller->floor().tables.value().at(0).status, TableStatus::available);
    EXPECT_EQ(backend.count("GET", "/api/v1/tables"), tableLoads); // nothing sent
}

TEST_F(TablesViewTest, ActionsSheetSetsStatusAndSendsToPos)
{
    scriptFloor();
    auto *screen = open(1280);
    ASSERT_TRUE(click(card(screen, "3"), "moreButton"));
    auto *sheet = openDialog("TableActionsSheet");
    ASSERT_TRUE(sheet);
    EXPECT_EQ(labelText(sheet, "sheetTitle"), "Table T10 (Rooftop)");
    EXPECT_EQ(labelText(sheet, "personsBadge"), "6 Persons");
    // The sheet opens with the table's present status already chosen.
    EXPECT_TRUE(one<QPushButton>(sheet, "quickStatus_billed")->isChecked());
    // Freeing a running table leaves its bill unpaid: asked first.
    ASSERT_TRUE(click(sheet, "quickStatus_available"));
    auto *ask = openDialog("FreeTableDialog");
    ASSERT_TRUE(ask);
    // Declining must leave the status as it was, so T10 is still billed. The sheet is then opened
    // anew for the attempt that goes through.
    ASSERT_TRUE(click(ask, "keepRunningButton"));
    EXPECT_EQ(controller->floor().tables.value().at(2).status, TableStatus::billed);
    ASSERT_TRUE(click(card(screen, "3"), "moreButton"));
    ASSERT_TRUE(click(openDialog("TableActionsSheet"), "quickStatus_available"));
    ASSERT_TRUE(click(openDialog("FreeTableDialog"), "freeTableButton"));
    EXPECT_EQ(lastToastText(), "Table status updated to Available");
    // Freeing the table clears its running total too. Otherwise the next guests would start with
    // the old ₹349.60.
    EXPECT_EQ(controller->floor().tables.value().at(2).activeOrderTotal, 0.0);

    settle();
    ASSERT_TRUE(click(card(screen, "2"), "moreButton"));
    sheet = openDialog("TableActionsSheet");
    // Billing does not ask first, because the order stays on the table and its amount of 1250.5 is
    // kept.
    ASSERT_TRUE(click(sheet, "quickStatus_billed"));
    EXPECT_EQ(controller->floor().tables.value().at(1).status, TableStatus::billed);
    EXPECT_EQ(controller->floor().tables.value().at(1).activeOrderTotal, 1250.5); // kept

    // A delivery fee left from an earlier delivery choice does not follow
    // the table to the POS.
    controller->pos().setOrderType(OrderType::delivery);
    // Written after the order type, so the fee is certain to be there when the table is sent to
    // the POS.
    controller->pos().deliveryFee = 30;
    // With something in the cart the totals below are not all zero. A fee that had stayed would
    // make the total exceed discounted subtotal plus tax by 30.
    controller->pos().addToCart(RestaurantMenuItem("1", "Tea", "1", QString(), 20, FoodType::veg, QString()));
    settle();
    ASSERT_TRUE(click(card(screen, "1"), "moreButton"));
    sheet = openDialog("TableActionsSheet");
    ASSERT_TRUE(click(sheet, "openPosForTable"));
    EXPECT_EQ(controller->pos().selectedTable.value()->tableCode, "T1");
    EXPECT_EQ(controller->navigation().mainNavIndex.value(), 1);
    // Opening the POS for a table means eating in, so the delivery choice is replaced and its fee
    // goes with it.
    EXPECT_EQ(controller->pos().orderType.value(), OrderType::dineIn);
    EXPECT_DOUBLE_EQ(controller->pos().deliveryFee.value(), 0.0);
    EXPECT_DOUBLE_EQ(controller->pos().totalAmount(), controller->pos().discountedSubtotal() + controller->pos().tax());
}

// The tables in the reply carry no hash, so the address must end in the table's id, here 1.
TEST_F(TablesViewTest, RegenerateQrSendsTheHashElseTheId)
{
    scriptFloor();
    backend.on("POST", "/api/v1/qrcodes/regenerate/1", FixtureReply::json(R"({"status": true, "message": "Done"})"));
    auto *screen = open(1280);
    ASSERT_TRUE(click(card(screen, "1"), "moreButton"));
    ASSERT_TRUE(click(openDialog("TableActionsSheet"), "regenerateQrButton"));
    // The question does not have to be there as soon as the click returns, so the test waits for
    // it before confirming.
    ASSERT_TRUE(spinUntil([&] { return openDialog("regenerateQrDialog") != nullptr; }));
    ASSERT_TRUE(click(openDialog("regenerateQrDialog"), "confirmOk"));
    // The toast repeats the message from the reply, not a fixed text of the screen's own.
    EXPECT_TRUE(spinUntil([&] { return lastToastText() == "Done"; }, 3000));
    EXPECT_EQ(backend.count("POST", "/api/v1/qrcodes/regenerate/1"), 1);
}

TEST_F(TablesViewTest, OrderDetailsShowOrderLinesElseTicketsElseAmount)
{
    scriptFloor();
    // The order's id equals the active order id of T2 in the tables reply, which ties the two
    // together.
    RestaurantOrder order;
    order.id = QStringLiteral("51");
    order.orderNumber = QStringLiteral("#51");
    order.tableCode = QStringLiteral("T2");
    // Deliberately unlike both the table's own total of 1250.5 and the sum of the lines, 2 x
    // 120.25 = 240.50. The figure shown as the running bill thus tells which source was used: the
    // order's total.
    order.total = 630.4;
    order.numberOfPax = 3;
    RestaurantCartItem line;
    line.menuItem.name = QStringLiteral("Masala Dosa");
    line.menuItem.price = 120.25;
    line.quantity = 2;
    order.items = {line};
    // T10 gets a ticket but no order record, so its dialog has to fall back from order lines to
    // kitchen tickets.
    RestaurantKOT kot;
    kot.tableCode = QStringLiteral("T10");
    kot.kotNumber = QStringLiteral("KOT #9");
    kot.status = KotStatus::preparing;
    RestaurantKOTItem tea;
    tea.itemName = QStringLiteral("Tea");
    tea.quantity = 3;
    kot.items = {tea};
    controller->kitchen().orders = QList<RestaurantOrder>{order};
    controller->kitchen().kots = QList<RestaurantKOT>{kot};
    auto *screen = open(1280);

    ASSERT_TRUE(click(card(screen, "2"), "showOrderButton"));
    auto *dialog = openDialog("TableOrderDetailsDialog");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(labelText(dialog, "detailsHeading"), "Active Order (#51)");
    EXPECT_EQ(labelText(dialog, "orderLineAmount"), "₹240.50");
    EXPECT_EQ(labelText(dialog, "runningBill"), "₹630.40");
    EXPECT_EQ(labelText(dialog, "detailsSubtitle"), "Main Hall • 4 Seats • 3 Persons"); // the order's pax, the table's seats
    ASSERT_TRUE(click(dialog, "closeButton"));
    settle();

    ASSERT_TRUE(click(card(screen, "3"), "showOrderButton"));
    dialog = openDialog("TableOrderDetailsDialog");
    EXPECT_EQ(labelText(dialog, "detailsHeading"), "Kitchen Order Tickets (KOT)");
    EXPECT_EQ(labelText(dialog, "kotStatus"), "Preparing");
    EXPECT_EQ(labelText(dialog, "kotItemLine"), "• 3x Tea");
    // Without an order record the bill comes from the table's own total, 349.6.
    EXPECT_EQ(labelText(dialog, "runningBill"), "₹349.60");
    // T10's running order is not known by id: nothing to settle, the table stays.
    ASSERT_TRUE(click(dialog, "settleFreeButton"));
    EXPECT_EQ(lastToastText(), "Payment not started: the table's order could not be identified.");
    EXPECT_EQ(controller->floor().tables.value().at(2).status, TableStatus::billed);
    settle();

    // T2's order 51: "Settle & Free" takes its payment; a closed or refused
    // payment leaves the table running, a paid one frees it.
    backend.on("POST", "/api/v1/pos/orders/51/pay", FixtureReply::json(R"({"status": false, "message": "Order is locked"})", 422));
    // Pass 0 closes the payment without confirming, pass 1 confirms and is refused with 422, pass
    // 2 confirms and is accepted. The table has to survive the first two unchanged for the third
    // to start from the same state.
    for (int attempt = 0; attempt < 3; ++attempt) {
        ASSERT_TRUE(click(card(screen, "2"), "showOrderButton"));
        ASSERT_TRUE(click(openDialog("TableOrderDetailsDialog"), "settleFreeButton"));
        auto *payment = PaymentDialog::current();
        ASSERT_TRUE(payment);
        // The payment is made out for order 51 and its total of 630.4, so it settles the existing
        // order for the same sum the dialog showed as the running bill.
        EXPECT_EQ(payment->dialogOptions().existingOrderId, 51);
        EXPECT_EQ(payment->dialogOptions().customAmount, 630.4);
        // Replaces the refusal before confirming, so the request of this last pass is the first
        // one to succeed.
        if (attempt == 2)
            backend.on("POST", "/api/v1/pos/orders/51/pay", FixtureReply::json(R"({"status": true})"));
        if (attempt > 0)
            await(payment->confirm());
        // Called in all three passes. After the accepted payment it must not take back the freeing
        // of the table.
        payment->reject();
        settle();
        const bool paid = attempt == 2;
        // T2's "running" in the reply is held as TableStatus::occupied, so that is the value an
        // unpaid table keeps.
        EXPECT_EQ(controller->floor().tables.value().at(1).status, paid ? TableStatus::available : TableStatus::occupied)
            << attempt;
        // Compares both ways: the settled message must appear after the paid pass and must not be
        // the last toast after the other two.
        EXPECT_EQ(lastToastText() == "Table T2 bill settled & marked Available", paid) << attempt;
    }
}

TEST_F(TablesViewTest, AddTableFormValidatesThenSendsTrimmedValues)
{
    scriptFloor();
    backend.on("POST", "/api/v1/tables", FixtureReply::json(R"({"status": true})"));
    auto *screen = open(1000);
    ASSERT_TRUE(click(screen, "addTableButton"));
    auto *form = openDialog("AddTableDialog");
    ASSERT_TRUE(form);
    // The capacity field starts out filled, so it has to be blanked to bring up its error. Blanks
    // alone count as empty.
    one<QLineEdit>(form, "capacityField")->setText("  ");
    ASSERT_TRUE(click(form, "saveButton"));
    // Both errors appear after one press: the first missing field does not stop the second from
    // being checked.
    EXPECT_EQ(labelText(form, "tableCodeError"), "Please enter table code");
    EXPECT_EQ(labelText(form, "capacityError"), "Please enter seating capacity");
    EXPECT_EQ(backend.count("POST", "/api/v1/tables"), 0);

    // Position 1 is Rooftop, whose id is 8, and 8 is what the request must carry.
    one<QComboBox>(form, "areaCombo")->setCurrentIndex(1);
    one<QLineEdit>(form, "tableCodeField")->setText("  T-09 ");
    one<QLineEdit>(form, "capacityField")->setText("4.5");
    ASSERT_TRUE(click(form, "inactiveChoice"));
    settle();
    // A capacity that is no whole number is refused, not replaced.
    ASSERT_TRUE(click(form, "saveButton"));
    EXPECT_EQ(labelText(form, "capacityError"), "Please enter the seating capacity as a whole number");
    EXPECT_EQ(backend.count("POST", "/api/v1/tables"), 0);
    // A code another table has (any letter case) is refused, naming where it is.
    one<QLineEdit>(form, "tableCodeField")->setText(" t10 ");
    one<QLineEdit>(form, "capacityField")->setText("4");
    ASSERT_TRUE(click(form, "saveButton"));
    // The message gives the code as T10 although " t10 " was typed, so blanks and letter case do
    // not get a duplicate past the check.
    EXPECT_EQ(labelText(form, "tableCodeError"), "Table code \"T10\" is already used in Rooftop");
    EXPECT_EQ(backend.count("POST", "/api/v1/tables"), 0);
    one<QLineEdit>(form, "tableCodeField")->setText("  T-09 ");
    ASSERT_TRUE(click(form, "saveButton"));
    EXPECT_TRUE(spinUntil([&] { return lastToastText() == "Table \"T-09\" added successfully"; }, 3000));
    // The three refused presses sent nothing, so this is the form's one request. It must hold the
    // trimmed code, the capacity as a number, the area's id and the inactive choice made before
    // the first refusals.
    const auto sent = backend.last("POST", "/api/v1/tables");
    ASSERT_TRUE(sent);
    EXPECT_TRUE(jsonEquals(sent->body, R"({"table_code": "T-09", "area_id": 8, "seating_capacity": 4, "status": "inactive"})"))
        << sent->body.toStdString();
}

TEST_F(TablesViewTest, AddTableWithoutAreasOffersMainHall)
{
    // The areas request is answered with a failure, so the area list stays empty. open() waits for
    // two areas, hence hostTables.
    scriptFloor(kTablesReply, R"({"status": false})");
    backend.on("POST", "/api/v1/tables", FixtureReply::json(R"({"status": false, "message": "Code taken"})"));
    auto *screen = hostTables(1000);
    settle();
    // Opens the form through the screen's own method, the dialog being the subject here and not
    // the button.
    screen->_showAddTableModal(screen);
    auto *form = openDialog("AddTableDialog");
    auto *combo = one<QComboBox>(form, "areaCombo");
    // With no areas loaded the combo still has one entry to choose, so the form can be sent. It
    // goes out with area id 1, as the body below shows, together with the preset capacity of 4 and
    // the active status.
    ASSERT_EQ(combo->count(), 1);
    EXPECT_EQ(combo->currentText(), "Main Hall");
    one<QLineEdit>(form, "tableCodeField")->setText("T9");
    ASSERT_TRUE(click(form, "saveButton"));
    EXPECT_TRUE(spinUntil([&] { return lastToastText() == "Code taken"; }, 3000));
    EXPECT_TRUE(jsonEquals(backend.last("POST", "/api/v1/tables")->body,
                           R"({"table_code": "T9", "area_id": 1, "seating_capacity": 4, "status": "active"})"));
    // Refused: the form stays with what was typed, ready for another try.
    ASSERT_EQ(openDialog("AddTableDialog"), form);
    EXPECT_EQ(one<QLineEdit>(form, "tableCodeField")->text(), "T9");
    // Saving must be possible again after the refusal, or the kept input could not be sent a
    // second time.
    EXPECT_TRUE(one<QPushButton>(form, "saveButton")->isEnabled());
}

TEST_F(TablesViewTest, EditFormPreselectsAreaAndDeleteAsksFirst)
{
    scriptFloor();
    backend.on("PUT", "/api/v1/tables/4", FixtureReply::json(R"({"status": true})"));
    backend.on("DELETE", "/api/v1/tables/4", FixtureReply::json(R"({"status": true})"));
    auto *screen = open(1280);
    ASSERT_TRUE(click(card(screen, "4"), "editTableButton"));
    auto *form = openDialog("EditTableDialog");
    ASSERT_TRUE(form);
    // The table's reply gives its area by name alone, so the form has to find the matching entry
    // by name. Saving then sends that area's id, 8.
    EXPECT_EQ(one<QComboBox>(form, "areaCombo")->currentText(), "Rooftop");
    EXPECT_EQ(one<QLineEdit>(form, "tableCodeField")->text(), "P1");
    EXPECT_EQ(one<QLineEdit>(form, "capacityField")->text(), "3");
    EXPECT_EQ(one<QComboBox>(form, "availabilityCombo")->currentText(), "Reserved");
    // P1 is inactive: the form says so, and saving keeps it inactive.
    EXPECT_TRUE(one<QPushButton>(form, "inactiveChoice")->isChecked());
    one<QLineEdit>(form, "capacityField")->setText(" 6 ");
    ASSERT_TRUE(click(form, "saveButton"));
    EXPECT_TRUE(spinUntil([&] { return lastToastText() == "Table \"P1\" updated successfully"; }, 3000));
    // The availability shown in the form is not part of the request. What is sent is the code,
    // area, capacity and active state, with " 6 " trimmed and turned into a number.
    EXPECT_TRUE(jsonEquals(backend.last("PUT", "/api/v1/tables/4")->body,
                           R"({"table_code": "P1", "area_id": 8, "seating_capacity": 6, "status": "inactive"})"));

    // Lets the saved form close and the card refresh, so the next click opens a new edit form.
    settle();
    ASSERT_TRUE(click(card(screen, "4"), "editTableButton"));
    ASSERT_TRUE(click(openDialog("EditTableDialog"), "deleteButton"));
    auto *confirm = openDialog("DeleteTableDialog");
    ASSERT_TRUE(confirm);
    EXPECT_EQ(labelText(confirm, "deleteMessage"),
              "Are you sure you want to delete table \"P1\"? This action cannot be undone.");
    // Pressing delete in the form must do no more than ask. The request may go out after the
    // second, separate confirmation.
    EXPECT_EQ(backend.count("DELETE", "/api/v1/tables/4"), 0);
    ASSERT_TRUE(click(confirm, "confirmDeleteButton"));
    EXPECT_TRUE(spinUntil([&] { return lastToastText() == "Table \"P1\" deleted successfully"; }, 3000));
}

// A table change the backend refused is said in its words, once, as an
// error: the add form stays open with what was typed, the removal (its
// question already closed) leaves the table shown.
TEST_F(TablesViewTest, RefusedTableChangesSayTheBackendsWords)
{
    // A row holds the request to refuse and the steps that lead to it. The loop can then treat
    // adding and removing alike and compare the one notice each should cause.
    struct Case {
        const char *name;
        QByteArray method;
        QString path;
        const char *reply;
        QString said;
        std::function<void(RestaurantTablesView *)> ask;
        const char *staysOpen; // "" none
    };
    // The two replies refuse in different shapes: one lists errors by field, the other has a plain
    // message. In both cases the user must see the text from the reply.
    const Case cases[] = {
        {"table added", "POST", "/api/v1/tables",
         R"({"status": false, "errors": {"table_code": ["The table code has already been taken."]}})",
         "The table code has already been taken.",
         [this](RestaurantTablesView *screen) {
             // A failed ASSERT in here leaves this lambda, not the test. The loop goes on to its
             // own waits, and the trace names the row that failed.
             ASSERT_TRUE(click(screen, "addTableButton"));
             auto *form = openDialog("AddTableDialog");
             ASSERT_TRUE(form);
             one<QComboBox>(form, "areaCombo")->setCurrentIndex(1);
             one<QLineEdit>(form, "tableCodeField")->setText("T-77");
             one<QLineEdit>(form, "capacityField")->setText("4");
             ASSERT_TRUE(click(form, "saveButton"));
         },
         "AddTableDialog"},
        {"table removed", "DELETE", "/api/v1/tables/4", R"({"status": false, "message": "Table has a running order"})",
         "Table has a running order",
         [this](RestaurantTablesView *screen) {
             ASSERT_TRUE(click(card(screen, "4"), "editTableButton"));
             ASSERT_TRUE(click(openDialog("EditTableDialog"), "deleteButton"));
             ASSERT_TRUE(click(openDialog("DeleteTableDialog"), "confirmDeleteButton"));
         },
         ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        scriptFloor();
        backend.on(c.method, c.path, FixtureReply::json(c.reply, 422));
        auto *screen = open(1280);
        // Both records are cleared after the screen has loaded, so the counts below start at the
        // user's action and loading cannot add to them.
        notice::clearHistory();
        backend.clearRequests();
        c.ask(screen);
        ASSERT_TRUE(spinUntil([&] { return backend.count(c.method, c.path) == 1; }));
        ASSERT_TRUE(spinUntil([&] { return !notice::history().isEmpty(); }));
        // Gives a second notice time to turn up before exactly one is demanded.
        settle();
        ASSERT_EQ(notice::history().size(), 1);
        EXPECT_EQ(notice::history().first(), (ToastRecord{ToastKind::error, c.said}));
        if (*c.staysOpen)
            EXPECT_TRUE(openDialog(c.staysOpen));
        // P1 must still be listed after either refusal. In the removal case this shows that the
        // card is not taken away before the backend agrees.
        EXPECT_TRUE(card(screen, "4"));
        // The refused add form is still open at this point. Left there, it could be found in place
        // of a dialog belonging to the next row.
        for (auto *dialog : OverlayDialog::openDialogs())
            delete dialog;
        settle();
    }
}

TEST_F(TablesViewTest, EditFormAppliesAChangedAvailabilityLocally)
{
    scriptFloor();
    backend.on("PUT", "/api/v1/tables/1", FixtureReply::json(R"({"status": true})"));
    auto *screen = open(1280);
    screen->_showEditTableModal(screen, controller->floor().tables.value().at(0));
    auto *form = openDialog("EditTableDialog");
    // Position 2 of the combo is Reserved, as the status checked at the end shows.
    one<QComboBox>(form, "availabilityCombo")->setCurrentIndex(2);
    ASSERT_TRUE(click(form, "saveButton"));
    EXPECT_TRUE(spinUntil([&] { return lastToastText() == "Table \"T1\" updated successfully"; }, 3000));
    // The scripted tables reply still says available, so this status can only come from the choice
    // made in the form.
    EXPECT_EQ(controller->floor().tables.value().at(0).status, TableStatus::reserved);
}

// The save belongs to the floor, not to the form: answered after the page
// and its form went, it still applies the chosen availability and says so.
TEST_F(TablesViewTest, EditAnsweredAfterThePageWentStillApplies)
{
    scriptFloor();
    backend.on("PUT", "/api/v1/tables/1", FixtureReply::json(R"({"status": true})"));
    // The reply is held back before saving, so the test decides when the answer arrives.
    auto held = backend.hold("PUT", "/api/v1/tables/1");
    auto *screen = open(1280);
    screen->_showEditTableModal(screen, controller->floor().tables.value().at(0));
    auto *form = openDialog("EditTableDialog");
    ASSERT_TRUE(form);
    one<QComboBox>(form, "availabilityCombo")->setCurrentIndex(2);
    ASSERT_TRUE(click(form, "saveButton"));
    // The request must have left before the page goes. Otherwise the test would cover a save that
    // never started.
    ASSERT_TRUE(spinUntil([&] { return backend.count("PUT", "/api/v1/tables/1") == 1; }, 3000));
    // Takes the page and its form away while the answer is outstanding. The check after it makes
    // sure that the form is really gone before the reply is let through.
    window.reset();
    ASSERT_FALSE(openDialog("EditTableDialog"));
    held.release();
    EXPECT_TRUE(spinUntil([&] { return lastToastText() == "Table \"T1\" updated successfully"; }, 3000));
    EXPECT_EQ(controller->floor().tables.value().at(0).status, TableStatus::reserved);
}

TEST_F(TablesViewTest, GridAndLayoutPresentations)
{
    scriptFloor();
    auto *screen = open(1200);
    // Pressed in a short page scrolled down a little (the area bar cut by
    // the bottom edge), the segment that took the focus is rebuilt: the page
    // stays where it was.
    window->resize(1200, 130);
    settle();
    auto *page = window->findChild<QScrollArea *>();
    page->verticalScrollBar()->setValue(40);
    const int scrolled = page->verticalScrollBar()->value();
    // Confirms that the page can scroll this far. A scroll bar limits its value to its range, and
    // at 0 the later comparison would pass without proving anything.
    ASSERT_EQ(scrolled, 40);
    auto *gridSegment = one<QAbstractButton>(screen, "viewType_grid");
    ASSERT_TRUE(gridSegment);
    // A click gives keyboard focus in the ordinary way only while the window is active, and the
    // focus is what this part depends on.
    window->activateWindow();
    ASSERT_TRUE(spinUntil([&] { return window->isActiveWindow(); }));
    // A real mouse press, unlike a call to the button's click(), moves the focus to the segment.
    // The rebuild then removes the focused widget, which is the moment the page could jump.
    QTest::mouseClick(gridSegment, Qt::LeftButton, {}, gridSegment->rect().center());
    ASSERT_EQ(QApplication::focusWidget(), gridSegment);
    settle();
    EXPECT_EQ(page->verticalScrollBar()->value(), scrolled);
    window->resize(1200, 900);
    settle();
    auto *grid = one(screen, "tablesGridView");
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->property("columns").toInt(), 8);
    QStringList badges = labelTexts(screen, "tileBadge");
    // A free table has no badge, so T1 is absent. Running and billed tables show their amount in
    // place of a status word, and the reserved one shows the word.
    EXPECT_EQ(badges, (QStringList{"₹1,250.50", "₹349.60", "Reserved"}));
    look("tables_grid_1200");

    ASSERT_TRUE(click(screen, "viewType_layout"));
    settle();
    QMap<QString, int> chairs;
    QMap<QString, bool> round;
    // The cells' names differ after a common prefix, so all widgets are gone through and picked by
    // that prefix, then filed under their table id.
    for (auto *cell : screen->findChildren<QWidget *>()) {
        if (!cell->objectName().startsWith("layoutCell_"))
            continue;
        chairs[cell->property("tableId").toString()] = cell->property("chairs").toInt();
        round[cell->property("tableId").toString()] = cell->property("round").toBool();
    }
    EXPECT_EQ(chairs.value("1"), 2);
    EXPECT_EQ(chairs.value("4"), 3);
    // T10 seats 6 but is drawn with 4 chairs, while 2 and 3 seats are drawn in full. The tables
    // with 2 and 3 seats are round, the one with 4 is not.
    EXPECT_EQ(chairs.value("3"), 4);
    EXPECT_TRUE(round.value("1"));
    EXPECT_TRUE(round.value("4"));
    EXPECT_FALSE(round.value("2"));
    look("tables_layout_1200");

    // At 560 the layout has 3 columns and the list 1, so both are drawn once in their narrow form.
    window->resize(560, 900);
    settle();
    look("tables_layout_560");
    ASSERT_TRUE(click(screen, "viewType_list"));
    settle();
    look("tables_list_560");
}

TEST_F(TablesViewTest, ManyTablesBuildOnlyTheCardsInViewAndAChangeRefillsOnlyItsCard)
{
    QByteArray reply = R"({"status": true, "tables": [)";
    // Builds ids 1 to 80 with codes T1 to T80. The first arg() supplies the comma for all entries
    // but the first, and the second fills both places marked %2 with the same number.
    for (int i = 1; i <= 80; ++i)
        reply += QStringLiteral(R"(%1{"id": %2, "table_code": "T%2", "area_name": "Main Hall", "available_status": "available"})")
                     .arg(i > 1 ? "," : "")
                     .arg(i)
                     .toUtf8();
    reply += "]}";
    scriptFloor(reply.constData());
    // Hosted directly because open() waits for exactly four tables.
    auto *screen = hostTables(1280);
    spinUntil([&] { return controller->floor().tables.value().size() == 80; }, 5000);
    settle();
    auto *grid = screen->findChild<VirtualCardGrid *>(QStringLiteral("tablesListView"));
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->count(), 80);
    // A loose bound of half the tables: the number built depends on the window's height, but it
    // must stay clearly below 80.
    EXPECT_LT(grid->builtCards().size(), 40);

    // T2 turns reserved: its card says so, and T1's card is not filled again
    // (a mark left on it stays).
    one<QLabel>(card(screen, "1"), "statusBadge")->setText("mark");
    // The list is copied, changed in one entry and assigned back as a whole. The screen therefore
    // receives a complete new list and has to work out for itself that T2 alone differs.
    auto tables = controller->floor().tables.value();
    tables[1].status = TableStatus::reserved;
    controller->floor().tables = tables;
    settle();
    EXPECT_EQ(labelText(card(screen, "2"), "statusBadge"), "● Reserved");
    EXPECT_EQ(labelText(card(screen, "1"), "statusBadge"), "mark");

    // Positions count from 0, so 79 is T80. Its card was out of view before, and scrolling must
    // build or refill one for it.
    grid->ensureVisible(79);
    settle();
    EXPECT_EQ(labelText(card(screen, "80"), "tableCode"), "T80");
    // Shows that a card brought in by scrolling acts on the table it now displays.
    ASSERT_TRUE(click(card(screen, "80"), "reserveButton"));
    EXPECT_EQ(lastToastText(), "Table T80 marked as Reserved");
}

TEST_F(TablesViewTest, FloorAdministrationAsksForTableRights)
{
    // Records the permissions asked for, in order, instead of showing a message. The presenter
    // refers to this local list, so it is reset below before the test ends.
    QStringList asked;
    setPermissionDeniedPresenter(
        [&](QWidget *, const QString &permission) { asked << permission; });
    // The role may see tables but not create, update or delete them.
    controller->session().userRoles = QStringList{QStringLiteral("Waiter")};
    controller->session().userPermissions = QStringList{QStringLiteral("Show Table")};
    scriptFloor();
    auto *screen = open(1280);
    ASSERT_TRUE(click(screen, "addTableButton"));
    ASSERT_TRUE(click(card(screen, "1"), "editTableButton"));
    // Called directly, because the usual way to the delete question leads through the edit form,
    // which this role has just been refused.
    screen->_showDeleteTableDialog(screen, controller->floor().tables.value().at(0));
    // Service actions stay open to the role.
    ASSERT_TRUE(click(card(screen, "1"), "reserveButton"));
    EXPECT_EQ(lastToastText(), "Table T1 marked as Reserved");

    window.reset();
    auto *areas = host(new RestaurantAreasView(controller->floor(), controller->pos(), controller->kitchen(),
                                               controller->session(), controller->navigation()),
                       900);
    spinUntil([&] { return !named(areas, "areaRow").isEmpty(); }, 3000);
    ASSERT_TRUE(click(areas, "addAreaButton"));
    ASSERT_TRUE(click(named(areas, "areaRow").value(0), "updateAreaButton"));
    ASSERT_TRUE(click(named(areas, "areaRow").value(0), "deleteAreaButton"));
    // The screen's method is called with the first area to test that adding a table from an area
    // asks for the same right as adding one on the tables screen.
    areas->_showAddTableForAreaDialog(areas, controller->floor().areas.value().at(0));
    setPermissionDeniedPresenter({});

    // The first three come from the tables screen and the other four from the areas screen.
    // Adding, updating and deleting an area asks for the table right of the same kind, not for one
    // of its own.
    EXPECT_EQ(asked, (QStringList{"Create Table", "Update Table", "Delete Table", "Create Table", "Update Table",
                                  "Delete Table", "Create Table"}));
    for (const char *name : {"AddTableDialog", "EditTableDialog", "DeleteTableDialog", "AddAreaDialog",
                             "EditAreaDialog", "DeleteAreaDialog", "AddTableForAreaDialog"})
        EXPECT_FALSE(openDialog(name)) << name;
    // Nothing but reads may have gone out, so a refused action stopped before its request, and
    // marking T1 as reserved stayed local.
    for (const auto &request : backend.requests())
        EXPECT_EQ(request.method, "GET") << request.path.toStdString();
}

} // namespace dinevo::test
