// The dining floor of restaurant_models.h: tables, areas, reservations and
// waiter requests, read from the backend's JSON and written back.
#include "restaurant/models/restaurant_models.h"

#include "platform/app_settings.h"
#include "platform/formatting.h"
#include "restaurant/models/json_reader.h"
#include "restaurant/models/restaurant_models_reading.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace dinevo {

using R = JsonReader;

using model_reading::lowerText;

// ---------------------------------------------------------------------------
// Dining floor
// ---------------------------------------------------------------------------

namespace {
// Keeps an id in the JSON form the backend used instead of turning it into text, so
// RestaurantReservation::toJson can send table_id and customer_id back through json(). A missing
// value stays nullopt, which callers test before trying another source.
std::optional<JsonValue> rawValue(const Json *value)
{
    if (!value)
        return std::nullopt;
    return JsonValue(*value);
}
} // namespace

// The base URL is read at each call, so a link built later follows the current setting while one
// already stored in tableOrderUrl does not.
QString RestaurantTable::tableOrderLink(const QString &hashOrId)
{
    return AppSettings::backendBaseUrl() + QStringLiteral("/table-order/") + hashOrId;
}

RestaurantTable RestaurantTable::fromJson(const Json &json)
{
    RestaurantTable t;
    t.id = R::text(R::get(json, "id"), QString());
    t.tableCode = R::text(R::first(json, {"table_code", "table_number"}), QString());

    // A flat area_name wins; otherwise "area" may be an object holding the name or the plain name
    // itself. When none of these gives a name, the member default "Main Dining" stays.
    if (const Json *areaName = R::get(json, "area_name")) {
        t.areaName = R::textForm(*areaName);
    } else if (const Json *area = R::get(json, "area")) {
        if (area->is_object()) {
            if (const Json *nested = R::get(*area, "area_name"))
                t.areaName = R::textForm(*nested);
        } else {
            t.areaName = R::textForm(*area);
        }
    }

    t.seatingCapacity = R::integerParsed(R::first(json, {"seating_capacity", "capacity"})).value_or(4);

    // "status" can carry either the occupancy word or the active flag, so it is read for occupancy
    // only when available_status is absent. A record with just "status": "inactive" comes out as
    // an available table with isActive false.
    QString word;
    if (const Json *available = R::get(json, "available_status"))
        word = R::textForm(*available).toLower();
    else if (const Json *status = R::get(json, "status"))
        word = R::textForm(*status).toLower();
    else
        word = QStringLiteral("available");
    // Two backend words, running and occupied, share one state. A word not listed here, "active"
    // among them, falls through to available.
    if (word == u"running" || word == u"occupied")
        t.status = TableStatus::occupied;
    else if (word == u"reserved")
        t.status = TableStatus::reserved;
    else if (word == u"billed")
        t.status = TableStatus::billed;
    else
        t.status = TableStatus::available;
    // Only the word "inactive" switches the table off; an occupancy word such as "running" in this
    // key leaves it active.
    if (const Json *status = R::get(json, "status"))
        t.isActive = R::textForm(*status).trimmed().toLower() != u"inactive";

    // Without an active_order object the order fields keep their defaults: no id, number or
    // status, and a total of 0.
    if (const Json *active = R::object(json, "active_order")) {
        t.activeOrderId = R::text(R::get(*active, "id"));
        t.activeOrderTotal = R::decimal(R::get(*active, "total"), 0);
        t.activeOrderNumber = R::integerParsed(R::get(*active, "order_number"));
        t.activeOrderStatus = R::text(R::get(*active, "status"));
    }

    t.areaId = rawValue(R::get(json, "area_id"));
    t.qrCodeUrl = R::text(R::get(json, "qr_code_url"));
    t.hash = R::text(R::get(json, "hash"));

    // A link supplied by the backend is preferred, tried in the order of these keys; failing that,
    // one is built from the hash. With neither, tableOrderUrl stays unset and qrData falls back
    // when it is called.
    if (const Json *link = R::first(json, {"table_order_url", "order_url", "table_url", "customer_url", "menu_url"}))
        t.tableOrderUrl = R::textForm(*link);
    else if (t.hash && !t.hash->isEmpty())
        t.tableOrderUrl = tableOrderLink(*t.hash);
    return t;
}

