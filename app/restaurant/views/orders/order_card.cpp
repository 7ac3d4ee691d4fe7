#include "restaurant/views/orders/order_card.h"

#include "platform/formatting.h"
#include "platform/image_loader.h"
#include "platform/money.h"
#include "platform/picture_address.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "widgets/ui/action_button.h"
#include "widgets/ui/looks.h"
#include "widgets/ui/box_looks.h"
#include "widgets/ui/icons.h"
#include "restaurant/views/orders/live_parts.h"
#include "restaurant/views/orders/restaurant_orders_view.h"
#include "widgets/rounded_picture.h"
#include "widgets/elided_label.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/scroll_area.h"
#include "widgets/ui/surface.h"
#include "widgets/ui/card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace dinevo::detail {

namespace {

using ui::sizedLine;
using ui::sizedLabel;

constexpr QRgb kRed = Theme::kRed500;
constexpr QRgb kGreen = Theme::kEmerald500;
constexpr QRgb kAmberText = Theme::kAmber700;
constexpr QRgb kAmberFill = Theme::kAmber100;

struct Badge {
    QString label;
    ui::Glyph icon;
    QRgb colour;
    QRgb fill;
};

Badge badgeOf(OrderStatus status)
{
    switch (status) {
    case OrderStatus::inKitchen:
        return {QStringLiteral("In Kitchen"), ui::Glyph::clock, Theme::kAmber600, Theme::kAmber50};
    case OrderStatus::ready:
        return {QStringLiteral("Ready"), ui::Glyph::cloche, Theme::kAmber600, Theme::kAmber50};
    case OrderStatus::served:
        return {QStringLiteral("Served"), ui::Glyph::doubleCheck, Theme::kTeal600, Theme::kTeal50};
    case OrderStatus::completed:
        return {QStringLiteral("Paid"), ui::Glyph::checkCircle, Theme::kGreen700, Theme::kEmerald50};
    case OrderStatus::cancelled:
        return {QStringLiteral("Cancelled"), ui::Glyph::errorCircle, Theme::kRed600, Theme::kRed50};
    case OrderStatus::draft:
        return {QStringLiteral("Draft"), ui::Glyph::document, Theme::kSlate500, Theme::kSlate100};
    }
    return badgeOf(OrderStatus::inKitchen);
}

void setText(QLabel *label, const QString &text)
{
    if (label->text() != text)
        label->setText(text);
}

} // namespace

// ---------------------------------------------------------------------------
// The item strip's chip: picture (when the item has one), name and "xN"
// ---------------------------------------------------------------------------

// A 38 × 38 picture cropped to fill, with the food icon until (or unless) it loads.
class ItemPicture : public QWidget {
public:
    explicit ItemPicture(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("OrderItemPicture"));
        setFixedSize(38, 38);
    }

    void setAddress(const QString &address)
    {
        if (address == _address)
            return;
        _address = address;
        _image = QImage();
        update();
        const auto absolute = PictureAddress::absolute(address);
        if (absolute && ImageLoader::isLoadableAddress(*absolute)) {
            ImageLoader::instance().load(*absolute, this, [this, address](const QImage &image) {
                if (address != _address) // the card shows another order by now
                    return;
                _image = image;
                update();
            });
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        clipToRoundedRect(painter, rect(), 8);
        if (_image.isNull()) {
            painter.fillRect(rect(), Theme::color(Theme::kSlate100));
            painter.drawPixmap(9, 9, ui::pixmap(ui::Glyph::bowl, Theme::color(Theme::kTextMuted), 20));
            return;
        }
        painter.drawImage(coverRect(_image.size(), size()), _image);
    }

private:
    QString _address;
    QImage _image;
};

class OrderItemChip : public PaintedBox {
public:
    explicit OrderItemChip(QWidget *parent)
        : PaintedBox({.fill = Theme::color(Theme::kSlate50), .border = Theme::color(Theme::kSlate100), .radius = Theme::kRadiusControl}, parent)
    {
        setObjectName(QStringLiteral("OrderItemChip"));
        setFixedHeight(38);
        _row = new QHBoxLayout(this);
        _row->setSpacing(7);
        _picture = new ItemPicture(this);
        _row->addWidget(_picture);
        _text = sizedLabel(QString(), ui::TextRole::tag, Theme::kTextBody, this);
        _text->setObjectName(QStringLiteral("OrderItemText"));
        _row->addWidget(_text);
    }

