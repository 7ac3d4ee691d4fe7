/*
 * Lays out one order as a single column of panels inside an overlay card. The constructor turns
 * the order and the session into display strings once, then passes those, the order and the dark
 * flag to helpers that either return a panel for it to add or append to the column themselves. No
 * widget is kept in a member for later updates, so showing a changed order takes a new dialog. Two
 * of the three buttons reject the dialog; the print button accepts it first and then runs the
 * function the caller supplied.
 */
#include "restaurant/views/dashboard/dashboard_order_detail_dialog.h"

#include "platform/money.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/views/dashboard/restaurant_dashboard_view.h"
#include "restaurant/views/dashboard/restaurant_dashboard_widgets.h"
#include "widgets/ui/colour_pill.h"
#include "widgets/elided_label.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/button.h"
#include "widgets/ui/surface.h"
#include "widgets/ui/looks.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace dinevo {

using namespace detail;

// Qualified with detail:: because the header declares it for use outside this file. A qualified
// definition has to match that declaration, so changing the signature here alone fails to compile
// instead of quietly adding an overload.
QColor detail::panelTone(bool dark)
{
    return dark ? QColor(Theme::kSlate900) : QColor(Theme::kSlate50);
}
QColor detail::borderTone(bool dark)
{
    return dark ? QColor(Theme::kSlate700) : QColor(Theme::kBorder);
}

QWidget *DashboardOrderDetailDialog::_buildDetailField(ui::Glyph glyph, bool dark, const QString &label,
                                                     const QString &value)
{
    // The field has no parent here; it gets one when fieldRow puts it in a layout. All six fields
    // share one object name, so the caption is also stored as the "label" property to tell them
    // apart.
    auto *field = new QWidget;
    field->setObjectName(QStringLiteral("detailField"));
    field->setProperty("label", label);
    auto *row = new QHBoxLayout(field);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // The glyph is pinned to the top so it stays level with the caption, and the text column takes
    // all the remaining width through its stretch of 1.
    row->addWidget(glyphLabel(glyph, mutedTone(dark), 16), 0, Qt::AlignTop);
    auto *col = new QVBoxLayout;
    col->setSpacing(2);
    col->addWidget(ui::sizedLabel(label, ui::TextRole::micro, QFont::Bold, mutedTone(dark).rgba()));
    auto *valueLabel = ui::sizedLabel(value, ui::TextRole::strong, textTone(dark).rgba());
    valueLabel->setObjectName(QStringLiteral("detailValue"));
    col->addWidget(new SidewaysStrip(valueLabel));
    row->addLayout(col, 1);
    return field;
}

namespace {

// Callers put their own layout in the returned panel, and its margins add to the 1 px set here: a
// layout margin of 12 starts the content 13 px from the panel's edge, clear of the painted
// outline.
QFrame *borderedPanel(bool dark, const QString &name)
{
    auto *panel = new PaintedBox({.fill = panelTone(dark), .border = borderTone(dark), .radius = Theme::kRadiusLarge});
    panel->setObjectName(name);
    panel->setContentsMargins(1, 1, 1, 1); // the outline's width
    return panel;
}

// A separator is a filled box in the border tone. Only its height is fixed, so the layout it is
// added to decides how long it is.
QWidget *hLine(bool dark)
{
    auto *line = new PaintedBox({.fill = borderTone(dark)});
    line->setFixedHeight(1);
    return line;
}

} // namespace
namespace {

// Returned by value so the constructor can pass the options to OverlayDialog in its initialiser
// list, before the dialog's own body runs. Card widths are given as a range of 300 to 440 px.
OverlayDialog::Options detailOptions()
{
    OverlayDialog::Options options;
    options.maxCardWidth = 440;
    options.minCardWidth = 300;
    options.radius = Theme::kRadiusPanel;
    return options;
}

} // namespace

