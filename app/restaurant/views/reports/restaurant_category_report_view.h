#pragma once
// The category report: what each item category sold in a period (units,
// amount, share), three folder summary cards, a table from 900 px of width
// or cards below, and a CSV export of the rows.
//
//   auto *page = new RestaurantCategoryReportView(app.reports(), app.session());   // hub "Category Report", main screen sub-view 25

#include "restaurant/views/reports/period_report_screen.h"
#include "restaurant/views/reports/sales_report_records.h"

#include <QPointer>

class QPushButton;
class QVBoxLayout;

namespace dinevo {

class VirtualCardGrid;

class RestaurantCategoryReportView : public PeriodReportScreen {
    Q_OBJECT
public:
    RestaurantCategoryReportView(ReportsStore &reports, const SessionStore &session, QWidget *parent = nullptr);

    QList<CategoryReportItem> _getCategories() const;
    void _exportCsvReport(const QList<CategoryReportItem> &rows);
    QPushButton *exportButton() const { return _export; }

protected:
    QCoro::Task<ReportLoadEnd> _startLoad() override;
    void _rebuild() override;

private:
    void _showSummaryCards(const QList<CategoryReportItem> &rows, const QVariantMap &summary, bool wide);
    void _showRows(const QList<CategoryReportItem> &rows, bool wide);
    ReportUi::TableCells _tableCells() const;
    void _fillCard(QVBoxLayout *col, int r) const;

    QVBoxLayout *_cards = nullptr;
    QVBoxLayout *_content = nullptr;
    QPushButton *_export = nullptr;
    // The categories on show and the table or cards showing them; a rebuild
    // in the same layout hands the grid the new rows, so a changed category
    // refills alone.
    QList<CategoryReportItem> _shown;
    QPointer<VirtualCardGrid> _rows;
    QString _shape;
    QString _cardsKey;
};

} // namespace dinevo
