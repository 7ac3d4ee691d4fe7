#pragma once
// Saves a finished CSV text as "<base name>_<yyyyMMdd_HHmmss>.csv" (UTF-8
// with a byte-order mark) in the user's downloads folder, or in the next
// folder when it cannot be written there, copies the text to the clipboard,
// tells the user with a toast naming where the file went and asks the desktop
// to open it. The folder choice is shared with the other downloads (table QR
// pictures).

#include <QByteArray>
#include <QString>
#include <qcoro/qcorotask.h>

#include <utility>

namespace dinevo {

// The two texts that differ between the exporter's callers: screens that
// write their own files keep the exporter's folder, name, clipboard, success
// toast and opening, with their own failure wording.
struct CsvExportTexts {
    QString blankText = QStringLiteral("No data to export");        // info toast for blank text
    QString failurePrefix = QStringLiteral("Failed to export CSV: "); // error toast before the error
};

class RestaurantCsvExporter {
public:
    // True when the file was written. Never throws: a blank text shows
    // "No data to export", a failure "Failed to export CSV: <error>". A folder
    // where the file cannot be written is passed over for the next one of
    // downloadFolder's order; the toast names the folder actually used.
    static QCoro::Task<bool> exportCsv(QString csv, QString baseName);
    // The same with the caller's texts.
    static QCoro::Task<bool> exportCsv(QString csv, QString baseName, CsvExportTexts texts);

    // The folder a download is saved in: HOME/Downloads when it exists, else
    // the platform's downloads folder, else the documents folder (also when a
    // look-up fails); the platform's or the documents folder is created when
    // missing, and one that cannot be created is passed over. Throws
    // std::runtime_error with the reason when no folder can be had.
    static QCoro::Task<QString> downloadFolder();
    // Where a saved file is, as a toast names it: relative to HOME for a file
    // under it ("Downloads/x.csv"), else the full path.
    static QString shownPath(const QString &path);

    // Every character of baseName other than an ASCII letter, a digit, "_"
    // or "-" becomes "_".
    static QString safeBaseName(const QString &baseName);
    // "<safe base name>_<yyyyMMdd_HHmmss>.csv" for the given local time.
    static QString fileName(const QString &baseName, const QDateTime &at);

private:
    // The first folder of downloadFolder's order from step on (0 HOME's
    // Downloads, 1 the platform's downloads, 2 documents) and the step after
    // it; throws when none is left.
    static QCoro::Task<std::pair<QString, int>> folderFrom(int step);
    // Where the file went, or why it went nowhere.
    struct SavedFile {
        QString path; // empty: not written
        QString failure;
    };
    static QCoro::Task<SavedFile> saveInFirstFolder(QString name, QByteArray bytes);
};

} // namespace dinevo
