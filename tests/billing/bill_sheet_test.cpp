// The order bill sheet: what it loads, its reading rules over the backend's
// order detail, what it shows and its three actions.
#include "billing_fixture.h"
#include "restaurant/controllers/stores/kitchen_store.h"

#include "restaurant/views/billing/order_bill_sheet.h"
#include "restaurant/views/billing/payment_dialog.h"
#include "restaurant/views/billing/receipt_preview_dialog.h"
#include "widgets/ui/scroll_area.h"
#include "restaurant/controllers/stores/pos_store.h"

#include <QScrollArea>

#include <ctime>

namespace dinevo::test {
namespace {

// The machine's time zone, set for the life of one test and put back after
// it: what a zoned time reads as on the sheet depends on it.
class PinnedZone {
public:
    explicit PinnedZone(const char *tz) : _had(qEnvironmentVariableIsSet("TZ")), _before(qgetenv("TZ"))
    {
        qputenv("TZ", tz);
        tzset();
    }
    ~PinnedZone()
    {
        if (_had)
            qputenv("TZ", _before);
        else
            qunsetenv("TZ");
        tzset();
    }
    PinnedZone(const PinnedZone &) = delete;
    PinnedZone &operator=(const PinnedZone &) = delete;

private:
    bool _had;
    QByteArray _before;
};

class BillSheetTest : public BillingTest {
protected:
    // Opens the sheet and waits until its first load ended.
    OrderBillSheet *open(std::optional<double> total, std::optional<qint64> orderId,
                                  OrderBillSheetOptions options = {})
    {
        OrderBillSheet::show(host, stores(), total, [this] { ++updates; }, orderId, std::move(options));
        settle();
        auto *sheet = OrderBillSheet::current();
        if (sheet)
            spinUntil([&] { return !sheet->isLoading(); }, 5000);
        settle();
        return sheet;
    }
    // Serves the detail of order <id> from the order endpoint.
    void serveDetail(qint64 id, const char *orderJson)
    {
        backend.on("GET", QStringLiteral("/api/v1/orders/%1").arg(id),
                   FixtureReply::json(QByteArray(R"({"status": true, "order": )") + orderJson + "}"));
    }
    int updates = 0;
};

TEST_F(BillSheetTest, WhatIsLoaded)
{
    serveDetail(42, R"({"id": 42, "order_number": "ORD-0042"})");
    // Only a fallback number: its digits name the order.
    auto *sheet = open(std::nullopt, std::nullopt, {.fallbackOrderNumber = "ORD-0042"});
    ASSERT_TRUE(sheet);
    EXPECT_EQ(backend.count("GET", "/api/v1/orders/42"), 1);
    ASSERT_TRUE(sheet->orderData());
    EXPECT_EQ(sheet->orderNumber(), QStringLiteral("ORD-0042"));
    EXPECT_EQ(sheet->resolvedOrderId(), 42);
    sheet->done(0);
    settle();

    // An order id of 0 loads nothing, even with digits in the fallback number.
    backend.clearRequests();
    sheet = open(120.0, 0, {.fallbackOrderNumber = "ORD-0042"});
    EXPECT_EQ(backend.count("GET", "/api/v1/orders/42"), 0);
    EXPECT_FALSE(sheet->orderData());
    EXPECT_FALSE(sheet->resolvedOrderId());
    EXPECT_FALSE(sheet->showsAddPayment()); // no detail, no payment
    EXPECT_DOUBLE_EQ(sheet->total(), 120.0);
}

TEST_F(BillSheetTest, LinesAreReadTolerantly)
{
    serveDetail(1, R"({"id": 1, "items": [], "order_details": [
        {"name": "Tea", "qty": "2", "rate": "15"},
        {"item_name": "Dosa", "amount": 25, "price": 15, "variation_name": "Large"},
        {"menu_item": {"name": "Vada"}, "quantity": 2.0, "unit_price": 10},
        "not a line"]})");
    auto *sheet = open(std::nullopt, 1);
    EXPECT_EQ(sheet->lineTexts(), (QStringList{"Tea||2|₹15.00|₹30.00", "Dosa|Large|1|₹15.00|₹25.00",
                                               "Vada||2.0|₹10.00|₹20.00"}));
    EXPECT_EQ(sheet->summaryTexts().value(0), QStringLiteral("Item(s)=3"));

