/*
 * Builds the form that adds or edits a voucher and sends it to the money store. Two records carry
 * the data: VoucherForm holds the dates, status and category as values and is shared with the
 * signal handlers, while VoucherFields holds pointers to the widgets, whose text and method are
 * read only on saving. The constructor first fills the starting values, then lets each row builder
 * create its widgets, and connects handlers last, when the pointers are set. A save runs from
 * saveVoucher, which checks the input, to runSave, which awaits the store.
 */
#include "restaurant/views/expenses/expense_form_dialog.h"

#include "platform/clock.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/controllers/stores/money_store.h"
#include "platform/notices.h"
#include "restaurant/views/expenses/expense_dialog_parts.h"
#include "restaurant/views/expenses/restaurant_expenses_view.h"
#include "restaurant/views/widgets/outcome_notice.h"
#include "widgets/dialog_request.h"
#include "widgets/ui/list_pager.h"
#include "widgets/ui/dialog_buttons.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/button.h"
#include "widgets/ui/combo_box.h"
#include "widgets/ui/contrast.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/surface.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

#include <qcoro/qcorotask.h>

namespace dinevo {

namespace {

using ExpenseDialogParts::dialogButton;
using ExpenseDialogParts::dialogTitle;
using ui::sizedLabel;

constexpr QRgb kRose = Theme::kRose600;
// Both ends can be picked themselves: they are the calendar's minimum and maximum, and also the
// limits that an out-of-range starting date is clamped to.
const QDate kFirstPickable(2020, 1, 1);
const QDate kLastPickable(2035, 1, 1);

// ---- voucher form pieces -----------------------------------------------------

QLabel *_modalLabel(const QString &text)
{
    return sizedLabel(text, ui::TextRole::label, Theme::kTextBody);
}

// A form's multi-line field: the kit's form field, inset closer to its text.
void _modalTextArea(QPlainTextEdit *field)
{
    // Starts from the kit's look and changes only the padding, so other changes to the kit's form
    // field still reach this one.
    ui::FieldLook look = ui::formFieldLook();
    look.padding = 8;
    ui::styleTextEdit(field, look);
}

// A form's drop-down: the kit's box.
QComboBox *_modalPicker(const QString &name)
{
    auto *picker = new ui::ComboBox(name);
    picker->setMinimumHeight(44);
    return picker;
}

// Hint, icon and prefix are each left out when empty. The prefix is drawn as a leading icon and is
// not part of the text, so text() on the amount field gives "500.00" without the rupee sign and
// can be parsed as it is. numeric only hints at a keyboard layout; it rejects no characters, which
// is why the save parses and checks the amount itself.
QLineEdit *_modalTextField(const QString &text, const QString &hint = {},
                           std::optional<QIcon> icon = std::nullopt, bool numeric = false,
                           const QString &prefixText = {})
{
    auto *field = new QLineEdit(text);
    field->setProperty("variant", "filled");
    if (!hint.isEmpty())
        field->setPlaceholderText(hint);
    if (icon)
        field->addAction(*icon, QLineEdit::LeadingPosition);
    if (!prefixText.isEmpty())
        field->addAction(ui::textIcon(prefixText, Theme::color(Theme::kTextBody), 18),
                         QLineEdit::LeadingPosition);
    if (numeric)
        field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    return field;
}

// A caption over a box showing "dd/MM/yy" (or a dimmed "--") with a calendar
// glyph at its end; tapping the box runs action.
QWidget *_buildDatePickerTile(const std::optional<QDateTime> &date, const QString &caption,
                              QPushButton **boxOut)
{
    auto *w = new QWidget;
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(6);
    // The tile starts with no date text. The caller gets the inner button through boxOut and must
    // call showDateOn with it to fill the label in.
    col->addWidget(_modalLabel(caption));
    auto *box = new PaintedButton(QString(), {.fill = Theme::color(Theme::kFieldFill), .border = Theme::color(Theme::kBorder),
                                              .borderWidth = 1.2, .radius = Theme::kRadiusMedium,
                                              .hoverFill = ui::composite(ui::hoverTint(), Theme::color(Theme::kFieldFill))});
    box->setCursor(Qt::PointingHandCursor);
    box->setMinimumHeight(44);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(12, 0, 10, 0);
    auto *text = sizedLabel(QString(), ui::TextRole::body, QFont::DemiBold, Theme::kTextPrimary);
    text->setObjectName(QStringLiteral("dateText"));
    // The label covers much of the button, so it lets mouse events through; otherwise a tap on the
    // date would not reach the button's clicked signal.
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(text, 1);
    row->addWidget(new ui::IconLabel(ui::Glyph::calendar, Theme::color(Theme::kTextSecondary), 16));
    col->addWidget(box);
    *boxOut = box;
    Q_UNUSED(date);
    return w;
}

// Finds the label by the object name set in _buildDatePickerTile, so box must come from there and
// the two names must stay equal. 5 March 2024 shows as "05/03/24"; an unset or invalid date shows
// "--". The colour is set in both branches because the same label changes from one state to the
// other once a date is picked.
void showDateOn(QPushButton *box, const std::optional<QDateTime> &date)
{
    auto *text = box->findChild<QLabel *>(QStringLiteral("dateText"));
    if (date && date->isValid()) {
        text->setText(date->toString(QStringLiteral("dd/MM/yy")));
        setTextColor(text, Theme::color(Theme::kTextPrimary));
    } else {
        text->setText(QStringLiteral("--"));
        setTextColor(text, Theme::color(Theme::kTextMuted));
    }
}

// The date picker: 1 January 2020 to 1 January 2035; a tapped day is the
// choice. A date outside that span opens at the nearest end of it.
QCoro::Task<std::optional<QDate>> pickDate(QWidget *context, QDate initial)
{
    auto *dialog = new OverlayDialog(context, {.minCardWidth = 300, .maxCardWidth = 380, .widthFactor = 0.9});
    dialog->setObjectName(QStringLiteral("expenseDatePicker"));
    auto *calendar = new QCalendarWidget;
    calendar->setObjectName(QStringLiteral("calendar"));
    calendar->setMinimumDate(kFirstPickable);
    calendar->setMaximumDate(kLastPickable);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setGridVisible(false);
    calendar->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    // Set after the minimum and maximum, and clamped to them: a voucher dated 12 June 2019 opens
    // at 1 January 2020. Opening there chooses nothing, since only a tap or a key press writes to
    // chosen.
    calendar->setSelectedDate(qBound(kFirstPickable, initial, kLastPickable));
    dialog->cardLayout()->addWidget(calendar);
    auto *cancel = dialogButton(QStringLiteral("Cancel"), ui::ButtonVariant::outline, QStringLiteral("cancelButton"));
    dialog->cardLayout()->addWidget(cancel);
    // Shared between this coroutine and the two handlers, so the value exists as long as any of
    // them can still use it. It stays empty on Cancel, and the caller then gets no date.
    auto chosen = std::make_shared<std::optional<QDate>>();
    QObject::connect(calendar, &QCalendarWidget::clicked, dialog, [dialog, chosen](QDate date) {
        *chosen = date;
        dialog->accept();
    });
    // clicked comes from the mouse, while activated also comes from the Enter key, so a day can be
    // chosen without a mouse. A double click may raise both; they store the same date.
    QObject::connect(calendar, &QCalendarWidget::activated, dialog, [dialog, chosen](QDate date) {
        *chosen = date;
        dialog->accept();
    });
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    co_await dialog->openAndWait();
    co_return *chosen;
}

// The part of the form that widgets alone can't hold: a tile shows just a shortened date, and a
// status or category that isn't in its list can't be the selected entry. Held by shared pointer,
// because the handlers use it after the constructor has returned.
struct VoucherForm {
    std::optional<QDateTime> expenseDate;
    std::optional<QDateTime> paymentDate;
    std::optional<QDateTime> dueDate;
    QString status; // "paid", "pending" or the voucher's own
    // The category's name, not its id; saveVoucher looks the id up. Empty when there is no
    // category to start with.
    QString category;
};

// Picks a date for one of the form's tiles (box, a part of form); a date
// picked after the form was closed is dropped.
void pickInto(CappedDialog *form, std::shared_ptr<VoucherForm> state, QPushButton *box,
              std::optional<QDateTime> VoucherForm::*field)
{
    // A copy of the date as it was when the picker opened; the handler below takes the time of day
    // from it.
    const std::optional<QDateTime> current = (*state).*field;
    const QDate initial = current && current->isValid() ? current->date() : Clock::now().date();
    // form is the context object, so the handler isn't called once the form is gone, and box, a
    // plain pointer to one of its children, is not used after its deletion.
    QCoro::connect(pickDate(form, initial), form, [state, box, field, current](std::optional<QDate> picked) {
        if (!picked)
            return;
        // The picker returns only a day, so the earlier time of day is carried over: 3 May 14:30
        // moved to 5 May becomes 5 May 14:30. A tile that had no date gets midnight.
        const QTime time = current && current->isValid() ? current->time() : QTime(0, 0);
        (*state).*field = QDateTime(*picked, time);
        showDateOn(box, (*state).*field);
    });
}

// Takes the form, id and intent by value because the coroutine outlives the click that started it,
// and references to the caller's locals would dangle at the first suspension. money is a reference
// and must outlive the request. The inner lambda may capture by reference, since it refers to this
// coroutine's own frame and is awaited here. The presence of expenseId alone decides between
// update and add.
QCoro::Task<void> runSave(QPointer<CappedDialog> dialog, MoneyStore &money,
                          QPointer<QPushButton> button, std::optional<QString> expenseId,
                          MoneyStore::ExpenseForm form, WriteIntent intent)
{
    // Said as soon as it is known, whether or not the dialog is still open.
    co_await DialogRequest::run(dialog, button, intent, [&]() -> QCoro::Task<bool> {
        if (expenseId)
            co_return tellOutcomeInBackendWords(co_await money.updateExpenseApi(*expenseId, form, intent),
                                                QStringLiteral("Expense updated successfully"));
        co_return tellOutcomeInBackendWords(co_await money.addExpenseApi(form, intent),
                                            QStringLiteral("Expense added successfully"));
    });
}

// The form's fields, read when the voucher is saved.
struct VoucherFields {
    QLineEdit *title = nullptr;
    QComboBox *category = nullptr;
    QLineEdit *amount = nullptr;
    QPushButton *expenseDateBox = nullptr;
    QPushButton *paymentDateBox = nullptr;
    QPushButton *dueDateBox = nullptr;
    // The whole tile with its caption, kept besides its button so that both can be hidden
    // together.
    QWidget *paymentDateTile = nullptr;
    QComboBox *status = nullptr;
    QComboBox *method = nullptr;
    QLineEdit *vendor = nullptr;
    QPlainTextEdit *description = nullptr;
};

// What the form starts with: the voucher's own dates, status and category
// when editing; today, paid and the first category for a new one.
std::shared_ptr<VoucherForm> startingForm(const std::optional<RestaurantExpense> &expense, const QStringList &names)
{
    // A new voucher leaves dueDate unset, so its tile shows "--". When editing, any of the three
    // dates may be unset and stays so until one is picked.
    auto state = std::make_shared<VoucherForm>();
    const QDateTime now = Clock::now();
    if (expense) {
        state->expenseDate = expense->expenseDate;
        state->paymentDate = expense->paymentDate;
        state->dueDate = expense->paymentDueDate;
        // Lower case matches the data of the status entries, which are looked up case-sensitively:
        // a stored "Paid" becomes "paid" and selects the Paid entry.
        state->status = expense->paymentStatus.toLower();
        state->category = expense->categoryName; // none shown when the voucher has none
    } else {
        state->expenseDate = now;
        state->paymentDate = now;
        state->status = QStringLiteral("paid");
        // The first name is also the entry the drop-down will show; with no categories at all both
        // stay empty.
        state->category = names.isEmpty() ? QString() : names.first();
    }
    return state;
}

// A field under its caption.
QVBoxLayout *captioned(const QString &caption, QWidget *field)
{
    auto *block = new QVBoxLayout;
    block->setSpacing(6);
    block->addWidget(_modalLabel(caption));
    block->addWidget(field);
    return block;
}

// The pencil or the receipt, and "Edit Expense Voucher" or "Add Expense".
QHBoxLayout *formHeader(bool editing)
{
    return dialogTitle(editing ? ui::icon(ui::Glyph::pencil, Theme::color(Theme::kPrimary), 20)
                               : ui::icon(ui::Glyph::receipt, QColor::fromRgba(kRose), 20),
                       editing ? Theme::kPrimary : kRose,
                       editing ? QStringLiteral("Edit Expense Voucher") : QStringLiteral("Add Expense"));
}

// "Expense Title *".
QVBoxLayout *titleBlock(const std::optional<RestaurantExpense> &expense, VoucherFields &fields)
{
    const bool editing = expense.has_value();
    fields.title = _modalTextField(editing ? expense->expenseTitle : QString(),
                                   editing ? QString() : QStringLiteral("e.g. Fresh Dairy Procurement"),
                                   ui::icon(ui::Glyph::title, Theme::color(Theme::kTextMuted), 18));
    fields.title->setObjectName(QStringLiteral("titleField"));
    return captioned(QStringLiteral("Expense Title *"), fields.title);
}

// "Category *" beside "Amount (₹) *".
QHBoxLayout *categoryAndAmountRow(const std::optional<RestaurantExpense> &expense, const QStringList &names,
                                  const VoucherForm &state, VoucherFields &fields)
{
    const bool editing = expense.has_value();
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    auto *category = _modalPicker(QStringLiteral("categoryField"));
    // Sizes the box by a minimum of six characters instead of by its longest entry, so a long
    // category name can't push the amount field out of the row.
    category->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    category->setMinimumContentsLength(6);
    category->addItems(names);
    // indexOf gives -1 for a name that isn't listed, which leaves the box without a selection. The
    // handler that copies the selection to the state isn't connected yet, so state.category keeps
    // its value.
    category->setCurrentIndex(int(names.indexOf(state.category)));
    category->setEnabled(!names.isEmpty());
    fields.category = category;
    row->addLayout(captioned(QStringLiteral("Category *"), category), 3);
    // Rupees and paise as everywhere else ("149.50"); an amount with finer
    // digits shows them all, so an untouched save keeps it.
    const auto amountText = [](double value) {
        // Tests whether the amount is a whole number of paise. 149.5 gives 14950, which equals its
        // rounding, so it shows "149.50"; 0.125 gives 12.5, which rounds to 13, so it goes to
        // decimalText instead of being cut to two digits.
        const double paise = value * 100.0;
        return std::isfinite(value) && paise == std::round(paise) ? QString::number(value, 'f', 2)
                                                                  : RestaurantExpensesView::decimalText(value);
    };
    fields.amount = _modalTextField(editing ? amountText(expense->amount) : QString(),
                                    editing ? QString() : QStringLiteral("500.00"), std::nullopt, true,
                                    QStringLiteral("₹ "));
    fields.amount->setObjectName(QStringLiteral("amountField"));
    // Category and amount share the width 3 to 2: of 400 px, about 240 and 160.
    row->addLayout(captioned(QStringLiteral("Amount (₹) *"), fields.amount), 2);
    return row;
}

// The expense, payment and due date tiles.
QHBoxLayout *datesRow(bool editing, const VoucherForm &state, VoucherFields &fields)
{
    auto *dates = new QHBoxLayout;
    dates->setSpacing(10);
    dates->addWidget(_buildDatePickerTile(state.expenseDate,
                                          editing ? QStringLiteral("Expense Date") : QStringLiteral("Expense Date *"),
                                          &fields.expenseDateBox),
                     1);
    fields.paymentDateTile = _buildDatePickerTile(state.paymentDate, QStringLiteral("Payment Date"), &fields.paymentDateBox);
    dates->addWidget(fields.paymentDateTile, 1);
    dates->addWidget(_buildDatePickerTile(state.dueDate, QStringLiteral("Due Date"), &fields.dueDateBox), 1);
    // The boxes can be named and filled only after the three tiles are built, because that is what
    // sets the pointers. showDateOn gives each its first text.
    fields.expenseDateBox->setObjectName(QStringLiteral("expenseDateTile"));
    fields.paymentDateBox->setObjectName(QStringLiteral("paymentDateTile"));
    fields.dueDateBox->setObjectName(QStringLiteral("dueDateTile"));
    showDateOn(fields.expenseDateBox, state.expenseDate);
    showDateOn(fields.paymentDateBox, state.paymentDate);
    showDateOn(fields.dueDateBox, state.dueDate);
    return dates;
}

// "Payment Status *" beside "Payment Method".
QHBoxLayout *statusAndMethodRow(const std::optional<RestaurantExpense> &expense, const MoneyStore &money,
                                const VoucherForm &state, VoucherFields &fields)
{
    const bool editing = expense.has_value();
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    auto *status = _modalPicker(QStringLiteral("statusField"));
    status->addItem(QStringLiteral("Paid"), QStringLiteral("paid"));
    status->addItem(QStringLiteral("Pending"), QStringLiteral("pending"));
    status->setCurrentIndex(status->findData(state.status)); // -1: the voucher's own status, not shown
    fields.status = status;
    row->addLayout(captioned(QStringLiteral("Payment Status *"), status), 1);
    auto *method = _modalPicker(QStringLiteral("methodField"));
    const auto methods =
        RestaurantExpensesView::formMethodsOf(money.expensePaymentMethods.value());
    // The visible text and the value sent to the backend travel together as an entry's text and
    // data; the save reads only the data.
    for (const auto &[text, wire] : methods)
        method->addItem(text, wire);
    // A voucher's method that no entry is stays as an entry of its own and
    // goes back exactly as stored; a new voucher starts with cash.
    const QString storedMethod = editing ? expense->paymentMethod : QStringLiteral("cash");
    // methodEntryFor gives the position in methods, which is also the index in the box, since the
    // entries were added in that order and nothing was put before them.
    if (const auto entry = RestaurantExpensesView::methodEntryFor(methods, storedMethod)) {
        method->setCurrentIndex(int(*entry));
    } else if (editing) {
        // An empty stored method shows as "—" but carries the empty string as its data, so saving
        // without touching the box sends an empty method and not the dash.
        method->addItem(storedMethod.isEmpty() ? QStringLiteral("—") : storedMethod, storedMethod);
        method->setCurrentIndex(method->count() - 1);
    } else {
        // Reached only for a new voucher whose list has no match for cash; the first entry is then
        // selected.
        method->setCurrentIndex(0);
    }
    fields.method = method;
    row->addLayout(captioned(QStringLiteral("Payment Method"), method), 1);
    return row;
}

// "Paid To / Vendor Name".
QVBoxLayout *vendorBlock(const std::optional<RestaurantExpense> &expense, VoucherFields &fields)
{
    const bool editing = expense.has_value();
    fields.vendor = _modalTextField(editing ? expense->paidTo : QString(),
                                    editing ? QString() : QStringLiteral("e.g. Fresh Farms Dairy, City Gas Agency"),
                                    ui::icon(ui::Glyph::store, Theme::color(Theme::kTextMuted), 18));
    fields.vendor->setObjectName(QStringLiteral("vendorField"));
    return captioned(QStringLiteral("Paid To / Vendor Name"), fields.vendor);
}

// "Description (Optional)", two lines high.
QVBoxLayout *descriptionBlock(const std::optional<RestaurantExpense> &expense, VoucherFields &fields)
{
    const bool editing = expense.has_value();
    auto *description = new QPlainTextEdit(editing ? expense->description.value_or(QString()) : QString());
    description->setObjectName(QStringLiteral("descriptionField"));
    if (!editing)
        description->setPlaceholderText(QStringLiteral("Additional details or voucher note..."));
    _modalTextArea(description);
    // Two text lines plus 24 px for padding and frame: with a line spacing of 18 px the field is
    // 60 px high. Measured after the styling above, so that a font set there counts.
    description->setFixedHeight(QFontMetrics(description->font()).lineSpacing() * 2 + 24);
    fields.description = description;
    return captioned(QStringLiteral("Description (Optional)"), description);
}

// The date tiles open the picker; the chosen category and status are kept;
// a pending voucher has no payment date, so its tile goes while Pending is
// chosen.
void followChoices(CappedDialog *dialog, const std::shared_ptr<VoucherForm> &state, const VoucherFields &fields)
{
    // Each handler copies the pointers it needs, as fields is a local of the constructor. The
    // member pointer tells pickInto which of the three dates to write, so one function serves all
    // the tiles.
    QObject::connect(fields.expenseDateBox, &QPushButton::clicked, dialog, [dialog, state, box = fields.expenseDateBox] {
        pickInto(dialog, state, box, &VoucherForm::expenseDate);
    });
    QObject::connect(fields.paymentDateBox, &QPushButton::clicked, dialog, [dialog, state, box = fields.paymentDateBox] {
        pickInto(dialog, state, box, &VoucherForm::paymentDate);
    });
    QObject::connect(fields.dueDateBox, &QPushButton::clicked, dialog, [dialog, state, box = fields.dueDateBox] {
        pickInto(dialog, state, box, &VoucherForm::dueDate);
    });
    QObject::connect(fields.category, &QComboBox::currentIndexChanged, dialog, [state, category = fields.category](int index) {
        // An index of -1 means no selection. Skipping it keeps the last category instead of
        // overwriting it with an empty name.
        if (index >= 0)
            state->category = category->itemText(index);
    });
    // With no entry selected, as for a voucher with a status of its own, currentData is empty and
    // not "pending", so the tile stays visible.
    const auto showPaymentDate = [paymentDateTile = fields.paymentDateTile, status = fields.status] {
        paymentDateTile->setVisible(status->currentData().toString() != QLatin1String("pending"));
    };
    // Run once by hand, because the starting status was selected before the handler below was
    // connected and so raised no call to it.
    showPaymentDate();
    QObject::connect(fields.status, &QComboBox::currentIndexChanged, dialog,
                     [state, status = fields.status, showPaymentDate](int index) {
                         // A status that matches no entry stays in the state until the user
                         // chooses Paid or Pending, and is sent back if neither is chosen.
                         if (index >= 0)
                             state->status = status->itemData(index).toString();
                         showPaymentDate();
                     });
}

// The save: checks the title, the amount and the category, then sends the
// voucher as the form shows it.
void saveVoucher(QPointer<CappedDialog> guard, MoneyStore &store, QPushButton *save, const VoucherFields &fields,
                 const VoucherForm &state, const std::optional<RestaurantExpense> &expense, const WriteIntent &intent)
{
    const QString t = fields.title->text().trimmed();
    bool number = false;
    // Parsed by C-locale rules whatever the system language: "149.50" is read as 149.5, while
    // "1,500" and an empty field fail and count as 0, which the check below refuses.
    double value = fields.amount->text().trimmed().toDouble(&number);
    if (!number || !std::isfinite(value))
        value = 0;
    if (t.isEmpty()) {
        notice::error(QStringLiteral("Please enter expense title"));
        return;
    }
    if (value <= 0) {
        notice::error(QStringLiteral("Please enter a valid amount"));
        return;
    }
    // Read from the store at the moment of saving and not from the names listed on opening, as the
    // categories may have changed while the dialog was open.
    const auto categories = store.expenseCategories.value();
    const RestaurantExpensesView::CategoryChoice choice = RestaurantExpensesView::resolveCategoryId(categories, state.category, expense);
    if (choice.refused) {
        notice::error(QStringLiteral("Category no longer exists"));
        return;
    }
    MoneyStore::ExpenseForm form;
    form.title = t;
    form.categoryId = choice.id;
    form.amount = value;
    form.expenseDate = state.expenseDate.value_or(QDateTime());
    form.paymentStatus = state.status;
    form.paymentDate = state.paymentDate;
    form.paymentDueDate = state.dueDate;
    form.paymentMethod = fields.method->currentData().toString();
    // The status as stored, without the lower-casing that startingForm applies to the one in the
    // state. Left at its default for a new voucher.
    if (expense)
        form.previousStatus = expense->paymentStatus;
    // Sent as shown: an edit that empties either field clears it.
    form.paidTo = fields.vendor->text().trimmed();
    form.description = fields.description->toPlainText().trimmed();
    const std::optional<QString> expenseId = expense ? std::optional<QString>(expense->id) : std::nullopt;
    // Returns at the request's first suspension; the coroutine goes on by itself, as QCoro tasks
    // start at once and need not be awaited to finish.
    runSave(guard, store, save, expenseId, form, intent);
}

} // namespace

// The order of steps matters: the names come before the starting values, which may take the first
// of them; the starting values come before the rows that show them; and both connect steps come
// last, because they copy pointers out of fields. expense is taken by value and copied into the
// save handler, so later changes to the caller's record don't reach an open form. money must
// outlive the dialog.
ExpenseFormDialog::ExpenseFormDialog(QWidget *context, MoneyStore &money,
                                     std::optional<RestaurantExpense> expense)
    : CappedDialog(context, {.minCardWidth = 300, .maxCardWidth = 500, .widthFactor = 0.94}, 0.9)
{
    const bool editing = expense.has_value();
    // Only categories that exist can be chosen (and the voucher's own one).
    const QStringList names =
        RestaurantExpensesView::formCategoriesOf(money.expenseCategories.value(), expense);
    // Created once per dialog. The tile, category and status handlers write to it and the save
    // handler reads it, all through copies of this pointer.
    const auto state = startingForm(expense, names);

    setObjectName(editing ? QStringLiteral("editExpenseDialog") : QStringLiteral("addExpenseDialog"));
    topLayout()->addLayout(formHeader(editing));

    VoucherFields fields;
    auto *body = bodyLayout();
    body->setSpacing(14);
    body->addLayout(titleBlock(expense, fields));
    body->addLayout(categoryAndAmountRow(expense, names, *state, fields));
    body->addLayout(datesRow(editing, *state, fields));
    body->addLayout(statusAndMethodRow(expense, money, *state, fields));
    body->addLayout(vendorBlock(expense, fields));
    body->addLayout(descriptionBlock(expense, fields));

    auto *save = dialogButton(editing ? QStringLiteral("Save Changes") : QStringLiteral("Save Expense"), ui::ButtonVariant::primary,
                              QStringLiteral("saveButton"));
    bottomLayout()->addLayout(ui::cancelAndConfirm(this, save));

    followChoices(this, state, fields);
    // Becomes null when the dialog is destroyed, so a request still running then can tell that it
    // is gone.
    QPointer<CappedDialog> guard(this);
    // The intent is made once, when the handler is connected, and not per click, so a second try
    // after a failed save passes the same one. fields is copied here, so the row builders must all
    // have run by now.
    connect(save, &QPushButton::clicked, this, [=, store = &money, intent = WriteIntent()] {
        saveVoucher(guard, *store, save, fields, *state, expense, intent);
    });
}

} // namespace dinevo
