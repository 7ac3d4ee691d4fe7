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
//
//   const auto foot = ui::dialogFoot(dialog, QStringLiteral("noteCancel"), QStringLiteral("Save Note"),
//                                    QStringLiteral("noteSave"), card);
//   layout->addLayout(foot.row);

#include "widgets/ui/button.h"
#include "widgets/ui/looks.h"

#include <QString>

class QDialog;
class QHBoxLayout;
class QPushButton;

namespace dinevo {
class OverlayDialog;
}

namespace dinevo::ui {

// Appends the row to the dialog's card layout; the dismiss button rejects
// the dialog.
Button *addDialogButtons(OverlayDialog *dialog, const QString &dismissText, const QString &dismissName,
                         const QString &actionText, const QString &actionName,
                         ButtonVariant actionVariant = ButtonVariant::primary);

// A small dialog's foot row: at the right end a flat "Cancel" (a ghost
// button as narrow as its text) that rejects the dialog, then the primary
// action. Further buttons may go in at the row's left end.
struct DialogFoot {
    QHBoxLayout *row;
    Button *cancel;
    Button *action;
};
DialogFoot dialogFoot(QDialog *dialog, const QString &cancelName, const QString &actionText,
                      const QString &actionName, QWidget *parent = nullptr);

// The closing row of a confirmation laid out by hand: "Cancel" (an outline
// button named "cancelButton"; it rejects the dialog) and confirm side by
// side, 12 px apart, sharing the width.
QHBoxLayout *cancelAndConfirm(QDialog *dialog, QPushButton *confirm);

} // namespace dinevo::ui
