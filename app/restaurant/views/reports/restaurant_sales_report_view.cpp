/*
 * Shows the sales reply held in the reports store as a hero card, two analytics panels and a
 * ledger of days. A load only fills the store; _rebuild then reads it through rowsToShow, which
 * applies the search, and computes the figures from the report and those days. The top part is
 * remade only when its arrangement changes and otherwise refreshed by setters registered through
 * _onFigures. The ledger is a table on wide pages and cards on narrow ones, and both read their
 * rows by position from _shown, so that list must be set before they are built.
 */
#include "platform/theme_palette.h"
#include "restaurant/views/reports/restaurant_sales_report_view.h"

#include "platform/formatting.h"
#include "platform/money.h"

#include "platform/theme.h"
#include "restaurant/controllers/stores/reports_store.h"
#include "restaurant/views/reports/report_csv.h"
#include "restaurant/views/reports/report_query.h"
#include "restaurant/views/reports/sales_breakdown_sheet.h"
#include "widgets/ui/divider.h"
#include "widgets/ui/flow_layout.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/list_search_field.h"
#include "widgets/ui/screen_load.h"
#include "widgets/virtual_card_grid.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/clear_layout.h"
#include "widgets/ui/meter.h"
#include "widgets/ui/scroll_area.h"
#include "widgets/ui/text.h"
#include "widgets/kept_page.h"
#include "widgets/ui/box_looks.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

