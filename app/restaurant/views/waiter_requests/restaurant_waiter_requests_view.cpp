// The waiter board (Waiter Call Requests): the rules that filter, order and
// group the calls, the screen's life (first load, polling, rebuilds by
// region) and what a call leads to (its table's order, a raised call,
// attending it). Its hero card, toolbar and area sections are built in
// restaurant_waiter_requests_hero.cpp, _toolbar.cpp and _sections.cpp.
#include "restaurant/views/waiter_requests/restaurant_waiter_requests_view.h"

#include "widgets/ui/looks.h"
#include "widgets/kept_page.h"
#include "platform/clock.h"
#include "platform/formatting.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/controllers/stores/pos_store.h"
#include "restaurant/controllers/stores/floor_store.h"
#include "restaurant/controllers/stores/kitchen_store.h"
#include "restaurant/models/json_reader.h"
#include "platform/notices.h"
#include "restaurant/views/billing/order_bill_sheet.h"
#include "restaurant/views/waiter_requests/raise_call_sheet.h"
#include "restaurant/views/waiter_requests/waiter_card.h"
#include "widgets/ui/button.h"
#include "widgets/ui/chip.h"
#include "shell/app_screen_wrapper.h"
#include "widgets/ui/icons.h"
#include "widgets/overlay_dialog.h"
#include "widgets/spinner_ring.h"
#include "widgets/virtual_card_grid.h"
#include "widgets/ui/clear_layout.h"
#include "widgets/ui/combo_box.h"
#include "widgets/ui/divider.h"
#include "widgets/ui/search_box.h"
#include "widgets/ui/surface.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/card.h"
#include "widgets/ui/colour_pill.h"
#include "widgets/ui/flow_layout.h"
#include "widgets/ui/icon_tile.h"
#include "widgets/ui/screen_load.h"
#include "restaurant/views/widgets/outcome_notice.h"

#include <QComboBox>
#include <QHideEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace dinevo {

namespace {

constexpr QRgb kGreen = Theme::kEmerald500;
const QString kMainDiningHall = QStringLiteral("Main Dining Hall");

// One opener shared by all instances of the screen, made on first use and empty until
// setOrderBillOpener fills it. It is handed out by reference so that the setter can replace it.
RestaurantWaiterRequestsView::OrderBillOpener &billOpener()
{
    static RestaurantWaiterRequestsView::OrderBillOpener opener;
    return opener;
}

} // namespace

// ============================================================================
// Rules
// ============================================================================

QString RestaurantWaiterRequestsView::areaOf(const RestaurantWaiterRequest &r)
{
    // The filter, the search text, the grouping and the area chips all read the area through here,
    // so a call with no area is found, grouped and filtered under the main hall's name.
    return r.areaName.isEmpty() ? kMainDiningHall : r.areaName;
}

QList<RestaurantWaiterRequest> RestaurantWaiterRequestsView::filterRequests(const QList<RestaurantWaiterRequest> &all,
                                                                            const QString &statusFilter,
                                                                            const QString &areaFilter,
                                                                            const QString &searchQuery)
{
    QStringList texts;
    texts.reserve(all.size());
    for (const auto &r : all)
        texts.append(searchTextOf(r));
    return pick(all, sortedPositions(all), texts, statusFilter, areaFilter, searchQuery);
}

// Returns places in the list instead of moving calls about, so the search texts can keep the
// list's order. For a resolved call of 10:05, an open one of 10:00 and an open one of 10:10 the
// result is 2, 1, 0.
QList<int> RestaurantWaiterRequestsView::sortedPositions(const QList<RestaurantWaiterRequest> &all)
{
    // Open calls first, each part newest first; a call's time read once.
    QList<qint64> times;
    times.reserve(all.size());
    // A call without a valid time gets the smallest value there is and so ends up last in its
    // part.
    for (const auto &r : all)
        times.append(r.requestedAt.isValid() ? r.requestedAt.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min());
    QList<int> positions(all.size());
    std::iota(positions.begin(), positions.end(), 0);
    // Stable, so calls with equal times keep the order the list gave them.
    std::stable_sort(positions.begin(), positions.end(), [&](int a, int b) {
        if (all[a].isResolved != all[b].isResolved)
            return !all[a].isResolved;
        return times[a] > times[b];
    });
    return positions;
}

