#pragma once
// The session: the signed-in user, their restaurant and branches, their
// rights and the restaurant's roles, and the operations that change them
// (sign-in, sign-out, signing in again after an expiry, the profile, the
// password, the branches, the role-permission matrix).
//
// One of the area stores the composition root (the terminal's controller)
// builds and owns: the state is QProperty members that screens read and
// observe and that only this store writes; the operations reach the backend
// through the store context it is handed (the client and the session scope).
// It reads no sibling. What a session change does to the other areas is
// announced: "signed in" (the kitchen reads its dashboard, awaited before
// the welcome), "signed out" and "branch switched" (the root runs the one
// reset of every store; a sign-out then goes back to the dashboard), "branch
// entered" (the areas read what the new branch shows) and "signed in again"
// (the POS forgets what it settled locally). What reaches the user wherever
// they are is announced too, and the shell puts it into words: "session
// expired" and "permissions withdrawn".

#include "restaurant/controllers/rights_refresh.h"
#include "restaurant/models/restaurant_auth_model.h"
#include "restaurant/models/restaurant_models.h"
#include "restaurant/services/api_result.h"

#include "platform/json.h"
#include "platform/write_intent.h"

#include <QList>
#include <QMap>
#include <QProperty>
#include <QString>
#include <QStringList>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <memory>

namespace dinevo {

// The store's events are defined in store_event.h; a file that names the
// store without answering or announcing them does not compile them.
template <class Owner, class... Args> class StoreEvent;
template <class Owner, class... Args> class AwaitedStoreEvent;

class StoreContext;
enum class AccessAction; // access_rules.h, included by the callers that name an action
struct StaffRole;
struct RestaurantRead;

// What a permission check answers: allowed, or refused with the permission
// the user lacks as the "Access Denied" dialog names it. The screens show the
// dialog (shell/permission_guard.h).
struct AccessCheck {
    bool allowed = false;
    QString required{};
};

class SessionStore {
public:
    explicit SessionStore(const StoreContext &context);
    ~SessionStore();
    SessionStore(const SessionStore &) = delete;
    SessionStore &operator=(const SessionStore &) = delete;

    // Part of the composition root's one reset: the loads and saves of an
    // earlier session never lower their flags, so they are lowered here.
    void reset();

private:
    // Where the events below live (defined with the store, so that this
    // header needs only their declarations).
    struct Events;
    const std::unique_ptr<Events> _events;

public:
    // ======================= Events ===========================================
    // A sign-in the backend took, with its user, once the session is on the
    // fields; awaited before the welcome is shown.
    AwaitedStoreEvent<SessionStore, RestaurantAuthUser> &signedIn;
    // The session ended here (signed out, or an expired session not renewed),
    // after its own fields were cleared, in the same update.
    StoreEvent<SessionStore> &signedOut;
    // The same user signed in again after an expiry: everything in hand stays,
    // but the backend may be a new run of it.
    StoreEvent<SessionStore> &signedInAgain;
    // The backend took a branch switch, before the branch is put on the
    // session: nothing of the branch left may stay.
    StoreEvent<SessionStore, RestaurantBranchInfo> &branchSwitched;
    // The new branch is on the session and its branch list read again; each
    // answer is awaited before the next starts.
    AwaitedStoreEvent<SessionStore, RestaurantBranchInfo> &branchEntered;
    // The backend stopped taking the session and it was not renewed: signed
    // out here ("signed out" answered first).
    StoreEvent<SessionStore> &sessionExpired;
    // The rights read again after a refusal lack some the user held before:
    // their names, in the order they were held.
    StoreEvent<SessionStore, QStringList> &permissionsWithdrawn;

    // ======================= Session and signed-in user =======================
    QProperty<std::optional<RestaurantAuthUser>> currentUser;
    QProperty<std::optional<RestaurantInfo>> currentRestaurant;
    QProperty<std::optional<RestaurantBranchInfo>> activeBranch;
    QProperty<QList<RestaurantBranchInfo>> branches;
    QProperty<bool> isAuthLoading{false};
    QProperty<bool> isLoggedIn{false};
    QProperty<QString> authToken;
    QProperty<QString> restaurantName;
    QProperty<QString> userName;
    QProperty<QString> userEmail;
    QProperty<QString> userPhoneCode{QStringLiteral("91")};
    QProperty<QString> userPhone;
    QProperty<QString> branchAddress;
    QProperty<std::optional<QString>> profilePhotoUrl;
    QProperty<QString> activeBranchName{QStringLiteral("Downtown Main Branch")};
    QProperty<bool> isProfileLoading{false};
    QProperty<bool> isProfileSaving{false};
    QProperty<bool> isChangingPassword{false};

