#pragma once
// The running orders, sliding in from the right: search, order-type chips,
// and per order "Bill & Pay" or "Edit / Add" (load it into the cart).
//
//   PosOngoingOrdersSideSheet::show(this);   // callers need not wait

#include "platform/coalesced_call.h"
#include "restaurant/models/restaurant_models.h"
#include "restaurant/views/pos/pos_support.h"

#include <QPropertyNotifier>
#include <qcoro/qcorotask.h>

#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace dinevo {

class PosOngoingOrdersSideSheet : public pos::PosSideSheet {
    Q_OBJECT
public:
    static QCoro::Task<void> show(QWidget *context);
    explicit PosOngoingOrdersSideSheet(QWidget *context);

    // The orders the list shows after the chip and the search, in order.
    QList<RestaurantOrder> visibleOrders() const;
    QString countLine() const;
    QString selectedFilter() const { return _selectedFilter; }
    void setFilter(const QString &key);
    QLineEdit *searchField() const { return _searchController; }
    QPushButton *refreshButton() const { return _refresh; }

    void billAndPay(const RestaurantOrder &order);
    void editOrder(const RestaurantOrder &order);
    // The backend id of an order: its id, else its number without "#" and "ORD-".
    static std::optional<qint64> orderIdOf(const RestaurantOrder &order);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void _mark();
    void _render();
    QWidget *_buildFilterChip(const QString &key, const QString &label);
    QWidget *_orderCard(const RestaurantOrder &order, QWidget *parent);

    QLineEdit *_searchController = nullptr;
    QPushButton *_clearSearch = nullptr;
    QPushButton *_refresh = nullptr;
    QString _searchQuery;
    QString _selectedFilter = QStringLiteral("all");
    QLabel *_count = nullptr;
    QWidget *_chips = nullptr;
    QWidget *_list = nullptr;
    QVBoxLayout *_listLayout = nullptr;
    CoalescedCall _renderCall{this, [this] { _render(); }};
    bool _loadedOnce = false;
    std::vector<QPropertyNotifier> _notifiers;
};

} // namespace dinevo
