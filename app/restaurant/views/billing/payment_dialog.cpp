#include "restaurant/views/billing/payment_dialog.h"

#include "platform/app_settings.h"
#include "platform/get.h"
#include "platform/money.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/controllers/restaurant_controller.h"
#include "restaurant/models/json_reader.h"
#include "restaurant/services/restaurant_api_service.h"
#include "restaurant/utils/restaurant_snackbar.h"
#include "restaurant/views/billing/billing_support.h"
#include "restaurant/views/billing/payment_panes.h"
#include "restaurant/views/billing/receipt_preview_dialog.h"
#include "widgets/elided_label.h"
#include "widgets/line_icon.h"
#include "widgets/painted_parts.h"
#include "widgets/spinner_ring.h"
#include "widgets/ui/button.h"
#include "widgets/ui/clear_layout.h"
#include "widgets/ui/dialog_card.h"
#include "widgets/ui/divider.h"
#include "widgets/ui/surface.h"

#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QUrl>
#include <QUrlQuery>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include <cmath>
#include <exception>

namespace dinevo {

namespace {

constexpr QRgb kGreen = Theme::kEmerald500;
constexpr QRgb kGreenDark = Theme::kEmerald600;
constexpr int kMaxWidth = 560;
constexpr int kSideGap = 16;
constexpr int kTopGap = 24;

using billing::Glyph;

QPointer<PaymentDialog> &currentDialog()
{
    static QPointer<PaymentDialog> dialog;
    return dialog;
}

// Rounds to the given decimals, halves away from zero; never "-0".
double roundedTo(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    const double r = std::round(value * scale) / scale;
    return r == 0 ? 0.0 : r;
}

// The order of the list with that id; never one whose number merely reads
// like the id.
std::optional<RestaurantOrder> orderWithId(const QList<RestaurantOrder> &orders, qint64 id)
{
    for (const auto &order : orders)
        if (JsonReader::parseInteger(order.id.trimmed()) == std::optional<qint64>(id))
            return order;
    return std::nullopt;
}

// A customer name that names nobody in particular.
bool isWalkIn(const QString &name)
{
    const QString n = name.trimmed().toLower();
    return n.isEmpty() || n == QLatin1String("walk-in guest") || n == QLatin1String("guest");
}

std::optional<qint64> wholeNumber(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    return JsonReader::parseInteger(*text);
}

QPixmap methodPixmap(const QString &method, const QColor &color, int size)
{
    if (method == QStringLiteral("UPI"))
        return LineIcon::pixmap(LineIcon::Kind::qrScan, color, size);
    if (method == QStringLiteral("Due"))
        return billing::glyphPixmap(Glyph::wallet, color, size);
    return LineIcon::pixmap(LineIcon::Kind::banknote, color, size);
}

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
        const QPixmap check = LineIcon::pixmap(LineIcon::Kind::check, Qt::white, 40, 2.6);
        p.drawPixmap(QRect(16, 16, 40, 40), check);
    }
};

// A method tab: light when not chosen, the brand gradient with white text
// when chosen, and the shades between while it moves from one to the other.
class MethodTab : public QPushButton {
public:
    MethodTab() { setFlat(true); }
    void setSelectedness(qreal t)
    {
        _t = t;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor light = Theme::color(Theme::kPageBackground);
        QLinearGradient fill(0, 0, width(), height());
        fill.setColorAt(0, billing::mix(light, Theme::color(Theme::kPrimary), _t));
        fill.setColorAt(1, billing::mix(light, Theme::color(Theme::kBrandDark), _t));
        const qreal pen = 1.5;
        p.setPen(QPen(billing::mix(Theme::color(Theme::kBorder), Theme::color(Theme::kPrimary), _t), pen));
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(rect()).adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2), 14, 14);
    }

private:
    qreal _t = 0;
};

} // namespace

// ---- Money forms -------------------------------------------------------------------

QString PaymentDialog::wholeOrTwo(double amount)
{
    const double r = roundedTo(amount, 2);
    if (std::fabs(r - std::round(r)) < 1e-9)
        return QString::number(qint64(std::llround(r)));
    return QString::number(r, 'f', 2);
}


QString PaymentDialog::upiPaymentLink(const QString &payeeId, const QString &payeeName, double amount)
{
    if (payeeId.trimmed().isEmpty())
        return {};
    // Each value as a URI component: letters, digits and - _ . ! ~ * ' ( ) stay,
    // and the "@" of a payee address.
    const auto encoded = [](const QString &value) {
        return QString::fromLatin1(QUrl::toPercentEncoding(value, QByteArrayLiteral("!*'()@")));
    };
    return QStringLiteral("upi://pay?pa=") + encoded(payeeId.trimmed()) + QStringLiteral("&pn=") + encoded(payeeName) +
           QStringLiteral("&am=") + Money::plain(amount) + QStringLiteral("&cu=INR");
}