namespace {

// The receipt mark, the restaurant's name over "ORDER DETAILS" and the
// close cross, which is returned.
QPushButton *addDetailHeader(QVBoxLayout *col, const OrderDetailTexts &t, bool dark)
{
    auto *header = new QHBoxLayout;
    header->setSpacing(10);
    auto *mark = new PaintedLabel(QString(), {.brandFill = true, .radius = Theme::kRadiusMedium});
    mark->setFixedSize(42, 42);
    mark->setAlignment(Qt::AlignCenter);
    mark->setPixmap(ui::pixmap(ui::Glyph::receipt, Theme::color(Theme::kWhite), 22));
    header->addWidget(mark);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(1);
    auto *name = new ElidedLabel(t.restaurantName);
    name->setObjectName(QStringLiteral("detailRestaurant"));
    name->setFont(ui::font(ui::TextRole::lead));
    name->setColor(textTone(dark));
    titles->addWidget(name);
    titles->addWidget(ui::sizedLabel(QStringLiteral("ORDER DETAILS"), ui::TextRole::badge, mutedTone(dark).rgba()));
    // The titles take the stretch, so the mark and the close cross keep their fixed sizes at the
    // two ends however long the restaurant's name is.
    header->addLayout(titles, 1);
    auto *closeCross = new PaintedButton(QString(), {.fill = Theme::color(dark ? Theme::kSlate700 : Theme::kSlate100),
                                                     .radius = Theme::kRadiusRound});
    closeCross->setObjectName(QStringLiteral("detailCloseCross"));
    closeCross->setFixedSize(34, 34);
    closeCross->setCursor(Qt::PointingHandCursor);
    closeCross->setIcon(QIcon(ui::pixmap(ui::Glyph::errorCircle, mutedTone(dark), 18)));
    closeCross->setIconSize(QSize(18, 18));
    header->addWidget(closeCross, 0, Qt::AlignTop);
    col->addLayout(header);
    return closeCross;
}

// The order's number with its type and status pills, sideways.
QFrame *orderStrip(const RestaurantOrder &order, const OrderDetailTexts &t, bool dark)
{
    QFrame *strip = borderedPanel(dark, QStringLiteral("detailOrderStrip"));
    auto *stripRowHolder = new QWidget;
    // The pills need a widget around them, since SidewaysStrip is given a widget and not a layout.
    // The holder leaves its background unpainted so the panel's tone shows behind the pills.
    stripRowHolder->setAttribute(Qt::WA_TranslucentBackground);
    auto *stripRow = new QHBoxLayout(stripRowHolder);
    stripRow->setContentsMargins(0, 0, 0, 0);
    stripRow->setSpacing(6);
    auto *orderLabel = ui::sizedLabel(QStringLiteral("Order ") + order.orderNumber, ui::TextRole::body, QFont::ExtraBold, textTone(dark).rgba());
    orderLabel->setObjectName(QStringLiteral("detailOrderNumber"));
    stripRow->addWidget(orderLabel);
    // The pills share the object name "dashPill" with pills elsewhere on the dashboard, so the
    // "detailPill" property says which one this is. The name goes through fromLatin1 and must
    // therefore stay plain Latin-1 text.
    const auto stripPill = [&](const QString &text, QRgb colour, const char *name) {
        auto *p = ui::glyphPill(text, ui::TextRole::micro, {.text = Theme::color(Theme::kWhite), .fill = QColor(colour)});
        p->setObjectName(QStringLiteral("dashPill"));
        p->setProperty("detailPill", QString::fromLatin1(name));
        stripRow->addWidget(p);
    };
    stripPill(t.typeLabel, Theme::kBrandDark, "type");
    // Both status words are upper-cased here, while the type label is shown as it comes. Fill
    // colours are fixed for each pill and do not depend on the status.
    stripPill(t.orderStatusWord.toUpper(), Theme::kEmerald500, "orderStatus");
    stripPill(t.statusWord.toUpper(), Theme::kAmber500, "status");
    stripRow->addStretch(1);
    auto *stripLayout = new QVBoxLayout(strip);
    stripLayout->setContentsMargins(12, 9, 12, 9);
    stripLayout->addWidget(new SidewaysStrip(stripRowHolder));
    return strip;
}

// "ITEMS BREAKDOWN": each line's quantity, name and total in a scroll of at
// most 180 px, then the subtotal and tax when the order is taxed.
void addItemsSection(QVBoxLayout *col, const RestaurantOrder &order, bool dark)
{
    col->addWidget(ui::sizedLabel(QStringLiteral("ITEMS BREAKDOWN"), ui::TextRole::badge, mutedTone(dark).rgba()));
    auto *list = new QWidget;
    list->setObjectName(QStringLiteral("detailItems"));
    auto *l = new QVBoxLayout(list);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(6);
    for (const auto &line : order.items) {
        auto *row = new QWidget;
        row->setObjectName(QStringLiteral("detailItemRow"));
        auto *r = new QHBoxLayout(row);
        r->setContentsMargins(0, 0, 0, 0);
        r->setSpacing(10);
        // The name is substituted last, so a "%1" inside a dish name is left as text and not taken
        // for a placeholder. A quantity of 2 and the name "Soup" give "2x Soup".
        auto *lineName = ui::sizedLabel(QStringLiteral("%1x %2").arg(line.quantity).arg(line.menuItem.name), ui::TextRole::label, textTone(dark).rgba());
        lineName->setObjectName(QStringLiteral("detailItemName"));
        r->addWidget(new SidewaysStrip(lineName), 1);
        // The order's type is passed in because the line's price is asked for by type; leaving the
        // two out of step would show totals for another kind of order.
        auto *lineTotal = ui::sizedLabel(Money::amount(line.totalPrice(order.orderType)), ui::TextRole::strong, textTone(dark).rgba());
        lineTotal->setObjectName(QStringLiteral("detailItemTotal"));
        r->addWidget(lineTotal);
        l->addWidget(row);
    }
    l->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("detailItemsScroll"));
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(list);
    ui::setTransparent(scroll);
    Theme::enableDragScroll(scroll);
    // Must follow the loop, because the size hint counts the rows already added. With rows of 20
    // px and gaps of 6, three rows ask for 72 px and get exactly that, while ten ask for 254 and
    // are held to 180, the rest being reached by scrolling.
    scroll->setFixedHeight(qMin(180, list->sizeHint().height()));
    col->addWidget(scroll);
    // With no tax the separator, subtotal and tax rows are all left out. The lambda captures by
    // reference, which is fine only while it is called inside this block.
    if (order.taxAmount > 0) {
        const auto moneyRow = [&](const QString &label, double amount, const char *name) {
            auto *row = new QHBoxLayout;
            row->addWidget(ui::sizedLabel(label, ui::TextRole::label, QFont::Medium, mutedTone(dark).rgba()));
            row->addStretch(1);
            auto *value = ui::sizedLabel(Money::amount(amount), ui::TextRole::strong, textTone(dark).rgba());
            value->setObjectName(QString::fromLatin1(name));
            row->addWidget(value);
            col->addLayout(row);
        };
        col->addWidget(hLine(dark));
        moneyRow(QStringLiteral("Subtotal"), order.subtotal, "detailSubtotal");
        moneyRow(QStringLiteral("Tax"), order.taxAmount, "detailTax");
    }
}

