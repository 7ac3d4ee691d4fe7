/*
 * Checks what the restaurant prints: receipts, kitchen tickets, payment reports and table QR
 * codes. Most cases fill a sample order, change a few fields and compare the rendered 32-column
 * page or single lines of it. Tests of the print functions go through the fake plug-in and also
 * check the overlay messages, while tests of layout alone call the functions that return the
 * bytes. Failure cases check that a refused job sends nothing or reports its reason.
 */
#include "printing_support.h"

#include "escpos_viewer.h"
#include "platform/app_settings.h"
#include "platform/clock.h"
#include "support/await.h"

#include <QPushButton>
#include <QTimeZone>

#include <iostream>

namespace dinevo {
namespace {

using test::PrintingTest;
using test::renderEscPos;
using Kind = LoadingOverlay::Kind;
using Record = LoadingOverlay::Record;

// The price goes into the dish and, if there is one, into its variation. The line total is thus
// the same whichever of the two is used, for example 2 * 180 = 360.
RestaurantCartItem cartItem(const QString &name, qint64 quantity, double price, const QString &variation = {})
{
    RestaurantCartItem item;
    item.menuItem = RestaurantMenuItem(QStringLiteral("m-") + name, name, QStringLiteral("Mains"), {}, price,
                                       FoodType::veg, {});
    item.quantity = quantity;
    // Without a variation name the optional stays empty, and the item prints no portion line such
    // as "(Full)".
    if (!variation.isEmpty())
        item.selectedVariation = RestaurantMenuItemVariation{QStringLiteral("v1"), variation, price};
    return item;
}

QDateTime orderTime()
{
    // The zone is given explicitly, so the moment does not depend on the machine's zone, and the
    // pages can expect 19:05 literally.
    return QDateTime(QDate(2026, 12, 14), QTime(19, 5), QTimeZone("Asia/Kolkata"));
}

// The amounts fit together: 2 * 180 + 140 = 500, 5 % tax is 25, and the total is 525. Tests change
// their own copy, so a test that replaces the items or the tax leaves the other amounts as they
// are here.
RestaurantThermalPrinter::ReceiptArgs sampleReceipt()
{
    return {
        .restaurantName = QStringLiteral("Spice Garden"),
        .branchName = QStringLiteral("MG Road"),
        .gstin = QStringLiteral("29ABCDE1234F1Z5"),
        .orderNumber = QStringLiteral("ORD-1042"),
        .tableName = QStringLiteral("Table T4"),
        .orderType = QStringLiteral("Dine In"),
        .pax = QStringLiteral("2"),
        .dateTime = orderTime(),
        .customerName = QStringLiteral("Asha Rao"),
        .customerPhone = QStringLiteral("9876543210"),
        .waiterName = QStringLiteral("Ravi"),
        .note = QStringLiteral("Less spicy"),
        .items = {cartItem(QStringLiteral("Paneer Tikka"), 2, 180, QStringLiteral("Full")),
                  cartItem(QStringLiteral("Butter Naan"), 1, 140)},
        .subtotal = 500,
        .tax = 25,
        .total = 525,
    };
}

RestaurantThermalPrinter::KotArgs sampleKot()
{
    // The kitchen reads each line's portion, options and note.
    auto tikka = cartItem(QStringLiteral("Paneer Tikka"), 2, 180, QStringLiteral("Full"));
    // The modifier has a price, but the ticket page shows its name alone: the kitchen's copy
    // carries no amounts.
    tikka.modifiers = {RestaurantModifierItem{QStringLiteral("7"), QStringLiteral("Extra Cheese"), 30}};
    tikka.note = QStringLiteral("less spicy, no onion");
    return {
        .restaurantName = QStringLiteral("Spice Garden"),
        .kotNumber = QStringLiteral("KOT #101"),
        .tableName = QStringLiteral("Table T4"),
        .orderType = QStringLiteral("Dine In"),
        .pax = QStringLiteral("2"),
        .dateTime = orderTime(),
        .waiterName = QStringLiteral("Ravi"),
        .items = {tikka, cartItem(QStringLiteral("Butter Naan"), 1, 140)},
    };
}

// The receipt of the example order as the 58 mm page shows it.
const char *const kReceiptPage = R"(          SPICE GARDEN
            MG Road
     GSTIN: 29ABCDE1234F1Z5
*** TAX INVOICE / CASH BILL ***
--------------------------------
ORD-1042                Table T4
Type: Dine In             Pax: 2
Date: 14/12/2026     Time: 19:05
--------------------------------
Customer:               Asha Rao
Phone:                9876543210
Waiter:                     Ravi
Note: Less spicy
--------------------------------
QTY  ITEM                  TOTAL
--------------------------------
2    Paneer Tikka         360.00
     (Full)
1    Butter Naan          140.00
--------------------------------
             Subtotal     500.00
          CGST (2.5%)      12.50
          SGST (2.5%)      12.50
       Total GST (5%)      25.00
--------------------------------
                TOTAL     525.00


