/*
 * Lists the running orders in a side sheet with a search field and order type chips, and starts
 * payment or cart editing for one of them. Store changes and typing schedule a render through
 * _mark(), while choosing a chip renders at once. _render() filters the orders, hands them to the
 * grid and switches between spinner, empty note and cards. The grid fills reusable cards by index
 * from _shown, _editingId and _submitting, so these must be up to date before it binds. A card's
 * buttons act on the order last bound to it, and both actions close the sheet before the next step
 * opens.
 */
#include "restaurant/views/pos/pos_ongoing_orders_side_sheet.h"

#include "restaurant/views/widgets/access_roads.h"
#include "platform/formatting.h"
#include "platform/money.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/controllers/stores/pos_store.h"
#include "restaurant/controllers/stores/kitchen_store.h"
#include "platform/notices.h"
#include "restaurant/views/pos/pos_support.h"
#include "restaurant/views/pos/pos_cart_refusal_notice.h"
#include "widgets/ui/looks.h"
#include "widgets/ui/box_looks.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/spinner_ring.h"
#include "widgets/ui/chip.h"
#include "widgets/ui/icon_button.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/scroll_area.h"
#include "widgets/ui/surface.h"
#include "widgets/virtual_card_grid.h"
#include "widgets/ui/sheet_head.h"
#include "widgets/ui/card_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace dinevo {

namespace {

// The keys must match those of the filter chips, since _visible() compares them as text; takeaway
// orders go under "pickup". A value outside the enum gives an empty key, so such an order shows
// under "all" but under none of the type chips.
QString orderTypeKey(OrderType type)
{
    switch (type) {
    case OrderType::dineIn: return QStringLiteral("dine_in");
    case OrderType::delivery: return QStringLiteral("delivery");
    case OrderType::takeaway: return QStringLiteral("pickup");
    }
    return {};
}

// One colour serves twice: at full strength for the text and at 12 percent opacity for the fill
// behind it. The text starts empty and is set when a card is bound.
PaintedLabel *chipLabel(QRgb colour, QWidget *parent, const QString &name)
{
    auto *chip = new PaintedLabel(QString(), {.fill = Theme::color(colour, 0.12), .radius = Theme::kRadiusTag, .text = Theme::color(colour)},
                                  parent);
    chip->setObjectName(name);
    chip->setFont(ui::font(ui::TextRole::badge));
    ui::setBoxMargins(chip, {6, 1, 6, 1});
    return chip;
}

// A card button, bold, sized like a style-sheet button padded 6 × padding.
ui::CardButton *cardButton(const QString &name, const PaintedLook &look, int padding, QWidget *parent)
{
    auto *button = new ui::CardButton(look, padding, 6, parent);
    button->setObjectName(name);
    // Starts from the button's own font, so that its weight changes while family and size stay.
    QFont bold = button->font();
    bold.setWeight(QFont::Bold);
    button->setFont(bold);
    return button;
}

// One running order: number with its table, KOT and type chips, the guest
// and item count, the item chips, the total and the two actions. Built once
// and filled with order after order as the list scrolls.
class OngoingOrderCard : public QFrame {
public:
    // Creates the parts without any order data; the card has nothing to show until bind() is
    // called.
    explicit OngoingOrderCard(QWidget *parent = nullptr) : QFrame(parent)
    {
        setObjectName(QStringLiteral("OngoingOrderCard"));
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(15, 13, 15, 13); // 14 × 12 inside the border
        v->setSpacing(8);
        _buildHeadRow(v);
        _buildGuestRow(v);
        _buildItemChips(v);
        _buildFooter(v);
    }

    // What the card's height depends on: the item chips.
    static QString shapeKey(const RestaurantOrder &order) { return order.items.isEmpty() ? QString() : QStringLiteral("items"); }

