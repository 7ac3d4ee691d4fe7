#pragma once
// Parts the reservations screen shares with its sheets: the English locale of
// the booking times, the round choice look, the sideways chip row and the
// toast after a booking change.

#include "restaurant/controllers/stores/floor_store.h"

#include <QString>
#include <qcoro/qcorotask.h>

class QLocale;
class QScrollArea;
class QWidget;

namespace dinevo {

struct PaintedLook;

namespace reservation_parts {

const QLocale &english();

// A round choice of the booking form and the filter row: the seat colour
// when chosen, white with an outline otherwise.
PaintedLook chipLook(bool selected);

QScrollArea *sidewaysScroll(QWidget *content, int height);

// Tells what came of a booking change: the success text only when the
// backend took it (`failure` none), else the backend's reason, or the failure
// text when it gave none (the store has put the list back by then); nothing
// for an answer of an earlier session.
void tellBookingOutcome(const ApiError *failure, const QString &successText, bool infoKind, const QString &failureText);

// Waits for a booking change and tells its outcome (above). True when the
// backend took it.
template <class T>
QCoro::Task<bool> reportOutcome(QCoro::Task<Result<T>> change, QString successText, bool infoKind,
                                QString failureText)
{
    const Result<T> outcome = co_await std::move(change);
    tellBookingOutcome(outcome ? nullptr : &outcome.error(), successText, infoKind, failureText);
    co_return outcome.has_value();
}

} // namespace reservation_parts
} // namespace dinevo
