// The dashboard's "Today's Orders" section, its order cards and the order
// detail dialog.

#include "restaurant/views/dashboard/restaurant_dashboard_view.h"

#include "platform/get.h"
#include "platform/theme.h"
#include "restaurant/controllers/restaurant_controller.h"
#include "restaurant/views/dashboard/restaurant_dashboard_widgets.h"
#include "restaurant/views/orders/live_billing_bridge.h"
#include "restaurant/utils/restaurant_snackbar.h"
#include "widgets/elided_label.h"
#include "widgets/overlay_dialog.h"
#include "widgets/spinner_ring.h"

#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace dinevo {

using namespace detail;

namespace {

QColor panelTone(bool dark)
{
    return dark ? QColor(0xFF0F172A) : QColor(0xFFF8FAFC);
}
QColor borderTone(bool dark)
{
    return dark ? QColor(0xFF334155) : QColor(Theme::kBorder);
}

struct StatusPillLook {
    QString label;
    DashGlyph glyph;
    QRgb fg;
    QRgb bg;
};

StatusPillLook statusLook(const QString &word)
{
    if (word == QLatin1String("paid") || word == QLatin1String("completed"))
        return {QStringLiteral("Paid"), DashGlyph::checkCircle, 0xFF15803D, 0xFFECFDF5};
    if (word == QLatin1String("ready"))
        return {QStringLiteral("Ready"), DashGlyph::bell, 0xFF2563EB, 0xFFEFF6FF};
    if (word == QLatin1String("served"))
        return {QStringLiteral("Served"), DashGlyph::doubleCheck, 0xFF0D9488, 0xFFF0FDFA};
    if (word == QLatin1String("canceled") || word == QLatin1String("cancelled"))
        return {QStringLiteral("Cancelled"), DashGlyph::cancel, 0xFFE11D48, 0xFFFFF1F2};
    if (word == QLatin1String("kot"))
        return {QStringLiteral("KOT"), DashGlyph::kitchen, 0xFFD97706, 0xFFFFFBEB};
    return {word.toUpper(), DashGlyph::clock, 0xFFD97706, 0xFFFFFBEB};
}

QString typeLabel(OrderType type)
{
    switch (type) {
    case OrderType::takeaway:
        return QStringLiteral("Takeaway");
    case OrderType::delivery:
        return QStringLiteral("Delivery");
    case OrderType::dineIn:
        break;
    }
    return QStringLiteral("Dine In");
}

DashGlyph typeGlyph(OrderType type)
{
    switch (type) {
    case OrderType::takeaway:
        return DashGlyph::bag;
    case OrderType::delivery:
        return DashGlyph::scooter;
    case OrderType::dineIn:
        break;
    }
    return DashGlyph::restaurant;
}

// The table avatar: a small circle on the primary gradient.
class TableAvatar : public QWidget {
public:
    explicit TableAvatar(const RestaurantOrder &order) : _type(order.orderType)
    {
        setObjectName(QStringLiteral("tableAvatar"));
        setFixedSize(38, 38);
        if (_type == OrderType::dineIn)
            _text = tableAvatarText(order.tableCode);
        setProperty("text", _text);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Theme::brandGradient(QRectF(rect())));
        p.drawEllipse(QRectF(rect()));
        if (_type == OrderType::dineIn) {
            p.setPen(Qt::white);
            p.setFont(Theme::font(_text.size() > 3 ? 10.5 : 12, QFont::ExtraBold));
            p.drawText(rect(), Qt::AlignCenter, _text);
        } else {
            const QPixmap icon = dashGlyph(_type == OrderType::takeaway ? DashGlyph::bag : DashGlyph::scooter,
                                           Qt::white, 18, 2.0);
            p.drawPixmap(QPoint((width() - 18) / 2, (height() - 18) / 2), icon);
        }
    }

private:
    OrderType _type;
    QString _text;
};

} // namespace