namespace dinevo {

namespace {

constexpr QRgb kAccent = Theme::kPrimary;
constexpr QRgb kOrange = Theme::kOrange600;
// Darker than kOrange and used for the due pills of the ledger days; the dues tile and the
// settlement panel use kOrange.
constexpr QRgb kDueOrange = Theme::kOrange700;
constexpr QRgb kGreen = Theme::kEmerald600;
constexpr QRgb kBlue = Theme::kBlue600;
constexpr QRgb kViolet = Theme::kViolet500;
// Below this width the hero card's Export CSV button stands under the header.
constexpr int kHeroButtonBelow = 560;

// A fixed locale keeps the weekday names in English whatever the system language is. It is built
// on first use and shared afterwards.
const QLocale &english()
{
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

// QColor built from a QRgb is opaque whatever alpha bits the value holds, so the alpha has to be
// set as a separate step.
QColor tint(QRgb rgb, qreal alpha = 0.12)
{
    QColor c(rgb);
    c.setAlphaF(alpha);
    return c;
}

// The line is placed by hand, without a layout, so the box needs fixed sizes of its own: 10
// pixels, a 1 pixel line and 10 more make up the 21.
QWidget *vDivider()
{
    auto *box = new QWidget;
    box->setFixedWidth(21);
    auto *line = new PaintedBox({.fill = Theme::color(Theme::kBorder)}, box);
    line->setGeometry(10, 0, 1, 42);
    box->setFixedHeight(42);
    return box;
}

// The icon is half the chip and the corner radius a third of it. A size of 24 gives a 12 pixel
// icon and a radius of 8, the numbers _buildHeroTiles repeats when it redraws the dues chip.
QLabel *iconChip(ui::Glyph icon, QRgb color, int size = 28)
{
    return ReportUi::iconBadge(ui::pixmap(icon, QColor(color), size / 2), size, size / 3, tint(color));
}

// Only an amount above zero counts as due; zero and a negative balance both read "Settled".
QLabel *statusBadge(double outstanding)
{
    if (outstanding > 0)
        return ReportUi::pill(Money::amount(outstanding) + QStringLiteral(" Due"), QColor(kDueOrange));
    return ReportUi::pill(QStringLiteral("Settled"), QColor(kGreen));
}

QString dayText(const QDateTime &date)
{
    return dateLabel(date.date());
}

QString weekdayText(const QDateTime &date)
{
    return english().toString(date.date(), QStringLiteral("dddd"));
}

// The date stands at position 0 of the layout and the weekday at position 1. _ledgerCells creates
// the block with an empty date and later writes both labels by those positions, so their order
// must stay.
QWidget *dateBlock(const QDateTime &date, QWidget *parent = nullptr)
{
    auto *box = new QWidget(parent);
    auto *col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(1);
    col->addWidget(ui::sizedText(dayText(date), ui::TextRole::body, QFont::Bold, Theme::kTextPrimary, box));
    col->addWidget(ui::sizedText(weekdayText(date), ui::TextRole::caption, QFont::Normal, Theme::kTextSecondary, box));
    return box;
}

// The widget at position i of a cell's own layout.
QWidget *partOf(QWidget *cell, int i)
{
    // The cell must have a layout with a plain widget at position i, as the blocks made by
    // dateBlock and pillRow do; a nested layout or a spacer there has no widget to return.
    return cell->layout()->itemAt(i)->widget();
}

// Pills side by side, wrapping onto a further line when the cell is narrow.
QWidget *pillRow(const QList<QLabel *> &pills, QWidget *parent = nullptr)
{
    // The pills keep the order of the list, and the ledger's fill step reaches them by it: 0 cash,
    // 1 UPI, 2 card.
    auto *box = new QWidget(parent);
    auto *flow = new ui::FlowLayout(box, 6, 6);
    flow->setContentsMargins(0, 0, 0, 0);
    for (auto *p : pills)
        flow->addWidget(p);
    return box;
}

// The texts a ledger row's height depends on.
QString paymentPillsText(const SalesReportDailyItem &day)
{
    // Serves as the table's shape key: days with equal texts wrap their pills alike and so have
    // the same row height. The wording has to stay the same as what the fill step in _ledgerCells
    // puts in the pills.
    return QStringLiteral("Cash ") + Money::amount(day.cashAmount) + QLatin1Char('|') + QStringLiteral("UPI ")
           + Money::amount(day.upiAmount) + QLatin1Char('|') + QStringLiteral("Card ") + Money::amount(day.cardAmount);
}

QPushButton *breakdownButton(const QString &text, bool outlined, QWidget *parent = nullptr)
{
    // painted, not styled: a table row or card makes one each time it is filled
    PaintedLook look = ui::tintLook(kAccent);
    // The outlined look is for the button on a day's card, the tinted one for the table row; font
    // and height follow the same flag below.
    if (outlined) {
        look = ui::boxLook(ui::BoxVariant::picker);
        look.border = Theme::color(Theme::kBorderStrong);
        look.text = Theme::color(kAccent);
    }
    auto *button = new PaintedButton(text, look, parent);
    button->setObjectName(QStringLiteral("breakdownButton"));
    button->setIcon(ui::icon(ui::Glyph::receipt, QColor(kAccent), 14));
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(ui::font(outlined ? ui::TextRole::strong : ui::TextRole::tag));
    button->setMinimumHeight(outlined ? 40 : 30);
    // Measured after the icon and the font are set, since both go into the size hint.
    button->setMinimumWidth(button->sizeHint().width()); // the whole word, never squeezed
    return button;
}

// The outstanding dues tile's accent and caption.
QRgb duesAccent(const SalesFigures &f)
{
    // Turns on the same test as duesCaption, outstanding above zero. The dues setter in
    // _buildHeroTiles relies on that: an unchanged accent tells it that the caption still holds
    // too.
    return f.outstanding > 0 ? kOrange : Theme::kSlate500;
}

QString duesCaption(const SalesFigures &f)
{
    return f.outstanding > 0 ? QStringLiteral("Pending settlements") : QStringLiteral("All accounts clear");
}

// The object names metricChip, metricValue and metricCaption are the handles by which the setters
// in _buildHeroTiles find the parts to rewrite without building the tile again.
QWidget *metricHeroTile(QRgb accent, ui::Glyph icon, const QString &label, const QString &caption, const QString &value)
{
    auto *tile = new QWidget;
    tile->setObjectName(QStringLiteral("metricTile"));
    auto *col = new QVBoxLayout(tile);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(4);
    auto *top = new QHBoxLayout;
    top->setSpacing(8);
    auto *chip = iconChip(icon, accent, 24);
    chip->setObjectName(QStringLiteral("metricChip"));
    top->addWidget(chip);
    top->addWidget(ReportUi::elided(label, ui::font(ui::TextRole::caption, QFont::DemiBold), QColor(Theme::kTextSecondary)), 1);
    col->addLayout(top);
    auto *valueLabel = ReportUi::elided(value, ui::font(ui::TextRole::display), QColor(Theme::kTextPrimary));
    valueLabel->setObjectName(QStringLiteral("metricValue"));
    col->addWidget(valueLabel);
    auto *captionLabel = ReportUi::elided(caption, ui::font(ui::TextRole::badge, QFont::Normal), QColor(Theme::kTextMuted));
    captionLabel->setObjectName(QStringLiteral("metricCaption"));
    // Remembers which accent is on show, as text, so a later update can tell whether the dues have
    // passed from owed to clear or back.
    captionLabel->setProperty("accent", QColor(accent).name());
    col->addWidget(captionLabel);
    // An ignored width hint lets the tiles of a row share it equally through their stretch,
    // instead of a long figure taking room from its neighbours.
    tile->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return tile;
}

// Only the value is coloured by isWarning. It is named statValue so that _buildSettlementCard can
// replace its text, and its colour, when the figures change.
QWidget *statKeyValueRow(const QString &label, const QString &value, bool isWarning = false)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ReportUi::elided(label, ui::font(ui::TextRole::label, QFont::Medium), QColor(Theme::kTextSecondary)), 1);
    auto *v = ui::sizedText(value, ui::TextRole::body, QFont::Bold, isWarning ? kOrange : Theme::kTextPrimary);
    v->setObjectName(QStringLiteral("statValue"));
    layout->addWidget(v);
    return row;
}

// The share is a fraction, not a percentage: 0.254 is written as "(25.4%)".
QString channelFigureText(double amount, double share)
{
    return Money::amount(amount) + QStringLiteral(" (") + QString::number(share * 100, 'f', 1) + QStringLiteral("%)");
}

// A channel row of channelRow() showing other figures.
void showChannel(QWidget *row, double amount, double total)
{
    // The share is worked out again even if this channel's amount is unchanged, because any other
    // channel can move the total.
    const double share = SalesReport::channelShare(amount, total);
    ReportUi::setText(row->findChild<QLabel *>(QStringLiteral("channelFigure")), channelFigureText(amount, share));
    // Found by type alone, which works because channelRow puts a single bar in each row.
    row->findChild<QProgressBar *>()->setValue(int(std::round(share * 1000)));
}

QWidget *channelRow(QRgb color, const QString &label, double amount, double total)
{
    const double share = SalesReport::channelShare(amount, total);
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("channelRow"));
    auto *col = new QVBoxLayout(row);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(4);
    auto *line = new QHBoxLayout;
    auto *dot = new PaintedBox(ui::dotLook(Theme::color(color)));
    dot->setFixedSize(8, 8);
    line->addWidget(dot);
    line->addSpacing(6);
    line->addWidget(ReportUi::elided(label, ui::font(ui::TextRole::label), QColor(Theme::kTextBody)), 1);
    auto *figure = ui::sizedText(channelFigureText(amount, share), ui::TextRole::strong, Theme::kTextPrimary);
    figure->setObjectName(QStringLiteral("channelFigure"));
    line->addWidget(figure);
    col->addLayout(line);
    auto *bar = new ui::Meter(Theme::color(color));
    bar->setFixedHeight(4);
    // The bar counts in tenths of a percent, as fine as the one decimal in the text: a share of
    // 0.2537 sets it to 254 beside "25.4%".
    bar->setRange(0, 1000);
    bar->setValue(int(std::round(share * 1000)));
    col->addWidget(bar);
    return row;
}

