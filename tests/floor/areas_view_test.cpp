// Areas screen: counts, search, widths, area dialogs, the area tables sheet
// with its add-table dialog, and the table QR dialog.

#include "floor_fixture.h"
#include "restaurant/controllers/stores/kitchen_store.h"

#include "restaurant/controllers/stores/floor_store.h"
#include "restaurant/views/areas/restaurant_areas_view.h"
#include "platform/theme_status.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/refresh_scroll_area.h"
#include "restaurant/controllers/stores/pos_store.h"
#include "restaurant/controllers/stores/navigation_store.h"

#include <QScrollBar>
#include <QWheelEvent>

#include <functional>

namespace dinevo::test {
namespace {

// Sets just the three fields that the counting and membership rules are tried with. The count
// stays 0 unless given, so a result above 0 then has to come from the tables passed in.
RestaurantArea area(QString id, QString name, qint64 count = 0)
{
    RestaurantArea a;
    a.id = id;
    a.areaName = name;
    a.tablesCount = count;
    return a;
}

// The code doubles as the id, so a result can be checked by code alone. Leaving out areaId makes a
// table that can be tied to an area by its name only.
RestaurantTable table(QString code, QString areaName, std::optional<JsonValue> areaId = std::nullopt)
{
    RestaurantTable t;
    t.id = code;
    t.tableCode = code;
    t.areaName = areaName;
    t.areaId = areaId;
    return t;
}

// The Rooftop count of 5 disagrees on purpose with kTablesReply, so a screen that shows 5 is
// reading the area's own count instead of counting tables. Tests rely on the order here: index 0
// is Rooftop and index 2 is Garden.
const char *kAreasReply = R"({"status": true, "areas": [
    {"id": 7, "area_name": "Rooftop", "tables_count": 5},
    {"id": 8, "area_name": "Ground Floor", "tables_count": 1},
    {"id": 9, "area_name": "Garden", "tables_count": 0}]})";
// Each table reaches Rooftop by a different route: R1 by name and id, R2 by id alone under another
// name, R3 by name alone with blanks and capitals. The area list counts 1 of them and the area
// sheet counts 3. Only R1 has a QR picture, and only R2 has an order.
const char *kTablesReply = R"({"status": true, "tables": [
    {"id": 1, "table_code": "R1", "area_name": "rooftop", "area_id": 7, "available_status": "available",
     "qr_code_url": "http://127.0.0.1:1/qr.png"},
    {"id": 2, "table_code": "R2", "area_name": "Somewhere", "area_id": 7, "available_status": "billed",
     "active_order": {"total": 1249.6, "order_number": 88, "status": "served"}},
    {"id": 3, "table_code": "R3", "area_name": " ROOFTOP ", "available_status": "reserved"}]})";

// The tests share one path: replies are registered with the fixture's backend, the view is hosted
// on the controller's stores, and checks read the widgets, the stores and the requests that were
// sent. Widgets are found by object name and by properties such as areaId and tableId, so renaming
// either in the view breaks the lookups here.
class AreasViewTest : public FloorFixture {
protected:
    // Registers no replies and waits for nothing. Tests that need other data than the three
    // standard areas and tables call this directly, after setting up their own replies.
    RestaurantAreasView *hostAreas(int width)
    {
        return host(new RestaurantAreasView(controller->floor(), controller->pos(), controller->kitchen(),
                                            controller->session(), controller->navigation()),
                    width);
    }
    // Replies must be registered before the view is hosted, because the first load follows from
    // hosting it. The wait covers areas and tables but not reservations, so a test that needs
    // bookings has to wait for them itself. The result of the wait is not checked here; a timeout
    // shows up in the caller's own checks.
    RestaurantAreasView *open(int width, const char *reservations = R"({"status": true, "reservations": []})")
    {
        backend.on("GET", "/api/v1/areas", FixtureReply::json(kAreasReply));
        backend.on("GET", "/api/v1/tables", FixtureReply::json(kTablesReply));
        backend.on("GET", "/api/v1/reservations", FixtureReply::json(reservations));
        auto *screen = hostAreas(width);
        spinUntil([&] { return controller->floor().areas.value().size() == 3 && controller->floor().tables.value().size() == 3; }, 5000);
        settle();
        return screen;
    }
    // Rows with this name belong to the wide layout, while the narrow one is checked through its
    // cards. Returns null when no row carries the id.
    QWidget *areaRow(QWidget *screen, const QString &id)
    {
        for (auto *w : screen->findChildren<QWidget *>("areaRow"))
            if (w->property("areaId").toString() == id)
                return w;
        return nullptr;
    }
};

} // namespace

