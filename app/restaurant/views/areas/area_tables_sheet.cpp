#include "restaurant/views/areas/area_tables_sheet.h"

#include "platform/formatting.h"
#include "platform/money.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/controllers/stores/navigation_store.h"
#include "restaurant/controllers/stores/pos_store.h"
#include "restaurant/controllers/stores/floor_store.h"
#include "restaurant/controllers/stores/kitchen_store.h"
#include "restaurant/models/table_state.h"
#include "restaurant/views/areas/restaurant_areas_view.h"
#include "restaurant/views/tables/restaurant_tables_view.h"
#include "restaurant/views/tables/table_parts.h"
#include "widgets/ui/mark.h"
#include "widgets/ui/looks.h"
#include "widgets/ui/box_looks.h"
#include "widgets/overlay_dialog.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/button.h"
#include "widgets/ui/clear_layout.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/surface.h"
#include "widgets/virtual_card_grid.h"
#include "widgets/ui/button_text.h"
#include "widgets/ui/colour_pill.h"
#include "widgets/ui/confirm_overlay.h"
#include "widgets/ui/overlay_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPropertyNotifier>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace dinevo {

namespace {

// The main screen's POS tab, where a seated table's order is taken.
void showPosTab(NavigationStore &navigation)
{
    navigation.mainNavIndex = 1;
}

// Keeps a store's notifier alive exactly as long as its owner object.
class NotifierHolder : public QObject {
public:
    NotifierHolder(QObject *owner, QPropertyNotifier notifier) : QObject(owner), _notifier(std::move(notifier)) {}

private:
    QPropertyNotifier _notifier;
};

// What the area sheet knows of a table beyond its record: its state by the
// shared rule, the booking that holds it, and its running order's number as
// the other screens write it.
struct TableContext {
    TableState state = TableState::available;
    std::optional<RestaurantReservation> booking;
    QString orderNumber;
};

TableContext tableContext(const RestaurantTable &t, const QList<RestaurantReservation> &reservations,
                          const QList<RestaurantOrder> &orders)
{
    TableContext c;
    c.state = tableStateOf(t, reservations);
    if (c.state == TableState::reserved)
        c.booking = holdingReservation(t, reservations);
    if (c.state == TableState::running) {
        if (const auto order = RestaurantTablesView::activeOrderFor(t, orders); order && !order->orderNumber.isEmpty())
            c.orderNumber = order->orderNumber;
        else if (t.activeOrderNumber)
            c.orderNumber = orderNumberLabel(QString::number(*t.activeOrderNumber));
        else if (t.activeOrderId)
            c.orderNumber = orderNumberLabel(*t.activeOrderId);
    }
    return c;
}

// The sheet's look of a table, as every floor surface shows it: its word,
// the theme's colours for its state, and its icon.
struct SheetLook {
    QString label;
    Theme::StatusLook colours;
    ui::Glyph icon;
};

SheetLook stateLook(const RestaurantTable &t, TableState state)
{
    const Theme::TableState shown = table_parts::floorState(t, state);
    ui::Glyph icon = ui::Glyph::diningTable;
    if (shown == Theme::TableState::billed)
        icon = ui::Glyph::receipt;
    else if (shown == Theme::TableState::running)
        icon = ui::Glyph::cloche;
    else if (shown == Theme::TableState::reserved)
        icon = ui::Glyph::calendarCheck;
    return {table_parts::floorStateLabel(t, state), Theme::tableStateLook(shown), icon};
}

// "Ravi • Today, 7:30 PM" for the booking that holds a table; "Held for a
// booking" when only the status says reserved.
QString bookingLine(const TableContext &c)
{
    if (!c.booking)
        return QStringLiteral("Held for a booking");
    return c.booking->customerName + QStringLiteral(" • ") + c.booking->whenText();
}

// Asks before a reserved table is seated, as releasing one does on Tables:
// "Keep Booking" leaves things as they are, "Seat Anyway" goes on to the POS.
void askBeforeSeating(QWidget *context, const RestaurantTable &t, const TableContext &c, const std::function<void()> &seat)
{
    const QString message = c.booking
        ? QStringLiteral("Table %1 is held by the booking of %2 (%3 Guests, %4). Seat guests and take an order anyway?")
              .arg(t.tableCode, c.booking->customerName)
              .arg(c.booking->partySize)
              .arg(c.booking->whenText())
        : QStringLiteral("Table %1 is reserved. Seat guests and take an order anyway?").arg(t.tableCode);
    const ui::Confirmation confirmation = ui::confirmOverlay(context, {.name = QStringLiteral("SeatReservedTableDialog"),
                                                              .options = {.width = 420},
                                                              .title = QStringLiteral("Seat at Table %1?").arg(t.tableCode),
                                                              .message = message,
                                                              .keepText = QStringLiteral("Keep Booking"),
                                                              .keepName = QStringLiteral("keepBookingButton"),
                                                              .confirmText = QStringLiteral("Seat Anyway"),
                                                              .confirmName = QStringLiteral("seatAnywayButton"),
                                                              .confirmVariant = ui::ButtonVariant::danger});
    QPointer<OverlayDialog> d(confirmation.dialog);
    QObject::connect(confirmation.keep, &QPushButton::clicked, confirmation.dialog, [d] {
        if (d)
            d->done(0);
    });
    QObject::connect(confirmation.confirm, &QPushButton::clicked, confirmation.dialog, [d, seat] {
        if (d)
            d->done(1);
        seat();
    });
    ui::openOverlay(confirmation.dialog);
}

// A table's card in an area's tables sheet: a status stripe, code, seats, the
// QR button when the table has a picture, the status chip, its running order
// (or "Ready for guests") and the action button. Cards are reused as the
// sheet scrolls; their buttons act on the table shown.
class AreaTableCard : public QFrame {
public:
    using Action = std::function<void(const QString &action, const RestaurantTable &table)>;