// Metric tiles side by side, a thin rule between each two.
QWidget *tileRow(const QList<QWidget *> &items)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int i = 0; i < items.size(); ++i) {
        if (i > 0)
            layout->addWidget(vDivider(), 0, Qt::AlignVCenter);
        layout->addWidget(items[i], 1);
    }
    return row;
}

// The panel takes body into its layout and so owns it. badgeColor affects only the pill, while the
// icon keeps kAccent; callers find the pill by the name panelBadge to update it.
QWidget *executivePanelCard(QWidget *body, const QString &badge, ui::Glyph icon, const QString &subtitle,
                            const QString &title, QRgb badgeColor = kAccent)
{
    auto *panel = ReportUi::card(16);
    panel->setProperty("panelTitle", title);
    auto *col = new QVBoxLayout(panel);
    col->setContentsMargins(16, 14, 16, 16);
    col->setSpacing(14);
    auto *head = new QHBoxLayout;
    head->setSpacing(10);
    head->addWidget(iconChip(icon, kAccent, 32));
    auto *titles = new QVBoxLayout;
    titles->setSpacing(1);
    titles->addWidget(ReportUi::elided(title, ui::font(ui::TextRole::body, QFont::Bold), QColor(Theme::kTextPrimary)));
    titles->addWidget(ReportUi::elided(subtitle, ui::font(ui::TextRole::caption, QFont::Normal), QColor(Theme::kTextSecondary)));
    head->addLayout(titles, 1);
    auto *badgeLabel = ReportUi::pill(badge, QColor(badgeColor));
    badgeLabel->setFont(ui::font(ui::TextRole::badge, QFont::ExtraBold));
    badgeLabel->setObjectName(QStringLiteral("panelBadge"));
    head->addWidget(badgeLabel, 0, Qt::AlignTop);
    col->addLayout(head);
    col->addWidget(body);
    return panel;
}

} // namespace

// The two ends are compared as day labels, so the time of day inside them does not matter. A
// period that starts and ends on one day gets the "for" form; a longer one says that the hours
// apply to each day.
QString SalesReportText::periodLine(const ReportPeriod &period)
{
    const QString first = dateLabel(period.startDate.date());
    const QString last = dateLabel(period.endDate.date());
    const QString times = timeLabel(period.startTime) + QStringLiteral(" - ") + timeLabel(period.endTime);
    if (first == last)
        return QStringLiteral("Sales ledger for ") + first + QStringLiteral(" (") + times + QStringLiteral(")");
    return QStringLiteral("Sales ledger from ") + first + QStringLiteral(" to ") + last + QStringLiteral(" (") + times +
           QStringLiteral(" each day)");
}

RestaurantSalesReportView::RestaurantSalesReportView(ReportsStore &reports, const SessionStore &session, QWidget *parent)
    : PeriodReportScreen(reports, session, {.preset = ReportPeriod::kCurrentMonth}, parent)
{
    setObjectName(QStringLiteral("RestaurantSalesReportView"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 24);
    column->setSpacing(16);
    _top = new QVBoxLayout;
    _top->setSpacing(16);
    column->addLayout(_top);
    _search = ReportParts::searchBox(QStringLiteral("Date or amount…"), 170);
    // The action may be null, so it is tested here and again in the handler below.
    if (auto *clear = _search->clearAction())
        clear->setVisible(false);
    // Typing sends no request: the handler stores the trimmed text and schedules a rebuild, which
    // narrows the days already held.
    connect(_search, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (auto *clear = _search->clearAction())
            clear->setVisible(false); // no clear button on this box
        _searchQuery = text.trimmed();
        _scheduleRebuild();
    });
    column->addWidget(new ReportFilterFrame(_periodBar, _search));
    _content = new QVBoxLayout;
    column->addLayout(_content);
    column->addSpacing(4);
    column->addStretch();
    _watch(_reports->salesReport);
    _rebuild();
    setPageRevisit(this, [this] { _revisit(); });
}

// The return value says whether a search was in the box, so it has to be read before the clear. It
// looks at the raw text: a few spaces count as a search here although their trimmed query was
// empty.
bool RestaurantSalesReportView::_clearFilters()
{
    const bool searched = !_search->text().isEmpty();
    _search->clear();
    _searchQuery.clear();
    // The table may be scrolled sideways; clearing brings its first column back into view. In the
    // card layout there is no scroller.
    if (_ledgerScroller)
        _ledgerScroller->horizontalScrollBar()->setValue(0);
    return searched;
}

// Parses the store's report once and keeps the result until another report arrives. It returns a
// reference to that cache, so a caller that keeps the days beyond the next reply needs a copy.
const QList<SalesReportDailyItem> &RestaurantSalesReportView::_ledgerDays() const
{
    const QVariantMap report = _reports->salesReport.value();
    // isSharedWith compares the underlying data pointer, which costs nothing however long the
    // report is. Holding a copy in _ledgerSource keeps that data alive, so a new report cannot
    // turn up at the same address and pass for the old one. _ledgerRead forces the first read.
    if (!_ledgerRead || !report.isSharedWith(_ledgerSource)) {
        _ledgerSource = report;
        _ledger = SalesReport::ledgerItems(report);
        // The search texts belong to the old days. Emptying them makes rowsToShow build them
        // again, which matters when the new report has the same number of days and a size check
        // alone would see no difference.
        _ledgerDates.clear();
        _ledgerWholes.clear();
        _ledgerRead = true;
    }
    return _ledger;
}

// The whole ledger, whatever is typed in the search box; Export CSV writes these days.
QList<SalesReportDailyItem> RestaurantSalesReportView::_generateLedgerItems() const
{
    if (_noFigures()) // the days held belong to another period
        return {};
    return _ledgerDays();
}

