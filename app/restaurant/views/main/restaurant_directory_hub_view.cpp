/*
 * Builds the restaurant hub: a scrolling column whose module directory is headed by a profile
 * card, and the route from a tap to an opened page. The card's buttons and the directory's items
 * both end in _navigateTo, which takes a freshly made screen, wraps it in its own scroll area and
 * hands it to the main home controller or, failing that, to a navigator. Card buttons pass a
 * screen access check first. Logout goes through a confirmation dialog that shares the same
 * session.
 */
#include "restaurant/views/main/restaurant_directory_hub_view.h"
#include "shell/permission_guard.h"
#include "widgets/ui/surface.h"

#include "navigation/content_navigator.h"
#include "navigation/main_home_controller.h"
#include "navigation/restaurant_navigation_service.h"
#include "platform/get.h"
#include "platform/theme.h"
#include "restaurant/controllers/stores/session_store.h"
#include "restaurant/views/main/module_directory.h"
#include "restaurant/views/main/profile_header_card.h"
#include "shell/account_dialogs.h"
#include "shell/auth_form_widgets.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace dinevo {

// Takes over a page without a layout of its own: the layout parents it to the holder and setWidget
// gives the holder to the scroll area. Deleting the returned widget therefore deletes the page
// too.
QWidget *RestaurantDirectoryHubView::wrapPage(QWidget *page)
{
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("HubPageScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The holder follows the viewport's width, so the page reflows and scrolls only where its
    // minimum size does not fit.
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    ui::setTransparent(scroll);
    auto *holder = new QWidget;
    holder->setAttribute(Qt::WA_TranslucentBackground);
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 24);
    layout->setSpacing(0);
    layout->addWidget(page);
    scroll->setWidget(holder);
    Theme::enableDragScroll(scroll); // no overscroll bounce
    // Repeats the layout's bottom margin as a dynamic property; change both numbers together.
    scroll->setProperty("bottomPadding", 24);
    return scroll;
}

RestaurantDirectoryHubView::RestaurantDirectoryHubView(SessionStore &session, NavigationStore &navigation,
                                                       ScreenMaker makeScreen, QWidget *parent)
    : QWidget(parent), _session(session), _makeScreen(std::move(makeScreen))
{
    setObjectName(QStringLiteral("RestaurantDirectoryHubView"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    _scroll = new QScrollArea(this);
    _scroll->setObjectName(QStringLiteral("HubScroll"));
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setWidgetResizable(true);
    _scroll->viewport()->setAutoFillBackground(false);
    ui::setTransparent(_scroll);
    Theme::enableDragScroll(_scroll);
    layout->addWidget(_scroll);

    auto *holder = new QWidget;
    holder->setAttribute(Qt::WA_TranslucentBackground);
    auto *column = new QVBoxLayout(holder);
    // Room for the cards' shadows at the sides; 24 px below the content.
    column->setContentsMargins(4, 4, 4, 24);
    column->setSpacing(0);

    // Must exist before the directory, whose constructor receives it; the column below gets only
    // the directory.
    _card = new HubProfileHeaderCard(_session);
    connect(_card, &HubProfileHeaderCard::navigateRequested, this, [this](const QString &view, const QString &title) {
        // The screen is made inside the callback, so none is built unless the guard runs it. View
        // and title are captured by value because the callback may outlive the signal's arguments.
        enforceScreenAccess(_session, this, view, [this, view, title] { _navigateTo(_makeScreen(view, {}), title); });
    });
    _directory = new ModuleDirectoryView(ModuleDirectoryView::Variant::hub, _session, navigation, _card, holder);
    _directory->onItem = [this](const DirectoryItem &item) {
        _navigateTo(_makeScreen(item.hubView, {}), item.hubTitle);
    };
    _directory->onLogout = [this] { _handleConfirmLogout(); };
    column->addWidget(_directory);
    _scroll->setWidget(holder);
}

void RestaurantDirectoryHubView::_navigateTo(QWidget *page, const QString &title)
{
    QWidget *wrapped = wrapPage(page);
    if (auto *home = Get::find<MainHomeController>()) {
        // Not awaited; with no content navigator mounted nothing opens. The
        // route's name titles the page while it is shown.
        home->navigateToContent(wrapped, title);
        return;
    }
    ContentNavigator *navigator = nearestNavigator(this);
    if (!navigator)
        navigator = RestaurantNavigationService::rootNavigator();
    // The wrapped page has no parent yet, so without a navigator it has to be deleted here.
    if (navigator)
        navigator->push(wrapped);
    else
        delete wrapped;
}

QCoro::Task<void> RestaurantDirectoryHubView::_handleConfirmLogout()
{
    // The shell's sign-in gate shows the sign-in page once the session is
    // cleared; a sign-out that failed leaves the terminal as it is.
    co_await confirmAndSignOut(this, _session, LogoutConfirmDialog::Variant::directoryHub);
}

} // namespace dinevo
