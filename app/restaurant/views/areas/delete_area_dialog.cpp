#include "restaurant/views/areas/delete_area_dialog.h"

#include "platform/theme.h"
#include "restaurant/controllers/stores/floor_store.h"
#include "restaurant/models/json_value.h"
#include "platform/notices.h"
#include "restaurant/views/areas/area_dialog_parts.h"
#include "widgets/overlay_dialog.h"
#include "widgets/painted_parts.h"
#include "widgets/ui/button.h"
#include "widgets/ui/confirm_overlay.h"
#include "widgets/ui/overlay_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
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
    QPointer<OverlayDialog> d(dialog);
    QObject::connect(cancel, &QPushButton::clicked, dialog, [d] {
        if (d && d->backAllowed())
            d->done(0);
    });
    QObject::connect(del, &QPushButton::clicked, dialog, [d, del, cancel, area, floor] {
        if (!d || !d->backAllowed())
            return;
        d->setBackAllowed(false);
        del->setEnabled(false);
        cancel->setEnabled(false);
        setBusyLabel(del);
        auto run = [](QPointer<OverlayDialog> dlg, FloorStore *c, RestaurantArea a) -> QCoro::Task<void> {
            const bool ok = co_await c->deleteAreaApi(JsonValue(a.id));
            if (!dlg || !dlg->isVisible())
                co_return;
            dlg->setBackAllowed(true);
            dlg->done(ok ? 1 : 0);
            if (ok)
                notice::success(QStringLiteral("Area \"%1\" deleted successfully").arg(a.areaName));
        };
        run(d, floor, area);
    });
    ui::openOverlay(dialog);
}

} // namespace dinevo