// The days on show: a day is kept when its date label or its rounded total contains the search
// text, ignoring case. An empty search returns the whole ledger, and without figures for the
// chosen period the list is empty.
QList<SalesReportDailyItem> RestaurantSalesReportView::rowsToShow() const
{
    if (_noFigures())
        return {};
    const QList<SalesReportDailyItem> &days = _ledgerDays();
    if (_searchQuery.isEmpty())
        return days;
    // What SalesReport::rowsToShow looks in, made once per reply.
    if (_ledgerDates.size() != days.size()) {
        _ledgerDates.clear();
        _ledgerWholes.clear();
        _ledgerDates.reserve(days.size());
        _ledgerWholes.reserve(days.size());
        for (const auto &day : days) {
            _ledgerDates << dateLabel(day.date.date()).toLower();
            // Held in whole units without separators: a total of 1249.6 becomes "1250", so the
            // search "125" matches the amount, while "1,250" or "1249.6" does not.
            _ledgerWholes << QString::number(qint64(std::round(day.totalAmount)));
        }
    }
    const QString needle = _searchQuery.toLower();
    QList<SalesReportDailyItem> kept;
    // The two text lists run parallel to days, so one index serves all three and the ledger's
    // order is kept.
    for (qsizetype i = 0; i < days.size(); ++i)
        if (_ledgerDates.at(i).contains(needle) || _ledgerWholes.at(i).contains(needle))
            kept << days.at(i);
    return kept;
}

// Computed from the report together with the days left by the search, so the figures can change
// while the user types.
SalesFigures RestaurantSalesReportView::figures() const
{
    return SalesReport::figures(_reports->salesReport.value(), rowsToShow());
}

QCoro::Task<ReportLoadEnd> RestaurantSalesReportView::_startLoad()
{
    // The ledger takes no range word.
    ReportsStore *reports = _reports;
    // The period is read before the wait, so the request is for the range set when the load began,
    // even if the bar is changed meanwhile.
    co_return reportLoadEnd(co_await reports->fetchSalesReportApi(ReportQueries::of(_periodBar->period(), std::nullopt)));
}

// Whether there is anything to export goes in as the first argument, next to the message for the
// empty case. The CSV text is composed before the call either way.
void RestaurantSalesReportView::_exportCsvReport(const QList<SalesReportDailyItem> &days)
{
    ReportCsv::exportOrTell(days.isEmpty(), QStringLiteral("No sales data to export"), SalesReport::csv(days),
                            QStringLiteral("restaurant_sales_report"));
}

// The chart badge, the titles and Export CSV, then (given figures) the metric tiles.
QWidget *RestaurantSalesReportView::_buildHeroDashboardCard(const SalesFigures &f, bool wide)
{
    auto *hero = ReportUi::card(20);
    hero->setObjectName(QStringLiteral("heroCard"));
    auto *col = new QVBoxLayout(hero);
    col->setContentsMargins(20, 18, 20, 18);
    col->setSpacing(14);
    auto *head = new QHBoxLayout;
    head->setSpacing(12);
    head->addWidget(ReportUi::iconBadge(ui::pixmap(ui::Glyph::chart, QColor(kAccent), 20), 40, 20, tint(kAccent)), 0,
                    Qt::AlignTop);
    head->addLayout(_buildHeroTitles(), 1);
    auto *exportButton = _buildExportButton();
    // beside the title, or under the header when the card is too narrow for both
    const bool buttonBelow = availableWidth() < kHeroButtonBelow;
    if (!buttonBelow)
        head->addWidget(exportButton, 0, Qt::AlignTop);
    col->addLayout(head);
    if (buttonBelow)
        col->addWidget(exportButton);
    // Without figures the card ends with its titles, the load state and the export button, so no
    // tile shows amounts that belong to another period.
    if (_noFigures())
        return hero;
    col->addWidget(new ui::Divider);
    _buildHeroTiles(col, f, wide);
    return hero;
}

// The title with its audited pill, the period, and the load's failure or progress.
QVBoxLayout *RestaurantSalesReportView::_buildHeroTitles()
{
    auto *titles = new QVBoxLayout;
    titles->setSpacing(3);
    // the title and its pill flow onto two lines on a narrow card
    auto *titleLine = new QWidget;
    auto *titleRow = new ui::FlowLayout(titleLine, 10, 4);
    titleRow->setContentsMargins(0, 0, 0, 0);
    auto *title = ui::sizedText(QStringLiteral("Sales & Revenue Ledger"), 21, QFont::ExtraBold, Theme::kTextPrimary);
    title->setObjectName(QStringLiteral("reportTitle"));
    titleRow->addWidget(title);
    if (!_noFigures()) // nothing to vouch for without figures
        titleRow->addWidget(ReportUi::pill(QStringLiteral("● Audited Data"), Theme::color(Theme::kEmerald500)));
    titles->addWidget(titleLine);
    auto *period = ui::sizedText(SalesReportText::periodLine(_periodBar->period()), ui::TextRole::label, QFont::Medium, Theme::kTextSecondary);
    period->setObjectName(QStringLiteral("periodLine"));
    period->setWordWrap(true);
    titles->addWidget(period);
    // A failure takes precedence over the progress line, so at most one of them stands under the
    // period. The failure line carries a retry that calls _reload.
    if (_loadFailed())
        titles->addWidget(ReportUi::loadFailure([this] { _reload(); }, *_reports));
    else if (_loading())
        titles->addWidget(ReportUi::loadingLine());
    return titles;
}

QPushButton *RestaurantSalesReportView::_buildExportButton()
{
    auto *exportButton =
        new PaintedButton(QStringLiteral("Export CSV"), {.brandFill = true, .radius = Theme::kRadiusMedium, .text = Theme::color(Theme::kOnPrimary)});
    exportButton->setObjectName(QStringLiteral("exportCsvButton"));
    exportButton->setIcon(ui::icon(ui::Glyph::download, Theme::color(Theme::kWhite), 15));
    exportButton->setCursor(Qt::PointingHandCursor);
    exportButton->setFont(ui::font(ui::TextRole::label, QFont::Bold));
    exportButton->setFixedHeight(40);
    // Taken after the icon and the font are set, as the hint depends on both.
    exportButton->setMinimumWidth(exportButton->sizeHint().width() + 8); // 16 px each side of the content
    // The steps are nested on purpose: the session check comes first, then the wait for loaded
    // figures, and only then is the ledger read. The file therefore holds the days present at that
    // moment, not those at the click.
    connect(exportButton, &QPushButton::clicked, this,
            [this] { ReportCsv::whenAllowed(_session, this, [this] { _exportWhenLoaded([this] { _exportCsvReport(_generateLedgerItems()); }); }); });
    return exportButton;
}

