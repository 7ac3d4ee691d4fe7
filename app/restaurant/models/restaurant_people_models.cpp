// The people of restaurant_models.h: staff, roles and permissions,
// customers and delivery executives, read from the backend's JSON.
#include "restaurant/models/restaurant_models.h"

#include "platform/money.h"
#include "restaurant/models/json_reader.h"

#include <nlohmann/json.hpp>

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace dinevo {

using R = JsonReader;

// ---------------------------------------------------------------------------
// Staff, roles, permissions
// ---------------------------------------------------------------------------

namespace {

// Picks the role text to show by trying sources in a fixed order, the first hit winning:
// "role_display_name", "role_name", the first of "roles", the "role" object, "role" as text,
// "designation", "position", and last the word "Staff". Reordering the steps changes which label
// appears when a record carries several of them.
QString staffRoleLabel(const Json &json)
{
    if (auto t = R::nonEmptyText(R::get(json, "role_display_name")))
        return *t;
    if (auto t = R::nonEmptyText(R::get(json, "role_name")))
        return *t;
    // A non-empty "roles" array settles the label in all three branches below, so "role",
    // "designation" and "position" are not consulted after it. Entries past the first are ignored.
    if (const Json *roles = R::array(json, "roles"); roles && !roles->empty()) {
        const Json &firstRole = roles->front();
        if (firstRole.is_object())
            return R::text(R::first(firstRole, {"display_name", "name"}), QStringLiteral("Staff"));
        if (firstRole.is_null())
            return QStringLiteral("Staff");
        return R::textForm(firstRole);
    }
    // An object with neither name falls through to the later sources. A display_name that is found
    // is returned without the non-empty test used above, so it wins over name whatever text it
    // holds.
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
    // The order differs from staffRoleLabel on purpose of use: "role" comes first and "role_name"
    // last, and display names are not read. With role "waiter" and role_display_name "Floor
    // Waiter", the word is "waiter" while the label is "Floor Waiter".
    if (auto t = R::nonEmptyText(R::get(json, "role")))
        return *t;
    if (const Json *role = R::object(json, "role"))
        if (auto t = R::nonEmptyText(R::get(*role, "name")))
            return *t;
    if (const Json *roles = R::array(json, "roles"); roles && !roles->empty()) {
        const Json &firstRole = roles->front();
        // Unlike in staffRoleLabel, a first entry without a usable name does not end the search;
        // control goes on to "role_name". An entry that is neither object nor string is passed
        // over too.
        if (firstRole.is_object()) {
            if (auto t = R::nonEmptyText(R::get(firstRole, "name")))
                return *t;
        } else if (firstRole.is_string()) {
            return R::textForm(firstRole);
        }
    }
    // An empty result means no role word was found. The label would read "Staff" in that case, so
    // the two must not be taken for each other.
    return R::nonEmptyText(R::get(json, "role_name")).value_or(QString());
}

} // namespace

RestaurantStaff RestaurantStaff::fromJson(const Json &json)
{
    RestaurantStaff s;
    s.id = R::text(R::get(json, "id"), QString());
    s.name = R::text(R::first(json, {"name", "full_name"}), QString());
    // The label is cleaned for display, while roleWord below keeps the stored spelling, which
    // cleaning would lose: underscores, number suffixes and letter case.
    s.roleName = RestaurantRole::cleanRoleName(staffRoleLabel(json));
    s.roleWord = staffRoleWord(json);
    s.phoneNumber = R::text(R::first(json, {"phone_number", "phone", "mobile"}), QString());
    s.phoneCode = R::text(R::first(json, {"phone_code", "country_code"}), QStringLiteral("+91"));
    s.email = R::text(R::get(json, "email"), QString());
    const Json *available = R::get(json, "is_available");
    const Json *status = R::get(json, "status");
    // The is_string test has to come first, because get_ref throws in nlohmann::json when the
    // stored type does not match. The comparison is exact, so "Active" with a capital does not
    // count.
    const bool statusSaysAvailable = status && status->is_string()
        && (status->get_ref<const std::string &>() == "active" || status->get_ref<const std::string &>() == "available");
    // Any one of the three conditions is enough, and a record without is_available counts as
    // available.
    s.isAvailable = R::isTrue(available) || statusSaysAvailable || !available;
    s.shift = R::text(R::first(json, {"shift", "shift_type"}), QString());
    s.isSelf = R::isTrue(R::get(json, "is_self"));
    // The two flags lean opposite ways: isSelf needs a true value, while canChangeRole holds
    // unless the backend says false.
    s.canChangeRole = !R::isFalse(R::get(json, "can_change_role"));
    return s;
}

// Stores the name as given, without cleaning. That is fine for callers because name() and
// displayName() clean it on each call.
RestaurantRole::RestaurantRole(qint64 id_, bool isDefault_, QString name_, QList<qint64> assignedPermissionIds_,
                               std::optional<QString> internalName_)
    : id(id_), rawName(std::move(name_)), internalName(std::move(internalName_)), isDefault(isDefault_),
      assignedPermissionIds(std::move(assignedPermissionIds_))
{
}

// Keeps two names: rawName for display, preferring display_name, and internalName as the backend
// stores it. With name "floor_manager_12" and no display_name, rawName becomes "Floor Manager" and
// internalName stays "floor_manager_12". If name is missing, the cleaned display text serves as
// both.
RestaurantRole RestaurantRole::fromJson(const Json &json)
{
    RestaurantRole r;
    r.id = R::integerParsed(R::get(json, "id")).value_or(0);
    const QString display = R::text(R::get(json, "display_name"), QString());
    const QString name = R::text(R::get(json, "name"), QString());
    r.rawName = cleanRoleName(display.isEmpty() ? name : display);
    r.internalName = name.isEmpty() ? cleanRoleName(display) : name;
    r.isDefault = R::isTrue(R::get(json, "is_default"));
    // When this array is present it is the sole source, even if empty; "permissions" is then not
    // read. Ids that cannot be read become 0 and are dropped by the test for a positive value.
    if (const Json *assigned = R::array(json, "assigned_permission_ids")) {
        for (const Json &element : *assigned) {
            const qint64 value = R::integerParsed(&element).value_or(0);
            if (value > 0)
                r.assignedPermissionIds.append(value);
        }
    } else if (const Json *permissions = R::array(json, "permissions")) {
        // Elements may be permission objects or bare ids. Being listed is enough to count as
        // assigned; no flag inside the object is looked at.
        for (const Json &element : *permissions) {
            const Json *idValue = element.is_object() ? R::get(element, "id") : &element;
            const qint64 value = R::integerParsed(idValue).value_or(0);
            if (value > 0)
                r.assignedPermissionIds.append(value);
        }
    }
    return r;
}

// fromJson has already cleaned rawName, but the constructor has not. Cleaning a second time
// changes nothing, so both origins give the same result.
QString RestaurantRole::name() const { return cleanRoleName(rawName); }
QString RestaurantRole::displayName() const { return cleanRoleName(rawName); }

bool RestaurantRole::hasPermission(qint64 permissionId) const
{
    return assignedPermissionIds.contains(permissionId);
}

// Turns a stored word into display text: number suffixes at the end go, underscores become spaces,
// and words get a capital first letter. "kitchen_staff_3_12" gives "Kitchen Staff", while
// "level_2_chef" gives "Level 2 Chef", since digits inside the text stay.
QString RestaurantRole::cleanRoleName(const QString &text)
{
    if (text.isEmpty())
        return text;
    static const QRegularExpression numericSuffix(QStringLiteral("(_[0-9]+)+$"));
    // Trimming comes before the removal because the pattern is tied to the end of the text; a
    // trailing space would keep "cook_7 " from matching.
    QString t = text.trimmed();
    t.remove(numericSuffix);
    t.replace(u'_', u' ');
    t = t.simplified();
    // Text such as "_12" has nothing left after cleaning, so it is returned as received instead of
    // as an empty label.
    if (t.isEmpty())
        return text;
    QStringList words = t.split(u' ');
    for (auto &word : words) {
        // Just the first character changes, so capitals further on survive: "VIP_host" becomes
        // "VIP Host".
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
    // Either key can mark the permission as assigned; one true value is enough.
    p.isAssigned = R::isTrue(R::get(json, "is_assigned")) || R::isTrue(R::get(json, "assigned"));
    return p;
}

QString RestaurantPermission::name() const { return cleanPermissionName(rawName); }

QString RestaurantPermission::cleanPermissionName(const QString &text) { return RestaurantRole::cleanRoleName(text); }

// Gives the heading a permission is listed under: the backend's group if it has text, otherwise a
// guess from keywords in the name, otherwise "OTHER". The result is in capitals on all three
// paths.
QString RestaurantPermission::resolvedGroup() const
{
    if (group && !group->isEmpty())
        return cleanPermissionName(*group).toUpper();
    // Order matters, since the first keyword contained in the name wins. "menu item" must stay
    // ahead of "menu", or "update_menu_item" would land under "MENU" instead of "MENU ITEM".
    // Likewise "order payment" yields "ORDER".
    static const std::pair<const char16_t *, const char16_t *> keywords[] = {
        {u"menu item", u"MENU ITEM"},     {u"menu", u"MENU"},       {u"order", u"ORDER"},
        {u"table", u"TABLE"},             {u"area", u"AREA"},       {u"staff", u"STAFF"},
        {u"customer", u"CUSTOMER"},       {u"reservation", u"RESERVATION"},
        {u"expense", u"EXPENSE"},         {u"report", u"REPORT"},   {u"setting", u"SETTINGS"},
        {u"kot", u"KOT"},                 {u"delivery", u"DELIVERY"}, {u"payment", u"PAYMENT"},
    };
    // The cleaned name is searched, not rawName, because its underscores have become spaces;
    // "menu_item" would not contain the keyword "menu item".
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
    // The fallback is built from orderNumber, which must therefore be read first: "57" gives
    // "Order #57". The formatted total below depends on total in the same way.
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
    // The flat field wins; the nested table object is consulted only without it. The waiter's name
    // follows the same pattern.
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
    // The fallback counts the orders collected above, so it must run after that loop: three order
    // objects and no total give 3. A total that is present but unreadable gives 0, not the list's
    // size.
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
    // The code is stored with a leading plus, so "91" and "+91" both end up as "+91". Without
    // either key rawPhoneCode is left alone and phoneCode() supplies the default.
    if (const Json *code = R::first(json, {"phone_code", "phoneCode"})) {
        const QString text = R::textForm(*code);
        d.rawPhoneCode = text.startsWith(u'+') ? text : u'+' + text;
    }
    d.vehicleNumber = R::text(R::first(json, {"vehicle_number", "vehicleNumber"}), QString());
    d.ordersCount = R::integerParsed(R::get(json, "orders_count")).value_or(0);
    d.status = R::text(R::get(json, "status"), QStringLiteral("available"));
    return d;
}

// Returns the code with a plus even when rawPhoneCode was filled without one by other means than
// fromJson; an empty one gives "+91".
QString RestaurantDeliveryExecutive::phoneCode() const
{
    if (rawPhoneCode.isEmpty())
        return QStringLiteral("+91");
    if (rawPhoneCode.startsWith(u'+'))
        return rawPhoneCode;
    return u'+' + rawPhoneCode;
}

// Writes four fields; id, vehicleNumber and ordersCount are left out. The phone code goes without
// its plus, so "+91" is sent as "91", and an unset code is sent as "91" as well because
// phoneCode() fills it in.
Json RestaurantDeliveryExecutive::toJson() const
{
    Json out = Json::object();
    out["name"] = R::toStdString(name);
    out["phone_code"] = R::toStdString(QString(phoneCode()).remove(u'+'));
    out["phone"] = R::toStdString(phone);
    out["status"] = R::toStdString(status);
    return out;
}

} // namespace dinevo
