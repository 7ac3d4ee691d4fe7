// The payment checkout dialog: the amount to pay, the summary and header, the
// cash pane's figures, the three ways of settling and the success view.
#include "billing_fixture.h"
#include "restaurant/controllers/stores/session_store.h"
#include "restaurant/controllers/stores/kitchen_store.h"

#include "restaurant/views/billing/payment_dialog.h"
#include "restaurant/views/billing/payment_panes.h"
#include "restaurant/views/billing/receipt_preview_dialog.h"
#include "shell/permission_guard.h"
#include "widgets/qr_code_view.h"
#include "restaurant/controllers/stores/money_store.h"
#include "restaurant/controllers/stores/pos_store.h"

#include <QLineEdit>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTest>
#include <QToolButton>

namespace dinevo::test {
namespace {

// Adds the two actions nearly every test repeats, opening the dialog through its public entry
// point and typing into the cash field. The base fixture's stores() supplies what the dialog works
// on.
class PaymentDialogTest : public BillingTest {
protected:
    // show() returns nothing used here, so the dialog is fetched from current() once events have
    // settled. The result is null if no dialog opened, which is why several tests assert on it
    // before use.
    PaymentDialog *open(PaymentDialogOptions options = {})
    {
        PaymentDialog::show(host, stores(), std::move(options));
        settle();
        return PaymentDialog::current();
    }
    // QLineEdit::setText() emits textChanged but not textEdited, so a dialog that listened only
    // for the latter would not notice this typing.
    static void type(PaymentDialog *dialog, const QString &text) { dialog->tenderedField()->setText(text); }
    static QString confirmText(PaymentDialog *dialog) { return dialog->confirmLabel()->text(); }
};

// The rows fix the order of precedence. An explicit amount wins even when it is 0, so the optional
// must be tested for presence and not for a non-zero value. Next comes the cart, 3 × 50 = 150,
// which is neither replaced by the table's 480 nor added to it. The table's total counts only when
// the cart is empty.
TEST_F(PaymentDialogTest, AmountToPayPrefillsTheFieldAndNamesTheButton)
{
    struct Case {
        const char *name;
        std::optional<double> customAmount;
        double tableTotal;
        bool withCart;
        const char *field;
        const char *button;
    };
    const Case cases[] = {
        {"custom 0", 0.0, 480, true, "0", "Complete • ₹0.00"},
        {"table's running total", std::nullopt, 480, false, "480", "Complete • ₹480.00"},
        {"cart beats the table", std::nullopt, 480, true, "150", "Complete • ₹150.00"},
        {"halves keep two decimals", 120.5, 0, false, "120.50", "Complete • ₹120.50"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Cart and table are written for every row because the store outlives each dialog. A row
        // that left one unset would inherit it from the row before.
        controller->pos().cartItems = c.withCart ? QList<RestaurantCartItem>{line("Tea", 50, 3)} : QList<RestaurantCartItem>{};
        RestaurantTable t = table("4", "T4");
        t.activeOrderTotal = c.tableTotal;
        controller->pos().selectedTable = t;
        auto *dialog = open({.customAmount = c.customAmount});
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->tenderedField()->text(), QString::fromUtf8(c.field));
        EXPECT_EQ(confirmText(dialog), QString::fromUtf8(c.button));
        EXPECT_TRUE(dialog->confirmButton()->isEnabled());
        dialog->cancelButton()->click();
        settle();
        EXPECT_FALSE(PaymentDialog::current());
    }
}

// Walks one store through four sources of the summary: a bare amount, a cart, an order paid by id,
// and a cart on top of a running bill. State carries over between the steps on purpose, so
// reordering them changes what each one proves.
TEST_F(PaymentDialogTest, SummaryStripFigures)
{
    // Nothing in the cart or the list: the amount split by the tax rate.
    controller->pos().effectiveTaxRate = 5.0;
    // The amount includes tax, so it is split backwards: 105 / 1.05 = 100 as the subtotal, and the
    // remaining 5 as tax. With no lines known, the count falls back to one item.
    auto *dialog = open({.customAmount = 105.0});
    EXPECT_EQ(dialog->summaryTexts(),
              (QStringList{"Items=1 Item", "Subtotal=₹100.00", "Tax (GST)=₹5.00"}));
    dialog->cancelButton()->click();

    // A cart of 2 lines holding 5 units, with a discount and a delivery fee.
    controller->pos().effectiveTaxRate = 0.0;
    // 2 × 20 + 3 × 40 = 160. The discount value of 10 acts as a percentage and takes off 16, then
    // the delivery fee adds 30: 160 - 16 + 30 = 174. The item count is the number of lines, 2, and
    // not the 5 units.
    controller->pos().cartItems = QList<RestaurantCartItem>{line("Tea", 20, 2), line("Coffee", 40, 3)};
    controller->pos().discountValue = 10.0;
    controller->pos().setOrderType(OrderType::delivery);
    controller->pos().deliveryFee = 30.0;
    dialog = open();
    EXPECT_EQ(dialog->summaryTexts(), (QStringList{"Items=2 Items", "Subtotal=₹160.00", "Tax (0% GST)=₹0.00",
                                                   "Discount=-₹16.00", "Delivery=₹30.00"}));
    EXPECT_EQ(confirmText(dialog), QStringLiteral("Complete • ₹174.00"));
    dialog->cancelButton()->click();

    // An order paid by its id shows its own figures, whatever the cart and
    // the first order of the list hold.
    RestaurantOrder paid = order("42", "#42");
    // Three lines with five units again count as 3 items, and 100 + 2 × 50 + 2 × 50 = 300. The
    // discount and the delivery fee set above are still in the store, so their absence from the
    // summary shows that the cart's figures are not mixed in.
    paid.items = {line("Tea", 100, 1), line("Bun", 50, 2), line("Jam", 50, 2)};
    paid.subtotal = 300;
    paid.taxAmount = 15;
    RestaurantOrder first = order("9", "ORD-9");
    first.items = {line("Tea", 10, 1)};
    controller->kitchen().orders = QList<RestaurantOrder>{first, paid};
    dialog = open({.existingOrderId = 42, .customAmount = 315.0});
    EXPECT_EQ(dialog->summaryTexts(), (QStringList{"Items=3 Items", "Subtotal=₹300.00", "Tax (GST)=₹15.00"}));
    dialog->cancelButton()->click();
    settle();

    // A cart added to the table's running bill pays that bill too: the
    // figures are the running order's and the cart's, and add up to the amount.
    controller->pos().setOrderType(OrderType::dineIn);
    // The discount has to be cleared, or it would reduce the 150 of the new cart. The delivery fee
    // stays at 30, and no Delivery row is expected now that the order type is dine-in.
    controller->pos().discountValue = 0.0;
    controller->pos().cartItems = QList<RestaurantCartItem>{line("Tea", 50, 3)};
    RestaurantOrder running = order("57", "ORD-57");
    running.orderType = OrderType::dineIn;
    running.tableCode = QStringLiteral("T4");
    running.items = {line("Dosa", 100, 1), line("Vada", 50, 2)};
    running.subtotal = 200;
    running.taxAmount = 10;
    running.total = 210;
    // The running order is put only in the POS store's ongoing list. The table points to it by the
    // id "57", and that is how the dialog finds the lines already on the bill.
    controller->pos().ongoingPosOrders = QList<RestaurantOrder>{running};
    RestaurantTable t4 = table("4", "T4");
    t4.activeOrderId = QStringLiteral("57");
    t4.activeOrderTotal = 210;
    controller->pos().selectedTable = t4;
    // The running order brings 200 plus 10 tax and the cart 3 × 50 = 150. The subtotal is
    // therefore 350, the tax stays 10 and the sum is 360. Two running lines and one cart line make
    // 3 items.
    dialog = open({.customAmount = 210.0 + 150.0});
    EXPECT_EQ(dialog->summaryTexts(), (QStringList{"Items=3 Items", "Subtotal=₹350.00", "Tax (GST)=₹10.00"}));
    EXPECT_EQ(confirmText(dialog), QStringLiteral("Complete • ₹360.00"));

    // The cart is added and its payment refused: the order the backend
    // answered with holds the added line, whatever the lists' copy says.
    backend.on("GET", "/api/v1/pos/orders/57", FixtureReply::json(R"({"status": true, "order": {"id": 57,
        "order_type": "dine_in", "table_code": "T4", "status": "kot", "total": 210}})"));
    // The reply carries all three lines with the new totals: 100 + 2 × 50 + 3 × 50 = 350, plus 10
    // tax. Its id is again 57, since the cart extends the running order and does not open a second
    // one.
    backend.on("POST", "/api/v1/pos/orders", FixtureReply::json(R"({"status": true, "order": {"id": 57,
        "order_number": "ORD-57", "order_type": "dine_in", "table_code": "T4", "sub_total": 350, "total_tax_amount": 10,
        "total": 360, "items": [{"name": "Dosa", "quantity": 1, "price": 100}, {"name": "Vada", "quantity": 2, "price": 50},
        {"name": "Tea", "quantity": 3, "price": 50}]}})"));
    backend.on("POST", "/api/v1/pos/orders/57/pay",
               FixtureReply::json(R"({"status": false, "message": "Card machine offline"})", 422));
    // The order request succeeds and the payment is refused with 422. The list copy still has two
    // lines and a subtotal of 200, so a summary built from it would fall back to the bill before
    // the cart was added.
    await(dialog->confirm());
    ASSERT_FALSE(dialog->paymentSuccess());
    ASSERT_EQ(backend.count("POST", "/api/v1/pos/orders"), 1);
    EXPECT_EQ(dialog->summaryTexts(), (QStringList{"Items=3 Items", "Subtotal=₹350.00", "Tax (GST)=₹10.00"}));
}

