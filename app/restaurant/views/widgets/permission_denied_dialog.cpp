/*
 * Builds and opens the alert for a missing permission. spec() fixes the look, the constructor adds
 * the body text to the frame and gives its parts their own object names, and present() creates and
 * opens one. installAsDefault() registers present() as the handler for denials, so code that
 * reports one needs no knowledge of this class.
 */
#include "restaurant/views/widgets/permission_denied_dialog.h"


#include "platform/theme.h"
#include "shell/permission_guard.h"
#include "widgets/ui/button.h"
#include "widgets/ui/text.h"

#include <QLabel>
#include <QVBoxLayout>

namespace dinevo {

namespace {
ui::DialogSpec spec()
{
    return {.name = QStringLiteral("PermissionDeniedDialog"),
            .title = QStringLiteral("Access Denied"),
            .glyph = ui::Glyph::shieldBlocked,
            .glyphColour = Theme::color(Theme::kError),
            .glyphFill = Theme::color(Theme::kError, 0.12),
            .cancelText = QString(),
            .actionText = QStringLiteral("OK"),
            .actionName = QStringLiteral("PermissionDeniedOk"),
            .actionVariant = ui::ButtonVariant::danger,
            .actionAccepts = true,
            .width = 400,
            .barrierDismissible = true};
}
} // namespace

PermissionDeniedDialog::PermissionDeniedDialog(QWidget *context, const QString &permission)
    : ui::DialogFrame(context, spec())
{
    titleLabel()->setObjectName(QStringLiteral("PermissionDeniedTitle"));
    // The frame names its glyph "dialogGlyph", so it is found by that name before being given a
    // new one; without such a child the step is skipped.
    if (auto *glyph = findChild<QWidget *>(QStringLiteral("dialogGlyph")))
        glyph->setObjectName(QStringLiteral("PermissionDeniedIcon"));
    auto *body = ui::label(bodyText(permission), ui::TextRole::body);
    body->setObjectName(QStringLiteral("PermissionDeniedBody"));
    body->setWordWrap(true);
    // The local label hides the body() method, so the layout is reached through this.
    this->body()->addWidget(body);
    actionButton()->setMinimumWidth(96);
    // Queued: the deletion is then posted from the event loop, which also
    // carries it out when the dialog finished outside any running loop.
    connect(this, &QDialog::finished, this, &QObject::deleteLater, Qt::QueuedConnection);
}

QString PermissionDeniedDialog::bodyText(const QString &permission)
{
    return QStringLiteral("You do not have permission to perform this action.\n\nRequired: ") + permission
        + QStringLiteral("\n\nPlease contact your Restaurant Admin.");
}

PermissionDeniedDialog *PermissionDeniedDialog::present(QWidget *context, const QString &permission)
{
    auto *dialog = new PermissionDeniedDialog(context, permission);
    // open() returns at once, so the caller gets the pointer while the alert is still up; it is
    // valid only until the dialog deletes itself after finishing.
    dialog->open();
    dialog->raise();
    return dialog;
}

void PermissionDeniedDialog::installAsDefault()
{
    // The returned pointer can be dropped here because the dialog handles its own deletion.
    setDefaultPermissionDeniedPresenter(
        [](QWidget *context, const QString &permission) { present(context, permission); });
}

} // namespace dinevo