    // ======================= Permissions and roles ============================
    QProperty<QStringList> userPermissions;
    QProperty<QStringList> userRoles;
    QProperty<QList<RestaurantRole>> roles;
    QProperty<QList<RestaurantPermission>> permissions;
    QProperty<QStringList> roleNames;
    QProperty<QMap<QString, QString>> roleNameMap;
    QProperty<bool> isRolesLoading{false};
    // The last role load failed or was refused: `roles` keeps what it held
    // (empty at first) and the matrix offers a retry.
    QProperty<bool> rolesLoadFailed{false};
    QProperty<QString> focusRoleName;

    // ======================= Session (session_store.cpp) ======================
    // The sign-in, the sign-out and the reset-link request say nothing: each
    // answers what came of it, and the page that asked says it.
    // The user signed in, once "signed in" has been answered (the dashboard
    // read); a refusal answers the backend's words, else "Login failed.".
    // remember false: the session is kept for this run only (nothing stored).
    QCoro::Task<Result<RestaurantAuthUser>> login(QString email, QString password, bool remember = true);
    // The session is ended here whatever the answer; a stored session that
    // could not be removed answers "Logout error: …".
    QCoro::Task<Result<Done>> logout();
    // Counts the resets of everything a user or branch left (sign-out, an
    // expired session, a branch switch): a screen that keeps pages across
    // changes compares it to drop what belongs to an earlier session.
    quint64 sessionGeneration() const;
    // ---- Expired session ----
    // What signing in again after the backend forgot the session gave.
    // otherBranch: the same user, but the backend would not go back to the
    // branch in use, so what is in hand cannot carry on.
    enum class Reauthentication { sameUser, otherUser, otherBranch };
    // Signs the signed-in user in again with their e-mail and this password,
    // keeping the screen, the cart, the order in hand and the branch in use;
    // a refusal answers as a sign-in does (with no words when no one is
    // signed in). Nothing is retried; nothing is said.
    QCoro::Task<Result<Reauthentication>> reauthenticate(QString password);
    // Shows the sign-in-again dialog over the current screen and completes
    // with true when the same user signed in again. The screens set it at
    // start-up; without one an expired session is signed out at once.
    using SessionExpiredPresenter = std::function<QCoro::Task<bool>()>;
    static void setSessionExpiredPresenter(SessionExpiredPresenter presenter);
    // The backend refused the session's token (HTTP 401 on a signed-in
    // request). Once per expiry: the sign-in-again dialog; when it is
    // cancelled or another user signs in, the local part of sign-out (the
    // reset, the stored session removed) and "session expired". Later
    // refusals meanwhile change nothing.
    QCoro::Task<void> handleSessionRejected();
    // The backend's "message" when it took the request ("" when it sent
    // none); a refusal answers its words, else "Failed to send reset link.".
    QCoro::Task<Result<QString>> sendPasswordResetLink(QString email);
    QCoro::Task<Result<Done>> fetchBranchesApi();
    // Makes the branch the terminal's: on the backend's yes, "branch
    // switched" (everything the branch left is reset), the branch is put on
    // the session and the stored one, the branches are read again, and
    // "branch entered" (what the terminal shows is reloaded). Runs to its end
    // whether or not the screen that asked is still there. Answers the branch
    // really active now (the backend may have made another one current), or
    // why the switch did not happen: refused or failed with the text to show,
    // `dropped` when the session it was asked in ended first (nothing changed).
    QCoro::Task<Result<RestaurantBranchInfo>> switchBranch(RestaurantBranchInfo branch);

    // Puts a signed-in session on the observable fields in one update: the
    // user and their details, the restaurant, the branches and the active one
    // (its name falls back to the first branch's). Also the controller's
    // start-up, for a stored session.
    void _publishSession(const RestaurantAuthUser &user, const std::optional<RestaurantInfo> &restaurant,
                         const std::optional<RestaurantBranchInfo> &branch,
                         const QList<RestaurantBranchInfo> &branchList, const QString &token);

