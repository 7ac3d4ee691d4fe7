/*
 * Puts up a confirmation for deleting an area and, on confirm, hands the area's id to the floor
 * store. The dialog's back-allowed flag doubles as the busy flag: it is off from the confirming
 * click until the store answers, and both button handlers check it first.
 */
#include "restaurant/views/areas/delete_area_dialog.h"

#include "platform/theme.h"
#include "restaurant/controllers/stores/floor_store.h"
#include "restaurant/models/json_value.h"
#include "platform/notices.h"
#include "restaurant/views/widgets/outcome_notice.h"
#include "restaurant/views/areas/area_dialog_parts.h"
#include "widgets/overlay_dialog.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/button.h"
#include "widgets/ui/confirm_overlay.h"
#include "widgets/ui/overlay_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <qcoro/qcorotask.h>

#include <memory>

namespace dinevo {

using namespace area_dialog_parts;

void DeleteAreaDialog::show(QWidget *context, FloorStore *floor, const RestaurantArea &area)
{
    const ui::Confirmation confirmation = ui::confirmOverlay(
        context, {.name = QStringLiteral("DeleteAreaDialog"),
                  .options = {.width = 420, .barrierDismissible = false},
                  .title = QStringLiteral("Delete Area?"),
                  .message = QStringLiteral("Are you sure you want to delete \"%1\"? Tables assigned to this area will "
                                            "also be removed.")
                                 .arg(area.areaName)});
    auto *dialog = confirmation.dialog;
    auto *cancel = confirmation.keep;
    auto *del = confirmation.confirm;
    del->setMinimumWidth(90);
    QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog] {
        if (dialog->backAllowed())
            dialog->done(0);
    });
    QObject::connect(del, &QPushButton::clicked, dialog, [dialog, del, cancel, area, floor] {
        // Ignores a confirm that arrives while a delete is running, so one dialog never has two
        // requests out.
        if (!dialog->backAllowed())
            return;
        dialog->setBackAllowed(false);
        del->setEnabled(false);
        cancel->setEnabled(false);
        setBusyLabel(del);
        // The dialog is the context of the connection, so the answer is dropped if the dialog is
        // destroyed first.
        QCoro::connect(toldFailure(floor->deleteAreaApi(JsonValue(area.id))), dialog, [dialog, area](bool ok) {
            if (!dialog->isVisible())
                return;
            // Lifted for either outcome. A failed delete closes the dialog too, with result 0
            // instead of 1, and skips the success notice.
            dialog->setBackAllowed(true);
            dialog->done(ok ? 1 : 0);
            if (ok)
                notice::success(QStringLiteral("Area \"%1\" deleted successfully").arg(area.areaName));
        });
    });
    ui::openOverlay(dialog);
}

} // namespace dinevo
