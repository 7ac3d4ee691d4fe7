#pragma once
// A report's CSV export: its records, and the file written (or the word that
// there is nothing to write).
//
//   csv += ReportCsv::line({QString::number(++n), Csv::quote(row.name), Csv::fixed2(row.amount)});
//   ReportCsv::exportOrTell(rows.isEmpty(), "No item sales data to export", csv, "restaurant_item_report");

#include <QStringList>

#include <functional>

class QWidget;

namespace dinevo {
class SessionStore;
} // namespace dinevo

namespace dinevo::ReportCsv {

// The fields joined by commas, ended by a line break.
inline QString line(const QStringList &fields)
{
    return fields.join(QLatin1Char(',')) + QLatin1Char('\n');
}

// Writes the CSV as a file named after baseName, or, when there is nothing
// to export, shows nothingMessage in a snackbar.
void exportOrTell(bool nothing, const QString &nothingMessage, const QString &csv, const QString &baseName);

// What a report's Export button runs: the export when the user holds
// "Export Reports", else the "Access Denied" dialog over context.
void whenAllowed(const SessionStore &session, QWidget *context, const std::function<void()> &exportAction);

} // namespace dinevo::ReportCsv
