#pragma once
// The GST report of a period: total tax, revenue and orders, a banner with
// today's tax (when the period is not "Today"), and one of three breakdowns
// chosen by tabs (by tax type, by day, by order), each a table from 960 px of
// width or cards below; every tab change reloads; CSV export of the active tab.
//
//   auto *page = new RestaurantTaxReportView(app.reports(), app.session());   // sidebar page 26, main screen sub-view 30,
//                                               // hub "Tax Report"

#include "restaurant/views/reports/period_report_screen.h"
#include "restaurant/views/reports/sales_report_records.h"
#include "widgets/ui/icons.h"

class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace dinevo {

class RestaurantTaxReportView : public PeriodReportScreen {
    Q_OBJECT
public:
    RestaurantTaxReportView(ReportsStore &reports, const SessionStore &session, QWidget *parent = nullptr);

    QString activeTab() const { return _activeTab; }
    QString searchQuery() const { return _searchQuery; }
    // As a tap on a tab does (the active one too): sets it and reloads.
    void selectTab(const QString &key);
    void _exportCsvReport();
    QLineEdit *searchField() const { return _search; }
    QPushButton *exportButton() const { return _export; }

protected:
    QList<int> _widthSteps() const override { return {600, 960}; }
    QCoro::Task<ReportLoadEnd> _startLoad() override;
    void _rebuild() override;
    bool _clearFilters() override;

private:
    QWidget *_buildTodayTaxBanner(qint64 todayOrders, double todayTax);
    QWidget *_buildStatCard(ui::Glyph icon, const QString &caption, const QString &badge, const QString &title,
                            const QString &value);
    QWidget *_buildTabsNavigation();
    QWidget *_buildTaxTypeTabContent(bool wide, const QList<TaxTypeBreakdownItem> &rows, qint64 items, qint64 orders, double tax);
    QWidget *_buildDateTabContent(bool wide, const QList<TaxReportDailyItem> &rows, qint64 items, qint64 orders,
                                  double revenue, double tax);
    QWidget *_buildDateTable(const QList<TaxReportDailyItem> &rows, qint64 items, qint64 orders, double revenue, double tax);
    QWidget *_buildOrderTabContent(bool wide, const QList<TaxOrderItem> &rows);
    QWidget *_buildEmptyState(ui::Glyph icon, const QString &message, const QString &title);

    QString _activeTab = QStringLiteral("byTaxType");
    QString _searchQuery;
    QVBoxLayout *_top = nullptr;
    QVBoxLayout *_tabs = nullptr;
    QVBoxLayout *_content = nullptr;
    QLineEdit *_search = nullptr;
    QPushButton *_export = nullptr;
};

} // namespace dinevo
