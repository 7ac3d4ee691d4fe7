#pragma once
// The questions a POS submission leaves to the cashier, asked on the kit's
// dialog frame, and the answers handed back to the POS store. The cart's
// KOT and Bill and the payment dialog's settlement send through here; the
// store itself asks nobody.
//
//   const std::optional<Json> reply = co_await pos::submitAsking(pos, {QStringLiteral("kot")});

#include "restaurant/controllers/stores/pos_store.h"

#include "platform/json.h"
#include "widgets/ui/looks.h"

#include <QString>
#include <qcoro/qcorotask.h>

#include <optional>

class QWidget;

namespace dinevo::ui {
class DialogFrame;
}

namespace dinevo::pos {

// A question on the kit's dialog frame: the title, the message (named
// "deleteMessage") and, at the right end, the keep and confirm buttons.
// Keep leaves it with 0, confirm with 1. Opened without waiting, it deletes
// itself once finished.
ui::DialogFrame *question(QWidget *context, const QString &name, const QString &title, const QString &message,
                          const QString &keepText, const QString &keepName, const QString &confirmText,
                          const QString &confirmName, ui::ButtonVariant confirmVariant, bool barrierDismissible);

// A yes/no question over the active window ("cashierQuestionDialog"); true
// for yes. Dismissing it is a no.
QCoro::Task<bool> askYesNo(QString title, QString message, QString yesText, QString noText);

// Sends as PosStore::submitPosOrderApi does and says what came of each
// answer as it arrives (submit_outcome.h); each question the submission
// leaves is asked ("Yes, it is" / "No, send again" whether the order was
// received, "Send as new order" / "Not now" for an order no longer open) and
// its answer handed back, until the submission ends. Its reply, or none.
QCoro::Task<std::optional<Json>> submitAsking(PosStore &pos, QStringList actions, SubmitOrderOptions options = {});

} // namespace dinevo::pos
