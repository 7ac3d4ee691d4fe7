/*
 * Keeps one process-wide atomic flag, so threads can read and set it without a lock.
 */
#include "platform/motion.h"

#include <atomic>

namespace dinevo::Motion {

namespace {
std::atomic<bool> g_enabled{true};
}

bool enabled()
{
    return g_enabled.load();
}

void setEnabled(bool enabled)
{
    g_enabled.store(enabled);
}

} // namespace dinevo::Motion