TEST(AreasRules, TableCountsAndMembership)
{
    const QList<RestaurantTable> tables{table("A", "ROOFTOP"), table("B", "rooftop"), table("C", "Main Dining")};
    // Two tables match by name whatever the letter case, and that count of 2 wins over the area's
    // own 9.
    EXPECT_EQ(RestaurantAreasView::tableCount(area("1", "Rooftop", 9), tables), 2);
    // No table is named Garden, so the area's own count of 1 is the answer.
    EXPECT_EQ(RestaurantAreasView::tableCount(area("2", "Garden", 1), tables), 1); // own count
    // The area's own count is 0, so the 1 can only come from the untouched table, which counts
    // under Main Dining.
    EXPECT_EQ(RestaurantAreasView::tableCount(area("3", "main dining", 0), {RestaurantTable{}}), 1); // default name

    // N7 and T8 are tied to areas by id under an unrelated name. BL has no id and a padded name.
    // NM has the right name but the id of some other area.
    const QList<RestaurantTable> floor{table("N7", "Other", JsonValue(7)), table("T8", "Other", JsonValue(8)),
                                       table("BL", "  roof top ", std::nullopt), table("NM", "Roof Top", JsonValue(99))};
    // Keeps the order of the list, so the expectations below also pin that tables come out in
    // floor order.
    auto codes = [](const QList<RestaurantTable> &l) {
        QStringList out;
        for (const auto &t : l)
            out << t.tableCode;
        return out;
    };
    // N7 matches by id despite its name, BL by its name once trimmed and lowercased, and NM by
    // name even though its id is 99. T8 matches neither way and is left out.
    EXPECT_EQ(codes(RestaurantAreasView::tablesOfArea(area("7", "Roof Top"), floor)), (QStringList{"N7", "BL", "NM"}));
    // An area without an id falls back to names. BL has no id either, and the two blanks must not
    // count as a match.
    EXPECT_EQ(codes(RestaurantAreasView::tablesOfArea(area("", "Other"), floor)), (QStringList{"N7", "T8"}));
    // The four widths sit on both sides of the two steps: a second column starts at exactly 480
    // and a third at exactly 640.
    EXPECT_EQ(RestaurantAreasView::areaSheetColumns(479), 1);
    EXPECT_EQ(RestaurantAreasView::areaSheetColumns(480), 2);
    EXPECT_EQ(RestaurantAreasView::areaSheetColumns(639), 2);
    EXPECT_EQ(RestaurantAreasView::areaSheetColumns(640), 3);
}

TEST_F(AreasViewTest, WideTableWithCountsAndFooter)
{
    // 640 is the smallest wide width; the narrow test opens at 639, so the two together pin the
    // breakpoint.
    auto *screen = open(640);
    EXPECT_TRUE(screen->isWide());
    ASSERT_TRUE(one(screen, "areasTable") || screen->findChild<QWidget *>("areaRow"));
    EXPECT_EQ(labelText(screen, "areasCountBadge"), "3");
    const auto chips = named<QPushButton>(screen, "tableCountChip");
    // Has to stop the test on failure, because the chips are indexed right after.
    ASSERT_EQ(chips.size(), 3);
    // R1 names it in another letter case; " ROOFTOP " (blanks) and R2 (id only) do not.
    // The chevron after the count is drawn by the chip, not typed into its text.
    EXPECT_EQ(chips[0]->text(), "1 Table");
    // No loaded table is named Ground Floor, so this 1 is the area's own tables_count.
    EXPECT_EQ(chips[1]->text(), "1 Table");
    EXPECT_EQ(chips[2]->text(), "0 Tables");

    // The query is trimmed and lowercased to "gro", which is found in "Ground Floor" only. The
    // footer's first label follows the search, while the total and the badge go on counting all 3
    // areas.
    screen->searchField()->setText("  gRo ");
    settle();
    EXPECT_EQ(labelText(screen, "footerShowing"), "Showing 1 areas");
    EXPECT_EQ(labelText(screen, "footerTotal"), "Total 3 Areas");
    EXPECT_EQ(labelText(screen, "areasCountBadge"), "3");
    look("areas_wide_search");
}

