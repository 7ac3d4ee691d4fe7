#include "restaurant/views/areas/restaurant_areas_view.h"

#include "platform/formatting.h"
#include "platform/money.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/controllers/restaurant_controller.h"
#include "restaurant/controllers/stores/floor_store.h"
#include "restaurant/controllers/stores/kitchen_store.h"
#include "restaurant/models/table_state.h"
#include "restaurant/views/areas/add_table_for_area_dialog.h"
#include "restaurant/views/areas/area_name_dialog.h"
#include "restaurant/views/areas/delete_area_dialog.h"
#include "restaurant/views/areas/table_qr_dialog.h"
#include "restaurant/views/reservations/restaurant_reservations_view.h"
#include "restaurant/views/tables/floor_ui.h"
#include "restaurant/views/tables/restaurant_tables_view.h"
#include "widgets/ui/button.h"
#include "utils/app_screen_wrapper.h"
#include "utils/controller_lookup.h"
#include "widgets/ui/icons.h"
#include "widgets/overlay_dialog.h"
#include "widgets/painted_parts.h"
#include "widgets/spinner_ring.h"
#include "widgets/virtual_card_grid.h"
#include "widgets/refresh_scroll_area.h"
#include "widgets/ui/card.h"
#include "widgets/ui/clear_layout.h"
#include "widgets/ui/search_box.h"
#include "widgets/ui/surface.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace dinevo {

using namespace floor_ui;

