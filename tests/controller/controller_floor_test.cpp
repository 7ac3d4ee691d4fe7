// Dashboard and order list, tables, areas, reservations and waiter requests.
#include "controller_fixture.h"
#include "restaurant/controllers/stores/kitchen_store.h"

#include "restaurant/controllers/stores/floor_store.h"
#include "restaurant/controllers/stores/pos_store.h"
#include "restaurant/controllers/stores/navigation_store.h"

namespace dinevo::test {
namespace {

// Runs the controller's kitchen, floor, pos and navigation stores against a scripted backend, then
// checks the values they hold, the requests that went out and the toasts left behind. A test
// typically registers canned replies by method and path, awaits a store call and reads the stores'
// values; registering a path again changes the reply for later calls. The stores share one
// controller, so a table load on the floor also fills the pos tables, and waiter requests feed the
// navigation count. A recurring rule is that a refused reply leaves lists alone, while an accepted
// empty one clears them.
class ControllerFloorTest : public ControllerFixture {
protected:
    void SetUp() override
    {
        ControllerFixture::SetUp();
        registerClient();
    }

    // Fills in just the id and the status, so a reservation made here starts without a table code.
    // The rollback test depends on both: after a refusal it expects "Confirmed" and no table code
    // again.
    static RestaurantReservation reservation(const QString &id, const QString &status = QStringLiteral("Confirmed"))
    {
        RestaurantReservation r;
        r.id = id;
        r.status = status;
        return r;
    }
};

// ---- dashboard and orders --------------------------------------------------------------

TEST_F(ControllerFloorTest, DashboardRowsFillTheOrdersWithoutAnOrderListRequest)
{
    backend.on("GET", "/api/v1/dashboard", FixtureReply::json(R"({"status": true, "today_orders_list": [
        {"id": 1, "order_number": "ORD-1"}, {"id": 2, "order_number": "ORD-2"}]})"));
    await(controller->kitchen().fetchDashboardData());
    EXPECT_EQ(controller->kitchen().orders.value().size(), 2);
    EXPECT_TRUE(controller->kitchen().dashboardData.value().has_value());
    // Two orders could also have come from the order list, so the zero count is what proves that
    // they were taken from today_orders_list in the dashboard reply.
    EXPECT_EQ(backend.count("GET", "/api/v1/orders"), 0);
    EXPECT_FALSE(controller->kitchen().isDashboardLoading.value());
}

TEST_F(ControllerFloorTest, RefusedDashboardFallsBackToTheOrderList)
{
    backend.on("GET", "/api/v1/dashboard", FixtureReply::json(R"({"status": false})"));
    backend.on("GET", "/api/v1/orders", FixtureReply::json(R"({"status": true, "orders": [{"id": 4}]})"));
    // The flag is raised by hand before a load that is asked not to show loading. The last check
    // then proves that the load lowers it even so; from a lowered flag it would pass without the
    // load touching it.
    controller->kitchen().isDashboardLoading = true;
    await(controller->kitchen().fetchDashboardData({.showLoading = false}));
    EXPECT_FALSE(controller->kitchen().dashboardData.value().has_value());
    EXPECT_EQ(controller->kitchen().orders.value().size(), 1);
    EXPECT_FALSE(controller->kitchen().isDashboardLoading.value());
}

TEST_F(ControllerFloorTest, IndexedOrdersLendOnlyTheirPaymentToTheBackendRecords)
{
    // The terminal settled order 12 by UPI when it held one line of 100.
    RestaurantOrder settled;
    settled.id = QStringLiteral("12");
    settled.orderNumber = QStringLiteral("ORD-12");
    settled.isPaid = true;
    settled.paymentMethod = QStringLiteral("upi");
    settled.total = 100;
    // The index key and the order's id are both "12", which is the match the order load accepts.
    // Order 12 therefore comes out paid by "upi" although the backend says is_paid 0, while its
    // total is the backend's 250 and not the 100 held here.
    controller->pos().orderIndex.insert(QStringLiteral("12"), settled);
    // A copy held under another order's number is never that order.
    RestaurantOrder byNumber = settled;
    // This copy still carries the paid flag and "upi" from the settled order. If the load matched
    // by order number, order 13 would come out paid or with the id "local", and the checks on the
    // second row would fail.
    byNumber.id = QStringLiteral("local");
    byNumber.orderNumber = QStringLiteral("#ORD-13");
    controller->pos().orderIndex.insert(QStringLiteral("#ORD-13"), byNumber);

    backend.on("GET", "/api/v1/orders", FixtureReply::json(R"({"status": true, "orders": [
        {"id": 12, "order_number": "ORD-12", "is_paid": 0, "total": 250,
         "items": [{"item_name": "Tea", "quantity": 1}, {"item_name": "Bun", "quantity": 1}]},
        {"id": 13, "order_number": "ORD-13"}, {"id": 14, "order_number": "ORD-14"}]})"));
    await(controller->kitchen().fetchOrdersApi());
    const auto list = controller->kitchen().orders.value();
    // The size is asserted, not just expected, because the lines below index into the list and
    // would read past its end if a row were missing.
    ASSERT_EQ(list.size(), 3);
    EXPECT_TRUE(list[0].isPaid);
    EXPECT_EQ(list[0].paymentMethod, "upi");
    EXPECT_DOUBLE_EQ(list[0].total, 250.0); // the backend's figures and lines
    EXPECT_EQ(list[0].items.size(), 2);
    EXPECT_EQ(list[1].id, "13");
    EXPECT_FALSE(list[1].isPaid);
    EXPECT_EQ(list[2].id, "14");
}

