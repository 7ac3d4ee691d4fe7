#pragma once
// One table's call: table chip, waiting time, request type with its glyph and
// the order total, the waiter, and "Mark Attended" or "Resolved" with "Order".
// Built once and filled with call after call as the board scrolls.
//
//   auto *card = new WaiterCard(parent);
//   card->bind(request);   // then card->attend and card->order act on card->request()

#include "restaurant/models/restaurant_models.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/card_button.h"

class QHBoxLayout;
class QLabel;

namespace dinevo {

class CallGlyph;
class PaintedLabel;
namespace ui {
class Mark;
}

class WaiterCard : public PaintedBox {
public:
    explicit WaiterCard(QWidget *parent);

    void bind(const RestaurantWaiterRequest &request);
    const RestaurantWaiterRequest &request() const { return _request; }

    ui::CardButton *attend = nullptr;
    ui::CardButton *order = nullptr;

private:
    // The card's rows: the table's chip and how long ago; the request's kind
    // and the order's total; the staff member with the reserved tag; the
    // resolved mark or the attend and order buttons.
    QHBoxLayout *_buildTopRow();
    QHBoxLayout *_buildRequestRow();
    QHBoxLayout *_buildStaffRow();
    QHBoxLayout *_buildActions();

    RestaurantWaiterRequest _request;
    PaintedLabel *_table = nullptr;
    CallGlyph *_clockIcon = nullptr;
    QLabel *_ago = nullptr;
    ui::Mark *_typeTile = nullptr;
    CallGlyph *_typeGlyph = nullptr;
    QLabel *_type = nullptr;
    QLabel *_total = nullptr;
    QLabel *_staff = nullptr;
    PaintedLabel *_reserved = nullptr;
    PaintedBox *_resolved = nullptr;
};

} // namespace dinevo
