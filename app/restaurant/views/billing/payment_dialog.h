#pragma once
// The payment checkout dialog: settles one backend order (by its id) or the
// cart in hand (submitted as a new order with "bill_payment") by "Cash",
// "UPI" or "Due", then offers the receipt preview.
//
//   PaymentDialog::show(this);                                   // the cart
//   PaymentDialog::show(this, {.existingOrderId = 42, .customAmount = 350.0,
//                                 .customOrderNumber = QStringLiteral("ORD-42")});
//   co_await PaymentDialog::show(...);   // completes when the dialog closed
//
// All payment work is the controller's (payPosOrderOutcome, submitPosOrderApi,
// completePayment), which also shows the toasts. The amount handed over is
// the amount to pay (nothing for Due, which is credit); what was tendered
// only gives the change. A cart placed
// as an order whose payment did not go through is paid again by that order's
// id, never placed a second time.

#include "restaurant/models/restaurant_models.h"
#include "widgets/overlay_dialog.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QString>
#include <qcoro/qcorotask.h>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QStackedWidget;

namespace dinevo {

class RestaurantController;

// The named, optional arguments of PaymentDialog::show.
struct PaymentDialogOptions {
    std::optional<qint64> existingOrderId{};     // backend id of the order settled
    std::optional<double> customAmount{};        // amount to charge (0 included)
    std::optional<QString> customOrderNumber{};  // number shown in the header
};

class PaymentDialog : public OverlayDialog {
    Q_OBJECT
public:
    // Opens the dialog over the context's window (a tap on the dimmed
    // background closes it, except while a payment is on its way) and
    // completes when it has closed.
    static QCoro::Task<void> show(QWidget *context, PaymentDialogOptions options = {});
    // The dialog on screen, null when none (tests).
    static PaymentDialog *current();

    PaymentDialog(QWidget *context, PaymentDialogOptions options = {});
    ~PaymentDialog() override;

    // The single action word a cart is submitted with.
    static constexpr auto kActionWord = "bill_payment";

    const PaymentDialogOptions &dialogOptions() const { return _options; }

    // ---- state (read by the panes and by tests) ----------------------------
    QString selectedMethod() const { return _selectedMethod; }
    bool isProcessing() const { return _isProcessing; }
    bool paymentSuccess() const { return _paymentSuccess; }
    // The order had been paid before this confirmation (the success view
    // says how the backend recorded it).
    bool alreadyPaid() const { return _alreadyPaid; }
    const std::optional<RestaurantOrder> &completedOrder() const { return _completedOrder; }
    const QList<RestaurantCartItem> &paidItems() const { return _paidItems; }
    double paidAmount() const { return _paidAmount; }
    const std::optional<QString> &upiQrData() const { return _upiQrData; }
    const std::optional<QString> &upiId() const { return _upiId; }

    // ---- figures of the current state ---------------------------------------
    double amountToPay() const;
    // The field's number, else the amount to pay.
    double tenderedAmount() const;
    double changeAmount() const;
    bool isShort() const;
    // "Order #17", "Dine-In • Table T4", "Takeaway • Counter Order", …
    QString headerSubtitle() const;

    // ---- controls (tests) ----------------------------------------------------
    QLineEdit *tenderedField() const { return _tenderedField; }
    QPushButton *confirmButton() const { return _confirm; }
    QPushButton *cancelButton() const { return _cancel; }
    QPushButton *methodTab(const QString &method) const;
    class PaymentPanes *panes() const { return _panes; }
    QLabel *confirmLabel() const { return _confirmLabel; }
    QLabel *subtitleLabel() const { return _subtitleLabel; }
    // The summary strip's figures as "<label>=<value>", in order.
    QStringList summaryTexts() const;
    // The success view's texts, top to bottom (empty before success).
    QStringList successTexts() const;

    // Taps a method tab ("Cash", "UPI", "Due").
    void selectMethod(const QString &method);
    // The confirm button's handler.
    QCoro::Task<void> confirm();
    // The success view's "Print Receipt": closes this dialog and opens the
    // receipt preview for the paid order with its own lines (loaded from the
    // backend when the list copy has none); a cart paid here keeps its lines.
    QCoro::Task<void> printReceipt();

