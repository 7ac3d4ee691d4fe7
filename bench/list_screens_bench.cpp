// How the list screens scale: each screen opened from a fixture backend (or
// from the controller's state, for the screens that load nothing) with 10 to
// 10,000 records, in a 1366 × 768 window inside a scroll view as the shell
// hosts it: put in the shell's content navigator as a click on the sidebar
// does. The data are a restaurant's: ticket and order lines over a menu of
// 2,000 distinct dishes, notes, varied customers. For every screen and record
// count:
//   Open      the click (the page built and put in the navigator) to the
//             settled frame showing the n records, the reply's wait included;
//             the part after the reply's arrival as the counter
//             after_reply_ms, the part up to the end of the first frame
//             that painted the page as first_frame_cpu_ms, RSS growth as the
//             counter rss_mb
//   Change    one record changing in the controller's list, to its repaint
//   Search    one keystroke in the search field, to its repaint
//   Scroll    one scroll step of 120 px (the counter max_ms: the slowest step)
//   Read      the list's reply read into the controller's records with no
//             screen built: from the reply's arrival to the records in place
//   Return    a page kept in the navigator shown again: the switch to its
//             first frame, its list's reply held back, then its reload
// and a closing table of the medians. Each measure is taken twice: the wall
// time and the CPU time of the thread that runs the terminal (the fixture
// backend answers from a thread of its own and the network has its own), so
// a busy machine inflates the first and hardly the second. Run by hand on a quiet machine, from a
// Release build:
//   build-release/bin/bench_list_screens [--benchmark_filter=Kot]
//
// Another list screen joins by adding a ListScreen to screens() below.

#include "navigation/content_navigator.h"
#include "platform/app_settings.h"
#include "platform/get.h"
#include "platform/theme.h"
#include "restaurant/controllers/restaurant_controller.h"
#include "restaurant/controllers/stores/pos_store.h"
#include "restaurant/controllers/stores/menu_store.h"
#include "restaurant/controllers/stores/floor_store.h"
#include "restaurant/controllers/stores/kitchen_store.h"
#include "restaurant/controllers/stores/reports_store.h"
#include "restaurant/controllers/stores/people_store.h"
#include "restaurant/services/restaurant_api_service.h"
#include "restaurant/views/customer_display/restaurant_customer_display_view.h"
#include "restaurant/views/dashboard/restaurant_dashboard_view.h"
#include "restaurant/views/delivery/restaurant_delivery_view.h"
#include "restaurant/views/menu/restaurant_categories_view.h"
#include "restaurant/views/menu/restaurant_menu_view.h"
#include "restaurant/views/reports/restaurant_category_report_view.h"
#include "restaurant/views/reports/restaurant_item_report_view.h"
#include "restaurant/views/reports/restaurant_sales_report_view.h"
#include "restaurant/views/areas/restaurant_areas_view.h"
#include "restaurant/views/pos/pos_table_selection_dialog.h"
#include "restaurant/views/qrcodes/restaurant_qr_codes_view.h"
#include "restaurant/views/tables/restaurant_tables_view.h"
#include "restaurant/views/order_board/restaurant_order_board_view.h"
#include "restaurant/views/orders/restaurant_kot_view.h"
#include "restaurant/views/orders/restaurant_orders_view.h"
#include "restaurant/views/staff/restaurant_staff_view.h"
#include "restaurant/views/pos/pos_customer_modal.h"
#include "restaurant/views/pos/pos_draft_orders_side_sheet.h"
#include "restaurant/views/pos/pos_menu_item.h"
#include "restaurant/views/pos/pos_menu_panel.h"
#include "restaurant/views/pos/pos_order_type_modal.h"
#include "restaurant/views/pos/restaurant_pos_view.h"
#include "restaurant/views/pos/pos_ongoing_orders_side_sheet.h"
#include "restaurant/views/reservations/restaurant_reservations_view.h"
#include "restaurant/views/waiter_requests/restaurant_waiter_requests_view.h"
#include "widgets/kept_page.h"
#include "widgets/ui/list_search_field.h"
#include "widgets/virtual_card_grid.h"

#include "support/await.h"
#include "support/fixture_backend.h"

#include <nlohmann/json.hpp>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QMouseEvent>
#include <QMap>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>
#include <qcoro/qcorotask.h>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace {

using namespace dinevo;
using test::FixtureBackend;
using test::FixtureReply;

// DINEVO_BENCH_COUNTS ("10,100") narrows the record counts and
// DINEVO_BENCH_ITERATIONS caps the repetitions (a slow screen's run).
QList<int> counts()
{
    QList<int> out;
    for (const QString &part : qEnvironmentVariable("DINEVO_BENCH_COUNTS").split(u',', Qt::SkipEmptyParts))
        out.append(part.toInt());
    return out.isEmpty() ? QList<int>{10, 100, 1000, 10000} : out;
}

int iterations(int wanted)
{
    const int cap = qEnvironmentVariableIntValue("DINEVO_BENCH_ITERATIONS");
    return cap > 0 ? std::min(wanted, cap) : wanted;
}
constexpr int kScrollStep = 120;

// CPU time of the calling thread (the terminal's main thread), in ms.
double cpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Wall and CPU time of one measure, started at construction.
struct Clock {
    QElapsedTimer wall;
    double cpuStart = cpuMs();
    Clock() { wall.start(); }
    double wallMs() const { return wall.nsecsElapsed() / 1e6; }
    double cpu() const { return cpuMs() - cpuStart; }
};

// ---------------------------------------------------------------------------
// Records
// ---------------------------------------------------------------------------

const char *const kDishes[] = {"Paneer Butter Masala", "Garlic Butter Naan", "Royal Dum Biryani", "Masala Dosa",
                               "Fresh Lime Soda", "Dal Makhani", "Chicken Tikka", "Veg Hakka Noodles",
                               "Gulab Jamun", "Tandoori Roti", "Jeera Rice", "Mango Lassi"};

// A restaurant's menu of 2,000 dishes, every name distinct and of its own
// length, as a real kitchen sends them: a ticket line never repeats another
// ticket's text by chance, so nothing measured per line text is reused.
constexpr int kMenuSize = 2000;

std::string dishName(int k)
{
    static const char *const styles[] = {"",          "Smoked ",  "Kerala ",     "Hyderabadi ", "Tandoori ",
                                         "Crispy ",   "Amritsari ", "Chettinad ", "Malabar ",    "Punjabi "};
    static const char *const bases[] = {"Paneer",  "Chicken", "Mutton", "Prawn", "Veg",  "Mushroom", "Fish",
                                        "Egg",     "Aloo",    "Gobi",   "Dal",   "Corn", "Soya",     "Kofta",
                                        "Chana",   "Rajma",   "Bhindi", "Palak", "Lamb", "Crab"};
    static const char *const dishes[] = {" Tikka", " Masala", " Biryani", " Curry", " Kebab", " Fry", " Roll",
                                         " Korma", " Pulao", " 65"};
    k %= kMenuSize;
    std::string name = std::string(styles[k % 10]) + bases[(k / 10) % 20] + dishes[(k / 200) % 10];
    if (k % 7 == 0)
        name += " with Butter Garlic Naan";
    if (k % 11 == 0)
        name += " (Family Pack)";
    return name;
}

const char *const kNotes[] = {"Less spicy, no onion", "Extra gravy on the side", "Jain: no garlic, no onion, no root vegetables",
                              "Allergic to peanuts, please check the oil", "Pack separately", "Well done",
                              "Birthday table: bring with a candle, the guest will ask for it"};

const char *const kFirstNames[] = {"Asha", "Bala", "Chitra", "Dev", "Esha", "Farhan", "Gita", "Harish", "Imran",
                                   "Jaya", "Kiran", "Lakshmi", "Manoj", "Nisha", "Omkar", "Priya", "Rahul"};
const char *const kLastNames[] = {"Rao", "Krishnan", "Nair", "Malhotra", "Gupta", "Ali", "Menon", "Kumar",
                                  "Iyer", "Fernandes", "Shetty", "Banerjee", "Reddy"};

std::string personName(int i)
{
    return std::string(kFirstNames[i % 17]) + " " + kLastNames[(i / 17) % 13];
}

