/*
 * Builds and refreshes a restaurant dashboard page: statistic cards, sales and payment cards, top
 * dishes and tables, and the order list, fed from the kitchen store. The _build methods make the
 * lasting frame of a section, the _fill methods put current values into it, and the _place methods
 * arrange widgets in grids for the current width. Store notifiers, theme changes and the first
 * paint set bits in _dirty through _markDirty; _rebuild takes those bits and runs the matching
 * fills, then the placements. Resizing skips that queue and acts directly when a column count or
 * mode changes. The sections must be built before the first _rebuild, because fills and placements
 * use the widget pointers stored by the builds.
 */
#include "restaurant/views/dashboard/restaurant_dashboard_view.h"

#include "platform/formatting.h"
#include "platform/money.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/controllers/stores/kitchen_store.h"
#include "restaurant/views/dashboard/dashboard_section_parts.h"
#include "restaurant/views/dashboard/restaurant_dashboard_widgets.h"
#include "widgets/ui/looks.h"
#include "widgets/ui/list_states.h"
#include "widgets/app_assets.h"
#include "widgets/elided_label.h"
#include "widgets/kept_page.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/virtual_card_grid.h"
#include "widgets/ui/card.h"
#include "widgets/ui/clear_layout.h"
#include "widgets/ui/colour_pill.h"
#include "widgets/ui/surface.h"

#include <QGuiApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace dinevo {

using namespace detail;

// ---- The page ---------------------------------------------------------------------------------

RestaurantDashboardView::RestaurantDashboardView(KitchenStore &kitchen, SessionStore &session, PosStore &pos,
                                                 NavigationStore &navigation, QWidget *parent)
    : QWidget(parent), _kitchen(kitchen), _session(session), _pos(pos), _navigation(navigation)
{
    setObjectName(QStringLiteral("RestaurantDashboardView"));
    // Read before the sections are built, since the builders take it as a parameter and the fills
    // read the member. changeEvent later compares against it to see whether the look really
    // flipped.
    _dark = _isDark();

    _column = new QVBoxLayout(this);
    _column->setContentsMargins(kPagePadding, 14, kPagePadding, 28);
    _column->setSpacing(22);

    _column->addWidget(_buildTodayStatsGrid(_dark));

    _band = new QWidget;
    _band->setObjectName(QStringLiteral("dashboardSalesBand"));
    _bandGrid = new QGridLayout(_band);
    _bandGrid->setContentsMargins(0, 0, 0, 0);
    _bandGrid->setHorizontalSpacing(18);
    _bandGrid->setVerticalSpacing(22);
    // The two sections are only created here. The first _placeBand puts them into the grid, which
    // also makes _band their parent.
    _salesSection = _buildWeeklySalesChart(_dark);
    _paymentSection = _buildPaymentMethodEarnings(_dark);
    _column->addWidget(_band);

    _column->addWidget(_buildTopDishesAndTables(_dark));
    _column->addWidget(_buildTodayOrderList(_dark));
    _column->addStretch(1);

    // The bits name the regions to refill when a value changes. A failed load marks stats too,
    // because _fillStats shows dashes when there is no data.
    _notifiers.push_back(_kitchen.dashboardData.addNotifier([this] { _markDirty(stats | charts | tops); }));
    _notifiers.push_back(_kitchen.isDashboardLoading.addNotifier([this] { _markDirty(syncPill | orderList); }));
    _notifiers.push_back(_kitchen.orders.addNotifier([this] { _markDirty(orderList); }));
    _notifiers.push_back(_kitchen.dashboardLoadFailed.addNotifier([this] { _markDirty(syncPill | stats | orderList); }));
    _notifiers.push_back(_kitchen.ordersLoadFailed.addNotifier([this] { _markDirty(orderList); }));
    // The charts (a column per day, the payment rows) are built after the
    // first frame, which shows their cards empty at their final size.
    _dirty = syncPill | stats | tops | orderList | widths;
    _chartsAwaitFrame = true;
    // Called directly, not scheduled, so the grids are filled and placed before the page is first
    // shown.
    _rebuild();
    // Shown again by the shell: today's figures loaded again, quietly (the
    // figures shown stay until the new ones arrive; the sync pill says so).
    setPageRevisit(this, [this] {
        // A load already under way will bring fresh figures, so no second one is started on top of
        // it.
        if (!_kitchen.isDashboardLoading.value())
            _kitchen.fetchDashboardData(DashboardLoadOptions{.showLoading = false});
    });
}

RestaurantDashboardView::~RestaurantDashboardView() = default;

bool RestaurantDashboardView::_isDark() const
{
    // The application's theme, not this widget's palette: style sheets of the
    // hosts make the page's own background transparent.
    const QColor window = QGuiApplication::palette().color(QPalette::Window);
    // Lightness runs from 0 to 255: a window colour of RGB 30, 41, 59 gives (30 + 59) / 2 = 44 and
    // counts as dark, while white gives 255 and counts as light. A fully transparent colour counts
    // as light.
    return window.alpha() > 0 && window.lightness() < 110;
}