 THANK YOU FOR DINING WITH US!


)";

TEST_F(PrintingTest, ReceiptGoesToThePrinterAsTheThirtyTwoColumnPage)
{
    connectedPrinter();
    EXPECT_TRUE(test::await(RestaurantThermalPrinter::printReceipt(nullptr, sampleReceipt())));
    ASSERT_EQ(writes().size(), 1);
    const auto page = renderEscPos(writes()[0]);
    // Prints the whole page when it differs, since that is easier to compare than the escaped
    // string in the failure message.
    if (page.text() != QString::fromLatin1(kReceiptPage))
        std::cout << page.text().toStdString() << std::endl;
    EXPECT_EQ(page.text(), QString::fromLatin1(kReceiptPage));
    // A receipt is sent without a cut command, unlike the payments report and the list of all
    // table codes.
    EXPECT_EQ(page.cuts, 0);
    // The full history is compared, so an extra message or a different order fails as well.
    EXPECT_EQ(LoadingOverlay::history(), (QList<Record>{{Kind::progress, QStringLiteral("Printing Receipt...")},
                                                        {Kind::success, QStringLiteral("Receipt Printed")}}));
}

// The tax rate is not passed in but worked out from the amounts. CGST and SGST each take half of
// the tax, and their labels show half of the rate.
TEST_F(PrintingTest, ReceiptTotalsRows)
{
    struct Case {
        double subtotal, discount, delivery, tax;
        QStringList lines;   // each line must appear, in order
        QStringList absent;  // texts that must not appear
    };
    // In the third case 36 / (200 - 20) gives 20 %; the delivery charge of 30 is not part of the
    // base. With a base of 0 there is no rate to work out, and the second case expects the 5 %
    // labels. A tax of 9.01 cannot be halved evenly, so CGST gets 4.51 and SGST 4.50.
    const Case cases[] = {
        {500, 0, 0, 0, {"         Tax (GST 0%)       0.00"}, {"CGST", "Discount", "Delivery"}},
        {0,
         0,
         0,
         10,
         {"          CGST (2.5%)       5.00", "          SGST (2.5%)       5.00", "       Total GST (5%)      10.00"},
         {"Tax (GST 0%)"}},
        // The rate is the tax over the amount after the discount.
        {200,
         20,
         30,
         36,
         {"             Discount     -20.00", "             Delivery      30.00", "           CGST (10%)      18.00",
          "           SGST (10%)      18.00", "      Total GST (20%)      36.00"},
         {}},
        // 5 % of 180.10: the two halves add up to the total to the paisa.
        {200.10,
         20,
         0,
         9.01,
         {"          CGST (2.5%)       4.51", "          SGST (2.5%)       4.50", "       Total GST (5%)       9.01"},
         {}},
        // 2.5 % of 200: the rate and its half are named as they are.
        {200,
         0,
         0,
         5,
         {"         CGST (1.25%)       2.50", "         SGST (1.25%)       2.50", "     Total GST (2.5%)       5.00"},
         {"1.3%", "(3%)"}},
    };
    for (const auto &c : cases) {
        auto receipt = sampleReceipt();
        // The total stays at the sample's 525, which does not matter here because the TOTAL row is
        // not compared.
        receipt.subtotal = c.subtotal;
        receipt.discount = c.discount;
        receipt.deliveryCharge = c.delivery;
        receipt.tax = c.tax;
        const QString text = renderEscPos(RestaurantThermalPrinter::receiptBytes(receipt)).text();
        // Each search starts at the previous hit, so lines that are present but in the wrong order
        // fail too.
        qsizetype from = 0;
        for (const auto &line : c.lines) {
            const auto at = text.indexOf(line, from);
            EXPECT_GE(at, 0) << line.toStdString() << "\n" << text.toStdString();
            // A missing line gives -1. Keeping the larger value leaves the search position where
            // it was, so one failure does not change what the following lines are checked against.
            from = std::max<qsizetype>(from, at);
        }
        for (const auto &absent : c.absent)
            EXPECT_FALSE(text.contains(absent)) << absent.toStdString();
    }
}

// Clears three optional fields at once and then looks at the neighbours of the customer line.
// Rules directly above and below it prove that no empty "Phone:", "Waiter:" or "Note:" line is
// left behind.
TEST_F(PrintingTest, ReceiptWithoutOptionalLinesAndWithALongItemName)
{
    auto receipt = sampleReceipt();
    receipt.customerPhone.clear();
    receipt.waiterName.clear();
    receipt.note.clear();
    receipt.items = {cartItem(QStringLiteral("Chicken Tikka Masala"), 1, 320)}; // 20 characters
    const auto lines = renderEscPos(RestaurantThermalPrinter::receiptBytes(receipt)).lines;
    const auto customer = lines.indexOf(QStringLiteral("Customer:               Asha Rao"));
    // Also protects the lines[customer - 1] access below, since a missing line would give -1.
    ASSERT_GT(customer, 0);
    EXPECT_EQ(lines[customer - 1], QString(32, u'-'));
    EXPECT_EQ(lines[customer + 1], QString(32, u'-'));
    // The name breaks between its words.
    const auto item = lines.indexOf(QStringLiteral("1    Chicken Tikka        320.00"));
    // The item cell holds 15 characters. "Chicken Tikka" takes 13, and "Masala" no longer fits, so
    // it moves to the next line while quantity and amount stay on the first.
    ASSERT_GT(item, 0);
    EXPECT_EQ(lines[item + 1], QStringLiteral("     Masala"));

    // The KOT's item cell holds 26 characters: the same name fits on one row.
    auto kot = sampleKot();
    kot.items = receipt.items;
    EXPECT_TRUE(renderEscPos(RestaurantThermalPrinter::kotBytes(kot)).lines.contains(
        QStringLiteral("1    Chicken Tikka Masala")));
}

// The bill's state decides the heading and the line below it. Only a paid bill may call itself a
// cash bill; the others must say why no money has been taken.
TEST_F(PrintingTest, ReceiptHeadingSaysWhatThePaperIs)
{
    using State = RestaurantThermalPrinter::BillState;
    // Entries are compared as the beginnings of lines. The "-" of the paid case stands for the
    // rule, which means that no state line comes between heading and rule.
    const struct {
        State state;
        const char *type;
        QStringList lines;  // right under the branch and GSTIN lines
        QStringList absent;
    } cases[] = {
        {State::paid, "Dine In", {"*** TAX INVOICE / CASH BILL ***", "-"}, {"DUE", "UNPAID"}},
        {State::due, "Takeaway", {"      *** TAX INVOICE ***", "  DUE - on Asha Rao's account"}, {"CASH BILL", "Pax"}},
        {State::unpaid, "Dine In", {"      *** TAX INVOICE ***", "    UNPAID - not settled yet"}, {"CASH BILL"}},
        {State::cancelled, "Dine In", {"      *** TAX INVOICE ***", "    CANCELLED - not payable"}, {"CASH BILL"}},
    };
    for (const auto &c : cases) {
        auto receipt = sampleReceipt();
        receipt.gstin = QStringLiteral("29ABCDE1234F1Z5");
        receipt.state = c.state;
        receipt.orderType = QString::fromLatin1(c.type);
        // With the guest count cleared, the takeaway case can demand that "Pax" appears nowhere on
        // the page.
        if (receipt.orderType != QStringLiteral("Dine In"))
            receipt.pax.clear(); // guests are counted at a table only
        const auto lines = renderEscPos(RestaurantThermalPrinter::receiptBytes(receipt)).lines;
        const auto gstin = lines.indexOf(QStringLiteral("     GSTIN: 29ABCDE1234F1Z5"));
        // Index 2 follows from the restaurant and branch lines above. Stopping here keeps the
        // offsets below from being counted from a wrong line.
        ASSERT_EQ(gstin, 2) << lines.join('\n').toStdString();
        // value() gives an empty text past the end of the page, so a page that is too short fails
        // the comparison and does not crash the test.
        for (qsizetype i = 0; i < c.lines.size(); ++i)
            EXPECT_TRUE(lines.value(gstin + 1 + i).startsWith(c.lines[i])) << lines.value(gstin + 1 + i).toStdString();
        for (const auto &text : c.absent)
            EXPECT_FALSE(lines.join('\n').contains(text)) << text.toStdString();
    }
}

const char *const kKotPage = R"(          SPICE GARDEN
  *** KITCHEN ORDER TICKET ***
--------------------------------
KOT #101                Table T4
Type: Dine In             Pax: 2
Date: 14/12/2026     Time: 19:05
Waiter: Ravi
Note: No onion
--------------------------------
QTY  ITEM
--------------------------------
2    Paneer Tikka
     (Full)
     + Extra Cheese
     Note: less spicy, no onion
1    Butter Naan
--------------------------------


)";

