#include "restaurant/controllers/permission_denied_dialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace dinevo {

namespace {
constexpr auto kRed = "#DC2626";
constexpr auto kRedTint = "rgba(220, 38, 38, 0.12)";
} // namespace

PermissionDeniedDialog::PermissionDeniedDialog(QWidget *parent, const QString &permission) : QDialog(parent)
{
    setObjectName(QStringLiteral("PermissionDeniedDialog"));
    setModal(true);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Access Denied"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(16);

    auto *titleRow = new QHBoxLayout;
    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("PermissionDeniedIcon"));
    icon->setFixedSize(40, 40);
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(22, 22));
    icon->setStyleSheet(QStringLiteral("background: %1; border-radius: 20px;").arg(QLatin1String(kRedTint)));
    auto *title = new QLabel(QStringLiteral("Access Denied"), this);
    title->setObjectName(QStringLiteral("PermissionDeniedTitle"));
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.2);
    title->setFont(titleFont);
    titleRow->addWidget(icon);
    titleRow->addSpacing(12);
    titleRow->addWidget(title, 1);
    layout->addLayout(titleRow);

    auto *body = new QLabel(bodyText(permission), this);
    body->setObjectName(QStringLiteral("PermissionDeniedBody"));
    body->setWordWrap(true);
    body->setTextFormat(Qt::PlainText);
    layout->addWidget(body);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("PermissionDeniedOk"));
    ok->setStyleSheet(QStringLiteral("QPushButton { color: %1; font-weight: 600; border: none; padding: 6px 16px; }")
                          .arg(QLatin1String(kRed)));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(ok);
    layout->addLayout(buttons);

    // A click outside the dialog closes it too.
    qApp->installEventFilter(this);
}

QString PermissionDeniedDialog::bodyText(const QString &permission)
{
    return QStringLiteral("You do not have permission to perform this action.\n\nRequired: ") + permission
        + QStringLiteral("\n\nPlease contact your Restaurant Admin.");
}

PermissionDeniedDialog *PermissionDeniedDialog::present(QWidget *context, const QString &permission)
{
    QWidget *parent = context ? context->window() : nullptr;
    auto *dialog = new PermissionDeniedDialog(parent, permission);
    dialog->open();
    return dialog;
}

bool PermissionDeniedDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && isVisible()) {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && widget->window() != this) {
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace dinevo
