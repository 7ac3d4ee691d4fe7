// Payments and due payments: search, paging, serials, layouts, the CSV file,
// urgency labels and colours, chips, and the bill sheet hand-over.

#include "customers_fixture.h"
#include "restaurant/controllers/stores/session_store.h"
#include "restaurant/controllers/stores/kitchen_store.h"

#include "platform/clock.h"
#include "platform/formatting.h"
#include "platform/loading_overlay.h"
#include "restaurant/views/billing/order_bill_opener.h"
#include "restaurant/views/payments/restaurant_due_payments_view.h"
#include "restaurant/views/payments/restaurant_payments_view.h"
#include "restaurant/views/billing/order_bill_sheet.h"
#include "screens/shell_pages.h"
#include "shell/account_dialogs.h"
#include "widgets/elided_label.h"
#include "restaurant/controllers/stores/money_store.h"

#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>
#include <QTimeZone>

namespace dinevo::test {
namespace {

// Tests the payments and due payments screens with scripted replies or records placed straight in
// the money store. The shared base swaps the bill sheet opener for a recorder, so that opening a
// row adds a request to a list the test can inspect and whose update callback it can run. The
// payments tests script a reply, open the view and wait for its load; the dues tests pin the
// clock, fill the store and then build the view. After a search, click or resize, the tests let
// the event loop settle before reading widgets again.
class PaymentsFixture : public CustomersFixture {
protected:
    void SetUp() override
    {
        CustomersFixture::SetUp();
        OrderBillOpener::setOpener([this](QWidget *, OrderBillRequest request) { opened << request; });
    }
    void TearDown() override
    {
        // The recorder captures this fixture, so it has to be removed before the fixture is
        // destroyed. An empty opener brings back the real bill sheet.
        OrderBillOpener::setOpener({});
        CustomersFixture::TearDown();
    }
    // Texts come back in the order findChildren meets the labels, which the tests read as the
    // order of the rows on screen.
    static QStringList labelsNamed(const QWidget *root, const QString &name)
    {
        QStringList out;
        for (auto *l : root->findChildren<QLabel *>(name))
            out << l->text();
        return out;
    }
    QList<OrderBillRequest> opened;
};

// ---------------------------------------------------------------------------
// Payments
// ---------------------------------------------------------------------------

Json paymentJson(int i, const QString &method = "cash", const QString &number = {}, const QString &txn = {})
{
    // Values follow from i so that expectations can be worked out: payment 7 belongs to order 107
    // and has the amount 703.5. Without a number given, the order is called ORD-7.
    Json p = {{"id", i}, {"order_id", 100 + i}, {"order_number", (number.isEmpty() ? QString("ORD-%1").arg(i) : number).toStdString()},
              {"amount", 100.5 * i}, {"payment_method", method.toStdString()}, {"created_at", "2025-03-05T14:30:00+05:30"}};
    // Without a transaction the key is left out altogether, rather than sent as an empty string.
    if (!txn.isEmpty())
        p["transaction_id"] = txn.toStdString();
    return p;
}

class PaymentsViewTest : public PaymentsFixture {
protected:
    void serve(const Json &list)
    {
        backend.on("GET", "/api/v1/payments", FixtureReply::json(Json{{"success", true}, {"data", list}}));
    }
    void serveNumbered(int n)
    {
        Json list = Json::array();
        for (int i = 1; i <= n; ++i)
            list.push_back(paymentJson(i));
        serve(list);
    }
    void open(int width, int expected)
    {
        view = std::make_unique<RestaurantPaymentsView>(controller->money(), BillingStores{controller->pos(), controller->kitchen(), controller->session()});
        showAt(view.get(), width, 900);
        // Building the view starts the load. Waiting for both the cleared loading flag and the
        // expected size keeps the test from reading rows while the reply is still being handled.
        EXPECT_TRUE(spinUntil([&] {
            return !controller->money().isPaymentsLoading.value() && controller->money().payments.value().size() == expected;
        }));
        settle();
    }
    QList<ui::HoverRow *> rows() const { return view->findChildren<ui::HoverRow *>("paymentRow"); }
    void goTo(int page)
    {
        // The bar is fetched afresh each round because a page change may rebuild it, and it can be
        // null in the card layout. The target must be an existing page, since the loop ends only
        // once the bar reports it.
        while (view->pagerBar() && view->pagerBar()->page().page < page) {
            view->pagerBar()->nextButton()->click();
            settle();
        }
    }
    std::unique_ptr<RestaurantPaymentsView> view;
};

TEST_F(PaymentsViewTest, PagesCountSerialsDownFromTheTotal)
{
    serveNumbered(45);
    open(1000, 45);
    ASSERT_TRUE(view->isTableLayout());
    EXPECT_EQ(view->pagerBar()->summaryLabel()->text(), "Showing 1-20 of 45 payments");
    EXPECT_EQ(view->pagerBar()->pageLabel()->text(), "Page 1 of 3");
    EXPECT_FALSE(view->pagerBar()->previousButton()->isEnabled());
    // Serials run down from the total: the first of 45 rows is 45 and the twentieth is 45 - 19 =
    // 26. The last page holds the remaining five, ending at 1.
    const QStringList first = labelsNamed(view.get(), "serial");
    EXPECT_EQ(first.first(), "45");
    EXPECT_EQ(first.last(), "26");
    goTo(3);
    EXPECT_EQ(labelsNamed(view.get(), "serial"), QStringList({"5", "4", "3", "2", "1"}));
    EXPECT_FALSE(view->pagerBar()->nextButton()->isEnabled());
    // Page 3 starts at index 40, which is payment 41, and 41 * 100.5 = 4120.5.
    EXPECT_EQ(labelsNamed(view.get(), "amount").first(), "₹4,120.50"); // two decimals, grouped
    EXPECT_EQ(labelsNamed(view.get(), "date").first(), "05 Mar 2025");
    EXPECT_EQ(labelsNamed(view.get(), "time").first(), "02:30 PM");

    // The list shrinks to one page: page 1 shows, the stored page stays.
    auto list = controller->money().payments.value();
    list = list.mid(0, 3);
    // Assigning the list in the store is enough to make the view redraw; no request is involved.
    controller->money().payments = list;
    settle();
    // The view keeps the page that was asked for, and only the page drawn is clamped: three rows
    // fill one page, so the bar says 1 of 1 while currentPage() still says 3.
    EXPECT_EQ(view->currentPage(), 3);
    EXPECT_EQ(view->pagerBar()->pageLabel()->text(), "Page 1 of 1");
    EXPECT_EQ(rows().size(), 3);
}

TEST_F(PaymentsViewTest, EmptyListInBothLayouts)
{
    serve(Json::array());
    // 720 is the narrowest width that still gives the table. One pixel less, below, switches to
    // cards.
    open(720, 0);
    ASSERT_TRUE(view->isTableLayout());
    EXPECT_TRUE(hasText(view.get(), "PAYMENT METHOD"));
    EXPECT_TRUE(hasText(view.get(), "No payment records found"));
    EXPECT_EQ(view->pagerBar()->summaryLabel()->text(), "Showing 0-0 of 0 payments");
    EXPECT_FALSE(view->pagerBar()->nextButton()->isEnabled());
    EXPECT_FALSE(view->pagerBar()->previousButton()->isEnabled());
    view->resize(719, 900);
    settle();
    EXPECT_FALSE(view->isTableLayout());
    EXPECT_TRUE(hasText(view.get(), "No payment records found"));
    // The empty card layout has no pager bar at all, so code shared between the layouts has to
    // allow for null.
    EXPECT_EQ(view->pagerBar(), nullptr);
}

TEST_F(PaymentsViewTest, SearchMatchesNumberMethodLabelAndTransaction)
{
    // Each of the first three payments matches "upi" through a different field: the method, the
    // order number and the transaction. The other two match through none.
    serve(Json::array({paymentJson(1, "UPI"), paymentJson(2, "cash", "UPI-77"), paymentJson(3, "card", {}, "txn_upi_9"),
                       paymentJson(4, "wallet"), paymentJson(5, "cash")}));
    open(1000, 5);
    view->searchField()->setText("  UPI ");
    settle();
    // The query is stored trimmed and in lower case, so the padding and capitals typed above make
    // no difference.
    EXPECT_EQ(view->searchQuery(), "upi");
    EXPECT_EQ(rows().size(), 3);
    view->searchField()->setText("wallet");
    settle();
    ASSERT_EQ(rows().size(), 1);
    EXPECT_EQ(labelsNamed(rows().first(), "methodLabel"), QStringList({"Wallet"}));

    // Keys are matched without regard to case. Cash, card and UPI have colours of their own, while
    // the remaining three share one grey.
    const std::tuple<QString, QString, QRgb> methods[] = {
        {"CASH", "Cash", 0xFF10B981}, {"card", "Card", 0xFF3B82F6},       {"Upi", "UPI", 0xFF8B5CF6},
        {"stripe", "Stripe", 0xFF64748B}, {"RazorPay", "Razorpay", 0xFF64748B}, {"Wallet", "Wallet", 0xFF64748B}};
    for (const auto &[key, text, color] : methods) {
        EXPECT_EQ(paymentMethodLabel(key), text);
        EXPECT_EQ(RestaurantPaymentsView::_methodColor(key), color);
    }
}

TEST_F(PaymentsViewTest, ExportWritesTheFilteredListFromOne)
{
    Downloads downloads;
    Json list = Json::array({paymentJson(1, "upi", "A\"1"), paymentJson(2, "cash")});
    // Only payment 2 is not UPI, so the search further down leaves 24 of the 25. That is more than
    // one page, which shows that the export is not limited to the rows on screen.
    for (int i = 3; i <= 25; ++i)
        list.push_back(paymentJson(i, "upi"));
    serve(list);
    open(1000, 25);
    // With nothing matching, the export must answer with a message instead of writing a file that
    // holds only the header.
    view->searchField()->setText("zzz");
    settle();
    view->findChild<QPushButton *>("exportButton")->click();
    settle();
    EXPECT_EQ(lastToastText(), "No payments to export");

    view->searchField()->setText("upi");
    settle();
    view->findChild<QPushButton *>("exportButton")->click();
    // The click returns before the file is certain to exist, so the test waits for it.
    ASSERT_TRUE(spinUntil([&] { return downloads.files().size() == 1; }));
    const QString name = downloads.files().first();
    EXPECT_TRUE(name.startsWith("restaurant_payments_"));
    const QStringList lines = downloads.read(name).split('\n');
    ASSERT_EQ(lines.size(), 26); // header, 24 payments, the empty rest
    EXPECT_EQ(lines[0], "S.No,Order Number,Amount,Payment Method,Date & Time");
    // Numbering in the file starts at 1 and goes up, unlike the serials on screen. The quote
    // inside A"1 is doubled, and the date is quoted because it contains a comma.
    EXPECT_EQ(lines[1], "1,\"A\"\"1\",100.50,\"UPI\",\"05 Mar 2025, 02:30 PM\"");
    // Payment 2 was filtered out, so payment 25 is the 24th line, with the amount 25 * 100.5 =
    // 2512.5.
    EXPECT_TRUE(lines[24].startsWith("24,\"ORD-25\",2512.50,"));
    ASSERT_TRUE(spinUntil([&] { return lastToastText() == "Downloaded to Downloads/" + name; }));
}

TEST_F(PaymentsViewTest, RowOpensTheBillSheetAndItsCallbackReloads)
{
    // The second payment has no ids and carries its amount as text, so it tests that an incomplete
    // record still gives a row that can be opened.
    serve(Json::array({paymentJson(7, "cash", "#ORD-7"), Json{{"order_number", "X-1"}, {"amount", "50"}}}));
    open(1000, 2);
    rows()[0]->clicked();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].total, 703.5);
    EXPECT_EQ(opened[0].orderId, 107);
    EXPECT_EQ(opened[0].fallbackOrderNumber, "#ORD-7");
    EXPECT_FALSE(opened[0].fallbackCustomer.has_value());
    QTest::mouseClick(rows()[1]->findChild<QLabel *>("orderLink"), Qt::LeftButton);
    // The link sits inside a row that can itself be clicked. A total of two shows that one click
    // on the link opens the order once, not twice.
    ASSERT_EQ(opened.size(), 2);
    // Without an order id the request leaves the field unset rather than passing zero, so the
    // receiver can tell that there is none.
    EXPECT_FALSE(opened[1].orderId.has_value());
    // Counted before the callback runs, so that the load made on opening is not taken for the
    // reload.
    const int loads = backend.count("GET", "/api/v1/payments");
    opened[0].onUpdate();
    ASSERT_TRUE(spinUntil([&] { return backend.count("GET", "/api/v1/payments") == loads + 1; }));
}

