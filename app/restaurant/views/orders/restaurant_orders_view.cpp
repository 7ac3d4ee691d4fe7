#include "restaurant/views/orders/restaurant_orders_view.h"

#include "platform/image_loader.h"
#include "platform/picture_address.h"
#include "platform/theme.h"
#include "restaurant/controllers/restaurant_controller.h"
#include "restaurant/utils/restaurant_snackbar.h"
#include "restaurant/views/orders/live_billing_bridge.h"
#include "restaurant/views/orders/live_icon.h"
#include "restaurant/views/orders/live_parts.h"
#include "restaurant/views/orders/rounded_picture.h"
#include "restaurant/views/tables/floor_ui.h"
#include "utils/app_screen_wrapper.h"
#include "utils/controller_lookup.h"
#include "widgets/app_assets.h"
#include "widgets/elided_label.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace dinevo {

namespace {

using Icon = LiveIcon::Kind;
using LiveParts::makeElided;
using LiveParts::makeLabel;
using LiveParts::orderTypeIcon;

constexpr QRgb kRed = 0xFFEF4444;
constexpr QRgb kGreen = 0xFF10B981;
constexpr QRgb kAmberText = 0xFFB45309;
constexpr QRgb kAmberFill = 0xFFFEF3C7;

struct StatusChoice {
    const char *key;
    const char *label;
};
constexpr StatusChoice kChoices[] = {{"all", "All Statuses"}, {"unpaid", "Unpaid"}, {"completed", "Paid"},
                                     {"inKitchen", "In Kitchen"}, {"ready", "Ready"},   {"served", "Served"}};

struct Badge {
    QString label;
    Icon icon;
    QRgb colour;
    QRgb fill;
};

Badge badgeOf(OrderStatus status)
{
    switch (status) {
    case OrderStatus::inKitchen:
        return {QStringLiteral("In Kitchen"), Icon::clock, 0xFFD97706, 0xFFFFFBEB};
    case OrderStatus::ready:
        return {QStringLiteral("Ready"), Icon::bell, 0xFFD97706, 0xFFFFFBEB};
    case OrderStatus::served:
        return {QStringLiteral("Served"), Icon::doubleCheck, 0xFF0D9488, 0xFFF0FDFA};
    case OrderStatus::completed:
        return {QStringLiteral("Paid"), Icon::checkCircle, 0xFF15803D, 0xFFECFDF5};
    case OrderStatus::cancelled:
        return {QStringLiteral("Cancelled"), Icon::cancel, 0xFFDC2626, 0xFFFEF2F2};
    case OrderStatus::draft:
        return {QStringLiteral("Draft"), Icon::document, 0xFF64748B, 0xFFF1F5F9};
    }
    return badgeOf(OrderStatus::inKitchen);
}

// One line of text that scrolls sideways (by dragging) when it is too long.
QScrollArea *sidewaysLine(QLabel *label)
{
    auto *scroll = LiveParts::dragScroll();
    scroll->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    label->adjustSize();
    scroll->setFixedHeight(label->sizeHint().height());
    scroll->setWidget(label);
    return scroll;
}

QPixmap dot(QRgb colour)
{
    QPixmap picture(10, 10);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::color(colour));
    painter.drawEllipse(QRectF(1, 1, 8, 8));
    return picture;
}

// A card that runs an action on a tap outside its buttons.
class TappableCard : public QFrame {
public:
    std::function<void()> onTap;

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        _pressed = event->button() == Qt::LeftButton;
        QFrame::mousePressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        QFrame::mouseReleaseEvent(event);
        if (_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap)
            onTap();
        _pressed = false;
    }

private:
    bool _pressed = false;
};

