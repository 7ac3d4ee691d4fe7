#include "restaurant/views/pos/pos_ongoing_orders_side_sheet.h"

#include "platform/formatting.h"
#include "platform/theme.h"
#include "restaurant/controllers/restaurant_controller.h"
#include "restaurant/utils/restaurant_snackbar.h"
#include "restaurant/views/pos/pos_sheet_parts.h"
#include "restaurant/views/tables/floor_ui.h"
#include "utils/controller_lookup.h"
#include "widgets/spinner_ring.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace dinevo {

namespace {

QString orderTypeKey(OrderType type)
{
    switch (type) {
    case OrderType::dineIn: return QStringLiteral("dine_in");
    case OrderType::delivery: return QStringLiteral("delivery");
    case OrderType::takeaway: return QStringLiteral("pickup");
    }
    return {};
}

QString orderTypeText(OrderType type)
{
    switch (type) {
    case OrderType::dineIn: return QStringLiteral("Dine In");
    case OrderType::delivery: return QStringLiteral("Delivery");
    case OrderType::takeaway: return QStringLiteral("Takeaway");
    }
    return {};
}

QLabel *chipLabel(const QString &text, QRgb colour, QWidget *parent, const QString &name)
{
    auto *l = pos::makeLabel(text, 10.5, QFont::Bold, colour, parent);
    l->setObjectName(name);
    l->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: 6px; padding: 1px 6px;")
                         .arg(Theme::css(colour), Theme::css(colour, 0.12)));
    return l;
}

} // namespace

QCoro::Task<void> PosOngoingOrdersSideSheet::show(QWidget *context)
{
    auto *sheet = new PosOngoingOrdersSideSheet(context);
    co_await sheet->openAndWait();
}

PosOngoingOrdersSideSheet::PosOngoingOrdersSideSheet(QWidget *context) : PosSideSheet(context, 460, 520, 0.92)
{
    setObjectName(QStringLiteral("PosOngoingOrdersSideSheet"));
    RestaurantController *controller = ensureRestaurantController();
    QWidget *c = card();
    auto *layout = cardLayout();

    _count = pos::makeLabel(QString(), 12, QFont::Medium, Theme::kTextSecondary, c);
    _count->setObjectName(QStringLiteral("OngoingCount"));
    _refresh = pos::roundIconButton(QStringLiteral("OngoingRefresh"), pos::Icon::refresh, Theme::color(Theme::kSeed),
                                    34, 18, Theme::css(Theme::kSeed, 0.08), c);
    _refresh->setToolTip(QStringLiteral("Refresh Ongoing Orders"));
    connect(_refresh, &QPushButton::clicked, this, [] { ensureRestaurantController()->fetchOngoingOrdersApi(); });
    pos::addSideSheetHead(this, {.icon = pos::Icon::table,
                                 .iconColour = Qt::white,
                                 .tileFill = Theme::css(Theme::kSeed),
                                 .title = QStringLiteral("Ongoing Orders"),
                                 .subtitle = _count,
                                 .buttons = {_refresh},
                                 .closeName = QStringLiteral("OngoingClose")});

    auto *searchWrap = new QWidget(c);
    auto *sw = new QVBoxLayout(searchWrap);
    sw->setContentsMargins(16, 12, 16, 6);
    sw->setSpacing(10);
    auto *searchBox = new QFrame(searchWrap);
    searchBox->setObjectName(QStringLiteral("OngoingSearchBox"));
    searchBox->setFixedHeight(40);
    searchBox->setStyleSheet(QStringLiteral("#OngoingSearchBox { background: %1; border: 1px solid %2; border-radius: 10px; }")
                                 .arg(Theme::css(Theme::kFieldFill), Theme::css(Theme::kBorder)));
    auto *s = new QHBoxLayout(searchBox);
    s->setContentsMargins(10, 0, 6, 0);
    s->addWidget(new pos::IconLabel(pos::Icon::search, Theme::color(Theme::kTextSecondary), 16, searchBox));
    _searchController = new QLineEdit(searchBox);
    _searchController->setObjectName(QStringLiteral("OngoingSearch"));
    _searchController->setPlaceholderText(QStringLiteral("Search order #, table, customer..."));
    _searchController->setFrame(false);
    _searchController->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; }"));
    s->addWidget(_searchController, 1);
    _clearSearch = new QPushButton(searchBox);
    _clearSearch->setFixedSize(22, 22);
    _clearSearch->setIcon(pos::icon(pos::Icon::close, Theme::color(Theme::kTextSecondary), 12));
    _clearSearch->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; }"));
    _clearSearch->hide();
    s->addWidget(_clearSearch);
    sw->addWidget(searchBox);
    connect(_searchController, &QLineEdit::textChanged, this, [this](const QString &text) {
        _searchQuery = text.trimmed();
        _clearSearch->setVisible(!_searchQuery.isEmpty());
        _mark();
    });
    connect(_clearSearch, &QPushButton::clicked, this, [this] { _searchController->clear(); });
    // The chips scroll sideways when the sheet is too narrow for all four.
    auto *chipScroll = pos::clearScroll(searchWrap);
    chipScroll->setObjectName(QStringLiteral("OngoingFilterChips"));
    chipScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Theme::enableDragScroll(chipScroll);
    _chips = new QWidget;
    auto *chipRow = new QHBoxLayout(_chips);
    chipRow->setContentsMargins(0, 0, 0, 0);
    chipRow->setSpacing(8);
    chipScroll->setWidget(_chips);
    chipScroll->setFixedHeight(34);
    sw->addWidget(chipScroll);
    layout->addWidget(searchWrap);

    _list = new QWidget;
    _listLayout = pos::addSideSheetList(this, _list, QStringLiteral("OngoingList"), 8);

    _notifiers.push_back(controller->ongoingPosOrders.addNotifier([this] { _mark(); }));
    _notifiers.push_back(controller->orders.addNotifier([this] { _mark(); }));
    _notifiers.push_back(controller->isOngoingLoading.addNotifier([this] { _mark(); }));
    _notifiers.push_back(controller->editingOrder.addNotifier([this] { _mark(); }));
    _notifiers.push_back(controller->settledOrderKeys.addNotifier([this] { _mark(); }));
    _notifiers.push_back(controller->isSubmittingOrder.addNotifier([this] { _mark(); }));
    _render();
}

