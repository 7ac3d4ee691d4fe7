// The main road against the demo backend executable, driven by the backend
// client alone: sign in, load the POS catalogue, post an order with a KOT,
// see it in the KOT and order lists and on its table, move the KOT on, pay,
// and read the dashboard. Skipped when the executable has not been built
// beside this test.

#include "demo_backend_fixture.h"

#include "platform/app_settings.h"
#include "restaurant/models/json_value.h"
#include "restaurant/models/restaurant_dashboard_model.h"
#include "restaurant/models/restaurant_models.h"
#include "restaurant/models/restaurant_pos_models.h"
#include "restaurant/services/restaurant_api_service.h"
#include "support/await.h"

#include <QCoreApplication>

#include <cmath>

#include <nlohmann/json.hpp>

using namespace dinevo;

namespace {

// Adds only the helper that waits for a call. The fixture object, and with it the backend process
// and the client, is new for each test, so each test signs in again and can count on exact numbers
// such as one order or one KOT.
class EndpointDemoRunTest : public test::DemoBackendFixture {
protected:
    // Waits until the call has finished and returns its result, so the steps run strictly one
    // after the other and each sees what the last one changed on the backend. The task is moved
    // because it has a single owner.
    template <class T> T run(QCoro::Task<T> task) { return test::await(std::move(task)); }
};

// Returns a pointer into the given list, or null when no table has the id. The list must outlive
// the pointer, so callers first keep the reply of getPosTables() in a variable and do not pass it
// in directly.
const PosTable *tableWithId(const QList<PosTable> &tables, qint64 id)
{
    for (const auto &t : tables)
        if (t.id == id)
            return &t;
    return nullptr;
}

} // namespace

