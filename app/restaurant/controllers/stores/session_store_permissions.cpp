// The user's rights, the checks the "Access Denied" guard asks and the
// role-permission administration.
#include "restaurant/controllers/store_event.h"
#include "restaurant/controllers/stores/session_store.h"

#include "restaurant/controllers/access_rules.h"
#include "restaurant/controllers/session_scope.h"
#include "restaurant/controllers/store_context.h"
#include "restaurant/controllers/stores/people_store.h"
#include "restaurant/controllers/write.h"

#include "restaurant/controllers/controller_support.h"
#include "restaurant/controllers/rights_refresh.h"
#include "restaurant/services/api_operations.h"
#include "restaurant/services/restaurant_api_service.h"

#include "platform/property_group.h"

#include <QSet>

#include <algorithm>

namespace dinevo {

namespace {

// Keeps the order of the reply and its duplicates, and drops what has no text: [" Show Menu ",
// null, ""] becomes ["Show Menu"]. The rights it yields are therefore never blank.
QStringList trimmedTexts(const Json &list)
{
    QStringList out;
    for (const auto &element : list) {
        const QString text = JsonReader::textForm(element).trimmed();
        // The null test stands beside the empty one so that a null is dropped whatever text form
        // it has.
        if (element.is_null() || text.isEmpty())
            continue;
        out.append(text);
    }
    return out;
}

// Tries the exact readings before the lossy ones: a JSON integer as it is, then text that parses
// as an integer, then a float, then decimal text. The last two cut the fraction toward zero, so a
// 7.9 that reaches them gives 7. What cannot be read gives 0, which takeRolePermissions discards
// because it keeps ids above 0.
qint64 wholeNumber(const Json &value)
{
    if (value.is_number_integer() || value.is_number_unsigned())
        return value.get<qint64>();
    if (auto parsed = JsonReader::parseInteger(JsonReader::textForm(value)))
        return *parsed;
    if (value.is_number_float())
        return qint64(value.get<double>());
    if (auto decimal = JsonReader::parseDecimal(JsonReader::textForm(value)))
        return qint64(*decimal);
    return 0;
}

// The lists, the map keys and the search after a role is created go through this one form of the
// name, so they can be compared with each other.
QString cleanedName(const RestaurantRole &role)
{
    return RestaurantRole::cleanRoleName(role.rawName);
}

const QString kBuiltInRolesText = QStringLiteral("Roles are not loaded from the server. Refresh and try again.");

} // namespace

// ---- the user's rights ------------------------------------------------------------

bool SessionStore::hasUserPermission(const QString &permission) const
{
    // The roles are asked first because an administrator passes without holding the permission
    // itself. The match is on a part of the name in any case: "Branch Admin" and
    // "restaurant_owner" both pass, while "Branch Head" has to hold the permission.
    for (const auto &role : userRoles.value()) {
        const QString lower = role.toLower();
        if (lower.contains(QLatin1String("admin")) || lower.contains(QLatin1String("owner")))
            return true;
    }
    // Both sides are trimmed and lowered, so " show menu " matches a held "Show Menu". Spaces
    // inside the name still count.
    const QString key = permission.trimmed().toLower();
    for (const auto &held : userPermissions.value())
        if (held.trimmed().toLower() == key)
            return true;
    return false;
}

// The required permission is filled in on a refusal alone, in the caller's own spelling, so that
// the guard can name what is missing.
AccessCheck SessionStore::checkPermission(const QString &permission) const
{
    if (hasUserPermission(permission))
        return {.allowed = true};
    return {.allowed = false, .required = permission};
}

// Goes through the text overload, so guarded actions follow the same administrator rule and give
// the same kind of refusal.
AccessCheck SessionStore::checkPermission(AccessAction guarded) const
{
    return checkPermission(AccessRules::actionPermission(guarded));
}

// Either of two rights opens a screen: its own permission or, where the rules give one, the
// alternative. The rest of the method decides which names a refusal reports.
AccessCheck SessionStore::checkScreenAccess(const QString &viewClassName) const
{
    const QString permission = AccessRules::screenPermission(viewClassName);
    const QString alternative = AccessRules::screenAlternative(viewClassName);
    // An empty permission means the screen is not guarded. The alternative is looked up only when
    // there is one, so a screen without it depends on its own permission.
    if (permission.isEmpty() || (!alternative.isEmpty() && hasUserPermission(alternative)))
        return {.allowed = true};
    if (hasUserPermission(permission))
        return {.allowed = true};
    // The dialog names what an admin can grant: the role matrix has no "Show
    // POS", "Show Payments" and the like, only their alternatives. Both are
    // named when the restaurant's catalogue holds both.
    QString required = permission;
    if (!alternative.isEmpty()) {
        // Compared in the same trimmed, lowered form as hasUserPermission uses. While the
        // catalogue is still empty nothing matches, and the refusal names the alternative alone.
        const QString key = permission.trimmed().toLower();
        const auto catalogue = permissions.value();
        const bool granted = std::any_of(catalogue.begin(), catalogue.end(), [&key](const RestaurantPermission &p) {
            return p.rawName.trimmed().toLower() == key;
        });
        // With "Show POS" in the catalogue the text reads "Show POS or" followed by the
        // alternative; without it, the alternative stands alone.
        required = granted ? permission + QStringLiteral(" or ") + alternative : alternative;
    }
    return {.allowed = false, .required = required};
}

// Replaces the user's rights with those in the reply. After a failed, refused or dropped request
// the rights held so far stay as they were, so a network error does not lock the user out.
QCoro::Task<Result<Done>> SessionStore::fetchUserPermissionsApi()
{
    try {
        co_await _context.readyService();
        // Taken before the request is sent, so that a sign-out or branch change during the wait
        // shows in current() when the reply arrives.
        const ctl::SessionScope scope(_context);
        const Json reply = co_await _context.client().getUserPermissions();
        if (!scope.current())
            co_return ApiError{.kind = ApiErrorKind::dropped}; // a reply of an earlier session or branch
        // A reply without a true status is still used when it carries permissions or roles; it is
        // refused when it has neither.
        if (!ctl::isTrue(reply, "status") && !ctl::value(reply, "permissions") && !ctl::value(reply, "roles"))
            co_return ApiError{.kind = ApiErrorKind::refused};
        // Both lists change in one update, so an observer does not see new roles beside old
        // permissions. A list missing from the reply leaves the old one in place, while an empty
        // list clears it.
        PropertyUpdateGroup group;
        if (ctl::isList(reply, "roles"))
            userRoles = trimmedTexts(reply.at("roles"));
        if (ctl::isList(reply, "permissions"))
            userPermissions = trimmedTexts(reply.at("permissions"));
    } catch (const std::exception &error) {
        ctl::log(QStringLiteral("❌ [fetchUserPermissionsApi] ") + ctl::errorText(error));
        co_return ApiError{.kind = ApiErrorKind::network};
    }
    co_return Done{};
}

namespace {
// Shared by all calls of afterRefusal: several requests refused at about the same time lead to one
// reload instead of one each.
bool rightsReloading = false;
} // namespace

// Reloads the rights after the backend has refused something, then compares the names held before
// with what the user may do now. It does nothing while such a reload runs or when nobody is signed
// in.
QCoro::Task<void> RightsRefresh::afterRefusal(SessionStore &session)
{
    if (rightsReloading || !session.isLoggedIn.value())
        co_return;
    rightsReloading = true;
    // The generation and the old names are copied before the wait, because the store may belong to
    // another session when the reload returns.
    const auto generation = session.sessionGeneration();
    const QStringList before = session.userPermissions.value();
    co_await session.fetchUserPermissionsApi();
    // Lowered before the generation check, since the early return there would otherwise block
    // later reloads. The result of the fetch needs no check: a failed one leaves the list as it
    // was, and the loop below then finds nothing withdrawn.
    rightsReloading = false;
    if (generation != session.sessionGeneration())
        co_return; // signed out or another branch meanwhile
    QStringList withdrawn;
    // Asks hasUserPermission instead of comparing lists, so a change of case is no loss and an
    // administrator loses nothing. With "Show Menu" and "Create Order" before and "show menu"
    // after, only "Create Order" is announced.
    for (const QString &name : before)
        if (!session.hasUserPermission(name) && !withdrawn.contains(name))
            withdrawn.append(name);
    if (!withdrawn.isEmpty())
        session._announceWithdrawn(withdrawn);
}

// ---- role administration ------------------------------------------------------------

QList<RestaurantRole> SessionStore::defaultRoles()
{
    // The ids are the positions in defaultPermissions, which has 37 entries, so the first role
    // holds everything. The others pick by position: 2 is "Show Menu", 20 "Show Order" and 24
    // "Print KOT / Bill". The bound and these lists must change together with that catalogue.
    QList<qint64> all;
    for (qint64 id = 1; id <= 37; ++id)
        all.append(id);
    return {
        RestaurantRole(1, true, QStringLiteral("Branch Head"), all),
        RestaurantRole(2, true, QStringLiteral("Waiter"), {2, 6, 10, 13, 14, 16, 19, 20, 21, 24, 26}),
        RestaurantRole(3, true, QStringLiteral("Chef"), {2, 6, 20, 21, 24}),
    };
}

// Ids are given by position from 1, so the order of the rows is part of the data. A row put in the
// middle shifts the later ids, and the lists in defaultRoles would then name other permissions; a
// row added at the end leaves them valid.
QList<RestaurantPermission> SessionStore::defaultPermissions()
{
    static const QList<QPair<QString, QString>> catalogue = {
        {QStringLiteral("Create Menu"), QStringLiteral("MENU")},
        {QStringLiteral("Show Menu"), QStringLiteral("MENU")},
        {QStringLiteral("Update Menu"), QStringLiteral("MENU")},
        {QStringLiteral("Delete Menu"), QStringLiteral("MENU")},
        {QStringLiteral("Create Menu Item"), QStringLiteral("MENU ITEM")},
        {QStringLiteral("Show Menu Item"), QStringLiteral("MENU ITEM")},
        {QStringLiteral("Update Menu Item"), QStringLiteral("MENU ITEM")},
        {QStringLiteral("Delete Menu Item"), QStringLiteral("MENU ITEM")},
        {QStringLiteral("Create Table"), QStringLiteral("TABLE")},
        {QStringLiteral("Show Table"), QStringLiteral("TABLE")},
        {QStringLiteral("Update Table"), QStringLiteral("TABLE")},
        {QStringLiteral("Delete Table"), QStringLiteral("TABLE")},
        {QStringLiteral("Show Waiter Request"), QStringLiteral("WAITER REQUEST")},
        {QStringLiteral("Update Waiter Request"), QStringLiteral("WAITER REQUEST")},
        {QStringLiteral("Create Reservation"), QStringLiteral("RESERVATION")},
        {QStringLiteral("Show Reservation"), QStringLiteral("RESERVATION")},
        {QStringLiteral("Update Reservation"), QStringLiteral("RESERVATION")},
        {QStringLiteral("Delete Reservation"), QStringLiteral("RESERVATION")},
        {QStringLiteral("Create Order"), QStringLiteral("ORDER")},
        {QStringLiteral("Show Order"), QStringLiteral("ORDER")},
        {QStringLiteral("Update Order"), QStringLiteral("ORDER")},
        {QStringLiteral("Delete Order"), QStringLiteral("ORDER")},
        {QStringLiteral("Settle Payment"), QStringLiteral("ORDER")},
        {QStringLiteral("Print KOT / Bill"), QStringLiteral("ORDER")},
        {QStringLiteral("Create Customer"), QStringLiteral("CUSTOMER")},
        {QStringLiteral("Show Customer"), QStringLiteral("CUSTOMER")},
        {QStringLiteral("Update Customer"), QStringLiteral("CUSTOMER")},
        {QStringLiteral("Delete Customer"), QStringLiteral("CUSTOMER")},
        {QStringLiteral("Create Staff"), QStringLiteral("STAFF")},
        {QStringLiteral("Show Staff"), QStringLiteral("STAFF")},
        {QStringLiteral("Update Staff"), QStringLiteral("STAFF")},
        {QStringLiteral("Delete Staff"), QStringLiteral("STAFF")},
        {QStringLiteral("Show Reports"), QStringLiteral("REPORTS")},
        {QStringLiteral("Export Reports"), QStringLiteral("REPORTS")},
        {QStringLiteral("Manage Expenses"), QStringLiteral("EXPENSES")},
        {QStringLiteral("Manage Settings"), QStringLiteral("SETTINGS")},
        {QStringLiteral("Manage Roles"), QStringLiteral("SETTINGS")},
    };
    QList<RestaurantPermission> out;
    qint64 id = 1;
    for (const auto &[name, group] : catalogue) {
        RestaurantPermission permission;
        permission.id = id++;
        permission.rawName = name;
        permission.guardName = QStringLiteral("web");
        permission.group = group;
        permission.moduleId = std::nullopt;
        permission.isAssigned = false;
        out.append(permission);
    }
    return out;
}

namespace {

// The replies of every role's permissions, asked at once; a failed request
// counts as empty.
QCoro::Task<QList<Json>> fetchEachRolePermissions(RestaurantApiService &api, const QList<RestaurantRole> &list)
{
    // Catches its own failure and answers with an empty object, so one failing role neither stops
    // the others nor leaves a gap in the replies. The captured reference lives in the lambda
    // object, not in the coroutine, so loadOne must stay in scope until every request has been
    // awaited.
    auto loadOne = [&api](qint64 roleId) -> QCoro::Task<Json> {
        try {
            co_return co_await api.getRolePermissions(roleId);
        } catch (const std::exception &error) {
            ctl::log(QStringLiteral("⚠️ Error fetching permissions for role %1: %2")
                         .arg(roleId)
                         .arg(ctl::errorText(error)));
            co_return Json::object();
        }
    };
    // A QCoro task starts running when it is created, so filling the vector first puts the
    // requests under way together. Tasks can be moved but not copied, which the vector allows.
    std::vector<QCoro::Task<Json>> requests;
    requests.reserve(list.size());
    for (const auto &role : list)
        requests.push_back(loadOne(role.id));
    QList<Json> replies;
    // Awaited in the order of the roles, not of arrival, so reply i belongs to role i.
    // takeRolePermissions pairs them by that index.
    for (auto &request : requests)
        replies.append(co_await request);
    co_return replies;
}

// Each role takes the permission ids its reply assigns; the permissions the
// replies name, once each by id, make the catalogue.
QList<RestaurantPermission> takeRolePermissions(QList<RestaurantRole> &list, const QList<Json> &replies)
{
    QList<RestaurantPermission> catalogue;
    QSet<qint64> seen;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const Json &reply = replies.at(i);
        if (ctl::isList(reply, "assigned_permission_ids")) {
            QList<qint64> ids;
            for (const auto &element : reply.at("assigned_permission_ids")) {
                const qint64 id = wholeNumber(element);
                // Leaves out the 0 that stands for an unreadable id: [3, "7", 0] gives 3 and 7.
                if (id > 0)
                    ids.append(id);
            }
            // A reply without usable ids, such as the empty object of a failed request, leaves the
            // ids the role already came with.
            if (!ids.isEmpty())
                list[i].assignedPermissionIds = ids;
        }
        if (ctl::isList(reply, "permissions")) {
            for (const auto &element : reply.at("permissions")) {
                if (!element.is_object())
                    continue;
                const auto permission = RestaurantPermission::fromJson(element);
                // Roles share permissions, so the same id comes back in several replies. The first
                // one seen is kept, and ids below 1 are skipped.
                if (permission.id >= 1 && !seen.contains(permission.id)) {
                    seen.insert(permission.id);
                    catalogue.append(permission);
                }
            }
        }
    }
    return catalogue;
}

// The whole permission catalogue; none when it fails or names none (the
// catalogue then falls back to the built-in one).
QCoro::Task<std::optional<QList<RestaurantPermission>>> fetchPermissionCatalogue(RestaurantApiService &api)
{
    try {
        const Json reply = co_await api.getAllPermissions();
        // "data" is preferred to "permissions" when both are lists. The pointer looks into the
        // reply, so it is valid only while that lives.
        const Json *array = ctl::isList(reply, "data")          ? &reply.at("data")
                            : ctl::isList(reply, "permissions") ? &reply.at("permissions")
                                                                : nullptr;
        if (array && !array->empty())
            co_return ctl::readObjects<RestaurantPermission>(*array);
    } catch (const std::exception &) {
        // the catalogue falls back to the built-in one
    }
    co_return std::nullopt;
}

// The roles' names as shown, once each, and the map from each to its
// internal name, in one update; nothing when no role has a name.
void takeRoleNames(const QList<RestaurantRole> &roles, QProperty<QStringList> &roleNames,
                   QProperty<QMap<QString, QString>> &roleNameMap)
{
    QStringList names;
    for (const auto &role : roles) {
        const QString name = cleanedName(role);
        // Two roles may clean to the same name; it is listed once, at the place of the first.
        if (!names.contains(name))
            names.append(name);
    }
    if (!names.isEmpty()) {
        PropertyUpdateGroup group;
        roleNames = names;
        // Starts from the present map instead of an empty one, so names added earlier, by
        // takeStaffRoles for example, can still be resolved.
        auto map = roleNameMap.value();
        for (const auto &role : roles) {
            const QString name = cleanedName(role);
            // A role without an internal name maps to its shown name, so a lookup still gives
            // something to send. Where two roles share a shown name, the later one sets the entry.
            map.insert(name, role.internalName && !role.internalName->isEmpty() ? *role.internalName : name);
        }
        roleNameMap = map;
    }
}

// The roles a roles reply lists (none when it lists none); nothing when the
// backend failed or refused.
std::optional<QList<RestaurantRole>> rolesListed(const Json &roleReply)
{
    const Json *roleArray = ctl::isList(roleReply, "data")    ? &roleReply.at("data")
                            : ctl::isList(roleReply, "roles") ? &roleReply.at("roles")
                                                              : nullptr;
    // An explicit false refuses even when a list is present, and a missing status is accepted only
    // with a list. So {"data": [...]} is read, {} is refused, and {"status": true} counts as a
    // successful answer with no roles.
    if (ctl::isFalse(roleReply, "status") || (!roleArray && !ctl::isTrue(roleReply, "status")))
        return std::nullopt;
    if (!roleArray)
        return QList<RestaurantRole>{};
    return ctl::readObjects<RestaurantRole>(*roleArray);
}

} // namespace