// n tickets, one to four lines each, over the 2,000-dish menu; notes on some
// lines; customers, waiters and order types varied.
std::string kotReply(int n)
{
    Json kots = Json::array();
    const char *const statuses[] = {"pending", "in_kitchen", "food_ready"};
    for (int i = 1; i <= n; ++i) {
        Json lines = Json::array();
        for (int l = 0; l < 1 + i % 4; ++l) {
            Json line = {{"id", i * 10 + l}, {"item_name", dishName(i * 3 + l * 577)}, {"quantity", 1 + (i + l) % 3}};
            if ((i + l) % 5 == 0)
                line["note"] = kNotes[(i + l) % 7];
            lines.push_back(std::move(line));
        }
        const char *const types[] = {"dine_in", "dine_in", "pickup", "delivery"};
        kots.push_back(Json{{"id", i},
                            {"kot_number", std::to_string(i)},
                            {"order_number", "ORD-" + std::to_string(i)},
                            {"status", statuses[i % 3]},
                            {"items", std::move(lines)},
                            {"order", Json{{"id", i},
                                           {"order_type", types[i % 4]},
                                           {"table_code", "T" + std::to_string(1 + i % 60)},
                                           {"waiter_name", kFirstNames[i % 5]},
                                           {"customer_name", i % 4 ? personName(i) : "Guest"}}}});
    }
    return Json{{"status", true}, {"kots", std::move(kots)}}.dump();
}

Json orderJson(int i)
{
    Json lines = Json::array();
    for (int l = 0; l < 1 + i % 3; ++l)
        lines.push_back(Json{{"id", i * 10 + l},
                             {"menu_item_id", 100 + l},
                             {"item_name", dishName(i * 3 + l * 577)},
                             {"quantity", 1 + l},
                             {"price", "75.00"},
                             {"amount", 75 * (1 + l)}});
    return Json{{"id", i},
                {"order_number", i},
                {"order_type", i % 3 == 0 ? "delivery" : (i % 3 == 1 ? "dine_in" : "pickup")},
                {"status", i % 2 ? "paid" : "billed"},
                {"order_status", i % 5 == 0 ? "food_ready" : "served"},
                {"payment_status", i % 2 ? "paid" : "unpaid"},
                {"total", "472.50"},
                {"items_count", 3},
                {"date_time", "2026-03-05T12:34:56.000000Z"},
                {"table", Json{{"id", 4}, {"table_code", "T-" + std::to_string(i % 60)}}},
                {"customer", Json{{"id", 9 + i % 500}, {"name", personName(i)}, {"phone", std::to_string(9876500000LL + i % 500)}}},
                {"items", std::move(lines)},
                {"all_kot_numbers", "KOT #" + std::to_string(i)}};
}

std::string ordersReply(int n)
{
    Json orders = Json::array();
    for (int i = 1; i <= n; ++i)
        orders.push_back(orderJson(i));
    return Json{{"status", true}, {"orders", std::move(orders)}}.dump();
}

std::string dashboardReply(int n)
{
    Json today = Json::array();
    for (int i = 1; i <= n; ++i)
        today.push_back(Json{{"id", i},
                             {"order_number", i},
                             {"status", i % 2 ? "paid" : "kot"},
                             {"total", 250.5},
                             {"table_code", "T" + std::to_string(1 + i % 60)},
                             {"customer_name", "Ravi Kumar"},
                             {"order_type", "Dine In"},
                             {"date_time", "2026-03-05 13:05:00"},
                             {"items", Json::array({Json{{"item_name", "Masala Dosa"}, {"quantity", 2}}})}});
    return Json{{"status", true}, {"statistics", Json::object()}, {"today_orders_list", std::move(today)}}.dump();
}

// The menu's dishes; with menuNames the names are the restaurant's menu of
// distinct dishes (numbered past its 2,000), else a dozen names numbered.
std::string dishesReply(int n, bool menuNames = false)
{
    Json items = Json::array();
    const char *const types[] = {"veg", "non-veg", "egg", "drink"};
    for (int i = 1; i <= n; ++i) {
        Json item = {{"id", i},
                     {"name", menuNames ? dishName(i - 1) + (i > kMenuSize ? " " + std::to_string(i) : "")
                                        : std::string(kDishes[i % 12]) + " " + std::to_string(i)},
                     {"price", std::to_string(80 + i % 300)},
                     {"type", types[i % 4]},
                     {"item_category_id", 1 + i % 8},
                     {"menu_id", 1 + i % 2},
                     {"is_available", i % 7 ? 1 : 0},
                     {"preparation_time", i % 3 ? 15 : 0}};
        if (i % 3 == 0)
            item["description"] = "Slow cooked with whole spices, finished with cream and fresh coriander leaves";
        if (i % 10 == 0)
            item["variations"] = Json::array({Json{{"id", 1}, {"variation", "Half"}, {"price", "150"}},
                                              Json{{"id", 2}, {"variation", "Full"}, {"price", "260"}}});
        items.push_back(std::move(item));
    }
    return Json{{"status", true}, {"items", std::move(items)}}.dump();
}

std::string itemReportReply(int n)
{
    Json items = Json::array();
    for (int i = 1; i <= n; ++i)
        items.push_back(Json{{"item_name", std::string(kDishes[i % 12]) + " " + std::to_string(i)},
                             {"category_name", i % 2 ? "Main Course" : "Starters"},
                             {"quantity_sold", 1 + i % 40},
                             {"price", 80 + i % 300},
                             {"total_revenue", (1 + i % 40) * (80 + i % 300)}});
    return Json{{"success", true}, {"data", Json{{"items", std::move(items)}, {"summary", Json::object()}}}}.dump();
}

const char *const kPeople[] = {"Asha Rao", "Bala Krishnan", "Chitra Nair", "Dev Malhotra", "Esha Gupta", "Farhan Ali",
                               "Gita Menon", "Harish Kumar"};

std::string staffReply(int n)
{
    Json members = Json::array();
    const char *const roles[] = {"Waiter", "Head Chef", "Cashier", "Delivery Executive", "Floor Manager"};
    for (int i = 1; i <= n; ++i) {
        Json member = {{"id", std::to_string(i)},
                       {"name", std::string(kPeople[i % 8]) + " " + std::to_string(i)},
                       {"email", "staff" + std::to_string(i) + "@spice.example"},
                       {"role_name", roles[i % 5]},
                       {"phone_code", "+91"}};
        if (i % 4)
            member["phone_number"] = std::to_string(9800000000LL + i);
        members.push_back(std::move(member));
    }
    return Json{{"data", std::move(members)}, {"roles", Json::array()}}.dump();
}

std::string executivesReply(int n)
{
    Json riders = Json::array();
    const char *const statuses[] = {"available", "on_delivery", "inactive"};
    for (int i = 1; i <= n; ++i)
        riders.push_back(Json{{"id", i},
                              {"name", std::string(kPeople[i % 8]) + " " + std::to_string(i)},
                              {"phone", std::to_string(9000000000LL + i)},
                              {"phone_code", "91"},
                              {"orders_count", i % 40},
                              {"status", statuses[i % 3]}});
    return Json{{"success", true}, {"data", std::move(riders)}}.dump();
}

std::string itemCategoriesReply(int n, const char *listKey)
{
    Json categories = Json::array();
    for (int i = 1; i <= n; ++i)
        categories.push_back(Json{{"id", i}, {"category_name", std::string(kDishes[i % 12]) + " " + std::to_string(i)}});
    return Json{{"status", true}, {listKey, std::move(categories)}}.dump();
}

std::string salesReportReply(int n)
{
    Json days = Json::array();
    const QDate first(2020, 1, 1);
    for (int i = 0; i < n; ++i)
        days.push_back(Json{{"date", first.addDays(i).toString(Qt::ISODate).toStdString()},
                            {"total_orders", 20 + i % 30},
                            {"total_amount", 9000 + i % 700},
                            {"cash_amount", 4000 + i % 300},
                            {"upi_amount", 3000 + i % 200},
                            {"card_amount", 2000 + i % 200},
                            {"razorpay_amount", i % 150},
                            {"outstanding_amount", i % 4 ? 0 : 120}});
    return Json{{"success", true}, {"data", Json{{"sales", std::move(days)}, {"summary", Json::object()}}}}.dump();
}

std::string categoryReportReply(int n)
{
    Json categories = Json::array();
    for (int i = 1; i <= n; ++i)
        categories.push_back(Json{{"category_name", "Category " + std::to_string(i)},
                                  {"total_quantity", 10 + i % 90},
                                  {"total_amount", 1000 + i % 5000},
                                  {"percentage", 100.0 / n}});
    return Json{{"success", true}, {"data", Json{{"categories", std::move(categories)}, {"summary", Json::object()}}}}.dump();
}

QList<RestaurantCartItem> cartLines(int n)
{
    QList<RestaurantCartItem> lines;
    for (int i = 0; i < n; ++i) {
        RestaurantCartItem line;
        line.menuItem = RestaurantMenuItem(QString::number(i), QString::fromLatin1(kDishes[i % 12]), QStringLiteral("c"),
                                           QString(), 120 + i % 50, FoodType::veg, QString());
        line.quantity = 1 + i % 3;
        if (i % 4 == 0)
            line.note = QStringLiteral("Less oil please");
        lines.append(line);
    }
    return lines;
}