    // PRINT turns them into receipt lines: a quantity of 2.0 is two.
    sheet->printReceipt();
    ASSERT_TRUE(spinUntil([] { return ReceiptPreviewDialog::current() != nullptr; }));
    auto *preview = ReceiptPreviewDialog::current();
    ASSERT_TRUE(preview);
    ASSERT_TRUE(preview->fields().items);
    const auto lines = *preview->fields().items;
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].menuItem.name, QStringLiteral("Tea"));
    EXPECT_EQ(lines[0].menuItem.id, QStringLiteral("0"));
    EXPECT_EQ(lines[0].quantity, 2);
    EXPECT_DOUBLE_EQ(lines[0].menuItem.price, 15.0);
    EXPECT_EQ(lines[0].menuItem.categoryName(), QStringLiteral("General"));
    EXPECT_FALSE(lines[1].selectedVariation);
    EXPECT_EQ(lines[2].quantity, 2);
    ASSERT_TRUE(preview->fields().order);
    EXPECT_EQ(preview->fields().order->id, QStringLiteral("1"));
}

TEST_F(BillSheetTest, Totals)
{
    struct Case {
        const char *detail;
        std::optional<double> total;
        QStringList summary; // after "Item(s)"
    };
    const Case cases[] = {
        {R"({"id": 3, "sub_total": 200, "total": 210})", std::nullopt,
         {"Sub Total=₹200.00", "CGST (2.5%)=₹5.00", "SGST (2.5%)=₹5.00", "Total GST (5%)=₹10.00", "Total=₹210.00"}},
        {R"({"id": 3, "sub_total": "100", "total_tax_amount": "18", "total": 118})", std::nullopt,
         {"Sub Total=₹100.00", "CGST (9%)=₹9.00", "SGST (9%)=₹9.00", "Total GST (18%)=₹18.00", "Total=₹118.00"}},
        // A total equal to the sub-total carries no tax.
        {R"({"id": 3, "sub_total": 100, "total": 100})", std::nullopt,
         {"Sub Total=₹100.00", "Tax (GST 0%)=₹0.00", "Total=₹100.00"}},
        // A tax of 5 on 200: the rate and its half read as they are, 2.5 and 1.25.
        {R"({"id": 3, "sub_total": 200, "tax": 5})", std::nullopt,
         {"Sub Total=₹200.00", "CGST (1.25%)=₹2.50", "SGST (1.25%)=₹2.50", "Total GST (2.5%)=₹5.00", "Total=₹205.00"}},
        {R"({"id": 3, "sub_total": 0})", std::nullopt, {"Sub Total=₹0.00", "Tax (GST 0%)=₹0.00", "Total=₹0.00"}},
        // The opener's total is the reference when the detail has none.
        {R"({"id": 3, "sub_total": 100})", 112.0,
         {"Sub Total=₹100.00", "CGST (6%)=₹6.00", "SGST (6%)=₹6.00", "Total GST (12%)=₹12.00", "Total=₹112.00"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.detail);
        serveDetail(3, c.detail);
        auto *sheet = open(c.total, 3);
        QStringList expected = c.summary;
        expected.append(QStringLiteral("Balance Returned=₹0.00"));
        EXPECT_EQ(sheet->summaryTexts().mid(1), expected);
        sheet->done(0);
        settle();
    }

    // No detail, no lines, no total: sub-total 0, tax 0, rate 0, total 0.
    OrderBillSheet bare(host, controller->pos(), controller->kitchen(), controller->session(), std::nullopt, {}, std::nullopt, {});
    EXPECT_DOUBLE_EQ(bare.subtotal(), 0);
    EXPECT_DOUBLE_EQ(bare.taxAmount(), 0);
    EXPECT_DOUBLE_EQ(bare.taxRate(), 0);
    EXPECT_DOUBLE_EQ(bare.total(), 0);
}

TEST_F(BillSheetTest, ReadingRulesOfTheHeader)
{
    const PinnedZone india("Asia/Kolkata");
    struct NumberCase {
        const char *fallback;
        const char *shown;
    };
    for (const auto &c : {NumberCase{"Order #A-17", "A-17"}, NumberCase{"##  12", "12"}, NumberCase{"ORDER", "1"},
                          NumberCase{"ORD-5", "ORD-5"}, NumberCase{"order # order 9", "9"}}) {
        SCOPED_TRACE(c.fallback);
        OrderBillSheet sheet(host, controller->pos(), controller->kitchen(), controller->session(), std::nullopt, {}, 0,
                             {.fallbackOrderNumber = QString::fromUtf8(c.fallback)});
        EXPECT_EQ(sheet.orderNumber(), QString::fromUtf8(c.shown));
    }
    // Without any number: the POS's next order number, else "1".
    controller->pos().nextOrderNumber = QStringLiteral("#58");
    EXPECT_EQ(OrderBillSheet(host, controller->pos(), controller->kitchen(), controller->session(),
              std::nullopt, {}, 0, {}).orderNumber(), QStringLiteral("58"));

    struct TypeCase {
        const char *orderType;
        const char *display;
    };
    for (const auto &c : {TypeCase{"Take Away", "Pickup"}, TypeCase{"Delivery (Partner)", "Delivery"},
                          TypeCase{"counter", "Dine In"}, TypeCase{"dine_in", "Dine In"}, TypeCase{"PICKUP", "Pickup"}}) {
        SCOPED_TRACE(c.orderType);
        serveDetail(8, QByteArray(R"({"id": 8, "order_type": ")") + c.orderType +
                           R"(", "date_time": "2024-03-05 14:07:00", "table": {"table_code": "T7"}})");
        auto *sheet = open(std::nullopt, 8);
        EXPECT_EQ(sheet->orderTypeDisplay(), QString::fromUtf8(c.display));
        EXPECT_EQ(labelText(sheet, QStringLiteral("billOrderType")), QString::fromUtf8(c.display));
        EXPECT_EQ(sheet->formattedDateTime(), QStringLiteral("05 Mar 2024, 02:07 PM"));
        EXPECT_EQ(sheet->tableDisplay(), QStringLiteral("T7"));
        sheet->done(0);
        settle();
    }
    // A time with a zone is shown in the terminal's local time, as every
    // other date and time is (here UTC+05:30).
    serveDetail(8, R"({"id": 8, "date_time": "2024-03-05T09:07:00Z"})");
    EXPECT_EQ(open(std::nullopt, 8)->formattedDateTime(), QStringLiteral("05 Mar 2024, 02:37 PM"));
}

