#pragma once
// The tabbed main screen, the directory hub and the profile cards against a
// scripted backend (the views fixture), with the "Access Denied" dialog
// recorded instead of shown and helpers to set the signed-in user's rights.

#include "shell/permission_guard.h"
#include "views/views_fixture.h"
#include "restaurant/controllers/stores/session_store.h"
#include "restaurant/controllers/stores/navigation_store.h"

#include "restaurant/views/main/module_directory.h"
#include "restaurant/views/main/profile_header_card.h"
#include "restaurant/views/main/restaurant_directory_hub_view.h"
#include "restaurant/views/main/restaurant_main_screen.h"
#include "screens/view_catalogue.h"
#include "widgets/placeholder_page.h"
#include "widgets/refresh_scroll_area.h"

#include "engine/channels.h"

#include <QStringList>

namespace dinevo::test {

class MainScreenFixture : public ViewsFixture {
protected:
    void SetUp() override
    {
        ViewsFixture::SetUp();
        denied.clear();
        setPermissionDeniedPresenter(
            [this](QWidget *, const QString &permission) { denied.append(permission); });
    }
    void TearDown() override
    {
        setPermissionDeniedPresenter({});
        engine::Channels::setHandler(QString::fromLatin1(engine::channel::kFileSelector), {});
        ViewsFixture::TearDown();
    }

    // The signed-in user's roles and permissions (no admin or owner role:
    // exactly the permissions given).
    void setRights(const QStringList &roles, const QStringList &permissions)
    {
        controller->session().userRoles = roles;
        controller->session().userPermissions = permissions;
    }

    std::unique_ptr<RestaurantMainScreen> signedInMainScreen(int width = 1280, int height = 800)
    {
        auto screen = std::unique_ptr<RestaurantMainScreen>(ViewCatalogue::mainScreen());
        showAt(screen.get(), width, height);
        signIn();
        EXPECT_TRUE(spinUntil([&] { return screen->isShowingFrame(); }));
        settle();
        return screen;
    }

    // Sets the tab and sub-view and lets the screen rebuild.
    void setState(int index, std::optional<int> code)
    {
        controller->navigation().openSubViewId = code;
        controller->navigation().mainNavIndex = index;
        settle();
        // A busy machine may not have laid the new page out yet: do it now,
        // so clicks land where the page's widgets are.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
    std::pair<int, std::optional<int>> state() const
    {
        return {controller->navigation().mainNavIndex.value(), controller->navigation().openSubViewId.value()};
    }

    QStringList denied;
};

} // namespace dinevo::test
