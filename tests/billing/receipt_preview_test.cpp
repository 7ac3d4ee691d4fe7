// The receipt and KOT preview: the values it resolves from its fields and the
// POS state, what the paper shows, and printing through the recording printer.
#include "billing_fixture.h"
#include "restaurant/controllers/stores/session_store.h"
#include "restaurant/controllers/stores/kitchen_store.h"

#include "printing/escpos_viewer.h"
#include "restaurant/models/restaurant_dashboard_model.h"
#include "restaurant/views/billing/order_bill_sheet.h"
#include "restaurant/views/billing/receipt_preview_dialog.h"
#include "restaurant/controllers/stores/pos_store.h"

#include <QRegularExpression>

namespace dinevo::test {
namespace {

// Tests reach the preview by the application's own entry point, ReceiptPreviewDialog::show(), and
// judge it by the text rows it shows. The helpers below turn those rows into cells, so that a
// check doesn't depend on how many blanks the page puts between a label and its amount.
class ReceiptPreviewTest : public BillingTest {
protected:
    // Spins the event loop until a preview is current, and returns null if the wait fails, which
    // is why callers assert the pointer first. A preview still current from an earlier step would
    // end the wait at once, so a test that opens a second one closes the first before it.
    ReceiptPreviewDialog *open(ReceiptPreviewFields fields)
    {
        // A stored order's bill reads the order again before it opens.
        ReceiptPreviewDialog::show(host, stores(), std::move(fields));
        if (!spinUntil([] { return ReceiptPreviewDialog::current() != nullptr; }))
            return nullptr;
        return ReceiptPreviewDialog::current();
    }
    // The texts of the first printed line holding the text, split where the
    // page leaves two or more blanks: {"CGST (2.5%)", "12.25"}.
    static QStringList cellsWith(const QStringList &lines, const QString &text)
    {
        // The match is by substring, is case-sensitive and stops at the first hit, so a label must
        // be chosen so that no earlier row contains it. That is why some callers pass blanks as
        // part of the label.
        for (const auto &line : lines)
            if (line.contains(text))
                return line.trimmed().split(QRegularExpression(QStringLiteral(" {2,}")));
        // A miss gives one readable cell instead of an empty list: first() and last() stay valid,
        // a failed comparison names the text that was sought, and a test for absence can look for
        // the "<no line" prefix.
        return {QStringLiteral("<no line with %1>").arg(text)};
    }
    // Reads the rows from the dialog again on each call. Tests that compare the page with a print
    // keep a copy of shownTexts() instead, because a successful print closes the dialog.
    static QStringList cellsWith(ReceiptPreviewDialog *preview, const QString &text)
    {
        return cellsWith(preview->shownTexts(), text);
    }
    // Unlike cellsWith(), this needs the whole row to equal the text once its outer blanks are
    // gone, so a centred heading matches but a row that merely contains the words does not.
    static bool shows(ReceiptPreviewDialog *preview, const QString &text)
    {
        for (const auto &line : preview->shownTexts())
            if (line.trimmed() == text)
                return true;
        return false;
    }
};

TEST_F(ReceiptPreviewTest, StoredOrderWithoutLinesKeepsItsTotals)
{
    // The order carries totals but no lines. Its figures must therefore come from the stored
    // amounts, since a sum over the lines would give zero.
    RestaurantOrder o = order("5", "ORD-5");
    o.subtotal = 200;
    o.taxAmount = 36;
    o.total = 236;
    o.tableCode = QStringLiteral("T9");
    o.customerName = QString();
    // The page is expected to show this stamp's own clock time, 21:07, with the day before the
    // month: 5 March is 05/03/2024.
    o.dateTime = QDateTime(QDate(2024, 3, 5), QTime(21, 7), Qt::UTC);
    auto *preview = open({.isKot = false, .order = o});
    ASSERT_TRUE(preview);
    EXPECT_TRUE(shows(preview, QStringLiteral("No items found for this order")));
    EXPECT_EQ(cellsWith(preview, QStringLiteral("ORD-5")), (QStringList{"ORD-5", "T9"}));
    EXPECT_EQ(cellsWith(preview, QStringLiteral("Date:")), (QStringList{"Date: 05/03/2024", "Time: 21:07"}));
    EXPECT_EQ(cellsWith(preview, QStringLiteral("Customer:")), (QStringList{"Customer:", "Walk-in Guest"}));
    EXPECT_EQ(cellsWith(preview, QStringLiteral("Subtotal")), (QStringList{"Subtotal", "200.00"}));
    // 18 % of the net: 9.0 in each half, 18 in the total.
    EXPECT_EQ(cellsWith(preview, QStringLiteral("CGST")), (QStringList{"CGST (9%)", "18.00"}));
    EXPECT_EQ(cellsWith(preview, QStringLiteral("SGST")), (QStringList{"SGST (9%)", "18.00"}));
    EXPECT_EQ(cellsWith(preview, QStringLiteral("Total GST")), (QStringList{"Total GST (18%)", "36.00"}));
    // The trailing blank matters: the column head row ends in "TOTAL" with nothing after it and
    // would otherwise be the first match.
    EXPECT_EQ(cellsWith(preview, QStringLiteral("TOTAL ")), (QStringList{"TOTAL", "236.00"}));
    // Not paid: no cash bill.
    EXPECT_TRUE(shows(preview, QStringLiteral("*** TAX INVOICE ***")));
    EXPECT_TRUE(shows(preview, QStringLiteral("UNPAID - not settled yet")));
    EXPECT_TRUE(shows(preview, QStringLiteral("THANK YOU FOR DINING WITH US!")));
    // The button's wording sits in a child label that is found by object name, so this lookup and
    // the button must agree on "faceLabel".
    EXPECT_EQ(preview->printButton()->findChild<QLabel *>(QStringLiteral("faceLabel"))->text(),
              QStringLiteral("Print Receipt"));

    // An empty list of lines given shows none, even when the order has lines.
    o.items = {line("Tea", 20, 1)};
    // The first preview has to be gone before the next open(), whose wait ends as soon as some
    // preview is current.
    preview->done(0);
    settle();
    // The list type is spelled out because items is optional: a bare {} would mean "no list
    // passed", while this passes a list that happens to be empty, and that must win over the
    // order's Tea line.
    preview = open({.isKot = false, .order = o, .items = QList<RestaurantCartItem>{}});
    ASSERT_TRUE(preview);
    EXPECT_TRUE(shows(preview, QStringLiteral("No items found for this order")));
}

TEST_F(ReceiptPreviewTest, NothingAtAllShowsTheFallbacks)
{
    // With no order to name, the number is made from the clock: the last six digits of
    // 1718000123456 milliseconds give ORD-123456. The override lasts until the end of the test, so
    // both rounds see the same number.
    ScopedClockOverride clock(QDateTime::fromMSecsSinceEpoch(1718000123456LL));
    for (const OrderType type : {OrderType::dineIn, OrderType::delivery}) {
        controller->pos().orderType = type;
        // The fee is set in both rounds, but it may count in the delivery round alone: the total
        // is 0.00 for dine-in and 40.00 for delivery.
        controller->pos().deliveryFee = 40.0;
        auto *preview = open({.isKot = false});
        ASSERT_TRUE(preview);
        const auto values = preview->resolveForPreview();
        EXPECT_EQ(values.orderNumber, QStringLiteral("ORD-123456"));
        EXPECT_EQ(cellsWith(preview, QStringLiteral("Customer:")), (QStringList{"Customer:", "Walk-in Guest"}));
        EXPECT_EQ(cellsWith(preview, QStringLiteral("Subtotal")), (QStringList{"Subtotal", "0.00"}));
        // Without net or tax the page is expected to carry a tax row at 0 %, where the taxed bills
        // in these tests have CGST and SGST halves.
        EXPECT_EQ(cellsWith(preview, QStringLiteral("Tax (GST 0%)")), (QStringList{"Tax (GST 0%)", "0.00"}));
        EXPECT_EQ(cellsWith(preview, QStringLiteral("TOTAL ")),
                  (QStringList{"TOTAL", type == OrderType::delivery ? "40.00" : "0.00"}));
        if (type == OrderType::delivery)
            EXPECT_EQ(cellsWith(preview, QStringLiteral("Rider:")), (QStringList{"Rider:", "Not Assigned"}));
        preview->done(0);
        settle();
    }
}

TEST_F(ReceiptPreviewTest, KotModeTakesThePosState)
{
    // The ticket is opened without an order, so its date and time come from the clock. The day is
    // printed first, which makes 1 June 01/06/2024.
    ScopedClockOverride clock(QDateTime(QDate(2024, 6, 1), QTime(13, 45)));
    controller->pos().orderType = OrderType::dineIn;
    // Table, note and guest count are put in the POS state alone and not in the fields passed to
    // open(), so finding them on the ticket shows that the preview falls back to that state.
    controller->pos().selectedTable = table("4", "T4");
    controller->pos().customerName = QStringLiteral("Ravi");
    // The blanks at the start must be dropped when the note is resolved. Otherwise the row would
    // read "Note:   less spicy" and the whole-row match below would fail.
    controller->pos().orderNote = QStringLiteral("  less spicy ");
    controller->pos().paxCount = 2;
    RestaurantCartItem dosa = line("Dosa", 80, 2);
    dosa.note = QStringLiteral("crisp");
    dosa.selectedVariation = RestaurantMenuItemVariation{.variantId = "1", .variationName = "Large", .price = 80};
    // The KOT number passed here must be printed as it stands. The number counted from the
    // kitchen's cards is a fallback for when none is given.
    auto *preview = open({.isKot = true, .items = QList<RestaurantCartItem>{dosa}, .kotNumber = "KOT #12"});
    ASSERT_TRUE(preview);
    EXPECT_TRUE(shows(preview, QStringLiteral("*** KITCHEN ORDER TICKET ***")));
    EXPECT_EQ(cellsWith(preview, QStringLiteral("KOT #12")), (QStringList{"KOT #12", "Table T4"}));
    EXPECT_EQ(cellsWith(preview, QStringLiteral("Type:")), (QStringList{"Type: Dine In", "Pax: 2"}));
    EXPECT_EQ(cellsWith(preview, QStringLiteral("Date:")), (QStringList{"Date: 01/06/2024", "Time: 13:45"}));
    EXPECT_TRUE(shows(preview, QStringLiteral("Note: less spicy")));
    const QStringList lines = preview->shownTexts();
    // This looks for an exact, untrimmed row, so it also fixes the layout: the quantity fills a
    // column of five characters, and the variation and note rows below are indented by the same
    // five.
    const auto dosaAt = lines.indexOf(QStringLiteral("2    Dosa"));
    // Without this stop, a missing row would give -1, and mid(0, 2) would then compare the top of
    // the ticket.
    ASSERT_GE(dosaAt, 0);
    // The order is part of the check: first the variation, then the line's note.
    EXPECT_EQ(lines.mid(dosaAt + 1, 2), (QStringList{"     (Large)", "     Note: crisp"}));
    // The kitchen's page names no guest and no money.
    EXPECT_TRUE(cellsWith(preview, QStringLiteral("Customer")).first().startsWith(QStringLiteral("<no line")));
    // The prefix of the miss text stands for "not on the page", as no printed row here starts with
    // it.
    EXPECT_TRUE(cellsWith(preview, QStringLiteral("Subtotal")).first().startsWith(QStringLiteral("<no line")));
    EXPECT_EQ(preview->printButton()->findChild<QLabel *>(QStringLiteral("faceLabel"))->text(), QStringLiteral("Print KOT"));
}

TEST_F(ReceiptPreviewTest, LabelsAndAmounts)
{
    // A line of 2 at 120.40 shows 240.80, as the paper prints it.
    RestaurantOrder o = order("6", "ORD-6");
    o.items = {line("Paneer", 120.40, 2)};
    // The figures agree without tax: 240.80 less 20 is 220.80.
    o.subtotal = 240.8;
    o.discountAmount = 20;
    o.total = 220.8;
    o.allKotNumbers = QStringLiteral("12, 13");
    auto *preview = open({.isKot = false, .order = o});
    ASSERT_TRUE(preview);
    EXPECT_EQ(cellsWith(preview, QStringLiteral("Paneer")), (QStringList{"2", "Paneer", "240.80"}));
    // The order holds the discount as a positive 20, and the page prints it with a minus sign so
    // that the rows can simply be added.
    EXPECT_EQ(cellsWith(preview, QStringLiteral("Discount")), (QStringList{"Discount", "-20.00"}));
    // Bare numbers get one "KOT #" in front of the whole list, not one per number. The next check
    // covers the other case, where the text already has the prefix and must stay as it is.
    EXPECT_EQ(preview->resolveForPreview().kotLabel, QStringLiteral("KOT #12, 13"));
    o.allKotNumbers = QStringLiteral("KOT #5 / KOT #6");
    // The dialog is built directly and never shown, so the fields and the state can be resolved
    // without going through show() and its reading of the stored order.
    EXPECT_EQ(ReceiptPreviewDialog(host, controller->pos(), controller->kitchen(), controller->session(), {.order = o}).resolveForPreview().kotLabel,
              QStringLiteral("KOT #5 / KOT #6"));
    // Without KOT numbers: the count of KOT cards plus 100.
    controller->kitchen().kots = QList<RestaurantKOT>{RestaurantKOT{}, RestaurantKOT{}};
    // Two cards and the base of 100 give 102.
    EXPECT_EQ(ReceiptPreviewDialog(host, controller->pos(), controller->kitchen(), controller->session(), {.isKot = true}).resolveForPreview().kotLabel,
              QStringLiteral("KOT #102"));

    // A tax with no net and no controller rate is shown at 5 %.
    RestaurantOrder odd = order("7", "ORD-7");
    // With a net of zero the rate can't be worked out from the amounts, so the labels fall back to
    // 5 %. The money still comes from the stored tax: 10 splits into two halves of 5.00.
    odd.taxAmount = 10;
    odd.total = 10;
    preview->done(0);
    settle();
    preview = open({.isKot = false, .order = odd});
    ASSERT_TRUE(preview);
    EXPECT_EQ(cellsWith(preview, QStringLiteral("CGST")), (QStringList{"CGST (2.5%)", "5.00"}));
    EXPECT_EQ(cellsWith(preview, QStringLiteral("Total GST")), (QStringList{"Total GST (5%)", "10.00"}));
}

// What each kind of paper is, from the order as the backend holds it: the
// preview shows exactly the printed page, whose rows add up to its total.
TEST_F(ReceiptPreviewTest, TheShownPageIsThePrintedPageAndItsRowsAddUp)
{
    connectedPrinter();
    // The GSTIN is set on the class and not on one preview, so it outlives the dialogs opened here
    // and is put back at the end of the test.
    ReceiptPreviewDialog::setGstin(QStringLiteral("29ABCDE1234F1Z5"));
    controller->session().currentRestaurant = restaurant(QStringLiteral("Spice Route"), QString());
    RestaurantBranchInfo branch;
    branch.name = QStringLiteral("MG Road");
    controller->session().activeBranch = branch;
    // The POS holds a guest count of its own: a stored order's pages ignore it.
    controller->pos().paxCount = 3;

    // Each row sets up to three sources against each other: the backend's order, the opener's copy
    // and the lines the opener passes. Where they differ, the page must follow the backend, so the
    // expected lines are taken from detail.
    const struct Row {
        const char *name;
        const char *detail;       // the order as the backend holds it
        RestaurantOrder copy;     // the opener's copy
        std::optional<QList<RestaurantCartItem>> items; // the lines the opener passes
        QStringList lines;        // must be on the page, in order
        QStringList absent;
    } rows[] = {
        {"cash bill of a table's running order and a cart line",
         R"({"id": 59, "formatted_order_number": "ORD-0059", "order_type": "dine_in", "table": {"table_code": "T2"},
             "number_of_pax": 2, "items": [{"item_name": "Masala Omelette", "price": 140, "quantity": 1},
             {"item_name": "Dal Makhani", "price": 240, "quantity": 1}], "sub_total": 380, "total_tax_amount": 19,
             "total": 399, "payment_status": "paid", "payment_method": "cash"})",
         [] {
             // This copy and the passed lines lack the Masala Omelette, although the totals cover
             // it. Without the backend's lines the page would list 240 against a subtotal of 380.
             RestaurantOrder o = order("59", "ORD-0059");
             o.items = {line("Dal Makhani", 240, 1)};
             o.subtotal = 380, o.taxAmount = 19, o.total = 399, o.isPaid = true, o.paymentMethod = "cash";
             return o;
         }(),
         QList<RestaurantCartItem>{line("Dal Makhani", 240, 1)},
         {"*** TAX INVOICE / CASH BILL ***", "Type: Dine In             Pax: 2", "1    Masala Omelette      140.00",
          "1    Dal Makhani          240.00"},
         {"UNPAID", "DUE"}},
        {"bill on Due",
         R"({"id": 49, "formatted_order_number": "ORD-0049", "order_type": "takeaway",
             "customer": {"name": "Asha Menon", "phone": "9000000001"},
             "items": [{"item_name": "Dal Makhani", "price": 240, "quantity": 1}], "sub_total": 240,
             "total_tax_amount": 12, "total": 252, "payment_status": "unpaid", "payment_method": "due"})",
         [] {
             // The copy knows the payment method but neither the guest nor the amounts. The name
             // in the "DUE" line can therefore come only from the backend's order.
             RestaurantOrder o = order("49", "ORD-0049");
             o.paymentMethod = "due";
             return o;
         }(),
         QList<RestaurantCartItem>{line("Dal Makhani", 240, 1)},
         {"*** TAX INVOICE ***", "DUE - on Asha Menon's account"},
         {"CASH BILL", "Pax"}},
        {"KOT & Print on a table's running order",
         R"({"id": 68, "formatted_order_number": "ORD-0068", "order_type": "dine_in", "table": {"table_code": "T6"},
             "number_of_pax": 4, "status": "kot", "items": [{"item_name": "Paneer Tikka", "price": 260, "quantity": 1},
             {"item_name": "Dal Makhani", "price": 240, "quantity": 1}], "sub_total": 500, "total_tax_amount": 25,
             "total": 525})",
         [] {
             // Both the line and the totals are out of date here: the backend has 260 + 240 = 500,
             // plus 25 tax, which makes 525. No lines are passed, so the copy's single line must
             // not take their place.
             RestaurantOrder o = order("68", "ORD-0068");
             o.items = {line("Dal Makhani", 240, 1)};
             o.subtotal = 260, o.taxAmount = 13, o.total = 273;
             return o;
         }(),
         std::nullopt,
         {"*** TAX INVOICE ***", "UNPAID - not settled yet", "1    Paneer Tikka         260.00",
          "1    Dal Makhani          240.00"},
         {"CASH BILL"}},
        {"a line with a two-word note, takeaway",
         R"({"id": 70, "formatted_order_number": "ORD-0070", "order_type": "takeaway", "number_of_pax": 3,
             "items": [{"item_name": "Paneer Tikka", "price": 275, "quantity": 1, "note": "less spicy, no onion"}],
             "sub_total": 275, "total_tax_amount": 13.76, "total": 288.76, "payment_status": "paid",
             "payment_method": "upi"})",
         order("70", "ORD-0070"),
         std::nullopt,
         {"Type: Takeaway", "1    Paneer Tikka         275.00", "     Note: less", "     spicy, no onion",
          "          CGST (2.5%)       6.88", "          SGST (2.5%)       6.88"},
         {"Pax"}},
    };
    // The last row is about rounding and guests. A tax of 13.76 on 275 is slightly over 5 %, yet
    // the halves must read 2.5 % and 6.88 each. The backend sends three guests for it, but a
    // takeaway page shows no Pax.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const Json detail = Json::parse(row.detail);
        // The path is built from the id in the row's own JSON, so the answer is found only if the
        // copy's id is the same.
        backend.on("GET", QStringLiteral("/api/v1/orders/%1").arg(detail["id"].get<int>()),
                   FixtureReply::json(Json{{"status", true}, {"order", detail}}));
        // Drops the previous row's print, so that the count of one job further down speaks for
        // this row alone.
        printerChannel.clearCalls();
        auto *preview = open({.isKot = false, .order = row.copy, .items = row.items});
        ASSERT_TRUE(preview);
        const QStringList shown = preview->shownTexts();
        // The search for each text starts at the row where the last one was found. Two texts may
        // share a row, but one that stands above its predecessor fails.
        qsizetype from = 0;
        for (const auto &text : row.lines) {
            const auto at = std::find_if(shown.begin() + from, shown.end(), [&](const QString &l) { return l.contains(text); });
            ASSERT_NE(at, shown.end()) << text.toStdString() << "\n" << shown.join('\n').toStdString();
            from = at - shown.begin();
        }
        // The page is joined into one string, so the text may not appear in any row, not even as
        // part of a longer one.
        for (const auto &text : row.absent)
            EXPECT_FALSE(shown.join('\n').contains(text)) << text.toStdString();
        // A list's contains() compares entire rows, so the leading blanks check the centring. The
        // item rows are 32 characters wide: this text has 22, which leaves 5 blanks on the left,
        // and the 29 of the closing line leave 1.
        EXPECT_TRUE(shown.contains(QStringLiteral("     GSTIN: 29ABCDE1234F1Z5")));
        EXPECT_TRUE(shown.contains(QStringLiteral(" THANK YOU FOR DINING WITH US!")));

        // The rows add up: the lines to the subtotal, the halves to the tax,
        // the charges to the total.
        const auto amount = [&](const QString &label) {
            const QStringList cells = cellsWith(shown, label);
            return cells.size() > 1 ? QString(cells.last()).remove(QLatin1Char(',')).toDouble() : 0.0;
        };
        double lines = 0;
        const auto head = shown.indexOf(QStringLiteral("QTY  ITEM                  TOTAL"));
        ASSERT_GE(head, 0);
        // Starts two rows below the column heads and stops at the next dashed rule. Rows that
        // start with a blank continue the item above, such as a note, and carry no amount of their
        // own. For the first bill this adds 140 and 240 to 380.
        for (qsizetype i = head + 2; i < shown.size() && !shown[i].startsWith(QLatin1Char('-')); ++i)
            if (!shown[i].startsWith(QLatin1Char(' ')))
                lines += shown[i].section(QLatin1Char(' '), -1).toDouble();
        EXPECT_NEAR(lines, amount(QStringLiteral("Subtotal")), 0.001);
        EXPECT_NEAR(amount(QStringLiteral("CGST")) + amount(QStringLiteral("SGST")), amount(QStringLiteral("Total GST")),
                    0.001);
        // The discount is printed as a negative number, so adding it takes it off. The blanks
        // around "Delivery" and before "TOTAL" keep the "Type: Delivery" row and the column heads
        // from matching first.
        EXPECT_NEAR(amount(QStringLiteral("Subtotal")) + amount(QStringLiteral("Discount"))
                        + amount(QStringLiteral(" Delivery  ")) + amount(QStringLiteral("Total GST")),
                    amount(QStringLiteral("   TOTAL ")), 0.001);

        // The paper is the page shown, line for line.
        await(preview->printPdf());
        const auto jobs = printedJobs();
        ASSERT_EQ(jobs.size(), 1);
        // The bytes sent to the printer are turned back into text rows and compared with the copy
        // taken before printing, so this covers blanks and order as well as wording.
        EXPECT_EQ(test::renderEscPos(jobs[0]).lines, shown);
        // A successful print closes the preview. The next row must not open until that has
        // happened.
        settle();
    }
    // Takes back the class-wide value set at the start, so it doesn't carry over into later tests.
    ReceiptPreviewDialog::setGstin(std::nullopt);
}

