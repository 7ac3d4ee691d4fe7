// The customer book: search, paging, layouts, the CSV export and the add,
// edit, delete, import and order-history dialogs.

#include "customers_fixture.h"

#include "platform/formatting.h"

#include "restaurant/views/customers/restaurant_customers_view.h"
#include "widgets/elided_label.h"
#include "restaurant/controllers/stores/people_store.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTest>

#include <algorithm>

namespace dinevo::test {
namespace {

// Builds one customer record as the backend lists it, with the figures derived from i: for i = 7
// the id is 7, total_orders is 7 % 5 = 2 and total_spent is 700. A phone or e-mail left out is
// sent as an empty string, not as a missing key.
Json customerJson(int i, const QString &name, const QString &phone = {}, const QString &email = {})
{
    Json c = {{"id", i}, {"name", name.toStdString()}, {"phone", phone.toStdString()}, {"email", email.toStdString()},
              {"total_orders", i % 5}, {"total_spent", 100.0 * i}};
    return c;
}

// Drives the customer page as a whole: a test first scripts the backend with serveCustomers or
// serveNumbered, then calls open, which builds the view and waits for the list, and then reads the
// widgets through rows or cards. The order matters, because the answers have to be in place when
// the view loads.
class CustomersViewTest : public CustomersFixture {
protected:
    // The second endpoint answers with an empty list, so the customers a test sees can come only
    // from the first one. Calling this again replaces the list for the loads that follow.
    void serveCustomers(const Json &list)
    {
        backend.on("GET", "/api/v1/customers", FixtureReply::json(Json{{"status", true}, {"customers", list}}));
        backend.on("GET", "/api/v1/pos/customers", FixtureReply::json(R"({"status": true, "customers": []})"));
    }
    // Numbers are padded so that text searches have countable results: customer 7 is "Guest 07"
    // with phone 9845000007. Without the padding "guest 0" would match nobody in a book of nine,
    // and parts of a phone number would match by chance.
    void serveNumbered(int n)
    {
        Json list = Json::array();
        for (int i = 1; i <= n; ++i)
            list.push_back(customerJson(i, QStringLiteral("Guest %1").arg(i, 2, 10, QLatin1Char('0')),
                                        QStringLiteral("98450%1").arg(i, 5, 10, QLatin1Char('0'))));
        serveCustomers(list);
    }
    // Replaces any view opened before, so a test may call it again for another width or another
    // book. The wait is an EXPECT because ASSERT cannot be used in a function that returns a
    // value: after a timeout the failure is recorded and the test runs on.
    RestaurantCustomersView *open(int width, int expected)
    {
        view = std::make_unique<RestaurantCustomersView>(controller->people(), controller->session());
        showAt(view.get(), width, 900);
        // Both conditions are needed. With expected = 0 the size already fits an empty store
        // before anything has arrived, so the loading flag must be down as well; the flag alone
        // would not tell whether the right book came.
        EXPECT_TRUE(spinUntil([&] {
            return !controller->people().isCustomersLoading.value() && controller->people().customers.value().size() == expected;
        }));
        settle();
        return view.get();
    }
    // The rows or cards shown (the list keeps those a search left over, hidden).
    QList<ui::HoverRow *> rows() const { return shownOnly(QStringLiteral("customerRow")); }
    QList<ui::HoverRow *> cards() const { return shownOnly(QStringLiteral("customerCard")); }
    // findChildren also returns the hidden widgets that a search left over, so they are dropped
    // here. isVisible is true only when the parents are shown too, hence the view must have been
    // shown first. The result is in the order of the widget tree, which need not be the order on
    // the screen.
    QList<ui::HoverRow *> shownOnly(const QString &name) const
    {
        QList<ui::HoverRow *> out = view->findChildren<ui::HoverRow *>(name);
        out.removeIf([](ui::HoverRow *row) { return !row->isVisible(); });
        return out;
    }
    // Sets the whole text in one change, replacing what stood in the box; it does not append and
    // does not send key events. Settling afterwards lets the list follow before the test reads it.
    void type(const QString &text)
    {
        view->searchField()->setText(text);
        settle();
    }