int RestaurantDashboardView::contentWidth() const
{
    // The breakpoints are compared with the width the cards really get, without the padding on
    // both sides. The clamp keeps a page narrower than its two margins from giving a negative
    // width.
    return qMax(0, width() - 2 * kPagePadding);
}

void RestaurantDashboardView::_markDirty(unsigned regions)
{
    // Bits are merged, not replaced, so changes that arrive before the rebuild share one pass: new
    // data followed by the end of loading leaves stats, charts, tops, syncPill and orderList set
    // together.
    _dirty |= regions;
    _rebuildCall.schedule();
}

void RestaurantDashboardView::_rebuild()
{
    // A direct call also serves whatever was queued, so the pending run is dropped.
    _rebuildCall.cancel();
    // The bits are taken and cleared before the fills start. A region marked again during a fill
    // therefore stays set for the next run, where a clear at the end would lose it.
    const unsigned dirty = std::exchange(_dirty, 0u);
    if (dirty & syncPill)
        _fillSyncPill();
    // True means the cards were made anew and are not in the grid yet, so they need placing even
    // if the column count stayed the same.
    const bool newStatCards = (dirty & stats) && _fillStats();
    if (dirty & charts) {
        // Cleared whether the charts were marked by new data or by the first paint; paintEvent
        // then stops asking for them.
        _chartsAwaitFrame = false;
        _fillCharts();
    }
    if (dirty & tops)
        _fillTops();
    if (dirty & widths) {
        // A count of 0 and a mode of -1 match no result of the comparisons below, so the three
        // grids are placed whatever the width is.
        _statCols = 0;
        _bandWide = -1;
        _topsWide = -1;
    }
    // layouts by width (placing only when the mode changed)
    const int w = contentWidth();
    if (statColumns(w) != _statCols || newStatCards)
        _placeStatCards();
    // The mode is 0 for stacked and 1 for side by side. A content width one pixel under
    // kBandBreakpoint gives 0, the breakpoint itself gives 1.
    if (int(w >= kBandBreakpoint) != _bandWide)
        _placeBand();
    if (int(w >= kBandBreakpoint) != _topsWide)
        _placeTops();
    // The order list has no separate placing step here: a new column count runs the whole
    // _fillOrders, even when no order changed.
    if ((dirty & orderList) || orderColumns(w) != _orderCols)
        _fillOrders();
}

void RestaurantDashboardView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Done at once and not through _markDirty, so the cards take their new places within the same
    // resize. A step that crosses no breakpoint costs only these comparisons.
    const int w = contentWidth();
    if (statColumns(w) != _statCols)
        _placeStatCards();
    if (int(w >= kBandBreakpoint) != _bandWide)
        _placeBand();
    if (int(w >= kBandBreakpoint) != _topsWide)
        _placeTops();
    if (orderColumns(w) != _orderCols)
        _fillOrders();
}

void RestaurantDashboardView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
}

void RestaurantDashboardView::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    // The fill is queued instead of done here, so the frame being painted is finished first. The
    // flag stays set until _rebuild has filled the charts; further paints before that only set the
    // same bit again.
    if (_chartsAwaitFrame)
        _markDirty(charts);
}

void RestaurantDashboardView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A palette change that stays on the same side of the lightness limit is ignored. _dark is
    // updated before marking, so the coming _fillStats sees it differ from _statCardsDark and
    // makes new cards.
    if (event->type() == QEvent::ApplicationPaletteChange && _isDark() != _dark) {
        _dark = _isDark();
        _markDirty(stats | charts | tops | orderList);
    }
}

QWidget *RestaurantDashboardView::_buildPointedHeadingCard(bool dark, const QString &title, QWidget *trailingBadge)
{
    return new PointedHeadingCard(dark, title, trailingBadge);
}

QWidget *RestaurantDashboardView::_thinPayDivider(bool dark)
{
    // fillTopCard, a free function, calls this through the class name, so it must stay static and
    // accessible. The holder is 5 pixels high: margins of 2 above and below a line of 1.
    auto *holder = new QWidget;
    holder->setObjectName(QStringLiteral("thinPayDivider"));
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(12, 2, 12, 2);
    auto *line = new PaintedBox({.fill = Theme::color(dark ? Theme::kSlate700 : Theme::kSlate100)});
    line->setFixedHeight(1);
    row->addWidget(line);
    return holder;
}

// ---- Statistics block -----------------------------------------------------------------------

