#pragma once
// The orders and billing register ("Orders & Billing Register"): the
// kitchen store's order list as a searchable, filterable grid of order cards,
// from which the receipt preview opens and unpaid orders are settled in the
// payment dialog. Only the cards in view are built; a changed order refills
// only its card. Hosts place it in their own vertical scroll view.

#include "platform/coalesced_call.h"
#include "restaurant/models/restaurant_models.h"
#include "restaurant/views/billing/billing_stores.h"
#include "widgets/virtual_card_grid.h"

#include <QHash>
#include <QPointer>
#include <QPropertyNotifier>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class QBoxLayout;
class QComboBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace dinevo {

class CardHeights;
class KitchenStore;

class RestaurantOrdersView : public QWidget {
    Q_OBJECT
public:
    // The kitchen's orders; billing opens an order's receipt and payment.
    RestaurantOrdersView(KitchenStore &kitchen, BillingStores billing, QWidget *parent = nullptr);
    ~RestaurantOrdersView() override;

    QString statusFilter() const { return _statusFilter; }
    QString searchText() const { return _searchText; }
    QLineEdit *searchField() const { return _searchController; }
    QComboBox *statusDropDown() const { return _statusDropDown; }
    // Chooses a drop-down entry by key ("all" when empty).
    void setStatusFilter(const QString &key);
    // Orders passing the filter and the search, newest first.
    QList<RestaurantOrder> visibleOrders() const;
    // Whether the header stands in one row (from 780 px).
    bool isHeaderOneRow() const;
    VirtualCardGrid *cardGrid() const { return _grid; }

    // ---- rules ------------------------------------------------------------
    static bool isSettled(const RestaurantOrder &order);
    static bool passesStatus(const RestaurantOrder &order, const QString &key);
    static bool passesSearch(const RestaurantOrder &order, const QString &text);
    static VirtualCardGrid::Columns gridColumns(double width);
    static QString typeText(const RestaurantOrder &order);
    // Settled: the method with "_" as blanks in capitals, or "PAID"; on Due:
    // "On Due · " and the guest; else "Unpaid".
    static QString paymentLabel(const RestaurantOrder &order);
    // Put on the guest's account (Due) and not collected yet.
    static bool isOnDue(const RestaurantOrder &order);
    static QString itemsText(const RestaurantOrder &order);
    // The backend id: a whole number above 0; none otherwise.
    static std::optional<qint64> backendOrderId(const QString &id);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void _scheduleRebuild();
    void _rebuild();
    QWidget *_buildHeader();
    QWidget *_buildSearchBox(QWidget *controls);
    QComboBox *_buildStatusDropDown(QWidget *controls);
    QLayout *_buildResultPill();
    void _buildLoadStates(QVBoxLayout *layout);
    VirtualCardGrid *_buildGrid();
    void _applyHeaderWidth();
    void _styleDropDown();
    QWidget *_buildOrderCard(QWidget *parent);
    int _cardHeight(int index, int width);
    QWidget *_buildEmptyState();
    void _updateGrid(const QList<RestaurantOrder> &shown);
    void _retry();
    void _showReceiptModal(QWidget *context, const RestaurantOrder &order);
    void _showMarkPaidDialog(QWidget *context, const RestaurantOrder &order);
    void _clearFilters();

    KitchenStore &_kitchen;
    const BillingStores _billing;
    QString _statusFilter = QStringLiteral("all");
    QString _searchText;
    QLineEdit *_searchController = nullptr;
    QPushButton *_searchClear = nullptr;
    QComboBox *_statusDropDown = nullptr;
    QBoxLayout *_headerBox = nullptr;
    QWidget *_resultBox = nullptr;
    QLabel *_resultPill = nullptr;
    QWidget *_emptyState = nullptr; // made when first shown
    QWidget *_emptyClear = nullptr;
    QWidget *_loadError = nullptr;
    QWidget *_staleBanner = nullptr;
    QList<QPushButton *> _retryButtons;
    bool _retrying = false;
    VirtualCardGrid *_grid = nullptr;
    QList<RestaurantOrder> _shown;
    // What each shown order's card height depends on (OrderCard::shapeOf),
    // by position in _shown, and the heights measured, by width and shape.
    QList<quint8> _shownShapes;
    QHash<qint64, int> _shapeHeights;
    std::array<int, 8> _lastShapeHeights{}; // by shape, at the width measured last; 0: none yet
    // Made once per list of orders rather than on every search key: the
    // orders' positions newest first, their times as instants and the
    // lower-cased texts a search looks in, by position.
    mutable QList<RestaurantOrder> _indexedList;
    mutable QList<int> _newestFirst;
    mutable QList<qint64> _instants;
    mutable QStringList _searchTexts;
    std::unique_ptr<CardHeights> _heights;
    CoalescedCall _rebuildCall{this, [this] { _rebuild(); }};
    bool _initialised = false;
    std::vector<QPropertyNotifier> _notifiers; // last: released first
};

} // namespace dinevo