    void bind(const RestaurantCartItem &line)
    {
        const bool picture = !line.menuItem.imageUrl.isEmpty();
        _picture->setVisible(picture);
        _row->setContentsMargins(picture ? 1 : 11, 0, 11, 0); // the name 10 px in without a picture
        if (picture)
            _picture->setAddress(line.menuItem.imageUrl);
        QString text = line.menuItem.name;
        if (line.quantity > 1)
            text += QStringLiteral(" x%1").arg(line.quantity);
        setText(_text, text);
    }

private:
    QHBoxLayout *_row;
    ItemPicture *_picture;
    QLabel *_text;
};

// ---------------------------------------------------------------------------
// Card
// ---------------------------------------------------------------------------

OrderCard::OrderCard(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("OrderCard"));
    setCursor(Qt::PointingHandCursor);
    ui::trackHover(this); // the card is clickable: it takes the kit's hover tint
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(17, 17, 17, 17); // 16 inside the 1 px border
    column->setSpacing(12);
    column->addLayout(_buildHead());
    column->addLayout(_buildInfoBoxes());
    column->addLayout(_buildNumberRow());
    column->addWidget(_buildItemStrip());
    column->addLayout(_buildButtons());
}

// The type badge, the customer over the phone, and the status badge.
QLayout *OrderCard::_buildHead()
{
    auto *head = new QHBoxLayout;
    head->setSpacing(10);
    _typeBadge = new PaintedLabel(QString(), {.fill = Theme::color(Theme::kSlate100), .radius = Theme::kRadiusCard}, this);
    _typeBadge->setFixedSize(40, 40);
    _typeBadge->setAlignment(Qt::AlignCenter);
    head->addWidget(_typeBadge);
    auto *who = new QVBoxLayout;
    who->setSpacing(2);
    _customer = sizedLine(QString(), ui::TextRole::body, QFont::ExtraBold, Theme::kTextPrimary, this);
    _customer->setObjectName(QStringLiteral("OrderCustomer"));
    who->addWidget(_customer);
    _phone = sizedLine(QString(), ui::TextRole::caption, Theme::kTextSecondary, this);
    _phone->setObjectName(QStringLiteral("OrderPhone"));
    who->addWidget(_phone);
    head->addLayout(who, 1);
    _badge = new LiveStatusBadge(QStringLiteral("OrderBadgeBox"), QStringLiteral("OrderStatusBadge"), this);
    head->addWidget(_badge, 0, Qt::AlignTop);
    return head;
}

// "Type" and "Date & Time", side by side.
QLayout *OrderCard::_buildInfoBoxes()
{
    auto *infos = new QHBoxLayout;
    infos->setSpacing(10);
    ui::IconLabel *calendar = nullptr;
    _type = sizedLine(QString(), ui::TextRole::strong, Theme::kTextPrimary, this);
    _type->setObjectName(QStringLiteral("OrderType"));
    _dateTime = sizedLine(QString(), ui::TextRole::strong, Theme::kTextPrimary, this);
    _dateTime->setObjectName(QStringLiteral("OrderDateTime"));
    infos->addWidget(LiveParts::infoBox(QStringLiteral("OrderInfoBox"), QStringLiteral("Type"), _type, &_typeIcon), 1);
    infos->addWidget(
        LiveParts::infoBox(QStringLiteral("OrderInfoBox"), QStringLiteral("Date & Time"), _dateTime, &calendar), 1);
    return infos;
}

