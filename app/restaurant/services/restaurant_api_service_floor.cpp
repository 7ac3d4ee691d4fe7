// Dining-floor endpoints: tables, areas, table QR codes, reservations and
// waiter requests.

#include "restaurant/services/restaurant_api_service.h"

#include "restaurant/models/restaurant_models.h"
#include "restaurant/services/api_operations.h"
#include "restaurant/services/restaurant_api_service_endpoints.h"

#include <optional>

namespace dinevo {

using namespace endpoint;

namespace {

// Base paths without a trailing slash: path() and the literal suffixes such as "/call" bring their
// own. They are objects at namespace scope, so code that runs during static initialization of
// another source file must not rely on them being ready.
const QString kTables = QStringLiteral("/api/v1/tables");
const QString kAreas = QStringLiteral("/api/v1/areas");
const QString kReservations = QStringLiteral("/api/v1/reservations");
const QString kWaiterRequests = QStringLiteral("/api/v1/waiter-requests");

// Shared by creating and updating, so an update carries all four fields and not just the changed
// ones. The area id is taken as Json to keep its type: 3 stays a number and "3" stays a string.
Json tableBody(const Json &areaId, qint64 seatingCapacity, const QString &status, const QString &tableCode)
{
    Json body = Json::object();
    body["table_code"] = str(tableCode);
    body["area_id"] = areaId;
    body["seating_capacity"] = seatingCapacity;
    body["status"] = str(status);
    return body;
}

Json areaBody(const QString &areaName)
{
    Json body = Json::object();
    body["area_name"] = str(areaName);
    return body;
}

} // namespace

// ---- tables, areas, QR codes --------------------------------------------------

QCoro::Task<Json> RestaurantApiService::getTables()
{
    co_return co_await get(kTables);
}

QCoro::Task<Json> RestaurantApiService::createTable(JsonValue areaId, qint64 seatingCapacity, QString status,
                                                    QString tableCode)
{
    co_return resultMap(co_await api::createTable(*this, std::move(areaId), seatingCapacity, std::move(status),
                                                  std::move(tableCode), WriteIntent{}));
}

// Takes the area id as text and wraps it in a JsonValue. A caller that holds the id in its
// original JSON type uses api::updateTable, which puts that value in the body unchanged.
QCoro::Task<Json> RestaurantApiService::updateTable(QString areaId, QString tableId, qint64 seatingCapacity,
                                                    QString status, QString tableCode)
{
    co_return resultMap(co_await api::updateTable(*this, JsonValue(areaId), std::move(tableId), seatingCapacity,
                                                  std::move(status), std::move(tableCode), WriteIntent{}));
}

QCoro::Task<Json> RestaurantApiService::deleteTable(QString tableId)
{
    co_return resultMap(co_await api::deleteTable(*this, std::move(tableId), WriteIntent{}));
}

// A reply without "status" true, or without an "areas" array, gives an empty list, so callers
// cannot tell a failure from a restaurant without areas. Elements that are not objects are
// skipped, where readRecords would throw; an exception from RestaurantArea::fromJson is not caught
// here.
QCoro::Task<QList<RestaurantArea>> RestaurantApiService::getAreas()
{
    const Json reply = co_await get(kAreas);
    QList<RestaurantArea> areas;
    // Points into reply, which therefore has to stay a local that lives until the loop is done. It
    // is null when there is no such array, hence the test below.
    const Json *list = JsonReader::array(reply, "areas");
    if (statusTrue(reply) && list)
        for (const Json &element : *list)
            if (element.is_object())
                areas.append(RestaurantArea::fromJson(element));
    co_return areas;
}

QCoro::Task<Json> RestaurantApiService::createArea(QString areaName)
{
    co_return resultMap(co_await api::createArea(*this, std::move(areaName), WriteIntent{}));
}

QCoro::Task<Json> RestaurantApiService::updateArea(JsonValue areaId, QString areaName)
{
    co_return resultMap(co_await api::updateArea(*this, std::move(areaId), std::move(areaName), WriteIntent{}));
}

QCoro::Task<Json> RestaurantApiService::deleteArea(JsonValue areaId)
{
    co_return resultMap(co_await api::deleteArea(*this, std::move(areaId), WriteIntent{}));
}

QCoro::Task<Json> RestaurantApiService::getQrCodes()
{
    co_return co_await get(QStringLiteral("/api/v1/qrcodes"));
}

QCoro::Task<Json> RestaurantApiService::regenerateTableQrCode(QString tableId)
{
    co_return resultMap(co_await api::regenerateTableQrCode(*this, std::move(tableId), WriteIntent{}));
}

namespace api {

QCoro::Task<Result<Json>> createTable(RestaurantApiService &client, JsonValue areaId, qint64 seatingCapacity,
                                      QString status, QString tableCode, WriteIntent intent)
{
    co_return co_await send(client, ApiOperation::createTable, intent, "POST", kTables,
                            tableBody(areaId.json(), seatingCapacity, status, tableCode));
}

QCoro::Task<Result<Json>> updateTable(RestaurantApiService &client, JsonValue areaId, QString tableId,
                                      qint64 seatingCapacity, QString status, QString tableCode, WriteIntent intent)
{
    // The area id goes as the value it is (a number stays a number).
    co_return co_await send(client, ApiOperation::updateTable, intent, "PUT", path(kTables, tableId),
                            tableBody(areaId.json(), seatingCapacity, status, tableCode));
}

QCoro::Task<Result<Json>> deleteTable(RestaurantApiService &client, QString tableId, WriteIntent intent)
{
    co_return co_await send(client, ApiOperation::deleteTable, intent, "DELETE", path(kTables, tableId));
}

QCoro::Task<Result<Json>> createArea(RestaurantApiService &client, QString areaName, WriteIntent intent)
{
    co_return co_await send(client, ApiOperation::createArea, intent, "POST", kAreas, areaBody(areaName));
}

// The id is used only in the path, as text, and the body holds just the new name: area 3 is sent
// to "/api/v1/areas/3" with {"area_name": ...}.
QCoro::Task<Result<Json>> updateArea(RestaurantApiService &client, JsonValue areaId, QString areaName, WriteIntent intent)
{
    co_return co_await send(client, ApiOperation::updateArea, intent, "PUT", path(kAreas, areaId), areaBody(areaName));
}

QCoro::Task<Result<Json>> deleteArea(RestaurantApiService &client, JsonValue areaId, WriteIntent intent)
{
    co_return co_await send(client, ApiOperation::deleteArea, intent, "DELETE", path(kAreas, areaId));
}

// The table id is the last path segment and no body is given: table 5 goes to
// "/api/v1/qrcodes/regenerate/5".
QCoro::Task<Result<Json>> regenerateTableQrCode(RestaurantApiService &client, QString tableId, WriteIntent intent)
{
    co_return co_await send(client, ApiOperation::regenerateTableQrCode, intent, "POST",
                            path(QStringLiteral("/api/v1/qrcodes/regenerate"), tableId));
}

} // namespace api

// ---- reservations ----------------------------------------------------------------

QCoro::Task<Json> RestaurantApiService::getReservationsApi()
{
    co_return co_await get(kReservations);
}

QCoro::Task<Json> RestaurantApiService::createReservationApi(Json reservation)
{
    co_return resultMap(co_await api::createReservation(*this, std::move(reservation), WriteIntent{}));
}

QCoro::Task<Json> RestaurantApiService::updateReservationApi(JsonValue reservationId, Json changes)
{
    co_return resultMap(co_await api::updateReservation(*this, std::move(reservationId), std::move(changes), WriteIntent{}));
}

QCoro::Task<Json> RestaurantApiService::deleteReservationApi(JsonValue reservationId)
{
    co_return resultMap(co_await api::deleteReservation(*this, std::move(reservationId), WriteIntent{}));
}

QCoro::Task<Result<Json>> api::createReservation(RestaurantApiService &client, Json reservation, WriteIntent intent)
{
    co_return co_await send(client, ApiOperation::createReservation, intent, "POST", kReservations, std::move(reservation));
}

// The changes go as given, and the reservation id is not copied into them; it appears in the path
// only.
QCoro::Task<Result<Json>> api::updateReservation(RestaurantApiService &client, JsonValue reservationId, Json changes, WriteIntent intent)
{
    co_return co_await send(client, ApiOperation::updateReservation, intent, "PUT", path(kReservations, reservationId),
                            std::move(changes));
}

QCoro::Task<Result<Json>> api::deleteReservation(RestaurantApiService &client, JsonValue reservationId, WriteIntent intent)
{
    co_return co_await send(client, ApiOperation::deleteReservation, intent, "DELETE", path(kReservations, reservationId));
}

// ---- waiter requests ---------------------------------------------------------------

QCoro::Task<Json> RestaurantApiService::getWaiterRequests()
{
    co_return co_await get(kWaiterRequests);
}

QCoro::Task<Json> RestaurantApiService::createWaiterRequest(Json request)
{
    co_return resultMap(co_await api::createWaiterRequest(*this, std::move(request), WriteIntent{}));
}

namespace {

// Puts in whichever identifiers are there, so the result may hold both, one or none. A null id is
// left out, but a hash that is set and empty still goes as "": the test is on the optional, not on
// its text.
Json callBody(const std::optional<QString> &tableHash, const JsonValue &tableId)
{
    Json body = Json::object();
    if (!tableId.isNull())
        body["table_id"] = tableId.json();
    if (tableHash)
        body["table_hash"] = str(*tableHash);
    return body;
}

} // namespace

// Uses the same address and body as the first attempt of api::createWaiterRequest, but through
// post, without an ApiOperation or WriteIntent and with no second attempt.
QCoro::Task<Json> RestaurantApiService::callWaiterApi(std::optional<QString> tableHash, JsonValue tableId)
{
    co_return co_await post(kWaiterRequests + QStringLiteral("/call"), callBody(tableHash, tableId));
}

// A request that names a table but no request_type is first sent in the short call form, and
// posted whole only if that is refused. {"table_id": 4, "note": "water"} first sends {"table_id":
// 4} to "/call"; the note reaches the server only with the second request. Requests of other
// shapes are posted whole at once.
QCoro::Task<Result<Json>> api::createWaiterRequest(RestaurantApiService &client, Json request, WriteIntent intent)
{
    // The call form names only the table: a request that says what it is
    // for goes whole, so its type is not lost.
    const bool namesItsType = request.is_object() && request.contains("request_type");
    if (request.is_object() && !namesItsType && (request.contains("table_id") || request.contains("table_hash"))) {
        std::optional<QString> hash;
        // textForm makes a string of the hash whatever JSON type it came in, since callBody takes
        // text.
        if (const Json *value = JsonReader::get(request, "table_hash"))
            hash = JsonReader::textForm(*value);
        // A missing table_id becomes null here, which callBody then leaves out. value() throws on
        // anything but an object, so this line depends on the is_object test above.
        const JsonValue tableId(request.value("table_id", Json()));
        Result<Json> called = co_await send(client, ApiOperation::callWaiter, intent, "POST",
                                            kWaiterRequests + QStringLiteral("/call"), callBody(hash, tableId));
        // The whole request goes only after a refusal of the call form: after
        // an answer that leaves the outcome open, the waiter may be called.
        if (called || called.error().mayHaveArrived)
            co_return called;
    }
    // The request is moved only at this point; the call form above worked on copies, so it is
    // still whole when the first attempt was refused.
    co_return co_await send(client, ApiOperation::createWaiterRequest, intent, "POST", kWaiterRequests, std::move(request));
}

QCoro::Task<Json> RestaurantApiService::resolveWaiterRequestApi(JsonValue requestId)
{
    co_return co_await _resolveWaiterRequest(std::move(requestId), std::nullopt);
}

// A null table id is turned into an unset optional, the same as in the overload without a table.
// Passed on as a JSON null, it would put "table_id": null into the first completion request.
QCoro::Task<Json> RestaurantApiService::resolveWaiterRequestApi(JsonValue requestId, JsonValue tableId)
{
    std::optional<Json> table;
    if (!tableId.isNull())
        table = tableId.json();
    co_return co_await _resolveWaiterRequest(std::move(requestId), std::move(table));
}

QCoro::Task<Json> RestaurantApiService::_resolveWaiterRequest(JsonValue requestId, std::optional<Json> tableId)
{
    co_return resultMap(co_await api::resolveWaiterRequest(*this, std::move(requestId), std::move(tableId), WriteIntent{}));
}

QCoro::Task<Json> RestaurantApiService::resolveAllWaiterRequestsApi(QStringList requestIds)
{
    co_return resultMap(co_await api::resolveAllWaiterRequests(*this, std::move(requestIds), WriteIntent{}));
}

// Tries up to three ways in turn and returns the first answer that is a success or may have
// arrived, or else the last one. For request 9 at table 4: POST ".../9/complete" with {"table_id":
// 4}, then POST ".../complete" with {"table_id": 4, "id": 9}, then PATCH ".../9/resolve". The
// order matters, since each later way runs only after the earlier ones were refused.
QCoro::Task<Result<Json>> api::resolveWaiterRequest(RestaurantApiService &client, JsonValue requestId,
                                                    std::optional<Json> tableId, WriteIntent intent)
{
    // 1. The request's own completion.
    Json first = Json::object();
    // Copied and not moved, because the second way needs the table id again.
    if (tableId)
        first["table_id"] = *tableId;
    Result<Json> firstReply = co_await send(client, ApiOperation::completeWaiterRequest, intent, "POST",
                                            path(kWaiterRequests, requestId) + QStringLiteral("/complete"),
                                            std::move(first));
    // The next way is tried only after a refusal, never after an answer that
    // leaves the outcome open.
    if (firstReply || firstReply.error().mayHaveArrived)
        co_return firstReply;

    // 2. The collective completion naming the request.
    Json second = Json::object();
    // Unlike in the first way, the key is always present here, with null standing for an unknown
    // table.
    second["table_id"] = tableId ? *tableId : Json();
    second["id"] = requestId.json();
    Result<Json> secondReply = co_await send(client, ApiOperation::completeWaiterRequest, intent, "POST",
                                             kWaiterRequests + QStringLiteral("/complete"), std::move(second));
    if (secondReply || secondReply.error().mayHaveArrived)
        co_return secondReply;

    // 3. PATCH …/resolve, whatever it answers.
    co_return co_await send(client, ApiOperation::resolveWaiterRequest, intent, "PATCH",
                            path(kWaiterRequests, requestId) + QStringLiteral("/resolve"));
}

// Resolves the requests one after another, each awaited before the next starts; a failure is
// counted and does not stop the rest. Each id can take up to three requests, so three ids can mean
// nine. The given intent is used only for an empty list.
QCoro::Task<Result<Json>> api::resolveAllWaiterRequests(RestaurantApiService &client, QStringList requestIds, WriteIntent intent)
{
    // An empty list does not mean nothing to do: it sends the collective completion with an empty
    // object, naming no request. A caller whose filter may leave no ids has to check for that
    // before calling.
    if (requestIds.isEmpty())
        co_return co_await send(client, ApiOperation::resolveAllWaiterRequests, intent, "POST",
                                kWaiterRequests + QStringLiteral("/complete"), Json::object());

    int failed = 0;
    // as_const keeps the loop from detaching the shared list. The reference stays valid across
    // co_await because requestIds is a by-value parameter, held in the coroutine's own frame.
    for (const QString &id : std::as_const(requestIds)) {
        // Each request's completion is an intent of its own; the status it
        // sets is the same whenever it arrives.
        const Result<Json> resolved = co_await resolveWaiterRequest(client, JsonValue(id), std::nullopt, WriteIntent{});
        // Counted as resolved with "status" true only.
        if (!statusTrue(resultMap(resolved)))
            ++failed;
    }
    // This answer is made up here from the count, not taken from the server. With three ids and
    // one failure, failed is 1, so status is false and the function returns an ApiError carrying
    // this map.
    Json out = Json::object();
    // Not every request resolved: say so rather than claim success.
    out["status"] = failed == 0;
    out["message"] = failed == 0 ? "All requests marked completed" : "Some requests could not be marked completed";
    if (failed == 0)
        co_return out;
    ApiError error;
    // Read from out before keepReply takes it over by move; the other way round, the message might
    // no longer be there.
    error.message = QString::fromStdString(out["message"].get<std::string>());
    error.backendMessage = error.message;
    keepReply(error, std::move(out));
    co_return error;
}

} // namespace dinevo
