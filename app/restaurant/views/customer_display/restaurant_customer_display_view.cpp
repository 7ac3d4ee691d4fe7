/*
 * Shows the guest the running cart with its bill summary, or a payment page with a QR picture, in
 * a two-page stack switched by setMode. Changes in the POS and outlet stores schedule a cart
 * rebuild, which turns the cart, or demo lines when it is empty, into CartLine values. Those fill
 * recycled rows in a virtual grid, while the summary panel is replaced as a whole. The cart page's
 * frame is built anew only when the demo state or the wide layout changes; the payment page is
 * built once. _lines is shared between the rebuild and the grid's callbacks, so both must stay in
 * step.
 */
#include "restaurant/views/customer_display/restaurant_customer_display_view.h"

#include "platform/money.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/controllers/stores/pos_store.h"
#include "restaurant/controllers/stores/outlet_store.h"
#include "widgets/ui/choice.h"
#include "widgets/ui/looks.h"
#include "widgets/ui/box_looks.h"
#include "widgets/ui/flow_layout.h"
#include "widgets/ui/icons.h"
#include "restaurant/views/orders/live_parts.h"
#include "thermal_printer/restaurant_thermal_printer.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/virtual_card_grid.h"
#include "widgets/ui/button.h"
#include "widgets/ui/clear_layout.h"
#include "widgets/ui/divider.h"
#include "widgets/soft_shadow.h"
#include "widgets/ui/scroll_area.h"

#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace dinevo {

namespace {

constexpr QRgb kInk = Theme::kBrandDark;
constexpr QRgb kGrey = Theme::kSlate400;
constexpr QRgb kPromoGreen = Theme::kEmerald600;

QWidget *rule(QWidget *parent = nullptr)
{
    return new ui::Divider(Qt::Horizontal, parent);
}

// A rounded green pill with a dot and "LIVE".
class LiveBadge : public PaintedBox {
public:
    // The badge is static: it reads no store, so it looks the same in both modes and over demo
    // lines.
    explicit LiveBadge(QWidget *parent = nullptr)
        : PaintedBox({.fill = Theme::color(Theme::kEmerald50), .border = Theme::color(Theme::kEmerald200), .radius = Theme::kRadiusRound},
                     parent)
    {
        setObjectName(QStringLiteral("LiveBadge"));
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(9, 3, 10, 3);
        row->setSpacing(5);
        auto *dot = new PaintedBox(ui::dotLook(Theme::color(Theme::kSuccess)), this);
        dot->setFixedSize(7, 7);
        row->addWidget(dot);
        row->addWidget(ui::sizedLabel(QStringLiteral("LIVE"), ui::TextRole::badge, QFont::ExtraBold, Theme::kEmerald700, this));
    }
};

// A tab of the mode switcher.
class ModeTab : public ui::ChoiceButton {
public:
    // The tab does not select itself when clicked; the view calls setSelected on both tabs after a
    // mode change. The call at the end of the constructor gives the icon, font and minimum width
    // their first values, so it must come after the labels exist.
    ModeTab(ui::Glyph icon, const QString &label, QWidget *parent)
        : ui::ChoiceButton(ui::ChoiceVariant::segment, parent), _iconKind(icon)
    {
        setFixedHeight(34);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(12, 0, 14, 0);
        row->setSpacing(6);
        _icon = new QLabel(this);
        _label = new QLabel(label, this);
        _label->setObjectName(QStringLiteral("ModeTabLabel"));
        row->addWidget(_icon);
        row->addWidget(_label);
        setProperty("tabLabel", label);
        setSelected(false);
    }
    // Applies the whole look for one state, so it can be called repeatedly with the same value.
    // The state is also kept as a dynamic property beside the one given to ChoiceButton.
    void setSelected(bool selected)
    {
        setProperty("selected", selected);
        _icon->setPixmap(ui::pixmap(_iconKind, Theme::color(selected ? Theme::kPrimary : kGrey), 15));
        _label->setFont(ui::font(ui::TextRole::label, selected ? QFont::ExtraBold : QFont::DemiBold));
        setTextColor(_label, Theme::color(selected ? kInk : kGrey));
        setChosen(selected);
        if (selected) {
            castSoftShadow(this, {.radius = Theme::kRadiusControl, .blur = 10, .dy = 2, .colour = Theme::color(Theme::kSlate900, 30 / 255.0)});
        } else {
            dropSoftShadow(this);
        }
        // Measured after the font is set, because the selected ExtraBold text is wider than the
        // DemiBold one. The 50 covers the margins of 12 and 14, the spacing of 6 and the 15 px
        // icon, 47 together, and leaves 3 px over.
        setMinimumWidth(_label->sizeHint().width() + 50);
    }

private:
    ui::Glyph _iconKind;
    QLabel *_icon;
    QLabel *_label;
};

// A label in a colour on the colour at 8 %, bordered at 20 %.
QLabel *chip(const QString &text, QRgb colour, const QString &name)
{
    // Created without a parent; the layout the caller adds it to gives it one. The fast path of
    // the cart rebuild later finds the order type chip by the name passed here.
    auto *label = new PaintedLabel(text, {.fill = Theme::color(colour, 0.08), .border = Theme::color(colour, 0.2),
                                          .radius = Theme::kRadiusSmall, .text = Theme::color(colour)});
    label->setObjectName(name);
    label->setFont(ui::font(ui::TextRole::badge, QFont::ExtraBold));
    label->setContentsMargins(10, 4, 10, 4); // the padding inside the outline
    return label;
}

// One line of the list: quantity square; name, variation pill, modifier
// pills and note; line total and unit price. Pills are reused by position.
class CartItemRow : public QWidget {
public:
    // Creates the fixed parts empty, in three columns: quantity, texts, amounts. Nothing is
    // readable until bind fills them, and the modifier pills are first made there. The middle
    // column alone has a stretch factor, so it takes the spare width and long names wrap inside
    // it.
    explicit CartItemRow(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("CartItemRow"));
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 12, 0, 12);
        row->setSpacing(14);
        _qty = new PaintedLabel(QString(), {.fill = Theme::color(Theme::kSeed, 0.08), .radius = Theme::kRadiusMedium,
                                            .text = Theme::color(Theme::kSeed)},
                                this);
        _qty->setObjectName(QStringLiteral("CartItemQty"));
        _qty->setFixedSize(42, 42);
        _qty->setAlignment(Qt::AlignCenter);
        _qty->setFont(ui::font(ui::TextRole::body, QFont::ExtraBold));
        // Aligned to the top so that the square stays beside the name when modifiers or a note
        // make the row taller.
        row->addWidget(_qty, 0, Qt::AlignTop);