void PosOngoingOrdersSideSheet::showEvent(QShowEvent *event)
{
    PosSideSheet::showEvent(event);
    if (_loadedOnce)
        return;
    _loadedOnce = true;
    QTimer::singleShot(0, this, [] { ensureRestaurantController()->fetchOngoingOrdersApi({.showLoading = false}); });
}

void PosOngoingOrdersSideSheet::_mark()
{
    _renderCall.schedule();
}

void PosOngoingOrdersSideSheet::setFilter(const QString &key)
{
    _selectedFilter = key;
    _render();
}

QString PosOngoingOrdersSideSheet::countLine() const
{
    const auto n = ensureRestaurantController()->ongoingOrders().size();
    return QStringLiteral("%1 active order%2 running").arg(n).arg(n == 1 ? QString() : QStringLiteral("s"));
}

QList<RestaurantOrder> PosOngoingOrdersSideSheet::visibleOrders() const
{
    QList<RestaurantOrder> out;
    const QString query = _searchQuery.toLower();
    for (const RestaurantOrder &order : ensureRestaurantController()->ongoingOrders()) {
        if (_selectedFilter != QLatin1String("all") && orderTypeKey(order.orderType) != _selectedFilter)
            continue;
        if (!query.isEmpty() && !order.orderNumber.toLower().contains(query)
            && !order.tableCode.value_or(QString()).toLower().contains(query) && !order.customerName.toLower().contains(query)
            && !order.customerPhone.value_or(QString()).toLower().contains(query))
            continue;
        out.append(order);
    }
    return out;
}

QWidget *PosOngoingOrdersSideSheet::_buildFilterChip(const QString &key, const QString &label)
{
    const bool on = key == _selectedFilter;
    auto *chip = new QPushButton(label, _chips);
    chip->setObjectName(QStringLiteral("OngoingFilterChip"));
    chip->setProperty("filterKey", key);
    chip->setCursor(Qt::PointingHandCursor);
    chip->setFont(Theme::font(12, on ? QFont::Bold : QFont::DemiBold));
    chip->setStyleSheet(on ? QStringLiteral("QPushButton { color: white; background: %1; border: none; border-radius: 14px; padding: 5px 12px; }").arg(Theme::css(Theme::kSeed))
                           : QStringLiteral("QPushButton { color: %1; background: %2; border: 1px solid %3; border-radius: 14px; padding: 5px 12px; }")
                                 .arg(Theme::css(Theme::kTextBody), Theme::css(Theme::kSurface), Theme::css(Theme::kBorder)));
    connect(chip, &QPushButton::clicked, this, [this, key] { setFilter(key); });
    return chip;
}