TEST_F(ControllerFloorTest, OrderListQueriesAndDrafts)
{
    backend.on("GET", "/api/v1/orders", FixtureReply::json(R"({"status": true, "orders": [{"id": 3}]})"));
    await(controller->kitchen().fetchOrdersApi({.status = QStringLiteral("all")}));
    // The whole raw query is compared, so a stray "status=all" would be caught: "all" means no
    // status filter, and the date range falls to today when none is given.
    EXPECT_EQ(backend.last("GET", "/api/v1/orders")->rawQuery, "date_range=today");
    // A draft load fills draftOrders and does send its status. The same canned reply serves both
    // loads, so what differs is the query and the list that receives the row.
    await(controller->kitchen().fetchOrdersApi({.isDraft = true, .status = QStringLiteral("draft")}));
    EXPECT_EQ(backend.last("GET", "/api/v1/orders")->queryValue("status"), "draft");
    EXPECT_EQ(controller->kitchen().draftOrders.value().size(), 1);

    backend.on("GET", "/api/v1/orders", FixtureReply::json(R"({"status": false})"));
    await(controller->kitchen().fetchOrdersApi());
    // The one order still here came from the first load of this test, the one with status "all".
    EXPECT_EQ(controller->kitchen().orders.value().size(), 1); // a refused list changes nothing
}

// ---- tables and areas ------------------------------------------------------------------

