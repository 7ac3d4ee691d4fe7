#pragma once
// Waits for a coroutine on the running event loop, with a deadline, so a
// hung request fails the test instead of the whole run.

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <qcoro/qcorotask.h>

#include "platform/network_activity.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <optional>
#include <type_traits>
#include <stdexcept>
#include <string>

namespace dinevo::test {

inline constexpr int kDefaultDeadlineMs = 10000;

// Runs what is due, then sleeps until more comes (a reply, a timer) or ms
// pass. Sleeping instead of polling leaves the processor to the work being
// waited for, which matters on a loaded machine.
inline void runEventsOrWait(int ms)
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    auto *dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher || ms <= 0)
        return;
    QTimer wake;
    wake.setSingleShot(true);
    wake.start(ms);
    dispatcher->processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

// Spins the event loop until pred() holds or the deadline passes.
template <class Pred> bool spinUntil(Pred pred, int ms = kDefaultDeadlineMs)
{
    QDeadlineTimer deadline(ms);
    while (!pred()) {
        if (deadline.hasExpired())
            return false;
        runEventsOrWait(int(std::clamp<qint64>(deadline.remainingTime(), 0, 10)));
    }
    return true;
}

// Replies a FixtureBackend holds for the test (defined with the fixture).
int heldRepliesInAll();

// Whether the application has no network reply under way, apart from replies
// the test holds on purpose.
inline bool networkIdle()
{
    return NetworkActivity::inFlight() <= heldRepliesInAll();
}

inline constexpr int kSettleDeadlineMs = 15000;

// Lets the application finish what it has started: the event loop runs
// until no network reply of the application is under way (held replies
// aside) and nothing already due is left to run: posted events, zero timers,
// the rebuilds they schedule, and the one-millisecond timers the widgets use
// for "the turn after the posted repaint". It waits for conditions, not for a
// time, so an assertion after it holds on a slow machine as on a fast one.
// Waiting stops after a long deadline.
//
// settle(ms) first runs the event loop for ms; only a test that means to let
// time pass (an animation, a resend that must not come) asks for that.
inline void settle(int ms = 0)
{
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired())
        runEventsOrWait(int(std::clamp<qint64>(deadline.remainingTime(), 0, 5)));
    QDeadlineTimer cap(kSettleDeadlineMs);
    bool nextTurnRun = false;
    for (;;) {
        QDeadlineTimer drain(std::min<qint64>(1000, std::max<qint64>(cap.remainingTime(), 0)));
        while (!drain.hasExpired() && QAbstractEventDispatcher::instance()
               && QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents)) {
        }
        if (cap.hasExpired())
            return;
        if (networkIdle()) {
            if (nextTurnRun)
                return;
            nextTurnRun = true;
            for (QDeadlineTimer turn(2); !turn.hasExpired();)
                runEventsOrWait(int(std::clamp<qint64>(turn.remainingTime(), 0, 2)));
            continue;
        }
        runEventsOrWait(5);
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

// Assertions on a condition that becomes true by itself (a reply arrives, a
// timer fires), in the manner of QTRY_VERIFY: the event loop runs until cond
// holds, up to the default deadline; a failure names the condition.
//   EXPECT_EVENTUALLY(view->isLoaded()) << "extra text";
//   ASSERT_EVENTUALLY_EQ(backend.count("GET", "/api/v1/x"), 1);
#define DINEVO_EVENTUALLY_(cond, cond_text, fail)                                                          \
    GTEST_AMBIGUOUS_ELSE_BLOCKER_                                                               \
    if (::dinevo::test::spinUntil([&] { return static_cast<bool>(cond); }))                     \
        ;                                                                                       \
    else                                                                                        \
        fail(("Never became true within " + std::to_string(::dinevo::test::kDefaultDeadlineMs) +   \
              " ms: " + (cond_text)).c_str())
#define EXPECT_EVENTUALLY(...) DINEVO_EVENTUALLY_((__VA_ARGS__), #__VA_ARGS__, GTEST_NONFATAL_FAILURE_)
#define ASSERT_EVENTUALLY(...) DINEVO_EVENTUALLY_((__VA_ARGS__), #__VA_ARGS__, GTEST_FATAL_FAILURE_)
// As EXPECT_EQ / ASSERT_EQ, once the two sides have become equal (or the
// deadline passed: the failure then shows both values).
#define EXPECT_EVENTUALLY_EQ(a, b)                                                               \
    GTEST_AMBIGUOUS_ELSE_BLOCKER_                                                               \
    if (::dinevo::test::spinUntil([&] { return (a) == (b); }))                                  \
        ;                                                                                       \
    else                                                                                        \
        EXPECT_EQ(a, b) << "(waited " << ::dinevo::test::kDefaultDeadlineMs << " ms)"
#define ASSERT_EVENTUALLY_EQ(a, b)                                                               \
    GTEST_AMBIGUOUS_ELSE_BLOCKER_                                                               \
    if (::dinevo::test::spinUntil([&] { return (a) == (b); }))                                  \
        ;                                                                                       \
    else                                                                                        \
        ASSERT_EQ(a, b) << "(waited " << ::dinevo::test::kDefaultDeadlineMs << " ms)"
