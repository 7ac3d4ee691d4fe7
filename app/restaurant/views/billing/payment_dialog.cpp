/*
 * Shows the payment dialog, sends the confirmed payment to be settled and turns into the success
 * view when it is paid. The state lives in the PaymentCheckout: user actions and backend answers
 * write into it, its changed() signal runs _rebuild(), and that redraws the summary, tabs, pane
 * and footer from it. confirm() gathers a SettlementRequest and feeds the answer back into the
 * checkout, which leads either to another try or to _showSuccess(). The UPI code and missing order
 * charges are fetched on the side and arrive through the same redraw. While a payment is being
 * processed, done() refuses to close the dialog.
 */
#include "restaurant/views/billing/payment_dialog.h"

#include "platform/formatting.h"
#include "restaurant/views/widgets/access_roads.h"
#include "platform/app_settings.h"
#include "platform/money.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/controllers/stores/session_store.h"
#include "restaurant/controllers/stores/pos_store.h"
#include "restaurant/controllers/stores/kitchen_store.h"
#include "restaurant/models/json_reader.h"
#include "platform/notices.h"
#include "restaurant/views/billing/billing_support.h"
#include "restaurant/views/billing/payment_panes.h"
#include "restaurant/views/billing/payment_settlement.h"
#include "restaurant/views/billing/payment_success_view.h"
#include "restaurant/views/billing/receipt_preview_dialog.h"
#include "widgets/ui/action_button.h"
#include "widgets/ui/awaitable_connect.h"
#include "widgets/ui/looks.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/spinner_ring.h"
#include "widgets/ui/button.h"
#include "widgets/ui/clear_layout.h"
#include "widgets/ui/dialog_card.h"
#include "widgets/ui/divider.h"
#include "widgets/ui/icon_button.h"

#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include <cmath>
#include <exception>

namespace dinevo {

namespace {

constexpr QRgb kGreen = Theme::kEmerald500;
constexpr int kMaxWidth = 560;
constexpr int kSideGap = 16;
constexpr int kTopGap = 24;


// Holds the dialog created last. The QPointer turns null by itself when that dialog is destroyed,
// so current() cannot hand out a dangling pointer.
QPointer<PaymentDialog> &currentDialog()
{
    static QPointer<PaymentDialog> dialog;
    return dialog;
}

// A method tab: light when not chosen, the brand gradient with white text
// when chosen, and the shades between while it moves from one to the other.
class MethodTab : public QPushButton {
public:
    MethodTab() { setFlat(true); }
    // Takes 0 for not chosen up to 1 for chosen and asks for a repaint; _rebuildTabs() moves it
    // there in small steps.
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
        // Pulled in by half the pen width, since the outline is drawn centred on its path and its
        // outer half would otherwise be cut off at the widget's edge.
        p.drawRoundedRect(QRectF(rect()).adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2), 14, 14);
    }

private:
    qreal _t = 0;
};

// One figure of the summary strip (its label over its value), a rule before
// every one but the first.
void addSummaryItem(QHBoxLayout *layout, bool &first, const QString &labelText, const QString &value, bool isGreen)
{
    // The flag belongs to the caller and is cleared here, so one run of calls over the same layout
    // gets its rules only between the figures.
    if (!first) {
        auto *divider = new ui::Divider(Qt::Vertical);
        divider->setObjectName(QStringLiteral("miniSummaryDivider"));
        divider->setMinimumHeight(30);
        layout->addWidget(divider);
    }
    first = false;
    auto *item = new QWidget;
    item->setObjectName(QStringLiteral("miniSummaryItem"));
    // Keeps the figure as "label=value" on the widget, where summaryTexts() reads it back without
    // going through the labels.
    item->setProperty("summaryText", labelText + QLatin1Char('=') + value);
    auto *iv = new QVBoxLayout(item);
    iv->setContentsMargins(0, 0, 0, 0);
    iv->setSpacing(2);
    auto *l = billing::label(labelText, ui::font(ui::TextRole::badge, QFont::DemiBold), Theme::kTextSecondary);
    l->setAlignment(Qt::AlignCenter);
    auto *val = billing::label(value, ui::font(ui::TextRole::body, QFont::ExtraBold), isGreen ? kGreen : Theme::kTextPrimary);
    val->setAlignment(Qt::AlignCenter);
    iv->addWidget(l);
    iv->addWidget(val);
    layout->addWidget(item, 1);
}

} // namespace

// ---- Opening --------------------------------------------------------------------------

QCoro::Task<void> PaymentDialog::show(QWidget *context, BillingStores stores, PaymentDialogOptions options)
{
    // Every road that takes money asks first; this is the last stop for one
    // that did not.
    if (!AccessRoads::mayTakePayment(stores.session, context))
        co_return;
    // Reached only with the right to take payment, so a refusal creates no dialog. The coroutine
    // then stays here until the dialog has ended.
    auto *dialog = new PaymentDialog(context, stores.pos, stores.kitchen, stores.session, std::move(options));
    co_await dialog->openAndWait();
}

