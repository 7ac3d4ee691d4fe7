#pragma once
// The backend query of the period chosen in a report's period bar.
//
//   _reports->fetchItemReportApi(ReportQueries::of(_periodBar->period()));

#include "platform/report_period.h"
#include "restaurant/controllers/stores/reports_store.h"

#include <optional>

namespace dinevo::ReportQueries {

// The period's dates and daily times ("HH:mm", or "HH:mm:ss" withSeconds), and
// its range word in the given style (none when no style is given).
ReportsStore::ReportQuery of(const ReportPeriod &period,
                             std::optional<ReportPeriod::RangeStyle> words = ReportPeriod::RangeStyle::camelCase,
                             bool withSeconds = false);

} // namespace dinevo::ReportQueries