    // Belongs to the derived fixture, so the destructor releases it before the base members
    // controller and backend, whose stores it was built on. Assigning a new view deletes the one
    // before, and row pointers taken from that one must not be used any more.
    std::unique_ptr<RestaurantCustomersView> view;
};

// 21 customers are the smallest book with a second page: 20 rows on the first and one on the last.
// That lets one test see both ends of the pager, with Previous disabled on page 1 and Next
// disabled on page 2.
TEST_F(CustomersViewTest, PagesTwentyRowsAndTypingReturnsToTheFirstPage)
{
    serveNumbered(21);
    open(1000, 21);
    ASSERT_TRUE(view->isTableLayout());
    EXPECT_EQ(rows().size(), 20);
    auto *pager = view->pagerBar();
    ASSERT_TRUE(pager);
    EXPECT_EQ(pager->summaryLabel()->text(), "Showing 1-20 of 21 customers");
    EXPECT_FALSE(pager->previousButton()->isEnabled());
    pager->nextButton()->click();
    settle();
    // The pager is looked up again after the page turn, so the checks hold whether the view
    // updates the bar or builds a new one.
    pager = view->pagerBar();
    EXPECT_EQ(rows().size(), 1);
    EXPECT_EQ(pager->summaryLabel()->text(), "Showing 21-21 of 21 customers");
    EXPECT_EQ(pager->pageLabel()->text(), "Page 2 of 2");
    EXPECT_FALSE(pager->nextButton()->isEnabled());
    EXPECT_TRUE(pager->previousButton()->isEnabled());

    // This is typed while page 2 is showing. The nine matches, Guest 01 to Guest 09, fill less
    // than one page, so staying on page 2 would show an empty list; the search therefore has to go
    // back to page 1.
    type(QStringLiteral("GUEST 0")); // case-insensitive, nine matches
    EXPECT_EQ(view->currentPage(), 1);
    EXPECT_EQ(rows().size(), 9);
    EXPECT_EQ(view->pagerBar()->summaryLabel()->text(), "Showing 1-9 of 9 customers");
    EXPECT_EQ(view->countBadge()->text(), "21"); // the badge counts the whole book
    type(QStringLiteral("0001")); // part of a phone number: 9845000001, 9845000010 … 0019
    EXPECT_EQ(rows().size(), 11);
}

// Page 1 fills the first screen of rows: when the rest of the book is in,
// those rows stay the widgets page 1 built; the sign goes and the pager
// counts the whole book.
TEST_F(CustomersViewTest, TheWholeBookKeepsTheRowsPageOneBuilt)
{
    // Serves a book of three pages with 25 customers each: page 2 carries 26 to 50. A request
    // without a page number reads as 0 and is raised to 1, so it gets the first page.
    backend.on("GET", "/api/v1/customers", [](const RecordedRequest &request) {
        const int page = qMax(1, request.queryValue(QStringLiteral("page")).toInt());
        Json list = Json::array();
        for (int i = (page - 1) * 25 + 1; i <= page * 25; ++i)
            list.push_back(customerJson(i, QStringLiteral("Guest %1").arg(i, 2, 10, QLatin1Char('0'))));
        return FixtureReply::json(Json{{"status", true}, {"customers", list},
                                       {"pagination", {{"current_page", page}, {"last_page", 3}, {"per_page", 25},
                                                       {"total", 75}}}});
    });
    backend.on("GET", "/api/v1/pos/customers", FixtureReply::json(R"({"status": true, "customers": []})"));
    // The hold is placed before the view exists, since the view's first request would otherwise be
    // answered before the test could look at the state in between.
    auto firstPage = backend.holdNext("GET", "/api/v1/customers");
    view = std::make_unique<RestaurantCustomersView>(controller->people(), controller->session());
    showAt(view.get(), 1000, 900);
    ASSERT_TRUE(firstPage.waitForRequest());
    // The hold for pages 2 and 3 must stand before page 1 is released. The answer to page 1 is
    // what sets off those requests, and they could slip through if the two lines were swapped.
    auto laterPages = backend.holdNext("GET", "/api/v1/customers", 2);
    firstPage.release();
    ASSERT_TRUE(laterPages.waitForRequest(2));
    // Only page 1 is in at this point: 25 customers are known, the list shows the first 20 of
    // them, and the sign says that more are coming.
    ASSERT_TRUE(spinUntil([&] { return rows().size() == 20; }));
    EXPECT_TRUE(view->findChild<QWidget *>("loadingMoreSign")->isVisible());
    const QList<ui::HoverRow *> built = rows();
    // Comparing plain pointers is not enough to prove that the rows survived: a row could be
    // deleted and a new one created at the same address. A QPointer turns null when its widget is
    // destroyed, so the two checks together show that the same widgets are still there.
    QList<QPointer<ui::HoverRow>> watched(built.begin(), built.end());

    laterPages.release();
    ASSERT_TRUE(spinUntil([&] { return !controller->people().isCustomersLoading.value(); }));
    // The loading flag can go down before the view has drawn the full book, so the test also waits
    // for the pager to count all 75.
    ASSERT_TRUE(spinUntil([&] { return view->pagerBar()->summaryLabel()->text() == "Showing 1-20 of 75 customers"; }));
    EXPECT_EQ(rows(), built);
    EXPECT_TRUE(std::all_of(watched.begin(), watched.end(), [](const auto &row) { return !row.isNull(); }));
    EXPECT_FALSE(view->findChild<QWidget *>("loadingMoreSign")->isVisible());
    EXPECT_EQ(view->countBadge()->text(), "75");
}

// A search key shows its customers in the rows or cards built (rows fewer
// are hidden and shown again later, only rows more than were ever built are
// built; a card shows or hides its e-mail and phone lines for its new
// customer): after every key, to other rows, to none and back, the list
// shows exactly the customers the search selects, page 1 in order, each
// with its own texts, and a row's buttons act on the customer it shows.
TEST_F(CustomersViewTest, AKeyShowsExactlyTheCustomersItSelectsInOrder)
{
    // The remainders give each kind of record: every third customer is an Asha (10 of 30), the
    // other 20 are Guests, every fourth has no phone and every fifth no e-mail. Customer 20, for
    // example, is a Guest with neither, so a reused card has to hide both lines.
    Json list = Json::array();
    for (int i = 1; i <= 30; ++i) {
        const QString name = QStringLiteral("%1 %2").arg(i % 3 ? "Guest" : "Asha").arg(i, 2, 10, QLatin1Char('0'));
        list.push_back(customerJson(i, name, i % 4 ? QStringLiteral("9845%1").arg(i, 4, 10, QLatin1Char('0')) : QString(),
                                    i % 5 ? QStringLiteral("c%1@x.in").arg(i) : QString()));
    }
    serveCustomers(list);
    // The rows or cards in the order they stand.
    auto ordered = [&](bool table) {
        // Sorted by the vertical position inside the view, because the order of findChildren says
        // nothing about where a reused row stands now. This gives a full order only while each row
        // or card has a height of its own on the page, with none side by side.
        auto widgets = table ? rows() : cards();
        std::sort(widgets.begin(), widgets.end(), [&](QWidget *a, QWidget *b) {
            return a->mapTo(view.get(), QPoint()).y() < b->mapTo(view.get(), QPoint()).y();
        });
        return widgets;
    };
    // What each row or card shows, read from its widgets.
    auto shown = [&](bool table) {
        QStringList out;
        for (QWidget *w : ordered(table)) {
            // The e-mail and phone labels may be missing from a card that was built without them,
            // or be there but hidden. Both read as "-", so the comparison covers what a user sees
            // and not how the card is made up.
            auto *email = w->findChild<ElidedLabel *>("customerEmail");
            auto *phone = w->findChild<QLabel *>("customerPhone");
            out << QStringList{w->property("customerId").toString(), w->findChild<QLabel *>("avatar")->text(),
                               w->findChild<ElidedLabel *>("customerName")->text(),
                               email && email->isVisible() ? email->text() : "-",
                               phone && phone->isVisible() ? phone->text() : "-",
                               w->findChild<QLabel *>("customerSpent")->text()}
                       .join('|');
        }
        return out;
    };
    // Both layouts go through the same searches, 1000 pixels wide as a table and 480 as cards. The
    // second open makes a new view over the same store, so the box is empty again and no search
    // carries over.
    for (const bool table : {true, false}) {
        SCOPED_TRACE(table ? "table" : "cards");
        open(table ? 1000 : 480, 30);
        const QList<RestaurantCustomer> book = controller->people().customers.value();
        // The order makes the list shrink and grow again: 10 Ashas, the first 20 of all 30, 7
        // Guests numbered 10 to 19, none, 10 again, the first 20 of 24 with an e-mail, 20 Guests,
        // and the whole book. Rows hidden by one step have to come back with the right customer in
        // a later one.
        for (const char *query : {"asha", "", "guest 1", "zzz", "asha", "@x.in", "guest", ""}) {
            SCOPED_TRACE(query);
            type(QString::fromLatin1(query));
            QStringList expected;
            // The expected rows come from the view's own filter, so this checks that the widgets
            // follow the filter and not that the filter is right;
            // SearchIsNotTrimmedAndMatchesNameThenPhoneThenEmail checks that with fixed ids.
            // mid(0, 20) is page 1.
            for (const RestaurantCustomer &c : RestaurantCustomersView::filterCustomers(book, query).mid(0, 20)) {
                // A table row always keeps its cell and writes a long dash for a missing value,
                // while a card hides the line, which the lambda above reports as a plain hyphen.
                // The two signs differ on purpose here and must not be made the same.
                const QString none = table ? QStringLiteral("—") : QStringLiteral("-");
                expected << QStringList{c.id, c.name.left(1), c.name, c.email.isEmpty() ? none : c.email,
                                        c.phone.isEmpty() ? none : c.phone, RestaurantCustomersView::spentText(c)}
                                .join('|');
            }
            EXPECT_EQ(shown(table), expected);
            // The empty state may not exist until it is first needed, so a missing widget counts
            // as not shown. In this list of searches only "zzz" expects it.
            auto *empty = view->findChild<QWidget *>("customersEmpty");
            EXPECT_EQ(empty && empty->isVisible(), expected.isEmpty());
        }
        // The first row has shown other customers during the searches above. Asha 03 is the first
        // match now, so the question naming her proves that the button acts on the customer shown
        // and not on the one the row was built for.
        type(QStringLiteral("asha"));
        ordered(table).first()->findChild<QPushButton *>("deleteChip")->click();
        settle();
        auto *dialog = openDialog("deleteCustomerDialog");
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->findChild<QLabel *>("dialogMessage")->text(),
                  "Are you sure you want to delete \"Asha 03\"? This action cannot be undone.");
        // Rejecting leaves the book untouched, which the second layout needs: it expects 30
        // customers again.
        dialog->reject();
        settle();
    }
}

TEST_F(CustomersViewTest, SearchIsNotTrimmedAndMatchesNameThenPhoneThenEmail)
{
    // The third record is empty in every searched field, so it can be found only by the empty
    // search. The upper-case MAIL in the second one shows that letter case is ignored in e-mail
    // addresses too.
    const QList<RestaurantCustomer> book = {
        {.id = "1", .name = "Asha Rao", .phone = "98450", .email = "asha@x.in"},
        {.id = "2", .name = "Ravi", .phone = "7711", .email = "ravi@MAIL.in"},
        {.id = "3", .name = "", .phone = "", .email = ""},
    };
    const struct {
        QString query;
        // The ids expected, in the order of the book. The search of a single space finds only
        // "Asha Rao", the one record with a space in it; if the text were trimmed it would become
        // the empty search and find all three.
        QStringList ids;
    } cases[] = {
        {"", {"1", "2", "3"}}, {" ", {"1"}}, {"mail", {"2"}}, {"984", {"1"}}, {"asha rao", {"1"}}, {"zzz", {}},
    };
    for (const auto &c : cases) {
        QStringList got;
        for (const auto &x : RestaurantCustomersView::filterCustomers(book, c.query))
            got << x.id;
        EXPECT_EQ(got, c.ids) << c.query.toStdString();
    }
}

TEST_F(CustomersViewTest, EmptyBookShowsTheEmptyStateInBothLayouts)
{
    serveCustomers(Json::array());
    open(600, 0); // exactly 600: the table
    ASSERT_TRUE(view->isTableLayout());
    EXPECT_TRUE(hasText(view.get(), "CUSTOMER"));
    EXPECT_TRUE(hasText(view.get(), "No customers found"));
    EXPECT_TRUE(hasText(view.get(), "Add your first customer to get started"));
    auto *pager = view->pagerBar();
    ASSERT_TRUE(pager);
    EXPECT_EQ(pager->summaryLabel()->text(), "Showing 0-0 of 0 customers");
    EXPECT_EQ(pager->pageLabel()->text(), "Page 1 of 1");
    EXPECT_FALSE(pager->previousButton()->isEnabled());
    EXPECT_FALSE(pager->nextButton()->isEnabled());

    // One pixel below 600 the page changes to cards, which have neither column headings nor a
    // pager. The note about the empty book has to survive the change of layout.
    view->resize(599, 900);
    settle();
    EXPECT_FALSE(view->isTableLayout());
    EXPECT_TRUE(hasText(view.get(), "No customers found"));
    EXPECT_FALSE(hasText(view.get(), "CUSTOMER"));
    EXPECT_EQ(view->pagerBar(), nullptr);
}

TEST_F(CustomersViewTest, RowsAndCardsShowInitialEmailPlaceholderAndSpent)
{
    serveCustomers(Json::array({
        Json{{"id", 1}, {"name", ""}, {"phone", "555"}, {"total_orders", 3}, {"total_spent", 1000.5},
             {"formatted_total_spent", ""}},
        Json{{"id", 2}, {"name", "bina"}, {"email", "b@x.in"}, {"formatted_total_spent", "₹12,000.00"}},
    }));
    open(1000, 2);
    auto tableRows = rows();
    ASSERT_EQ(tableRows.size(), 2);
    EXPECT_EQ(tableRows[0]->findChild<QLabel *>("avatar")->text(), "C");
    EXPECT_EQ(tableRows[0]->findChild<ElidedLabel *>("customerEmail")->text(), "—");
    EXPECT_EQ(tableRows[1]->findChild<QLabel *>("avatar")->text(), "B");
    EXPECT_EQ(tableRows[1]->findChild<QLabel *>("customerPhone")->text(), "—");
    EXPECT_EQ(tableRows[1]->findChild<QLabel *>("customerSpent")->text(), "₹12,000.00");

    view->resize(480, 900);
    settle();
    // A card built for a customer without an e-mail or phone has no such label at all, so the
    // look-up gives null here, where the table gives a dash.
    auto narrow = cards();
    ASSERT_EQ(narrow.size(), 2);
    EXPECT_EQ(narrow[0]->findChild<ElidedLabel *>("customerEmail"), nullptr);
    EXPECT_EQ(narrow[0]->findChild<QLabel *>("customerOrders")->text(), "3 orders");
    EXPECT_EQ(narrow[1]->findChild<QLabel *>("customerPhone"), nullptr);

    // Spent without a formatted total: the amount as every screen writes it.
    EXPECT_EQ(RestaurantCustomersView::spentText({.totalSpent = 0}), "₹0.00");
    EXPECT_EQ(RestaurantCustomersView::spentText({.totalSpent = 12345.5}), "₹12,345.50");
}

TEST_F(CustomersViewTest, ShrinkingBookShowsTheLastPageAndRefreshSearchesTheBackend)
{
    // 25 customers leave five on page 2, customers 21 to 25, so the turn of the page can be
    // checked by the number of rows.
    serveNumbered(25);
    open(1000, 25);
    view->pagerBar()->nextButton()->click();
    settle();
    EXPECT_EQ(rows().size(), 5);
    // All 25 customers match, so the search does not change the selection; it is there so that the
    // refresh has a text to send. The smaller book is served only afterwards, and nothing but the
    // refresh can bring it in.
    type(QStringLiteral("guest"));
    serveNumbered(3);
    view->refreshButton()->click();
    ASSERT_TRUE(spinUntil([&] { return controller->people().customers.value().size() == 3; }));
    settle();
    EXPECT_EQ(backend.last("GET", "/api/v1/customers")->queryValue("search"), "guest");
    EXPECT_EQ(view->searchField()->text(), "guest"); // the box keeps its text
    EXPECT_EQ(rows().size(), 3);

    // While a load runs the refresh control starts nothing.
    controller->people().isCustomersLoading = true;
    // The flag was raised by hand, with no request behind it, so a changed count after the click
    // could only come from the button. Nothing will lower the flag either, which is why the test
    // does that itself at the end.
    settle();
    const int before = backend.count("GET", "/api/v1/customers");
    view->refreshButton()->click();
    settle();
    EXPECT_EQ(backend.count("GET", "/api/v1/customers"), before);
    EXPECT_TRUE(view->findChild<QWidget *>("refreshSpinner")->isVisible());
    EXPECT_EQ(rows().size(), 3); // a reload keeps the listed customers
    controller->people().isCustomersLoading = false;
}

// A book that could not be loaded is said as the page's load ends, once, as
// an error, and the page shows its failed state, never an empty book; an
// answer after a sign-out says nothing.
TEST_F(CustomersViewTest, AFailedBookIsSaidAndShownAsFailed)
{
    // The same answer function serves both customer endpoints, so a case decides by the request's
    // path or page what to refuse. The text in said is compared with the whole toast, reason
    // included.
    struct Case {
        const char *name;
        std::function<FixtureReply(const RecordedRequest &)> book;
        QString said;
    };
    const Case cases[] = {
        {"refused with a reason",
         [](const RecordedRequest &) { return FixtureReply::json(R"({"message": "Service Unavailable"})", 503); },
         QStringLiteral("Failed to load customers: Service Unavailable")},
        {"a later page refused",
         [](const RecordedRequest &request) {
             // Only page 2 is refused. Page 1 has by then brought 15 customers and announced two
             // pages, so this case ends with rows on the screen and a failure, and its toast
             // carries no reason even though the answer had one.
             const int page = request.queryValue(QStringLiteral("page")).toInt();
             if (page == 2)
                 return FixtureReply::json(R"({"status": false, "message": "Server busy"})", 503);
             Json reply = {{"status", true}, {"customers", Json::array()},
                           {"pagination", {{"current_page", page}, {"last_page", 2}, {"per_page", 100}}}};
             for (int i = 1; i <= 15; ++i)
                 reply["customers"].push_back(customerJson(i, QStringLiteral("Guest %1").arg(i)));
             return FixtureReply::json(reply);
         },
         QStringLiteral("Failed to load customers")},
        {"no book and the search refused",
         [](const RecordedRequest &request) {
             // Both endpoints refuse, with different words. The toast must give the reason of the
             // customer list, "Not Found", and not the one of the search, "No search".
             return request.path == QStringLiteral("/api/v1/pos/customers")
                 ? FixtureReply::json(R"({"status": false, "message": "No search"})", 422)
                 : FixtureReply::json(R"({"message": "Not Found"})", 404);
         },
         QStringLiteral("Failed to load customers: Not Found")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The store outlives the view, so without this the customers and the failure of the case
        // before would still be there when the next view opens.
        controller->resetScopedState();
        backend.on("GET", "/api/v1/customers", c.book);
        backend.on("GET", "/api/v1/pos/customers", c.book);
        // Cleared before the view is built, because building and showing it starts the load whose
        // message is counted below.
        notice::clearHistory();
        view = std::make_unique<RestaurantCustomersView>(controller->people(), controller->session());
        showAt(view.get(), 1000, 900);
        ASSERT_TRUE(spinUntil([&] { return !notice::history().isEmpty(); }));
        ASSERT_TRUE(spinUntil([&] { return !controller->people().isCustomersLoading.value(); }));
        settle();
        // Exactly one message is allowed, although more than one request may have been refused on
        // the way. The loading flag is waited for first, so that a second message at the end of
        // the load would be counted.
        ASSERT_EQ(notice::history().size(), 1);
        EXPECT_EQ(notice::history().first(), (ToastRecord{ToastKind::error, c.said}));
        EXPECT_FALSE(controller->people().customersLoadFailure.value().isEmpty());
        // The failed state, or the banner over the rows page one brought.
        EXPECT_TRUE(view->findChild<QWidget *>(QStringLiteral("loadFailedState"))
                    || view->findChild<QWidget *>(QStringLiteral("staleListBanner")));
        EXPECT_FALSE(hasText(view.get(), QStringLiteral("No customers found")));
    }

    // Refreshed, then signed out before the refusal arrives: nothing is said.
    backend.on("GET", "/api/v1/customers", FixtureReply::json(R"({"message": "Service Unavailable"})", 503));
    // The request is held so that the sign-out falls between the question and its answer. Without
    // the hold the refusal could arrive first and be announced quite rightly.
    auto held = backend.hold("GET", "/api/v1/customers");
    notice::clearHistory();
    view->refreshButton()->click();
    ASSERT_TRUE(held.waitForRequest());
    controller->resetScopedState();
    held.release();
    // A check that nothing happened is worth something only once the answer has been dealt with,
    // so the test waits for the network to be idle and settles before it looks at the messages.
    ASSERT_TRUE(spinUntil([&] { return backend.count("GET", "/api/v1/customers") > 0 && networkIdle(); }));
    settle();
    EXPECT_TRUE(notice::history().isEmpty()) << lastToastText().toStdString();
}

TEST_F(CustomersViewTest, LoadingWithNothingListedShowsTheLoadingBlock)
{
    backend.on("GET", "/api/v1/customers",
               FixtureReply::json(R"({"status": true, "customers": [{"id": 1, "name": "A"}]})"));
    // Held before the view is made, so the page stays in its first load for as long as the test
    // needs to read the loading text.
    auto load = backend.hold("GET", "/api/v1/customers");
    view = std::make_unique<RestaurantCustomersView>(controller->people(), controller->session());
    showAt(view.get(), 900, 700);
    ASSERT_TRUE(load.waitForRequest());
    EXPECT_TRUE(hasText(view.get(), "Loading customers..."));
    load.release();
    ASSERT_TRUE(spinUntil([&] { return controller->people().customers.value().size() == 1; }));
    settle();
    EXPECT_FALSE(hasText(view.get(), "Loading customers..."));
}

TEST_F(CustomersViewTest, CsvTextQuotesFieldsAndWritesTwoDecimals)
{
    // Each record has its own trouble for a CSV file: quotes, a comma and a line feed inside a
    // field, a phone that begins with a plus sign, missing texts, and an amount that is not a
    // number.
    const QList<RestaurantCustomer> list = {
        {.id = "1", .name = "Ravi \"RK\" Kumar", .phone = "+91 98", .email = "", .totalOrders = 2, .totalSpent = 1234.5,
         .deliveryAddress = "12, MG Road\nBengaluru"},
        {.id = "2", .name = "Zero", .totalSpent = 0},
        {.id = "3", .name = "Odd", .totalSpent = std::nan("")},
    };
    // Text fields are quoted, with inner quotes doubled, and numbers are not. The phone gets an
    // apostrophe in front so that a spreadsheet takes it as text. The line feed in the address
    // stays inside its quotes, so one customer may take up two lines of the file.
    EXPECT_EQ(RestaurantCustomersView::csvText(list),
              "S.No,Customer Name,Phone,Email,Total Orders,Total Spent,Address\n"
              "1,\"Ravi \"\"RK\"\" Kumar\",\"'+91 98\",\"\",2,1234.50,\"12, MG Road\nBengaluru\"\n" // not a formula
              "2,\"Zero\",\"\",\"\",0,0.00,\"\"\n"
              "3,\"Odd\",\"\",\"\",0,NaN,\"\"\n");
}

TEST_F(CustomersViewTest, ExportWritesEveryMatchAcrossPagesOrSaysThereIsNothing)
{
    // Points HOME to a temporary folder before anything is exported, and puts the old value back
    // when the test ends, also when an ASSERT leaves it early. Made later, the export would go to
    // the real Downloads folder.
    Downloads downloads;
    serveNumbered(30);
    open(1000, 30);
    type(QStringLiteral("nobody"));
    view->findChild<QPushButton *>("exportButton")->click();
    settle();
    EXPECT_EQ(lastToastText(), "No customers to export");
    EXPECT_TRUE(downloads.files().isEmpty());

    type(QStringLiteral("guest")); // 30 matches over two pages
    view->findChild<QPushButton *>("exportButton")->click();
    // The file and the message are waited for one after the other: the file can be listed before
    // the message is shown, and the message contains the file's name, which has to be read first.
    ASSERT_TRUE(spinUntil([&] { return downloads.files().size() == 1; }));
    const QString name = downloads.files().first();
    EXPECT_TRUE(QRegularExpression("^restaurant_customers_\\d{8}_\\d{6}\\.csv$").match(name).hasMatch()) << name.toStdString();
    ASSERT_TRUE(spinUntil([&] { return lastToastText() == "Downloaded to Downloads/" + name; }));
    const QStringList lines = downloads.read(name).split('\n');
    ASSERT_EQ(lines.size(), 32); // header, 30 lines, the empty rest after the last line feed
    EXPECT_TRUE(lines[30].startsWith("30,\"Guest 30\""));
    EXPECT_EQ(lines[31], "");
}

TEST_F(CustomersViewTest, AddDialogRequiresNameAndPhoneThenClosesAndSends)
{
    serveCustomers(Json::array());
    backend.on("POST", "/api/v1/customers", FixtureReply::json(R"({"status": true})"));
    open(1000, 0);
    view->findChild<QPushButton *>("addCustomerButton")->click();
    settle();
    auto *dialog = openDialog("addCustomerDialog");
    ASSERT_TRUE(dialog);
    // A name of blanks counts as no name. The phone is valid here, so the message can only be due
    // to the name.
    dialog->findChild<QLineEdit *>("nameField")->setText("   ");
    dialog->findChild<QLineEdit *>("phoneField")->setText("+91 98450 12345");
    clickIn(dialog, "saveButton");
    settle();
    EXPECT_EQ(lastToastText(), "Name and phone are required");
    EXPECT_EQ(openDialog("addCustomerDialog"), dialog);
    EXPECT_EQ(dialog->findChild<QLineEdit *>("phoneField")->text(), "+91 98450 12345");

    // What is not a phone number or an e-mail address is refused before anything is sent.
    dialog->findChild<QLineEdit *>("nameField")->setText("  Meera ");
    // Each row has one wrong field: letters instead of a number, a number that is too short, and
    // then a good phone with a bad e-mail address, which shows that the e-mail is checked as well.
    const struct {
        const char *phone, *email, *message;
    } refused[] = {
        {"call-me-maybe", "", "Please enter a valid phone number"},
        {"12", "", "Please enter a valid phone number"},
        {"+91 98450 12345", "not-an-email", "Please enter a valid email address"},
    };
    for (const auto &r : refused) {
        dialog->findChild<QLineEdit *>("phoneField")->setText(r.phone);
        dialog->findChild<QLineEdit *>("emailField")->setText(r.email);
        clickIn(dialog, "saveButton");
        settle();
        EXPECT_EQ(lastToastText(), r.message) << r.phone << " " << r.email;
        EXPECT_EQ(openDialog("addCustomerDialog"), dialog);
    }
    // Counted after four refused presses of the button, so none of them reached the backend. The
    // accepted save below can then wait for a count of exactly 1.
    EXPECT_EQ(backend.count("POST", "/api/v1/customers"), 0);

    dialog->findChild<QLineEdit *>("phoneField")->setText("+91 98450 12345");
    dialog->findChild<QLineEdit *>("emailField")->clear();
    clickIn(dialog, "saveButton");
    ASSERT_TRUE(spinUntil([&] { return backend.count("POST", "/api/v1/customers") == 1; }));
    ASSERT_TRUE(spinUntil([&] { return openDialog("addCustomerDialog") == nullptr; })); // closed once accepted
    // The name is trimmed, and the phone is split into the dialling code 91 and the number without
    // its spaces. The emptied e-mail is left out of a new customer, unlike in an edit, where it is
    // sent as an empty text.
    EXPECT_TRUE(jsonEquals(backend.last("POST", "/api/v1/customers")->json(),
                           R"({"name": "Meera", "phone": "9845012345", "phone_code": "91"})"));
    ASSERT_TRUE(spinUntil([&] { return lastToastText() == "Meera added to customers"; }));
}

// The store answers what came of the save and shows nothing; the dialog says
// it and keeps what was typed.
TEST_F(CustomersViewTest, TheAddDialogSaysWhatCameOfItsSaveAndKeepsWhatWasTyped)
{
    serveCustomers(Json::array());
    open(1000, 0);
    view->findChild<QPushButton *>("addCustomerButton")->click();
    settle();
    QPointer<QWidget> dialog = openDialog("addCustomerDialog");
    ASSERT_TRUE(dialog);
    dialog->findChild<QLineEdit *>("nameField")->setText("Meera");
    dialog->findChild<QLineEdit *>("phoneField")->setText("+91 98450 12345");
    auto *save = dialog->findChild<QPushButton *>("saveButton");
    // The number of list loads before any save. A save that was refused, or answered after a
    // sign-out, must leave it unchanged, since the list has no reason to be fetched again.
    const int listLoads = backend.count("GET", "/api/v1/customers");

    struct Row {
        const char *name;
        std::function<void()> arrange;
        QString toast; // the error the dialog shows; "" none
        bool startsWith = false;
    };
    // In the first case the backend gives both a general message and one for the phone field, and
    // the dialog must show the more exact one. In the second there is no answer at all; only the
    // start of the text is compared, as the rest depends on the system's own words.
    const QList<Row> rows = {
        {"refused with the phone's own words",
         [&] {
             backend.on("POST", "/api/v1/customers",
                        FixtureReply::json(R"({"status": false, "message": "Invalid", "errors": {"phone": ["Phone already used"]}})",
                                           422));
         },
         "Phone already used"},
        {"no connection", [&] { AppSettings::setBackendBaseUrl(FixtureBackend::closedBaseUrl()); }, "Connection error: ",
         true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        row.arrange();
        notice::clearHistory();
        clickIn(dialog, "saveButton");
        // An enabled button alone could also be the state before the save began, and the message
        // alone does not show that the dialog can be used again, so both are awaited.
        ASSERT_TRUE(spinUntil([&] { return save->isEnabled() && !notice::history().isEmpty(); }));
        const auto told = notice::history();
        ASSERT_EQ(told.size(), 1) << told.last().text.toStdString();
        EXPECT_EQ(told.first().kind, ToastKind::error);
        if (row.startsWith)
            EXPECT_TRUE(told.first().text.startsWith(row.toast)) << told.first().text.toStdString();
        else
            EXPECT_EQ(told.first().text, row.toast);
        EXPECT_EQ(openDialog("addCustomerDialog"), dialog.data());
        EXPECT_EQ(dialog->findChild<QLineEdit *>("nameField")->text(), "Meera");
        EXPECT_EQ(dialog->findChild<QLineEdit *>("phoneField")->text(), "+91 98450 12345");
        // Puts the address back after the case without a connection; the save after the loop needs
        // the scripted backend again.
        AppSettings::setBackendBaseUrl(backend.baseUrl());
    }
    EXPECT_EQ(backend.count("GET", "/api/v1/customers"), listLoads) << "nothing taken, nothing reloaded";

    // Taken, but answered after a sign-out: nothing is said and nothing reloaded.
    backend.on("POST", "/api/v1/customers", FixtureReply::json(R"({"status": true})"));
    auto held = backend.hold("POST", "/api/v1/customers");
    clickIn(dialog, "saveButton");
    ASSERT_TRUE(held.waitForRequest());
    // The sign-out comes after the request has left and before its answer. The messages are
    // cleared after it, so whatever is found below came with the answer.
    controller->resetScopedState();
    notice::clearHistory();
    held.release();
    // The dialog has to finish its save even when the answer belongs to an ended session. The
    // enabled button marks that moment, and only then do the checks for silence and an empty store
    // mean anything.
    ASSERT_TRUE(spinUntil([&] { return save->isEnabled(); }));
    EXPECT_TRUE(notice::history().isEmpty()) << lastToastText().toStdString();
    EXPECT_EQ(backend.count("GET", "/api/v1/customers"), listLoads);
    EXPECT_TRUE(controller->people().customers.value().isEmpty());
}

TEST_F(CustomersViewTest, EditKeepsTheCurrentNameWhenEmptiedAndClearsAnEmptiedEmail)
{
    serveCustomers(Json::array({Json{{"id", 7}, {"name", "Kiran"}, {"phone", "9988776655"}, {"email", "k@x.in"},
                                     {"delivery_address", "Lane 4"}}}));
    backend.on("PUT", "/api/v1/customers/7", FixtureReply::json(R"({"status": true})"));
    open(1000, 1);
    rows().first()->findChild<QPushButton *>("updateChip")->click();
    settle();
    auto *dialog = openDialog("editCustomerDialog");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->findChild<QLineEdit *>("emailField")->text(), "k@x.in");
    EXPECT_EQ(dialog->findChild<QPlainTextEdit *>("addressField")->toPlainText(), "Lane 4");
    dialog->findChild<QLineEdit *>("nameField")->clear();
    dialog->findChild<QLineEdit *>("emailField")->clear();
    clickIn(dialog, "saveButton");
    ASSERT_TRUE(spinUntil([&] { return backend.count("PUT", "/api/v1/customers/7") == 1; }));
    // The two emptied fields are treated differently: a customer must have a name, so the old one
    // is sent again, while the empty e-mail is sent as "" so that the backend removes it. The
    // record had no dialling code, and 91 goes out for it.
    EXPECT_TRUE(jsonEquals(backend.last("PUT", "/api/v1/customers/7")->json(),
                           R"({"name": "Kiran", "phone": "9988776655", "phone_code": "91", "email": "",
                               "delivery_address": "Lane 4"})"));
}

TEST_F(CustomersViewTest, DiallingCodesGoBackAsStoredAndATypedCodeIsTaken)
{
    // An unchanged edit sends the stored code back; an unlisted one is an
    // entry of its own; none stored is +91.
    const struct {
        int id;
        const char *phone;
        // The dialling code in the record; no value means that the record has no phone_code key at
        // all, which is not the same as an empty one.
        std::optional<const char *> stored;
        const char *shown;
        // What an unchanged save must send. The plus sign is added for the picker only: a stored
        // "44" shows as "+44" and goes back as "44", while a stored "+1" keeps its sign.
        const char *sent;
    } edits[] = {
        {23, "7700900123", "44", "+44", "44"},
        {24, "1712345678", "880", "+880", "880"},
        {25, "2025550143", "+1", "+1", "+1"},
        {26, "9845012345", std::nullopt, "+91", "91"},
    };
    Json list = Json::array();
    for (const auto &e : edits) {
        Json c = customerJson(e.id, QStringLiteral("Guest %1").arg(e.id), QString::fromLatin1(e.phone));
        if (e.stored)
            c["phone_code"] = *e.stored;
        list.push_back(c);
    }
    serveCustomers(list);
    backend.on("POST", "/api/v1/customers", FixtureReply::json(R"({"status": true})"));
    open(1000, int(std::size(edits)));
    for (const auto &e : edits) {
        const QString path = QStringLiteral("/api/v1/customers/%1").arg(e.id);
        backend.on("PUT", path, FixtureReply::json(R"({"status": true})"));
        ui::HoverRow *row = nullptr;
        // Rows are matched by the end of the phone text, since a dialling code may stand in front
        // of the number. This works because no number in the table above is the ending of another.
        for (auto *r : rows())
            if (r->findChild<QLabel *>("customerPhone")->text().endsWith(QString::fromLatin1(e.phone)))
                row = r;
        ASSERT_TRUE(row) << e.id;
        // The list shows the number with its dialling code, as stored.
        const QString code = e.stored ? QString::fromLatin1(*e.stored).remove(QLatin1Char('+')) : QString();
        // The list shows only what is stored: "+44 7700900123" for the first customer, but the
        // bare "9845012345" for the last, although the dialog of that one offers +91.
        EXPECT_EQ(row->findChild<QLabel *>("customerPhone")->text(),
                  code.isEmpty() ? QString::fromLatin1(e.phone) : QStringLiteral("+%1 %2").arg(code, QString::fromLatin1(e.phone)));
        row->findChild<QPushButton *>("updateChip")->click();
        settle();
        auto *dialog = openDialog("editCustomerDialog");
        ASSERT_TRUE(dialog) << e.id;
        EXPECT_EQ(dialog->findChild<QComboBox *>("codePicker")->currentText(), QString::fromLatin1(e.shown)) << e.id;
        clickIn(dialog, "saveButton");
        ASSERT_TRUE(spinUntil([&] { return backend.count("PUT", path) == 1; })) << e.id;
        const Json body = backend.last("PUT", path)->json();
        EXPECT_EQ(body["phone"], e.phone) << e.id;
        EXPECT_EQ(body["phone_code"], e.sent) << e.id;
        // The next round looks up a dialog of the same name, so this one must be gone first, or
        // the checks would read the customer before.
        ASSERT_TRUE(spinUntil([&] { return openDialog("editCustomerDialog") == nullptr; }));
    }

    // Added with the code typed in front: +44 is selected, the rest is the number.
    view->findChild<QPushButton *>("addCustomerButton")->click();
    settle();
    auto *dialog = openDialog("addCustomerDialog");
    ASSERT_TRUE(dialog);
    dialog->findChild<QLineEdit *>("nameField")->setText("Olivia");
    // Typed key by key, not set in one go, so the field passes through each state a user's typing
    // makes and emits textEdited, which setText does not.
    QTest::keyClicks(dialog->findChild<QLineEdit *>("phoneField"), "+44 7700 900123");
    EXPECT_EQ(dialog->findChild<QComboBox *>("codePicker")->currentText(), "+44");
    clickIn(dialog, "saveButton");
    ASSERT_TRUE(spinUntil([&] { return backend.count("POST", "/api/v1/customers") == 1; }));
    EXPECT_TRUE(jsonEquals(backend.last("POST", "/api/v1/customers")->json(),
                           R"({"name": "Olivia", "phone": "7700900123", "phone_code": "44"})"));
}

TEST_F(CustomersViewTest, DeleteOfTheOnlyCustomerOnTheLastPageShowsThePageBefore)
{
    // Customer 21 is alone on page 2. Once it is deleted the 20 left fit on one page, and the view
    // must step back instead of staying on a page that no longer exists.
    serveNumbered(21);
    backend.on("DELETE", "/api/v1/customers/21", FixtureReply::json(R"({"status": true})"));
    open(1000, 21);
    view->pagerBar()->nextButton()->click();
    settle();
    ASSERT_EQ(rows().size(), 1);
    rows().first()->findChild<QPushButton *>("deleteChip")->click();
    settle();
    auto *dialog = openDialog("deleteCustomerDialog");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->findChild<QLabel *>("dialogMessage")->text(),
              "Are you sure you want to delete \"Guest 21\"? This action cannot be undone.");
    clickIn(dialog, "deleteButton");
    ASSERT_TRUE(spinUntil([&] { return controller->people().customers.value().size() == 20; }));
    settle();
    // The one request is the load made by open, so the row disappeared because the store dropped
    // the customer, not because the list was fetched again.
    EXPECT_EQ(backend.count("GET", "/api/v1/customers"), 1); // removed without a reload
    EXPECT_EQ(lastToastText(), "Guest 21 removed from customers");
    EXPECT_EQ(view->pagerBar()->pageLabel()->text(), "Page 1 of 1");
    EXPECT_EQ(rows().size(), 20);
}

TEST_F(CustomersViewTest, ImportDialogClaimsNoImportAndNoDownload)
{
    serveCustomers(Json::array({customerJson(1, "A")}));
    open(1000, 1);
    view->findChild<QPushButton *>("importButton")->click();
    settle();
    auto *dialog = openDialog("customerImportDialog");
    ASSERT_TRUE(dialog);
    // It offers nothing it cannot do: a plain note and a way out.
    EXPECT_TRUE(hasText(dialog, "Import is not available on this terminal"));
    EXPECT_FALSE(hasText(dialog, "Download Sample File (customers.xlsx)"));
    // Searched inside the dialog only; the page behind it has a button of the same name, the one
    // that opened this dialog.
    EXPECT_EQ(dialog->findChild<QPushButton *>("importButton"), nullptr);
    clickIn(dialog, "closeWideButton");
    settle();
    EXPECT_EQ(openDialog("customerImportDialog"), nullptr);
    EXPECT_TRUE(notice::history().isEmpty());
    EXPECT_EQ(backend.count("GET", "/api/v1/customers"), 1);
}

TEST_F(CustomersViewTest, OrderHistoryShowsSummaryAndFetchedOrdersOrTheRecordsOwn)
{
    // The first customer has figures and an order of its own in the record, the second has
    // neither. The history of the first is answered by the backend, so the record's order 90 must
    // not appear among the two cards below.
    serveCustomers(Json::array({
        Json{{"id", 5}, {"name", "Dev"}, {"total_orders", 3}, {"total_spent", 1000}, {"address", "Flat 2, Indiranagar"},
             {"orders", Json::array({Json{{"id", 90}, {"order_number", "90"}}})}},
        Json{{"id", 6}, {"name", "Nil"}, {"total_orders", 0}, {"total_spent", 0}},
    }));
    // The first order has every text ready to show, the second almost none, which makes the card
    // build its number from the id and its time from the plain date.
    backend.on("GET", "/api/v1/customers/5/orders",
               FixtureReply::json(R"({"status": true, "orders": [
                   {"id": 11, "show_formatted_order_number": "Order #11", "status": "Paid", "order_status": "Cancelled",
                    "total": 250, "items_count": 2, "table_code": "T4", "formatted_date_time": "05 Mar, 02:30 PM"},
                   {"id": 12, "status": "unpaid", "order_status": "preparing", "items_count": 0,
                    "date_time": "2026-03-05T14:30:00"}]})"));
    backend.on("GET", "/api/v1/customers/6/orders", FixtureReply::json(R"({"status": true, "orders": []})"));
    open(1000, 2);
    // Held so that the dialog can be read while its orders are still on the way: the loading text
    // must be there, and the figures at the top must not wait for the answer.
    auto history = backend.hold("GET", "/api/v1/customers/5/orders");
    rows()[0]->clicked();
    ASSERT_TRUE(history.waitForRequest());
    settle();
    auto *dialog = openDialog("customerOrdersDialog");
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(hasText(dialog, "Loading orders for Dev..."));
    QStringList stats;
    for (auto *l : dialog->findChildren<QLabel *>("statValue"))
        stats << l->text();
    // These come from the customer's record, not from the orders: 3 orders, 1000 spent, and the
    // average 1000 / 3 = 333.33. The backend's history lists only two orders, so counting those
    // would give other figures.
    EXPECT_EQ(stats, QStringList({"3", "₹1,000.00", "₹333.33"}));
    history.release();
    ASSERT_TRUE(spinUntil([&] { return dialog->findChildren<QFrame *>("orderCard").size() == 2; }));
    grabToPng(view.get(), "customers_order_history");
    const auto cardsShown = dialog->findChildren<QFrame *>("orderCard");
    const QStringList first = texts(cardsShown[0]);
    // "via pos" and "dine_in" do not occur in the answer; they are what the card shows when an
    // order names neither its source nor its type.
    for (const char *t : {"Order #11", "05 Mar, 02:30 PM", "₹250.00", "PAID", "CANCELLED", "T4", "2 Items", "via pos",
                          "dine_in"})
        EXPECT_TRUE(first.contains(t)) << t;
    const QStringList second = texts(cardsShown[1]);
    EXPECT_TRUE(second.contains("Order #12")); // the reader falls back on the id
    EXPECT_TRUE(second.contains("UNPAID"));
    // A bare time is written as every screen writes one, not as the backend sent it.
    EXPECT_TRUE(second.contains(dateTimeLabel(QDateTime(QDate(2026, 3, 5), QTime(14, 30))))) << second.join('|').toStdString();
    EXPECT_FALSE(second.join('|').contains("items"));
    clickIn(dialog, "closeWideButton");
    settle();