    AreaTableCard(Action act, QWidget *parent) : QFrame(parent), _act(std::move(act))
    {
        setObjectName(QStringLiteral("floorCard"));
        setAccessibleName(QStringLiteral("areaTableCard"));
        setContentsMargins(1, 1, 1, 1);
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(0, 0, 0, 10);
        v->setSpacing(8);
        v->addSpacing(4 + 8); // the stripe and the spacing after it (none is added next to a spacing)
        v->addLayout(_buildTitleRow());
        v->addLayout(_buildOrderRow());
        v->addStretch(1);
        v->addLayout(_buildActionRow());
    }

    void bind(const RestaurantTable &t, const TableContext &context)
    {
        _table = t;
        setProperty("tableId", t.id);
        const SheetLook look = stateLook(t, context.state);
        const QColor accent = QColor::fromRgba(look.colours.accent);
        const QColor text = QColor::fromRgba(look.colours.text);
        const QColor fill = QColor::fromRgba(look.colours.fill);
        const bool isRunning = context.state == TableState::running;
        const bool isReserved = context.state == TableState::reserved;
        if (_colour != look.colours.accent) {
            _colour = look.colours.accent;
            update();
        }
        _tile->setColour(fill);
        _icon->setGlyph(look.icon);
        _icon->setColour(accent);
        _code->setText(t.tableCode);
        _seats->setText(countLabel(t.seatingCapacity, QStringLiteral("Seat"), QStringLiteral("Seats")));
        _qr->setVisible(t.qrCodeUrl && !t.qrCodeUrl->isEmpty());
        _chip->setTextIfChanged(QStringLiteral("● ") + look.label);
        ui::setColourPill(_chip, text, fill, QColor::fromRgba(look.colours.border));
        _chip->setProperty("statusLabel", look.label);

        const bool hasOrder = t.activeOrderTotal > 0 || t.activeOrderNumber || t.activeOrderId;
        _number->setVisible(hasOrder);
        _number->setText(context.orderNumber.isEmpty() ? QStringLiteral("Running order") : context.orderNumber);
        const bool hasStatus = hasOrder && t.activeOrderStatus && !t.activeOrderStatus->isEmpty();
        _orderStatus->setVisible(hasStatus);
        if (hasStatus) {
            _orderStatus->setTextIfChanged(t.activeOrderStatus->toUpper());
            ui::setColourPill(_orderStatus, text, fill, QColor::fromRgba(look.colours.border));
        }
        _amount->setVisible(hasOrder);
        _amount->setText(Money::amount(t.activeOrderTotal));
        _ready->setVisible(!hasOrder);
        _ready->setText(isReserved ? bookingLine(context) : QStringLiteral("Ready for guests"));
        setTextColor(_ready, isReserved ? text : QColor::fromRgba(Theme::tableStateLook(Theme::TableState::available).text));
        _readyIcon->setVisible(!hasOrder && !isReserved);
        _free->setVisible(!hasOrder);
        _free->setText(isReserved ? QStringLiteral("Reserved") : QStringLiteral("Available"));

        _action->setProperty("asksFirst", isReserved); // seating a booked table asks first
        const ui::ButtonVariant variant = isRunning ? ui::ButtonVariant::primary : ui::ButtonVariant::outline;
        if (_action->text().isEmpty() || _action->variant() != variant) {
            _action->setVariant(variant);
            _action->setText(ui::literalButtonText(isRunning ? QStringLiteral("Open Order (POS)") : QStringLiteral("Seat & Take Order")));
            _action->setIcon(ui::icon(isRunning ? ui::Glyph::posTerminal : ui::Glyph::cloche,
                                              isRunning ? Theme::color(Theme::kWhite) : QColor(Theme::kPrimary), 14, ui::kFineStroke));
        }
    }

protected:
    // White with a light border, rounded 14 px, and the status stripe along
    // the top inside the border.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const PaintedLook look = ui::boxLook(ui::BoxVariant::card);
        look.paintBackground(p, QRectF(rect()));
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath inside;
        inside.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), look.radius - 1, look.radius - 1);
        p.setClipPath(inside);
        p.fillRect(QRect(1, 1, width() - 2, 4), QColor::fromRgba(_colour));
    }

