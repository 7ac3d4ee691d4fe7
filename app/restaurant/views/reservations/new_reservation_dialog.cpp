/*
 * Builds the form for a new booking and sends it to the floor store. One shared state object holds
 * what the chips, date box and table list choose, while the guest's details stay in their line
 * edits until the confirm button is pressed. A pressed chip writes the state and then has its row
 * rebuilt from it. Confirming checks the entries, assembles the booking from state and fields, and
 * locks the sheet until the answer arrives. The sections must be built before the confirm button,
 * which takes a copy of the field pointers.
 */
#include "restaurant/views/reservations/new_reservation_dialog.h"

#include "platform/formatting.h"
#include "platform/clock.h"
#include "platform/theme.h"
#include "restaurant/controllers/stores/floor_store.h"
#include "restaurant/views/customers/restaurant_customers_view.h"
#include "platform/notices.h"
#include "restaurant/views/reservations/reservation_parts.h"
#include "restaurant/views/reservations/restaurant_reservations_view.h"
#include "widgets/ui/looks.h"
#include "widgets/dialog_request.h"
#include "widgets/overlay_dialog.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/button.h"
#include "widgets/ui/clear_layout.h"
#include "widgets/ui/combo_box.h"
#include "widgets/ui/date_picker.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/surface.h"
#include "widgets/ui/button_text.h"
#include "widgets/ui/card_button.h"
#include "widgets/ui/form_field.h"
#include "widgets/ui/overlay_sheet.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace dinevo {

using namespace reservation_parts;

