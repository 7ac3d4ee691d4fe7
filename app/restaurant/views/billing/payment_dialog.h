#pragma once
// The payment checkout dialog: settles one backend order (by its id) or the
// cart in hand (submitted as a new order with "bill_payment") by "Cash",
// "UPI" or "Due", then offers the receipt preview.
//
//   PaymentDialog::show(this, stores);                            // the cart
//   PaymentDialog::show(this, stores, {.existingOrderId = 42, .customAmount = 350.0,
//                                      .customOrderNumber = QStringLiteral("ORD-42")});
//   co_await PaymentDialog::show(...);   // completes when the dialog closed
//
// All payment work is the POS store's (payPosOrderApi, submitPosOrderApi,
// completePayment); settlePayment says what is sent and, as each ends, what
// came of it. The amount handed over is the amount to pay (nothing for Due, which
// is credit); what was tendered only gives the change. A cart placed as an
// order whose payment did not go through is paid again by that order's id,
// never placed a second time.
//
// Where the checkout stands (method, tender, UPI code, busy, outcome) is one
// PaymentCheckout the dialog owns; the panes show it and write the tender
// into it, and each of its changes redraws the dialog.

#include "restaurant/models/restaurant_models.h"
#include "restaurant/views/billing/billing_stores.h"
#include "restaurant/views/billing/payment_checkout.h"
#include "widgets/overlay_dialog.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QString>
#include <qcoro/qcorotask.h>

#include <optional>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace dinevo {

class KitchenStore;
class PaymentPanes;
class PaymentSuccessView;
class PosStore;
class SessionStore;

class PaymentDialog : public OverlayDialog {
    Q_OBJECT
public:
    // Opens the dialog over the context's window (a tap on the dimmed
    // background closes it, except while a payment is on its way) and
    // completes when it has closed. The opener hands it the POS, kitchen and
    // session stores it works on.
    static QCoro::Task<void> show(QWidget *context, BillingStores stores, PaymentDialogOptions options = {});
    // The dialog on screen, null when none (tests).
    static PaymentDialog *current();

    // The session names the restaurant and its payee for a UPI code.
    PaymentDialog(QWidget *context, PosStore &pos, KitchenStore &kitchen, const SessionStore &session,
                  PaymentDialogOptions options = {});
    ~PaymentDialog() override;

    // Where the checkout stands.
    const PaymentCheckout &checkout() const { return *_checkout; }
    const PaymentDialogOptions &dialogOptions() const { return _checkout->options(); }

    // ---- state (tests) ------------------------------------------------------------
    QString selectedMethod() const { return _checkout->method(); }
    bool isProcessing() const { return _checkout->isProcessing(); }
    bool paymentSuccess() const { return _checkout->succeeded(); }
    // The order had been paid before this confirmation (the success view
    // says how the backend recorded it).
    bool alreadyPaid() const { return _checkout->outcome().alreadyPaid; }
    const std::optional<RestaurantOrder> &completedOrder() const { return _checkout->outcome().completedOrder; }
    const QList<RestaurantCartItem> &paidItems() const { return _checkout->outcome().paidItems; }
    double paidAmount() const { return _checkout->outcome().paidAmount; }
    const std::optional<QString> &upiQrData() const { return _checkout->upiQrData(); }
    const std::optional<QString> &upiId() const { return _checkout->upiId(); }

    // ---- figures of the current state ---------------------------------------------
    double amountToPay() const { return _checkout->amountToPay(); }
    double tenderedAmount() const { return _checkout->tenderedAmount(); }
    double changeAmount() const { return _checkout->changeAmount(); }
    bool isShort() const { return _checkout->isShort(); }
    QString headerSubtitle() const { return _checkout->headerSubtitle(); }
    std::optional<qint64> payingOrderId() const { return _checkout->payingOrderId(); }
    QString dueCustomerName() const { return _checkout->dueCustomerName(); }
    QString dueCustomerPhone() const { return _checkout->dueCustomerPhone(); }

