/*
 * Builds the widgets of a booking card once and refills them from a booking on demand. The
 * constructor runs four builders from the top of the card to the bottom, which create the labels,
 * badges and buttons; bind() then stores the booking, writes its texts, shows or hides the parts
 * that depend on it and points the selector at its status. Because a card is reused, bind() has to
 * reset whatever the booking before it may have left behind. The two measuring methods use the
 * labels' fonts without changing the card, so they can be asked about a booking it does not show.
 */
#include "restaurant/views/reservations/reservation_card.h"

#include "platform/formatting.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/views/reservations/restaurant_reservations_view.h"
#include "widgets/ui/looks.h"
#include "widgets/ui/box_looks.h"
#include "widgets/ui/action_chip.h"
#include "widgets/ui/combo_box.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/card_button.h"
#include "widgets/ui/colour_pill.h"
#include "widgets/ui/dot_pixmap.h"
#include "widgets/ui/flow_layout.h"
#include "widgets/ui/surface.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QIcon>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace dinevo {

namespace {

// One choice of the selector: label is what the user reads, value is the status string kept as the
// item's data and read back when the choice is made, dot is the colour of its mark.
struct StatusEntry {
    QString label;
    QString value;
    QRgb dot;
};

// The card's status selector, each with its coloured dot.
const QList<StatusEntry> &statusEntries()
{
    // The selector is filled from this list in this order, and bind() relies on both facts: an
    // index here is the same index there, and the size of this list is the number of entries that
    // stay for good.
    static const QList<StatusEntry> list{
        {QStringLiteral("Confirmed"), QStringLiteral("Confirmed"), Theme::kEmerald500},
        {QStringLiteral("Checked In"), QStringLiteral("Checked_In"), Theme::kBlue500},
        {QStringLiteral("Pending"), QStringLiteral("Pending"), Theme::kAmber500},
        {QStringLiteral("Cancelled"), QStringLiteral("Cancelled"), Theme::kRed500},
        {QStringLiteral("No Show"), QStringLiteral("No_Show"), Theme::kSlate300},
    };
    return list;
}

} // namespace

ReservationCard::ReservationCard(QWidget *parent)
    : PaintedBox(ui::boxLook(ui::BoxVariant::card), parent)
{
    setObjectName(QStringLiteral("floorCard"));
    setAccessibleName(QStringLiteral("reservationCard"));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(15, 13, 15, 13); // 14 × 12 inside the border
    v->setSpacing(8);

    _buildHeadRow(v);
    _buildGuestBox(v);
    _buildSpecialRequests(v);
    _buildActions(v);
}

// Table badge with Change or Set Table and the status; guests and time at the right.
void ReservationCard::_buildHeadRow(QVBoxLayout *v)
{
    auto *first = new QHBoxLayout;
    auto *leftHost = new QWidget(this);
    // The badges wrap onto another line when the column at the right leaves them too little width,
    // so the height of the card depends on how wide that column is.
    auto *left = new ui::FlowLayout(leftHost, 6, 6);
    _tableBadge = ui::paintedColourPill(QColor(Theme::kPrimary), Theme::color(Theme::kPrimary, 0.1), QColor(),
                              ui::TextRole::tag, QFont::ExtraBold, leftHost);
    _tableBadge->setObjectName(QStringLiteral("tableBadge"));
    left->addWidget(_tableBadge);
    // This button and Set Table both exist from the start; bind() shows one of them, depending on
    // whether the booking has a table.
    changeTable = ui::cardButton(QStringLiteral("Change"), QColor(Theme::kPrimary), Theme::color(Theme::kWhite),
                                QColor(Theme::kBorder), QStringLiteral("changeTableButton"), 24, false);
    left->addWidget(changeTable);
    setTable = ui::cardButton(QStringLiteral("Set Table"), Theme::color(Theme::kWhite), QColor(Theme::kAmber500), QColor(Theme::kAmber500),
                             QStringLiteral("setTableButton"), 24);
    left->addWidget(setTable);
    // The colours stay empty here because they follow the status, which is known only in bind().
    _status = ui::paintedColourPill(QColor(), QColor(), QColor(), ui::TextRole::badge, leftHost);
    _status->setObjectName(QStringLiteral("statusBadge"));
    left->addWidget(_status);
    first->addWidget(leftHost, 1);
    auto *right = new QVBoxLayout;
    right->setSpacing(2);
    _party = ui::sizedLabel(QString(), ui::TextRole::body, QFont::ExtraBold, Theme::kSlate900, this);
    _party->setObjectName(QStringLiteral("partyLabel"));
    _party->setAlignment(Qt::AlignRight);
    right->addWidget(_party);
    _time = ui::sizedLabel(QString(), ui::TextRole::badge, QFont::DemiBold, Theme::kTextSecondary, this);
    _time->setObjectName(QStringLiteral("timeLabel"));
    _time->setAlignment(Qt::AlignRight);
    right->addWidget(_time);
    first->addLayout(right);
    v->addLayout(first);
}

