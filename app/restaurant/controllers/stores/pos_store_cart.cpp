// POS cart: lines merged by their cart key, the quantity guard of a reopened
// order, the order's choices and the money getters.
#include "restaurant/controllers/stores/pos_store.h"

#include "restaurant/controllers/stores/outlet_store.h"

#include "restaurant/controllers/controller_support.h"
#include "restaurant/controllers/pos_cart_state.h"

#include "platform/property_group.h"

#include <QHash>

#include <algorithm>

namespace dinevo {

namespace {

// This text both marks and detects an anonymous guest: clearCustomer() writes it as the name, and
// takeCustomerOf() treats an order carrying exactly this text, case included, as having no
// customer. Changing it would make orders stored under the old text count as named guests.
const QString kWalkInGuest = QStringLiteral("Walk-in Guest");

using pos_cart::unitsWithKey;

} // namespace

// Gives the floor below which the quantity guards will not let a cart key fall. Outside editing it
// is 0, so a new order's lines can shrink freely.
qint64 PosStore::_orderedUnits(const QString &cartKey) const
{
    if (!editingOrder.value())
        return 0;
    return unitsWithKey(originalOrderItems, cartKey);
}

void PosStore::clearMergeSelection()
{
    ctl::clear(selectedMergeTables);
}

// Replaces the whole list. unpaidOrdersOnTable() and currentSelectedTable() consult it first, so a
// table passed to them with older data is read at its state here.
void PosStore::takeFloorTables(const QList<RestaurantTable> &tables)
{
    _floorTables = tables;
}

void PosStore::takeKitchenOrders(const QList<RestaurantOrder> &orders)
{
    _kitchenOrders = orders;
}

// Adding a line whose key is already in the cart raises only that line's quantity, so 2 units plus
// 3 more become one line of 5; the other fields of the incoming line are dropped. A new key goes
// to the end of the list.
CartRefusal PosStore::_mergeIntoCart(RestaurantCartItem line)
{
    if (_cartLocked())
        return CartRefusal::locked;
    // The edit is made on a copy, and the property changes only when the list is assigned back.
    // The other cart edits follow the same pattern, so a refusal returned before that assignment
    // leaves the cart as it was.
    auto list = cartItems.value();
    const QString key = line.cartKey();
    for (auto &existing : list) {
        if (existing.cartKey() == key) {
            existing.quantity += line.quantity;
            // The list is moved from while its loop is still open, so the return must follow at
            // once.
            cartItems = std::move(list);
            return CartRefusal::none;
        }
    }
    list.append(std::move(line));
    cartItems = std::move(list);
    return CartRefusal::none;
}

CartRefusal PosStore::addToCart(const RestaurantMenuItem &item)
{
    RestaurantCartItem line;
    line.menuItem = item;
    line.quantity = 1;
    return _mergeIntoCart(std::move(line));
}

CartRefusal PosStore::addCartItemWithCustomization(const RestaurantMenuItem &item,
                                                        const QList<RestaurantModifierItem> &modifiers,
                                                        qint64 quantity,
                                                        const std::optional<RestaurantMenuItemVariation> &variation)
{
    RestaurantCartItem line;
    line.menuItem = item;
    line.quantity = quantity;
    line.selectedVariation = variation;
    line.modifiers = modifiers;
    return _mergeIntoCart(std::move(line));
}

// One menu item can sit on several lines with different cart keys, so this sums all of them.
qint64 PosStore::getItemQuantity(const QString &menuItemId) const
{
    qint64 sum = 0;
    for (const auto &line : cartItems.value()) {
        if (line.menuItem.id == menuItemId)
            sum += line.quantity;
    }
    return sum;
}

// Units are counted over the whole key, not just this line. With 2 units ordered, a cart holding 3
// under the key may lose one and a cart holding 2 may not; a key the order never had is always
// free to shrink.
bool PosStore::canDecreaseCartItemQuantity(const RestaurantCartItem &line) const
{
    const QString key = line.cartKey();
    const qint64 ordered = _orderedUnits(key);
    return ordered == 0 || unitsWithKey(cartItems.value(), key) > ordered;
}

bool PosStore::canDecreaseAnyCartItem(const QString &menuItemId) const
{
    for (const auto &line : cartItems.value()) {
        if (line.menuItem.id == menuItemId && canDecreaseCartItemQuantity(line))
            return true;
    }
    return false;
}

// newQuantity is the wanted total of the item over all its lines, not a change to one line. On
// belowOrdered the cart has still been reduced as far as the ordered units allow, so a caller must
// not take that result to mean nothing changed.
CartRefusal PosStore::updateQuantity(const QString &menuItemId, qint64 newQuantity)
{
    if (_cartLocked())
        return CartRefusal::locked;
    const qint64 current = getItemQuantity(menuItemId);
    auto list = cartItems.value();
    // Extra units all go to the first line of the item. If the item has no line, nothing is added
    // and the result is still none.
    if (newQuantity >= current) {
        for (auto &line : list) {
            if (line.menuItem.id == menuItemId) {
                line.quantity += newQuantity - current;
                cartItems = std::move(list);
                return CartRefusal::none;
            }
        }
        return CartRefusal::none;
    }

    // Units come off the last lines first; the units a reopened order
    // already holds (per cart key) stay.
    qint64 remaining = current - newQuantity;
    // Walking from the end keeps the indexes still to be visited valid when removeAt() drops a
    // line. Example: line A has 2 units, both ordered, and line B has 3 new ones; asking for 1
    // leaves 4 to take. B gives 3 and disappears, A has none to spare, so the cart ends at 2 with
    // belowOrdered.
    for (qsizetype i = list.size() - 1; i >= 0 && remaining > 0; --i) {
        auto &line = list[i];
        if (line.menuItem.id != menuItemId)
            continue;
        const QString key = line.cartKey();
        // Counted on the working list rather than on cartItems, so units already taken from a
        // later line with the same key are no longer offered as spare.
        const qint64 spare = unitsWithKey(list, key) - _orderedUnits(key);
        const qint64 taken = std::min({remaining, line.quantity, spare});
        // The spare count is negative when the cart already holds fewer units than were ordered;
        // without this check the subtraction would add units.
        if (taken <= 0)
            continue;
        line.quantity -= taken;
        remaining -= taken;
        // The reference held in line is invalid after this removal, so it has to be the last use
        // in the pass.
        if (line.quantity < 1)
            list.removeAt(i);
    }
    cartItems = std::move(list);
    return remaining > 0 ? CartRefusal::belowOrdered : CartRefusal::none;
}

CartRefusal PosStore::removeCartItemAt(qsizetype index)
{
    if (_cartLocked())
        return CartRefusal::locked;
    auto list = cartItems.value();
    // An index can outlive the list it was taken from, so it is checked against the current one
    // and reported as lineGone.
    if (index < 0 || index >= list.size())
        return CartRefusal::lineGone;
    list.removeAt(index);
    cartItems = std::move(list);
    return CartRefusal::none;
}

// Sets an absolute quantity for one line; zero or less removes it. Only a lower quantity consults
// the guard, so raising a line is not held back by the order.
CartRefusal PosStore::updateCartItemQuantityAt(qsizetype index, qint64 quantity)
{
    if (_cartLocked())
        return CartRefusal::locked;
    auto list = cartItems.value();
    if (index < 0 || index >= list.size())
        return CartRefusal::lineGone;
    if (quantity < list[index].quantity && !canDecreaseCartItemQuantity(list[index]))
        return CartRefusal::belowOrdered;
    if (quantity > 0)
        list[index].quantity = quantity;
    else
        list.removeAt(index);
    cartItems = std::move(list);
    return CartRefusal::none;
}

CartRefusal PosStore::updateCartItemNoteAt(qsizetype index, const QString &note)
{
    if (_cartLocked())
        return CartRefusal::locked;
    auto list = cartItems.value();
    if (index < 0 || index >= list.size())
        return CartRefusal::lineGone;
    list[index].note = note;
    cartItems = std::move(list);
    return CartRefusal::none;
}

// The index is only a hint, and the cart key decides. If the line moved from position 2 to 1
// because an earlier one was removed, the key check fails at 2 and the search finds it at 1.
CartRefusal PosStore::updateCartItemNote(qsizetype index, const QString &cartKey, const QString &note)
{
    if (_cartLocked())
        return CartRefusal::locked;
    auto list = cartItems.value();
    // Trying the hinted position first matters when several lines share a key: the search alone
    // would always pick the first of them.
    qsizetype at = index >= 0 && index < list.size() && list[index].cartKey() == cartKey ? index : -1;
    for (qsizetype i = 0; at < 0 && i < list.size(); ++i) {
        if (list[i].cartKey() == cartKey)
            at = i;
    }
    if (at < 0)
        return CartRefusal::lineGone;
    list[at].note = note;
    cartItems = std::move(list);
    return CartRefusal::none;
}

// Empties the lines, the order note and the discount value. The customer, table and order type are
// kept.
void PosStore::clearCart()
{
    PropertyUpdateGroup group;
    cartItems = QList<RestaurantCartItem>{};
    orderNote = QString();
    removeDiscount();
}

// For a new order every unit is unsent; for a reopened one only the lines beyond
// originalOrderItems count.
qint64 PosStore::unsentCartUnits() const
{
    if (!editingOrder.value())
        return cartCount();
    qint64 sum = 0;
    for (const auto &line : _addedCartLines())
        sum += line.quantity;
    return sum;
}

// An empty result means there is nothing to lose, so no question is needed. With one unit the text
// reads "1 item" and "Discard it", with more it reads "items" and "them".
QString PosStore::discardUnsentQuestion(const QString &what) const
{
    const qint64 units = unsentCartUnits();
    if (units < 1)
        return QString();
    // Each arg() fills the lowest placeholder left, so the order of the calls matters. The
    // caller's text goes in last, which keeps a percent marker inside it from being filled by a
    // later call.
    return QStringLiteral("The cart has %1 %2 not sent. Discard %3 and open %4?")
        .arg(units)
        .arg(units == 1 ? QStringLiteral("item") : QStringLiteral("items"))
        .arg(units == 1 ? QStringLiteral("it") : QStringLiteral("them"))
        .arg(what);
}

// Empty exactly when _cartLocked() is false, since both look at _pendingSubmission.
QString PosStore::cartLockedText() const
{
    if (!_pendingSubmission)
        return QString();
    // A submission counts as a payment if an action contains "pay" in any letter case, or if its
    // options name a payment method; either one is enough.
    const bool payment = std::any_of(_pendingSubmission->actions.begin(), _pendingSubmission->actions.end(),
                                     [](const QString &word) { return word.toLower().contains(QLatin1String("pay")); })
                         || _pendingSubmission->options.paymentMethod.has_value();
    if (payment)
        return QStringLiteral("The last bill got no answer from the server. Confirm its payment again to finish it; "
                              "the cart can change once it is through.");
    return QStringLiteral("The last order got no answer from the server. Press KOT to send it again (it is not "
                          "cooked twice); the cart can change once it is through.");
}

// While a submission waits for its answer, the line and note edits above refuse, so the cart stays
// as it was when the user is asked to send it again.
bool PosStore::_cartLocked() const
{
    return _pendingSubmission.has_value();
}

void PosStore::takeCustomerOf(const RestaurantOrder &order, std::optional<QString> customerId)
{
    PropertyUpdateGroup group;
    const QString name = order.customerName.trimmed();
    // Trimming is for this test only; the name is stored below as the order has it.
    if (name.isEmpty() || name == kWalkInGuest) {
        clearCustomer();
        return;
    }
    customerName = order.customerName;
    customerPhone = order.customerPhone.value_or(QString());
    // Shown on the cart as the chosen guest; without an id it is sent by
    // name and phone only.
    RestaurantCustomer customer;
    customer.id = customerId.value_or(QString());
    customer.name = order.customerName;
    customer.phone = order.customerPhone.value_or(QString());
    selectedCustomer = customer;
}

namespace {

// Table codes as the same table: case, blanks and dashes aside ("T-2" is
// "t2"), never one code contained in another.
QString tableKey(const QString &code)
{
    QString key = code.trimmed().toLower();
    key.remove(QLatin1Char('-'));
    key.remove(QLatin1Char(' '));
    return key;
}

} // namespace

// Joins two sources: the order the table's record points to, then dine-in orders whose table code
// matches. The recorded order comes first when it qualifies, and runningOrderOf() and
// _freeTableAfterPayment() rely on that by taking the first entry.
QList<RestaurantOrder> PosStore::unpaidOrdersOnTable(const RestaurantTable &table, const QString &except) const
{
    QList<RestaurantOrder> found;
    const QString key = tableKey(table.tableCode);
    // An empty except excludes nothing; without that test it would match orders with a blank id.
    auto isExcepted = [&except](const QString &id) { return !except.isEmpty() && id.trimmed() == except.trimmed(); };
    // The table's own record of its running order, as the last load or change left it.
    std::optional<QString> activeId = table.activeOrderId;
    for (const auto &held : _floorTables) {
        if (held.id == table.id) {
            activeId = held.activeOrderId;
            break;
        }
    }
    if (activeId && !activeId->trimmed().isEmpty() && !isExcepted(*activeId)) {
        // Starts as a minimal order made from the table's data, so an active id missing from
        // ongoingOrders() still marks the table as taken. The full order replaces it when found.
        RestaurantOrder active;
        active.id = activeId->trimmed();
        active.tableCode = table.tableCode;
        active.orderType = OrderType::dineIn;
        for (const auto &order : ongoingOrders()) {
            if (order.id.trimmed() == active.id) {
                active = order;
                break;
            }
        }
        if (!_isSettledOrder(active))
            found.append(active);
    }
    for (const auto &order : ongoingOrders()) {
        // The empty key test is needed because a blank code, or one of only dashes and blanks,
        // would otherwise match every other such code.
        if (order.orderType != OrderType::dineIn || !order.tableCode || key.isEmpty()
            || tableKey(*order.tableCode) != key || isExcepted(order.id))
            continue;
        // The order behind the active id usually matches by table code as well; comparing ids
        // keeps it from being listed and totalled twice.
        const bool known = std::any_of(found.begin(), found.end(),
                                       [&order](const RestaurantOrder &o) { return o.id.trimmed() == order.id.trimmed(); });
        if (!known)
            found.append(order);
    }
    return found;
}

std::optional<RestaurantOrder> PosStore::runningOrderOf(const RestaurantTable &table) const
{
    const auto unpaid = unpaidOrdersOnTable(table);
    if (unpaid.isEmpty())
        return std::nullopt;
    return unpaid.first();
}

// Changes only the table passed in and does not write to _floorTables, so the caller has to store
// the result. The paid order is excluded by id because the lists may still hold it.
void PosStore::_freeTableAfterPayment(RestaurantTable &table, const QString &paidOrderId) const
{
    const auto left = unpaidOrdersOnTable(table, paidOrderId);
    if (left.isEmpty()) {
        table.status = TableStatus::available;
        table.activeOrderTotal = 0;
        table.activeOrderId = std::nullopt;
        return;
    }
    // Another bill is still open on it: the table stays taken by that one.
    table.status = TableStatus::occupied;
    table.activeOrderId = left.first().id;
    // With bills of 40 and 25 left, the table shows 65 while its active id names only the first of
    // them.
    double owed = 0;
    for (const auto &order : left)
        owed += order.total;
    table.activeOrderTotal = owed;
}

void PosStore::startTableOrder(const RestaurantTable &table)
{
    PropertyUpdateGroup group;
    selectedTable = table;
    setOrderType(OrderType::dineIn); // clears a delivery fee, rider and platform
    // A further order on a taken table inherits the guest of the running one; otherwise a guest
    // left from earlier work is cleared.
    if (const auto running = runningOrderOf(table))
        takeCustomerOf(*running);
    else
        clearCustomer();
}

void PosStore::removeDiscount()
{
    discountValue = 0.0;
}

void PosStore::setCustomer(const RestaurantCustomer &customer)
{
    PropertyUpdateGroup group;
    selectedCustomer = customer;
    customerName = customer.name;
    customerPhone = customer.phone;
}

void PosStore::clearCustomer()
{
    PropertyUpdateGroup group;
    selectedCustomer = std::nullopt;
    customerName = kWalkInGuest;
    customerPhone = QString();
}

void PosStore::setTable(const RestaurantTable &table)
{
    selectedTable = table;
}

// selectedTable is a copy taken when the table was chosen, so the same id is looked up in
// _floorTables, then in posTables. The copy itself is returned only if neither has it.
std::optional<RestaurantTable> PosStore::currentSelectedTable() const
{
    const auto chosen = selectedTable.value();
    if (!chosen)
        return std::nullopt;
    for (const auto &table : _floorTables) {
        if (table.id == chosen->id)
            return table;
    }
    for (const auto &table : posTables.value()) {
        // Ids in posTables are numbers, so they are compared as text: 7 matches "7" but not "07".
        if (QString::number(table.id) == chosen->id)
            return table.toRestaurantTable();
    }
    return chosen;
}

void PosStore::setOrderType(OrderType type, OrderTypeOptions options)
{
    PropertyUpdateGroup group;
    orderType = type;
    if (options.platform)
        deliveryPlatformName = *options.platform;
    if (options.platformId)
        deliveryPlatformId = *options.platformId;
    // Runs after the options are applied, so a platform id passed with a type other than delivery
    // does not survive.
    if (type != OrderType::delivery) {
        deliveryFee = 0.0;
        selectedDeliveryExecutive = std::nullopt;
        deliveryPlatformId = std::nullopt;
    }
}

// ---- totals ---------------------------------------------------------------
// Computed by the cart value (restaurant/models/pos_cart.h).

PosCart ctl::posCartOf(const PosStore &pos)
{
    // Each money getter builds this snapshot anew, so totals follow the current properties and
    // nothing is cached. A new input to the totals has to be copied here, or the getters will not
    // see it.
    PosCart cart;
    cart.lines = pos.cartItems.value();
    cart.orderType = pos.orderType.value();
    cart.discountType = pos.discountType.value();
    cart.discountValue = pos.discountValue.value();
    cart.deliveryFee = pos.deliveryFee.value();
    cart.extraCharge = pos.extraCharge.value();
    cart.taxes = pos.posTaxes.value();
    cart.taxRecords = pos._outlet.taxRecords.value();
    return cart;
}

double PosStore::subtotal() const
{
    return ctl::posCartOf(*this).subtotal();
}

double PosStore::cartSubtotal() const
{
    return subtotal();
}

double PosStore::discountAmount() const
{
    return ctl::posCartOf(*this).discountAmount();
}

double PosStore::discountedSubtotal() const
{
    return ctl::posCartOf(*this).discountedSubtotal();
}

// Turns the tax lines into maps; readers look values up by these key strings, so renaming one
// breaks them without a compile error.
QList<QVariantMap> PosStore::taxBreakdown() const
{
    QList<QVariantMap> lines;
    for (const auto &line : ctl::posCartOf(*this).taxLines())
        lines.append(QVariantMap{{QStringLiteral("id"), line.id},
                                 {QStringLiteral("name"), line.name},
                                 {QStringLiteral("percent"), line.percent},
                                 {QStringLiteral("amount"), line.amount}});
    return lines;
}

double PosStore::tax() const
{
    return ctl::posCartOf(*this).tax();
}

double PosStore::chargedDeliveryFee() const
{
    return ctl::posCartOf(*this).chargedDeliveryFee();
}

double PosStore::totalAmount() const
{
    return ctl::posCartOf(*this).totalAmount();
}

double PosStore::cartTotal() const
{
    return ctl::posCartOf(*this).cartTotal();
}

qint64 PosStore::cartCount() const
{
    return ctl::posCartOf(*this).units();
}

// The order's original items are the baseline and come first; unsentCartUnits() sums what this
// returns.
QList<RestaurantCartItem> PosStore::_addedCartLines() const
{
    return pos_cart::addedLines(originalOrderItems, cartItems.value());
}

} // namespace dinevo
