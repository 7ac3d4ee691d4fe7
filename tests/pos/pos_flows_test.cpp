// Flows across the POS pieces: the billing dialogs behind the cart's buttons,
// reopening an ongoing order, resuming a draft, choosing a rider.

#include "pos_fixture.h"
#include "restaurant/controllers/stores/kitchen_store.h"

#include "restaurant/controllers/stores/floor_store.h"
#include "restaurant/views/pos/pos_cart_sidebar.h"
#include "restaurant/views/pos/pos_draft_orders_side_sheet.h"
#include "restaurant/views/pos/pos_ongoing_orders_side_sheet.h"
#include "restaurant/controllers/stores/people_store.h"
#include "restaurant/controllers/stores/pos_store.h"
#include "restaurant/controllers/stores/pos_submit_answer.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <nlohmann/json.hpp>

namespace dinevo::test {
namespace {

// Adds to the fixture a cart sidebar built on the live controller stores, and a reader for the
// cashier's question dialog.
class PosFlowsTest : public PosFixture {
protected:
    // The host owns the returned cart and deletes it with its other children. A test that opens
    // carts in a loop deletes each one itself, so that two never listen to the same stores.
    dinevo::detail::PosCartSidebar *openCart()
    {
        auto *cart = new dinevo::detail::PosCartSidebar(controller->pos(), controller->floor(), controller->kitchen(),
                                                  controller->people(), controller->session(), false, host.get());
        // Shows cart and host and lets events run, because the tests read button states and labels
        // straight after this returns.
        cart->setGeometry(0, 0, 360, 780);
        cart->show();
        host->show();
        settle();
        return cart;
    }

    // The cashier's question the cart opened: its title, its text and the
    // two answers' words, read off the dialog.
    struct AskedQuestion {
        QString title, text, yes, no;
    };
    // Needs a dialog that exists: callers wait for it with spinUntil first.
    static AskedQuestion questionShown(OverlayDialog *dialog)
    {
        // Looks for a label of that name, then for a button. A missing widget yields an empty
        // string, so a wrong name shows up as a failed comparison and not as a crash.
        const auto text = [dialog](const char *name) {
            auto *label = dialog->findChild<QLabel *>(QLatin1String(name));
            auto *button = dialog->findChild<QPushButton *>(QLatin1String(name));
            return label ? label->text() : button ? button->text() : QString();
        };
        return {text("dialogTitle"), text("deleteMessage"), text("answerYesButton"), text("answerNoButton")};
    }
};

// The one test here that lets the real billing dialogs open: payment from the bill button's
// handler, receipt preview from the KOT and print handler.
TEST_F(PosFlowsTest, BillAndKotPrintOpenTheBillingDialogs)
{
    // SetUp put recorders in these hooks; with them in place no dialog would appear and both
    // checks below would fail.
    pos::PosBilling::paymentHook() = nullptr;
    pos::PosBilling::receiptPreviewHook() = nullptr;
    backend.on("POST", "/api/v1/pos/orders",
               FixtureReply::json(R"({"status": true, "order": {"id": 41, "order_number": "41"}})"));
    controller->pos().setOrderType(OrderType::takeaway);
    controller->pos().addToCart(item("1", "Tea", 20));
    auto *cart = openCart();
    cart->onBill();
    settle();
    auto *payment = openDialog("PosPaymentDialog");
    ASSERT_NE(payment, nullptr);
    // Closes the payment dialog before the next step, so the preview is opened from the cart
    // alone.
    payment->reject();
    settle();
    cart->onKotPrint();
    // Polled for, since the preview may take longer to appear than a single settle.
    ASSERT_TRUE(spinUntil([] { return openDialog("PosReceiptPreviewDialog") != nullptr; }));
}

// Covers the path from the ongoing orders sheet into the cart, with the backend refusing to give
// the order's details.
TEST_F(PosFlowsTest, EditAddLoadsTheOrderIntoTheCart)
{
    // The refusal means the lines can only come from the copy in ongoingPosOrders, which is why
    // that copy is filled with an item below.
    backend.on("GET", "/api/v1/pos/orders/57", FixtureReply::json(R"({"status": false})"));
    const auto tea = item("1", "Tea", 20);
    controller->pos().menuItems = {tea};
    auto running = order("57", "#57", OrderType::takeaway);
    RestaurantCartItem line;
    line.menuItem = tea;
    // Two units on one line: cartCount further down is 2, so it counts units and not lines.
    line.quantity = 2;
    running.items = {line};
    controller->pos().ongoingPosOrders = {running};
    auto *cart = openCart();
    auto *sheet = new PosOngoingOrdersSideSheet(host.get(), controller->pos(), controller->kitchen(), controller->session());
    sheet->open();
    settle();
    auto *edit = sheet->findChild<QPushButton *>("OngoingEdit");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), "Edit / Add");
    // Emptied just before the click, so the history checked below holds only what the click said.
    notice::clearHistory();
    edit->click();
    EXPECT_EQ(lastToastText(), "Order #57 loaded into cart. Add items and tap KOT to update.");
    const auto said = notice::history();
    // Two notices are expected in order: first the success about editing, then the loaded message
    // that lastToastText returned above.
    ASSERT_EQ(said.size(), 2);
    EXPECT_EQ(said.first().kind, ToastKind::success);
    EXPECT_EQ(said.first().text, "Editing ongoing order #57. Add items and send KOT.");
    ASSERT_TRUE(controller->pos().editingOrder.value().has_value());
    EXPECT_EQ(controller->pos().cartCount(), 2);
    // The cart learns of the edited order through the store, so events must run before its button
    // and banner are read.
    settle();
    EXPECT_EQ(cart->ongoingButton()->property("fullLabel").toString(), "##57");
    ASSERT_NE(cart->findChild<QWidget *>("EditBannerTitle"), nullptr);

