#pragma once
// Shared set-up of the POS engine tests: a controller talking to the fixture
// backend through a registered client, and small builders of records.

#include "platform/app_settings.h"
#include "platform/get.h"
#include "restaurant/controllers/restaurant_controller.h"
#include "restaurant/controllers/stores/pos_submit_answer.h"
#include "restaurant/services/restaurant_api_service.h"
#include "restaurant/services/secure_credential_store.h"
#include "platform/notices.h"

#include "support/await.h"
#include "support/fixture_backend.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <memory>

namespace dinevo::test {

class PosEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Get::reset();
        AppSettings::setBackendBaseUrl(backend.baseUrl());
        Get::put<RestaurantApiService>(
            std::make_shared<RestaurantApiService>(std::make_shared<MemoryCredentialStore>()));
        controller = std::make_unique<RestaurantController>();
        notice::clearHistory();
    }

    void TearDown() override
    {
        // Let the reloads an operation started without waiting finish first.
        settle();
        controller.reset();
        Get::reset();
        AppSettings::reset();
    }

    // The last toast's text (empty when none was shown).
    static QString lastToastText() { return notice::last() ? notice::last()->text : QString(); }

    static RestaurantMenuItem item(const QString &id, const QString &name, double price,
                                   std::optional<QList<qint64>> taxIds = std::nullopt)
    {
        RestaurantMenuItemOptions options;
        options.taxIds = taxIds;
        return RestaurantMenuItem(id, name, QStringLiteral("1"), QString(), price, FoodType::veg, QString(), options);
    }

    static PosTax posTax(qint64 id, const QString &name, double percent)
    {
        PosTax tax;
        tax.id = id;
        tax.taxName = name;
        tax.taxPercent = percent;
        return tax;
    }

    static RestaurantTable table(const QString &id, const QString &code)
    {
        RestaurantTable t;
        t.id = id;
        t.tableCode = code;
        return t;
    }

    FixtureBackend backend;
    std::unique_ptr<RestaurantController> controller;
};

} // namespace dinevo::test