TEST_F(AreasViewTest, NarrowCardsAndSearchEmptyState)
{
    auto *screen = open(639);
    EXPECT_FALSE(screen->isWide());
    EXPECT_EQ(labelTexts(screen, "areaCount").first(), "1 Table • Tap to view");
    look("areas_narrow");

    // A query of blanks counts as no search: every card stays and there is no button to clear it.
    screen->searchField()->setText("   ");
    settle();
    EXPECT_FALSE(one(screen, "clearSearchButton"));
    EXPECT_EQ(named(screen, "areaCardTop").size(), 3);

    screen->searchField()->setText(" ZZ TOP ");
    settle();
    // The message quotes the query as it is matched, trimmed and in lower case, not as it was
    // typed.
    EXPECT_EQ(labelText(screen, "emptyStateText"), "No areas match \"zz top\"");
    // Areas do exist here and are merely filtered out, so the way on is to clear the search, not
    // to add an area.
    EXPECT_FALSE(one(screen, "emptyAddAreaButton"));
    ASSERT_TRUE(click(screen, "clearSearchButton"));
    settle();
    EXPECT_EQ(screen->searchQuery(), "");
    // The field survives a width change with its text.
    screen->searchField()->setText("roof");
    // Going from 639 to 900 swaps the cards for table rows. Both the text and its filtering must
    // survive the swap: "roof" leaves only the Rooftop row.
    window->resize(900, 900);
    settle();
    EXPECT_EQ(screen->searchField()->text(), "roof");
    EXPECT_EQ(named(screen, "areaRow").size(), 1);
}

TEST_F(AreasViewTest, LoadingAndEmptyStates)
{
    backend.on("GET", "/api/v1/areas", FixtureReply::json(R"({"status": true, "areas": []})"));
    backend.on("GET", "/api/v1/tables", FixtureReply::json(R"({"status": true, "tables": []})"));
    backend.on("GET", "/api/v1/pos/tables", FixtureReply::json(R"({"status": true, "tables": []})"));
    // Hosted directly, because open() would register the three standard areas and wait for them.
    auto *screen = hostAreas(900);
    // The flag is set by hand so that the loading text can be checked without depending on how
    // quickly the backend answers.
    controller->floor().isAreasLoading = true;
    settle();
    EXPECT_TRUE(showsText(screen, "Loading areas..."));
    controller->floor().isAreasLoading = false;
    settle();
    EXPECT_EQ(labelText(screen, "emptyStateText"), "No areas found");
    ASSERT_TRUE(click(screen, "emptyAddAreaButton"));
    EXPECT_TRUE(openDialog("AddAreaDialog"));
}

TEST_F(AreasViewTest, AddAreaValidatesTrimsAndConfirms)
{
    auto *screen = open(900);
    backend.on("POST", "/api/v1/areas", FixtureReply::json(R"({"status": true})"));
    ASSERT_TRUE(click(screen, "addAreaButton"));
    auto *dialog = openDialog("AddAreaDialog");
    ASSERT_TRUE(dialog);
    // A name of blanks is refused inside the dialog. The request count of 0 below shows that the
    // check comes before anything is sent.
    one<QLineEdit>(dialog, "areaNameField")->setText("   ");
    ASSERT_TRUE(click(dialog, "saveButton"));
    EXPECT_EQ(labelText(dialog, "areaNameError"), "Please enter area name");
    EXPECT_EQ(backend.count("POST", "/api/v1/areas"), 0);
    // A barrier tap does nothing.
    QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_TRUE(openDialog("AddAreaDialog"));

    one<QLineEdit>(dialog, "areaNameField")->setText("  Terrace ");
    // Fetched before saving, so that the busy state can be read straight after the click with no
    // further lookup.
    auto *cancel = one<QPushButton>(dialog, "cancelButton");
    // The answer is handled only once the event loop runs, so the two checks below must follow at
    // once. After a successful answer the dialog closes and there is no busy state left to see.
    one<QPushButton>(dialog, "saveButton")->click();
    EXPECT_FALSE(cancel->isEnabled()); // busy until the answer
    EXPECT_FALSE(dialog->backAllowed());
    EXPECT_TRUE(spinUntil([&] { return lastToastText() == "Area \"Terrace\" added successfully"; }, 3000));
    // The blanks around "  Terrace " are gone from the request as well as from the toast.
    EXPECT_TRUE(jsonEquals(backend.last("POST", "/api/v1/areas")->body, R"({"area_name": "Terrace"})"));
    EXPECT_FALSE(openDialog("AddAreaDialog"));
}