    // A second sheet, opened while the order is being edited, must mark that order's button as the
    // one already in the cart.
    auto *again = new PosOngoingOrdersSideSheet(host.get(), controller->pos(), controller->kitchen(), controller->session());
    again->open();
    settle();
    EXPECT_EQ(again->findChild<QPushButton *>("OngoingEdit")->text(), "Editing Cart");
    // Lets the running animations on the host finish before TearDown deletes it.
    settleAnimations(host.get());
}

// Opening another order replaces the cart, so lines never sent must not vanish without the
// cashier's word. Both answers are tried on the same cart.
TEST_F(PosFlowsTest, EditAddAsksBeforeUnsentLinesAreDiscarded)
{
    backend.on("GET", "/api/v1/pos/orders/33", FixtureReply::json(R"({"status": false})"));
    const auto tea = item("1", "Tea", 20);
    controller->pos().menuItems = {tea};
    auto running = order("33", "ORD-0033", OrderType::takeaway);
    RestaurantCartItem line;
    // The quantity is left at its default of 1, which is the count expected after discarding.
    line.menuItem = tea;
    running.items = {line};
    controller->pos().ongoingPosOrders = {running};
    controller->pos().setOrderType(OrderType::takeaway);
    // Two unsent lines of one unit each make the "2 items" in the question.
    controller->pos().addToCart(item("2", "Chai", 20));
    controller->pos().addToCart(item("3", "Bun", 15));
    openCart();

    // Keep has to come first: it leaves the two unsent lines as they were, so the discard round
    // starts from the same cart. The other way round there would be nothing unsent left to ask
    // about.
    for (const bool discard : {false, true}) {
        SCOPED_TRACE(discard ? "discard" : "keep");
        auto *sheet = new PosOngoingOrdersSideSheet(host.get(), controller->pos(), controller->kitchen(), controller->session());
        sheet->open();
        settle();
        sheet->findChild<QPushButton *>("OngoingEdit")->click();
        ASSERT_TRUE(spinUntil([] { return openDialog("discardUnsentDialog") != nullptr; }));
        QWidget *asked = openDialog("discardUnsentDialog");
        EXPECT_EQ(asked->findChild<QLabel *>("deleteMessage")->text(),
                  "The cart has 2 items not sent. Discard them and open ORD-0033?");
        asked->findChild<QPushButton *>(discard ? "discardUnsentButton" : "keepUnsentButton")->click();
        // The answer takes effect as the dialog goes away, so the cart is checked only once it is
        // gone.
        ASSERT_TRUE(spinUntil([] { return openDialog("discardUnsentDialog") == nullptr; }));
        if (discard) {
            ASSERT_TRUE(controller->pos().editingOrder.value().has_value());
            // One unit: the order's tea alone. Had the unsent lines been merged in, the count
            // would be 3.
            EXPECT_EQ(controller->pos().cartCount(), 1);
        } else {
            EXPECT_FALSE(controller->pos().editingOrder.value().has_value());
            EXPECT_EQ(controller->pos().cartCount(), 2);
        }
    }
}

