/*
 * Lays out one column once, in the constructor, and afterwards only restyles it. The chosen report
 * label is the one piece of state that changes: a chip click, or the page being shown again, goes
 * through selectReport, which stores the label and has _refreshChips redraw the chips from it. The
 * export button reads the same label for its notice. A resize adjusts the margins and figure fonts
 * of the cards in place, finding them by the property and object name they were given when built.
 */
#include "platform/theme_palette.h"
#include "restaurant/views/reports/restaurant_reports_view.h"

#include "platform/money.h"
#include "platform/theme.h"
#include "platform/notices.h"
#include "restaurant/views/reports/period_report_screen.h"
#include "widgets/elided_label.h"
#include "widgets/ui/divider.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/soft_shadow.h"
#include "widgets/ui/button.h"
#include "widgets/ui/chip.h"
#include "widgets/ui/scroll_area.h"
#include "widgets/ui/text.h"
#include "widgets/kept_page.h"
#include "widgets/ui/box_looks.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace dinevo {

namespace {

// One row of the dish list. The texts are read as UTF-8 when shown, and revenue is a whole number
// handed to Money::amount, so it can carry no fraction.
struct SampleDish {
    const char *name;
    const char *category;
    int quantity;
    int revenue;
};

// The order here is the ranking: _buildReportContent numbers the dishes as it walks the array and
// sorts nothing. Quantity and revenue both fall from the first entry to the last, so a new dish
// belongs at the place its figures give it.
const SampleDish kDishes[] = {
    {"Dum Hyderabadi Chicken Biryani", "Biryani & Rice", 48, 18240},
    {"Butter Chicken (Murgh Makhani)", "Main Course", 39, 16380},
    {"Paneer Tikka Angara", "Starters", 32, 9280},
    {"Dal Makhani Bukhara Style", "Main Course", 28, 8120},
    {"Hot Sizzling Brownie", "Desserts", 24, 4560},
};

} // namespace

namespace {

// "Sample figures for illustration, ...".
QLabel *sampleNote()
{
    auto *note = ui::sizedText(QStringLiteral("Sample figures for illustration, not your restaurant's sales: "
                                               "open a report for your own figures"),
                               ui::TextRole::caption, QFont::DemiBold, Theme::kTextSecondary);
    note->setObjectName(QStringLiteral("sampleNote"));
    // Without wrapping, the label would ask for the width of the whole sentence and hold a narrow
    // page open to it.
    note->setWordWrap(true);
    return note;
}

} // namespace

RestaurantReportsView::RestaurantReportsView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RestaurantReportsView"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 20);
    column->setSpacing(0);
    column->addLayout(_buildHeader());
    column->addSpacing(18);
    column->addWidget(_buildReportChips());
    column->addSpacing(20);

    // The fixed texts agree with one another: 54,230 over 142 orders is about 382 a ticket, and 5%
    // of 54,230 is 2,711.50. Changing one figure means changing those that follow from it.
    QList<QWidget *> metrics{
        _buildMetricCard(QStringLiteral("Gross Revenue"), QStringLiteral("₹54,230.00"), QStringLiteral("+18.4% vs last week"), Theme::kEmerald600),
        _buildMetricCard(QStringLiteral("Net In-Hand"), QStringLiteral("₹48,800.00"), QStringLiteral("After 5% GST & charges"), Theme::kPrimary),
        _buildMetricCard(QStringLiteral("Total Orders"), QStringLiteral("142 Orders"), QStringLiteral("Avg Ticket: ₹382.00"), Theme::kBlue600),
        _buildMetricCard(QStringLiteral("Total Tax (GST)"), QStringLiteral("₹2,711.50"), QStringLiteral("2.5% CGST + 2.5% SGST"), Theme::kAmber600)};
    column->addWidget(sampleNote());
    column->addSpacing(10);
    column->addWidget(ReportUi::equalRow(metrics, 12));
    column->addSpacing(20);
    column->addWidget(_buildReportContent());
    column->addStretch();
    // Has to come after _buildReportChips, which fills _chips; it gives the initial report its
    // selected look, as no click has done so yet.
    _refreshChips();
    // Shown again by the shell: the first report chosen, the chips at their
    // start. The page loads nothing.
    setPageRevisit(this, [this] {
        // Takes the same path as a click, so when the first report is already chosen this only
        // refreshes the chips.
        selectReport(_reportTypes.first());
        scrollStripsToStart(this);
    });
}