QWidget *RestaurantDashboardView::_buildTodayStatsGrid(bool dark)
{
    // Only the frame is made here, with an empty grid. The cards come from _fillStats and their
    // cells from _placeStatCards.
    auto *block = new QWidget;
    block->setObjectName(QStringLiteral("dashboardStatsBlock"));
    auto *col = new QVBoxLayout(block);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(10);
    auto *heading = new QHBoxLayout;
    heading->addWidget(_buildPointedHeadingCard(dark, QStringLiteral("Quick Action")), 0, Qt::AlignLeft | Qt::AlignTop);
    heading->addStretch(1);
    auto *pillWidget = new SyncPill(_kitchen);
    // _fillSyncPill casts this pointer back to SyncPill without a type check, so no other kind of
    // widget may be stored in it.
    _syncPill = pillWidget;
    heading->addWidget(pillWidget, 0, Qt::AlignRight | Qt::AlignVCenter);
    col->addLayout(heading);
    // A failed load: the figures below are not today's.
    _loadError = ui::staleBanner({.name = QStringLiteral("dashboardLoadError"),
                                  .text = QStringLiteral("Could not load today's figures"),
                                  .actionText = QStringLiteral("Retry"),
                                  .actionName = QStringLiteral("dashboardRetry"),
                                  .onAction =
                                      [&kitchen = _kitchen] {
                                          // The handler captures the store and not the view, so
                                          // the store must outlive the banner. It asks for
                                          // showLoading, unlike the quiet reload when the page is
                                          // shown again.
                                          if (!kitchen.isDashboardLoading.value())
                                              kitchen.fetchDashboardData(
                                                  DashboardLoadOptions{.showLoading = true});
                                      }},
                                 block);
    _loadError->hide();
    col->addWidget(_loadError);
    _statsHost = new QWidget;
    _statsGrid = new QGridLayout(_statsHost);
    _statsGrid->setContentsMargins(0, 0, 0, 0);
    _statsGrid->setHorizontalSpacing(16);
    _statsGrid->setVerticalSpacing(16);
    col->addWidget(_statsHost);
    return block;
}

void RestaurantDashboardView::_fillSyncPill()
{
    const bool loading = _kitchen.isDashboardLoading.value();
    if (auto *pillWidget = static_cast<SyncPill *>(_syncPill))
        pillWidget->setLoading(loading);
    // The banner follows the failure flag alone, so it also stands above figures from an earlier
    // load if those are still held.
    _loadError->setVisible(_kitchen.dashboardLoadFailed.value());
    // The button is found by the actionName given to the banner, so the two strings must stay
    // equal. Disabling it while loading matches the check in its handler.
    for (auto *retry : _loadError->findChildren<QWidget *>(QStringLiteral("dashboardRetry")))
        retry->setEnabled(!loading);
}

namespace {

// A statistic card's change: the arrow and the figure in the card's accent.
QWidget *statChangePill(const QColor &accent, double change)
{
    // A percentage that isSanePercent rejects gets no arrow. Zero counts as up; NaN fails the
    // comparison, so its "up" property is false. The fill is the accent at alpha 38 of 255, about
    // 15 percent.
    const bool sane = isSanePercent(change);
    auto *changePill = ui::glyphPill(
        statChangeText(change),
        {.text = accent,
         .fill = QColor(accent.red(), accent.green(), accent.blue(), 38),
         .weight = QFont::ExtraBold,
         .glyph = sane ? std::optional(change >= 0 ? ui::Glyph::arrowUp : ui::Glyph::arrowDown) : std::nullopt});
    changePill->setObjectName(QStringLiteral("dashPill"));
    // The name dashPill is shared with the sales pill and the table chips; this property lets
    // _fillStats pick out the pill it has to replace.
    changePill->setProperty("statChange", true);
    changePill->setProperty("up", change >= 0);
    return changePill;
}

QColor statAccent(int index, bool dark)
{
    // The index is not range checked. Callers pass the card's position, 0 to 3, which must exist
    // in kStatTones.
    const StatTone &tone = kStatTones[index];
    // lighter(170) multiplies the colour's HSV value by 1.7, which lifts the accent against a dark
    // card.
    return dark ? QColor(tone.accent).lighter(170) : QColor(tone.accent);
}

} // namespace

