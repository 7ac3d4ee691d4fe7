#pragma once
// Assigns a dining table to the order in hand: area tabs, status pills, a
// search field and a grid of table tiles (only the tiles in view are built);
// a tap makes the table the order's table and its seats the guest count.
//
//   PosTableSelectionDialog::show(this, pos, floor);   // callers need not wait

#include "platform/coalesced_call.h"
#include "widgets/overlay_dialog.h"

#include <QPropertyNotifier>
#include <QStringList>
#include <qcoro/qcorotask.h>

#include <vector>

class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QWidget;

namespace dinevo {

class FloorStore;
class PosStore;
struct RestaurantTable;

class PosTableSelectionDialog : public OverlayDialog {
    Q_OBJECT
public:
    static QCoro::Task<void> show(QWidget *context, PosStore &pos, FloorStore &floor);
    PosTableSelectionDialog(QWidget *context, PosStore &pos, FloorStore &floor);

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
    // The dialog's parts, top to bottom.
    QWidget *_buildHeader(QWidget *c);
    QWidget *_buildFilterRow(QWidget *c);
    QWidget *_buildSearchBox(QWidget *filters);
    QWidget *_buildGrid(QWidget *c);
    QWidget *_buildFooter(QWidget *c);
    void _render();
    void _fitGrid();
    // The status pills and the area tabs.
    void _renderChrome(const QList<QPair<QString, int>> &tabs, int total, int available, int occupied);
    QWidget *_statusFilterPill(const QString &label, int count, QRgb colour, bool selected);

    PosStore &_pos;
    FloorStore &_floor;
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
    QScrollArea *_gridScroll = nullptr;
    QWidget *_tiles = nullptr; // the tiles shown, on a card grid that builds only those in view
    QWidget *_empty = nullptr;
    QWidget *_footer = nullptr;
    QStringList _chromeKey; // what the pills and tabs show
    CoalescedCall _renderCall{this, [this] { _render(); }};
    std::vector<QPropertyNotifier> _notifiers;
};

} // namespace dinevo
