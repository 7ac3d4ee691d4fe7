#pragma once
// The running orders, sliding in from the right: search, order-type chips,
// and per order "Bill & Pay" or "Edit / Add" (load it into the cart). The
// list builds only the order cards in view.
//
//   PosOngoingOrdersSideSheet::show(this, pos, kitchen, session);   // callers need not wait

#include "platform/coalesced_call.h"
#include "restaurant/models/restaurant_models.h"
#include "restaurant/views/pos/pos_support.h"

#include <QPropertyNotifier>
#include <qcoro/qcorotask.h>

#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpacerItem;
class QVBoxLayout;

namespace dinevo {

class CardHeights;
class KitchenStore;
class PosStore;
class SessionStore;
class VirtualCardGrid;

class PosOngoingOrdersSideSheet : public pos::PosSideSheet {
    Q_OBJECT
public:
    // The session answers whether the user may take a payment.
    static QCoro::Task<void> show(QWidget *context, PosStore &pos, KitchenStore &kitchen, const SessionStore &session);
    PosOngoingOrdersSideSheet(QWidget *context, PosStore &pos, KitchenStore &kitchen, const SessionStore &session);
    ~PosOngoingOrdersSideSheet() override;

    // The orders the list shows after the chip and the search, in order.
    QList<RestaurantOrder> visibleOrders() const;
    QString countLine() const;
    QString selectedFilter() const { return _selectedFilter; }
    void setFilter(const QString &key);
    QLineEdit *searchField() const { return _searchController; }
    QPushButton *refreshButton() const { return _refresh; }
    VirtualCardGrid *grid() const { return _grid; }

    void billAndPay(const RestaurantOrder &order);
    void editOrder(const RestaurantOrder &order);
    // The backend id of an order: its id, else its number without "#" and "ORD-".
    static std::optional<qint64> orderIdOf(const RestaurantOrder &order);

protected:
    void showEvent(QShowEvent *event) override;

private:
    PosStore &_pos;
    KitchenStore &_kitchen;
    const SessionStore &_session;

    void _mark();
    void _render();
    static QString _countLine(qsizetype n);
    QList<RestaurantOrder> _visible(const QList<RestaurantOrder> &ongoing) const;
    QPushButton *_buildFilterChip(const QString &key, const QString &label);
    void _styleFilterChips();
    QWidget *_buildOrderCard(QWidget *parent);
    void _buildHead();
    void _buildSearchAndFilters();
    QWidget *_buildSearchField(QWidget *searchWrap);
    void _buildList();
    void _buildEmptyNote(QVBoxLayout *listLayout);

    QLineEdit *_searchController = nullptr;
    QPushButton *_clearSearch = nullptr;
    QPushButton *_refresh = nullptr;
    QString _searchQuery;
    QString _selectedFilter = QStringLiteral("all");
    QLabel *_count = nullptr;
    QWidget *_chips = nullptr;
    QList<QPushButton *> _filterChips;
    QWidget *_list = nullptr;
    QWidget *_spinner = nullptr;
    QWidget *_empty = nullptr;
    QLabel *_emptyTitle = nullptr;
    VirtualCardGrid *_grid = nullptr;
    QSpacerItem *_tail = nullptr;
    std::unique_ptr<CardHeights> _heights;
    QList<RestaurantOrder> _shown; // the cards' orders, in order
    // What every card shows besides its order: the order in the cart, and
    // whether an order is on its way.
    std::optional<QString> _editingId;
    bool _submitting = false;
    CoalescedCall _renderCall{this, [this] { _render(); }};
    bool _loadedOnce = false;
    std::vector<QPropertyNotifier> _notifiers;
};

} // namespace dinevo
