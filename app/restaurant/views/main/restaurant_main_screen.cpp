/*
 * Shows either the sign-in page or the tabbed frame, and swaps them as the session's sign-in state
 * changes. Inside the frame the navigation store decides what is seen: tabs, links and back steps
 * change the store, and notifiers on it schedule a rebuild. The rebuild turns the store's state
 * into a key and replaces the content widget only when that key differs from the one shown.
 * Screens are made by class name through the maker handed in, then placed bare or inside a refresh
 * scroll area. The frame must exist before a rebuild can do anything, and its notifiers go before
 * its widgets do.
 */
#include "restaurant/views/main/restaurant_main_screen.h"

#include "navigation/content_navigator.h"
#include "engine/channels.h"
#include "platform/theme.h"
#include "restaurant/controllers/stores/session_store.h"
#include "restaurant/controllers/stores/kitchen_store.h"
#include "restaurant/controllers/stores/money_store.h"
#include "restaurant/controllers/stores/navigation_store.h"
#include "platform/notices.h"
#include "restaurant/views/auth/restaurant_login_screen.h"
#include "restaurant/views/main/module_directory.h"
#include "restaurant/views/main/profile_header_card.h"
#include "restaurant/views/widgets/outcome_notice.h"
#include "restaurant/views/widgets/restaurant_branch_switch_dialog.h"
#include "shell/account_dialogs.h"
#include "shell/app_screen_wrapper.h"
#include "shell/auth_form_widgets.h"
#include "shell/permission_guard.h"
#include "shell/home_frame_parts.h"
#include "shell/main_screen_top_bar.h"
#include "widgets/ui/looks.h"
#include "widgets/refresh_scroll_area.h"
#include "widgets/ui/icons.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace dinevo {

