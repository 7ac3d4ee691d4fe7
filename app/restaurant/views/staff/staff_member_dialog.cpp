#include "restaurant/views/staff/staff_member_dialog.h"

#include "platform/theme.h"
#include "restaurant/controllers/stores/navigation_store.h"
#include "restaurant/controllers/stores/session_store.h"
#include "restaurant/controllers/stores/people_store.h"
#include "platform/notices.h"
#include "restaurant/views/staff/restaurant_staff_view.h"
#include "restaurant/views/widgets/outcome_notice.h"
#include "widgets/ui/box_looks.h"
#include "widgets/dialog_request.h"
#include "widgets/form_picker.h"
#include "widgets/ui/dialog_buttons.h"
#include "widgets/ui/surface.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/button.h"
#include "widgets/ui/icons.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace dinevo {

namespace {

using ui::sizedLabel;

QLabel *_modalLabel(const QString &text)
{
    return sizedLabel(text, ui::TextRole::strong, Theme::kTextBody);
}

// The outlined, filled field of the two form dialogs (the app-wide "filled"
// look; its border takes the theme colour while focused).
QLineEdit *_modalTextField(const QString &name, const QString &text, const QString &hint,
                           std::optional<ui::Glyph> icon, Qt::InputMethodHints keyboardType = Qt::ImhNone)
{
    auto *field = new QLineEdit(text);
    field->setObjectName(name);
    field->setProperty("variant", "filled");
    if (!hint.isEmpty())
        field->setPlaceholderText(hint);
    if (icon)
        field->addAction(ui::icon(*icon, Theme::color(Theme::kTextMuted), 18), QLineEdit::LeadingPosition);
    field->setInputMethodHints(keyboardType);
    return field;
}

// A hidden password field with its lock icon and an eye button that flips it.
QLineEdit *passwordField(const QString &name, const QString &hint)
{
    auto *field = new QLineEdit;
    field->setObjectName(name);
    field->setProperty("variant", "filled");
    field->setEchoMode(QLineEdit::Password);
    field->setPlaceholderText(hint);
    field->addAction(ui::icon(ui::Glyph::lock, Theme::color(Theme::kTextMuted), 18, ui::kFineStroke),
                     QLineEdit::LeadingPosition);
    auto *eye = field->addAction(ui::icon(ui::Glyph::eye, Theme::color(Theme::kTextSecondary), 18, ui::kFineStroke),
                                 QLineEdit::TrailingPosition);
    eye->setObjectName(QStringLiteral("togglePassword"));
    QObject::connect(eye, &QAction::triggered, field, [field, eye] {
        const bool hidden = field->echoMode() == QLineEdit::Password;
        field->setEchoMode(hidden ? QLineEdit::Normal : QLineEdit::Password);
        eye->setIcon(ui::icon(hidden ? ui::Glyph::eyeOff : ui::Glyph::eye,
                                      Theme::color(Theme::kTextSecondary), 18, ui::kFineStroke));
    });
    return field;
}

// The dial codes with `selected` chosen. The backend keeps codes without "+",
// so "44" is "+44"; a code that is not among them is added rather than
// replaced, so that saving unchanged sends it back as it was.
QComboBox *codePicker(const QString &selected)
{
    auto *code = formPicker(QStringLiteral("codePicker"));
    code->setFixedWidth(95);
    code->setMinimumHeight(44);
    code->addItems(RestaurantStaffView::kPhoneCodes);
    QString wanted = selected.trimmed();
    if (wanted.isEmpty())
        wanted = QStringLiteral("+91");
    else if (!wanted.startsWith(QLatin1Char('+')))
        wanted.prepend(QLatin1Char('+'));
    if (code->findText(wanted) < 0)
        code->addItem(wanted);
    code->setCurrentIndex(code->findText(wanted));
    return code;
}

// Adds (adding) or updates the member; the dialog closes only when the
// backend accepted, and a new member's role matrix opens only then. What came
// of it is said as soon as it is known, whether or not the dialog is still
// open.
QCoro::Task<void> saveStaff(QPointer<CappedDialog> dialog, QPointer<QPushButton> button, PeopleStore &people,
                            SessionStore &session, NavigationStore &navigation, PeopleStore::StaffForm form,
                            bool adding, WriteIntent intent)
{
    const QString role = form.role;
    const bool accepted = co_await DialogRequest::run(dialog, button, intent, [&]() -> QCoro::Task<bool> {
        if (adding)
            co_return tellOutcome(co_await people.addStaff(form, intent), form.name + QStringLiteral(" added to staff"));
        co_return tellOutcome(co_await people.updateStaff(form, intent),
                              QStringLiteral("Updated staff details for ") + form.name);
    });
    if (accepted && adding) {
        session.focusRoleName = role;
        navigation.openMenuSubView(34);
    }
}

void fillRoles(QComboBox *roles, const QStringList &choices, const QString &selected)
{
    const QSignalBlocker block(roles);
    roles->clear();
    roles->addItems(choices);
    // No selection shows the placeholder: a role is never chosen for the user.
    roles->setCurrentIndex(selected.isEmpty() ? -1 : qMax(0, choices.indexOf(selected)));
}

// The name, email and phone (with its dial code) fields of the add and edit
// dialogs: the member's values when editing, examples as hints when adding.
struct ContactFields {
    QLineEdit *name = nullptr;
    QLineEdit *email = nullptr;
    QComboBox *code = nullptr;
    QLineEdit *phone = nullptr;
};
ContactFields addContactFields(QBoxLayout *body, const RestaurantStaff *member)
{
    const auto hint = [member](const QString &example) { return member ? QString() : example; };
    ContactFields f;
    body->addWidget(_modalLabel(QStringLiteral("Staff Name *")));
    f.name = _modalTextField(QStringLiteral("nameField"), member ? member->name : QString(),
                             hint(QStringLiteral("e.g. Rahul Sharma")), ui::Glyph::user);
    body->addWidget(f.name);
    body->addWidget(_modalLabel(QStringLiteral("Email Address *")));
    f.email = _modalTextField(QStringLiteral("emailField"), member ? member->email : QString(),
                              hint(QStringLiteral("staff@restaurant.com")), ui::Glyph::mail,
                              Qt::ImhEmailCharactersOnly);
    body->addWidget(f.email);
    body->addWidget(_modalLabel(QStringLiteral("Phone Number *")));
    auto *phoneRow = new QHBoxLayout;
    phoneRow->setSpacing(8);
    f.code = codePicker(member ? member->phoneCode : QString());
    f.phone = _modalTextField(QStringLiteral("phoneField"), member ? member->phoneNumber : QString(),
                              hint(QStringLiteral("9876543210")), std::nullopt, Qt::ImhDialableCharactersOnly);
    phoneRow->addWidget(f.code);
    phoneRow->addWidget(f.phone, 1);
    body->addLayout(phoneRow);
    return f;
}

// Tells the first of name, email and phone that is empty; false then.
bool contactComplete(const QString &name, const QString &email, const QString &phone)
{
    if (name.isEmpty()) {
        notice::error(QStringLiteral("Please enter staff name"));
        return false;
    }
    if (email.isEmpty()) {
        notice::error(QStringLiteral("Please enter email address"));
        return false;
    }
    if (phone.isEmpty()) {
        notice::error(QStringLiteral("Please enter phone number"));
        return false;
    }
    return true;
}

QHBoxLayout *dialogTitle(ui::Glyph icon, const QString &text)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(new ui::IconLabel(icon, Theme::color(Theme::kPrimary), 22));
    auto *title = sizedLabel(text, ui::TextRole::title, QFont::ExtraBold, Theme::kTextPrimary);
    title->setObjectName(QStringLiteral("dialogTitle"));
    row->addWidget(title, 1);
    return row;
}

