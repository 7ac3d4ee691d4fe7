// The demo backend's guest-service routes beside the main road: the signed-in
// user's permissions, reservations and waiter requests, kept in the store's
// memory for the run.

#include "demo_server.h"
#include "demo_store.h"

#include <QDateTime>

namespace dinevo::demo {

namespace {

std::string s(const QString &text)
{
    return text.toStdString();
}

qint64 integerOf(const Json &object, const char *key)
{
    if (!object.is_object() || !object.contains(key))
        return 0;
    const Json &v = object[key];
    if (v.is_number_integer())
        return v.get<qint64>();
    if (v.is_string())
        return QString::fromStdString(v.get<std::string>()).trimmed().toLongLong();
    return 0;
}

DemoResponse ok(Json body)
{
    Json out = Json::object();
    out["status"] = true;
    for (auto &[key, value] : body.items())
        out[key] = value;
    return DemoResponse::json(std::move(out));
}

Json *findById(DemoStore &store, const char *collection, const QString &id)
{
    return store.find(collection, id.toLongLong());
}

QString nowText()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

// Records that carry a "branch_id" belong to that branch: a session sees its
// own branch's and the unscoped ones, and what it creates joins its branch.
bool inBranch(const DemoRequest &req, const Json &element)
{
    return !req.session || req.session->branchId <= 0 || !element.contains("branch_id")
           || integerOf(element, "branch_id") == req.session->branchId;
}

void joinBranch(const DemoRequest &req, Json &element)
{
    if (req.session && req.session->branchId > 0)
        element["branch_id"] = req.session->branchId;
}

Json branchOnly(const DemoRequest &req, const Json &list)
{
    Json out = Json::array();
    for (const Json &element : list)
        if (inBranch(req, element))
            out.push_back(element);
    return out;
}

// Lake View's evening: bookings for today and tomorrow and two open calls
// from its running tables. (MG Road starts with none: a newcomer's first
// booking or call there is the one on its screens.)
void ensureGuestSamples(DemoStore &store)
{
    Json &d = store.data;
    if (d.value("guest_samples_seeded", false))
        return;
    d["guest_samples_seeded"] = true;
    const auto tableOf = [&store](qint64 id) {
        const Json *table = store.find("tables", id);
        return table ? *table : Json::object();
    };
    const auto at = [](int days, int hour, int minute) {
        return s(QDateTime(QDate::currentDate().addDays(days), QTime(hour, minute)).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
    };
    if (store.collection("reservations").empty()) {
        const struct {
            qint64 table;
            const char *name, *phone, *slot, *status, *requests;
            int party, days, hour, minute;
        } bookings[] = {{13, "Rohit Menon", "9845012345", "Dinner", "Confirmed", "Window seat, birthday cake at 9", 4, 0, 20, 30},
                        {10, "Sneha Pillai", "9845067890", "Dinner", "Pending", "", 6, 0, 21, 15},
                        {12, "Arjun Das", "9845011122", "Lunch", "Checked_In", "", 2, 0, 13, 0},
                        {11, "Maya Thomas", "9845033344", "Dinner", "Cancelled", "High chair needed", 3, 1, 19, 45},
                        {13, "Karan Joshi", "9845055566", "Lunch", "Confirmed", "", 5, 1, 12, 30}};
        for (const auto &b : bookings) {
            const Json table = tableOf(b.table);
            Json r = {{"id", store.nextId("reservations")}, {"branch_id", table.value("branch_id", Json(2))},
                      {"table_id", b.table}, {"table_code", table.value("table_code", Json(""))},
                      {"table", {{"id", b.table}, {"table_code", table.value("table_code", Json(""))},
                                 {"area_name", table.value("area_name", Json(""))}}},
                      {"customer_name", b.name}, {"customer_phone", b.phone}, {"phone_code", "91"},
                      {"party_size", b.party}, {"slot_type", b.slot},
                      {"reservation_date_time", at(b.days, b.hour, b.minute)}, {"reservation_status", b.status}};
            if (*b.requests)
                r["special_requests"] = b.requests;
            store.collection("reservations").push_back(r);
        }
    }
    if (store.collection("waiter_requests").empty()) {
        const struct {
            qint64 table;
            const char *type;
            int minutesAgo;
        } calls[] = {{11, "Call Waiter", 4}, {12, "Request Bill", 2}};
        for (const auto &c : calls) {
            const Json table = tableOf(c.table);
            store.collection("waiter_requests")
                .push_back({{"id", store.nextId("waiter_requests")}, {"branch_id", table.value("branch_id", Json(2))},
                            {"table_id", c.table}, {"table_code", table.value("table_code", Json(""))},
                            {"area_name", table.value("area_name", Json("Main Dining"))}, {"request_type", c.type},
                            {"available_status", "running"}, {"status", "pending"},
                            {"requested_at", s(QDateTime::currentDateTime().addSecs(-60 * c.minutesAgo)
                                                  .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")))}});
        }
    }
}

Json reservationSummary(const DemoRequest &req, DemoStore &store)
{
    Json summary = {{"total", 0}, {"confirmed", 0}, {"checked_in", 0}, {"cancelled", 0},
                    {"pending", 0}, {"completed", 0}, {"no_show", 0}};
    for (const Json &r : branchOnly(req, store.collection("reservations"))) {
        summary["total"] = summary["total"].get<qint64>() + 1;
        const std::string key = QString::fromStdString(r.value("reservation_status", std::string("Confirmed")))
                                    .toLower()
                                    .toStdString();
        if (summary.contains(key))
            summary[key] = summary[key].get<qint64>() + 1;
    }
    return summary;
}

bool isOpen(const Json &request)
{
    return request.value("status", std::string("pending")) != "completed";
}

// Marks one request completed; false when there is no such open request.
bool complete(DemoStore &store, qint64 id)
{
    Json *request = store.find("waiter_requests", id);
    if (!request || !isOpen(*request))
        return false;
    (*request)["status"] = "completed";
    (*request)["is_resolved"] = true;
    return true;
}

} // namespace

void registerGuestRoutes(DemoServer &server, DemoStore &store)
{
    DemoStore *st = &store;
    ensureGuestSamples(store);

    server.route("GET", "/api/v1/user/permissions", [st](DemoRequest &req) {
        const Json *user = st->userById(req.session->userId);
        if (!user)
            return DemoResponse::error(404, QStringLiteral("User not found"));
        const Json roles = user->value("roles", Json::array());
        return ok({{"permissions", user->value("permissions", Json::array())}, {"roles", roles}, {"role_names", roles}});
    });

    // ---- reservations
    server.route("GET", "/api/v1/reservations", [st](DemoRequest &req) {
        return ok({{"reservations", branchOnly(req, st->collection("reservations"))}, {"summary", reservationSummary(req, *st)}});
    });
    server.route("POST", "/api/v1/reservations", [st](DemoRequest &req) {
        if (!req.json.is_object() || req.field("customer_name").trimmed().isEmpty())
            return DemoResponse::validation(QStringLiteral("customer_name"), QStringLiteral("The customer name field is required."));
        Json reservation = req.json;
        reservation["id"] = st->nextId("reservations");
        joinBranch(req, reservation);
        reservation["reservation_date_time"] = s(req.field("date") + QLatin1Char('T') + req.field("time"));
        if (const Json *table = st->find("tables", integerOf(req.json, "table_id")))
            reservation["table_code"] = table->value("table_code", Json(""));
        st->collection("reservations").push_back(reservation);
        return ok({{"message", "Reservation created"}, {"reservation", reservation}});
    });
    server.route("PUT", "/api/v1/reservations/:id", [st](DemoRequest &req) {
        Json *reservation = findById(*st, "reservations", req.param("id"));
        if (!reservation)
            return DemoResponse::error(404, QStringLiteral("Reservation not found"));
        if (req.json.is_object())
            for (const auto &[key, value] : req.json.items())
                (*reservation)[key] = value;
        if (const Json *table = st->find("tables", integerOf(*reservation, "table_id")))
            (*reservation)["table_code"] = table->value("table_code", Json(""));
        return ok({{"message", "Reservation updated"}, {"reservation", *reservation}});
    });
    server.route("DELETE", "/api/v1/reservations/:id", [st](DemoRequest &req) {
        Json &list = st->collection("reservations");
        for (auto it = list.begin(); it != list.end(); ++it)
            if (integerOf(*it, "id") == req.idParam()) {
                list.erase(it);
                return ok({{"message", "Reservation deleted"}});
            }
        return DemoResponse::error(404, QStringLiteral("Reservation not found"));
    });

    // ---- waiter requests
    server.route("GET", "/api/v1/waiter-requests", [st](DemoRequest &req) {
        Json open = Json::array();
        for (const Json &request : st->collection("waiter_requests"))
            if (isOpen(request) && inBranch(req, request))
                open.push_back(request);
        return ok({{"requests_list", open}, {"areas", Json::array()}});
    });
    const auto create = [st](const DemoRequest &req, const Json &fields) {
        Json request = fields.is_object() ? fields : Json::object();
        request["id"] = st->nextId("waiter_requests");
        joinBranch(req, request);
        if (const Json *table = st->find("tables", integerOf(fields, "table_id"))) {
            request["table_code"] = table->value("table_code", Json(""));
            request["area_name"] = table->value("area_name", Json("Main Dining"));
        }
        if (!request.contains("request_type"))
            request["request_type"] = "Call Waiter";
        request["status"] = "pending";
        request["requested_at"] = s(nowText());
        st->collection("waiter_requests").push_back(request);
        return ok({{"message", "Waiter called"}, {"request", request}});
    };
    server.route("POST", "/api/v1/waiter-requests", [create](DemoRequest &req) { return create(req, req.json); });
    server.route("POST", "/api/v1/waiter-requests/call", [st, create](DemoRequest &req) {
        if (!st->find("tables", integerOf(req.json, "table_id")))
            return DemoResponse::error(422, QStringLiteral("Unknown table"));
        Json fields = Json::object();
        fields["table_id"] = req.json["table_id"];
        return create(req, fields);
    });
    server.route("POST", "/api/v1/waiter-requests/:id/complete", [st](DemoRequest &req) {
        if (!complete(*st, req.idParam()))
            return DemoResponse::error(404, QStringLiteral("Request not found"));
        return ok({{"message", "Request completed"}});
    });
    server.route("POST", "/api/v1/waiter-requests/complete", [st](DemoRequest &req) {
        if (req.json.is_object() && req.json.contains("id") && !req.json["id"].is_null()) {
            if (!complete(*st, integerOf(req.json, "id")))
                return DemoResponse::error(404, QStringLiteral("Request not found"));
            return ok({{"message", "Request completed"}});
        }
        for (Json &request : st->collection("waiter_requests"))
            if (isOpen(request) && inBranch(req, request))
                complete(*st, integerOf(request, "id"));
        return ok({{"message", "All requests completed"}});
    });
    server.route("PATCH", "/api/v1/waiter-requests/:id/resolve", [st](DemoRequest &req) {
        if (!complete(*st, req.idParam()))
            return DemoResponse::error(404, QStringLiteral("Request not found"));
        return ok({{"message", "Request resolved"}});
    });
}
DINEVO_DEMO_ROUTES(registerGuestRoutes)

} // namespace dinevo::demo
