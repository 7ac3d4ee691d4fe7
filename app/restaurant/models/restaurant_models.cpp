// The records of restaurant_models.h, each read from the backend's JSON and
// written back where it is sent: here the enumerations, taxes, menu items and
// cart lines; orders and KOTs in restaurant_order_models.cpp, the dining floor
// in restaurant_floor_models.cpp, staff, roles, customers and delivery
// executives in restaurant_people_models.cpp, and money, settings and audit
// records in restaurant_money_models.cpp.
#include "restaurant/models/restaurant_models.h"

#include "restaurant/models/json_reader.h"
#include "restaurant/models/restaurant_models_reading.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace dinevo {

using R = JsonReader;

// ---------------------------------------------------------------------------
// Enumerations
// ---------------------------------------------------------------------------

namespace {

// The array size is deduced from the argument, so each table is checked against its own length. A
// value outside the table, including a negative one that turns into a huge index, gives an empty
// string.
template <class E, std::size_t N>
QString nameOf(E value, const char *const (&names)[N])
{
    const auto index = std::size_t(value);
    return index < N ? QString::fromLatin1(names[index]) : QString();
}

// These tables are indexed by enumerator position and must follow the declaration order in the
// header: OrderStatus::served is 2 and finds "served". Adding or moving an enumerator means
// changing the table and the matching values list below.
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

// A value outside the enumeration has an empty name, which leaves only the prefix, such as
// "OrderType.".
QString enumText(OrderType value) { return QStringLiteral("OrderType.") + enumName(value); }
QString enumText(OrderStatus value) { return QStringLiteral("OrderStatus.") + enumName(value); }
QString enumText(TableStatus value) { return QStringLiteral("TableStatus.") + enumName(value); }
QString enumText(KotStatus value) { return QStringLiteral("KotStatus.") + enumName(value); }
QString enumText(FoodType value) { return QStringLiteral("FoodType.") + enumName(value); }

QString orderTypeLabel(OrderType value)
{
    // Having no default lets compilers warn when a new order type is not handled; the return after
    // the switch covers values outside the enumeration.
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

// The list is built at the first call and lives until the program ends, so callers may hold the
// reference. It is written out by hand, like the four below, and does not pick up new enumerators
// by itself.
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

// Several backend words share a state, and both spellings of cancelled are accepted. An empty or
// unknown word becomes newKot, so such a ticket is shown as new rather than dropped.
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
    // A missing id becomes 0, while a missing restaurant id stays unset so that toJson can write
    // it as null.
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
    // Both branches are wrapped in Json because the conditional operator needs one common type for
    // a number and null.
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
    // Going through insert merges repeated names: Delivery 100, Dine In 90, Delivery 120 leaves
    // Delivery 120 first and Dine In 90 second.
    for (const auto &entry : entries)
        insert(entry.first, entry.second);
}

// Names are compared exactly, so "Pickup" and "pickup" would be two entries. The linear search
// keeps the backend's order, which a sorted map would lose.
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

// An unset result means the name is not listed, which callers can tell apart from a listed price
// of 0.
std::optional<double> OrderTypePriceMap::value(const QString &name) const
{
    for (const auto &entry : _entries) {
        if (entry.first == name)
            return entry.second;
    }
    return std::nullopt;
}

// Only the member defaults apply, so menuIds is empty although menuId is "menu_main". The full
// constructor with default options derives a list holding "menu_main" instead.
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
    // A given list is taken as it is, even when empty. Otherwise menuId supplies it, with "" and
    // "0" meaning no menu. The member is read here because options.menuId has already been moved
    // from.
    if (options.menuIds)
        menuIds = std::move(*options.menuIds);
    else if (menuId.isEmpty() || menuId == u"0")
        menuIds = {};
    else
        menuIds = QStringList{menuId};
}

// Looks for a positive price under the order type's name, then takes the base price, then the
// lowest price effectivePrice can find. Prices of 0 or less count as not set.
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
            // The backend may list takeaway under either name; when both are present, Pickup
            // decides.
            wanted = orderTypePrices->contains(QStringLiteral("Pickup")) ? QStringLiteral("Pickup")
                                                                          : QStringLiteral("Takeaway");
            break;
        }
        const QString wantedLower = wanted.toLower();
        // Names are matched without regard to case. A Delivery entry of 0 on an item priced 200 is
        // passed over, and the result is 200.
        for (const auto &entry : *orderTypePrices) {
            if (entry.first.toLower() == wantedLower && entry.second > 0)
                return entry.second;
        }
    }
    if (price > 0)
        return price;
    return effectivePrice();
}

// Gives one price without an order type: the base price, else the lowest positive variation, else
// the lowest positive order-type price, else 0. With a base price of 0 and variations of 120, 80
// and 0 the result is 80.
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
    // Reached only when no variation had a positive price, so the search for the lowest starts
    // again from nothing.
    if (orderTypePrices) {
        for (const auto &entry : *orderTypePrices) {
            if (entry.second > 0 && (!least || entry.second < *least))
                least = entry.second;
        }
    }
    return least.value_or(0.0);
}

// The word "all" must match exactly, before any trimming or lower-casing. Other ids are compared
// trimmed and in lower case, first with the item's main menu and then with its list.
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

// A chosen variation replaces the item's price completely, even at 0, and the order type then has
// no effect. A variation of 150 with modifiers of 20 and 10 gives 180 a unit, and totalPrice gives
// 360 for two.
double RestaurantCartItem::unitPrice(OrderType orderType) const
{
    double unit = selectedVariation ? selectedVariation->price : menuItem.getPriceForOrderType(orderType);
    double extras = 0.0;
    for (const auto &modifier : modifiers)
        extras += modifier.price;
    return unit + extras;
}

double RestaurantCartItem::totalPrice(OrderType orderType) const { return unitPrice(orderType) * double(quantity); }


// Ids are sorted so that picking the same modifiers in another order gives the same key: item 12
// with m2 and m1 gives "12_base_m1,m2". Without modifiers the key ends in an underscore,
// "12_base_". The note and quantity are not part of it, so lines differing only in those share a
// key.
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

namespace model_reading {

// A missing key gives an empty text, so callers can compare the result with status words without a
// null test. Spaces around the word are kept.
QString lowerText(const Json &json, std::string_view key)
{
    const Json *value = R::get(json, key);
    return value ? R::textForm(*value).toLower() : QString();
}

// The line's own variation_name wins over the nested menu_item_variation. An unset result means
// neither place names a variation.
std::optional<QString> variationNameOf(const Json &line)
{
    if (const Json *name = R::get(line, "variation_name"))
        return R::textForm(*name);
    if (const Json *variation = R::object(line, "menu_item_variation"))
        return R::text(R::get(*variation, "variation_name"));
    return std::nullopt;
}

} // namespace model_reading

} // namespace dinevo
