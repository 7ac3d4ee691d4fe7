#include "restaurant/views/staff/manage_role_dialog.h"

#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/controllers/stores/session_store.h"
#include "restaurant/views/widgets/outcome_notice.h"
#include "platform/notices.h"
#include "shell/permission_guard.h"
#include "widgets/dialog_request.h"
#include "widgets/ui/divider.h"
#include "widgets/ui/list_table.h"
#include "widgets/ui/surface.h"
#include "widgets/ui/button.h"
#include "widgets/ui/clear_layout.h"
#include "widgets/ui/combo_box.h"
#include "widgets/ui/icon_button.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/action_chip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <qcoro/qcorotask.h>

#include <memory>

namespace dinevo {

namespace {

using ui::sizedLabel;

// The creation of "Create Role", under the dialog's one intent: waits for the
// session store, then closes the dialog when it is still open, confirms and
// hands the new role on. While the outcome is unknown the dialog says so and
// keeps the entries as they went; the next press sends that request again.
// A role the backend took is created even when the roles read again do not
// list it yet: the dialog closes all the same (a Create pressed later would
// go under a new key and make a second role); only a listed role is handed on.
QCoro::Task<void> runCreateRole(QPointer<OverlayDialog> dialog, std::function<void(qint64)> onCreated,
                                SessionStore &session, QPointer<QPushButton> create, QString name,
                                std::optional<int> copyFrom, WriteIntent intent)
{
    // One creation at a time: the button waits for the reply.
    if (create)
        create->setEnabled(false);
    const Result<std::optional<RestaurantRole>> role = co_await session.createRoleApi(name, copyFrom, intent);
    if (create)
        create->setEnabled(true);
    if (dialog)
        DialogRequest::showOpenOutcome(dialog, create, !role && intent.isOpen());
    if (!tellOutcome(role))
        co_return; // not created: the dialog keeps its input
    if (dialog && dialog->isVisible())
        dialog->accept();
    notice::success(QStringLiteral("Role \"") + name + QStringLiteral("\" created successfully"));
    if (onCreated && *role)
        onCreated((*role)->id);
}

// A role's "Delete": the store takes the row off at once and puts it back
// when the removal is not taken; what came of it is said as it ends.
QCoro::Task<void> runDeleteRole(SessionStore &session, qint64 id)
{
    const Result<std::optional<RestaurantRole>> removed = co_await session.deleteRoleApi(int(id));
    if (!removed)
        tellFailure(removed.error());
    else
        tellSuccess((*removed ? (*removed)->name() : QStringLiteral("Role")) + QStringLiteral(" deleted"));
}

// The shield and "Manage Role".
QHBoxLayout *titleRow()
{
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(10);
    titleRow->addWidget(new ui::IconLabel(ui::Glyph::shieldCheck, Theme::color(Theme::kPrimary), 24, ui::kFineStroke));
    auto *title = sizedLabel(QStringLiteral("Manage Role"), ui::TextRole::title, QFont::ExtraBold, Theme::kTextPrimary);
    title->setObjectName(QStringLiteral("dialogTitle"));
    titleRow->addWidget(title, 1);
    return titleRow;
}

// The role table's box under the title; returns the column its rows go in.
QVBoxLayout *addRoleTable(QVBoxLayout *body)
{
    auto *table = ui::borderedBox(12);
    table->setObjectName(QStringLiteral("roleTable"));
    auto *tableCol = new QVBoxLayout(table);
    tableCol->setContentsMargins(1, 1, 1, 1);
    tableCol->setSpacing(0);
    body->addWidget(table);
    return tableCol;
}

// The table's head: "#", "ROLE" and "ACTION".
QWidget *roleTableHead()
{
    auto *head = new QWidget;
    auto *hr = new QHBoxLayout(head);
    hr->setContentsMargins(12, 8, 12, 8);
    auto *hash = ui::headerCell(QStringLiteral("#"));
    hash->setFixedWidth(30);
    hr->addWidget(hash);
    hr->addWidget(ui::headerCell(QStringLiteral("ROLE")), 1);
    hr->addWidget(ui::headerCell(QStringLiteral("ACTION"), Qt::AlignRight));
    return head;
}

// A default role's note in place of the delete button.
QLabel *defaultRoleNote()
{
    auto *note = sizedLabel(QStringLiteral("Default role can not be deleted."), ui::TextRole::caption,
                       Theme::kTextMuted);
    note->setObjectName(QStringLiteral("defaultRoleNote"));
    QFont italic = note->font();
    italic.setItalic(true);
    note->setFont(italic);
    // Wraps under itself on a narrow dialog rather than widening it.
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    note->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    return note;
}

// A role's "Delete" chip.
QPushButton *deleteRoleChip(SessionStore *session, qint64 id)
{
    auto *remove = ui::actionChip(ui::Glyph::trash, QStringLiteral("Delete"), {.destructive = true});
    remove->setObjectName(QStringLiteral("deleteRoleButton"));
    remove->setToolTip(QStringLiteral("Delete Role"));
    QObject::connect(remove, &QPushButton::clicked, remove, [remove, session, id] {
        if (enforcePermission(*session, remove, AccessAction::manageRoles))
            runDeleteRole(*session, id);
    });
    return remove;
}

// One row of the table: the role's number, its name, and its delete button
// or the note that a default role stays.
QWidget *roleTableRow(SessionStore *session, const RestaurantRole &role, int number)
{
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("roleTableRow"));
    row->setMinimumHeight(44); // rows with the note as high as rows with the button
    auto *r = new QHBoxLayout(row);
    r->setContentsMargins(12, 6, 12, 6);
    auto *numberLabel = sizedLabel(QString::number(number), ui::TextRole::strong, Theme::kTextSecondary);
    numberLabel->setFixedWidth(30);
    r->addWidget(numberLabel);
    auto *name = sizedLabel(role.name(), ui::TextRole::body, QFont::DemiBold, Theme::kTextPrimary);
    name->setObjectName(QStringLiteral("roleTableName"));
    name->setTextFormat(Qt::PlainText);
    r->addWidget(name, 1);
    if (role.isDefault)
        r->addWidget(defaultRoleNote(), 1);
    else
        r->addWidget(deleteRoleChip(session, role.id));
    return row;
}

// The table anew from the session's roles.
void fillRoleTable(QVBoxLayout *tableCol, SessionStore *session)
{
    ui::clearLayout(tableCol);
    tableCol->addWidget(roleTableHead());
    tableCol->addWidget(new ui::Divider);
    const auto roles = session->roles.value();
    for (int i = 0; i < roles.size(); ++i) {
        tableCol->addWidget(roleTableRow(session, roles[i], i + 1));
        if (i + 1 < roles.size())
            tableCol->addWidget(new ui::Divider);
    }
}

// The entries follow the roles list (a deleted role leaves it); the choice
// stays while its role is there.
void fillCopyFromChoices(ui::ComboBox *copyFrom, SessionStore *session)
{
    const QVariant chosen = copyFrom->currentData();
    const QSignalBlocker block(copyFrom);
    copyFrom->clear();
    copyFrom->addItem(QStringLiteral("Don't copy permissions"), QVariant());
    for (const auto &role : session->roles.value())
        copyFrom->addItem(role.name(), QVariant::fromValue(role.id));
    copyFrom->setCurrentIndex(chosen.isValid() ? qMax(0, copyFrom->findData(chosen)) : 0);
}

// "Add New Role" and its display name field.
QLineEdit *addNewRoleNameField(QVBoxLayout *body)
{
    body->addSpacing(8);
    body->addWidget(sizedLabel(QStringLiteral("Add New Role"), ui::TextRole::amount, Theme::kTextPrimary));
    body->addWidget(sizedLabel(QStringLiteral("Display Name *"), ui::TextRole::strong, Theme::kTextBody));
    auto *nameField = new QLineEdit;
    nameField->setObjectName(QStringLiteral("roleNameField"));
    nameField->setProperty("variant", "filled");
    nameField->setPlaceholderText(QStringLiteral("Enter Display Name"));
    body->addWidget(nameField);
    return nameField;
}

// The picker of the role whose permissions the new one copies, under its
// label; its entries are filled by the caller.
ui::ComboBox *copyFromPicker(QVBoxLayout *body)
{
    body->addWidget(sizedLabel(QStringLiteral("Copy permissions from role (optional)"), ui::TextRole::strong, Theme::kTextBody));
    auto *copyFrom = new ui::ComboBox;
    copyFrom->setMinimumHeight(44);
    copyFrom->setObjectName(QStringLiteral("copyFromPicker"));
    return copyFrom;
}

struct DialogButtons {
    QPushButton *cancel;
    QPushButton *create;
};

// "Cancel" and "Create Role", at the right of the dialog's bottom.
DialogButtons actionButtons(QVBoxLayout *bottom)
{
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(Theme::kSpace12);
    buttons->addStretch(1);
    auto *cancel = ui::button(QStringLiteral("Cancel"), ui::ButtonVariant::outline);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    auto *create = ui::button(QStringLiteral("Create Role"), ui::ButtonVariant::primary);
    create->setObjectName(QStringLiteral("createRoleButton"));
    buttons->addWidget(cancel);
    buttons->addWidget(create);
    bottom->addLayout(buttons);
    return {cancel, create};
}

} // namespace

