/*
 * Builds a bottom sheet that shows one day's sales dish by dish. The constructor stacks parts made
 * by the local helpers: a header, column headings, a scrolling list of lines and a totals footer.
 * The helpers share no state; those that show data read it from the day record passed in, so the
 * sheet is a snapshot taken at construction. Without lines, a note replaces the headings, list and
 * footer. The helpers create widgets without a parent, and Qt's layouts and scroll area adopt them
 * once they are placed in the sheet.
 */
#include "restaurant/views/reports/sales_breakdown_sheet.h"

#include "platform/formatting.h"
#include "platform/money.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/views/reports/period_report_screen.h"
#include "widgets/ui/box_looks.h"
#include "widgets/ui/list_table.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/divider.h"
#include "widgets/ui/icon_button.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace dinevo {

namespace {

// The receipt mark, "Itemized Dish Breakdown", the day and its orders, and
// the close button.
QHBoxLayout *sheetHeader(QDialog *sheet, const SalesReportDailyItem &day)
{
    // The fixed English locale keeps the month name in English whatever the system language; the
    // fifth of March 2024 reads "05 March, 2024".
    const QString date = QLocale(QLocale::English, QLocale::UnitedStates).toString(day.date.date(), QStringLiteral("dd MMMM, yyyy"));
    auto *head = new QHBoxLayout;
    QColor markFill(Theme::kPrimary);
    // Only the badge's fill is made faint; the icon on it is painted from a separate colour at
    // full strength.
    markFill.setAlphaF(0.12);
    head->addWidget(ReportUi::iconBadge(ui::pixmap(ui::Glyph::receipt, QColor(Theme::kPrimary), 18), 36, 12, markFill));
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(ui::sizedText(QStringLiteral("Itemized Dish Breakdown"), ui::TextRole::lead, Theme::kTextPrimary));
    auto *subtitle = ui::sizedText(date + QStringLiteral(" · ") + countLabel(day.totalOrders, QStringLiteral("order"), QStringLiteral("orders")),
                                   ui::TextRole::caption, Theme::kTextSecondary);
    subtitle->setObjectName(QStringLiteral("breakdownSubtitle"));
    titles->addWidget(subtitle);
    head->addLayout(titles, 1);
    auto *close = new ui::IconButton(QSize(32, 32));
    close->setObjectName(QStringLiteral("closeButton"));
    close->setIcon(ui::icon(ui::Glyph::close, Theme::color(Theme::kTextSecondary), 18));
    close->setIconSize(QSize(18, 18));
    // The sheet is also the receiver, so Qt drops the connection when the sheet is destroyed.
    QObject::connect(close, &QPushButton::clicked, sheet, &QDialog::reject);
    head->addWidget(close, 0, Qt::AlignTop);
    return head;
}

// "No itemized data for this day".
QLabel *noLinesNote()
{
    auto *none = ui::sizedText(QStringLiteral("No itemized data for this day"), ui::TextRole::label,
                               Theme::kTextSecondary);
    none->setObjectName(QStringLiteral("breakdownEmpty"));
    none->setAlignment(Qt::AlignCenter);
    none->setMinimumHeight(120);
    return none;
}

// The column headings over the lines.
QHBoxLayout *columnHeadings()
{
    auto *headings = new QHBoxLayout;
    auto heading = [](const char *text, Qt::Alignment align) {
        auto *label = ui::headerCell(QString::fromLatin1(text), align);
        // Setting an alignment replaces the whole value, so the horizontal flag has to be passed
        // again along with the vertical one.
        label->setAlignment(align | Qt::AlignVCenter);
        return label;
    };
    // The stretches 4, 2, 2, 2 must match those of the rows in dishLines, or headings and values
    // drift apart. Out of 10 shares the name gets 4, about 40% of the width.
    headings->addWidget(heading("ITEM NAME", Qt::AlignLeft), 4);
    headings->addWidget(heading("QTY", Qt::AlignHCenter), 2);
    headings->addWidget(heading("AVG PRICE", Qt::AlignRight), 2);
    headings->addWidget(heading("TOTAL (INC TAX)", Qt::AlignRight), 2);
    return headings;
}

// Each dish's name, quantity, average price and total with tax, in a list
// that scrolls.
QScrollArea *dishLines(const SalesReportDailyItem &day)
{
    auto *list = new QScrollArea;
    list->setObjectName(QStringLiteral("breakdownList"));
    list->setFrameShape(QFrame::NoFrame);
    list->setWidgetResizable(true);
    auto *lines = new QWidget;
    auto *linesLayout = new QVBoxLayout(lines);
    linesLayout->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < day.items.size(); ++i) {
        const auto &item = day.items[i];
        // Dividers go between rows only, so three dishes get two dividers and a single dish gets
        // none.
        if (i > 0)
            linesLayout->addWidget(new ui::Divider);
        auto *row = new QHBoxLayout;
        row->addWidget(ui::sizedText(item.itemName, ui::TextRole::label, Theme::kTextPrimary), 4);
        row->addWidget(ui::sizedText(QString::number(item.quantity), ui::TextRole::label, QFont::Normal, Theme::kTextBody), 2, Qt::AlignHCenter);
        row->addWidget(ui::sizedText(Money::amount(item.averagePrice), ui::TextRole::label, QFont::Normal, Theme::kTextBody), 2, Qt::AlignRight);
        row->addWidget(ui::sizedText(Money::amount(item.totalIncludingTax), ui::TextRole::strong, Theme::kTextPrimary), 2, Qt::AlignRight);
        linesLayout->addLayout(row);
    }
    // The scroll area resizes its content to fill the viewport, so with few dishes this stretch
    // takes the spare height and keeps the rows at the top.
    linesLayout->addStretch();
    // The layout has to be on the widget before this call, or the content may not show; the scroll
    // area then owns the widget.
    list->setWidget(lines);
    list->setMinimumHeight(160);
    return list;
}

