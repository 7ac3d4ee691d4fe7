// The demo backend's guest-service routes beside the main road: the signed-in
// user's permissions, reservations and waiter requests, kept in the store's
// memory for the run.

#include "demo_book.h"
#include "demo_input.h"
#include "demo_server.h"
#include "demo_store.h"

#include <QDateTime>

namespace dinevo::demo {

namespace {

// Handlers for permissions, reservations and waiter calls share one store, and each answers with
// JSON built from its records. Request fields are checked first, then a record is looked up and
// tested with inBranch, and after that anything is changed. A record of another branch gets the
// same refusal as one that does not exist. Waiter calls stay in their collection once completed
// and are filtered out by isOpen, whereas deleted reservations are really removed. The waiter list
// first joins each open call with its table's running order, and the floor view is then built from
// those joined calls.
std::string s(const QString &text)
{
    return text.toStdString();
}

// Reads an id that may be stored as a number or as text: 12 and " 12 " both give 12, while "12a",
// 1.5, null and a missing key all give 0. Callers therefore treat 0 as no id.
qint64 integerOf(const Json &object, const char *key)
{
    if (!object.is_object() || !object.contains(key))
        return 0;
    // The contains check above has to come first, because operator[] on a const Json must not be
    // used with a missing key.
    const Json &v = object[key];
    if (v.is_number_integer())
        return v.get<qint64>();
    if (v.is_string())
        return QString::fromStdString(v.get<std::string>()).trimmed().toLongLong();
    return 0;
}

// Builds the success envelope by copying the body's entries beside "status": true at the top
// level. Since the body is copied last, a "status" key in it would replace the true.
DemoResponse ok(Json body)
{
    Json out = Json::object();
    out["status"] = true;
    for (auto &[key, value] : body.items())
        out[key] = value;
    return DemoResponse::json(std::move(out));
}

// Path text that is not a number turns into id 0. The pointer leads into the store itself, so
// writing through it changes the kept record.
Json *findById(DemoStore &store, const char *collection, const QString &id)
{
    return store.find(collection, id.toLongLong());
}

// Local time without an offset, in the same layout as the sample records and booking times, so all
// of them can be read alike.
QString nowText()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

// Records that carry a "branch_id" belong to that branch: a session sees its
// own branch's and the unscoped ones, and what it creates joins its branch.
bool inBranch(const DemoRequest &req, const Json &element)
{
    // With a session of branch 2, a record with branch_id 2 or "2" passes, one with 3 fails and
    // one without the key passes. A branch_id that is present but null reads as 0 and fails. No
    // session, or a branchId of 0 or less, lets everything through.
    return !req.session || req.session->branchId <= 0 || !element.contains("branch_id")
           || integerOf(element, "branch_id") == req.session->branchId;
}

void joinBranch(const DemoRequest &req, Json &element)
{
    // Without a branch in the session the key is left out altogether, which makes the record
    // unscoped and so visible to all branches.
    if (req.session && req.session->branchId > 0)
        element["branch_id"] = req.session->branchId;
}

// Returns copies, so a caller may alter the result without touching the store. Starting from an
// array makes an empty result [] rather than null.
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
    // The flag lives in the store's data and is set before anything is added. Samples that were
    // deleted later do not come back on another call.
    if (d.value("guest_samples_seeded", false))
        return;
    d["guest_samples_seeded"] = true;
    // An unknown table gives an empty object, so the value() calls below fall back to their
    // defaults, such as branch 2, instead of failing.
    const auto tableOf = [&store](qint64 id) {
        const Json *table = store.find("tables", id);
        return table ? *table : Json::object();
    };
    // Days are counted from the current date, so the samples stay current whenever they are
    // seeded: at(1, 12, 30) is tomorrow at 12:30:00.
    const auto at = [](int days, int hour, int minute) {
        return s(QDateTime(QDate::currentDate().addDays(days), QTime(hour, minute)).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
    };
    // Each collection is filled only when it is empty, so samples never mix with records already
    // there.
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
            // Tests the first character, so the key is present only when there is text to show.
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
        // Call times are set back from now: 4 minutes becomes addSecs(-240), which makes the calls
        // look as if they had been waiting.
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

// Counts through the same branch filter as the reservation list, so "total" equals the length of
// the list sent with it.
Json reservationSummary(const DemoRequest &req, DemoStore &store)
{
    Json summary = {{"total", 0}, {"confirmed", 0}, {"checked_in", 0}, {"cancelled", 0},
                    {"pending", 0}, {"completed", 0}, {"no_show", 0}};
    for (const Json &r : branchOnly(req, store.collection("reservations"))) {
        summary["total"] = summary["total"].get<qint64>() + 1;
        // Lower-casing turns a stored status into a summary key: "Checked_In" becomes
        // "checked_in". A record without a status counts as confirmed.
        const std::string key = QString::fromStdString(r.value("reservation_status", std::string("Confirmed")))
                                    .toLower()
                                    .toStdString();
        // A status with no counter of its own, such as "Seated", adds to the total alone, so the
        // separate counts can sum to less than the total.
        if (summary.contains(key))
            summary[key] = summary[key].get<qint64>() + 1;
    }
    return summary;
}

// Anything but "completed" counts as open, including a request with no status.
bool isOpen(const Json &request)
{
    return request.value("status", std::string("pending")) != "completed";
}

// Marks one request of the branch completed; false when there is no such open request.
bool complete(DemoStore &store, const DemoRequest &req, qint64 id)
{
    Json *request = store.find("waiter_requests", id);
    // The null test must come first, since the other two read the record. Completing the same
    // request twice fails the second time, which the routes report as 404.
    if (!request || !isOpen(*request) || !inBranch(req, *request))
        return false;
    (*request)["status"] = "completed";
    (*request)["is_resolved"] = true;
    return true;
}

// A call with the running order of its table ("has_active_order", "order_id",
// "order_total"), when the table has one.
Json withRunningOrder(DemoStore &store, Json call)
{
    // The call was passed by value, so these order fields go into the answer and are never stored
    // with the request. That keeps the total from going stale.
    call["has_active_order"] = false;
    const qint64 tableId = integerOf(call, "table_id");
    for (const Json &order : store.collection("orders")) {
        // A call without a usable table id matches no order; otherwise its 0 would match orders
        // that have no table. The loop does not stop at a match, so with several running orders
        // the last in the collection is the one reported.
        if (tableId <= 0 || integerOf(order, "table_id") != tableId || !book::isRunning(order))
            continue;
        call["has_active_order"] = true;
        call["order_id"] = order.value("id", Json());
        call["order_number"] = order.value("formatted_order_number", Json(""));
        call["order_total"] = order.value("total", Json(0));
        call["active_order"] = {{"id", order.value("id", Json())},
                                {"order_number", order.value("formatted_order_number", Json(""))},
                                {"total", order.value("total", Json(0))}};
    }
    return call;
}

// The branch's floor as the waiter board reads it: each area with its
// tables, a table with its open call ("active_request") and its running
// order ("active_order"), null where it has none.
Json floorWithCalls(DemoStore &store, const DemoRequest &req, const Json &openCalls)
{
    // The calls passed in must already have gone through withRunningOrder, because the order shown
    // for a table is taken from its call and not searched for again.
    Json areas = Json::array();
    for (const Json &area : store.collection("areas")) {
        if (!inBranch(req, area))
            continue;
        Json tables = Json::array();
        for (const Json &table : store.collection("tables")) {
            if (!inBranch(req, table) || integerOf(table, "area_id") != integerOf(area, "id"))
                continue;
            Json call = nullptr;
            // The first match wins. New requests are appended, so of two open calls from one table
            // the one added earlier is shown.
            for (const Json &request : openCalls)
                if (integerOf(request, "table_id") == integerOf(table, "id")) {
                    call = request;
                    break;
                }
            Json running = nullptr;
            if (call.is_object() && call.contains("active_order"))
                running = call["active_order"];
            tables.push_back({{"id", table.value("id", Json())},
                              {"table_code", table.value("table_code", Json(""))},
                              {"available_status", table.value("available_status", Json("available"))},
                              {"active_request", call},
                              {"active_order", running}});
        }
        areas.push_back({{"id", area.value("id", Json())}, {"area_name", area.value("area_name", Json(""))},
                         {"tables", tables}});
    }
    return areas;
}

} // namespace

void registerGuestRoutes(DemoServer &server, DemoStore &store)
{
    // The handlers run after this function has returned and keep this pointer by value, so the
    // store must outlive the server's routes.
    DemoStore *st = &store;

    server.route("GET", "/api/v1/user/permissions", [st](DemoRequest &req) {
        // The user is looked up anew on each request, so the answer follows the store's current
        // record and not a copy made at sign-in.
        const Json *user = st->userById(req.session->userId);
        if (!user)
            return DemoResponse::error(404, QStringLiteral("User not found"));
        const Json roles = user->value("roles", Json::array());
        Json permissions = Json::array();
        for (const QString &permission : permissionsOf(*st, *user))
            permissions.push_back(s(permission));
        // The same roles list goes out under both "roles" and "role_names".
        return ok({{"permissions", permissions}, {"roles", roles}, {"role_names", roles}});
    });

    // ---- reservations
    server.route("GET", "/api/v1/reservations", [st](DemoRequest &req) {
        return ok({{"reservations", branchOnly(req, st->collection("reservations"))}, {"summary", reservationSummary(req, *st)}});
    });
    // A booking form's fields, each checked; only those the body carries.
    // The id and the branch never come from a body.
    const auto bookingFields = [st](const DemoRequest &req) {
        // Shared by create and update, so absent fields are simply left out here. Create checks
        // for its mandatory ones afterwards.
        const Fields f = Fields::of(req);
        Json out = Json::object();
        if (const std::optional<qint64> tableId = f.id("table_id")) {
            const Json *table = st->find("tables", *tableId);
            // The lines below dereference the table, so they depend on refuse not returning. The
            // same holds for the date and time further down.
            if (!table || !inBranch(req, *table))
                f.refuse("table_id", QStringLiteral("The selected table is not one of the branch's."));
            out["table_id"] = *tableId;
            // The code is copied from the table record, not taken from the body, so id and code
            // agree at the time of saving.
            out["table_code"] = table->value("table_code", Json(""));
        }
        if (const std::optional<qint64> customerId = f.id("customer_id")) {
            if (!st->find("customers", *customerId))
                f.refuse("customer_id", QStringLiteral("The selected customer does not exist."));
            out["customer_id"] = *customerId;
        }
        // An update may leave the name out, but a name that is sent goes through the required
        // check.
        if (f.has("customer_name"))
            out["customer_name"] = s(f.required("customer_name"));
        for (const char *key : {"customer_phone", "customer_email", "phone_code"})
            if (const std::optional<QString> value = f.text(key))
                out[key] = s(*value);
        if (const std::optional<qint64> party = f.whole("party_size", 1, 1000))
            out["party_size"] = *party;
        if (const std::optional<QString> slot = f.word("slot_type", {"Breakfast", "Lunch", "Dinner"}))
            out["slot_type"] = s(*slot);
        if (const std::optional<QString> requests = f.text("special_requests", limits::text))
            out["special_requests"] = s(*requests);
        if (const std::optional<QString> status = f.word(
                "reservation_status", {"Pending", "Confirmed", "Checked_In", "Seated", "Completed", "Cancelled", "No_Show"}))
            out["reservation_status"] = s(*status);
        const std::optional<QDate> day = f.date("date");
        const std::optional<QTime> time = f.time("time");
        // Exactly one of the two being present is refused, and the error names the missing one: a
        // date alone is reported against "time". Past this point both are set or neither is, which
        // is why testing day is enough before reading time.
        if (day.has_value() != time.has_value())
            f.refuse(day ? "time" : "date", QStringLiteral("A booking's date and time are changed together."));
        if (day)
            out["reservation_date_time"] = s(QDateTime(*day, *time).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
        return out;
    };
    server.route("POST", "/api/v1/reservations", [st, bookingFields](DemoRequest &req) {
        Json reservation = bookingFields(req);
        if (!reservation.contains("customer_name"))
            return DemoResponse::validation(QStringLiteral("customer_name"), QStringLiteral("The customer name field is required."));
        // Reached only when date and time are both missing, since one without the other has
        // already been refused.
        if (!reservation.contains("reservation_date_time"))
            return DemoResponse::validation(QStringLiteral("date"), QStringLiteral("The date field is required."));
        // The id is drawn after all the checks, so a rejected booking uses up no number.
        reservation["id"] = st->nextId("reservations");
        joinBranch(req, reservation);
        if (!reservation.contains("reservation_status"))
            reservation["reservation_status"] = "Confirmed";
        // The collection gets a copy, and the answer below returns the same record with its new
        // id, branch and default status.
        st->collection("reservations").push_back(reservation);
        return ok({{"message", "Reservation created"}, {"reservation", reservation}});
    });
    server.route("PUT", "/api/v1/reservations/:id", [st, bookingFields](DemoRequest &req) {
        const Json changes = bookingFields(req);
        // A body with none of the known fields yields an empty object and is turned away before
        // the reservation is looked up.
        if (changes.empty())
            refuseEmptyUpdate();
        Json *reservation = findById(*st, "reservations", req.param("id"));
        if (!reservation || !inBranch(req, *reservation))
            return DemoResponse::error(404, QStringLiteral("Reservation not found"));
        // Merges key by key into the stored record, so fields that were not sent keep their
        // values.
        for (const auto &[key, value] : changes.items())
            (*reservation)[key] = value;
        return ok({{"message", "Reservation updated"}, {"reservation", *reservation}});
    });
    server.route("DELETE", "/api/v1/reservations/:id", [st](DemoRequest &req) {
        Json &list = st->collection("reservations");
        // Walks the list by iterator because erase needs one. Erasing invalidates it, so the
        // handler must return at once and not go on looping.
        for (auto it = list.begin(); it != list.end(); ++it)
            if (integerOf(*it, "id") == req.idParam() && inBranch(req, *it)) {
                list.erase(it);
                return ok({{"message", "Reservation deleted"}});
            }
        return DemoResponse::error(404, QStringLiteral("Reservation not found"));
    });

    // ---- waiter requests
    server.route("GET", "/api/v1/waiter-requests", [st](DemoRequest &req) {
        // Each call carries its table's running order, as it stands when the list is asked for.
        Json open = Json::array();
        for (const Json &request : st->collection("waiter_requests"))
            if (isOpen(request) && inBranch(req, request))
                open.push_back(withRunningOrder(*st, request));
        // Both parts use the same joined calls, so the list and the floor cannot disagree about a
        // table's order.
        return ok({{"requests_list", open}, {"areas", floorWithCalls(*st, req, open)}});
    });
    // A call from a table of the branch, by its id or its code; nothing else
    // of the body is kept.
    const auto create = [st](const DemoRequest &req) {
        const Fields f = Fields::of(req);
        const Json *table = nullptr;
        // table_id takes precedence: when it is given, table_number is not looked at, even if the
        // id finds nothing.
        if (const std::optional<qint64> tableId = f.id("table_id"))
            table = st->find("tables", *tableId);
        else if (const std::optional<QString> code = f.text("table_number"); code && !code->isEmpty())
            for (const Json &candidate : st->collection("tables"))
                if (inBranch(req, candidate) && QString::fromStdString(candidate.value("table_code", std::string())) == *code)
                    table = &candidate;
        if (!table || !inBranch(req, *table))
            f.refuse(f.has("table_id") || !f.has("table_number") ? "table_id" : "table_number",
                     QStringLiteral("The selected table is not one of the branch's."));
        const QString type = f.text("request_type").value_or(QString());
        // The value read here is dropped; the stored area name comes from the table record below.
        f.text("area_name");
        Json request = Json::object();
        request["id"] = st->nextId("waiter_requests");
        request["table_id"] = (*table)["id"];
        // The branch comes from the session, so a call made without one stays unscoped even if its
        // table has a branch.
        joinBranch(req, request);
        request["table_code"] = table->value("table_code", Json(""));
        request["area_name"] = table->value("area_name", Json("Main Dining"));
        request["request_type"] = s(type.isEmpty() ? QStringLiteral("Call Waiter") : type);
        request["status"] = "pending";
        request["requested_at"] = s(nowText());
        st->collection("waiter_requests").push_back(request);
        return ok({{"message", "Waiter called"}, {"request", request}});
    };
    server.route("POST", "/api/v1/waiter-requests", [create](DemoRequest &req) { return create(req); });
    server.route("POST", "/api/v1/waiter-requests/call", [create](DemoRequest &req) {
        // Unlike the plain POST, this route insists on table_id, so a table_number alone is not
        // enough.
        if (!Fields::of(req).has("table_id"))
            return DemoResponse::validation(QStringLiteral("table_id"), QStringLiteral("The table id field is required."));
        return create(req);
    });
    server.route("POST", "/api/v1/waiter-requests/:id/complete", [st](DemoRequest &req) {
        if (!complete(*st, req, req.idParam()))
            return DemoResponse::error(404, QStringLiteral("Request not found"));
        return ok({{"message", "Request completed"}});
    });
    server.route("POST", "/api/v1/waiter-requests/complete", [st](DemoRequest &req) {
        // With an id only that request is completed. Without one, every open request of the branch
        // is, and the answer is a success even if there were none.
        if (const std::optional<qint64> id = Fields::of(req).id("id")) {
            if (!complete(*st, req, *id))
                return DemoResponse::error(404, QStringLiteral("Request not found"));
            return ok({{"message", "Request completed"}});
        }
        // complete changes records in place and neither adds nor removes any, so calling it while
        // looping over the collection leaves the iteration valid.
        for (Json &request : st->collection("waiter_requests"))
            if (isOpen(request) && inBranch(req, request))
                complete(*st, req, integerOf(request, "id"));
        return ok({{"message", "All requests completed"}});
    });
    // Has the same effect as the complete route with an id; just the method, path and message
    // differ.
    server.route("PATCH", "/api/v1/waiter-requests/:id/resolve", [st](DemoRequest &req) {
        if (!complete(*st, req, req.idParam()))
            return DemoResponse::error(404, QStringLiteral("Request not found"));
        return ok({{"message", "Request resolved"}});
    });
}
DINEVO_DEMO_ROUTES(registerGuestRoutes)
DINEVO_DEMO_SEED(4, ensureGuestSamples)

} // namespace dinevo::demo