private:
    // The table's tile, code and seats, the QR button and the status chip.
    QHBoxLayout *_buildTitleRow()
    {
        auto *row = new QHBoxLayout;
        row->setContentsMargins(12, 0, 12, 0);
        row->setSpacing(8);
        _tile = new ui::Mark(ui::MarkShape::tile, this);
        _tile->setFixedSize(34, 34);
        auto *tl = new QHBoxLayout(_tile);
        tl->setContentsMargins(0, 0, 0, 0);
        _icon = new ui::IconLabel(ui::Glyph::diningTable, QColor(), 18, ui::kFineStroke, _tile);
        _icon->setFixedSize(34, 34);
        tl->addWidget(_icon);
        row->addWidget(_tile);
        auto *nc = new QVBoxLayout;
        nc->setSpacing(0);
        _code = ui::sizedLabel(QString(), ui::TextRole::amount, Theme::kSlate900, this);
        _code->setObjectName(QStringLiteral("tableCode"));
        nc->addWidget(_code);
        _seats = ui::sizedLabel(QString(), ui::TextRole::badge, QFont::Medium, Theme::kTextSecondary, this);
        nc->addWidget(_seats);
        row->addLayout(nc, 1);
        _qr = new PaintedButton(QString(), ui::boxLook(ui::BoxVariant::tool), this);
        _qr->setObjectName(QStringLiteral("qrButton"));
        _qr->setCursor(Qt::PointingHandCursor);
        _qr->setIcon(ui::icon(ui::Glyph::qrCode, QColor(Theme::kPrimary), 16, ui::kFineStroke));
        _qr->setFixedSize(34, 30);
        connect(_qr, &QPushButton::clicked, this, [this] { _act(QStringLiteral("qrButton"), _table); });
        row->addWidget(_qr);
        _chip = ui::paintedColourPill(ui::TextRole::badge, this);
        _chip->setObjectName(QStringLiteral("statusChip"));
        row->addWidget(_chip);
        return row;
    }

    // The running order's number, status and amount, or "Ready for guests"
    // and "Available".
    QHBoxLayout *_buildOrderRow()
    {
        auto *orderRow = new QHBoxLayout;
        orderRow->setContentsMargins(12, 0, 12, 0);
        _number = ui::sizedLabel(QString(), ui::TextRole::tag, Theme::kTextBody, this);
        _number->setObjectName(QStringLiteral("orderNumber"));
        orderRow->addWidget(_number);
        _orderStatus = ui::paintedColourPill(9, 700, this);
        orderRow->addWidget(_orderStatus);
        _readyIcon = new ui::IconLabel(ui::Glyph::check, QColor(Theme::kEmerald600), 14, this);
        orderRow->addWidget(_readyIcon);
        _ready = ui::sizedLabel(QString(), ui::TextRole::tag, Theme::kEmerald600, this);
        _ready->setObjectName(QStringLiteral("readyText"));
        orderRow->addWidget(_ready);
        orderRow->addStretch(1);
        _amount = ui::sizedLabel(QString(), ui::TextRole::body, QFont::ExtraBold, Theme::kTextPrimary, this);
        _amount->setObjectName(QStringLiteral("orderAmount"));
        orderRow->addWidget(_amount);
        _free = ui::sizedLabel(QString(), ui::TextRole::caption, QFont::DemiBold, Theme::kTextMuted, this);
        _free->setText(QStringLiteral("Available"));
        orderRow->addWidget(_free);
        return orderRow;
    }

    // The card's action button across its foot.
    QHBoxLayout *_buildActionRow()
    {
        _action = new ui::Button(QString(), ui::ButtonVariant::outline, ui::ButtonSize::medium, this);
        _action->setObjectName(QStringLiteral("tableActionButton"));
        connect(_action, &QPushButton::clicked, this, [this] { _act(QStringLiteral("tableActionButton"), _table); });
        auto *ah = new QHBoxLayout;
        ah->setContentsMargins(12, 0, 12, 0);
        ah->addWidget(_action);
        return ah;
    }

    Action _act;
    RestaurantTable _table;
    QRgb _colour = 0;
    ui::Mark *_tile;
    ui::IconLabel *_icon;
    QLabel *_code;
    QLabel *_seats;
    PaintedButton *_qr;
    PaintedLabel *_chip;
    QLabel *_number;
    PaintedLabel *_orderStatus;
    ui::IconLabel *_readyIcon;
    QLabel *_ready;
    QLabel *_amount;
    QLabel *_free;
    ui::Button *_action;
};