// Compares the complete ticket, including the order below each dish: portion, options, then the
// dish's note.
TEST_F(PrintingTest, KotPage)
{
    connectedPrinter();
    auto kot = sampleKot();
    // The page expects "SPICE GARDEN", so this lower-case name shows that the heading is put into
    // capitals.
    kot.restaurantName = QStringLiteral("spice garden");
    // This note belongs to the ticket and is printed above the dishes at the left edge. The note
    // on the first dish is a separate one, indented under its name.
    kot.note = QStringLiteral("No onion");
    EXPECT_TRUE(test::await(RestaurantThermalPrinter::printKOT(nullptr, kot)));
    ASSERT_EQ(writes().size(), 1);
    const auto page = renderEscPos(writes()[0]);
    if (page.text() != QString::fromLatin1(kKotPage))
        std::cout << page.text().toStdString() << std::endl;
    EXPECT_EQ(page.text(), QString::fromLatin1(kKotPage));
    EXPECT_EQ(LoadingOverlay::history().last(), (Record{Kind::success, QStringLiteral("KOT Printed")}));
}

// Bytes are encoded before anything is written. One character that cannot be encoded therefore
// stops the job, so the kitchen or the guest never gets half a page.
TEST_F(PrintingTest, TextOutsideLatin1FailsTheWholeJob)
{
    connectedPrinter();
    auto rupee = sampleReceipt();
    // The other items are printable, so this shows that a single bad name is enough to refuse the
    // receipt.
    rupee.items.append(cartItem(QStringLiteral("Thali \u20b9 special"), 1, 250));
    EXPECT_FALSE(test::await(RestaurantThermalPrinter::printReceipt(nullptr, rupee)));
    EXPECT_EQ(LoadingOverlay::current(), (Record{Kind::error, QStringLiteral("Failed to print Receipt")}));

    auto devanagari = sampleKot();
    devanagari.items = {cartItem(QStringLiteral("\u092a\u0928\u0940\u0930 \u091f\u093f\u0915\u094d\u0915\u093e"), 1, 200)};
    EXPECT_FALSE(test::await(RestaurantThermalPrinter::printKOT(nullptr, devanagari)));
    EXPECT_EQ(LoadingOverlay::current(), (Record{Kind::error, QStringLiteral("Failed to print KOT")}));

    EXPECT_TRUE(writes().isEmpty()); // nothing printed
    // Typographic characters with a plain stand-in still print.
    auto apostrophe = sampleReceipt();
    apostrophe.customerName = QStringLiteral("D\u2019Souza \u2022 VIP");
    EXPECT_TRUE(test::await(RestaurantThermalPrinter::printReceipt(nullptr, apostrophe)));
    // The curly apostrophe and the bullet are replaced while encoding, so the line is looked up
    // with the replaced characters. lineWith() gives an empty text if it is not there.
    EXPECT_FALSE(renderEscPos(writes().last()).lineWith(QStringLiteral("D'Souza . VIP")).isEmpty());
}

