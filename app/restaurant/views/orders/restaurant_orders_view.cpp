/*
 * Shows the kitchen store's orders as a searchable, filterable grid of cards, newest first, from
 * which a receipt can be opened or a payment taken. A change of the store's orders or failure
 * flag, of the search text or of the status filter only asks for a rebuild; _rebuild then takes
 * the list from visibleOrders, hands it to the grid and decides which of the grid, the empty
 * state, the load error and the stale banner is seen. The list index, the search texts and the
 * card heights are kept between rebuilds and reused where their input is unchanged. The static
 * rules near the top hold no state of the screen.
 */
#include "restaurant/views/orders/restaurant_orders_view.h"

#include "platform/formatting.h"
#include "restaurant/views/widgets/access_roads.h"
#include "platform/money.h"
#include "platform/theme.h"
#include "widgets/ui/looks.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/search_box.h"
#include "widgets/ui/surface.h"
#include "platform/theme_palette.h"
#include "restaurant/controllers/stores/kitchen_store.h"
#include "platform/notices.h"
#include "restaurant/views/billing/live_billing_bridge.h"
#include "widgets/ui/icons.h"
#include "restaurant/views/orders/live_parts.h"
#include "restaurant/views/orders/order_card.h"
#include "widgets/ui/screen_load.h"
#include "shell/app_screen_wrapper.h"
#include "widgets/app_assets.h"
#include "widgets/elided_label.h"
#include "widgets/virtual_card_grid.h"
#include "widgets/kept_page.h"
#include "widgets/ui/combo_box.h"
#include "widgets/ui/list_states.h"
#include "widgets/ui/box_looks.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QStyledItemDelegate>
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
#include <limits>
#include <numeric>

