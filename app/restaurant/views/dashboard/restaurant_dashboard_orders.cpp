// The dashboard's "Today's Orders" section, its order cards and their actions.

#include "restaurant/views/widgets/access_roads.h"
#include "platform/formatting.h"
#include "restaurant/views/dashboard/restaurant_dashboard_view.h"

#include "platform/money.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/controllers/stores/navigation_store.h"
#include "restaurant/controllers/stores/kitchen_store.h"
#include "platform/notices.h"
#include "restaurant/views/dashboard/dashboard_order_detail_dialog.h"
#include "restaurant/views/dashboard/restaurant_dashboard_widgets.h"
#include "restaurant/views/billing/live_billing_bridge.h"
#include "widgets/ui/mark.h"
#include "widgets/ui/looks.h"
#include "widgets/elided_label.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/spinner_ring.h"
#include "widgets/virtual_card_grid.h"
#include "widgets/ui/button.h"
#include "widgets/ui/card.h"
#include "widgets/ui/surface.h"
#include "widgets/ui/box_looks.h"

#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace dinevo {

using namespace detail;

namespace {

// What the status pill shows for one status word. The foreground colours both glyph and text, the
// background fills the pill.
struct StatusPillLook {
    QString label;
    ui::Glyph glyph;
    QRgb fg;
    QRgb bg;
};

// Expects the trimmed, lower-case word of orderStatusWord(); "Paid" with a capital would miss its
// branch. Both spellings of cancelled are known.
StatusPillLook statusLook(const QString &word)
{
    if (word == QLatin1String("paid") || word == QLatin1String("completed"))
        return {QStringLiteral("Paid"), ui::Glyph::checkCircle, Theme::kGreen700, Theme::kEmerald50};
    if (word == QLatin1String("ready"))
        return {QStringLiteral("Ready"), ui::Glyph::cloche, Theme::kBlue600, Theme::kBlue50};
    if (word == QLatin1String("served"))
        return {QStringLiteral("Served"), ui::Glyph::doubleCheck, Theme::kTeal600, Theme::kTeal50};
    if (word == QLatin1String("canceled") || word == QLatin1String("cancelled"))
        return {QStringLiteral("Cancelled"), ui::Glyph::errorCircle, Theme::kRose600, Theme::kRose50};
    if (word == QLatin1String("kot"))
        return {QStringLiteral("KOT"), ui::Glyph::cookingPot, Theme::kAmber600, Theme::kAmber50};
    // A word with no look of its own is still shown, in capitals with a clock: "preparing" becomes
    // "PREPARING".
    return {word.toUpper(), ui::Glyph::clock, Theme::kAmber600, Theme::kAmber50};
}

ui::Glyph typeGlyph(OrderType type)
{
    // There is no default branch: dine-in, and any type added later, ends at the cutlery below.
    switch (type) {
    case OrderType::takeaway:
        return ui::Glyph::bag;
    case OrderType::delivery:
        return ui::Glyph::scooter;
    case OrderType::dineIn:
        break;
    }
    return ui::Glyph::cutlery;
}

// The table avatar: a small circle on the primary gradient.
class TableAvatar : public QWidget {
public:
    TableAvatar()
    {
        setObjectName(QStringLiteral("tableAvatar"));
        setFixedSize(38, 38);
    }
    void setOrder(const RestaurantOrder &order)
    {
        _type = order.orderType;
        // Takeaway and delivery orders have no table to name, so their text is emptied and
        // paintEvent() draws an icon instead.
        _text = _type == OrderType::dineIn ? tableAvatarText(order.tableCode) : QString();
        // The text is painted and not held by a label, so the property is the way to read it from
        // outside the widget.
        setProperty("text", _text);
        update();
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
            p.setPen(Theme::color(Theme::kWhite));
            // tableAvatarText() gives at most four characters; a text of four takes the badge
            // font, shorter ones the tag font.
            p.setFont(ui::font(_text.size() > 3 ? ui::TextRole::badge : ui::TextRole::tag, QFont::ExtraBold));
            p.drawText(rect(), Qt::AlignCenter, _text);
        } else {
            const QPixmap icon = ui::pixmap(_type == OrderType::takeaway ? ui::Glyph::bag : ui::Glyph::scooter,
                                           Theme::color(Theme::kWhite), 18, 2.0);
            // Centres the 18 px icon in the 38 px circle: (38 - 18) / 2 = 10 from the left and
            // from the top.
            p.drawPixmap(QPoint((width() - 18) / 2, (height() - 18) / 2), icon);
        }
    }

private:
    OrderType _type = OrderType::dineIn;
    QString _text;
};

// Skips a label whose text is unchanged, so binding the same order again does not make it lay out
// anew.
void setText(QLabel *label, const QString &text)
{
    if (label->text() != text)
        label->setText(text);
}

