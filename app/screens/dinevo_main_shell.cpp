#include "platform/theme_palette.h"
#include "screens/dinevo_main_shell.h"
#include "screens/dinevo_main_shell_frame.h"
#include "screens/main_shell_parts.h"

#include "navigation/content_navigator.h"
#include "navigation/main_home_controller.h"
#include "platform/theme.h"
#include "restaurant/controllers/stores/session_store.h"
#include "restaurant/controllers/stores/navigation_store.h"
#include "restaurant/views/auth/restaurant_login_screen.h"
#include "restaurant/views/widgets/restaurant_branch_switch_dialog.h"
#include "screens/shell_pages.h"
#include "shell/account_dialogs.h"
#include "screens/controller_lookup.h"
#include "shell/permission_guard.h"
#include "screens/store_lookup.h"
#include "shell/folder_tab.h"
#include "shell/home_frame_parts.h"
#include "shell/shell_sidebar.h"
#include "shell/shell_top_bar.h"
#include "shell/sidebar_curved_item.h"
#include "widgets/elided_label.h"
#include "widgets/kept_page.h"
#include "widgets/soft_shadow.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/looks.h"
#include "widgets/window_pixels.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace dinevo {

using shell_parts::AccentBar;
using shell_parts::BottomBarButton;
using shell_parts::DrawerBarrier;
using shell_parts::SlideCover;



DinevoMainShell::DinevoMainShell(QWidget *parent)
    : QWidget(parent), _session(sessionStore()), _navigation(navigationStore()), _kitchen(kitchenStore())
{
    setObjectName(QStringLiteral("DinevoMainShell"));
    // The sign-in page shown here stays here: once signed in the shell shows
    // the terminal by itself.
    setProperty("signInGate", true);
    _controller = ensureMainHomeController();
    auto *stack = new QStackedLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);

    QPointer<DinevoMainShell> self(this);
    // Rebuilds the shell when the navigator pops back to the dashboard's root;
    // does nothing once this shell is gone.
    _controller->onReturnHome = [self] {
        if (self)
            self->_scheduleHeaderRefresh();
    };
    _notifiers.push_back(onSignInChange(_session, this, [this] { _applyGate(); }));
    _applyGate();
}

DinevoMainShell::~DinevoMainShell()
{
    if (_f && _controller && _controller->contentNavigatorKey.currentState() == _f->navigator)
        _controller->contentNavigatorKey.detach();
    delete _f;
}

void DinevoMainShell::_applyGate()
{
    const bool signedIn = _session.isLoggedIn.value();
    if (signedIn && !_frame) {
        if (_gate)
            _gate->deleteLater();
        _gate.clear();
        _buildFrame();
    } else if (!signedIn && !_gate) {
        _discardFrame();
        _buildGate();
    }
}

void DinevoMainShell::_buildGate()
{
    // The next session starts on the dashboard, whatever the last one showed.
    if (_controller)
        _controller->selectIndex(0, QStringLiteral("Dinevo"));
    _gate = RestaurantLoginScreen::buildGate(this, QStringLiteral("SignInGateNavigator"), _session, _navigation);
}

QWidget *DinevoMainShell::gatePage() const
{
    return RestaurantLoginScreen::gatePage(_gate);
}

bool DinevoMainShell::isShowingFrame() const
{
    return _frame && _f;
}

void DinevoMainShell::_discardFrame()
{
    if (!_frame)
        return;
    _frameNotifiers.clear();
    qApp->removeEventFilter(this);
    if (_controller && _f && _controller->contentNavigatorKey.currentState() == _f->navigator)
        _controller->contentNavigatorKey.detach();
    _frame->hide();
    _frame->deleteLater();
    _frame.clear();
    delete _f;
    _f = nullptr;
}

