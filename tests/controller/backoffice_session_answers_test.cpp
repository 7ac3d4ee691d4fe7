// A back-office change answered after a sign-out or a branch switch belongs to
// the session that sent it: whatever the answer, the session now in use gets
// no toast, no list change, no reload and no true result.
#include "backoffice_fixture.h"
#include "restaurant/controllers/stores/session_store.h"
#include "restaurant/controllers/stores/menu_store.h"
#include "restaurant/controllers/stores/people_store.h"
#include "restaurant/controllers/stores/money_store.h"

#include "restaurant/controllers/stores/floor_store.h"
#include "restaurant/controllers/stores/pos_store.h"

#include <optional>

namespace dinevo::test {
namespace {

// This builder and the ones below set just the fields the rows need and leave the rest at their
// defaults. The id matters most: giving two sessions a record with the same id shows whether a
// late answer acts on the wrong one.
RestaurantCustomer customer(const QString &id, const QString &name)
{
    RestaurantCustomer out;
    out.id = id;
    out.name = name;
    return out;
}

// The name is the same for each rider because the rows only compare how many are left in the list.
RestaurantDeliveryExecutive rider(const QString &id)
{
    RestaurantDeliveryExecutive out;
    out.id = id;
    out.name = QStringLiteral("Ravi");
    return out;
}

// The name follows the id, so "4" gives "Member 4". The staff row tells its two members apart by
// id.
RestaurantStaff member(const QString &id)
{
    RestaurantStaff out;
    out.id = id;
    out.name = QStringLiteral("Member ") + id;
    return out;
}

// Only the id and the availability vary between rows; the other constructor arguments are filler.
// Availability is the value a late rollback would overwrite, so each caller has to state it.
RestaurantMenuItem dish(const QString &id, bool available)
{
    RestaurantMenuItem out(id, QStringLiteral("Dosa"), QStringLiteral("1"), QString(), 80, FoodType::veg, QString(), {});
    out.isAvailable = available;
    return out;
}

// The title lets a reader tell apart two vouchers that share an id; the check itself counts the
// list.
RestaurantExpense expense(const QString &id, const QString &title)
{
    RestaurantExpense out;
    out.id = id;
    out.expenseTitle = title;
    return out;
}

RestaurantExpenseCategoryRecord expenseCategory(const QString &id)
{
    RestaurantExpenseCategoryRecord out;
    out.id = id;
    out.name = QStringLiteral("Utilities");
    return out;
}

// The status is what a late rollback would overwrite, so rows pick it per session: Confirmed
// before the switch and Checked_In after it, for example.
RestaurantReservation booking(const QString &id, const QString &status)
{
    RestaurantReservation out;
    out.id = id;
    out.status = status;
    return out;
}

// The resolved flag tells the sessions apart. Call 7 is open for the sender and resolved for the
// next session, so a late refusal that reopened it would be seen.
RestaurantWaiterRequest call(const QString &id, bool resolved)
{
    RestaurantWaiterRequest out;
    out.id = id;
    out.tableCode = QStringLiteral("T1");
    out.isResolved = resolved;
    return out;
}

using Start = QCoro::Task<std::optional<bool>> (*)(RestaurantController &);
using Lists = void (*)(RestaurantController &);

// Brings store calls with different return types to one type, so that a single table can hold
// them. A plain result such as bool is converted to std::optional<bool>. The task is taken by
// value because the coroutine frame must own it while suspended; a reference to the caller's
// temporary would dangle.
template <class T> QCoro::Task<std::optional<bool>> asResult(QCoro::Task<T> task)
{
    // The choice has to be made at compile time: awaiting a void task yields nothing to co_return,
    // so the else branch would not compile for it.
    if constexpr (std::is_void_v<T>) {
        co_await std::move(task);
        // An empty optional stands for a call that reports no outcome. Its row still goes through
        // the list, toast and reload checks.
        co_return std::nullopt;
    } else {
        co_return co_await std::move(task);
    }
}

// More specialised than the template above, so overload resolution picks it for tasks that yield a
// Result. Only the presence of a value counts: a Result holding an empty list or false would still
// give true here.
template <class T> QCoro::Task<std::optional<bool>> asResult(QCoro::Task<Result<T>> task)
{
    co_return (co_await std::move(task)).has_value();
}

class BackOfficeSessionAnswersTest : public BackOfficeTest {};

// Plays one scenario for each row of a table. The first session sends a change and the backend
// holds the answer; the scoped state is reset and filled as the next session would fill it; then
// the answer is let go. Afterwards the result must not be true, the next session's lists must be
// as it loaded them, no notice may have appeared and the reload path must not have been fetched.
// To cover another change, add a row; the loop at the end stays as it is.
TEST_F(BackOfficeSessionAnswersTest, AnAnswerAfterASignOutOrBranchSwitchChangesNothing)
{
    // The four steps are plain function pointers, to which a lambda without captures converts. A
    // step can therefore reach state only through the controller it is given, and it cannot carry
    // captured values from one row to another.
    struct Row {
        // Goes into SCOPED_TRACE, so a failed check inside the shared loop tells which row it
        // belongs to.
        const char *name;
        QByteArray method;
        // Method and path are used twice, to register the reply and to hold the request, so they
        // must match what start sends, down to the id. For customer 7 that is PUT or DELETE on
        // /api/v1/customers/7.
        QString path;
        // Successes and refusals both occur, because they take different routes in a store: a
        // success may reload or remove something, a refusal may show its message or undo a change.
        // Refusals come as a body with a false flag or as a 422.
        FixtureReply reply;
        Lists before;       // the lists of the session that sends
        Start start;
        Lists after;        // what the next session loaded meanwhile
        Lists expect;       // asserts the next session's lists are as it loaded them
        // Only GET requests to it are counted. Adding a customer sends POST to /api/v1/customers
        // and would reload with GET from the same path, so the method keeps the two apart.
        QString reloadPath; // a success would reload this; "" for none
    };
    // The rows follow a few patterns. For a removal that succeeds, the next session often holds a
    // record with the same id: if the late answer removed customer 7, its list would go from one
    // entry to none. For a refusal, the next session holds a different value or record, which a
    // late undo would overwrite or add to. Where no list is worth comparing, after and expect do
    // nothing and the row relies on the checks shared by the loop.
    const QList<Row> rows = {
        {"customer added", "POST", "/api/v1/customers", FixtureReply::json(R"({"status": true})"),
         [](RestaurantController &) {},
         [](RestaurantController &c) { return asResult(c.people().addCustomerApi("Asha", "9845012345", "", "", "91")); },
         [](RestaurantController &c) { c.people().customers = QList<RestaurantCustomer>{customer("30", "Next branch's")}; },
         [](RestaurantController &c) { EXPECT_EQ(c.people().customers.value().size(), 1); }, "/api/v1/customers"},
        {"customer refused", "PUT", "/api/v1/customers/7",
         FixtureReply::json(R"({"message": "The phone has already been taken."})", 422),
         [](RestaurantController &c) { c.people().customers = QList<RestaurantCustomer>{customer("7", "Asha")}; },
         [](RestaurantController &c) { return asResult(c.people().updateCustomerApi("7", "Asha R", "9845012345", "", "", "91")); },
         [](RestaurantController &) {}, [](RestaurantController &c) { EXPECT_TRUE(c.people().customers.value().isEmpty()); },
         ""},
        {"customer deleted", "DELETE", "/api/v1/customers/7", FixtureReply::json(R"({"status": true})"),
         [](RestaurantController &c) { c.people().customers = QList<RestaurantCustomer>{customer("7", "Asha")}; },
         [](RestaurantController &c) { return asResult(c.people().deleteCustomerApi("7")); },
         [](RestaurantController &c) { c.people().customers = QList<RestaurantCustomer>{customer("7", "Other branch's 7")}; },
         [](RestaurantController &c) { EXPECT_EQ(c.people().customers.value().size(), 1); }, ""},
        {"rider deleted", "DELETE", "/api/v1/delivery-executives/3", FixtureReply::json(R"({"status": true})"),
         [](RestaurantController &c) { c.people().deliveryExecutives = QList<RestaurantDeliveryExecutive>{rider("3")}; },
         [](RestaurantController &c) { return asResult(c.people().deleteDeliveryExecutive("3")); },
         [](RestaurantController &c) { c.people().deliveryExecutives = QList<RestaurantDeliveryExecutive>{rider("3")}; },
         [](RestaurantController &c) { EXPECT_EQ(c.people().deliveryExecutives.value().size(), 1); }, ""},
        {"rider added", "POST", "/api/v1/delivery-executives", FixtureReply::json(R"({"status": true})"),
         [](RestaurantController &) {},
         [](RestaurantController &c) { return asResult(c.people().addDeliveryExecutive("Ravi", "9845012345", "+91", "Available")); },
         [](RestaurantController &) {}, [](RestaurantController &) {}, "/api/v1/delivery-executives"},
        {"staff removal refused: the member is not put back", "DELETE", "/api/v1/staff/4",
         FixtureReply::json(R"({"status": false, "message": "Cannot remove the owner"})"),
         [](RestaurantController &c) { c.people().staff = QList<RestaurantStaff>{member("4")}; },
         [](RestaurantController &c) { return asResult(c.people().deleteStaff("4")); },
         [](RestaurantController &c) { c.people().staff = QList<RestaurantStaff>{member("9")}; },
         [](RestaurantController &c) {
             // Putting member 4 back beside member 9 would make the size two. The assertion guards
             // first() against an empty list, and since it returns from this lambda only, the loop
             // still makes its toast and reload checks.
             ASSERT_EQ(c.people().staff.value().size(), 1);
             // The id is checked as well, because a list replaced by the old one would also have a
             // size of one.
             EXPECT_EQ(c.people().staff.value().first().id, QStringLiteral("9"));
         },
         ""},
        {"role removal refused: the role is not put back", "DELETE", "/api/v1/roles/5",
         FixtureReply::json(R"({"status": false, "message": "Role in use"})"),
         [](RestaurantController &c) { c.session().roles = QList<RestaurantRole>{RestaurantRole(5, false, "Night Shift", {})}; },
         [](RestaurantController &c) { return asResult(c.session().deleteRoleApi(5)); },
         [](RestaurantController &c) { c.session().roles = QList<RestaurantRole>{RestaurantRole(8, false, "Waiter", {})}; },
         [](RestaurantController &c) {
             // The same pair of checks for roles: a second entry would mean role 5 was added
             // again, and another id that the old list replaced the new one.
             ASSERT_EQ(c.session().roles.value().size(), 1);
             EXPECT_EQ(c.session().roles.value().first().id, 8);
         },
         ""},
        {"permission toggle refused: not undone over the next session's roles", "POST",
         "/api/v1/roles/5/permissions/2", FixtureReply::json(R"({"status": false, "message": "Locked"})"),
         [](RestaurantController &c) { c.session().roles = QList<RestaurantRole>{RestaurantRole(5, false, "Night Shift", {})}; },
         [](RestaurantController &c) { return asResult(c.session().togglePermission(5, 2)); },
         [](RestaurantController &c) { c.session().roles = QList<RestaurantRole>{RestaurantRole(5, false, "Night Shift", {2})}; },
         [](RestaurantController &c) {
             // Both sessions have a role 5, the sender's without permissions and the next one's
             // with permission 2. Undoing the toggle by role id would take 2 out of the wrong
             // session's role and leave an empty list.
             EXPECT_EQ(c.session().roles.value().first().assignedPermissionIds, QList<qint64>{2});
         },
         ""},
        {"role created: no reload of the next session's roles", "POST", "/api/v1/roles",
         FixtureReply::json(R"({"status": true})"), [](RestaurantController &) {},
         [](RestaurantController &c) { return asResult(c.session().createRoleApi("Night Shift", std::nullopt)); },
         [](RestaurantController &) {}, [](RestaurantController &) {}, "/api/v1/roles"},
        {"tax added", "POST", "/api/v1/taxes", FixtureReply::json(R"({"status": true, "message": "Tax added"})"),
         [](RestaurantController &) {}, [](RestaurantController &c) { return asResult(c.outlet().createTaxApi("VAT", 5)); },
         [](RestaurantController &) {}, [](RestaurantController &) {}, "/api/v1/taxes"},
        {"dish deleted", "DELETE", "/api/v1/menu-items/12", FixtureReply::json(R"({"status": true})"),
         [](RestaurantController &c) { c.pos().menuItems = QList<RestaurantMenuItem>{dish("12", true)}; },
         [](RestaurantController &c) { return asResult(c.menu().deleteMenuItemApi("12")); },
         [](RestaurantController &c) { c.pos().menuItems = QList<RestaurantMenuItem>{dish("12", true)}; },
         [](RestaurantController &c) { EXPECT_EQ(c.pos().menuItems.value().size(), 1); }, ""},
        {"availability refused: nothing rolled back over the next session's dish", "POST",
         "/api/v1/menu-items/12/toggle-status", FixtureReply::json(R"({"status": false})"),
         [](RestaurantController &c) { c.pos().menuItems = QList<RestaurantMenuItem>{dish("12", true)}; },
         [](RestaurantController &c) { return asResult(c.menu().toggleMenuItemAvailabilityApi("12", false)); },
         [](RestaurantController &c) { c.pos().menuItems = QList<RestaurantMenuItem>{dish("12", false)}; },
         [](RestaurantController &c) { EXPECT_FALSE(c.pos().menuItems.value().first().isAvailable); }, ""},
        {"category added", "POST", "/api/v1/item-categories", FixtureReply::json(R"({"status": true})"),
         [](RestaurantController &) {}, [](RestaurantController &c) { return asResult(c.menu().addItemCategory("Snacks")); },
         [](RestaurantController &) {}, [](RestaurantController &) {}, "/api/v1/item-categories"},
        {"menu created: not listed in the next session", "POST", "/api/v1/menus",
         FixtureReply::json(R"({"status": true, "menu": {"id": 4}})"), [](RestaurantController &) {},
         [](RestaurantController &c) { return asResult(c.menu().createMenuApi("Breakfast", "07:00-11:00")); },
         [](RestaurantController &) {},
         [](RestaurantController &c) {
             // The reply carries the new menu's id, 4, which is enough to list it without a
             // reload. The next session loads no menus in this row, so a single entry in either
             // list could only come from the late answer.
             EXPECT_TRUE(c.menu().customMenus.value().isEmpty());
             // The menu list of the point of sale is separate from the one in the menu store, so
             // it needs its own check.
             EXPECT_TRUE(c.pos().posMenus.value().isEmpty());
         },
         ""},
        {"table added", "POST", "/api/v1/tables", FixtureReply::json(R"({"status": true})"),
         [](RestaurantController &) {},
         [](RestaurantController &c) { return asResult(c.floor().createTableApi(JsonValue(qint64(2)), 4, "T9", {})); },
         [](RestaurantController &) {}, [](RestaurantController &) {}, "/api/v1/tables"},
        {"table refused", "PUT", "/api/v1/tables/9",
         FixtureReply::json(R"({"message": "Invalid", "errors": {"table_code": ["Taken"]}})", 422),
         [](RestaurantController &) {},
         [](RestaurantController &c) {
             // The 422 carries a general message and one for table_code. Neither may reach the
             // next session as a toast; with nothing to compare in the lists, that check and the
             // result decide this row.
             return asResult(c.floor().updateTableApi("9", JsonValue(qint64(2)), 4, "available", "T1"));
         },
         [](RestaurantController &) {}, [](RestaurantController &) {}, ""},
        {"area deleted", "DELETE", "/api/v1/areas/2", FixtureReply::json(R"({"status": true})"),
         [](RestaurantController &) {},
         [](RestaurantController &c) { return asResult(c.floor().deleteAreaApi(JsonValue(qint64(2)))); },
         [](RestaurantController &) {}, [](RestaurantController &) {}, "/api/v1/areas"},
        {"tables merged: no reload of the next session's floor", "POST", "/api/v1/pos/tables/merge",
         FixtureReply::json(R"({"status": true})"), [](RestaurantController &) {},
         [](RestaurantController &c) { return asResult(c.floor().mergePosTablesApi(4, {5, 6})); },
         [](RestaurantController &) {}, [](RestaurantController &) {}, "/api/v1/pos/tables"},
        {"QR code regenerated", "POST", "/api/v1/qrcodes/regenerate/9", FixtureReply::json(R"({"status": true})"),
         [](RestaurantController &) {},
         [](RestaurantController &c) { return asResult(c.floor().regenerateTableQrCodeApi("9")); },
         [](RestaurantController &) {}, [](RestaurantController &) {}, "/api/v1/tables"},
        {"waiter called", "POST", "/api/v1/waiter-requests", FixtureReply::json(R"({"status": true})"),
         [](RestaurantController &) {},
         [](RestaurantController &c) { return asResult(c.floor().createWaiterRequest("T1", "Call Waiter", "Hall")); },
         [](RestaurantController &) {}, [](RestaurantController &) {}, "/api/v1/waiter-requests"},
        {"waiter call refused: not reopened over the next session's board", "POST",
         "/api/v1/waiter-requests/7/complete", FixtureReply::json(R"({"status": false, "message": "Gone"})"),
         [](RestaurantController &c) { c.floor().waiterRequests = QList<RestaurantWaiterRequest>{call("7", false)}; },
         [](RestaurantController &c) { return asResult(c.floor().resolveWaiterRequest("7")); },
         [](RestaurantController &c) { c.floor().waiterRequests = QList<RestaurantWaiterRequest>{call("7", true)}; },
         [](RestaurantController &c) { EXPECT_TRUE(c.floor().waiterRequests.value().first().isResolved); },
         "/api/v1/waiter-requests"},
        {"every call attended", "POST", "/api/v1/waiter-requests/complete", FixtureReply::json(R"({"status": true})"),
         [](RestaurantController &) {},
         [](RestaurantController &c) { return asResult(c.floor().markAllWaiterRequestsCompleted()); },
         [](RestaurantController &c) { c.floor().waiterRequests = QList<RestaurantWaiterRequest>{call("8", false)}; },
         [](RestaurantController &c) { EXPECT_FALSE(c.floor().waiterRequests.value().first().isResolved); },
         "/api/v1/waiter-requests"},
        {"password changed", "POST", "/api/v1/profile/change-password", FixtureReply::json(R"({"status": true})"),
         [](RestaurantController &) {},
         [](RestaurantController &c) { return asResult(c.session().changePasswordApi("old-one", "new-one", "new-one")); },
         [](RestaurantController &) {}, [](RestaurantController &) {}, ""},
        {"invoice template chosen: the next session's stays", "POST", "/api/v1/invoice-templates/update",
         FixtureReply::json(R"({"status": true})"), [](RestaurantController &) {},
         [](RestaurantController &c) { return asResult(c.outlet().updateInvoiceTemplateApi("3")); },
         [](RestaurantController &c) { c.outlet().activeInvoiceTemplate = QStringLiteral("1"); },
         [](RestaurantController &c) { EXPECT_EQ(c.outlet().activeInvoiceTemplate.value(), QStringLiteral("1")); }, ""},
        {"WhatsApp logged out: the next session's link stays", "POST", "/api/v1/whatsapp/logout",
         FixtureReply::json(R"({"status": true})"), [](RestaurantController &) {},
         [](RestaurantController &c) { return asResult(c.outlet().logoutWhatsAppClientLiveApi()); },
         [](RestaurantController &c) { c.outlet().whatsAppStatus = QStringLiteral("connected"); },
         [](RestaurantController &c) { EXPECT_EQ(c.outlet().whatsAppStatus.value(), QStringLiteral("connected")); },
         "/api/v1/whatsapp/status"},
        {"WhatsApp test refused", "POST", "/api/v1/whatsapp/send",
         FixtureReply::json(R"({"success": false, "error": "Not linked"})"), [](RestaurantController &) {},
         [](RestaurantController &c) { return asResult(c.outlet().sendWhatsAppTestMessageLiveApi("Hi", "9845012345")); },
         [](RestaurantController &) {}, [](RestaurantController &) {}, ""},
        {"WhatsApp bill sent", "POST", "/api/v1/whatsapp/send-bill", FixtureReply::json(R"({"success": true})"),
         [](RestaurantController &) {}, [](RestaurantController &c) { return asResult(c.pos().sendWhatsAppBillLiveApi(5)); },
         [](RestaurantController &) {}, [](RestaurantController &) {}, ""},
        {"draft deleted: no reload of the next session's drafts", "DELETE", "/api/v1/orders/5",
         FixtureReply::json(R"({"status": true})"), [](RestaurantController &) {},
         [](RestaurantController &c) { return asResult(c.pos().deleteDraftOrder(5)); }, [](RestaurantController &) {},
         [](RestaurantController &) {}, "/api/v1/orders"},
        {"expense added", "POST", "/api/v1/expenses", FixtureReply::json(R"({"success": true})"),
         [](RestaurantController &) {},
         [](RestaurantController &c) {
             // The current time does no harm to repeatability: the reply is scripted and the
             // request body is not compared. A success would reload the expenses, which is what
             // the row's last field watches.
             return asResult(c.money().addExpenseApi({.title = "Gas", .amount = 900, .expenseDate = QDateTime::currentDateTime(),
                                              .paymentStatus = "paid"}));
         },
         [](RestaurantController &) {}, [](RestaurantController &) {}, "/api/v1/expenses"},
        {"expense refused", "PUT", "/api/v1/expenses/6",
         FixtureReply::json(R"({"success": false, "errors": {"amount": ["Too big"]}})", 422),
         [](RestaurantController &) {},
         [](RestaurantController &c) {
             // An update needs the id in the path as well as the draft, so "6" here has to agree
             // with the row's path. The refusal names the amount field, and that text must not
             // turn up as a toast.
             return asResult(c.money().updateExpenseApi(
                 "6", {.title = "Gas", .amount = 900, .expenseDate = QDateTime::currentDateTime()}));
         },
         [](RestaurantController &) {}, [](RestaurantController &) {}, ""},
        {"expense deleted: the next session's voucher of the same id stays", "DELETE", "/api/v1/expenses/6",
         FixtureReply::json(R"({"success": true})"),
         [](RestaurantController &c) { c.money().expenses = QList<RestaurantExpense>{expense("6", "Gas")}; },
         [](RestaurantController &c) { return asResult(c.money().deleteExpenseApi("6")); },
         [](RestaurantController &c) { c.money().expenses = QList<RestaurantExpense>{expense("6", "Other branch's")}; },
         [](RestaurantController &c) { EXPECT_EQ(c.money().expenses.value().size(), 1); }, "/api/v1/expenses"},
        {"expense category added", "POST", "/api/v1/expense-categories", FixtureReply::json(R"({"success": true})"),
         [](RestaurantController &) {},
         [](RestaurantController &c) { return asResult(c.money().addExpenseCategoryApi("Utilities", std::nullopt)); },
         [](RestaurantController &) {}, [](RestaurantController &) {}, "/api/v1/expense-categories"},
        {"expense category deleted", "DELETE", "/api/v1/expense-categories/2",
         FixtureReply::json(R"({"success": true})"),
         [](RestaurantController &c) {
             // The sender has category 2 in its list, so its delete call finds the record it is
             // asked to remove.
             c.money().expenseCategories = QList<RestaurantExpenseCategoryRecord>{expenseCategory("2")};
         },
         [](RestaurantController &c) { return asResult(c.money().deleteExpenseCategoryApi("2")); },
         [](RestaurantController &c) {
             // The next session has a category 2 of its own. Removing by id when the late success
             // comes in would empty this list, so its size must still be one.
             c.money().expenseCategories = QList<RestaurantExpenseCategoryRecord>{expenseCategory("2")};
         },
         [](RestaurantController &c) { EXPECT_EQ(c.money().expenseCategories.value().size(), 1); }, ""},
        {"reservation added", "POST", "/api/v1/reservations", FixtureReply::json(R"({"status": true})"),
         [](RestaurantController &) {},
         [](RestaurantController &c) { return asResult(c.floor().addReservation(booking("", "Confirmed"))); },
         [](RestaurantController &) {}, [](RestaurantController &c) { EXPECT_TRUE(c.floor().reservations.value().isEmpty()); },
         "/api/v1/reservations"},
        {"reservation status refused: not rolled back over the next session's booking", "PUT",
         "/api/v1/reservations/3", FixtureReply::json(R"({"status": false, "message": "Too late"})"),
         [](RestaurantController &c) { c.floor().reservations = QList<RestaurantReservation>{booking("3", "Confirmed")}; },
         [](RestaurantController &c) { return asResult(c.floor().updateReservationStatus("3", "Cancelled")); },
         [](RestaurantController &c) { c.floor().reservations = QList<RestaurantReservation>{booking("3", "Checked_In")}; },
         [](RestaurantController &c) { EXPECT_EQ(c.floor().reservations.value().first().status, QStringLiteral("Checked_In")); },
         ""},
        {"reservation removal refused: the booking is not put back", "DELETE", "/api/v1/reservations/3",
         FixtureReply::json(R"({"status": false})"),
         [](RestaurantController &c) { c.floor().reservations = QList<RestaurantReservation>{booking("3", "Confirmed")}; },
         [](RestaurantController &c) { return asResult(c.floor().deleteReservation("3")); },
         [](RestaurantController &c) { c.floor().reservations = QList<RestaurantReservation>{booking("9", "Confirmed")}; },
         [](RestaurantController &c) {
             // Booking 3 was the sender's and booking 9 is the next session's. Restoring the
             // refused removal would give two entries, and the assertion also keeps first() off an
             // empty list.
             ASSERT_EQ(c.floor().reservations.value().size(), 1);
             // Tells an untouched list from one that was swapped for the sender's, which would
             // have the same size.
             EXPECT_EQ(c.floor().reservations.value().first().id, QStringLiteral("9"));
         },
         ""},
        {"reservation table accepted: no table reload", "PUT", "/api/v1/reservations/3",
         FixtureReply::json(R"({"status": true})"),
         [](RestaurantController &c) { c.floor().reservations = QList<RestaurantReservation>{booking("3", "Confirmed")}; },
         [](RestaurantController &c) { return asResult(c.floor().assignReservationTable("3", QStringLiteral("T4"))); },
         [](RestaurantController &) {}, [](RestaurantController &) {}, "/api/v1/tables"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Starts each row from an empty backend. Several rows share a path, /api/v1/tables for
        // one, so replies or request counts left by an earlier row would blur the reload check.
        // The row's own reply must be registered after this.
        backend.reset();
        AppSettings::setBackendBaseUrl(backend.baseUrl());
        backend.on(row.method, row.path, row.reply);
        // Clears what the previous row left in the stores. It has to run before row.before(),
        // whose lists it would otherwise empty.
        c().resetScopedState();
        row.before(c());
        // Must be in place before the call starts, or the answer could arrive while the first
        // session is still in use.
        auto held = backend.hold(row.method, row.path);
        // A QCoro task starts running when it is called, so the request goes out without an await.
        // The task is kept, since its result is wanted after the switch.
        auto task = row.start(c());
        // The request has to be out before the state is reset, otherwise it would belong to the
        // next session and the row would prove nothing. A failure here ends the whole test, so the
        // remaining rows do not run.
        ASSERT_TRUE(held.waitForRequest());

        c().resetScopedState(); // signed out, or another branch: its screens load
        // Follows the reset for the same reason as row.before(): lists set earlier would be gone.
        // From here on the stores hold what the late answer must leave alone.
        row.after(c());
        // Drops notices raised up to this point, so the history read below covers only what
        // follows the release.
        notice::clearHistory();
        held.release();

        // The old call must still finish, even though its session is gone; a task left hanging
        // would not get past this line.
        const std::optional<bool> result = await(std::move(task));
        // Compared with true instead of expecting false, because both false and an empty optional
        // are acceptable. Calls without a result give the empty one.
        EXPECT_NE(result, std::optional<bool>(true));
        // The checks below are about things that must not happen, so they wait until follow-up
        // work has had its chance to run. A reload sent just after the task ended would otherwise
        // be missed.
        settle();
        // Runs after the answer has been handled, so a removal, an undo or a replaced list would
        // already be visible.
        row.expect(c());
        // The last toast's text is added to the failure output, which shows which message slipped
        // through.
        EXPECT_TRUE(notice::history().isEmpty()) << lastToastText().toStdString();
        // Rows that name no reload path skip the count. The others expect zero, since the reset
        // and the row's own steps do not fetch that path either.
        if (!row.reloadPath.isEmpty())
            EXPECT_EQ(backend.count("GET", row.reloadPath), 0);
    }
}

} // namespace
} // namespace dinevo::test