// A given order number decides the header, whatever the order type is. A leading "#" or the word
// "order" is removed, ignoring case and spacing, before "Order #" is put in front, so "ORDER# 17"
// does not become "Order #ORDER# 17". "ORD-17" is part of the number and stays. An empty number
// counts as none and falls through to the table, customer or default wording of the order type.
TEST_F(PaymentDialogTest, HeaderSubtitle)
{
    struct Case {
        std::optional<QString> number;
        OrderType type;
        bool withTable;
        QString customer;
        QString expected;
    };
    const Case cases[] = {
        {"#17", OrderType::dineIn, false, "", "Order #17"},
        {"17", OrderType::dineIn, false, "", "Order #17"},
        {"order #17", OrderType::dineIn, false, "", "Order #17"},
        {"ORDER# 17", OrderType::dineIn, false, "", "Order #17"},
        {"ORD-17", OrderType::dineIn, false, "", "Order #ORD-17"},
        {"", OrderType::dineIn, true, "", "Dine-In • Table T4"},
        {std::nullopt, OrderType::dineIn, false, "", "Dine-In • No Table"},
        {std::nullopt, OrderType::takeaway, false, "Asha", "Takeaway • Asha"},
        {std::nullopt, OrderType::takeaway, false, "", "Takeaway • Counter Order"},
        {std::nullopt, OrderType::delivery, false, "", "Delivery • Online Order"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        controller->pos().orderType = c.type;
        controller->pos().customerName = c.customer;
        controller->pos().selectedTable = c.withTable ? std::optional(table("4", "T4")) : std::nullopt;
        // Built on the stack and not shown, so the header must be right as soon as the constructor
        // ends. The host is its parent and outlives it, which keeps Qt's parent ownership from
        // deleting a stack object.
        PaymentDialog dialog(host, controller->pos(), controller->kitchen(), controller->session(),
                             {.customAmount = 10.0, .customOrderNumber = c.number});
        EXPECT_EQ(dialog.headerSubtitle(), c.expected);
        EXPECT_EQ(dialog.subtitleLabel()->text(), c.expected);
    }
}

// The status box follows the number, while the exact chip follows the text: "320.0" equals the
// amount, so no box appears, yet the chip stays unselected because its own text is "320". Empty
// and unreadable text count as the amount to pay and therefore give neither change nor shortfall.
TEST_F(PaymentDialogTest, CashPaneFollowsTheTenderedText)
{
    struct Case {
        double amount;
        const char *typed;
        const char *status; // empty: no status box
        bool chipSelected;
    };
    const Case cases[] = {
        {320, "350", "Change to Return to Customer: ₹30.00", false},
        {320, "300", "Short / Remaining by: ₹20.00", false},
        {320, "320", "", true},
        {320, "320.0", "", false},
        {320, "", "", false},
        {320, "abc", "", false},
        {99.5, "100", "Change to Return to Customer: ₹0.50", false},
        {99.5, "90", "Short / Remaining by: ₹9.50", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        PaymentDialog dialog(host, controller->pos(), controller->kitchen(), controller->session(), {.customAmount = c.amount});
        type(&dialog, QString::fromUtf8(c.typed));
        EXPECT_EQ(dialog.panes()->statusText(), QString::fromUtf8(c.status));
        EXPECT_EQ(dialog.panes()->exactChipSelected(), c.chipSelected);
        // A short tender cannot close the bill.
        EXPECT_EQ(dialog.confirmButton()->isEnabled(), !QString::fromUtf8(c.status).startsWith(QStringLiteral("Short")));
    }

    // Exact chip, backspace and Clear.
    PaymentDialog dialog(host, controller->pos(), controller->kitchen(), controller->session(), {.customAmount = 320.0});
    // The static PaymentDialog::show() hides the inherited one, hence the qualified call. The
    // dialog must really be shown, because isVisible() on its children is false while a parent is
    // hidden.
    dialog.QWidget::show();
    auto *panes = dialog.panes();
    EXPECT_EQ(panes->exactChip()->text(), QStringLiteral("Exact ₹320.00"));
    type(&dialog, QStringLiteral("1"));
    EXPECT_TRUE(panes->clearLink()->isVisible());
    EXPECT_TRUE(panes->backspaceButton()->isVisible());
    EXPECT_FALSE(panes->statusText().isEmpty());
    // Removing the only digit takes the field from "1", short by 319, to empty. Empty text stands
    // for the full amount, so the status and both editing buttons disappear along with it.
    panes->backspaceButton()->click();
    EXPECT_EQ(dialog.tenderedField()->text(), QString());
    EXPECT_FALSE(panes->clearLink()->isVisible());
    EXPECT_FALSE(panes->backspaceButton()->isVisible());
    EXPECT_TRUE(panes->statusText().isEmpty());
    // Exact writes "320" although the chip itself reads "Exact ₹320.00": the field drops the
    // decimals of a whole amount. Clear then empties the field completely and does not restore the
    // prefilled amount.
    panes->exactChip()->click();
    EXPECT_EQ(dialog.tenderedField()->text(), QStringLiteral("320"));
    EXPECT_TRUE(panes->exactChipSelected());
    panes->clearLink()->click();
    EXPECT_EQ(dialog.tenderedField()->text(), QString());
}

// The card's height follows the pane shown, growing and shrinking, and its
// top stays where it opened, so Complete does not move under the pointer.
TEST_F(PaymentDialogTest, CardFollowsThePaneAndKeepsItsTop)
{
    host->resize(1366, 768);
    auto *dialog = open({.customAmount = 320.0});
    ASSERT_TRUE(dialog);
    ASSERT_EQ(dialog->selectedMethod(), QStringLiteral("Cash"));
    // Both positions are read through lambdas because the layout changes during the test. The
    // button's top is mapped to the dialog's coordinates, since its position within its own parent
    // would hide a move of the whole card.
    auto cardHeight = [&] { return dialog->card()->height(); };
    auto confirmTop = [&] { return dialog->confirmButton()->mapTo(dialog, QPoint(0, 0)).y(); };
    const int cashHeight = cardHeight();
    const int cardTop = dialog->card()->y();
    dialog->selectMethod(QStringLiteral("Due"));
    // The new height may need more than one pass of the event loop, so the test waits for it
    // instead of reading it straight after the switch. The card's top is compared with the value
    // taken when the dialog opened.
    ASSERT_TRUE(spinUntil([&] { return cardHeight() != cashHeight; }));
    EXPECT_EQ(dialog->card()->y(), cardTop);
    dialog->selectMethod(QStringLiteral("Cash"));
    EXPECT_TRUE(spinUntil([&] { return cardHeight() == cashHeight; })) << cardHeight() << " vs " << cashHeight;
    settle();
    // Checked again after settling, because the wait above would also be satisfied by a height
    // that only passed through the right value on its way to another.
    EXPECT_EQ(cardHeight(), cashHeight);
    const int before = confirmTop();
    type(dialog, QStringLiteral("500")); // the change row comes up
    ASSERT_TRUE(spinUntil([&] { return !dialog->panes()->statusText().isEmpty(); }));
    settle();
    EXPECT_EQ(dialog->card()->y(), cardTop);
    EXPECT_EQ(confirmTop(), before);
    dialog->cancelButton()->click();
    settle();
}

// Follows one bill from a refused short tender through settlement to the receipt preview, and
// checks that the amount recorded is the bill and not the cash handed over.
TEST_F(PaymentDialogTest, SettlingAnExistingOrderRecordsTheAmountToPay)
{
    backend.on("POST", "/api/v1/pos/orders/42/pay", FixtureReply::json(R"({"status": true})"));
    RestaurantOrder running = order("42", "ORD-42");
    running.items = {line("Tea", 20, 2)};
    controller->kitchen().orders = QList<RestaurantOrder>{running};
    auto *dialog = open({.existingOrderId = 42, .customAmount = 320.0, .customOrderNumber = "ORD-42"});

    // 300 against 320 does not close the bill.
    type(dialog, QStringLiteral("300"));
    // confirm() is called directly because a short tender disables the button. The method has to
    // refuse 300 against 320 itself, and the count of 0 shows that no request went out.
    await(dialog->confirm());
    EXPECT_EQ(backend.count("POST", "/api/v1/pos/orders/42/pay"), 0);
    EXPECT_FALSE(dialog->paymentSuccess());

    // 350 tendered: 320 is recorded, 30 is change.
    type(dialog, QStringLiteral("350"));
    await(dialog->confirm());
    const auto pay = backend.last("POST", "/api/v1/pos/orders/42/pay");
    ASSERT_TRUE(pay);
    EXPECT_TRUE(jsonEquals(pay->json(), R"({"payment_method": "cash", "amount": 320.0})"));
    ASSERT_TRUE(dialog->paymentSuccess());
    EXPECT_EQ(dialog->successTexts(),
              (QStringList{"Payment Successful!", "₹320.00 received via Cash · change ₹30.00", "Payment recorded"}));
    ASSERT_TRUE(dialog->completedOrder());
    EXPECT_TRUE(dialog->completedOrder()->isPaid);
    EXPECT_DOUBLE_EQ(dialog->paidAmount(), 320.0);
    EXPECT_EQ(lastToastText(), QStringLiteral("Payment of ₹320.00 settled for Order #42 via Cash!"));
    grabToPng(host, QStringLiteral("payment_success_1280"));

    // "Print Receipt" closes the dialog and previews the paid order with its lines.
    clickIn(dialog, QStringLiteral("successPrint"));
    // The click only starts the switch from one dialog to the other, so the test waits for the
    // preview to exist before it looks at either.
    ASSERT_TRUE(spinUntil([] { return ReceiptPreviewDialog::current() != nullptr; }));
    EXPECT_FALSE(PaymentDialog::current());
    auto *preview = ReceiptPreviewDialog::current();
    ASSERT_TRUE(preview);
    EXPECT_FALSE(preview->isKot());
    ASSERT_TRUE(preview->fields().order);
    EXPECT_EQ(preview->fields().order->id, QStringLiteral("42"));
    ASSERT_TRUE(preview->fields().items);
    EXPECT_EQ(preview->fields().items->size(), 1); // the cart was empty: the order's own lines
}

// Another terminal added to the order after this one read its bill: the
// payment is not taken, and the dialog shows the bill as it stands, to be
// taken in full.
TEST_F(PaymentDialogTest, ABillChangedElsewhereIsShownAsItStandsBeforeItIsTaken)
{
    // Payment is scripted to succeed, so the counts of 0 further down can only come from the
    // dialog holding the request back.
    backend.on("POST", "/api/v1/pos/orders/42/pay", FixtureReply::json(R"({"status": true})"));
    // The backend's copy has a second dish: 260 + 290 = 550, plus 27.50 tax, is 577.50. This
    // terminal still holds 260 + 13 = 273, and that difference is what stops the payment.
    backend.on("GET", "/api/v1/orders/42", FixtureReply::json(R"({"status": true, "order": {"id": 42,
        "formatted_order_number": "ORD-42", "sub_total": 550, "total_tax_amount": 27.5, "total": 577.5,
        "items": [{"id": 1, "item_name": "Paneer Tikka", "quantity": 1, "price": 260, "amount": 260},
                  {"id": 2, "item_name": "Chicken 65", "quantity": 1, "price": 290, "amount": 290}]}})"));
    RestaurantOrder read = order("42", "ORD-42");
    read.items = {line("Paneer Tikka", 260, 1)};
    read.subtotal = 260;
    read.taxAmount = 13;
    read.total = 273;
    controller->kitchen().orders = QList<RestaurantOrder>{read};
    auto *dialog = open({.existingOrderId = 42, .customAmount = 273.0, .customOrderNumber = "ORD-42"});

    type(dialog, QStringLiteral("273"));
    // The tender matches the old bill exactly, so the short-tender rule does not interfere. The
    // order is read before any money is sent, and the amount, the button and the summary then move
    // to the figures just read.
    await(dialog->confirm());
    EXPECT_EQ(backend.count("POST", "/api/v1/pos/orders/42/pay"), 0);
    EXPECT_FALSE(dialog->paymentSuccess());
    EXPECT_EQ(lastToastText(), QStringLiteral("ORD-42 changed on another terminal: its bill is now ₹577.50. Check the "
                                              "bill and take the payment again."));
    EXPECT_EQ(confirmText(dialog), QStringLiteral("Complete • ₹577.50"));
    EXPECT_EQ(dialog->summaryTexts(), (QStringList{"Items=2 Items", "Subtotal=₹550.00", "Tax (GST)=₹27.50"}));

    // The cash in hand no longer covers it; the bill as it stands does.
    await(dialog->confirm());
    EXPECT_EQ(backend.count("POST", "/api/v1/pos/orders/42/pay"), 0);
    type(dialog, QStringLiteral("600"));
    // 600 covers the new bill. 577.50 is recorded and 22.50 is shown as change.
    await(dialog->confirm());
    const auto pay = backend.last("POST", "/api/v1/pos/orders/42/pay");
    ASSERT_TRUE(pay);
    EXPECT_TRUE(jsonEquals(pay->json(), R"({"payment_method": "cash", "amount": 577.5})"));
    ASSERT_TRUE(dialog->paymentSuccess());
    EXPECT_EQ(dialog->successTexts(),
              (QStringList{"Payment Successful!", "₹577.50 received via Cash · change ₹22.50", "Payment recorded"}));
}

// The right to take money was withdrawn while the dialog stood open (a
// refusal read the rights again): the next press asks them again and sends
// nothing.
TEST_F(PaymentDialogTest, ARightWithdrawnWhileOpenIsAskedAgainOnConfirm)
{
    QStringList denied;
    setPermissionDeniedPresenter([&denied](QWidget *, const QString &permission) { denied << permission; });
    // The presenter is process-wide and the lambda refers to the local list. The guard is declared
    // after that list and so runs before it is destroyed, also when an ASSERT leaves the test
    // early.
    const auto restore = qScopeGuard([] { setPermissionDeniedPresenter({}); });
    backend.on("POST", "/api/v1/pos/orders/42/pay", FixtureReply::json(R"({"status": true})"));
    controller->kitchen().orders = QList<RestaurantOrder>{order("42", "ORD-42")};
    auto *dialog = open({.existingOrderId = 42, .customAmount = 90.0});
    ASSERT_TRUE(dialog);

    // The dialog opened under the "Restaurant Admin" role from SetUp. Replacing role and
    // permissions now leaves a user without "Settle Payment", so a check made only on opening
    // would let the payment through.
    controller->session().userRoles = QStringList{QStringLiteral("Cashier")};
    controller->session().userPermissions = QStringList{QStringLiteral("Create Order"), QStringLiteral("Show Order")};
    type(dialog, QStringLiteral("90"));
    await(dialog->confirm());
    // The refusal names the missing permission, once. Payment is scripted to succeed, so the count
    // of 0 shows that the check comes before the request.
    EXPECT_EQ(denied, QStringList{QStringLiteral("Settle Payment")});
    EXPECT_EQ(backend.count("POST", "/api/v1/pos/orders/42/pay"), 0);
    EXPECT_FALSE(dialog->paymentSuccess());
}

TEST_F(PaymentDialogTest, ReceiptOfAnOrderPaidByIdListsItsOwnLines)
{
    // The list copy of order 42 has no lines; the cart holds other, unsent lines.
    backend.on("POST", "/api/v1/pos/orders/42/pay", FixtureReply::json(R"({"status": true})"));
    // The backend's total equals the 273 being paid, so the bill counts as unchanged. This reply
    // is also the only place where the order's own line can be found.
    backend.on("GET", "/api/v1/orders/42",
               FixtureReply::json(R"({"status": true, "order": {"id": 42, "order_number": "ORD-42", "total": 273,
                 "items": [{"item_name": "Paneer Tikka", "quantity": 1, "price": 260}]}})"));
    controller->kitchen().orders = QList<RestaurantOrder>{order("42", "ORD-42")};
    controller->pos().cartItems = QList<RestaurantCartItem>{line("Masala Omelette", 140, 1), line("Dal Makhani", 240, 1)};
    auto *dialog = open({.existingOrderId = 42, .customAmount = 273.0, .customOrderNumber = "ORD-42"});
    // Nothing is typed: the field opens filled with the amount to pay, which is enough to settle.
    await(dialog->confirm());
    ASSERT_TRUE(dialog->paymentSuccess());
    // The order was paid by id, so the cart's unsent lines must not be noted as the lines paid.
    // Empty here means that the receipt has to get its lines from the order.
    EXPECT_TRUE(dialog->paidItems().isEmpty());

    await(dialog->printReceipt());
    ASSERT_TRUE(spinUntil([] { return ReceiptPreviewDialog::current() != nullptr; }));
    auto *preview = ReceiptPreviewDialog::current();
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->fields().order->id, QStringLiteral("42"));
    // The order as the backend holds it: its own line, none of the cart's.
    const QString page = preview->shownTexts().join(QLatin1Char('\n'));
    EXPECT_TRUE(page.contains(QStringLiteral("1    Paneer Tikka         260.00"))) << page.toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral("Masala Omelette")));
    EXPECT_FALSE(page.contains(QStringLiteral("Dal Makhani")));
}

