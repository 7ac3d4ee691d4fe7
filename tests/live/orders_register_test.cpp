// The orders and billing register: filters, search, cards, the billing
// actions, the empty state and the widths.

#include "live_fixture.h"
#include "restaurant/controllers/stores/kitchen_store.h"

#include "restaurant/views/dashboard/restaurant_dashboard_view.h"
#include "restaurant/views/orders/restaurant_orders_view.h"
#include "restaurant/views/billing/payment_dialog.h"
#include "restaurant/views/billing/receipt_preview_dialog.h"
#include "widgets/ui/scroll_area.h"

#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>

namespace dinevo::test {
namespace {

// Checks the orders register mostly by putting order lists straight into the kitchen store and
// reading back the cards, which are found by their orderNumber property. order and cartLine build
// that data, and the minute given to an order decides its place, since the register shows the
// newest first. The base fixture refuses the list request, so two tests set their own reply for it
// to cover loading itself. A change to the store or to a control is followed by settle before the
// cards are read. Receipt and payment requests land in the recorders of LiveFixture, except in the
// last test, which removes them to get the real dialogs.
RestaurantOrder order(const QString &id, const QString &number, OrderStatus status, bool paid, int minute,
                      const QString &customer = QStringLiteral("Walk-in Guest"), std::optional<QString> table = {})
{
    RestaurantOrder o;
    o.id = id;
    o.orderNumber = number;
    o.status = status;
    o.isPaid = paid;
    o.customerName = customer;
    o.tableCode = table;
    // All orders share the hour 19:00 on one day, so minute must lie in 0 to 59 and alone sets the
    // order among them.
    o.dateTime = QDateTime(QDate(2026, 3, 5), QTime(19, minute));
    // A stand-alone figure: the total is not worked out from the item lines, and tests that care
    // about it overwrite it.
    o.total = 100;
    return o;
}

RestaurantCartItem cartLine(const QString &name, qint64 quantity, const QString &image = {})
{
    RestaurantCartItem line;
    // With an empty image the card draws no picture for the line; CardTexts counts one picture for
    // two lines because only one has an image.
    line.menuItem = RestaurantMenuItem(name, name, QStringLiteral("c"), QString(), 50, FoodType::veg, image);
    line.quantity = quantity;
    return line;
}

class OrdersRegisterTest : public LiveGridFixture<RestaurantOrdersView> {
protected:
    // The path has to be the one the register loads from, so that the refusal set up by the base
    // meets the screen's own request.
    OrdersRegisterTest()
        : LiveGridFixture("/api/v1/orders", "OrderCard", "orderNumber",
                          [](RestaurantController &app) { return new RestaurantOrdersView(app.kitchen(), {app.pos(), app.kitchen(), app.session()}); })
    {
    }
    QStringList shownNumbers() const { return shownKeys(); }
    void choose(const QString &label)
    {
        auto *box = view->statusDropDown();
        // findText gives -1 for a label that is not there, which leaves the box with no choice.
        // Choosing the label already selected changes no index and so triggers no new filtering.
        box->setCurrentIndex(box->findText(label));
        settle();
    }
};

TEST_F(OrdersRegisterTest, StatusChoicesSearchAndResultPill)
{
    // The minutes run 1, 5, 3, 4, 2, 6, so the list is deliberately unsorted and the expected
    // order can only come from sorting by time.
    controller->kitchen().orders = QList<RestaurantOrder>{
        order("1", "#1", OrderStatus::inKitchen, false, 1, "Asha", QStringLiteral("T5")),
        order("2", "#2", OrderStatus::completed, false, 5, "Ravi"),
        order("3", "#3", OrderStatus::cancelled, false, 3, "Meera"),
        order("4", "#4", OrderStatus::inKitchen, true, 4, "Team T5 lunch"),
        order("5", "ORD-T51", OrderStatus::ready, false, 2),
        order("6", "#6", OrderStatus::served, false, 6)};
    open();
    EXPECT_EQ(shownNumbers(), (QStringList{"#6", "#2", "#4", "#3", "ORD-T51", "#1"})); // newest first
    // The pill counts the results of a filter or search, so it stays hidden while neither is set.
    EXPECT_FALSE(view->findChild<QLabel *>("OrdersResultPill")->isVisible());

    QStringList labels;
    for (int i = 0; i < view->statusDropDown()->count(); ++i)
        labels << view->statusDropDown()->itemText(i);
    EXPECT_EQ(labels, (QStringList{"All Statuses", "Unpaid", "Paid", "In Kitchen", "Ready", "Served"}));

    struct Row {
        const char *label;
        QStringList shown;
        const char *pill;
    };
    // Paid and unpaid do not follow isPaid alone: #2 is completed with isPaid false and counts as
    // paid, while the cancelled #3 counts as unpaid. Payment and kitchen state are separate, so
    // #4, paid but still cooking, appears under both Paid and In Kitchen.
    const Row rows[] = {
        {"Unpaid", {"#6", "#3", "ORD-T51", "#1"}, "4 results"},
        {"Paid", {"#2", "#4"}, "2 results"},
        {"In Kitchen", {"#4", "#1"}, "2 results"},
        {"Ready", {"ORD-T51"}, "1 result"},
        {"Served", {"#6"}, "1 result"},
    };
    // Each choice is made straight from the previous one, without going back to All Statuses, so a
    // choice must replace the last filter and not narrow it.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.label);
        choose(QString::fromUtf8(row.label));
        EXPECT_EQ(shownNumbers(), row.shown);
        EXPECT_EQ(textOf(view, "OrdersResultPill"), QString::fromUtf8(row.pill));
    }
    // The loop ended on Served; the filter is held as a lower-case key and not as the label shown.
    EXPECT_EQ(view->statusFilter(), QStringLiteral("served"));
    choose("Unpaid");
    EXPECT_TRUE(view->statusDropDown()->property("unpaidSelected").toBool());
    grabToPng(view, "orders_unpaid");
    choose("All Statuses");
    EXPECT_FALSE(view->statusDropDown()->property("unpaidSelected").toBool());