TEST_F(AreasViewTest, RefusedEditKeepsTheFormWithTheBackendsReason)
{
    auto *screen = open(900);
    // The reply carries both a general message and a reason for the field. The toast is expected
    // to show the field's reason, not "Name in use".
    backend.on("PUT", "/api/v1/areas/8", FixtureReply::json(R"({"status": false, "message": "Name in use",
        "errors": {"area_name": ["The area name has already been taken."]}})", 422));
    ASSERT_TRUE(click(areaRow(screen, "8"), "updateAreaButton"));
    auto *dialog = openDialog("EditAreaDialog");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(one<QLineEdit>(dialog, "areaNameField")->text(), "Ground Floor");
    // The trailing blank tells two things apart: the request carries the trimmed "Rooftop", while
    // the field must still hold the text exactly as typed after the refusal.
    one<QLineEdit>(dialog, "areaNameField")->setText("Rooftop ");
    ASSERT_TRUE(click(dialog, "saveButton"));
    EXPECT_TRUE(spinUntil([&] { return lastToastText() == "The area name has already been taken."; }, 3000));
    EXPECT_TRUE(jsonEquals(backend.last("PUT", "/api/v1/areas/8")->body, R"({"area_name": "Rooftop"})"));
    // The form stays with the name typed, ready for another try.
    settle();
    // Compares pointers, so a dialog that was closed and opened again with the same text would not
    // pass.
    ASSERT_EQ(openDialog("EditAreaDialog"), dialog);
    EXPECT_EQ(one<QLineEdit>(dialog, "areaNameField")->text(), "Rooftop ");
    EXPECT_TRUE(one<QLineEdit>(dialog, "areaNameField")->isEnabled());
    EXPECT_EQ(one<QPushButton>(dialog, "saveButton")->text(), "Save");
    EXPECT_TRUE(dialog->backAllowed());
}

