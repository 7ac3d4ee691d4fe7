#pragma once
// The KOT board: the kitchen's tickets (KitchenStore::kots) as a grid
// of ticket cards under a header card and a row of status tabs with live
// counts and a search box. Each card advances, cancels, trims, annotates and
// prints its ticket; its KOT row opens the ticket's details dialog, where
// lines are marked cooked one by one. Every change goes through the
// kitchen store's KOT operations; the board follows the list: a changed ticket
// refills only its card, and only the cards in view are built.
//
// Hosts place the board in their own vertical scroll view.

#include "platform/coalesced_call.h"
#include "restaurant/models/restaurant_models.h"
#include "widgets/virtual_card_grid.h"

#include <QHash>
#include <QPointer>
#include <QPropertyNotifier>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
namespace dinevo::ui {
class Chip;
}
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace dinevo {

class KitchenStore;
class PosStore;
class SessionStore;
class SpinnerRing;

namespace detail {
class KotCardHeights;
class KotLabels;
}

class RestaurantKotView : public QWidget {
    Q_OBJECT
public:
    // The kitchen's tickets and orders; the POS's running orders and dishes a
    // ticket's label and slip read; the session's rights that guard changes.
    RestaurantKotView(KitchenStore &kitchen, PosStore &pos, SessionStore &session, QWidget *parent = nullptr);
    ~RestaurantKotView() override;

    // ---- state, for the host and tests -----------------------------------
    std::optional<KotStatus> selectedStatus() const { return _selectedStatus; }
    QString searchQuery() const { return _searchQuery; }
    QLineEdit *searchField() const { return _searchController; }
    // Selects a status tab (none: "All Tickets"), as a tap on its chip does.
    void selectStatus(std::optional<KotStatus> status);
    // The tickets the grid shows now, in the kitchen store's order.
    QList<RestaurantKOT> visibleKots() const;
    VirtualCardGrid *cardGrid() const { return _grid; }

    // ---- rules ------------------------------------------------------------
    // "All Tickets" (none) drops cancelled tickets, by status or backend word;
    // a selected tab compares the status alone.
    static bool passesStatus(const RestaurantKOT &kot, std::optional<KotStatus> selected);
    // query: trimmed; empty passes everything.
    static bool passesSearch(const RestaurantKOT &kot, const QString &query);
    static VirtualCardGrid::Columns gridColumns(double width);
    // The KOT number a card and the details dialog show.
    static QString kotLabel(const RestaurantKOT &kot, const KitchenStore &kitchen, const PosStore &pos);
    // The cart lines and KOT number a ticket prints with.
    static QList<RestaurantCartItem> printLines(const RestaurantKOT &kot, const QList<RestaurantMenuItem> &menuItems);
    static QString printKotNumber(const RestaurantKOT &kot);
    // Line name: item name, " - " and the variation when there is one.
    static QString lineName(const RestaurantKOTItem &line);
    static bool isOpenTicket(const RestaurantKOT &kot);

protected:
    void showEvent(QShowEvent *event) override;

private:
    enum Dirty { kTickets = 1, kLabels = 2 };
    void _scheduleRebuild(int dirty = kTickets);
    void _rebuild();
    QWidget *_buildKotHeader();
    void _updateHeaderChip();
    void _buildFilterAndSearchRow(QVBoxLayout *into);
    void _rebuildTabs();
    ui::Chip *_buildTabChip(const QString &label, std::optional<KotStatus> status);
    QWidget *_buildLoadingState();
    QWidget *_buildEmptyState();
    QWidget *_buildLoadError();
    QWidget *_buildStaleBanner();
    VirtualCardGrid *_buildTicketGrid();
    void _retry();
    QWidget *_buildKotTicketCard(QWidget *parent);
    void _updateGrid(const QList<RestaurantKOT> &shown);
    void _confirmCancelKot(const RestaurantKOT &kot);
    void _confirmRemoveKotItem(const QString &kotId, qsizetype index, const RestaurantKOTItem &line);
    void _showEditItemNoteDialog(const QString &kotId, qsizetype index, const RestaurantKOTItem &line);
    void _printKot(QWidget *context, const RestaurantKOT &kot);
    void _showKotDetailsDialog(QWidget *context, const RestaurantKOT &kot);
    void _clearFilters();
    // A card's KOT label, from the orders' numbers indexed once per change
    // of the orders (not searched per card).
    QString _label(const RestaurantKOT &kot) const;

    KitchenStore &_kitchen;
    PosStore &_pos;
    SessionStore &_session;
    std::optional<KotStatus> _selectedStatus;
    QString _searchQuery;
    QLineEdit *_searchController = nullptr;
    QPushButton *_searchClear = nullptr;
    QPushButton *_syncChip = nullptr;
    QWidget *_syncIcon = nullptr;
    SpinnerRing *_syncSpinner = nullptr;
    QLabel *_syncLabel = nullptr;
    QWidget *_tabsHolder = nullptr;
    QHBoxLayout *_tabsRow = nullptr;
    QList<ui::Chip *> _tabs;
    QWidget *_staleBanner = nullptr;
    QWidget *_loadingState = nullptr;
    QWidget *_emptyState = nullptr;
    QWidget *_emptyClear = nullptr;
    QWidget *_loadError = nullptr;
    QList<QPushButton *> _retryButtons;
    VirtualCardGrid *_grid = nullptr;
    QList<RestaurantKOT> _shown;
    std::unique_ptr<detail::KotCardHeights> _heights;
    // The lower-cased texts a search looks in, one per ticket of the list they
    // were made for (the store's list shares its data while unchanged).
    void _makeSearchTexts(const QList<RestaurantKOT> &kots) const;
    mutable QList<RestaurantKOT> _searchedList;
    mutable QStringList _searchTexts;
    mutable QHash<QString, QString> _lowerDishNames; // a dish's name, lower-cased
    bool _searchTextsQueued = false;
    mutable std::unique_ptr<detail::KotLabels> _labels;
    int _dirty = kTickets;
    CoalescedCall _rebuildCall{this, [this] { _rebuild(); }};
    bool _initialised = false;
    std::vector<QPropertyNotifier> _notifiers; // last: released first
};

} // namespace dinevo