TEST_F(PaymentDialogTest, UnreadableTenderAndMethodSwitch)
{
    backend.on("POST", "/api/v1/pos/orders/7/pay", FixtureReply::json(R"({"status": true})"));
    // A field that is not a number records the amount to pay.
    auto *dialog = open({.existingOrderId = 7, .customAmount = 320.0});
    // Unreadable text falls back to the amount to pay, so 320 goes out. It is neither refused nor
    // sent as 0.
    type(dialog, QStringLiteral("abc"));
    await(dialog->confirm());
    EXPECT_TRUE(jsonEquals(backend.last("POST", "/api/v1/pos/orders/7/pay")->json(),
                           R"({"payment_method": "cash", "amount": 320.0})"));
    dialog->done(0);
    settle();

    // 500 typed on Cash, then UPI: the amount to pay is handed over with "UPI".
    dialog = open({.existingOrderId = 7, .customAmount = 320.0});
    type(dialog, QStringLiteral("500"));
    // The 500 stays a matter of the cash pane. With UPI nothing is handed back, so 320 is sent and
    // the success text has no change part.
    dialog->methodTab(QStringLiteral("UPI"))->click();
    EXPECT_EQ(confirmText(dialog), QStringLiteral("Payment Done"));
    await(dialog->confirm());
    EXPECT_TRUE(jsonEquals(backend.last("POST", "/api/v1/pos/orders/7/pay")->json(),
                           R"({"payment_method": "upi", "amount": 320.0})"));
    // QStringList::value(1) gives an empty string when the list is shorter, so a missing success
    // view fails the comparison instead of reading past the end.
    EXPECT_EQ(dialog->successTexts().value(1), QStringLiteral("₹320.00 received via UPI"));
}