namespace {

// Comes without a parent; the layout it is put into gives it one.
QLineEdit *modalLineEdit()
{
    auto *e = new QLineEdit;
    e->setFixedHeight(44);
    e->setFont(ui::font(ui::TextRole::body));
    // The look is a local copy, so the changed radius and focus colour stay with this form's
    // fields.
    auto look = ui::fieldLook();
    look.radius = Theme::kRadiusMedium;
    look.focusBorder = Theme::color(Theme::kSuccess); // the booking form's green focus
    ui::styleLineEdit(e, look);
    return e;
}

// Look and font weight are set for the selection given here and do not follow a later press, which
// is why a row makes new chips after a choice. The checked flag is what keepChosenChipInView
// searches for.
QPushButton *choiceChip(const QString &label, bool selected, const QString &objectName)
{
    auto *b = new ui::CardButton(chipLook(selected), 14, 0);
    b->setText(label);
    b->setObjectName(objectName);
    b->setProperty("chipValue", label);
    b->setCheckable(true);
    b->setChecked(selected);
    b->setFixedHeight(34);
    b->setFont(ui::font(ui::TextRole::caption, selected ? QFont::Bold : QFont::DemiBold));
    return b;
}

// Scrolls a sideways chip row so that its chosen chip shows.
void keepChosenChipInView(QWidget *host)
{
    // A scroll area puts its content inside a viewport widget, so the area is the host's
    // grandparent. A row that is not in a scroll area fails the cast and nothing happens.
    QWidget *viewport = host ? host->parentWidget() : nullptr;
    auto *scroll = viewport ? qobject_cast<QScrollArea *>(viewport->parentWidget()) : nullptr;
    if (!scroll)
        return;
    for (auto *chip : host->findChildren<QPushButton *>(Qt::FindDirectChildrenOnly)) {
        if (!chip->isChecked())
            continue;
        // Freshly added chips get their positions when a posted layout request is handled. Without
        // delivering those requests now, the scroll would aim at old geometry.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest); // chips in place first
        // Keeps 24 pixels free beside the chip, so that part of its neighbour can show.
        scroll->ensureWidgetVisible(chip, 24, 0);
        return;
    }
}

// Shared by the handlers of the form through a shared pointer, so it lives as long as one of them
// does. The starting values must equal values in the chip rows, or no chip would show as chosen at
// first.
struct NewReservationState {
    int partySize = 4;
    QString mealSlot = QStringLiteral("Dinner");
    QString timeSlot = QStringLiteral("07:30 PM");
    // Only the day counts for the booking; reservationOf replaces the time of day with the slot's.
    QDateTime date = Clock::now();
    std::optional<RestaurantTable> table; // chosen by its id: two areas may both have a T1
    // True from the moment a booking is sent until its answer arrives; a press in between is
    // ignored.
    bool sent = false;
};

// A label over a one-line field with an icon glyph in front.
QWidget *_modalField(QLineEdit *field, const QString &label, ui::Glyph icon, bool dark,
                     Qt::InputMethodHints keyboard = Qt::ImhNone)
{
    Q_UNUSED(dark); // the terminal's theme is light
    auto *w = new QWidget;
    // The outer layout must stay a QVBoxLayout with the field directly in it, because
    // addGuestSection casts to it and moves the phone field.
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(4);
    auto *labelRow = new QHBoxLayout;
    labelRow->setSpacing(6);
    labelRow->addWidget(new ui::IconLabel(icon, QColor(Theme::kTextSecondary), 14));
    labelRow->addWidget(ui::sizedLabel(label, ui::TextRole::tag, Theme::kTextSecondary), 1);
    v->addLayout(labelRow);
    field->setPlaceholderText(label);
    field->setInputMethodHints(keyboard);
    v->addWidget(field);
    return w;
}

// Chip rows rebuild in place when a choice changes; a sideways row keeps
// the chosen chip in view.
void chipRow(QWidget *host, const QStringList &labels, const QStringList &values, const QString &current,
             const QString &prefix, std::function<void(QString)> choose)
{
    // The cast is unchecked, so the host has to come from chipHost.
    auto *h = static_cast<QHBoxLayout *>(host->layout());
    // Takes out the old chips and the trailing stretch, so that repeated builds do not pile up.
    ui::clearLayout(h);
    QPushButton *chosen = nullptr;
    for (int i = 0; i < labels.size(); ++i) {
        auto *chip = choiceChip(labels[i], values[i] == current, prefix + values[i]);
        // A copy for this chip's handler, which runs long after the loop and the lists are gone.
        const QString value = values[i];
        QObject::connect(chip, &QPushButton::clicked, host, [choose, value] { choose(value); });
        h->addWidget(chip);
        if (values[i] == current)
            chosen = chip;
    }
    h->addStretch(1);
    // Waits a turn because the first build runs before the host has been put into its scroll area.
    // The chip is the timer's context, so if another rebuild deletes it first, the call is
    // dropped.
    if (chosen)
        QTimer::singleShot(0, chosen, [chosen] {
            chosen->setFocus(Qt::OtherFocusReason); // not the next field of the form
            keepChosenChipInView(chosen->parentWidget());
        });
}

// Makes the empty row that chipRow fills; its layout type is what the cast there relies on.
QWidget *chipHost()
{
    auto *w = new QWidget;
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(8);
    return w;
}

// A chip row that builds itself again, a turn after a chip is pressed, from
// the state's current choice. The sheet empties the build as it goes.
using ChipBuild = std::shared_ptr<std::function<void()>>;

// The host belongs to the widget tree and is kept here for scrolling; the build is kept so that it
// can be emptied when the sheet is destroyed.
struct ChipSection {
    QWidget *host = nullptr;
    ChipBuild build;
};

// Builds the row at once and returns the function that builds it again. The current choice is
// passed as a function, not a value, so that every rebuild reads the state as it is then.
ChipBuild chipChoice(QWidget *host, const QStringList &labels, const QStringList &values,
                     std::function<QString()> current, const QString &prefix,
                     std::function<void(const QString &)> choose)
{
    // The stored function captures this shared pointer and so keeps itself alive. The cycle ends
    // when the sheet's destroyed handler assigns null to it; a new caller must do the same or the
    // function and the state it holds leak.
    auto build = std::make_shared<std::function<void()>>();
    *build = [=] {
        // The chips' handlers hold the build weakly, so they add no further owner to it.
        std::weak_ptr<std::function<void()>> weak = build;
        chipRow(host, labels, values, current(), prefix, [choose, weak](QString v) {
            // The state must be written before the rebuild, which reads it to decide which chip is
            // chosen. The rebuild waits a turn because it clears the row that holds the chip whose
            // click is still being handled.
            choose(v);
            if (auto f = weak.lock())
                QTimer::singleShot(0, *f);
        });
    };
    (*build)();
    return build;
}

// The guest's fields as typed.
struct GuestFields {
    QLineEdit *name = nullptr;
    ui::ComboBox *code = nullptr;
    QLineEdit *phone = nullptr;
    QLineEdit *email = nullptr;
    // Null after addGuestSection, as this field sits at the end of the form; show fills it in
    // before the struct is copied into the confirm handler.
    QLineEdit *requests = nullptr;
};

// The guest's name, then the phone with its dialling code beside the e-mail.
GuestFields addGuestSection(QVBoxLayout *bv)
{
    GuestFields fields;
    auto *name = modalLineEdit();
    name->setObjectName(QStringLiteral("guestNameField"));
    bv->addWidget(_modalField(name, QStringLiteral("Guest / Host Name"), ui::Glyph::user, false));
    auto *contactRow = new QHBoxLayout;
    auto *phone = modalLineEdit();
    phone->setObjectName(QStringLiteral("phoneField"));
    auto *email = modalLineEdit();
    email->setObjectName(QStringLiteral("emailField"));
    // The guest's dialling code beside the number, as the customer form has it.
    auto *code = new ui::ComboBox(QStringLiteral("codePicker"));
    // The visible text keeps the whole entry, while the item's data drops its first character: an
    // entry +44 would carry 44. reservationOf reads the data, not the text.
    for (const QString &listed : RestaurantCustomersView::kPhoneCodes)
        code->addItem(listed, listed.mid(1));
    code->setCurrentIndex(0);
    code->setFixedWidth(86);
    auto *phoneBlock = _modalField(phone, QStringLiteral("Phone Number"), ui::Glyph::phone, false,
                                   Qt::ImhDialableCharactersOnly);
    auto *phoneColumn = static_cast<QVBoxLayout *>(phoneBlock->layout());
    // The phone field is taken out of the column and put back in a row with the code picker, which
    // leaves the label above both. removeWidget only ends the layout's hold on the field and does
    // not delete it.
    phoneColumn->removeWidget(phone);
    auto *phoneLine = new QHBoxLayout;
    phoneLine->setSpacing(6);
    phoneLine->addWidget(code);
    phoneLine->addWidget(phone, 1);
    phoneColumn->addLayout(phoneLine);
    contactRow->addWidget(phoneBlock);
    contactRow->addWidget(_modalField(email, QStringLiteral("Email (Optional)"), ui::Glyph::mail, false,
                                      Qt::ImhEmailCharactersOnly));
    bv->addLayout(contactRow);
    fields.name = name;
    fields.code = code;
    fields.phone = phone;
    fields.email = email;
    return fields;
}

// The party size's chips, sideways.
ChipSection addPartySection(QVBoxLayout *bv, const std::shared_ptr<NewReservationState> &state)
{
    bv->addWidget(ui::formCaption(QStringLiteral("Number of Guests:")));
    auto *partyHost = chipHost();
    QStringList partyLabels, partyValues;
    // The values are bare numbers, so they can be compared with the state and read back with
    // toInt. The entry 4 has the value "4" and the object name party_4, and matches the starting
    // party size.
    for (int n : {1, 2, 4, 6, 8, 10, 12, 16, 20}) {
        partyLabels << countLabel(n, QStringLiteral("Guest"), QStringLiteral("Guests"));
        partyValues << QString::number(n);
    }
    auto partyBuild = chipChoice(
        partyHost, partyLabels, partyValues, [state] { return QString::number(state->partySize); },
        QStringLiteral("party_"), [state](const QString &v) { state->partySize = v.toInt(); });
    bv->addWidget(sidewaysScroll(partyHost, 38));
    return {partyHost, partyBuild};
}

// The date box beside the meal's chips.
ChipBuild addDateAndMealSection(QVBoxLayout *bv, OverlayDialog *sheet, const std::shared_ptr<NewReservationState> &state)
{
    auto *dateRow = new QHBoxLayout;
    auto *date = new ui::DatePicker;
    date->setObjectName(QStringLiteral("dateBox"));
    date->setLocale(english());
    date->setFixedHeight(38);
    const QDateTime now = Clock::now();
    // Allows from one day back to 90 days ahead: at noon on 10 March the box runs from 9 March to
    // 8 June.
    date->setDateRange(now.addSecs(-24 * 3600).date(), now.addSecs(90 * 24 * 3600).date());
    date->setDate(state->date.date());
    // Replaces the day and keeps the time of day already in the state.
    QObject::connect(date, &QDateEdit::dateChanged, sheet, [state](QDate d) {
        if (d.isValid())
            state->date = QDateTime(d, state->date.time());
    });
    // The kit's box draws its calendar icon before the date.
    date->setMinimumWidth(156);
    dateRow->addWidget(date);
    auto *mealHost = chipHost();
    const QStringList meals{QStringLiteral("Breakfast"), QStringLiteral("Lunch"), QStringLiteral("Dinner")};
    // The meal's name is label, value and state in one. Choosing a meal leaves the time slot as it
    // was.
    auto mealBuild = chipChoice(
        mealHost, meals, meals, [state] { return state->mealSlot; }, QStringLiteral("meal_"),
        [state](const QString &v) { state->mealSlot = v; });
    dateRow->addWidget(mealHost, 1);
    bv->addLayout(dateRow);
    // The host is not returned, since this row lies directly in the form and has no sideways
    // scroll to adjust.
    return mealBuild;
}

// The time slot's chips, sideways.
ChipSection addTimeSlotSection(QVBoxLayout *bv, const std::shared_ptr<NewReservationState> &state)
{
    bv->addWidget(ui::formCaption(QStringLiteral("Dining Time Slot:")));
    // Each text is both the chip's label and the value that reservationOf later hands to slotTime,
    // so a new entry has to be in a form slotTime can read.
    const QStringList timeSlots{QStringLiteral("12:30 PM"), QStringLiteral("01:00 PM"), QStringLiteral("01:30 PM"),
                            QStringLiteral("02:00 PM"), QStringLiteral("07:00 PM"), QStringLiteral("07:30 PM"),
                            QStringLiteral("08:00 PM"), QStringLiteral("08:30 PM"), QStringLiteral("09:00 PM")};
    auto *slotHost = chipHost();
    auto slotBuild = chipChoice(
        slotHost, timeSlots, timeSlots, [state] { return state->timeSlot; }, QStringLiteral("slot_"),
        [state](const QString &v) { state->timeSlot = v; });
    bv->addWidget(sidewaysScroll(slotHost, 38));
    return {slotHost, slotBuild};
}

// The floor's tables, each named with its area, then the special requests.
QLineEdit *addTableAndRequestsSection(QVBoxLayout *bv, OverlayDialog *sheet, FloorStore &floor,
                                      const std::shared_ptr<NewReservationState> &state)
{
    auto *table = new ui::ComboBox;
    table->setObjectName(QStringLiteral("tableSelector"));
    table->setFixedHeight(42);
    table->setPlaceholderText(QStringLiteral("Assign Table (Optional)"));
    // Takes row 0, which shifts the tables down by one against the list.
    table->addItem(QStringLiteral("— Unassigned Table —"), QString());
    // One copy of the list serves both the rows and the handler, so a row still points to the same
    // table if the store's list changes while the sheet is open.
    const QList<RestaurantTable> tables = floor.tables.value();
    for (const auto &t : tables)
        table->addItem(QStringLiteral("Table %1 · %2 (%3 seats)").arg(t.tableCode, t.areaName).arg(t.seatingCapacity),
                       t.id);
    table->setCurrentIndex(0);
    // activated is sent for the user's choice and not for setCurrentIndex. Row 3 gives
    // tables.at(2); row 0 or a row past the list clears the table.
    QObject::connect(table, &QComboBox::activated, sheet, [state, tables](int i) {
        if (i <= 0 || i > tables.size())
            state->table.reset();
        else
            state->table = tables.at(i - 1);
    });
    bv->addWidget(table);
    auto *requests = modalLineEdit();
    requests->setObjectName(QStringLiteral("specialRequestsField"));
    bv->addWidget(_modalField(requests, QStringLiteral("Special Requests (e.g. Window side, Birthday cake)"),
                              ui::Glyph::pencil, false));
    return requests;
}

// The booking the form holds: the chosen slot on the chosen day (7:30 PM
// when the slot cannot be read), the table by its id.
RestaurantReservation reservationOf(const NewReservationState &state, const GuestFields &fields, const QString &guest,
                                    const QString &tel)
{
    const QTime slot = RestaurantReservationsView::slotTime(state.timeSlot);
    // Joins the chosen day with the slot's hour and minute. A state date of 12 May 15:04 with an
    // unreadable slot becomes 12 May 19:30.
    const QDateTime when(state.date.date(), slot.isValid() ? QTime(slot.hour(), slot.minute()) : QTime(19, 30));
    RestaurantReservation r;
    r.id = QStringLiteral("res_") + QString::number(QDateTime::currentMSecsSinceEpoch());
    r.customerName = guest;
    r.customerPhone = tel;
    r.phoneCode = fields.code->currentData().toString();
    const QString mail = fields.email->text().trimmed();
    // A field left blank, or holding only spaces, is stored as no value instead of an empty text;
    // the special requests are treated alike.
    r.customerEmail = mail.isEmpty() ? std::nullopt : std::optional<QString>(mail);
    r.partySize = state.partySize;
    r.reservationDateTime = when;
    // Code and id are set together from the same table, or both left unset.
    if (state.table) {
        r.tableCode = state.table->tableCode;
        r.tableId = JsonValue(state.table->id);
    }
    r.slotType = state.mealSlot;
    const QString req = fields.requests->text().trimmed();
    r.specialRequests = req.isEmpty() ? std::nullopt : std::optional<QString>(req);
    r.status = QStringLiteral("Confirmed");
    return r;
}

// "Confirm & Reserve Table": checks the guest's name and phone, then sends
// the booking under the sheet's one intent and stays busy until the backend
// answered; while the outcome is unknown the sheet says so and keeps the
// entries as they went, and the next press sends that booking again.
QPushButton *confirmButton(QPointer<OverlayDialog> s, const std::shared_ptr<NewReservationState> &state,
                           const GuestFields &fields, FloorStore &floor)
{
    // In a Qt button text a single ampersand marks a shortcut letter and is not drawn, so the
    // caption goes through literalButtonText.
    auto *confirm = ui::button(ui::literalButtonText(QStringLiteral("Confirm & Reserve Table")), ui::ButtonVariant::primary, std::nullopt, QStringLiteral("confirmReservationButton"));
    confirm->setFixedHeight(46);
    // The intent is made once, when the handler is connected, so repeated presses hand over the
    // same one. The floor store is captured by reference and must outlive the sheet.
    QObject::connect(confirm, &QPushButton::clicked, s.data(),
                     [s, confirm, state, fields, &floor = floor, intent = WriteIntent()] {
        if (!s || state->sent)
            return;
        // Trimmed first, so a name of spaces counts as missing. The name is checked before the
        // phone, and a press reports one problem at most.
        const QString guest = fields.name->text().trimmed();
        const QString tel = fields.phone->text().trimmed();
        if (guest.isEmpty()) {
            notice::error(QStringLiteral("Please enter guest name"));
            return;
        }
        if (tel.isEmpty()) {
            notice::error(QStringLiteral("Please enter contact phone"));
            return;
        }
        const RestaurantReservation r = reservationOf(*state, fields, guest, tel);
        // Busy until the answer: the sheet stays open with what was typed and
        // closes once the backend took the booking.
        state->sent = true;
        // While an answer is pending, going back is blocked and the button is disabled, so the
        // entries remain there if the booking has to be sent again.
        s->setBackAllowed(false);
        confirm->setEnabled(false);
        // The booking outlives the sheet; the sheet's part runs while it is open.
        QCoro::connect(reportOutcome(floor.addReservation(r, intent),
                                     QStringLiteral("✓ Reservation confirmed for %1 (%2 guests)!")
                                         .arg(guest)
                                         .arg(state->partySize),
                                     false, QStringLiteral("Failed to create reservation")),
                       s.data(), [sheet = s.data(), confirm, state, intent](bool booked) {
                           // The sheet is the context of this continuation, so the plain pointer
                           // to it is valid here. The three busy settings are undone before the
                           // outcome is looked at, which lets the user press again after a
                           // failure.
                           state->sent = false;
                           sheet->setBackAllowed(true);
                           confirm->setEnabled(true);
                           if (booked)
                               sheet->done(1);
                           else
                               DialogRequest::showOpenOutcome(sheet, confirm, intent.isOpen());
                       });
    });
    return confirm;
}

} // namespace

