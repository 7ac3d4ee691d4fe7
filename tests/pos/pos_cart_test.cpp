// The cart column: title, lines, bill, fee, guests and the action buttons.

#include "pos_fixture.h"
#include "restaurant/controllers/stores/kitchen_store.h"

#include "restaurant/views/pos/pos_cart_refusal_notice.h"
#include "restaurant/views/pos/pos_cart_sidebar.h"
#include "restaurant/views/pos/pos_note_dialog.h"
#include "restaurant/views/pos/pos_pax_dialog.h"
#include "widgets/elided_label.h"
#include "restaurant/controllers/stores/pos_store.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <nlohmann/json.hpp>

namespace dinevo::test {
namespace {

using Rows = QList<QPair<QString, QString>>;

// Fixture for the cart column. Most tests put state into the stores of controller, build the
// column with openCart(), then change a store or press a button and call settle() before reading
// labels, toasts or recorded requests. State set before openCart() checks the first drawing, state
// set after it checks the updates.
class PosCartTest : public PosFixture {
protected:
    dinevo::detail::PosCartSidebar *openCart()
    {
        // The column reads the controller's own stores, so a later write to controller->pos() or
        // controller->kitchen() reaches it without rebuilding.
        cart = new dinevo::detail::PosCartSidebar(controller->pos(), controller->floor(), controller->kitchen(),
                                                  controller->people(), controller->session(), false, host.get());
        // The 360 px width is the one the layout tests compare against. The host has to be shown
        // as well, because Qt reports a child as visible only when all its ancestors are, and
        // several tests check isVisible().
        cart->setGeometry(0, 0, 360, 780);
        host->show();
        settle();
        return cart;
    }
    // Needs openCart() first: cart is null until then and the looked-up label is used without a
    // check.
    QString title() const { return cart->findChild<ElidedLabel *>("CartOrderTitle")->text(); }
    dinevo::detail::PosCartSidebar *cart = nullptr;
};

TEST_F(PosCartTest, EmptyTakeawayCart)
{
    controller->pos().setOrderType(OrderType::takeaway);
    openCart();
    EXPECT_EQ(title(), "New Order");
    EXPECT_EQ(cart->tablePillText(), "Pickup");
    EXPECT_NE(cart->findChild<QWidget *>("CartEmpty"), nullptr);
    // An empty cart still has four rows, with a zero tax row in third place. A cart with exactly
    // one tax keeps the same shape, which is why later tests can read the tax at index 2 and the
    // total at index 3.
    EXPECT_EQ(cart->billRows(), (Rows{{"Item(s)", "0"}, {"Sub Total", "₹0.00"}, {"Tax (GST 0%)", "₹0.00 (Tax Free)"}, {"Total", "₹0.00"}}));
    cart->onKotPrint();
    EXPECT_EQ(lastToastText(), "Cart is empty. Add items to place order.");
    cart->onBill();
    EXPECT_EQ(lastToastText(), "Cart is empty. Add items to generate bill.");
    // Both refusals happen before anything leaves the column: no payment is opened and no order is
    // posted.
    EXPECT_TRUE(payments.isEmpty());
    EXPECT_EQ(backend.count("POST", "/api/v1/pos/orders"), 0);
}

TEST_F(PosCartTest, RunningTableOrderGivesTitleAndBill)
{
    // The order number is 0 and only the id is filled in, so the title has to come from the id.
    // The table name "7" becomes the pill "T7", while a code that already has its T, such as
    // "T-05" in the next test, stays as it is.
    auto t = table("3", "7", "Main", TableStatus::occupied, 4, 640);
    t.activeOrderNumber = 0;
    t.activeOrderId = "57";
    controller->pos().selectedTable = t;
    openCart();
    EXPECT_EQ(title(), "Order #57");
    EXPECT_EQ(cart->tablePillText(), "T7");
    // The cart has no lines here, yet Bill goes to payment instead of giving the empty-cart toast,
    // because the table has a running order. The id text "57" arrives as the number 57 and the
    // amount is the table's 640.
    cart->onBill();
    ASSERT_EQ(payments.size(), 1);
    EXPECT_EQ(payments[0].existingOrderId, 57);
    EXPECT_EQ(payments[0].customAmount, 640.0);
}

TEST_F(PosCartTest, OrderNumberSources)
{
    controller->pos().setOrderType(OrderType::takeaway);
    // With no next number set by the test, the title counts on from the kitchen's orders: #1, #2
    // and #3 give 4. This data does not tell apart the number of orders plus one and the highest
    // number plus one.
    controller->kitchen().orders = {order("1", "#1"), order("2", "#2"), order("3", "#3")};
    openCart();
    // The line is needed for a numbered title; an empty takeaway cart reads "New Order".
    controller->pos().addToCart(item("1", "Tea", 20));
    settle();
    EXPECT_EQ(title(), "Order #4");
    // A number may arrive with its own prefix, and the title must not double it: "ORDER # 7" is
    // cut down to 7, while "#ORD-12" loses only the hash and keeps "ORD-12".
    controller->pos().nextOrderNumber = "ORDER # 7";
    settle();
    EXPECT_EQ(title(), "Order #7");
    controller->pos().nextOrderNumber = "#ORD-12";
    settle();
    EXPECT_EQ(title(), "Order #ORD-12");

    // A dine-in table's running order on the POS table list comes first.
    controller->pos().setOrderType(OrderType::dineIn);
    // The floor table has the text id "9" and the POS table the number 9, and the two must still
    // be matched. The active order has both "31" and a formatted "Order #45"; the formatted one
    // wins, and also beats the next number "#ORD-12" that is still set.
    controller->pos().selectedTable = table("9", "T-05");
    PosTable posTable;
    posTable.id = 9;
    posTable.tableCode = "T-05";
    posTable.activeOrder = PosActiveOrder{.id = 1, .orderNumber = "31", .formattedOrderNumber = QString("Order #45")};
    controller->pos().posTables = {posTable};
    settle();
    EXPECT_EQ(title(), "Order #45");
    EXPECT_EQ(cart->tablePillText(), "T-05");

    // The order in hand names itself: an order of that table opened for
    // additions (not the table's latest), then a resumed draft.
    controller->pos().editingOrder = order("44", "ORD-0044");
    settle();
    EXPECT_EQ(title(), "Order #ORD-0044");
    // The edit is dropped first, so the draft is the only order in hand. Its id 60 is looked up
    // among the kitchen's draft orders, and the name found there goes before the next number.
    controller->pos().editingOrder = std::nullopt;
    controller->pos().setOrderType(OrderType::takeaway);
    controller->kitchen().draftOrders = {order("60", "ORD-0060")};
    controller->pos().draftOrderId = 60;
    controller->pos().addToCart(item("2", "Coffee", 30));
    settle();
    EXPECT_EQ(title(), "Order #ORD-0060");
}

TEST_F(PosCartTest, LineAmountsTaxesAndTotal)
{
    controller->pos().setOrderType(OrderType::takeaway);
    RestaurantMenuItemOptions taxed;
    // A dish holds only tax ids; name and percentage come from the entry in posTaxes with the same
    // id. The shake below has no ids.
    taxed.taxIds = QList<qint64>{1};
    controller->pos().posTaxes = {PosTax{.id = 1, .taxName = "GST", .taxPercent = 5}};
    openCart();
    const auto shake = item("1", "Shake", 99.99);
    // Adding the same dish twice makes one line of quantity 2, so its card shows 2 x 99.99 =
    // 199.98 and keeps the unit price beside it.
    controller->pos().addToCart(shake);
    controller->pos().addToCart(shake);
    settle();
    auto *card = cart->findChild<QWidget *>("CartLineCard");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->findChild<QLabel *>("LineAmount")->text(), "₹199.98");
    EXPECT_EQ(card->findChild<QLabel *>("LineEach")->text(), "₹99.99 each");
    EXPECT_EQ(cart->billRows().at(1), (QPair<QString, QString>{"Sub Total", "₹199.98"}));

