// The POS cart's action buttons and what their taps send.

#include "restaurant/views/widgets/access_roads.h"
#include "restaurant/views/pos/pos_cart_sidebar.h"
#include "restaurant/views/pos/pos_cart_sidebar_parts.h"

#include "platform/formatting.h"
#include "platform/json.h"
#include "platform/money.h"
#include "platform/notices.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/controllers/stores/pos_store.h"
#include "restaurant/controllers/stores/kitchen_store.h"
#include "restaurant/views/pos/pos_support.h"
#include "restaurant/views/widgets/cashier_questions.h"
#include "widgets/ui/looks.h"
#include "widgets/spinner_ring.h"
#include "widgets/ui/button.h"
#include "widgets/ui/icons.h"

#include <QPushButton>

#include <nlohmann/json.hpp>

namespace dinevo::detail {

using namespace cart;

namespace {

bool replySucceeded(const Json &reply)
{
    if (!reply.is_object())
        return false;
    const auto it = reply.find("status");
    if (it == reply.end())
        return false;
    return (it->is_boolean() && it->get<bool>()) || (it->is_number_integer() && it->get<long long>() == 1);
}

} // namespace

// ---- Actions ----------------------------------------------------------------------------------------

QPushButton *PosCartSidebar::_actionButton(const QString &label, const QString &tooltip, ui::ButtonVariant variant)
{
    auto *b = new ui::Button(label, variant, ui::ButtonSize::small, this);
    b->setToolTip(tooltip);
    b->setFont(ui::font(ui::TextRole::body, b->look().weight));
    auto *ring = new SpinnerRing(Theme::color(Theme::kWhite), 20, 2.2, b);
    ring->setObjectName(QStringLiteral("ActionRing"));
    ring->hide();
    b->setProperty("label", label);
    return b;
}

void PosCartSidebar::_setLoading(QPushButton *button, bool loading, const QString &label)
{
    auto *ring = button->findChild<SpinnerRing *>(QStringLiteral("ActionRing"));
    QString shown = label;
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    button->setText(loading ? QString() : shown);
    if (ring) {
        ring->move((button->width() - ring->width()) / 2, (button->height() - ring->height()) / 2);
        ring->setVisible(loading);
    }
}

void PosCartSidebar::_renderActions()
{
    _setLoading(_kot, _isKotLoading, QStringLiteral("KOT"));
    _setLoading(_kotPrint, _isKotPrintLoading, QStringLiteral("KOT & Print"));
    // While an order is on its way (from this screen or one built before it)
    // nothing else may send, bill or merge the cart.
    const bool submitting = _pos.isSubmittingOrder.value();
    for (QPushButton *b : {_kot, _kotPrint, _bill})
        b->setEnabled(!submitting);
    if (auto *merge = _orderTools->findChild<QPushButton *>(QStringLiteral("CartMergeTables")))
        merge->setEnabled(!submitting);
    const auto editing = _pos.editingOrder.value();
    QString label = QStringLiteral("Ongoing Order");
    if (editing) {
        label = QStringLiteral("#") + editing->orderNumber;
        if (editing->allKotNumbers && !editing->allKotNumbers->isEmpty())
            label += QStringLiteral(" (") + kotNumbersLabel(*editing->allKotNumbers) + QStringLiteral(")");
    }
    _ongoing->setProperty("fullLabel", label);
    label.replace(QLatin1Char('&'), QStringLiteral("&&"));
    _ongoing->setIcon(ui::icon(ui::Glyph::diningTable, Theme::color(Theme::kWhite), 16));
    // The text is centred with its icon; while an order is edited it keeps
    // clear of the cancel button at the right end.
    const int room = qMax(40, _ongoing->width() - (editing ? 74 : 36));
    _ongoing->setText(QFontMetrics(_ongoing->font()).elidedText(label, Qt::ElideRight, room));
    _ongoing->setToolTip(label);
    static_cast<ui::Button *>(_ongoing)->setVariant(editing ? ui::ButtonVariant::editing : ui::ButtonVariant::running);
    _ongoing->setFont(ui::font(ui::TextRole::label, QFont::Bold));
    _cancelEdit->setVisible(editing.has_value());
}

// ---- Taps -------------------------------------------------------------------------------------------

bool PosCartSidebar::_refuseWhileSubmitting() const
{
    if (!_isKotLoading && !_isKotPrintLoading && !_pos.isSubmittingOrder.value())
        return false;
    notice::info(PosStore::orderOnItsWayText());
    return true;
}

void PosCartSidebar::onKot()
{
    if (_refuseWhileSubmitting() || !AccessRoads::mayPlaceOrder(_session, this))
        return;
    _isKotLoading = true;
    _renderActions();
    QCoro::connect(pos::submitAsking(_pos, {QStringLiteral("kot")}), this, [this](const auto &) {
        _isKotLoading = false;
        _renderActions();
    });
}

void PosCartSidebar::onKotPrint()
{
    if (_refuseWhileSubmitting() || !AccessRoads::mayPlaceOrder(_session, this))
        return;
    const auto lines = _pos.cartItems.value();
    if (lines.isEmpty()) {
        notice::error(QStringLiteral("Cart is empty. Add items to place order."));
        return;
    }
    _isKotPrintLoading = true;
    _renderActions();
    // The preview prints the order this submission creates, so it waits for
    // the reply: the newest order of the list may be another one.
    QCoro::connect(pos::submitAsking(_pos, {QStringLiteral("kot_print")}), this,
                   [this, lines](const std::optional<Json> &reply) {
                       _isKotPrintLoading = false;
                       _renderActions();
                       if (!reply || !replySucceeded(*reply))
                           return;
                       // The order the reply names, as the backend now holds it
                       // (the preview reads it again): a running order's earlier
                       // lines and its new totals, not the cart's lines alone.
                       std::optional<RestaurantOrder> order;
                       const auto it = reply->find("order");
                       if (it != reply->end() && it->is_object()) {
                           try {
                               order = RestaurantOrder::fromJson(*it);
                               if (order->id.trimmed().isEmpty())
                                   order.reset();
                           } catch (...) {
                               order.reset();
                           }
                       }
                       if (!order) {
                           notice::error(QStringLiteral("Cannot print: the sent order could not be identified."));
                           return;
                       }
                       std::optional<QList<RestaurantCartItem>> shown;
                       if (order->items.isEmpty())
                           shown = lines;
                       pos::PosBilling::openReceiptPreview(this, _billing(), {.isKot = false, .order = order, .items = shown, .kotNumber = std::nullopt});
                   });
}

void PosCartSidebar::onBill()
{
    if (!_mayBill())
        return;
    const auto table = _pos.currentSelectedTable();
    const bool dineIn = _pos.orderType.value() == OrderType::dineIn;
    // What the table owes: its unpaid orders other than the one being edited.
    QList<RestaurantOrder> owed;
    if (dineIn && table)
        owed = _pos.unpaidOrdersOnTable(*table, _pos.editingOrder.value() ? _pos.editingOrder.value()->id
                                                                                        : QString());
    if (owed.size() > 1) {
        _refuseSeveralBills(*table, owed);
        return;
    }
    if (!_pos.cartItems.value().isEmpty()) {
        _billCart(table, owed);
        return;
    }
    // The table's running order as the lists hold it now: its total after
    // the last addition, and none once it is paid.
    if (dineIn && table && pos::tableHasRunningOrder(*table)) {
        _billRunningOrder(*table);
        return;
    }
    notice::error(QStringLiteral("Cart is empty. Add items to generate bill."));
}

// Billing takes money; a cart billed is placed as an order as well. Not
// while an order is on its way, nor while a held submission that pays
// nothing locks the cart.
bool PosCartSidebar::_mayBill()
{
    if (_refuseWhileSubmitting())
        return false;
    if (!AccessRoads::mayTakePayment(_session, this))
        return false;
    if (!_pos.cartItems.value().isEmpty() && !AccessRoads::mayPlaceOrder(_session, this))
        return false;
    if (_pos.hasPendingSubmission.value() && !_pos.pendingSubmissionPays()) {
        notice::warning(_pos.cartLockedText());
        return false;
    }
    return true;
}

// One payment settles one order: the cashier pays them one by one.
void PosCartSidebar::_refuseSeveralBills(const RestaurantTable &table, const QList<RestaurantOrder> &owed) const
{
    QStringList bills;
    for (const auto &order : owed)
        bills.append(QStringLiteral("%1 (%2)").arg(order.orderNumber, Money::amount(order.total)));
    notice::error(QStringLiteral("Table %1 has %2 unpaid bills: %3. Pay each from Ongoing Orders.")
                                  .arg(table.tableCode)
                                  .arg(owed.size())
                                  .arg(bills.join(QStringLiteral(", "))));
}

// The cart's payment; a cart that joins the table's running bill pays the
// table's bill: what it owed and what the cart adds.
void PosCartSidebar::_billCart(const std::optional<RestaurantTable> &table, const QList<RestaurantOrder> &owed)
{
    if (!_pos.editingOrder.value() && owed.size() == 1) {
        const double running = owed.first().total > 0 ? owed.first().total : table->activeOrderTotal;
        pos::PosBilling::openPayment(this, _billing(), {.existingOrderId = std::nullopt,
                                            .customAmount = running + _pos.totalAmount(),
                                            .customOrderNumber = std::nullopt});
        return;
    }
    pos::PosBilling::openPayment(this, _billing(), {});
}

// The payment of the table's running order, refused when it is already paid.
void PosCartSidebar::_billRunningOrder(const RestaurantTable &table)
{
    std::optional<qint64> orderId;
    if (table.activeOrderId)
        orderId = pos::wholeNumber(*table.activeOrderId);
    RestaurantOrder running;
    running.id = orderId ? QString::number(*orderId) : QString();
    if (orderId && _pos._isSettledOrder(running)) {
        notice::error(QStringLiteral("This order is already paid."));
        return;
    }
    pos::PosBilling::openPayment(this, _billing(), {.existingOrderId = orderId, .customAmount = table.activeOrderTotal,
                                        .customOrderNumber = std::nullopt});
}

} // namespace dinevo::detail
