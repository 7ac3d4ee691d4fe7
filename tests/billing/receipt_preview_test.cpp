// The receipt and KOT preview: the values it resolves from its fields and the
// POS state, what the paper shows, and printing through the recording printer.
#include "billing_fixture.h"
#include "restaurant/controllers/stores/session_store.h"
#include "restaurant/controllers/stores/kitchen_store.h"

#include "printing/escpos_viewer.h"
#include "restaurant/models/restaurant_dashboard_model.h"
#include "restaurant/views/billing/receipt_preview_dialog.h"
#include "restaurant/controllers/stores/pos_store.h"

#include <QRegularExpression>

namespace dinevo::test {
namespace {

class ReceiptPreviewTest : public BillingTest {
protected:
    ReceiptPreviewDialog *open(ReceiptPreviewFields fields)
    {
        ReceiptPreviewDialog::show(host, std::move(fields));
        settle(20);
        return ReceiptPreviewDialog::current();
    }
    static QString rowWith(ReceiptPreviewDialog *preview, const QString &start)
    {
        for (const auto &row : preview->shownTexts())
            if (row.startsWith(start))
                return row;
        return QStringLiteral("<none starting with %1>").arg(start);
    }
    static bool shows(ReceiptPreviewDialog *preview, const QString &text)
    {
        return preview->shownTexts().contains(text);
    }
};

TEST_F(ReceiptPreviewTest, StoredOrderWithoutLinesKeepsItsTotals)
{
    RestaurantOrder o = order("5", "ORD-5");
    o.subtotal = 200;
    o.taxAmount = 36;
    o.total = 236;
    o.tableCode = QStringLiteral("T9");
    o.customerName = QString();
    o.dateTime = QDateTime(QDate(2024, 3, 5), QTime(21, 7), Qt::UTC);
    auto *preview = open({.isKot = false, .order = o});
    ASSERT_TRUE(preview);
    EXPECT_TRUE(shows(preview, QStringLiteral("No items found for this order")));
    EXPECT_EQ(rowWith(preview, QStringLiteral("ORD-5")), QStringLiteral("ORD-5 | T9"));
    EXPECT_EQ(rowWith(preview, QStringLiteral("Date:")), QStringLiteral("Date: 05/03/2024 | Time: 21:07"));
    EXPECT_EQ(rowWith(preview, QStringLiteral("Customer:")), QStringLiteral("Customer: | Walk-in Guest"));
    EXPECT_EQ(rowWith(preview, QStringLiteral("Sub Total")), QStringLiteral("Sub Total | ₹200.00"));
    // 18 % of the net: 9.0 in each half, 18 in the total.
    EXPECT_EQ(rowWith(preview, QStringLiteral("CGST")), QStringLiteral("CGST (9.0%) | ₹18.00"));
    EXPECT_EQ(rowWith(preview, QStringLiteral("SGST")), QStringLiteral("SGST (9.0%) | ₹18.00"));
    EXPECT_EQ(rowWith(preview, QStringLiteral("Total GST")), QStringLiteral("Total GST (18%) | ₹36.00"));
    EXPECT_EQ(rowWith(preview, QStringLiteral("GRAND TOTAL")), QStringLiteral("GRAND TOTAL | ₹236.00"));
    EXPECT_TRUE(shows(preview, QStringLiteral("*** TAX INVOICE / CASH BILL ***")));
    EXPECT_TRUE(shows(preview, QStringLiteral("THANK YOU FOR DINING WITH US!")));
    EXPECT_EQ(preview->printButton()->findChild<QLabel *>(QStringLiteral("faceLabel"))->text(),
              QStringLiteral("Print Receipt"));

    // An empty list of lines given shows none, even when the order has lines.
    o.items = {line("Tea", 20, 1)};
    preview->done(0);
    preview = open({.isKot = false, .order = o, .items = QList<RestaurantCartItem>{}});
    EXPECT_TRUE(shows(preview, QStringLiteral("No items found for this order")));
}

TEST_F(ReceiptPreviewTest, NothingAtAllShowsTheFallbacks)
{
    ScopedClockOverride clock(QDateTime::fromMSecsSinceEpoch(1718000123456LL));
    for (const OrderType type : {OrderType::dineIn, OrderType::delivery}) {
        controller->pos().orderType = type;
        controller->pos().deliveryFee = 40.0;
        auto *preview = open({.isKot = false});
        ASSERT_TRUE(preview);
        const auto values = preview->resolveForPreview();
        EXPECT_EQ(values.orderNumber, QStringLiteral("ORD-123456"));
        EXPECT_EQ(rowWith(preview, QStringLiteral("Customer:")), QStringLiteral("Customer: | Walk-in Guest"));
        EXPECT_EQ(rowWith(preview, QStringLiteral("Sub Total")), QStringLiteral("Sub Total | ₹0.00"));
        EXPECT_EQ(rowWith(preview, QStringLiteral("Tax (GST 0%)")), QStringLiteral("Tax (GST 0%) | ₹0.00"));
        EXPECT_EQ(rowWith(preview, QStringLiteral("GRAND TOTAL")),
                  type == OrderType::delivery ? QStringLiteral("GRAND TOTAL | ₹40.00") : QStringLiteral("GRAND TOTAL | ₹0.00"));
        if (type == OrderType::delivery)
            EXPECT_EQ(rowWith(preview, QStringLiteral("Rider:")), QStringLiteral("Rider: | Not Assigned"));
        preview->done(0);
        settle(10);
    }
}

TEST_F(ReceiptPreviewTest, KotModeTakesThePosState)
{
    ScopedClockOverride clock(QDateTime(QDate(2024, 6, 1), QTime(13, 45)));
    controller->pos().orderType = OrderType::dineIn;
    controller->pos().selectedTable = table("4", "T4");
    controller->pos().customerName = QStringLiteral("Ravi");
    controller->pos().orderNote = QStringLiteral("  less spicy ");
    controller->pos().paxCount = 2;
    RestaurantCartItem dosa = line("Dosa", 80, 2);
    dosa.note = QStringLiteral("crisp");
    dosa.selectedVariation = RestaurantMenuItemVariation{.variantId = "1", .variationName = "Large", .price = 80};
    auto *preview = open({.isKot = true, .items = QList<RestaurantCartItem>{dosa}, .kotNumber = "KOT #12"});
    EXPECT_EQ(rowWith(preview, QStringLiteral("KOT #12")), QStringLiteral("KOT #12 | Table T4"));
    EXPECT_EQ(rowWith(preview, QStringLiteral("Type:")), QStringLiteral("Type: Dine In | Pax: 2"));
    EXPECT_EQ(rowWith(preview, QStringLiteral("Date:")), QStringLiteral("Date: 01/06/2024 | Time: 13:45"));
    EXPECT_EQ(rowWith(preview, QStringLiteral("Customer:")), QStringLiteral("Customer: | Ravi"));
    EXPECT_EQ(rowWith(preview, QStringLiteral("Note:")), QStringLiteral("Note: | less spicy"));
    EXPECT_TRUE(shows(preview, QStringLiteral("QTY | ITEM")));
    EXPECT_TRUE(shows(preview, QStringLiteral("2x | Dosa | (Large) | Note: crisp")));
    EXPECT_FALSE(rowWith(preview, QStringLiteral("Sub Total")).startsWith(QStringLiteral("Sub Total")));
    EXPECT_TRUE(shows(preview, QStringLiteral("*** KITCHEN ORDER TICKET (KOT) ***")));
    EXPECT_TRUE(shows(preview, QStringLiteral("*** KITCHEN COPY ***")));
    EXPECT_EQ(preview->printButton()->findChild<QLabel *>(QStringLiteral("faceLabel"))->text(), QStringLiteral("Print KOT"));
}

TEST_F(ReceiptPreviewTest, LabelsAndAmounts)
{
    // A line of 2 at 120.40 shows 241; a stored order's discount is not
    // labelled by the POS's discount setting.
    RestaurantOrder o = order("6", "ORD-6");
    o.items = {line("Paneer", 120.40, 2)};
    o.subtotal = 240.8;
    o.discountAmount = 20;
    o.total = 220.8;
    o.allKotNumbers = QStringLiteral("12, 13");
    auto *preview = open({.isKot = false, .order = o});
    EXPECT_TRUE(shows(preview, QStringLiteral("2x | Paneer | ₹240.80")));
    EXPECT_EQ(rowWith(preview, QStringLiteral("Discount")), QStringLiteral("Discount | -₹20.00"));
    EXPECT_EQ(preview->resolveForPreview().kotLabel, QStringLiteral("KOT #12, 13"));
    o.allKotNumbers = QStringLiteral("KOT #5 / KOT #6");
    EXPECT_EQ(ReceiptPreviewDialog(host, controller->pos(), controller->kitchen(), controller->session(), {.order = o}).resolveForPreview().kotLabel,
              QStringLiteral("KOT #5 / KOT #6"));
    // Without KOT numbers: the count of KOT cards plus 100.
    controller->kitchen().kots = QList<RestaurantKOT>{RestaurantKOT{}, RestaurantKOT{}};
    EXPECT_EQ(ReceiptPreviewDialog(host, controller->pos(), controller->kitchen(), controller->session(), {.isKot = true}).resolveForPreview().kotLabel,
              QStringLiteral("KOT #102"));

    // A tax with no net and no controller rate is shown at 5 %.
    RestaurantOrder odd = order("7", "ORD-7");
    odd.taxAmount = 10;
    odd.total = 10;
    preview->done(0);
    preview = open({.isKot = false, .order = odd});
    EXPECT_EQ(rowWith(preview, QStringLiteral("CGST")), QStringLiteral("CGST (2.5%) | ₹5.00"));
    EXPECT_EQ(rowWith(preview, QStringLiteral("Total GST")), QStringLiteral("Total GST (5%) | ₹10.00"));
}

TEST_F(ReceiptPreviewTest, StoredDeliveryOrderShowsAndPrintsItsOwnDiscountAndFee)
{
    connectedPrinter();
    // 540 less a flat 50, 5 % tax on the 490 left (24.50), a 35 fee: 549.50.
    const std::string held = R"({"id": 77, "formatted_order_number": "ORD-0077", "order_type": "delivery",
        "items": [{"item_name": "Biryani", "price": 270, "quantity": 2}], "sub_total": 540,
        "discount_amount": 50, "delivery_fee": 35, "total_tax_amount": 24.5, "total": 549.5})";
    backend.on("GET", "/api/v1/orders/77", FixtureReply::json(Json::parse(R"({"status": true, "order": )" + held + "}")));
    // The dashboard's row names neither the discount nor the fee.
    const auto listRow = Json::parse(R"({"id": 77, "formatted_order_number": "ORD-0077", "order_type": "Delivery",
        "items": [{"item_name": "Biryani", "price": 270, "quantity": 2}], "sub_total": 540,
        "total_tax_amount": 24.5, "total": 549.5})");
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
        ReceiptPreviewDialog::show(host, {.isKot = false, .order = row.order});
        ASSERT_TRUE(spinUntil([] { return ReceiptPreviewDialog::current() != nullptr; }));
        auto *preview = ReceiptPreviewDialog::current();
        EXPECT_EQ(rowWith(preview, QStringLiteral("Sub Total")), QStringLiteral("Sub Total | ₹540.00"));
        EXPECT_EQ(rowWith(preview, QStringLiteral("Discount")), QStringLiteral("Discount | -₹50.00"));
        EXPECT_EQ(rowWith(preview, QStringLiteral("Delivery Fee")), QStringLiteral("Delivery Fee | ₹35.00"));
        EXPECT_EQ(rowWith(preview, QStringLiteral("CGST")), QStringLiteral("CGST (2.5%) | ₹12.25"));
        EXPECT_EQ(rowWith(preview, QStringLiteral("GRAND TOTAL")), QStringLiteral("GRAND TOTAL | ₹549.50"));

        await(preview->printPdf());
        const auto jobs = printedJobs();
        ASSERT_EQ(jobs.size(), 1);
        const auto page = test::renderEscPos(jobs[0]);
        // The amount at the end of the row that holds the label.
        const auto amountOf = [&](const QString &label) {
            const QString line = page.lineWith(label);
            return line.isEmpty() ? -1.0 : line.section(QLatin1Char(' '), -1).toDouble();
        };
        EXPECT_EQ(page.lineWith(QStringLiteral("Type:")), QStringLiteral("Type: Delivery            Pax: 1"));
        EXPECT_EQ(amountOf(QStringLiteral("Subtotal")), 540.0);
        EXPECT_EQ(amountOf(QStringLiteral("Discount")), -50.0);
        EXPECT_EQ(amountOf(QStringLiteral("    Delivery ")), 35.0);
        EXPECT_EQ(amountOf(QStringLiteral("CGST (2.5%)")), 12.25);
        EXPECT_EQ(amountOf(QStringLiteral("SGST (2.5%)")), 12.25);
        EXPECT_EQ(amountOf(QStringLiteral("Total GST (5%)")), 24.5);
        EXPECT_EQ(amountOf(QStringLiteral("   TOTAL ")), 549.5);
        EXPECT_DOUBLE_EQ(amountOf(QStringLiteral("Subtotal")) + amountOf(QStringLiteral("Discount"))
                             + amountOf(QStringLiteral("    Delivery ")) + amountOf(QStringLiteral("Total GST")),
                         amountOf(QStringLiteral("   TOTAL ")));
        settle(20);
    }
}

