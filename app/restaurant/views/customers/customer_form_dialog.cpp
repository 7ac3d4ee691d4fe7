#include "restaurant/views/customers/customer_form_dialog.h"

#include "platform/theme.h"
#include "restaurant/controllers/stores/people_store.h"
#include "platform/notices.h"
#include "restaurant/views/customers/customer_dialog_parts.h"
#include "restaurant/views/customers/restaurant_customers_view.h"
#include "restaurant/views/widgets/outcome_notice.h"
#include "widgets/ui/looks.h"
#include "widgets/dialog_request.h"
#include "widgets/form_picker.h"
#include "widgets/ui/divider.h"
#include "widgets/ui/button.h"
#include "widgets/ui/surface.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace dinevo {

namespace {

using CustomerDialogParts::buttonPair;
using CustomerDialogParts::titleLine;
using ui::sizedLabel;

// One labelled input of the add and edit dialogs.
enum class Keyboard { text, phone, email };
QWidget *_modalField(const QString &title, QWidget *field, const QString &hint = {}, Keyboard keyboard = Keyboard::text,
                     int maxLines = 1)
{
    auto *w = new QWidget;
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(6);
    col->addWidget(sizedLabel(title, ui::TextRole::strong, Theme::kTextBody));
    if (auto *line = qobject_cast<QLineEdit *>(field)) {
        line->setProperty("variant", "filled");
        line->setPlaceholderText(hint);
        line->setFont(ui::font(ui::TextRole::body));
        if (keyboard == Keyboard::phone)
            line->setInputMethodHints(Qt::ImhDialableCharactersOnly);
        else if (keyboard == Keyboard::email)
            line->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    } else if (auto *box = qobject_cast<QPlainTextEdit *>(field)) {
        box->setPlaceholderText(hint);
        box->setFont(ui::font(ui::TextRole::body));
        box->setFixedHeight(QFontMetrics(box->font()).lineSpacing() * maxLines + 28);
        ui::FieldLook look = ui::formFieldLook();
        look.padding = 8;
        ui::styleTextEdit(box, look);
    }
    col->addWidget(field);
    return w;
}

// Sends the form; the dialog closes only when the backend took it, so a
// refusal leaves everything typed in place.
QCoro::Task<void> saveCustomer(QPointer<CappedDialog> dialog, QPointer<QPushButton> save,
                               PeopleStore &people, std::optional<QString> customerId,
                               QString name, QString phone, QString phoneCode, QString email, QString address,
                               WriteIntent intent)
{
    // Said as soon as it is known, whether or not the dialog is still open.
    co_await DialogRequest::run(dialog, save, intent, [&]() -> QCoro::Task<bool> {
        if (customerId)
            co_return tellOutcome(
                co_await people.updateCustomerApi(*customerId, name, phone, email, address, phoneCode, intent),
                name + QStringLiteral(" updated successfully"));
        co_return tellOutcome(co_await people.addCustomerApi(name, phone, email, address, phoneCode, intent),
                              name + QStringLiteral(" added to customers"));
    });
}

// Selects the entry of a dialling code (without "+"), adding it when the
// list lacks it; the entry's data is the code as it is sent.
void selectPhoneCode(QComboBox *picker, const QString &code)
{
    const QString bare = QString(code).remove(QLatin1Char('+')).trimmed();
    for (int i = 0; i < picker->count(); ++i)
        if (picker->itemText(i) == u'+' + bare) {
            if (code != bare) // a stored "+44" goes back as stored
                picker->setItemData(i, code);
            picker->setCurrentIndex(i);
            return;
        }
    picker->addItem(u'+' + bare, code);
    picker->setCurrentIndex(picker->count() - 1);
}

// The form's fields, read when it saves.
struct CustomerFields {
    QLineEdit *name = nullptr;
    QLineEdit *phone = nullptr;
    QComboBox *code = nullptr;
    QLineEdit *email = nullptr;
    QPlainTextEdit *address = nullptr;
};

// The fields, filled with the customer's details, and the phone's row with
// its dialling code picker in front.
CustomerFields customerFields(const RestaurantCustomer &current, QWidget **phoneRowOut)
{
    CustomerFields f;
    f.name = new QLineEdit(current.name);
    f.name->setObjectName(QStringLiteral("nameField"));
    f.phone = new QLineEdit(current.phone);
    f.phone->setObjectName(QStringLiteral("phoneField"));
    // The stored code stays selected (added when the list lacks it) and goes
    // back as stored unless another is chosen; none stored means +91.
    auto *code = formPicker(QStringLiteral("codePicker"));
    code->setMinimumHeight(44);
    code->setFixedWidth(95);
    for (const QString &listed : RestaurantCustomersView::kPhoneCodes)
        code->addItem(listed, listed.mid(1));
    selectPhoneCode(code, current.phoneCode.isEmpty() ? QStringLiteral("91") : current.phoneCode);
    // "+44 7700 900123" typed selects +44.
    QObject::connect(f.phone, &QLineEdit::textEdited, code, [code](const QString &text) {
        if (const auto split = RestaurantCustomersView::splitTypedPhone(text))
            selectPhoneCode(code, split->first);
    });
    f.code = code;
    auto *phoneRow = new QWidget;
    auto *phoneLine = new QHBoxLayout(phoneRow);
    phoneLine->setContentsMargins(0, 0, 0, 0);
    phoneLine->setSpacing(8);
    phoneLine->addWidget(code);
    *phoneRowOut = phoneRow;
    f.email = new QLineEdit(current.email);
    f.email->setObjectName(QStringLiteral("emailField"));
    f.address = new QPlainTextEdit(current.deliveryAddress);
    f.address->setObjectName(QStringLiteral("addressField"));
    return f;
}

// "Full Name", "Phone Number" (the code picker before the number), "Email
// Address" and "Delivery Address"; a new customer's fields are marked
// required and show examples.
void addFormFields(QVBoxLayout *body, bool editing, const CustomerFields &f, QWidget *phoneRow)
{
    const QString required = editing ? QString() : QStringLiteral(" *");
    auto example = [editing](const QString &text) { return editing ? QString() : text; };
    body->addWidget(_modalField(QStringLiteral("Full Name") + required, f.name, example(QStringLiteral("e.g. Rahul Sharma"))));
    auto *phoneField = _modalField(QStringLiteral("Phone Number") + required, f.phone,
                                   example(QStringLiteral("e.g. +91 98765 43210")), Keyboard::phone);
    phoneField->layout()->replaceWidget(f.phone, phoneRow);
    static_cast<QHBoxLayout *>(phoneRow->layout())->addWidget(f.phone, 1);
    body->addWidget(phoneField);
    body->addWidget(_modalField(QStringLiteral("Email Address"), f.email, example(QStringLiteral("e.g. rahul@example.com")),
                                Keyboard::email));
    body->addWidget(_modalField(QStringLiteral("Delivery Address"), f.address,
                                example(QStringLiteral("Street, City, Pincode")), Keyboard::text, 2));
}

// Save: a new customer needs a name and a phone; the phone and email must
// read right; a number typed with its code sends the code and the rest.
void submitCustomer(QPointer<CappedDialog> guard, QPushButton *save, PeopleStore &people, const CustomerFields &f,
                    bool editing, const RestaurantCustomer &current, const WriteIntent &intent)
{
    const QString n = f.name->text().trimmed();
    const QString p = f.phone->text().trimmed();
    if (!editing && (n.isEmpty() || p.isEmpty())) {
        notice::error(QStringLiteral("Name and phone are required"));
        return;
    }
    const QString e = f.email->text().trimmed();
    const QString a = f.address->toPlainText().trimmed();
    if (const QString error = RestaurantCustomersView::contactError(p, e); !error.isEmpty()) {
        notice::error(error);
        return;
    }
    QString number = p;
    QString phoneCode = f.code->currentData().toString();
    if (const auto split = RestaurantCustomersView::splitTypedPhone(p)) {
        selectPhoneCode(f.code, split->first);
        phoneCode = f.code->currentData().toString();
        number = split->second;
    }
    // An edit that leaves the name or the phone empty keeps the stored one.
    if (editing)
        saveCustomer(guard, save, people, current.id, n.isEmpty() ? current.name : n,
                     number.isEmpty() ? current.phone : number, phoneCode, e, a, intent);
    else
        saveCustomer(guard, save, people, std::nullopt, n, number, phoneCode, e, a, intent);
}

} // namespace