TEST_F(BillSheetTest, CustomerAndWaiter)
{
    // A fallback "Walk-in Guest" counts as no customer.
    auto *sheet = open(50.0, 0, {.fallbackCustomer = "Walk-in Guest", .fallbackTable = "T3"});
    EXPECT_FALSE(sheet->customerName());
    auto *link = sheet->findChild<QPushButton *>(QStringLiteral("billCustomer"));
    ASSERT_TRUE(link);
    EXPECT_EQ(link->text(), QStringLiteral("+ Add Customer"));
    link->click();
    EXPECT_EQ(lastToastText(), QStringLiteral("Customer: Walk-in Guest"));
    clickIn(sheet, QStringLiteral("billTable"));
    EXPECT_EQ(lastToastText(), QStringLiteral("Table: T3"));
    EXPECT_EQ(labelText(sheet, QStringLiteral("billWaiterLabel")), QStringLiteral("Unassigned"));
    sheet->done(0);
    settle();

    // A waiter given only by id gets the name once the waiter list has arrived.
    backend.on("GET", "/api/v1/pos/waiters",
               FixtureReply::json(R"({"status": true, "waiters": [{"id": 7, "name": "Anil"}]})"));
    auto heldWaiters = backend.hold("GET", "/api/v1/pos/waiters");
    serveDetail(9, R"({"id": 9, "waiter_id": 7, "customer": {"name": "Walk-in Guest"}})");
    sheet = open(std::nullopt, 9);
    EXPECT_EQ(sheet->selectedWaiterId(), QStringLiteral("7"));
    EXPECT_EQ(sheet->customerName(), QStringLiteral("Walk-in Guest")); // the detail's name is shown as given
    heldWaiters.release();
    ASSERT_TRUE(spinUntil([&] { return !controller->pos().posWaiters.value().isEmpty(); }));
    EXPECT_EQ(sheet->waiterLabel(), QStringLiteral("Anil"));
    sheet->done(0);
    settle();

    // Anil is removed from the staff on another terminal: the next sheet reads
    // the waiters again and no longer names him.
    backend.on("GET", "/api/v1/pos/waiters",
               FixtureReply::json(R"({"status": true, "waiters": [{"id": 8, "name": "Bina"}]})"));
    sheet = open(std::nullopt, 9);
    ASSERT_TRUE(spinUntil([&] { return controller->pos().posWaiters.value() == QList<PosWaiter>{{.id = 8, .name = "Bina"}}; }));
    EXPECT_EQ(sheet->waiterLabel(), QStringLiteral("Unassigned"));
}