        auto *middle = new QVBoxLayout;
        middle->setSpacing(5);
        auto *nameRow = new QHBoxLayout;
        nameRow->setSpacing(8);
        _name = ui::sizedLabel(QString(), ui::TextRole::amount, kInk, this);
        _name->setObjectName(QStringLiteral("CartItemName"));
        _name->setWordWrap(true);
        nameRow->addWidget(_name);
        _variation = new PaintedLabel(QString(), {.fill = Theme::color(Theme::kSlate100), .radius = Theme::kRadiusTag,
                                                  .text = Theme::color(Theme::kTextSecondary)},
                                      this);
        _variation->setObjectName(QStringLiteral("CartItemVariation"));
        _variation->setFont(ui::font(ui::TextRole::badge));
        _variation->setContentsMargins(10, 2, 10, 2);
        nameRow->addWidget(_variation);
        nameRow->addStretch(1);
        middle->addLayout(nameRow);
        // The pills get a container of their own so that bind can hide the whole block; a line
        // without modifiers then takes no height for it.
        _pills = new QWidget(this);
        _pills->setObjectName(QStringLiteral("CartItemModifiers"));
        _flow = new ui::FlowLayout(nullptr, 6, 4); // the pills wrap onto further rows
        _pills->setLayout(_flow);
        middle->addWidget(_pills);
        _note = new QLabel(this);
        _note->setObjectName(QStringLiteral("CartItemNote"));
        QFont font = ui::font(ui::TextRole::caption);
        font.setItalic(true);
        _note->setFont(font);
        _note->setWordWrap(true);
        setTextColor(_note, Theme::color(kGrey));
        middle->addWidget(_note);
        row->addLayout(middle, 1);

        auto *amounts = new QVBoxLayout;
        amounts->setSpacing(3);
        _total = ui::sizedLabel(QString(), ui::TextRole::amount, kInk, this);
        _total->setObjectName(QStringLiteral("CartItemTotal"));
        _total->setAlignment(Qt::AlignRight);
        _unit = ui::sizedLabel(QString(), ui::TextRole::caption, kGrey, this);
        _unit->setObjectName(QStringLiteral("CartItemUnit"));
        _unit->setAlignment(Qt::AlignRight);
        amounts->addWidget(_total);
        amounts->addWidget(_unit);
        amounts->addStretch(1);
        row->addLayout(amounts);
    }

    // Overwrites everything an earlier line may have left, since the grid and the height measuring
    // bind the same row to different lines. Optional parts are hidden rather than cleared: a
    // hidden variation or note may still hold the text of a previous line, so visibility and not
    // text tells whether it applies.
    void bind(const RestaurantCustomerDisplayView::CartLine &line)
    {
        setText(_qty, line.quantityLabel);
        setText(_name, line.name);
        if (line.variation)
            setText(_variation, *line.variation);
        _variation->setVisible(line.variation.has_value());
        // The number of pills only grows. After a line with five modifiers, a line with three
        // keeps five pills, fills the first three and hides the other two, which saves creating
        // widgets while scrolling.
        while (_modifierPills.size() < line.modifiers.size()) {
            auto *pill = new PaintedLabel(QString(), {.fill = Theme::color(Theme::kSlate50), .border = Theme::color(Theme::kBorder),
                                                      .radius = Theme::kRadiusTag, .text = Theme::color(Theme::kTextBody)},
                                          _pills);
            pill->setObjectName(QStringLiteral("CartItemModifier"));
            pill->setFont(ui::font(ui::TextRole::badge, QFont::DemiBold));
            pill->setContentsMargins(11, 2, 11, 2);
            _flow->addWidget(pill);
            _modifierPills.append(pill);
        }
        for (qsizetype i = 0; i < _modifierPills.size(); ++i) {
            if (i < line.modifiers.size())
                setText(_modifierPills[i], QStringLiteral("+ ") + line.modifiers[i]);
            _modifierPills[i]->setVisible(i < line.modifiers.size());
        }
        _pills->setVisible(!line.modifiers.isEmpty());
        // A note that is present but empty counts as no note, so no bare "Note: " appears.
        // guessKey applies the same test, and the two must agree for the estimates to fit.
        const bool note = line.note && !line.note->isEmpty();
        if (note)
            setText(_note, QStringLiteral("Note: ") + *line.note);
        _note->setVisible(note);
        setText(_total, Money::amount(line.lineTotal));
        setText(_unit, Money::amount(line.unitPrice) + QStringLiteral(" each"));
    }

    // What the row's height depends on.
    static QString shapeKey(const RestaurantCustomerDisplayView::CartLine &line)
    {
        return line.quantityLabel + QLatin1Char('\x1f') + line.name + QLatin1Char('\x1f') + line.variation.value_or(QString())
            + QLatin1Char('\x1f') + line.modifiers.join(QLatin1Char('\x1e')) + QLatin1Char('\x1f')
            + (line.note ? QStringLiteral("n") + *line.note : QString()) + QLatin1Char('\x1f')
            + Money::amount(line.lineTotal) + QLatin1Char('\x1f')
            + Money::amount(line.unitPrice);
    }
    // The parts of a line that add rows of their own, not their texts.
    static QString guessKey(const RestaurantCustomerDisplayView::CartLine &line)
    {
        // The first demo line, with a variation, two modifiers and a note, gives "guess 1 2 1";
        // the naan, with one modifier and no note, gives "guess 1 1 0". Both kinds of key go to
        // the same height store, and the word in front, with no \x1f separator, keeps a guess from
        // matching a shapeKey.
        return QStringLiteral("guess %1 %2 %3")
            .arg(int(line.variation.has_value()))
            .arg(line.modifiers.size())
            .arg(int(line.note && !line.note->isEmpty()));
    }