// Gross sales, orders, net collected and dues: four in a row when wide, else two rows of two.
void RestaurantSalesReportView::_buildHeroTiles(QVBoxLayout *col, const SalesFigures &f, bool wide)
{
    auto *gross = metricHeroTile(kAccent, ui::Glyph::rupee, QStringLiteral("Gross Sales Revenue"),
                                 QStringLiteral("Includes taxes & fees"), Money::amount(f.totalRevenue));
    auto *orders = metricHeroTile(kBlue, ui::Glyph::receipt, QStringLiteral("Total Orders"),
                                  QStringLiteral("Billed dining & orders"), QString::number(f.totalOrders));
    auto *net = metricHeroTile(kGreen, ui::Glyph::banknote, QStringLiteral("Net Collected"),
                               QStringLiteral("Traditional & gateways"), Money::amount(f.totalReceived));
    auto *dues = metricHeroTile(duesAccent(f), ui::Glyph::clock, QStringLiteral("Outstanding Dues"), duesCaption(f),
                                Money::amount(f.outstanding));
    const auto valueOf = [](QWidget *tile) { return tile->findChild<QWidget *>(QStringLiteral("metricValue")); };
    // Each setter is tied to the label it rewrites and uses only the widget and figures passed to
    // it, so it stays right for later figures.
    _onFigures(valueOf(gross), [](QWidget *value, const SalesFigures &g) { ReportUi::setText(value, Money::amount(g.totalRevenue)); });
    _onFigures(valueOf(orders), [](QWidget *value, const SalesFigures &g) { ReportUi::setText(value, QString::number(g.totalOrders)); });
    _onFigures(valueOf(net), [](QWidget *value, const SalesFigures &g) { ReportUi::setText(value, Money::amount(g.totalReceived)); });
    // Registered on the whole tile, unlike the other three, because the caption and the icon can
    // change along with the amount.
    _onFigures(dues, [](QWidget *tile, const SalesFigures &g) {
        ReportUi::setText(tile->findChild<QWidget *>(QStringLiteral("metricValue")), Money::amount(g.outstanding));
        auto *caption = tile->findChild<QWidget *>(QStringLiteral("metricCaption"));
        const QString accent = QColor(duesAccent(g)).name();
        // The amount is already updated here. The same accent means the dues are still on the same
        // side of zero, so the caption and chip need no redrawing.
        if (caption->property("accent").toString() == accent)
            return;
        ReportUi::setText(caption, duesCaption(g));
        caption->setProperty("accent", accent);
        const QRgb color = duesAccent(g);
        ReportUi::setIconBadge(tile->findChild<QLabel *>(QStringLiteral("metricChip")), ui::pixmap(ui::Glyph::clock, QColor(color), 12),
                               8, tint(color));
    });
    if (wide) {
        col->addWidget(tileRow({gross, orders, net, dues}));
    } else {
        col->addWidget(tileRow({gross, orders}));
        col->addSpacing(-2);
        col->addWidget(tileRow({net, dues}));
    }
}

// The payment channel split beside (or over) the settlement health.
QWidget *RestaurantSalesReportView::_buildExecutiveAnalyticsCards(const SalesFigures &f, bool wide)
{
    auto *split = _buildChannelSplitCard(f);
    auto *health = _buildSettlementCard(f);
    auto *box = new QWidget;
    if (wide) {
        auto *row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(14);
        // Ignoring the width hints lets the equal stretch halve the row. The Maximum height
        // policy, with the top alignment, keeps the shorter panel at its own height instead of
        // growing to match the other.
        split->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Maximum);
        health->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Maximum);
        row->addWidget(split, 1, Qt::AlignTop);
        row->addWidget(health, 1, Qt::AlignTop);
    } else {
        auto *col = new QVBoxLayout(box);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(12);
        col->addWidget(split);
        col->addWidget(health);
    }
    return box;
}

// "Payment Channel Split": each channel's amount, share and bar; their total in the badge.
QWidget *RestaurantSalesReportView::_buildChannelSplitCard(const SalesFigures &f)
{
    // The shares are fractions of this sum, the same one shown in the badge. The setters recompute
    // it through totalOf, since the value held here is that of the first build only.
    const double channelTotal = f.traditionalTotal + f.gatewayTotal;
    auto *channels = new QWidget;
    auto *channelList = new QVBoxLayout(channels);
    channelList->setContentsMargins(0, 0, 0, 0);
    channelList->setSpacing(8);
    const auto totalOf = [](const SalesFigures &g) { return g.traditionalTotal + g.gatewayTotal; };
    // amount is a pointer to a member of SalesFigures, so the setter remembers which field to read
    // and not today's number. One lambda can then both build the row and keep it current.
    const auto channel = [&](QRgb color, const QString &label, double SalesFigures::*amount) {
        auto *row = channelRow(color, label, f.*amount, channelTotal);
        _onFigures(row, [amount, totalOf](QWidget *shown, const SalesFigures &g) { showChannel(shown, g.*amount, totalOf(g)); });
        channelList->addWidget(row);
    };
    channel(kBlue, QStringLiteral("UPI Payment"), &SalesFigures::upi);
    channel(kGreen, QStringLiteral("Cash at Counter"), &SalesFigures::cash);
    channel(kViolet, QStringLiteral("Card Terminal (POS)"), &SalesFigures::card);
    channel(Theme::kAmber600, QStringLiteral("Bank Transfer"), &SalesFigures::bankTransfer);
    channel(kAccent, QStringLiteral("Razorpay Online Gateway"), &SalesFigures::razorpay);
    // Stripe and Flutterwave get a row only when they took money. No setter can add or remove a
    // row, so _rebuild carries both tests in its key and makes the panels again when one flips; a
    // further optional channel needs its own part there.
    if (f.stripe > 0)
        channel(Theme::kIndigo500, QStringLiteral("Stripe Gateway"), &SalesFigures::stripe);
    if (f.flutterwave > 0)
        channel(Theme::kAmber500, QStringLiteral("Flutterwave Gateway"), &SalesFigures::flutterwave);
    auto *split = executivePanelCard(channels, Money::amount(channelTotal), ui::Glyph::creditCard,
                                     QStringLiteral("Cash, UPI, Card & Gateways"), QStringLiteral("Payment Channel Split"));
    _onFigures(split->findChild<QLabel *>(QStringLiteral("panelBadge")), [totalOf](QWidget *badge, const SalesFigures &g) {
        // The widget was looked up as a QLabel when the setter was registered, so the cast back is
        // valid.
        ReportUi::setPill(static_cast<QLabel *>(badge), Money::amount(totalOf(g)), QColor(kAccent));
    });
    return split;
}

