// Settings, profile, password, branches and invoice templates, and what a
// reset leaves of the outlet.

#include "backoffice_fixture.h"
#include "restaurant/controllers/stores/session_store.h"

namespace dinevo::test {
namespace {

// Puts the operations of the outlet and session stores through the fixture backend and checks what
// they send, answer and leave behind. The first three tests describe operations as SilentRow
// tables for runSilently, which compares a text listing of the store before and after each way an
// operation can end. The other tests seed a store, run real operations and look at what was
// reloaded, merged or kept from the reply. The last one fills the outlet, resets the controller
// and compares it with a newly built store. Routes have to be registered before the operation that
// asks for them, and again after any backend reset.
class BackOfficeAdminTest : public BackOfficeTest {};

// The settings save and the invoice template: what each sends, and for each
// way it can end the kind, status and text it answers. Neither says anything:
// the settings and templates screens do.
TEST_F(BackOfficeAdminTest, OutletChangesSendTheirRequestsAndAnswerWhatCameOfThemSilently)
{
    // The refused reply carries both a general message and a field error. The expected answer is
    // "Name too long" and not "Invalid", so the field's own text wins when there is one.
    const SilentRow settings = {
        "settings", "POST", "/api/v1/restaurant-settings",
        [](RestaurantController &c) {
            // The four fields set here are the four keys expected in the body, in that order. The
            // email of two spaces and the null UPI id must therefore still appear as keys; a save
            // that skipped blanks would fail the key check.
            return withoutWords(c.outlet().updateRestaurantSettingsApi({.name = QStringLiteral(" Spice Hub "),
                                                                        .email = QStringLiteral("  "),
                                                                        .address = QStringLiteral(" 1 Park St "),
                                                                        .upiId = QString()}));
        },
        // Blank fields the form sends go as cleared.
        {"name", "email", "address", "upi_id"}, jsonOf(R"({"status": true})"),
        jsonOf(R"({"status": false, "message": "Invalid", "errors": {"name": ["Name too long"]}})"), "Name too long",
        "/api/v1/restaurant-settings"};
    // The reload route is given as a callback because the runner resets the backend before each
    // end, which drops the routes set earlier.
    runSilently(settings, [this] {
        backend.on("GET", "/api/v1/restaurant-settings", FixtureReply::json(R"({"status": true, "name": "Spice Hub"})"));
    }, [](RestaurantController &c) {
        // The listing also carries the saving flag, so a flag left up after a refusal or a lost
        // connection shows as an extra "saving" entry. After a sign-out the whole list must be
        // empty, which means no settings held and no flag up.
        QStringList shown;
        if (const auto held = c.outlet().restaurantSettings.value())
            shown << held->name;
        if (c.outlet().isSettingsSaving.value())
            shown << QStringLiteral("saving");
        return shown;
    });

    // The invoice template says nothing: the templates screen does.
    const SilentRow chosen = {
        "template", "POST", "/api/v1/invoice-templates/update",
        [](RestaurantController &c) { return withoutWords(c.outlet().updateInvoiceTemplateApi(QStringLiteral("3"))); },
        {"template_id"}, jsonOf(R"({"status": true})"), jsonOf(R"({"status": false})"),
        "Failed to update invoice template", "",
        [](RestaurantController &c) { c.outlet().activeInvoiceTemplate = QStringLiteral("1"); }};
    // A template change has no reload path, so there is nothing to serve. The runner then counts
    // requests to "/none", which stay at 0.
    runSilently(chosen, [] {}, [](RestaurantController &c) {
        // The row arranges template "1" and asks for "3". A refusal, a lost connection or a
        // timeout must therefore list "1" again, even if "3" was shown while waiting. No template
        // gives an empty list and not a list with one empty text, because the sign-out check asks
        // whether the list is empty.
        const QString active = c.outlet().activeInvoiceTemplate.value();
        return active.isEmpty() ? QStringList() : QStringList{active};
    });
}

// The profile, the password and the branches: what each sends, and for each
// way it can end (taken, refused, no connection, no answer in time, answered
// after a sign-out) the kind, status and text it answers. None shows
// anything: the profile and branch screens say it. A branch change once taken
// reads the branches again before it answers.
TEST_F(BackOfficeAdminTest, SessionChangesSendTheirRequestsAndAnswerWhatCameOfThemSilently)
{
    // The empty reload path of the profile and password rows turns off the check for exactly one
    // reload. The three branch rows name the branch list there, and expect a lost connection to
    // read "Network error: " in place of the row's default wording.
    const QList<SilentRow> rows = {
        {"profile", "POST", "/api/v1/profile",
         [](RestaurantController &c) {
             // The address is given but is not among the expected keys, so it must not travel in
             // the body. The null phone number is expected there all the same.
             return withoutWords(c.session().updateProfileApi({.address = QStringLiteral("MG Road"),
                                                               .email = QStringLiteral(" a@b.c "),
                                                               .name = QStringLiteral(" Asha "),
                                                               .phoneCode = QStringLiteral("91"),
                                                               .phoneNumber = QString()}));
         },
         {"name", "email", "phone_code", "phone_number"}, jsonOf(R"({"status": true})"), jsonOf(R"({"status": false})"),
         "Failed to update profile", ""},
        {"password", "POST", "/api/v1/profile/change-password",
         [](RestaurantController &c) {
             // As with the settings, the field error is the expected answer and not the general
             // "Invalid".
             return withoutWords(c.session().changePasswordApi(QStringLiteral("old-pass-1"), QStringLiteral("new-pass-2"),
                                                               QStringLiteral("new-pass-2")));
         },
         {"current_password", "new_password", "new_password_confirmation"}, jsonOf(R"({"status": true})"),
         jsonOf(R"({"status": false, "message": "Invalid", "errors": {"current_password": ["Current password is wrong"]}})"),
         "Current password is wrong", ""},
        {"create branch", "POST", "/api/v1/branches",
         [](RestaurantController &c) {
             // The caller hands over the JSON body itself. The blank lat and lng must reach the
             // backend as keys and not be dropped.
             return withoutWords(c.session().createBranchApi(
                 jsonOf(R"({"name": "Airport", "address": "T1", "lat": "", "lng": "", "clone_menu": true})")));
         },
         {"name", "address", "lat", "lng", "clone_menu"}, jsonOf(R"({"status": true})"), jsonOf(R"({"status": false})"),
         "Failed to create branch", "/api/v1/branches", {}, QStringLiteral("Network error: ")},
        {"update branch", "PUT", "/api/v1/branches/3",
         [](RestaurantController &c) {
             return withoutWords(c.session().updateBranchApi(3, jsonOf(R"({"name": "Airport T2"})")));
         },
         {"name"}, jsonOf(R"({"status": true, "message": "Saved"})"), jsonOf(R"({"status": false, "message": "Name taken"})"),
         "Name taken", "/api/v1/branches", {}, QStringLiteral("Network error: ")},
        {"delete branch", "DELETE", "/api/v1/branches/3",
         [](RestaurantController &c) { return withoutWords(c.session().deleteBranchApi(3)); }, {},
         jsonOf(R"({"status": true})"), jsonOf(R"({"status": false, "message": "Last branch"})"), "Last branch",
         "/api/v1/branches", {}, QStringLiteral("Network error: ")},
    };
    // All five rows share one set of routes and one listing. The branch route is served even for
    // the profile and password rows, which do not need it.
    for (const SilentRow &row : rows)
        runSilently(row, [this] {
            // The served list is empty, so a branch named in the listing did not come from this
            // reload.
            backend.on("GET", "/api/v1/branches", FixtureReply::json(R"({"status": true, "branches": []})"));
        }, [](RestaurantController &c) {
            QStringList shown;
            for (const RestaurantBranchInfo &branch : c.session().branches.value())
                shown << branch.name;
            return shown;
        });

    // Taken, each answers the backend's own words ("" when it gave none).
    backend.reset();
    // After a reset the test follows the runner's order: the base URL first, then every route the
    // next calls need. The branch list is among them because a taken branch change reads it before
    // answering.
    AppSettings::setBackendBaseUrl(backend.baseUrl());
    backend.on("GET", "/api/v1/branches", FixtureReply::json(R"({"status": true, "branches": []})"));
    backend.on("PUT", "/api/v1/branches/3", FixtureReply::json(R"({"status": true, "message": "Saved"})"));
    backend.on("POST", "/api/v1/profile/change-password", FixtureReply::json(R"({"status": true})"));
    const Result<QString> saved = await(c().session().updateBranchApi(3, jsonOf(R"({"name": "Airport T2"})")));
    ASSERT_TRUE(saved.has_value());
    // The table runs go through withoutWords, which throws the carried text away, so the words of
    // a taken answer can only be checked here.
    EXPECT_EQ(*saved, QStringLiteral("Saved"));
    const Result<QString> changed = await(c().session().changePasswordApi("a-pass-12", "b-pass-12", "b-pass-12"));
    ASSERT_TRUE(changed.has_value());
    // The reply to the password change has no message, and the answer is then an empty text and
    // still a success.
    EXPECT_EQ(*changed, QString());
    EXPECT_FALSE(c().session().isChangingPassword.value());
}

// The role changes: what each sends, and for each way it can end (taken,
// refused, no connection, no answer in time, answered after a sign-out) the
// kind, status and text it answers, with none shown. A toggle shown at once
// and a removal taken off at once are put back on every end but taken and an
// answer after a sign-out; a new role, once taken, reads the roles again
// before it answers.
TEST_F(BackOfficeAdminTest, RoleChangesSendTheirRequestsAndAnswerWhatCameOfThemSilently)
{
    // Two roles, so that one is left when role 5 is removed and its return can be told from the
    // list being emptied. The listing reads "5 Night Shift [2,6]" and "7 Cashier []".
    const auto nightShift = [](RestaurantController &c) {
        c.session().roles = QList<RestaurantRole>{RestaurantRole(5, false, QStringLiteral("Night Shift"), {2, 6}),
                                                  RestaurantRole(7, false, QStringLiteral("Cashier"), {})};
    };
    // The controller's reset keeps the roles, since a branch switch needs them. The rows pass this
    // as their signedOut step; without it the runner would still find both roles after the
    // sign-out and fail.
    const auto noRoles = [](RestaurantController &c) { c.session().roles = QList<RestaurantRole>{}; };
    const QString unreached = QStringLiteral("Connection error: ");
    // Creating a role takes a name and the id of the role to copy from. The body must carry the
    // name under both display_name and name, with permission_ids between them and copy_from. The
    // toggle's taken reply says "success" where the others say "status", so both spellings have to
    // count as taken.
    const QList<SilentRow> rows = {
        {"create role", "POST", "/api/v1/roles",
         [](RestaurantController &c) { return withoutWords(c.session().createRoleApi(QStringLiteral("Captain"), 5)); },
         {"display_name", "name", "permission_ids", "copy_from"}, jsonOf(R"({"status": true})"),
         jsonOf(R"({"status": false, "message": "Name taken"})"), "Name taken", "/api/v1/roles", nightShift,
         unreached, noRoles},
        {"delete role", "DELETE", "/api/v1/roles/5",
         [](RestaurantController &c) { return withoutWords(c.session().deleteRoleApi(5)); }, {},
         jsonOf(R"({"status": true})"), jsonOf(R"({"status": false, "message": "Role in use"})"), "Role in use", "",
         nightShift, unreached, noRoles},
        {"toggle permission", "POST", "/api/v1/roles/5/permissions/2",
         [](RestaurantController &c) { return withoutWords(c.session().togglePermission(5, 2)); }, {"enabled"},
         jsonOf(R"({"success": true})"), jsonOf(R"({"status": false, "message": "Locked"})"), "Locked", "",
         nightShift, unreached, noRoles},
    };
    for (const SilentRow &row : rows)
        runSilently(row, [this] {
            // Only the create row names this as its reload path. The third role, "Captain", is the
            // one that row adds, as the backend would list it afterwards.
            backend.on("GET", "/api/v1/roles", FixtureReply::json(R"({"status": true, "data": [
                {"id": 5, "name": "Night Shift"}, {"id": 7, "name": "Cashier"}, {"id": 9, "name": "Captain"}]})"));
            backend.on("GET", "/api/v1/roles/5/permissions", FixtureReply::json(R"({"assigned_permission_ids": [2, 6]})"));
        }, [](RestaurantController &c) {
            // Each role with the permissions it holds; a role put back may
            // come back at the end, a permission after the others.
            QStringList shown;
            for (const RestaurantRole &role : c.session().roles.value()) {
                // Sorting works on a copy, so the listing never changes the role held in the
                // store.
                QList<qint64> held = role.assignedPermissionIds;
                // If permission 2 is switched off and then put back behind 6, the store holds 6,
                // 2. Sorted, that reads "2,6" again and matches the listing taken before.
                std::sort(held.begin(), held.end());
                QStringList ids;
                for (const qint64 id : held)
                    ids << QString::number(id);
                shown << QString::number(role.id) + " " + role.name() + " [" + ids.join(',') + "]";
            }
            // The comparison is between whole lists, so the entries are put in text order. A role
            // 5 put back behind role 7 then still matches.
            shown.sort();
            return shown;
        });
}

TEST_F(BackOfficeAdminTest, SavedSettingsAndBranchesAreReloaded)
{
    // The reply to the save carries the restaurant but no taxes, and the reload's reply carries
    // the taxes. That lets the checks tell which reply filled what.
    backend.on("POST", "/api/v1/restaurant-settings",
               FixtureReply::json(R"({"status": true, "restaurant": {"id": 1, "name": "Spice Hub"}})"));
    backend.on("GET", "/api/v1/restaurant-settings", FixtureReply::json(R"({"status": true, "name": "Spice Hub",
        "taxes": [{"id": 2, "tax_name": "GST", "tax_percent": 5}]})"));
    const Result<OutletStore::SettingsSaved> saved =
        await(c().outlet().updateRestaurantSettingsApi({.name = QStringLiteral("Spice Hub")}));
    ASSERT_TRUE(saved.has_value());
    EXPECT_TRUE(saved->notKept.isEmpty());
    EXPECT_EQ(c().session().currentRestaurant.value()->name, QStringLiteral("Spice Hub"));
    // The tax can only have come from the GET, so finding it here shows that the reload had landed
    // by the time the save answered.
    EXPECT_EQ(c().outlet().taxRecords.value().size(), 1);
    EXPECT_FALSE(c().outlet().isSettingsSaving.value());

    // This refusal stands in the body alone, without the 422 the table runner uses. A false status
    // has to be enough to make the operation fail.
    backend.on("DELETE", "/api/v1/branches/3", FixtureReply::json(R"({"status": false, "message": "Last branch"})"));
    EXPECT_FALSE(await(c().session().deleteBranchApi(3)));
    // The backend is not reset in this test, so the count covers all of it: a refused delete must
    // not read the branches again.
    EXPECT_EQ(backend.count("GET", "/api/v1/branches"), 0);
}

TEST_F(BackOfficeAdminTest, ProfileLoadFillsTheUserAndClearsAMissingBranch)
{
    // Branch, address and photo are seeded with old values so that the checks can tell a value
    // that was cleared from one that was never set.
    RestaurantBranchInfo branch;
    branch.id = 4;
    c().session().activeBranch = branch;
    c().session().branchAddress = QStringLiteral("Old address");
    c().session().profilePhotoUrl = QStringLiteral("https://cdn.example.com/me.png");
    // The reply leaves out the branch, the phone code and the photo, and gives an empty restaurant
    // name. Each of these has its own expected result below.
    backend.on("GET", "/api/v1/profile", FixtureReply::json(R"({"status": true, "user": {"id": 9, "name": "Asha",
        "email": "asha@example.com", "phone_number": "98765"}, "restaurant": {"id": 1, "name": ""}})"));

