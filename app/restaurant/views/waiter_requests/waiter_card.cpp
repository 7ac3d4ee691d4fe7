/*
 * Builds the card for one table call and refills it as calls change. The constructor lays out four
 * rows of widgets a single time, mostly with blank text and colours, and bind() then writes a
 * request's values into them and shows or hides the optional parts. Since a card is reused for
 * call after call, bind() has to set every part that depends on the request, or the previous
 * call's value would stay on screen. The request type's look and the waiting text come from the
 * board view's static rules.
 */
#include "restaurant/views/waiter_requests/waiter_card.h"

#include "platform/clock.h"
#include "platform/money.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "platform/theme_status.h"
#include "restaurant/views/waiter_requests/call_glyph.h"
#include "restaurant/views/waiter_requests/restaurant_waiter_requests_view.h"
#include "widgets/ui/mark.h"
#include "widgets/ui/box_looks.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/text.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/card_button.h"
#include "widgets/ui/colour_pill.h"
#include "widgets/ui/surface.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace dinevo {

namespace {

constexpr QRgb kGreen = Theme::kEmerald500;
constexpr QRgb kAmber = Theme::kAmber600;

// Leaves a label alone when it already shows the text, so binding a card again to a call with
// unchanged values causes no needless label updates.
void setText(QLabel *label, const QString &text)
{
    if (label->text() != text)
        label->setText(text);
}

} // namespace

// Each row builder returns a layout without a parent, which addLayout() hands over to the card's
// own layout. The widgets are children of the card or of a box inside it, so Qt deletes them along
// with it.
WaiterCard::WaiterCard(QWidget *parent)
    : PaintedBox(ui::boxLook(ui::BoxVariant::card), parent)
{
    setObjectName(QStringLiteral("floorCard"));
    setAccessibleName(QStringLiteral("waiterCard"));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(15, 13, 15, 13); // 14 × 12 inside the border
    v->setSpacing(8);

    v->addLayout(_buildTopRow());
    v->addLayout(_buildRequestRow());
    v->addLayout(_buildStaffRow());
    // Takes up spare height, so the buttons stay at the bottom edge when the card is taller than
    // its rows.
    v->addStretch(1);
    v->addLayout(_buildActions());
}

QHBoxLayout *WaiterCard::_buildTopRow()
{
    auto *top = new QHBoxLayout;
    // The colours stay blank here because bind() picks them from the table's availability.
    _table = ui::paintedColourPill(QColor(), QColor(), QColor(), ui::TextRole::strong, QFont::ExtraBold, this);
    _table->setObjectName(QStringLiteral("tableChip"));
    top->addWidget(_table);
    top->addStretch(1);
    _clockIcon = new CallGlyph(QStringLiteral("clock"), QColor(), 14, this);
    _clockIcon->setObjectName(QStringLiteral("clockIcon"));
    top->addWidget(_clockIcon);
    _ago = new QLabel(this); // coloured by the waiting time
    _ago->setFont(ui::font(ui::TextRole::caption, QFont::DemiBold));
    _ago->setObjectName(QStringLiteral("timeAgo"));
    top->addWidget(_ago);
    return top;
}

QHBoxLayout *WaiterCard::_buildRequestRow()
{
    auto *reqRow = new QHBoxLayout;
    reqRow->setSpacing(8);
    _typeTile = new ui::Mark(ui::MarkShape::tile, this);
    _typeTile->setObjectName(QStringLiteral("typeIcon"));
    _typeTile->setFixedSize(32, 32);
    auto *tile = new QHBoxLayout(_typeTile);
    // The 32-pixel tile less 7 on each side leaves 18, exactly the glyph's size.
    tile->setContentsMargins(7, 7, 7, 7);
    _typeGlyph = new CallGlyph(QString(), QColor(), 18, _typeTile);
    tile->addWidget(_typeGlyph);
    reqRow->addWidget(_typeTile);
    _type = ui::sizedLabel(QString(), ui::TextRole::body, QFont::Bold, Theme::kSlate900, this);
    _type->setObjectName(QStringLiteral("requestType"));
    // The type takes the spare width, which keeps the total at the right edge.
    reqRow->addWidget(_type, 1);
    _total = ui::sizedLabel(QString(), ui::TextRole::body, QFont::ExtraBold, Theme::kPrimary, this);
    _total->setObjectName(QStringLiteral("orderTotal"));
    reqRow->addWidget(_total);
    return reqRow;
}

QHBoxLayout *WaiterCard::_buildStaffRow()
{
    auto *staffRow = new QHBoxLayout;
    staffRow->setSpacing(6);
    auto *person = new ui::IconLabel(ui::Glyph::user, QColor(Theme::kTextSecondary), 14, ui::kFineStroke, this);
    person->setFixedSize(16, 16);
    staffRow->addWidget(person);
    _staff = ui::sizedLabel(QString(), ui::TextRole::caption, Theme::kTextSecondary, this);
    _staff->setObjectName(QStringLiteral("staffLabel"));
    // With its width hint ignored, a long staff name cannot widen the card; the label gets
    // whatever the icon and the tag leave.
    _staff->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    staffRow->addWidget(_staff, 1);
    const auto reserved = Theme::tableStateLook(Theme::TableState::reserved);
    _reserved = ui::paintedColourPill(QColor::fromRgba(reserved.text), QColor::fromRgba(reserved.fill), QColor(),
                                        ui::TextRole::micro, QFont::Bold, this);
    _reserved->setText(QStringLiteral("Reserved"));
    _reserved->setObjectName(QStringLiteral("reservedTag"));
    staffRow->addWidget(_reserved);
    return staffRow;
}

