/*
 * Shows the tax collected over a chosen period as a banner for today, three stat cards and three
 * tabs that split the tax by type, by day or by order. The tabs and the search box only change a
 * member and schedule a rebuild; a tab change also reloads, with the tab's key sent in the query.
 * _rebuild turns the raw store values into rows and totals, empties its layouts and makes their
 * widgets anew, so the active tab and the search text live in members rather than in those
 * widgets. From a width of 960 a tab is a table, below that a column of cards. The CSV export
 * reads the store values, not the widgets.
 */
#include "platform/theme_palette.h"
#include "restaurant/views/reports/restaurant_tax_report_view.h"

#include "platform/formatting.h"
#include "platform/money.h"

#include "platform/clock.h"
#include "platform/theme.h"
#include "restaurant/controllers/stores/reports_store.h"
#include "restaurant/views/reports/report_csv.h"
#include "restaurant/views/reports/report_query.h"
#include "widgets/ui/divider.h"
#include "widgets/ui/flow_layout.h"
#include "widgets/ui/list_search_field.h"
#include "widgets/ui/screen_load.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/clear_layout.h"
#include "widgets/ui/list_table.h"
#include "widgets/ui/scroll_area.h"
#include "widgets/ui/tab_button.h"
#include "widgets/ui/text.h"
#include "widgets/kept_page.h"
#include "widgets/ui/box_looks.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace dinevo {

namespace {

constexpr QRgb kAccent = Theme::kPrimary;
constexpr QRgb kGreen = Theme::kEmerald600;

// Drops the time of day, so a day's row shows the date alone.
QString dayText(const QDateTime &date)
{
    return dateLabel(date.date());
}

QString orderTimeText(const QDateTime &at)
{
    return dayTimeLabel(asWritten(at));
}

QLabel *chip(const QString &text, QRgb color)
{
    return ReportUi::pill(text, QColor(color));
}

// A tab's narrow layout: one card per row, filled by fill(card column, row)
// when it comes into view.
template <typename Row, typename Fill> QWidget *cardList(const QList<Row> &rows, Fill fill)
{
    // The rows and fill are captured by value because a card is filled later, when the caller's
    // list is already gone. A fill passed in must likewise hold its own copies; one that captured
    // the caller's locals by reference would dangle.
    return ReportUi::rowCards(int(rows.size()), [rows, fill](QVBoxLayout *column, int r) { fill(column, rows.at(r)); });
}

// A glyph in the accent on a round-cornered tint of it.
QLabel *accentBadge(ui::Glyph icon, int size, int glyph, int radius)
{
    return ReportUi::iconBadge(ui::pixmap(icon, QColor(kAccent), glyph), size, radius, Theme::color(kAccent, 0.1));
}

// The parent is passed when a table makes cells for a row, so the label belongs to that row from
// the start. Elsewhere it stays null, and the layout the label is added to gives it its parent.
QLabel *money(double amount, QRgb color, ui::TextRole role = ui::TextRole::body, int weight = QFont::Bold,
              QWidget *parent = nullptr)
{
    return ui::sizedText(Money::amount(amount), role, weight, color, parent);
}

QLabel *plain(const QString &text, QRgb color = Theme::kTextBody, ui::TextRole role = ui::TextRole::label,
              int weight = QFont::Medium, QWidget *parent = nullptr)
{
    return ui::sizedText(text, role, weight, color, parent);
}

// The widget at position i of a cell's own layout.
QWidget *partOf(QWidget *cell, int i)
{
    // Nothing is checked here: i must be the position of a widget. Past the end itemAt gives null,
    // and at a stretch widget() gives null. The fill functions below rely on fixed positions, so a
    // widget added to or moved within a compound cell means changing their numbers too.
    return cell->layout()->itemAt(i)->widget();
}

} // namespace

