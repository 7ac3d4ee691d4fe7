// Sign-in, sign-out, the password-reset link and the branch list.
#include "restaurant/controllers/restaurant_controller.h"

#include "restaurant/controllers/controller_support.h"
#include "restaurant/services/restaurant_api_service.h"

#include "platform/get.h"
#include "platform/property_group.h"

namespace dinevo {

// Signs in and publishes the session, reporting failure through the reply: a refusal, a reply
// without a user and an exception all come back with a toast and a response to inspect. Each way
// out sets isAuthLoading back to false.
QCoro::Task<RestaurantLoginResponse> RestaurantController::login(QString email, QString password)
{
    isAuthLoading = true;
    try {
        co_await _ensureApiClientRegistered();
        auto &api = _api();
        RestaurantLoginResponse reply = co_await api.login(email, password);

        // Both are needed, since the session is built from the user. The backend's message is
        // shown if it has text, and "Login failed." stands in for a missing or empty one.
        if (!reply.status || !reply.user) {
            const QString text = reply.message && !reply.message->isEmpty() ? *reply.message
                                                                             : QStringLiteral("Login failed.");
            if (reply.status) {
                // Accepted without a user: no session can be built from it, so
                // drop whatever the client kept and report a failed sign-in.
                try {
                    // A failure in this clean-up is only logged. Without the inner try it would
                    // reach the outer catch and replace the sign-in message with the logout error.
                    co_await api.logout();
                } catch (const std::exception &error) {
                    ctl::log(QStringLiteral("Logout error: ") + ctl::errorText(error));
                }
                // Callers see the changed reply, so a test of status alone is enough to tell that
                // no session was made.
                reply.status = false;
                reply.message = text;
            }
            ctl::toastError(text);
            isAuthLoading = false;
            co_return reply;
        }

        const RestaurantAuthUser user = *reply.user;
        std::optional<RestaurantBranchInfo> branch = reply.branch;
        // If the reply names no branch, the first in its list is used. With an empty list the
        // branch stays unset and the session is published without one.
        if (!branch && !reply.branches.isEmpty())
            branch = reply.branches.first();
        _publishSession(user, reply.restaurant, branch, reply.branches, reply.token.value_or(QString()));

        // The dashboard data is waited for before the welcome message, but the permissions are
        // not, so they may arrive after login has returned.
        co_await fetchDashboardData();
        fetchUserPermissionsApi();
        ctl::toastSuccess(QStringLiteral("Welcome back, ") + user.name + QStringLiteral("! Logged in successfully."));
        isAuthLoading = false;
        co_return reply;
    } catch (const std::exception &error) {
        const QString text = ctl::errorText(error);
        ctl::toastError(QStringLiteral("Login error: ") + text);
        isAuthLoading = false;
        co_return RestaurantLoginResponse::failure(text);
    }
}

QCoro::Task<void> RestaurantController::logout()
{
    // The stored session goes first; whatever happens there, the terminal's
    // own session state is cleared, and a failure is told rather than hidden.
    QString failure;
    // Without a registered service there is no stored session to remove through it, and failure
    // stays empty. A false result and an exception both end as text in failure, which later picks
    // the closing toast.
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

    {
        // Everything tied to the signed-in user is emptied here, including the cart, orders,
        // tables and KOT cards, so the next user on this terminal does not start with them.
        PropertyUpdateGroup group;
        currentUser = std::nullopt;
        currentRestaurant = std::nullopt;
        activeBranch = std::nullopt;
        ctl::clear(branches);
        dashboardData = std::nullopt;
        authToken = QString();
        isLoggedIn = false;
        ctl::clear(userPermissions);
        ctl::clear(userRoles);
        ctl::clear(roles);
        ctl::clear(permissions);
        ctl::clear(cartItems);
        ctl::clear(tables);
        ctl::clear(orders);
        ctl::clear(kots);
        ctl::clear(reservations);
        ctl::clear(waiterRequests);
        whatsAppStatus = QStringLiteral("unknown");
        whatsAppQr = QString();
        ctl::clear(whatsAppInfo);
        resetToDashboard();
    }

    // Only the message depends on the failure. By this point the terminal is signed out in either
    // case.
    if (failure.isEmpty())
        ctl::toastInfo(QStringLiteral("Logged out successfully."));
    else
        ctl::toastError(QStringLiteral("Logout error: ") + failure);
}

// Shows the outcome as a toast and also returns the reply. An exception is turned into an object
// with status false and a message, so the caller can read the same two fields whether or not the
// request went through.
QCoro::Task<Json> RestaurantController::sendPasswordResetLink(QString email)
{
    isAuthLoading = true;
    try {
        co_await _ensureApiClientRegistered();
        Json result = co_await _api().sendPasswordResetLink(email);
        if (ctl::isTrue(result, "status")) {
            auto message = ctl::textOf(result, "message");
            ctl::toastSuccess(message ? *message : QStringLiteral("Reset link sent to your email!"));
        } else {
            auto message = ctl::textOf(result, "message");
            ctl::toastError(message ? *message : QStringLiteral("Failed to send reset link."));
        }
        isAuthLoading = false;
        co_return result;
    } catch (const std::exception &error) {
        const QString text = ctl::errorText(error);
        ctl::toastError(QStringLiteral("Password reset error: ") + text);
        isAuthLoading = false;
        co_return Json{{"status", false}, {"message", text.toStdString()}};
    }
}

// Replaces the branch list and picks the active branch from it. Errors are logged without a toast,
// so the cashier sees no message when this fails.
QCoro::Task<void> RestaurantController::fetchBranchesApi()
{
    try {
        auto &api = _api(); // relies on the client being registered already
        const Json reply = co_await api.fetchBranches();
        // A reply without a true status or without branches ends the call quietly, and the list
        // already held stays as it is.
        if (!ctl::isTrue(reply, "status") || !ctl::value(reply, "branches"))
            co_return;
        const Json &list = reply.at("branches");
        if (!list.is_array())
            throw ModelReadError("\"branches\" is not a list");
        // Entries are collected here first and published only after the last one is read. An entry
        // that throws halfway therefore leaves the earlier branches in place, not a partial list.
        QList<RestaurantBranchInfo> read;
        for (const auto &element : list)
            read.append(RestaurantBranchInfo::fromJson(JsonReader::requireObject(element, "branch")));
        branches = read;
        // The first branch flagged as current wins. If none is flagged, activeBranch and
        // activeBranchName keep their earlier values.
        for (const auto &branch : read) {
            if (branch.isCurrentActive) {
                activeBranch = branch;
                activeBranchName = branch.name;
                api.setActiveBranch(branch); // not awaited
                break;
            }
        }
    } catch (const std::exception &error) {
        ctl::log(QStringLiteral("Error fetching branches: ") + ctl::errorText(error));
    }
}

} // namespace dinevo
