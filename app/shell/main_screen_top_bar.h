#pragma once
// The tabbed main screen's header: the brand section (34 × 34 logo tile, the
// restaurant's name over the branch selector) and the three badge buttons.
// It has no shortcut chips and no profile button. The logo opens the
// profile sub-view; the badges open the orders, reservations and waiter
// requests sub-views; the branch line opens the branch picker sheet.
// The screen that hosts the bar hands it the ways into what it opens (the
// sub-views, the branch switch), so the bar names none of those screens.

#include "platform/coalesced_call.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

class QLabel;
class QPropertyNotifier;
class QPushButton;

namespace dinevo {

class LogoTile;
class KitchenStore;
class NavigationStore;
class SessionStore;
class TopBarBadgeButton;
struct RestaurantBranchInfo;

class MainScreenTopBar : public QWidget {
    Q_OBJECT
public:
    // What the bar opens, from its host.
    struct Ways {
        // Opens the sub-view of a menu code (3 orders, 10 reservations, 11
        // waiter requests) over context.
        std::function<void(QWidget *context, int code)> openSubView;
        // Switches to the branch chosen on the branch picker sheet.
        std::function<void(QWidget *context, const RestaurantBranchInfo &branch)> switchBranch;
    };

    MainScreenTopBar(SessionStore &session, KitchenStore &kitchen, NavigationStore &navigation, Ways ways,
                     QWidget *parent = nullptr);

    // restaurantName, "Restaurant" when empty; the branch line shows
    // activeBranchName unchanged (empty stays empty).
    static QString nameLine(const QString &restaurantName);

    QLabel *nameLabel() const { return _name; }
    QPushButton *branchButton() const { return _branch; }
    LogoTile *logoTile() const { return _logo; }
    QList<TopBarBadgeButton *> badgeButtons() const { return {_orders, _reservations, _requests}; }

    // The branch picker sheet, then the switch dialog for the chosen branch.
    void showBranchSelectorModal();

private:
    void _refresh();
    void _scheduleRefresh();

    SessionStore &_session;
    KitchenStore &_kitchen;
    NavigationStore &_navigation;
    Ways _ways;
    LogoTile *_logo = nullptr;
    QLabel *_name = nullptr;
    QPushButton *_branch = nullptr;
    TopBarBadgeButton *_orders = nullptr;
    TopBarBadgeButton *_reservations = nullptr;
    TopBarBadgeButton *_requests = nullptr;
    CoalescedCall _refreshCall{this, [this] { _refresh(); }};
    std::vector<QPropertyNotifier> _notifiers; // last: destroyed first
};

} // namespace dinevo
