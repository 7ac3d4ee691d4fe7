// The expenses screen: its rules (filters, category list, figures, texts,
// CSV), the loading and empty views, paging with filters, the filter badge
// and Reset, Refresh with a search, layouts by width and the export.

#include "expenses_fixture.h"

#include "restaurant/views/expenses/expense_list_rows.h"
#include "restaurant/views/expenses/restaurant_expenses_view.h"
#include "widgets/elided_label.h"
#include "widgets/ui/divider.h"
#include "widgets/ui/painted_parts.h"
#include "restaurant/controllers/stores/money_store.h"
#include "platform/formatting.h"
#include "platform/money.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace dinevo::test {
namespace {

using View = RestaurantExpensesView;

// The title doubles as the id, so a test that needs another id sets it afterwards. Only the
// expense date is filled; payment date, due date and description stay unset.
RestaurantExpense make(QString title, QString category, double amount, QString status = "paid",
                       QString method = "Cash", QString paidTo = {})
{
    RestaurantExpense e;
    e.id = title;
    e.expenseTitle = title;
    e.categoryName = category;
    e.amount = amount;
    e.paymentStatus = status;
    e.paymentMethod = method;
    e.paidTo = paidTo;
    e.expenseDate = QDateTime(QDate(2025, 3, 5), QTime(0, 0));
    return e;
}

QStringList titles(const QList<RestaurantExpense> &list)
{
    QStringList out;
    for (const auto &e : list)
        out << e.expenseTitle;
    return out;
}

class ExpensesViewTest : public ExpensesFixture {
protected:
    // Replies have to be registered before this call, since showing the view starts the loads. A
    // second call in the same test replaces the view: the new one is built first, then the old one
    // is destroyed.
    View *open(int width, int expected, int height = 1400)
    {
        view = std::make_unique<View>(controller->money(), controller->session());
        showAt(view.get(), width, height);
        // The loading flag alone is not enough, as it can still be false before the first load has
        // begun. The expected count makes the wait last until the vouchers are in the store.
        EXPECT_TRUE(spinUntil([&] {
            return !controller->money().isExpensesLoading.value() && controller->money().expenses.value().size() == expected;
        }));
        settle();
        return view.get();
    }
    // The titles of the rows or cards shown (the list keeps those a filter
    // left over, hidden).
    QStringList shownTitles() const
    {
        QStringList out;
        for (auto *l : view->findChildren<ElidedLabel *>("expenseTitle"))
            if (l->isVisible())
                out << l->text();
        return out;
    }
    // Looks a chip up by its chipLabel property rather than its text. The result is null for a
    // category that has no chip, and callers click it without a check, so they must name one that
    // is listed.
    QPushButton *chip(const QString &text) const
    {
        for (auto *b : view->findChildren<QPushButton *>("categoryChip"))
            if (b->property("chipLabel").toString() == text)
                return b;
        return nullptr;
    }
    // Opens the page with page 1 answered and the next `later` pages held.
    HeldReplies openWithLaterPagesHeld(int later)
    {
        // The hold is placed before the view exists, so the request for page 1 cannot get through
        // unheld.
        auto firstPage = backend.holdNext("GET", "/api/v1/expenses");
        view = std::make_unique<View>(controller->money(), controller->session());
        showAt(view.get(), 1200, 1400);
        EXPECT_TRUE(firstPage.waitForRequest());
        // The later pages are held before page 1 is let go, because its answer is what makes the
        // view ask for them. In the other order their replies could arrive before the test looks
        // at the half-loaded screen.
        auto laterPages = backend.holdNext("GET", "/api/v1/expenses", later);
        firstPage.release();
        // All later requests have to be out while none is answered, so the wait succeeds only if
        // the pages are asked for side by side. The caller gets the hold and releases it when the
        // partial state has been checked.
        EXPECT_TRUE(laterPages.waitForRequest(later));
        return laterPages;
    }
    // Titles carry the id padded to two digits, so many(2, 10) gives V10 and V11, and a title
    // tells which voucher a row shows. Each voucher costs 100, which keeps sums easy to follow.
    static Json many(int n, int firstId = 1, const QString &category = "Gas")
    {
        Json list = Json::array();
        for (int i = 0; i < n; ++i)
            list.push_back(voucher(firstId + i, QStringLiteral("V%1").arg(firstId + i, 2, 10, QLatin1Char('0')),
                                   category, 100));
        return list;
    }