// The order's number with its KOT chip over the item count; the total over
// the payment label on the right.
QLayout *OrderCard::_buildNumberRow()
{
    auto *numberRow = new QHBoxLayout;
    numberRow->setSpacing(10);
    auto *left = new QVBoxLayout;
    left->setSpacing(3);
    auto *numberLine = new QHBoxLayout;
    numberLine->setSpacing(8);
    _number = sizedLabel(QString(), ui::TextRole::amount, Theme::kTextPrimary, this);
    _number->setObjectName(QStringLiteral("OrderNumber"));
    numberLine->addWidget(_number);
    _kotChip = new PaintedLabel(QString(), {.fill = Theme::color(kAmberFill), .radius = Theme::kRadiusTag,
                                            .text = Theme::color(kAmberText)},
                                this);
    _kotChip->setObjectName(QStringLiteral("OrderKotChip"));
    _kotChip->setFont(ui::font(ui::TextRole::badge, QFont::ExtraBold));
    _kotChip->setContentsMargins(10, 2, 10, 2);
    numberLine->addWidget(_kotChip);
    numberLine->addStretch(1);
    left->addLayout(numberLine);
    _itemsCount = sizedLabel(QString(), ui::TextRole::caption, Theme::kTextSecondary, this);
    _itemsCount->setObjectName(QStringLiteral("OrderItemsCount"));
    left->addWidget(_itemsCount);
    numberRow->addLayout(left, 1);
    auto *right = new QVBoxLayout;
    right->setSpacing(2);
    _total = sizedLabel(QString(), ui::TextRole::title, QFont::ExtraBold, Theme::kTextPrimary, this);
    _total->setObjectName(QStringLiteral("OrderTotal"));
    _total->setAlignment(Qt::AlignRight);
    right->addWidget(_total);
    _payment = sizedLabel(QString(), ui::TextRole::tag, QFont::ExtraBold, kRed, this);
    _payment->setObjectName(QStringLiteral("OrderPaymentLabel"));
    _payment->setAlignment(Qt::AlignRight);
    right->addWidget(_payment);
    numberRow->addLayout(right);
    return numberRow;
}

// The strip of item chips, dragged sideways; bind() fills it.
QWidget *OrderCard::_buildItemStrip()
{
    _strip = ui::dragScrollArea(this);
    _strip->setObjectName(QStringLiteral("OrderItemStrip"));
    _strip->setFixedHeight(38);
    _strip->setWidgetResizable(true);
    _stripRow = new QWidget;
    _stripRow->setAttribute(Qt::WA_TranslucentBackground);
    auto *rowLayout = new QHBoxLayout(_stripRow);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(8);
    rowLayout->addStretch(1);
    _strip->setWidget(_stripRow);
    return _strip;
}

// "Receipt" and "Mark Paid".
QLayout *OrderCard::_buildButtons()
{
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    _receipt = new PaintedButton(QStringLiteral("Receipt"), {.fill = Theme::color(Theme::kWhite),
                                                             .border = Theme::color(Theme::kBorderStrong),
                                                             .radius = Theme::kRadiusControl,
                                                             .text = Theme::color(Theme::kPrimary)},
                                 this);
    _receipt->setObjectName(QStringLiteral("OrderReceiptButton"));
    _receipt->setIcon(ui::icon(ui::Glyph::receipt, Theme::color(Theme::kPrimary), 16));
    _receipt->setFixedHeight(34);
    _receipt->setFont(ui::font(ui::TextRole::label, QFont::Bold));
    _receipt->setCursor(Qt::PointingHandCursor);
    connect(_receipt, &QPushButton::clicked, this, [this] { emit receiptRequested(_receipt); });
    buttons->addWidget(_receipt, 1);
    _markPaid = new ui::ActionButton(ui::ActionTone::main, Theme::kRadiusControl, this);
    _markPaid->setObjectName(QStringLiteral("OrderMarkPaidButton"));
    _markPaid->setFixedHeight(34);
    _markPaid->setFont(ui::font(ui::TextRole::label, QFont::Bold));
    connect(_markPaid, &QPushButton::clicked, this, [this] {
        if (!RestaurantOrdersView::isSettled(_order))
            emit markPaidRequested(_markPaid);
    });
    buttons->addWidget(_markPaid, 1);
    return buttons;
}

QWidget *OrderCard::receiptButton() const
{
    return _receipt;
}

QWidget *OrderCard::markPaidButton() const
{
    return _markPaid;
}

quint8 OrderCard::shapeOf(const RestaurantOrder &order)
{
    const bool phone = order.customerPhone && !order.customerPhone->isEmpty();
    const bool kot = order.allKotNumbers && !QStringView(*order.allKotNumbers).trimmed().isEmpty();
    const bool items = !order.items.isEmpty();
    return quint8((phone ? 4 : 0) | (kot ? 2 : 0) | (items ? 1 : 0));
}

