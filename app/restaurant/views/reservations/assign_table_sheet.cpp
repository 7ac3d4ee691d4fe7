/*
 * Shows the overlay that moves a booking to another table or takes its table away. show builds the
 * card top down, with a title row, a caption, the tiles and, for a booking that has a table, the
 * unassign button, and then opens it. A pressed tile and the unassign button take the same path:
 * close the sheet first, then hand the change to the floor store, whose result goes to
 * reportOutcome. The tiles are rebuilt from the store's table list whenever it changes, while the
 * booking is a copy made at opening, so the marked tile stays the table the booking had then.
 */
#include "restaurant/views/reservations/assign_table_sheet.h"

#include "platform/formatting.h"
#include "platform/theme.h"
#include "restaurant/controllers/stores/floor_store.h"
#include "restaurant/views/reservations/reservation_parts.h"
#include "widgets/ui/box_looks.h"
#include "widgets/ui/looks.h"
#include "widgets/overlay_dialog.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/button.h"
#include "widgets/ui/clear_layout.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/flow_layout.h"
#include "widgets/ui/form_field.h"
#include "widgets/ui/overlay_sheet.h"

#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QPropertyNotifier>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace dinevo {

using namespace reservation_parts;

namespace {

// A booking tile of the assign sheet: a table glyph over the code and its
// seats, on the seat colour when it is the booking's table.
class TableTile : public QPushButton {
public:
    // The selection is fixed for the tile's life, since the icon is coloured here and the fill is
    // picked from the same flag; showing another choice takes a new tile.
    TableTile(const QString &text, bool selected) : QPushButton(text), _selected(selected)
    {
        setCursor(Qt::PointingHandCursor);
        setIconSize(QSize(18, 18));
        setIcon(ui::icon(ui::Glyph::diningTable,
                               selected ? Theme::color(Theme::kOnPrimary) : Theme::color(Theme::kPrimary), 18));
    }

protected:
    // Draws the whole button itself without calling the base class, so background, glyph and
    // two-line text all have to be painted here.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const PaintedLook look =
            _selected ? PaintedLook{.fill = Theme::color(Theme::kPrimary), .border = Theme::color(Theme::kPrimary),
                                    .borderWidth = 1.5, .radius = Theme::kRadiusMedium}
                      : ui::boxLook(ui::BoxVariant::tile);
        look.paintBackground(p, QRectF(rect()), underMouse());
        const QFontMetrics metrics(font());
        const QStringList lines = text().split(QLatin1Char('\n'));
        int textWidth = 0;
        for (const QString &line : lines)
            textWidth = std::max(textWidth, metrics.horizontalAdvance(line) + 1);
        const int gap = 4;
        const int x = (width() - iconSize().width() - gap - textWidth) / 2;
        p.drawPixmap(QPoint(x, (height() - iconSize().height()) / 2), icon().pixmap(iconSize(), devicePixelRatioF()));
        p.setPen(_selected ? Theme::color(Theme::kOnPrimary) : Theme::color(Theme::kTextBody));
        p.setFont(font());
        p.drawText(QRect(x + iconSize().width() + gap, 0, textWidth, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    }

private:
    bool _selected;
};

// The sheet's title: what it does, and whose booking, for how many, when.
QWidget *sheetTitle(OverlayDialog *sheet, const RestaurantReservation &reservation, bool hasTable)
{
    // A time already formatted on the booking wins; the label is worked out from the date only
    // when there is none.
    const QString time = reservation.formattedTime
        ? *reservation.formattedTime
        : timeLabel(reservation.reservationDateTime);
    return ui::overlayTitleRow(sheet, hasTable ? QStringLiteral("Change Assigned Table") : QStringLiteral("Assign Dining Table"),
                               QStringLiteral("%1 (%2) · %3")
                                   .arg(reservation.customerName,
                                        countLabel(reservation.partySize, QStringLiteral("Guest"), QStringLiteral("Guests")),
                                        time));
}

// One table's tile: a tap seats the booking there and closes the sheet.
QPushButton *tableTile(const RestaurantTable &t, const RestaurantReservation &reservation, QPointer<OverlayDialog> s,
                       FloorStore *floor)
{
    // The optional is tested before it is read, so a booking without a table marks no tile.
    const bool selected = reservation.tableCode && *reservation.tableCode == t.tableCode;
    auto *tile = new TableTile(QStringLiteral("%1\n%2 seats").arg(t.tableCode).arg(t.seatingCapacity), selected);
    tile->setObjectName(QStringLiteral("tableTile"));
    tile->setProperty("tableCode", t.tableCode);
    tile->setProperty("selected", selected);
    tile->setFixedSize(90, 78);
    tile->setFont(ui::font(ui::TextRole::tag));
    // Copied out because t refers to an element of the store's list, which may be replaced before
    // the tile is pressed.
    const QString code = t.tableCode;
    // The sheet is the connection's context, so the handler goes with it. The booking is captured
    // by value because the caller's reference need not last until the press.
    QObject::connect(tile, &QPushButton::clicked, s, [s, floor, reservation, code] {
        if (s)
            s->done(1);
        reportOutcome(floor->assignReservationTable(reservation.id, code),
                      QStringLiteral("Table %1 assigned to %2").arg(code, reservation.customerName), false,
                      QStringLiteral("Failed to assign table"));
    });
    return tile;
}

// The branch's tables as tiles.
void addTableTiles(OverlayDialog *sheet, FloorStore *floor, const RestaurantReservation &reservation)
{
    auto *tilesHost = new QWidget;
    tilesHost->setObjectName(QStringLiteral("tableTiles"));
    auto *flow = new ui::FlowLayout(tilesHost, 10, 10);
    sheet->cardLayout()->addWidget(tilesHost);
    QPointer<OverlayDialog> s(sheet);
    // Shared by the first fill and the later refreshes. The pointer check comes before flow is
    // touched, because the layout belongs to a widget inside the sheet and dies with it.
    auto build = [s, flow, floor, reservation] {
        if (!s)
            return;
        ui::clearLayout(flow);
        for (const auto &t : floor->tables.value())
            flow->addWidget(tableTile(t, reservation, s, floor));
        // The number of tiles may have changed, so the card is laid out again after each fill.
        s->relayoutCard();
    };
    // A notifier reports later changes but not the present value, so the first fill is made by
    // hand.
    build();
    // Tiles follow the table list while the sheet is open.
    class Holder : public QObject {
    public:
        // Keeps the subscription alive as a child of the sheet. Destroying a QPropertyNotifier
        // ends its subscription, so it must be stored, and it ends when the sheet is deleted.
        Holder(QObject *o, QPropertyNotifier n) : QObject(o), _n(std::move(n)) {}
        QPropertyNotifier _n;
    };
    // The rebuild waits for the next turn of the event loop instead of running inside the
    // property's notification. With the sheet as the timer's context, a rebuild still waiting when
    // the sheet is deleted is dropped.
    new Holder(sheet, floor->tables.addNotifier([s, build] {
        if (s)
            QTimer::singleShot(0, s, build);
    }));
}

// Unassign Table, for a booking that has one.
QPushButton *unassignButton(OverlayDialog *sheet, FloorStore *floor, const RestaurantReservation &reservation)
{
    QPointer<OverlayDialog> s(sheet);
    auto *unassign = ui::button(QStringLiteral("Unassign Table"), ui::ButtonVariant::dangerOutline, std::nullopt,
                                QStringLiteral("unassignButton"));
    // Same order as a tile press, but with no table code passed, which is how the store is told to
    // clear the table.
    QObject::connect(unassign, &QPushButton::clicked, sheet, [s, floor, reservation] {
        if (s)
            s->done(1);
        reportOutcome(floor->assignReservationTable(reservation.id, std::nullopt),
                      QStringLiteral("Table unassigned from reservation"), true,
                      QStringLiteral("Failed to unassign table"));
    });
    return unassign;
}

} // namespace

void AssignTableSheet::show(QWidget *context, FloorStore *floor, const RestaurantReservation &reservation)
{
    auto *sheet = ui::overlayDialog(context, QStringLiteral("AssignTableSheet"), {.width = 620, .bottomSheet = true});
    auto *lay = sheet->cardLayout();
    // Read once at opening, so the title and the presence of the unassign button agree with each
    // other.
    const bool hasTable = reservation.tableCode.has_value();
    lay->addWidget(sheetTitle(sheet, reservation, hasTable));
    lay->addWidget(ui::formCaption(QStringLiteral("Select a Table from Layout:")));
    addTableTiles(sheet, floor, reservation);
    if (hasTable)
        lay->addWidget(unassignButton(sheet, floor, reservation));
    ui::openOverlay(sheet);
}

} // namespace dinevo
