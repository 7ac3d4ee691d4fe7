/*
 * Builds the cash, UPI and due panes once, then fills and switches between them from the
 * checkout's state. The constructor creates every widget and keeps pointers to those that change,
 * and refresh() reads the checkout and writes texts, colours and visibility. The tender also flows
 * the other way: editing the cash field passes its text to the checkout, while the exact chip
 * writes to the checkout directly and reaches the field at the next refresh(). The text getters at
 * the end read back what the widgets hold, so they are meaningful only after a refresh().
 */
#include "restaurant/views/billing/payment_panes.h"

#include "platform/money.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/views/billing/billing_support.h"
#include "restaurant/views/billing/payment_checkout.h"
#include "widgets/ui/mark.h"
#include "widgets/ui/choice.h"
#include "widgets/ui/box_looks.h"
#include "widgets/ui/looks.h"
#include "widgets/elided_label.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/qr_code_view.h"
#include "widgets/ui/flow_layout.h"
#include "widgets/ui/icon_button.h"
#include "widgets/ui/surface.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace dinevo {

namespace {

// The plain shades colour icons, tints and the change amount; the dark ones are for small text and
// for the solid amount pill, which needs contrast with its white text.
constexpr QRgb kGreen = Theme::kEmerald500;
constexpr QRgb kGreenDark = Theme::kEmerald600;
constexpr QRgb kAmber = Theme::kAmber500;
constexpr QRgb kAmberDark = Theme::kAmber600;
constexpr QRgb kQrInk = Theme::kSlate900;


// A box tinted by one colour: a pale fill and a stronger outline of it.
PaintedLook tintedBox(const QColor &color, qreal fill, qreal border, int radius = 12)
{
    // The colour is copied twice, so fill and outline share one hue and differ only in opacity.
    // The UPI pill, for example, passes 0.12 and 0.35 and gets an outline about three times as
    // strong as its fill.
    QColor f = color;
    f.setAlphaF(float(fill));
    QColor b = color;
    b.setAlphaF(float(border));
    return {.fill = f, .border = b, .radius = qreal(radius)};
}

// The white disc with a green rupee sign over the middle of the code.
class RupeeDisc : public QWidget {
public:
    explicit RupeeDisc(QWidget *parent) : QWidget(parent)
    {
        setFixedSize(26, 26);
        // Mouse events over the disc go to what lies beneath it, so it is decoration only.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Theme::color(Theme::kBorder), 1));
        p.setBrush(Theme::color(Theme::kWhite));
        // The half-pixel inset keeps the outline whole: a 1 px pen centred on an edge from 0.5 to
        // 25.5 covers exactly 0 to 26. Without it the outer half of the line would be clipped by
        // the widget's edge.
        p.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
        // The pen was grey for the outline; drawText() uses the pen too, so it has to change
        // before the sign is drawn.
        p.setPen(Theme::color(kGreenDark));
        p.setFont(ui::font(ui::TextRole::body, QFont::ExtraBold));
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("₹"));
    }
};

// The 124 px white card that holds the QR code (or its placeholder).
class QrCard : public PaintedBox {
public:
    // Both pointers are passed by reference and set here, which is how the pane gets hold of two
    // children it did not create. The card is their parent and deletes them.
    QrCard(QrCodeView *&qr, QWidget *&placeholder, QWidget *parent)
        : PaintedBox(ui::boxLook(ui::BoxVariant::card),
                     parent)
    {
        setObjectName(QStringLiteral("upiQrCard"));
        // 124 is the 112 px code plus a 6 px margin on both sides; the geometry below relies on
        // these numbers, as the card has no layout.
        setFixedSize(124, 124);
        qr = new QrCodeView(this);
        qr->setObjectName(QStringLiteral("upiQrCode"));
        qr->setModuleColor(Theme::color(kQrInk));
        // The view adds no margin of its own, so the modules can use the full 112 px and the
        // card's 6 px border is the blank space around them.
        qr->setQuietZone(0);
        qr->setGeometry(6, 6, 112, 112);
        auto *icon = billing::iconLabel(ui::pixmap(ui::Glyph::qrScan, Theme::color(Theme::kTextMuted), 112, 1.2),
                                        this);
        icon->setObjectName(QStringLiteral("upiQrPlaceholder"));
        // The placeholder covers the same 112 px square as the code, so refresh() can swap one for
        // the other without anything moving.
        icon->move(6, 6);
        placeholder = icon;
        auto *disc = new RupeeDisc(this);
        // Centred by hand: (124 - 26) / 2 puts the disc at 49, 49. This works before the card is
        // shown because setFixedSize() has already given both widgets their size.
        disc->move((width() - disc->width()) / 2, (height() - disc->height()) / 2);
        // The disc must stay above both the code and the placeholder, whichever is visible.
        disc->raise();
    }
};

