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
    return QDateTime::currentDateTime();
}

void Clock::setOverride(std::function<QDateTime()> provider) { overrideSlot() = std::move(provider); }

void Clock::setFixed(const QDateTime &instant)
{
    overrideSlot() = [instant] { return instant; };
}

void Clock::reset() { overrideSlot() = nullptr; }

} // namespace dinevo
