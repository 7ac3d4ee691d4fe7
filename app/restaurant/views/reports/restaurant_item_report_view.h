#pragma once
// The item-wise sales report: every dish sold in a period with its category,
// quantity, price and revenue; two folder summary cards; search and sort on
// the terminal; a table from 900 px of width or cards below; CSV export of
// the rows as shown.
//
//   auto *page = new RestaurantItemReportView(app.reports(), app.session());   // hub "Item Report", main screen sub-view 24

#include "restaurant/views/reports/period_report_screen.h"
#include "restaurant/views/reports/sales_report_records.h"

#include <QPointer>

class QPushButton;
class QVBoxLayout;

namespace dinevo {

class CompactFolderCard;
namespace ui {
class ListSearchField;
}
class VirtualCardGrid;

class RestaurantItemReportView : public PeriodReportScreen {
    Q_OBJECT
public:
    RestaurantItemReportView(ReportsStore &reports, const SessionStore &session, QWidget *parent = nullptr);

    QList<ItemReportRowData> _getItems() const;
    void _toggleSort(const QString &sortKey);
    void _exportCsvReport(const QList<ItemReportRowData> &rows);

    QString sortColumn() const { return _sortColumn; }
    bool sortAscending() const { return _sortAscending; }
    QString searchQuery() const { return _searchQuery; }
    ui::ListSearchField *searchField() const { return _search; }
    QPushButton *exportButton() const { return _export; }

protected:
    QCoro::Task<ReportLoadEnd> _startLoad() override;
    void _rebuild() override;

private:
    QWidget *_sortableColumn(const QString &heading, const QString &key);
    QWidget *_thumbnail(const std::optional<QString> &url, int size, int radius);
    ReportUi::TableCells _tableCells();
    void _fillCard(QVBoxLayout *col, int r);
    void _showSummaryCards(bool wide, const QString &revenueText, const QString &quantityText);
    void _showRows(bool wide, QList<ItemReportRowData> rows);
    QWidget *_buildSortableTable();

    QString _searchQuery;
    // The report's rows read and sorted once per list and sort, with the
    // lower-cased texts a search looks in: a search key only picks among them.
    mutable QList<QVariantMap> _sortedFrom;
    mutable QString _sortedBy;
    mutable QList<ItemReportRowData> _sorted;
    mutable QStringList _sortedTexts;
    QString _sortColumn = QStringLiteral("total_revenue");
    bool _sortAscending = false;
    QVBoxLayout *_cards = nullptr;
    QVBoxLayout *_content = nullptr;
    // The rows on show and the table or cards showing them; a rebuild of the
    // same shape (layout and sort) hands the grid the new rows, so a changed
    // row refills alone.
    QList<ItemReportRowData> _shown;
    QPointer<VirtualCardGrid> _rows;
    QString _shape;
    QString _cardsKey;
    QPointer<CompactFolderCard> _revenueCard;
    QPointer<CompactFolderCard> _quantityCard;
    ui::ListSearchField *_search = nullptr;
    QPushButton *_export = nullptr;
};

} // namespace dinevo