namespace {

using F = RestaurantMainScreen::Frame;

// Code, screen, how it sits in the content area.
const RestaurantMainScreen::SubView kSubViews[] = {
    {1, "RestaurantPosView", F::bare},
    {2, "RestaurantKotView", F::scrolls},
    {3, "RestaurantOrdersView", F::scrolls},
    {4, "RestaurantOrderBoardView", F::bare},
    {5, "RestaurantTablesView", F::scrolls},
    {6, "RestaurantAreasView", F::bare},
    {7, "RestaurantQRCodesView", F::scrolls},
    {8, "RestaurantMenuView", F::bare},
    {9, "RestaurantModifiersView", F::scrolls},
    {10, "RestaurantReservationsView", F::scrolls},
    {11, "RestaurantWaiterRequestsView", F::scrolls},
    {12, "RestaurantCustomersView", F::scrollsAlways},
    {13, "RestaurantStaffView", F::scrollsAlways},
    {14, "RestaurantDeliveryView", F::scrollsAlways},
    {15, "RestaurantExpensesView", F::scrollsAlways},
    {16, "RestaurantPaymentsView", F::scrollsAlways},
    {17, "RestaurantReportsView", F::scrollsAlways},
    {18, "RestaurantSettingsView", F::bare},
    {19, "RestaurantMenusView", F::bare},
    {20, "RestaurantCategoriesView", F::scrolls},
    {21, "RestaurantExpenseCategoriesView", F::scrolls},
    {22, "RestaurantDuePaymentsView", F::scrollsAlways},
    {23, "RestaurantSalesReportView", F::scrolls},
    {24, "RestaurantItemReportView", F::scrolls},
    {25, "RestaurantCategoryReportView", F::scrolls},
    {26, "RestaurantDeliveryReportView", F::scrolls},
    {27, "RestaurantExpenseReportView", F::scrolls},
    {28, "RestaurantCancelledOrdersReportView", F::scrolls},
    {29, "RestaurantRemovedKotItemsReportView", F::scrolls},
    {30, "RestaurantTaxReportView", F::scrolls},
    {31, "RestaurantBranchManagementView", F::bare},
    {32, "RestaurantCustomerDisplayView", F::bare},
    {33, "RestaurantWhatsAppSettingsView", F::scrolls},
    {34, "RestaurantRolePermissionsView", F::scrolls},
    {35, "RestaurantProfileView", F::bare},
    {36, "RestaurantInvoiceTemplatesView", F::bare},
};

// Both codes must stay equal to the rows of the same screens in kSubViews. The first adds the
// focused role to the content key and to the screen's arguments, and _contentKey also spells its
// 34 out in a string; the second gives its screen a pull-to-refresh.
constexpr int kRolePermissionsCode = 34;
constexpr int kDuePaymentsCode = 22;

// The refresh operations (the stores live for the run).
QCoro::Task<void> refreshDashboard(KitchenStore &kitchen)
{
    co_await kitchen.fetchDashboardData({.showLoading = true});
}
QCoro::Task<void> refreshKots(KitchenStore &kitchen)
{
    co_await kitchen.fetchKots();
}
QCoro::Task<void> refreshOrders(KitchenStore &kitchen)
{
    co_await kitchen.fetchOrdersApi();
}
QCoro::Task<void> refreshDuePayments(MoneyStore &money)
{
    co_await money.fetchDuePaymentsApi();
}

// One bottom bar item: the icon in a pill above its one-line label. The
// selected item's pill fills with the seed colour (180 ms, ease in-out).
class TabButton : public QPushButton {
public:
    TabButton(int index, const QString &label, ui::Glyph icon, QWidget *parent)
        : QPushButton(label, parent), index(index), _icon(icon)
    {
        setObjectName(QStringLiteral("MainTab_") + label);
        setCursor(Qt::PointingHandCursor);
        setFlat(true);
        setMinimumHeight(54);
        setMinimumWidth(0);
        // With the Ignored policy the label's length has no say in the width, so the equal stretch
        // factors in the bar's row give the tabs equal widths. A label too long for its share is
        // elided in paintEvent.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        _animation = new QVariantAnimation(this);
        _animation->setDuration(180);
        _animation->setEasingCurve(QEasingCurve::InOutCubic);
        connect(_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
            _progress = v.toReal();
            update();
        });
    }
    const int index;
    bool selected() const { return _selected; }
    // _refreshBottomBar calls this for each button after each rebuild, so an unchanged state must
    // return early or a running fade would start over.
    void setSelected(bool selected, bool animate)
    {
        if (selected == _selected)
            return;
        _selected = selected;
        _animation->stop();
        if (animate && isVisible()) {
            // Starting from the present progress keeps a fade that is turned round midway from
            // jumping: deselected at 0.4, the pill fades from 0.4 to 0. A button that isn't
            // visible skips the fade and takes its end state at once.
            _animation->setStartValue(_progress);
            _animation->setEndValue(selected ? 1.0 : 0.0);
            _animation->start();
        } else {
            _progress = selected ? 1.0 : 0.0;
            update();
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The pill keeps 4 px free on either side of a narrow button: a 50 px button gets a 42 px
        // pill, and from 60 px on it stays at 52 px.
        const qreal pillWidth = qMin<qreal>(52, width() - 8);
        const QRectF pill(width() / 2.0 - pillWidth / 2, 5, pillWidth, 28);
        if (_progress > 0) {
            p.setPen(Qt::NoPen);
            p.setBrush(Theme::color(Theme::kSeed, _progress));
            p.drawRoundedRect(pill, 14, 14);
        }
        const QColor rest = Theme::color(Theme::kTextSecondary);
        // Each channel moves from the resting colour towards white as the pill fills, so the icon
        // stays readable on the seed colour. A channel of 0.4 is 0.7 at half progress and 1 at the
        // end. The label below doesn't fade: it switches with _selected.
        const QColor ink = QColor::fromRgbF(rest.redF() + (1 - rest.redF()) * _progress,
                                            rest.greenF() + (1 - rest.greenF()) * _progress,
                                            rest.blueF() + (1 - rest.blueF()) * _progress);
        ui::paint(p, QRectF(pill.center().x() - 10, pill.center().y() - 10, 20, 20), _icon, ink, 1.8);
        p.setFont(ui::font(ui::TextRole::badge, _selected ? QFont::Bold : QFont::Medium));
        p.setPen(_selected ? Theme::color(Theme::kSeed) : rest);
        const QRectF textRect(2, pill.bottom() + 3, width() - 4, 16);
        p.drawText(textRect, Qt::AlignHCenter | Qt::AlignTop,
                   QFontMetrics(p.font()).elidedText(text(), Qt::ElideRight, int(textRect.width())));
    }

private:
    ui::Glyph _icon;
    QVariantAnimation *_animation = nullptr;
    bool _selected = false;
    qreal _progress = 0;
};

// Each tab asks the access table for the screen it shows.
struct TabSpec {
    const char *label;
    ui::Glyph icon;
    const char *view;
};
// The position in this table is the tab index. The cases in _buildMainContentBodyInner, the 0 to 3
// range in _contentKey and the 4 in bottomBarItemFor all count on this order, so a tab can't be
// moved or inserted here alone.
const TabSpec kTabs[] = {
    {"Dashboard", ui::Glyph::dashboard, "RestaurantDashboardView"},
    {"POS", ui::Glyph::posTerminal, "RestaurantPosView"},
    {"Kitchen", ui::Glyph::cookingPot, "RestaurantKotView"},
    {"Orders", ui::Glyph::receipt, "RestaurantOrdersView"},
    {"Settings", ui::Glyph::settings, "RestaurantDirectoryHubView"},
};

} // namespace