namespace {

// Keeps a controller notifier alive exactly as long as its owner object.
class NotifierHolder : public QObject {
public:
    NotifierHolder(QObject *owner, QPropertyNotifier notifier) : QObject(owner), _notifier(std::move(notifier)) {}

private:
    QPropertyNotifier _notifier;
};

QPushButton *binButton(const QString &name)
{
    auto *b = paintedButton(QString(), QColor(Theme::kRed500), QColor(Theme::kRed50), QColor(Theme::kRed200), name, 34);
    b->setIcon(ui::icon(ui::Glyph::trash, QColor(Theme::kRed500), 16));
    b->setFixedWidth(38);
    b->setToolTip(QStringLiteral("Delete"));
    return b;
}

struct StatusLook {
    QString label;
    QRgb colour;
    ui::Glyph icon;
};

StatusLook statusLook(TableStatus s)
{
    switch (s) {
    case TableStatus::billed:
        return {QStringLiteral("Billed"), Theme::kViolet600, ui::Glyph::receipt};
    case TableStatus::occupied:
        return {QStringLiteral("Running"), Theme::kPrimary, ui::Glyph::cloche};
    case TableStatus::reserved:
        return {QStringLiteral("Reserved"), Theme::kRose600, ui::Glyph::calendarCheck};
    case TableStatus::available:
        break;
    }
    return {QStringLiteral("Available"), Theme::kEmerald500, ui::Glyph::diningTable};
}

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

// The sheet's look of a table: its status when it runs, "Reserved" whenever
// the rule says so (a booking may hold a table whose status is available).
StatusLook stateLook(const RestaurantTable &t, TableState state)
{
    switch (state) {
    case TableState::running:
        return statusLook(t.status);
    case TableState::reserved:
        return statusLook(TableStatus::reserved);
    case TableState::available:
        break;
    }
    return statusLook(TableStatus::available);
}

// "Ravi • Today, 7:30 PM" for the booking that holds a table; "Held for a
// booking" when only the status says reserved.
QString bookingLine(const TableContext &c)
{
    if (!c.booking)
        return QStringLiteral("Held for a booking");
    return c.booking->customerName + QStringLiteral(" • ") + RestaurantReservationsView::cardTimeText(*c.booking);
}

// Asks before a reserved table is seated, as releasing one does on Tables:
// "Keep Booking" leaves things as they are, "Seat Anyway" goes on to the POS.
void askBeforeSeating(QWidget *context, const RestaurantTable &t, const TableContext &c, const std::function<void()> &seat)
{
    const QString message = c.booking
        ? QStringLiteral("Table %1 is held by the booking of %2 (%3 Guests, %4). Seat guests and take an order anyway?")
              .arg(t.tableCode, c.booking->customerName)
              .arg(c.booking->partySize)
              .arg(RestaurantReservationsView::cardTimeText(*c.booking))
        : QStringLiteral("Table %1 is reserved. Seat guests and take an order anyway?").arg(t.tableCode);
    const Confirmation confirmation = confirmDialog(context, {.name = QStringLiteral("SeatReservedTableDialog"),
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
    openDialog(confirmation.dialog);
}

// An area as its row or card shows it: the area and its table count.
struct AreaLine {
    RestaurantArea area;
    qint64 tables = 0;
    bool operator==(const AreaLine &) const = default;
};

// What a row's or card's button asks for, by the button's name, for the
// area it shows at that moment.
using AreaAction = std::function<void(const QString &action, const RestaurantArea &area)>;

// A painted button as wide as the floor's coloured buttons: 10 px padding
// inside a 1 px border.
class SnugButton : public PaintedButton {
public:
    using PaintedButton::PaintedButton;
    QSize sizeHint() const override { return PaintedButton::sizeHint() - QSize(4, 0); }
    QSize minimumSizeHint() const override { return sizeHint(); }
};

// The wide row's table count: the table icon, the count and a chevron that
// says a tap opens the area's tables (drawn from the kit's icon set).
class TableCountChip : public SnugButton {
public:
    using SnugButton::SnugButton;
    static constexpr int kChevron = 12;
    static constexpr int kChevronGap = 4;
    QSize sizeHint() const override { return SnugButton::sizeHint() + QSize(kChevronGap + kChevron, 0); }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF r(rect());
        look().paintBackground(painter, r);
        ui::paintInteractionTint(painter, r.adjusted(1, 1, -1, -1), look().radius - 1, underMouse() && isEnabled(),
                                 isDown() && isEnabled());
        const QFontMetrics metrics(font());
        const QSize iconPixels = iconSize();
        const int textWidth = metrics.horizontalAdvance(text()) + 1;
        const int contentWidth = iconPixels.width() + 6 + textWidth + kChevronGap + kChevron;
        int x = (width() - contentWidth) / 2;
        painter.drawPixmap(QPoint(x, (height() - iconPixels.height()) / 2),
                           icon().pixmap(iconPixels, devicePixelRatioF()));
        x += iconPixels.width() + 6;
        painter.setPen(look().text);
        painter.setFont(font());
        painter.drawText(QRect(x, 0, textWidth, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
        x += textWidth + kChevronGap;
        ui::paint(painter, QRectF(x, (height() - kChevron) / 2.0, kChevron, kChevron), ui::Glyph::chevronRight,
                  look().text, 2.2);
    }
};

// "Update" with its pencil: outlined white, 34 px high.
PaintedButton *updateButton(QWidget *parent)
{
    auto *b = new SnugButton(QStringLiteral("Update"),
                                {.fill = Qt::white, .border = QColor(Theme::kBorder), .radius = 10,
                                 .text = QColor(Theme::kTextBody)},
                                parent);
    b->setObjectName(QStringLiteral("updateAreaButton"));
    b->setCursor(Qt::PointingHandCursor);
    b->setFixedHeight(34);
    b->setFont(Theme::font(12, QFont::Bold));
    b->setIcon(ui::icon(ui::Glyph::pencil, QColor(Theme::kTextBody), 14, ui::kFineStroke));
    b->setIconSize(QSize(14, 14));
    return b;
}

// The red bin of an area, painted.
PaintedButton *paintedBin(QWidget *parent)
{
    auto *b = new PaintedButton(QString(), {.fill = QColor(Theme::kRed50), .border = QColor(Theme::kRed200), .radius = 10}, parent);
    b->setObjectName(QStringLiteral("deleteAreaButton"));
    b->setCursor(Qt::PointingHandCursor);
    b->setIcon(ui::icon(ui::Glyph::trash, QColor(Theme::kRed500), 16));
    b->setFixedSize(38, 34);
    b->setToolTip(QStringLiteral("Delete"));
    return b;
}

// The area's name in the wide table: a flat button, its text at the left.
class AreaNameButton : public QPushButton {
public:
    explicit AreaNameButton(QWidget *parent) : QPushButton(parent)
    {
        setObjectName(QStringLiteral("areaName"));
        setCursor(Qt::PointingHandCursor);
        setFont(Theme::font(14, QFont::Bold));
        setTextColor(this, QColor(Theme::kTextPrimary));
    }
    QSize sizeHint() const override
    {
        return {fontMetrics().horizontalAdvance(text()), fontMetrics().height() + 2};
    }
    QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setPen(palette().color(QPalette::ButtonText));
        p.setFont(font());
        p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter,
                   fontMetrics().elidedText(text(), Qt::ElideRight, width()));
    }
};

// A row of the wide areas table: name, table count chip, Update and the bin.
class AreaRow : public QWidget {
public:
    AreaRow(AreaAction act, QWidget *parent) : QWidget(parent), _act(std::move(act))
    {
        setObjectName(QStringLiteral("areaRow"));
        auto *h = new QHBoxLayout(this);
        h->setContentsMargins(18, 10, 18, 10);
        _name = new AreaNameButton(this);
        _connect(_name);
        auto *countHost = new QWidget(this);
        auto *ch = new QHBoxLayout(countHost);
        ch->setContentsMargins(0, 0, 0, 0);
        _chip = new TableCountChip(QString(),
                                  {.fill = Theme::color(Theme::kPrimary, 0.08),
                                   .border = Theme::color(Theme::kPrimary, 0.2),
                                   .radius = 10,
                                   .text = QColor(Theme::kPrimary)},
                                  countHost);
        _chip->setObjectName(QStringLiteral("tableCountChip"));
        _chip->setCursor(Qt::PointingHandCursor);
        _chip->setFixedHeight(30);
        _chip->setFont(Theme::font(12, QFont::Bold));
        _chip->setIcon(ui::icon(ui::Glyph::diningTable, QColor(Theme::kPrimary), 14));
        _chip->setIconSize(QSize(14, 14));
        _connect(_chip);
        ch->addWidget(_chip);
        ch->addStretch(1);
        auto *actions = new QWidget(this);
        auto *ah = new QHBoxLayout(actions);
        ah->setContentsMargins(0, 0, 0, 0);
        ah->setSpacing(8);
        ah->addStretch(1);
        auto *update = updateButton(actions);
        _connect(update);
        ah->addWidget(update);
        auto *bin = paintedBin(actions);
        _connect(bin);
        ah->addWidget(bin);
        h->addWidget(_name, 5);
        h->addWidget(countHost, 4);
        h->addWidget(actions, 3);
    }

    void bind(const AreaLine &line)
    {
        _area = line.area;
        setProperty("areaId", line.area.id);
        _name->setText(line.area.areaName);
        _chip->setText(countLabel(line.tables, QStringLiteral("Table"), QStringLiteral("Tables")));
    }

private:
    void _connect(QPushButton *button)
    {
        connect(button, &QPushButton::clicked, this, [this, button] { _act(button->objectName(), _area); });
    }

    AreaAction _act;
    RestaurantArea _area;
    AreaNameButton *_name;
    PaintedButton *_chip;
};

// An area's card in the narrow form: icon, name and count (a tap opens its
// tables), then Update and the bin.
class AreaCard : public PaintedBox {
public:
    AreaCard(AreaAction act, QWidget *parent)
        : PaintedBox({.fill = Qt::white, .border = QColor(Theme::kSlate200), .radius = 16}, parent), _act(std::move(act))
    {
        setObjectName(QStringLiteral("floorCard"));
        setAccessibleName(QStringLiteral("areaCard"));
        setContentsMargins(1, 1, 1, 1);
        auto *cv = new QVBoxLayout(this);
        cv->setContentsMargins(0, 0, 0, 0);
        cv->setSpacing(0);
        auto *top = new ClickableFrame(this);
        top->setObjectName(QStringLiteral("areaCardTop"));
        auto *th = new QHBoxLayout(top);
        th->setContentsMargins(14, 12, 14, 12);
        th->setSpacing(12);
        auto *tile = new PaintedBox({.fill = Theme::color(Theme::kPrimary, 0.08), .radius = 10}, top);
        tile->setFixedSize(40, 40);
        auto *tl = new QHBoxLayout(tile);
        tl->setContentsMargins(0, 0, 0, 0);
        auto *icon = new ui::IconLabel(ui::Glyph::diningTable, QColor(Theme::kPrimary), 20, ui::kFineStroke, tile);
        icon->setFixedSize(40, 40);
        tl->addWidget(icon);
        th->addWidget(tile);
        auto *col = new QVBoxLayout;
        col->setSpacing(2);
        _name = paintedText(15, QFont::Bold, QColor(Theme::kSlate900), top);
        _name->setObjectName(QStringLiteral("areaName"));
        col->addWidget(_name);
        _count = paintedText(12, QFont::Medium, QColor(Theme::kTextSecondary), top);
        _count->setObjectName(QStringLiteral("areaCount"));
        col->addWidget(_count);
        th->addLayout(col, 1);
        auto *chevron = new ui::IconLabel(ui::Glyph::chevronRight, QColor(Theme::kTextMuted), 18, top);
        chevron->setObjectName(QStringLiteral("areaCardChevron"));
        th->addWidget(chevron);
        connect(top, &ClickableFrame::clicked, this, [this] { _act(QStringLiteral("areaCardTop"), _area); });
        cv->addWidget(top);
        auto *line = new PaintedBox({.fill = QColor(Theme::kBorder)}, this);
        line->setFixedHeight(1);
        cv->addWidget(line);
        auto *bh = new QHBoxLayout;
        bh->setContentsMargins(14, 10, 14, 10);
        bh->setSpacing(8);
        auto *update = updateButton(this);
        connect(update, &QPushButton::clicked, this, [this] { _act(QStringLiteral("updateAreaButton"), _area); });
        bh->addWidget(update, 1);
        auto *bin = paintedBin(this);
        connect(bin, &QPushButton::clicked, this, [this] { _act(QStringLiteral("deleteAreaButton"), _area); });
        bh->addWidget(bin);
        cv->addLayout(bh);
    }

    void bind(const AreaLine &line)
    {
        _area = line.area;
        setProperty("areaId", line.area.id);
        _name->setText(line.area.areaName);
        _count->setText(countLabel(line.tables, QStringLiteral("Table"), QStringLiteral("Tables")) + QStringLiteral(" • Tap to view"));
    }

private:
    AreaAction _act;
    RestaurantArea _area;
    QLabel *_name;
    QLabel *_count;
};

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
        auto *row = new QHBoxLayout;
        row->setContentsMargins(12, 0, 12, 0);
        row->setSpacing(8);
        _tile = new PaintedBox(this);
        _tile->setFixedSize(34, 34);
        auto *tl = new QHBoxLayout(_tile);
        tl->setContentsMargins(0, 0, 0, 0);
        _icon = new ui::IconLabel(ui::Glyph::diningTable, QColor(), 18, ui::kFineStroke, _tile);
        _icon->setFixedSize(34, 34);
        tl->addWidget(_icon);
        row->addWidget(_tile);
        auto *nc = new QVBoxLayout;
        nc->setSpacing(0);
        _code = paintedText(15, QFont::ExtraBold, QColor(Theme::kSlate900), this);
        _code->setObjectName(QStringLiteral("tableCode"));
        nc->addWidget(_code);
        _seats = paintedText(11, QFont::Medium, QColor(Theme::kTextSecondary), this);
        nc->addWidget(_seats);
        row->addLayout(nc, 1);
        _qr = new PaintedButton(QString(), {.fill = QColor(Theme::kFieldFill), .border = QColor(Theme::kBorder), .radius = 10},
                                this);
        _qr->setObjectName(QStringLiteral("qrButton"));
        _qr->setCursor(Qt::PointingHandCursor);
        _qr->setIcon(ui::icon(ui::Glyph::qrCode, QColor(Theme::kPrimary), 16, ui::kFineStroke));
        _qr->setFixedSize(34, 30);
        connect(_qr, &QPushButton::clicked, this, [this] { _act(QStringLiteral("qrButton"), _table); });
        row->addWidget(_qr);
        _chip = paintedPill(11, 700, this);
        _chip->setObjectName(QStringLiteral("statusChip"));
        row->addWidget(_chip);
        v->addLayout(row);

        auto *orderRow = new QHBoxLayout;
        orderRow->setContentsMargins(12, 0, 12, 0);
        _number = paintedText(12, QFont::Bold, QColor(Theme::kTextBody), this);
        _number->setObjectName(QStringLiteral("orderNumber"));
        orderRow->addWidget(_number);
        _orderStatus = paintedPill(9, 700, this);
        orderRow->addWidget(_orderStatus);
        _readyIcon = new ui::IconLabel(ui::Glyph::check, QColor(Theme::kEmerald600), 14, this);
        orderRow->addWidget(_readyIcon);
        _ready = paintedText(12, QFont::Bold, QColor(Theme::kEmerald600), this);
        _ready->setObjectName(QStringLiteral("readyText"));
        orderRow->addWidget(_ready);
        orderRow->addStretch(1);
        _amount = paintedText(14, QFont::ExtraBold, QColor(Theme::kTextPrimary), this);
        _amount->setObjectName(QStringLiteral("orderAmount"));
        orderRow->addWidget(_amount);
        _free = paintedText(12, QFont::DemiBold, QColor(Theme::kTextMuted), this);
        _free->setText(QStringLiteral("Available"));
        orderRow->addWidget(_free);
        v->addLayout(orderRow);
        v->addStretch(1);
        _action = new ui::Button(QString(), ui::ButtonVariant::outline, ui::ButtonSize::medium, this);
        _action->setObjectName(QStringLiteral("tableActionButton"));
        connect(_action, &QPushButton::clicked, this, [this] { _act(QStringLiteral("tableActionButton"), _table); });
        auto *ah = new QHBoxLayout;
        ah->setContentsMargins(12, 0, 12, 0);
        ah->addWidget(_action);
        v->addLayout(ah);
    }