    // Must set everything that depends on the order or the two flags, because the card may have
    // shown another order just before. Anything skipped here would carry over from that order.
    void bind(const RestaurantOrder &order, bool editing, bool submitting)
    {
        // Kept as a copy, so that order() still answers for the buttons after the list the grid
        // was filled from has been replaced.
        _order = order;
        _editing = editing;
        setProperty("orderId", order.id);
        setText(_number, order.orderNumber);
        const bool table = order.tableCode && !order.tableCode->isEmpty();
        if (table)
            _table->setTextIfChanged(*order.tableCode);
        _table->setVisible(table);
        const bool kot = order.allKotNumbers && !order.allKotNumbers->trimmed().isEmpty();
        if (kot)
            _kot->setTextIfChanged(kotNumbersLabel(*order.allKotNumbers));
        _kot->setVisible(kot);
        _type->setTextIfChanged(orderTypeLabel(order.orderType));
        setText(_customer, order.customerName.isEmpty() ? QStringLiteral("Walk-in Guest") : order.customerName);
        // A count that is missing or below 1 falls back to the number of lines. With a count of 0
        // and three lines the card says 3; a line of quantity 2 then counts once.
        const qint64 count = order.itemsCount && *order.itemsCount >= 1 ? *order.itemsCount : order.items.size();
        setText(_items, countLabel(count, QStringLiteral("Item"), QStringLiteral("Items")));

        // Item chips reused by position, shown from the start.
        _strip->setVisible(!order.items.isEmpty());
        // The cast holds because _buildItemChips() gives this widget a QHBoxLayout.
        auto *row = static_cast<QHBoxLayout *>(_stripRow->layout());
        while (_lines.size() < order.items.size()) {
            auto *chip = chipLabel(Theme::kTextBody, _stripRow, QStringLiteral("OngoingLineChip"));
            // Inserted at the index after the last chip, which is just before the stretch that
            // ends the row; adding at the end would put the chip to the right of that stretch.
            row->insertWidget(int(_lines.size()), chip);
            _lines.append(chip);
        }
        // Goes over all the chips the card has ever made, not just the order's lines. A card with
        // five chips that is bound to an order of three lines refills the first three and hides
        // the other two.
        for (qsizetype i = 0; i < _lines.size(); ++i) {
            if (i < order.items.size())
                _lines[i]->setTextIfChanged(
                    QStringLiteral("%1x  %2").arg(order.items[i].quantity).arg(order.items[i].menuItem.name));
            _lines[i]->setVisible(i < order.items.size());
        }
        // The order shown before may have left the strip scrolled sideways.
        _strip->horizontalScrollBar()->setValue(0);

        setText(_total, Money::amount(order.total));
        edit->setText(editing ? QStringLiteral("Editing Cart") : QStringLiteral("Edit / Add"));
        edit->setVariant(editing ? ui::BoxVariant::cardActionEditing : ui::BoxVariant::cardAction);
        // Nothing is billed or reopened while an order is on its way.
        bill->setEnabled(!submitting);
        edit->setEnabled(!submitting);
        // The outline depends on _editing, which paintEvent() reads; changing the labels alone
        // need not repaint it.
        update();
    }

    const RestaurantOrder &order() const { return _order; }

    ui::CardButton *bill = nullptr;
    ui::CardButton *edit = nullptr;

protected:
    // The order being edited gets a darker and thicker outline, 1.8 instead of 1.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        PaintedLook{.fill = Theme::color(Theme::kWhite),
                    .border = Theme::color(_editing ? Theme::kBrandDark : Theme::kBorder),
                    .borderWidth = _editing ? 1.8 : 1,
                    .radius = Theme::kRadiusMedium}
            .paintBackground(painter, QRectF(rect()));
    }

