// People endpoints: customers, delivery executives, staff, roles and
// permissions.

#include "restaurant/services/restaurant_api_service.h"

#include "restaurant/services/api_operations.h"

#include "restaurant/services/restaurant_api_service_endpoints.h"

namespace dinevo {

using namespace endpoint;

namespace {

// Covers the requests about customers, delivery executives, staff, roles and permissions. Reads
// mostly call get() directly and return its map. Writes are built by functions in namespace api,
// which choose verb, path and body and return a Result; the members wrap them with a default
// WriteIntent and resultMap. Code that needs its own intent or the full Result calls the api
// function itself. Ids come as text for customers and executives, as JsonValue for staff and as
// integers for roles, and path() joins them to the base addresses below.
const QString kCustomers = QStringLiteral("/api/v1/customers");
const QString kExecutives = QStringLiteral("/api/v1/delivery-executives");
const QString kStaff = QStringLiteral("/api/v1/staff");
const QString kRoles = QStringLiteral("/api/v1/roles");

// A fixed window of page 1 with 15 rows. getCustomerOrders uses it, so its callers cannot reach
// later rows.
QueryParams firstPage()
{
    QueryParams query;
    query.append({QStringLiteral("page"), QStringLiteral("1")});
    query.append({QStringLiteral("per_page"), QStringLiteral("15")});
    return query;
}

} // namespace

// ---- customers -----------------------------------------------------------------

QCoro::Task<Json> RestaurantApiService::getCustomers(QString search, qint64 page, int *httpStatus)
{
    QueryParams query;
    query.append({QStringLiteral("page"), QString::number(page)});
    query.append({QStringLiteral("per_page"), QString::number(kCustomerPageSize)});
    addTrimmed(query, QStringLiteral("search"), search);
    // get() returns just the map, so it serves callers that do not ask for the status code.
    if (!httpStatus)
        co_return co_await get(kCustomers, std::move(query));
    // sendJson keeps the wire reply beside the map. The caller's status becomes 0 when no reply
    // was received, which sets a lost connection apart from an HTTP refusal such as 404.
    ApiAnswer answer = co_await sendJson(*this, "GET", kCustomers, std::nullopt, std::move(query));
    *httpStatus = answer.wire.received ? answer.wire.statusCode : 0;
    // The map is a member of a local object, so without std::move it would be copied on return.
    co_return std::move(answer.map);
}

QCoro::Task<Json> RestaurantApiService::getPosCustomerSearch(QString search)
{
    // The text is sent as typed: an empty search adds no parameter, but one made of blanks is
    // still sent. getCustomers passes its search through addTrimmed instead.
    QueryParams query;
    if (!search.isEmpty())
        query.append({QStringLiteral("search"), search});
    co_return co_await get(QStringLiteral("/api/v1/pos/customers"), std::move(query));
}

QCoro::Task<Json> RestaurantApiService::createCustomer(Json fields)
{
    // The default WriteIntent is made here for each call; a caller with an intent of its own uses
    // api::createCustomer.
    co_return resultMap(co_await api::createCustomer(*this, std::move(fields), WriteIntent{}));
}

QCoro::Task<Json> RestaurantApiService::updateCustomer(QString customerId, Json fields)
{
    co_return resultMap(co_await api::updateCustomer(*this, std::move(customerId), std::move(fields), WriteIntent{}));
}

QCoro::Task<Json> RestaurantApiService::deleteCustomer(QString customerId)
{
    co_return resultMap(co_await api::deleteCustomer(*this, std::move(customerId), WriteIntent{}));
}

namespace api {

// Posts to the same address that getPosCustomerSearch reads, not to the general customer list, and
// has its own ApiOperation.
QCoro::Task<Result<Json>> savePosCustomer(RestaurantApiService &client, Json fields, WriteIntent intent)
{
    co_return co_await send(client, ApiOperation::posCustomer, intent, "POST", QStringLiteral("/api/v1/pos/customers"),
                            std::move(fields));
}

QCoro::Task<Result<Json>> createCustomer(RestaurantApiService &client, Json fields, WriteIntent intent)
{
    co_return co_await send(client, ApiOperation::createCustomer, intent, "POST", kCustomers, std::move(fields));
}

// The id selects the customer through the path and is not added to fields. The client is a
// reference and must outlive the task, while the other arguments are held by value.
QCoro::Task<Result<Json>> updateCustomer(RestaurantApiService &client, QString customerId, Json fields, WriteIntent intent)
{
    co_return co_await send(client, ApiOperation::updateCustomer, intent, "PUT", path(kCustomers, customerId), std::move(fields));
}

QCoro::Task<Result<Json>> deleteCustomer(RestaurantApiService &client, QString customerId, WriteIntent intent)
{
    co_return co_await send(client, ApiOperation::deleteCustomer, intent, "DELETE", path(kCustomers, customerId), std::nullopt);
}

} // namespace api

QCoro::Task<Json> RestaurantApiService::getCustomerOrders(QString customerId)
{
    // The id must be joined before the suffix, since the orders sit below the single customer's
    // address.
    co_return co_await get(path(kCustomers, customerId) + QStringLiteral("/orders"), firstPage());
}

// ---- delivery executives ------------------------------------------------------------

QCoro::Task<Json> RestaurantApiService::getDeliveryExecutives(QString search, QString status)
{
    QueryParams query;
    if (!search.isEmpty())
        query.append({QStringLiteral("search"), search});
    if (!status.isEmpty()) {
        // Lower case makes the test for "all" ignore case and also gives the form that is sent:
        // "On Delivery" goes out as "on_delivery". "All" adds no status parameter, just like an
        // empty status.
        const QString word = status.toLower();
        if (word != QLatin1String("all"))
            query.append({QStringLiteral("status"), QString(word).replace(QLatin1Char(' '), QLatin1Char('_'))});
    }
    // Added with or without filters, so a search or status narrows the list without bringing in
    // paging.
    query.append({QStringLiteral("all"), QStringLiteral("true")});
    co_return co_await get(kExecutives, std::move(query));
}

QCoro::Task<Json> RestaurantApiService::createDeliveryExecutive(Json fields)
{
    co_return resultMap(co_await api::createDeliveryExecutive(*this, std::move(fields), WriteIntent{}));
}

QCoro::Task<Json> RestaurantApiService::updateDeliveryExecutiveApi(QString executiveId, Json fields)
{
    // The member's name ends in Api but the api function's does not; both lead to the same PUT
    // request.
    co_return resultMap(co_await api::updateDeliveryExecutive(*this, std::move(executiveId), std::move(fields), WriteIntent{}));
}

QCoro::Task<Json> RestaurantApiService::deleteDeliveryExecutiveApi(QString executiveId)
{
    co_return resultMap(co_await api::deleteDeliveryExecutive(*this, std::move(executiveId), WriteIntent{}));
}

namespace api {

QCoro::Task<Result<Json>> createDeliveryExecutive(RestaurantApiService &client, Json fields, WriteIntent intent)
{
    co_return co_await send(client, ApiOperation::createDeliveryExecutive, intent, "POST", kExecutives, std::move(fields));
}

QCoro::Task<Result<Json>> updateDeliveryExecutive(RestaurantApiService &client, QString executiveId, Json fields, WriteIntent intent)
{
    co_return co_await send(client, ApiOperation::updateDeliveryExecutive, intent, "PUT", path(kExecutives, executiveId), std::move(fields));
}

QCoro::Task<Result<Json>> deleteDeliveryExecutive(RestaurantApiService &client, QString executiveId, WriteIntent intent)
{
    // The empty optional means that the DELETE carries no body.
    co_return co_await send(client, ApiOperation::deleteDeliveryExecutive, intent, "DELETE", path(kExecutives, executiveId), std::nullopt);
}

} // namespace api

QCoro::Task<Json> RestaurantApiService::getDeliveryPhoneCodes()
{
    co_return co_await get(kExecutives + QStringLiteral("/phone-codes"));
}

// ---- staff ---------------------------------------------------------------------------

QCoro::Task<Json> RestaurantApiService::getStaffList()
{
    co_return co_await get(kStaff);
}

QCoro::Task<Json> RestaurantApiService::createStaff(Json fields)
{
    co_return resultMap(co_await api::createStaff(*this, std::move(fields), WriteIntent{}));
}

QCoro::Task<Json> RestaurantApiService::updateStaffApi(JsonValue staffId, Json fields)
{
    co_return resultMap(co_await api::updateStaff(*this, std::move(staffId), std::move(fields), WriteIntent{}));
}

// Changes the role alone, by name rather than by role id, through an address separate from the one
// updateStaffApi uses.
QCoro::Task<Json> RestaurantApiService::updateStaffRoleApi(JsonValue staffId, QString roleName)
{
    co_return resultMap(co_await api::updateStaffRole(*this, std::move(staffId), std::move(roleName), WriteIntent{}));
}

QCoro::Task<Json> RestaurantApiService::deleteStaffApi(JsonValue staffId)
{
    co_return resultMap(co_await api::deleteStaff(*this, std::move(staffId), WriteIntent{}));
}

namespace api {

QCoro::Task<Result<Json>> createStaff(RestaurantApiService &client, Json fields, WriteIntent intent)
{
    co_return co_await send(client, ApiOperation::createStaff, intent, "POST", kStaff, std::move(fields));
}

QCoro::Task<Result<Json>> updateStaff(RestaurantApiService &client, JsonValue staffId, Json fields, WriteIntent intent)
{
    co_return co_await send(client, ApiOperation::updateStaff, intent, "PUT", path(kStaff, staffId), std::move(fields));
}

QCoro::Task<Result<Json>> updateStaffRole(RestaurantApiService &client, JsonValue staffId, QString roleName, WriteIntent intent)
{
    // The body is built here, so callers need not know its key: for the name "Waiter" it is
    // {"role": "Waiter"}.
    Json body = Json::object();
    body["role"] = str(roleName);
    co_return co_await send(client, ApiOperation::updateStaffRole, intent, "PUT", path(kStaff, staffId) + QStringLiteral("/role"),
                                             std::move(body));
}

QCoro::Task<Result<Json>> deleteStaff(RestaurantApiService &client, JsonValue staffId, WriteIntent intent)
{
    co_return co_await send(client, ApiOperation::deleteStaff, intent, "DELETE", path(kStaff, staffId), std::nullopt);
}

} // namespace api

// ---- roles and permissions -------------------------------------------------------------

QCoro::Task<Json> RestaurantApiService::getRoles()
{
    // The role list can come from two addresses, and the staff one is tried only after this reply
    // proves unusable.
    Json first = co_await get(kRoles);
    // All three tests must fail before the second request is made. A reply without a true status
    // that still holds roles or data is kept, while {"status": false, "message": "..."} leads to
    // the staff address. The second reply is returned whatever it says, and the first one's error
    // is then dropped.
    if (!statusTrue(first) && !JsonReader::get(first, "roles") && !JsonReader::get(first, "data"))
        co_return co_await get(kStaff + QStringLiteral("/roles"));
    co_return first;
}

QCoro::Task<Json> RestaurantApiService::getRolePermissions(qint64 roleId)
{
    co_return co_await get(path(kRoles, roleId) + QStringLiteral("/permissions"));
}

QCoro::Task<Json> RestaurantApiService::getAllPermissions()
{
    co_return co_await get(QStringLiteral("/api/v1/permissions"));
}

QCoro::Task<Json> RestaurantApiService::toggleRolePermission(qint64 roleId, qint64 permissionId, bool enabled)
{
    co_return resultMap(co_await api::toggleRolePermission(*this, roleId, permissionId, enabled, WriteIntent{}));
}

// The role to copy from and the permission list are independent: either, both or neither may be
// given.
QCoro::Task<Json> RestaurantApiService::createRole(QString roleName, std::optional<qint64> copyFromRoleId,
                                                   QList<qint64> permissionIds)
{
    co_return resultMap(co_await api::createRole(*this, std::move(roleName), copyFromRoleId, std::move(permissionIds), WriteIntent{}));
}

QCoro::Task<Json> RestaurantApiService::deleteRole(qint64 roleId)
{
    co_return resultMap(co_await api::deleteRole(*this, roleId, WriteIntent{}));
}

// Defined by its qualified name, which compiles only because the function has already been
// declared inside namespace api.
QCoro::Task<Result<Json>> api::toggleRolePermission(RestaurantApiService &client, qint64 roleId, qint64 permissionId,
                                                    bool enabled, WriteIntent intent)
{
    Json body = Json::object();
    // Sends the wanted state rather than a request to flip it, so the body for switching on is the
    // same whatever the current state is.
    body["enabled"] = enabled;
    // path() is applied twice, first for the role and then for the permission below it. With role
    // 3 and permission 8, the 3 comes before "/permissions" and the 8 after it.
    co_return co_await send(client, ApiOperation::toggleRolePermission, intent, "POST",
                            path(path(kRoles, roleId) + QStringLiteral("/permissions"), permissionId), std::move(body));
}

QCoro::Task<Result<Json>> api::createRole(RestaurantApiService &client, QString roleName,
                                          std::optional<qint64> copyFromRoleId, QList<qint64> permissionIds, WriteIntent intent)
{
    Json body = Json::object();
    // One text fills both fields, so the internal name is exactly what the user sees, with no
    // change of case or blanks.
    body["display_name"] = str(roleName);
    body["name"] = str(roleName);
    // An empty list leaves the key out instead of sending an empty array, so the server cannot
    // tell "no permissions" from "not given". The ids 4 and 9 go out as [4, 9], in the caller's
    // order and with duplicates kept.
    if (!permissionIds.isEmpty()) {
        Json ids = Json::array();
        for (qint64 id : permissionIds)
            ids.push_back(id);
        body["permission_ids"] = std::move(ids);
    }
    // Tests whether an id is present, not its value, so an id of 0 would be sent too. If
    // permission_ids is also set, both go out and the server decides how they combine.
    if (copyFromRoleId)
        body["copy_from"] = *copyFromRoleId;
    co_return co_await send(client, ApiOperation::createRole, intent, "POST", kRoles, std::move(body));
}

QCoro::Task<Result<Json>> api::deleteRole(RestaurantApiService &client, qint64 roleId, WriteIntent intent)
{
    co_return co_await send(client, ApiOperation::deleteRole, intent, "DELETE", path(kRoles, roleId));
}

// Sends no user or role id, unlike getRolePermissions, so the request itself must tell the server
// whose permissions are meant.
QCoro::Task<Json> RestaurantApiService::getUserPermissions()
{
    co_return co_await get(QStringLiteral("/api/v1/user/permissions"));
}

} // namespace dinevo