// A one-row strip that scrolls sideways: a new content shows from its start.
void resetSideways(QWidget *row)
{
    // The cast is unchecked: row must be the very widget a SidewaysStrip was built around, with
    // that strip as its direct parent. Here that holds for the type and time values and for the
    // chip strip.
    static_cast<SidewaysStrip *>(row->parentWidget())->reset();
}

// One order card of "Today's Orders", built once and filled with order after
// order: avatar, customer, status pill, type and time boxes, number and
// summary, total and payment badge, the item chips, "View details" and
// "Receipt" or "Mark Paid".
class DashboardOrderCard : public ui::Card {
public:
    DashboardOrderCard(bool dark, RestaurantDashboardView *view, BillingStores billing, QWidget *parent)
        : ui::Card(dark ? ui::CardVariant::raisedDark : ui::CardVariant::raised, parent), _dark(dark), _billing(billing)
    {
        setObjectName(QStringLiteral("dashboardOrderCard"));
        setMinimumWidth(0);
        // The build helpers create the widgets and store them in the members; bind() uses those
        // pointers without testing them, so each helper has to run here first. They also read
        // _dark, which the initialiser list has set by then.
        auto *col = new QVBoxLayout(this);
        col->setContentsMargins(14, 14, 14, 16);
        col->setSpacing(10);
        col->addLayout(_buildHeaderLine());
        col->addLayout(_buildTypeAndTime());
        col->addLayout(_buildMainLine());
        col->addWidget(_buildItemsStrip());
        col->addLayout(_buildActions(view));
    }

    bool isDark() const { return _dark; }

    // Refills the existing widgets and builds none except extra item chips. It has to set
    // everything that depends on the order, since the card may have shown a different one before
    // and whatever is left out would keep the old value.
    void bind(const RestaurantOrder &order)
    {
        // Kept as a copy because the button handlers read _order when clicked; they act on the
        // order bound last, not on the one the card was first filled with.
        _order = order;
        setProperty("orderNumber", order.orderNumber);
        _bindHeaderLine(order);
        _typeGlyph->setPixmap(ui::pixmap(typeGlyph(order.orderType), mutedTone(_dark), 13));
        setText(_type, orderTypeLabel(order.orderType));
        // The strip may still be scrolled from the order shown before, so it goes back to its
        // start; the time and the chips are treated the same way.
        resetSideways(_type);
        setText(_time, timeLabel(order.dateTime));
        resetSideways(_time);
        _number->setText(order.orderNumber);
        _summary->setText(orderSummaryLine(order));
        setText(_total, Money::amount(order.total));
        _bindPaymentBadge(order);
        _bindItemChips(order);
        _bindAction(order);
    }

    // What the card's height depends on: the item strip.
    static QString shapeKey(const RestaurantOrder &order) { return order.items.isEmpty() ? QStringLiteral("0") : QStringLiteral("1"); }

private:
    // The table avatar, the customer and the status pill.
    void _bindHeaderLine(const RestaurantOrder &order)
    {
        _avatar->setOrder(order);
        _name->setText(order.customerName.isEmpty() ? QStringLiteral("Walk-in Guest") : order.customerName);
        // Two steps: the order is reduced to one lower-case word, and that word picks label, glyph
        // and both colours.
        const StatusPillLook look = statusLook(orderStatusWord(order));
        _status->setColour(QColor(look.bg));
        _statusGlyph->setPixmap(ui::pixmap(look.glyph, QColor(look.fg), 12));
        setText(_statusText, look.label);
        setTextColor(_statusText, QColor(look.fg));
    }

    // The item chips, reused by position: more are made only when the order
    // has more lines than any order bound before.
    void _bindItemChips(const RestaurantOrder &order)
    {
        auto *row = static_cast<QHBoxLayout *>(_strip->layout());
        // Chips are made but not removed: after an order of five lines, one of two lines leaves
        // five chips, three of them hidden.
        while (_chips.size() < order.items.size()) {
            auto *chip = new PaintedBox({.fill = panelTone(_dark), .border = borderTone(_dark), .radius = Theme::kRadiusControl}, _strip);
            chip->setObjectName(QStringLiteral("orderItemChip"));
            auto *c = new QHBoxLayout(chip);
            c->setContentsMargins(8, 3, 9, 3);
            c->setSpacing(4);
            c->addWidget(ui::sizedLabel(QString(), ui::TextRole::badge, QFont::ExtraBold, textTone(_dark).rgba()));
            auto *itemName = ui::sizedLabel(QString(), ui::TextRole::badge, QFont::Medium, mutedTone(_dark).rgba());
            itemName->setObjectName(QStringLiteral("chipName"));
            c->addWidget(itemName);
            // The row ends in a stretch, so a new chip goes in at the index after the last chip;
            // appending it would put it behind the stretch.
            row->insertWidget(int(_chips.size()), chip);
            _chips.append(chip);
        }
        for (qsizetype i = 0; i < _chips.size(); ++i) {
            const bool shown = i < order.items.size();
            if (shown) {
                // Relies on the order in which the chip's labels were added above: the quantity is
                // first, the name second. Another label added before them would shift both.
                const auto labels = _chips[i]->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
                setText(labels[0], QStringLiteral("%1x").arg(order.items[i].quantity));
                setText(labels[1], order.items[i].menuItem.name);
            }
            _chips[i]->setVisible(shown);
        }
        // Without items the whole strip is hidden and the card gets shorter, which is the
        // difference shapeKey() stands for.
        _stripScroll->setVisible(!order.items.isEmpty());
        if (!order.items.isEmpty())
            resetSideways(_strip);
    }

