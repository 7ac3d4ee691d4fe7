/*
 * Each test gets a controller wired to its own scripted backend, through a client held in the
 * process-wide locator and an address held in the application settings. Both of those are shared
 * state, so they are cleared around each test, and the order of building and taking down matters.
 * Alongside this, the answer of a submission is flattened into plain text lines, so a test can
 * compare a whole sequence of steps with a list of strings. The record builders fill in only the
 * fields their parameters name, plus a few fixed values.
 */
#pragma once
// Shared set-up of the POS engine tests: a controller talking to the fixture
// backend through a registered client, and small builders of records.

#include "platform/app_settings.h"
#include "platform/get.h"
#include "restaurant/controllers/restaurant_controller.h"
#include "shell/load_notices.h"
#include "restaurant/controllers/stores/pos_submit_answer.h"
#include "restaurant/services/restaurant_api_service.h"
#include "restaurant/services/secure_credential_store.h"
#include "platform/notices.h"

#include "support/await.h"
#include "support/fixture_backend.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace dinevo::test {

class PosEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Registrations are dropped first, so that nothing an earlier test left in the locator is
        // found by the objects built below.
        Get::reset();
        // The address is set before the client and the controller exist, so neither can start out
        // with another one.
        AppSettings::setBackendBaseUrl(backend.baseUrl());
        Get::put<RestaurantApiService>(
            std::make_shared<RestaurantApiService>(std::make_shared<MemoryCredentialStore>()));
        // Built only after the client is registered, so a lookup during construction already finds
        // it.
        controller = std::make_unique<RestaurantController>();
        sayWhatTheLoadsAnnounce(controller->context()); // as the terminal does
        // Cleared last, so that notices raised while setting up don't count as the test's own in
        // lastToastText().
        notice::clearHistory();
    }

    void TearDown() override
    {
        // Let the reloads an operation started without waiting finish first.
        settle();
        // The controller goes while the client is still registered and the settings still hold the
        // backend's address; the two resets after it then leave nothing for the next test.
        controller.reset();
        Get::reset();
        AppSettings::reset();
    }

    // The last toast's text (empty when none was shown).
    static QString lastToastText() { return notice::last() ? notice::last()->text : QString(); }

    // What a submission answered it did, a line a step: its kind and the
    // facts it carries ("placed number=105 actions=kot", "refused error=Table
    // is busy"); the screen puts them in words.
    static QStringList stepsOf(const SubmitAnswer &answer)
    {
        using Kind = SubmitStep::Kind;
        // Built once and shared by all calls. A kind that is not listed here makes at() below
        // throw std::out_of_range, so a new kind needs its entry.
        static const std::map<Kind, QString> names = {
            {Kind::busy, "busy"}, {Kind::emptyCart, "emptyCart"}, {Kind::unreadablePrice, "unreadablePrice"},
            {Kind::brokeOff, "brokeOff"}, {Kind::nothingNewForKitchen, "nothingNewForKitchen"},
            {Kind::placed, "placed"}, {Kind::updated, "updated"}, {Kind::putElsewhere, "putElsewhere"},
            {Kind::addedToPaidOrder, "addedToPaidOrder"}, {Kind::unpaid, "unpaid"}, {Kind::failed, "failed"},
            {Kind::mayHaveArrived, "mayHaveArrived"}, {Kind::lookUpFailed, "lookUpFailed"},
            {Kind::cartLocked, "cartLocked"}, {Kind::runningOrderClosed, "runningOrderClosed"},
            {Kind::declined, "declined"}, {Kind::payment, "payment"}};
        QStringList lines;
        for (const SubmitStep &step : answer.steps) {
            QStringList parts{names.at(step.kind)};
            // An empty value adds nothing, not even its name, so an expected line lists only the
            // facts that are filled in.
            const auto add = [&parts](const char *name, const QString &value) {
                if (!value.isEmpty())
                    parts << QString::fromLatin1(name) + QLatin1Char('=') + value;
            };
            // The order of these calls is the order of words in the line, and expected strings
            // depend on it: an updated step with number 12 and actions kot and bill reads "updated
            // number=12 actions=kot,bill".
            add("order", step.order);
            add("elsewhere", step.elsewhere);
            add("dishes", step.dishes);
            add("detail", step.detail);
            // Tested for presence, not for emptiness: a number that is set but empty still shows
            // as "number=".
            if (step.number)
                parts << QStringLiteral("number=") + *step.number;
            add("actions", step.actions.join(QLatin1Char(',')));
            // Only the presence of a payment is shown, so its contents need checks of their own.
            if (step.payment)
                parts << QStringLiteral("payment");
            if (step.error)
                add("error", step.error->message);
            add("said", step.said.text);
            lines << parts.join(QLatin1Char(' '));
        }
        return lines;
    }

    // Leaving out taxIds and passing an empty list stay distinct: the first reaches the options as
    // nullopt, the second as a list with no entries.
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

    // Declared before the controller, so it is destroyed after it, even if TearDown() did not get
    // to release the controller.
    FixtureBackend backend;
    std::unique_ptr<RestaurantController> controller;
};

} // namespace dinevo::test
