// Dashboard reply and its order rows; session records and their round trip.

#include "models_test_support.h"

#include "restaurant/models/restaurant_auth_model.h"
#include "restaurant/models/restaurant_dashboard_model.h"

namespace dinevo::test {
namespace {

// Checks how JSON replies become dashboard and session records, which fallbacks fill the gaps, and
// whether session records survive being written and read again. Cases parse a text with J, pass it
// to a record's fromJson and compare fields; order rows go one step further through
// toRestaurantOrder. Session records also go back through toJson, so a reader and its writer must
// change together. Two values come from outside the JSON: the default payee id, set in AppSettings
// before a record is read, and the current time, expected to be fixedNow().
class Dashboard : public ModelsTest {};

TEST_F(Dashboard, StatusOnlyReplyReadsDefaults)
{
    const auto reply = RestaurantDashboardResponse::fromJson(J(R"({"status": true})"));
    EXPECT_EQ(reply.headerBadges, DashboardHeaderBadges{});
    EXPECT_EQ(reply.statistics.todayOrders.count, 0);
    EXPECT_EQ(reply.statistics.todayEarnings.formattedAmount, "₹0.00");
    EXPECT_EQ(reply.statistics.averageDailyEarnings.monthName, "Current Month");
    EXPECT_EQ(reply.statistics.averageDailyEarnings.formattedAmount, "₹0.00");
    EXPECT_EQ(reply.salesChart.monthlyEarningsFormatted, "₹0.00");
    EXPECT_TRUE(reply.salesChart.dailySalesData.isEmpty());
    EXPECT_TRUE(reply.breakdowns.paymentMethods.isEmpty());
    EXPECT_TRUE(reply.breakdowns.topMenuItems.isEmpty());
    EXPECT_TRUE(reply.breakdowns.topTables.isEmpty());
    EXPECT_TRUE(reply.todayOrdersList.isEmpty());
    // Null sections count as absent.
    EXPECT_EQ(RestaurantDashboardResponse::fromJson(J(R"({"statistics": null, "breakdowns": null})")), reply);
}

// Both readers take a pointer and give 0 for null. A JSON number is cut toward zero by _toInt, so
// 12.9 gives 12 and -3.7 gives -3, but text must hold a whole number: "12.5" gives 0 there and
// 12.5 from _toDouble. Spaces around the digits are accepted; true, an array and "abc" read as 0.
TEST_F(Dashboard, NumberReaders)
{
    struct Case {
        const char *json;
        qint64 asInt;
        double asDouble;
    } cases[] = {
        {R"({})", 0, 0},          {R"({"v": "12"})", 12, 12},    {R"({"v": "12.5"})", 0, 12.5},
        {R"({"v": 12.9})", 12, 12.9}, {R"({"v": -3.7})", -3, -3.7}, {R"({"v": true})", 0, 0},
        {R"({"v": "abc"})", 0, 0}, {R"({"v": [1]})", 0, 0},      {R"({"v": " 7 "})", 7, 7},
    };
    for (const auto &c : cases) {
        const Json holder = J(c.json);
        // The key is tested first because holder is const, and a const operator[] cannot add a
        // missing key. The {} case thus reaches the readers as a null pointer.
        const Json *value = holder.contains("v") ? &holder["v"] : nullptr;
        EXPECT_EQ(_toInt(value), c.asInt) << c.json;
        EXPECT_EQ(_toDouble(value), c.asDouble) << c.json;
    }
}

TEST_F(Dashboard, FullReply)
{
    const auto reply = RestaurantDashboardResponse::fromJson(J(R"({
        "header_badges": {"today_orders_count": "12", "today_reservations_count": 12.9, "active_waiter_requests_count": "12.5"},
        "statistics": {"today_orders": {"count": 5, "percent_change": "-10.5"},
                       "today_earnings": {"amount": "1500.50", "formatted_amount": "₹1,500.50"},
                       "average_daily_earnings": {"month_name": "June", "amount": 900}},
        "sales_chart": {"monthly_earnings": 45000, "daily_sales_data": [{"date": "2024-06-01", "day": "Sat", "total_sales": "300"}]},
        "breakdowns": {"payment_methods": [{"payment_method": "cash", "total_amount": "100", "numeric_total_amount": 95}, {}],
                       "top_menu_items": [{"item_name": "Tea", "image": "tea.png", "total_earnings": 80}],
                       "top_tables": [{"total_price": "700"}]},
        "today_orders_list": [{"id": 9}]})"));
    EXPECT_EQ(reply.headerBadges.todayOrdersCount, 12);
    EXPECT_EQ(reply.headerBadges.todayReservationsCount, 12);
    // The text "12.5" is not a whole number and reads as 0, whereas the JSON number 12.9 above is
    // cut to 12.
    EXPECT_EQ(reply.headerBadges.activeWaiterRequestsCount, 0);
    EXPECT_EQ(reply.statistics.todayOrders.count, 5);
    EXPECT_EQ(reply.statistics.todayOrders.percentChange, -10.5);
    EXPECT_EQ(reply.statistics.todayEarnings.amount, 1500.5);
    EXPECT_EQ(reply.statistics.todayEarnings.formattedAmount, "₹1,500.50");
    EXPECT_EQ(reply.statistics.averageDailyEarnings.monthName, "June");
    EXPECT_EQ(reply.salesChart.monthlyEarnings, 45000);
    ASSERT_EQ(reply.salesChart.dailySalesData.size(), 1);
    EXPECT_EQ(reply.salesChart.dailySalesData[0].totalSales, 300);
    EXPECT_EQ(reply.salesChart.dailySalesData[0].formattedDate, "");
    ASSERT_EQ(reply.breakdowns.paymentMethods.size(), 2);
    // numeric_total_amount wins over total_amount when both are sent: 95 is read, not 100.
    EXPECT_EQ(reply.breakdowns.paymentMethods[0].totalAmount, 95);
    EXPECT_EQ(reply.breakdowns.paymentMethods[1].paymentMethod, "Unknown");
    EXPECT_EQ(reply.breakdowns.topMenuItems[0].imageUrl, "tea.png");
    EXPECT_EQ(reply.breakdowns.topMenuItems[0].itemPhotoUrl, std::nullopt);
    EXPECT_EQ(reply.breakdowns.topTables[0].tableCode, "N/A");
    EXPECT_EQ(reply.breakdowns.topTables[0].totalPrice, 700);
    ASSERT_EQ(reply.todayOrdersList.size(), 1);
    EXPECT_EQ(reply.todayOrdersList[0].formattedOrderNumber, "#9");
}

TEST_F(Dashboard, OrderRowsAndConversion)
{
    // Without a subtotal the total is used and tax is 0. With total 118 and subtotal 100 the tax
    // is the difference, 18, unless a tax such as "5" is sent. order_status goes before status,
    // but an empty one gives way, so "delivered" still yields served. A missing status, or text
    // such as "PAID" that names no kitchen state, gives inKitchen. "Self PICKUP" and "Home
    // Delivery" are recognised despite the extra word.
    struct Case {
        const char *json;
        double subtotal, tax;
        bool rowPaid;
        OrderStatus status;
        OrderType type;
        // The two paid flags can differ. The row is paid for payment_status 1 or status "PAID",
        // but not for the text "1" in is_paid; a "Completed" order becomes paid during the
        // conversion although its row says unpaid.
        bool orderPaid;
    } cases[] = {
        {R"({"total": 118})", 118, 0, false, OrderStatus::inKitchen, OrderType::dineIn, false},
        {R"({"total": 118, "subtotal": 100})", 100, 18, false, OrderStatus::inKitchen, OrderType::dineIn, false},
        {R"({"total": 118, "sub_total": 100, "tax": "5"})", 100, 5, false, OrderStatus::inKitchen, OrderType::dineIn,
         false},
        {R"({"payment_status": 1})", 0, 0, true, OrderStatus::inKitchen, OrderType::dineIn, true},
        {R"({"status": "PAID"})", 0, 0, true, OrderStatus::inKitchen, OrderType::dineIn, true},
        {R"({"is_paid": "1"})", 0, 0, false, OrderStatus::inKitchen, OrderType::dineIn, false},
        {R"({"order_status": "food_ready", "status": "pending"})", 0, 0, false, OrderStatus::ready, OrderType::dineIn,
         false},
        {R"({"order_status": "", "status": "delivered"})", 0, 0, false, OrderStatus::served, OrderType::dineIn, false},
        {R"({"order_status": "Completed"})", 0, 0, false, OrderStatus::completed, OrderType::dineIn, true},
        {R"({"status": "canceled", "order_type": "Self PICKUP"})", 0, 0, false, OrderStatus::cancelled,
         OrderType::takeaway, false},
        {R"({"order_type": "Home Delivery"})", 0, 0, false, OrderStatus::inKitchen, OrderType::delivery, false},
    };
    for (const auto &c : cases) {
        const auto row = DashboardOrderListItem::fromJson(J(c.json));
        // Tax can come from a subtraction, so amounts are compared with the small tolerance of
        // EXPECT_DOUBLE_EQ, not bit for bit.
        EXPECT_DOUBLE_EQ(row.subtotal, c.subtotal) << c.json;
        EXPECT_DOUBLE_EQ(row.taxAmount, c.tax) << c.json;
        EXPECT_EQ(row.isPaid, c.rowPaid) << c.json;
        const auto order = row.toRestaurantOrder();
        EXPECT_EQ(order.status, c.status) << c.json;
        EXPECT_EQ(order.orderType, c.type) << c.json;
        EXPECT_EQ(order.isPaid, c.orderPaid) << c.json;
        EXPECT_EQ(order.paymentMethod, c.orderPaid ? QString("PAID") : QString()) << c.json;
    }

    // This row mixes zero counts, several item shapes and a stray number. Four entries go into
    // items and three come out, because the bare 3 is not an object; the item with a qty of 0 is
    // kept and counts as 1.
    const auto row = DashboardOrderListItem::fromJson(J(R"({"id": "15", "order_number": "A-15", "total": 200,
        "date_time": "2024-03-05 08:15:00", "formatted_time": "08:15 AM", "items_count": 0, "number_of_pax": 0,
        "table_code": "T3", "waiter_name": "Ravi", "all_kot_numbers": "KOT #1",
        "items": [{"qty": 0, "price": "50", "variation_name": ""}, {"menu_item": {"item_name": "Chai", "image": "c.png"}},
                  {"name": "Dosa", "quantity": 2.9, "amount": 60, "menu_item_variation": {"variation_name": "Masala"}}, 3]})"));
    EXPECT_EQ(row.formattedOrderNumber, "#A-15");
    EXPECT_EQ(row.customerName, "Walk-in Customer");
    EXPECT_EQ(row.orderType, "Dine In");
    EXPECT_EQ(row.status, "pending");
    ASSERT_EQ(row.items.size(), 3);
    EXPECT_EQ(row.items[0].quantity, 1);
    EXPECT_EQ(row.items[0].menuItem.name, "Item");
    EXPECT_FALSE(row.items[0].selectedVariation.has_value());
    EXPECT_EQ(row.items[1].menuItem.name, "Chai");
    EXPECT_EQ(row.items[1].menuItem.imageUrl, "c.png");
    EXPECT_EQ(row.items[2].quantity, 2);
    EXPECT_EQ(row.items[2].selectedVariation->variationName, "Masala");
    // The variation has no price of its own and takes the line's amount of 60 as it stands, not
    // divided by the quantity of 2.
    EXPECT_EQ(row.items[2].selectedVariation->price, 60);

    const auto order = row.toRestaurantOrder();
    EXPECT_EQ(order.id, "15");
    EXPECT_EQ(order.orderNumber, "#A-15");
    EXPECT_EQ(order.customerName, "Walk-in Customer");
    EXPECT_EQ(order.customerPhone, "");
    EXPECT_EQ(order.tableCode, "T3");
    EXPECT_EQ(order.waiterName, "Ravi");
    EXPECT_EQ(order.formattedTime, "08:15 AM");
    EXPECT_EQ(order.allKotNumbers, "KOT #1");
    EXPECT_EQ(order.subtotal, 200);
    EXPECT_EQ(order.discountAmount, 0);
    // An items_count of 0 is replaced by the number of items read, here 3. A positive count is
    // kept, as the 4 below shows, and with neither a count nor items the result is 1.
    EXPECT_EQ(order.itemsCount, 3);
    EXPECT_EQ(order.numberOfPax, 1);
    EXPECT_EQ(order.rawStatus, "pending");
    EXPECT_EQ(order.rawOrderStatus, std::nullopt);
    EXPECT_EQ(order.dateTime, QDateTime(QDate(2024, 3, 5), QTime(8, 15), Qt::LocalTime));

    // Text in place of the items array reads as no items, and a missing date falls back to the
    // current time, so the check needs the clock to stand at fixedNow().
    const auto empty = DashboardOrderListItem::fromJson(J(R"({"items_count": 4, "items": "none"})")).toRestaurantOrder();
    EXPECT_EQ(empty.itemsCount, 4);
    EXPECT_EQ(empty.dateTime, fixedNow());
    EXPECT_EQ(empty.numberOfPax, 1);
    EXPECT_EQ(DashboardOrderListItem::fromJson(J("{}")).toRestaurantOrder().itemsCount, 1);
}

class Session : public ModelsTest {};

TEST_F(Session, UserFields)
{
    const auto user = RestaurantAuthUser::fromJson(J(R"({"id": "42", "phone": 98765, "avatar": "a.png",
        "roles": ["Branch Admin", 5], "permissions": ["view_orders"]})"));
    EXPECT_EQ(user.id, 42);
    EXPECT_EQ(user.phoneNumber, "98765");
    EXPECT_EQ(user.profilePhotoUrl, "a.png");
    EXPECT_EQ(user.restaurantId, std::nullopt);
    EXPECT_EQ(user.locale, "en");
    EXPECT_EQ(user.roles, (QStringList{"Branch Admin", "5"}));
    // "Branch Admin" passes because admin is found inside a longer role, whatever the case; "adm
    // in" below shows that spaces within a role are not removed first.
    EXPECT_TRUE(user.isAdmin());
    const Json written = user.toJson();
    EXPECT_EQ(written["profile_photo_url"], "a.png");
    EXPECT_TRUE(written["restaurant_id"].is_null());
    // Comparing the whole text fixes the key order, the writer's own key names (phone_number
    // although phone was read) and null for unset values, where a writer could otherwise leave the
    // key out.
    EXPECT_EQ(written.dump(),
              R"({"id":42,"name":"","email":"","phone_number":"98765","phone_code":null,"profile_photo_url":"a.png",)"
              R"("restaurant_id":null,"branch_id":null,"locale":"en","roles":["Branch Admin","5"],)"
              R"("permissions":["view_orders"]})");

    struct AdminCase {
        QStringList roles;
        bool admin;
    } admins[] = {{{"SUPERADMIN"}, true}, {{"Waiter"}, false}, {{}, false}, {{"adm in"}, false}};
    for (const auto &c : admins) {
        RestaurantAuthUser u;
        u.roles = c.roles;
        EXPECT_EQ(u.isAdmin(), c.admin) << c.roles.join(',').toStdString();
    }
    EXPECT_EQ(RestaurantAuthUser::fromJson(J(R"({"id": "x"})")).id, 0);
    // The id reader is stricter than _toInt: a number written with a fraction part, even 4.0,
    // gives 0 instead of 4.
    EXPECT_EQ(RestaurantAuthUser::fromJson(J(R"({"id": 4.0})")).id, 0);
}

TEST_F(Session, CopyWithKeepsWhatIsNotGiven)
{
    const auto user = RestaurantAuthUser::fromJson(J(R"({"id": 1, "name": "A", "email": "a@x.test",
        "phone_number": "1", "phone_code": "91", "profile_photo_url": "p.png", "restaurant_id": 3, "branch_id": 4,
        "locale": "hi", "roles": ["admin"], "permissions": ["p"]})"));
    // Members not set in the argument keep the user's value. Designated initialisers have to
    // follow the order in which the members are declared, so moving a member there can break this
    // call.
    const auto changed = user.copyWith({.name = "B", .email = "b@x.test", .phoneCode = QStringLiteral("44")});
    EXPECT_EQ(changed.name, "B");
    EXPECT_EQ(changed.email, "b@x.test");
    EXPECT_EQ(changed.phoneNumber, "1");
    EXPECT_EQ(changed.phoneCode, "44");
    EXPECT_EQ(changed.profilePhotoUrl, "p.png");
    EXPECT_EQ(changed.restaurantId, 3);
    EXPECT_EQ(changed.branchId, 4);
    EXPECT_EQ(changed.locale, "hi");
    EXPECT_EQ(changed.roles, user.roles);
    EXPECT_EQ(changed.permissions, user.permissions);
}

TEST_F(Session, RestaurantAndBranchRules)
{
    // The setting must be in place before fromJson, which copies it into upiId when the key is
    // missing. An upi_id sent as empty text stays empty, as the last check on restaurants shows.
    AppSettings::setDefaultPayeeUpiId("payee@bank");
    const auto restaurant = RestaurantInfo::fromJson(J(R"({"id": 2, "logo": "l.png", "is_active": "1", "currency": {}})"));
    EXPECT_EQ(restaurant.upiId, "payee@bank");
    EXPECT_EQ(restaurant.toJson()["upi_id"], "payee@bank");
    EXPECT_EQ(restaurant.logoUrl, "l.png");
    // The text "1" does not make a restaurant active, though the number 1 does. A branch accepts
    // the text as well, so the two readers cannot share one rule.
    EXPECT_FALSE(restaurant.isActive);
    ASSERT_TRUE(restaurant.currency.has_value());
    // An empty currency object still counts as sent and is filled with defaults, while plain text
    // such as "INR" leaves currency unset.
    EXPECT_EQ(*restaurant.currency, (RestaurantCurrencyInfo{0, "Rupee", "₹", "INR"}));
    EXPECT_TRUE(RestaurantInfo::fromJson(J(R"({"is_active": 1})")).isActive);
    EXPECT_FALSE(RestaurantInfo::fromJson(J(R"({"currency": "INR"})")).currency.has_value());
    EXPECT_EQ(RestaurantInfo::fromJson(J(R"({"upi_id": ""})")).upiId, "");

    // Coordinates may arrive as text. Text that is empty or not a number must leave lat unset,
    // because 0 would be a real position. For is_active, "1" and 1.0 count but "true" does not.
    struct BranchCase {
        const char *json;
        std::optional<double> lat;
        bool active;
    } branches[] = {
        {R"({"lat": "26.9", "is_active": "1"})", 26.9, true},
        {R"({"lat": "", "is_active": 1.0})", std::nullopt, true},
        {R"({"lat": 27, "is_active": "true"})", 27.0, false},
        {R"({"lat": "north"})", std::nullopt, false},
    };
    for (const auto &c : branches) {
        const auto branch = RestaurantBranchInfo::fromJson(J(c.json));
        EXPECT_EQ(branch.lat, c.lat) << c.json;
        EXPECT_EQ(branch.isActive, c.active) << c.json;
    }
}

TEST_F(Session, WritersReadBackToTheSameRecord)
{
    // The empty restaurant below picks this value up on the first read and writes it out, so the
    // second read finds it in the JSON.
    AppSettings::setDefaultPayeeUpiId("fallback@upi");
    const char *users[] = {
        R"({})",
        R"({"id": 7, "name": "Asha", "email": "a@x.test", "phone": "98", "phone_code": 91, "image": "i.png",
            "restaurant_id": "3", "branch_id": 4, "locale": "ta", "roles": ["admin", "waiter"], "permissions": []})",
    };
    for (const char *text : users) {
        const auto user = RestaurantAuthUser::fromJson(J(text));
        EXPECT_EQ(RestaurantAuthUser::fromJson(user.toJson()), user) << text;
        EXPECT_EQ(RestaurantAuthUser::fromJson(Json::parse(user.toJson().dump())), user) << text;
    }
    const char *restaurants[] = {
        R"({})",
        R"({"id": 2, "name": "Spice", "email": "s@x.test", "phone_number": "1", "logo": "l.png", "hash": "h",
            "upi_id": "spice@upi", "customer_site_url": "https://s.test", "is_active": true,
            "approval_status": "approved", "theme_hex": "#3A5463",
            "currency": {"id": 1, "currency_name": "Dollar", "currency_symbol": "$", "currency_code": "USD"}})",
    };
    for (const char *text : restaurants) {
        const auto restaurant = RestaurantInfo::fromJson(J(text));
        EXPECT_EQ(RestaurantInfo::fromJson(Json::parse(restaurant.toJson().dump())), restaurant) << text;
    }
    // Equality is exact here, so 0.1 and -1e-7 show that doubles are printed with enough digits to
    // return as the same value.
    const char *branches[] = {
        R"({})",
        R"({"id": "5", "name": "MG Road", "address": "Blr", "lat": "12.97", "lng": 77.59, "is_active": "1",
            "is_current_active": true, "unique_hash": "u", "created_at": "2024-01-01 10:00"})",
        R"({"lat": 0.1, "lng": -1e-7})",
    };
    for (const char *text : branches) {
        const auto branch = RestaurantBranchInfo::fromJson(J(text));
        EXPECT_EQ(RestaurantBranchInfo::fromJson(Json::parse(branch.toJson().dump())), branch) << text;
    }
    // Currency fallbacks apply field by field: the EUR code is kept beside the default name and
    // symbol, "Rupee" and "₹".
    const auto currency = RestaurantCurrencyInfo::fromJson(J(R"({"id": 3, "currency_code": "EUR"})"));
    EXPECT_EQ(RestaurantCurrencyInfo::fromJson(currency.toJson()), currency);
    EXPECT_EQ(currency.toJson().dump(),
              R"({"id":3,"currency_name":"Rupee","currency_symbol":"₹","currency_code":"EUR"})");
}