void DinevoMainShell::_buildFrame()
{
    _f = new Frame;
    Frame &f = *_f;
    f.root = new FrameBackground(this);
    f.root->setObjectName(QStringLiteral("ShellFrame"));
    _frame = f.root;

    f.backdrop = new FolderTabPainter(f.root);
    // Opaque over the frame's gradient: a page repainting over it does not
    // paint the frame under it as well.
    f.backdrop->setOverPageGradient(true);

    f.sidebar = new ShellSidebar(_controller, ShellPages::sidebarSections(), ShellSidebar::Mode::desktop, f.root);
    connect(f.sidebar, &ShellSidebar::itemSelected, this, &DinevoMainShell::_onSelectItem);
    f.sidebar->installEventFilter(this);
    connect(f.sidebar, &ShellSidebar::slideStarted, this, &DinevoMainShell::_coverContent);
    connect(f.sidebar, &ShellSidebar::slideFinished, this, &DinevoMainShell::_uncoverContent);

    f.column = new QWidget(f.root);
    f.column->setObjectName(QStringLiteral("ShellColumn"));
    auto *column = new QVBoxLayout(f.column);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    column->addWidget(_buildFolderHeader());
    column->addSpacing(10);

    f.topBar = new ShellTopBar(_session, _kitchen, f.column);
    connect(f.topBar, &ShellTopBar::pageRequested, this, &DinevoMainShell::_onSelectItem);
    connect(f.topBar, &ShellTopBar::profileRequested, this, [this] { _showProfileDialog(); });
    connect(f.topBar, &ShellTopBar::branchPickerRequested, this, [this] { _showBranchPickerSheet(); });
    column->addWidget(f.topBar);
    column->addSpacing(10);

    column->addWidget(_buildContent(), 1);

    column->addWidget(_buildBottomBar());

    auto *stack = static_cast<QStackedLayout *>(layout());
    stack->addWidget(f.root);
    stack->setCurrentWidget(f.root);

    // A press anywhere in the content navigator asks the expanded sidebar to
    // fold; presses during a slide are taken.
    qApp->installEventFilter(this);

    _followStores();
    _syncMainNavIndex();
    _refreshHeader();
    _layoutFrame();
}

// The folder header: the leading control, 4 px, the title block.
QWidget *DinevoMainShell::_buildFolderHeader()
{
    Frame &f = *_f;
    auto *header = new QWidget(f.column);
    header->setObjectName(QStringLiteral("FolderHeader"));
    header->setFixedHeight(44);
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(4, 6, 0, 6);
    headerRow->setSpacing(4);
    f.leading = shell_parts::makeIconButton(header);
    connect(f.leading, &QPushButton::clicked, this, &DinevoMainShell::_onLeadingTapped);
    headerRow->addWidget(f.leading, 0, Qt::AlignVCenter);
    auto *titleBlock = new QVBoxLayout;
    titleBlock->setSpacing(2);
    titleBlock->setContentsMargins(0, 0, 0, 0);
    f.title = new ElidedLabel(QString(), header);
    f.title->setObjectName(QStringLiteral("FolderTitle"));
    f.title->setFont(ui::font(ui::TextRole::lead, QFont::ExtraBold, -0.3));
    f.title->setColor(Theme::color(Theme::kTextPrimary));
    // The title stays inside the folder's tab.
    f.title->setMaximumWidth(170);
    titleBlock->addStretch(1);
    titleBlock->addWidget(f.title);
    titleBlock->addWidget(new AccentBar(header), 0, Qt::AlignLeft);
    titleBlock->addStretch(1);
    headerRow->addLayout(titleBlock);
    headerRow->addStretch(1);
    return header;
}

// The content navigator, showing the page selected in the sidebar.
ContentNavigator *DinevoMainShell::_buildContent()
{
    Frame &f = *_f;
    f.navigator = new ContentNavigator(f.column);
    f.navigator->setObjectName(QStringLiteral("ShellContentNavigator"));
    f.navigator->installEventFilter(this); // clipped on every resize
    _controller->contentNavigatorKey.attach(f.navigator);
    new PosNavObserver(_controller, f.navigator);
    // With another page the sidebar's bubble goes, and a fold asked for by a
    // press in the content comes, once that page is laid out.
    auto pageChanged = [this] {
        if (!_f)
            return;
        _f->sidebar->hideBubble();
        if (_f->foldRequested)
            QTimer::singleShot(0, this, [this] { _foldAfterPress(); });
    };
    connect(f.navigator, &ContentNavigator::didPush, this, pageChanged);
    connect(f.navigator, &ContentNavigator::didPop, this, pageChanged);
    connect(f.navigator, &ContentNavigator::didReplace, this, pageChanged);
    // Every generated route is named "Dinevo" and shows the selected page.
    f.keptGeneration = _session.sessionGeneration();
    bool again = false;
    const int first = _controller->selectedIndex.value();
    QWidget *firstPage = ShellPages::keptOrBuilt(f.navigator, f.keptGeneration, f.keptGeneration, first, again);
    MainHomeController::setPageIndex(firstPage, first);
    f.navigator->push(firstPage, QStringLiteral("Dinevo"));
    return f.navigator;
}

