// The demo backend's live-service routes: the dashboard, the POS catalogue
// (menus, items with variations and modifiers, categories, tables, order
// types, delivery platforms, taxes, waiters, phone codes, customers), the next
// order number, POS orders (create, add to, pay, ongoing, details, UPI QR),
// KOTs and their status, the order register, tables and areas.
//
// Everything lives in the store's memory for the run: an order posted here
// shows up in the order list, the KOT list, its table and the dashboard.
// Collections the seed document does not carry are filled with a sample menu
// and floor the first time a route needs them.

#include "demo_book.h"
#include "demo_input.h"
#include "demo_server.h"
#include "demo_store.h"

#include <QBuffer>
#include <QDateTime>
#include <QImage>
#include <QLocale>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QUuid>

#include <qrencode.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace dinevo::demo {

namespace {

// ---- small JSON helpers ------------------------------------------------------------

std::string s(const QString &text)
{
    return text.toStdString();
}

// A string comes back bare, null comes back empty, and other values come back as their JSON text,
// so the number 5 reads "5" and true reads "true". That lets callers compare a stored numeric id
// with text from a query string without caring which type the record holds.
QString textOf(const Json &value)
{
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    if (value.is_null())
        return {};
    return QString::fromStdString(value.dump());
}

// Absent keys, null values and empty strings all read as an empty QString, and so does a key asked
// of something that is not an object. Callers that must tell "not there" from "empty" have to ask
// contains() themselves.
QString field(const Json &object, const char *key)
{
    if (!object.is_object() || !object.contains(key))
        return {};
    return textOf(object[key]);
}

// Numbers held as text are accepted: "12.5" gives 12.5. A null, an empty or wordy text, and a text
// such as "nan" give the fallback, so sums built from this do not pick up a value that is not
// finite from a text field.
double number(const Json &object, const char *key, double fallback = 0)
{
    if (!object.is_object() || !object.contains(key))
        return fallback;
    const Json &v = object[key];
    if (v.is_number())
        return v.get<double>();
    bool ok = false;
    const double parsed = textOf(v).trimmed().toDouble(&ok);
    return ok && std::isfinite(parsed) ? parsed : fallback;
}

// A fractional number is cut towards zero, so 2.9 gives 2, but text must be a whole number: "12"
// gives 12 while "12.5" gives the fallback. A boolean true also gives the fallback, so flags
// tested with this, such as "is_paid", have to be stored as 0 and 1.
qint64 integer(const Json &object, const char *key, qint64 fallback = 0)
{
    if (!object.is_object() || !object.contains(key))
        return fallback;
    const Json &v = object[key];
    if (v.is_number_integer())
        return v.get<qint64>();
    if (v.is_number())
        return qint64(v.get<double>());
    bool ok = false;
    const qint64 parsed = textOf(v).trimmed().toLongLong(&ok);
    return ok ? parsed : fallback;
}

double money(double value)
{
    return book::money(value);
}

QString rupees(double value)
{
    return QStringLiteral("₹") + QLocale(QLocale::English, QLocale::India).toString(money(value), 'f', 2);
}

QString nowText()
{
    return book::nowText();
}

// Accepts ISO text and the plain "yyyy-MM-dd HH:mm:ss" form. ISO text may carry an offset or a Z,
// in which case the result is not in local time, so callers convert with toLocalTime() before
// taking a date or an hour. Text that fits neither form gives an invalid QDateTime, which callers
// test for.
QDateTime parseLocal(const QString &text)
{
    QDateTime parsed = QDateTime::fromString(text, Qt::ISODate);
    if (!parsed.isValid())
        parsed = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return parsed;
}

bool isToday(const QString &dateTime)
{
    const QDateTime parsed = parseLocal(dateTime);
    return parsed.isValid() && parsed.toLocalTime().date() == QDate::currentDate();
}

// Twelve-hour clock in English whatever the machine's locale: 14:05 shows as "02:05 PM". Text that
// cannot be parsed gives an empty string instead of a made-up time.
QString timeText(const QString &dateTime)
{
    const QDateTime parsed = parseLocal(dateTime);
    return parsed.isValid() ? QLocale(QLocale::English).toString(parsed.toLocalTime(), QStringLiteral("hh:mm AP"))
                            : QString();
}

// The branch of the session being served: records that carry a "branch_id"
// are seen only from their own branch, and new records join it.
qint64 currentBranch = 0;
// The "Host" the current request came to ("127.0.0.1:8765"): links in replies point back at it.
QString currentHost = QStringLiteral("127.0.0.1:8765");

// With no branch set (0) everything is visible, and a record without a "branch_id" is shared by
// the branches. A "branch_id" that is present but null reads as 0, so a session with a branch does
// not see that record.
bool visible(const Json &element)
{
    return currentBranch <= 0 || !element.is_object() || !element.contains("branch_id")
           || integer(element, "branch_id") == currentBranch;
}

// Outside a branch nothing is stamped, which leaves the record without a "branch_id" and therefore
// visible to every branch.
void joinBranch(Json &element)
{
    if (currentBranch > 0)
        element["branch_id"] = currentBranch;
}

Json visibleOnly(const Json &list)
{
    Json out = Json::array();
    for (const Json &element : list)
        if (visible(element))
            out.push_back(element);
    return out;
}

// The body's keys are copied after "status" is set, so a body that carried its own "status" would
// replace the true written here. Routes built on this helper put their data under other names.
DemoResponse ok(Json body)
{
    Json out = Json::object();
    out["status"] = true;
    for (auto &[key, value] : body.items())
        out[key] = value;
    return DemoResponse::json(std::move(out));
}

// ---- the sample restaurant, for collections the seed does not carry ------------------

Json sampleMenuItems()
{
    // The ids here are used by the other sample collections: categories 1 to 5, menus 1 and 2,
    // taxes 1 and 2. Paneer Tikka has price 0 and two variations, which makes unitPrice fall back
    // to the lesser one, 180. Chicken Biryani has a price by order type, 260 for Dine In and 280
    // for Delivery.
    return Json::parse(R"([
      {"id": 1, "item_name": "Masala Dosa", "description": "Crisp rice crepe with potato masala", "price": 120,
       "type": "veg", "item_category_id": 1, "menu_id": 1, "is_available": 1, "preparation_time": 12,
       "variations": [], "modifier_groups": [
         {"id": 1, "title": "Extras", "options": [{"id": 1, "name": "Extra chutney", "price": 10},
                                                  {"id": 2, "name": "Ghee roast", "price": 25}]}],
       "order_type_prices": [], "taxes": [{"tax_id": 1}, {"tax_id": 2}]},
      {"id": 2, "item_name": "Idli Vada", "description": "Two idlis and a vada", "price": 90, "type": "veg",
       "item_category_id": 1, "menu_id": 1, "is_available": 1, "preparation_time": 8,
       "variations": [], "modifier_groups": [], "order_type_prices": [], "taxes": [{"tax_id": 1}, {"tax_id": 2}]},
      {"id": 3, "item_name": "Paneer Tikka", "description": "Char-grilled cottage cheese", "price": 0,
       "type": "veg", "item_category_id": 2, "menu_id": 1, "is_available": 1, "preparation_time": 18,
       "variations": [{"id": 1, "variation": "Half", "price": 180}, {"id": 2, "variation": "Full", "price": 320}],
       "modifier_groups": [], "order_type_prices": [], "taxes": [{"tax_id": 1}, {"tax_id": 2}]},
      {"id": 4, "item_name": "Chicken Biryani", "description": "Hyderabadi dum biryani", "price": 260,
       "type": "non-veg", "item_category_id": 3, "menu_id": 1, "is_available": 1, "preparation_time": 25,
       "variations": [], "modifier_groups": [
         {"id": 2, "title": "Sides", "options": [{"id": 3, "name": "Raita", "price": 30},
                                                 {"id": 4, "name": "Salan", "price": 40}]}],
       "order_type_prices": [{"order_type_id": 1, "order_type_name": "Dine In", "price": 260},
                             {"order_type_id": 3, "order_type_name": "Delivery", "price": 280}],
       "taxes": [{"tax_id": 1}, {"tax_id": 2}]},
      {"id": 5, "item_name": "Egg Curry", "description": "Boiled eggs in onion gravy", "price": 150, "type": "egg",
       "item_category_id": 3, "menu_id": 1, "is_available": 1, "preparation_time": 15,
       "variations": [], "modifier_groups": [], "order_type_prices": [], "taxes": [{"tax_id": 1}, {"tax_id": 2}]},
      {"id": 6, "item_name": "Filter Coffee", "description": "South Indian filter coffee", "price": 40,
       "type": "drink", "item_category_id": 4, "menu_id": 2, "is_available": 1, "preparation_time": 5,
       "variations": [{"id": 3, "variation": "Regular", "price": 40}, {"id": 4, "variation": "Large", "price": 60}],
       "modifier_groups": [], "order_type_prices": [], "taxes": []},
      {"id": 7, "item_name": "Fresh Lime Soda", "description": "Sweet or salted", "price": 60, "type": "drink",
       "item_category_id": 4, "menu_id": 2, "is_available": 1, "preparation_time": 5,
       "variations": [], "modifier_groups": [], "order_type_prices": [], "taxes": []},
      {"id": 8, "item_name": "Gulab Jamun", "description": "Two pieces, warm", "price": 70, "type": "veg",
       "item_category_id": 5, "menu_id": 1, "is_available": 0, "preparation_time": 3,
       "variations": [], "modifier_groups": [], "order_type_prices": [], "taxes": [{"tax_id": 1}, {"tax_id": 2}]}
    ])");
}

// Fills gaps and nothing else: a collection that is already an array is left as it is, so running
// this again changes nothing. The sample sets refer to one another by id (tables to areas, items
// to categories, modifier groups to items), so an id changed in one has to be changed in the
// others.
void ensureSeed(DemoStore &store)
{
    Json &d = store.data;
    const auto fill = [&](const char *key, const char *text) {
        // An empty array counts as present and stays empty. Only an absent key or a value that is
        // not an array is replaced by the sample.
        if (!d.contains(key) || !d[key].is_array())
            d[key] = Json::parse(text);
    };
    fill("menus", R"([{"id": 1, "menu_name": "All Day", "sort_order": 1},
                      {"id": 2, "menu_name": "Beverages", "sort_order": 2}])");
    fill("item_categories", R"([{"id": 1, "category_name": "South Indian"}, {"id": 2, "category_name": "Starters"},
                                {"id": 3, "category_name": "Mains"}, {"id": 4, "category_name": "Beverages"},
                                {"id": 5, "category_name": "Desserts"}])");
    if (!d.contains("menu_items") || !d["menu_items"].is_array())
        d["menu_items"] = sampleMenuItems();
    fill("order_types", R"([{"id": 1, "slug": "dine_in", "order_type_name": "Dine In", "type": "dine_in"},
                            {"id": 2, "slug": "takeaway", "order_type_name": "Takeaway", "type": "takeaway"},
                            {"id": 3, "slug": "delivery", "order_type_name": "Delivery", "type": "delivery"}])");
    fill("delivery_platforms", R"([{"id": 1, "name": "Own Delivery", "slug": "own", "delivery_fee": 30,
                                    "commission_rate": 0, "is_default": 1, "is_active": 1},
                                   {"id": 2, "name": "FoodRunner", "slug": "foodrunner", "delivery_fee": 0,
                                    "commission_rate": 18, "is_default": 0, "is_active": 1}])");
    fill("taxes", R"([{"id": 1, "tax_name": "CGST", "tax_percent": 2.5}, {"id": 2, "tax_name": "SGST", "tax_percent": 2.5}])");
    if (!d.contains("waiters") || !d["waiters"].is_array()) {
        // The seeded staff who wait tables, else two sample waiters.
        Json waiters = Json::array();
        // The role is matched by the word "waiter" anywhere in its name, in any case, so "Head
        // Waiter" counts. Roles that are not strings are passed over.
        for (const Json &user : d.value("users", Json::array()))
            for (const Json &role : user.value("roles", Json::array()))
                if (role.is_string() && QString::fromStdString(role.get<std::string>()).contains(QLatin1String("waiter"), Qt::CaseInsensitive))
                    waiters.push_back({{"id", user.value("id", Json(0))}, {"name", user.value("name", Json(""))}});
        d["waiters"] = waiters.empty() ? Json::parse(R"([{"id": 1, "name": "Ravi"}, {"id": 2, "name": "Meena"}])")
                                       : waiters;
    }
    // Modifier groups offered with items that carry none of their own.
    fill("modifier_groups", R"([{"id": 11, "title": "Extras", "menu_item_ids": [1, 4, 6],
                                 "options": [{"id": 21, "name": "Extra cheese", "price": 30},
                                             {"id": 22, "name": "Less spicy", "price": 0}]},
                                {"id": 12, "title": "Add-ons", "menu_item_ids": [2, 5],
                                 "options": [{"id": 23, "name": "Extra gravy", "price": 40},
                                             {"id": 24, "name": "Onion salad", "price": 20}]}])");
    fill("phone_codes", R"([91, 1, 44, 971])");
    fill("customers", R"([{"id": 1, "name": "Asha Menon", "phone": "9876543210", "phone_code": "91",
                           "email": "asha@example.com", "delivery_address": "12 MG Road"},
                          {"id": 2, "name": "Vikram Rao", "phone": "9123456780", "phone_code": "91"}])");
    fill("areas", R"([{"id": 1, "area_name": "Main Dining", "description": "Ground floor", "status": "active"},
                      {"id": 2, "area_name": "Terrace", "description": "Open air", "status": "active"}])");
    fill("tables", R"([{"id": 1, "table_code": "T1", "area_id": 1, "seating_capacity": 4, "status": "active",
                        "available_status": "available", "hash": "t1demo"},
                       {"id": 2, "table_code": "T2", "area_id": 1, "seating_capacity": 2, "status": "active",
                        "available_status": "available", "hash": "t2demo"},
                       {"id": 3, "table_code": "T3", "area_id": 1, "seating_capacity": 6, "status": "active",
                        "available_status": "available", "hash": "t3demo"},
                       {"id": 4, "table_code": "R1", "area_id": 2, "seating_capacity": 4, "status": "active",
                        "available_status": "available", "hash": "r1demo"}])");
    fill("cancel_reasons", R"([{"id": 1, "reason": "Customer changed mind"}, {"id": 2, "reason": "Item unavailable"},
                               {"id": 3, "reason": "Kitchen delay"}])");
    store.collection("orders");
    store.collection("kots");
    store.collection("payments");
    store.collection("gone_orders");
}

// ---- catalogue -------------------------------------------------------------------

// The table's area by its id (so a renamed area renames its tables), else
// the name stored with the table.
QString areaName(DemoStore &store, const Json &table)
{
    if (const Json *area = store.find("areas", integer(table, "area_id")))
        return field(*area, "area_name");
    if (table.contains("area_name") && table["area_name"].is_string())
        return field(table, "area_name");
    // Last resort for a table whose area id matches nothing and which stores no area name of its
    // own, such as one created without an area.
    return QStringLiteral("Main Dining");
}

QString categoryName(DemoStore &store, const Json &item)
{
    if (const Json *category = store.find("item_categories", integer(item, "item_category_id")))
        return field(*category, "category_name");
    return {};
}

// Works on a copy, so what is added here reaches the reply and not the stored menu. Fields the
// item already has win over the derived ones. addOnsOf reads its options through this same method,
// so the add-ons shown with a dish are the add-ons an order may name.
Json itemJson(DemoStore &store, const Json &item)
{
    Json out = item;
    // A picture uploaded with the item is served by the demo backend.
    if (!out.contains("item_photo_url") && item.contains("image") && item["image"].is_string()
        && !item["image"].get<std::string>().empty())
        out["item_photo_url"] = s(QStringLiteral("/user-uploads/item/") + field(item, "image"));
    if (!out.contains("category_name"))
        out["category_name"] = s(categoryName(store, item));
    // The shared groups are a fallback, not an addition: an item with a group of its own gets none
    // of them. In the sample menu, Filter Coffee (id 6) receives the shared group 11, while Masala
    // Dosa (id 1) is listed in group 11 too but keeps just its own "Extras".
    if (!out.contains("modifier_groups") || !out["modifier_groups"].is_array() || out["modifier_groups"].empty()) {
        Json groups = Json::array();
        for (const Json &group : store.collection("modifier_groups"))
            for (const Json &id : group.value("menu_item_ids", Json::array()))
                if (id == item.value("id", Json()))
                    groups.push_back({{"id", group.value("id", Json(0))}, {"title", group.value("title", Json(""))},
                                      {"options", group.value("options", Json::array())}});
        out["modifier_groups"] = std::move(groups);
    }
    return out;
}

