#pragma once
// A confirmation over the window: the title, the message (it wraps; the
// label is named "deleteMessage") and, at the right end, the keep and the
// confirm buttons. What the buttons do is the caller's.
//
//   const ui::Confirmation c = ui::confirmOverlay(this, {.name = QStringLiteral("DeleteAreaDialog"),
//                                                        .title = QStringLiteral("Delete Area?"),
//                                                        .message = message});
//   connect(c.confirm, &QPushButton::clicked, c.dialog, [d = c.dialog] { … d->done(1); });
//   ui::openOverlay(c.dialog);

#include "widgets/ui/looks.h"
#include "widgets/ui/overlay_sheet.h"

#include <QString>

class QPushButton;
class QWidget;

namespace dinevo::ui {

struct ConfirmSpec {
    QString name;
    OverlayOptions options;
    QString title;
    QString message;
    QString keepText = QStringLiteral("Cancel");
    QString keepName = QStringLiteral("cancelButton");
    QString confirmText = QStringLiteral("Delete");
    QString confirmName = QStringLiteral("confirmDeleteButton");
    ButtonVariant confirmVariant = ButtonVariant::danger;
};
struct Confirmation {
    OverlayDialog *dialog;
    QPushButton *keep;    // outlined
    QPushButton *confirm; // of confirmVariant
};
Confirmation confirmOverlay(QWidget *context, const ConfirmSpec &spec);

} // namespace dinevo::ui