TEST_F(ControllerFloorTest, EmptyTableListFallsBackToPosTablesAndDerivesAreas)
{
    // Neither 1 nor "x" is an object, so both rows are skipped and an accepted reply ends up with
    // no tables. That empty result sends the load on to the POS tables.
    backend.on("GET", "/api/v1/tables", FixtureReply::json(R"({"status": true, "tables": [1, "x"]})"));
    backend.on("GET", "/api/v1/pos/tables", FixtureReply::json(R"({"status": true, "tables": [
        {"id": 1, "table_code": "T1", "area_name": "Patio", "seating_capacity": 4},
        {"id": 2, "table_code": "T2", "area_name": " Patio ", "seating_capacity": 2},
        {"id": 3, "table_code": "T3", "area_name": "Roof Top", "seating_capacity": 0}]})"));
    await(controller->floor().fetchTablesApi());
    EXPECT_EQ(controller->floor().tables.value().size(), 3);
    EXPECT_EQ(controller->pos().posTables.value().size(), 3);
    const auto areas = controller->floor().areas.value();
    // Three tables give two areas because names are trimmed when areas are listed, so " Patio "
    // adds no third one. Counting compares the untrimmed name, which is why Patio has one table
    // and a capacity of 4 instead of two tables and 6.
    ASSERT_EQ(areas.size(), 2);
    EXPECT_EQ(areas[0].id, "area_patio");
    EXPECT_EQ(areas[0].tablesCount, 1); // " Patio " is not "Patio" when counting
    EXPECT_EQ(areas[0].totalCapacity, 4);
    // The id is "area_" plus the name in lower case with the space turned into an underscore, so
    // "Roof Top" gives "area_roof_top".
    EXPECT_EQ(areas[1].id, "area_roof_top");
    EXPECT_EQ(areas[1].description, "Seating area for Roof Top");
    EXPECT_EQ(areas[1].totalCapacity, 4); // no seats: four per table
    EXPECT_FALSE(controller->floor().isTablesLoading.value());

    // An unreachable backend keeps the floor as it was.
    backend.on("GET", "/api/v1/tables", FixtureReply::json(R"({"status": false})"));
    // Both paths are refused here so that no fallback can supply tables. With the earlier POS
    // reply still in place, three tables afterwards would not show that the old ones were kept.
    backend.on("GET", "/api/v1/pos/tables", FixtureReply::json(R"({"status": false})"));
    await(controller->floor().fetchTablesApi());
    EXPECT_EQ(controller->floor().tables.value().size(), 3);
    EXPECT_EQ(controller->floor().areas.value().size(), 2);
}

TEST_F(ControllerFloorTest, AreaLoadKeepsTheAreasWhenItFails)
{
    // The bare 7 is not an area object and is skipped without spoiling the reply, so one area is
    // stored.
    backend.on("GET", "/api/v1/areas", FixtureReply::json(R"({"status": true, "areas": [
        {"id": 1, "area_name": "Hall"}, 7]})"));
    await(controller->floor().fetchAreasApi());
    ASSERT_EQ(controller->floor().areas.value().size(), 1);

    backend.on("GET", "/api/v1/areas", FixtureReply::json(R"({"status": false, "message": "Server busy"})", 500));
    await(controller->floor().fetchAreasApi());
    EXPECT_EQ(controller->floor().areas.value().size(), 1);

    // An empty list in an accepted reply is a real answer and clears the areas, unlike the failed
    // load just before it, which left Hall in place.
    backend.on("GET", "/api/v1/areas", FixtureReply::json(R"({"status": true, "areas": []})"));
    await(controller->floor().fetchAreasApi());
    EXPECT_TRUE(controller->floor().areas.value().isEmpty());
    EXPECT_FALSE(controller->floor().isAreasLoading.value());
}

TEST_F(ControllerFloorTest, TableChangesToastAndReload)
{
    backend.on("POST", "/api/v1/tables", FixtureReply::json(R"({"status": true})"));
    backend.on("GET", "/api/v1/tables", FixtureReply::json(R"({"status": true, "tables": [{"id": 5, "table_code": "T5"}]})"));
    backend.on("GET", "/api/v1/areas", FixtureReply::json(R"({"status": true, "areas": []})"));
    EXPECT_TRUE(await(controller->floor().createTableApi(JsonValue(QStringLiteral("3")), 4, QStringLiteral("T5"))));
    // The area id was passed as the text "3" and has to stay text in the body, while the seats go
    // as a number. The "active" status is not an argument; the store adds it.
    EXPECT_TRUE(jsonEquals(backend.last("POST", "/api/v1/tables")->body,
                           R"({"table_code": "T5", "area_id": "3", "seating_capacity": 4, "status": "active"})"));
    // The counts are read straight after the await, with no settling in between, so both reloads
    // belong to the awaited creation and are not left running behind it.
    EXPECT_EQ(backend.count("GET", "/api/v1/tables"), 1);
    EXPECT_EQ(backend.count("GET", "/api/v1/areas"), 1);

    backend.on("DELETE", "/api/v1/areas/9", FixtureReply::json(R"({"status": false})"));
    // The history is cleared so that a toast left by the table creation above cannot be mistaken
    // for one from this deletion. The refusal has no message of its own, so the error carries the
    // store's words for the caller to show.
    notice::clearHistory();
    const Result<Done> kept = await(controller->floor().deleteAreaApi(JsonValue(9)));
    ASSERT_FALSE(kept.has_value());
    EXPECT_EQ(kept.error().message, "Failed to delete area");
    EXPECT_TRUE(notice::history().isEmpty());

    backend.on("POST", "/api/v1/qrcodes/regenerate/5", FixtureReply::json(R"({"status": false})"));
    notice::clearHistory();
    const Result<QString> refused = await(controller->floor().regenerateTableQrCodeApi(QStringLiteral("5")));
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().message, "Failed to regenerate QR code");
    EXPECT_TRUE(notice::history().isEmpty()) << lastToastText().toStdString(); // the screen says it
    // The single table request is still the one from the creation: neither the refused deletion
    // nor the refused QR code caused a reload.
    EXPECT_EQ(backend.count("GET", "/api/v1/tables"), 1);
}