    // "Receipt" for a paid order, "Mark Paid" for an unpaid one; nothing to
    // pay on an unpaid cancelled order or a draft (it is billed from the
    // cart once resumed).
    void _bindAction(const RestaurantOrder &order)
    {
        const bool paid = orderIsPaid(order);
        const QString word = orderStatusWord(order);
        const bool cancelled = word == QLatin1String("cancelled") || word == QLatin1String("canceled");
        // Both tests are needed: orderStatusWord() turns a draft without a raw status word into
        // "kot", and only order.status still tells it apart.
        const bool draft = word == QLatin1String("draft") || order.status == OrderStatus::draft;
        // Being paid comes first, so a paid order that was later cancelled keeps its "Receipt"
        // button, while an unpaid cancelled one shows no action.
        _action->setVisible(paid || !(cancelled || draft));
        _action->setText(paid ? QStringLiteral("Receipt") : QStringLiteral("Mark Paid"));
        _action->setIcon(QIcon(ui::pixmap(paid ? ui::Glyph::receipt : ui::Glyph::creditCard, Theme::color(Theme::kWhite), 16)));
    }

    // The table avatar, the customer and the status pill.
    QHBoxLayout *_buildHeaderLine()
    {
        auto *header = new QHBoxLayout;
        header->setSpacing(10);
        _avatar = _buildTableAvatar();
        header->addWidget(_avatar);
        _name = new ElidedLabel(QString(), this);
        _name->setObjectName(QStringLiteral("orderCustomer"));
        _name->setFont(ui::font(ui::TextRole::body, QFont::Bold));
        _name->setColor(textTone(_dark));
        // The name takes all the spare width and is elided when that runs short; the pill after it
        // keeps its own size.
        header->addWidget(_name, 1);
        _status = new ui::Mark(ui::MarkShape::dot, this);
        _status->setObjectName(QStringLiteral("dashPill"));
        _status->setProperty("statusPill", true);
        _status->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        auto *statusRow = new QHBoxLayout(_status);
        statusRow->setContentsMargins(8, 3, 9, 3);
        statusRow->setSpacing(4);
        _statusGlyph = new QLabel(_status);
        _statusGlyph->setFixedSize(12, 12);
        statusRow->addWidget(_statusGlyph);
        // Black only stands in until _bindHeaderLine() sets the colour of the status.
        _statusText = ui::sizedLabel(QString(), ui::TextRole::badge, Theme::kBlack, _status);
        _statusText->setObjectName(QStringLiteral("pillText"));
        statusRow->addWidget(_statusText);
        header->addWidget(_status);
        return header;
    }

    // "Type" and "Order Time", side by side.
    QHBoxLayout *_buildTypeAndTime()
    {
        auto *boxes = new QHBoxLayout;
        boxes->setSpacing(8);
        // The box helper writes the new glyph and value labels through the two addresses, which is
        // how _typeGlyph, _type and their time counterparts get set.
        boxes->addWidget(_buildOrderInfoBox(QStringLiteral("Type"), &_typeGlyph, &_type), 1);
        boxes->addWidget(_buildOrderInfoBox(QStringLiteral("Order Time"), &_timeGlyph, &_time), 1);
        // The calendar is the same for all orders, so it is set once here, after the box has
        // created _timeGlyph; the type glyph changes with the order and is set in bind().
        _timeGlyph->setPixmap(ui::pixmap(ui::Glyph::calendar, mutedTone(_dark), 13));
        return boxes;
    }