// The guest: name with the slot, and the contact line.
void ReservationCard::_buildGuestBox(QVBoxLayout *v)
{
    auto *guest = new PaintedBox(ui::tileLook(QColor(Theme::kSlate50)), this);
    guest->setObjectName(QStringLiteral("guestBox"));
    auto *gv = new QVBoxLayout(guest);
    gv->setContentsMargins(10, 8, 10, 8);
    gv->setSpacing(2);
    auto *nameRow = new QHBoxLayout;
    _name = ui::sizedLabel(QString(), ui::TextRole::body, QFont::Bold, Theme::kSlate900, guest);
    _name->setObjectName(QStringLiteral("guestName"));
    _name->setMinimumWidth(40);
    // Ignored makes the row give the name what is left over instead of the width its text asks
    // for, so a long name cannot widen the card. The 40 px minimum keeps a piece of it in view.
    _name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    nameRow->addWidget(_name, 1);
    _slot = ui::paintedColourPill(QColor(Theme::kTextBody), QColor(Theme::kBorder), QColor(), ui::TextRole::micro,
                                  QFont::Bold, guest);
    nameRow->addWidget(_slot);
    gv->addLayout(nameRow);
    _contact = ui::sizedLabel(QString(), ui::TextRole::caption, Theme::kTextSecondary, guest);
    _contact->setObjectName(QStringLiteral("contactLine"));
    // As with the name, a long phone and e-mail line must not widen the card.
    _contact->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    gv->addWidget(_contact);
    v->addWidget(guest);
}

// Special requests, in italics, two lines at the most.
void ReservationCard::_buildSpecialRequests(QVBoxLayout *v)
{
    _special = ui::sizedLabel(QString(), ui::TextRole::caption, Theme::kTextBody, this);
    _special->setObjectName(QStringLiteral("specialRequests"));
    QFont italic = _special->font();
    italic.setItalic(true);
    _special->setFont(italic);
    _special->setWordWrap(true);
    // Room for two lines and 2 px more; text beyond that is cut off. specialLines() counts with
    // the same limit of two, so both have to change together.
    _special->setMaximumHeight(_special->fontMetrics().lineSpacing() * 2 + 2);
    v->addWidget(_special);
    v->addStretch(1); // side by side, the cards are of one height
}

// The status selector and Delete.
void ReservationCard::_buildActions(QVBoxLayout *v)
{
    auto *bottom = new QHBoxLayout;
    selector = new ui::ComboBox(this);
    selector->setObjectName(QStringLiteral("statusSelector"));
    selector->setFixedHeight(34);
    selector->setFont(ui::font(ui::TextRole::caption, QFont::DemiBold));
    for (const StatusEntry &entry : statusEntries())
        selector->addItem(QIcon(ui::dotPixmap(QColor(entry.dot), 10)), entry.label, entry.value);
    bottom->addWidget(selector, 1);
    // The kit's row "Delete", its bin alone beside the selector.
    remove = ui::actionChip(ui::Glyph::trash, QString(), {.destructive = true});
    remove->setObjectName(QStringLiteral("deleteReservationButton"));
    remove->setFixedHeight(34);
    remove->setToolTip(QStringLiteral("Cancel & Delete Booking"));
    // The button has no text, so the words of the tooltip serve as its accessible name too.
    remove->setAccessibleName(remove->toolTip());
    bottom->addWidget(remove);
    v->addLayout(bottom);
}

