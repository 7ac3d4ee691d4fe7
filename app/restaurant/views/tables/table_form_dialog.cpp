#include "restaurant/views/tables/table_form_dialog.h"

#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/controllers/stores/floor_store.h"
#include "restaurant/models/json_value.h"
#include "platform/notices.h"
#include "restaurant/views/widgets/outcome_notice.h"
#include "restaurant/views/tables/table_parts.h"
#include "widgets/ui/looks.h"
#include "widgets/dialog_request.h"
#include "widgets/overlay_dialog.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/button.h"
#include "widgets/ui/clear_layout.h"
#include "widgets/ui/combo_box.h"
#include "widgets/ui/form_field.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/surface.h"
#include "widgets/ui/overlay_sheet.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace dinevo {

using namespace table_parts;

namespace {

// A pill-shaped radio choice of the table forms.
QPushButton *radioChoice(const QString &label, QRgb color, bool selected, const QString &objectName)
{
    const PaintedLook look =
        selected ? PaintedLook{.fill = Theme::color(color, 0.12), .border = QColor::fromRgba(color), .borderWidth = 1.5,
                               .radius = Theme::kRadiusLarge, .text = QColor::fromRgba(color)}
                 : PaintedLook{.fill = Theme::color(Theme::kSurface), .border = Theme::color(Theme::kBorder), .radius = Theme::kRadiusLarge,
                               .text = Theme::color(Theme::kTextSecondary)};
    return choiceButton((selected ? QStringLiteral("◉  ") : QStringLiteral("○  ")) + label, look, 14, 36,
                        ui::font(ui::TextRole::label, selected ? QFont::Bold : QFont::Medium), selected, objectName);
}

QComboBox *formCombo()
{
    auto *c = new ui::ComboBox;
    c->setFixedHeight(42);
    c->setFont(ui::font(ui::TextRole::body));
    return c;
}

// The state of one add/edit table form, owned by its dialog.
struct TableFormState {
    QList<RestaurantArea> areas;
    QString selectedAreaId;
    bool active = true;
    TableStatus availability = TableStatus::available;
};

QList<RestaurantArea> areaChoices(const QList<RestaurantArea> &areas)
{
    if (!areas.isEmpty())
        return areas;
    RestaurantArea fallback;
    fallback.id = QStringLiteral("1");
    fallback.areaName = QStringLiteral("Main Hall");
    fallback.description = QString();
    fallback.tablesCount = 0;
    fallback.totalCapacity = 0;
    fallback.isActive = true;
    return {fallback};
}

// The form's first state: the table's area (by name, or by id when it has
// one), availability and active flag; a new table is active in the first area.
std::shared_ptr<TableFormState> initialState(const QList<RestaurantArea> &areas, bool isNew, const RestaurantTable &table)
{
    auto state = std::make_shared<TableFormState>();
    state->areas = areaChoices(areas);
    state->selectedAreaId = state->areas.first().id;
    state->availability = table.status;
    state->active = isNew || table.isActive;
    if (!isNew) {
        const QString areaIdText = table.areaId ? table.areaId->toString() : QString();
        for (const auto &a : state->areas) {
            if (a.areaName.compare(table.areaName, Qt::CaseInsensitive) == 0
                || (table.areaId && !table.areaId->isNull() && a.id == areaIdText)) {
                state->selectedAreaId = a.id;
                break;
            }
        }
    }
    return state;
}

// The form's entries and their error lines.
struct TableFormFields {
    QComboBox *area = nullptr;
    QLineEdit *code = nullptr;
    QLabel *codeError = nullptr;
    QLineEdit *capacity = nullptr;
    QLabel *capacityError = nullptr;
    QWidget *radioHost = nullptr;
};

QComboBox *addAreaSection(QVBoxLayout *form, OverlayDialog *dialog, const std::shared_ptr<TableFormState> &state)
{
    form->addWidget(ui::formCaption(QStringLiteral("Choose Area")));
    auto *area = formCombo();
    area->setObjectName(QStringLiteral("areaCombo"));
    for (const auto &a : state->areas)
        area->addItem(a.areaName, a.id);
    area->setCurrentIndex(qMax(0, area->findData(state->selectedAreaId)));
    QObject::connect(area, &QComboBox::currentIndexChanged, dialog, [state, area](int i) {
        if (i >= 0)
            state->selectedAreaId = area->itemData(i).toString();
    });
    form->addWidget(area);
    return area;
}

// The code and the seats, each over its error line; a new table shows
// examples and starts at four seats.
void addCodeAndCapacitySections(QVBoxLayout *form, bool isNew, const RestaurantTable &table, TableFormFields &fields)
{
    form->addSpacing(6);
    form->addWidget(ui::formCaption(QStringLiteral("Table Code")));
    auto *code = ui::formField(isNew ? QStringLiteral("e.g. T-01, T-02, P-01") : QString());
    code->setObjectName(QStringLiteral("tableCodeField"));
    code->setText(isNew ? QString() : table.tableCode);
    form->addWidget(code);
    auto *codeError = ui::formError(QStringLiteral("tableCodeError"));
    form->addWidget(codeError);
    form->addSpacing(6);
    form->addWidget(ui::formCaption(QStringLiteral("Seating Capacity")));
    auto *capacity = ui::formField(isNew ? QStringLiteral("e.g. 4, 6") : QString());
    capacity->setObjectName(QStringLiteral("capacityField"));
    capacity->setInputMethodHints(Qt::ImhDigitsOnly);
    capacity->setText(isNew ? QStringLiteral("4") : QString::number(table.seatingCapacity));
    form->addWidget(capacity);
    auto *capacityError = ui::formError(QStringLiteral("capacityError"));
    form->addWidget(capacityError);
    fields.code = code;
    fields.codeError = codeError;
    fields.capacity = capacity;
    fields.capacityError = capacityError;
}

// The edit form's availability.
void addAvailabilitySection(QVBoxLayout *form, OverlayDialog *dialog, const RestaurantTable &table,
                            const std::shared_ptr<TableFormState> &state)
{
    form->addSpacing(6);
    form->addWidget(ui::formCaption(QStringLiteral("Table Availability")));
    auto *avail = formCombo();
    avail->setObjectName(QStringLiteral("availabilityCombo"));
    const QStringList labels{QStringLiteral("Available"), QStringLiteral("Running (Occupied)"),
                             QStringLiteral("Reserved"), QStringLiteral("Billed")};
    for (int i = 0; i < labels.size(); ++i)
        avail->addItem(labels[i], i);
    avail->setCurrentIndex(enumIndex(table.status));
    QObject::connect(avail, &QComboBox::currentIndexChanged, dialog, [state](int i) {
        if (i >= 0)
            state->availability = tableStatusValues().at(i);
    });
    form->addWidget(avail);
}

// Active or inactive: two radio pills drawn again, a turn after a press.
QWidget *addStatusSection(QVBoxLayout *form, OverlayDialog *dialog, const std::shared_ptr<TableFormState> &state)
{
    form->addSpacing(6);
    form->addWidget(ui::formCaption(QStringLiteral("Status")));
    auto *radioHost = new QWidget;
    auto *radios = new QHBoxLayout(radioHost);
    radios->setContentsMargins(0, 0, 0, 0);
    radios->setSpacing(10);
    auto buildRadios = std::make_shared<std::function<void()>>();
    *buildRadios = [state, radios, buildRadios, dialog] {
        ui::clearLayout(radios);
        auto *a = radioChoice(QStringLiteral("Active"), Theme::kEmerald500, state->active, QStringLiteral("activeChoice"));
        auto *i = radioChoice(QStringLiteral("Inactive"), Theme::kRed500, !state->active, QStringLiteral("inactiveChoice"));
        std::weak_ptr<std::function<void()>> weak = buildRadios;
        QObject::connect(a, &QPushButton::clicked, dialog, [state, weak] {
            state->active = true;
            if (auto f = weak.lock())
                QTimer::singleShot(0, *f);
        });
        QObject::connect(i, &QPushButton::clicked, dialog, [state, weak] {
            state->active = false;
            if (auto f = weak.lock())
                QTimer::singleShot(0, *f);
        });
        radios->addWidget(a);
        radios->addWidget(i);
        radios->addStretch(1);
    };
    (*buildRadios)();
    // The builder refers to itself; the cycle ends with the dialog.
    QObject::connect(dialog, &QObject::destroyed, [buildRadios] { *buildRadios = nullptr; });
    form->addWidget(radioHost);
    return radioHost;
}

// Shows what is wrong with the code and the seats under each; true when
// both can be sent. A code another table of the branch has is refused.
bool checkEntries(const TableFormFields &fields, const QList<RestaurantTable> &tables, const QString &exceptId)
{
    QLineEdit *code = fields.code;
    QLineEdit *capacity = fields.capacity;
    QLabel *codeError = fields.codeError;
    QLabel *capacityError = fields.capacityError;
    bool ok = true;
    if (code->text().trimmed().isEmpty()) {
        codeError->setText(QStringLiteral("Please enter table code"));
        codeError->show();
        ok = false;
    } else {
        codeError->hide();
    }
    if (ok) {
        // A code another table of the branch has would give the pickers
        // two tables of one name.
        if (const auto other = TableFormDialog::tableWithCode(tables, code->text(), exceptId)) {
            codeError->setText(TableFormDialog::codeInUseText(*other));
            codeError->show();
            ok = false;
        }
    }
    bool isInt = false;
    const int cap = capacity->text().trimmed().toInt(&isInt);
    if (capacity->text().trimmed().isEmpty()) {
        capacityError->setText(QStringLiteral("Please enter seating capacity"));
        capacityError->show();
        ok = false;
    } else if (!isInt || cap < 1) {
        // A number that does not read is refused, never replaced.
        capacityError->setText(QStringLiteral("Please enter the seating capacity as a whole number"));
        capacityError->show();
        ok = false;
    } else {
        capacityError->hide();
    }
    return ok;
}

// The form in a scroll area under the title. The returned call fits it
// to its content's height, up to what the window leaves beside the title
// and the buttons; beyond that it scrolls.
std::function<void()> addScrollingForm(QVBoxLayout *lay, QPointer<OverlayDialog> d, QWidget *formHost,
                                       QWidget *context)
{
    auto *scroll = new QScrollArea;
    scroll->setWidget(formHost);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    ui::setTransparent(scroll);
    lay->addWidget(scroll, 1);
    QPointer<QWidget> host(context);
    auto fitForm = [d, scroll, formHost, host] {
        if (!d)
            return;
        const int windowHeight = host ? host->window()->height() : 700;
        scroll->setMinimumHeight(qMax(120, qMin(formHost->sizeHint().height() + 4, windowHeight - 220)));
        d->relayoutCard();
    };
    fitForm();
    return fitForm;
}

// The edit form's "Delete": closes the form and hands the table over to
// the delete ask, over the context while it lives, else over the screen.
QPushButton *addDeleteButton(QHBoxLayout *buttons, QPointer<OverlayDialog> d, QWidget *context, QWidget *screen,
                             const RestaurantTable &table, const TableFormDialog::DeleteRequest &onDelete)
{
    auto *del = ui::deleteButton(QStringLiteral("deleteButton"));
    QObject::connect(del, &QPushButton::clicked, screen, [screen, onDelete, d, table, context] {
        QPointer<QWidget> ctx(context);
        if (d)
            d->done(0);
        onDelete(ctx ? ctx.data() : screen, table);
    });
    buttons->addWidget(del);
    return del;
}

// What a save in flight disables: the entries, the form's buttons and the
// title's close button.
QList<QWidget *> formControls(OverlayDialog *dialog, const TableFormFields &fields, QPushButton *save,
                              QPushButton *closeBtn, QPushButton *del)
{
    QList<QWidget *> controls{fields.code, fields.capacity, fields.area, save, closeBtn, fields.radioHost, del};
    if (auto *avail = dialog->findChild<QComboBox *>(QStringLiteral("availabilityCombo")))
        controls.append(avail);
    if (auto *x = dialog->findChild<QPushButton *>(QStringLiteral("closeButton")))
        controls.append(x);
    return controls;
}

// Busy until the answer: the form stays open with what was typed, and
// closes only when the backend took it. An answer that leaves the outcome
// unknown is said on the form, whose entries stay as they went: the next
// Save sends that request again under its key.
void holdWhileSaving(QPointer<OverlayDialog> d, const QList<QWidget *> &controls, QPushButton *save,
                     const WriteIntent &intent, const std::function<QCoro::Task<bool>()> &send)
{
    d->setBackAllowed(false);
    for (const auto &w : controls)
        if (w)
            w->setEnabled(false);
    // The save outlives the form; the form's part runs while it is open.
    QCoro::connect(send(), d.data(), [form = d.data(), controls, save, intent](bool saved) {
        form->setBackAllowed(true);
        for (QWidget *w : controls)
            if (w)
                w->setEnabled(true);
        // Refused: the store has shown the backend's reason;
        // the form keeps the entries for another try.
        if (saved)
            form->done(1);
        else
            DialogRequest::showOpenOutcome(form, save, intent.isOpen());
    });
}

} // namespace