QList<RestaurantOrderBoardView::Entry> boardEntries(int n, bool ready)
{
    QList<RestaurantOrderBoardView::Entry> entries;
    for (int i = 0; i < n; ++i) {
        const QString token = QString::number(100 + i);
        RestaurantOrderBoardView::Entry entry{{"token", token},
                                              {"orderNumber", QStringLiteral("ORD-") + token},
                                              {"type", i % 2 ? QStringLiteral("Takeaway") : QStringLiteral("Dine In")}};
        if (ready)
            entry.insert(QStringLiteral("counter"), QStringLiteral("Counter 1"));
        else if (i % 2 == 0)
            entry.insert(QStringLiteral("table"), QStringLiteral("Table T-0%1").arg(1 + i % 8));
        entries.append(entry);
    }
    return entries;
}

// Running (unpaid, in the kitchen) or drafted orders, newest first. Made
// once per count, before any clock starts (see Session): what the terminal
// holds already is not the screen's to make.
QList<RestaurantOrder> makeRunningOrders(int n, bool drafts);
QList<RestaurantOrder> runningOrders(int n, bool drafts)
{
    static QMap<QPair<int, bool>, QList<RestaurantOrder>> made;
    const QPair<int, bool> key(n, drafts);
    if (!made.contains(key))
        made.insert(key, makeRunningOrders(n, drafts));
    return made.value(key);
}

QList<RestaurantOrder> makeRunningOrders(int n, bool drafts)
{
    QList<RestaurantOrder> list;
    const QDateTime now = QDateTime::currentDateTime();
    for (int i = 1; i <= n; ++i) {
        Json json = orderJson(i);
        json["status"] = drafts ? "draft" : "kot";
        json["payment_status"] = "unpaid";
        json["order_status"] = drafts ? "draft" : "in_kitchen";
        json.erase("date_time");
        RestaurantOrder order = RestaurantOrder::fromJson(json);
        order.dateTime = now.addSecs(-60 * i);
        list.append(order);
    }
    return list;
}

std::string customersReply(int n)
{
    Json customers = Json::array();
    for (int i = 1; i <= n; ++i) {
        Json customer = {{"id", i}, {"name", "Asha Rao " + std::to_string(i)}};
        if (i % 3)
            customer.update(Json{{"phone", "98450" + std::to_string(10000 + i)}, {"phone_code", "+91"}});
        customers.push_back(std::move(customer));
    }
    return Json{{"status", true}, {"customers", std::move(customers)}}.dump();
}

std::string waiterRequestsReply(int n)
{
    Json requests = Json::array();
    const char *const areas[] = {"Rooftop", "Garden", "", "Private Dining"};
    const char *const types[] = {"Call Waiter", "Water & Glasses", "Bill please", "Clean Table"};
    for (int i = 1; i <= n; ++i) {
        Json request = {{"id", i},
                        {"table_code", "T-" + std::to_string(1 + i % 60)},
                        {"area_name", areas[i % 4]},
                        {"request_type", types[i % 4]},
                        {"created_at", "2026-03-15T19:58:00"},
                        {"status", "pending"}};
        if (i % 2)
            request.update(Json{{"assigned_waiter", "Anil"}, {"has_active_order", true}, {"order_total", 1650.0},
                                {"active_order", Json{{"id", i}}}});
        requests.push_back(std::move(request));
    }
    return Json{{"status", true}, {"requests_list", std::move(requests)}}.dump();
}

std::string reservationsReply(int n)
{
    Json reservations = Json::array();
    const char *const statuses[] = {"Confirmed", "Pending", "Checked_In", "Cancelled"};
    for (int i = 1; i <= n; ++i) {
        Json booking = {{"id", i},
                        {"customer_name", "Asha Rao " + std::to_string(i)},
                        {"customer_phone", "98450" + std::to_string(10000 + i)},
                        {"party_size", 1 + i % 8},
                        {"reservation_date_time", "2026-03-15T19:30:00"},
                        {"status", statuses[i % 4]},
                        {"slot_type", "Dinner"}};
        if (i % 2)
            booking["table_code"] = "T" + std::to_string(1 + i % 60);
        if (i % 5 == 0)
            booking["special_requests"] = "Window side, a high chair for the little one";
        reservations.push_back(std::move(booking));
    }
    return Json{{"status", true}, {"reservations", std::move(reservations)}}.dump();
}

// A stage for a sheet or dialog: it opens over the stage once the stage is shown.
template <typename Sheet, typename... Stores> QWidget *stageWith(Stores &...stores)
{
    auto *stage = new QWidget;
    (new Sheet(stage, stores...))->open();
    return stage;
}

// ---------------------------------------------------------------------------
// The environment: one controller against one fixture backend
// ---------------------------------------------------------------------------

struct Environment {
    FixtureBackend backend;
    RestaurantController *controller = nullptr;

    Environment()
    {
        AppSettings::setBackendBaseUrl(backend.baseUrl());
        controller = new RestaurantController;
        Get::put<RestaurantController>(std::shared_ptr<RestaurantController>(controller, [](auto *) {}));
        test::await(controller->_ensureApiServiceRegistered());
        backend.on("GET", "/api/v1/kots", FixtureReply::json(R"({"status": true, "kots": []})"));
        backend.on("GET", "/api/v1/orders", FixtureReply::json(R"({"status": true, "orders": []})"));
    }
    QNetworkAccessManager *network() const { return Get::find<RestaurantApiService>()->networkManager(); }
};

Environment &env()
{
    static Environment environment;
    return environment;
}

long rssKb()
{
    QFile file(QStringLiteral("/proc/self/statm"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = file.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * 4 : 0;
}

// Runs what is due (posted events, rebuilds, layout, paint) until nothing is.
void drain()
{
    auto *dispatcher = QAbstractEventDispatcher::instance();
    for (int i = 0; i < 40; ++i) {
        QCoreApplication::sendPostedEvents();
        if (!dispatcher->processEvents(QEventLoop::AllEvents))
            break;
    }
}

// Runs the event loop until done() holds: what is due, then a sleep until
// the next event (a reply, a timer) comes. A wait for the fixture's reply
// thus costs the screens' thread nothing, as in the terminal; a loop that
// only polled counted the whole wait as the screen's CPU.
template <class Done> void runUntil(Done done)
{
    auto *dispatcher = QAbstractEventDispatcher::instance();
    QElapsedTimer limit;
    limit.start();
    while (!done() && limit.elapsed() < 120000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (done())
            break;
        QTimer wake;
        wake.setSingleShot(true);
        wake.start(10);
        dispatcher->processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}

// ---------------------------------------------------------------------------
// Screens
// ---------------------------------------------------------------------------

struct ListScreen {
    const char *name;
    // Scripts the backend with n records; a screen that loads nothing leaves it.
    std::function<void(int n)> script;
    // Empties the controller's lists the screen shows.
    std::function<void()> clear;
    // Makes the screen; it loads on its first show.
    std::function<QWidget *()> make;
    // For a screen that loads nothing: puts n records where it reads them.
    std::function<void(QWidget *, int n)> fill;
    // True once the screen shows its n records.
    std::function<bool(QWidget *, int n)> shown;
    // Changes one record in view; none for a list that is only ever replaced.
    std::function<void(QWidget *, int round)> changeOne;
    // The search field, none when the screen has none.
    std::function<QLineEdit *(QWidget *)> search;
    // The reply whose arrival starts the clock, for a screen that loads more
    // than its list; none: the first reply.
    const char *listPath = nullptr;
    // The shell puts the page in its navigator as it is, not in a scroll area.
    bool bare = false;
    // What the user does on the opened screen before working in it (the
    // POS: the order type chosen), before a change, a search or a scroll.
    std::function<void(QWidget *)> ready = nullptr;
};

int gridCount(QWidget *screen)
{
    int count = 0;
    for (auto *grid : screen->findChildren<VirtualCardGrid *>())
        count += grid->count();
    return count;
}

// n dining tables over four areas: free, running, reserved and billed in turn.
std::string tablesReply(int n)
{
    Json tables = Json::array();
    const char *const areas[] = {"Main Hall", "Rooftop", "Garden", "Private Dining"};
    const char *const states[] = {"available", "running", "reserved", "billed"};
    for (int i = 1; i <= n; ++i) {
        Json table = {{"id", i},
                      {"table_code", "T" + std::to_string(i)},
                      {"area_id", 1 + i % 4},
                      {"area_name", areas[i % 4]},
                      {"seating_capacity", 2 + i % 5},
                      {"available_status", states[i % 4]},
                      {"hash", "t" + std::to_string(i)}};
        if (i % 2 == 1)
            table["active_order"] = Json{{"id", i}, {"total", 250.5 + i}, {"order_number", i}};
        tables.push_back(std::move(table));
    }
    return Json{{"status", true}, {"tables", std::move(tables)}}.dump();
}

const char *const kFloorAreasReply = R"({"status": true, "areas": [{"id": 1, "area_name": "Rooftop"},
    {"id": 2, "area_name": "Garden"}, {"id": 3, "area_name": "Private Dining"}, {"id": 4, "area_name": "Main Hall"}]})";