ManageRoleDialog::ManageRoleDialog(QWidget *context, SessionStore &session,
                                   std::function<void(qint64)> onCreated)
    : CappedDialog(context, {.minCardWidth = 320, .maxCardWidth = 588, .widthFactor = 0.94}, 0.9)
{
    setObjectName(QStringLiteral("manageRoleDialog"));
    topLayout()->addLayout(titleRow());

    auto *body = bodyLayout();
    body->setSpacing(8);
    // The role table: rebuilt whenever the session's roles change.
    auto fillTable = [tableCol = addRoleTable(body), session = &session] { fillRoleTable(tableCol, session); };
    fillTable();

    QLineEdit *nameField = addNewRoleNameField(body);
    ui::ComboBox *copyFrom = copyFromPicker(body);
    auto fillCopyFrom = [copyFrom, session = &session] { fillCopyFromChoices(copyFrom, session); };
    fillCopyFrom();
    body->addWidget(copyFrom);
    auto notifier = std::make_shared<QPropertyNotifier>(session.roles.addNotifier([this, fillTable, fillCopyFrom] {
        // Deferred: the notification may come from inside a property update.
        QTimer::singleShot(0, this, [this, fillTable, fillCopyFrom] {
            fillTable();
            fillCopyFrom();
            refit();
        });
    }));
    connect(this, &QDialog::finished, this, [notifier]() mutable { notifier.reset(); });

    const DialogButtons buttons = actionButtons(bottomLayout());
    QPushButton *create = buttons.create;
    connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);

    QPointer<OverlayDialog> guard(this);
    connect(create, &QPushButton::clicked, this,
            [guard, onCreated, session = &session, create, nameField, copyFrom, intent = WriteIntent()] {
        const QString name = nameField->text().trimmed();
        if (name.isEmpty()) {
            notice::error(QStringLiteral("Please enter role name"));
            return;
        }
        const QVariant data = copyFrom->currentData();
        const std::optional<int> copy = data.isValid() ? std::optional<int>(int(data.toLongLong())) : std::nullopt;
        if (enforcePermission(*session, create, AccessAction::manageRoles))
            runCreateRole(guard, onCreated, *session, create, name, copy, intent);
    });
}

} // namespace dinevo