TEST_F(PaymentDialogTest, CartIsSubmittedWithBillPaymentAndItsLinesAreKeptForTheReceipt)
{
    // Placing and paying are two requests: the first reply supplies the id 77 that the second one
    // uses. Its total of 100 matches the cart, 2 × 25 + 50.
    backend.on("POST", "/api/v1/pos/orders",
               FixtureReply::json(R"({"status": true, "order": {"id": 77, "order_number": "ORD-77", "total": 100}})"));
    backend.on("POST", "/api/v1/pos/orders/77/pay", FixtureReply::json(R"({"status": true})"));
    controller->pos().cartItems = QList<RestaurantCartItem>{line("Tea", 25, 2), line("Bun", 50, 1)};
    // Due needs a name to collect from. Without one, confirm() would stop before sending anything.
    controller->pos().customerName = QStringLiteral("Ravi");
    // An order id of 0 counts as none: the cart is settled.
    auto *dialog = open({.existingOrderId = 0});
    dialog->methodTab(QStringLiteral("Due"))->click();
    EXPECT_EQ(confirmText(dialog), QStringLiteral("Complete • ₹100.00"));
    await(dialog->confirm());

    const auto submit = backend.last("POST", "/api/v1/pos/orders");
    ASSERT_TRUE(submit);
    const Json body = submit->json();
    // The order request already carries the bill action and the method in lower case. Both amounts
    // are 0 although the bill is 100, because claiming 100 here would show the debt as money
    // received.
    EXPECT_EQ(body.value("actions", Json()), Json::parse(R"(["bill_payment"])"));
    EXPECT_EQ(body.value("payment_method", Json()), "due");
    // Due is credit: no money is claimed as paid, on the order or its payment.
    EXPECT_EQ(body.value("paid_amount", Json()), 0.0);
    EXPECT_EQ(body.value("amount", Json()), 0.0);
    EXPECT_TRUE(jsonEquals(backend.last("POST", "/api/v1/pos/orders/77/pay")->json(),
                           R"({"payment_method": "due", "amount": 0.0})"));
    ASSERT_TRUE(dialog->paymentSuccess());
    EXPECT_EQ(dialog->successTexts(),
              (QStringList{"Added to Due", "₹100.00 added to Ravi's due", "Added to due"}));
    // A due bill leaves no entry among the payments taken, which keeps it out of the money counted
    // as received.
    EXPECT_TRUE(controller->money().payments.value().isEmpty());
    ASSERT_TRUE(dialog->completedOrder());
    // Only the end of the number is compared, which leaves room for a prefix in front of it.
    EXPECT_TRUE(dialog->completedOrder()->orderNumber.endsWith(QStringLiteral("ORD-77")));
    EXPECT_TRUE(controller->pos().cartItems.value().isEmpty());

    clickIn(dialog, QStringLiteral("successPrint"));
    ASSERT_TRUE(spinUntil([] { return ReceiptPreviewDialog::current() != nullptr; }));
    auto *preview = ReceiptPreviewDialog::current();
    ASSERT_TRUE(preview);
    ASSERT_TRUE(preview->fields().items);
    // The cart was emptied when the order was placed, and the scripted reply has no lines. The two
    // items can therefore only come from the copy the dialog kept while settling.
    EXPECT_EQ(preview->fields().items->size(), 2); // the lines paid, not the empty cart
}

TEST_F(PaymentDialogTest, ABillWithoutAnAnswerIsFinishedWithTheMethodItWentWith)
{
    // A cash bill goes out and its reply is lost; the backend booked it. While
    // it waits, the dialog offers only its method, and the success view names
    // the method the backend holds, whatever tab the cashier reaches for.
    const auto restore = qScopeGuard([] { AppSettings::setRequestTimeoutsMs(0, 0); });
    AppSettings::setRequestTimeoutsMs(300, 300);
    // The held reply is not released in this test. The request reaches the backend, but the
    // terminal sees only a timeout after 300 ms.
    auto unanswered = backend.holdNext("POST", "/api/v1/pos/orders");
    // The listed order matches the bill in type, method and lines: line("Tea", 25, 2) has the id
    // "tea", and the quantity is 2 here too. That full match lets the bill be finished without
    // asking the cashier.
    backend.on("GET", "/api/v1/orders", FixtureReply::json(R"({"status": true, "orders": [
        {"id": 81, "order_number": "ORD-0081", "order_type": "takeaway", "status": "paid", "is_paid": 1,
         "payment_method": "cash", "items": [{"menu_item_id": "tea", "name": "Tea", "quantity": 2, "price": 25}]}]})"));
    controller->pos().setOrderType(OrderType::takeaway);
    controller->pos().cartItems = QList<RestaurantCartItem>{line("Tea", 25, 2)};
    auto *dialog = open();
    dialog->methodTab(QStringLiteral("Cash"))->click();
    type(dialog, QStringLiteral("50"));
    auto first = dialog->confirm();
    // The request must have arrived before the timeout is awaited. Otherwise the test could pass
    // with a bill that was never sent.
    ASSERT_TRUE(unanswered.waitForRequest());
    await(std::move(first));
    // The short limit has done its work. It is lifted before the second press so that reading the
    // orders does not time out as well.
    AppSettings::setRequestTimeoutsMs(0, 0);
    ASSERT_FALSE(dialog->paymentSuccess());
    // The pending method is held in the form sent to the backend, "cash", while the tab and
    // checkout.method() use "Cash".
    ASSERT_EQ(controller->pos().pendingPaymentMethod(), std::optional<QString>(QStringLiteral("cash")));
    EXPECT_EQ(confirmText(dialog), QStringLiteral("Finish the pending bill"));

    // While the bill is pending this tab is disabled, so the click has no effect. Switching would
    // let the cashier finish a cash bill under another method.
    dialog->methodTab(QStringLiteral("UPI"))->click();
    settle();
    EXPECT_EQ(dialog->checkout().method(), QStringLiteral("Cash"));
    EXPECT_FALSE(dialog->methodTab(QStringLiteral("UPI"))->isEnabled());
    EXPECT_FALSE(dialog->methodTab(QStringLiteral("Due"))->isEnabled());

    await(dialog->confirm());
    // The count stays at 1: the second press finds the booked order in the list and does not send
    // the bill again.
    EXPECT_EQ(backend.count("POST", "/api/v1/pos/orders"), 1);
    ASSERT_TRUE(dialog->paymentSuccess());
    EXPECT_EQ(dialog->successTexts().value(1), QStringLiteral("₹50.00 received via Cash"));
}