TEST_F(ControllerFloorTest, TableStatusAndLocalMerge)
{
    RestaurantTable t3, t5;
    t3.id = "3";
    t3.tableCode = "3";
    t3.status = TableStatus::occupied;
    t3.activeOrderTotal = 250;
    t3.activeOrderId = QStringLiteral("o-1");
    t5.id = "5";
    t5.tableCode = "5";
    t5.status = TableStatus::occupied;
    t5.activeOrderTotal = 90;
    controller->floor().tables = QList<RestaurantTable>{t3, t5};

    // An id that matches no table must change nothing. Table 3 is then moved to reserved, which
    // keeps its running total of 250.
    controller->floor().setTableStatus("missing", TableStatus::billed);
    controller->floor().setTableStatus("3", TableStatus::reserved);
    EXPECT_EQ(controller->floor().tables.value()[0].activeOrderTotal, 250);
    // Moving to available is what resets the total to 0. The active order id survives this step,
    // so code that reads it cannot take its presence as a sign that the table is occupied.
    controller->floor().setTableStatus("3", TableStatus::available);
    EXPECT_EQ(controller->floor().tables.value()[0].activeOrderTotal, 0);
    EXPECT_EQ(controller->floor().tables.value()[0].activeOrderId, QStringLiteral("o-1"));

    // The tables are set afresh because the status changes above left table 3 available with a
    // total of 0, and the merge check needs both tables occupied.
    controller->floor().tables = QList<RestaurantTable>{t3, t5};
    controller->pos().selectedTable = t5;
    controller->pos().selectedMergeTables = QStringList{"3", "5"};
    // Table 5 is both the selected table and part of the list, and it stays occupied while table 3
    // is freed. "99" matches no table and is passed over. The merge selection is emptied at the
    // end, so the same tables are not offered again.
    controller->floor().mergeSelectedTables({"3", "5", "99"});
    EXPECT_EQ(controller->floor().tables.value()[0].status, TableStatus::available);
    EXPECT_EQ(controller->floor().tables.value()[1].status, TableStatus::occupied);
    EXPECT_TRUE(controller->pos().selectedMergeTables.value().isEmpty());
    // The merge's one toast is the merge dialog's, once the backend merged.
    EXPECT_EQ(lastToastText(), "");
}

TEST_F(ControllerFloorTest, RefusedBackendMergeDoesNotReload)
{
    backend.on("POST", "/api/v1/pos/tables/merge", FixtureReply::json(R"({"status": false, "message": "Busy table"})"));
    // The target comes first and the sources second. Swapped arguments would show up in the body
    // check below.
    const Result<Done> refused = await(controller->floor().mergePosTablesApi(5, {3, 4}));
    EXPECT_TRUE(jsonEquals(backend.last("POST", "/api/v1/pos/tables/merge")->body,
                           R"({"target_table_id": 5, "source_table_ids": [3, 4]})"));
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().message, "Busy table");
    EXPECT_TRUE(notice::history().isEmpty()) << lastToastText().toStdString(); // the dialog says it
    // Settling gives a wrongly started reload time to reach the backend. Without it the zero count
    // could be read too early and pass for the wrong reason.
    settle();
    EXPECT_EQ(backend.count("GET", "/api/v1/pos/tables"), 0);
}