// Lower case here pairs with the lowered query in pick. The line breaks keep neighbours apart:
// table "T1" followed by type "2 glasses" would otherwise answer to a search for "t12".
QString RestaurantWaiterRequestsView::searchTextOf(const RestaurantWaiterRequest &r)
{
    // One field a line: a query (one line) is found in a field or not at all.
    return (r.tableCode + QLatin1Char('\n') + r.requestType + QLatin1Char('\n') + r.assignedWaiter.value_or(QString())
            + QLatin1Char('\n') + areaOf(r))
        .toLower();
}

// The result follows positions, while texts is read by place in the list, so all three must come
// from the same list. A status other than pending or resolved lets both kinds through, which is
// how "all" works.
QList<RestaurantWaiterRequest> RestaurantWaiterRequestsView::pick(const QList<RestaurantWaiterRequest> &all,
                                                                  const QList<int> &positions, const QStringList &texts,
                                                                  const QString &statusFilter, const QString &areaFilter,
                                                                  const QString &searchQuery)
{
    const QString q = searchQuery.toLower();
    const QString area = areaFilter.toLower();
    QList<RestaurantWaiterRequest> out;
    for (int i : positions) {
        const auto &r = all[i];
        if (statusFilter == QLatin1String("pending") && r.isResolved)
            continue;
        if (statusFilter == QLatin1String("resolved") && !r.isResolved)
            continue;
        if (areaFilter != QLatin1String("all") && areaOf(r).toLower() != area)
            continue;
        if (!q.isEmpty() && !texts[i].contains(q))
            continue;
        out.append(r);
    }
    return out;
}

// Areas appear in the order of their first call and the calls keep theirs, so with sorted input
// the area of the newest open call leads. Patio, Bar, Patio gives Patio with two calls, then Bar
// with one.
QList<QPair<QString, QList<RestaurantWaiterRequest>>> RestaurantWaiterRequestsView::groupByArea(
    const QList<RestaurantWaiterRequest> &sorted)
{
    QList<QPair<QString, QList<RestaurantWaiterRequest>>> groups;
    for (const auto &r : sorted) {
        const QString area = areaOf(r);
        auto it = std::find_if(groups.begin(), groups.end(), [&](const auto &g) { return g.first == area; });
        if (it == groups.end())
            groups.append({area, {r}});
        else
            it->second.append(r);
    }
    return groups;
}

// The tests run in order and the first hit wins: "Clean water glass" counts as water, not clean. A
// type that none of them matches falls back to the bell.
_RequestTypeMeta RestaurantWaiterRequestsView::_getRequestTypeDetails(const QString &requestType)
{
    const QString t = requestType.toLower();
    if (t.contains(QLatin1String("water")))
        return {QStringLiteral("water"), Theme::kPrimary};
    if (t.contains(QLatin1String("bill")))
        return {QStringLiteral("bill"), Theme::kEmerald500};
    if (t.contains(QLatin1String("cutlery")))
        return {QStringLiteral("cutlery"), Theme::kAmber600};
    if (t.contains(QLatin1String("clean")))
        return {QStringLiteral("clean"), Theme::kTeal600};
    return {QStringLiteral("bell"), Theme::kPrimary};
}

// Units are cut, not rounded: 119 s reads as 1 min, 3700 s is 61 minutes and reads as 1 hr, 90000
// s is 25 hours and reads as 1d. A time ahead of now gives a negative difference and reads as just
// now.
QString RestaurantWaiterRequestsView::_formatTimeAgo(const QDateTime &time, const QDateTime &now)
{
    const qint64 seconds = time.secsTo(now);
    if (seconds < 45)
        return QStringLiteral("Just now");
    const qint64 minutes = seconds / 60;
    if (minutes < 60)
        return QStringLiteral("%1 %2 ago").arg(minutes).arg(minutes == 1 ? QStringLiteral("min") : QStringLiteral("mins"));
    const qint64 hours = minutes / 60;
    if (hours < 24)
        return QStringLiteral("%1 %2 ago").arg(hours).arg(hours == 1 ? QStringLiteral("hr") : QStringLiteral("hrs"));
    return QStringLiteral("%1d ago").arg(hours / 24);
}

QString RestaurantWaiterRequestsView::_formatTimeAgo(const QDateTime &time)
{
    return _formatTimeAgo(time, Clock::now());
}

// A width right at a limit takes the smaller layout: 1000 gives two columns, 1001 three, 650 one.
// The resize check, the sections and the grids share this rule.
int RestaurantWaiterRequestsView::sectionColumns(int width)
{
    return width > 1000 ? 3 : width > 650 ? 2 : 1;
}

