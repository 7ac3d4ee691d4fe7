#pragma once
// The staff screen's add and edit dialog: name, email, phone with its dial
// code, the role and the password. It closes only when the backend took the
// member; a new member's role matrix opens then, on the member's role.
// Editing one's own account, or a member whose role may not change, shows
// the role locked.
//
//   (new StaffMemberDialog(this, people, session, navigation, member))->openAndWait();   // std::nullopt: a new member

#include "restaurant/models/restaurant_models.h"
#include "widgets/capped_dialog.h"

#include <memory>
#include <optional>

namespace dinevo {

class NavigationStore;
class PeopleStore;
class SessionStore;

class StaffMemberDialog : public CappedDialog {
    Q_OBJECT
public:
    // The navigation opens the role matrix once a new member was added.
    StaffMemberDialog(QWidget *context, PeopleStore &people, SessionStore &session, NavigationStore &navigation,
                      std::optional<RestaurantStaff> member);

private:
    // The choice of roles follows the session's role names while the
    // dialog is open.
    void _buildAddForm();
    void _buildEditForm(const RestaurantStaff &member);
    // "Staff Role *" of the add dialog, on no role; what is chosen.
    std::shared_ptr<QString> _addRoleChoice(QVBoxLayout *body);

    PeopleStore &_people;
    SessionStore &_session;
    NavigationStore &_navigation;
};

} // namespace dinevo