// "SCAN & PAY", a green pill at the start of its row.
QHBoxLayout *scanAndPayPill()
{
    // Created without a parent: the pane's layout adopts it once the returned row is added there.
    auto *pill = new PaintedBox(tintedBox(Theme::color(kGreen), 0.12, 0.35, 10));
    pill->setObjectName(QStringLiteral("upiPill"));
    auto *ph = new QHBoxLayout(pill);
    ph->setContentsMargins(8, 3, 10, 3);
    ph->setSpacing(5);
    ph->addWidget(billing::iconLabel(ui::pixmap(ui::Glyph::dot, Theme::color(kGreen), 8)));
    // Nothing on the terminal checks the payment: the pill says what the
    // customer does, and the line under the payee what the cashier does.
    ph->addWidget(billing::label(QStringLiteral("SCAN & PAY"), ui::font(ui::TextRole::micro, QFont::ExtraBold, 0.4), kGreenDark));
    auto *pillRow = new QHBoxLayout;
    pillRow->addWidget(pill);
    // The stretch takes the spare width, so the pill stays as wide as its content instead of
    // filling the row.
    pillRow->addStretch(1);
    return pillRow;
}

// The UPI apps that can pay, in a row that wraps.
QWidget *upiApps()
{
    auto *apps = new QWidget;
    auto *appsFlow = new ui::FlowLayout(apps, 6, 6);
    for (const char *app : {"GPay", "PhonePe", "Paytm", "BHIM", "Cred"})
        appsFlow->addWidget(PaymentPanes::upiAppChip(QString::fromLatin1(app), false));
    return apps;
}

} // namespace

// The three build methods must run before the addWidget() calls, since they create the panes added
// there. No figures are filled in here, so the owner has to call refresh() before the panes say
// anything useful. The checkout is kept as a plain pointer and used without a null check; it must
// be valid whenever refresh() runs or the tender is edited.
PaymentPanes::PaymentPanes(PaymentCheckout *checkout, QWidget *parent) : QWidget(parent), _checkout(checkout)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    _buildCash();
    _buildUpi();
    _buildDue();
    layout->addWidget(_cash);
    layout->addWidget(_upi);
    layout->addWidget(_due);
    // Cash is the pane left showing until the first refresh() applies the checkout's method.
    _upi->hide();
    _due->hide();
}

// With no parent given, the caller or the layout the chip is added to has to take ownership. The
// dark flag only picks the colours.
QWidget *PaymentPanes::upiAppChip(const QString &label, bool dark, QWidget *parent)
{
    auto *chip = new PaintedLabel(label,
                                  {.fill = Theme::color(dark ? Theme::kSlate700 : Theme::kFieldFill),
                                   .border = Theme::color(dark ? Theme::kSlate600 : Theme::kBorder),
                                   .radius = Theme::kRadiusSmall,
                                   .text = Theme::color(dark ? Theme::kSlate300 : Theme::kTextBody)},
                                  parent);
    chip->setObjectName(QStringLiteral("upiAppChip"));
    chip->setFont(ui::font(ui::TextRole::badge));
    chip->setContentsMargins(9, 4, 9, 4); // the padding inside the outline
    return chip;
}

// ---- Cash ----------------------------------------------------------------------

void PaymentPanes::_buildCash()
{
    _cash = new QWidget(this);
    _cash->setObjectName(QStringLiteral("cashPane"));
    auto *v = new QVBoxLayout(_cash);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(10);
    v->addLayout(_buildTenderedHead());
    v->addWidget(_buildTenderedField());
    v->addLayout(_buildExactChipRow());
    v->addWidget(_buildTenderStatus());

    // Clear and backspace change just the field; its textChanged signal then carries the new text
    // to the checkout, so neither needs to write there itself.
    connect(_clear, &QPushButton::clicked, this, [this] { _field->clear(); });
    connect(_backspace, &QPushButton::clicked, this, [this] {
        QString text = _field->text();
        // Removes the last character wherever the cursor stands, so "120.5" becomes "120.". On an
        // empty text chop() does nothing.
        text.chop(1);
        _field->setText(text);
    });
    // The amount is read at the click, not when the button is built, so it follows a bill that
    // changes. wholeOrTwo() is also what refresh() compares the field with, which is why the chip
    // shows as chosen afterwards.
    connect(_exact, &QPushButton::clicked, this,
            [this] { _checkout->setTenderedText(PaymentCheckout::wholeOrTwo(_checkout->amountToPay())); });
    // What is typed is what is tendered.
    connect(_field, &QLineEdit::textChanged, this, [this](const QString &text) { _checkout->setTenderedText(text); });
}