// What an area's tables sheet shows, for its grid's callbacks: the tables,
// the column count and card height chosen for them, and a hidden card that
// measures how wide a table's card must be.
struct AreaSheetState {
    QList<RestaurantTable> shown;
    QHash<QString, TableContext> contexts; // by table id
    QString contextKey;                     // what the shown contexts were made of
    int columns = 1;
    int cardHeight = 154;
    int widest = 0;
    QPointer<VirtualCardGrid> grid;
    std::unique_ptr<AreaTableCard> probe;
    QHash<QString, int> widths; // minimum card width by what decides it
};

// What the floor says of an area's tables: each table's context, a key
// that changes when any of them does, and the counts of free and running
// tables.
struct AreaReading {
    QHash<QString, TableContext> contexts; // by table id
    QStringList contextKey;
    int available = 0;
    int running = 0;
};

AreaReading readArea(const QList<RestaurantTable> &tables, const QList<RestaurantReservation> &reservations,
                     const QList<RestaurantOrder> &orders)
{
    AreaReading reading;
    for (const auto &t : tables) {
        const TableContext c = tableContext(t, reservations, orders);
        reading.available += c.state == TableState::available ? 1 : 0;
        reading.running += c.state == TableState::running ? 1 : 0;
        reading.contexts.insert(t.id, c);
        reading.contextKey << t.id + QLatin1Char(':') + QString::number(int(c.state)) + QLatin1Char(':')
                                  + (c.booking ? c.booking->id + bookingLine(c) : QString()) + QLatin1Char(':') + c.orderNumber;
    }
    return reading;
}

// "4 Tables • 2 Available • 1 Running", each part in its state's colour.
QString countsText(qsizetype tables, int available, int running)
{
    QString c = QStringLiteral("<span style='color:%1'>%2</span>")
                    .arg(Theme::css(Theme::kTextSecondary),
                         countLabel(tables, QStringLiteral("Table"), QStringLiteral("Tables")));
    if (available > 0)
        c += QStringLiteral("<span style='color:%1'> • %2 Available</span>").arg(Theme::css(Theme::tableStateLook(Theme::TableState::available).text)).arg(available);
    if (running > 0)
        c += QStringLiteral("<span style='color:%1'> • %2 Running</span>").arg(Theme::css(Theme::tableStateLook(Theme::TableState::running).text)).arg(running);
    return c;
}

