// The routes behind the table QR codes, the table merge, the WhatsApp bill
// and the POS customer form, driven through the controller as the screens
// drive them, against the demo backend executable.

#include "demo_fixture.h"

#include "restaurant/controllers/stores/floor_store.h"
#include "restaurant/controllers/stores/outlet_store.h"
#include "restaurant/models/restaurant_models.h"
#include "restaurant/models/restaurant_pos_models.h"
#include "restaurant/controllers/stores/pos_store.h"

#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>

#include <functional>
#include <map>
#include <tuple>

namespace dinevo::test {
namespace {

using DemoRoutesTest = DemoFixture;

// A linear search by table code. The pointer returned points into the list passed in, so it holds
// only while that list lives and stays unchanged. Callers check for null before they read an order
// through it.
const PosTable *posTable(const QList<PosTable> &tables, const QString &code)
{
    for (const PosTable &t : tables)
        if (t.tableCode == code)
            return &t;
    return nullptr;
}

// Reads the tables, has the first one's code renewed by the backend and reads the tables again.
// Comparing the two lists shows both that the renewed code changed and that another table's did
// not.
TEST_F(DemoRoutesTest, TableQrCodesAndANewCodeForOneTable)
{
    // Both fetches fill the floor store, and the checks below read from that store, so they have
    // to be awaited first.
    await(controller->floor().fetchTablesApi());
    await(controller->floor().fetchQrCodesApi());
    EXPECT_TRUE(controller->floor().branchQrCodeUrl.value().startsWith(demo.baseUrl + QStringLiteral("/restaurant/")))
        << controller->floor().branchQrCodeUrl.value().toStdString();
    const QList<RestaurantTable> before = controller->floor().tables.value();
    ASSERT_FALSE(before.isEmpty());
    const RestaurantTable first = before.first();
    // The hash is optional. If it were absent here, any hash after the renewal would count as
    // different and the check for a new link would prove nothing.
    ASSERT_TRUE(first.hash.has_value());

    const Result<QString> renewed = await(controller->floor().regenerateTableQrCodeApi(first.id));
    ASSERT_TRUE(renewed.has_value());
    EXPECT_EQ(*renewed, QStringLiteral("QR code regenerated for ") + first.tableCode);
    // The tables were reloaded: the table's code now carries a new link, the others keep theirs.
    const QList<RestaurantTable> after = controller->floor().tables.value();
    // The lists are compared by position, first with first and last with last. That needs the same
    // number of tables in the same order, and at least two of them: with a single table the two
    // hash checks would contradict each other.
    ASSERT_EQ(after.size(), before.size());
    EXPECT_NE(after.first().hash, first.hash);
    EXPECT_EQ(after.last().hash, before.last().hash);

    // An id that matches no table has to come back as an error in the Result, with the backend's
    // own wording, and not as a success with an empty text.
    const Result<QString> unknown = await(controller->floor().regenerateTableQrCodeApi(QStringLiteral("9999")));
    ASSERT_FALSE(unknown.has_value());
    EXPECT_EQ(unknown.error().message, QStringLiteral("Table not found"));
}

// Merges twice, first a running table into a running one, then the result into a free table, and
// follows one order id through both steps. The order keeps its id each time; what changes is its
// table, its total and the tickets that point to it.
TEST_F(DemoRoutesTest, MergingATableMovesItsOrderAndKotsToTheTarget)
{
    switchBranch(2); // Lake View: L2 and L3 have running orders
    await(controller->floor().fetchPosTables());
    // A copy of the list, not a look into the store. l2, l3 and l4 point into this copy, so they
    // are not affected when the later fetches replace the store's tables.
    const QList<PosTable> tables = controller->pos().posTables.value();
    const PosTable *l2 = posTable(tables, QStringLiteral("L2"));
    const PosTable *l3 = posTable(tables, QStringLiteral("L3"));
    const PosTable *l4 = posTable(tables, QStringLiteral("L4"));
    ASSERT_TRUE(l2 && l3 && l4);
    ASSERT_TRUE(l2->activeOrder && l3->activeOrder);
    ASSERT_FALSE(l4->activeOrder);
    // Taken before the merge, because afterwards L3 has no order left to read a total from. The
    // merged order must come to this sum.
    const double together = l2->activeOrder->total + l3->activeOrder->total;
    const qint64 l2Id = l2->id, l3Id = l3->id, l4Id = l4->id, l2Order = l2->activeOrder->id;

    // The first argument is the table that keeps the order, the second the list of tables merged
    // into it. The API takes int ids while the tables carry qint64, hence the casts.
    ASSERT_TRUE(await(controller->floor().mergePosTablesApi(int(l2Id), {int(l3Id)})).has_value());
    await(controller->floor().fetchPosTables());
    const PosTable *target = posTable(controller->pos().posTables.value(), QStringLiteral("L2"));
    const PosTable *freed = posTable(controller->pos().posTables.value(), QStringLiteral("L3"));
    ASSERT_TRUE(target && freed);
    ASSERT_TRUE(target->activeOrder);
    EXPECT_EQ(target->activeOrder->id, l2Order);
    // The two totals were added here as doubles and on the other side by the backend, so a
    // difference below one hundredth is accepted.
    EXPECT_NEAR(target->activeOrder->total, together, 0.01);
    EXPECT_FALSE(freed->activeOrder);
    // Both tickets now belong to the one order in the kitchen.
    const Json kots = await(Get::find<RestaurantApiService>()->getKots());
    // Counts the tickets whose order_id is L2's order. Two are expected: the ticket L2 had before
    // and the one that came over from L3. A ticket still pointing to L3's old order would leave
    // the count at one.
    int onTarget = 0;
    for (const Json &kot : kots["kots"])
        if (kot["order_id"] == Json(l2Order))
            ++onTarget;
    EXPECT_EQ(onTarget, 2);

    // A running table merged into a free one moves its order there.
    ASSERT_TRUE(await(controller->floor().mergePosTablesApi(int(l4Id), {int(l2Id)})).has_value());
    await(controller->floor().fetchPosTables());
    const PosTable *moved = posTable(controller->pos().posTables.value(), QStringLiteral("L4"));
    ASSERT_TRUE(moved && moved->activeOrder);
    // L4 had no order of its own, so the id has to be that of L2's order. A different id would
    // mean that the merge opened a new order and left the tickets and the bill behind.
    EXPECT_EQ(moved->activeOrder->id, l2Order);

    // Refusals carry the backend's message.
    const Result<Done> none = await(controller->floor().mergePosTablesApi(int(l4Id), {}));
    ASSERT_FALSE(none.has_value());
    EXPECT_EQ(none.error().message, QStringLiteral("Pick at least one table to merge."));
    const Result<Done> unknown = await(controller->floor().mergePosTablesApi(9999, {int(l4Id)}));
    ASSERT_FALSE(unknown.has_value());
    EXPECT_EQ(unknown.error().message, QStringLiteral("Target table not found"));
}

// Tries the same call in four situations: not linked, linked with a phone, linked without a phone,
// and with an unknown order. In each refusal one thing is wrong, so the message can be tied to
// that cause.
TEST_F(DemoRoutesTest, WhatsAppBillNeedsALinkedAccountAndAPhone)
{
    switchBranch(2);
    const Json orders = await(Get::find<RestaurantApiService>()->getOrders(QString()));
    // Zero means that no such order was found yet. The loop overwrites both ids as it goes, so the
    // last order of each kind is used, and the two checks after it stop the test if the branch
    // lacks either kind.
    qint64 withPhone = 0, walkIn = 0;
    for (const Json &order : orders["orders"]) {
        // Calling value on the customer works on a JSON object only, so walk-in orders must carry
        // a customer object as well, with the phone missing or empty.
        const bool phone = !order["customer"].value("phone", std::string()).empty();
        (phone ? withPhone : walkIn) = order["id"].get<qint64>();
    }
    ASSERT_GT(withPhone, 0);
    ASSERT_GT(walkIn, 0);

    // Not linked at the start.
    const auto unlinked = await(controller->pos().sendWhatsAppBillLiveApi(withPhone));
    ASSERT_FALSE(unlinked.has_value());
    EXPECT_TRUE(unlinked.error().message.startsWith(QStringLiteral("WhatsApp is not connected")))
        << unlinked.error().message.toStdString();

    // Linked: the demo pairs by itself a while after a restart.
    ASSERT_TRUE(await(controller->outlet().restartWhatsAppClientLiveApi(), 30000));
    // Each round fetches the status and then asks the store, since isWhatsAppConnected can only
    // tell what the latest fetch brought. The fetch is silent because the rounds before the
    // pairing are expected to find no link.
    ASSERT_TRUE(spinUntil(
        [&] {
            await(controller->outlet().fetchWhatsAppStatusLiveApi({.silent = true}));
            return controller->outlet().isWhatsAppConnected();
        },
        30000));
    const auto sent = await(controller->pos().sendWhatsAppBillLiveApi(withPhone));
    ASSERT_TRUE(sent.has_value());
    EXPECT_TRUE(sent->contains(QStringLiteral("sent to +91"))) << sent->toStdString();
    // This comes after the linking on purpose. Before it, the missing link would be reported and
    // the missing phone number could not be seen as the cause.
    const auto noPhone = await(controller->pos().sendWhatsAppBillLiveApi(walkIn));
    ASSERT_FALSE(noPhone.has_value());
    EXPECT_EQ(noPhone.error().message, QStringLiteral("The order has no customer phone number"));
    const auto unknown = await(controller->pos().sendWhatsAppBillLiveApi(999999));
    ASSERT_FALSE(unknown.has_value());
    EXPECT_EQ(unknown.error().message, QStringLiteral("Order not found"));
}

// Posts the same phone number twice with different names. The second post has to find the customer
// by the number and change the record, which shows in an unchanged id and a new name.
TEST_F(DemoRoutesTest, PosCustomerFormCreatesThenUpdatesByPhone)
{
    auto *api = Get::find<RestaurantApiService>();
    Json body = {{"name", "Ira Kapoor"}, {"phone", "9000012345"}, {"phone_code", "91"}, {"email", ""}, {"address", "5 Lake Road"}};
    const Json created = await(api->post(QStringLiteral("/api/v1/pos/customers"), body));
    ASSERT_EQ(created.value("status", false), true) << created.dump();
    // Kept as a Json value, so that it can be compared with the second reply's id directly,
    // whatever number type the backend uses.
    const Json id = created["customer"]["id"];
    EXPECT_EQ(created["customer"]["delivery_address"], "5 Lake Road");

    body["name"] = "Ira K.";
    const Json again = await(api->post(QStringLiteral("/api/v1/pos/customers"), body));
    EXPECT_EQ(again["customer"]["id"], id);
    EXPECT_EQ(again["customer"]["name"], "Ira K.");
    // Both "Ira Kapoor" and "Ira K." match this search. Had the second post added a customer
    // instead of updating the first, two would be found here.
    const QList<PosCustomer> found = await(api->getPosCustomers(QStringLiteral("Ira")));
    ASSERT_EQ(found.size(), 1);

    // The name is a single blank, so it is present but says nothing. The backend must treat it
    // like a missing name.
    const Json refused = await(api->post(QStringLiteral("/api/v1/pos/customers"), Json{{"name", " "}}));
    // The default and the comparison are both Json values, so the check holds whether status is
    // false, absent or of another type. It fails only on a plain true.
    EXPECT_NE(refused.value("status", Json(false)), Json(true)) << refused.dump();
    EXPECT_EQ(refused.value("message", std::string()), "The name field is required.");
}

// The POS customer form brings a known guest up to date: that takes the right
// to update customers, not only the one to create them.
TEST_F(DemoRoutesTest, APosCustomerFormUpdatesAKnownGuestOnlyWithTheRightToUpdate)
{
    // Ids are looked up by name so that the test does not depend on the order in which the backend
    // numbers them. The at calls below throw when a name is missing, where the index operator
    // would quietly give id 0.
    std::map<std::string, qint64> permissionIds, roleIds;
    for (const Json &p : getList(QStringLiteral("/api/v1/permissions"), "data"))
        permissionIds[p["name"].get<std::string>()] = p["id"].get<qint64>();
    for (const Json &r : getList(QStringLiteral("/api/v1/roles"), "data"))
        roleIds[r["display_name"].get<std::string>()] = r["id"].get<qint64>();
    // Asserted and not just expected: if the right stayed on, the cashier's update would go
    // through and the checks for a refusal would fail for a misleading reason.
    ASSERT_EQ(sendJson("POST", QStringLiteral("/api/v1/roles/%1/permissions/%2")
                                   .arg(roleIds.at("Cashier"))
                                   .arg(permissionIds.at("Update Customer")),
                       Json{{"enabled", false}})
                  .status,
              200);
    const QString cashier = signIn(QStringLiteral("cashier@spiceroute.demo"));
    ASSERT_FALSE(cashier.isEmpty());
    // The whole record is kept, not just the name. After the refusal it is compared as a whole, so
    // a change to a single field such as the e-mail or the phone code would show.
    const Json known = getList(QStringLiteral("/api/v1/customers?search=Vikram"), "customers").at(0);
    // Uses the known guest's phone with a new name, phone code and e-mail. The phone makes it an
    // update of that guest; the other fields make an unwanted write visible.
    const Json form = {{"name", "Someone Else"}, {"phone", known["phone"]}, {"phone_code", "44"}, {"email", "x@y.example"}};

    const RawReply refused = sendJson("POST", QStringLiteral("/api/v1/pos/customers"), form, cashier);
    EXPECT_EQ(refused.status, 403) << refused.body.toStdString();
    EXPECT_EQ(getList(QStringLiteral("/api/v1/customers?search=Vikram"), "customers").at(0), known);

    // A new guest is still theirs to create; the admin may update the known one.
    Json fresh = form;
    fresh["phone"] = "9000077777";
    EXPECT_EQ(sendJson("POST", QStringLiteral("/api/v1/pos/customers"), fresh, cashier).status, 200);
    EXPECT_EQ(sendJson("POST", QStringLiteral("/api/v1/pos/customers"), form).status, 200);
    // Two customers now match: the new one created by the cashier under 9000077777, and the known
    // guest, whose name the admin's post changed to "Someone Else". One would mean that either the
    // creation or the update had no effect.
    EXPECT_EQ(getJson(QStringLiteral("/api/v1/customers?search=Someone")).value("customers", Json::array()).size(), 2u);
}

TEST_F(DemoRoutesTest, ABranchKeepsItsActiveSwitch)
{
    auto *api = Get::find<RestaurantApiService>();
    // Fetches the branches anew on each call, so it shows what the backend holds and not what an
    // edit's reply claimed. A branch or switch that is not found gives a null Json, which is not
    // equal to 0, so a missing entry fails the check.
    const auto activeOf = [&](const std::string &name) {
        const Json listed = await(api->fetchBranches());
        for (const Json &branch : listed.value("branches", Json::array()))
            if (branch.value("name", std::string()) == name)
                return branch.value("is_active", Json());
        return Json();
    };
    // The switch is sent as a boolean but listed as the number 0 or 1. JSON false and 0 do not
    // compare equal, which is why the checks ask for 0.
    const Json edited = await(api->updateBranch(2, Json{{"name", "Lake View"}, {"is_active", false}}));
    ASSERT_EQ(edited.value("status", false), true) << edited.dump();
    EXPECT_EQ(activeOf("Lake View"), 0);
    await(api->updateBranch(2, Json{{"name", "Lake View"}})); // an edit that names no switch keeps it
    EXPECT_EQ(activeOf("Lake View"), 0);

    // A new branch has no earlier value to keep, so this shows that the switch is also read on
    // creation and not set to active by default.
    const Json added = await(api->createBranch(Json{{"name", "Hill Road"}, {"is_active", false}}));
    ASSERT_EQ(added.value("status", false), true) << added.dump();
    EXPECT_EQ(activeOf("Hill Road"), 0);
}

// Saves a small image, uploads it with the settings and downloads it from the address the backend
// gives. The downloaded bytes must equal the file's, so a scaled or re-encoded logo would fail.
TEST_F(DemoRoutesTest, AnUploadedLogoIsServedBack)
{
    QTemporaryDir dir;
    // The blank in the file name is deliberate. The stored address keeps it as it is, while the
    // request needs it percent-encoded, so both forms must lead to the same file.
    const QString file = dir.filePath(QStringLiteral("spice logo.png"));
    QImage logo(24, 24, QImage::Format_RGB32);
    logo.fill(Qt::darkCyan);
    ASSERT_TRUE(logo.save(file));
    // The expected bytes are read from disk and not made from the image again, because the file is
    // what gets uploaded.
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();

    auto *api = Get::find<RestaurantApiService>();
    const Json saved = await(api->updateRestaurantSettings(Json{{"name", "Spice Route"}}, file));
    ASSERT_EQ(saved.value("status", false), true) << saved.dump();
    const QString address = QString::fromStdString(saved["restaurant"]["logo_url"].get<std::string>());
    EXPECT_EQ(address, QStringLiteral("/user-uploads/logo/spice logo.png"));

    QNetworkAccessManager network;
    // The address is relative to the server, so the base URL goes in front. QUrl parses tolerantly
    // by default and turns the blank into %20 for the request.
    QNetworkReply *reply = network.get(QNetworkRequest(QUrl(demo.baseUrl + address)));
    // A network reply makes progress through the event loop, so the test has to keep waiting here.
    // Status, type and body are complete only once the reply has finished.
    ASSERT_TRUE(spinUntil([&] { return reply->isFinished(); }));
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    EXPECT_EQ(reply->header(QNetworkRequest::ContentTypeHeader).toString(), QStringLiteral("image/png"));
    EXPECT_EQ(reply->readAll(), bytes);
    reply->deleteLater();
}

// ---- the order book: tickets, dues, customers, riders and rights ------------------------

// The ticket line of a dish on the order's first ticket.
qint64 ticketLineOf(const Json &kots, qint64 orderId, const std::string &dish)
{
    // Tickets are taken in the order the list gives them, and the first line with the dish wins. A
    // ticket of the order without that dish is passed over and the search goes on with the order's
    // next one.
    for (const Json &kot : kots["kots"])
        if (kot["order_id"] == Json(orderId))
            for (const Json &line : kot["items"])
                if (line["item_name"] == Json(dish))
                    return line["id"].get<qint64>();
    // Zero stands for "no such line". Callers check that the id is greater than 0 before they
    // build a path from it.
    return 0;
}

// Gives the names in the bill's own line order, without quantities. The callers compare the list
// as a whole, so a changed order of lines counts as a difference.
QStringList dishesOf(const Json &order)
{
    QStringList out;
    for (const Json &line : order["items"])
        out << QString::fromStdString(line["item_name"].get<std::string>());
    return out;
}

// Returns the first listed ticket of the order, or 0 when it has none. An order with several
// tickets yields just one, which is enough for the case that places a single ticket.
qint64 firstKotOf(const Json &kots, qint64 orderId)
{
    for (const Json &kot : kots["kots"])
        if (kot["order_id"] == Json(orderId))
            return kot["id"].get<qint64>();
    return 0;
}

// Each case places an order, changes it through the kitchen or the terminal and reads the bill
// again. The bill is then compared with the total, status and dishes written in the case, and a
// cancelled order gets further checks on its table and on payment.
TEST_F(DemoRoutesTest, WhatTheKitchenTakesOffATicketLeavesTheBill)
{
    // Paneer Tikka ₹260 and Masala Chai ₹40 carry CGST and SGST at 2.5 % each.
    struct Case {
        const char *what;
        Json order;                                   // as the terminal sends it
        // Runs after the order was placed and receives its id, since the ids of tickets and lines
        // can be looked up only then.
        std::function<void(qint64 orderId)> change;   // then this happens
        // The bill's total after the change, not the one placed. The placed total stands in the
        // order itself and is checked separately.
        double total;
        const char *status;
        QStringList dishes;
    };
    const auto post = [&](const char *path, const Json &body) { return sendJson("POST", QString::fromLatin1(path), body); };
    const QList<Case> cases = {
        {"a line removed from a two-line ticket",
         {{"order_type", "dine_in"}, {"table_id", 6}, {"send_kot", true}, {"sub_total", 300}, {"tax_amount", 15}, {"total", 315},
          {"items", {{{"item_id", 1}, {"quantity", 1}, {"price", 260}}, {{"item_id", 9}, {"quantity", 1}, {"price", 40}}}}},
         [&](qint64 id) {
             // The order starts at 300 + 15 tax = 315. Without the chai at 40, the tikka at 260
             // remains with 5 % tax of 13, which makes 273.
             const qint64 line = ticketLineOf(getJson(QStringLiteral("/api/v1/kots")), id, "Masala Chai");
             // A failed ASSERT leaves only this lambda, not the test. The loop would then go on
             // and report the unchanged bill as well.
             ASSERT_GT(line, 0);
             EXPECT_EQ(sendJson("POST", QStringLiteral("/api/v1/kots/items/%1/cancel").arg(line),
                            Json{{"cancel_reason_text", "Item cancelled from Kitchen"}}).status, 200);
         },
         273.00, "kot", {"Paneer Tikka"}},
        {"the only ticket of an order cancelled",
         {{"order_type", "dine_in"}, {"table_id", 5}, {"send_kot", true}, {"sub_total", 260}, {"tax_amount", 13}, {"total", 273},
          {"items", {{{"item_id", 1}, {"quantity", 1}, {"price", 260}}}}},
         [&](qint64 id) {
             // With its only ticket cancelled, the order itself becomes cancelled. The bill is not
             // emptied: the dish stays listed and the total stays 260 + 13 = 273, so one can still
             // see what was ordered.
             const qint64 kot = firstKotOf(getJson(QStringLiteral("/api/v1/kots")), id);
             ASSERT_GT(kot, 0);
             EXPECT_EQ(sendJson("POST", QStringLiteral("/api/v1/kots/%1/cancel").arg(kot),
                            Json{{"cancel_reason_text", "Cancelled from Kitchen"}}).status, 200);
         },
         273.00, "cancelled", {"Paneer Tikka"}},
        {"an addition to a delivery with a fee and a 10 % discount",
         {{"order_type", "delivery"}, {"send_kot", true}, {"delivery_platform_id", 1}, {"delivery_fee", 30},
          {"discount_type", "percent"}, {"discount_value", 10}, {"sub_total", 260}, {"discount_amount", 26},
          {"tax_amount", 11.7}, {"total", 275.7}, {"items", {{{"item_id", 1}, {"quantity", 1}, {"price", 260}}}}},
         [&](qint64 id) {
             // The terminal sends only the added units, without the discount or the fee.
             EXPECT_EQ(post("/api/v1/pos/orders", Json{{"order_id", id}, {"send_kot", true}, {"sub_total", 300}, {"total", 315},
                                                      {"items", {{{"item_id", 9}, {"quantity", 1}, {"price", 40}}}}}).status,
                       200);
         },
         // (300 − 30) + 5 % of 270 + 30
         313.50, "kot", {"Paneer Tikka", "Masala Chai"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Json placed = post("/api/v1/pos/orders", c.order).json();
        ASSERT_TRUE(placed["order"].contains("id")) << placed.dump();
        const qint64 id = placed["order"]["id"].get<qint64>();
        // For the delivery this is 260 − 26 = 234, plus 5 % tax of 11.70 and the fee of 30,
        // together 275.70.
        EXPECT_DOUBLE_EQ(placed["order"]["total"].get<double>(), c.order["total"].get<double>()); // the cart's totals kept
        c.change(id);
        // The order is read again because the change went through other routes. For the addition,
        // the total of 315 sent with it must not end up on the bill; the order's own discount and
        // fee still apply.
        const Json order = getJson(QStringLiteral("/api/v1/pos/orders/%1").arg(id))["order"];
        EXPECT_DOUBLE_EQ(order["total"].get<double>(), c.total) << order.dump();
        EXPECT_EQ(order["status"], c.status);
        EXPECT_EQ(dishesOf(order), c.dishes);
        EXPECT_EQ(order["items_count"], Json(c.dishes.size()));
        // The status is a plain char pointer, and comparing two of those with == would compare
        // addresses. Wrapping both sides compares the text.
        if (QLatin1String(c.status) == QLatin1String("cancelled")) {
            // Nothing left to serve: the table is free, the order is not running, and it cannot be paid.
            for (const Json &table : getList(QStringLiteral("/api/v1/tables"), "tables"))
                if (table["id"] == c.order["table_id"])
                    EXPECT_EQ(table["available_status"], "available");
            for (const Json &running : getList(QStringLiteral("/api/v1/pos/orders?status=kot"), "orders"))
                EXPECT_NE(running["id"], Json(id));
            // The path is built as a temporary byte array whose data pointer is handed on. The
            // temporary lives until the end of the whole statement, so the pointer is good for the
            // duration of the call.
            const RawReply pay = post(QStringLiteral("/api/v1/pos/orders/%1/pay").arg(id).toLatin1().constData(),
                                      Json{{"payment_method", "cash"}, {"amount", c.total}});
            EXPECT_EQ(pay.status, 422) << pay.body.toStdString();
        }
    }

    // A deleted running order's ticket leaves the kitchen with it, and never shows at another branch.
    const Json running = post("/api/v1/pos/orders", {{"order_type", "dine_in"}, {"table_id", 3}, {"send_kot", true},
                                                    {"items", {{{"item_id", 1}, {"quantity", 1}}}}})
                             .json();
    const qint64 ticket = running["kot"]["id"].get<qint64>();
    ASSERT_EQ(send("DELETE", QStringLiteral("/api/v1/orders/%1").arg(running["order"]["id"].get<qint64>()), std::nullopt).status,
              200);
    // A ticket that is not listed gives a text of its own instead of an error. That way one helper
    // can check both that the ticket is cancelled at home and that it is absent at the other
    // branch.
    const auto ticketStatus = [&] {
        for (const Json &kot : getList(QStringLiteral("/api/v1/kots"), "kots"))
            if (kot["id"] == Json(ticket))
                return kot["status"].get<std::string>();
        return std::string("(not listed)");
    };
    EXPECT_EQ(ticketStatus(), "cancelled");
    // The ticket list follows the branch switched to, so the check at the home branch has to come
    // before this line.
    ASSERT_EQ(sendJson("POST", QStringLiteral("/api/v1/branches/switch"), Json{{"branch_id", 2}}).status, 200);
    EXPECT_EQ(ticketStatus(), "(not listed)");
}

// Follows one bill on account from the order to its settlement, then a second one that is
// cancelled. After each step the dues, the payments and the day's earnings are read anew, so that
// money booked too early or twice shows up.
TEST_F(DemoRoutesTest, ADueStaysOpenUntilAPaymentSettlesIt)
{
    const auto earnings = [&] {
        return getJson(QStringLiteral("/api/v1/dashboard"))["statistics"]["today_earnings"]["amount"].get<double>();
    };
    // Returns all dues of the order and not just the first, so that a second due booked for the
    // same bill can be noticed by the size.
    const auto duesOf = [&](qint64 id) {
        Json out = Json::array();
        for (const Json &due : getList(QStringLiteral("/api/v1/payments/due"), "data"))
            if (due["order_id"] == Json(id))
                out.push_back(due);
        return out;
    };
    const auto paymentsOf = [&](qint64 id) {
        Json out = Json::array();
        for (const Json &payment : getList(QStringLiteral("/api/v1/payments"), "data"))
            if (payment["order_id"] == Json(id))
                out.push_back(payment);
        return out;
    };
    // The earnings are compared with this starting value, because other sales of the day may
    // already be counted in them.
    const double before = earnings();
    // The cart names 273 as the paid amount although the method is "due". That sum must be taken
    // as owed: no payment may appear and the earnings must stay as they were.
    Json cart = {{"order_type", "takeaway"}, {"actions", {"bill_payment"}}, {"customer_id", 1},
                 {"customer", {{"name", "Asha Menon"}, {"phone", "9876543210"}}}, {"sub_total", 260}, {"tax_amount", 13},
                 {"total", 273}, {"items", {{{"item_id", 1}, {"quantity", 1}, {"price", 260}}}},
                 {"payment_method", "due"}, {"paid_amount", 273}, {"amount", 273}};
    const Json placed = sendJson("POST", QStringLiteral("/api/v1/pos/orders"), cart).json();
    ASSERT_EQ(placed.value("status", false), true) << placed.dump();
    EXPECT_EQ(placed["message"], "Added to due");
    const qint64 id = placed["order"]["id"].get<qint64>();

    Json order = getJson(QStringLiteral("/api/v1/pos/orders/%1").arg(id))["order"];
    // The order counts as billed but not paid. It has left the running orders, as the loop below
    // checks, while its payment is still open.
    EXPECT_EQ(order["is_paid"], 0);
    EXPECT_EQ(order["status"], "billed");
    EXPECT_EQ(order["payment_method"], "due");
    EXPECT_EQ(order["payment_status"], "due");
    EXPECT_TRUE(paymentsOf(id).empty());
    for (const Json &running : getList(QStringLiteral("/api/v1/pos/orders?status=kot"), "orders"))
        EXPECT_NE(running["id"], Json(id));
    Json dues = duesOf(id);
    ASSERT_EQ(dues.size(), 1u);
    EXPECT_DOUBLE_EQ(dues[0]["amount"].get<double>(), 273.0);
    EXPECT_EQ(dues[0]["order"]["customer"]["name"], "Asha Menon");
    EXPECT_FALSE(dues[0].contains("status")); // an open due is rated by its age
    EXPECT_DOUBLE_EQ(earnings(), before);

    // The terminal asks for the Due once more: nothing changes.
    const RawReply again = sendJson("POST", QStringLiteral("/api/v1/pos/orders/%1/pay").arg(id), Json{{"payment_method", "due"}});
    EXPECT_EQ(again.status, 200);
    EXPECT_EQ(duesOf(id).size(), 1u);
    EXPECT_TRUE(paymentsOf(id).empty());

    // A bill on account must say whose.
    cart["customer"] = {{"name", "Walk-in Guest"}, {"phone", ""}};
    // The id has to go together with the name and phone. Left in the cart, it would still say that
    // the bill belongs to customer 1.
    cart.erase("customer_id");
    EXPECT_EQ(sendJson("POST", QStringLiteral("/api/v1/pos/orders"), cart).status, 422);

    // An amount read off another bill is refused, and nothing is booked.
    const RawReply short_ = sendJson("POST", QStringLiteral("/api/v1/pos/orders/%1/pay").arg(id),
                                     Json{{"payment_method", "cash"}, {"amount", 250}});
    // The bill is 273 and the request says 250, so the amounts disagree. The refusal must leave
    // the due open and the payments empty, which the checks after it confirm.
    EXPECT_EQ(short_.status, 422) << short_.body.toStdString();
    // Both alternatives spell the same rupee sign, once as an escape and once as typed. The
    // message has to quote the amount that was sent.
    EXPECT_TRUE(short_.body.contains("not \u20b9250.00") || short_.body.contains("not ₹250.00")) << short_.body.toStdString();
    EXPECT_TRUE(paymentsOf(id).empty());
    EXPECT_EQ(duesOf(id).size(), 1u);

    // Collected later in cash: one payment of the amount due, and the due is settled.
    const RawReply paid = sendJson("POST", QStringLiteral("/api/v1/pos/orders/%1/pay").arg(id),
                               Json{{"payment_method", "cash"}, {"amount", 273}});
    ASSERT_EQ(paid.status, 200) << paid.body.toStdString();
    const Json payments = paymentsOf(id);
    ASSERT_EQ(payments.size(), 1u);
    EXPECT_DOUBLE_EQ(payments[0]["amount"].get<double>(), 273.0);
    EXPECT_EQ(payments[0]["payment_method"], "cash");
    // A settled due stays in the list, marked as paid and with nothing left to pay. This differs
    // from the cancelled bill further down, whose due disappears from the list.
    dues = duesOf(id);
    ASSERT_EQ(dues.size(), 1u);
    EXPECT_EQ(dues[0]["status"], "paid");
    EXPECT_DOUBLE_EQ(dues[0]["amount"].get<double>(), 0.0);
    EXPECT_EQ(getJson(QStringLiteral("/api/v1/pos/orders/%1").arg(id))["order"]["is_paid"], 1);
    EXPECT_DOUBLE_EQ(earnings(), before + 273.0);

    // A bill on account that is cancelled is owed by nobody: it leaves the dues.
    cart["customer_id"] = 1;
    // The cart was turned into a walk-in's above, and without a known customer it would be refused
    // again. So the customer is put back before the second bill on account.
    cart["customer"] = {{"name", "Asha Menon"}, {"phone", "9876543210"}};
    const Json voided = sendJson("POST", QStringLiteral("/api/v1/pos/orders"), cart).json()["order"];
    // Shows that the due existed before the cancellation. Otherwise the empty list at the end
    // could also mean that none was ever booked.
    ASSERT_EQ(duesOf(voided["id"].get<qint64>()).size(), 1u);
    ASSERT_EQ(sendJson("PUT", QStringLiteral("/api/v1/orders/%1/status").arg(voided["id"].get<qint64>()),
                       Json{{"order_status", "cancelled"}, {"cancel_reason_text", "Walked out"}}).status,
              200);
    EXPECT_TRUE(duesOf(voided["id"].get<qint64>()).empty());
}

// Creates a customer, places one delivery for that customer with a chosen rider and compares the
// counts before and after. The customer starts at zero, while the rider may already have orders,
// so the rider is checked for an increase of one.
TEST_F(DemoRoutesTest, CustomersAndRidersCountTheirOwnOrders)
{
    const Json added = sendJson("POST", QStringLiteral("/api/v1/customers"), Json{{"name", "Meera Iyer"}, {"phone", "9000000001"}}).json();
    ASSERT_EQ(added.value("status", false), true) << added.dump();
    const Json customerId = added["customer"]["id"];
    const auto customer = [&] { return getJson(QStringLiteral("/api/v1/customers?search=Meera%20Iyer"))["customers"][0]; };
    // Looks for the rider with id 3 and gives -1 when that rider is not listed. The check for at
    // least 0 below stops the test in that case, before the order is placed.
    const auto riderOrders = [&] {
        for (const Json &rider : getList(QStringLiteral("/api/v1/delivery-executives"), "data"))
            if (rider["id"] == Json(3))
                return rider["orders_count"].get<qint64>();
        return qint64(-1);
    };
    EXPECT_EQ(customer()["total_orders"], 0);
    const qint64 riderBefore = riderOrders();
    ASSERT_GE(riderBefore, 0);

    // The rider's id is sent as the text "3" while the list holds it as a number. The order must
    // still be counted for that rider.
    const Json placed = sendJson("POST", QStringLiteral("/api/v1/pos/orders"),
                             Json{{"order_type", "delivery"}, {"send_kot", true}, {"customer_id", customerId},
                                  {"customer", {{"name", "Meera Iyer"}, {"phone", "9000000001"}}},
                                  {"delivery_platform_id", 1}, {"delivery_fee", 30}, {"delivery_executive_id", "3"},
                                  {"items", {{{"item_id", 2}, {"quantity", 1}}}}})
                            .json();
    ASSERT_TRUE(placed["order"].contains("id")) << placed.dump();
    // The cart carried no prices or totals, so this is the sum the backend worked out. As it is
    // the customer's only order, the amount spent must equal it, even though nothing has been paid
    // yet.
    const Json total = placed["order"]["total"];
    EXPECT_EQ(customer()["total_orders"], 1);
    EXPECT_DOUBLE_EQ(customer()["total_spent"].get<double>(), total.get<double>());
    const Json history = getJson(QStringLiteral("/api/v1/customers/%1/orders").arg(customerId.get<qint64>()))["orders"];
    ASSERT_FALSE(history.empty());
    EXPECT_EQ(history[0]["id"], placed["order"]["id"]);
    EXPECT_EQ(riderOrders(), riderBefore + 1);
}

// Checks the ids in three situations: a refused deletion, a successful one, and a restart of the
// backend. A payment refers to its order by id, so an id given out twice would attach an old
// payment to a new order.
TEST_F(DemoRoutesTest, IdsAndNumbersAreHandedOutOnceAcrossDeletesAndRuns)
{
    // Starts from a minimal takeaway cart and lays the given fields over it, replacing those with
    // the same key. An empty argument adds nothing and gives a plain unpaid order.
    const auto place = [&](const Json &extra) {
        Json body = {{"order_type", "takeaway"}, {"items", {{{"item_id", 1}, {"quantity", 1}}}}};
        for (const auto &[key, value] : extra.items())
            body[key] = value;
        const Json placed = sendJson("POST", QStringLiteral("/api/v1/pos/orders"), body).json();
        // An EXPECT, because a lambda that returns a value cannot use ASSERT, which needs a plain
        // return.
        EXPECT_TRUE(placed["order"].contains("id")) << placed.dump();
        return placed["order"];
    };
    const auto paymentsOf = [&](const Json &id) {
        int n = 0;
        for (const Json &payment : getList(QStringLiteral("/api/v1/payments"), "data"))
            n += payment["order_id"] == id ? 1 : 0;
        return n;
    };
    // An order with a payment is cancelled, never deleted: its payment stays with it.
    const Json paid = place({{"payment_method", "cash"}});
    const QString paidPath = QStringLiteral("/api/v1/orders/%1").arg(paid["id"].get<qint64>());
    const RawReply refused = send("DELETE", paidPath, std::nullopt);
    EXPECT_EQ(refused.status, 409) << refused.body.toStdString();
    EXPECT_EQ(getJson(QStringLiteral("/api/v1/pos/orders/%1").arg(paid["id"].get<qint64>()))["order"]["id"], paid["id"]);
    EXPECT_EQ(paymentsOf(paid["id"]), 1);

    // A deleted order's id and number go to no other order.
    const Json gone = place({});
    // This order has no payment, so unlike the paid one above it can be deleted.
    ASSERT_EQ(send("DELETE", QStringLiteral("/api/v1/orders/%1").arg(gone["id"].get<qint64>()), std::nullopt).status, 200);
    const Json next = place({});
    // Greater, and not just different: both counters must have moved past the deleted order, so a
    // freed number is not filled in again.
    EXPECT_GT(next["id"].get<qint64>(), gone["id"].get<qint64>());
    EXPECT_GT(next["order_number"].get<qint64>(), gone["order_number"].get<qint64>());
    EXPECT_EQ(paymentsOf(next["id"]), 0);

    // A new run hands out nothing an earlier one did: its sample orders and its first new order come after.
    const auto ordersOfBoth = [&] {
        // Collects the orders of both branches by switching to each in turn, since the list covers
        // the branch in use. The session is left on branch 2 afterwards.
        Json out = Json::array();
        for (const qint64 branch : {1, 2}) {
            EXPECT_EQ(sendJson("POST", QStringLiteral("/api/v1/branches/switch"), Json{{"branch_id", branch}}).status, 200);
            for (const Json &order : getList(QStringLiteral("/api/v1/pos/orders"), "orders"))
                out.push_back(order);
        }
        return out;
    };
    // The highest id and number over both branches together. The later checks compare orders of
    // either branch with these, so a counter kept separately for each branch would be caught.
    qint64 lastId = 0, lastNumber = 0;
    for (const Json &order : ordersOfBoth()) {
        lastId = std::max(lastId, order["id"].get<qint64>());
        lastNumber = std::max(lastNumber, order["order_number"].get<qint64>());
    }
    // The highest values must be taken before this line, because the lists read afterwards are
    // those of the new run.
    restart();
    // Placed before the lists are read again, so the loop below also meets the new order next to
    // the sample ones.
    const Json firstOfRun = place({});
    for (Json order : ordersOfBoth()) {
        EXPECT_GT(order["id"].get<qint64>(), lastId) << order["formatted_order_number"];
        EXPECT_GT(order["order_number"].get<qint64>(), lastNumber) << order["formatted_order_number"];
    }
    EXPECT_GT(firstOfRun["id"].get<qint64>(), lastId);
}

TEST_F(DemoRoutesTest, AnAdditionLandsOnlyOnARunningOrderOfTheBranch)
{
    // Every road that acts on an order asks the order's state first. A
    // refusal is 4xx JSON, and the order book of both branches is as it was.
    const QString lakeView = signIn(QStringLiteral("manager@spiceroute.demo"));
    ASSERT_FALSE(lakeView.isEmpty());
    // Returns the whole reply and not just the order, because some cases also need the id of the
    // ticket created with it.
    const auto place = [&](const Json &body) {
        const Json placed = sendJson("POST", QStringLiteral("/api/v1/pos/orders"), body).json();
        EXPECT_TRUE(placed["order"].contains("id")) << placed.dump();
        return placed;
    };
    const auto atTable = [](qint64 table) {
        return Json{{"order_type", "dine_in"}, {"table_id", table}, {"send_kot", true},
                    {"items", {{{"item_id", 1}, {"quantity", 1}}}}};
    };
    // Takes the id as Json, so that a case can also pass something that is not a number, such as
    // "abc".
    const auto addition = [](const Json &orderId) {
        return Json{{"order_id", orderId}, {"send_kot", true}, {"items", {{{"item_id", 9}, {"quantity", 1}}}}};
    };
    const auto idOf = [](const Json &placed) { return placed["order"]["id"]; };
    const auto path = [](const char *pattern, const Json &id) { return QString::fromLatin1(pattern).arg(id.get<qint64>()); };
    // Joins the raw replies of four lists, read once with the Lake View manager's token and once
    // without it. Two such texts are equal only if no order, ticket, table or due changed at
    // either branch.
    const auto book = [&] {
        std::string out;
        for (const QString &token : {QString(), lakeView})
            for (const char *list : {"/api/v1/pos/orders", "/api/v1/kots", "/api/v1/tables", "/api/v1/payments/due"})
                out += send("GET", QString::fromLatin1(list), std::nullopt, {}, token).body.toStdString();
        return out;
    };
    struct Case {
        const char *what;
        // Called from the loop, not when the list is built, so the cases run one after another on
        // the same backend. What one leaves behind stays for the next, which is why each uses
        // tables of its own: 2 and 3, then 4, 5, 6, 7 and 1.
        std::function<std::tuple<QByteArray, QString, Json>()> prepare; // the refused request: method, path, body
        int status;
        const char *message; // a part of the reply's message, when it says which
    };
    const QList<Case> cases = {
        {"an addition to an order merged away", [&] {
             const Json from = idOf(place(atTable(2)));
             const Json into = idOf(place(atTable(3)));
             // Moves the order of table 2 into that of table 3. The addition then names the order
             // that was absorbed, and the refusal has to say where it went.
             EXPECT_EQ(sendJson("POST", QStringLiteral("/api/v1/pos/tables/merge"),
                                Json{{"target_table_id", 3}, {"source_table_ids", {2}}}).status, 200);
             return std::tuple{QByteArray("POST"), QStringLiteral("/api/v1/pos/orders"), addition(from)};
         }, 409, "was merged into ORD-"},
        {"an addition to a deleted order", [&] {
             const Json gone = idOf(place(atTable(4)));
             EXPECT_EQ(send("DELETE", path("/api/v1/orders/%1", gone), std::nullopt).status, 200);
             return std::tuple{QByteArray("POST"), QStringLiteral("/api/v1/pos/orders"), addition(gone)};
         }, 409, "was deleted"},
        {"an addition naming no order", [&] {
             // This is a 422, not a 409: the request itself cannot be understood, whereas the
             // other additions name an order that exists or existed but cannot take them.
             return std::tuple{QByteArray("POST"), QStringLiteral("/api/v1/pos/orders"), addition("abc")};
         }, 422, ""},
        {"an addition to a paid order", [&] {
             const Json paid = idOf(place(atTable(5)));
             // No amount is given and the payment is accepted. An amount that is given must match
             // the bill, as the test of the dues shows.
             EXPECT_EQ(sendJson("POST", path("/api/v1/pos/orders/%1/pay", paid), Json{{"payment_method", "cash"}}).status, 200);
             return std::tuple{QByteArray("POST"), QStringLiteral("/api/v1/pos/orders"), addition(paid)};
         }, 409, "is paid"},
        {"an addition to an order on Due", [&] {
             Json body = atTable(6);
             // A bill on account needs a customer, so the table's cart gets one. Without it the
             // order would be refused before the addition could be tried.
             body["customer_id"] = 1;
             body["customer"] = {{"name", "Asha Menon"}, {"phone", "9876543210"}};
             body["payment_method"] = "due";
             return std::tuple{QByteArray("POST"), QStringLiteral("/api/v1/pos/orders"), addition(idOf(place(body)))};
         }, 409, "is on Due"},
        {"an addition to a cancelled order", [&] {
             const Json cancelled = idOf(place(atTable(7)));
             EXPECT_EQ(sendJson("PUT", path("/api/v1/orders/%1/status", cancelled), Json{{"order_status", "cancelled"}}).status, 200);
             return std::tuple{QByteArray("POST"), QStringLiteral("/api/v1/pos/orders"), addition(cancelled)};
         }, 409, "is cancelled"},
        {"an addition to another branch's running order", [&] {
             // The order is found with the Lake View manager's token, but the addition is sent
             // without it and so comes from the other branch. The order is running; only the
             // branch is wrong.
             const Json running = send("GET", QStringLiteral("/api/v1/pos/orders?status=kot"), std::nullopt, {}, lakeView)
                                      .json()["orders"][0]["id"];
             return std::tuple{QByteArray("POST"), QStringLiteral("/api/v1/pos/orders"), addition(running)};
         }, 409, "no order"},
        {"a second new order on a running table", [&] {
             place(atTable(1));
             return std::tuple{QByteArray("POST"), QStringLiteral("/api/v1/pos/orders"), atTable(1)};
         }, 409, "T1 already has ORD-"},
        {"a new order on another branch's table", [&] {
             return std::tuple{QByteArray("POST"), QStringLiteral("/api/v1/pos/orders"), atTable(10)};
         }, 422, ""},
        {"a payment of another branch's order", [&] {
             // The same kind of order as in the addition above, but here the id is part of the
             // path. The answer is therefore 404 and not 409.
             const Json running = send("GET", QStringLiteral("/api/v1/pos/orders?status=kot"), std::nullopt, {}, lakeView)
                                      .json()["orders"][0]["id"];
             return std::tuple{QByteArray("POST"), path("/api/v1/pos/orders/%1/pay", running), Json{{"payment_method", "cash"}}};
         }, 404, ""},
        {"the kitchen moving a cancelled ticket on", [&] {
             const Json placed = place({{"order_type", "takeaway"}, {"send_kot", true}, {"items", {{{"item_id", 1}, {"quantity", 1}}}}});
             const Json kot = placed["kot"]["id"];
             EXPECT_EQ(sendJson("POST", path("/api/v1/kots/%1/cancel", kot), Json::object()).status, 200);
             return std::tuple{QByteArray("PUT"), path("/api/v1/kots/%1/status", kot), Json{{"status", "in_kitchen"}}};
         }, 409, "is cancelled"},
        {"a cancelled order's ticket cancelled again", [&] {
             // Here the order is cancelled and not the ticket. The refusal shows that the ticket
             // was cancelled along with its order.
             const Json placed = place({{"order_type", "takeaway"}, {"send_kot", true}, {"items", {{{"item_id", 1}, {"quantity", 2}}}}});
             EXPECT_EQ(sendJson("PUT", path("/api/v1/orders/%1/status", idOf(placed)), Json{{"order_status", "cancelled"}}).status, 200);
             return std::tuple{QByteArray("POST"), path("/api/v1/kots/%1/cancel", placed["kot"]["id"]), Json::object()};
         }, 409, "is cancelled"},
        {"a status word the terminal never sends", [&] {
             const Json running = idOf(place({{"order_type", "takeaway"}, {"send_kot", true}, {"items", {{{"item_id", 1}, {"quantity", 1}}}}}));
             return std::tuple{QByteArray("PUT"), path("/api/v1/orders/%1/status", running), Json{{"order_status", "<b>zzz</b>"}}};
         }, 422, ""},
        {"money through a status change", [&] {
             // A plain status change must not turn an unpaid order into a completed one, as that
             // would close the bill without a payment being booked.
             const Json running = idOf(place({{"order_type", "takeaway"}, {"send_kot", true}, {"items", {{{"item_id", 1}, {"quantity", 1}}}}}));
             return std::tuple{QByteArray("PUT"), path("/api/v1/orders/%1/status", running),
                               Json{{"order_status", "completed"}, {"status", "completed"}}};
         }, 422, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The preparation has to run before the book is read. It places, pays and cancels orders
        // itself, and those changes would otherwise be blamed on the refused request.
        const auto [method, where, body] = c.prepare();
        const std::string before = book();
        const RawReply reply = sendJson(method, where, body);
        EXPECT_EQ(reply.status, c.status) << reply.body.toStdString();
        EXPECT_EQ(reply.contentType, "application/json");
        EXPECT_NE(reply.json().value("message", std::string()).find(c.message), std::string::npos) << reply.body.toStdString();
        EXPECT_EQ(book(), before);
    }

    // A paid order keeps its status when the kitchen serves it afterwards.
    const Json paid = place({{"order_type", "takeaway"}, {"send_kot", true}, {"payment_method", "cash"},
                             {"items", {{{"item_id", 1}, {"quantity", 1}}}}});
    // The request is accepted, unlike the refusals above, but it must not move the order back: it
    // stays completed and paid, because "served" is a step that comes before the payment.
    EXPECT_EQ(sendJson("PUT", path("/api/v1/orders/%1/status", idOf(paid)), Json{{"order_status", "served"}, {"status", "served"}})
                  .status,
              200);
    const Json order = getJson(path("/api/v1/pos/orders/%1", idOf(paid)))["order"];
    EXPECT_EQ(order["order_status"], "completed");
    EXPECT_EQ(order["status"], "paid");
}

// Sends one change for each role and checks two things: the reply's status, and whether the item
// in question is in the list afterwards. A refusal that had still made the change would be caught
// by the second check.
TEST_F(DemoRoutesTest, EveryChangeIsAuthorisedByTheSignedInRole)
{
    struct Case {
        const char *email;
        QByteArray method;
        const char *path;
        // Null means that the request is sent without a body, as the deletions are.
        Json body;
        int status;
        const char *listPath; // what the change would touch, and the text that shows it is there
        const char *mark;
        // Whether the mark must be found after the request. A refused deletion leaves it there, a
        // refused addition leaves it absent, and for allowed requests it is the other way round.
        bool markAfter;
    };
    // The rows share one backend, so their order matters. The waiter's refused tax comes before
    // the manager adds the same one, and the admin deletes menu item 1 last, because the cashier's
    // row needs it to be there.
    const QList<Case> cases = {
        {"cashier@spiceroute.demo", "DELETE", "/api/v1/menu-items/1", nullptr, 403, "/api/v1/menu-items", R"("item_name":"Paneer Tikka")", true},
        {"waiter@spiceroute.demo", "POST", "/api/v1/taxes", Json{{"tax_name", "Cess"}, {"percent", 1}}, 403, "/api/v1/taxes", "Cess", false},
        {"chef@spiceroute.demo", "DELETE", "/api/v1/customers/2", nullptr, 403, "/api/v1/customers?search=Vikram", "Vikram Rao", true},
        {"manager@spiceroute.demo", "POST", "/api/v1/taxes", Json{{"tax_name", "Cess"}, {"percent", 1}}, 200, "/api/v1/taxes", "Cess", true},
        {"admin@spiceroute.demo", "DELETE", "/api/v1/menu-items/1", nullptr, 200, "/api/v1/menu-items", R"("item_name":"Paneer Tikka")", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.email) + " " + c.method.toStdString() + " " + c.path);
        const QString token = signIn(QString::fromLatin1(c.email));
        ASSERT_FALSE(token.isEmpty());
        const RawReply reply = c.body.is_null() ? send(c.method, QString::fromLatin1(c.path), std::nullopt, {}, token)
                                                : sendJson(c.method, QString::fromLatin1(c.path), c.body, token);
        EXPECT_EQ(reply.status, c.status) << reply.body.toStdString();
        if (c.status == 403)
            EXPECT_EQ(reply.json(), (Json{{"status", false}, {"message", "This action is unauthorized."}}));
        // Read without the tested role's token, so the result does not depend on what that role
        // may see. The dump is compact, with no blanks after the colons, and the marks that
        // contain a key rely on that.
        const std::string listed = getJson(QString::fromLatin1(c.listPath)).dump();
        EXPECT_EQ(listed.find(c.mark) != std::string::npos, c.markAfter);
    }
}

// Compares the waiter calls with the POS tables, then the floor plan in the same reply with the
// list of areas. L2 stands for a table with a running order and L4 for one without.
TEST_F(DemoRoutesTest, AWaiterCallCarriesItsTablesRunningOrder)
{
    switchBranch(2); // Lake View: L2 eats, and calls a waiter
    await(controller->floor().fetchPosTables());
    const PosTable *l2 = posTable(controller->pos().posTables.value(), QStringLiteral("L2"));
    const PosTable *l4 = posTable(controller->pos().posTables.value(), QStringLiteral("L4"));
    ASSERT_TRUE(l2 && l2->activeOrder && l4 && !l4->activeOrder);
    // Without this call there would be no call from a table that has no running order, and that
    // half of the check would have nothing to look at.
    ASSERT_EQ(sendJson("POST", QStringLiteral("/api/v1/waiter-requests"), Json{{"table_id", l4->id}}).status, 200);
    // The checks inside the loop say nothing if a table is not listed at all. The flags make sure
    // that both calls were really seen.
    bool l2Listed = false, l4Listed = false;
    for (const Json &call : getList(QStringLiteral("/api/v1/waiter-requests"), "requests_list")) {
        if (call["table_id"] == Json(l2->id)) {
            l2Listed = true;
            EXPECT_EQ(call["has_active_order"], true);
            EXPECT_EQ(call["order_id"], Json(l2->activeOrder->id));
            EXPECT_DOUBLE_EQ(call["order_total"].get<double>(), l2->activeOrder->total);
        } else if (call["table_id"] == Json(l4->id)) {
            l4Listed = true;
            EXPECT_EQ(call["has_active_order"], false);
            // In the list of calls the field is left out when there is no order. In the floor plan
            // below it is present but null.
            EXPECT_FALSE(call.contains("order_id"));
        }
    }
    EXPECT_TRUE(l2Listed && l4Listed);

    // Beside the calls, the branch's floor as the waiter board reads it: every
    // area of the branch with its tables, each table with its open call and
    // that call's running order, null where it has none.
    const Json reply = getJson(QStringLiteral("/api/v1/waiter-requests"));
    std::map<qint64, Json> callOf; // by table id
    for (const Json &call : reply["requests_list"])
        callOf[call["table_id"].get<qint64>()] = call;
    const Json areas = getList(QStringLiteral("/api/v1/areas"), "areas");
    ASSERT_FALSE(areas.empty());
    ASSERT_EQ(reply["areas"].size(), areas.size()) << reply["areas"].dump();
    int tablesSeen = 0;
    // Areas and tables are compared by position, so the reply must list them in the same order as
    // the areas route and not just hold the same ones.
    for (std::size_t a = 0; a < areas.size(); ++a) {
        const Json &area = reply["areas"][a];
        EXPECT_EQ(area["id"], areas[a]["id"]);
        EXPECT_EQ(area["area_name"], areas[a]["area_name"]);
        ASSERT_EQ(area["tables"].size(), areas[a]["tables"].size()) << area.dump();
        for (std::size_t t = 0; t < area["tables"].size(); ++t) {
            const Json &table = area["tables"][t];
            ++tablesSeen;
            EXPECT_EQ(table["id"], areas[a]["tables"][t]["id"]);
            EXPECT_EQ(table["table_code"], areas[a]["tables"][t]["table_code"]);
            const auto call = callOf.find(table["id"].get<qint64>());
            // A table without an open call shows no order either, even if one is running there.
            // The order on this board belongs to the call.
            if (call == callOf.end()) {
                EXPECT_TRUE(table["active_request"].is_null()) << table.dump();
                EXPECT_TRUE(table["active_order"].is_null()) << table.dump();
                continue;
            }
            EXPECT_EQ(table["active_request"]["id"], call->second["id"]) << table.dump();
            // The order is checked for these two tables only, since their state was established
            // above. For other calling tables just the call's id is compared.
            if (table["id"] == Json(l2->id))
                EXPECT_EQ(table["active_order"]["id"], Json(l2->activeOrder->id)) << table.dump();
            if (table["id"] == Json(l4->id))
                EXPECT_TRUE(table["active_order"].is_null()) << table.dump();
        }
    }
    // The areas were checked against each other, but a table missing from both lists would go
    // unnoticed. The count of the POS tables closes that gap.
    EXPECT_EQ(tablesSeen, int(controller->pos().posTables.value().size()));
}

TEST_F(DemoRoutesTest, WhatARoleMayDoIsWhatItsPermissionsList)
{
    // Each read behind a permissioned screen, with the permission the
    // terminal's screen asks and the alternative that opens it too; the reads
    // of the dashboard, the POS and the kitchen board are open to all.
    struct Read {
        const char *path;
        QStringList needs; // empty: every signed-in user
    };
    const QList<Read> reads = {
        {"/api/v1/reports/sales", {"Show Reports"}},       {"/api/v1/reports/tax", {"Show Reports"}},
        {"/api/v1/reports/cancelled-orders", {"Show Reports"}}, {"/api/v1/reports/expenses", {"Show Reports"}},
        {"/api/v1/payments", {"Show Payments", "Settle Payment"}}, {"/api/v1/payments/due", {"Show Payments", "Settle Payment"}},
        {"/api/v1/expenses", {"Show Expense", "Manage Expenses"}}, {"/api/v1/staff", {"Show Staff"}},
        {"/api/v1/roles", {"Manage Roles"}},               {"/api/v1/customers", {"Show Customer"}},
        {"/api/v1/restaurant-settings", {"Show Settings", "Manage Settings"}},
        {"/api/v1/whatsapp/status", {"Show Settings", "Manage Settings"}},
        {"/api/v1/kots", {"Show Order"}},                  {"/api/v1/orders", {"Show Order"}},
        {"/api/v1/dashboard", {}},                         {"/api/v1/pos/tables", {}},
        {"/api/v1/pos/items", {}},                         {"/api/v1/pos/customers", {}},
        {"/api/v1/user/permissions", {}},
    };
    const QStringList emails = {"admin@spiceroute.demo", "manager@spiceroute.demo", "cashier@spiceroute.demo",
                                "waiter@spiceroute.demo", "chef@spiceroute.demo"};
    // Each member signs in once, before any right is changed. The later checks use these same
    // tokens, so they show that a change reaches sessions already open, without a new sign-in.
    std::map<QString, QString> tokens;
    for (const QString &email : emails)
        tokens[email] = signIn(email);
    const auto permissionsOf = [&](const QString &token) {
        QStringList out;
        const Json reply = send("GET", QStringLiteral("/api/v1/user/permissions"), std::nullopt, {}, token).json();
        for (const Json &name : reply.value("permissions", Json::array()))
            out << QString::fromStdString(name.get<std::string>());
        return out;
    };
    // Works out the expected status from the permissions the backend lists for the user, then
    // makes the request. It therefore tests that list and access agree, not which rights a role
    // has. With 5 users and 19 routes it makes 95 such requests each time.
    const auto checkReads = [&](const char *when) {
        for (const QString &email : emails) {
            const QStringList held = permissionsOf(tokens[email]);
            for (const Read &read : reads) {
                SCOPED_TRACE(std::string(when) + ": " + email.toStdString() + " GET " + read.path);
                // A route without needs starts as allowed. Otherwise this starts as false and the
                // first permission held turns it to true.
                bool allowed = read.needs.isEmpty();
                for (const QString &permission : read.needs)
                    allowed = allowed || held.contains(permission);
                const RawReply reply = send("GET", QString::fromLatin1(read.path), std::nullopt, {}, tokens[email]);
                EXPECT_EQ(reply.status, allowed ? 200 : 403) << reply.body.toStdString();
            }
        }
    };
    checkReads("as seeded");
    // The sign-in reply lists what /user/permissions lists.
    const Json signedIn = sendJson("POST", QStringLiteral("/api/v1/auth/login"),
                                   Json{{"email", "cashier@spiceroute.demo"}, {"password", demo.password.toStdString()}})
                              .json();
    QStringList listed;
    for (const Json &name : signedIn["user"]["permissions"])
        listed << QString::fromStdString(name.get<std::string>());
    // String lists compare in order, so the sign-in reply must name the permissions in the same
    // sequence and not just the same set.
    EXPECT_EQ(listed, permissionsOf(tokens["cashier@spiceroute.demo"]));

    // Every road that takes money needs "Settle Payment": a waiter's paid cart
    // leaves neither a paid order nor an unpaid one, and a status change takes no money.
    const auto count = [&](const char *list, const char *key) { return getList(QString::fromLatin1(list), key).size(); };
    // Counted before the refused cart and the bill on account, so that the effect of both can be
    // told from the difference.
    const size_t orders = count("/api/v1/pos/orders", "orders"), payments = count("/api/v1/payments", "data");
    const Json paidCart = {{"order_type", "takeaway"}, {"payment_method", "cash"}, {"paid_amount", 273},
                           {"items", {{{"item_id", 1}, {"quantity", 1}}}}};
    EXPECT_EQ(sendJson("POST", QStringLiteral("/api/v1/pos/orders"), paidCart, tokens["waiter@spiceroute.demo"]).status, 403);
    Json onDue = paidCart;
    onDue["payment_method"] = "due";
    onDue["customer_id"] = 1;
    onDue["customer"] = {{"name", "Asha Menon"}, {"phone", "9876543210"}};
    // Placed without the waiter's token, by a user who may do so. The order stays unpaid and is
    // used again below, when the former cashier tries to settle it.
    const Json due = sendJson("POST", QStringLiteral("/api/v1/pos/orders"), onDue).json()["order"];
    const RawReply completed = sendJson("PUT", QStringLiteral("/api/v1/orders/%1/status").arg(due["id"].get<qint64>()),
                                        Json{{"order_status", "completed"}, {"status", "completed"}}, tokens["chef@spiceroute.demo"]);
    // Any 4xx will do here. The request can fail because of the chef's rights or because a status
    // change may not complete an unpaid order, and the test does not settle which is checked
    // first.
    EXPECT_GE(completed.status, 400);
    EXPECT_LT(completed.status, 500);
    // The one additional order is the bill on account. If the waiter's refused cart had left an
    // order behind, the difference would be two.
    EXPECT_EQ(count("/api/v1/pos/orders", "orders"), orders + 1);
    EXPECT_EQ(count("/api/v1/payments", "data"), payments);

    // The matrix changes what a role may do at once: a right taken off the
    // cashier, one given to it, and one taken off the Branch Head.
    std::map<std::string, qint64> permissionIds, roleIds;
    for (const Json &p : getList(QStringLiteral("/api/v1/permissions"), "data"))
        permissionIds[p["name"].get<std::string>()] = p["id"].get<qint64>();
    for (const Json &r : getList(QStringLiteral("/api/v1/roles"), "data"))
        roleIds[r["display_name"].get<std::string>()] = r["id"].get<qint64>();
    // Returns nothing, so ASSERT can be used, but a failure leaves only the lambda and the test
    // goes on. An unknown role or permission name makes at throw, which fails the test.
    const auto toggle = [&](const char *role, const char *permission, bool enabled) {
        ASSERT_EQ(sendJson("POST", QStringLiteral("/api/v1/roles/%1/permissions/%2").arg(roleIds.at(role)).arg(permissionIds.at(permission)),
                           Json{{"enabled", enabled}}).status,
                  200);
    };
    toggle("Cashier", "Show Reports", false);
    toggle("Cashier", "Show Staff", true);
    toggle("Branch Head", "Delete Menu Item", false);
    EXPECT_FALSE(permissionsOf(tokens["cashier@spiceroute.demo"]).contains(QStringLiteral("Show Reports")));
    EXPECT_TRUE(permissionsOf(tokens["cashier@spiceroute.demo"]).contains(QStringLiteral("Show Staff")));
    // The manager's role is the Branch Head, so the right just taken off is missing here. The
    // token is the one from before the change.
    EXPECT_EQ(send("DELETE", QStringLiteral("/api/v1/menu-items/10"), std::nullopt, {}, tokens["manager@spiceroute.demo"]).status, 403);
    checkReads("after the matrix changed");

    // A new role counts on the next request: the cashier made a chef settles no bill.
    ASSERT_EQ(sendJson("PUT", QStringLiteral("/api/v1/staff/3/role"), Json{{"role", "chef"}}).status, 200);
    // The bill on account is still open, so its state gives no reason to refuse the payment. The
    // 403 can only come from the new role.
    EXPECT_EQ(sendJson("POST", QStringLiteral("/api/v1/pos/orders/%1/pay").arg(due["id"].get<qint64>()), Json{{"payment_method", "cash"}},
                       tokens["cashier@spiceroute.demo"]).status,
              403);
    EXPECT_EQ(permissionsOf(tokens["cashier@spiceroute.demo"]), permissionsOf(tokens["chef@spiceroute.demo"]));
    checkReads("after a role changed");

    // A member removed signs in no more, and their session ends.
    ASSERT_EQ(send("DELETE", QStringLiteral("/api/v1/staff/4"), std::nullopt).status, 200);
    // This route is open to every signed-in user, whatever the role. A refusal here therefore
    // means that the session is gone, and that is a 401 and not a 403.
    EXPECT_EQ(send("GET", QStringLiteral("/api/v1/pos/tables"), std::nullopt, {}, tokens["waiter@spiceroute.demo"]).status, 401);
    EXPECT_TRUE(signIn(QStringLiteral("waiter@spiceroute.demo")).isEmpty());
    // A member added through the back office signs in with the password given.
    ASSERT_EQ(sendJson("POST", QStringLiteral("/api/v1/staff"),
                       Json{{"name", "Nila Waiter"}, {"email", "nila@spiceroute.demo"}, {"role", "waiter"},
                            {"password", demo.password.toStdString()}, {"password_confirmation", demo.password.toStdString()}})
                  .status,
              200);
    // A failed sign-in gives an empty token, as for the removed member above. A token here shows
    // that the password from the form was stored in a way that the sign-in accepts.
    EXPECT_FALSE(signIn(QStringLiteral("nila@spiceroute.demo")).isEmpty());
}

} // namespace
} // namespace dinevo::test