// Counts the list it is given with no filter applied; _rebuild passes the whole list, so the
// hero's count does not move with the filters or the search.
int RestaurantWaiterRequestsView::pendingCount(const QList<RestaurantWaiterRequest> &all)
{
    return int(std::count_if(all.begin(), all.end(), [](const auto &r) { return !r.isResolved; }));
}

// The value is read through its text, so spaces round a number do no harm: " 42 " gives 42, while
// "0", "-3" and "A7" give nothing. Callers can take a result as 1 or more.
std::optional<qint64> RestaurantWaiterRequestsView::usableOrderId(const std::optional<JsonValue> &value)
{
    if (!value || value->isNull())
        return std::nullopt;
    bool ok = false;
    const qint64 n = value->toString().trimmed().toLongLong(&ok);
    if (!ok || n < 1)
        return std::nullopt;
    return n;
}

void RestaurantWaiterRequestsView::setOrderBillOpener(OrderBillOpener opener)
{
    billOpener() = std::move(opener);
}

std::optional<CompactToastRecord> RestaurantWaiterRequestsView::lastCompactToast()
{
    return CompactToast::last();
}

void RestaurantWaiterRequestsView::clearCompactToasts()
{
    CompactToast::clear();
}

// ============================================================================
// Screen
// ============================================================================

RestaurantWaiterRequestsView::RestaurantWaiterRequestsView(FloorStore &floor, PosStore &pos, KitchenStore &kitchen,
                                                           const SessionStore &session, QWidget *parent)
    : QWidget(parent), _floor(floor), _pos(pos), _kitchen(kitchen), _session(session)
{
    // The order matters: the layouts must stand before the first rebuild fills them, the search
    // row before the toolbar takes it in, and the timers before _startPolling uses one.
    setObjectName(QStringLiteral("RestaurantWaiterRequestsView"));
    _buildRegions();
    _buildSearchRow();
    _createTimers();
    _watchCalls();
    _dirty.mark(all);
    _dirty.flush();
    _startPolling();
    // Shown again by the shell: the active calls of every zone, no search,
    // the board polled every 10 s again and its calls reloaded.
    setPageRevisit(this, [this] {
        // The fields are set directly rather than through the setters, so one mark and flush cover
        // them all. A screen still at its defaults skips the redraw and just reloads.
        if (_statusFilter != QLatin1String("pending") || _areaFilter != QLatin1String("all")
            || !_searchController->text().isEmpty() || _refreshIntervalSeconds != 10) {
            _statusFilter = QStringLiteral("pending");
            _areaFilter = QStringLiteral("all");
            _refreshIntervalSeconds = 10;
            // Clearing the field fires textChanged when it held text, and that handler empties
            // _searchQuery.
            _searchController->clear();
            _dirty.mark(toolbar | body);
            _dirty.flush();
        }
        // Must follow the reset above, as it reads the interval. The timer's first tick is a whole
        // interval away, so _loadCalls fetches at once.
        _startPolling();
        _loadCalls();
    });
}

void RestaurantWaiterRequestsView::_buildRegions()
{
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(16);
    _heroLayout = new QVBoxLayout;
    _toolbarLayout = new QVBoxLayout;
    _bodyLayout = new QVBoxLayout;
    for (auto *l : {_heroLayout, _toolbarLayout, _bodyLayout}) {
        l->setContentsMargins(0, 0, 0, 0);
        root->addLayout(l);
    }
    // The body: a note (loading, nothing to show) or the area sections.
    _noteLayout = new QVBoxLayout;
    // Kept apart from the note so that clearing the note leaves the sections alone, and so that a
    // section's index here is its place among the areas.
    _sectionsLayout = new QVBoxLayout;
    for (auto *l : {_noteLayout, _sectionsLayout}) {
        l->setContentsMargins(0, 0, 0, 0);
        _bodyLayout->addLayout(l);
    }
    root->addStretch(1);
}