    void bind(const RestaurantTable &t, const TableContext &context)
    {
        _table = t;
        setProperty("tableId", t.id);
        const StatusLook look = stateLook(t, context.state);
        const bool isRunning = context.state == TableState::running;
        const bool isReserved = context.state == TableState::reserved;
        if (_colour != look.colour) {
            _colour = look.colour;
            update();
        }
        _tile->setLook({.fill = Theme::color(look.colour, 0.12), .radius = 9});
        _icon->setGlyph(look.icon);
        _icon->setColour(QColor(look.colour));
        _code->setText(t.tableCode);
        _seats->setText(QString::number(t.seatingCapacity) + QStringLiteral(" Seats"));
        _qr->setVisible(t.qrCodeUrl && !t.qrCodeUrl->isEmpty());
        _chip->setTextIfChanged(QStringLiteral("● ") + look.label);
        _chip->setLook(pillLook(QColor(look.colour), Theme::color(look.colour, 0.1)));
        _chip->setProperty("statusLabel", look.label);

        const bool hasOrder = t.activeOrderTotal > 0 || t.activeOrderNumber || t.activeOrderId;
        _number->setVisible(hasOrder);
        _number->setText(context.orderNumber.isEmpty() ? QStringLiteral("Running order") : context.orderNumber);
        const bool hasStatus = hasOrder && t.activeOrderStatus && !t.activeOrderStatus->isEmpty();
        _orderStatus->setVisible(hasStatus);
        if (hasStatus) {
            _orderStatus->setTextIfChanged(t.activeOrderStatus->toUpper());
            _orderStatus->setLook(pillLook(QColor(look.colour), Theme::color(look.colour, 0.1)));
        }
        _amount->setVisible(hasOrder);
        _amount->setText(Money::amount(t.activeOrderTotal));
        _ready->setVisible(!hasOrder);
        _ready->setText(isReserved ? bookingLine(context) : QStringLiteral("Ready for guests"));
        setTextColor(_ready, QColor(isReserved ? look.colour : Theme::kEmerald600));
        _readyIcon->setVisible(!hasOrder && !isReserved);
        _free->setVisible(!hasOrder);
        _free->setText(isReserved ? QStringLiteral("Reserved") : QStringLiteral("Available"));

        _action->setProperty("asksFirst", isReserved); // seating a booked table asks first
        const ui::ButtonVariant variant = isRunning ? ui::ButtonVariant::primary : ui::ButtonVariant::outline;
        if (_action->text().isEmpty() || _action->variant() != variant) {
            _action->setVariant(variant);
            _action->setText(plainText(isRunning ? QStringLiteral("Open Order (POS)") : QStringLiteral("Seat & Take Order")));
            _action->setIcon(ui::icon(isRunning ? ui::Glyph::posTerminal : ui::Glyph::cloche,
                                              isRunning ? QColor(Qt::white) : QColor(Theme::kPrimary), 14, ui::kFineStroke));
        }
    }

protected:
    // White with a light border, rounded 14 px, and the status stripe along
    // the top inside the border.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const PaintedLook look{.fill = Qt::white, .border = QColor(Theme::kSlate200), .radius = 14};
        look.paintBackground(p, QRectF(rect()));
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath inside;
        inside.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 13, 13);
        p.setClipPath(inside);
        p.fillRect(QRect(1, 1, width() - 2, 4), QColor::fromRgba(_colour));
    }