// Works in steps that build on each other: the roles, the permissions of each role, the full
// catalogue if none is known yet, the names, and last the built-in fallback. A refusal or an error
// before the roles are stored keeps the old ones and sets rolesLoadFailed.
QCoro::Task<Result<Done>> SessionStore::fetchRolesAndPermissions()
{
    isRolesLoading = true;
    try {
        co_await _context.readyService();
        auto &api = _context.client();

        const ctl::SessionScope scope(_context);
        const Json roleReply = co_await api.getRoles();
        if (!scope.current())
            co_return ApiError{.kind = ApiErrorKind::dropped}; // a reply of an earlier session or branch
        std::optional<QList<RestaurantRole>> listed = rolesListed(roleReply);
        if (!listed) {
            // Failed or refused: the roles shown stay (none at first) and the
            // matrix says so; the built-in roles are not shown as the
            // restaurant's own.
            rolesLoadFailed = true;
            isRolesLoading = false;
            co_return ApiError{.kind = ApiErrorKind::refused};
        }
        rolesLoadFailed = false;
        QList<RestaurantRole> list = std::move(*listed);

        if (!list.isEmpty()) {
            // The assigned ids are filled in before the list is published, so the matrix does not
            // first show the roles without them.
            const QList<Json> replies = co_await fetchEachRolePermissions(api, list);
            // Checked again after each wait, since the session can change between any two
            // requests.
            if (!scope.current())
                co_return ApiError{.kind = ApiErrorKind::dropped}; // the roles of an earlier session or branch
            const QList<RestaurantPermission> catalogue = takeRolePermissions(list, replies);
            // An empty catalogue does not wipe one loaded earlier; the separate request below is
            // made only when there is still none.
            if (!catalogue.isEmpty())
                permissions = catalogue;
        }
        roles = list;
        // Cleared once the backend has answered with its roles. If that answer was empty, the
        // fallback at the end sets it again.
        _builtInRoles = false;

        if (permissions.value().isEmpty()) {
            auto catalogue = co_await fetchPermissionCatalogue(api);
            if (!scope.current())
                co_return ApiError{.kind = ApiErrorKind::dropped};
            if (catalogue)
                permissions = std::move(*catalogue);
        }
        // Runs before the fallback, so the names of built-in roles do not enter roleNames or the
        // map.
        takeRoleNames(roles.value(), roleNames, roleNameMap);
    } catch (const std::exception &error) {
        ctl::log(QStringLiteral("❌ [fetchRolesAndPermissions] ") + ctl::errorText(error));
        rolesLoadFailed = true;
        isRolesLoading = false;
        co_return ApiError{.kind = ApiErrorKind::network};
    }
    // The backend answered and named no role or permission: the built-in ones.
    if (permissions.value().isEmpty())
        permissions = defaultPermissions();
    // The flag goes with the list: togglePermission reads it and refuses to send a change for
    // these roles.
    if (roles.value().isEmpty()) {
        roles = defaultRoles();
        _builtInRoles = true;
    }
    isRolesLoading = false;
    co_return Done{};
}