// The bottom bar of five shortcuts, 10 px below the navigator, while no back
// navigation is offered.
QWidget *DinevoMainShell::_buildBottomBar()
{
    Frame &f = *_f;
    f.bottomArea = new QWidget(f.column);
    f.bottomArea->setObjectName(QStringLiteral("ShellBottomBarArea"));
    auto *bottomColumn = new QVBoxLayout(f.bottomArea);
    bottomColumn->setContentsMargins(0, 10, 0, 10);
    auto *card = new BottomBarCard(f.bottomArea);
    card->setObjectName(QStringLiteral("ShellBottomBar"));
    auto *cardRow = new QHBoxLayout(card);
    cardRow->setContentsMargins(6, 6, 6, 6);
    cardRow->setSpacing(0);
    struct Shortcut {
        int index;
        const char *title;
        const char *label;
        ui::Glyph icon;
    };
    const Shortcut shortcuts[] = {
        {0, "Dashboard", "Dashboard", ui::Glyph::dashboard},
        {1, "POS Terminal", "POS", ui::Glyph::posTerminal},
        {2, "Kitchen KOT", "Kitchen", ui::Glyph::cookingPot},
        {3, "Orders", "Orders", ui::Glyph::receipt},
        {27, "Settings", "Settings", ui::Glyph::settings},
    };
    for (const Shortcut &s : shortcuts) {
        auto *b = new BottomBarButton(s.index, QString::fromLatin1(s.title), QString::fromLatin1(s.label), s.icon, card);
        connect(b, &QPushButton::clicked, this, [this, b] { _onSelectItem(b->pageIndex, b->title); });
        cardRow->addWidget(b, 1);
        f.bottomButtons.append(b);
    }
    bottomColumn->addWidget(card);
    return f.bottomArea;
}

// The header follows the navigation state; the pages follow navigation
// requests and branch switches.
void DinevoMainShell::_followStores()
{
    QPointer<DinevoMainShell> self(this);
    auto refresh = [self] {
        if (self)
            self->_scheduleHeaderRefresh();
    };
    _frameNotifiers.push_back(_controller->backEnabled.addNotifier(refresh));
    _frameNotifiers.push_back(_controller->selectedIndex.addNotifier(refresh));
    _frameNotifiers.push_back(_controller->pageTitle.addNotifier(refresh));
    _frameNotifiers.push_back(_controller->sidebarCollapsed.addNotifier(refresh));
    // Navigation requests made for the tabbed main screen (a tab index, the
    // staff and role-matrix sub-views) are followed with the shell's pages.
    auto follow = [self] {
        if (self)
            QTimer::singleShot(0, self, [self] {
                if (self)
                    self->_followNavigationRequest();
            });
    };
    _frameNotifiers.push_back(_navigation.openSubViewId.addNotifier(follow));
    // A branch switch resets what the branch left: its kept pages go at once.
    _frameNotifiers.push_back(_session.activeBranch.addNotifier([self] {
        if (self && self->_f && self->_f->keptGeneration != self->_session.sessionGeneration()) {
            self->_f->navigator->dropKept();
            self->_f->keptGeneration = self->_session.sessionGeneration();
        }
    }));
    _frameNotifiers.push_back(_navigation.mainNavIndex.addNotifier(follow));
}

void DinevoMainShell::_scheduleHeaderRefresh()
{
    _headerRefreshCall.schedule();
}

void DinevoMainShell::_refreshHeader()
{
    if (!_f || !_controller)
        return;
    Frame &f = *_f;
    const bool back = _controller->backEnabled.value();
    const bool wide = isWide();
    ui::Glyph icon;
    QString tip;
    if (back || _controller->selectedIndex.value() != 0) {
        icon = ui::Glyph::chevronLeft;
        tip = QStringLiteral("Back");
    } else if (wide && !_controller->sidebarCollapsed.value()) {
        icon = ui::Glyph::sidebarCollapse;
        tip = QStringLiteral("Minimize Sidebar");
    } else if (wide) {
        icon = ui::Glyph::menu;
        tip = QStringLiteral("Expand Sidebar");
    } else {
        icon = ui::Glyph::menu;
        tip = QStringLiteral("Menu");
    }
    // The control is drawn again only when its icon changes.
    if (f.leadingGlyph != icon) {
        f.leadingGlyph = icon;
        f.leading->setIcon(ui::icon(icon, Theme::color(Theme::kBrandDark), 18, ui::kFineStroke));
    }
    f.leading->setToolTip(tip);
    f.leading->setProperty("tooltipText", tip);
    f.title->setText(_controller->pageTitle.value());
    f.title->setMaximumWidth(back ? 210 : 170);
    f.backdrop->setTabWidth(back ? 240 : 200);
    f.bottomArea->setVisible(!back);
    _refreshBottomBar();
}