private:
    Action _act;
    RestaurantTable _table;
    QRgb _colour = 0;
    PaintedBox *_tile;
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

// The areas found: the wide table (head, rows, a foot with the counts) or
// the narrow cards, on a card grid that builds only the rows in view.
class AreaList : public QWidget {
public:
    AreaList(bool wide, const AreaAction &act) : _heights(wide ? std::function<QWidget *(QWidget *)>([act](QWidget *parent) { return new AreaRow(act, parent); })
                                                              : std::function<QWidget *(QWidget *)>([act](QWidget *parent) { return new AreaCard(act, parent); }))
    {
        auto *outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        auto bind = [this, wide](QWidget *w, int i) {
            if (wide)
                static_cast<AreaRow *>(w)->bind(_shown[i]);
            else
                static_cast<AreaCard *>(w)->bind(_shown[i]);
        };
        // Rows and cards are all of one height.
        auto height = [this, bind](int, int width) {
            return _heights.height(QString(), width, [&](QWidget *w) { bind(w, 0); });
        };
        if (!wide) {
            setObjectName(QStringLiteral("areasCardList"));
            _grid = new VirtualCardGrid({.stackGap = 8},
                                        {.create = [act](QWidget *parent) { return new AreaCard(act, parent); }, .bind = bind, .height = height},
                                        this);
            outer->addWidget(_grid);
            return;
        }
        auto *c = card();
        c->setObjectName(QStringLiteral("floorCard"));
        c->setAccessibleName(QStringLiteral("areasTable"));
        auto *v = new QVBoxLayout(c);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(0);
        auto head = [](const QString &t, Qt::Alignment al = Qt::AlignLeft) {
            auto *l = text(t, 11, QFont::ExtraBold, QColor(Theme::kTextSecondary));
            l->setAlignment(al | Qt::AlignVCenter);
            return l;
        };
        auto *headRow = new QWidget;
        auto *hh = new QHBoxLayout(headRow);
        hh->setContentsMargins(18, 12, 18, 12);
        hh->addWidget(head(QStringLiteral("AREA NAME")), 5);
        hh->addWidget(head(QStringLiteral("NUMBER OF TABLES")), 4);
        hh->addWidget(head(QStringLiteral("ACTION"), Qt::AlignRight), 3);
        v->addWidget(headRow);
        v->addWidget(rule());
        _grid = new VirtualCardGrid({.stackGap = 1, .divider = QColor(Theme::kBorder)},
                                    {.create = [act](QWidget *parent) { return new AreaRow(act, parent); }, .bind = bind, .height = height}, c);
        v->addWidget(_grid);
        v->addWidget(rule());
        auto *foot = new QHBoxLayout;
        foot->setContentsMargins(18, 12, 18, 12);
        _showing = text(QString(), 12, QFont::DemiBold, QColor(Theme::kTextSecondary));
        _showing->setObjectName(QStringLiteral("footerShowing"));
        foot->addWidget(_showing);
        foot->addStretch(1);
        _total = text(QString(), 12, QFont::DemiBold, QColor(Theme::kTextSecondary));
        _total->setObjectName(QStringLiteral("footerTotal"));
        foot->addWidget(_total);
        v->addLayout(foot);
        outer->addWidget(c);
    }