// Changes the shown matrix at once and puts it back if the backend does not accept the change. The
// checks come before the change, so a refusal from them has nothing to undo.
QCoro::Task<Result<Done>> SessionStore::togglePermission(int roleId, int permissionId)
{
    auto list = roles.value();
    const auto index = std::find_if(list.begin(), list.end(), [&](const RestaurantRole &r) { return r.id == roleId; });
    if (index == list.end())
        co_return ApiError{.kind = ApiErrorKind::refused}; // no such role shown: nothing sent, nothing to say
    if (_builtInRoles) {
        // The built-in roles have no ids on the backend: nothing is sent.
        co_return ApiError{.kind = ApiErrorKind::refused, .message = kBuiltInRolesText};
    }
    // Remembered before the change because it is needed twice more: the request asks for the
    // opposite state, and undo restores this one.
    const bool held = index->assignedPermissionIds.contains(permissionId);
    if (held)
        index->assignedPermissionIds.removeOne(permissionId);
    else
        index->assignedPermissionIds.append(permissionId);
    roles = list;

    // Reverses this one permission in the list as it is then, instead of restoring an old copy,
    // which would lose other toggles made during the wait. If the role has gone by then, nothing
    // changes.
    auto undo = [this, roleId, permissionId, held] {
        auto current = roles.value();
        for (auto &role : current) {
            if (role.id != roleId)
                continue;
            if (held)
                role.assignedPermissionIds.append(permissionId);
            else
                role.assignedPermissionIds.removeOne(permissionId);
            roles = current;
            return;
        }
    };

    const ctl::SessionScope scope(_context);
    RestaurantApiService *client = co_await ctl::readyApi(_context, [&](const QString &error) {
        // In another session the list is no longer the one that was toggled, so it is left alone;
        // the checks after the waits below follow the same rule.
        if (!scope.current())
            return;
        undo();
        ctl::log(QStringLiteral("❌ [togglePermission] ") + error);
    });
    if (!client) {
        // Put back; the toggle has never had words for a client that cannot be made.
        co_return ApiError{.kind = scope.current() ? ApiErrorKind::network : ApiErrorKind::dropped};
    }
    const Result<Json> toggled = co_await api::toggleRolePermission(*client, roleId, permissionId, !held,
                                                                    WriteIntent{});
    if (!scope.current())
        co_return ApiError{.kind = ApiErrorKind::dropped};
    if (!toggled) {
        undo();
        co_return toggled.error();
    }
    co_return Done{};
}