QWidget *RestaurantDashboardView::_buildStatCard(int index, const QString &title, const QString &value, double change,
                                                 const QString &comparison, bool dark)
{
    const StatTone &tone = kStatTones[index];
    auto *card = new StatCardWidget(tone, dark);
    card->setProperty("title", title);
    const QColor text = dark ? QColor(Theme::kSlate100) : QColor(tone.text);
    const QColor accent = statAccent(index, dark);
    auto *col = new QVBoxLayout(card);
    col->setContentsMargins(16, 5 + 13, 16, 12);
    col->setSpacing(0);

    auto *top = new QHBoxLayout;
    top->setSpacing(8);
    auto *titleLabel = new ElidedLabel(title);
    // _fillStats looks up this label and statValue by object name and uses the results without a
    // null check, so the names must change in both places together.
    titleLabel->setObjectName(QStringLiteral("statTitle"));
    titleLabel->setFont(ui::font(ui::TextRole::strong));
    titleLabel->setColor(text);
    top->addWidget(titleLabel, 1, Qt::AlignTop);
    auto *image = new QLabel;
    image->setObjectName(QStringLiteral("statImage"));
    image->setFixedSize(30, 30);
    image->setAlignment(Qt::AlignCenter);
    image->setPixmap(AppAssets::pixmap(QString::fromLatin1(tone.asset), QSize(30, 30)));
    top->addWidget(image, 0, Qt::AlignTop);
    col->addLayout(top);
    // Equal stretches above and below the value centre it between the title row and the rule.
    col->addStretch(1);

    auto *valueLabel = new ElidedLabel(value);
    valueLabel->setObjectName(QStringLiteral("statValue"));
    valueLabel->setFont(ui::font(ui::TextRole::display));
    valueLabel->setColor(text);
    col->addWidget(valueLabel);
    col->addStretch(1);

    // The rule is the text colour at 10 percent opacity, so it suits both looks without a colour
    // of its own.
    QColor ruleFill = text;
    ruleFill.setAlphaF(0.10);
    auto *rule = new PaintedBox({.fill = ruleFill});
    rule->setFixedHeight(1);
    col->addWidget(rule);
    col->addSpacing(8);

    auto *bottom = new QHBoxLayout;
    bottom->setSpacing(6);
    bottom->addWidget(statChangePill(accent, change));
    bottom->addStretch(1);
    // The in-place update in _fillStats leaves this label alone, so a comparison text that varies
    // with the data would have to be updated there as well.
    auto *comparisonLabel = ui::sizedLabel(comparison, ui::TextRole::badge, QFont::DemiBold, accent.rgba());
    comparisonLabel->setObjectName(QStringLiteral("statComparison"));
    bottom->addWidget(comparisonLabel);
    col->addLayout(bottom);
    return card;
}

bool RestaurantDashboardView::_fillStats()
{
    const auto data = _kitchen.dashboardData.value();
    StatCardTexts t = statCardTexts(data, Clock::now().date());
    if (!data && _kitchen.dashboardLoadFailed.value()) {
        // Nothing loaded: no zeros that would read as today's figures.
        const QString none = QStringLiteral("—");
        t.ordersValue = t.earningsValue = t.guestsValue = t.averageValue = none;
        // NaN and not 0, because statChangePill would treat 0 as an upward change.
        t.ordersChange = t.earningsChange = t.guestsChange = t.averageChange = std::nan("");
    }
    // The first three titles are written here and again where the cards are built. Both must
    // agree, or the first refresh would rename a card.
    const struct {
        QString title, value;
        double change;
    } shown[] = {{QStringLiteral("Today's Orders"), t.ordersValue, t.ordersChange},
                 {QStringLiteral("Today's Earnings"), t.earningsValue, t.earningsChange},
                 {QStringLiteral("Total Guests"), t.guestsValue, t.guestsChange},
                 {t.averageTitle, t.averageValue, t.averageChange}};
    // The cards are made once in a look; new figures change their texts and
    // their change pills in place.
    if (_statCards.size() == 4 && _statCardsDark == _dark) {
        for (int i = 0; i < 4; ++i) {
            QWidget *card = _statCards[i];
            card->setProperty("title", shown[i].title);
            card->findChild<ElidedLabel *>(QStringLiteral("statTitle"))->setText(shown[i].title);
            card->findChild<ElidedLabel *>(QStringLiteral("statValue"))->setText(shown[i].value);
            for (QWidget *old : card->findChildren<QWidget *>(QStringLiteral("dashPill"))) {
                if (!old->property("statChange").toBool())
                    continue;
                QWidget *pill = statChangePill(statAccent(i, _dark), shown[i].change);
                // replaceWidget also searches nested layouts, so it finds the pill in the bottom
                // row from the card's outer layout. It returns the old layout item, which the
                // caller owns, hence the delete; the old widget itself survives that.
                delete card->layout()->replaceWidget(old, pill);
                // Hidden at once, since deleteLater leaves the old pill a child of the card until
                // the event loop runs again.
                old->hide();
                old->deleteLater();
                pill->show();
            }
        }
        // The same cards still sit in their grid cells, so the caller need not place them.
        return false;
    }
    // The list is empty on the first build. On a change of look the old cards must leave the grid
    // before the list is overwritten, as their pointers are gone after that.
    for (QWidget *card : std::as_const(_statCards)) {
        _statsGrid->removeWidget(card);
        card->hide();
        card->deleteLater();
    }
    _statCardsDark = _dark;
    _statCards = {
        _buildStatCard(0, QStringLiteral("Today's Orders"), t.ordersValue, t.ordersChange,
                       QStringLiteral("vs. yesterday"), _dark),
        _buildStatCard(1, QStringLiteral("Today's Earnings"), t.earningsValue, t.earningsChange,
                       QStringLiteral("vs. yesterday"), _dark),
        _buildStatCard(2, QStringLiteral("Total Guests"), t.guestsValue, t.guestsChange,
                       QStringLiteral("vs. yesterday"), _dark),
        _buildStatCard(3, t.averageTitle, t.averageValue, t.averageChange, QStringLiteral("vs. prev month"), _dark),
    };
    return true;
}

