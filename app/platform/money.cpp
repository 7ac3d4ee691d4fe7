#include "platform/money.h"

#include <cmath>
#include <limits>

namespace dinevo::Money {

namespace {

const QString kRupee = QStringLiteral("₹");

// The largest magnitude kept exact in hundredths; beyond it (and for NaN or
// infinity, which no amount should be) the text is clamped rather than wrapped.
constexpr double kLimit = 9.0e15;

// The value scaled by 10^decimals and rounded half away from zero; non-finite
// gives 0.
qint64 scaled(double value, int decimals)
{
    if (!std::isfinite(value))
        return 0;
    const double s = std::round(value * std::pow(10.0, decimals));
    if (std::abs(s) >= kLimit)
        return s < 0 ? -qint64(kLimit) : qint64(kLimit);
    return static_cast<qint64>(s);
}

// "-" when the rounded value is below zero (never for "0.00").
QString sign(qint64 rounded)
{
    return rounded < 0 ? QStringLiteral("-") : QString();
}

// The magnitude of a value in hundredths: whole part grouped or not, then
// ".dd".
QString twoDecimals(qint64 cents, bool grouped)
{
    const qint64 magnitude = cents < 0 ? -cents : cents;
    const qint64 whole = magnitude / 100;
    const int fraction = int(magnitude % 100);
    return (grouped ? groupedDigits(whole) : QString::number(whole)) + QLatin1Char('.')
           + QStringLiteral("%1").arg(fraction, 2, 10, QLatin1Char('0'));
}

} // namespace

QString groupedDigits(qint64 value)
{
    const bool negative = value < 0;
    const quint64 magnitude = negative ? quint64(-(value + 1)) + 1 : quint64(value);
    const QString digits = QString::number(magnitude);
    QString out;
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        const int after = n - i - 1; // digits still to come
        out += digits.at(i);
        // a comma before the last three digits, then before every pair
        if (after >= 3 && (after & 1))
            out += QLatin1Char(',');
    }
    return negative ? QStringLiteral("-") + out : out;
}

QString amount(double value)
{
    const qint64 cents = scaled(value, 2);
    return sign(cents) + kRupee + twoDecimals(cents, true);
}

QString chartLabel(double value)
{
    const qint64 whole = scaled(value, 0);
    const qint64 magnitude = whole < 0 ? -whole : whole;
    if (magnitude < 1000)
        return sign(whole) + kRupee + QString::number(magnitude);
    const double thousands = std::abs(value) / 1000.0;
    QString text;
    if (thousands < 10) {
        const qint64 tenths = scaled(thousands, 1);
        text = QString::number(tenths / 10);
        if (tenths % 10 != 0)
            text += QLatin1Char('.') + QString::number(tenths % 10);
    } else {
        text = QString::number(scaled(thousands, 0));
    }
    return sign(whole) + kRupee + text + QLatin1Char('k');
}

QString printed(double value, int room)
{
    const qint64 cents = scaled(value, 2);
    const QString grouped = sign(cents) + twoDecimals(cents, true);
    if (room < 0 || grouped.size() <= room)
        return grouped;
    return sign(cents) + twoDecimals(cents, false);
}

QString plain(double value)
{
    const qint64 cents = scaled(value, 2);
    return sign(cents) + twoDecimals(cents, false);
}

} // namespace dinevo::Money