// ---- reservations ----------------------------------------------------------------------

TEST_F(ControllerFloorTest, ReservationLoadReadsListsAndSummary)
{
    // "reservations" holds text here, not a list, so the rows are read from "data", where the bare
    // 5 is skipped. In the summary the text "12" is read as the number 12 and null as 0.
    backend.on("GET", "/api/v1/reservations", FixtureReply::json(R"({"status": true, "reservations": "none",
        "data": [{"id": 1}, 5], "summary": {"total": "12", "no_show": null, "pending": 2.5}})"));
    await(controller->floor().fetchReservationsApi());
    EXPECT_EQ(controller->floor().reservations.value().size(), 1);
    const auto counts = controller->floor().reservationCounts.value();
    // The summary names three counts but the map has seven, so a count the backend leaves out
    // still has an entry.
    EXPECT_EQ(counts.size(), 7);
    EXPECT_EQ(counts.value("total"), 12);
    EXPECT_EQ(counts.value("no_show"), 0);

    // A refusal keeps the rows and the counts alike; the accepted empty list further down clears
    // the rows.
    backend.on("GET", "/api/v1/reservations", FixtureReply::json(R"({"status": false})"));
    await(controller->floor().fetchReservationsApi());
    EXPECT_EQ(controller->floor().reservations.value().size(), 1);
    EXPECT_EQ(controller->floor().reservationCounts.value().value("total"), 12);

    backend.on("GET", "/api/v1/reservations", FixtureReply::json(R"({"status": true, "reservations": []})"));
    await(controller->floor().fetchReservationsApi());
    EXPECT_TRUE(controller->floor().reservations.value().isEmpty());
}

TEST_F(ControllerFloorTest, RefusedReservationChangesRollBack)
{
    // Two reservations are needed to make the order visible after the failed deletion: r1 starts
    // in front of r2 and comes back behind it.
    controller->floor().reservations = QList<RestaurantReservation>{reservation("r1"), reservation("r2")};
    backend.on("PUT", "/api/v1/reservations/r1", FixtureReply::json(R"({"status": false})"));
    EXPECT_FALSE(await(controller->floor().updateReservationStatus("r1", "Checked_In")));
    EXPECT_TRUE(jsonEquals(backend.last("PUT", "/api/v1/reservations/r1")->body, R"({"reservation_status": "Checked_In"})"));
    EXPECT_EQ(controller->floor().reservations.value()[0].status, "Confirmed");

    RestaurantTable t5;
    t5.id = "55";
    t5.tableCode = "T5";
    controller->floor().tables = QList<RestaurantTable>{t5};
    // The code is trimmed and compared without regard to case, so " t5 " finds table T5, and the
    // request carries that table's id "55" instead of the text typed in. After the refusal the
    // reservation has no table code again.
    EXPECT_FALSE(await(controller->floor().assignReservationTable("r1", QStringLiteral(" t5 "))));
    EXPECT_TRUE(jsonEquals(backend.last("PUT", "/api/v1/reservations/r1")->body, R"({"table_id": "55"})"));
    EXPECT_FALSE(controller->floor().reservations.value()[0].tableCode.has_value());

    backend.on("DELETE", "/api/v1/reservations/r1", FixtureReply::json(R"({"status": false})"));
    // The reservation leaves the list before the backend has answered, and a refusal appends it
    // again. Its old position is not restored, so an index taken before the call may point to
    // another reservation afterwards.
    EXPECT_FALSE(await(controller->floor().deleteReservation("r1")));
    ASSERT_EQ(controller->floor().reservations.value().size(), 2);
    EXPECT_EQ(controller->floor().reservations.value()[1].id, "r1"); // back at the end
    EXPECT_FALSE(notice::last().has_value());
}