// The arguments are taken by value because the coroutine outlives the call that started it. On
// success the roles are loaded again and the new one is searched by name; an empty optional means
// it was created but not found in the list.
QCoro::Task<Result<std::optional<RestaurantRole>>> SessionStore::createRoleApi(QString roleName,
                                                                               std::optional<int> copyFromRoleId,
                                                                               WriteIntent intent)
{
    const Result<Json> created = co_await ctl::write(
        _context, ApiOperation::createRole, intent,
        {.send = [&](RestaurantApiService &client, WriteIntent intent) {
             // A copy takes the permissions the copied role holds now.
             QList<qint64> ids;
             // The ids are read when the request is built, not when the method was called. A
             // copied role that is not listed or holds nothing gives an empty list, and its id is
             // still passed on.
             if (copyFromRoleId) {
                 for (const auto &role : roles.value()) {
                     if (role.id == *copyFromRoleId) {
                         if (!role.assignedPermissionIds.isEmpty())
                             ids = role.assignedPermissionIds;
                         break;
                     }
                 }
             }
             std::optional<qint64> copyFrom;
             if (copyFromRoleId)
                 copyFrom = *copyFromRoleId;
             return api::createRole(client, roleName, copyFrom, ids, intent);
         }});
    if (!created)
        co_return created.error();
    // The result is not checked: the role exists by now, so a failed reload must not be reported
    // as a failed creation.
    co_await fetchRolesAndPermissions();
    // The backend lists the role under its cleaned name ("night_shift" is "Night Shift").
    const QString wanted = RestaurantRole::cleanRoleName(roleName).toLower();
    for (const auto &role : roles.value())
        if (cleanedName(role).toLower() == wanted)
            co_return std::optional<RestaurantRole>(role);
    co_return std::optional<RestaurantRole>();
}

