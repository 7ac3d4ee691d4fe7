#pragma once
// The directory hub: the main shell's "Settings" page. The restaurant's
// profile header card, the module groups and "Log Out", scrolling as one
// page. A module link (after its permission check) opens its page on the
// shell's content navigator with the page's title and the shell's Back
// control.

#include "restaurant/views/main/screen_maker.h"

#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>

class QScrollArea;

namespace dinevo {

class HubProfileHeaderCard;
class ModuleDirectoryView;
class NavigationStore;
class SessionStore;

class RestaurantDirectoryHubView : public QWidget {
    Q_OBJECT
public:
    // makeScreen builds the pages the module links open.
    RestaurantDirectoryHubView(SessionStore &session, NavigationStore &navigation, ScreenMaker makeScreen,
                               QWidget *parent = nullptr);

    // Opens page (taking ownership) in a scroll view with 24 px below it: on
    // the shell's content navigator with the title and the back flag when
    // the navigation controller is registered, else as a full page on the
    // navigator around the hub.
    void _navigateTo(QWidget *page, const QString &title);
    // The confirmation, then the sign-out; the shell's gate then shows the
    // sign-in page.
    QCoro::Task<void> _handleConfirmLogout();

    ModuleDirectoryView *directory() const { return _directory; }
    HubProfileHeaderCard *profileCard() const { return _card; }
    QScrollArea *scrollArea() const { return _scroll; }

    // The scroll view the hub puts every page it opens into.
    static QWidget *wrapPage(QWidget *page);

private:
    SessionStore &_session;
    const ScreenMaker _makeScreen;
    QScrollArea *_scroll = nullptr;
    ModuleDirectoryView *_directory = nullptr;
    HubProfileHeaderCard *_card = nullptr;
};

} // namespace dinevo
