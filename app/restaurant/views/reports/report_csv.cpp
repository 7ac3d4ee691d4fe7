/*
 * Turns a report's finished CSV text into a file or a notice, and lets an export run only through
 * the session's permission check.
 */
#include "restaurant/views/reports/report_csv.h"

#include "restaurant/controllers/stores/session_store.h"
#include "restaurant/utils/restaurant_csv_exporter.h"
#include "platform/notices.h"
#include "shell/permission_guard.h"

namespace dinevo::ReportCsv {

void exportOrTell(bool nothing, const QString &nothingMessage, const QString &csv, const QString &baseName)
{
    // The caller decides what counts as nothing; csv itself is not inspected, so a text holding
    // just a heading line would still be exported.
    if (nothing) {
        notice::info(nothingMessage);
        return;
    }
    RestaurantCsvExporter::exportCsv(csv, baseName);
}

void whenAllowed(const SessionStore &session, QWidget *context, const std::function<void()> &exportAction)
{
    enforcePermission(session, context, AccessAction::exportReports, exportAction);
}

} // namespace dinevo::ReportCsv
