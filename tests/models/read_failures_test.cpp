// Readers raise only on the structural mismatches each record names, and
// nowhere else.

#include "models_test_support.h"

#include "restaurant/models/json_reader.h"
#include "restaurant/models/restaurant_auth_model.h"
#include "restaurant/models/restaurant_dashboard_model.h"
#include "restaurant/models/restaurant_models.h"
#include "restaurant/models/restaurant_pos_models.h"

#include <functional>

namespace dinevo::test {
namespace {

using Reader = std::function<void(const Json &)>;

// Hands readers JSON of the wrong shape and checks which mismatches make them throw ModelReadError
// and which are read quietly. The template wraps T::fromJson in one function type and throws the
// record away, so a single table can hold readers of unlike records next to the text each one
// gets. The first test walks that table; the second gives some of the same readers a top-level
// value that is not an object. Rows that raise stand beside near neighbours that do not, which
// marks where each reader's tolerance ends.
template <class T>
Reader reader()
{
    return [](const Json &json) { (void)T::fromJson(json); };
}

class ReadFailures : public ModelsTest {};

TEST_F(ReadFailures, RaiseExactlyWhereNamed)
{
    // A mismatch raises only where the reader really looks at the key. "order": "x" raises alone,
    // but not beside "order_number" in a KOT, because the value is found before "order" is
    // consulted. In the same way an "image_url", even an empty one, keeps a line's "menu_item"
    // from being looked at.
    struct Case {
        const char *record;
        // Lists differ in how strictly they are held. In a POS item the list and each element must
        // have the right type, so [{}, "x"] raises on its second element, while null and an empty
        // list pass. Login "branches" must be a list but may hold 1 and "x"; settings "taxes" are
        // the reverse, where the text "none" passes and a list holding 2 raises.
        Reader read;
        const char *json;
        // The dashboard is strict down to the elements of its lists, yet the lines of an order
        // inside "today_orders_list" may have the wrong shape. "has_active_order" of a waiter
        // request takes no substitute for a boolean: 1 and "true" both raise, and null counts as
        // missing.
        bool raises;
    } cases[] = {
        // Orders: "order" read untested only when "all_kot_numbers" is missing.
        {"order", reader<RestaurantOrder>(), R"({"order": "x"})", true},
        {"order", reader<RestaurantOrder>(), R"({"order": [1]})", true},
        {"order", reader<RestaurantOrder>(), R"({"order": 5, "all_kot_numbers": "1"})", false},
        {"order", reader<RestaurantOrder>(), R"({"order": {}})", false},
        // ... and a line's "menu_item" only when the line has no picture key.
        {"order", reader<RestaurantOrder>(), R"({"items": [{"menu_item": "x"}]})", true},
        {"order", reader<RestaurantOrder>(), R"({"items": [{"menu_item": "x", "image_url": ""}]})", false},
        {"order", reader<RestaurantOrder>(), R"({"items": "x", "table": 4, "customer": [], "payments": {}})", false},
        {"order", reader<RestaurantOrder>(), R"({"items": [1, "a", null], "payment": 5, "waiter": "w"})", false},
        // KOTs: "order" untested only when "order_number" is missing.
        {"kot", reader<RestaurantKOT>(), R"({"order": "x"})", true},
        {"kot", reader<RestaurantKOT>(), R"({"order": "x", "order_number": 5})", false},
        {"kot", reader<RestaurantKOT>(), R"({"items": {}, "id": [], "status": {}})", false},
        {"kot item", reader<RestaurantKOTItem>(), R"({"menu_item": "x", "modifiers": "x"})", false},
        // POS catalogue: typed lists and the active order.
        {"pos item", reader<PosItem>(), R"({"variations": {}})", true},
        {"pos item", reader<PosItem>(), R"({"variations": "none"})", true},
        {"pos item", reader<PosItem>(), R"({"variations": [1]})", true},
        {"pos item", reader<PosItem>(), R"({"modifier_groups": 3})", true},
        {"pos item", reader<PosItem>(), R"({"modifier_groups": [{"options": {}}]})", true},
        {"pos item", reader<PosItem>(), R"({"modifier_groups": [{"options": [null]}]})", true},
        {"pos item", reader<PosItem>(), R"({"order_type_prices": [{}, "x"]})", true},
        {"pos item", reader<PosItem>(), R"({"variations": null, "modifier_groups": [], "order_type_prices": []})",
         false},
        {"pos item", reader<PosItem>(), R"({"menu_ids": {}, "menus": 3, "taxes": "x", "category": []})", false},
        {"pos table", reader<PosTable>(), R"({"active_order": "x"})", true},
        {"pos table", reader<PosTable>(), R"({"active_order": []})", true},
        {"pos table", reader<PosTable>(), R"({"active_order": null})", false},
        // Floor: only "has_active_order" of a waiter request.
        {"waiter request", reader<RestaurantWaiterRequest>(), R"({"has_active_order": 1})", true},
        {"waiter request", reader<RestaurantWaiterRequest>(), R"({"has_active_order": "true"})", true},
        {"waiter request", reader<RestaurantWaiterRequest>(), R"({"has_active_order": null})", false},
        {"waiter request", reader<RestaurantWaiterRequest>(), R"({"table": [], "active_order": 3})", false},
        {"table", reader<RestaurantTable>(), R"({"area": [], "active_order": "x", "hash": {}})", false},
        {"area", reader<RestaurantArea>(), R"({"tables": {}, "tables_count": []})", false},
        {"reservation", reader<RestaurantReservation>(), R"({"customer": 1, "table": "x"})", false},
        // Dashboard: sections, lists and list elements (not order lines).
        {"dashboard", reader<RestaurantDashboardResponse>(), R"({"statistics": []})", true},
        {"dashboard", reader<RestaurantDashboardResponse>(), R"({"statistics": {"today_orders": 5}})", true},
        {"dashboard", reader<RestaurantDashboardResponse>(), R"({"header_badges": "x"})", true},
        {"dashboard", reader<RestaurantDashboardResponse>(), R"({"today_orders_list": {}})", true},
        {"dashboard", reader<RestaurantDashboardResponse>(), R"({"today_orders_list": [1]})", true},
        {"dashboard", reader<RestaurantDashboardResponse>(), R"({"breakdowns": {"top_tables": [null]}})", true},
        {"dashboard", reader<RestaurantDashboardResponse>(), R"({"sales_chart": {"daily_sales_data": "x"}})", true},
        {"dashboard", reader<RestaurantDashboardResponse>(), R"({"today_orders_list": [{"items": [1, {}]}]})", false},
        {"dashboard", reader<RestaurantDashboardResponse>(), R"({"today_orders_list": [{"items": {}}]})", false},
        // Session: "branches", "roles", "permissions".
        {"login", reader<RestaurantLoginResponse>(), R"({"branches": {}})", true},
        {"login", reader<RestaurantLoginResponse>(), R"({"user": {"roles": "admin"}})", true},
        {"login", reader<RestaurantLoginResponse>(), R"({"branches": [1, "x"], "user": "u", "branch": 3})", false},
        {"user", reader<RestaurantAuthUser>(), R"({"permissions": 5})", true},
        {"user", reader<RestaurantAuthUser>(), R"({"roles": null, "permissions": []})", false},
        {"restaurant", reader<RestaurantInfo>(), R"({"currency": "INR", "id": {}})", false},
        // Money: settings taxes and template data.
        {"settings", reader<RestaurantSettingsData>(), R"({"taxes": [{"id": 1}, 2]})", true},
        {"settings", reader<RestaurantSettingsData>(), R"({"restaurant": {"taxes": ["x"]}})", true},
        {"settings", reader<RestaurantSettingsData>(), R"({"taxes": "none", "restaurant": 5})", false},
        {"templates", reader<RestaurantInvoiceTemplatesResponse>(), R"({"data": {}})", true},
        {"templates", reader<RestaurantInvoiceTemplatesResponse>(), R"({"data": [{}, 1]})", true},
        {"templates", reader<RestaurantInvoiceTemplatesResponse>(), R"({"data": null})", false},
        // Records that never raise.
        {"staff", reader<RestaurantStaff>(), R"({"roles": "x", "role": [], "id": {}})", false},
        {"role", reader<RestaurantRole>(), R"({"permissions": "x", "assigned_permission_ids": {}})", false},
        {"customer", reader<RestaurantCustomer>(), R"({"orders": {}, "total_orders": []})", false},
        {"due", reader<RestaurantDuePaymentRecord>(), R"({"order": "x"})", false},
        {"expense", reader<RestaurantExpense>(), R"({"category": [], "amount": {}})", false},
        {"payment", reader<RestaurantPayment>(), R"({"order": [], "created_at": 5})", false},
    };
    for (const auto &c : cases) {
        // Parsed outside the checks, so only a throw from the reader itself is measured.
        const Json json = J(c.json);
        // The type counts: another kind of exception fails the row just as silence does. For a row
        // that must not raise, an exception of any type is a failure.
        if (c.raises)
            EXPECT_THROW(c.read(json), ModelReadError) << c.record << ": " << c.json;
        else
            EXPECT_NO_THROW(c.read(json)) << c.record << ": " << c.json;
    }
}

// A wrong shape at the top does not raise, though these same five readers raise on nested
// mismatches in the table above. A value that is not an object has no keys, so each lookup finds
// nothing and the defaults stay.
TEST_F(ReadFailures, ReadersOfNonObjectsGiveDefaults)
{
    // A caller that hands a reader a scalar gets the defaults, not a crash.
    for (const char *text : {"null", "5", "\"x\"", "[]", "true"}) {
        const Json json = J(text);
        EXPECT_NO_THROW((void)RestaurantOrder::fromJson(json)) << text;
        EXPECT_NO_THROW((void)PosItem::fromJson(json)) << text;
        EXPECT_NO_THROW((void)RestaurantDashboardResponse::fromJson(json)) << text;
        EXPECT_NO_THROW((void)RestaurantLoginResponse::fromJson(json)) << text;
        EXPECT_NO_THROW((void)RestaurantSettingsData::fromJson(json)) << text;
    }
    // Not throwing is not enough: the record must equal the one from an empty object. The order's
    // missing date reads as the current time, so this equality needs the fixed clock the tests run
    // under.
    EXPECT_EQ(RestaurantOrder::fromJson(J("[]")), RestaurantOrder::fromJson(J("{}")));
}

} // namespace
} // namespace dinevo::test
