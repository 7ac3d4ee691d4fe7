#include "platform/clock.h"

namespace dinevo {

namespace {
std::function<QDateTime()> &overrideSlot()
{
    static std::function<QDateTime()> slot;
    return slot;
}
} // namespace

QDateTime Clock::now()
{
    if (const auto &provider = overrideSlot())
        return provider();
    // Reading the local time looks the time zone up each time, and a busy
    // reply makes thousands of records within a few milliseconds: one reading
    // serves a whole millisecond.
    thread_local qint64 lastMs = -1;
    thread_local QDateTime last;
    const qint64 ms = QDateTime::currentMSecsSinceEpoch();
    if (ms != lastMs) {
        last = QDateTime::fromMSecsSinceEpoch(ms);
        lastMs = ms;
    }
    return last;
}

void Clock::setOverride(std::function<QDateTime()> provider) { overrideSlot() = std::move(provider); }

void Clock::setFixed(const QDateTime &instant)
{
    overrideSlot() = [instant] { return instant; };
}

void Clock::reset() { overrideSlot() = nullptr; }

} // namespace dinevo