private:
    // Number, table and KOT chips; the order type at the far end.
    void _buildHeadRow(QVBoxLayout *v)
    {
        auto *first = new QHBoxLayout;
        first->setSpacing(6);
        _number = ui::sizedLabel(QString(), ui::TextRole::amount, Theme::kTextPrimary, this);
        _number->setObjectName(QStringLiteral("OngoingOrderNumber"));
        first->addWidget(_number);
        _table = chipLabel(Theme::kGreen600, this, QStringLiteral("OngoingTableChip"));
        first->addWidget(_table);
        _kot = chipLabel(Theme::kAmber600, this, QStringLiteral("OngoingKotChip"));
        first->addWidget(_kot);
        first->addStretch(1);
        _type = chipLabel(Theme::kSeed, this, QStringLiteral("OngoingTypeChip"));
        first->addWidget(_type);
        v->addLayout(first);
    }

    // The guest and the item count.
    void _buildGuestRow(QVBoxLayout *v)
    {
        auto *second = new QHBoxLayout;
        second->setSpacing(6);
        second->addWidget(new ui::IconLabel(ui::Glyph::user, Theme::color(Theme::kTextSecondary), 14, this));
        _customer = ui::sizedLabel(QString(), ui::TextRole::label, Theme::kTextBody, this);
        _customer->setObjectName(QStringLiteral("OngoingCustomer"));
        // Ignoring the name's own width keeps a long guest name from widening the card. It takes
        // the space left beside the item count, and it adds nothing to the minimum width that
        // _render() reads from a card.
        _customer->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        second->addWidget(_customer, 1);
        _items = ui::sizedLabel(QString(), ui::TextRole::tag, Theme::kTextSecondary, this);
        _items->setObjectName(QStringLiteral("OngoingItemsCount"));
        second->addWidget(_items);
        v->addLayout(second);
    }

    // The item chips, one strip that scrolls sideways.
    void _buildItemChips(QVBoxLayout *v)
    {
        _strip = new QScrollArea(this);
        _strip->setObjectName(QStringLiteral("OngoingLineChips"));
        _strip->setFrameShape(QFrame::NoFrame);
        _strip->setWidgetResizable(true);
        _strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        _strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        _strip->viewport()->setAutoFillBackground(false);
        // The fixed height makes the strip equally tall for one chip or twenty. This is why
        // shapeKey() has to tell apart just orders with items and orders without.
        _strip->setFixedHeight(26);
        Theme::enableDragScroll(_strip);
        ui::ScrollHint::attach(_strip); // the shade where the chips go on
        _stripRow = new QWidget;
        auto *r = new QHBoxLayout(_stripRow);
        r->setContentsMargins(0, 0, 0, 0);
        r->setSpacing(6);
        // Stays last in the row and pushes the chips to the left when they do not fill the strip.
        r->addStretch(1);
        _strip->setWidget(_stripRow);
        v->addWidget(_strip);
    }

    // A rule, the total and the two actions.
    void _buildFooter(QVBoxLayout *v)
    {
        auto *rule = new PaintedBox({.fill = Theme::color(Theme::kBorder)}, this);
        rule->setFixedHeight(1);
        v->addWidget(rule);
        auto *bottom = new QHBoxLayout;
        auto *totals = new QVBoxLayout;
        totals->setSpacing(0);
        auto *caption = ui::sizedLabel(QString(), ui::TextRole::badge, QFont::Medium, Theme::kTextSecondary, this);
        caption->setText(QStringLiteral("Total Bill"));
        totals->addWidget(caption);
        _total = ui::sizedLabel(QString(), ui::TextRole::lead, Theme::kTextPrimary, this);
        _total->setObjectName(QStringLiteral("OngoingTotal"));
        totals->addWidget(_total);
        bottom->addLayout(totals, 1);
        // Both actions are created without a handler; _buildOrderCard() connects them, so a card
        // used for measuring does nothing when clicked.
        bill = cardButton(QStringLiteral("OngoingBillPay"),
                          {.fill = Theme::color(Theme::kWhite), .border = Theme::color(Theme::kGreen600),
                           .borderWidth = 1.5, .radius = Theme::kRadiusControl, .text = Theme::color(Theme::kGreen600)},
                          10, this);
        // The doubled ampersand shows as one; a single one would mark a keyboard shortcut.
        bill->setText(QStringLiteral("Bill && Pay"));
        bill->setIcon(ui::icon(ui::Glyph::receipt, Theme::color(Theme::kGreen600), 15));
        bottom->addWidget(bill);
        edit = cardButton(QStringLiteral("OngoingEdit"), ui::boxLook(ui::BoxVariant::cardAction), 12, this);
        edit->setIcon(ui::icon(ui::Glyph::pencil, Theme::color(Theme::kWhite), 15));
        bottom->addWidget(edit);
        v->addLayout(bottom);
    }

    // Leaves a label alone when its text is the same, so refilling a card touches just the labels
    // that differ.
    static void setText(QLabel *label, const QString &text)
    {
        if (label->text() != text)
            label->setText(text);
    }

    RestaurantOrder _order;
    bool _editing = false;
    QLabel *_number = nullptr;
    PaintedLabel *_table = nullptr;
    PaintedLabel *_kot = nullptr;
    PaintedLabel *_type = nullptr;
    QLabel *_customer = nullptr;
    QLabel *_items = nullptr;
    QScrollArea *_strip = nullptr;
    QWidget *_stripRow = nullptr;
    QList<PaintedLabel *> _lines;
    QLabel *_total = nullptr;
};

} // namespace

// Resumes once openAndWait() has finished. The stores and the session are kept by reference and
// must outlive the sheet.
QCoro::Task<void> PosOngoingOrdersSideSheet::show(QWidget *context, PosStore &pos, KitchenStore &kitchen,
                                                  const SessionStore &session)
{
    auto *sheet = new PosOngoingOrdersSideSheet(context, pos, kitchen, session);
    co_await sheet->openAndWait();
}