TEST_F(ReceiptPreviewTest, CustomerFallbacksWithoutAnOrder)
{
    RestaurantOrder first = order("1", "ORD-1");
    first.customerName = QStringLiteral("Guest");
    first.customerPhone = QStringLiteral("999");
    controller->kitchen().orders = QList<RestaurantOrder>{first};
    auto values = ReceiptPreviewDialog(host, controller->pos(), controller->kitchen(), controller->session(), {}).resolveForPreview();
    EXPECT_EQ(values.customerName, QStringLiteral("Walk-in Guest")); // "Guest" reads as a walk-in
    EXPECT_EQ(values.phone, QStringLiteral("999"));
    EXPECT_EQ(values.orderNumber, QStringLiteral("ORD-1"));

    RestaurantCustomer customer;
    customer.name = QStringLiteral("Meera");
    customer.phone = QStringLiteral("888");
    customer.deliveryAddress = QStringLiteral("12 MG Road");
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
    EXPECT_TRUE(shows(preview, QStringLiteral("No items found for this order")));
    await(preview->printPdf());
    EXPECT_TRUE(printedJobs().isEmpty());
    EXPECT_EQ(lastToastText(), QStringLiteral("No items found for this order"));
    EXPECT_TRUE(preview->isVisible());
    preview->done(0);

    // With its lines: the order's lines, whatever the cart holds.
    o.items = {line("Coffee", 20, 2)};
    preview = open({.isKot = false, .order = o});
    EXPECT_EQ(rowWith(preview, QStringLiteral("Type:")), QStringLiteral("Type: Dine In | Pax: 2"));
    EXPECT_EQ(rowWith(preview, QStringLiteral("Note:")), QStringLiteral("<none starting with Note:>"));
    QPointer<ReceiptPreviewDialog> guard(preview);
    await(preview->printPdf());

    const auto jobs = printedJobs();
    ASSERT_EQ(jobs.size(), 1);
    RestaurantThermalPrinter::ReceiptArgs expected;
    expected.restaurantName = QStringLiteral("Spice Hub");
    expected.branchName = QStringLiteral("MG Road");
    expected.orderNumber = QStringLiteral("ORD-5");
    expected.tableName = QStringLiteral("T2");
    expected.orderType = QStringLiteral("Dine In");
    expected.pax = QStringLiteral("2");
    expected.dateTime = o.dateTime;
    expected.customerName = QStringLiteral("Walk-in Guest");
    expected.items = o.items;
    expected.subtotal = 40;
    expected.tax = 2;
    expected.total = 42;
    EXPECT_EQ(jobs[0], RestaurantThermalPrinter::receiptBytes(expected));
    EXPECT_EQ(lastToastText(), QStringLiteral("Receipt printed successfully!"));
    settle(20);
    EXPECT_FALSE(guard && guard->isVisible());
}

