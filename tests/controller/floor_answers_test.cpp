// The floor's table, area and waiter-call operations answer what came of
// them and say nothing: the table and area dialogs, the QR codes, the merge
// dialog and the waiter calls screen say it.

#include "backoffice_fixture.h"
#include "restaurant/controllers/stores/floor_store.h"

namespace dinevo::test {
namespace {

// These tests run floor store operations against a fixture backend and compare the Result, the
// requests sent and the lists shown. Plain operations go through a table of rows and runSilently,
// with a function that fills the list and one that turns it into strings to compare. Waiter calls
// are taken through four ends by hand: taken, refused, not reached, and answered after the session
// was reset. The last test moves that reset to the reload after an accepted change. All cases
// share one controller and backend, so each must put back the replies, address and lists it relies
// on.
class FloorAnswersTest : public BackOfficeTest {};

void showTables(RestaurantController &c)
{
    // The ids are the ones the rows act on: 4 and 5 for the merge, 9 for the QR code, the change
    // and the removal.
    QList<RestaurantTable> tables;
    for (const char *id : {"4", "5", "9"}) {
        RestaurantTable table;
        table.id = QString::fromLatin1(id);
        table.tableCode = QStringLiteral("T") + table.id;
        table.status = TableStatus::occupied;
        tables << table;
    }
    c.floor().tables = tables;
}

// Gives one string per table, its id and status name in list order, so a lost, added, reordered or
// restated table shows up in a plain list comparison.
QStringList shownTables(RestaurantController &c)
{
    QStringList shown;
    for (const RestaurantTable &table : c.floor().tables.value())
        shown << table.id + QLatin1Char(' ') + enumName(table.status);
    return shown;
}

TEST_F(FloorAnswersTest, TableOperationsSendTheirRequestsAndAnswerWhatCameOfThemSilently)
{
    // The refusals cover the places their words can come from. A "message" is answered as it is,
    // the table_code entry under "errors" is answered by its text, and a bare {"status": false}
    // falls back to the operation's own words, such as "Failed to update table". Only the merge
    // names no list to be read again.
    const QList<SilentRow> rows = {
        {"new QR code", "POST", "/api/v1/qrcodes/regenerate/9",
         [](RestaurantController &c) { return withoutWords(c.floor().regenerateTableQrCodeApi(QStringLiteral("9"))); },
         {}, jsonOf(R"({"status": true, "message": "QR ready"})"), jsonOf(R"({"status": false, "message": "Table busy"})"),
         "Table busy", "/api/v1/tables", showTables},
        {"merge", "POST", "/api/v1/pos/tables/merge",
         [](RestaurantController &c) { return c.floor().mergePosTablesApi(4, {5}); },
         {"target_table_id", "source_table_ids"}, jsonOf(R"({"status": true})"),
         jsonOf(R"({"status": false, "message": "Busy table"})"), "Busy table", "", showTables},
        {"table added", "POST", "/api/v1/tables",
         [](RestaurantController &c) { return c.floor().createTableApi(JsonValue(qint64(2)), 4, "T12"); },
         {"table_code", "area_id", "seating_capacity", "status"}, jsonOf(R"({"status": true})"),
         jsonOf(R"({"status": false, "errors": {"table_code": ["The table code has already been taken."]}})"),
         "The table code has already been taken.", "/api/v1/tables", showTables},
        {"table changed", "PUT", "/api/v1/tables/9",
         [](RestaurantController &c) { return c.floor().updateTableApi("9", JsonValue(qint64(2)), 6, "active", "T9"); },
         {"table_code", "area_id", "seating_capacity", "status"}, jsonOf(R"({"status": true})"),
         jsonOf(R"({"status": false})"), "Failed to update table", "/api/v1/tables", showTables},
        {"table removed", "DELETE", "/api/v1/tables/9",
         [](RestaurantController &c) { return c.floor().deleteTableApi("9"); }, {}, jsonOf(R"({"status": true})"),
         jsonOf(R"({"status": false, "message": "Table has a running order"})"), "Table has a running order",
         "/api/v1/tables", showTables},
        {"area added", "POST", "/api/v1/areas", [](RestaurantController &c) { return c.floor().createAreaApi("Terrace"); },
         {}, jsonOf(R"({"status": true})"), jsonOf(R"({"status": false, "message": "Area exists"})"), "Area exists",
         "/api/v1/areas", showTables},
        {"area renamed", "PUT", "/api/v1/areas/2",
         [](RestaurantController &c) { return c.floor().updateAreaApi(JsonValue(qint64(2)), "Roof"); }, {},
         jsonOf(R"({"status": true})"), jsonOf(R"({"status": false})"), "Failed to update area", "/api/v1/areas",
         showTables},
        {"area removed", "DELETE", "/api/v1/areas/2",
         [](RestaurantController &c) { return c.floor().deleteAreaApi(JsonValue(qint64(2))); }, {},
         jsonOf(R"({"status": true})"), jsonOf(R"({"status": false})"), "Failed to delete area", "/api/v1/areas",
         showTables},
    };
    for (const SilentRow &row : rows)
        runSilently(row, [this] {
            // Empty but well-formed lists let the reads that follow a change succeed, so a failure
            // in a row comes from the change itself and not from a reload.
            backend.on("GET", "/api/v1/tables", FixtureReply::json(R"({"status": true, "tables": []})"));
            backend.on("GET", "/api/v1/areas", FixtureReply::json(R"({"status": true, "areas": []})"));
            backend.on("GET", "/api/v1/pos/tables", FixtureReply::json(R"({"status": true, "tables": []})"));
            backend.on("GET", "/api/v1/pos/orders", FixtureReply::json(R"({"status": true, "orders": []})"));
            backend.on("GET", "/api/v1/orders", FixtureReply::json(R"({"status": true, "orders": []})"));
        }, shownTables);

    // The backend's own words go with a new code ("" when it sent none).
    backend.on("POST", "/api/v1/qrcodes/regenerate/9", FixtureReply::json(R"({"status": true, "message": "QR ready"})"));
    // The row above passes its answer through withoutWords, so the text carried by the Result is
    // checked here on its own.
    const Result<QString> renewed = await(c().floor().regenerateTableQrCodeApi(QStringLiteral("9")));
    ASSERT_TRUE(renewed.has_value());
    EXPECT_EQ(*renewed, QStringLiteral("QR ready"));
}

// Builds the least a waiter call needs here. The id must be 7 wherever a call is to be attended,
// since the registered paths contain it.
RestaurantWaiterRequest call(const QString &id, bool resolved)
{
    RestaurantWaiterRequest out;
    out.id = id;
    out.tableCode = QStringLiteral("T1");
    out.isResolved = resolved;
    return out;
}

// The waiter calls: each change shows at once, the board is read again
// whatever the answer, and a change the backend did not take is put back
// (a new call is taken away by that reading). None says anything.
TEST_F(FloorAnswersTest, WaiterCallChangesAnswerWhatCameOfThemSilently)
{
    using Start = QCoro::Task<Result<Done>> (*)(RestaurantController &);
    // One row is run through all four ends in the loop below, so it holds only what differs
    // between the changes.
    struct Row {
        const char *name;
        // The first entry is the way whose requests are counted and held; the others matter when
        // the first is refused.
        QList<std::pair<QByteArray, QString>> routes; // every way the change may go, tried in turn
        Start start;
        QString refusal;
        // The single changes keep the 422 of the refusal. Marking every call sums up several
        // answers in its own words, so no single status fits and 0 is expected.
        int refusedStatus; // 0: several answers, told as one
    };
    const Row rows[] = {
        {"call raised", {{"POST", "/api/v1/waiter-requests"}},
         [](RestaurantController &c) { return c.floor().createWaiterRequest("T1", "Call Waiter", "Hall"); },
         "No such table", 422},
        {"call attended",
         {{"POST", "/api/v1/waiter-requests/7/complete"}, {"POST", "/api/v1/waiter-requests/complete"},
          {"PATCH", "/api/v1/waiter-requests/7/resolve"}},
         [](RestaurantController &c) { return c.floor().resolveWaiterRequest("7"); }, "No such table", 422},
        {"every call attended", {{"POST", "/api/v1/waiter-requests/7/complete"}},
         [](RestaurantController &c) { return c.floor().markAllWaiterRequestsCompleted(); },
         "Some requests could not be marked completed", 0},
    };
    // The board the reload reads: the one open call, as the backend holds it.
    const char *board = R"({"status": true, "data": [{"id": 7, "table_code": "T1"}]})";
    // Gives "7 open" or "7 attended" per call, which is enough to see whether a change shown early
    // was put back.
    auto shownCalls = [this] {
        QStringList shown;
        for (const RestaurantWaiterRequest &request : c().floor().waiterRequests.value())
            shown << request.id + (request.isResolved ? QStringLiteral(" attended") : QStringLiteral(" open"));
        return shown;
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Prepares each of the four ends. It waits for the network first, so that a late request
        // of the previous end is not counted in the next one. The address is set again because one
        // end points it at a closed port, and call 7 is put back because another end empties the
        // list.
        auto fresh = [&] {
            EXPECT_TRUE(spinUntil([] { return networkIdle(); }));
            backend.reset();
            AppSettings::setBackendBaseUrl(backend.baseUrl());
            backend.on("GET", "/api/v1/waiter-requests", FixtureReply::json(board));
            c().floor().waiterRequests = QList<RestaurantWaiterRequest>{call("7", false)};
            notice::clearHistory();
        };

        const auto [method, path] = row.routes.first();
        // Every way gets the same reply. Were only the first refused, a later way could answer
        // differently and the outcome would no longer be a plain refusal.
        auto serve = [&](const FixtureReply &reply) {
            for (const auto &[way, where] : row.routes)
                backend.on(way, where, reply);
        };
        fresh();
        serve(FixtureReply::json(R"({"status": true})"));
        EXPECT_TRUE(await(row.start(c())).has_value());
        // An accepted change goes out once by its first way and is followed by exactly one reading
        // of the board.
        EXPECT_EQ(backend.count(method, path), 1);
        EXPECT_EQ(backend.count("GET", "/api/v1/waiter-requests"), 1);
        EXPECT_TRUE(notice::history().isEmpty()) << "taken: " << lastToastText().toStdString();

        fresh();
        // The same refusal is sent for every row, yet the last row must not repeat "No such
        // table": it answers its own summary words.
        serve(FixtureReply::json(R"({"status": false, "message": "No such table"})", 422));
        const Result<Done> refused = await(row.start(c()));
        ASSERT_FALSE(refused.has_value());
        EXPECT_EQ(refused.error().kind, ApiErrorKind::refused);
        EXPECT_EQ(refused.error().httpStatus, row.refusedStatus);
        EXPECT_EQ(refused.error().message, row.refusal);
        // The list equals the board as served, so an early tick on call 7 is gone, and so is a
        // call that was raised and refused.
        EXPECT_EQ(shownCalls(), QStringList{QStringLiteral("7 open")}) << "refused";
        EXPECT_TRUE(notice::history().isEmpty()) << "refused: " << lastToastText().toStdString();

        fresh();
        // This must come after fresh(), which sets the working address again.
        AppSettings::setBackendBaseUrl(FixtureBackend::closedBaseUrl());
        const Result<Done> unreached = await(row.start(c()));
        ASSERT_FALSE(unreached.has_value());
        // The session has not changed here, so the failure has to reach the screen with words and
        // may not pass as dropped.
        EXPECT_NE(unreached.error().kind, ApiErrorKind::dropped);
        EXPECT_FALSE(unreached.error().message.isEmpty());
        // Contains, not equality: the reading that would take a new call away cannot get through
        // either, so a raised call may still stand beside call 7.
        EXPECT_TRUE(shownCalls().contains(QStringLiteral("7 open"))) << "no connection";
        EXPECT_TRUE(notice::history().isEmpty()) << "no connection: " << lastToastText().toStdString();

        fresh();
        serve(FixtureReply::json(R"({"status": true})"));
        // The hold is set before the change starts, so that its answer cannot slip through ahead
        // of the reset.
        auto held = backend.hold(method, path);
        auto task = row.start(c());
        // Only once the request is at the backend does the reset fall between asking and
        // answering, which is the case meant here.
        ASSERT_TRUE(held.waitForRequest());
        c().resetScopedState(); // signed out, or another branch
        held.release();
        const Result<Done> dropped = await(std::move(task));
        ASSERT_FALSE(dropped.has_value());
        EXPECT_EQ(dropped.error().kind, ApiErrorKind::dropped);
        // A change of the earlier session may not start a reading of the board for the next one,
        // even though the backend accepted it.
        EXPECT_EQ(backend.count("GET", "/api/v1/waiter-requests"), 0);
        // The reset emptied the list, and undoing or applying the late change must not bring call
        // 7 back.
        EXPECT_TRUE(c().floor().waiterRequests.value().isEmpty());
        EXPECT_TRUE(notice::history().isEmpty()) << "answered after a sign-out: " << lastToastText().toStdString();
    }
}

// A booking change is shown at once; it answers what came of it and says
// nothing (the reservation screens say it), and every end but taken puts
// the booking back as it was.
TEST_F(FloorAnswersTest, BookingChangesAnswerWhatCameOfThemSilently)
{
    // Booking 3 starts as Confirmed at table T2. Each change in the rows differs from that: the
    // status becomes Cancelled, the table becomes T4 or none, or the booking goes away.
    auto showBooking = [](RestaurantController &c) {
        RestaurantReservation booking;
        booking.id = QStringLiteral("3");
        booking.customerName = QStringLiteral("Asha");
        booking.status = QStringLiteral("Confirmed");
        booking.tableCode = QStringLiteral("T2");
        booking.tableId = JsonValue(qint64(2));
        c.floor().reservations = QList<RestaurantReservation>{booking};
    };
    // This booking has no id, as the backend gives one. The first row's callback takes a copy of
    // it, and the two calls at the end send it again.
    RestaurantReservation asked;
    asked.customerName = QStringLiteral("Ravi");
    asked.status = QStringLiteral("Confirmed");
    // In the first row the refusal carries both "message" and "errors". The text under "date" is
    // the one expected, so the general word "Invalid" is passed over.
    const QList<SilentRow> rows = {
        {"booking added", "POST", "/api/v1/reservations",
         [asked](RestaurantController &c) { return withoutWords(c.floor().addReservation(asked)); }, {},
         jsonOf(R"({"status": true})"),
         jsonOf(R"({"status": false, "message": "Invalid", "errors": {"date": ["The date must be a date after yesterday."]}})"),
         "The date must be a date after yesterday.", "", showBooking},
        {"status changed", "PUT", "/api/v1/reservations/3",
         [](RestaurantController &c) { return c.floor().updateReservationStatus("3", "Cancelled"); },
         {"reservation_status"}, jsonOf(R"({"status": true})"), jsonOf(R"({"status": false, "message": "Too late"})"),
         "Too late", "", showBooking},
        {"table given", "PUT", "/api/v1/reservations/3",
         [](RestaurantController &c) { return c.floor().assignReservationTable("3", QStringLiteral("T4")); },
         {"table_id"}, jsonOf(R"({"status": true})"), jsonOf(R"({"status": false, "message": "Table taken"})"),
         "Table taken", "", showBooking},
        // A refusal without words answers none: the screen names it.
        {"table taken away", "PUT", "/api/v1/reservations/3",
         [](RestaurantController &c) { return c.floor().assignReservationTable("3", std::nullopt); }, {"table_id"},
         jsonOf(R"({"status": true})"), jsonOf(R"({"status": false})"), "", "", showBooking},
        {"booking removed", "DELETE", "/api/v1/reservations/3",
         [](RestaurantController &c) { return c.floor().deleteReservation("3"); }, {}, jsonOf(R"({"status": true})"),
         jsonOf(R"({"status": false, "message": "Guest is seated"})"), "Guest is seated", "", showBooking},
    };
    for (const SilentRow &row : rows)
        runSilently(row, [this] {
            // A booking change can touch tables as well, so both table lists have an answer ready
            // beside the reservations.
            backend.on("GET", "/api/v1/reservations", FixtureReply::json(R"({"status": true, "reservations": []})"));
            backend.on("GET", "/api/v1/tables", FixtureReply::json(R"({"status": true, "tables": []})"));
            backend.on("GET", "/api/v1/pos/tables", FixtureReply::json(R"({"status": true, "tables": []})"));
        }, [](RestaurantController &c) {
            // Booking 3 reads "3 Confirmed T2" at the start; a booking without a table ends in
            // "-". Id, status and table are the parts the changes touch, so a booking not put back
            // fully shows here.
            QStringList shown;
            for (const RestaurantReservation &booking : c.floor().reservations.value())
                shown << booking.id + QLatin1Char(' ') + booking.status + QLatin1Char(' ')
                             + booking.tableCode.value_or(QStringLiteral("-"));
            return shown;
        });

    // A new booking answers the record as the backend stored it, else the one sent.
    backend.reset();
    // The rows may leave another address behind, so it is set again after the reset and before the
    // direct calls.
    AppSettings::setBackendBaseUrl(backend.baseUrl());
    backend.on("POST", "/api/v1/reservations",
               FixtureReply::json(R"({"status": true, "reservation": {"id": 41, "customer_name": "Ravi K"}})"));
    // The reply holds only an id and a name, and the name differs from the one sent: "Ravi K"
    // shows that the stored record was answered, where "Ravi" would be the one asked for.
    const Result<RestaurantReservation> stored = await(c().floor().addReservation(asked));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->id, QStringLiteral("41"));
    EXPECT_EQ(stored->customerName, QStringLiteral("Ravi K"));
    backend.on("POST", "/api/v1/reservations", FixtureReply::json(R"({"status": true})"));
    // This time the acceptance has no record in it, so the answer falls back to the booking as
    // sent, named "Ravi".
    const Result<RestaurantReservation> sent = await(c().floor().addReservation(asked));
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->customerName, QStringLiteral("Ravi"));
}