// A 38 × 38 picture cropped to fill, with the food icon until (or unless) it loads.
class ItemPicture : public QWidget {
public:
    ItemPicture(const QString &address, QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("OrderItemPicture"));
        setFixedSize(38, 38);
        const auto absolute = PictureAddress::absolute(address);
        if (absolute && ImageLoader::isLoadableAddress(*absolute)) {
            ImageLoader::instance().load(*absolute, this, [this](const QImage &image) {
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
            painter.fillRect(rect(), Theme::color(0xFFF1F5F9));
            painter.drawPixmap(9, 9, LiveIcon::pixmap(Icon::food, Theme::color(Theme::kTextMuted), 20));
            return;
        }
        const QSize scaled = _image.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
        const QRect target((width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled.width(),
                           scaled.height());
        painter.drawImage(target, _image);
    }

private:
    QImage _image;
};

} // namespace

// ---------------------------------------------------------------------------
// Rules
// ---------------------------------------------------------------------------

bool RestaurantOrdersView::isSettled(const RestaurantOrder &order)
{
    return order.isPaid || order.status == OrderStatus::completed;
}

bool RestaurantOrdersView::passesStatus(const RestaurantOrder &order, const QString &key)
{
    if (key == QStringLiteral("unpaid"))
        return !isSettled(order);
    if (key == QStringLiteral("completed"))
        return isSettled(order);
    if (key == QStringLiteral("inKitchen"))
        return order.status == OrderStatus::inKitchen;
    if (key == QStringLiteral("ready"))
        return order.status == OrderStatus::ready;
    if (key == QStringLiteral("served"))
        return order.status == OrderStatus::served;
    return true;
}

bool RestaurantOrdersView::passesSearch(const RestaurantOrder &order, const QString &text)
{
    if (text.isEmpty())
        return true;
    const QString q = text.toLower();
    return order.orderNumber.toLower().contains(q) || order.customerName.toLower().contains(q)
        || order.tableCode.value_or(QString()).toLower().contains(q);
}

CardGridLayout::Columns RestaurantOrdersView::gridColumns(double width)
{
    return CardGridLayout::columnsFor({{1050, 3}, {680, 2}}, 14, width);
}

QString RestaurantOrdersView::typeText(const RestaurantOrder &order)
{
    return LiveParts::orderTypeText(order.orderType, order.tableCode.value_or(QString()));
}

QString RestaurantOrdersView::totalText(double total)
{
    return QStringLiteral("₹") + QString::number(qint64(std::round(total)));
}

QString RestaurantOrdersView::paymentLabel(const RestaurantOrder &order)
{
    if (!isSettled(order))
        return QStringLiteral("Unpaid");
    if (order.paymentMethod.isEmpty())
        return QStringLiteral("PAID");
    QString method = order.paymentMethod;
    return method.replace(QLatin1Char('_'), QLatin1Char(' ')).toUpper();
}

QString RestaurantOrdersView::itemsText(const RestaurantOrder &order)
{
    const qint64 n = order.itemsCount && *order.itemsCount >= 1 ? *order.itemsCount : order.items.size();
    return n == 1 ? QStringLiteral("1 item") : QStringLiteral("%1 items").arg(n);
}

std::optional<qint64> RestaurantOrdersView::backendOrderId(const QString &id)
{
    bool ok = false;
    const qint64 value = id.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

// ---------------------------------------------------------------------------
// Screen
// ---------------------------------------------------------------------------

RestaurantOrdersView::RestaurantOrdersView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RestaurantOrdersView"));
    setAttribute(Qt::WA_TranslucentBackground);
    LiveIcon::registerAssets();
    _controller = ensureRestaurantController();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    layout->addWidget(_buildHeader());
    _contentLayout = new QVBoxLayout;
    _contentLayout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(_contentLayout);
    layout->addStretch(1);
    _notifiers.push_back(_controller->orders.addNotifier([this] { _scheduleRebuild(); }));
    _rebuild();
}

RestaurantOrdersView::~RestaurantOrdersView() = default;

void RestaurantOrdersView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    floor_ui::loadOnFirstShow(this, _initialised, [this] { _controller->fetchOrdersApi(); });
}

void RestaurantOrdersView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    _applyHeaderWidth();
}

bool RestaurantOrdersView::isHeaderOneRow() const
{
    return _headerBox->direction() == QBoxLayout::LeftToRight;
}

void RestaurantOrdersView::_applyHeaderWidth()
{
    const auto direction = width() >= 780 ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (_headerBox->direction() != direction)
        _headerBox->setDirection(direction);
}

