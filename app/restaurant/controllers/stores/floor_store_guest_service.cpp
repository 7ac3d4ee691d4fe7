// Reservations and waiter requests. Changes show on the terminal at once;
// a refused change is put back. Reservation outcomes are the screens' to
// tell; a refused waiter-request change shows the backend's reason here.
#include "restaurant/controllers/stores/floor_store.h"

#include "restaurant/controllers/store_context.h"
#include "restaurant/controllers/stores/pos_store.h"

#include "restaurant/controllers/controller_support.h"
#include "restaurant/controllers/list_load.h"
#include "restaurant/controllers/session_scope.h"
#include "restaurant/services/api_operations.h"

#include "platform/clock.h"
#include "platform/property_group.h"

namespace dinevo {

namespace {

const char *const kSummaryKeys[] = {"total", "confirmed", "checked_in", "cancelled", "pending", "completed", "no_show"};

std::optional<JsonValue> posTableIdByCode(const QList<PosTable> &posTables, const QString &code)
{
    const QString lower = code.toLower();
    for (const auto &table : posTables)
        if (table.tableCode.toLower() == lower)
            return JsonValue(table.id);
    return std::nullopt;
}

Json jsonOf(const std::optional<JsonValue> &value)
{
    return value ? value->json() : Json();
}

// Edits the element with this id in place and publishes the list; false when
// none has it.
template <class T, class Edit> bool editById(QProperty<QList<T>> &property, const QString &id, Edit edit)
{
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

// A table's active request on the waiter board: a call not listed yet joins
// with its table, area and order filled in; a listed one takes the area, the
// table's availability and id, and the order's total and id it lacks.
void takeTableRequest(QList<RestaurantWaiterRequest> &list, const Json &table, const QString &areaName)
{
    Json request = table.at("active_request");
    const QString requestId = ctl::textOf(request, "id").value_or(QString());

    const Json *order = ctl::isObject(table, "active_order") ? &table.at("active_order") : nullptr;
    std::optional<double> total;
    Json orderId;
    if (order) {
        const Json *t = JsonReader::get(*order, "total");
        total = t ? JsonReader::parseDecimal(JsonReader::textForm(*t)) : std::optional<double>(0.0);
        orderId = order->contains("id") ? order->at("id") : Json();
    }

    auto existing = std::find_if(list.begin(), list.end(),
                                 [&](const RestaurantWaiterRequest &r) { return r.id == requestId; });
    if (existing == list.end()) {
        request["table_id"] = table.contains("id") ? table.at("id") : Json();
        request["table_code"] = table.contains("table_code") ? table.at("table_code") : Json();
        request["area_name"] = areaName.toStdString();
        request["available_status"] = table.contains("available_status") ? table.at("available_status") : Json();
        request["order_total"] = total ? Json(*total) : Json();
        request["order_id"] = orderId;
        request["has_active_order"] = order != nullptr;
        list.append(RestaurantWaiterRequest::fromJson(request));
    } else {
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

// The calls on the waiter board: the "requests_list", with the tables' active
// requests of "areas" (their area, table and order filled in), else the list
// under "data", "waiter_requests" or "requests".
QList<RestaurantWaiterRequest> waiterBoardRows(const Json &reply)
{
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
                takeTableRequest(list, table, areaName);
            }
        }
    }

    if (list.isEmpty()) {
        for (const char *key : {"data", "waiter_requests", "requests"}) {
            if (ctl::isList(reply, key)) {
                list = ctl::readObjects<RestaurantWaiterRequest>(reply.at(key));
                break;
            }
        }
    }
    return list;
}

using BookingRequest = std::function<QCoro::Task<Result<Json>>(RestaurantApiService &)>;

// A reservation change already shown on the terminal: sent, and put back when
// the backend did not take it (the error keeps the reply's text, "" when it
// gives none: the screen names the failure). An answer after a sign-out or a
// branch switch neither puts the change back over the lists now shown nor
// reloads them.
QCoro::Task<Result<Done>> sendBookingChange(const StoreContext &context, FloorStore &floor, BookingRequest request,
                                            std::function<void()> undo, QString label)
{
    const ctl::SessionScope scope(context);
    RestaurantApiService *client = co_await ctl::readyApi(context, [&](const QString &error) {
        undo();
        ctl::log(QStringLiteral("❌ [") + label + QStringLiteral("] ") + error);
    });
    if (!client)
        co_return ApiError{.kind = ApiErrorKind::network}; // the console line says it
    const Result<Json> result = co_await request(*client);
    if (!scope.current())
        co_return ApiError{.kind = ApiErrorKind::dropped};
    if (!result) {
        undo();
        co_return result.error();
    }
    // The change is done once the floor shows it: a table a booking took or
    // freed is read again before the caller goes on.
    co_await floor.fetchTablesApi();
    if (!scope.current())
        co_return ApiError{.kind = ApiErrorKind::dropped}; // signed out while the tables reloaded
    co_return Done{};
}

} // namespace

// ---- reservations -------------------------------------------------------------------

QCoro::Task<Result<Done>> FloorStore::fetchReservationsApi()
{
    co_return ctl::done(co_await ctl::load<bool>(
        _context, ApiLoad::reservations, {.flag = &isReservationsLoading, .ready = ctl::Ready::service},
        {.send = [](RestaurantApiService &api) { return api.getReservationsApi(); },
         .store = [this](const Json &reply) {
             QList<RestaurantReservation> read;
             if (ctl::isList(reply, "reservations"))
                 read = ctl::readObjects<RestaurantReservation>(reply.at("reservations"));
             else if (ctl::isList(reply, "data"))
                 read = ctl::readObjects<RestaurantReservation>(reply.at("data"));

             PropertyUpdateGroup group;
             if (ctl::isObject(reply, "summary")) {
                 const Json &summary = reply.at("summary");
                 QMap<QString, int> counts;
                 for (const char *key : kSummaryKeys) {
                     const auto parsed = JsonReader::integerParsed(JsonReader::get(summary, key));
                     counts.insert(QString::fromLatin1(key), parsed ? int(*parsed) : 0);
                 }
                 reservationCounts = counts;
             }
             // An empty list replaces the bookings only when the reply says "status" true.
             if (!read.isEmpty() || ctl::isTrue(reply, "status"))
                 reservations = read;
             return true;
         }}));
}

QCoro::Task<Result<RestaurantReservation>> FloorStore::addReservation(RestaurantReservation reservation,
                                                                      WriteIntent intent)
{
    const ctl::SessionScope scope(_context);
    RestaurantApiService *client = co_await ctl::readyApi(_context, QStringLiteral("addReservation"));
    if (!client)
        co_return ApiError{.kind = ApiErrorKind::network}; // the console line says it
    const Result<Json> added = co_await api::createReservation(*client, reservation.toJson(), intent);
    if (!scope.current())
        co_return ApiError{.kind = ApiErrorKind::dropped}; // the answer of an earlier session or branch
    if (!added)
        co_return added.error();
    auto list = reservations.value();
    list.prepend(reservation);
    reservations = list;
    // Both read again, the bookings' request first; the booking is done once
    // the floor shows the table it took.
    QCoro::Task<Result<Done>> bookingsRead = fetchReservationsApi();
    co_await fetchTablesApi();
    co_await std::move(bookingsRead);
    if (!scope.current())
        co_return ApiError{.kind = ApiErrorKind::dropped}; // signed out while the lists reloaded
    if (ctl::isObject(*added, "reservation")) {
        try {
            co_return RestaurantReservation::fromJson(added->at("reservation"));
        } catch (const std::exception &) {
            // A record that cannot be read: the booking as it was sent.
        }
    }
    co_return reservation;
}

QCoro::Task<Result<Done>> FloorStore::updateReservationStatus(QString reservationId, QString status)
{
    std::optional<QString> previous;
    editById(reservations, reservationId, [&](RestaurantReservation &reservation) {
        previous = reservation.status;
        reservation.status = status;
    });
    auto undo = [&] {
        if (previous)
            editById(reservations, reservationId, [&](RestaurantReservation &reservation) {
                reservation.status = *previous;
            });
    };
    co_return co_await sendBookingChange(
        _context, *this,
        [&](RestaurantApiService &client) {
            Json body = Json::object();
            body["reservation_status"] = status.toStdString();
            return api::updateReservation(client, JsonValue(reservationId), body, WriteIntent{});
        },
        undo, QStringLiteral("updateReservationStatus"));
}

QCoro::Task<Result<Done>> FloorStore::assignReservationTable(QString reservationId, std::optional<QString> table)
{
    // Resolve the table the user gave: a table's code or id, else a POS
    // table's, else the text itself with its number as the id.
    std::optional<QString> code;
    std::optional<JsonValue> id;
    if (table) {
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
        if (!found) {
            for (const auto &t : _pos.posTables.value()) {
                if (t.tableCode.toLower() == key || QString::number(t.id) == key) {
                    code = t.tableCode;
                    id = JsonValue(t.id);
                    found = true;
                    break;
                }
            }
        }
        if (!found) {
            code = *table;
            if (auto number = JsonReader::parseInteger(*table))
                id = JsonValue(*number);
        }
    }

    std::optional<QString> previousCode;
    std::optional<JsonValue> previousId;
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
    co_return co_await sendBookingChange(
        _context, *this,
        [&](RestaurantApiService &client) {
            Json body = Json::object();
            body["table_id"] = jsonOf(id);
            return api::updateReservation(client, JsonValue(reservationId), body, WriteIntent{});
        },
        undo, QStringLiteral("assignReservationTable"));
}

QCoro::Task<Result<Done>> FloorStore::deleteReservation(QString reservationId)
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
    auto putBack = [&] {
        if (!removed)
            return;
        auto list = reservations.value();
        list.append(*removed);
        reservations = list;
    };
    co_return co_await sendBookingChange(
        _context, *this, [&](RestaurantApiService &client) { return api::deleteReservation(client, JsonValue(reservationId),
                                                                                WriteIntent{}); },
        putBack, QStringLiteral("deleteReservation"));
}

