#pragma once
// The home screen of the terminal. While nobody is signed in it shows the
// sign-in page (the gate); once the session store's isLoggedIn turns
// true it shows the main frame: the sidebar (wide, from 900 px) or a drawer
// (narrow), the folder backdrop whose tab carries the page title and the
// back or menu control, the top bar, the nested content navigator with the
// page chosen in the sidebar, and the bottom bar of five shortcuts.

#include "platform/coalesced_call.h"

#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <vector>

class QLabel;
class QPropertyNotifier;
class QPushButton;

namespace dinevo {

class ContentNavigator;
class FolderTabPainter;
class KitchenStore;
class MainHomeController;
class NavigationStore;
class RestaurantLoginScreen;
class SessionStore;
class ShellSidebar;
class ShellTopBar;

class DinevoMainShell : public QWidget {
    Q_OBJECT
public:
    explicit DinevoMainShell(QWidget *parent = nullptr);
    ~DinevoMainShell() override;

    static constexpr int kWideWidth = 900;
    static bool isWideWidth(int width) { return width >= kWideWidth; }

    // Shows a page unless it is the one shown, and closes the drawer. The
    // page becomes the navigator's only route; the sidebar's mark, the title
    // and the back flag follow the navigator's stack.
    void _onSelectItem(int index, const QString &title);
    // The profile dialog's "Logout": confirmation, then the session's sign-out.
    QCoro::Task<void> _handleConfirmLogout();
    QCoro::Task<void> _showProfileDialog();
    QCoro::Task<void> _showBranchPickerSheet();

    // ---- structure (tests, grabs) ----
    bool isShowingFrame() const;
    bool isWide() const { return isWideWidth(width()); }
    // The sign-in page of the gate, null while the frame shows.
    QWidget *gatePage() const;
    ContentNavigator *contentNavigator() const;
    ShellSidebar *sidebar() const;
    ShellSidebar *drawer() const;
    bool isDrawerOpen() const;
    void openDrawer();
    void closeDrawer();
    ShellTopBar *topBar() const;
    class ElidedLabel *titleLabel() const;
    QPushButton *leadingButton() const;
    QWidget *bottomBar() const;
    QList<QPushButton *> bottomBarButtons() const;
    FolderTabPainter *backdrop() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void _applyGate();
    void _buildFrame();
    QWidget *_buildFolderHeader();
    ContentNavigator *_buildContent();
    QWidget *_buildBottomBar();
    void _followStores();
    void _discardFrame();
    void _buildGate();
    void _layoutFrame();
    // While the sidebar slides, the content beside it is a picture taken as
    // the slide starts, stretched to the room left each frame; the content
    // itself is laid out once, at the final width, when the slide ends.
    void _coverContent();
    void _uncoverContent();
    void _refreshHeader();
    void _refreshBottomBar();
    void _scheduleHeaderRefresh();
    void _onLeadingTapped();
    // Shows the page of a sidebar index as the only route of the navigator.
    void _showPage(ContentNavigator *navigator, int index, const QString &title);
    // Folds the expanded sidebar that a press in the content asked to fold,
    // unless a button is still held.
    void _foldAfterPress();
    void _openRolePermissionsPage();
    void _openStaffPage();
    void _followNavigationRequest();
    void _syncMainNavIndex();
    // True when the access table lets the user open the screen; otherwise
    // "Access Denied" shows and false is returned.
    bool _mayOpen(const QString &viewClassName);

    static constexpr int kPosPage = 1;
    static constexpr int kStaffPage = 21;
    static constexpr int kRolePermissionsPage = 22;
    static constexpr int kStaffSubView = 13;
    static constexpr int kRolePermissionsSubView = 34;

    SessionStore &_session;
    NavigationStore &_navigation;
    KitchenStore &_kitchen;
    QPointer<MainHomeController> _controller;
    QPointer<QWidget> _gate;
    QPointer<QWidget> _frame;
    struct Frame;
    Frame *_f = nullptr;
    CoalescedCall _headerRefreshCall{this, [this] { _refreshHeader(); }};
    std::vector<QPropertyNotifier> _frameNotifiers;
    std::vector<QPropertyNotifier> _notifiers; // last: destroyed first
};

} // namespace dinevo
