// Every book the backend pages, read the one way: the later pages asked
// together, page 1 shown at once when nothing whole is held, a whole book
// held kept until the new one is whole (and kept, marked stale, when a page
// is refused).
#include "controller_fixture.h"
#include "restaurant/controllers/stores/money_store.h"
#include "restaurant/controllers/stores/people_store.h"

#include <functional>

namespace dinevo::test {
namespace {

// One parameterised test loads a book of three pages with two rows each and stops it at two
// points: while page 1 is held, and while pages 2 and 3 are held together. A Book hides which
// store is read behind callbacks, so expenses and customers go through the same checks. The
// parameters say whether a whole book is held beforehand and whether the last page is refused. At
// each stop the rows shown, the loading and incomplete flags and the failure text are compared.
constexpr int kRowsAPage = 2;
constexpr int kPages = 3;

// One paged book as the table sees it: where its pages come from, a page's
// reply, and the store's fields.
struct Book {
    const char *name;
    QString path;
    // The two books use different keys for success, rows and paging, so each one builds its own
    // reply.
    std::function<Json(int page, bool refused)> reply;
    std::function<QCoro::Task<void>(RestaurantController &)> load;
    std::function<QStringList(RestaurantController &)> ids;
    // Writes the rows only and leaves the incomplete flag alone; the test relies on that flag
    // still being false, which makes these rows count as a whole book.
    std::function<void(RestaurantController &, const QStringList &)> hold; // a whole book held
    std::function<bool(RestaurantController &)> incomplete;
    std::function<QString(RestaurantController &)> failure;
    std::function<bool(RestaurantController &)> loading;
};

// The ids tell the page: page 2 gives 200 and 201. Each row carries both "name" and
// "expense_title", so the same rows serve either book.
Json pageRows(int page)
{
    Json rows = Json::array();
    for (int i = 0; i < kRowsAPage; ++i)
        rows.push_back({{"id", page * 100 + i}, {"name", "N"}, {"expense_title", "T"}});
    return rows;
}

// The total agrees with the pages, 3 * 2 = 6, and last_page is what tells the loader after page 1
// how many more to ask for.
Json paging(int page)
{
    return {{"current_page", page}, {"last_page", kPages}, {"per_page", kRowsAPage}, {"total", kPages * kRowsAPage}};
}

const Book kExpenses{
    .name = "expenses",
    .path = QStringLiteral("/api/v1/expenses"),
    .reply = [](int page, bool refused) {
        return refused ? Json{{"success", false}, {"message", "Busy"}}
                       : Json{{"success", true}, {"data", pageRows(page)}, {"meta", paging(page)}};
    },
    .load = [](RestaurantController &c) -> QCoro::Task<void> { co_await c.money().fetchExpensesApi(); },
    .ids = [](RestaurantController &c) {
        QStringList ids;
        for (const auto &e : c.money().expenses.value())
            ids << e.id;
        return ids;
    },
    .hold = [](RestaurantController &c, const QStringList &ids) {
        // An id is all these records need, since ids() compares nothing else.
        QList<RestaurantExpense> held;
        for (const QString &id : ids) {
            RestaurantExpense e;
            e.id = id;
            held << e;
        }
        c.money().expenses = held;
    },
    .incomplete = [](RestaurantController &c) { return c.money().expensesIncomplete.value(); },
    .failure = [](RestaurantController &c) { return c.money().expensesLoadFailure.value(); },
    .loading = [](RestaurantController &c) { return c.money().isExpensesLoading.value(); },
};

const Book kCustomers{
    .name = "customers",
    .path = QStringLiteral("/api/v1/customers"),
    .reply = [](int page, bool refused) {
        return refused ? Json{{"status", false}, {"message", "Busy"}}
                       : Json{{"status", true}, {"customers", pageRows(page)}, {"pagination", paging(page)}};
    },
    .load = [](RestaurantController &c) -> QCoro::Task<void> { co_await c.people().fetchCustomersApi(); },
    .ids = [](RestaurantController &c) {
        QStringList ids;
        for (const auto &e : c.people().customers.value())
            ids << e.id;
        return ids;
    },
    .hold = [](RestaurantController &c, const QStringList &ids) {
        QList<RestaurantCustomer> held;
        for (const QString &id : ids) {
            RestaurantCustomer e;
            e.id = id;
            held << e;
        }
        c.people().customers = held;
    },
    .incomplete = [](RestaurantController &c) { return c.people().customersIncomplete.value(); },
    .failure = [](RestaurantController &c) { return c.people().customersLoadFailure.value(); },
    .loading = [](RestaurantController &c) { return c.people().isCustomersLoading.value(); },
};

struct PagedCase {
    // Points at one of the books above, which live as long as the program, so the parameter can be
    // copied freely.
    const Book *book;
    bool wholeHeld;
    bool lastRefused;
};

// Builds names such as customers_WholeBookHeld_LastPageRefused. They must be unique and hold only
// letters, digits and underscores to be valid test names.
std::string caseName(const ::testing::TestParamInfo<PagedCase> &info)
{
    return std::string(info.param.book->name) + (info.param.wholeHeld ? "_WholeBookHeld" : "_NothingHeld")
        + (info.param.lastRefused ? "_LastPageRefused" : "_EveryPageCame");
}

class PagedLoadsTest : public ControllerFixture, public ::testing::WithParamInterface<PagedCase> {
protected:
    void SetUp() override
    {
        ControllerFixture::SetUp();
        registerClient();
    }
};

TEST_P(PagedLoadsTest, LaterPagesGoTogetherAndOnlyAWholeBookReplacesAWholeBook)
{
    const Book &book = *GetParam().book;
    const bool refuseLast = GetParam().lastRefused;
    backend.on("GET", book.path, [&book, refuseLast](const RecordedRequest &request) {
        // A missing or unreadable page number becomes 0 and is raised to 1, so a first request
        // without the parameter still gets page 1.
        const int page = qMax(1, request.queryValue(QStringLiteral("page")).toInt());
        return FixtureReply::json(book.reply(page, refuseLast && page == kPages));
    });
    // None of these ids occurs in a served page, so held rows and loaded rows cannot be mistaken
    // for each other.
    const QStringList held{QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9")};
    if (GetParam().wholeHeld)
        book.hold(*controller, held);

    auto firstPage = backend.holdNext("GET", book.path);
    auto task = book.load(*controller);
    ASSERT_TRUE(firstPage.waitForRequest());
    // The second hold must be in place before page 1 is released, or the later pages could be
    // answered before the test looks.
    auto laterPages = backend.holdNext("GET", book.path, kPages - 1);
    firstPage.release();
    // Pages 2 and 3 are both out before either is answered.
    ASSERT_TRUE(laterPages.waitForRequest(kPages - 1));
    QStringList asked;
    for (const auto &request : backend.requests("GET", book.path))
        asked << request.queryValue(QStringLiteral("page"));
    // Pages 2 and 3 may arrive in either order, so the list is sorted; as text this works because
    // the page numbers have one digit.
    asked.sort();
    EXPECT_EQ(asked, (QStringList{"1", "2", "3"}));

    // Page 1 is in, the rest is not.
    const QStringList firstRows{QStringLiteral("100"), QStringLiteral("101")};
    // Page 1 alone does not end the load, even when its rows are already shown.
    EXPECT_TRUE(book.loading(*controller));
    if (GetParam().wholeHeld) {
        EXPECT_EQ(book.ids(*controller), held);
        EXPECT_FALSE(book.incomplete(*controller));
    } else {
        EXPECT_EQ(book.ids(*controller), firstRows);
        EXPECT_TRUE(book.incomplete(*controller));
    }

    laterPages.release();
    await(std::move(task));
    EXPECT_FALSE(book.loading(*controller));
    // A complete load gives the rows in page order, whichever later page was answered first, and
    // clears both the incomplete flag and the failure.
    if (!refuseLast) {
        EXPECT_EQ(book.ids(*controller), (QStringList{"100", "101", "200", "201", "300", "301"}));
        EXPECT_FALSE(book.incomplete(*controller));
        EXPECT_TRUE(book.failure(*controller).isEmpty());
    } else if (GetParam().wholeHeld) {
        // The held book stays, under its stale sign.
        EXPECT_EQ(book.ids(*controller), held);
        EXPECT_FALSE(book.incomplete(*controller));
        EXPECT_FALSE(book.failure(*controller).isEmpty());
    } else {
        // Page 1 stays, never read as the whole.
        EXPECT_EQ(book.ids(*controller), firstRows);
        EXPECT_TRUE(book.incomplete(*controller));
        EXPECT_FALSE(book.failure(*controller).isEmpty());
    }
}

// Two books, each with both settings of the two flags, make the eight cases.
INSTANTIATE_TEST_SUITE_P(EveryPagedBook, PagedLoadsTest,
                         ::testing::Values(PagedCase{&kExpenses, false, false}, PagedCase{&kExpenses, true, false},
                                           PagedCase{&kExpenses, false, true}, PagedCase{&kExpenses, true, true},
                                           PagedCase{&kCustomers, false, false}, PagedCase{&kCustomers, true, false},
                                           PagedCase{&kCustomers, false, true}, PagedCase{&kCustomers, true, true}),
                         caseName);

} // namespace
} // namespace dinevo::test
