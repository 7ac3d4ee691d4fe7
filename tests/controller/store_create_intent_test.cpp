// The creates a form starts (a table, an area, a booking, a dish, a tax, a
// branch, a role, a waiter call, a dish import) go out under the form's
// intent: after an answer that proves nothing (the backend may have stored
// the record) the same call with the same intent repeats the request, body
// and key, so the backend can tell it from a second record; an answer that
// refuses lets the intent go, and the form's next save is a new request under
// a new key.

#include "backoffice_fixture.h"

#include "restaurant/controllers/stores/floor_store.h"
#include "restaurant/controllers/stores/menu_store.h"
#include "restaurant/controllers/stores/session_store.h"

#include <QFile>
#include <QTemporaryDir>

namespace dinevo::test {
namespace {

class StoreCreateIntentTest : public BackOfficeTest {};

template <class T> QCoro::Task<void> finished(QCoro::Task<T> task)
{
    co_await std::move(task);
}

RestaurantMenuItem soup()
{
    RestaurantMenuItemOptions options;
    options.menuId = QStringLiteral("1");
    options.taxIds = QList<qint64>{2};
    return RestaurantMenuItem(QStringLiteral("tmp"), QStringLiteral("Soup"), QStringLiteral("3"),
                              QStringLiteral("Crisp"), 99.5, FoodType::veg, QString(), options);
}

RestaurantReservation booking()
{
    RestaurantReservation reservation;
    reservation.customerName = QStringLiteral("Asha");
    reservation.customerPhone = QStringLiteral("9829012345");
    reservation.partySize = 4;
    reservation.reservationDateTime = QDateTime(QDate(2026, 12, 24), QTime(20, 0));
    return reservation;
}

// Writes a dish list to the file and answers its path.
QString writtenMenu(const QString &path, const QByteArray &text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
    return path;
}

TEST_F(StoreCreateIntentTest, ACreateAnsweredWithoutProofRepeatsUnderItsKeyAndARefusalLetsTheKeyGo)
{
    // The import read from disk finds another list in the file at each
    // press: a repeat still posts the file as it first went.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString onDisk = dir.filePath(QStringLiteral("menu.csv"));
    auto presses = std::make_shared<int>(0);
    struct Row {
        const char *name;
        QByteArray method;
        QString path;
        std::function<QCoro::Task<void>(RestaurantController &, WriteIntent)> create;
    };
    const QList<Row> rows = {
        {"table", "POST", "/api/v1/tables",
         [](RestaurantController &c, WriteIntent i) {
             return finished(c.floor().createTableApi(JsonValue(QStringLiteral("2")), 4, QStringLiteral("T9"), {}, i));
         }},
        {"area", "POST", "/api/v1/areas",
         [](RestaurantController &c, WriteIntent i) { return finished(c.floor().createAreaApi(QStringLiteral("Patio"), i)); }},
        {"booking", "POST", "/api/v1/reservations",
         [](RestaurantController &c, WriteIntent i) { return finished(c.floor().addReservation(booking(), i)); }},
        {"dish", "POST", "/api/v1/menu-items",
         [](RestaurantController &c, WriteIntent i) { return finished(c.menu().createMenuItemApi(soup(), i)); }},
        {"dish with a picture", "POST", "/api/v1/menu-items",
         [](RestaurantController &c, WriteIntent i) {
             return finished(c.menu().createMenuItemApi(
                 soup(), {.fileName = QStringLiteral("soup.png"), .bytes = QByteArray("PNG")}, i));
         }},
        {"tax", "POST", "/api/v1/taxes",
         [](RestaurantController &c, WriteIntent i) { return finished(c.outlet().createTaxApi(QStringLiteral("GST"), 5, i)); }},
        {"branch", "POST", "/api/v1/branches",
         [](RestaurantController &c, WriteIntent i) {
             return finished(c.session().createBranchApi(Json{{"name", "Koramangala"}, {"address", "80 Ft Rd"}}, i));
         }},
        {"role", "POST", "/api/v1/roles",
         [](RestaurantController &c, WriteIntent i) {
             return finished(c.session().createRoleApi(QStringLiteral("Captain"), std::nullopt, i));
         }},
        {"waiter call", "POST", "/api/v1/waiter-requests",
         [](RestaurantController &c, WriteIntent i) {
             return finished(c.floor().createWaiterRequest(QStringLiteral("T1"), QStringLiteral("Call Waiter"),
                                                           QStringLiteral("Patio"), JsonValue(qint64(11)), i));
         }},
        {"dish import", "POST", "/api/v1/menu-items/bulk-import",
         [](RestaurantController &c, WriteIntent i) {
             return finished(c.menu().bulkImportMenuItemsApi("Item Name,Price\nDosa,90\n", QStringLiteral("menu.csv"),
                                                             QString(), QStringLiteral("Main Kitchen"), i));
         }},
        {"dish import from a file on disk", "POST", "/api/v1/menu-items/bulk-import",
         [onDisk, presses](RestaurantController &c, WriteIntent i) {
             const QByteArray list = "Item Name,Price\nIdli,4" + QByteArray::number(++*presses) + "\n";
             return finished(c.menu().bulkImportMenuItemsApi(QByteArray(), QStringLiteral("menu.csv"),
                                                             writtenMenu(onDisk, list), QString(), i));
         }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(spinUntil([] { return networkIdle(); }));
        backend.reset();
        AppSettings::setBackendBaseUrl(backend.baseUrl());
        const WriteIntent form;
        const QString firstKey = form.key();

        // The backend stored it, then failed to say so.
        backend.on(row.method, row.path,
                   FixtureReply::json(R"({"message": "Server Error"})", 500));
        await(row.create(c(), form));
        ASSERT_EQ(backend.count(row.method, row.path), 1);
        const RecordedRequest first = *backend.last(row.method, row.path);
        EXPECT_EQ(first.header("Idempotency-Key"), firstKey.toUtf8()) << "the create goes under the form's key";
        EXPECT_TRUE(form.isOpen()) << "the outcome is unknown";

        // Saved again: the same request, body and key; this time refused.
        backend.on(row.method, row.path,
                   FixtureReply::json(R"({"status": false, "success": false, "message": "Name taken"})", 422));
        await(row.create(c(), form));
        ASSERT_EQ(backend.count(row.method, row.path), 2);
        const RecordedRequest again = *backend.last(row.method, row.path);
        EXPECT_EQ(again.method, first.method);
        EXPECT_EQ(again.path, first.path);
        EXPECT_EQ(again.header("Idempotency-Key"), first.header("Idempotency-Key"));
        EXPECT_EQ(again.header("Content-Type"), first.header("Content-Type")) << "a form keeps its boundary";
        EXPECT_EQ(again.body, first.body) << "the body goes again as it went, byte for byte";
        EXPECT_FALSE(form.isOpen()) << "a refusal settles it";

        // The next save is a new request under the intent's new key.
        const QByteArray drawn = form.key().toUtf8();
        EXPECT_NE(drawn, first.header("Idempotency-Key"));
        await(row.create(c(), form));
        ASSERT_EQ(backend.count(row.method, row.path), 3);
        EXPECT_EQ(backend.last(row.method, row.path)->header("Idempotency-Key"), drawn);
    }
}

} // namespace
} // namespace dinevo::test