void DinevoMainShell::_refreshBottomBar()
{
    if (!_f)
        return;
    const int selected = _controller->selectedIndex.value();
    for (auto *b : std::as_const(_f->bottomButtons)) {
        if (b->highlighted == (b->pageIndex == selected))
            continue;
        b->highlighted = !b->highlighted;
        b->setProperty("highlighted", b->highlighted);
        b->update();
    }
}

void DinevoMainShell::_foldAfterPress()
{
    if (!_f || !_f->foldRequested || QGuiApplication::mouseButtons() != Qt::NoButton)
        return;
    _f->foldRequested = false;
    if (_controller && isWide() && !_controller->sidebarCollapsed.value())
        _controller->sidebarCollapsed = true;
}

void DinevoMainShell::_onLeadingTapped()
{
    if (!_f)
        return;
    const QString tip = _f->leading->property("tooltipText").toString();
    if (tip == QLatin1String("Back")) {
        if (_f->navigator->canPop())
            _f->navigator->pop();
        else
            _onSelectItem(0, QStringLiteral("Dinevo"));
    } else if (tip == QLatin1String("Menu")) {
        openDrawer();
    } else {
        _controller->toggleSidebar();
    }
}

void DinevoMainShell::_onSelectItem(int index, const QString &title)
{
    ContentNavigator *navigator = _controller ? _controller->contentNavigatorKey.currentState() : nullptr;
    // Choosing the page shown only closes the drawer; any other page is shown,
    // whatever the sidebar marks.
    const bool shown = navigator
        ? navigator->top() && MainHomeController::pageIndexOf(navigator->top()->page()) == index
        : _controller && index == _controller->selectedIndex.value();
    if (_controller && !shown && _mayOpen(ShellPages::viewName(index))) {
        // The POS opens beside the folded sidebar: its grid is laid out at
        // the width it keeps, so a tap lands on the dish it was aimed at.
        if (ShellPages::effectiveIndex(index) == kPosPage && isWide() && !_controller->sidebarCollapsed.value()) {
            if (_f)
                _f->foldRequested = false;
            _controller->sidebarCollapsed = true;
        }
        if (navigator)
            _showPage(navigator, index, title);
        else
            _controller->selectIndex(index, title);
    }
    _syncMainNavIndex();
    closeDrawer();
}

void DinevoMainShell::_showPage(ContentNavigator *navigator, int index, const QString &title)
{
    // A page chosen in the sidebar (or the bottom bar, the top bar, a tab
    // request) starts the stack afresh: Back never leads to the page left.
    // Still on the stack under pages opened from it, it comes back to the top.
    const auto routes = navigator->routes();
    if (!routes.isEmpty() && MainHomeController::pageIndexOf(routes.first()->page()) == index) {
        ContentRoute *root = routes.first();
        navigator->popUntil([root](ContentRoute *route) { return route == root; });
        ShellPages::revisit(root->page());
        return;
    }
    bool again = false;
    QWidget *page = _f && navigator == _f->navigator
        ? ShellPages::keptOrBuilt(navigator, _f->keptGeneration, _session.sessionGeneration(), index, again)
        : ShellPages::buildPage(index);
    MainHomeController::setPageIndex(page, index);
    navigator->pushAndRemoveUntil(page, {}, title);
    if (again)
        ShellPages::revisit(page);
}

bool DinevoMainShell::_mayOpen(const QString &viewClassName)
{
    // Every way into a page asks the access table; a refusal shows
    // "Access Denied" and opens nothing.
    bool allowed = false;
    enforceScreenAccess(_session, this, viewClassName, [&allowed] { allowed = true; });
    return allowed;
}

void DinevoMainShell::_syncMainNavIndex()
{
    // The navigation store's tab index mirrors the page shown (4: any other page),
    // so that a screen asking for a tab is heard even when it asks for the
    // same tab twice.
    if (!_controller || !_f)
        return;
    const int selected = _controller->selectedIndex.value();
    const int tab = selected >= 0 && selected <= 3 ? selected : 4;
    if (_navigation.mainNavIndex.value() != tab)
        _navigation.mainNavIndex = tab;
}

