#pragma once
// Removed KOT items report: the items taken off kitchen tickets after they
// were sent (which, from which KOT/order/table, how many, for how much, why,
// by whom and when), inside the audit report frame; exports every loaded row.
//
//   auto *page = new RestaurantRemovedKotItemsReportView(app.reports(), app.session());   // loads after its first frame

#include "restaurant/models/restaurant_models.h"
#include "restaurant/views/reports/audit_report_frame.h"

namespace dinevo {

class RestaurantRemovedKotItemsReportView : public ReasonStaffAuditFrame {
    Q_OBJECT
public:
    static inline const QString kAllReasons = QStringLiteral("All Cancellation Reasons");
    static inline const QString kAllStaff = QStringLiteral("All Staff / Waiters");
    using Tally = QList<std::pair<QString, qint64>>;

    RestaurantRemovedKotItemsReportView(ReportsStore &reports, const SessionStore &session, QWidget *parent = nullptr);

    // ---- rules ------------------------------------------------------------
    static RestaurantRemovedKotItemRecord readRow(const QVariantMap &row, const QDateTime &now);
    static QStringList _getReasonOptions(const QList<RestaurantRemovedKotItemRecord> &rows);
    static QStringList _getStaffOptions(const QList<RestaurantRemovedKotItemRecord> &rows);
    // Quantities per reason (byReason) or per remover, highest first, ties in
    // order of first appearance.
    static Tally tally(const QList<RestaurantRemovedKotItemRecord> &rows, bool byReason);
    static QString csvText(const QList<RestaurantRemovedKotItemRecord> &rows);
    // "Table <code>", or the code itself when it already holds "Table".
    static QString tableLabel(const QString &tableCode);

    // ---- state (tests) ----------------------------------------------------
    QList<RestaurantRemovedKotItemRecord> _getRemovedKotItems() const;
    QList<RestaurantRemovedKotItemRecord> filteredRows() const;
    // Totals: the summary's figures, else the filtered rows' sums.
    qint64 totalItems(const QList<RestaurantRemovedKotItemRecord> &filtered) const;
    double totalAmount(const QList<RestaurantRemovedKotItemRecord> &filtered) const;

    QCoro::Task<ReportLoadEnd> _startLoad() override;
    void _exportCsvReport() override;

protected:
    void _buildRegions(int width) override;

private:
    QWidget *_buildStatCard(ui::Glyph icon, bool alert, const QString &caption, const QString &tag,
                            const QString &label, const QString &value, const QString &name);
    QWidget *_buildDualInsightStrip(const Tally &reasons, const Tally &removers);
    QWidget *_buildFullWidthDesktopTable(const ListPage &page, const QList<RestaurantRemovedKotItemRecord> &rows,
                                         double amount, qint64 items);
    QWidget *_buildMobileCards(const ListPage &page, const QList<RestaurantRemovedKotItemRecord> &rows);
};

} // namespace dinevo