// A code without a row gives nullopt, which callers must handle: _contentKey and _renderSubWidget
// fall back to the dashboard, and openSubView passes an empty screen name on to the access check.
std::optional<RestaurantMainScreen::SubView> RestaurantMainScreen::subView(int code)
{
    for (const auto &s : kSubViews)
        if (s.code == code)
            return s;
    return std::nullopt;
}

void RestaurantMainScreen::openSubView(QWidget *context, SessionStore &session, NavigationStore &navigation, int code)
{
    const auto entry = subView(code);
    const QString view = entry ? QString::fromLatin1(entry->viewClassName) : QString();
    // The action holds the store by reference, not this function's locals, so it needs only the
    // store to be alive when it runs. The code is copied into it.
    enforceScreenAccess(session, context, view, [&navigation, code] { navigation.openMenuSubView(code); });
}

RestaurantMainScreen::RestaurantMainScreen(Parts parts, QWidget *parent)
    : QWidget(parent), _session(parts.session), _navigation(parts.navigation), _kitchen(parts.kitchen),
      _money(parts.money), _pos(parts.pos), _makeScreen(std::move(parts.makeScreen))
{
    setObjectName(QStringLiteral("RestaurantMainScreen"));
    // The sign-in page shown here stays here: once signed in this screen
    // shows the terminal by itself.
    setProperty("signInGate", true);
    // Made with this screen as parent, the stack becomes its layout(), which _buildFrame casts
    // back to QStackedLayout. Setting another kind of layout here would break that cast.
    auto *stack = new QStackedLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);

    for (const QKeySequence &key : {QKeySequence(QKeySequence::Back), QKeySequence(Qt::Key_Back)}) {
        auto *shortcut = new QShortcut(key, this);
        // This context lets the shortcut fire only while the focus is on this screen or one of its
        // children, so a back key pressed elsewhere in the window isn't taken.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [this] { handleBack(); });
    }

    _notifiers.push_back(onSignInChange(_session, this, [this] { _applyGate(); }));
    // The notifier reports later changes only, so the state at construction is applied by this
    // direct call.
    _applyGate();
}

RestaurantMainScreen::~RestaurantMainScreen() = default;

void RestaurantMainScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (_firstShown)
        return;
    // The flag limits the reset to the first showing; a screen hidden and shown again keeps its
    // tab and sub-view.
    _firstShown = true;
    // After the first frame: always open on the dashboard tab, no sub-view.
    QTimer::singleShot(0, this, [this] { _navigation.resetToDashboard(); });
}

// Each branch also checks that its own side isn't up yet, so a repeated notification with the same
// state changes nothing. Signing in builds a new frame and signing out drops it, so no content
// widget carries over from one sign-in to the next.
void RestaurantMainScreen::_applyGate()
{
    const bool signedIn = _session.isLoggedIn.value();
    if (signedIn && !_frame) {
        if (_gate)
            _gate->deleteLater();
        // deleteLater leaves the object alive until the event loop runs, so the pointer wouldn't
        // clear itself yet. A sign-out arriving before then would still find a gate and build
        // none.
        _gate.clear();
        _buildFrame();
    } else if (!signedIn && !_gate) {
        _discardFrame();
        _buildGate();
    }
}

void RestaurantMainScreen::_buildGate()
{
    _gate = RestaurantLoginScreen::buildGate(this, QStringLiteral("MainScreenSignInGate"), _session, _navigation);
}

QWidget *RestaurantMainScreen::gatePage() const
{
    return RestaurantLoginScreen::gatePage(_gate);
}

bool RestaurantMainScreen::isShowingFrame() const
{
    return _frame != nullptr;
}