std::optional<QString> PaymentDialog::checkedUpiLink(const QString &code, double amount, const QString &payeeId)
{
    const QString text = code.trimmed();
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().compare(QStringLiteral("upi"), Qt::CaseInsensitive) != 0
        || url.host().compare(QStringLiteral("pay"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    const QUrlQuery query(url);
    // Exactly one value of a key, decoded.
    const auto single = [&](const QString &key) -> std::optional<QString> {
        const QStringList values = query.allQueryItemValues(key, QUrl::FullyDecoded);
        if (values.size() != 1)
            return std::nullopt;
        return values.first().trimmed();
    };
    const auto asked = single(QStringLiteral("am"));
    const auto askedAmount = asked ? JsonReader::parseDecimal(*asked) : std::nullopt;
    if (!askedAmount || !std::isfinite(*askedAmount) || std::llround(*askedAmount * 100) != std::llround(amount * 100))
        return std::nullopt;
    const auto payee = single(QStringLiteral("pa"));
    if (!payee || payee->isEmpty())
        return std::nullopt;
    if (!payeeId.trimmed().isEmpty() && payee->compare(payeeId.trimmed(), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    if (!query.hasQueryItem(QStringLiteral("cu")))
        return text + QStringLiteral("&cu=INR");
    const auto currency = single(QStringLiteral("cu"));
    if (!currency || currency->compare(QStringLiteral("INR"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    return text;
}

QString PaymentDialog::strippedOrderNumber(const QString &number)
{
    static const QRegularExpression leading(QStringLiteral("^(?:order|#|\\s)+"),
                                            QRegularExpression::CaseInsensitiveOption);
    QString out = number;
    out.remove(leading);
    return out;
}

// ---- Opening --------------------------------------------------------------------------

QCoro::Task<void> PaymentDialog::show(QWidget *context, PaymentDialogOptions options)
{
    auto *dialog = new PaymentDialog(context, std::move(options));
    co_await dialog->openAndWait();
}

PaymentDialog *PaymentDialog::current()
{
    auto dialog = currentDialog();
    return dialog && dialog->isVisible() ? dialog.data() : nullptr;
}

PaymentDialog::PaymentDialog(QWidget *context, PaymentDialogOptions options)
    : OverlayDialog(context, {.barrierOpacity = 0.5,
                              .barrierDismissible = true,
                              .minCardWidth = 0,
                              .maxCardWidth = kMaxWidth,
                              .widthFactor = 1.0,
                              .radius = 24,
                              .sideMargin = kSideGap}),
      _options(std::move(options)), _context(context)
{
    setObjectName(QStringLiteral("PosPaymentDialog"));
    currentDialog() = this;
    ui::outlineDialogCard(this, Theme::kBorder);
    cardLayout()->setContentsMargins(0, 0, 0, 0);
    cardLayout()->setSpacing(0);
    _buildForm();
    // The field starts with the amount to pay.
    _tenderedField->setText(wholeOrTwo(amountToPay()));
    _rebuild();
}

PaymentDialog::~PaymentDialog() = default;

RestaurantController *PaymentDialog::_c() const
{
    return RestaurantController::to();
}

// ---- Figures ------------------------------------------------------------------------------

double PaymentDialog::amountToPay() const
{
    if (_options.customAmount)
        return *_options.customAmount;
    auto *c = _c();
    if (!c)
        return 0;
    const auto table = c->selectedTable.value();
    if (c->cartItems.value().isEmpty() && table && table->activeOrderTotal > 0)
        return table->activeOrderTotal;
    return c->totalAmount();
}

double PaymentDialog::tenderedAmount() const
{
    const auto parsed = _tenderedField ? JsonReader::parseDecimal(_tenderedField->text().trimmed()) : std::nullopt;
    return parsed ? *parsed : amountToPay();
}

double PaymentDialog::changeAmount() const
{
    return qMax(0.0, tenderedAmount() - amountToPay());
}

bool PaymentDialog::isShort() const
{
    // Compared in paise: a total summed from line prices is not short of itself.
    return roundedTo(tenderedAmount(), 2) < roundedTo(amountToPay(), 2);
}

std::optional<qint64> PaymentDialog::payingOrderId() const
{
    if (_options.existingOrderId && *_options.existingOrderId > 0)
        return *_options.existingOrderId;
    auto *c = _c();
    if (!c || !c->cartItems.value().isEmpty())
        return std::nullopt;
    const auto table = c->selectedTable.value();
    const auto id = table ? wholeNumber(table->activeOrderId) : std::nullopt;
    return id && *id > 0 ? id : std::nullopt;
}

std::optional<RestaurantOrder> PaymentDialog::_matchedOrder() const
{
    auto *c = _c();
    const auto id = payingOrderId();
    if (!id || !c)
        return std::nullopt;
    if (auto order = orderWithId(c->orders.value(), *id))
        return order;
    if (auto order = orderWithId(c->ongoingPosOrders.value(), *id))
        return order;
    if (_placedOrder && orderWithId({*_placedOrder}, *id))
        return _placedOrder;
    return std::nullopt;
}

QString PaymentDialog::dueCustomerName() const
{
    if (payingOrderId()) {
        const auto order = _matchedOrder();
        return order ? order->customerName : QString();
    }
    auto *c = _c();
    return c ? c->customerName.value() : QString();
}

QString PaymentDialog::dueCustomerPhone() const
{
    if (payingOrderId()) {
        const auto order = _matchedOrder();
        return order ? order->customerPhone.value_or(QString()) : QString();
    }
    auto *c = _c();
    return c ? c->customerPhone.value() : QString();
}

bool PaymentDialog::_dueHasCustomer() const
{
    if (!isWalkIn(dueCustomerName()) || !dueCustomerPhone().trimmed().isEmpty())
        return true;
    auto *c = _c();
    return !payingOrderId() && c && c->selectedCustomer.value().has_value();
}

QString PaymentDialog::headerSubtitle() const
{
    if (_options.customOrderNumber && !_options.customOrderNumber->isEmpty())
        return QStringLiteral("Order #") + strippedOrderNumber(*_options.customOrderNumber);
    // An order paid by its id is named by itself, not by the POS's table or type.
    if (const auto id = payingOrderId()) {
        const auto order = _matchedOrder();
        return QStringLiteral("Order #") + (order && !order->orderNumber.trimmed().isEmpty()
                                                ? strippedOrderNumber(order->orderNumber)
                                                : QString::number(*id));
    }
    auto *c = _c();
    if (!c)
        return {};
    const QString name = c->customerName.value();
    switch (c->orderType.value()) {
    case OrderType::dineIn: {
        const auto table = c->selectedTable.value();
        return QStringLiteral("Dine-In • ") +
               (table ? QStringLiteral("Table ") + table->tableCode : QStringLiteral("No Table"));
    }
    case OrderType::takeaway:
        return QStringLiteral("Takeaway • ") + (name.isEmpty() ? QStringLiteral("Counter Order") : name);
    case OrderType::delivery:
        return QStringLiteral("Delivery • ") + (name.isEmpty() ? QStringLiteral("Online Order") : name);
    }
    return {};
}

// ---- Building -----------------------------------------------------------------------------

void PaymentDialog::_buildForm()
{
    _form = new QWidget(card());
    _form->setObjectName(QStringLiteral("paymentForm"));
    auto *formLayout = new QVBoxLayout(_form);
    formLayout->setContentsMargins(0, 0, 0, 0);
    formLayout->setSpacing(0);

    _scroll = new QScrollArea;
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Theme::enableDragScroll(_scroll);
    _scrollContent = new QWidget;
    _scrollContent->setObjectName(QStringLiteral("paymentScrollContent"));
    auto *v = new QVBoxLayout(_scrollContent);
    v->setContentsMargins(22, 22, 22, 16);
    v->setSpacing(16);

    // Header
    auto *header = new QHBoxLayout;
    header->setSpacing(12);
    auto *badge = new PaintedBox({.brandFill = true, .radius = 13});
    badge->setObjectName(QStringLiteral("paymentBadge"));
    badge->setFixedSize(44, 44);
    auto *bl = new QHBoxLayout(badge);
    bl->setContentsMargins(0, 0, 0, 0);
    bl->addWidget(billing::iconLabel(billing::glyphPixmap(Glyph::payments, Qt::white, 22)), 0, Qt::AlignCenter);
    header->addWidget(badge);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(billing::label(QStringLiteral("Payment Checkout"), Theme::font(18, QFont::Bold), Theme::kTextPrimary));
    _subtitleLabel = billing::label(QString(), Theme::font(12, QFont::Medium), Theme::kTextSecondary);
    _subtitleLabel->setObjectName(QStringLiteral("paymentSubtitle"));
    _subtitleLabel->setMinimumWidth(0);
    _subtitleLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    titles->addWidget(_subtitleLabel);
    header->addLayout(titles, 1);
    auto *close = new PaintedButton(QString(), {.fill = Theme::color(Theme::kFieldFill), .radius = 10,
                                                .hoverFill = Theme::color(Theme::kBorder)});
    _close = close;
    close->setObjectName(QStringLiteral("paymentClose"));
    close->setFixedSize(32, 32);
    close->setCursor(Qt::PointingHandCursor);
    close->setIcon(LineIcon::icon(LineIcon::Kind::close, Theme::color(Theme::kTextSecondary), 16));
    connect(close, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    header->addWidget(close, 0, Qt::AlignTop);
    v->addLayout(header);

    // Summary strip
    _summary = new PaintedBox({.fill = Theme::color(Theme::kPageBackground), .border = Theme::color(Theme::kBorder),
                               .radius = 14});
    _summary->setObjectName(QStringLiteral("paymentSummary"));
    auto *sl = new QHBoxLayout(_summary);
    sl->setContentsMargins(12, 10, 12, 10);
    sl->setSpacing(8);
    v->addWidget(_summary);

    // Method tabs
    _tabs = new QWidget;
    auto *tl = new QHBoxLayout(_tabs);
    tl->setContentsMargins(0, 0, 0, 0);
    tl->setSpacing(8);
    for (const char *name : {"Cash", "UPI", "Due"}) {
        const QString method = QString::fromLatin1(name);
        auto *tab = new MethodTab;
        tab->setObjectName(QStringLiteral("methodTab_") + method);
        tab->setCursor(Qt::PointingHandCursor);
        tab->setMinimumHeight(64);
        tab->setProperty("method", method);
        auto *tv = new QVBoxLayout(tab);
        tv->setContentsMargins(4, 8, 4, 8);
        tv->setSpacing(4);
        auto *icon = new QLabel;
        icon->setObjectName(QStringLiteral("tabIcon"));
        icon->setAlignment(Qt::AlignCenter);
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto *text = new QLabel(method);
        text->setObjectName(QStringLiteral("tabLabel"));
        text->setAlignment(Qt::AlignCenter);
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        tv->addWidget(icon);
        tv->addWidget(text);
        connect(tab, &QPushButton::clicked, this, [this, method] { selectMethod(method); });
        tl->addWidget(tab, 1);
        _tabButtons.append(tab);
    }
    v->addWidget(_tabs);

    // The selected method's pane
    _panes = new PaymentPanes(this);
    _tenderedField = _panes->tenderedField();
    connect(_tenderedField, &QLineEdit::textChanged, this, [this] { _rebuild(); });
    v->addWidget(_panes);
    v->addStretch(1);
    _scroll->setWidget(_scrollContent);
    formLayout->addWidget(_scroll, 1);

    // Footer, outside the scrolling part
    formLayout->addWidget(new ui::Divider);
    _footer = new QWidget;
    auto *fl = new QHBoxLayout(_footer);
    fl->setContentsMargins(22, 14, 22, 18);
    fl->setSpacing(12);
    _cancel = new ui::Button(QStringLiteral("Cancel"), ui::ButtonVariant::outline, ui::ButtonSize::large);
    _cancel->setObjectName(QStringLiteral("paymentCancel"));
    _cancel->setMinimumWidth(100);
    connect(_cancel, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    fl->addWidget(_cancel);
    _confirm = new PaintedButton;
    _confirm->setObjectName(QStringLiteral("paymentConfirm"));
    _confirm->setCursor(Qt::PointingHandCursor);
    _confirm->setMinimumHeight(48);
    auto *cl = new QHBoxLayout(_confirm);
    cl->setContentsMargins(16, 0, 16, 0);
    cl->setSpacing(8);
    cl->addStretch(1);
    _confirmIcon = billing::iconLabel(LineIcon::pixmap(LineIcon::Kind::checkCircle, Qt::white, 20));
    _confirmSpinner = new SpinnerRing(Qt::white, 18);
    _confirmSpinner->setAttribute(Qt::WA_TransparentForMouseEvents);
    _confirmLabel = billing::label(QString(), Theme::font(15, QFont::ExtraBold), Theme::kOnPrimary);
    _confirmLabel->setObjectName(QStringLiteral("confirmLabel"));
    _confirmLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    cl->addWidget(_confirmIcon);
    cl->addWidget(_confirmSpinner);
    cl->addWidget(_confirmLabel);
    cl->addStretch(1);
    connect(_confirm, &QPushButton::clicked, this, [this] { confirm(); });
    fl->addWidget(_confirm, 1);
    formLayout->addWidget(_footer);

    cardLayout()->addWidget(_form);
}

QPushButton *PaymentDialog::methodTab(const QString &method) const
{
    for (auto *tab : _tabButtons)
        if (tab->property("method").toString() == method)
            return tab;
    return nullptr;
}

void PaymentDialog::selectMethod(const QString &method)
{
    _selectedMethod = method;
    _rebuild();
    if (method == QStringLiteral("UPI"))
        _fetchUpiQrIfNeeded(_lastAmountToPay);
}

// ---- Rebuilding -------------------------------------------------------------------------

void PaymentDialog::_rebuild()
{
    if (_paymentSuccess) {
        _buildSuccessScreen();
        return;
    }
    _lastAmountToPay = amountToPay();
    _lastTendered = tenderedAmount();
    _refreshUpiLink();
    _subtitleLabel->setText(headerSubtitle());
    _subtitleLabel->setToolTip(_subtitleLabel->text());
    _rebuildSummary();
    _rebuildTabs();
    _panes->buildMethodContent(isShort(), false, _lastAmountToPay, _lastTendered,
                               qMax(0.0, _lastTendered - _lastAmountToPay));
    _rebuildFooter();
    _placeDialogCard();
    // Once the panes' layouts have taken the change, measure again.
    QTimer::singleShot(0, this, [self = QPointer<PaymentDialog>(this)] {
        if (self)
            self->_placeDialogCard();
    });
}

void PaymentDialog::_rebuildSummary()
{
    auto *c = _c();
    ui::clearLayout(_summary->layout());
    if (!c)
        return;
    const auto cart = c->cartItems.value();
    const double amount = _lastAmountToPay;

    // The figures of what is being paid: the order paid by its id, else the cart.
    qsizetype items = 1;
    double subtotal = 0;
    double tax = 0;
    double discount = 0;
    double delivery = 0;
    bool known = false;
    if (payingOrderId()) {
        if (auto matched = _matchedOrder()) {
            // A copy without its discount or fee (the dashboard's list copy)
            // shows the order detail's figures once they are in.
            if (!matched->chargesAddUp()) {
                if (_stripOrder && _stripOrder->id.trimmed() == matched->id.trimmed())
                    matched = _stripOrder;
                else if (_stripOrderRequested != matched->id.trimmed())
                    _completeStripCharges(*matched);
            }
            items = matched->items.isEmpty() ? matched->itemsCount.value_or(0) : matched->items.size();
            subtotal = matched->subtotal;
            tax = matched->taxAmount;
            discount = matched->discountAmount;
            delivery = matched->deliveryFee;
            known = true;
        }
    } else if (!cart.isEmpty()) {
        items = cart.size();
        subtotal = c->subtotal();
        tax = c->tax();
        discount = c->discountAmount();
        delivery = c->deliveryFee.value();
        known = true;
    }
    if (!known) {
        // Nothing to read the figures from: the amount split by the tax rate.
        subtotal = amount / (1 + c->effectiveTaxRate.value() / 100.0);
        tax = amount - subtotal;
    }

    auto *layout = static_cast<QHBoxLayout *>(_summary->layout());
    bool first = true;
    auto addItem = [&](const QString &labelText, const QString &value, bool isGreen) {
        if (!first) {
            auto *divider = new ui::Divider(Qt::Vertical);
            divider->setObjectName(QStringLiteral("miniSummaryDivider"));
            divider->setMinimumHeight(30);
            layout->addWidget(divider);
        }
        first = false;
        auto *item = new QWidget;
        item->setObjectName(QStringLiteral("miniSummaryItem"));
        item->setProperty("summaryText", labelText + QLatin1Char('=') + value);
        auto *iv = new QVBoxLayout(item);
        iv->setContentsMargins(0, 0, 0, 0);
        iv->setSpacing(2);
        auto *l = billing::label(labelText, Theme::font(11, QFont::DemiBold), Theme::kTextSecondary);
        l->setAlignment(Qt::AlignCenter);
        auto *val = billing::label(value, Theme::font(14, QFont::ExtraBold), isGreen ? kGreen : Theme::kTextPrimary);
        val->setAlignment(Qt::AlignCenter);
        iv->addWidget(l);
        iv->addWidget(val);
        layout->addWidget(item, 1);
    };
    addItem(QStringLiteral("Items"), QString::number(items) + QStringLiteral(" items"), false);
    addItem(QStringLiteral("Subtotal"), Money::amount(subtotal), false);
    addItem(tax > 0 ? QStringLiteral("Tax (GST)") : QStringLiteral("Tax (0% GST)"), Money::amount(tax),
            false);
    if (discount > 0)
        addItem(QStringLiteral("Discount"), Money::amount(-discount), true);
    if (delivery > 0)
        addItem(QStringLiteral("Delivery"), Money::amount(delivery), false);
}

QCoro::Task<void> PaymentDialog::_completeStripCharges(RestaurantOrder order)
{
    QPointer<PaymentDialog> self(this);
    _stripOrderRequested = order.id.trimmed();
    auto complete = ReceiptPreviewDialog::withOwnCharges(std::move(order));
    RestaurantOrder completed = co_await std::move(complete);
    if (!self || _paymentSuccess || !completed.chargesAddUp())
        co_return;
    _stripOrder = std::move(completed);
    _rebuild();
}

QStringList PaymentDialog::summaryTexts() const
{
    QStringList out;
    if (!_summary)
        return out;
    for (auto *item : _summary->findChildren<QWidget *>(QStringLiteral("miniSummaryItem"), Qt::FindDirectChildrenOnly))
        out.append(item->property("summaryText").toString());
    return out;
}

void PaymentDialog::_rebuildTabs()
{
    for (auto *tab : _tabButtons) {
        const QString method = tab->property("method").toString();
        const qreal target = method == _selectedMethod ? 1.0 : 0.0;
        // The look moves between light and the primary gradient over 180 ms.
        billing::animateTo(tab, "selectedness", target, 180, [tab, method](qreal t) {
            const QColor ink = billing::mix(Theme::color(Theme::kTextSecondary), Qt::white, t);
            static_cast<MethodTab *>(tab)->setSelectedness(t);
            auto *icon = tab->findChild<QLabel *>(QStringLiteral("tabIcon"));
            auto *text = tab->findChild<QLabel *>(QStringLiteral("tabLabel"));
            icon->setPixmap(methodPixmap(method, ink, 22));
            text->setFont(Theme::font(13, t >= 0.5 ? QFont::ExtraBold : QFont::DemiBold));
            setTextColor(text, ink);
        });
    }
}

void PaymentDialog::_rebuildFooter()
{
    // A short cash tender cannot close the bill: the status box says by how much.
    const bool shortCash = _selectedMethod == QStringLiteral("Cash") && isShort();
    _confirm->setEnabled(!_isProcessing && !shortCash);
    // The brand gradient, faded while the payment cannot be confirmed.
    static_cast<PaintedButton *>(_confirm)
        ->setLook(_confirm->isEnabled() ? PaintedLook{.brandFill = true, .radius = 14}
                                        : PaintedLook{.fill = Theme::color(Theme::kPrimary, 0.55), .radius = 14});
    // No closing while a payment is on its way.
    _cancel->setEnabled(!_isProcessing);
    _close->setEnabled(!_isProcessing);
    _confirmSpinner->setVisible(_isProcessing);
    _confirmIcon->setVisible(!_isProcessing);
    if (_isProcessing)
        _confirmLabel->setText(QStringLiteral("Processing..."));
    else if (_selectedMethod == QStringLiteral("UPI"))
        _confirmLabel->setText(QStringLiteral("Payment Done"));
    else
        _confirmLabel->setText(QStringLiteral("Complete • ") + Money::amount(_lastAmountToPay));
}

// ---- Confirmation -----------------------------------------------------------------------

QCoro::Task<void> PaymentDialog::confirm()
{
    if (_isProcessing || _paymentSuccess)
        co_return;
    QPointer<PaymentDialog> self(this);
    auto *c = _c();
    if (!c)
        co_return;

    // 1. The amount recorded is the amount to pay; what was tendered only
    //    gives the change.
    const QString method = _selectedMethod;
    const double amount = amountToPay();
    const double tendered = tenderedAmount();
    if (method == QStringLiteral("Cash") && isShort())
        co_return;
    if (method == QStringLiteral("Due") && !_dueHasCustomer()) {
        RestaurantSnackbar::error(QStringLiteral("Choose the customer before putting the bill on Due."));
        co_return;
    }
    const double change = method == QStringLiteral("Cash") ? qMax(0.0, tendered - amount) : 0.0;
    // Due is credit: the bill goes on the customer's account, no money is
    // claimed as paid.
    const bool due = method == QStringLiteral("Due");
    const double paid = due ? 0.0 : amount;
    QString dueCustomer = dueCustomerName().trimmed();
    if (isWalkIn(dueCustomer))
        dueCustomer = dueCustomerPhone().trimmed();
    // 2. The cart's lines as they are now.
    const QList<RestaurantCartItem> lines = c->cartItems.value();
    const auto orderId = payingOrderId();
    // 3.
    _isProcessing = true;
    _rebuild();

    bool success = false;
    bool paidBefore = false;
    QString paidBeforeText;
    QString recordedMethod;
    std::optional<RestaurantOrder> completed;
    QList<RestaurantCartItem> paidLines;
    try {
        if (orderId) {
            const auto outcome = co_await c->payPosOrderOutcome(*orderId, method, paid);
            success = outcome.paid;
            if (success) {
                paidBefore = outcome.alreadyPaid;
                paidBeforeText = outcome.notice;
                recordedMethod = outcome.recordedMethod;
                // The order as the backend holds it, else as listed.
                completed = outcome.order ? outcome.order : orderWithId(c->orders.value(), *orderId);
                if (!completed && _placedOrder) {
                    completed = _placedOrder;
                    completed->isPaid = !due;
                    completed->paymentMethod = paidBefore ? recordedMethod : method.toLower();
                }
                // A cart placed here before its payment went through keeps its lines.
                paidLines = _placedLines;
            }
        } else if (!lines.isEmpty()) {
            const auto reply = co_await c->submitPosOrderApi({QString::fromLatin1(kActionWord)},
                                                             {.paymentMethod = method, .paidAmount = paid});
            success = reply && reply->is_object() && JsonReader::isTrue(JsonReader::get(*reply, "status"));
            std::optional<RestaurantOrder> placed;
            const auto it = reply && reply->is_object() ? reply->find("order") : Json::const_iterator{};
            if (reply && reply->is_object() && it != reply->end() && it->is_object()) {
                try {
                    placed = RestaurantOrder::fromJson(*it);
                } catch (const std::exception &error) {
                    qDebug().noquote() << QStringLiteral("Error parsing newly created order: ") +
                                              QString::fromUtf8(error.what());
                }
            } else if (success && it != reply->end() && !it->is_null()) {
                throw std::runtime_error("the reply's order is not a map");
            }
            if (success) {
                completed = placed;
                paidLines = lines;
            } else if (const Json *unpaid = reply ? JsonReader::get(*reply, "unpaid_order_id") : nullptr) {
                // The order was placed but its payment did not go through: the
                // form stays, and the next confirmation pays that order by its id.
                if (const auto id = JsonReader::parseInteger(JsonReader::textForm(*unpaid)); id && *id > 0 && self) {
                    RestaurantOrder order = placed.value_or(RestaurantOrder{});
                    if (JsonReader::parseInteger(order.id.trimmed()) != std::optional<qint64>(*id)) {
                        order = RestaurantOrder{};
                        order.id = QString::number(*id);
                    }
                    if (order.items.isEmpty())
                        order.items = lines;
                    _placedOrder = order;
                    _placedLines = lines;
                    _options.existingOrderId = *id;
                    _options.customAmount = amount;
                    if (!order.orderNumber.isEmpty())
                        _options.customOrderNumber = order.orderNumber;
                }
            }
        } else {
            // Nothing to settle: the controller refuses the empty cart with its message.
            c->completePayment(method);
        }
    } catch (const std::exception &error) {
        success = false;
        qDebug().noquote() << QStringLiteral("Payment confirmation failed: ") + QString::fromUtf8(error.what());
    }

    if (!self)
        co_return;
    if (success) {
        _paymentSuccess = true;
        _completedOrder = completed;
        _paidOrderId = orderId;
        _paidItems = paidLines;
        _paidAmount = paidBefore ? 0.0 : paid;
        _changeGiven = paidBefore ? 0.0 : change;
        _alreadyPaid = paidBefore;
        _alreadyPaidText = paidBeforeText;
        _recordedMethod = recordedMethod;
        _dueAmount = due ? amount : 0.0;
        _dueCustomer = dueCustomer;
        _isProcessing = false;
        _rebuild();
        co_return;
    }
    _isProcessing = false;
    _rebuild();
}

// ---- Success view -------------------------------------------------------------------------

void PaymentDialog::_buildSuccessScreen()
{
    if (!_success) {
        _form->hide();
        _success = new QWidget(card());
        _success->setObjectName(QStringLiteral("paymentSuccess"));
        auto *v = new QVBoxLayout(_success);
        v->setContentsMargins(28, 32, 28, 26);
        v->setSpacing(12);
        v->addWidget(new SuccessDisc, 0, Qt::AlignHCenter);
        v->addSpacing(4);
        auto *title = billing::label(QStringLiteral("Payment Successful!"), Theme::font(20, QFont::Bold),
                                     Theme::kTextPrimary);
        title->setObjectName(QStringLiteral("successTitle"));
        title->setAlignment(Qt::AlignCenter);
        v->addWidget(title);
        auto *amount = billing::label(QString(), Theme::font(15, QFont::DemiBold), Theme::kTextBody);
        amount->setObjectName(QStringLiteral("successAmount"));
        amount->setAlignment(Qt::AlignCenter);
        amount->setWordWrap(true);
        v->addWidget(amount);
        auto *line = new QHBoxLayout;
        line->setSpacing(6);
        line->addStretch(1);
        auto *icon = billing::iconLabel(methodPixmap(_selectedMethod, Theme::color(kGreen), 16));
        icon->setObjectName(QStringLiteral("successIcon"));
        line->addWidget(icon);
        auto *note = billing::label(QString(), Theme::font(13, QFont::Bold), kGreen);
        note->setObjectName(QStringLiteral("successNote"));
        line->addWidget(note);
        line->addStretch(1);
        v->addLayout(line);
        v->addSpacing(10);
        auto *buttons = new QHBoxLayout;
        buttons->setSpacing(12);
        auto *closeButton = new ui::Button(QStringLiteral("Close"), ui::ButtonVariant::outline, ui::ButtonSize::large);
        closeButton->setObjectName(QStringLiteral("successClose"));
        closeButton->setGlyph(ui::Glyph::close);
        connect(closeButton, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
        auto *print = new ui::Button(QStringLiteral("Print Receipt"), ui::ButtonVariant::success, ui::ButtonSize::large);
        print->setObjectName(QStringLiteral("successPrint"));
        auto printLook = ui::buttonLook(ui::ButtonVariant::success);
        printLook.fill = Theme::color(kGreenDark);
        printLook.hoverFill = Theme::color(Theme::kEmerald700);
        printLook.pressedFill = Theme::color(Theme::kEmerald800);
        printLook.radius = 14;
        print->setLook(printLook);
        print->setGlyph(ui::Glyph::printer);
        connect(print, &QPushButton::clicked, this, [this] { printReceipt(); });
        buttons->addWidget(closeButton, 1);
        buttons->addWidget(print, 2);
        v->addLayout(buttons);
        cardLayout()->addWidget(_success);
    }
    QString title = QStringLiteral("Payment Successful!");
    QString text;
    QString note = QStringLiteral("Payment recorded");
    QString iconMethod = _selectedMethod;
    if (_alreadyPaid) {
        // Nothing was taken now: the backend's record says how it was paid.
        title = QStringLiteral("Already Paid");
        text = _alreadyPaidText;
        note = QStringLiteral("No new payment recorded");
        iconMethod = _recordedMethod == QLatin1String("upi") ? QStringLiteral("UPI") : QStringLiteral("Cash");
    } else if (_selectedMethod == QStringLiteral("Due")) {
        title = QStringLiteral("Added to Due");
        text = Money::amount(_dueAmount) + QStringLiteral(" added to ")
            + (_dueCustomer.isEmpty() ? QStringLiteral("the customer") : _dueCustomer) + QStringLiteral("'s due");
        note = QStringLiteral("Added to due");
    } else {
        text = Money::amount(_paidAmount) + QStringLiteral(" received via ") + _selectedMethod;
        if (_changeGiven > 0)
            text += QStringLiteral(" · change ") + Money::amount(_changeGiven);
    }
    _success->findChild<QLabel *>(QStringLiteral("successTitle"))->setText(title);
    _success->findChild<QLabel *>(QStringLiteral("successAmount"))->setText(text);
    _success->findChild<QLabel *>(QStringLiteral("successIcon"))
        ->setPixmap(methodPixmap(iconMethod, Theme::color(kGreen), 16));
    _success->findChild<QLabel *>(QStringLiteral("successNote"))->setText(note);
    _success->show();
    _placeDialogCard();
}

QStringList PaymentDialog::successTexts() const
{
    if (!_success)
        return {};
    QStringList out;
    for (const char *name : {"successTitle", "successAmount", "successNote"})
        out.append(_success->findChild<QLabel *>(QString::fromLatin1(name))->text());
    return out;
}

QCoro::Task<void> PaymentDialog::printReceipt()
{
    QPointer<PaymentDialog> self(this);
    std::optional<RestaurantOrder> order = _completedOrder;
    QList<RestaurantCartItem> lines = _paidItems;
    if (lines.isEmpty() && order)
        lines = order->items;
    // An order paid by its id whose list copy has no lines: its lines as the
    // backend holds them, never the cart's.
    auto *c = _c();
    if (lines.isEmpty() && _paidOrderId && c) {
        auto *print = _success ? _success->findChild<QPushButton *>(QStringLiteral("successPrint")) : nullptr;
        if (print)
            print->setEnabled(false);
        const auto detail = co_await c->fetchOrderDetailApi(*_paidOrderId);
        if (!self)
            co_return;
        if (print)
            print->setEnabled(true);
        if (detail && detail->is_object()) {
            try {
                const RestaurantOrder loaded = RestaurantOrder::fromJson(*detail);
                if (JsonReader::parseInteger(loaded.id.trimmed()) == _paidOrderId) {
                    if (!order)
                        order = loaded;
                    lines = loaded.items;
                }
            } catch (const std::exception &error) {
                qDebug().noquote() << QStringLiteral("Error reading the paid order: ") + QString::fromUtf8(error.what());
            }
        }
    }
    // Only the order that was paid: a receipt of another order of the list
    // would be a wrong receipt.
    if (!order) {
        RestaurantSnackbar::error(QStringLiteral("Receipt not printed: the paid order could not be identified."));
        co_return;
    }
    QPointer<QWidget> context = _context;
    done(QDialog::Accepted);
    ReceiptPreviewDialog::show(context, {.isKot = false, .order = *order, .items = lines, .kotNumber = std::nullopt});
}

// ---- UPI QR data ----------------------------------------------------------------------------

QCoro::Task<void> PaymentDialog::_fetchUpiQrIfNeeded(double amount)
{
    // The backend's code of the order is kept; a link made on the terminal
    // follows the amount to pay.
    if (_upiQrData && !_upiLinkAmount)
        co_return;
    auto *c = _c();
    const std::optional<qint64> orderId = payingOrderId();
    QPointer<PaymentDialog> self(this);
    const auto restaurant = c ? c->currentRestaurant.value() : std::nullopt;
    const QString payee = restaurant ? restaurant->upiId : AppSettings::defaultPayeeUpiId();
    if (orderId && !(_upiLinkAmount && roundedTo(*_upiLinkAmount, 2) == roundedTo(amount, 2))) {
        try {
            auto *api = Get::find<RestaurantApiService>();
            if (!api)
                throw std::runtime_error("the backend client is not registered");
            const Json reply = co_await api->getUpiQr(*orderId);
            if (!self)
                co_return;
            const Json *qr = JsonReader::get(reply, "upi_qr_string");
            if (!JsonReader::isTrue(JsonReader::get(reply, "status")) || !qr)
                co_return;
            // The backend's code is shown only when it asks for this amount,
            // to this restaurant; otherwise the terminal's own link is.
            if (const auto link = checkedUpiLink(JsonReader::textForm(*qr), amount, payee)) {
                _upiQrData = *link;
                _upiId = JsonReader::text(JsonReader::get(reply, "upi_id"));
                _upiLinkAmount = std::nullopt;
                _rebuild();
                co_return;
            }
            qDebug().noquote() << QStringLiteral("UPI code of order %1 is not for %2 to this restaurant; "
                                                 "showing the terminal's own link")
                                      .arg(*orderId)
                                      .arg(Money::amount(amount));
        } catch (const std::exception &error) {
            qDebug().noquote() << QStringLiteral("Error fetching UPI QR: ") + QString::fromUtf8(error.what());
            co_return;
        }
    }
    if (_upiLinkAmount && roundedTo(*_upiLinkAmount, 2) == roundedTo(amount, 2))
        co_return;
    const QString name = restaurant ? restaurant->name : QStringLiteral("Restaurant");
    const QString link = upiPaymentLink(payee, name, amount);
    if (link.isEmpty()) {
        // No payee: no code that would send the money nowhere.
        _upiQrData = std::nullopt;
        _upiId = QStringLiteral("UPI not configured");
        _upiLinkAmount = std::nullopt;
    } else {
        _upiQrData = link;
        _upiId = payee.trimmed();
        _upiLinkAmount = amount;
    }
    _rebuild();
}

void PaymentDialog::_refreshUpiLink()
{
    if (_upiLinkAmount && roundedTo(*_upiLinkAmount, 2) != roundedTo(_lastAmountToPay, 2))
        _fetchUpiQrIfNeeded(_lastAmountToPay);
}

// ---- Placement ------------------------------------------------------------------------------

void PaymentDialog::_placeDialogCard()
{
    QFrame *frame = card();
    if (!frame)
        return;
    const int w = width();
    const int h = height();
    const int cardW = qMax(0, qMin(kMaxWidth, w - 2 * kSideGap));
    frame->setFixedWidth(cardW);
    int wanted = 0;
    if (_paymentSuccess && _success) {
        wanted = _success->layout()->hasHeightForWidth() ? _success->layout()->heightForWidth(cardW)
                                                         : _success->sizeHint().height();
    } else if (_scrollContent) {
        const int inner = cardW - 2; // the card's border
        QLayout *content = _scrollContent->layout();
        if (_panes && _panes->layout()) {
            _panes->layout()->invalidate();
            _panes->updateGeometry();
        }
        content->invalidate();
        const int contentH = content->hasHeightForWidth() ? content->heightForWidth(inner)
                                                          : content->sizeHint().height();
        wanted = contentH + 1 + _footer->sizeHint().height() + 2;
    }
    const int cardH = qMax(0, qMin(wanted, h - 2 * kTopGap));
    if (_cardTop < 0 || _cardTopFor != size()) {
        _cardTop = (h - cardH) / 2;
        _cardTopFor = size();
    }
    const int top = qMax(kTopGap, qMin(_cardTop, h - kTopGap - cardH));
    frame->setGeometry((w - cardW) / 2, top, cardW, cardH);
}

void PaymentDialog::resizeEvent(QResizeEvent *event)
{
    OverlayDialog::resizeEvent(event);
    _placeDialogCard();
}

void PaymentDialog::showEvent(QShowEvent *event)
{
    OverlayDialog::showEvent(event);
    _placeDialogCard();
}

void PaymentDialog::done(int result)
{
    if (_isProcessing)
        return;
    OverlayDialog::done(result);
}

bool PaymentDialog::eventFilter(QObject *watched, QEvent *event)
{
    const bool handled = OverlayDialog::eventFilter(watched, event);
    if (event->type() == QEvent::Resize)
        _placeDialogCard();
    return handled;
}

} // namespace dinevo