    await(c().session().fetchProfileApi());

    EXPECT_EQ(c().session().userName.value(), QStringLiteral("Asha"));
    EXPECT_EQ(c().session().userPhone.value(), QStringLiteral("98765"));
    // With no phone code in the reply, the store is expected to show "91".
    EXPECT_EQ(c().session().userPhoneCode.value(), QStringLiteral("91"));
    // A photo missing from the reply is kept, while a missing branch is cleared together with its
    // address.
    EXPECT_EQ(c().session().profilePhotoUrl.value(), QStringLiteral("https://cdn.example.com/me.png"));
    EXPECT_EQ(c().session().restaurantName.value(), QString());
    EXPECT_FALSE(c().session().activeBranch.value().has_value());
    EXPECT_EQ(c().session().branchAddress.value(), QString());
    // The API service has its own activeBranch and currentUser beside those of the session store,
    // so a load has to leave both places in agreement.
    EXPECT_FALSE(Get::find<RestaurantApiService>()->activeBranch.has_value());
    EXPECT_EQ(Get::find<RestaurantApiService>()->currentUser->name, QStringLiteral("Asha"));
    EXPECT_FALSE(c().session().isProfileLoading.value());
}

TEST_F(BackOfficeAdminTest, ProfileSaveKeepsWhatTheReplyLeavesOut)
{
    RestaurantAuthUser user;
    user.id = 9;
    user.name = QStringLiteral("Asha");
    user.email = QStringLiteral("asha@example.com");
    user.phoneNumber = QStringLiteral("98765");
    user.roles = QStringList{QStringLiteral("Manager")};
    // The whole user is seeded, because the save is expected to merge the reply into it and not
    // replace it.
    c().session().currentUser = user;
    // The reply names two fields only. The others have to survive from the user already held.
    backend.on("POST", "/api/v1/profile",
               FixtureReply::json(R"({"status": true, "user": {"name": "Asha R", "phone_code": "44"}})"));

    EXPECT_TRUE(await(c().session().updateProfileApi({.address = QStringLiteral(" Park St "), .email = QStringLiteral("asha@example.com"),
                                            .name = QStringLiteral("Asha R"), .phoneCode = QStringLiteral("44"),
                                            .phoneNumber = QStringLiteral("98765")})));
    const auto saved = c().session().currentUser.value();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->name, QStringLiteral("Asha R"));
    EXPECT_EQ(saved->phoneNumber, QStringLiteral("98765"));
    // Roles are neither in the form nor in the reply, so they can only have come from the user
    // held before the save.
    EXPECT_EQ(saved->roles, QStringList{QStringLiteral("Manager")});
    EXPECT_EQ(c().session().userPhoneCode.value(), QStringLiteral("44"));
    // The address is not in the reply either. It comes from the form, with the spaces around it
    // removed.
    EXPECT_EQ(c().session().branchAddress.value(), QStringLiteral("Park St"));

    // This reply has no user at all. The name sent, "Someone", must then not be taken over, and
    // "Asha R" from the first save stays, while the address still follows the form.
    backend.on("POST", "/api/v1/profile", FixtureReply::json(R"({"status": true})"));
    EXPECT_TRUE(await(c().session().updateProfileApi({.address = QStringLiteral("Lake Rd"), .name = QStringLiteral("Someone")})));
    EXPECT_EQ(c().session().currentUser.value()->name, QStringLiteral("Asha R"));
    EXPECT_EQ(c().session().branchAddress.value(), QStringLiteral("Lake Rd"));

    // No route is set and nothing is awaited here: the local path has to show at once.
    c().session().updateProfileImage(QStringLiteral("/tmp/me.png"));
    EXPECT_EQ(c().session().profilePhotoUrl.value(), QStringLiteral("/tmp/me.png"));
}