QWidget *RestaurantDashboardView::_buildOrderInfoBox(DashGlyph glyph, bool dark, const QString &label,
                                                    const QString &value)
{
    auto *box = new QFrame;
    box->setObjectName(QStringLiteral("orderInfoBox"));
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("QFrame#orderInfoBox { background: %1; border-radius: 14px; }")
                           .arg(Theme::css(panelTone(dark))));
    auto *col = new QVBoxLayout(box);
    col->setContentsMargins(10, 8, 10, 8);
    col->setSpacing(3);
    auto *top = new QHBoxLayout;
    top->setSpacing(5);
    top->addWidget(glyphLabel(glyph, mutedTone(dark), 13));
    top->addWidget(textLabel(label, 10.5, QFont::DemiBold, mutedTone(dark)), 1);
    col->addLayout(top);
    auto *valueLabel = textLabel(value, 13, QFont::Bold, textTone(dark));
    valueLabel->setObjectName(QStringLiteral("infoValue"));
    col->addWidget(sidewaysScroller(valueLabel));
    return box;
}

QWidget *RestaurantDashboardView::_buildDashboardPaymentBadge(const RestaurantOrder &order, bool)
{
    const bool paid = orderIsPaid(order);
    const QColor colour = paid ? QColor(0xFF10B981) : QColor(0xFFEF4444);
    auto *badge = new QFrame;
    badge->setObjectName(QStringLiteral("paymentBadge"));
    badge->setAttribute(Qt::WA_StyledBackground);
    badge->setStyleSheet(QStringLiteral("QFrame#paymentBadge { background: %1; border: 1px solid %2;"
                                        " border-radius: 9px; }")
                             .arg(Theme::css(colour.rgba(), 0.12), Theme::css(colour)));
    auto *row = new QHBoxLayout(badge);
    row->setContentsMargins(7, 2, 8, 2);
    row->setSpacing(4);
    auto *dot = new QFrame;
    dot->setFixedSize(6, 6);
    dot->setStyleSheet(QStringLiteral("background: %1; border-radius: 3px; border: none;").arg(Theme::css(colour)));
    row->addWidget(dot);
    auto *text = textLabel(paymentBadgeText(order), 10, QFont::ExtraBold, colour);
    text->setObjectName(QStringLiteral("paymentBadgeText"));
    text->setStyleSheet(QStringLiteral("border: none; background: transparent;"));
    row->addWidget(text);
    badge->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return badge;
}

QWidget *RestaurantDashboardView::_buildTableAvatar(const RestaurantOrder &order)
{
    return new TableAvatar(order);
}

namespace {

QWidget *bodyBox(bool dark)
{
    auto *box = new SurfaceCard(dark, 20);
    box->setShadow(false);
    box->setObjectName(QStringLiteral("ordersStateBox"));
    box->setMinimumHeight(150);
    return box;
}

} // namespace

// ---- Openers ----------------------------------------------------------------------------------------

namespace {

DashboardOpeners &openersStore()
{
    static DashboardOpeners openers;
    return openers;
}

DashboardOpeners defaultOpeners()
{
    DashboardOpeners openers;
    // The billing surfaces are opened the way every live screen opens them.
    openers.paymentDialog = [](QWidget *context, std::optional<qint64> id, double amount, const QString &number) {
        LiveBillingBridge::openPaymentDialog(
            context, PaymentDialogRequest{.existingOrderId = id, .customAmount = amount, .customOrderNumber = number});
    };
    openers.receiptPreview = [](QWidget *context, const RestaurantOrder &order) {
        // receipt mode, the order's own lines, no KOT number
        LiveBillingBridge::openReceiptPreview(context, ReceiptPreviewRequest{.isKot = false, .order = order});
    };
    return openers;
}

} // namespace