void scriptFloor(int n)
{
    auto &backend = env().backend;
    backend.on("GET", "/api/v1/tables", FixtureReply::json(QByteArray::fromStdString(tablesReply(n))));
    backend.on("GET", "/api/v1/areas", FixtureReply::json(kFloorAreasReply));
    backend.on("GET", "/api/v1/reservations", FixtureReply::json(R"({"status": true, "reservations": []})"));
}

// n dining areas (no tables loaded: each shows its own table count).
std::string areasReply(int n)
{
    Json areas = Json::array();
    for (int i = 1; i <= n; ++i)
        areas.push_back(Json{{"id", i}, {"area_name", "Area " + std::to_string(i)}, {"tables_count", i % 12}});
    return Json{{"status", true}, {"areas", std::move(areas)}}.dump();
}

// A page that opens the POS table selection over its window once shown, as
// the POS does for a dine-in order.
class TableDialogPage : public QWidget {
public:
    static PosTableSelectionDialog *dialog(QWidget *page)
    {
        return page->window()->findChild<PosTableSelectionDialog *>();
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        QWidget::showEvent(event);
        if (!_opened) {
            _opened = true;
            (new PosTableSelectionDialog(this, env().controller->pos(), env().controller->floor()))->open();
        }
    }

private:
    bool _opened = false;
};

