#pragma once
// The drafts kept on the backend, sliding in from the right: resume one in
// the cart or delete it. The list builds only the draft cards in view.
//
//   PosDraftOrdersSideSheet::show(this, pos, kitchen, session);   // callers need not wait

#include "platform/coalesced_call.h"
#include "restaurant/models/restaurant_models.h"
#include "restaurant/views/pos/pos_support.h"

#include <QPropertyNotifier>
#include <qcoro/qcorotask.h>

#include <memory>
#include <vector>

class QSpacerItem;

namespace dinevo {

class CardHeights;
class KitchenStore;
class PosStore;
class SessionStore;
class VirtualCardGrid;

class PosDraftOrdersSideSheet : public pos::PosSideSheet {
    Q_OBJECT
public:
    // The session answers whether the user may delete a draft.
    static QCoro::Task<void> show(QWidget *context, PosStore &pos, KitchenStore &kitchen, const SessionStore &session);
    PosDraftOrdersSideSheet(QWidget *context, PosStore &pos, KitchenStore &kitchen, const SessionStore &session);
    ~PosDraftOrdersSideSheet() override;

    // "Saved at 9:05 • 5 items • ₹120.00"
    static QString summaryLine(const RestaurantOrder &order);
    void resume(const RestaurantOrder &order);
    void remove(const RestaurantOrder &order);
    VirtualCardGrid *grid() const { return _grid; }

private:
    void _mark();
    void _render();
    QWidget *_buildDraftCard(QWidget *parent);
    int _cardHeight(const RestaurantOrder &order, int width);

    PosStore &_pos;
    KitchenStore &_kitchen;
    const SessionStore &_session;
    QWidget *_list = nullptr;
    QWidget *_empty = nullptr;
    VirtualCardGrid *_grid = nullptr;
    QSpacerItem *_tail = nullptr;
    std::unique_ptr<CardHeights> _heights;
    QList<RestaurantOrder> _shown; // the cards' drafts, in order
    CoalescedCall _renderCall{this, [this] { _render(); }};
    std::vector<QPropertyNotifier> _notifiers;
};

} // namespace dinevo
