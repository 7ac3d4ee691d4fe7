#include "restaurant/views/areas/area_name_dialog.h"

#include "platform/theme.h"
#include "restaurant/controllers/stores/floor_store.h"
#include "restaurant/models/json_value.h"
#include "platform/notices.h"
#include "restaurant/views/widgets/outcome_notice.h"
#include "restaurant/views/areas/area_dialog_parts.h"
#include "widgets/overlay_dialog.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/button.h"
#include "widgets/ui/form_field.h"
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

void AreaNameDialog::show(QWidget *context, FloorStore *floor, const std::optional<RestaurantArea> &area)
{
    const bool isNew = !area.has_value();
    auto *dialog = ui::overlayDialog(context, isNew ? QStringLiteral("AddAreaDialog") : QStringLiteral("EditAreaDialog"),
                              {.width = 420, .barrierDismissible = false});
    auto *lay = dialog->cardLayout();
    auto *titleRow = ui::overlayTitleRow(dialog, isNew ? QStringLiteral("Add Area") : QStringLiteral("Edit Area"));
    lay->addWidget(titleRow);
    lay->addWidget(ui::formCaption(QStringLiteral("Area Name")));
    auto *field = ui::formField(isNew ? QStringLiteral("e.g. Ground Floor, Rooftop, Terrace")
                                      : QStringLiteral("e.g. Ground Floor, Rooftop"));
    field->setObjectName(QStringLiteral("areaNameField"));
    if (area)
        field->setText(area->areaName);
    lay->addWidget(field);
    auto *error = ui::formError(QStringLiteral("areaNameError"));
    lay->addWidget(error);
    auto *save = ui::button(QStringLiteral("Save"), ui::ButtonVariant::primary, std::nullopt, QStringLiteral("saveButton"));
    save->setMinimumWidth(90);
    auto *cancel = ui::addKeepAndAction(lay, save);
    auto *close = titleRow->findChild<QPushButton *>(QStringLiteral("closeButton"));
    QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog] {
        if (dialog->backAllowed())
            dialog->done(0);
    });
    QObject::connect(save, &QPushButton::clicked, dialog, [dialog, field, error, save, cancel, close, area, floor]() {
        if (!dialog->backAllowed())
            return;
        const QString name = field->text().trimmed();
        if (name.isEmpty()) {
            error->setText(QStringLiteral("Please enter area name"));
            error->show();
            return;
        }
        error->hide();
        // Busy: nothing can be changed and the dialog cannot be closed.
        dialog->setBackAllowed(false);
        field->setEnabled(false);
        cancel->setEnabled(false);
        save->setEnabled(false);
        if (close)
            close->setEnabled(false);
        setBusyLabel(save);
        auto saving = toldFailure(area ? floor->updateAreaApi(JsonValue(area->id), name) : floor->createAreaApi(name));
        QCoro::connect(std::move(saving), dialog, [dialog, field, cancel, save, close, area, name](bool ok) {
            if (!dialog->isVisible())
                return;
            dialog->setBackAllowed(true);
            if (ok) {
                dialog->done(1);
                notice::success(area ? QStringLiteral("Area updated successfully")
                                     : QStringLiteral("Area \"%1\" added successfully").arg(name));
                return;
            }
            // Refused: the failure was said; the name stays for another try.
            field->setEnabled(true);
            cancel->setEnabled(true);
            save->setEnabled(true);
            if (close)
                close->setEnabled(true);
            clearBusyLabel(save, QStringLiteral("Save"));
        });
    });
    ui::openOverlay(dialog);
    field->setFocus();
}

} // namespace dinevo