// Taps "+ Add" on a dish in view (or its "+" once it is in the cart) as a
// click does, a different dish each round; dishes that open their options
// sheet (variations) or are sold out are passed over.
void tapAddOnDish(detail::PosMenuGrid *grid, int round)
{
    QList<int> dishes;
    const QRect seen = grid->visibleRegion().boundingRect();
    for (int i = 0; i < grid->items().size(); ++i) {
        const RestaurantMenuItem &item = grid->items().at(i);
        if (seen.contains(grid->tileRect(i).toAlignedRect()) && item.isAvailable && item.variations.isEmpty())
            dishes.append(i);
    }
    if (dishes.isEmpty())
        return;
    const int index = dishes.at(round % dishes.size());
    const detail::PosMenuItem tile(grid->items().at(index), env().controller->pos(), env().controller->menu(), false);
    const QRectF rect = grid->tileRect(index);
    const QPointF at = (tile.quantity() == 0 ? tile.addRect(rect) : tile.plusRect(rect)).center();
    const QPointF global = grid->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(grid, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(grid, &release);
}

// The first table: running, then billed, in turn.
void changeFirstTable(int round)
{
    auto list = env().controller->floor().tables.value();
    list[0].status = round % 2 ? TableStatus::billed : TableStatus::occupied;
    env().controller->floor().tables = list;
}

const QList<ListScreen> &screens()
{
    static const QList<ListScreen> list = {
        {"KotBoard", [](int n) { env().backend.on("GET", "/api/v1/kots", FixtureReply::json(QByteArray::fromStdString(kotReply(n)))); },
         [] { env().controller->kitchen().kots = QList<RestaurantKOT>{}; }, [] {
             auto &app = *env().controller;
             return new RestaurantKotView(app.kitchen(), app.pos(), app.session());
         }, nullptr,
         [](QWidget *s, int n) { return gridCount(s) == n; },
         [](QWidget *, int round) {
             auto list = env().controller->kitchen().kots.value();
             list[0].status = round % 2 ? KotStatus::preparing : KotStatus::ready;
             env().controller->kitchen().kots = list;
         },
         [](QWidget *s) { return static_cast<RestaurantKotView *>(s)->searchField(); }, "/api/v1/kots"},
        {"OrdersRegister",
         [](int n) { env().backend.on("GET", "/api/v1/orders", FixtureReply::json(QByteArray::fromStdString(ordersReply(n)))); },
         [] { env().controller->kitchen().orders = QList<RestaurantOrder>{}; }, [] { return new RestaurantOrdersView(env().controller->kitchen(), {env().controller->pos(), env().controller->kitchen(), env().controller->session()}); }, nullptr,
         [](QWidget *s, int n) { return gridCount(s) == n; },
         [](QWidget *s, int round) {
             // The newest order, the first card: paid, then unpaid again.
             auto list = env().controller->kitchen().orders.value();
             const QString first = static_cast<RestaurantOrdersView *>(s)->visibleOrders().first().id;
             for (auto &order : list)
                 if (order.id == first)
                     order.isPaid = round % 2;
             env().controller->kitchen().orders = list;
         },
         [](QWidget *s) { return static_cast<RestaurantOrdersView *>(s)->searchField(); }, "/api/v1/orders"},
        {"DashboardOrders",
         [](int n) {
             env().backend.on("GET", "/api/v1/dashboard", FixtureReply::json(QByteArray::fromStdString(dashboardReply(n))));
         },
         [] { env().controller->kitchen().orders = QList<RestaurantOrder>{}; },
         [] {
             auto *view = new RestaurantDashboardView(env().controller->kitchen(), env().controller->session(), env().controller->pos(), env().controller->navigation());
             env().controller->kitchen().fetchDashboardData(); // the shell loads it after sign-in
             return view;
         },
         nullptr, [](QWidget *s, int n) { return gridCount(s) == std::min(n, 6); },
         [](QWidget *, int round) {
             auto list = env().controller->kitchen().orders.value();
             list[0].isPaid = round % 2;
             env().controller->kitchen().orders = list;
         },
         nullptr, "/api/v1/dashboard"},
        {"CustomerDisplay", nullptr, [] { env().controller->pos().cartItems = QList<RestaurantCartItem>{}; },
         [] { return new RestaurantCustomerDisplayView(env().controller->pos(), env().controller->outlet()); },
         [](QWidget *, int n) { env().controller->pos().cartItems = cartLines(n); },
         [](QWidget *s, int n) { return gridCount(s) == (n > 0 ? n : 4); }, // an empty cart shows the demo lines
         [](QWidget *, int round) {
             auto list = env().controller->pos().cartItems.value();
             list[0].quantity = 1 + round % 2;
             env().controller->pos().cartItems = list;
         },
         nullptr},
        {"OrderBoard", nullptr, [] {}, [] { return new RestaurantOrderBoardView; },
         [](QWidget *s, int n) {
             static_cast<RestaurantOrderBoardView *>(s)->setEntries(boardEntries(n / 2 + n % 2, false),
                                                                    boardEntries(n / 2, true));
         },
         [](QWidget *s, int n) { return gridCount(s) == n; },
         [](QWidget *s, int round) {
             auto *board = static_cast<RestaurantOrderBoardView *>(s);
             auto preparing = board->preparingOrders();
             preparing[0].insert(QStringLiteral("table"), QStringLiteral("Table T-0%1").arg(1 + round % 2));
             board->setEntries(preparing, board->readyOrders());
         },
         nullptr},
        {"MenuItems",
         [](int n) {
             auto &backend = env().backend;
             backend.on("GET", "/api/v1/pos/items", FixtureReply::json(QByteArray::fromStdString(dishesReply(n))));
             backend.on("GET", "/api/v1/menu-items", FixtureReply::json(R"({"status": true, "menu_items": []})"));
             backend.on("GET", "/api/v1/pos/categories", FixtureReply::json(R"({"status": true, "categories": [
                 {"id": 1, "category_name": "Starters"}, {"id": 2, "category_name": "Mains"}]})"));
             backend.on("GET", "/api/v1/pos/menus", FixtureReply::json(R"({"status": true, "menus": [
                 {"id": 1, "menu_name": "Lunch"}, {"id": 2, "menu_name": "Bar"}]})"));
         },
         [] { env().controller->pos().menuItems = QList<RestaurantMenuItem>{}; }, [] {
             auto &app = *env().controller;
             return new RestaurantMenuView(app.pos(), app.menu(), app.outlet(), app.session());
         }, nullptr,
         [](QWidget *s, int n) { return static_cast<RestaurantMenuView *>(s)->shownItems().size() == n; },
         [](QWidget *, int round) {
             auto list = env().controller->pos().menuItems.value();
             list[0].isAvailable = round % 2;
             env().controller->pos().menuItems = list;
         },
         [](QWidget *s) { return static_cast<RestaurantMenuView *>(s)->searchField(); }, "/api/v1/pos/items"},
        {"ItemReport",
         [](int n) {
             env().backend.on("GET", "/api/v1/reports/items",
                              FixtureReply::json(QByteArray::fromStdString(itemReportReply(n))));
         },
         [] { env().controller->reports().itemReportItems = QList<QVariantMap>{}; },
         [] { return new RestaurantItemReportView(env().controller->reports(), env().controller->session()); }, nullptr,
         [](QWidget *s, int n) { return env().controller->reports().itemReportItems.value().size() == n && gridCount(s) == n; },
         [](QWidget *, int round) {
             auto list = env().controller->reports().itemReportItems.value();
             list[0].insert(QStringLiteral("quantity_sold"), 1000 + round % 2);
             env().controller->reports().itemReportItems = list;
         },
         [](QWidget *s) { return static_cast<RestaurantItemReportView *>(s)->searchField(); },
         "/api/v1/reports/items"},
        // ---- back office: staff, riders, item categories ----
        {"Staff",
         [](int n) { env().backend.on("GET", "/api/v1/staff", FixtureReply::json(QByteArray::fromStdString(staffReply(n)))); },
         [] { env().controller->people().staff = QList<RestaurantStaff>{}; }, [] { return new RestaurantStaffView(env().controller->people(), env().controller->session(), env().controller->navigation()); }, nullptr,
         [](QWidget *s, int n) { return env().controller->people().staff.value().size() == n && gridCount(s) == n; },
         [](QWidget *, int round) {
             auto list = env().controller->people().staff.value();
             list[0].roleName = round % 2 ? QStringLiteral("Cashier") : QStringLiteral("Waiter");
             env().controller->people().staff = list;
         },
         [](QWidget *s) { return static_cast<QLineEdit *>(static_cast<RestaurantStaffView *>(s)->searchField()); },
         "/api/v1/staff"},
        {"DeliveryExecutives",
         [](int n) {
             auto &backend = env().backend;
             backend.on("GET", "/api/v1/delivery-executives",
                        FixtureReply::json(QByteArray::fromStdString(executivesReply(n))));
             backend.on("GET", "/api/v1/delivery-executives/phone-codes",
                        FixtureReply::json(R"({"success": true, "data": ["+91"]})"));
         },
         [] { env().controller->people().deliveryExecutives = QList<RestaurantDeliveryExecutive>{}; },
         [] { return new RestaurantDeliveryView(env().controller->people(), env().controller->session()); }, nullptr,
         [](QWidget *s, int n) { return env().controller->people().deliveryExecutives.value().size() == n && gridCount(s) == n; },
         [](QWidget *, int round) {
             auto list = env().controller->people().deliveryExecutives.value();
             list[0].status = round % 2 ? QStringLiteral("on_delivery") : QStringLiteral("available");
             env().controller->people().deliveryExecutives = list;
         },
         [](QWidget *s) { return static_cast<QLineEdit *>(static_cast<RestaurantDeliveryView *>(s)->searchField()); },
         "/api/v1/delivery-executives"},
        {"ItemCategories",
         [](int n) {
             auto &backend = env().backend;
             backend.on("GET", "/api/v1/pos/items", FixtureReply::json(R"({"status": true, "items": []})"));
             backend.on("GET", "/api/v1/menu-items", FixtureReply::json(R"({"status": true, "menu_items": []})"));
             backend.on("GET", "/api/v1/pos/menus", FixtureReply::json(R"({"status": true, "menus": []})"));
             backend.on("GET", "/api/v1/pos/categories",
                        FixtureReply::json(QByteArray::fromStdString(itemCategoriesReply(n, "categories"))));
             backend.on("GET", "/api/v1/item-categories",
                        FixtureReply::json(QByteArray::fromStdString(itemCategoriesReply(n, "item_categories"))));
         },
         [] { env().controller->menu().itemCategories = QList<RestaurantItemCategoryRecord>{}; },
         [] { return new RestaurantCategoriesView(env().controller->menu(), env().controller->session()); }, nullptr,
         [](QWidget *s, int n) { return env().controller->menu().itemCategories.value().size() == n && gridCount(s) == n; },
         [](QWidget *, int round) {
             auto list = env().controller->menu().itemCategories.value();
             list[0].itemCount = round % 2;
             env().controller->menu().itemCategories = list;
         },
         [](QWidget *s) { return s->findChild<QLineEdit *>(QStringLiteral("categorySearch")); },
         "/api/v1/pos/categories"},
        {"SalesReport",
         [](int n) {
             env().backend.on("GET", "/api/v1/reports/sales",
                              FixtureReply::json(QByteArray::fromStdString(salesReportReply(n))));
         },
         [] { env().controller->reports().salesReport = QVariantMap{}; }, [] { return new RestaurantSalesReportView(env().controller->reports(), env().controller->session()); }, nullptr,
         [](QWidget *s, int n) { return gridCount(s) == n; },
         [](QWidget *, int round) {
             QVariantMap report = env().controller->reports().salesReport.value();
             QVariantList days = report.value(QStringLiteral("sales")).toList();
             QVariantMap day = days[0].toMap();
             day.insert(QStringLiteral("total_orders"), 100 + round % 2);
             days[0] = day;
             report.insert(QStringLiteral("sales"), days);
             env().controller->reports().salesReport = report;
         },
         [](QWidget *s) { return static_cast<RestaurantSalesReportView *>(s)->searchField(); },
         "/api/v1/reports/sales"},
        {"CategoryReport",
         [](int n) {
             env().backend.on("GET", "/api/v1/reports/categories",
                              FixtureReply::json(QByteArray::fromStdString(categoryReportReply(n))));
         },
         [] { env().controller->reports().categoryReportItems = QList<QVariantMap>{}; },
         [] { return new RestaurantCategoryReportView(env().controller->reports(), env().controller->session()); }, nullptr,
         [](QWidget *s, int n) { return env().controller->reports().categoryReportItems.value().size() == n && gridCount(s) == n; },
         [](QWidget *, int round) {
             auto list = env().controller->reports().categoryReportItems.value();
             list[0].insert(QStringLiteral("total_quantity"), 500 + round % 2);
             env().controller->reports().categoryReportItems = list;
         },
         nullptr, "/api/v1/reports/categories"},
        // The dining floor: tables, areas and QR codes.
        {"Tables", [](int n) { scriptFloor(n); }, [] { env().controller->floor().tables = QList<RestaurantTable>{}; },
         [] {
             auto &app = *env().controller;
             return new RestaurantTablesView(app.floor(), app.pos(), app.kitchen(), app.session(), app.navigation());
         }, nullptr, [](QWidget *s, int n) { return gridCount(s) == n; },
         [](QWidget *, int round) { changeFirstTable(round); }, nullptr, "/api/v1/tables"},
        {"Areas",
         [](int n) {
             env().backend.on("GET", "/api/v1/areas", FixtureReply::json(QByteArray::fromStdString(areasReply(n))));
             env().backend.on("GET", "/api/v1/tables", FixtureReply::json(R"({"status": true, "tables": []})"));
         },
         [] { env().controller->floor().areas = QList<RestaurantArea>{}; }, [] {
             auto &app = *env().controller;
             return new RestaurantAreasView(app.floor(), app.pos(), app.kitchen(), app.session(), app.navigation());
         }, nullptr,
         [](QWidget *s, int n) { return gridCount(s) == n; },
         [](QWidget *, int round) {
             auto list = env().controller->floor().areas.value();
             list[0].tablesCount = 20 + round % 2;
             env().controller->floor().areas = list;
         },
         [](QWidget *s) { return static_cast<RestaurantAreasView *>(s)->searchField(); }, "/api/v1/areas"},
        {"QrCodes",
         [](int n) {
             scriptFloor(n);
             env().backend.on("GET", "/api/v1/qrcodes", FixtureReply::json(R"({"status": true, "qr_link": ""})"));
         },
         [] { env().controller->floor().tables = QList<RestaurantTable>{}; }, [] { return new RestaurantQRCodesView(env().controller->floor(), env().controller->session()); }, nullptr,
         [](QWidget *s, int n) { return gridCount(s) == n; }, [](QWidget *, int round) { changeFirstTable(round); },
         nullptr, "/api/v1/tables"},
        {"PosOngoingSheet", nullptr,
         [] {
             env().controller->pos().ongoingPosOrders = QList<RestaurantOrder>{};
             env().controller->kitchen().orders = QList<RestaurantOrder>{};
         },
         [] { return stageWith<PosOngoingOrdersSideSheet>(env().controller->pos(), env().controller->kitchen(), env().controller->session()); },
         [](QWidget *, int n) { env().controller->pos().ongoingPosOrders = runningOrders(n, false); },
         [](QWidget *s, int n) { return gridCount(s) == n; },
         [](QWidget *, int round) {
             auto list = env().controller->pos().ongoingPosOrders.value();
             list[0].total = 472.5 + round % 2;
             env().controller->pos().ongoingPosOrders = list;
         },
         [](QWidget *s) { return s->findChild<PosOngoingOrdersSideSheet *>()->searchField(); }},
        {"PosDraftSheet", nullptr, [] { env().controller->kitchen().draftOrders = QList<RestaurantOrder>{}; },
         [] { return stageWith<PosDraftOrdersSideSheet>(env().controller->pos(), env().controller->kitchen(), env().controller->session()); },
         [](QWidget *, int n) { env().controller->kitchen().draftOrders = runningOrders(n, true); },
         [](QWidget *s, int n) { return gridCount(s) == n; },
         [](QWidget *, int round) {
             auto list = env().controller->kitchen().draftOrders.value();
             list[0].total = 472.5 + round % 2;
             env().controller->kitchen().draftOrders = list;
         },
         nullptr},
        {"PosCustomerSearch",
         [](int n) {
             env().backend.on("GET", "/api/v1/pos/customers", FixtureReply::json(QByteArray::fromStdString(customersReply(n))));
         },
         [] {},
         [] {
             // The results of a search typed as the dialog opens.
             PosCustomerModal::debounceMs() = 0;
             auto *stage = stageWith<PosCustomerModal>(env().controller->pos());
             stage->findChild<PosCustomerModal *>()->searchField()->setText(QStringLiteral("a"));
             return stage;
         },
         nullptr, [](QWidget *s, int n) { return gridCount(s) == n; },
         // The results are replaced, never changed one by one: a new search.
         nullptr, nullptr},
        {"WaiterRequests",
         [](int n) {
             env().backend.on("GET", "/api/v1/waiter-requests",
                              FixtureReply::json(QByteArray::fromStdString(waiterRequestsReply(n))));
         },
         [] { env().controller->floor().waiterRequests = QList<RestaurantWaiterRequest>{}; },
         [] {
             auto &app = *env().controller;
             return new RestaurantWaiterRequestsView(app.floor(), app.pos(), app.kitchen(), app.session());
         }, nullptr, [](QWidget *s, int n) { return gridCount(s) == n; },
         [](QWidget *, int round) {
             auto list = env().controller->floor().waiterRequests.value();
             list[0].assignedWaiter = round % 2 ? QStringLiteral("Ravi") : QStringLiteral("Anil");
             env().controller->floor().waiterRequests = list;
         },
         [](QWidget *s) { return static_cast<RestaurantWaiterRequestsView *>(s)->searchField(); },
         "/api/v1/waiter-requests"},
        {"Reservations",
         [](int n) {
             env().backend.on("GET", "/api/v1/reservations",
                              FixtureReply::json(QByteArray::fromStdString(reservationsReply(n))));
         },
         [] { env().controller->floor().reservations = QList<RestaurantReservation>{}; },
         [] {
             auto &app = *env().controller;
             return new RestaurantReservationsView(app.floor(), app.pos(), app.session());
         }, nullptr, [](QWidget *s, int n) { return gridCount(s) == n; },
         [](QWidget *, int round) {
             auto list = env().controller->floor().reservations.value();
             list[0].partySize = 2 + round % 2;
             env().controller->floor().reservations = list;
         },
         [](QWidget *s) { return static_cast<RestaurantReservationsView *>(s)->searchField(); },
         "/api/v1/reservations"},
        {"PosTableDialog",
         [](int n) {
             env().backend.on("GET", "/api/v1/pos/tables", FixtureReply::json(QByteArray::fromStdString(tablesReply(n))));
         },
         [] { env().controller->floor().tables = QList<RestaurantTable>{}; }, [] { return new TableDialogPage; }, nullptr,
         [](QWidget *s, int n) {
             auto *dialog = TableDialogPage::dialog(s);
             return dialog && dialog->visibleTables().size() == n && gridCount(dialog) == n;
         },
         [](QWidget *, int round) { changeFirstTable(round); },
         [](QWidget *s) { return TableDialogPage::dialog(s)->searchField(); }, "/api/v1/pos/tables"},
        // The POS with n dishes; its change is "+ Add" (or "+" once in the
        // cart) tapped on a dish in view, a different one each round.
        {"Pos",
         [](int n) {
             auto &backend = env().backend;
             backend.on("GET", "/api/v1/pos/items", FixtureReply::json(QByteArray::fromStdString(dishesReply(n, true))));
             backend.on("GET", "/api/v1/pos/categories", FixtureReply::json(R"({"status": true, "categories": [
                 {"id": 1, "category_name": "Starters"}, {"id": 2, "category_name": "Mains"}]})"));
             backend.on("GET", "/api/v1/pos/menus", FixtureReply::json(R"({"status": true, "menus": [
                 {"id": 1, "menu_name": "Lunch"}, {"id": 2, "menu_name": "Bar"}]})"));
         },
         [] {
             auto &pos = env().controller->pos();
             pos.menuItems = QList<RestaurantMenuItem>{};
             pos.cartItems = QList<RestaurantCartItem>{};
             pos.menuSearchQuery = QString();
             pos.showOrderTypeModal = true; // as a new order opens it
         },
         [] {
             auto &app = *env().controller;
             return new RestaurantPosView(app.pos(), app.floor(), app.kitchen(), app.menu(), app.people(), app.session(), app.navigation());
         }, nullptr,
         [](QWidget *s, int n) { return static_cast<RestaurantPosView *>(s)->menuPanel()->grid()->items().size() == n; },
         [](QWidget *s, int round) { tapAddOnDish(static_cast<RestaurantPosView *>(s)->menuPanel()->grid(), round); },
         [](QWidget *s) { return static_cast<RestaurantPosView *>(s)->menuPanel()->searchField(); }, "/api/v1/pos/items",
         true,
         [](QWidget *s) {
             if (auto *modal = static_cast<RestaurantPosView *>(s)->orderTypeModal())
                 modal->chooseType(OrderType::takeaway);
         }},
    };
    return list;
}