// "TOTAL AMOUNT" over the item count, beside the total.
QFrame *totalPanel(const RestaurantOrder &order, const OrderDetailTexts &t, bool dark)
{
    QFrame *totalPanel = borderedPanel(dark, QStringLiteral("detailTotalPanel"));
    auto *tp = new QHBoxLayout(totalPanel);
    tp->setContentsMargins(14, 12, 14, 12);
    auto *tl = new QVBoxLayout;
    tl->setSpacing(2);
    tl->addWidget(ui::sizedLabel(QStringLiteral("TOTAL AMOUNT"), ui::TextRole::badge, textTone(dark).rgba()));
    auto *netBill = ui::sizedLabel(t.items + QStringLiteral(" • Net Bill"), ui::TextRole::badge, QFont::Medium,
                              mutedTone(dark).rgba());
    netBill->setObjectName(QStringLiteral("detailNetBill"));
    tl->addWidget(netBill);
    tp->addLayout(tl, 1);
    // The total is the order's stored figure and is not added up again from the subtotal and tax
    // rows, so those rows have to agree with it in the order itself.
    auto *totalLabel = ui::sizedLabel(Money::amount(order.total), ui::TextRole::display, textTone(dark).rgba());
    totalLabel->setObjectName(QStringLiteral("detailTotal"));
    tp->addWidget(totalLabel);
    return totalPanel;
}

} // namespace

