#pragma once
// A KOT's details: its number and table, its order and the time it was made,
// its lines with their notes, each with a "cooked" tick that marks the line
// and closes the dialog, "Print KOT Slip" and, while the ticket is open,
// "Advance Stage". The changes go through the kitchen store's KOT operations,
// each behind the order-update permission.
//
//   auto *dialog = new KotDetailsDialog(this, controller, kot, [] { /* print the slip */ });
//   dialog->openAndWait();

#include "restaurant/models/restaurant_models.h"
#include "widgets/overlay_dialog.h"
#include "widgets/ui/button.h"

#include <QPointer>
#include <QString>

#include <functional>

class QHBoxLayout;

namespace dinevo {

class KitchenStore;
class PosStore;
class SessionStore;

namespace detail {
// A 42 px button of the KOT dialogs' foot.
ui::Button *kotDialogButton(const QString &text, ui::ButtonVariant variant, const QString &name, QWidget *parent);
} // namespace detail

class KotDetailsDialog : public OverlayDialog {
    Q_OBJECT
public:
    // printSlip runs after "Print KOT Slip" closed the dialog. The kitchen
    // changes the ticket, the POS's running orders name it, the session's
    // rights guard each change.
    KotDetailsDialog(QWidget *context, KitchenStore &kitchen, PosStore &pos, SessionStore &session,
                     const RestaurantKOT &kot, std::function<void()> printSlip);

private:
    QHBoxLayout *_buildHead(const RestaurantKOT &kot, KitchenStore &kitchen, PosStore &pos);
    QWidget *_buildLines(const RestaurantKOT &kot, KitchenStore &kitchen, SessionStore &session);
    QHBoxLayout *_buildLineRow(const RestaurantKOT &kot, qsizetype index, QWidget *list, KitchenStore &kitchen,
                               SessionStore &session);
    QHBoxLayout *_buildFoot(const RestaurantKOT &kot, KitchenStore &kitchen, SessionStore &session);

    std::function<void()> _printSlip;
};

} // namespace dinevo
