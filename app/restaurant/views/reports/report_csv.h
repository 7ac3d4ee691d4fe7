#pragma once
// One record of a report's CSV export.
//
//   csv += ReportCsv::line({QString::number(++n), Csv::quote(row.name), Csv::fixed2(row.amount)});

#include <QStringList>

namespace dinevo::ReportCsv {

// The fields joined by commas, ended by a line break.
inline QString line(const QStringList &fields)
{
    return fields.join(QLatin1Char(',')) + QLatin1Char('\n');
}

} // namespace dinevo::ReportCsv
