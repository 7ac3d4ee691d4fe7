// Staff: add, edit (rolled back unless taken) and remove. Each answers what
// came of it and shows nothing.

#include "backoffice_fixture.h"
#include "restaurant/controllers/stores/session_store.h"

#include "support/log_capture.h"
#include "restaurant/controllers/stores/people_store.h"

namespace dinevo::test {
namespace {

// Drives the staff calls of the people store against a scripted backend and checks three things:
// the request sent, the Result answered and the list left behind. Each test seeds the staff list
// directly or through a scripted load, sets the replies and then awaits the call. Where a change
// has to show before the reply, the call is started first, the list is read, and only then is the
// result awaited. Add, edit and remove report through their Result and raise no toast, whereas a
// refused list load is expected to raise one.
class BackOfficeStaffTest : public BackOfficeTest {
protected:
    static RestaurantStaff member(const char *id, const char *name)
    {
        RestaurantStaff s;
        s.id = QString::fromLatin1(id);
        s.name = QString::fromLatin1(name);
        s.roleName = QStringLiteral("Waiter");
        // The edit form has no shift or isSelf, so these values let the edit test see that the
        // changed row keeps what the form does not carry.
        s.shift = QStringLiteral("Morning");
        s.isSelf = true;
        return s;
    }
    // Keeps the list's order, so comparing with it checks where a member stands as well as whether
    // it is there.
    QStringList names() const
    {
        QStringList out;
        for (const auto &s : controller->people().staff.value())
            out << s.name;
        return out;
    }
    // One staff reply brings both roles and members. The roles cover a display name shared by two
    // internal names, a role without a display name, and an entry with neither.
    void loadRoles()
    {
        backend.on("GET", "/api/v1/staff", FixtureReply::json(R"({"roles": [
            {"name": "branch_head", "display_name": "Branch Head"},
            {"name": "branch_head_2", "display_name": "Branch Head"},
            {"name": "waiter"}, {"display_name": ""}],
            "data": [{"id": 1, "name": "Asha"}]})"));
        await(c().people().fetchStaffApi());
        // Forgets the load itself, so a later count of 1 for the staff GET can only be the reload
        // after an add.
        backend.clearRequests();
    }
};

// What add, edit and remove send, and how each ends, are rows of
// BackOfficePeopleTest.OperationsSendTheirRequestsAndAnswerWhatCameOfThemSilently.

TEST_F(BackOfficeStaffTest, RolesMapDisplayAndInternalNames)
{
    loadRoles();
    // Four entries give two names: the shared "Branch Head" is listed once, "waiter" stands in for
    // its missing display name, and the blank entry is dropped.
    EXPECT_EQ(c().session().roleNames.value(), (QStringList{"Branch Head", "waiter"}));
    // Two internal names share this display name, and the later one in the reply wins.
    EXPECT_EQ(c().session().resolveRoleInternalName(QStringLiteral("Branch Head")), QStringLiteral("branch_head_2"));
    // Matching ignores case but answers the backend's spelling.
    EXPECT_EQ(c().session().resolveRoleInternalName(QStringLiteral("WAITER")), QStringLiteral("waiter"));
    // An internal name stays as it is. Going through its display name would have turned
    // branch_head into branch_head_2.
    EXPECT_EQ(c().session().resolveRoleInternalName(QStringLiteral("branch_head")), QStringLiteral("branch_head"));
    // A role that was not loaded comes back unchanged rather than empty.
    EXPECT_EQ(c().session().resolveRoleInternalName(QStringLiteral("Chef")), QStringLiteral("Chef"));

    backend.on("POST", "/api/v1/staff", FixtureReply::json(R"({"status": true})"));
    await(c().people().addStaff({.name = QStringLiteral("Kiran"), .password = QStringLiteral("s3cretpass"),
                        .phone = QStringLiteral("+91 98"), .phoneCode = QStringLiteral("+91"), .role = QStringLiteral("waiter")}));
    const Json sent = backend.last("POST", "/api/v1/staff")->json();
    EXPECT_EQ(sent["role"], "waiter");
    EXPECT_EQ(sent["role_name"], "waiter");
    // The phone goes out twice: as typed here, and as digits only in phone_number, so "+91 98"
    // becomes "9198". The code loses its plus sign in the same way.
    EXPECT_EQ(sent["phone"], "+91 98");
    EXPECT_EQ(sent["phone_number"], "9198");
    EXPECT_EQ(sent["phone_code"], "91");
    EXPECT_EQ(backend.count("GET", "/api/v1/staff"), 1); // reloaded
}

TEST_F(BackOfficeStaffTest, NewMemberNeedsAPasswordThatIsNeverLogged)
{
    // Has to exist before the first call, so that the lines of every add below are captured.
    LogCapture log;
    backend.on("POST", "/api/v1/staff", FixtureReply::json(R"({"status": true})"));
    // No password is given, so the form carries its default and the add has to end before any
    // request.
    const Result<Done> without = await(
        c().people().addStaff({.name = QStringLiteral("Kiran"), .phone = QStringLiteral("none"), .role = QStringLiteral("Waiter")}));
    ASSERT_FALSE(without.has_value());
    EXPECT_EQ(without.error().kind, ApiErrorKind::refused);
    EXPECT_EQ(without.error().message, QStringLiteral("Password is required"));
    // Nothing was sent, so the caller can be sure that no account was created.
    EXPECT_FALSE(without.error().mayHaveArrived);
    EXPECT_EQ(toastCount(), 0);
    EXPECT_EQ(backend.count("POST", "/api/v1/staff"), 0); // no account with a password nobody chose

    await(c().people().addStaff({.name = QStringLiteral("Kiran"), .password = QStringLiteral("k7m2p9q4r1s"),
                        .phone = QStringLiteral("none"), .role = QStringLiteral("Waiter")}));
    const Json sent = backend.last("POST", "/api/v1/staff")->json();
    EXPECT_EQ(sent["password"], "k7m2p9q4r1s");
    // The form has one password field; the confirmation the backend gets is a copy of it.
    EXPECT_EQ(sent["password_confirmation"], "k7m2p9q4r1s");
    EXPECT_EQ(sent["phone_number"], "none"); // no digit at all: sent as typed

    // Neither an accepted, a refused nor an unreachable add writes the password out.
    backend.on("POST", "/api/v1/staff", FixtureReply::json(R"({"status": false, "message": "Phone taken"})", 422));
    await(c().people().addStaff({.name = QStringLiteral("Kiran"), .password = QStringLiteral("k7m2p9q4r1s"),
                        .phone = QStringLiteral("98450"), .role = QStringLiteral("Waiter")}));
    // Nothing answers at this address, which gives the third way an add can end, after the
    // accepted and the refused one.
    AppSettings::setBackendBaseUrl(FixtureBackend::closedBaseUrl());
    await(c().people().addStaff({.name = QStringLiteral("Kiran"), .password = QStringLiteral("k7m2p9q4r1s"),
                        .phone = QStringLiteral("98450"), .role = QStringLiteral("Waiter")}));
    // With nothing captured, the check for the password would pass without proving anything.
    EXPECT_FALSE(log.lines().isEmpty()); // the requests were logged…
    EXPECT_FALSE(log.contains(QStringLiteral("k7m2p9q4r1s"))) << log.joined().toStdString(); // …without it
}

TEST_F(BackOfficeStaffTest, EditShowsAtOnceAndIsRolledBackWhenRefused)
{
    c().people().staff = QList<RestaurantStaff>{member("1", "Asha"), member("2", "Ravi")};
    // A full copy, so the rollback is compared on whole members and not just on their names.
    const auto before = c().people().staff.value();
    // The delay leaves time to look at the list before the refusal arrives. The reply carries both
    // a general message and field errors, to show which of them is answered.
    backend.on("PUT", "/api/v1/staff/2",
               FixtureReply::json(R"({"status": false, "message": "Invalid", "errors": {"email": ["Email taken", "x"]}})", 422)
                   .after(150));
    backend.on("PUT", "/api/v1/staff/2/role", FixtureReply::json(R"({"status": false, "message": "Role refused"})"));

    // The message the edit answers; "" when taken.
    const auto refusal = [this](PeopleStore::StaffForm form) {
        const Result<Done> saved = await(c().people().updateStaff(std::move(form)));
        return saved ? QString() : saved.error().message;
    };
    // The role differs from the member's "Waiter", so this edit would also need the role request
    // if its details were taken.
    auto run = c().people().updateStaff({.email = QStringLiteral("r@x.com"), .id = QStringLiteral("2"), .name = QStringLiteral("Ravi K"),
                                .password = QString(), .phone = QStringLiteral("98"), .phoneCode = QStringLiteral("+44"),
                                .role = QStringLiteral("Chef")});
    EXPECT_EQ(names(), (QStringList{"Asha", "Ravi K"})); // shown before the reply
    // The row shown early is the old one with the form's values laid over it, not a new one built
    // from the form alone.
    EXPECT_EQ(c().people().staff.value()[1].shift, QStringLiteral("Morning"));
    EXPECT_TRUE(c().people().staff.value()[1].isSelf);
    const Result<Done> refused = await(std::move(run));

    EXPECT_EQ(c().people().staff.value(), before);
    ASSERT_FALSE(refused.has_value());
    // The first field error wins: "Email taken" is answered, neither "Invalid" nor the second
    // entry "x".
    EXPECT_EQ(refused.error().message, QStringLiteral("Email taken"));
    EXPECT_FALSE(c().people().isStaffLoading.value());
    const Json sent = backend.last("PUT", "/api/v1/staff/2")->json();
    // An empty password means no change, so both keys are left out instead of being sent blank.
    EXPECT_FALSE(sent.contains("password"));
    EXPECT_FALSE(sent.contains("password_confirmation"));
    EXPECT_EQ(backend.count("PUT", "/api/v1/staff/2/role"), 0); // a refused edit changes no role either

    // Without "errors" the details reply's message speaks.
    backend.on("PUT", "/api/v1/staff/2", FixtureReply::json(R"({"status": false, "message": "Details refused"})"));
    EXPECT_EQ(refusal({.id = QStringLiteral("2"), .name = QStringLiteral("Ravi K")}), QStringLiteral("Details refused"));

    // Refused details are a refusal whatever the role request would say.
    backend.on("PUT", "/api/v1/staff/2/role", FixtureReply::json(R"({"status": true})"));
    // The role route would now accept, so the count of 0 below shows that the role is sent only
    // after the details are taken.
    EXPECT_EQ(refusal({.id = QStringLiteral("2"), .name = QStringLiteral("Ravi K"), .password = QStringLiteral("n3wpassw0rd"),
                       .role = QStringLiteral("Chef")}),
              QStringLiteral("Details refused"));
    EXPECT_EQ(c().people().staff.value(), before);
    EXPECT_EQ(backend.count("PUT", "/api/v1/staff/2/role"), 0);

    // Details taken but a changed role refused: not reported as saved; the reload shows the truth.
    backend.on("PUT", "/api/v1/staff/2", FixtureReply::json(R"({"status": true})"));
    // Scripted again because the step before left this route accepting.
    backend.on("PUT", "/api/v1/staff/2/role", FixtureReply::json(R"({"status": false, "message": "Role refused"})"));
    backend.on("GET", "/api/v1/staff", FixtureReply::json(R"({"data": [{"id": 1, "name": "Asha"}, {"id": 2, "name": "Ravi K"}]})"));
    EXPECT_EQ(refusal({.id = QStringLiteral("2"), .name = QStringLiteral("Ravi K"), .role = QStringLiteral("Chef")}),
              QStringLiteral("Role refused"));
    // The new name stays although the edit answers an error: the details were taken, so putting
    // the old row back would show something the backend no longer holds.
    EXPECT_EQ(names(), (QStringList{"Asha", "Ravi K"}));

    // Details taken but no answer in time to a changed role: the outcome is
    // open, said as such, not as a refusal nor as saved.
    {
        // Leaves the role request unanswered, so only the timeout can end the edit.
        auto role = backend.hold("PUT", "/api/v1/staff/2/role");
        // Only the second limit is cut, from 60000 to 300 ms, to keep the wait short.
        AppSettings::setRequestTimeoutsMs(30000, 300);
        const Result<Done> open =
            await(c().people().updateStaff({.id = QStringLiteral("2"), .name = QStringLiteral("Ravi K"), .role = QStringLiteral("Chef")}));
        // Put back before the ASSERT, which leaves the test at once when it fails, and before the
        // next edit, which should not run under the short limit.
        AppSettings::setRequestTimeoutsMs(30000, 60000);
        ASSERT_FALSE(open.has_value());
        EXPECT_EQ(open.error().kind, ApiErrorKind::timeOut);
        // Unlike the add without a password, this request did go out, so the backend may have
        // changed the role.
        EXPECT_TRUE(open.error().mayHaveArrived);
    }

    // A role reply that says "success" rather than "status" took the change.
    backend.on("PUT", "/api/v1/staff/2/role", FixtureReply::json(R"({"success": true})"));
    // The helper gives an empty string when the edit is taken.
    EXPECT_EQ(refusal({.id = QStringLiteral("2"), .name = QStringLiteral("Ravi K"), .role = QStringLiteral("Chef")}), QString());
    EXPECT_EQ(toastCount(), 0);
}

TEST_F(BackOfficeStaffTest, RefusedDeleteBringsTheMemberBackAtTheEnd)
{
    // The member to be removed stands in the middle, so a return to its old place would look
    // different from a return at the end.
    c().people().staff = QList<RestaurantStaff>{member("1", "Asha"), member("2", "Ravi"), member("3", "Meera")};
    backend.on("DELETE", "/api/v1/staff/2", FixtureReply::json(R"({"status": false})").after(100));
    auto run = c().people().deleteStaff(QStringLiteral("2"));
    EXPECT_EQ(names(), (QStringList{"Asha", "Meera"}));
    const Result<Done> refused = await(std::move(run));
    // The member is appended, not put back at its old index: Asha, Ravi, Meera becomes Asha, Meera
    // and then Asha, Meera, Ravi.
    EXPECT_EQ(names(), (QStringList{"Asha", "Meera", "Ravi"}));
    ASSERT_FALSE(refused.has_value());
    // The reply has no message, so the store answers with its own text.
    EXPECT_EQ(refused.error().message, QStringLiteral("Failed to delete staff"));

    // No row has this id. The delete still answers success and the list stays as it was.
    backend.on("DELETE", "/api/v1/staff/9", FixtureReply::json(R"({"status": true})"));
    EXPECT_TRUE(await(c().people().deleteStaff(QStringLiteral("9"))).has_value());
    EXPECT_EQ(names(), (QStringList{"Asha", "Meera", "Ravi"}));
    EXPECT_EQ(toastCount(), 0);
}

TEST_F(BackOfficeStaffTest, StaffListStaysWhenTheLoadFails)
{
    c().people().staff = QList<RestaurantStaff>{member("1", "Asha")};
    // A refusal without "status" (an expired session), and a reply without any list.
    for (const FixtureReply &reply : {FixtureReply::json(R"({"message": "Unauthenticated."})", 401),
                                      FixtureReply::json(R"({"roles": []})")}) {
        // Without this, the second pass could be satisfied by the toast of the first.
        notice::clearHistory();
        backend.on("GET", "/api/v1/staff", reply);
        await(c().people().fetchStaffApi());
        // A reply without "data" counts as a failed load, not as an empty staff list, so the
        // members stay.
        EXPECT_EQ(names(), QStringList{"Asha"});
        EXPECT_TRUE(lastToastText().startsWith(QStringLiteral("Failed to load staff"))) << lastToastText().toStdString();
    }
    // The third kind of failure, with no reply at all, must leave the list alone too.
    AppSettings::setBackendBaseUrl(FixtureBackend::closedBaseUrl());
    await(c().people().fetchStaffApi());
    EXPECT_EQ(names(), QStringList{"Asha"});
}

} // namespace
} // namespace dinevo::test