    rows()[1]->clicked();
    settle();
    dialog = openDialog("customerOrdersDialog");
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(spinUntil([&] { return dialog->findChild<QFrame *>("ordersEmpty") != nullptr; }));
    EXPECT_TRUE(hasText(dialog, "No orders recorded yet"));
    stats.clear();
    for (auto *l : dialog->findChildren<QLabel *>("statValue"))
        stats << l->text();
    // With no orders there is no average, so a dash stands where a division by zero would be.
    EXPECT_EQ(stats, QStringList({"0", "₹0.00", "—"}));
}

TEST_F(CustomersViewTest, AHistoryAnsweredAfterItsDialogClosedLeavesTheNextOneAlone)
{
    serveCustomers(Json::array({Json{{"id", 5}, {"name", "Dev"}}, Json{{"id", 6}, {"name", "Nil"}}}));
    backend.on("GET", "/api/v1/customers/5/orders",
               FixtureReply::json(R"({"status": true, "orders": [{"id": 11}, {"id": 12}]})"));
    backend.on("GET", "/api/v1/customers/6/orders", FixtureReply::json(R"({"status": true, "orders": []})"));
    open(1000, 2);
    // Keeps the first customer's history on its way while that dialog is closed and the next one
    // opened.
    auto history = backend.hold("GET", "/api/v1/customers/5/orders");
    rows()[0]->clicked();
    ASSERT_TRUE(history.waitForRequest());
    QPointer<OverlayDialog> first = openDialog("customerOrdersDialog");
    ASSERT_TRUE(first);
    clickIn(first, "closeWideButton");
    // Waits until the first dialog is really destroyed, not just closed, so that the late answer
    // finds its dialog gone.
    ASSERT_TRUE(spinUntil([&] { return first.isNull(); }));

    rows()[1]->clicked();
    ASSERT_TRUE(spinUntil([&] { return openDialog("customerOrdersDialog") != nullptr; }));
    auto *second = openDialog("customerOrdersDialog");
    // The second dialog must have its final state before the late answer is released; otherwise
    // its own load could cover up what the wrong answer did to it.
    ASSERT_TRUE(spinUntil([&] { return second->findChild<QFrame *>("ordersEmpty") != nullptr; }));
    history.release();
    settle();
    ASSERT_EQ(openDialog("customerOrdersDialog"), second);
    EXPECT_TRUE(second->findChildren<QFrame *>("orderCard").isEmpty());
    EXPECT_TRUE(hasText(second, "No orders recorded yet"));
}

