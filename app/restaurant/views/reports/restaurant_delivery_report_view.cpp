/*
 * Draws the figures each delivery platform brought in over a period and exports the same rows as
 * CSV. The store's two reply slots are watched; _getPlatforms() cuts the platform rows down to the
 * chosen one, and both _rebuild() and _exportCsvReport() work from that list, so screen and file
 * agree. The choice lives in _selectedPlatform and the drop-down only mirrors it, which is why
 * _refreshPlatformBox() has to run before the rows are read. When _noFigures() says the held reply
 * does not fit the period, the lists come back empty and both layouts are cleared.
 */
#include "platform/theme_palette.h"
#include "restaurant/views/reports/restaurant_delivery_report_view.h"

#include "platform/money.h"

#include "platform/theme.h"
#include "restaurant/controllers/stores/reports_store.h"
#include "restaurant/views/reports/report_csv.h"
#include "restaurant/views/reports/report_query.h"
#include "widgets/ui/flow_layout.h"
#include "widgets/ui/screen_load.h"
#include "widgets/report_summary_cards.h"
#include "widgets/ui/clear_layout.h"
#include "widgets/ui/combo_box.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/text.h"
#include "widgets/kept_page.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace dinevo {

namespace {

QLabel *platformGlyph(const DeliveryPlatformReportItem &row)
{
    auto *icon = new QLabel;
    icon->setObjectName(QStringLiteral("platformIcon"));
    QPixmap glyph;
    // There is no default branch: a look outside these four would leave the pixmap null and the
    // label blank.
    switch (row.icon) {
    case DeliveryPlatformLook::moped:
        glyph = ui::pixmap(ui::Glyph::bike, row.color, 18);
        break;
    case DeliveryPlatformLook::storefront:
        glyph = ui::pixmap(ui::Glyph::storefront, row.color, 18, ui::kFineStroke);
        break;
    case DeliveryPlatformLook::lorry:
        glyph = ui::pixmap(ui::Glyph::truck, row.color, 18, ui::kFineStroke);
        break;
    case DeliveryPlatformLook::rider:
        // A rider gets the same truck as a lorry, so the picture alone cannot tell the two apart;
        // the "look" property set below does.
        glyph = ui::pixmap(ui::Glyph::truck, row.color, 18, ui::kFineStroke);
        break;
    }
    icon->setPixmap(glyph);
    icon->setProperty("look", int(row.icon));
    return icon;
}

QWidget *platformName(const DeliveryPlatformReportItem &row)
{
    return ReportUi::nameCell(platformGlyph(row), row.platform, 8);
}

// The amount comes first and the rate follows in brackets: a rate that rateText() gives as 20 ends
// the text with " (20%)". The table and the cards share it, so both word the commission alike.
QString commissionText(const DeliveryPlatformReportItem &row)
{
    return Money::amount(row.commission) + QStringLiteral(" (") + DeliveryReport::rateText(row.commissionRate) +
           QStringLiteral("%)");
}

constexpr QRgb kAmber = Theme::kAmber500;
constexpr QRgb kGreen = Theme::kEmerald600;

} // namespace

RestaurantDeliveryReportView::RestaurantDeliveryReportView(ReportsStore &reports, const SessionStore &session, QWidget *parent)
    : PeriodReportScreen(reports, session, {.preset = ReportPeriod::kToday}, parent)
{
    setObjectName(QStringLiteral("RestaurantDeliveryReportView"));
    auto *column = _titledColumn(QStringLiteral("Delivery App Report"));
    _cards = new QVBoxLayout;
    _cards->setSpacing(8);
    column->addLayout(_cards);

    _platformBox = ReportParts::dropDown({DeliveryReport::kAllPlatforms});
    _platformBox->setObjectName(QStringLiteral("platformBox"));
    // activated fires for a pick made by the user, not for an index set from code, so refilling
    // the box in _refreshPlatformBox() does not come back here and schedule another rebuild.
    connect(_platformBox, &QComboBox::activated, this, [this](int index) { choosePlatform(_platformBox->itemText(index)); });
    _periodBar->flow()->addWidget(_platformBox);
    _export = ReportParts::exportButton();
    // The rows are read in the innermost callback and not at the click, so the file holds whatever
    // _getPlatforms() returns once the export really runs.
    connect(_export, &QPushButton::clicked, this, [this] { ReportCsv::whenAllowed(_session, this, [this] { _exportWhenLoaded([this] { _exportCsvReport(); }); }); });
    column->addWidget(new ReportFilterFrame(_periodBar, _export));

    _content = new QVBoxLayout;
    _content->setSpacing(12);
    column->addLayout(_content);
    column->addStretch();
    _watch(_reports->deliveryReportPlatforms);
    _watch(_reports->deliveryReportSummary);
    // The first draw comes after the layouts and the drop-down are made, because _rebuild() and
    // _refreshPlatformBox() use those pointers without a null check.
    _rebuild();
    setPageRevisit(this, [this] { _revisit(); });
}