namespace dinevo {

namespace {

using ui::sizedLine;
using ui::sizedLabel;
using LiveParts::orderTypeIcon;

// Shared by the dots and the entry texts of the status menu, so that an entry and its dot keep the
// same colour.
constexpr QRgb kRed = Theme::kRed500;
constexpr QRgb kGreen = Theme::kEmerald500;

// One entry of the status menu: key travels as the item's data and becomes _statusFilter, label is
// only what the user reads.
struct StatusChoice {
    const char *key;
    const char *label;
};
// The keys are the words passesStatus compares, so a key changed here must change there too. "all"
// has no test of its own there and falls through to the answer that passes every order.
constexpr StatusChoice kChoices[] = {{"all", "All Statuses"}, {"unpaid", "Unpaid"}, {"completed", "Paid"},
                                     {"inKitchen", "In Kitchen"}, {"ready", "Ready"},   {"served", "Served"}};

// A filled circle 8 pixels wide in a 10 pixel picture; the free pixel on each side leaves room for
// the smoothed edge.
QPixmap dot(QRgb colour)
{
    QPixmap picture(10, 10);
    // A new QPixmap holds undefined pixels, so it is cleared before the circle is painted.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::color(colour));
    painter.drawEllipse(QRectF(1, 1, 8, 8));
    return picture;
}

} // namespace

// ---------------------------------------------------------------------------
// Rules
// ---------------------------------------------------------------------------

bool RestaurantOrdersView::isSettled(const RestaurantOrder &order)
{
    // Either sign is enough: an order flagged paid while the kitchen still works on it counts as
    // settled, and so does a completed one without the flag.
    return order.isPaid || order.status == OrderStatus::completed;
}

// "unpaid" and "completed" split the orders in two through isSettled, while the three kitchen
// stages look at the status alone. The groups therefore overlap: a paid order still in the kitchen
// passes both "completed" and "inKitchen". An unknown key passes everything.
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

// The rule for a single order, ignoring case; the text is not trimmed, so a blank typed in it must
// match too. visibleOrders applies the same rule through its prepared texts, so a field added here
// has to be added there as well.
bool RestaurantOrdersView::passesSearch(const RestaurantOrder &order, const QString &text)
{
    if (text.isEmpty())
        return true;
    const QString q = text.toLower();
    return order.orderNumber.toLower().contains(q) || order.customerName.toLower().contains(q)
        || order.tableCode.value_or(QString()).toLower().contains(q);
}

// The breakpoints and the gap of 14 are written again in _buildGrid; change both together, or this
// answer no longer matches the grid on screen.
VirtualCardGrid::Columns RestaurantOrdersView::gridColumns(double width)
{
    return VirtualCardGrid::columnsFor({{1050, 3}, {680, 2}}, 14, width);
}

QString RestaurantOrdersView::typeText(const RestaurantOrder &order)
{
    return LiveParts::orderTypeText(order.orderType, order.tableCode.value_or(QString()));
}

// Only an unsettled order can be on due, whatever its payment method says. The method is compared
// without outer blanks or case, so " DUE " counts.
bool RestaurantOrdersView::isOnDue(const RestaurantOrder &order)
{
    return !isSettled(order) && order.paymentMethod.trimmed().compare(QLatin1String("due"), Qt::CaseInsensitive) == 0;
}

// The order of the tests matters: an order on due is also unsettled, so it has to be caught before
// the "Unpaid" answer. A settled order shows its method, for example "credit_card" as "CREDIT
// CARD", or plain "PAID" when no method is recorded.
QString RestaurantOrdersView::paymentLabel(const RestaurantOrder &order)
{
    if (isOnDue(order)) {
        // A bill put on a guest's account, not one never billed.
        const QString guest = order.customerName.trimmed();
        // The walk-in name stands for no particular guest, so it is left out just as an empty name
        // is.
        return guest.isEmpty() || guest == QLatin1String("Walk-in Guest") ? QStringLiteral("On Due")
                                                                            : QStringLiteral("On Due · ") + guest;
    }
    if (!isSettled(order))
        return QStringLiteral("Unpaid");
    if (order.paymentMethod.isEmpty())
        return QStringLiteral("PAID");
    // A copy, because replace() changes the string in place and the order is const.
    QString method = order.paymentMethod;
    return method.replace(QLatin1Char('_'), QLatin1Char(' ')).toUpper();
}

// The order's own count wins when it is at least 1; a missing, zero or negative count falls back
// to the number of lines held. A count of 5 with 2 lines gives 5, a count of 0 with 2 lines gives
// 2.
QString RestaurantOrdersView::itemsText(const RestaurantOrder &order)
{
    const qint64 n = order.itemsCount && *order.itemsCount >= 1 ? *order.itemsCount : order.items.size();
    return countLabel(n, QStringLiteral("Item"), QStringLiteral("Items"));
}

// Turns the text id into a number: "42" gives 42, while "", "abc", "0", "-3" and a number too
// large for 64 bits give nothing. Callers must handle the empty answer, as _showMarkPaidDialog
// does.
std::optional<qint64> RestaurantOrdersView::backendOrderId(const QString &id)
{
    bool ok = false;
    const qint64 value = id.toLongLong(&ok);
    // 0 and below name no order: the payment dialog would settle the cart in hand.
    return ok && value > 0 ? std::optional<qint64>(value) : std::nullopt;
}

// ---------------------------------------------------------------------------
// Screen
// ---------------------------------------------------------------------------

RestaurantOrdersView::RestaurantOrdersView(KitchenStore &kitchen, BillingStores billing, QWidget *parent)
    : QWidget(parent), _kitchen(kitchen), _billing(billing)
{
    setObjectName(QStringLiteral("RestaurantOrdersView"));
    setAttribute(Qt::WA_TranslucentBackground);
    LiveParts::registerAssets();
    // The function makes the cards that heights are measured on; _cardHeight fills such a card
    // with an order before it is measured.
    _heights = std::make_unique<CardHeights>([](QWidget *parent) { return new detail::OrderCard(parent); });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    // The header, the load states and the grid must all exist before _rebuild runs below, since it
    // sets the result pill, the clear button, the banner and the grid without testing for null.
    // Only the empty state may still be missing.
    layout->addWidget(_buildHeader());
    _buildLoadStates(layout);
    _grid = _buildGrid();
    layout->addWidget(_grid);
    layout->addStretch(1);
    // A QPropertyNotifier stops reporting once it is destroyed, so both are kept in _notifiers;
    // dropping the returned object would leave the screen deaf to the store.
    _notifiers.push_back(_kitchen.orders.addNotifier([this] { _scheduleRebuild(); }));
    _notifiers.push_back(_kitchen.ordersLoadFailed.addNotifier([this] { _scheduleRebuild(); }));
    // Run at once rather than scheduled, so the screen has its right state before anything in the
    // store changes.
    _rebuild();
    // Shown again by the shell: all orders, no search, the orders reloaded.
    setPageRevisit(this, [this] {
        _clearFilters();
        // The returned task is not waited for here: the outcome arrives through the store's orders
        // and ordersLoadFailed, which the notifiers above watch.
        _kitchen.fetchOrdersApi();
    });
}

// Defaulted here, where CardHeights is a complete type, which the owning pointer in _heights needs
// in order to delete it.
RestaurantOrdersView::~RestaurantOrdersView() = default;

// The stale-list banner and the failed-load state, each hidden until the
// rebuild shows it; the empty state (a large picture) is made when first
// shown, in its place between them.
void RestaurantOrdersView::_buildLoadStates(QVBoxLayout *layout)
{
    _staleBanner = ui::staleBanner({.name = QStringLiteral("OrdersStaleBanner"),
                                    .text = QStringLiteral("Could not load orders"),
                                    .actionText = QStringLiteral("Retry"),
                                    .actionName = QStringLiteral("OrdersRetryButton"),
                                    .onAction = [this] { _retry(); }},
                                   this);
    layout->addWidget(_staleBanner);
    _loadError = ui::pictureState({.name = QStringLiteral("OrdersLoadError"),
                                   .pictureSize = 72,
                                   .disc = ui::failedStateDisc(),
                                   .title = QStringLiteral("Could not load orders"),
                                   .titleName = QStringLiteral("OrdersLoadErrorText"),
                                   .actionText = QStringLiteral("Retry"),
                                   .actionName = QStringLiteral("OrdersRetryButton"),
                                   .actionGlyph = ui::Glyph::refresh,
                                   .onAction = [this] { _retry(); }},
                                  this);
    layout->addWidget(_loadError);
    for (QWidget *box : {_staleBanner, _loadError}) {
        // Both buttons carry the same object name, so each is looked up inside its own box. They
        // are collected so that _retry can switch them off and on together.
        _retryButtons.append(box->findChild<QPushButton *>(QStringLiteral("OrdersRetryButton")));
        box->hide();
    }
}

// The grid of pooled order cards.
VirtualCardGrid *RestaurantOrdersView::_buildGrid()
{
    auto *grid = new VirtualCardGrid(
        {.columns = VirtualCardGrid::thresholdColumns({{1050, 3}, {680, 2}}, 14), .stackGap = 12, .shadow = true},
        {.create = [this](QWidget *parent) { return _buildOrderCard(parent); },
         .bind = [this](QWidget *card, int index) { static_cast<detail::OrderCard *>(card)->bind(_shown[index]); },
         .height = [this](int index, int width) { return _cardHeight(index, width); },
         // A width the layouts only pass through (asking the page's height
         // with and without a scroll bar) measures no card: the shape's height
         // at the width measured last stands for it, and the cards that come
         // into view are measured at the grid's own width.
         .estimate =
             [this](int index, int width) {
                 // Three answers are tried, cheapest first: the height measured at exactly this
                 // width, then the last height measured for the shape at some other width, and
                 // only for a shape never measured a real measurement.
                 const quint8 shape = _shownShapes[index];
                 if (auto it = _shapeHeights.constFind((qint64(width) << 3) | shape); it != _shapeHeights.constEnd())
                     return it.value();
                 // Zero marks a shape that has not been measured yet.
                 if (_lastShapeHeights[shape] > 0)
                     return _lastShapeHeights[shape];
                 return _cardHeight(index, width);
             }},
        this);
    grid->setObjectName(QStringLiteral("OrdersGrid"));
    return grid;
}

// A card's height follows from its shape and width alone: measured once a
// shape and width.
int RestaurantOrdersView::_cardHeight(int index, int width)
{
    const quint8 shape = _shownShapes[index];
    // Packs width and shape into one number: width 300 with shape 5 gives 300 * 8 + 5 = 2405. The
    // shape has the low three bits to itself, so it must stay below 8; a larger one would run into
    // the width and mix up heights. The estimate in _buildGrid builds the same key.
    const qint64 key = (qint64(width) << 3) | shape;
    if (auto it = _shapeHeights.constFind(key); it != _shapeHeights.constEnd())
        return it.value();
    const RestaurantOrder &order = _shown[index];
    const int h = _heights->height(detail::OrderCard::shapeKey(order), width, [&order](QWidget *card) {
        static_cast<detail::OrderCard *>(card)->bind(order);
    });
    // Keeps the cache bounded by dropping it whole. _lastShapeHeights is left alone, so estimates
    // still find a height without measuring again.
    if (_shapeHeights.size() > 4096) // a window resized through many widths
        _shapeHeights.clear();
    _shapeHeights.insert(key, h);
    _lastShapeHeights[shape] = h;
    return h;
}

void RestaurantOrdersView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The first fetch starts from here and not from the constructor, so a screen that is built but
    // not shown does not load through this path.
    ui::loadOnFirstShow(this, _initialised, [this] { _kitchen.fetchOrdersApi(); });
}