// The widgets come first because _render() uses them. The direct render at the end fills the sheet
// before it is shown; later store changes arrive through the notifiers.
PosOngoingOrdersSideSheet::PosOngoingOrdersSideSheet(QWidget *context, PosStore &pos, KitchenStore &kitchen,
                                                     const SessionStore &session)
    : PosSideSheet(context, 460, 520, 0.92), _pos(pos), _kitchen(kitchen), _session(session)
{
    setObjectName(QStringLiteral("PosOngoingOrdersSideSheet"));
    _buildHead();
    _buildSearchAndFilters();
    _buildList();

    // A notifier unsubscribes when it is destroyed, so each one is stored for as long as the sheet
    // lives. They just schedule a render, so no widget is rebuilt while a store is still changing
    // its value.
    _notifiers.push_back(_pos.ongoingPosOrders.addNotifier([this] { _mark(); }));
    _notifiers.push_back(_kitchen.orders.addNotifier([this] { _mark(); }));
    _notifiers.push_back(_pos.isOngoingLoading.addNotifier([this] { _mark(); }));
    _notifiers.push_back(_pos.editingOrder.addNotifier([this] { _mark(); }));
    _notifiers.push_back(_pos.settledOrderKeys.addNotifier([this] { _mark(); }));
    _notifiers.push_back(_pos.isSubmittingOrder.addNotifier([this] { _mark(); }));
    _render();
}

// Defined here, where CardHeights, which the sheet owns through a unique pointer, is a complete
// type.
PosOngoingOrdersSideSheet::~PosOngoingOrdersSideSheet() = default;

// The head: the order count under the title, Refresh and Close.
void PosOngoingOrdersSideSheet::_buildHead()
{
    QWidget *c = card();
    // Made before the head is assembled because addSheetHead() takes it as the subtitle. Its text
    // comes from _render().
    _count = ui::sizedLabel(QString(), ui::TextRole::caption, Theme::kTextSecondary, c);
    _count->setObjectName(QStringLiteral("OngoingCount"));
    _refresh = ui::roundIconButton(QStringLiteral("OngoingRefresh"), ui::Glyph::refresh, Theme::color(Theme::kSeed),
                                   34, 18, Theme::color(Theme::kSeed, 0.08), c);
    _refresh->setToolTip(QStringLiteral("Refresh Ongoing Orders"));
    connect(_refresh, &QPushButton::clicked, this, [this] { _pos.fetchOngoingOrdersApi(); });
    ui::addSheetHead(this, {.glyph = ui::Glyph::diningTable,
                            .glyphColour = Theme::color(Theme::kWhite),
                            .tileFill = Theme::color(Theme::kSeed),
                            .title = QStringLiteral("Ongoing Orders"),
                            .subtitle = _count,
                            .buttons = {_refresh},
                            .closeName = QStringLiteral("OngoingClose")});
}

// The search field above the filter chips.
void PosOngoingOrdersSideSheet::_buildSearchAndFilters()
{
    auto *searchWrap = new QWidget(card());
    auto *sw = new QVBoxLayout(searchWrap);
    sw->setContentsMargins(16, 12, 16, 6);
    sw->setSpacing(10);
    sw->addWidget(_buildSearchField(searchWrap));
    // The chips scroll sideways when the sheet is too narrow for all four.
    auto *chipScroll = ui::clearScrollArea(searchWrap);
    chipScroll->setObjectName(QStringLiteral("OngoingFilterChips"));
    chipScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Theme::enableDragScroll(chipScroll);
    // Must exist before the chips are built below, as _buildFilterChip() uses it as their parent.
    _chips = new QWidget;
    auto *chipRow = new QHBoxLayout(_chips);
    chipRow->setContentsMargins(0, 0, 0, 0);
    chipRow->setSpacing(8);
    chipScroll->setWidget(_chips);
    chipScroll->setFixedHeight(34);
    sw->addWidget(chipScroll);
    cardLayout()->addWidget(searchWrap);
    // Apart from "all", which _visible() treats as no filter, each key has to be one that
    // orderTypeKey() returns. A chip with another key would show an empty list.
    for (const auto &[key, label] : {std::pair{"all", "All Orders"}, std::pair{"dine_in", "Dine-In"},
                                     std::pair{"delivery", "Delivery"}, std::pair{"pickup", "Takeaway"}})
        chipRow->addWidget(_buildFilterChip(QString::fromLatin1(key), QString::fromLatin1(label)));
    chipRow->addStretch(1);
    // Marks the chip of the initial filter, so the row is right even before the first render.
    _styleFilterChips();
}