// "Cash Tendered Amount:" with the Clear link.
QHBoxLayout *PaymentPanes::_buildTenderedHead()
{
    auto *head = new QHBoxLayout;
    head->addWidget(billing::label(QStringLiteral("Cash Tendered Amount:"), ui::font(ui::TextRole::strong),
                                   Theme::kTextBody));
    // Pushes the link to the right edge of the row.
    head->addStretch(1);
    // A link in the row's height, not a button of its own height.
    _clear = new PaintedButton(QStringLiteral("Clear"), {.radius = Theme::kRadiusTag, .text = Theme::color(Theme::kPrimary),
                                                          .hoverFill = Theme::color(Theme::kPrimary, 0.08)});
    _clear->setObjectName(QStringLiteral("tenderedClear"));
    _clear->setCursor(Qt::PointingHandCursor);
    _clear->setFont(ui::font(ui::TextRole::tag));
    _clear->setFixedHeight(22);
    head->addWidget(_clear);
    return head;
}

// The tendered amount: "₹", the field and its backspace.
QWidget *PaymentPanes::_buildTenderedField()
{
    auto *fieldBox = new PaintedBox({.fill = Theme::color(Theme::kPageBackground),
                                     .border = Theme::color(Theme::kBorderStrong),
                                     .borderWidth = 1.5,
                                     .radius = Theme::kRadiusMedium});
    fieldBox->setObjectName(QStringLiteral("tenderedBox"));
    auto *fh = new QHBoxLayout(fieldBox);
    fh->setContentsMargins(16, 6, 8, 6);
    fh->setSpacing(6);
    fh->addWidget(billing::label(QStringLiteral("₹"), ui::font(ui::TextRole::display), Theme::kTextSecondary));
    _field = new QLineEdit;
    _field->setObjectName(QStringLiteral("tenderedField"));
    _field->setFont(ui::font(ui::TextRole::display));
    _field->setFrame(false);
    // The box around it is the field's outline: the edit itself draws no panel.
    ui::FieldLook bare;
    // The focus colour is cleared as well, otherwise an outline would appear inside the box as
    // soon as the field is clicked.
    bare.fill = bare.border = bare.focusBorder = Qt::transparent;
    bare.borderWidth = 0;
    bare.padding = 0;
    ui::styleLineEdit(_field, bare);
    // Digits and one decimal point, no sign.
    _field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[0-9]*\\.?[0-9]*$")), _field));
    // This only suggests a keyboard to input methods; the validator above does the filtering. Its
    // pattern also matches an empty text, "." and "12.", so the checkout can receive such
    // half-typed amounts.
    _field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    fh->addWidget(_field, 1);
    _backspace = new ui::IconButton(QSize(40, 40), ui::iconButtonLook(ui::IconButtonVariant::onLight));
    _backspace->setObjectName(QStringLiteral("tenderedBackspace"));
    _backspace->setIcon(ui::icon(ui::Glyph::backspace, Theme::color(Theme::kTextSecondary), 22));
    _backspace->setIconSize(QSize(22, 22));
    fh->addWidget(_backspace);
    return fieldBox;
}

// The chip that tenders the exact amount.
QHBoxLayout *PaymentPanes::_buildExactChipRow()
{
    auto *chips = new QHBoxLayout;
    // The chip has no text or icon yet: both depend on the amount and on whether it is chosen, and
    // refresh() sets them.
    _exact = new ui::ChoiceButton(ui::ChoiceVariant::suggestion);
    _exact->setObjectName(QStringLiteral("exactChip"));
    _exact->setCursor(Qt::PointingHandCursor);
    _exact->setFont(ui::font(ui::TextRole::caption, QFont::ExtraBold));
    _exact->setIconSize(QSize(14, 14));
    chips->addWidget(_exact);
    chips->addStretch(1);
    return chips;
}