void NewReservationDialog::show(QWidget *context, FloorStore &floor)
{
    auto state = std::make_shared<NewReservationState>();
    auto *sheet = ui::overlayDialog(context, QStringLiteral("NewReservationSheet"), {.width = 520, .bottomSheet = true});
    auto *lay = sheet->cardLayout();
    QPointer<OverlayDialog> s(sheet);

    auto *body = new QWidget;
    auto *bv = new QVBoxLayout(body);
    bv->setContentsMargins(0, 0, 0, 0);
    bv->setSpacing(12);
    auto *head = ui::overlayTitleRow(sheet, QStringLiteral("New Table Reservation"),
                                QStringLiteral("Create guest table booking entry"));
    lay->addWidget(head);

    GuestFields fields = addGuestSection(bv);
    const ChipSection party = addPartySection(bv, state);
    const ChipBuild mealBuild = addDateAndMealSection(bv, sheet, state);
    const ChipSection slot = addTimeSlotSection(bv, state);
    // Emptying the three functions breaks their hold on themselves and releases the state they
    // captured. The handler owns copies of the pointers, so it does not depend on show's locals.
    QObject::connect(sheet, &QObject::destroyed, [partyBuild = party.build, mealBuild, slotBuild = slot.build] {
        *partyBuild = nullptr;
        *mealBuild = nullptr;
        *slotBuild = nullptr;
    });
    fields.requests = addTableAndRequestsSection(bv, sheet, floor, state);

    auto *scroll = new QScrollArea;
    scroll->setWidget(body);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui::setTransparent(scroll);
    // Asks for the form's full height plus 8, but no more than the window less 200, with that
    // limit never under 220. A form of 500 gets 508 in a window of 800; in a window of 400 it gets
    // 220 and scrolls. Without a context the window counts as 700, which makes the limit 500.
    scroll->setMinimumHeight(qMin(body->sizeHint().height() + 8, qMax(220, (context ? context->window()->height() : 700) - 200)));
    lay->addWidget(scroll, 1);

    // Comes after the requests field is set, since the handler copies the field pointers here.
    lay->addWidget(confirmButton(s, state, fields, floor));
    ui::openOverlay(sheet);
    // Runs a turn after opening to bring the chosen party and time chips into view. The sheet is
    // the context, so the host pointers are not used once it is deleted.
    QTimer::singleShot(0, sheet, [partyHost = party.host, slotHost = slot.host] {
        keepChosenChipInView(partyHost);
        keepChosenChipInView(slotHost);
    });
}

} // namespace dinevo
