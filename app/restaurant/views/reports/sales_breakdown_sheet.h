#pragma once
// The itemized breakdown of one day of the sales ledger, a sheet on the
// window's bottom edge: the day and its completed orders, each dish's
// quantity, average price and total with tax, then the quantity sold, the
// taxes included and the grand total. A day without lines says so.
//
//   co_await (new SalesBreakdownSheet(this, day))->openAndWait();

#include "restaurant/views/reports/sales_report_records.h"
#include "widgets/overlay_dialog.h"

namespace dinevo {

class SalesBreakdownSheet : public OverlayDialog {
    Q_OBJECT
public:
    SalesBreakdownSheet(QWidget *context, const SalesReportDailyItem &day);
};

} // namespace dinevo
