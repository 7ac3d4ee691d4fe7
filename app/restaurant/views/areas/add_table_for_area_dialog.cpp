/*
 * Builds the add-table form, checks its entries and sends one create request at a time. Opening
 * the dialog wires its widgets into a small form record that each press of Save passes on with the
 * current seat count. The code must be non-blank and unused before the controls are held and the
 * request goes out. The reply then either closes the dialog and opens the area's tables, or
 * releases the controls for another try. The dialog's back permission doubles as the busy flag: it
 * is withdrawn before the request and given back with the reply.
 */
#include "restaurant/views/areas/add_table_for_area_dialog.h"

#include "platform/formatting.h"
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

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <qcoro/qcorotask.h>

#include <memory>
#include "restaurant/views/areas/restaurant_areas_view.h"
#include "restaurant/views/tables/table_form_dialog.h"
#include "widgets/ui/card_button.h"
#include "widgets/ui/overlay_sheet.h"
#include "widgets/ui/surface.h"

namespace dinevo {

using namespace area_dialog_parts;

namespace {

// "Seating Capacity": minus, the seats and plus, from 4 and never under 1.
struct CapacityStepper {
    // The count is shared because the click handlers and Save use it long after the function that
    // built the row has returned.
    QPushButton *minus;
    QPushButton *plus;
    std::shared_ptr<int> capacity;
};

// Adds the caption and the row to the layout and wires both buttons. The dialog is the
// connections' context, so they end with it.
CapacityStepper addCapacityStepper(QVBoxLayout *lay, OverlayDialog *dialog)
{
    lay->addWidget(ui::formCaption(QStringLiteral("Seating Capacity")));
    // The starting count must agree with the "4 Seats" text below, because refresh first runs on a
    // click.
    auto capacity = std::make_shared<int>(4);
    auto *stepper = new QHBoxLayout;
    auto *minus = ui::cardButton(QStringLiteral("−"), QColor(Theme::kTextPrimary), QColor(Theme::kFieldFill),
                                 QColor(Theme::kBorder), QStringLiteral("minusButton"), 36);
    minus->setFixedWidth(44);
    auto *plus = ui::cardButton(QStringLiteral("+"), QColor(Theme::kTextPrimary), QColor(Theme::kFieldFill),
                                QColor(Theme::kBorder), QStringLiteral("plusButton"), 36);
    plus->setFixedWidth(44);
    auto *seats = ui::sizedLabel(QStringLiteral("4 Seats"), ui::TextRole::heading, Theme::kTextPrimary);
    seats->setObjectName(QStringLiteral("capacityLabel"));
    seats->setAlignment(Qt::AlignCenter);
    stepper->addWidget(minus);
    stepper->addWidget(seats, 1);
    stepper->addWidget(plus);
    lay->addLayout(stepper);
    // Brings the label and the minus button in line with the count. Going from 2 to 1 turns minus
    // off; going back to 2 turns it on again.
    auto refresh = [capacity, seats, minus] {
        seats->setText(countLabel(*capacity, QStringLiteral("Seat"), QStringLiteral("Seats")));
        minus->setEnabled(*capacity > 1);
    };
    QObject::connect(minus, &QPushButton::clicked, dialog, [capacity, refresh] {
        // The lower bound is checked here as well, so the count stays at 1 or more whatever the
        // button's enabled state.
        if (*capacity > 1)
            --*capacity;
        refresh();
    });
    // Plus has no upper limit here; its refresh also turns minus back on after the count leaves 1.
    QObject::connect(plus, &QPushButton::clicked, dialog, [capacity, refresh] {
        ++*capacity;
        refresh();
    });
    return {minus, plus, capacity};
}

// The dialog's parts that "Save Table" reads and holds while it waits.
struct TableForm {
    // Plain pointers to the dialog and widgets inside it, copied into callbacks that are tied to
    // the dialog.
    OverlayDialog *dialog;
    QLineEdit *field;
    QLabel *error;
    QPushButton *save;
    QPushButton *cancel;
    QPushButton *close;
    QPushButton *minus;
    QPushButton *plus;
};

// "Save Table": the code is checked, then the table created with the seats
// chosen, under the dialog's intent; once taken the dialog closes and the
// area's tables open (the areas screen may be gone by then), else the entries
// stay, and while the outcome is unknown they stay as they went.
void saveTable(const TableForm &form, QPointer<RestaurantAreasView> self, QPointer<QWidget> ctx, int seats,
               const RestaurantArea &area, FloorStore *floor, const WriteIntent &intent)
{
    OverlayDialog *dialog = form.dialog;
    // Back is disallowed while a save is out, so a second press ends here instead of sending the
    // table twice.
    if (!dialog->backAllowed())
        return;
    // The trimmed text is what gets checked, sent and named in the toast; a code of spaces alone
    // counts as empty.
    const QString code = form.field->text().trimmed();
    if (code.isEmpty()) {
        form.error->setText(QStringLiteral("Please enter table code (e.g. T1, T2)"));
        form.error->show();
        return;
    }
    // The search covers the floor's whole table list, not just this area, and uses the list as it
    // stands at the click.
    if (const auto other = TableFormDialog::tableWithCode(floor->tables.value(), code)) {
        form.error->setText(TableFormDialog::codeInUseText(*other));
        form.error->show();
        return;
    }
    form.error->hide();
    // The close button is left out of the list because it may be null; the hold and release
    // helpers take it separately.
    const QList<QWidget *> busy{form.field, form.save, form.cancel, form.minus, form.plus};
    holdWhileSaving(dialog, busy, form.close, form.save);
    // No status: the operation's default "active" applies.
    QCoro::connect(toldFailure(floor->createTableApi(TableFormDialog::areaIdValue(area.id, std::nullopt), seats, code,
                                                     {}, intent)),
                   dialog, [form, self, ctx, busy, area, seats, code, intent](bool ok) {
                       OverlayDialog *dialog = form.dialog;
                       // A dialog already hidden when the reply arrives gets no further changes,
                       // toast or sheet.
                       if (!dialog->isVisible())
                           return;
                       if (!ok) {
                           // Refused: the failure was said; the entries stay.
                           releaseAfterRefusal(dialog, busy, form.close, form.save, QStringLiteral("Save Table"));
                           // Read after the reply, since it decides whether the seat buttons may
                           // be used again.
                           const bool open = intent.isOpen();
                           DialogRequest::showOpenOutcome(dialog, form.save, open);
                           // The release above enabled both seat buttons, so their state is set
                           // again afterwards. With 1 seat minus stays off; with 4 it comes back
                           // unless the outcome is still open.
                           form.minus->setEnabled(!open && seats > 1);
                           form.plus->setEnabled(!open);
                           return;
                       }
                       // Lifts the hold before closing with result 1; Cancel closes with 0.
                       dialog->setBackAllowed(true);
                       dialog->done(1);
                       notice::success(QStringLiteral("Table \"%1\" added to %2").arg(code, area.areaName));
                       // If the original context widget is gone, the sheet opens over the areas
                       // screen instead.
                       if (self)
                           self->_showAreaTablesSheet(ctx ? ctx.data() : self.data(), area);
                   });
}

} // namespace

void AddTableForAreaDialog::show(QWidget *context, RestaurantAreasView *view, FloorStore *floor,
                                 const RestaurantArea &area)
{
    QPointer<QWidget> ctx(context ? context : view);
    auto *dialog = ui::overlayDialog(ctx, QStringLiteral("AddTableForAreaDialog"), {.width = 400, .barrierDismissible = false});
    auto *lay = dialog->cardLayout();
    auto *titleRow = ui::overlayTitleRow(dialog, QStringLiteral("Add Table in ") + area.areaName);
    lay->addWidget(titleRow);
    lay->addWidget(ui::formCaption(QStringLiteral("Table Code / Number")));
    auto *field = ui::formField(QStringLiteral("e.g. T-01, Rooftop-1"));
    field->setObjectName(QStringLiteral("tableCodeField"));
    lay->addWidget(field);
    auto *error = ui::formError(QStringLiteral("tableCodeError"));
    lay->addWidget(error);
    const CapacityStepper stepper = addCapacityStepper(lay, dialog);
    auto *save = ui::button(QStringLiteral("Save Table"), ui::ButtonVariant::primary, std::nullopt, QStringLiteral("saveButton"));
    save->setMinimumWidth(110);
    auto *cancel = ui::addKeepAndAction(lay, save);
    // Looked up by object name within the title row; the result is null if no such button is
    // there.
    auto *close = titleRow->findChild<QPushButton *>(QStringLiteral("closeButton"));
    // The areas screen may be gone by the time the table is taken.
    QPointer<RestaurantAreasView> self(view);
    QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog] {
        if (dialog->backAllowed())
            dialog->done(0);
    });
    const TableForm form{dialog, field, error, save, cancel, close, stepper.minus, stepper.plus};
    // The dialog's one intent, from its opening to its close.
    QObject::connect(save, &QPushButton::clicked, dialog,
                     [form, self, ctx, capacity = stepper.capacity, area, floor, intent = WriteIntent()] {
                         // The count is read at each click, so a retry sends the seats shown at
                         // that moment.
                         saveTable(form, self, ctx, *capacity, area, floor, intent);
                     });
    ui::openOverlay(dialog);
    field->setFocus();
}

} // namespace dinevo
