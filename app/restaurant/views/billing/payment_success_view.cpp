/*
 * Lays out the widgets of the last payment view once and fills in their words later. The
 * constructor leaves the amount and the note empty, so refresh() has to run once the checkout has
 * its outcome and before the cashier sees the view. Each refresh sets title, amount, icon and note
 * again, so no words of an earlier payment stay behind. The view only borrows the checkout and
 * reads it both while it is built and on refresh.
 */
#include "restaurant/views/billing/payment_success_view.h"

#include "platform/money.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/views/billing/billing_support.h"
#include "restaurant/views/billing/payment_checkout.h"
#include "widgets/ui/looks.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace dinevo {

namespace {

// The lighter end of the disc's gradient, also used for the method icon and the note.
constexpr QRgb kGreen = Theme::kEmerald500;
constexpr QRgb kGreenDark = Theme::kEmerald600;

// The 72 px green disc with a white check mark.
class SuccessDisc : public QWidget {
public:
    explicit SuccessDisc(QWidget *parent = nullptr) : QWidget(parent) { setFixedSize(72, 72); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(0, 0, width(), height());
        g.setColorAt(0, Theme::color(kGreen));
        g.setColorAt(1, Theme::color(kGreenDark));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(rect());
        // The 40 px glyph starts at 16 because (72 - 40) / 2 = 16, which centres it in the disc; a
        // new disc size needs both numbers changed.
        const QPixmap check = ui::pixmap(ui::Glyph::check, Theme::color(Theme::kWhite), 40, 2.6);
        p.drawPixmap(QRect(16, 16, 40, 40), check);
    }
};

} // namespace

PaymentSuccessView::PaymentSuccessView(const PaymentCheckout *checkout, QWidget *parent)
    : QWidget(parent), _checkout(checkout)
{
    setObjectName(QStringLiteral("paymentSuccess"));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(28, 32, 28, 26);
    v->setSpacing(12);
    // Made without a parent: adding it to the layout hands it to this view, which then deletes it.
    v->addWidget(new SuccessDisc, 0, Qt::AlignHCenter);
    v->addSpacing(4);
    _title = billing::label(QStringLiteral("Payment Successful!"), ui::font(ui::TextRole::banner, QFont::Bold), Theme::kTextPrimary);
    _title->setObjectName(QStringLiteral("successTitle"));
    _title->setAlignment(Qt::AlignCenter);
    v->addWidget(_title);
    _amount = billing::label(QString(), ui::font(ui::TextRole::heading, QFont::DemiBold), Theme::kTextBody);
    _amount->setObjectName(QStringLiteral("successAmount"));
    _amount->setAlignment(Qt::AlignCenter);
    // The due line carries the customer's name, which can be of any length, so it may need a
    // second row.
    _amount->setWordWrap(true);
    v->addWidget(_amount);
    auto *line = new QHBoxLayout;
    line->setSpacing(6);
    line->addStretch(1);
    // Only a first picture, for the method set when the view is built; refresh() replaces it.
    _icon = billing::iconLabel(billing::methodPixmap(_checkout->method(), Theme::color(kGreen), 16));
    _icon->setObjectName(QStringLiteral("successIcon"));
    line->addWidget(_icon);
    _note = billing::label(QString(), ui::font(ui::TextRole::strong), kGreen);
    _note->setObjectName(QStringLiteral("successNote"));
    line->addWidget(_note);
    line->addStretch(1);
    v->addLayout(line);
    v->addSpacing(10);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    auto *closeButton = new ui::Button(QStringLiteral("Close"), ui::ButtonVariant::outline, ui::ButtonSize::large);
    closeButton->setObjectName(QStringLiteral("successClose"));
    closeButton->setGlyph(ui::Glyph::close);
    connect(closeButton, &QPushButton::clicked, this, &PaymentSuccessView::closeClicked);
    auto *print = new ui::Button(QStringLiteral("Print Receipt"), ui::ButtonVariant::success, ui::ButtonSize::large);
    print->setObjectName(QStringLiteral("successPrint"));
    print->setGlyph(ui::Glyph::printer);
    connect(print, &QPushButton::clicked, this, &PaymentSuccessView::printClicked);
    _print = print;
    buttons->addWidget(closeButton, 1);
    buttons->addWidget(print, 2);
    v->addLayout(buttons);
}

// alreadyPaid is tested before the method, because the method still names what was picked for this
// attempt. A checkout on "Due" whose order turns out to be settled therefore reads "Already Paid",
// not "Added to Due".
void PaymentSuccessView::refresh()
{
    const CheckoutOutcome &outcome = _checkout->outcome();
    const QString method = _checkout->method();
    QString title = QStringLiteral("Payment Successful!");
    QString text;
    QString note = QStringLiteral("Payment recorded");
    QString iconMethod = method;
    if (outcome.alreadyPaid) {
        // Nothing was taken now: the backend's record says how it was paid.
        title = QStringLiteral("Already Paid");
        text = outcome.alreadyPaidText;
        note = QStringLiteral("No new payment recorded");
        // Only the exact lower-case "upi" gives the UPI picture; any other recorded method, an
        // empty one included, gets the Cash picture.
        iconMethod = outcome.recordedMethod == QLatin1String("upi") ? QStringLiteral("UPI") : QStringLiteral("Cash");
    } else if (method == QStringLiteral("Due")) {
        title = QStringLiteral("Added to Due");
        text = Money::amount(outcome.dueAmount) + QStringLiteral(" added to ")
            + (outcome.dueCustomer.isEmpty() ? QStringLiteral("the customer") : outcome.dueCustomer)
            + QStringLiteral("'s due");
        note = QStringLiteral("Added to due");
    } else {
        // A paidAmount of 460 with changeGiven 40 in cash reads "₹460.00 received via Cash ·
        // change ₹40.00"; without change the second part is left out.
        text = Money::amount(outcome.paidAmount) + QStringLiteral(" received via ") + method;
        if (outcome.changeGiven > 0)
            text += QStringLiteral(" · change ") + Money::amount(outcome.changeGiven);
    }
    _title->setText(title);
    _amount->setText(text);
    _icon->setPixmap(billing::methodPixmap(iconMethod, Theme::color(kGreen), 16));
    _note->setText(note);
}

// Read back from the labels themselves, so amount and note are empty strings until refresh() has
// run.
QStringList PaymentSuccessView::texts() const
{
    return {_title->text(), _amount->text(), _note->text()};
}

} // namespace dinevo