TEST_F(PaymentDialogTest, ABillWithoutAnAnswerIsTakenAsTheOrderTheCashierRecognises)
{
    // The bill's reply is lost. The backend lists a paid order with a dish of
    // the bill but not its lines: Complete asks the cashier, and Yes finishes
    // the bill as that order without booking it again.
    const auto restore = qScopeGuard([] { AppSettings::setRequestTimeoutsMs(0, 0); });
    AppSettings::setRequestTimeoutsMs(300, 300);
    auto unanswered = backend.holdNext("POST", "/api/v1/pos/orders");
    // The list starts empty, so nothing can be matched when the reply is lost and the submission
    // stays pending.
    backend.on("GET", "/api/v1/orders", FixtureReply::json(R"({"status": true, "orders": []})"));
    controller->pos().setOrderType(OrderType::takeaway);
    controller->pos().cartItems = QList<RestaurantCartItem>{line("Tea", 25, 2)};
    auto *dialog = open();
    dialog->methodTab(QStringLiteral("Cash"))->click();
    type(dialog, QStringLiteral("50"));
    auto first = dialog->confirm();
    ASSERT_TRUE(unanswered.waitForRequest());
    await(std::move(first));
    AppSettings::setRequestTimeoutsMs(0, 0);
    ASSERT_TRUE(controller->pos().hasPendingSubmission.value());
    // Same dish and type, but quantity 3 where 2 were sent. That is too close to ignore and too
    // different to accept unasked, which is the case the question exists for.
    backend.on("GET", "/api/v1/orders", FixtureReply::json(R"({"status": true, "orders": [
        {"id": 82, "order_number": "ORD-0082", "order_type": "takeaway", "status": "paid", "is_paid": 1,
         "payment_method": "cash", "date_time": "2026-12-16 03:10:00",
         "items": [{"menu_item_id": "tea", "name": "Tea", "quantity": 3, "price": 25}]}]})"));

    // The question is found by its object name among the open dialogs, since the payment dialog is
    // open too. The cast gives both returns the same type; a bare nullptr would not fit the
    // lambda's deduced return type.
    const auto question = [] {
        for (auto *open : OverlayDialog::openDialogs())
            if (open->objectName() == QLatin1String("cashierQuestionDialog"))
                return open;
        return static_cast<OverlayDialog *>(nullptr);
    };
    // Not awaited yet: this confirmation cannot end until the question is answered, so awaiting it
    // here would stall the test.
    auto second = dialog->confirm();
    ASSERT_TRUE(spinUntil([&question] { return question() != nullptr; }));
    auto *asked = question();
    ASSERT_TRUE(asked->findChild<QLabel *>(QStringLiteral("dialogTitle")));
    EXPECT_EQ(asked->findChild<QLabel *>(QStringLiteral("dialogTitle"))->text(), QStringLiteral("Was the order received?"));
    // The text sets what was sent, Tea ×2, beside what the backend holds, Tea ×3, so the cashier
    // can see the difference. The stored 03:10:00 is shown as 03:10 AM.
    EXPECT_EQ(asked->findChild<QLabel *>(QStringLiteral("deleteMessage"))->text().toStdString(),
              "No answer came for the order sent with Tea ×2. #ORD-0082 (Tea ×3, paid) was placed at 03:10 AM. "
              "Is that the order that was sent?");
    EXPECT_FALSE(dialog->paymentSuccess());
    ASSERT_TRUE(clickIn(asked, QStringLiteral("answerYesButton")));
    await(std::move(second));

    EXPECT_EQ(backend.count("POST", "/api/v1/pos/orders"), 1);
    // Order 82 is already paid, so after Yes neither a second order nor a payment is sent for it.
    EXPECT_EQ(backend.count("POST", "/api/v1/pos/orders/82/pay"), 0);
    EXPECT_FALSE(controller->pos().hasPendingSubmission.value());
    ASSERT_TRUE(dialog->paymentSuccess());
    // The accepted order is noted as settled under the key "id:82", which ties the finished bill
    // to the backend's order.
    EXPECT_TRUE(controller->pos().settledOrderKeys.value().contains("id:82"));
}

TEST_F(PaymentDialogTest, ReplyOrderThatCannotBeKeptStillSucceeds)
{
    // "order" neither a map nor missing: the confirmation ends like a failure.
    backend.on("POST", "/api/v1/pos/orders", FixtureReply::json(R"({"status": true, "order": "77"})"));
    controller->pos().cartItems = QList<RestaurantCartItem>{line("Tea", 25, 2)};
    auto *dialog = open();
    // The reply claims success but holds a string where the order should be. The dialog must leave
    // its processing state and accept another press, or the cashier would be stuck with it.
    await(dialog->confirm());
    EXPECT_FALSE(dialog->paymentSuccess());
    EXPECT_FALSE(dialog->isProcessing());
    EXPECT_TRUE(dialog->confirmButton()->isEnabled());

    // No "order" at all: success without a kept order. Its receipt is not
    // printed from another order of the list.
    backend.on("POST", "/api/v1/pos/orders", FixtureReply::json(R"({"status": true})"));
    // The cart is filled again so that the second confirmation has lines to send, whatever the
    // first one left behind.
    controller->pos().cartItems = QList<RestaurantCartItem>{line("Tea", 25, 2)};
    RestaurantOrder served = order("3", "ORD-3");
    served.status = OrderStatus::served;
    // Two unrelated orders stand in the list, one of them already served. They are there to be
    // picked wrongly: a receipt that fell back to either would show another guest's bill.
    controller->kitchen().orders = QList<RestaurantOrder>{order("2", "ORD-2"), served};
    await(dialog->confirm());
    ASSERT_TRUE(dialog->paymentSuccess());
    EXPECT_FALSE(dialog->completedOrder());
    dialog->printReceipt();
    settle();
    EXPECT_FALSE(ReceiptPreviewDialog::current());
    // The dialog stays open after the refusal to print, so the cashier keeps the success view and
    // learns the reason from the toast.
    EXPECT_EQ(PaymentDialog::current(), dialog);
    EXPECT_EQ(lastToastText(), QStringLiteral("Receipt not printed: the paid order could not be identified."));
}