DashboardOpeners &DashboardOpeners::current()
{
    DashboardOpeners &openers = openersStore();
    if (!openers.paymentDialog || !openers.receiptPreview) {
        const DashboardOpeners defaults = defaultOpeners();
        if (!openers.paymentDialog)
            openers.paymentDialog = defaults.paymentDialog;
        if (!openers.receiptPreview)
            openers.receiptPreview = defaults.receiptPreview;
    }
    return openers;
}

void DashboardOpeners::reset()
{
    openersStore() = defaultOpeners();
}

// ---- Section ----------------------------------------------------------------------------------------

QWidget *RestaurantDashboardView::_buildTodayOrderList(RestaurantController *, bool dark)
{
    _ordersSection = new QWidget;
    _ordersSection->setObjectName(QStringLiteral("dashboardOrders"));
    auto *col = new QVBoxLayout(_ordersSection);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(6);
    auto *header = new QHBoxLayout;
    _ordersBadge = textLabel(QStringLiteral("0 Total"), 11, QFont::ExtraBold, QColor(Theme::kPrimary));
    _ordersBadge->setObjectName(QStringLiteral("ordersTotalBadge"));
    _ordersBadge->setContentsMargins(8, 2, 8, 2);
    _ordersBadge->setStyleSheet(
        QStringLiteral("background: %1; border-radius: 9px;").arg(Theme::css(Theme::kPrimary, 0.12)));
    header->addWidget(_buildPointedHeadingCard(dark, QStringLiteral("Today's Orders"), _ordersBadge), 0,
                      Qt::AlignLeft | Qt::AlignBottom);
    header->addStretch(1);
    auto *viewAll = gradientButton(QStringLiteral("View All Orders"), std::nullopt, 36, 18);
    viewAll->setObjectName(QStringLiteral("viewAllOrders"));
    header->addWidget(viewAll, 0, Qt::AlignBottom);
    col->addLayout(header);
    _ordersBody = new QWidget;
    _ordersBody->setObjectName(QStringLiteral("ordersBody"));
    auto *body = new QVBoxLayout(_ordersBody);
    body->setContentsMargins(0, 0, 0, 0);
    col->addWidget(_ordersBody);

    QPointer<RestaurantDashboardView> self(this);
    connect(viewAll, &QPushButton::clicked, this, [self] {
        if (!self || !self->_controller)
            return;
        // The host shows its own orders register for tab 3 (the main shell
        // selects its Orders page).
        self->_controller->openSubViewId = std::nullopt;
        self->_controller->mainNavIndex = 3;
    });
    return _ordersSection;
}

