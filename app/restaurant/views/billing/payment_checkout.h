#pragma once
// What one payment checkout is about and where it stands: the order or cart
// being paid and its amount, the chosen method, the cash tendered, the UPI
// code shown, whether a payment is on its way, and how it ended. The payment
// dialog owns one; its panes read it and write the tender into it, and every
// change is announced by changed().
//
//   PaymentCheckout checkout({.existingOrderId = 42, .customAmount = 350.0});
//   checkout.setTenderedText(QStringLiteral("500"));
//   checkout.changeAmount();   // 150

#include "restaurant/models/restaurant_models.h"

#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace dinevo {

class KitchenStore;
class PosStore;

// The named, optional arguments of PaymentDialog::show.
struct PaymentDialogOptions {
    std::optional<qint64> existingOrderId{};     // backend id of the order settled
    std::optional<double> customAmount{};        // amount to charge (0 included)
    std::optional<QString> customOrderNumber{};  // number shown in the header
};

// How a payment that went through ended, for the success view and the receipt.
struct CheckoutOutcome {
    std::optional<RestaurantOrder> completedOrder{};
    QList<RestaurantCartItem> paidItems{};
    std::optional<qint64> paidOrderId{};   // the order paid by its id
    double paidAmount = 0;                 // nothing for Due or an order paid before
    double changeGiven = 0;
    bool alreadyPaid = false;              // paid before this confirmation
    QString alreadyPaidText{};             // "ORD-0049 was already paid: ₹693.00 by Cash"
    QString recordedMethod{};              // the method the backend holds ("cash", "upi", …)
    double dueAmount = 0;                  // the bill put on due
    QString dueCustomer{};                 // whose due it went on
};

// A cart placed as an order whose payment did not go through: the order (from
// the reply) and the lines sent. The checkout then pays that order by its id.
struct PlacedOrder {
    qint64 id = 0;
    RestaurantOrder order{};
    QList<RestaurantCartItem> lines{};
};

class PaymentCheckout : public QObject {
    Q_OBJECT
public:
    PaymentCheckout(PosStore &pos, KitchenStore &kitchen, PaymentDialogOptions options, QObject *parent = nullptr);

    const PaymentDialogOptions &options() const { return _options; }

    // ---- what is being paid ---------------------------------------------------
    // The custom amount, else (empty cart) the selected table's running total,
    // else the cart's total.
    double amountToPay() const;
    // The order being paid by its id: the one given, else (empty cart) the
    // selected table's running order; none when the cart is what is paid.
    std::optional<qint64> payingOrderId() const;
    // The listed order with that id (the register's, the POS's ongoing ones or
    // the one placed here).
    std::optional<RestaurantOrder> matchedOrder() const;
    // The customer the Due pane names: the paid order's, or the cart's.
    QString dueCustomerName() const;
    QString dueCustomerPhone() const;
    // Someone the bill can go on due to.
    bool dueHasCustomer() const;
    // "Order #17", "Dine-In • Table T4", "Takeaway • Counter Order", …
    QString headerSubtitle() const;

    // ---- the method and the tender ----------------------------------------------
    QString method() const { return _method; }
    void setMethod(const QString &method);
    // The cash field's text as typed.
    QString tenderedText() const { return _tenderedText; }
    void setTenderedText(const QString &text);
    // The typed number, else the amount to pay.
    double tenderedAmount() const;
    double changeAmount() const;
    bool isShort() const;

    // ---- the UPI code -------------------------------------------------------------
    const std::optional<QString> &upiQrData() const { return _upiQrData; }
    const std::optional<QString> &upiId() const { return _upiId; }
    // The amount of the link made on the terminal (none: the backend's code, or no code).
    const std::optional<double> &upiLinkAmount() const { return _upiLinkAmount; }
    void setUpiCode(std::optional<QString> data, std::optional<QString> id, std::optional<double> linkAmount);

    // ---- progress -----------------------------------------------------------------
    // A payment is on its way: nothing closes or confirms meanwhile.
    bool isProcessing() const { return _processing; }
    void setProcessing(bool processing);
    // The order placed from the cart whose payment did not go through; from
    // now on the checkout settles that order by its id and this amount.
    void notePlacedOrder(PlacedOrder placed, double amount);
    const std::optional<PlacedOrder> &placedOrder() const { return _placed; }
    // The order's bill changed since it was read (another terminal added to
    // it): the amount to pay and the figures become the order's as it stands.
    void noteChangedBill(RestaurantOrder order);
    // The payment went through (ends processing).
    void succeed(CheckoutOutcome outcome);
    bool succeeded() const { return _succeeded; }
    const CheckoutOutcome &outcome() const { return _outcome; }

    // ---- money forms ----------------------------------------------------------------
    // The tender field's text for an amount, as a cashier would type it:
    // "250", "250.50" (no symbol, no grouping).
    static QString wholeOrTwo(double amount);
    // "upi://pay?pa=<payee>&pn=<name>&am=<two decimals>&cu=INR", every value
    // percent-encoded; empty without a payee.
    static QString upiPaymentLink(const QString &payeeId, const QString &payeeName, double amount);
    // A UPI code made by the backend, as it may be shown for this payment:
    // a "upi://pay" link whose "am" is the amount (to the paisa), whose "pa"
    // is the payee when one is given, and whose currency is INR; "cu=INR" is
    // added when it names none. None for any other code.
    static std::optional<QString> checkedUpiLink(const QString &code, double amount, const QString &payeeId);
    // The order number after a leading run of "order", "#" and blanks.
    static QString strippedOrderNumber(const QString &number);
    // Rounds to the given decimals, halves away from zero; never "-0".
    static double roundedTo(double value, int decimals);
    // The order of the list with that id; never one whose number merely reads
    // like the id.
    static std::optional<RestaurantOrder> orderWithId(const QList<RestaurantOrder> &orders, qint64 id);
    // A customer name that names nobody in particular.
    static bool isWalkIn(const QString &name);

signals:
    void changed();

private:
    PosStore &_pos;
    KitchenStore &_kitchen;
    PaymentDialogOptions _options;
    QString _method = QStringLiteral("Cash");
    QString _tenderedText;
    std::optional<QString> _upiQrData;
    std::optional<QString> _upiId;
    std::optional<double> _upiLinkAmount;
    bool _processing = false;
    std::optional<PlacedOrder> _placed;
    std::optional<RestaurantOrder> _changedBill;
    bool _succeeded = false;
    CheckoutOutcome _outcome;
};

} // namespace dinevo