    type("t5"); // number, customer and table, any case
    // Each hit comes from a different field: #4 from the customer "Team T5 lunch", ORD-T51 from
    // its number and #1 from its table T5.
    EXPECT_EQ(shownNumbers(), (QStringList{"#4", "ORD-T51", "#1"}));
    type("T5 "); // a typed trailing blank narrows
    // Only "Team T5 lunch" has a blank after T5, so the search text must not be trimmed.
    EXPECT_EQ(shownNumbers(), (QStringList{"#4"}));
    EXPECT_EQ(view->searchText(), QStringLiteral("T5 "));
    type("nobody");
    EXPECT_EQ(textOf(view, "OrdersResultPill"), QStringLiteral("0 results"));
    ASSERT_TRUE(clickVisible(view, "OrdersClearFilters"));
    settle();
    EXPECT_EQ(shownNumbers().size(), 6);
    EXPECT_TRUE(view->searchField()->text().isEmpty());
}

// A search looks in the texts of the list on show: a new list (a reload, an
// order changed) is searched in its own, newest first as ever.
TEST_F(OrdersRegisterTest, SearchFollowsANewList)
{
    controller->kitchen().orders = QList<RestaurantOrder>{order("1", "#1", OrderStatus::inKitchen, false, 1, "Asha"),
                                                          order("2", "#2", OrderStatus::inKitchen, false, 2, "Ravi")};
    open();
    type("ravi");
    EXPECT_EQ(shownNumbers(), QStringList{"#2"});
    // The same places with other names and times: #1 is now the newest.
    controller->kitchen().orders = QList<RestaurantOrder>{
        order("1", "#1", OrderStatus::inKitchen, false, 9, "Ravi Kumar"), order("2", "#2", OrderStatus::served, false, 2, "Asha"),
        order("3", "#3", OrderStatus::inKitchen, false, 3, "RAVI"), order("4", "#4", OrderStatus::ready, false, 0, "Meera")};
    settle();
    // The search for "ravi" is still in the field. It now finds #1 at minute 9 and #3 at minute 3,
    // while #2 has become Asha; matches remembered by position from the old list would show #2.
    EXPECT_EQ(shownNumbers(), (QStringList{"#1", "#3"}));
    type("");
    // An empty search brings back all four, by minutes 9, 3, 2 and 0.
    EXPECT_EQ(shownNumbers(), (QStringList{"#1", "#3", "#2", "#4"}));
}

TEST_F(OrdersRegisterTest, CardTexts)
{
    // The empty customer name makes the card fall back to "Walk-in Guest"; the other orders carry
    // that text as their name already.
    auto dineIn = order("11", "#11", OrderStatus::inKitchen, false, 30, "", QStringLiteral("T2"));
    // Two lines but three portions: the card must say "2 Items", as it counts lines and not
    // quantities.
    dineIn.items = {cartLine("Dosa", 2, "https://cdn.example/dosa.png"), cartLine("Tea", 1)};
    dineIn.total = 1234.56;
    dineIn.customerPhone = QStringLiteral("9876543210");
    dineIn.allKotNumbers = QStringLiteral("3 / 4");
    auto upi = order("12", "#12", OrderStatus::completed, true, 31);
    upi.paymentMethod = "upi";
    // A count given by the order wins over its lines: two lines are attached, yet the card says "1
    // Item".
    upi.itemsCount = 1;
    upi.items = {cartLine("Dosa", 1), cartLine("Idli", 2)};
    upi.orderType = OrderType::takeaway;
    upi.allKotNumbers = QStringLiteral("   ");
    auto bank = order("13", "#13", OrderStatus::served, true, 32);
    // The method is shown in capitals with the underscore as a blank, so this reads "BANK
    // TRANSFER".
    bank.paymentMethod = "bank_transfer";
    bank.orderType = OrderType::delivery;
    bank.total = 98.5;
    // Completed without isPaid or a method: the card treats it as settled and shows the plain word
    // "PAID". Its itemsCount of 0 is passed over for the two lines, giving "2 Items".
    auto noMethod = order("14", "#14", OrderStatus::completed, false, 33);
    noMethod.itemsCount = 0;
    noMethod.items = {cartLine("A", 1), cartLine("B", 1)};
    auto draft = order("15", "#15", OrderStatus::draft, false, 34);
    auto cancelled = order("16", "#16", OrderStatus::cancelled, false, 35);
    controller->kitchen().orders = QList<RestaurantOrder>{dineIn, upi, bank, noMethod, draft, cancelled};
    open();

    struct Row {
        const char *number, *customer, *badge, *type, *items, *total, *payment, *second;
    };
    // The last column is the text of the pay button. For the draft it is empty because textOf
    // returns an empty string when no visible widget has the name.
    const Row rows[] = {
        {"#11", "Walk-in Guest", "In Kitchen", "Dine In • T2", "2 Items", "₹1,234.56", "Unpaid", "Mark Paid"},
        {"#12", "Walk-in Guest", "Paid", "Takeaway", "1 Item", "₹100.00", "UPI", "Paid"},
        {"#13", "Walk-in Guest", "Served", "Delivery", "0 Items", "₹98.50", "BANK TRANSFER", "Paid"},
        {"#14", "Walk-in Guest", "Paid", "Dine In", "2 Items", "₹100.00", "PAID", "Paid"},
        {"#15", "Walk-in Guest", "Draft", "Dine In", "0 Items", "₹100.00", "Unpaid", ""}, // resumed, not paid, from here
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.number);
        QWidget *card = cardOf(QString::fromUtf8(row.number));
        // The reads below use the card as their root, so a missing card has to stop the test here.
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(textOf(card, "OrderCustomer"), QString::fromUtf8(row.customer));
        EXPECT_EQ(textOf(card, "OrderStatusBadge"), QString::fromUtf8(row.badge));
        EXPECT_EQ(textOf(card, "OrderType"), QString::fromUtf8(row.type));
        EXPECT_EQ(textOf(card, "OrderItemsCount"), QString::fromUtf8(row.items));
        EXPECT_EQ(textOf(card, "OrderTotal"), QString::fromUtf8(row.total));
        EXPECT_EQ(textOf(card, "OrderPaymentLabel"), QString::fromUtf8(row.payment));
        EXPECT_EQ(textOf(card, "OrderMarkPaidButton"), QString::fromUtf8(row.second));
    }
    QWidget *first = cardOf("#11");
    EXPECT_EQ(textOf(first, "OrderPhone"), QStringLiteral("9876543210"));
    EXPECT_EQ(textOf(first, "OrderDateTime"), QStringLiteral("05 Mar, 07:30 PM"));
    EXPECT_EQ(textOf(first, "OrderKotChip"), QStringLiteral("KOT: 3 / 4"));
    // The quantity is written only above one: "Dosa x2", but plain "Tea".
    EXPECT_EQ(textsOf(first, "OrderItemText"), (QStringList{"Dosa x2", "Tea"}));
    EXPECT_EQ(visibleChildren(first, "OrderItemPicture").size(), 1);
    EXPECT_TRUE(visibleChildren(cardOf("#12"), "OrderKotChip").isEmpty()); // all blanks
    EXPECT_TRUE(visibleChildren(cardOf("#13"), "OrderItemStrip").isEmpty());
    EXPECT_TRUE(visibleChildren(cardOf("#12"), "OrderPhone").isEmpty());
    // Nothing to pay on an unpaid cancelled order.
    ASSERT_NE(cardOf("#16"), nullptr);
    EXPECT_EQ(textOf(cardOf("#16"), "OrderPaymentLabel"), QStringLiteral("Unpaid"));
    EXPECT_TRUE(visibleChildren(cardOf("#16"), "OrderMarkPaidButton").isEmpty());
    // The receipt stays available on a cancelled order even though the pay button is gone.
    EXPECT_EQ(visibleChildren(cardOf("#16"), "OrderReceiptButton").size(), 1);
}