RestaurantTaxReportView::RestaurantTaxReportView(ReportsStore &reports, const SessionStore &session, QWidget *parent)
    : PeriodReportScreen(reports, session, {.preset = ReportPeriod::kCurrentMonth, .withAllTime = true}, parent)
{
    setObjectName(QStringLiteral("RestaurantTaxReportView"));
    auto *column = _titledColumn(QStringLiteral("Tax Report"));
    // _top, _tabs and _content are layouts that stay for the life of the page while _rebuild
    // replaces what is in them. The order in which they join the column is the order on screen:
    // figures, filter bar, tabs, then the active tab's rows.
    _top = new QVBoxLayout;
    _top->setSpacing(16);
    column->addLayout(_top);

    _search = ReportParts::searchBox(QStringLiteral("Search order/tax..."), 170);
    connect(_search, &QLineEdit::textChanged, this, [this](const QString &text) {
        // Typing only schedules a rebuild and loads nothing, since the search filters orders that
        // are already held.
        _searchQuery = text; // as typed
        _scheduleRebuild();
    });
    _periodBar->flow()->addWidget(_search);
    _export = ReportParts::exportButton();
    // Two steps come before the file is written: whenAllowed is given the session, and only then
    // does _exportWhenLoaded get the export to run. Calling _exportCsvReport directly would skip
    // both.
    connect(_export, &QPushButton::clicked, this, [this] { ReportCsv::whenAllowed(_session, this, [this] { _exportWhenLoaded([this] { _exportCsvReport(); }); }); });
    column->addWidget(new ReportFilterFrame(_periodBar, _export));

    _tabs = new QVBoxLayout;
    column->addLayout(_tabs);
    _content = new QVBoxLayout;
    column->addLayout(_content);
    column->addStretch();
    // These are the four store values that _rebuild and its helpers read. Keep the list in step
    // with them when a tab starts to use another value.
    _watch(_reports->taxReportBreakdown);
    _watch(_reports->taxReportByDate);
    _watch(_reports->taxReportByOrder);
    _watch(_reports->taxReportSummary);
    // The first build must come after the three layouts and the period bar exist, as _rebuild uses
    // them without checking. Being called from a constructor, it runs this class's own _rebuild,
    // not one of a subclass.
    _rebuild();
    setPageRevisit(this, [this] { _revisit(); });
}

// Puts the search and the tab back to their defaults and returns whether either differed from
// them. It schedules no rebuild for the tab itself: if only the tab had changed, clearing an
// already empty field emits no signal.
bool RestaurantTaxReportView::_clearFilters()
{
    // This has to be read before the lines below reset what it compares.
    const bool left = !_search->text().isEmpty() || _activeTab != TaxReport::kByTaxType;
    _search->clear();
    _searchQuery.clear();
    _activeTab = TaxReport::kByTaxType; // its tab strip is made anew, at its start
    return left;
}

// The key is stored first because both later steps depend on it: the rebuild picks the tab's
// content by it, and _startLoad copies it into the query. The rebuild draws the new tab from
// values already in the store, while the reload asks for that tab's data.
void RestaurantTaxReportView::selectTab(const QString &key)
{
    _activeTab = key;
    _scheduleRebuild();
    _reload();
}

// The period and the tab are copied into the query before the wait, so a tab chosen while the
// reply is under way does not alter this request. After the co_await only the reply is used and no
// member is touched; keep it so, as the view may have changed by then.
QCoro::Task<ReportLoadEnd> RestaurantTaxReportView::_startLoad()
{
    auto query = ReportQueries::of(_periodBar->period(), ReportPeriod::RangeStyle::snakeCase, true);
    query.tab = _activeTab;
    ReportsStore *reports = _reports;
    co_return reportLoadEnd(co_await reports->fetchTaxReportApi(query));
}

void RestaurantTaxReportView::_exportCsvReport()
{
    // The active tab decides which table is written. The search text is not passed on, so the
    // export of the order tab is made from all the orders held, including those the search hides
    // on screen.
    const auto out = TaxReport::csv(_activeTab, _reports->taxReportBreakdown.value(), _reports->taxReportByDate.value(),
                                    _reports->taxReportByOrder.value());
    // Emptiness is judged by the finished text, and the message for that case comes from the same
    // result, so it fits the tab being exported.
    ReportCsv::exportOrTell(out.csv.isEmpty(), out.emptyMessage, out.csv, out.baseName);
}

// Takes finished figures and computes nothing. They are today's, whatever period the rest of the
// page shows, which is why _rebuild leaves the banner out when the period is today.
QWidget *RestaurantTaxReportView::_buildTodayTaxBanner(qint64 todayOrders, double todayTax)
{
    auto *banner = ReportUi::card(16);
    banner->setObjectName(QStringLiteral("todayTaxBanner"));
    auto *col = new QVBoxLayout(banner);
    col->setContentsMargins(16, 14, 16, 14);
    col->setSpacing(12);
    auto *head = new QHBoxLayout;
    head->addWidget(ReportUi::iconBadge(ui::pixmap(ui::Glyph::checkCircle, QColor(kGreen), 15), 28, 8,
                                        Theme::color(Theme::kEmerald100)));
    head->addWidget(plain(QStringLiteral("Today's Tax Summary"), Theme::kTextPrimary, ui::TextRole::body, QFont::Bold), 1);
    head->addWidget(chip(QStringLiteral("ACTIVE AUDIT"), kGreen));
    col->addLayout(head);
    // Makes one label-over-value box. Both boxes and their value labels carry the same object
    // names, so a lookup by name has to tell them apart by order or by text.
    auto box = [](const QString &label, const QString &value, QRgb color) {
        auto *b = ui::paintedBox(12, Theme::kPageBackground);
        b->setObjectName(QStringLiteral("bannerBox"));
        auto *v = new QVBoxLayout(b);
        v->setContentsMargins(12, 10, 12, 10);
        v->addWidget(plain(label, Theme::kTextSecondary, ui::TextRole::caption, QFont::DemiBold));
        auto *valueLabel = plain(value, color, ui::TextRole::title, QFont::ExtraBold);
        valueLabel->setObjectName(QStringLiteral("bannerValue"));
        v->addWidget(valueLabel);
        return b;
    };
    col->addWidget(ReportUi::equalRow({box(QStringLiteral("Today's Tax Collection"), Money::amount(todayTax), kAccent),
                                       box(QStringLiteral("Today's Invoices"), countLabel(todayOrders, QStringLiteral("Order"), QStringLiteral("Orders")), kGreen)},
                                      12));
    return banner;
}

