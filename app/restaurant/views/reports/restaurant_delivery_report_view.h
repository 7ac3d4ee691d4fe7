#pragma once
// The delivery-app report: one row per delivery platform for a period (orders,
// revenue, fees, average order, commission, net revenue), five bubble summary
// cards, a platform filter on the terminal, a table from 900 px of width or
// cards below, and a CSV export of the rows shown.
//
//   auto *page = new RestaurantDeliveryReportView(app.reports(), app.session());   // sidebar page 25, main screen sub-view 26,
//                                                    // hub "Delivery App Report"

#include "restaurant/views/reports/period_report_screen.h"
#include "restaurant/views/reports/sales_report_records.h"

class QComboBox;
class QPushButton;
class QVBoxLayout;

namespace dinevo {

class RestaurantDeliveryReportView : public PeriodReportScreen {
    Q_OBJECT
public:
    RestaurantDeliveryReportView(ReportsStore &reports, const SessionStore &session, QWidget *parent = nullptr);

    QStringList _platformOptions() const;
    QList<DeliveryPlatformReportItem> _getPlatforms() const;
    void _exportCsvReport();
    // As the platform drop-down does.
    void choosePlatform(const QString &name);
    QString selectedPlatform() const { return _selectedPlatform; }
    QComboBox *platformBox() const { return _platformBox; }
    QPushButton *exportButton() const { return _export; }

protected:
    QList<int> _widthSteps() const override { return {600, 900, 960}; }
    QCoro::Task<ReportLoadEnd> _startLoad() override;
    void _rebuild() override;
    bool _clearFilters() override;

private:
    void _refreshPlatformBox();

    QString _selectedPlatform = QStringLiteral("All Platforms");
    QVBoxLayout *_cards = nullptr;
    QVBoxLayout *_content = nullptr;
    QComboBox *_platformBox = nullptr;
    QPushButton *_export = nullptr;
};

} // namespace dinevo
