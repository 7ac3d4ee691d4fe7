#pragma once
// The dining floor: tables, areas, QR codes, bookings and waiter calls, and
// the operations that change them.
//
// One of the area stores the composition root (the terminal's controller)
// builds and owns: the state is QProperty members that screens read and
// observe and that only this store writes; the operations reach the backend
// through the store context it is handed (the client and the session scope).
// reset() clears what the previous user or branch left (sign-out, branch
// switch).
// It reads the POS store (its tables, the selected table, the running
// orders a table still owes); it answers the POS's order events (placed,
// updated, paid, a local bill, the catalogue's tables) and announces "POS
// tables loaded", "tables changed", "merged tables freed" and "tables
// merged".

#include "platform/write_intent.h"
#include "restaurant/models/json_value.h"
#include "restaurant/models/restaurant_models.h"
#include "restaurant/models/restaurant_pos_models.h"
#include "restaurant/services/api_result.h"

#include <QList>
#include <QMap>
#include <QProperty>
#include <QString>
#include <QStringList>
#include <qcoro/qcorotask.h>

#include <optional>
#include <memory>

namespace dinevo {

// The store's events are defined in store_event.h; a file that names the
// store without answering or announcing them does not compile them.
template <class Owner, class... Args> class StoreEvent;
template <class Owner, class... Args> class AwaitedStoreEvent;

class PosStore;
class StoreContext;
struct OrderPlaced;
struct OrderUpdated;
struct OrderPaid;
struct LocalBill;

// Tables the backend merged: the target and the tables merged into it.
struct TablesMerged {
    int targetTableId = 0;
    QList<int> sourceTableIds;
};

// createTableApi(areaId, 4, "T9", {.status = "inactive"})
struct TableCreateOptions {
    QString status = QStringLiteral("active");
};
class FloorStore {
public:
    FloorStore(const StoreContext &context, const PosStore &pos);
    ~FloorStore();
    FloorStore(const FloorStore &) = delete;
    FloorStore &operator=(const FloorStore &) = delete;

    // The lists, the area filter and the loading flags as a signed-out
    // terminal starts them.
    void reset();

    // ======================= Dining floor =====================================
    QProperty<QList<RestaurantTable>> tables;
    QProperty<QString> tableAreaFilter{QStringLiteral("All")};
    QProperty<bool> isTablesLoading{false};
    QProperty<QList<RestaurantArea>> areas;
    QProperty<bool> isAreasLoading{false};
    // Why the newest load of a list failed; empty when it did not (the list
    // then holds what that load brought). Kept by ctl::keepLoadOutcome.
    QProperty<QString> tablesLoadFailure;
    QProperty<QString> areasLoadFailure;
    QProperty<QString> qrCodesLoadFailure;
    QProperty<QList<RestaurantReservation>> reservations;
    QProperty<bool> isReservationsLoading{false};
    // "total", "confirmed", "checked_in", "cancelled", "pending", "completed", "no_show".
    QProperty<QMap<QString, int>> reservationCounts;
    QProperty<QList<RestaurantWaiterRequest>> waiterRequests;
    QProperty<bool> isWaiterRequestsLoading{false};
    // The last load of the waiter requests failed: the list shown is the
    // last one read.
    QProperty<bool> waiterRequestsStale{false};
    QProperty<QString> branchQrCodeUrl;

    // ======================= Tables, areas, QR codes (floor_store.cpp) ========
    QCoro::Task<Result<Done>> fetchTablesApi();
    // The POS tables (the controller's posTables), and from them the floor's
    // tables and the areas their area names make.
    QCoro::Task<Result<Done>> fetchPosTables();
    QCoro::Task<Result<Done>> fetchAreasApi();
    // A table or an area added, changed or removed, then what it touches read
    // again (the tables, the areas): taken, or what kept it; says nothing.
    // areaId as the area record holds it (text or number). A create goes
    // under the intent of the form that asks (write_intent.h): after an
    // unknown outcome the same intent sends the same request and key again.
    QCoro::Task<Result<Done>> createTableApi(JsonValue areaId, int seatingCapacity, QString tableCode,
                                             TableCreateOptions options = {}, WriteIntent intent = WriteIntent());
    QCoro::Task<Result<Done>> updateTableApi(QString tableId, JsonValue areaId, int seatingCapacity, QString status,
                                             QString tableCode);
    QCoro::Task<Result<Done>> deleteTableApi(QString tableId);
    QCoro::Task<Result<Done>> createAreaApi(QString areaName, WriteIntent intent = WriteIntent());
    QCoro::Task<Result<Done>> updateAreaApi(JsonValue areaId, QString areaName);
    QCoro::Task<Result<Done>> deleteAreaApi(JsonValue areaId);
    // A new QR code for the table, then the tables read again: the backend's
    // own words ("" when it sent none), or what kept it; says nothing.
    QCoro::Task<Result<QString>> regenerateTableQrCodeApi(QString tableId);
    QCoro::Task<Result<Done>> fetchQrCodesApi();
    void setTableStatus(const QString &tableId, TableStatus status);
    // Frees the merged tables (all but the POS's selected one) on the
    // terminal, once the backend has merged them, and empties the POS's
    // merge selection.
    void mergeSelectedTables(const QStringList &tableIds);
    // Answers what came of the merge and says nothing (the merge dialog says it).
    QCoro::Task<Result<Done>> mergePosTablesApi(int targetTableId, QList<int> sourceTableIds);