    // The order's number over its summary; the total over the payment badge.
    QHBoxLayout *_buildMainLine()
    {
        auto *main = new QHBoxLayout;
        main->setSpacing(10);
        auto *left = new QVBoxLayout;
        left->setSpacing(2);
        _number = new ElidedLabel;
        _number->setObjectName(QStringLiteral("orderNumber"));
        _number->setFont(ui::font(ui::TextRole::body, QFont::ExtraBold));
        _number->setColor(textTone(_dark));
        left->addWidget(_number);
        _summary = new ElidedLabel;
        _summary->setObjectName(QStringLiteral("orderSummary"));
        _summary->setFont(ui::font(ui::TextRole::caption));
        _summary->setColor(mutedTone(_dark));
        left->addWidget(_summary);
        // The left column takes the spare width, so a long number or summary is elided before the
        // total on the right gives way.
        main->addLayout(left, 1);
        auto *right = new QVBoxLayout;
        right->setSpacing(3);
        _total = ui::sizedLabel(QString(), ui::TextRole::amount, textTone(_dark).rgba());
        _total->setObjectName(QStringLiteral("orderTotal"));
        right->addWidget(_total, 0, Qt::AlignRight);
        right->addWidget(_buildDashboardPaymentBadge(), 0, Qt::AlignRight);
        main->addLayout(right);
        return main;
    }

    // The strip of item chips, scrolled sideways; bind() fills it.
    QWidget *_buildItemsStrip()
    {
        _strip = new QWidget;
        _strip->setObjectName(QStringLiteral("orderItemsStrip"));
        _strip->setAttribute(Qt::WA_TranslucentBackground);
        auto *row = new QHBoxLayout(_strip);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(6);
        // The stretch keeps a few chips together at the left; _bindItemChips() counts on it being
        // the row's last item.
        row->addStretch(1);
        // The strip widget is made without a parent and handed over here; resetSideways(_strip)
        // needs this SidewaysStrip to be its direct parent.
        _stripScroll = new SidewaysStrip(_strip, this);
        return _stripScroll;
    }

    // "View details" and "Receipt" or "Mark Paid".
    QHBoxLayout *_buildActions(RestaurantDashboardView *view)
    {
        const bool dark = _dark;
        auto *buttons = new QHBoxLayout;
        buttons->setSpacing(8);
        _details = new PaintedButton(QStringLiteral("View details"),
                                     {.fill = dark ? QColor(Theme::kSlate700) : QColor(Theme::kSlate100), .radius = Theme::kRadiusMedium,
                                      .text = dark ? QColor(Theme::kSlate200) : QColor(Theme::kSlate700)},
                                     this);
        _details->setObjectName(QStringLiteral("orderViewDetails"));
        _details->setIcon(QIcon(ui::pixmap(ui::Glyph::info, dark ? QColor(Theme::kSlate200) : QColor(Theme::kSlate700), 16)));
        _details->setIconSize(QSize(16, 16));
        _details->setFixedHeight(38);
        _details->setFont(ui::font(ui::TextRole::strong));
        _details->setCursor(Qt::PointingHandCursor);
        buttons->addWidget(_details, 1);
        // Text and icon are left empty because _bindAction() sets them for each order, along with
        // whether the button shows.
        _action = new PaintedButton(QString(), {.brandFill = true, .radius = Theme::kRadiusMedium, .text = Theme::color(Theme::kWhite)}, this);
        _action->setObjectName(QStringLiteral("orderPrimaryAction"));
        _action->setIconSize(QSize(16, 16));
        _action->setFixedHeight(38);
        _action->setFont(ui::font(ui::TextRole::strong));
        _action->setCursor(Qt::PointingHandCursor);
        buttons->addWidget(_action, 1);

        // The handlers hold the view through a QPointer, which turns null when the view is
        // destroyed, so a late click does nothing instead of using a dead view.
        QPointer<RestaurantDashboardView> self(view);
        QObject::connect(_details, &QPushButton::clicked, this, [this, self] {
            if (self)
                RestaurantDashboardView::_showOrderReceiptModal(self, _billing, _order, _dark);
        });
        QObject::connect(_action, &QPushButton::clicked, this, [this, self] {
            if (!self)
                return;
            // Decided at the click with the same orderIsPaid() that _bindAction() uses for the
            // label, so what the button says and what it opens agree.
            if (orderIsPaid(_order))
                RestaurantDashboardView::_showReceiptModal(self, _billing, _order);
            else
                RestaurantDashboardView::_showDashboardMarkPaidDialog(self, _billing, _order);
        });
        return buttons;
    }

    // Made without a parent; the card adopts it once the header line is added to its layout.
    TableAvatar *_buildTableAvatar() { return new TableAvatar; }