QWidget *RestaurantTaxReportView::_buildStatCard(ui::Glyph icon, const QString &caption, const QString &badge,
                                                 const QString &title, const QString &value)
{
    auto *card = ReportUi::card(16);
    // The value label has the same object name on all three cards, so the title is also kept as a
    // property to tell the cards apart.
    card->setProperty("statTitle", title);
    auto *col = new QVBoxLayout(card);
    col->setContentsMargins(16, 14, 16, 14);
    col->setSpacing(6);
    auto *top = new QHBoxLayout;
    top->addWidget(accentBadge(icon, 30, 16, 9));
    top->addStretch();
    PaintedLook badgeLook = ui::tagLook(Qt::transparent); // an outlined tag
    badgeLook.border = Theme::color(Theme::kBorder);
    badgeLook.text = Theme::color(Theme::kTextSecondary);
    auto *badgeLabel = new PaintedLabel(badge, badgeLook);
    badgeLabel->setTextFormat(Qt::PlainText);
    badgeLabel->setFont(ui::font(ui::TextRole::micro, QFont::Bold));
    badgeLabel->setContentsMargins(7, 3, 7, 3); // the outline and the padding inside it
    top->addWidget(badgeLabel);
    col->addLayout(top);
    col->addWidget(plain(title, Theme::kTextSecondary, ui::TextRole::label, QFont::DemiBold));
    auto *v = ReportUi::elided(value, ui::font(ui::TextRole::display, QFont::Bold), QColor(Theme::kTextPrimary));
    v->setObjectName(QStringLiteral("statValue"));
    col->addWidget(v);
    col->addWidget(ReportUi::elided(caption, ui::font(ui::TextRole::badge, QFont::Normal), QColor(Theme::kTextMuted)));
    return card;
}

// The strip is made anew at each rebuild, and a button's checked state, colour and font weight are
// all derived from _activeTab. A click therefore changes no button itself; it goes through
// selectTab, and the next rebuild draws the new state.
QWidget *RestaurantTaxReportView::_buildTabsNavigation()
{
    auto *bar = new QWidget;
    auto *col = new QVBoxLayout(bar);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    auto *row = new QHBoxLayout;
    row->setSpacing(4);
    // The keys do three jobs: they are compared with _activeTab, they name the buttons and they
    // are what selectTab receives. The labels are read as Latin-1, so a label with other
    // characters needs a different conversion.
    const struct {
        QString key;
        const char *label;
        ui::Glyph icon;
    } tabs[] = {{TaxReport::kByTaxType, "Tax Breakdown by Tax Type", ui::Glyph::chart},
                {TaxReport::kByDate, "Tax Breakdown by Date", ui::Glyph::history},
                {TaxReport::kByOrder, "Tax Details by Order", ui::Glyph::receipt}};
    for (const auto &tab : tabs) {
        const bool active = tab.key == _activeTab;
        const QRgb color = active ? kAccent : Theme::kTextSecondary;
        auto *button = new ui::TabButton(QString::fromLatin1(tab.label), Theme::color(kAccent));
        button->setObjectName(QStringLiteral("tab_") + tab.key);
        button->setChecked(active);
        setTextColor(button, Theme::color(color));
        button->setIcon(ui::icon(tab.icon, QColor(color), 15));
        button->setFont(ui::font(ui::TextRole::label, active ? QFont::ExtraBold : QFont::DemiBold));
        button->setCursor(Qt::PointingHandCursor);
        button->setMinimumHeight(42);
        // The click handler needs its own copy of the key, because the array is a local that is
        // gone once this method returns.
        const QString key = tab.key;
        connect(button, &QPushButton::clicked, this, [this, key] { selectTab(key); });
        row->addWidget(button);
    }
    row->addStretch();
    // the three tabs scroll sideways when the screen is narrower than they are
    auto *strip = new QWidget;
    // Without margins the strip's size hint is just that of the buttons, and the scroller's height
    // is taken from it below.
    row->setContentsMargins(0, 0, 0, 0);
    // Setting the layout makes the buttons children of the strip. It has to come before the size
    // hint is read and before findChild looks for the active button, which would otherwise not be
    // found.
    strip->setLayout(row);
    auto *scroller = ui::stripScrollArea(strip, QStringLiteral("taxTabs"));
    scroller->setFixedHeight(strip->sizeHint().height());
    // Ignoring the width hint lets the page become narrower than the three tabs together; the
    // strip then scrolls instead of forcing the page wider.
    scroller->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // the active tab in view, also when it is the last one on a narrow screen
    if (auto *active = strip->findChild<QPushButton *>(QStringLiteral("tab_") + _activeTab)) {
        // The scroller has no final size while it is still being built, so the scrolling waits for
        // the event loop. By then another rebuild may have replaced these widgets, hence the
        // guarded pointers and the scroller as the timer's context, which drops the call if the
        // scroller is gone.
        QPointer<QScrollArea> guard(scroller);
        QPointer<QPushButton> button(active);
        QTimer::singleShot(0, scroller, [guard, button] {
            if (guard && button)
                guard->ensureWidgetVisible(button, 16, 0);
        });
    }
    col->addWidget(scroller);
    col->addWidget(new ui::Divider);
    return bar;
}

