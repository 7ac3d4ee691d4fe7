/*
 * Shows what a table has running and offers two ways on: adding items or taking the payment. The
 * kitchen store's order and tickets are read once when the dialog opens; header, scrolling body
 * and button row are built from that reading. The buttons keep their own copy of the table but
 * refer to the stores, which therefore have to outlive them. Settling closes the details first,
 * then runs a coroutine that looks the order up afresh, waits for the payment and frees the table
 * after checking that this payment settled the order and that no other bill is open.
 */
#include "restaurant/views/tables/table_order_details_dialog.h"

#include "restaurant/views/widgets/access_roads.h"
#include "platform/formatting.h"
#include "platform/money.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/controllers/stores/pos_store.h"
#include "restaurant/controllers/stores/floor_store.h"
#include "restaurant/controllers/stores/kitchen_store.h"
#include "restaurant/models/json_reader.h"
#include "platform/notices.h"
#include "restaurant/views/billing/payment_dialog.h"
#include "restaurant/views/tables/restaurant_tables_view.h"
#include "widgets/ui/looks.h"
#include "widgets/overlay_dialog.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/button.h"
#include "widgets/ui/surface.h"
#include "widgets/ui/button_text.h"
#include "widgets/ui/colour_pill.h"
#include "widgets/ui/divider.h"
#include "widgets/ui/overlay_sheet.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <qcoro/qcorotask.h>

