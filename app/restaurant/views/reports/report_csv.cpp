#include "restaurant/views/reports/report_csv.h"

#include "restaurant/utils/restaurant_csv_exporter.h"
#include "restaurant/utils/restaurant_snackbar.h"

namespace dinevo::ReportCsv {

void exportOrTell(bool nothing, const QString &nothingMessage, const QString &csv, const QString &baseName)
{
    if (nothing) {
        RestaurantSnackbar::info(nothingMessage);
        return;
    }
    RestaurantCsvExporter::exportCsv(csv, baseName);
}

} // namespace dinevo::ReportCsv