private:
    // Leaves a label alone when its text is the same, so rebinding an unchanged line does not set
    // its labels again.
    static void setText(QLabel *label, const QString &text)
    {
        if (label->text() != text)
            label->setText(text);
    }

    PaintedLabel *_qty;
    QLabel *_name;
    PaintedLabel *_variation;
    QWidget *_pills;
    ui::FlowLayout *_flow;
    // Owned by _pills as child widgets; the list only keeps their order, which matches the order
    // in the flow layout.
    QList<PaintedLabel *> _modifierPills;
    QLabel *_note;
    QLabel *_total;
    QLabel *_unit;
};

// The row has no parent yet and gets one from the layout it is added to. The two labels carry the
// same object names in each row, so a lookup has to go through the row's own name first.
QWidget *summaryRow(const QString &label, const QString &value, const QString &name)
{
    auto *row = new QWidget;
    row->setObjectName(name);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *left = ui::sizedLabel(label, ui::TextRole::body, QFont::Medium, Theme::kTextSecondary, row);
    left->setObjectName(QStringLiteral("SummaryLabel"));
    auto *right = ui::sizedLabel(value, ui::TextRole::body, QFont::Bold, Theme::kTextPrimary, row);
    right->setObjectName(QStringLiteral("SummaryValue"));
    layout->addWidget(left);
    layout->addStretch(1);
    layout->addWidget(right);
    return row;
}

// The QR picture at its size.
class MockQrWidget : public QWidget {
public:
    // The size is fixed and square, as the painter takes its module from the width alone: 175 / 19
    // is about 9.2 px. The dark colour is read once, at construction.
    explicit MockQrWidget(QWidget *parent) : QWidget(parent), _painter(Theme::color(kInk))
    {
        setObjectName(QStringLiteral("PaymentQrPicture"));
        setFixedSize(175, 175);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // The modules fall on fractions of a pixel and have rounded corners, so without
        // antialiasing their edges would look uneven.
        painter.setRenderHint(QPainter::Antialiasing);
        _painter.paint(painter, size());
    }

private:
    MockQrCodePainter _painter;
};

// "Order Summary" under its receipt icon.
QHBoxLayout *summaryHead(QWidget *panel)
{
    // The layout has no parent until the caller adds it to a column, but its labels already belong
    // to the panel.
    auto *head = new QHBoxLayout;
    head->setSpacing(8);
    auto *icon = new QLabel(panel);
    icon->setPixmap(ui::pixmap(ui::Glyph::receipt, Theme::color(Theme::kSeed), 18));
    head->addWidget(icon);
    head->addWidget(ui::sizedLabel(QStringLiteral("Order Summary"), ui::TextRole::amount, kInk, panel));
    head->addStretch(1);
    return head;
}

// "Discount" with its PROMO tag, and the amount taken off.
QWidget *discountRow(double discount, QWidget *panel)
{
    // Expects the discount as a positive amount and negates it for display. The caller leaves the
    // row out when there is nothing to take off, so no zero is handled here.
    auto *row = new QWidget(panel);
    row->setObjectName(QStringLiteral("DiscountRow"));
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(6);
    rowLayout->addWidget(ui::sizedLabel(QStringLiteral("Discount"), ui::TextRole::body, QFont::Medium, Theme::kTextSecondary, row));
    auto *promo = new PaintedLabel(QStringLiteral("PROMO"),
                                   {.fill = Theme::color(kPromoGreen, 0.12), .radius = Theme::kRadiusTag,
                                    .text = Theme::color(kPromoGreen)},
                                   row);
    promo->setObjectName(QStringLiteral("PromoTag"));
    promo->setFont(ui::font(ui::TextRole::micro));
    promo->setContentsMargins(5, 1, 5, 1);
    rowLayout->addWidget(promo);
    rowLayout->addStretch(1);
    auto *value = ui::sizedLabel(Money::amount(-discount), ui::TextRole::body, QFont::Bold, kPromoGreen, row);
    value->setObjectName(QStringLiteral("SummaryValue"));
    rowLayout->addWidget(value);
    return row;
}

