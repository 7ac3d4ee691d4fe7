// The demo backend against bad input: every route, sent empty, wrong-typed
// and partial bodies, answers with JSON and stays up; repeated changes with
// one idempotency key happen once; and the reply shapes the screens read.

#include "demo_fixture.h"

#include "restaurant/models/restaurant_models.h"
#include "restaurant/views/billing/payment_dialog.h"

#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace dinevo::test {
namespace {

class DemoRobustnessTest : public DemoFixture {
protected:
    static QStringList routes()
    {
        QProcess list;
        list.start(DemoBackendProcess::program(), {QStringLiteral("--routes")});
        list.waitForFinished(5000);
        return QString::fromUtf8(list.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
};

TEST_F(DemoRobustnessTest, EveryRouteAnswersBadInputWithJsonAndStaysUp)
{
    const QStringList all = routes();
    ASSERT_GT(all.size(), 50);
    const QList<std::optional<QByteArray>> bodies = {
        std::nullopt, QByteArray("not json"), QByteArray("[]"), QByteArray("{}"), QByteArray("null"),
        // Every key a route reads, with a value of the wrong type.
        QByteArray(R"({"items": "x", "actions": 5, "name": [1], "amount": "abc", "table_id": {"a": 1},
                      "order_id": "x", "status": 7, "customer": "x", "variations": "x", "payment_method": 3,
                      "price": {"x": 1}, "email": 5, "password": 7, "branch_id": "x", "permissions": "x",
                      "reservation_date": 3, "tables": 4, "source_table_ids": "x", "area_id": [],
                      "expense_category_id": {}, "role": 1, "modifier_ids": 2, "quantity": "many"})"),
        // A partial order: lines without the fields a line needs.
        QByteArray(R"({"items": [{}, {"menu_item_id": "x"}, 3], "order_type": 4})"),
    };
    QStringList failures;
    for (const QString &route : all) {
        const QByteArray method = route.section(QLatin1Char(' '), 0, 0).toLatin1();
        const QString pattern = route.section(QLatin1Char(' '), 1);
        if (pattern.endsWith(QLatin1String("/auth/logout")))
            continue; // would end the session the other requests use
        for (const QString &id : {QStringLiteral("1"), QStringLiteral("abc")}) {
            QString path = pattern;
            path.replace(QRegularExpression(QStringLiteral(":[a-z_]+")), id);
            for (const auto &body : bodies) {
                if ((method == "GET" || method == "DELETE") && body)
                    continue;
                const RawReply reply = send(method, path, body);
                const QString what = QStringLiteral("%1 %2 %3").arg(QString::fromLatin1(method), path,
                                                                    QString::fromUtf8(body.value_or("(none)")).left(30));
                if (reply.status == 0)
                    failures << what + QStringLiteral(" -> no answer");
                else if (reply.status >= 500)
                    failures << what + QStringLiteral(" -> ") + QString::number(reply.status) + QLatin1Char(' ')
                                    + QString::fromUtf8(reply.body.left(120));
                else if (pattern.startsWith(QLatin1String("/api/v1")) && !reply.body.isEmpty()
                         && parseJson(reply.body.toStdString()).is_discarded())
                    failures << what + QStringLiteral(" -> not JSON");
                if (!demo.isRunning())
                    FAIL() << "the backend stopped at " << what.toStdString();
            }
        }
    }
    // An unreadable period is refused by every report with a 422 JSON reply.
    for (const QString &route : all) {
        const QString pattern = route.section(QLatin1Char(' '), 1);
        if (!route.startsWith(QLatin1String("GET ")) || !pattern.startsWith(QLatin1String("/api/v1/reports/")))
            continue;
        for (const char *query : {"?start_date=2026-02-30", "?start_time=25:61", "?date_range_type=fortnight"}) {
            const RawReply reply = send("GET", pattern + QLatin1String(query), std::nullopt);
            if (reply.status != 422 || reply.json().is_discarded())
                failures << pattern + QLatin1String(query) + QStringLiteral(" -> ") + QString::number(reply.status);
        }
    }
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(demo.isRunning());
}

TEST_F(DemoRobustnessTest, AnOrderWithoutActionsIsTakenAndARepeatedKeyChangesNothingTwice)
{
    const QByteArray order = R"({"order_type": "takeaway", "items": [{"menu_item_id": 1, "quantity": 1}]})";
    const RawReply placed = send("POST", QStringLiteral("/api/v1/pos/orders"), order, "cart-1");
    ASSERT_EQ(placed.status, 200) << placed.body.toStdString();
    const Json first = parseJson(placed.body.toStdString());
    const Json orderId = first["order"]["id"];
    // The same submission again (a resend after a lost reply): the same answer, no second order.
    const RawReply again = send("POST", QStringLiteral("/api/v1/pos/orders"), order, "cart-1");
    EXPECT_EQ(parseJson(again.body.toStdString())["order"]["id"], orderId);
    const QString pay = QStringLiteral("/api/v1/pos/orders/%1/pay").arg(QString::fromStdString(orderId.dump()));
    const QByteArray cash = R"({"payment_method": "cash", "amount": 1.0})";
    EXPECT_EQ(send("POST", pay, cash, "pay-1").status, 200);
    EXPECT_EQ(send("POST", pay, cash, "pay-1").status, 200); // the first answer again
    // A mark-paid of the paid order records no second payment either.
    send("POST", QStringLiteral("/api/v1/orders/%1/status").arg(QString::fromStdString(orderId.dump())),
         QByteArray(R"({"status": "paid", "payment_method": "cash"})"));
    const Json payments = parseJson(send("GET", QStringLiteral("/api/v1/payments"), std::nullopt).body.toStdString());
    int ofOrder = 0;
    const Json &list = payments.contains("payments") ? payments["payments"] : payments["data"];
    for (const Json &p : list)
        if (p.value("order_id", Json()) == orderId)
            ++ofOrder;
    EXPECT_EQ(ofOrder, 1) << payments.dump();
}

TEST_F(DemoRobustnessTest, RepliesTakeTheShapesTheScreensRead)
{
    // Table QR codes: a picture for every table, and a new code by the table's hash.
    const Json tables = parseJson(send("GET", QStringLiteral("/api/v1/tables"), std::nullopt).body.toStdString());
    ASSERT_FALSE(tables["tables"].empty());
    const Json table = tables["tables"][0];
    const QString picture = QString::fromStdString(table.value("qr_code_url", std::string()));
    ASSERT_TRUE(picture.endsWith(QLatin1String(".png"))) << table.dump();
    QNetworkReply *image = network.get(QNetworkRequest(QUrl(picture)));
    ASSERT_TRUE(spinUntil([&] { return image->isFinished(); }));
    EXPECT_FALSE(QImage::fromData(image->readAll()).isNull());
    image->deleteLater();
    const QString hash = QString::fromStdString(table["hash"].get<std::string>());
    EXPECT_EQ(send("POST", QStringLiteral("/api/v1/qrcodes/regenerate/") + hash, QByteArray("{}")).status, 200);

    // Audit reports, from an order cancelled and a ticket line removed here: a
    // reason name, and a removed line's ticket number and table.
    const Json cancelMe = sendJson("POST", QStringLiteral("/api/v1/pos/orders"),
                               Json{{"order_type", "takeaway"}, {"items", {{{"item_id", 3}, {"quantity", 1}}}}})
                              .json()["order"];
    ASSERT_TRUE(cancelMe.contains("id")) << cancelMe.dump();
    EXPECT_EQ(sendJson("PUT", QStringLiteral("/api/v1/orders/%1/status").arg(cancelMe["id"].get<qint64>()),
                   Json{{"status", "cancelled"}, {"order_status", "cancelled"}, {"cancel_reason_text", "Guest left"}})
                  .status,
              200);
    const Json placed = sendJson("POST", QStringLiteral("/api/v1/pos/orders"),
                             Json{{"order_type", "dine_in"}, {"table_id", 2}, {"send_kot", true},
                                  {"items", {{{"item_id", 1}, {"quantity", 1}}, {{"item_id", 9}, {"quantity", 1}}}}})
                            .json();
    const Json kot = placed["kot"];
    ASSERT_TRUE(kot.contains("id")) << placed.dump();
    Json line;
    for (const Json &k : getList(QStringLiteral("/api/v1/kots"), "kots"))
        if (k["id"] == kot["id"])
            line = k["items"].back();
    ASSERT_TRUE(line.contains("id"));
    EXPECT_EQ(sendJson("POST", QStringLiteral("/api/v1/kots/items/%1/cancel").arg(line["id"].get<qint64>()),
                   Json{{"cancel_reason_text", "Item cancelled from Kitchen"}})
                  .status,
              200);
    const QString today = QStringLiteral("?date_range_type=today");
    const Json cancelled = getJson(QStringLiteral("/api/v1/reports/cancelled-orders") + today);
    EXPECT_TRUE(cancelled.dump().find(R"("top_reasons":[{"name":"Guest left","count":1}])") != std::string::npos)
        << cancelled.dump().substr(0, 300);
    const std::string removedText = getJson(QStringLiteral("/api/v1/reports/removed-kot-items") + today).dump();
    EXPECT_NE(removedText.find(R"("kot":{"id":)" + kot["id"].dump() + R"(,"kot_number":)" + kot["kot_number"].dump()),
              std::string::npos)
        << removedText.substr(0, 300);
    EXPECT_NE(removedText.find(R"("table":{"table_code":"T2"})"), std::string::npos);

    // The UPI link of an order is the terminal's own for the restaurant's UPI id, name and the order's total.
    const qint64 orderId = placed["order"]["id"].get<qint64>();
    const Json order = getJson(QStringLiteral("/api/v1/pos/orders/%1").arg(orderId))["order"];
    const Json upi = getJson(QStringLiteral("/api/v1/pos/orders/%1/upi-qr").arg(orderId));
    EXPECT_EQ(QString::fromStdString(upi.value("upi_qr_string", std::string())),
              PaymentDialog::upiPaymentLink(QStringLiteral("spiceroute@upi"), QStringLiteral("Spice Route"),
                                               order["total"].get<double>()))
        << upi.dump();
    // Without a UPI id there is no payee to name: a refusal, not a made-up one.
    ASSERT_EQ(sendJson("POST", QStringLiteral("/api/v1/restaurant-settings"), Json{{"name", "Spice Route"}, {"upi_id", ""}}).status,
              200);
    const RawReply noPayee = send("GET", QStringLiteral("/api/v1/pos/orders/%1/upi-qr").arg(orderId), std::nullopt);
    EXPECT_GE(noPayee.status, 400);
    EXPECT_LT(noPayee.status, 500);
}

TEST_F(DemoRobustnessTest, TheImportSheetsOwnTemplateImportsItsPrices)
{
    // The columns in the order the bulk-upload sheet's template writes them, one quoted cell.
    const QByteArray csv = "Item Name,Item Category,Menu Slot,Price,Description,Food Type,Customer Site\n"
                           "\"Rose Lassi, Large\",Beverages,All Day,149.50,\"Chilled, \"\"rose\"\" syrup\",Drink,Yes\n";
    auto *api = Get::find<RestaurantApiService>();
    const Json imported = await(api->bulkImportMenuItems(csv, QStringLiteral("menu.csv"), {}, {}));
    ASSERT_EQ(imported.value("status", false), true) << imported.dump();
    EXPECT_EQ(imported["imported"], 1);
    const Json items = parseJson(send("GET", QStringLiteral("/api/v1/menu-items"), std::nullopt).body.toStdString());
    const std::string text = items.dump();
    const auto at = text.find(R"("item_name":"Rose Lassi, Large")");
    ASSERT_NE(at, std::string::npos);
    EXPECT_NE(text.find(R"("price":149.5)", at), std::string::npos);
    EXPECT_NE(text.find(R"("description":"Chilled, \"rose\" syrup")", at), std::string::npos);
}

} // namespace
} // namespace dinevo::test