void RestaurantOrdersView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    _applyHeaderWidth();
}

// Reads the direction the layout has now instead of testing the width again, so it cannot disagree
// with what is laid out.
bool RestaurantOrdersView::isHeaderOneRow() const
{
    return _headerBox->direction() == QBoxLayout::LeftToRight;
}

void RestaurantOrdersView::_applyHeaderWidth()
{
    // Goes by the width of the whole screen, not of the header card: 780 is still one row, 779 is
    // stacked.
    const auto direction = width() >= 780 ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (_headerBox->direction() != direction)
        _headerBox->setDirection(direction);
}

// Has two ways to finish. When the menu has to move, its currentIndexChanged handler sets the
// filter, the tone and the rebuild. When it already stands on the entry, or has no such entry, no
// signal comes and the same three steps are done here. An empty key means "all".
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

// Works in two stages: the sorted index and the search texts are remade only when the store's list
// has changed, then the filter and the query pick from them on each call. Typing in the search
// field therefore neither sorts nor lower-cases the orders again.
QList<RestaurantOrder> RestaurantOrdersView::visibleOrders() const
{
    const QList<RestaurantOrder> orders = _kitchen.orders.value();
    // Qt lists share their data until one is written to. _indexedList holds on to the data it was
    // made from, so a changed store list must live at another address, and that address cannot be
    // reused meanwhile. The same address and size thus mean the same orders, without comparing
    // them.
    if (_indexedList.constData() != orders.constData() || _indexedList.size() != orders.size()) {
        // Positions are sorted instead of the orders themselves, which stay where they are. Times
        // of 10:00, 12:00 and none give the positions 1, 0, 2.
        _newestFirst.resize(orders.size());
        std::iota(_newestFirst.begin(), _newestFirst.end(), 0);
        // Each order's time read once, not once per comparison; one without
        // a time is older than any with one. A local time costs a call into
        // the C library's time zones to become an instant: a list read again
        // mostly holds the same times in the same places, and an order's
        // time equal to the one at its place before is the same instant.
        QList<qint64> times;
        times.reserve(orders.size());
        QStringList searchTexts;
        searchTexts.reserve(orders.size());
        for (qsizetype i = 0; i < orders.size(); ++i) {
            const RestaurantOrder &order = orders[i];
            // The old list may be shorter; a place beyond its end has nothing to reuse and is
            // worked out afresh.
            const bool before = i < _indexedList.size();
            if (before && _indexedList.at(i).dateTime == order.dateTime)
                times.append(_instants.at(i));
            else
                times.append(order.dateTime.isValid() ? order.dateTime.toMSecsSinceEpoch()
                                                      : std::numeric_limits<qint64>::min());
            // What passesSearch looks in, one field a line: a query (one line
            // typed in the field) is found in a field or not at all.
            const RestaurantOrder *was = before ? &_indexedList.at(i) : nullptr;
            // All three searched fields must be unchanged before the old text is taken over; any
            // field added to the text below belongs in this test too, or searches would run on
            // outdated words.
            if (was && was->orderNumber == order.orderNumber && was->customerName == order.customerName
                && was->tableCode == order.tableCode)
                searchTexts.append(_searchTexts.at(i));
            else
                searchTexts.append((order.orderNumber + QLatin1Char('\n') + order.customerName + QLatin1Char('\n')
                                    + order.tableCode.value_or(QString()))
                                       .toLower());
        }
        // Stable, so orders with the same time, or with none, keep the store's order and do not
        // swap places between rebuilds. The comparison reads times, which is why that list is
        // moved away only afterwards.
        std::stable_sort(_newestFirst.begin(), _newestFirst.end(), [&times](int a, int b) {
            return times[a] > times[b];
        });
        // These three lists match place by place and are replaced together, after the loop above
        // has finished reading the old ones. Replacing only some of them would pair an order with
        // another one's time or text.
        _instants = std::move(times);
        _searchTexts = std::move(searchTexts);
        _indexedList = orders;
    }
    // Lower-cased once for the whole pass. An empty query is contained in every text, so no search
    // needs no special case.
    const QString q = _searchText.toLower();
    QList<RestaurantOrder> shown;
    shown.reserve(_newestFirst.size());
    for (int i : std::as_const(_newestFirst))
        if (passesStatus(orders[i], _statusFilter) && _searchTexts.at(i).contains(q))
            shown.append(orders[i]);
    return shown;
}