TEST_F(PaymentsViewTest, RowOpensTheRealBillSheetByDefault)
{
    serve(Json::array({paymentJson(7, "cash", "#ORD-7")}));
    open(1000, 1);
    // Drops the recorder installed in set-up, so that the click reaches the real sheet.
    OrderBillOpener::setOpener({});
    rows()[0]->clicked();
    ASSERT_TRUE(spinUntil([] { return OrderBillSheet::current() != nullptr; }, 3000));
    // Closes the sheet while the view that opened it still exists, so that it does not stay open
    // into the next test.
    OrderBillSheet::current()->reject();
    settle();
}

TEST_F(PaymentsViewTest, PrintAllHandsThePrinterTheFilteredList)
{
    serve(Json::array({paymentJson(1, "upi"), paymentJson(2, "cash")}));
    open(1000, 2);
    // The history is shared by the whole process. Without clearing it, a text from an earlier test
    // could satisfy the wait below.
    LoadingOverlay::clearHistory();
    // Both payments are loaded, but neither matches, so the message shows that printing goes by
    // the filtered list and not by the held one.
    view->searchField()->setText("nothing like it");
    settle();
    view->findChild<QPushButton *>("printAllButton")->click();
    ASSERT_TRUE(spinUntil([] { return !LoadingOverlay::history().isEmpty(); }, 2000));
    EXPECT_EQ(LoadingOverlay::history().first().text, "No payments available to print");
    LoadingOverlay::dismiss();
}

