// Reservations and waiter requests. Changes show on the terminal at once;
// a refused change is put back. Reservation outcomes are the screens' to
// tell; a refused waiter-request change shows the backend's reason here.
#include "restaurant/controllers/restaurant_controller.h"

#include "restaurant/controllers/controller_support.h"
#include "restaurant/controllers/restaurant_controller_backoffice_frame.h"
#include "restaurant/controllers/session_scope.h"
#include "restaurant/services/restaurant_api_service.h"

#include "platform/clock.h"
#include "platform/property_group.h"

namespace dinevo {

namespace {

// The counters read from the reply's summary; these texts are also the keys of reservationCounts,
// so a change here changes what readers of that map find.
const char *const kSummaryKeys[] = {"total", "confirmed", "checked_in", "cancelled", "pending", "completed", "no_show"};

// Finds a POS table's id by its code, ignoring case, so "t4" finds "T4". The first match wins;
// nullopt means that no POS table has the code.
std::optional<JsonValue> posTableIdByCode(const QList<PosTable> &posTables, const QString &code)
{
    const QString lower = code.toLower();
    for (const auto &table : posTables)
        if (table.tableCode.toLower() == lower)
            return JsonValue(table.id);
    return std::nullopt;
}

// An empty optional becomes JSON null, since a default-constructed Json is null. The key is then
// still sent, with no value.
Json jsonOf(const std::optional<JsonValue> &value)
{
    return value ? value->json() : Json();
}

// Edits the element with this id in place and publishes the list; false when
// none has it.
template <class T, class Edit> bool editById(QProperty<QList<T>> &property, const QString &id, Edit edit)
{
    // Works on a copy and assigns it back only after a match, so observers of the property are not
    // notified when the id is unknown. The search ends at the first match.
    auto list = property.value();
    for (auto &element : list) {
        if (element.id == id) {
            edit(element);
            property = list;
            return true;
        }
    }
    return false;
}

} // namespace

// ---- reservations -------------------------------------------------------------------

QCoro::Task<void> RestaurantController::fetchReservationsApi()
{
    // Loads the reservations and their counters. On an exception both keep their earlier values
    // and the failure is only logged.
    isReservationsLoading = true;
    try {
        co_await _ensureApiServiceRegistered();
        const auto session = sessionGeneration();
        const Json reply = co_await _api().getReservationsApi();
        if (session != sessionGeneration())
            co_return; // a reply of an earlier session or branch
        // The list may come under "reservations" or "data"; the first takes precedence, and "data"
        // is looked at only when "reservations" is not a list.
        QList<RestaurantReservation> read;
        if (ctl::isList(reply, "reservations"))
            read = ctl::readObjects<RestaurantReservation>(reply.at("reservations"));
        else if (ctl::isList(reply, "data"))
            read = ctl::readObjects<RestaurantReservation>(reply.at("data"));

        PropertyUpdateGroup group;
        // A reply without a summary object leaves the earlier counters as they are. With one, the
        // map is rebuilt whole, and a key that is missing or does not parse counts as 0, so
        // readers find every key.
        if (ctl::isObject(reply, "summary")) {
            const Json &summary = reply.at("summary");
            QMap<QString, int> counts;
            for (const char *key : kSummaryKeys) {
                const auto parsed = JsonReader::integerParsed(JsonReader::get(summary, key));
                counts.insert(QString::fromLatin1(key), parsed ? int(*parsed) : 0);
            }
            reservationCounts = counts;
        }
        // An empty result replaces the list only when the backend says status true. So {"status":
        // true, "reservations": []} clears the screen, while a reply holding just a message keeps
        // what is shown.
        if (!read.isEmpty() || ctl::isTrue(reply, "status"))
            reservations = read;
    } catch (const std::exception &error) {
        ctl::log(QStringLiteral("❌ [fetchReservationsApi] ") + ctl::errorText(error));
    }
    isReservationsLoading = false;
}

// Unlike the status, table and delete changes, a new reservation is shown only once the backend
// has accepted it, so there is nothing to undo. A refusal gives its reason in the outcome; an
// exception leaves the reason unset and is logged.
QCoro::Task<BookingChange> RestaurantController::addReservation(RestaurantReservation reservation)
{
    BookingChange outcome;
    const ctl::SessionScope scope(*this);
    try {
        co_await _ensureApiServiceRegistered();
        const Json reply = co_await _api().createReservationApi(reservation.toJson());
        if (!scope.current())
            co_return outcome; // the answer of an earlier session or branch
        if (ctl::isTrue(reply, "status")) {
            // The list is read after the request, so changes made during the wait are kept. The
            // record goes in as the caller built it, and the reload brings the backend's version.
            auto list = reservations.value();
            list.prepend(reservation);
            reservations = list;
            // Neither reload is awaited: the caller gets its answer without waiting for the lists
            // to be refreshed.
            fetchReservationsApi();
            fetchTablesApi();
            outcome.accepted = true;
        } else {
            outcome.reason = backoffice::errorsFirstRule(reply, QString());
        }
    } catch (const std::exception &error) {
        ctl::log(QStringLiteral("❌ [addReservation] ") + ctl::errorText(error));
    }
    co_return outcome;
}

// Shows the new status first, then lets _sendReservationChange send it. An unknown id changes
// nothing on screen, but the request still goes out.
QCoro::Task<BookingChange> RestaurantController::updateReservationStatus(QString reservationId, QString status)
{
    // Stays empty when no reservation has the id, which also turns the undo into a no-op.
    std::optional<QString> previous;
    editById(reservations, reservationId, [&](RestaurantReservation &reservation) {
        previous = reservation.status;
        reservation.status = status;
    });
    // Looks the reservation up by id again because the list may have been reloaded during the
    // request. Only the status is put back, so newer values in its other fields survive.
    auto undo = [&] {
        if (previous)
            editById(reservations, reservationId, [&](RestaurantReservation &reservation) {
                reservation.status = *previous;
            });
    };
    // The lambdas refer to this coroutine's locals. Awaiting the call here keeps those alive until
    // the request and a possible undo are over; starting it without waiting would leave the
    // references dangling.
    co_return co_await _sendReservationChange(
        [&](RestaurantApiService &api) {
            Json body = Json::object();
            body["reservation_status"] = status.toStdString();
            return api.updateReservationApi(JsonValue(reservationId), body);
        },
        undo, QStringLiteral("updateReservationStatus"));
}

// Shows the chosen table on the reservation and sends its id. Without a table both code and id
// stay empty, which clears the assignment on screen and sends table_id as null.
QCoro::Task<BookingChange> RestaurantController::assignReservationTable(QString reservationId, std::optional<QString> table)
{
    // Resolve the table the user gave: a table's code or id, else a POS
    // table's, else the text itself with its number as the id.
    std::optional<QString> code;
    std::optional<JsonValue> id;
    if (table) {
        // The key is trimmed and lowercased for the comparisons, so " t4 " finds the table with
        // code "T4", and the code is then stored in the table's own spelling.
        const QString key = table->trimmed().toLower();
        bool found = false;
        for (const auto &t : tables.value()) {
            if (t.tableCode.toLower() == key || t.id == key) {
                code = t.tableCode;
                id = JsonValue(t.id);
                found = true;
                break;
            }
        }
        // POS tables are searched only when the floor tables gave no match. Their ids are numbers,
        // hence the conversion to text: "12" matches a POS table with id 12.
        if (!found) {
            for (const auto &t : posTables.value()) {
                if (t.tableCode.toLower() == key || QString::number(t.id) == key) {
                    code = t.tableCode;
                    id = JsonValue(t.id);
                    found = true;
                    break;
                }
            }
        }
        // With no match, the text is kept as the code exactly as given. "12" also gives the id 12;
        // a text that is not a number leaves the id empty.
        if (!found) {
            code = *table;
            if (auto number = JsonReader::parseInteger(*table))
                id = JsonValue(*number);
        }
    }

    std::optional<QString> previousCode;
    std::optional<JsonValue> previousId;
    // Code and id are saved and replaced together, so that an undo does not leave the code of one
    // table beside the id of another.
    const bool foundReservation = editById(reservations, reservationId, [&](RestaurantReservation &reservation) {
        previousCode = reservation.tableCode;
        previousId = reservation.tableId;
        reservation.tableCode = code;
        reservation.tableId = id;
    });
    auto undo = [&] {
        if (foundReservation)
            editById(reservations, reservationId, [&](RestaurantReservation &reservation) {
                reservation.tableCode = previousCode;
                reservation.tableId = previousId;
            });
    };
    co_return co_await _sendReservationChange(
        [&](RestaurantApiService &api) {
            Json body = Json::object();
            body["table_id"] = jsonOf(id);
            return api.updateReservationApi(JsonValue(reservationId), body);
        },
        undo, QStringLiteral("assignReservationTable"));
}

// Takes the reservation off the list first and keeps a copy, which is what a refused delete puts
// back.
QCoro::Task<BookingChange> RestaurantController::deleteReservation(QString reservationId)
{
    std::optional<RestaurantReservation> removed;
    {
        auto list = reservations.value();
        for (const auto &reservation : list) {
            if (reservation.id == reservationId) {
                removed = reservation;
                break;
            }
        }
        list.removeIf([&](const RestaurantReservation &r) { return r.id == reservationId; });
        reservations = list;
    }
    // A refused delete puts the reservation back at the end of the list as it is by then, not at
    // its former position. Nothing happens when no reservation had the id.
    auto putBack = [&] {
        if (!removed)
            return;
        auto list = reservations.value();
        list.append(*removed);
        reservations = list;
    };
    co_return co_await _sendReservationChange(
        [&](RestaurantApiService &api) { return api.deleteReservationApi(JsonValue(reservationId)); }, putBack,
        QStringLiteral("deleteReservation"));
}

// The shared path of the optimistic reservation changes. Callers edit the list first and pass the
// request with the matching undo. Acceptance reloads the tables; a refusal runs the undo and
// returns the reason; an exception runs the undo and leaves the reason unset.
QCoro::Task<BookingChange> RestaurantController::_sendReservationChange(ApiCall request, std::function<void()> undo,
                                                                        QString label)
{
    // The change was shown at once; an answer after a sign-out or a branch
    // switch neither puts it back over the lists now shown nor reloads them.
    BookingChange outcome;
    // Must come before the first co_await. QCoro tasks start running at once, so the scope still
    // belongs to the session in which the caller edited the list.
    const ctl::SessionScope scope(*this);
    try {
        co_await _ensureApiServiceRegistered();
        const Json reply = co_await request(_api());
        if (!scope.current())
            co_return outcome;
        if (ctl::isTrue(reply, "status")) {
            fetchTablesApi();
            outcome.accepted = true;
            co_return outcome;
        }
        undo();
        outcome.reason = backoffice::errorsFirstRule(reply, QString());
    } catch (const std::exception &error) {
        // An exception jumps past the check in the try block, so the session has to be compared
        // again before the lists are touched.
        if (scope.current())
            undo();
        ctl::log(QStringLiteral("❌ [") + label + QStringLiteral("] ") + ctl::errorText(error));
    }
    co_return outcome;
}

// ---- waiter requests -----------------------------------------------------------------

QCoro::Task<void> RestaurantController::fetchWaiterRequestsApi()
{
    // Rebuilds the waiter board from one reply, which may hold a flat request list, areas with
    // their tables, or both. The flat list is read first, the areas then add to it or complete it,
    // and other keys are tried only if both gave nothing.
    isWaiterRequestsLoading = true;
    try {
        co_await _ensureApiServiceRegistered();
        const auto session = sessionGeneration();
        const Json reply = co_await _api().getWaiterRequests();
        if (session != sessionGeneration())
            co_return; // a reply of an earlier session or branch
        // Only a reply that says it succeeded, or that holds a list, replaces
        // the board; a refusal (a 401 with only a message included) keeps
        // what is shown and marks it stale.
        bool holdsList = false;
        for (const char *key : {"requests_list", "areas", "data", "waiter_requests", "requests"})
            holdsList = holdsList || ctl::isList(reply, key);
        // An explicit status false outweighs everything else, even a list in the same reply.
        // Without it, {"data": []} counts as success and empties the board, while {"message":
        // "..."} does not.
        const bool succeeded = !ctl::isFalse(reply, "status")
            && (ctl::isTrue(reply, "status") || ctl::isTrue(reply, "success") || holdsList);
        if (!succeeded) {
            waiterRequestsStale = true;
            isWaiterRequestsLoading = false;
            co_return;
        }

        QList<RestaurantWaiterRequest> list;
        if (ctl::isList(reply, "requests_list") && !reply.at("requests_list").empty())
            list = ctl::readObjects<RestaurantWaiterRequest>(reply.at("requests_list"));

        if (ctl::isList(reply, "areas")) {
            for (const auto &area : reply.at("areas")) {
                if (!area.is_object())
                    continue;
                const QString areaName = ctl::textOf(area, "area_name").value_or(QStringLiteral("Main Dining Hall"));
                if (!ctl::isList(area, "tables"))
                    continue;
                for (const auto &table : area.at("tables")) {
                    if (!table.is_object() || !ctl::isObject(table, "active_request"))
                        continue;
                    // A copy, because the table's fields are added to it below before it is read
                    // as a request.
                    Json request = table.at("active_request");
                    const QString requestId = ctl::textOf(request, "id").value_or(QString());

                    const Json *order = ctl::isObject(table, "active_order") ? &table.at("active_order") : nullptr;
                    // Without an active order the total stays empty; an order that has no total
                    // counts as 0. A total that is present is parsed from its text form, so a
                    // number and a numeric string take the same path.
                    std::optional<double> total;
                    Json orderId;
                    if (order) {
                        const Json *t = JsonReader::get(*order, "total");
                        total = t ? JsonReader::parseDecimal(JsonReader::textForm(*t)) : std::optional<double>(0.0);
                        orderId = order->contains("id") ? order->at("id") : Json();
                    }

                    // The same request can be in the flat list and under its table. Matching by id
                    // keeps it from showing twice.
                    auto existing = std::find_if(list.begin(), list.end(),
                                                 [&](const RestaurantWaiterRequest &r) { return r.id == requestId; });
                    if (existing == list.end()) {
                        // The request nested in a table does not carry the table's details itself,
                        // so they are copied in under the names fromJson reads. Fields the table
                        // lacks are set to null.
                        request["table_id"] = table.contains("id") ? table.at("id") : Json();
                        request["table_code"] = table.contains("table_code") ? table.at("table_code") : Json();
                        request["area_name"] = areaName.toStdString();
                        request["available_status"] =
                            table.contains("available_status") ? table.at("available_status") : Json();
                        request["order_total"] = total ? Json(*total) : Json();
                        request["order_id"] = orderId;
                        request["has_active_order"] = order != nullptr;
                        list.append(RestaurantWaiterRequest::fromJson(request));
                    } else {
                        // For a request already listed, the area name and a table id found here
                        // replace the earlier values, while the order's total and id only fill
                        // gaps: a total of 250 from the flat list stays even if the table says
                        // 300.
                        existing->areaName = areaName;
                        if (auto availability = ctl::textOf(table, "available_status"))
                            existing->tableAvailability = *availability;
                        if (!existing->orderTotal)
                            existing->orderTotal = total;
                        if (!existing->orderId && !orderId.is_null())
                            existing->orderId = JsonValue(orderId);
                        if (const Json *tableId = JsonReader::get(table, "id"))
                            existing->tableId = JsonValue(*tableId);
                    }
                }
            }
        }

        // The last resort, for replies with neither a filled requests_list nor active requests in
        // areas. The first key that holds a list ends the search, even if that list is empty.
        if (list.isEmpty()) {
            for (const char *key : {"data", "waiter_requests", "requests"}) {
                if (ctl::isList(reply, key)) {
                    list = ctl::readObjects<RestaurantWaiterRequest>(reply.at(key));
                    break;
                }
            }
        }
        // The board and its stale mark change in one group, so fresh requests are not shown as
        // stale.
        PropertyUpdateGroup group;
        waiterRequests = list;
        waiterRequestsStale = false;
    } catch (const std::exception &error) {
        waiterRequestsStale = true;
        ctl::log(QStringLiteral("❌ [fetchWaiterRequestsApi] ") + ctl::errorText(error));
    }
    isWaiterRequestsLoading = false;
}

// Shows the call at once, sends it and reloads the board whether the backend accepted or refused
// it. The result is true only if the reply has status or success true.
QCoro::Task<bool> RestaurantController::createWaiterRequest(QString tableCode, QString requestType, QString areaName)
{
    bool accepted = false;
    try {
        const std::optional<JsonValue> tableId = posTableIdByCode(posTables.value(), tableCode);

        // On the board at once; the reload that follows puts the backend's
        // record in its place (or takes it away when the call was refused).
        RestaurantWaiterRequest request;
        // A temporary id made from the current time in milliseconds; the backend's record comes
        // with its own.
        request.id = QStringLiteral("req_") + QString::number(Clock::now().toMSecsSinceEpoch());
        request.tableCode = tableCode;
        request.areaName = areaName;
        request.requestType = requestType;
        request.requestedAt = Clock::now();
        request.isResolved = false;
        request.tableId = tableId;
        {
            auto list = waiterRequests.value();
            list.prepend(request);
            waiterRequests = list;
        }

        // The table, the request and the area: nothing the terminal does not know.
        Json body = Json::object();
        // table_id is left out when no POS table has the code; table_number carries the code in
        // either case, so the table is still named.
        if (tableId)
            body["table_id"] = tableId->json();
        body["table_number"] = tableCode.toStdString();
        body["request_type"] = requestType.toStdString();
        body["area_name"] = areaName.toStdString();

        co_await _ensureApiServiceRegistered();
        const Json reply = co_await _api().createWaiterRequest(body);
        accepted = ctl::isTrue(reply, "status") || ctl::isTrue(reply, "success");
        if (!accepted)
            ctl::toastError(backoffice::errorsFirstRule(reply, QStringLiteral("Failed to call a waiter")));
        co_await fetchWaiterRequestsApi();
    } catch (const std::exception &error) {
        ctl::log(QStringLiteral("❌ [createWaiterRequest] ") + ctl::errorText(error));
    }
    co_return accepted;
}

// Marks the call as attended before asking the backend and reopens it on a refusal or an
// exception. The reload at the end runs in each case and brings the backend's view.
QCoro::Task<bool> RestaurantController::resolveWaiterRequest(QString requestId)
{
    std::optional<JsonValue> tableId;
    const bool found = editById(waiterRequests, requestId, [&](RestaurantWaiterRequest &request) {
        request.isResolved = true;
        // The table id comes from the request itself, else from a POS table with its code. If
        // neither gives one, the call below goes out with the request id alone.
        tableId = request.tableId ? request.tableId : posTableIdByCode(posTables.value(), request.tableCode);
    });
    bool accepted = false;
    // Declared outside the try block because the toast reads it afterwards; when the call throws,
    // it is still this empty object.
    Json reply = Json::object();
    try {
        co_await _ensureApiServiceRegistered();
        reply = tableId ? co_await _api().resolveWaiterRequestApi(JsonValue(requestId), *tableId)
                        : co_await _api().resolveWaiterRequestApi(JsonValue(requestId));
        accepted = ctl::isTrue(reply, "status") || ctl::isTrue(reply, "success");
    } catch (const std::exception &error) {
        ctl::log(QStringLiteral("❌ [resolveWaiterRequest] ") + ctl::errorText(error));
    }
    if (!accepted) {
        // Back to pending: the call is still open for the backend.
        if (found)
            editById(waiterRequests, requestId, [](RestaurantWaiterRequest &request) { request.isResolved = false; });
        ctl::toastError(backoffice::errorsFirstRule(reply, QStringLiteral("Could not mark the call attended")));
    }
    // The reload stands after the try block because C++ does not allow co_await inside a catch
    // handler, and it is wanted after failures too.
    co_await fetchWaiterRequestsApi();
    co_return accepted;
}

QCoro::Task<bool> RestaurantController::markAllWaiterRequestsCompleted()
{
    // Only calls that were still open are collected. With A open and B already attended, ids holds
    // just A, so a refusal reopens A and leaves B attended.
    QStringList ids;
    {
        auto list = waiterRequests.value();
        for (auto &request : list) {
            if (!request.isResolved)
                ids.append(request.id);
            request.isResolved = true;
        }
        waiterRequests = list;
    }
    bool accepted = false;
    Json reply = Json::object();
    try {
        co_await _ensureApiServiceRegistered();
        reply = co_await _api().resolveAllWaiterRequestsApi(ids);
        accepted = ctl::isTrue(reply, "status") || ctl::isTrue(reply, "success");
    } catch (const std::exception &error) {
        ctl::log(QStringLiteral("❌ [markAllWaiterRequestsCompleted] ") + ctl::errorText(error));
    }
    // The list is read afresh, since it may have changed during the request. Calls that arrived
    // meanwhile are not in ids and keep their state.
    if (!accepted) {
        // The calls the backend did not take are open still; the reload
        // below tells which when it can.
        auto list = waiterRequests.value();
        for (auto &request : list)
            if (ids.contains(request.id))
                request.isResolved = false;
        waiterRequests = list;
        ctl::toastError(backoffice::errorsFirstRule(reply, QStringLiteral("Could not mark the calls attended")));
    }
    co_await fetchWaiterRequestsApi();
    co_return accepted;
}

} // namespace dinevo