// The common way in for store changes, typing and the filter. Requests can come in a row:
// _clearFilters alone may ask twice, once from the emptied field and once from the status filter.
void RestaurantOrdersView::_scheduleRebuild()
{
    _rebuildCall.schedule();
}

void RestaurantOrdersView::_rebuild()
{
    const QList<RestaurantOrder> shown = visibleOrders();
    // Tells whether the user has narrowed the list, not whether anything was hidden by it; it
    // shows the result pill here and the "Clear Filters" button further down.
    const bool filtered = !_searchText.isEmpty() || _statusFilter != QStringLiteral("all");
    _resultBox->setVisible(filtered);
    _resultPill->setText(countLabel(shown.size(), QStringLiteral("result"), QStringLiteral("results")));
    _searchClear->setVisible(!_searchText.isEmpty());
    _updateGrid(shown);

    // A failed load over an empty list is the error, never "No orders found";
    // over orders already shown they stay, marked stale.
    const bool failed = _kitchen.ordersLoadFailed.value();
    const bool empty = _kitchen.orders.value().isEmpty();
    const bool error = failed && empty;
    // From here on exactly one of the grid, the load error and the empty state is visible. With 5
    // orders in the store, a failed reload and a search that matches none, error is false, so the
    // empty state shows and the stale banner stands with it.
    _grid->setVisible(!shown.isEmpty());
    _loadError->setVisible(shown.isEmpty() && error);
    const bool noneFound = shown.isEmpty() && !error;
    if (noneFound && !_emptyState) {
        _emptyState = _buildEmptyState();
        // Inserted at the load error's own index, which puts it right before that widget. The cast
        // relies on the constructor having installed a QVBoxLayout.
        static_cast<QBoxLayout *>(layout())->insertWidget(layout()->indexOf(_loadError), _emptyState);
    }
    if (_emptyState) {
        _emptyState->setVisible(noneFound);
        // With no filter on there is nothing to clear, so the state appears without its button.
        _emptyClear->setVisible(filtered);
    }
    _staleBanner->setVisible(failed && !empty);
}

