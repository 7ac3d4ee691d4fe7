#pragma once
// Set-up shared by the tests that drive the demo backend executable with the
// real backend client: starts the backend (or skips when it has not been
// built), points the client at it and gives a fresh client with an in-memory
// credential store.

#include "platform/app_settings.h"
#include "restaurant/services/restaurant_api_service.h"
#include "restaurant/services/secure_credential_store.h"
#include "support/demo_backend_start.h"
#include "support/fake_channels.h"

#include <gtest/gtest.h>

#include <memory>

namespace dinevo::test {

class DemoBackendFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!startDemoBackend(demo))
            return;
        email = demo.email;
        password = demo.password;
        AppSettings::setBackendBaseUrl(demo.baseUrl);
        api = std::make_unique<RestaurantApiService>(std::make_shared<MemoryCredentialStore>());
    }
    void TearDown() override
    {
        AppSettings::reset();
    }

    DemoBackendProcess demo;
    QString email;
    QString password;
    FakePreferences prefs;
    std::unique_ptr<RestaurantApiService> api;
};

} // namespace dinevo::test
