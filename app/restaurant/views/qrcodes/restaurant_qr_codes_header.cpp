// The QR codes screen's header card: the titles with "Print All", then the
// area pills beside the legend of the table states.
#include "restaurant/views/qrcodes/restaurant_qr_codes_view.h"

#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "widgets/ui/button.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/list_table.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/surface.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace dinevo {

namespace {

QWidget *dot(QRgb color, QWidget *parent, int size = 8)
{
    // A radius of half the side turns the square box into a circle: the default size 8 gives
    // radius 4.
    auto *d = new PaintedBox({.fill = Theme::color(color), .radius = size / 2.0}, parent);
    d->setFixedSize(size, size);
    return d;
}

// The colour of each table state the cards show, with its name.
QWidget *statusLegend(QWidget *header)
{
    auto *legendBox = new QWidget(header);
    legendBox->setObjectName(QStringLiteral("qrLegend"));
    auto *legend = new QHBoxLayout(legendBox);
    legend->setContentsMargins(0, 0, 0, 0);
    legend->setSpacing(6);
    // Three entries cover the four table states, because statusColor() gives billed the same
    // accent as occupied. Taking the colours from there keeps the legend in step with the dots on
    // the cards.
    for (auto [text, color] : {std::pair{QStringLiteral("Available"), RestaurantQRCodesView::statusColor(TableStatus::available)},
                               std::pair{QStringLiteral("Running"), RestaurantQRCodesView::statusColor(TableStatus::occupied)},
                               std::pair{QStringLiteral("Reserved"), RestaurantQRCodesView::statusColor(TableStatus::reserved)}}) {
        legend->addWidget(dot(color, legendBox));
        legend->addWidget(ui::sizedLabel(text, ui::TextRole::caption, QFont::DemiBold, Theme::kTextSecondary, legendBox));
        // This adds to the layout's spacing of 6, so a word stands 12 px from the next entry's dot
        // but 6 px from its own.
        legend->addSpacing(6);
    }
    return legendBox;
}

} // namespace

// Sets _pillRow and _pills on the way, which resizeEvent() and _rebuildHeader() use without a null
// check, so the constructor must call this before its first _rebuild(). pillScroll must not be
// null: it hands back the scroll area, whose position the constructor's revisit handler resets to
// the start.
QWidget *RestaurantQRCodesView::_buildHeader(QScrollArea **pillScroll)
{
    auto *header = ui::borderedBox(16, this);
    header->setObjectName(QStringLiteral("qrHeader"));
    auto *headerColumn = new QVBoxLayout(header);
    headerColumn->setContentsMargins(18, 16, 18, 14);
    headerColumn->setSpacing(12);
    headerColumn->addLayout(_buildTitleRow(header));
    headerColumn->addLayout(_buildAreaPillRow(header, pillScroll));
    return header;
}

QHBoxLayout *RestaurantQRCodesView::_buildTitleRow(QWidget *header)
{
    auto *titleRow = new QHBoxLayout;
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    auto *title = ui::sizedLabel(QStringLiteral("Table QR Codes"), ui::TextRole::banner, Theme::kTextPrimary, header);
    title->setObjectName(QStringLiteral("qrTitle"));
    titles->addWidget(title);
    auto *subtitle = ui::sizedLabel(QStringLiteral("Contactless digital ordering QR codes per table"), ui::TextRole::label, QFont::Medium,
                                   Theme::kTextSecondary, header);
    subtitle->setWordWrap(true);
    titles->addWidget(subtitle);
    titleRow->addLayout(titles, 1);
    auto *printAll = ui::button(QStringLiteral("Print All"),
                                ui::ButtonVariant::primary, std::nullopt, QStringLiteral("printAllButton"));
    printAll->setIcon(ui::icon(ui::Glyph::printer, Theme::color(Theme::kWhite), 16));
    printAll->setMinimumWidth(120);
    // The tables are read at the click through shownTables(), so a selected area limits what is
    // printed, and an empty result gives an error notice.
    connect(printAll, &QPushButton::clicked, this, [this] { _printAll(); });
    titleRow->addWidget(printAll, 0, Qt::AlignTop);
    return titleRow;
}

QBoxLayout *RestaurantQRCodesView::_buildAreaPillRow(QWidget *header, QScrollArea **pillScroll)
{
    // A plain QBoxLayout rather than a QHBoxLayout, since resizeEvent() switches its direction
    // with the screen's width.
    auto *pillRow = new QBoxLayout(QBoxLayout::LeftToRight);
    pillRow->setSpacing(12);
    _pillRow = pillRow;
    auto *scroll = new QScrollArea(header);
    scroll->setObjectName(QStringLiteral("areaPillScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The pill box fills the viewport when there is room and keeps its minimum width when there is
    // not, which leaves the overflow to scroll.
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A hidden bar still holds the scroll position, so dragging and the reset to 0 on a revisit
    // work without it taking any of the 38 px height.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFixedHeight(38);
    ui::setTransparent(scroll);
    Theme::enableDragScroll(scroll);
    _pills = new QWidget;
    _pills->setObjectName(QStringLiteral("areaPills"));
    _pills->setAttribute(Qt::WA_TranslucentBackground);
    // Left empty here: _rebuildHeader() fills it and casts _pills->layout() to QHBoxLayout, so the
    // layout type must change in both places. It is installed before setWidget(), as QScrollArea
    // requires, and setWidget() then takes ownership of the parentless box.
    auto *pillsLayout = new QHBoxLayout(_pills);
    pillsLayout->setContentsMargins(0, 0, 0, 0);
    pillsLayout->setSpacing(8);
    scroll->setWidget(_pills);
    pillRow->addWidget(scroll, 1);
    // With no stretch the legend keeps its own width beside the pills, and AlignLeft holds it to
    // the left edge when the row is stacked.
    pillRow->addWidget(statusLegend(header), 0, Qt::AlignVCenter | Qt::AlignLeft);
    *pillScroll = scroll;
    return pillRow;
}

} // namespace dinevo