void RestaurantMainScreen::_discardFrame()
{
    if (!_frame)
        return;
    // The notifiers go first so that no store change schedules a rebuild for a frame being taken
    // down. A rebuild already scheduled finds _frame empty and returns.
    _frameNotifiers.clear();
    _frame->hide();
    _frame->deleteLater();
    _frame.clear();
    // These are plain pointers to widgets and a layout inside the frame, which would dangle once
    // it is deleted; unlike the QPointers they never clear themselves.
    _topBar = nullptr;
    _bodyLayout = nullptr;
    _body = nullptr;
    _content.clear();
    _contentScreen.clear();
    // _contentKey never returns an empty string, so an empty key makes the next frame build its
    // content even when it opens on the same tab.
    _contentKeyShown.clear();
    _bottomArea = nullptr;
    _bottomButtons.clear();
    _card.clear();
    _directory.clear();
}

void RestaurantMainScreen::_buildFrame()
{
    auto *root = new FrameBackground(this);
    root->setObjectName(QStringLiteral("MainScreenFrame"));
    // Set before the _rebuild() at the end of this method, which returns at once without a frame.
    _frame = root;
    auto *rootLayout = new QVBoxLayout(root);
    rootLayout->setContentsMargins(0, 0, 0, 0);

    auto *column = new QWidget;
    column->setObjectName(QStringLiteral("MainScreenColumn"));
    column->setAttribute(Qt::WA_TranslucentBackground);
    auto *columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->setSpacing(0);

    _buildTopBar(column);
    columnLayout->addWidget(_topBar);
    columnLayout->addSpacing(12);

    _buildBody(column);
    columnLayout->addWidget(_body, 1);

    _buildBottomBar(column);
    columnLayout->addWidget(_bottomArea);

    rootLayout->addWidget(new AppScreenWrapper(column, QMargins(40, 10, 40, 12)));

    auto *stack = static_cast<QStackedLayout *>(layout());
    stack->addWidget(root);
    stack->setCurrentWidget(root);

    QPointer<RestaurantMainScreen> self(this);
    auto schedule = [self] {
        if (self)
            self->_scheduleRebuild();
    };
    // These three properties are the ones _contentKey reads. A new part of the key needs a
    // notifier here too, or a change to it would go unseen until something else caused a rebuild.
    _frameNotifiers.push_back(_navigation.mainNavIndex.addNotifier(schedule));
    _frameNotifiers.push_back(_navigation.openSubViewId.addNotifier(schedule));
    _frameNotifiers.push_back(_session.focusRoleName.addNotifier(schedule));
    // Called directly, not scheduled, so the frame has its content and its marked tab as soon as
    // this method returns.
    _rebuild();
}

// The top bar: its sub-views and the branch switch.
void RestaurantMainScreen::_buildTopBar(QWidget *column)
{
    _topBar = new MainScreenTopBar(
        _session, _kitchen, _navigation,
        {.openSubView = [this](QWidget *context, int code) { openSubView(context, _session, _navigation, code); },
         .switchBranch = [this](QWidget *context, const RestaurantBranchInfo &branch) {
             RestaurantBranchSwitchDialog::show(context, {_session, _pos, _navigation}, branch); // not awaited
         }},
        column);
}

// The body the selected tab's content fills.
void RestaurantMainScreen::_buildBody(QWidget *column)
{
    _body = new QWidget(column);
    _body->setObjectName(QStringLiteral("MainScreenBody"));
    _body->setAttribute(Qt::WA_TranslucentBackground);
    _bodyLayout = new QVBoxLayout(_body);
    _bodyLayout->setContentsMargins(0, 0, 0, 0);
    _bodyLayout->setSpacing(0);
}

// The bottom bar: one button a tab.
void RestaurantMainScreen::_buildBottomBar(QWidget *column)
{
    _bottomArea = new QWidget(column);
    _bottomArea->setObjectName(QStringLiteral("MainScreenBottomArea"));
    auto *bottomColumn = new QVBoxLayout(_bottomArea);
    // The 10 px gap above the bar belongs to the bottom area itself, so it goes away with the bar
    // when a sub-view hides it and the content gets the room.
    bottomColumn->setContentsMargins(0, 10, 0, 0);
    auto *card = new BottomBarCard(_bottomArea);
    card->setObjectName(QStringLiteral("MainScreenBottomBar"));
    auto *cardRow = new QHBoxLayout(card);
    cardRow->setContentsMargins(6, 4, 6, 4);
    cardRow->setSpacing(0);
    for (int i = 0; i < int(std::size(kTabs)); ++i) {
        auto *b = new TabButton(i, QString::fromLatin1(kTabs[i].label), kTabs[i].icon, card);
        connect(b, &QPushButton::clicked, this, [this, i] { _selectTab(i); });
        cardRow->addWidget(b, 1);
        // The list holds TabButtons and nothing else; _refreshBottomBar and selectedBottomItem
        // cast its entries back without a check.
        _bottomButtons.append(b);
    }
    bottomColumn->addWidget(card);
}