TEST_F(BillSheetTest, TheBilledTagMarksOnlyABilledOrder)
{
    const struct {
        const char *detail;
        bool billed;
    } rows[] = {
        {R"({"id": 5, "status": "kot"})", false},                                      // still in the kitchen
        {R"({"id": 5, "payment_status": "paid", "payment_method": "cash"})", true},    // paid
        {R"({"id": 5, "payment_status": "due", "payment_method": "due"})", true},      // on the guest's account
        {R"({"id": 5, "status": "cancelled"})", false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.detail);
        serveDetail(5, row.detail);
        auto *sheet = open(90.0, 5);
        ASSERT_TRUE(sheet);
        QStringList tags;
        for (auto *tag : sheet->findChildren<QWidget *>(QStringLiteral("billTag")))
            for (auto *label : tag->findChildren<QLabel *>())
                if (!label->text().isEmpty())
                    tags.append(label->text());
        EXPECT_EQ(tags.contains(QStringLiteral("BILLED")), row.billed) << tags.join(',').toStdString();
        EXPECT_TRUE(tags.contains(QStringLiteral("POS")));
        sheet->done(0);
        settle();
    }
}

TEST_F(BillSheetTest, AddPaymentFollowsTheDetailStatusAndReloadsAfterTheDialog)
{
    struct Case {
        const char *detail;
        bool shown;
    };
    for (const auto &c : {Case{R"({"id": 4, "status": "paid"})", false}, Case{R"({"id": 4, "status": "Paid"})", true},
                          Case{R"({"id": 4, "payment_status": "paid"})", true}}) {
        SCOPED_TRACE(c.detail);
        serveDetail(4, c.detail);
        auto *sheet = open(90.0, 4);
        EXPECT_EQ(sheet->showsAddPayment(), c.shown);
        EXPECT_EQ(sheet->findChild<QPushButton *>(QStringLiteral("billAddPayment")) != nullptr, c.shown);
        sheet->done(0);
        settle();
    }

    serveDetail(4, R"({"id": 4, "order_number": "#A-4", "total": 90})");
    auto *sheet = open(std::nullopt, 4);
    backend.clearRequests();
    ASSERT_TRUE(clickIn(sheet, QStringLiteral("billAddPayment")));
    settle();
    auto *dialog = PaymentDialog::current();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->dialogOptions().existingOrderId, 4);
    EXPECT_EQ(dialog->dialogOptions().customAmount, 90.0);
    EXPECT_EQ(dialog->headerSubtitle(), QStringLiteral("Order #A-4"));
    // Cancelling still reloads the detail and tells the opener.
    dialog->cancelButton()->click();
    ASSERT_TRUE(spinUntil([&] { return backend.count("GET", "/api/v1/orders/4") == 1; }));
    EXPECT_EQ(updates, 1);
}