TEST_F(PaymentDialogTest, RefusalsLeaveTheFormUsable)
{
    // The refusal has no message, so the toast uses the general wording. Further down a reply with
    // "Payment declined" shows that the backend's own words are preferred when there are some.
    backend.on("POST", "/api/v1/pos/orders/5/pay", FixtureReply::json(R"({"status": false})"));
    backend.on("POST", "/api/v1/orders/5/status", FixtureReply::json(R"({"status": false})"));
    RestaurantOrder onAccount = order("5", "ORD-5");
    onAccount.customerName = QStringLiteral("Asha");
    controller->kitchen().orders = QList<RestaurantOrder>{onAccount};
    auto *dialog = open({.existingOrderId = 5, .customAmount = 90.0});
    dialog->methodTab(QStringLiteral("Due"))->click();
    // 80 against 90 would be short on Cash. On Due the tendered text does not matter, so the
    // request still goes out and the button stays enabled.
    type(dialog, QStringLiteral("80"));
    await(dialog->confirm());
    EXPECT_EQ(lastToastText(), QStringLiteral("Failed to settle payment"));
    EXPECT_FALSE(dialog->paymentSuccess());
    EXPECT_TRUE(dialog->confirmButton()->isEnabled());
    // After a refusal the method and the typed text stay, so the cashier can try again without
    // entering them once more.
    EXPECT_EQ(dialog->selectedMethod(), QStringLiteral("Due"));
    EXPECT_EQ(dialog->tenderedField()->text(), QStringLiteral("80"));
    dialog->done(0);
    settle();

    // Neither an order id, nor cart lines, nor a table with a running order.
    dialog = open();
    await(dialog->confirm());
    // Order 5 is still in the kitchen list, but nothing points to it. With no id, cart or table
    // the dialog refuses and does not choose an order from the list.
    EXPECT_EQ(lastToastText(), QStringLiteral("No items in cart to bill."));
    EXPECT_FALSE(dialog->paymentSuccess());
    EXPECT_TRUE(dialog->confirmButton()->isEnabled());
    dialog->done(0);
    settle();

    // The selected table's running order is settled when nothing else is given.
    backend.on("POST", "/api/v1/pos/orders/31/pay", FixtureReply::json(R"({"status": true})"));
    RestaurantTable t = table("2", "T2");
    t.activeOrderId = QStringLiteral("31");
    t.activeOrderTotal = 240;
    // Neither an id nor an amount is passed: the table supplies both, order 31 and its running
    // total of 240.
    controller->pos().selectedTable = t;
    dialog = open();
    await(dialog->confirm());
    EXPECT_TRUE(dialog->paymentSuccess());
    EXPECT_TRUE(jsonEquals(backend.last("POST", "/api/v1/pos/orders/31/pay")->json(),
                           R"({"payment_method": "cash", "amount": 240.0})"));
    dialog->done(0);
    settle();

    // A cart placed as an order whose payment is refused: the cart is gone
    // (the order exists), the form stays and names the unpaid order, and the
    // next confirmation pays that order by its id instead of placing it again.
    backend.on("POST", "/api/v1/pos/orders",
               FixtureReply::json(R"({"status": true, "order": {"id": 9, "order_number": "ORD-9", "total": 60}})"));
    backend.on("POST", "/api/v1/pos/orders/9/pay", FixtureReply::json(R"({"status": false, "message": "Payment declined"})"));
    backend.on("POST", "/api/v1/orders/9/status", FixtureReply::json(R"({"status": false})"));
    // The table is cleared so that the cart becomes an order of its own and is not added to table
    // T2's running order 31.
    controller->pos().selectedTable = std::nullopt;
    controller->pos().cartItems = QList<RestaurantCartItem>{line("Tea", 30, 2)};
    dialog = open();
    await(dialog->confirm());
    EXPECT_FALSE(dialog->paymentSuccess());
    // The cart is empty because its lines now belong to order 9. Keeping them would place the same
    // dishes twice on the next press.
    EXPECT_TRUE(controller->pos().cartItems.value().isEmpty());
    EXPECT_EQ(lastToastText(), QStringLiteral("Payment declined — Order ORD-9 is placed but not paid"));
    // The amount stays at 60 although the cart that produced it is gone. From here the dialog
    // works from the placed order's figures.
    EXPECT_EQ(confirmText(dialog), QStringLiteral("Complete • ₹60.00"));
    EXPECT_EQ(dialog->subtitleLabel()->text(), QStringLiteral("Order #ORD-9"));
    backend.on("POST", "/api/v1/pos/orders/9/pay", FixtureReply::json(R"({"status": true})"));
    await(dialog->confirm());
    EXPECT_TRUE(dialog->paymentSuccess());
    // One order and two payment attempts: the retry goes straight to order 9.
    EXPECT_EQ(backend.count("POST", "/api/v1/pos/orders"), 1);
    EXPECT_EQ(backend.count("POST", "/api/v1/pos/orders/9/pay"), 2);
    EXPECT_EQ(dialog->paidItems().size(), 1); // the lines placed, for the receipt
}

// What the dialog says as the payment of an order ends: the settlement in its
// kind, or the failure in the backend's words, said once.
TEST_F(PaymentDialogTest, SaysWhatCameOfThePaymentOnce)
{
    // Each row pairs a payment reply with the one toast it must cause. A 422 is a definite answer,
    // either refused or already paid. A 500 or 502 leaves open whether the bill was booked, so
    // those rows send the cashier to the pending bill and do not say it failed.
    const struct {
        const char *name;
        const char *method;
        FixtureReply pay;
        ToastRecord said;
    } rows[] = {
        {"paid", "Cash", FixtureReply::json(R"({"status": true})"),
         {ToastKind::success, "Payment of ₹90.00 settled for Order #7 via Cash!"}},
        {"paid before", "Cash", FixtureReply::json(R"({"status": false, "message": "Order is already paid"})", 422),
         {ToastKind::info, "ORD-7 was already paid: ₹90.00 by Cash"}},
        {"on due", "Due",
         FixtureReply::json(R"({"status": true, "order": {"id": 7, "formatted_order_number": "ORD-7", "total": 90,
                                "customer_name": "Asha", "payment_method": "due"}})"),
         {ToastKind::success, "₹90.00 added to Asha's due"}},
        {"refused", "Cash", FixtureReply::json(R"({"status": false, "message": "Payment declined by bank"})", 422),
         {ToastKind::error, "Payment declined by bank"}},
        // Stored, then answered badly: the cashier is told it may be booked,
        // not that it failed.
        {"server error", "Cash", FixtureReply::json(R"({"message": "Internal error"})", 500),
         {ToastKind::error, "The server's answer could not be used (Internal error). The bill may have been booked: "
                            "press \"Finish the pending bill\" to finish it (it is not booked twice)."}},
        {"gateway page", "Cash", FixtureReply::text(502, "<html>Bad Gateway</html>"),
         {ToastKind::error, "The server's answer could not be used (HTTP 502: Bad Gateway). The bill may have been booked: "
                            "press \"Finish the pending bill\" to finish it (it is not booked twice)."}},
    };
    // The standing answer shows the order as paid, with one cash payment of 90. The "paid before"
    // row takes its amount and method from it, since the 422 reply names neither.
    backend.on("GET", "/api/v1/orders/7", FixtureReply::json(R"({"status": true, "order": {"id": 7,
        "formatted_order_number": "ORD-7", "total": 90, "is_paid": 1, "payment_method": "cash",
        "payments": [{"payment_method": "cash", "amount": 90}]}})"));
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // The rows ending in a server error leave a pending bill behind. Without this reset it
        // would carry over into the next row and change what its confirmation does.
        controller->pos().reset();
        RestaurantOrder running = order("7", "ORD-7");
        running.customerName = QStringLiteral("Asha");
        running.total = 90;
        controller->kitchen().orders = QList<RestaurantOrder>{running};
        backend.on("POST", "/api/v1/pos/orders/7/pay", row.pay);
        auto *dialog = open({.existingOrderId = 7, .customAmount = 90.0});
        ASSERT_TRUE(dialog);
        dialog->methodTab(QString::fromLatin1(row.method))->click();
        type(dialog, QStringLiteral("90"));
        // Cleared after opening and typing, so that the history holds only what the confirmation
        // says.
        notice::clearHistory();
        // Read before the payment goes, the order is still open.
        backend.queue("GET", "/api/v1/orders/7", FixtureReply::json(R"({"status": true, "order": {"id": 7, "total": 90}})"));

        await(dialog->confirm());

        const auto told = notice::history();
        ASSERT_FALSE(told.isEmpty());
        EXPECT_EQ(told.first().text.toStdString(), row.said.text.toStdString());
        EXPECT_EQ(told.first().kind, row.said.kind);
        // Counting equal records catches a toast repeated by a second layer, which looking at the
        // first or last one would miss.
        EXPECT_EQ(told.count(row.said), 1) << "said more than once";
        // An order that was already paid is reported as info and still ends in the success view.
        // Only the error toasts leave the form open.
        EXPECT_EQ(dialog->paymentSuccess(), row.said.kind != ToastKind::error);
        dialog->done(0);
        settle();
    }
}