// The search box: magnifier, field and its clear button.
QWidget *PosOngoingOrdersSideSheet::_buildSearchField(QWidget *searchWrap)
{
    auto *searchBox = new PaintedBox({.fill = Theme::color(Theme::kFieldFill), .border = Theme::color(Theme::kBorder),
                                      .radius = Theme::kRadiusControl},
                                     searchWrap);
    searchBox->setObjectName(QStringLiteral("OngoingSearchBox"));
    searchBox->setFixedHeight(40);
    auto *s = new QHBoxLayout(searchBox);
    s->setContentsMargins(10, 0, 6, 0);
    s->addWidget(new ui::IconLabel(ui::Glyph::search, Theme::color(Theme::kTextSecondary), 16, searchBox));
    _searchController = new QLineEdit(searchBox);
    _searchController->setObjectName(QStringLiteral("OngoingSearch"));
    _searchController->setPlaceholderText(QStringLiteral("Search order #, table, customer..."));
    // The box around it is the field's outline: the edit draws no panel.
    _searchController->setFrame(false);
    ui::FieldLook bare;
    bare.fill = bare.border = bare.focusBorder = Qt::transparent;
    bare.borderWidth = 0;
    bare.padding = 0;
    ui::styleLineEdit(_searchController, bare);
    s->addWidget(_searchController, 1);
    _clearSearch = new ui::IconButton(QSize(22, 22), ui::iconButtonLook(ui::IconButtonVariant::onLight), searchBox);
    _clearSearch->setIcon(ui::icon(ui::Glyph::close, Theme::color(Theme::kTextSecondary), 12));
    _clearSearch->setIconSize(QSize(12, 12));
    _clearSearch->hide();
    s->addWidget(_clearSearch);
    connect(_searchController, &QLineEdit::textChanged, this, [this](const QString &text) {
        // Trimmed, so a field holding just spaces counts as no search: the clear button stays
        // hidden and no order is filtered out.
        _searchQuery = text.trimmed();
        _clearSearch->setVisible(!_searchQuery.isEmpty());
        _mark();
    });
    // Clearing the field emits textChanged, so the query, this button and the list are all updated
    // by the handler above.
    connect(_clearSearch, &QPushButton::clicked, this, [this] { _searchController->clear(); });
    return searchBox;
}

// The list: the spinner of a first load, the empty note, or the cards.
void PosOngoingOrdersSideSheet::_buildList()
{
    // Parent of the spinner, the empty note and the grid, which share its layout; _render()
    // decides which of them is visible.
    _list = new QWidget;
    QVBoxLayout *listLayout = ui::addSheetList(this, _list, QStringLiteral("OngoingList"), 8);
    _spinner = new QWidget(_list);
    auto *spinnerColumn = new QVBoxLayout(_spinner);
    spinnerColumn->setContentsMargins(0, 0, 0, 0);
    spinnerColumn->addStretch(1);
    auto *ring = new SpinnerRing(Theme::color(Theme::kSeed), 28, 2.6, _spinner);
    ring->setObjectName(QStringLiteral("OngoingSpinner"));
    spinnerColumn->addWidget(ring, 0, Qt::AlignHCenter);
    spinnerColumn->addStretch(1);
    listLayout->addWidget(_spinner, 1);
    _buildEmptyNote(listLayout);
    // Makes its own cards for measuring, apart from those the grid shows, and without connected
    // buttons.
    _heights = std::make_unique<CardHeights>([](QWidget *parent) { return new OngoingOrderCard(parent); });
    _grid = new VirtualCardGrid(
        {.stackGap = 12},
        {.create = [this](QWidget *parent) { return _buildOrderCard(parent); },
         .bind =
             [this](QWidget *card, int index) {
                 // The index refers to _shown, the list last given to the grid, and not to the
                 // store's current orders, which may already differ.
                 const RestaurantOrder &order = _shown[index];
                 static_cast<OngoingOrderCard *>(card)->bind(order, _editingId && *_editingId == order.id, _submitting);
             },
         .height =
             [this](int index, int width) {
                 // Measured with both flags off, as they change the card's look and not its
                 // height. Orders with 2 and with 20 lines share the key "items" and so the same
                 // height at a given width; an order without lines has an empty key and its strip
                 // hidden.
                 const RestaurantOrder &order = _shown[index];
                 return _heights->height(OngoingOrderCard::shapeKey(order), width, [&order](QWidget *card) {
                     static_cast<OngoingOrderCard *>(card)->bind(order, false, false);
                 });
             }},
        _list);
    _grid->setObjectName(QStringLiteral("OngoingGrid"));
    listLayout->addWidget(_grid);
    // The layout owns the spacer; the pointer is kept so that _render() can switch it between
    // expanding and fixed.
    _tail = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding);
    listLayout->addItem(_tail);
}

