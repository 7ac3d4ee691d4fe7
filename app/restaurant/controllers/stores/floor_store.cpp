// The dining floor: tables, areas, QR codes, table status and merging.
#include "restaurant/controllers/stores/floor_store.h"

#include "restaurant/controllers/restaurant_controller.h"
#include "restaurant/controllers/stores/pos_store.h"
#include "restaurant/controllers/stores/kitchen_store.h"

#include "restaurant/controllers/controller_support.h"
#include "restaurant/controllers/list_load.h"
#include "restaurant/controllers/session_scope.h"
#include "restaurant/controllers/write.h"
#include "restaurant/services/api_operations.h"

#include "platform/property_group.h"

#include <functional>

namespace dinevo {

FloorStore::FloorStore(RestaurantController &app) : _app(app) {}

FloorStore::~FloorStore() = default;

void FloorStore::reset()
{
    ctl::clear(tables);
    tableAreaFilter = QStringLiteral("All");
    isTablesLoading = false;
    ctl::clear(areas);
    isAreasLoading = false;
    ctl::clear(reservations);
    isReservationsLoading = false;
    ctl::clear(reservationCounts);
    ctl::clear(waiterRequests);
    isWaiterRequestsLoading = false;
    waiterRequestsStale = false;
    branchQrCodeUrl = QString();
    for (QProperty<QString> *failure : {&tablesLoadFailure, &areasLoadFailure, &qrCodesLoadFailure})
        ctl::clear(*failure);
}

QCoro::Task<void> FloorStore::fetchTablesApi()
{
    // The flag stays up while the POS tables stand in for a list that did not come.
    isTablesLoading = true;
    const Result<bool> loaded = co_await ctl::load<bool>(
        _app, ApiLoad::tables, {.ready = ctl::Ready::service},
        {.send = [](RestaurantApiService &api) { return api.getTables(); },
         .store = [this](const Json &reply) {
             const auto read = ctl::readObjects<RestaurantTable>(reply.at("tables"));
             if (!read.isEmpty())
                 tables = read;
             return !read.isEmpty();
         }});
    if (!loaded && loaded.error().kind == ApiErrorKind::dropped)
        co_return; // a reply of an earlier session or branch
    if (loaded && *loaded) {
        tablesLoadFailure = QString();
    } else {
        bool dropped = false;
        const bool standIn = co_await _loadPosTables(&dropped);
        if (dropped)
            co_return;
        // No list from either: the floor's own failure says why; an empty
        // floor the backend answered is no failure.
        if (!loaded && !standIn)
            ctl::keepLoadOutcome(tablesLoadFailure, loaded);
        else
            tablesLoadFailure = QString();
    }
    isTablesLoading = false;
}

QCoro::Task<void> FloorStore::fetchPosTables()
{
    co_await _loadPosTables();
}

QCoro::Task<bool> FloorStore::_loadPosTables(bool *dropped)
{
    const Result<bool> loaded = co_await ctl::loadValue<QList<PosTable>, bool>(
        _app, ApiLoad::posTables, {.ready = ctl::Ready::service},
        {.send = [](RestaurantApiService &api) { return api.getPosTables(); },
         .store = [this](QList<PosTable> list) {
             if (list.isEmpty())
                 return false;

             QList<RestaurantTable> converted;
             converted.reserve(list.size());
             for (const auto &table : list)
                 converted.append(table.toRestaurantTable());

             QStringList names;
             for (const auto &table : list) {
                 const QString name = table.areaName.trimmed();
                 if (!name.isEmpty() && !names.contains(name))
                     names.append(name);
             }
             QList<RestaurantArea> derived;
             for (const auto &name : names) {
                 RestaurantArea area;
                 area.id = QStringLiteral("area_") + name.toLower().replace(QLatin1Char(' '), QLatin1Char('_'));
                 area.areaName = name;
                 area.description = QStringLiteral("Seating area for ") + name;
                 qint64 count = 0;
                 qint64 capacity = 0;
                 for (const auto &table : list) {
                     if (table.areaName == name) {
                         ++count;
                         capacity += table.seatingCapacity;
                     }
                 }
                 area.tablesCount = count;
                 area.totalCapacity = capacity < 1 ? count * 4 : capacity;
                 area.isActive = true;
                 derived.append(area);
             }

             PropertyUpdateGroup group;
             _app.pos().posTables = list;
             tables = converted;
             if (!derived.isEmpty())
                 areas = derived;
             return true;
         }});
    if (dropped)
        *dropped = !loaded && loaded.error().kind == ApiErrorKind::dropped;
    co_return loaded && *loaded;
}

QCoro::Task<void> FloorStore::fetchAreasApi()
{
    // Read here rather than through the list look-up, so that a refused or
    // unreachable backend keeps the areas on screen instead of emptying them.
    const Result<bool> loaded = co_await ctl::load<bool>(
        _app, ApiLoad::areas, {.flag = &isAreasLoading, .ready = ctl::Ready::service},
        {.send = [](RestaurantApiService &api) { return api.get(QStringLiteral("/api/v1/areas")); },
         .store = [this](const Json &reply) {
             areas = ctl::isList(reply, "areas") ? ctl::readObjects<RestaurantArea>(reply.at("areas"))
                                                 : QList<RestaurantArea>{};
             return true;
         }});
    ctl::keepLoadOutcome(areasLoadFailure, loaded);
}

QCoro::Task<bool> FloorStore::createTableApi(JsonValue areaId, int seatingCapacity, QString tableCode,
                                                       TableCreateOptions options)
{
    const Result<Json> reply = co_await ctl::write(
        _app, ApiOperation::createTable, WriteIntent{}, {.send = [&](RestaurantApiService &client, WriteIntent intent) {
            return api::createTable(client, areaId, seatingCapacity, options.status, tableCode, intent);
        }});
    if (!reply)
        co_return false;
    co_await fetchTablesApi();
    co_await fetchAreasApi();
    co_return true;
}

QCoro::Task<bool> FloorStore::updateTableApi(QString tableId, JsonValue areaId, int seatingCapacity,
                                                       QString status, QString tableCode)
{
    const Result<Json> reply = co_await ctl::write(
        _app, ApiOperation::updateTable, WriteIntent{}, {.send = [&](RestaurantApiService &client, WriteIntent intent) {
            return api::updateTable(client, areaId, tableId, seatingCapacity, status, tableCode, intent);
        }});
    if (!reply)
        co_return false;
    co_await fetchTablesApi();
    co_await fetchAreasApi();
    co_return true;
}

QCoro::Task<bool> FloorStore::deleteTableApi(QString tableId)
{
    const Result<Json> reply = co_await ctl::write(
        _app, ApiOperation::deleteTable, WriteIntent{}, {.send = [&](RestaurantApiService &client, WriteIntent intent) {
            return api::deleteTable(client, tableId, intent);
        }});
    if (!reply)
        co_return false;
    co_await fetchTablesApi();
    co_await fetchAreasApi();
    co_return true;
}

QCoro::Task<bool> FloorStore::createAreaApi(QString areaName)
{
    const Result<Json> reply = co_await ctl::write(
        _app, ApiOperation::createArea, WriteIntent{}, {.send = [&](RestaurantApiService &client, WriteIntent intent) {
            return api::createArea(client, areaName, intent);
        }});
    if (!reply)
        co_return false;
    co_await fetchAreasApi();
    co_return true;
}

QCoro::Task<bool> FloorStore::updateAreaApi(JsonValue areaId, QString areaName)
{
    const Result<Json> reply = co_await ctl::write(
        _app, ApiOperation::updateArea, WriteIntent{}, {.send = [&](RestaurantApiService &client, WriteIntent intent) {
            return api::updateArea(client, areaId, areaName, intent);
        }});
    if (!reply)
        co_return false;
    co_await fetchAreasApi();
    co_return true;
}

QCoro::Task<bool> FloorStore::deleteAreaApi(JsonValue areaId)
{
    const Result<Json> reply = co_await ctl::write(
        _app, ApiOperation::deleteArea, WriteIntent{}, {.send = [&](RestaurantApiService &client, WriteIntent intent) {
            return api::deleteArea(client, areaId, intent);
        }});
    if (!reply)
        co_return false;
    co_await fetchAreasApi();
    co_await fetchTablesApi();
    co_return true;
}

QCoro::Task<bool> FloorStore::regenerateTableQrCodeApi(QString tableId)
{
    const Result<Json> reply = co_await ctl::write(
        _app, ApiOperation::regenerateTableQrCode, WriteIntent{},
        {.send = [&](RestaurantApiService &client, WriteIntent intent) {
            return api::regenerateTableQrCode(client, tableId, intent);
        }});
    if (!reply)
        co_return false;
    ctl::toastSuccess(ctl::textOr(*reply, "message", QStringLiteral("QR Code regenerated")));
    co_await fetchTablesApi();
    co_return true;
}

QCoro::Task<void> FloorStore::fetchQrCodesApi()
{
    const Result<bool> loaded = co_await ctl::load<bool>(_app, ApiLoad::qrCodes, {.ready = ctl::Ready::service},
                             {.send = [](RestaurantApiService &api) { return api.getQrCodes(); },
                              .store = [this](const Json &reply) {
                                  branchQrCodeUrl = ctl::textOf(reply, "branch_qr_code_url").value_or(QString());
                                  return true;
                              }});
    ctl::keepLoadOutcome(qrCodesLoadFailure, loaded);
}

void FloorStore::setTableStatus(const QString &tableId, TableStatus status)
{
    auto list = tables.value();
    for (auto &table : list) {
        if (table.id != tableId)
            continue;
        table.status = status;
        if (status == TableStatus::available)
            table.activeOrderTotal = 0;
        ctl::setAndSignal(tables, list); // the same status again still refreshes the views
        return;
    }
}

void FloorStore::mergeSelectedTables(const QStringList &tableIds)
{
    if (tableIds.isEmpty())
        return;
    const auto current = _app.pos().selectedTable.value();
    auto list = tables.value();
    for (const auto &id : tableIds) {
        auto it = std::find_if(list.begin(), list.end(), [&](const RestaurantTable &t) { return t.id == id; });
        if (it == list.end())
            continue;
        if (!current || it->id != current->id) {
            it->status = TableStatus::available;
            it->activeOrderTotal = 0;
        }
    }
    PropertyUpdateGroup group;
    ctl::setAndSignal(tables, list);
    ctl::clear(_app.pos().selectedMergeTables);
}

QCoro::Task<bool> FloorStore::mergePosTablesApi(int targetTableId, QList<int> sourceTableIds)
{
    const Result<Json> reply = co_await ctl::write(
        _app, ApiOperation::mergeTables, WriteIntent{}, {.send = [&](RestaurantApiService &client, WriteIntent intent) {
            QList<qint64> sources;
            for (int id : sourceTableIds)
                sources.append(id);
            return api::mergeTables(client, sources, targetTableId, intent);
        }});
    if (!reply)
        co_return false;
    ctl::toastSuccess(QStringLiteral("Tables merged successfully!"));
    // The merged order has new lines and a new total: the tables, the order
    // list and the ongoing orders are loaded again (not awaited).
    fetchPosTables();
    _app.kitchen().fetchOrdersApi();
    _app.pos().fetchOngoingOrdersApi({.showLoading = false});
    co_return true;
}

} // namespace dinevo