bool RestaurantDeliveryReportView::_clearFilters()
{
    // Read before the reset below, which would otherwise make the answer false every time. The
    // caller learns whether a platform filter was in force.
    const bool chosen = _selectedPlatform != DeliveryReport::kAllPlatforms;
    _selectedPlatform = DeliveryReport::kAllPlatforms;
    return chosen;
}

// Without figures for the period the list shrinks to the single "All Platforms" entry.
// _refreshPlatformBox() then no longer finds an earlier choice and drops it too.
QStringList RestaurantDeliveryReportView::_platformOptions() const
{
    // the names of the rows this report shows, so that every choice finds its rows
    if (_noFigures())
        return {DeliveryReport::kAllPlatforms};
    return DeliveryReport::platformOptions(_reports->deliveryReportPlatforms.value());
}

QList<DeliveryPlatformReportItem> RestaurantDeliveryReportView::_getPlatforms() const
{
    if (_noFigures()) // the rows held belong to another period
        return {};
    return DeliveryReport::rows(_reports->deliveryReportPlatforms.value(), _selectedPlatform);
}

// The name is stored unchecked. The rebuild it schedules compares it with the current options in
// _refreshPlatformBox(), so a name that is not among them ends as "All Platforms" and not as an
// empty report.
void RestaurantDeliveryReportView::choosePlatform(const QString &name)
{
    _selectedPlatform = name;
    _scheduleRebuild();
}

QCoro::Task<ReportLoadEnd> RestaurantDeliveryReportView::_startLoad()
{
    // Store and period are read before the coroutine suspends; after the co_await only the reply
    // is used, so resuming does not touch the screen's members.
    ReportsStore *reports = _reports;
    co_return reportLoadEnd(co_await reports->fetchDeliveryReportApi(ReportQueries::of(_periodBar->period())));
}

void RestaurantDeliveryReportView::_exportCsvReport()
{
    const auto rows = _getPlatforms();
    // The CSV text is an argument and so is built even for an empty list; the flag in front tells
    // exportOrTell() that there is nothing to write.
    ReportCsv::exportOrTell(rows.isEmpty(), QStringLiteral("No delivery platform data to export"), DeliveryReport::csv(rows),
                            QStringLiteral("restaurant_delivery_report"));
}

void RestaurantDeliveryReportView::_refreshPlatformBox()
{
    const QStringList options = _platformOptions();
    // a choice that a new reply no longer holds falls back to "All
    // Platforms", so the rows never follow a filter that the drop-down does
    // not show
    int index = options.indexOf(_selectedPlatform);
    if (index < 0) {
        _selectedPlatform = DeliveryReport::kAllPlatforms;
        // Position 0 is taken to be the "All Platforms" entry, so the option list must keep
        // starting with it.
        index = 0;
    }
    ui::showEntries(_platformBox, options, index);
}

