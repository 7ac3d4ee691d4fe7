/*
 * Lays out the POS cart panel once and then redraws its parts from the stores. The constructor
 * builds the widgets, subscribes to the stores and renders; after that a store change goes through
 * _mark, which asks for a later _render. The customer, table, guest and rider tools write to the
 * stores or open dialogs, and the new values come back through that same path. Several sections
 * remember a signature of what they last showed and rebuild only when it differs. The section
 * widgets have to exist before the first _render, which uses them unchecked.
 */
#include "restaurant/views/pos/pos_cart_sidebar.h"
#include "restaurant/views/pos/pos_cart_sidebar_parts.h"

#include "platform/formatting.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/controllers/stores/pos_store.h"
#include "restaurant/controllers/stores/floor_store.h"
#include "restaurant/controllers/stores/kitchen_store.h"
#include "restaurant/controllers/stores/people_store.h"
#include "restaurant/views/pos/pos_cart_refusal_notice.h"
#include "restaurant/views/pos/pos_customer_modal.h"
#include "restaurant/views/pos/pos_merge_tables_dialog.h"
#include "restaurant/views/pos/pos_ongoing_orders_side_sheet.h"
#include "restaurant/views/pos/pos_pax_dialog.h"
#include "restaurant/views/pos/pos_support.h"
#include "restaurant/views/pos/pos_table_selection_dialog.h"
#include "widgets/ui/box_looks.h"
#include "widgets/ui/looks.h"
#include "widgets/elided_label.h"
#include "widgets/ui/clear_layout.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/button.h"
#include "widgets/ui/click_box.h"
#include "widgets/ui/combo_box.h"
#include "widgets/ui/icon_button.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/surface.h"
#include "widgets/ui/scroll_area.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace dinevo::detail {

namespace {

// From this width the order's title shares its line with the table's tools
// and the guests.
constexpr int kOrderRowWideWidth = 560;

// Returns the section's vertical layout, creating it on the first call; the spacing counts only on
// that call. Use it on widgets that have no layout or a vertical one: with another kind the cast
// gives null, and Qt refuses a second layout on the same widget.
QVBoxLayout *sectionLayout(QWidget *section, int spacing = 8)
{
    auto *layout = qobject_cast<QVBoxLayout *>(section->layout());
    if (!layout) {
        layout = new QVBoxLayout(section);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(spacing);
    }
    return layout;
}

} // namespace

namespace cart {

// A small tinted square tool (plus, minus, edit, remove) in colour.
QPushButton *iconButton(ui::Glyph icon, QRgb colour, int size, QWidget *parent, const QString &name)
{
    const QColor ink = Theme::color(colour);
    auto *b = new ui::IconButton(QSize(size, size), ui::tintedIconButtonLook(ink, size / 3), parent);
    b->setObjectName(name);
    // The icon is 12 px smaller than the button, 6 px on each side, so a 24 px button draws a 12
    // px icon. A size of 12 or less would leave nothing to draw.
    b->setIcon(ui::icon(icon, ink, size - 12));
    b->setIconSize(QSize(size - 12, size - 12));
    return b;
}

// The rounded, outlined box shared by the bill, the customer card and the edit banner. It comes
// without a layout; the caller installs its own and adds the card to the section.
QFrame *rowCard(QWidget *parent, const QString &name, QRgb fill, QRgb border)
{
    auto *f = new PaintedBox({.fill = Theme::color(fill), .border = Theme::color(border), .radius = Theme::kRadiusMedium}, parent);
    f->setObjectName(name);
    return f;
}

// A small rounded label on a tint (the KOT chip, the portion, the table).
PaintedLabel *tag(const QString &text, const QFont &font, const QColor &ink, const QColor &fill, int radius,
                  const QSize &padding, QWidget *parent)
{
    auto *label = new PaintedLabel(text, {.fill = fill, .radius = qreal(radius), .text = ink}, parent);
    // QSize counts as empty when either side is zero or less. A padding of {} is -1 by -1 and so
    // leaves the margins alone, as the customer's initial needs in its fixed square; {6, 0} would
    // be skipped in the same way.
    label->setFont(font);
    if (!padding.isEmpty())
        ui::setBoxMargins(label, QMargins(padding.width(), padding.height(), padding.width(), padding.height()));
    return label;
}

// The fee a text stands for: a plain finite decimal, else 0; none for a
// negative amount, which the box refuses.
std::optional<double> feeFromText(const QString &text)
{
    bool ok = false;
    const QString trimmed = text.trimmed();
    // The sign is tested on the text before any parsing, so a half-typed "-" or "-abc" is refused
    // as negative and does not fall through to 0. "-0" is refused too.
    if (trimmed.startsWith(QLatin1Char('-')))
        return std::nullopt;
    const double fee = trimmed.toDouble(&ok);
    if (!ok || !std::isfinite(fee) || trimmed.contains(QLatin1Char('n'), Qt::CaseInsensitive))
        return 0.0;
    return fee < 0 ? std::nullopt : std::optional<double>(fee);
}

// Writes a fee for the box with up to 12 significant digits: 30.0 reads 30, 12.50 reads 12.5, and
// anything not above zero reads 0. From 1e+12 on the exponent form appears, which feeFromText
// reads back as the same amount.
QString feeText(double fee)
{
    return fee > 0 ? QString::number(fee, 'g', 12) : QStringLiteral("0");
}

} // namespace cart

using namespace cart;