// Shows r in place of whatever the card showed before. r may be the card's own _reservation, as
// when a refused status choice is taken back and the stored status has to show again.
void ReservationCard::bind(const RestaurantReservation &r)
{
    // A copy, so the button handlers still have the booking to act on when the caller's list has
    // changed.
    _reservation = r;
    setProperty("reservationId", r.id);
    const bool table = hasTable(r);
    // The code is read only when there is one; without a table the badge keeps its old text, but
    // is hidden.
    if (table)
        _tableBadge->setTextIfChanged(*r.tableCode);
    _tableBadge->setVisible(table);
    changeTable->setVisible(table);
    setTable->setVisible(!table);
    const QColor sc = _statusColor(r.status);
    _status->setTextIfChanged(RestaurantReservationsView::statusBadgeLabel(r.status));
    // One colour makes the whole badge: at full strength, at 12 % and at 30 %.
    ui::setColourPill(_status, sc, Theme::color(sc.rgba(), 0.12), Theme::color(sc.rgba(), 0.3));
    setText(_party, countLabel(r.partySize, QStringLiteral("Guest"), QStringLiteral("Guests")));
    setText(_time, r.whenText());
    // The name shown is shortened to 260 px at the most; the full name stays in _reservation.
    setText(_name, _name->fontMetrics().elidedText(r.customerName, Qt::ElideRight, 260));
    _slot->setTextIfChanged(r.slotType);
    // A missing phone code goes in as an empty string, and the e-mail follows after a dot only
    // when there is one.
    QString contact = phoneLabel(r.phoneCode.value_or(QString()), r.customerPhone);
    if (r.customerEmail && !r.customerEmail->isEmpty())
        contact += QStringLiteral(" · ") + *r.customerEmail;
    setText(_contact, contact);
    const bool special = hasSpecial(r);
    if (special)
        setText(_special, *r.specialRequests);
    _special->setVisible(special);
    // The selector shows the status as chosen, whatever its case; a status
    // it does not offer is an entry of its own while the card shows it.
    const QSignalBlocker quiet(selector);
    // Entries past the fixed five are left from an earlier booking. They go from the end, so the
    // indexes of the fixed ones do not move.
    while (selector->count() > statusEntries().size())
        selector->removeItem(selector->count() - 1);
    int current = -1;
    // Both sides are compared as labels, so different spellings that give the same label count as
    // one status.
    for (int i = 0; i < statusEntries().size(); ++i)
        if (bookingStatusLabel(statusEntries()[i].value) == bookingStatusLabel(r.status))
            current = i;
    if (current < 0) {
        // The status goes in as the booking spells it and lands behind the five fixed entries, at
        // index 5.
        selector->addItem(QIcon(ui::dotPixmap(QColor(Theme::kSlate300), 10)), bookingStatusLabel(r.status), r.status);
        current = selector->count() - 1;
    }
    selector->setCurrentIndex(current);
}

// The wider of the two texts, measured with the labels' own fonts. The strings have to stay the
// ones bind() writes, or the heights worked out from this width no longer fit the cards.
int ReservationCard::rightColumnWidth(const RestaurantReservation &r) const
{
    return std::max(_party->fontMetrics().horizontalAdvance(countLabel(r.partySize, QStringLiteral("Guest"), QStringLiteral("Guests"))),
                    _time->fontMetrics().horizontalAdvance(r.whenText()));
}

int ReservationCard::specialLines(const RestaurantReservation &r, int cardWidth) const
{
    if (!hasSpecial(r))
        return 0;
    // The 30 px are the card's side margins, 15 each: a 300 px card leaves 270 px for text. The
    // lower limit of 1 keeps the rectangle valid on a tiny width.
    const int w = std::max(1, cardWidth - 30);
    const QFontMetrics metrics(_special->font());
    const QRect box = metrics.boundingRect(QRect(0, 0, w, 4000), Qt::TextWordWrap, *r.specialRequests);
    // Height over line spacing gives the lines, held between 1 and 2. With a spacing of 16, a text
    // 48 high has three lines and is reported as 2; one slightly lower than a full line divides to
    // 0 and counts as 1.
    return std::min(2, std::max(1, box.height() / metrics.lineSpacing()));
}

} // namespace dinevo