void RestaurantDashboardView::_fillOrders()
{
    const int w = contentWidth();
    _orderCols = orderColumns(w);
    const QList<RestaurantOrder> orders = _controller ? _controller->orders.value() : QList<RestaurantOrder>();
    const bool loading = _controller && _controller->isDashboardLoading.value();
    _ordersBadge->setText(QStringLiteral("%1 Total").arg(orders.size()));

    auto *body = static_cast<QVBoxLayout *>(_ordersBody->layout());
    while (QLayoutItem *item = body->takeAt(0)) {
        if (QWidget *old = item->widget()) {
            old->hide();
            old->deleteLater();
        }
        delete item;
    }

    if (orders.isEmpty()) {
        QWidget *box = bodyBox(_dark);
        auto *c = new QVBoxLayout(box);
        c->setContentsMargins(20, 26, 20, 26);
        c->setSpacing(10);
        c->setAlignment(Qt::AlignCenter);
        if (loading) {
            box->setProperty("state", QStringLiteral("loading"));
            c->addWidget(new SpinnerRing(QColor(Theme::kPrimary), 22, 2.4), 0, Qt::AlignHCenter);
            auto *text = textLabel(QStringLiteral("Fetching today's live orders..."), 13, QFont::DemiBold,
                                   mutedTone(_dark));
            c->addWidget(text, 0, Qt::AlignHCenter);
        } else {
            box->setProperty("state", QStringLiteral("empty"));
            auto *disc = new QLabel;
            disc->setFixedSize(56, 56);
            disc->setAlignment(Qt::AlignCenter);
            disc->setPixmap(dashGlyph(DashGlyph::receipt, QColor(Theme::kTextMuted), 26));
            disc->setStyleSheet(QStringLiteral("background: %1; border-radius: 28px;")
                                    .arg(Theme::css(_dark ? 0xFF334155 : 0xFFF1F5F9)));
            c->addWidget(disc, 0, Qt::AlignHCenter);
            c->addWidget(textLabel(QStringLiteral("No orders placed today"), 15, QFont::Bold, textTone(_dark)), 0,
                         Qt::AlignHCenter);
            auto *hint = textLabel(
                QStringLiteral("Live orders placed via POS or QR ordering will appear here in real-time."), 12.5,
                QFont::Medium, mutedTone(_dark));
            hint->setAlignment(Qt::AlignCenter);
            hint->setWordWrap(true);
            c->addWidget(hint);
        }
        body->addWidget(box);
        box->show();
        return;
    }

    auto *grid = new QWidget;
    grid->setObjectName(QStringLiteral("ordersGrid"));
    grid->setProperty("columns", _orderCols);
    auto *g = new QGridLayout(grid);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(14);
    g->setVerticalSpacing(14);
    const int shown = int(qMin<qsizetype>(6, orders.size()));
    for (int i = 0; i < shown; ++i)
        g->addWidget(_buildOrderCard(orders[i], _dark), i / _orderCols, i % _orderCols, Qt::AlignTop);
    for (int c = 0; c < _orderCols; ++c)
        g->setColumnStretch(c, 1);
    body->addWidget(grid);
    grid->show();
}

