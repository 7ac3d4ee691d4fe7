#pragma once
// Assigns a dining table to the order in hand: area tabs, status pills, a
// search field and a grid of table tiles; a tap makes the table the order's
// table and its seats the guest count.
//
//   PosTableSelectionDialog::show(this);   // callers need not wait

#include "platform/coalesced_call.h"
#include "widgets/overlay_dialog.h"

#include <QPropertyNotifier>
#include <qcoro/qcorotask.h>

#include <vector>

class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace dinevo {

struct RestaurantTable;

class PosTableSelectionDialog : public OverlayDialog {
    Q_OBJECT
public:
    static QCoro::Task<void> show(QWidget *context);
    explicit PosTableSelectionDialog(QWidget *context);

    QString selectedArea() const { return _selectedArea; }
    QString statusFilter() const { return _statusFilter; }
    void setSelectedArea(const QString &area);
    void setStatusFilter(const QString &filter); // a pill tap
    QLineEdit *searchField() const { return _searchController; }
    // The area tabs as (name, count), "All Areas" first.
    QList<QPair<QString, int>> areaTabs() const;
    // The tables the grid shows, in order.
    QList<RestaurantTable> visibleTables() const;
    void pick(const RestaurantTable &table);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void _mark();
    void _render();
    QWidget *_statusFilterPill(const QString &label, int count, QRgb colour, bool selected);

    QString _selectedArea = QStringLiteral("All Areas");
    QString _statusFilter = QStringLiteral("All");
    QString _searchQuery;
    QLineEdit *_searchController = nullptr;
    QPushButton *_clearSearch = nullptr;
    QWidget *_pills = nullptr;
    QWidget *_header = nullptr;
    QHBoxLayout *_headerRow = nullptr;
    QHBoxLayout *_pillsBelow = nullptr;
    bool _pillsUnderTitle = false;
    QWidget *_tabs = nullptr;
    QWidget *_grid = nullptr;
    QWidget *_gridViewport = nullptr;
    int _gridColumns = 0;
    QWidget *_footer = nullptr;
    CoalescedCall _renderCall{this, [this] { _render(); }};
    std::vector<QPropertyNotifier> _notifiers;
};

} // namespace dinevo
