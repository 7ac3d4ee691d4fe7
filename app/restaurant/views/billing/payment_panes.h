#pragma once
// The pane under the payment dialog's method tabs: Cash (tendered amount,
// "Exact" chip, short or change), UPI (the payment QR code and the payee) and
// Due (the customer's ledger). The panes hold no state of their own: they show
// the checkout's state and write what is tendered into it.

#include "widgets/ui/choice.h"
#include "widgets/ui/mark.h"

#include <QString>
#include <QWidget>

class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace dinevo {

class ElidedLabel;
class PaintedBox;
class PaymentCheckout;
class QrCodeView;

class PaymentPanes : public QWidget {
    Q_OBJECT
public:
    PaymentPanes(PaymentCheckout *checkout, QWidget *parent = nullptr);

    // Shows the pane of the checkout's method with its figures.
    void refresh();
    // A small grey label chip without an action.
    static QWidget *upiAppChip(const QString &label, bool dark, QWidget *parent = nullptr);

    QLineEdit *tenderedField() const { return _field; }

    // ---- parts (tests) -----------------------------------------------------
    QWidget *cashPane() const { return _cash; }
    QWidget *upiPane() const { return _upi; }
    QWidget *duePane() const { return _due; }
    QPushButton *clearLink() const { return _clear; }
    QPushButton *backspaceButton() const { return _backspace; }
    QPushButton *exactChip() const { return _exact; }
    bool exactChipSelected() const { return _exactSelected; }
    PaintedBox *statusBox() const { return _status; }
    QString statusText() const;   // "<label> <amount>", empty while hidden
    QrCodeView *qrView() const { return _qr; }
    QWidget *qrPlaceholder() const { return _qrPlaceholder; }
    QString upiIdText() const;
    QString upiAmountText() const;
    QString dueCustomerText() const;
    bool duePhoneShown() const;
    QString dueAmountText() const;

private:
    void _buildCash();
    QHBoxLayout *_buildTenderedHead();
    QWidget *_buildTenderedField();
    QHBoxLayout *_buildExactChipRow();
    QWidget *_buildTenderStatus();
    void _buildUpi();
    QWidget *_buildUpiIdBox();
    void _buildDue();

    PaymentCheckout *_checkout;
    QWidget *_cash = nullptr;
    QWidget *_upi = nullptr;
    QWidget *_due = nullptr;

    QLineEdit *_field = nullptr;
    QPushButton *_clear = nullptr;
    QPushButton *_backspace = nullptr;
    ui::ChoiceButton *_exact = nullptr;
    bool _exactSelected = false;
    ui::Mark *_status = nullptr;
    QLabel *_statusIcon = nullptr;
    QLabel *_statusLabel = nullptr;
    QLabel *_statusAmount = nullptr;

    QrCodeView *_qr = nullptr;
    QWidget *_qrPlaceholder = nullptr;
    ElidedLabel *_upiId = nullptr;
    QLabel *_upiAmount = nullptr;

    QLabel *_dueName = nullptr;
    QWidget *_duePhoneRow = nullptr;
    QLabel *_duePhone = nullptr;
    QLabel *_dueAmount = nullptr;
};

} // namespace dinevo