TEST_F(OrdersRegisterTest, ReceiptAndMarkPaidOpenTheBillingSurfacesForThatOrder)
{
    auto unpaid = order("42", "ORD-42", OrderStatus::ready, false, 10);
    unpaid.total = 350.5;
    auto paid = order("43", "ORD-43", OrderStatus::completed, true, 11);
    // This id is not a number, and the one below is a number but zero; both must be refused for
    // payment.
    auto local = order("local-7", "#7", OrderStatus::inKitchen, false, 12);
    auto zero = order("0", "#0", OrderStatus::inKitchen, false, 13);
    controller->kitchen().orders = QList<RestaurantOrder>{unpaid, paid, local, zero};
    open();

    ASSERT_TRUE(clickVisible(cardOf("ORD-42"), "OrderReceiptButton"));
    ASSERT_EQ(receipts.size(), 1);
    EXPECT_FALSE(receipts[0].isKot);
    // Compares the whole order, so the request has to carry the one on the card and not just its
    // id.
    EXPECT_EQ(receipts[0].order, unpaid);
    EXPECT_FALSE(receipts[0].items.has_value());
    EXPECT_FALSE(receipts[0].kotNumber.has_value());
    // A tap elsewhere on the card opens the receipt too.
    QWidget *card = cardOf("ORD-43");
    // The point is in the middle of the card, 8 pixels below its top edge, away from the buttons.
    QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(card->width() / 2, 8));
    ASSERT_EQ(receipts.size(), 2);
    EXPECT_EQ(receipts[1].order->id, QStringLiteral("43"));

    ASSERT_TRUE(clickVisible(cardOf("ORD-42"), "OrderMarkPaidButton"));
    ASSERT_EQ(payments.size(), 1);
    // The order's id is the text "42" and the payment request carries it as the number 42.
    EXPECT_EQ(payments[0].existingOrderId, 42);
    EXPECT_EQ(payments[0].customAmount, 350.5);
    EXPECT_EQ(payments[0].customOrderNumber, QStringLiteral("ORD-42"));

    // The click's result is not checked, as what counts is that no second payment request is
    // recorded.
    clickVisible(cardOf("ORD-43"), "OrderMarkPaidButton"); // "Paid" does nothing
    EXPECT_EQ(payments.size(), 1);

    // An order without a backend id is refused rather than settling the cart in hand.
    clickVisible(cardOf("#7"), "OrderMarkPaidButton");
    EXPECT_EQ(payments.size(), 1);
    ASSERT_TRUE(notice::last().has_value());
    EXPECT_EQ(notice::last()->kind, ToastKind::error);
    EXPECT_EQ(lastToastText(), QStringLiteral("Cannot take payment: order #7 has no backend id"));
    // Nor does an id of 0 name an order.
    clickVisible(cardOf("#0"), "OrderMarkPaidButton");
    EXPECT_EQ(payments.size(), 1);
    EXPECT_EQ(lastToastText(), QStringLiteral("Cannot take payment: order #0 has no backend id"));

    // A settlement elsewhere replaces the order: the card follows at once.
    auto list = controller->kitchen().orders.value();
    list[0].isPaid = true;
    list[0].status = OrderStatus::completed;
    list[0].paymentMethod = "cash";
    controller->kitchen().orders = list;
    settle();
    EXPECT_EQ(textOf(cardOf("ORD-42"), "OrderMarkPaidButton"), QStringLiteral("Paid"));
    EXPECT_EQ(textOf(cardOf("ORD-42"), "OrderPaymentLabel"), QStringLiteral("CASH"));
}