// The draft in the list carries no items and the builder's default type, dine-in. The three units
// and the takeaway type checked at the end can therefore only come from the fetched reply.
TEST_F(PosFlowsTest, ResumeLoadsTheDraft)
{
    backend.on("GET", "/api/v1/pos/orders/11",
               FixtureReply::json(R"({"status": true, "order": {"id": 11, "order_type": "takeaway",
                   "items": [{"menu_item_id": 1, "quantity": 3, "note": "hot"}]}})"));
    // Has the id that the reply's menu_item_id 1 refers to, so the fetched line can be matched to
    // a menu item.
    controller->pos().menuItems = {item("1", "Tea", 20)};
    controller->kitchen().draftOrders = {order("11", "#11")};
    host->show();
    auto *sheet = new PosDraftOrdersSideSheet(host.get(), controller->pos(), controller->kitchen(), controller->session());
    sheet->open();
    settle();
    sheet->findChild<QPushButton *>("DraftResume")->click();
    // The toast waits on the GET, so it is polled for; the cart is read only after it has
    // appeared.
    ASSERT_TRUE(spinUntil([&] { return lastToastText() == "Draft order loaded into cart."; }));
    EXPECT_EQ(controller->pos().cartCount(), 3);
    EXPECT_EQ(controller->pos().orderType.value(), OrderType::takeaway);
}