// ---- waiter requests -----------------------------------------------------------------

QCoro::Task<Result<Done>> FloorStore::fetchWaiterRequestsApi()
{
    // Only a reply that says it succeeded, or that holds a list, replaces the
    // board; a refusal (a 401 with only a message included) keeps what is
    // shown and marks it stale.
    co_return ctl::done(co_await ctl::load<bool>(_context, ApiLoad::waiterRequests,
                             {.flag = &isWaiterRequestsLoading, .ready = ctl::Ready::service},
                             {.send = [](RestaurantApiService &api) { return api.getWaiterRequests(); },
                              .store =
                                  [this](const Json &reply) {
                                      const QList<RestaurantWaiterRequest> list = waiterBoardRows(reply);
                                      PropertyUpdateGroup group;
                                      waiterRequests = list;
                                      waiterRequestsStale = false;
                                      return true;
                                  },
                              .failed = [this] { waiterRequestsStale = true; }}));
}

QCoro::Task<Result<Done>> FloorStore::createWaiterRequest(QString tableCode, QString requestType, QString areaName,
                                                          std::optional<JsonValue> tableId, WriteIntent intent)
{
    const ctl::SessionScope scope(_context);
    if (!tableId)
        tableId = posTableIdByCode(_pos.posTables.value(), tableCode);

    // On the board at once; the reload that follows puts the backend's
    // record in its place (or takes it away when the call was refused).
    RestaurantWaiterRequest request;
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
    if (tableId)
        body["table_id"] = tableId->json();
    body["table_number"] = tableCode.toStdString();
    body["request_type"] = requestType.toStdString();
    body["area_name"] = areaName.toStdString();

    RestaurantApiService *client = co_await ctl::readyApi(_context, QStringLiteral("createWaiterRequest"));
    if (!client)
        co_return ApiError{.kind = ApiErrorKind::network}; // the console line says it; the call stays shown
    const Result<Json> called = co_await api::createWaiterRequest(*client, body, intent);
    if (!scope.current())
        co_return ApiError{.kind = ApiErrorKind::dropped}; // the answer of an earlier session or branch
    co_await fetchWaiterRequestsApi();
    if (!scope.current())
        co_return ApiError{.kind = ApiErrorKind::dropped}; // signed out while the board reloaded
    if (!called)
        co_return called.error();
    co_return Done{};
}