void RestaurantMainScreen::_scheduleRebuild()
{
    // One action can change several watched properties: _selectTab writes openSubViewId and then
    // mainNavIndex, and each notifier lands here. Going through the coalesced call keeps _rebuild
    // from running on the state between the two writes.
    _rebuildCall.schedule();
}

// Names the content the store's state asks for. Tabs 0 to 3 win over an open sub-view: index 2
// gives "tab:2" whatever the code. On index 4, no code gives "directory", code 5 gives "sub:5" and
// code 99 gives "sub:dashboard", so going from one unknown code to another keeps the widget.
QString RestaurantMainScreen::_contentKey() const
{
    const int index = _navigation.mainNavIndex.value();
    if (index >= 0 && index <= 3)
        return QStringLiteral("tab:%1").arg(index);
    const auto code = _navigation.openSubViewId.value();
    if (!code)
        return QStringLiteral("directory");
    if (!subView(*code))
        return QStringLiteral("sub:dashboard");
    // The role is part of the key because the screen receives it as an argument when made; a new
    // focus role must therefore build a new screen.
    if (*code == kRolePermissionsCode)
        return QStringLiteral("sub:34:") + _session.focusRoleName.value();
    return QStringLiteral("sub:%1").arg(*code);
}

void RestaurantMainScreen::_rebuild()
{
    if (!_frame)
        return;
    // The content body: only when what it shows changed.
    const QString key = _contentKey();
    // With an equal key the widget stays, and with it whatever the user has scrolled to or typed
    // in it.
    if (key != _contentKeyShown) {
        if (_content) {
            _bodyLayout->removeWidget(_content);
            // Deletion waits for the event loop, so the old content is hidden now, or it could
            // still show next to the new one.
            _content->hide();
            _content->deleteLater();
        }
        // Both are emptied before the new content is built, since _buildMenuDirectoryView sets
        // them again. For other content they stay empty, and profileCard() and directory() return
        // null.
        _card.clear();
        _directory.clear();
        _contentKeyShown = key;
        _content = _buildMainContentBodyInner();
        _bodyLayout->addWidget(_content);
    }
    // The bottom area: hidden while a sub-view is open.
    _bottomArea->setVisible(!_navigation.openSubViewId.value().has_value());
    _refreshBottomBar();
}

RefreshScrollArea *RestaurantMainScreen::contentScroll() const
{
    // Null when the content is a bare screen, as with the POS tab.
    return qobject_cast<RefreshScrollArea *>(_content.data());
}

QWidget *RestaurantMainScreen::_buildMainContentBodyInner()
{
    // The refresh operations capture the store and not this screen, so a refresh still running
    // when the content is replaced touches no widget through them.
    KitchenStore *kitchen = &_kitchen;
    const int index = _navigation.mainNavIndex.value();
    // Records the inner screen before wrapping it, so contentScreen() gives the screen while
    // content() gives the scroll area around it.
    auto scrolled = [this](QWidget *screen, RefreshScrollArea::Options options) -> QWidget * {
        _contentScreen = screen;
        return new RefreshScrollArea(screen, std::move(options));
    };
    // These cases must match those of _contentKey. Two states that build different widgets here
    // but share a key there would leave the old widget in place.
    switch (index) {
    case 0:
        return scrolled(_makeScreen(QStringLiteral("RestaurantDashboardView"), {}),
                        {.bottomPadding = 20, .alwaysScrollable = true, .onRefresh = [kitchen] { return refreshDashboard(*kitchen); }});
    case 1:
        _contentScreen = _makeScreen(QStringLiteral("RestaurantPosView"), {});
        return _contentScreen;
    case 2:
        return scrolled(_makeScreen(QStringLiteral("RestaurantKotView"), {}),
                        {.bottomPadding = 20, .alwaysScrollable = true, .onRefresh = [kitchen] { return refreshKots(*kitchen); }});
    case 3:
        return scrolled(_makeScreen(QStringLiteral("RestaurantOrdersView"), {}),
                        {.bottomPadding = 20, .alwaysScrollable = true, .onRefresh = [kitchen] { return refreshOrders(*kitchen); }});
    default:
        break;
    }
    // Reached for index 4 and any other index outside 0 to 3: an open sub-view takes the
    // directory's place, and without one the directory shows.
    if (const auto code = _navigation.openSubViewId.value())
        return _renderSubWidget(*code);
    return scrolled(_buildMenuDirectoryView(), {.bottomPadding = 20});
}