// The quantity sold and the taxes included on the left, the grand total on
// the right.
QWidget *totalsFooter(const SalesReportDailyItem &day)
{
    // The totals are summed from the same lines the list shows. Tax is already inside each line's
    // total, so it is reported but not added again: lines of 2 units (tax 10, total 210) and 1
    // unit (tax 5, total 105) give 3 units, taxes 15 and grand total 315.
    qint64 quantity = 0;
    double taxes = 0, grand = 0;
    for (const auto &line : day.items) {
        quantity += line.quantity;
        taxes += line.taxAmount;
        grand += line.totalIncludingTax;
    }
    auto *footer = new PaintedBox(ui::boxLook(ui::BoxVariant::well));
    footer->setObjectName(QStringLiteral("breakdownFooter"));
    auto *footColumn = new QVBoxLayout(footer);
    // Zero margins let the rule run the full width of the box; the padding belongs to the inner
    // row instead.
    footColumn->setContentsMargins(0, 0, 0, 0);
    footColumn->setSpacing(0);
    footColumn->addWidget(new ui::Divider); // the rule along its top
    auto *foot = new QHBoxLayout;
    foot->setContentsMargins(14, 12, 14, 12);
    footColumn->addLayout(foot);
    auto *left = new QVBoxLayout;
    left->addWidget(ui::sizedText(QStringLiteral("Total Quantity Sold: ") + countLabel(quantity, QStringLiteral("unit"), QStringLiteral("units")), ui::TextRole::label, Theme::kTextBody));
    left->addWidget(ui::sizedText(QStringLiteral("Included Taxes: ") + Money::amount(taxes), ui::TextRole::caption, QFont::Normal,
                                  Theme::kTextSecondary));
    foot->addLayout(left, 1);
    auto *right = new QVBoxLayout;
    auto *grandLabel = ui::sizedText(QStringLiteral("Grand Total"), ui::TextRole::caption, QFont::DemiBold, Theme::kTextSecondary);
    grandLabel->setAlignment(Qt::AlignRight);
    auto *grandValue = ui::sizedText(Money::amount(grand), ui::TextRole::subhead, Theme::kTextPrimary);
    grandValue->setAlignment(Qt::AlignRight);
    right->addWidget(grandLabel);
    right->addWidget(grandValue);
    foot->addLayout(right);
    return footer;
}

} // namespace

SalesBreakdownSheet::SalesBreakdownSheet(QWidget *context, const SalesReportDailyItem &day)
    : OverlayDialog(context, {.placement = OverlayDialog::Placement::bottomSheet, .minCardWidth = 320,
                              .maxCardWidth = 620, .widthFactor = 1.0, .sideMargin = 0})
{
    setObjectName(QStringLiteral("itemsBreakdownSheet"));
    auto *layout = cardLayout();
    layout->setSpacing(10);
    auto *handle = new PaintedBox(ui::dotLook(Theme::color(Theme::kBorderStrong)));
    handle->setFixedSize(40, 4);
    layout->addWidget(handle, 0, Qt::AlignHCenter);
    layout->addLayout(sheetHeader(this, day));
    layout->addWidget(new ui::Divider);
    if (day.items.isEmpty()) { // a day's lines are not part of the ledger reply: no zero totals for them
        // The handle and header are already in place, so the empty sheet can still be closed. On
        // this path no breakdownList or breakdownFooter exists to be found by name.
        layout->addWidget(noLinesNote());
        return;
    }
    layout->addLayout(columnHeadings());
    layout->addWidget(new ui::Divider);
    // The stretch gives the list the spare height. As headings and footer sit outside the scroll
    // area, they stay in view while the dishes scroll.
    layout->addWidget(dishLines(day), 1);
    layout->addWidget(totalsFooter(day));
}

} // namespace dinevo
