#pragma once
// A booking's card on the reservations screen.
//
//   auto *card = new ReservationCard(parent);
//   card->bind(reservation);

#include "restaurant/models/restaurant_models.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/card_button.h"

#include <QLabel>

class QComboBox;
class QVBoxLayout;

namespace dinevo {

// One booking: table badge and "Change" (or "Set Table"), status badge, party
// and time; the guest box; the special requests; the status selector and
// delete. Built once and filled with booking after booking as the list scrolls.
class ReservationCard : public PaintedBox {
public:
    explicit ReservationCard(QWidget *parent);

    static bool hasTable(const RestaurantReservation &r) { return r.tableCode && !r.tableCode->isEmpty(); }
    static bool hasSpecial(const RestaurantReservation &r) { return r.specialRequests && !r.specialRequests->isEmpty(); }

    void bind(const RestaurantReservation &r);

    const RestaurantReservation &reservation() const { return _reservation; }
    // The width of the party and time column beside the badges.
    int rightColumnWidth(const RestaurantReservation &r) const;
    // The lines the special requests take on a card of this width (two at most).
    int specialLines(const RestaurantReservation &r, int cardWidth) const;

    ui::CardButton *changeTable = nullptr;
    ui::CardButton *setTable = nullptr;
    QComboBox *selector = nullptr;
    QPushButton *remove = nullptr;

private:
    void _buildHeadRow(QVBoxLayout *v);
    void _buildGuestBox(QVBoxLayout *v);
    void _buildSpecialRequests(QVBoxLayout *v);
    void _buildActions(QVBoxLayout *v);

    static void setText(QLabel *label, const QString &text)
    {
        if (label->text() != text)
            label->setText(text);
    }

    RestaurantReservation _reservation;
    PaintedLabel *_tableBadge = nullptr;
    PaintedLabel *_status = nullptr;
    QLabel *_party = nullptr;
    QLabel *_time = nullptr;
    QLabel *_name = nullptr;
    PaintedLabel *_slot = nullptr;
    QLabel *_contact = nullptr;
    QLabel *_special = nullptr;
};

} // namespace dinevo