// "TOTAL PAYABLE", "Incl. all taxes" and the total, on the brand colour.
QWidget *totalPayableBox(double total, QWidget *panel)
{
    auto *totalBox = new PaintedBox({.brandFill = true, .radius = Theme::kRadiusLarge}, panel);
    totalBox->setObjectName(QStringLiteral("TotalBox"));
    auto *totalRow = new QHBoxLayout(totalBox);
    totalRow->setContentsMargins(16, 14, 16, 14);
    auto *labels = new QVBoxLayout;
    labels->setSpacing(2);
    labels->addWidget(ui::sizedLabel(QStringLiteral("TOTAL PAYABLE"), ui::TextRole::tag, QFont::ExtraBold, Theme::kWhite, totalBox));
    auto *taxes = ui::sizedLabel(QStringLiteral("Incl. all taxes"), ui::TextRole::badge, QFont::Medium, Theme::kWhite, totalBox);
    // sizedLabel takes an opaque colour, so the softer white is set afterwards; swapping the two
    // would lose the 80 % opacity.
    setTextColor(taxes, Theme::color(Theme::kWhite, 0.8));
    labels->addWidget(taxes);
    totalRow->addLayout(labels);
    totalRow->addStretch(1);
    auto *totalValue = ui::sizedLabel(Money::amount(total), ui::TextRole::display, Theme::kWhite, totalBox);
    totalValue->setObjectName(QStringLiteral("TotalValue"));
    totalRow->addWidget(totalValue);
    return totalBox;
}

// The green tick, "Thank You for Visiting!" and the line under it.
void addThankYou(QVBoxLayout *column, QWidget *card)
{
    // A label with the round dot look serves as the disc, and the tick is its pixmap. The fixed 74
    // px square keeps the disc a circle, with the 40 px tick centred in it.
    auto *check = new PaintedLabel(QString(), ui::dotLook(Theme::color(Theme::kGreen100)), card);
    check->setFixedSize(74, 74);
    check->setAlignment(Qt::AlignCenter);
    check->setPixmap(ui::pixmap(ui::Glyph::check, Theme::color(Theme::kSuccess), 40, 2.6));
    column->addWidget(check, 0, Qt::AlignHCenter);
    auto *title = ui::sizedLabel(QStringLiteral("Thank You for Visiting!"), ui::TextRole::display, kInk, card);
    title->setObjectName(QStringLiteral("ThankYouTitle"));
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    auto *subtitle = ui::sizedLabel(QStringLiteral("We hope you enjoyed your experience"), ui::TextRole::body, QFont::Medium,
                                   Theme::kTextSecondary, card);
    subtitle->setAlignment(Qt::AlignCenter);
    column->addWidget(subtitle);
}

// "Amount Due:" and the amount.
QWidget *amountDueBox(double amountDue, QWidget *card)
{
    auto *due = new PaintedBox({.fill = Theme::color(Theme::kSlate50), .border = Theme::color(Theme::kBorder),
                                .radius = Theme::kRadiusMedium},
                               card);
    due->setObjectName(QStringLiteral("AmountDueBox"));
    auto *dueRow = new QHBoxLayout(due);
    dueRow->setContentsMargins(18, 10, 18, 10);
    // The stretches at both ends keep the label and the amount together in the middle, however
    // wide the card is. The two trailing spaces in the label widen the gap before the amount.
    dueRow->addStretch(1);
    auto *dueLabel = ui::sizedLabel(QStringLiteral("Amount Due:  "), ui::TextRole::body, QFont::DemiBold, Theme::kTextSecondary, due);
    dueLabel->setObjectName(QStringLiteral("AmountDueLabel"));
    dueRow->addWidget(dueLabel);
    auto *amount = ui::sizedLabel(Money::amount(amountDue), ui::TextRole::display, kInk, due);
    amount->setObjectName(QStringLiteral("AmountDueValue"));
    dueRow->addWidget(amount);
    dueRow->addStretch(1);
    return due;
}

// The payment QR with "Scan with any UPI App" and the apps' names.
QWidget *upiQrCard(QWidget *card)
{
    // Each part is a child of this card, so the caller only has to place the card itself. The
    // picture is centred at its fixed size, while the texts take the full width and centre within
    // it.
    auto *qrCard = new PaintedBox(ui::boxLook(ui::BoxVariant::card),
                                  card);
    qrCard->setObjectName(QStringLiteral("QrCard"));
    auto *qrColumn = new QVBoxLayout(qrCard);
    qrColumn->setContentsMargins(20, 18, 20, 16);
    qrColumn->setSpacing(8);
    qrColumn->addWidget(new MockQrWidget(qrCard), 0, Qt::AlignHCenter);
    auto *scan = ui::sizedLabel(QStringLiteral("Scan with any UPI App"), ui::TextRole::body, QFont::ExtraBold, kInk, qrCard);
    scan->setAlignment(Qt::AlignCenter);
    qrColumn->addWidget(scan);
    auto *apps = ui::sizedLabel(QStringLiteral("GPay  •  PhonePe  •  Paytm  •  BHIM"), ui::TextRole::caption, QFont::DemiBold,
                               Theme::kTextMuted, qrCard);
    apps->setObjectName(QStringLiteral("UpiApps"));
    apps->setAlignment(Qt::AlignCenter);
    qrColumn->addWidget(apps);
    return qrCard;
}

} // namespace

// ---------------------------------------------------------------------------
// Screen
// ---------------------------------------------------------------------------