TEST_F(ReceiptPreviewTest, StoredDeliveryOrderShowsAndPrintsItsOwnDiscountAndFee)
{
    connectedPrinter();
    // 540 less a flat 50, 5 % tax on the 490 left (24.50), a 35 fee: 549.50.
    const std::string held = R"({"id": 77, "formatted_order_number": "ORD-0077", "order_type": "delivery",
        "items": [{"item_name": "Biryani", "price": 270, "quantity": 2}], "sub_total": 540,
        "discount_amount": 50, "delivery_fee": 35, "total_tax_amount": 24.5, "total": 549.5})";
    // Both roads below get this same full order when the preview reads it again, so both must end
    // in the same page.
    backend.on("GET", "/api/v1/orders/77", FixtureReply::json(Json::parse(R"({"status": true, "order": )" + held + "}")));
    // The dashboard's row names neither the discount nor the fee.
    const auto listRow = Json::parse(R"({"id": 77, "formatted_order_number": "ORD-0077", "order_type": "Delivery",
        "items": [{"item_name": "Biryani", "price": 270, "quantity": 2}], "sub_total": 540,
        "total_tax_amount": 24.5, "total": 549.5})");
    // The list copy's figures don't add up by themselves: 540 + 24.50 is 564.50, not 549.50. The
    // gap of 15 is the discount of 50 less the fee of 35, which must come from the backend's
    // order.
    const struct {
        const char *road;
        RestaurantOrder order;
    } rows[] = {
        {"the order the cart placed", RestaurantOrder::fromJson(Json::parse(held))},
        {"the dashboard's list copy", DashboardOrderListItem::fromJson(listRow).toRestaurantOrder()},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.road);
        printerChannel.clearCalls();
        auto *preview = open({.isKot = false, .order = row.order});
        ASSERT_TRUE(preview);
        const QStringList shown = preview->shownTexts();
        EXPECT_EQ(cellsWith(preview, QStringLiteral("Subtotal")), (QStringList{"Subtotal", "540.00"}));
        EXPECT_EQ(cellsWith(preview, QStringLiteral("Discount")), (QStringList{"Discount", "-50.00"}));
        EXPECT_EQ(cellsWith(preview, QStringLiteral(" Delivery  ")), (QStringList{"Delivery", "35.00"}));
        // The rate is taken on the net after the discount: 24.50 of 490 is 5 %, or 2.5 % and 12.25
        // per half. Measured against the subtotal of 540 it would come to about 4.5 %.
        EXPECT_EQ(cellsWith(preview, QStringLiteral("CGST")), (QStringList{"CGST (2.5%)", "12.25"}));
        EXPECT_EQ(cellsWith(preview, QStringLiteral("   TOTAL ")), (QStringList{"TOTAL", "549.50"}));

        await(preview->printPdf());
        const auto jobs = printedJobs();
        ASSERT_EQ(jobs.size(), 1);
        const auto page = test::renderEscPos(jobs[0]);
        // The amount at the end of the row that holds the label.
        const auto amountOf = [&](const QString &label) {
            const QString line = page.lineWith(label);
            // A missing row gives -1, which matches none of the expected amounts. A 0 would look
            // like a real figure.
            return line.isEmpty() ? -1.0 : line.section(QLatin1Char(' '), -1).toDouble();
        };
        EXPECT_EQ(page.lines, shown);
        // A delivery counts no guests.
        EXPECT_EQ(page.lineWith(QStringLiteral("Type:")), QStringLiteral("Type: Delivery"));
        EXPECT_EQ(amountOf(QStringLiteral("Subtotal")), 540.0);
        EXPECT_EQ(amountOf(QStringLiteral("Discount")), -50.0);
        EXPECT_EQ(amountOf(QStringLiteral("    Delivery ")), 35.0);
        EXPECT_EQ(amountOf(QStringLiteral("CGST (2.5%)")), 12.25);
        EXPECT_EQ(amountOf(QStringLiteral("SGST (2.5%)")), 12.25);
        EXPECT_EQ(amountOf(QStringLiteral("Total GST (5%)")), 24.5);
        EXPECT_EQ(amountOf(QStringLiteral("   TOTAL ")), 549.5);
        // 540 - 50 + 35 + 24.50 = 549.50. These amounts are exact in binary, so no tolerance is
        // needed.
        EXPECT_DOUBLE_EQ(amountOf(QStringLiteral("Subtotal")) + amountOf(QStringLiteral("Discount"))
                             + amountOf(QStringLiteral("    Delivery ")) + amountOf(QStringLiteral("Total GST")),
                         amountOf(QStringLiteral("   TOTAL ")));
        settle();
    }
}

