/*
 * Builds the bar's row of a logo tile, the restaurant's name over a branch button, and three
 * buttons with counts, and keeps them in step with the controller. A change in one of six
 * controller values schedules a refresh, and _refresh() then reads all six again and overwrites
 * what the widgets show. Clicks go the other way, as calls on the controller or as the coroutine
 * that picks a branch and opens the switch dialog. Each of these paths tests the controller for
 * null before using it, so the bar can be built without one and then stays blank.
 */
#include "utils/main_screen_top_bar.h"

#include "platform/theme.h"
#include "restaurant/controllers/restaurant_controller.h"
#include "restaurant/views/widgets/restaurant_branch_switch_dialog.h"
#include "utils/account_dialogs.h"
#include "utils/shell_top_bar.h"
#include "widgets/stroke_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace dinevo {

namespace {

// Both pointers are taken by value, so the coroutine keeps its own copies while it is suspended,
// and they turn null if their object is destroyed.
QCoro::Task<void> pickAndSwitch(QPointer<QWidget> context, QPointer<RestaurantController> controller)
{
    if (!context || !controller)
        co_return;
    const auto branch = co_await BranchPickerSheet::show(context, controller, BranchPickerSheet::Variant::mainScreen);
    // The bar can be destroyed while the picker is open, so context is tested again after the
    // wait. The controller is not, as nothing below uses it. An empty branch ends here without a
    // dialog.
    if (!context || !branch)
        co_return;
    RestaurantBranchSwitchDialog::show(context, *branch); // not awaited
}

} // namespace

QString MainScreenTopBar::nameLine(const QString &restaurantName)
{
    return restaurantName.isEmpty() ? QStringLiteral("Restaurant") : restaurantName;
}

MainScreenTopBar::MainScreenTopBar(RestaurantController *controller, QWidget *parent)
    : QWidget(parent), _controller(controller)
{
    setObjectName(QStringLiteral("MainScreenTopBar"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);

    _logo = new LogoTile(34, this);
    connect(_logo, &LogoTile::clicked, this, [this] {
        if (!_controller)
            return;
        // The open sub view's id is cleared and the navigation index set before openMenuSubView()
        // runs, so that call comes last and acts on the new state.
        _controller->openSubViewId = std::nullopt;
        _controller->mainNavIndex = 4;
        _controller->openMenuSubView(35);
    });
    row->addWidget(_logo);

    auto *column = new QVBoxLayout;
    column->setSpacing(0);
    _name = new QLabel(this);
    _name->setObjectName(QStringLiteral("MainScreenRestaurantName"));
    _name->setFont(Theme::font(15, QFont::ExtraBold, -0.2));
    _name->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(Theme::css(Theme::kTextPrimary)));
    // Ignored makes the layout disregard the text's own width, so a long name cannot widen the
    // bar. The column's stretch of 1 gives it the room the other items leave; the branch button
    // below is set up the same way.
    _name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    _branch = new QPushButton(this);
    _branch->setObjectName(QStringLiteral("MainScreenBranchSelector"));
    _branch->setCursor(Qt::PointingHandCursor);
    _branch->setFlat(true);
    _branch->setFont(Theme::font(12, QFont::DemiBold));
    _branch->setIcon(StrokeIcon::icon(StrokeIcon::Kind::storefront, Theme::color(Theme::kTextSecondary), 14));
    _branch->setIconSize(QSize(14, 14));
    _branch->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; background: transparent; text-align: left; padding: 0; }")
                               .arg(Theme::css(Theme::kTextSecondary)));
    _branch->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    connect(_branch, &QPushButton::clicked, this, &MainScreenTopBar::showBranchSelectorModal);
    column->addWidget(_name);
    column->addWidget(_branch);
    row->addLayout(column, 1);

    _orders = new TopBarBadgeButton(QStringLiteral("assets/business_tools/carts.png"), this);
    _reservations = new TopBarBadgeButton(QStringLiteral("assets/business_tools/reservation.png"), this);
    _requests = new TopBarBadgeButton(QStringLiteral("assets/business_tools/request.png"), this);
    // The three buttons differ only in the sub view number they open: 3, 10 and 11.
    connect(_orders, &TopBarBadgeButton::clicked, this, [this] {
        if (_controller)
            _controller->openMenuSubView(3);
    });
    connect(_reservations, &TopBarBadgeButton::clicked, this, [this] {
        if (_controller)
            _controller->openMenuSubView(10);
    });
    connect(_requests, &TopBarBadgeButton::clicked, this, [this] {
        if (_controller)
            _controller->openMenuSubView(11);
    });
    row->addWidget(_orders);
    // The layout already puts its spacing of 10 between two buttons, so 4 more makes the gap 14.
    // After the last button no spacing is added, so the full 14 is given there.
    row->addSpacing(14 - row->spacing());
    row->addWidget(_reservations);
    row->addSpacing(14 - row->spacing());
    row->addWidget(_requests);
    row->addSpacing(14);

    if (_controller) {
        // The notifiers hold a guarded pointer instead of this, so one that fires after the bar is
        // gone does nothing.
        QPointer<MainScreenTopBar> self(this);
        auto schedule = [self] {
            if (self)
                self->_scheduleRefresh();
        };
        // These six are exactly the values _refresh() reads. A value read there but not registered
        // here would stay stale on screen until one of the others changed.
        _notifiers.push_back(_controller->restaurantName.addNotifier(schedule));
        _notifiers.push_back(_controller->activeBranchName.addNotifier(schedule));
        _notifiers.push_back(_controller->currentRestaurant.addNotifier(schedule));
        _notifiers.push_back(_controller->currentUser.addNotifier(schedule));
        _notifiers.push_back(_controller->profilePhotoUrl.addNotifier(schedule));
        _notifiers.push_back(_controller->dashboardData.addNotifier(schedule));
    }
    // Fills the widgets at once instead of waiting for a first change.
    _refresh();
}