// The role a member cannot change: a lock, the role's badge and why.
QWidget *lockedRole(const RestaurantStaff &member)
{
    auto *locked = new PaintedBox(ui::boxLook(ui::BoxVariant::well));
    locked->setObjectName(QStringLiteral("lockedRole"));
    locked->setContentsMargins(1, 1, 1, 1); // inside the outline
    auto *lr = new QHBoxLayout(locked);
    lr->setContentsMargins(12, 10, 12, 10);
    lr->setSpacing(8);
    lr->addWidget(new ui::IconLabel(ui::Glyph::lock, Theme::color(Theme::kTextMuted), 16, ui::kFineStroke));
    lr->addWidget(_buildRoleBadge(member.roleName));
    auto *note = sizedLabel(QStringLiteral("(Your logged-in account — cannot change self role)"), ui::TextRole::caption,
                       Theme::kTextSecondary);
    note->setObjectName(QStringLiteral("lockedRoleNote"));
    note->setWordWrap(true);
    lr->addWidget(note, 1);
    return locked;
}

// "Staff Role *" of the edit dialog: a picker on the member's role, or the
// locked role (null then) for the signed-in member or one whose role stays.
QComboBox *editRoleChoice(QBoxLayout *body, const RestaurantStaff &member, const SessionStore &session)
{
    body->addWidget(_modalLabel(QStringLiteral("Staff Role *")));
    if (member.isSelf || !member.canChangeRole) {
        body->addWidget(lockedRole(member));
        return nullptr;
    }
    QStringList choices = !session.roleNames.value().isEmpty() ? session.roleNames.value() : RestaurantStaffView::kRoles;
    if (!choices.contains(member.roleName))
        choices.prepend(member.roleName);
    QComboBox *roles = formPicker(QStringLiteral("rolePicker"));
    roles->setMinimumHeight(44);
    fillRoles(roles, choices, member.roleName);
    body->addWidget(roles);
    return roles;
}

} // namespace