QWidget *RestaurantMainScreen::_renderSubWidget(int code)
{
    const auto entry = subView(code);
    if (!entry) {
        // Any other code: the dashboard, without pull-to-refresh.
        _contentScreen = _makeScreen(QStringLiteral("RestaurantDashboardView"), {});
        return new RefreshScrollArea(_contentScreen, {.bottomPadding = 20});
    }
    QVariantMap arguments;
    // With no role in focus the argument is left out altogether, not sent as an empty name.
    if (code == kRolePermissionsCode && !_session.focusRoleName.value().isEmpty())
        arguments.insert(QStringLiteral("initialRoleName"), _session.focusRoleName.value());
    _contentScreen = _makeScreen(QString::fromLatin1(entry->viewClassName), arguments);
    // The row's frame decides the wrapping: code 1 is returned as it is, code 2 gets a scroll
    // area, and code 12 gets one with alwaysScrollable set.
    if (entry->frame == Frame::bare)
        return _contentScreen;
    RefreshScrollArea::Options options{.bottomPadding = 20, .alwaysScrollable = entry->frame == Frame::scrollsAlways};
    if (code == kDuePaymentsCode)
        options.onRefresh = [money = &_money] { return refreshDuePayments(*money); };
    return new RefreshScrollArea(_contentScreen, std::move(options));
}

QWidget *RestaurantMainScreen::_buildMenuDirectoryView()
{
    auto *card = new MainProfileHeaderCard(_session);
    // The picker's open state lives in this screen because the card is made anew with each
    // directory; the new card takes over the state the last one had.
    card->setPickerOpen(_avatarPickerOpen);
    connect(card, &MainProfileHeaderCard::subViewRequested, this,
            [this](int code) { openSubView(this, _session, _navigation, code); });
    connect(card, &MainProfileHeaderCard::logoutRequested, this, [this] { _handleConfirmLogout(); });
    connect(card, &MainProfileHeaderCard::pickerToggleRequested, this,
            [this] { setAvatarPickerOpen(!_avatarPickerOpen); });
    connect(card, &MainProfileHeaderCard::cameraRequested, this, [this] { _pickProfileImage(ImageSource::camera); });
    connect(card, &MainProfileHeaderCard::galleryRequested, this,
            [this] { _pickProfileImage(ImageSource::gallery); });
    _card = card;

    auto *directory = new ModuleDirectoryView(ModuleDirectoryView::Variant::mainScreen, _session, _navigation, card);
    directory->onItem = [navigation = &_navigation](const DirectoryItem &item) {
        navigation->openMenuSubView(item.subViewCode);
    };
    directory->onLogout = [this] { _handleConfirmLogout(); };
    _directory = directory;
    _contentScreen = directory;
    // Room for the cards' shadows at the sides.
    directory->setContentsMargins(4, 4, 4, 0);
    return directory;
}

ModuleDirectoryView *RestaurantMainScreen::directory() const
{
    return _directory;
}

MainProfileHeaderCard *RestaurantMainScreen::profileCard() const
{
    return _card;
}

void RestaurantMainScreen::setAvatarPickerOpen(bool open)
{
    // Kept even while no card exists, as on another tab; the next card built reads it.
    _avatarPickerOpen = open;
    if (_card)
        _card->setPickerOpen(open);
}

void RestaurantMainScreen::_refreshBottomBar()
{
    // An index above 4 still marks the last button: 7 gives 4.
    const int selected = bottomBarItemFor(_navigation.mainNavIndex.value());
    for (auto *button : std::as_const(_bottomButtons))
        static_cast<TabButton *>(button)->setSelected(static_cast<TabButton *>(button)->index == selected, true);
}

QList<QPushButton *> RestaurantMainScreen::bottomBarButtons() const
{
    return _bottomButtons;
}

