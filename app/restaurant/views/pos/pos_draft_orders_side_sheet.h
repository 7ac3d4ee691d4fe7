#pragma once
// The drafts kept on the backend, sliding in from the right: resume one in
// the cart or delete it.
//
//   PosDraftOrdersSideSheet::show(this);   // callers need not wait

#include "platform/coalesced_call.h"
#include "restaurant/models/restaurant_models.h"
#include "restaurant/views/pos/pos_support.h"

#include <QPropertyNotifier>
#include <qcoro/qcorotask.h>

#include <vector>

class QVBoxLayout;

namespace dinevo {

class PosDraftOrdersSideSheet : public pos::PosSideSheet {
    Q_OBJECT
public:
    static QCoro::Task<void> show(QWidget *context);
    explicit PosDraftOrdersSideSheet(QWidget *context);

    // "Saved at 9:05 • 5 items • ₹120.00"
    static QString summaryLine(const RestaurantOrder &order);
    void resume(const RestaurantOrder &order);
    void remove(const RestaurantOrder &order);

private:
    void _mark();
    void _render();

    QWidget *_list = nullptr;
    QVBoxLayout *_listLayout = nullptr;
    CoalescedCall _renderCall{this, [this] { _render(); }};
    std::vector<QPropertyNotifier> _notifiers;
};

} // namespace dinevo