// Drives the real device dialog. The print call waits for the dialog's answer, so it has to run
// beside the test, which meanwhile finds the dialog and presses cancel.
TEST_F(PrintingTest, CancelInTheDeviceDialogGivesFalseWithoutOverlayOrPrint)
{
    // The result is shared with the coroutine. If a check ends the test early, the coroutine can
    // still write to it safely only because it holds its own reference.
    auto result = std::make_shared<std::optional<bool>>();
    // The pointer is passed as a parameter and not captured, because parameters are copied into
    // the coroutine's frame, whereas captures live in the lambda object, which ends with the test.
    auto run = [](std::shared_ptr<std::optional<bool>> out) -> QCoro::Task<void> {
        auto print = RestaurantThermalPrinter::printReceipt(nullptr, sampleReceipt());
        *out = co_await std::move(print);
    };
    run(result);
    ASSERT_TRUE(test::spinUntil([] { return test::openDeviceDialog() != nullptr; }));
    auto *dialog = test::openDeviceDialog();
    // The dialog first asks for the paired devices. Waiting until that is done makes the click
    // happen in a settled state.
    ASSERT_TRUE(test::spinUntil([&] { return !dialog->isLoading(); }));
    dialog->cancelButton()->click();
    ASSERT_TRUE(test::spinUntil([&] { return result->has_value(); }));
    // The first star follows the shared pointer, the second reads the optional, which the wait
    // above has shown to be filled.
    EXPECT_FALSE(**result);
    EXPECT_TRUE(LoadingOverlay::history().isEmpty());
    EXPECT_TRUE(channel.callsOf(QStringLiteral("writeBytes")).isEmpty());
    // Deferred deletions are normally carried out by a running event loop. Delivering them here
    // removes closed widgets before the next test looks for a dialog.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Starts with a printer that is not connected. The presenter set here stands in for the dialog,
// and its counter shows that the connection from the first print is used again for the second.
TEST_F(PrintingTest, FirstPrintConnectsThroughTheDialogThenPrints)
{
    answerDialogWith(QStringLiteral("AA:BB:CC:00:00:01"));
    EXPECT_TRUE(test::await(RestaurantThermalPrinter::printKOT(nullptr, sampleKot())));
    EXPECT_EQ(dialogShowings, 1);
    EXPECT_EQ(writes().size(), 1);
    EXPECT_TRUE(test::await(RestaurantThermalPrinter::printKOT(nullptr, sampleKot())));
    EXPECT_EQ(dialogShowings, 1); // connected: no dialog for later prints
}

TEST_F(PrintingTest, PaymentsReport)
{
    // The report's heading shows the current time, so the clock is fixed: 21:30 must appear as
    // "09:30 PM".
    ScopedClockOverride clock(QDateTime(QDate(2026, 12, 14), QTime(21, 30), QTimeZone("Asia/Kolkata")));
    connectedPrinter();
    const auto at = [](int hour) { return QDateTime(QDate(2026, 12, 14), QTime(hour, 15), QTimeZone("Asia/Kolkata")); };
    // "cash" and "Cash" must fall into one group, giving 100 + 25 = 125, and UPI adds up to 50 +
    // 10 = 60, so the total is 185. An empty transaction number and an unset one both print as
    // "--", and "#1044" must not get a second hash.
    QList<RestaurantPayment> payments = {
        {.orderNumber = "1042", .amount = 100, .paymentMethod = "cash", .createdAt = at(12), .transactionId = QString()},
        {.orderNumber = "1043", .amount = 50, .paymentMethod = "upi", .createdAt = at(13), .transactionId = "UPI778812"},
        {.orderNumber = "ORD-2026-12-14-0099", .amount = 25, .paymentMethod = "Cash", .createdAt = at(14)},
        {.orderNumber = "#1044", .amount = 10, .paymentMethod = "upi", .createdAt = at(15)},
    };
    EXPECT_TRUE(test::await(RestaurantThermalPrinter::printAllPayments(nullptr, payments)));
    ASSERT_EQ(writes().size(), 1);
    const auto page = renderEscPos(writes()[0]);
    // The long order number is wider than its 18-character cell and has no blank early enough, so
    // it is split after "#ORD-2026-12-14-00" and goes on below. The amount stays on the first
    // line. Blanks at the line ends are not part of the page.
    const char *const expected = R"(        PAYMENTS REPORT
      14/12/2026 09:30 PM
--------------------------------
Total Records:                 4
Total Amount:          Rs 185.00
--------------------------------
SUMMARY BY METHOD
CASH                   Rs 125.00
UPI                     Rs 60.00
--------------------------------
TRANSACTIONS
ORD # / METHOD            AMOUNT
--------------------------------
#1042 (CASH)           Rs 100.00
Time: 14/12 12:15 | Txn: --
#1043 (UPI)             Rs 50.00
Time: 14/12 13:15 | Txn: UPI778812
#ORD-2026-12-14-00      Rs 25.00
99 (CASH)
Time: 14/12 14:15 | Txn: --
#1044 (UPI)             Rs 10.00
Time: 14/12 15:15 | Txn: --
--------------------------------


     *** END OF REPORT ***








<<CUT>>)";
    if (page.text() != QString::fromLatin1(expected))
        std::cout << page.text().toStdString() << std::endl;
    EXPECT_EQ(page.text(), QString::fromLatin1(expected));
    EXPECT_EQ(page.cuts, 1);
    EXPECT_EQ(LoadingOverlay::history().last(), (Record{Kind::success, QStringLiteral("Payments Report Printed")}));

    // An amount cell of 12 characters, "Rs " included, stays on one line:
    // grouped when that fits, else without the grouping.
    for (const auto &[amount, text] : QList<QPair<double, QString>>{{12345, "#7 (CARD)           Rs 12,345.00"},
                                                                     {123456.78, "#7 (CARD)           Rs 123456.78"}}) {
        payments = {{.orderNumber = "7", .amount = amount, .paymentMethod = "card", .createdAt = at(15)}};
        // The report time is a parameter here, so neither the fixed clock nor the printer is
        // involved.
        const auto lines = renderEscPos(RestaurantThermalPrinter::paymentsBytes(payments, at(16))).lines;
        const auto row = lines.indexOf(text);
        ASSERT_GT(row, 0) << lines.join(u'\n').toStdString();
        // If the row had wrapped, the rest of the amount would stand here instead of the time. "Rs
        // 12,345.00" has exactly 12 characters, while "Rs 123,456.78" would have 13 and so loses
        // its comma.
        EXPECT_TRUE(lines[row + 1].startsWith(QStringLiteral("Time: ")));
    }
}