    // Builds a small box with glyph and caption over a value. Glyph and value are handed back
    // through the pointers for bind() to fill; the box owns them. The value sits in its own
    // SidewaysStrip, so a long one scrolls instead of widening the card.
    QWidget *_buildOrderInfoBox(const QString &label, QLabel **glyph, QLabel **value)
    {
        auto *box = new PaintedBox({.fill = panelTone(_dark), .radius = Theme::kRadiusMedium}, this);
        box->setObjectName(QStringLiteral("orderInfoBox"));
        auto *col = new QVBoxLayout(box);
        col->setContentsMargins(10, 8, 10, 8);
        col->setSpacing(3);
        auto *top = new QHBoxLayout;
        top->setSpacing(5);
        *glyph = new QLabel(box);
        (*glyph)->setFixedSize(13, 13);
        (*glyph)->setAttribute(Qt::WA_TransparentForMouseEvents);
        top->addWidget(*glyph);
        top->addWidget(ui::sizedLabel(label, ui::TextRole::badge, QFont::DemiBold, mutedTone(_dark).rgba(), box), 1);
        col->addLayout(top);
        *value = ui::sizedLabel(QStringLiteral(" "), ui::TextRole::strong, textTone(_dark).rgba());
        (*value)->setObjectName(QStringLiteral("infoValue"));
        col->addWidget(new SidewaysStrip(*value, box));
        return box;
    }

    QWidget *_buildDashboardPaymentBadge()
    {
        _badge = new ui::Mark(ui::MarkShape::pill);
        _badge->setObjectName(QStringLiteral("paymentBadge"));
        auto *row = new QHBoxLayout(_badge);
        row->setContentsMargins(7, 2, 8, 2);
        row->setSpacing(4);
        _badgeDot = new ui::Mark(ui::MarkShape::dot, _badge);
        _badgeDot->setFixedSize(6, 6);
        row->addWidget(_badgeDot);
        _badgeText = ui::sizedLabel(QString(), ui::TextRole::micro, Theme::kBlack);
        _badgeText->setObjectName(QStringLiteral("paymentBadgeText"));
        row->addWidget(_badgeText);
        // The fixed policy keeps the pill as wide as its dot and text; it does not stretch with
        // the column.
        _badge->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        return _badge;
    }

    void _bindPaymentBadge(const RestaurantOrder &order)
    {
        // One colour, green for paid and red for unpaid, goes to the pill, its dot and its text,
        // so the three cannot disagree.
        const QColor colour = orderIsPaid(order) ? QColor(Theme::kEmerald500) : QColor(Theme::kRed500);
        _badge->setColour(colour);
        _badgeDot->setColour(colour);
        setText(_badgeText, paymentBadgeText(order));
        setTextColor(_badgeText, colour);
    }

    // Fixed for the card's life, since the build helpers bake the colours in; a theme change is
    // met by building a new grid with new cards in _fillOrders().
    bool _dark;
    const BillingStores _billing;
    // The order bound last, read by both button handlers.
    RestaurantOrder _order;
    TableAvatar *_avatar = nullptr;
    ElidedLabel *_name = nullptr;
    ui::Mark *_status = nullptr;
    QLabel *_statusGlyph = nullptr;
    QLabel *_statusText = nullptr;
    QLabel *_typeGlyph = nullptr;
    QLabel *_type = nullptr;
    QLabel *_timeGlyph = nullptr;
    QLabel *_time = nullptr;
    ElidedLabel *_number = nullptr;
    ElidedLabel *_summary = nullptr;
    QLabel *_total = nullptr;
    ui::Mark *_badge = nullptr;
    ui::Mark *_badgeDot = nullptr;
    QLabel *_badgeText = nullptr;
    QWidget *_strip = nullptr;
    SidewaysStrip *_stripScroll = nullptr;
    // The chip at index i shows line i of the order; those beyond its last line are hidden and
    // wait for a longer order.
    QList<PaintedBox *> _chips;
    PaintedButton *_details = nullptr;
    PaintedButton *_action = nullptr;
};

} // namespace

