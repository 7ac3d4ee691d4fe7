/*
 * Builds the visible parts of the bill sheet from _bill and the sheet's flags. _buildBody stacks
 * the close row, a failure banner if needed, the header, the info strip, the lines and the totals
 * in one scroll area, and _buildBottomBar makes the buttons that stay below it. The widgets are
 * not updated in place: _redraw throws them away and calls the builders again, and handlers
 * therefore capture the values they were built with. _buildLineRow and _buildSummary also record
 * their texts in _lineTexts and _summaryTexts, so they count on _redraw having cleared both lists.
 */
#include "restaurant/views/billing/order_bill_sheet.h"

#include "platform/formatting.h"
#include "platform/money.h"
#include "platform/notices.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/models/json_reader.h"
#include "restaurant/views/billing/billing_support.h"
#include "thermal_printer/restaurant_thermal_printer.h"
#include "widgets/spinner_ring.h"
#include "widgets/ui/box_looks.h"
#include "widgets/ui/button.h"
#include "widgets/ui/dialog_card.h"
#include "widgets/ui/divider.h"
#include "widgets/ui/icon_button.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/list_states.h"
#include "widgets/ui/looks.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/scroll_area.h"
#include "widgets/ui/surface.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

// The bill sheet's sections, each built as the sheet shows it from top to
// bottom, and the rows and buttons they are made of.

namespace dinevo {

namespace {

using R = JsonReader;

constexpr QRgb kDark = Theme::kSlate900;
constexpr QRgb kAmberInk = Theme::kAmber600;
constexpr QRgb kGreenLink = Theme::kEmerald700;
constexpr QRgb kGreenDark = Theme::kEmerald600;
constexpr QRgb kGrey = Theme::kSlate400;
constexpr QRgb kBlue = Theme::kBlue500;

// The text of a present value, none when missing or null.
std::optional<QString> textOf(const Json &object, std::string_view key)
{
    return R::text(R::get(object, key));
}

QLabel *textLabel(const QString &text, const QFont &font, QRgb color)
{
    return billing::label(text, font, color);
}

// The lines box's column head: a fill whose top corners follow the box's.
class TopRoundedBox : public QFrame {
public:
    // The radius should fit inside the outline of the box around it; _buildLinesBox passes 9 and
    // keeps a margin of 1.
    TopRoundedBox(const QColor &fill, qreal radius) : _fill(fill), _radius(radius) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Joins a rounded rectangle with a plain one that starts one radius lower. With a height
        // of 40 and a radius of 9 the plain one covers y = 9 to 40, so only the two top corners
        // stay round.
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        const QRectF r(rect());
        path.addRoundedRect(r, _radius, _radius);
        path.addRect(r.adjusted(0, _radius, 0, 0)); // square bottom corners
        // The two shapes overlap, and the default odd-even rule would leave the overlap unfilled.
        // The rule has to be set before simplified(), which merges the shapes by it.
        path.setFillRule(Qt::WindingFill);
        p.fillPath(path.simplified(), _fill);
    }

private:
    QColor _fill;
    qreal _radius;
};

// The lines box's four columns: name, quantity, price, amount.
void columns(QHBoxLayout *row, const QList<QWidget *> &cells)
{
    // Shares of the free width, nine in all: 405 pixels split into 180, 45, 90 and 90. The array
    // has four entries, so a caller may pass at most four cells.
    const int stretches[] = {4, 1, 2, 2};
    for (int i = 0; i < cells.size(); ++i) {
        cells[i]->setMinimumWidth(0);
        // Ignored keeps a cell's text out of the width calculation, so the stretches alone decide.
        // Otherwise a long item name would widen its column in one row, and the rows would no
        // longer line up with the head.
        cells[i]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        row->addWidget(cells[i], stretches[i]);
    }
}

} // namespace

// ---- Sections ------------------------------------------------------------------------------

