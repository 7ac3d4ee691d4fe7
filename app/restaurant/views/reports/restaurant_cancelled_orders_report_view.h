#pragma once
// Cancelled orders report: who voided which orders and why, the revenue lost
// and the leading reasons, inside the audit report frame; exports the
// filtered rows (all pages) as CSV.
//
//   auto *page = new RestaurantCancelledOrdersReportView(app.reports(), app.session());   // loads after its first frame

#include "restaurant/models/restaurant_models.h"
#include "restaurant/views/reports/audit_report_frame.h"

namespace dinevo {

class RestaurantCancelledOrdersReportView : public ReasonStaffAuditFrame {
    Q_OBJECT
public:
    static inline const QString kAllReasons = QStringLiteral("All Cancellation Reasons");
    static inline const QString kAllStaff = QStringLiteral("All Staff / Users");

    RestaurantCancelledOrdersReportView(ReportsStore &reports, const SessionStore &session, QWidget *parent = nullptr);

    // ---- rules ------------------------------------------------------------
    static RestaurantCancelledOrderRecord readRow(const QVariantMap &row, const QDateTime &now);
    static QStringList _getReasonOptions(const QList<RestaurantCancelledOrderRecord> &rows);
    static QStringList _getStaffOptions(const QList<RestaurantCancelledOrderRecord> &rows);
    // Reason counts of rows, highest first, ties in order of first appearance.
    static QList<std::pair<QString, int>> reasonCounts(const QList<RestaurantCancelledOrderRecord> &rows);
    static QString csvText(const QList<RestaurantCancelledOrderRecord> &rows);
    // The source chip's text: the label as read.
    static QString sourceChipText(const QString &label);

    // ---- state (tests) ----------------------------------------------------
    QList<RestaurantCancelledOrderRecord> _getCancelledOrders() const;
    QList<RestaurantCancelledOrderRecord> filteredRows() const;

    QCoro::Task<ReportLoadEnd> _startLoad() override;
    void _exportCsvReport() override;

protected:
    void _buildRegions(int width) override;

private:
    QWidget *_buildStatCard(ui::Glyph icon, bool alert, const QString &caption, const QString &label,
                            const QString &value, const QString &name);
    QWidget *_buildTopReasonsRankingStrip(const QList<std::pair<QString, int>> &counts);
    QWidget *_buildFullWidthDesktopTable(const ListPage &page, const QList<RestaurantCancelledOrderRecord> &rows,
                                         double amount);
    QWidget *_buildMobileCards(const ListPage &page, const QList<RestaurantCancelledOrderRecord> &rows);
};

} // namespace dinevo
