#pragma once
// The account actions reached from the top bars: the sign-out confirmations
// (shell, tabbed main screen, directory hub), the shell's profile dialog and
// the branch picker sheet. Each opens with open() over the context's window
// and is awaited:
//
//   if (co_await LogoutConfirmDialog::show(this, LogoutConfirmDialog::Variant::shell)) ...

#include "restaurant/models/restaurant_auth_model.h"

#include <QString>
#include <qcoro/qcorotask.h>

#include <optional>

class QWidget;

namespace dinevo {

class SessionStore;

class LogoutConfirmDialog {
public:
    enum class Variant { shell, mainScreen, directoryHub };
    static QString text(Variant variant);
    // True when "Logout" was chosen; "Cancel" and a tap outside give false.
    static QCoro::Task<bool> show(QWidget *context, Variant variant);
};

// The sign-out of every screen: the confirmation of its variant, then the
// session's sign-out. True when the session was signed out. Once signed
// out, the shell's gate (and the tabbed main screen) show the sign-in page
// by themselves; "Logged out successfully." is said, or the error of a
// stored session that could not be removed, and nothing is laid over it.
QCoro::Task<bool> confirmAndSignOut(QWidget *context, SessionStore &session, LogoutConfirmDialog::Variant variant);

// What a sign-in (or a sign-in again) the backend took says.
QString welcomeBackText(const QString &name);

class ProfileDialog {
public:
    enum class Action { none, settings, logout };
    // The user's name, else the restaurant's, else "Dinevo Admin".
    static QString displayName(const std::optional<RestaurantAuthUser> &user,
                               const std::optional<RestaurantInfo> &restaurant);
    // The user's e-mail; a sample address when there is no user record.
    static QString displayEmail(const std::optional<RestaurantAuthUser> &user);
    // The first role upper-cased, "MANAGER" without a user or roles.
    static QString roleChip(const std::optional<RestaurantAuthUser> &user);
    // Closes before the caller acts on the chosen button.
    static QCoro::Task<Action> show(QWidget *context, SessionStore *session);
};

// Shown when the backend no longer takes the session: the signed-in user
// signs in again with their password, over the screen in use, so the screen,
// the cart and the order in hand stay. True when the same user signed in
// again; false for "Sign Out" or when the backend answered for another user.
class SessionExpiredDialog {
public:
    static QCoro::Task<bool> show(QWidget *context, SessionStore *session);
};

class BranchPickerSheet {
public:
    enum class Variant { shell, mainScreen };
    // The chosen branch (the sheet is closed by then), none when dismissed.
    static QCoro::Task<std::optional<RestaurantBranchInfo>> show(QWidget *context, SessionStore *session,
                                                                  Variant variant);
};

} // namespace dinevo