// The scrolling part: close, the note of a failed load, and the order from its header to its totals.
QScrollArea *OrderBillSheet::_buildBody()
{
    auto *scroll = new QScrollArea;
    // _redraw finds the old area by this name to carry the scroll position over; with another name
    // here each redraw would jump to the top.
    scroll->setObjectName(QStringLiteral("billScroll"));
    // The content takes the viewport's width, so names wrap instead of running out sideways, where
    // there is no scroll bar.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Theme::enableDragScroll(scroll);
    auto *list = new QWidget;
    auto *v = new QVBoxLayout(list);
    v->setContentsMargins(24, 24, 24, 16);
    v->setSpacing(16);

    v->addLayout(_buildCloseRow());
    // Reached with a failure only when there is a detail or at least one line, because _redraw
    // shows the full failure page otherwise.
    if (_loadFailure)
        // What the sheet shows comes from an earlier load or from what this
        // terminal holds: the newest load failed.
        v->addWidget(ui::staleBanner({.name = QStringLiteral("billLoadFailed"),
                                      .text = QStringLiteral("Could not load this order (%1): showing what this "
                                                             "terminal knows of it")
                                                  .arg(*_loadFailure),
                                      .actionText = QStringLiteral("Retry"),
                                      .actionName = QStringLiteral("billLoadRetry"),
                                      .onAction = [this] { fetchDetails(); }}));

    v->addLayout(_buildHeader());
    v->addWidget(_buildInfoStrip());
    // Read once, so the lines box and the item count in the summary come from the same list.
    const QList<BillLine> lines = items();
    v->addWidget(_buildLinesBox(lines));
    v->addWidget(_buildSummary(lines.size()));
    // Takes up the spare height, so a short bill stays together at the top.
    v->addStretch(1);
    scroll->setWidget(list);
    // Comes after setWidget, because setWidget turns on the content's background filling, which
    // would undo the transparency.
    ui::setTransparent(scroll);
    return scroll;
}

// Order number and KOTs on the left, type and time on the right.
QHBoxLayout *OrderBillSheet::_buildHeader()
{
    auto *header = new QHBoxLayout;
    header->setSpacing(12);
    auto *left = new QVBoxLayout;
    left->setSpacing(6);
    auto *number = textLabel(QStringLiteral("Order #") + orderNumber(), ui::font(ui::TextRole::display), kDark);
    number->setObjectName(QStringLiteral("billOrderNumber"));
    // The number may come from the opener and be long; wrapping keeps it from pushing the type and
    // time out of the panel.
    number->setWordWrap(true);
    left->addWidget(number);
    // The badge needs the loaded detail, so it is absent when the sheet shows only what the opener
    // gave. A missing, null or blank text gives no badge either.
    if (_bill.detail)
        if (const auto kots = textOf(_bill.detail->json(), "all_kot_numbers"); kots && !kots->trimmed().isEmpty()) {
            auto *badge = new PaintedLabel(kotNumbersLabel(*kots),
                                           {.fill = Theme::color(kAmberInk, 0.15),
                                            .border = Theme::color(kAmberInk, 0.40),
                                            .radius = Theme::kRadiusSmall,
                                            .text = Theme::color(kAmberInk)});
            badge->setObjectName(QStringLiteral("billKotBadge"));
            badge->setFont(ui::font(ui::TextRole::badge, QFont::ExtraBold));
            badge->setContentsMargins(9, 4, 9, 4); // the padding inside the outline
            auto *badgeRow = new QHBoxLayout;
            badgeRow->addWidget(badge);
            // The stretch holds the badge at the width of its text; alone in the column it would
            // be drawn across the whole left side.
            badgeRow->addStretch(1);
            left->addLayout(badgeRow);
        }
    // The left side takes the spare width, so the type and the time keep their own width at the
    // right edge.
    header->addLayout(left, 1);
    auto *right = new QVBoxLayout;
    right->setSpacing(4);
    auto *typeRow = new QHBoxLayout;
    typeRow->setSpacing(6);
    typeRow->addStretch(1);
    const QString type = orderType();
    const QColor typeInk = Theme::color(Theme::kTextBody);
    // Only "delivery" and "pickup" have their own picture; any other type, an unknown one
    // included, gets the cutlery.
    typeRow->addWidget(billing::iconLabel(type == QStringLiteral("delivery") ? ui::pixmap(ui::Glyph::bike, typeInk, 18)
                                          : type == QStringLiteral("pickup") ? ui::pixmap(ui::Glyph::bag, typeInk, 18)
                                                                             : ui::pixmap(ui::Glyph::cutlery, typeInk, 18)));
    auto *typeLabel = textLabel(orderTypeDisplay(), ui::font(ui::TextRole::body, QFont::Bold), kDark);
    typeLabel->setObjectName(QStringLiteral("billOrderType"));
    typeRow->addWidget(typeLabel);
    right->addLayout(typeRow);
    auto *when = textLabel(formattedDateTime(), ui::font(ui::TextRole::badge, QFont::Medium), Theme::kTextSecondary);
    when->setObjectName(QStringLiteral("billDateTime"));
    when->setAlignment(Qt::AlignRight);
    right->addWidget(when);
    header->addLayout(right);
    return header;
}