TEST_F(PaymentsViewTest, HeldListIsShownWhileEveryOpeningReloads)
{
    // Only the order number is set, which is enough to recognise the held payment in the request
    // at the end.
    RestaurantPayment held;
    held.orderNumber = "H-1";
    controller->money().payments = QList<RestaurantPayment>{held};
    // The reload is refused here, so the held list stays on screen.
    backend.on("GET", "/api/v1/payments", FixtureReply::json(R"({"message": "Server busy"})", 503));
    view = std::make_unique<RestaurantPaymentsView>(controller->money(), BillingStores{controller->pos(), controller->kitchen(), controller->session()});
    showAt(view.get(), 480, 800);
    // The count shows that a reload was really tried. Checking the loading flag alone could pass
    // before the request had started.
    ASSERT_TRUE(spinUntil([&] { return backend.count("GET", "/api/v1/payments") == 1 && !controller->money().isPaymentsLoading.value(); }));
    settle();
    EXPECT_EQ(view->findChildren<QFrame *>("paymentCard").size(), 1);
    EXPECT_EQ(labelsNamed(view.get(), "serial"), QStringList({"#1"}));
    // On a card only the order link opens the order.
    QTest::mouseClick(view->findChild<QFrame *>("paymentCard"), Qt::LeftButton);
    EXPECT_TRUE(opened.isEmpty());
    QTest::mouseClick(view->findChild<QLabel *>("orderLink"), Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].fallbackOrderNumber, "H-1");
}

