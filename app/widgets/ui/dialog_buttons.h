#pragma once
// The closing row of a dialog built on an OverlayDialog of its own (one
// that is not a DialogFrame): at the right end an outline button that
// dismisses the dialog, then the action in its variant. The action is
// returned for the caller to connect.
//
//   auto *remove = ui::addDialogButtons(dialog, QStringLiteral("Cancel"), QStringLiteral("cancelButton"),
//                                       QStringLiteral("Delete"), QStringLiteral("deleteButton"),
//                                       ui::ButtonVariant::danger);
//   connect(remove, &QPushButton::clicked, dialog, [dialog] { … dialog->accept(); });

#include "widgets/ui/looks.h"

#include <QString>

class QDialog;
class QHBoxLayout;
class QPushButton;

namespace dinevo {
class OverlayDialog;
}

namespace dinevo::ui {

class Button;

// Appends the row to the dialog's card layout; the dismiss button rejects
// the dialog.
Button *addDialogButtons(OverlayDialog *dialog, const QString &dismissText, const QString &dismissName,
                         const QString &actionText, const QString &actionName,
                         ButtonVariant actionVariant = ButtonVariant::primary);

// The closing row of a confirmation laid out by hand: "Cancel" (an outline
// button named "cancelButton"; it rejects the dialog) and confirm side by
// side, 12 px apart, sharing the width.
QHBoxLayout *cancelAndConfirm(QDialog *dialog, QPushButton *confirm);

} // namespace dinevo::ui