void RestaurantDashboardView::_placeStatCards()
{
    // The count divides the card index below, so statColumns must return at least 1.
    _statCols = statColumns(contentWidth());
    for (QWidget *card : std::as_const(_statCards))
        _statsGrid->removeWidget(card);
    // A grid keeps the stretch of columns no longer in use: going from 4 columns to 2 without this
    // reset, the empty columns 2 and 3 would still claim width.
    for (int c = 0; c < 4; ++c)
        _statsGrid->setColumnStretch(c, 0);
    for (int i = 0; i < _statCards.size(); ++i) {
        // Cards fill row by row. With 2 columns, card 3 goes to row 3 / 2 = 1 and column 3 % 2 =
        // 1; with 4 columns it goes to row 0, column 3.
        _statsGrid->addWidget(_statCards[i], i / _statCols, i % _statCols);
        // New cards can be made while the page is already on screen, so they are shown explicitly.
        _statCards[i]->show();
    }
    for (int c = 0; c < _statCols; ++c)
        _statsGrid->setColumnStretch(c, 1);
}

// ---- Sales and payments band ---------------------------------------------------------------------

QWidget *RestaurantDashboardView::_buildWeeklySalesChart(bool dark)
{
    auto *card = new ui::Card(dark ? ui::CardVariant::raisedDark : ui::CardVariant::raised);
    card->setObjectName(QStringLiteral("dashboardSalesCard"));
    // The payment card has the same fixed height, so the two line up side by side and keep their
    // size when _fillCharts adds the content.
    card->setFixedHeight(260);
    _salesCard = card;
    auto *col = new QVBoxLayout(card);
    col->setContentsMargins(20, 18, 20, 14);
    col->setSpacing(0);
    auto *headline = new QHBoxLayout;
    auto *amounts = new QVBoxLayout;
    amounts->setSpacing(2);
    auto *amount = ui::sizedLabel(QString(), 26, QFont::ExtraBold, textTone(dark).rgba());
    // _fillCharts finds this label and salesChangeHolder by name; with a name that does not match,
    // that part of the card is skipped silently.
    amount->setObjectName(QStringLiteral("salesHeadline"));
    amounts->addWidget(amount);
    amounts->addWidget(ui::sizedLabel(QStringLiteral("Total monthly gross revenue"), ui::TextRole::caption, mutedTone(dark).rgba()));
    headline->addLayout(amounts, 1);
    // Keeps the pill's place in the headline, so the pill can be swapped without touching the rest
    // of the card.
    auto *pillHolder = new QWidget;
    pillHolder->setObjectName(QStringLiteral("salesChangeHolder"));
    auto *pillRow = new QHBoxLayout(pillHolder);
    pillRow->setContentsMargins(0, 0, 0, 0);
    headline->addWidget(pillHolder, 0, Qt::AlignTop);
    col->addLayout(headline);
    col->addStretch(1);
    auto *bars = new SalesMonthBarsView(dark);
    _salesBars = bars;
    col->addWidget(bars);
    return sectionWithHeading(_buildPointedHeadingCard(dark, QStringLiteral("Sales This Month")), card);
}

QWidget *RestaurantDashboardView::_buildPaymentMethodEarnings(bool dark)
{
    auto *card = new ui::Card(dark ? ui::CardVariant::raisedDark : ui::CardVariant::raised);
    card->setObjectName(QStringLiteral("dashboardPaymentCard"));
    card->setFixedHeight(260);
    _paymentCard = card;
    // Only the margins and spacing set here last: _fillCharts empties and refills the whole
    // column.
    auto *col = new QVBoxLayout(card);
    col->setContentsMargins(16, 16, 16, 12);
    col->setSpacing(2);
    return sectionWithHeading(_buildPointedHeadingCard(dark, QStringLiteral("Payment Method")), card);
}