void TableFormDialog::show(QWidget *context, QWidget *screen, FloorStore *floor,
                           const std::optional<RestaurantTable> &edited, const DeleteRequest &onDelete)
{
    const bool isNew = !edited.has_value();
    const RestaurantTable table = edited.value_or(RestaurantTable{});
    auto state = initialState(floor->areas.value(), isNew, table);

    auto *dialog = ui::overlayDialog(context, isNew ? QStringLiteral("AddTableDialog") : QStringLiteral("EditTableDialog"),
                              {.width = 440});
    auto *lay = dialog->cardLayout();
    lay->addWidget(ui::overlayTitleRow(dialog, isNew ? QStringLiteral("Add Table") : QStringLiteral("Edit Table")));

    auto *formHost = new QWidget;
    auto *form = new QVBoxLayout(formHost);
    form->setContentsMargins(0, 0, 0, 0);
    form->setSpacing(6);
    TableFormFields fields;
    fields.area = addAreaSection(form, dialog, state);
    addCodeAndCapacitySections(form, isNew, table, fields);
    if (!isNew)
        addAvailabilitySection(form, dialog, table, state);
    fields.radioHost = addStatusSection(form, dialog, state);

    QPointer<OverlayDialog> d(dialog);
    const std::function<void()> fitForm = addScrollingForm(lay, d, formHost, context);

    auto *buttons = new QHBoxLayout;
    QPushButton *del = isNew ? nullptr : addDeleteButton(buttons, d, context, screen, table, onDelete);
    buttons->addStretch(1);
    auto *closeBtn = ui::button(QStringLiteral("Close"), ui::ButtonVariant::outline, std::nullopt, QStringLiteral("cancelButton"));
    QObject::connect(closeBtn, &QPushButton::clicked, dialog, [d] {
        if (d)
            d->done(0);
    });
    auto *save = ui::button(QStringLiteral("Save"), ui::ButtonVariant::primary, std::nullopt, QStringLiteral("saveButton"));
    const QList<QWidget *> controls = formControls(dialog, fields, save, closeBtn, del);
    // The form's one intent, from its opening to its close: every Save of a
    // new table goes under it.
    const WriteIntent intent;
    QObject::connect(save, &QPushButton::clicked, screen, [floor, d, state, fields, isNew, table, controls, fitForm, save, intent] {
        if (!d || !d->backAllowed())
            return;
        const bool ok = checkEntries(fields, floor->tables.value(), isNew ? QString() : table.id);
        fitForm();
        if (!ok)
            return;
        const int cap = fields.capacity->text().trimmed().toInt();
        const QString codeText = fields.code->text().trimmed();
        const QString activeText = state->active ? QStringLiteral("active") : QStringLiteral("inactive");
        const auto availability = !isNew && state->availability != table.status
            ? std::optional<TableStatus>(state->availability) : std::nullopt;
        holdWhileSaving(d, controls, save, intent, [=, areaId = state->selectedAreaId] {
            return saveTable(floor, isNew, table, areaId, cap, codeText, activeText, availability, intent);
        });
    });
    buttons->addWidget(closeBtn);
    buttons->addWidget(save);
    lay->addLayout(buttons);
    ui::openOverlay(dialog);
}

