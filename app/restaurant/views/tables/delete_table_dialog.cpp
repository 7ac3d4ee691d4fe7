/*
 * Builds a confirmation overlay, wires its two buttons, opens it and returns while the answer is
 * still pending. Confirming closes the overlay first and then starts a coroutine, which awaits the
 * store's deletion and passes the outcome on together with a success text.
 */
#include "restaurant/views/tables/delete_table_dialog.h"

#include "restaurant/controllers/stores/floor_store.h"
#include "restaurant/views/widgets/outcome_notice.h"
#include "widgets/overlay_dialog.h"
#include "widgets/ui/confirm_overlay.h"
#include "widgets/ui/overlay_sheet.h"

#include <QPointer>
#include <QPushButton>
#include <qcoro/qcorotask.h>

namespace dinevo {

namespace {

// The table comes by value, so the coroutine's frame holds its own copy and can still name it
// after the await, when the click handler has returned.
QCoro::Task<void> deleteTable(FloorStore *floor, RestaurantTable table)
{
    tellOutcome(co_await floor->deleteTableApi(table.id),
                QStringLiteral("Table \"%1\" deleted successfully").arg(table.tableCode));
}

} // namespace

void DeleteTableDialog::show(QWidget *context, QWidget *screen, FloorStore *floor,
                             const RestaurantTable &table)
{
    const ui::Confirmation confirmation = ui::confirmOverlay(
        context, {.name = QStringLiteral("DeleteTableDialog"),
                  .options = {.width = 400},
                  .title = QStringLiteral("Delete Table?"),
                  .message = QStringLiteral("Are you sure you want to delete table \"%1\"? This action cannot be "
                                            "undone.")
                                 .arg(table.tableCode)});
    auto *dialog = confirmation.dialog;
    auto *cancel = confirmation.keep;
    auto *del = confirmation.confirm;
    QPointer<OverlayDialog> d(dialog);
    QObject::connect(cancel, &QPushButton::clicked, dialog, [d] {
        if (d)
            d->done(0);
    });
    // With the screen as the connection's context, Qt drops the handler when the screen is
    // destroyed. The table is captured as a copy because the caller's reference need not last
    // until the click.
    QObject::connect(del, &QPushButton::clicked, screen, [floor, d, table] {
        if (d)
            d->done(1);
        deleteTable(floor, table);
    });
    ui::openOverlay(dialog);
}

} // namespace dinevo