// "Settlement & Audit Health": the unsettled dues and the orders pending them.
QWidget *RestaurantSalesReportView::_buildSettlementCard(const SalesFigures &f)
{
    const bool due = f.outstanding > 0;
    auto *settlement = new QWidget;
    auto *rows = new QVBoxLayout(settlement);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(10);
    auto *dues = statKeyValueRow(QStringLiteral("Unsettled Customer Dues"), Money::amount(f.outstanding), due);
    _onFigures(dues->findChild<QLabel *>(QStringLiteral("statValue")), [](QWidget *value, const SalesFigures &g) {
        // The colour is passed on every update, because a search or a new reply can take the dues
        // from owed to clear and back without the panel being rebuilt.
        ReportUi::setText(value, Money::amount(g.outstanding), QColor(g.outstanding > 0 ? kOrange : Theme::kTextPrimary));
    });
    rows->addWidget(dues);
    auto *pending = statKeyValueRow(QStringLiteral("Dues Pending Orders"),
                                    countLabel(f.daysWithDues, QStringLiteral("order"), QStringLiteral("orders")));
    _onFigures(pending->findChild<QLabel *>(QStringLiteral("statValue")), [](QWidget *value, const SalesFigures &g) {
        ReportUi::setText(value, countLabel(g.daysWithDues, QStringLiteral("order"), QStringLiteral("orders")));
    });
    rows->addWidget(pending);
    auto *health = executivePanelCard(settlement, due ? QStringLiteral("Action Needed") : QStringLiteral("Reconciled"),
                                      ui::Glyph::checkCircle, QStringLiteral("Outstanding dues & reconciliation"),
                                      QStringLiteral("Settlement & Audit Health"), due ? kOrange : kGreen);
    // Text and colour of the badge follow the same test as at the first build, so the panel can
    // change state in place.
    _onFigures(health->findChild<QLabel *>(QStringLiteral("panelBadge")), [](QWidget *badge, const SalesFigures &g) {
        const bool owed = g.outstanding > 0;
        ReportUi::setPill(static_cast<QLabel *>(badge), owed ? QStringLiteral("Action Needed") : QStringLiteral("Reconciled"),
                          QColor(owed ? kOrange : kGreen));
    });
    return health;
}

// Registers how a widget shows new figures; _rebuild runs these setters when the arrangement
// stands. The QPointer turns null when its widget is deleted, so a setter left behind does
// nothing, and a null widget passed in is skipped the same way.
void RestaurantSalesReportView::_onFigures(QWidget *widget, std::function<void(QWidget *, const SalesFigures &)> show)
{
    _figureSetters.append([shown = QPointer<QWidget>(widget), show = std::move(show)](const SalesFigures &f) {
        if (shown)
            show(shown, f);
    });
}

// Opens the sheet for the day at position r of the list on show. The position comes from a click,
// so it is checked: a negative index, or one past the end of a list that has since become shorter,
// does nothing.
void RestaurantSalesReportView::_openBreakdown(int r)
{
    if (r >= 0 && r < _shown.size())
        _showItemsBreakdownModal(this, _shown.at(r), false);
}

