// How much reading backend replies into records costs next to parsing their
// JSON: a POS catalogue of 20,000 menu items and an order list of 10,000
// orders. Compare each "ParseAndRead" with its "ParseOnly".

#include "platform/app_settings.h"
#include "platform/clock.h"
#include "restaurant/models/restaurant_models.h"
#include "restaurant/models/restaurant_pos_models.h"

#include <nlohmann/json.hpp>

#include <benchmark/benchmark.h>

#include <string>

namespace {

using dinevo::Json;

// Builds the catalogue as a Json tree and returns it as text, so the benchmarks start from the
// bytes a backend would send. Field types are mixed from item to item, which makes the readers
// take their converting paths as well as the plain ones.
std::string catalogueReply(int count)
{
    Json items = Json::array();
    for (int i = 1; i <= count; ++i) {
        Json item = Json::object();
        item["id"] = i;
        item["item_name"] = "Paneer Butter Masala " + std::to_string(i);
        item["description"] = "Cottage cheese simmered in a rich tomato and butter gravy, finished with cream.";
        item["type"] = (i % 3 == 0) ? "non-veg" : "veg";
        // The price is a string on multiples of four and a number otherwise: item 4 gets "249.00",
        // item 7 gets 199.5 + 7 = 206.5. The wrapping Json gives both branches of the conditional
        // one type.
        item["price"] = (i % 4 == 0) ? Json("249.00") : Json(199.5 + i % 50);
        item["item_category_id"] = 1 + i % 40;
        item["category_name"] = "Main Course";
        item["menu_id"] = 1 + i % 5;
        // Mixes a string and a number in one array: item 3 has menu_id 4 and menu_ids ["4", 7].
        item["menu_ids"] = Json::array({std::to_string(1 + i % 5), 7});
        // Availability is sent as 0 or 1 instead of a boolean, with 0 on items 10, 20, 30 and so
        // on.
        item["is_available"] = (i % 10 == 0) ? 0 : 1;
        item["preparation_time"] = "15";
        item["item_photo_url"] = "http://localhost:8000/user-uploads/item/photo_" + std::to_string(i) + ".jpg";
        // Two shapes of tax reference, a flat tax_id and a nested tax object with its own id.
        item["taxes"] = Json::array({Json{{"tax_id", 1}}, Json{{"tax", Json{{"id", 2}}}}});
        // Multiplying by ten keeps variation ids distinct across items: item 7 has 71 and 72, item
        // 8 has 81 and 82.
        item["variations"] = Json::array({
            Json{{"id", i * 10 + 1}, {"variation", "Half"}, {"price", "149.00"}},
            Json{{"id", i * 10 + 2}, {"variation", "Full"}, {"price", 249}},
        });
        item["modifier_groups"] = Json::array({Json{
            {"id", 3},
            {"title", "Add-ons"},
            {"options", Json::array({Json{{"id", 31}, {"name", "Extra cheese"}, {"price", "30"}},
                                     Json{{"id", 32}, {"name", "Butter"}, {"price", 15}}})},
        }});
        item["order_type_prices"] = Json::array({
            Json{{"order_type_id", 1}, {"order_type_name", "Dine In"}, {"price", "199.00"}},
            Json{{"order_type_id", 2}, {"order_type_name", "Delivery"}, {"price", 219}},
            Json{{"order_type_id", 3}, {"order_type_name", "Pickup"}, {"price", 0}},
        });
        // Moving hands the finished subtree over; a copy would duplicate its nested arrays and
        // strings.
        items.push_back(std::move(item));
    }
    Json reply = Json::object();
    reply["status"] = true;
    reply["items"] = std::move(items);
    return reply.dump();
}

// Builds the order list reply. The amounts agree within an order, and the payment fields follow
// whether the id is odd or even.
std::string orderListReply(int count)
{
    Json orders = Json::array();
    for (int i = 1; i <= count; ++i) {
        Json order = Json::object();
        order["id"] = i;
        order["order_number"] = i;
        order["formatted_order_number"] = "Order #" + std::to_string(i);
        // Cycles through three types: order 3 is delivery, order 4 dine_in, order 5 pickup.
        order["order_type"] = (i % 3 == 0) ? "delivery" : (i % 3 == 1 ? "dine_in" : "pickup");
        order["status"] = (i % 2) ? "paid" : "billed";
        order["order_status"] = (i % 5 == 0) ? "food_ready" : "served";
        order["payment_status"] = (i % 2) ? "paid" : "unpaid";
        order["sub_total"] = "450.00";
        order["total_tax_amount"] = 22.5;
        order["discount_amount"] = 0;
        order["total"] = "472.50";
        order["number_of_pax"] = 2;
        order["items_count"] = 3;
        order["date_time"] = "2024-06-15T12:34:56.000000Z";
        order["formatted_time"] = "06:04 PM";
        order["table"] = Json{{"id", 4}, {"table_code", "T-" + std::to_string(i % 30)}};
        order["customer"] = Json{{"id", 9}, {"name", "Asha Rao"}, {"phone", "9876543210"}};
        order["waiter"] = Json{{"id", 2}, {"name", "Ravi"}};
        // Follows payment_status: odd orders are paid and carry one payment of the full total,
        // even ones an empty array.
        order["payments"] = (i % 2) ? Json::array({Json{{"payment_method", "upi"}, {"amount", "472.50"}}})
                                    : Json::array();
        Json lines = Json::array();
        // The three lines amount to 75, 150 and 225, which sum to the sub_total of 450.00; adding
        // the tax of 22.5 gives the total of 472.50.
        for (int l = 0; l < 3; ++l) {
            lines.push_back(Json{
                {"id", i * 10 + l},
                {"menu_item_id", 100 + l},
                {"item_name", "Masala Dosa"},
                {"quantity", 1 + l},
                {"price", "75.00"},
                {"amount", 75 * (1 + l)},
                {"variation_name", l == 1 ? "Large" : ""},
                {"menu_item", Json{{"id", 100 + l}, {"item_name", "Masala Dosa"}, {"image", "dosa.jpg"}}},
            });
        }
        order["items"] = std::move(lines);
        order["all_kot_numbers"] = "KOT #" + std::to_string(i);
        orders.push_back(std::move(order));
    }
    Json reply = Json::object();
    reply["status"] = true;
    reply["data"] = std::move(orders);
    return reply.dump();
}

// Sets process-wide state, so each benchmark calls it before its timed loop and gives the same
// result when run alone or after others.
void setUp()
{
    dinevo::AppSettings::setBackendBaseUrl(QStringLiteral("https://pos.example.test"));
    dinevo::AppSettings::setDefaultPayeeUpiId(QString());
    dinevo::Clock::setFixed(QDateTime::currentDateTime());
}

// The text is built on the first call and then shared. The library may enter a benchmark function
// several times while it settles on an iteration count, and the static avoids rebuilding 20,000
// items each time.
const std::string &catalogueText()
{
    static const std::string text = catalogueReply(20000);
    return text;
}

const std::string &ordersText()
{
    static const std::string text = orderListReply(10000);
    return text;
}

// The baseline for the two catalogue benchmarks below. The text is fetched before the loop, so
// generating it is not timed.
void CatalogueParseOnly(benchmark::State &state)
{
    setUp();
    const std::string &text = catalogueText();
    for (auto _ : state) {
        // The tree is declared inside the loop, so destroying it is part of the measured time,
        // here and in the reading benchmarks alike.
        Json reply = Json::parse(text);
        benchmark::DoNotOptimize(reply);
    }
    // Counts the JSON text, not the records, so bytes per second can be compared directly between
    // benchmarks on the same text.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void CatalogueParseAndRead(benchmark::State &state)
{
    setUp();
    const std::string &text = catalogueText();
    for (auto _ : state) {
        const Json reply = Json::parse(text);
        QList<dinevo::PosItem> items;
        // Reserving up front keeps list regrowth out of the reading cost. Indexing a const Json
        // needs the key to exist, and catalogueReply() always writes "items".
        items.reserve(qsizetype(reply["items"].size()));
        for (const Json &element : reply["items"])
            items.append(dinevo::PosItem::fromJson(element));
        benchmark::DoNotOptimize(items);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

// Adds the conversion to menu items; its time minus that of CatalogueParseAndRead is roughly the
// cost of converting.
void CatalogueParseReadAndConvert(benchmark::State &state)
{
    setUp();
    const std::string &text = catalogueText();
    for (auto _ : state) {
        const Json reply = Json::parse(text);
        QList<dinevo::RestaurantMenuItem> menu;
        menu.reserve(qsizetype(reply["items"].size()));
        for (const Json &element : reply["items"])
            menu.append(dinevo::PosItem::fromJson(element).toRestaurantMenuItem());
        benchmark::DoNotOptimize(menu);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void OrdersParseOnly(benchmark::State &state)
{
    setUp();
    const std::string &text = ordersText();
    for (auto _ : state) {
        Json reply = Json::parse(text);
        benchmark::DoNotOptimize(reply);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void OrdersParseAndRead(benchmark::State &state)
{
    setUp();
    const std::string &text = ordersText();
    for (auto _ : state) {
        const Json reply = Json::parse(text);
        // The orders sit under "data" in this reply; "items" is the key for the lines inside one
        // order.
        QList<dinevo::RestaurantOrder> orders;
        orders.reserve(qsizetype(reply["data"].size()));
        for (const Json &element : reply["data"])
            orders.append(dinevo::RestaurantOrder::fromJson(element));
        benchmark::DoNotOptimize(orders);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

} // namespace

BENCHMARK(CatalogueParseOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(CatalogueParseAndRead)->Unit(benchmark::kMillisecond);
BENCHMARK(CatalogueParseReadAndConvert)->Unit(benchmark::kMillisecond);
BENCHMARK(OrdersParseOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(OrdersParseAndRead)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