// Holds both the resolved box and the attend button, of which bind() shows exactly one. A hidden
// widget takes no room in the layout, so the visible one fills the width beside the order button.
// No click is connected here: attend and order are public for the card's user to connect.
QHBoxLayout *WaiterCard::_buildActions()
{
    auto *actions = new QHBoxLayout;
    actions->setSpacing(8);
    // A settled call: the kit's tick before "Resolved" on a pale green box.
    _resolved = new PaintedBox(ui::tileLook(Theme::color(kGreen, 0.08)), this);
    _resolved->setObjectName(QStringLiteral("resolvedBox"));
    _resolved->setFixedHeight(36);
    auto *resolvedRow = new QHBoxLayout(_resolved);
    resolvedRow->setContentsMargins(8, 0, 8, 0);
    resolvedRow->setSpacing(6);
    resolvedRow->addStretch(1);
    resolvedRow->addWidget(new ui::IconLabel(ui::Glyph::check, QColor(kGreen), 15, _resolved));
    auto *resolvedText = new PaintedLabel(QStringLiteral("Resolved"), {.text = QColor(kGreen)}, _resolved);
    resolvedText->setObjectName(QStringLiteral("resolvedLabel"));
    resolvedText->setFont(ui::font(ui::TextRole::strong));
    resolvedRow->addWidget(resolvedText);
    resolvedRow->addStretch(1);
    actions->addWidget(_resolved, 1);
    attend = ui::cardButton(QStringLiteral("Mark Attended"), Theme::color(Theme::kWhite), QColor(kGreen), QColor(kGreen),
                           QStringLiteral("markAttendedButton"), 36);
    attend->setIcon(ui::icon(ui::Glyph::check, Theme::color(Theme::kWhite), 14));
    actions->addWidget(attend, 1);
    order = ui::cardButton(QStringLiteral("Order"), QColor(Theme::kSlate700), Theme::color(Theme::kWhite), QColor(Theme::kSlate200),
                          QStringLiteral("orderButton"), 36);
    order->setIcon(ui::icon(ui::Glyph::receipt, QColor(Theme::kTextBody), 14));
    actions->addWidget(order);
    return actions;
}

void WaiterCard::bind(const RestaurantWaiterRequest &request)
{
    // The card keeps its own copy, so a button's handler can read request() at click time. That
    // reference follows the card: after the next bind() it shows the new call, so copy what must
    // outlast a rebind.
    _request = request;
    setProperty("requestId", request.id);
    // An empty availability counts as running, and any other unknown value falls through to the
    // running colours below. Lower-casing lets "Reserved" match as well.
    const QString availability = request.tableAvailability.isEmpty() ? QStringLiteral("running")
                                                                     : request.tableAvailability.toLower();
    // The table's chip in the theme's table-state colours.
    const auto chip = Theme::tableStateLook(availability == QLatin1String("available") ? Theme::TableState::available
                                            : availability == QLatin1String("reserved")
                                                ? Theme::TableState::reserved
                                                : Theme::TableState::running);
    _table->setTextIfChanged(request.tableCode);
    ui::setColourPill(_table, QColor::fromRgba(chip.text), QColor::fromRgba(chip.fill), QColor::fromRgba(chip.border));
    // Whole minutes, rounded down: 359 seconds give 5 and stay slate, 360 give 6 and turn amber. A
    // resolved call is grey however long it waited. The colour is worked out only here, so a card
    // left unbound keeps its old one.
    const qint64 waitedMinutes = request.requestedAt.secsTo(Clock::now()) / 60;
    const QRgb clock = request.isResolved ? Theme::kGrey500 : waitedMinutes >= 6 ? kAmber : Theme::kSlate500;
    _clockIcon->setGlyph(QStringLiteral("clock"), QColor(clock));
    _clockIcon->setProperty("clockColor", QColor(clock).name(QColor::HexArgb));
    setText(_ago, RestaurantWaiterRequestsView::_formatTimeAgo(request.requestedAt));
    setTextColor(_ago, QColor(clock));

    const _RequestTypeMeta meta = RestaurantWaiterRequestsView::_getRequestTypeDetails(request.requestType);
    _typeTile->setProperty("kind", meta.icon);
    _typeTile->setColour(Theme::color(meta.color, 0.10));
    _typeGlyph->setGlyph(meta.icon, QColor(meta.color));
    setText(_type, request.requestType);
    // Both the active order and a total are required, and this check is what makes the dereference
    // below valid. Without them the old text stays in the label, so it must be hidden.
    const bool total = request.hasActiveOrder && request.orderTotal;
    if (total)
        setText(_total, Money::amount(*request.orderTotal));
    _total->setVisible(total);

    // A missing waiter and an empty name are treated alike.
    setText(_staff, request.assignedWaiter && !request.assignedWaiter->isEmpty() ? *request.assignedWaiter
                                                                                : QStringLiteral("Unassigned Staff"));
    _reserved->setVisible(availability == QLatin1String("reserved"));
    _resolved->setVisible(request.isResolved);
    attend->setVisible(!request.isResolved);
    // Depends on the order alone, not on the call's state: a resolved call whose order is still
    // active shows "Resolved" and "Order" side by side.
    order->setVisible(request.hasActiveOrder);
}

} // namespace dinevo