// "Analytics & Business Reports", what they cover, and Export CSV.
QHBoxLayout *RestaurantReportsView::_buildHeader()
{
    // Returned without a parent: the addLayout call in the constructor takes ownership, and the
    // widgets placed in it become children of the page then.
    auto *head = new QHBoxLayout;
    auto *titles = new QVBoxLayout;
    titles->setSpacing(4);
    auto *title = ui::sizedText(QStringLiteral("Analytics & Business Reports"), ui::TextRole::headline, Theme::kTextPrimary);
    title->setObjectName(QStringLiteral("reportTitle"));
    title->setWordWrap(true); // narrow pages wrap the title beside the button
    titles->addWidget(title);
    auto *subtitle = ui::sizedText(QStringLiteral("Sales trends, dish performance, channel breakdown & tax filings"), ui::TextRole::label,
                                   QFont::Medium, Theme::kTextSecondary);
    subtitle->setWordWrap(true);
    titles->addWidget(subtitle);
    head->addLayout(titles, 1);
    _export = ui::button(QStringLiteral("Export CSV"), ui::ButtonVariant::primary, ui::Glyph::download,
                         QStringLiteral("exportCsvButton"));
    // The page holds sample figures only: a report's CSV is written from the
    // report itself, with its own period's rows.
    connect(_export, &QPushButton::clicked, this, [this] {
        // The label is read at the moment of the click, so the notice names the report chosen by
        // then.
        notice::info(QStringLiteral("Exports are made from each report: open ") + _selectedReport +
                                 QStringLiteral(" and use its Export CSV"));
    });
    head->addWidget(_export, 0, Qt::AlignTop);
    return head;
}

// A chip a report type, in a strip that scrolls sideways.
QWidget *RestaurantReportsView::_buildReportChips()
{
    auto *chips = new QWidget;
    auto *chipRow = new QHBoxLayout(chips);
    chipRow->setContentsMargins(0, 0, 0, 0);
    chipRow->setSpacing(8);
    for (const QString &label : _reportTypes) {
        // "&" would mark a shortcut on a button: doubled to show as itself
        auto *chip = new ui::Chip(QString(label).replace(u'&', QStringLiteral("&&")), ui::ChipVariant::pill);
        chip->setChipHeight(36);
        chip->setObjectName(QStringLiteral("reportChip"));
        // Keeps the label as it stands in _reportTypes, for _refreshChips to compare with the
        // chosen report. The button text would not match: "Tax & GST Report" is held there as "Tax
        // && GST Report".
        chip->setProperty("label", label);
        connect(chip, &QPushButton::clicked, this, [this, label] { selectReport(label); });
        chipRow->addWidget(chip);
        _chips << chip;
    }
    chipRow->addStretch();
    auto *chipsArea = ui::stripScrollArea(chips, QStringLiteral("reportChips"));
    chipsArea->setFixedHeight(40);
    return chipsArea;
}

// Accepts only labels from _reportTypes; an unknown one leaves the choice as it was. Both early
// cases still refresh, because a click may already have changed the look of the chip itself.
void RestaurantReportsView::selectReport(const QString &label)
{
    if (label == _selectedReport || !_reportTypes.contains(label)) {
        _refreshChips(); // a tap on the selected chip leaves it selected
        return;
    }
    _selectedReport = label;
    _refreshChips();
}

void RestaurantReportsView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // the four cards stay side by side at every width: their figures get
    // smaller on a narrow page so that they still show whole
    const int width = event->size().width();
    // Each limit belongs to the larger step: a page 639 wide gets the strong role, 640 the title
    // role, and 900 the display role.
    const QFont figure = ui::font(width < 640   ? ui::TextRole::strong
                                  : width < 900 ? ui::TextRole::title
                                                : ui::TextRole::display,
                                  QFont::Black);
    const int inset = width < 640 ? 10 : 16;
    // Cards are recognised by the metricTitle property set in _buildMetricCard. Other frames on
    // the page lack it and keep their own margins.
    for (auto *card : findChildren<QFrame *>()) {
        if (card->property("metricTitle").isValid() && card->layout())
            card->layout()->setContentsMargins(inset, 14, inset, 14);
    }
    for (auto *value : findChildren<ElidedLabel *>(QStringLiteral("metricValue"))) {
        // Labels already at the right size are left alone, so dragging the window edge does not
        // set fonts and heights again at each step.
        if (value->font().pixelSize() != figure.pixelSize()) {
            value->setFont(figure);
            // The fixed height has to follow the font or the larger figures would be cut: a 20
            // pixel font gives 20 × 1.5 + 2 = 32.
            value->setFixedHeight(int(figure.pixelSize() * 1.5) + 2);
        }
    }
}

