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
#include "utils/app_screen_wrapper.h"
#include "widgets/ui/icons.h"
#include "widgets/overlay_dialog.h"
#include "widgets/spinner_ring.h"
#include "widgets/virtual_card_grid.h"
#include "widgets/ui/clear_layout.h"
#include "widgets/ui/combo_box.h"
#include "widgets/ui/divider.h"
#include "widgets/ui/search_box.h"
#include "widgets/ui/surface.h"
#include "widgets/painted_parts.h"
#include "widgets/ui/card.h"
#include "widgets/ui/colour_pill.h"
#include "widgets/ui/flow_layout.h"
#include "widgets/ui/icon_tile.h"
#include "widgets/ui/screen_load.h"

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
constexpr QRgb kAmber = Theme::kAmber600;
const QString kMainDiningHall = QStringLiteral("Main Dining Hall");

RestaurantWaiterRequestsView::OrderBillOpener &billOpener()
{
    static RestaurantWaiterRequestsView::OrderBillOpener opener;
    return opener;
}

// The "Live Sync" dot: it blinks between a small and a large step. It is
// opaque: it draws what lies under it from a picture taken where it stands,
// so a beat repaints its own 14 px and nothing under them (the pill, the
// glass card, the backdrop and its shadows).
class PulseDot : public QWidget {
public:
    explicit PulseDot(QWidget *parent = nullptr) : QWidget(parent)
    {
        setObjectName(QStringLiteral("liveSyncDot"));
        setFixedSize(14, 14);
    }
    void step()
    {
        _scale = _scale < 1.0 ? 1.15 : 0.85;
        if (_place() != _underPlace)
            _takeUnder();
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (_taking)
            return;
        QPainter p(this);
        if (!_under.isNull())
            p.drawPixmap(0, 0, _under);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(kGreen));
        const qreal r = 4.0 * _scale;
        p.drawEllipse(QPointF(width() / 2.0, height() / 2.0), r, r);
    }
    void hideEvent(QHideEvent *event) override
    {
        QWidget::hideEvent(event);
        // Shown again, maybe elsewhere: see-through until the next beat.
        _under = QPixmap();
        _underPlace = {};
        setAttribute(Qt::WA_OpaquePaintEvent, false);
    }

private:
    // Where the dot stands in its window, and the window's size.
    QRect _place() const { return isVisible() ? QRect(mapTo(window(), QPoint()), window()->size()) : QRect(); }
    void _takeUnder()
    {
        QWidget *top = window();
        const QRect place = _place();
        // See-through while the window draws what lies under the dot.
        setAttribute(Qt::WA_OpaquePaintEvent, false);
        _under = QPixmap();
        if (place.isNull())
            return;
        const qreal ratio = devicePixelRatioF();
        QPixmap picture((QSizeF(size()) * ratio).toSize());
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        _taking = true;
        top->render(&picture, QPoint(), QRegion(QRect(place.topLeft(), size())),
                    QWidget::DrawWindowBackground | QWidget::DrawChildren);
        _taking = false;
        _under = picture;
        _underPlace = place;
        setAttribute(Qt::WA_OpaquePaintEvent, true);
    }

    qreal _scale = 0.85;
    QPixmap _under;
    QRect _underPlace;
    bool _taking = false;
};

ui::Button *toolbarButton(const QString &label, const QString &name,
                          ui::ButtonVariant variant = ui::ButtonVariant::outline)
{
    auto *b = new ui::Button(label, variant, ui::ButtonSize::small);
    b->setObjectName(name);
    return b;
}

} // namespace

// ============================================================================
// Rules
// ============================================================================

