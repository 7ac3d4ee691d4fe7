// Staff, roles and permissions; customers and riders; payments, dues,
// expenses, taxes, settings, invoice templates and audit rows.

#include "models_test_support.h"

#include "restaurant/models/restaurant_models.h"

namespace dinevo::test {
namespace {

// Checks the readers, derived getters and JSON writers of staff, role, customer, rider, payment,
// due, expense, tax, settings, template and audit records. Tables cover the fallback chains
// between alternative keys, while single literals cover defaults and accepted value types. Writer
// checks compare the dumped text exactly, so key order, omitted keys and number format are part of
// the expectation. Some records are built directly instead of parsed, because defaults and getters
// must also work without a reader. Due ages and default dates depend on the clock that the base
// fixture pins before a test body runs.
class PeopleRecords : public ModelsTest {};

// One table drives both cleaners, so role and permission names must be cleaned identically. Change
// one and the other has to follow.
TEST_F(PeopleRecords, CleanRoleName)
{
    struct Case {
        const char *in;
        // Trailing number parts are removed repeatedly, so "head_chef_1_2" loses both, but "2a" is
        // not a number and stays. Only the first letter of a word is raised, hence "mANAGER" gives
        // "MANAGER". "_12" and plain spaces come back unchanged instead of becoming empty.
        const char *out;
    } cases[] = {
        {"branch_head_2", "Branch Head"}, {"head_chef_1_2", "Head Chef"}, {"KITCHEN_STAFF", "KITCHEN STAFF"},
        {"  waiter ", "Waiter"},          {"_12", "_12"},                 {"", ""},
        {"   ", "   "},                   {"cashier_2a", "Cashier 2a"},   {"a__b", "A B"},
        {"mANAGER", "MANAGER"},           {"\tchef\n", "Chef"},           {"head_chef_", "Head Chef"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(RestaurantRole::cleanRoleName(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
        EXPECT_EQ(RestaurantPermission::cleanPermissionName(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
    }
}

TEST_F(PeopleRecords, StaffRoleChainAndFlags)
{
    struct Case {
        const char *json;
        // A non-empty roles array settles the result: [{}] gives "Staff" even with a role key
        // beside it, while an empty array lets role be read. Empty role_display_name is skipped,
        // but an empty role is not, so "Lead" in position is not reached.
        const char *role;
    } cases[] = {
        {R"({"role_display_name": "", "role_name": "branch_manager_3"})", "Branch Manager"},
        {R"({"roles": [{"name": "waiter"}], "role_name": ""})", "Waiter"},
        {R"({"roles": [{"display_name": "Head Chef", "name": "chef"}]})", "Head Chef"},
        {R"({"roles": [{}], "role": "ignored"})", "Staff"},
        {R"({"roles": [null, "x"], "role": "ignored"})", "Staff"},
        {R"({"roles": ["captain_1"]})", "Captain"},
        {R"({"roles": [], "role": {"name": "cashier"}})", "Cashier"},
        {R"({"roles": [], "role": {"display_name": "Host", "name": "h"}})", "Host"},
        {R"({"role": "runner"})", "Runner"},
        {R"({"role": "", "designation": "", "position": "Lead"})", ""},
        {R"({"position": "lead_2"})", "Lead"},
        {R"({})", "Staff"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RestaurantStaff::fromJson(J(c.json)).roleName, QString::fromUtf8(c.role)) << c.json;

    struct FlagCase {
        const char *json;
        // A status of "active" or "available" in lower case wins over is_available; "Active" does
        // not match. Without such a status an absent flag means available, but a present one must
        // be the boolean true, so the number 1 gives false.
        bool available;
    } flags[] = {
        {R"({"is_available": false, "status": "active"})", true},
        {R"({"is_available": false})", false},
        {R"({})", true},
        {R"({"is_available": 1})", false},
        {R"({"is_available": 0, "status": "available"})", true},
        {R"({"is_available": "no", "status": "Active"})", false},
    };
    for (const auto &c : flags)
        EXPECT_EQ(RestaurantStaff::fromJson(J(c.json)).isAvailable, c.available) << c.json;

    const auto staff = RestaurantStaff::fromJson(
        J(R"({"id": 3, "full_name": "Ravi", "mobile": 98, "country_code": "44", "shift_type": "Night",
              "is_self": 1, "can_change_role": 0})"));
    EXPECT_EQ(staff.id, "3");
    EXPECT_EQ(staff.name, "Ravi");
    EXPECT_EQ(staff.phoneNumber, "98");
    EXPECT_EQ(staff.phoneCode, "44");
    EXPECT_EQ(staff.shift, "Night");
    // The two flags have opposite defaults. isSelf needs the boolean true, so 1 leaves it false,
    // whereas canChangeRole is switched off by the boolean false, so 0 leaves it true.
    EXPECT_FALSE(staff.isSelf);
    EXPECT_TRUE(staff.canChangeRole);
    const auto defaults = RestaurantStaff::fromJson(J(R"({"can_change_role": false, "is_self": true})"));
    // The default code has a plus sign, but a supplied "44" is stored without one. Riders differ,
    // since their reader adds the sign.
    EXPECT_EQ(defaults.phoneCode, "+91");
    EXPECT_FALSE(defaults.canChangeRole);
    EXPECT_TRUE(defaults.isSelf);
}

TEST_F(PeopleRecords, RolesAndPermissions)
{
    const auto role = RestaurantRole::fromJson(J(R"({"id": "4", "display_name": "", "name": "kitchen_staff",
        "is_default": 1, "permissions": [{"id": "7"}, 3, "x", 0, {"name": "no id"}, 7]})"));
    EXPECT_EQ(role.id, 4);
    // The empty display_name is passed over, and the name used instead is cleaned. internalName
    // keeps the uncleaned form.
    EXPECT_EQ(role.rawName, "Kitchen Staff");
    EXPECT_EQ(role.internalName, "kitchen_staff");
    EXPECT_EQ(role.name(), "Kitchen Staff");
    EXPECT_EQ(role.displayName(), "Kitchen Staff");
    EXPECT_FALSE(role.isDefault);
    // Ids come from objects and from bare numbers, in array order. The text "x", the zero and the
    // object without an id are skipped, and the repeated 7 is kept, so the list is not a set.
    EXPECT_EQ(role.assignedPermissionIds, (QList<qint64>{7, 3, 7}));
    EXPECT_TRUE(role.hasPermission(3));
    EXPECT_FALSE(role.hasPermission(0));

    const auto cashier = RestaurantRole::fromJson(J(R"({"display_name": "Cashier", "name": "",
        "assigned_permission_ids": ["2", -1, 5.0, 9], "permissions": [1], "is_default": true})"));
    EXPECT_EQ(cashier.rawName, "Cashier");
    // An empty name falls back to the display name, so internalName is still filled for a parsed
    // role.
    EXPECT_EQ(cashier.internalName, "Cashier");
    // assigned_permission_ids outranks permissions, so 1 does not appear. Text "2" is read, while
    // -1 and the floating-point 5.0 are dropped.
    EXPECT_EQ(cashier.assignedPermissionIds, (QList<qint64>{2, 9}));
    EXPECT_TRUE(cashier.isDefault);

    // The constructor stores the name uncleaned; the getters clean it.
    const RestaurantRole builtIn(1, true, "head_waiter_1", {1, 2});
    EXPECT_EQ(builtIn.rawName, "head_waiter_1");
    EXPECT_EQ(builtIn.name(), "Head Waiter");
    EXPECT_EQ(builtIn.internalName, std::nullopt);

    const auto permission = RestaurantPermission::fromJson(J(R"({"id": 5, "name": "create_menu_item", "module_id": "abc", "assigned": true})"));
    EXPECT_EQ(permission.guardName, "web");
    EXPECT_EQ(permission.moduleId, std::nullopt);
    EXPECT_TRUE(permission.isAssigned);
    EXPECT_EQ(permission.name(), "Create Menu Item");
    EXPECT_EQ(RestaurantPermission::fromJson(J(R"({"module_id": "12"})")).moduleId, 12);

    struct GroupCase {
        const char *json;
        // An explicit group wins and is upper-cased with underscores as spaces, but an empty one
        // is ignored. Otherwise words in the name decide: "Show Customer Orders" gives ORDER, and
        // a name that matches nothing gives OTHER.
        const char *group;
    } groups[] = {
        {R"({"name": "Print KOT / Bill"})", "KOT"},
        {R"({"name": "Settle Payment"})", "PAYMENT"},
        {R"({"name": "Manage Roles"})", "OTHER"},
        {R"({"name": "Show Customer Orders"})", "ORDER"},
        {R"({"name": "Delete Menu Item"})", "MENU ITEM"},
        {R"({"name": "delete_menu_item"})", "MENU ITEM"},
        {R"({"name": "Update Waiter Request"})", "OTHER"},
        {R"({"name": "Update Waiter Request", "group": "menu_item"})", "MENU ITEM"},
        {R"({"name": "View Reports", "group": ""})", "REPORT"},
        {R"({"name": "App Settings"})", "SETTINGS"},
        {R"({"name": "Manage Tables"})", "TABLE"},
    };
    for (const auto &c : groups)
        EXPECT_EQ(RestaurantPermission::fromJson(J(c.json)).resolvedGroup(), QString::fromUtf8(c.group)) << c.json;
}

TEST_F(PeopleRecords, CustomersAndHistory)
{
    const auto counted = RestaurantCustomer::fromJson(J(R"({"orders": [{"id": 1}, {"id": 2}, 5, {"id": 3}]})"));
    // Without a stated total the parsed orders are counted. The bare 5 is dropped first, so four
    // entries give 3.
    EXPECT_EQ(counted.totalOrders, 3);
    EXPECT_EQ(counted.orders.size(), 3);

    struct Case {
        const char *json;
        // Numeric text "4" is accepted as a count, while the floating-point 5.0 is not and leaves
        // 0.
        qint64 orders;
        // Text with a grouping comma does not parse and gives 0. A null total_spent counts as
        // absent, so total_spend is read next.
        double spent;
        // Supplied text is kept as sent; otherwise the amount is formatted to two decimals. Halves
        // round away from zero: 10.125 is exact in binary and gives 10.13.
        const char *formatted;
    } cases[] = {
        {R"({"total_spent": "1,250"})", 0, 0, "₹0.00"},
        {R"({"total_spent": null, "total_spend": 1250})", 0, 1250, "₹1,250.00"},
        {R"({"total_amount": "99.994", "total_orders": 5.0})", 0, 99.994, "₹99.99"},
        {R"({"total_spent": 10.125, "orders_count": "4"})", 4, 10.125, "₹10.13"},
        {R"({"total_spent": 5, "formatted_total_spent": "Rs 5"})", 0, 5, "Rs 5"},
    };
    for (const auto &c : cases) {
        const auto customer = RestaurantCustomer::fromJson(J(c.json));
        EXPECT_EQ(customer.totalOrders, c.orders) << c.json;
        EXPECT_DOUBLE_EQ(customer.totalSpent, c.spent) << c.json;
        EXPECT_EQ(customer.formattedTotalSpent, QString::fromUtf8(c.formatted)) << c.json;
    }
    const auto flat = RestaurantCustomer::fromJson(
        J(R"({"id": 8, "customer_name": "Asha", "phone_number": 98, "address": "MG Road", "phone_code": "91"})"));
    EXPECT_EQ(flat.id, "8");
    EXPECT_EQ(flat.name, "Asha");
    EXPECT_EQ(flat.phone, "98");
    EXPECT_EQ(flat.deliveryAddress, "MG Road");

    const auto row = CustomerOrder::fromJson(J(R"({"order_number": 42, "table": {"table_code": "T-4"},
        "waiter": {"name": "Ravi"}, "total": "250", "items_count": "3", "kot_count": 2})"));
    // With no formatted text in the reply, the label is built from the order number. With no
    // number either, the bare row below still gets "Order #".
    EXPECT_EQ(row.formattedOrderNumber, "Order #42");
    EXPECT_EQ(row.tableCode, "T-4");
    EXPECT_EQ(row.waiterName, "Ravi");
    EXPECT_EQ(row.total, 250);
    EXPECT_EQ(row.formattedTotal, "₹250.00");
    EXPECT_EQ(row.itemsCount, 3);
    EXPECT_EQ(row.orderType, "dine_in");
    EXPECT_EQ(row.placedVia, "pos");
    const auto bare = CustomerOrder::fromJson(J(R"({"table": "T1"})"));
    EXPECT_EQ(bare.orderNumber, "");
    EXPECT_EQ(bare.id, 0);
    // A table sent as plain text is not taken for a code here.
    EXPECT_EQ(bare.tableCode, std::nullopt);
    EXPECT_EQ(bare.formattedOrderNumber, "Order #");
    EXPECT_EQ(CustomerOrder::fromJson(J(R"({"id": 9, "show_formatted_order_number": "S-9", "formatted_order_number": "F"})"))
                  .formattedOrderNumber,
              "S-9");
}

TEST_F(PeopleRecords, DeliveryExecutives)
{
    struct Case {
        const char *json;
        // The reader puts a plus sign before a code that lacks one, including an empty code, which
        // becomes a lone "+". Only an absent key gets the default "+91".
        const char *raw;
        const char *code;
        // The writer removes the plus sign again, so "+44" goes out as "44" and a lone "+" as
        // empty text.
        const char *written;
    } cases[] = {
        {R"({"phone_code": 91})", "+91", "+91", "91"},
        {R"({"phone_code": "91"})", "+91", "+91", "91"},
        {R"({"phoneCode": "+44"})", "+44", "+44", "44"},
        {R"({"phone_code": ""})", "+", "+", ""},
        {R"({})", "+91", "+91", "91"},
    };
    for (const auto &c : cases) {
        const auto rider = RestaurantDeliveryExecutive::fromJson(J(c.json));
        EXPECT_EQ(rider.rawPhoneCode, QString::fromUtf8(c.raw)) << c.json;
        EXPECT_EQ(rider.phoneCode(), QString::fromUtf8(c.code)) << c.json;
        EXPECT_EQ(rider.toJson()["phone_code"], c.written) << c.json;
    }
    RestaurantDeliveryExecutive built;
    built.rawPhoneCode = "";
    // An empty raw code set directly falls back to the default in the getter. This differs from
    // parsing an empty code, which stores "+" and so does not count as empty.
    EXPECT_EQ(built.phoneCode(), "+91");
    built.rawPhoneCode = "1";
    EXPECT_EQ(built.phoneCode(), "+1");

    const auto rider = RestaurantDeliveryExecutive::fromJson(J(R"({"id": 2, "memberName": "Kiran", "memberPhone": 99,
        "vehicleNumber": "KA01", "orders_count": "7", "status": "busy"})"));
    EXPECT_EQ(rider.name, "Kiran");
    EXPECT_EQ(rider.phone, "99");
    EXPECT_EQ(rider.vehicleNumber, "KA01");
    EXPECT_EQ(rider.ordersCount, 7);
    // The JSON type keeps insertion order, so this text pins the key order too. The id, vehicle
    // number and orders count are read but not written back.
    EXPECT_EQ(rider.toJson().dump(), R"({"name":"Kiran","phone_code":"91","phone":"99","status":"busy"})");
}

class MoneyRecords : public ModelsTest {};

TEST_F(MoneyRecords, Payments)
{
    struct Case {
        const char *json;
        // The nested order number is tried first, then the top-level one; an empty text is
        // skipped. After that "#" goes before order_id or, failing that, the payment's own id. "z"
        // is good enough for this label although it is no valid orderId.
        const char *number;
        // The nested id comes first, but an unreadable one falls through: "x" is passed over and
        // the top-level "5" is used. Ticket records look in the opposite order and stop at an
        // unreadable value.
        std::optional<qint64> orderId;
        const char *method;
    } cases[] = {
        {R"({"order": {"order_number": "ORD-7", "id": 7}})", "ORD-7", 7, "cash"},
        {R"({"order_id": 42})", "#42", 42, "cash"},
        {R"({"order": {"order_number": "", "id": "x"}, "order_number": "N-1", "order_id": "5"})", "N-1", 5, "cash"},
        {R"({"id": 3, "payment_method": "upi"})", "#3", std::nullopt, "upi"},
        {R"({"order": "9", "order_id": "z"})", "#z", std::nullopt, "cash"},
    };
    for (const auto &c : cases) {
        const auto payment = RestaurantPayment::fromJson(J(c.json));
        EXPECT_EQ(payment.orderNumber, QString::fromUtf8(c.number)) << c.json;
        EXPECT_EQ(payment.orderId, c.orderId) << c.json;
        EXPECT_EQ(payment.paymentMethod, QString::fromUtf8(c.method)) << c.json;
    }
    const auto full = RestaurantPayment::fromJson(
        J(R"({"amount": "150.5", "created_at": "2024-03-05T08:15:00Z", "transaction_id": 998})"));
    EXPECT_EQ(full.amount, 150.5);
    EXPECT_EQ(full.createdAt, QDateTime(QDate(2024, 3, 5), QTime(8, 15), Qt::UTC));
    EXPECT_EQ(full.transactionId, "998");
    EXPECT_EQ(RestaurantPayment::fromJson(J("{}")).createdAt, fixedNow());
}

TEST_F(MoneyRecords, DueRecords)
{
    struct Case {
        std::string json;
        // Several signs suffice for paid: nothing owed, an amount paid that reaches the total, or
        // a paid word or flag on the record or its order. A zero amount is paid even when the
        // status says "pending". The text "true" is not accepted as a flag.
        bool paid;
        bool overdue;
        // An order without a total gives 0, but one whose total is unreadable, such as "n/a",
        // falls back to the due amount of 100.
        double totalAmount;
        // The share is held between 0 and 1: 400 / 1000 gives 0.4, 300 / 250 is cut from 1.2 to 1,
        // and -50 / 200 is raised to 0. A zero total gives 0, which avoids a division by zero.
        double paidPercent;
    } cases[] = {
        {R"({"amount": 500, "order": {"total": 1000, "amount_paid": 1000}})", true, false, 1000, 1},
        {R"({"amount": 500, "order": {"total": 1000, "amount_paid": 400}})", false, true, 1000, 0.4},
        {R"({"amount": 0, "status": "pending"})", true, false, 0, 0},
        {R"({"amount": 100, "order": {}})", false, true, 0, 0},
        {R"({"amount": 100, "order": {"total": "n/a"}})", false, true, 100, 0},
        {R"({"amount": 100, "order": {"grand_total": "250", "amount_paid": 300}})", true, false, 250, 1},
        {R"({"amount": 100, "status": "Settled"})", true, false, 0, 0},
        {R"({"amount": 100, "order": {"status": "PAID"}})", true, false, 0, 0},
        {R"({"amount": 100, "order": {"is_paid": "1"}})", true, false, 0, 0},
        {R"({"amount": 100, "order": {"payment_status": 1}})", true, false, 0, 0},
        {R"({"amount": 100, "order": {"payment_status": "unpaid", "is_paid": "true"}})", false, true, 0, 0},
        {R"({"amount": 100, "order": {"total": 200, "amount_paid": -50}})", false, true, 200, 0},
    };
    for (const auto &c : cases) {
        Json json = J(c.json.c_str());
        // The date is added after parsing so that the unpaid rows are old enough to be overdue.
        // Without it the record would be created at the pinned now and count as not overdue.
        json["created_at"] = "2024-06-01T00:00:00Z"; // two weeks before the pinned now
        const auto due = RestaurantDuePaymentRecord::fromJson(json);
        EXPECT_EQ(due.isPaid, c.paid) << c.json;
        EXPECT_EQ(due.isOverdue(), c.overdue) << c.json;
        EXPECT_DOUBLE_EQ(due.totalAmount, c.totalAmount) << c.json;
        EXPECT_DOUBLE_EQ(due.paidPercent(), c.paidPercent) << c.json;
    }
}

TEST_F(MoneyRecords, DueRecordTimesAndPeople)
{
    Json json = J(R"({"amount": 10, "order_id": 12, "restaurant_id": null,
        "order": {"restaurant_id": 3, "customer": {"name": "   ", "mobile": " 98 "}}})");
    // Written in UTC so that the text ends in Z and reads back as the same instant in whichever
    // zone the test runs.
    json["created_at"] = fixedNow().addSecs(-47 * 3600).toUTC().toString(Qt::ISODate).toStdString();
    const auto due = RestaurantDuePaymentRecord::fromJson(json);
    // Age is counted in full 24-hour periods: 47 hours is 1 day and 23 hours, so 1. Counting
    // calendar dates would give 2, from 13 June to 15 June.
    EXPECT_EQ(due.dueDaysRelative(), 1);
    EXPECT_TRUE(due.isOverdue());
    // A blank name is trimmed to empty and stays so. The "Walk-in Customer" default applies when
    // no customer is given, as the anonymous record below shows.
    EXPECT_EQ(due.customerName, "");
    EXPECT_EQ(due.customerPhone, "98");
    // The top-level null counts as absent, so the order's restaurant_id is used and turned into
    // text.
    EXPECT_EQ(due.restaurantId, "3");
    EXPECT_EQ(due.orderId, "12");
    EXPECT_EQ(due.orderNumber, "#12");

    const auto anonymous = RestaurantDuePaymentRecord::fromJson(J(R"({"id": 4, "order": {"order_number": 77}})"));
    EXPECT_EQ(anonymous.customerName, "Walk-in Customer");
    EXPECT_EQ(anonymous.orderNumber, "77");
    EXPECT_EQ(anonymous.dueDaysRelative(), 0);
    EXPECT_FALSE(anonymous.isOverdue()); // created at "now": not before now

    RestaurantDuePaymentRecord future;
    future.amount = 10;
    future.createdAt = fixedNow().addSecs(29 * 3600);
    // Division truncates toward zero on both sides: 29 hours ahead is -1, not -2, and 29 hours ago
    // is 1.
    EXPECT_EQ(future.dueDaysRelative(), -1);
    future.createdAt = fixedNow().addSecs(-29 * 3600);
    EXPECT_EQ(future.dueDaysRelative(), 1);
}

TEST_F(MoneyRecords, ExpensesAndCategories)
{
    const auto rent = RestaurantExpense::fromJson(J(R"({"id": 1, "title": "June rent", "category": "Rent",
        "amount": "25000", "date": "2024-06-01", "paymentMode": "Bank", "payment_status": "PAID", "paidTo": "Owner",
        "receipt_path": "r.pdf"})"));
    // A category given as plain text supplies the name and no id, so the writer later leaves
    // expense_category_id out.
    EXPECT_EQ(rent.categoryName, "Rent");
    EXPECT_EQ(rent.expenseCategoryId, std::nullopt);
    // The status is lower-cased, while the payment method next to it keeps its spelling.
    EXPECT_EQ(rent.paymentStatus, "paid");
    EXPECT_EQ(rent.paymentMethod, "Bank");
    EXPECT_EQ(rent.paidTo, "Owner");
    EXPECT_EQ(rent.receiptUrl, "r.pdf");
    // A date without a time is read as midnight in local time, not UTC.
    EXPECT_EQ(rent.expenseDate, QDateTime(QDate(2024, 6, 1), QTime(0, 0), Qt::LocalTime));

    const auto categorised = RestaurantExpense::fromJson(J(R"({"category": {"id": "x", "name": "Gas", "description": "LPG"},
        "expense_category_id": 4, "expense_date": "2024-06-02T20:00:00Z", "payment_due_date": "2024-06-30",
        "payment_date": "never"})"));
    EXPECT_EQ(categorised.categoryName, "Gas");
    EXPECT_EQ(categorised.categoryDescription, "LPG");
    // The nested id "x" is unreadable, so the flat expense_category_id is used.
    EXPECT_EQ(categorised.expenseCategoryId, 4);
    EXPECT_EQ(categorised.paymentMethod, "Cash");
    EXPECT_EQ(categorised.paymentStatus, "paid");
    EXPECT_EQ(categorised.paymentDate, std::nullopt);
    // The zone matters when the date is written: 20:00 UTC on 2 June is already 3 June in
    // Asia/Kolkata, so a conversion to local time would change the day in the text below.
    EXPECT_EQ(categorised.expenseDate.timeSpec(), Qt::UTC);

    // Title and amount are written even at their defaults, while the unreadable payment_date is
    // left out. Dates lose their time part.
    EXPECT_EQ(categorised.toJson().dump(),
              R"({"expense_title":"","expense_category_id":4,"amount":0.0,"expense_date":"2024-06-02",)"
              R"("payment_status":"paid","payment_due_date":"2024-06-30","payment_method":"Cash"})");
    RestaurantExpense written = rent;
    // An empty description must not appear as a key in the output. paidTo and receiptUrl are set
    // on this copy as well and are not written.
    written.description = QString();
    EXPECT_EQ(written.toJson().dump(),
              R"({"expense_title":"June rent","amount":25000.0,"expense_date":"2024-06-01","payment_status":"paid",)"
              R"("payment_method":"Bank"})");

    const auto category = RestaurantExpenseCategoryRecord::fromJson(
        J(R"({"id": 2, "name": "Gas", "is_active": "1", "created_at": "2024-01-01T00:00:00Z", "expenses_count": 4})"));
    EXPECT_TRUE(category.isActive);
    EXPECT_EQ(category.createdAt->timeSpec(), Qt::UTC);
    EXPECT_EQ(category.toJson().dump(), R"({"name":"Gas","is_active":true})");
    // The text "1" and the boolean true mean active, but the text "true" does not.
    EXPECT_FALSE(RestaurantExpenseCategoryRecord::fromJson(J(R"({"is_active": "true"})")).isActive);
    EXPECT_TRUE(RestaurantExpenseCategoryRecord::fromJson(J(R"({"is_active": true})")).isActive);
    EXPECT_EQ(RestaurantExpenseCategoryRecord::fromJson(J(R"({"created_at": "x"})")).createdAt, std::nullopt);
}

TEST_F(MoneyRecords, TaxesSettingsAndTemplates)
{
    const auto tax = RestaurantTaxRecord::fromJson(J(R"({"id": "7", "tax_percent": "5", "name": "GST"})"));
    EXPECT_EQ(tax.id, 7);
    EXPECT_EQ(tax.taxPercent, 5.0);
    EXPECT_EQ(tax.taxName, "GST");
    // The percentage goes out as text with at least one decimal, so 5 becomes "5.0". An unset
    // restaurant_id is written as null instead of being left out.
    EXPECT_EQ(tax.toJson().dump(), R"({"id":7,"restaurant_id":null,"tax_name":"GST","tax_percent":"5.0"})");
    RestaurantTaxRecord half = tax;
    half.taxPercent = 2.5;
    half.restaurantId = 3;
    EXPECT_EQ(half.toJson().dump(), R"({"id":7,"restaurant_id":3,"tax_name":"GST","tax_percent":"2.5"})");

    const auto bare = RestaurantSettingsData::fromJson(J(R"({"status": true, "name": "Flat Cafe", "is_active": "1"})"));
    // With no restaurant object the fields are read from the top level, and the currency falls
    // back to INR and its symbol.
    EXPECT_EQ(bare.name, "Flat Cafe");
    EXPECT_TRUE(bare.isActive);
    EXPECT_EQ(bare.currencyCode, "INR");
    EXPECT_EQ(bare.currencySymbol, "₹");
    EXPECT_TRUE(bare.taxes.isEmpty());

    const auto nested = RestaurantSettingsData::fromJson(J(R"({"name": "outer",
        "restaurant": {"name": "Spice Hub", "upi_id": "spice@upi", "currency": {"currency_code": "USD", "currency_symbol": "$"},
                       "taxes": [{"id": 1, "tax_name": "CGST", "tax_percent": 2.5}]}})"));
    // The nested restaurant object outranks the outer name.
    EXPECT_EQ(nested.name, "Spice Hub");
    EXPECT_EQ(nested.upiId, "spice@upi");
    EXPECT_EQ(nested.currencyCode, "USD");
    EXPECT_EQ(nested.currencySymbol, "$");
    ASSERT_EQ(nested.taxes.size(), 1);
    EXPECT_EQ(nested.taxes[0].taxName, "CGST");
    // The reply's own taxes win over the restaurant's.
    const auto outer = RestaurantSettingsData::fromJson(J(R"({"taxes": [], "restaurant": {"taxes": [{"id": 1}]}})"));
    // Even an empty outer list counts as given, so the restaurant's taxes are not merged in or
    // used as a fallback.
    EXPECT_TRUE(outer.taxes.isEmpty());

    const auto templates = RestaurantInvoiceTemplatesResponse::fromJson(J(R"({"status": true, "active_template_id": 2,
        "data": [{"id": 1, "name": "Classic", "image_url": "c.png", "is_selected": 1},
                 {"id": 2, "name": "Modern", "is_selected": true}]})"));
    EXPECT_EQ(templates.activeTemplateId, "2");
    ASSERT_EQ(templates.data.size(), 2);
    // Selection needs the boolean true; the number 1 leaves the template unselected.
    EXPECT_FALSE(templates.data[0].isSelected);
    EXPECT_TRUE(templates.data[1].isSelected);
    const auto chosen = templates.data[0].copyWith(true);
    // Comparing the whole record shows that copyWith changes the selection and carries over id,
    // name and image.
    EXPECT_EQ(chosen, (RestaurantInvoiceTemplate{"1", "Classic", "c.png", true}));
    EXPECT_TRUE(RestaurantInvoiceTemplatesResponse::fromJson(J("{}")).data.isEmpty());
}

TEST_F(MoneyRecords, AuditRows)
{
    RestaurantCancelledOrderRecord cancelled;
    cancelled.cancelledAt = QDateTime(QDate(2024, 3, 5), QTime(10, 0), Qt::LocalTime);
    // With no order time recorded, the order date is estimated as 25 minutes before the
    // cancellation: 10:00 gives 9:35. Once orderedAt is set, it is returned unchanged.
    EXPECT_EQ(cancelled.orderDate(), QDateTime(QDate(2024, 3, 5), QTime(9, 35), Qt::LocalTime));
    cancelled.orderedAt = QDateTime(QDate(2024, 3, 5), QTime(8, 0), Qt::LocalTime);
    EXPECT_EQ(cancelled.orderDate(), *cancelled.orderedAt);
    const RestaurantCancelledOrderRecord defaults;
    EXPECT_EQ(defaults.orderNumber, "N/A");
    EXPECT_EQ(defaults.sourceLabel, "Direct / POS");
    EXPECT_EQ(defaults.cancelReason, "Cancelled from Kitchen");
    // The default time is taken from the pinned clock when the record is constructed, so the
    // record has to be created inside the test body, after SetUp has run.
    EXPECT_EQ(defaults.cancelledAt, fixedNow());

    const RestaurantRemovedKotItemRecord removed;
    EXPECT_EQ(removed.kotNumber, "KOT-N/A");
    EXPECT_EQ(removed.tableCode, "-");
    EXPECT_EQ(removed.itemName, "Item");
    EXPECT_EQ(removed.quantity, 1);
    EXPECT_EQ(removed.removedByRole, "Captain");
    EXPECT_EQ(removed.removedAt, fixedNow());
}

} // namespace
} // namespace dinevo::test