// The sheet's head: the area's name over its counts, "+ Add Table" and the
// close button. Returns the counts' label.
QLabel *addSheetHead(QVBoxLayout *lay, OverlayDialog *sheet, const RestaurantArea &area,
                     const std::function<void()> &openAdd)
{
    auto *head = new QHBoxLayout;
    auto *titleCol = new QVBoxLayout;
    titleCol->setSpacing(3);
    auto *title = ui::sizedLabel(area.areaName, ui::TextRole::title, QFont::ExtraBold, Theme::kTextPrimary);
    title->setObjectName(QStringLiteral("sheetTitle"));
    titleCol->addWidget(title);
    auto *counts = new QLabel;
    counts->setObjectName(QStringLiteral("sheetCounts"));
    counts->setTextFormat(Qt::RichText);
    counts->setFont(ui::font(ui::TextRole::caption));
    titleCol->addWidget(counts);
    head->addLayout(titleCol, 1);
    auto *add = ui::button(QStringLiteral("+ Add Table"), ui::ButtonVariant::primary, std::nullopt, QStringLiteral("sheetAddTableButton"));
    QObject::connect(add, &QPushButton::clicked, sheet, openAdd);
    head->addWidget(add);
    head->addWidget(ui::sheetCloseButton(sheet));
    lay->addLayout(head);
    return counts;
}

// An area without tables: a word and "Add First Table".
void showEmptyArea(QVBoxLayout *bodyLayout, QScrollArea *scroll, OverlayDialog *s, const RestaurantArea &area,
                   const std::function<void()> &openAdd)
{
    auto *empty = new QWidget;
    empty->setObjectName(QStringLiteral("sheetEmptyState"));
    auto *v = new QVBoxLayout(empty);
    v->setContentsMargins(0, 24, 0, 24);
    v->setSpacing(10);
    auto *icon = new ui::IconLabel(ui::Glyph::diningTable, QColor(Theme::kTextMuted), 40, ui::kFineStroke);
    icon->setFixedSize(44, 44);
    v->addWidget(icon, 0, Qt::AlignHCenter);
    auto *h = ui::sizedLabel(QStringLiteral("No tables configured in \"%1\"").arg(area.areaName), ui::TextRole::heading, Theme::kTextPrimary);
    h->setObjectName(QStringLiteral("sheetEmptyHeadline"));
    v->addWidget(h, 0, Qt::AlignHCenter);
    v->addWidget(ui::sizedLabel(QStringLiteral("Add a table to this area to begin taking orders & managing seats."), ui::TextRole::caption, Theme::kTextSecondary),
                 0, Qt::AlignHCenter);
    auto *first = ui::button(QStringLiteral("Add First Table"), ui::ButtonVariant::primary, std::nullopt, QStringLiteral("addFirstTableButton"));
    QObject::connect(first, &QPushButton::clicked, s, openAdd);
    v->addWidget(first, 0, Qt::AlignHCenter);
    bodyLayout->addWidget(empty);
    scroll->setMinimumHeight(empty->sizeHint().height() + 8);
}

// The width the widest card needs, measured on one hidden card, once for
// each set of texts.
int widestCard(AreaSheetState &state, const QList<RestaurantTable> &tables, QHash<QString, TableContext> &contexts,
               int width)
{
    if (!state.probe)
        state.probe = std::make_unique<AreaTableCard>(AreaTableCard::Action{}, nullptr);
    int widest = 0;
    for (const auto &t : tables) {
        const QString key = QStringList{t.tableCode, QString::number(t.seatingCapacity),
                                        QString::number(t.qrCodeUrl && !t.qrCodeUrl->isEmpty()),
                                        QString::number(int(t.status)), QString::number(t.activeOrderTotal),
                                        QString::number(t.activeOrderNumber.value_or(-1)),
                                        t.activeOrderId.value_or(QString()), t.activeOrderStatus.value_or(QString()),
                                        QString::number(int(contexts[t.id].state)),
                                        contexts[t.id].booking ? bookingLine(contexts[t.id]) : QString(),
                                        contexts[t.id].orderNumber}
                                .join(QChar(0x1F));
        auto known = state.widths.constFind(key);
        if (known == state.widths.cend()) {
            state.probe->bind(t, contexts[t.id]);
            CardHeights::measure(state.probe.get(), width);
            known = state.widths.insert(key, state.probe->minimumSizeHint().width());
        }
        widest = qMax(widest, *known);
    }
    return widest;
}