TEST_F(Session, LoginReply)
{
    // Success needs the boolean true or the exact text "true"; the number 1 and "True" both read
    // as a failed login.
    struct Case {
        const char *json;
        bool status;
    } cases[] = {
        {R"({"status": true})", true},   {R"({"status": "true"})", true}, {R"({"status": 1})", false},
        {R"({"status": "True"})", false}, {R"({})", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RestaurantLoginResponse::fromJson(J(c.json)).status, c.status) << c.json;

    // Parts of the wrong type are dropped without failing the reply: the text restaurant stays
    // unset, and "skip" is left out, so the branch with id 3 moves to index 1.
    const auto reply = RestaurantLoginResponse::fromJson(J(R"({"status": true, "message": "ok", "token": "t",
        "user": {"id": 1}, "restaurant": "x", "branch": {"id": 2, "name": "Main"},
        "branches": [{"id": 2}, "skip", {"id": 3}]})"));
    EXPECT_EQ(reply.token, "t");
    ASSERT_TRUE(reply.user.has_value());
    EXPECT_FALSE(reply.restaurant.has_value());
    EXPECT_EQ(reply.branch->name, "Main");
    ASSERT_EQ(reply.branches.size(), 2);
    EXPECT_EQ(reply.branches[1].id, 3);

    const auto failed = RestaurantLoginResponse::failure("Invalid credentials");
    EXPECT_FALSE(failed.status);
    EXPECT_EQ(failed.message, "Invalid credentials");
    EXPECT_TRUE(failed.branches.isEmpty());
    // Each optional converts to whether it holds a value, so one check shows that a failure
    // carries no user, token, restaurant or branch.
    EXPECT_FALSE(failed.user || failed.token || failed.restaurant || failed.branch);
}

} // namespace
} // namespace dinevo::test