std::optional<RestaurantTable> TableFormDialog::tableWithCode(const QList<RestaurantTable> &tables, const QString &code,
                                                              const QString &exceptId)
{
    const QString wanted = code.trimmed();
    for (const RestaurantTable &t : tables)
        if (t.id != exceptId && t.tableCode.trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return t;
    return std::nullopt;
}

QString TableFormDialog::codeInUseText(const RestaurantTable &other)
{
    return QStringLiteral("Table code \"%1\" is already used in %2").arg(other.tableCode.trimmed(), other.areaName);
}

JsonValue TableFormDialog::areaIdValue(const QString &picked, const std::optional<JsonValue> &stored)
{
    if (stored && stored->toString() == picked)
        return *stored;
    bool isNumber = false;
    const qint64 number = picked.trimmed().toLongLong(&isNumber);
    return isNumber ? JsonValue(number) : JsonValue(picked);
}

QCoro::Task<bool> TableFormDialog::saveTable(FloorStore *floor, bool isNew, RestaurantTable table, QString areaId,
                                             int capacity, QString code, QString activeText,
                                             std::optional<TableStatus> availability, WriteIntent intent)
{
    // The store lives for the run; the screen may be gone by the answer.
    const JsonValue area = areaIdValue(areaId, isNew ? std::nullopt : table.areaId);
    const Result<Done> saved = isNew ? co_await floor->createTableApi(area, capacity, code, {.status = activeText}, intent)
                                     : co_await floor->updateTableApi(table.id, area, capacity, activeText, code);
    if (!tellOutcome(saved))
        co_return false;
    if (isNew) {
        notice::success(QStringLiteral("Table \"%1\" added successfully").arg(code));
        co_return true;
    }
    // The chosen availability is a floor status like the quick status
    // buttons: kept in the terminal's table list until the next load.
    if (availability)
        floor->setTableStatus(table.id, *availability);
    notice::success(QStringLiteral("Table \"%1\" updated successfully").arg(code));
    co_return true;
}

} // namespace dinevo
