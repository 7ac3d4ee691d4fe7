#pragma once
// The request that a dialog's button starts (a save, a delete): the button
// waits, disabled, for the reply, so one press sends one request; when the
// request succeeded and the dialog is still open, the dialog is accepted.
//
// The dialog owns the intent of its write (platform/write_intent.h) from the
// first press until it closes, and hands it to the request. When an answer
// leaves the outcome unknown (no reply, a 5xx, a reply nobody can read), the
// dialog says so on itself, its fields stay as they were sent, and the next
// press sends that same request under the same key.
//
//   const WriteIntent intent; // made with the dialog, kept by its button
//   if (co_await DialogRequest::run(dialog, save, intent, [&] { return controller->saveThing(form, intent); }))
//       notice::success(…);

#include "platform/write_intent.h"

#include <QList>
#include <QPointer>
#include <QPushButton>

#include <qcoro/qcorotask.h>

namespace dinevo::DialogRequest {

// The words the dialog shows while its write's outcome is unknown.
QString openOutcomeText();

// Shows (open) or takes away the notice of an unknown outcome on the dialog,
// just above the button's row, and locks (or frees) the dialog's fields.
void showOpenOutcome(QWidget *dialog, QWidget *button, bool open);
// The same, locking only the fields given: for a dialog whose other parts
// (a search) stay in use while its write's outcome is unknown.
void showOpenOutcome(QWidget *dialog, QWidget *button, bool open, const QList<QWidget *> &fields);

// request() gives the QCoro::Task<bool> of the request; it is called once the
// button is disabled. True when the request succeeded and closed the dialog.
template <class Dialog, class Request>
QCoro::Task<bool> run(QPointer<Dialog> dialog, QPointer<QPushButton> button, WriteIntent intent, Request request)
{
    if (button)
        button->setEnabled(false);
    const bool ok = co_await request();
    if (button)
        button->setEnabled(true);
    if (dialog)
        showOpenOutcome(dialog, button, !ok && intent.isOpen());
    if (!ok || !dialog || !dialog->isVisible())
        co_return false;
    dialog->accept();
    co_return true;
}

} // namespace dinevo::DialogRequest
