#pragma once
// The sales and revenue ledger: for a period and a daily time window, one
// line per day (orders, gross sales, cash, UPI, card, the Razorpay gateway and
// what is still due), the period totals in a hero card and two analytics
// panels, a search over the days, an itemized breakdown sheet per day, and a
// CSV export of all the days.
//
//   auto *page = new RestaurantSalesReportView(app.reports(), app.session());   // sidebar page 24, main screen sub-view 23,
//                                                 // hub "Sales Report"

#include "restaurant/views/reports/period_report_screen.h"
#include "restaurant/views/reports/sales_report_records.h"

#include <QPointer>
#include <qcoro/qcorotask.h>

#include <functional>

class QLabel;
class QScrollArea;
class QPushButton;
class QVBoxLayout;

namespace dinevo {

namespace ui {
class ListSearchField;
}
class VirtualCardGrid;

class RestaurantSalesReportView : public PeriodReportScreen {
    Q_OBJECT
public:
    RestaurantSalesReportView(ReportsStore &reports, const SessionStore &session, QWidget *parent = nullptr);

    QList<SalesReportDailyItem> _generateLedgerItems() const;
    QList<SalesReportDailyItem> rowsToShow() const;
    SalesFigures figures() const;
    void _exportCsvReport(const QList<SalesReportDailyItem> &days);
    // The itemized breakdown sheet of one day; completes when it closes.
    static QCoro::Task<void> _showItemsBreakdownModal(QWidget *context, SalesReportDailyItem day, bool dark);

    QString searchQuery() const { return _searchQuery; }
    ui::ListSearchField *searchField() const { return _search; }

protected:
    QList<int> _widthSteps() const override { return {560, 900}; }
    QCoro::Task<ReportLoadEnd> _startLoad() override;
    void _rebuild() override;
    bool _clearFilters() override;

private:
    QWidget *_buildHeroDashboardCard(const SalesFigures &f, bool wide);
    QVBoxLayout *_buildHeroTitles();
    QPushButton *_buildExportButton();
    void _buildHeroTiles(QVBoxLayout *col, const SalesFigures &f, bool wide);
    QWidget *_buildExecutiveAnalyticsCards(const SalesFigures &f, bool wide);
    QWidget *_buildChannelSplitCard(const SalesFigures &f);
    QWidget *_buildSettlementCard(const SalesFigures &f);
    QWidget *_buildDesktopSalesTable();
    QWidget *_buildMobileSalesCards();
    ReportUi::TableCells _ledgerCells();
    void _fillLedgerCard(QVBoxLayout *col, int r);
    void _openBreakdown(int r);
    // Keeps show(widget, figures) to run when the figures change and the
    // cards showing them stay.
    void _onFigures(QWidget *widget, std::function<void(QWidget *, const SalesFigures &)> show);
    // The ledger's side scroller as high as the table in it.
    void _fitLedgerScroller();

    // The days of the report held, read once per reply; the texts a search
    // looks in are made once per reply too, at the first search.
    const QList<SalesReportDailyItem> &_ledgerDays() const;
    mutable QVariantMap _ledgerSource;
    mutable QList<SalesReportDailyItem> _ledger;
    mutable QStringList _ledgerDates;  // the dates as the rows show them, lower case
    mutable QStringList _ledgerWholes; // the whole-rupee totals
    mutable bool _ledgerRead = false;

    QString _searchQuery;
    QVBoxLayout *_top = nullptr;
    QVBoxLayout *_content = nullptr;
    // The days on show and the table or cards showing them; a rebuild in the
    // same layout hands the grid the new days, so a changed day refills alone.
    QList<SalesReportDailyItem> _shown;
    QPointer<VirtualCardGrid> _rows;
    QPointer<QScrollArea> _ledgerScroller;
    QString _shape;
    QString _topKey;
    QList<std::function<void(const SalesFigures &)>> _figureSetters;
    ui::ListSearchField *_search = nullptr;
};

namespace SalesReportText {
// "Sales ledger for <d> (<t1> - <t2>)" or "Sales ledger from <d1> to <d2> (<t1> - <t2> each day)".
QString periodLine(const ReportPeriod &period);
} // namespace SalesReportText

} // namespace dinevo