// The drafts sheet says what came of a resume or a delete as it ends, in the
// words and kind the drafts always had, also once the sheet has closed.
TEST_F(PosFlowsTest, TheDraftsSheetSaysWhatCameOfADraft)
{
    controller->pos().menuItems = {item("1", "Tea", 20)};
    backend.on("GET", "/api/v1/orders", FixtureReply::json(R"({"status": true, "orders": []})"));
    host->show();
    // One case: the backend's reply to a resume or delete, and the single notice it must lead to.
    struct Row {
        const char *name;
        bool resume; // else delete
        QByteArray reply;
        ToastKind kind;
        QString words;
    };
    // The rows tell apart where the words come from. "Gone" is the backend's own message, while
    // the refused delete carries none and gets the fallback text. "Sent meanwhile" succeeds as a
    // request but is still an error, because the order's status is confirmed and no longer draft.
    const QList<Row> rows = {
        {"resumed", true, R"({"status": true, "order": {"id": 11, "status": "draft", "order_type": "takeaway",
              "items": [{"menu_item_id": 1, "quantity": 2}]}})",
         ToastKind::success, "Draft order loaded into cart."},
        {"resume refused", true, R"({"status": false, "message": "Gone"})", ToastKind::error, "Gone"},
        {"sent meanwhile", true, R"({"status": true, "order": {"id": 11, "status": "confirmed", "items": []}})",
         ToastKind::error, "This order was already sent"},
        {"deleted", false, R"({"status": true})", ToastKind::success, "Draft order deleted."},
        {"delete refused", false, R"({"status": false})", ToastKind::error, "Failed to delete draft order"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The resumed row leaves two units in the cart; without this the rows after it would not
        // find the 0 they expect.
        controller->pos().clearCart();
        const auto draft = order("11", "#11");
        controller->kitchen().draftOrders = {draft};
        if (row.resume)
            backend.on("GET", "/api/v1/pos/orders/11", FixtureReply::json(row.reply));
        else
            backend.on("DELETE", "/api/v1/orders/11", FixtureReply::json(row.reply));
        auto *sheet = new PosDraftOrdersSideSheet(host.get(), controller->pos(), controller->kitchen(),
                                                  controller->session());
        sheet->open();
        settle();
        // Cleared after the sheet has opened, so that only the resume or delete itself is counted.
        notice::clearHistory();
        if (row.resume)
            sheet->resume(draft);
        else
            sheet->remove(draft);
        ASSERT_TRUE(spinUntil([] { return notice::last().has_value(); }));
        // Waiting for the network to go quiet as well gives a second, late notice time to arrive,
        // which the size check would then catch.
        EXPECT_TRUE(spinUntil([] { return networkIdle(); }));
        ASSERT_EQ(notice::history().size(), 1) << lastToastText().toStdString();
        EXPECT_EQ(notice::last()->kind, row.kind);
        EXPECT_EQ(notice::last()->text, row.words);
        // Only a successful resume fills the cart, with the reply's quantity of 2. A successful
        // delete is also a success notice but leaves it at 0.
        EXPECT_EQ(controller->pos().cartCount(), row.resume && row.kind == ToastKind::success ? 2 : 0);
        // The sheet may have closed by itself by now, so it is dismissed only if still showing.
        if (sheet->isVisible())
            sheet->reject();
        settleAnimations(host.get());
    }
}

// The selected table holds a copy with the total from before the last KOT. The bill must ask for
// the amount after it, and must stop asking once the order is paid.
TEST_F(PosFlowsTest, BillTakesTheTablesOrderAsItIsNow)
{
    // The reply names no order, so the id 32 in the payment request has to come from what the
    // stores already know.
    backend.on("POST", "/api/v1/pos/orders", FixtureReply::json(R"({"status": true})"));
    backend.on("POST", "/api/v1/pos/orders/32/pay", FixtureReply::json(R"({"status": true})"));
    backend.on("GET", "/api/v1/pos/orders/32", FixtureReply::json(R"({"status": true, "order": {"id": 32, "status": "kot"}})"));
    auto t3 = table("3", "T3", "Main", TableStatus::occupied, 4, 1071);
    t3.activeOrderId = "32";
    controller->floor().tables = {t3};
    controller->pos().selectedTable = t3; // the copy taken when the table was picked
    const auto paneer = item("1", "Paneer", 1071);
    RestaurantCartItem ordered;
    ordered.menuItem = paneer;
    auto running = order("32", "ORD-0032");
    running.items = {ordered};
    running.tableCode = "T3";
    controller->pos().editingOrder = running;
    // The order's sent lines and the cart start out equal, so the chai added below is the only
    // difference the KOT has to send.
    controller->pos().originalOrderItems = {ordered};
    controller->pos().cartItems = {ordered};
    controller->pos().addToCart(item("2", "Masala Chai", 42));
    auto *cart = openCart();

    // Waits for the submission to end, so the bill is taken on the state the KOT leaves behind.
    await(controller->pos().submitPosOrderApi({"kot"}));
    cart->onBill();
    ASSERT_EQ(payments.size(), 1);
    EXPECT_EQ(payments[0].existingOrderId, 32);
    // 1071 already on the table plus 42 for the chai gives 1113; the stale copy alone would give
    // 1071.
    EXPECT_EQ(payments[0].customAmount, 1113.0);

    // After payment the copies set above still name order 32, so a second bill shows whether the
    // payment has been taken into account.
    ASSERT_TRUE(await(controller->pos().payPosOrderApi(32, "cash", 1113)));
    cart->onBill();
    EXPECT_EQ(payments.size(), 1); // the paid order is not offered again
}