const QList<RestaurantCustomerDisplayView::DemoLine> &RestaurantCustomerDisplayView::demoLines()
{
    // Each total is written out and not calculated, so a changed price or quantity needs its total
    // changed too: 4 at 65 is 260. The four totals add up to 1340. The summary reads its own demo
    // constants, so an edit here does not reach it. The list is built on the first call and then
    // shared by reference.
    static const QList<DemoLine> lines{
        {QStringLiteral("Paneer Butter Masala"), 2, 280.0, 560.0, QStringLiteral("Full Bowl"),
         {QStringLiteral("Extra Butter"), QStringLiteral("Spicy")}, QStringLiteral("Less oil please")},
        {QStringLiteral("Garlic Butter Naan"), 4, 65.0, 260.0, QStringLiteral("Crispy"),
         {QStringLiteral("Coriander Topping")}, std::nullopt},
        {QStringLiteral("Royal Dum Biryani"), 1, 340.0, 340.0, QStringLiteral("Family Pack"),
         {QStringLiteral("Extra Raita")}, QStringLiteral("Serve steaming hot")},
        {QStringLiteral("Fresh Lime Soda"), 2, 90.0, 180.0, QStringLiteral("Sweet & Salt"),
         {QStringLiteral("Mint Leaves")}, std::nullopt},
    };
    return lines;
}


// The order matters. The top bar creates the tabs that _refreshModeTabs casts, and the cart page
// must exist with its layout before _buildLiveCartScreen adds content to it. Both pages are made
// up front, so a mode change only switches between them.
RestaurantCustomerDisplayView::RestaurantCustomerDisplayView(PosStore &pos, OutletStore &outlet, QWidget *parent)
    : QWidget(parent), _pos(pos), _outlet(outlet)
{
    setObjectName(QStringLiteral("RestaurantCustomerDisplayView"));
    setAttribute(Qt::WA_TranslucentBackground);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(_buildTopBar());
    _body = new QStackedWidget(this);
    _body->setObjectName(QStringLiteral("CustomerDisplayBody"));
    _cartPage = new QWidget;
    _cartPage->setObjectName(QStringLiteral("CustomerDisplayCart"));
    auto *cartLayout = new QVBoxLayout(_cartPage);
    cartLayout->setContentsMargins(18, 18, 18, 18);
    _billedPage = _buildBilledPaymentScreen();
    _body->addWidget(_cartPage);
    _body->addWidget(_billedPage);
    layout->addWidget(_body, 1);
    layout->addWidget(_buildBottomFooter());

    // One callback serves all the values the cart page depends on: lines, order type, discount,
    // charges and taxes. A value newly shown on that page needs a notifier here as well, or the
    // page would go stale until another one fires. The callback captures the view, so the handles
    // are kept in the view's own list.
    auto follow = [this] { _scheduleCartRebuild(); };
    _notifiers.push_back(_pos.cartItems.addNotifier(follow));
    _notifiers.push_back(_pos.orderType.addNotifier(follow));
    _notifiers.push_back(_pos.discountValue.addNotifier(follow));
    _notifiers.push_back(_pos.discountType.addNotifier(follow));
    _notifiers.push_back(_pos.deliveryFee.addNotifier(follow));
    _notifiers.push_back(_pos.extraCharge.addNotifier(follow));
    _notifiers.push_back(_pos.posTaxes.addNotifier(follow));
    _notifiers.push_back(_outlet.taxRecords.addNotifier(follow));
    // Called directly and not scheduled, so the page has content before the constructor returns.
    _buildLiveCartScreen();
    _refreshModeTabs();
}

RestaurantCustomerDisplayView::~RestaurantCustomerDisplayView() = default;

// Rebuilds only when the width crosses 760 and not on each step of a drag: from 800 to 770 nothing
// happens, at 759 the columns are stacked. Exactly 760 still counts as wide.
void RestaurantCustomerDisplayView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const bool wide = width() >= 760;
    if (wide != _wide) {
        _wide = wide;
        _buildLiveCartScreen();
    }
}

// The single way to change modes, used by the tabs, the summary's button and the payment page's
// button. The tabs and the stack both follow _mode, so it is set before either is refreshed. Only
// "billed" opens the payment page; another value would show the cart page with neither tab
// selected.
void RestaurantCustomerDisplayView::setMode(const QString &mode)
{
    // Choosing the current mode again would otherwise restart the fade and make the page blink.
    if (mode == _mode)
        return;
    _mode = mode;
    _refreshModeTabs();
    QWidget *page = _mode == QStringLiteral("billed") ? _billedPage : _cartPage;
    _body->setCurrentWidget(page);
    auto *fade = new QGraphicsOpacityEffect(page);
    page->setGraphicsEffect(fade);
    // The animation is a child of the effect, and a widget deletes its old effect when it gets
    // another. Returning to a page in the middle of its fade therefore drops the old animation
    // together with its effect, and the new fade starts from 0.
    auto *animation = new QPropertyAnimation(fade, "opacity", fade);
    animation->setDuration(220);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    connect(animation, &QPropertyAnimation::finished, page, [page] { page->setGraphicsEffect(nullptr); });
    animation->start();
}

void RestaurantCustomerDisplayView::_refreshModeTabs()
{
    // The casts hold because _buildModeSwitcher stores nothing but ModeTab objects in these two
    // members. ModeTab itself is local to this source file.
    static_cast<ModeTab *>(_cartTab)->setSelected(_mode == QStringLiteral("cart"));
    static_cast<ModeTab *>(_payTab)->setSelected(_mode == QStringLiteral("billed"));
}

QWidget *RestaurantCustomerDisplayView::_buildTopBar()
{
    // Made without a parent and adopted by the view's layout. Building the bar also sets _cartTab
    // and _payTab, by way of the mode switcher.
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("CustomerDisplayTopBar"));
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(18, 14, 18, 4);
    row->setSpacing(10);
    auto *title = ui::sizedLabel(QStringLiteral("Customer Display"), ui::TextRole::banner, kInk, bar);
    title->setObjectName(QStringLiteral("CustomerDisplayTitle"));
    row->addWidget(title);
    row->addWidget(new LiveBadge(bar));
    row->addStretch(1);
    row->addWidget(_buildModeSwitcher());
    return bar;
}