// A stored order's lines are priced at the order's own type, whatever the POS
// shows: on the preview, on the paper and on the bill sheet.
// A stored order's bill whose order could not be read again says so as it
// opens: what it shows is the screen's copy, not the backend's order. One
// that was read says nothing.
TEST_F(ReceiptPreviewTest, AFailedReadOfTheStoredOrderIsSaid)
{
    backend.on("GET", "/api/v1/orders/8", FixtureReply::json(R"({"status": false})"));
    // Both paths are answered without an order, so the read has no way to succeed. The reason
    // quoted in the warning is the message given here.
    backend.on("GET", "/api/v1/pos/orders/8",
               FixtureReply::json(R"({"status": false, "message": "Order not found"})", 404));
    RestaurantOrder copy = order("8", "ORD-8");
    copy.items = {line("Tea", 20, 1)};
    copy.subtotal = 20;
    copy.total = 20;
    auto *preview = open({.isKot = false, .order = copy});
    ASSERT_TRUE(preview);
    // Comparing the whole history also shows that the warning is raised once and that no other
    // toast comes with it.
    EXPECT_EQ(notice::history(),
              (QList<ToastRecord>{{ToastKind::warning, "Could not load this order (Order not found): the receipt "
                                                       "shows this screen's copy."}}));
    // The Tea line exists only in the opener's copy, so finding it shows that the page fell back
    // to that copy.
    EXPECT_NE(cellsWith(preview, QStringLiteral("Tea")).value(0), QStringLiteral("<no line with Tea>"));
    preview->done(0);
    settle();

    // Clears the warning from the first half, as the check below expects an empty history.
    notice::clearHistory();
    backend.on("GET", "/api/v1/orders/8", FixtureReply::json(R"({"status": true, "order": {"id": 8,
        "order_number": "ORD-8", "items": [{"item_name": "Coffee", "price": 30, "quantity": 1}], "sub_total": 30,
        "total": 30}})"));
    // The same copy is passed again, so a Coffee line on the page can only come from the backend's
    // answer.
    preview = open({.isKot = false, .order = copy});
    ASSERT_TRUE(preview);
    EXPECT_TRUE(notice::history().isEmpty()) << lastToastText().toStdString();
    EXPECT_NE(cellsWith(preview, QStringLiteral("Coffee")).value(0), QStringLiteral("<no line with Coffee>"));
}