void RestaurantOrdersView::setStatusFilter(const QString &key)
{
    const QString wanted = key.isEmpty() ? QStringLiteral("all") : key;
    const int index = _statusDropDown->findData(wanted);
    if (index >= 0 && index != _statusDropDown->currentIndex()) {
        _statusDropDown->setCurrentIndex(index); // reports through currentIndexChanged
        return;
    }
    _statusFilter = wanted;
    _styleDropDown();
    _scheduleRebuild();
}

QList<RestaurantOrder> RestaurantOrdersView::visibleOrders() const
{
    QList<RestaurantOrder> shown;
    for (const auto &order : _controller->orders.value())
        if (passesStatus(order, _statusFilter) && passesSearch(order, _searchText))
            shown.append(order);
    std::stable_sort(shown.begin(), shown.end(),
                     [](const RestaurantOrder &a, const RestaurantOrder &b) { return a.dateTime > b.dateTime; });
    return shown;
}

void RestaurantOrdersView::_scheduleRebuild()
{
    _rebuildCall.schedule();
}

void RestaurantOrdersView::_rebuild()
{
    const QList<RestaurantOrder> shown = visibleOrders();
    const bool filtered = !_searchText.isEmpty() || _statusFilter != QStringLiteral("all");
    _resultBox->setVisible(filtered);
    _resultPill->setText(shown.size() == 1 ? QStringLiteral("1 result") : QStringLiteral("%1 results").arg(shown.size()));
    _searchClear->setVisible(!_searchText.isEmpty());

    LiveParts::retire(_contentLayout, _content);
    if (shown.isEmpty()) {
        _content = _buildEmptyState();
    } else {
        auto *grid = new QWidget(this);
        grid->setObjectName(QStringLiteral("OrdersGrid"));
        auto *gridLayout = new CardGridLayout({{1050, 3}, {680, 2}}, 14, 12, false, grid);
        for (const auto &order : shown)
            gridLayout->addWidget(_buildOrderCard(order));
        _content = grid;
    }
    _contentLayout->addWidget(_content);
    _content->show(); // at once, not on the layout's queued show
}