    // The order being paid by its id: the one given, else (empty cart) the
    // selected table's running order; none when the cart is what is paid.
    std::optional<qint64> payingOrderId() const;
    // The customer the Due pane names: the paid order's, or the cart's.
    QString dueCustomerName() const;
    QString dueCustomerPhone() const;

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

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

public:
    // Closing (Cancel, the close button, the background, Escape) waits while
    // a payment is on its way: the dialog shows how it ends.
    void done(int result) override;

private:
    friend class PaymentPanes;
    RestaurantController *_c() const;
    std::optional<RestaurantOrder> _matchedOrder() const;
    bool _dueHasCustomer() const;
    void _buildForm();
    void _rebuild();
    void _rebuildSummary();
    void _rebuildTabs();
    void _rebuildFooter();
    void _buildSuccessScreen();
    QCoro::Task<void> _fetchUpiQrIfNeeded(double amount);
    // Remakes the link made on the terminal when the amount to pay changed.
    void _refreshUpiLink();
    // Completes the strip's figures of an order whose copy lacks some of its
    // charges from the order detail (once per order).
    QCoro::Task<void> _completeStripCharges(RestaurantOrder order);
    // Sizes the card to what it shows. Its top stays where it first stood
    // (moving up only when the card would not fit), so the buttons in its
    // footer do not jump while the panes change.
    void _placeDialogCard();

    PaymentDialogOptions _options;
    QString _selectedMethod = QStringLiteral("Cash");
    bool _isProcessing = false;
    bool _paymentSuccess = false;
    int _cardTop = -1;        // where the card opened, for the window size below
    QSize _cardTopFor;
    std::optional<RestaurantOrder> _completedOrder;
    QList<RestaurantCartItem> _paidItems;
    double _paidAmount = 0;
    double _changeGiven = 0;
    bool _alreadyPaid = false;
    QString _alreadyPaidText;   // "ORD-0049 was already paid: ₹693.00 by Cash"
    QString _recordedMethod;    // the method the backend holds ("cash", "upi", …)
    double _dueAmount = 0;      // the bill put on due
    QString _dueCustomer;       // whose due it went on
    std::optional<QString> _upiQrData;
    std::optional<QString> _upiId;
    // The amount of the UPI link made on the terminal (none: no such link).
    std::optional<double> _upiLinkAmount;
    // A cart placed as an order whose payment did not go through: the order
    // (from the reply) and the lines sent, kept while its payment is retried.
    std::optional<RestaurantOrder> _placedOrder;
    QList<RestaurantCartItem> _placedLines;
    // The order paid by its id (for the receipt).
    std::optional<qint64> _paidOrderId;
    // The paid order with its charges from the order detail, for the strip.
    std::optional<RestaurantOrder> _stripOrder;
    QString _stripOrderRequested;
    // The tendered amount as the last rebuild computed it.
    double _lastTendered = 0;
    double _lastAmountToPay = 0;

    QPointer<QWidget> _context;
    QWidget *_form = nullptr;
    QWidget *_scrollContent = nullptr;
    QWidget *_footer = nullptr;
    QLabel *_subtitleLabel = nullptr;
    QLabel *_confirmLabel = nullptr;
    QWidget *_summary = nullptr;
    QWidget *_tabs = nullptr;
    QList<QPushButton *> _tabButtons;
    QWidget *_paneHost = nullptr;
    class PaymentPanes *_panes = nullptr;
    QLineEdit *_tenderedField = nullptr;
    QPushButton *_cancel = nullptr;
    QPushButton *_close = nullptr;
    QPushButton *_confirm = nullptr;
    QWidget *_confirmSpinner = nullptr;
    QWidget *_confirmIcon = nullptr;
    QWidget *_success = nullptr;
    QScrollArea *_scroll = nullptr;
};

} // namespace dinevo