// Each candidate must be both present and non-empty, so an empty stored text passes on to the next
// one. The hash is tested again here because a table can be filled in without going through
// fromJson.
QString RestaurantTable::qrData() const
{
    if (tableOrderUrl && !tableOrderUrl->isEmpty())
        return *tableOrderUrl;
    if (hash && !hash->isEmpty())
        return tableOrderLink(*hash);
    if (qrCodeUrl && !qrCodeUrl->isEmpty()) {
        // The stored URL may be a picture of the QR code rather than the page to open, and a code
        // carrying it would lead guests to an image. A URL ending in ".PNG" is rejected because
        // the ending is compared in lower case; the "/qrcodes/" test is case-sensitive.
        const QString lower = qrCodeUrl->toLower();
        const bool isPicture = lower.endsWith(u".png") || lower.endsWith(u".jpg") || lower.endsWith(u".jpeg");
        if (!isPicture && !qrCodeUrl->contains(u"/qrcodes/"))
            return *qrCodeUrl;
    }
    return tableOrderLink(id);
}

RestaurantArea RestaurantArea::fromJson(const Json &json)
{
    RestaurantArea a;
    a.id = R::text(R::get(json, "id"), QString());
    a.areaName = R::text(R::first(json, {"area_name", "name"}), QString());
    a.description = R::text(R::get(json, "description"), QStringLiteral("Dining Area"));

    const Json *tables = R::array(json, "tables");
    // A readable tables_count wins over the length of the tables list, so the count can differ
    // from the number of tables whose seats are added up below.
    if (auto count = R::integerParsed(R::get(json, "tables_count")))
        a.tablesCount = *count;
    else
        a.tablesCount = tables ? qint64(tables->size()) : 0;

    // Only tables that state a seating_capacity add seats; a stated value that does not parse
    // counts as 4, and a table without the key adds nothing. Capacities of 6, an unparsable one
    // and a missing one give 6 + 4 + 0 = 10.
    qint64 seats = 0;
    if (tables) {
        for (const Json &table : *tables) {
            if (!table.is_object())
                continue;
            if (const Json *capacity = R::get(table, "seating_capacity"))
                seats += R::integerParsed(capacity).value_or(4);
        }
    }
    // With no seats found, four per table are assumed: 3 tables give 12, and an area with no
    // tables gets 4, the same as the member default.
    if (seats < 1)
        seats = a.tablesCount > 0 ? a.tablesCount * 4 : 4;
    a.totalCapacity = seats;

    const Json *status = R::get(json, "status");
    // A missing status means active. Otherwise the text must be exactly "active", or the value the
    // number 1 or true. The is_string test has to come first, because get_ref throws when the
    // value is of another type.
    a.isActive = !status || (status->is_string() && status->get_ref<const std::string &>() == "active")
        || R::isNumberEqual(status, 1) || R::isTrue(status);
    return a;
}

// Not the mirror of fromJson: the flag goes out as "is_active" while the reader looks at "status",
// and the reader works the capacity out from the tables instead of taking "total_capacity".
Json RestaurantArea::toJson() const
{
    Json out = Json::object();
    out["id"] = R::toStdString(id);
    out["area_name"] = R::toStdString(areaName);
    out["description"] = R::toStdString(description);
    out["tables_count"] = std::int64_t(tablesCount);
    out["total_capacity"] = std::int64_t(totalCapacity);
    out["is_active"] = isActive;
    return out;
}