// The note of an empty list.
void PosOngoingOrdersSideSheet::_buildEmptyNote(QVBoxLayout *listLayout)
{
    // The stretches above and below keep the note in the middle of the list. Its title stays empty
    // until _render() picks the wording.
    _empty = new QWidget(_list);
    auto *emptyColumn = new QVBoxLayout(_empty);
    emptyColumn->setContentsMargins(0, 0, 0, 0);
    emptyColumn->setSpacing(listLayout->spacing());
    emptyColumn->addStretch(1);
    emptyColumn->addWidget(new ui::IconLabel(ui::Glyph::receipt, Theme::color(Theme::kTextMuted), 40, _empty), 0,
                           Qt::AlignHCenter);
    _emptyTitle = ui::sizedLabel(QString(), ui::TextRole::body, QFont::Bold, Theme::kTextBody, _empty);
    _emptyTitle->setObjectName(QStringLiteral("OngoingEmptyTitle"));
    _emptyTitle->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(_emptyTitle);
    auto *hint = ui::sizedLabel(QStringLiteral("Active running orders will appear here"), ui::TextRole::caption, QFont::Normal,
                                 Theme::kTextSecondary, _empty);
    hint->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(hint);
    emptyColumn->addStretch(1);
    listLayout->addWidget(_empty, 1);
}

// Asks for fresh orders at the first show alone; a later show event, such as after the window was
// minimised, does not fetch again.
void PosOngoingOrdersSideSheet::showEvent(QShowEvent *event)
{
    PosSideSheet::showEvent(event);
    if (_loadedOnce)
        return;
    _loadedOnce = true;
    // Waits for the event loop, so the show event is finished before the request starts. With the
    // sheet as context, the call is dropped if the sheet is destroyed first.
    QTimer::singleShot(0, this, [this] { _pos.fetchOngoingOrdersApi({.showLoading = false}); });
}

void PosOngoingOrdersSideSheet::_mark()
{
    _renderCall.schedule();
}

// Renders at once instead of scheduling, so the list has changed by the time this returns. A key
// that belongs to none of the chips leaves them all unselected.
void PosOngoingOrdersSideSheet::setFilter(const QString &key)
{
    _selectedFilter = key;
    _render();
}

// Counts all running orders, whatever the search or filter hides.
QString PosOngoingOrdersSideSheet::countLine() const
{
    return _countLine(_pos.ongoingOrders().size());
}

// 1 gives "1 active order running"; 0 and 2 take the plural, as in "0 active orders running".
QString PosOngoingOrdersSideSheet::_countLine(qsizetype n)
{
    return QStringLiteral("%1 active order%2 running").arg(n).arg(n == 1 ? QString() : QStringLiteral("s"));
}

QList<RestaurantOrder> PosOngoingOrdersSideSheet::visibleOrders() const
{
    return _visible(_pos.ongoingOrders());
}

// An order must pass the type filter and, if there is a query, contain it in its number, table,
// guest name or phone. With the filter "dine_in" and the query "t4", a dine-in order at table T4
// stays, while a delivery order is dropped even if its guest's name contains "t4". The order of
// the list is kept.
QList<RestaurantOrder> PosOngoingOrdersSideSheet::_visible(const QList<RestaurantOrder> &ongoing) const
{
    const QString query = _searchQuery.toLower();
    if (query.isEmpty() && _selectedFilter == QLatin1String("all"))
        return ongoing; // every order, the list shared rather than copied order by order
    QList<RestaurantOrder> out;
    out.reserve(ongoing.size());
    for (const RestaurantOrder &order : ongoing) {
        if (_selectedFilter != QLatin1String("all") && orderTypeKey(order.orderType) != _selectedFilter)
            continue;
        // Both sides are in lower case, so case does not matter. A missing table or phone counts
        // as empty text, which never contains a query.
        if (!query.isEmpty() && !order.orderNumber.toLower().contains(query)
            && !order.tableCode.value_or(QString()).toLower().contains(query) && !order.customerName.toLower().contains(query)
            && !order.customerPhone.value_or(QString()).toLower().contains(query))
            continue;
        out.append(order);
    }
    return out;
}