    // Clearing first leaves the thali alone on the bill: 5% of 250 is 12.50, which makes 262.50.
    controller->pos().clearCart();
    controller->pos().addCartItemWithCustomization(item("2", "Thali", 250, "1", taxed), {}, 1, std::nullopt);
    settle();
    const Rows rows = cart->billRows();
    EXPECT_EQ(rows.at(2), (QPair<QString, QString>{"GST (5%)", "₹12.50"}));
    EXPECT_EQ(rows.at(3), (QPair<QString, QString>{"Total", "₹262.50"}));

    // A rate is named as it is, never rounded to one decimal.
    controller->pos().posTaxes = {PosTax{.id = 1, .taxName = "CGST", .taxPercent = 1.25}};
    // The new rate applies to a fresh cart with one dish of 200, and 1.25% of that is 2.50.
    // Without the clear, the earlier thali at 250 would still count in the figures.
    controller->pos().clearCart();
    controller->pos().addCartItemWithCustomization(item("2", "Thali", 200, "1", taxed), {}, 1, std::nullopt);
    settle();
    EXPECT_EQ(cart->billRows().at(2), (QPair<QString, QString>{"CGST (1.25%)", "₹2.50"}));
}

TEST_F(PosCartTest, ADishWithATaxTheRestaurantNoLongerHasIsBilledWithoutItAndNamedOnce)
{
    controller->pos().setOrderType(OrderType::takeaway);
    controller->pos().posTaxes = {PosTax{.id = 1, .taxName = "CGST", .taxPercent = 2.5}};
    RestaurantMenuItemOptions taxed;
    taxed.taxIds = QList<qint64>{1, 2}; // tax 2 was deleted in the back office
    openCart();
    // Toasts from opening the column are dropped, so what follows comes from adding the dish.
    notice::clearHistory();
    controller->pos().addCartItemWithCustomization(item("2", "Paneer Tikka", 260, "1", taxed), {}, 1, std::nullopt);
    settle();
    const Rows rows = cart->billRows();
    // Only the known tax counts: 2.5% of 260 is 6.50, and the total is 266.50. The unknown id 2
    // adds no amount, and the loop below checks that no row is named after it.
    EXPECT_EQ(rows.at(2), (QPair<QString, QString>{"CGST (2.5%)", "₹6.50"}));
    EXPECT_EQ(rows.at(3), (QPair<QString, QString>{"Total", "₹266.50"}));
    for (const auto &row : rows)
        EXPECT_FALSE(row.first.startsWith(QStringLiteral("GST 2"))) << row.first.toStdString();
    // Picks out the tax warnings by their wording, so other toasts do not disturb the count. It
    // reads the whole history at each call; the size of 1 after the second unit therefore means
    // the warning was not repeated.
    const auto told = [] {
        QStringList texts;
        for (const auto &toast : notice::history())
            if (toast.text.contains(QStringLiteral("no longer has")))
                texts.append(toast.text);
        return texts;
    };
    EXPECT_EQ(told(), QStringList{
        QStringLiteral("Paneer Tikka carries a tax this restaurant no longer has: it is billed without that tax.")});
    // A second unit of the same dish tells nothing new.
    controller->pos().addCartItemWithCustomization(item("2", "Paneer Tikka", 260, "1", taxed), {}, 1, std::nullopt);
    settle();
    EXPECT_EQ(told().size(), 1);
}

// The bill as its labels show it, row by row (label, value).
Rows shownBill(QWidget *cart)
{
    Rows rows;
    for (auto *row : cart->findChild<QWidget *>("CartBill")->findChildren<QWidget *>("BillRow")) {
        // The search for rows goes through all levels, but only a row's direct labels are taken,
        // in child order: name, then value. Hidden rows and rows without exactly two labels are
        // left out, so a row kept hidden after a change does not count as shown.
        const auto labels = row->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
        if (row->isVisible() && labels.size() == 2)
            rows.append({labels.at(0)->text(), labels.at(1)->text()});
    }
    return rows;
}

TEST_F(PosCartTest, BillShowsTheFiguresOfEveryCartChange)
{
    controller->pos().setOrderType(OrderType::takeaway);
    RestaurantMenuItemOptions taxed;
    taxed.taxIds = QList<qint64>{1};
    controller->pos().posTaxes = {PosTax{.id = 1, .taxName = "GST", .taxPercent = 5}};
    openCart();
    const auto thali = item("2", "Thali", 250, "1", taxed);
    // One cart change and the complete bill expected after it. The change is a function so that it
    // runs in its turn in the loop, not while the list is built.
    struct Step {
        std::function<void()> change;
        Rows shown;
    };
    // The steps build on each other and cannot be reordered. In the third, the untaxed shake
    // raises the subtotal from 500 to 599.99 while the tax stays at 25.00, which gives 624.99. The
    // clear and the last add check that the tax row changes to its tax-free form and back.
    const QList<Step> steps{
        {[&] { controller->pos().addToCart(thali); },
         {{"Item(s)", "1"}, {"Sub Total", "₹250.00"}, {"GST (5%)", "₹12.50"}, {"Total", "₹262.50"}}},
        {[&] { controller->pos().addToCart(thali); },
         {{"Item(s)", "2"}, {"Sub Total", "₹500.00"}, {"GST (5%)", "₹25.00"}, {"Total", "₹525.00"}}},
        {[&] { controller->pos().addToCart(item("1", "Shake", 99.99)); },
         {{"Item(s)", "3"}, {"Sub Total", "₹599.99"}, {"GST (5%)", "₹25.00"}, {"Total", "₹624.99"}}},
        {[&] { controller->pos().clearCart(); },
         {{"Item(s)", "0"}, {"Sub Total", "₹0.00"}, {"Tax (GST 0%)", "₹0.00 (Tax Free)"}, {"Total", "₹0.00"}}},
        {[&] { controller->pos().addToCart(thali); },
         {{"Item(s)", "1"}, {"Sub Total", "₹250.00"}, {"GST (5%)", "₹12.50"}, {"Total", "₹262.50"}}},
    };
    for (qsizetype i = 0; i < steps.size(); ++i) {
        steps.at(i).change();
        settle();
        // The labels on screen and the rows the column reports are compared separately, so labels
        // left stale beside correct figures fail here.
        EXPECT_EQ(shownBill(cart), steps.at(i).shown) << "step " << i + 1;
        EXPECT_EQ(cart->billRows(), steps.at(i).shown) << "step " << i + 1;
    }
}

TEST_F(PosCartTest, DeliveryFeeTextSetsTheFee)
{
    controller->pos().setOrderType(OrderType::delivery);
    controller->pos().deliveryFee = 25;
    openCart();
    QLineEdit *fee = cart->deliveryFeeField();
    EXPECT_EQ(fee->text(), "25");
    const QList<QPair<QString, double>> cases{{"abc", 0}, {"", 0}, {" 40 ", 40}, {"12.5", 12.5}, {"nan", 0}, {"inf", 0}};
    for (const auto &[text, expected] : cases) {
        fee->clear();
        QTest::keyClicks(fee, text);
        // Typing an empty text sends no key, and clear() does not emit textEdited, so the signal
        // for an edit to nothing is sent by hand.
        if (text.isEmpty())
            emit fee->textEdited(QString());
        settle();
        EXPECT_DOUBLE_EQ(controller->pos().deliveryFee.value(), expected) << text.toStdString();
    }
    // setText() does not emit textEdited either, hence the explicit signal. The fee becomes 0 and
    // the free delivery label appears, but the typed text stays.
    fee->setText("abc");
    emit fee->textEdited("abc");
    settle();
    EXPECT_TRUE(cart->findChild<QLabel *>("CartFreeDelivery")->isVisible());
    EXPECT_EQ(fee->text(), "abc");

    // A negative fee is refused: the last fee stays, with a hint; what is
    // typed is not rewritten under the cashier's fingers ("-300" never turns
    // into "30300"), and the box shows the fee again once left.
    auto *hint = cart->findChild<QLabel *>("CartFeeHint");
    fee->setText("30");
    emit fee->textEdited("30");
    // With everything selected, the first key replaces "30". The text then passes through "-",
    // "-3" and "-30", and none of these may change the fee.
    fee->selectAll();
    QTest::keyClicks(fee, "-300");
    settle();
    EXPECT_DOUBLE_EQ(controller->pos().deliveryFee.value(), 30);
    EXPECT_EQ(fee->text(), "-300");
    EXPECT_TRUE(hint->isVisible());
    // Stands in for leaving the field: only now is the text set back to the stored fee, and the
    // hint goes away.
    emit fee->editingFinished();
    EXPECT_EQ(fee->text(), "30");
    EXPECT_FALSE(hint->isVisible());
    fee->selectAll();
    // A lone minus already counts as the start of a negative fee, so the hint has to show at the
    // first key, without waiting for settle().
    QTest::keyClicks(fee, "-");
    EXPECT_TRUE(hint->isVisible());
    fee->selectAll();
    QTest::keyClicks(fee, "35");
    EXPECT_FALSE(hint->isVisible());
    EXPECT_DOUBLE_EQ(controller->pos().deliveryFee.value(), 35);
}

TEST_F(PosCartTest, GuestsStepperAndDialog)
{
    controller->pos().paxCount = 1;
    openCart();
    click(cart->findChild<QPushButton *>("PaxMinus"));
    EXPECT_EQ(controller->pos().paxCount.value(), 1);
    // The stepper stops at 1 going down but not at 100 going up; the limit of 100 tested below
    // belongs to the dialog.
    controller->pos().paxCount = 100;
    settle();
    click(cart->findChild<QPushButton *>("PaxPlus"));
    EXPECT_EQ(controller->pos().paxCount.value(), 101);

    // All cases write to the same guest count, so their order matters. Numbers are brought into 1
    // to 100: "0" and "-4" give 1, "250" gives 100. The last two are no numbers and leave the 12
    // set by the case before them.
    const QList<QPair<QString, int>> cases{{"0", 1}, {"-4", 1}, {"250", 100}, {"12", 12}, {"abc", 12}, {"", 12}};
    for (const auto &[text, expected] : cases) {
        PosPaxDialog dialog(host.get(), controller->pos());
        dialog.countField()->setText(text);
        dialog.save();
        EXPECT_EQ(controller->pos().paxCount.value(), expected) << text.toStdString();
    }
}

TEST_F(PosCartTest, NoteDialogStoresTrimmedText)
{
    controller->pos().addToCart(item("1", "Dosa", 90));
    host->show();
    PosNoteDialog empty(host.get(), controller->pos(), 0, std::nullopt);
    EXPECT_EQ(empty.noteField()->toPlainText(), "");
    EXPECT_EQ(empty.noteField()->placeholderText(), "Enter cooking or serving instructions...");
    empty.noteField()->setPlainText("  less oil  ");
    empty.save();
    EXPECT_EQ(controller->pos().cartItems.value().at(0).note, QString("less oil"));
    EXPECT_EQ(lastToastText(), "Note saved!");
    // Saving only spaces stores an empty note, not an absent one: the optional still holds a
    // value, unlike on a line that never had a note.
    PosNoteDialog blank(host.get(), controller->pos(), 0, QString("less oil"));
    blank.noteField()->setPlainText("   ");
    blank.save();
    EXPECT_EQ(controller->pos().cartItems.value().at(0).note, QString(""));
    // The dialog writes to its own line, wherever the cart has moved it, and
    // to no other line once that one is gone.
    controller->pos().addToCart(item("2", "Vada", 50));
    // The dialog is opened for Vada at index 1, and removing Dosa moves Vada to index 0. The note
    // still reaches it, so the dialog cannot rely on the index it was given.
    PosNoteDialog moved(host.get(), controller->pos(), 1, std::nullopt);
    controller->pos().removeCartItemAt(0);
    moved.noteField()->setPlainText("crisp");
    moved.save();
    EXPECT_EQ(controller->pos().cartItems.value().at(0).note, QString("crisp"));
    EXPECT_EQ(lastToastText(), "Note saved!");
    PosNoteDialog gone(host.get(), controller->pos(), 0, std::nullopt);
    controller->pos().clearCart(); // a KOT reply emptied the cart meanwhile
    // Idli now sits at index 0, the very index the dialog was opened with. A range check would
    // pass here; the line itself has to be recognised, or Vada's note would end up on Idli.
    controller->pos().addToCart(item("3", "Idli", 40));
    gone.noteField()->setPlainText("extra chutney");
    gone.save();
    EXPECT_FALSE(controller->pos().cartItems.value().at(0).note.has_value());
    EXPECT_EQ(lastToastText(), "This item is no longer in the cart; the note was not saved.");
}

TEST_F(PosCartTest, EditedLineKeepsItsOriginalQuantity)
{
    const auto vada = item("1", "Vada", 50);
    controller->pos().addToCart(vada);
    controller->pos().editingOrder = order("5", "#5");
    // The copy records what was already ordered, one Vada. With the quantity at that floor the
    // minus button is disabled, while deleting the whole line is still possible.
    controller->pos().originalOrderItems = controller->pos().cartItems.value();
    openCart();
    auto *minus = cart->findChild<QPushButton *>("LineMinus");
    ASSERT_NE(minus, nullptr);
    EXPECT_FALSE(minus->isEnabled());
    EXPECT_EQ(cart->findChild<ElidedLabel *>("EditBannerTitle")->text(), "Editing Order ##5");
    click(cart->findChild<QPushButton *>("LineDelete"));
    EXPECT_TRUE(controller->pos().cartItems.value().isEmpty());
}

// The cart operations answer why the cart kept a change; the cart says it in
// the words and kind it always did.
TEST_F(PosCartTest, TheCartSaysWhyItKeptAChange)
{
    PosStore &pos = controller->pos();
    // A submission without an answer is what locks the cart. It is set by hand, and the assertion
    // that the locked text is not empty keeps the row for the locked case from comparing against
    // nothing.
    PosStore::PendingSubmission unanswered;
    unanswered.actions = {"kot"};
    pos._pendingSubmission = unanswered;
    ASSERT_FALSE(pos.cartLockedText().isEmpty());
    struct Row {
        CartRefusal refusal;
        std::optional<ToastKind> kind; // none: nothing said
        QString words;
    };
    const QList<Row> rows = {
        {CartRefusal::none, std::nullopt, {}},
        {CartRefusal::submitting, ToastKind::info, PosStore::orderOnItsWayText()},
        {CartRefusal::locked, ToastKind::warning, pos.cartLockedText()},
        {CartRefusal::belowOrdered, ToastKind::warning, "Cannot decrease below originally ordered quantity"},
        {CartRefusal::notOpened, ToastKind::error, "Failed to load ongoing order"},
        {CartRefusal::lineGone, std::nullopt, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(int(row.refusal));
        notice::clearHistory();
        // The return value tells the caller whether to go on, and is true only for none. A line
        // that is gone also returns false, but without a toast, so silence does not mean the
        // change was accepted.
        EXPECT_EQ(pos::tellCartRefusal(pos, row.refusal), row.refusal == CartRefusal::none);
        if (!row.kind) {
            EXPECT_TRUE(notice::history().isEmpty()) << lastToastText().toStdString();
            continue;
        }
        ASSERT_EQ(notice::history().size(), 1);
        EXPECT_EQ(notice::last()->kind, *row.kind);
        EXPECT_EQ(notice::last()->text, row.words);
    }
    pos._pendingSubmission = std::nullopt;
}

// A cart held by a submission without an answer keeps its lines and its
// reopened order, and the buttons that would change them say why; once it is
// free, Cancel drops the edit and says so.
TEST_F(PosCartTest, ALockedCartKeepsItsLinesAndSaysWhy)
{
    controller->pos().addToCart(item("1", "Vada", 50));
    controller->pos().editingOrder = order("5", "#5");
    PosStore::PendingSubmission unanswered;
    unanswered.actions = {"kot"};
    controller->pos()._pendingSubmission = unanswered;
    openCart();
    const QString locked = controller->pos().cartLockedText();
    for (const char *name : {"LinePlus", "LineDelete", "EditBannerCancel"}) {
        SCOPED_TRACE(name);
        // The three buttons give the same words, so a toast left from the round before would hide
        // a button that says nothing.
        notice::clearHistory();
        click(cart->findChild<QPushButton *>(name));
        settle();
        // Asserted rather than expected, because first() on the next line needs a line to be
        // there.
        ASSERT_EQ(controller->pos().cartItems.value().size(), 1);
        EXPECT_EQ(controller->pos().cartItems.value().first().quantity, 1);
        EXPECT_TRUE(controller->pos().editingOrder.value().has_value());
        ASSERT_TRUE(notice::last().has_value());
        EXPECT_EQ(notice::last()->kind, ToastKind::warning);
        EXPECT_EQ(notice::last()->text, locked);
    }

    // With the submission gone, the same Cancel button works: it drops the reopened order together
    // with its lines and reports it as information, not as a warning.
    controller->pos()._pendingSubmission = std::nullopt;
    notice::clearHistory();
    click(cart->findChild<QPushButton *>("EditBannerCancel"));
    EXPECT_FALSE(controller->pos().editingOrder.value().has_value());
    EXPECT_TRUE(controller->pos().cartItems.value().isEmpty());
    ASSERT_TRUE(notice::last().has_value());
    EXPECT_EQ(notice::last()->kind, ToastKind::info);
    EXPECT_EQ(notice::last()->text, "Ongoing order edit cancelled.");
}

TEST_F(PosCartTest, EditingALongOrderKeepsTheColumnWidth)
{
    auto editing = order("32", "ORD-0032");
    editing.allKotNumbers = QString("KOT #6 / 7 / 8");
    controller->pos().editingOrder = editing;
    // The next number equals the edited order's number, so the title expected in the last loop is
    // the same from either source.
    controller->pos().nextOrderNumber = "ORD-0032";
    controller->pos().selectedTable = table("3", "T3");
    controller->pos().addToCart(item("1", "Paneer Butter Masala with Extra Cheese", 1071.5));
    openCart();
    // The minimum size is checked because long text could ask for more than 360 px whatever width
    // the column was given. The content is measured separately from the column around it.
    EXPECT_LE(cart->minimumSizeHint().width(), 360);
    EXPECT_LE(cart->findChild<QWidget *>("PosCartContent")->minimumSizeHint().width(), 360);
    EXPECT_EQ(cart->findChild<QLabel *>("EditBannerKot")->text(), "KOT: 6 / 7 / 8");
    // The compact banner keeps its title whole.
    auto *bannerTitle = cart->findChild<ElidedLabel *>("EditBannerTitle");
    ASSERT_NE(bannerTitle, nullptr);
    // An ElidedLabel narrower than its size hint would have to cut its text, so this comparison
    // stands for "not shortened"; text() alone would not show it.
    EXPECT_GE(bannerTitle->width(), bannerTitle->sizeHint().width());
    // The order title shows whole in the 360 px column.
    for (const char *name : {"EditBannerCancel", "CartMergeTables", "LineDelete"}) {
        auto *button = cart->findChild<QPushButton *>(name);
        ASSERT_NE(button, nullptr) << name;
        // The button's position is relative to its own parent, so it is mapped into the column
        // before its right edge is compared with the column's width.
        const QRect shown(button->mapTo(cart, QPoint(0, 0)), button->size());
        EXPECT_LE(shown.right(), cart->width()) << name;
    }
    // The order title reads whole in the 360 px column in every order type:
    // dine-in, whose row also holds the table's buttons and the guests, first.
    for (const OrderType type : {OrderType::dineIn, OrderType::takeaway, OrderType::delivery}) {
        controller->pos().setOrderType(type);
        settle();
        auto *orderTitle = cart->findChild<ElidedLabel *>("CartOrderTitle");
        ASSERT_NE(orderTitle, nullptr);
        EXPECT_EQ(orderTitle->text(), "Order #ORD-0032") << QString(enumName(type)).toStdString();
        EXPECT_GE(orderTitle->width(), orderTitle->sizeHint().width()) << QString(enumName(type)).toStdString();
    }
}

TEST_F(PosCartTest, KotTwiceSendsOneOrder)
{
    backend.on("POST", "/api/v1/pos/orders",
               FixtureReply::json(R"({"status": true, "order": {"id": 41, "order_number": "41"}})"));
    // Holds the reply back until release(), so that the presses below fall while the first order
    // is still on its way.
    auto sending = backend.hold("POST", "/api/v1/pos/orders");
    controller->pos().setOrderType(OrderType::takeaway);
    controller->pos().addToCart(item("1", "Tea", 20));
    openCart();
    click(cart->kotButton());
    // Without this wait the second press could come before the first request had gone out, and the
    // test would check a different moment.
    ASSERT_TRUE(sending.waitForRequest());
    click(cart->kotButton());
    click(cart->kotPrintButton());
    EXPECT_TRUE(cart->isKotLoading());
    EXPECT_TRUE(cart->kotButton()->text().isEmpty()); // the ring stands in for the label
    // A POS screen built while the order is on its way cannot send it again.
    dinevo::detail::PosCartSidebar rebuilt(controller->pos(), controller->floor(), controller->kitchen(), controller->people(),
                                        controller->session(), false, host.get());
    settle();
    EXPECT_FALSE(rebuilt.kotButton()->isEnabled());
    // The handlers are called directly because a disabled button takes no clicks. The new column
    // never sent anything itself, so the refusal has to come from state it shares with the first
    // one.
    rebuilt.onKot();
    rebuilt.onKotPrint();
    settle();
    sending.release();
    ASSERT_TRUE(spinUntil([&] { return !cart->isKotLoading(); }));
    // Counted after the release, so a second order queued up behind the first would be found too.
    // Its actions hold only "kot", with no trace of the print press.
    EXPECT_EQ(backend.count("POST", "/api/v1/pos/orders"), 1);
    EXPECT_EQ(backend.last("POST", "/api/v1/pos/orders")->json().at("actions"), Json::array({"kot"}));
    EXPECT_EQ(cart->kotButton()->text(), "KOT");
}

TEST_F(PosCartTest, KotAndPrintPreviewsTheOrderItSent)
{
    backend.on("POST", "/api/v1/pos/orders",
               FixtureReply::json(R"({"status": true, "order": {"id": 41, "order_number": "41", "formatted_order_number": "ORD-41"}})"));
    controller->pos().setOrderType(OrderType::takeaway);
    controller->kitchen().orders = {order("7", "#7")}; // another order at the head of the list
    controller->pos().addToCart(item("1", "Tea", 20));
    openCart();
    cart->onKotPrint();
    EXPECT_TRUE(previews.isEmpty()); // not before the order exists
    ASSERT_TRUE(spinUntil([&] { return !cart->isKotPrintLoading(); }));
    ASSERT_EQ(previews.size(), 1);
    EXPECT_FALSE(previews[0].isKot);
    ASSERT_TRUE(previews[0].order.has_value());
    EXPECT_EQ(previews[0].order->id, "41");
    // The first reply names the order but lists no items, so the cart's single line goes along
    // with the preview.
    ASSERT_TRUE(previews[0].items.has_value());
    EXPECT_EQ(previews[0].items->size(), 1);

    // A line added to a table's running order: the page is the order the
    // reply names, with its earlier line and its new total, not the list's
    // older copy with the cart's line.
    backend.on("POST", "/api/v1/pos/orders",
               FixtureReply::json(R"({"status": true, "order": {"id": 68, "formatted_order_number": "ORD-0068",
                 "items": [{"item_name": "Paneer Tikka", "price": 260, "quantity": 1},
                           {"item_name": "Dal Makhani", "price": 240, "quantity": 1}],
                 "sub_total": 500, "total_tax_amount": 25, "total": 525}})"));
    RestaurantOrder running = order("68", "ORD-0068");
    // The older copy has one dish's total, 273, against 500 + 25 = 525 in the reply; a preview
    // taken from the kitchen list would show the wrong figure.
    running.total = 273;
    controller->kitchen().orders = {running};
    controller->pos().addToCart(item("3", "Dal Makhani", 240));
    cart->onKotPrint();
    ASSERT_TRUE(spinUntil([&] { return previews.size() == 2; }));
    ASSERT_TRUE(previews[1].order.has_value());
    EXPECT_EQ(previews[1].order->items.size(), 2);
    EXPECT_DOUBLE_EQ(previews[1].order->total, 525.0);
    // This reply has its own items, so none are passed separately; the cart's line would show only
    // the Dal Makhani just added.
    EXPECT_FALSE(previews[1].items.has_value());
}

TEST_F(PosCartTest, RefusedKotAndPrintPrintsNothing)
{
    backend.on("POST", "/api/v1/pos/orders", FixtureReply::json(R"({"status": false, "message": "Kitchen closed"})"));
    controller->pos().setOrderType(OrderType::takeaway);
    controller->pos().addToCart(item("1", "Tea", 20));
    openCart();
    cart->onKotPrint();
    // Waits until the refusal has been handled; checking for previews earlier would pass even if
    // one opened later.
    ASSERT_TRUE(spinUntil([&] { return !cart->isKotPrintLoading(); }));
    EXPECT_TRUE(previews.isEmpty());
    // The line stays in the cart after a refusal, so the order can be sent again without entering
    // it anew.
    EXPECT_EQ(controller->pos().cartItems.value().size(), 1);
}

} // namespace
} // namespace dinevo::test