// The same orders in the same order refill only the cards whose order
// changed; anything else is a new list for the grid.
void RestaurantOrdersView::_updateGrid(const QList<RestaurantOrder> &shown)
{
    // The shapes of the list to come: the grid asks the heights of the new
    // records as it takes them.
    _shownShapes.resize(shown.size());
    for (qsizetype i = 0; i < shown.size(); ++i)
        _shownShapes[i] = detail::OrderCard::shapeOf(shown[i]);
    // The function tells whether two records are the same order, not whether they are equal: one
    // whose total or status changed still matches, while a different id or number counts as
    // another order.
    _grid->updateRecords(_shown, shown, [](const RestaurantOrder &a, const RestaurantOrder &b) {
        return a.id == b.id && a.orderNumber == b.orderNumber;
    });
}

void RestaurantOrdersView::_retry()
{
    // One retry at a time, whichever of the two buttons started it; _retrying stays set until the
    // fetch is over.
    if (_retrying)
        return;
    _retrying = true;
    for (auto *retry : std::as_const(_retryButtons))
        retry->setEnabled(false);
    // Passing this as the context keeps the callback from running on a screen that has been
    // destroyed meanwhile. The callback does not look at the outcome: the buttons come back either
    // way, and a failure shows through ordersLoadFailed.
    QCoro::connect(_kitchen.fetchOrdersApi(), this, [this] {
        _retrying = false;
        for (auto *retry : std::as_const(_retryButtons))
            retry->setEnabled(true);
    });
}