// Table, customer, waiter and the tags, sideways.
QScrollArea *OrderBillSheet::_buildInfoStrip()
{
    // The chips stand in one row that may be wider than the panel. Both scroll bars are off, so
    // the row is moved by dragging, and the shade tells that more follows.
    auto *stripScroll = new QScrollArea;
    stripScroll->setObjectName(QStringLiteral("billInfoStrip"));
    stripScroll->setFrameShape(QFrame::NoFrame);
    stripScroll->setWidgetResizable(true);
    stripScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    stripScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Theme::enableDragScroll(stripScroll);
    ui::ScrollHint::attach(stripScroll); // the shade where the chips go on
    auto *strip = new QWidget;
    auto *sh = new QHBoxLayout(strip);
    sh->setContentsMargins(0, 2, 0, 2);
    sh->setSpacing(10);
    const QString table = tableDisplay();
    auto *tableButton = new ui::Button(table, ui::ButtonVariant::outline, ui::ButtonSize::small);
    tableButton->setObjectName(QStringLiteral("billTable"));
    tableButton->setIcon(ui::icon(ui::Glyph::diningTable, Theme::color(Theme::kTextBody), 16));
    tableButton->setIconSize(QSize(16, 16));
    // The handler holds its own copy of the text, so the notice names the table that this button
    // shows.
    connect(tableButton, &QPushButton::clicked, this,
            [table] { notice::info(QStringLiteral("Table: ") + table); });
    sh->addWidget(tableButton);
    const auto customer = customerName();
    // Without a customer name the link shows an invitation in place of the name.
    auto *customerLink = new PaintedButton(customer ? *customer : QStringLiteral("+ Add Customer"),
                                           {.radius = Theme::kRadiusSmall, .text = Theme::color(kGreenLink),
                                            .hoverFill = Theme::color(kGreenLink, 0.08)});
    customerLink->setObjectName(QStringLiteral("billCustomer"));
    customerLink->setCursor(Qt::PointingHandCursor);
    QFont linkFont = ui::font(ui::TextRole::tag);
    linkFont.setUnderline(true);
    customerLink->setFont(linkFont);
    connect(customerLink, &QPushButton::clicked, this, [customer] {
        notice::info(QStringLiteral("Customer: ") + customer.value_or(QStringLiteral("Walk-in Guest")));
    });
    sh->addWidget(customerLink);
    sh->addWidget(_buildWaiterChip());
    // Appends straight to the strip, so the order of the calls is the order on screen. Without a
    // glyph the tag is text only.
    auto tag = [&](const QString &text, std::optional<ui::Glyph> glyph) {
        auto *frame = new PaintedBox({.fill = Theme::color(Theme::kFieldFill), .border = Theme::color(Theme::kBorder),
                                      .radius = Theme::kRadiusSmall});
        frame->setObjectName(QStringLiteral("billTag"));
        auto *th = new QHBoxLayout(frame);
        th->setContentsMargins(8, 4, 8, 4);
        th->setSpacing(4);
        if (glyph)
            th->addWidget(billing::iconLabel(ui::pixmap(*glyph, Theme::color(Theme::kTextBody), 14)));
        th->addWidget(textLabel(text, ui::font(ui::TextRole::badge, QFont::ExtraBold, 0.4), Theme::kTextBody));
        sh->addWidget(frame);
    };
    // BILLED appears only when the bill's own rule says so; the POS tag after it does not depend
    // on the order.
    if (_bill.isBilled())
        tag(QStringLiteral("BILLED"), std::nullopt);
    tag(QStringLiteral("POS"), ui::Glyph::posTerminal);
    sh->addStretch(1);
    stripScroll->setWidget(strip);
    ui::setTransparent(stripScroll);
    // A scroll area does not shrink to its content by itself. The height is taken after the last
    // chip was added, so the tallest one counts: a hint of 34 gives a strip of 36.
    stripScroll->setFixedHeight(strip->sizeHint().height() + 2);
    return stripScroll;
}