TEST_F(CustomersViewTest, OrderHistoryFallsBackOnTheOrdersOfTheRecord)
{
    // Both number fields of the order are empty, not missing, so the card has to fall back on the
    // id and shows "#90".
    serveCustomers(Json::array({Json{{"id", 5}, {"name", "Dev"},
                                     {"orders", Json::array({Json{{"id", 90}, {"order_number", ""}, {"show_formatted_order_number", ""}}})}}}));
    // The answer arrives as a normal reply whose status is false, and it has to count as a failed
    // load all the same.
    backend.on("GET", "/api/v1/customers/5/orders", FixtureReply::json(R"({"status": false})"));
    open(1000, 1);
    rows()[0]->clicked();
    settle();
    auto *dialog = openDialog("customerOrdersDialog");
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(spinUntil([&] { return dialog->findChildren<QFrame *>("orderCard").size() == 1; }));
    EXPECT_TRUE(hasText(dialog->findChild<QFrame *>("orderCard"), "#90"));
    // The load failed: the record's orders are shown under a banner that says so.
    EXPECT_TRUE(dialog->findChild<QWidget *>("staleListBanner"));
    EXPECT_FALSE(dialog->findChild<QWidget *>("loadFailedState"));
}

// What the history shows for each way its load ends: the orders, the empty
// note only when the backend listed none, the failed state with its reason
// and Retry when the load failed (never "No orders recorded yet"), and
// nothing new for an answer of an earlier session. None of them toasts.
TEST_F(CustomersViewTest, OrderHistoryTellsAFailedLoadFromNoOrders)
{
    const QString path = QStringLiteral("/api/v1/customers/6/orders");
    // One way for the load to end and the one part of the dialog it must lead to. serve is called
    // after the customer list is in, so a cut connection or a refusal hits the history and not the
    // page itself.
    struct Case {
        const char *name;
        std::function<void()> serve;
        const char *shows;  // "orderCard", "ordersEmpty", "loadFailedState" or "ordersLoading"
        QString reason = {}; // the failed state's reason
        bool signOutMeanwhile = false;
    };
    const Case cases[] = {
        {"orders", [&] { backend.on("GET", path, FixtureReply::json(R"({"status": true, "orders": [{"id": 11}]})")); },
         "orderCard"},
        {"none", [&] { backend.on("GET", path, FixtureReply::json(R"({"status": true, "orders": []})")); },
         "ordersEmpty"},
        {"refused",
         [&] { backend.on("GET", path, FixtureReply::json(R"({"status": false, "message": "Customer not found"})", 404)); },
         "loadFailedState", QStringLiteral("Customer not found")},
        {"no connection", [] { AppSettings::setBackendBaseUrl(FixtureBackend::closedBaseUrl()); }, "loadFailedState"},
        {"answered after a sign-out",
         [&] { backend.on("GET", path, FixtureReply::json(R"({"status": true, "orders": [{"id": 11}]})")); },
         "ordersLoading", {}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the case without a connection before the page loads its customers again. The
        // reset after it also clears the store of the session that the case before left.
        AppSettings::setBackendBaseUrl(backend.baseUrl());
        controller->resetScopedState();
        serveCustomers(Json::array({Json{{"id", 6}, {"name", "Nil"}}}));
        open(1000, 1);
        c.serve();
        notice::clearHistory();
        // Filled only in the sign-out case, and before the click, as the request would otherwise
        // be answered at once. The same variable decides below which way of waiting applies.
        std::optional<HeldReplies> held;
        if (c.signOutMeanwhile)
            held = backend.hold("GET", path);
        rows()[0]->clicked();
        ASSERT_TRUE(spinUntil([&] { return openDialog("customerOrdersDialog") != nullptr; }));
        QPointer<OverlayDialog> dialog = openDialog("customerOrdersDialog");
        if (held) {
            ASSERT_TRUE(held->waitForRequest());
            controller->resetScopedState(); // signed out meanwhile
            held->release();
            // After a sign-out the loading part stays where it is, so waiting for it to go, as the
            // other cases do, would run into the time limit. The idle network shows that the
            // answer has come in.
            ASSERT_TRUE(spinUntil([&] { return networkIdle(); }));
            settle();
        } else {
            ASSERT_TRUE(spinUntil([&] { return !dialog->findChild<QWidget *>("ordersLoading"); }));
        }
        // Checks each part both ways: the expected one must exist and the other three must not, so
        // a dialog that shows an order card and the empty note together fails.
        for (const char *part : {"orderCard", "ordersEmpty", "loadFailedState", "ordersLoading"})
            EXPECT_EQ(dialog->findChild<QWidget *>(part) != nullptr, qstrcmp(part, c.shows) == 0) << part;
        if (auto *failed = dialog->findChild<QWidget *>("loadFailedState")) {
            auto labelText = [failed](const char *name) {
                auto *label = failed->findChild<QLabel *>(name);
                return label ? label->text() : QString();
            };
            EXPECT_EQ(labelText("stateTitle"), QStringLiteral("Could not load orders"));
            // Only the refusal by the backend has a fixed text. Without a connection the words
            // come from the system, so there it is enough that some reason is given.
            if (!c.reason.isEmpty())
                EXPECT_EQ(labelText("stateMessage"), c.reason);
            else
                EXPECT_FALSE(labelText("stateMessage").isEmpty());
        }
        EXPECT_FALSE(hasText(dialog, "No orders recorded yet") && qstrcmp(c.shows, "ordersEmpty") != 0);
        EXPECT_TRUE(notice::history().isEmpty());
        clickIn(dialog, "closeWideButton");
        // The dialog must be destroyed before the next round, which looks for one of the same
        // name.
        ASSERT_TRUE(spinUntil([&] { return dialog.isNull(); }));
    }

    // Retry asks again; the orders that come this time replace the failed state.
    AppSettings::setBackendBaseUrl(backend.baseUrl());
    open(1000, 1);
    // Counting starts again here, so the 2 at the end is made up of the refused load and the one
    // that Retry starts.
    backend.clearRequests();
    backend.on("GET", path, FixtureReply::json(R"({"status": false, "message": "Customer not found"})", 404));
    rows()[0]->clicked();
    ASSERT_TRUE(spinUntil([&] { return openDialog("customerOrdersDialog") != nullptr; }));
    auto *dialog = openDialog("customerOrdersDialog");
    ASSERT_TRUE(spinUntil([&] { return dialog->findChild<QWidget *>("loadFailedState") != nullptr; }));
    // The good answer is put in place after the failure is on the screen and before Retry is
    // pressed. Any earlier, the first load could succeed and there would be nothing to retry.
    backend.on("GET", path, FixtureReply::json(R"({"status": true, "orders": [{"id": 11}, {"id": 12}]})"));
    ASSERT_TRUE(clickIn(dialog->findChild<QWidget *>("loadFailedState"), QStringLiteral("stateAction")));
    ASSERT_TRUE(spinUntil([&] { return dialog->findChildren<QFrame *>("orderCard").size() == 2; }));
    EXPECT_FALSE(dialog->findChild<QWidget *>("loadFailedState"));
    EXPECT_EQ(backend.count("GET", path), 2);
}

TEST_F(CustomersViewTest, OnlyWritesPictures)
{
    // Writes the page and the add dialog as pictures and compares nothing. The records leave gaps
    // for the eye to check: the second has no e-mail, the third neither name nor phone, and the
    // first no orders and nothing spent.
    Json list = Json::array();
    const char *names[] = {"Asha Rao", "Ravi Kumar", "", "Meera Iyer", "Dev Patel"};
    for (int i = 0; i < 5; ++i)
        list.push_back(Json{{"id", i + 1}, {"name", names[i]}, {"phone", i == 2 ? "" : "98450 1234" + std::to_string(i)},
                            {"email", i == 1 ? "" : "guest" + std::to_string(i) + "@spice.example"},
                            {"total_orders", i * 3}, {"total_spent", 1250.5 * i}});
    serveCustomers(list);
    open(1100, 5);
    grabToPng(view.get(), "customers_1100");
    // 420 pixels is below the limit of 600, so this picture shows the cards; the width is then set
    // back for the dialog over the table.
    view->resize(420, 1100);
    settle();
    grabToPng(view.get(), "customers_420");
    view->resize(1100, 800);
    settle();
    view->findChild<QPushButton *>("addCustomerButton")->click();
    settle();
    grabToPng(view.get(), "customers_add_dialog");
}

} // namespace
} // namespace dinevo::test