QWidget *RestaurantCustomerDisplayView::_buildModeSwitcher()
{
    auto *box = new PaintedBox({.fill = Theme::color(Theme::kSlate100), .radius = Theme::kRadiusMedium});
    box->setObjectName(QStringLiteral("ModeSwitcher"));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(4);
    auto *cart = new ModeTab(ui::Glyph::cart, QStringLiteral("Cart"), box);
    cart->setObjectName(QStringLiteral("ModeTabCart"));
    auto *pay = new ModeTab(ui::Glyph::qrCode, QStringLiteral("Pay QR"), box);
    pay->setObjectName(QStringLiteral("ModeTabPay"));
    // The handlers only ask for a mode; the tabs get their new look from setMode, so a change that
    // starts from another button looks the same here.
    connect(cart, &QPushButton::clicked, this, [this] { setMode(QStringLiteral("cart")); });
    connect(pay, &QPushButton::clicked, this, [this] { setMode(QStringLiteral("billed")); });
    row->addWidget(cart);
    row->addWidget(pay);
    _cartTab = cart;
    _payTab = pay;
    return box;
}

void RestaurantCustomerDisplayView::_scheduleCartRebuild()
{
    // One user action can change several store values, such as the lines and the taxes, and each
    // notifies separately. Going through a scheduled call keeps the rebuild out of those
    // notifications.
    _cartRebuildCall.schedule();
}

// The content is built anew only when the layout or the demo flag changes;
// otherwise the type chip and the summary follow, and the lines are diffed.
void RestaurantCustomerDisplayView::_buildLiveCartScreen()
{
    // This run already reads the current store values, so a rebuild still waiting would only
    // repeat it. That matters when a resize gets here first.
    _cartRebuildCall.cancel();
    // An empty cart turns the page into the demo; adding the first item or removing the last one
    // therefore takes the full rebuild below.
    const bool demo = _pos.cartItems.value().isEmpty();
    // The properties record which state the content was built for. If both still match, the
    // header, the scroll position and the list card can stay, and only the parts that follow the
    // stores are updated.
    if (_cartContent && _cartContent->property("demo").toBool() == demo
        && _cartContent->property("wide").toBool() == _wide) {
        auto *layout = static_cast<QBoxLayout *>(_cartContent->layout());
        // Taken before the removal, since afterwards the layout no longer knows the old panel and
        // would answer -1.
        const int at = layout->indexOf(_summary);
        layout->removeWidget(_summary);
        _summary->hide();
        // The old panel lives on until control returns to the event loop, which is why it is
        // hidden first; otherwise it could show beside its successor.
        _summary->deleteLater();
        _summary = _buildBillSummaryPanel(demo);
        // The stretch must match the one used in the full build, or the 6 to 4 split would be lost
        // at the first cart change.
        layout->insertWidget(at, _summary, _wide ? 4 : 0);
        // Shown at once for the same reason as the new content further down.
        _summary->show();
        // Only the type needs updating in the header: the order chip and the preview mark depend
        // on the demo flag, which is unchanged on this path.
        if (auto *type = _cartContent->findChild<QLabel *>(QStringLiteral("CartOrderTypeChip")))
            type->setText(orderTypeLabel(_pos.orderType.value()));
        _updateLines(demo ? _buildDemoCartItemsList() : _buildLiveCartItemsList());
        return;
    }

    auto *pageLayout = static_cast<QVBoxLayout *>(_cartPage->layout());
    ui::discardWidget(_cartContent);
    // The grid made below starts without rows. _lines is handed to it as the old list, so entries
    // left from the previous grid would be compared with rows that do not exist.
    _lines.clear();
    _cartContent = new QWidget(_cartPage);
    _cartContent->setObjectName(QStringLiteral("CartContent"));
    _cartContent->setProperty("demo", demo);
    _cartContent->setProperty("wide", _wide);
    // The casts give both branches a common type, which the conditional operator needs because
    // neither layout class converts to the other.
    QBoxLayout *layout = _wide ? static_cast<QBoxLayout *>(new QHBoxLayout(_cartContent))
                               : static_cast<QBoxLayout *>(new QVBoxLayout(_cartContent));
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(_wide ? 18 : 16);
    auto *list = _buildItemListCard(demo);
    _summary = _buildBillSummaryPanel(demo);
    if (_wide) {
        // In a page 1000 px wide, the margins leave 964 and the spacing 946, which splits into
        // about 568 for the list and 378 for the summary, as far as their minimum sizes allow.
        layout->addWidget(list, 6);
        layout->addWidget(_summary, 4);
    } else {
        // Stacked, the summary takes its natural height and the list gets the rest. The minimum
        // keeps some lines visible when the window is low.
        list->setMinimumHeight(220);
        layout->addWidget(list, 1);
        layout->addWidget(_summary, 0);
    }
    pageLayout->addWidget(_cartContent);
    _cartContent->show(); // at once, not on the layout's queued show
    // Comes last because _linesGrid is created by _buildItemListCard, and the content is by then
    // in place and shown.
    _updateLines(demo ? _buildDemoCartItemsList() : _buildLiveCartItemsList());
}