// No printer is connected here. The empty list must be noticed first; otherwise looking for a
// device would already leave calls on the channel.
TEST_F(PrintingTest, EmptyListsAreRefusedBeforeThePrinterIsTouched)
{
    EXPECT_FALSE(test::await(RestaurantThermalPrinter::printAllPayments(nullptr, {})));
    EXPECT_EQ(LoadingOverlay::current(), (Record{Kind::info, QStringLiteral("No payments available to print")}));
    test::await(RestaurantThermalPrinter::printAllTableQRs(nullptr, {}));
    EXPECT_EQ(LoadingOverlay::current(), (Record{Kind::info, QStringLiteral("No tables available to print")}));
    EXPECT_TRUE(channel.calls().isEmpty());
    EXPECT_EQ(dialogShowings, 0);
}

// The three tables take the three ways to an order address: from the hash, from the id when there
// is no hash, and from an address given in full. The second table also has a picture address for
// its code, which must not end up as the code's content.
TEST_F(PrintingTest, TableQrCodes)
{
    AppSettings::setBackendBaseUrl(QStringLiteral("https://pos.example.in"));
    connectedPrinter();
    RestaurantTable t1;
    t1.id = "11";
    t1.tableCode = "T1";
    t1.areaName = "Patio";
    t1.hash = QStringLiteral("h4sh");
    RestaurantTable t2;
    t2.id = "12";
    t2.tableCode = "T2";
    t2.areaName = "";
    t2.qrCodeUrl = QStringLiteral("https://cdn.example.in/qr/T2.PNG");
    RestaurantTable t3;
    t3.id = "13";
    t3.tableCode = "T3";
    t3.tableOrderUrl = QStringLiteral("https://order.example.in/t/13");

    test::await(RestaurantThermalPrinter::printAllTableQRs(nullptr, {t1, t2, t3}));
    ASSERT_EQ(writes().size(), 1); // all blocks and the cut in one write
    const auto page = renderEscPos(writes()[0]);
    // The codes must come in the order of the tables, since the printed blocks are cut apart and
    // matched by eye to the table name.
    EXPECT_EQ(page.qrData, (QList<QByteArray>{"https://pos.example.in/table-order/h4sh",
                                              "https://pos.example.in/table-order/12",
                                              "https://order.example.in/t/13"}));
    EXPECT_EQ(page.cuts, 1);
    EXPECT_EQ(page.lines.last(), QStringLiteral("<<CUT>>"));
    EXPECT_EQ(page.lines.count(QStringLiteral("            Table QR")), 3);
    EXPECT_EQ(page.lines.count(QString(32, u'-')), 3);
    EXPECT_TRUE(page.lines.contains(QStringLiteral("          Area: Patio")));
    // The third table does not set an area and still prints an area line from its default; an area
    // that is explicitly empty prints none.
    EXPECT_EQ(page.text().count(QStringLiteral("Area:")), 2); // not for T2
    EXPECT_EQ(LoadingOverlay::history(),
              (QList<Record>{{Kind::progress, QStringLiteral("Printing All QRs (3 tables)...")},
                             {Kind::success, QStringLiteral("All 3 Table QRs Printed")}}));

    // One table: no cut.
    LoadingOverlay::clearHistory();
    test::await(RestaurantThermalPrinter::printTableQR(nullptr, QStringLiteral("T9"), QStringLiteral("https://x.in/t/9")));
    const auto single = renderEscPos(writes().last());
    EXPECT_EQ(single.cuts, 0);
    // The code's line is 21 characters wide in the rendered page, so it gets (32 - 21) / 2 = 5
    // blanks. The sample has no area, and no area line may appear.
    EXPECT_EQ(single.text(), QStringLiteral("            Table QR\n"
                                            "\n"
                                            "           Table: T9\n"
                                            "\n"
                                            "     [QR https://x.in/t/9]\n"
                                            "\n\n"
                                            "       Scan to View Menu\n"
                                            "\n\n"));
    EXPECT_EQ(LoadingOverlay::history().last(), (Record{Kind::success, QStringLiteral("QR Printed")}));
    // The backend address is a global setting that the fixture does not touch, so the test has to
    // put it back itself.
    AppSettings::reset();
}

