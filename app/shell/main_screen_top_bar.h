#pragma once
// The tabbed main screen's header: the brand section (34 × 34 logo tile, the
// restaurant's name over the branch selector) and the three badge buttons.
// It has no shortcut chips and no profile button. The logo opens the
// profile sub-view; the badges open the orders, reservations and waiter
// requests sub-views; the branch line opens the branch picker sheet.

#include "platform/coalesced_call.h"

#include <QPointer>
#include <QWidget>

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

class MainScreenTopBar : public QWidget {
    Q_OBJECT
public:
    MainScreenTopBar(SessionStore &session, KitchenStore &kitchen, NavigationStore &navigation,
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
