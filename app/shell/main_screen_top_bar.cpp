/*
 * Builds the header row and keeps its texts, logo and badges in step with the stores. A change in
 * a store goes through _scheduleRefresh to the coalesced call that ends in _refresh. Clicks either
 * set the navigation store directly or go to the callbacks in _ways, each of which may be empty.
 */
#include "shell/main_screen_top_bar.h"

#include "restaurant/controllers/stores/session_store.h"
#include "restaurant/controllers/stores/navigation_store.h"
#include "shell/account_dialogs.h"
#include "shell/shell_top_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace dinevo {

namespace {

// Holds its own copy of the callback and a QPointer to the widget, because it outlives the click
// that began it. The widget may go while the sheet is open, so context is checked again after the
// await, and an empty branch ends it without a switch. session is a plain pointer and has to live
// until the sheet answers.
QCoro::Task<void> pickAndSwitch(QPointer<QWidget> context, SessionStore *session,
                                std::function<void(QWidget *, const RestaurantBranchInfo &)> switchBranch)
{
    if (!context)
        co_return;
    const auto branch = co_await BranchPickerSheet::show(context, session, BranchPickerSheet::Variant::mainScreen);
    if (!context || !branch)
        co_return;
    if (switchBranch)
        switchBranch(context, *branch);
}

} // namespace

QString MainScreenTopBar::nameLine(const QString &restaurantName)
{
    return restaurantName.isEmpty() ? QStringLiteral("Restaurant") : restaurantName;
}

MainScreenTopBar::MainScreenTopBar(SessionStore &session, KitchenStore &kitchen, NavigationStore &navigation,
                                   Ways ways, QWidget *parent)
    : QWidget(parent), _session(session), _kitchen(kitchen), _navigation(navigation), _ways(std::move(ways))
{
    setObjectName(QStringLiteral("MainScreenTopBar"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);

    _logo = new LogoTile(34, this);
    connect(_logo, &LogoTile::clicked, this, [this] {
        // The open sub-view is cleared and the main tab set before the new sub-view is asked for,
        // so it starts from a known state.
        _navigation.openSubViewId = std::nullopt;
        _navigation.mainNavIndex = 4;
        _navigation.openMenuSubView(35);
    });
    row->addWidget(_logo);

    auto *column = top_bar::titleColumn(this, QStringLiteral("MainScreen"), false, _name, _branch);
    connect(_branch, &QPushButton::clicked, this, &MainScreenTopBar::showBranchSelectorModal);
    row->addLayout(column, 1);

    _orders = new TopBarBadgeButton(QStringLiteral("assets/business_tools/carts.png"), this);
    _reservations = new TopBarBadgeButton(QStringLiteral("assets/business_tools/reservation.png"), this);
    _requests = new TopBarBadgeButton(QStringLiteral("assets/business_tools/request.png"), this);
    connect(_orders, &TopBarBadgeButton::clicked, this, [this] {
        if (_ways.openSubView)
            _ways.openSubView(this, 3);
    });
    connect(_reservations, &TopBarBadgeButton::clicked, this, [this] {
        if (_ways.openSubView)
            _ways.openSubView(this, 10);
    });
    connect(_requests, &TopBarBadgeButton::clicked, this, [this] {
        if (_ways.openSubView)
            _ways.openSubView(this, 11);
    });
    row->addWidget(_orders);
    // 14 - 10 = 4 px come on top of the row's own spacing of 10, which makes 14 between two
    // badges.
    row->addSpacing(14 - row->spacing());
    row->addWidget(_reservations);
    row->addSpacing(14 - row->spacing());
    row->addWidget(_requests);
    row->addSpacing(14);

    // The callback reaches the bar through a QPointer, so a call after the bar is gone does
    // nothing.
    QPointer<MainScreenTopBar> self(this);
    auto schedule = [self] {
        if (self)
            self->_scheduleRefresh();
    };
    top_bar::watchShownValues(_session, _kitchen, schedule, _notifiers);
    // The first fill is direct, so the bar has its texts before the constructor returns.
    _refresh();
}

void MainScreenTopBar::showBranchSelectorModal()
{
    pickAndSwitch(this, &_session, _ways.switchBranch); // not awaited
}

void MainScreenTopBar::_scheduleRefresh()
{
    _refreshCall.schedule();
}

void MainScreenTopBar::_refresh()
{
    _name->setText(nameLine(_session.restaurantName.value()));
    _branch->setText(QStringLiteral(" ") + _session.activeBranchName.value());
    top_bar::showLogoAndBadges(_session, _kitchen, QLatin1Char('R'), _logo, _orders, _reservations, _requests,
                               QStringLiteral("Today's Orders (%1)"));
}

} // namespace dinevo
