/*
 * Asks for confirmation before a booking is deleted. Both buttons close the dialog, Back with
 * result 0 and the confirming one with result 1, and the confirming one then asks the floor store
 * for the deletion and passes the result to reportOutcome. Handlers are connected before the
 * overlay is opened.
 */
#include "restaurant/views/reservations/delete_reservation_dialog.h"

#include "platform/formatting.h"
#include "restaurant/controllers/stores/floor_store.h"
#include "restaurant/views/reservations/reservation_parts.h"
#include "widgets/overlay_dialog.h"
#include "widgets/ui/button.h"
#include "widgets/ui/confirm_overlay.h"
#include "widgets/ui/overlay_sheet.h"

#include <QPointer>
#include <QPushButton>

namespace dinevo {

using namespace reservation_parts;

void DeleteReservationDialog::show(QWidget *context, FloorStore *floor, const RestaurantReservation &reservation)
{
    const ui::Confirmation confirmation = ui::confirmOverlay(
        context, {.name = QStringLiteral("DeleteReservationDialog"),
                  .options = {.width = 420},
                  .title = QStringLiteral("Cancel Reservation?"),
                  .message = QStringLiteral("Are you sure you want to remove the booking for %1 (%2)?")
                                 .arg(reservation.customerName, countLabel(reservation.partySize, QStringLiteral("Guest"), QStringLiteral("Guests"))),
                  .keepText = QStringLiteral("Back"),
                  .keepName = QStringLiteral("backButton"),
                  .confirmText = QStringLiteral("Cancel Booking"),
                  .confirmName = QStringLiteral("cancelBookingButton"),
                  .confirmVariant = ui::ButtonVariant::danger});
    auto *dialog = confirmation.dialog;
    auto *back = confirmation.keep;
    auto *cancel = confirmation.confirm;
    // The handlers hold a guarded pointer, which turns null if the dialog is deleted, so done is
    // not called on a dead object.
    QPointer<OverlayDialog> d(dialog);
    QObject::connect(back, &QPushButton::clicked, dialog, [d] {
        if (d)
            d->done(0);
    });
    // The booking is captured by value, since show has returned by the time the button is pressed.
    // The floor store is held as a plain pointer and must outlive the dialog.
    QObject::connect(cancel, &QPushButton::clicked, dialog, [d, floor, reservation] {
        if (d)
            d->done(1);
        reportOutcome(floor->deleteReservation(reservation.id), QStringLiteral("Reservation cancelled"), true,
                      QStringLiteral("Failed to cancel reservation"));
    });
    ui::openOverlay(dialog);
}

} // namespace dinevo
