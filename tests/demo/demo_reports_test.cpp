// The reports against the demo backend executable: each is worked out from
// the orders placed, for the period asked, at the signed-in branch.

#include "demo_fixture.h"

#include <QDate>

#include <functional>
#include <map>
#include <set>

namespace dinevo::test {
namespace {

using DemoReportsTest = DemoFixture;

// A missing key reads as 0.0, so a check against zero passes whether the figure is zero or absent.
// A key that is present but holds text or null makes get<double>() throw instead, which fails the
// test.
double amountOf(const Json &object, const char *key)
{
    return object.value(key, Json(0.0)).get<double>();
}

// The rows of a reply's list, by the text under key.
std::map<std::string, Json> rowsBy(const Json &rows, const char *key)
{
    // Two rows with the same text under key collapse into one, the later replacing the earlier, so
    // the size of the map counts distinct names, not rows. A row without the key is filed under
    // the empty string.
    std::map<std::string, Json> out;
    for (const Json &row : rows)
        out[row.value(key, std::string())] = row;
    return out;
}

TEST_F(DemoReportsTest, EveryReportHoldsTodaysOrdersAsPlacedAndYesterdayNone)
{
    // MG Road, whose day starts with no order. Paneer Tikka ₹260, Chicken 65
    // ₹290, Masala Omelette ₹140, Masala Chai ₹40, Butter Naan ₹60, each with
    // CGST and SGST at 2.5 %.
    const auto period = [](const QDate &day, const char *word) {
        // The day fills both dates because %1 stands twice in the template, which makes the period
        // a single day from 00:00 to 23:59. The word goes into %2 and has to agree with that day.
        const QString d = day.toString(QStringLiteral("yyyy-MM-dd"));
        return QStringLiteral("?start_date=%1&end_date=%1&date_range_type=%2&start_time=00:00&end_time=23:59")
            .arg(d, QLatin1String(word));
    };
    const QString today = period(QDate::currentDate(), "today");
    const QString yesterday = period(QDate::currentDate().addDays(-1), "yesterday");
    const QStringList routes = {"sales", "tax", "items", "categories", "delivery-apps", "cancelled-orders", "removed-kot-items"};
    // Yesterday's reports are read before the first order is placed. The loop at the end reads
    // them again and expects them equal, so moving this below the orders would hide a leak into
    // yesterday.
    std::map<QString, Json> yesterdayBefore;
    for (const QString &route : routes)
        yesterdayBefore[route] = getJson(QStringLiteral("/api/v1/reports/") + route + yesterday);

    // A missing id is reported with EXPECT because GoogleTest's ASSERT macros return without a
    // value and cannot be used in a lambda that returns one. The reply's order is returned for its
    // id, its number and its ticket lookup.
    const auto place = [&](Json order) {
        const Json placed = sendJson("POST", QStringLiteral("/api/v1/pos/orders"), order).json();
        EXPECT_TRUE(placed["order"].contains("id")) << placed.dump();
        return placed["order"];
    };
    // The list is fetched anew on each call and narrowed by order_id, so it works for an order
    // placed a moment ago. An order without a ticket gives an empty array, and the callers that
    // take element 0 rely on having sent send_kot.
    const auto kotsOf = [&](const Json &order) {
        Json out = Json::array();
        for (const Json &kot : getList(QStringLiteral("/api/v1/kots"), "kots"))
            if (kot["order_id"] == order["id"])
                out.push_back(kot);
        return out;
    };
    // Paneer Tikka at 260 plus 5 % tax is 273, paid at once in cash.
    const Json cash = place({{"order_type", "takeaway"}, {"items", {{{"item_id", 1}, {"quantity", 1}}}}, {"payment_method", "cash"}});
    // Chicken 65 at 290 plus 14.50 tax is 304.50. Platform 2 is the one the delivery report is
    // expected to name FoodRunner, and the fee is sent as 0 so that the revenue is the food and
    // its tax alone.
    const Json upi = place({{"order_type", "delivery"}, {"delivery_platform_id", 2}, {"delivery_fee", 0},
                            {"items", {{{"item_id", 2}, {"quantity", 1}}}}, {"payment_method", "upi"}});
    // Masala Omelette at 140 plus 7 tax is 147. It counts as a sale but goes to the outstanding
    // amount, not to the received payments.
    const Json due = place({{"order_type", "takeaway"}, {"customer_id", 1}, {"customer", {{"name", "Asha Menon"}, {"phone", "9876543210"}}},
                            {"items", {{{"item_id", 3}, {"quantity", 1}}}}, {"payment_method", "due"}});
    // This order has no payment method, so it stays open while a line is taken off it. It starts
    // at 260 + 40 = 300, which is 315 with tax.
    const Json trimmed = place({{"order_type", "dine_in"}, {"table_id", 4}, {"send_kot", true},
                                {"items", {{{"item_id", 1}, {"quantity", 1}}, {{"item_id", 9}, {"quantity", 1}}}}});
    // The second line of the ticket is taken to be the second item sent. The name check below
    // stops the test if the lines come in another order, before the wrong one is cancelled.
    const Json chai = kotsOf(trimmed)[0]["items"][1];
    ASSERT_EQ(chai["item_name"], "Masala Chai");
    ASSERT_EQ(sendJson("POST", QStringLiteral("/api/v1/kots/items/%1/cancel").arg(chai["id"].get<qint64>()),
                   Json{{"cancel_reason_text", "Item cancelled from Kitchen"}}).status, 200);
    // The payment comes after the cancelled line, so the cash taken is 260 plus 13 tax, or 273,
    // rather than 315. No amount is sent, which leaves the backend to work it out.
    ASSERT_EQ(sendJson("POST", QStringLiteral("/api/v1/pos/orders/%1/pay").arg(trimmed["id"].get<qint64>()),
                   Json{{"payment_method", "cash"}}).status, 200);
    // Two Butter Naan at 60 make 120, or 126 with tax. Cancelling the whole ticket, which is the
    // order's one ticket, is expected to void the order: it must leave the sales and appear among
    // the cancelled orders with the ticket's reason.
    const Json voided = place({{"order_type", "dine_in"}, {"table_id", 5}, {"send_kot", true},
                               {"items", {{{"item_id", 7}, {"quantity", 2}}}}});
    ASSERT_EQ(sendJson("POST", QStringLiteral("/api/v1/kots/%1/cancel").arg(kotsOf(voided)[0]["id"].get<qint64>()),
                   Json{{"cancel_reason_text", "Cancelled from Kitchen"}}).status, 200);
    // The checks below refer to these by position: 0 cash, 1 UPI, 2 on account, 3 trimmed, 4
    // voided. A new order belongs at the end, or the indexes in the cases must move with it.
    const QStringList ours = {QString::fromStdString(cash["formatted_order_number"]), QString::fromStdString(upi["formatted_order_number"]),
                              QString::fromStdString(due["formatted_order_number"]), QString::fromStdString(trimmed["formatted_order_number"]),
                              QString::fromStdString(voided["formatted_order_number"])};

    struct Case {
        const char *route;
        // The function returns nothing, so ASSERT macros may be used in it. A failed ASSERT leaves
        // that one check, and the loop still goes on to compare yesterday's report.
        std::function<void(const Json &data)> today;
    };
    const QList<Case> cases = {
        {"sales",
         [&](const Json &data) {
             // Four sales: ₹273 + ₹304.50 + ₹147 (on account) + ₹273 (₹315 less the chai); the voided ₹126 is none.
             ASSERT_EQ(data["sales"].size(), 1u);
             const Json day = data["sales"][0];
             EXPECT_EQ(day["date"], QDate::currentDate().toString(Qt::ISODate).toStdString());
             EXPECT_EQ(day["total_orders"], Json(4));
             // The JSON library compares numbers by value across kinds, so 4.0 would pass the line
             // above. This line makes sure that the count is sent as a whole number.
             EXPECT_TRUE(day["total_orders"].is_number_integer());
             // The cash sale and the trimmed order give 273 + 273 = 546.
             EXPECT_DOUBLE_EQ(amountOf(day, "cash_amount"), 546.0);
             EXPECT_DOUBLE_EQ(amountOf(day, "upi_amount"), 304.5);
             EXPECT_DOUBLE_EQ(amountOf(day, "card_amount"), 0.0);
             EXPECT_DOUBLE_EQ(amountOf(day, "outstanding_amount"), 147.0);
             // Everything sold, paid or not: 546 cash + 304.50 UPI + 147 on account = 997.50.
             EXPECT_DOUBLE_EQ(amountOf(day, "total_amount"), 997.5);
             EXPECT_EQ(data["summary"]["total_orders"], Json(4));
             EXPECT_DOUBLE_EQ(amountOf(data["summary"], "total_revenue"), 997.5);
             // Money received leaves the bill on account out: 546 + 304.50 = 850.50, which with
             // the 147 outstanding makes up the revenue of 997.50.
             EXPECT_DOUBLE_EQ(amountOf(data["summary"], "total_received_payments"), 850.5);
             EXPECT_DOUBLE_EQ(amountOf(data["summary"], "total_outstanding_amount"), 147.0);
             // The dashboard's today is the same day by the same rule.
             const Json stats = getJson(QStringLiteral("/api/v1/dashboard"))["statistics"];
             EXPECT_EQ(stats["today_orders"]["count"], day["total_orders"]);
             EXPECT_DOUBLE_EQ(amountOf(stats["today_earnings"], "amount"), 546.0 + 304.5);
         }},
        {"tax",
         [&](const Json &data) {
             // A set checks which orders are listed without depending on the sequence of the rows.
             // The voided order, index 4, must not be among them.
             std::set<std::string> numbers;
             for (const Json &row : data["tax_by_order"])
                 numbers.insert(row["order_number"].get<std::string>());
             EXPECT_EQ(numbers, (std::set<std::string>{"#" + ours[0].toStdString(), "#" + ours[1].toStdString(),
                                                       "#" + ours[2].toStdString(), "#" + ours[3].toStdString()}));
             const auto byOrder = rowsBy(data["tax_by_order"], "order_number");
             const Json trimmedRow = byOrder.at("#" + ours[3].toStdString());
             // The tax follows the order as it stood when paid: 2.5 % of 260 is 6.50 for each tax,
             // and 260 + 13 = 273. With the cancelled chai still in it the subtotal would be 300.
             EXPECT_DOUBLE_EQ(amountOf(trimmedRow, "subtotal"), 260.0);
             EXPECT_DOUBLE_EQ(amountOf(trimmedRow, "cgst"), 6.5);
             EXPECT_DOUBLE_EQ(amountOf(trimmedRow, "total_amount"), 273.0);
             // The four taxable sums are 260 + 290 + 140 + 260 = 950, and 5 % of that is 47.50.
             EXPECT_DOUBLE_EQ(amountOf(data["summary"], "total_tax"), 47.5);
             EXPECT_EQ(data["summary"]["total_orders"], Json(4));
             ASSERT_EQ(data["tax_by_date"].size(), 1u);
             EXPECT_DOUBLE_EQ(amountOf(data["tax_by_date"][0], "total_tax"), 47.5);
             EXPECT_DOUBLE_EQ(amountOf(data["tax_by_date"][0], "net_sales"), 950.0);
             const auto byTax = rowsBy(data["tax_breakdown"], "name");
             // CGST and SGST are 23.75 each, so a breakdown that gave the full 5 % to both would
             // show 95 here.
             EXPECT_DOUBLE_EQ(amountOf(byTax.at("CGST"), "total_amount") + amountOf(byTax.at("SGST"), "total_amount"), 47.5);
             EXPECT_EQ(byTax.at("CGST")["orders_count"], Json(4));
         }},
        {"items",
         [&](const Json &data) {
             const auto rows = rowsBy(data["items"], "item_name");
             // Three names remain because the chai was cancelled and the naan belonged to the
             // voided order. A removed dish listed with a quantity of zero would make the size
             // wrong too.
             ASSERT_EQ(rows.size(), 3u) << data.dump();
             EXPECT_EQ(rows.at("Paneer Tikka")["quantity_sold"], Json(2));
             // Item revenue is before tax: two Paneer Tikka at 260 give 520, one from the cash
             // sale and one from the trimmed order.
             EXPECT_DOUBLE_EQ(amountOf(rows.at("Paneer Tikka"), "total_revenue"), 520.0);
             EXPECT_EQ(rows.at("Chicken 65")["quantity_sold"], Json(1));
             EXPECT_EQ(rows.at("Masala Omelette")["category_name"], "Starters");
             EXPECT_EQ(data["summary"]["total_quantity_sold"], Json(4));
             // 520 + 290 + 140 = 950, the same sum as the net sales of the tax report.
             EXPECT_DOUBLE_EQ(amountOf(data["summary"], "total_revenue"), 950.0);
         }},
        {"categories",
         [&](const Json &data) {
             // The three dishes sold share one category, so it holds the full quantity of 4 and
             // 100 % of the amount. A category left with nothing sold must not get a row.
             ASSERT_EQ(data["categories"].size(), 1u) << data.dump();
             EXPECT_EQ(data["categories"][0]["category_name"], "Starters");
             EXPECT_EQ(data["categories"][0]["total_quantity"], Json(4));
             EXPECT_DOUBLE_EQ(amountOf(data["categories"][0], "total_amount"), 950.0);
             EXPECT_DOUBLE_EQ(amountOf(data["categories"][0], "percentage"), 100.0);
         }},
        {"delivery-apps",
         [&](const Json &data) {
             const auto rows = rowsBy(data["platforms"], "platform");
             // Both names are checked first because at() throws for a name that is not there. Own
             // Delivery has to be listed even though it has no orders in the period.
             ASSERT_TRUE(rows.count("FoodRunner") && rows.count("Own Delivery")) << data.dump();
             EXPECT_EQ(rows.at("FoodRunner")["total_orders"], Json(1));
             // Revenue here includes tax: 290 + 14.50.
             EXPECT_DOUBLE_EQ(amountOf(rows.at("FoodRunner"), "revenue"), 304.5);
             EXPECT_DOUBLE_EQ(amountOf(rows.at("FoodRunner"), "delivery_fee"), 0.0);
             EXPECT_EQ(rows.at("Own Delivery")["total_orders"], Json(0));
             EXPECT_EQ(data["summary"]["total_orders"], Json(1));
         }},
        {"cancelled-orders",
         [&](const Json &data) {
             ASSERT_EQ(data["cancelled_orders"].size(), 1u) << data.dump();
             const Json row = data["cancelled_orders"][0];
             EXPECT_EQ(row["formatted_order_number"], ours[4].toStdString());
             // The voided order keeps the total it had before its ticket was cancelled, 120 plus 6
             // tax, so that the report can show what was lost.
             EXPECT_DOUBLE_EQ(amountOf(row, "total"), 126.0);
             EXPECT_EQ(row["cancel_reason_text"], "Cancelled from Kitchen");
             EXPECT_EQ(row["cancelled_by_user"]["name"], "Asha Admin");
             EXPECT_EQ(row["table"]["table_code"], "T5");
             // The whole array is compared, so the reason given for the single cancelled chai line
             // must not be counted among the reasons for cancelled orders.
             EXPECT_EQ(data["top_reasons"], (Json::array({Json{{"name", "Cancelled from Kitchen"}, {"count", 1}}})));
             EXPECT_EQ(data["summary"]["total_cancelled_orders"], Json(1));
             EXPECT_DOUBLE_EQ(amountOf(data["summary"], "total_cancelled_amount"), 126.0);
         }},
        {"removed-kot-items",
         [&](const Json &data) {
             const auto rows = rowsBy(data["removed_items"], "item_name");
             // Removed lines come from both routes: the chai was cancelled by itself, and the naan
             // went with its whole ticket.
             ASSERT_EQ(rows.size(), 2u) << data.dump();
             EXPECT_EQ(rows.at("Masala Chai")["quantity"], Json(1));
             EXPECT_DOUBLE_EQ(amountOf(rows.at("Masala Chai"), "amount"), 40.0);
             EXPECT_EQ(rows.at("Masala Chai")["cancel_reason_text"], "Item cancelled from Kitchen");
             EXPECT_EQ(rows.at("Masala Chai")["kot"]["order"]["table"]["table_code"], "T4");
             EXPECT_EQ(rows.at("Butter Naan")["quantity"], Json(2));
             EXPECT_EQ(rows.at("Butter Naan")["cancel_reason_text"], "Cancelled from Kitchen");
             EXPECT_EQ(rows.at("Butter Naan")["removed_by"]["name"], "Asha Admin");
             // The summary counts pieces rather than rows: 1 chai + 2 naan = 3. The amounts are
             // before tax, 40 + 2 × 60 = 160.
             EXPECT_EQ(data["summary"]["total_removed_items"], Json(3));
             EXPECT_DOUBLE_EQ(amountOf(data["summary"], "total_removed_amount"), 160.0);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.route);
        // The raw reply is used so that a refused report shows its status and body. A status other
        // than 200 ends the test, since the checks need the data.
        const RawReply reply = send("GET", QStringLiteral("/api/v1/reports/") + QLatin1String(c.route) + today, std::nullopt);
        ASSERT_EQ(reply.status, 200) << reply.body.toStdString();
        c.today(reply.json()["data"]);
        // Yesterday's figures are as they were, and hold none of today's orders.
        const Json before = yesterdayBefore[QLatin1String(c.route)];
        const Json after = getJson(QStringLiteral("/api/v1/reports/") + QLatin1String(c.route) + yesterday);
        EXPECT_EQ(after, before);
        // Searching the whole text finds an order number wherever a report might carry it, in a
        // row, a nested object or a summary.
        for (const QString &number : ours)
            EXPECT_EQ(after.dump().find(number.toStdString()), std::string::npos) << number.toStdString();
    }
}

TEST_F(DemoReportsTest, MoneyIsTheBackendsOwnAndCountsOnTheDayItIsTaken)
{
    // MG Road, whose day starts with no order; every dish carries CGST and SGST at 2.5 %.
    const QString today = QStringLiteral("?date_range_type=today");
    const QString yesterday = QStringLiteral("?date_range_type=yesterday");
    const auto post = [&](const Json &body) { return sendJson("POST", QStringLiteral("/api/v1/pos/orders"), body); };
    const auto dashboard = [&] { return getJson(QStringLiteral("/api/v1/dashboard")); };
    // A payment method with no entry counts as 0.0, so the figures before and after can be
    // compared even when the first payment of a kind is made in between.
    const auto method = [](const Json &board, const std::string &name) {
        for (const Json &entry : board["breakdowns"]["payment_methods"])
            if (entry["payment_method"] == Json(name))
                return amountOf(entry, "total_amount");
        return 0.0;
    };
    // This is read before the new tax is added further down, and it is what shows that adding one
    // does not rewrite a past day.
    const Json taxYesterday = getJson(QStringLiteral("/api/v1/reports/tax") + yesterday);
    // The dashboard before any order of this test. Guests, cash and earnings are checked as the
    // change from here.
    const Json boardBefore = dashboard();

    // The cart's figures are compared, never kept: more than a paisa off is
    // refused, and within a paisa the order holds the rule's figures.
    const Json naan = {{"order_type", "takeaway"},
                       {"items", {{{"item_id", 8}, {"quantity", 1}}, {{"item_id", 3}, {"quantity", 1}}, {{"item_id", 7}, {"quantity", 1}}}}};
    // The figures are laid over a copy of the plain order, and the status is what the backend must
    // answer.
    struct Sent {
        const char *what;
        Json figures;
        int status;
    };
    // The first total is far from 288.76 and is refused. The second replaces the whole item list
    // with one line at a price of 1. The third is 13.75 against 13.76 and 288.75 against 288.76,
    // each one paisa apart, and is accepted.
    const QList<Sent> sent = {
        {"a total of one rupee", {{"total", 1}}, 422},
        {"a line at a price the menu does not hold", {{"items", {{{"item_id", 8}, {"quantity", 1}, {"price", 1}}}}}, 422},
        {"the tax of every tax rounded as a whole", {{"sub_total", 275}, {"tax_amount", 13.75}, {"total", 288.75}}, 200},
    };
    Json odd;
    for (const Sent &s : sent) {
        SCOPED_TRACE(s.what);
        Json body = naan;
        // Keys are replaced at the top level without merging, so a case that sends items drops the
        // three lines of the plain order.
        for (const auto &[key, value] : s.figures.items())
            body[key] = value;
        const RawReply reply = post(body);
        EXPECT_EQ(reply.status, s.status) << reply.body.toStdString();
        if (reply.status == 200)
            odd = reply.json()["order"];
    }
    // ₹275: each tax rounded on its own, half away from zero: 6.88 + 6.88.
    ASSERT_TRUE(odd.contains("id"));
    // The order keeps 13.76 and 288.76, not the 13.75 and 288.75 that were sent. 2.5 % of 275 is
    // 6.875, which rounds to 6.88 before the two are added.
    EXPECT_DOUBLE_EQ(odd["total_tax_amount"].get<double>(), 13.76);
    EXPECT_DOUBLE_EQ(odd["total"].get<double>(), 288.76);
    ASSERT_EQ(odd["taxes"].size(), 2u);
    EXPECT_DOUBLE_EQ(odd["taxes"][0]["amount"].get<double>(), 6.88);
    EXPECT_DOUBLE_EQ(odd["taxes"][1]["amount"].get<double>(), 6.88);

    // Chicken 65 at 9 % off, sent as the terminal works it out: the parts add up.
    const Json discounted = post({{"order_type", "takeaway"}, {"discount_type", "percent"}, {"discount_value", 9},
                                  {"discount_amount", 26.1}, {"sub_total", 290}, {"tax_amount", 13.195}, {"total", 277.095},
                                  {"items", {{{"item_id", 2}, {"quantity", 1}, {"price", 290}}}}})
                                .json()["order"];
    // The figures sent are 9 % of 290 = 26.10, 5 % of the remaining 263.90 = 13.195, and 277.095
    // in all. Neither the tax nor the total is a whole number of paise, so the reply is checked
    // for adding up rather than for those exact values.
    ASSERT_TRUE(discounted.contains("total")) << discounted.dump();
    EXPECT_NEAR(discounted["total"].get<double>(),
                discounted["sub_total"].get<double>() - discounted["discount_amount"].get<double>()
                    + discounted["total_tax_amount"].get<double>(),
                1e-9);

    // Three walk-in tables of four: twelve guests.
    for (const int table : {1, 2, 3})
        ASSERT_EQ(post({{"order_type", "dine_in"}, {"table_id", table}, {"pax", 4}, {"send_kot", true},
                        {"items", {{{"item_id", 9}, {"quantity", 1}}}}}).status,
                  200);
    // A bill put on account today, and an older Due collected today in cash.
    const RawReply due = post({{"order_type", "takeaway"}, {"customer_id", 1}, {"payment_method", "due"},
                               {"customer", {{"name", "Asha Menon"}, {"phone", "9876543210"}}},
                               {"items", {{{"item_id", 1}, {"quantity", 1}}}}});
    // The order's id is needed below to tell this new bill from the older ones.
    ASSERT_EQ(due.status, 200) << due.body.toStdString();
    Json older;
    // Rows that carry a status are passed over, as is the bill made just above. If several rows
    // are left, the last one is kept.
    for (const Json &row : getList(QStringLiteral("/api/v1/payments/due"), "data"))
        if (!row.contains("status") && row["order_id"] != due.json()["order"]["id"])
            older = row;
    ASSERT_TRUE(older.contains("order_id"));
    // The amount is read before the bill is paid, because the cash, the earnings and the sales
    // report are each expected to rise by exactly this much.
    const double olderAmount = amountOf(older, "amount");
    ASSERT_EQ(sendJson("POST", QStringLiteral("/api/v1/pos/orders/%1/pay").arg(older["order_id"].get<qint64>()),
                       Json{{"payment_method", "cash"}}).status,
              200);

    const Json board = dashboard();
    // The three orders with one guest each are the accepted 275 order, the discounted one and the
    // bill on account. The two refused orders must add nobody.
    const Json stats = board["statistics"];
    // The orders above have a guest each, the tables four each.
    EXPECT_EQ(stats["today_customers"]["count"].get<qint64>() - boardBefore["statistics"]["today_customers"]["count"].get<qint64>(),
              12 + 3);
    // Paneer Tikka at 260 plus 13 tax. This is a full figure and not a change, so the bill made
    // here must be the day's only one on account.
    EXPECT_DOUBLE_EQ(method(board, "DUE"), 273.0);
    // The other orders of this test name no payment method and the bill on account brings in no
    // cash, so the older bill is the whole difference.
    EXPECT_DOUBLE_EQ(method(board, "CASH"), method(boardBefore, "CASH") + olderAmount);
    EXPECT_DOUBLE_EQ(amountOf(stats["today_earnings"], "amount"), amountOf(boardBefore["statistics"]["today_earnings"], "amount") + olderAmount);
    const Json sales = getJson(QStringLiteral("/api/v1/reports/sales") + today)["data"]["summary"];
    // The collection counts today although the bill was made earlier. Nothing else is paid in this
    // test, so the older amount is the whole sum.
    EXPECT_DOUBLE_EQ(amountOf(sales, "total_collected_in_period"), olderAmount);

    // A tax no dish carries changes no order's taxes, today's or yesterday's;
    // at equal rates CGST and SGST are equal, and every row adds up.
    ASSERT_EQ(sendJson("POST", QStringLiteral("/api/v1/taxes"), Json{{"tax_name", "Service Charge"}, {"percent", 10}}).status, 200);
    const Json tax = getJson(QStringLiteral("/api/v1/reports/tax") + today)["data"];
    const Json closed = getJson(QStringLiteral("/api/v1/reports/tax") + yesterday)["data"]["summary"];
    // The figures are compared one by one instead of as a whole summary, because the new tax may
    // bring a figure of its own. They are compared as JSON, without any tolerance.
    for (const char *key : {"cgst", "sgst", "total_tax", "net_sales", "gross_total"})
        EXPECT_EQ(closed[key], taxYesterday["data"]["summary"][key]) << key;
    EXPECT_DOUBLE_EQ(amountOf(closed, "service_charge"), 0.0);
    const auto byTax = rowsBy(tax["tax_breakdown"], "name");
    // Unlike the figure above, which may be missing, the breakdown must have a row for the new
    // tax, because at() throws without one.
    EXPECT_DOUBLE_EQ(amountOf(byTax.at("Service Charge"), "total_amount"), 0.0);
    EXPECT_DOUBLE_EQ(amountOf(byTax.at("CGST"), "total_amount"), amountOf(byTax.at("SGST"), "total_amount"));
    // Sums of amounts with paise are not exact in floating point, hence the tiny tolerance, which
    // is still far below a paisa.
    EXPECT_NEAR(amountOf(byTax.at("CGST"), "total_amount") + amountOf(byTax.at("SGST"), "total_amount"),
                amountOf(tax["summary"], "total_tax"), 1e-9);
    for (const Json &row : tax["tax_by_order"]) {
        EXPECT_NEAR(amountOf(row, "subtotal") + amountOf(row, "total_tax"), amountOf(row, "total_amount"), 1e-9) << row.dump();
        EXPECT_DOUBLE_EQ(amountOf(row, "cgst"), amountOf(row, "sgst")) << row.dump();
    }
    // The summary must add up as its rows do, so rounding has to happen per order and not a second
    // time on the totals.
    EXPECT_NEAR(amountOf(tax["summary"], "net_sales") + amountOf(tax["summary"], "total_tax"),
                amountOf(tax["summary"], "gross_total"), 1e-9);
}

} // namespace
} // namespace dinevo::test
