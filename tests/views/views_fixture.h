#pragma once
// Screens against a scripted backend: fresh controllers in the service
// locator, an in-memory credential store, fake preferences, recorded toasts
// and notices, the app's theme.

#include "navigation/content_navigator.h"
#include "navigation/main_home_controller.h"
#include "platform/app_settings.h"
#include "platform/get.h"
#include "platform/theme.h"
#include "restaurant/controllers/restaurant_controller.h"
#include "restaurant/controllers/stores/session_store.h"
#include "restaurant/services/restaurant_api_service.h"
#include "restaurant/services/secure_credential_store.h"
#include "shell/load_notices.h"
#include "shell/session_notices.h"
#include "screens/dinevo_main_shell.h"
#include "platform/notices.h"
#include "widgets/floating_notice.h"
#include "widgets/overlay_dialog.h"

#include "support/await.h"
#include "support/fake_channels.h"
#include "support/fixture_backend.h"

#include "grab_support.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace dinevo::test {

inline const char *kSignInReply = R"({"status": true, "token": "t-1",
    "user": {"id": 3, "name": "Asha Rao", "email": "asha@spice.example", "roles": ["Restaurant Admin"], "permissions": []},
    "restaurant": {"id": 1, "name": "Spice Route"},
    "branch": {"id": 4, "name": "MG Road"},
    "branches": [{"id": 4, "name": "MG Road"}, {"id": 5, "name": "HSR Layout"}]})";

class ViewsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        static bool themed = false;
        if (!themed) {
            Theme::applyApplicationTheme(qobject_cast<QApplication *>(QCoreApplication::instance()));
            themed = true;
        }
        Get::reset();
        AppSettings::setBackendBaseUrl(backend.baseUrl());
        credentials = std::make_shared<MemoryCredentialStore>();
        SecureCredentialStore::setShared(credentials);
        notice::clearHistory();
        FloatingNotice::clearHistory();
        // Kept for the whole run: loads started without waiting may finish later.
        home = new MainHomeController;
        Get::put<MainHomeController>(std::shared_ptr<MainHomeController>(home, [](auto *) {}));
        controller = new RestaurantController;
        Get::put<RestaurantController>(std::shared_ptr<RestaurantController>(controller, [](auto *) {}));
        sayWhatTheSessionAnnounces(controller->session()); // as the terminal does
        sayWhatTheLoadsAnnounce(controller->context());
        await(controller->_ensureApiServiceRegistered());
    }

    void TearDown() override
    {
        for (auto *dialog : OverlayDialog::openDialogs())
            delete dialog;
        settle();
        SessionStore::setSessionExpiredPresenter({}); // the App's start-up sets one
        Get::reset();
        SecureCredentialStore::setShared(nullptr);
        AppSettings::reset();
    }

    // Scripts a successful sign-in and the loads it starts, then signs in.
    void scriptSignIn()
    {
        backend.on("POST", "/api/v1/auth/login", FixtureReply::json(kSignInReply));
        backend.on("GET", "/api/v1/dashboard",
                   FixtureReply::json(R"({"status": true, "header_badges": {"today_orders_count": 7,
                       "today_reservations_count": 0, "active_waiter_requests_count": 120}, "today_orders_list": []})"));
        backend.on("GET", "/api/v1/user/permissions", FixtureReply::json(R"({"status": true, "permissions": []})"));
        backend.on("POST", "/api/v1/auth/logout", FixtureReply::json(R"({"status": true})"));
    }
    void signIn()
    {
        scriptSignIn();
        await(controller->session().login(QStringLiteral("asha@spice.example"), QStringLiteral("secret")));
        settle();
    }
    // The shell shown at the given size with the user signed in and its frame up.
    std::unique_ptr<DinevoMainShell> signedInShell(int width = 1280, int height = 800)
    {
        auto shell = std::make_unique<DinevoMainShell>();
        showAt(shell.get(), width, height);
        signIn();
        EXPECT_TRUE(spinUntil([&] { return shell->isShowingFrame(); }));
        settle();
        return shell;
    }
    // The page on top of the shell's content navigator (its scroll view, if any).
    static QWidget *topPage(DinevoMainShell *shell)
    {
        auto *top = shell->contentNavigator()->top();
        return top ? top->page() : nullptr;
    }

    QString lastToastText() const
    {
        auto toast = notice::last();
        return toast ? toast->text : QString();
    }

    // The newest open overlay dialog of the given object name.
    static OverlayDialog *openDialog(const QString &name)
    {
        const auto dialogs = OverlayDialog::openDialogs();
        for (auto it = dialogs.rbegin(); it != dialogs.rend(); ++it)
            if ((*it)->objectName() == name)
                return *it;
        return nullptr;
    }
    static bool clickIn(QWidget *root, const QString &buttonName)
    {
        if (!root)
            return false;
        auto *button = root->findChild<QPushButton *>(buttonName);
        if (!button)
            return false;
        button->click();
        return true;
    }

    FixtureBackend backend;
    FakePreferences preferences;
    std::shared_ptr<MemoryCredentialStore> credentials;
    MainHomeController *home = nullptr;
    RestaurantController *controller = nullptr;
};

} // namespace dinevo::test
