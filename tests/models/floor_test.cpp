// Dining floor records: tables and their links, areas, reservations and
// waiter requests.

#include "models_test_support.h"

#include "restaurant/models/json_reader.h"
#include "restaurant/models/restaurant_models.h"

namespace dinevo::test {
namespace {

// Checks how loosely shaped JSON for tables, areas, reservations and waiter requests is read, with
// the key that wins when several are sent and the value used when none fits. Table-driven cases
// print their JSON on failure, so a broken rule can be traced to its input. Areas and reservations
// are also written back, and a table works out its QR link from its own fields and the base URL in
// AppSettings. The time checks depend on a fixed clock and on a local zone five and a half hours
// ahead of UTC.
class FloorRecords : public ModelsTest {};

TEST_F(FloorRecords, TableStatusCapacityAndArea)
{
    // A key that is present blocks the next one even when its value is no use: an empty
    // available_status hides "billed" and gives available, and a seating_capacity of "six" hides
    // the capacity of 6 and gives the default 4. An active order does not make a table occupied by
    // itself. An area object must use area_name, since name is ignored, and an empty area_name is
    // kept as it is.
    struct Case {
        const char *json;
        TableStatus status;
        qint64 capacity;
        const char *area;
    } cases[] = {
        {R"({"available_status": "RUNNING"})", TableStatus::occupied, 4, "Main Dining"},
        {R"({"available_status": "Occupied", "status": "billed"})", TableStatus::occupied, 4, "Main Dining"},
        {R"({"status": "billed"})", TableStatus::billed, 4, "Main Dining"},
        {R"({"status": "Reserved"})", TableStatus::reserved, 4, "Main Dining"},
        {R"({"status": "closed", "active_order": {"id": 1}})", TableStatus::available, 4, "Main Dining"},
        {R"({"available_status": "", "status": "billed"})", TableStatus::available, 4, "Main Dining"},
        {R"({"seating_capacity": "six", "capacity": 6})", TableStatus::available, 4, "Main Dining"},
        {R"({"capacity": 6})", TableStatus::available, 6, "Main Dining"},
        {R"({"seating_capacity": " 8 "})", TableStatus::available, 8, "Main Dining"},
        {R"({"area": {"name": "Roof"}})", TableStatus::available, 4, "Main Dining"},
        {R"({"area": {"area_name": "Roof"}})", TableStatus::available, 4, "Roof"},
        {R"({"area": "Patio"})", TableStatus::available, 4, "Patio"},
        {R"({"area_name": "", "area": "Patio"})", TableStatus::available, 4, ""},
    };
    for (const auto &c : cases) {
        const auto table = RestaurantTable::fromJson(J(c.json));
        EXPECT_EQ(table.status, c.status) << c.json;
        EXPECT_EQ(table.seatingCapacity, c.capacity) << c.json;
        EXPECT_EQ(table.areaName, QString::fromUtf8(c.area)) << c.json;
    }
}

TEST_F(FloorRecords, TableActiveOrderAndRawIds)
{
    const auto table = RestaurantTable::fromJson(J(R"({"id": 4, "table_number": "T4", "area_id": 2,
        "active_order": {"id": 90, "total": "450.75", "order_number": "0042", "status": "ready"}})"));
    EXPECT_EQ(table.id, "4");
    EXPECT_EQ(table.tableCode, "T4");
    EXPECT_EQ(table.activeOrderId, "90");
    EXPECT_EQ(table.activeOrderTotal, 450.75);
    // The order number is read as a number, so the zeros in front of "0042" are lost.
    EXPECT_EQ(table.activeOrderNumber, 42);
    EXPECT_EQ(table.activeOrderStatus, "ready");
    ASSERT_TRUE(table.areaId.has_value());
    // areaId keeps the JSON type it came with, so the number 2 and the text "2" stay distinct
    // although toString gives the same for both.
    EXPECT_TRUE(table.areaId->isInteger());
    EXPECT_EQ(table.areaId->toString(), "2");

    const auto textArea = RestaurantTable::fromJson(J(R"({"area_id": "2", "active_order": "90"})"));
    EXPECT_TRUE(textArea.areaId->isString());
    // An active_order that is not an object is ignored, so "90" is not taken as an order id.
    EXPECT_EQ(textArea.activeOrderId, std::nullopt);
    EXPECT_EQ(textArea.activeOrderTotal, 0);
}

TEST_F(FloorRecords, OrderingLinkAndQrData)
{
    const QString base = QString::fromLatin1(kBaseUrl);
    // orderLink is what the reader stores, and qrData is what the table answers when asked. A sent
    // link goes before the hash, and the hash before the id. An empty table_order_url is stored as
    // empty, yet qrData passes over it to "k3". Of the qr_code_url values, the .PNG, .jpeg and
    // qrcodes ones give way to the link built from id 9, while the /table/9 page is used as it
    // stands.
    struct Case {
        const char *json;
        std::optional<QString> orderLink;
        QString qrData;
    } cases[] = {
        {R"({"id": 1, "hash": ""})", std::nullopt, base + "/table-order/1"},
        {R"({"id": 1, "hash": "k3"})", base + "/table-order/k3", base + "/table-order/k3"},
        {R"({"id": 1, "hash": "k3", "table_order_url": ""})", QString(""), base + "/table-order/k3"},
        {R"({"id": 1, "menu_url": "https://guest.test/m/1", "hash": "k3"})", QString("https://guest.test/m/1"),
         "https://guest.test/m/1"},
        {R"({"id": 1, "order_url": "https://a.test/o", "table_url": "https://a.test/t"})", QString("https://a.test/o"),
         "https://a.test/o"},
        {R"({"id": 9, "qr_code_url": "https://cdn.test/qr/9.PNG"})", std::nullopt, base + "/table-order/9"},
        {R"({"id": 9, "qr_code_url": "https://cdn.test/qr/9.jpeg"})", std::nullopt, base + "/table-order/9"},
        {R"({"id": 9, "qr_code_url": "https://cdn.test/qrcodes/9"})", std::nullopt, base + "/table-order/9"},
        {R"({"id": 9, "qr_code_url": "https://guest.test/table/9"})", std::nullopt, "https://guest.test/table/9"},
        {R"({"id": 9, "qr_code_url": ""})", std::nullopt, base + "/table-order/9"},
    };
    for (const auto &c : cases) {
        const auto table = RestaurantTable::fromJson(J(c.json));
        EXPECT_EQ(table.tableOrderUrl, c.orderLink) << c.json;
        EXPECT_EQ(table.qrData(), c.qrData) << c.json;
    }
    // A table built by the controller (no link keys) works the link out at the time it is asked.
    RestaurantTable built;
    built.id = "5";
    built.hash = QStringLiteral("h5");
    EXPECT_EQ(built.qrData(), base + "/table-order/h5");
    // The table itself is unchanged, so the new answer shows that the base URL is looked up on
    // each call and not stored. The slash at the end is dropped, or the link would hold two in a
    // row.
    AppSettings::setBackendBaseUrl("http://other.test/");
    EXPECT_EQ(built.qrData(), "http://other.test/table-order/h5");
}

TEST_F(FloorRecords, AreasCountSeatsAndWriteBack)
{
    // A usable tables_count wins over the length of the list, even when it is 0. Seats are the sum
    // over the tables, where {} adds 4 and "two" or "x" adds 0, so the first case is 2 + 4 = 6.
    // Without a positive sum the count is multiplied by 4, giving 12 for 3 tables, and an area
    // with no tables still gets 4.
    struct Case {
        const char *json;
        qint64 tables, seats;
        bool active;
    } cases[] = {
        {R"({"tables": [{"seating_capacity": 2}, {"seating_capacity": "two"}, {}, "x"]})", 4, 6, true},
        {R"({"tables": [], "tables_count": 3})", 3, 12, true},
        {R"({})", 0, 4, true},
        {R"({"tables_count": "n/a", "tables": [{}, {}]})", 2, 8, true},
        {R"({"tables_count": 0, "tables": [{"seating_capacity": 0}]})", 0, 4, true},
        {R"({"status": "inactive"})", 0, 4, false},
        {R"({"status": "1"})", 0, 4, false},
        {R"({"status": "Active"})", 0, 4, false},
        {R"({"status": "active"})", 0, 4, true},
        {R"({"status": 1})", 0, 4, true},
        {R"({"status": true})", 0, 4, true},
        {R"({"status": 0})", 0, 4, false},
    };
    for (const auto &c : cases) {
        const auto area = RestaurantArea::fromJson(J(c.json));
        EXPECT_EQ(area.tablesCount, c.tables) << c.json;
        EXPECT_EQ(area.totalCapacity, c.seats) << c.json;
        EXPECT_EQ(area.isActive, c.active) << c.json;
    }
    const auto area = RestaurantArea::fromJson(J(R"({"id": 3, "name": "Roof", "tables_count": 2})"));
    EXPECT_EQ(area.description, "Dining Area");
    // The id 3 is written as text, and name comes back under area_name. The capacity of 8 is the
    // fallback of 4 seats for 2 tables.
    EXPECT_EQ(area.toJson().dump(), R"({"id":"3","area_name":"Roof","description":"Dining Area","tables_count":2,"total_capacity":8,"is_active":true})");
}

TEST_F(FloorRecords, ReservationReading)
{
    // Values compete here: an empty customer name gives way to guest_name, which goes before
    // customer_name, while the nested email wins over guest_email. A party size that is not a
    // number becomes 1.
    const auto nested = RestaurantReservation::fromJson(J(R"({
        "id": 11, "customer": {"name": "", "phone": "98", "email": "a@b.test", "id": 5},
        "guest_name": "Guest Name", "customer_name": "Other", "guest_email": "x@y.test",
        "party_size": "six", "reservation_date_time": "2024-03-05T08:15:00Z", "date": "2024-01-01",
        "table": {"id": "t7", "table_code": "T7", "area": {"area_name": "Roof"}, "area_name": "Ground"},
        "slot_type": "Lunch", "status": "Seated"})"));
    EXPECT_EQ(nested.id, "11");
    EXPECT_EQ(nested.customerName, "Guest Name");
    EXPECT_EQ(nested.customerPhone, "98");
    EXPECT_EQ(nested.customerEmail, "a@b.test");
    EXPECT_EQ(nested.partySize, 1);
    // QDateTime equality compares moments, so a result left in UTC would pass the next check too;
    // the time spec needs its own check. The shift from 08:15 UTC gives 13:45 local time.
    EXPECT_EQ(nested.reservationDateTime.timeSpec(), Qt::LocalTime);
    EXPECT_EQ(nested.reservationDateTime, QDateTime(QDate(2024, 3, 5), QTime(13, 45), Qt::LocalTime));
    EXPECT_EQ(nested.tableCode, "T7");
    EXPECT_EQ(nested.tableId->toString(), "t7");
    EXPECT_EQ(nested.customerId->toString(), "5");
    EXPECT_EQ(nested.areaName, "Roof");
    EXPECT_EQ(nested.slotType, "Lunch");
    EXPECT_EQ(nested.status, "Seated");

    // With no customer object the flat keys are used. A date that cannot be parsed becomes the
    // current time, reservation_status wins over status, and a table without an id leaves tableId
    // unset while still giving its area name.
    const auto flat = RestaurantReservation::fromJson(J(R"({"customer_phone": 12, "phone_code": "+91",
        "guest_count": 3, "date_time": "not a date", "table_number": 4, "table": {"area_name": "Ground"},
        "reservation_slot_type": "Breakfast", "reservation_status": "Pending", "status": "Confirmed"})"));
    EXPECT_EQ(flat.customerName, "Guest");
    EXPECT_EQ(flat.customerPhone, "12");
    EXPECT_EQ(flat.customerEmail, std::nullopt);
    EXPECT_EQ(flat.phoneCode, "+91");
    EXPECT_EQ(flat.partySize, 3);
    EXPECT_EQ(flat.reservationDateTime, fixedNow());
    EXPECT_EQ(flat.tableCode, "4");
    EXPECT_EQ(flat.tableId, std::nullopt);
    EXPECT_EQ(flat.areaName, "Ground");
    EXPECT_EQ(flat.slotType, "Breakfast");
    EXPECT_EQ(flat.status, "Pending");

    const auto defaults = RestaurantReservation::fromJson(J("{}"));
    EXPECT_EQ(defaults.customerName, "Guest");
    EXPECT_EQ(defaults.slotType, "Dinner");
    EXPECT_EQ(defaults.status, "Confirmed");
}

TEST_F(FloorRecords, ReservationWriterAndCopy)
{
    RestaurantReservation r;
    r.customerName = "Asha";
    r.customerPhone = "98765";
    // An email that is set but empty is left out of the JSON below, as are tableCode and areaName,
    // which the writer does not send.
    r.customerEmail = QString();
    r.phoneCode = QStringLiteral("+91");
    r.partySize = 4;
    r.reservationDateTime = QDateTime(QDate(2024, 3, 5), QTime(9, 7), Qt::LocalTime);
    r.slotType = "Breakfast";
    r.specialRequests = QStringLiteral("window");
    r.status = "Confirmed";
    r.tableCode = QStringLiteral("T1");
    r.areaName = QStringLiteral("Roof");
    EXPECT_EQ(r.toJson().dump(),
              R"({"customer_name":"Asha","customer_phone":"98765","phone_code":"+91","party_size":4,)"
              R"("slot_type":"Breakfast","date":"2024-03-05","time":"09:07:00","special_requests":"window",)"
              R"("reservation_status":"Confirmed"})");

    // Assigning a table adds table_id as the first key; without one the key is missing, as the
    // text above shows. The id stays a number because it is given as qint64.
    const auto assigned = r.copyWith({.tableId = JsonValue(qint64(7)), .tableCode = QStringLiteral("T7")});
    const Json body = assigned.toJson();
    EXPECT_EQ(body.begin().key(), "table_id");
    EXPECT_EQ(body["table_id"], 7);
    EXPECT_EQ(assigned.tableCode, "T7");
    EXPECT_EQ(assigned.customerName, "Asha");
    // A value that is not given keeps the field.
    const auto kept = assigned.copyWith({});
    EXPECT_EQ(kept, assigned);

    // An evening time in UTC is written as the local clock time.
    RestaurantReservation utc = r;
    // 15:37 UTC plus five and a half hours is 21:07, still on the same day.
    utc.reservationDateTime = QDateTime(QDate(2024, 3, 5), QTime(15, 37), Qt::UTC);
    EXPECT_EQ(utc.toJson()["time"], "21:07:00");
    EXPECT_EQ(utc.toJson()["date"], "2024-03-05");
}

TEST_F(FloorRecords, WaiterRequests)
{
    // The table may be an object or plain text, and an empty table_name gives way to the table's
    // number. "Completed" and "attended" resolve a request. is_resolved must be the boolean true,
    // so 1 does not count, but true wins over a pending status.
    struct Case {
        const char *json;
        const char *tableCode;
        const char *area;
        bool resolved;
    } cases[] = {
        {R"({"table": {"table_code": "T3"}})", "T3", "Main Dining Hall", false},
        {R"({})", "Table", "Main Dining Hall", false},
        {R"({"table": "T9", "area": "Patio"})", "T9", "Patio", false},
        {R"({"table_name": "", "table": {"table_number": 5, "area": {"area_name": "Roof"}}})", "5", "Roof", false},
        {R"({"status": "Completed"})", "Table", "Main Dining Hall", true},
        {R"({"status": "attended"})", "Table", "Main Dining Hall", true},
        {R"({"is_resolved": 1})", "Table", "Main Dining Hall", false},
        {R"({"is_resolved": true, "status": "pending"})", "Table", "Main Dining Hall", true},
    };
    for (const auto &c : cases) {
        const auto request = RestaurantWaiterRequest::fromJson(J(c.json));
        EXPECT_EQ(request.tableCode, QString::fromUtf8(c.tableCode)) << c.json;
        EXPECT_EQ(request.areaName, QString::fromUtf8(c.area)) << c.json;
        EXPECT_EQ(request.isResolved, c.resolved) << c.json;
    }

    const auto fromActive = RestaurantWaiterRequest::fromJson(J(R"({"active_order": {"id": 70, "total": "99.5"},
        "requested_at": "2024-03-05T08:15:00Z", "created_at": "2020-01-01", "type": "Bill", "table_id": "3"})"));
    EXPECT_TRUE(fromActive.hasActiveOrder);
    EXPECT_EQ(fromActive.orderTotal, 99.5);
    EXPECT_EQ(fromActive.orderId->toString(), "70");
    EXPECT_EQ(fromActive.requestType, "Bill");
    // Unlike a reservation's time, this one stays in UTC and is not turned into local time.
    EXPECT_EQ(fromActive.requestedAt.timeSpec(), Qt::UTC);
    EXPECT_EQ(fromActive.tableId->toString(), "3");
    EXPECT_EQ(fromActive.tableAvailability, "running");

    // The total of 10 and the explicit false stand: the nested order supplies neither its 99 nor
    // its id 70.
    const auto withTotal = RestaurantWaiterRequest::fromJson(
        J(R"({"total": 10, "active_order": {"id": 70, "total": 99}, "has_active_order": false})"));
    EXPECT_EQ(withTotal.orderTotal, 10);
    EXPECT_EQ(withTotal.orderId, std::nullopt);
    EXPECT_FALSE(withTotal.hasActiveOrder);

    // A requested_at that cannot be parsed gives the current time and does not fall back to
    // created_at.
    const auto badTime = RestaurantWaiterRequest::fromJson(J(R"({"requested_at": "x", "created_at": "2024-01-01"})"));
    EXPECT_EQ(badTime.requestedAt, fixedNow());
    EXPECT_EQ(RestaurantWaiterRequest::fromJson(J(R"({"order_total": "abc"})")).orderTotal, std::nullopt);
}

} // namespace
} // namespace dinevo::test