CustomerFormDialog::CustomerFormDialog(QWidget *context, PeopleStore &people,
                                       std::optional<RestaurantCustomer> customer)
    : CappedDialog(context, {.minCardWidth = 300, .maxCardWidth = 440, .widthFactor = 0.92}, 0.88),
      _editing(customer.has_value())
{
    const bool editing = _editing;
    const RestaurantCustomer current = customer.value_or(RestaurantCustomer{});
    setObjectName(editing ? QStringLiteral("editCustomerDialog") : QStringLiteral("addCustomerDialog"));
    QPushButton *close = nullptr;
    topLayout()->addWidget(titleLine(editing ? QStringLiteral("Edit Customer") : QStringLiteral("Add Customer"), &close));
    topLayout()->addWidget(new ui::Divider);

    QWidget *phoneRow = nullptr;
    const CustomerFields fields = customerFields(current, &phoneRow);
    _name = fields.name;
    addFormFields(bodyLayout(), editing, fields, phoneRow);

    auto *cancel = ui::button(QStringLiteral("Cancel"), ui::ButtonVariant::outline);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    auto *save = ui::button(editing ? QStringLiteral("Update Customer") : QStringLiteral("Save Customer"), ui::ButtonVariant::primary);
    save->setObjectName(QStringLiteral("saveButton"));
    bottomLayout()->addWidget(buttonPair(cancel, save));

    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    QPointer<CappedDialog> guard(this);
    connect(save, &QPushButton::clicked, this, [=, people = &people, intent = WriteIntent()] {
        submitCustomer(guard, save, *people, fields, editing, current, intent);
    });
}

void CustomerFormDialog::present()
{
    openAndWait();
    if (!_editing)
        _name->setFocus();
}

} // namespace dinevo