    // ======================= Permissions (session_store_permissions.cpp) ======
    bool hasUserPermission(const QString &permission) const;
    // Whether the user holds the permission; refused names it.
    AccessCheck checkPermission(const QString &permission) const;
    // The same for an administrative action, through the access table.
    AccessCheck checkPermission(AccessAction guarded) const;
    // Whether the user may open the screen (by class name, see
    // AccessRules::screenPermission); refused names what an admin can grant.
    AccessCheck checkScreenAccess(const QString &viewClassName) const;
    QCoro::Task<Result<Done>> fetchUserPermissionsApi();
    QCoro::Task<Result<Done>> fetchRolesAndPermissions();
    // The role changes below say nothing: each answers what came of it, and
    // the roles screens say it. What they answer when the backend took the
    // change:
    // - the toggle: done. It shows at once and is put back on any other end
    //   but an answer after a sign-out or a branch switch. Built-in roles
    //   have no backend ids: refused, nothing sent.
    // - a new role: the role as the roles read again list it (none when they
    //   do not list it).
    // - a removal: the role taken off the list (none when the list did not
    //   hold it). It leaves at once and comes back on any other end but an
    //   answer after a sign-out or a branch switch. A default role: refused,
    //   nothing sent.
    QCoro::Task<Result<Done>> togglePermission(int roleId, int permissionId);
    QCoro::Task<Result<std::optional<RestaurantRole>>> createRoleApi(QString roleName,
                                                                     std::optional<int> copyFromRoleId = std::nullopt,
                                                                     WriteIntent intent = WriteIntent());
    QCoro::Task<Result<std::optional<RestaurantRole>>> deleteRoleApi(int roleId);
    QString resolveRoleInternalName(const QString &displayName) const;
    // The answer to the people store's "staff roles read": each role's shown
    // name maps to its internal name (and that name to itself), and the
    // shown names, when there are any, become the role names.
    void takeStaffRoles(const QList<StaffRole> &roles);
    // The answer to the outlet store's "restaurant read": the name, when the
    // answer named one, and the record, when it carried one, are kept.
    void takeRestaurant(const RestaurantRead &read);
    // The built-in roles and permission catalogue used when the backend gives none.
    static QList<RestaurantRole> defaultRoles();
    static QList<RestaurantPermission> defaultPermissions();

    // ======================= Profile, password, branches (session_store_profile.cpp)
    // updateProfileApi({.address = …, .email = …, .name = …, .phoneCode = "91", .phoneNumber = …})
    struct ProfileForm {
        QString address{};
        QString email{};
        QString name{};
        QString phoneCode{};
        QString phoneNumber{};
        std::optional<QString> photoPath{};
    };
    QCoro::Task<Result<Done>> fetchProfileApi();
    // The saves and removals below say nothing: each answers the backend's
    // "message" when it took the change ("" when it sent none), or what
    // failed (dropped for an answer after a sign-out or a branch switch), and
    // the screen that asked says it. A branch change, once taken, reads the
    // branches again before it answers. A new branch goes under the intent
    // of the form that asks (write_intent.h).
    QCoro::Task<Result<QString>> updateProfileApi(ProfileForm form);
    void updateProfileImage(std::optional<QString> path);
    QCoro::Task<Result<QString>> changePasswordApi(QString currentPassword, QString newPassword,
                                                   QString newPasswordConfirmation);
    QCoro::Task<Result<QString>> createBranchApi(Json body, WriteIntent intent = WriteIntent());
    QCoro::Task<Result<QString>> updateBranchApi(qint64 branchId, Json body);
    QCoro::Task<Result<QString>> deleteBranchApi(qint64 branchId);

private:
    // Reads the rights again and announces what was withdrawn.
    friend QCoro::Task<void> RightsRefresh::afterRefusal(SessionStore &session);
    void _announceWithdrawn(const QStringList &names) const;

    // The local part of sign-out: the session, rights and profile cleared,
    // then "signed out".
    void _endSession();

    const StoreContext &_context;
    bool _sessionExpiring = false;
    // The roles in `roles` are the built-in defaults (the backend gave none),
    // so they carry no backend ids.
    bool _builtInRoles = false;
};

} // namespace dinevo
