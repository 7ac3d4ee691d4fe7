#pragma once
// The terminal's one app-wide state controller.
//
// Every piece of state a screen shows is a QProperty member below; screens
// read with value() and observe with addNotifier()/subscribe(). A change of
// one element is copy-modify-set; an in-place change that keeps the value
// equal is announced with notify(). Replies that set many fields wrap their
// writes in one PropertyUpdateGroup.
//
// Operations that reach the backend are coroutines that never throw: they
// catch at their boundary, log, toast where their area says so and return
// nothing, false or an empty optional. Each area of operations lives in its
// own restaurant_controller_<area>.cpp.
//
// Maps "text to any value" (pagination blocks, report summaries) and report
// rows hold the backend's JSON converted to QVariant: integers stay integers,
// decimals stay doubles.

#include "restaurant/controllers/access_rules.h"
#include "restaurant/models/json_value.h"
#include "restaurant/models/restaurant_auth_model.h"
#include "restaurant/models/restaurant_models.h"
#include "restaurant/models/restaurant_pos_models.h"

#include "platform/json.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QProperty>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace dinevo {

class RestaurantApiService;
class ReportsStore;
class FloorStore;
class KitchenStore;
class MenuStore;
class PeopleStore;
class MoneyStore;
class OutletStore;
class PosStore;

// Shows the "Access Denied" dialog for a permission. The default presenter
// opens a non-blocking dialog over the context's window; tests replace it.
using PermissionDeniedPresenter = std::function<void(QWidget *context, const QString &permission)>;

class RestaurantController : public QObject {
    Q_OBJECT
public:
    explicit RestaurantController(QObject *parent = nullptr);
    ~RestaurantController() override;

    // The instance registered in the service locator (null before registration).
    static RestaurantController *to();

    // ======================= Area stores ======================================
    // Each area's state and operations; resetScopedState resets them all.
    ReportsStore &reports() const { return *_reports; }
    FloorStore &floor() const { return *_floor; }
    KitchenStore &kitchen() const { return *_kitchen; }
    MenuStore &menu() const { return *_menu; }
    PeopleStore &people() const { return *_people; }
    MoneyStore &money() const { return *_money; }
    OutletStore &outlet() const { return *_outlet; }
    PosStore &pos() const { return *_pos; }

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

    // ======================= Tabbed main screen ===============================
    // 0 dashboard, 1 POS, 2 KOT, 3 orders, 4 directory or an open sub-view.
    QProperty<int> mainNavIndex{0};
    // Sub-view code shown under tab 4; none shows the directory.
    QProperty<std::optional<int>> openSubViewId;

    // ======================= Start-up (restaurant_controller_state.cpp) =======
    // Run once when registered: clears the cached lists and starts
    // checkAuthStatus without waiting for it.
    void onInit();
    // Restores a stored session into the observable state.
    QCoro::Task<void> checkAuthStatus();

    // ======================= Session (restaurant_controller_session.cpp) ======
    // remember false: the session is kept for this run only (nothing stored).
    QCoro::Task<RestaurantLoginResponse> login(QString email, QString password, bool remember = true);
    QCoro::Task<void> logout();
    // Clears everything the previous user or branch left: the order in hand,
    // the terminal's own order copies and settled keys, every list, report
    // and filter. Run by sign-out, an expired session and a successful branch
    // switch (before its reloads). Replies of loads started before it are
    // dropped when they arrive (see sessionGeneration).
    void resetScopedState();
    // ---- Expired session ----
    // What signing in again after the backend forgot the session gave.
    // otherBranch: the same user, but the backend would not go back to the
    // branch in use, so what is in hand cannot carry on.
    enum class Reauthentication { refused, sameUser, otherUser, otherBranch };
    // Signs the signed-in user in again with their e-mail and this password,
    // keeping the screen, the cart, the order in hand and the branch in use;
    // a refusal toasts as a sign-in does. Nothing is retried.
    QCoro::Task<Reauthentication> reauthenticate(QString password);
    // Shows the sign-in-again dialog over the current screen and completes
    // with true when the same user signed in again. The screens set it at
    // start-up; without one an expired session is signed out at once.
    using SessionExpiredPresenter = std::function<QCoro::Task<bool>()>;
    static void setSessionExpiredPresenter(SessionExpiredPresenter presenter);
    // The backend refused the session's token (HTTP 401 on a signed-in
    // request). Once per expiry: the sign-in-again dialog; when it is
    // cancelled or another user signs in, the local part of sign-out (the
    // reset, the stored session removed) and "Your session has expired.
    // Please sign in again.". Later refusals meanwhile change nothing.
    QCoro::Task<void> handleSessionRejected();
    // Counts those resets. A load notes it when it starts and drops its reply
    // when it changed meanwhile:
    //   const auto session = sessionGeneration();
    //   const Json reply = co_await …;
    //   if (session != sessionGeneration()) co_return;
    quint64 sessionGeneration() const { return _sessionGeneration; }
    // The client's result map: {"status": bool, "message": text}.
    QCoro::Task<Json> sendPasswordResetLink(QString email);
    QCoro::Task<void> fetchBranchesApi();

