/*
 * Translates the period held by a report's controls into the query its store sends, leaving all
 * formatting to ReportPeriod.
 */
#include "restaurant/views/reports/report_query.h"

namespace dinevo::ReportQueries {

ReportsStore::ReportQuery of(const ReportPeriod &period, std::optional<ReportPeriod::RangeStyle> words,
                             bool withSeconds)
{
    // Without words, dateRangeType stays unset rather than empty, and the query describes its
    // range by dates and times alone.
    return {.startDate = ReportPeriod::queryDate(period.startDate),
            .endDate = ReportPeriod::queryDate(period.endDate),
            .dateRangeType = words ? ReportPeriod::rangeType(period.dateRangeType, *words) : std::nullopt,
            .startTime = ReportPeriod::queryTime(period.startTime, withSeconds),
            .endTime = ReportPeriod::queryTime(period.endTime, withSeconds)};
}

} // namespace dinevo::ReportQueries