StaffMemberDialog::StaffMemberDialog(QWidget *context, PeopleStore &people, SessionStore &session,
                                     NavigationStore &navigation, std::optional<RestaurantStaff> member)
    : CappedDialog(context, {.minCardWidth = 300, .maxCardWidth = 480, .widthFactor = 0.94}, 0.9), _people(people),
      _session(session), _navigation(navigation)
{
    if (member)
        _buildEditForm(*member);
    else
        _buildAddForm();
}

void StaffMemberDialog::_buildAddForm()
{
    setObjectName(QStringLiteral("addStaffDialog"));
    topLayout()->addLayout(dialogTitle(ui::Glyph::personAdd, QStringLiteral("Add Staff Member")));
    auto *body = bodyLayout();
    body->setSpacing(8);

    const ContactFields contact = addContactFields(body, nullptr);
    body->addWidget(_modalLabel(QStringLiteral("Login Password *")));
    auto *password = passwordField(QStringLiteral("passwordField"), QStringLiteral("Enter login password"));
    body->addWidget(password);
    const std::shared_ptr<QString> selected = _addRoleChoice(body);

    auto *save = ui::button(QStringLiteral("Save Staff"), ui::ButtonVariant::primary);
    save->setObjectName(QStringLiteral("saveButton"));
    bottomLayout()->addLayout(ui::cancelAndConfirm(this, save));

    QPointer<CappedDialog> guard(this);
    connect(save, &QPushButton::clicked, this, [=, this, intent = WriteIntent()] {
        const QString n = contact.name->text().trimmed();
        const QString e = contact.email->text().trimmed();
        const QString p = contact.phone->text().trimmed();
        const QString pw = password->text().trimmed();
        if (!contactComplete(n, e, p))
            return;
        if (pw.isEmpty()) {
            notice::error(QStringLiteral("Please enter login password"));
            return;
        }
        if (selected->isEmpty()) {
            notice::error(QStringLiteral("Please choose a staff role"));
            return;
        }
        // The dialog stays, with what was typed, until the backend accepted the
        // member; only then does the role matrix open on the member's role.
        saveStaff(guard, save, _people, _session, _navigation,
                  {.email = e, .name = n, .password = pw, .phone = p, .phoneCode = contact.code->currentText(),
                   .role = *selected},
                  true, intent);
    });
}