// The three functions the table works with: create makes the blank cells of a row, fill writes a
// day into them, and shape gives the key for the row's height. The cells are returned in the
// column order of _buildDesktopSalesTable, and fill addresses them by that position, so all three
// places change together.
ReportUi::TableCells RestaurantSalesReportView::_ledgerCells()
{
    return {.create =
                [this](QWidget *row) {
                    auto *button = breakdownButton(QStringLiteral("Breakdown"), false, row);
                    // The row is asked for at the click and not captured at creation, because the
                    // same button serves whichever day was last filled into its row.
                    connect(button, &QPushButton::clicked, this, [this, button] { _openBreakdown(ReportUi::rowIndexOf(button)); });
                    auto *payments = new QWidget(row);
                    // The texts start empty since no day is known yet; what create fixes is the
                    // kind, the order and the fonts of the cells.
                    return QList<QWidget *>{
                        dateBlock({}, row),
                        ReportUi::pill(QString(), QColor(kBlue), row),
                        ui::sizedText(QString(), ui::TextRole::body, QFont::Bold, Theme::kPrimary, row),
                        pillRow({ReportUi::pill(QString(), QColor(kGreen), payments),
                                 ReportUi::pill(QString(), QColor(kBlue), payments),
                                 ReportUi::pill(QString(), QColor(kViolet), payments)},
                                payments),
                        ui::sizedText(QString(), ui::TextRole::label, QFont::Medium, Theme::kTextBody, row),
                        ReportUi::pill(QString(), QColor(kGreen), row),
                        button};
                },
            .fill =
                [this](const QList<QWidget *> &cells, int r) {
                    const auto &day = _shown.at(r);
                    ReportUi::setText(partOf(cells[0], 0), dayText(day.date));
                    ReportUi::setText(partOf(cells[0], 1), weekdayText(day.date));
                    ReportUi::setPill(static_cast<QLabel *>(cells[1]), countLabel(day.totalOrders, QStringLiteral("Order"), QStringLiteral("Orders")),
                                      QColor(kBlue));
                    ReportUi::setText(cells[2], Money::amount(day.totalAmount));
                    // Positions 0, 1 and 2 are cash, UPI and card, as create listed them. All
                    // three are written even for a zero amount, or the row would keep the text of
                    // the day it showed before.
                    ReportUi::setPill(static_cast<QLabel *>(partOf(cells[3], 0)),
                                      QStringLiteral("Cash ") + Money::amount(day.cashAmount), QColor(kGreen));
                    ReportUi::setPill(static_cast<QLabel *>(partOf(cells[3], 1)),
                                      QStringLiteral("UPI ") + Money::amount(day.upiAmount), QColor(kBlue));
                    ReportUi::setPill(static_cast<QLabel *>(partOf(cells[3], 2)),
                                      QStringLiteral("Card ") + Money::amount(day.cardAmount), QColor(kViolet));
                    ReportUi::setText(cells[4], Money::amount(day.razorpayAmount));
                    // Text and colour are both set on each fill, since the row may last have shown
                    // a day in the other state.
                    const bool due = day.outstandingAmount > 0;
                    ReportUi::setPill(static_cast<QLabel *>(cells[5]),
                                      due ? Money::amount(day.outstandingAmount) + QStringLiteral(" Due")
                                          : QStringLiteral("Settled"),
                                      QColor(due ? kDueOrange : kGreen));
                    // Offered only for a day whose dish lines came with it.
                    cells[6]->setVisible(!day.items.isEmpty());
                },
            // the payment pills wrap when they do not fit beside each other
            .shape = [this](int r) { return paymentPillsText(_shown.at(r)); }};
}

// Takes its row count and contents from _shown, which must already hold the new days. The numbers
// beside the headings are the columns' shares of the width; the payments column gets the largest
// for its three pills.
QWidget *RestaurantSalesReportView::_buildDesktopSalesTable()
{
    // only the rows in view are made
    auto *table = ReportUi::table({{QStringLiteral("DATE"), 3, Qt::AlignLeft},
                                   {QStringLiteral("ORDERS"), 2, Qt::AlignHCenter},
                                   {QStringLiteral("GROSS SALES"), 3, Qt::AlignRight},
                                   {QStringLiteral("TRADITIONAL PAYMENTS"), 7, Qt::AlignLeft},
                                   {QStringLiteral("ONLINE GATEWAYS"), 3, Qt::AlignLeft},
                                   {QStringLiteral("SETTLEMENT / DUE"), 3, Qt::AlignHCenter},
                                   {QStringLiteral("ACTION"), 3, Qt::AlignHCenter}}, // room for "Breakdown"
                                  int(_shown.size()), _ledgerCells(),
                                  {.headingHeight = 46, .rowHeight = 53, .spacing = 10});
    // On a narrower strip the table keeps this width and scrolls sideways instead of squeezing its
    // columns.
    table->setMinimumWidth(860);
    // Kept so that _rebuild can hand later lists to this grid rather than build another table.
    _rows = table->findChild<VirtualCardGrid *>();
    return table;
}

namespace {

// The pills of a day's card, in order.
QStringList cardPillTexts(const SalesReportDailyItem &day)
{
    // Paired by position with the colours in _fillLedgerCard, and also measured for the card's
    // shape key, so a pill added here needs a colour there.
    return {countLabel(day.totalOrders, QStringLiteral("Order"), QStringLiteral("Orders")),
            QStringLiteral("Cash ") + Money::amount(day.cashAmount),
            QStringLiteral("UPI ") + Money::amount(day.upiAmount),
            QStringLiteral("Card ") + Money::amount(day.cardAmount)};
}

} // namespace

// Builds the card of the day at position r of _shown: date and amount with its status, the pills,
// then the button if there is something to break down.
void RestaurantSalesReportView::_fillLedgerCard(QVBoxLayout *col, int r)
{
    const auto &day = _shown.at(r);
    col->setSpacing(10);
    auto *top = new QHBoxLayout;
    top->addWidget(dateBlock(day.date), 1);
    auto *right = new QVBoxLayout;
    right->setSpacing(4);
    auto *amount = ui::sizedText(Money::amount(day.totalAmount), ui::TextRole::heading, Theme::kPrimary);
    amount->setAlignment(Qt::AlignRight);
    right->addWidget(amount, 0, Qt::AlignRight);
    right->addWidget(statusBadge(day.outstandingAmount), 0, Qt::AlignRight);
    top->addLayout(right);
    col->addLayout(top);
    col->addWidget(new ui::Divider);
    auto *flow = new QWidget;
    auto *pills = new ui::FlowLayout(flow, 6, 6);
    pills->setContentsMargins(0, 0, 0, 0);
    const QStringList texts = cardPillTexts(day);
    // One colour for each text of cardPillTexts: orders, cash, UPI, card. A shorter list would be
    // read past its end.
    const QList<QRgb> colours{kBlue, kGreen, kBlue, kViolet};
    for (int i = 0; i < texts.size(); ++i)
        pills->addWidget(ReportUi::pill(texts.at(i), QColor(colours.at(i))));
    col->addWidget(flow);
    if (day.items.isEmpty())
        return; // no dish lines came with the day: nothing to break down
    auto *button = breakdownButton(QStringLiteral("View Itemized Breakdown"), true);
    // Captures the position, not the day: _openBreakdown looks the day up in _shown at the click
    // and checks the range.
    connect(button, &QPushButton::clicked, this, [this, r] { _openBreakdown(r); });
    col->addWidget(button);
}