void RestaurantWaiterRequestsView::_buildSearchRow()
{
    // Long-lived search row: the field keeps its text and focus.
    auto *searchRow = new ui::SearchBox({.name = QStringLiteral("waiterSearchBox"),
                                         .fieldName = QStringLiteral("waiterSearchField"),
                                         .placeholder = QStringLiteral("Search table number, waiter, or service type..."),
                                         .radius = Theme::kRadiusMedium,
                                         .height = 42,
                                         .glyphSize = 16,
                                         .clearSize = 26,
                                         .margins = {12, 0, 6, 0},
                                         .spacing = 6},
                                        this);
    _searchRow = searchRow;
    _searchController = searchRow->field();
    _clearSearch = searchRow->clearButton();
    // Goes through the field, so the query, this button and the body all follow from the one
    // textChanged handler.
    connect(_clearSearch, &QPushButton::clicked, this, [this] { _searchController->clear(); });
    connect(_searchController, &QLineEdit::textChanged, this, [this](const QString &t) {
        // A query of nothing but spaces counts as no search. The field keeps what was typed; the
        // trimming touches the query alone.
        _searchQuery = t.trimmed();
        _clearSearch->setVisible(!_searchQuery.isEmpty());
        _dirty.mark(body);
    });
}

void RestaurantWaiterRequestsView::_createTimers()
{
    // Two repaints of a 14 px dot a beat rather than an animation at the
    // screen's frame rate: the board sits open all service long.
    _pulseTimer = new QTimer(this);
    _pulseTimer->setObjectName(QStringLiteral("pulseTimer"));
    _pulseTimer->setInterval(1400);

    _pollTimer = new QTimer(this);
    _pollTimer->setObjectName(QStringLiteral("pollTimer"));
    connect(_pollTimer, &QTimer::timeout, this, [this] {
        // Still mounted: the timer dies with the screen.
        _floor.fetchWaiterRequestsApi();
    });
}

void RestaurantWaiterRequestsView::_watchCalls()
{
    _notifiers.push_back(_floor.waiterRequests.addNotifier([this] { _dirty.mark(all); }));
    _notifiers.push_back(_floor.isWaiterRequestsLoading.addNotifier([this] {
        // Set when a load ends, whatever came of it. Until then _buildBody takes an empty list as
        // not yet loaded and shows the spinner instead of the empty state.
        if (!_floor.isWaiterRequestsLoading.value())
            _answered = true;
        _dirty.mark(hero | body);
    }));
    _notifiers.push_back(_floor.waiterRequestsStale.addNotifier([this] { _dirty.mark(hero); }));
}

RestaurantWaiterRequestsView::~RestaurantWaiterRequestsView()
{
    _pollTimer->stop();
}

void RestaurantWaiterRequestsView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    _pulseTimer->start();
    // The timer can still be running, from the constructor or through a minimised window; starting
    // it again would put off the next poll.
    if (!_pollTimer->isActive())
        _startPolling();
    ui::loadOnFirstShow(this, _firstShown, [this] { _loadCalls(); });
}

void RestaurantWaiterRequestsView::hideEvent(QHideEvent *event)
{
    // Another page shown, the window hidden or minimised: nothing blinks.
    _pulseTimer->stop();
    // Behind another page the board is not polled; a minimised window's
    // board still is, to be current when the window comes back.
    if (!event->spontaneous())
        _pollTimer->stop();
    QWidget::hideEvent(event);
}

// Used for the first show and for each revisit. The tables are asked for while their list is
// empty, so later reloads of the calls do not fetch them again.
void RestaurantWaiterRequestsView::_loadCalls()
{
    _floor.fetchWaiterRequestsApi();
    // The raise-call sheet offers the restaurant's tables.
    if (_pos.posTables.value().isEmpty())
        _floor.fetchPosTables();
}

void RestaurantWaiterRequestsView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int cols = sectionColumns(width());
    // Resizing from 900 to 950 stays at two columns and marks nothing; from 900 to 1001 the count
    // goes to three and the body is marked. In between, the grids work out card widths from the
    // width they are given.
    if (cols != _columns) {
        _columns = cols;
        _dirty.mark(body);
    }
}

void RestaurantWaiterRequestsView::_startPolling()
{
    _pollTimer->stop();
    // 10 becomes 10000 ms. The interval must stay above 0: a QTimer at 0 fires on each turn of the
    // event loop and would flood the store with fetches. The chooser's smallest entry is 5.
    _pollTimer->start(_refreshIntervalSeconds * 1000);
}

void RestaurantWaiterRequestsView::setStatusFilter(const QString &f)
{
    _statusFilter = f;
    _dirty.mark(toolbar | body);
}

void RestaurantWaiterRequestsView::setAreaFilter(const QString &f)
{
    _areaFilter = f;
    _dirty.mark(toolbar | body);
}