// One long test, because each stage needs what the stage before left behind: the order needs the
// catalogue, the KOT needs the order, and the dashboard counts the payment.
TEST_F(EndpointDemoRunTest, SignInLoadCatalogueOrderKotPayAndDashboard)
{
    // Stops at once if the sign-in fails, as the calls below would then fail for a reason that has
    // nothing to do with them.
    ASSERT_TRUE(run(api->login(email, password)).status);

    // ---- the catalogue, as the POS loads it
    const auto menus = run(api->getPosMenus());
    ASSERT_FALSE(menus.isEmpty());
    // Only the dishes of the first menu are loaded, so both kinds of dish searched for below must
    // be in it.
    const auto items = run(api->getPosItems(QString::number(menus.first().id)));
    ASSERT_FALSE(items.isEmpty());
    // The iterators, and the references taken from them further down, point into items. That list
    // must therefore stay alive and unchanged until the order has been checked.
    const auto withVariations = std::find_if(items.begin(), items.end(), [](const PosItem &i) { return !i.variations.isEmpty(); });
    const auto withModifiers =
        std::find_if(items.begin(), items.end(), [](const PosItem &i) { return !i.modifierGroups.isEmpty(); });
    // Reading through an end iterator is undefined, so the test stops here when the menu has no
    // such dish.
    ASSERT_NE(withVariations, items.end());
    ASSERT_NE(withModifiers, items.end());
    EXPECT_FALSE(run(api->getPosCategories()).isEmpty());
    const auto tables = run(api->getPosTables());
    ASSERT_FALSE(tables.isEmpty());
    EXPECT_EQ(run(api->getPosOrderTypes()).size(), 3);
    EXPECT_FALSE(run(api->getPosDeliveryPlatforms()).isEmpty());
    EXPECT_FALSE(run(api->getPosTaxes()).isEmpty());
    EXPECT_FALSE(run(api->getPosWaiters()).isEmpty());
    EXPECT_FALSE(run(api->getPosPhoneCodes()).isEmpty());
    EXPECT_FALSE(run(api->getAreas()).isEmpty());
    // Read before ordering and kept: the order placed below must get this very number, and the
    // last check expects the next one to differ.
    const auto number = run(api->getPosOrderNumber());
    ASSERT_TRUE(number.has_value());

    // ---- post a dine-in order with a KOT
    const PosTable &table = tables.first();
    // This is the dish with a modifier; it is ordered without a variation, so its variant_id is
    // null.
    const PosItem &plain = *withModifiers;
    const PosItem &sized = *withVariations;
    // A variation is sure to exist here, as the search picked a dish whose list is not empty.
    const PosVariation &size = sized.variations.last();
    const PosModifierOption &extra = plain.modifierGroups.first().options.first();
    // The modifier is part of the unit price and not a line of its own: a dish at 100 with an
    // extra at 20 goes in at 120, and at 240 for two.
    const double plainPrice = plain.price + extra.price;
    Json payload = Json::object();
    payload["items"] = Json::array(
        {{{"id", plain.id}, {"item_id", plain.id}, {"name", plain.itemName.toStdString()}, {"quantity", 2},
          {"price", plainPrice}, {"total", plainPrice * 2}, {"variant_id", nullptr}, {"note", "no onion"},
          {"modifier_ids", Json::array({extra.id})}},
         {{"id", sized.id}, {"item_id", sized.id}, {"name", sized.itemName.toStdString()}, {"quantity", 1},
          {"price", size.price}, {"total", size.price}, {"variant_id", size.id}, {"note", ""},
          {"modifier_ids", Json::array()}}});
    payload["customer"] = {{"name", "Walk-in Guest"}, {"phone", ""}, {"email", ""}};
    payload["taxes"] = Json::array();
    payload["actions"] = Json::array({"kot"});
    payload["send_kot"] = true;
    payload["create_kot"] = true;
    payload["is_kot"] = 1;
    payload["order_type"] = "dine_in";
    payload["order_type_id"] = 1;
    payload["order_type_name"] = "Dine In";
    payload["table_id"] = table.id;
    payload["pax"] = 2;
    const double subtotal = plainPrice * 2 + size.price;
    // The sample dishes carry CGST and SGST at 2.5 % each, each rounded to the
    // paisa on its own; the backend compares what the cart sends with its own.
    const double tax = 2 * std::round(subtotal * 2.5) / 100.0;
    // Rounding each half first can differ from rounding the sum. For a subtotal of 333, each tax
    // is 8.325 and rounds to 8.33, so the tax is 16.66 and the total 349.66; 5 % taken at once
    // would give 16.65.
    const double total = subtotal + tax;
    payload["sub_total"] = subtotal;
    payload["subtotal"] = subtotal;
    payload["tax_amount"] = tax;
    payload["total"] = total;
    const Json placed = run(api->submitPosOrder(payload));
    // A reply without a status counts as false here, and the full reply is printed to show why the
    // order was not taken.
    ASSERT_EQ(placed.value("status", false), true) << placed.dump();
    const Json &orderJson = placed["order"];
    const qint64 orderId = orderJson["id"].get<qint64>();
    const RestaurantOrder order = RestaurantOrder::fromJson(orderJson);
    EXPECT_EQ(order.orderNumber, *number);
    EXPECT_EQ(order.items.size(), 2);
    EXPECT_EQ(order.status, OrderStatus::inKitchen);
    // The totals are floating-point sums, so they are compared with a tolerance far below one
    // paisa.
    EXPECT_NEAR(order.total, total, 1e-9);
    ASSERT_TRUE(order.items[1].selectedVariation.has_value());
    EXPECT_EQ(order.items[1].selectedVariation->variationName, size.variationName);

    // It shows up in the KOT list, the order list, the ongoing orders and on its table.
    const Json kotsReply = run(api->getKots());
    ASSERT_EQ(kotsReply.value("status", false), true);
    // Both dishes were sent together and must share a single ticket.
    ASSERT_EQ(kotsReply["kots"].size(), 1u);
    const RestaurantKOT kot = RestaurantKOT::fromJson(kotsReply["kots"][0]);
    EXPECT_EQ(kot.status, KotStatus::newKot);
    EXPECT_EQ(kot.orderNumber, *number);
    EXPECT_EQ(kot.tableCode, table.tableCode);
    ASSERT_EQ(kot.items.size(), 2);
    EXPECT_EQ(kot.items[0].quantity, 2);
    EXPECT_EQ(kot.items[0].note, QStringLiteral("no onion"));

    const Json ordersReply = run(api->getOrders());
    ASSERT_EQ(ordersReply["orders"].size(), 1u);
    EXPECT_EQ(ordersReply["orders"][0]["id"], orderId);
    EXPECT_EQ(run(api->getOngoingPosOrders())["orders"].size(), 1u);
    const auto tablesNow = run(api->getPosTables());
    const PosTable *busy = tableWithId(tablesNow, table.id);
    ASSERT_NE(busy, nullptr);
    EXPECT_EQ(busy->parsedStatus(), TableStatus::occupied);
    ASSERT_TRUE(busy->activeOrder.has_value());
    EXPECT_EQ(busy->activeOrder->id, orderId);

    // The kitchen moves the ticket on; a word the backend does not know is refused.
    const qint64 kotId = kot.kotIds.value(0);
    EXPECT_TRUE(run(api->updateKotStatus(kotId, "in_kitchen")));
    EXPECT_TRUE(run(api->updateKotStatus(kotId, "food_ready")));
    EXPECT_FALSE(run(api->updateKotStatus(kotId, "burnt")));
    // Still ready after "burnt", so the refused word left the ticket as it was.
    EXPECT_EQ(RestaurantKOT::fromJson(run(api->getKots())["kots"][0]).status, KotStatus::ready);

    // Pay: the order is settled, its table freed, and the dashboard counts it.
    const Json paid = run(api->payPosOrder(orderId, "cash", total));
    EXPECT_EQ(paid.value("status", false), true) << paid.dump();
    const Json details = run(api->getPosOrderDetails(orderId));
    EXPECT_TRUE(RestaurantOrder::fromJson(details["order"]).isPaid);
    const auto tablesAfter = run(api->getPosTables());
    const PosTable *freed = tableWithId(tablesAfter, table.id);
    ASSERT_NE(freed, nullptr);
    EXPECT_EQ(freed->parsedStatus(), TableStatus::available);
    // The size is used as a truth value: zero ongoing orders makes the check pass.
    EXPECT_FALSE(run(api->getOngoingPosOrders())["orders"].size());

    const auto dashboard = run(api->getDashboardData());
    ASSERT_TRUE(dashboard.has_value());
    EXPECT_EQ(dashboard->headerBadges.todayOrdersCount, 1);
    EXPECT_NEAR(dashboard->statistics.todayEarnings.amount, total, 1e-9);
    ASSERT_EQ(dashboard->todayOrdersList.size(), 1);
    EXPECT_EQ(dashboard->todayOrdersList[0].toRestaurantOrder().status, OrderStatus::completed);

    // The next order number moved on.
    EXPECT_NE(run(api->getPosOrderNumber()), number);
}