    // The same areas in the same order refill only the rows whose area or
    // count changed.
    void showAreas(const QList<AreaLine> &lines, qsizetype total)
    {
        if (_showing) {
            _showing->setText(QStringLiteral("Showing %1 areas").arg(lines.size()));
            _total->setText(QStringLiteral("Total %1 Areas").arg(total));
        }
        _grid->updateRecords(_shown, lines, [](const AreaLine &a, const AreaLine &b) { return a.area.id == b.area.id; });
    }

private:
    CardHeights _heights;
    VirtualCardGrid *_grid = nullptr;
    QLabel *_showing = nullptr;
    QLabel *_total = nullptr;
    QList<AreaLine> _shown;
};

} // namespace

// ============================================================================
// Rules
// ============================================================================

qint64 RestaurantAreasView::tableCount(const RestaurantArea &area, const QList<RestaurantTable> &tables)
{
    const QString name = area.areaName.toLower();
    qint64 n = 0;
    for (const auto &t : tables)
        if (t.areaName.toLower() == name)
            ++n;
    return n == 0 ? area.tablesCount : n;
}

QList<RestaurantArea> RestaurantAreasView::filterAreas(const QList<RestaurantArea> &areas, const QString &query)
{
    if (query.isEmpty())
        return areas;
    QList<RestaurantArea> out;
    for (const auto &a : areas)
        if (a.areaName.toLower().contains(query))
            out.append(a);
    return out;
}

QList<RestaurantTable> RestaurantAreasView::tablesOfArea(const RestaurantArea &area, const QList<RestaurantTable> &tables)
{
    const QString name = area.areaName.trimmed().toLower();
    QList<RestaurantTable> out;
    for (const auto &t : tables) {
        const bool byId = t.areaId && !t.areaId->isNull() && !area.id.isEmpty() && t.areaId->toString() == area.id;
        if (byId || t.areaName.trimmed().toLower() == name)
            out.append(t);
    }
    return out;
}

int RestaurantAreasView::areaSheetColumns(int width)
{
    return width < 480 ? 1 : width >= 640 ? 3 : 2;
}

// ============================================================================
// Screen
// ============================================================================

RestaurantAreasView::RestaurantAreasView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RestaurantAreasView"));
    _controller = ensureRestaurantController();

    // The screen scrolls in its own page, which a pull at its top (the
    // wheel, or a drag down) refreshes.
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("areasPage"));
    page->setAttribute(Qt::WA_TranslucentBackground);
    QPointer<RestaurantAreasView> self(this);
    _page = new RefreshScrollArea(page, {.bottomPadding = 20, .alwaysScrollable = true, .onRefresh = [self]() -> QCoro::Task<void> {
                                             if (self)
                                                 co_await self->refresh();
                                         }});
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(_page);
    auto *root = new QVBoxLayout(page);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(Theme::kSpace16);
    _headerLayout = new QVBoxLayout;
    _headerLayout->setContentsMargins(0, 0, 0, 0);
    _contentLayout = new QVBoxLayout;
    _contentLayout->setContentsMargins(0, 0, 0, 0);
    root->addLayout(_headerLayout);
    root->addLayout(_contentLayout);
    root->addStretch(1);

    // The search field lives as long as the screen and keeps its text.
    _searchHost = _buildSearchBar();

    _notifiers.push_back(_controller->floor().areas.addNotifier([this] {
        if (_countBadge)
            _countBadge->setText(QString::number(_controller->floor().areas.value().size()));
        _scheduleContent();
    }));
    _notifiers.push_back(_controller->floor().isAreasLoading.addNotifier([this] { _scheduleContent(); }));
    _notifiers.push_back(_controller->floor().tables.addNotifier([this] { _scheduleContent(); }));

    _wide = width() >= 640;
    _buildHeader();
    _buildContent();
}

RestaurantAreasView::~RestaurantAreasView() = default;

void RestaurantAreasView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    loadOnFirstShow(this, _firstShown, [this] {
        _controller->floor().fetchAreasApi();
        _controller->floor().fetchTablesApi();
    });
}