// How each screen's list is read with no screen built: the controller's own
// load, as the screen starts it. Reading the reply (parsing it, making the
// records) is what this costs; the screen's opening less it is building.
using Load = std::function<QCoro::Task<void>()>;
const Load *loadOf(const char *name)
{
    using Query = ReportsStore::ReportQuery;
    static const QHash<QByteArray, Load> loads = {
        {"KotBoard", []() -> QCoro::Task<void> { co_await env().controller->kitchen().fetchKots({.showLoading = false}); }},
        {"OrdersRegister", []() -> QCoro::Task<void> { co_await env().controller->kitchen().fetchOrdersApi(); }},
        {"DashboardOrders", []() -> QCoro::Task<void> { co_await env().controller->kitchen().fetchDashboardData(); }},
        {"MenuItems", []() -> QCoro::Task<void> { co_await env().controller->menu().fetchMenuItemsApi(false); }},
        {"ItemReport", []() -> QCoro::Task<void> { co_await env().controller->reports().fetchItemReportApi(Query{}); }},
        {"Staff", []() -> QCoro::Task<void> { co_await env().controller->people().fetchStaffApi(); }},
        {"DeliveryExecutives", []() -> QCoro::Task<void> { co_await env().controller->people().fetchDeliveryExecutivesApi({}); }},
        {"ItemCategories", []() -> QCoro::Task<void> { co_await env().controller->menu().fetchItemCategoriesApi(); }},
        {"SalesReport", []() -> QCoro::Task<void> { co_await env().controller->reports().fetchSalesReportApi(Query{}); }},
        {"CategoryReport", []() -> QCoro::Task<void> { co_await env().controller->reports().fetchCategoryReportApi(Query{}); }},
        {"Tables", []() -> QCoro::Task<void> { co_await env().controller->floor().fetchTablesApi(); }},
        {"Areas", []() -> QCoro::Task<void> { co_await env().controller->floor().fetchAreasApi(); }},
        {"QrCodes", []() -> QCoro::Task<void> { co_await env().controller->floor().fetchTablesApi(); }},
        {"WaiterRequests", []() -> QCoro::Task<void> { co_await env().controller->floor().fetchWaiterRequestsApi(); }},
        {"Reservations", []() -> QCoro::Task<void> { co_await env().controller->floor().fetchReservationsApi(); }},
        {"PosTableDialog", []() -> QCoro::Task<void> { co_await env().controller->floor().fetchPosTables(); }},
    };
    const auto found = loads.constFind(QByteArray(name));
    return found == loads.cend() ? nullptr : &found.value();
}