namespace {

// The receipt badge, "Orders & Billing Register" and what the register is for.
QWidget *ordersTitleBlock()
{
    auto *titleBlock = new QWidget;
    titleBlock->setObjectName(QStringLiteral("OrdersTitleBlock"));
    auto *titleRow = new QHBoxLayout(titleBlock);
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->setSpacing(12);
    auto *badge = new PaintedLabel(QString(), {.brandFill = true, .radius = Theme::kRadiusRound}, titleBlock);
    badge->setFixedSize(44, 44);
    badge->setAlignment(Qt::AlignCenter);
    badge->setPixmap(ui::pixmap(ui::Glyph::receipt, Theme::color(Theme::kWhite), 22));
    titleRow->addWidget(badge);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    auto *title = sizedLabel(QStringLiteral("Orders & Billing Register"), ui::TextRole::title, QFont::ExtraBold, Theme::kTextPrimary,
                            titleBlock);
    title->setObjectName(QStringLiteral("OrdersTitle"));
    titles->addWidget(title);
    titles->addWidget(sizedLabel(QStringLiteral("View receipts, track status & manage billing"), ui::TextRole::label, QFont::Medium,
                                Theme::kTextSecondary, titleBlock));
    titleRow->addLayout(titles);
    titleRow->addStretch(1);
    return titleBlock;
}

} // namespace

// The title on the left and the search and status filter on the right (one
// row on a wide screen, stacked on a narrow one), the result pill under them.
QWidget *RestaurantOrdersView::_buildHeader()
{
    // The layouts and the two blocks in them start without a parent; Qt gives the widgets one when
    // the column is installed on a widget.
    auto *column = new QVBoxLayout;
    column->setSpacing(12);
    _headerBox = new QBoxLayout(QBoxLayout::LeftToRight);
    _headerBox->setSpacing(14);
    _headerBox->addWidget(ordersTitleBlock());

    auto *controls = new QWidget;
    auto *controlsRow = new QHBoxLayout(controls);
    controlsRow->setContentsMargins(0, 0, 0, 0);
    controlsRow->setSpacing(10);
    // Only the search box stretches, so spare width goes to it and the menu keeps its own size.
    controlsRow->addWidget(_buildSearchBox(controls), 1);
    controlsRow->addWidget(_buildStatusDropDown(controls));
    _headerBox->addWidget(controls, 1);
    column->addLayout(_headerBox);
    column->addLayout(_buildResultPill());

    // Needs the menu built above and the filter's starting value, so it cannot move further up.
    _styleDropDown();
    auto *card = AppScreenWrapper::buildCard(column, this);
    card->setObjectName(QStringLiteral("OrdersHeaderCard"));
    return card;
}

