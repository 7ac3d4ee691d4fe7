/*
 * Turns stored codes, numbers and instants into display texts, and works out a tax rate from its
 * amounts. The functions keep no state beyond constants built on first use. Instant labels convert
 * to local time and then format with one fixed English locale, and the combined labels are joined
 * from the single ones. Codes without a wording of their own fall through to wordsLabel.
 */
#include "platform/formatting.h"

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QPair>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace dinevo {

QString tableCodeLabel(const QString &tableCode)
{
    const QString code = tableCode.trimmed();
    // all_of is true for an empty range, so without the first test an empty code would come out as
    // "T".
    const bool bareNumber = !code.isEmpty() && std::all_of(code.begin(), code.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    return bareNumber ? QStringLiteral("T") + code : code;
}

QString kotNumbersLabel(const QString &kotNumbers)
{
    QStringList parts;
    for (QString part : kotNumbers.split(QLatin1Char('/'))) {
        part = part.trimmed();
        // "KOT #6" loses "KOT" and then, in the loop below, the blank and the "#", which leaves
        // "6".
        if (part.startsWith(QLatin1String("KOT"), Qt::CaseInsensitive))
            part.remove(0, 3);
        while (!part.isEmpty() && (part.front() == QLatin1Char('#') || part.front().isSpace()))
            part.remove(0, 1);
        // Empty parts are dropped, so "6 / / 7" gives "KOT: 6 / 7". Without any number the label
        // is just the prefix.
        if (!part.isEmpty())
            parts.append(part);
    }
    return QStringLiteral("KOT: ") + parts.join(QStringLiteral(" / "));
}

QString orderNumberLabel(const QString &number)
{
    QString bare = number.trimmed();
    // Trimming after each "#" also handles "# #92", which ends as "92".
    while (bare.startsWith(QLatin1Char('#')))
        bare = bare.mid(1).trimmed();
    return bare.isEmpty() ? QString() : QStringLiteral("#") + bare;
}

namespace {
const QLocale &english()
{
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}
} // namespace

QString dateLabel(const QDate &date)
{
    return date.isValid() ? english().toString(date, QStringLiteral("dd MMM yyyy")) : QString();
}

QString dateLabel(const QDateTime &at)
{
    return at.isValid() ? dateLabel(at.toLocalTime().date()) : QString();
}

QString timeLabel(const QDateTime &at)
{
    return at.isValid() ? timeLabel(at.toLocalTime().time()) : QString();
}

QString timeLabel(const QTime &time)
{
    return time.isValid() ? english().toString(time, QStringLiteral("hh:mm AP")) : QString();
}

QString dateTimeLabel(const QDateTime &at)
{
    return at.isValid() ? dateLabel(at) + QStringLiteral(", ") + timeLabel(at) : QString();
}

QString dayTimeLabel(const QDateTime &at)
{
    if (!at.isValid())
        return {};
    return dayLabel(at) + QStringLiteral(", ") + timeLabel(at);
}

QString clockLabel(const QDateTime &at)
{
    return at.isValid() ? english().toString(at.toLocalTime().time(), QStringLiteral("hh:mm:ss AP")) : QString();
}

// Uses the same pattern and locale as timeLabel, and the two must change together or labels will
// no longer read back. Seconds are not in the label and come back as 0.
QTime timeOfLabel(const QString &label)
{
    return english().toTime(label.trimmed(), QStringLiteral("hh:mm AP"));
}

QString dayLabel(const QDateTime &at)
{
    return at.isValid() ? english().toString(at.toLocalTime().date(), QStringLiteral("dd MMM")) : QString();
}

QDateTime asWritten(const QDateTime &at)
{
    // Building a new value from the date and time alone drops the zone, so the toLocalTime in the
    // labels no longer shifts the clock.
    return at.isValid() ? QDateTime(at.date(), at.time()) : QDateTime();
}

QString countLabel(qint64 count, const QString &singular, const QString &plural)
{
    return QString::number(count) + QLatin1Char(' ') + (count == 1 ? singular : plural);
}

namespace {

// A code as words: "_", "-" and blanks between them, each word capitalised
// ("no_show" gives "No Show").
QString wordsLabel(const QString &code)
{
    QStringList words;
    static const QRegularExpression separators(QStringLiteral("[_\\-\\s]+"));
    // The whole code is lowercased first, so capitals inside a word are lost: "UPI" would come out
    // as "Upi", which is why paymentMethodLabel looks in its own table first.
    for (const QString &word : code.toLower().split(separators, Qt::SkipEmptyParts))
        words.append(word.left(1).toUpper() + word.mid(1));
    return words.join(QLatin1Char(' '));
}

} // namespace

QString paymentMethodLabel(const QString &method)
{
    const QString code = method.trimmed();
    const QString lower = code.toLower();
    static const QList<QPair<QString, QString>> known{
        {QStringLiteral("upi"), QStringLiteral("UPI")},
        {QStringLiteral("bank_transfer"), QStringLiteral("Bank Transfer")},
        {QStringLiteral("cash"), QStringLiteral("Cash")},
        {QStringLiteral("card"), QStringLiteral("Card")},
    };
    for (const auto &[key, label] : known)
        if (lower == key)
            return label;
    return wordsLabel(lower);
}

QString bookingStatusLabel(const QString &status)
{
    const QString lower = status.trimmed().toLower();
    // Two stored codes share one label here, so the label cannot be turned back into the code.
    if (lower == QLatin1String("checked_in") || lower == QLatin1String("seated"))
        return QStringLiteral("Checked In");
    if (lower == QLatin1String("canceled"))
        return QStringLiteral("Cancelled");
    return wordsLabel(lower);
}

QString phoneLabel(const QString &phoneCode, const QString &phone)
{
    const QString number = phone.trimmed();
    if (number.isEmpty() || number.startsWith(QLatin1Char('+')))
        return number; // no number, or one written with its own code
    // "91" and "+91" both end as "+91", and a code of nothing but "+" counts as no code.
    QString code = phoneCode.trimmed();
    while (code.startsWith(QLatin1Char('+')))
        code.remove(0, 1);
    return code.isEmpty() ? number : QLatin1Char('+') + code + QLatin1Char(' ') + number;
}

QString percentLabel(double percent)
{
    if (!std::isfinite(percent))
        return QStringLiteral("0%");
    // Three fixed decimals give the loops below a known shape: 2.5 becomes "2.500" and then "2.5".
    // For 10, "10.000" loses zeros only as far as the point, so the zero of "10" stays.
    QString text = QString::number(std::round(percent * 1000.0) / 1000.0, 'f', 3);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    // A tiny negative such as -0.0001 rounds to "-0.000" and is trimmed to "-0".
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text + u'%';
}

double rateOf(double base, double tax)
{
    // Written as a negated comparison so that a NaN base also gives 0.
    if (!(base > 0) || !std::isfinite(tax))
        return 0;
    const double quotient = tax / base * 100.0;
    // Tries the coarsest rate first. For 6.88 on 275 the quotient is about 2.5018: 3% would give
    // 8.25, too far off, while 2.5% gives 6.875, within 0.005, and is returned.
    for (int decimals = 0; decimals <= 3; ++decimals) {
        const double scale = std::pow(10.0, decimals);
        const double rate = std::round(quotient * scale) / scale;
        // Within a paisa: the charge rounds to that tax, also where it was
        // charged as two halves each rounded to the paisa (CGST and SGST).
        if (std::abs(base * rate / 100.0 - tax) <= 0.01 + 1e-9)
            return rate;
    }
    return quotient;
}

} // namespace dinevo