QWidget *PosOngoingOrdersSideSheet::_orderCard(const RestaurantOrder &order, QWidget *parent)
{
    const auto editing = ensureRestaurantController()->editingOrder.value();
    const bool isEditing = editing && editing->id == order.id;
    auto *card = new QFrame(parent);
    card->setObjectName(QStringLiteral("OngoingOrderCard"));
    card->setProperty("orderId", order.id);
    card->setStyleSheet(QStringLiteral("#OngoingOrderCard { background: white; border: %1px solid %2; border-radius: 14px; }")
                            .arg(isEditing ? QStringLiteral("1.8") : QStringLiteral("1"),
                                 Theme::css(isEditing ? Theme::kBrandDark : Theme::kBorder)));
    auto *v = new QVBoxLayout(card);
    v->setContentsMargins(14, 12, 14, 12);
    v->setSpacing(8);
    auto *first = new QHBoxLayout;
    first->setSpacing(6);
    auto *number = pos::makeLabel(order.orderNumber, 14.5, QFont::ExtraBold, Theme::kTextPrimary, card);
    number->setObjectName(QStringLiteral("OngoingOrderNumber"));
    first->addWidget(number);
    if (order.tableCode && !order.tableCode->isEmpty())
        first->addWidget(chipLabel(*order.tableCode, 0xFF16A34A, card, QStringLiteral("OngoingTableChip")));
    if (order.allKotNumbers && !order.allKotNumbers->trimmed().isEmpty())
        first->addWidget(chipLabel(kotNumbersLabel(*order.allKotNumbers), 0xFFD97706, card, QStringLiteral("OngoingKotChip")));
    first->addStretch(1);
    first->addWidget(chipLabel(orderTypeText(order.orderType), Theme::kSeed, card, QStringLiteral("OngoingTypeChip")));
    v->addLayout(first);
    auto *second = new QHBoxLayout;
    second->setSpacing(6);
    second->addWidget(new pos::IconLabel(pos::Icon::person, Theme::color(Theme::kTextSecondary), 14, card));
    auto *customer = pos::makeLabel(order.customerName.isEmpty() ? QStringLiteral("Walk-in Guest") : order.customerName, 12.5,
                                    QFont::DemiBold, Theme::kTextBody, card);
    customer->setObjectName(QStringLiteral("OngoingCustomer"));
    customer->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    second->addWidget(customer, 1);
    const qint64 count = order.itemsCount && *order.itemsCount >= 1 ? *order.itemsCount : order.items.size();
    auto *items = pos::makeLabel(QStringLiteral("%1 item(s)").arg(count), 12, QFont::Bold, Theme::kTextSecondary, card);
    items->setObjectName(QStringLiteral("OngoingItemsCount"));
    second->addWidget(items);
    v->addLayout(second);
    if (!order.items.isEmpty()) {
        auto *chipScroll = pos::clearScroll(card);
        chipScroll->setObjectName(QStringLiteral("OngoingLineChips"));
        chipScroll->setFixedHeight(26);
        chipScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        Theme::enableDragScroll(chipScroll);
        auto *row = new QWidget;
        auto *r = new QHBoxLayout(row);
        r->setContentsMargins(0, 0, 0, 0);
        r->setSpacing(6);
        for (const RestaurantCartItem &line : order.items)
            r->addWidget(chipLabel(QStringLiteral("%1x  %2").arg(line.quantity).arg(line.menuItem.name), Theme::kTextBody, row,
                                   QStringLiteral("OngoingLineChip")));
        r->addStretch(1);
        chipScroll->setWidget(row);
        v->addWidget(chipScroll);
    }
    v->addWidget(pos::divider(card));
    auto *bottom = new QHBoxLayout;
    auto *totals = new QVBoxLayout;
    totals->setSpacing(0);
    totals->addWidget(pos::makeLabel(QStringLiteral("Total Bill"), 11, QFont::Medium, Theme::kTextSecondary, card));
    auto *total = pos::makeLabel(indianGroupedRupeesTwoDecimals(order.total), 16, QFont::ExtraBold, Theme::kTextPrimary, card);
    total->setObjectName(QStringLiteral("OngoingTotal"));
    totals->addWidget(total);
    bottom->addLayout(totals, 1);
    auto *bill = new QPushButton(QStringLiteral("Bill && Pay"), card);
    bill->setObjectName(QStringLiteral("OngoingBillPay"));
    bill->setCursor(Qt::PointingHandCursor);
    bill->setIcon(pos::icon(pos::Icon::receipt, QColor(0xFF16A34A), 15));
    bill->setStyleSheet(QStringLiteral("QPushButton { color: #16A34A; background: white; border: 1.5px solid #16A34A; border-radius: 10px; padding: 6px 10px; font-weight: 700; }"));
    auto *edit = new QPushButton(isEditing ? QStringLiteral("Editing Cart") : QStringLiteral("Edit / Add"), card);
    edit->setObjectName(QStringLiteral("OngoingEdit"));
    edit->setCursor(Qt::PointingHandCursor);
    edit->setIcon(pos::icon(pos::Icon::edit, Qt::white, 15));
    edit->setStyleSheet(QStringLiteral("QPushButton { color: white; background: %1; border: none; border-radius: 10px; padding: 6px 12px; font-weight: 700; }")
                            .arg(Theme::css(isEditing ? 0xFFF59E0B : Theme::kSeed)));
    // Nothing is billed or reopened while an order is on its way.
    const bool submitting = ensureRestaurantController()->isSubmittingOrder.value();
    bill->setEnabled(!submitting);
    edit->setEnabled(!submitting);
    connect(bill, &QPushButton::clicked, this, [this, order] { billAndPay(order); });
    connect(edit, &QPushButton::clicked, this, [this, order] { editOrder(order); });
    bottom->addWidget(bill);
    bottom->addWidget(edit);
    v->addLayout(bottom);
    return card;
}

