#pragma once
// Saves a finished CSV text as "<base name>_<yyyyMMdd_HHmmss>.csv" in the
// user's downloads folder, copies it to the clipboard, tells the user with a
// toast and asks the desktop to open it.

#include <QString>
#include <qcoro/qcorotask.h>

namespace dinevo {

class RestaurantCsvExporter {
public:
    // True when the file was written. Never throws: a blank text shows
    // "No data to export", a failure "Failed to export CSV: <error>".
    static QCoro::Task<bool> exportCsv(QString csv, QString baseName);

    // Every character of baseName other than an ASCII letter, a digit, "_"
    // or "-" becomes "_".
    static QString safeBaseName(const QString &baseName);
    // "<safe base name>_<yyyyMMdd_HHmmss>.csv" for the given local time.
    static QString fileName(const QString &baseName, const QDateTime &at);
};

} // namespace dinevo