// A payment answered after a sign-out says nothing, and the form stays as it
// was.
TEST_F(PaymentDialogTest, APaymentAnsweredAfterASignOutSaysNothing)
{
    backend.on("POST", "/api/v1/pos/orders/9/pay", FixtureReply::json(R"({"status": true})"));
    // The reply is scripted first and then held, so it stays ready until release() lets it
    // through.
    auto paying = backend.hold("POST", "/api/v1/pos/orders/9/pay");
    auto *dialog = open({.existingOrderId = 9, .customAmount = 60.0});
    QPointer<PaymentDialog> guard(dialog);
    type(dialog, QStringLiteral("60"));
    // The button is clicked because the test has to act while the payment is under way.
    dialog->confirmButton()->click();
    ASSERT_TRUE(paying.waitForRequest());
    // Clearing the session's state while the request is in flight plays the sign-out. The toast
    // history is emptied after it, so anything found at the end comes from the late reply.
    controller->resetScopedState();
    notice::clearHistory();
    paying.release();

    // The QPointer turns null if the dialog is deleted, so the wait fails cleanly instead of
    // reading freed memory. The dialog must still exist and must have left its processing state.
    ASSERT_TRUE(spinUntil([&] { return guard && !guard->isProcessing(); }));
    // The backend did accept the payment. The reply belongs to a session that has ended, so it may
    // neither show success nor raise a toast in the next one.
    EXPECT_FALSE(dialog->paymentSuccess());
    EXPECT_TRUE(notice::history().isEmpty()) << lastToastText().toStdString();
}

TEST_F(PaymentDialogTest, ProcessingHoldsTheDialogOpenUntilThePaymentEnds)
{
    // The pay reply is held until the test releases it.
    backend.on("POST", "/api/v1/pos/orders/9/pay", FixtureReply::json(R"({"status": true})"));
    auto paying = backend.hold("POST", "/api/v1/pos/orders/9/pay");
    auto *dialog = open({.existingOrderId = 9, .customAmount = 60.0});
    QPointer<PaymentDialog> guard(dialog);
    dialog->confirmButton()->click();
    ASSERT_TRUE(paying.waitForRequest());
    settle();
    // The state is checked while the reply is held back. Confirm and Cancel are disabled, but the
    // method tabs are not.
    EXPECT_TRUE(dialog->isProcessing());
    EXPECT_FALSE(dialog->confirmButton()->isEnabled());
    EXPECT_EQ(confirmText(dialog), QStringLiteral("Processing..."));
    EXPECT_FALSE(dialog->cancelButton()->isEnabled());
    EXPECT_TRUE(dialog->methodTab(QStringLiteral("UPI"))->isEnabled());

    // Cancel, the close button, Escape and the background leave it open.
    dialog->cancelButton()->click();
    clickIn(dialog, QStringLiteral("paymentClose"));
    QTest::keyClick(dialog, Qt::Key_Escape);
    QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(2, 2));
    // Calling reject() directly goes past the disabled buttons, so the dialog itself has to refuse
    // to close. Closing now would lose the view that reports how the payment ended.
    dialog->reject();
    settle();
    EXPECT_EQ(PaymentDialog::current(), dialog);
    EXPECT_TRUE(dialog->isProcessing());

    paying.release();
    ASSERT_TRUE(spinUntil([&] { return guard && guard->paymentSuccess(); }));
    EXPECT_EQ(dialog->successTexts().value(1), QStringLiteral("₹60.00 received via Cash"));
    // Success does not close the dialog. It stays for the receipt until it is closed explicitly,
    // and done(0) works again now that processing is over.
    EXPECT_EQ(PaymentDialog::current(), dialog);
    dialog->done(0);
    settle();
    EXPECT_FALSE(PaymentDialog::current());
}

TEST_F(PaymentDialogTest, UpiLinkMadeOnTheTerminal)
{
    controller->session().currentRestaurant = restaurant(QStringLiteral("Spice Hub"), QStringLiteral("spice@upi"));
    auto *dialog = open({.customAmount = 320.0});
    dialog->methodTab(QStringLiteral("UPI"))->click();
    ASSERT_TRUE(dialog->upiQrData());
    // The link names the payee id, the name with its space as %20, the amount with two decimals
    // and the currency. No order id is given, so the terminal builds it from the session's
    // restaurant without asking the backend.
    EXPECT_EQ(*dialog->upiQrData(), QStringLiteral("upi://pay?pa=spice@upi&pn=Spice%20Hub&am=320.00&cu=INR"));
    EXPECT_EQ(dialog->panes()->upiIdText(), QStringLiteral("spice@upi"));
    EXPECT_TRUE(dialog->panes()->qrView()->hasCode());
    EXPECT_EQ(dialog->panes()->qrView()->data(), *dialog->upiQrData());
    dialog->done(0);
    settle();

    // 350 typed first: the link asks for the amount to pay, like the pill.
    dialog = open({.customAmount = 320.0});
    // The text typed on Cash must not reach the link. A code for 350 would charge the guest the
    // change as well.
    type(dialog, QStringLiteral("350"));
    dialog->methodTab(QStringLiteral("UPI"))->click();
    EXPECT_TRUE(dialog->upiQrData()->endsWith(QStringLiteral("&am=320.00&cu=INR")));
    EXPECT_EQ(dialog->panes()->upiAmountText(), QStringLiteral("₹320.00"));
    dialog->done(0);
    settle();

    // The cart grows while the dialog is open: the link is made again.
    controller->pos().cartItems = QList<RestaurantCartItem>{line("Tea", 50, 3)};
    dialog = open();
    dialog->methodTab(QStringLiteral("UPI"))->click();
    EXPECT_TRUE(dialog->upiQrData()->endsWith(QStringLiteral("&am=150.00&cu=INR")));
    controller->pos().cartItems = QList<RestaurantCartItem>{line("Tea", 50, 4)};
    // Tapping the tab that is already selected makes the link again: 4 × 50 = 200 replaces 150.
    // The QR view is compared too, since an old picture would still ask for the old amount.
    dialog->methodTab(QStringLiteral("UPI"))->click();
    EXPECT_TRUE(dialog->upiQrData()->endsWith(QStringLiteral("&am=200.00&cu=INR")));
    EXPECT_EQ(dialog->panes()->qrView()->data(), *dialog->upiQrData());
    dialog->done(0);
    settle();
    controller->pos().cartItems = QList<RestaurantCartItem>{};

    // No restaurant held: the default payee setting and "Restaurant".
    controller->session().currentRestaurant = std::nullopt;
    // This setting is global. The next case overwrites it, and AppSettings::reset() in TearDown
    // clears up afterwards.
    AppSettings::setDefaultPayeeUpiId(QStringLiteral("default@upi"));
    dialog = open({.customAmount = 10.0});
    dialog->methodTab(QStringLiteral("UPI"))->click();
    EXPECT_EQ(*dialog->upiQrData(), QStringLiteral("upi://pay?pa=default@upi&pn=Restaurant&am=10.00&cu=INR"));
    dialog->done(0);
    settle();

    // No payee at all: no code that would pay nobody.
    AppSettings::setDefaultPayeeUpiId(QString());
    dialog = open({.customAmount = 10.0});
    dialog->methodTab(QStringLiteral("UPI"))->click();
    EXPECT_FALSE(dialog->upiQrData());
    EXPECT_EQ(dialog->panes()->upiIdText(), QStringLiteral("UPI not configured"));
    EXPECT_TRUE(dialog->panes()->qrPlaceholder()->isVisible());
}