void DinevoMainShell::_followNavigationRequest()
{
    // Screens ask for a tab (mainNavIndex: 0 dashboard, 1 POS, 2 kitchen,
    // 3 orders) or a sub-view (13 staff, 34 role matrix) as they do in the
    // tabbed main screen; the shell answers with its own pages.
    if (!_controller || !_f)
        return;
    if (const auto code = _navigation.openSubViewId.value()) {
        if (*code == kStaffSubView) {
            _navigation.openSubViewId = std::nullopt; // taken
            _openStaffPage();
        } else if (*code == kRolePermissionsSubView) {
            _openRolePermissionsPage();
        }
    }
    const int tab = _navigation.mainNavIndex.value();
    if (tab >= 0 && tab <= 3 && tab != _controller->selectedIndex.value()) {
        static const char *const kTitles[] = {"Dashboard", "POS Terminal", "Kitchen KOT", "Orders"};
        _onSelectItem(tab, QString::fromLatin1(kTitles[tab]));
    }
    _syncMainNavIndex();
}

void DinevoMainShell::_openStaffPage()
{
    ContentNavigator *navigator = _controller ? _controller->contentNavigatorKey.currentState() : nullptr;
    if (!navigator)
        return;
    // The role matrix over a staff screen returns to it; anywhere else the
    // staff page is selected.
    const auto routes = navigator->routes();
    if (routes.size() > 1) {
        QWidget *below = routes.at(routes.size() - 2)->page();
        const QString staff = QStringLiteral("RestaurantStaffView");
        if (below && (below->objectName() == staff || below->findChild<QWidget *>(staff))) {
            navigator->pop();
            return;
        }
    }
    _onSelectItem(kStaffPage, ShellPages::item(kStaffPage)->label);
}

void DinevoMainShell::_openRolePermissionsPage()
{
    if (_navigation.openSubViewId.value() != kRolePermissionsSubView)
        return;
    // Taken: the shell has no sub-views, and the next request must notify again.
    _navigation.openSubViewId = std::nullopt;
    ContentNavigator *navigator = _controller ? _controller->contentNavigatorKey.currentState() : nullptr;
    if (!navigator || !_mayOpen(ShellPages::viewName(kRolePermissionsPage)))
        return;
    const QString title = ShellPages::item(kRolePermissionsPage)->label;
    QVariantMap arguments;
    if (!_session.focusRoleName.value().isEmpty())
        arguments.insert(QStringLiteral("initialRoleName"), _session.focusRoleName.value());
    QWidget *page = ShellPages::buildPage(kRolePermissionsPage, arguments, navigator->stack());
    // The matrix goes on top of the staff screen, whether the sidebar or the
    // settings hub opened it, and Back returns there.
    MainHomeController::setPageIndex(page, kRolePermissionsPage);
    _controller->navigateToContent(page, title);
}

void DinevoMainShell::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    _layoutFrame();
    _scheduleHeaderRefresh();
}

bool DinevoMainShell::eventFilter(QObject *watched, QEvent *event)
{
    if (_f && watched == _f->sidebar && event->type() == QEvent::Resize) {
        _layoutFrame();
    } else if (_f && watched == _f->navigator && event->type() == QEvent::Resize) {
        // Square top corners, bottom corners of radius 26.
        const QRectF r = _f->navigator->rect();
        QPainterPath path;
        path.moveTo(0, 0);
        path.lineTo(r.width(), 0);
        path.lineTo(r.width(), r.height() - 26);
        path.arcTo(QRectF(r.width() - 52, r.height() - 52, 52, 52), 0, -90);
        path.lineTo(26, r.height());
        path.arcTo(QRectF(0, r.height() - 52, 52, 52), 270, -90);
        path.closeSubpath();
        _f->navigator->setMask(QRegion(path.toFillPolygon().toPolygon()));
    } else if (_f && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        auto *w = qobject_cast<QWidget *>(watched);
        if (!w || (w != _f->navigator && !_f->navigator->isAncestorOf(w)))
            return QWidget::eventFilter(watched, event);
        if (_f->cover)
            return true; // taken while the content slides
        // The press reaches the page and nothing moves under it: the fold it
        // asks for waits until the page is left.
        if (event->type() == QEvent::MouseButtonPress && _controller && !_controller->sidebarCollapsed.value() && isWide())
            _f->foldRequested = true;
    } else if (_f && _f->foldRequested && watched == window() && event->type() == QEvent::Leave) {
        _foldAfterPress(); // the pointer left the window
    } else if (_f && event->type() == QEvent::Show && qobject_cast<QDialog *>(watched)) {
        _f->sidebar->hideBubble(); // a dialog opens over the page
    } else if (_f && event->type() == QEvent::Enter && watched->isWidgetType()) {
        // The pointer is over something outside the sidebar, however it got
        // there (a jump sends the sidebar's tile no leave): nothing in the
        // sidebar stays hovered, and the bubble goes.
        auto *w = static_cast<QWidget *>(watched);
        if (w != _f->sidebar && !_f->sidebar->isAncestorOf(w) && w->window() == window())
            _f->sidebar->pointerLeft();
    }
    return QWidget::eventFilter(watched, event);
}

