/*
 * Provides the shared set-up for tests of staff, roles and permissions. SetUp() builds on the
 * customers fixture and then gives the session an administrator role. A test next scripts the
 * replies it needs with serveStaff() or serveRoles(), opens a screen, and drives it through find()
 * and click().
 */
#pragma once
// People-and-access screens against the scripted backend: the customers
// fixture (texts, temporary Downloads) plus staff, role and profile replies.

#include "customers/customers_fixture.h"
#include "restaurant/controllers/stores/session_store.h"

#include <QTest>

namespace dinevo::test {

class AccessFixture : public CustomersFixture {
protected:
    void SetUp() override
    {
        // Has to run first, because the next statement uses the controller.
        CustomersFixture::SetUp();
        // Staff and role changes ask for their permissions.
        controller->session().userRoles = QStringList{QStringLiteral("Restaurant Admin")};
    }
    static Json staffMember(const char *id, const char *name, const char *email, const char *role,
                            const char *phone, const char *code)
    {
        return Json{{"id", id}, {"name", name}, {"email", email}, {"role_name", role}, {"phone_number", phone},
                    {"phone_code", code}};
    }
    // Without a second argument the reply carries an empty role list.
    void serveStaff(const Json &members, const Json &roles = Json::array())
    {
        backend.on("GET", "/api/v1/staff", FixtureReply::json(Json{{"data", members}, {"roles", roles}}));
    }
    // Three roles (the first a default one) and a catalogue of five permissions.
    void serveRoles()
    {
        // The third role's display name equals its raw name, which lets a test see how such a name
        // is shown.
        backend.on("GET", "/api/v1/roles", FixtureReply::json(R"({"status": true, "data": [
            {"id": 1, "name": "branch_head", "display_name": "Branch Head", "is_default": true},
            {"id": 2, "name": "waiter", "display_name": "Waiter", "is_default": false},
            {"id": 3, "name": "head_chef_2", "display_name": "head_chef_2", "is_default": false}]})"));
        // The names mix snake case, capitals and spaces, and only the last entry carries a group.
        const char *catalogue = R"([
            {"id": 1, "name": "create_menu"}, {"id": 2, "name": "view_order"},
            {"id": 3, "name": "Remove Staff"}, {"id": 4, "name": "manage_report"},
            {"id": 5, "name": "edit table", "group": "table"}])";
        // The ids argument is JSON text pasted in as it stands, so it must be a complete array
        // such as "[2]".
        auto reply = [catalogue](const char *ids) {
            return FixtureReply::json(QByteArray(R"({"status": true, "assigned_permission_ids": )") + ids
                                      + QByteArray(R"(, "permissions": )") + catalogue + "}");
        };
        // Covers the three cases of a role: all five permissions, just view_order, and none.
        backend.on("GET", "/api/v1/roles/1/permissions", reply("[1, 2, 3, 4, 5]"));
        backend.on("GET", "/api/v1/roles/2/permissions", reply("[2]"));
        backend.on("GET", "/api/v1/roles/3/permissions", reply("[]"));
    }
    template <class T> T *find(const QWidget *root, const QString &name) const
    {
        return root ? root->findChild<T *>(name) : nullptr;
    }
    static void click(QWidget *widget)
    {
        // A failed assertion returns from click() only, so the calling test carries on.
        ASSERT_TRUE(widget);
        // Sends a real mouse press and release to the widget's centre, so the widget has to be
        // enabled to react.
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        settle();
    }
};

} // namespace dinevo::test