TEST_F(PaymentDialogTest, UpiQrOfABackendOrder)
{
    // Queued replies are used up in order: the first fetch is refused and the second succeeds,
    // which gives the retry something to find.
    backend.queue("GET", "/api/v1/pos/orders/12/upi-qr", FixtureReply::json(R"({"status": false})"));
    backend.queue("GET", "/api/v1/pos/orders/12/upi-qr",
                  FixtureReply::json(R"({"status": true, "upi_qr_string": "upi://pay?pa=b@upi&am=99.00", "upi_id": "b@upi"})"));
    auto *dialog = open({.existingOrderId = 12, .customAmount = 99.0});
    dialog->methodTab(QStringLiteral("UPI"))->click();
    ASSERT_TRUE(backend.waitForRequests(1));
    settle();
    // Refused: no link is made on the terminal; the placeholder stays.
    EXPECT_FALSE(dialog->upiQrData());
    EXPECT_EQ(dialog->panes()->upiIdText(), QStringLiteral("Fetching UPI ID..."));
    EXPECT_TRUE(dialog->panes()->qrPlaceholder()->isVisible());

    // A later tap retries and succeeds; the currency is named.
    dialog->methodTab(QStringLiteral("UPI"))->click();
    // The fetch runs in the background, so the test waits for the code. The backend's link has no
    // currency, and "&cu=INR" is added to it.
    ASSERT_TRUE(spinUntil([&] { return dialog->upiQrData().has_value(); }));
    EXPECT_EQ(*dialog->upiQrData(), QStringLiteral("upi://pay?pa=b@upi&am=99.00&cu=INR"));
    EXPECT_EQ(dialog->panes()->upiIdText(), QStringLiteral("b@upi"));
    EXPECT_FALSE(dialog->panes()->qrPlaceholder()->isVisible());
    dialog->done(0);
    settle();

    // With the restaurant's UPI id on the terminal, the backend's code is
    // shown only when it asks for the amount to pay, to that id.
    controller->session().currentRestaurant = restaurant(QStringLiteral("Spice Hub"), QStringLiteral("spice@upi"));
    const QString own = QStringLiteral("upi://pay?pa=spice@upi&pn=Spice%20Hub&am=99.00&cu=INR");
    // A null shown value means that the backend's code is rejected and the terminal's own link
    // appears. The first row is accepted because am=99 equals 99.00 as a number, and it is shown
    // unchanged. The others fail on one point each: the amount 465, another payee, the currency
    // USD, and a link that is not a upi one.
    const struct {
        const char *code, *shown, *upiId;
    } rows[] = {
        {"upi://pay?pa=spice@upi&pn=Dinevo%20Demo&am=99&cu=INR", "upi://pay?pa=spice@upi&pn=Dinevo%20Demo&am=99&cu=INR",
         "spice@upi"},
        {"upi://pay?pa=spice@upi&pn=Dinevo%20Demo&am=465.00", nullptr, "spice@upi"},
        {"upi://pay?pa=other@upi&am=99.00", nullptr, "spice@upi"},
        {"upi://pay?pa=spice@upi&am=99.00&cu=USD", nullptr, "spice@upi"},
        {"https://pay.example/spice@upi?am=99.00", nullptr, "spice@upi"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.code);
        backend.queue("GET", "/api/v1/pos/orders/12/upi-qr",
                      FixtureReply::json(Json{{"status", true}, {"upi_qr_string", row.code}, {"upi_id", "spice@upi"}}));
        // Each row opens a new dialog, so a code fetched for the row before cannot satisfy the
        // wait.
        dialog = open({.existingOrderId = 12, .customAmount = 99.0});
        dialog->methodTab(QStringLiteral("UPI"))->click();
        ASSERT_TRUE(spinUntil([&] { return dialog->upiQrData().has_value(); }));
        EXPECT_EQ(*dialog->upiQrData(), row.shown ? QString::fromUtf8(row.shown) : own);
        EXPECT_EQ(dialog->panes()->upiIdText(), QString::fromUtf8(row.upiId));
        dialog->done(0);
        settle();
    }
}

TEST_F(PaymentDialogTest, DuePaneShowsTheCustomer)
{
    controller->pos().customerName = QString();
    auto *dialog = open({.customAmount = 250.0});
    dialog->methodTab(QStringLiteral("Due"))->click();
    EXPECT_EQ(dialog->panes()->dueCustomerText(), QStringLiteral("Walk-in / Unassigned"));
    EXPECT_FALSE(dialog->panes()->duePhoneShown());
    EXPECT_EQ(dialog->panes()->dueAmountText(), QStringLiteral("₹250.00"));

    // Nobody to collect from: Due is refused.
    await(dialog->confirm());
    EXPECT_EQ(lastToastText(), QStringLiteral("Choose the customer before putting the bill on Due."));
    EXPECT_FALSE(dialog->paymentSuccess());
    dialog->done(0);
    settle();

    controller->pos().customerName = QStringLiteral("Ravi");
    controller->pos().customerPhone = QStringLiteral("9876543210");
    dialog = open({.customAmount = 250.0});
    dialog->methodTab(QStringLiteral("Due"))->click();
    EXPECT_EQ(dialog->panes()->dueCustomerText(), QStringLiteral("Ravi"));
    EXPECT_TRUE(dialog->panes()->duePhoneShown());
    dialog->done(0);
    settle();

    // An order put on account names its own customer, not the POS's.
    RestaurantOrder onAccount = order("30", "ORD-0030");
    onAccount.customerName = QStringLiteral("Asha Menon");
    onAccount.customerPhone = QStringLiteral("9812345678");
    controller->kitchen().orders = QList<RestaurantOrder>{onAccount};
    // The POS phone is cleared while its name remains "Ravi". A phone shown below can therefore
    // only be the order's, and the name "Asha Menon" shows that the order's customer comes before
    // the POS's.
    controller->pos().customerPhone = QString();
    dialog = open({.existingOrderId = 30, .customAmount = 997.5});
    dialog->methodTab(QStringLiteral("Due"))->click();
    EXPECT_EQ(dialog->panes()->dueCustomerText(), QStringLiteral("Asha Menon"));
    EXPECT_TRUE(dialog->panes()->duePhoneShown());
}

TEST_F(PaymentDialogTest, TenderFieldTextAndUpiLink)
{
    // A value that is whole after rounding to two decimals is written without them, so 0.004 gives
    // "0" and not "0.00". Anything else keeps both decimals, as in "250.50".
    EXPECT_EQ(PaymentDialog::wholeOrTwo(250), QStringLiteral("250"));
    EXPECT_EQ(PaymentDialog::wholeOrTwo(250.5), QStringLiteral("250.50"));
    EXPECT_EQ(PaymentDialog::wholeOrTwo(0.004), QStringLiteral("0"));
    EXPECT_EQ(PaymentDialog::upiPaymentLink("a@b", "X", 1750.5), QStringLiteral("upi://pay?pa=a@b&pn=X&am=1750.50&cu=INR"));
    // The name is percent-encoded as UTF-8: é becomes %C3%A9, the space %20 and the ampersand %26,
    // while the parentheses stay as they are.
    EXPECT_EQ(PaymentDialog::upiPaymentLink("a@b", "Café & Bar (1)", 5),
              QStringLiteral("upi://pay?pa=a@b&pn=Caf%C3%A9%20%26%20Bar%20(1)&am=5.00&cu=INR"));
    // "&" and "=" inside the id are encoded, or the id would add an am field of its own to the
    // link. The "@" stays readable. In the next line a blank id gives an empty string, so no link
    // without a payee is made.
    EXPECT_EQ(PaymentDialog::upiPaymentLink("a&am=1@b", "X", 5), QStringLiteral("upi://pay?pa=a%26am%3D1@b&pn=X&am=5.00&cu=INR"));
    EXPECT_EQ(PaymentDialog::upiPaymentLink(" ", "X", 5), QString());
}

// Saves pictures of the three panes at full width and of the cash pane in a narrow window, for
// viewing by eye. Only the last line can fail on the layout.
TEST_F(PaymentDialogTest, LooksRight)
{
    controller->session().currentRestaurant = restaurant(QStringLiteral("Spice Hub"), QStringLiteral("spicehub@okaxis"));
    controller->pos().cartItems = QList<RestaurantCartItem>{line("Masala Dosa", 120, 2), line("Filter Coffee", 40, 2)};
    controller->pos().effectiveTaxRate = 5.0;
    controller->pos().selectedTable = table("4", "T4");
    auto *dialog = open();
    type(dialog, QStringLiteral("400"));
    grabToPng(host, QStringLiteral("payment_cash_1280"));
    dialog->methodTab(QStringLiteral("UPI"))->click();
    settle();
    grabToPng(host, QStringLiteral("payment_upi_1280"));
    dialog->methodTab(QStringLiteral("Due"))->click();
    settle();
    grabToPng(host, QStringLiteral("payment_due_1280"));
    host->resize(420, 760);
    settle();
    dialog->methodTab(QStringLiteral("Cash"))->click();
    type(dialog, QStringLiteral("300"));
    settle();
    grabToPng(host, QStringLiteral("payment_cash_420"));
    // In a window 420 wide the card may take at most 388, so it has to shrink with the host and
    // leave a margin.
    EXPECT_LE(dialog->card()->width(), 420 - 32);
}

} // namespace
} // namespace dinevo::test