QCoro::Task<void> runLoad(const Load *load, bool *done)
{
    co_await (*load)();
    *done = true;
}

// The CPU time at the arrival of the reply to path (any reply when path is
// null), for as long as it lives.
class ArrivalClock {
public:
    explicit ArrivalClock(const char *path)
    {
        _connection = QObject::connect(env().network(), &QNetworkAccessManager::finished, [this, path](QNetworkReply *r) {
            if (_arrived || (path && r->url().path() != QLatin1String(path)))
                return;
            _arrived = true;
            _clock.emplace();
        });
    }
    ~ArrivalClock() { QObject::disconnect(_connection); }
    // The reply arrived: its time starts here.
    void arriveNow()
    {
        _arrived = true;
        _clock.emplace();
    }
    bool arrived() const { return _arrived; }
    const Clock &clock() const { return *_clock; }

private:
    QMetaObject::Connection _connection;
    bool _arrived = false;
    std::optional<Clock> _clock;
};

// The end of the first frame that painted a page: the window's update
// request is run from here so that its end can be timed, and it counts once
// the page got its paint.
class FirstFrameClock : public QObject {
public:
    FirstFrameClock(QWidget *window, const Clock &click) : _window(window), _click(click) { window->installEventFilter(this); }
    ~FirstFrameClock() override
    {
        if (_window)
            _window->removeEventFilter(this);
        if (_page)
            _page->removeEventFilter(this);
    }
    void watch(QWidget *page)
    {
        _page = page;
        page->installEventFilter(this);
    }
    bool done() const { return _done; }
    double wallMs() const { return _wallMs; }
    double cpuMs() const { return _cpuMs; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == _page && event->type() == QEvent::Paint) {
            _pagePainted = true;
            return false;
        }
        if (watched != _window || event->type() != QEvent::UpdateRequest || _inFrame || _done || !_page)
            return false;
        _inFrame = true;
        QCoreApplication::sendEvent(watched, event);
        _inFrame = false;
        if (_pagePainted) {
            _done = true;
            _wallMs = _click.wallMs();
            _cpuMs = _click.cpu();
        }
        return true;
    }

private:
    QPointer<QWidget> _window;
    QPointer<QWidget> _page;
    const Clock &_click;
    bool _inFrame = false;
    bool _pagePainted = false;
    bool _done = false;
    double _wallMs = 0;
    double _cpuMs = 0;
};

// The page as the shell puts it in its content navigator: the screen in a
// resizable scroll area.
QScrollArea *shellPage(QWidget *screen)
{
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(screen);
    return scroll;
}

// One screen with n records on show in a 1366 × 768 window, opened through the
// shell's content navigator as a click on the sidebar opens it.
struct Session {
    std::unique_ptr<QWidget> window;
    ContentNavigator *navigator = nullptr;
    QWidget *host = nullptr; // what the navigator holds: the screen, or its scroll area
    QWidget *screen = nullptr;
    double openMs = 0;     // from the click to the settled frame with n records
    double openCpuMs = 0;  // of it, the terminal's CPU time
    double replyMs = 0;    // from the list reply's arrival to the same frame
    double replyCpuMs = 0; // of it, the terminal's CPU time
    double frameMs = 0;    // from the click to the end of the first frame that painted the page
    double frameCpuMs = 0; // of it, the terminal's CPU time
    double rssMb = 0;

    Session(const ListScreen &s, int n)
    {
        // Every screen's lists emptied, not only this one's: a screen that
        // also reads another's list (the floor reads bookings and tickets)
        // is measured with n records of its own and nothing left over.
        for (const ListScreen &other : screens())
            other.clear();
        if (s.script)
            s.script(n);
        window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        navigator = new ContentNavigator;
        layout->addWidget(navigator);
        navigator->push(new QWidget, QStringLiteral("Dinevo"));
        window->resize(1366, 768);
        window->show();
        drain();
        if (s.fill) {
            // The records the screen is given are made before the click.
            runningOrders(n, false);
            runningOrders(n, true);
        }
        const long rssBefore = rssKb();
        ArrivalClock reply(s.script ? s.listPath : nullptr);
        // The click: the page is built, put in the navigator and loads.
        Clock click;
        FirstFrameClock frame(window.get(), click);
        screen = s.make();
        host = s.bare ? screen : shellPage(screen);
        frame.watch(screen);
        navigator->pushReplacement(host, QString::fromLatin1(s.name));
        if (s.fill) {
            // What the screen shows is in the controller already.
            reply.arriveNow();
            s.fill(screen, n);
        }
        runUntil([&] { return reply.arrived() && s.shown(screen, n); });
        drain();
        openMs = click.wallMs();
        openCpuMs = click.cpu();
        if (frame.done()) {
            frameMs = frame.wallMs();
            frameCpuMs = frame.cpuMs();
        }
        if (reply.arrived()) {
            replyMs = reply.clock().wallMs();
            replyCpuMs = reply.clock().cpu();
        }
        rssMb = (rssKb() - rssBefore) / 1024.0;
    }
    ~Session()
    {
        window.reset();
        drain();
    }
};

// Medians for the closing table: screen → count → measure → milliseconds.
QMap<QString, QMap<int, QMap<QString, double>>> &results()
{
    static QMap<QString, QMap<int, QMap<QString, double>>> table;
    return table;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// RSS growth, measured in a fresh process: the screen shown once empty (fonts,
// pictures, style: what any first screen costs), then with n records.
double rssGrowthMb(const ListScreen &s, int n)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--rss=%1:%2").arg(QString::fromLatin1(s.name)).arg(n)});
    if (!child.waitForFinished(300000))
        return -1;
    const QList<QByteArray> lines = child.readAllStandardOutput().trimmed().split('\n');
    return lines.isEmpty() ? -1 : lines.last().toDouble();
}

int measureRss(const QString &which)
{
    const QStringList parts = which.split(QLatin1Char(':'));
    for (const ListScreen &s : screens()) {
        if (QString::fromLatin1(s.name) != parts.value(0))
            continue;
        { Session warm(s, 0); }
        const Session session(s, parts.value(1).toInt());
        std::printf("%.1f\n", session.rssMb);
        return 0;
    }
    return 1;
}

void record(const ListScreen &s, int n, const QString &measure, double value)
{
    results()[QString::fromLatin1(s.name)][n][measure] = value;
}

void Open(benchmark::State &state, const ListScreen &s)
{
    const int n = int(state.range(0));
    std::vector<double> times, cpu, afterReply, afterReplyCpu, frame, frameCpu;
    for (auto _ : state) {
        Session session(s, n);
        state.SetIterationTime(session.openMs / 1000);
        times.push_back(session.openMs);
        cpu.push_back(session.openCpuMs);
        afterReply.push_back(session.replyMs);
        afterReplyCpu.push_back(session.replyCpuMs);
        frame.push_back(session.frameMs);
        frameCpu.push_back(session.frameCpuMs);
    }
    const double rss = rssGrowthMb(s, n);
    state.counters["rss_mb"] = rss;
    state.counters["cpu_ms"] = median(cpu);
    state.counters["after_reply_ms"] = median(afterReply);
    state.counters["after_reply_cpu_ms"] = median(afterReplyCpu);
    state.counters["first_frame_cpu_ms"] = median(frameCpu);
    record(s, n, QStringLiteral("open"), median(times));
    record(s, n, QStringLiteral("openCpu"), median(cpu));
    record(s, n, QStringLiteral("reply"), median(afterReply));
    record(s, n, QStringLiteral("replyCpu"), median(afterReplyCpu));
    record(s, n, QStringLiteral("frame"), median(frame));
    record(s, n, QStringLiteral("frameCpu"), median(frameCpu));
    record(s, n, QStringLiteral("rss"), rss);
}

// The list's reply read into the controller with no screen: what the
// opening's part after the reply spends on reading, not on building.
void Read(benchmark::State &state, const ListScreen &s)
{
    const int n = int(state.range(0));
    const Load *load = loadOf(s.name);
    std::vector<double> times, cpu;
    for (auto _ : state) {
        for (const ListScreen &other : screens())
            other.clear();
        s.script(n);
        drain();
        ArrivalClock reply(s.listPath);
        bool done = false;
        QCoro::Task<void> task = runLoad(load, &done);
        runUntil([&] { return done; });
        drain();
        const double wall = reply.arrived() ? reply.clock().wallMs() : 0;
        state.SetIterationTime(wall / 1000);
        times.push_back(wall);
        cpu.push_back(reply.arrived() ? reply.clock().cpu() : 0);
    }
    state.counters["cpu_ms"] = median(cpu);
    record(s, n, QStringLiteral("read"), median(times));
    record(s, n, QStringLiteral("readCpu"), median(cpu));
}

