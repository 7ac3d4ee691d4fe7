/*
 * Shows sales per category for the chosen period, with three summary cards above a table or, on
 * narrow screens, a column of cards. _rebuild carries the store's values to the screen and is safe
 * to repeat: a text key tells whether the summary cards must be made again, and the layout name
 * tells whether the existing grid can take the new rows. The grid's fill callbacks look rows up in
 * _shown by index, so that list and the grid's row count have to change together. The export reads
 * the same category list as the screen.
 */
#include "platform/theme_palette.h"
#include "restaurant/views/reports/restaurant_category_report_view.h"

#include "platform/money.h"

#include "platform/theme.h"
#include "restaurant/controllers/stores/reports_store.h"
#include "restaurant/views/reports/report_csv.h"
#include "restaurant/views/reports/report_query.h"
#include "widgets/report_summary_cards.h"
#include "widgets/virtual_card_grid.h"
#include "widgets/ui/clear_layout.h"
#include "widgets/ui/text.h"

#include <QLabel>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace dinevo {

namespace {

// Builds one light summary card from palette constants. QColor made from a QRgb ignores the alpha
// byte, so these colours come out opaque. The card has no parent yet and must be put into a layout
// by the caller.
CompactFolderCard *folder(QRgb back, QRgb border, QRgb first, QRgb second, ui::Glyph icon, QRgb iconColor,
                          const QString &subtitle, const QString &title, QRgb titleColor, const QString &value,
                          QRgb valueColor)
{
    return new CompactFolderCard({.backColor = QColor(back), .borderColor = QColor(border), .gradientFirst = QColor(first),
                                  .gradientSecond = QColor(second), .icon = icon, .iconColor = QColor(iconColor),
                                  .dark = false, .subtitle = subtitle, .title = title, .titleColor = QColor(titleColor),
                                  .value = value, .valueColor = QColor(valueColor)});
}

// Filled to the fraction, a full bar from 1 up; painted (every card has one).
class ShareBar : public QWidget {
public:
    // The finite test has to come first: std::clamp hands NaN back unchanged, and turning that
    // into an int while painting would be undefined. NaN and infinity both end as an empty bar.
    explicit ShareBar(double fraction) : _fraction(std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) : 0.0)
    {
        setFixedHeight(6);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // a 6 px bar is too low for its 4 px corners: square ends
        QPainter p(this);
        p.fillRect(rect(), QColor(Theme::kFieldFill));
        // The fraction is rounded to thousandths and multiplied by the width before dividing, so
        // integer division does not lose it. For 0.256 on 300 px this gives 256 * 300 / 1000 = 76.
        // A very small share can come out as 0 and paints no fill.
        const int w = int(std::round(_fraction * 1000)) * width() / 1000;
        if (w > 0)
            p.fillRect(QRect(0, 0, w, height()), QColor(Theme::kPrimary));
    }

private:
    double _fraction;
};

} // namespace

// _rebuild stands last because it fills _cards and _content, which have to exist by then. Running
// it once here shows whatever the store already holds without waiting for a change.
RestaurantCategoryReportView::RestaurantCategoryReportView(ReportsStore &reports, const SessionStore &session, QWidget *parent)
    : PeriodReportScreen(reports, session, {.preset = ReportPeriod::kToday}, parent)
{
    setObjectName(QStringLiteral("RestaurantCategoryReportView"));
    auto *column = _titledColumn(QStringLiteral("Category Report"));
    _cards = new QVBoxLayout;
    column->addLayout(_cards);
    _export = ReportParts::exportButton();
    // A click passes the permission check and then the wait for loaded data, and the categories
    // are read inside the innermost step. The file therefore holds the rows present when the
    // export runs, not those on screen at the click.
    connect(_export, &QPushButton::clicked, this,
            [this] { ReportCsv::whenAllowed(_session, this, [this] { _exportWhenLoaded([this] { _exportCsvReport(_getCategories()); }); }); });
    column->addWidget(new ReportFilterFrame(_periodBar, _export));
    _content = new QVBoxLayout;
    _content->setSpacing(12);
    column->addLayout(_content);
    column->addStretch();
    _watch(_reports->categoryReportItems);
    _watch(_reports->categoryReportSummary);
    _rebuild();
}

