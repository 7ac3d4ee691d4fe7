// Roles & Permissions: filtering and grouping, badges, widths, the initial
// focus, the cell toggles and the Manage Role dialog.

#include "access_fixture.h"
#include "restaurant/controllers/stores/session_store.h"
#include "restaurant/controllers/stores/navigation_store.h"

#include "restaurant/views/staff/restaurant_role_permissions_view.h"
#include "widgets/elided_label.h"

#include <QComboBox>

namespace dinevo::test {
namespace {

using View = RestaurantRolePermissionsView;

// Builds a catalogue entry from just the fields the grouping reads here. With no group given, the
// group has to come from the raw name, so "create_menu" lands under MENU.
RestaurantPermission permission(qint64 id, const char *name, std::optional<QString> group = std::nullopt)
{
    RestaurantPermission p;
    p.id = id;
    p.rawName = QString::fromUtf8(name);
    p.group = std::move(group);
    return p;
}

// Fixture for the Roles & Permissions screen. A test first registers the backend's replies, then
// opens the view, acts on its widgets and reads the result back through object names and dynamic
// properties. Renaming one of those in the view makes a lookup here return null or an empty list.
class RolePermissionsViewTest : public AccessFixture {
protected:
    // Builds, shows and waits for a loaded view. The replies must be registered first, and the
    // served list must contain role 3, or the first wait runs out. The checks are EXPECT because
    // gtest's ASSERT macros only work in functions returning void.
    View *open(std::optional<QString> initial = std::nullopt, int width = 1200)
    {
        view = std::make_unique<View>(controller->session(), controller->navigation(), std::move(initial));
        showAt(view.get(), width, 900);
        // Waiting for a request made late in the load comes first: a loading flag that is still
        // false because nothing has started would otherwise end the second wait at once.
        EXPECT_TRUE(spinUntil([&] { return backend.count("GET", "/api/v1/roles/3/permissions") >= 1; }));
        // A counted request only shows that it was sent, so the flag is needed to know the replies
        // were taken in.
        EXPECT_TRUE(spinUntil([&] { return !controller->session().isRolesLoading.value(); }));
        settle();
        return view.get();
    }
    // Finds a chip by its label as served ("Waiter"), whereas the columns show names in capitals.
    // Returns null when no chip matches, and most callers dereference the result directly.
    QPushButton *roleChip(const QString &label) const
    {
        for (auto *b : view->findChildren<QPushButton *>("roleChip"))
            if (b->property("chipLabel").toString() == label)
                return b;
        return nullptr;
    }
    // Lists the column names in the order findChildren meets them, so the comparisons check the
    // order of the columns as well as their names.
    QStringList columns() const
    {
        QStringList out;
        for (auto *l : view->findChildren<ElidedLabel *>("roleColumnName"))
            out << l->text();
        return out;
    }
    // Finds the toggle where a role's column meets a permission's row; both ids must match, since
    // each alone is shared by many cells. Null means the cell is not on screen. Tests look the
    // cell up again after a change, so they don't depend on the old button surviving a redraw.
    QPushButton *cell(qint64 roleId, qint64 permissionId) const
    {
        for (auto *b : view->findChildren<QPushButton *>("toggleCell"))
            if (b->property("roleId").toLongLong() == roleId && b->property("permissionId").toLongLong() == permissionId)
                return b;
        return nullptr;
    }