TEST_F(ReceiptPreviewTest, AStoredOrdersLinesArePricedAtItsOwnType)
{
    connectedPrinter();
    RestaurantMenuItemOptions prices;
    // The dish costs 100 by default and for dine-in, and 130 for delivery. With a quantity of 2,
    // the amount tells which type was used: 200 or 260.
    prices.orderTypePrices = OrderTypePriceMap{{"Dine In", 100}, {"Delivery", 130}};
    RestaurantCartItem paneer;
    paneer.menuItem = RestaurantMenuItem(QStringLiteral("paneer"), QStringLiteral("Paneer"), QStringLiteral("1"), QString(),
                                         100, FoodType::veg, QString(), prices);
    paneer.quantity = 2;
    // The order's type and the POS's type are crossed in both rows, so pricing by the POS would
    // give exactly the other row's amount.
    const struct {
        const char *name;
        OrderType orderType, posType;
        const char *unit, *amount;
    } rows[] = {
        {"a delivery order while the POS takes dine-in", OrderType::delivery, OrderType::dineIn, "130.00", "260.00"},
        {"a dine-in order while the POS takes deliveries", OrderType::dineIn, OrderType::delivery, "100.00", "200.00"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        printerChannel.clearCalls();
        controller->pos().orderType = row.posType;
        RestaurantOrder stored = order("88", "ORD-88");
        stored.orderType = row.orderType;
        stored.items = {paneer};

        auto *preview = open({.isKot = false, .order = stored});
        ASSERT_TRUE(preview);
        // Read before printing, because the preview closes once the print succeeds.
        const QStringList shown = preview->shownTexts();
        EXPECT_EQ(cellsWith(shown, QStringLiteral("Paneer")).last(), row.amount);
        await(preview->printPdf());
        const auto jobs = printedJobs();
        ASSERT_EQ(jobs.size(), 1);
        const auto page = test::renderEscPos(jobs[0]);
        EXPECT_EQ(cellsWith(page.lines, QStringLiteral("Paneer")).last(), row.amount);
        // Closes the preview if the print has left it open. The local name open hides the
        // fixture's method inside this block.
        if (auto *open = ReceiptPreviewDialog::current())
            open->done(0);

        // The sheet gets no order directly. It is given the number ORD-88 and has to find the
        // order in the kitchen's list.
        controller->kitchen().orders = QList<RestaurantOrder>{stored};
        OrderBillSheet sheet(host, controller->pos(), controller->kitchen(), controller->session(), std::nullopt, {}, 0,
                             {.fallbackOrderNumber = "ORD-88"});
        EXPECT_EQ(sheet.lineTexts(),
                  (QStringList{QStringLiteral("Paneer||2|₹%1|₹%2").arg(QLatin1String(row.unit), QLatin1String(row.amount))}));
        // The next row reuses the number ORD-88 and opens its preview before it fills this list
        // again, so this row's order must not still be there.
        controller->kitchen().orders = QList<RestaurantOrder>{};
    }
}

TEST_F(ReceiptPreviewTest, CustomerFallbacksWithoutAnOrder)
{
    RestaurantOrder first = order("1", "ORD-1");
    first.customerName = QStringLiteral("Guest");
    first.customerPhone = QStringLiteral("999");
    // With no order in the fields and no customer chosen in the POS, the phone and the order
    // number are taken from the kitchen's order.
    controller->kitchen().orders = QList<RestaurantOrder>{first};
    auto values = ReceiptPreviewDialog(host, controller->pos(), controller->kitchen(), controller->session(), {}).resolveForPreview();
    EXPECT_EQ(values.customerName, QStringLiteral("Walk-in Guest")); // "Guest" reads as a walk-in
    EXPECT_EQ(values.phone, QStringLiteral("999"));
    EXPECT_EQ(values.orderNumber, QStringLiteral("ORD-1"));

    RestaurantCustomer customer;
    customer.name = QStringLiteral("Meera");
    customer.phone = QStringLiteral("888");
    customer.deliveryAddress = QStringLiteral("12 MG Road");
    // A customer chosen in the POS outranks the kitchen's order, which is still in place: name and
    // phone change from that order's to Meera's.
    controller->pos().selectedCustomer = customer;
    values = ReceiptPreviewDialog(host, controller->pos(), controller->kitchen(), controller->session(), {}).resolveForPreview();
    EXPECT_EQ(values.customerName, QStringLiteral("Meera"));
    EXPECT_EQ(values.phone, QStringLiteral("888"));
    EXPECT_EQ(values.address, QStringLiteral("12 MG Road"));
}

TEST_F(ReceiptPreviewTest, PrintingSendsTheResolvedReceiptAndClosesOnSuccess)
{
    connectedPrinter();
    controller->session().currentRestaurant = restaurant(QStringLiteral("Spice Hub"), QString());
    RestaurantBranchInfo branch;
    branch.name = QStringLiteral("MG Road");
    controller->session().activeBranch = branch;
    // The POS's order in hand: none of it belongs on a stored order's receipt.
    controller->pos().paxCount = 4;
    controller->pos().orderNote = QStringLiteral("POS note");
    controller->pos().cartItems = QList<RestaurantCartItem>{line("Tea", 20, 2)};
    RestaurantOrder o = order("5", "ORD-5");
    o.numberOfPax = 2;
    o.subtotal = 40;
    o.taxAmount = 2;
    o.total = 42;
    o.tableCode = QStringLiteral("T2");
    o.dateTime = QDateTime(QDate(2024, 3, 5), QTime(21, 7));
    // An order without lines: nothing is printed (not the cart's lines under its number).
    auto *preview = open({.isKot = false, .order = o});
    ASSERT_TRUE(preview);
    EXPECT_TRUE(shows(preview, QStringLiteral("No items found for this order")));
    // Printing stops before the printer is reached: no job is recorded, the reason is given as a
    // toast and the preview stays open.
    await(preview->printPdf());
    EXPECT_TRUE(printedJobs().isEmpty());
    EXPECT_EQ(lastToastText(), QStringLiteral("No items found for this order"));
    EXPECT_TRUE(preview->isVisible());
    preview->done(0);
    settle();

    // With its lines: the order's lines, whatever the cart holds.
    o.items = {line("Coffee", 20, 2)};
    preview = open({.isKot = false, .order = o});
    ASSERT_TRUE(preview);
    // The order says two guests and the POS says four, so "Pax: 2" shows which of them was used.
    // The POS note must be missing for the same reason.
    EXPECT_EQ(cellsWith(preview, QStringLiteral("Type:")), (QStringList{"Type: Dine In", "Pax: 2"}));
    EXPECT_TRUE(cellsWith(preview, QStringLiteral("Note:")).first().startsWith(QStringLiteral("<no line")));
    // The dialog may be deleted once it has closed. The guarded pointer then turns null, where the
    // plain one would dangle.
    QPointer<ReceiptPreviewDialog> guard(preview);
    await(preview->printPdf());

    const auto jobs = printedJobs();
    ASSERT_EQ(jobs.size(), 1);
    // The expected receipt is written out by hand and encoded by the printer's own function.
    // Fields not set here keep their defaults, so a value that leaked in from the POS, such as its
    // note, would change the bytes.
    RestaurantThermalPrinter::ReceiptArgs expected;
    expected.restaurantName = QStringLiteral("Spice Hub");
    expected.branchName = QStringLiteral("MG Road");
    expected.gstin = ReceiptPreviewDialog::gstin();
    expected.orderNumber = QStringLiteral("ORD-5");
    expected.tableName = QStringLiteral("T2");
    expected.orderType = QStringLiteral("Dine In");
    expected.pax = QStringLiteral("2");
    expected.dateTime = o.dateTime;
    expected.customerName = QStringLiteral("Walk-in Guest");
    expected.items = o.items;
    expected.subtotal = 40;
    expected.tax = 2;
    // Worked out from the order's amounts: 2 on 40 is 5 %.
    expected.taxRate = 5;
    expected.total = 42;
    expected.state = RestaurantThermalPrinter::BillState::unpaid;
    EXPECT_EQ(jobs[0], RestaurantThermalPrinter::receiptBytes(expected));
    EXPECT_EQ(lastToastText(), QStringLiteral("Receipt printed successfully!"));
    settle();
    // Either outcome counts as closed: the dialog is already deleted, or it still exists but is
    // hidden.
    EXPECT_FALSE(guard && guard->isVisible());
}

TEST_F(ReceiptPreviewTest, KotPrintAndFailedPrints)
{
    connectedPrinter();
    controller->pos().orderType = OrderType::takeaway;
    auto *preview = open({.isKot = true, .items = QList<RestaurantCartItem>{line("Vada", 30, 3)}, .kotNumber = "KOT #9"});
    await(preview->printPdf());
    ASSERT_EQ(printedJobs().size(), 1);
    // The job is raw printer data, so this looks for the number as plain bytes inside it and does
    // not compare the layout.
    EXPECT_TRUE(printedJobs()[0].contains("KOT #9"));
    EXPECT_EQ(lastToastText(), QStringLiteral("KOT sent to kitchen printer!"));

    // A refused write: the preview stays open, no toast of the preview's.
    notice::clearHistory();
    // Makes the recording printer answer its writes with a failure from here on, while it still
    // counts as connected.
    writeAnswer = false;
    preview = open({.isKot = true, .items = QList<RestaurantCartItem>{line("Vada", 30, 3)}, .kotNumber = "KOT #9"});
    await(preview->printPdf());
    EXPECT_TRUE(preview->isVisible());
    // The history was cleared just before, so this rules out a success message as well as an error
    // from the preview.
    EXPECT_FALSE(notice::last());

    // No printer, and the device dialog left without one: nothing printed.
    printerChannel.clearCalls();
    // The preview left open by the refused print is used again, now with the printer marked as
    // disconnected so that printing has to ask for a device.
    ThermalPrinter *printer = thermalPrinterProvider();
    printer->isConnected = false;
    // Stands in for the device dialog and answers false at once, as if the user had left it
    // without choosing a printer. No real dialog opens to block the test.
    printer->setDialogPresenter([](ThermalPrinter &, QWidget *) -> QCoro::Task<bool> { co_return false; });
    await(preview->printPdf());
    EXPECT_TRUE(printedJobs().isEmpty());
    EXPECT_TRUE(preview->isVisible());
}

// Checks nothing by itself: it saves two pictures for a person to look at, so the sample order is
// filled in to look like a real bill.
TEST_F(ReceiptPreviewTest, OnlyWritesPicturesOfTheReceiptAndTheKot)
{
    controller->session().currentRestaurant = restaurant(QStringLiteral("Spice Hub"), QString());
    RestaurantOrder o = order("5", "ORD-5");
    RestaurantCartItem dosa = line("Masala Dosa", 120, 2);
    dosa.note = QStringLiteral("extra chutney");
    o.items = {dosa, line("Filter Coffee", 40, 2), line("Vada", 35.5, 1)};
    // The lines add up to 240 + 80 + 35.50 = 355.50. A tax of 5 % is 17.775, rounded to 17.78, and
    // the total is 373.28.
    o.subtotal = 355.5;
    o.taxAmount = 17.78;
    o.total = 373.28;
    o.tableCode = QStringLiteral("T4");
    o.customerName = QStringLiteral("Ravi Kumar");
    o.customerPhone = QStringLiteral("9876543210");
    o.waiterName = QStringLiteral("Anil");
    open({.isKot = false, .order = o});
    grabToPng(host, QStringLiteral("receipt_preview_1280"));
    ReceiptPreviewDialog::current()->done(0);
    open({.isKot = true, .items = o.items, .kotNumber = "KOT #12"});
    // The window is narrowed with the ticket already open, so the picture shows the page after a
    // resize. settle() lets the new layout take effect before the grab.
    host->resize(420, 760);
    settle();
    grabToPng(host, QStringLiteral("kot_preview_420"));
}

} // namespace
} // namespace dinevo::test
