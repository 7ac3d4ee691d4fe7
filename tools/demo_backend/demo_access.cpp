// Demo backend: the backend authorises every change and every read behind a
// permissioned screen. Each such route needs a permission of the role
// catalogue (or the alternative the terminal's screen accepts); the signed-in
// user's roles must hold it as the role matrix keeps it now, and a role named
// for an admin or an owner holds every right. The sign-in reply and
// /user/permissions list the same rights.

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

// "GET /pattern" of each read behind a screen that asks a permission, to that
// permission and the alternative that opens the screen as well. What the
// dashboard, the POS, the kitchen board and the settings hub read is open to
// every signed-in user.
const QHash<QString, QStringList> &readPermissions()
{
    static const QStringList reports = {"Show Reports"};
    static const QStringList payments = {"Show Payments", "Settle Payment"};
    static const QStringList expenses = {"Show Expense", "Manage Expenses"};
    static const QStringList settings = {"Show Settings", "Manage Settings"};
    static const QHash<QString, QStringList> table = {
        {"GET /api/v1/reports/sales", reports},
        {"GET /api/v1/reports/items", reports},
        {"GET /api/v1/reports/categories", reports},
        {"GET /api/v1/reports/delivery-apps", reports},
        {"GET /api/v1/reports/tax", reports},
        {"GET /api/v1/reports/cancelled-orders", reports},
        {"GET /api/v1/reports/removed-kot-items", reports},
        {"GET /api/v1/reports/expenses", reports},
        {"GET /api/v1/payments", payments},
        {"GET /api/v1/payments/due", payments},
        {"GET /api/v1/expenses", expenses},
        {"GET /api/v1/customers", {"Show Customer"}},
        {"GET /api/v1/customers/:id/orders", {"Show Customer"}},
        {"GET /api/v1/staff", {"Show Staff"}},
        {"GET /api/v1/roles", {"Manage Roles"}},
        {"GET /api/v1/staff/roles", {"Manage Roles"}},
        {"GET /api/v1/permissions", {"Manage Roles"}},
        {"GET /api/v1/roles/:id/permissions", {"Manage Roles"}},
        {"GET /api/v1/restaurant-settings", settings},
        {"GET /api/v1/whatsapp/status", settings},
        {"GET /api/v1/orders", {"Show Order"}},
        {"GET /api/v1/kots", {"Show Order"}},
    };
    return table;
}

// A role whose name says it owns the restaurant or runs it holds every right,
// as the terminal treats it; every other role holds what the matrix gives it.
bool holdsEveryRight(const QString &role)
{
    return role.contains(QLatin1String("admin"), Qt::CaseInsensitive) || role.contains(QLatin1String("owner"), Qt::CaseInsensitive);
}

} // namespace

QStringList permissionsOf(const DemoStore &store, const Json &user)
{
    QSet<QString> roles;
    for (const Json &role : user.value("roles", Json::array()))
        roles.insert(textOf(role));
    const Json catalogue = store.data.value("permissions", Json::array());
    QStringList out;
    const auto add = [&out](const QString &name) {
        if (!name.isEmpty() && !out.contains(name))
            out.append(name);
    };
    for (const QString &role : std::as_const(roles))
        if (holdsEveryRight(role)) {
            for (const Json &p : catalogue)
                add(textOf(p.value("name", Json())));
            for (const Json &name : user.value("permissions", Json::array()))
                add(textOf(name));
            return out;
        }
    // The union of the user's roles as the matrix holds them now; a role the
    // matrix does not know holds what the user's own record lists.
    QSet<QString> known;
    for (const Json &role : store.data.value("roles", Json::array())) {
        if (!role.is_object())
            continue;
        const QString display = textOf(role.value("display_name", Json())), name = textOf(role.value("name", Json()));
        const QString held = roles.contains(display) ? display : roles.contains(name) ? name : QString();
        if (held.isEmpty())
            continue;
        known.insert(held);
        for (const Json &id : role.value("permission_ids", Json::array()))
            for (const Json &p : catalogue)
                if (p.is_object() && p.value("id", Json()) == id)
                    add(textOf(p.value("name", Json())));
    }
    if (known.size() < roles.size())
        for (const Json &name : user.value("permissions", Json::array()))
            add(textOf(name));
    return out;
}

bool holds(const DemoStore &store, qint64 userId, const QString &permission)
{
    const Json *user = store.userById(userId);
    return user && permissionsOf(store, *user).contains(permission);
}

std::optional<DemoResponse> refuseUnauthorized(const DemoStore &store, const DemoRequest &request, const QByteArray &method,
                                               const QStringList &pattern)
{
    if (!request.session)
        return std::nullopt;
    const QString route = QString::fromLatin1(method == "HEAD" ? QByteArray("GET") : method) + QStringLiteral(" /")
                          + pattern.join(QLatin1Char('/'));
    QStringList needed;
    if (const auto read = readPermissions().constFind(route); read != readPermissions().constEnd())
        needed = *read;
    else if (const auto write = writePermissions().constFind(route); write != writePermissions().constEnd())
        needed = {*write};
    if (needed.isEmpty())
        return std::nullopt;
    const Json *user = store.userById(request.session->userId);
    const QStringList held = user ? permissionsOf(store, *user) : QStringList();
    for (const QString &permission : std::as_const(needed))
        if (held.contains(permission))
            return std::nullopt;
    return unauthorized();
}

DemoResponse unauthorized()
{
    return DemoResponse::json(Json{{"status", false}, {"message", "This action is unauthorized."}}, 403);
}

} // namespace dinevo::demo
