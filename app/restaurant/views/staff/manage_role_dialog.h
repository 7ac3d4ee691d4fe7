#pragma once
// The "Manage Role" dialog of the role matrix: the roles with a delete button
// on each that is not a default role, and the form that creates a role,
// optionally copying another role's permissions. The table and the copy
// choices follow the session's roles while the dialog is open.
//
//   (new ManageRoleDialog(this, session, [](qint64 roleId) { … }))->openAndWait();

#include "widgets/capped_dialog.h"

#include <functional>

namespace dinevo {

class SessionStore;

class ManageRoleDialog : public CappedDialog {
    Q_OBJECT
public:
    // onCreated gets the id of a role once the backend created it, whether
    // or not the dialog is still open.
    ManageRoleDialog(QWidget *context, SessionStore &session,
                     std::function<void(qint64)> onCreated);
};

} // namespace dinevo
