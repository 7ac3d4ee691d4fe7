// POS cart: lines merged by their cart key, the quantity guard of a reopened
// order, the order's choices and the money getters.
#include "restaurant/controllers/restaurant_controller.h"

#include "platform/property_group.h"
#include "restaurant/utils/restaurant_snackbar.h"

#include <QHash>

#include <algorithm>

namespace dinevo {

namespace {

// Holds the POS cart and what hangs on it: guest, table, order type and money. Edits of lines
// first ask _refuseWhileCartLocked, then change a copy of the list and assign it back to
// cartItems, so a refused or out-of-range edit leaves the property untouched. Lines are matched by
// cart key, and while an order is being edited originalOrderItems gives the units per key that
// updateQuantity must leave. The money getters store nothing: each works from the current lines,
// order type and discount. The table methods decide which unpaid orders still hold a table, and
// from that its guest and status.
const QString kCannotDecrease = QStringLiteral("Cannot decrease below originally ordered quantity");
const QString kWalkInGuest = QStringLiteral("Walk-in Guest");

// Units of the lines with this cart key.
qint64 unitsWithKey(const QList<RestaurantCartItem> &lines, const QString &key)
{
    qint64 sum = 0;
    for (const auto &line : lines) {
        if (line.cartKey() == key)
            sum += line.quantity;
    }
    return sum;
}

// Cart lines read outside the controller (receipts, the guest display) are
// priced at the POS's current order type: that of the registered controller.
[[maybe_unused]] const bool kOrderTypeProviderInstalled = [] {
    // This runs once, during static initialization, and stores just the callback. The controller
    // is looked up at each call, so it need not exist yet; while there is none, prices are those
    // of dine-in.
    RestaurantCartItem::setOrderTypeProvider([] {
        const auto *controller = RestaurantController::to();
        return controller ? controller->orderType.value() : OrderType::dineIn;
    });
    return true;
}();

} // namespace

// Zero when no order is being edited, which switches the quantity guard off, because
// canDecreaseCartItemQuantity takes zero as free to decrease.
qint64 RestaurantController::_orderedUnits(const QString &cartKey) const
{
    if (!editingOrder.value())
        return 0;
    return unitsWithKey(originalOrderItems, cartKey);
}

// Both add methods end here. On an equal cart key just the quantity is carried over: 2 in the cart
// plus 3 incoming gives one line of 5. A new key goes to the end of the list, which is where
// updateQuantity starts taking units off.
void RestaurantController::_mergeIntoCart(RestaurantCartItem line)
{
    if (_refuseWhileCartLocked())
        return;
    auto list = cartItems.value();
    const QString key = line.cartKey();
    for (auto &existing : list) {
        if (existing.cartKey() == key) {
            existing.quantity += line.quantity;
            cartItems = std::move(list);
            return;
        }
    }
    list.append(std::move(line));
    cartItems = std::move(list);
}

void RestaurantController::addToCart(const RestaurantMenuItem &item)
{
    RestaurantCartItem line;
    line.menuItem = item;
    line.quantity = 1;
    _mergeIntoCart(std::move(line));
}

void RestaurantController::addCartItemWithCustomization(const RestaurantMenuItem &item,
                                                        const QList<RestaurantModifierItem> &modifiers,
                                                        qint64 quantity,
                                                        const std::optional<RestaurantMenuItemVariation> &variation)
{
    RestaurantCartItem line;
    line.menuItem = item;
    line.quantity = quantity;
    line.selectedVariation = variation;
    line.modifiers = modifiers;
    _mergeIntoCart(std::move(line));
}

// Counts by menu item, across all its variations and modifiers, whereas the quantity guard counts
// by cart key.
qint64 RestaurantController::getItemQuantity(const QString &menuItemId) const
{
    qint64 sum = 0;
    for (const auto &line : cartItems.value()) {
        if (line.menuItem.id == menuItemId)
            sum += line.quantity;
    }
    return sum;
}

// Compares the units of all lines with this key, not of this line alone. With 2 units originally
// ordered, 2 in the cart gives false and 3 gives true. A key the original order did not have
// counts as zero ordered and may be decreased.
bool RestaurantController::canDecreaseCartItemQuantity(const RestaurantCartItem &line) const
{
    const QString key = line.cartKey();
    const qint64 ordered = _orderedUnits(key);
    return ordered == 0 || unitsWithKey(cartItems.value(), key) > ordered;
}

bool RestaurantController::canDecreaseAnyCartItem(const QString &menuItemId) const
{
    for (const auto &line : cartItems.value()) {
        if (line.menuItem.id == menuItemId && canDecreaseCartItemQuantity(line))
            return true;
    }
    return false;
}

// Sets the total of a menu item over all its lines. A raise puts the whole difference on the first
// matching line; if the cart has no line of the item, nothing is added, since an id alone is not
// enough to build one.
void RestaurantController::updateQuantity(const QString &menuItemId, qint64 newQuantity)
{
    if (_refuseWhileCartLocked())
        return;
    const qint64 current = getItemQuantity(menuItemId);
    auto list = cartItems.value();
    if (newQuantity >= current) {
        for (auto &line : list) {
            if (line.menuItem.id == menuItemId) {
                line.quantity += newQuantity - current;
                cartItems = std::move(list);
                return;
            }
        }
        return;
    }

    // Units come off the last lines first; the units a reopened order
    // already holds (per cart key) stay.
    qint64 remaining = current - newQuantity;
    // Going from the end by index keeps the positions still to be visited valid when removeAt
    // drops a line.
    for (qsizetype i = list.size() - 1; i >= 0 && remaining > 0; --i) {
        auto &line = list[i];
        if (line.menuItem.id != menuItemId)
            continue;
        const QString key = line.cartKey();
        // Counted again from the working copy for each line, so units already taken from another
        // line of the same key are seen. Example: lines of 2 (1 of them ordered) and 3 (none
        // ordered), new total 0. The last line gives 3 and is removed, the first has 1 to spare
        // and keeps 1, and 1 remains, which brings the warning.
        const qint64 spare = unitsWithKey(list, key) - _orderedUnits(key);
        const qint64 taken = std::min({remaining, line.quantity, spare});
        if (taken <= 0)
            continue;
        line.quantity -= taken;
        remaining -= taken;
        if (line.quantity < 1)
            list.removeAt(i);
    }
    // The part that could be taken off is kept even when the warning is shown.
    if (remaining > 0)
        RestaurantSnackbar::warning(kCannotDecrease);
    cartItems = std::move(list);
}

void RestaurantController::removeCartItemAt(qsizetype index)
{
    if (_refuseWhileCartLocked())
        return;
    auto list = cartItems.value();
    if (index < 0 || index >= list.size())
        return;
    list.removeAt(index);
    cartItems = std::move(list);
}

// Zero or less removes the line. The guard is asked for a decrease; a raise skips it.
void RestaurantController::updateCartItemQuantityAt(qsizetype index, qint64 quantity)
{
    if (_refuseWhileCartLocked())
        return;
    auto list = cartItems.value();
    if (index < 0 || index >= list.size())
        return;
    if (quantity < list[index].quantity && !canDecreaseCartItemQuantity(list[index])) {
        RestaurantSnackbar::warning(kCannotDecrease);
        return;
    }
    if (quantity > 0)
        list[index].quantity = quantity;
    else
        list.removeAt(index);
    cartItems = std::move(list);
}

void RestaurantController::updateCartItemNoteAt(qsizetype index, const QString &note)
{
    if (_refuseWhileCartLocked())
        return;
    auto list = cartItems.value();
    if (index < 0 || index >= list.size())
        return;
    list[index].note = note;
    cartItems = std::move(list);
}

// False means that the cart is locked or no line has this key; in both cases no note was written.
bool RestaurantController::updateCartItemNote(qsizetype index, const QString &cartKey, const QString &note)
{
    if (_refuseWhileCartLocked())
        return false;
    auto list = cartItems.value();
    // The index is just a hint, used when the line there still has the given key. Otherwise the
    // first line with the key is taken: index 2 with the key now at 0 gives -1 here, and the loop
    // then finds 0.
    qsizetype at = index >= 0 && index < list.size() && list[index].cartKey() == cartKey ? index : -1;
    for (qsizetype i = 0; at < 0 && i < list.size(); ++i) {
        if (list[i].cartKey() == cartKey)
            at = i;
    }
    if (at < 0)
        return false;
    list[at].note = note;
    cartItems = std::move(list);
    return true;
}

// Lines, order note and discount go together; guest, table and order type stay as they are.
void RestaurantController::clearCart()
{
    PropertyUpdateGroup group;
    cartItems = QList<RestaurantCartItem>{};
    orderNote = QString();
    removeDiscount();
}

// In a new order the whole cart is unsent. In an edited one, just the lines from _addedCartLines
// count.
qint64 RestaurantController::unsentCartUnits() const
{
    if (!editingOrder.value())
        return cartCount();
    qint64 sum = 0;
    for (const auto &line : _addedCartLines())
        sum += line.quantity;
    return sum;
}

// An empty string means there is nothing to lose and so nothing to ask. The text in what is filled
// in last, so that a percent sign followed by a digit inside it is not taken for a placeholder.
QString RestaurantController::discardUnsentQuestion(const QString &what) const
{
    const qint64 units = unsentCartUnits();
    if (units < 1)
        return QString();
    return QStringLiteral("The cart has %1 %2 not sent. Discard %3 and open %4?")
        .arg(units)
        .arg(units == 1 ? QStringLiteral("item") : QStringLiteral("items"))
        .arg(units == 1 ? QStringLiteral("it") : QStringLiteral("them"))
        .arg(what);
}

QString RestaurantController::cartLockedText() const
{
    if (!_pendingSubmission)
        return QString();
    // Either sign is enough to treat the pending submission as a payment: an action word
    // containing "pay" in any letter case, or a payment method among the options. The choice
    // decides which button the text sends the user to.
    const bool payment = std::any_of(_pendingSubmission->actions.begin(), _pendingSubmission->actions.end(),
                                     [](const QString &word) { return word.toLower().contains(QLatin1String("pay")); })
                         || _pendingSubmission->options.paymentMethod.has_value();
    if (payment)
        return QStringLiteral("The last bill got no answer from the server. Confirm its payment again to finish it; "
                              "the cart can change once it is through.");
    return QStringLiteral("The last order got no answer from the server. Press KOT to send it again (it is not "
                          "cooked twice); the cart can change once it is through.");
}

// True means the warning has already been shown, and the caller must return without changing the
// cart.
bool RestaurantController::_refuseWhileCartLocked() const
{
    if (!_pendingSubmission)
        return false;
    RestaurantSnackbar::warning(cartLockedText());
    return true;
}

void RestaurantController::takeCustomerOf(const RestaurantOrder &order, std::optional<QString> customerId)
{
    PropertyUpdateGroup group;
    const QString name = order.customerName.trimmed();
    // A blank or walk-in name is no guest to choose. clearCustomer then resets the phone too, so a
    // phone number on such an order is not taken over.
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

// Looks in two places: the active order id kept on the table, then the ongoing dine-in orders with
// the same table key. The active order is added first, and runningOrderOf relies on that by taking
// the first entry. The except id leaves out one order, such as the one just paid; an empty one
// leaves out none.
QList<RestaurantOrder> RestaurantController::unpaidOrdersOnTable(const RestaurantTable &table, const QString &except) const
{
    QList<RestaurantOrder> found;
    const QString key = tableKey(table.tableCode);
    auto isExcepted = [&except](const QString &id) { return !except.isEmpty() && id.trimmed() == except.trimmed(); };
    // The table's own record of its running order, as the last load or change left it.
    std::optional<QString> activeId = table.activeOrderId;
    // The table passed in may be an older copy, so the entry in tables with the same id wins, even
    // when it holds no active order.
    for (const auto &held : tables.value()) {
        if (held.id == table.id) {
            activeId = held.activeOrderId;
            break;
        }
    }
    if (activeId && !activeId->trimmed().isEmpty() && !isExcepted(*activeId)) {
        // Starts with just id, table code and type, and is replaced by the full order if the
        // ongoing list has it. If not, this short form is still returned, so a table does not look
        // free merely because its order is not in that list.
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
    // A table whose code gives an empty key matches nothing here; without that test, it would
    // match each order whose code also comes out empty.
    for (const auto &order : ongoingOrders()) {
        if (order.orderType != OrderType::dineIn || !order.tableCode || key.isEmpty()
            || tableKey(*order.tableCode) != key || isExcepted(order.id))
            continue;
        // The active order can turn up again in this list, so ids already found are skipped; a
        // double would count its total twice in _freeTableAfterPayment.
        const bool known = std::any_of(found.begin(), found.end(),
                                       [&order](const RestaurantOrder &o) { return o.id.trimmed() == order.id.trimmed(); });
        if (!known)
            found.append(order);
    }
    return found;
}

std::optional<RestaurantOrder> RestaurantController::runningOrderOf(const RestaurantTable &table) const
{
    const auto unpaid = unpaidOrdersOnTable(table);
    if (unpaid.isEmpty())
        return std::nullopt;
    return unpaid.first();
}

// Changes just the table it is given. The paid order is left out by id, as the lists may still
// show it as open. With bills of 120 and 80 on a table, paying the first leaves it occupied, with
// a total of 80 and the second order as the active one.
void RestaurantController::_freeTableAfterPayment(RestaurantTable &table, const QString &paidOrderId) const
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
    double owed = 0;
    for (const auto &order : left)
        owed += order.total;
    table.activeOrderTotal = owed;
}

void RestaurantController::startTableOrder(const RestaurantTable &table)
{
    PropertyUpdateGroup group;
    selectedTable = table;
    setOrderType(OrderType::dineIn); // clears a delivery fee, rider and platform
    // The guest follows the table: taken from its running order, or cleared so that the guest
    // chosen before is not carried over to this table.
    if (const auto running = runningOrderOf(table))
        takeCustomerOf(*running);
    else
        clearCustomer();
}

// The discount type stays; a value of zero means no discount for either type.
void RestaurantController::removeDiscount()
{
    discountValue = 0.0;
}

// These three fields describe one guest and must change together; clearCustomer resets the same
// three.
void RestaurantController::setCustomer(const RestaurantCustomer &customer)
{
    PropertyUpdateGroup group;
    selectedCustomer = customer;
    customerName = customer.name;
    customerPhone = customer.phone;
}

void RestaurantController::clearCustomer()
{
    PropertyUpdateGroup group;
    selectedCustomer = std::nullopt;
    customerName = kWalkInGuest;
    customerPhone = QString();
}

void RestaurantController::setTable(const RestaurantTable &table)
{
    selectedTable = table;
}

// Looks for a current copy of the chosen table, first in tables, then in posTables, whose numeric
// ids are turned into text for the comparison. If neither has it, the copy stored at selection is
// returned.
std::optional<RestaurantTable> RestaurantController::currentSelectedTable() const
{
    const auto chosen = selectedTable.value();
    if (!chosen)
        return std::nullopt;
    for (const auto &table : tables.value()) {
        if (table.id == chosen->id)
            return table;
    }
    for (const auto &table : posTables.value()) {
        if (QString::number(table.id) == chosen->id)
            return table.toRestaurantTable();
    }
    return chosen;
}

void RestaurantController::setOrderType(OrderType type, OrderTypeOptions options)
{
    PropertyUpdateGroup group;
    orderType = type;
    if (options.platform)
        deliveryPlatformName = *options.platform;
    if (options.platformId)
        deliveryPlatformId = *options.platformId;
    // Comes after the options, so a platform id passed along with another order type does not
    // stay.
    if (type != OrderType::delivery) {
        deliveryFee = 0.0;
        selectedDeliveryExecutive = std::nullopt;
        deliveryPlatformId = std::nullopt;
    }
}

// ---- totals ---------------------------------------------------------------

double RestaurantController::subtotal() const
{
    double sum = 0.0;
    for (const auto &line : cartItems.value())
        sum += line.unitPrice(orderType.value()) * line.quantity;
    return sum;
}

double RestaurantController::cartSubtotal() const
{
    return subtotal();
}

// A percent value of 10 on a subtotal of 200 gives 20. A fixed value is capped at the subtotal, so
// 250 on 200 gives 200. A percentage above 100 is not capped here; discountedSubtotal stops the
// result at zero.
double RestaurantController::discountAmount() const
{
    const double value = discountValue.value();
    if (value <= 0)
        return 0.0;
    const double sub = subtotal();
    if (discountType.value() == QLatin1String("percent"))
        return sub * value / 100.0;
    if (value > sub)
        return sub < 0 ? 0.0 : sub;
    return value;
}

double RestaurantController::discountedSubtotal() const
{
    const double result = subtotal() - discountAmount();
    return result < 0 ? 0.0 : result;
}

// Spreads the discount over the lines in proportion, taxes each line and adds up per tax id, in
// the order the ids first appear. Lines of 100 and 300 with a discount of 40 give a ratio of 0.9;
// at 5 percent on both, the amounts are 4.5 and 13.5, one entry of 18.
QList<QVariantMap> RestaurantController::taxBreakdown() const
{
    QList<QVariantMap> lines;
    const auto cart = cartItems.value();
    if (cart.isEmpty())
        return lines;
    const double sub = subtotal();
    // A subtotal of zero would divide by zero, so the ratio is then 1.
    const double ratio = sub > 0 ? discountedSubtotal() / sub : 1.0;
    const auto taxes = posTaxes.value();
    const auto records = taxRecords.value();
    QHash<qint64, qsizetype> indexById;

    for (const auto &line : cart) {
        if (!line.menuItem.taxIds)
            continue;
        const double lineAmount = line.unitPrice(orderType.value()) * line.quantity;
        for (const qint64 id : *line.menuItem.taxIds) {
            // posTaxes comes before taxRecords. An id found in neither is still listed under a
            // made-up name, at 0 percent, so it adds nothing to the sum.
            const PosTax *tax = nullptr;
            for (const auto &t : taxes) {
                if (t.id == id) {
                    tax = &t;
                    break;
                }
            }
            const RestaurantTaxRecord *record = nullptr;
            for (const auto &r : records) {
                if (r.id == id) {
                    record = &r;
                    break;
                }
            }
            QString name;
            double percent = 0.0;
            if (tax) {
                name = tax->taxName;
                percent = tax->taxPercent;
            } else if (record) {
                name = record->taxName;
                percent = record->taxPercent;
            } else {
                name = QStringLiteral("GST %1").arg(id);
            }
            const double amount = (percent / 100.0) * (lineAmount * ratio);
            const auto found = indexById.constFind(id);
            if (found == indexById.constEnd()) {
                // The size before the append is the position of the new entry. Entries are not
                // moved or removed afterwards, so stored positions stay right.
                indexById.insert(id, lines.size());
                lines.append(QVariantMap{{QStringLiteral("id"), id},
                                         {QStringLiteral("name"), name},
                                         {QStringLiteral("percent"), percent},
                                         {QStringLiteral("amount"), amount}});
            } else {
                auto &entry = lines[*found];
                entry[QStringLiteral("amount")] = entry.value(QStringLiteral("amount")).toDouble() + amount;
            }
        }
    }
    return lines;
}

double RestaurantController::tax() const
{
    double sum = 0.0;
    for (const auto &line : taxBreakdown())
        sum += line.value(QStringLiteral("amount")).toDouble();
    return sum;
}

// The fee field counts for delivery orders alone, and a negative fee counts as zero.
double RestaurantController::chargedDeliveryFee() const
{
    if (orderType.value() != OrderType::delivery)
        return 0.0;
    return std::max(0.0, deliveryFee.value());
}

// Delivery fee and extra charge are added after tax, so they are neither discounted nor taxed.
double RestaurantController::totalAmount() const
{
    return discountedSubtotal() + tax() + chargedDeliveryFee() + std::max(0.0, extraCharge.value());
}

double RestaurantController::cartTotal() const
{
    const double sub = subtotal();
    const double value = discountValue.value();
    const double discount = discountType.value() == QLatin1String("percent") ? sub * (value / 100.0) : value;
    return sub + tax() - discount + chargedDeliveryFee() + std::max(0.0, extraCharge.value());
}

// Counts units, not lines: lines of 2 and 3 give 5.
qint64 RestaurantController::cartCount() const
{
    qint64 sum = 0;
    for (const auto &line : cartItems.value())
        sum += line.quantity;
    return sum;
}

} // namespace dinevo