// An area removal or a table added to an area that the backend refused is
// said in its words, once, as an error; the areas stay as they were.
TEST_F(AreasViewTest, RefusedAreaChangesSayTheBackendsWords)
{
    // ask performs the user's steps on a freshly opened screen; said is the exact toast text
    // expected once the backend has refused.
    struct Case {
        const char *name;
        QByteArray method;
        QString path;
        const char *reply;
        QString said;
        std::function<void(RestaurantAreasView *)> ask;
    };
    // The first reply has a message, which is shown word for word. The second has none, so the
    // toast falls back to the app's own "Failed to add table".
    const Case cases[] = {
        {"area removed", "DELETE", "/api/v1/areas/9", R"({"status": false, "message": "Area has running orders"})",
         "Area has running orders",
         [this](RestaurantAreasView *screen) {
             // An ASSERT inside a lambda leaves only the lambda, not the test. If a step fails
             // here, the wait for the request further down is what stops the case.
             ASSERT_TRUE(click(areaRow(screen, "9"), "deleteAreaButton"));
             ASSERT_TRUE(click(openDialog("DeleteAreaDialog"), "confirmDeleteButton"));
         }},
        {"table added to an area", "POST", "/api/v1/tables", R"({"status": false})", "Failed to add table",
         [this](RestaurantAreasView *screen) {
             // Opens the dialog for Garden, at index 2, without going through the area sheet.
             screen->_showAddTableForAreaDialog(screen, controller->floor().areas.value().at(2));
             auto *dialog = openDialog("AddTableForAreaDialog");
             ASSERT_TRUE(dialog);
             one<QLineEdit>(dialog, "tableCodeField")->setText("G7");
             ASSERT_TRUE(click(dialog, "saveButton"));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto *screen = open(900);
        backend.on(c.method, c.path, FixtureReply::json(c.reply, 422));
        const QList<RestaurantArea> areas = controller->floor().areas.value();
        // Cleared after the screen has loaded, so that the toasts and requests counted below come
        // from this case's action alone.
        notice::clearHistory();
        backend.clearRequests();
        c.ask(screen);
        ASSERT_TRUE(spinUntil([&] { return backend.count(c.method, c.path) == 1; }));
        ASSERT_TRUE(spinUntil([&] { return !notice::history().isEmpty(); }));
        // Gives a second toast time to appear before the count, so an error that is reported twice
        // is caught.
        settle();
        ASSERT_EQ(notice::history().size(), 1);
        EXPECT_EQ(notice::history().first(), (ToastRecord{ToastKind::error, c.said}));
        EXPECT_EQ(controller->floor().areas.value().size(), areas.size());
        // A dialog left open would carry over into the next case, where openDialog() looks dialogs
        // up by name.
        for (auto *dialog : OverlayDialog::openDialogs())
            delete dialog;
        settle();
    }
}

TEST_F(AreasViewTest, PullOnThePageReloadsAreasTablesAndBookings)
{
    // A pull down at the top of the page, by the wheel or by a mouse drag.
    const struct {
        const char *how;
        std::function<void(QWidget *viewport)> pull;
    } cases[] = {
        {"wheel",
         [](QWidget *viewport) {
             // A positive vertical delta scrolls up, and 120 is one notch of an ordinary wheel.
             // With the page already at its top, the two notches become a pull.
             for (int notch = 0; notch < 2; ++notch) {
                 QWheelEvent wheel(QPointF(50, 50), viewport->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, 120),
                                   Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
                 QCoreApplication::sendEvent(viewport, &wheel);
             }
         }},
        {"mouse drag",
         [](QWidget *viewport) {
             QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(50, 20));
             // Moves in steps of 20 from y 40 to y 200, as a real drag would, so that the page
             // sees the pull grow instead of one jump.
             for (int y = 40; y <= 200; y += 20)
                 QTest::mouseMove(viewport, QPoint(50, y));
             QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(50, 200));
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.how);
        auto *screen = open(900);
        auto *page = screen->findChild<RefreshScrollArea *>();
        ASSERT_TRUE(page);
        // The pull counts only from the top of the page, so a page that starts out scrolled would
        // make the rest meaningless.
        ASSERT_EQ(page->verticalScrollBar()->value(), 0);
        // Drops the requests of the first load, which go to the same paths as the refresh.
        backend.clearRequests();
        c.pull(page->viewport());
        ASSERT_TRUE(backend.waitForRequests(3));
        ASSERT_TRUE(spinUntil([&] { return !page->isRefreshing(); }));
        QStringList paths;
        for (const auto &request : backend.requests())
            paths << request.path;
        // Compares the whole list, so the order matters and an extra request fails as well.
        EXPECT_EQ(paths, (QStringList{"/api/v1/areas", "/api/v1/tables", "/api/v1/reservations"}));
    }
}

TEST_F(AreasViewTest, DeleteAreaReloadsAreasThenTables)
{
    auto *screen = open(900);
    backend.on("DELETE", "/api/v1/areas/9", FixtureReply::json(R"({"status": true})"));
    ASSERT_TRUE(click(areaRow(screen, "9"), "deleteAreaButton"));
    auto *dialog = openDialog("DeleteAreaDialog");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(labelText(dialog, "deleteMessage"),
              "Are you sure you want to delete \"Garden\"? Tables assigned to this area will also be removed.");
    // Opening the screen has already loaded the tables, so the reload is measured against this
    // number rather than against 0.
    const int tableLoads = backend.count("GET", "/api/v1/tables");
    ASSERT_TRUE(click(dialog, "confirmDeleteButton"));
    EXPECT_TRUE(spinUntil([&] { return lastToastText() == "Area \"Garden\" deleted successfully"; }, 3000));
    // Exactly one more load, already requested by the time the success toast shows. The tables
    // have to be fetched again because deleting an area also removes those assigned to it.
    EXPECT_EQ(backend.count("GET", "/api/v1/tables"), tableLoads + 1);
}

TEST_F(AreasViewTest, AreaTablesSheetCountsCardsAndSendsToPos)
{
    auto *screen = open(1100);
    const RestaurantArea roof = controller->floor().areas.value().at(0);
    screen->_showAreaTablesSheet(screen, roof);
    settle();
    auto *sheet = openDialog("AreaTablesSheet");
    ASSERT_TRUE(sheet);
    const QString counts = one<QLabel>(sheet, "sheetCounts")->text();
    // All three tables belong here, although the area list shows 1 for the same area: the sheet
    // also accepts a matching id and a name with blanks around it.
    EXPECT_TRUE(counts.contains("3 Tables")) << counts.toStdString();
    EXPECT_TRUE(counts.contains(" • 1 Available"));
    // R2 is billed and still counts as running. R3 is reserved and falls under neither of these
    // two counts.
    EXPECT_TRUE(counts.contains(" • 1 Running"));
    QMap<QString, QWidget *> cards;
    for (auto *c : sheet->findChildren<QWidget *>("floorCard"))
        cards[c->property("tableId").toString()] = c;
    ASSERT_EQ(cards.size(), 3);
    // Three columns would squeeze R1's row (QR button and chip): two, each card whole.
    EXPECT_EQ(one(sheet, "sheetGrid")->property("columns").toInt(), 2);
    // Compares each card with its own minimum width, so a grid that squeezes its cards fails even
    // when the column number is right.
    for (auto *c : cards)
        EXPECT_GE(c->width(), c->minimumSizeHint().width()) << c->property("tableId").toString().toStdString();
    EXPECT_EQ(one<QLabel>(cards["2"], "statusChip")->property("statusLabel").toString(), "Billed");
    EXPECT_EQ(labelText(cards["2"], "orderAmount"), "₹1,249.60");
    // No kitchen order is loaded for R2 yet, so the number comes from the table's own
    // active_order. It changes further down, once the kitchen store knows the order.
    EXPECT_EQ(labelText(cards["2"], "orderNumber"), "#88");
    EXPECT_EQ(one<QPushButton>(cards["2"], "tableActionButton")->text(), "Open Order (POS)");
    EXPECT_EQ(labelText(cards["1"], "readyText"), "Ready for guests");
    // R3's status says reserved: the sheet says so too, not "Available"
    EXPECT_EQ(one<QLabel>(cards["3"], "statusChip")->property("statusLabel").toString(), "Reserved");
    EXPECT_EQ(labelText(cards["3"], "readyText"), "Held for a booking");
    EXPECT_EQ(one<QPushButton>(cards["3"], "tableActionButton")->text(), "Seat && Take Order"); // "&" shown as such
    EXPECT_TRUE(one(cards["1"], "qrButton"));
    // R3 came without a QR address, and the button is offered only where there is a picture to
    // show.
    EXPECT_FALSE(one(cards["3"], "qrButton"));
    look("area_tables_sheet");

    // A confirmed booking for tonight holds R1, whose status is available: it
    // reads "Reserved" with the guest and the time; R2's running order reads
    // by the number the other screens show.
    RestaurantReservation asha;
    asha.id = QStringLiteral("b1");
    asha.customerName = QStringLiteral("Asha");
    asha.status = QStringLiteral("Confirmed");
    asha.partySize = 4;
    // The booking names the table by the text "1" while the tables reply gives the number 1; the
    // two must still be matched.
    asha.tableId = JsonValue(QStringLiteral("1"));
    asha.formattedDate = QStringLiteral("Today");
    asha.formattedTime = QStringLiteral("07:30 PM");
    controller->floor().reservations = QList<RestaurantReservation>{asha};
    RestaurantOrder running;
    running.id = QStringLiteral("5088");
    running.orderNumber = QStringLiteral("ORD-0088");
    running.orderType = OrderType::dineIn;
    // The order is tied to the table by its code. Its id 5088 differs from its number ORD-0088, so
    // a card that shows the id would be noticed.
    running.tableCode = QStringLiteral("R2");
    controller->kitchen().orders = QList<RestaurantOrder>{running};
    // Looks the card up anew on every call. The pointers gathered in cards date from before the
    // stores changed and may belong to cards that have since been replaced.
    const auto cardOf = [&](const QString &id) -> QWidget * {
        for (auto *c : sheet->findChildren<QWidget *>("floorCard"))
            if (c->property("tableId").toString() == id)
                return c;
        return nullptr;
    };
    ASSERT_TRUE(spinUntil([&] {
        auto *r1 = cardOf("1");
        return r1 && one<QLabel>(r1, "statusChip")->property("statusLabel").toString() == "Reserved";
    }));
    EXPECT_EQ(labelText(cardOf("1"), "readyText"), "Asha • Today, 07:30 PM");
    EXPECT_TRUE(one<QLabel>(sheet, "sheetCounts")->text().contains(" • 1 Running"));
    // R1 was the only available table. With none left, the part is dropped from the line rather
    // than shown as 0.
    EXPECT_FALSE(one<QLabel>(sheet, "sheetCounts")->text().contains("Available"));
    EXPECT_EQ(labelText(cardOf("2"), "orderNumber"), "ORD-0088");
    look("area_tables_sheet_booked");

    // Seating a reserved table asks first; keeping the booking changes nothing.
    controller->pos().setOrderType(OrderType::delivery);
    // A delivery order with a fee of 30 is set up beforehand, so that the dine-in type and the fee
    // of 0 checked at the end can only come from seating the table.
    controller->pos().deliveryFee = 30;
    ASSERT_TRUE(click(cardOf("3"), "tableActionButton"));
    auto *ask = openDialog("SeatReservedTableDialog");
    ASSERT_TRUE(ask);
    ASSERT_TRUE(click(ask, "keepBookingButton"));
    ASSERT_TRUE(spinUntil([&] { return !openDialog("SeatReservedTableDialog"); }));
    // Keeping the booking must leave the POS without a table and the sheet open, so the same
    // button can be pressed again and asks again.
    EXPECT_FALSE(controller->pos().selectedTable.value().has_value());
    EXPECT_TRUE(openDialog("AreaTablesSheet"));
    ASSERT_TRUE(click(cardOf("3"), "tableActionButton"));
    ask = openDialog("SeatReservedTableDialog");
    ASSERT_TRUE(ask);
    ASSERT_TRUE(click(ask, "seatAnywayButton")); // a table's order is dine-in, without a delivery fee
    ASSERT_TRUE(spinUntil([&] { return controller->pos().selectedTable.value().has_value(); }));
    EXPECT_EQ(controller->pos().selectedTable.value()->tableCode, "R3");
    EXPECT_EQ(controller->pos().orderType.value(), OrderType::dineIn);
    EXPECT_DOUBLE_EQ(controller->pos().deliveryFee.value(), 0.0);
    EXPECT_EQ(controller->navigation().mainNavIndex.value(), 1);
    EXPECT_FALSE(openDialog("AreaTablesSheet"));
}

// Opened first, with no bookings loaded by another page: the page loads them
// with its tables, so a table booked for today reads "Reserved" in its
// area's sheet, as on the Tables page.
TEST_F(AreasViewTest, OpenedFirstTheSheetShowsABookedTableReserved)
{
    // The test means something only if no booking is there beforehand; otherwise the page's own
    // load would not be what makes the table reserved.
    ASSERT_TRUE(controller->floor().reservations.value().isEmpty());
    auto *screen = open(1100, R"({"status": true, "reservations": [
        {"id": 5, "customer_name": "Meera Pillai", "table_id": 1, "status": "confirmed",
         "reservation_date_time": "2026-03-15T21:00:00"}]})");
    // open() does not wait for bookings, so this has to come before the sheet is opened.
    ASSERT_TRUE(spinUntil([&] { return controller->floor().reservations.value().size() == 1; }));
    screen->_showAreaTablesSheet(screen, controller->floor().areas.value().at(0));
    settle();
    auto *sheet = openDialog("AreaTablesSheet");
    ASSERT_TRUE(sheet);
    QWidget *r1 = nullptr;
    for (auto *c : sheet->findChildren<QWidget *>("floorCard"))
        if (c->property("tableId").toString() == "1")
            r1 = c;
    ASSERT_TRUE(r1);
    EXPECT_EQ(one<QLabel>(r1, "statusChip")->property("statusLabel").toString(), "Reserved");
    // Only the guest's name is pinned; the date and time that follow it are left to the
    // formatting.
    EXPECT_TRUE(labelText(r1, "readyText").startsWith("Meera Pillai")) << labelText(r1, "readyText").toStdString();
}