// While a KOT is in flight the order has no final state to bill, so both the button and its
// handler must refuse.
TEST_F(PosFlowsTest, BillWaitsForTheKotOnItsWay)
{
    backend.on("POST", "/api/v1/pos/orders",
               FixtureReply::json(R"({"status": true, "order": {"id": 41, "order_number": "41"}})"));
    // Holds the reply back until release, which keeps the cart in its sending state for as long as
    // the checks need.
    auto sending = backend.hold("POST", "/api/v1/pos/orders");
    controller->pos().setOrderType(OrderType::takeaway);
    controller->pos().addToCart(item("1", "Tea", 20));
    auto *cart = openCart();
    click(cart->kotButton());
    ASSERT_TRUE(sending.waitForRequest());
    EXPECT_FALSE(cart->billButton()->isEnabled());
    // Called directly because a disabled button would swallow a click. The handler has its own
    // guard: it records no payment and tells the cashier to wait.
    cart->onBill();
    EXPECT_TRUE(payments.isEmpty());
    EXPECT_EQ(lastToastText(), "An order is being sent. Please wait for it to finish.");
    sending.release();
    ASSERT_TRUE(spinUntil([&] { return !controller->pos().isSubmittingOrder.value(); }));
    settle();
    EXPECT_TRUE(cart->billButton()->isEnabled());
}

// The box lists the placeholder first and the riders after it, so rider n sits at index n + 1
// counting from 0, and index 0 means no rider.
TEST_F(PosFlowsTest, RiderChoice)
{
    RestaurantDeliveryExecutive ravi;
    ravi.id = "3";
    ravi.name = "Ravi";
    ravi.vehicleNumber = "KA01";
    RestaurantDeliveryExecutive sam;
    sam.id = "4";
    sam.name = "Sam";
    controller->people().deliveryExecutives = {ravi, sam};
    // Set before the cart opens, so the rider box is built for a delivery order.
    controller->pos().setOrderType(OrderType::delivery);
    auto *cart = openCart();
    QComboBox *box = cart->riderBox();
    ASSERT_EQ(box->count(), 3);
    EXPECT_EQ(box->itemText(0), "Select Delivery Executive");
    // The vehicle number goes in brackets after the name; Sam has none and is shown without
    // brackets.
    EXPECT_EQ(box->itemText(1), "Ravi (KA01)");
    EXPECT_EQ(box->itemText(2), "Sam");
    box->setCurrentIndex(2);
    // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the signal
    // is sent by hand.
    emit box->activated(2);
    EXPECT_EQ(controller->pos().selectedDeliveryExecutive.value()->id, "4");
    emit box->activated(0);
    EXPECT_FALSE(controller->pos().selectedDeliveryExecutive.value().has_value());
}

