#pragma once
// Who may open which screen and take which administrative action: the one
// table that every way in asks (sidebar, drawer, bottom bar, top-bar
// shortcuts, directory, tabs and the buttons inside screens). A refused user
// gets the "Access Denied" dialog (the session store's checks, shown by
// shell/permission_guard.h); entries stay visible. Roles
// naming "admin" or "owner" pass every check. The backend still authorises every call.

#include <QString>

namespace dinevo {

// Administrative actions guarded inside screens.
enum class AccessAction {
    manageRoles,    // role matrix toggles, role create and delete
    createStaff,
    updateStaff,
    deleteStaff,
    manageSettings, // branch add, edit and delete; WhatsApp restart and logout
    createTable,    // tables and dining areas alike
    updateTable,
    deleteTable,
    exportReports,
    manageExpenses, // expense voucher add, edit and delete
    createMenuItem, // dishes: quick add, the editor page, bulk upload
    updateMenuItem, // dish edit and the availability switch
    deleteMenuItem,
    createMenu,     // menus and item categories alike
    updateMenu,
    deleteMenu,
    createReservation,
    updateReservation,
    deleteReservation,
    updateOrder,
    deleteOrder,
    createCustomer,
    updateCustomer,
    deleteCustomer,
};

namespace AccessRules {

// The permission an action needs.
QString actionPermission(AccessAction action);
// The permission a screen needs before it opens, by its class name
// ("RestaurantStaffView"); empty when every signed-in user may open it. The
// "Access Denied" dialog names it.
QString screenPermission(const QString &viewClassName);
// The role-catalogue permission that opens the screen as well ("Create Order"
// for the POS, "Settle Payment" for payments, "Manage Expenses" for
// expenses, "Manage Settings" for the settings screens, "Show Staff" for
// delivery executives); empty when none.
QString screenAlternative(const QString &viewClassName);

} // namespace AccessRules

} // namespace dinevo
