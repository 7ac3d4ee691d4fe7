#pragma once
// The dashboard's order detail: the restaurant, the order's number, type and
// status, its customer, table, guests, waiter, time and item count, the items
// with their totals (subtotal and tax when taxed), the total, "Close" and
// "Print Receipt".
//
//   (new DashboardOrderDetailDialog(this, session, order, dark, [] { /* print */ }))->open();

#include "restaurant/models/restaurant_models.h"
#include "widgets/overlay_dialog.h"
#include "widgets/ui/icons.h"

#include <QColor>
#include <QString>

#include <functional>

namespace dinevo {

class SessionStore;

namespace detail {
struct OrderDetailTexts;
// The grey panel and its border of the order cards and the order detail.
QColor panelTone(bool dark);
QColor borderTone(bool dark);
} // namespace detail

class DashboardOrderDetailDialog : public OverlayDialog {
    Q_OBJECT
public:
    // printReceipt runs after "Print Receipt" closed the dialog. The session
    // names the restaurant.
    DashboardOrderDetailDialog(QWidget *context, const SessionStore &session, const RestaurantOrder &order, bool dark,
                               std::function<void()> printReceipt);

private:
    // A labelled field of the details panel.
    static QWidget *_buildDetailField(ui::Glyph icon, bool dark, const QString &label, const QString &value);
    // The details panel: the order's people, time and item count.
    static QFrame *_buildDetails(const detail::OrderDetailTexts &t, bool dark);

    std::function<void()> _printReceipt;
};

} // namespace dinevo
