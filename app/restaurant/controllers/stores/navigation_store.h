#pragma once
// The tabbed main screen's navigation: which tab is selected and which
// sub-view of the directory is open, the operations that change them and the
// directory's badge counts.
//
// One of the area stores the application controller owns: the state is
// QProperty members that screens read and observe. Opening a sub-view starts
// the loads that sub-view shows, in the stores that hold them. Nothing here is
// cleared by the controller's resetScopedState: signing out and switching
// branch end on the dashboard through resetToDashboard.

#include <QProperty>

#include <optional>

namespace dinevo {

class RestaurantController;

class NavigationStore {
public:
    explicit NavigationStore(RestaurantController &app);
    ~NavigationStore();
    NavigationStore(const NavigationStore &) = delete;
    NavigationStore &operator=(const NavigationStore &) = delete;

    // 0 dashboard, 1 POS, 2 KOT, 3 orders, 4 directory or an open sub-view.
    QProperty<int> mainNavIndex{0};
    // Sub-view code shown under tab 4; none shows the directory.
    QProperty<std::optional<int>> openSubViewId;

    // Selects tab 4 with the sub-view and starts the loads it needs without
    // waiting for them.
    void openMenuSubView(int subViewId);
    // Back to the directory under tab 4.
    void closeMenuSubView();
    // The dashboard tab with no sub-view.
    void resetToDashboard();

    // The directory's badges.
    int pendingWaiterCallsCount() const;
    int activeOrdersCount() const;
    int pendingKotsCount() const;
    int unpaidDuePaymentsCount() const;

private:
    RestaurantController &_app;
};

} // namespace dinevo