namespace {

// The five figure cards: one row from 960 px, rows of three and two from
// 600 px, stacked (with the longer captions) below.
void showFigureCards(QVBoxLayout *cards, const DeliveryFigures &f, int width)
{
    // Below 600 px each card has a line to itself, which leaves room for the longer caption.
    const bool longCaptions = width < 600;
    auto card = [&](const char *title, const char *shortCaption, const char *longCaption, const QString &value,
                    ui::Glyph icon, QRgb accent) {
        return new CreativeBubbleCard({.accent = QColor(accent), .icon = icon, .dark = false,
                                       .caption = QString::fromUtf8(longCaptions ? longCaption : shortCaption),
                                       .title = QString::fromUtf8(title), .value = value});
    };
    QList<QWidget *> shown{
        card("Total Orders", "Completed online", "Completed online orders", QString::number(f.totalOrders),
             ui::Glyph::bag, Theme::kSky400),
        card("Total Revenue", "Gross sales", "Gross delivery volume", Money::amount(f.totalRevenue),
             ui::Glyph::rupee, Theme::kRose400),
        card("Commission", "Platform fees", "Aggregator commission fee", Money::amount(f.commission),
             ui::Glyph::percent, Theme::kAmber400),
        card("Delivery Fees", "Rider fees", "Rider delivery charges", Money::amount(f.deliveryFees),
             ui::Glyph::bike, Theme::kViolet400),
        card("Net Revenue", "Net earnings", "Earnings after commission", Money::amount(f.netRevenue),
             ui::Glyph::checkCircle, Theme::kEmerald400),
    };
    // At 700 px the first row takes Total Orders, Total Revenue and Commission, the second
    // Delivery Fees and Net Revenue. The limits 600 and 960, and the 900 in _rebuild(), are the
    // numbers _widthSteps() returns; change them together.
    if (width >= 960) {
        cards->addWidget(ReportUi::equalRow(shown, 8));
    } else if (width >= 600) {
        cards->addWidget(ReportUi::equalRow(shown.mid(0, 3), 8));
        cards->addWidget(ReportUi::equalRow(shown.mid(3), 8));
    } else {
        for (QWidget *c : shown)
            cards->addWidget(c);
    }
}

// The platforms' table: partner, orders, revenue, delivery fee, average order
// value, commission and net revenue.
QWidget *platformTable(const QList<DeliveryPlatformReportItem> &rows)
{
    QList<QList<QWidget *>> cells;
    for (const auto &row : rows) {
        // Cells pair with the headings below by position, so a column added, moved or removed here
        // needs the same change there.
        cells << QList<QWidget *>{
            platformName(row),
            ui::sizedText(QString::number(row.totalOrders), ui::TextRole::body, QFont::Bold, Theme::kTextPrimary),
            ui::sizedText(Money::amount(row.revenue), ui::TextRole::label, QFont::Medium, Theme::kTextBody),
            ui::sizedText(Money::amount(row.deliveryFee), ui::TextRole::label, QFont::Medium, Theme::kTextBody),
            ui::sizedText(Money::amount(row.avgOrderValue), ui::TextRole::label, QFont::Medium, Theme::kTextBody),
            ui::sizedText(commissionText(row), ui::TextRole::label, kAmber),
            ui::sizedText(Money::amount(row.netRevenue), ui::TextRole::body, QFont::Black, kGreen)};
    }
    return ReportUi::table({{QStringLiteral("DELIVERY PARTNER / APP"), 4, Qt::AlignLeft},
                            {QStringLiteral("ORDERS"), 2, Qt::AlignHCenter},
                            {QStringLiteral("REVENUE"), 3, Qt::AlignRight},
                            {QStringLiteral("DELIVERY FEE"), 3, Qt::AlignRight},
                            {QStringLiteral("AVG ORDER VALUE"), 3, Qt::AlignRight},
                            {QStringLiteral("COMMISSION"), 4, Qt::AlignRight},
                            {QStringLiteral("NET REVENUE"), 3, Qt::AlignRight}},
                           cells, {.spacing = 16});
}

// A card a platform: its name and net revenue, orders and average over the
// gross, the delivery fee and the commission.
void addPlatformCards(QVBoxLayout *content, const QList<DeliveryPlatformReportItem> &rows)
{
    for (const auto &row : rows) {
        auto *col = ReportUi::rowCard(content);
        col->setSpacing(8);
        col->addLayout(ReportUi::pairLine(platformName(row),
                                          ui::sizedText(Money::amount(row.netRevenue), ui::TextRole::amount, QFont::Black, kGreen)));
        col->addLayout(ReportUi::pairLine(
            ReportUi::elided(QStringLiteral("Orders: ") + QString::number(row.totalOrders) + QStringLiteral(" • Avg: ") +
                                 Money::amount(row.avgOrderValue),
                             ui::font(ui::TextRole::caption, QFont::Normal), QColor(Theme::kTextSecondary)),
            ui::sizedText(QStringLiteral("Gross: ") + Money::amount(row.revenue), ui::TextRole::label,
                          Theme::kTextBody)));
        col->addLayout(ReportUi::pairLine(
            ReportUi::elided(QStringLiteral("Delivery Fee: ") + Money::amount(row.deliveryFee), ui::font(ui::TextRole::caption, QFont::Normal),
                             QColor(Theme::kTextSecondary)),
            ui::sizedText(QStringLiteral("Commission: ") + commissionText(row), ui::TextRole::label, kAmber)));
    }
}

} // namespace

void RestaurantDeliveryReportView::_rebuild()
{
    const int width = availableWidth();
    const bool wide = width >= 900;
    // Runs before the rows are read because it may reset _selectedPlatform, and both the rows and
    // the choice of summary depend on that member.
    _refreshPlatformBox();
    const auto rows = _getPlatforms();
    // the summary covers every platform: with one chosen, its rows alone
    const bool allPlatforms = _selectedPlatform == DeliveryReport::kAllPlatforms;
    const DeliveryFigures f =
        DeliveryReport::figures(allPlatforms ? _reports->deliveryReportSummary.value() : QVariantMap{}, rows);
    _showPeriodCaption();

    if (_noFigures()) { // the notice under the caption; no figures of another period
        ui::clearLayout(_cards);
        ui::clearLayout(_content);
        return;
    }

    // Cards and rows are made anew on every pass, so a pointer to a widget inside these two
    // layouts must not be kept across rebuilds.
    ui::clearLayout(_cards);
    showFigureCards(_cards, f, width);
    ui::clearLayout(_content);
    if (wide)
        _content->addWidget(platformTable(rows));
    else
        addPlatformCards(_content, rows);
}

} // namespace dinevo