QWidget *RestaurantSalesReportView::_buildMobileSalesCards()
{
    // A card's height follows how its pills wrap, so cards whose pills are
    // as wide share one measure.
    const QFontMetrics pillText(ui::font(ui::TextRole::badge));
    // The font metrics are copied into the function because the grid keeps it and can call it
    // after this method has returned.
    auto shape = [this, pillText](int r) {
        QString key;
        for (const QString &text : cardPillTexts(_shown.at(r))) // as wide as a label measures it
            key += QString::number(pillText.boundingRect(QRect(0, 0, 2000, 2000), Qt::AlignLeft | Qt::AlignVCenter, text).width()) + u',';
        return key;
    };
    auto *cards = ReportUi::rowCards(int(_shown.size()), [this](QVBoxLayout *col, int r) { _fillLedgerCard(col, r); }, 12, 16,
                                     {14, 12, 14, 14}, shape);
    // If the cards are not a VirtualCardGrid this is null, and _rebuild then makes the content
    // anew instead of updating it.
    _rows = qobject_cast<VirtualCardGrid *>(cards);
    return cards;
}

// Gives the strip the height of its table, so that the page and not the strip scrolls vertically.
// Before the table is laid out its width is estimated: with a minimum of 860, a viewport of 1000
// and 950 available it is taken as 950, and with a viewport of 700 as 860.
void RestaurantSalesReportView::_fitLedgerScroller()
{
    // There is nothing to fit while cards are on show.
    if (!_ledgerScroller || !_ledgerScroller->widget())
        return;
    QWidget *table = _ledgerScroller->widget();
    // the width the table has once laid out (its rows are arranged for it),
    // else the one it will get
    const int width = table->width() > table->minimumWidth()
                          ? table->width()
                          : std::max(table->minimumWidth(), std::min(_ledgerScroller->viewport()->width(), availableWidth()));
    QLayout *layout = table->layout();
    // Rows grow when their payment pills wrap, so the height is asked for at the given width; the
    // plain size hint serves only where the layout does not tie height to width.
    const int height = layout && layout->hasHeightForWidth() ? layout->totalHeightForWidth(width) : table->sizeHint().height();
    _ledgerScroller->setFixedHeight(height + 2);
}

// Brings the screen in line with the store, the search, the period and the width, and may run at
// any time. It first settles the top part, by rebuilding or by setters, then stops if there are no
// figures, and last updates the ledger in place or builds it again.
void RestaurantSalesReportView::_rebuild()
{
    const bool wide = availableWidth() >= 900;
    auto rows = rowsToShow();
    const SalesFigures f = SalesReport::figures(_reports->salesReport.value(), rows);
    const bool failed = _noFigures();
    // The hero and the analytics panels are made again only when their
    // arrangement changes; other figures (a search, a day changing) are shown
    // in their labels.
    const QString topKey = QStringList{QString::number(wide), QString::number(failed), QString::number(_loading()),
                                       QString::number(availableWidth() < kHeroButtonBelow),
                                       SalesReportText::periodLine(_periodBar->period()), QString::number(f.stripe > 0),
                                       QString::number(f.flutterwave > 0)}
                               .join(u'|');
    // The key holds what the setters cannot change. Stripe going from 0 to 50 flips its part and
    // the panels are made again with the extra row; going from 50 to 80 leaves the key alone and
    // the setters write the new amounts.
    if (topKey != _topKey) {
        _topKey = topKey;
        // The old setters belong to widgets about to be cleared; the builders below register new
        // ones, so keeping these would make the list grow with each rebuild.
        _figureSetters.clear();
        ui::clearLayout(_top);
        _top->addWidget(_buildHeroDashboardCard(f, wide));
        if (!failed)
            _top->addWidget(_buildExecutiveAnalyticsCards(f, wide));
    } else {
        for (const auto &show : std::as_const(_figureSetters))
            show(f);
    }
    if (failed) { // the hero says so; no figures of another period
        ui::clearLayout(_content);
        _shown.clear();
        // An empty shape equals neither "table" nor "cards", so the next figures to arrive build
        // the ledger anew instead of updating a grid that has been cleared.
        _shape.clear();
        return;
    }
    // The same layout: the days go to the grid, which refills only the days
    // that changed (a search or a new load shows the new list).
    const QString shape = wide ? QStringLiteral("table") : QStringLiteral("cards");
    if (_rows && shape == _shape) {
        // The callback tells whether two records stand for the same day, by date alone; a day
        // whose amounts changed still counts as the same one.
        _rows->updateRecords(_shown, rows, [](const SalesReportDailyItem &a, const SalesReportDailyItem &b) {
            return a.date == b.date;
        });
        // A different number of days, or pills that wrap differently, changes the table's height,
        // which the strip does not follow by itself.
        _fitLedgerScroller();
        return;
    }
    _shape = shape;
    // Has to come before the builders, which take their row count from _shown and read the days
    // from it by position. After the move, rows must not be used.
    _shown = std::move(rows);
    ui::clearLayout(_content);
    if (wide) {
        auto *table = _buildDesktopSalesTable();
        // Stored before the fitting, which works on _ledgerScroller and the table inside it.
        _ledgerScroller = ui::stripScrollArea(table, QStringLiteral("ledgerScroller"));
        _fitLedgerScroller();
        _content->addWidget(_ledgerScroller);
    } else {
        // Null marks the card layout, so _fitLedgerScroller and _clearFilters pass over the strip
        // that is gone.
        _ledgerScroller = nullptr;
        _content->addWidget(_buildMobileSalesCards());
    }
}

// The day is taken by value so that the coroutine keeps its own copy while the sheet is open; a
// reference into _shown could be left dangling when a search or a new reply replaces the list.
QCoro::Task<void> RestaurantSalesReportView::_showItemsBreakdownModal(QWidget *context, SalesReportDailyItem day, bool dark)
{
    Q_UNUSED(dark);
    auto *sheet = new SalesBreakdownSheet(context, day);
    co_await sheet->openAndWait();
}

} // namespace dinevo