TEST_F(BackOfficeAdminTest, ChosenTemplateIsTheOnlySelectedOne)
{
    // Template "1" starts as the selected one, so the test also sees whether the old choice is
    // cleared. Setting the flag on "3" alone would give true, false, true.
    c().outlet().invoiceTemplates =
        QList<RestaurantInvoiceTemplate>{{QStringLiteral("1"), QStringLiteral("Classic"), {}, true},
                                         {QStringLiteral("2"), QStringLiteral("Modern"), {}, false},
                                         {QStringLiteral("3"), QStringLiteral("Thermal"), {}, false}};
    backend.on("POST", "/api/v1/invoice-templates/update", FixtureReply::json(R"({"status": true})"));
    EXPECT_TRUE(await(c().outlet().updateInvoiceTemplateApi(QStringLiteral("3"))));
    QList<bool> selected;
    for (const auto &t : c().outlet().invoiceTemplates.value())
        selected << t.isSelected;
    // The flags are compared as one list in the order of the templates, which checks the cleared
    // ones and the set one together.
    EXPECT_EQ(selected, (QList<bool>{false, false, true}));
    EXPECT_EQ(c().outlet().activeInvoiceTemplate.value(), QStringLiteral("3"));
    EXPECT_FALSE(c().outlet().isInvoiceTemplateUpdating.value());
}