QString OrderCard::shapeKey(const RestaurantOrder &order)
{
    const quint8 shape = shapeOf(order);
    const QChar key[] = {QLatin1Char(shape & 4 ? '1' : '0'), QLatin1Char(shape & 2 ? '1' : '0'),
                         QLatin1Char(shape & 1 ? '1' : '0')};
    return QString(key, 3);
}

void OrderCard::bind(const RestaurantOrder &order)
{
    _order = order;
    setProperty("orderId", order.id);
    setProperty("orderNumber", order.orderNumber);
    const bool settled = RestaurantOrdersView::isSettled(order);

    _typeBadge->setPixmap(ui::pixmap(LiveParts::orderTypeIcon(order.orderType), Theme::color(Theme::kPrimary), 20));
    _customer->setText(order.customerName.isEmpty() ? QStringLiteral("Walk-in Guest") : order.customerName);
    const bool phone = order.customerPhone && !order.customerPhone->isEmpty();
    if (phone && _phone->text() != *order.customerPhone)
        _phone->setText(*order.customerPhone);
    _phone->setVisible(phone);
    const Badge badge = badgeOf(order.status);
    _badge->set(badge.icon, badge.label, badge.colour, badge.fill);

    _typeIcon->setGlyph(LiveParts::orderTypeIcon(order.orderType), Theme::color(Theme::kTextMuted));
    _type->setText(RestaurantOrdersView::typeText(order));
    _dateTime->setText(dayTimeLabel(order.dateTime));

    setText(_number, order.orderNumber);
    const bool kot = order.allKotNumbers && !order.allKotNumbers->trimmed().isEmpty();
    if (kot)
        _kotChip->setTextIfChanged(kotNumbersLabel(*order.allKotNumbers));
    _kotChip->setVisible(kot);
    setText(_itemsCount, RestaurantOrdersView::itemsText(order));
    setText(_total, Money::amount(order.total));
    setText(_payment, RestaurantOrdersView::paymentLabel(order));
    setTextColor(_payment, Theme::color(settled ? kGreen : RestaurantOrdersView::isOnDue(order) ? Theme::kAmber600 : kRed));

    // Item strip: chips reused by position, shown from its start.
    _strip->setVisible(!order.items.isEmpty());
    auto *rowLayout = static_cast<QHBoxLayout *>(_stripRow->layout());
    while (_chips.size() < order.items.size()) {
        auto *chip = new OrderItemChip(_stripRow);
        rowLayout->insertWidget(int(_chips.size()), chip);
        _chips.append(chip);
    }
    for (qsizetype i = 0; i < _chips.size(); ++i) {
        if (i < order.items.size())
            _chips[i]->bind(order.items[i]);
        _chips[i]->setVisible(i < order.items.size());
    }
    _strip->horizontalScrollBar()->setValue(0);

    // The second button: "Paid" with a tick for a settled order, "Mark Paid" for an
    // unpaid one, none for an unpaid cancelled order (there is nothing to pay for)
    // nor for a draft (it is resumed into the cart and billed there).
    const bool offerPayment = settled || (order.status != OrderStatus::cancelled && order.status != OrderStatus::draft);
    _markPaid->setVisible(offerPayment);
    _markPaid->setText(settled ? QStringLiteral("Paid") : QStringLiteral("Mark Paid"));
    _markPaid->setProperty("settled", settled);
    _markPaid->setCursor(settled ? Qt::ArrowCursor : Qt::PointingHandCursor);
    _markPaid->setTone(settled ? ui::ActionTone::done : ui::ActionTone::main);
    _markPaid->setGlyph(settled ? ui::Glyph::checkCircleFilled : ui::Glyph::checkCircle);
}

void OrderCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    ui::boxLook(ui::BoxVariant::panel).paintBackground(painter,
                                                                                                         QRectF(rect()));
    ui::paintInteractionTint(painter, QRectF(rect()).adjusted(1, 1, -1, -1), 17, underMouse(), _pressed);
}

void OrderCard::mousePressEvent(QMouseEvent *event)
{
    _pressed = event->button() == Qt::LeftButton;
    update();
    QFrame::mousePressEvent(event);
}

void OrderCard::mouseReleaseEvent(QMouseEvent *event)
{
    QFrame::mouseReleaseEvent(event);
    if (_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit receiptRequested(this);
    _pressed = false;
    update();
}

} // namespace dinevo::detail