namespace {

QWidget *bodyBox(bool dark)
{
    // A raised card as the orders' cards are, its shadow and all.
    auto *box = new ui::Card(dark ? ui::CardVariant::raisedDark : ui::CardVariant::raised);
    // The name for the loading and empty states; fillFailed() replaces it, so a lookup by this
    // name does not find the failed box.
    box->setObjectName(QStringLiteral("ordersStateBox"));
    box->setMinimumHeight(150);
    return box;
}

// A spinner over "Fetching today's live orders...".
void fillLoading(QWidget *box, QVBoxLayout *c, bool dark)
{
    box->setProperty("state", QStringLiteral("loading"));
    c->addWidget(new SpinnerRing(QColor(Theme::kPrimary), 22, 2.4), 0, Qt::AlignHCenter);
    auto *text = ui::sizedLabel(QStringLiteral("Fetching today's live orders..."), ui::TextRole::label,
                           mutedTone(dark).rgba());
    c->addWidget(text, 0, Qt::AlignHCenter);
}

// "Could not load today's orders" and Retry: a failed load is not an empty day.
void fillFailed(QWidget *box, QVBoxLayout *c, bool dark, KitchenStore &kitchen)
{
    box->setProperty("state", QStringLiteral("failed"));
    box->setObjectName(QStringLiteral("ordersLoadError"));
    c->addWidget(ui::sizedLabel(QStringLiteral("Could not load today's orders"), ui::TextRole::heading, textTone(dark).rgba()), 0,
                 Qt::AlignHCenter);
    auto *retry = ui::button(QStringLiteral("Retry"), ui::ButtonVariant::ghost, std::nullopt,
                             QStringLiteral("ordersRetry"));
    // The box is the connection's context, so the handler goes away with it. The kitchen is
    // captured by reference and must outlive the box.
    QObject::connect(retry, &QPushButton::clicked, box, [&kitchen] {
        // A click while a load is already running is ignored, so Retry does not start a second one
        // beside it.
        if (!kitchen.isDashboardLoading.value())
            kitchen.fetchDashboardData(DashboardLoadOptions{.showLoading = true});
    });
    c->addWidget(retry, 0, Qt::AlignHCenter);
}

// The receipt disc, "No orders placed today" and where orders come from.
void fillEmpty(QWidget *box, QVBoxLayout *c, bool dark)
{
    box->setProperty("state", QStringLiteral("empty"));
    auto *disc = new PaintedLabel(QString(), ui::dotLook(Theme::color(dark ? Theme::kSlate700 : Theme::kSlate100)));
    disc->setFixedSize(56, 56);
    disc->setAlignment(Qt::AlignCenter);
    disc->setPixmap(ui::pixmap(ui::Glyph::receipt, QColor(Theme::kTextMuted), 26));
    c->addWidget(disc, 0, Qt::AlignHCenter);
    c->addWidget(ui::sizedLabel(QStringLiteral("No orders placed today"), ui::TextRole::heading, textTone(dark).rgba()), 0,
                 Qt::AlignHCenter);
    auto *hint = ui::sizedLabel(QStringLiteral("Live orders placed via POS or QR ordering will appear here in real-time."),
                           ui::TextRole::label, QFont::Medium, mutedTone(dark).rgba());
    hint->setAlignment(Qt::AlignCenter);
    hint->setWordWrap(true);
    c->addWidget(hint);
}

// What shows instead of the cards: loading, failed or an empty day.
QWidget *ordersStateBox(bool dark, bool loading, bool failed, KitchenStore &kitchen)
{
    QWidget *box = bodyBox(dark);
    auto *c = new QVBoxLayout(box);
    c->setContentsMargins(20, 26, 20, 26);
    c->setSpacing(10);
    c->setAlignment(Qt::AlignCenter);
    // Loading wins over failed: a retry after a failure shows the spinner even if the failed flag
    // is still set. The empty day is what remains when neither holds.
    if (loading)
        fillLoading(box, c, dark);
    else if (failed)
        fillFailed(box, c, dark, kitchen);
    else
        fillEmpty(box, c, dark);
    return box;
}

// Shows the first orders in the grid: a new set of orders lays the cards out
// anew, the same orders refill only the cards whose order changed.
void showFirstOrders(VirtualCardGrid *grid, QList<RestaurantOrder> &shownOrders, const QList<RestaurantOrder> &shown)
{
    // Orders are compared by id and position, so the same orders in another sequence count as a
    // new set.
    bool same = shown.size() == shownOrders.size();
    for (qsizetype i = 0; same && i < shown.size(); ++i)
        same = shown[i].id == shownOrders[i].id;
    if (!same) {
        // The list has to be replaced before the grid is reset, because the grid's bind, height
        // and estimate callbacks index into it. With the old list, a change from two orders to six
        // would read past its end.
        shownOrders = shown;
        grid->reset(int(shown.size()));
        return;
    }
    for (qsizetype i = 0; i < shown.size(); ++i) {
        // Compares whole orders, so a new total or status under the same id is noticed. As above,
        // the list is updated before the card is refreshed from it.
        if (!(shown[i] == shownOrders[i])) {
            shownOrders[i] = shown[i];
            grid->refresh(int(i));
        }
    }
}

} // namespace

// ---- Openers ----------------------------------------------------------------------------------------

namespace {

DashboardOpeners &openersStore()
{
    // Made on first use and shared by the whole process, so an opener set once holds for every
    // dashboard until reset() is called.
    static DashboardOpeners openers;
    return openers;
}

} // namespace

// Hands out the shared set by reference for callers to change. An opener that is set takes the
// place of the built-in receipt preview or payment dialog; an empty one leaves the built-in one in
// use.
DashboardOpeners &DashboardOpeners::current()
{
    return openersStore();
}

void DashboardOpeners::reset()
{
    // Assigning a fresh value empties all openers at once, including any added to the struct
    // later.
    openersStore() = {};
}

// ---- Section ----------------------------------------------------------------------------------------