// The menu id is compared as text, so the query value "2" matches an item whose "menu_id" is the
// number 2. An empty id means the items of every menu the branch can see.
Json itemsForMenu(DemoStore &store, const QString &menuId)
{
    Json out = Json::array();
    for (const Json &item : store.collection("menu_items")) {
        if (!menuId.isEmpty() && field(item, "menu_id") != menuId)
            continue;
        // An item is hidden when its menu exists and belongs to another branch. An item whose menu
        // id matches no record is still listed.
        if (const Json *menu = store.find("menus", integer(item, "menu_id")); menu && !visible(*menu))
            continue;
        out.push_back(itemJson(store, item));
    }
    return out;
}

// ---- orders and KOTs ----------------------------------------------------------------

QString formattedNumber(qint64 number)
{
    // Pads to at least four digits and never cuts: 44 gives ORD-0044 and 12345 gives ORD-12345.
    return QStringLiteral("ORD-%1").arg(number, 4, 10, QLatin1Char('0'));
}

// The largest order number the store holds (a seed's orders included).
qint64 largestOrderNumber(DemoStore &store)
{
    // Gives 0 for an empty order book. The result is handed to the store's "order_number" counter
    // as the number to stay above, both when a number is taken in submitOrder and when the next
    // one is merely shown.
    qint64 highest = 0;
    for (const Json &order : store.collection("orders"))
        highest = std::max(highest, integer(order, "order_number"));
    return highest;
}

// 0 stands for a request without a session. It is what the cancellation stamps record as the user
// in that case.
qint64 sessionUserId(const DemoRequest &req)
{
    return req.session ? req.session->userId : 0;
}

// A record taken by id is one of the session's branch, else it is not found.
Json *findOrder(DemoStore &store, qint64 id)
{
    // The pointer leads into the store's own array, so writing through it changes the stored
    // order. It must not be used after an order has been added or erased, because that can move
    // the elements; look the order up again instead.
    Json *order = store.find("orders", id);
    return order && visible(*order) ? order : nullptr;
}

Json *findTable(DemoStore &store, qint64 id)
{
    Json *table = store.find("tables", id);
    return table && visible(*table) ? table : nullptr;
}

// As with orders, the pointer is into the stored array: makeKot appends to "kots", so a pointer
// taken before such a call must be fetched again after it.
Json *findKot(DemoStore &store, qint64 id)
{
    Json *kot = store.find("kots", id);
    return kot && visible(*kot) ? kot : nullptr;
}

using book::isRunning;

// ---- an order's life -----------------------------------------------------------------
//
// draft -> running (KOT or billed) -> paid, or -> on Due -> paid; cancelled; gone
// (merged into another order, or deleted). Every request that acts on an order
// asks here first whether the order's state takes it.

enum class Road {
    addition,     // lines added to a placed order
    status,       // the order's status set (a kitchen word, or cancelled)
    ticket,       // one of its tickets moved on in the kitchen
    ticketCancel, // a ticket, or one of its lines, cancelled
    payment,      // a payment, or the bill put on Due
};

// What became of an order that is no longer in the book ("was merged into
// ORD-0044", "was deleted"), by id; kept so a late request on it is told.
void rememberGone(DemoStore &store, const Json &order, const QString &fate)
{
    // Both callers run this before they erase the order, since the fields are copied from it. The
    // branch goes along so that refuseOnOrder can hide the fate of another branch's order. Only
    // these few fields are kept; the lines and totals go with the order.
    Json record = Json::object();
    record["id"] = order.value("id", Json(0));
    record["formatted_order_number"] = order.value("formatted_order_number", Json(""));
    if (order.contains("branch_id"))
        record["branch_id"] = order["branch_id"];
    record["fate"] = s(fate);
    store.collection("gone_orders").push_back(std::move(record));
}

DemoResponse conflict(const QString &message)
{
    return DemoResponse::error(409, message);
}

// The refusal of a request on the order with this id (null when the book has
// none of the branch's), or nothing when its state takes the request.
std::optional<DemoResponse> refuseOnOrder(DemoStore &store, qint64 id, const Json *order, Road road)
{
    // The states are tested in a fixed order: not in the book, cancelled, draft, paid, on Due, and
    // what is left is a running order that takes every request. For a null order a refusal always
    // comes back, which callers rely on when they dereference the result straight away.
    if (!order) {
        // A merged or deleted order answers with what became of it, for example "ORD-0045 was
        // merged into ORD-0044". An id that was never there gets a 404, except for an addition,
        // which is told with a 409 to start a new order.
        for (const Json &gone : store.collection("gone_orders"))
            if (integer(gone, "id") == id && visible(gone))
                return conflict(QStringLiteral("%1 %2").arg(field(gone, "formatted_order_number"), field(gone, "fate")));
        if (road == Road::addition)
            return conflict(QStringLiteral("There is no order %1 to add to: start a new order").arg(id));
        return DemoResponse::error(404, QStringLiteral("Order not found"));
    }
    const QString number = field(*order, "formatted_order_number");
    // A cancelled order refuses every kind of request. The branches differ in the message and in
    // the code: 422 for a payment, 409 for the rest.
    if (book::isCancelled(*order)) {
        if (road == Road::ticketCancel || road == Road::ticket || road == Road::status)
            return conflict(QStringLiteral("%1 is cancelled").arg(number));
        if (road == Road::payment)
            return DemoResponse::error(422, QStringLiteral("The order is cancelled and cannot be paid"));
        return conflict(QStringLiteral("%1 is cancelled: start a new order").arg(number));
    }
    // A draft takes an addition and nothing else. submitOrder reads that as placing the draft: the
    // lines it holds are replaced by those in the body, not extended.
    if (book::isDraft(*order)) {
        if (road == Road::payment)
            return DemoResponse::error(422, QStringLiteral("A draft order cannot be paid"));
        if (road != Road::addition)
            return conflict(QStringLiteral("%1 is a draft").arg(number));
        return std::nullopt;
    }
    // Paid is asked before on Due because an order that once went on Due and was settled later can
    // answer yes to both, and the paid answer is the one that counts: a second payment must be
    // refused.
    if (book::isPaid(*order)) {
        switch (road) {
        case Road::addition: return conflict(QStringLiteral("%1 is paid: start a new order").arg(number));
        case Road::payment: return DemoResponse::error(422, QStringLiteral("Order is already paid"));
        case Road::ticketCancel: return conflict(QStringLiteral("%1 is paid: its tickets can no longer be cancelled").arg(number));
        case Road::status:
        case Road::ticket: return std::nullopt; // the kitchen still serves what was paid for
        }
    }
    // An order on Due is closed to new lines and to ticket cancellations, so its owed total no
    // longer moves, but it still takes the payment that settles it and the kitchen's progress.
    if (book::wentOnDue(*order)) {
        switch (road) {
        case Road::addition: return conflict(QStringLiteral("%1 is on Due: start a new order").arg(number));
        case Road::ticketCancel: return conflict(QStringLiteral("%1 is on Due: its tickets can no longer be cancelled").arg(number));
        case Road::payment:
        case Road::status:
        case Road::ticket: return std::nullopt;
        }
    }
    return std::nullopt;
}

// The running order on the table, other than `except`, or null.
const Json *runningOrderAt(DemoStore &store, qint64 tableId, qint64 except = 0)
{
    // Orders without a table read as table 0, so the guard keeps a takeaway from being taken for
    // the order on a missing table.
    if (tableId <= 0)
        return nullptr;
    // The loop runs to the end, so when several orders on the table are running the one stored
    // last is given.
    const Json *found = nullptr;
    for (const Json &order : store.collection("orders"))
        if (integer(order, "table_id") == tableId && integer(order, "id") != except && isRunning(order))
            found = &order;
    return found;
}

// An order needs at least one kitchen ticket to count here. One billed at the counter without a
// KOT has an empty "kot_ids" and is left out, even though it is unpaid. The POS order list uses
// this test for its "status=kot" filter.
bool isOngoing(const Json &order)
{
    const QString status = field(order, "status").toLower();
    return integer(order, "is_paid") != 1 && status != QLatin1String("cancelled") && status != QLatin1String("draft")
           && status != QLatin1String("paid") && !book::wentOnDue(order) && !order.value("kot_ids", Json::array()).empty();
}

// Matches on part of a lower-case slug, so "takeaway" and "pickup" both give Takeaway and
// "delivery" gives Delivery. Anything else, an empty slug included, is Dine In. The result is also
// the name under which unitPrice looks for a dish's price by order type.
QString orderTypeName(const QString &slug)
{
    if (slug.contains(QLatin1String("take")) || slug.contains(QLatin1String("pick")))
        return QStringLiteral("Takeaway");
    if (slug.contains(QLatin1String("deliv")))
        return QStringLiteral("Delivery");
    return QStringLiteral("Dine In");
}

// The order as the order readers take it.
Json orderJson(DemoStore &store, const Json &order)
{
    Json out = order;
    out.erase("kot_ids");
    QStringList kotNumbers;
    for (const Json &kotId : order.value("kot_ids", Json::array()))
        if (const Json *kot = store.find("kots", kotId.get<qint64>()))
            kotNumbers.append(field(*kot, "kot_number"));
    if (!kotNumbers.isEmpty())
        out["all_kot_numbers"] = s(QStringLiteral("KOT #") + kotNumbers.join(QStringLiteral(" / ")));
    // Counts the lines, not the units: a single line of four coffees gives 1.
    out["items_count"] = order.value("items", Json::array()).size();
    out["formatted_time"] = s(timeText(field(order, "date_time")));
    return out;
}

Json kotJson(DemoStore &store, const Json &kot)
{
    // The order's details are looked up at the time of reading, so a table or customer changed on
    // the order shows on its tickets at once. When the order has been deleted, or belongs to
    // another branch, the ticket is given without "order" and "order_number".
    Json out = kot;
    if (const Json *order = findOrder(store, integer(kot, "order_id"))) {
        Json brief = Json::object();
        // A short extract of the order for the kitchen's card. Its "order_number" is the formatted
        // one, ORD-0044, not the bare number that the order itself stores under that key.
        brief["id"] = (*order)["id"];
        brief["order_number"] = s(field(*order, "formatted_order_number"));
        brief["table_code"] = order->value("table_code", Json());
        brief["order_type"] = order->value("order_type", Json("dine_in"));
        brief["waiter_name"] = order->value("waiter_name", Json());
        brief["customer_name"] = order->value("customer_name", Json());
        brief["area_name"] = order->value("area_name", Json());
        out["order_number"] = brief["order_number"];
        out["order"] = std::move(brief);
    }
    out["formatted_time"] = s(timeText(field(kot, "created_at")));
    return out;
}

// A new id for an order or ticket line: one counter for both, above the lines the store holds.
qint64 nextLineId(DemoStore &store)
{
    // While orderLines and makeKot are numbering their lines, those lines are not in the store
    // yet, so the scan cannot see them. Ids within one request differ because the counter moves on
    // with each call; the scan keeps the counter above ids that came with a seed.
    qint64 highest = 0;
    for (const char *collection : {"orders", "kots"})
        for (const Json &record : store.collection(collection))
            for (const Json &line : record.value("items", Json::array()))
                highest = std::max(highest, integer(line, "id"));
    return store.next("order_lines", highest);
}

// One line of a POS order body, checked against the menu: a dish of the
// menu, one of its variations, its own add-ons, a quantity, what was sent.
struct LineRequest {
    // The dish and the variation point into the store's menu and are not copies. They hold for the
    // length of one request, during which the menu is not changed.
    const Json *dish = nullptr;
    const Json *variation = nullptr;
    Json modifiers = Json::array(); // the chosen add-on options
    qint64 quantity = 1;
    std::optional<double> price;    // the unit price sent
    QString note;
};

// The add-on options offered with a dish, by id.
QHash<qint64, Json> addOnsOf(DemoStore &store, const Json &dish)
{
    // Goes through itemJson so that shared groups count as the dish's own when it has none. If two
    // groups offered the same option id, the later one would be kept.
    QHash<qint64, Json> out;
    for (const Json &group : itemJson(store, dish).value("modifier_groups", Json::array()))
        for (const Json &option : group.value("options", Json::array()))
            out.insert(integer(option, "id"), option);
    return out;
}

// Reads "items": each line's dish (by "item_id", else "menu_item_id", else
// "id"), variation, add-ons, quantity, price and note. An unknown dish,
// variation or add-on, or a value that does not fit, refuses the body.
QList<LineRequest> readLines(DemoStore &store, const Fields &body)
{
    QList<LineRequest> out;
    const Json *items = body.list("items");
    // A body without "items" gives an empty list and no refusal here. submitOrder decides what
    // that means: a new order or a draft is turned down for having no line.
    if (!items)
        return out;
    for (qsizetype i = 0; i < qsizetype(items->size()); ++i) {
        const Fields f = body.element("items", (*items)[size_t(i)], i);
        // The key that was found is kept, because a refusal names it: a body that sends
        // "menu_item_id" gets the error on that field and not on one it never sent.
        const char *idKey = f.has("item_id") ? "item_id" : f.has("menu_item_id") ? "menu_item_id" : "id";
        const std::optional<qint64> dishId = f.id(idKey);
        LineRequest line;
        // The lines below use the dish without another null check, so the refusal here has to
        // leave the function. The same holds for the other refusals in this loop.
        line.dish = dishId ? store.find("menu_items", *dishId) : nullptr;
        if (!line.dish)
            f.refuse(idKey, QStringLiteral("The selected item is not on the menu."));
        // The variation is looked for among this dish's variations alone, so an id that belongs to
        // another dish is refused instead of billing a price from elsewhere on the menu.
        if (const std::optional<qint64> variationId = f.id("variant_id")) {
            if (const auto variations = line.dish->find("variations"); variations != line.dish->end() && variations->is_array())
                for (const Json &v : *variations)
                    if (integer(v, "id") == *variationId)
                        line.variation = &v;
            if (!line.variation)
                f.refuse("variant_id", QStringLiteral("The selected variation is not one of the item's."));
        }
        // Ids must be JSON integers: a text such as "3" is turned into 0 and refused unless an
        // option has the id 0. An id listed twice adds the option twice, and unitPrice then
        // charges it twice.
        if (const Json *wanted = f.list("modifier_ids")) {
            const QHash<qint64, Json> offered = addOnsOf(store, *line.dish);
            for (const Json &id : *wanted) {
                const qint64 optionId = id.is_number_integer() ? id.get<qint64>() : 0;
                if (!offered.contains(optionId))
                    f.refuse("modifier_ids", QStringLiteral("The selected add-on is not one of the item's."));
                line.modifiers.push_back(offered.value(optionId));
            }
        }
        // The quantity is a whole number from 1 up to the shared limit, and a line that gives none
        // counts as one unit. Zero and negative quantities are refused, so a line cannot lower the
        // bill.
        line.quantity = f.whole("quantity", 1, limits::quantity).value_or(1);
        line.price = f.amount("price");
        line.note = f.text("note", limits::text).value_or(QString());
        // The results of these two reads are dropped. They are made so that a name or total of the
        // wrong kind refuses the body; the stored name and amount come from the menu in
        // orderLines.
        f.text("name", limits::text);
        f.amount("total");
        out.append(std::move(line));
    }
    return out;
}

