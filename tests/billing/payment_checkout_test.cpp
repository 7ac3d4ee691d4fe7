// The checkout state the payment panes and dialog share: the panes work from
// a checkout alone, write what is tendered into it and show what it holds.
#include "billing_fixture.h"

#include "restaurant/views/billing/payment_checkout.h"
#include "restaurant/views/billing/payment_panes.h"
#include "widgets/qr_code_view.h"
#include "restaurant/controllers/stores/pos_store.h"

#include <QLineEdit>
#include <QSignalSpy>

namespace dinevo::test {
namespace {

class PaymentCheckoutTest : public BillingTest {};

TEST_F(PaymentCheckoutTest, TenderFigures)
{
    struct Case {
        const char *typed;
        double tendered;
        double change;
        bool isShort;
    };
    const Case cases[] = {
        {"", 350, 0, false},         // nothing typed: the amount to pay
        {"abc", 350, 0, false},      // unreadable: the amount to pay
        {"300", 300, 0, true},
        {"349.999", 349.999, 0, false}, // the same amount to the paisa
        {"500", 500, 150, false},
    };
    PaymentCheckout checkout(controller->pos(), controller->kitchen(), {.customAmount = 350.0});
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        checkout.setTenderedText(QString::fromUtf8(c.typed));
        EXPECT_DOUBLE_EQ(checkout.tenderedAmount(), c.tendered);
        EXPECT_DOUBLE_EQ(checkout.changeAmount(), c.change);
        EXPECT_EQ(checkout.isShort(), c.isShort);
    }
}

TEST_F(PaymentCheckoutTest, PlacedOrderIsPaidByItsIdFromThenOn)
{
    controller->pos().cartItems = QList<RestaurantCartItem>{line("Tea", 30, 2)};
    PaymentCheckout checkout(controller->pos(), controller->kitchen(), {});
    EXPECT_FALSE(checkout.payingOrderId());
    QSignalSpy changed(&checkout, &PaymentCheckout::changed);
    // Placing the order must emit changed() exactly once, with the new state already readable.
    // From here the id, the amount of 60 (2 × 30) and the header come from the placed order.
    checkout.notePlacedOrder({.id = 9, .order = order("9", "ORD-9"), .lines = {line("Tea", 30, 2)}}, 60);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(checkout.payingOrderId(), 9);
    EXPECT_DOUBLE_EQ(checkout.amountToPay(), 60);
    EXPECT_EQ(checkout.headerSubtitle(), QStringLiteral("Order #ORD-9"));
    EXPECT_EQ(checkout.matchedOrder()->orderNumber, QStringLiteral("ORD-9"));
}

TEST_F(PaymentCheckoutTest, PanesWriteTheTenderAndShowTheCheckout)
{
    PaymentCheckout checkout(controller->pos(), controller->kitchen(), {.customAmount = 250.0});
    PaymentPanes panes(&checkout);
    // No dialog is present to pass changes on, so the test connects changed() to refresh() itself.
    // Without this link the panes would keep showing the state of their last refresh.
    QObject::connect(&checkout, &PaymentCheckout::changed, &panes, &PaymentPanes::refresh);
    panes.refresh();

    panes.tenderedField()->setText(QStringLiteral("300"));
    EXPECT_EQ(checkout.tenderedText(), QStringLiteral("300"));
    EXPECT_EQ(panes.statusText(), QStringLiteral("Change to Return to Customer: ₹50.00"));

    // The chip goes through the checkout and back: it replaces 300 with the amount to pay, written
    // as "250" without decimals, and the field and the chip's selected state follow.
    panes.exactChip()->click();
    EXPECT_EQ(checkout.tenderedText(), QStringLiteral("250"));
    EXPECT_EQ(panes.tenderedField()->text(), QStringLiteral("250"));
    EXPECT_TRUE(panes.exactChipSelected());

    checkout.setMethod(QStringLiteral("UPI"));
    // The code is handed in ready made. The pane only shows it, together with its payee and
    // amount, and makes no link of its own.
    checkout.setUpiCode(QStringLiteral("upi://pay?pa=a@upi&am=250.00&cu=INR"), QStringLiteral("a@upi"), 250.0);
    EXPECT_FALSE(panes.upiPane()->isHidden());
    EXPECT_TRUE(panes.cashPane()->isHidden());
    EXPECT_EQ(panes.upiIdText(), QStringLiteral("a@upi"));
    EXPECT_EQ(panes.qrView()->data(), QStringLiteral("upi://pay?pa=a@upi&am=250.00&cu=INR"));
    EXPECT_EQ(panes.upiAmountText(), QStringLiteral("₹250.00"));
}

} // namespace
} // namespace dinevo::test