// The message comes before the title in the arguments, although the title stands above it on the
// card. Both are strings, so swapping them would compile without complaint.
QWidget *RestaurantTaxReportView::_buildEmptyState(ui::Glyph icon, const QString &message, const QString &title)
{
    auto *card = ReportUi::card(16);
    card->setObjectName(QStringLiteral("taxEmptyState"));
    auto *col = new QVBoxLayout(card);
    col->setContentsMargins(24, 48, 24, 48);
    col->setSpacing(10);
    // The radius of 28 is half the size of 56, which makes the badge a circle.
    col->addWidget(accentBadge(icon, 56, 26, 28), 0, Qt::AlignHCenter);
    auto *t = plain(title, Theme::kTextPrimary, ui::TextRole::lead, QFont::Bold);
    t->setObjectName(QStringLiteral("emptyTitle"));
    t->setAlignment(Qt::AlignCenter);
    auto *m = plain(message, Theme::kTextSecondary, ui::TextRole::label, QFont::Normal);
    m->setObjectName(QStringLiteral("emptyMessage"));
    m->setAlignment(Qt::AlignCenter);
    m->setWordWrap(true);
    col->addWidget(t);
    col->addWidget(m);
    return card;
}

// Items, orders and tax are the totals of the whole report and appear only in the table's footer.
// They are handed in by _rebuild from the same figures as the stat cards and are not summed from
// the rows, so the footer agrees with those cards.
QWidget *RestaurantTaxReportView::_buildTaxTypeTabContent(bool wide, const QList<TaxTypeBreakdownItem> &rows, qint64 items,
                                                          qint64 orders, double tax)
{
    if (rows.isEmpty())
        return _buildEmptyState(ui::Glyph::receipt, QStringLiteral("No taxes recorded for the selected period."),
                                QStringLiteral("No Tax Breakdown Found"));
    // Two decimals are kept, so a rate of 2.5 reads 2.50% and does not lose its half.
    const auto rate = [](double percent) { return QString::number(percent, 'f', 2) + u'%'; };
    if (wide) {
        QList<QList<QWidget *>> cells;
        for (const auto &row : rows) {
            // The cells follow the order of the headers below. Unlike the date and order tables,
            // this one makes the widgets of all its rows at once, which suits a list with one row
            // per tax type.
            cells << QList<QWidget *>{ReportUi::nameCell(accentBadge(ui::Glyph::checkCircle, 24, 13, 12), row.name, -1),
                                      chip(rate(row.percent), kGreen), money(row.totalAmount, kAccent),
                                      plain(QString::number(row.itemsCount)), plain(QString::number(row.ordersCount))};
        }
        // The footer has four cells under five columns. Its first spans the name and rate columns,
        // 4 + 2 = 6, and the rest keep their 3, 2 and 2, so both add up to 13 and the totals line
        // up. A changed column width has to be changed in the footer's list as well.
        return ReportUi::table({{QStringLiteral("TAX NAME"), 4, Qt::AlignLeft},
                                {QStringLiteral("TAX RATE (%)"), 2, Qt::AlignHCenter},
                                {QStringLiteral("TOTAL TAX AMOUNT"), 3, Qt::AlignRight},
                                {QStringLiteral("ITEMS COUNT"), 2, Qt::AlignHCenter},
                                {QStringLiteral("ORDERS COUNT"), 2, Qt::AlignHCenter}},
                               cells, {.footerBand = Theme::color(kAccent, 0.07)},
                               {plain(QStringLiteral("TOTAL TAX ACCRUAL"), Theme::kTextPrimary, ui::TextRole::caption, QFont::ExtraBold),
                                money(tax, kAccent, ui::TextRole::heading, QFont::ExtraBold), plain(QString::number(items), Theme::kTextPrimary, ui::TextRole::label, QFont::Bold),
                                plain(QString::number(orders), Theme::kTextPrimary, ui::TextRole::label, QFont::Bold)},
                               {6, 3, 2, 2});
    }
    // Capturing by value also copies the rate function, which the cards need after this method has
    // returned.
    return cardList(rows, [=](QVBoxLayout *col, const TaxTypeBreakdownItem &row) {
        col->addLayout(ReportUi::pairLine(ReportUi::elided(row.name, ui::font(ui::TextRole::body, QFont::Bold), QColor(Theme::kTextPrimary)),
                                          chip(rate(row.percent), kGreen)));
        col->addLayout(ReportUi::pairLine(plain(QStringLiteral("Total Tax Amount"), Theme::kTextSecondary, ui::TextRole::label),
                                          money(row.totalAmount, kAccent)));
    });
}