void DinevoMainShell::openDrawer()
{
    if (!_f || isWide())
        return;
    Frame &f = *_f;
    if (!f.drawer) {
        f.drawerBarrier = new DrawerBarrier(f.root);
        f.drawerBarrier->onTap = [this] { closeDrawer(); };
        f.drawer = new ShellSidebar(_controller, ShellPages::sidebarSections(), ShellSidebar::Mode::drawer, f.root);
        connect(f.drawer, &ShellSidebar::itemSelected, this, &DinevoMainShell::_onSelectItem);
    }
    f.drawerBarrier->setGeometry(f.root->rect());
    f.drawer->setGeometry(0, 0, ShellSidebar::kDrawerWidth, height());
    f.drawerBarrier->show();
    f.drawerBarrier->raise();
    f.drawer->show();
    f.drawer->raise();
}

void DinevoMainShell::closeDrawer()
{
    if (!_f || !_f->drawer)
        return;
    _f->drawer->hide();
    _f->drawerBarrier->hide();
}

bool DinevoMainShell::isDrawerOpen() const
{
    return _f && _f->drawer && _f->drawer->isVisible();
}

ContentNavigator *DinevoMainShell::contentNavigator() const
{
    return _f ? _f->navigator : nullptr;
}

ShellSidebar *DinevoMainShell::sidebar() const
{
    return _f ? _f->sidebar : nullptr;
}

ShellSidebar *DinevoMainShell::drawer() const
{
    return _f ? _f->drawer : nullptr;
}

ShellTopBar *DinevoMainShell::topBar() const
{
    return _f ? _f->topBar : nullptr;
}

ElidedLabel *DinevoMainShell::titleLabel() const
{
    return _f ? _f->title : nullptr;
}

QPushButton *DinevoMainShell::leadingButton() const
{
    return _f ? _f->leading : nullptr;
}

QWidget *DinevoMainShell::bottomBar() const
{
    return _f ? _f->bottomArea : nullptr;
}

QList<QPushButton *> DinevoMainShell::bottomBarButtons() const
{
    QList<QPushButton *> out;
    if (_f)
        for (auto *b : _f->bottomButtons)
            out.append(b);
    return out;
}

FolderTabPainter *DinevoMainShell::backdrop() const
{
    return _f ? _f->backdrop : nullptr;
}

QCoro::Task<void> DinevoMainShell::_showProfileDialog()
{
    QPointer<DinevoMainShell> self(this);
    const ProfileDialog::Action action = co_await ProfileDialog::show(this, &_session);
    if (!self)
        co_return;
    if (action == ProfileDialog::Action::settings)
        _onSelectItem(27, QStringLiteral("Settings"));
    else if (action == ProfileDialog::Action::logout)
        co_await _handleConfirmLogout();
}

QCoro::Task<void> DinevoMainShell::_showBranchPickerSheet()
{
    QPointer<DinevoMainShell> self(this);
    const auto branch = co_await BranchPickerSheet::show(this, &_session, BranchPickerSheet::Variant::shell);
    if (!self || !branch)
        co_return;
    RestaurantBranchSwitchDialog::show(this, {_session, posStore(), _navigation}, *branch); // not awaited
}

QCoro::Task<void> DinevoMainShell::_handleConfirmLogout()
{
    QPointer<DinevoMainShell> self(this);
    // The sign-out's own outcome decides what follows: once the session is
    // cleared this shell's gate shows the sign-in page (and a later sign-in
    // lands in this shell again); while it is not, the shell stays.
    const bool signedOut = co_await confirmAndSignOut(this, _session, LogoutConfirmDialog::Variant::shell);
    if (self && signedOut)
        self->_applyGate();
}

} // namespace dinevo
