/*
 * Turns a preset name and a moment into first and last days, and a period into backend query texts
 * and a caption. A new period goes through applyPreset, which stores the name and takes its dates
 * from presetDates. The caller passes in the current moment; the clock is not read here. Names are
 * compared as whole, case-sensitive strings, and one that matches no preset gives an empty
 * optional.
 */
#include "platform/report_period.h"

#include "platform/formatting.h"

#include <QLocale>

#include <cmath>

namespace dinevo {

namespace {

QDateTime dayOf(const QDateTime &moment)
{
    return QDateTime(moment.date(), QTime(0, 0));
}

QDateTime dayOf(const QDate &date)
{
    return QDateTime(date, QTime(0, 0));
}

// n days as n × 24 hours before the moment, then its day.
QDateTime daysBefore(const QDateTime &now, int days)
{
    return dayOf(now.addSecs(-qint64(days) * 24 * 3600));
}

} // namespace

QStringList ReportPeriod::presets(bool withAllTime)
{
    QStringList names{kToday,      kCurrentWeek, kLastWeek,    kLast7Days,
                      kCurrentMonth, kLastMonth,   kCurrentYear, kLastYear};
    if (withAllTime)
        names << kAllTime;
    return names;
}

std::optional<ReportDates> ReportPeriod::presetDates(const QString &name, const QDateTime &now)
{
    const QDate today = now.date();
    const int weekday = today.dayOfWeek(); // Monday = 1 … Sunday = 7
    if (name == kToday)
        return ReportDates{dayOf(now), dayOf(now)};
    if (name == kCurrentWeek)
        return ReportDates{daysBefore(now, weekday - 1), dayOf(now)};
    // On Wednesday 12 March 2025 weekday is 3: 9 days back is Monday 3 March, 3 days back is
    // Sunday 9 March.
    if (name == kLastWeek)
        return ReportDates{daysBefore(now, weekday + 6), daysBefore(now, weekday)};
    // Both ends keep the time of day of now, where dayOf would cut it to 00:00.
    if (name == kLast7Days)
        return ReportDates{now.addSecs(-7 * 24 * 3600), now};
    if (name == kCurrentMonth)
        return ReportDates{dayOf(QDate(today.year(), today.month(), 1)), dayOf(now)};
    if (name == kLastMonth) {
        const QDate firstOfThis(today.year(), today.month(), 1);
        // Stepping from the first of a month copes with month lengths and the turn of the year: in
        // January 2025 this is 1 December 2024, and the day before firstOfThis is 31 December.
        const QDate firstOfPrevious = firstOfThis.addMonths(-1);
        return ReportDates{dayOf(firstOfPrevious), dayOf(firstOfThis.addDays(-1))};
    }
    if (name == kCurrentYear)
        return ReportDates{dayOf(QDate(today.year(), 1, 1)), now};
    if (name == kLastYear)
        return ReportDates{dayOf(QDate(today.year() - 1, 1, 1)), dayOf(QDate(today.year() - 1, 12, 31))};
    if (name == kAllTime)
        return ReportDates{dayOf(QDate(2020, 1, 1)), now};
    return std::nullopt;
}

// A name that is no preset leaves both dates null, as the result of applyPreset is not used.
ReportPeriod ReportPeriod::opening(const QString &preset, const QDateTime &now)
{
    ReportPeriod period;
    period.applyPreset(preset, now);
    return period;
}

bool ReportPeriod::applyPreset(const QString &name, const QDateTime &now)
{
    // Stored before the lookup, so a period switched to Custom takes the name and keeps the dates
    // it had.
    dateRangeType = name;
    const auto dates = presetDates(name, now);
    if (!dates)
        return false;
    startDate = dates->start;
    endDate = dates->end;
    return true;
}

std::optional<QString> ReportPeriod::rangeType(const QString &name, RangeStyle style)
{
    struct Row {
        const QString &name;
        const char *camel;
        const char *snake;
    };
    const Row rows[] = {
        {kToday, "today", "today"},
        {kCurrentWeek, "currentWeek", "current_week"},
        {kLastWeek, "lastWeek", "last_week"},
        {kLast7Days, "last7Days", "last_7_days"},
        {kCurrentMonth, "currentMonth", "current_month"},
        {kLastMonth, "lastMonth", "last_month"},
        {kCurrentYear, "currentYear", "current_year"},
        {kLastYear, "lastYear", "last_year"},
        {kAllTime, nullptr, "all_time"},
    };
    for (const Row &row : rows) {
        if (row.name != name)
            continue;
        const char *word = style == RangeStyle::camelCase ? row.camel : row.snake;
        // All Time has a row but no camel-case word, so in that style it ends like an unknown
        // name.
        if (!word)
            return std::nullopt;
        return QString::fromLatin1(word);
    }
    return std::nullopt;
}

QString ReportPeriod::queryDate(const QDateTime &date)
{
    return date.date().toString(QStringLiteral("yyyy-MM-dd"));
}

// The time's own seconds are dropped: 09:05:42 gives 09:05, or 09:05:00 with seconds.
QString ReportPeriod::queryTime(const QTime &time, bool withSeconds)
{
    QString text = QStringLiteral("%1:%2").arg(time.hour(), 2, 10, QLatin1Char('0')).arg(time.minute(), 2, 10, QLatin1Char('0'));
    if (withSeconds)
        text += QStringLiteral(":00");
    return text;
}

QString ReportPeriod::caption() const
{
    const QString first = dateLabel(startDate.date());
    const QString last = dateLabel(endDate.date());
    const QString window = timeLabel(startTime) + QStringLiteral(" - ") + timeLabel(endTime);
    // The day texts are compared, not the moments, so a start at 00:00 and an end later that day
    // read as one day.
    if (first == last)
        return QStringLiteral("Sales data for ") + first + QStringLiteral(", Time period: ") + window;
    return QStringLiteral("Sales data from ") + first + QStringLiteral(" to ") + last +
           QStringLiteral(", Time period each day: ") + window;
}
} // namespace dinevo