// A KOT whose server error left it pending: the next KOT finds an order on
// the backend that may be it, and the cart asks the cashier. Yes takes that
// order and sends nothing; no sends the KOT again with its key, the cart busy
// until its reply (held here) comes.
TEST_F(PosFlowsTest, KotAsksWhetherTheOrderWasReceivedAndSendsWhatTheCashierSays)
{
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        // Drops the first round's replies and recorded requests; the POST counts below rely on
        // starting from zero.
        backend.reset();
        notice::clearHistory();
        // The queued 500 answers the first POST only; later ones get the standing reply with order
        // 95.
        backend.queue("POST", "/api/v1/pos/orders", FixtureReply::json(R"({"message": "Internal error"})", 500));
        backend.on("POST", "/api/v1/pos/orders",
                   FixtureReply::json(R"({"status": true, "order": {"id": 95, "order_number": "95"}})"));
        backend.on("GET", "/api/v1/orders", FixtureReply::json(R"({"status": true, "orders": []})"));
        backend.on("GET", "/api/v1/kots", FixtureReply::json(R"({"status": true, "kots": []})"));
        controller->pos().setOrderType(OrderType::takeaway);
        controller->pos().addToCart(item("1", "Tea", 20));
        auto *cart = openCart();
        cart->onKot();
        // Both conditions matter: the failed KOT must be remembered as pending, and the cart must
        // be free again before the second KOT is pressed.
        ASSERT_TRUE(spinUntil([this] {
            return controller->pos().hasPendingSubmission.value() && !controller->pos().isSubmittingOrder.value();
        }));
        // A different id in each round, so an order already taken in the first round cannot stand
        // for the one in the second.
        const qint64 listed = yes ? 93 : 94;
        // Put in place only now, so the order turns up after the failed send. Both %1 marks take
        // the same number, giving id 93 and ORD-0093 in the yes round. It lists two teas where one
        // was sent, and the question must show both quantities so the cashier can judge.
        backend.on("GET", "/api/v1/orders", FixtureReply::json(QStringLiteral(R"({"status": true, "orders": [
            {"id": %1, "order_number": "ORD-00%1", "order_type": "takeaway", "date_time": "2026-12-16 03:10:00",
             "items": [{"menu_item_id": 1, "name": "Tea", "quantity": 2, "price": 20}]}]})")
                                                                   .arg(listed)
                                                                   .toUtf8()));
        auto resend = backend.hold("POST", "/api/v1/pos/orders");

        cart->onKot();
        ASSERT_TRUE(spinUntil([] { return openDialog(QStringLiteral("cashierQuestionDialog")) != nullptr; }));
        auto *asked = openDialog(QStringLiteral("cashierQuestionDialog"));
        const AskedQuestion shown = questionShown(asked);
        EXPECT_EQ(shown.title, QStringLiteral("Was the order received?"));
        EXPECT_EQ(shown.text.toStdString(),
                  QStringLiteral("No answer came for the order sent with Tea ×1. #ORD-00%1 (Tea ×2) was placed at "
                                 "03:10 AM. Is that the order that was sent?")
                      .arg(listed)
                      .toStdString());
        EXPECT_EQ(shown.yes, QStringLiteral("Yes, it is"));
        EXPECT_EQ(shown.no, QStringLiteral("No, send again"));
        // Still just the failed first POST: nothing is sent again while the question is open.
        EXPECT_EQ(backend.count("POST", "/api/v1/pos/orders"), 1);

        click(asked->findChild<QPushButton *>(yes ? QStringLiteral("answerYesButton") : QStringLiteral("answerNoButton")));
        if (!yes) {
            // The resend is caught on its way, which proves the cart stays busy until the reply is
            // let through.
            ASSERT_TRUE(resend.waitForRequest());
            EXPECT_TRUE(controller->pos().isSubmittingOrder.value());
            resend.release();
        }
        ASSERT_TRUE(spinUntil([this] {
            return !controller->pos().hasPendingSubmission.value() && !controller->pos().isSubmittingOrder.value();
        }));
        settle();
        const auto posts = backend.requests("POST", "/api/v1/pos/orders");
        // Yes adds no request to the failed one; no adds exactly one.
        ASSERT_EQ(posts.size(), yes ? 1 : 2);
        if (!yes)
            EXPECT_EQ(posts[1].header("Idempotency-Key"), posts[0].header("Idempotency-Key"));
        // Yes names the order found in the list, no names the one the second POST returned.
        EXPECT_EQ(lastToastText(), yes ? QStringLiteral("Order #ORD-0093 processed successfully!")
                                       : QStringLiteral("Order #95 processed successfully!"));
        EXPECT_TRUE(controller->pos().cartItems.value().isEmpty());
        // Removed so the next round's cart is the only one on the host reacting to the stores.
        delete cart;
        // Empties the list this round filled, so the next round's first KOT finds no order left
        // over from here.
        controller->kitchen().orders = QList<RestaurantOrder>{};
    }
}