TEST_F(PaymentsViewTest, OpenedAgainAfterSigningInAgainListsTheHeldPayments)
{
    signIn();
    serveNumbered(20);
    backend.on("GET", "/api/v1/orders", FixtureReply::json(R"({"status": true, "orders": []})"));
    // The screen in its page as the shell opens it: a scroll page, where the
    // screen's height follows its rows, put on the content area on screen.
    auto openInPage = [&] {
        auto content = std::make_unique<QStackedWidget>();
        showAt(content.get(), 940, 550);
        QWidget *page = ShellPages::buildPage(16);
        EXPECT_TRUE(page->findChild<RestaurantPaymentsView *>());
        content->setCurrentIndex(content->addWidget(page));
        return content;
    };
    // Counts rows that are really visible, since isVisible() is also false when a parent is
    // hidden. Merely finding rows in the widget tree would not show that they are displayed.
    auto shownRows = [](QWidget *root) {
        int n = 0;
        for (auto *row : root->findChildren<ui::HoverRow *>("paymentRow"))
            n += row->isVisible() ? 1 : 0;
        return n;
    };
    {
        auto page = openInPage();
        ASSERT_TRUE(spinUntil([&] { return shownRows(page.get()) == 20; }));
    }

    // A 401 and the same user signs in again: the payments stay held.
    QWidget window;
    showAt(&window, 1000, 700);
    // The presenter runs as a coroutine and refers to the local window, which therefore has to
    // stay alive until the dialog has been answered.
    SessionStore::setSessionExpiredPresenter([this, &window]() -> QCoro::Task<bool> {
        co_return co_await SessionExpiredDialog::show(&window, &controller->session());
    });
    backend.on("GET", "/api/v1/orders", FixtureReply::json(R"({"message": "Unauthenticated."})", 401));
    // Started but not awaited yet: the 401 brings up the sign-in dialog, and the load can finish
    // only after the steps below have answered it. Awaiting it here would block the test before it
    // could type the password.
    auto load = controller->kitchen().fetchOrdersApi();
    ASSERT_TRUE(spinUntil([&] { return openDialog("SessionExpiredDialog") != nullptr; }));
    // The dialog may delete itself on closing. The guarded pointer then turns null, and the wait
    // below accepts that as closed, just like a hidden dialog.
    QPointer<OverlayDialog> dialog = openDialog("SessionExpiredDialog");
    dialog->findChild<QLineEdit *>("ReauthPasswordField")->setText("secret");
    ASSERT_TRUE(clickIn(dialog, "ReauthSignInButton"));
    ASSERT_TRUE(spinUntil([&] { return !dialog || !dialog->isVisible(); }));
    await(std::move(load));
    ASSERT_TRUE(controller->session().isLoggedIn.value());
    // The rest of the test depends on the payments having survived the new sign-in; with an empty
    // store it would only repeat a first opening.
    ASSERT_EQ(controller->money().payments.value().size(), 20);

    // Opened again with the payments held, the screen lists them, and the
    // rows it shows stay (they are not rebuilt again and again).
    const int loads = backend.count("GET", "/api/v1/payments");
    auto page = openInPage();
    ASSERT_TRUE(spinUntil([&] {
        return backend.count("GET", "/api/v1/payments") == loads + 1 && !controller->money().isPaymentsLoading.value();
    }));
    settle();
    // The guarded pointer turns null if this row is destroyed. It is taken after the reload has
    // settled, so if it is null after the second settle, the rows were rebuilt without new data.
    const QPointer<ui::HoverRow> first = page->findChild<ui::HoverRow *>("paymentRow");
    ASSERT_TRUE(first);
    settle();
    EXPECT_TRUE(first && first->isVisible());
    EXPECT_EQ(shownRows(page.get()), 20);
}

