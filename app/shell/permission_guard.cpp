/*
 * Turns the session's access check into one of two results: the guarded action runs, or the denial
 * is presented. The enforce functions differ in how they ask the session and meet in answer.
 * Denials go through showPermissionDeniedDialog to one of two presenters shared by the whole
 * process.
 */
#include "shell/permission_guard.h"

#include "restaurant/controllers/stores/session_store.h"

namespace dinevo {

namespace {

PermissionDeniedPresenter &presenterSlot()
{
    static PermissionDeniedPresenter presenter;
    return presenter;
}

// The UI's dialog, installed at start-up.
PermissionDeniedPresenter &defaultPresenterSlot()
{
    static PermissionDeniedPresenter presenter;
    return presenter;
}

// Runs action when check allowed it, else shows what it refused.
void answer(const AccessCheck &check, QWidget *context, const std::function<void()> &action)
{
    if (!check.allowed) {
        showPermissionDeniedDialog(context, check.required);
        return;
    }
    // An empty action is allowed: the overload that returns a bool passes one and gets only the
    // dialog on a refusal.
    if (action)
        action();
}

} // namespace

void enforcePermission(const SessionStore &session, QWidget *context, const QString &permission,
                       const std::function<void()> &action)
{
    answer(session.checkPermission(permission), context, action);
}

void enforcePermission(const SessionStore &session, QWidget *context, AccessAction guarded,
                       const std::function<void()> &action)
{
    answer(session.checkPermission(guarded), context, action);
}

bool enforcePermission(const SessionStore &session, QWidget *context, AccessAction guarded)
{
    // Checked once, so the dialog and the returned value cannot disagree.
    const AccessCheck check = session.checkPermission(guarded);
    answer(check, context, {});
    return check.allowed;
}

void enforceScreenAccess(const SessionStore &session, QWidget *context, const QString &viewClassName,
                         const std::function<void()> &open)
{
    answer(session.checkScreenAccess(viewClassName), context, open);
}

void showPermissionDeniedDialog(QWidget *context, const QString &permission)
{
    // An empty std::function tests false, so clearing the first slot brings the default back. With
    // both empty nothing is shown, but the refused action still does not run.
    if (auto &presenter = presenterSlot())
        presenter(context, permission);
    else if (auto &fallback = defaultPresenterSlot())
        fallback(context, permission);
}

void setPermissionDeniedPresenter(PermissionDeniedPresenter presenter)
{
    presenterSlot() = std::move(presenter);
}

void setDefaultPermissionDeniedPresenter(PermissionDeniedPresenter presenter)
{
    defaultPresenterSlot() = std::move(presenter);
}

} // namespace dinevo
