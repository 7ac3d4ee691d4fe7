#pragma once
// Branch management: the restaurant's branches as cards (current one set
// apart), add and edit in a side sheet (adding may clone data of the current
// branch), delete with confirmation (never the current branch), and switching
// through the shared branch-switch dialog.
//
//   auto *screen = new RestaurantBranchManagementView(app.session(), app.pos(), app.navigation());   // loads the branches

#include "platform/coalesced_call.h"
#include "restaurant/models/restaurant_auth_model.h"

#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPropertyNotifier;
class QVBoxLayout;

namespace dinevo {

class NavigationStore;
class PosStore;
class SessionStore;

class RestaurantBranchManagementView : public QWidget {
    Q_OBJECT
public:
    // Clone options of a new branch: checkbox label and body key, in order.
    struct CloneOption {
        const char *label;
        const char *key;
    };
    static constexpr CloneOption kCloneOptions[] = {
        {"Menu", "clone_menu"},
        {"Categories", "clone_categories"},
        {"Menu Items", "clone_menu_items"},
        {"Item Modifiers", "clone_item_modifiers"},
        {"Modifier Groups", "clone_modifier_groups"},
        {"Reservation Settings", "clone_reservation_settings"},
        {"Delivery Settings", "clone_delivery_settings"},
        {"KOT Settings", "clone_kot_settings"},
    };

    // The session's branches; a switch also reads the POS's order in hand
    // and goes back to the dashboard (navigation).
    RestaurantBranchManagementView(SessionStore &session, const PosStore &pos, NavigationStore &navigation,
                                   QWidget *parent = nullptr);
    ~RestaurantBranchManagementView() override;

    // "1 branch", "0 branches", "3 branches".
    static QString countText(qsizetype count);
    static int columnsForWidth(int width) { return width >= 680 ? 2 : 1; }
    int columns() const { return _columns; }

    QCoro::Task<void> _showAddEditBranchModal(std::optional<RestaurantBranchInfo> branch = std::nullopt);
    QCoro::Task<void> _confirmDelete(RestaurantBranchInfo branch);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void _scheduleRebuild();
    void _rebuild();
    QWidget *_buildBranchListItem(const RestaurantBranchInfo &branch, bool isCurrent);
    // A card's buttons: "Switch" (not on the current branch), edit and delete.
    QHBoxLayout *_buildBranchActions(const RestaurantBranchInfo &branch, bool isCurrent);
    QWidget *_buildEmptyState();

    SessionStore &_session;
    const PosStore &_pos;
    NavigationStore &_navigation;
    QLabel *_count = nullptr;
    QVBoxLayout *_body = nullptr;
    int _columns = 1;
    CoalescedCall _rebuildCall{this, [this] { _rebuild(); }};
    std::vector<QPropertyNotifier> _notifiers;
};

} // namespace dinevo