    // ======================= Guest service (floor_store_guest_service.cpp) ====
    QCoro::Task<Result<Done>> fetchReservationsApi();
    // Each answers what came of the booking change and says nothing (the
    // screen that asked says it): taken, or what kept it, its message the
    // backend's reason ("" when it gave none, or when the client could not
    // be made). A change shown at once is put back when the backend did not
    // take it; an answer of an earlier session is `dropped` and changes
    // nothing. A change the backend took answers once the tables are read
    // again, so the caller sees the floor as the backend has it.
    // A new booking joins the list once the backend took it; the answer is
    // the booking as the backend answered it (its "reservation"), else as sent.
    QCoro::Task<Result<RestaurantReservation>> addReservation(RestaurantReservation reservation,
                                                              WriteIntent intent = WriteIntent());
    QCoro::Task<Result<Done>> updateReservationStatus(QString reservationId, QString status);
    // table: a table code or id as the user gave it; none frees the booking.
    QCoro::Task<Result<Done>> assignReservationTable(QString reservationId, std::optional<QString> table);
    QCoro::Task<Result<Done>> deleteReservation(QString reservationId);
    QCoro::Task<Result<Done>> fetchWaiterRequestsApi();
    // Each answers what came of the change and says nothing (the waiter
    // calls screen says it); a change the backend did not take is put back
    // on the board. The board is read again before the answer.
    // The table by its id when given, else the POS table of that code. The
    // call goes under the intent of the sheet that raises it (write_intent.h):
    // after an unknown outcome the same intent sends the same call and key.
    QCoro::Task<Result<Done>> createWaiterRequest(QString tableCode, QString requestType, QString areaName,
                                                  std::optional<JsonValue> tableId = std::nullopt,
                                                  WriteIntent intent = WriteIntent());
    QCoro::Task<Result<Done>> resolveWaiterRequest(QString requestId);
    QCoro::Task<Result<Done>> markAllWaiterRequestsCompleted();

private:
    // Where the events below live (defined with the store, so that this
    // header needs only their declarations).
    struct Events;
    const std::unique_ptr<Events> _events;

public:
    // ---- Events (answered by the stores the composition root connects) ----
    // The POS tables as read: the POS lists them.
    StoreEvent<FloorStore, QList<PosTable>> &posTablesLoaded;
    // The tables as they now stand, whenever they change (read, or a
    // table's status or running order changed): the POS looks tables up in
    // them. Announced when the change is seen (after an update group).
    StoreEvent<FloorStore, QList<RestaurantTable>> &tablesChanged;
    // The merged tables freed on the terminal: the POS's merge selection empties.
    StoreEvent<FloorStore, QStringList> &mergedTablesFreed;
    // The backend merged tables (after the tables are read again): the
    // kitchen's orders, then the POS's running orders, are read again.
    StoreEvent<FloorStore, TablesMerged> &tablesMerged;

    // ---- Answers to the POS's events (floor_store.cpp) ----
    // "order placed": the table the order went to holds it (unless paid or
    // a draft), then the POS tables are read again.
    QCoro::Task<void> takePlacedOrder(OrderPlaced placed);
    // "order updated": the table of the order is free (paid), billed or
    // occupied with the order's total.
    void takeUpdatedOrder(const OrderUpdated &updated);
    // "order paid": the order's table (by the hint, else the table whose
    // running order it is, else its table code) is freed unless another
    // unpaid order is left on it; the POS tables are read again.
    void takePaidOrder(const OrderPaid &paid);
    // "bill settled here": the bill's table is free.
    void takeLocalBill(const LocalBill &bill);
    // "catalogue loaded" with tables: the floor's tables and the areas their
    // area names make.
    void takeCatalogueTables(const QList<PosTable> &posTables);

private:
    // fetchPosTables' load: true when the POS tables replaced the floor's;
    // dropped, when given, says the answer was of an earlier session.
    QCoro::Task<Result<bool>> _loadPosTables();
    const StoreContext &_context;
    const PosStore &_pos;
    // Announces "tables changed" (declared last: destroyed first).
    QPropertyNotifier _tablesWatch;
};

} // namespace dinevo
