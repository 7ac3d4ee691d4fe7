#pragma once
// Work a widget starts and must not outlive, when the caller also wants to
// wait for it: like QCoro::connect(task, context, callback), the callback
// runs only while context still exists, but the returned task can be
// awaited and completes once the callback ran (or was skipped because the
// context is gone). The callback takes the task's value or nothing. An
// exception of the task reaches the awaiting caller.
//
//   co_await awaitableConnect(controller->pos().sendWhatsAppBillLiveApi(id), this, [this] { _redraw(); });

#include <QObject>
#include <QPointer>
#include <qcoro/qcorotask.h>

#include <type_traits>
#include <utility>

namespace dinevo {

template <typename T, typename Callback>
QCoro::Task<void> awaitableConnect(QCoro::Task<T> task, QObject *context, Callback callback)
{
    const QPointer<QObject> alive(context);
    if constexpr (std::is_void_v<T>) {
        co_await std::move(task);
        if (alive)
            callback();
    } else {
        T value = co_await std::move(task);
        if (!alive)
            co_return;
        if constexpr (std::is_invocable_v<Callback, T>)
            callback(std::move(value));
        else
            callback();
    }
}

} // namespace dinevo