// A line's unit price by the menu, as the terminal's cart works it out: the
// variation's price, else the dish's price for the order type ("Dine In",
// "Takeaway" or "Pickup", "Delivery"), else its own price, else its least
// variation's; plus the chosen add-ons.
double unitPrice(const LineRequest &line, const QString &orderType)
{
    // A Chicken Biryani on a Delivery order with Raita comes to 280 + 30 = 310: the order type's
    // price replaces the dish's own 260 and the add-on goes on top. A Paneer Tikka sent without a
    // variation has price 0, so the lesser of 180 and 320 is taken.
    const Json &dish = *line.dish;
    double unit = 0;
    // A chosen variation settles the base price by itself. Prices by order type and the dish's own
    // price are not looked at then.
    if (line.variation) {
        unit = number(*line.variation, "price");
    } else {
        std::optional<double> typed;
        // For a takeaway the name "Pickup" is tried before "Takeaway", so when a dish has a price
        // under both names the Pickup price is used. The first price above zero wins; an entry
        // with price 0 is treated as not set.
        QStringList wanted = {orderType};
        if (orderType == QLatin1String("Takeaway"))
            wanted.prepend(QStringLiteral("Pickup"));
        for (const QString &name : std::as_const(wanted))
            for (const Json &entry : dish.value("order_type_prices", Json::array()))
                if (!typed && field(entry, "order_type_name").compare(name, Qt::CaseInsensitive) == 0
                    && number(entry, "price") > 0)
                    typed = number(entry, "price");
        if (typed) {
            unit = *typed;
        } else if (number(dish, "price") > 0) {
            unit = number(dish, "price");
        } else {
            // A unit of 0 means nothing has been found yet, so the first priced variation is taken
            // and later ones replace it only when they are cheaper. Variations priced 0 are
            // skipped, otherwise the dish would come out free.
            for (const Json &v : dish.value("variations", Json::array()))
                if (number(v, "price") > 0 && (unit <= 0 || number(v, "price") < unit))
                    unit = number(v, "price");
        }
    }
    for (const Json &option : line.modifiers)
        unit += number(option, "price");
    return unit;
}

// Builds the order lines of checked requests: names and prices are the menu's.
Json orderLines(DemoStore &store, const QList<LineRequest> &requests, const QString &orderType)
{
    // Gives one line per request in the same order. submitOrder depends on that when it compares
    // the price sent for line i with the line at index i.
    Json lines = Json::array();
    for (const LineRequest &request : requests) {
        const Json &dish = *request.dish;
        // The unit price is rounded before it is multiplied, so quantity times the shown price
        // equals the shown amount to the paisa.
        const double price = money(unitPrice(request, orderType));
        Json line = Json::object();
        line["id"] = nextLineId(store);
        line["menu_item_id"] = dish["id"];
        line["item_name"] = dish.value("item_name", Json(""));
        line["quantity"] = request.quantity;
        line["price"] = price;
        line["amount"] = money(price * double(request.quantity));
        // The seed may name a variation under one of three keys; the first that is not empty is
        // used. When none is filled the line carries no "variation_name" rather than an empty one.
        if (request.variation) {
            QString variation;
            for (const char *key : {"variation", "variation_name", "name"})
                if (variation.isEmpty())
                    variation = field(*request.variation, key);
            if (!variation.isEmpty())
                line["variation_name"] = s(variation);
        }
        line["note"] = s(request.note);
        // The chosen add-ons by name, for the kitchen.
        if (!request.modifiers.empty())
            line["modifiers"] = request.modifiers;
        lines.push_back(std::move(line));
    }
    return lines;
}

// Stores the ticket and returns a copy, so changing the returned value does not touch the stored
// one. The caller still has to add the ticket's id to the order's "kot_ids"; without it the order
// would not show, serve or cancel the ticket. The order and its lines must already have their ids.
Json makeKot(DemoStore &store, const Json &order, const Json &lines)
{
    Json kot = Json::object();
    const qint64 id = store.nextId("kots");
    kot["id"] = id;
    // The number printed on the ticket is simply its id as text, so numbers run on across branches
    // and days.
    kot["kot_number"] = s(QString::number(id));
    kot["order_id"] = order["id"];
    if (order.contains("branch_id"))
        kot["branch_id"] = order["branch_id"];
    kot["status"] = "pending";
    kot["created_at"] = s(nowText());
    Json items = Json::array();
    // Only the lines passed in go on the ticket. When an order is added to, these are the new
    // lines, so the kitchen is not asked to cook the earlier ones again.
    for (const Json &line : lines) {
        Json item = Json::object();
        item["id"] = nextLineId(store);
        // The order line it came from: removing it from the ticket takes it off the bill.
        item["order_item_id"] = line["id"];
        item["menu_item_id"] = line["menu_item_id"];
        item["item_name"] = line["item_name"];
        item["quantity"] = line["quantity"];
        item["price"] = line.value("price", Json(0));
        item["amount"] = line.value("amount", Json(0));
        item["note"] = line.value("note", Json(""));
        item["status"] = "pending";
        if (line.contains("variation_name"))
            item["variation_name"] = line["variation_name"];
        if (line.contains("modifiers"))
            item["modifiers"] = line["modifiers"];
        items.push_back(std::move(item));
    }
    kot["items"] = std::move(items);
    store.collection("kots").push_back(kot);
    return kot;
}

// A table is running while an order on it is: it shows that order, and it is
// free only when no unpaid order is left on it.
void refreshTable(DemoStore &store, qint64 tableId)
{
    // The table's state is worked out from the orders in the store instead of being set by the
    // caller. An order's own state therefore has to be changed, or the order erased, before this
    // is called, or it would still be found running.
    Json *table = findTable(store, tableId);
    if (!table)
        return;
    if (const Json *running = runningOrderAt(store, tableId)) {
        (*table)["available_status"] = "running";
        (*table)["active_order_id"] = (*running)["id"];
    } else {
        (*table)["available_status"] = "available";
        // The key is erased and not set to null because the table delete route refuses a table as
        // long as the key is present.
        table->erase("active_order_id");
    }
}

void occupyTable(DemoStore &store, Json &order)
{
    // Marks the table from the order passed in, without searching the store. submitOrder needs
    // that: it calls this before a new order has been stored, when refreshTable could not find it
    // yet. A draft or a closed order leaves the table as it is.
    Json *table = findTable(store, integer(order, "table_id"));
    if (!table || !isRunning(order))
        return;
    (*table)["available_status"] = "running";
    (*table)["active_order_id"] = order["id"];
}

// Despite the name the table may stay running: if another running order is left on it,
// refreshTable points the table at that one.
void freeTable(DemoStore &store, const Json &order)
{
    refreshTable(store, integer(order, "table_id"));
}

// The bill is issued: the kitchen's tickets of the order are served.
void serveTickets(DemoStore &store, const Json &order)
{
    // Cancelled tickets are left alone so that they do not come back as served. Only the ticket's
    // own status changes here; the statuses of its lines stay as the kitchen left them.
    for (const Json &kotId : order.value("kot_ids", Json::array()))
        if (Json *kot = store.find("kots", kotId.get<qint64>()); kot && field(*kot, "status") != QLatin1String("cancelled"))
            (*kot)["status"] = "served";
}

// One bill, one payment: the order's total is recorded once against it by the
// method given, and a due it stood on is settled with it.
void settle(DemoStore &store, Json &order, const QString &method, const QString &transactionId = {})
{
    // Makes a second call harmless: no second payment record is written for an order that is
    // already paid.
    if (integer(order, "is_paid") == 1)
        return;
    order["status"] = "paid";
    order["order_status"] = "completed";
    order["payment_status"] = "paid";
    order["is_paid"] = 1;
    // The method is trimmed and put in lower case, so " UPI " is stored as "upi", and an empty one
    // becomes "cash".
    order["payment_method"] = s(method.trimmed().isEmpty() ? QStringLiteral("cash") : method.trimmed().toLower());
    if (book::wentOnDue(order))
        order["due_settled_at"] = s(nowText());
    Json payment = Json::object();
    payment["id"] = store.nextId("payments");
    if (order.contains("branch_id"))
        payment["branch_id"] = order["branch_id"];
    payment["order_id"] = order["id"];
    payment["order_number"] = order["formatted_order_number"];
    payment["payment_method"] = order["payment_method"];
    // The amount recorded is the order's total, not a sum from the request. The pay route has
    // already compared the sum it was sent with this total.
    payment["amount"] = money(number(order, "total"));
    payment["created_at"] = s(nowText());
    if (!transactionId.trimmed().isEmpty())
        payment["transaction_id"] = s(transactionId.trimmed());
    store.collection("payments").push_back(std::move(payment));
    // These two come last because freeTable looks for orders still running on the table; the paid
    // status set above is what keeps this order from being found.
    serveTickets(store, order);
    freeTable(store, order);
}

// A bill goes on an account only when it names whose: a customer record, a
// name other than the walk-in guest's, or a phone number.
bool hasCustomer(const Json &order)
{
    // One of the three is enough: a record id above 0, a real name, or a phone. "Walk-in Guest" is
    // the name submitOrder writes when none was sent, so it does not count, but a walk-in guest
    // with a phone number passes.
    if (integer(order, "customer_id") > 0)
        return true;
    const QString name = field(order, "customer_name").trimmed();
    return (!name.isEmpty() && name != QLatin1String("Walk-in Guest"))
           || !field(order.value("customer", Json::object()), "phone").trimmed().isEmpty();
}

// The bill put on the customer's account: issued and unpaid, no money
// recorded; the table is freed and the order leaves the running ones.
void putOnDue(DemoStore &store, Json &order)
{
    // Calling this for a bill already on account leaves its "due_at" as it was, so the day the
    // debt began does not move. The dashboard uses that time to decide whether a due belongs to
    // today.
    if (book::wentOnDue(order) || integer(order, "is_paid") == 1)
        return;
    order["status"] = "billed";
    order["order_status"] = "billed";
    order["payment_method"] = "due";
    order["payment_status"] = "due";
    order["is_paid"] = 0;
    order["due_at"] = s(nowText());
    // The kitchen's tickets are closed and the table is released just as in settle, but no entry
    // goes into "payments", so the earnings on the dashboard do not count this bill until it is
    // settled.
    serveTickets(store, order);
    freeTable(store, order);
}

// The one road of every payment route: "due" puts the bill on account, any
// other method records the payment. Gives the refusal, or nothing when done.
std::optional<DemoResponse> payOrder(DemoStore &store, Json &order, const QString &method, const QString &transactionId = {})
{
    // The order itself is passed along with its id, so this works for an order that submitOrder
    // has not stored yet. Nothing is changed before the state check and the customer check have
    // passed.
    if (auto refused = refuseOnOrder(store, integer(order, "id"), &order, Road::payment))
        return refused;
    if (method.trimmed().toLower() == QLatin1String("due")) {
        if (!hasCustomer(order))
            return DemoResponse::validation(QStringLiteral("customer"),
                                            QStringLiteral("Choose a customer to put the bill on their account."));
        putOnDue(store, order);
        return std::nullopt;
    }
    settle(store, order, method, transactionId);
    return std::nullopt;
}

// Cancels an order as it stands: its total is kept as the amount lost, with
// who cancelled it, when and why; its table is freed and its tickets leave
// the kitchen.
void cancelOrder(DemoStore &store, Json &order, const QString &reason, qint64 userId)
{
    // The state is set first so that freeTable no longer finds this order running. The order's
    // lines stay on it, and its tickets are cancelled as a whole without a stamp on their lines.
    // Whether the order may be cancelled at all is for the caller to check, as the status route
    // does for paid orders.
    order["status"] = "cancelled";
    order["order_status"] = "cancelled";
    book::stampCancellation(order, reason, userId);
    freeTable(store, order);
    for (const Json &kotId : order.value("kot_ids", Json::array()))
        if (Json *kot = store.find("kots", kotId.get<qint64>()))
            (*kot)["status"] = "cancelled";
}

// Takes a cancelled ticket line's units off the order line it came from.
void takeOffOrder(Json &order, const Json &ticketLine)
{
    // Changes lines and their amounts only; the order's totals are out of date until
    // book::recompute has run, which cancelTicketLines sees to.
    Json &items = order["items"];
    if (!items.is_array())
        return;
    const qint64 lineId = integer(ticketLine, "order_item_id");
    for (auto it = items.begin(); it != items.end(); ++it) {
        // The order line's id is the exact link. A ticket line without one is matched by dish and
        // name, and the first match is taken.
        const bool same = lineId > 0 ? integer(*it, "id") == lineId
                                     : integer(*it, "menu_item_id") == integer(ticketLine, "menu_item_id")
                                           && field(*it, "item_name") == field(ticketLine, "item_name");
        if (!same)
            continue;
        // A line of 3 units at 90 whose ticket line holds 1 is left with 2 units and an amount of
        // 180. A quantity that is missing counts as 1 on either side. When nothing is left the
        // line goes from the bill.
        const qint64 left = integer(*it, "quantity", 1) - integer(ticketLine, "quantity", 1);
        if (left <= 0) {
            items.erase(it);
        } else {
            (*it)["quantity"] = left;
            (*it)["amount"] = money(number(*it, "price") * double(left));
        }
        // Stops at the first match. Going on would take the units off twice, and after the erase
        // above the iterator may no longer be used.
        return;
    }
}

// Cancels one line of a ticket (or, without a line id, all of it), keeping
// who, when and why on each line, and takes the lines off their order, which
// is worked out again. An order left with no line is cancelled as it stood.
std::optional<DemoResponse> cancelTicketLines(DemoStore &store, Json &kot, std::optional<qint64> lineId,
                                              const QString &reason, qint64 userId)
{
    // The whole ticket is tested before its order, so a second cancel of the same ticket gets a
    // 409 that names the ticket. No line is touched before both this test and the order's state
    // have let the request through.
    if (field(kot, "status") == QLatin1String("cancelled"))
        return conflict(QStringLiteral("KOT #%1 is cancelled").arg(field(kot, "kot_number")));
    Json *order = findOrder(store, integer(kot, "order_id"));
    if (auto refused = refuseOnOrder(store, integer(kot, "order_id"), order, Road::ticketCancel))
        return refused;
    // A full copy from before any line is taken off. It is needed when the last line goes, because
    // by then the live order has lost the figures that a cancelled order keeps as the amount lost.
    const Json before = order ? *order : Json();
    bool changed = false;
    for (Json &item : kot["items"]) {
        // Lines cancelled earlier are skipped. They keep their first stamp and are not taken off
        // the bill a second time.
        if ((lineId && integer(item, "id") != *lineId) || field(item, "status") == QLatin1String("cancelled"))
            continue;
        item["status"] = "cancelled";
        book::stampCancellation(item, reason, userId);
        changed = true;
        if (order && !book::isCancelled(*order))
            takeOffOrder(*order, item);
    }
    // Asked over the whole ticket after the loop, so cancelling lines one at a time also ends with
    // a cancelled ticket once the last one goes.
    bool allCancelled = true;
    for (const Json &item : kot["items"])
        allCancelled = allCancelled && field(item, "status") == QLatin1String("cancelled");
    if (allCancelled)
        kot["status"] = "cancelled";
    if (!lineId)
        kot["cancel_reason_text"] = s(reason);
    // Reached with nothing changed when, for instance, the line had been cancelled before. The
    // order is then left exactly as it is, without a new calculation.
    if (!changed || !order || book::isCancelled(*order))
        return std::nullopt;
    // Say an order of one dish at 120 loses that dish: its items and figures are put back from the
    // copy, and it is cancelled with 120 plus its tax as the total. Without the copy the cancelled
    // order would show no items.
    if (order->value("items", Json::array()).empty()) {
        // Nothing left to serve: the order is cancelled as it stood.
        for (const char *key : {"items", "sub_total", "discount_amount", "total_tax_amount", "total", "items_count"})
            if (before.contains(key))
                (*order)[key] = before[key];
        cancelOrder(store, *order, reason, userId);
    } else {
        // Some lines are left, so the order goes on with a smaller bill. The figures must be
        // worked out here because takeOffOrder adjusts just the line.
        book::recompute(store, *order);
    }
    return std::nullopt;
}

// ---- sample orders: a week at both branches and today's service at Lake View -------

void setKotStatus(Json &kot, const QString &word);
// Declared ahead because the sample orders below run through the same code as the routes, and that
// code is defined further down.
void applyKotStatus(DemoStore &store, Json &kot, const QString &word);
DemoResponse submitOrder(DemoStore &store, const DemoRequest &req);