// Puts the header and a scrolling list into one card and leaves the grid in _linesGrid, still
// empty. Lines arrive only through _updateLines.
QWidget *RestaurantCustomerDisplayView::_buildItemListCard(bool demo)
{
    auto *card = new PaintedBox(ui::boxLook(ui::BoxVariant::panel));
    card->setObjectName(QStringLiteral("ItemListCard"));
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(19, 17, 19, 13); // inside the 1 px border
    column->setSpacing(10);
    column->addWidget(_buildCartHeader(demo));
    column->addWidget(rule(card));
    auto *scroll = ui::dragScrollArea(card);
    scroll->setObjectName(QStringLiteral("CartLinesScroll"));
    scroll->setWidgetResizable(true);
    auto *lines = new QWidget;
    lines->setObjectName(QStringLiteral("CartLines"));
    lines->setAttribute(Qt::WA_TranslucentBackground);
    auto *linesLayout = new QVBoxLayout(lines);
    linesLayout->setContentsMargins(0, 0, 0, 0);
    linesLayout->setSpacing(0);
    // Made once and kept across rebuilds, so heights already measured still serve after a switch
    // between layouts. It measures with rows of the same class as the grid shows; a different
    // class would give heights that do not fit.
    if (!_lineHeights)
        _lineHeights = std::make_unique<CardHeights>([](QWidget *parent) { return new CartItemRow(parent); });
    // The callbacks look up _lines by index at the time they run and keep no copies, so an index
    // is valid only while _lines and the grid's records agree. The measuring lambdas hold the line
    // by reference and are meant for use within the height call only.
    _linesGrid = new VirtualCardGrid(
        {.stackGap = 1, .divider = Theme::color(Theme::kBorder)},
        {.create = [this](QWidget *parent) { return _buildCartItemRow(parent); },
         .bind = [this](QWidget *row, int index) { static_cast<CartItemRow *>(row)->bind(_lines[index]); },
         .height =
             [this](int index, int width) {
                 const CartLine &line = _lines[index];
                 return _lineHeights->height(CartItemRow::shapeKey(line), width,
                                             [&line](QWidget *row) { static_cast<CartItemRow *>(row)->bind(line); });
             },
         // A long cart is arranged as if every line of its kind (a variation,
         // its modifiers, a note) were as high as the first such line; the
         // lines that come into view are measured.
         .estimate =
             [this](int index, int width) {
                 const CartLine &line = _lines[index];
                 return _lineHeights->height(CartItemRow::guessKey(line), width,
                                             [&line](QWidget *row) { static_cast<CartItemRow *>(row)->bind(line); });
             }},
        lines);
    _linesGrid->setObjectName(QStringLiteral("CartLinesGrid"));
    linesLayout->addWidget(_linesGrid);
    // Takes the space under a short cart, so that its rows stay at the top and are not spread over
    // the card.
    linesLayout->addStretch(1);
    scroll->setWidget(lines);
    column->addWidget(scroll, 1);
    return card;
}

// The order chip and the preview mark are fixed when the header is built, which is enough because
// a change of the demo flag rebuilds the whole content.
QWidget *RestaurantCustomerDisplayView::_buildCartHeader(bool demo)
{
    auto *header = new QWidget;
    header->setObjectName(QStringLiteral("CartHeader"));
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(chip(demo ? QStringLiteral("DEMO #1048") : QStringLiteral("ORDER LIVE"), Theme::kSeed,
                        QStringLiteral("CartOrderChip")));
    row->addWidget(chip(orderTypeLabel(_pos.orderType.value()), Theme::kTextSecondary,
                        QStringLiteral("CartOrderTypeChip")));
    if (demo) {
        auto *preview = new QLabel(QStringLiteral("(Preview)"), header);
        preview->setObjectName(QStringLiteral("CartPreviewMark"));
        QFont font = ui::font(ui::TextRole::caption);
        font.setItalic(true);
        preview->setFont(font);
        setTextColor(preview, Theme::color(kGrey));
        row->addWidget(preview);
    }
    row->addStretch(1);
    row->addWidget(ui::sizedLabel(QStringLiteral("ITEMS ORDERED"), ui::TextRole::badge, QFont::ExtraBold, Theme::kTextMuted, header));
    return header;
}

// Flattens the cart into plain display values, so the rows and the height keys never touch the
// store's items. An absent variation stays empty and hides its pill.
QList<RestaurantCustomerDisplayView::CartLine> RestaurantCustomerDisplayView::_buildLiveCartItemsList() const
{
    QList<CartLine> lines;
    for (const RestaurantCartItem &item : _pos.cartItems.value()) {
        CartLine line;
        for (const auto &modifier : item.modifiers)
            line.modifiers << modifier.name;
        line.name = item.menuItem.name;
        line.note = item.note;
        line.quantityLabel = QStringLiteral("%1x").arg(item.quantity);
        if (item.selectedVariation)
            line.variation = item.selectedVariation->variationName;
        // The unit price depends on the order type, so the same cart can give other amounts after
        // a switch. Three items at 65 become "3x" with a line total of 195.
        line.unitPrice = item.unitPrice(_pos.orderType.value());
        line.lineTotal = line.unitPrice * item.quantity;
        lines.append(line);
    }
    return lines;
}

QList<RestaurantCustomerDisplayView::CartLine> RestaurantCustomerDisplayView::_buildDemoCartItemsList() const
{
    QList<CartLine> lines;
    for (const DemoLine &demo : demoLines())
        lines.append({demo.modifiers, demo.name, demo.note, QStringLiteral("%1x").arg(demo.qty), demo.variation,
                      demo.total, demo.price});
    return lines;
}

QWidget *RestaurantCustomerDisplayView::_buildCartItemRow(QWidget *parent)
{
    return new CartItemRow(parent);
}

// The same number of lines refill only the rows whose line changed; anything
// else is a new list for the grid.
void RestaurantCustomerDisplayView::_updateLines(const QList<CartLine> &lines)
{
    // The predicate accepts any pair, so lines are matched by their position and not by an
    // identity, which CartLine does not carry. _lines itself is passed, because the grid's
    // callbacks read it and it has to change together with the rows.
    _linesGrid->updateRecords(_lines, lines, [](const CartLine &, const CartLine &) { return true; });
}

