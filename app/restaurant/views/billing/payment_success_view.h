#pragma once
// The payment dialog's last view: the green check, "Payment Successful!"
// (or "Added to Due", "Already Paid"), what was received and how, and the
// "Close" and "Print Receipt" buttons. It shows the outcome of the checkout
// it is given.

#include <QStringList>
#include <QWidget>

class QLabel;
class QPushButton;

namespace dinevo {

class PaymentCheckout;

class PaymentSuccessView : public QWidget {
    Q_OBJECT
public:
    explicit PaymentSuccessView(const PaymentCheckout *checkout, QWidget *parent = nullptr);

    // Writes the checkout's outcome into the view.
    void refresh();
    // The texts, top to bottom: title, amount line, note.
    QStringList texts() const;
    QPushButton *printButton() const { return _print; }

signals:
    void closeClicked();
    void printClicked();

private:
    const PaymentCheckout *_checkout;
    QLabel *_title = nullptr;
    QLabel *_amount = nullptr;
    QLabel *_icon = nullptr;
    QLabel *_note = nullptr;
    QPushButton *_print = nullptr;
};

} // namespace dinevo