// A change the backend took is followed by the reloads of what it touched.
// When the user signs out while one of them is out, that reload's answer is
// dropped and so is the change's: the screen that asked says nothing (no
// success), nothing of the earlier session is written to the lists, and no
// further reload goes out for it.
TEST_F(FloorAnswersTest, AChangeWhoseReloadOutlivesTheSessionAnswersNothing)
{
    struct Row {
        const char *name;
        QByteArray method;
        QString path;
        std::function<QCoro::Task<Result<Done>>(RestaurantController &)> run;
        // This has to be the first reload after the change. With a later one held, the earlier one
        // would already have been answered within the session.
        QString held;  // the reload held across the sign-out
        // It must not be requested at all once the session has changed, which the count at the end
        // of the loop checks.
        QString after; // the reload that would follow it; "" none
    };
    const QString tables = QStringLiteral("/api/v1/tables");
    const QString areas = QStringLiteral("/api/v1/areas");
    const QString board = QStringLiteral("/api/v1/waiter-requests");
    // The order of the reloads differs by change. Adding, changing or removing a table reads the
    // tables and then the areas; removing an area reads the areas and then the tables. The other
    // changes name a single reload, so their last column is empty.
    const QList<Row> rows = {
        {"table added", "POST", tables,
         [](RestaurantController &c) { return c.floor().createTableApi(JsonValue(qint64(2)), 4, "T12"); }, tables, areas},
        {"table changed", "PUT", "/api/v1/tables/9",
         [](RestaurantController &c) { return c.floor().updateTableApi("9", JsonValue(qint64(2)), 6, "active", "T9"); },
         tables, areas},
        {"table removed", "DELETE", "/api/v1/tables/9",
         [](RestaurantController &c) { return c.floor().deleteTableApi("9"); }, tables, areas},
        {"area added", "POST", areas, [](RestaurantController &c) { return c.floor().createAreaApi("Terrace"); }, areas,
         ""},
        {"area renamed", "PUT", "/api/v1/areas/2",
         [](RestaurantController &c) { return c.floor().updateAreaApi(JsonValue(qint64(2)), "Roof"); }, areas, ""},
        {"area removed", "DELETE", "/api/v1/areas/2",
         [](RestaurantController &c) { return c.floor().deleteAreaApi(JsonValue(qint64(2))); }, areas, tables},
        {"new QR code", "POST", "/api/v1/qrcodes/regenerate/9",
         [](RestaurantController &c) { return withoutWords(c.floor().regenerateTableQrCodeApi(QStringLiteral("9"))); },
         tables, ""},
        {"call raised", "POST", board,
         [](RestaurantController &c) { return c.floor().createWaiterRequest("T1", "Call Waiter", "Hall"); }, board, ""},
        {"call attended", "POST", "/api/v1/waiter-requests/7/complete",
         [](RestaurantController &c) { return c.floor().resolveWaiterRequest("7"); }, board, ""},
        {"every call attended", "POST", "/api/v1/waiter-requests/7/complete",
         [](RestaurantController &c) { return c.floor().markAllWaiterRequestsCompleted(); }, board, ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Requests still out from the row before would reach the new routes and spoil the counts,
        // so the network must be quiet before the reset.
        EXPECT_TRUE(spinUntil([] { return networkIdle(); }));
        backend.reset();
        AppSettings::setBackendBaseUrl(backend.baseUrl());
        backend.on(row.method, row.path, FixtureReply::json(R"({"status": true})"));
        // The lists are served with real rows on purpose. If a late reload were written after the
        // reset, RT-7, Roof or call 7 would appear in a store list; with empty replies the checks
        // below could not tell.
        backend.on("GET", tables,
                   FixtureReply::json(R"({"status": true, "tables": [{"id": 1, "table_code": "RT-7", "area_id": 2}]})"));
        backend.on("GET", areas, FixtureReply::json(R"({"status": true, "areas": [{"id": 2, "area_name": "Roof"}]})"));
        backend.on("GET", board, FixtureReply::json(R"({"status": true, "data": [{"id": 7, "table_code": "T1"}]})"));
        // The two rows that attend calls need an open call 7 to act on, and the reset at the end
        // of each pass has emptied the list.
        c().floor().waiterRequests = QList<RestaurantWaiterRequest>{call("7", false)};
        notice::clearHistory();

        // Only the reload is held. The change itself is answered at once, so the task gets past it
        // and then waits on this GET.
        auto held = backend.hold("GET", row.held);
        auto task = row.run(c());
        // Reaching this point proves that the change was accepted and its reload sent; a reset
        // before it would only repeat the case of a late answer to the change.
        ASSERT_TRUE(held.waitForRequest());
        c().resetScopedState(); // signed out while the reload is out
        held.release();
        const Result<Done> answer = await(std::move(task));

        ASSERT_FALSE(answer.has_value());
        // The backend did take the change, but the answer is still dropped and not a success,
        // since the screen that asked belongs to the earlier session.
        EXPECT_EQ(answer.error().kind, ApiErrorKind::dropped);
        // All three lists are checked for every row, whichever reload was held, so a write to a
        // list the row does not name is caught too.
        EXPECT_TRUE(c().floor().tables.value().isEmpty());
        EXPECT_TRUE(c().floor().areas.value().isEmpty());
        EXPECT_TRUE(c().floor().waiterRequests.value().isEmpty());
        if (!row.after.isEmpty()) {
            EXPECT_EQ(backend.count("GET", row.after), 0) << "reloaded for the earlier session";
        }
        EXPECT_TRUE(notice::history().isEmpty()) << lastToastText().toStdString();
    }
}

} // namespace
} // namespace dinevo::test
