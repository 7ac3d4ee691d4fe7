// The add and edit dialogs of a delivery executive: the title, the name, the
// phone with its dialling code, the status, and "Cancel" / save.
#include "restaurant/views/delivery/restaurant_delivery_view.h"

#include "platform/notices.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/controllers/stores/people_store.h"
#include "restaurant/views/widgets/outcome_notice.h"
#include "widgets/capped_dialog.h"
#include "widgets/dialog_request.h"
#include "widgets/ui/button.h"
#include "widgets/ui/combo_box.h"
#include "widgets/ui/dialog_buttons.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/surface.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace dinevo {

namespace {

using ui::sizedLabel;

// The add and edit dialogs' save, after the form was checked.
QCoro::Task<void> runSave(PeopleStore &people, QPointer<CappedDialog> dialog, QPointer<QPushButton> button, bool editing, QString id, QString name, QString phone,
                          QString code, QString status, WriteIntent intent)
{
    // The lambda refers to this coroutine's own parameters, which live in its frame until it ends,
    // so the wait may outlast the click handler that started it. The store alone is held by
    // reference and has to outlive the request.
    const bool saved = co_await DialogRequest::run(dialog, button, intent, [&] {
        return toldFailure(editing ? people.updateDeliveryExecutive(id, name, phone, code, status, intent)
                                   : people.addDeliveryExecutive(name, phone, code, status, intent));
    });
    // A save that did not go through ends here, so the success notice below is shown only after a
    // true result.
    if (!saved)
        co_return;
    notice::success(editing ? QStringLiteral("Updated details for %1").arg(name)
                                        : QStringLiteral("%1 added to delivery executives list").arg(name));
}

// The pencil or the person glyph, and the dialog's title.
QHBoxLayout *formTitleRow(bool editing)
{
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(10);
    titleRow->addWidget(new ui::IconLabel(editing ? ui::Glyph::pencil : ui::Glyph::personAdd,
                                          Theme::color(Theme::kPrimary), 22));
    auto *title = sizedLabel(editing ? QStringLiteral("Edit Delivery Executive") : QStringLiteral("Add Delivery Executive"), ui::TextRole::title,
                        QFont::ExtraBold, Theme::kTextPrimary);
    title->setObjectName(QStringLiteral("dialogTitle"));
    // The stretch of 1 gives the title all the width left beside the glyph.
    titleRow->addWidget(title, 1);
    return titleRow;
}

QLabel *fieldLabel(const QString &text)
{
    return sizedLabel(text, ui::TextRole::strong, Theme::kTextBody);
}

// "Executive Name *" and its field.
QLineEdit *addNameField(QVBoxLayout *body, const std::optional<RestaurantDeliveryExecutive> &executive)
{
    // Whether a rider was passed decides between edit and add here as in the other builders: an
    // edit starts from the stored name, an add from an empty field with an example in it.
    const bool editing = executive.has_value();
    body->addWidget(fieldLabel(QStringLiteral("Executive Name *")));
    auto *name = new QLineEdit(editing ? executive->name : QString());
    name->setObjectName(QStringLiteral("nameField"));
    name->setProperty("variant", "filled");
    name->addAction(ui::icon(ui::Glyph::user, Theme::color(Theme::kTextMuted), 18), QLineEdit::LeadingPosition);
    if (!editing)
        name->setPlaceholderText(QStringLiteral("e.g. Arjun Singh"));
    body->addWidget(name);
    return name;
}

// Both fields belong to the dialog's widgets; the struct only hands the pointers back so the
// caller can fill the picker and read the number on save.
struct PhoneFields {
    ui::ComboBox *code;
    QLineEdit *phone;
};

// "Phone Number *": the dialling code's picker beside the number.
PhoneFields addPhoneFields(QVBoxLayout *body, const std::optional<RestaurantDeliveryExecutive> &executive)
{
    const bool editing = executive.has_value();
    body->addWidget(fieldLabel(QStringLiteral("Phone Number *")));
    auto *phoneRow = new QHBoxLayout;
    phoneRow->setSpacing(8);
    // The picker is left empty here, since its entries depend on the selected code that the caller
    // keeps; fillCodes puts them in.
    auto *code = new ui::ComboBox;
    code->setObjectName(QStringLiteral("codePicker"));
    code->setFixedWidth(95);
    code->setMinimumHeight(44);
    auto *phone = new QLineEdit(editing ? executive->phone : QString());
    phone->setObjectName(QStringLiteral("phoneField"));
    phone->setProperty("variant", "filled");
    // The hint shapes an on-screen keyboard; the save itself checks only that the number is not
    // empty.
    phone->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    if (!editing)
        phone->setPlaceholderText(QStringLiteral("9876543210"));
    phoneRow->addWidget(code);
    phoneRow->addWidget(phone, 1);
    body->addLayout(phoneRow);
    return {code, phone};
}

// "Status *" and its picker, on the executive's status; the caller places
// the picker.
ui::ComboBox *statusPicker(QVBoxLayout *body, const std::optional<RestaurantDeliveryExecutive> &executive)
{
    // The label goes into the body now and the picker later, so the caller must add nothing else
    // to the body between this call and placing the picker.
    const bool editing = executive.has_value();
    body->addWidget(fieldLabel(QStringLiteral("Status *")));
    auto *status = new ui::ComboBox;
    status->setObjectName(QStringLiteral("statusPicker"));
    status->setMinimumHeight(44);
    status->addItem(QStringLiteral("Available"), QStringLiteral("available"));
    // Only an existing rider can already be on a delivery, so the add dialog offers just
    // "Available" and "Inactive".
    if (editing)
        status->addItem(QStringLiteral("On Delivery"), QStringLiteral("on_delivery"));
    status->addItem(QStringLiteral("Inactive"), QStringLiteral("inactive"));
    const QString startStatus = editing ? RestaurantDeliveryView::_normalizeStatus(executive->status) : QStringLiteral("available");
    // Reached only by an edit, as an add starts on "available", which is in the list. A stored
    // "on_break" gets the label "On break" and keeps "on_break" as its data.
    if (status->findData(startStatus) < 0) {
        // The stored word is an entry of its own, chosen, and goes back as stored.
        QString label = startStatus;
        label.replace(u'_', u' ').replace(u'-', u' ');
        if (!label.isEmpty())
            label[0] = label[0].toUpper();
        status->insertItem(0, label, startStatus);
    }
    // Needed after the insert as well, because entries put in at the front move the index of the
    // one that was current. The lower bound of 0 keeps an entry chosen even if none were found.
    status->setCurrentIndex(qMax(0, status->findData(startStatus)));
    return status;
}

} // namespace

