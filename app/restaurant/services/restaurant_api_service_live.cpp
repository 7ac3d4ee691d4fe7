// Live-service endpoints: the dashboard, the order register, the POS
// catalogue and POS orders, and KOTs.

#include "restaurant/services/restaurant_api_service.h"

#include "restaurant/services/api_operations.h"
#include "restaurant/models/pos_cart.h"
#include "restaurant/models/restaurant_dashboard_model.h"
#include "restaurant/models/restaurant_models.h"
#include "restaurant/models/restaurant_pos_models.h"
#include "restaurant/services/restaurant_api_service_endpoints.h"

#include <QDebug>
#include <QUrl>

#include <exception>
#include <stdexcept>

namespace dinevo {

using namespace endpoint;

namespace {

// Collection roots. Single-record endpoints pass one of them to path() with an id and then append
// an action such as /status or /pay. Keep kOrders and kPosOrders apart: marking an order paid
// posts under the first, paying a POS order under the second.
const QString kOrders = QStringLiteral("/api/v1/orders");
const QString kPosOrders = QStringLiteral("/api/v1/pos/orders");
const QString kKots = QStringLiteral("/api/v1/kots");


// The first present of keys, when it is an array; else nullptr.
const Json *firstArray(const Json &reply, std::initializer_list<std::string_view> keys)
{
    // The first key present decides the outcome. When "platforms" holds an object and "data" an
    // array, the result is nullptr, because the later key is not tried. The pointer refers into
    // the reply, so callers hold the reply in a local while they read the list.
    const Json *list = JsonReader::first(reply, keys);
    return JsonReader::isArray(list) ? list : nullptr;
}

// "key" when status is true and it is an array; else "data" when it is an
// array (whatever status says); else nullptr.
const Json *statusListElseData(const Json &reply, std::string_view key)
{
    // An empty array under the key still counts as found, so with a true status it is returned and
    // "data" is not consulted.
    const Json *list = JsonReader::array(reply, key);
    if (statusTrue(reply) && list)
        return list;
    return JsonReader::array(reply, "data");
}

QString textOf(const Json &value)
{
    return JsonReader::textForm(value);
}

} // namespace

// ---- dashboard and order register --------------------------------------------

QCoro::Task<std::optional<RestaurantDashboardResponse>> RestaurantApiService::getDashboardData()
{
    // Builds the request itself and calls _send instead of get(), so transport trouble, an
    // unsuccessful HTTP status and a refused reply can all be turned into nullopt. The caller sees
    // either a parsed dashboard or nothing, not the reason.
    const QString urlText = baseUrl() + QStringLiteral("/api/v1/dashboard");
    const QUrl url(urlText);
    try {
        // An invalid QUrl turns into an empty string, so the raw text is logged in that case to
        // keep the log line useful.
        const QString shown = url.isValid() ? url.toString(QUrl::FullyEncoded) : urlText;
        _logRequest(QStringLiteral("GET"), shown);
        const ApiHttpReply reply = co_await _send("GET", url, _buildHeaders(url));
        // This throw does not leave the method: the catch below logs the message and the result
        // becomes nullopt. It comes before the response log, so a reply that was not received or
        // not decoded is logged as an error and not as a response.
        if (!reply.received || !reply.textDecoded)
            throw std::runtime_error(reply.error.toStdString());
        _logResponse(QStringLiteral("GET"), shown, reply.statusCode, reply.text);
        if (!reply.isSuccess())
            co_return std::nullopt;
        const Json decoded = reply.json();
        // A body of the wrong shape goes through the catch and leaves an error line, whereas an
        // object whose status is not true returns nullopt without one.
        if (!decoded.is_object())
            throw std::runtime_error("the dashboard reply is not a JSON object");
        if (!statusTrue(decoded))
            co_return std::nullopt;
        co_return RestaurantDashboardResponse::fromJson(decoded);
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("❌ [RESTAURANT API ERROR] getDashboardData: ")
                                  + QString::fromUtf8(e.what());
    }
    // Reached only after the catch, since the other paths have already returned.
    co_return std::nullopt;
}

// Restricted to today's orders whatever status is asked for. The raw reply is handed back, so the
// caller has to check its status.
QCoro::Task<Json> RestaurantApiService::getOrders(QString orderStatus)
{
    QueryParams query;
    query.append({QStringLiteral("date_range"), QStringLiteral("today")});
    // An empty status and "all" both leave the parameter out. The comparison is case-sensitive, so
    // "All" would be sent as a filter. getKots differs: it sends "all" explicitly.
    if (!orderStatus.isEmpty() && orderStatus != QLatin1String("all"))
        query.append({QStringLiteral("status"), orderStatus});
    co_return co_await get(kOrders, std::move(query));
}

QCoro::Task<Json> RestaurantApiService::getOrderDetails(qint64 orderId)
{
    co_return co_await get(path(kOrders, orderId));
}

// Reduces the Result to a bool and drops the reason for a failure. A caller that needs the error,
// or its own intent, uses api::deleteOrder.
QCoro::Task<bool> RestaurantApiService::deleteOrderApi(qint64 orderId)
{
    co_return (co_await api::deleteOrder(*this, orderId, WriteIntent{})).has_value();
}

// False stands for any failed Result, including one whose error says the request may have arrived,
// so it does not prove that the order kept its old status.
QCoro::Task<bool> RestaurantApiService::updateOrderStatusApi(qint64 orderId, QString status)
{
    co_return (co_await api::updateOrderStatus(*this, orderId, std::move(status), WriteIntent{})).has_value();
}

QCoro::Task<Result<Json>> api::deleteOrder(RestaurantApiService &client, qint64 orderId, WriteIntent intent)
{
    co_return co_await send(client, ApiOperation::deleteOrder, intent, "DELETE", path(kOrders, orderId));
}

QCoro::Task<Result<Json>> api::updateOrderStatus(RestaurantApiService &client, qint64 orderId, QString status, WriteIntent intent)
{
    Json body = Json::object();
    // The same text goes out under both names, so the two fields cannot disagree. Change them
    // together.
    body["order_status"] = str(status);
    body["status"] = str(status);
    co_return co_await send(client, ApiOperation::updateOrderStatus, intent, "PUT",
                            path(kOrders, orderId) + QStringLiteral("/status"), std::move(body));
}

// Takes the idempotency key from the caller, so that a repeated attempt at the same payment can
// carry the same key. The other order writes here use a default WriteIntent. resultMap turns
// success and failure alike into one Json value.
QCoro::Task<Json> RestaurantApiService::markOrderAsPaidApi(qint64 orderId, QString paymentMethod,
                                                          QString idempotencyKey)
{
    co_return resultMap(co_await api::markOrderPaid(*this, orderId, std::move(paymentMethod), WriteIntent(std::move(idempotencyKey))));
}

QCoro::Task<Json> RestaurantApiService::getOrderCancelReasons()
{
    // A failed load gives the same empty array as a list without reasons. api::orderCancelReasons
    // keeps the two apart.
    co_return (co_await api::orderCancelReasons(*this)).value_or(Json::array());
}

QCoro::Task<Result<Json>> api::orderCancelReasons(RestaurantApiService &client)
{
    const Json reply = co_await client.get(kOrders + QStringLiteral("/cancel-reasons"));
    const Json *reasons = JsonReader::array(reply, "cancel_reasons");
    // Needs both a true status and the array. The list is copied out because it lives inside the
    // local reply.
    if (statusTrue(reply) && reasons)
        co_return *reasons;
    ApiError failure = loadFailure(reply, QString());
    // The backend's own message wins when it sent one; the fixed sentence only fills the gap, so
    // the failure has something to show.
    failure.message = failure.backendMessage.isEmpty() ? QStringLiteral("The cancel reasons could not be loaded.")
                                                       : failure.backendMessage;
    co_return failure;
}

// ---- POS catalogue ---------------------------------------------------------------

QCoro::Task<QList<PosMenu>> RestaurantApiService::getPosMenus()
{
    // This first request is outside the try, so an exception from it reaches the caller, while one
    // from the fallback request is swallowed.
    const Json first = co_await get(QStringLiteral("/api/v1/pos/menus"));
    const Json *list = JsonReader::first(first, {"menus", "data"});
    // An empty list does not settle the matter: {"status": true, "menus": []} leads on to the
    // second endpoint. There an empty list is accepted.
    if (statusTrue(first) && JsonReader::isArray(list) && !list->empty())
        co_return readRecords<PosMenu>(*list);
    try {
        const Json second = co_await get(QStringLiteral("/api/v1/menus"));
        const Json *fallback = JsonReader::first(second, {"menus", "data"});
        if (statusTrue(second) && JsonReader::isArray(fallback))
            co_return readRecords<PosMenu>(*fallback);
    } catch (const std::exception &) {
    }
    // Both endpoints failed to give a usable list. The caller cannot tell this from a branch
    // without menus; getPosItems throws in the comparable case.
    co_return QList<PosMenu>{};
}

QCoro::Task<QList<PosItem>> RestaurantApiService::getPosItems(std::optional<QString> menuId)
{
    // A list the reply carries without refusing it ("status" absent or true).
    const auto itemList = [](const Json &reply) -> const Json * {
        const Json *status = JsonReader::get(reply, "status");
        if (status && !statusTrue(reply))
            return nullptr;
        // The first key present is the one judged: if "menu_items" is there but is not an array,
        // "items" and "data" are not tried.
        const Json *list = JsonReader::first(reply, {"menu_items", "items", "data"});
        return JsonReader::isArray(list) ? list : nullptr;
    };
    QueryParams query;
    if (menuId)
        query.append({QStringLiteral("menu_id"), *menuId});
    // The query is passed without std::move because the fallback request below needs the same menu
    // filter.
    const Json first = co_await get(QStringLiteral("/api/v1/pos/items"), query);
    const Json *list = itemList(first);
    // An empty list falls through to the second endpoint, but list is kept: it decides at the end
    // between an empty menu and an error.
    if (list && !list->empty())
        co_return readRecords<PosItem>(*list);
    try {
        const Json second = co_await get(QStringLiteral("/api/v1/menu-items"), query);
        // Any list is accepted here, even an empty one. An exception is ignored so that the first
        // answer can still decide.
        if (const Json *fallback = itemList(second))
            co_return readRecords<PosItem>(*fallback);
    } catch (const std::exception &) {
    }
    // An empty list is the branch's menu; no list at all is a failed load.
    if (list)
        co_return QList<PosItem>{};
    // Example: a first reply with status false and a fallback that throws end here, whereas a
    // first reply with an empty list and the same fallback return an empty menu. The fallback's
    // own error text is not passed on.
    throw std::runtime_error("the POS items could not be loaded");
}

// Strict reading: the list must be under "categories" and the status true, with no "data"
// fallback. Anything else gives an empty list, as in getPosTables.
QCoro::Task<QList<PosCategory>> RestaurantApiService::getPosCategories()
{
    const Json reply = co_await get(QStringLiteral("/api/v1/pos/categories"));
    const Json *list = JsonReader::array(reply, "categories");
    if (statusTrue(reply) && list)
        co_return readRecords<PosCategory>(*list);
    co_return QList<PosCategory>{};
}

QCoro::Task<QList<PosTable>> RestaurantApiService::getPosTables()
{
    const Json reply = co_await get(QStringLiteral("/api/v1/pos/tables"));
    const Json *list = JsonReader::array(reply, "tables");
    if (statusTrue(reply) && list)
        co_return readRecords<PosTable>(*list);
    co_return QList<PosTable>{};
}

QCoro::Task<QList<PosOrderType>> RestaurantApiService::getPosOrderTypes()
{
    const Json reply = co_await get(QStringLiteral("/api/v1/pos/order-types"));
    // More lenient than the categories: {"status": false, "data": [...]} still yields its records,
    // because the "data" fallback ignores the status.
    if (const Json *list = statusListElseData(reply, "order_types"))
        co_return readRecords<PosOrderType>(*list);
    co_return QList<PosOrderType>{};
}

QCoro::Task<QList<PosDeliveryPlatform>> RestaurantApiService::getPosDeliveryPlatforms()
{
    const Json reply = co_await get(QStringLiteral("/api/v1/pos/delivery-platforms"));
    // The status is not examined at all, so a list in a reply marked false is read too.
    if (const Json *list = firstArray(reply, {"delivery_platforms", "platforms", "deliveryPlatforms", "data"}))
        co_return readRecords<PosDeliveryPlatform>(*list);
    co_return QList<PosDeliveryPlatform>{};
}

QCoro::Task<QList<PosTax>> RestaurantApiService::getPosTaxes()
{
    const Json reply = co_await get(QStringLiteral("/api/v1/pos/taxes"));
    if (const Json *list = statusListElseData(reply, "taxes"))
        co_return readRecords<PosTax>(*list);
    co_return QList<PosTax>{};
}

QCoro::Task<QList<PosWaiter>> RestaurantApiService::getPosWaiters()
{
    const Json reply = co_await get(QStringLiteral("/api/v1/pos/waiters"));
    if (const Json *list = statusListElseData(reply, "waiters"))
        co_return readRecords<PosWaiter>(*list);
    co_return QList<PosWaiter>{};
}

QCoro::Task<QStringList> RestaurantApiService::getPosPhoneCodes()
{
    const Json reply = co_await get(QStringLiteral("/api/v1/pos/phone-codes"));
    QStringList codes;
    const Json *list = JsonReader::array(reply, "phone_codes");
    if (statusTrue(reply) && list)
        for (const Json &code : *list)
            codes.append(textOf(code));
    co_return codes;
}

QCoro::Task<QList<PosCustomer>> RestaurantApiService::getPosCustomers(QString search)
{
    QueryParams query;
    if (!search.isEmpty())
        query.append({QStringLiteral("search"), search});
    const Json reply = co_await get(QStringLiteral("/api/v1/pos/customers"), std::move(query));
    if (const Json *list = statusListElseData(reply, "customers"))
        co_return readRecords<PosCustomer>(*list);
    co_return QList<PosCustomer>{};
}

// Looks for the number in several reply shapes, from the most specific to the least. Reordering
// the steps changes which value wins when a reply carries more than one.
QCoro::Task<std::optional<QString>> RestaurantApiService::getPosOrderNumber()
{
    const Json reply = co_await get(QStringLiteral("/api/v1/pos/order-number"));
    // The formatted number at the top level counts only with a true status. The plain
    // "order_number" below is taken without that check, so {"status": false, "order_number": 42}
    // still gives the text of 42.
    if (statusTrue(reply))
        if (const Json *formatted = JsonReader::get(reply, "formatted_order_number"))
            co_return textOf(*formatted);
    if (const Json *number = JsonReader::get(reply, "order_number"))
        co_return textOf(*number);
    if (const Json *data = JsonReader::object(reply, "data")) {
        if (const Json *number = JsonReader::first(*data, {"formatted_order_number", "order_number"}))
            co_return textOf(*number);
        co_return std::nullopt;
    }
    // The number is the second element of the array, so the size is checked before index 1 is
    // read. ["12", "A-12"] gives "A-12", while a one-element array gives nullopt.
    if (const Json *data = JsonReader::array(reply, "data"); data && data->size() >= 2) {
        const Json &second = (*data)[1];
        if (second.is_null())
            co_return std::nullopt;
        co_return textOf(second);
    }
    co_return std::nullopt;
}

// ---- POS orders ------------------------------------------------------------------

QCoro::Task<Json> RestaurantApiService::submitPosOrder(Json payload, QString idempotencyKey)
{
    co_return resultMap(co_await api::submitPosOrder(*this, std::move(payload), WriteIntent(std::move(idempotencyKey))));
}

QCoro::Task<Json> RestaurantApiService::payPosOrder(qint64 orderId, QString paymentMethod, double amount,
                                                   QString idempotencyKey)
{
    co_return resultMap(
        co_await api::payPosOrder(*this, orderId, std::move(paymentMethod), amount, WriteIntent(std::move(idempotencyKey))));
}

QCoro::Task<Json> RestaurantApiService::getOngoingPosOrders()
{
    QueryParams query;
    // The filter is fixed to "kot"; orders in other states are not requested here.
    query.append({QStringLiteral("status"), QStringLiteral("kot")});
    co_return co_await get(kPosOrders, std::move(query));
}

QCoro::Task<Json> RestaurantApiService::getPosOrderDetails(qint64 orderId)
{
    co_return co_await get(path(kPosOrders, orderId));
}

QCoro::Task<Json> RestaurantApiService::mergePosTables(QList<qint64> sourceTableIds, qint64 targetTableId)
{
    co_return resultMap(co_await api::mergeTables(*this, std::move(sourceTableIds), targetTableId, WriteIntent{}));
}

QCoro::Task<Result<Json>> api::mergeTables(RestaurantApiService &client, QList<qint64> sourceTableIds,
                                           qint64 targetTableId, WriteIntent intent)
{
    Json sources = Json::array();
    // Ids are sent in the order given, without removing duplicates or the target table. An empty
    // list goes out as an empty array.
    for (qint64 id : sourceTableIds)
        sources.push_back(id);
    Json body = Json::object();
    body["target_table_id"] = targetTableId;
    body["source_table_ids"] = std::move(sources);
    co_return co_await send(client, ApiOperation::mergeTables, intent, "POST", QStringLiteral("/api/v1/pos/tables/merge"),
                            std::move(body));
}

QCoro::Task<Json> RestaurantApiService::getUpiQr(qint64 orderId)
{
    co_return co_await get(path(kPosOrders, orderId) + QStringLiteral("/upi-qr"));
}

// ---- KOTs ------------------------------------------------------------------------

QCoro::Task<Json> RestaurantApiService::getKots()
{
    QueryParams query;
    query.append({QStringLiteral("date_range"), QStringLiteral("today")});
    query.append({QStringLiteral("status"), QStringLiteral("all")});
    co_return co_await get(kKots, std::move(query));
}

// False covers a refusal as well as an open outcome in which the change may have been made, so
// reload the KOT before assuming the old status still holds. cancelKot and cancelKotItem lose the
// same distinction.
QCoro::Task<bool> RestaurantApiService::updateKotStatus(qint64 kotId, QString status)
{
    co_return (co_await api::updateKotStatus(*this, kotId, std::move(status), WriteIntent{})).has_value();
}

QCoro::Task<bool> RestaurantApiService::cancelKot(qint64 kotId)
{
    co_return (co_await api::cancelKot(*this, kotId, WriteIntent{})).has_value();
}

QCoro::Task<bool> RestaurantApiService::cancelKotItem(qint64 kotItemId)
{
    co_return (co_await api::cancelKotItem(*this, kotItemId, WriteIntent{})).has_value();
}

// ---- operations read through a Result ------------------------------------------

namespace api {

QCoro::Task<Result<Json>> submitPosOrder(RestaurantApiService &client, Json payload, WriteIntent intent)
{
    co_return co_await send(client, ApiOperation::submitPosOrder, intent, "POST", kPosOrders, std::move(payload));
}

QCoro::Task<Result<Json>> payPosOrder(RestaurantApiService &client, qint64 orderId, QString paymentMethod, double amount,
                                      WriteIntent intent)
{
    co_return co_await send(client, ApiOperation::payPosOrder, intent, "POST", path(kPosOrders, orderId) + QStringLiteral("/pay"),
                                             pos_cart::paymentPayload(paymentMethod, amount));
}

// Uses POST on the same /status path that updateOrderStatus reaches with PUT; the body comes from
// pos_cart::markPaidPayload.
QCoro::Task<Result<Json>> markOrderPaid(RestaurantApiService &client, qint64 orderId, QString paymentMethod,
                                        WriteIntent intent)
{
    co_return co_await send(client, ApiOperation::markOrderPaid, intent, "POST", path(kOrders, orderId) + QStringLiteral("/status"),
                                             pos_cart::markPaidPayload(paymentMethod));
}

QCoro::Task<Result<Json>> updateKotStatus(RestaurantApiService &client, qint64 kotId, QString status, WriteIntent intent)
{
    const QString endpoint = path(kKots, kotId) + QStringLiteral("/status");
    Json body = Json::object();
    body["status"] = str(status);
    body["kot_status"] = str(status);
    // The body is copied into this call, not moved, because the POST attempt below sends it again
    // with one more field.
    Result<Json> put = co_await send(client, ApiOperation::updateKotStatus, intent, "PUT", endpoint, body);
    // Some backends refuse PUT here and take the method override instead: only
    // a refusal of the method itself (404 or 405 without the backend's JSON
    // answer) sends it. Any other failure is the status change's own answer,
    // and after an open outcome the change may be done.
    const bool methodRefused = !put && !put.error().mayHaveArrived && put.error().kind == ApiErrorKind::httpStatus
                               && (put.error().httpStatus == 404 || put.error().httpStatus == 405);
    // Success returns here too, since methodRefused needs a failed put. A 405 without a backend
    // answer goes on to POST; a 422 is returned as it is.
    if (!methodRefused)
        co_return put;
    // Added only now, so the plain PUT does not carry the override. The second attempt keeps the
    // same operation, intent and endpoint, and its result replaces the refusal.
    body["_method"] = "PUT";
    co_return co_await send(client, ApiOperation::updateKotStatus, intent, "POST", endpoint, std::move(body));
}

QCoro::Task<Result<Json>> cancelKot(RestaurantApiService &client, qint64 kotId, WriteIntent intent)
{
    Json body = Json::object();
    // The reason is a fixed text, so the caller cannot supply one. cancelKotItem sends its own
    // wording.
    body["cancel_reason_text"] = "Cancelled from Kitchen";
    co_return co_await send(client, ApiOperation::cancelKot, intent, "POST", path(kKots, kotId) + QStringLiteral("/cancel"), std::move(body));
}

QCoro::Task<Result<Json>> cancelKotItem(RestaurantApiService &client, qint64 kotItemId, WriteIntent intent)
{
    Json body = Json::object();
    body["cancel_reason_text"] = "Item cancelled from Kitchen";
    // The item is addressed by its own id under /items; the id of the KOT it belongs to is not
    // part of the request.
    co_return co_await send(client, ApiOperation::cancelKotItem, intent, "POST", path(kKots + QStringLiteral("/items"), kotItemId) + QStringLiteral("/cancel"),
                          std::move(body));
}

} // namespace api

} // namespace dinevo