// What a sign-out or a branch switch leaves of the outlet: the store as it
// started, every busy flag down so the next user can use every button.
TEST_F(BackOfficeAdminTest, ResetPutsTheOutletBackAsItStarted)
{
    OutletStore &outlet = c().outlet();
    // Each value below is seeded with something the store should not start with. A field left at
    // its starting value would pass even if the reset forgot it.
    RestaurantSettingsData settings;
    settings.name = QStringLiteral("Spice Hub");
    outlet.restaurantSettings = settings;
    outlet.taxRecords = QList<RestaurantTaxRecord>{{4, std::nullopt, QStringLiteral("CGST"), 2.5}};
    outlet.invoiceTemplates = QList<RestaurantInvoiceTemplate>{{QStringLiteral("1"), QStringLiteral("Classic"), {}, true}};
    outlet.activeInvoiceTemplate = QStringLiteral("1");
    outlet.whatsAppStatus = QStringLiteral("connected");
    outlet.whatsAppQr = QStringLiteral("QR-1");
    outlet.whatsAppAccountName = QStringLiteral("Spice Hub");
    outlet.whatsAppInfo = QVariantMap{{QStringLiteral("wid"), QStringLiteral("9198")}};
    // Each flag is listed as a pointer to member, so the same table raises them all before the
    // reset and checks them all after it. A busy flag added to the store is covered only once it
    // has a row here; the name tells which one failed.
    const struct {
        const char *name;
        QProperty<bool> OutletStore::*flag;
    } flags[] = {{"isSettingsLoading", &OutletStore::isSettingsLoading},
                 {"isSettingsSaving", &OutletStore::isSettingsSaving},
                 {"isTaxesLoading", &OutletStore::isTaxesLoading},
                 {"isInvoiceTemplatesLoading", &OutletStore::isInvoiceTemplatesLoading},
                 {"isInvoiceTemplateUpdating", &OutletStore::isInvoiceTemplateUpdating},
                 {"isWhatsAppStatusLoading", &OutletStore::isWhatsAppStatusLoading},
                 {"isWhatsAppTestSending", &OutletStore::isWhatsAppTestSending},
                 {"isWhatsAppRestarting", &OutletStore::isWhatsAppRestarting},
                 {"isWhatsAppLoggingOut", &OutletStore::isWhatsAppLoggingOut}};
    for (const auto &f : flags)
        (outlet.*f.flag) = true;

    // This is the same call the table runner uses to stand for a sign-out or a branch switch.
    c().resetScopedState();

    // A store built now on the same controller supplies the starting values, so the expectations
    // follow the store's defaults when those change.
    const OutletStore start(c());
    EXPECT_EQ(outlet.restaurantSettings.value(), start.restaurantSettings.value());
    EXPECT_EQ(outlet.taxRecords.value(), start.taxRecords.value());
    EXPECT_EQ(outlet.invoiceTemplates.value(), start.invoiceTemplates.value());
    EXPECT_EQ(outlet.activeInvoiceTemplate.value(), start.activeInvoiceTemplate.value());
    // The status is compared with the literal text and not with the new store, so a changed
    // default would be noticed here.
    EXPECT_EQ(outlet.whatsAppStatus.value(), QStringLiteral("unknown"));
    EXPECT_EQ(outlet.whatsAppQr.value(), start.whatsAppQr.value());
    EXPECT_EQ(outlet.whatsAppAccountName.value(), start.whatsAppAccountName.value());
    EXPECT_EQ(outlet.whatsAppInfo.value(), start.whatsAppInfo.value());
    for (const auto &f : flags)
        EXPECT_FALSE((outlet.*f.flag).value()) << f.name;
}

} // namespace
} // namespace dinevo::test