int RestaurantMainScreen::selectedBottomItem() const
{
    for (auto *button : _bottomButtons)
        if (static_cast<TabButton *>(button)->selected())
            return static_cast<TabButton *>(button)->index;
    // Reached when no button is marked, as while signed out, when the list is empty.
    return -1;
}

void RestaurantMainScreen::_selectTab(int index)
{
    auto action = [navigation = &_navigation, index] {
        // The sub-view first, so a directory selected again shows the directory.
        navigation->openSubViewId = std::nullopt;
        navigation->mainNavIndex = index;
    };
    // The range check comes before the table is read. For index 4 the name in kTabs serves the
    // access check only: the page shown is built by _buildMenuDirectoryView.
    if (index >= 0 && index < int(std::size(kTabs)))
        enforceScreenAccess(_session, this, QString::fromLatin1(kTabs[index].view), action);
}

// Takes one step a call. From a sub-view opened on the settings tab, the first call closes the
// sub-view, the second selects the dashboard, and the third pops the route if the navigator's top
// page is this screen or holds it.
bool RestaurantMainScreen::handleBack()
{
    if (_navigation.openSubViewId.value()) {
        _navigation.closeMenuSubView();
        return false;
    }
    if (_navigation.mainNavIndex.value() != 0) {
        _navigation.mainNavIndex = 0;
        return false;
    }
    // The route may be left.
    if (ContentNavigator *navigator = nearestNavigator(this))
        if (navigator->canPop() && navigator->top() && navigator->top()->page()
            && (navigator->top()->page() == this || navigator->top()->page()->isAncestorOf(this)))
            navigator->pop();
    // Also returned when nothing was popped: no navigator around, one that can't pop, or another
    // page on top.
    return true;
}

void RestaurantMainScreen::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::BackButton) {
        // The base handler is skipped for this button because QWidget's own ignores the event,
        // which would pass it on to the parent for a second handling.
        handleBack();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

QCoro::Task<void> RestaurantMainScreen::_pickProfileImage(ImageSource source)
{
    // The pill closes at once, before the platform's picker opens.
    setAvatarPickerOpen(false);
    // Taken before the first await. The code after the awaits uses this pointer and no member of
    // the screen, which may be gone by the time the picker or the upload ends.
    SessionStore *session = &_session;
    const QVariantMap arguments{
        {QStringLiteral("maxWidth"), 1024},
        {QStringLiteral("maxHeight"), 1024},
        {QStringLiteral("source"), source == ImageSource::camera ? QStringLiteral("camera") : QStringLiteral("gallery")},
    };
    const engine::ChannelReply reply = co_await engine::Channels::invoke(
        QString::fromLatin1(engine::channel::kFileSelector), QStringLiteral("pickImage"), arguments);
    if (!reply.ok()) {
        const QString error = reply.errorMessage.isEmpty() ? reply.errorCode : reply.errorMessage;
        notice::error(QStringLiteral("Failed to select photo: ") + error);
        co_return;
    }
    const QString path = reply.value.toString();
    if (path.isEmpty())
        co_return; // cancelled
    // The photo goes to the backend with the profile as it stands; the
    // outcome is told as the save ends, and only an accepted upload changes
    // the photo shown.
    const std::optional<QString> before = session->profilePhotoUrl.value();
    const Result<QString> uploaded =
        co_await toldInBackendWords(session->updateProfileApi({.address = session->branchAddress.value(),
                                                               .email = session->userEmail.value(),
                                                               .name = session->userName.value(),
                                                               .phoneCode = session->userPhoneCode.value(),
                                                               .phoneNumber = session->userPhone.value(),
                                                               .photoPath = path}),
                                    QStringLiteral("Profile updated successfully"));
    // The address is compared with the one from before the upload. If the save changed it, that
    // new address stays; if it is the same, the picked file's path becomes the photo shown. A
    // failed upload leaves the photo alone.
    if (uploaded && session->profilePhotoUrl.value() == before)
        session->updateProfileImage(path); // the reply named no new address
}

QCoro::Task<void> RestaurantMainScreen::_handleConfirmLogout()
{
    // Once the session is cleared this screen shows its sign-in page by
    // itself; a sign-out that failed leaves the terminal as it is.
    co_await confirmAndSignOut(this, _session, LogoutConfirmDialog::Variant::mainScreen);
}

} // namespace dinevo