TEST_F(ControllerFloorTest, TableAssignmentResolvesCodesAndIds)
{
    controller->floor().reservations = QList<RestaurantReservation>{reservation("r1")};
    backend.on("PUT", "/api/v1/reservations/r1", FixtureReply::json(R"({"status": true})"));
    // An accepted change reads the tables again before it ends, so this reply has to be registered
    // too.
    backend.on("GET", "/api/v1/tables", FixtureReply::json(R"({"status": true, "tables": [{"id": 1}]})"));

    // No table matches "99", but the text is a number, so it is sent as the number 99 and kept
    // locally as the text "99".
    EXPECT_TRUE(await(controller->floor().assignReservationTable("r1", QStringLiteral("99"))));
    EXPECT_TRUE(jsonEquals(backend.last("PUT", "/api/v1/reservations/r1")->body, R"({"table_id": 99})"));
    EXPECT_EQ(controller->floor().reservations.value()[0].tableCode, QStringLiteral("99"));

    // "Window" matches no table and is not a number, so the backend gets null while the
    // reservation keeps the text. Freeing the table below sends the same body but clears the local
    // code, so the request alone cannot tell the two cases apart.
    EXPECT_TRUE(await(controller->floor().assignReservationTable("r1", QStringLiteral("Window"))));
    EXPECT_TRUE(jsonEquals(backend.last("PUT", "/api/v1/reservations/r1")->body, R"({"table_id": null})"));
    EXPECT_EQ(controller->floor().reservations.value()[0].tableCode, QStringLiteral("Window"));

    EXPECT_TRUE(await(controller->floor().assignReservationTable("r1", std::nullopt)));
    EXPECT_TRUE(jsonEquals(backend.last("PUT", "/api/v1/reservations/r1")->body, R"({"table_id": null})"));
    EXPECT_FALSE(controller->floor().reservations.value()[0].tableCode.has_value());
}