// The export takes its rows from here too, so while there are no figures for the period it reports
// that there is no data instead of writing another period's rows.
QList<CategoryReportItem> RestaurantCategoryReportView::_getCategories() const
{
    if (_noFigures()) // the rows held belong to another period
        return {};
    return CategoryReport::rows(_reports->categoryReportItems.value());
}

// The period is turned into a query before the wait, and the store pointer is copied to a local,
// so the request keeps what it started with.
QCoro::Task<ReportLoadEnd> RestaurantCategoryReportView::_startLoad()
{
    ReportsStore *reports = _reports;
    co_return reportLoadEnd(co_await reports->fetchCategoryReportApi(ReportQueries::of(_periodBar->period())));
}

void RestaurantCategoryReportView::_exportCsvReport(const QList<CategoryReportItem> &rows)
{
    ReportCsv::exportOrTell(rows.isEmpty(), QStringLiteral("No category data to export"), CategoryReport::csv(rows),
                            QStringLiteral("restaurant_category_report"));
}

// The layout switches to the table at 900 px of available width. The caption is refreshed before
// the early return, so it stays right even when there is nothing to show beneath it.
void RestaurantCategoryReportView::_rebuild()
{
    const bool wide = availableWidth() >= 900;
    const auto rows = _getCategories();
    const QVariantMap summary = _reports->categoryReportSummary.value();
    _showPeriodCaption();

    if (_noFigures()) { // the notice under the caption; no figures of another period
        ui::clearLayout(_cards);
        ui::clearLayout(_content);
        // The remembered state must go along with the widgets. If the old key stayed, the next
        // load with equal figures would look unchanged and leave the cards area blank; the empty
        // shape matches neither layout name, so the next rows get a fresh grid.
        _shown.clear();
        _shape.clear();
        _cardsKey.clear();
        return;
    }

    _showSummaryCards(rows, summary, wide);
    _showRows(rows, wide);
}

// Revenue, quantity sold and the number of categories, made again only when
// a figure or the arrangement changed.
void RestaurantCategoryReportView::_showSummaryCards(const QList<CategoryReportItem> &rows, const QVariantMap &summary, bool wide)
{
    const QString revenueText = Money::amount(CategoryReport::revenue(summary, rows));
    const QString quantityText = QString::number(CategoryReport::quantity(summary, rows)) + QStringLiteral(" Units");
    const QString countText = QString::number(rows.size()) + QStringLiteral(" Categories");
    // Made from the displayed texts, not the raw numbers, so a change that does not alter what is
    // shown causes no rebuild. The first part holds the arrangement, which makes crossing the
    // width limit count as a change.
    const QString cardsKey = QStringList{wide ? QStringLiteral("wide") : QString(), revenueText, quantityText, countText}.join(u'|');
    if (cardsKey != _cardsKey) {
        _cardsKey = cardsKey;
        ui::clearLayout(_cards);
        auto *revenue = folder(Theme::kFolderVioletBack, Theme::kFolderVioletBorder, Theme::kFolderVioletTop, Theme::kFolderVioletBottom, ui::Glyph::chart, Theme::kViolet600,
                               QStringLiteral("Gross category sales"), QStringLiteral("Category Revenue"), Theme::kFolderVioletTitle,
                               revenueText, Theme::kFolderVioletValue);
        auto *quantity = folder(Theme::kFolderGreenBack, Theme::kFolderGreenBorder, Theme::kFolderGreenTop, Theme::kFolderGreenBottom, ui::Glyph::shapes, Theme::kEmerald600,
                                QStringLiteral("Total ordered volume"), QStringLiteral("Quantity Sold"), Theme::kGreen800,
                                quantityText, Theme::kFolderGreenValue);
        auto *count = folder(Theme::kFolderBlueBack, Theme::kFolderBlueBorder, Theme::kFolderBlueTop, Theme::kFolderBlueBottom, ui::Glyph::layers, Theme::kBlue600,
                             QStringLiteral("Active menu sections"), QStringLiteral("Item Categories"), Theme::kBlue800,
                             countText, Theme::kBlue950);
        // Wide puts the three cards in one row; narrow gives revenue a row to itself and lets the
        // other two share the next.
        if (wide) {
            _cards->addWidget(ReportUi::equalRow({revenue, quantity, count}, 12));
        } else {
            _cards->setSpacing(10);
            _cards->addWidget(revenue);
            _cards->addWidget(ReportUi::equalRow({quantity, count}, 10));
        }
    }
}

