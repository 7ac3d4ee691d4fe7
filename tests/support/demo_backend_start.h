#pragma once
// Starting the demo backend executable from a test fixture's SetUp.

#include "support/demo_backend_process.h"

#include <gtest/gtest.h>

namespace dinevo::test {

// Starts demo for the running test: skips the test when the executable has
// not been built, fails it when the backend does not come up. Returns whether
// the test goes on (SetUp returns at once when not).
inline bool startDemoBackend(DemoBackendProcess &demo)
{
    [&demo] {
        if (!DemoBackendProcess::isBuilt())
            GTEST_SKIP() << "dinevo-demo-backend not built";
        QString why;
        ASSERT_TRUE(demo.start(&why)) << why.toStdString();
    }();
    return !::testing::Test::IsSkipped() && !::testing::Test::HasFatalFailure();
}

} // namespace dinevo::test