// Builds from top to bottom, since the order in which rows join the column is the order on screen.
// The fee box is left empty here and gets its text when the panel is first shown.
PosCartSidebar::PosCartSidebar(PosStore &pos, FloorStore &floor, KitchenStore &kitchen, PeopleStore &people,
                               const SessionStore &session, bool isDark, QWidget *parent)
    : PaintedBox(ui::boxLook(isDark ? ui::BoxVariant::darkPanel : ui::BoxVariant::panel), parent), _pos(pos),
      _floor(floor), _kitchen(kitchen), _people(people), _session(session), _isDark(isDark)
{
    setObjectName(QStringLiteral("PosCartSidebar"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(1, 1, 1, 1); // inside the outline
    outer->setSpacing(0);
    // The rows above the bill and the line list. The list takes the height
    // that is left; only a panel too short for the rows and a small list
    // scrolls as a whole.
    _scroll = ui::clearScrollArea(this);
    _scroll->setObjectName(QStringLiteral("PosCartScroll"));
    outer->addWidget(_scroll, 1);
    // Made without a parent because setWidget below hands it to the scroll area, which owns it
    // from then on.
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("PosCartContent"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(12, 6, 12, 0);
    column->setSpacing(4);
    _scroll->setWidget(content);

    // Adds an empty, named section to the end of the column. The widget stays for the life of the
    // panel; only what lies in its layout is cleared and built again by the render methods.
    auto section = [&](const QString &name) {
        auto *w = new QWidget(content);
        w->setObjectName(name);
        sectionLayout(w);
        column->addWidget(w);
        return w;
    };
    _editBanner = section(QStringLiteral("CartEditBanner"));
    _customer = section(QStringLiteral("CartCustomer"));
    _buildOrderRow(content, column);

    // Rider row (persistent drop-down), filled the first time the order is
    // a delivery (_buildRiderRow).
    _riderRow = new QWidget(content);
    _riderRow->setObjectName(QStringLiteral("CartRiderRow"));
    _riderRow->hide();
    column->addWidget(_riderRow);

    _lines = section(QStringLiteral("CartLines"));
    // Only the line list has a stretch factor, so spare height goes to it and the rows above keep
    // their own height. The factor can be set only once the section is in the column, which
    // section() has just seen to.
    column->setStretchFactor(_lines, 1);

    outer->addWidget(_buildFooter());
    _watchStores();
    // Called directly and not through _mark, so the panel already has its content when the
    // constructor returns.
    _render();
}

// The order's title on a line of its own, so its number reads whole;
// under it the type or table pill with its buttons, and the guests.
void PosCartSidebar::_buildOrderRow(QWidget *content, QVBoxLayout *column)
{
    _orderRow = new QWidget(content);
    _orderRow->setObjectName(QStringLiteral("CartOrderRow"));
    sectionLayout(_orderRow);
    // A plain QBoxLayout and not a QVBoxLayout, because resizeEvent turns its direction: title
    // above the tools in a narrow panel, both on one line in a wide one.
    _orderBox = new QBoxLayout(QBoxLayout::TopToBottom);
    _orderBox->setSpacing(4);
    _orderBox->addWidget(_orderRow, 1);
    column->addLayout(_orderBox);
    auto *toolsLine = new QWidget(content);
    toolsLine->setObjectName(QStringLiteral("CartOrderToolsLine"));
    auto *toolsLayout = new QHBoxLayout(toolsLine);
    toolsLayout->setContentsMargins(0, 0, 0, 0);
    toolsLayout->setSpacing(8);
    _orderTools = new QWidget(toolsLine);
    _orderTools->setObjectName(QStringLiteral("CartOrderTools"));
    // This horizontal layout is installed once; _renderOrderTools only fills it again.
    // sectionLayout would not do here, as it makes a vertical one.
    auto *tools = new QHBoxLayout(_orderTools);
    tools->setContentsMargins(0, 0, 0, 0);
    tools->setSpacing(6);
    toolsLayout->addWidget(_orderTools);
    // The stretch between the two keeps the guests at the right edge however wide the table tools
    // are.
    toolsLayout->addStretch(1);
    _paxRow = new QWidget(toolsLine);
    _paxRow->setObjectName(QStringLiteral("CartPaxRow"));
    sectionLayout(_paxRow);
    toolsLayout->addWidget(_paxRow);
    _orderBox->addWidget(toolsLine);
}

// The bill and the actions stay in view under the scrolling part.
QWidget *PosCartSidebar::_buildFooter()
{
    auto *footer = new QWidget(this);
    footer->setObjectName(QStringLiteral("PosCartFooter"));
    auto *footerColumn = new QVBoxLayout(footer);
    footerColumn->setContentsMargins(12, 4, 12, 6);
    footerColumn->setSpacing(5);
    footerColumn->addWidget(_buildBill(footer));
    footerColumn->addLayout(_buildActions(footer));
    return footer;
}

// The pinned bill: count and sub total, the delivery fee, the taxes.
QWidget *PosCartSidebar::_buildBill(QWidget *footer)
{
    auto *bill = rowCard(footer, QStringLiteral("CartBill"));
    auto *billLayout = new QVBoxLayout(bill);
    billLayout->setContentsMargins(13, 5, 13, 5);
    billLayout->setSpacing(2);
    // The count and the sub total share a line, which keeps the pinned bill
    // short enough to leave the lines their room.
    _billTop = new QWidget(bill);
    auto *billTopLayout = new QHBoxLayout(_billTop);
    billTopLayout->setContentsMargins(0, 0, 0, 0);
    billTopLayout->setSpacing(18);
    billLayout->addWidget(_billTop);
    // This call creates _deliveryFeeController, so it has to come before the connections below,
    // which use the box.
    billLayout->addWidget(_buildFeeRow(bill));
    _feeHint = ui::sizedLabel(QStringLiteral("The delivery fee cannot be negative."), ui::TextRole::badge, QFont::DemiBold, Theme::kRed600, bill);
    _feeHint->setObjectName(QStringLiteral("CartFeeHint"));
    _feeHint->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    _feeHint->hide();
    billLayout->addWidget(_feeHint);
    // Only plain finite decimals count; "nan", "inf" and letters give 0. A
    // negative fee is refused: the last fee stays, with a hint, and the box
    // shows it again once the cashier leaves it.
    connect(_deliveryFeeController, &QLineEdit::textEdited, this, [this](const QString &text) {
        // textEdited comes only from typing, not from setText, so filling the box from code does
        // not write to the store. Each accepted keystroke is stored at once, and the deliveryFee
        // notifier then asks for a render.
        const auto fee = feeFromText(text);
        _feeHint->setVisible(!fee);
        if (fee)
            _pos.deliveryFee = *fee;
    });
    // Runs on Enter or when the box loses the focus, and leaves an accepted text as it was typed.
    // What comes back is the last stored fee: "-5" typed over a selected 30 returns to 30, but if
    // the 30 was first deleted key by key, the empty text stored 0 and the box returns to 0.
    connect(_deliveryFeeController, &QLineEdit::editingFinished, this, [this] {
        if (!feeFromText(_deliveryFeeController->text())) {
            _deliveryFeeController->setText(feeText(_pos.deliveryFee.value()));
            // setText does not emit textEdited, so the handler above will not hide the hint and it
            // has to be done here.
            _feeHint->hide();
        }
    });
    _billTax = new QWidget(bill);
    sectionLayout(_billTax, 2);
    billLayout->addWidget(_billTax);
    return bill;
}

// The delivery fee's line, with the box the cashier types it in.
QWidget *PosCartSidebar::_buildFeeRow(QWidget *bill)
{
    _feeRow = new QWidget(bill);
    _feeRow->setObjectName(QStringLiteral("CartFeeRow"));
    auto *feeLayout = new QHBoxLayout(_feeRow);
    feeLayout->setContentsMargins(0, 0, 0, 0);
    feeLayout->setSpacing(6);
    feeLayout->addWidget(ui::sizedLabel(QStringLiteral("Delivery Fee"), ui::TextRole::label, QFont::Normal, Theme::kTextSecondary, _feeRow));
    _freeDelivery = ui::sizedLabel(QStringLiteral("(Free Delivery)"), ui::TextRole::tag, Theme::kGreen600, _feeRow);
    _freeDelivery->setObjectName(QStringLiteral("CartFreeDelivery"));
    feeLayout->addWidget(_freeDelivery);
    feeLayout->addStretch(1);
    _deliveryFeeController = new QLineEdit(_feeRow);
    _deliveryFeeController->setObjectName(QStringLiteral("CartDeliveryFee"));
    _deliveryFeeController->setFixedWidth(68);
    _deliveryFeeController->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // This only suggests a keyboard layout to an input method and filters nothing, which is why
    // feeFromText has to cope with letters.
    _deliveryFeeController->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    _deliveryFeeController->setFont(ui::font(ui::TextRole::label));
    ui::FieldLook feeLook = ui::whiteFieldLook();
    feeLook.radius = Theme::kRadiusSmall;
    feeLook.padding = 6;
    ui::styleLineEdit(_deliveryFeeController, feeLook);
    auto *rupee = new QLabel(QStringLiteral("₹"), _feeRow);
    rupee->setFont(ui::font(ui::TextRole::label, QFont::Bold));
    feeLayout->addWidget(rupee);
    feeLayout->addWidget(_deliveryFeeController);
    return _feeRow;
}

// KOT, KOT and print, bill, and the running orders, two by two.
QGridLayout *PosCartSidebar::_buildActions(QWidget *footer)
{
    // The grid has no parent yet; it gets one when _buildFooter adds it to the footer's column.
    auto *actions = new QGridLayout;
    actions->setSpacing(6);
    _kot = _actionButton(QStringLiteral("KOT"), QStringLiteral("Send KOT to Kitchen"), ui::ButtonVariant::send);
    _kot->setObjectName(QStringLiteral("CartKotButton"));
    // The doubled & shows as a single one: in a Qt button's text one & marks the next letter as
    // the shortcut.
    _kotPrint = _actionButton(QStringLiteral("KOT && Print"), QStringLiteral("Send KOT & Print Receipt"),
                              ui::ButtonVariant::sendAndPrint);
    _kotPrint->setObjectName(QStringLiteral("CartKotPrintButton"));
    _bill = _actionButton(QStringLiteral("Bill"), QStringLiteral("Generate Bill & Collect Payment"), ui::ButtonVariant::bill);
    _bill->setObjectName(QStringLiteral("CartBillButton"));
    _ongoing = new ui::Button(QString(), ui::ButtonVariant::primary, ui::ButtonSize::small, footer);
    _ongoing->setObjectName(QStringLiteral("CartOngoingButton"));
    _ongoing->setFont(ui::font(ui::TextRole::label, QFont::Bold));
    _ongoing->setIconSize(QSize(16, 16));
    // The running orders button carries a layout of its own so that the small cancel button can
    // sit inside it at the right end. The inner button takes its own clicks, so cancelling the
    // edit does not also open the side sheet.
    auto *ongoingLayout = new QHBoxLayout(_ongoing);
    ongoingLayout->setContentsMargins(0, 0, 4, 0);
    ongoingLayout->addStretch(1);
    _cancelEdit = new ui::IconButton(QSize(22, 22),
                                     {.hoverFill = Theme::color(Theme::kWhite, 0.2),
                                      .pressedFill = Theme::color(Theme::kWhite, 0.33),
                                      .fill = Theme::color(Theme::kWhite, 0.25)},
                                     _ongoing);
    _cancelEdit->setObjectName(QStringLiteral("CartOngoingCancelEdit"));
    _cancelEdit->setIcon(ui::icon(ui::Glyph::close, Theme::color(Theme::kWhite), 12));
    _cancelEdit->setIconSize(QSize(12, 12));
    ongoingLayout->addWidget(_cancelEdit);
    actions->addWidget(_kot, 0, 0);
    actions->addWidget(_kotPrint, 0, 1);
    actions->addWidget(_bill, 1, 0);
    actions->addWidget(_ongoing, 1, 1);
    actions->setColumnStretch(0, 1);
    actions->setColumnStretch(1, 1);
    // An ignored width hint and a zero minimum leave the widths to the two equal column stretches.
    // Otherwise a longer label would widen its column and could push the panel wider.
    for (QPushButton *b : {_kot, _kotPrint, _bill, _ongoing}) {
        b->setMinimumWidth(0);
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }

    connect(_kot, &QPushButton::clicked, this, &PosCartSidebar::onKot);
    connect(_kotPrint, &QPushButton::clicked, this, &PosCartSidebar::onKotPrint);
    connect(_bill, &QPushButton::clicked, this, &PosCartSidebar::onBill);
    connect(_ongoing, &QPushButton::clicked, this, [this] { PosOngoingOrdersSideSheet::show(this, _pos, _kitchen, _session); });
    connect(_cancelEdit, &QPushButton::clicked, this, [this] { pos::cancelOrderEdit(_pos); });
    return actions;
}

// Everything the cart shows: a change of any marks it for the next render.
void PosCartSidebar::_watchStores()
{
    auto mark = [this] { _mark(); };
    // The handles are kept in _notifiers for as long as the panel lives; with Qt's property
    // notifiers the subscription ends when its handle is destroyed. A render method that starts
    // reading another store value needs a line here, or the panel shows the old value until
    // something else changes.
    _notifiers.push_back(_pos.cartItems.addNotifier(mark));
    _notifiers.push_back(_pos.orderType.addNotifier(mark));
    _notifiers.push_back(_pos.selectedTable.addNotifier(mark));
    _notifiers.push_back(_pos.selectedCustomer.addNotifier(mark));
    _notifiers.push_back(_pos.paxCount.addNotifier(mark));
    _notifiers.push_back(_pos.deliveryFee.addNotifier(mark));
    _notifiers.push_back(_pos.selectedDeliveryExecutive.addNotifier(mark));
    _notifiers.push_back(_people.deliveryExecutives.addNotifier(mark));
    _notifiers.push_back(_pos.editingOrder.addNotifier(mark));
    _notifiers.push_back(_kitchen.orders.addNotifier(mark));
    _notifiers.push_back(_pos.posTables.addNotifier(mark));
    _notifiers.push_back(_floor.tables.addNotifier(mark));
    _notifiers.push_back(_pos.settledOrderKeys.addNotifier(mark));
    _notifiers.push_back(_pos.isSubmittingOrder.addNotifier(mark));
    _notifiers.push_back(_pos.nextOrderNumber.addNotifier(mark));
    _notifiers.push_back(_pos.posTaxes.addNotifier(mark));
    _notifiers.push_back(_pos.discountValue.addNotifier(mark));
}

void PosCartSidebar::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
    // A show event comes again whenever the panel reappears. The flag limits this fill to the
    // first one, so a later show does not replace what stands in the box.
    if (_feeInitialised)
        return;
    _feeInitialised = true;
    const double fee = _pos.deliveryFee.value();
    _deliveryFeeController->setText(feeText(fee));
}

void PosCartSidebar::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    // At 600 px the title and the tools share a line with 12 px between them; at 360 px they stand
    // one above the other with 4 px. Exactly 560 counts as wide.
    _orderBox->setDirection(width() >= kOrderRowWideWidth ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    _orderBox->setSpacing(width() >= kOrderRowWideWidth ? 12 : 4);
    // The bill and the actions are drawn from the event loop and not from inside the resize.
    // Passing this as the context drops the call if the panel is destroyed before the timer fires.
    QTimer::singleShot(0, this, [this] {
        _renderBill();
        _renderActions();
    });
}

void PosCartSidebar::_mark()
{
    // Asks for a render and does not run one on the spot, because the change may come from a
    // widget the render clears. Pax plus, for example, sets paxCount inside its own click handler,
    // and _renderPax then empties the row that holds the button.
    _renderCall.schedule();
}

// Compares the signature with the one stored for this section and stores the new one when they
// differ. False therefore means the caller must rebuild now: asking again with the same signature
// answers true, and the change would be lost. A signature has to hold whatever the rebuilt widgets
// depend on.
bool PosCartSidebar::_unchanged(QWidget *section, const QString &signature)
{
    // A section without an entry counts as changed even when its signature is empty. The edit
    // banner relies on this: with no edit under way its first render still gets through and hides
    // it.
    auto it = _signatures.find(section);
    if (it != _signatures.end() && *it == signature)
        return true;
    _signatures.insert(section, signature);
    return false;
}

// Every step runs on each render. The steps that keep a signature return early when nothing of
// theirs changed, while the rider box is refilled each time as long as the order is a delivery.
void PosCartSidebar::_render()
{
    _renderEditBanner();
    _renderCustomer();
    _renderOrderRow();
    _renderPax();
    _renderRider();
    _renderLines();
    _renderBill();
    _renderActions();
}

// ---- Edit banner ------------------------------------------------------------------------

void PosCartSidebar::_renderEditBanner()
{
    // Order 12 with KOT number 5 gives the signature "12|5|1", and no edit gives an empty one. The
    // closing "|1" keeps an edited order with blank numbers apart from no edit at all.
    const auto editing = _pos.editingOrder.value();
    if (_unchanged(_editBanner, editing ? editing->orderNumber + QLatin1Char('|') + editing->allKotNumbers.value_or(QString()) + QStringLiteral("|1")
                                        : QString()))
        return;
    // Cleared before the test for an edit, so the old card also goes when the edit has ended and
    // no new one is built.
    ui::clearLayout(_editBanner->layout());
    _editBanner->setVisible(editing.has_value());
    if (!editing)
        return;
    auto *banner = rowCard(_editBanner, QStringLiteral("EditBannerCard"), Theme::kAmber50, Theme::kAmber300);
    auto *text = new QVBoxLayout(banner);
    text->setContentsMargins(9, 5, 7, 5);
    text->setSpacing(2);
    // A compact banner leaves the lines their room: the title, its icon and
    // Cancel on the first line, the note under them (the KOT chip stands
    // beside the order's title below). The column keeps its width: a long
    // number elides (the tooltip has it whole) and the note wraps.
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    row->addWidget(new ui::IconLabel(ui::Glyph::documentEdit, Theme::color(Theme::kAmber600), 16, banner));
    const QString titleText = QStringLiteral("Editing Order #") + editing->orderNumber;
    auto *title = new ElidedLabel(titleText, banner);
    title->setObjectName(QStringLiteral("EditBannerTitle"));
    title->setFont(ui::font(ui::TextRole::label, QFont::ExtraBold));
    title->setColor(Theme::color(Theme::kAmber800));
    title->setToolTip(titleText);
    title->setMinimumWidth(60);
    title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    row->addWidget(title, 1);
    auto *cancel = new ui::Button(QStringLiteral("Cancel"), ui::ButtonVariant::danger, ui::ButtonSize::compact, banner);
    cancel->setObjectName(QStringLiteral("EditBannerCancel"));
    connect(cancel, &QPushButton::clicked, this, [this] { pos::cancelOrderEdit(_pos); });
    row->addWidget(cancel);
    text->addLayout(row);
    auto *hint = ui::sizedLabel(QStringLiteral("New items will update this ongoing order & single bill"), ui::TextRole::badge, QFont::Medium,
                                 Theme::kAmber700, banner);
    hint->setObjectName(QStringLiteral("EditBannerHint"));
    hint->setWordWrap(true);
    text->addWidget(hint);
    _editBanner->layout()->addWidget(banner);
}

// ---- Customer block -----------------------------------------------------------------------

void PosCartSidebar::_renderCustomer()
{
    // The leading "1|" keeps a customer with neither name nor phone, "1||", apart from no
    // customer, "0". Without it the section could go on showing the wrong one of its two forms.
    const auto customer = _pos.selectedCustomer.value();
    if (_unchanged(_customer, customer ? QStringLiteral("1|") + customer->name + QLatin1Char('|') + customer->phone : QStringLiteral("0")))
        return;
    ui::clearLayout(_customer->layout());
    _customer->layout()->addWidget(customer ? _customerCard(*customer) : _addCustomerRow());
}

// "Add Customer Details", dashed; a tap opens the customer dialog.
QWidget *PosCartSidebar::_addCustomerRow()
{
    auto *row = new ui::ClickBox({.fill = Theme::color(Theme::kSeed, 0.04), .border = Theme::color(Theme::kSeed, 0.35),
                                  .radius = Theme::kRadiusMedium},
                                 _customer);
    row->setDashed(true);
    row->setObjectName(QStringLiteral("CartAddCustomer"));
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(13, 6, 13, 6);
    h->setSpacing(8);
    h->addWidget(new ui::IconLabel(ui::Glyph::personAdd, Theme::color(Theme::kSeed), 18, row));
    h->addWidget(ui::sizedLabel(QStringLiteral("Add Customer Details"), ui::TextRole::strong, Theme::kSeed, row), 1);
    h->addWidget(new ui::IconLabel(ui::Glyph::chevronRight, Theme::color(Theme::kSeed), 16, row));
    connect(row, &ui::ClickBox::clicked, this, [this] { PosCustomerModal::show(this, _pos); });
    return row;
}

// The order's customer: the initial, the name and phone, edit and clear.
QWidget *PosCartSidebar::_customerCard(const RestaurantCustomer &customer)
{
    auto *card = rowCard(_customer, QStringLiteral("CartCustomerCard"));
    auto *h = new QHBoxLayout(card);
    h->setContentsMargins(9, 4, 7, 4);
    h->setSpacing(8);
    // "anna" gives A; an empty name gives the letter C so the badge is not blank.
    const QString initial = customer.name.isEmpty() ? QStringLiteral("C") : customer.name.left(1).toUpper();
    auto *badge = tag(initial, ui::font(ui::TextRole::body, QFont::Bold), Theme::color(Theme::kOnPrimary), Theme::color(Theme::kSeed), 12, {}, card);
    badge->setFont(ui::font(ui::TextRole::body, QFont::ExtraBold));
    badge->setObjectName(QStringLiteral("CustomerInitial"));
    badge->setFixedSize(24, 24);
    badge->setAlignment(Qt::AlignCenter);
    h->addWidget(badge);
    auto *v = new QHBoxLayout;
    v->setSpacing(8);
    // One line for the name (whole in its tooltip) and the phone, so the
    // card stays low.
    auto *name = new ElidedLabel(customer.name, card);
    name->setObjectName(QStringLiteral("CustomerName"));
    name->setFont(ui::font(ui::TextRole::strong));
    name->setColor(Theme::color(Theme::kTextPrimary));
    name->setToolTip(customer.name);
    // The low minimum and the expanding policy let a long name shrink and elide, and the phone and
    // the two buttons keep their places.
    name->setMinimumWidth(40);
    name->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    v->addWidget(name);
    if (!customer.phone.isEmpty()) {
        auto *phoneRow = new QHBoxLayout;
        phoneRow->setSpacing(3);
        phoneRow->addWidget(new ui::IconLabel(ui::Glyph::phone, Theme::color(Theme::kTextSecondary), 12, card));
        auto *phone = ui::sizedLabel(phoneLabel(customer.phoneCode, customer.phone), ui::TextRole::caption, Theme::kTextSecondary, card);
        phone->setObjectName(QStringLiteral("CustomerPhone"));
        phoneRow->addWidget(phone);
        v->addLayout(phoneRow);
    }
    h->addLayout(v, 1);
    auto *edit = iconButton(ui::Glyph::pencil, Theme::kSeed, 24, card, QStringLiteral("CustomerEdit"));
    connect(edit, &QPushButton::clicked, this, [this] { PosCustomerModal::show(this, _pos); });
    h->addWidget(edit);
    auto *clear = iconButton(ui::Glyph::close, Theme::kRed600, 24, card, QStringLiteral("CustomerClear"));
    connect(clear, &QPushButton::clicked, this, [this] { _pos.clearCustomer(); });
    h->addWidget(clear);
    return card;
}

// ---- Order row ----------------------------------------------------------------------------

QString PosCartSidebar::orderNumberText() const
{
    // Takes the first source that yields a number: the order being edited, the resumed draft, the
    // table's running order, the store's next number, and at last a count of the kitchen's orders.
    // Each later step runs only while n is still empty.
    const auto type = _pos.orderType.value();
    const auto table = _pos.currentSelectedTable();
    const bool dineInRunning = type == OrderType::dineIn && table && pos::tableHasRunningOrder(*table);
    // With an empty cart there is nothing to number, unless the dine-in table already has a
    // running order. The empty result is what makes orderTitle say "New Order", and it comes
    // before the other sources are looked at, an order being edited included.
    if (_pos.cartItems.value().isEmpty() && !dineInRunning)
        return {};
    QString n;
    // The order in hand names itself: an order opened for additions, or a
    // resumed draft, whatever the table's running order or the next number is.
    if (const auto edited = _pos.editingOrder.value(); edited && !edited->orderNumber.trimmed().isEmpty()) {
        n = edited->orderNumber;
    } else if (_pos.draftOrderId) {
        // The draft is sought by its backend id, first among the drafts and then among the
        // kitchen's orders. A match with a blank number is passed over and the search goes on.
        for (const auto &list : {_kitchen.draftOrders.value(), _kitchen.orders.value()}) {
            for (const RestaurantOrder &draft : list) {
                if (PosStore::_backendOrderId(draft) == *_pos.draftOrderId && !draft.orderNumber.trimmed().isEmpty()) {
                    n = draft.orderNumber;
                    break;
                }
            }
            // The break above leaves only the inner loop; this one keeps the second list from
            // replacing a number already found.
            if (!n.isEmpty())
                break;
        }
        // When no listed order supplies a number the id itself is used, so draft 87 gives "87".
        // After this branch n is not empty, and a resumed draft never takes the table's number.
        if (n.isEmpty())
            n = QString::number(*_pos.draftOrderId);
    }
    // Reached with n empty only when there is no resumed draft and no edited order with a number
    // of its own.
    if (n.isEmpty() && type == OrderType::dineIn && table) {
        bool found = false;
        for (const PosTable &posTable : _pos.posTables.value()) {
            // A table matches by its code or by its id; the POS table's id is a number and is
            // turned into text to compare with the other one. The search ends at the first match,
            // whether or not that table has an active order.
            if (posTable.tableCode == table->tableCode || QString::number(posTable.id) == table->id) {
                found = true;
                if (posTable.activeOrder) {
                    const auto &active = *posTable.activeOrder;
                    // The formatted number is preferred and the plain one is used when the first
                    // is absent or empty. If both are empty, n stays empty and the selected
                    // table's own fields are tried next.
                    if (active.formattedOrderNumber && !active.formattedOrderNumber->isEmpty())
                        n = *active.formattedOrderNumber;
                    else if (!active.orderNumber.isEmpty())
                        n = active.orderNumber;
                }
                break;
            }
        }
        Q_UNUSED(found);
        if (n.isEmpty()) {
            // A number below 1 counts as none, and the order's id is then taken if there is one.
            if (table->activeOrderNumber && *table->activeOrderNumber >= 1)
                n = QString::number(*table->activeOrderNumber);
            else if (table->activeOrderId)
                n = *table->activeOrderId;
        }
    }
    if (n.isEmpty())
        n = _pos.nextOrderNumber.value().trimmed();
    // The last resort counts on from the kitchen's list: with 14 orders there it gives 15, and
    // with an empty list 1.
    if (n.isEmpty())
        n = QString::number(_kitchen.orders.value().size() + 1);
    return pos::cleanOrderNumberText(n);
}

QString PosCartSidebar::orderTitle() const
{
    const QString n = orderNumberText();
    return n.isEmpty() ? QStringLiteral("New Order") : QStringLiteral("Order #") + n;
}

// The text is also part of the order row's signature, so a new table or order type changes it and
// the title row and tools are built again.
QString PosCartSidebar::tablePillText() const
{
    switch (_pos.orderType.value()) {
    case OrderType::dineIn: {
        const auto table = _pos.selectedTable.value();
        return table ? tableCodeLabel(table->tableCode) : QStringLiteral("No Table");
    }
    case OrderType::takeaway: return QStringLiteral("Pickup");
    case OrderType::delivery: return QStringLiteral("Delivery");
    }
    return {};
}

void PosCartSidebar::_renderOrderRow()
{
    // An edited order without KOT numbers puts "-" at the end of the signature below, while no
    // edit puts nothing there. With a pill reading T4 and type index 0 that is "T4|0|-" against
    // "T4|0|", so opening such an order still rebuilds the row.
    const auto edited = _pos.editingOrder.value();
    const QString n = orderNumberText();
    const QString titleTip = n.isEmpty() ? QStringLiteral("New Order (Add items to begin)") : QStringLiteral("Order Number: #") + n;
    // The order's number (the first dish of a new order gives it one) only
    // retitles the row; the row and its tools are built again when what
    // they hold changes.
    if (_unchanged(_orderRow, tablePillText() + QLatin1Char('|') + QString::number(enumIndex(_pos.orderType.value()))
                                  + QLatin1Char('|') + (edited ? edited->allKotNumbers.value_or(QStringLiteral("-")) : QString()))) {
        // The title is found by the object name that _orderTitleRow gives it. The two names have
        // to stay the same, or the number would no longer follow while the rest of the row is
        // unchanged.
        if (auto *title = _orderRow->findChild<ElidedLabel *>(QStringLiteral("CartOrderTitle"))) {
            title->setText(orderTitle());
            title->setToolTip(titleTip);
        }
        return;
    }
    // Title and tools share one signature, so both are emptied and filled together; clearing only
    // one would leave a second set of widgets in the other.
    ui::clearLayout(_orderRow->layout());
    ui::clearLayout(_orderTools->layout());
    _orderRow->layout()->addWidget(_orderTitleRow(titleTip));
    _renderOrderTools();
}

// The receipt icon, the order's title and the KOTs of the order being edited.
QWidget *PosCartSidebar::_orderTitleRow(const QString &titleTip)
{
    auto *row = new QWidget(_orderRow);
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(6);
    h->addWidget(new ui::IconLabel(ui::Glyph::receipt, Theme::color(Theme::kSeed), 18, row));
    auto *title = new ElidedLabel(orderTitle(), row);
    title->setFont(ui::font(ui::TextRole::heading, QFont::ExtraBold));
    title->setColor(Theme::color(Theme::kTextPrimary));
    title->setObjectName(QStringLiteral("CartOrderTitle"));
    title->setMinimumWidth(60);
    title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    title->setToolTip(titleTip);
    h->addWidget(title, 1);
    // The KOTs of the order being edited stand beside its title.
    const auto editing = _pos.editingOrder.value();
    // The chip needs an edit whose KOT numbers are present and not blank. The order of the tests
    // matters, as each one makes the next access valid.
    if (editing && editing->allKotNumbers && !editing->allKotNumbers->trimmed().isEmpty()) {
        const QString chipText = kotNumbersLabel(*editing->allKotNumbers);
        auto *chip = tag(chipText, ui::font(ui::TextRole::badge), Theme::color(Theme::kAmber800), Theme::color(Theme::kAmber200), 6, {6, 1}, row);
        chip->setObjectName(QStringLiteral("EditBannerKot"));
        chip->setToolTip(chipText);
        h->addWidget(chip);
    }
    return row;
}

// The table pill, then the table and merge buttons of a dine-in order, else
// Change (the order type).
void PosCartSidebar::_renderOrderTools()
{
    // Expects the layout to be empty already, which _renderOrderRow sees to; the widgets are added
    // at the end and would otherwise pile up.
    auto *tools = _orderTools->layout();
    auto *pill = tag(tablePillText(), ui::font(ui::TextRole::badge), Theme::color(Theme::kSeed), Theme::color(Theme::kSeed, 0.1), 8, {8, 2},
                     _orderTools);
    pill->setObjectName(QStringLiteral("CartTablePill"));
    tools->addWidget(pill);
    const bool dineIn = _pos.orderType.value() == OrderType::dineIn;
    if (dineIn) {
        auto *tableButton = iconButton(ui::Glyph::settings, Theme::kSeed, 24, _orderTools, QStringLiteral("CartSelectTable"));
        tableButton->setToolTip(QStringLiteral("Select / Change Table"));
        connect(tableButton, &QPushButton::clicked, this, [this] { PosTableSelectionDialog::show(this, _pos, _floor); });
        tools->addWidget(tableButton);
        // An icon with its name in the tooltip leaves the guests room
        // beside it in the 360 px column.
        auto *merge = iconButton(ui::Glyph::merge, Theme::kSeed, 24, _orderTools, QStringLiteral("CartMergeTables"));
        merge->setToolTip(QStringLiteral("Merge Tables"));
        merge->setAccessibleName(QStringLiteral("Merge Tables"));
        connect(merge, &QPushButton::clicked, this, [this] { PosMergeTablesDialog::show(this, _pos, _floor); });
        tools->addWidget(merge);
        return;
    }
    auto *change = new ui::Button(QStringLiteral("Change"), ui::ButtonVariant::soft, ui::ButtonSize::compact, _orderTools);
    change->setObjectName(QStringLiteral("CartChangeType"));
    change->setIcon(ui::icon(ui::Glyph::swap, Theme::color(Theme::kSeed), 14));
    change->setIconSize(QSize(14, 14));
    change->setFont(ui::font(ui::TextRole::caption, QFont::Bold));
    // Unlike the table tools, this opens no dialog itself; it only sets a flag in the store.
    connect(change, &QPushButton::clicked, this, [this] { _pos.showOrderTypeModal = true; });
    tools->addWidget(change);
}

// ---- Guests -------------------------------------------------------------------------------------

void PosCartSidebar::_renderPax()
{
    const bool dineIn = _pos.orderType.value() == OrderType::dineIn;
    // The flag prints as 1 or 0, so four guests at a table give "1|4". A change of the count or of
    // the order type away from or back to dine-in rebuilds the row.
    if (_unchanged(_paxRow, QStringLiteral("%1|%2").arg(dineIn).arg(_pos.paxCount.value())))
        return;
    ui::clearLayout(_paxRow->layout());
    _paxRow->setVisible(dineIn);
    if (!dineIn)
        return;
    auto *row = new QWidget(_paxRow);
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(6);
    h->addWidget(new ui::IconLabel(ui::Glyph::users, Theme::color(Theme::kTextSecondary), 16, row));
    h->addWidget(ui::sizedLabel(QStringLiteral("Pax"), ui::TextRole::strong, Theme::kTextBody, row));
    h->addStretch(1);
    auto *minus = iconButton(ui::Glyph::minus, Theme::kSeed, 24, row, QStringLiteral("PaxMinus"));
    auto *count = new ui::Button(QString::number(_pos.paxCount.value()), ui::ButtonVariant::ghost,
                                 ui::ButtonSize::compact, row);
    count->setObjectName(QStringLiteral("PaxCount"));
    count->setMinimumWidth(40);
    count->setFont(ui::font(ui::TextRole::body, QFont::ExtraBold));
    auto *plus = iconButton(ui::Glyph::plus, Theme::kSeed, 24, row, QStringLiteral("PaxPlus"));
    h->addWidget(minus);
    h->addWidget(count);
    h->addWidget(plus);
    connect(minus, &QPushButton::clicked, this, [this] {
        // Minus stops at 1, while plus has no upper limit here. Neither touches the number on the
        // button: they write to the store, and the next render builds the row with the new count.
        if (_pos.paxCount.value() > 1)
            _pos.paxCount = _pos.paxCount.value() - 1;
    });
    connect(plus, &QPushButton::clicked, this, [this] { _pos.paxCount = _pos.paxCount.value() + 1; });
    connect(count, &QPushButton::clicked, this, [this] { PosPaxDialog::show(this, _pos); });
    _paxRow->layout()->addWidget(row);
}

// ---- Rider --------------------------------------------------------------------------------------

void PosCartSidebar::_buildRiderRow()
{
    // Called by _renderRider when the order is a delivery for the first time. The box then stays,
    // hidden for other order types, and later renders only refill it.
    auto *riderLayout = new QHBoxLayout(_riderRow);
    riderLayout->setContentsMargins(0, 0, 0, 0);
    riderLayout->setSpacing(8);
    riderLayout->addWidget(new ui::IconLabel(ui::Glyph::truck, Theme::color(Theme::kSeed), 20, _riderRow));
    _rider = new ui::ComboBox(_riderRow);
    _rider->setObjectName(QStringLiteral("CartRiderBox"));
    _rider->setFixedHeight(36);
    _rider->setFont(ui::font(ui::TextRole::label));
    _rider->setPlaceholderText(QStringLiteral("Select Delivery Executive"));
    riderLayout->addWidget(_rider, 1);
    // activated comes only from the cashier's choice, not from setCurrentIndex, so showing the
    // stored rider in the box does not write to the store again.
    connect(_rider, &QComboBox::activated, this, [this](int index) {
        const QString id = _rider->itemData(index).toString();
        // Entry 0 is the "Select Delivery Executive" line with an empty id; choosing it takes the
        // rider off the order.
        if (index <= 0 || id.isEmpty()) {
            _pos.selectedDeliveryExecutive = std::nullopt;
            return;
        }
        // The box holds only ids, so the full record is looked up in the current list. If the id
        // is no longer there, the loop ends without a match and the earlier choice stays.
        for (const auto &executive : _people.deliveryExecutives.value())
            if (executive.id == id) {
                _pos.selectedDeliveryExecutive = executive;
                return;
            }
    });
}

void PosCartSidebar::_renderRider()
{
    const bool delivery = _pos.orderType.value() == OrderType::delivery;
    // The box has to exist before the signal blocker and the refill below use it, so it is made
    // here on first need.
    if (delivery && !_rider)
        _buildRiderRow();
    _riderRow->setVisible(delivery);
    if (!delivery)
        return;
    // Clearing, filling and selecting all move the box's current index; the blocker holds back its
    // signals until the method returns.
    QSignalBlocker block(_rider);
    _rider->clear();
    _rider->addItem(QStringLiteral("Select Delivery Executive"), QString());
    const auto selected = _pos.selectedDeliveryExecutive.value();
    int current = 0;
    const QIcon bike = ui::icon(ui::Glyph::bike, Theme::color(Theme::kTextSecondary), 16);
    for (const auto &executive : _people.deliveryExecutives.value()) {
        QString label = executive.name;
        if (!executive.vehicleNumber.isEmpty())
            label += QStringLiteral(" (") + executive.vehicleNumber + QStringLiteral(")");
        _rider->addItem(bike, label, executive.id);
        // The new entry is the last one, hence count minus one. With two riders and the second
        // selected, the box holds three entries by then and current becomes 2. The test for 0 lets
        // the first match win.
        if (selected && selected->id == executive.id && current == 0)
            current = _rider->count() - 1;
    }
    // When no rider is selected, or the selected one is not in the list, current is still 0 and
    // the box shows its first line; the store's selection is not changed by this.
    _rider->setCurrentIndex(current);
}

} // namespace dinevo::detail