// The change or short row.
QWidget *PaymentPanes::_buildTenderStatus()
{
    _status = new ui::Mark(ui::MarkShape::notice);
    _status->setObjectName(QStringLiteral("tenderStatus"));
    auto *sh = new QHBoxLayout(_status);
    sh->setContentsMargins(12, 10, 12, 10);
    sh->setSpacing(8);
    _statusIcon = new QLabel;
    _statusLabel = new QLabel;
    _statusLabel->setFont(ui::font(ui::TextRole::strong));
    _statusAmount = new QLabel;
    _statusAmount->setFont(ui::font(ui::TextRole::lead));
    sh->addWidget(_statusIcon);
    // The label takes the spare width, which keeps the amount at the right edge.
    sh->addWidget(_statusLabel, 1);
    sh->addWidget(_statusAmount);
    // The change or short row keeps its room while hidden, so typing a
    // tender does not change the pane's height (and move the dialog's
    // footer under the pointer).
    QSizePolicy statusPolicy = _status->sizePolicy();
    statusPolicy.setRetainSizeWhenHidden(true);
    _status->setSizePolicy(statusPolicy);
    // The labels are still empty here, so their own size would reserve too little room. The height
    // is therefore worked out from the amount's font or the 20 px icon, whichever is taller: a
    // font 24 px high gives 24 + 20 + 2 = 46, one of 18 px gives 20 + 20 + 2 = 42.
    _status->setMinimumHeight(qMax(QFontMetrics(_statusAmount->font()).height(), 20) + 2 * 10 + 2); // margins and border
    return _status;
}

// ---- UPI -------------------------------------------------------------------------

void PaymentPanes::_buildUpi()
{
    _upi = new QWidget(this);
    _upi->setObjectName(QStringLiteral("upiPane"));
    auto *h = new QHBoxLayout(_upi);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(16);
    // The constructor fills _qr and _qrPlaceholder, which refresh() uses later. Top alignment
    // keeps the card level with the pill when the column beside it is taller.
    h->addWidget(new QrCard(_qr, _qrPlaceholder, _upi), 0, Qt::AlignTop);

    auto *right = new QVBoxLayout;
    right->setSpacing(8);
    right->addLayout(scanAndPayPill());
    auto *title = billing::label(QStringLiteral("Scan & Pay via Any UPI App"), ui::font(ui::TextRole::amount),
                                 Theme::kTextPrimary);
    title->setWordWrap(true);
    right->addWidget(title);
    right->addWidget(upiApps());
    right->addWidget(_buildUpiIdBox());
    auto *confirmHint = billing::label(QStringLiteral("Confirm only after the payment shows as received"),
                                       ui::font(ui::TextRole::caption, QFont::DemiBold), kAmberDark);
    confirmHint->setObjectName(QStringLiteral("upiConfirmHint"));
    confirmHint->setWordWrap(true);
    right->addWidget(confirmHint);
    // Spare height collects below the hint, so the lines above stay together at the top.
    right->addStretch(1);
    h->addLayout(right, 1);
}

// The UPI ID after a verified mark, with the amount to pay beside it.
QWidget *PaymentPanes::_buildUpiIdBox()
{
    auto *box = new PaintedBox({.fill = Theme::color(Theme::kPageBackground), .border = Theme::color(Theme::kBorder),
                                .radius = Theme::kRadiusMedium});
    box->setObjectName(QStringLiteral("upiIdBox"));
    auto *bh = new QHBoxLayout(box);
    bh->setContentsMargins(10, 8, 8, 8);
    bh->setSpacing(8);
    bh->addWidget(billing::iconLabel(ui::pixmap(ui::Glyph::verified, Theme::color(kGreen), 18)));
    // The same waiting text is used by refresh() while the checkout has no ID; change both
    // together.
    _upiId = new ElidedLabel(QStringLiteral("Fetching UPI ID..."));
    _upiId->setObjectName(QStringLiteral("upiIdLabel"));
    _upiId->setFont(ui::font(ui::TextRole::tag));
    _upiId->setColor(Theme::color(Theme::kTextBody));
    // The ID gets the remaining width and is shortened when that is too little, so the amount pill
    // beside it stays readable.
    bh->addWidget(_upiId, 1);
    _upiAmount = new PaintedLabel(QString(), {.fill = Theme::color(kGreenDark), .radius = Theme::kRadiusRound,
                                               .text = Theme::color(Theme::kWhite)});
    _upiAmount->setObjectName(QStringLiteral("upiAmountPill"));
    _upiAmount->setFont(ui::font(ui::TextRole::caption, QFont::ExtraBold));
    _upiAmount->setContentsMargins(9, 3, 9, 3);
    bh->addWidget(_upiAmount);
    return box;
}

