#include "restaurant/models/restaurant_models.h"

#include "platform/app_settings.h"
#include "platform/money.h"
#include "restaurant/models/json_reader.h"
#include "restaurant/models/record_list_reader.h"

#include <nlohmann/json.hpp>

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace dinevo {

using R = JsonReader;

// ---------------------------------------------------------------------------
// Enumerations
// ---------------------------------------------------------------------------

namespace {

template <class E, std::size_t N>
QString nameOf(E value, const char *const (&names)[N])
{
    const auto index = std::size_t(value);
    return index < N ? QString::fromLatin1(names[index]) : QString();
}

const char *const kOrderTypeNames[] = {"dineIn", "takeaway", "delivery"};
const char *const kOrderStatusNames[] = {"inKitchen", "ready", "served", "completed", "cancelled", "draft"};
const char *const kTableStatusNames[] = {"available", "occupied", "reserved", "billed"};
const char *const kKotStatusNames[] = {"newKot", "preparing", "ready", "served", "cancelled"};
const char *const kFoodTypeNames[] = {"veg", "nonVeg", "egg", "drink", "halal", "other"};

} // namespace

int enumIndex(OrderType value) { return int(value); }
int enumIndex(OrderStatus value) { return int(value); }
int enumIndex(TableStatus value) { return int(value); }
int enumIndex(KotStatus value) { return int(value); }
int enumIndex(FoodType value) { return int(value); }

QString enumName(OrderType value) { return nameOf(value, kOrderTypeNames); }
QString enumName(OrderStatus value) { return nameOf(value, kOrderStatusNames); }
QString enumName(TableStatus value) { return nameOf(value, kTableStatusNames); }
QString enumName(KotStatus value) { return nameOf(value, kKotStatusNames); }
QString enumName(FoodType value) { return nameOf(value, kFoodTypeNames); }

QString enumText(OrderType value) { return QStringLiteral("OrderType.") + enumName(value); }
QString enumText(OrderStatus value) { return QStringLiteral("OrderStatus.") + enumName(value); }
QString enumText(TableStatus value) { return QStringLiteral("TableStatus.") + enumName(value); }
QString enumText(KotStatus value) { return QStringLiteral("KotStatus.") + enumName(value); }
QString enumText(FoodType value) { return QStringLiteral("FoodType.") + enumName(value); }

QString orderTypeLabel(OrderType value)
{
    switch (value) {
    case OrderType::dineIn:
        return QStringLiteral("Dine In");
    case OrderType::takeaway:
        return QStringLiteral("Takeaway");
    case OrderType::delivery:
        return QStringLiteral("Delivery");
    }
    return QString();
}

const QList<OrderType> &orderTypeValues()
{
    static const QList<OrderType> values{OrderType::dineIn, OrderType::takeaway, OrderType::delivery};
    return values;
}

const QList<OrderStatus> &orderStatusValues()
{
    static const QList<OrderStatus> values{OrderStatus::inKitchen, OrderStatus::ready,     OrderStatus::served,
                                           OrderStatus::completed, OrderStatus::cancelled, OrderStatus::draft};
    return values;
}

const QList<TableStatus> &tableStatusValues()
{
    static const QList<TableStatus> values{TableStatus::available, TableStatus::occupied, TableStatus::reserved,
                                           TableStatus::billed};
    return values;
}

const QList<KotStatus> &kotStatusValues()
{
    static const QList<KotStatus> values{KotStatus::newKot, KotStatus::preparing, KotStatus::ready, KotStatus::served,
                                         KotStatus::cancelled};
    return values;
}

const QList<FoodType> &foodTypeValues()
{
    static const QList<FoodType> values{FoodType::veg,   FoodType::nonVeg, FoodType::egg,
                                        FoodType::drink, FoodType::halal,  FoodType::other};
    return values;
}

KotStatus KotStatusHelper::fromApi(const QString &word)
{
    const QString w = word.toLower().trimmed();
    if (w == u"in_kitchen" || w == u"cooking" || w == u"preparing")
        return KotStatus::preparing;
    if (w == u"food_ready" || w == u"ready")
        return KotStatus::ready;
    if (w == u"served" || w == u"delivered")
        return KotStatus::served;
    if (w == u"cancelled" || w == u"canceled")
        return KotStatus::cancelled;
    return KotStatus::newKot;
}

// ---------------------------------------------------------------------------
// Taxes
// ---------------------------------------------------------------------------

RestaurantTaxRecord RestaurantTaxRecord::fromJson(const Json &json)
{
    RestaurantTaxRecord r;
    r.id = R::integerParsed(R::get(json, "id")).value_or(0);
    r.restaurantId = R::integerParsed(R::get(json, "restaurant_id"));
    r.taxName = R::text(R::first(json, {"tax_name", "name"}), QString());
    r.taxPercent = R::decimal(R::first(json, {"tax_percent", "percent"}), 0);
    return r;
}

Json RestaurantTaxRecord::toJson() const
{
    Json out = Json::object();
    out["id"] = std::int64_t(id);
    out["restaurant_id"] = restaurantId ? Json(std::int64_t(*restaurantId)) : Json(nullptr);
    out["tax_name"] = R::toStdString(taxName);
    out["tax_percent"] = R::toStdString(R::realText(taxPercent));
    return out;
}

// ---------------------------------------------------------------------------
// Menu items and cart lines
// ---------------------------------------------------------------------------

OrderTypePriceMap::OrderTypePriceMap(std::initializer_list<Entry> entries)
{
    for (const auto &entry : entries)
        insert(entry.first, entry.second);
}

void OrderTypePriceMap::insert(const QString &name, double price)
{
    for (auto &entry : _entries) {
        if (entry.first == name) {
            entry.second = price;
            return;
        }
    }
    _entries.append({name, price});
}

bool OrderTypePriceMap::contains(const QString &name) const
{
    return std::any_of(_entries.begin(), _entries.end(), [&](const Entry &e) { return e.first == name; });
}

std::optional<double> OrderTypePriceMap::value(const QString &name) const
{
    for (const auto &entry : _entries) {
        if (entry.first == name)
            return entry.second;
    }
    return std::nullopt;
}

RestaurantMenuItem::RestaurantMenuItem() = default;

RestaurantMenuItem::RestaurantMenuItem(QString id_, QString name_, QString category_, QString description_,
                                       double price_, FoodType foodType_, QString imageUrl_,
                                       RestaurantMenuItemOptions options)
    : id(std::move(id_)), name(std::move(name_)), category(std::move(category_)), menuId(std::move(options.menuId)),
      description(std::move(description_)), price(price_), foodType(foodType_), imageUrl(std::move(imageUrl_)),
      preparationMinutes(options.preparationMinutes), isAvailable(options.isAvailable),
      showOnCustomerSite(options.showOnCustomerSite), taxIds(std::move(options.taxIds)),
      orderTypePrices(std::move(options.orderTypePrices)), variations(std::move(options.variations)),
      modifierGroups(std::move(options.modifierGroups)), categoryDisplayName(std::move(options.categoryName)),
      taxes(std::move(options.taxes))
{
    if (options.menuIds)
        menuIds = std::move(*options.menuIds);
    else if (menuId.isEmpty() || menuId == u"0")
        menuIds = {};
    else
        menuIds = QStringList{menuId};
}

double RestaurantMenuItem::getPriceForOrderType(OrderType orderType) const
{
    if (orderTypePrices && !orderTypePrices->isEmpty()) {
        QString wanted;
        switch (orderType) {
        case OrderType::dineIn:
            wanted = QStringLiteral("Dine In");
            break;
        case OrderType::delivery:
            wanted = QStringLiteral("Delivery");
            break;
        case OrderType::takeaway:
            wanted = orderTypePrices->contains(QStringLiteral("Pickup")) ? QStringLiteral("Pickup")
                                                                          : QStringLiteral("Takeaway");
            break;
        }
        const QString wantedLower = wanted.toLower();
        for (const auto &entry : *orderTypePrices) {
            if (entry.first.toLower() == wantedLower && entry.second > 0)
                return entry.second;
        }
    }
    if (price > 0)
        return price;
    return effectivePrice();
}

double RestaurantMenuItem::effectivePrice() const
{
    if (price > 0)
        return price;
    std::optional<double> least;
    for (const auto &variation : variations) {
        if (variation.price > 0 && (!least || variation.price < *least))
            least = variation.price;
    }
    if (least)
        return *least;
    if (orderTypePrices) {
        for (const auto &entry : *orderTypePrices) {
            if (entry.second > 0 && (!least || entry.second < *least))
                least = entry.second;
        }
    }
    return least.value_or(0.0);
}

bool RestaurantMenuItem::belongsToMenu(const QString &wantedMenuId) const
{
    if (wantedMenuId == u"all")
        return true;
    const QString wanted = wantedMenuId.trimmed().toLower();
    if (menuId.trimmed().toLower() == wanted)
        return true;
    return std::any_of(menuIds.begin(), menuIds.end(),
                       [&](const QString &id) { return id.trimmed().toLower() == wanted; });
}

QString RestaurantMenuItem::categoryName() const
{
    if (categoryDisplayName && !categoryDisplayName->isEmpty())
        return *categoryDisplayName;
    return category;
}

double RestaurantCartItem::unitPrice(OrderType orderType) const
{
    double unit = selectedVariation ? selectedVariation->price : menuItem.getPriceForOrderType(orderType);
    double extras = 0.0;
    for (const auto &modifier : modifiers)
        extras += modifier.price;
    return unit + extras;
}

double RestaurantCartItem::totalPrice(OrderType orderType) const { return unitPrice(orderType) * double(quantity); }


QString RestaurantCartItem::cartKey() const
{
    QStringList ids;
    ids.reserve(modifiers.size());
    for (const auto &modifier : modifiers)
        ids.append(modifier.id);
    std::sort(ids.begin(), ids.end()); // by UTF-16 code unit
    return menuItem.id + u'_' + (selectedVariation ? selectedVariation->variantId : QStringLiteral("base")) + u'_'
        + ids.join(u',');
}

// ---------------------------------------------------------------------------
// Orders
// ---------------------------------------------------------------------------

namespace {

OrderType orderTypeContaining(const QString &lowerWord)
{
    if (lowerWord.contains(u"takeaway") || lowerWord.contains(u"pickup"))
        return OrderType::takeaway;
    if (lowerWord.contains(u"delivery"))
        return OrderType::delivery;
    return OrderType::dineIn;
}

// One order line of an order reply as a cart line.
RestaurantCartItem readOrderLine(const Json &line)
{
    QString name;
    if (const Json *n = R::first(line, {"item_name", "name"})) {
        name = R::textForm(*n);
    } else if (const Json *menuItem = R::object(line, "menu_item")) {
        name = R::text(R::first(*menuItem, {"name", "item_name"}), QStringLiteral("Item"));
    } else {
        name = QStringLiteral("Item");
    }

    qint64 quantity = 1;
    if (const Json *q = R::first(line, {"quantity", "qty"}))
        quantity = R::numberCut(q).value_or(0);
    quantity = std::max<qint64>(quantity, 1);

    const double price = R::decimal(R::first(line, {"price", "amount"}), 0);

    std::optional<QString> variationName;
    if (const Json *v = R::get(line, "variation_name"))
        variationName = R::textForm(*v);
    else if (const Json *variation = R::object(line, "menu_item_variation"))
        variationName = R::text(R::get(*variation, "variation_name"));

    const QString menuItemId = R::text(R::first(line, {"menu_item_id", "id"}), QStringLiteral("0"));

    QString picture;
    if (const Json *p = R::first(line, {"item_photo_url", "image_url"})) {
        picture = R::textForm(*p);
    } else if (const Json *menuItem = R::objectUntested(line, "menu_item")) {
        picture = R::text(R::first(*menuItem, {"image", "item_photo_url"}), QString());
    }

    RestaurantCartItem item;
    item.menuItem = RestaurantMenuItem(menuItemId, name, QStringLiteral("1"), QString(), price, FoodType::veg, picture);
    item.quantity = quantity;
    if (variationName && !variationName->isEmpty())
        item.selectedVariation = RestaurantMenuItemVariation{QStringLiteral("0"), *variationName, price};
    if (const auto note = R::nonEmptyText(R::get(line, "note")))
        item.note = note;
    return item;
}

// A note as written, none when it is missing, null or blank.
std::optional<QString> noteText(const Json *value)
{
    if (!value || !value->is_string())
        return std::nullopt;
    const QString text = R::textForm(*value);
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return text.trimmed();
}

QString lowerText(const Json &json, std::string_view key)
{
    const Json *value = R::get(json, key);
    return value ? R::textForm(*value).toLower() : QString();
}

} // namespace

RestaurantOrder RestaurantOrder::fromJson(const Json &json)
{
    RestaurantOrder o;
    o.id = R::text(R::get(json, "id"), QString());
    if (const Json *formatted = R::get(json, "formatted_order_number"))
        o.orderNumber = R::identifierText(*formatted);
    else if (const Json *number = R::get(json, "order_number"))
        o.orderNumber = u'#' + R::identifierText(*number);
    else
        o.orderNumber = u'#' + o.id;

    o.orderType = orderTypeContaining(lowerText(json, "order_type"));

    if (const Json *table = R::object(json, "table"))
        o.tableCode = R::text(R::get(*table, "table_code"));
    else
        o.tableCode = R::text(R::first(json, {"table_code", "table_number"}));

    if (const Json *customer = R::object(json, "customer")) {
        if (const Json *name = R::get(*customer, "name"))
            o.customerName = R::textForm(*name);
        o.customerPhone = R::text(R::get(*customer, "phone"));
    } else if (auto name = R::nonEmptyText(R::get(json, "customer_name"))) {
        o.customerName = *name;
    }

    if (const Json *items = R::array(json, "items")) {
        o.items.reserve(qsizetype(items->size()));
        for (const Json &line : *items) {
            if (line.is_object())
                o.items.append(readOrderLine(line));
        }
    }

    o.total = R::decimal(R::get(json, "total"), 0);
    const double subtotalRead = R::decimal(R::first(json, {"sub_total", "subtotal"}), 0);
    o.subtotal = subtotalRead <= 0 ? o.total : subtotalRead;
    const double taxRead = R::decimal(R::first(json, {"total_tax_amount", "tax"}), 0);
    if (taxRead > 0)
        o.taxAmount = taxRead;
    else
        o.taxAmount = (subtotalRead > 0 && subtotalRead < o.total) ? o.total - subtotalRead : 0;
    o.discountAmount = R::decimal(R::first(json, {"discount_amount", "discount"}), 0);
    o.deliveryFee = R::decimal(R::get(json, "delivery_fee"), 0);
    o.note = noteText(R::get(json, "note"));

    const QString s = lowerText(json, "status");
    const QString os = lowerText(json, "order_status");
    const QString p = lowerText(json, "payment_status");
    const bool paidMark = R::flag(R::get(json, "is_paid")) || R::isNumberEqual(R::get(json, "payment_status"), 1)
        || p == u"paid" || p == u"1" || p == u"completed" || p == u"settled" || p == u"success" || s == u"paid"
        || os == u"paid";

    if (s == u"cancelled" || s == u"canceled" || os == u"cancelled" || os == u"canceled")
        o.status = OrderStatus::cancelled;
    else if (os == u"completed" || s == u"completed" || paidMark)
        o.status = OrderStatus::completed;
    else if (os == u"food_ready" || os == u"ready" || s == u"ready")
        o.status = OrderStatus::ready;
    else if (os == u"served" || os == u"delivered" || os == u"billed" || s == u"served" || s == u"billed")
        o.status = OrderStatus::served;
    else if (s == u"draft" || os == u"draft")
        o.status = OrderStatus::draft;
    else
        o.status = OrderStatus::inKitchen;

    QString method;
    const Json *payments = R::array(json, "payments");
    const bool hasPayments = payments && !payments->empty();
    const Json *directMethod = R::get(json, "payment_method");
    const QString directText = directMethod ? R::textForm(*directMethod) : QString();
    if (directMethod && !directText.trimmed().isEmpty() && directText.toLower() != u"null") {
        method = directText.trimmed();
    } else if (hasPayments) {
        const Json &firstPayment = payments->front();
        if (const Json *m = firstPayment.is_object() ? R::get(firstPayment, "payment_method") : nullptr)
            method = R::textForm(*m).trimmed();
    } else if (const Json *payment = R::object(json, "payment")) {
        if (const Json *m = R::get(*payment, "payment_method"))
            method = R::textForm(*m).trimmed();
    }

    if (method.toLower() == u"due")
        o.isPaid = false;
    else
        o.isPaid = paidMark || s == u"completed" || os == u"completed" || hasPayments;
    if (o.isPaid && method.isEmpty())
        method = QStringLiteral("PAID");
    o.paymentMethod = method;

    if (const auto placed = R::instant(R::first(json, {"date_time", "created_at"}))) {
        o.dateTime = *placed;
        o.dateTimeRead = true;
    } else {
        o.dateTime = Clock::now();
    }

    const qint64 countRead = R::numberCut(R::first(json, {"items_count", "itemsCount"})).value_or(0);
    o.itemsCount = o.items.isEmpty() ? std::max<qint64>(countRead, 1) : qint64(o.items.size());

    if (const Json *pax = R::first(json, {"number_of_pax", "numberOfPax"}))
        o.numberOfPax = std::max<qint64>(R::numberCut(pax).value_or(0), 1);
    else
        o.numberOfPax = 1;

    if (const Json *waiter = R::object(json, "waiter"))
        o.waiterName = R::text(R::get(*waiter, "name"));
    else
        o.waiterName = R::text(R::get(json, "waiter_name"));

    o.rawStatus = R::text(R::get(json, "status"));
    o.rawOrderStatus = R::text(R::get(json, "order_status"));
    o.formattedTime = R::text(R::get(json, "formatted_time"));

    if (const Json *all = R::get(json, "all_kot_numbers")) {
        o.allKotNumbers = R::textForm(*all);
    } else {
        const Json *order = R::objectUntested(json, "order");
        if (const Json *all = R::get(order, "all_kot_numbers"))
            o.allKotNumbers = R::textForm(*all);
        else if (const Json *kot = R::object(json, "kot"))
            o.allKotNumbers = R::text(R::get(*kot, "all_kot_numbers"));
    }
    return o;
}

bool RestaurantOrder::chargesAddUp() const
{
    const double sum = subtotal - discountAmount + deliveryFee + taxAmount;
    return std::llround(sum * 100) == std::llround(total * 100);
}

// ---------------------------------------------------------------------------
// KOTs
// ---------------------------------------------------------------------------

RestaurantKOTItem RestaurantKOTItem::fromJson(const Json &json)
{
    RestaurantKOTItem item;
    item.id = R::integerOrParsed(R::get(json, "id"));
    item.menuItemId = R::integerOrParsed(R::get(json, "menu_item_id"));
    if (const Json *name = R::get(json, "item_name"))
        item.itemName = R::textForm(*name);
    else if (const Json *menuItem = R::object(json, "menu_item"))
        item.itemName = R::text(R::first(*menuItem, {"name", "item_name"}), QStringLiteral("Item"));
    if (const Json *quantity = R::get(json, "quantity"))
        item.quantity = R::integerOrParsed(quantity).value_or(1);
    item.note = R::nonEmptyText(R::get(json, "note"));
    const QString status = lowerText(json, "status").trimmed();
    item.isReady = status == u"food_ready" || status == u"ready" || status == u"served" || status == u"delivered"
        || status == u"cooked";
    if (const Json *v = R::get(json, "variation_name"))
        item.variationName = R::textForm(*v);
    else if (const Json *variation = R::object(json, "menu_item_variation"))
        item.variationName = R::text(R::get(*variation, "variation_name"));
    if (const Json *modifiers = R::array(json, "modifiers"))
        item.modifiers = JsonValue(*modifiers);
    return item;
}

namespace {
QString withKotPrefix(const QString &text)
{
    return text.startsWith(u"KOT") ? text : QStringLiteral("KOT #") + text;
}

bool isBlankText(const std::optional<QString> &text) { return !text || text->trimmed().isEmpty(); }
} // namespace

RestaurantKOT RestaurantKOT::fromJson(const Json &json)
{
    RestaurantKOT k;
    const Json *order = R::object(json, "order");

    k.id = R::text(R::get(json, "id"), QString());

    if (const Json *all = R::get(json, "all_kot_numbers"))
        k.allKotNumbers = R::textForm(*all);
    else
        k.allKotNumbers = R::text(R::get(order, "all_kot_numbers"));

    k.kotNumber = withKotPrefix(R::text(R::first(json, {"kot_number", "id"}), QString()));
    if (!isBlankText(k.allKotNumbers))
        k.kotNumber = withKotPrefix(*k.allKotNumbers);

    QString number;
    if (const Json *n = R::get(json, "order_number")) {
        number = R::identifierText(*n);
    } else if (const Json *n2 = R::get(R::objectUntested(json, "order"), "order_number")) {
        number = R::identifierText(*n2);
    } else if (const Json *orderId = R::get(json, "order_id")) {
        number = R::identifierText(*orderId);
    } else if (const Json *id = R::get(order, "id")) {
        number = R::identifierText(*id);
    }
    k.orderNumber = number.startsWith(u"ORD-") ? number : QStringLiteral("ORD-") + number;

    k.tableCode = R::text(R::get(order, "table_code"), QString());
    if (order) {
        const QString type = lowerText(*order, "order_type");
        if (type == u"takeaway" || type == u"pickup")
            k.orderType = OrderType::takeaway;
        else if (type == u"delivery")
            k.orderType = OrderType::delivery;
    }
    k.waiterName = R::text(R::get(order, "waiter_name"));
    k.customerName = R::text(R::get(order, "customer_name"));
    k.orderNote = noteText(R::get(order, "note"));

    k.rawStatus = R::text(R::get(json, "status"), QString());
    k.status = KotStatusHelper::fromApi(k.rawStatus);

    const Json *items = R::get(json, "items");
    if (!items)
        items = R::get(order, "items");
    if (items && items->is_array()) {
        for (const Json &element : *items) {
            if (!element.is_object())
                continue;
            const QString lineStatus = lowerText(element, "status").trimmed();
            if (lineStatus == u"cancelled" || lineStatus == u"void" || lineStatus == u"voided")
                continue;
            k.items.append(RestaurantKOTItem::fromJson(element));
        }
    }
    if (k.status == KotStatus::ready || k.status == KotStatus::served) {
        for (auto &item : k.items)
            item.isReady = true;
    }

    k.createdAt = R::instantOrNow(R::get(json, "created_at"));
    k.formattedTime = R::text(R::get(json, "formatted_time"));
    k.areaName = R::text(R::get(order, "area_name"));

    const auto ticketId = R::integerParsed(R::get(json, "id"));
    if (ticketId && *ticketId > 0)
        k.kotIds = {*ticketId};

    if (const Json *orderId = R::get(json, "order_id"))
        k.orderId = R::integerParsed(orderId);
    else
        k.orderId = R::integerParsed(R::get(order, "id"));
    return k;
}

QString RestaurantKOT::displayKotNumber() const
{
    if (!isBlankText(allKotNumbers))
        return withKotPrefix(*allKotNumbers);
    return kotNumber;
}

// ---------------------------------------------------------------------------
// Dining floor
// ---------------------------------------------------------------------------

namespace {
std::optional<JsonValue> rawValue(const Json *value)
{
    if (!value)
        return std::nullopt;
    return JsonValue(*value);
}
} // namespace

QString RestaurantTable::tableOrderLink(const QString &hashOrId)
{
    return AppSettings::backendBaseUrl() + QStringLiteral("/table-order/") + hashOrId;
}

RestaurantTable RestaurantTable::fromJson(const Json &json)
{
    RestaurantTable t;
    t.id = R::text(R::get(json, "id"), QString());
    t.tableCode = R::text(R::first(json, {"table_code", "table_number"}), QString());

    if (const Json *areaName = R::get(json, "area_name")) {
        t.areaName = R::textForm(*areaName);
    } else if (const Json *area = R::get(json, "area")) {
        if (area->is_object()) {
            if (const Json *nested = R::get(*area, "area_name"))
                t.areaName = R::textForm(*nested);
        } else {
            t.areaName = R::textForm(*area);
        }
    }

    t.seatingCapacity = R::integerParsed(R::first(json, {"seating_capacity", "capacity"})).value_or(4);

    QString word;
    if (const Json *available = R::get(json, "available_status"))
        word = R::textForm(*available).toLower();
    else if (const Json *status = R::get(json, "status"))
        word = R::textForm(*status).toLower();
    else
        word = QStringLiteral("available");
    if (word == u"running" || word == u"occupied")
        t.status = TableStatus::occupied;
    else if (word == u"reserved")
        t.status = TableStatus::reserved;
    else if (word == u"billed")
        t.status = TableStatus::billed;
    else
        t.status = TableStatus::available;
    if (const Json *status = R::get(json, "status"))
        t.isActive = R::textForm(*status).trimmed().toLower() != u"inactive";

    if (const Json *active = R::object(json, "active_order")) {
        t.activeOrderId = R::text(R::get(*active, "id"));
        t.activeOrderTotal = R::decimal(R::get(*active, "total"), 0);
        t.activeOrderNumber = R::integerParsed(R::get(*active, "order_number"));
        t.activeOrderStatus = R::text(R::get(*active, "status"));
    }

    t.areaId = rawValue(R::get(json, "area_id"));
    t.qrCodeUrl = R::text(R::get(json, "qr_code_url"));
    t.hash = R::text(R::get(json, "hash"));

    if (const Json *link = R::first(json, {"table_order_url", "order_url", "table_url", "customer_url", "menu_url"}))
        t.tableOrderUrl = R::textForm(*link);
    else if (t.hash && !t.hash->isEmpty())
        t.tableOrderUrl = tableOrderLink(*t.hash);
    return t;
}

QString RestaurantTable::qrData() const
{
    if (tableOrderUrl && !tableOrderUrl->isEmpty())
        return *tableOrderUrl;
    if (hash && !hash->isEmpty())
        return tableOrderLink(*hash);
    if (qrCodeUrl && !qrCodeUrl->isEmpty()) {
        const QString lower = qrCodeUrl->toLower();
        const bool isPicture = lower.endsWith(u".png") || lower.endsWith(u".jpg") || lower.endsWith(u".jpeg");
        if (!isPicture && !qrCodeUrl->contains(u"/qrcodes/"))
            return *qrCodeUrl;
    }
    return tableOrderLink(id);
}

RestaurantArea RestaurantArea::fromJson(const Json &json)
{
    RestaurantArea a;
    a.id = R::text(R::get(json, "id"), QString());
    a.areaName = R::text(R::first(json, {"area_name", "name"}), QString());
    a.description = R::text(R::get(json, "description"), QStringLiteral("Dining Area"));

    const Json *tables = R::array(json, "tables");
    if (auto count = R::integerParsed(R::get(json, "tables_count")))
        a.tablesCount = *count;
    else
        a.tablesCount = tables ? qint64(tables->size()) : 0;

    qint64 seats = 0;
    if (tables) {
        for (const Json &table : *tables) {
            if (!table.is_object())
                continue;
            if (const Json *capacity = R::get(table, "seating_capacity"))
                seats += R::integerParsed(capacity).value_or(4);
        }
    }
    if (seats < 1)
        seats = a.tablesCount > 0 ? a.tablesCount * 4 : 4;
    a.totalCapacity = seats;

    const Json *status = R::get(json, "status");
    a.isActive = !status || (status->is_string() && status->get_ref<const std::string &>() == "active")
        || R::isNumberEqual(status, 1) || R::isTrue(status);
    return a;
}

Json RestaurantArea::toJson() const
{
    Json out = Json::object();
    out["id"] = R::toStdString(id);
    out["area_name"] = R::toStdString(areaName);
    out["description"] = R::toStdString(description);
    out["tables_count"] = std::int64_t(tablesCount);
    out["total_capacity"] = std::int64_t(totalCapacity);
    out["is_active"] = isActive;
    return out;
}

RestaurantReservation RestaurantReservation::fromJson(const Json &json)
{
    RestaurantReservation r;
    const Json *customer = R::object(json, "customer");
    const Json *table = R::object(json, "table");

    r.id = R::text(R::get(json, "id"), QString());

    QString name = customer ? R::text(R::get(*customer, "name"), QString()) : QString();
    if (name.isEmpty())
        name = R::text(R::first(json, {"guest_name", "customer_name"}), QStringLiteral("Guest"));
    r.customerName = name;

    QString phone = customer ? R::text(R::get(*customer, "phone"), QString()) : QString();
    if (phone.isEmpty())
        phone = R::text(R::first(json, {"guest_phone", "customer_phone"}), QString());
    r.customerPhone = phone;

    r.customerEmail = R::text(R::get(customer, "email"));
    if (!r.customerEmail)
        r.customerEmail = R::text(R::first(json, {"guest_email", "customer_email"}));
    r.phoneCode = R::text(R::get(customer, "phone_code"));
    if (!r.phoneCode)
        r.phoneCode = R::text(R::get(json, "phone_code"));

    r.partySize = R::integerParsed(R::first(json, {"party_size", "guest_count"})).value_or(1);

    if (auto when = R::dateTime(R::first(json, {"reservation_date_time", "date_time", "date"})))
        r.reservationDateTime = when->timeSpec() == Qt::LocalTime ? *when : when->toLocalTime();
    else
        r.reservationDateTime = Clock::now();

    r.formattedDate = R::text(R::get(json, "formatted_date"));
    r.formattedTime = R::text(R::get(json, "formatted_time"));

    if (const Json *code = R::get(json, "table_code"))
        r.tableCode = R::textForm(*code);
    else if (const Json *code2 = R::get(table, "table_code"))
        r.tableCode = R::textForm(*code2);
    else
        r.tableCode = R::text(R::get(json, "table_number"));

    r.tableId = rawValue(R::get(json, "table_id"));
    if (!r.tableId)
        r.tableId = rawValue(R::get(table, "id"));
    r.customerId = rawValue(R::get(json, "customer_id"));
    if (!r.customerId)
        r.customerId = rawValue(R::get(customer, "id"));

    if (const Json *area = table ? R::object(*table, "area") : nullptr; area && R::get(*area, "area_name"))
        r.areaName = R::text(R::get(*area, "area_name"));
    else
        r.areaName = R::text(R::get(table, "area_name"));

    r.slotType = R::text(R::first(json, {"reservation_slot_type", "slot_type"}), QStringLiteral("Dinner"));
    r.specialRequests = R::text(R::get(json, "special_requests"));
    r.status = R::text(R::first(json, {"reservation_status", "status"}), QStringLiteral("Confirmed"));
    return r;
}

Json RestaurantReservation::toJson() const
{
    Json out = Json::object();
    if (tableId)
        out["table_id"] = tableId->json();
    if (customerId)
        out["customer_id"] = customerId->json();
    out["customer_name"] = R::toStdString(customerName);
    out["customer_phone"] = R::toStdString(customerPhone);
    if (customerEmail && !customerEmail->isEmpty())
        out["customer_email"] = R::toStdString(*customerEmail);
    if (phoneCode && !phoneCode->isEmpty())
        out["phone_code"] = R::toStdString(*phoneCode);
    out["party_size"] = std::int64_t(partySize);
    out["slot_type"] = R::toStdString(slotType);
    const QDateTime local = reservationDateTime.toLocalTime();
    out["date"] = R::toStdString(local.date().toString(QStringLiteral("yyyy-MM-dd")));
    out["time"] = R::toStdString(local.time().toString(QStringLiteral("HH:mm")) + QStringLiteral(":00"));
    if (specialRequests && !specialRequests->isEmpty())
        out["special_requests"] = R::toStdString(*specialRequests);
    out["reservation_status"] = R::toStdString(status);
    return out;
}

RestaurantReservation RestaurantReservation::copyWith(const Changes &changes) const
{
    RestaurantReservation copy = *this;
    if (changes.tableId)
        copy.tableId = changes.tableId;
    if (changes.tableCode)
        copy.tableCode = changes.tableCode;
    return copy;
}

RestaurantWaiterRequest RestaurantWaiterRequest::fromJson(const Json &json)
{
    RestaurantWaiterRequest w;
    const Json *table = R::object(json, "table");
    w.id = R::text(R::get(json, "id"), QString());

    QString code;
    if (const Json *c = R::first(json, {"table_code", "table_number", "table_name"}))
        code = R::textForm(*c);
    else if (const Json *t = R::get(json, "table"); t && !t->is_object())
        code = R::textForm(*t);
    if (code.isEmpty() && table)
        code = R::text(R::first(*table, {"table_code", "table_number"}), QString());
    w.tableCode = code.isEmpty() ? QStringLiteral("Table") : code;

    QString area = R::text(R::first(json, {"area_name", "area"}), QString());
    if (area.isEmpty() && table) {
        if (const Json *tableArea = R::object(*table, "area"))
            area = R::text(R::get(*tableArea, "area_name"), QString());
    }
    w.areaName = area.isEmpty() ? QStringLiteral("Main Dining Hall") : area;

    w.tableAvailability =
        R::text(R::first(json, {"available_status", "table_availability"}), QStringLiteral("running"));
    w.assignedWaiter = R::text(R::first(json, {"assigned_waiter", "waiter_name"}));

    if (const Json *has = R::get(json, "has_active_order")) {
        if (!has->is_boolean())
            throw ModelReadError("\"has_active_order\" is not a boolean");
        w.hasActiveOrder = has->get<bool>();
    } else {
        w.hasActiveOrder = R::get(json, "active_order") != nullptr;
    }

    const Json *activeOrder = R::object(json, "active_order");
    bool totalFromActiveOrder = false;
    if (const Json *orderTotal = R::get(json, "order_total")) {
        w.orderTotal = R::decimal(orderTotal);
    } else if (const Json *total = R::get(json, "total")) {
        w.orderTotal = R::decimal(total);
    } else if (activeOrder) {
        w.orderTotal = R::decimal(R::get(*activeOrder, "total"));
        totalFromActiveOrder = true;
    }

    w.requestType = R::text(R::first(json, {"request_type", "type"}), QStringLiteral("Call Waiter"));
    const Json *when = R::get(json, "requested_at");
    if (!when)
        when = R::get(json, "created_at");
    w.requestedAt = R::dateTimeOrNow(when);

    const QString status = lowerText(json, "status");
    w.isResolved = R::isTrue(R::get(json, "is_resolved")) || status == u"resolved" || status == u"completed"
        || status == u"attended";

    w.tableId = rawValue(R::get(json, "table_id"));
    w.orderId = rawValue(R::get(json, "order_id"));
    if (!w.orderId && totalFromActiveOrder)
        w.orderId = rawValue(R::get(*activeOrder, "id"));
    return w;
}

// ---------------------------------------------------------------------------
// Staff, roles, permissions
// ---------------------------------------------------------------------------

namespace {

QString staffRoleLabel(const Json &json)
{
    if (auto t = R::nonEmptyText(R::get(json, "role_display_name")))
        return *t;
    if (auto t = R::nonEmptyText(R::get(json, "role_name")))
        return *t;
    if (const Json *roles = R::array(json, "roles"); roles && !roles->empty()) {
        const Json &firstRole = roles->front();
        if (firstRole.is_object())
            return R::text(R::first(firstRole, {"display_name", "name"}), QStringLiteral("Staff"));
        if (firstRole.is_null())
            return QStringLiteral("Staff");
        return R::textForm(firstRole);
    }
    if (const Json *role = R::object(json, "role")) {
        if (const Json *display = R::get(*role, "display_name"))
            return R::textForm(*display);
        if (const Json *name = R::get(*role, "name"))
            return R::textForm(*name);
    }
    if (auto t = R::nonEmptyText(R::get(json, "role")))
        return *t;
    if (const Json *designation = R::get(json, "designation"))
        return R::textForm(*designation);
    if (const Json *position = R::get(json, "position"))
        return R::textForm(*position);
    return QStringLiteral("Staff");
}

// The stored word of the role: "role" as text, or the name of the role
// object or of the first of "roles"; else "role_name".
QString staffRoleWord(const Json &json)
{
    if (auto t = R::nonEmptyText(R::get(json, "role")))
        return *t;
    if (const Json *role = R::object(json, "role"))
        if (auto t = R::nonEmptyText(R::get(*role, "name")))
            return *t;
    if (const Json *roles = R::array(json, "roles"); roles && !roles->empty()) {
        const Json &firstRole = roles->front();
        if (firstRole.is_object()) {
            if (auto t = R::nonEmptyText(R::get(firstRole, "name")))
                return *t;
        } else if (firstRole.is_string()) {
            return R::textForm(firstRole);
        }
    }
    return R::nonEmptyText(R::get(json, "role_name")).value_or(QString());
}

} // namespace

RestaurantStaff RestaurantStaff::fromJson(const Json &json)
{
    RestaurantStaff s;
    s.id = R::text(R::get(json, "id"), QString());
    s.name = R::text(R::first(json, {"name", "full_name"}), QString());
    s.roleName = RestaurantRole::cleanRoleName(staffRoleLabel(json));
    s.roleWord = staffRoleWord(json);
    s.phoneNumber = R::text(R::first(json, {"phone_number", "phone", "mobile"}), QString());
    s.phoneCode = R::text(R::first(json, {"phone_code", "country_code"}), QStringLiteral("+91"));
    s.email = R::text(R::get(json, "email"), QString());
    const Json *available = R::get(json, "is_available");
    const Json *status = R::get(json, "status");
    const bool statusSaysAvailable = status && status->is_string()
        && (status->get_ref<const std::string &>() == "active" || status->get_ref<const std::string &>() == "available");
    s.isAvailable = R::isTrue(available) || statusSaysAvailable || !available;
    s.shift = R::text(R::first(json, {"shift", "shift_type"}), QString());
    s.isSelf = R::isTrue(R::get(json, "is_self"));
    s.canChangeRole = !R::isFalse(R::get(json, "can_change_role"));
    return s;
}

RestaurantRole::RestaurantRole(qint64 id_, bool isDefault_, QString name_, QList<qint64> assignedPermissionIds_,
                               std::optional<QString> internalName_)
    : id(id_), rawName(std::move(name_)), internalName(std::move(internalName_)), isDefault(isDefault_),
      assignedPermissionIds(std::move(assignedPermissionIds_))
{
}

RestaurantRole RestaurantRole::fromJson(const Json &json)
{
    RestaurantRole r;
    r.id = R::integerParsed(R::get(json, "id")).value_or(0);
    const QString display = R::text(R::get(json, "display_name"), QString());
    const QString name = R::text(R::get(json, "name"), QString());
    r.rawName = cleanRoleName(display.isEmpty() ? name : display);
    r.internalName = name.isEmpty() ? cleanRoleName(display) : name;
    r.isDefault = R::isTrue(R::get(json, "is_default"));
    if (const Json *assigned = R::array(json, "assigned_permission_ids")) {
        for (const Json &element : *assigned) {
            const qint64 value = R::integerParsed(&element).value_or(0);
            if (value > 0)
                r.assignedPermissionIds.append(value);
        }
    } else if (const Json *permissions = R::array(json, "permissions")) {
        for (const Json &element : *permissions) {
            const Json *idValue = element.is_object() ? R::get(element, "id") : &element;
            const qint64 value = R::integerParsed(idValue).value_or(0);
            if (value > 0)
                r.assignedPermissionIds.append(value);
        }
    }
    return r;
}

QString RestaurantRole::name() const { return cleanRoleName(rawName); }
QString RestaurantRole::displayName() const { return cleanRoleName(rawName); }

bool RestaurantRole::hasPermission(qint64 permissionId) const
{
    return assignedPermissionIds.contains(permissionId);
}

QString RestaurantRole::cleanRoleName(const QString &text)
{
    if (text.isEmpty())
        return text;
    static const QRegularExpression numericSuffix(QStringLiteral("(_[0-9]+)+$"));
    QString t = text.trimmed();
    t.remove(numericSuffix);
    t.replace(u'_', u' ');
    t = t.simplified();
    if (t.isEmpty())
        return text;
    QStringList words = t.split(u' ');
    for (auto &word : words) {
        if (!word.isEmpty())
            word[0] = word[0].toUpper();
    }
    return words.join(u' ');
}

RestaurantPermission RestaurantPermission::fromJson(const Json &json)
{
    RestaurantPermission p;
    p.id = R::integerParsed(R::get(json, "id")).value_or(0);
    p.rawName = R::text(R::get(json, "name"), QString());
    p.guardName = R::text(R::get(json, "guard_name"), QStringLiteral("web"));
    p.group = R::text(R::get(json, "group"));
    p.moduleId = R::integerParsed(R::get(json, "module_id"));
    p.isAssigned = R::isTrue(R::get(json, "is_assigned")) || R::isTrue(R::get(json, "assigned"));
    return p;
}

QString RestaurantPermission::name() const { return cleanPermissionName(rawName); }

QString RestaurantPermission::cleanPermissionName(const QString &text) { return RestaurantRole::cleanRoleName(text); }

QString RestaurantPermission::resolvedGroup() const
{
    if (group && !group->isEmpty())
        return cleanPermissionName(*group).toUpper();
    static const std::pair<const char16_t *, const char16_t *> keywords[] = {
        {u"menu item", u"MENU ITEM"},     {u"menu", u"MENU"},       {u"order", u"ORDER"},
        {u"table", u"TABLE"},             {u"area", u"AREA"},       {u"staff", u"STAFF"},
        {u"customer", u"CUSTOMER"},       {u"reservation", u"RESERVATION"},
        {u"expense", u"EXPENSE"},         {u"report", u"REPORT"},   {u"setting", u"SETTINGS"},
        {u"kot", u"KOT"},                 {u"delivery", u"DELIVERY"}, {u"payment", u"PAYMENT"},
    };
    const QString lower = name().toLower();
    for (const auto &[keyword, label] : keywords) {
        if (lower.contains(QStringView(keyword)))
            return QString::fromUtf16(label);
    }
    return QStringLiteral("OTHER");
}

// ---------------------------------------------------------------------------
// Customers and delivery executives
// ---------------------------------------------------------------------------

CustomerOrder CustomerOrder::fromJson(const Json &json)
{
    CustomerOrder c;
    c.id = R::integerParsed(R::get(json, "id")).value_or(0);
    c.orderNumber = R::text(R::first(json, {"order_number", "id"}), QString());
    if (const Json *formatted = R::first(json, {"show_formatted_order_number", "formatted_order_number"}))
        c.formattedOrderNumber = R::textForm(*formatted);
    else
        c.formattedOrderNumber = QStringLiteral("Order #") + c.orderNumber;
    c.dateTime = R::text(R::first(json, {"date_time", "created_at"}), QString());
    c.formattedDateTime = R::text(R::get(json, "formatted_date_time"), QString());
    c.status = R::text(R::get(json, "status"), QString());
    c.orderStatus = R::text(R::get(json, "order_status"), QString());
    c.total = R::decimal(R::get(json, "total"), 0);
    if (const Json *formatted = R::get(json, "formatted_total"))
        c.formattedTotal = R::textForm(*formatted);
    else
        c.formattedTotal = Money::amount(c.total);
    c.itemsCount = R::integerParsed(R::get(json, "items_count")).value_or(0);
    if (const Json *code = R::get(json, "table_code"))
        c.tableCode = R::textForm(*code);
    else if (const Json *table = R::object(json, "table"))
        c.tableCode = R::text(R::get(*table, "table_code"));
    if (const Json *waiter = R::get(json, "waiter_name"))
        c.waiterName = R::textForm(*waiter);
    else if (const Json *waiterObject = R::object(json, "waiter"))
        c.waiterName = R::text(R::get(*waiterObject, "name"));
    c.orderType = R::text(R::get(json, "order_type"), QStringLiteral("dine_in"));
    c.placedVia = R::text(R::get(json, "placed_via"), QStringLiteral("pos"));
    return c;
}

RestaurantCustomer RestaurantCustomer::fromJson(const Json &json)
{
    RestaurantCustomer c;
    c.id = R::text(R::get(json, "id"), QString());
    c.name = R::text(R::first(json, {"name", "customer_name"}), QString());
    c.phone = R::text(R::first(json, {"phone", "mobile", "phone_number"}), QString());
    c.phoneCode = R::text(R::get(json, "phone_code"), QString()).trimmed();
    c.email = R::text(R::get(json, "email"), QString());
    if (const Json *orders = R::array(json, "orders")) {
        for (const Json &element : *orders) {
            if (element.is_object())
                c.orders.append(CustomerOrder::fromJson(element));
        }
    }
    if (const Json *total = R::first(json, {"total_orders", "orders_count"}))
        c.totalOrders = R::integerParsed(total).value_or(0);
    else
        c.totalOrders = c.orders.size();
    c.totalSpent = R::decimal(R::first(json, {"total_spent", "total_spend", "total_amount"}), 0);
    if (const Json *formatted = R::get(json, "formatted_total_spent"))
        c.formattedTotalSpent = R::textForm(*formatted);
    else
        c.formattedTotalSpent = Money::amount(c.totalSpent);
    c.deliveryAddress = R::text(R::first(json, {"delivery_address", "address"}), QString());
    return c;
}

RestaurantDeliveryExecutive RestaurantDeliveryExecutive::fromJson(const Json &json)
{
    RestaurantDeliveryExecutive d;
    d.id = R::text(R::get(json, "id"), QString());
    d.name = R::text(R::first(json, {"name", "memberName"}), QString());
    d.phone = R::text(R::first(json, {"phone", "memberPhone"}), QString());
    if (const Json *code = R::first(json, {"phone_code", "phoneCode"})) {
        const QString text = R::textForm(*code);
        d.rawPhoneCode = text.startsWith(u'+') ? text : u'+' + text;
    }
    d.vehicleNumber = R::text(R::first(json, {"vehicle_number", "vehicleNumber"}), QString());
    d.ordersCount = R::integerParsed(R::get(json, "orders_count")).value_or(0);
    d.status = R::text(R::get(json, "status"), QStringLiteral("available"));
    return d;
}

QString RestaurantDeliveryExecutive::phoneCode() const
{
    if (rawPhoneCode.isEmpty())
        return QStringLiteral("+91");
    if (rawPhoneCode.startsWith(u'+'))
        return rawPhoneCode;
    return u'+' + rawPhoneCode;
}

Json RestaurantDeliveryExecutive::toJson() const
{
    Json out = Json::object();
    out["name"] = R::toStdString(name);
    out["phone_code"] = R::toStdString(QString(phoneCode()).remove(u'+'));
    out["phone"] = R::toStdString(phone);
    out["status"] = R::toStdString(status);
    return out;
}

// ---------------------------------------------------------------------------
// Money, settings, audit
// ---------------------------------------------------------------------------

RestaurantPayment RestaurantPayment::fromJson(const Json &json)
{
    RestaurantPayment p;
    const Json *order = R::object(json, "order");
    if (order)
        p.orderId = R::integerParsed(R::get(*order, "id"));
    if (!p.orderId)
        p.orderId = R::integerParsed(R::get(json, "order_id"));

    QString number = order ? R::text(R::get(*order, "order_number"), QString()) : QString();
    if (number.isEmpty())
        number = R::text(R::get(json, "order_number"), QString());
    if (number.isEmpty())
        number = u'#' + R::text(R::first(json, {"order_id", "id"}), QString());
    p.orderNumber = number;

    p.amount = R::decimal(R::get(json, "amount"), 0);
    p.paymentMethod = R::text(R::get(json, "payment_method"), QStringLiteral("cash"));
    p.createdAt = R::dateTimeOrNow(R::get(json, "created_at"));
    p.transactionId = R::text(R::get(json, "transaction_id"));
    return p;
}

RestaurantDuePaymentRecord RestaurantDuePaymentRecord::fromJson(const Json &json)
{
    RestaurantDuePaymentRecord d;
    const Json *order = R::object(json, "order");
    const Json *customer = order ? R::object(*order, "customer") : nullptr;

    if (const Json *restaurant = R::get(json, "restaurant_id"))
        d.restaurantId = R::textForm(*restaurant);
    else
        d.restaurantId = R::text(R::get(order, "restaurant_id"), QString());
    d.orderId = R::text(R::get(json, "order_id"), QString());
    if (const Json *name = R::get(customer, "name"))
        d.customerName = R::textForm(*name).trimmed();
    d.customerPhone = R::text(R::first(customer, {"phone", "mobile"}), QString()).trimmed();
    if (const Json *number = R::get(order, "order_number"))
        d.orderNumber = R::identifierText(*number);
    else
        d.orderNumber = u'#' + R::text(R::first(json, {"order_id", "id"}), QString());

    d.amount = R::decimal(R::get(json, "amount"), 0);
    if (const Json *total = R::first(order, {"total", "grand_total", "sub_total"})) {
        if (total->is_number())
            d.totalAmount = R::decimal(total, 0);
        else
            d.totalAmount = R::parseDecimal(R::textForm(*total)).value_or(d.amount);
    }
    d.amountPaid = R::decimal(R::get(order, "amount_paid"), 0);
    d.createdAt = R::dateTimeOrNow(R::get(json, "created_at"));
    d.status = R::text(R::get(json, "status"), QString());

    const QString status = d.status.toLower();
    const QString orderStatus = R::text(R::get(order, "status"), QString()).toLower();
    const QString paymentStatus = R::text(R::get(order, "payment_status"), QString()).toLower();
    d.isPaid = status == u"paid" || status == u"settled" || orderStatus == u"paid"
        || R::flag(R::get(order, "is_paid")) || paymentStatus == u"1" || paymentStatus == u"paid"
        || (d.totalAmount > 0 && d.amountPaid >= d.totalAmount) || d.amount <= 0;
    return d;
}

bool RestaurantDuePaymentRecord::isOverdue() const
{
    // A bill put on account today is due today, not late: it is overdue from
    // the next day on.
    if (isPaid)
        return false;
    return createdAt.toLocalTime().date() < Clock::now().toLocalTime().date();
}

qint64 RestaurantDuePaymentRecord::dueDaysRelative() const
{
    const qint64 msecs = createdAt.msecsTo(Clock::now());
    return msecs / 86'400'000; // truncates toward zero
}

double RestaurantDuePaymentRecord::paidPercent() const
{
    if (totalAmount <= 0)
        return 0;
    return std::clamp(amountPaid / totalAmount, 0.0, 1.0);
}

namespace {
std::string isoDatePart(const QDateTime &when)
{
    return R::toStdString(when.date().toString(QStringLiteral("yyyy-MM-dd")));
}
} // namespace

RestaurantExpense RestaurantExpense::fromJson(const Json &json)
{
    RestaurantExpense e;
    e.id = R::text(R::get(json, "id"), QString());
    e.expenseTitle = R::text(R::first(json, {"expense_title", "title"}), QString());
    if (const Json *category = R::object(json, "category")) {
        e.categoryName = R::text(R::get(*category, "name"), QString());
        e.categoryDescription = R::text(R::get(*category, "description"));
        e.expenseCategoryId = R::integerParsed(R::get(*category, "id"));
    } else {
        e.categoryName = R::text(R::get(json, "category"), QString());
    }
    if (!e.expenseCategoryId)
        e.expenseCategoryId = R::integerParsed(R::get(json, "expense_category_id"));
    e.amount = R::decimal(R::get(json, "amount"), 0);
    e.expenseDate = R::dateTimeOrNow(R::first(json, {"expense_date", "date"}));
    e.paidTo = R::text(R::first(json, {"paid_to", "paidTo"}), QString());
    e.paymentMethod = R::text(R::first(json, {"payment_method", "paymentMode"}), QStringLiteral("Cash"));
    if (const Json *status = R::get(json, "payment_status"))
        e.paymentStatus = R::textForm(*status).toLower();
    e.paymentDate = R::dateTime(R::get(json, "payment_date"));
    e.paymentDueDate = R::dateTime(R::get(json, "payment_due_date"));
    e.description = R::text(R::get(json, "description"));
    e.receiptUrl = R::text(R::first(json, {"expense_receipt_url", "receipt_path", "receiptUrl"}));
    return e;
}

Json RestaurantExpense::toJson() const
{
    Json out = Json::object();
    out["expense_title"] = R::toStdString(expenseTitle);
    if (expenseCategoryId)
        out["expense_category_id"] = std::int64_t(*expenseCategoryId);
    out["amount"] = amount;
    out["expense_date"] = isoDatePart(expenseDate);
    out["payment_status"] = R::toStdString(paymentStatus);
    if (paymentDate)
        out["payment_date"] = isoDatePart(*paymentDate);
    if (paymentDueDate)
        out["payment_due_date"] = isoDatePart(*paymentDueDate);
    out["payment_method"] = R::toStdString(paymentMethod);
    if (description && !description->isEmpty())
        out["description"] = R::toStdString(*description);
    return out;
}

RestaurantExpenseCategoryRecord RestaurantExpenseCategoryRecord::fromJson(const Json &json)
{
    RestaurantExpenseCategoryRecord c;
    c.id = R::text(R::get(json, "id"), QString());
    c.name = R::text(R::get(json, "name"), QString());
    c.description = R::text(R::get(json, "description"));
    c.isActive = R::flag(R::get(json, "is_active"));
    c.createdAt = R::dateTime(R::get(json, "created_at"));
    return c;
}

Json RestaurantExpenseCategoryRecord::toJson() const
{
    Json out = Json::object();
    out["name"] = R::toStdString(name);
    if (description && !description->isEmpty())
        out["description"] = R::toStdString(*description);
    out["is_active"] = isActive;
    return out;
}

RestaurantSettingsData RestaurantSettingsData::fromJson(const Json &json)
{
    RestaurantSettingsData s;
    const Json *restaurant = R::object(json, "restaurant");
    if (!restaurant)
        restaurant = &json;
    const Json *currency = R::object(*restaurant, "currency");

    s.name = R::text(R::get(*restaurant, "name"), QString());
    s.email = R::text(R::get(*restaurant, "email"), QString());
    s.phoneNumber = R::text(R::get(*restaurant, "phone_number"), QString());
    s.address = R::text(R::get(*restaurant, "address"), QString());
    s.upiId = R::text(R::get(*restaurant, "upi_id"), QString());
    s.logoUrl = R::text(R::get(*restaurant, "logo_url"), QString());
    s.themeHex = R::text(R::get(*restaurant, "theme_hex"), QString());
    s.customerSiteUrl = R::text(R::get(*restaurant, "customer_site_url"), QString());
    s.isActive = R::flag(R::get(*restaurant, "is_active"));
    s.approvalStatus = R::text(R::get(*restaurant, "approval_status"), QString());
    s.currencyCode = R::text(R::get(currency, "currency_code"), QStringLiteral("INR"));
    s.currencySymbol = R::text(R::get(currency, "currency_symbol"), QStringLiteral("₹"));

    const Json *taxes = R::get(json, "taxes");
    if (!taxes)
        taxes = R::get(*restaurant, "taxes");
    if (taxes && taxes->is_array()) {
        for (const Json &element : *taxes)
            s.taxes.append(RestaurantTaxRecord::fromJson(R::requireObject(element, "taxes")));
    }
    return s;
}

RestaurantInvoiceTemplate RestaurantInvoiceTemplate::fromJson(const Json &json)
{
    RestaurantInvoiceTemplate t;
    t.id = R::text(R::get(json, "id"), QString());
    t.name = R::text(R::get(json, "name"), QString());
    t.imageUrl = R::text(R::get(json, "image_url"), QString());
    t.isSelected = R::isTrue(R::get(json, "is_selected"));
    return t;
}

RestaurantInvoiceTemplate RestaurantInvoiceTemplate::copyWith(bool selected) const
{
    return RestaurantInvoiceTemplate{.id = id, .name = name, .imageUrl = imageUrl, .isSelected = selected};
}

RestaurantInvoiceTemplatesResponse RestaurantInvoiceTemplatesResponse::fromJson(const Json &json)
{
    RestaurantInvoiceTemplatesResponse r;
    r.activeTemplateId = R::text(R::get(json, "active_template_id"), QString());
    r.data = readRecordList<RestaurantInvoiceTemplate>(json, "data");
    return r;
}

QDateTime RestaurantCancelledOrderRecord::orderDate() const
{
    if (orderedAt)
        return *orderedAt;
    return cancelledAt.addSecs(-1500);
}

} // namespace dinevo