// The categories: a table when wide, else cards.
void RestaurantCategoryReportView::_showRows(const QList<CategoryReportItem> &rows, bool wide)
{
    // In the same layout the rows go to the grid, which refills only the rows
    // that changed (a new load of other categories shows the new list).
    const QString shape = wide ? QStringLiteral("table") : QStringLiteral("cards");
    // The comparison looks at the name alone, so a category whose amount changed still counts as
    // the same one. _shown is passed along because the fill callbacks read from it.
    if (_rows && shape == _shape) {
        _rows->updateRecords(_shown, rows,
                             [](const CategoryReportItem &a, const CategoryReportItem &b) { return a.name == b.name; });
        return;
    }
    _shape = shape;
    // Set before the grid is made, since both the row count and the callbacks depend on it.
    _shown = rows;
    ui::clearLayout(_content);
    if (wide) {
        // only the rows in view are made
        auto *table = ReportUi::table({{QStringLiteral("ITEM CATEGORY"), 4, Qt::AlignLeft},
                                       {QStringLiteral("QUANTITY SOLD"), 3, Qt::AlignHCenter},
                                       {QStringLiteral("AMOUNT"), 3, Qt::AlignRight}},
                                      int(_shown.size()), _tableCells());
        // The grid sits somewhere inside the table widget and is searched for. If the search finds
        // none, _rows is null and the next call builds the table anew instead of updating it.
        _rows = table->findChild<VirtualCardGrid *>();
        _content->addWidget(table);
    } else {
        auto *cards = ReportUi::rowCards(int(_shown.size()), [this](QVBoxLayout *col, int r) { _fillCard(col, r); }, 12, 14,
                                         {14, 12, 14, 14});
        _rows = qobject_cast<VirtualCardGrid *>(cards);
        _content->addWidget(cards);
    }
}

// Split in two so that row widgets can be reused: create makes three blank cells, fill writes a
// record into them later. Both must keep the order name, quantity, amount, and the second cell
// must stay a QLabel because fill casts it without a check.
ReportUi::TableCells RestaurantCategoryReportView::_tableCells() const
{
    return {.create =
                [](QWidget *row) {
                    return QList<QWidget *>{ReportUi::elided(QString(), ui::font(ui::TextRole::body, QFont::Bold), QColor(Theme::kTextPrimary), row),
                                            ReportUi::pill(QString(), Theme::color(Theme::kBlue600), row),
                                            ui::sizedText(QString(), ui::TextRole::body, QFont::ExtraBold, Theme::kTextPrimary, row)};
                },
            .fill =
                [this](const QList<QWidget *> &cells, int r) {
                    const auto &row = _shown.at(r);
                    ReportUi::setText(cells[0], row.name);
                    ReportUi::setPill(static_cast<QLabel *>(cells[1]), QString::number(row.quantity), Theme::color(Theme::kBlue600));
                    ReportUi::setText(cells[2], Money::amount(row.amount));
                }};
}

// The index refers to _shown, so it must be below that list's size. Unlike the table, the card
// also shows the category's share, as text and as a bar.
void RestaurantCategoryReportView::_fillCard(QVBoxLayout *col, int r) const
{
    const auto &row = _shown.at(r);
    col->setSpacing(8);
    auto *first = new QHBoxLayout;
    first->addWidget(ReportUi::elided(row.name, ui::font(ui::TextRole::heading), QColor(Theme::kTextPrimary)), 1);
    first->addWidget(ui::sizedText(Money::amount(row.amount), ui::TextRole::amount, Theme::kPrimary));
    auto *second = new QHBoxLayout;
    second->addWidget(ui::sizedText(QString::number(row.quantity) + QStringLiteral(" units sold"), ui::TextRole::caption, QFont::Normal,
                                    Theme::kTextSecondary));
    second->addStretch();
    second->addWidget(ui::sizedText(CategoryReport::shareText(row.percentage), ui::TextRole::tag, Theme::kPrimary));
    col->addLayout(first);
    col->addLayout(second);
    // The percentage is on a scale of 100 and the bar expects 0 to 1: 37.5 becomes 0.375, which
    // fills 75 px of a 200 px bar.
    col->addWidget(new ShareBar(row.percentage / 100.0));
}

} // namespace dinevo