TEST_F(PaymentsViewTest, OnlyWritesPictures)
{
    serve(Json::array({paymentJson(1, "upi", {}, "T1"), paymentJson(2, "cash"), paymentJson(3, "card"),
                       paymentJson(4, "wallet")}));
    // The pictures are for looking at and are not compared with anything. The two widths fall on
    // either side of the 720 limit, so both layouts are drawn.
    open(1100, 4);
    grabToPng(view.get(), "payments_1100");
    view->resize(420, 1000);
    settle();
    grabToPng(view.get(), "payments_420");
}

// ---------------------------------------------------------------------------
// Due payments
// ---------------------------------------------------------------------------

const QDateTime kNow = QDateTime(QDate(2025, 3, 10), QTime(12, 0), QTimeZone("Asia/Kolkata"));

// The age counts back from kNow, so a negative one puts the record in the future. The order id is
// text here, unlike the numeric id of a payment.
RestaurantDuePaymentRecord due(const QString &name, qint64 ageSeconds, double amount = 500, bool paid = false,
                               const QString &status = {})
{
    RestaurantDuePaymentRecord r;
    r.customerName = name;
    r.orderNumber = "ORD-" + name;
    r.orderId = "42";
    r.totalAmount = 1000;
    r.amount = amount;
    r.createdAt = kNow.addSecs(-ageSeconds);
    r.isPaid = paid;
    r.status = status;
    return r;
}