QWidget *OrderBillSheet::_buildLinesBox(const QList<BillLine> &lines)
{
    auto *box = new PaintedBox({.fill = Theme::color(Theme::kSurface), .border = Theme::color(Theme::kBorder),
                                .radius = Theme::kRadiusControl});
    box->setObjectName(QStringLiteral("billLines"));
    auto *bv = new QVBoxLayout(box);
    // One pixel on each side keeps the head and the rows from painting over the box's outline.
    bv->setContentsMargins(1, 1, 1, 1);
    bv->setSpacing(0);
    auto *head = new TopRoundedBox(Theme::color(Theme::kPageBackground), 9);
    head->setObjectName(QStringLiteral("billLinesHead"));
    auto *hh = new QHBoxLayout(head);
    hh->setContentsMargins(12, 10, 12, 10);
    const QFont headFont = ui::font(ui::TextRole::badge, QFont::ExtraBold, 0.4);
    auto *h1 = textLabel(QStringLiteral("ITEM NAME"), headFont, Theme::kTextSecondary);
    auto *h2 = textLabel(QStringLiteral("QTY"), headFont, Theme::kTextSecondary);
    h2->setAlignment(Qt::AlignCenter);
    auto *h3 = textLabel(QStringLiteral("PRICE"), headFont, Theme::kTextSecondary);
    h3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *h4 = textLabel(QStringLiteral("AMOUNT"), headFont, Theme::kTextSecondary);
    h4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The head passes through the same function as the rows and has the same side margins, which
    // is what keeps the titles over their figures.
    columns(hh, {h1, h2, h3, h4});
    bv->addWidget(head);
    // An empty order still gets the box and its head, with one centred note where the rows would
    // be.
    if (lines.isEmpty()) {
        auto *none = textLabel(QStringLiteral("No items in order"), ui::font(ui::TextRole::label, QFont::Medium), kGrey);
        none->setObjectName(QStringLiteral("billNoItems"));
        none->setAlignment(Qt::AlignCenter);
        none->setContentsMargins(0, 18, 0, 18);
        bv->addWidget(none);
    }
    for (int i = 0; i < lines.size(); ++i) {
        // Dividers go between rows and not before the first, so three lines get two dividers.
        if (i > 0) {
            bv->addWidget(new ui::Divider);
        }
        bv->addWidget(_buildLineRow(lines[i]));
    }
    return box;
}