QWidget *RestaurantDashboardView::_buildTodayOrderList(bool dark)
{
    // Builds only the frame: the heading with its badge, the button and an empty body.
    // _fillOrders() needs _ordersBadge and _ordersBody from here, so this has to run before it.
    _ordersSection = new QWidget;
    _ordersSection->setObjectName(QStringLiteral("dashboardOrders"));
    auto *col = new QVBoxLayout(_ordersSection);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(6);
    auto *header = new QHBoxLayout;
    _ordersBadge = new PaintedLabel(QStringLiteral("0 Total"), {.fill = Theme::color(Theme::kPrimary, 0.12),
                                                               .radius = Theme::kRadiusRound,
                                                               .text = Theme::color(Theme::kPrimary)});
    _ordersBadge->setTextFormat(Qt::PlainText);
    _ordersBadge->setFont(ui::font(ui::TextRole::badge, QFont::ExtraBold));
    _ordersBadge->setObjectName(QStringLiteral("ordersTotalBadge"));
    _ordersBadge->setContentsMargins(8, 2, 8, 2);
    header->addWidget(_buildPointedHeadingCard(dark, QStringLiteral("Today's Orders"), _ordersBadge), 0,
                      Qt::AlignLeft | Qt::AlignBottom);
    header->addStretch(1);
    auto *viewAll = new ui::Button(QStringLiteral("View All Orders"), ui::ButtonVariant::brand);
    viewAll->setFixedHeight(36);
    viewAll->setObjectName(QStringLiteral("viewAllOrders"));
    header->addWidget(viewAll, 0, Qt::AlignBottom);
    col->addLayout(header);
    _ordersBody = new QWidget;
    _ordersBody->setObjectName(QStringLiteral("ordersBody"));
    auto *body = new QVBoxLayout(_ordersBody);
    body->setContentsMargins(0, 0, 0, 0);
    col->addWidget(_ordersBody);

    connect(viewAll, &QPushButton::clicked, this, [&navigation = _navigation] {
        // The host shows its own orders register for tab 3 (the main shell
        // selects its Orders page).
        navigation.openSubViewId = std::nullopt;
        navigation.mainNavIndex = 3;
    });
    return _ordersSection;
}

// The states (loading, failed, empty) are built when they show; the cards
// stay in one grid that refills only the cards whose order changed.
void RestaurantDashboardView::_fillOrders()
{
    const int w = contentWidth();
    _orderCols = orderColumns(w);
    const QList<RestaurantOrder> orders = _kitchen.orders.value();
    const bool loading = _kitchen.isDashboardLoading.value();
    const bool failed = _kitchen.ordersLoadFailed.value();
    // The badge counts all orders while the grid shows at most six: nine orders give "9 Total"
    // over six cards.
    _ordersBadge->setText(QStringLiteral("%1 Total").arg(orders.size()));

    auto *body = static_cast<QVBoxLayout *>(_ordersBody->layout());
    // Cards take their colours when they are built, so a change between light and dark needs a new
    // grid. The "dark" property set below records which one this grid was built for.
    if (!_ordersGrid || _ordersGrid->property("dark").toBool() != _dark) {
        delete _ordersGrid;
        // Emptying the list makes showFirstOrders() see any orders as a new set and fill the new
        // grid; with the old list it would find nothing changed and leave the grid without cards.
        // The remembered heights belong to the old cards and go too.
        _shownOrders.clear();
        _lastOrderHeights.clear();
        // Heights are measured on a card built by this function, separate from those on show, so
        // measuring does not disturb a visible card.
        _orderHeights = std::make_unique<CardHeights>(
            [dark = _dark, this](QWidget *parent) { return new DashboardOrderCard(dark, this, _billing(), parent); });
        // The callbacks look orders up by index in _shownOrders, so the grid's count and that list
        // must change together, as showFirstOrders() sees to. The column limits repeat those of
        // orderColumns().
        _ordersGrid = new VirtualCardGrid(
            // At most six cards: all of them are built, in view or not.
            {.columns = VirtualCardGrid::thresholdColumns({{1050, 3}, {680, 2}}, 14),
             .rowGap = 14,
             .stackGap = 14,
             .overscan = 1 << 20},
            {.create = [this](QWidget *parent) { return _buildOrderCard(_dark, parent); },
             .bind = [this](QWidget *card, int index) { static_cast<DashboardOrderCard *>(card)->bind(_shownOrders[index]); },
             .height = [this](int index, int width) { return _orderHeight(index, width); },
             // A width the page's layouts only pass through measures no card:
             // the shape's height measured last stands for it; every card is
             // measured at the grid's own width as it is placed.
             .estimate =
                 [this](int index, int width) {
                     // Before a shape has been measured there is nothing to stand in for it, so
                     // the first request falls through to a real measurement, which then fills the
                     // entry.
                     const auto it = _lastOrderHeights.constFind(DashboardOrderCard::shapeKey(_shownOrders[index]));
                     return it != _lastOrderHeights.constEnd() ? it.value() : _orderHeight(index, width);
                 }});
        _ordersGrid->setObjectName(QStringLiteral("ordersGrid"));
        _ordersGrid->setProperty("dark", _dark);
        body->addWidget(_ordersGrid);
    }
    _ordersGrid->setProperty("columns", _orderCols);

    // The old state box goes on each refill, even if the same state follows. deleteLater() and not
    // delete, because the refill may come while the box's own Retry button is still handling its
    // click.
    if (_ordersState) {
        body->removeWidget(_ordersState);
        _ordersState->hide();
        _ordersState->deleteLater();
        _ordersState = nullptr;
    }
    const QList<RestaurantOrder> shown = orders.mid(0, 6);
    showFirstOrders(_ordersGrid, _shownOrders, shown);
    _ordersGrid->setVisible(!shown.isEmpty());
    // Orders at hand stay on show during a reload or after a failed one; the state box appears
    // only when there is no card to show.
    if (!shown.isEmpty())
        return;

    QWidget *box = ordersStateBox(_dark, loading, failed, _kitchen);
    body->addWidget(box);
    box->show();
    _ordersState = box;
}