// The samples are written as brace lists, so the order of these fields is part of their meaning: a
// field added in the middle would shift every list below. The last three have defaults and may be
// left off.
struct SampleOrder {
    qint64 branchId;
    int daysBack;
    int minutesBack;          // before now (today) or before 21:00 (earlier days)
    const char *orderType;    // dine_in, takeaway, delivery
    qint64 tableId;           // 0: none
    const char *customer;
    QList<std::pair<qint64, qint64>> items; // menu item id, quantity
    const char *state;        // paid, due, running, billed, cancelled
    const char *method;       // payment method of a paid order
    const char *kotStatus;    // KOT status of a running order
    qint64 platformId = 0;    // a delivery's platform (0: the default one)
    qint64 riderId = 0;
    bool removesLine = false; // the kitchen took the order's last line off its ticket
};

// For an earlier day the minutes count back from 21:00: two days ago with 300 minutes gives 16:00
// that day. For today they count back from now but not past 00:05, so shortly after midnight the
// samples stay within today instead of slipping into yesterday.
QDateTime sampleTime(int daysBack, int minutesBack)
{
    const QDateTime now = QDateTime::currentDateTime();
    if (daysBack == 0) {
        const QDateTime start(now.date(), QTime(0, 5));
        return std::max(start, now.addSecs(-60LL * minutesBack));
    }
    return QDateTime(now.date().addDays(-daysBack), QTime(21, 0)).addSecs(-60LL * minutesBack);
}

// The first user holding the role, else the first user: who acted in a sample.
qint64 sampleUser(DemoStore &store, const char *role)
{
    // The role must match exactly here. Without a holder of the role the first user stands in, and
    // without any user the result is 0.
    qint64 first = 0;
    for (const Json &user : store.collection("users")) {
        if (first == 0)
            first = integer(user, "id");
        for (const Json &held : user.value("roles", Json::array()))
            if (held == Json(role))
                return integer(user, "id");
    }
    return first;
}

// A sample order goes the terminal's way: submitted, maybe changed in the
// kitchen, then paid, put on due or cancelled through the routes' own code,
// at the sample's time of day.
void addSampleOrder(DemoStore &store, const SampleOrder &spec)
{
    const QDateTime when = sampleTime(spec.daysBack, spec.minutesBack);
    // The follow-up comes six minutes after the order, but not in the future and not before the
    // order itself. For an order placed 8 minutes ago that is 2 minutes ago. At 00:08 an order
    // held at 00:05 would reach 00:11, so it is cut to 00:08.
    const QDateTime later = std::min(when.addSecs(6 * 60), std::max(when, QDateTime::currentDateTime()));
    const QString type = QLatin1String(spec.orderType);
    const QString state = QLatin1String(spec.state);
    Json payload = Json::object();
    payload["order_type"] = spec.orderType;
    payload["order_type_id"] = type == QLatin1String("delivery") ? 3 : type == QLatin1String("takeaway") ? 2 : 1;
    if (spec.tableId > 0)
        payload["table_id"] = spec.tableId;
    payload["pax"] = 2;
    // Named guests carry the phone number of their customer record, else a sample one.
    QString phone;
    if (QLatin1String(spec.customer) != QLatin1String("Walk-in Guest")) {
        for (const Json &customer : store.collection("customers"))
            if (field(customer, "name") == QLatin1String(spec.customer)) {
                phone = field(customer, "phone");
                payload["customer_id"] = customer["id"];
            }
        // A guest without a customer record gets a number made from the name. The last part lies
        // between 10000 and 99998, so it always has five digits and the whole number ten.
        if (phone.isEmpty())
            phone = QStringLiteral("98860%1").arg(10000 + qHash(QLatin1String(spec.customer)) % 89999);
    }
    payload["customer"] = {{"name", spec.customer}, {"phone", s(phone)}};
    Json items = Json::array();
    for (const auto &[itemId, quantity] : spec.items) {
        // A dish the menu does not hold is left out, so a store with a shorter menu gets smaller
        // orders. The sample menu ends at id 8, which drops the ids 9 to 11 used below. If no dish
        // is left, the order is skipped before the clock or the branch has been touched.
        const Json *item = store.find("menu_items", itemId);
        if (!item)
            continue;
        Json entry = {{"item_id", itemId}, {"quantity", quantity}};
        // The last variation is chosen, for Paneer Tikka the Full one at 320, and its price is
        // sent as well. It is read from the menu, so the price check in submitOrder finds no
        // difference.
        const Json variations = item->value("variations", Json::array());
        if (variations.is_array() && !variations.empty()) {
            entry["variant_id"] = variations.back().value("id", Json());
            entry["price"] = variations.back().value("price", Json(0));
        }
        items.push_back(std::move(entry));
    }
    if (items.empty())
        return;
    payload["items"] = std::move(items);
    if (type == QLatin1String("delivery")) {
        const Json *platform = nullptr;
        for (const Json &p : store.collection("delivery_platforms"))
            if (spec.platformId > 0 ? integer(p, "id") == spec.platformId : integer(p, "is_default") == 1)
                platform = &p;
        // The fee comes from the platform's record, as the terminal would send it. In the sample
        // set Own Delivery adds 30 and FoodRunner adds nothing.
        if (platform) {
            payload["delivery_platform_id"] = (*platform)["id"];
            payload["delivery_platform"] = platform->value("name", Json(""));
            payload["delivery_fee"] = number(*platform, "delivery_fee");
        }
        // readOrder refuses a rider that the store does not hold, so the riders have to be in the
        // store before the samples are built.
        if (spec.riderId > 0)
            payload["delivery_executive_id"] = s(QString::number(spec.riderId));
    }
    // Today's orders and the ones the kitchen changed went through the kitchen.
    const bool kitchen = state == QLatin1String("running") || spec.removesLine
                         || (spec.daysBack == 0 && (state == QLatin1String("paid") || state == QLatin1String("due")));
    // Orders of earlier days that were not changed in the kitchen, and a bill left waiting, are
    // sent without a ticket. They start as "billed" instead of "kot".
    payload["send_kot"] = kitchen;

    // Outside a route nobody sets the branch, so it is set by hand: submitOrder stamps it on the
    // order and looks up the table within it. Both it and the clock are put back at the end, or
    // later work would run in this branch at this moment.
    currentBranch = spec.branchId;
    book::setClock(when);
    // No session is attached, so the check for the right to settle is passed over. The payload
    // names no payment method either; the payment follows below as a step of its own, at the later
    // time.
    DemoRequest request;
    request.json = std::move(payload);
    const DemoResponse placed = submitOrder(store, request);
    // The reply is a refusal without an order when, for example, the table still has a running
    // one. The steps below are then skipped.
    Json *order = placed.body.is_object() && placed.body.contains("order")
                      ? findOrder(store, integer(placed.body["order"], "id"))
                      : nullptr;
    if (order) {
        book::setClock(later);
        const Json kotIds = order->value("kot_ids", Json::array());
        Json *kot = kotIds.empty() ? nullptr : store.find("kots", kotIds.back().get<qint64>());
        // The line must go before the payment: once an order is paid or on Due, refuseOnOrder no
        // longer lets its tickets be cancelled. Done in this order, the payment is recorded for
        // the reduced bill.
        if (spec.removesLine && kot && !(*kot)["items"].empty())
            cancelTicketLines(store, *kot, integer((*kot)["items"].back(), "id"), QStringLiteral("Item cancelled from Kitchen"),
                              sampleUser(store, "Chef"));
        // A "billed" sample matches none of these branches on purpose of its state word: it stays
        // unpaid on its table.
        if (state == QLatin1String("running") && kot && spec.kotStatus)
            applyKotStatus(store, *kot, QLatin1String(spec.kotStatus));
        else if (state == QLatin1String("paid"))
            payOrder(store, *order, QLatin1String(spec.method ? spec.method : "cash"),
                     QLatin1String(spec.method ? spec.method : "") == QLatin1String("upi")
                         ? QStringLiteral("UPI%1").arg(7731000 + integer(*order, "id"))
                         : QString());
        else if (state == QLatin1String("due"))
            payOrder(store, *order, QStringLiteral("due"));
        else if (state == QLatin1String("cancelled"))
            cancelOrder(store, *order, QStringLiteral("Customer changed mind"), sampleUser(store, "Cashier"));
    }
    book::setClock(std::nullopt);
    currentBranch = 0;
}

// Fills an empty order book once. Both branches hold a week of orders: paid
// by cash, UPI and card, a due, a cancelled order, a line the kitchen removed
// and deliveries on each platform. Lake View also holds today's service:
// the same kinds of order, a bill waiting at L1 and two tables still eating
// with their KOTs in the kitchen. MG Road's day starts with no order, so that
// a newcomer's first order there is the one on its order list, KOT board and
// dashboard.
void ensureSampleOrders(DemoStore &store)
{
    Json &d = store.data;
    if (d.value("sample_orders_seeded", false))
        return;
    // The mark is set before the order book is looked at. A store that came with orders is
    // therefore never filled later, even after those orders have been deleted.
    d["sample_orders_seeded"] = true;
    if (!store.collection("orders").empty())
        return;
    const char *names[] = {"Walk-in Guest", "Asha Menon", "Vikram Rao", "Neha Kulkarni", "Farhan Ali", "Priya Shah"};
    const char *methods[] = {"cash", "upi", "card", "upi"};
    QList<SampleOrder> orders;
    // Days 6 down to 1 get 3, 5, 4, 3, 5 and 4 orders, 24 together. The fourth order of a day (k =
    // 3) goes to branch 2 and has no table; the others belong to branch 1.
    for (int day = 6; day >= 1; --day)
        for (int k = 0; k < 3 + (day % 3); ++k) {
            // A running number that differs for each order, since k stays below 5; the guest,
            // dishes and method are picked from it. Day 5 with k = 2 gives 27: a delivery on
            // platform 2 at 17:10 for Neha Kulkarni, with 2 of dish 6, 2 of dish 9 and 3 of dish
            // 7, paid by UPI.
            const int i = day * 5 + k;
            const char *type = k % 3 == 0 ? "dine_in" : (k % 3 == 1 ? "takeaway" : "delivery");
            // Deliveries alternate between the two platforms by day. Only those on platform 1 get
            // a rider, 1 or 2; the others are placed with rider 0, which addSampleOrder reads as
            // none.
            const qint64 platform = k % 3 == 2 ? qint64(1 + day % 2) : 0;
            orders.append({qint64(k == 3 ? 2 : 1), day, 40 + k * 95, type, k % 3 == 0 && k != 3 ? qint64(1 + i % 6) : 0,
                           names[i % 6],
                           {{qint64(1 + i % 11), 1 + i % 2}, {qint64(1 + (i * 3 + 4) % 11), 2}, {7, 1 + k % 3}}, "paid",
                           methods[i % 4], nullptr, platform, platform == 1 ? qint64(1 + day % 2) : 0});
        }
    // The rest of the week's story at MG Road: a bill on account, a cancelled
    // order and a line taken off a ticket.
    orders.append({1, 2, 300, "takeaway", 0, "Vikram Rao", {{6, 1}, {9, 2}}, "due", nullptr, nullptr});
    orders.append({1, 3, 320, "dine_in", 3, "Walk-in Guest", {{2, 1}, {8, 2}}, "cancelled", nullptr, nullptr});
    orders.append({1, 4, 330, "dine_in", 2, "Neha Kulkarni", {{1, 1}, {4, 1}, {9, 2}}, "paid", "cash", nullptr, 0, 0, true});
    // And at Lake View.
    orders.append({2, 1, 300, "takeaway", 0, "Farhan Ali", {{5, 1}, {7, 2}}, "due", nullptr, nullptr});
    orders.append({2, 2, 320, "dine_in", 13, "Walk-in Guest", {{3, 2}, {9, 2}}, "cancelled", nullptr, nullptr});
    orders.append({2, 3, 330, "dine_in", 12, "Asha Menon", {{2, 1}, {6, 1}, {11, 2}}, "paid", "card", nullptr, 0, 0, true});
    orders.append({2, 3, 200, "delivery", 0, "Neha Kulkarni", {{4, 1}, {7, 2}}, "paid", "upi", nullptr, 1, 2});
    orders.append({2, 4, 210, "delivery", 0, "Priya Shah", {{5, 1}, {8, 1}}, "paid", "cash", nullptr, 2});
    // Lake View's day so far.
    orders.append({2, 0, 190, "dine_in", 10, "Priya Shah", {{1, 1}, {5, 2}, {7, 4}}, "paid", "upi", nullptr, 0, 0, true});
    orders.append({2, 0, 150, "takeaway", 0, "Vikram Rao", {{6, 1}, {9, 2}}, "paid", "cash", nullptr});
    orders.append({2, 0, 120, "delivery", 0, "Neha Kulkarni", {{2, 1}, {4, 1}, {8, 3}}, "paid", "card", nullptr, 1, 1});
    orders.append({2, 0, 110, "delivery", 0, "Farhan Ali", {{1, 1}, {10, 2}}, "paid", "upi", nullptr, 2});
    orders.append({2, 0, 100, "takeaway", 0, "Walk-in Guest", {{3, 1}}, "cancelled", nullptr, nullptr});
    orders.append({2, 0, 80, "takeaway", 0, "Vikram Rao", {{7, 2}, {5, 1}}, "due", nullptr, nullptr});
    // Uses table 10 again, which an order further up has already paid for. The list is worked
    // through in order, and a table takes one running order, so that paid order has to stay ahead
    // of this one.
    orders.append({2, 0, 45, "dine_in", 10, "Farhan Ali", {{4, 1}, {7, 2}, {11, 2}}, "billed", nullptr, nullptr});
    orders.append({2, 0, 35, "dine_in", 11, "Asha Menon", {{1, 1}, {5, 1}, {8, 2}, {10, 2}}, "running", nullptr, "food_ready"});
    orders.append({2, 0, 8, "dine_in", 12, "Walk-in Guest", {{2, 2}, {9, 2}}, "running", nullptr, "pending"});
    for (const SampleOrder &spec : orders)
        addSampleOrder(store, spec);
}

// Today's orders (optionally of one status word), newest first.
Json ordersOfToday(DemoStore &store, const QString &status)
{
    Json out = Json::array();
    const Json &orders = store.collection("orders");
    // Newest first is had by reading the collection backwards, as new orders are appended. The
    // time stamps are used to pick today's orders and not to sort them.
    for (auto it = orders.rbegin(); it != orders.rend(); ++it) {
        if (!isToday(field(*it, "date_time")) || !visible(*it))
            continue;
        if (!status.isEmpty() && status != QLatin1String("all")) {
            // The word may match either of the two status fields, in any case: "paid" is found in
            // "status", "food_ready" in "order_status". An empty word or "all" lets everything
            // through.
            const QString word = status.toLower();
            if (field(*it, "status").toLower() != word && field(*it, "order_status").toLower() != word)
                continue;
        }
        out.push_back(orderJson(store, *it));
    }
    return out;
}

Json tableJson(DemoStore &store, const Json &table)
{
    // Built key by key, with defaults for what a table record may lack, so other stored keys do
    // not reach the reply. In place of the raw "active_order_id" the reply gives a short view of
    // that order.
    Json out = Json::object();
    out["id"] = table["id"];
    out["table_code"] = table.value("table_code", Json(""));
    out["area_id"] = table.value("area_id", Json());
    out["area_name"] = s(areaName(store, table));
    out["seating_capacity"] = table.value("seating_capacity", Json(4));
    out["status"] = table.value("status", Json("active"));
    out["available_status"] = table.value("available_status", Json("available"));
    // The picture's address is built from the hash, which the /qrcodes/tables route looks for in
    // turn. A table without a hash gets neither key.
    if (table.contains("hash")) {
        out["hash"] = table["hash"];
        out["qr_code_url"] = s(QStringLiteral("http://%1/qrcodes/tables/%2.png").arg(currentHost, field(table, "hash")));
    }
    // A table without an active order reads as order 0, finds nothing and is sent without
    // "active_order". The total shown is read from the order now, so it follows lines added since.
    if (const Json *order = findOrder(store, integer(table, "active_order_id"))) {
        Json active = Json::object();
        active["id"] = (*order)["id"];
        active["order_number"] = (*order)["formatted_order_number"];
        active["total"] = (*order)["total"];
        active["order_status"] = order->value("order_status", Json());
        active["status"] = order->value("status", Json());
        out["active_order"] = std::move(active);
    }
    return out;
}