QWidget *RestaurantDashboardView::_buildOrderCard(const RestaurantOrder &order, bool dark)
{
    auto *card = new SurfaceCard(dark, 18);
    card->setObjectName(QStringLiteral("dashboardOrderCard"));
    card->setProperty("orderNumber", order.orderNumber);
    card->setMinimumWidth(0);
    auto *col = new QVBoxLayout(card);
    col->setContentsMargins(14, 14, 14, 16);
    col->setSpacing(10);

    // header line
    auto *header = new QHBoxLayout;
    header->setSpacing(10);
    header->addWidget(_buildTableAvatar(order));
    auto *name = new ElidedLabel(order.customerName.isEmpty() ? QStringLiteral("Walk-in Guest") : order.customerName);
    name->setObjectName(QStringLiteral("orderCustomer"));
    name->setFont(Theme::font(14, QFont::Bold));
    name->setColor(textTone(dark));
    header->addWidget(name, 1);
    const StatusPillLook look = statusLook(orderStatusWord(order));
    auto *status = pill(look.label, QColor(look.fg), QColor(look.bg), 10.5, QFont::Bold, look.glyph);
    status->setProperty("statusPill", true);
    header->addWidget(status);
    col->addLayout(header);

    // type and time
    auto *boxes = new QHBoxLayout;
    boxes->setSpacing(8);
    boxes->addWidget(_buildOrderInfoBox(typeGlyph(order.orderType), dark, QStringLiteral("Type"), typeLabel(order.orderType)), 1);
    boxes->addWidget(_buildOrderInfoBox(DashGlyph::calendar, dark, QStringLiteral("Order Time"),
                             QLocale(QLocale::English, QLocale::UnitedStates)
                                 .toString(order.dateTime, QStringLiteral("hh:mm AP"))),
                     1);
    col->addLayout(boxes);

    // main line
    auto *main = new QHBoxLayout;
    main->setSpacing(10);
    auto *left = new QVBoxLayout;
    left->setSpacing(2);
    auto *number = new ElidedLabel(order.orderNumber);
    number->setObjectName(QStringLiteral("orderNumber"));
    number->setFont(Theme::font(14, QFont::ExtraBold));
    number->setColor(textTone(dark));
    left->addWidget(number);
    auto *summary = new ElidedLabel(orderSummaryLine(order));
    summary->setObjectName(QStringLiteral("orderSummary"));
    summary->setFont(Theme::font(11.5, QFont::Medium));
    summary->setColor(mutedTone(dark));
    left->addWidget(summary);
    main->addLayout(left, 1);
    auto *right = new QVBoxLayout;
    right->setSpacing(3);
    auto *total = textLabel(rupeeAmountText(order.total), 15, QFont::ExtraBold, textTone(dark));
    total->setObjectName(QStringLiteral("orderTotal"));
    right->addWidget(total, 0, Qt::AlignRight);
    right->addWidget(_buildDashboardPaymentBadge(order, dark), 0, Qt::AlignRight);
    main->addLayout(right);
    col->addLayout(main);

    // items strip
    if (!order.items.isEmpty()) {
        auto *strip = new QWidget;
        strip->setObjectName(QStringLiteral("orderItemsStrip"));
        strip->setAttribute(Qt::WA_TranslucentBackground);
        auto *row = new QHBoxLayout(strip);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(6);
        for (const auto &line : order.items) {
            auto *chip = new QFrame;
            chip->setObjectName(QStringLiteral("orderItemChip"));
            chip->setAttribute(Qt::WA_StyledBackground);
            chip->setStyleSheet(QStringLiteral("QFrame#orderItemChip { background: %1; border: 1px solid %2;"
                                               " border-radius: 10px; }")
                                    .arg(Theme::css(panelTone(dark)), Theme::css(borderTone(dark))));
            auto *c = new QHBoxLayout(chip);
            c->setContentsMargins(8, 3, 9, 3);
            c->setSpacing(4);
            auto *qty = textLabel(QStringLiteral("%1x").arg(line.quantity), 11, QFont::ExtraBold, textTone(dark));
            auto *itemName = textLabel(line.menuItem.name, 11, QFont::Medium, mutedTone(dark));
            itemName->setObjectName(QStringLiteral("chipName"));
            c->addWidget(qty);
            c->addWidget(itemName);
            row->addWidget(chip);
        }
        row->addStretch(1);
        col->addWidget(sidewaysScroller(strip));
    }

    // actions
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    auto *details = greyButton(QStringLiteral("View details"), DashGlyph::info, dark, 38, 12);
    details->setObjectName(QStringLiteral("orderViewDetails"));
    buttons->addWidget(details, 1);
    const bool paid = orderIsPaid(order);
    auto *action = gradientButton(paid ? QStringLiteral("Receipt") : QStringLiteral("Mark Paid"),
                                  paid ? DashGlyph::receipt : DashGlyph::payment, 38, 12);
    action->setObjectName(QStringLiteral("orderPrimaryAction"));
    buttons->addWidget(action, 1);
    col->addLayout(buttons);

    QPointer<RestaurantDashboardView> self(this);
    connect(details, &QPushButton::clicked, this, [self, order, dark] {
        if (self)
            _showOrderReceiptModal(self, order, dark);
    });
    connect(action, &QPushButton::clicked, this, [self, order, paid] {
        if (!self)
            return;
        if (paid)
            _showReceiptModal(self, order);
        else
            _showDashboardMarkPaidDialog(self, order);
    });
    return card;
}

// ---- Actions ----------------------------------------------------------------------------------------

void RestaurantDashboardView::_showReceiptModal(QWidget *context, const RestaurantOrder &order)
{
    DashboardOpeners::current().receiptPreview(context, order);
}

void RestaurantDashboardView::_showDashboardMarkPaidDialog(QWidget *context, const RestaurantOrder &order)
{
    const auto orderId = markPaidOrderId(order.id);
    if (!orderId || *orderId <= 0) {
        // Without a backend id the payment dialog would settle the cart in
        // hand (or the selected table's order) instead of this order.
        RestaurantSnackbar::error(QStringLiteral("Cannot take payment: order ") + order.orderNumber +
                                  QStringLiteral(" has no backend id"));
        return;
    }
    DashboardOpeners::current().paymentDialog(context, orderId, order.total, order.orderNumber);
}