// Builds one dialog for both cases, from the title down to the buttons. The rider comes in by
// value, so a list refilled meanwhile does not change what is being edited.
void RestaurantDeliveryView::_showExecutiveForm(std::optional<RestaurantDeliveryExecutive> executive)
{
    const bool editing = executive.has_value();
    auto *dialog = new CappedDialog(this, {.minCardWidth = 300, .maxCardWidth = 460, .widthFactor = 0.94}, 0.9);
    dialog->setObjectName(editing ? QStringLiteral("editExecutiveDialog") : QStringLiteral("addExecutiveDialog"));
    dialog->topLayout()->addLayout(formTitleRow(editing));

    auto *body = dialog->bodyLayout();
    body->setSpacing(8);
    QLineEdit *name = addNameField(body, executive);
    const PhoneFields phoneFields = addPhoneFields(body, executive);
    ui::ComboBox *code = phoneFields.code;
    QLineEdit *phone = phoneFields.phone;
    ui::ComboBox *status = statusPicker(body, executive);

    // The selected code always stands first; the list is made again whenever
    // the choice changes.
    auto selectedCode = std::make_shared<QString>(editing ? executive->phoneCode() : QStringLiteral("+91"));
    auto fillCodes = [&people = _people, code, selectedCode] {
        // Clearing and refilling moves the current index, and the blocker keeps those changes from
        // going out as signals of the picker.
        const QSignalBlocker block(code);
        code->clear();
        // The store's codes are read at each fill, so codes that arrive while the dialog is open
        // appear after the next pick.
        code->addItems(codeChoices(*selectedCode, people.deliveryPhoneCodes.value()));
        code->setCurrentIndex(0);
    };
    fillCodes();
    connect(code, &QComboBox::activated, dialog, [code, selectedCode, fillCodes](int index) {
        // The text is copied before fillCodes clears the list, after which the index would name
        // another entry. Picking "+44" from "+91, +1, +44" makes the list start with "+44".
        const QString chosen = code->itemText(index);
        if (chosen.isEmpty())
            return;
        *selectedCode = chosen;
        fillCodes();
    });
    body->addWidget(status);

    auto *save = ui::button(editing ? QStringLiteral("Save Changes") : QStringLiteral("Save Executive"), ui::ButtonVariant::primary);
    save->setObjectName(QStringLiteral("saveButton"));
    dialog->bottomLayout()->addLayout(ui::cancelAndConfirm(dialog, save));

    QPointer<CappedDialog> guard(dialog);
    const QString id = editing ? executive->id : QString();
    // The dialog is the connection's context, so the field pointers are not used once it is gone.
    // The write intent is made once, when the handler is connected, so a second click after a
    // failure passes on that same intent instead of a new one.
    connect(save, &QPushButton::clicked, dialog, [=, &people = _people, intent = WriteIntent()] {
        const QString n = name->text().trimmed();
        const QString p = phone->text().trimmed();
        // Trimming comes first, so a name of blanks alone is refused and " Arjun " is saved as
        // "Arjun". Each refusal returns before a request starts and leaves the dialog open with
        // its text.
        if (n.isEmpty()) {
            notice::error(QStringLiteral("Please enter executive name"));
            return;
        }
        if (p.isEmpty()) {
            notice::error(QStringLiteral("Please enter phone number"));
            return;
        }
        // The status sent is the entry's data, such as "on_delivery", not its label. The task is
        // not awaited: it runs on with its own copies of the texts and with guarded pointers to
        // the dialog and button.
        runSave(people, guard, save, editing, id, n, p, *selectedCode, status->currentData().toString(), intent);
    });
    dialog->openAndWait();
}

} // namespace dinevo