// One line of the order under the column head.
QWidget *OrderBillSheet::_buildLineRow(const BillLine &line)
{
    // Draws one line and also appends its text to _lineTexts, so building a row twice in one
    // redraw would list it twice.
    auto *row = new QWidget;
    auto *rh = new QHBoxLayout(row);
    rh->setContentsMargins(12, 10, 12, 10);
    auto *nameCell = new QWidget;
    auto *nv = new QVBoxLayout(nameCell);
    nv->setContentsMargins(0, 0, 0, 0);
    nv->setSpacing(2);
    const QString name = OrderBill::variantText(line.value(QStringLiteral("item_name")));
    auto *nameLabel = textLabel(name, ui::font(ui::TextRole::strong), kDark);
    nameLabel->setWordWrap(true);
    nv->addWidget(nameLabel);
    const QVariant variation = line.value(QStringLiteral("variation_name"));
    // A missing variation gives an empty text, and then no second label is added, so the name
    // stands alone in its cell.
    const QString variationText = variation.isValid() ? OrderBill::variantText(variation) : QString();
    if (!variationText.isEmpty())
        nv->addWidget(textLabel(variationText, ui::font(ui::TextRole::badge, QFont::DemiBold), kGreenDark));
    const QString qty = OrderBill::variantText(line.value(QStringLiteral("quantity")));
    auto *qtyLabel = textLabel(qty, ui::font(ui::TextRole::strong), Theme::kTextBody);
    qtyLabel->setAlignment(Qt::AlignCenter);
    const QString price = Money::amount(line.value(QStringLiteral("price")).toDouble());
    auto *priceLabel = textLabel(price, ui::font(ui::TextRole::label, QFont::Medium), Theme::kTextBody);
    priceLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const QString amount = Money::amount(line.value(QStringLiteral("amount")).toDouble());
    auto *amountLabel = textLabel(amount, ui::font(ui::TextRole::label, QFont::ExtraBold), kDark);
    amountLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The cells must be in the order of the head's titles: name, quantity, price, amount.
    columns(rh, {nameCell, qtyLabel, priceLabel, amountLabel});
    // An item without a variation keeps an empty field between two bars, so the quantity is the
    // third field in each text.
    _lineTexts.append(QStringList{name, variationText, qty, price, amount}.join(QLatin1Char('|')));
    return row;
}

// Draws the totals in reading order. The figures come from the bill's own rules; apart from
// halving the tax and its rate, nothing is calculated here.
QWidget *OrderBillSheet::_buildSummary(qsizetype itemCount)
{
    auto *summary = new PaintedBox(ui::tileLook(Theme::color(Theme::kPageBackground)));
    summary->setObjectName(QStringLiteral("billSummary"));
    auto *sv = new QVBoxLayout(summary);
    sv->setContentsMargins(16, 14, 16, 14);
    sv->setSpacing(8);
    // Draws a row and records the same two strings, so the recorded text cannot differ from what
    // is on screen.
    auto summaryRow = [&](const QString &labelText, const QString &value, bool isBold = false) {
        sv->addWidget(_buildSummaryRow(labelText, value, false, isBold));
        _summaryTexts.append(labelText + QLatin1Char('=') + value);
    };
    const double sub = subtotal();
    const double tax = taxAmount();
    const double rate = taxRate();
    // Counts the lines of the bill, not the pieces: one line of 3 and one line of 1 make 2.
    summaryRow(QStringLiteral("Item(s)"), QString::number(itemCount));
    summaryRow(QStringLiteral("Sub Total"), Money::amount(sub));
    // The tax is shown as two halves and their sum. With a rate of 5 the CGST and SGST labels are
    // made from 2.5 and the total's label from 5. A tax of zero or less gives the single 0% row
    // instead.
    if (tax > 0) {
        const QString half = percentLabel(rate / 2);
        // The split of the amount is left to the thermal printer's function, so the sheet has no
        // second rule of its own for dividing an odd paisa.
        const auto [cgst, sgst] = RestaurantThermalPrinter::gstHalves(tax);
        summaryRow(QStringLiteral("CGST (") + half + u')', Money::amount(cgst));
        summaryRow(QStringLiteral("SGST (") + half + u')', Money::amount(sgst));
        summaryRow(QStringLiteral("Total GST (") + percentLabel(rate) + u')', Money::amount(tax));
    } else {
        summaryRow(QStringLiteral("Tax (GST 0%)"), Money::amount(0));
    }
    // Adds 13 to the layout's spacing of 8, which makes a gap of 21 above the total and sets it
    // apart from the rows that lead to it.
    sv->addSpacing(21 - 8);
    summaryRow(QStringLiteral("Total"), Money::amount(total()), true);
    summaryRow(QStringLiteral("Balance Returned"), Money::amount(0));
    return summary;
}