QString RestaurantWaiterRequestsView::areaOf(const RestaurantWaiterRequest &r)
{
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

QList<int> RestaurantWaiterRequestsView::sortedPositions(const QList<RestaurantWaiterRequest> &all)
{
    // Open calls first, each part newest first; a call's time read once.
    QList<qint64> times;
    times.reserve(all.size());
    for (const auto &r : all)
        times.append(r.requestedAt.isValid() ? r.requestedAt.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min());
    QList<int> positions(all.size());
    std::iota(positions.begin(), positions.end(), 0);
    std::stable_sort(positions.begin(), positions.end(), [&](int a, int b) {
        if (all[a].isResolved != all[b].isResolved)
            return !all[a].isResolved;
        return times[a] > times[b];
    });
    return positions;
}

QString RestaurantWaiterRequestsView::searchTextOf(const RestaurantWaiterRequest &r)
{
    // One field a line: a query (one line) is found in a field or not at all.
    return (r.tableCode + QLatin1Char('\n') + r.requestType + QLatin1Char('\n') + r.assignedWaiter.value_or(QString())
            + QLatin1Char('\n') + areaOf(r))
        .toLower();
}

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

int RestaurantWaiterRequestsView::sectionColumns(int width)
{
    return width > 1000 ? 3 : width > 650 ? 2 : 1;
}

int RestaurantWaiterRequestsView::pendingCount(const QList<RestaurantWaiterRequest> &all)
{
    return int(std::count_if(all.begin(), all.end(), [](const auto &r) { return !r.isResolved; }));
}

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
                                                           QWidget *parent)
    : QWidget(parent), _floor(floor), _pos(pos), _kitchen(kitchen)
{
    setObjectName(QStringLiteral("RestaurantWaiterRequestsView"));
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
    _sectionsLayout = new QVBoxLayout;
    for (auto *l : {_noteLayout, _sectionsLayout}) {
        l->setContentsMargins(0, 0, 0, 0);
        _bodyLayout->addLayout(l);
    }
    root->addStretch(1);

    // Long-lived search row: the field keeps its text and focus.
    auto *searchRow = new ui::SearchBox({.name = QStringLiteral("waiterSearchBox"),
                                         .fieldName = QStringLiteral("waiterSearchField"),
                                         .placeholder = QStringLiteral("Search table number, waiter, or service type..."),
                                         .radius = 12,
                                         .height = 42,
                                         .glyphSize = 16,
                                         .clearSize = 26,
                                         .margins = {12, 0, 6, 0},
                                         .spacing = 6},
                                        this);
    _searchRow = searchRow;
    _searchController = searchRow->field();
    _clearSearch = searchRow->clearButton();
    connect(_clearSearch, &QPushButton::clicked, this, [this] { _searchController->clear(); });
    connect(_searchController, &QLineEdit::textChanged, this, [this](const QString &t) {
        _searchQuery = t.trimmed();
        _clearSearch->setVisible(!_searchQuery.isEmpty());
        _dirty.mark(body);
    });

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

    _notifiers.push_back(_floor.waiterRequests.addNotifier([this] { _dirty.mark(all); }));
    _notifiers.push_back(_floor.isWaiterRequestsLoading.addNotifier([this] {
        if (!_floor.isWaiterRequestsLoading.value())
            _answered = true;
        _dirty.mark(hero | body);
    }));
    _notifiers.push_back(_floor.waiterRequestsStale.addNotifier([this] { _dirty.mark(hero); }));
    _dirty.mark(all);
    _dirty.flush();
    _startPolling();
    // Shown again by the shell: the active calls of every zone, no search,
    // the board polled every 10 s again and its calls reloaded.
    setPageRevisit(this, [this] {
        if (_statusFilter != QLatin1String("pending") || _areaFilter != QLatin1String("all")
            || !_searchController->text().isEmpty() || _refreshIntervalSeconds != 10) {
            _statusFilter = QStringLiteral("pending");
            _areaFilter = QStringLiteral("all");
            _refreshIntervalSeconds = 10;
            _searchController->clear();
            _dirty.mark(toolbar | body);
            _dirty.flush();
        }
        _startPolling();
        _loadCalls();
    });
}

RestaurantWaiterRequestsView::~RestaurantWaiterRequestsView()
{
    _pollTimer->stop();
}

void RestaurantWaiterRequestsView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    _pulseTimer->start();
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
    if (cols != _columns) {
        _columns = cols;
        _dirty.mark(body);
    }
}

void RestaurantWaiterRequestsView::_startPolling()
{
    _pollTimer->stop();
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
    _startPolling();
    _dirty.mark(toolbar);
}