// The index must lie within _shownOrders. The height is asked for by shape and width and not by
// order, so cards of one shape count as equally tall: anything in bind() that alters the height
// has to be part of shapeKey() as well.
int RestaurantDashboardView::_orderHeight(int index, int width)
{
    const RestaurantOrder &order = _shownOrders[index];
    const QString shape = DashboardOrderCard::shapeKey(order);
    const int h = _orderHeights->height(shape, width, [&order](QWidget *card) {
        static_cast<DashboardOrderCard *>(card)->bind(order);
    });
    // Remembered for the grid's estimate callback, which uses the shape's latest height whatever
    // width it is asked about.
    _lastOrderHeights.insert(shape, h);
    return h;
}

QWidget *RestaurantDashboardView::_buildOrderCard(bool dark, QWidget *parent)
{
    // The parent given by the grid owns the card. The card is blank until the grid's bind callback
    // fills it.
    return new DashboardOrderCard(dark, this, _billing(), parent);
}

// ---- Actions ----------------------------------------------------------------------------------------

void RestaurantDashboardView::_showReceiptModal(QWidget *context, const BillingStores &billing,
                                                const RestaurantOrder &order)
{
    // An opener that has been set handles the receipt alone: the function returns and the billing
    // bridge is not called.
    if (const auto &opener = DashboardOpeners::current().receiptPreview) {
        opener(context, order);
        return;
    }
    // The billing surfaces are opened the way every live screen opens them:
    // receipt mode, the order's own lines, no KOT number.
    LiveBillingBridge::openReceiptPreview(context, billing, ReceiptPreviewRequest{.isKot = false, .order = order});
}

void RestaurantDashboardView::_showDashboardMarkPaidDialog(QWidget *context, const BillingStores &billing,
                                                           const RestaurantOrder &order)
{
    // The permission check comes before all else: when it refuses, neither an opener nor the
    // payment dialog is reached.
    if (!AccessRoads::mayTakePayment(billing.session, context))
        return;
    // An id such as "ord_42" gives 42. One without a plain number gives nothing, and "ord_0" or a
    // negative number is refused by the test on the next line.
    const auto orderId = markPaidOrderId(order.id);
    if (!orderId || *orderId <= 0) {
        // Without a backend id the payment dialog would settle the cart in
        // hand (or the selected table's order) instead of this order.
        notice::error(QStringLiteral("Cannot take payment: order ") + order.orderNumber +
                                  QStringLiteral(" has no backend id"));
        return;
    }
    // The opener is asked only after both checks, so it receives a positive id just as the
    // built-in dialog does.
    if (const auto &opener = DashboardOpeners::current().paymentDialog) {
        opener(context, orderId, order.total, order.orderNumber);
        return;
    }
    LiveBillingBridge::openPaymentDialog(context, billing,
                                         PaymentDialogRequest{.existingOrderId = orderId,
                                                              .customAmount = order.total,
                                                              .customOrderNumber = order.orderNumber});
}

void RestaurantDashboardView::_showOrderReceiptModal(QWidget *context, BillingStores billing,
                                                     const RestaurantOrder &order, bool dark)
{
    // The dialog's callback can run after this function has returned. It therefore holds its own
    // copies of the stores and the order, so binding the card to another order does not change the
    // receipt, and a QPointer to the context, so nothing opens once that widget is gone.
    QPointer<QWidget> origin(context);
    auto *dialog = new DashboardOrderDetailDialog(context, billing.session, order, dark, [origin, billing, order] {
        if (origin)
            _showReceiptModal(origin, billing, order);
    });
    dialog->open();
}

} // namespace dinevo