QPushButton *PosOngoingOrdersSideSheet::_buildFilterChip(const QString &key, const QString &label)
{
    auto *chip = new ui::Chip(label, ui::ChipVariant::sheet, _chips);
    chip->setChipHeight(28);
    chip->setObjectName(QStringLiteral("OngoingFilterChip"));
    // Ties the chip to its filter; _styleFilterChips() reads it back to find the selected one.
    chip->setProperty("filterKey", key);
    chip->setCursor(Qt::PointingHandCursor);
    connect(chip, &QPushButton::clicked, this, [this, key] { setFilter(key); });
    _filterChips.append(chip);
    return chip;
}

void PosOngoingOrdersSideSheet::_styleFilterChips()
{
    for (QPushButton *chip : std::as_const(_filterChips)) {
        const bool on = chip->property("filterKey").toString() == _selectedFilter;
        // The "on" property is not set on a new chip, so the first pass styles each of them. Later
        // passes touch just the chips whose state differs: going from "all" to "delivery" restyles
        // two.
        if (chip->property("on").isValid() && chip->property("on").toBool() == on)
            continue;
        chip->setProperty("on", on);
        chip->setFont(ui::font(ui::TextRole::caption, on ? QFont::Bold : QFont::DemiBold));
        static_cast<ui::Chip *>(chip)->setSelected(on);
    }
}

QWidget *PosOngoingOrdersSideSheet::_buildOrderCard(QWidget *parent)
{
    auto *card = new OngoingOrderCard(parent);
    // Connected once per card although the card shows many orders over time, so the handler asks
    // for order() at the moment of the click. An order captured here would soon be the wrong one.
    connect(card->bill, &QPushButton::clicked, this, [this, card] { billAndPay(card->order()); });
    connect(card->edit, &QPushButton::clicked, this, [this, card] { editOrder(card->order()); });
    return card;
}

// Brings the whole sheet in line with the stores, the search and the filter. It reads everything
// anew, so it can be called at any time after the constructor has built the widgets.
void PosOngoingOrdersSideSheet::_render()
{
    const QList<RestaurantOrder> ongoing = _pos.ongoingOrders();
    _count->setText(_countLine(ongoing.size()));
    _styleFilterChips();
    // The spinner is for a load with nothing to show yet; a refresh over existing orders leaves
    // the cards in place.
    const bool loading = _pos.isOngoingLoading.value() && ongoing.isEmpty();
    const QList<RestaurantOrder> visible = loading ? QList<RestaurantOrder>{} : _visible(ongoing);
    _spinner->setVisible(loading);
    // Not shown while loading, when the list is empty just because no orders have arrived.
    _empty->setVisible(!loading && visible.isEmpty());
    _emptyTitle->setText(_searchQuery.isEmpty() ? QStringLiteral("No ongoing orders right now")
                                                : QStringLiteral("No matching ongoing orders"));
    _grid->setVisible(!visible.isEmpty());
    // Below the cards the list is blank; the spinner and the empty note fill it.
    _tail->changeSize(0, 0, QSizePolicy::Minimum, visible.isEmpty() ? QSizePolicy::Fixed : QSizePolicy::Expanding);
    // A layout does not notice that a spacer item has changed its size until it is invalidated.
    _list->layout()->invalidate();

    const auto editing = _pos.editingOrder.value();
    const std::optional<QString> editingId = editing ? std::optional<QString>(editing->id) : std::nullopt;
    const bool submitting = _pos.isSubmittingOrder.value();
    // Compared before the members are overwritten. They are then stored ahead of the grid update,
    // because the grid's bind callback reads them.
    const bool cardsChanged = editingId != _editingId || submitting != _submitting;
    _editingId = editingId;
    _submitting = submitting;
    // The same orders in the same order refill only the cards whose order changed.
    _grid->updateRecords(_shown, visible, [](const RestaurantOrder &a, const RestaurantOrder &b) {
        // Tells whether two entries are the same order, not whether they are equal: an order whose
        // total or lines have changed is still the same record and keeps its place.
        return a.id == b.id && a.orderNumber == b.orderNumber;
    });
    // Which order is being edited, and whether one is being submitted, is not part of an order, so
    // comparing the orders cannot reveal it. The cards have to be filled again.
    if (cardsChanged)
        _grid->rebind();
    // A card is never narrower than its content: on a narrow window the sheet
    // cuts the cards at its edge rather than crowding them (measured on the
    // first order, as one stands for all).
    if (!_shown.isEmpty()) {
        // Filled before it is measured, as the width it needs follows from its texts, such as the
        // order number and the total.
        QWidget *probe = _heights->probe();
        static_cast<OngoingOrderCard *>(probe)->bind(_shown.first(), false, false);
        CardHeights::measure(probe, 1000);
        _grid->setMinimumWidth(probe->minimumSizeHint().width());
    }
}

