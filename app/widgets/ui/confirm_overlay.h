#pragma once
// A confirmation over the window: the title, the message (it wraps; the
// label is named "deleteMessage") and, at the right end, the keep and the
// confirm buttons. What the buttons do is the caller's; askToConfirm()
// opens one and answers whether the confirm button was pressed.
//
//   const ui::Confirmation c = ui::confirmOverlay(this, {.name = QStringLiteral("DeleteAreaDialog"),
//                                                        .title = QStringLiteral("Delete Area?"),
//                                                        .message = message});
//   connect(c.confirm, &QPushButton::clicked, c.dialog, [d = c.dialog] { … d->done(1); });
//   ui::openOverlay(c.dialog);
//
//   if (co_await ui::askToConfirm(this, {.name = …, .title = …, .message = …, .alert = true}))
//       …

#include "widgets/ui/looks.h"
#include "widgets/ui/overlay_sheet.h"

#include <QString>
#include <qcoro/qcorotask.h>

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
    QString titleName;
    QString messageName = QStringLiteral("deleteMessage");
    // The alert form: a rounder card that takes most of a narrow window, the
    // title in the error colour when the confirm is a danger one (after the
    // warning mark when asked), a 13.5 px message and 13 px buttons at least
    // 96 wide.
    bool alert = false;
    bool warningMark = false;
};
struct Confirmation {
    OverlayDialog *dialog;
    QPushButton *keep;    // outlined
    QPushButton *confirm; // of confirmVariant
};
Confirmation confirmOverlay(QWidget *context, const ConfirmSpec &spec);
// Opens the confirmation and answers true only for its confirm button; the
// keep button, a tap outside or Escape answer false.
QCoro::Task<bool> askToConfirm(QWidget *context, ConfirmSpec spec);

} // namespace dinevo::ui
