// The stores that are handed what they use, each built alone: from a store
// context over the fixture backend's client and the sibling stores it reads,
// with no terminal registered around it. Its load sends its request and keeps
// the reply; a reply that arrives after the context started a new session
// changes nothing (so the store checks its replies against the context it was
// handed, not against a controller it found somewhere).

#include "restaurant/controllers/store_context.h"
#include "restaurant/controllers/stores/money_store.h"
#include "restaurant/controllers/stores/people_store.h"
#include "restaurant/controllers/stores/reports_store.h"
#include "restaurant/controllers/stores/session_store.h"
// The session store is still built from the whole controller; the rows take
// it as a sibling from one that is never registered.
#include "restaurant/controllers/restaurant_controller.h"
#include "restaurant/services/restaurant_api_service.h"
#include "restaurant/services/secure_credential_store.h"

#include "platform/app_settings.h"
#include "platform/get.h"
#include "platform/notices.h"

#include "support/await.h"
#include "support/fixture_backend.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace dinevo::test {
namespace {

// The sibling stores a row may read.
struct Siblings {
    SessionStore &session;
};

// One store built alone: its load, its reset (what the composition root runs
// with a new session) and whether it holds what the scripted reply carries.
struct Alone {
    std::shared_ptr<void> store;
    std::function<QCoro::Task<void>()> load;
    std::function<void()> reset;
    std::function<bool()> holdsTheReply;
};

struct StoreRow {
    const char *name;
    const char *path; // the load's GET
    const char *reply;
    std::function<Alone(const StoreContext &, const Siblings &)> build;
};

template <class T> QCoro::Task<void> finished(QCoro::Task<T> task)
{
    co_await std::move(task);
}

const std::vector<StoreRow> &storeRows()
{
    static const std::vector<StoreRow> rows = {
        {"reports", "/api/v1/reports/sales", R"({"success": true, "data": {"total_sales": 1500.5}})",
         [](const StoreContext &context, const Siblings &) {
             auto reports = std::make_shared<ReportsStore>(context);
             return Alone{
                 .store = reports,
                 .load = [reports] { return finished(reports->fetchSalesReportApi({.startDate = QStringLiteral("2024-03-01")})); },
                 .reset = [reports] { reports->reset(); },
                 .holdsTheReply = [reports] {
                     return reports->salesReport.value().value(QStringLiteral("total_sales")).toDouble() == 1500.5;
                 }};
         }},
        // The dues of another branch than the session's are dropped: the
        // money store reads the branch from its session sibling.
        {"money", "/api/v1/payments/due",
         R"({"success": true, "data": [{"order_id": 1, "restaurant_id": 7}, {"order_id": 2, "restaurant_id": 3}]})",
         [](const StoreContext &context, const Siblings &siblings) {
             auto money = std::make_shared<MoneyStore>(context, siblings.session);
             return Alone{.store = money,
                          .load = [money] { return money->fetchDuePaymentsApi(); },
                          .reset = [money] { money->reset(); },
                          .holdsTheReply = [money] {
                              const auto dues = money->duePayments.value();
                              return dues.size() == 1 && dues.first().orderId == QLatin1String("1");
                          }};
         }},
        // The staff list's roles are announced, for the session store to learn.
        {"people", "/api/v1/staff",
         R"({"roles": [{"name": "branch_head", "display_name": "Branch Head"}], "data": [{"id": 1, "name": "Asha"}]})",
         [](const StoreContext &context, const Siblings &siblings) {
             auto people = std::make_shared<PeopleStore>(context, siblings.session);
             auto announced = std::make_shared<QList<StaffRole>>();
             people->staffRolesRead.answer([announced](const QList<StaffRole> &roles) { *announced = roles; });
             return Alone{.store = people,
                          .load = [people] { return people->fetchStaffApi(); },
                          .reset = [people, announced] {
                              people->reset();
                              announced->clear();
                          },
                          .holdsTheReply = [people, announced] {
                              const auto staff = people->staff.value();
                              return staff.size() == 1 && staff.first().name == QLatin1String("Asha")
                                  && announced->size() == 1 && announced->first().name == QLatin1String("branch_head")
                                  && announced->first().displayName == QLatin1String("Branch Head");
                          }};
         }},
    };
    return rows;
}

class StoreAloneTest : public ::testing::TestWithParam<StoreRow> {
protected:
    void SetUp() override
    {
        Get::reset();
        AppSettings::setBackendBaseUrl(backend.baseUrl());
        Get::put<RestaurantApiService>(
            std::make_shared<RestaurantApiService>(std::make_shared<MemoryCredentialStore>()));
        notice::clearHistory();
        RestaurantBranchInfo branch;
        branch.id = 7;
        siblingSource.session().activeBranch = branch;
    }
    void TearDown() override
    {
        settle();
        Get::reset();
        AppSettings::reset();
    }

    FixtureBackend backend;
    // Never registered: nothing the store under test does can find it.
    RestaurantController siblingSource;
};

TEST_P(StoreAloneTest, BuildsFromItsContextAndSiblingsAndKeepsOnlyItsSessionsReplies)
{
    const StoreRow &row = GetParam();
    StoreContext context;
    const Alone alone = row.build(context, Siblings{.session = siblingSource.session()});
    backend.on("GET", QString::fromLatin1(row.path), FixtureReply::json(row.reply));

    // Asked in one session, answered in the next: dropped.
    auto held = backend.holdNext("GET", QString::fromLatin1(row.path));
    auto early = alone.load();
    ASSERT_TRUE(held.waitForRequest());
    context.startNewSession();
    alone.reset();
    held.release();
    await(std::move(early));
    EXPECT_FALSE(alone.holdsTheReply());

    // Asked and answered in the same session: kept.
    await(alone.load());
    EXPECT_TRUE(alone.holdsTheReply());
    EXPECT_EQ(backend.count("GET", QString::fromLatin1(row.path)), 2);
    EXPECT_TRUE(notice::history().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(MovedStores, StoreAloneTest, ::testing::ValuesIn(storeRows()),
                         [](const ::testing::TestParamInfo<StoreRow> &info) { return std::string(info.param.name); });

} // namespace
} // namespace dinevo::test