// Every floor surface draws a table's state in the theme's one set of
// colours: the area sheet's pill as the Tables page's.
TEST_F(AreasViewTest, TheSheetsStatePillsTakeTheThemesTableColours)
{
    backend.on("GET", "/api/v1/reservations", FixtureReply::json(R"({"status": true, "reservations": []})"));
    backend.on("GET", "/api/v1/areas", FixtureReply::json(kAreasReply));
    // The tables carry an area_id and no area_name, so all four reach the Rooftop sheet by id.
    // Each one stands for a different state.
    backend.on("GET", "/api/v1/tables", FixtureReply::json(R"({"status": true, "tables": [
        {"id": 1, "table_code": "R1", "area_id": 7, "available_status": "available"},
        {"id": 2, "table_code": "R2", "area_id": 7, "available_status": "occupied",
         "active_order": {"total": 640, "order_number": 91, "status": "preparing"}},
        {"id": 3, "table_code": "R3", "area_id": 7, "available_status": "reserved"},
        {"id": 4, "table_code": "R4", "area_id": 7, "available_status": "billed",
         "active_order": {"total": 900, "order_number": 92, "status": "served"}}]})"));
    auto *screen = hostAreas(1100);
    ASSERT_TRUE(spinUntil([&] { return controller->floor().tables.value().size() == 4 && !controller->floor().areas.value().isEmpty(); }, 5000));
    settle();
    screen->_showAreaTablesSheet(screen, controller->floor().areas.value().at(0));
    settle();
    auto *sheet = openDialog("AreaTablesSheet");
    ASSERT_TRUE(sheet);
    const struct {
        const char *table;
        const char *label;
        Theme::TableState state;
    } cases[] = {
        {"1", "Available", Theme::TableState::available},
        {"2", "Running", Theme::TableState::running},
        {"3", "Reserved", Theme::TableState::reserved},
        {"4", "Billed", Theme::TableState::billed},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        QWidget *card = nullptr;
        for (auto *w : sheet->findChildren<QWidget *>("floorCard"))
            if (w->property("tableId").toString() == c.table)
                card = w;
        ASSERT_TRUE(card);
        // The colours can be read only from PaintedLabel, so the plain label that was found has to
        // be cast. The cast gives null if the chip is of another class.
        auto *chip = qobject_cast<PaintedLabel *>(one<QLabel>(card, "statusChip"));
        ASSERT_TRUE(chip);
        EXPECT_EQ(chip->property("statusLabel").toString(), c.label);
        // The expected colours are taken from the theme instead of being written out here. A new
        // palette passes, while a sheet that uses colours of its own fails.
        const Theme::StatusLook look = Theme::tableStateLook(c.state);
        // fromRgba keeps the alpha of the theme's value; building a QColor straight from the
        // number would drop it and make the colour opaque.
        EXPECT_EQ(chip->look().fill, QColor::fromRgba(look.fill));
        EXPECT_EQ(chip->look().text, QColor::fromRgba(look.text));
    }
}