    // Owned here rather than by a parent widget. As a member of the derived class it is destroyed
    // before the members of AccessFixture.
    std::unique_ptr<View> view;
};

TEST_F(RolePermissionsViewTest, FilterAndGroupsFollowTheCatalogue)
{
    // Entry 5 is the only one with a group of its own, and its name "print" shares a word with
    // entry 6, "kot_print". That separates groups taken from the field from groups taken from the
    // name.
    const QList<RestaurantPermission> catalogue = {
        permission(1, "create_menu"), permission(2, "view_order"),  permission(3, "show_menu"),
        permission(4, "view_report"), permission(5, "print", QString("waiter_request")),
        permission(6, "kot_print")};
    // Flattens the grouped result to strings such as "MENU:1,3", so one comparison covers the
    // groups, their order and the order of permissions within them.
    auto groups = [&](const QString &text, const QString &category) {
        QStringList out;
        for (const auto &[group, permissions] : View::groupedPermissions(catalogue, text, category)) {
            QStringList ids;
            for (const auto &p : permissions)
                ids << QString::number(p.id);
            out << group + ":" + ids.join(',');
        }
        return out;
    };
    // Permission 3 joins MENU although 2 stands between it and 1, so a group gathers entries that
    // are not neighbours. The groups come in the order they first appear in the catalogue.
    EXPECT_EQ(groups("", "ALL"), QStringList({"MENU:1,3", "ORDER:2", "REPORT:4", "WAITER REQUEST:5", "KOT:6"}));
    EXPECT_EQ(groups("", "MENU"), QStringList({"MENU:1,3"}));
    // The group given as "waiter_request" is matched and shown as "WAITER REQUEST", with the
    // underscore turned into a blank.
    EXPECT_EQ(groups("", "WAITER REQUEST"), QStringList({"WAITER REQUEST:5"}));
    // "REPORTS" matches only a permission whose own group gives that word.
    EXPECT_EQ(groups("", "REPORTS"), QStringList());
    // The text searches names and groups, as typed (a trailing blank counts).
    EXPECT_EQ(groups("KOT", "ALL"), QStringList({"KOT:6"}));
    // Only the group can match here, as the permission's name is just "print"; the match also
    // ignores case.
    EXPECT_EQ(groups("request", "ALL"), QStringList({"WAITER REQUEST:5"}));
    // "create_menu" is searched as "create menu". Nothing follows "menu", so "menu " finds
    // nothing, while "create " in the next check does match.
    EXPECT_EQ(groups("menu ", "ALL"), QStringList());
    EXPECT_EQ(groups("create ", "ALL"), QStringList({"MENU:1"}));
}

TEST_F(RolePermissionsViewTest, BadgesWidthsAndSubtitle)
{
    // The first word decides the badge, whatever its case. "Menu Create" has a known verb in
    // second place and still gets ACT, the badge for names whose first word is not recognised.
    const std::pair<const char *, const char *> badges[] = {
        {"Create Menu", "ADD"},  {"add table", "ADD"},   {"Show Orders", "VIEW"}, {"VIEW report", "VIEW"},
        {"Update Kot", "EDIT"},  {"Edit Staff", "EDIT"}, {"Delete Area", "DEL"},  {"Remove Item", "DEL"},
        {"Manage Role", "ACT"},  {"Menu Create", "ACT"}};
    for (const auto &[name, badge] : badges)
        EXPECT_EQ(View::actionBadge(name).text, badge) << name;
    EXPECT_EQ(View::actionBadge("Delete Area").color, 0xFFEF4444u);
    // The matrix takes the available width unless its columns need more. The two minimum widths
    // below fit 360 plus 160 for each role: 520 for one role, 1640 for eight.
    EXPECT_EQ(View::matrixWidth(1, 1000), 1000);
    EXPECT_EQ(View::matrixWidth(1, 300), 520);
    EXPECT_EQ(View::matrixWidth(8, 1000), 1640);
    EXPECT_EQ(View::subtitle(std::nullopt), "Define role-based module capabilities and system access");
    EXPECT_EQ(View::subtitle(QString("Waiter")), "Configuring access for \"Waiter\" • Toggle permissions below");
    EXPECT_EQ(View::_getCategoryList().size(), 12);
}

TEST_F(RolePermissionsViewTest, LoadsThenFocusesTheInitialRoleWithItsStar)
{
    serveRoles();
    // The name is given in capitals while the role is served as "Waiter", so finding role 2
    // depends on a match that ignores case.
    open(QString("WAITER"));
    EXPECT_EQ(view->findChild<QLabel *>("roleCountPill")->text(), "3 Roles");
    // The subtitle repeats the name as it was passed in, not the role's own label.
    EXPECT_EQ(view->findChild<ElidedLabel *>("rolesSubtitle")->text(),
              "Configuring access for \"WAITER\" • Toggle permissions below");
    // Stops the test if nothing is focused, because the next line dereferences the optional.
    ASSERT_TRUE(view->focusedRoleId());
    EXPECT_EQ(*view->focusedRoleId(), 2);
    EXPECT_EQ(columns(), QStringList({"WAITER"}));
    // Selected follows the current focus; highlighted, with the star, marks the role the view was
    // opened for.
    EXPECT_TRUE(roleChip("Waiter")->property("selected").toBool());
    EXPECT_TRUE(roleChip("Waiter")->property("highlighted").toBool());
    EXPECT_TRUE(roleChip("Waiter")->findChild<QWidget *>("chipStar"));
    EXPECT_FALSE(roleChip("Branch Head")->property("highlighted").toBool());
    EXPECT_EQ(roleChip("Head Chef")->findChild<QLabel *>("chipCount")->text(), "0");
    EXPECT_TRUE(view->findChild<QWidget *>("roleColumnCheck"));
    // The focused matrix takes the available width (one column is narrower).
    EXPECT_EQ(view->findChild<QWidget *>("matrixContent")->width(), view->width() - 2);

    // Going back to the whole matrix clears the focus, so the optional is empty instead of holding
    // some id for "all".
    roleChip("All Roles (Matrix)")->click();
    settle();
    EXPECT_FALSE(view->focusedRoleId());
    EXPECT_EQ(columns(), QStringList({"BRANCH HEAD", "WAITER", "HEAD CHEF"}));
}

TEST_F(RolePermissionsViewTest, FromTheSidebarTheControllersRoleIsFocusedWithoutStar)
{
    serveRoles();
    // Must be set before open(), because the view settles its initial focus while loading. The
    // lower-case name still finds "Head Chef", role 3.
    controller->session().focusRoleName = QStringLiteral("head chef");
    open();
    // The subtitle depends on the name passed to the constructor. None was passed, so it stays
    // general even though a role is focused.
    EXPECT_EQ(view->findChild<ElidedLabel *>("rolesSubtitle")->text(),
              "Define role-based module capabilities and system access");
    ASSERT_TRUE(view->focusedRoleId());
    EXPECT_EQ(*view->focusedRoleId(), 3);
    for (auto *chip : view->findChildren<QPushButton *>("roleChip"))
        EXPECT_FALSE(chip->findChild<QWidget *>("chipStar"));
}

TEST_F(RolePermissionsViewTest, UnknownInitialRoleShowsEveryRole)
{
    serveRoles();
    open(QString("Sommelier"));
    // A name that matches no role leaves the focus empty, which means all columns are shown, not
    // none.
    EXPECT_FALSE(view->focusedRoleId());
    EXPECT_EQ(columns().size(), 3);
    EXPECT_TRUE(view->findChild<ElidedLabel *>("rolesSubtitle")->text().contains("\"Sommelier\""));
}

TEST_F(RolePermissionsViewTest, CategoryAndFilterNarrowTheMatrix)
{
    serveRoles();
    open();
    QStringList words;
    for (auto *l : view->findChildren<QLabel *>("categoryWord"))
        words << l->text();
    EXPECT_EQ(words, QStringList({"MENU", "ORDER", "STAFF", "REPORT", "TABLE"}));
    // The served group is REPORT, and categories are compared as whole words, so "REPORTS" matches
    // nothing and brings up the empty state.
    view->setSelectedCategory("REPORTS");
    settle();
    EXPECT_TRUE(view->findChild<QWidget *>("noPermissionMatch"));
    EXPECT_TRUE(hasText(view.get(), "No permissions match your filter"));
    // The category has to go back to ALL before the text is tried, since REPORTS alone already
    // excludes every row.
    view->setSelectedCategory("ALL");
    view->filterField()->setText("TABLE");
    settle();
    EXPECT_EQ(view->findChildren<QWidget *>("permissionRow").size(), 1);
    EXPECT_EQ(view->findChild<QLabel *>("categoryCount")->text(), "(1 actions)");
}

TEST_F(RolePermissionsViewTest, CellTogglesAtOnceAndComesBackWhenRefused)
{
    serveRoles();
    // Permission 1 will be accepted and permission 2 refused. The refusal is carried by the status
    // field in the reply's body, with its message for the toast.
    backend.on("POST", "/api/v1/roles/2/permissions/1", FixtureReply::json(R"({"status": true})"));
    backend.on("POST", "/api/v1/roles/2/permissions/2",
               FixtureReply::json(R"({"status": false, "message": "Locked"})"));
    open();
    QPushButton *grant = cell(2, 1);
    ASSERT_TRUE(grant);
    // Waiter starts with permission 2 and without permission 1, so one click grants and the other
    // revokes.
    EXPECT_FALSE(grant->property("granted").toBool());
    EXPECT_EQ(grant->toolTip(), "Click to grant \"Create Menu\" to Waiter");
    EXPECT_EQ(cell(2, 2)->toolTip(), "Click to revoke \"View Order\" from Waiter");
    grant->click();
    settle();
    EXPECT_TRUE(cell(2, 1)->property("granted").toBool());
    // The chip's count follows the toggle too, from 1 to 2.
    EXPECT_EQ(roleChip("Waiter")->findChild<QLabel *>("chipCount")->text(), "2");
    ASSERT_TRUE(spinUntil([&] { return backend.count("POST", "/api/v1/roles/2/permissions/1") == 1; }));
    // The request names the wanted state instead of asking for a flip, so it does not depend on
    // what the backend holds at that moment.
    EXPECT_TRUE(jsonEquals(backend.last("POST", "/api/v1/roles/2/permissions/1")->body, R"({"enabled": true})"));

    // Holding the reply back keeps the request open long enough to see the cell change before the
    // answer. Without it the refusal could arrive first and the revoked state would be missed.
    auto refusal = backend.hold("POST", "/api/v1/roles/2/permissions/2");
    cell(2, 2)->click();
    ASSERT_TRUE(refusal.waitForRequest());
    settle();
    EXPECT_FALSE(cell(2, 2)->property("granted").toBool());
    refusal.release();
    ASSERT_TRUE(spinUntil([&] { return lastToastText() == "Locked"; }));
    settle();
    // The refusal puts back the earlier state, so the permission is granted again.
    EXPECT_TRUE(cell(2, 2)->property("granted").toBool());
    // Default roles toggle like any other.
    EXPECT_TRUE(cell(1, 1)->isEnabled());
}

TEST_F(RolePermissionsViewTest, ManageRoleCreatesFocusesAndDeletes)
{
    serveRoles();
    open();
    auto *dialog = view->_showManageRolesModal();
    settle();
    // Default roles have a note in place of the delete button.
    EXPECT_EQ(dialog->findChildren<QWidget *>("roleTableRow").size(), 3);
    // Three rows but two buttons, because Branch Head is a default role.
    EXPECT_EQ(dialog->findChildren<QPushButton *>("deleteRoleButton").size(), 2);
    EXPECT_TRUE(hasText(dialog, "Default role can not be deleted."));
    auto *copy = dialog->findChild<QComboBox *>("copyFromPicker");
    EXPECT_EQ(copy->itemText(0), "Don't copy permissions");
    // The three roles plus the "Don't copy permissions" entry at index 0.
    EXPECT_EQ(copy->count(), 4);

    // A name of blanks counts as empty: a toast is shown and no request leaves.
    dialog->findChild<QLineEdit *>("roleNameField")->setText("   ");
    clickIn(dialog, "createRoleButton");
    EXPECT_EQ(lastToastText(), "Please enter role name");
    EXPECT_EQ(backend.count("POST", "/api/v1/roles"), 0);

    // The created role comes back with the reload.
    backend.on("POST", "/api/v1/roles", FixtureReply::json(R"({"status": true})"));
    // Held so that the disabled button can be seen while the creation is under way.
    auto creating = backend.hold("POST", "/api/v1/roles");
    dialog->findChild<QLineEdit *>("roleNameField")->setText("  Captain ");
    // Index 0 is the entry for no copy and 1 is Branch Head, which puts Waiter at 2.
    copy->setCurrentIndex(2); // Waiter: permission 2
    clickIn(dialog, "createRoleButton");
    ASSERT_TRUE(creating.waitForRequest());
    settle();
    EXPECT_FALSE(dialog->findChild<QPushButton *>("createRoleButton")->isEnabled());
    // The new list must be in place before the creation is released, because the reload that
    // follows reads it.
    backend.on("GET", "/api/v1/roles", FixtureReply::json(R"({"status": true, "data": [
        {"id": 1, "display_name": "Branch Head", "is_default": true}, {"id": 2, "display_name": "Waiter"},
        {"id": 3, "display_name": "head_chef_2"}, {"id": 9, "display_name": "Captain"}]})"));
    backend.on("GET", "/api/v1/roles/9/permissions", FixtureReply::json(R"({"status": true, "assigned_permission_ids": [2]})"));
    creating.release();
    ASSERT_TRUE(spinUntil([&] { return lastToastText() == "Role \"Captain\" created successfully"; }));
    settle();
    // The name is sent trimmed, and the copied permissions are written out next to the id of the
    // role they came from.
    EXPECT_TRUE(jsonEquals(backend.last("POST", "/api/v1/roles")->body,
                           R"({"display_name": "Captain", "name": "Captain", "permission_ids": [2], "copy_from": 2})"));
    EXPECT_FALSE(openDialog("manageRoleDialog"));
    ASSERT_TRUE(view->focusedRoleId());
    // The creation's reply holds no id, so 9 can only have come from the reloaded list.
    EXPECT_EQ(*view->focusedRoleId(), 9);
    EXPECT_EQ(columns(), QStringList({"CAPTAIN"}));