// A booking change the backend took ends only once the tables are read
// again: the screen that awaits it never shows the floor of before as settled.
TEST_F(ControllerFloorTest, ABookingChangeEndsOnceTheTablesAreReadAgain)
{
    // One row is a label for the failure trace and a function that starts the change. The change
    // is started inside the loop, after the table request has been put on hold.
    struct Row {
        const char *change;
        std::function<QCoro::Task<Result<Done>>(FloorStore &)> send;
    };
    // The wrapper drops the value that a successful addReservation answers with and passes an
    // error on, so a booking fits the same result type as the other rows. The booking lives in the
    // coroutine's frame and so outlasts the wait.
    const auto added = [](FloorStore &floor) -> QCoro::Task<Result<Done>> {
        RestaurantReservation booking;
        booking.customerName = QStringLiteral("Asha");
        booking.tableCode = QStringLiteral("T6");
        const auto answer = co_await floor.addReservation(booking);
        if (!answer)
            co_return answer.error();
        co_return Done{};
    };
    const Row rows[] = {
        {"status", [](FloorStore &f) { return f.updateReservationStatus("r1", "Checked_In"); }},
        {"table assigned", [](FloorStore &f) { return f.assignReservationTable("r1", QStringLiteral("T6")); }},
        {"table freed", [](FloorStore &f) { return f.assignReservationTable("r1", std::nullopt); }},
        {"deleted", [](FloorStore &f) { return f.deleteReservation("r1"); }},
        {"booked", added},
    };
    backend.on("PUT", "/api/v1/reservations/r1", FixtureReply::json(R"({"status": true})"));
    backend.on("DELETE", "/api/v1/reservations/r1", FixtureReply::json(R"({"status": true})"));
    backend.on("POST", "/api/v1/reservations", FixtureReply::json(R"({"status": true})"));
    backend.on("GET", "/api/v1/reservations", FixtureReply::json(R"({"status": true, "reservations": []})"));
    backend.on("GET", "/api/v1/tables",
               FixtureReply::json(R"({"status": true, "tables": [{"id": 6, "table_code": "T6"}]})"));
    for (const Row &row : rows) {
        SCOPED_TRACE(row.change);
        RestaurantTable before;
        // The floor starts with T5 while the backend answers with T6, so the first table's code
        // tells whether the reload has landed. It is set again for each row because the row before
        // left T6 there.
        before.id = "5";
        before.tableCode = "T5";
        controller->floor().tables = QList<RestaurantTable>{before};
        controller->floor().reservations = QList<RestaurantReservation>{reservation("r1")};
        // Clearing the requests makes the first recorded one belong to this row, which the order
        // check at the end of the loop needs.
        backend.clearRequests();
        // The hold is placed before the change is sent; otherwise the table reply could slip
        // through before the test looks.
        auto tablesRead = backend.hold("GET", "/api/v1/tables");
        // The result is shared between the test and the coroutine, so it stays valid even if an
        // assertion ends the test while the change is still waiting. It is empty until the change
        // finishes.
        auto finished = std::make_shared<std::optional<Result<Done>>>();
        // The lambda captures nothing and takes both values as parameters, which are kept in the
        // coroutine's frame. Captures would belong to the temporary lambda, which is gone once
        // this statement ends, while the coroutine still runs.
        [](QCoro::Task<Result<Done>> change, auto finished) -> QCoro::Task<void> {
            finished->emplace(co_await std::move(change));
        }(row.send(controller->floor()), finished);

        ASSERT_TRUE(tablesRead.waitForRequest());
        // With the table request held, settling gives a change that does not wait for it the
        // chance to finish, which the next check would catch.
        settle();
        EXPECT_FALSE(finished->has_value()) << "the change ended before the tables came";
        EXPECT_EQ(controller->floor().tables.value().first().tableCode, "T5");

        tablesRead.release();
        ASSERT_TRUE(spinUntil([&] { return finished->has_value(); }));
        // The first star opens the shared pointer and the second the optional; what is tested is
        // whether the change itself succeeded.
        EXPECT_TRUE(**finished);
        EXPECT_EQ(controller->floor().tables.value().first().tableCode, "T6") << "the floor as the backend has it";
        // The change went first, the tables after it.
        const auto requests = backend.requests();
        ASSERT_FALSE(requests.isEmpty());
        EXPECT_NE(requests.first().path, "/api/v1/tables");
    }
}

// ---- waiter requests -------------------------------------------------------------------