    // As a member of the derived class it is destroyed before the members of the base fixtures.
    std::unique_ptr<View> view;
};

// ---- rules ------------------------------------------------------------------

TEST_F(ExpensesViewTest, FilterSearchesTitlePayeeCategoryAndMatchesMethodsBothWays)
{
    // Each voucher probes one rule: a payee that is not in the title, a status in capitals, a
    // method that is only part of a longer name, an empty method, and a method written with an
    // underscore.
    const QList<RestaurantExpense> list = {
        make("Milk", "Dairy", 100, "paid", "Cash", "Fresh Farms"),
        make("Gas refill", "Utilities", 200, "PENDING", "card"),
        make("Rent", "Premises", 300, "overdue", "Debit Card"),
        make("Tips", "Staff", 50, "paid", ""),
        make("Wallet", "Misc", 10, "paid", "Digital Wallet"),
        make("Power", "Bills", 400, "overdue", "bank_transfer"), // the form's wire form
    };
    // A filter left unset in a case does not narrow the list, and the titles expected keep the
    // order of the list. Methods match when either text contains the other, letter case aside:
    // "card" is inside "Credit Card", but "Debit Card" and "Credit Card" do not contain each
    // other. An empty method is contained in every choice, which is why "Tips" turns up in each
    // method case its status allows.
    struct Case {
        View::Filters filters;
        QStringList expected;
    } cases[] = {
        {{.searchQuery = "farms"}, {"Milk"}},                     // payee
        {{.searchQuery = "utilit"}, {"Gas refill"}},              // category
        {{.searchQuery = "100"}, {}},                             // amount is not searched
        {{.category = "Dairy"}, {"Milk"}},
        {{.category = "dairy"}, {}},                              // exact category
        {{.status = "Paid"}, {"Milk", "Tips", "Wallet"}},
        {{.status = "Pending"}, {"Gas refill"}},                  // any letter case
        {{.method = "Credit Card"}, {"Gas refill", "Tips"}},      // "card" inside it; empty passes
        {{.method = "Cash"}, {"Milk", "Tips"}},
        {{.method = "Debit Card"}, {"Gas refill", "Rent", "Tips"}},
        {{.status = "Paid", .method = "UPI"}, {"Tips"}},
        {{.method = "Bank Transfer"}, {"Tips", "Power"}},
        {{.method = "Digital Wallet"}, {"Tips", "Wallet"}},
    };
    // The four filter values are printed on failure, since the cases carry no names of their own.
    for (const auto &c : cases)
        EXPECT_EQ(titles(View::filterExpenses(list, c.filters)), c.expected)
            << c.filters.searchQuery.toStdString() << "|" << c.filters.category.toStdString() << "|"
            << c.filters.status.toStdString() << "|" << c.filters.method.toStdString();
}

TEST_F(ExpensesViewTest, CategoryListKeepsOrderAndAddsVoucherCategoriesOnce)
{
    // The second "Rent" record is dropped as a repeat, while the empty name is kept as an entry.
    // From the vouchers, "rent" is added because the comparison minds letter case, the empty
    // category is already there, and "Gas" goes in once although two vouchers have it.
    RestaurantExpenseCategoryRecord a{.id = "1", .name = "Rent"};
    RestaurantExpenseCategoryRecord b{.id = "2", .name = ""};
    RestaurantExpenseCategoryRecord c{.id = "3", .name = "Rent"};
    const auto list = View::categoriesOf({a, b, c}, {make("x", "rent", 1), make("y", "", 1), make("z", "Gas", 1),
                                                     make("w", "Gas", 1)});
    EXPECT_EQ(list, QStringList({"All", "Rent", "", "rent", "Gas"}));
}

TEST_F(ExpensesViewTest, FiguresPreferBackendNumbersEachOnItsOwn)
{
    // The amounts give a different result for every sum: 500 + 400 + 7 = 907 in total, 500 paid
    // and 400 pending.
    const QList<RestaurantExpense> list = {make("a", "c", 500, "paid"), make("b", "c", 400, "pending"),
                                           make("c", "c", 7, "overdue")};
    auto s = View::summaryOf({}, list);
    EXPECT_DOUBLE_EQ(s.total, 907);
    EXPECT_DOUBLE_EQ(s.paid, 500);
    EXPECT_DOUBLE_EQ(s.pending, 400); // "overdue" counts to neither
    // Only a real number from the backend is taken. The paid amount is the text "99" and the
    // pending amount is an invalid variant, so both fall back to the sums, while the total of 1500
    // stands.
    s = View::summaryOf({{"total_amount", 1500}, {"paid_amount", "99"}, {"pending_amount", QVariant()}}, list);
    EXPECT_DOUBLE_EQ(s.total, 1500);
    EXPECT_DOUBLE_EQ(s.paid, 500);
    EXPECT_DOUBLE_EQ(s.pending, 400);
    // A zero is a number and wins over the sum of 400; the total given as text does not, and falls
    // back to 907.
    s = View::summaryOf({{"total_amount", "1500"}, {"pending_amount", 0.0}}, list);
    EXPECT_DOUBLE_EQ(s.total, 907);
    EXPECT_DOUBLE_EQ(s.pending, 0);
    // A search or a filter narrows the list: the backend's book totals give way to its sums.
    s = View::summaryOf({{"total_amount", 1500}, {"paid_amount", 1200}, {"pending_amount", 300}}, list, true);
    // All three backend numbers were valid here, so it is the last argument alone that sets them
    // aside.
    EXPECT_DOUBLE_EQ(s.total, 907);
    EXPECT_DOUBLE_EQ(s.paid, 500);
    EXPECT_DOUBLE_EQ(s.pending, 400);
}

TEST_F(ExpensesViewTest, TextsAndIcons)
{
    // A whole amount keeps one decimal, and other amounts are written with as many digits as it
    // takes to read the same double back. That is why 0.1 + 0.2 shows its long tail instead of
    // 0.3.
    EXPECT_EQ(View::decimalText(500), "500.0");
    EXPECT_EQ(View::decimalText(1250.75), "1250.75");
    EXPECT_EQ(View::decimalText(0.1 + 0.2), "0.30000000000000004");
    // An hour late in the evening must not move the date to the next day.
    EXPECT_EQ(View::dateText(QDateTime(QDate(2025, 3, 5), QTime(23, 0))), "05 Mar 2025");
    EXPECT_EQ(View::dateText(std::optional<QDateTime>{}), "--");

    using M = View::MethodIcon;
    // "bank_card" contains both words and has to come out as a card, so the card rule must win
    // over the bank rule. Both spellings of cheque give the receipt, and an empty or unknown
    // method gives the generic icon.
    const std::pair<QString, M> icons[] = {
        {"Cash", M::banknotes},   {"UPI", M::qrCode},        {"Digital Wallet", M::qrCode},
        {"Credit Card", M::creditCard}, {"Bank Transfer", M::bank}, {"bank_card", M::creditCard},
        {"Cheque", M::receipt},   {"check", M::receipt},     {"", M::generic}, {"Other", M::generic}};
    for (const auto &[method, icon] : icons)
        EXPECT_EQ(View::_getPaymentMethodIcon(method), icon) << method.toStdString();
}

TEST_F(ExpensesViewTest, CsvQuotesEveryTextAndWritesEmptyDatesAsEmptyFields)
{
    // This voucher puts a quote, a comma and a line feed into text fields. The quote is doubled,
    // and the comma and the line feed stay as they are inside the quoted field.
    RestaurantExpense a = make("Say \"cheese\"", "Dairy", 500, "paid", "Ca\"sh", "Farm, Ltd");
    a.paymentDate = QDateTime(QDate(2025, 3, 6), QTime(0, 0));
    a.description = "two\nlines";
    // The status is put in capitals and its quote doubled, so pending"x is written as
    // "PENDING""X". Only the due date is set here, which shows that the two optional dates land in
    // their own columns.
    RestaurantExpense b = make("Gas", "Utilities", 1250.75, "pending\"x", "");
    b.paymentDueDate = QDateTime(QDate(2025, 4, 1), QTime(0, 0));
    // The header, the serial number and the amount are written without quotes, the amount with two
    // decimals: 500 becomes 500.00. The last voucher ends with a line feed too, which a reader
    // that splits on line feeds has to expect.
    EXPECT_EQ(View::csvText({a, b}),
              "S.No,Title,Category,Amount,Expense Date,Payment Status,Payment Date,Due Date,Method,Paid To,Description\n"
              "1,\"Say \"\"cheese\"\"\",\"Dairy\",500.00,\"2025-03-05\",\"PAID\",\"2025-03-06\",\"\",\"Ca\"\"sh\","
              "\"Farm, Ltd\",\"two\nlines\"\n"
              "2,\"Gas\",\"Utilities\",1250.75,\"2025-03-05\",\"PENDING\"\"X\",\"\",\"2025-04-01\",\"\",\"\",\"\"\n");
}

// ---- screen -----------------------------------------------------------------

TEST_F(ExpensesViewTest, LoadingViewThenEmptyTableWithPagerAndCardsWithout)
{
    serveExpenses(Json::array());
    serveCategories(Json::array());
    // The voucher reply stays held until the release further down, which freezes the screen in its
    // loading state for the checks in between.
    auto list = backend.hold("GET", "/api/v1/expenses");
    view = std::make_unique<View>(controller->money(), controller->session());
    showAt(view.get(), 1200, 900);
    ASSERT_TRUE(list.waitForRequest());
    ASSERT_TRUE(controller->money().isExpensesLoading.value());
    settle();
    EXPECT_TRUE(view->findChild<QWidget *>("expensesLoading")->isVisible());
    EXPECT_FALSE(view->findChild<QWidget *>("expenseFilters")->isVisible());
    // The label ends in a separator because the paid figure follows it in the header; the count
    // and the figure are separate labels.
    EXPECT_EQ(labelText(view.get(), "voucherCount"), "0 Vouchers • ");
    EXPECT_FALSE(view->findChild<QPushButton *>("refreshButton")->isEnabled());
    // Loads started once after the first frame, in order.
    EXPECT_EQ(backend.count("GET", "/api/v1/expense-categories"), 1);
    // Both side loads have gone out although the voucher list is still held, so neither waits for
    // it.
    EXPECT_EQ(backend.count("GET", "/api/v1/expenses/payment-methods"), 1);
    EXPECT_EQ(backend.last("GET", "/api/v1/expenses")->rawQuery, "page=1&per_page=50");

    list.release();
    ASSERT_TRUE(spinUntil([&] { return !controller->money().isExpensesLoading.value(); }));
    settle();
    EXPECT_FALSE(view->findChild<QWidget *>("expensesLoading")->isVisible());
    EXPECT_TRUE(view->findChild<QWidget *>("expenseFilters")->isVisible());
    EXPECT_TRUE(view->isTableLayout());
    EXPECT_TRUE(hasText(view.get(), "No expense vouchers found"));
    ASSERT_TRUE(view->pagerBar());
    // An empty list reads 0-0 rather than 1-0, and it still counts as one page, so the pager never
    // says "Page 1 of 0".
    EXPECT_EQ(view->pagerBar()->summaryLabel()->text(), "Showing 0-0 of 0 expenses");
    EXPECT_EQ(view->pagerBar()->pageLabel()->text(), "Page 1 of 1");
    EXPECT_FALSE(view->pagerBar()->previousButton()->isEnabled());
    EXPECT_FALSE(view->pagerBar()->nextButton()->isEnabled());
    EXPECT_TRUE(view->findChild<QPushButton *>("refreshButton")->isEnabled());

    // One pixel below the minimum gives cards, and exactly the minimum gives the table again, so
    // the bound belongs to the table. With no vouchers the card layout has no pager and pagerBar()
    // returns null, unlike the empty table.
    view->resize(View::kTableMinWidth - 1, 900);
    settle();
    EXPECT_FALSE(view->isTableLayout());
    EXPECT_TRUE(hasText(view.get(), "No expense vouchers found"));
    EXPECT_FALSE(view->pagerBar());
    view->resize(View::kTableMinWidth, 900);
    settle();
    EXPECT_TRUE(view->isTableLayout());
}

// A book of three pages whose later pages are still out: page 1's rows
// show under the loading sign, and no count, total, pager or export reads
// them as the whole book; the whole book replaces them when it is in.
TEST_F(ExpensesViewTest, AFirstPageShowsAtOnceAndNeverAsTheWholeBook)
{
    Downloads downloads;
    // The first id is ten times the page, so V10 and V11 come from page 1, V20 and V21 from page
    // 2, and a title shows which page it came from. A request without a page number converts to 0
    // and is raised to 1.
    backend.on("GET", "/api/v1/expenses", [](const RecordedRequest &request) {
        const int page = qMax(1, request.queryValue(QStringLiteral("page")).toInt());
        return FixtureReply::json(Json{{"success", true}, {"data", many(2, page * 10)},
                                       {"meta", {{"current_page", page}, {"last_page", 3}, {"per_page", 2},
                                                 {"total", 6}, {"total_amount", 600}}}});
    });
    serveCategories(Json::array());
    // The meta names three pages, so exactly two more requests follow page 1 and can be held.
    auto laterPages = openWithLaterPagesHeld(2);
    settle();
    EXPECT_EQ(shownTitles(), (QStringList{"V10", "V11"}));
    EXPECT_TRUE(view->findChild<QWidget *>("loadingMoreSign")->isVisible());
    // Page 1 already brought a total of 6 vouchers and 600 in its meta. The header shows dashes
    // all the same until every page is in.
    EXPECT_EQ(labelText(view.get(), "voucherCount"), "— Vouchers • ");
    EXPECT_EQ(labelText(view.get(), "totalChip"), "—");
    EXPECT_EQ(view->pagerBar()->summaryLabel()->text(), "Showing 1-2 of 2 expenses so far");
    // The button can be clicked in this state; the refusal comes as a toast, and no file may
    // appear.
    view->findChild<QPushButton *>("exportButton")->click();
    settle();
    EXPECT_EQ(lastToastText(), "The expense list is not complete yet; nothing was exported");
    EXPECT_TRUE(downloads.files().isEmpty());

    laterPages.release();
    ASSERT_TRUE(spinUntil([&] { return !controller->money().isExpensesLoading.value(); }));
    settle();
    // The rows follow the page numbers, with page 1's vouchers still in front.
    EXPECT_EQ(shownTitles(), (QStringList{"V10", "V11", "V20", "V21", "V30", "V31"}));
    EXPECT_FALSE(view->findChild<QWidget *>("loadingMoreSign")->isVisible());
    EXPECT_EQ(labelText(view.get(), "voucherCount"), "6 Vouchers • ");
    EXPECT_EQ(view->pagerBar()->summaryLabel()->text(), "Showing 1-6 of 6 expenses");
}

// Page 1 fills the first screen of rows: when the rest of the book is in,
// those rows stay the widgets page 1 built; the sign goes and the pager
// counts the whole book.
TEST_F(ExpensesViewTest, TheWholeBookKeepsTheRowsPageOneBuilt)
{
    // Each page continues the numbering of the one before: page 2 starts at (2 - 1) * 25 + 1 = 26.
    // Page 1 therefore brings more vouchers than the 20 rows the list shows at a time.
    backend.on("GET", "/api/v1/expenses", [](const RecordedRequest &request) {
        const int page = qMax(1, request.queryValue(QStringLiteral("page")).toInt());
        return FixtureReply::json(Json{{"success", true}, {"data", many(25, (page - 1) * 25 + 1)},
                                       {"meta", {{"current_page", page}, {"last_page", 3}, {"per_page", 25},
                                                 {"total", 75}}}});
    });
    serveCategories(Json::array());
    auto laterPages = openWithLaterPagesHeld(2);
    ASSERT_TRUE(spinUntil([&] { return shownTitles().size() == 20; }));
    EXPECT_TRUE(view->findChild<QWidget *>("loadingMoreSign")->isVisible());
    // Hidden labels are in this list as well, so comparing it again later also catches a row that
    // was added out of sight.
    const QList<ElidedLabel *> built = view->findChildren<ElidedLabel *>("expenseTitle");
    // Equal addresses alone would not prove that a widget survived, since a new one can be given
    // the address of one that was deleted. A QPointer turns null when its widget is destroyed, and
    // so settles it.
    QList<QPointer<ElidedLabel>> watched(built.begin(), built.end());

    laterPages.release();
    ASSERT_TRUE(spinUntil([&] { return !controller->money().isExpensesLoading.value(); }));
    // The text is waited for rather than read at once, because the screen may catch up only after
    // the loading flag has dropped. The range stays 1-20 while the count grows to 75.
    ASSERT_TRUE(spinUntil([&] { return view->pagerBar()->summaryLabel()->text() == "Showing 1-20 of 75 expenses"; }));
    EXPECT_EQ(view->findChildren<ElidedLabel *>("expenseTitle"), built);
    EXPECT_TRUE(std::all_of(watched.begin(), watched.end(), [](const auto &label) { return !label.isNull(); }));
    EXPECT_FALSE(view->findChild<QWidget *>("loadingMoreSign")->isVisible());
    EXPECT_EQ(labelText(view.get(), "voucherCount"), "75 Vouchers • ");
}

TEST_F(ExpensesViewTest, PagesFollowFiltersButOnlySearchAndPagingMoveThePage)
{
    // V01 to V40 are "Gas" and V41 to V45 are "Rent". At 20 a page that makes three pages, with
    // only the five "Rent" vouchers on the last.
    Json list = many(40);
    for (const auto &v : many(5, 41, "Rent"))
        list.push_back(v);
    serveExpenses(list);
    // Only "Rent" is a loaded category, although its vouchers come last. That lets the chip order
    // below tell loaded categories from those found on vouchers.
    serveCategories(Json::array({category(1, "Rent")}));
    open(1200, 45, 2400);
    ASSERT_TRUE(view->pagerBar());
    view->pagerBar()->nextButton()->click();
    settle();
    view->pagerBar()->nextButton()->click();
    settle();
    EXPECT_EQ(view->pagerBar()->summaryLabel()->text(), "Showing 41-45 of 45 expenses");
    EXPECT_EQ(view->pagerBar()->pageLabel()->text(), "Page 3 of 3");
    EXPECT_FALSE(view->pagerBar()->nextButton()->isEnabled());
    EXPECT_TRUE(view->pagerBar()->previousButton()->isEnabled());
    EXPECT_EQ(shownTitles().size(), 5);

    // Chips: loaded categories first, then those only on vouchers.
    QStringList chips;
    for (auto *b : view->findChildren<QPushButton *>("categoryChip"))
        chips << b->text();
    EXPECT_EQ(chips, QStringList({"All", "Rent", "Gas"}));
    // Five matches fit on one page, so the pager shows page 1 of 1 while currentPage() stays at 3.
    // The page shown is limited to what the filter leaves and the stored page is not touched,
    // which is why "All" leads back to page 3.
    chip("Rent")->click();
    settle();
    EXPECT_EQ(view->pagerBar()->pageLabel()->text(), "Page 1 of 1");
    EXPECT_EQ(shownTitles(), QStringList({"V41", "V42", "V43", "V44", "V45"}));
    EXPECT_EQ(view->currentPage(), 3);
    EXPECT_EQ(labelText(view.get(), "voucherCount"), "5 Vouchers • ");
    chip("All")->click();
    settle();
    EXPECT_EQ(view->pagerBar()->pageLabel()->text(), "Page 3 of 3");

    // The blanks around the text are trimmed; kept, they would match no title. "V1" finds V10 to
    // V19 but not V01, and a changed search sets the stored page back to 1.
    view->searchField()->setText("  V1 ");
    settle();
    EXPECT_EQ(view->currentPage(), 1);
    EXPECT_EQ(view->pagerBar()->summaryLabel()->text(), "Showing 1-10 of 10 expenses");
}

TEST_F(ExpensesViewTest, FilterBadgeResetAndRefreshWithSearch)
{
    // The two vouchers differ in status, method and category, so either filter set below is enough
    // to leave only "Milk".
    serveExpenses(Json::array({voucher(1, "Milk", "Dairy", 100, "paid", "UPI"),
                               voucher(2, "Gas", "Utilities", 200, "pending", "Cash")}));
    serveCategories(Json::array());
    open(1200, 2);
    // These three widgets are looked up once and used to the end of the test, so the screen must
    // show and hide them and not build new ones.
    auto *filter = view->findChild<QPushButton *>("filterButton");
    auto *badge = view->findChild<QLabel *>("filterBadge");
    auto *reset = view->findChild<QPushButton *>("resetButton");
    EXPECT_FALSE(view->findChild<QWidget *>("filterPanel")->isVisible());
    EXPECT_EQ(labelText(view.get(), "filterText"), "Filter");
    filter->click();
    settle();
    EXPECT_TRUE(view->findChild<QWidget *>("filterPanel")->isVisible());
    EXPECT_EQ(labelText(view.get(), "filterText"), "Hide Filter");
    EXPECT_EQ(view->statusFilterBox()->itemText(0), "All Statuses");
    EXPECT_EQ(view->methodFilterBox()->itemText(0), "All Methods");
    // The count takes in the "All Methods" entry at index 0, so seven methods can be chosen,
    // although the scripted reply names only five.
    EXPECT_EQ(view->methodFilterBox()->count(), 8);

    view->searchField()->setText("milk"); // a search alone shows neither badge nor Reset
    settle();
    EXPECT_FALSE(badge->isVisible());
    EXPECT_FALSE(reset->isVisible());
    view->statusFilterBox()->setCurrentIndex(1);
    // The method is found by its item data, not by the text shown. The badge then counts the
    // status and the method, and leaves the search out: 2, not 3.
    view->methodFilterBox()->setCurrentIndex(view->methodFilterBox()->findData("UPI"));
    settle();
    EXPECT_TRUE(badge->isVisible());
    EXPECT_EQ(badge->text(), "2");
    EXPECT_TRUE(reset->isVisible());
    grabToPng(view.get(), "expenses_filters_open_1200");
    EXPECT_EQ(shownTitles(), QStringList({"Milk"}));
    filter->click(); // closing the panel keeps the filters in force
    settle();
    EXPECT_EQ(badge->text(), "2");

    // Refresh reloads the whole book; the search goes on filtering it here.
    view->findChild<QPushButton *>("refreshButton")->click();
    // The request count is waited for first, since the loading flag may still be false just after
    // the click and would end the second wait too early. The first of the two requests came from
    // opening the screen.
    ASSERT_TRUE(spinUntil([&] { return backend.count("GET", "/api/v1/expenses") == 2; }));
    EXPECT_EQ(backend.last("GET", "/api/v1/expenses")->rawQuery, "page=1&per_page=50");
    ASSERT_TRUE(spinUntil([&] { return !controller->money().isExpensesLoading.value(); }));
    settle();
    // The store holds both vouchers again while the list shows one, so the search narrows only
    // what is shown.
    EXPECT_EQ(controller->money().expenses.value().size(), 2);
    EXPECT_EQ(shownTitles(), QStringList({"Milk"}));

    // Reset clears the search along with the status and the method, although a search alone does
    // not bring the button up.
    reset->click();
    settle();
    EXPECT_EQ(view->selectedStatus(), "All");
    EXPECT_EQ(view->selectedPaymentMethod(), "All");
    EXPECT_EQ(view->searchField()->text(), "");
    EXPECT_FALSE(badge->isVisible());
    EXPECT_FALSE(reset->isVisible());
    EXPECT_EQ(shownTitles(), QStringList({"Milk", "Gas"}));
}

TEST_F(ExpensesViewTest, HeaderFiguresAndTableCells)
{
    // The vouchers add up to 2500.50 while the backend states 1500, so each figure shows which
    // source it was taken from.
    serveExpenses(Json::array({voucher(1, "Milk", "Dairy", 2000.5, "paid", "Cash",
                                       {{"paid_to", "Fresh Farms"}, {"payment_due_date", "2025-04-01"}}),
                               voucher(2, "Gas", "Utilities", 500, "paid", "")}),
                  Json{{"total_amount", 1500}, {"paid_amount", "9"}});
    serveCategories(Json::array());
    open(1280, 2);
    EXPECT_EQ(labelText(view.get(), "totalChip"), "₹1,500.00");
    EXPECT_EQ(labelText(view.get(), "voucherCount"), "2 Vouchers • ");
    EXPECT_EQ(labelText(view.get(), "paidFigure"), "Paid: ₹2,500.50"); // "9" is no number: the sum
    // No voucher is pending and the backend sent no pending amount, so the figure is zero and its
    // label is hidden.
    EXPECT_FALSE(view->findChild<QLabel *>("pendingFigure")->isVisible());
    view->searchField()->setText("gas"); // the figures follow the count: sums over what matches
    settle();
    EXPECT_EQ(labelText(view.get(), "totalChip"), "₹500.00");
    EXPECT_EQ(labelText(view.get(), "voucherCount"), "1 Voucher • ");
    EXPECT_EQ(labelText(view.get(), "paidFigure"), "Paid: ₹500.00");
    // With the search gone, the backend's total of 1500 is shown again in place of the sum.
    view->searchField()->clear();
    settle();
    EXPECT_EQ(labelText(view.get(), "totalChip"), "₹1,500.00");

    const auto rows = view->findChildren<QWidget *>("expenseRow");
    // The checks below index both rows, so a wrong count has to stop the test here.
    ASSERT_EQ(rows.size(), 2);
    // A due date shows in red even for a paid voucher; none shows "--".
    auto *due = rows[0]->findChild<ElidedLabel *>("dueDate");
    EXPECT_EQ(due->text(), "01 Apr 2025");
    EXPECT_EQ(due->color().rgba(), 0xFFEF4444u);
    EXPECT_EQ(rows[1]->findChild<ElidedLabel *>("dueDate")->text(), "--");
    EXPECT_EQ(rows[1]->findChild<ElidedLabel *>("paymentDate")->text(), "--");
    EXPECT_EQ(rows[0]->findChild<ElidedLabel *>("expensePayee")->text(), "Paid to: Fresh Farms");
    // A voucher without a payee gets no payee label at all when its row is built, while an empty
    // date or method is shown as a dash.
    EXPECT_FALSE(rows[1]->findChild<ElidedLabel *>("expensePayee"));
    EXPECT_EQ(rows[0]->findChild<ElidedLabel *>("expenseAmount")->text(), "₹2,000.50");
    EXPECT_EQ(rows[1]->findChild<ElidedLabel *>("methodText")->text(), "--");
    EXPECT_EQ(rows[0]->findChild<QWidget *>("statusBadge")->property("statusText").toString(), "Paid");
    // The row's narrow actions cell shows the kit's chips as icons, named by their tooltips.
    EXPECT_EQ(rows[0]->findChild<QPushButton *>("editButton")->toolTip(), "Update");
    EXPECT_EQ(rows[0]->findChild<QPushButton *>("deleteButton")->toolTip(), "Delete");
    grabToPng(view.get(), "expenses_table_1280");

    // The meta is written straight into the store, without a request, so the header has to follow
    // the store itself. The total is now text and falls back to the sum, while the pending number
    // is used although no voucher is pending.
    controller->money().expensesMeta = QVariantMap{{"total_amount", "1500"}, {"pending_amount", 300}};
    settle();
    EXPECT_EQ(labelText(view.get(), "totalChip"), "₹2,500.50");
    EXPECT_TRUE(view->findChild<QLabel *>("pendingFigure")->isVisible());
    EXPECT_EQ(labelText(view.get(), "pendingFigure"), " • Pending: ₹300.00");
}

TEST_F(ExpensesViewTest, CardsShowStatusStripAndThreeActions)
{
    // An overdue voucher carries the "Pending" badge, though the pending sum in the header leaves
    // overdue amounts out. The payee is set so that its absence from the card can be checked.
    serveExpenses(Json::array({voucher(1, "Milk", "Dairy", 100, "overdue", "UPI", {{"paid_to", "Farm"}})}));
    serveCategories(Json::array());
    open(600, 1);
    EXPECT_FALSE(view->isTableLayout());
    auto *card = view->findChild<QWidget *>("expenseCard");
    ASSERT_TRUE(card);
    EXPECT_EQ(card->findChild<QWidget *>("statusBadge")->property("statusText").toString(), "Pending");
    EXPECT_EQ(card->findChild<QLabel *>("expenseDate")->text(), "05 Mar 2025");
    QStringList actions;
    // The texts are compared as a list, so the order in which the three buttons were made counts
    // as well.
    for (auto *b : card->findChildren<QPushButton *>())
        actions << b->text();
    EXPECT_EQ(actions, QStringList({"View", "Update", "Delete"}));
    EXPECT_FALSE(hasText(card, "Paid to: Farm"));
    // With at least one voucher the card layout has a pager, which it lacks when the list is
    // empty.
    ASSERT_TRUE(view->pagerBar());
    grabToPng(view.get(), "expenses_cards_600");
}

// At the width a 1024-pixel window leaves the list (the sidebar folded),
// nine columns cannot hold their texts: the vouchers are cards there, and
// no amount is cut short.
TEST_F(ExpensesViewTest, NoAmountIsCutShortAtTheListWidthOfA1024Window)
{
    // The amount is long and uses Indian digit grouping, 1,21,010.50, which makes it a demanding
    // text for a narrow column.
    serveExpenses(Json::array({voucher(1, "Walk-in cooler", "Equipment", 121010.5, "pending", "bank_transfer")}));
    serveCategories(Json::array());
    open(900, 1);
    int amounts = 0;
    // The amount is looked for as a QLabel and then as an ElidedLabel, so the check holds
    // whichever of the two the layout uses.
    for (auto *label : view->findChildren<QLabel *>("expenseAmount")) {
        if (!label->isVisible())
            continue;
        ++amounts;
        EXPECT_EQ(label->text(), "₹1,21,010.50");
        // A plain QLabel clips its text without any mark, so its width is compared with the width
        // the text needs.
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
    }
    for (auto *label : view->findChildren<ElidedLabel *>("expenseAmount")) {
        if (!label->isVisible())
            continue;
        ++amounts;
        EXPECT_EQ(label->text(), "₹1,21,010.50");
        EXPECT_FALSE(label->isElided());
    }
    // Without this count both loops would pass when no amount is visible at all.
    EXPECT_EQ(amounts, 1);
}

TEST_F(ExpensesViewTest, ExportWritesFilteredVouchersOfEveryPage)
{
    Downloads downloads;
    // With the "Gas" chip on, 22 of the 23 vouchers are left, two more than a page shows. An
    // export of only the visible page would stop at V20.
    Json list = many(22);
    list.push_back(voucher(99, "Other", "Rent", 5));
    serveExpenses(list);
    serveCategories(Json::array());
    open(1200, 23, 2000);
    chip("Gas")->click();
    settle();
    view->findChild<QPushButton *>("exportButton")->click();
    // The click may return before the file is written, so the test waits for the file to appear.
    ASSERT_TRUE(spinUntil([&] { return downloads.files().size() == 1; }));
    const QString name = downloads.files().first();
    EXPECT_TRUE(name.startsWith("restaurant_expenses_")) << name.toStdString();
    const QStringList lines = downloads.read(name).split('\n');
    EXPECT_EQ(lines.size(), 24); // header, 22 vouchers, the final line feed
    // Index 0 is the header, so index 22 is the 22nd voucher, which stands on the second page of
    // the screen.
    EXPECT_TRUE(lines[22].startsWith("22,\"V22\",\"Gas\",100.00,")) << lines[22].toStdString();

    view->searchField()->setText("nothing matches");
    settle();
    // The history is emptied first, so the toast read below can only come from the second export.
    notice::clearHistory();
    view->findChild<QPushButton *>("exportButton")->click();
    settle();
    EXPECT_EQ(lastToastText(), "No expenses to export");
    EXPECT_EQ(notice::last()->kind, ToastKind::info);
    // The one file is still that of the first export; an empty selection writes none, not even a
    // header.
    EXPECT_EQ(downloads.files().size(), 1);
}

// ---- rows shown again -------------------------------------------------------

// What a row or card shows: its voucher's id and each named part it shows
// (a part hidden for this voucher reads as absent), with its kind, text,
// colour, painted look, weight and tooltip, sorted (a part made later
// stands elsewhere among its siblings).
QStringList shownParts(QWidget *rowOrCard)
{
    QStringList out{QStringLiteral("id=") + rowOrCard->property("expenseId").toString()};
    for (QWidget *part : rowOrCard->findChildren<QWidget *>()) {
        // The rows compared here need not be on screen, and then isVisible() would be false for
        // every part. isVisibleTo() asks whether the part would show if the row did.
        if (part->objectName().isEmpty() || !part->isVisibleTo(rowOrCard))
            continue;
        QString line = part->objectName() + QLatin1Char(' ') + QString::fromLatin1(part->metaObject()->className());
        if (auto *elided = qobject_cast<ElidedLabel *>(part))
            line += QLatin1Char(' ') + elided->text() + QLatin1Char(' ') + elided->color().name();
        else if (auto *label = qobject_cast<QLabel *>(part))
            line += QLatin1Char(' ') + label->text();
        // This check stands apart from the label checks above, so a part gets its fill and border
        // added whatever text was found.
        if (auto *box = qobject_cast<PaintedBox *>(part))
            line += QLatin1Char(' ') + box->look().fill.name(QColor::HexArgb) + QLatin1Char('/')
                + box->look().border.name(QColor::HexArgb);
        // The three texts go into one arg() call, which fills them in a single pass. With separate
        // calls, a tooltip containing something like %3 would be taken for a place to fill.
        line += QStringLiteral(" w%1 %2 %3 %4")
                    .arg(part->font().weight())
                    .arg(part->toolTip(), part->property("statusText").toString(), part->property("methodIcon").toString());
        out << line;
    }
    out.sort();
    return out;
}

// A row or card built for one voucher and bound to others in turn shows,
// after each, what one built for that voucher shows, and its buttons act on
// it: each part that a voucher lacks or has (payee line, category pill or
// dash), the status badge from paid to pending and back (its word, colour
// and tint) and the method to none and back, changed in place, each way and
// back again, and texts alone.
TEST(ExpenseRowsBound, ShowAndActOnTheVoucherBoundAsABuiltRowDoes)
{
    // This voucher has every optional part, and "bare" below has no category, payee, method or
    // extra dates. Going from one to the other makes each such part vanish or appear.
    RestaurantExpense full = make("Milk", "Dairy", 2000.5, "paid", "UPI", "Fresh Farms");
    full.id = "7";
    full.paymentDate = QDateTime(QDate(2025, 3, 6), QTime(0, 0));
    full.paymentDueDate = QDateTime(QDate(2025, 4, 1), QTime(0, 0));
    RestaurantExpense bare = make("Gas refill", "", 200, "pending", "");
    bare.id = "8";
    RestaurantExpense other = make("Rent", "Premises", 15000, "paid", "bank_transfer", "Landlord");
    other.id = "9";
    // An overdue voucher tests the step from one unpaid kind to a paid one, after a paid voucher
    // has already been bound.
    RestaurantExpense owed = make("Flour", "Dairy", 20, "overdue", "UPI", "Mill");
    owed.id = "10";
    // Each chain is one row or card built for its first voucher, then bound
    // to the others in turn.
    const QList<QList<RestaurantExpense>> chains = {{full, bare, full, other, owed, full}, {bare, full, bare}};
    for (const bool table : {true, false}) {
        for (const auto &chain : chains) {
            QStringList acted;
            // Each callback notes the id of the voucher it is handed. The lambdas refer to the
            // local list, so the rows must not outlive it; "bound" is declared later and is
            // therefore destroyed first.
            const ExpenseListRows::Actions actions{
                .onView = [&](const RestaurantExpense &e) { acted << "view " + e.id; },
                .onEdit = [&](const RestaurantExpense &e) { acted << "edit " + e.id; },
                .onDelete = [&](const RestaurantExpense &e) { acted << "delete " + e.id; }};
            // The widgets are made without a parent, so the unique_ptr owns them.
            auto build = [&](const RestaurantExpense &e) {
                return std::unique_ptr<QWidget>(table ? ExpenseListRows::tableRow(e, actions)
                                                      : ExpenseListRows::card(e, actions));
            };
            auto bound = build(chain.first());
            for (qsizetype i = 1; i < chain.size(); ++i) {
                const RestaurantExpense &to = chain[i];
                SCOPED_TRACE((table ? "row " : "card ") + chain[i - 1].id.toStdString() + " -> " + to.id.toStdString());
                ExpenseListRows::bind(bound.get(), to);
                // A row freshly built for the same voucher is the yardstick, so no list of
                // expected parts has to be kept up to date here.
                EXPECT_EQ(shownParts(bound.get()), shownParts(build(to).get()));
                acted.clear();
                // The buttons are clicked after every bind. A button that had kept the voucher its
                // row was built for would report the old id.
                for (const char *button : {"viewButton", "editButton", "deleteButton"})
                    bound->findChild<QPushButton *>(button)->click();
                EXPECT_EQ(acted, QStringList({"view " + to.id, "edit " + to.id, "delete " + to.id}));
            }
        }
    }
}

// A chip, a search key or a page that changes the rows shows them in the
// row widgets built: none is replaced or taken away, the rows fewer are
// hidden with their dividers and shown again when more rows come, each row
// under its divider, and an empty list shows the empty state in the same
// table, hidden again when rows come back.
TEST_F(ExpensesViewTest, AChipOrAKeyShowsItsRowsInTheRowsBuilt)
{
    // Odd numbers are "Gas" and even ones "Rent", 15 of each, so the "Rent" chip leaves V02, V04
    // and so on up to V30.
    Json list = Json::array();
    for (int i = 1; i <= 30; ++i)
        list.push_back(voucher(i, QStringLiteral("V%1").arg(i, 2, 10, QLatin1Char('0')), i % 2 ? "Gas" : "Rent", 100));
    serveExpenses(list);
    serveCategories(Json::array());
    open(1200, 30, 2400);
    // Rows put aside are hidden rather than deleted, so the look-up has to drop them to give what
    // the user sees.
    auto rows = [&] {
        QList<QWidget *> shown = view->findChildren<QWidget *>("expenseRow");
        shown.removeIf([](QWidget *row) { return !row->isVisible(); });
        return shown;
    };
    auto dividers = [&] {
        QList<ui::Divider *> shown = view->findChild<QWidget *>("expensesTable")->findChildren<ui::Divider *>();
        shown.removeIf([](QWidget *divider) { return !divider->isVisible(); });
        return shown.size();
    };
    const QList<QWidget *> built = rows();
    ASSERT_EQ(built.size(), 20);
    QList<QPointer<QWidget>> watched(built.begin(), built.end());
    // True when the first n widgets built are still alive and are also the first n visible rows,
    // in the same order. The null check runs first, so a deleted row already fails there.
    auto kept = [&](int n) {
        return std::all_of(watched.begin(), watched.begin() + n, [](const auto &row) { return !row.isNull(); })
            && rows().mid(0, n) == built.mid(0, n);
    };

    chip("Rent")->click();
    settle();
    EXPECT_TRUE(kept(15));
    EXPECT_EQ(rows().size(), 15);
    // The table shows one divider more than it has rows, here 16 for 15 rows; hiding a row without
    // its divider would leave too many.
    EXPECT_EQ(dividers(), 15 + 1);
    EXPECT_EQ(shownTitles().first(), "V02");
    EXPECT_EQ(shownTitles().last(), "V30");
    EXPECT_EQ(view->pagerBar()->summaryLabel()->text(), "Showing 1-15 of 15 expenses");

    // The chip stays in force, so only even numbers can match. V02 is not among them, because
    // "V02" does not contain "v2".
    view->searchField()->setText("v2");
    settle();
    EXPECT_TRUE(kept(5));
    EXPECT_EQ(shownTitles(), QStringList({"V20", "V22", "V24", "V26", "V28"}));

    view->searchField()->setText("none");
    settle();
    EXPECT_EQ(rows().size(), 0);
    EXPECT_EQ(dividers(), 2);
    ASSERT_TRUE(view->findChild<QWidget *>("expensesEmpty"));
    EXPECT_EQ(view->findChild<QWidget *>("expensesEmpty")->parentWidget(), view->findChild<QWidget *>("expensesTable"));

    // The search and the chip are both undone before the list is looked at, so the change from no
    // rows to 20 is checked as one step.
    view->searchField()->clear();
    chip("All")->click();
    settle();
    EXPECT_FALSE(view->findChild<QWidget *>("expensesEmpty")->isVisible());
    EXPECT_TRUE(kept(20));
    // This count includes hidden rows, so it would exceed 20 if a spare row had been made and put
    // aside.
    EXPECT_EQ(view->findChildren<QWidget *>("expenseRow").size(), 20); // no row was built on the way
    EXPECT_EQ(rows().size(), 20);
    EXPECT_EQ(dividers(), 20 + 1);
    EXPECT_EQ(shownTitles().first(), "V01");
    EXPECT_EQ(view->pagerBar()->summaryLabel()->text(), "Showing 1-20 of 30 expenses");
}

// Keys, a cleared search, a chip and a chip back, in both layouts: after
// every step the list shows exactly the vouchers the filters select, page 1
// in order, each row or card with its own title, category, amount, status
// and method (the rows are bound again, never built anew, so a row left
// showing its old voucher would read here).
TEST_F(ExpensesViewTest, EveryKeyAndChipShowsExactlyTheVouchersItSelects)
{
    Json list = Json::array();
    const char *categories[] = {"Gas", "Rent", "Tea"};
    const char *methods[] = {"Cash", "UPI", ""};
    // Categories repeat every 3 vouchers, statuses every 4 and methods in a pattern of 5, and no
    // amount occurs twice. Neighbours therefore differ, and a row that kept an old value stands
    // out. Voucher 1 is "Rent", paid, by "UPI", at 10; voucher 4 is "Rent", pending, by "UPI", at
    // 40.
    for (int i = 1; i <= 33; ++i)
        list.push_back(voucher(i, QStringLiteral("V%1").arg(i, 2, 10, QLatin1Char('0')), categories[i % 3], 10.0 * i,
                               i % 4 ? "paid" : "pending", methods[i % 5 % 3]));
    serveExpenses(list);
    serveCategories(Json::array());
    for (const int width : {1200, 700}) {
        SCOPED_TRACE(width);
        open(width, 33, 2400);
        // The expected rows are worked out from the store's own list, so they have the ids and
        // values the view was given.
        const QList<RestaurantExpense> book = controller->money().expenses.value();
        // What each row or card shows, in the order they stand.
        auto shown = [&] {
            auto rows = view->findChildren<QWidget *>(width >= View::kTableMinWidth ? "expenseRow" : "expenseCard");
            rows.removeIf([](QWidget *row) { return !row->isVisible(); });
            // The children come in the order of the widget tree, which need not be the order on
            // screen, so the rows are sorted by their height within the view.
            std::sort(rows.begin(), rows.end(), [&](QWidget *a, QWidget *b) {
                return a->mapTo(view.get(), QPoint()).y() < b->mapTo(view.get(), QPoint()).y();
            });
            QStringList out;
            for (QWidget *row : rows) {
                // The named part can be an ElidedLabel, a QLabel or a box around an ElidedLabel,
                // depending on the layout. A part that is not there gives an empty text, which
                // then fails the comparison.
                auto text = [&](const char *name) {
                    QWidget *w = row->findChild<QWidget *>(name);
                    if (auto *elided = qobject_cast<ElidedLabel *>(w))
                        return elided->text();
                    if (auto *label = qobject_cast<QLabel *>(w))
                        return label->text();
                    return w ? w->findChild<ElidedLabel *>()->text() : QString();
                };
                out << QStringList{row->property("expenseId").toString(), text("expenseTitle"), text("expenseAmount"),
                                   row->findChild<QWidget *>("statusBadge")->property("statusText").toString(),
                                   text("methodText")}
                           .join('|');
            }
            return out;
        };
        // Exactly one of the two is set in each step, and a null pointer marks the one not used.
        // An empty search is a real step: it clears the field.
        struct Step {
            const char *search;
            const char *chip;
        };
        // The steps build on each other. "v1" leaves V10 to V19, clearing it brings back the first
        // 20, "Rent" leaves 11, and "v2" within "Rent" leaves V22, V25 and V28. "zz" then empties
        // the list, so the next step has to fill rows again from none.
        const Step steps[] = {{"v1", nullptr}, {"", nullptr}, {nullptr, "Rent"}, {"v2", nullptr},
                              {"zz", nullptr}, {"", nullptr}, {nullptr, "Gas"}, {nullptr, "All"}};
        // Kept across the steps in the same way as the view keeps its own search and chip, so both
        // sides always apply the same pair.
        View::Filters filters;
        for (const Step &step : steps) {
            SCOPED_TRACE(step.search ? step.search : step.chip);
            if (step.search) {
                view->searchField()->setText(QString::fromLatin1(step.search));
                filters.searchQuery = QString::fromLatin1(step.search);
            } else {
                chip(QString::fromLatin1(step.chip))->click();
                filters.category = QString::fromLatin1(step.chip);
            }
            settle();
            QStringList expected;
            // The filter's own rules are tested further up, so it can serve here to work out what
            // the list must show. The cut at 20 is the page size: with "All" only the first 20 of
            // the 33 vouchers are expected.
            for (const RestaurantExpense &e : View::filterExpenses(book, filters).mid(0, 20))
                expected << QStringList{e.id, e.expenseTitle, Money::amount(e.amount),
                                        e.paymentStatus == "paid" ? "Paid" : "Pending",
                                        e.paymentMethod.isEmpty() ? "--" : paymentMethodLabel(e.paymentMethod)}
                                .join('|');
            EXPECT_EQ(shown(), expected);
        }
    }
}

} // namespace
} // namespace dinevo::test
