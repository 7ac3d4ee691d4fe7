#include "platform/formatting.h"

#include <QStringList>

#include <cmath>
#include <limits>

namespace dinevo {

namespace {

const QString kRupee = QStringLiteral("₹");

// Hundredths of the amount, halves away from zero; non-finite gives 0.
qint64 hundredths(double amount)
{
    if (!std::isfinite(amount))
        return 0;
    const double scaled = std::round(amount * 100.0);
    if (std::abs(scaled) >= 9.0e18)
        return scaled < 0 ? std::numeric_limits<qint64>::min() / 2 : std::numeric_limits<qint64>::max() / 2;
    return static_cast<qint64>(scaled);
}

QString groupedWithFraction(qint64 cents, bool alwaysTwo)
{
    const bool negative = cents < 0;
    const quint64 magnitude = negative ? quint64(-(cents + 1)) + 1 : quint64(cents);
    const quint64 whole = magnitude / 100;
    const int fraction = int(magnitude % 100);
    QString text = indianGroupedDigits(qint64(whole));
    if (alwaysTwo) {
        text += QLatin1Char('.') + QStringLiteral("%1").arg(fraction, 2, 10, QLatin1Char('0'));
    } else if (fraction != 0) {
        QString digits = QStringLiteral("%1").arg(fraction, 2, 10, QLatin1Char('0'));
        if (digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
        text += QLatin1Char('.') + digits;
    }
    return (negative && magnitude != 0 ? QStringLiteral("-") : QString()) + text;
}

} // namespace

QString indianGroupedDigits(qint64 value)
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

QString indianGroupedRupees(double amount)
{
    if (!std::isfinite(amount))
        amount = 0;
    const double whole = std::round(amount);
    const qint64 value = std::abs(whole) >= 9.0e18 ? 0 : static_cast<qint64>(whole);
    return kRupee + indianGroupedDigits(value);
}

QString indianGroupedRupeesTwoDecimals(double amount)
{
    return kRupee + groupedWithFraction(hundredths(amount), true);
}

QString indianGroupedRupeesUpToTwoDecimals(double amount)
{
    return kRupee + groupedWithFraction(hundredths(amount), false);
}

QString tableCodeLabel(const QString &tableCode)
{
    const QString code = tableCode.trimmed();
    return code.startsWith(QLatin1Char('T'), Qt::CaseInsensitive) ? code : QStringLiteral("T") + code;
}

QString kotNumbersLabel(const QString &kotNumbers)
{
    QStringList parts;
    for (QString part : kotNumbers.split(QLatin1Char('/'))) {
        part = part.trimmed();
        if (part.startsWith(QLatin1String("KOT"), Qt::CaseInsensitive))
            part.remove(0, 3);
        while (!part.isEmpty() && (part.front() == QLatin1Char('#') || part.front().isSpace()))
            part.remove(0, 1);
        if (!part.isEmpty())
            parts.append(part);
    }
    return QStringLiteral("KOT: ") + parts.join(QStringLiteral(" / "));
}

} // namespace dinevo