// On the sheet's white, under a rule.
QWidget *OrderBillSheet::_buildBottomBar()
{
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("billBottomBar"));
    auto *barOuter = new QVBoxLayout(bar);
    barOuter->setContentsMargins(0, 0, 0, 0);
    barOuter->setSpacing(0);
    // The rule sits in the outer layout, which has no margins, so it runs across the full panel
    // while the buttons below are inset by 24.
    barOuter->addWidget(new ui::Divider);
    auto *barLayout = new QVBoxLayout;
    barOuter->addLayout(barLayout);
    barLayout->setContentsMargins(24, 16, 24, 24);
    barLayout->setSpacing(12);
    // Whether a payment can still be added is decided by the bill's rules at each redraw, so the
    // button can come or go once a new detail is loaded.
    if (showsAddPayment()) {
        auto *add = new ui::Button(QStringLiteral("Add Payment"), ui::ButtonVariant::outline, ui::ButtonSize::large);
        add->setObjectName(QStringLiteral("billAddPayment"));
        add->setFont(ui::font(ui::TextRole::amount));
        // The icon takes its colour from the button's own look, so that it matches the text beside
        // it.
        add->setIcon(ui::icon(ui::Glyph::creditCard, add->look().text, 20));
        add->setIconSize(QSize(20, 20));
        connect(add, &QPushButton::clicked, this, [this] { openPaymentDialog(); });
        barLayout->addWidget(add);
    }
    auto *tiles = new QHBoxLayout;
    tiles->setSpacing(8);
    auto *print = _buildUtilityBtn(Theme::kSurface, ui::pixmap(ui::Glyph::printer, Theme::color(kDark), 20),
                                   QStringLiteral("PRINT"), [this] { printReceipt(); }, kDark, Theme::kBorderStrong, false);
    print->setObjectName(QStringLiteral("billPrint"));
    // The sending flag is read while building. sendWhatsApp redraws after setting it and again
    // after clearing it, which turns this tile into a spinner and back.
    auto *whatsApp = _buildUtilityBtn(kGreenDark, ui::pixmap(ui::Glyph::chat, Theme::color(Theme::kWhite), 20),
                                      QStringLiteral("WhatsApp"), [this] { sendWhatsApp(); }, Theme::kOnPrimary,
                                      std::nullopt, _isSendingWhatsApp);
    whatsApp->setObjectName(QStringLiteral("billWhatsApp"));
    // Equal stretches give both tiles the same width, whatever their labels need.
    tiles->addWidget(print, 1);
    tiles->addWidget(whatsApp, 1);
    barLayout->addLayout(tiles);
    return bar;
}

QWidget *OrderBillSheet::_buildSummaryRow(const QString &label, const QString &value, bool dark, bool isBold)
{
    Q_UNUSED(dark)
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("billSummaryRow"));
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    // The total's word leads its figure; the other rows are captions
    // beside their amounts.
    const QFont labelFont = isBold ? ui::font(ui::TextRole::lead) : ui::font(ui::TextRole::label, QFont::Medium);
    const QFont valueFont = isBold ? ui::font(ui::TextRole::title, QFont::ExtraBold) : ui::font(ui::TextRole::strong);
    h->addWidget(textLabel(label, labelFont, isBold ? kDark : Theme::kTextSecondary));
    h->addStretch(1);
    h->addWidget(textLabel(value, valueFont, kDark));
    return row;
}