TEST_F(ReceiptPreviewTest, KotPrintAndFailedPrints)
{
    connectedPrinter();
    controller->pos().orderType = OrderType::takeaway;
    auto *preview = open({.isKot = true, .items = QList<RestaurantCartItem>{line("Vada", 30, 3)}, .kotNumber = "KOT #9"});
    await(preview->printPdf());
    ASSERT_EQ(printedJobs().size(), 1);
    EXPECT_TRUE(printedJobs()[0].contains("KOT #9"));
    EXPECT_EQ(lastToastText(), QStringLiteral("KOT sent to kitchen printer!"));

    // A refused write: the preview stays open, no toast of the preview's.
    notice::clearHistory();
    writeAnswer = false;
    preview = open({.isKot = true, .items = QList<RestaurantCartItem>{line("Vada", 30, 3)}, .kotNumber = "KOT #9"});
    await(preview->printPdf());
    EXPECT_TRUE(preview->isVisible());
    EXPECT_FALSE(notice::last());

    // No printer, and the device dialog left without one: nothing printed.
    printerChannel.clearCalls();
    ThermalPrinter *printer = thermalPrinterProvider();
    printer->isConnected = false;
    printer->setDialogPresenter([](ThermalPrinter &, QWidget *) -> QCoro::Task<bool> { co_return false; });
    await(preview->printPdf());
    EXPECT_TRUE(printedJobs().isEmpty());
    EXPECT_TRUE(preview->isVisible());
}

TEST_F(ReceiptPreviewTest, OnlyWritesPicturesOfTheReceiptAndTheKot)
{
    controller->session().currentRestaurant = restaurant(QStringLiteral("Spice Hub"), QString());
    RestaurantOrder o = order("5", "ORD-5");
    RestaurantCartItem dosa = line("Masala Dosa", 120, 2);
    dosa.note = QStringLiteral("extra chutney");
    o.items = {dosa, line("Filter Coffee", 40, 2), line("Vada", 35.5, 1)};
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
    host->resize(420, 760);
    settle(30);
    grabToPng(host, QStringLiteral("kot_preview_420"));
}

} // namespace
} // namespace dinevo::test