namespace {

// A day's row of the table: the date, its tax and revenue, its orders and
// items, and its CGST and SGST pills. Only the rows in view are made; a row
// keeps its cells.
ReportUi::TableCells dateRowCells(const QList<TaxReportDailyItem> &rows, const QString &cgstLabel, const QString &sgstLabel)
{
    // create makes blank cells once for a row and fill writes a day into them, so the two must
    // agree on the order, which is also that of the headers in _buildDateTable. A cell added to
    // one needs its match in the other two.
    return {.create =
                [](QWidget *row) {
                    auto *split = new QWidget(row);
                    auto *splitRow = new QHBoxLayout(split);
                    splitRow->setContentsMargins(0, 0, 0, 0);
                    splitRow->setSpacing(6);
                    // The CGST pill goes in at position 0 and the SGST pill at 1; fill finds them
                    // by these positions.
                    splitRow->addWidget(ReportUi::pill(QString(), QColor(kAccent), split));
                    splitRow->addWidget(ReportUi::pill(QString(), QColor(kGreen), split));
                    splitRow->addStretch();
                    return QList<QWidget *>{plain(QString(), Theme::kTextPrimary, ui::TextRole::label, QFont::Bold, row),
                                            money(0, kAccent, ui::TextRole::body, QFont::Bold, row),
                                            money(0, kGreen, ui::TextRole::body, QFont::Bold, row),
                                            plain(QString(), Theme::kTextBody, ui::TextRole::label, QFont::Medium, row),
                                            plain(QString(), Theme::kTextBody, ui::TextRole::label, QFont::Medium, row),
                                            split};
                },
            .fill =
                [rows, cgstLabel, sgstLabel](const QList<QWidget *> &cells, int r) {
                    // The rows are the copy captured above, and r stays in range because the table
                    // is given the size of this same list.
                    const auto &row = rows.at(r);
                    // Every cell is written on every fill. As a row keeps its cells, one that was
                    // skipped would still show the day the row held before.
                    ReportUi::setText(cells[0], dayText(row.date));
                    ReportUi::setText(cells[1], Money::amount(row.totalTax));
                    ReportUi::setText(cells[2], Money::amount(row.grossTotal));
                    ReportUi::setText(cells[3], QString::number(row.totalOrders));
                    ReportUi::setText(cells[4], QString::number(row.totalItems));
                    // The cast is unchecked and holds only because create put a pill, which is a
                    // QLabel, at this position.
                    ReportUi::setPill(static_cast<QLabel *>(partOf(cells[5], 0)), cgstLabel + Money::amount(row.cgst),
                                      QColor(kAccent));
                    ReportUi::setPill(static_cast<QLabel *>(partOf(cells[5], 1)), sgstLabel + Money::amount(row.sgst),
                                      QColor(kGreen));
                }};
}

// A card a day: the date and its tax, its revenue, orders and items.
QWidget *dateCards(const QList<TaxReportDailyItem> &rows)
{
    return cardList(rows, [=](QVBoxLayout *col, const TaxReportDailyItem &row) {
        col->addLayout(ReportUi::pairLine(plain(dayText(row.date), Theme::kTextPrimary, ui::TextRole::body, QFont::Bold), money(row.totalTax, kAccent)));
        auto *revenueLine = new QWidget;
        auto *r = new QHBoxLayout(revenueLine);
        r->setContentsMargins(0, 0, 0, 0);
        r->setSpacing(4);
        r->addWidget(plain(QStringLiteral("Revenue: "), Theme::kTextSecondary, ui::TextRole::label));
        r->addWidget(money(row.grossTotal, kGreen, ui::TextRole::label));
        r->addStretch();
        col->addLayout(ReportUi::pairLine(revenueLine, plain(QString::number(row.totalOrders) + QStringLiteral(" Orders (") +
                                                                 QString::number(row.totalItems) + QStringLiteral(" Items)"),
                                                             Theme::kTextSecondary, ui::TextRole::caption)));
    });
}

// An order's row of the table: its number, time, subtotal, CGST and SGST,
// tax and amount. Only the rows in view are made; a row keeps its cells.
ReportUi::TableCells orderRowCells(const QList<TaxOrderItem> &rows)
{
    // As with the days, create and fill share one order of cells. Two of the cells are compound:
    // the number cell has its icon at 0 and its text at 1, and the tax cell has the CGST amount at
    // 1 and the SGST amount at 4, with the fixed words and the bar between them.
    return {.create =
                [](QWidget *row) {
                    auto *number = new QWidget(row);
                    auto *n = new QHBoxLayout(number);
                    n->setContentsMargins(0, 0, 0, 0);
                    n->setSpacing(6);
                    n->addWidget(new ui::IconLabel(ui::Glyph::receipt, QColor(kAccent), 14, number));
                    n->addWidget(ReportUi::elided(QString(), ui::font(ui::TextRole::strong), QColor(kAccent), number), 1);
                    auto *split = new QWidget(row);
                    auto *s = new QHBoxLayout(split);
                    s->setContentsMargins(0, 0, 0, 0);
                    s->setSpacing(0);
                    s->addWidget(plain(QStringLiteral("CGST: "), Theme::kTextSecondary, ui::TextRole::caption, QFont::Medium, split));
                    s->addWidget(money(0, kAccent, ui::TextRole::caption, QFont::DemiBold, split));
                    s->addWidget(plain(QStringLiteral(" | "), Theme::kTextMuted, ui::TextRole::caption, QFont::Medium, split));
                    s->addWidget(plain(QStringLiteral("SGST: "), Theme::kTextSecondary, ui::TextRole::caption, QFont::Medium, split));
                    s->addWidget(money(0, kGreen, ui::TextRole::caption, QFont::DemiBold, split));
                    s->addStretch();
                    return QList<QWidget *>{number, plain(QString(), Theme::kTextBody, ui::TextRole::label, QFont::Medium, row),
                                            money(0, Theme::kTextBody, ui::TextRole::label, QFont::Medium, row), split,
                                            money(0, kAccent, ui::TextRole::body, QFont::Bold, row), money(0, kGreen, ui::TextRole::body, QFont::Bold, row)};
                },
            .fill =
                [rows](const QList<QWidget *> &cells, int r) {
                    const auto &row = rows.at(r);
                    // Only the text at position 1 changes; the icon at 0 is the same for all
                    // orders.
                    ReportUi::setText(partOf(cells[0], 1), row.orderNumber);
                    ReportUi::setText(cells[1], orderTimeText(row.dateTime));
                    ReportUi::setText(cells[2], Money::amount(row.subtotal));
                    ReportUi::setText(partOf(cells[3], 1), Money::amount(row.cgst));
                    // Position 4 comes from counting the label, amount, bar and label before it.
                    // Dropping the bar, for instance, would move this amount to 3.
                    ReportUi::setText(partOf(cells[3], 4), Money::amount(row.sgst));
                    ReportUi::setText(cells[4], Money::amount(row.totalTax));
                    ReportUi::setText(cells[5], Money::amount(row.totalAmount));
                }};
}

// A card an order: its number and amount, its tax with its own rate and its
// time.
QWidget *orderCards(const QList<TaxOrderItem> &rows)
{
    return cardList(rows, [=](QVBoxLayout *col, const TaxOrderItem &row) {
        col->addLayout(ReportUi::pairLine(ReportUi::elided(row.orderNumber, ui::font(ui::TextRole::body, QFont::Bold), QColor(kAccent)),
                                          money(row.totalAmount, kGreen)));
        // the order's own rate: its tax over its subtotal
        const QString rate = row.subtotal > 0 ? QStringLiteral(" (") + TaxReport::rateText(row.totalTax / row.subtotal * 100.0) + u')'
                                              : QString();
        // With a subtotal of 400 and tax of 20 the rate is 20 / 400 * 100 = 5, shown in brackets
        // after the tax. A subtotal of zero or less leaves the brackets out, which also avoids
        // dividing by zero.
        col->addLayout(ReportUi::pairLine(plain(QStringLiteral("Tax: ") + Money::amount(row.totalTax) + rate,
                                                Theme::kTextBody, ui::TextRole::label),
                                          plain(orderTimeText(row.dateTime), Theme::kTextSecondary, ui::TextRole::caption)));
    });
}

} // namespace