// ---- dashboard ----------------------------------------------------------------------

Json dashboard(DemoStore &store)
{
    // Two passes feed the figures. The one over the orders counts orders, guests, dishes and
    // tables by the day an order was placed; the one over the payments adds up money by the day it
    // was taken. A bill of yesterday settled today therefore raises today's earnings without
    // raising today's orders.
    const QDate today = QDate::currentDate();
    double todayEarnings = 0;
    double yesterdayEarnings = 0;
    double monthEarnings = 0;
    qint64 todayOrders = 0;
    qint64 yesterdayOrders = 0;
    std::map<QDate, double> daily;
    std::map<QString, double> methods;
    std::map<QString, double> items;
    std::map<QString, double> tables;
    qint64 todayGuests = 0, yesterdayGuests = 0;
    // Orders, guests, dishes and tables are the branch's sales of the day
    // (neither drafts nor cancelled); money counts on the day it was taken,
    // whichever day its order was placed.
    const QHash<qint64, book::Received> received = book::receivedByOrder(store);
    double dueToday = 0;
    for (const Json &order : store.collection("orders")) {
        const QDateTime when = parseLocal(field(order, "date_time"));
        if (!when.isValid() || !visible(order) || !book::isSale(order))
            continue;
        // What went on account today and is still owed.
        if (book::wentOnDue(order) && !book::isPaid(order) && parseLocal(field(order, "due_at")).toLocalTime().date() == today)
            dueToday += number(order, "total");
        const QDate day = when.toLocalTime().date();
        // An order counts as at least one guest, even when its number of guests is missing or 0.
        const qint64 guests = std::max<qint64>(1, integer(order, "number_of_pax", 1));
        if (day == today) {
            ++todayOrders;
            todayGuests += guests;
        } else if (day == today.addDays(-1)) {
            ++yesterdayOrders;
            yesterdayGuests += guests;
        }
        // The breakdowns are today's (the screen calls them today's collections, dishes and tables).
        if (day != today)
            continue;
        // A table is ranked by money received on the order, so one that is still eating does not
        // appear. The dishes below are ranked by the amounts on the lines, paid or not.
        const double paid = received.value(integer(order, "id")).total;
        if (!field(order, "table_code").isEmpty() && paid > 0)
            tables[field(order, "table_code")] += paid;
        for (const Json &line : order.value("items", Json::array()))
            items[field(line, "item_name")] += number(line, "amount");
    }
    for (const Json &payment : store.collection("payments")) {
        const QDateTime when = parseLocal(field(payment, "created_at"));
        if (!when.isValid() || !visible(payment))
            continue;
        const QDate day = when.toLocalTime().date();
        const double amount = number(payment, "amount");
        if (day == today) {
            todayEarnings += amount;
            // Upper case brings "upi" and "UPI" together into one row and is also the form in
            // which the reply shows the method.
            methods[field(payment, "payment_method").toUpper()] += amount;
        } else if (day == today.addDays(-1)) {
            yesterdayEarnings += amount;
        }
        if (day.year() == today.year() && day.month() == today.month())
            monthEarnings += amount;
        // Every day that has a payment gets a sum here; the chart below picks out the seven it
        // needs.
        daily[day] += amount;
    }
    // Growth from 8 orders to 12 gives 50. When the day before had nothing the result is 0, which
    // avoids a division by zero.
    const auto change = [](double now, double before) { return before > 0 ? money((now - before) / before * 100) : 0.0; };

    Json stats = Json::object();
    stats["today_orders"] = {{"count", todayOrders}, {"percent_change", change(double(todayOrders), double(yesterdayOrders))}};
    stats["today_earnings"] = {{"amount", money(todayEarnings)},
                               {"percent_change", change(todayEarnings, yesterdayEarnings)},
                               {"formatted_amount", s(rupees(todayEarnings))}};
    stats["today_customers"] = {{"count", todayGuests},
                                {"percent_change", change(double(todayGuests), double(yesterdayGuests))}};
    // The month's earnings are divided by the days gone by, today included: 15000 on the 10th
    // gives 1500.
    const double average = monthEarnings / std::max(1, today.day());
    stats["average_daily_earnings"] = {{"month_name", s(QLocale(QLocale::English).monthName(today.month()))},
                                       {"amount", money(average)},
                                       {"percent_change", 0},
                                       {"formatted_amount", s(rupees(average))}};

    Json chart = Json::object();
    chart["monthly_earnings"] = money(monthEarnings);
    chart["monthly_earnings_formatted"] = s(rupees(monthEarnings));
    chart["monthly_percent_change"] = 0;
    Json days = Json::array();
    // Oldest day first and today last. A day without payments is sent with 0, so the chart always
    // has seven points; count() is asked first so that the lookup does not add empty days to the
    // map.
    for (int back = 6; back >= 0; --back) {
        const QDate day = today.addDays(-back);
        days.push_back({{"date", s(day.toString(Qt::ISODate))},
                        {"day", s(QLocale(QLocale::English).dayName(day.dayOfWeek(), QLocale::ShortFormat))},
                        {"formatted_date", s(QLocale(QLocale::English).toString(day, QStringLiteral("dd MMM")))},
                        {"total_sales", money(daily.count(day) ? daily[day] : 0.0)}});
    }
    chart["daily_sales_data"] = std::move(days);

    // The maps are ordered by name, so their entries are copied to a list that can be sorted by
    // amount. At most five are kept.
    const auto ranked = [](const std::map<QString, double> &totals) {
        std::vector<std::pair<QString, double>> list(totals.begin(), totals.end());
        std::sort(list.begin(), list.end(), [](const auto &a, const auto &b) { return a.second > b.second; });
        if (list.size() > 5)
            list.resize(5);
        return list;
    };
    Json breakdowns = Json::object();
    breakdowns["payment_methods"] = Json::array();
    for (const auto &[method, total] : ranked(methods))
        breakdowns["payment_methods"].push_back({{"payment_method", s(method)}, {"total_amount", money(total)}});
    // Not money taken: what went on account today and is still owed.
    if (dueToday > 0)
        breakdowns["payment_methods"].push_back({{"payment_method", "DUE"}, {"total_amount", money(dueToday)}});
    breakdowns["top_menu_items"] = Json::array();
    for (const auto &[name, total] : ranked(items))
        breakdowns["top_menu_items"].push_back({{"item_name", s(name)}, {"total_earnings", money(total)}});
    breakdowns["top_tables"] = Json::array();
    for (const auto &[code, total] : ranked(tables))
        breakdowns["top_tables"].push_back({{"table_code", s(code)}, {"total_price", money(total)}});

    Json rows = Json::array();
    // This list takes today's orders whatever their state, drafts and cancelled ones included, so
    // it can be longer than the order count above.
    for (const Json &order : ordersOfToday(store, {})) {
        Json row = Json::object();
        for (const char *key : {"id", "formatted_order_number", "order_number", "date_time", "formatted_time", "status",
                                "order_status", "total", "sub_total", "total_tax_amount", "items_count",
                                "number_of_pax", "table_code", "waiter_name", "customer_name", "all_kot_numbers",
                                "items", "is_paid", "payment_status"})
            if (order.contains(key))
                row[key] = order[key];
        // Set after the copy loop and in place of the slug: the dashboard gets "Dine In" where the
        // order stores "dine_in".
        row["order_type"] = s(orderTypeName(field(order, "order_type")));
        rows.push_back(std::move(row));
    }

    Json out = Json::object();
    out["status"] = true;
    qint64 waiterCalls = 0;
    for (const Json &request : store.collection("waiter_requests"))
        if (visible(request) && field(request, "status").toLower() != QLatin1String("completed"))
            ++waiterCalls;
    qint64 reservationsToday = 0;
    for (const Json &reservation : store.collection("reservations"))
        if (visible(reservation) && parseLocal(field(reservation, "reservation_date_time")).date() == today)
            ++reservationsToday;
    // The badge repeats the same order count as the statistics, so the two cannot differ within
    // one reply.
    out["header_badges"] = {{"today_orders_count", todayOrders},
                            {"today_reservations_count", reservationsToday},
                            {"active_waiter_requests_count", waiterCalls}};
    out["statistics"] = std::move(stats);
    out["sales_chart"] = std::move(chart);
    out["breakdowns"] = std::move(breakdowns);
    out["today_orders_list"] = std::move(rows);
    return out;
}

// ---- POS order submission -----------------------------------------------------------------

// A POS order body, read and checked before anything is kept.
struct OrderRequest {
    std::optional<qint64> orderId; // a draft to place, or an order to add to
    QList<LineRequest> lines;
    bool sendKot = false;
    bool draft = false;
    Json orderType;                // the store's order type
    // Like the dishes in the lines, this and the platform point into the store. Nothing between
    // readOrder and the end of submitOrder adds or removes tables or platforms, so they stay valid
    // for the request.
    const Json *table = nullptr;
    QString customerName, customerPhone, customerEmail;
    std::optional<qint64> customerId;
    qint64 pax = 1;
    QString discountType;
    std::optional<double> discountValue, discountAmount, deliveryFee;
    const Json *platform = nullptr;
    QString platformName;
    std::optional<qint64> riderId;
    QString note;
    QString paymentMethod;         // "" when the order is not paid with it
    QString transactionId;
    // Left empty when the body does not send them. submitOrder then has nothing to compare and
    // takes its own figures.
    std::optional<double> subTotal, taxAmount, total; // the cart's figures as sent
};

const QStringList kPaymentMethods = {QStringLiteral("cash"), QStringLiteral("upi"), QStringLiteral("card"),
                                     QStringLiteral("due")};

// The store's order type a body names by its slug or type word (dine_in when it names none).
Json orderTypeOf(DemoStore &store, const Fields &f)
{
    QStringList words;
    for (const Json &type : store.collection("order_types"))
        words << field(type, "slug") << field(type, "type");
    // A type without a slug or type word adds an empty string to the list; it is taken out so that
    // an empty "order_type" is not accepted as one of the allowed words.
    words.removeAll(QString());
    const QString word = f.word("order_type", words).value_or(QStringLiteral("dine_in"));
    for (const Json &type : store.collection("order_types"))
        if (field(type, "slug") == word || field(type, "type") == word)
            return type;
    // Used when the body names no type and the store has no dine_in of its own, so the order still
    // gets a type and an id.
    return Json{{"id", 1}, {"slug", "dine_in"}, {"type", "dine_in"}};
}

OrderRequest readOrder(DemoStore &store, const DemoRequest &req)
{
    // Reads and checks the whole body without changing the store, so a refusal at any point leaves
    // nothing half done. The fields whose results are not kept are read for the check alone.
    const Fields f = Fields::of(req);
    OrderRequest o;
    o.orderId = f.id("order_id");
    o.lines = readLines(store, f);
    // Three names are understood for the same wish, and any one of them set to true sends the
    // ticket to the kitchen.
    o.sendKot = f.flag("send_kot").value_or(false) || f.flag("is_kot").value_or(false) || f.flag("create_kot").value_or(false);
    if (const Json *actions = f.list("actions"))
        for (const Json &action : *actions) {
            if (!action.is_string())
                f.refuse("actions", QStringLiteral("The actions must be words."));
            // "draft" is the one action word with an effect here. Other words are accepted and
            // passed over, but each entry has to be a string.
            o.draft = o.draft || action == Json("draft");
        }
    o.orderType = orderTypeOf(store, f);
    f.id("order_type_id");
    f.text("order_type_name");
    if (const std::optional<qint64> tableId = f.id("table_id")) {
        o.table = findTable(store, *tableId);
        if (!o.table || !visible(*o.table))
            f.refuse("table_id", QStringLiteral("The selected table is not one of the branch's."));
    }
    const Fields customer = f.object("customer");
    o.customerName = customer.text("name").value_or(QString());
    o.customerPhone = customer.text("phone").value_or(QString());
    o.customerEmail = customer.text("email").value_or(QString());
    // Zero is allowed and means no customer record, the same as leaving the field out. An id above
    // zero must exist in the store.
    if (const qint64 id = f.whole("customer_id", 0, std::numeric_limits<qint64>::max()).value_or(0); id > 0) {
        if (!store.find("customers", id))
            f.refuse("customer_id", QStringLiteral("The selected customer does not exist."));
        o.customerId = id;
    }
    o.pax = f.whole("pax", 1, 1000).value_or(1);
    o.discountType = f.word("discount_type", {QStringLiteral("percent"), QStringLiteral("fixed"), QStringLiteral("amount"),
                                              QStringLiteral("flat"), QString()})
                         .value_or(QString());
    // A percentage may not exceed 100, which keeps the discount from being larger than what it is
    // taken from. The type has to be read first, since the limit depends on it.
    o.discountValue = f.amount("discount_value", o.discountType == QLatin1String("percent") ? 100.0 : limits::amount);
    o.discountAmount = f.amount("discount_amount");
    o.deliveryFee = f.amount("delivery_fee");
    if (const std::optional<qint64> platformId = f.id("delivery_platform_id")) {
        o.platform = store.find("delivery_platforms", *platformId);
        if (!o.platform)
            f.refuse("delivery_platform_id", QStringLiteral("The selected delivery platform does not exist."));
    }
    o.platformName = f.text("delivery_platform").value_or(f.text("platform").value_or(QString()));
    // Without an id the platform is looked up by name in any case, so "foodrunner" finds
    // FoodRunner. A name that matches nothing is no error: submitOrder stores it as plain text.
    if (!o.platform)
        for (const Json &platform : store.collection("delivery_platforms"))
            if (!o.platformName.isEmpty() && field(platform, "name").compare(o.platformName, Qt::CaseInsensitive) == 0)
                o.platform = &platform;
    if ((o.riderId = f.id("delivery_executive_id")) && !store.find("delivery_executives", *o.riderId))
        f.refuse("delivery_executive_id", QStringLiteral("The selected delivery executive does not exist."));
    o.note = f.text("note", limits::text).value_or(QString());
    o.paymentMethod = f.word("payment_method", kPaymentMethods).value_or(QString());
    o.transactionId = f.text("transaction_id").value_or(QString());
    f.amount("paid_amount");
    f.amount("amount");
    o.subTotal = f.amount("sub_total");
    f.amount("subtotal");
    o.taxAmount = f.amount("tax_amount");
    o.total = f.amount("total");
    // The tax lines sent are checked for their form and then dropped. The order's tax is worked
    // out by book::recompute, and the sum the cart showed is compared with it through
    // "tax_amount".
    if (const Json *taxes = f.list("taxes"))
        for (qsizetype i = 0; i < qsizetype(taxes->size()); ++i) {
            const Fields tax = f.element("taxes", (*taxes)[size_t(i)], i);
            tax.text("tax_name");
            tax.amount("amount");
            tax.amount("tax_percent", 100);
        }
    return o;
}

