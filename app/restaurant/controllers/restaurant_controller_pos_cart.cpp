// POS cart: lines merged by their cart key, the quantity guard of a reopened
// order, the order's choices and the money getters.
#include "restaurant/controllers/restaurant_controller.h"

#include "platform/property_group.h"
#include "restaurant/utils/restaurant_snackbar.h"

#include <QHash>

#include <algorithm>

namespace dinevo {

namespace {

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
    RestaurantCartItem::setOrderTypeProvider([] {
        const auto *controller = RestaurantController::to();
        return controller ? controller->orderType.value() : OrderType::dineIn;
    });
    return true;
}();

} // namespace

qint64 RestaurantController::_orderedUnits(const QString &cartKey) const
{
    if (!editingOrder.value())
        return 0;
    return unitsWithKey(originalOrderItems, cartKey);
}

void RestaurantController::_mergeIntoCart(RestaurantCartItem line)
{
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

qint64 RestaurantController::getItemQuantity(const QString &menuItemId) const
{
    qint64 sum = 0;
    for (const auto &line : cartItems.value()) {
        if (line.menuItem.id == menuItemId)
            sum += line.quantity;
    }
    return sum;
}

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

void RestaurantController::updateQuantity(const QString &menuItemId, qint64 newQuantity)
{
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
    for (qsizetype i = list.size() - 1; i >= 0 && remaining > 0; --i) {
        auto &line = list[i];
        if (line.menuItem.id != menuItemId)
            continue;
        const QString key = line.cartKey();
        const qint64 spare = unitsWithKey(list, key) - _orderedUnits(key);
        const qint64 taken = std::min({remaining, line.quantity, spare});
        if (taken <= 0)
            continue;
        line.quantity -= taken;
        remaining -= taken;
        if (line.quantity < 1)
            list.removeAt(i);
    }
    if (remaining > 0)
        RestaurantSnackbar::warning(kCannotDecrease);
    cartItems = std::move(list);
}

void RestaurantController::removeCartItemAt(qsizetype index)
{
    auto list = cartItems.value();
    if (index < 0 || index >= list.size())
        return;
    list.removeAt(index);
    cartItems = std::move(list);
}

void RestaurantController::updateCartItemQuantityAt(qsizetype index, qint64 quantity)
{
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
    auto list = cartItems.value();
    if (index < 0 || index >= list.size())
        return;
    list[index].note = note;
    cartItems = std::move(list);
}

bool RestaurantController::updateCartItemNote(qsizetype index, const QString &cartKey, const QString &note)
{
    auto list = cartItems.value();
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

void RestaurantController::clearCart()
{
    PropertyUpdateGroup group;
    cartItems = QList<RestaurantCartItem>{};
    orderNote = QString();
    removeDiscount();
}

void RestaurantController::removeDiscount()
{
    discountValue = 0.0;
}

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

QList<QVariantMap> RestaurantController::taxBreakdown() const
{
    QList<QVariantMap> lines;
    const auto cart = cartItems.value();
    if (cart.isEmpty())
        return lines;
    const double sub = subtotal();
    const double ratio = sub > 0 ? discountedSubtotal() / sub : 1.0;
    const auto taxes = posTaxes.value();
    const auto records = taxRecords.value();
    QHash<qint64, qsizetype> indexById;

    for (const auto &line : cart) {
        if (!line.menuItem.taxIds)
            continue;
        const double lineAmount = line.unitPrice(orderType.value()) * line.quantity;
        for (const qint64 id : *line.menuItem.taxIds) {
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

double RestaurantController::chargedDeliveryFee() const
{
    if (orderType.value() != OrderType::delivery)
        return 0.0;
    return std::max(0.0, deliveryFee.value());
}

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

qint64 RestaurantController::cartCount() const
{
    qint64 sum = 0;
    for (const auto &line : cartItems.value())
        sum += line.quantity;
    return sum;
}

} // namespace dinevo
