/*
 * Works out a table's state from its own status and the bookings passed in, holding no state
 * between calls; bookings are searched only when the status is not occupied, billed or reserved.
 */
#include "restaurant/models/table_state.h"

namespace dinevo {

std::optional<RestaurantReservation> holdingReservation(const RestaurantTable &table,
                                                        const QList<RestaurantReservation> &reservations)
{
    // List order decides between bookings: an earlier one matching by code is returned before a
    // later one matching by id.
    for (const auto &r : reservations) {
        const QString status = r.status.toLower();
        if (status != QLatin1String("confirmed") && status != QLatin1String("pending")
            && status != QLatin1String("arrived"))
            continue;
        // A numeric id and the table's text id are the same table when their
        // texts agree ("7" and 7).
        const bool byId = r.tableId && !r.tableId->isNull() && !table.id.isEmpty() && r.tableId->toString() == table.id;
        if (byId)
            return r;
        // Also reached when both ids are present but differ, so "t1" still matches "T1".
        if (r.tableCode && r.tableCode->compare(table.tableCode, Qt::CaseInsensitive) == 0)
            return r;
    }
    return std::nullopt;
}

bool isTableRunning(const RestaurantTable &table)
{
    return table.status == TableStatus::occupied || table.status == TableStatus::billed;
}

TableState tableStateOf(const RestaurantTable &table, const QList<RestaurantReservation> &reservations)
{
    // Tested first so that an order outranks a booking: a billed table with a pending booking is
    // running.
    if (isTableRunning(table))
        return TableState::running;
    if (table.status == TableStatus::reserved || holdingReservation(table, reservations))
        return TableState::reserved;
    return TableState::available;
}

} // namespace dinevo