QWidget *RestaurantOrdersView::_buildHeader()
{
    auto *column = new QVBoxLayout;
    column->setSpacing(12);
    _headerBox = new QBoxLayout(QBoxLayout::LeftToRight);
    _headerBox->setSpacing(14);

    auto *titleBlock = new QWidget;
    titleBlock->setObjectName(QStringLiteral("OrdersTitleBlock"));
    auto *titleRow = new QHBoxLayout(titleBlock);
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->setSpacing(12);
    auto *badge = new QLabel(titleBlock);
    badge->setFixedSize(44, 44);
    badge->setAlignment(Qt::AlignCenter);
    badge->setPixmap(LiveIcon::pixmap(Icon::receipt, Qt::white, 22));
    badge->setStyleSheet(QStringLiteral("background: %1; border-radius: 22px;").arg(LiveParts::brandGradient()));
    titleRow->addWidget(badge);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    auto *title = makeLabel(QStringLiteral("Orders & Billing Register"), 18, QFont::ExtraBold, Theme::kTextPrimary,
                            titleBlock);
    title->setObjectName(QStringLiteral("OrdersTitle"));
    titles->addWidget(title);
    titles->addWidget(makeLabel(QStringLiteral("View receipts, track status & manage billing"), 12.5, QFont::Medium,
                                Theme::kTextSecondary, titleBlock));
    titleRow->addLayout(titles);
    titleRow->addStretch(1);
    _headerBox->addWidget(titleBlock);

    auto *controls = new QWidget;
    auto *controlsRow = new QHBoxLayout(controls);
    controlsRow->setContentsMargins(0, 0, 0, 0);
    controlsRow->setSpacing(10);
    auto *search = new QFrame(controls);
    search->setObjectName(QStringLiteral("OrdersSearchBox"));
    search->setFixedHeight(44);
    search->setMinimumWidth(180);
    search->setStyleSheet(QStringLiteral("#OrdersSearchBox { background: white; border: 1px solid %1; border-radius: 12px; }"
                                         "#OrdersSearchBox QLineEdit { border: none; background: transparent; padding: 0; }")
                              .arg(Theme::css(Theme::kBorder)));
    auto *searchRow = new QHBoxLayout(search);
    searchRow->setContentsMargins(12, 0, 8, 0);
    searchRow->setSpacing(8);
    searchRow->addWidget(new LiveIconLabel(Icon::search, Theme::color(Theme::kTextMuted), 17, search));
    _searchController = new QLineEdit(search);
    _searchController->setObjectName(QStringLiteral("OrdersSearchField"));
    _searchController->setPlaceholderText(QStringLiteral("Search order, customer, table..."));
    _searchController->setFont(Theme::font(13.5));
    searchRow->addWidget(_searchController, 1);
    _searchClear = LiveParts::searchClearButton(QStringLiteral("OrdersSearchClear"), search);
    searchRow->addWidget(_searchClear);
    connect(_searchController, &QLineEdit::textChanged, this, [this](const QString &text) {
        _searchText = text;
        _scheduleRebuild();
    });
    connect(_searchClear, &QToolButton::clicked, this, [this] {
        _searchController->clear();
        _searchText.clear();
        _scheduleRebuild();
    });
    controlsRow->addWidget(search, 1);

    _statusDropDown = new QComboBox(controls);
    _statusDropDown->setObjectName(QStringLiteral("OrdersStatusDropDown"));
    _statusDropDown->setFixedHeight(44);
    _statusDropDown->setMinimumWidth(160);
    _statusDropDown->setFont(Theme::font(13, QFont::DemiBold));
    _statusDropDown->setCursor(Qt::PointingHandCursor);
    for (const auto &choice : kChoices) {
        const QString key = QString::fromLatin1(choice.key);
        if (key == QStringLiteral("unpaid"))
            _statusDropDown->addItem(QIcon(dot(kRed)), QString::fromUtf8(choice.label), key);
        else if (key == QStringLiteral("completed"))
            _statusDropDown->addItem(QIcon(dot(kGreen)), QString::fromUtf8(choice.label), key);
        else
            _statusDropDown->addItem(QString::fromUtf8(choice.label), key);
    }
    _statusDropDown->setItemData(1, Theme::color(kRed), Qt::ForegroundRole);
    _statusDropDown->setItemData(1, Theme::font(13, QFont::Bold), Qt::FontRole);
    _statusDropDown->setItemData(2, Theme::color(kGreen), Qt::ForegroundRole);
    connect(_statusDropDown, &QComboBox::currentIndexChanged, this, [this](int index) {
        const QString key = _statusDropDown->itemData(index).toString();
        _statusFilter = key.isEmpty() ? QStringLiteral("all") : key;
        _styleDropDown();
        _scheduleRebuild();
    });
    controlsRow->addWidget(_statusDropDown);
    _headerBox->addWidget(controls, 1);
    column->addLayout(_headerBox);

    _resultBox = new QFrame;
    _resultBox->setObjectName(QStringLiteral("OrdersResultBox"));
    _resultBox->setStyleSheet(QStringLiteral("#OrdersResultBox { background: %1; border-radius: 11px; }")
                                  .arg(Theme::css(Theme::kPrimaryContainer)));
    auto *pill = new QHBoxLayout(_resultBox);
    pill->setContentsMargins(9, 3, 11, 3);
    pill->setSpacing(5);
    pill->addWidget(new LiveIconLabel(Icon::filter, Theme::color(Theme::kPrimary), 13, _resultBox));
    _resultPill = makeLabel(QString(), 12, QFont::Bold, Theme::kPrimary, _resultBox);
    _resultPill->setObjectName(QStringLiteral("OrdersResultPill"));
    pill->addWidget(_resultPill);
    _resultBox->setVisible(false);
    auto *pillRow = new QHBoxLayout;
    pillRow->addWidget(_resultBox);
    pillRow->addStretch(1);
    column->addLayout(pillRow);

    _styleDropDown();
    auto *card = AppScreenWrapper::buildCard(column, this);
    card->setObjectName(QStringLiteral("OrdersHeaderCard"));
    return card;
}

