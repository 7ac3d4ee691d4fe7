#pragma once
// Runs a piece of work once on the next event-loop turn, however often it is
// asked for before then. Screens use it to rebuild once after many changes:
//
//   CoalescedCall _rebuildCall{this, [this] { _rebuild(); }};   // a member
//   _rebuildCall.schedule();                                     // on every change
//
// The work runs in the context object's thread and never after the context is
// gone; the call must be a member of (or outlive) the context.

#include <functional>

class QObject;

namespace dinevo {

class CoalescedCall {
public:
    CoalescedCall(QObject *context, std::function<void()> work);
    CoalescedCall(const CoalescedCall &) = delete;
    CoalescedCall &operator=(const CoalescedCall &) = delete;

    void schedule();
    // Drops a scheduled run (the caller did the work itself).
    void cancel() { _pending = false; }
    bool isPending() const { return _pending; }

private:
    QObject *_context;
    std::function<void()> _work;
    bool _pending = false;
};

} // namespace dinevo