TEST_F(OrdersRegisterTest, OpensWithTodaysLoadAndShowsTheEmptyState)
{
    // Takes the place of the refusal from SetUp. It has to be set before open, because the screen
    // sends its request as it opens.
    backend.on("GET", "/api/v1/orders", FixtureReply::json(R"({"status": true, "orders": [
        {"id": 9, "order_number": "9", "status": "pending", "total": 120, "items": []}]})"));
    open();
    // The result of the wait is left unchecked: on a timeout the ASSERT below fails and prints the
    // numbers actually shown.
    spinUntil([&] { return shownNumbers() == QStringList{"#9"}; }, 3000);
    ASSERT_EQ(shownNumbers(), QStringList{"#9"});
    const auto request = backend.last("GET", "/api/v1/orders");
    ASSERT_TRUE(request.has_value());
    // Opening must ask for the list once, not once for each part of the screen.
    EXPECT_EQ(backend.count("GET", "/api/v1/orders"), 1);

    controller->kitchen().orders = QList<RestaurantOrder>{};
    settle();
    EXPECT_EQ(visibleChildren(view, "OrdersEmptyState").size(), 1);
    // With no filter set there is nothing to clear, so the button is missing. Choosing Ready on
    // the same empty list brings it up.
    EXPECT_TRUE(visibleChildren(view, "OrdersClearFilters").isEmpty());
    choose("Ready");
    grabToPng(view, "orders_empty_filtered");
    ASSERT_TRUE(clickVisible(view, "OrdersClearFilters"));
    settle();
    EXPECT_EQ(view->statusFilter(), QStringLiteral("all"));
    EXPECT_EQ(view->statusDropDown()->currentText(), QStringLiteral("All Statuses"));
}

