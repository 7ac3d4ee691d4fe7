#pragma once
// The dining floor: tables, areas, QR codes, bookings and waiter calls, and
// the operations that change them.
//
// One of the area stores the application controller owns: the state is
// QProperty members that screens read and observe, the operations reach the
// backend through the controller's client and session scope. reset() clears
// what the previous user or branch left (sign-out, branch switch).

#include "restaurant/models/json_value.h"
#include "restaurant/models/restaurant_models.h"

#include <QList>
#include <QMap>
#include <QProperty>
#include <QString>
#include <QStringList>
#include <qcoro/qcorotask.h>

#include <optional>

namespace dinevo {

class RestaurantController;

// createTableApi(areaId, 4, "T9", {.status = "inactive"})
struct TableCreateOptions {
    QString status = QStringLiteral("active");
};
// The answer to a booking change: whether the backend took it, and when it
// did not, its reason (the first field error, else its message; empty when
// it gave none).
struct BookingChange {
    bool accepted = false;
    QString reason;
    explicit operator bool() const { return accepted; }
};

class FloorStore {
public:
    explicit FloorStore(RestaurantController &app);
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
    QCoro::Task<void> fetchTablesApi();
    // The POS tables (the controller's posTables), and from them the floor's
    // tables and the areas their area names make.
    QCoro::Task<void> fetchPosTables();
    QCoro::Task<void> fetchAreasApi();
    // areaId as the area record holds it (text or number).
    QCoro::Task<bool> createTableApi(JsonValue areaId, int seatingCapacity, QString tableCode,
                                     TableCreateOptions options = {});
    QCoro::Task<bool> updateTableApi(QString tableId, JsonValue areaId, int seatingCapacity, QString status,
                                     QString tableCode);
    QCoro::Task<bool> deleteTableApi(QString tableId);
    QCoro::Task<bool> createAreaApi(QString areaName);
    QCoro::Task<bool> updateAreaApi(JsonValue areaId, QString areaName);
    QCoro::Task<bool> deleteAreaApi(JsonValue areaId);
    QCoro::Task<bool> regenerateTableQrCodeApi(QString tableId);
    QCoro::Task<void> fetchQrCodesApi();
    void setTableStatus(const QString &tableId, TableStatus status);
    // Frees the merged tables (all but the POS's selected one) on the
    // terminal, once the backend has merged them, and empties the POS's
    // merge selection.
    void mergeSelectedTables(const QStringList &tableIds);
    QCoro::Task<bool> mergePosTablesApi(int targetTableId, QList<int> sourceTableIds);

    // ======================= Guest service (floor_store_guest_service.cpp) ====
    QCoro::Task<void> fetchReservationsApi();
    // A new booking joins the list once the backend took it.
    QCoro::Task<BookingChange> addReservation(RestaurantReservation reservation);
    QCoro::Task<BookingChange> updateReservationStatus(QString reservationId, QString status);
    // table: a table code or id as the user gave it; none frees the booking.
    QCoro::Task<BookingChange> assignReservationTable(QString reservationId, std::optional<QString> table);
    QCoro::Task<BookingChange> deleteReservation(QString reservationId);
    QCoro::Task<void> fetchWaiterRequestsApi();
    // Each answers whether the backend took the change; a refused change is
    // put back on the board.
    // The table by its id when given, else the POS table of that code.
    QCoro::Task<bool> createWaiterRequest(QString tableCode, QString requestType, QString areaName,
                                          std::optional<JsonValue> tableId = std::nullopt);
    QCoro::Task<bool> resolveWaiterRequest(QString requestId);
    QCoro::Task<bool> markAllWaiterRequestsCompleted();

private:
    // fetchPosTables' load: true when the POS tables replaced the floor's;
    // dropped, when given, says the answer was of an earlier session.
    QCoro::Task<bool> _loadPosTables(bool *dropped = nullptr);
    RestaurantController &_app;
};

} // namespace dinevo
