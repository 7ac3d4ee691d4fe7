/*
 * Gives controller tests a fresh controller whose backend, credentials and preferences are all
 * fakes. SetUp puts the fakes in place before it creates the controller, and TearDown lets running
 * work settle before it takes them away. A test that needs a signed-in user calls storeSession()
 * before registerClient(), because the stored values are read at registration.
 */
#pragma once
// A controller wired to a scripted backend, an in-memory credential store and
// fake preferences; notices recorded (platform/notices.h).

#include "restaurant/controllers/restaurant_controller.h"
#include "shell/load_notices.h"
#include "restaurant/controllers/stores/session_store.h"
#include "restaurant/services/restaurant_api_service.h"
#include "restaurant/services/secure_credential_store.h"
#include "platform/notices.h"

#include "platform/app_settings.h"
#include "platform/get.h"

#include "support/await.h"
#include "support/fake_channels.h"
#include "support/fixture_backend.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace dinevo::test {

class ControllerFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Get::reset();
        AppSettings::setBackendBaseUrl(backend.baseUrl());
        credentials = std::make_shared<MemoryCredentialStore>();
        // The same object as the member, so entries a test adds later are seen through the shared
        // store.
        SecureCredentialStore::setShared(credentials);
        notice::clearHistory();
        // Kept for the whole run: loads started without waiting may still
        // finish after the test.
        controller = new RestaurantController;
        // The deleter does nothing, so Get::reset() drops the registration without destroying the
        // controller that late loads may still use.
        Get::put<RestaurantController>(std::shared_ptr<RestaurantController>(controller, [](auto *) {}));
        sayWhatTheLoadsAnnounce(controller->context()); // as the terminal does
    }

    void TearDown() override
    {
        // Has to come first: pending work may still need the registered controller, the
        // credentials and the backend address.
        settle();
        Get::reset();
        SecureCredentialStore::setShared(nullptr);
        AppSettings::reset();
    }

    // A stored session the client reads at start.
    void storeSession(const Json &user, const Json &branches = Json::array(), const Json &activeBranch = Json())
    {
        // The token goes to the credential store, while the user and the branches go to the
        // preferences.
        credentials->entries.insert(QString::fromLatin1(RestaurantApiService::kTokenKey), QStringLiteral("tok-1"));
        preferences.values.insert(QString::fromLatin1(RestaurantApiService::kUserKey), QString::fromStdString(user.dump()));
        // An empty list leaves the key unset instead of storing "[]"; a null active branch is
        // likewise skipped.
        if (!branches.empty())
            preferences.values.insert(QString::fromLatin1(RestaurantApiService::kBranchesKey),
                                      QString::fromStdString(branches.dump()));
        if (!activeBranch.is_null())
            preferences.values.insert(QString::fromLatin1(RestaurantApiService::kActiveBranchKey),
                                      QString::fromStdString(activeBranch.dump()));
    }

    // Registers the backend client (reads the stored session).
    void registerClient() { await(controller->_ensureApiServiceRegistered()); }

    // "GET /api/v1/orders?date_range=today" for every recorded request.
    QStringList requestLog() const
    {
        QStringList out;
        for (const auto &r : backend.requests())
            out.append(QString::fromLatin1(r.method) + QLatin1Char(' ') + r.path
                       + (r.rawQuery.isEmpty() ? QString() : QLatin1Char('?') + r.rawQuery));
        return out;
    }

    QString lastToastText() const
    {
        // With no notice recorded this gives an empty string, and lastToastKind() gives
        // ToastKind::other.
        auto toast = notice::last();
        return toast ? toast->text : QString();
    }
    ToastKind lastToastKind() const
    {
        auto toast = notice::last();
        return toast ? toast->kind : ToastKind::other;
    }

    FixtureBackend backend;
    FakePreferences preferences;
    std::shared_ptr<MemoryCredentialStore> credentials;
    RestaurantController *controller = nullptr;
};

inline Json parse(const char *text)
{
    // Malformed text throws, which fails the test that passed it.
    return Json::parse(text);
}

} // namespace dinevo::test