void RestaurantAreasView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const bool wide = width() >= 640;
    if (wide == _wide)
        return;
    _wide = wide;
    _buildHeader();
    _scheduleContent();
}

QCoro::Task<void> RestaurantAreasView::refresh()
{
    RestaurantController *controller = _controller;
    co_await controller->floor().fetchAreasApi();
    co_await controller->floor().fetchTablesApi();
}

void RestaurantAreasView::_scheduleContent()
{
    _contentCall.schedule();
}

QWidget *RestaurantAreasView::_buildSearchBar()
{
    auto *host = new ui::SearchBox({.name = QStringLiteral("areaSearchBar"),
                                    .fieldName = QStringLiteral("areaSearchField"),
                                    .placeholder = QStringLiteral("Search areas by name..."),
                                    .fill = Theme::color(Theme::kFieldFill),
                                    .height = 36,
                                    .clearSize = 26,
                                    .spacing = 6},
                                   this);
    _searchField = host->field();
    _clearButton = host->clearButton();
    connect(_searchField, &QLineEdit::textChanged, this, &RestaurantAreasView::_onSearchChanged);
    connect(_clearButton, &QPushButton::clicked, this, [this] { _searchField->clear(); });
    return host;
}

void RestaurantAreasView::_onSearchChanged(const QString &t)
{
    _searchQuery = t.trimmed().toLower();
    _clearButton->setVisible(!_searchQuery.isEmpty());
    _scheduleContent();
}

QWidget *RestaurantAreasView::_buildAddAreaButton(const QString &objectName)
{
    auto *b = ui::button(QStringLiteral("+  Add Area"), ui::ButtonVariant::primary, std::nullopt, objectName);
    b->setFixedHeight(38);
    connect(b, &QPushButton::clicked, this, [this] { _showAddAreaDialog(this); });
    return b;
}

void RestaurantAreasView::_buildHeader()
{
    _searchHost->setParent(this); // keep the field out of the teardown
    _searchHost->hide();
    ui::clearLayout(_headerLayout);
    auto *content = new QVBoxLayout;
    content->setSpacing(12);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(10);
    auto *title = text(QStringLiteral("Areas"), 20, QFont::ExtraBold);
    title->setObjectName(QStringLiteral("areasTitle"));
    titleRow->addWidget(title);
    _countBadge = pill(QString::number(_controller->floor().areas.value().size()), QColor(Theme::kPrimary),
                       Theme::color(Theme::kPrimary, 0.1));
    _countBadge->setObjectName(QStringLiteral("areasCountBadge"));
    titleRow->addWidget(_countBadge);
    titleRow->addStretch(1);
    if (_wide)
        titleRow->addWidget(_buildAddAreaButton(QStringLiteral("addAreaButton")));
    content->addLayout(titleRow);
    if (_wide) {
        _searchHost->setFixedWidth(280);
        _searchHost->setMaximumWidth(280);
        content->addWidget(_searchHost, 0, Qt::AlignLeft);
    } else {
        _searchHost->setMinimumWidth(0);
        _searchHost->setMaximumWidth(QWIDGETSIZE_MAX);
        content->addWidget(_searchHost);
        auto *add = _buildAddAreaButton(QStringLiteral("addAreaButton"));
        add->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        content->addWidget(add);
    }
    _searchHost->show();
    auto *card = AppScreenWrapper::buildCard(content, this);
    card->setObjectName(QStringLiteral("areasHeaderCard"));
    _headerLayout->addWidget(card);
}

void RestaurantAreasView::_buildContent()
{
    _contentCall.cancel();
    const auto areas = _controller->floor().areas.value();
    const bool loading = _controller->floor().isAreasLoading.value() && areas.isEmpty();
    const auto filtered = loading ? QList<RestaurantArea>{} : filterAreas(areas, _searchQuery);
    if (!filtered.isEmpty()) {
        // tableCount for every area, with one pass over the tables.
        QHash<QString, qint64> loaded;
        for (const auto &t : _controller->floor().tables.value())
            ++loaded[t.areaName.toLower()];
        QList<AreaLine> lines;
        lines.reserve(filtered.size());
        for (const auto &area : filtered) {
            const qint64 n = loaded.value(area.areaName.toLower());
            lines.append({area, n == 0 ? area.tablesCount : n});
        }
        // The list shown in the same form refills only what changed.
        if (!_list || _listWide != _wide) {
            ui::clearLayout(_contentLayout);
            _list = new AreaList(_wide, [this](const QString &action, const RestaurantArea &area) {
                _areaAction(action, area);
            });
            _listWide = _wide;
            _contentLayout->addWidget(_list);
        }
        static_cast<AreaList *>(_list.data())->showAreas(lines, areas.size());
        return;
    }
    ui::clearLayout(_contentLayout);
    _list = nullptr;
    if (loading) {
        auto *box = new QWidget;
        box->setObjectName(QStringLiteral("areasLoading"));
        auto *v = new QVBoxLayout(box);
        v->setContentsMargins(0, 40, 0, 40);
        auto *spin = new SpinnerRing(QColor(Theme::kPrimary), 32, 2.5, box);
        v->addWidget(spin, 0, Qt::AlignHCenter);
        v->addWidget(text(QStringLiteral("Loading areas..."), 13, QFont::DemiBold, QColor(Theme::kTextSecondary)), 0,
                     Qt::AlignHCenter);
        _contentLayout->addWidget(box);
        return;
    }
    auto *empty = card();
    empty->setObjectName(QStringLiteral("floorCard"));
    empty->setAccessibleName(QStringLiteral("areasEmptyState"));
    auto *v = new QVBoxLayout(empty);
    v->setContentsMargins(24, 36, 24, 36);
    v->setSpacing(12);
    auto *icon = new ui::IconLabel(ui::Glyph::diningTable, QColor(Theme::kTextMuted), 44, ui::kFineStroke);
    icon->setFixedSize(48, 48);
    v->addWidget(icon, 0, Qt::AlignHCenter);
    auto *msg = text(_searchQuery.isEmpty() ? QStringLiteral("No areas found")
                                            : QStringLiteral("No areas match \"%1\"").arg(_searchQuery),
                     15, QFont::Bold, QColor(Theme::kTextBody));
    msg->setObjectName(QStringLiteral("emptyStateText"));
    v->addWidget(msg, 0, Qt::AlignHCenter);
    if (_searchQuery.isEmpty())
        v->addWidget(_buildAddAreaButton(QStringLiteral("emptyAddAreaButton")), 0, Qt::AlignHCenter);
    _contentLayout->addWidget(empty);
}