// The four totals reach only the table's footer; the cards of the narrow layout show the days
// without them.
QWidget *RestaurantTaxReportView::_buildDateTabContent(bool wide, const QList<TaxReportDailyItem> &rows, qint64 items,
                                                       qint64 orders, double revenue, double tax)
{
    if (rows.isEmpty())
        return _buildEmptyState(ui::Glyph::history, QStringLiteral("No orders or tax collections exist in this date range."),
                                QStringLiteral("No Daily Tax Records Found"));
    if (wide)
        return _buildDateTable(rows, items, orders, revenue, tax);
    return dateCards(rows);
}

// The days' table with its totals and the blended effective rate; the CGST
// and SGST pills carry the rates the report's own tax breakdown gives, none
// it does not.
QWidget *RestaurantTaxReportView::_buildDateTable(const QList<TaxReportDailyItem> &rows, qint64 items, qint64 orders,
                                                  double revenue, double tax)
{
    // Only names and rates are needed here, so the item and order counts are passed as zero. These
    // rows must not be used to show counts.
    const auto types = TaxReport::breakdownItems(_reports->taxReportBreakdown.value(), 0, 0);
    // Builds the text in front of a pill's amount: the name, then the rate after a space if one
    // was found, then a colon. Without a rate it is just "CGST: ".
    const auto labelOf = [&types](const QString &name) {
        const auto rate = TaxReport::componentRate(types, name);
        return name + (rate ? u' ' + TaxReport::rateText(*rate) : QString()) + QStringLiteral(": ");
    };
    const QString cgstLabel = labelOf(QStringLiteral("CGST"));
    const QString sgstLabel = labelOf(QStringLiteral("SGST"));
    // This rate is worked out from the days' rows, not from the tax and revenue passed in. It may
    // have no value, and then the last footer cell stays empty.
    const auto blended = TaxReport::effectiveRate(rows);
    // The footer's widths repeat those of the columns, 2, 2, 2, 1, 1 and 4, so each total stands
    // under its own column. One decimal is shown for the blended rate, so 4.76 reads 4.8%.
    return ReportUi::table({{QStringLiteral("DATE"), 2, Qt::AlignLeft},
                            {QStringLiteral("TOTAL TAX"), 2, Qt::AlignLeft},
                            {QStringLiteral("TOTAL REVENUE"), 2, Qt::AlignLeft},
                            {QStringLiteral("ORDERS"), 1, Qt::AlignHCenter},
                            {QStringLiteral("ITEMS"), 1, Qt::AlignHCenter},
                            {QStringLiteral("TAX BREAKDOWN (CGST & SGST)"), 4, Qt::AlignLeft}},
                           int(rows.size()), dateRowCells(rows, cgstLabel, sgstLabel), {.footerBand = Theme::color(kGreen, 0.07)},
                           {plain(QStringLiteral("TOTAL"), Theme::kTextPrimary, ui::TextRole::caption, QFont::ExtraBold), money(tax, kAccent),
                            money(revenue, kGreen), plain(QString::number(orders), Theme::kTextPrimary, ui::TextRole::label, QFont::Bold),
                            plain(QString::number(items), Theme::kTextPrimary, ui::TextRole::label, QFont::Bold),
                            plain(blended ? QStringLiteral("Blended Effective Tax Rate: ") + QString::number(*blended, 'f', 1) + u'%'
                                          : QString(),
                                  Theme::kTextSecondary, ui::TextRole::caption)},
                           {2, 2, 2, 1, 1, 4});
}