// Covers two reasons for a failure: the plug-in refuses the data, and the text cannot be encoded.
// The overlay must name the reason after the general message.
TEST_F(PrintingTest, ListPrintFailuresCarryTheirReason)
{
    connectedPrinter();
    // From here on the fake plug-in still records each write but answers false.
    writeAnswer = false;
    RestaurantTable table;
    table.id = "1";
    table.tableCode = "T1";
    test::await(RestaurantThermalPrinter::printAllTableQRs(nullptr, {table}));
    EXPECT_EQ(LoadingOverlay::current(),
              (Record{Kind::error, QStringLiteral("Failed to print QRs: the printer did not accept the data")}));

    // Marks the printer as connected again, so the second half does not depend on the state the
    // refused write left behind.
    connectedPrinter();
    writeAnswer = true;
    RestaurantPayment payment;
    // These digits are numbers in Unicode but have no Latin-1 code, so the report fails while its
    // bytes are built.
    payment.orderNumber = QStringLiteral("\u0966\u0967"); // Devanagari digits
    EXPECT_FALSE(test::await(RestaurantThermalPrinter::printAllPayments(nullptr, {payment})));
    EXPECT_TRUE(LoadingOverlay::current().text.startsWith(QStringLiteral("Failed to print Payments: Cannot encode")));
    EXPECT_TRUE(writes().size() == 1); // only the refused QR job reached the plug-in
}

} // namespace
} // namespace dinevo