QCoro::Task<Result<Done>> FloorStore::resolveWaiterRequest(QString requestId)
{
    const ctl::SessionScope scope(_context);
    std::optional<JsonValue> tableId;
    const bool found = editById(waiterRequests, requestId, [&](RestaurantWaiterRequest &request) {
        request.isResolved = true;
        tableId = request.tableId ? request.tableId : posTableIdByCode(_pos.posTables.value(), request.tableCode);
    });
    std::optional<ApiError> failure =
        ApiError{.kind = ApiErrorKind::network,
                 .message = QString::fromUtf8(operationRule(ApiOperation::resolveWaiterRequest).fixedText)};
    if (RestaurantApiService *client =
            co_await ctl::readyApi(_context, QStringLiteral("resolveWaiterRequest"))) {
        std::optional<Json> table;
        if (tableId && !tableId->isNull())
            table = tableId->json();
        const Result<Json> resolved = co_await api::resolveWaiterRequest(*client, JsonValue(requestId), table,
                                                                         WriteIntent{});
        if (!scope.current())
            co_return ApiError{.kind = ApiErrorKind::dropped}; // the answer of an earlier session or branch
        failure.reset();
        if (!resolved)
            failure = resolved.error();
    }
    if (failure) {
        // Back to pending: the call is still open for the backend.
        if (found)
            editById(waiterRequests, requestId, [](RestaurantWaiterRequest &request) { request.isResolved = false; });
    }
    co_await fetchWaiterRequestsApi();
    if (!scope.current())
        co_return ApiError{.kind = ApiErrorKind::dropped}; // signed out while the board reloaded
    if (failure)
        co_return *failure;
    co_return Done{};
}

