#pragma once
// The tabbed main screen: the header, the content of the selected tab and a
// bottom bar of five tabs (dashboard, POS, kitchen, orders, settings). Behind
// the settings tab lies the module directory, from which every other content
// screen opens in the directory's place as a sub-view. Which tab and which
// sub-view show is the navigation store's state (mainNavIndex,
// openSubViewId), so whatever sets them changes the screen. While nobody is
// signed in the screen shows the sign-in page instead.
//
// Going back (the Back key, Alt+Left, the mouse's back button): with a
// sub-view open it returns to the directory; on another tab than the
// dashboard it selects the dashboard; on the dashboard the route is left.

#include "platform/coalesced_call.h"
#include "restaurant/views/main/screen_maker.h"

#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

class QPropertyNotifier;
class QPushButton;
class QVBoxLayout;

namespace dinevo {

class ContentNavigator;
class MainProfileHeaderCard;
class MainScreenTopBar;
class ModuleDirectoryView;
class RefreshScrollArea;
class KitchenStore;
class MoneyStore;
class NavigationStore;
class PosStore;
class SessionStore;

class RestaurantMainScreen : public QWidget {
    Q_OBJECT
public:
    // What the screen shows and reads, handed by the composition root
    // (ViewCatalogue::mainScreen()).
    struct Parts {
        SessionStore &session;
        NavigationStore &navigation;
        KitchenStore &kitchen;
        MoneyStore &money;
        const PosStore &pos; // the order in hand a branch switch asks about
        ScreenMaker makeScreen;
    };
    explicit RestaurantMainScreen(Parts parts, QWidget *parent = nullptr);
    ~RestaurantMainScreen() override;

    // How a sub-view's screen sits in the content area.
    enum class Frame { bare, scrolls, scrollsAlways };
    struct SubView {
        int code = 0;
        const char *viewClassName = nullptr;
        Frame frame = Frame::bare;
    };
    // The screen of a sub-view code; none outside 1..36 (the dashboard shows).
    static std::optional<SubView> subView(int code);
    // The bottom bar's item marked for a tab index: the index, or 4 from 4 on.
    static int bottomBarItemFor(int mainNavIndex) { return mainNavIndex >= 4 ? 4 : qMax(0, mainNavIndex); }
    // Opens a sub-view when the access table lets the user open its screen;
    // otherwise "Access Denied" shows over context.
    static void openSubView(QWidget *context, SessionStore &session, NavigationStore &navigation, int code);

    enum class ImageSource { camera, gallery };

    // The back guard. True when the route may be left (and it is left when
    // a navigator holds this screen); otherwise one step back is taken.
    bool handleBack();
    // A tap on a bottom bar item: the access table's check for the tab's
    // screen, then the sub-view cleared and the tab index set.
    void _selectTab(int index);
    QCoro::Task<void> _pickProfileImage(ImageSource source);
    QCoro::Task<void> _handleConfirmLogout();

    bool avatarPickerOpen() const { return _avatarPickerOpen; }
    void setAvatarPickerOpen(bool open);

    // ---- structure (tests, grabs) ----
    bool isShowingFrame() const;
    QWidget *gatePage() const;
    MainScreenTopBar *topBar() const { return _topBar; }
    // The content area's widget: a scroll view or a bare screen.
    QWidget *content() const { return _content; }
    // The screen shown (inside its scroll view, if any).
    QWidget *contentScreen() const { return _contentScreen; }
    RefreshScrollArea *contentScroll() const;
    QWidget *bottomArea() const { return _bottomArea; }
    QList<QPushButton *> bottomBarButtons() const;
    int selectedBottomItem() const;
    ModuleDirectoryView *directory() const;
    MainProfileHeaderCard *profileCard() const;

protected:
    void showEvent(QShowEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void _applyGate();
    void _buildFrame();
    void _buildTopBar(QWidget *column);
    void _buildBody(QWidget *column);
    void _buildBottomBar(QWidget *column);
    void _discardFrame();
    void _buildGate();
    void _scheduleRebuild();
    void _rebuild();
    QString _contentKey() const;
    QWidget *_buildMainContentBodyInner();
    QWidget *_renderSubWidget(int code);
    QWidget *_buildMenuDirectoryView();
    void _refreshBottomBar();

    SessionStore &_session;
    NavigationStore &_navigation;
    KitchenStore &_kitchen;
    MoneyStore &_money;
    const PosStore &_pos;
    const ScreenMaker _makeScreen;
    QPointer<QWidget> _gate;
    QPointer<QWidget> _frame;
    MainScreenTopBar *_topBar = nullptr;
    QVBoxLayout *_bodyLayout = nullptr;
    QWidget *_body = nullptr;
    QPointer<QWidget> _content;
    QPointer<QWidget> _contentScreen;
    QString _contentKeyShown;
    QWidget *_bottomArea = nullptr;
    QList<QPushButton *> _bottomButtons;
    QPointer<MainProfileHeaderCard> _card;
    QPointer<ModuleDirectoryView> _directory;
    bool _avatarPickerOpen = false;
    bool _firstShown = false;
    CoalescedCall _rebuildCall{this, [this] { _rebuild(); }};
    std::vector<QPropertyNotifier> _frameNotifiers;
    std::vector<QPropertyNotifier> _notifiers; // last: destroyed first
};

} // namespace dinevo