RestaurantReservation RestaurantReservation::fromJson(const Json &json)
{
    RestaurantReservation r;
    const Json *customer = R::object(json, "customer");
    const Json *table = R::object(json, "table");

    r.id = R::text(R::get(json, "id"), QString());

    // The nested customer comes first, but the test is for emptiness, so a customer object with an
    // empty name still lets guest_name or customer_name through before "Guest" is used. The phone
    // below follows the same pattern and ends in an empty text.
    QString name = customer ? R::text(R::get(*customer, "name"), QString()) : QString();
    if (name.isEmpty())
        name = R::text(R::first(json, {"guest_name", "customer_name"}), QStringLiteral("Guest"));
    r.customerName = name;

    QString phone = customer ? R::text(R::get(*customer, "phone"), QString()) : QString();
    if (phone.isEmpty())
        phone = R::text(R::first(json, {"guest_phone", "customer_phone"}), QString());
    r.customerPhone = phone;

    // Here the fallback depends on whether a value was read at all, not on whether it is empty;
    // toJson later leaves out an empty email or phone code.
    r.customerEmail = R::text(R::get(customer, "email"));
    if (!r.customerEmail)
        r.customerEmail = R::text(R::first(json, {"guest_email", "customer_email"}));
    r.phoneCode = R::text(R::get(customer, "phone_code"));
    if (!r.phoneCode)
        r.phoneCode = R::text(R::get(json, "phone_code"));

    r.partySize = R::integerParsed(R::first(json, {"party_size", "guest_count"})).value_or(1);

    // Other time zones are converted to the terminal's: 14:00 UTC becomes 19:30 at UTC+5:30. A
    // missing or unreadable time becomes the moment of reading, so the field always holds a time
    // but not always a booked one.
    if (auto when = R::dateTime(R::first(json, {"reservation_date_time", "date_time", "date"})))
        r.reservationDateTime = when->timeSpec() == Qt::LocalTime ? *when : when->toLocalTime();
    else
        r.reservationDateTime = Clock::now();

    r.formattedDate = R::text(R::get(json, "formatted_date"));
    r.formattedTime = R::text(R::get(json, "formatted_time"));

    if (const Json *code = R::get(json, "table_code"))
        r.tableCode = R::textForm(*code);
    else if (const Json *code2 = R::get(table, "table_code"))
        r.tableCode = R::textForm(*code2);
    else
        r.tableCode = R::text(R::get(json, "table_number"));

    // The flat ids take precedence, and the nested table and customer objects only fill the gaps.
    r.tableId = rawValue(R::get(json, "table_id"));
    if (!r.tableId)
        r.tableId = rawValue(R::get(table, "id"));
    r.customerId = rawValue(R::get(json, "customer_id"));
    if (!r.customerId)
        r.customerId = rawValue(R::get(customer, "id"));

    // The area is null when there is no table object or it has no area object, and the condition
    // then goes to the else branch. A name inside the nested area wins over the table's own
    // area_name.
    if (const Json *area = table ? R::object(*table, "area") : nullptr; area && R::get(*area, "area_name"))
        r.areaName = R::text(R::get(*area, "area_name"));
    else
        r.areaName = R::text(R::get(table, "area_name"));

    r.slotType = R::text(R::first(json, {"reservation_slot_type", "slot_type"}), QStringLiteral("Dinner"));
    r.specialRequests = R::text(R::get(json, "special_requests"));
    r.status = R::text(R::first(json, {"reservation_status", "status"}), QStringLiteral("Confirmed"));
    return r;
}

// Name and phone are always written, even when empty, while the ids, email, phone code and special
// requests are left out when unset. The record's own id, the table code and the area name are not
// part of the body.
Json RestaurantReservation::toJson() const
{
    Json out = Json::object();
    if (tableId)
        out["table_id"] = tableId->json();
    if (customerId)
        out["customer_id"] = customerId->json();
    out["customer_name"] = R::toStdString(customerName);
    out["customer_phone"] = R::toStdString(customerPhone);
    if (customerEmail && !customerEmail->isEmpty())
        out["customer_email"] = R::toStdString(*customerEmail);
    if (phoneCode && !phoneCode->isEmpty())
        out["phone_code"] = R::toStdString(*phoneCode);
    out["party_size"] = std::int64_t(partySize);
    out["slot_type"] = R::toStdString(slotType);
    // Date and time are cut from the same local value, so they agree around midnight. Seconds are
    // dropped and written as zero: 19:30:45 is sent as "19:30:00".
    const QDateTime local = reservationDateTime.toLocalTime();
    out["date"] = R::toStdString(local.date().toString(QStringLiteral("yyyy-MM-dd")));
    out["time"] = R::toStdString(local.time().toString(QStringLiteral("HH:mm")) + QStringLiteral(":00"));
    if (specialRequests && !specialRequests->isEmpty())
        out["special_requests"] = R::toStdString(*specialRequests);
    out["reservation_status"] = R::toStdString(status);
    return out;
}

