#pragma once
// The POS screen: a ribbon with the order type and the assigned table, the
// menu panel and the cart column (side by side above 900 px, else as two
// tabs), and the order-type picker over everything while the POS store asks
// for it. Holds no business state of its own; the view catalogue hands it the
// stores it reads (a shell page, index 1):
//
//   new RestaurantPosView(app.pos(), app.floor(), app.kitchen(), app.menu(), app.people(), app.session(), app.navigation());

#include "platform/coalesced_call.h"

#include <QPixmap>
#include <QPropertyNotifier>
#include <QWidget>

#include <vector>

class QLabel;
class QPushButton;
class QStackedWidget;

namespace dinevo {

class PosOrderTypeModal;
class FloorStore;
class KitchenStore;
class MenuStore;
class NavigationStore;
class PeopleStore;
class PosStore;
class SessionStore;

namespace detail {
class PosCartSidebar;
class PosMenuPanel;
} // namespace detail

class RestaurantPosView : public QWidget {
    Q_OBJECT
public:
    // The session answers whether the user may order, pay or delete a
    // draft; navigation takes the user to another main-screen tab.
    RestaurantPosView(PosStore &pos, FloorStore &floor, KitchenStore &kitchen, MenuStore &menu, PeopleStore &people,
                      const SessionStore &session, NavigationStore &navigation, QWidget *parent = nullptr);

    static constexpr int kWideBreakpoint = 900; // wide above this width
    static constexpr int kCartWidth = 360;

    bool isWide() const { return _wide; }
    int selectedTab() const { return _selectedTab; }
    void setSelectedTab(int tab);

    detail::PosMenuPanel *menuPanel() const { return _menuPanel; }
    detail::PosCartSidebar *cartSidebar() const { return _cartSidebar; }
    PosOrderTypeModal *orderTypeModal() const { return _orderTypeModal; }
    QLabel *orderTypeLabel() const { return _typeLabel; }
    QLabel *tableLabel() const { return _tableLabel; }
    QPushButton *changeButton() const { return _change; }
    QPushButton *draftsButton() const { return _drafts; }
    QPushButton *menuTabButton() const { return _menuTab; }
    QPushButton *cartTabButton() const { return _cartTab; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The screen's parts, top to bottom, and the stores it watches.
    QWidget *_buildTopRibbon();
    QWidget *_buildTabBar();
    QWidget *_buildBody(bool isDark);
    void _watchStores();
    void _mark();
    void _render();
    void _renderTabs();
    void _layoutBody();
    void _updateModal();
    QPixmap _backdropPicture() const;

    PosStore &_pos;
    FloorStore &_floor;
    KitchenStore &_kitchen;
    MenuStore &_menu;
    PeopleStore &_people;
    const SessionStore &_session;
    NavigationStore &_navigation;
    int _selectedTab = 0;
    bool _wide = true;
    bool _opened = false;
    bool _drawn = false;            // painted since last shown
    bool _modalAwaitsFrame = false; // the picker opens after the next frame
    bool _menuCountDirty = true;
    qsizetype _menuCount = 0;
    CoalescedCall _renderCall{this, [this] { _render(); }};

    QWidget *_content = nullptr;
    QWidget *_tabBar = nullptr;
    QPushButton *_menuTab = nullptr;
    QPushButton *_cartTab = nullptr;
    QWidget *_body = nullptr;
    detail::PosMenuPanel *_menuPanel = nullptr;
    detail::PosCartSidebar *_cartSidebar = nullptr;
    QLabel *_typePicture = nullptr;
    QLabel *_typeLabel = nullptr;
    QLabel *_tableLabel = nullptr;
    QPushButton *_change = nullptr;
    QPushButton *_drafts = nullptr;
    PosOrderTypeModal *_orderTypeModal = nullptr;
    std::vector<QPropertyNotifier> _notifiers;
};

} // namespace dinevo