    // Deleting the focused role leaves the matrix without a column.
    backend.on("DELETE", "/api/v1/roles/9", FixtureReply::json(R"({"status": true})"));
    auto *again = view->_showManageRolesModal();
    settle();
    // Captain is last in the reloaded list, so the last delete button is the one for role 9.
    again->findChildren<QPushButton *>("deleteRoleButton").last()->click();
    settle();
    EXPECT_EQ(again->findChildren<QWidget *>("roleTableRow").size(), 3);
    EXPECT_EQ(again->findChild<QComboBox *>("copyFromPicker")->findText("Captain"), -1); // not offered to copy from
    EXPECT_TRUE(columns().isEmpty());
    ASSERT_TRUE(spinUntil([&] { return lastToastText() == "Captain deleted"; }));
}

TEST_F(RolePermissionsViewTest, RefusedCreationKeepsTheDialogAndItsInput)
{
    serveRoles();
    // The same name as an existing role is sent to the backend, which does the refusing; its
    // message becomes the toast.
    backend.on("POST", "/api/v1/roles", FixtureReply::json(R"({"status": false, "message": "Name taken"})", 422));
    open();
    auto *dialog = view->_showManageRolesModal();
    settle();
    dialog->findChild<QLineEdit *>("roleNameField")->setText("Waiter");
    clickIn(dialog, "createRoleButton");
    ASSERT_TRUE(spinUntil([&] { return lastToastText() == "Name taken"; }));
    settle();
    EXPECT_TRUE(openDialog("manageRoleDialog"));
    EXPECT_EQ(dialog->findChild<QLineEdit *>("roleNameField")->text(), "Waiter");
    // The button has to come back after a refusal, or the name could not be corrected and sent
    // again.
    EXPECT_TRUE(dialog->findChild<QPushButton *>("createRoleButton")->isEnabled());
    EXPECT_FALSE(view->focusedRoleId());
}

// A role the backend took that the roles read again do not list yet is
// created all the same: the dialog closes and says so, and no later Create
// can send it again under a new key, making a second role.
TEST_F(RolePermissionsViewTest, ARoleTakenButNotListedYetClosesTheDialog)
{
    serveRoles();
    // The roles reply is left as it was, so the reload after the creation still lists three roles
    // and no Captain.
    backend.on("POST", "/api/v1/roles", FixtureReply::json(R"({"status": true})"));
    open();
    auto *dialog = view->_showManageRolesModal();
    settle();
    dialog->findChild<QLineEdit *>("roleNameField")->setText("Captain");
    clickIn(dialog, "createRoleButton");
    ASSERT_TRUE(spinUntil([&] { return lastToastText() == "Role \"Captain\" created successfully"; }));
    settle();
    EXPECT_FALSE(openDialog("manageRoleDialog")) << "a Create pressed again would make a second role";
    EXPECT_EQ(backend.count("POST", "/api/v1/roles"), 1);
    EXPECT_FALSE(view->focusedRoleId()) << "no role to focus until the list shows it";
}

// A removal the backend refuses: the row leaves at once, comes back as the
// refusal arrives, and the backend's words are shown, nothing else.
TEST_F(RolePermissionsViewTest, RefusedRoleRemovalComesBackWithTheBackendsWords)
{
    serveRoles();
    open();
    auto *dialog = view->_showManageRolesModal();
    ASSERT_TRUE(spinUntil([&] { return dialog->findChildren<QWidget *>("roleTableRow").size() == 3; }));
    backend.on("DELETE", "/api/v1/roles/3", FixtureReply::json(R"({"status": false, "message": "Role in use"})", 422));
    auto refusal = backend.hold("DELETE", "/api/v1/roles/3");
    // Cleared before the click so that the count of one below covers this removal alone.
    notice::clearHistory();
    // The last button belongs to role 3, the last role listed, which is the route held above.
    dialog->findChildren<QPushButton *>("deleteRoleButton").last()->click();
    ASSERT_TRUE(refusal.waitForRequest());
    ASSERT_TRUE(spinUntil([&] { return dialog->findChildren<QWidget *>("roleTableRow").size() == 2; }));
    refusal.release();
    ASSERT_TRUE(spinUntil([&] { return dialog->findChildren<QWidget *>("roleTableRow").size() == 3; }));
    ASSERT_TRUE(spinUntil([&] { return !notice::history().isEmpty(); }));
    // An ASSERT, because the next lines read the first entry; exactly one notice means no success
    // message went out before the refusal.
    ASSERT_EQ(notice::history().size(), 1);
    EXPECT_EQ(notice::history().first().text, "Role in use");
    EXPECT_EQ(notice::history().first().kind, ToastKind::error);
}

TEST_F(RolePermissionsViewTest, FailedRoleLoadSaysSoAndRetries)
{
    // Both routes that serve roles answer 500, so neither can fill the list.
    backend.on("GET", "/api/v1/roles", FixtureReply::json(R"({"message": "Server Error"})", 500));
    backend.on("GET", "/api/v1/staff/roles", FixtureReply::json(R"({"message": "Server Error"})", 500));
    // Built by hand because open() waits for role 3's permissions, which are not requested when no
    // role list arrives.
    view = std::make_unique<View>(controller->session(), controller->navigation());
    showAt(view.get(), 1200, 900);
    ASSERT_TRUE(spinUntil([&] { return view->findChild<QWidget *>("rolesLoadFailed") != nullptr; }));
    // A failed load must not look like a restaurant without roles, so the two states have separate
    // widgets.
    EXPECT_EQ(view->findChild<QWidget *>("rolesEmpty"), nullptr);
    EXPECT_TRUE(view->findChildren<QPushButton *>("toggleCell").isEmpty());
    EXPECT_TRUE(controller->session().roles.value().isEmpty());

    // Replaces the failing replies before the retry is pressed; in the other order the retry could
    // fail again.
    serveRoles();
    view->findChild<QPushButton *>("rolesRetryButton")->click();
    ASSERT_TRUE(spinUntil([&] { return cell(2, 2) != nullptr; }));
    EXPECT_EQ(view->findChild<QWidget *>("rolesLoadFailed"), nullptr);
}

TEST_F(RolePermissionsViewTest, HeaderButtonsReloadAndOpenTheStaffRoster)
{
    serveRoles();
    open();
    // Opening has already read the roles, so the reload is measured from here.
    const int before = backend.count("GET", "/api/v1/roles");
    view->findChild<QPushButton *>("refreshButton")->click();
    ASSERT_TRUE(spinUntil([&] { return backend.count("GET", "/api/v1/roles") == before + 1; }));
    backend.on("GET", "/api/v1/staff", FixtureReply::json(R"({"data": []})"));
    view->findChild<QPushButton *>("staffRosterButton")->click();
    EXPECT_EQ(controller->navigation().openSubViewId.value(), 13);
    EXPECT_EQ(controller->navigation().mainNavIndex.value(), 4);
}

} // namespace
} // namespace dinevo::test
