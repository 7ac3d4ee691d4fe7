// Table QR codes screen: loading, grouping and the area filter, the table
// link rule behind the QR code, copy and print, the column rule.

#include "outlet_fixture.h"

#include "restaurant/controllers/stores/floor_store.h"
#include "restaurant/views/qrcodes/restaurant_qr_codes_view.h"
#include "widgets/qr_code_view.h"

namespace dinevo::test {
namespace {

// The third area has no table in kTables, which gives the filter test an area that comes up empty.
// Tables name their area by area_name and carry no area id, so a filter picked by id has to be
// turned into a name before it can match.
const char *kAreas = R"({"status": true, "areas": [
    {"id": "1", "area_name": "Main Hall"}, {"id": "2", "area_name": "Terrace"}, {"id": "3", "area_name": "Rooftop"}]})";

// T1: ordering link and a picture address; T2: lower-case area, billed, a
// picture address in capitals, no link or hash; T3: a plain link as its
// picture address; T4: a hash.
const char *kTables = R"({"status": true, "tables": [
    {"id": "11", "table_code": "T1", "area_name": "Main Hall", "seating_capacity": 4, "status": "available",
     "table_order_url": "https://shop.example/order/t1", "qr_code_url": "https://cdn.example/qrcodes/t1.png"},
    {"id": "12", "table_code": "T2", "area_name": "main hall", "seating_capacity": 2, "status": "billed",
     "qr_code_url": "http://127.0.0.1:1/files/T2.PNG"},
    {"id": "13", "table_code": "T3", "area_name": "Terrace", "seating_capacity": 6, "status": "reserved",
     "qr_code_url": "https://links.example/t3"},
    {"id": "14", "table_code": "T4", "area_name": "Terrace", "seating_capacity": 8, "status": "occupied",
     "hash": "abc123"}]})";