TEST_F(OrdersRegisterTest, GridAndHeaderByWidth)
{
    struct Row {
        double width;
        int columns;
    };
    // Tests both sides of each limit: three columns from 1050 and two from 680, with 1049 and 679
    // falling to the next lower count.
    for (const Row row : {Row{1050, 3}, Row{1049, 2}, Row{680, 2}, Row{679, 1}})
        EXPECT_EQ(RestaurantOrdersView::gridColumns(row.width).count, row.columns) << row.width;
    // The gap between columns is 14: three columns lose 2 x 14 = 28, and two at 680 give (680 -
    // 14) / 2 = 333.
    EXPECT_NEAR(RestaurantOrdersView::gridColumns(1050).cardWidth, (1050 - 28) / 3.0, 1e-9);
    EXPECT_NEAR(RestaurantOrdersView::gridColumns(680).cardWidth, 333, 1e-9);

    QList<RestaurantOrder> list;
    for (int i = 1; i <= 4; ++i) {
        // The minute grows with i, so #4 is the newest and cards[0] belongs to it. Even numbers
        // are paid, which puts both kinds of card in the pictures.
        auto o = order(QString::number(i), QStringLiteral("#%1").arg(i), OrderStatus::inKitchen, i % 2 == 0, i,
                       QStringLiteral("Guest %1").arg(i), QStringLiteral("T%1").arg(i));
        o.items = {cartLine("Paneer Butter Masala", 2), cartLine("Butter Naan", 4), cartLine("Lassi", 1)};
        list << o;
    }
    controller->kitchen().orders = list;
    open(1100);
    EXPECT_TRUE(view->isHeaderOneRow());
    auto cards = visibleChildren(view, "OrderCard");
    ASSERT_EQ(cards.size(), 4);
    // At 1100 there are three columns, so the third card still shares the first row.
    EXPECT_EQ(cards[2]->y(), cards[0]->y());
    grabToPng(view, "orders_1100");
    view->resize(780, 900);
    settle();
    EXPECT_TRUE(view->isHeaderOneRow());
    // The header has its own limit at 780, separate from the column limits.
    view->resize(779, 900);
    settle();
    EXPECT_FALSE(view->isHeaderOneRow());
    view->resize(600, 900);
    settle();
    // One column fills the full 600 pixels. The card pointers date from the 1100 layout, so the
    // cards must outlive the resizes and only be moved.
    EXPECT_EQ(cards[0]->width(), 600);
    EXPECT_EQ(cards[1]->y(), cards[0]->y() + cards[0]->height() + 12);
    grabToPng(view, "orders_600");
}