    // ======================= Permissions (restaurant_controller_permissions.cpp)
    bool hasUserPermission(const QString &permission) const;
    // Runs action when the user holds the permission, else shows "Access Denied".
    void enforcePermission(QWidget *context, const QString &permission, const std::function<void()> &action);
    // The same for an administrative action, through the access table.
    void enforcePermission(QWidget *context, AccessAction guarded, const std::function<void()> &action);
    // True when the user may take the action; otherwise shows "Access Denied"
    // and returns false (for handlers that go on after a check).
    bool enforcePermission(QWidget *context, AccessAction guarded);
    // Runs open when the user may open the screen (by class name, see
    // AccessRules::screenPermission), else shows "Access Denied".
    void enforceScreenAccess(QWidget *context, const QString &viewClassName, const std::function<void()> &open);
    void showPermissionDeniedDialog(QWidget *context, const QString &permission);
    // Replaces the dialog (tests); an empty function restores the default.
    static void setPermissionDeniedPresenter(PermissionDeniedPresenter presenter);
    QCoro::Task<void> fetchUserPermissionsApi();
    QCoro::Task<void> fetchRolesAndPermissions();
    QCoro::Task<void> togglePermission(int roleId, int permissionId);
    QCoro::Task<std::optional<RestaurantRole>> createRoleApi(QString roleName, std::optional<int> copyFromRoleId = std::nullopt);
    QCoro::Task<void> deleteRoleApi(int roleId);
    QString resolveRoleInternalName(const QString &displayName) const;
    // The built-in roles and permission catalogue used when the backend gives none.
    static QList<RestaurantRole> defaultRoles();
    static QList<RestaurantPermission> defaultPermissions();

    // ======================= Navigation (restaurant_controller_navigation.cpp)
    void openMenuSubView(int subViewId);
    void closeMenuSubView();
    void resetToDashboard();
    int pendingWaiterCallsCount() const;
    int activeOrdersCount() const;
    int pendingKotsCount() const;


    // ---- Back-office operations ----
    // restaurant_controller_backoffice_<area>.cpp; the shared frame (success
    // tests, failure texts) is restaurant_controller_backoffice_frame.h.

    // ---- Named arguments of the back-office operations ----
    // updateProfileApi({.address = …, .email = …, .name = …, .phoneCode = "91", .phoneNumber = …})
    struct ProfileForm {
        QString address{};
        QString email{};
        QString name{};
        QString phoneCode{};
        QString phoneNumber{};
        std::optional<QString> photoPath{};
    };

    // ---- Profile, password and branches (backoffice_admin) ----
    QCoro::Task<void> fetchProfileApi();
    QCoro::Task<bool> updateProfileApi(ProfileForm form);
    void updateProfileImage(std::optional<QString> path);
    QCoro::Task<bool> changePasswordApi(QString currentPassword, QString newPassword,
                                        QString newPasswordConfirmation);
    QCoro::Task<bool> createBranchApi(Json body);
    QCoro::Task<bool> updateBranchApi(qint64 branchId, Json body);
    QCoro::Task<bool> deleteBranchApi(qint64 branchId);
    // ---- end of back-office operations ----

    // ======================= Shared steps (restaurant_controller_state.cpp) ===
    // Clears the cached lists (start-up).
    void _loadInitialData();
    // Makes sure the backend client and the online-payment placeholder are
    // registered; concurrent callers share one creation.
    QCoro::Task<void> _ensureApiServiceRegistered();
    // The backend client alone (step 1 of the above).
    QCoro::Task<void> _ensureApiClientRegistered();
    // The registered backend client; throws std::runtime_error when none is.
    RestaurantApiService &_api() const;

private:
    // Puts a signed-in session on the observable fields in one update: the
    // user and their details, the restaurant, the branches and the active one
    // (its name falls back to the first branch's).
    void _publishSession(const RestaurantAuthUser &user, const std::optional<RestaurantInfo> &restaurant,
                         const std::optional<RestaurantBranchInfo> &branch,
                         const QList<RestaurantBranchInfo> &branchList, const QString &token);

    // The local part of sign-out: the session, rights and profile cleared,
    // resetScopedState, the tabbed main screen back on its dashboard.
    void _endSession();
    // Reacts to the client's refusal of the session token (once per client).
    void _followSession(RestaurantApiService *api);

    struct StartupGate;
    std::shared_ptr<StartupGate> _apiStartup;
    quint64 _sessionGeneration = 0;
    bool _sessionExpiring = false;
    QPointer<QObject> _followedApi;
    // The roles in `roles` are the built-in defaults (the backend gave none),
    // so they carry no backend ids.
    bool _builtInRoles = false;

    // Declared last: destroyed first, while the state they reach is whole.
    std::unique_ptr<ReportsStore> _reports;
    std::unique_ptr<FloorStore> _floor;
    std::unique_ptr<KitchenStore> _kitchen;
    std::unique_ptr<MenuStore> _menu;
    std::unique_ptr<PeopleStore> _people;
    std::unique_ptr<MoneyStore> _money;
    std::unique_ptr<OutletStore> _outlet;
    std::unique_ptr<PosStore> _pos;
};

} // namespace dinevo
