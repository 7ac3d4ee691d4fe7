// The demo backend against bad input: every route, sent empty, wrong-typed
// and partial bodies, answers with JSON and stays up; repeated changes with
// one idempotency key happen once; and the reply shapes the screens read.

#include "demo_fixture.h"

#include "restaurant/models/restaurant_models.h"

#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace dinevo::test {
namespace {

struct RawReply {
    int status = 0;
    QByteArray body;
    QByteArray contentType;
};

class DemoRobustnessTest : public DemoFixture {
protected:
    RawReply send(const QByteArray &method, const QString &path, const std::optional<QByteArray> &body,
                  const QByteArray &key = {})
    {
        QNetworkRequest request(QUrl(demo.baseUrl + path));
        request.setRawHeader("Authorization", "Bearer " + controller->authToken.value().toUtf8());
        request.setRawHeader("Accept", "application/json");
        if (body)
            request.setRawHeader("Content-Type", "application/json");
        if (!key.isEmpty())
            request.setRawHeader("Idempotency-Key", key);
        QNetworkReply *reply = body ? network.sendCustomRequest(request, method, *body)
                                    : network.sendCustomRequest(request, method);
        const bool done = spinUntil([&] { return reply->isFinished(); }, 5000);
        RawReply out;
        if (done) {
            out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            out.body = reply->readAll();
            out.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
        }
        reply->deleteLater();
        return out;
    }
    static QStringList routes()
    {
        QProcess list;
        list.start(DemoBackendProcess::program(), {QStringLiteral("--routes")});
        list.waitForFinished(5000);
        return QString::fromUtf8(list.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QNetworkAccessManager network;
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

    // Audit reports: a reason name, and a removed line's ticket number and table.
    const Json cancelled =
        parseJson(send("GET", QStringLiteral("/api/v1/reports/cancelled-orders"), std::nullopt).body.toStdString());
    EXPECT_TRUE(cancelled.dump().find(R"("top_reasons":[{"name":)") != std::string::npos) << cancelled.dump().substr(0, 300);
    const Json removed =
        parseJson(send("GET", QStringLiteral("/api/v1/reports/removed-kot-items"), std::nullopt).body.toStdString());
    const std::string removedText = removed.dump();
    EXPECT_NE(removedText.find(R"("kot":{"id":410,"kot_number":"KOT-410")"), std::string::npos) << removedText.substr(0, 300);
    EXPECT_NE(removedText.find(R"("table":{"table_code":"T1"})"), std::string::npos);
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