TEST_F(BillSheetTest, WhatsAppAndPrintFallbacks)
{
    // No order id: a message, nothing sent.
    auto *sheet = open(std::nullopt, 0);
    await(sheet->sendWhatsApp());
    EXPECT_EQ(lastToastText(), QStringLiteral("No order ID found to send WhatsApp bill"));

    // PRINT without a detail or a matching order: refused, not another order's receipt.
    controller->kitchen().orders = QList<RestaurantOrder>{order("11", "ORD-11"), order("12", "ORD-12")};
    sheet->printReceipt();
    settle();
    EXPECT_FALSE(ReceiptPreviewDialog::current());
    EXPECT_EQ(lastToastText(), QStringLiteral("Receipt not printed: the order could not be identified."));
    sheet->done(0);
    settle();

    // Without a detail, the order the controller holds under the sheet's number.
    sheet = open(std::nullopt, std::nullopt, {.fallbackOrderNumber = "#ORD-12"});
    EXPECT_FALSE(sheet->orderData());
    sheet->printReceipt();
    ASSERT_TRUE(spinUntil([] { return ReceiptPreviewDialog::current() != nullptr; }));
    EXPECT_EQ(ReceiptPreviewDialog::current()->fields().order->id, QStringLiteral("12"));
    ReceiptPreviewDialog::current()->done(0);
    sheet->done(0);
    settle();

    // With an order id: the bill goes through the controller; the tile spins meanwhile.
    backend.on("POST", "/api/v1/whatsapp/send-bill", FixtureReply::json(R"({"success": true, "message": "Bill sent"})"));
    auto sending = backend.hold("POST", "/api/v1/whatsapp/send-bill");
    serveDetail(12, R"({"id": 12})");
    sheet = open(std::nullopt, 12);
    ASSERT_TRUE(clickIn(sheet, QStringLiteral("billWhatsApp")));
    ASSERT_TRUE(sending.waitForRequest());
    settle();
    EXPECT_TRUE(sheet->isSendingWhatsApp());
    EXPECT_TRUE(sheet->findChild<QPushButton *>(QStringLiteral("billWhatsApp"))->property("loading").toBool());
    sending.release();
    ASSERT_TRUE(spinUntil([&] { return !sheet->isSendingWhatsApp(); }));
    EXPECT_EQ(backend.count("POST", "/api/v1/whatsapp/send-bill"), 1);
    EXPECT_TRUE(jsonEquals(backend.last("POST", "/api/v1/whatsapp/send-bill")->json(), R"({"order_id": 12})"));
    EXPECT_EQ(lastToastText(), QStringLiteral("Bill sent"));
}

// The WhatsApp tile says what came of the bill as it ends: the backend's words
// or the sheet's own once sent, the refusal's words when it was not.
TEST_F(BillSheetTest, TheWhatsAppTileSaysWhatCameOfTheBill)
{
    serveDetail(12, R"({"id": 12})");
    struct Row {
        QByteArray reply;
        ToastKind kind;
        QString words;
    };
    const QList<Row> rows = {
        {R"({"success": true})", ToastKind::success, "WhatsApp bill sent to customer successfully!"},
        {R"({"status": true, "message": "Queued for sending"})", ToastKind::success, "Queued for sending"},
        {R"({"success": false, "error": "Not paired"})", ToastKind::error, "Not paired"},
        {R"({"success": false})", ToastKind::error, "Failed to send WhatsApp bill"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.reply.toStdString());
        backend.on("POST", "/api/v1/whatsapp/send-bill", FixtureReply::json(row.reply));
        auto *sheet = open(std::nullopt, 12);
        settle();
        notice::clearHistory();
        await(sheet->sendWhatsApp());
        ASSERT_EQ(notice::history().size(), 1) << lastToastText().toStdString();
        EXPECT_EQ(notice::last()->kind, row.kind);
        EXPECT_EQ(notice::last()->text, row.words);
        EXPECT_FALSE(sheet->isSendingWhatsApp());
        sheet->done(0);
        settle();
    }
}

TEST_F(BillSheetTest, PaymentNeedsTheOrdersId)
{
    // A detail found through the fallback number's digits but carrying no id.
    serveDetail(44, R"({"order_number": "ORD-44", "total": 50})");
    auto *sheet = open(std::nullopt, std::nullopt, {.fallbackOrderNumber = "ORD-44"});
    ASSERT_TRUE(sheet->orderData());
    EXPECT_FALSE(sheet->resolvedOrderId());
    ASSERT_TRUE(clickIn(sheet, QStringLiteral("billAddPayment")));
    settle();
    EXPECT_FALSE(PaymentDialog::current());
    EXPECT_EQ(lastToastText(), QStringLiteral("Payment not started: the order could not be identified."));
    EXPECT_EQ(updates, 0);
}