void MainScreenTopBar::showBranchSelectorModal()
{
    // The returned task is dropped on purpose: a QCoro task starts running when called and goes on
    // by itself after the wait.
    pickAndSwitch(this, _controller);
}

void MainScreenTopBar::_scheduleRefresh()
{
    _refreshCall.schedule();
}

// Writes every widget from the current values, whichever of them changed, so running it twice or
// after several changes gives the same result.
void MainScreenTopBar::_refresh()
{
    if (!_controller)
        return;
    RestaurantController &c = *_controller;
    _name->setText(nameLine(c.restaurantName.value()));
    _branch->setText(QStringLiteral(" ") + c.activeBranchName.value() + QStringLiteral("  ▾"));
    const auto photo = c.profilePhotoUrl.value();
    QString localPhoto;
    if (photo && !photo->isEmpty() && !photo->startsWith(QLatin1String("http://"))
        && !photo->startsWith(QLatin1String("https://")))
        localPhoto = *photo;
    _logo->show(LogoTile::logoAddress(c.currentRestaurant.value(), c.currentUser.value()), localPhoto,
                LogoTile::initial(c.restaurantName.value(), c.currentRestaurant.value(), c.currentUser.value(),
                                  QLatin1Char('R')));
    // Without dashboard data the three counts are 0, so the first label reads "Today's Orders (0)"
    // until the data arrives.
    const auto dashboard = c.dashboardData.value();
    const qint64 orders = dashboard ? dashboard->headerBadges.todayOrdersCount : 0;
    const qint64 reservations = dashboard ? dashboard->headerBadges.todayReservationsCount : 0;
    const qint64 requests = dashboard ? dashboard->headerBadges.activeWaiterRequestsCount : 0;
    _orders->setCount(orders);
    _orders->setLabel(QStringLiteral("Today's Orders (%1)").arg(orders));
    _reservations->setCount(reservations);
    _reservations->setLabel(QStringLiteral("New Reservations (%1)").arg(reservations));
    _requests->setCount(requests);
    _requests->setLabel(QStringLiteral("Waiter Requests (%1)").arg(requests));
}

} // namespace dinevo