void RestaurantDashboardView::_fillCharts()
{
    const auto data = _kitchen.dashboardData.value();
    // month sales
    if (auto *amount = _salesCard->findChild<QLabel *>(QStringLiteral("salesHeadline")))
        amount->setText(salesHeadline(data));
    if (auto *holder = _salesCard->findChild<QWidget *>(QStringLiteral("salesChangeHolder"))) {
        // Emptied first, or a refresh would add another pill beside the old one.
        ui::clearLayout(holder->layout());
        // Missing data counts as a change of 0, which takes the green, upward form.
        const double c = data ? data->salesChart.monthlyPercentChange : 0.0;
        const bool up = c >= 0;
        auto *changePill = ui::glyphPill(salesChangeText(c),
                                         {.text = up ? QColor(Theme::kEmerald500) : QColor(Theme::kRed500),
                                          .fill = up ? QColor(Theme::kGreen100) : QColor(Theme::kRed100),
                                          .pixelSize = 11.5,
                                          .weight = QFont::ExtraBold,
                                          .glyph = up ? ui::Glyph::arrowUp : ui::Glyph::arrowDown});
        changePill->setObjectName(QStringLiteral("dashPill"));
        changePill->setProperty("salesChange", true);
        holder->layout()->addWidget(changePill);
        changePill->show();
    }
    // The bars view is kept and only given new entries. The cast relies on _buildWeeklySalesChart
    // having stored a SalesMonthBarsView.
    static_cast<SalesMonthBarsView *>(_salesBars)->setEntries(salesBarEntries(data, Clock::now().date()));

    // payment split
    QLayout *col = _paymentCard->layout();
    // The payment content is made anew on each fill, so it also picks up the colours of the
    // current _dark.
    ui::clearLayout(col);
    const PaymentSplit split = paymentSplit(data);
    auto *header = new QHBoxLayout;
    auto *totals = new QVBoxLayout;
    totals->setSpacing(2);
    auto *total = ui::sizedLabel(split.totalText, 26, QFont::ExtraBold, textTone(_dark).rgba());
    total->setObjectName(QStringLiteral("paymentTotal"));
    totals->addWidget(total);
    totals->addWidget(ui::sizedLabel(QStringLiteral("Total collections today"), ui::TextRole::caption, mutedTone(_dark).rgba()));
    header->addLayout(totals, 1);
    auto *methods = countPill(split.methodsText, _dark);
    methods->setObjectName(QStringLiteral("paymentMethodsCount"));
    header->addWidget(methods, 0, Qt::AlignTop);
    auto *headerHolder = new QWidget;
    headerHolder->setLayout(header);
    header->setContentsMargins(4, 0, 4, 6);
    col->addWidget(headerHolder);
    // Pushes the three payment rows to the bottom of the fixed-height card. addStretch belongs to
    // box layouts, hence the cast.
    static_cast<QVBoxLayout *>(col)->addStretch(1);
    col->addWidget(new PaymentHoverRow(QStringLiteral("UPI / QR Pay"), QStringLiteral("GPay · PhonePe · Paytm"),
                                       split.upiAmount, split.upiShare, ui::Glyph::qrScan, QColor(Theme::kSlate800), _dark));
    col->addWidget(_thinPayDivider(_dark));
    col->addWidget(new PaymentHoverRow(QStringLiteral("Cash Counter"), QStringLiteral("Counter Register"),
                                       split.cashAmount, split.cashShare, ui::Glyph::banknote, QColor(Theme::kSlate600),
                                       _dark));
    col->addWidget(_thinPayDivider(_dark));
    col->addWidget(new PaymentHoverRow(QStringLiteral("Due (Credit)"), QStringLiteral("Pending Payments"),
                                       split.dueAmount, split.dueShare, ui::Glyph::wallet, QColor(Theme::kSlate400), _dark));
    showLayoutWidgets(col);
}

void RestaurantDashboardView::_placeBand()
{
    _bandWide = contentWidth() >= kBandBreakpoint ? 1 : 0;
    // Taking a widget out of a grid neither deletes nor hides it, so the same sections can be
    // moved between modes. On the first run there is nothing to take out.
    _bandGrid->removeWidget(_salesSection);
    _bandGrid->removeWidget(_paymentSection);
    _bandGrid->setColumnStretch(0, 0);
    _bandGrid->setColumnStretch(1, 0);
    if (_bandWide) {
        _bandGrid->addWidget(_salesSection, 0, 0);
        _bandGrid->addWidget(_paymentSection, 0, 1);
        _bandGrid->setColumnStretch(0, 1);
        _bandGrid->setColumnStretch(1, 1);
    } else {
        _bandGrid->addWidget(_salesSection, 0, 0);
        _bandGrid->addWidget(_paymentSection, 1, 0);
        _bandGrid->setColumnStretch(0, 1);
    }
}

// ---- Top dishes and top tables -------------------------------------------------------------------

QWidget *RestaurantDashboardView::_buildTopDishesAndTables(bool dark)
{
    _tops = new QWidget;
    _tops->setObjectName(QStringLiteral("dashboardTops"));
    _topsGrid = new QGridLayout(_tops);
    _topsGrid->setContentsMargins(0, 0, 0, 0);
    _topsGrid->setHorizontalSpacing(18);
    _topsGrid->setVerticalSpacing(6);
    // Headings and cards are four separate cells, so that side by side they share rows and both
    // cards start at the same height. They have no parent until _placeTops adds them.
    _dishesHeading = _buildPointedHeadingCard(dark, QStringLiteral("Top Dishes Today"));
    _tablesHeading = _buildPointedHeadingCard(dark, QStringLiteral("Top Tables Today"));
    _dishesCard = _buildTopDishesCard(dark);
    _tablesCard = _buildTopTablesCard(dark);
    return _tops;
}