TEST_F(BillSheetTest, LinesFromTheControllersRecords)
{
    {
        // "ORD-1" is held in both "ORD-11" and "ORD-12": no guess.
        controller->kitchen().orders = QList<RestaurantOrder>{[] {
                                                        auto o = order("11", "ORD-11");
                                                        o.items = {line("Tea", 10, 1)};
                                                        return o;
                                                    }(),
                                                    [] {
                                                        auto o = order("12", "ORD-12");
                                                        o.items = {line("Bun", 10, 1)};
                                                        return o;
                                                    }()};
        OrderBillSheet ambiguous(host, controller->pos(), controller->kitchen(), controller->session(),
                                 std::nullopt, {}, 0, {.fallbackOrderNumber = "ORD-1"});
        EXPECT_TRUE(ambiguous.lineTexts().isEmpty());
        OrderBillSheet exact(host, controller->pos(), controller->kitchen(), controller->session(),
                             std::nullopt, {}, 0, {.fallbackOrderNumber = "ord 12"});
        EXPECT_EQ(exact.lineTexts(), (QStringList{"Bun||1|₹10.00|₹10.00"}));
        // The same number without prefix and leading zeros is the same order;
        // a number that merely contains the one asked for is not.
        controller->kitchen().orders = QList<RestaurantOrder>{[] {
            auto o = order("123", "ORD-0123");
            o.items = {line("Jam", 10, 1)};
            return o;
        }()};
        OrderBillSheet padded(host, controller->pos(), controller->kitchen(), controller->session(),
                              std::nullopt, {}, 0, {.fallbackOrderNumber = "123"});
        EXPECT_EQ(padded.lineTexts(), (QStringList{"Jam||1|₹10.00|₹10.00"}));
        OrderBillSheet contained(host, controller->pos(), controller->kitchen(), controller->session(),
                                 std::nullopt, {}, 0, {.fallbackOrderNumber = "12"});
        EXPECT_TRUE(contained.lineTexts().isEmpty());
        controller->kitchen().orders = QList<RestaurantOrder>{};
    }
    RestaurantOrder known = order("30", "#ORD-30");
    RestaurantCartItem dosa = line("Dosa", 80, 2);
    dosa.selectedVariation = RestaurantMenuItemVariation{.variantId = "2", .variationName = "Large", .price = 80};
    known.items = {dosa};
    controller->pos().ongoingPosOrders = QList<RestaurantOrder>{known};
    // No detail (the backend knows nothing): matched by its number.
    auto *sheet = open(std::nullopt, std::nullopt, {.fallbackOrderNumber = "ORD-30"});
    EXPECT_FALSE(sheet->orderData());
    EXPECT_EQ(sheet->lineTexts(), (QStringList{"Dosa|Large|2|₹80.00|₹160.00"}));
}

// A detail that could not be loaded reads as a failure, never as an empty
// bill: with nothing of the order to show, the failed state and its Retry;
// over what the sheet still shows, a banner with Retry. The sheet asks for
// the order alone.
TEST_F(BillSheetTest, AFailedLoadReadsAsAFailure)
{
    backend.on("GET", "/api/v1/orders/6", FixtureReply::json(R"({"status": false})"));
    backend.on("GET", "/api/v1/pos/orders/6",
               FixtureReply::json(R"({"status": false, "message": "Order not found"})", 404));
    auto *sheet = open(75.0, 6);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->loadFailure(), QStringLiteral("Order not found"));
    auto *failed = sheet->findChild<QWidget *>(QStringLiteral("loadFailedState"));
    ASSERT_TRUE(failed);
    EXPECT_TRUE(failed->isVisibleTo(sheet));
    EXPECT_EQ(labelText(failed, QStringLiteral("stateMessage")), QStringLiteral("Order not found"));
    EXPECT_FALSE(sheet->findChild<QWidget *>(QStringLiteral("billScroll")));
    EXPECT_TRUE(sheet->findChild<QWidget *>(QStringLiteral("billClose"))); // a way out stays
    EXPECT_EQ(backend.count("GET", "/api/v1/orders/cancel-reasons"), 0);

    // Retry: the order comes this time.
    serveDetail(6, R"({"id": 6, "order_number": "ORD-6", "items": [{"name": "Tea", "qty": 1, "price": 20}]})");
    ASSERT_TRUE(clickIn(failed, QStringLiteral("stateAction")));
    ASSERT_TRUE(spinUntil([&] { return sheet->orderData().has_value() && !sheet->isLoading(); }));
    settle();
    EXPECT_FALSE(sheet->loadFailure());
    EXPECT_FALSE(sheet->findChild<QWidget *>(QStringLiteral("loadFailedState")));
    EXPECT_FALSE(sheet->findChild<QWidget *>(QStringLiteral("billLoadFailed")));
    EXPECT_EQ(sheet->lineTexts(), (QStringList{"Tea||1|₹20.00|₹20.00"}));

    // A reload that fails keeps the bill it showed, under a banner that says so.
    backend.on("GET", "/api/v1/orders/6", FixtureReply::text(502, "<html>Bad Gateway</html>"));
    backend.on("GET", "/api/v1/pos/orders/6", FixtureReply::text(502, "<html>Bad Gateway</html>"));
    await(sheet->fetchDetails());
    settle();
    ASSERT_TRUE(sheet->loadFailure());
    EXPECT_EQ(sheet->lineTexts(), (QStringList{"Tea||1|₹20.00|₹20.00"}));
    EXPECT_FALSE(sheet->findChild<QWidget *>(QStringLiteral("loadFailedState")));
    auto *banner = sheet->findChild<QWidget *>(QStringLiteral("billLoadFailed"));
    ASSERT_TRUE(banner);
    EXPECT_TRUE(banner->isVisibleTo(sheet));
    EXPECT_TRUE(labelText(banner, QStringLiteral("billLoadFailedText")).contains(*sheet->loadFailure()));
    EXPECT_EQ(backend.count("GET", "/api/v1/orders/cancel-reasons"), 0);
}