void RestaurantOrdersView::_styleDropDown()
{
    const bool unpaid = _statusFilter == QStringLiteral("unpaid");
    _statusDropDown->setProperty("unpaidSelected", unpaid);
    _statusDropDown->setStyleSheet(
        QStringLiteral("QComboBox { background: white; border: %1px solid %2; border-radius: 12px; padding: 0 12px; "
                       "color: %3; } QComboBox::drop-down { border: none; width: 30px; } "
                       "QComboBox::down-arrow { image: url(%4); width: 16px; height: 16px; }")
            .arg(unpaid ? 2 : 1)
            .arg(Theme::css(unpaid ? kRed : Theme::kBorder))
            .arg(Theme::css(unpaid ? kRed : (_statusFilter == QStringLiteral("completed") ? kGreen : Theme::kTextBody)))
            .arg(unpaid ? QStringLiteral(":/live/chevron_down_red.svg") : QStringLiteral(":/live/chevron_down.svg")));
}

QWidget *RestaurantOrdersView::_buildInfoBox(int icon, const QString &label, const QString &value, const QString &name)
{
    auto *valueLabel = makeLabel(value, 13, QFont::Bold, Theme::kTextPrimary);
    valueLabel->setObjectName(name);
    return LiveParts::infoBox(QStringLiteral("OrderInfoBox"), LiveIcon::Kind(icon), label, sidewaysLine(valueLabel));
}