// "Search order, customer, table..." with its clear button.
QWidget *RestaurantOrdersView::_buildSearchBox(QWidget *controls)
{
    auto *search = new ui::SearchBox({.name = QStringLiteral("OrdersSearchBox"),
                                      .fieldName = QStringLiteral("OrdersSearchField"),
                                      .placeholder = QStringLiteral("Search order, customer, table..."),
                                      .clearName = QStringLiteral("OrdersSearchClear"),
                                      .radius = Theme::kRadiusMedium,
                                      .height = 44,
                                      .glyphSize = 17,
                                      .glyphColour = Theme::color(Theme::kTextMuted),
                                      .margins = {13, 1, 9, 1},
                                      .spacing = 8},
                                     controls);
    search->setMinimumWidth(180);
    _searchController = search->field();
    _searchController->setFont(ui::font(ui::TextRole::body));
    _searchClear = search->clearButton();
    connect(_searchController, &QLineEdit::textChanged, this, [this](const QString &text) {
        _searchText = text;
        _scheduleRebuild();
    });
    connect(_searchClear, &QPushButton::clicked, this, [this] {
        // A field that held text reports the change through textChanged already; the two lines
        // after this also cover a field that was empty and so reports nothing.
        _searchController->clear();
        _searchText.clear();
        _scheduleRebuild();
    });
    return search;
}

// The status filter: all, then Unpaid in red and Paid in green with their
// dots, then the kitchen's stages.
QComboBox *RestaurantOrdersView::_buildStatusDropDown(QWidget *controls)
{
    ui::FieldLook dropDownLook = ui::filterFieldLook();
    dropDownLook.radius = Theme::kRadiusMedium; // as the search field beside it
    _statusDropDown = new ui::ComboBox(dropDownLook, controls);
    _statusDropDown->setObjectName(QStringLiteral("OrdersStatusDropDown"));
    _statusDropDown->setFixedHeight(44);
    _statusDropDown->setMinimumWidth(160);
    _statusDropDown->setFont(ui::font(ui::TextRole::label));
    _statusDropDown->setCursor(Qt::PointingHandCursor);
    // Filled before the signal is connected below: the first entry added to an empty combo box
    // becomes the current one, and the handler would otherwise run while the header is still being
    // built.
    for (const auto &choice : kChoices) {
        const QString key = QString::fromLatin1(choice.key);
        if (key == QStringLiteral("unpaid"))
            _statusDropDown->addItem(QIcon(dot(kRed)), QString::fromUtf8(choice.label), key);
        else if (key == QStringLiteral("completed"))
            _statusDropDown->addItem(QIcon(dot(kGreen)), QString::fromUtf8(choice.label), key);
        else
            _statusDropDown->addItem(QString::fromUtf8(choice.label), key);
    }
    // Rows 1 and 2 are "Unpaid" and "Paid" by their place in kChoices. Reordering that table
    // without changing these numbers would colour the wrong entries.
    _statusDropDown->setItemData(1, Theme::color(kRed), Qt::ForegroundRole);
    _statusDropDown->setItemData(1, ui::font(ui::TextRole::strong), Qt::FontRole);
    _statusDropDown->setItemData(2, Theme::color(kGreen), Qt::ForegroundRole);
    // The kit's list paints each entry with its own colour and font.
    connect(_statusDropDown, &QComboBox::currentIndexChanged, this, [this](int index) {
        // With no current entry the index is -1 and the data is empty, which is read as "all".
        const QString key = _statusDropDown->itemData(index).toString();
        _statusFilter = key.isEmpty() ? QStringLiteral("all") : key;
        _styleDropDown();
        _scheduleRebuild();
    });
    return _statusDropDown;
}

// The pill that counts the orders a filter or search leaves; hidden while
// nothing is filtered.
QLayout *RestaurantOrdersView::_buildResultPill()
{
    _resultBox = new PaintedBox({.fill = Theme::color(Theme::kPrimaryContainer), .radius = Theme::kRadiusRound});
    _resultBox->setObjectName(QStringLiteral("OrdersResultBox"));
    auto *pill = new QHBoxLayout(_resultBox);
    pill->setContentsMargins(9, 3, 11, 3);
    pill->setSpacing(5);
    pill->addWidget(new ui::IconLabel(ui::Glyph::filter, Theme::color(Theme::kPrimary), 13, _resultBox));
    _resultPill = sizedLabel(QString(), ui::TextRole::tag, Theme::kPrimary, _resultBox);
    _resultPill->setObjectName(QStringLiteral("OrdersResultPill"));
    pill->addWidget(_resultPill);
    _resultBox->setVisible(false);
    auto *pillRow = new QHBoxLayout;
    pillRow->addWidget(_resultBox);
    // The stretch takes the rest of the row, so the pill stays as wide as its text.
    pillRow->addStretch(1);
    return pillRow;
}

