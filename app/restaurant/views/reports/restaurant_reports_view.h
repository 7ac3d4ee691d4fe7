#pragma once
// "Analytics & Business Reports": the overview page of the reports area. It
// loads nothing: four sample metric cards and five sample dishes, labelled as
// samples, five report chips that only move the highlight, and an "Export
// CSV" button that points to the report's own export (no file is written).
//
//   auto *page = new RestaurantReportsView;   // sidebar page 23 ("All Reports"), main screen sub-view 17

#include <QStringList>
#include <QWidget>

class QHBoxLayout;
class QPushButton;

namespace dinevo {

class RestaurantReportsView : public QWidget {
    Q_OBJECT
public:
    explicit RestaurantReportsView(QWidget *parent = nullptr);

    QString selectedReport() const { return _selectedReport; }
    const QStringList &reportTypes() const { return _reportTypes; }
    void selectReport(const QString &label);
    QPushButton *exportButton() const { return _export; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void _refreshChips();
    QHBoxLayout *_buildHeader();
    QWidget *_buildReportChips();
    QWidget *_buildMetricCard(const QString &title, const QString &value, const QString &caption, QRgb color);
    QWidget *_buildReportContent();

    QString _selectedReport = QStringLiteral("Sales Summary");
    const QStringList _reportTypes{QStringLiteral("Sales Summary"), QStringLiteral("Item-wise Report"),
                                   QStringLiteral("Category Report"), QStringLiteral("Delivery Apps"),
                                   QStringLiteral("Tax & GST Report")};
    QList<QPushButton *> _chips;
    QPushButton *_export = nullptr;
};

} // namespace dinevo