// Replies are scripted in SetUp, open() builds the screen on them and waits for its data, and the
// tests then look cards up by table code and press their buttons. Printing ends in the two lists
// at the bottom, so no printer is involved.
class QrCodesViewTest : public OutletFixture {
protected:
    void SetUp() override
    {
        OutletFixture::SetUp();
        // Scripted before a screen exists, because the screen asks for its data by itself once it
        // is hosted; open() merely waits for it.
        backend.on("GET", "/api/v1/areas", FixtureReply::json(kAreas));
        backend.on("GET", "/api/v1/tables", FixtureReply::json(kTables));
        backend.on("GET", "/api/v1/qrcodes", FixtureReply::json(R"({"status": true, "qr_link": "https://shop.example"})"));
    }

    // Returns the screen when its load is over and the tables are in the store, so callers can
    // look for cards at once. The window made by host() holds the screen; a second host() call
    // replaces that window.
    RestaurantQRCodesView *open(int width = 1280)
    {
        auto *screen = host(new RestaurantQRCodesView(controller->floor(), controller->session()), width);
        // The print hooks are replaced right after hosting, before a button can be pressed. They
        // write into this fixture, which outlives the window because TearDown drops the window
        // first.
        screen->printTableQR = [this](QWidget *, QString code, QString link) { printed.append({code, link}); };
        screen->printAllTableQRs = [this](QWidget *, QList<RestaurantTable> tables) { printedAll.append(tables); };
        spinUntil([&] { return !screen->isLoading() && !controller->floor().tables.value().isEmpty(); }, 3000);
        settle();
        return screen;
    }
    // Looks among the visible cards, so a table that the area filter hides gives nullptr just like
    // an unknown code. Ask again after a change of data or filter instead of keeping the pointer.
    QWidget *card(QWidget *screen, const QString &code)
    {
        for (auto *c : named(screen, QStringLiteral("qrCard")))
            if (c->property("tableCode").toString() == code)
                return c;
        return nullptr;
    }
    // Links that the screen makes up itself, from a table's hash or id, start with this address.
    QString base() const { return backend.baseUrl(); }

    QList<std::pair<QString, QString>> printed;
    // One entry for each Print All that went through, holding the tables it was given; the size
    // therefore tells a refused press from an accepted one.
    QList<QList<RestaurantTable>> printedAll;
};

TEST_F(QrCodesViewTest, LoadsAndGroupsTablesByAreaNameInFirstSeenOrder)
{
    auto *screen = open();
    EXPECT_EQ(backend.count("GET", "/api/v1/areas"), 1);
    EXPECT_EQ(backend.count("GET", "/api/v1/qrcodes"), 1);
    QStringList blocks;
    for (auto *l : named<QLabel>(screen, QStringLiteral("areaBlockName")))
        blocks << l->text();
    // Area names are grouped as written: "Main Hall" and "main hall" are two blocks.
    EXPECT_EQ(blocks, (QStringList{"MAIN HALL", "MAIN HALL", "TERRACE"}));
    // One card in "Main Hall", one in "main hall" and two in "Terrace".
    EXPECT_EQ(named(screen, QStringLiteral("qrCard")).size(), 4);
    // A billed table reads "Running"; reserved "Reserved".
    EXPECT_EQ(labelText(card(screen, "T2"), QStringLiteral("qrCardStatus")), QStringLiteral("Running"));
    EXPECT_EQ(labelText(card(screen, "T3"), QStringLiteral("qrCardStatus")), QStringLiteral("Reserved"));
    EXPECT_EQ(labelText(card(screen, "T3"), QStringLiteral("qrCardSeats")), QStringLiteral("6 Seats"));
    // The rule is fed 40 pixels less than the window: 1240 lies between 1100 and 1349, which makes
    // six columns.
    EXPECT_EQ(screen->columns(), RestaurantQRCodesView::columnsForWidth(1280 - 40));
    look(QStringLiteral("qr_codes_1280"));
    resizeWindow(520);
    look(QStringLiteral("qr_codes_520"));
    // Narrow: two columns, the legend under the pills.
    resizeWindow(420);
    // Every width below 440 gives two columns, so the result holds at 420 with or without the 40
    // pixels taken off.
    EXPECT_EQ(screen->columns(), 2);
    auto *legend = one(screen, QStringLiteral("qrLegend"));
    auto *pills = one(screen, QStringLiteral("areaPillScroll"));
    ASSERT_TRUE(legend && pills);
    // Both positions are mapped to the screen first, since y values relative to different parents
    // could not be compared.
    EXPECT_GT(legend->mapTo(screen, QPoint()).y(), pills->mapTo(screen, QPoint()).y());
    look(QStringLiteral("qr_codes_420"));
}

TEST_F(QrCodesViewTest, TableLinkDrivesCopyPrintAndGeneratedCode)
{
    auto *screen = open();
    struct Case {
        const char *code;
        QString link;
        bool picture; // the backend's picture is attempted
    };
    // The rows cover the sources of a link: T1 has an ordering link, which wins over its picture
    // address; T3 uses its plain qr_code_url; T4 falls to its hash; T2 has nothing but a picture
    // address, so its id 12 ends the link.
    const Case cases[] = {
        {"T1", QStringLiteral("https://shop.example/order/t1"), true},
        {"T2", base() + QStringLiteral("/table-order/12"), true},
        {"T3", QStringLiteral("https://links.example/t3"), false},
        {"T4", base() + QStringLiteral("/table-order/abc123"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        QWidget *qrCard = card(screen, c.code);
        ASSERT_NE(qrCard, nullptr);
        // findChild also returns hidden widgets, so the generated code is found even where a
        // picture may cover it.
        auto *generated = qrCard->findChild<QrCodeView *>(QStringLiteral("qrGenerated"));
        ASSERT_NE(generated, nullptr);
        EXPECT_EQ(generated->data(), c.link);
        // The index of the row picks the table, so the rows must stay in the order of kTables. T4
        // has no address at all, which counts as no picture.
        EXPECT_EQ(RestaurantQRCodesView::isPictureAddress(controller->floor().tables.value().at(&c - cases).qrCodeUrl), c.picture);
        ASSERT_TRUE(click(qrCard, QStringLiteral("qrLink")));
        EXPECT_EQ(clipboardText(), c.link);
        EXPECT_EQ(lastToastText(), QStringLiteral("Table link copied"));
        ASSERT_TRUE(click(qrCard, QStringLiteral("qrPrint")));
        ASSERT_FALSE(printed.isEmpty());
        EXPECT_EQ(printed.last(), (std::pair<QString, QString>{QString::fromLatin1(c.code), c.link}));
    }
    // T2's picture cannot be loaded: the generated code takes its place.
    spinUntil([&] { return card(screen, "T2")->findChild<QWidget *>(QStringLiteral("qrPictureFailed")) != nullptr; }, 3000);
    // Visibility is checked on its own because findChild would return a hidden code as well.
    EXPECT_TRUE(card(screen, "T2")->findChild<QrCodeView *>(QStringLiteral("qrGenerated"))->isVisible());
}

TEST_F(QrCodesViewTest, AreaFilterIgnoresCaseAndPrintAllTakesTheShownTables)
{
    auto *screen = open();
    // Area 1 is "Main Hall". The filter takes T1 and also T2, written "main hall", although the
    // two stand in separate blocks when all areas are shown.
    screen->selectArea(QStringLiteral("1"));
    settle();
    QStringList codes;
    for (auto *c : named(screen, QStringLiteral("qrCard")))
        codes << c->property("tableCode").toString();
    EXPECT_EQ(codes, (QStringList{"T1", "T2"}));
    ASSERT_TRUE(click(screen, QStringLiteral("printAllButton")));
    ASSERT_EQ(printedAll.size(), 1);
    EXPECT_EQ(printedAll.first().size(), 2);

    // An area no table carries: the empty panel, and Print All refuses.
    screen->selectArea(QStringLiteral("3"));
    settle();
    EXPECT_NE(one(screen, QStringLiteral("qrEmptyState")), nullptr);
    EXPECT_TRUE(showsText(screen, QStringLiteral("No tables found")));
    ASSERT_TRUE(click(screen, QStringLiteral("printAllButton")));
    // Still the one entry from the first press: the refusal comes before the print hook is
    // reached.
    EXPECT_EQ(printedAll.size(), 1);
    EXPECT_EQ(lastToastText(), QStringLiteral("No table QR codes available to print"));

    // "All Areas" clears the selection; the selected pill is marked.
    ASSERT_TRUE(click(screen, QStringLiteral("areaPill"), 0));
    settle();
    EXPECT_FALSE(screen->selectedAreaId().has_value());
    EXPECT_EQ(named(screen, QStringLiteral("qrCard")).size(), 4);
    EXPECT_TRUE(named<QAbstractButton>(screen, QStringLiteral("areaPill")).first()->property("selected").toBool());
}

TEST_F(QrCodesViewTest, LoadingPanelOnlyWhileNoTablesAreKnown)
{
    backend.on("GET", "/api/v1/tables", FixtureReply::json(kTables));
    // The hold is set before the screen is built, or the first request could be answered before
    // the panel is looked for. open() is of no use here, as it waits for the load to end.
    auto first = backend.hold("GET", "/api/v1/tables");
    auto *screen = host(new RestaurantQRCodesView(controller->floor(), controller->session()), 1000);
    ASSERT_TRUE(first.waitForRequest());
    settle();
    EXPECT_NE(one(screen, QStringLiteral("qrLoadingState")), nullptr);
    first.release();
    ASSERT_TRUE(spinUntil([&] { return !screen->isLoading(); }));
    settle();
    EXPECT_EQ(one(screen, QStringLiteral("qrLoadingState")), nullptr);
    // A reload while tables are known keeps the cards.
    auto reload = backend.hold("GET", "/api/v1/tables");
    controller->floor().fetchTablesApi();
    ASSERT_TRUE(reload.waitForRequest());
    settle();
    // Shows that the reload is still running; without this the missing panel could just mean that
    // it had already finished.
    EXPECT_TRUE(controller->floor().isTablesLoading.value());
    EXPECT_EQ(one(screen, QStringLiteral("qrLoadingState")), nullptr);
    EXPECT_EQ(named(screen, QStringLiteral("qrCard")).size(), 4);
    reload.release();
    ASSERT_TRUE(spinUntil([&] { return !controller->floor().isTablesLoading.value(); }));
}

TEST_F(QrCodesViewTest, RegenerateAsksFirstNamingTheTableThenAsksTheBackend)
{
    backend.on("POST", "/api/v1/qrcodes/regenerate/13",
               FixtureReply::json(R"({"status": true, "message": "QR regenerated"})"));
    auto *screen = open();
    // The pointer serves up to the second tap, while the request is held; it is not used after the
    // reload that follows.
    auto *regenerate = one<QPushButton>(card(screen, "T3"), QStringLiteral("qrRegenerate"));

    // The first press only asks, naming the table and what follows; Cancel sends nothing.
    regenerate->click();
    ASSERT_TRUE(spinUntil([&] { return openDialog(QStringLiteral("regenerateQrDialog")) != nullptr; }));
    auto *question = openDialog(QStringLiteral("regenerateQrDialog"));
    EXPECT_TRUE(showsText(question, "Regenerate T3's QR code? The code printed on this table will stop working, "
                                    "and the table needs the new one printed."));
    clickIn(question, QStringLiteral("confirmCancel"));
    ASSERT_TRUE(spinUntil([&] { return openDialog(QStringLiteral("regenerateQrDialog")) == nullptr; }));
    settle();
    EXPECT_EQ(backend.count("POST", "/api/v1/qrcodes/regenerate/13"), 0);

    // Confirmed: one request; a second tap while it runs sends nothing more.
    auto regenerating = backend.hold("POST", "/api/v1/qrcodes/regenerate/13");
    regenerate->click();
    ASSERT_TRUE(spinUntil([&] { return openDialog(QStringLiteral("regenerateQrDialog")) != nullptr; }));
    clickIn(openDialog(QStringLiteral("regenerateQrDialog")), QStringLiteral("confirmOk"));
    ASSERT_TRUE(regenerating.waitForRequest());
    settle();
    EXPECT_FALSE(regenerate->isEnabled());
    // Qt ignores click() on a disabled button, which is what keeps a second question from opening.
    regenerate->click();
    settle();
    EXPECT_EQ(openDialog(QStringLiteral("regenerateQrDialog")), nullptr);
    regenerating.release();
    ASSERT_TRUE(spinUntil([&] { return lastToastText() == QStringLiteral("QR regenerated"); }));
    EXPECT_EQ(backend.count("POST", "/api/v1/qrcodes/regenerate/13"), 1);
    // The first of the two loads came from open(), the second follows the new code. Waiting here
    // lets it arrive before the fixture is torn down.
    spinUntil([&] { return backend.count("GET", "/api/v1/tables") >= 2; }, 3000);
    settle();
}

TEST(QrCodesColumns, ColumnBounds)
{
    // The widths come in pairs on both sides of a bound, and the bound itself belongs to the
    // larger count: 880 gives five columns, 879 four. Two is the least, even at width 0.
    const std::pair<int, int> cases[] = {{1350, 7}, {1349, 6}, {1100, 6}, {1099, 5}, {880, 5}, {879, 4},
                                         {650, 4}, {649, 3}, {440, 3}, {439, 2}, {0, 2}};
    for (auto [width, columns] : cases)
        EXPECT_EQ(RestaurantQRCodesView::columnsForWidth(width), columns) << width;
}

} // namespace
} // namespace dinevo::test
