/*
 * Reads dishes, menus, tables, taxes, customers and related records from the backend's JSON and
 * converts several of them to the shared Restaurant types. The fromJson functions pull fields
 * through JsonReader, putting a default or an unset optional where nothing usable is found, and
 * hand nested lists to readRecordList. The conversions work from the stored fields and do not go
 * back to the JSON. Dishes take the longest path: PosItem::fromJson gathers ids, prices and the
 * picture, and toRestaurantMenuItem later settles the category, preparation time and price from
 * what was gathered and from the caller's fallbacks.
 */
#include "restaurant/models/restaurant_pos_models.h"

#include "platform/app_settings.h"
#include "restaurant/models/json_reader.h"
#include "restaurant/models/record_list_reader.h"

#include <nlohmann/json.hpp>

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace dinevo {

using R = JsonReader;

namespace {

// A missing or unreadable id becomes 0, so in these records 0 cannot be told apart from having no
// id.
qint64 idOf(const Json &json) { return R::integerOrParsed(R::get(json, "id")).value_or(0); }

// Keeps the order of first appearance, which matters for menu ids: the first one collected can
// become the dish's menuId.
void appendUnique(QList<qint64> &list, qint64 value)
{
    if (!list.contains(value))
        list.append(value);
}

} // namespace

// ---------------------------------------------------------------------------

PosVariation PosVariation::fromJson(const Json &json)
{
    PosVariation v;
    v.id = idOf(json);
    if (const Json *name = R::first(json, {"variation", "variation_name", "name", "title"})) {
        const QString text = R::textForm(*name).trimmed();
        // The word "null" sent as text, in any letter case, counts as no name, and so does blank
        // text. variationName then keeps its initial value.
        if (!text.isEmpty() && text.toLower() != u"null")
            v.variationName = text;
    }
    v.price = R::amount(R::get(json, "price")).value_or(0);
    return v;
}

RestaurantMenuItemVariation PosVariation::toRestaurantVariation() const
{
    // Values are set by position, so they must stay in the order in which the target type declares
    // its members. The same holds for the modifier item below.
    return RestaurantMenuItemVariation{QString::number(id), variationName, price};
}

PosModifierOption PosModifierOption::fromJson(const Json &json)
{
    PosModifierOption o;
    o.id = idOf(json);
    o.name = R::text(R::get(json, "name"), QString());
    o.price = R::amount(R::get(json, "price")).value_or(0);
    return o;
}

RestaurantModifierItem PosModifierOption::toRestaurantModifierItem() const
{
    return RestaurantModifierItem{QString::number(id), name, price};
}

PosModifierGroup PosModifierGroup::fromJson(const Json &json)
{
    PosModifierGroup g;
    g.id = idOf(json);
    g.title = R::text(R::get(json, "title"), QString());
    g.options = readRecordList<PosModifierOption>(json, "options");
    return g;
}

// No rules about required or multiple choices are read in fromJson, so a converted group is
// optional and open to several choices, with a fixed description.
RestaurantModifierGroup PosModifierGroup::toRestaurantModifierGroup() const
{
    RestaurantModifierGroup g;
    g.name = title;
    g.description = QStringLiteral("Modifiers");
    g.isRequired = false;
    g.allowMultiple = true;
    g.options.reserve(options.size());
    for (const auto &option : options)
        g.options.append(option.toRestaurantModifierItem());
    return g;
}

PosOrderTypePrice PosOrderTypePrice::fromJson(const Json &json)
{
    PosOrderTypePrice p;
    // Both the id and the name may stay unset here; toRestaurantMenuItem makes up a name from the
    // id when the name is missing.
    p.orderTypeId = R::integerOrParsed(R::get(json, "order_type_id"));
    p.orderTypeName = R::text(R::get(json, "order_type_name"));
    p.price = R::amount(R::get(json, "price")).value_or(0);
    return p;
}

// ---------------------------------------------------------------------------

namespace {

// Looks for the category name in the flat field, then in "category" as object or text, then in
// "item_category". No result lets toRestaurantMenuItem use the caller's fallback name.
std::optional<QString> categoryNameOf(const Json &json)
{
    if (auto name = R::nonEmptyText(R::get(json, "category_name")))
        return name;
    if (const Json *category = R::get(json, "category")) {
        // An object here ends the search whatever it holds, so "item_category" is not consulted
        // after it. A "category" of another kind, such as a bare number or an empty string, lets
        // the search go on.
        if (category->is_object())
            return R::text(R::first(*category, {"category_name", "name"}));
        if (category->is_string() && !category->get_ref<const std::string &>().empty())
            return R::textForm(*category);
    }
    if (const Json *itemCategory = R::object(json, "item_category"))
        return R::text(R::first(*itemCategory, {"category_name", "name"}));
    return std::nullopt;
}

// Accepts a tax list as bare ids, as tax objects, or as rows that point to a tax, and returns the
// ids without duplicates in the order met. Elements with no readable id are skipped.
QList<qint64> taxIdsOf(const Json &json)
{
    QList<qint64> ids;
    const Json *list = R::first(json, {"taxes", "tax_ids", "item_taxes"});
    if (!list || !list->is_array())
        return ids;
    for (const Json &element : *list) {
        std::optional<qint64> id;
        if (element.is_object()) {
            // The more specific keys come first, because a row can hold an id of its own beside
            // the tax's: {"id": 90, "tax_id": 3} yields 3. The row's own id is used when neither
            // tax_id nor a nested tax id is there.
            const Json *value = R::get(element, "tax_id");
            if (!value) {
                if (const Json *tax = R::object(element, "tax"))
                    value = R::get(*tax, "id");
            }
            if (!value)
                value = R::get(element, "id");
            id = R::integerParsed(value);
        } else {
            id = R::integerParsed(&element);
        }
        if (id)
            appendUnique(ids, *id);
    }
    return ids;
}

// Whether every price the dish carries (its own, its variations', its
// modifier options' and its order-type prices) is a readable amount.
bool pricesReadableIn(const Json &json)
{
    // Needed because fromJson stores 0 for a price it cannot read, which looks just like a real 0.
    // The answer is kept in pricesReadable so the difference is not lost.
    if (R::unreadableAmount(R::get(json, "price")))
        return false;
    // A missing list, or a value that is not a list, passes, and so do elements that are not
    // objects: they carry no price to check.
    const auto elementsReadable = [](const Json *list) {
        if (!list || !list->is_array())
            return true;
        return std::none_of(list->begin(), list->end(), [](const Json &element) {
            return element.is_object() && R::unreadableAmount(R::get(element, "price"));
        });
    };
    if (!elementsReadable(R::get(json, "variations")) || !elementsReadable(R::get(json, "order_type_prices")))
        return false;
    // Modifier prices sit one level deeper, in the options of the groups, so the same check runs
    // once per group.
    if (const Json *groups = R::array(json, "modifier_groups")) {
        for (const Json &group : *groups)
            if (group.is_object() && !elementsReadable(R::get(group, "options")))
                return false;
    }
    return true;
}

// Tries the spellings in order until one yields a whole number; a value that is present but
// unreadable does not stop the search. A readable 0 does stop it. The result 0 also means nothing
// was found, and toRestaurantMenuItem replaces it with a fallback.
qint64 preparationMinutesOf(const Json &json)
{
    for (const char *key : {"preparation_time", "preparation_minutes", "prep_time", "preparationTime",
                            "preparationMinutes", "prep_time_minutes"}) {
        const Json *value = R::get(json, key);
        if (!value)
            continue;
        if (value->is_number()) {
            if (auto cut = R::numberCut(value))
                return *cut;
            continue;
        }
        const QString text = R::textForm(*value).trimmed();
        // Text is tried as a whole number first and as a decimal second, with the fraction cut
        // off, not rounded: "12.7" gives 12.
        if (auto whole = R::parseInteger(text))
            return *whole;
        if (auto real = R::parseDecimal(text)) {
            const double cut = std::trunc(*real);
            // Converting a double outside the range of qint64 is undefined in C++, so the bounds
            // stay just inside it, at about 9.22e18. A NaN fails both comparisons and the next key
            // is tried.
            if (cut >= -9.2e18 && cut <= 9.2e18)
                return qint64(cut);
        }
    }
    return 0;
}

} // namespace

PosItem PosItem::fromJson(const Json &json)
{
    PosItem item;
    item.id = idOf(json);
    item.itemName = R::text(R::first(json, {"item_name", "name"}), QString());
    if (const Json *type = R::get(json, "type"))
        item.type = R::textForm(*type); // kept as stored: a save sends the word back
    item.price = R::amount(R::get(json, "price")).value_or(0);
    item.pricesReadable = pricesReadableIn(json);
    item.description = R::text(R::get(json, "description"), QString());
    item.categoryName = categoryNameOf(json);

    // An integer in item_category_id is taken directly. Any other form, or its absence, goes to
    // the parsing read, which also accepts "category_id".
    const Json *categoryId = R::get(json, "item_category_id");
    if (categoryId && categoryId->is_number_integer())
        item.itemCategoryId = R::integerOrParsed(categoryId);
    else
        item.itemCategoryId = R::integerParsed(R::first(json, {"item_category_id", "category_id"}));

    // Menu ids are merged from three places in this order: menu_id, menu_ids, menus. Values of 0
    // or below are dropped and repeats kept once, so menu_id 4, menu_ids [4, 7] and menus [{"id":
    // 9}] give 4, 7, 9.
    const std::optional<qint64> menuIdRead = R::integerOrParsed(R::get(json, "menu_id"));
    if (menuIdRead && *menuIdRead > 0)
        item.menuIds.append(*menuIdRead);
    if (const Json *ids = R::array(json, "menu_ids")) {
        for (const Json &element : *ids) {
            const auto id = R::integerParsed(&element);
            if (id && *id > 0)
                appendUnique(item.menuIds, *id);
        }
    }
    if (const Json *menus = R::array(json, "menus")) {
        for (const Json &element : *menus) {
            std::optional<qint64> id;
            if (element.is_object()) {
                // A menu object without an id leaves the value unset and adds nothing. Elements
                // that are neither object, integer nor string are ignored in the same way.
                if (const Json *menuId = R::get(element, "id"))
                    id = R::integerParsed(menuId);
            } else if (element.is_number_integer() || element.is_string()) {
                id = R::integerParsed(&element);
            }
            if (id && *id > 0)
                appendUnique(item.menuIds, *id);
        }
    }
    // A readable menu_id is kept even when it is 0 or negative and so missing from menuIds;
    // toRestaurantMenuItem tests for that. Otherwise the first collected id stands in, which is
    // why this follows the merging.
    if (menuIdRead)
        item.menuId = menuIdRead;
    else if (!item.menuIds.isEmpty())
        item.menuId = item.menuIds.first();

    if (const Json *picture =
            R::first(json, {"item_photo_url", "image_url", "item_image_url", "image", "item_image", "photo"}))
        item.imageUrl = normalizeImageUrl(R::textForm(*picture));

    item.isAvailable = R::flag(R::get(json, "is_available"));
    // Assigned only when the field is present, so a backend that leaves it out can be told from
    // one that says no.
    if (const Json *onSite = R::get(json, "show_on_customer_site"))
        item.showOnCustomerSite = R::flag(onSite);
    item.variations = readRecordList<PosVariation>(json, "variations");
    item.modifierGroups = readRecordList<PosModifierGroup>(json, "modifier_groups");
    item.orderTypePrices = readRecordList<PosOrderTypePrice>(json, "order_type_prices");
    item.taxIds = taxIdsOf(json);
    item.preparationMinutes = preparationMinutesOf(json);
    return item;
}

// Turns a stored picture path into a full address. A bare "a.jpg" becomes the base plus
// "/user-uploads/item/a.jpg", and "user-uploads/x/a.jpg" becomes the base plus
// "/user-uploads/x/a.jpg". Empty input gives an empty string and SVG pictures give no value;
// toRestaurantMenuItem turns both into empty text.
std::optional<QString> PosItem::normalizeImageUrl(const QString &raw)
{
    if (raw.isEmpty())
        return QString();
    QString text = raw;
    // Clears leftovers of JSON escaping, so a quoted "img\/a.jpg" ends as plain img/a.jpg. This
    // must precede the prefix tests below, which a leading quote or backslash would defeat.
    text.replace(QStringLiteral("\\/"), QStringLiteral("/"));
    text.remove(u'\\');
    text = text.trimmed();
    text.remove(u'"');
    text.remove(u'\'');

    // The second test catches "food.svg" followed by more text, such as "food.svg?v=2", which the
    // test on the ending misses.
    if (text.toLower().endsWith(u".svg") || text.contains(u"food.svg"))
        return std::nullopt;

    const QString base = AppSettings::backendBaseUrl();
    const QString placeholder = QString::fromLatin1(kPlaceholderImageHost);
    if (text.contains(u"localhost") || text.contains(u"127.0.0.1") || text.contains(placeholder)) {
        // Matches scheme, host and optional port. The placeholder host is escaped so that its dots
        // match only dots, and the pattern is built once because it is static.
        static const QRegularExpression localOrigin(
            QStringLiteral("https?://(?:localhost|127\\.0\\.0\\.1|%1)(?::[0-9]+)?")
                .arg(QRegularExpression::escape(QString::fromLatin1(kPlaceholderImageHost))));
        QString out;
        qsizetype last = 0;
        auto it = localOrigin.globalMatch(text);
        while (it.hasNext()) {
            const auto match = it.next();
            out += QStringView(text).mid(last, match.capturedStart() - last);
            out += base;
            last = match.capturedEnd();
        }
        // Adds what follows the last match; without it the path after the host would be lost.
        out += QStringView(text).mid(last);
        return out;
    }
    // Addresses on other hosts are left as they are. This comes after the local-host branch, since
    // those addresses usually begin with "http" too.
    if (text.startsWith(u"http"))
        return text;
    if (text.startsWith(u'/'))
        return base + text;
    if (text.startsWith(u"user-uploads"))
        return base + u'/' + text;
    return base + QStringLiteral("/user-uploads/item/") + text;
}

FoodType PosItem::parsedFoodType() const
{
    // Case, underscores and spaces are evened out first, so "Non_Veg" and "non veg" both compare
    // as "non-veg". A dish with no type counts as veg.
    QString t = type.trimmed().toLower();
    t.replace(u'_', u'-').replace(u' ', u'-');
    if (t.isEmpty() || t == u"veg")
        return FoodType::veg;
    if (t == u"non-veg" || t == u"nonveg")
        return FoodType::nonVeg;
    if (t == u"egg")
        return FoodType::egg;
    if (t == u"drink" || t == u"beverage")
        return FoodType::drink;
    if (t == u"halal")
        return FoodType::halal;
    // A word this terminal does not list ("other", "seafood", "jain") is
    // neither vegetarian nor not; the catalogue keeps the stored word.
    return FoodType::other;
}

// Builds the shared dish record, filling gaps as it goes. Values stored on the dish win over the
// caller's fallbacks, and fixed defaults come last. The dish itself is not changed.
RestaurantMenuItem PosItem::toRestaurantMenuItem(std::optional<qint64> fallbackPreparationMinutes,
                                                 const PosItemConversionOptions &options) const
{
    RestaurantMenuItemOptions o;

    QStringList menuIdTexts;
    for (qint64 id : menuIds)
        menuIdTexts.append(QString::number(id));
    // Adds the dish's own menu if the list lacks it, as can happen when menuId was set apart from
    // menuIds. The text "0" below stands for a dish with no menu.
    if (menuId && *menuId > 0) {
        const QString own = QString::number(*menuId);
        if (!menuIdTexts.contains(own))
            menuIdTexts.append(own);
    }
    o.menuIds = menuIdTexts;
    o.menuId = menuId ? QString::number(*menuId) : QStringLiteral("0");

    OrderTypePriceMap prices;
    // Prices are keyed by order type name. An entry with no name but id 3 is filed as "Type 3";
    // one whose name is present but empty is skipped, as are prices of 0 or below.
    for (const auto &entry : orderTypePrices) {
        QString name;
        if (entry.orderTypeName)
            name = *entry.orderTypeName;
        else
            name = QStringLiteral("Type ") + (entry.orderTypeId ? QString::number(*entry.orderTypeId) : QString());
        if (!name.isEmpty() && entry.price > 0)
            prices.insert(name, entry.price);
    }
    if (!prices.isEmpty())
        o.orderTypePrices = prices;

    if (categoryName && !categoryName->isEmpty())
        o.categoryName = *categoryName;
    else if (options.fallbackCategoryName)
        o.categoryName = *options.fallbackCategoryName;
    else
        o.categoryName = QString();

    // Takes the first positive value: the dish's own, then the caller's, then 15 minutes. A stored
    // 0 with a fallback of 20 gives 20.
    if (preparationMinutes > 0)
        o.preparationMinutes = preparationMinutes;
    else if (fallbackPreparationMinutes && *fallbackPreparationMinutes > 0)
        o.preparationMinutes = *fallbackPreparationMinutes;
    else
        o.preparationMinutes = 15;

    // A dish without a positive price of its own shows its lowest positive variation price:
    // variations at 120, 80 and 0 give 80.
    double itemPrice = price;
    if (itemPrice <= 0) {
        std::optional<double> least;
        for (const auto &variation : variations) {
            if (variation.price > 0 && (!least || variation.price < *least))
                least = variation.price;
        }
        // Order type prices count only when no variation has a positive price. The map already
        // excludes values of 0 or below, so no test is needed here.
        if (!least) {
            for (const auto &entry : prices) {
                if (!least || entry.second < *least)
                    least = entry.second;
            }
        }
        // With no positive price anywhere, the stored price goes through as it is.
        if (least)
            itemPrice = *least;
    }

    o.isAvailable = isAvailable;
    o.showOnCustomerSite = showOnCustomerSite;
    o.taxIds = taxIds;
    for (const auto &variation : variations)
        o.variations.append(variation.toRestaurantVariation());
    for (const auto &group : modifierGroups)
        o.modifierGroups.append(group.toRestaurantModifierGroup());

    return RestaurantMenuItem(QString::number(id), itemName,
                              itemCategoryId ? QString::number(*itemCategoryId) : QStringLiteral("0"), description,
                              itemPrice, parsedFoodType(), imageUrl.value_or(QString()), std::move(o));
}

// ---------------------------------------------------------------------------

PosMenu PosMenu::fromJson(const Json &json)
{
    PosMenu m;
    m.id = idOf(json);
    m.menuName = R::text(R::first(json, {"menu_name", "name"}), QString()).trimmed();
    m.sortOrder = R::integerOrParsed(R::get(json, "sort_order")).value_or(0);
    return m;
}

PosCategory PosCategory::fromJson(const Json &json)
{
    PosCategory c;
    c.id = idOf(json);
    c.categoryName = R::text(R::get(json, "category_name"), QString());
    return c;
}

PosActiveOrder PosActiveOrder::fromJson(const Json &json)
{
    PosActiveOrder a;
    a.id = idOf(json);
    a.orderNumber = R::text(R::get(json, "order_number"), QString());
    a.formattedOrderNumber = R::text(R::get(json, "formatted_order_number"));
    a.total = R::decimal(R::get(json, "total"), 0);
    a.orderStatus = R::text(R::get(json, "order_status"));
    a.status = R::text(R::get(json, "status"));
    return a;
}

// The fallbacks describe a plain free table: status "available", area "Main Area", four seats.
// Whether an active order was read matters later, since parsedStatus() and toRestaurantTable()
// both test for it.
PosTable PosTable::fromJson(const Json &json)
{
    PosTable t;
    t.id = idOf(json);
    t.tableCode = R::text(R::get(json, "table_code"), QString());
    t.availableStatus = R::text(R::get(json, "available_status"), QStringLiteral("available"));
    t.areaName = R::text(R::get(json, "area_name"), QStringLiteral("Main Area"));
    t.seatingCapacity = R::integerOrParsed(R::get(json, "seating_capacity")).value_or(4);
    if (const Json *active = R::objectUntested(json, "active_order"))
        t.activeOrder = PosActiveOrder::fromJson(*active);
    return t;
}

// The stored word decides first, by exact match, so "running" stays occupied even if the active
// order is billed. For other words, including "available", the active order decides: none means
// available, a billed one means billed, any other means occupied.
TableStatus PosTable::parsedStatus() const
{
    if (availableStatus == u"running")
        return TableStatus::occupied;
    if (availableStatus == u"reserved")
        return TableStatus::reserved;
    if (availableStatus == u"billed")
        return TableStatus::billed;
    if (!activeOrder)
        return TableStatus::available;
    return activeOrder->status && *activeOrder->status == u"billed" ? TableStatus::billed : TableStatus::occupied;
}

RestaurantTable PosTable::toRestaurantTable() const
{
    RestaurantTable t;
    t.id = QString::number(id);
    t.tableCode = tableCode;
    t.areaName = areaName;
    t.seatingCapacity = seatingCapacity;
    t.status = parsedStatus();
    if (activeOrder) {
        t.activeOrderId = QString::number(activeOrder->id);
        t.activeOrderTotal = activeOrder->total;
        QString digits;
        // Reduces the order number to its digits 0 to 9, joined in order: "ORD-0042" gives 42 and
        // "A-12/3" gives 123. If the digits cannot be parsed, for instance because there are none,
        // the order's id is used.
        for (QChar c : activeOrder->orderNumber) {
            if (c.unicode() >= '0' && c.unicode() <= '9')
                digits.append(c);
        }
        t.activeOrderNumber = R::parseInteger(digits).value_or(activeOrder->id);
        // orderStatus is preferred and status is the fallback, whereas parsedStatus() looks at
        // status alone.
        t.activeOrderStatus = activeOrder->orderStatus ? activeOrder->orderStatus : activeOrder->status;
    }
    return t;
}

PosWaiter PosWaiter::fromJson(const Json &json)
{
    PosWaiter w;
    w.id = idOf(json);
    w.name = R::text(R::get(json, "name"), QString());
    return w;
}

PosTax PosTax::fromJson(const Json &json)
{
    PosTax t;
    t.id = idOf(json);
    t.taxName = R::text(R::first(json, {"tax_name", "name"}), QStringLiteral("Tax"));
    t.taxPercent = R::decimal(R::first(json, {"tax_percent", "percent"}), 0);
    return t;
}

RestaurantTaxRecord PosTax::toRestaurantTaxRecord() const
{
    RestaurantTaxRecord r;
    r.id = id;
    r.taxName = taxName;
    r.taxPercent = taxPercent;
    return r;
}

// The reverse of toRestaurantTaxRecord, carrying the same three fields. They are set by position,
// so the order id, name, percent must match the declaration of PosTax.
PosTax PosTax::fromTaxRecord(const RestaurantTaxRecord &record)
{
    return PosTax{record.id, record.taxName, record.taxPercent};
}

PosDeliveryPlatform PosDeliveryPlatform::fromJson(const Json &json)
{
    PosDeliveryPlatform p;
    p.id = idOf(json);
    p.name = R::text(R::first(json, {"name", "platform_name", "title"}), QString());
    p.logo = R::text(R::first(json, {"logo", "image", "icon"}));
    p.logoUrl = R::text(R::first(json, {"logo_url", "image_url", "photo_url"}));
    p.slug = R::text(R::first(json, {"slug", "code"}), QString());
    p.description = R::text(R::first(json, {"description", "subtitle"}));
    p.deliveryFee = R::decimal(R::first(json, {"delivery_fee", "fee"}), 0);
    const Json *isDefault = R::get(json, "is_default");
    // Accepts the flag as a boolean or as the number 1.
    p.isDefault = R::isTrue(isDefault) || R::isNumberEqual(isDefault, 1);
    const Json *isActive = R::get(json, "is_active");
    const Json *status = R::get(json, "status");
    // A platform is active unless told otherwise. Either sign is enough to switch it off:
    // is_active as false or 0, or a status of exactly "inactive", which wins even over is_active
    // set to 1.
    if (R::isFalse(isActive) || R::isNumberEqual(isActive, 0))
        p.isActive = false;
    else if (status && status->is_string() && status->get_ref<const std::string &>() == "inactive")
        p.isActive = false;
    else
        p.isActive = true;
    return p;
}

PosOrderType PosOrderType::fromJson(const Json &json)
{
    PosOrderType t;
    t.id = idOf(json);
    t.slug = R::text(R::get(json, "slug"), QString());
    t.orderTypeName = R::text(R::get(json, "order_type_name"), QString());
    t.type = R::text(R::get(json, "type"), QStringLiteral("dine_in"));
    return t;
}

PosCustomer PosCustomer::fromJson(const Json &json)
{
    PosCustomer c;
    c.id = idOf(json);
    c.name = R::text(R::get(json, "name"), QString());
    c.phone = R::text(R::get(json, "phone"));
    c.phoneCode = R::text(R::get(json, "phone_code"));
    c.email = R::text(R::get(json, "email"));
    c.deliveryAddress = R::text(R::first(json, {"delivery_address", "address"}));
    return c;
}

// Unset optional fields become empty text, because the shared type holds plain strings. The order
// totals are set to zero and the formatted amount to empty, since this record carries no order
// history; they do not mean that the customer has never ordered.
RestaurantCustomer PosCustomer::toRestaurantCustomer() const
{
    RestaurantCustomer c;
    c.id = QString::number(id);
    c.name = name;
    c.phone = phone.value_or(QString());
    c.phoneCode = phoneCode.value_or(QString());
    c.email = email.value_or(QString());
    c.deliveryAddress = deliveryAddress.value_or(QString());
    c.totalOrders = 0;
    c.totalSpent = 0;
    c.formattedTotalSpent = QString();
    return c;
}

} // namespace dinevo