void RestaurantAreasView::_areaAction(const QString &action, const RestaurantArea &area)
{
    if (action == QLatin1String("updateAreaButton"))
        _showEditAreaDialog(this, area);
    else if (action == QLatin1String("deleteAreaButton"))
        _showDeleteAreaDialog(this, area);
    else // the name, the count chip or the card's top
        _showAreaTablesSheet(this, area);
}

// ============================================================================
// Area dialogs
// ============================================================================

// The catalogue has no area rights: areas are guarded by the table ones.
void RestaurantAreasView::_guarded(QWidget *context, const QString &permission, std::function<void(QWidget *)> open)
{
    QPointer<QWidget> ctx(context ? context : this);
    QPointer<RestaurantAreasView> self(this);
    _controller->enforcePermission(ctx, permission, [ctx, self, open] {
        if (self)
            open(ctx ? ctx.data() : self.data());
    });
}

void RestaurantAreasView::_showAddAreaDialog(QWidget *context)
{
    _guarded(context, QStringLiteral("Create Table"), [this](QWidget *c) { _showAreaNameDialog(c, std::nullopt); });
}

void RestaurantAreasView::_showEditAreaDialog(QWidget *context, const RestaurantArea &area)
{
    _guarded(context, QStringLiteral("Update Table"), [this, area](QWidget *c) { _showAreaNameDialog(c, area); });
}

void RestaurantAreasView::_showAreaNameDialog(QWidget *context, const std::optional<RestaurantArea> &area)
{
    AreaNameDialog::show(context, &_controller->floor(), area);
}

void RestaurantAreasView::_showDeleteAreaDialog(QWidget *context, const RestaurantArea &area)
{
    _guarded(context, QStringLiteral("Delete Table"), [this, area](QWidget *c) { _openDeleteAreaDialog(c, area); });
}

// ============================================================================
// Area tables sheet
// ============================================================================