QWidget *RestaurantDashboardView::_buildDetailField(DashGlyph glyph, bool dark, const QString &label,
                                                  const QString &value)
{
    auto *field = new QWidget;
    field->setObjectName(QStringLiteral("detailField"));
    field->setProperty("label", label);
    auto *row = new QHBoxLayout(field);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(glyphLabel(glyph, mutedTone(dark), 16), 0, Qt::AlignTop);
    auto *col = new QVBoxLayout;
    col->setSpacing(2);
    col->addWidget(textLabel(label, 9.5, QFont::Bold, mutedTone(dark)));
    auto *valueLabel = textLabel(value, 12.5, QFont::Bold, textTone(dark));
    valueLabel->setObjectName(QStringLiteral("detailValue"));
    col->addWidget(sidewaysScroller(valueLabel));
    row->addLayout(col, 1);
    return field;
}

namespace {

QFrame *borderedPanel(bool dark, const QString &name)
{
    auto *panel = new QFrame;
    panel->setObjectName(name);
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border: 1px solid %3; border-radius: 14px; }")
                             .arg(name, Theme::css(panelTone(dark)), Theme::css(borderTone(dark))));
    return panel;
}

QWidget *hLine(bool dark)
{
    auto *line = new QFrame;
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(Theme::css(borderTone(dark))));
    return line;
}

} // namespace