TEST_F(AreasViewTest, QrDialogShowsBrokenImageAndLeavesSheetOpen)
{
    auto *screen = open(1100);
    screen->_showAreaTablesSheet(screen, controller->floor().areas.value().at(0));
    settle();
    auto *sheet = openDialog("AreaTablesSheet");
    QWidget *r1 = nullptr;
    for (auto *c : sheet->findChildren<QWidget *>("floorCard"))
        if (c->property("tableId").toString() == "1")
            r1 = c;
    ASSERT_TRUE(click(r1, "qrButton"));
    auto *qr = openDialog("TableQrDialog");
    ASSERT_TRUE(qr);
    EXPECT_EQ(labelText(qr, "dialogTitle"), "Table R1 QR Code");
    EXPECT_EQ(labelText(qr, "qrCaption"), "Scan to order from Table R1");
    auto *image = one<QLabel>(qr, "qrImage");
    // The picture is loaded in the background, so its failure arrives some time after the dialog
    // has opened.
    EXPECT_TRUE(spinUntil([&] { return image->property("broken").toBool(); }, 5000));
    EXPECT_EQ(image->accessibleName(), "QR Image not available");
    ASSERT_TRUE(click(qr, "closeQrButton"));
    settle();
    EXPECT_FALSE(openDialog("TableQrDialog"));
    EXPECT_TRUE(openDialog("AreaTablesSheet"));
}