// The item strip scrolls sideways: a strip whose chips run past the card's
// edge shows the scroll area's sign at that edge (a chip is never cut without
// it), and one whose chips fit shows none.
TEST_F(OrdersRegisterTest, ItemStripShowsWhereItGoesOn)
{
    auto few = order("1", "#1", OrderStatus::inKitchen, false, 1);
    few.items = {cartLine("Tea", 1)};
    auto many = order("2", "#2", OrderStatus::inKitchen, false, 2);
    // At 1100 a card is (1100 - 28) / 3, about 357 pixels wide, too narrow for these four chips in
    // a row.
    many.items = {cartLine("Paneer Butter Masala", 2), cartLine("Butter Naan", 4), cartLine("Gulab Jamun", 1),
                  cartLine("Sweet Lassi", 2)};
    controller->kitchen().orders = QList<RestaurantOrder>{few, many};
    open(1100);
    struct Row {
        const char *number;
        bool cut;
    };
    for (const Row row : {Row{"#1", false}, Row{"#2", true}}) {
        SCOPED_TRACE(row.number);
        QWidget *card = cardOf(QString::fromUtf8(row.number));
        ASSERT_NE(card, nullptr);
        auto *strip = card->findChild<QScrollArea *>(QStringLiteral("OrderItemStrip"));
        ASSERT_NE(strip, nullptr);
        // Inside this loop view is the visible rectangle of the strip and hides the fixture's
        // view.
        const QRect view(QPoint(0, 0), strip->viewport()->size());
        bool chipCut = false;
        for (auto *chip : visibleChildren(card, "OrderItemChip")) {
            const QRect at(chip->mapTo(strip->viewport(), QPoint(0, 0)), chip->size());
            // A chip is cut when it is partly inside that rectangle. One scrolled fully out of
            // sight does not count.
            chipCut = chipCut || (at.intersects(view) && !view.contains(at));
        }
        EXPECT_EQ(chipCut, row.cut);
        auto *hint = ui::ScrollHint::of(strip);
        ASSERT_NE(hint, nullptr);
        EXPECT_TRUE(hint->isVisibleTo(card));
        // The hint widget exists for both strips; having no edges is what tells the fitting one
        // apart.
        EXPECT_EQ(hint->edges(), row.cut ? Qt::Edges(Qt::RightEdge) : Qt::Edges());
        if (row.cut) { // scrolled to its end, the sign moves to the start
            strip->horizontalScrollBar()->setValue(strip->horizontalScrollBar()->maximum());
            // Read without settling, so the hint has to follow the scroll bar at once.
            EXPECT_EQ(hint->edges(), Qt::Edges(Qt::LeftEdge));
        }
    }
}