// Takes the role off the list before asking the backend and puts it back if the request fails. A
// role that is not listed is still sent for deletion, and the result is then an empty optional.
QCoro::Task<Result<std::optional<RestaurantRole>>> SessionStore::deleteRoleApi(int roleId)
{
    std::optional<RestaurantRole> removed;
    // The copy serves three ends: the check for a default role, putting the role back, and the
    // answer to the caller.
    for (const auto &role : roles.value()) {
        if (role.id == roleId) {
            removed = role;
            break;
        }
    }
    if (removed && removed->isDefault)
        co_return ApiError{.kind = ApiErrorKind::refused, .message = QStringLiteral("Default role cannot be deleted")};
    {
        auto list = roles.value();
        list.removeIf([roleId](const RestaurantRole &r) { return r.id == roleId; });
        roles = list;
    }
    const Result<Json> deleted = co_await ctl::write(
        _context, ApiOperation::deleteRole, WriteIntent{},
        {.send = [roleId](RestaurantApiService &client, WriteIntent intent) {
             return api::deleteRole(client, roleId, std::move(intent));
         }});
    if (!deleted) {
        // Put back, unless the list is another session's by now.
        if (removed && deleted.error().kind != ApiErrorKind::dropped) {
            // Added to the present list, so changes made during the wait are kept. The role
            // returns at the end, not at its old place.
            auto list = roles.value();
            list.append(*removed);
            roles = list;
        }
        co_return deleted.error();
    }
    co_return removed;
}

