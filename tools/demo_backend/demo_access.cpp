// Demo backend: the backend authorises every change. Each write route needs a
// permission of the role catalogue; the signed-in user's role must hold it
// (as the role matrix keeps it), and Admin and Branch Head hold every right.

#include "demo_server.h"

#include <QHash>
#include <QSet>

namespace dinevo::demo {

namespace {

// "METHOD /pattern" of each write route to the permission it needs. Routes
// not listed (signing in and out, switching branch, one's own profile and
// password, a guest's waiter call) need none.
const QHash<QString, QString> &writePermissions()
{
    static const QHash<QString, QString> table = {
        {"POST /api/v1/menus", "Create Menu"},
        {"POST /api/v1/item-categories", "Create Menu"},
        {"PUT /api/v1/item-categories/:id", "Update Menu"},
        {"DELETE /api/v1/item-categories/:id", "Delete Menu"},
        {"POST /api/v1/menu-items", "Create Menu Item"},
        {"POST /api/v1/menu-items/bulk-import", "Create Menu Item"},
        {"POST /api/v1/menu-items/:id", "Update Menu Item"},
        {"POST /api/v1/menu-items/:id/toggle-status", "Update Menu Item"},
        {"DELETE /api/v1/menu-items/:id", "Delete Menu Item"},
        {"POST /api/v1/tables", "Create Table"},
        {"PUT /api/v1/tables/:id", "Update Table"},
        {"DELETE /api/v1/tables/:id", "Delete Table"},
        {"POST /api/v1/areas", "Create Table"},
        {"PUT /api/v1/areas/:id", "Update Table"},
        {"DELETE /api/v1/areas/:id", "Delete Table"},
        {"POST /api/v1/qrcodes/regenerate/:id", "Update Table"},
        {"POST /api/v1/waiter-requests/:id/complete", "Update Waiter Request"},
        {"POST /api/v1/waiter-requests/complete", "Update Waiter Request"},
        {"PATCH /api/v1/waiter-requests/:id/resolve", "Update Waiter Request"},
        {"POST /api/v1/reservations", "Create Reservation"},
        {"PUT /api/v1/reservations/:id", "Update Reservation"},
        {"DELETE /api/v1/reservations/:id", "Delete Reservation"},
        {"POST /api/v1/pos/orders", "Create Order"},
        {"POST /api/v1/pos/tables/merge", "Update Order"},
        {"PUT /api/v1/orders/:id/status", "Update Order"},
        {"POST /api/v1/kots/:id/status", "Update Order"},
        {"PUT /api/v1/kots/:id/status", "Update Order"},
        {"POST /api/v1/kots/:id/cancel", "Update Order"},
        {"POST /api/v1/kots/items/:id/cancel", "Update Order"},
        {"DELETE /api/v1/orders/:id", "Delete Order"},
        {"POST /api/v1/pos/orders/:id/pay", "Settle Payment"},
        {"POST /api/v1/orders/:id/status", "Settle Payment"},
        {"POST /api/v1/whatsapp/send-bill", "Print KOT / Bill"},
        {"POST /api/v1/customers", "Create Customer"},
        {"POST /api/v1/pos/customers", "Create Customer"},
        {"PUT /api/v1/customers/:id", "Update Customer"},
        {"DELETE /api/v1/customers/:id", "Delete Customer"},
        {"POST /api/v1/staff", "Create Staff"},
        {"PUT /api/v1/staff/:id", "Update Staff"},
        {"PUT /api/v1/staff/:id/role", "Manage Roles"},
        {"DELETE /api/v1/staff/:id", "Delete Staff"},
        {"POST /api/v1/delivery-executives", "Create Staff"},
        {"PUT /api/v1/delivery-executives/:id", "Update Staff"},
        {"DELETE /api/v1/delivery-executives/:id", "Delete Staff"},
        {"POST /api/v1/roles", "Manage Roles"},
        {"DELETE /api/v1/roles/:id", "Manage Roles"},
        {"POST /api/v1/roles/:id/permissions/:permission", "Manage Roles"},
        {"POST /api/v1/expenses", "Manage Expenses"},
        {"PUT /api/v1/expenses/:id", "Manage Expenses"},
        {"DELETE /api/v1/expenses/:id", "Manage Expenses"},
        {"POST /api/v1/expense-categories", "Manage Expenses"},
        {"PUT /api/v1/expense-categories/:id", "Manage Expenses"},
        {"DELETE /api/v1/expense-categories/:id", "Manage Expenses"},
        {"POST /api/v1/taxes", "Manage Settings"},
        {"PUT /api/v1/taxes/:id", "Manage Settings"},
        {"DELETE /api/v1/taxes/:id", "Manage Settings"},
        {"POST /api/v1/restaurant-settings", "Manage Settings"},
        {"POST /api/v1/branches", "Manage Settings"},
        {"PUT /api/v1/branches/:id", "Manage Settings"},
        {"DELETE /api/v1/branches/:id", "Manage Settings"},
        {"POST /api/v1/invoice-templates/update", "Manage Settings"},
        {"POST /api/v1/whatsapp/restart", "Manage Settings"},
        {"POST /api/v1/whatsapp/logout", "Manage Settings"},
        {"POST /api/v1/whatsapp/send", "Manage Settings"},
    };
    return table;
}

QString textOf(const Json &value)
{
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    if (value.is_object())
        return textOf(value.value("display_name", value.value("name", Json())));
    return {};
}

// The permissions the user's roles hold now: the role matrix's, else (before
// the back office has put the matrix together) the user's own list.
bool holds(const DemoStore &store, const Json &user, const QString &permission)
{
    QSet<QString> roles;
    for (const Json &role : user.value("roles", Json::array()))
        roles.insert(textOf(role));
    if (roles.contains(QStringLiteral("Admin")) || roles.contains(QStringLiteral("Branch Head")))
        return true;
    const Json matrix = store.data.value("roles", Json::array());
    const Json catalogue = store.data.value("permissions", Json::array());
    bool inMatrix = false;
    for (const Json &role : matrix) {
        if (!role.is_object()
            || !(roles.contains(textOf(role.value("display_name", Json()))) || roles.contains(textOf(role.value("name", Json())))))
            continue;
        inMatrix = true;
        for (const Json &id : role.value("permission_ids", Json::array()))
            for (const Json &p : catalogue)
                if (p.is_object() && p.value("id", Json()) == id && textOf(p.value("name", Json())) == permission)
                    return true;
    }
    if (inMatrix)
        return false;
    for (const Json &name : user.value("permissions", Json::array()))
        if (textOf(name) == permission)
            return true;
    return false;
}

} // namespace

std::optional<DemoResponse> refuseUnauthorized(const DemoStore &store, const DemoRequest &request, const QByteArray &method,
                                               const QStringList &pattern)
{
    if (!request.session || method == "GET" || method == "HEAD")
        return std::nullopt;
    const auto needed = writePermissions().constFind(QString::fromLatin1(method) + QStringLiteral(" /") + pattern.join(QLatin1Char('/')));
    if (needed == writePermissions().constEnd())
        return std::nullopt;
    const Json *user = store.userById(request.session->userId);
    if (user && holds(store, *user, *needed))
        return std::nullopt;
    return DemoResponse::json(Json{{"status", false}, {"message", "This action is unauthorized."}}, 403);
}

} // namespace dinevo::demo