    // ---- controls (tests) ---------------------------------------------------------
    QLineEdit *tenderedField() const;
    QPushButton *confirmButton() const { return _confirm; }
    QPushButton *cancelButton() const { return _cancel; }
    QPushButton *methodTab(const QString &method) const;
    PaymentPanes *panes() const { return _panes; }
    QLabel *confirmLabel() const { return _confirmLabel; }
    QLabel *subtitleLabel() const { return _subtitleLabel; }
    // The summary strip's figures as "<label>=<value>", in order.
    QStringList summaryTexts() const;
    // The success view's texts, top to bottom (empty before success).
    QStringList successTexts() const;

    // Taps a method tab ("Cash", "UPI", "Due").
    void selectMethod(const QString &method);
    // The confirm button's handler; completes when the payment's answer is in.
    QCoro::Task<void> confirm();
    // The success view's "Print Receipt": closes this dialog and opens the
    // receipt preview for the paid order with its own lines (loaded from the
    // backend when the list copy has none); a cart paid here keeps its lines.
    QCoro::Task<void> printReceipt();

    // Money forms (see PaymentCheckout).
    static QString wholeOrTwo(double amount) { return PaymentCheckout::wholeOrTwo(amount); }
    static QString upiPaymentLink(const QString &payeeId, const QString &payeeName, double amount)
    {
        return PaymentCheckout::upiPaymentLink(payeeId, payeeName, amount);
    }
    static std::optional<QString> checkedUpiLink(const QString &code, double amount, const QString &payeeId)
    {
        return PaymentCheckout::checkedUpiLink(code, amount, payeeId);
    }
    static QString strippedOrderNumber(const QString &number) { return PaymentCheckout::strippedOrderNumber(number); }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

public:
    // Closing (Cancel, the close button, the background, Escape) waits while
    // a payment is on its way: the dialog shows how it ends.
    void done(int result) override;

private:
    struct SummaryFigures;
    void _buildForm();
    QHBoxLayout *_buildHeader();
    QWidget *_buildSummaryStrip();
    void _buildTabs();
    void _buildFooter();
    void _rebuild();
    void _rebuildSummary();
    SummaryFigures _summaryFigures(const QList<RestaurantCartItem> &cart, double amount);
    void _takeOrderFigures(RestaurantOrder matched, SummaryFigures &figures);
    void _takeCartFigures(const QList<RestaurantCartItem> &cart, double amount, SummaryFigures &figures);
    void _rebuildTabs();
    // The method tab of the bill waiting for its answer, empty when none waits.
    QString _pendingMethodTab() const;
    void _rebuildFooter();
    void _showSuccess();
    // Closes this dialog and opens the receipt preview of the paid order;
    // without one, says the receipt was not printed.
    void _openReceipt(const std::optional<RestaurantOrder> &order, const QList<RestaurantCartItem> &lines);
    // The UPI code for this amount: the backend's code of the order when it
    // asks for this amount to this restaurant, else a link made here.
    void _fetchUpiQrIfNeeded(double amount);
    void _showOwnUpiLink(double amount, const QString &payee, const QString &name);
    // Remakes the link made on the terminal when the amount to pay changed.
    void _refreshUpiLink();
    // Completes the strip's figures of an order whose copy lacks some of its
    // charges from the order detail (once per order).
    void _completeStripCharges(RestaurantOrder order);
    // Sizes the card to what it shows. Its top stays where it first stood
    // (moving up only when the card would not fit), so the buttons in its
    // footer do not jump while the panes change.
    void _placeDialogCard();

    PosStore &_pos;
    KitchenStore &_kitchen;
    const SessionStore &_session;
    PaymentCheckout *_checkout = nullptr;
    int _cardTop = -1;        // where the card opened, for the window size below
    QSize _cardTopFor;
    // The paid order with its charges from the order detail, for the strip.
    std::optional<RestaurantOrder> _stripOrder;
    QString _stripOrderRequested;
    // The figures as the last rebuild computed them.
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
    PaymentPanes *_panes = nullptr;
    QPushButton *_cancel = nullptr;
    QPushButton *_close = nullptr;
    QPushButton *_confirm = nullptr;
    QWidget *_confirmSpinner = nullptr;
    QWidget *_confirmIcon = nullptr;
    PaymentSuccessView *_success = nullptr;
    QScrollArea *_scroll = nullptr;
};

} // namespace dinevo
