#include "widgets/ui/dialog_buttons.h"

#include "widgets/overlay_dialog.h"
#include "widgets/ui/button.h"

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
    QPointer<OverlayDialog> guard(dialog);
    QObject::connect(dismiss, &QPushButton::clicked, dialog, [guard] {
        if (guard)
            guard->reject();
    });
    return action;
}

} // namespace dinevo::ui