// Derives the look of the chips from _selectedReport alone, so calling it again at any time is
// harmless.
void RestaurantReportsView::_refreshChips()
{
    for (auto *chip : _chips) {
        const bool selected = chip->property("label").toString() == _selectedReport;
        // _chips is a list of QPushButton pointers, but _buildReportChips puts only ui::Chip
        // objects in it, which is what makes this cast valid.
        static_cast<ui::Chip *>(chip)->setSelected(selected);
        chip->setFont(ui::font(ui::TextRole::label, selected ? QFont::Bold : QFont::DemiBold));
    }
}

// The metricTitle property and the metricValue name set here are how resizeEvent finds the card
// and its figure; renaming either stops them from adapting to the width.
QWidget *RestaurantReportsView::_buildMetricCard(const QString &title, const QString &value, const QString &caption, QRgb color)
{
    auto *card = ReportUi::card(16);
    card->setProperty("metricTitle", title);
    castSoftShadow(card, {.radius = int(ui::boxLook(ui::BoxVariant::card).radius), .blur = 12, .dy = 2, .colour = Theme::color(Theme::kBlack, 10 / 255.0)});
    auto *col = new QVBoxLayout(card);
    col->setContentsMargins(16, 14, 16, 14);
    col->setSpacing(6);
    col->addWidget(ReportUi::elided(title, ui::font(ui::TextRole::caption, QFont::DemiBold), QColor(Theme::kTextSecondary)));
    auto *v = ReportUi::elided(value, ui::font(ui::TextRole::display, QFont::Black), QColor(color));
    v->setObjectName(QStringLiteral("metricValue"));
    col->addWidget(v);
    col->addWidget(ReportUi::elided(caption, ui::font(ui::TextRole::caption, QFont::Normal), QColor(Theme::kTextSecondary)));
    return card;
}

QWidget *RestaurantReportsView::_buildReportContent()
{
    auto *box = ReportUi::card(16);
    auto *col = new QVBoxLayout(box);
    col->setContentsMargins(18, 16, 18, 8);
    col->setSpacing(0);
    auto *head = new QHBoxLayout;
    auto *heading = ui::sizedText(QStringLiteral("Top Performing Dishes & Contribution"), ui::TextRole::lead,
                                  Theme::kTextPrimary);
    heading->setWordWrap(true);
    head->addWidget(heading, 1);
    head->addWidget(ReportUi::pill(QStringLiteral("Sample Figures"), QColor(Theme::kPrimary)), 0, Qt::AlignTop);
    col->addLayout(head);
    col->addSpacing(10);
    int rank = 0;
    for (const auto &dish : kDishes) {
        // At this point rank is the number of dishes already placed, so the first row gets no rule
        // above it.
        if (rank > 0)
            col->addWidget(new ui::Divider);
        ++rank;
        auto *row = new QWidget;
        row->setObjectName(QStringLiteral("dishRow"));
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 10, 0, 10);
        line->setSpacing(12);
        PaintedLook rankLook = ui::dotLook(Theme::color(Theme::kPrimary, 0.1)); // a disc with the rank
        rankLook.text = Theme::color(Theme::kPrimary);
        auto *badge = new PaintedLabel(QStringLiteral("#") + QString::number(rank), rankLook);
        badge->setTextFormat(Qt::PlainText);
        badge->setFont(ui::font(ui::TextRole::caption, QFont::ExtraBold));
        badge->setFixedSize(34, 34);
        badge->setAlignment(Qt::AlignCenter);
        line->addWidget(badge);
        auto *names = new QVBoxLayout;
        names->setSpacing(2);
        names->addWidget(ReportUi::elided(QString::fromUtf8(dish.name), ui::font(ui::TextRole::body, QFont::Bold), QColor(Theme::kTextPrimary)));
        names->addWidget(ReportUi::elided(QString::fromUtf8(dish.category) + QStringLiteral(" • ") + QString::number(dish.quantity) +
                                              QStringLiteral(" portions sold"),
                                          ui::font(ui::TextRole::caption, QFont::Normal), QColor(Theme::kTextSecondary)));
        // The names take the spare width and are the part that shortens; the revenue keeps its
        // full text.
        line->addLayout(names, 1);
        auto *revenue = ui::sizedText(Money::amount(dish.revenue), ui::TextRole::body, QFont::ExtraBold, Theme::kTextPrimary);
        revenue->setObjectName(QStringLiteral("dishRevenue"));
        line->addWidget(revenue);
        col->addWidget(row);
    }
    return box;
}

} // namespace dinevo
