#pragma once
// The tabbed main screen's navigation: which tab is selected and which
// sub-view of the directory is open, the operations that change them and the
// directory's badge counts.
//
// One of the area stores the composition root (the terminal's controller)
// builds and owns: the state is QProperty members that screens read and
// observe and that only this store writes. It reads the floor, kitchen and
// money stores for the directory's badges. Opening a sub-view is announced:
// the stores that hold what the sub-view shows start its loads. Nothing here
// is cleared by the composition root's reset: signing out and switching
// branch end on the dashboard through resetToDashboard.


#include <QProperty>

#include <optional>
#include <memory>

namespace dinevo {

// The store's events are defined in store_event.h; a file that names the
// store without answering or announcing them does not compile them.
template <class Owner, class... Args> class StoreEvent;
template <class Owner, class... Args> class AwaitedStoreEvent;

class FloorStore;
class KitchenStore;
class MoneyStore;

class NavigationStore {
public:
    NavigationStore(const FloorStore &floor, const KitchenStore &kitchen, const MoneyStore &money);
    ~NavigationStore();
    NavigationStore(const NavigationStore &) = delete;
    NavigationStore &operator=(const NavigationStore &) = delete;

    // 0 dashboard, 1 POS, 2 KOT, 3 orders, 4 directory or an open sub-view.
    QProperty<int> mainNavIndex{0};
    // Sub-view code shown under tab 4; none shows the directory.
    QProperty<std::optional<int>> openSubViewId;

    // Selects tab 4 with the sub-view, then announces it (the loads it needs
    // start without being waited for).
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
    // Where the events below live (defined with the store, so that this
    // header needs only their declarations).
    struct Events;
    const std::unique_ptr<Events> _events;

public:
    // ---- Events (answered by the stores the composition root connects) ----
    // A sub-view opened, by its code: the store that holds what it shows
    // starts the loads it needs.
    StoreEvent<NavigationStore, int> &subViewOpened;

private:
    const FloorStore &_floor;
    const KitchenStore &_kitchen;
    const MoneyStore &_money;
};

} // namespace dinevo