QWidget *RestaurantOrdersView::_buildOrderCard(const RestaurantOrder &order)
{
    const bool settled = isSettled(order);
    auto *card = new TappableCard;
    auto *column = LiveParts::cardColumn(card, QStringLiteral("OrderCard"));
    card->setProperty("orderId", order.id);
    card->setProperty("orderNumber", order.orderNumber);
    card->setCursor(Qt::PointingHandCursor);
    QPointer<QWidget> cardPtr(card);
    card->onTap = [this, cardPtr, order] { _showReceiptModal(cardPtr.data(), order); };

    // 1. Head
    auto *head = new QHBoxLayout;
    head->setSpacing(10);
    auto *typeBadge = new QLabel(card);
    typeBadge->setFixedSize(40, 40);
    typeBadge->setAlignment(Qt::AlignCenter);
    typeBadge->setPixmap(LiveIcon::pixmap(orderTypeIcon(order.orderType), Theme::color(Theme::kPrimary), 20));
    typeBadge->setStyleSheet(QStringLiteral("background: %1; border-radius: 20px;").arg(Theme::css(0xFFF1F5F9)));
    head->addWidget(typeBadge);
    auto *who = new QVBoxLayout;
    who->setSpacing(2);
    auto *name = makeLabel(order.customerName.isEmpty() ? QStringLiteral("Walk-in Guest") : order.customerName, 14,
                           QFont::ExtraBold, Theme::kTextPrimary);
    name->setObjectName(QStringLiteral("OrderCustomer"));
    who->addWidget(sidewaysLine(name));
    if (order.customerPhone && !order.customerPhone->isEmpty()) {
        auto *phone = makeElided(*order.customerPhone, 11.5, QFont::Medium, Theme::kTextSecondary, card);
        phone->setObjectName(QStringLiteral("OrderPhone"));
        who->addWidget(phone);
    }
    head->addLayout(who, 1);
    const Badge badge = badgeOf(order.status);
    head->addWidget(LiveParts::statusBadge(QStringLiteral("OrderBadgeBox"), badge.icon, badge.label,
                                           QStringLiteral("OrderStatusBadge"), badge.colour, badge.fill, card),
                    0, Qt::AlignTop);
    column->addLayout(head);

    // 2. Info boxes
    auto *infos = new QHBoxLayout;
    infos->setSpacing(10);
    infos->addWidget(_buildInfoBox(int(orderTypeIcon(order.orderType)), QStringLiteral("Type"), typeText(order),
                                   QStringLiteral("OrderType")),
                     1);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    infos->addWidget(_buildInfoBox(int(Icon::calendar), QStringLiteral("Date & Time"),
                                   english.toString(order.dateTime, QStringLiteral("MMM dd")) + QStringLiteral(", ")
                                       + english.toString(order.dateTime, QStringLiteral("hh:mm AP")),
                                   QStringLiteral("OrderDateTime")),
                     1);
    column->addLayout(infos);

    // 3. Number row
    auto *numberRow = new QHBoxLayout;
    numberRow->setSpacing(10);
    auto *left = new QVBoxLayout;
    left->setSpacing(3);
    auto *numberLine = new QHBoxLayout;
    numberLine->setSpacing(8);
    auto *number = makeLabel(order.orderNumber, 15, QFont::ExtraBold, Theme::kTextPrimary, card);
    number->setObjectName(QStringLiteral("OrderNumber"));
    numberLine->addWidget(number);
    if (order.allKotNumbers && !order.allKotNumbers->trimmed().isEmpty()) {
        auto *kot = new QLabel(QStringLiteral("KOT: ") + *order.allKotNumbers, card);
        kot->setObjectName(QStringLiteral("OrderKotChip"));
        kot->setFont(Theme::font(11, QFont::ExtraBold));
        kot->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: 7px; padding: 2px 7px;")
                               .arg(Theme::css(kAmberText), Theme::css(kAmberFill)));
        numberLine->addWidget(kot);
    }
    numberLine->addStretch(1);
    left->addLayout(numberLine);
    auto *items = makeLabel(itemsText(order), 12, QFont::Medium, Theme::kTextSecondary, card);
    items->setObjectName(QStringLiteral("OrderItemsCount"));
    left->addWidget(items);
    numberRow->addLayout(left, 1);
    auto *right = new QVBoxLayout;
    right->setSpacing(2);
    auto *total = makeLabel(totalText(order.total), 18, QFont::ExtraBold, Theme::kTextPrimary, card);
    total->setObjectName(QStringLiteral("OrderTotal"));
    total->setAlignment(Qt::AlignRight);
    right->addWidget(total);
    auto *payment = makeLabel(paymentLabel(order), 11.5, QFont::ExtraBold, settled ? kGreen : kRed, card);
    payment->setObjectName(QStringLiteral("OrderPaymentLabel"));
    payment->setAlignment(Qt::AlignRight);
    right->addWidget(payment);
    numberRow->addLayout(right);
    column->addLayout(numberRow);

    // 4. Item strip
    if (!order.items.isEmpty()) {
        auto *strip = LiveParts::dragScroll(card);
        strip->setObjectName(QStringLiteral("OrderItemStrip"));
        strip->setFixedHeight(38);
        strip->setWidgetResizable(true);
        auto *row = new QWidget;
        row->setAttribute(Qt::WA_TranslucentBackground);
        auto *rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->setSpacing(8);
        for (const auto &line : order.items) {
            auto *chip = new QFrame(row);
            chip->setObjectName(QStringLiteral("OrderItemChip"));
            chip->setFixedHeight(38);
            chip->setStyleSheet(QStringLiteral("#OrderItemChip { background: %1; border: 1px solid %2; border-radius: 10px; }")
                                    .arg(Theme::css(0xFFF8FAFC), Theme::css(0xFFF1F5F9)));
            auto *chipRow = new QHBoxLayout(chip);
            chipRow->setContentsMargins(0, 0, 10, 0);
            chipRow->setSpacing(7);
            if (!line.menuItem.imageUrl.isEmpty())
                chipRow->addWidget(new ItemPicture(line.menuItem.imageUrl, chip));
            else
                chipRow->addSpacing(10);
            QString text = line.menuItem.name;
            if (line.quantity > 1)
                text += QStringLiteral(" x%1").arg(line.quantity);
            auto *chipText = makeLabel(text, 12, QFont::Bold, Theme::kTextBody, chip);
            chipText->setObjectName(QStringLiteral("OrderItemText"));
            chipRow->addWidget(chipText);
            rowLayout->addWidget(chip);
        }
        rowLayout->addStretch(1);
        strip->setWidget(row);
        column->addWidget(strip);
    }

    // 5. Buttons
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    auto *receipt = new QPushButton(QStringLiteral("Receipt"), card);
    receipt->setObjectName(QStringLiteral("OrderReceiptButton"));
    receipt->setIcon(LiveIcon::icon(Icon::receipt, Theme::color(Theme::kPrimary), 16));
    receipt->setFixedHeight(34);
    receipt->setFont(Theme::font(12.5, QFont::Bold));
    receipt->setCursor(Qt::PointingHandCursor);
    receipt->setStyleSheet(QStringLiteral("#OrderReceiptButton { background: white; color: %1; border: 1px solid %2; "
                                          "border-radius: 10px; }")
                               .arg(Theme::css(Theme::kPrimary), Theme::css(Theme::kBorderStrong)));
    connect(receipt, &QPushButton::clicked, this, [this, receipt, order] { _showReceiptModal(receipt, order); });
    buttons->addWidget(receipt, 1);
    auto *paid = new QPushButton(settled ? QStringLiteral("Paid ✓") : QStringLiteral("Mark Paid"), card);
    paid->setObjectName(QStringLiteral("OrderMarkPaidButton"));
    paid->setFixedHeight(34);
    paid->setFont(Theme::font(12.5, QFont::Bold));
    paid->setCursor(settled ? Qt::ArrowCursor : Qt::PointingHandCursor);
    paid->setProperty("settled", settled);
    if (settled) {
        paid->setIcon(LiveIcon::icon(Icon::checkCircleFilled, Theme::color(kGreen), 16));
        paid->setStyleSheet(QStringLiteral("#OrderMarkPaidButton { background: %1; color: %2; border: 1px solid %3; "
                                           "border-radius: 10px; }")
                                .arg(Theme::css(0xFFECFDF5), Theme::css(0xFF047857), Theme::css(0xFFA7F3D0)));
    } else {
        paid->setIcon(LiveIcon::icon(Icon::checkCircle, Qt::white, 16));
        paid->setStyleSheet(QStringLiteral("#OrderMarkPaidButton { background: %1; color: white; border: none; "
                                           "border-radius: 10px; }")
                                .arg(LiveParts::brandGradient()));
        connect(paid, &QPushButton::clicked, this, [this, paid, order] { _showMarkPaidDialog(paid, order); });
    }
    buttons->addWidget(paid, 1);
    column->addLayout(buttons);
    return card;
}

