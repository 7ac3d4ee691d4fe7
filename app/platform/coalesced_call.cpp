/*
 * Folds repeated schedule() calls into one zero-delay timer, with _pending both blocking repeats
 * and marking a cancelled run.
 */
#include "platform/coalesced_call.h"

#include <QTimer>

namespace dinevo {

CoalescedCall::CoalescedCall(QObject *context, std::function<void()> work)
    : _context(context), _work(std::move(work))
{
}

void CoalescedCall::schedule()
{
    if (_pending)
        return;
    _pending = true;
    QTimer::singleShot(0, _context, [this] {
        if (!_pending)
            return; // cancelled meanwhile
        // Cleared before the work runs, so work that calls schedule() gets another turn.
        _pending = false;
        _work();
    });
}

} // namespace dinevo