QCoro::Task<Result<Done>> FloorStore::markAllWaiterRequestsCompleted()
{
    const ctl::SessionScope scope(_context);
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
    std::optional<ApiError> failure =
        ApiError{.kind = ApiErrorKind::network,
                 .message = QString::fromUtf8(operationRule(ApiOperation::resolveAllWaiterRequests).fixedText)};
    if (RestaurantApiService *client =
            co_await ctl::readyApi(_context, QStringLiteral("markAllWaiterRequestsCompleted"))) {
        const Result<Json> resolved = co_await api::resolveAllWaiterRequests(*client, ids, WriteIntent{});
        if (!scope.current())
            co_return ApiError{.kind = ApiErrorKind::dropped}; // the answer of an earlier session or branch
        failure.reset();
        if (!resolved)
            failure = resolved.error();
    }
    if (failure) {
        // The calls the backend did not take are open still; the reload
        // below tells which when it can.
        auto list = waiterRequests.value();
        for (auto &request : list)
            if (ids.contains(request.id))
                request.isResolved = false;
        waiterRequests = list;
    }
    co_await fetchWaiterRequestsApi();
    if (!scope.current())
        co_return ApiError{.kind = ApiErrorKind::dropped}; // signed out while the board reloaded
    if (failure)
        co_return *failure;
    co_return Done{};
}

} // namespace dinevo
