#pragma once
// Waits for a coroutine on the running event loop, with a deadline, so a
// hung request fails the test instead of the whole run.

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <qcoro/qcorotask.h>

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <type_traits>
#include <stdexcept>

namespace dinevo::test {

inline constexpr int kDefaultDeadlineMs = 10000;

// Spins the event loop until pred() holds or the deadline passes.
template <class Pred> bool spinUntil(Pred pred, int ms = kDefaultDeadlineMs)
{
    QDeadlineTimer deadline(ms);
    while (!pred()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Lets queued work (single-shot timers, posted events) run for a moment.
// On a busy machine the moment can pass before the work queued in it has run,
// so afterwards the queue is drained: whatever is already due (posted events,
// zero timers, rebuilds they schedule) runs, for up to another second.
inline void settle(int ms = 0)
{
    QDeadlineTimer deadline(ms);
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    } while (!deadline.hasExpired());
    QDeadlineTimer cap(1000);
    while (!cap.hasExpired() && QAbstractEventDispatcher::instance()
           && QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents)) {
    }
}

namespace detail {
template <class T> struct AwaitState {
    std::optional<T> result;
    bool done = false;
};
template <> struct AwaitState<void> {
    bool done = false;
};

// Owns the task and the shared state, so a late finish after a missed
// deadline touches nothing that has gone away.
template <class T>
QCoro::Task<void> drive(QCoro::Task<T> task, std::shared_ptr<AwaitState<T>> state)
{
    if constexpr (std::is_void_v<T>)
        co_await task;
    else
        state->result.emplace(co_await task);
    state->done = true;
}
} // namespace detail

template <class T> T await(QCoro::Task<T> task, int ms = kDefaultDeadlineMs)
{
    auto state = std::make_shared<detail::AwaitState<T>>();
    detail::drive(std::move(task), state);
    if (!spinUntil([&] { return state->done; }, ms))
        throw std::runtime_error("coroutine did not finish before its deadline");
    if constexpr (!std::is_void_v<T>)
        return std::move(*state->result);
}

} // namespace dinevo::test