constexpr qint64 kHour = 3600;
constexpr qint64 kDay = 24 * kHour;

class DuePaymentsViewTest : public PaymentsFixture {
protected:
    void SetUp() override
    {
        PaymentsFixture::SetUp();
        // Pinned before a view is built, so that ages are measured from the same instant in which
        // due() creates its records. The clock is global, so TearDown has to release it for other
        // tests.
        Clock::setFixed(kNow);
    }
    void TearDown() override
    {
        Clock::reset();
        PaymentsFixture::TearDown();
    }
    // The records go into the store first, so the new view has them to show at once. The view also
    // starts a load of its own, which this helper does not wait for.
    void show(const QList<RestaurantDuePaymentRecord> &records, int width)
    {
        controller->money().duePayments = records;
        view = std::make_unique<RestaurantDuePaymentsView>(controller->money(), BillingStores{controller->pos(), controller->kitchen(), controller->session()});
        showAt(view.get(), width, 900);
        settle();
    }
    QStringList names() const
    {
        QStringList out;
        for (auto *l : view->findChildren<ElidedLabel *>("customerName"))
            out << l->text();
        return out;
    }
    // An unknown key gives an empty string, so a renamed chip appears as a failed comparison with
    // the expected count.
    QString chipBadge(const QString &key) const
    {
        for (auto *c : view->findChildren<QPushButton *>("filterChip"))
            if (c->property("filterKey").toString() == key)
                return c->findChild<QLabel *>("chipBadge")->text();
        return {};
    }
    void clickChip(const QString &key)
    {
        for (auto *c : view->findChildren<QPushButton *>("filterChip"))
            if (c->property("filterKey").toString() == key)
                c->click();
        settle();
    }
    std::unique_ptr<RestaurantDuePaymentsView> view;
};

TEST_F(DuePaymentsViewTest, UrgencyLabelsAndColoursFollowTheAge)
{
    ScopedClockOverride pin(kNow);
    // Fourteen hours before noon is 22:00 on the previous date, late but not yet by a whole day,
    // hence "0d Late". Going forward, 60 hours are two and a half days and are labelled 2d, while
    // 20 hours still count as today although the date is tomorrow's.
    const struct {
        RestaurantDuePaymentRecord record;
        QString text;
        QRgb color;
    } cases[] = {
        {due("a", 14 * kHour), "0d Late", 0xFFF97316}, // put on account last evening
        {due("j", 3 * kHour), "Due Today", 0xFFEAB308},  // this morning: not late yet
        {due("b", 3 * kDay), "3d Overdue", 0xFFEF4444},
        {due("c", 5 * kDay), "5d Critical", 0xFFDC2626},
        {due("d", 3 * kDay, 500, false, "partially_paid"), "Partially paid", 0xFFEF4444},
        {due("e", 9 * kDay, 0, true, "paid"), "Paid", 0xFF10B981},
        {due("f", 0, 500, true), "Settled", 0xFF10B981},
        {due("g", -60 * kHour), "Due in 2d", 0xFF3B82F6},
        {due("h", -5 * kDay), "Upcoming", 0xFF6366F1},
        {due("i", -20 * kHour), "Due Today", 0xFFEAB308},
    };
    // Text and colour are decided separately: the partly paid record takes its text from the
    // status but keeps the red of a bill three days overdue. A paid record is green whatever its
    // age, and reads "Settled" when it has no status.
    for (const auto &c : cases) {
        EXPECT_EQ(_urgencyLabel(c.record), c.text) << c.record.customerName.toStdString();
        EXPECT_EQ(_urgencyColor(c.record), c.color) << c.record.customerName.toStdString();
    }
}

