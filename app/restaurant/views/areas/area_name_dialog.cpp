#include "restaurant/views/areas/area_name_dialog.h"

#include "platform/theme.h"
#include "restaurant/controllers/stores/floor_store.h"
#include "restaurant/models/json_value.h"
#include "platform/notices.h"
#include "restaurant/views/widgets/outcome_notice.h"
#include "restaurant/views/areas/area_dialog_parts.h"
#include "widgets/dialog_request.h"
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

namespace {

// The dialog's parts that "Save" reads and holds while it waits.
struct AreaForm {
    OverlayDialog *dialog;
    QLineEdit *field;
    QLabel *error;
    QPushButton *save;
    QPushButton *cancel;
    QPushButton *close;
};

// "Area Name", its field (the area's name when editing) and its error line.
QLineEdit *addNameField(QVBoxLayout *lay, const std::optional<RestaurantArea> &area)
{
    lay->addWidget(ui::formCaption(QStringLiteral("Area Name")));
    auto *field = ui::formField(!area ? QStringLiteral("e.g. Ground Floor, Rooftop, Terrace")
                                      : QStringLiteral("e.g. Ground Floor, Rooftop"));
    field->setObjectName(QStringLiteral("areaNameField"));
    if (area)
        field->setText(area->areaName);
    lay->addWidget(field);
    return field;
}

// "Save": the name is checked, then the area created (under the dialog's
// intent) or renamed; once taken the dialog closes, else the name stays for
// another try, as it went while the outcome is unknown.
void saveArea(const AreaForm &form, const std::optional<RestaurantArea> &area, FloorStore *floor,
              const WriteIntent &intent)
{
    OverlayDialog *dialog = form.dialog;
    if (!dialog->backAllowed())
        return;
    const QString name = form.field->text().trimmed();
    if (name.isEmpty()) {
        form.error->setText(QStringLiteral("Please enter area name"));
        form.error->show();
        return;
    }
    form.error->hide();
    // Busy: nothing can be changed and the dialog cannot be closed.
    const QList<QWidget *> busy{form.field, form.cancel, form.save};
    holdWhileSaving(dialog, busy, form.close, form.save);
    auto saving = toldFailure(area ? floor->updateAreaApi(JsonValue(area->id), name) : floor->createAreaApi(name, intent));
    QCoro::connect(std::move(saving), dialog, [form, area, name, busy, intent](bool ok) {
        OverlayDialog *dialog = form.dialog;
        if (!dialog->isVisible())
            return;
        if (ok) {
            dialog->setBackAllowed(true);
            dialog->done(1);
            notice::success(area ? QStringLiteral("Area updated successfully")
                                 : QStringLiteral("Area \"%1\" added successfully").arg(name));
            return;
        }
        // Refused: the failure was said; the name stays for another try.
        releaseAfterRefusal(dialog, busy, form.close, form.save, QStringLiteral("Save"));
        DialogRequest::showOpenOutcome(dialog, form.save, intent.isOpen());
    });
}

} // namespace

void AreaNameDialog::show(QWidget *context, FloorStore *floor, const std::optional<RestaurantArea> &area)
{
    const bool isNew = !area.has_value();
    auto *dialog = ui::overlayDialog(context, isNew ? QStringLiteral("AddAreaDialog") : QStringLiteral("EditAreaDialog"),
                              {.width = 420, .barrierDismissible = false});
    auto *lay = dialog->cardLayout();
    auto *titleRow = ui::overlayTitleRow(dialog, isNew ? QStringLiteral("Add Area") : QStringLiteral("Edit Area"));
    lay->addWidget(titleRow);
    auto *field = addNameField(lay, area);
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
    const AreaForm form{dialog, field, error, save, cancel, close};
    // The dialog's one intent, from its opening to its close.
    QObject::connect(save, &QPushButton::clicked, dialog,
                     [form, area, floor, intent = WriteIntent()]() { saveArea(form, area, floor, intent); });
    ui::openOverlay(dialog);
    field->setFocus();
}

} // namespace dinevo
