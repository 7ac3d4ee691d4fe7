// The routes behind the table QR codes, the table merge, the WhatsApp bill
// and the POS customer form, driven through the controller as the screens
// drive them, against the demo backend executable.

#include "demo_fixture.h"

#include "restaurant/models/restaurant_models.h"
#include "restaurant/models/restaurant_pos_models.h"

#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>

namespace dinevo::test {
namespace {

using DemoRoutesTest = DemoFixture;

const PosTable *posTable(const QList<PosTable> &tables, const QString &code)
{
    for (const PosTable &t : tables)
        if (t.tableCode == code)
            return &t;
    return nullptr;
}

TEST_F(DemoRoutesTest, TableQrCodesAndANewCodeForOneTable)
{
    await(controller->fetchTablesApi());
    await(controller->fetchQrCodesApi());
    EXPECT_TRUE(controller->branchQrCodeUrl.value().startsWith(demo.baseUrl + QStringLiteral("/restaurant/")))
        << controller->branchQrCodeUrl.value().toStdString();
    const QList<RestaurantTable> before = controller->tables.value();
    ASSERT_FALSE(before.isEmpty());
    const RestaurantTable first = before.first();
    ASSERT_TRUE(first.hash.has_value());

    ASSERT_TRUE(await(controller->regenerateTableQrCodeApi(first.id)));
    EXPECT_EQ(lastToastText(), QStringLiteral("QR code regenerated for ") + first.tableCode);
    // The tables were reloaded: the table's code now carries a new link, the others keep theirs.
    const QList<RestaurantTable> after = controller->tables.value();
    ASSERT_EQ(after.size(), before.size());
    EXPECT_NE(after.first().hash, first.hash);
    EXPECT_EQ(after.last().hash, before.last().hash);

    EXPECT_FALSE(await(controller->regenerateTableQrCodeApi(QStringLiteral("9999"))));
    EXPECT_EQ(lastToastText(), QStringLiteral("Table not found"));
}

TEST_F(DemoRoutesTest, MergingATableMovesItsOrderAndKotsToTheTarget)
{
    switchBranch(2); // Lake View: L2 and L3 have running orders
    await(controller->fetchPosTables());
    const QList<PosTable> tables = controller->posTables.value();
    const PosTable *l2 = posTable(tables, QStringLiteral("L2"));
    const PosTable *l3 = posTable(tables, QStringLiteral("L3"));
    const PosTable *l4 = posTable(tables, QStringLiteral("L4"));
    ASSERT_TRUE(l2 && l3 && l4);
    ASSERT_TRUE(l2->activeOrder && l3->activeOrder);
    ASSERT_FALSE(l4->activeOrder);
    const double together = l2->activeOrder->total + l3->activeOrder->total;
    const qint64 l2Id = l2->id, l3Id = l3->id, l4Id = l4->id, l2Order = l2->activeOrder->id;

    ASSERT_TRUE(await(controller->mergePosTablesApi(int(l2Id), {int(l3Id)})));
    EXPECT_EQ(lastToastText(), QStringLiteral("Tables merged successfully!"));
    await(controller->fetchPosTables());
    const PosTable *target = posTable(controller->posTables.value(), QStringLiteral("L2"));
    const PosTable *freed = posTable(controller->posTables.value(), QStringLiteral("L3"));
    ASSERT_TRUE(target && freed);
    ASSERT_TRUE(target->activeOrder);
    EXPECT_EQ(target->activeOrder->id, l2Order);
    EXPECT_NEAR(target->activeOrder->total, together, 0.01);
    EXPECT_FALSE(freed->activeOrder);
    // Both tickets now belong to the one order in the kitchen.
    const Json kots = await(Get::find<RestaurantApiService>()->getKots());
    int onTarget = 0;
    for (const Json &kot : kots["kots"])
        if (kot["order_id"] == Json(l2Order))
            ++onTarget;
    EXPECT_EQ(onTarget, 2);

    // A running table merged into a free one moves its order there.
    ASSERT_TRUE(await(controller->mergePosTablesApi(int(l4Id), {int(l2Id)})));
    await(controller->fetchPosTables());
    const PosTable *moved = posTable(controller->posTables.value(), QStringLiteral("L4"));
    ASSERT_TRUE(moved && moved->activeOrder);
    EXPECT_EQ(moved->activeOrder->id, l2Order);

    // Refusals carry the backend's message.
    EXPECT_FALSE(await(controller->mergePosTablesApi(int(l4Id), {})));
    EXPECT_EQ(lastToastText(), QStringLiteral("Pick at least one table to merge."));
    EXPECT_FALSE(await(controller->mergePosTablesApi(9999, {int(l4Id)})));
    EXPECT_EQ(lastToastText(), QStringLiteral("Target table not found"));
}

TEST_F(DemoRoutesTest, WhatsAppBillNeedsALinkedAccountAndAPhone)
{
    switchBranch(2);
    const Json orders = await(Get::find<RestaurantApiService>()->getOrders(QString()));
    qint64 withPhone = 0, walkIn = 0;
    for (const Json &order : orders["orders"]) {
        const bool phone = !order["customer"].value("phone", std::string()).empty();
        (phone ? withPhone : walkIn) = order["id"].get<qint64>();
    }
    ASSERT_GT(withPhone, 0);
    ASSERT_GT(walkIn, 0);

    // Not linked at the start.
    EXPECT_FALSE(await(controller->sendWhatsAppBillLiveApi(withPhone)));
    EXPECT_TRUE(lastToastText().startsWith(QStringLiteral("WhatsApp is not connected"))) << lastToastText().toStdString();

    // Linked: the demo pairs by itself a while after a restart.
    ASSERT_TRUE(await(controller->restartWhatsAppClientLiveApi(), 30000));
    ASSERT_TRUE(spinUntil(
        [&] {
            await(controller->fetchWhatsAppStatusLiveApi({.silent = true}));
            return controller->isWhatsAppConnected();
        },
        30000));
    EXPECT_TRUE(await(controller->sendWhatsAppBillLiveApi(withPhone)));
    EXPECT_TRUE(lastToastText().contains(QStringLiteral("sent to +91"))) << lastToastText().toStdString();
    EXPECT_FALSE(await(controller->sendWhatsAppBillLiveApi(walkIn)));
    EXPECT_EQ(lastToastText(), QStringLiteral("The order has no customer phone number"));
    EXPECT_FALSE(await(controller->sendWhatsAppBillLiveApi(999999)));
    EXPECT_EQ(lastToastText(), QStringLiteral("Order not found"));
}

TEST_F(DemoRoutesTest, PosCustomerFormCreatesThenUpdatesByPhone)
{
    auto *api = Get::find<RestaurantApiService>();
    Json body = {{"name", "Ira Kapoor"}, {"phone", "9000012345"}, {"phone_code", "91"}, {"email", ""}, {"address", "5 Lake Road"}};
    const Json created = await(api->post(QStringLiteral("/api/v1/pos/customers"), body));
    ASSERT_EQ(created.value("status", false), true) << created.dump();
    const Json id = created["customer"]["id"];
    EXPECT_EQ(created["customer"]["delivery_address"], "5 Lake Road");

    body["name"] = "Ira K.";
    const Json again = await(api->post(QStringLiteral("/api/v1/pos/customers"), body));
    EXPECT_EQ(again["customer"]["id"], id);
    EXPECT_EQ(again["customer"]["name"], "Ira K.");
    const QList<PosCustomer> found = await(api->getPosCustomers(QStringLiteral("Ira")));
    ASSERT_EQ(found.size(), 1);

    const Json refused = await(api->post(QStringLiteral("/api/v1/pos/customers"), Json{{"name", " "}}));
    EXPECT_NE(refused.value("status", Json(false)), Json(true)) << refused.dump();
    EXPECT_EQ(refused.value("message", std::string()), "The name field is required.");
}

TEST_F(DemoRoutesTest, ABranchKeepsItsActiveSwitch)
{
    auto *api = Get::find<RestaurantApiService>();
    const auto activeOf = [&](const std::string &name) {
        const Json listed = await(api->fetchBranches());
        for (const Json &branch : listed.value("branches", Json::array()))
            if (branch.value("name", std::string()) == name)
                return branch.value("is_active", Json());
        return Json();
    };
    const Json edited = await(api->updateBranch(2, Json{{"name", "Lake View"}, {"is_active", false}}));
    ASSERT_EQ(edited.value("status", false), true) << edited.dump();
    EXPECT_EQ(activeOf("Lake View"), 0);
    await(api->updateBranch(2, Json{{"name", "Lake View"}})); // an edit that names no switch keeps it
    EXPECT_EQ(activeOf("Lake View"), 0);

    const Json added = await(api->createBranch(Json{{"name", "Hill Road"}, {"is_active", false}}));
    ASSERT_EQ(added.value("status", false), true) << added.dump();
    EXPECT_EQ(activeOf("Hill Road"), 0);
}

TEST_F(DemoRoutesTest, AnUploadedLogoIsServedBack)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("spice logo.png"));
    QImage logo(24, 24, QImage::Format_RGB32);
    logo.fill(Qt::darkCyan);
    ASSERT_TRUE(logo.save(file));
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();

    auto *api = Get::find<RestaurantApiService>();
    const Json saved = await(api->updateRestaurantSettings(Json{{"name", "Spice Route"}}, file));
    ASSERT_EQ(saved.value("status", false), true) << saved.dump();
    const QString address = QString::fromStdString(saved["restaurant"]["logo_url"].get<std::string>());
    EXPECT_EQ(address, QStringLiteral("/user-uploads/logo/spice logo.png"));

    QNetworkAccessManager network;
    QNetworkReply *reply = network.get(QNetworkRequest(QUrl(demo.baseUrl + address)));
    ASSERT_TRUE(spinUntil([&] { return reply->isFinished(); }));
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    EXPECT_EQ(reply->header(QNetworkRequest::ContentTypeHeader).toString(), QStringLiteral("image/png"));
    EXPECT_EQ(reply->readAll(), bytes);
    reply->deleteLater();
}

} // namespace
} // namespace dinevo::test