void PosOngoingOrdersSideSheet::_render()
{
    RestaurantController *controller = ensureRestaurantController();
    _count->setText(countLine());
    if (QLayout *l = _chips->layout()) {
        while (QLayoutItem *item = l->takeAt(0)) {
            if (QWidget *w = item->widget())
                w->deleteLater();
            delete item;
        }
        l->addWidget(_buildFilterChip(QStringLiteral("all"), QStringLiteral("All Orders")));
        l->addWidget(_buildFilterChip(QStringLiteral("dine_in"), QStringLiteral("Dine-In")));
        l->addWidget(_buildFilterChip(QStringLiteral("delivery"), QStringLiteral("Delivery")));
        l->addWidget(_buildFilterChip(QStringLiteral("pickup"), QStringLiteral("Takeaway")));
        static_cast<QHBoxLayout *>(l)->addStretch(1);
    }
    floor_ui::clearLayout(_listLayout);
    const auto all = controller->ongoingOrders();
    if (controller->isOngoingLoading.value() && all.isEmpty()) {
        _listLayout->addStretch(1);
        auto *ring = new SpinnerRing(Theme::color(Theme::kSeed), 28, 2.6, _list);
        ring->setObjectName(QStringLiteral("OngoingSpinner"));
        _listLayout->addWidget(ring, 0, Qt::AlignHCenter);
        _listLayout->addStretch(1);
        return;
    }
    const auto visible = visibleOrders();
    if (visible.isEmpty()) {
        _listLayout->addStretch(1);
        _listLayout->addWidget(new pos::IconLabel(pos::Icon::receipt, Theme::color(Theme::kTextMuted), 40, _list), 0, Qt::AlignHCenter);
        auto *title = pos::makeLabel(_searchQuery.isEmpty() ? QStringLiteral("No ongoing orders right now")
                                                            : QStringLiteral("No matching ongoing orders"),
                                     14, QFont::Bold, Theme::kTextBody, _list);
        title->setObjectName(QStringLiteral("OngoingEmptyTitle"));
        title->setAlignment(Qt::AlignCenter);
        _listLayout->addWidget(title);
        auto *hint = pos::makeLabel(QStringLiteral("Active running orders will appear here"), 12, QFont::Normal, Theme::kTextSecondary, _list);
        hint->setAlignment(Qt::AlignCenter);
        _listLayout->addWidget(hint);
        _listLayout->addStretch(1);
        return;
    }
    for (const RestaurantOrder &order : visible)
        _listLayout->addWidget(_orderCard(order, _list));
    _listLayout->addStretch(1);
}

std::optional<qint64> PosOngoingOrdersSideSheet::orderIdOf(const RestaurantOrder &order)
{
    if (const auto id = pos::wholeNumber(order.id))
        return id;
    QString number = order.orderNumber;
    number.remove(QLatin1Char('#'));
    number.remove(QStringLiteral("ORD-"));
    return pos::wholeNumber(number.trimmed());
}

void PosOngoingOrdersSideSheet::billAndPay(const RestaurantOrder &order)
{
    if (ensureRestaurantController()->isSubmittingOrder.value()) {
        RestaurantSnackbar::info(RestaurantController::orderOnItsWayText());
        return;
    }
    const auto id = orderIdOf(order);
    QPointer<QWidget> host = parentWidget();
    done(QDialog::Accepted);
    if (!id || *id < 1) {
        // Without a backend id the payment dialog would settle the cart in hand instead.
        RestaurantSnackbar::error(QStringLiteral("Cannot bill this order: its order number could not be identified."));
        return;
    }
    pos::PosBilling::openPayment(host ? host.data() : nullptr,
                                 {.existingOrderId = id, .customAmount = order.total, .customOrderNumber = std::nullopt});
}

void PosOngoingOrdersSideSheet::editOrder(const RestaurantOrder &order)
{
    if (ensureRestaurantController()->isSubmittingOrder.value()) {
        RestaurantSnackbar::info(RestaurantController::orderOnItsWayText());
        return;
    }
    done(QDialog::Accepted);
    ensureRestaurantController()->loadOngoingOrder(order);
    RestaurantSnackbar::success(QStringLiteral("Order %1 loaded into cart. Add items and tap KOT to update.").arg(order.orderNumber));
}

} // namespace dinevo