// Reads the amounts once and writes them into labels; nothing in the panel follows the stores
// afterwards. That is why each cart rebuild makes a new panel, and why it is returned without a
// parent for the caller to place.
QWidget *RestaurantCustomerDisplayView::_buildBillSummaryPanel(bool demo)
{
    const double subtotal = demo ? kDemoSubtotal : _pos.cartSubtotal();
    const double discount = demo ? kDemoDiscount : 0.0;
    const double tax = demo ? kDemoTax : _pos.tax();
    const double total = demo ? kDemoTotal : _pos.cartTotal();

    auto *panel = new PaintedBox(ui::boxLook(ui::BoxVariant::panel));
    panel->setObjectName(QStringLiteral("BillSummaryPanel"));
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(18, 16, 18, 18);
    column->setSpacing(12);
    column->addLayout(summaryHead(panel));
    column->addWidget(summaryRow(QStringLiteral("Subtotal"), Money::amount(subtotal), QStringLiteral("SubtotalRow")));
    if (discount > 0)
        column->addWidget(discountRow(discount, panel));
    // The halves to the paisa, so that they add up to the tax in the total.
    const auto [cgst, sgst] = RestaurantThermalPrinter::gstHalves(tax);
    // Halving and rounding each part on its own could turn a tax of 0.05 into 0.03 + 0.03 = 0.06,
    // one paisa more than the total contains.
    column->addWidget(summaryRow(QStringLiteral("CGST (2.5%)"), QStringLiteral("+") + Money::amount(cgst),
                                 QStringLiteral("CgstRow")));
    column->addWidget(summaryRow(QStringLiteral("SGST (2.5%)"), QStringLiteral("+") + Money::amount(sgst),
                                 QStringLiteral("SgstRow")));
    column->addWidget(rule(panel));
    column->addWidget(totalPayableBox(total, panel));

    auto *showQr = new ui::Button(QStringLiteral("Show Payment QR"), ui::ButtonVariant::primary, ui::ButtonSize::large,
                                  panel);
    showQr->setObjectName(QStringLiteral("ShowPaymentQrButton"));
    showQr->setIcon(ui::icon(ui::Glyph::qrCode, Theme::color(Theme::kWhite), 18));
    showQr->setIconSize(QSize(18, 18));
    connect(showQr, &QPushButton::clicked, this, [this] { setMode(QStringLiteral("billed")); });
    column->addWidget(showQr);
    column->addStretch(1);
    return panel;
}

// Runs once, from the constructor. The scroll area is itself the stack's page, so the fade in
// setMode covers everything on it, and a low window scrolls the card instead of squeezing it.
QWidget *RestaurantCustomerDisplayView::_buildBilledPaymentScreen()
{
    auto *scroll = ui::dragScrollArea();
    scroll->setObjectName(QStringLiteral("CustomerDisplayBilled"));
    scroll->setWidgetResizable(true);
    auto *page = new QWidget;
    page->setAttribute(Qt::WA_TranslucentBackground);
    auto *pageLayout = new QHBoxLayout(page);
    pageLayout->setContentsMargins(18, 18, 18, 18);

    auto *card = new PaintedBox({.fill = Theme::color(Theme::kSurface), .border = Theme::color(Theme::kBorder),
                                 .radius = Theme::kRadiusPanel},
                                page);
    card->setObjectName(QStringLiteral("ThankYouCard"));
    card->setMaximumWidth(580);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(28, 26, 28, 20);
    column->setSpacing(10);
    addThankYou(column, card);
    QWidget *due = amountDueBox(kDemoTotal, card);
    column->addSpacing(6);
    column->addWidget(due);
    QWidget *qrCard = upiQrCard(card);
    column->addSpacing(4);
    column->addWidget(qrCard, 0, Qt::AlignHCenter);

    auto *back = new ui::Button(QStringLiteral("Return to Cart"), ui::ButtonVariant::ghost, ui::ButtonSize::small, card);
    back->setObjectName(QStringLiteral("ReturnToCartButton"));
    back->setIcon(ui::icon(ui::Glyph::arrowLeft, Theme::color(Theme::kSeed), 16));
    back->setIconSize(QSize(16, 16));
    connect(back, &QPushButton::clicked, this, [this] { setMode(QStringLiteral("cart")); });
    column->addWidget(back, 0, Qt::AlignHCenter);

    pageLayout->addStretch(1);
    // The large factor gives the card nearly all the width up to its maximum of 580; beyond that
    // the side stretches share the rest and centre it. With 964 px available, about 192 remain on
    // each side.
    pageLayout->addWidget(card, 100, Qt::AlignVCenter);
    pageLayout->addStretch(1);
    // Set after the page has its layout, because a scroll area expects the widget's layout to be
    // in place by then.
    scroll->setWidget(page);
    return scroll;
}

QWidget *RestaurantCustomerDisplayView::_buildBottomFooter()
{
    // Sits below the stack and not inside a page, so it stays put and does not fade when the mode
    // changes.
    auto *footer = ui::sizedLabel(QStringLiteral("Thank you for dining with us  •  Please verify your order above"), ui::TextRole::caption,
                                 QFont::DemiBold, kGrey);
    footer->setObjectName(QStringLiteral("CustomerDisplayFooter"));
    footer->setAlignment(Qt::AlignCenter);
    footer->setContentsMargins(0, 4, 0, 12);
    return footer;
}

} // namespace dinevo