void RestaurantDashboardView::_showOrderReceiptModal(QWidget *context, const RestaurantOrder &order, bool dark)
{
    auto *controller = Get::find<RestaurantController>();
    const OrderDetailTexts t = orderDetailTexts(order, controller);

    OverlayDialog::Options options;
    options.maxCardWidth = 440;
    options.minCardWidth = 300;
    options.radius = 24;
    auto *dialog = new OverlayDialog(context, options);
    dialog->setObjectName(QStringLiteral("dashboardOrderDetail"));

    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("orderDetailContent"));
    auto *col = new QVBoxLayout(content);
    col->setContentsMargins(18, 18, 18, 18);
    col->setSpacing(12);

    // header
    auto *header = new QHBoxLayout;
    header->setSpacing(10);
    auto *mark = new QLabel;
    mark->setFixedSize(42, 42);
    mark->setAlignment(Qt::AlignCenter);
    mark->setPixmap(dashGlyph(DashGlyph::receipt, Qt::white, 22));
    mark->setStyleSheet(QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #3A5463,"
                                       " stop:1 #1A2A31); border-radius: 12px;"));
    header->addWidget(mark);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(1);
    auto *name = new ElidedLabel(t.restaurantName);
    name->setObjectName(QStringLiteral("detailRestaurant"));
    name->setFont(Theme::font(16, QFont::ExtraBold));
    name->setColor(textTone(dark));
    titles->addWidget(name);
    titles->addWidget(textLabel(QStringLiteral("ORDER DETAILS"), 10.5, QFont::Bold, mutedTone(dark)));
    header->addLayout(titles, 1);
    auto *closeCross = new QPushButton;
    closeCross->setObjectName(QStringLiteral("detailCloseCross"));
    closeCross->setFixedSize(34, 34);
    closeCross->setCursor(Qt::PointingHandCursor);
    closeCross->setIcon(QIcon(dashGlyph(DashGlyph::cancel, mutedTone(dark), 18)));
    closeCross->setIconSize(QSize(18, 18));
    closeCross->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: none; border-radius: 17px; }")
                                  .arg(Theme::css(dark ? 0xFF334155 : 0xFFF1F5F9)));
    header->addWidget(closeCross, 0, Qt::AlignTop);
    col->addLayout(header);

    // order strip
    QFrame *strip = borderedPanel(dark, QStringLiteral("detailOrderStrip"));
    auto *stripRowHolder = new QWidget;
    stripRowHolder->setAttribute(Qt::WA_TranslucentBackground);
    auto *stripRow = new QHBoxLayout(stripRowHolder);
    stripRow->setContentsMargins(0, 0, 0, 0);
    stripRow->setSpacing(6);
    auto *orderLabel = textLabel(QStringLiteral("Order ") + order.orderNumber, 13.5, QFont::ExtraBold, textTone(dark));
    orderLabel->setObjectName(QStringLiteral("detailOrderNumber"));
    stripRow->addWidget(orderLabel);
    const auto stripPill = [&](const QString &text, QRgb colour, const char *name) {
        auto *p = pill(text, Qt::white, QColor(colour), 9.5, QFont::ExtraBold);
        p->setProperty("detailPill", QString::fromLatin1(name));
        stripRow->addWidget(p);
    };
    stripPill(t.typeLabel, 0xFF1A2A31, "type");
    stripPill(t.orderStatusWord.toUpper(), 0xFF10B981, "orderStatus");
    stripPill(t.statusWord.toUpper(), 0xFFF59E0B, "status");
    stripRow->addStretch(1);
    auto *stripLayout = new QVBoxLayout(strip);
    stripLayout->setContentsMargins(12, 9, 12, 9);
    stripLayout->addWidget(sidewaysScroller(stripRowHolder));
    col->addWidget(strip);

    // details
    QFrame *details = borderedPanel(dark, QStringLiteral("detailFields"));
    auto *d = new QVBoxLayout(details);
    d->setContentsMargins(12, 10, 12, 10);
    d->setSpacing(8);
    const auto fieldRow = [&](QWidget *a, QWidget *b) {
        auto *row = new QHBoxLayout;
        row->setSpacing(12);
        row->addWidget(a, 1);
        row->addWidget(b, 1);
        d->addLayout(row);
    };
    fieldRow(_buildDetailField(DashGlyph::person, dark, QStringLiteral("CUSTOMER"), t.customer),
             _buildDetailField(DashGlyph::table, dark, QStringLiteral("TABLE CODE"), t.table));
    d->addWidget(hLine(dark));
    fieldRow(_buildDetailField(DashGlyph::people, dark, QStringLiteral("GUESTS (PAX)"), t.guests),
             _buildDetailField(DashGlyph::badge, dark, QStringLiteral("WAITER"), t.waiter));
    d->addWidget(hLine(dark));
    fieldRow(_buildDetailField(DashGlyph::clock, dark, QStringLiteral("DATE & TIME"), t.dateLine),
             _buildDetailField(DashGlyph::basket, dark, QStringLiteral("TOTAL ITEMS"), t.items));
    col->addWidget(details);

    // items
    if (!order.items.isEmpty()) {
        col->addWidget(textLabel(QStringLiteral("ITEMS BREAKDOWN"), 10.5, QFont::Bold, mutedTone(dark)));
        auto *list = new QWidget;
        list->setObjectName(QStringLiteral("detailItems"));
        auto *l = new QVBoxLayout(list);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(6);
        for (const auto &line : order.items) {
            auto *row = new QWidget;
            row->setObjectName(QStringLiteral("detailItemRow"));
            auto *r = new QHBoxLayout(row);
            r->setContentsMargins(0, 0, 0, 0);
            r->setSpacing(10);
            auto *lineName = textLabel(QStringLiteral("%1x %2").arg(line.quantity).arg(line.menuItem.name), 12.5,
                                       QFont::DemiBold, textTone(dark));
            lineName->setObjectName(QStringLiteral("detailItemName"));
            r->addWidget(sidewaysScroller(lineName), 1);
            auto *lineTotal = textLabel(rupeeAmountText(line.totalPrice()), 12.5, QFont::Bold, textTone(dark));
            lineTotal->setObjectName(QStringLiteral("detailItemTotal"));
            r->addWidget(lineTotal);
            l->addWidget(row);
        }
        l->addStretch(1);
        auto *scroll = new QScrollArea;
        scroll->setObjectName(QStringLiteral("detailItemsScroll"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->viewport()->setAutoFillBackground(false);
        scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
        scroll->setWidget(list);
        Theme::enableDragScroll(scroll);
        scroll->setFixedHeight(qMin(180, list->sizeHint().height()));
        col->addWidget(scroll);
        if (order.taxAmount > 0) {
            const auto moneyRow = [&](const QString &label, double amount, const char *name) {
                auto *row = new QHBoxLayout;
                row->addWidget(textLabel(label, 12.5, QFont::Medium, mutedTone(dark)));
                row->addStretch(1);
                auto *value = textLabel(rupeeAmountText(amount), 12.5, QFont::Bold, textTone(dark));
                value->setObjectName(QString::fromLatin1(name));
                row->addWidget(value);
                col->addLayout(row);
            };
            col->addWidget(hLine(dark));
            moneyRow(QStringLiteral("Subtotal"), order.subtotal, "detailSubtotal");
            moneyRow(QStringLiteral("Tax"), order.taxAmount, "detailTax");
        }
    }

    // total panel
    QFrame *totalPanel = borderedPanel(dark, QStringLiteral("detailTotalPanel"));
    auto *tp = new QHBoxLayout(totalPanel);
    tp->setContentsMargins(14, 12, 14, 12);
    auto *tl = new QVBoxLayout;
    tl->setSpacing(2);
    tl->addWidget(textLabel(QStringLiteral("TOTAL AMOUNT"), 11, QFont::Bold, textTone(dark)));
    auto *netBill = textLabel(QStringLiteral("%1 item(s) • Net Bill").arg(t.itemCount), 11, QFont::Medium,
                              mutedTone(dark));
    netBill->setObjectName(QStringLiteral("detailNetBill"));
    tl->addWidget(netBill);
    tp->addLayout(tl, 1);
    auto *totalLabel = textLabel(rupeeAmountText(order.total), 24, QFont::ExtraBold, textTone(dark));
    totalLabel->setObjectName(QStringLiteral("detailTotal"));
    tp->addWidget(totalLabel);
    col->addWidget(totalPanel);

    // buttons
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    auto *close = new QPushButton(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("detailClose"));
    close->setProperty("variant", "outlined");
    close->setFixedHeight(44);
    close->setFont(Theme::font(13.5, QFont::Bold));
    buttons->addWidget(close, 1);
    auto *print = gradientButton(QStringLiteral("Print Receipt"), DashGlyph::receipt, 44, 12);
    print->setObjectName(QStringLiteral("detailPrintReceipt"));
    buttons->addWidget(print, 1);
    col->addLayout(buttons);

    // the content scrolls when taller than the room
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("detailScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    scroll->setWidget(content);
    Theme::enableDragScroll(scroll);
    dialog->cardLayout()->setContentsMargins(0, 0, 0, 0);
    dialog->cardLayout()->addWidget(scroll);
    const int room = dialog->parentWidget() ? dialog->parentWidget()->height() - 60 : 700;
    scroll->setMinimumHeight(qMax(120, qMin(content->sizeHint().height(), room)));

    QPointer<OverlayDialog> guard(dialog);
    QObject::connect(closeCross, &QPushButton::clicked, dialog, [guard] {
        if (guard)
            guard->reject();
    });
    QObject::connect(close, &QPushButton::clicked, dialog, [guard] {
        if (guard)
            guard->reject();
    });
    QPointer<QWidget> origin(context);
    QObject::connect(print, &QPushButton::clicked, dialog, [guard, origin, order] {
        if (guard)
            guard->accept();
        if (origin)
            _showReceiptModal(origin, order);
    });
    dialog->open();
}

} // namespace dinevo
