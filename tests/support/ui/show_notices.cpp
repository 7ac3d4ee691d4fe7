// The screens' test executables show notices as the terminal does, as the
// kit's toast over the window in front, so a toast can cover, wait for or be
// closed by what a test drives. The record (platform/notices.h) is the same
// either way.
#include "widgets/ui/toast.h"

#include <gtest/gtest.h>

namespace {

class ShowNotices : public ::testing::Environment {
public:
    void SetUp() override { dinevo::ui::Toast::installAsPresenter(); }
};

[[maybe_unused]] const auto *const kShowNotices = ::testing::AddGlobalTestEnvironment(new ShowNotices);

} // namespace