namespace {
QWidget *topCard(const QString &objectName, bool dark)
{
    auto *card = new ui::Card(dark ? ui::CardVariant::raisedDark : ui::CardVariant::raised);
    card->setObjectName(objectName);
    auto *col = new QVBoxLayout(card);
    col->setContentsMargins(16, 14, 16, 14);
    col->setSpacing(8);
    return card;
}

void fillTopCard(QWidget *card, const QString &title, const QString &countText, QList<QWidget *> rows,
                 const QString &emptyText, bool dark)
{
    // Relies on the vertical layout that topCard installs.
    auto *col = static_cast<QVBoxLayout *>(card->layout());
    ui::clearLayout(col);
    auto *header = new QHBoxLayout;
    header->setContentsMargins(2, 0, 2, 4);
    header->addWidget(ui::sizedLabel(title, ui::TextRole::body, QFont::ExtraBold, textTone(dark).rgba()));
    header->addStretch(1);
    auto *count = countPill(countText, dark);
    count->setObjectName(QStringLiteral("topCount"));
    header->addWidget(count);
    col->addLayout(header);
    if (rows.isEmpty()) {
        auto *empty = new QWidget;
        empty->setObjectName(QStringLiteral("topEmpty"));
        auto *e = new QVBoxLayout(empty);
        e->setContentsMargins(0, 10, 0, 10);
        e->setSpacing(8);
        auto *image = new QLabel;
        image->setFixedSize(68, 68);
        image->setAlignment(Qt::AlignCenter);
        image->setPixmap(AppAssets::pixmap(QStringLiteral("assets/business_tools/todays_order.png"), QSize(68, 68)));
        e->addWidget(image, 0, Qt::AlignHCenter);
        auto *text = ui::sizedLabel(emptyText, ui::TextRole::label, mutedTone(dark).rgba());
        text->setAlignment(Qt::AlignCenter);
        e->addWidget(text, 0, Qt::AlignHCenter);
        col->addWidget(empty);
        col->addStretch(1);
        showLayoutWidgets(col);
        return;
    }
    auto *list = new QWidget;
    list->setObjectName(QStringLiteral("topRows"));
    auto *rowsLayout = new QVBoxLayout(list);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    rowsLayout->setSpacing(0);
    for (int i = 0; i < rows.size(); ++i) {
        // Dividers go only between rows: three rows get two, a single row gets none.
        if (i > 0)
            rowsLayout->addWidget(RestaurantDashboardView::_thinPayDivider(dark));
        rowsLayout->addWidget(rows[i]);
    }
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("topScroll"));
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The list is filled before it is handed over, because QScrollArea needs the widget's layout
    // in place by then. The scroll area owns it afterwards.
    scroll->setWidget(list);
    ui::setTransparent(scroll);
    Theme::enableDragScroll(scroll);
    // Rows are 48 high and dividers 5: three rows need 3 * 48 + 2 * 5 = 154 and keep that height,
    // four need 207 and are cut to 160. With the scroll bars off, dragging reaches the rest.
    scroll->setFixedHeight(qMin(160, list->sizeHint().height()));
    col->addWidget(scroll);
    col->addStretch(1);
    showLayoutWidgets(col);
}

QWidget *topRow()
{
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("topRow"));
    row->setFixedHeight(48);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(4, 6, 6, 6);
    layout->setSpacing(10);
    return row;
}
} // namespace

QWidget *RestaurantDashboardView::_buildTopDishesCard(bool dark)
{
    return topCard(QStringLiteral("dashboardTopDishes"), dark);
}

QWidget *RestaurantDashboardView::_buildTopTablesCard(bool dark)
{
    return topCard(QStringLiteral("dashboardTopTables"), dark);
}