DemoResponse submitOrder(DemoStore &store, const DemoRequest &req)
{
    // There are two ways through. An order already placed gets the new lines and is stored at
    // once. A new order or a draft is built as a local copy, calculated, compared with what the
    // cart showed and checked against its table and customer; only then are the ticket, the
    // payment and the order stored.
    const OrderRequest o = readOrder(store, req);
    // An order that comes paid (or put on Due) takes money: that needs the right to settle.
    if (!o.draft && !o.paymentMethod.isEmpty() && req.session && !holds(store, req.session->userId, QStringLiteral("Settle Payment")))
        return unauthorized();

    // A body that names a draft places it; any other order it names is added to.
    Json *existing = o.orderId ? findOrder(store, *o.orderId) : nullptr;
    if (o.orderId)
        if (auto refused = refuseOnOrder(store, *o.orderId, existing, Road::addition))
            return *refused;
    // A draft that is named counts as a new order here: it takes the long way below and keeps just
    // its identity.
    const bool adding = existing && !book::isDraft(*existing);
    // Lines added to an order are priced by that order's own type, not by the one in the body. A
    // Chicken Biryani added to a delivery costs 280 even when the body leaves the type out, which
    // would otherwise read as Dine In and give 260.
    const Json lines = orderLines(store, o.lines,
                                  orderTypeName(adding ? field(*existing, "order_type")
                                                       : field(o.orderType, "slug").isEmpty() ? field(o.orderType, "type")
                                                                                               : field(o.orderType, "slug")));
    if (adding) {
        // Items added to a running order: they join its lines and get a KOT of
        // their own; the order is worked out again with its kept discount and fee.
        Json &order = *existing;
        for (const Json &line : lines)
            order["items"].push_back(line);
        // Must follow the loop that adds the lines and come before orderJson, or the reply would
        // show the old total.
        book::recompute(store, order);
        Json out = Json::object();
        out["status"] = true;
        out["message"] = "Order updated";
        // The ticket holds the added lines alone, and the order's ticket list grows by one.
        // Without the wish for a KOT the lines are on the bill but not in the kitchen.
        if (o.sendKot && !lines.empty()) {
            const Json kot = makeKot(store, order, lines);
            order["kot_ids"].push_back(kot["id"]);
            out["kot"] = {{"id", kot["id"]}, {"kot_number", kot["kot_number"]}};
        }
        const Json shown = orderJson(store, order);
        if (shown.contains("all_kot_numbers"))
            out["all_kot_numbers"] = shown["all_kot_numbers"];
        out["order"] = shown;
        return DemoResponse::json(std::move(out));
    }
    if (lines.empty())
        return DemoResponse::validation(QStringLiteral("items"), QStringLiteral("Add at least one item."));

    // Work goes on in a copy, so a refusal further down leaves a stored draft as it was.
    Json order = existing ? *existing : Json::object();
    if (!existing) {
        // A new order gets its number, id and branch here. A draft being placed already has them
        // and keeps them, so the number shown when it was saved stays the same.
        const qint64 number = store.next("order_number", largestOrderNumber(store));
        order["id"] = store.nextId("orders");
        order["order_number"] = number;
        order["formatted_order_number"] = s(formattedNumber(number));
        joinBranch(order);
    }
    order["order_type"] = o.orderType.value("slug", Json("dine_in"));
    order["order_type_id"] = o.orderType.value("id", Json(1));
    // Cleared first because a draft may have been saved for a table and then be placed as a
    // takeaway, or at another table. What is not set again below would otherwise stay on the
    // order.
    order.erase("table_id");
    order.erase("table_code");
    order.erase("area_name");
    if (o.table) {
        order["table_id"] = (*o.table)["id"];
        order["table_code"] = (*o.table)["table_code"];
        // Code and area name are copied onto the order, so it keeps showing them as they were when
        // it was placed.
        order["area_name"] = s(areaName(store, *o.table));
    }
    order["customer_name"] = s(o.customerName.isEmpty() ? QStringLiteral("Walk-in Guest") : o.customerName);
    // The name is stored twice, flat and in the customer object, while the phone is kept in the
    // object alone. hasCustomer looks in both places.
    order["customer"] = {{"name", order["customer_name"]}, {"phone", s(o.customerPhone)}};
    if (o.customerId)
        order["customer_id"] = *o.customerId;
    else
        order.erase("customer_id");
    const Json &waiters = store.collection("waiters");
    order["waiter_name"] = waiters.empty() ? Json("Staff") : waiters.front().value("name", Json("Staff"));
    order["number_of_pax"] = o.pax;
    // A delivery keeps its platform (by the store's name for it) and its rider.
    if (orderTypeName(field(order, "order_type")) == QLatin1String("Delivery")) {
        if (o.platform) {
            order["delivery_platform_id"] = (*o.platform)["id"];
            order["delivery_platform"] = (*o.platform).value("name", Json(""));
        } else if (!o.platformName.isEmpty()) {
            order["delivery_platform"] = s(o.platformName);
        }
        if (o.riderId)
            order["delivery_executive_id"] = *o.riderId;
    }
    // The lines in the body replace those a draft held, so a draft is always sent whole when it is
    // saved again or placed.
    order["items"] = lines;
    order["discount_type"] = s(o.discountType);
    order["discount_value"] = o.discountValue.value_or(0);
    order["delivery_fee"] = money(o.deliveryFee.value_or(0));
    // Without a discount value the key is taken away again and the plain amount is stored instead.
    // This must be settled before book::recompute, which works out the total from what the order
    // holds.
    if (!o.discountValue) {
        order.erase("discount_value");
        order["discount_amount"] = money(o.discountAmount.value_or(0));
    }
    book::recompute(store, order);
    // The figures are the backend's own. What the terminal's cart showed is
    // compared: more than a paisa off means its menu or taxes are stale, and
    // nobody is billed a figure that nobody saw.
    for (qsizetype i = 0; i < o.lines.size(); ++i)
        if (o.lines.at(i).price && std::abs(*o.lines.at(i).price - number(lines[size_t(i)], "price")) > 0.01 + 1e-9)
            return DemoResponse::validation(
                QStringLiteral("items.%1.price").arg(i),
                QStringLiteral("%1 costs %2, not %3: reload the menu")
                    .arg(field(lines[size_t(i)], "item_name"), rupees(number(lines[size_t(i)], "price")),
                         rupees(*o.lines.at(i).price)));
    // Pairs the name of a figure in the body with the name under which the order stores it: the
    // cart's "tax_amount" is the order's "total_tax_amount". The 1e-9 in the comparison absorbs
    // binary rounding, so a total of 250.01 against 250.00 passes and 250.02 is refused.
    const struct {
        const char *key, *stored, *what;
        std::optional<double> sent;
    } figures[] = {{"sub_total", "sub_total", "sub-total", o.subTotal},
                   {"tax_amount", "total_tax_amount", "tax", o.taxAmount},
                   {"total", "total", "total", o.total}};
    for (const auto &figure : figures)
        if (figure.sent && std::abs(*figure.sent - number(order, figure.stored)) > 0.01 + 1e-9)
            return DemoResponse::validation(QLatin1String(figure.key),
                                            QStringLiteral("The order's %1 is %2, not %3: reload the menu and taxes")
                                                .arg(QLatin1String(figure.what), rupees(number(order, figure.stored)),
                                                     rupees(*figure.sent)));
    order["note"] = s(o.note);
    order["date_time"] = s(nowText());
    // A draft stays a draft even if a ticket was asked for, and none is made for it. Otherwise the
    // order starts in the kitchen, or as an issued bill when no ticket was wanted.
    order["status"] = o.draft ? "draft" : (o.sendKot ? "kot" : "billed");
    order["order_status"] = o.draft ? "draft" : (o.sendKot ? "in_kitchen" : "billed");
    order["payment_status"] = "unpaid";
    order["is_paid"] = 0;
    // Set to an empty list so that the ticket's id can be pushed below and isOngoing can tell an
    // order without tickets.
    order["kot_ids"] = Json::array();
    // One running order to a table: more for the table is added to that one.
    if (!o.draft && o.table)
        if (const Json *running = runningOrderAt(store, integer(*o.table, "id"), integer(order, "id")))
        {
            // The reply also names the running order, so the terminal can send the lines again
            // with that order's id.
            DemoResponse refused = conflict(QStringLiteral("%1 already has %2 running: add to it")
                                                .arg(field(*o.table, "table_code"), field(*running, "formatted_order_number")));
            refused.body["order"] = {{"id", (*running)["id"]}, {"formatted_order_number", (*running)["formatted_order_number"]}};
            return refused;
        }
    // A bill put on account must say whose, before anything is kept.
    const QString method = o.paymentMethod;
    // This has to be asked before makeKot, which stores its ticket at once: a refusal after that
    // point would leave a ticket in the kitchen for an order that does not exist.
    if (!o.draft && method == QLatin1String("due") && !hasCustomer(order))
        return DemoResponse::validation(QStringLiteral("customer"),
                                        QStringLiteral("Choose a customer to put the bill on their account."));

    Json kotOut;
    if (o.sendKot && !o.draft) {
        // Made only after the last refusal above. The ticket's id is pushed on the local order,
        // which is stored a little further down.
        const Json kot = makeKot(store, order, lines);
        order["kot_ids"].push_back(kot["id"]);
        kotOut = {{"id", kot["id"]}, {"kot_number", kot["kot_number"]}};
    }
    if (!o.draft)
        occupyTable(store, order);
    // Comes after occupyTable on purpose of sequence: a payment or a due releases the table again,
    // and in the other order the closed bill would be looked at last. The reasons for a refusal, a
    // draft or a due without a customer, have been ruled out above.
    if (!method.isEmpty() && !o.draft)
        payOrder(store, order, method, o.transactionId);

    // The pointer to the draft is still good here, because the steps since it was found added
    // tickets and payments but no orders.
    if (existing)
        *existing = order;
    else
        store.collection("orders").push_back(order);

    Json out = Json::object();
    out["status"] = true;
    out["message"] = o.draft ? "Draft saved" : (book::wentOnDue(order) ? "Added to due" : "Order placed successfully");
    out["order"] = orderJson(store, order);
    if (!kotOut.is_null())
        out["kot"] = std::move(kotOut);
    return DemoResponse::json(std::move(out));
}

// The lines know fewer states than the ticket: "food_ready" and "served" are passed on, while
// "pending" and "in_kitchen" both leave the lines "pending". Lines cancelled earlier keep that
// state.
void setKotStatus(Json &kot, const QString &word)
{
    kot["status"] = s(word);
    const bool done = word == QLatin1String("food_ready") || word == QLatin1String("served");
    for (Json &item : kot["items"])
        if (field(item, "status") != QLatin1String("cancelled"))
            item["status"] = s(done ? word : QStringLiteral("pending"));
}

// A ticket's new kitchen state; the order follows: ready and served tickets move it on.
void applyKotStatus(DemoStore &store, Json &kot, const QString &word)
{
    // The order moves with the ticket only while it is running, so a paid order or one on Due
    // keeps its status when the kitchen finishes. Setting a ticket back to "pending" or
    // "in_kitchen" does not move the order back.
    setKotStatus(kot, word);
    if (Json *order = findOrder(store, integer(kot, "order_id")); order && isRunning(*order)) {
        if (word == QLatin1String("food_ready"))
            (*order)["order_status"] = "food_ready";
        else if (word == QLatin1String("served"))
            (*order)["order_status"] = "served";
    }
}

DemoResponse kotStatus(DemoStore &store, DemoRequest &req)
{
    // Both the PUT route and the POST route with a "_method" field end here. The body is checked
    // before the ticket is looked up, so an unknown status word is refused even for a ticket that
    // does not exist.
    const Fields f = Fields::of(req);
    static const QStringList words = {"pending", "in_kitchen", "food_ready", "served", "cancelled"};
    const char *key = f.has("status") ? "status" : "kot_status";
    const QString word = f.word(key, words).value_or(QString());
    if (word.isEmpty())
        f.refuse(key, QStringLiteral("The status field is required."));
    const QString reason = f.text("cancel_reason_text", limits::text).value_or(QString());
    f.text("_method");
    Json *kot = findKot(store, req.idParam());
    if (!kot)
        return DemoResponse::error(404, QStringLiteral("KOT not found"));
    // Cancelling goes through cancelTicketLines instead of setKotStatus, because setting the word
    // alone would leave the dishes on the bill.
    if (word == QLatin1String("cancelled")) {
        // The same road as the ticket's cancel route: its lines leave the bill.
        if (auto refused = cancelTicketLines(store, *kot, std::nullopt,
                                             reason.isEmpty() ? QStringLiteral("Cancelled from Kitchen") : reason,
                                             sessionUserId(req)))
            return *refused;
    } else {
        // A cancelled ticket stays cancelled; so do the tickets of a cancelled or gone order.
        if (field(*kot, "status") == QLatin1String("cancelled"))
            return conflict(QStringLiteral("KOT #%1 is cancelled").arg(field(*kot, "kot_number")));
        // The order may be null here when it was merged or deleted; refuseOnOrder then answers
        // with what became of it. Paid orders and those on Due are let through, as their food is
        // still to be served.
        if (auto refused = refuseOnOrder(store, integer(*kot, "order_id"), findOrder(store, integer(*kot, "order_id")),
                                         Road::ticket))
            return *refused;
        applyKotStatus(store, *kot, word);
    }
    return ok({{"message", "KOT status updated"}, {"kot", kotJson(store, *kot)}});
}

} // namespace