void RestaurantWaiterRequestsView::setRefreshInterval(int seconds)
{
    _refreshIntervalSeconds = seconds;
    // Restarted at once, so going from 1m to 5s does not wait out the minute already begun.
    _startPolling();
    _dirty.mark(toolbar);
}

void RestaurantWaiterRequestsView::_rebuild(int regions)
{
    // This list hides the region flag also named all, so within this method the flags are tested
    // one by one.
    const auto all = _floor.waiterRequests.value();
    // The hero and the toolbar are built once and show the counts, areas and
    // filters of the moment: a new list changes their texts, not their widgets.
    if (regions & hero) {
        if (!_hero.card)
            _buildHeroCard();
        _showHero(pendingCount(all));
    }
    if (regions & toolbar) {
        if (!_toolbarCard)
            _buildToolbar();
        _showToolbar(all);
    }
    if (regions & body)
        _buildBody();
}

void RestaurantWaiterRequestsView::_showCompactToast(const QString &message, const QColor &color, const QString &icon)
{
    CompactToast::show(this, {message, color, icon});
}

// ============================================================================
// Order sheet
// ============================================================================

void RestaurantWaiterRequestsView::_showTableOrderSheet(QWidget *context, const RestaurantWaiterRequest &request,
                                                        bool dark)
{
    Q_UNUSED(dark);
    FloorStore *floor = &_floor; // the store lives for the run; the sheet may outlive the screen
    auto reload = [floor] { floor->fetchWaiterRequestsApi(); };
    // Captures by reference, so it must not be kept beyond this method. reload is handed on to the
    // sheet and therefore captures just the store pointer.
    auto openBill = [&](std::optional<double> total, qint64 orderId, std::optional<QString> fallbackNumber) {
        if (billOpener()) {
            billOpener()(context, total, reload, orderId, fallbackNumber, request.tableCode);
            return;
        }
        OrderBillSheet::show(context, {_pos, _kitchen, _session}, total, reload, orderId,
                             {.fallbackCustomer = std::nullopt,
                              .fallbackOrderNumber = fallbackNumber,
                              .fallbackTable = request.tableCode});
    };
    const auto orders = _kitchen.orders.value();
    auto settled = [](const RestaurantOrder &o) { return o.isPaid || o.status == OrderStatus::completed; };
    // 1. the order the call names, unless the terminal knows it is paid
    if (const auto id = usableOrderId(request.orderId)) {
        const auto known = std::find_if(orders.begin(), orders.end(),
                                        [&](const RestaurantOrder &o) { return o.id == QString::number(*id); });
        // The kitchen's list does not hold this order, so nothing here says it is paid: it is
        // opened with the total the call carries and without an order number.
        if (known == orders.end()) {
            openBill(request.orderTotal, *id, std::nullopt);
            return;
        }
        // The kitchen's record is preferred to the call for total and number. A settled order
        // falls through to step 2: if the call names 41, which is paid, and the table now runs 57,
        // the bill for 57 opens.
        if (!settled(*known)) {
            openBill(known->total, *id, known->orderNumber);
            return;
        }
    }
    // 2. the table's running, unpaid order (exact code), with its own total
    for (const auto &o : orders) {
        if (!o.tableCode || *o.tableCode != request.tableCode || settled(o))
            continue;
        // Order ids are text here while the bill needs a number. An id that is no positive integer
        // is passed over and the search goes on; the first order that fits wins.
        if (const auto id = JsonReader::parseInteger(o.id.trimmed()); id && *id > 0) {
            openBill(o.total, *id, o.orderNumber);
            return;
        }
    }
    // 3. nothing running that the bill sheet can open
    notice::error(QStringLiteral("No order found for this table"));
}

void RestaurantWaiterRequestsView::_showRaiseCallSheet(QWidget *context, bool dark)
{
    RaiseCallSheet::show(context, this, _floor, _pos, dark);
}

void RestaurantWaiterRequestsView::_attend(const QString &requestId, const QString &tableCode)
{
    // tableCode is copied into the callback because the answer comes later, when the caller's
    // string may be gone. With this as the context, the callback is dropped if the screen is
    // destroyed first.
    QCoro::connect(toldFailure(_floor.resolveWaiterRequest(requestId)), this, [this, tableCode](bool accepted) {
        // Told only once the backend took it; a refusal is said as it ends.
        if (accepted)
            _showCompactToast(QStringLiteral("Table %1 marked attended").arg(tableCode), QColor(kGreen),
                              QStringLiteral("checkCircle"));
    });
}

} // namespace dinevo