void RestaurantDashboardView::_fillTops()
{
    const auto data = _kitchen.dashboardData.value();
    // Missing data becomes empty lists, so the loops add nothing and both cards show their empty
    // text.
    const auto dishes = data ? data->breakdowns.topMenuItems : QList<TopMenuItemBreakdown>();
    const auto tables = data ? data->breakdowns.topTables : QList<TopTableBreakdown>();

    QList<QWidget *> dishRows;
    for (int i = 0; i < dishes.size(); ++i) {
        const auto &dish = dishes[i];
        QWidget *row = topRow();
        auto *layout = static_cast<QHBoxLayout *>(row->layout());
        // The rank is the position in the list plus 1. Nothing is sorted here, so the order of the
        // data decides it.
        layout->addWidget(rankBadge(i + 1, QColor(Theme::kAmber500)));
        // The first address that is present and not empty wins, itemPhotoUrl before imageUrl. With
        // neither, the thumbnail gets an empty address.
        QString address;
        if (dish.itemPhotoUrl && !dish.itemPhotoUrl->isEmpty())
            address = *dish.itemPhotoUrl;
        else if (dish.imageUrl && !dish.imageUrl->isEmpty())
            address = *dish.imageUrl;
        layout->addWidget(new DishThumbnail(address));
        auto *name = new ElidedLabel(dish.itemName);
        name->setObjectName(QStringLiteral("dishName"));
        name->setFont(ui::font(ui::TextRole::strong));
        name->setColor(textTone(_dark));
        // The name takes the spare width and is elided when too long, which leaves the amount its
        // room.
        layout->addWidget(name, 1);
        auto *earnings = ui::sizedLabel(Money::amount(dish.totalEarnings), ui::TextRole::strong, QFont::ExtraBold, Theme::kEmerald500);
        earnings->setObjectName(QStringLiteral("topAmount"));
        layout->addWidget(earnings);
        dishRows.append(row);
    }
    fillTopCard(_dishesCard, QStringLiteral("Top Selling Items"), countLabel(dishes.size(), QStringLiteral("Dish"), QStringLiteral("Dishes")),
                dishRows, QStringLiteral("No dish sales recorded today"), _dark);

    QList<QWidget *> tableRows;
    for (int i = 0; i < tables.size(); ++i) {
        const auto &table = tables[i];
        QWidget *row = topRow();
        auto *layout = static_cast<QHBoxLayout *>(row->layout());
        layout->addWidget(rankBadge(i + 1, QColor(Theme::kBlue500)));
        auto *chip = ui::glyphPill(table.tableCode, ui::TextRole::strong,
                                   {.text = textTone(_dark),
                                    .fill = _dark ? QColor(Theme::kSlate700) : QColor(Theme::kSlate50),
                                    .border = _dark ? QColor(Theme::kSlate600) : QColor(Theme::kBorder),
                                    .glyph = ui::Glyph::diningTable,
                                    .glyphColour = QColor(Theme::kIndigo500),
                                    .glyphSize = 15,
                                    .padding = {8, 4, 10, 4}});
        chip->setObjectName(QStringLiteral("dashPill"));
        chip->setProperty("tableChip", true);
        layout->addWidget(chip);
        // The chip keeps its own size, so a stretch takes the spare width and pushes the amount to
        // the right edge, as in the dish rows.
        layout->addStretch(1);
        auto *revenue = ui::sizedLabel(Money::amount(table.totalPrice), ui::TextRole::strong, QFont::ExtraBold, Theme::kEmerald500);
        revenue->setObjectName(QStringLiteral("topAmount"));
        layout->addWidget(revenue);
        tableRows.append(row);
    }
    fillTopCard(_tablesCard, QStringLiteral("Top Revenue Tables"), countLabel(tables.size(), QStringLiteral("Table"), QStringLiteral("Tables")),
                tableRows, QStringLiteral("No table sales recorded today"), _dark);
}

void RestaurantDashboardView::_placeTops()
{
    _topsWide = contentWidth() >= kBandBreakpoint ? 1 : 0;
    // All four leave the grid first because their cells differ by mode: the tables heading moves
    // between row 0, column 1 and row 2, column 0.
    for (QWidget *w : {_dishesHeading, _tablesHeading, _dishesCard, _tablesCard})
        _topsGrid->removeWidget(w);
    _topsGrid->setColumnStretch(0, 0);
    _topsGrid->setColumnStretch(1, 0);
    for (int r = 0; r < 4; ++r)
        _topsGrid->setRowMinimumHeight(r, 0);
    if (_topsWide) {
        _topsGrid->addWidget(_dishesHeading, 0, 0, Qt::AlignLeft);
        _topsGrid->addWidget(_tablesHeading, 0, 1, Qt::AlignLeft);
        _topsGrid->addWidget(_dishesCard, 1, 0);
        _topsGrid->addWidget(_tablesCard, 1, 1);
        _topsGrid->setColumnStretch(0, 1);
        _topsGrid->setColumnStretch(1, 1);
    } else {
        _topsGrid->addWidget(_dishesHeading, 0, 0, Qt::AlignLeft);
        _topsGrid->addWidget(_dishesCard, 1, 0);
        _topsGrid->addWidget(_tablesHeading, 2, 0, Qt::AlignLeft);
        _topsGrid->addWidget(_tablesCard, 3, 0);
        _topsGrid->setRowMinimumHeight(2, 0);
        _topsGrid->setColumnStretch(0, 1);
    }
    // A grid has one vertical spacing for all its rows, so when stacked the 12 pixels also
    // separate a heading from its own card.
    _topsGrid->setVerticalSpacing(_topsWide ? 6 : 12);
}

} // namespace dinevo
