#pragma once
// The period of a report: a preset name, a first and a last day, and a daily
// time window. The presets, the dates each one gives, the backend's range
// words, the query texts, the period caption and the reports' currency text
// live here once, for every period report and audit report.
//
//   ReportPeriod period = ReportPeriod::opening(ReportPeriod::kCurrentMonth, Clock::now());
//   period.applyPreset(QStringLiteral("Last Week"), Clock::now());
//   query.startDate = ReportPeriod::queryDate(period.startDate);      // "2025-03-03"
//   query.startTime = ReportPeriod::queryTime(period.startTime);      // "00:00"
//   query.dateRangeType = ReportPeriod::rangeType(period.dateRangeType, ReportPeriod::RangeStyle::camelCase);

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>

#include <optional>

namespace dinevo {

struct ReportDates {
    QDateTime start;
    QDateTime end;
    bool operator==(const ReportDates &) const = default;
};

struct ReportPeriod {
    // Preset names, as the drop-downs show them.
    static inline const QString kToday = QStringLiteral("Today");
    static inline const QString kCurrentWeek = QStringLiteral("Current Week");
    static inline const QString kLastWeek = QStringLiteral("Last Week");
    static inline const QString kLast7Days = QStringLiteral("Last 7 Days");
    static inline const QString kCurrentMonth = QStringLiteral("Current Month");
    static inline const QString kLastMonth = QStringLiteral("Last Month");
    static inline const QString kCurrentYear = QStringLiteral("Current Year");
    static inline const QString kLastYear = QStringLiteral("Last Year");
    static inline const QString kAllTime = QStringLiteral("All Time");
    // Dates picked by hand: no preset, and no range word goes with them.
    static inline const QString kCustom = QStringLiteral("Custom");

    // "camelCase": "currentWeek" (no "All Time"); "snakeCase": "current_week", "all_time".
    enum class RangeStyle { camelCase, snakeCase };

    QString dateRangeType;              // the preset shown
    QDateTime startDate;                // first day (as a rule at 00:00)
    QDateTime endDate;                  // last day
    QTime startTime{0, 0};
    QTime endTime{23, 59};

    // The eight presets in drop-down order; with "All Time" as a ninth.
    static QStringList presets(bool withAllTime = false);

    // The dates a preset gives at `now` (local). "All Time" gives 1 January
    // 2020 to now. None for a name that is no preset.
    static std::optional<ReportDates> presetDates(const QString &name, const QDateTime &now);

    // A period showing `preset` with its dates at `now`, times 00:00 to 23:59.
    static ReportPeriod opening(const QString &preset, const QDateTime &now);

    // Sets the preset name; a known preset also sets both dates (recomputed
    // from now, also when it is the preset already shown). True when the
    // dates changed with it.
    bool applyPreset(const QString &name, const QDateTime &now);

    // The backend's date_range_type word for a preset; none for an unknown
    // name (and for "All Time" in camel case).
    static std::optional<QString> rangeType(const QString &name, RangeStyle style);

    // "yyyy-MM-dd" of the local calendar date.
    static QString queryDate(const QDateTime &date);
    // "HH:mm", or "HH:mm:00" with seconds.
    static QString queryTime(const QTime &time, bool withSeconds = false);

    // "Sales data for <date>, Time period: <t1> - <t2>" for one day, else
    // "Sales data from <d1> to <d2>, Time period each day: <t1> - <t2>".
    QString caption() const;
};

} // namespace dinevo
