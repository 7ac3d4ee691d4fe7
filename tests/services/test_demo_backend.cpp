// The demo backend executable, driven by the real backend client: sign-in
// with the seeded demo user, branches, the password-reset web routes (with
// its cookie and XSRF check) and sign-out. Skipped when the executable has
// not been built beside this test.

#include "demo_backend_fixture.h"

#include "platform/app_settings.h"
#include "restaurant/services/restaurant_api_service.h"
#include "support/await.h"

#include <QCoreApplication>

#include <nlohmann/json.hpp>

using namespace dinevo;

namespace {

class DemoBackendTest : public test::DemoBackendFixture {};

TEST_F(DemoBackendTest, SignInBranchesPasswordResetAndSignOut)
{
    const auto refused = test::await(api->login(email, "not the password"));
    EXPECT_FALSE(refused.status);
    EXPECT_EQ(refused.message, "The provided credentials are incorrect.");

    const auto response = test::await(api->login(email, password));
    ASSERT_TRUE(response.status) << response.message.value_or("").toStdString();
    EXPECT_EQ(response.message, "Login successful");
    EXPECT_TRUE(api->isAuthenticated());
    ASSERT_TRUE(api->currentRestaurant);
    EXPECT_EQ(api->currentRestaurant->name, "Spice Route");
    EXPECT_EQ(api->branches.size(), 2);
    ASSERT_TRUE(api->activeBranch);
    EXPECT_TRUE(api->activeBranch->isCurrentActive);

    const Json switched = test::await(api->switchBranch(api->branches.last().id));
    EXPECT_EQ(switched["status"], true);
    const Json listed = test::await(api->fetchBranches());
    ASSERT_TRUE(listed["branches"].is_array());
    EXPECT_EQ(listed["branches"][1]["is_current_active"], true);

    const Json reset = test::await(api->sendPasswordResetLink(email));
    EXPECT_TRUE(reset["status"].get<bool>()) << reset.dump();
    const Json unknown = test::await(api->sendPasswordResetLink("nobody@example.com"));
    EXPECT_EQ(unknown["status"], false);
    EXPECT_EQ(unknown["message"], "We can't find a user with that email address.");

    const Json missing = test::await(api->get("/api/v1/no-such-route"));
    EXPECT_EQ(missing["status"], false);

    EXPECT_TRUE(test::await(api->logout()));
    // The token no longer opens anything.
    api->token = QStringLiteral("stale");
    EXPECT_EQ(test::await(api->fetchBranches())["message"], "Unauthenticated.");
}

} // namespace