// The customer, table, guests, waiter, time and item count, two a row.
QFrame *DashboardOrderDetailDialog::_buildDetails(const detail::OrderDetailTexts &t, bool dark)
{
    QFrame *details = borderedPanel(dark, QStringLiteral("detailFields"));
    auto *d = new QVBoxLayout(details);
    d->setContentsMargins(12, 10, 12, 10);
    d->setSpacing(8);
    // Equal stretches give both fields half the row whatever their text, which keeps the two
    // columns aligned from one row to the next.
    const auto fieldRow = [&](QWidget *a, QWidget *b) {
        auto *row = new QHBoxLayout;
        row->setSpacing(12);
        row->addWidget(a, 1);
        row->addWidget(b, 1);
        d->addLayout(row);
    };
    fieldRow(_buildDetailField(ui::Glyph::user, dark, QStringLiteral("CUSTOMER"), t.customer),
             _buildDetailField(ui::Glyph::diningTable, dark, QStringLiteral("TABLE CODE"), t.table));
    d->addWidget(hLine(dark));
    fieldRow(_buildDetailField(ui::Glyph::users, dark, QStringLiteral("GUESTS (PAX)"), t.guests),
             _buildDetailField(ui::Glyph::idBadge, dark, QStringLiteral("WAITER"), t.waiter));
    d->addWidget(hLine(dark));
    fieldRow(_buildDetailField(ui::Glyph::clock, dark, QStringLiteral("DATE & TIME"), t.dateLine),
             _buildDetailField(ui::Glyph::basket, dark, QStringLiteral("TOTAL ITEMS"), t.items));
    return details;
}

DashboardOrderDetailDialog::DashboardOrderDetailDialog(QWidget *context, const SessionStore &session,
                                                       const RestaurantOrder &order, bool dark,
                                                       std::function<void()> printReceipt)
    : OverlayDialog(context, detailOptions()), _printReceipt(std::move(printReceipt))
{
    // These strings are needed only while the widgets are built. The session is used here and not
    // stored, so it need not outlive the constructor on this dialog's account.
    const OrderDetailTexts t = orderDetailTexts(order, &session);
    setObjectName(QStringLiteral("dashboardOrderDetail"));

    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("orderDetailContent"));
    auto *col = new QVBoxLayout(content);
    col->setContentsMargins(18, 18, 18, 18);
    col->setSpacing(12);

    // Each step appends to the same column, so the order of these calls is the order on screen.
    // The cross is handed back because its click is connected further down, with the other
    // buttons.
    QPushButton *closeCross = addDetailHeader(col, t, dark);
    col->addWidget(orderStrip(order, t, dark));
    col->addWidget(_buildDetails(t, dark));
    // An order without items skips the heading and list altogether, leaving the total panel
    // directly below the details.
    if (!order.items.isEmpty())
        addItemsSection(col, order, dark);
    col->addWidget(totalPanel(order, t, dark));

    // buttons
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    auto *close = new ui::Button(QStringLiteral("Close"), ui::ButtonVariant::outline, ui::ButtonSize::large);
    close->setObjectName(QStringLiteral("detailClose"));
    buttons->addWidget(close, 1);
    auto *print = new ui::Button(QStringLiteral("Print Receipt"), ui::ButtonVariant::brand);
    print->setGlyph(ui::Glyph::receipt);
    print->setFixedHeight(ui::buttonHeight(ui::ButtonSize::large));
    print->setObjectName(QStringLiteral("detailPrintReceipt"));
    buttons->addWidget(print, 1);
    col->addLayout(buttons);

    // the content scrolls when taller than the room
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("detailScroll"));
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    ui::setTransparent(scroll);
    Theme::enableDragScroll(scroll);
    // The content brings its own 18 px margins, so the card's are dropped; this also lets the
    // scroll area reach the card's edges.
    cardLayout()->setContentsMargins(0, 0, 0, 0);
    cardLayout()->addWidget(scroll);
    // Leaves 60 px of the parent's height free, or assumes 700 px when there is no parent. Content
    // of 900 px in an 800 px parent gets a minimum of 740, content of 400 gets 400, and a 150 px
    // parent would leave 90, which is raised to 120. The size hint is right only once the buttons
    // are in the column.
    const int room = parentWidget() ? parentWidget()->height() - 60 : 700;
    scroll->setMinimumHeight(qMax(120, qMin(content->sizeHint().height(), room)));

    connect(closeCross, &QPushButton::clicked, this, [this] { reject(); });
    connect(close, &QPushButton::clicked, this, [this] { reject(); });
    // The dialog is accepted before the callback runs, so printing does not start with the dialog
    // still open. The member is read after accept(), so this object has to survive that call. An
    // empty function is allowed and simply closes the dialog.
    connect(print, &QPushButton::clicked, this, [this] {
        accept();
        if (_printReceipt)
            _printReceipt();
    });
}

} // namespace dinevo