// ---- Due -------------------------------------------------------------------------

void PaymentPanes::_buildDue()
{
    _due = new PaintedBox(tintedBox(Theme::color(kAmber), 0.10, 0.35, 14), this);
    _due->setObjectName(QStringLiteral("duePane"));
    auto *v = new QVBoxLayout(_due);
    v->setContentsMargins(14, 14, 14, 14);
    v->setSpacing(12);

    auto *head = new QHBoxLayout;
    head->setSpacing(10);
    auto *square = new PaintedBox(ui::tileLook(Theme::color(kAmber, 0.18)));
    square->setObjectName(QStringLiteral("dueIconSquare"));
    square->setFixedSize(36, 36);
    auto *sq = new QHBoxLayout(square);
    sq->setContentsMargins(0, 0, 0, 0);
    sq->addWidget(billing::iconLabel(ui::pixmap(ui::Glyph::wallet, Theme::color(kAmberDark), 20)), 0,
                  Qt::AlignCenter);
    head->addWidget(square);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(billing::label(QStringLiteral("Customer Due / Khata Ledger"), ui::font(ui::TextRole::body, QFont::ExtraBold),
                                    Theme::kAmber700));
    auto *sub = billing::label(QStringLiteral("Bill amount will be added to Customer Account"), ui::font(ui::TextRole::caption, QFont::Normal),
                               Theme::kAmber800);
    sub->setWordWrap(true);
    texts->addWidget(sub);
    head->addLayout(texts, 1);
    v->addLayout(head);

    auto *box = new PaintedBox({.fill = Theme::color(Theme::kSurface), .border = Theme::color(kAmber, 0.30),
                                .radius = Theme::kRadiusMedium});
    box->setObjectName(QStringLiteral("dueBox"));
    auto *bv = new QVBoxLayout(box);
    bv->setContentsMargins(12, 10, 12, 10);
    bv->setSpacing(8);
    // Each call adds one line to the box and stores its value label in the member passed by
    // reference, for refresh() to fill. The row widget is returned so that a caller can hide label
    // and value together.
    auto row = [&](const QString &labelText, QLabel *&value, QRgb labelColor, QRgb valueColor) {
        auto *w = new QWidget;
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(billing::label(labelText, ui::font(ui::TextRole::caption, QFont::DemiBold), labelColor));
        h->addStretch(1);
        value = billing::label(QString(), ui::font(ui::TextRole::label, QFont::ExtraBold), valueColor);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        h->addWidget(value);
        bv->addWidget(w);
        return w;
    };
    row(QStringLiteral("Customer Name:"), _dueName, Theme::kTextSecondary, Theme::kTextPrimary);
    // Only this row is kept, because only the phone can be absent; the other two are shown for
    // every customer.
    _duePhoneRow = row(QStringLiteral("Phone:"), _duePhone, Theme::kTextSecondary, Theme::kTextPrimary);
    row(QStringLiteral("Debit Amount:"), _dueAmount, kAmberDark, kAmberDark);
    v->addWidget(box);
}

// ---- Showing the selected pane -----------------------------------------------------

