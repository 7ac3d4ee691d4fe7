#pragma once
// The cart and bill column of the POS screen: the order being edited, the
// customer, the order's number, type and table, guests or rider, the lines,
// the bill and the KOT / KOT & Print / Bill / ongoing-order buttons. Keeps
// only the delivery-fee field and its two progress flags; everything else is
// the controller's.

#include "platform/coalesced_call.h"
#include "restaurant/models/restaurant_models.h"
#include "restaurant/views/billing/billing_stores.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/looks.h"

#include <QFrame>
#include <QHash>
#include <QStringList>
#include <QPropertyNotifier>

#include <vector>

class QBoxLayout;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace dinevo {

class FloorStore;
class KitchenStore;
class PeopleStore;
class PosStore;
class SessionStore;
class SpinnerRing;

namespace detail {

class PosCartSidebar : public PaintedBox {
    Q_OBJECT
public:
    // The session answers whether the user may place an order or take a
    // payment.
    PosCartSidebar(PosStore &pos, FloorStore &floor, KitchenStore &kitchen, PeopleStore &people,
                   const SessionStore &session, bool isDark, QWidget *parent = nullptr);

    // The number shown after "Order #" (empty while the title is "New Order").
    QString orderNumberText() const;
    QString orderTitle() const;
    QString tablePillText() const;

    bool isKotLoading() const { return _isKotLoading; }
    bool isKotPrintLoading() const { return _isKotPrintLoading; }

    void onKot();
    void onKotPrint();
    void onBill();

    QPushButton *kotButton() const { return _kot; }
    QPushButton *kotPrintButton() const { return _kotPrint; }
    QPushButton *billButton() const { return _bill; }
    QPushButton *ongoingButton() const { return _ongoing; }
    QLineEdit *deliveryFeeField() const { return _deliveryFeeController; }
    // The rider drop-down, made the first time the order is a delivery
    // (null until then).
    QComboBox *riderBox() const { return _rider; }
    // "label" → "value" of the bill rows as shown (tax rows included).
    QList<QPair<QString, QString>> billRows() const;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The panel's parts, top to bottom, built once.
    void _buildOrderRow(QWidget *content, QVBoxLayout *column);
    QWidget *_buildFooter();
    QWidget *_buildBill(QWidget *footer);
    QWidget *_buildFeeRow(QWidget *bill);
    QGridLayout *_buildActions(QWidget *footer);
    void _watchStores();
    void _mark();
    void _render();
    void _renderEditBanner();
    void _renderCustomer();
    QWidget *_addCustomerRow();
    QWidget *_customerCard(const RestaurantCustomer &customer);
    void _renderOrderRow();
    QWidget *_orderTitleRow(const QString &titleTip);
    void _renderOrderTools();
    void _renderPax();
    void _buildRiderRow();
    void _renderRider();
    void _renderLines();
    QWidget *_emptyCart();
    QWidget *_buildLineList();
    void _refreshLineCards(const QList<RestaurantCartItem> &lines);
    void _renderBill();
    void _renderDeliveryFee();
    void _tellUnknownTaxDishes();
    void _rebuildBillRows(const QList<QPair<QString, QString>> &taxes, const QStringList &values, bool taxFree, bool paired);
    void _renderActions();
    // A cart line's card: its name row above its tools row.
    QWidget *_lineCard(qsizetype index, const RestaurantCartItem &line, QWidget *parent);
    QHBoxLayout *_lineNameRow(const RestaurantCartItem &line, double unit, QWidget *card);
    QHBoxLayout *_lineToolsRow(qsizetype index, const RestaurantCartItem &line, double unit, QWidget *card);
    QPushButton *_lineNoteButton(qsizetype index, const RestaurantCartItem &line, QWidget *card);
    QWidget *_billRow(const QString &label, const QString &value, bool isDark, QWidget *parent, bool large = false);
    QWidget *_billRowKept(const QString &label, const QString &value, QWidget *parent, bool large = false);
    QPushButton *_actionButton(const QString &label, const QString &tooltip, ui::ButtonVariant variant);
    void _setLoading(QPushButton *button, bool loading, const QString &label);
    // True (with a toast) while an order is on its way.
    bool _refuseWhileSubmitting() const;
    // The ways a bill goes (onBill).
    bool _mayBill();
    void _refuseSeveralBills(const RestaurantTable &table, const QList<RestaurantOrder> &owed) const;
    void _billCart(const std::optional<RestaurantTable> &table, const QList<RestaurantOrder> &owed);
    void _billRunningOrder(const RestaurantTable &table);
    // True when the section already shows this signature (then it is left as it is).
    bool _unchanged(QWidget *section, const QString &signature);
    QString _lineSignature(qsizetype index, const RestaurantCartItem &line) const;
    // The stores the bill and its receipt work on.
    BillingStores _billing() const { return {_pos, _kitchen, _session}; }

    PosStore &_pos;
    FloorStore &_floor;
    KitchenStore &_kitchen;
    PeopleStore &_people;
    const SessionStore &_session;
    bool _isDark;
    bool _isKotLoading = false;
    bool _isKotPrintLoading = false;
    CoalescedCall _renderCall{this, [this] { _render(); }};
    bool _feeInitialised = false;

    QScrollArea *_scroll = nullptr;
    QWidget *_editBanner = nullptr;
    QWidget *_customer = nullptr;
    QWidget *_orderRow = nullptr;
    // The title above its tools in the 360 px column; beside them where the
    // cart is wide (the narrow window's tab).
    QBoxLayout *_orderBox = nullptr;
    QWidget *_orderTools = nullptr;
    QWidget *_paxRow = nullptr;
    QWidget *_riderRow = nullptr;
    QComboBox *_rider = nullptr;
    QWidget *_lines = nullptr;
    QWidget *_billTop = nullptr;
    // Dishes already named in the warning about a tax that no longer exists.
    QStringList _unknownTaxDishesTold;
    QWidget *_feeRow = nullptr;
    QLabel *_freeDelivery = nullptr;
    QLineEdit *_deliveryFeeController = nullptr;
    QLabel *_feeHint = nullptr;
    QWidget *_billTax = nullptr;
    // The bill's value labels in order (count, sub total, taxes, total), and
    // the rows' labels and arrangement they were made for.
    QList<QLabel *> _billValues;
    QString _billShape;
    QPushButton *_kot = nullptr;
    QPushButton *_kotPrint = nullptr;
    QPushButton *_bill = nullptr;
    QPushButton *_ongoing = nullptr;
    QPushButton *_cancelEdit = nullptr;
    QWidget *_lineList = nullptr;
    QList<QPair<QWidget *, QString>> _lineCards;
    QHash<QWidget *, QString> _signatures;
    std::vector<QPropertyNotifier> _notifiers;
};

} // namespace detail
} // namespace dinevo