// A page the navigator kept, shown again as the shell shows it (switched to,
// then its revisit: filters cleared, its list loaded again). The switch is
// measured to the first frame with the list's reply held back; the reload
// from the reply's release to the settled frame.
void Return(benchmark::State &state, const ListScreen &s)
{
    const int n = int(state.range(0));
    Session session(s, n);
    if (!hasPageRevisit(session.host)) {
        // The shell builds this page anew on every visit: its return is an opening.
        state.SkipWithError("not kept");
        return;
    }
    std::vector<double> times, cpu, reloads, reloadsCpu;
    const QString path = QString::fromLatin1(s.listPath ? s.listPath : "");
    for (auto _ : state) {
        session.navigator->keep(QStringLiteral("page"), session.host);
        session.navigator->pushReplacement(new QWidget, QStringLiteral("Elsewhere"));
        drain();
        std::optional<test::HeldReplies> held;
        if (!path.isEmpty())
            held.emplace(env().backend.hold("GET", path));
        Clock back;
        session.navigator->pushReplacement(session.host, QString::fromLatin1(s.name));
        revisitPage(session.host);
        drain();
        const double wall = back.wallMs();
        const double used = back.cpu();
        state.SetIterationTime(wall / 1000);
        times.push_back(wall);
        cpu.push_back(used);
        if (held) {
            held->waitForRequest();
            Clock reload;
            held->release();
            held.reset();
            // The reload is in once no reply is under way and the list shows again.
            runUntil([&] { return test::networkIdle() && s.shown(session.screen, n); });
            test::settle();
            drain();
            reloads.push_back(reload.wallMs());
            reloadsCpu.push_back(reload.cpu());
        }
    }
    record(s, n, QStringLiteral("return"), median(times));
    record(s, n, QStringLiteral("returnCpu"), median(cpu));
    if (!reloads.empty()) {
        record(s, n, QStringLiteral("reload"), median(reloads));
        record(s, n, QStringLiteral("reloadCpu"), median(reloadsCpu));
    }
}

void Change(benchmark::State &state, const ListScreen &s)
{
    const int n = int(state.range(0));
    Session session(s, n);
    if (s.ready) {
        s.ready(session.screen);
        drain();
    }
    std::vector<double> times, cpu;
    int round = 0;
    for (auto _ : state) {
        Clock clock;
        s.changeOne(session.screen, ++round);
        drain();
        state.SetIterationTime(clock.wallMs() / 1000);
        times.push_back(clock.wallMs());
        cpu.push_back(clock.cpu());
    }
    record(s, n, QStringLiteral("change"), median(times));
    record(s, n, QStringLiteral("changeCpu"), median(cpu));
}

void Search(benchmark::State &state, const ListScreen &s)
{
    const int n = int(state.range(0));
    Session session(s, n);
    if (s.ready) {
        s.ready(session.screen);
        drain();
    }
    QLineEdit *field = s.search(session.screen);
    std::vector<double> times, cpu;
    for (auto _ : state) {
        Clock clock;
        field->insert(QStringLiteral("7")); // the first keystroke: from every record to a few
        drain();
        state.SetIterationTime(clock.wallMs() / 1000);
        times.push_back(clock.wallMs());
        cpu.push_back(clock.cpu());
        state.PauseTiming();
        field->clear();
        drain();
        state.ResumeTiming();
    }
    record(s, n, QStringLiteral("search"), median(times));
    record(s, n, QStringLiteral("searchCpu"), median(cpu));
}

void Scroll(benchmark::State &state, const ListScreen &s)
{
    const int n = int(state.range(0));
    Session session(s, n);
    if (s.ready) {
        s.ready(session.screen);
        drain();
    }
    // The host's scroll bar, or for a screen that scrolls itself, its own
    // longest one.
    auto *hostArea = qobject_cast<QScrollArea *>(session.host);
    QScrollBar *bar = hostArea ? hostArea->verticalScrollBar() : nullptr;
    for (auto *area : session.screen->findChildren<QScrollArea *>())
        if (!bar || area->verticalScrollBar()->maximum() > bar->maximum())
            bar = area->verticalScrollBar();
    std::vector<double> times, cpu;
    double slowest = 0;
    double slowestCpu = 0;
    for (auto _ : state) {
        if (bar->value() >= bar->maximum())
            bar->setValue(0);
        drain();
        Clock clock;
        bar->setValue(bar->value() + kScrollStep);
        drain();
        const double ms = clock.wallMs();
        state.SetIterationTime(ms / 1000);
        times.push_back(ms);
        cpu.push_back(clock.cpu());
        slowest = std::max(slowest, ms);
        slowestCpu = std::max(slowestCpu, cpu.back());
    }
    state.counters["max_ms"] = slowest;
    record(s, n, QStringLiteral("scroll"), median(times));
    record(s, n, QStringLiteral("scrollMax"), slowest);
    record(s, n, QStringLiteral("scrollCpu"), median(cpu));
    record(s, n, QStringLiteral("scrollMaxCpu"), slowestCpu);
}

void registerAll()
{
    for (const ListScreen &s : screens()) {
        const std::string name = s.name;
        auto add = [&](const char *measure, void (*fn)(benchmark::State &, const ListScreen &), int iterations) {
            auto *b = benchmark::RegisterBenchmark((std::string(measure) + "/" + name).c_str(), fn, s);
            for (int n : counts())
                b->Arg(n);
            b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(::iterations(iterations));
        };
        add("Open", &Open, 3);
        if (s.script && loadOf(s.name))
            add("Read", &Read, 3);
        if (s.script && s.listPath)
            add("Return", &Return, 3);
        if (s.changeOne)
            add("Change", &Change, 20);
        if (s.search)
            add("Search", &Search, 10);
        add("Scroll", &Scroll, 60);
    }
}

QString cell(const QMap<QString, double> &row, const QString &key, int decimals = 1)
{
    return row.contains(key) ? QString::number(row.value(key), 'f', decimals) : QStringLiteral("—");
}

// "wall / CPU" of one measure.
QString pair(const QMap<QString, double> &row, const QString &key)
{
    if (!row.contains(key) && !row.contains(key + QStringLiteral("Cpu")))
        return QStringLiteral("—");
    return cell(row, key) + QStringLiteral(" / ") + cell(row, key + QStringLiteral("Cpu"));
}

void printTable()
{
    // Every time as "wall / CPU" in ms; building is the CPU after the reply
    // less the CPU of reading it.
    std::printf("\n| screen | records | open from click | first frame | of it after the reply | reading the reply | building (CPU) | "
                "return to first frame | reload after return | change one | search key | scroll step median | "
                "scroll step max | RSS growth (MB) |\n"
                "|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    for (auto screen = results().cbegin(); screen != results().cend(); ++screen) {
        for (auto count = screen.value().cbegin(); count != screen.value().cend(); ++count) {
            const auto &row = count.value();
            QString building = QStringLiteral("—");
            if (row.contains(QStringLiteral("replyCpu")))
                building = QString::number(row.value(QStringLiteral("replyCpu")) - row.value(QStringLiteral("readCpu")),
                                           'f', 1);
            std::printf("| %s | %d | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s |\n",
                        qPrintable(screen.key()), count.key(), qPrintable(pair(row, QStringLiteral("open"))),
                        qPrintable(pair(row, QStringLiteral("frame"))),
                        qPrintable(pair(row, QStringLiteral("reply"))), qPrintable(pair(row, QStringLiteral("read"))),
                        qPrintable(building), qPrintable(pair(row, QStringLiteral("return"))),
                        qPrintable(pair(row, QStringLiteral("reload"))), qPrintable(pair(row, QStringLiteral("change"))),
                        qPrintable(pair(row, QStringLiteral("search"))), qPrintable(pair(row, QStringLiteral("scroll"))),
                        qPrintable(pair(row, QStringLiteral("scrollMax"))), qPrintable(cell(row, QStringLiteral("rss"))));
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Theme::applyApplicationTheme(&app);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type >= QtWarningMsg && !message.contains(QStringLiteral("RESTAURANT")))
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });
    env();
    for (int i = 1; i < argc; ++i)
        if (QByteArray(argv[i]).startsWith("--rss="))
            return measureRss(QString::fromLatin1(argv[i] + 6));
    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printTable();
    return 0;
}
