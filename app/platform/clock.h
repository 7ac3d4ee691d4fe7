#pragma once
// The terminal's notion of "now". Everything that stamps a record with the
// current time or measures an age (readers' fallbacks, due dates) asks here,
// so tests can pin the moment.

#include <QDateTime>

#include <functional>

namespace dinevo {

class Clock {
public:
    // The current local time, or the override's answer when one is set.
    static QDateTime now();

    // Tests: answer every now() with this function / this fixed instant.
    static void setOverride(std::function<QDateTime()> provider);
    static void setFixed(const QDateTime &instant);
    // Back to the system clock.
    static void reset();
};

// RAII guard for tests: pins the clock for a scope and restores it after.
class ScopedClockOverride {
public:
    explicit ScopedClockOverride(const QDateTime &instant) { Clock::setFixed(instant); }
    ~ScopedClockOverride() { Clock::reset(); }
    ScopedClockOverride(const ScopedClockOverride &) = delete;
    ScopedClockOverride &operator=(const ScopedClockOverride &) = delete;
};

} // namespace dinevo