// Prefers the order's id and falls back to its number. An id "42" gives 42; with an id that is no
// whole number, "#ORD-157" loses "#" and "ORD-" and gives 157. If neither can be read, the result
// is empty and the caller must not go on to payment.
std::optional<qint64> PosOngoingOrdersSideSheet::orderIdOf(const RestaurantOrder &order)
{
    if (const auto id = pos::wholeNumber(order.id))
        return id;
    QString number = order.orderNumber;
    number.remove(QLatin1Char('#'));
    number.remove(QStringLiteral("ORD-"));
    return pos::wholeNumber(number.trimmed());
}

// The checks that leave the sheet open come first; once it is closed, a problem can be told just
// through a notice.
void PosOngoingOrdersSideSheet::billAndPay(const RestaurantOrder &order)
{
    // Asked again although the card's buttons are disabled during a submission: they are disabled
    // by a scheduled render, so a click can come before it.
    if (_pos.isSubmittingOrder.value()) {
        notice::info(PosStore::orderOnItsWayText());
        return;
    }
    if (!AccessRoads::mayTakePayment(_session, this))
        return;
    const auto id = orderIdOf(order);
    // The parent is taken before the sheet closes and held in a QPointer, which turns null if the
    // parent is destroyed in the meantime.
    QPointer<QWidget> host = parentWidget();
    done(QDialog::Accepted);
    if (!id || *id < 1) {
        // Without a backend id the payment dialog would settle the cart in hand instead.
        notice::error(QStringLiteral("Cannot bill this order: its order number could not be identified."));
        return;
    }
    // Bills the existing order by its id and total, so the amount comes from the card and not from
    // the cart.
    pos::PosBilling::openPayment(host ? host.data() : nullptr, {_pos, _kitchen, _session},
                                 {.existingOrderId = id, .customAmount = order.total, .customOrderNumber = std::nullopt});
}

// Loads a running order into the cart so that items can be added. The cart is replaced only after
// the checks here, the question about unsent lines and a second check have all let it through.
void PosOngoingOrdersSideSheet::editOrder(const RestaurantOrder &order)
{
    if (_pos.isSubmittingOrder.value()) {
        notice::info(PosStore::orderOnItsWayText());
        return;
    }
    // The cart is locked while a submission is pending, so the sheet stays open and nothing is
    // loaded.
    if (_pos.hasPendingSubmission.value()) {
        notice::warning(_pos.cartLockedText());
        return;
    }
    // Lines not sent yet are not thrown away without a word.
    const QString question = _pos.discardUnsentQuestion(order.orderNumber);
    QPointer<QWidget> host = parentWidget();
    done(QDialog::Accepted);
    // Captures the store and a copy of the order, not the sheet, because the sheet has been closed
    // and may be gone when the question is answered.
    pos::askBeforeDiscarding(host ? host.data() : nullptr, question, [&pos = _pos, order] {
        // Checked a second time because a submission may have started while the question was open.
        if (pos.isSubmittingOrder.value() || pos.hasPendingSubmission.value()) {
            notice::info(PosStore::orderOnItsWayText());
            return;
        }
        // If the cart refuses the order, tellCartRefusal() returns false and the success notices
        // are left out.
        if (!pos::tellCartRefusal(pos, pos.loadOngoingOrder(order)))
            return;
        notice::success(QStringLiteral("Editing ongoing order %1. Add items and send KOT.").arg(order.orderNumber));
        notice::success(
            QStringLiteral("Order %1 loaded into cart. Add items and tap KOT to update.").arg(order.orderNumber));
    });
}

} // namespace dinevo