// The table's running order was paid on another terminal: KOT asks whether
// the cart goes as a new order. Yes sends it alone; "Not now" sends nothing
// and says so.
TEST_F(PosFlowsTest, KotOnAnOrderPaidElsewhereAsksBeforeItGoesAsANewOrder)
{
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "send as new order" : "not now");
        backend.reset();
        notice::clearHistory();
        backend.on("GET", "/api/v1/pos/orders/58", FixtureReply::json(R"({"status": true, "order": {"id": 58,
            "order_number": "ORD-0058", "status": "paid", "order_type": "dine_in", "table_code": "T1", "is_paid": 1}})"));
        backend.on("POST", "/api/v1/pos/orders",
                   FixtureReply::json(R"({"status": true, "order": {"id": 59, "order_number": "ORD-0059"}})"));
        backend.on("GET", "/api/v1/pos/orders", FixtureReply::json(R"({"status": true, "orders": []})"));
        backend.on("GET", "/api/v1/pos/tables", FixtureReply::json(R"({"status": true, "tables": []})"));
        backend.on("GET", "/api/v1/kots", FixtureReply::json(R"({"status": true, "kots": []})"));
        // The terminal still believes order 58 runs on T1: table, selection and ongoing list all
        // say so, while the backend above reports it paid. This mismatch is what the KOT must
        // notice.
        RestaurantTable t1 = table("1", "T1", QStringLiteral("Main Area"), TableStatus::occupied);
        t1.activeOrderId = QStringLiteral("58");
        controller->floor().tables = QList<RestaurantTable>{t1};
        controller->pos().ongoingPosOrders = QList<RestaurantOrder>{order("58", "ORD-0058")};
        controller->pos().setOrderType(OrderType::dineIn);
        controller->pos().selectedTable = t1;
        // Leaves Chicken 65 as the only line, the one the question must name.
        controller->pos().clearCart();
        controller->pos().addToCart(item("5", "Chicken 65", 290));
        auto *cart = openCart();

        cart->onKot();
        ASSERT_TRUE(spinUntil([] { return openDialog(QStringLiteral("cashierQuestionDialog")) != nullptr; }));
        auto *asked = openDialog(QStringLiteral("cashierQuestionDialog"));
        const AskedQuestion shown = questionShown(asked);
        EXPECT_EQ(shown.title, QStringLiteral("Order no longer open"));
        EXPECT_EQ(shown.text.toStdString(), "ORD-0058 was paid meanwhile. Send Chicken 65 as a new order for T1?");
        EXPECT_EQ(shown.yes, QStringLiteral("Send as new order"));
        EXPECT_EQ(shown.no, QStringLiteral("Not now"));
        // The cart has found out that the order was paid, yet nothing may be posted before the
        // cashier answers.
        EXPECT_EQ(backend.count("POST", "/api/v1/pos/orders"), 0);

        click(asked->findChild<QPushButton *>(yes ? QStringLiteral("answerYesButton") : QStringLiteral("answerNoButton")));
        ASSERT_TRUE(spinUntil([this] { return !controller->pos().isSubmittingOrder.value(); }));
        settle();
        const auto posts = backend.requests("POST", "/api/v1/pos/orders");
        ASSERT_EQ(posts.size(), yes ? 1 : 0);
        // Without an order_id the POST opens a new order; with one it would be aimed at the paid
        // order 58.
        if (yes)
            EXPECT_FALSE(posts[0].json().contains("order_id"));
        else
            EXPECT_EQ(lastToastText(), QStringLiteral("ORD-0058 was paid meanwhile. The cart was not sent."));
        // The cart is emptied only when it was sent; after "Not now" the line must still be there.
        EXPECT_EQ(controller->pos().cartItems.value().isEmpty(), yes);
        delete cart;
    }
}

} // namespace
} // namespace dinevo::test