void RestaurantAreasView::_showAreaTablesSheet(QWidget *context, const RestaurantArea &area)
{
    QPointer<QWidget> ctx(context ? context : this);
    auto *sheet = makeDialog(ctx, QStringLiteral("AreaTablesSheet"), {.width = 760, .bottomSheet = true});
    auto *lay = sheet->cardLayout();
    QPointer<OverlayDialog> s(sheet);
    QPointer<RestaurantAreasView> self(this);

    auto *head = new QHBoxLayout;
    auto *titleCol = new QVBoxLayout;
    titleCol->setSpacing(3);
    auto *title = text(area.areaName, 18, QFont::ExtraBold);
    title->setObjectName(QStringLiteral("sheetTitle"));
    titleCol->addWidget(title);
    auto *counts = new QLabel;
    counts->setObjectName(QStringLiteral("sheetCounts"));
    counts->setTextFormat(Qt::RichText);
    counts->setFont(Theme::font(12, QFont::DemiBold));
    titleCol->addWidget(counts);
    head->addLayout(titleCol, 1);
    auto openAdd = [s, self, ctx, area] {
        if (!self)
            return;
        // Asked before the sheet gives way to the form.
        self->_guarded(s ? static_cast<QWidget *>(s.data()) : ctx.data(), QStringLiteral("Create Table"),
                       [s, self, ctx, area](QWidget *) {
                           if (s)
                               s->done(0);
                           if (self)
                               self->_openAddTableForAreaDialog(ctx ? ctx.data() : self.data(), area);
                       });
    };
    auto *add = ui::button(QStringLiteral("+ Add Table"), ui::ButtonVariant::primary, std::nullopt, QStringLiteral("sheetAddTableButton"));
    connect(add, &QPushButton::clicked, sheet, openAdd);
    head->addWidget(add);
    head->addWidget(sheetCloseButton(sheet));
    lay->addLayout(head);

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

    RestaurantController *controller = _controller;
    auto state = std::make_shared<AreaSheetState>();
    auto rebuild = [s, self, controller, area, counts, bodyLayout, scroll, openAdd, state]() {
        if (!s || !self)
            return;
        const auto tables = tablesOfArea(area, controller->floor().tables.value());
        const auto reservations = controller->floor().reservations.value();
        const auto orders = controller->kitchen().orders.value();
        int available = 0;
        int running = 0;
        QHash<QString, TableContext> contexts;
        QStringList contextKey;
        for (const auto &t : tables) {
            const TableContext c = tableContext(t, reservations, orders);
            available += c.state == TableState::available ? 1 : 0;
            running += c.state == TableState::running ? 1 : 0;
            contexts.insert(t.id, c);
            contextKey << t.id + QLatin1Char(':') + QString::number(int(c.state)) + QLatin1Char(':')
                              + (c.booking ? c.booking->id + bookingLine(c) : QString()) + QLatin1Char(':') + c.orderNumber;
        }
        state->contexts = contexts;
        QString c = QStringLiteral("<span style='color:%1'>%2</span>")
                        .arg(Theme::css(Theme::kTextSecondary),
                             countLabel(tables.size(), QStringLiteral("Table"), QStringLiteral("Tables")));
        if (available > 0)
            c += QStringLiteral("<span style='color:%1'> • %2 Available</span>").arg(Theme::css(Theme::kSuccess)).arg(available);
        if (running > 0)
            c += QStringLiteral("<span style='color:%1'> • %2 Running</span>").arg(Theme::css(Theme::kPrimary)).arg(running);
        counts->setText(c);
        if (tables.isEmpty()) {
            ui::clearLayout(bodyLayout);
            state->grid = nullptr;
            auto *empty = new QWidget;
            empty->setObjectName(QStringLiteral("sheetEmptyState"));
            auto *v = new QVBoxLayout(empty);
            v->setContentsMargins(0, 24, 0, 24);
            v->setSpacing(10);
            auto *icon = new ui::IconLabel(ui::Glyph::diningTable, QColor(Theme::kTextMuted), 40, ui::kFineStroke);
            icon->setFixedSize(44, 44);
            v->addWidget(icon, 0, Qt::AlignHCenter);
            auto *h = text(QStringLiteral("No tables configured in \"%1\"").arg(area.areaName), 15, QFont::Bold);
            h->setObjectName(QStringLiteral("sheetEmptyHeadline"));
            v->addWidget(h, 0, Qt::AlignHCenter);
            v->addWidget(text(QStringLiteral("Add a table to this area to begin taking orders & managing seats."), 12,
                              QFont::Medium, QColor(Theme::kTextSecondary)),
                         0, Qt::AlignHCenter);
            auto *first = ui::button(QStringLiteral("Add First Table"), ui::ButtonVariant::primary, std::nullopt, QStringLiteral("addFirstTableButton"));
            QObject::connect(first, &QPushButton::clicked, s, openAdd);
            v->addWidget(first, 0, Qt::AlignHCenter);
            bodyLayout->addWidget(empty);
            scroll->setMinimumHeight(empty->sizeHint().height() + 8);
            s->relayoutCard();
            return;
        }
        const int width = qMax(1, s->card()->width() - 48);
        // As many columns as the width gives, but never so many that a card
        // is squeezed below what it needs to show: the widest card is
        // measured on one hidden card, once for each set of texts.
        if (!state->probe)
            state->probe = std::make_unique<AreaTableCard>(AreaTableCard::Action{}, nullptr);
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
            auto known = state->widths.constFind(key);
            if (known == state->widths.cend()) {
                state->probe->bind(t, contexts[t.id]);
                CardHeights::measure(state->probe.get(), width);
                known = state->widths.insert(key, state->probe->minimumSizeHint().width());
            }
            widest = qMax(widest, *known);
        }
        int cols = areaSheetColumns(width);
        while (cols > 1 && cols * widest + (cols - 1) * 12 > width)
            --cols;
        const int cardHeight = cols == 1 ? 154 : 150;
        state->widest = widest;
        if (!state->grid) {
            ui::clearLayout(bodyLayout);
            auto act = [s, self, controller](const QString &action, const RestaurantTable &t) {
                if (action == QLatin1String("qrButton")) {
                    if (self && s)
                        self->_showTableQrModal(s, t);
                    return;
                }
                const auto seat = [s, controller, t] {
                    if (s)
                        s->done(1);
                    controller->selectedTable = t;
                    controller->setOrderType(OrderType::dineIn);
                    controller->mainNavIndex = 1;
                };
                // A table a booking holds is seated only when the user says so.
                const TableContext context = tableContext(t, controller->floor().reservations.value(), {});
                if (context.state != TableState::reserved || !s) {
                    seat();
                    return;
                }
                askBeforeSeating(s, t, context, seat);
            };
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
            bodyLayout->addWidget(grid);
            state->grid = grid;
            state->shown.clear();
        }
        state->grid->setProperty("columns", cols);
        const QString joinedKey = contextKey.join(QChar(0x1E));
        if (cols != state->columns || cardHeight != state->cardHeight || joinedKey != state->contextKey) {
            // a booking or an order that changes refills every card
            state->contextKey = joinedKey;
            state->columns = cols;
            state->cardHeight = cardHeight;
            state->shown = tables;
            state->grid->reset(int(tables.size()));
        } else {
            // The same tables in the same order refill only the cards whose table changed.
            state->grid->updateRecords(state->shown, tables,
                                       [](const RestaurantTable &a, const RestaurantTable &b) { return a.id == b.id; });
        }
        const int rows = int((tables.size() + cols - 1) / cols);
        const int wanted = rows * cardHeight + (rows - 1) * 12 + 4;
        const int limit = int(s->height() * 0.86) - 120;
        scroll->setMinimumHeight(qMax(160, qMin(wanted, limit)));
        s->relayoutCard();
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
    new NotifierHolder(sheet, _controller->floor().tables.addNotifier(schedule));
    new NotifierHolder(sheet, _controller->floor().reservations.addNotifier(schedule));
    new NotifierHolder(sheet, _controller->kitchen().orders.addNotifier(schedule));
    openDialog(sheet);
    rebuild();
}

void RestaurantAreasView::_openDeleteAreaDialog(QWidget *context, const RestaurantArea &area)
{
    DeleteAreaDialog::show(context, &_controller->floor(), area);
}

void RestaurantAreasView::_showAddTableForAreaDialog(QWidget *context, const RestaurantArea &area)
{
    _guarded(context, QStringLiteral("Create Table"), [this, area](QWidget *c) { _openAddTableForAreaDialog(c, area); });
}

void RestaurantAreasView::_openAddTableForAreaDialog(QWidget *context, const RestaurantArea &area)
{
    AddTableForAreaDialog::show(context, this, &_controller->floor(), area);
}

void RestaurantAreasView::_showTableQrModal(QWidget *context, const RestaurantTable &table)
{
    TableQrDialog::show(context ? context : this, table);
}

} // namespace dinevo