QPushButton *OrderBillSheet::_buildUtilityBtn(QRgb background, const QPixmap &icon, const QString &label,
                                                       std::function<void()> onTap, QRgb content,
                                                       std::optional<QRgb> borderColor, bool isLoading)
{
    // The button's own text stays empty because the icon and the label are child widgets, stacked
    // by a layout inside it. Without a border colour the outline is transparent.
    auto *button = new PaintedButton(QString(), {.fill = Theme::color(background),
                                                 .border = borderColor ? Theme::color(*borderColor) : QColor(Qt::transparent),
                                                 .radius = Theme::kRadiusControl});
    // The fixed height keeps the tile from jumping when the icon and label give way to the
    // spinner.
    button->setFixedHeight(52);
    button->setCursor(isLoading ? Qt::ArrowCursor : Qt::PointingHandCursor);
    button->setProperty("loading", isLoading);
    auto *v = new QVBoxLayout(button);
    v->setContentsMargins(4, 6, 4, 6);
    v->setSpacing(3);
    if (isLoading) {
        auto *spinner = new SpinnerRing(Theme::color(Theme::kWhite), 18, 2.2);
        // Lets clicks on the spinner through to the button below; the label further down does the
        // same.
        spinner->setAttribute(Qt::WA_TransparentForMouseEvents);
        v->addWidget(spinner, 0, Qt::AlignCenter);
    } else {
        v->addWidget(billing::iconLabel(icon), 0, Qt::AlignHCenter);
        auto *l = textLabel(label, ui::font(ui::TextRole::caption, QFont::ExtraBold), content);
        l->setAlignment(Qt::AlignCenter);
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        v->addWidget(l);
    }
    // isLoading is the value from the time of building, which is enough because a change of the
    // flag comes with a redraw. While loading, the button stays enabled but a click does nothing.
    connect(button, &QPushButton::clicked, this, [isLoading, onTap = std::move(onTap)] {
        if (!isLoading)
            onTap();
    });
    return button;
}

// Used by the bill's body and by the failure page, so the sheet can be closed from either. The
// stretch pushes the button to the right edge.
QHBoxLayout *OrderBillSheet::_buildCloseRow()
{
    auto *closeRow = new QHBoxLayout;
    closeRow->addStretch(1);
    closeRow->addWidget(ui::closeButton(this, QStringLiteral("billClose"),
                                        {.size = 36, .iconSize = 18, .iconColour = Theme::color(Theme::kTextBody)}));
    return closeRow;
}

QWidget *OrderBillSheet::_buildWaiterChip(bool dark)
{
    Q_UNUSED(dark)
    const QString label = waiterLabel();
    // The different ways of saying that there is no waiter are judged by the bill's rule and drawn
    // alike: the word "Unassigned" with icon and text in grey. A real name gets a blue icon and
    // dark text.
    const bool unassigned = isUnassignedLabel(label);
    auto *chip = new PaintedBox({.fill = Theme::color(Theme::kSurface), .border = Theme::color(Theme::kBorder),
                                 .radius = Theme::kRadiusControl});
    chip->setObjectName(QStringLiteral("billWaiterChip"));
    auto *h = new QHBoxLayout(chip);
    h->setContentsMargins(8, 4, 10, 4);
    h->setSpacing(5);
    h->addWidget(billing::iconLabel(ui::pixmap(ui::Glyph::user, Theme::color(unassigned ? kGrey : kBlue), 16)));
    auto *text = textLabel(unassigned ? QStringLiteral("Unassigned") : label, ui::font(ui::TextRole::tag),
                           unassigned ? kGrey : kDark);
    text->setObjectName(QStringLiteral("billWaiterLabel"));
    h->addWidget(text);
    return chip;
}
} // namespace dinevo
