// Sign-in, sign-out, signing in again after an expiry, the password-reset
// link and the branch list.
#include "restaurant/controllers/store_event.h"
#include "restaurant/controllers/stores/session_store.h"

#include "restaurant/controllers/controller_support.h"
#include "restaurant/controllers/list_load.h"
#include "restaurant/controllers/store_context.h"
#include "restaurant/services/restaurant_api_service.h"

#include "platform/get.h"
#include "platform/property_group.h"
#include "restaurant/controllers/session_scope.h"

namespace dinevo {

struct SessionStore::Events {
    AwaitedStoreEvent<SessionStore, RestaurantAuthUser> signedIn;
    StoreEvent<SessionStore> signedOut;
    StoreEvent<SessionStore> signedInAgain;
    StoreEvent<SessionStore, RestaurantBranchInfo> branchSwitched;
    AwaitedStoreEvent<SessionStore, RestaurantBranchInfo> branchEntered;
    StoreEvent<SessionStore> sessionExpired;
    StoreEvent<SessionStore, QStringList> permissionsWithdrawn;
};

SessionStore::SessionStore(const StoreContext &context)
    : _events(std::make_unique<Events>()),
      signedIn(_events->signedIn),
      signedOut(_events->signedOut),
      signedInAgain(_events->signedInAgain),
      branchSwitched(_events->branchSwitched),
      branchEntered(_events->branchEntered),
      sessionExpired(_events->sessionExpired),
      permissionsWithdrawn(_events->permissionsWithdrawn),
      _context(context) {}

SessionStore::~SessionStore() = default;

void SessionStore::reset()
{
    PropertyUpdateGroup group;
    isProfileSaving = false;
    isChangingPassword = false;
    isRolesLoading = false;
    isProfileLoading = false;
}

quint64 SessionStore::sessionGeneration() const
{
    return _context.sessionGeneration();
}

namespace {

// What a sign-in the backend did not take fails with: its own words, else
// "Login failed."; an accepted one without a user is a failure whatever its
// message says ("Login successful" would read as a success).
ApiError signInRefusal(const RestaurantLoginResponse &reply)
{
    const QString backendMessage = reply.message.value_or(QString());
    return ApiError{.kind = ApiErrorKind::refused,
                    .message = reply.status              ? QStringLiteral("Login failed. The server sent no user.")
                               : !backendMessage.isEmpty() ? backendMessage
                                                           : QStringLiteral("Login failed."),
                    .backendMessage = backendMessage};
}

ApiError signInError(const std::exception &error)
{
    return ApiError{.kind = ApiErrorKind::network, .message = QStringLiteral("Login error: ") + ctl::errorText(error)};
}

} // namespace

QCoro::Task<Result<RestaurantAuthUser>> SessionStore::login(QString email, QString password, bool remember)
{
    isAuthLoading = true;
    try {
        co_await _context.readyClient();
        auto &api = _context.client();
        const RestaurantLoginResponse reply = co_await api.login(email, password, remember);

        if (!reply.status || !reply.user) {
            if (reply.status) {
                // Accepted without a user: no session can be built from it, so
                // drop whatever the client kept and report a failed sign-in.
                try {
                    co_await api.logout();
                } catch (const std::exception &error) {
                    ctl::log(QStringLiteral("Logout error: ") + ctl::errorText(error));
                }
            }
            isAuthLoading = false;
            co_return signInRefusal(reply);
        }

        const RestaurantAuthUser user = *reply.user;
        std::optional<RestaurantBranchInfo> branch = reply.branch;
        if (!branch && !reply.branches.isEmpty())
            branch = reply.branches.first();
        _publishSession(user, reply.restaurant, branch, reply.branches, reply.token.value_or(QString()));

        co_await signedIn.announce(user);
        fetchUserPermissionsApi();
        isAuthLoading = false;
        co_return user;
    } catch (const std::exception &error) {
        isAuthLoading = false;
        co_return signInError(error);
    }
}

QCoro::Task<Result<Done>> SessionStore::logout()
{
    // The stored session goes first; whatever happens there, the terminal's
    // own session state is cleared, and a failure is answered rather than
    // hidden.
    QString failure;
    if (auto *api = Get::find<RestaurantApiService>()) {
        try {
            const bool removed = co_await api->logout();
            if (!removed) {
                failure = api->lastSessionError();
                if (failure.isEmpty())
                    failure = QStringLiteral("the stored session could not be removed");
            }
        } catch (const std::exception &error) {
            failure = ctl::errorText(error);
        }
        if (!failure.isEmpty())
            ctl::log(QStringLiteral("Logout error: ") + failure);
    }

    _endSession();
    if (!failure.isEmpty())
        co_return ApiError{.kind = ApiErrorKind::refused, .message = QStringLiteral("Logout error: ") + failure};
    co_return Done{};
}

void SessionStore::_endSession()
{
    PropertyUpdateGroup group;
    // The session and the user's rights and profile. The names shown by the
    // headers (restaurant, user, branch) stay until the next sign-in.
    currentUser = std::nullopt;
    currentRestaurant = std::nullopt;
    activeBranch = std::nullopt;
    ctl::clear(branches);
    authToken = QString();
    isLoggedIn = false;
    ctl::clear(userPermissions);
    ctl::clear(userRoles);
    ctl::clear(roles);
    ctl::clear(permissions);
    ctl::clear(roleNames);
    _builtInRoles = false;
    rolesLoadFailed = false;
    focusRoleName = QString();
    userPhoneCode = QStringLiteral("91");
    userPhone = QString();
    branchAddress = QString();
    profilePhotoUrl = std::nullopt;
    signedOut.announce();
}

void SessionStore::_publishSession(const RestaurantAuthUser &user,
                                    const std::optional<RestaurantInfo> &restaurant,
                                    const std::optional<RestaurantBranchInfo> &branch,
                                    const QList<RestaurantBranchInfo> &branchList, const QString &token)
{
    PropertyUpdateGroup group;
    currentUser = user;
    currentRestaurant = restaurant;
    activeBranch = branch;
    branches = branchList;
    authToken = token;
    isLoggedIn = true;
    if (restaurant)
        restaurantName = restaurant->name;
    userName = user.name;
    userEmail = user.email;
    if (user.phoneNumber && !user.phoneNumber->isEmpty())
        userPhone = *user.phoneNumber;
    userPermissions = user.permissions;
    userRoles = user.roles;
    if (!branchList.isEmpty())
        activeBranchName = branch ? branch->name : branchList.first().name;
}

namespace {

SessionStore::SessionExpiredPresenter &sessionExpiredPresenter()
{
    static SessionStore::SessionExpiredPresenter presenter;
    return presenter;
}

} // namespace

void SessionStore::setSessionExpiredPresenter(SessionExpiredPresenter presenter)
{
    sessionExpiredPresenter() = std::move(presenter);
}

QCoro::Task<void> SessionStore::handleSessionRejected()
{
    if (_sessionExpiring || !isLoggedIn.value())
        co_return;
    _sessionExpiring = true;
    bool kept = false;
    if (const auto presenter = sessionExpiredPresenter())
        kept = co_await presenter();
    if (!kept && isLoggedIn.value()) {
        // The local part of sign-out: the token is dead, so nothing is sent.
        if (auto *api = Get::find<RestaurantApiService>()) {
            try {
                if (!co_await api->forgetSession())
                    ctl::log(QStringLiteral("Logout error: ") + api->lastSessionError());
            } catch (const std::exception &error) {
                ctl::log(QStringLiteral("Logout error: ") + ctl::errorText(error));
            }
        }
        _endSession();
        sessionExpired.announce();
    }
    _sessionExpiring = false;
}

QCoro::Task<Result<SessionStore::Reauthentication>> SessionStore::reauthenticate(QString password)
{
    const std::optional<RestaurantAuthUser> user = currentUser.value();
    const std::optional<RestaurantBranchInfo> branchInUse = activeBranch.value();
    if (!user)
        co_return ApiError{.kind = ApiErrorKind::refused}; // no one to sign in again: nothing sent, nothing to say
    isAuthLoading = true;
    try {
        auto &api = _context.client();
        const RestaurantLoginResponse reply = co_await api.login(user->email, password, api.remembersSession());
        isAuthLoading = false;
        if (!reply.status || !reply.user)
            co_return signInRefusal(reply);
        if (reply.user->id != user->id)
            co_return Reauthentication::otherUser;
        // The same user: a fresh token, everything in hand stays.
        std::optional<RestaurantBranchInfo> branch = reply.branch;
        if (!branch && !reply.branches.isEmpty())
            branch = reply.branches.first();
        if (branchInUse && (!branch || branch->id != branchInUse->id)) {
            // The new session starts on the user's first branch; the screen
            // and the order in hand belong to the one in use, so the backend
            // is asked to go back to it.
            const Json switched = co_await api.switchBranch(branchInUse->id);
            if (!ctl::isTrue(switched, "status")) {
                const auto message = ctl::textOf(switched, "message");
                ctl::log(QStringLiteral("Branch after signing in again: ") + message.value_or(QString()));
                co_return Reauthentication::otherBranch;
            }
            branch = branchInUse;
            api.setActiveBranch(*branchInUse); // not awaited
        }
        _publishSession(*reply.user, reply.restaurant, branch, reply.branches, reply.token.value_or(QString()));
        fetchUserPermissionsApi();
        // The backend that refused the token may be a new run of it: what this
        // terminal settled locally may name its new orders' ids. The order in
        // hand stays; the running orders are read afresh.
        signedInAgain.announce();
        co_return Reauthentication::sameUser;
    } catch (const std::exception &error) {
        isAuthLoading = false;
        co_return signInError(error);
    }
}

QCoro::Task<Result<QString>> SessionStore::sendPasswordResetLink(QString email)
{
    isAuthLoading = true;
    try {
        co_await _context.readyClient();
        const Json result = co_await _context.client().sendPasswordResetLink(email);
        isAuthLoading = false;
        const std::optional<QString> message = ctl::textOf(result, "message");
        if (ctl::isTrue(result, "status"))
            co_return message.value_or(QString());
        co_return ApiError{.kind = ApiErrorKind::refused,
                           .message = message.value_or(QStringLiteral("Failed to send reset link.")),
                           .backendMessage = message.value_or(QString())};
    } catch (const std::exception &error) {
        isAuthLoading = false;
        co_return ApiError{.kind = ApiErrorKind::network,
                           .message = QStringLiteral("Password reset error: ") + ctl::errorText(error)};
    }
}

QCoro::Task<Result<RestaurantBranchInfo>> SessionStore::switchBranch(RestaurantBranchInfo branch)
{
    try {
        RestaurantApiService *api = Get::find<RestaurantApiService>();
        if (!api)
            throw std::runtime_error("the backend client is not ready");
        const ctl::SessionScope scope(_context);
        const Json reply = co_await api->switchBranch(branch.id);
        if (!scope.current())
            co_return ApiError{.kind = ApiErrorKind::dropped}; // signed out meanwhile: the switch is no one's now
        if (!ctl::isTrue(reply, "status")) {
            const auto message = reply.is_object() && reply.contains("message") && reply["message"].is_string()
                ? QString::fromStdString(reply["message"].get<std::string>())
                : QString();
            co_return api::loadFailure(reply, message.isEmpty() ? QStringLiteral("Failed to switch branch") : message);
        }
        // Nothing of the branch left behind stays: order in hand, lists,
        // order copies, filters; its loads still running are dropped.
        branchSwitched.announce(branch);
        activeBranchName = branch.name;
        activeBranch = branch;
        api->setActiveBranch(branch); // not awaited
        co_await fetchBranchesApi();
        co_await branchEntered.announce(branch);
        // The backend may have made another branch current than the one
        // asked for: answer the branch that really is active now.
        co_return activeBranch.value().value_or(branch);
    } catch (const std::exception &error) {
        co_return ApiError{.kind = ApiErrorKind::network,
                           .message = QStringLiteral("Error switching branch: ") + QString::fromUtf8(error.what())};
    }
}

QCoro::Task<Result<Done>> SessionStore::fetchBranchesApi()
{
    // Relies on the client being registered already.
    co_return ctl::done(co_await ctl::load<bool>(_context, ApiLoad::branches, {},
                             {.send = [](RestaurantApiService &api) { return api.fetchBranches(); },
                              .store = [this](const Json &reply) {
                                  const Json &list = reply.at("branches");
                                  if (!list.is_array())
                                      throw ModelReadError("\"branches\" is not a list");
                                  QList<RestaurantBranchInfo> read;
                                  for (const auto &element : list)
                                      read.append(RestaurantBranchInfo::fromJson(
                                          JsonReader::requireObject(element, "branch")));
                                  branches = read;
                                  for (const auto &branch : read) {
                                      if (branch.isCurrentActive) {
                                          activeBranch = branch;
                                          activeBranchName = branch.name;
                                          _context.client().setActiveBranch(branch); // not awaited
                                          break;
                                      }
                                  }
                                  return true;
                              }}));
}

} // namespace dinevo