// A card's buttons: the QR picture opens over the sheet; seating closes the
// sheet, hands the table to the POS and shows its tab, asking first when a
// booking holds the table.
AreaTableCard::Action tableAction(QPointer<OverlayDialog> s, QPointer<QObject> self, FloorStore &floor, PosStore &pos,
                                  NavigationStore &navigation, const AreaTablesSheet::Callbacks &callbacks)
{
    return [s, self, &floor = floor, &pos = pos, &navigation = navigation, callbacks](const QString &action, const RestaurantTable &t) {
        if (action == QLatin1String("qrButton")) {
            if (self && s)
                callbacks.showQr(s, t);
            return;
        }
        const auto seat = [s, &pos = pos, &navigation = navigation, t] {
            if (s)
                s->done(1);
            pos.selectedTable = t;
            pos.setOrderType(OrderType::dineIn);
            showPosTab(navigation);
        };
        // A table a booking holds is seated only when the user says so.
        const TableContext context = tableContext(t, floor.reservations.value(), {});
        if (context.state != TableState::reserved || !s) {
            seat();
            return;
        }
        askBeforeSeating(s, t, context, seat);
    };
}

// The grid of the area's cards, reusing cards as the sheet scrolls.
VirtualCardGrid *tablesGrid(const std::shared_ptr<AreaSheetState> &state, const AreaTableCard::Action &act)
{
    std::weak_ptr<AreaSheetState> weak = state;
    auto *grid = new VirtualCardGrid(
        {.columns = [weak](double w) {
             // Fewer columns when the sheet narrows below the widest card.
             const auto st = weak.lock();
             int n = st ? st->columns : 1;
             while (st && n > 1 && n * st->widest + (n - 1) * 12 > w)
                 --n;
             return VirtualCardGrid::Columns{n, (w - 12 * (n - 1)) / n};
         },
         .columnGap = 12,
         .rowGap = 12,
         .stackGap = 12},
        {.create = [act](QWidget *parent) { return new AreaTableCard(act, parent); },
         .bind = [weak](QWidget *card, int i) {
             if (auto st = weak.lock())
                 static_cast<AreaTableCard *>(card)->bind(st->shown[i], st->contexts.value(st->shown[i].id));
         },
         .height = [weak](int, int) { return weak.lock() ? weak.lock()->cardHeight : 0; }});
    grid->setObjectName(QStringLiteral("sheetGrid"));
    return grid;
}

// Puts the tables in the grid: a change of columns, card height or of a
// booking or order refills every card, else only the cards whose table changed.
void fillGrid(AreaSheetState &state, const QList<RestaurantTable> &tables, int cols, int cardHeight,
              const QString &joinedKey)
{
    state.grid->setProperty("columns", cols);
    if (cols != state.columns || cardHeight != state.cardHeight || joinedKey != state.contextKey) {
        // a booking or an order that changes refills every card
        state.contextKey = joinedKey;
        state.columns = cols;
        state.cardHeight = cardHeight;
        state.shown = tables;
        state.grid->reset(int(tables.size()));
    } else {
        // The same tables in the same order refill only the cards whose table changed.
        state.grid->updateRecords(state.shown, tables,
                                  [](const RestaurantTable &a, const RestaurantTable &b) { return a.id == b.id; });
    }
}

// The parts of an area's sheet its redraw works on.
struct SheetParts {
    QPointer<OverlayDialog> s;
    QPointer<QObject> self;
    QLabel *counts = nullptr;
    QVBoxLayout *bodyLayout = nullptr;
    QScrollArea *scroll = nullptr;
    std::function<void()> openAdd;
    AreaTableCard::Action act;
};