void registerLiveRoutes(DemoServer &server, DemoStore &store)
{
    // The handlers below keep this pointer, not a copy of the store, so the store has to live at
    // least as long as the server.
    DemoStore *st = &store;
    // Every route answers for the session's branch, with links to the host it was asked at.
    const auto scoped = [](auto handler) {
        // The branch and the host are shared variables set anew before each handler runs, and the
        // helpers read them without being passed a request. That works as long as requests are
        // handled one at a time. A route registered without this wrapper would see the branch of
        // the request before it.
        return [handler](DemoRequest &req) {
            currentBranch = req.session ? req.session->branchId : 0;
            if (const QByteArray host = req.header("Host"); !host.isEmpty())
                currentHost = QString::fromUtf8(host);
            return handler(req);
        };
    };

    // ---- dashboard and order register
    server.route("GET", "/api/v1/dashboard", scoped([st](DemoRequest &) { return DemoResponse::json(dashboard(*st)); }));
    server.route("GET", "/api/v1/orders", scoped([st](DemoRequest &req) {
        const Json orders = ordersOfToday(*st, req.queryValue("status"));
        Json counts = Json::object();
        // The counts are taken over the whole day, not over the filtered list, so the numbers
        // beside the other statuses stay right while one of them is selected. A status met for the
        // first time reads as 0 and becomes 1.
        for (const Json &order : ordersOfToday(*st, {}))
            counts[s(field(order, "order_status"))] = integer(counts, s(field(order, "order_status")).c_str()) + 1;
        return ok({{"orders", orders}, {"status_counts", counts}});
    }));
    server.route("GET", "/api/v1/orders/cancel-reasons",
                 scoped([st](DemoRequest &) { return ok({{"cancel_reasons", st->collection("cancel_reasons")}}); }));
    const auto orderDetails = scoped([st](DemoRequest &req) {
        const Json *order = findOrder(*st, req.idParam());
        if (!order)
            return DemoResponse::error(404, QStringLiteral("Order not found"));
        return ok({{"order", orderJson(*st, *order)}});
    });
    server.route("GET", "/api/v1/orders/:id", orderDetails);
    server.route("GET", "/api/v1/pos/orders/:id", orderDetails);
    server.route("PUT", "/api/v1/orders/:id/status", scoped([st](DemoRequest &req) {
        const Fields f = Fields::of(req);
        // The kitchen's words, and cancelled. Money is never taken here: a
        // payment goes through its own routes.
        static const QStringList words = {"preparing", "food_ready", "served", "cancelled"};
        const char *key = f.has("order_status") ? "order_status" : "status";
        const QString word = f.word(key, words).value_or(QString());
        if (word.isEmpty())
            f.refuse(key, QStringLiteral("The order status field is required."));
        // A body may carry the word under both names, but then they have to agree; otherwise it
        // would be unclear which one was meant.
        if (f.has("order_status") && f.has("status") && f.word("status", words) != word)
            f.refuse("status", QStringLiteral("The status and the order status differ."));
        QString reason = f.text("cancel_reason_text", limits::text).value_or(QString());
        if (reason.isEmpty())
            reason = f.text("cancel_reason", limits::text).value_or(QString());
        Json *order = findOrder(*st, req.idParam());
        // Dereferencing the result directly is sound because refuseOnOrder always gives a refusal
        // when the order is null.
        if (!order)
            return *refuseOnOrder(*st, req.idParam(), nullptr, Road::status);
        // Cancelling does not ask refuseOnOrder, which would turn down a draft. A draft or an
        // unpaid bill on Due can be cancelled here, while the kitchen's words are refused for a
        // draft with a 409.
        if (word == QLatin1String("cancelled")) {
            // Cancelling twice changes nothing; a paid order is not cancelled.
            if (book::isPaid(*order))
                return conflict(QStringLiteral("%1 is paid and cannot be cancelled")
                                    .arg(field(*order, "formatted_order_number")));
            if (!book::isCancelled(*order))
                cancelOrder(*st, *order, reason, sessionUserId(req));
        } else {
            if (auto refused = refuseOnOrder(*st, req.idParam(), order, Road::status))
                return *refused;
            // A paid or due order keeps its status: what the kitchen serves
            // afterwards does not reopen the bill.
            if (isRunning(*order))
                (*order)["order_status"] = s(word);
        }
        return ok({{"message", "Order status updated"}, {"order", orderJson(*st, *order)}});
    }));
    server.route("POST", "/api/v1/orders/:id/status", scoped([st](DemoRequest &req) {
        const Fields f = Fields::of(req);
        const char *key = f.has("status") ? "status" : "order_status";
        // This route knows the one word "paid". How the bill is closed is told by the payment
        // method, which may also be "due".
        if (f.word(key, {QStringLiteral("paid")}).value_or(QString()).isEmpty())
            f.refuse(key, QStringLiteral("The status field is required."));
        const QString method = f.word("payment_method", kPaymentMethods).value_or(QString());
        if (method.isEmpty())
            f.refuse("payment_method", QStringLiteral("The payment method field is required."));
        f.flag("is_paid");
        Json *order = findOrder(*st, req.idParam());
        if (!order)
            return *refuseOnOrder(*st, req.idParam(), nullptr, Road::payment);
        const bool due = method == QLatin1String("due");
        // A repeated Due, or a mark-paid of a paid order, changes nothing.
        if (integer(*order, "is_paid") != 1 && !(due && book::wentOnDue(*order)))
            if (auto refused = payOrder(*st, *order, method))
                return *refused;
        // The flag is read back from the order instead of being assumed: it is 0 after a due and 1
        // after a payment.
        return ok({{"message", due ? "Added to due" : "Order marked as paid"}, {"is_paid", integer(*order, "is_paid")},
                   {"order", orderJson(*st, *order)}});
    }));
    // An order with money against it is cancelled, never deleted; a deleted
    // order's tickets leave the kitchen with it.
    server.route("DELETE", "/api/v1/orders/:id", scoped([st](DemoRequest &req) {
        Json *order = findOrder(*st, req.idParam());
        if (!order || !visible(*order))
            return DemoResponse::error(404, QStringLiteral("Order not found"));
        // The payment is looked for in the payment records and not by the order's own status.
        // Deleting the order would leave money in the earnings with nothing it was paid for.
        for (const Json &payment : st->collection("payments"))
            if (integer(payment, "order_id") == req.idParam())
                return DemoResponse::error(409, QStringLiteral("%1 has a payment: cancel it instead")
                                                    .arg(field(*order, "formatted_order_number")));
        for (const Json &kotId : order->value("kot_ids", Json::array()))
            if (Json *kot = st->find("kots", kotId.get<qint64>()))
                (*kot)["status"] = "cancelled";
        // The table's id and the record of the order's fate must be taken before the erase,
        // because the pointer is no longer valid after it. refreshTable runs after the erase, so
        // that the deleted order is not found still running on the table.
        const qint64 tableId = integer(*order, "table_id");
        rememberGone(*st, *order, QStringLiteral("was deleted"));
        Json &orders = st->collection("orders");
        orders.erase(std::remove_if(orders.begin(), orders.end(), [&](const Json &o) { return integer(o, "id") == req.idParam(); }),
                     orders.end());
        refreshTable(*st, tableId);
        return ok({{"message", "Order deleted"}});
    }));

    // ---- POS catalogue
    server.route("GET", "/api/v1/pos/menus", scoped([st](DemoRequest &) { return ok({{"menus", visibleOnly(st->collection("menus"))}}); }));
    server.route("GET", "/api/v1/menus", scoped([st](DemoRequest &) { return ok({{"menus", visibleOnly(st->collection("menus"))}}); }));
    // Two addresses share one handler, so the POS and the menu list show the same items.
    const auto items = scoped([st](DemoRequest &req) {
        return ok({{"menu_items", itemsForMenu(*st, req.queryValue("menu_id"))}});
    });
    server.route("GET", "/api/v1/pos/items", items);
    server.route("GET", "/api/v1/menu-items", items);
    server.route("GET", "/api/v1/pos/categories",
                 scoped([st](DemoRequest &) { return ok({{"categories", st->collection("item_categories")}}); }));
    server.route("GET", "/api/v1/pos/tables", scoped([st](DemoRequest &) {
        Json tables = Json::array();
        // Inactive tables are left out for the POS, where they cannot be chosen. The table
        // management list further down shows them.
        for (const Json &table : st->collection("tables"))
            if (field(table, "status") != QLatin1String("inactive") && visible(table))
                tables.push_back(tableJson(*st, table));
        return ok({{"tables", tables}});
    }));
    server.route("GET", "/api/v1/pos/order-types",
                 scoped([st](DemoRequest &) { return ok({{"order_types", st->collection("order_types")}}); }));
    server.route("GET", "/api/v1/pos/delivery-platforms", scoped([st](DemoRequest &) {
        return ok({{"delivery_platforms", st->collection("delivery_platforms")}});
    }));
    server.route("GET", "/api/v1/pos/taxes", scoped([st](DemoRequest &) { return ok({{"taxes", st->collection("taxes")}}); }));
    server.route("GET", "/api/v1/pos/waiters",
                 scoped([st](DemoRequest &) { return ok({{"waiters", st->collection("waiters")}}); }));
    server.route("GET", "/api/v1/pos/phone-codes",
                 scoped([st](DemoRequest &) { return ok({{"phone_codes", st->collection("phone_codes")}}); }));
    server.route("GET", "/api/v1/pos/customers", scoped([st](DemoRequest &req) {
        const QString search = req.queryValue("search").trimmed();
        Json found = Json::array();
        // A search term matches any part of the name, in any case, or any part of the phone
        // number. An empty term gives the full list.
        for (const Json &customer : st->collection("customers"))
            if (search.isEmpty() || field(customer, "name").contains(search, Qt::CaseInsensitive)
                || field(customer, "phone").contains(search))
                found.push_back(customer);
        return ok({{"customers", found}});
    }));
    server.route("POST", "/api/v1/pos/customers", scoped([st](DemoRequest &req) {
        const Fields f = Fields::of(req);
        const QString name = f.required("name");
        const QString phone = f.text("phone").value_or(QString());
        const QString phoneCode = f.text("phone_code").value_or(QString());
        const QString email = f.text("email").value_or(QString());
        const QString address = f.text("address", limits::text).value_or(QString());
        Json &customers = st->collection("customers");
        // The same phone number is the same guest: the record is brought up to
        // date, which needs the right to update customers.
        if (!phone.isEmpty())
            for (Json &customer : customers)
                if (field(customer, "phone") == phone) {
                    // Asked after the record has been found and before anything in it is changed.
                    // Creating a new customer does not need this right, so the answer depends on
                    // whether the phone number is already known.
                    if (!holds(*st, sessionUserId(req), QStringLiteral("Update Customer")))
                        return unauthorized();
                    // The name is always taken over, while an empty code, email or address leaves
                    // the stored one standing. A short form that sends just name and phone does
                    // not wipe the rest.
                    customer["name"] = s(name);
                    if (!phoneCode.isEmpty())
                        customer["phone_code"] = s(phoneCode);
                    if (!email.isEmpty())
                        customer["email"] = s(email);
                    if (!address.isEmpty())
                        customer["delivery_address"] = s(address);
                    return ok({{"message", "Customer updated"}, {"customer", customer}});
                }
        Json customer = {{"id", st->nextId("customers")},
                         {"name", s(name)},
                         {"phone", s(phone)},
                         {"phone_code", s(phoneCode.isEmpty() ? QStringLiteral("91") : phoneCode)},
                         {"email", s(email)},
                         {"delivery_address", s(address)},
                         {"total_orders", 0},
                         {"total_spent", 0},
                         {"formatted_total_spent", "₹0.00"}};
        customers.push_back(customer);
        return ok({{"message", "Customer created"}, {"customer", customer}});
    }));
    server.route("GET", "/api/v1/pos/order-number", scoped([st](DemoRequest &) {
        // Shows the number the next order would get without taking it. If two terminals ask before
        // either places its order, both see the same number, and the order posted first receives
        // it.
        const qint64 next = st->peek("order_number", largestOrderNumber(*st));
        return ok({{"order_number", next}, {"formatted_order_number", s(formattedNumber(next))}});
    }));

    // ---- POS orders
    server.route("POST", "/api/v1/pos/orders", scoped([st](DemoRequest &req) { return submitOrder(*st, req); }));
    server.route("GET", "/api/v1/pos/orders", scoped([st](DemoRequest &req) {
        Json orders = Json::array();
        // Without "status=kot" the list holds every order of the branch, of any day and state, in
        // the order they were stored.
        const bool ongoingOnly = req.queryValue("status") == QLatin1String("kot");
        for (const Json &order : st->collection("orders"))
            if (visible(order) && (!ongoingOnly || isOngoing(order)))
                orders.push_back(orderJson(*st, order));
        return ok({{"orders", orders}});
    }));
    server.route("POST", "/api/v1/pos/orders/:id/pay", scoped([st](DemoRequest &req) {
        const Fields f = Fields::of(req);
        const QString method = f.word("payment_method", kPaymentMethods).value_or(QString());
        if (method.isEmpty())
            f.refuse("payment_method", QStringLiteral("The payment method field is required."));
        // The amount is optional, and it is compared only for a real payment of an unpaid bill.
        // The margin is half a paisa: for a bill of 250.00 an amount of 250.00 passes and 250.01
        // is refused. The comparison guards the reading of the bill; the sum recorded is the
        // order's total.
        const std::optional<double> amount = f.amount("amount");
        const QString transactionId = f.text("transaction_id").value_or(QString());
        Json *order = findOrder(*st, req.idParam());
        if (!order)
            return DemoResponse::error(404, QStringLiteral("Order not found"));
        // The money taken is the bill as it stands: an amount read off an
        // older bill (another terminal added to it since) is not booked as
        // the new total.
        if (amount && method != QLatin1String("due") && integer(*order, "is_paid") != 1 && visible(*order)
            && std::abs(*amount - number(*order, "total")) > 0.005 + 1e-9)
            return DemoResponse::validation(QStringLiteral("amount"),
                                            QStringLiteral("The bill is %1, not %2: read the order again")
                                                .arg(rupees(number(*order, "total")), rupees(*amount)));
        if (method == QLatin1String("due")) {
            // A second Due of a bill already on account changes nothing.
            if (!(book::wentOnDue(*order) && integer(*order, "is_paid") != 1))
                if (auto refused = payOrder(*st, *order, method))
                    return *refused;
            return ok({{"message", "Added to due"}, {"is_paid", 0}, {"payment_status", "due"},
                       {"order", orderJson(*st, *order)}});
        }
        // A second payment is refused here with a 422, unlike the status route above, where
        // marking a paid order as paid again simply succeeds.
        if (auto refused = payOrder(*st, *order, method, transactionId))
            return *refused;
        return ok({{"message", "Payment recorded"}, {"is_paid", 1}, {"payment_status", 1},
                   {"order", orderJson(*st, *order)}});
    }));
    server.route("GET", "/api/v1/pos/orders/:id/upi-qr", scoped([st](DemoRequest &req) {
        const Json *order = findOrder(*st, req.idParam());
        if (!order)
            return DemoResponse::error(404, QStringLiteral("Order not found"));
        if (book::isCancelled(*order))
            return DemoResponse::error(422, QStringLiteral("The order is cancelled"));
        // A link for a paid order would invite the guest to pay twice, so it is not given out.
        if (integer(*order, "is_paid") == 1)
            return DemoResponse::error(422, QStringLiteral("Order is already paid"));
        const Json restaurant = st->restaurant();
        const QString upiId = field(restaurant, "upi_id").trimmed();
        if (upiId.isEmpty())
            return DemoResponse::error(422, QStringLiteral("UPI is not set up: add the restaurant's UPI ID in its settings"));
        // The terminal's own link: payee and name as URI components, the total to the paisa, in rupees.
        const auto encoded = [](const QString &value) {
            // The characters listed are left as they are. That keeps the @ of the UPI ID readable,
            // while a space in the restaurant's name becomes %20 and an & cannot end the parameter
            // early.
            return QString::fromLatin1(QUrl::toPercentEncoding(value, QByteArrayLiteral("!*'()@")));
        };
        // The amount always has two decimals, so a total of 236.5 is written as am=236.50. It is
        // read from the order now, so a link fetched before more dishes were added asks for the
        // old sum.
        const QString link = QStringLiteral("upi://pay?pa=") + encoded(upiId) + QStringLiteral("&pn=")
                             + encoded(field(restaurant, "name")) + QStringLiteral("&am=")
                             + QString::number(money(number(*order, "total")), 'f', 2) + QStringLiteral("&cu=INR");
        return ok({{"upi_qr_string", s(link)}, {"upi_id", s(upiId)}});
    }));

    // Merging tables: the running orders of the source tables join the target
    // table's order (their lines and KOTs move over), and the sources are freed.
    server.route("POST", "/api/v1/pos/tables/merge", scoped([st](DemoRequest &req) {
        const Fields f = Fields::of(req);
        const qint64 targetId = f.id("target_table_id").value_or(0);
        QList<qint64> sourceIds;
        const Json *sourceList = f.list("source_table_ids");
        for (qsizetype i = 0; sourceList && i < qsizetype(sourceList->size()); ++i) {
            const Json &id = (*sourceList)[size_t(i)];
            // An id may come as a number or as a text of digits: 3 and "3" are both taken. Other
            // kinds, and a text such as "T3", refuse the body.
            bool ok = id.is_number_integer();
            const qint64 sourceId = ok ? id.get<qint64>() : textOf(id).toLongLong(&ok);
            if (!id.is_number_integer() && !(id.is_string() && ok))
                f.refuse("source_table_ids", QStringLiteral("The source table ids must be table ids."));
            sourceIds.append(sourceId);
        }
        Json *target = findTable(*st, targetId);
        if (!target || !visible(*target))
            return DemoResponse::error(404, QStringLiteral("Target table not found"));
        if (sourceIds.isEmpty())
            return DemoResponse::validation(QStringLiteral("source_table_ids"),
                                            QStringLiteral("Pick at least one table to merge."));
        QList<Json *> sources;
        // Every source table is found before the first one is changed, so an unknown id leaves the
        // floor as it was. The target itself and repeated ids are dropped, as merging an order
        // with itself would double its lines.
        for (const qint64 sourceId : sourceIds) {
            if (sourceId == targetId)
                continue;
            Json *source = findTable(*st, sourceId);
            if (!source || !visible(*source))
                return DemoResponse::error(404, QStringLiteral("Table %1 not found").arg(sourceId));
            if (!sources.contains(source))
                sources.append(source);
        }
        if (sources.isEmpty())
            return DemoResponse::validation(QStringLiteral("source_table_ids"),
                                            QStringLiteral("Pick a table other than the target."));
        // Null when the target table is free. The first source with an order then gives its order
        // to the target, and the later ones are merged into that.
        Json *into = findOrder(*st, integer(*target, "active_order_id"));
        bool moved = false;
        QStringList codes;
        for (Json *source : sources) {
            codes.append(field(*source, "table_code"));
            Json *order = findOrder(*st, integer(*source, "active_order_id"));
            (*source)["available_status"] = "available";
            source->erase("active_order_id");
            if (!order)
                continue;
            moved = true;
            if (!into) {
                // The target was free: the source's order moves to it.
                (*order)["table_id"] = targetId;
                (*order)["table_code"] = (*target)["table_code"];
                (*order)["area_name"] = s(areaName(*st, *target));
                // Must follow the new table id, since occupyTable marks the table the order names.
                // It also sets the target's active order, which the lookup at the end of the loop
                // depends on.
                occupyTable(*st, *order);
                into = findOrder(*st, integer(*order, "id"));
                continue;
            }
            // Each bill keeps the discount it had: the merged bill's discount is
            // the sum of both, as a fixed amount from now on.
            const double discount = money(number(*into, "discount_amount") + number(*order, "discount_amount"));
            if (discount > 0) {
                (*into)["discount_type"] = "fixed";
                (*into)["discount_value"] = discount;
            }
            for (const Json &line : order->value("items", Json::array()))
                (*into)["items"].push_back(line);
            for (const Json &kotId : order->value("kot_ids", Json::array())) {
                (*into)["kot_ids"].push_back(kotId);
                // The tickets follow to the merged order. Without this they would point to an
                // order that is gone, and the kitchen could no longer move them on.
                if (Json *kot = st->find("kots", kotId.get<qint64>()))
                    (*kot)["order_id"] = (*into)["id"];
            }
            (*into)["number_of_pax"] = integer(*into, "number_of_pax", 1) + integer(*order, "number_of_pax", 1);
            // Done once the lines and the discount have both been brought over, so the new total
            // takes in the whole of this source before the next one is merged.
            book::recompute(*st, *into);
            rememberGone(*st, *order, QStringLiteral("was merged into %1").arg(field(*into, "formatted_order_number")));
            // The id is copied before the erase, since the order it is read from is about to go.
            // The fate is noted before that too, so a late request from another terminal is told
            // which order to look at.
            const qint64 mergedId = integer(*order, "id");
            Json &orders = st->collection("orders");
            orders.erase(std::remove_if(orders.begin(), orders.end(),
                                        [mergedId](const Json &o) { return integer(o, "id") == mergedId; }),
                         orders.end());
            // Erasing moved the orders: find the target's order again.
            into = findOrder(*st, integer(*target, "active_order_id"));
        }
        Json out = {{"message", s(QStringLiteral("Tables %1 merged into %2")
                                      .arg(codes.join(QStringLiteral(", ")), field(*target, "table_code")))},
                    {"table", tableJson(*st, *target)}};
        // Left out when none of the sources had an order: the tables were already free and no bill
        // has changed.
        if (moved && into)
            out["order"] = orderJson(*st, *into);
        return ok(out);
    }));

    // ---- KOTs
    server.route("GET", "/api/v1/kots", scoped([st](DemoRequest &req) {
        Json kots = Json::array();
        Json counts = Json::object();
        const QString wanted = req.queryValue("status");
        const Json &all = st->collection("kots");
        for (auto it = all.rbegin(); it != all.rend(); ++it) {
            if (req.queryValue("date_range") == QLatin1String("today") && !isToday(field(*it, "created_at")))
                continue;
            if (!visible(*it))
                continue;
            const QString status = field(*it, "status");
            // Counted before the status filter is applied, so the board has the number for each
            // status while showing one of them. The day and the branch do narrow the counts.
            counts[s(status)] = integer(counts, s(status).c_str()) + 1;
            if (!wanted.isEmpty() && wanted != QLatin1String("all") && wanted != status)
                continue;
            kots.push_back(kotJson(*st, *it));
        }
        return ok({{"kots", kots}, {"counts", counts}});
    }));
    server.route("PUT", "/api/v1/kots/:id/status", scoped([st](DemoRequest &req) { return kotStatus(*st, req); }));
    server.route("POST", "/api/v1/kots/:id/status", scoped([st](DemoRequest &req) {
        // For clients that can only post a form: the "_method" field must say PUT, and the request
        // is then handled as one.
        if (req.field("_method") != QLatin1String("PUT"))
            return DemoResponse::error(405, QStringLiteral("Use PUT"));
        return kotStatus(*st, req);
    }));
    server.route("POST", "/api/v1/kots/:id/cancel", scoped([st](DemoRequest &req) {
        Json *kot = findKot(*st, req.idParam());
        if (!kot)
            return DemoResponse::error(404, QStringLiteral("KOT not found"));
        // No line id is passed, so the whole ticket goes, and its dishes leave the bill with it.
        if (auto refused = cancelTicketLines(*st, *kot, std::nullopt, req.field("cancel_reason_text"), sessionUserId(req)))
            return *refused;
        return ok({{"message", "KOT cancelled"}});
    }));
    server.route("POST", "/api/v1/kots/items/:id/cancel", scoped([st](DemoRequest &req) {
        // The address carries the line's id without its ticket, so the tickets are searched for
        // it. Line ids come from one counter, which is why the id alone is enough to find the
        // line.
        for (Json &kot : st->collection("kots"))
            for (Json &item : kot["items"])
                if (integer(item, "id") == req.idParam() && visible(kot)) {
                    if (auto refused = cancelTicketLines(*st, kot, req.idParam(), req.field("cancel_reason_text"),
                                                         sessionUserId(req)))
                        return *refused;
                    return ok({{"message", "Item cancelled"}});
                }
        return DemoResponse::error(404, QStringLiteral("KOT item not found"));
    }));

    // ---- tables and areas
    server.route("GET", "/api/v1/tables", scoped([st](DemoRequest &) {
        Json tables = Json::array();
        for (const Json &table : st->collection("tables"))
            if (visible(table))
                tables.push_back(tableJson(*st, table));
        return ok({{"tables", tables}});
    }));
    // A table form's fields, each checked; only those the body carries.
    const auto tableFields = [st](const DemoRequest &req) {
        const Fields f = Fields::of(req);
        Json out = Json::object();
        // A code that is left out is fine for an update, but one that is present must not be
        // blank. The create route asks separately whether there was one.
        if (f.has("table_code"))
            out["table_code"] = s(f.required("table_code"));
        if (const std::optional<qint64> areaId = f.id("area_id")) {
            // The area has to belong to the session's branch or be shared by the branches,
            // otherwise a table could be placed in an area its own staff cannot see.
            const Json *area = st->find("areas", *areaId);
            if (!area || !visible(*area))
                f.refuse("area_id", QStringLiteral("The selected area is not one of the branch's."));
            out["area_id"] = *areaId;
        }
        if (const std::optional<qint64> seats = f.whole("seating_capacity", 1, 100))
            out["seating_capacity"] = *seats;
        if (const std::optional<QString> status = f.word("status", {QStringLiteral("active"), QStringLiteral("inactive")}))
            out["status"] = s(*status);
        return out;
    };
    server.route("POST", "/api/v1/tables", scoped([st, tableFields](DemoRequest &req) {
        Json table = tableFields(req);
        if (!table.contains("table_code"))
            return DemoResponse::validation(QStringLiteral("table_code"), QStringLiteral("The table code field is required."));
        table["id"] = st->nextId("tables");
        if (!table.contains("seating_capacity"))
            table["seating_capacity"] = 4;
        if (!table.contains("status"))
            table["status"] = "active";
        table["available_status"] = "available";
        joinBranch(table);
        // Built from the id, so it differs from table to table: table 5 gets "tbl5". Regenerating
        // the QR code replaces it with a random one.
        table["hash"] = s(QStringLiteral("tbl%1").arg(table["id"].get<qint64>()));
        st->collection("tables").push_back(table);
        return ok({{"message", "Table created successfully"}, {"table", tableJson(*st, table)}});
    }));
    server.route("PUT", "/api/v1/tables/:id", scoped([st, tableFields](DemoRequest &req) {
        const Json changes = tableFields(req);
        // The fields are checked before the table is looked up, so an empty form is refused even
        // for an unknown id.
        if (changes.empty())
            refuseEmptyUpdate();
        Json *table = findTable(*st, req.idParam());
        if (!table)
            return DemoResponse::error(404, QStringLiteral("Table not found"));
        // Only the keys sent are overwritten; the table's hash, state and active order stay.
        // Orders already placed keep the table code they were given.
        for (const auto &[key, value] : changes.items())
            (*table)[key] = value;
        return ok({{"message", "Table updated successfully"}, {"table", tableJson(*st, *table)}});
    }));
    server.route("DELETE", "/api/v1/tables/:id", scoped([st](DemoRequest &req) {
        Json &tables = st->collection("tables");
        for (auto it = tables.begin(); it != tables.end(); ++it)
            if (integer(*it, "id") == req.idParam() && visible(*it)) {
                // The key is there exactly while refreshTable or occupyTable has an order on the
                // table. Deleting the table then would leave that order without a place on the
                // floor.
                if (it->contains("active_order_id"))
                    return DemoResponse::error(422, QStringLiteral("The table has a running order"));
                tables.erase(it);
                return ok({{"message", "Table deleted successfully"}});
            }
        return DemoResponse::error(404, QStringLiteral("Table not found"));
    }));
    // ---- table QR codes: a table's QR code carries its ordering link, built
    // from its hash; a new QR code is a new hash (the old printed code stops working).
    server.route("GET", "/api/v1/qrcodes", scoped([st](DemoRequest &req) {
        QString host = QString::fromUtf8(req.header("Host"));
        if (host.isEmpty())
            host = QStringLiteral("127.0.0.1:8765");
        const QString base = QStringLiteral("http://") + host;
        const Json restaurant = st->restaurant();
        QString branchHash;
        // A session without a branch gets the restaurant's link without the branch part, because
        // there is no hash to name.
        if (const auto branch = st->branch(currentBranch))
            branchHash = field(*branch, "unique_hash");
        Json tables = Json::array();
        for (const Json &table : st->collection("tables")) {
            if (!visible(table))
                continue;
            Json out = tableJson(*st, table);
            // This is the same address that the picture route below draws, so scanning the code
            // and opening the link lead to one place.
            out["table_order_url"] = s(base + QStringLiteral("/table-order/") + field(table, "hash"));
            tables.push_back(std::move(out));
        }
        QString branchUrl = base + QStringLiteral("/restaurant/") + field(restaurant, "hash");
        if (!branchHash.isEmpty())
            branchUrl += QStringLiteral("?branch=") + branchHash;
        return ok({{"branch_qr_code_url", s(branchUrl)}, {"tables", tables}});
    }));
    server.route("POST", "/api/v1/qrcodes/regenerate/:id", scoped([st](DemoRequest &req) {
        // The key is the table's hash, or its id.
        Json *table = nullptr;
        // The hash is tried first and the id after it, so a hash made only of digits would win
        // over a table with that number as its id. The branch is checked once below for both ways.
        for (Json &candidate : st->collection("tables"))
            if (field(candidate, "hash") == req.param(QStringLiteral("id")))
                table = &candidate;
        if (!table)
            table = findTable(*st, req.idParam());
        if (!table || !visible(*table))
            return DemoResponse::error(404, QStringLiteral("Table not found"));
        // The first eight hex digits of a random UUID, which gives a hash like "tbl-1a2b3c4d". The
        // picture route finds tables by their current hash, so the old picture's address stops
        // answering.
        const QString fresh = QUuid::createUuid().toString(QUuid::Id128).left(8);
        (*table)["hash"] = s(QStringLiteral("tbl-") + fresh);
        return ok({{"message", s(QStringLiteral("QR code regenerated for %1").arg(field(*table, "table_code")))},
                   {"table", tableJson(*st, *table)}});
    }));
    // The picture of a table's QR code, named in its "qr_code_url".
    server.route("GET", "/qrcodes/tables/:file", scoped([st](DemoRequest &req) {
        QString hash = req.param(QStringLiteral("file"));
        if (!hash.endsWith(QLatin1String(".png")))
            return DemoResponse::error(404, QStringLiteral("Not found"));
        // Takes off the four characters of ".png", which the test above has made sure are there,
        // and leaves the bare hash.
        hash.chop(4);
        for (const Json &table : st->collection("tables")) {
            if (field(table, "hash") != hash)
                continue;
            const QByteArray link = (QStringLiteral("http://") + currentHost + QStringLiteral("/table-order/") + hash).toUtf8();
            // Version 0 lets the library choose the smallest code that holds the link, and level M
            // keeps it readable with some damage. The result belongs to this handler and is freed
            // below, once its modules have been copied to the image.
            QRcode *code = QRcode_encodeString(link.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1);
            if (!code)
                return DemoResponse::error(500, QStringLiteral("Could not draw the QR code"));
            // Eight pixels to a module and a white border of four modules, the quiet zone scanners
            // expect. A code 25 modules wide gives (25 + 8) * 8 = 264 pixels a side.
            const int scale = 8, margin = 4, side = (code->width + 2 * margin) * scale;
            QImage image(side, side, QImage::Format_Grayscale8);
            image.fill(255);
            // The lowest bit of a module's byte says whether it is dark; the other bits carry the
            // library's own marks and are masked off. A dark module fills eight pixels in each of
            // eight rows, on an image that was made white beforehand.
            for (int y = 0; y < code->width; ++y)
                for (int x = 0; x < code->width; ++x)
                    if (code->data[y * code->width + x] & 1)
                        for (int dy = 0; dy < scale; ++dy)
                            std::fill_n(image.scanLine((y + margin) * scale + dy) + (x + margin) * scale, scale, 0);
            QRcode_free(code);
            QByteArray png;
            // The buffer writes into the byte array, so both have to stay alive until the image
            // has been saved. The reply carries the picture as raw bytes with its own content type
            // instead of JSON.
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
            DemoResponse response;
            response.rawBody = png;
            response.contentType = "image/png";
            return response;
        }
        return DemoResponse::error(404, QStringLiteral("Not found"));
    }));
    server.route("GET", "/api/v1/areas", scoped([st](DemoRequest &) {
        Json areas = Json::array();
        for (const Json &area : st->collection("areas")) {
            if (!visible(area))
                continue;
            Json out = area;
            Json tables = Json::array();
            // The tables are gathered for the reply each time and are not stored with the area, so
            // a table moved to another area shows up there at once. Inactive tables are counted
            // too.
            for (const Json &table : st->collection("tables"))
                if (integer(table, "area_id") == integer(area, "id"))
                    tables.push_back({{"id", table["id"]}, {"table_code", table.value("table_code", Json(""))},
                                      {"seating_capacity", table.value("seating_capacity", Json(4))}});
            out["tables_count"] = tables.size();
            out["tables"] = std::move(tables);
            areas.push_back(std::move(out));
        }
        return ok({{"areas", areas}});
    }));
    server.route("POST", "/api/v1/areas", scoped([st](DemoRequest &req) {
        const QString name = Fields::of(req).required("area_name");
        Json area = {{"id", st->nextId("areas")}, {"area_name", s(name)}, {"description", ""}, {"status", "active"}};
        joinBranch(area);
        st->collection("areas").push_back(area);
        return ok({{"message", "Area created successfully"}, {"area", area}});
    }));
    server.route("PUT", "/api/v1/areas/:id", scoped([st](DemoRequest &req) {
        const QString name = Fields::of(req).required("area_name");
        // Only the name can be changed. Tables follow by themselves, since areaName looks the area
        // up by id; orders already placed keep the name copied onto them.
        Json *area = st->find("areas", req.idParam());
        if (!area || !visible(*area))
            return DemoResponse::error(404, QStringLiteral("Area not found"));
        (*area)["area_name"] = s(name);
        return ok({{"message", "Area updated successfully"}, {"area", *area}});
    }));
    server.route("DELETE", "/api/v1/areas/:id", scoped([st](DemoRequest &req) {
        // Asked before the area is searched for, and over the tables of every branch and state, so
        // an inactive table also holds its area. That way no table is left pointing at an area
        // that is gone.
        for (const Json &table : st->collection("tables"))
            if (integer(table, "area_id") == req.idParam())
                return DemoResponse::error(422, QStringLiteral("Move or delete the area's tables first"));
        Json &areas = st->collection("areas");
        for (auto it = areas.begin(); it != areas.end(); ++it)
            if (integer(*it, "id") == req.idParam() && visible(*it)) {
                areas.erase(it);
                return ok({{"message", "Area deleted successfully"}});
            }
        return DemoResponse::error(404, QStringLiteral("Area not found"));
    }));
}
DINEVO_DEMO_ROUTES(registerLiveRoutes)
// The floor and the menu first; the sample orders once the back office has its riders.
DINEVO_DEMO_SEED(1, ensureSeed)
DINEVO_DEMO_SEED(3, ensureSampleOrders)

} // namespace dinevo::demo