void RestaurantWaiterRequestsView::_rebuild(int regions)
{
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

// ---- hero card -------------------------------------------------------------------

void RestaurantWaiterRequestsView::_buildHeroCard()
{
    auto *content = new QVBoxLayout;
    content->setSpacing(12);
    auto *top = new QHBoxLayout;
    top->setSpacing(12);
    _hero.bell = new ui::IconLabel(ui::Glyph::bell, QColor(kGreen), 22, ui::kFineStroke);
    _hero.bell->setObjectName(QStringLiteral("heroBell"));
    _hero.bell->setFixedSize(46, 46);
    _hero.tile = static_cast<PaintedBox *>(ui::iconTile(_hero.bell, {.fill = Theme::color(kGreen, 0.12), .radius = 23}));
    top->addWidget(_hero.tile);
    auto *col = new QVBoxLayout;
    col->setSpacing(2);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(10);
    auto *title = ui::sizedLabel(QStringLiteral("Waiter Call Requests"), 19, QFont::ExtraBold, Theme::kTextPrimary);
    title->setObjectName(QStringLiteral("waiterTitle"));
    titleRow->addWidget(title);
    _hero.badge = ui::paintedColourPill();
    _hero.badge->setObjectName(QStringLiteral("heroBadge"));
    titleRow->addWidget(_hero.badge);
    titleRow->addStretch(1);
    col->addLayout(titleRow);
    col->addWidget(ui::sizedLabel(QStringLiteral("Real-time guest bell alerts & table assistance tracking"), 12, QFont::Medium,
                        Theme::kTextSecondary));
    top->addLayout(col, 1);
    content->addLayout(top);

    auto *actionsHost = new QWidget;
    auto *actions = new ui::FlowLayout(actionsHost, 8, 8);
    // The last load failed: what shows is the last list read.
    auto *stale = new PaintedBox;
    stale->setFixedHeight(36);
    stale->setObjectName(QStringLiteral("staleNotice"));
    stale->setLook({.fill = Theme::color(kAmber, 0.12), .radius = 18});
    auto *sh = new QHBoxLayout(stale);
    sh->setContentsMargins(10, 0, 12, 0);
    sh->setSpacing(6);
    sh->addWidget(new ui::IconLabel(ui::Glyph::warning, QColor(kAmber), 14));
    auto *label = ui::sizedLabel(QStringLiteral("Not refreshed · showing the last list"), 12, QFont::Bold, Theme::kAmber700);
    label->setObjectName(QStringLiteral("staleText"));
    sh->addWidget(label);
    _hero.stale = stale;
    actions->addWidget(stale);
    auto *live = new PaintedBox;
    live->setFixedHeight(36);
    live->setObjectName(QStringLiteral("liveSyncPill"));
    live->setLook({.fill = Theme::color(kGreen, 0.1), .radius = 18});
    auto *lh = new QHBoxLayout(live);
    lh->setContentsMargins(10, 0, 12, 0);
    lh->setSpacing(4);
    auto *dot = new PulseDot(live);
    connect(_pulseTimer, &QTimer::timeout, dot, [dot] { dot->step(); });
    lh->addWidget(dot);
    lh->addWidget(ui::sizedLabel(QStringLiteral("Live Sync"), 12, QFont::Bold, Theme::kEmerald700));
    _hero.live = live;
    actions->addWidget(live);
    _hero.sync = toolbarButton(QStringLiteral("Sync"), QStringLiteral("syncButton"));
    _hero.syncSpinner = new SpinnerRing(QColor(kAmber), 14, 2.0, _hero.sync);
    _hero.syncSpinner->setObjectName(QStringLiteral("syncSpinner"));
    _hero.syncSpinner->move(10, 11);
    _hero.syncSpinner->hide();
    _hero.sync->setGlyph(ui::Glyph::refresh);
    connect(_hero.sync, &QPushButton::clicked, this, [this] { _floor.fetchWaiterRequestsApi(); });
    actions->addWidget(_hero.sync);
    auto *simulate = toolbarButton(QStringLiteral("Simulate Call"), QStringLiteral("simulateCallButton"));
    simulate->setIcon(ui::icon(ui::Glyph::bell, QColor(Theme::kPrimary), 16, ui::kFineStroke));
    connect(simulate, &QPushButton::clicked, this, [this] { _showRaiseCallSheet(this); });
    actions->addWidget(simulate);
    _hero.resolveAll = toolbarButton(QStringLiteral("Resolve All"), QStringLiteral("resolveAllButton"), ui::ButtonVariant::success);
    _hero.resolveAll->setGlyph(ui::Glyph::checkCircle);
    connect(_hero.resolveAll, &QPushButton::clicked, this, [this] {
        QPointer<QPushButton> button(_hero.resolveAll);
        button->setEnabled(false);
        QCoro::connect(_floor.markAllWaiterRequestsCompleted(), this, [this, button](bool accepted) {
            if (accepted)
                _showCompactToast(QStringLiteral("All active waiter requests marked as attended"), QColor(kGreen),
                                  QStringLiteral("doubleCheck"));
            else if (button) // refused: the calls stay, and so does the way to attend them
                button->setEnabled(true);
        });
    });
    actions->addWidget(_hero.resolveAll);
    content->addWidget(actionsHost);
    _hero.card = AppScreenWrapper::buildCard(content, this);
    _hero.card->setObjectName(QStringLiteral("waiterHeroCard"));
    _heroLayout->addWidget(_hero.card);
}

void RestaurantWaiterRequestsView::_showHero(int pending)
{
    const QRgb tone = pending == 0 ? kGreen : kAmber;
    if (_hero.bell->colour() != QColor(tone)) {
        _hero.bell->setColour(QColor(tone));
        _hero.tile->setLook({.fill = Theme::color(tone, 0.12), .radius = 23});
    }
    if (pending == 0)
        ui::setColourPill(_hero.badge, QColor(Theme::kEmerald700), Theme::color(kGreen, 0.12));
    else
        ui::setColourPill(_hero.badge, QColor(kAmber), Theme::color(kAmber, 0.12));
    _hero.badge->setTextIfChanged(pending == 0 ? QStringLiteral("All Clear") : QStringLiteral("%1 Active").arg(pending));
    const bool stale = _floor.waiterRequestsStale.value();
    _hero.stale->setVisible(stale);
    _hero.live->setVisible(!stale);
    const bool loading = _floor.isWaiterRequestsLoading.value();
    if (_hero.syncSpinner->isHidden() == loading) {
        _hero.syncSpinner->setVisible(loading);
        _hero.sync->setText(loading ? QStringLiteral("     Sync") : QStringLiteral("Sync"));
        _hero.sync->setGlyph(loading ? std::nullopt : std::optional(ui::Glyph::refresh));
    }
    // Calls that came or went since "Resolve All" was pressed are a new set to attend.
    if (pending != _hero.pending)
        _hero.resolveAll->setEnabled(true);
    _hero.resolveAll->setVisible(pending >= 1);
    _hero.pending = pending;
}

// ---- toolbar ---------------------------------------------------------------------

QWidget *RestaurantWaiterRequestsView::_statusChip(const QString &value, const QString &label)
{
    auto *b = new ui::Chip(label, ui::ChipVariant::pill);
    b->setObjectName(QStringLiteral("statusChip_") + value);
    b->setProperty("statusValue", value);
    connect(b, &QPushButton::clicked, this, [this, value] { setStatusFilter(value); });
    _statusChips.append(b);
    return b;
}

void RestaurantWaiterRequestsView::_buildToolbar()
{
    auto *content = new QVBoxLayout;
    content->setSpacing(12);
    auto *first = new QHBoxLayout;
    first->setSpacing(10);
    first->addWidget(_searchRow, 1);
    auto *syncIcon = new ui::IconLabel(ui::Glyph::sync, QColor(Theme::kTextSecondary), 16, ui::kFineStroke);
    syncIcon->setFixedSize(20, 20);
    first->addWidget(syncIcon);
    _interval = new ui::ComboBox;
    _interval->setObjectName(QStringLiteral("intervalChooser"));
    _interval->setFixedHeight(42);
    _interval->setFont(ui::font(ui::TextRole::label));
    const QList<QPair<QString, int>> choices{{QStringLiteral("5s"), 5},
                                             {QStringLiteral("10s"), 10},
                                             {QStringLiteral("15s"), 15},
                                             {QStringLiteral("30s"), 30},
                                             {QStringLiteral("1m"), 60}};
    for (const auto &[label, seconds] : choices)
        _interval->addItem(label, seconds);
    connect(_interval, &QComboBox::activated, this, [this](int i) { setRefreshInterval(_interval->itemData(i).toInt()); });
    first->addWidget(_interval);
    content->addLayout(first);

    auto *chipsHost = new QWidget;
    _chips = new ui::FlowLayout(chipsHost, 8, 8);
    _chips->addWidget(_statusChip(QStringLiteral("pending"), QStringLiteral("Active Calls")));
    _chips->addWidget(_statusChip(QStringLiteral("resolved"), QStringLiteral("Resolved")));
    _chips->addWidget(_statusChip(QStringLiteral("all"), QStringLiteral("All Logs")));
    auto *divider = new ui::Divider(Qt::Vertical);
    divider->setFixedSize(1, 34);
    _chips->addWidget(divider);
    content->addWidget(chipsHost);
    _toolbarCard = AppScreenWrapper::buildCard(content, this);
    _toolbarCard->setObjectName(QStringLiteral("waiterToolbar"));
    _toolbarLayout->addWidget(_toolbarCard);
}

void RestaurantWaiterRequestsView::_showToolbar(const QList<RestaurantWaiterRequest> &all)
{
    for (QPushButton *chip : std::as_const(_statusChips))
        static_cast<ui::Chip *>(chip)->setSelected(_statusFilter == chip->property("statusValue").toString());
    if (const int index = _interval->findData(_refreshIntervalSeconds); index >= 0)
        _interval->setCurrentIndex(index);
    // One chip an area of the list, in the order the calls name them: the
    // chips change only when the areas do.
    QStringList areas{QStringLiteral("all")};
    for (const auto &r : all)
        if (!areas.contains(areaOf(r)))
            areas.append(areaOf(r));
    if (areas != _chipAreas) {
        for (QPushButton *chip : std::as_const(_areaChips)) {
            _chips->removeWidget(chip);
            delete chip;
        }
        _areaChips.clear();
        for (const QString &area : areas) {
            auto *b = new ui::Chip(area == QLatin1String("all") ? QStringLiteral("All Dining Zones") : area,
                                   ui::ChipVariant::pill);
            b->setObjectName(QStringLiteral("areaChip"));
            b->setProperty("areaValue", area);
            connect(b, &QPushButton::clicked, this, [this, area] { setAreaFilter(area); });
            _chips->addWidget(b);
            _areaChips.append(b);
        }
        _chipAreas = areas;
    }
    for (QPushButton *chip : std::as_const(_areaChips))
        static_cast<ui::Chip *>(chip)->setSelected(chip->property("areaValue").toString().toLower() == _areaFilter.toLower());
}

// ---- body ------------------------------------------------------------------------

void RestaurantWaiterRequestsView::_buildBody()
{
    ui::clearLayout(_noteLayout);
    const auto all = _floor.waiterRequests.value();
    QList<QPair<QString, QList<RestaurantWaiterRequest>>> groups;
    if ((_floor.isWaiterRequestsLoading.value() || !_answered) && all.isEmpty()) {
        auto *box = new QWidget;
        box->setObjectName(QStringLiteral("waiterLoading"));
        auto *v = new QVBoxLayout(box);
        v->setContentsMargins(0, 40, 0, 40);
        auto *spin = new SpinnerRing(QColor(kAmber), 32, 2.5, box);
        v->addWidget(spin, 0, Qt::AlignHCenter);
        v->addWidget(ui::sizedLabel(QStringLiteral("Fetching live waiter requests from server..."), 13, QFont::DemiBold,
                          Theme::kTextSecondary),
                     0, Qt::AlignHCenter);
        _noteLayout->addWidget(box);
    } else if (const auto filtered = _filtered(all); filtered.isEmpty()) {
        _noteLayout->addWidget(_buildEmptyState(false));
    } else {
        groups = groupByArea(filtered);
    }
    _showSections(groups);
}

// The calls the filters and the search pick, the list's order and search
// texts made once per list: a search key only picks among them.
QList<RestaurantWaiterRequest> RestaurantWaiterRequestsView::_filtered(const QList<RestaurantWaiterRequest> &all)
{
    if (_indexedList.constData() != all.constData() || _indexedList.size() != all.size()) {
        _positions = sortedPositions(all);
        _searchTexts.clear();
        _searchTexts.reserve(all.size());
        for (const auto &r : all)
            _searchTexts.append(searchTextOf(r));
        _indexedList = all;
    }
    return pick(all, _positions, _searchTexts, _statusFilter, _areaFilter, _searchQuery);
}

// One section per area, kept while its area has calls on show: a change
// refills the section's count and the cards whose call changed.
void RestaurantWaiterRequestsView::_showSections(const QList<QPair<QString, QList<RestaurantWaiterRequest>>> &groups)
{
    QList<AreaSection *> next;
    for (const auto &[area, requests] : groups) {
        auto found = std::find_if(_sections.begin(), _sections.end(),
                                  [&area](const std::unique_ptr<AreaSection> &s) { return s->area == area; });
        AreaSection *section = found != _sections.end() ? found->get() : _buildAreaSection(area);
        if (found == _sections.end())
            _sections.push_back(std::unique_ptr<AreaSection>(section));
        next.append(section);
    }
    // Sections of areas no longer shown go.
    for (auto it = _sections.begin(); it != _sections.end();) {
        if (!next.contains(it->get())) {
            delete (*it)->box;
            it = _sections.erase(it);
        } else {
            ++it;
        }
    }
    const int cols = sectionColumns(width());
    for (int i = 0; i < next.size(); ++i) {
        AreaSection *section = next[i];
        if (_sectionsLayout->indexOf(section->box) != i) {
            _sectionsLayout->removeWidget(section->box);
            _sectionsLayout->insertWidget(i, section->box);
        }
        const auto &requests = groups[i].second;
        section->count->setTextIfChanged(countLabel(requests.size(), QStringLiteral("Call"), QStringLiteral("Calls")));
        section->grid->setProperty("columns", cols);
        section->grid->updateRecords(section->shown, requests,
                                     [](const RestaurantWaiterRequest &a, const RestaurantWaiterRequest &b) {
                                         return a.id == b.id;
                                     });
        // The waiting times move on with the clock.
        section->grid->rebind();
        section->box->show();
    }
}

RestaurantWaiterRequestsView::AreaSection *RestaurantWaiterRequestsView::_buildAreaSection(const QString &area)
{
    auto *section = new AreaSection;
    section->area = area;
    section->box = new QWidget;
    section->box->setObjectName(QStringLiteral("waiterSection"));
    section->box->setProperty("areaName", area);
    auto *v = new QVBoxLayout(section->box);
    v->setContentsMargins(0, 0, 0, 16);
    v->setSpacing(10);
    auto *head = new QHBoxLayout;
    auto *name = ui::sizedLabel(area, 16, QFont::ExtraBold, Theme::kTextPrimary);
    name->setObjectName(QStringLiteral("sectionTitle"));
    head->addWidget(name);
    section->count = ui::paintedColourPill(QColor(Theme::kPrimary), Theme::color(Theme::kPrimary, 0.1));
    section->count->setObjectName(QStringLiteral("sectionCount"));
    head->addWidget(section->count);
    head->addStretch(1);
    v->addLayout(head);
    // Cards of 175 px, as many a row as the width takes, 14 apart; a short
    // first row keeps the column width but leaves out the gaps it lacks.
    section->grid = new VirtualCardGrid(
        {.columns = [section](double w) {
             const int n = sectionColumns(int(w));
             const int filled = std::clamp(int(section->shown.size()), 1, n);
             return VirtualCardGrid::Columns{n, (w - 14 * (filled - 1)) / n};
         }},
        {.create = [this](QWidget *parent) { return _buildTableCard(parent); },
         .bind = [section](QWidget *card, int index) { static_cast<WaiterCard *>(card)->bind(section->shown[index]); },
         .height = [](int, int) { return 175; }},
        section->box);
    section->grid->setObjectName(QStringLiteral("waiterGrid"));
    v->addWidget(section->grid);
    return section;
}

QWidget *RestaurantWaiterRequestsView::_buildTableCard(QWidget *parent)
{
    auto *card = new WaiterCard(parent);
    connect(card->attend, &QPushButton::clicked, this, [this, card] {
        _attend(card->request().id, card->request().tableCode);
    });
    connect(card->order, &QPushButton::clicked, this, [this, card] { _showTableOrderSheet(this, card->request()); });
    return card;
}

QWidget *RestaurantWaiterRequestsView::_buildEmptyState(bool dark)
{
    Q_UNUSED(dark);
    auto *c = new ui::Card(ui::CardVariant::surface);
    c->setObjectName(QStringLiteral("floorCard"));
    c->setAccessibleName(QStringLiteral("waiterEmptyState"));
    auto *v = new QVBoxLayout(c);
    v->setContentsMargins(24, 36, 24, 36);
    v->setSpacing(10);
    auto *icon = new ui::IconLabel(ui::Glyph::bell, QColor(kAmber), 26, ui::kFineStroke);
    icon->setFixedSize(56, 56);
    auto *iconTile_ = ui::iconTile(icon, {.fill = Theme::color(kAmber, 0.1), .radius = 28});
    v->addWidget(iconTile_, 0, Qt::AlignHCenter);
    auto *title = ui::sizedLabel(QStringLiteral("No Active Waiter Calls"), 17, QFont::ExtraBold, Theme::kTextPrimary);
    title->setObjectName(QStringLiteral("emptyTitle"));
    v->addWidget(title, 0, Qt::AlignHCenter);
    const bool filtered = !_searchQuery.isEmpty() || _statusFilter != QLatin1String("all");
    auto *line = ui::sizedLabel(filtered ? QStringLiteral("No waiter requests match the current filters")
                               : QStringLiteral("All guest table requests have been attended to promptly"),
                      13, QFont::Medium, Theme::kTextSecondary);
    line->setObjectName(QStringLiteral("emptyLine"));
    v->addWidget(line, 0, Qt::AlignHCenter);
    auto *simulate = ui::button(QStringLiteral("Simulate Call Bell"), ui::ButtonVariant::primary, std::nullopt, QStringLiteral("simulateCallBellButton"));
    simulate->setIcon(ui::icon(ui::Glyph::bell, Theme::color(Theme::kWhite), 16, ui::kFineStroke));
    connect(simulate, &QPushButton::clicked, this, [this] { _showRaiseCallSheet(this); });
    v->addWidget(simulate, 0, Qt::AlignHCenter);
    return c;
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
    auto openBill = [&](std::optional<double> total, qint64 orderId, std::optional<QString> fallbackNumber) {
        if (billOpener()) {
            billOpener()(context, total, reload, orderId, fallbackNumber, request.tableCode);
            return;
        }
        OrderBillSheet::show(context, total, reload, orderId,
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
        if (known == orders.end()) {
            openBill(request.orderTotal, *id, std::nullopt);
            return;
        }
        if (!settled(*known)) {
            openBill(known->total, *id, known->orderNumber);
            return;
        }
    }
    // 2. the table's running, unpaid order (exact code), with its own total
    for (const auto &o : orders) {
        if (!o.tableCode || *o.tableCode != request.tableCode || settled(o))
            continue;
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
    QCoro::connect(_floor.resolveWaiterRequest(requestId), this, [this, tableCode](bool accepted) {
        // Told only once the backend took it; a refusal is the store's to tell.
        if (accepted)
            _showCompactToast(QStringLiteral("Table %1 marked attended").arg(tableCode), QColor(kGreen),
                              QStringLiteral("checkCircle"));
    });
}

} // namespace dinevo