std::shared_ptr<QString> StaffMemberDialog::_addRoleChoice(QVBoxLayout *body)
{
    body->addWidget(_modalLabel(QStringLiteral("Staff Role *")));
    auto *roles = formPicker(QStringLiteral("rolePicker"));
    roles->setMinimumHeight(44);
    body->addWidget(roles);

    // No role is preselected: a member added without choosing one would get
    // whatever came first, the most privileged role included. The choices
    // follow the session's role names while the dialog is open; a selection
    // missing from new choices stays selectable as the first entry.
    roles->setPlaceholderText(QStringLiteral("Choose a role"));
    auto choices = [session = &_session] {
        const QStringList names = session->roleNames.value();
        return names.isEmpty() ? RestaurantStaffView::kRoles : names;
    };
    auto selected = std::make_shared<QString>();
    auto refill = [roles, choices, selected] {
        QStringList list = choices();
        if (!selected->isEmpty() && !list.contains(*selected))
            list.prepend(*selected);
        fillRoles(roles, list, *selected);
    };
    refill();
    connect(roles, &QComboBox::activated, this, [roles, selected](int index) { *selected = roles->itemText(index); });
    auto notifier = std::make_shared<QPropertyNotifier>(_session.roleNames.addNotifier(refill));
    // The notifier lives until the dialog finishes (captured by the connection).
    connect(this, &QDialog::finished, this, [notifier]() mutable { notifier.reset(); });
    return selected;
}

void StaffMemberDialog::_buildEditForm(const RestaurantStaff &member)
{
    setObjectName(QStringLiteral("editStaffDialog"));
    topLayout()->addLayout(dialogTitle(ui::Glyph::pencil, QStringLiteral("Edit Staff Member")));
    auto *body = bodyLayout();
    body->setSpacing(8);

    const ContactFields contact = addContactFields(body, &member);

    QComboBox *roles = editRoleChoice(body, member, _session);

    body->addWidget(_modalLabel(QStringLiteral("New Password (Optional)")));
    auto *password = passwordField(QStringLiteral("passwordField"), QStringLiteral("Leave blank to keep existing password"));
    body->addWidget(password);
    body->addWidget(sizedLabel(QStringLiteral("Leave blank to keep existing password"), ui::TextRole::badge, QFont::Medium,
                          Theme::kTextMuted));

    auto *save = ui::button(QStringLiteral("Update Staff"), ui::ButtonVariant::primary);
    save->setObjectName(QStringLiteral("saveButton"));
    bottomLayout()->addLayout(ui::cancelAndConfirm(this, save));

    QPointer<CappedDialog> guard(this);
    const QString id = member.id;
    const QString ownRole = member.roleName;
    // A role left as it was goes back as the record names it.
    const QString storedRole = member.roleWord.isEmpty() ? member.roleName : member.roleWord;
    connect(save, &QPushButton::clicked, this, [=, this, intent = WriteIntent()] {
        const QString n = contact.name->text().trimmed();
        const QString e = contact.email->text().trimmed();
        const QString p = contact.phone->text().trimmed();
        if (!contactComplete(n, e, p))
            return;
        saveStaff(guard, save, _people, _session, _navigation,
                  {.email = e,
                   .id = id,
                   .name = n,
                   .password = password->text().trimmed(),
                   .phone = p,
                   .phoneCode = contact.code->currentText(),
                   .role = roles && roles->currentText() != ownRole ? roles->currentText() : storedRole},
                  false, intent);
    });
}

} // namespace dinevo
