#pragma once
// The "Access Denied" guard of the screens: asks the session store whether
// the user may, runs the action when allowed, and otherwise shows the
// dialog naming the permission over context's window.
//
//   enforcePermission(_session, this, AccessAction::createStaff, [this] { _addStaff(); });
//   if (!enforcePermission(_session, this, AccessAction::exportReports))
//       return;

#include "restaurant/controllers/access_rules.h"

#include <QString>

#include <functional>

class QWidget;

namespace dinevo {

class SessionStore;

// Shows "Access Denied" for a permission. The dialog installs itself as the
// default at start-up (PermissionDeniedDialog::installAsDefault); a test may
// put its own over it.
using PermissionDeniedPresenter = std::function<void(QWidget *context, const QString &permission)>;

// Runs action when the user holds the permission, else shows "Access Denied".
void enforcePermission(const SessionStore &session, QWidget *context, const QString &permission,
                       const std::function<void()> &action);
// The same for an administrative action, through the access table.
void enforcePermission(const SessionStore &session, QWidget *context, AccessAction guarded,
                       const std::function<void()> &action);
// True when the user may take the action; otherwise shows "Access Denied"
// and returns false (for handlers that go on after a check).
bool enforcePermission(const SessionStore &session, QWidget *context, AccessAction guarded);
// Runs open when the user may open the screen (by class name, see
// AccessRules::screenPermission), else shows "Access Denied".
void enforceScreenAccess(const SessionStore &session, QWidget *context, const QString &viewClassName,
                         const std::function<void()> &open);
void showPermissionDeniedDialog(QWidget *context, const QString &permission);

// Replaces the dialog (tests); an empty function restores the default.
void setPermissionDeniedPresenter(PermissionDeniedPresenter presenter);
// The dialog every denial shows unless a test replaced it (once, at start-up).
void setDefaultPermissionDeniedPresenter(PermissionDeniedPresenter presenter);

} // namespace dinevo