namespace dinevo {

namespace {

// "Settle & Free": the payment of the table's running order, then the table
// is freed once it is paid.
QCoro::Task<void> settleAndFree(QWidget *screen, FloorStore &floor, PosStore &pos, KitchenStore &kitchen,
                                const SessionStore &session, RestaurantTable table)
{
    // The table's running order: the order list's copy, else the table's own
    // record of it.
    std::optional<qint64> orderId;
    // The table's own total stands unless the order list has the order. Id, total and number are
    // then taken from that order together, so the payment doesn't mix an id from one source with
    // an amount from the other.
    double total = table.activeOrderTotal;
    std::optional<QString> number;
    // The lookup is repeated here instead of reusing what the dialog showed, so an order that
    // changed while the details were open is paid at its present total.
    if (const auto order = RestaurantTablesView::activeOrderFor(table, kitchen.orders.value())) {
        orderId = JsonReader::parseInteger(order->id);
        total = order->total;
        if (!order->orderNumber.isEmpty())
            number = order->orderNumber;
    } else if (table.activeOrderId) {
        // The total is left alone in this branch because it already holds the table's own figure.
        // The number stays empty when the table has none.
        orderId = JsonReader::parseInteger(*table.activeOrderId);
        if (table.activeOrderNumber)
            number = QString::number(*table.activeOrderNumber);
    }
    // Ids start at 1 here: an id that gives no number, or gives 0 or less, stops before any
    // payment is opened, and the table keeps its status.
    if (!orderId || *orderId < 1) {
        notice::error(QStringLiteral("Payment not started: the table's order could not be identified."));
        co_return;
    }
    const QString key = PosStore::settledIdKey(*orderId);
    // Remembered before the wait, because the key being in the set afterwards proves a payment
    // just now only if it was absent before. With the key absent before and present after, the
    // table goes on to be freed; present both times, or absent both times, ends the coroutine.
    const bool settledBefore = pos.settledOrderKeys.value().contains(key);
    // The coroutine is suspended here while the payment is open. The table was passed by value so
    // that it lives in the coroutine's frame; the stores are references and must still exist when
    // it resumes.
    co_await PaymentDialog::show(screen, {pos, kitchen, session}, {.existingOrderId = orderId, .customAmount = total, .customOrderNumber = number});
    // Freed only when the payment went through; a closed or refused payment
    // leaves the table running with its bill.
    if (settledBefore || !pos.settledOrderKeys.value().contains(key))
        co_return;
    // Another unpaid bill on the table keeps it taken.
    if (const auto left = pos.unpaidOrdersOnTable(table, key); !left.isEmpty()) {
        // The list isn't empty in this branch, so first() is valid. With several bills left, the
        // notice names the first one.
        notice::warning(QStringLiteral("Table %1 still has an unpaid bill (%2)").arg(table.tableCode, left.first().orderNumber));
        co_return;
    }
    // Reached when the order's key was added during this payment and no other unpaid order was
    // found for the table.
    floor.setTableStatus(table.id, TableStatus::available);
    notice::success(QStringLiteral("Table %1 bill settled & marked Available").arg(table.tableCode));
}

// The table's code, the title, where it is, its seats and the order's
// guests, and the close button.
QHBoxLayout *headerRow(OverlayDialog *dialog, const RestaurantTable &table, const std::optional<RestaurantOrder> &order)
{
    auto *head = new QHBoxLayout;
    head->setSpacing(12);
    // The code is drawn in white on the primary colour, aligned to the top so that it stays level
    // with the title when the column beside it grows.
    auto *badge = ui::colourPill(table.tableCode, Theme::color(Theme::kWhite), QColor(Theme::kPrimary), QColor(),
                                 ui::TextRole::body, QFont::ExtraBold);
    head->addWidget(badge, 0, Qt::AlignTop);
    auto *titleCol = new QVBoxLayout;
    titleCol->setSpacing(2);
    titleCol->addWidget(ui::sizedLabel(QStringLiteral("Table Order Details"), ui::TextRole::title, QFont::ExtraBold, Theme::kTextPrimary));
    // The guests are the running order's pax; the table's own size is its seats.
    QString subtitle = QStringLiteral("%1 • %2").arg(table.areaName, countLabel(table.seatingCapacity, QStringLiteral("Seat"), QStringLiteral("Seats")));
    // Without an order from the kitchen store the guest count isn't known, so the subtitle ends
    // after the seats. With one it reads like "Main Dining • 4 Seats • 3 Persons".
    if (order)
        subtitle += QStringLiteral(" • %1").arg(countLabel(order->numberOfPax, QStringLiteral("Person"), QStringLiteral("Persons")));
    auto *sub = ui::sizedLabel(subtitle, ui::TextRole::caption, Theme::kTextSecondary);
    sub->setObjectName(QStringLiteral("detailsSubtitle"));
    titleCol->addWidget(sub);
    // The stretch of 1 gives the spare width to the titles, which pushes the close button to the
    // right edge.
    head->addLayout(titleCol, 1);
    head->addWidget(ui::sheetCloseButton(dialog), 0, Qt::AlignTop);
    return head;
}

// One line of the running order: its count, its name and its amount.
QHBoxLayout *orderLineRow(const RestaurantCartItem &line, const RestaurantOrder &order)
{
    auto *r = new QHBoxLayout;
    auto *q = ui::colourPill(QString::number(line.quantity) + QStringLiteral("x"), QColor(Theme::kPrimary),
                   Theme::color(Theme::kPrimary, 0.1));
    r->addWidget(q);
    auto *n = ui::sizedLabel(line.menuItem.name, ui::TextRole::label, Theme::kTextBody);
    n->setObjectName(QStringLiteral("orderLineName"));
    r->addWidget(n, 1);
    // The amount of a line depends on the order's type, which is why the whole order is passed in
    // along with the line.
    auto *a = ui::sizedLabel(Money::amount(line.totalPrice(order.orderType)), ui::TextRole::strong, Theme::kTextPrimary);
    a->setObjectName(QStringLiteral("orderLineAmount"));
    r->addWidget(a);
    return r;
}

// A kitchen ticket of the table: its number, its status and its items.
QWidget *kotCard(const RestaurantKOT &k)
{
    auto *kc = new PaintedBox({.fill = QColor(Theme::kSlate50), .border = QColor(Theme::kBorder), .radius = Theme::kRadiusMedium});
    kc->setObjectName(QStringLiteral("floorCard"));
    kc->setAccessibleName(QStringLiteral("kotCard"));
    auto *kv = new QVBoxLayout(kc);
    kv->setContentsMargins(12, 10, 12, 10);
    kv->setSpacing(4);
    auto *kr = new QHBoxLayout;
    // The number pill sits left and the status right, held apart by the stretch between them.
    kr->addWidget(ui::colourPill(k.displayKotNumber(), QColor(Theme::kAmber600), Theme::color(Theme::kAmber500, 0.15)));
    kr->addStretch(1);
    auto *st = ui::sizedLabel(RestaurantTablesView::kotStatusLabel(k.status), ui::TextRole::tag, Theme::kEmerald500);
    st->setObjectName(QStringLiteral("kotStatus"));
    kr->addWidget(st);
    kv->addLayout(kr);
    for (const auto &item : k.items) {
        // The quantity is filled in before the name on purpose: a name that itself contains "%1"
        // is inserted last, so no later arg() call can replace part of it. Two of an item give "•
        // 2x" and then its name.
        auto *il = ui::sizedLabel(QStringLiteral("• %1x %2").arg(item.quantity).arg(item.itemName), ui::TextRole::caption,
                        Theme::kTextBody);
        il->setObjectName(QStringLiteral("kotItemLine"));
        kv->addWidget(il);
    }
    return kc;
}

// Neither lines nor tickets known: the table's running bill in words.
QWidget *runningBillNote(const RestaurantTable &table)
{
    auto *info = new PaintedLabel(QStringLiteral("Table is occupied. Current running bill is %1.")
                                      .arg(Money::amount(table.activeOrderTotal)),
                                  {.fill = Theme::color(Theme::kBlue50),
                                   .border = Theme::color(Theme::kBlue200),
                                   .radius = Theme::kRadiusControl,
                                   .text = Theme::color(Theme::kBlue800)});
    info->setFont(ui::font(ui::TextRole::label, QFont::Medium));
    info->setObjectName(QStringLiteral("detailsInfo"));
    info->setWordWrap(true);
    info->setContentsMargins(13, 13, 13, 13); // 12 px inside a 1 px border
    return info;
}

// "Current Running Bill:" and its amount.
QHBoxLayout *runningBillRow(const RestaurantTable &table, const std::optional<RestaurantOrder> &order)
{
    auto *sumRow = new QHBoxLayout;
    sumRow->addWidget(ui::sizedLabel(QStringLiteral("Current Running Bill:"), ui::TextRole::body, QFont::Bold, Theme::kTextBody));
    sumRow->addStretch(1);
    // Takes the order's total when there is an order and the table's record otherwise, the same
    // preference settleAndFree has for the amount to pay.
    auto *sum = ui::sizedLabel(Money::amount(order ? order->total : table.activeOrderTotal), ui::TextRole::title, QFont::ExtraBold,
                     Theme::kPrimary);
    sum->setObjectName(QStringLiteral("runningBill"));
    sumRow->addWidget(sum);
    return sumRow;
}

// The order's lines, else its kitchen tickets, else a note of its bill;
// under them the running bill.
QWidget *orderBody(const RestaurantTable &table, const std::optional<RestaurantOrder> &order,
                   const QList<RestaurantKOT> &kots)
{
    // Made without a parent; the scroll area in show takes ownership of it, and the rows added
    // here go with it.
    auto *body = new QWidget;
    auto *bv = new QVBoxLayout(body);
    bv->setContentsMargins(0, 0, 0, 0);
    bv->setSpacing(8);
    // An order that has no lines counts as having nothing to list and falls through to the
    // tickets, yet it is still passed to runningBillRow, so its total is the one shown below.
    if (order && !order->items.isEmpty()) {
        auto *h = ui::sizedLabel(QStringLiteral("Active Order (%1)").arg(order->orderNumber), ui::TextRole::body, QFont::ExtraBold, Theme::kTextPrimary);
        h->setObjectName(QStringLiteral("detailsHeading"));
        bv->addWidget(h);
        for (const auto &line : order->items)
            bv->addLayout(orderLineRow(line, *order));
    } else if (!kots.isEmpty()) {
        auto *h = ui::sizedLabel(QStringLiteral("Kitchen Order Tickets (KOT)"), ui::TextRole::body, QFont::ExtraBold, Theme::kTextPrimary);
        h->setObjectName(QStringLiteral("detailsHeading"));
        bv->addWidget(h);
        for (const auto &k : kots)
            bv->addWidget(kotCard(k));
    } else {
        bv->addWidget(runningBillNote(table));
    }
    // The bill row is added outside the branches, so it closes the body whichever of the three
    // contents was chosen.
    bv->addSpacing(6);
    bv->addLayout(runningBillRow(table, order));
    return body;
}

// "+ Add Items" and "Settle & Free".
QHBoxLayout *actionButtons(OverlayDialog *dialog, QWidget *screen, FloorStore &floor, PosStore &pos,
                           KitchenStore &kitchen, const SessionStore &session, const RestaurantTable &table,
                           const std::function<void(const RestaurantTable &)> &sendToPos)
{
    // The handlers are tied to the screen, not to the dialog, so the dialog may be gone when one
    // of them runs. The guarded pointer turns null in that case and is tested before each use.
    QPointer<OverlayDialog> d(dialog);
    auto *buttons = new QHBoxLayout;
    auto *add = ui::button(QStringLiteral("+ Add Items"), ui::ButtonVariant::outline, std::nullopt, QStringLiteral("addItemsButton"));
    add->setFixedHeight(44);
    // The callback and the table are captured by value, since the caller's references end when
    // show returns. The pointer is tested after the callback has run, because the callback may
    // have led to the dialog being closed.
    QObject::connect(add, &QPushButton::clicked, screen, [sendToPos, d, table] {
        sendToPos(table);
        if (d)
            d->done(1);
    });
    auto *settle = ui::button(ui::literalButtonText(QStringLiteral("Settle & Free")), ui::ButtonVariant::success, std::nullopt, QStringLiteral("settleFreeButton"));
    settle->setFixedHeight(44);
    // The stores are captured by reference and the table by copy. Destroying the screen
    // disconnects the handler, so a click can't start a payment over a screen that no longer
    // exists.
    QObject::connect(settle, &QPushButton::clicked, screen,
                     [screen, &floor = floor, &pos = pos, &kitchen = kitchen, &session = session, d, table] {
        // Without the right to take money the details stay open.
        if (!AccessRoads::mayTakePayment(session, d ? static_cast<QWidget *>(d.data()) : screen))
            return;
        // The details close before the payment begins, as the payment opens over the screen and
        // not over this dialog.
        if (d)
            d->done(1);
        // The returned task isn't awaited: a QCoro task starts running at once and carries on
        // after its handle is dropped, so the click handler returns while the payment is still
        // open.
        settleAndFree(screen, floor, pos, kitchen, session, table);
    });
    buttons->addWidget(add, 1);
    buttons->addWidget(settle, 1);
    return buttons;
}

} // namespace

// Both lookups happen once, here. The dialog isn't tied to later store changes, so the lines it
// shows stay as they were at opening, while the settle button looks the order up again.
void TableOrderDetailsDialog::show(QWidget *context, QWidget *screen, FloorStore &floor, PosStore &pos,
                                   KitchenStore &kitchen, const SessionStore &session, const RestaurantTable &table,
                                   const std::function<void(const RestaurantTable &)> &sendToPos)
{
    const auto order = RestaurantTablesView::activeOrderFor(table, kitchen.orders.value());
    const auto kots = RestaurantTablesView::kotsForTable(table, kitchen.kots.value());

    auto *dialog = ui::overlayDialog(context, QStringLiteral("TableOrderDetailsDialog"), {.width = 480});
    auto *lay = dialog->cardLayout();
    lay->addLayout(headerRow(dialog, table, order));
    lay->addWidget(new ui::Divider(Qt::Horizontal));

    auto *body = orderBody(table, order, kots);

    auto *scroll = new QScrollArea;
    // The body is complete at this point, which matters for the height below: its size hint has to
    // include the rows already added.
    scroll->setWidget(body);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    ui::setTransparent(scroll);
    // A short body gets its full height and a long one is capped, leaving the rest to scrolling: a
    // hint of 200 gives a minimum of 204, a hint of 500 gives 360.
    scroll->setMinimumHeight(qMin(body->sizeHint().height() + 4, 360));
    Theme::enableDragScroll(scroll);
    lay->addWidget(scroll, 1);

    // Placed in the card's layout and not in the scroll area, so both buttons stay in view while a
    // long order scrolls.
    lay->addLayout(actionButtons(dialog, screen, floor, pos, kitchen, session, table, sendToPos));
    ui::openOverlay(dialog);
}

} // namespace dinevo