QWidget *RestaurantOrdersView::_buildEmptyState()
{
    LiveParts::EmptyState spec{.name = QStringLiteral("OrdersEmptyState"),
                               .art = QStringLiteral("assets/business_tools/no_order.png"),
                               .artSize = 160,
                               .fallbackIcon = Icon::receipt,
                               .fallbackIconSize = 72,
                               .title = QStringLiteral("No orders found"),
                               .subtitle = QStringLiteral("Try adjusting your search or filter")};
    if (!_searchText.isEmpty() || _statusFilter != QStringLiteral("all")) {
        spec.clearName = QStringLiteral("OrdersClearFilters");
        spec.onClear = [this] { _clearFilters(); };
    }
    return LiveParts::emptyState(spec, this);
}

void RestaurantOrdersView::_clearFilters()
{
    _searchController->clear();
    _searchText.clear();
    setStatusFilter(QStringLiteral("all"));
}

void RestaurantOrdersView::_showReceiptModal(QWidget *context, const RestaurantOrder &order)
{
    LiveBillingBridge::openReceiptPreview(context ? context : this,
                                          ReceiptPreviewRequest{.isKot = false, .order = order});
}

void RestaurantOrdersView::_showMarkPaidDialog(QWidget *context, const RestaurantOrder &order)
{
    const auto orderId = backendOrderId(order.id);
    if (!orderId) {
        // Without its backend id the dialog would settle the cart in hand
        // instead of this order.
        RestaurantSnackbar::error(QStringLiteral("Cannot take payment: order ") + order.orderNumber
                                  + QStringLiteral(" has no backend id"));
        return;
    }
    LiveBillingBridge::openPaymentDialog(context ? context : this,
                                         PaymentDialogRequest{.existingOrderId = orderId,
                                                              .customAmount = order.total,
                                                              .customOrderNumber = order.orderNumber});
}

} // namespace dinevo