TEST_F(AreasViewTest, EmptySheetLeadsToAddTableForAreaThenReopens)
{
    auto *screen = open(1100);
    // Garden has no table by id 9 or by name, so its sheet opens in the empty state.
    const RestaurantArea garden = controller->floor().areas.value().at(2);
    screen->_showAreaTablesSheet(screen, garden);
    settle();
    auto *sheet = openDialog("AreaTablesSheet");
    EXPECT_EQ(labelText(sheet, "sheetEmptyHeadline"), "No tables configured in \"Garden\"");
    ASSERT_TRUE(click(sheet, "addFirstTableButton"));
    auto *dialog = openDialog("AddTableForAreaDialog");
    ASSERT_TRUE(dialog);
    // The sheet makes way for the dialog instead of staying open beneath it, which is why it has
    // to be opened again after saving.
    EXPECT_FALSE(openDialog("AreaTablesSheet"));
    EXPECT_EQ(labelText(dialog, "dialogTitle"), "Add Table in Garden");

    one<QLineEdit>(dialog, "tableCodeField")->setText("   ");
    ASSERT_TRUE(click(dialog, "saveButton"));
    EXPECT_EQ(labelText(dialog, "tableCodeError"), "Please enter table code (e.g. T1, T2)");
    // Five clicks are enough to reach the lowest capacity of 1. The results are not checked
    // because the button is disabled there and the remaining clicks change nothing.
    for (int i = 0; i < 5; ++i)
        click(dialog, "minusButton");
    EXPECT_EQ(labelText(dialog, "capacityLabel"), "1 Seat");
    EXPECT_FALSE(one<QPushButton>(dialog, "minusButton")->isEnabled());
    // Brings the capacity from 1 to 2, the value expected in the request below.
    click(dialog, "plusButton");

    backend.on("POST", "/api/v1/tables", FixtureReply::json(R"({"status": true})"));
    // Replaces the standard tables before saving, so that the reload afterwards brings G1. With
    // the old reply the reopened sheet would still be empty.
    backend.on("GET", "/api/v1/tables", FixtureReply::json(R"({"status": true, "tables": [
        {"id": 5, "table_code": "G1", "area_name": "Garden", "area_id": 9}]})"));
    one<QLineEdit>(dialog, "tableCodeField")->setText(" G1 ");
    ASSERT_TRUE(click(dialog, "saveButton"));
    EXPECT_TRUE(spinUntil([&] { return lastToastText() == "Table \"G1\" added to Garden"; }, 3000));
    // The code is sent trimmed, and the area goes by its numeric id 9 rather than by its name.
    EXPECT_TRUE(jsonEquals(backend.last("POST", "/api/v1/tables")->body,
                           R"({"table_code": "G1", "area_id": 9, "seating_capacity": 2, "status": "active"})"));
    settle();
    // Fetched again because the earlier pointer belongs to the sheet that was closed when the
    // dialog opened.
    sheet = openDialog("AreaTablesSheet");
    ASSERT_TRUE(sheet);
    EXPECT_EQ(labelTexts(sheet, "tableCode"), QStringList{"G1"});
}

} // namespace dinevo::test