PaymentDialog *PaymentDialog::current()
{
    // A dialog that still exists but is closed or not yet shown counts as none.
    auto dialog = currentDialog();
    return dialog && dialog->isVisible() ? dialog.data() : nullptr;
}

PaymentDialog::PaymentDialog(QWidget *context, PosStore &pos, KitchenStore &kitchen, const SessionStore &session,
                             PaymentDialogOptions options)
    : OverlayDialog(context, {.barrierDismissible = true,
                              .minCardWidth = 0,
                              .maxCardWidth = kMaxWidth,
                              .widthFactor = 1.0,
                              .radius = Theme::kRadiusPanel,
                              .sideMargin = kSideGap}),
      _pos(pos), _kitchen(kitchen), _session(session), _checkout(new PaymentCheckout(pos, kitchen, std::move(options), this)),
      _context(context)
{
    setObjectName(QStringLiteral("PosPaymentDialog"));
    currentDialog() = this;
    ui::outlineDialogCard(this, Theme::kBorder);
    cardLayout()->setContentsMargins(0, 0, 0, 0);
    cardLayout()->setSpacing(0);
    // Must come before the signal is connected: _rebuild() uses the labels, tabs, panes and footer
    // without checking that they exist.
    _buildForm();
    connect(_checkout, &PaymentCheckout::changed, this, &PaymentDialog::_rebuild);
    // The field starts with the amount to pay.
    _checkout->setTenderedText(wholeOrTwo(amountToPay()));
    _rebuild();
}

PaymentDialog::~PaymentDialog() = default;

QLineEdit *PaymentDialog::tenderedField() const
{
    return _panes->tenderedField();
}

// ---- Building -----------------------------------------------------------------------------

void PaymentDialog::_buildForm()
{
    // Puts the header, summary, tabs and pane into a scroll area and leaves the footer below it,
    // so Cancel and Confirm stay in view when the window is too low for the whole form.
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
    v->addLayout(_buildHeader());
    v->addWidget(_buildSummaryStrip());

    _buildTabs();
    v->addWidget(_tabs);

    // The selected method's pane
    _panes = new PaymentPanes(_checkout, this);
    v->addWidget(_panes);
    v->addStretch(1);
    _scroll->setWidget(_scrollContent);
    formLayout->addWidget(_scroll, 1);

    // Footer, outside the scrolling part
    formLayout->addWidget(new ui::Divider);
    _buildFooter();
    formLayout->addWidget(_footer);

    cardLayout()->addWidget(_form);
}

// The cash badge, "Payment Checkout" over the subtitle, and the close button.
QHBoxLayout *PaymentDialog::_buildHeader()
{
    auto *header = new QHBoxLayout;
    header->setSpacing(12);
    auto *badge = new PaintedBox({.brandFill = true, .radius = Theme::kRadiusMedium});
    badge->setObjectName(QStringLiteral("paymentBadge"));
    badge->setFixedSize(44, 44);
    auto *bl = new QHBoxLayout(badge);
    bl->setContentsMargins(0, 0, 0, 0);
    bl->addWidget(billing::iconLabel(ui::pixmap(ui::Glyph::cashStack, Theme::color(Theme::kWhite), 22)), 0, Qt::AlignCenter);
    header->addWidget(badge);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(billing::label(QStringLiteral("Payment Checkout"), ui::font(ui::TextRole::title), Theme::kTextPrimary));
    _subtitleLabel = billing::label(QString(), ui::font(ui::TextRole::caption), Theme::kTextSecondary);
    _subtitleLabel->setObjectName(QStringLiteral("paymentSubtitle"));
    _subtitleLabel->setMinimumWidth(0);
    // Ignoring the width hint lets a long table or customer name be cut short instead of pushing
    // the card wider; _rebuild() puts the full text in the tooltip.
    _subtitleLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    titles->addWidget(_subtitleLabel);
    header->addLayout(titles, 1);
    _close = ui::closeButton(this, QStringLiteral("paymentClose"), {.size = 32, .iconSize = 16, .radius = Theme::kRadiusControl});
    header->addWidget(_close, 0, Qt::AlignTop);
    return header;
}

// The strip of the figures being paid (filled by _rebuildSummary).
QWidget *PaymentDialog::_buildSummaryStrip()
{
    _summary = new PaintedBox({.fill = Theme::color(Theme::kPageBackground), .border = Theme::color(Theme::kBorder),
                               .radius = Theme::kRadiusMedium});
    _summary->setObjectName(QStringLiteral("paymentSummary"));
    auto *sl = new QHBoxLayout(_summary);
    sl->setContentsMargins(12, 10, 12, 10);
    sl->setSpacing(8);
    return _summary;
}