QWidget *RestaurantTaxReportView::_buildOrderTabContent(bool wide, const QList<TaxOrderItem> &all)
{
    // The search runs before the layout is chosen, so the table and the cards show the same
    // orders. An empty result has two causes, and the message tells them apart: no orders for the
    // period, or none that match the text, which is quoted as typed.
    const auto rows = TaxReport::searchOrders(all, _searchQuery);
    if (rows.isEmpty()) {
        const QString message = _searchQuery.isEmpty()
                                    ? QStringLiteral("No orders with tax found for the selected period.")
                                    : QStringLiteral("No orders match \"") + _searchQuery + QStringLiteral("\".");
        return _buildEmptyState(ui::Glyph::search, message, QStringLiteral("No Order Tax Records Found"));
    }
    if (wide) {
        return ReportUi::table({{QStringLiteral("ORDER #"), 2, Qt::AlignLeft},
                                {QStringLiteral("DATE & TIME"), 2, Qt::AlignLeft},
                                {QStringLiteral("SUBTOTAL"), 2, Qt::AlignLeft},
                                {QStringLiteral("TAX BREAKDOWN (CGST & SGST)"), 3, Qt::AlignLeft},
                                {QStringLiteral("TOTAL TAX"), 2, Qt::AlignLeft},
                                {QStringLiteral("TOTAL AMOUNT"), 2, Qt::AlignRight}},
                               int(rows.size()), orderRowCells(rows));
    }
    return orderCards(rows);
}