TEST_F(ControllerFloorTest, WaiterRequestsMergeTheListAndTheFloor)
{
    // Request 1 appears in the list and again on table T1, and becomes one entry: the type "Water"
    // comes from the list, the area, table id and total from the floor. Requests 2 and 3 exist on
    // the floor alone and are added after it, which makes three. T3 has a null request and adds
    // nothing.
    backend.on("GET", "/api/v1/waiter-requests", FixtureReply::json(R"({
        "requests_list": [{"id": 1, "table_code": "T1", "request_type": "Water"}],
        "areas": [
          {"area_name": "Patio", "tables": [
            {"id": 10, "table_code": "T1", "available_status": "running",
             "active_request": {"id": 1}, "active_order": {"id": 77, "total": "450.5"}},
            {"id": 11, "table_code": "T2", "available_status": "available",
             "active_request": {"id": 2, "request_type": "Bill"}},
            {"id": 12, "table_code": "T3", "active_request": null}]},
          {"tables": [{"id": 13, "table_code": "T4", "active_request": {"id": 3}, "active_order": {"id": 9}}]}]})"));
    await(controller->floor().fetchWaiterRequestsApi());
    const auto list = controller->floor().waiterRequests.value();
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0].areaName, "Patio");
    EXPECT_EQ(list[0].requestType, "Water");
    // The backend sends this total as the text "450.5", and it has to arrive as a number.
    EXPECT_EQ(list[0].orderTotal, 450.5);
    EXPECT_EQ(list[0].tableId->toString(), "10");
    EXPECT_EQ(list[1].tableCode, "T2");
    EXPECT_FALSE(list[1].hasActiveOrder);
    // The second area has no name, so its request is filed under the default one.
    EXPECT_EQ(list[2].areaName, "Main Dining Hall");
    EXPECT_TRUE(list[2].hasActiveOrder);
    EXPECT_EQ(list[2].orderTotal, 0.0); // a running order without a total
    EXPECT_EQ(controller->navigation().pendingWaiterCallsCount(), 3);

    // A backend that cannot be reached, or refuses with only a message, does
    // not blank the requests: they stay, marked stale…
    backend.on("GET", "/api/v1/waiter-requests", FixtureReply::json(R"({"status": false, "message": "down"})", 503));
    await(controller->floor().fetchWaiterRequestsApi());
    EXPECT_EQ(controller->floor().waiterRequests.value().size(), 3);
    backend.on("GET", "/api/v1/waiter-requests", FixtureReply::json(R"({"message": "Unauthenticated."})", 401));
    await(controller->floor().fetchWaiterRequestsApi());
    EXPECT_EQ(controller->floor().waiterRequests.value().size(), 3);
    EXPECT_TRUE(controller->floor().waiterRequestsStale.value());
    // …while a successful reply without any list empties them.
    backend.on("GET", "/api/v1/waiter-requests", FixtureReply::json(R"({"status": true})"));
    await(controller->floor().fetchWaiterRequestsApi());
    EXPECT_TRUE(controller->floor().waiterRequests.value().isEmpty());
    // A reply that is accepted lowers the stale mark even though it brings no list.
    EXPECT_FALSE(controller->floor().waiterRequestsStale.value());
    EXPECT_FALSE(controller->floor().isWaiterRequestsLoading.value());
}

TEST_F(ControllerFloorTest, SimulatedCallGoesFirstAndThenGivesWayToTheBackend)
{
    backend.on("POST", "/api/v1/waiter-requests", FixtureReply::json(R"({"status": true})"));
    backend.on("GET", "/api/v1/waiter-requests",
               FixtureReply::json(R"({"data": [{"id": 40, "table_code": "T9"}]})"));
    // The task is kept and not awaited at once, because a QCoro task runs up to its first wait
    // when it is created. The local entry with its "req_" id must be in the list by then, before
    // any answer has come.
    auto task = controller->floor().createWaiterRequest("T9", "Call Waiter", "Hall");
    ASSERT_EQ(controller->floor().waiterRequests.value().size(), 1);
    EXPECT_TRUE(controller->floor().waiterRequests.value()[0].id.startsWith("req_"));
    await(std::move(task));
    // Only what the terminal knows: no waiter, no order, no bill.
    EXPECT_TRUE(jsonEquals(backend.last("POST", "/api/v1/waiter-requests")->body,
                           R"({"table_number": "T9", "request_type": "Call Waiter", "area_name": "Hall"})"));
    // The reloaded list replaces the local entry and does not join it: both are for table T9, yet
    // one remains, with the backend's id 40.
    ASSERT_EQ(controller->floor().waiterRequests.value().size(), 1);
    EXPECT_EQ(controller->floor().waiterRequests.value()[0].id, "40");
}

TEST_F(ControllerFloorTest, ResolvingAllWithNothingOpenStillCallsTheBackendOnce)
{
    backend.on("POST", "/api/v1/waiter-requests/complete", FixtureReply::json(R"({"status": true})"));
    backend.on("GET", "/api/v1/waiter-requests", FixtureReply::json(R"({"requests_list": []})"));
    // Nothing was loaded before, so a loop over the held requests would send nothing. The single
    // call has to go out anyway, since the backend may hold requests that this terminal has not
    // read, and one reload follows it.
    await(controller->floor().markAllWaiterRequestsCompleted());
    EXPECT_EQ(backend.count("POST", "/api/v1/waiter-requests/complete"), 1);
    EXPECT_EQ(backend.count("GET", "/api/v1/waiter-requests"), 1);
}

} // namespace
} // namespace dinevo::test