// An unset change means "keep", so this can move a reservation to another table but cannot clear
// its table. The id and code are replaced independently, and a caller moving the booking has to
// give both to keep them matching.
RestaurantReservation RestaurantReservation::copyWith(const Changes &changes) const
{
    RestaurantReservation copy = *this;
    if (changes.tableId)
        copy.tableId = changes.tableId;
    if (changes.tableCode)
        copy.tableCode = changes.tableCode;
    return copy;
}

QString RestaurantReservation::whenText() const
{
    if (formattedDate && formattedTime)
        return *formattedDate + QStringLiteral(", ") + *formattedTime;
    return dayTimeLabel(reservationDateTime);
}

RestaurantWaiterRequest RestaurantWaiterRequest::fromJson(const Json &json)
{
    RestaurantWaiterRequest w;
    const Json *table = R::object(json, "table");
    w.id = R::text(R::get(json, "id"), QString());

    // "table" may be an object or a bare code. The bare form is used when no flat key is found,
    // the object only while the code is still empty, and the word "Table" stands in when nothing
    // names it.
    QString code;
    if (const Json *c = R::first(json, {"table_code", "table_number", "table_name"}))
        code = R::textForm(*c);
    else if (const Json *t = R::get(json, "table"); t && !t->is_object())
        code = R::textForm(*t);
    if (code.isEmpty() && table)
        code = R::text(R::first(*table, {"table_code", "table_number"}), QString());
    w.tableCode = code.isEmpty() ? QStringLiteral("Table") : code;

    QString area = R::text(R::first(json, {"area_name", "area"}), QString());
    if (area.isEmpty() && table) {
        if (const Json *tableArea = R::object(*table, "area"))
            area = R::text(R::get(*tableArea, "area_name"), QString());
    }
    w.areaName = area.isEmpty() ? QStringLiteral("Main Dining Hall") : area;

    w.tableAvailability =
        R::text(R::first(json, {"available_status", "table_availability"}), QStringLiteral("running"));
    w.assignedWaiter = R::text(R::first(json, {"assigned_waiter", "waiter_name"}));

    // An explicit flag decides by itself, so false stays false even beside an active_order. A
    // value of another type raises an error instead of being converted.
    if (const Json *has = R::get(json, "has_active_order")) {
        if (!has->is_boolean())
            throw ModelReadError("\"has_active_order\" is not a boolean");
        w.hasActiveOrder = has->get<bool>();
    } else {
        w.hasActiveOrder = R::get(json, "active_order") != nullptr;
    }

    // This is null unless active_order is an object, whereas the flag above accepts a value of
    // another type as a sign of an order.
    const Json *activeOrder = R::object(json, "active_order");
    // Remembers where the total came from, because the order id further down is taken from
    // active_order only in that case.
    bool totalFromActiveOrder = false;
    // The first key present decides, even if its value cannot be read as a number; the later
    // sources are then not tried.
    if (const Json *orderTotal = R::get(json, "order_total")) {
        w.orderTotal = R::decimal(orderTotal);
    } else if (const Json *total = R::get(json, "total")) {
        w.orderTotal = R::decimal(total);
    } else if (activeOrder) {
        w.orderTotal = R::decimal(R::get(*activeOrder, "total"));
        totalFromActiveOrder = true;
    }

    w.requestType = R::text(R::first(json, {"request_type", "type"}), QStringLiteral("Call Waiter"));
    // The key is chosen by presence before parsing, so an unreadable requested_at does not lead
    // back to created_at.
    const Json *when = R::get(json, "requested_at");
    if (!when)
        when = R::get(json, "created_at");
    w.requestedAt = R::dateTimeOrNow(when);

    // The text is lower-cased but not trimmed. Either the flag or one of the three closing words
    // is enough to mark the request resolved.
    const QString status = lowerText(json, "status");
    w.isResolved = R::isTrue(R::get(json, "is_resolved")) || status == u"resolved" || status == u"completed"
        || status == u"attended";

    w.tableId = rawValue(R::get(json, "table_id"));
    w.orderId = rawValue(R::get(json, "order_id"));
    // activeOrder is certain to be non-null here, since the flag is set only in the branch that
    // tested it. When the total came from a flat key, orderId stays unset without an order_id.
    if (!w.orderId && totalFromActiveOrder)
        w.orderId = rawValue(R::get(*activeOrder, "id"));
    return w;
}

} // namespace dinevo
