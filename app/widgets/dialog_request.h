#pragma once
// The request that a dialog's button starts (a save, a delete): the button
// waits, disabled, for the reply, so one press sends one request; when the
// request succeeded and the dialog is still open, the dialog is accepted.
//
//   if (co_await DialogRequest::run(dialog, save, [&] { return controller->saveThing(form); }))
//       notice::success(…);

#include <QPointer>
#include <QPushButton>

#include <qcoro/qcorotask.h>

namespace dinevo::DialogRequest {

// request() gives the QCoro::Task<bool> of the request; it is called once the
// button is disabled. True when the request succeeded and closed the dialog.
template <class Dialog, class Request>
QCoro::Task<bool> run(QPointer<Dialog> dialog, QPointer<QPushButton> button, Request request)
{
    if (button)
        button->setEnabled(false);
    const bool ok = co_await request();
    if (button)
        button->setEnabled(true);
    if (!ok || !dialog || !dialog->isVisible())
        co_return false;
    dialog->accept();
    co_return true;
}

} // namespace dinevo::DialogRequest