// Reads everything from the store and the members, so it can run at any time and as often as
// needed, whether after a reply, a typed letter or a change of tab.
void RestaurantTaxReportView::_rebuild()
{
    const int width = availableWidth();
    const bool wide = width >= 960;
    const auto days = TaxReport::dailyItems(_reports->taxReportByDate.value());
    const auto orders = TaxReport::orderItems(_reports->taxReportByOrder.value());
    // The figures come before the breakdown because the next line passes their totals on to it.
    // Today is taken from the clock at each rebuild, so a page left open past midnight moves to
    // the new day when it is next rebuilt.
    const TaxFigures f = TaxReport::figures(_reports->taxReportSummary.value(), days, Clock::now().date());
    const auto types = TaxReport::breakdownItems(_reports->taxReportBreakdown.value(), f.totalItems, f.totalOrders);
    _showPeriodCaption();

    // Leaving here, before any card is made, matters: the stat cards below start without a parent
    // and would be left over if the method returned between making and placing them.
    if (_noFigures()) { // the notice under the caption; the tabs stay to load another view
        ui::clearLayout(_top);
        ui::clearLayout(_tabs);
        _tabs->addWidget(_buildTabsNavigation());
        ui::clearLayout(_content);
        return;
    }

    ui::clearLayout(_top);
    if (_periodBar->period().dateRangeType != ReportPeriod::kToday)
        _top->addWidget(_buildTodayTaxBanner(f.todayOrders, f.todayTax));
    // The cards are made first and placed afterwards, since only their arrangement depends on the
    // width. Each branch below has to place all three.
    QList<QWidget *> stats{
        _buildStatCard(ui::Glyph::banknote, QStringLiteral("CGST + SGST statutory share"), QStringLiteral("FISCAL COLLECTED"),
                       QStringLiteral("Total Taxes"), Money::amount(f.totalTax)),
        _buildStatCard(ui::Glyph::rupee, QStringLiteral("Gross sales including tax"), QStringLiteral("GROSS TURNOVER"),
                       QStringLiteral("Total Revenue"), Money::amount(f.totalRevenue)),
        _buildStatCard(ui::Glyph::receipt, QStringLiteral("Billed invoices with tax punch"), QStringLiteral("AUDITED ORDERS"),
                       QStringLiteral("Total Orders"), countLabel(f.totalOrders, QStringLiteral("Invoice"), QStringLiteral("Invoices")))};
    // At 1000 the three cards share one row, at 700 the first two share a row with the third
    // beneath, and at 500 they are stacked. The first limit is the one that also switches the tabs
    // from cards to tables.
    if (width >= 960) {
        _top->addWidget(ReportUi::equalRow(stats, 12));
    } else if (width >= 600) {
        _top->addWidget(ReportUi::equalRow(stats.mid(0, 2), 12));
        _top->addWidget(stats[2]);
    } else {
        for (QWidget *s : stats)
            _top->addWidget(s);
    }

    ui::clearLayout(_tabs);
    _tabs->addWidget(_buildTabsNavigation());
    ui::clearLayout(_content);
    // The order tab is the fallback, so a key that matches neither of the first two shows the
    // orders. In that case no tab button is marked active unless the key is the order tab's own.
    if (_activeTab == TaxReport::kByTaxType)
        _content->addWidget(_buildTaxTypeTabContent(wide, types, f.totalItems, f.totalOrders, f.totalTax));
    else if (_activeTab == TaxReport::kByDate)
        _content->addWidget(_buildDateTabContent(wide, days, f.totalItems, f.totalOrders, f.totalRevenue, f.totalTax));
    else
        _content->addWidget(_buildOrderTabContent(wide, orders));
}

} // namespace dinevo
