/*
 * Makes three kinds of closing row for dialogs, each with a dismiss button already connected to
 * reject. The confirming button is left for the caller to connect. The first function puts its row
 * into the dialog's card itself; the other two return a row that the caller must add to a layout.
 */
#include "widgets/ui/dialog_buttons.h"

#include "platform/theme.h"
#include "widgets/overlay_dialog.h"
#include "widgets/ui/button.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace dinevo::ui {

Button *addDialogButtons(OverlayDialog *dialog, const QString &dismissText, const QString &dismissName,
                         const QString &actionText, const QString &actionName, ButtonVariant actionVariant)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    auto *dismiss = button(dismissText, ButtonVariant::outline, std::nullopt, dismissName);
    auto *action = button(actionText, actionVariant, std::nullopt, actionName);
    row->addWidget(dismiss);
    row->addWidget(action);
    dialog->cardLayout()->addLayout(row);
    // The guard turns null once the dialog is gone, and the dialog as context also ends the
    // connection with it.
    QPointer<OverlayDialog> guard(dialog);
    QObject::connect(dismiss, &QPushButton::clicked, dialog, [guard] {
        if (guard)
            guard->reject();
    });
    return action;
}

QHBoxLayout *cancelAndConfirm(QDialog *dialog, QPushButton *confirm)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(Theme::kSpace12);
    auto *cancel = button(QStringLiteral("Cancel"), ButtonVariant::outline, std::nullopt, QStringLiteral("cancelButton"));
    // Equal stretch on both buttons makes them share the width, whatever their texts.
    row->addWidget(cancel, 1);
    row->addWidget(confirm, 1);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return row;
}

DialogFoot dialogFoot(QDialog *dialog, const QString &cancelName, const QString &actionText,
                      const QString &actionName, QWidget *parent)
{
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    auto *cancel = new Button(QStringLiteral("Cancel"), ButtonVariant::ghost, ButtonSize::medium, parent);
    // Starts from the look the button already has, so only the padding changes.
    ButtonLook flat = cancel->look();
    flat.padding = 4;
    cancel->setLook(flat);
    cancel->setObjectName(cancelName);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    row->addWidget(cancel);
    auto *action = new Button(actionText, ButtonVariant::primary, ButtonSize::medium, parent);
    action->setObjectName(actionName);
    row->addWidget(action);
    // With a null parent the buttons get one when the row joins a widget's layout.
    return {row, cancel, action};
}

} // namespace dinevo::ui
