// The dining floor: tables, areas, QR codes, table status and merging.
#include "restaurant/controllers/store_event.h"
#include "restaurant/controllers/stores/floor_store.h"

#include "restaurant/controllers/store_context.h"
#include "restaurant/controllers/stores/pos_store.h"

#include "restaurant/controllers/controller_support.h"
#include "restaurant/controllers/list_load.h"
#include "restaurant/controllers/pos_submission.h"
#include "restaurant/controllers/session_scope.h"
#include "restaurant/controllers/write.h"
#include "restaurant/services/api_operations.h"

#include "platform/property_group.h"

#include <functional>

namespace dinevo {

namespace {

using Reload = QCoro::Task<Result<Done>> (FloorStore::*)();

// The reloads that follow a change the backend took, one after the other.
// When the session the change was asked in ends on the way (a sign-out, a
// branch switch), the rest are not sent and the change's answer is dropped:
// nothing said and nothing written for the session now in use.
QCoro::Task<Result<Done>> reloadAfterChange(FloorStore &floor, ctl::SessionScope scope, QList<Reload> reloads)
{
    // Each reload is awaited before the next is sent, and its own result is ignored: a failed
    // reload does not turn an accepted change into a failure. With a scope noted at session 4, a
    // sign-out during the first reload makes the count 5, so the second is not sent and the answer
    // is dropped.
    for (const Reload reload : reloads) {
        if (!scope.current())
            break;
        co_await (floor.*reload)();
    }
    // Asked once more after the loop, since the session can also end during the last reload.
    if (!scope.current())
        co_return ApiError{.kind = ApiErrorKind::dropped};
    co_return Done{};
}

// The floor's tables as the POS tables read them.
QList<RestaurantTable> tablesOf(const QList<PosTable> &posTables)
{
    // One table for each POS table, in the same order.
    QList<RestaurantTable> converted;
    converted.reserve(posTables.size());
    for (const auto &table : posTables)
        converted.append(table.toRestaurantTable());
    return converted;
}

// The areas the POS tables' area names make, in the order they first come,
// each with its tables' count and seats (four a table when none are given).
QList<RestaurantArea> areasOf(const QList<PosTable> &posTables)
{
    // Names are gathered first, trimmed and without repeats, so the areas keep the order of first
    // appearance. Tables with a blank area name make no area.
    QStringList names;
    for (const auto &table : posTables) {
        const QString name = table.areaName.trimmed();
        if (!name.isEmpty() && !names.contains(name))
            names.append(name);
    }
    QList<RestaurantArea> derived;
    for (const auto &name : names) {
        RestaurantArea area;
        // The POS tables bring only a name, so the id is built from it: "Roof Top" gives
        // "area_roof_top".
        area.id = QStringLiteral("area_") + name.toLower().replace(QLatin1Char(' '), QLatin1Char('_'));
        area.areaName = name;
        area.description = QStringLiteral("Seating area for ") + name;
        qint64 count = 0;
        qint64 capacity = 0;
        for (const auto &table : posTables) {
            if (table.areaName == name) {
                ++count;
                capacity += table.seatingCapacity;
            }
        }
        area.tablesCount = count;
        // The four-seat guess applies to the area's sum, not to single tables: three tables with 0
        // seats give 12, while tables with 0 and 6 seats give 6.
        area.totalCapacity = capacity < 1 ? count * 4 : capacity;
        area.isActive = true;
        derived.append(area);
    }
    return derived;
}

} // namespace

// Holds the event objects that the store's public references point to. Only FloorStore can
// announce them, as each event names it as owner.
struct FloorStore::Events {
    StoreEvent<FloorStore, QList<PosTable>> posTablesLoaded;
    StoreEvent<FloorStore, QList<RestaurantTable>> tablesChanged;
    StoreEvent<FloorStore, QStringList> mergedTablesFreed;
    StoreEvent<FloorStore, TablesMerged> tablesMerged;
};

// The event references point into _events, so it has to be built before them. _tablesWatch
// announces tablesChanged whenever the tables property signals a change, which is why no method
// here announces it by hand. The watch must stay a member: a property notifier stops when its
// handle is destroyed.
FloorStore::FloorStore(const StoreContext &context, const PosStore &pos)
    : _events(std::make_unique<Events>()),
      posTablesLoaded(_events->posTablesLoaded),
      tablesChanged(_events->tablesChanged),
      mergedTablesFreed(_events->mergedTablesFreed),
      tablesMerged(_events->tablesMerged),
      _context(context), _pos(pos), _tablesWatch(tables.addNotifier([this] { tablesChanged.announce(tables.value()); }))
{
}

// Defined here, where Events is a complete type, as the owning pointer needs for deleting it.
FloorStore::~FloorStore() = default;

// Returns the floor to its empty state for the next session or branch. The loading flags are
// lowered here because a load whose reply is dropped may return without touching its flag, as
// fetchTablesApi() does. Clearing the tables also reaches the tablesChanged answers.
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

// Reads the table list and falls back on the POS tables when that list is empty or did not come.
// The first load has three outcomes: true when tables were stored, false when the backend answered
// an empty list, and an error. The failure text and the returned answer are settled only after
// both sources have been tried.
QCoro::Task<Result<Done>> FloorStore::fetchTablesApi()
{
    // The flag stays up while the POS tables stand in for a list that did not come.
    isTablesLoading = true;
    const Result<bool> loaded = co_await ctl::load<bool>(
        _context, ApiLoad::tables, {.ready = ctl::Ready::service},
        {.send = [](RestaurantApiService &api) { return api.getTables(); },
         .store = [this](const Json &reply) {
             // An empty list is not written: the tables stay as they are, and false sends the
             // caller on to the POS tables.
             const auto read = ctl::readObjects<RestaurantTable>(reply.at("tables"));
             if (!read.isEmpty())
                 tables = read;
             return !read.isEmpty();
         }});
    // The flag is not lowered on this path: reset() has already done so for an ended session, and
    // a newer load may have raised it again.
    if (!loaded && loaded.error().kind == ApiErrorKind::dropped)
        co_return loaded.error(); // a reply of an earlier session or branch
    Result<Done> answer = Done{};
    if (loaded && *loaded) {
        tablesLoadFailure = QString();
    } else {
        const Result<bool> posTablesRead = co_await _loadPosTables();
        if (!posTablesRead && posTablesRead.error().kind == ApiErrorKind::dropped)
            co_return posTablesRead.error();
        // True only when the POS tables came and were not empty. A table list that failed then
        // still counts as a success, because the floor has tables to show.
        const bool standIn = posTablesRead && *posTablesRead;
        // No list from either: the floor's own failure says why; an empty
        // floor the backend answered is no failure.
        if (!loaded && !standIn) {
            ctl::keepLoadOutcome(tablesLoadFailure, loaded);
            answer = loaded.error();
        } else {
            tablesLoadFailure = QString();
        }
    }
    isTablesLoading = false;
    co_return answer;
}

// The same load as the fallback in fetchTablesApi(), without its loading flag or failure text, for
// callers that only want the tables refreshed.
QCoro::Task<Result<Done>> FloorStore::fetchPosTables()
{
    co_return ctl::done(co_await _loadPosTables());
}

// Reads the POS tables and derives both the floor's tables and its areas from them. Gives true
// when a list was stored, false when it was empty and nothing was changed, or the load's error.
QCoro::Task<Result<bool>> FloorStore::_loadPosTables()
{
    const Result<bool> loaded = co_await ctl::loadValue<QList<PosTable>, bool>(
        _context, ApiLoad::posTables, {.ready = ctl::Ready::service},
        {.send = [](RestaurantApiService &api) { return api.getPosTables(); },
         .store = [this](QList<PosTable> list) {
             if (list.isEmpty())
                 return false;

             const QList<RestaurantArea> derived = areasOf(list);
             // The POS's list, the tables and the areas change as one group, so the views do not
             // show new tables beside old areas. The posTablesLoaded answers run at once inside
             // the group, so the POS holds the new list before tablesChanged goes out at the
             // group's end.
             PropertyUpdateGroup group;
             posTablesLoaded.announce(list);
             tables = tablesOf(list);
             // Tables without area names say nothing about the areas, so the known ones stay.
             if (!derived.isEmpty())
                 areas = derived;
             return true;
         }});
    co_return loaded;
}

QCoro::Task<Result<Done>> FloorStore::fetchAreasApi()
{
    // Read here rather than through the list look-up, so that a refused or
    // unreachable backend keeps the areas on screen instead of emptying them.
    const Result<bool> loaded = co_await ctl::load<bool>(
        _context, ApiLoad::areas, {.flag = &isAreasLoading, .ready = ctl::Ready::service},
        {.send = [](RestaurantApiService &api) { return api.get(QStringLiteral("/api/v1/areas")); },
         .store = [this](const Json &reply) {
             // An answer without an "areas" list counts as no areas and empties them; a failed
             // load does not get here, so it leaves them alone.
             areas = ctl::isList(reply, "areas") ? ctl::readObjects<RestaurantArea>(reply.at("areas"))
                                                 : QList<RestaurantArea>{};
             return true;
         }});
    ctl::keepLoadOutcome(areasLoadFailure, loaded);
    co_return ctl::done(loaded);
}

// Creates a table, then reads the tables and the areas again instead of adding a row locally. The
// caller's intent goes on to the request, whereas the update and delete operations below start
// from a default one.
QCoro::Task<Result<Done>> FloorStore::createTableApi(JsonValue areaId, int seatingCapacity, QString tableCode,
                                                       TableCreateOptions options, WriteIntent intent)
{
    // Noted before the request is sent. Noted after the await, it would take the count of a
    // session begun meanwhile, and the check in reloadAfterChange() would pass wrongly.
    const ctl::SessionScope scope(_context);
    const Result<Json> reply = co_await ctl::write(
        _context, ApiOperation::createTable, intent, {.send = [&](RestaurantApiService &client, WriteIntent intent) {
            // The captured references stay valid while the write runs, because the parameters live
            // in this coroutine's frame and the write is awaited here.
            return api::createTable(client, areaId, seatingCapacity, options.status, tableCode, intent);
        }});
    if (!reply)
        co_return reply.error();
    // Areas come last: the tables load may fall back on areas derived from the POS tables, and the
    // backend's own list then replaces those. The areas are needed too, since they carry table
    // counts and seats.
    co_return co_await reloadAfterChange(*this, scope, {&FloorStore::fetchTablesApi, &FloorStore::fetchAreasApi});
}

// Sends the table's full set of values and not just the changed one, then reloads as after a
// creation, because a new area or seat count also alters the areas' totals.
QCoro::Task<Result<Done>> FloorStore::updateTableApi(QString tableId, JsonValue areaId, int seatingCapacity,
                                                       QString status, QString tableCode)
{
    const ctl::SessionScope scope(_context);
    const Result<Json> reply = co_await ctl::write(
        _context, ApiOperation::updateTable, WriteIntent{}, {.send = [&](RestaurantApiService &client, WriteIntent intent) {
            return api::updateTable(client, areaId, tableId, seatingCapacity, status, tableCode, intent);
        }});
    if (!reply)
        co_return reply.error();
    co_return co_await reloadAfterChange(*this, scope, {&FloorStore::fetchTablesApi, &FloorStore::fetchAreasApi});
}

// A refused deletion returns before any reload, so the table stays on screen as it was.
QCoro::Task<Result<Done>> FloorStore::deleteTableApi(QString tableId)
{
    const ctl::SessionScope scope(_context);
    const Result<Json> reply = co_await ctl::write(
        _context, ApiOperation::deleteTable, WriteIntent{}, {.send = [&](RestaurantApiService &client, WriteIntent intent) {
            return api::deleteTable(client, tableId, intent);
        }});
    if (!reply)
        co_return reply.error();
    co_return co_await reloadAfterChange(*this, scope, {&FloorStore::fetchTablesApi, &FloorStore::fetchAreasApi});
}

// Only the areas are read again, as a new area has no tables yet.
QCoro::Task<Result<Done>> FloorStore::createAreaApi(QString areaName, WriteIntent intent)
{
    const ctl::SessionScope scope(_context);
    const Result<Json> reply = co_await ctl::write(
        _context, ApiOperation::createArea, intent, {.send = [&](RestaurantApiService &client, WriteIntent intent) {
            return api::createArea(client, areaName, intent);
        }});
    if (!reply)
        co_return reply.error();
    co_return co_await reloadAfterChange(*this, scope, {&FloorStore::fetchAreasApi});
}

QCoro::Task<Result<Done>> FloorStore::updateAreaApi(JsonValue areaId, QString areaName)
{
    const ctl::SessionScope scope(_context);
    const Result<Json> reply = co_await ctl::write(
        _context, ApiOperation::updateArea, WriteIntent{}, {.send = [&](RestaurantApiService &client, WriteIntent intent) {
            return api::updateArea(client, areaId, areaName, intent);
        }});
    if (!reply)
        co_return reply.error();
    co_return co_await reloadAfterChange(*this, scope, {&FloorStore::fetchAreasApi});
}

// Unlike the other area changes, this one also reads the tables again, since tables may have
// belonged to the deleted area.
QCoro::Task<Result<Done>> FloorStore::deleteAreaApi(JsonValue areaId)
{
    const ctl::SessionScope scope(_context);
    const Result<Json> reply = co_await ctl::write(
        _context, ApiOperation::deleteArea, WriteIntent{}, {.send = [&](RestaurantApiService &client, WriteIntent intent) {
            return api::deleteArea(client, areaId, intent);
        }});
    if (!reply)
        co_return reply.error();
    co_return co_await reloadAfterChange(*this, scope, {&FloorStore::fetchAreasApi, &FloorStore::fetchTablesApi});
}

// Answers with the message of the backend's reply to the write, not with anything from the reload.
// The tables are read again so that their rows follow the new code.
QCoro::Task<Result<QString>> FloorStore::regenerateTableQrCodeApi(QString tableId)
{
    const ctl::SessionScope scope(_context);
    const Result<Json> reply = co_await ctl::write(
        _context, ApiOperation::regenerateTableQrCode, WriteIntent{},
        {.send = [&](RestaurantApiService &client, WriteIntent intent) {
             return api::regenerateTableQrCode(client, tableId, intent);
         }});
    if (!reply)
        co_return reply.error();
    // The only error reloadAfterChange() gives is a dropped answer, so a failed tables reload
    // still lets the message through, while a session that ended suppresses it.
    if (const Result<Done> reloaded = co_await reloadAfterChange(*this, scope, {&FloorStore::fetchTablesApi}); !reloaded)
        co_return reloaded.error();
    co_return ctl::replyMessage(reply);
}

QCoro::Task<Result<Done>> FloorStore::fetchQrCodesApi()
{
    const Result<bool> loaded = co_await ctl::load<bool>(_context, ApiLoad::qrCodes, {.ready = ctl::Ready::service},
                             {.send = [](RestaurantApiService &api) { return api.getQrCodes(); },
                              .store = [this](const Json &reply) {
                                  // A reply without the address leaves an empty string, so an
                                  // earlier branch code does not linger.
                                  branchQrCodeUrl = ctl::textOf(reply, "branch_qr_code_url").value_or(QString());
                                  return true;
                              }});
    ctl::keepLoadOutcome(qrCodesLoadFailure, loaded);
    co_return ctl::done(loaded);
}

// Changes the status on this terminal only; no request is sent. An unknown id changes nothing and
// signals nothing.
void FloorStore::setTableStatus(const QString &tableId, TableStatus status)
{
    auto list = tables.value();
    for (auto &table : list) {
        if (table.id != tableId)
            continue;
        table.status = status;
        // A free table has no running order, so its total goes to zero; with other statuses the
        // total is kept.
        if (status == TableStatus::available)
            table.activeOrderTotal = 0;
        ctl::setAndSignal(tables, list); // the same status again still refreshes the views
        return;
    }
}

// Shows a merge on the floor without asking the backend: the merged tables become free, except the
// one selected in the POS, which keeps its status and total. Ids not on the floor are skipped.
// With tables 3, 4 and 5 merged while 4 is selected, 3 and 5 are freed.
void FloorStore::mergeSelectedTables(const QStringList &tableIds)
{
    if (tableIds.isEmpty())
        return;
    const auto current = _pos.selectedTable.value();
    auto list = tables.value();
    for (const auto &id : tableIds) {
        auto it = std::find_if(list.begin(), list.end(), [&](const RestaurantTable &t) { return t.id == id; });
        if (it == list.end())
            continue;
        // Without a selected table, every listed table that is found is freed.
        if (!current || it->id != current->id) {
            it->status = TableStatus::available;
            it->activeOrderTotal = 0;
        }
    }
    // The freed tables and the answers to mergedTablesFreed, which clear the POS's merge
    // selection, fall in one group, so the views see both changes together.
    PropertyUpdateGroup group;
    ctl::setAndSignal(tables, list);
    mergedTablesFreed.announce(tableIds);
}

// Asks the backend to merge the source tables into the target. No table is changed locally
// beforehand, so a refusal leaves nothing to undo.
QCoro::Task<Result<Done>> FloorStore::mergePosTablesApi(int targetTableId, QList<int> sourceTableIds)
{
    const Result<Json> reply = co_await ctl::write(
        _context, ApiOperation::mergeTables, WriteIntent{}, {.send = [&](RestaurantApiService &client, WriteIntent intent) {
            // The request takes 64-bit ids, so the list is widened one by one.
            QList<qint64> sources;
            for (int id : sourceTableIds)
                sources.append(id);
            return api::mergeTables(client, sources, targetTableId, intent);
        }});
    if (!reply)
        co_return reply.error();
    // The merged order has new lines and a new total: the tables, the order
    // list and the ongoing orders are loaded again (not awaited).
    fetchPosTables();
    // The answers run before this operation returns, but the loads they start are not awaited, so
    // success can be reported before the merged order shows.
    tablesMerged.announce({.targetTableId = targetTableId, .sourceTableIds = sourceTableIds});
    co_return Done{};
}

// ---- answers to the POS's order events ------------------------------------------

QCoro::Task<void> FloorStore::takePlacedOrder(OrderPlaced placed)
{
    // The table now holds this order (until the reload says otherwise), so
    // the table's next KOT joins it.
    if (placed.tableId && placed.orderId && *placed.orderId > 0 && placed.holdsTable) {
        if (auto held = pos_submission::tablesHoldingOrder(tables.value(), *placed.tableId, *placed.orderId))
            tables = std::move(*held);
    }
    // Not awaited, so the next answer to the new order starts without waiting for the tables.
    fetchPosTables();
    co_return;
}

// Brings the order's table in line with the updated order, without a request. Paid is tested
// before billed, so an order that is both is handled as paid.
void FloorStore::takeUpdatedOrder(const OrderUpdated &updated)
{
    if (!updated.tableId)
        return;
    auto list = tables.value();
    for (auto &table : list) {
        if (table.id != *updated.tableId)
            continue;
        if (updated.paid) {
            // The POS decides what the payment does to the row. It works on the copied list, so
            // the change counts only once the list is written back below.
            _pos._freeTableAfterPayment(table, QString::number(updated.orderId));
        } else if (updated.billed) {
            table.status = TableStatus::billed;
            table.activeOrderTotal = updated.total;
        } else {
            // Neither paid nor billed means the order is still running, so the table is occupied
            // with the new total.
            table.status = TableStatus::occupied;
            table.activeOrderTotal = updated.total;
        }
        tables = list;
        break;
    }
}

// Looks for the paid order's table in three ways, from the surest to the loosest: by table id, by
// the active order id on the row, then by table code. The first match sets the index, and the
// later searches are then skipped through their loop conditions.
void FloorStore::takePaidOrder(const OrderPaid &paid)
{
    // The table of the paid order (not whatever the POS has selected).
    const QString idText = QString::number(paid.orderId);
    auto list = tables.value();
    qsizetype at = -1;
    if (paid.tableId) {
        for (qsizetype i = 0; i < list.size() && at < 0; ++i) {
            if (list[i].id == *paid.tableId)
                at = i;
        }
    }
    // Order ids are compared as text: order 57 matches a row whose active order reads " 57 ".
    for (qsizetype i = 0; i < list.size() && at < 0; ++i) {
        if (list[i].activeOrderId && list[i].activeOrderId->trimmed() == idText)
            at = i;
    }
    if (at < 0 && paid.dineInTableCode) {
        // Codes are compared trimmed and without regard to case, so "T4 " finds "t4". An empty
        // code is refused, as it would match the first table without a code.
        const QString code = paid.dineInTableCode->trimmed().toLower();
        for (qsizetype i = 0; i < list.size() && at < 0; ++i) {
            if (!code.isEmpty() && list[i].tableCode.trimmed().toLower() == code)
                at = i;
        }
    }
    if (at >= 0) {
        // Free only when no other unpaid order is left on it.
        _pos._freeTableAfterPayment(list[at], idText);
        tables = list;
    }
    // Runs even when no table was found, so the floor still follows the backend.
    fetchPosTables();
}

// Frees the table of a bill settled on this terminal. Unlike takePaidOrder(), it looks by table id
// alone and starts no reload, and a bill without a table is ignored.
void FloorStore::takeLocalBill(const LocalBill &bill)
{
    if (!bill.tableId)
        return;
    auto list = tables.value();
    for (auto &table : list) {
        if (table.id == *bill.tableId) {
            table.status = TableStatus::available;
            table.activeOrderTotal = 0;
            // Written only on a match, so an unknown table causes no change signal.
            tables = list;
            break;
        }
    }
}

// Takes the tables that came with the POS catalogue, so no request is needed. An empty list does
// empty the floor here, unlike in _loadPosTables(), while the areas are replaced only when the
// tables name some.
void FloorStore::takeCatalogueTables(const QList<PosTable> &posTables)
{
    tables = tablesOf(posTables);
    const auto derived = areasOf(posTables);
    if (!derived.isEmpty())
        areas = derived;
}

} // namespace dinevo