void PaymentPanes::refresh()
{
    // The field shows the tender a chip or the dialog set.
    if (_field->text() != _checkout->tenderedText())
        _field->setText(_checkout->tenderedText());
    // The comparison above avoids a needless setText(), which would move the cursor to the end
    // while the cashier is typing. A real difference still emits textChanged and so passes the
    // text back to the checkout.
    const double amountToPay = _checkout->amountToPay();
    const double tendered = _checkout->tenderedAmount();
    // Never negative: 500 tendered for 420 gives 80, while 400 gives 0 and leaves the missing 20
    // to the short case below.
    const double change = qMax(0.0, tendered - amountToPay);
    const bool isShort = _checkout->isShort();
    const QString method = _checkout->method();
    _cash->setVisible(method == QStringLiteral("Cash"));
    _upi->setVisible(method == QStringLiteral("UPI"));
    // Due is the fallback, so a method that is neither of the two names also shows it, and exactly
    // one pane is selected each time.
    _due->setVisible(method != QStringLiteral("Cash") && method != QStringLiteral("UPI"));

    // Cash
    const bool hasText = !_field->text().isEmpty();
    // With an empty field there is nothing to remove, so both buttons go away.
    _clear->setVisible(hasText);
    _backspace->setVisible(hasText);
    const QString exactText = PaymentCheckout::wholeOrTwo(amountToPay);
    _exact->setText(QStringLiteral("Exact ") + Money::amount(amountToPay));
    // Texts are compared, not numbers: if the exact text is "420", typing "420.0" leaves the chip
    // unchosen although the amount is equal.
    _exactSelected = _field->text() == exactText;
    _exact->setChosen(_exactSelected);
    // Has to follow setChosen(), so that the icon is drawn in the text colour of the look the chip
    // has now.
    _exact->setIcon(ui::icon(ui::Glyph::bolt, _exact->look().text, 14));
    // A tender that is neither short nor over, such as 420 for 420, needs no message. Whether an
    // amount counts as short is decided by the checkout alone.
    const bool showStatus = isShort || change > 0;
    _status->setVisible(showStatus);
    if (showStatus) {
        const QRgb ink = isShort ? kAmberDark : kGreen;
        _statusIcon->setPixmap(isShort ? ui::pixmap(ui::Glyph::warning, Theme::color(ink), 20)
                                       : ui::pixmap(ui::Glyph::exchange, Theme::color(ink), 20));
        _statusLabel->setText(isShort ? QStringLiteral("Short / Remaining by:")
                                      : QStringLiteral("Change to Return to Customer:"));
        setTextColor(_statusLabel, Theme::color(Theme::kTextBody));
        // When short, change is 0, so the gap is worked out here: 420 to pay with 400 tendered
        // shows 20.
        _statusAmount->setText(Money::amount(isShort ? amountToPay - tendered : change));
        setTextColor(_statusAmount, Theme::color(ink));
        // The box's tint moves between amber (short) and green (change) over 160 ms.
        ui::Mark *box = _status;
        // The pointer is captured by value because later animation steps run after refresh() has
        // returned, when its local variables are gone.
        billing::animateTo(box, "changeTone", isShort ? 0.0 : 1.0, 160, [box](qreal t) {
            box->setColour(billing::mix(Theme::color(kAmber), Theme::color(kGreen), t));
        });
    }

    // UPI
    const auto &qrData = _checkout->upiQrData();
    // Without data the view is emptied as well as hidden, so the code of an earlier amount does
    // not linger in it. The view and the placeholder get opposite visibility from the same test.
    _qr->setData(qrData.value_or(QString()));
    _qr->setVisible(qrData.has_value());
    _qrPlaceholder->setVisible(!qrData.has_value());
    _upiId->setText(_checkout->upiId().value_or(QStringLiteral("Fetching UPI ID...")));
    // The pill shows the full amount to pay, whatever has been typed as cash.
    _upiAmount->setText(Money::amount(amountToPay));

    // Due: the customer of what is being paid.
    const QString name = _checkout->dueCustomerName();
    const QString phone = _checkout->dueCustomerPhone();
    // An empty name is replaced in the label itself, so dueCustomerText() returns the replacement
    // too.
    _dueName->setText(name.isEmpty() ? QStringLiteral("Walk-in / Unassigned") : name);
    _duePhone->setText(phone);
    _duePhoneRow->setVisible(!phone.isEmpty());
    _dueAmount->setText(Money::amount(amountToPay));
}

QString PaymentPanes::statusText() const
{
    // isHidden() asks whether the row itself was hidden, whereas isVisible() would also be false
    // when the pane or dialog around it is not on screen. The cash figures are refreshed for every
    // method, so this can return text while another pane is showing.
    if (_status->isHidden())
        return {};
    return _statusLabel->text() + QLatin1Char(' ') + _statusAmount->text();
}

QString PaymentPanes::upiIdText() const
{
    return _upiId->text();
}

QString PaymentPanes::upiAmountText() const
{
    return _upiAmount->text();
}

QString PaymentPanes::dueCustomerText() const
{
    return _dueName->text();
}

bool PaymentPanes::duePhoneShown() const
{
    // Tests the row's own flag for the same reason, so the answer does not depend on the due pane
    // being on screen.
    return !_duePhoneRow->isHidden();
}

QString PaymentPanes::dueAmountText() const
{
    return _dueAmount->text();
}

} // namespace dinevo