TEST_F(DuePaymentsViewTest, OpenDuesComeFirstOldestFirstAndChipsCountTheWholeList)
{
    // The settled record is the oldest at nine days, yet it must come last and stay out of the
    // overdue count. That leaves Old, Mid and Young as the three overdue and Soon as the one
    // upcoming.
    show({due("Settled", 9 * kDay, 0, true, "paid"), due("Young", 14 * kHour), due("Old", 6 * kDay),
          due("Soon", -2 * kDay), due("Mid", 2 * kDay)},
         1000);
    // A held list shows at once and is loaded again: bills put on account since come with the reply.
    EXPECT_TRUE(spinUntil([&] { return backend.count("GET", "/api/v1/payments/due") == 1; }));
    EXPECT_EQ(names(), QStringList({"Old", "Mid", "Young", "Soon", "Settled"}));
    EXPECT_EQ(chipBadge("all"), "5");
    EXPECT_EQ(chipBadge("overdue"), "3");
    EXPECT_EQ(chipBadge("upcoming"), "1");

    view->searchField()->setText(" OL ");
    settle();
    EXPECT_EQ(names(), QStringList({"Old"}));
    EXPECT_EQ(chipBadge("overdue"), "3"); // the counts ignore the search
    // No settle is needed here, because clickChip settles after its click and so covers both
    // changes.
    view->searchField()->clear();
    clickChip("upcoming");
    EXPECT_EQ(names(), QStringList({"Soon"}));
    clickChip("overdue");
    EXPECT_EQ(names(), QStringList({"Old", "Mid", "Young"}));

    // The settled row: "₹0.00 Due", its pill, no chat button.
    clickChip("all");
    // Looked up again after the chip change, since row pointers taken earlier may belong to
    // widgets that were replaced.
    auto rowsShown = view->findChildren<ui::HoverRow *>("dueRow");
    ASSERT_EQ(rowsShown.size(), 5);
    EXPECT_EQ(rowsShown.last()->findChild<QLabel *>("dueText")->text(), "₹0.00 Due");
    EXPECT_TRUE(rowsShown.last()->findChild<QFrame *>("settledPill"));
    EXPECT_FALSE(rowsShown.last()->findChild<QPushButton *>("chatButton"));
    EXPECT_EQ(rowsShown.last()->findChild<QFrame *>("urgencyPill")->findChild<QLabel *>()->text(), "Paid");
    EXPECT_EQ(rowsShown.first()->findChild<QLabel *>("dueText")->text(), "₹500.00 Due");
    EXPECT_EQ(rowsShown.first()->findChild<QLabel *>("totalText")->text(), "Total: ₹1,000.00");
}

TEST_F(DuePaymentsViewTest, OverdueChipWithNothingOverdueSaysAllCleared)
{
    // The only record is upcoming, so the overdue chip empties the list. That case has its own
    // cheerful hint, while an unsuccessful search under "all" gets the general advice.
    show({due("Soon", -2 * kDay)}, 1000);
    clickChip("overdue");
    EXPECT_TRUE(hasText(view.get(), "No records match your criteria"));
    EXPECT_TRUE(hasText(view.get(), "All overdue dues are cleared!"));
    clickChip("all");
    view->searchField()->setText("nobody");
    settle();
    EXPECT_TRUE(hasText(view.get(), "Try adjusting your search query or filters."));
}