void PaymentDialog::_buildTabs()
{
    _tabs = new QWidget;
    auto *tl = new QHBoxLayout(_tabs);
    tl->setContentsMargins(0, 0, 0, 0);
    tl->setSpacing(8);
    // These names are not just captions. They become the tab's "method" property and the
    // checkout's method, and are compared exactly in selectMethod(), _rebuildFooter() and
    // confirm(), so a rename has to reach those places too.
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
        // The icon and the text lie on top of the button; without this they would take the press
        // and the tab would not be clicked.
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
}

void PaymentDialog::_buildFooter()
{
    _footer = new QWidget;
    auto *fl = new QHBoxLayout(_footer);
    fl->setContentsMargins(22, 14, 22, 18);
    fl->setSpacing(12);
    _cancel = new ui::Button(QStringLiteral("Cancel"), ui::ButtonVariant::outline, ui::ButtonSize::large);
    _cancel->setObjectName(QStringLiteral("paymentCancel"));
    _cancel->setMinimumWidth(100);
    // Goes through the overridden done(), which refuses while a payment is being processed.
    connect(_cancel, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    fl->addWidget(_cancel);
    _confirm = new ui::ActionButton(ui::ActionTone::main, Theme::kRadiusMedium);
    _confirm->setObjectName(QStringLiteral("paymentConfirm"));
    _confirm->setCursor(Qt::PointingHandCursor);
    _confirm->setMinimumHeight(48);
    auto *cl = new QHBoxLayout(_confirm);
    cl->setContentsMargins(16, 0, 16, 0);
    cl->setSpacing(8);
    cl->addStretch(1);
    _confirmIcon = billing::iconLabel(ui::pixmap(ui::Glyph::checkCircle, Theme::color(Theme::kWhite), 20));
    // The spinner and the check icon share one place in the row; _rebuildFooter() shows one and
    // hides the other.
    _confirmSpinner = new SpinnerRing(Theme::color(Theme::kWhite), 18);
    _confirmSpinner->setAttribute(Qt::WA_TransparentForMouseEvents);
    _confirmLabel = billing::label(QString(), ui::font(ui::TextRole::amount), Theme::kOnPrimary);
    _confirmLabel->setObjectName(QStringLiteral("confirmLabel"));
    _confirmLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    cl->addWidget(_confirmIcon);
    cl->addWidget(_confirmSpinner);
    cl->addWidget(_confirmLabel);
    cl->addStretch(1);
    // The returned task is not awaited: a QCoro task starts at once and runs on by itself, and
    // confirm() guards against a second press.
    connect(_confirm, &QPushButton::clicked, this, [this] { confirm(); });
    fl->addWidget(_confirm, 1);
}

// The name must match the tab's spelling exactly; an unknown one gives null.
QPushButton *PaymentDialog::methodTab(const QString &method) const
{
    for (auto *tab : _tabButtons)
        if (tab->property("method").toString() == method)
            return tab;
    return nullptr;
}

void PaymentDialog::selectMethod(const QString &method)
{
    // A bill that got no answer may already be booked with its method: the
    // next press finishes that bill, so the dialog names its method and no other.
    if (const QString held = _pendingMethodTab(); !held.isEmpty() && method != held)
        return;
    // Announces the change, so _rebuild() has run and _lastAmountToPay is up to date before the
    // code is fetched below.
    _checkout->setMethod(method);
    // The UPI code is asked for only once this tab is chosen, so a cash payment makes no request
    // for it.
    if (method == QStringLiteral("UPI"))
        _fetchUpiQrIfNeeded(_lastAmountToPay);
}

// ---- Rebuilding -------------------------------------------------------------------------

void PaymentDialog::_rebuild()
{
    // After success the form is hidden, so later changes refresh only the success view.
    if (_checkout->succeeded()) {
        _showSuccess();
        return;
    }
    // Taken once at the start, so that the summary, the UPI link and the Confirm button all speak
    // of the same amount.
    _lastAmountToPay = amountToPay();
    _lastTendered = tenderedAmount();
    // May set a new link and so enter _rebuild() again through changed(). That ends there, because
    // the new link carries the present amount and the inner pass finds nothing to replace.
    _refreshUpiLink();
    _subtitleLabel->setText(headerSubtitle());
    _subtitleLabel->setToolTip(_subtitleLabel->text());
    _rebuildSummary();
    _rebuildTabs();
    _panes->refresh();
    _rebuildFooter();
    _placeDialogCard();
    // Once the panes' layouts have taken the change, measure again.
    QTimer::singleShot(0, this, [this] { _placeDialogCard(); });
}

// The figures the summary strip shows.
struct PaymentDialog::SummaryFigures {
    // One item is shown when neither an order nor a cart can tell the count.
    qsizetype items = 1;
    double subtotal = 0;
    double tax = 0;
    double discount = 0;
    double delivery = 0;
    // Set once the figures were read from an order or a cart. While false, _summaryFigures()
    // derives subtotal and tax from the amount.
    bool known = false;
};

void PaymentDialog::_rebuildSummary()
{
    // The strip is filled anew each time, because the number of figures varies: discount and
    // delivery appear only when above zero.
    ui::clearLayout(_summary->layout());
    const auto cart = _pos.cartItems.value();
    const double amount = _lastAmountToPay;
    const SummaryFigures figures = _summaryFigures(cart, amount);

    auto *layout = static_cast<QHBoxLayout *>(_summary->layout());
    bool first = true;
    addSummaryItem(layout, first, QStringLiteral("Items"), countLabel(figures.items, QStringLiteral("Item"), QStringLiteral("Items")), false);
    addSummaryItem(layout, first, QStringLiteral("Subtotal"), Money::amount(figures.subtotal), false);
    addSummaryItem(layout, first, figures.tax > 0 ? QStringLiteral("Tax (GST)") : QStringLiteral("Tax (0% GST)"),
                   Money::amount(figures.tax), false);
    // The discount is kept as a positive figure and negated only for display, so it reads as a
    // deduction.
    if (figures.discount > 0)
        addSummaryItem(layout, first, QStringLiteral("Discount"), Money::amount(-figures.discount), true);
    if (figures.delivery > 0)
        addSummaryItem(layout, first, QStringLiteral("Delivery"), Money::amount(figures.delivery), false);
}

// The figures of what is being paid: the order paid by its id, else the
// cart; when neither tells them, the amount split by the tax rate.
PaymentDialog::SummaryFigures PaymentDialog::_summaryFigures(const QList<RestaurantCartItem> &cart, double amount)
{
    SummaryFigures figures;
    // An order paid by its id never falls back to the cart, even when no list holds it: the cart's
    // figures would describe another bill. The split below is used instead.
    if (_checkout->payingOrderId()) {
        if (auto matched = _checkout->matchedOrder())
            _takeOrderFigures(*matched, figures);
    } else if (!cart.isEmpty()) {
        _takeCartFigures(cart, amount, figures);
    }
    // At a rate of 5, an amount of 105 gives 105 / 1.05 = 100 as subtotal and 5 as tax.
    if (!figures.known) {
        // Nothing to read the figures from: the amount split by the tax rate.
        figures.subtotal = amount / (1 + _pos.effectiveTaxRate.value() / 100.0);
        // Taken as the remainder and not computed from the rate, so that subtotal and tax add up
        // to the amount.
        figures.tax = amount - figures.subtotal;
    }
    return figures;
}

// The figures of the order paid by its id.
void PaymentDialog::_takeOrderFigures(RestaurantOrder matched, SummaryFigures &figures)
{
    // The order placed from this dialog, as the backend answered,
    // holds the lines the cart added; a listed copy may not yet.
    if (const auto &placed = _checkout->placedOrder();
        placed && placed->order.id.trimmed() == matched.id.trimmed() && placed->order.total > 0
        && placed->order.chargesAddUp())
        matched = placed->order;
    // A copy without its discount or fee (the dashboard's list copy)
    // shows the order detail's figures once they are in.
    if (!matched.chargesAddUp()) {
        // Every rebuild passes here while the listed copy lacks its charges. The completed order
        // is used once it is in; before that, the remembered id keeps the same request from being
        // sent again, and the strip shows the listed figures meanwhile.
        if (_stripOrder && _stripOrder->id.trimmed() == matched.id.trimmed())
            matched = *_stripOrder;
        else if (_stripOrderRequested != matched.id.trimmed())
            _completeStripCharges(matched);
    }
    // A list copy may come without its lines, in which case its own count stands in, or 0 when it
    // has none.
    figures.items = matched.items.isEmpty() ? matched.itemsCount.value_or(0) : matched.items.size();
    figures.subtotal = matched.subtotal;
    figures.tax = matched.taxAmount;
    figures.discount = matched.discountAmount;
    figures.delivery = matched.deliveryFee;
    figures.known = true;
}

// The figures of the cart; a cart that joins the table's running bill is
// paid with that bill.
void PaymentDialog::_takeCartFigures(const QList<RestaurantCartItem> &cart, double amount, SummaryFigures &figures)
{
    figures.items = cart.size();
    figures.subtotal = _pos.subtotal();
    figures.tax = _pos.tax();
    figures.discount = _pos.discountAmount();
    figures.delivery = _pos.deliveryFee.value();
    figures.known = true;
    // A cart that joins the table's running bill is paid with that bill:
    // its figures count too, or, when the list's copy lacks them, the
    // amount is split by the tax rate.
    const auto table = _pos.currentSelectedTable();
    // Whether the running bill is part of the payment is told by the amount. With a cart of 200
    // and a running bill of 350, an amount of 550 differs from the cart's total and both are
    // added; an amount of 200 does not, and the cart stands alone. Half a paisa of difference is
    // put down to floating point. An order being edited is left out, as is any type but dine-in.
    if (const auto running = table ? _pos.runningOrderOf(*table) : std::nullopt;
        running && _pos.orderType.value() == OrderType::dineIn && !_pos.editingOrder.value()
        && std::abs(amount - _pos.totalAmount()) >= 0.005) {
        figures.items += running->items.isEmpty() ? running->itemsCount.value_or(0) : running->items.size();
        figures.subtotal += running->subtotal;
        figures.tax += running->taxAmount;
        figures.discount += running->discountAmount;
        // When the running bill's own figures do not add up, the sums above are not relied on and
        // _summaryFigures() splits the amount instead.
        figures.known = running->total > 0 && running->chargesAddUp();
    }
}

void PaymentDialog::_completeStripCharges(RestaurantOrder order)
{
    // Noted before the request goes out, and before the order is moved into it and its id can no
    // longer be read.
    _stripOrderRequested = order.id.trimmed();
    QCoro::connect(ReceiptPreviewDialog::withOwnCharges(_pos, std::move(order)), this, [this](RestaurantOrder completed) {
        // An answer after success has no strip to fill, and one that still does not add up would
        // bring _rebuild() no further. The id stays noted, so the same order is not asked for
        // again.
        if (_checkout->succeeded() || !completed.chargesAddUp())
            return;
        // Stored before the rebuild, which finds it by its id in _takeOrderFigures() and shows the
        // full charges.
        _stripOrder = std::move(completed);
        _rebuild();
    });
}

QStringList PaymentDialog::summaryTexts() const
{
    QStringList out;
    if (!_summary)
        return out;
    // Only direct children are wanted: each figure is a widget placed straight into the strip,
    // with its rule beside it.
    for (auto *item : _summary->findChildren<QWidget *>(QStringLiteral("miniSummaryItem"), Qt::FindDirectChildrenOnly))
        out.append(item->property("summaryText").toString());
    return out;
}

// The tab of a payment that was sent and got no answer, looked up for the order paid by its id or,
// without one, for the cart. Empty means that nothing binds the choice of method.
QString PaymentDialog::_pendingMethodTab() const
{
    const std::optional<QString> pending = _pos.pendingPaymentMethod(_checkout->payingOrderId());
    if (!pending)
        return {};
    // The pending method may be written in another case, such as "upi". The tab's own spelling is
    // returned, so callers can compare it exactly with the checkout's method.
    for (auto *tab : _tabButtons)
        if (tab->property("method").toString().compare(*pending, Qt::CaseInsensitive) == 0)
            return tab->property("method").toString();
    // A pending method without a tab holds none; otherwise _rebuildTabs() would disable them all.
    return {};
}

void PaymentDialog::_rebuildTabs()
{
    const QString held = _pendingMethodTab();
    // Moves the choice to the held method first. selectMethod() accepts it because it equals the
    // held one, and the rebuild it sets off finds the two equal, so this goes round once. That
    // inner pass has done the tabs, hence the return.
    if (!held.isEmpty() && _checkout->method() != held) {
        selectMethod(held); // comes back here through changed()
        return;
    }
    for (auto *tab : _tabButtons) {
        const QString method = tab->property("method").toString();
        // With a held method the other tabs are disabled as well as refused in selectMethod(), so
        // the limit can be seen.
        tab->setEnabled(held.isEmpty() || method == held);
        const qreal target = method == _checkout->method() ? 1.0 : 0.0;
        // The look moves between light and the primary gradient over 180 ms.
        billing::animateTo(tab, "selectedness", target, 180, [tab, method](qreal t) {
            // The icon and text colour follow the same value as the background, so they stay
            // readable at each step from light to filled.
            const QColor ink = billing::mix(Theme::color(Theme::kTextSecondary), Theme::color(Theme::kWhite), t);
            static_cast<MethodTab *>(tab)->setSelectedness(t);
            auto *icon = tab->findChild<QLabel *>(QStringLiteral("tabIcon"));
            auto *text = tab->findChild<QLabel *>(QStringLiteral("tabLabel"));
            icon->setPixmap(billing::methodPixmap(method, ink, 22));
            // A font weight is switched, not blended, so it changes halfway through the move.
            text->setFont(ui::font(ui::TextRole::label, t >= 0.5 ? QFont::ExtraBold : QFont::DemiBold));
            setTextColor(text, ink);
        });
    }
}

void PaymentDialog::_rebuildFooter()
{
    // A short cash tender cannot close the bill: the status box says by how much.
    const bool processing = _checkout->isProcessing();
    // Only cash can be short: the text in the cash field has no bearing on a UPI or Due payment.
    const bool shortCash = _checkout->method() == QStringLiteral("Cash") && isShort();
    _confirm->setEnabled(!processing && !shortCash);
    // The action button fades while the payment cannot be confirmed.
    // No closing while a payment is on its way.
    _cancel->setEnabled(!processing);
    _close->setEnabled(!processing);
    _confirmSpinner->setVisible(processing);
    _confirmIcon->setVisible(!processing);
    // The order of these cases matters. Processing hides every other state, and a pending bill
    // comes before the chosen method because the next press finishes that bill whichever tab is
    // lit.
    if (processing)
        _confirmLabel->setText(QStringLiteral("Processing..."));
    else if (_pos.pendingPaymentMethod(_checkout->payingOrderId()))
        // The last bill got no answer and may be booked: the next press sends
        // that same bill again (its method and amount), never another.
        _confirmLabel->setText(QStringLiteral("Finish the pending bill"));
    else if (_checkout->method() == QStringLiteral("UPI"))
        _confirmLabel->setText(QStringLiteral("Payment Done"));
    else
        _confirmLabel->setText(QStringLiteral("Complete • ") + Money::amount(_lastAmountToPay));
}

// ---- Confirmation -----------------------------------------------------------------------

QCoro::Task<void> PaymentDialog::confirm()
{
    // Stops a second press, or a call from elsewhere, from sending the same bill twice; the
    // disabled button alone would not stop a direct call.
    if (_checkout->isProcessing() || _checkout->succeeded())
        co_return;
    // The rights are asked again: they may have been withdrawn since the
    // dialog opened (a refusal brings the news and reads them again).
    if (!AccessRoads::mayTakePayment(_session, this))
        co_return;
    // 1. The amount recorded is the amount to pay; what was tendered only
    //    gives the change.
    const QString method = _checkout->method();
    // Fixed here for the whole settlement. The request and a later notePlacedOrder() use this
    // value, even if the stores change while the answer is awaited.
    const double amount = amountToPay();
    const double tendered = tenderedAmount();
    // Checked again although the button is disabled then, since confirm() can be called without
    // it.
    if (method == QStringLiteral("Cash") && isShort())
        co_return;
    if (method == QStringLiteral("Due") && !_checkout->dueHasCustomer()) {
        notice::error(QStringLiteral("Choose the customer before putting the bill on Due."));
        co_return;
    }
    QString dueCustomer = dueCustomerName().trimmed();
    // A name like "Guest" would not tell whose due it is, so the phone number is recorded in its
    // place.
    if (PaymentCheckout::isWalkIn(dueCustomer))
        dueCustomer = dueCustomerPhone().trimmed();
    // 2. The cart's lines as they are now.
    SettlementRequest request{.method = method,
                              .amount = amount,
                              .change = method == QStringLiteral("Cash") ? qMax(0.0, tendered - amount) : 0.0,
                              .dueCustomer = dueCustomer,
                              .lines = _pos.cartItems.value(),
                              .orderId = payingOrderId(),
                              .placed = _checkout->placedOrder()};
    // 3. Busy until the answer is in: no second payment, no closing.
    _checkout->setProcessing(true);
    // With 350 to pay and 500 tendered in cash, the request carries an amount of 350 and a change
    // of 150. The answer may say several things at once, and the order below matters: a placed
    // order and then a changed bill are noted while processing is still on, so the rebuilds they
    // cause keep Confirm disabled. A changed bill comes second because its total must replace the
    // amount set with the placed order. Last, succeed() ends processing itself, and any other
    // result ends it here so that the user can try again.
    co_await awaitableConnect(settlePayment(_pos, _kitchen, std::move(request)), this,
                              [this, amount](Settlement settled) {
                                  if (settled.placed)
                                      _checkout->notePlacedOrder(std::move(*settled.placed), amount);
                                  if (settled.changedBill)
                                      _checkout->noteChangedBill(std::move(*settled.changedBill));
                                  if (settled.paid)
                                      _checkout->succeed(std::move(settled.outcome));
                                  else
                                      _checkout->setProcessing(false);
                              });
}

// ---- Success view -------------------------------------------------------------------------

void PaymentDialog::_showSuccess()
{
    // The view is made on the first call only, and the form is hidden, not deleted. Later changes
    // reach just the refresh below, so the buttons are not connected twice.
    if (!_success) {
        _form->hide();
        _success = new PaymentSuccessView(_checkout, card());
        connect(_success, &PaymentSuccessView::closeClicked, this, [this] { done(QDialog::Accepted); });
        connect(_success, &PaymentSuccessView::printClicked, this, [this] { printReceipt(); });
        cardLayout()->addWidget(_success);
    }
    _success->refresh();
    _success->show();
    _placeDialogCard();
}

QStringList PaymentDialog::successTexts() const
{
    return _success ? _success->texts() : QStringList();
}

QCoro::Task<void> PaymentDialog::printReceipt()
{
    // The lines come from the payment's outcome, then from the completed order, and last from the
    // backend. The cart is not asked, as it may hold something else by now.
    const CheckoutOutcome &outcome = _checkout->outcome();
    std::optional<RestaurantOrder> order = outcome.completedOrder;
    QList<RestaurantCartItem> lines = outcome.paidItems;
    if (lines.isEmpty() && order)
        lines = order->items;
    // An order paid by its id whose list copy has no lines: its lines as the
    // backend holds them, never the cart's.
    const std::optional<qint64> paidOrderId = outcome.paidOrderId;
    if (lines.isEmpty() && paidOrderId) {
        // Disabled during the fetch, so a second press does not open a second receipt.
        QPushButton *print = _success ? _success->printButton() : nullptr;
        if (print)
            print->setEnabled(false);
        // The order and lines are captured by value, since the handler fills in its own copies
        // when the answer comes.
        co_await awaitableConnect(
            _pos.fetchOrderDetailApi(*paidOrderId), this,
            [this, print, order, lines, paidOrderId](const Result<Json> &detail) mutable {
                // Done before the answer is looked at, so the button comes back after a failed
                // fetch as well.
                if (print)
                    print->setEnabled(true);
                if (detail && detail->is_object()) {
                    try {
                        const RestaurantOrder loaded = RestaurantOrder::fromJson(*detail);
                        // Lines are taken only from an answer that carries the id that was paid;
                        // another order's lines would print a wrong receipt.
                        if (JsonReader::parseInteger(loaded.id.trimmed()) == paidOrderId) {
                            // An order already known from the outcome is kept, and just its lines
                            // are filled in from the answer.
                            if (!order)
                                order = loaded;
                            lines = loaded.items;
                        }
                    } catch (const std::exception &error) {
                        qDebug().noquote() << QStringLiteral("Error reading the paid order: ") +
                                                  QString::fromUtf8(error.what());
                    }
                }
                // Also reached when the fetch or the reading failed: the receipt then opens with
                // what was known, or _openReceipt() reports that no order was identified.
                _openReceipt(order, lines);
            });
        co_return;
    }
    _openReceipt(order, lines);
}

void PaymentDialog::_openReceipt(const std::optional<RestaurantOrder> &order, const QList<RestaurantCartItem> &lines)
{
    // Only the order that was paid: a receipt of another order of the list
    // would be a wrong receipt.
    if (!order) {
        notice::error(QStringLiteral("Receipt not printed: the paid order could not be identified."));
        return;
    }
    // The widget this dialog was opened over also carries the receipt, as this dialog closes
    // first. The guarded copy turns null if that widget is destroyed meanwhile.
    QPointer<QWidget> context = _context;
    done(QDialog::Accepted);
    ReceiptPreviewDialog::show(context, {_pos, _kitchen, _session}, {.isKot = false, .order = *order, .items = lines, .kotNumber = std::nullopt});
}

// ---- UPI QR data ----------------------------------------------------------------------------

void PaymentDialog::_fetchUpiQrIfNeeded(double amount)
{
    // The backend's code of the order is kept; a link made on the terminal
    // follows the amount to pay.
    if (_checkout->upiQrData() && !_checkout->upiLinkAmount())
        return;
    const std::optional<qint64> orderId = payingOrderId();
    const auto restaurant = _session.currentRestaurant.value();
    // The default payee is used only when no restaurant is loaded. A restaurant with an empty UPI
    // id keeps it empty, which ends in "UPI not configured" and not in another payee's code.
    const QString payee = restaurant ? restaurant->upiId : AppSettings::defaultPayeeUpiId();
    const QString name = restaurant ? restaurant->name : QStringLiteral("Restaurant");
    const auto &linkAmount = _checkout->upiLinkAmount();
    // The backend can be asked only about an order with an id. It is not asked when the terminal's
    // link already stands for this amount: a link for 350 is kept at 350, but a bill grown to 420
    // asks again. A cart goes straight to the terminal's own link.
    if (orderId && !(linkAmount && PaymentCheckout::roundedTo(*linkAmount, 2) == PaymentCheckout::roundedTo(amount, 2))) {
        // The amount, payee and name are captured as they were when asked, so the code is checked
        // against what the request was for.
        QCoro::connect(_pos.upiCode(*orderId), this,
                       [this, orderId = *orderId, amount, payee, name](const Result<UpiCode> &code) {
                           if (!code)
                               return;
                           // The backend's code is shown only when it asks for this
                           // amount, to this restaurant; otherwise the terminal's own link is.
                           if (const auto link = PaymentCheckout::checkedUpiLink(code->qrString, amount, payee)) {
                               // No link amount marks this as the backend's code;
                               // _refreshUpiLink() and the check at the top of
                               // _fetchUpiQrIfNeeded() go by that mark.
                               _checkout->setUpiCode(*link, code->upiId, std::nullopt);
                               return;
                           }
                           qDebug().noquote() << QStringLiteral("UPI code of order %1 is not for %2 to this restaurant; "
                                                                "showing the terminal's own link")
                                                     .arg(orderId)
                                                     .arg(Money::amount(amount));
                           _showOwnUpiLink(amount, payee, name);
                       });
        return;
    }
    _showOwnUpiLink(amount, payee, name);
}

void PaymentDialog::_showOwnUpiLink(double amount, const QString &payee, const QString &name)
{
    const auto &linkAmount = _checkout->upiLinkAmount();
    // The link shown is already right. Setting it again would send changed() and rebuild the
    // dialog for nothing.
    if (linkAmount && PaymentCheckout::roundedTo(*linkAmount, 2) == PaymentCheckout::roundedTo(amount, 2))
        return;
    const QString link = upiPaymentLink(payee, name, amount);
    if (link.isEmpty()) {
        // No payee: no code that would send the money nowhere.
        _checkout->setUpiCode(std::nullopt, QStringLiteral("UPI not configured"), std::nullopt);
    } else {
        // The amount is stored beside the link, so that a later rebuild can tell when the link no
        // longer fits the bill.
        _checkout->setUpiCode(link, payee.trimmed(), amount);
    }
}

void PaymentDialog::_refreshUpiLink()
{
    const auto &linkAmount = _checkout->upiLinkAmount();
    // Without a link amount there is nothing to renew: either UPI has not been chosen yet or the
    // code is the backend's. Amounts are compared rounded to paise, so floating point noise causes
    // no new request.
    if (linkAmount && PaymentCheckout::roundedTo(*linkAmount, 2) != PaymentCheckout::roundedTo(_lastAmountToPay, 2))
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
    // A window 400 wide gives a card of 368; from 592 upwards it stays at 560.
    const int cardW = qMax(0, qMin(kMaxWidth, w - 2 * kSideGap));
    frame->setFixedWidth(cardW);
    int wanted = 0;
    // The height follows whichever view is showing. Both are measured at the card's width where
    // the layout supports it, because wrapped text grows taller as the card gets narrower.
    if (_checkout->succeeded() && _success) {
        wanted = _success->layout()->hasHeightForWidth() ? _success->layout()->heightForWidth(cardW)
                                                         : _success->sizeHint().height();
    } else if (_scrollContent) {
        const int inner = cardW - 2; // the card's border
        QLayout *content = _scrollContent->layout();
        if (_panes && _panes->layout()) {
            // Layouts cache their size hints. Without dropping them from the inside out, the
            // height would still be that of the pane before the change.
            _panes->layout()->invalidate();
            _panes->updateGeometry();
        }
        content->invalidate();
        const int contentH = content->hasHeightForWidth() ? content->heightForWidth(inner)
                                                          : content->sizeHint().height();
        // The scroll area cannot be asked for this height, as it would settle for less and scroll.
        // The content and the footer are measured on their own and added up.
        wanted = contentH + 1 + _footer->sizeHint().height() + 2;
    }
    // In a window 600 high the card gets at most 552, leaving 24 above and below; the form scrolls
    // if it needs more.
    const int cardH = qMax(0, qMin(wanted, h - 2 * kTopGap));
    // The top edge is fixed once per window size, so the card does not jump up and down when a tab
    // with a taller or shorter pane is chosen. A negative value means it has not been placed yet.
    if (_cardTop < 0 || _cardTopFor != size()) {
        _cardTop = (h - cardH) / 2;
        _cardTopFor = size();
    }
    // The kept top gives way only when the card would pass the lower gap. In a window 800 high, a
    // card of 500 starts at 150; grown to 600 it stays at 150, and at 700 it moves up to 76.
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
    // Placed again after the base class has handled the show, so that this geometry is the one
    // that stays.
    _placeDialogCard();
}

void PaymentDialog::done(int result)
{
    // Closing now would leave the answer of a running payment without a dialog to show it.
    // succeed() and setProcessing(false) open the way again.
    if (_checkout->isProcessing())
        return;
    OverlayDialog::done(result);
}

bool PaymentDialog::eventFilter(QObject *watched, QEvent *event)
{
    // The base class goes first and its verdict is returned unchanged; the card is only placed
    // anew after a resize of a watched object.
    const bool handled = OverlayDialog::eventFilter(watched, event);
    if (event->type() == QEvent::Resize)
        _placeDialogCard();
    return handled;
}

} // namespace dinevo