TEST_F(BillSheetTest, LooksRight)
{
    serveDetail(21, R"({"id": 21, "order_number": "ORD-21", "all_kot_numbers": "KOT #5 / KOT #6",
        "order_type": "dine_in", "date_time": "2024-03-05 14:07:00", "table": {"table_code": "T4"},
        "customer": {"name": "Ravi Kumar"}, "waiter": {"id": 3, "name": "Anil"}, "status": "kot",
        "items": [{"item_name": "Masala Dosa", "quantity": 2, "price": 120, "variation_name": "Large"},
                  {"item_name": "Filter Coffee", "quantity": 2, "price": 40},
                  {"item_name": "Medu Vada", "quantity": 1, "price": 35.5}],
        "sub_total": 355.5, "total_tax_amount": 17.78, "total": 373.28})");
    open(std::nullopt, 21);
    ASSERT_TRUE(settleAnimations(host)); // the slide
    grabToPng(host, QStringLiteral("bill_sheet_1280"));
    host->resize(420, 760);
    settle();
    grabToPng(host, QStringLiteral("bill_sheet_420"));
    auto *sheet = OrderBillSheet::current();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->card()->width(), 420);
    EXPECT_EQ(labelText(sheet, QStringLiteral("billKotBadge")), QStringLiteral("KOT: 5 / 6"));
}

// The strip under the order number (table, customer, waiter, tags) scrolls
// sideways: where its chips run past the sheet's edge it shades that edge,
// and a strip whose chips all fit shows no shade.
TEST_F(BillSheetTest, InfoStripShowsWhereItGoesOn)
{
    struct Row {
        qint64 id;
        const char *customer;
        const char *waiter;
        int width;
        bool cut;
    };
    for (const Row row : {Row{21, "Ravi", "Anil", 1280, false},
                          Row{22, "Ravi Kumar Subramanian", "Anil Sharma", 420, true}}) {
        SCOPED_TRACE(row.width);
        serveDetail(row.id, QStringLiteral(R"({"id": %1, "order_number": "ORD-%1", "order_type": "dine_in",
            "table": {"table_code": "T4"}, "customer": {"name": "%2"}, "waiter": {"id": 3, "name": "%3"},
            "status": "kot", "items": [], "total": 10})")
                                     .arg(row.id)
                                     .arg(QString::fromUtf8(row.customer), QString::fromUtf8(row.waiter))
                                     .toUtf8()
                                     .constData());
        host->resize(row.width, 760);
        auto *sheet = open(std::nullopt, row.id);
        ASSERT_TRUE(sheet);
        QScrollArea *strip = nullptr;
        ASSERT_TRUE(spinUntil([&] {
            strip = sheet->findChild<QScrollArea *>(QStringLiteral("billInfoStrip"));
            return strip && strip->isVisible() && strip->viewport()->width() > 0;
        }));
        EXPECT_EQ(strip->widget()->sizeHint().width() > strip->viewport()->width(), row.cut);
        auto *hint = ui::ScrollHint::of(strip);
        ASSERT_NE(hint, nullptr);
        const Qt::Edges expected = row.cut ? Qt::Edges(Qt::RightEdge) : Qt::Edges();
        EXPECT_TRUE(spinUntil([&] { return hint->edges() == expected; })) << int(hint->edges());
        sheet->done(QDialog::Rejected);
        settle();
    }
}

} // namespace
} // namespace dinevo::test