// Creates an area and a table in it, reads them back with a separate call, then removes both, so
// the changes are shown to last between requests.
TEST_F(EndpointDemoRunTest, TablesAndAreasPersistForTheRun)
{
    ASSERT_TRUE(run(api->login(email, password)).status);
    const Json area = run(api->createArea("Rooftop"));
    ASSERT_EQ(area.value("status", false), true) << area.dump();
    const qint64 areaId = area["area"]["id"].get<qint64>();
    const Json created = run(api->createTable(JsonValue(areaId), 4, "active", "RT1"));
    ASSERT_EQ(created.value("status", false), true) << created.dump();
    const QString tableId = QString::number(created["table"]["id"].get<qint64>());

    const Json listed = run(api->getTables());
    bool found = false;
    // The backend may list other tables too, so the new one is looked up by its code. Its area
    // name shows that the table was tied to the area made above.
    for (const Json &t : listed["tables"])
        if (RestaurantTable::fromJson(t).tableCode == "RT1") {
            found = true;
            EXPECT_EQ(RestaurantTable::fromJson(t).areaName, QStringLiteral("Rooftop"));
        }
    // Without this the loop would pass silently if the table were not listed at all.
    EXPECT_TRUE(found);

    EXPECT_EQ(run(api->updateTable(QString::number(areaId), tableId, 6, "active", "RT1"))["status"], true);
    // An area with tables is kept; once empty it goes.
    EXPECT_EQ(run(api->deleteArea(JsonValue(areaId)))["status"], false);
    EXPECT_EQ(run(api->deleteTable(tableId))["status"], true);
    EXPECT_EQ(run(api->deleteArea(JsonValue(areaId)))["status"], true);

    // Unknown routes answer 404 JSON.
    const Json unknown = run(api->get("/api/v1/no/such/thing"));
    EXPECT_EQ(unknown["status"], false);
    EXPECT_TRUE(unknown.contains("message"));
}

// Takes a waiter call and then a reservation from creation to removal. The exact counts hold
// because neither list has an entry at the start.
TEST_F(EndpointDemoRunTest, GuestServiceRoutes)
{
    ASSERT_TRUE(run(api->login(email, password)).status);
    const Json permissions = run(api->getUserPermissions());
    EXPECT_EQ(permissions["status"], true);
    EXPECT_TRUE(permissions["roles"].is_array());

    // A waiter call from table 1, then its resolution through the first form.
    Json call = Json::object();
    call["table_id"] = 1;
    call["request_type"] = "Water";
    EXPECT_EQ(run(api->createWaiterRequest(call))["status"], true);
    Json listed = run(api->getWaiterRequests());
    ASSERT_EQ(listed["requests_list"].size(), 1u);
    const RestaurantWaiterRequest request = RestaurantWaiterRequest::fromJson(listed["requests_list"][0]);
    EXPECT_EQ(request.tableCode, QStringLiteral("T1"));
    EXPECT_EQ(run(api->resolveWaiterRequestApi(JsonValue(request.id)))["status"], true);
    // The list shows open calls only, so resolving the single one empties it.
    EXPECT_TRUE(run(api->getWaiterRequests())["requests_list"].empty());

    // A reservation, seated, then removed.
    Json booking = Json::parse(R"({"table_id": 2, "customer_name": "Asha", "customer_phone": "98", "party_size": 4,
                                  "slot_type": "Dinner", "date": "2030-01-05", "time": "20:30:00",
                                  "reservation_status": "Confirmed"})");
    const Json created = run(api->createReservationApi(booking));
    ASSERT_EQ(created["status"], true) << created.dump();
    const QString id = QString::number(created["reservation"]["id"].get<qint64>());
    // Only the status is sent. The id goes as text here and as a number for the waiter call above,
    // and JsonValue takes both.
    EXPECT_EQ(run(api->updateReservationApi(JsonValue(id), Json{{"reservation_status", "Seated"}}))["status"], true);
    const Json reservations = run(api->getReservationsApi());
    ASSERT_EQ(reservations["reservations"].size(), 1u);
    EXPECT_EQ(RestaurantReservation::fromJson(reservations["reservations"][0]).status, QStringLiteral("Seated"));
    EXPECT_EQ(reservations["summary"]["total"], 1);
    EXPECT_EQ(run(api->deleteReservationApi(JsonValue(id)))["status"], true);
}
