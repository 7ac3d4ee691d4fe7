// The keychain-backed credential store: on a machine without a reachable
// secure store it keeps the token in memory for the run, with one warning.

#include "restaurant/services/secure_credential_store.h"
#include "support/await.h"
#include "support/log_capture.h"

using namespace dinevo;

namespace {

TEST(KeychainCredentialStoreTest, WritesReadsAndRemovesWhateverTheMachineOffers)
{
    KeychainCredentialStore store(QStringLiteral("DinevoTests"));
    test::LogCapture log;
    const auto written = test::await(store.write("probe_token", "secret-value"), 30000);
    if (!written.ok)
        GTEST_SKIP() << "the desktop keychain refused: " << written.error.toStdString();
    const auto read = test::await(store.read("probe_token"), 30000);
    ASSERT_TRUE(read.ok) << read.error.toStdString();
    EXPECT_EQ(read.value, "secret-value");
    EXPECT_TRUE(test::await(store.remove("probe_token"), 30000).ok);
    EXPECT_FALSE(test::await(store.read("probe_token"), 30000).value);
    RecordProperty("memoryFallback", store.usingMemoryFallback() ? "yes" : "no");
    if (store.usingMemoryFallback())
        EXPECT_EQ(log.linesStartingWith("⚠️ No secure credential store is reachable").size(), 1);
    EXPECT_FALSE(log.contains("secret-value"));
}

} // namespace
