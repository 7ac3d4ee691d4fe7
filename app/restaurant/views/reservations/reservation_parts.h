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

// Waits for a booking change and tells its outcome: the success text only
// when the backend took it, else the backend's reason, or the failure text
// when it gave none (the controller has put the list back by then). True when
// the backend took it.
QCoro::Task<bool> reportOutcome(QCoro::Task<BookingChange> change, QString successText, bool infoKind,
                                QString failureText);

} // namespace reservation_parts
} // namespace dinevo