// Reads _statusFilter, so it has to be called after the filter is set, as both setStatusFilter and
// the menu's handler do.
void RestaurantOrdersView::_styleDropDown()
{
    const bool unpaid = _statusFilter == QStringLiteral("unpaid");
    const bool paid = _statusFilter == QStringLiteral("completed");
    _statusDropDown->setProperty("unpaidSelected", unpaid);
    // "Unpaid" chosen draws the box with a red outline and arrow, "Paid" its text in green.
    static_cast<ui::ComboBox *>(_statusDropDown)
        ->setTone(unpaid ? ui::PillTone::danger : (paid ? ui::PillTone::success : ui::PillTone::neutral));
}

// One pooled card; its requests act on the order it shows at that moment.
QWidget *RestaurantOrdersView::_buildOrderCard(QWidget *parent)
{
    auto *card = new detail::OrderCard(parent);
    connect(card, &detail::OrderCard::receiptRequested, this,
            [this, card](QWidget *context) { _showReceiptModal(context, card->order()); });
    connect(card, &detail::OrderCard::markPaidRequested, this,
            [this, card](QWidget *context) { _showMarkPaidDialog(context, card->order()); });
    return card;
}

QWidget *RestaurantOrdersView::_buildEmptyState()
{
    const QString clearName = QStringLiteral("OrdersClearFilters");
    QWidget *box = ui::pictureState({.name = QStringLiteral("OrdersEmptyState"),
                                     .picture = QStringLiteral("assets/business_tools/no_order.png"),
                                     .pictureSize = 160,
                                     .disc = {.glyph = ui::Glyph::receipt, .glyphSize = 72},
                                     .title = QStringLiteral("No orders found"),
                                     .body = QStringLiteral("Try adjusting your search or filter"),
                                     .actionText = QStringLiteral("Clear Filters"),
                                     .actionName = clearName,
                                     .actionGlyph = ui::Glyph::refresh,
                                     .onAction = [this] { _clearFilters(); }},
                                    this);
    // Kept apart from the box so that _rebuild can hide the button alone.
    _emptyClear = box->findChild<QWidget *>(clearName);
    box->hide();
    return box;
}

void RestaurantOrdersView::_clearFilters()
{
    _searchController->clear();
    _searchText.clear();
    // Ends in a rebuild request whether or not the menu has to move, so nothing more is scheduled
    // here.
    setStatusFilter(QStringLiteral("all"));
}

void RestaurantOrdersView::_showReceiptModal(QWidget *context, const RestaurantOrder &order)
{
    LiveBillingBridge::openReceiptPreview(context ? context : this, _billing,
                                          ReceiptPreviewRequest{.isKot = false, .order = order});
}

// Two conditions come before the dialog: the session must be allowed to take payment, and the
// order must have a usable backend id. The first ends quietly here, the second with a notice, and
// in neither case does the dialog open.
void RestaurantOrdersView::_showMarkPaidDialog(QWidget *context, const RestaurantOrder &order)
{
    if (!AccessRoads::mayTakePayment(_billing.session, context ? context : this))
        return;
    const auto orderId = backendOrderId(order.id);
    if (!orderId) {
        // Without its backend id the dialog would settle the cart in hand
        // instead of this order.
        notice::error(QStringLiteral("Cannot take payment: order ") + order.orderNumber
                                  + QStringLiteral(" has no backend id"));
        return;
    }
    // The id, the total and the number all come from the same order, so the dialog is asked for
    // this bill's amount and not for that of the current cart.
    LiveBillingBridge::openPaymentDialog(context ? context : this, _billing,
                                         PaymentDialogRequest{.existingOrderId = orderId,
                                                              .customAmount = order.total,
                                                              .customOrderNumber = order.orderNumber});
}

} // namespace dinevo