// A failed first load shows "Could not load" with Retry, never the empty
// day: on the register and on the dashboard (figures and order list).
TEST_F(OrdersRegisterTest, FailedFirstLoadIsNotAnEmptyDay)
{
    const auto fail = FixtureReply::json(R"({"message": "Server Error"})", 500);
    backend.on("GET", "/api/v1/orders", fail);
    // The dashboard takes its figures from this request and its order list from the one above, so
    // both must fail to bring up both of its error boxes.
    backend.on("GET", "/api/v1/dashboard", fail);
    struct Row {
        const char *screen;
        std::function<QWidget *()> make;
        QStringList errors, absent;
    };
    const Row rows[] = {
        {"orders register", [this] { return new RestaurantOrdersView(controller->kitchen(), {controller->pos(), controller->kitchen(), controller->session()}); }, {"OrdersLoadError"}, {"OrdersEmptyState"}},
        {"dashboard",
         [this] {
             auto *view = new RestaurantDashboardView(controller->kitchen(), controller->session(), controller->pos(), controller->navigation());
             // The register loads by itself when opened, whereas the dashboard's load is started
             // here.
             controller->kitchen().fetchDashboardData();
             return view;
         },
         {"dashboardLoadError", "ordersLoadError"},
         {"ordersStateBox"}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.screen);
        // Both screens share the store. Flags left by the register would show the dashboard's
        // errors before its own requests had failed.
        controller->kitchen().ordersLoadFailed = false;
        controller->kitchen().dashboardLoadFailed = false;
        // The screen is destroyed at the end of each round, ahead of the next one and of TearDown.
        // The fixture's own view stays null in this test.
        std::unique_ptr<QWidget> screen(row.make());
        showAt(screen.get(), 1200, 900);
        // Only the last name is waited for, so the row's order matters: for the dashboard that is
        // the order list's error.
        ASSERT_TRUE(spinUntil([&] { return !visibleChildren(screen.get(), row.errors.last()).isEmpty(); }, 3000));
        for (const QString &name : row.errors)
            EXPECT_EQ(visibleChildren(screen.get(), name).size(), 1) << name.toStdString();
        for (const QString &name : row.absent)
            EXPECT_TRUE(visibleChildren(screen.get(), name).isEmpty()) << name.toStdString();
        // Goes through every visible label whatever its name, to catch an empty-day text outside
        // the named state boxes.
        for (auto *label : screen->findChildren<QLabel *>()) {
            if (!label->isVisibleTo(screen.get()))
                continue;
            EXPECT_NE(label->text(), QStringLiteral("No orders found"));
            EXPECT_NE(label->text(), QStringLiteral("No orders placed today"));
        }
    }
    // The dashboard's figures of a failed load are no zeros.
    RestaurantDashboardView dashboard(controller->kitchen(), controller->session(), controller->pos(), controller->navigation());
    // No load is started for this dashboard: it shows the failed state that the loop left in the
    // store.
    showAt(&dashboard, 1200, 900);
    for (auto *value : dashboard.findChildren<ElidedLabel *>(QStringLiteral("statValue")))
        EXPECT_EQ(value->text(), QStringLiteral("—"));
}

// Without replaced openers the register opens the shared billing dialogs.
TEST_F(OrdersRegisterTest, DefaultOpenersShowTheBillingDialogs)
{
    // SetUp installed the recorders; an empty function takes them out, and the bridge then opens
    // its own dialogs.
    LiveBillingBridge::setReceiptOpener({});
    LiveBillingBridge::setPaymentOpener({});
    auto o = order("42", "ORD-42", OrderStatus::ready, false, 10);
    o.total = 350;
    controller->kitchen().orders = QList<RestaurantOrder>{o};
    open();

    ASSERT_TRUE(clickVisible(cardOf("ORD-42"), "OrderMarkPaidButton"));
    settle();
    auto *payment = PaymentDialog::current();
    ASSERT_NE(payment, nullptr);
    EXPECT_EQ(payment->dialogOptions().existingOrderId, 42);
    EXPECT_EQ(payment->dialogOptions().customAmount, 350.0);
    EXPECT_EQ(payment->dialogOptions().customOrderNumber, QStringLiteral("ORD-42"));
    // The payment dialog is closed before the receipt is asked for, so the two are never open
    // together.
    payment->done(QDialog::Rejected);
    settle();

    ASSERT_TRUE(clickVisible(cardOf("ORD-42"), "OrderReceiptButton"));
    // The preview may need longer than one settle to appear, so it is waited for.
    ASSERT_TRUE(spinUntil([] { return ReceiptPreviewDialog::current() != nullptr; }));
    auto *preview = ReceiptPreviewDialog::current();
    ASSERT_NE(preview, nullptr);
    EXPECT_FALSE(preview->isKot());
    EXPECT_EQ(preview->fields().order, o);
    // Closes the preview before TearDown destroys the screen it was opened from.
    preview->done(QDialog::Rejected);
    settle();
}

} // namespace
} // namespace dinevo::test