TEST_F(DuePaymentsViewTest, RowsNumberUpAcrossPagesAndCardsBelowEightHundredFifty)
{
    // Ages fall from 30 to 6 days as i rises, so the list is already oldest first and sorting
    // leaves C00 to C24 in order.
    QList<RestaurantDuePaymentRecord> list;
    for (int i = 0; i < 25; ++i)
        list << due(QString("C%1").arg(i, 2, 10, QLatin1Char('0')), (30 - i) * kDay);
    show(list, 850);
    ASSERT_TRUE(view->isTableLayout());
    EXPECT_EQ(view->pagerBar()->summaryLabel()->text(), "Showing 1-20 of 25 accounts");
    view->pagerBar()->nextButton()->click();
    settle();
    // Row numbers go up and carry on across pages, so the second page begins at 21; payments count
    // down instead.
    EXPECT_EQ(labelsNamed(view.get(), "rowNumber"), QStringList({"21", "22", "23", "24", "25"}));
    view->resize(849, 900);
    settle();
    EXPECT_FALSE(view->isTableLayout());
    // Five cards, not twenty, show that the switch to cards keeps the second page.
    EXPECT_EQ(view->findChildren<QFrame *>("dueCard").size(), 5);
}

TEST_F(DuePaymentsViewTest, OpeningADueHandsOverItsOrderAndReloadsAfterPayments)
{
    // With two days against one, this nameless record sorts before Ravi's, which is why it is the
    // first row below.
    auto a = due("", 2 * kDay);
    a.customerPhone = "";
    auto b = due("Ravi", 1 * kDay);
    // This text is not a number, so the request must come without an order id, whereas "42" is
    // passed on as 42.
    b.orderId = "ORD";
    show({a, b}, 1000);
    EXPECT_EQ(names().first(), "Unknown");
    EXPECT_EQ(labelsNamed(view.get(), "customerPhone").first(), "N/A");
    auto rowsShown = view->findChildren<ui::HoverRow *>("dueRow");
    // The chat button and a click on the row lead to the same opener, so one is tried on each
    // record.
    rowsShown[0]->findChild<QPushButton *>("chatButton")->click();
    rowsShown[1]->clicked();
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0].orderId, 42);
    EXPECT_EQ(opened[0].total, 1000);
    EXPECT_EQ(opened[0].fallbackOrderNumber, "ORD-");
    EXPECT_FALSE(opened[1].orderId.has_value());
    // Waiting for the first load to end makes sure that the second request counted below comes
    // from the callback.
    EXPECT_EQ(opened[1].fallbackCustomer, "Ravi");
    // The load of the opening is over; a payment made in the order's sheet
    // loads the dues again.
    ASSERT_TRUE(spinUntil([&] {
        return backend.count("GET", "/api/v1/payments/due") == 1 && !controller->money().isDuePaymentsLoading;
    }));
    backend.on("GET", "/api/v1/payments/due", FixtureReply::json(R"({"success": true, "data": []})"));
    opened[1].onUpdate();
    ASSERT_TRUE(spinUntil([&] { return backend.count("GET", "/api/v1/payments/due") == 2; }));
}

TEST_F(DuePaymentsViewTest, OnlyWritesPictures)
{
    // The records mix settled, due today, overdue, upcoming and partly paid, so that one picture
    // shows several pill styles side by side. Only files are written; nothing about them is
    // checked.
    show({due("Settled Guest", 9 * kDay, 0, true, "paid"), due("Asha Rao", 1 * kHour, 125000.75),
          due("Old Timer", 6 * kDay), due("Soon Guest", -2 * kDay), due("Mid Way", 3 * kDay, 999.99, false, "partially_paid")},
         1100);
    grabToPng(view.get(), "dues_1100");
    view->resize(420, 1200);
    settle();
    grabToPng(view.get(), "dues_420");
}

} // namespace
} // namespace dinevo::test
