/*
 * Turns the JSON of a signed-in session into value records and, for the user, restaurant, branch
 * and currency, back into JSON. Reading starts at RestaurantLoginResponse::fromJson, which hands
 * each nested object to its own record's reader; the records share no state. Small helpers pair
 * the two directions, so an optional that is unset is written as null and a list is written as an
 * array. A key renamed in a reader has to be renamed in the matching writer too, or stored
 * sessions stop reading back.
 */
#include "restaurant/models/restaurant_auth_model.h"

#include "platform/app_settings.h"
#include "restaurant/models/json_reader.h"

#include <nlohmann/json.hpp>

namespace dinevo {

using R = JsonReader;

namespace {

// An id that is absent or cannot be parsed becomes 0, so 0 cannot be told from "none sent". Fields
// where that difference matters use integerParsed directly and stay optional.
qint64 wholeNumber(const Json *value) { return R::integerParsed(value).value_or(0); }

// An unset optional keeps its key in the output with a null value instead of dropping the key.
Json textOrNull(const std::optional<QString> &text)
{
    return text ? Json(R::toStdString(*text)) : Json(nullptr);
}

Json numberOrNull(const std::optional<qint64> &number)
{
    return number ? Json(std::int64_t(*number)) : Json(nullptr);
}

Json realOrNull(const std::optional<double> &number) { return number ? Json(*number) : Json(nullptr); }

// Elements go through textForm instead of being required to be strings. A missing key gives an
// empty list; a key holding something else is an error raised by arrayStrict.
QStringList textList(const Json &json, std::string_view key)
{
    QStringList out;
    if (const Json *list = R::arrayStrict(json, key)) {
        out.reserve(qsizetype(list->size()));
        for (const Json &element : *list)
            out.append(R::textForm(element));
    }
    return out;
}

Json jsonTextList(const QStringList &list)
{
    // Starts as an explicit array: a default-constructed Json is null, so an empty list would
    // otherwise be written as null instead of [].
    Json out = Json::array();
    for (const auto &text : list)
        out.push_back(R::toStdString(text));
    return out;
}

} // namespace

// ---------------------------------------------------------------------------

RestaurantCurrencyInfo RestaurantCurrencyInfo::fromJson(const Json &json)
{
    // Defaults apply field by field, not to the currency as a whole: a reply with only
    // currency_code "USD" still gets "Rupee" and "₹" for the other two.
    RestaurantCurrencyInfo c;
    c.id = wholeNumber(R::get(json, "id"));
    c.currencyName = R::text(R::get(json, "currency_name"), QStringLiteral("Rupee"));
    c.currencySymbol = R::text(R::get(json, "currency_symbol"), QStringLiteral("₹"));
    c.currencyCode = R::text(R::get(json, "currency_code"), QStringLiteral("INR"));
    return c;
}

Json RestaurantCurrencyInfo::toJson() const
{
    Json out = Json::object();
    out["id"] = std::int64_t(id);
    out["currency_name"] = R::toStdString(currencyName);
    out["currency_symbol"] = R::toStdString(currencySymbol);
    out["currency_code"] = R::toStdString(currencyCode);
    return out;
}

// ---------------------------------------------------------------------------

RestaurantAuthUser RestaurantAuthUser::fromJson(const Json &json)
{
    RestaurantAuthUser u;
    u.id = wholeNumber(R::get(json, "id"));
    u.name = R::text(R::get(json, "name"), QString());
    u.email = R::text(R::get(json, "email"), QString());
    // Keys are tried in the order listed, so "phone" counts only when "phone_number" gives
    // nothing. toJson writes the first name of the list, which is why that name must stay among
    // those read; the photo keys below work the same way.
    u.phoneNumber = R::text(R::first(json, {"phone_number", "phone"}));
    u.phoneCode = R::text(R::get(json, "phone_code"));
    u.profilePhotoUrl = R::text(R::first(json, {"profile_photo_url", "profile_photo", "photo", "avatar", "image"}));
    // Kept optional, so a user without a restaurant or branch differs from one whose id is 0.
    u.restaurantId = R::integerParsed(R::get(json, "restaurant_id"));
    u.branchId = R::integerParsed(R::get(json, "branch_id"));
    u.locale = R::text(R::get(json, "locale"), QStringLiteral("en"));
    u.roles = textList(json, "roles");
    u.permissions = textList(json, "permissions");
    return u;
}

Json RestaurantAuthUser::toJson() const
{
    Json out = Json::object();
    out["id"] = std::int64_t(id);
    out["name"] = R::toStdString(name);
    out["email"] = R::toStdString(email);
    out["phone_number"] = textOrNull(phoneNumber);
    out["phone_code"] = textOrNull(phoneCode);
    out["profile_photo_url"] = textOrNull(profilePhotoUrl);
    out["restaurant_id"] = numberOrNull(restaurantId);
    out["branch_id"] = numberOrNull(branchId);
    out["locale"] = R::toStdString(locale);
    out["roles"] = jsonTextList(roles);
    out["permissions"] = jsonTextList(permissions);
    return out;
}

// Matches "admin" anywhere in a role name, ignoring case, so "Admin_12" and "Superadmin" both
// count. No roles means false; permissions are not consulted.
bool RestaurantAuthUser::isAdmin() const
{
    for (const auto &role : roles) {
        if (role.toLower().contains(u"admin"))
            return true;
    }
    return false;
}

// Starts from a full copy, so id, restaurant, branch, locale, roles and permissions carry over
// untouched.
RestaurantAuthUser RestaurantAuthUser::copyWith(const Changes &changes) const
{
    RestaurantAuthUser copy = *this;
    // Replaced unconditionally: a caller changing only the phone number must still fill in the
    // current name and email, or they become empty.
    copy.name = changes.name;
    copy.email = changes.email;
    // An unset optional means "keep the old value", while a set but empty string replaces it.
    // There is no way to return one of these fields to unset through this method.
    if (changes.phoneNumber)
        copy.phoneNumber = changes.phoneNumber;
    if (changes.phoneCode)
        copy.phoneCode = changes.phoneCode;
    if (changes.profilePhotoUrl)
        copy.profilePhotoUrl = changes.profilePhotoUrl;
    return copy;
}

// ---------------------------------------------------------------------------

RestaurantInfo RestaurantInfo::fromJson(const Json &json)
{
    RestaurantInfo r;
    r.id = wholeNumber(R::get(json, "id"));
    r.name = R::text(R::get(json, "name"), QString());
    r.email = R::text(R::get(json, "email"));
    r.phoneNumber = R::text(R::get(json, "phone_number"));
    r.logoUrl = R::text(R::first(json, {"logo_url", "logo"}));
    r.hash = R::text(R::get(json, "hash"));
    // Falls back to the app setting at reading time. toJson then writes the resolved value, so a
    // stored record carries that id as though it had been sent.
    r.upiId = R::text(R::get(json, "upi_id"), AppSettings::defaultPayeeUpiId());
    r.customerSiteUrl = R::text(R::get(json, "customer_site_url"));
    const Json *active = R::get(json, "is_active");
    // Accepts true or the number 1; an absent key leaves the restaurant inactive.
    r.isActive = R::isTrue(active) || R::isNumberEqual(active, 1);
    r.approvalStatus = R::text(R::get(json, "approval_status"));
    r.themeHex = R::text(R::get(json, "theme_hex"));
    // Without a currency object the optional stays unset; the rupee defaults come in only when an
    // object is there but lacks fields.
    if (const Json *currency = R::object(json, "currency"))
        r.currency = RestaurantCurrencyInfo::fromJson(*currency);
    return r;
}

Json RestaurantInfo::toJson() const
{
    Json out = Json::object();
    out["id"] = std::int64_t(id);
    out["name"] = R::toStdString(name);
    out["email"] = textOrNull(email);
    out["phone_number"] = textOrNull(phoneNumber);
    out["logo_url"] = textOrNull(logoUrl);
    out["hash"] = textOrNull(hash);
    out["upi_id"] = R::toStdString(upiId);
    out["customer_site_url"] = textOrNull(customerSiteUrl);
    out["is_active"] = isActive;
    out["approval_status"] = textOrNull(approvalStatus);
    out["theme_hex"] = textOrNull(themeHex);
    out["currency"] = currency ? currency->toJson() : Json(nullptr);
    return out;
}

// ---------------------------------------------------------------------------

RestaurantBranchInfo RestaurantBranchInfo::fromJson(const Json &json)
{
    RestaurantBranchInfo b;
    b.id = wholeNumber(R::get(json, "id"));
    b.name = R::text(R::get(json, "name"), QString());
    b.address = R::text(R::get(json, "address"));
    // Coordinates stay unset when they cannot be read, so a branch without a position is not
    // placed at 0, 0.
    b.lat = R::decimal(R::get(json, "lat"));
    b.lng = R::decimal(R::get(json, "lng"));
    const Json *active = R::get(json, "is_active");
    b.isActive = R::flag(active);
    // Remembers the form in which the flag arrived so toJson can repeat it. The pointer test comes
    // first because the key may be absent.
    b.activeAsNumber = active && active->is_number();
    b.isCurrentActive = R::flag(R::get(json, "is_current_active"));
    b.uniqueHash = R::text(R::get(json, "unique_hash"));
    b.createdAt = R::text(R::get(json, "created_at"));
    return b;
}

Json RestaurantBranchInfo::toJson() const
{
    Json out = Json::object();
    out["id"] = std::int64_t(id);
    out["name"] = R::toStdString(name);
    out["address"] = textOrNull(address);
    out["lat"] = realOrNull(lat);
    out["lng"] = realOrNull(lng);
    // For example, 1 reads as active with activeAsNumber set and is written as 1, while true is
    // written as true.
    out["is_active"] = activeAsNumber ? Json(isActive ? 1 : 0) : Json(isActive);
    out["is_current_active"] = isCurrentActive;
    out["unique_hash"] = textOrNull(uniqueHash);
    out["created_at"] = textOrNull(createdAt);
    return out;
}

// ---------------------------------------------------------------------------

RestaurantLoginResponse RestaurantLoginResponse::fromJson(const Json &json)
{
    RestaurantLoginResponse r;
    const Json *status = R::get(json, "status");
    // The is_string test must precede get_ref, which throws on a value of another type. The text
    // comparison is exact, so "True" is not a success.
    r.status = R::isTrue(status) || (status && status->is_string() && status->get_ref<const std::string &>() == "true");
    r.message = R::text(R::get(json, "message"));
    r.token = R::text(R::get(json, "token"));
    // User, restaurant and branch are each filled only when an object is found, so callers must
    // test the optionals even when status is true.
    if (const Json *user = R::object(json, "user"))
        r.user = RestaurantAuthUser::fromJson(*user);
    if (const Json *restaurant = R::object(json, "restaurant"))
        r.restaurant = RestaurantInfo::fromJson(*restaurant);
    if (const Json *branch = R::object(json, "branch"))
        r.branch = RestaurantBranchInfo::fromJson(*branch);
    if (const Json *branches = R::arrayStrict(json, "branches")) {
        for (const Json &element : *branches) {
            // Elements that are not objects are skipped here, unlike in readRecordList, where one
            // such element fails the whole read.
            if (element.is_object())
                r.branches.append(RestaurantBranchInfo::fromJson(element));
        }
    }
    return r;
}

// Token, user, restaurant and branch stay unset and the branch list empty, so the caller has just
// the message to show.
RestaurantLoginResponse RestaurantLoginResponse::failure(const QString &message)
{
    RestaurantLoginResponse r;
    r.status = false;
    r.message = message;
    return r;
}

} // namespace dinevo