// Looks for the exact name first, then for one that differs in case, and otherwise returns the
// name unchanged. If "Night Shift" maps to "night_shift", "night shift" finds it too, while an
// unknown "Cook" stays "Cook".
QString SessionStore::resolveRoleInternalName(const QString &displayName) const
{
    const auto map = roleNameMap.value();
    if (auto it = map.constFind(displayName); it != map.constEnd())
        return it.value();
    const QString lower = displayName.toLower();
    for (auto it = map.constBegin(); it != map.constEnd(); ++it)
        if (it.key().toLower() == lower)
            return it.value();
    return displayName;
}

// The parameter hides the store's own roles property, which stays untouched; only the names and
// the map are changed.
void SessionStore::takeStaffRoles(const QList<StaffRole> &roles)
{
    QStringList names;
    auto map = roleNameMap.value();
    for (const StaffRole &role : roles) {
        if (!names.contains(role.displayName))
            names.append(role.displayName);
        // Both forms become keys, so resolveRoleInternalName accepts either: "Night Shift" and
        // "night_shift" both give "night_shift". A role without an internal name is listed but
        // gets no entry.
        if (!role.name.isEmpty()) {
            map.insert(role.displayName, role.name);
            map.insert(role.name, role.name);
        }
    }
    PropertyUpdateGroup group;
    roleNameMap = map;
    // An empty list keeps the names shown so far.
    if (!names.isEmpty())
        roleNames = names;
}

// afterRefusal calls this with at least one name, each listed once.
void SessionStore::_announceWithdrawn(const QStringList &names) const
{
    permissionsWithdrawn.announce(names);
}

} // namespace dinevo