// Draws the sheet from the floor as it stands: the counts, then the empty
// state or the grid sized to the widest card and the sheet's height.
void redrawSheet(const SheetParts &parts, FloorStore &floor, KitchenStore &kitchen, const RestaurantArea &area,
                 const std::shared_ptr<AreaSheetState> &stateRef)
{
    AreaSheetState &state = *stateRef;
    const QPointer<OverlayDialog> &s = parts.s;
    if (!s || !parts.self)
        return;
    const auto tables = RestaurantAreasView::tablesOfArea(area, floor.tables.value());
    AreaReading reading = readArea(tables, floor.reservations.value(), kitchen.orders.value());
    state.contexts = reading.contexts;
    parts.counts->setText(countsText(tables.size(), reading.available, reading.running));
    if (tables.isEmpty()) {
        ui::clearLayout(parts.bodyLayout);
        state.grid = nullptr;
        showEmptyArea(parts.bodyLayout, parts.scroll, s, area, parts.openAdd);
        s->relayoutCard();
        return;
    }
    const int width = qMax(1, s->card()->width() - 48);
    // As many columns as the width gives, but never so many that a card
    // is squeezed below what it needs to show.
    const int widest = widestCard(state, tables, reading.contexts, width);
    int cols = RestaurantAreasView::areaSheetColumns(width);
    while (cols > 1 && cols * widest + (cols - 1) * 12 > width)
        --cols;
    const int cardHeight = cols == 1 ? 154 : 150;
    state.widest = widest;
    if (!state.grid) {
        ui::clearLayout(parts.bodyLayout);
        auto *grid = tablesGrid(stateRef, parts.act);
        parts.bodyLayout->addWidget(grid);
        state.grid = grid;
        state.shown.clear();
    }
    fillGrid(state, tables, cols, cardHeight, reading.contextKey.join(QChar(0x1E)));
    const int rows = int((tables.size() + cols - 1) / cols);
    const int wanted = rows * cardHeight + (rows - 1) * 12 + 4;
    const int limit = int(s->height() * 0.86) - 120;
    parts.scroll->setMinimumHeight(qMax(160, qMin(wanted, limit)));
    s->relayoutCard();
}

} // namespace

void AreaTablesSheet::show(QWidget *context, QObject *owner, FloorStore &floor, PosStore &pos,
                           KitchenStore &kitchen, NavigationStore &navigation, const RestaurantArea &area,
                           Callbacks callbacks)
{
    QPointer<QWidget> ctx(context);
    auto *sheet = ui::overlayDialog(ctx, QStringLiteral("AreaTablesSheet"), {.width = 760, .bottomSheet = true});
    auto *lay = sheet->cardLayout();
    QPointer<OverlayDialog> s(sheet);
    QPointer<QObject> self(owner);

    auto openAdd = [s, self, ctx, callbacks] {
        if (!self)
            return;
        // Asked before the sheet gives way to the form.
        callbacks.addTable(s ? static_cast<QWidget *>(s.data()) : ctx.data(), [s] {
            if (s)
                s->done(0);
        });
    };
    QLabel *counts = addSheetHead(lay, sheet, area, openAdd);

    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("sheetBody"));
    auto *bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea;
    scroll->setWidget(body);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    ui::setTransparent(scroll);
    Theme::enableDragScroll(scroll);
    lay->addWidget(scroll, 1);

    auto state = std::make_shared<AreaSheetState>();
    const SheetParts parts{s, self, counts, bodyLayout, scroll, openAdd,
                           tableAction(s, self, floor, pos, navigation, callbacks)};
    auto rebuild = [parts, &floor = floor, &kitchen = kitchen, area, state] {
        redrawSheet(parts, floor, kitchen, area, state);
    };
    auto queued = std::make_shared<bool>(false);
    auto schedule = [s, rebuild, queued] {
        if (*queued || !s)
            return;
        *queued = true;
        QTimer::singleShot(0, s, [rebuild, queued] {
            *queued = false;
            rebuild();
        });
    };
    new NotifierHolder(sheet, floor.tables.addNotifier(schedule));
    new NotifierHolder(sheet, floor.reservations.addNotifier(schedule));
    new NotifierHolder(sheet, kitchen.orders.addNotifier(schedule));
    ui::openOverlay(sheet);
    rebuild();
}

} // namespace dinevo
