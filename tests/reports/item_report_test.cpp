// Item report: reading the raw rows (category names, pictures), search, sort,
// totals, CSV; the request, the sortable headings, the search box, layouts and
// the export of the rows as shown.

#include "platform/app_settings.h"
#include "platform/clock.h"
#include "reports_fixture.h"
#include "restaurant/controllers/stores/reports_store.h"
#include "restaurant/views/reports/restaurant_item_report_view.h"
#include "widgets/report_summary_cards.h"

#include <QAction>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace dinevo::test {
namespace {

// Checks the item report from raw rows to the exported file. The record tests call
// ItemReportRowData::fromMap and the ItemReport functions directly: rows() searches and sorts, the
// totals prefer the summary to the rows, and csv() prints the rows it is given. The view tests
// work RestaurantItemReportView through its headings, search box and export button and expect the
// same rules on screen. Sorting and searching must get by on the rows already loaded, so requests
// are counted. The last two tests cover what the view does when the store's rows change and when
// the screen is opened again.
const QDateTime kNow(QDate(2025, 3, 10), QTime(10, 0));

// Reduces rows to their item names, so one comparison covers both which rows were kept and their
// order.
QStringList names(const QList<ItemReportRowData> &rows)
{
    QStringList out;
    for (const auto &r : rows)
        out << r.itemName;
    return out;
}

TEST(ItemReportRecords, CategoryNamesQuantitiesAndPictures)
{
    // Picture addresses are completed with this base address. It is a setting shared beyond this
    // test, so it is set before the first row is read and reset at the end.
    AppSettings::setBackendBaseUrl("https://pos.example");
    // A "category" map wins over the flat "category_name". Inside it the English name comes first,
    // then another language. A map without a usable name ends at "Uncategorized" and does not fall
    // back to the flat "Drinks", while a "category" that is no map does. A number is turned into
    // text, 7 into "7".
    const struct {
        QVariantMap row;
        QString category;
    } cases[] = {
        {{{"category", QVariantMap{{"category_name", QVariantMap{{"en", "Starters"}, {"hi", "x"}}}}}}, "Starters"},
        {{{"category", QVariantMap{{"category_name", QVariantMap{{"hi", "Shuruaat"}}}}}}, "Shuruaat"},
        {{{"category", QVariantMap{{"category_name", QVariantMap{}}}}}, "Uncategorized"},
        {{{"category", QVariantMap{{"id", 3}}}, {"category_name", "Drinks"}}, "Uncategorized"},
        {{{"category", "x"}, {"category_name", "Drinks"}}, "Drinks"},
        {{{"category_name", 7}}, "7"},
        {{}, "Uncategorized"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ItemReportRowData::fromMap(c.row).categoryName, c.category) << c.row.keys().join(',').toStdString();

    // Numbers written as text are read, so "12.5" is a price, while the unreadable "x" gives 0.
    const auto row = ItemReportRowData::fromMap({{"quantity_sold", 3.0}, {"price", "12.5"}, {"total_revenue", "x"}});
    EXPECT_EQ(row.itemName, "Item");
    EXPECT_EQ(row.quantitySold, 0); // 3.0 is no whole number
    EXPECT_EQ(row.unitPrice, 12.5);
    EXPECT_EQ(row.totalRevenue, 0);

    // A row without a picture has an empty optional; value_or turns that into a word that can be
    // compared like the addresses.
    auto picture = [](const QVariantMap &m) { return ItemReportRowData::fromMap(m).imageUrl.value_or("<none>"); };
    // A bare file name is placed in the upload folder of the backend.
    EXPECT_EQ(picture({{"item_photo_url", "dosa.png"}}), "https://pos.example/user-uploads/item/dosa.png");
    // An address on localhost keeps its path, but its host and port give way to the backend's.
    EXPECT_EQ(picture({{"image_url", "http://localhost:8000/storage/a.png"}}), "https://pos.example/storage/a.png");
    // A path with a leading slash goes straight after the backend address, without the upload
    // folder.
    EXPECT_EQ(picture({{"image", "/img/b.png"}}), "https://pos.example/img/b.png");
    // An SVG is refused even at a full address, and its ending is recognised in upper case as
    // well.
    EXPECT_EQ(picture({{"item_photo_url", "https://cdn.example/FOOD.SVG"}}), "<none>");
    EXPECT_EQ(picture({{"item_photo_url", ""}, {"image", "c.png"}}), "<none>"); // the first present key decides
    // A null value counts as absent, so the next key is tried; the empty text one line up counts
    // as present.
    EXPECT_EQ(picture({{"item_photo_url", QVariant()}, {"image", "c.png"}}), "https://pos.example/user-uploads/item/c.png");
    AppSettings::reset();
}

TEST(ItemReportRecords, SearchSortTotalsAndCsv)
{
    // Two names differ only in case and sit in different categories, so a sort that folded case,
    // or a search that looked at names alone, would give other results.
    const QList<QVariantMap> raw{
        {{"item_name", "apple"}, {"category_name", "Fruit"}, {"quantity_sold", 5}, {"price", 10}, {"total_revenue", 50}},
        {{"item_name", "Banana"}, {"category_name", "Fruit"}, {"quantity_sold", 2}, {"price", 30}, {"total_revenue", 60}},
        {{"item_name", "Apple"}, {"category_name", "Pies"}, {"quantity_sold", 1}, {"price", 40}, {"total_revenue", 40}},
    };
    // default: revenue, highest first
    EXPECT_EQ(names(ItemReport::rows(raw, "", "total_revenue", false)), (QStringList{"Banana", "apple", "Apple"}));
    // names compare by character code: upper case first
    EXPECT_EQ(names(ItemReport::rows(raw, "", "item_name", true)), (QStringList{"Apple", "Banana", "apple"}));
    // By code "a" is 97, "B" is 66 and "A" is 65, so descending order begins with the lower-case
    // name.
    EXPECT_EQ(names(ItemReport::rows(raw, "", "item_name", false)), (QStringList{"apple", "Banana", "Apple"}));
    EXPECT_EQ(names(ItemReport::rows(raw, "", "quantity_sold", true)), (QStringList{"Apple", "Banana", "apple"}));
    EXPECT_EQ(names(ItemReport::rows(raw, "", "price", false)), (QStringList{"Apple", "Banana", "apple"}));
    // the search matches the category too, in any case
    const auto fruit = ItemReport::rows(raw, "FRUIT", "total_revenue", false);
    EXPECT_EQ(names(fruit), (QStringList{"Banana", "apple"}));

    // Without a summary the totals cover the kept rows: 60 + 50 = 110 here, and 2 + 5 = 7 for the
    // quantity.
    EXPECT_EQ(ItemReport::totalRevenue({}, fruit), 110);
    EXPECT_EQ(ItemReport::totalQuantity({}, fruit), 7);
    // A figure in the summary wins over the rows' 110, even when it is written as text.
    EXPECT_EQ(ItemReport::totalRevenue({{"total_revenue", "900"}}, fruit), 900);
    // The key is present, so the rows' 7 is not used; 12.0 is a double and no whole number, which
    // leaves 0.
    EXPECT_EQ(ItemReport::totalQuantity({{"total_quantity_sold", 12.0}}, fruit), 0);

    // Name and category are quoted, so the comma stays inside its cell, and inner quotes are
    // doubled. The fallback category is written out, the text "2" becomes a quantity, and the
    // missing revenue prints as 0.00.
    EXPECT_EQ(ItemReport::csv(ItemReport::rows({{{"item_name", "Tea, \"masala\""}, {"price", 12.5}, {"quantity_sold", "2"}}}, "", "price", false)),
              "S.No,Item Name,Category Name,Quantity Sold,Unit Price,Total Revenue\n"
              "1,\"Tea, \"\"masala\"\"\",\"Uncategorized\",2,12.50,0.00\n");
    EXPECT_TRUE(ItemReport::csv({}).isEmpty());
}

class ItemReportView : public ReportsFixture {
protected:
    // Takes from each shown row the first text that begins with a Latin letter, passing over
    // figures. This relies on the item name coming before the category among the labels, and on
    // each row having such a text, as first() must not be called on an empty list.
    QStringList tableNames(QWidget *view)
    {
        QStringList out;
        for (auto *row : shownRows(view))
            out << texts(row).filter(QRegularExpression("^[A-Za-z]")).first();
        return out;
    }
};

TEST_F(ItemReportView, RequestSortSearchAndExportOfTheRowsShown)
{
    ScopedClockOverride clock(kNow);
    ScratchDownloads downloads;
    signIn();
    // The rows come in descending revenue, the same order as the default sort, and the summary has
    // a revenue but no quantity.
    backend.on("GET", "/api/v1/reports/items", FixtureReply::json(R"({"success": true, "data": {"items": [
        {"item_name": "Masala Dosa", "category_name": "South Indian", "quantity_sold": 5, "price": 80, "total_revenue": 400},
        {"item_name": "Idli", "category_name": "South Indian", "quantity_sold": 10, "price": 30, "total_revenue": 300},
        {"item_name": "Lassi", "category_name": "Drinks", "quantity_sold": 4, "price": 60, "total_revenue": 240}],
        "summary": {"total_revenue": 940}}})"));
    auto *view = new RestaurantItemReportView(controller->reports(), controller->session());
    auto *area = host(view, 1280);
    ASSERT_TRUE(spinUntil([&] { return shownRows(view).size() == 3; }));
    EXPECT_EQ(backend.requests("GET", "/api/v1/reports/items").first().queryItems(),
              (QList<std::pair<QString, QString>>{{"start_date", "2025-03-10"}, {"end_date", "2025-03-10"},
                                                  {"date_range_type", "today"}, {"start_time", "00:00"}, {"end_time", "23:59"}}));
    EXPECT_TRUE(hasText(view, "Sales data for 10 Mar 2025, Time period: 12:00 AM - 11:59 PM"));
    auto cards = view->findChildren<CompactFolderCard *>();
    ASSERT_EQ(cards.size(), 2);
    EXPECT_EQ(cards[0]->titleText(), "Total Revenue"); // wide: revenue on the left
    EXPECT_EQ(cards[0]->valueText(), "₹940.00");
    // 5 + 10 + 4 from the rows, as the summary gives no quantity.
    EXPECT_EQ(cards[1]->valueText(), "19 Units");
    EXPECT_EQ(tableNames(view), (QStringList{"Masala Dosa", "Idli", "Lassi"}));
    EXPECT_EQ(view->findChild<QWidget *>("sort_total_revenue")->findChild<QLabel *>("sortIcon")->property("direction"), "down");
    grabToPng(area, "item_report_1280");

    // the sort column again flips it; a new column starts descending
    QTest::mouseClick(view->findChild<QWidget *>("sort_total_revenue"), Qt::LeftButton);
    settle();
    // The view opens sorted by revenue, so the first click already counts as a second one on the
    // same column: 240, 300, 400 from the top.
    EXPECT_TRUE(view->sortAscending());
    EXPECT_EQ(tableNames(view), (QStringList{"Lassi", "Idli", "Masala Dosa"}));
    QTest::mouseClick(view->findChild<QWidget *>("sort_item_name"), Qt::LeftButton);
    settle();
    EXPECT_EQ(view->sortColumn(), "item_name");
    EXPECT_FALSE(view->sortAscending());
    EXPECT_EQ(tableNames(view), (QStringList{"Masala Dosa", "Lassi", "Idli"}));

    // blanks are no search and show no cross; a category matches
    view->searchField()->setText("   ");
    settle();
    EXPECT_FALSE(view->searchField()->clearAction()->isVisible());
    EXPECT_EQ(shownRows(view).size(), 3);
    // The search is trimmed and ignores case, so this finds "South Indian" although neither dish
    // has the word in its name.
    view->searchField()->setText(" south ");
    settle();
    EXPECT_TRUE(view->searchField()->clearAction()->isVisible());
    EXPECT_EQ(tableNames(view), (QStringList{"Masala Dosa", "Idli"}));
    // The two cards part ways here: the rows shown earn 400 + 300 = 700 while the revenue card
    // keeps 940, but the quantity card drops from 19 to 5 + 10 = 15.
    cards = view->findChildren<CompactFolderCard *>();
    EXPECT_EQ(cards[0]->valueText(), "₹940.00"); // the summary's figure, whatever the search
    EXPECT_EQ(cards[1]->valueText(), "15 Units"); // no summary quantity: the matching rows' sum
    // Still the one request of the opening, after two changes of sort and two searches.
    EXPECT_EQ(backend.count("GET", "/api/v1/reports/items"), 1);

    // Both the search and the sort carry over into the file: Lassi is left out, and the names
    // still run in descending order.
    view->exportButton()->click();
    EXPECT_EQ(downloads.waitForFile("restaurant_item_report_"),
              "S.No,Item Name,Category Name,Quantity Sold,Unit Price,Total Revenue\n"
              "1,\"Masala Dosa\",\"South Indian\",5,80.00,400.00\n"
              "2,\"Idli\",\"South Indian\",10,30.00,300.00\n");

    // The cross empties the field and with it the query, which also brings all the rows back for
    // the narrow layouts.
    view->searchField()->clearAction()->trigger();
    settle();
    EXPECT_EQ(view->searchQuery(), "");
    // narrow: quantity card first, cards instead of the table
    resizeHost(area, 899);
    settle();
    EXPECT_EQ(shownRows(view).size(), 0);
    cards = view->findChildren<CompactFolderCard *>();
    EXPECT_EQ(cards[0]->titleText(), "Quantity Sold");
    EXPECT_TRUE(hasText(view, "Selling Price"));
    grabToPng(area, "item_report_899");
    resizeHost(area, 400);
    EXPECT_LE(view->width(), 400);
    grabToPng(area, "item_report_400");
}

TEST_F(ItemReportView, AFailedLoadSaysSoAndExportsNothing)
{
    signIn();
    backend.on("GET", "/api/v1/reports/items", FixtureReply::json(R"({"success": false})"));
    auto *view = new RestaurantItemReportView(controller->reports(), controller->session());
    host(view, 1280);
    ASSERT_TRUE(spinUntil([&] { return backend.count("GET", "/api/v1/reports/items") == 1; }));
    // The wait above ends once the request is counted; settle() gives the failed reply its turn to
    // reach the view.
    settle();
    // no figures, not even zeros: the notice says the report did not load
    EXPECT_TRUE(view->findChildren<CompactFolderCard *>().isEmpty());
    // The headings are missing too, so a failure cannot be taken for a period without sales.
    EXPECT_EQ(view->findChildren<QWidget *>("tableHeading").size(), 0);
    EXPECT_TRUE(view->findChild<QWidget *>("loadFailure")->isVisibleTo(view));
    view->exportButton()->click();
    EXPECT_EQ(lastToastText(), "The report could not be loaded; nothing was exported");
}

TEST_F(ItemReportView, AChangedRecordRefillsOnlyItsRow)
{
    signIn();
    backend.on("GET", "/api/v1/reports/items", FixtureReply::json(R"({"success": true, "data": {"items": [
        {"item_name": "Idli", "quantity_sold": 3, "total_revenue": 300},
        {"item_name": "Vada", "quantity_sold": 2, "total_revenue": 200},
        {"item_name": "Dosa", "quantity_sold": 1, "total_revenue": 100}]}})"));
    auto *view = new RestaurantItemReportView(controller->reports(), controller->session());
    // Taller than the usual 900, because rows are made as they come into view and all twelve of
    // the grown table are expected at the end.
    host(view, 1280, 1400);
    ASSERT_TRUE(spinUntil([&] { return shownRows(view).size() == 3; }));
    // Holds the first label of each shown row. A QPointer turns null when its label is deleted, so
    // a rebuilt row is noticed even if a new label were to land at the old address.
    auto cellsOf = [&] {
        QList<QPointer<QLabel>> cells;
        for (auto *row : shownRows(view))
            cells << QPointer<QLabel>(row->findChild<QLabel *>());
        return cells;
    };
    const auto before = cellsOf();

    // Works on a copy of the store's list; the view learns of the change when the whole list is
    // assigned back.
    auto items = controller->reports().itemReportItems.value();
    items[1].insert("quantity_sold", 7); // Vada: its place in the revenue order stays
    controller->reports().itemReportItems = items;
    settle();

    const auto after = cellsOf();
    ASSERT_EQ(after.size(), 3);
    // every row keeps its cells; the changed one shows its new figure in them
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(before[i] && before[i] == after[i]) << i;
    // Row 1 is Vada, second by revenue. contains() on a list compares whole texts, so the "2" that
    // must be gone is the old quantity and the revenue of 200 does not match it.
    EXPECT_TRUE(texts(shownRows(view)[1]).contains("7"));
    EXPECT_FALSE(texts(shownRows(view)[1]).contains("2"));
    EXPECT_EQ(backend.count("GET", "/api/v1/reports/items"), 1);

    // a longer list grows the table in place: the rows that come into view are made
    for (int i = 0; i < 9; ++i)
        items << QVariantMap{{"item_name", QStringLiteral("Dish %1").arg(i)}, {"total_revenue", 90 - i}};
    // The new revenues run from 90 down to 82, all below Dosa's 100, so the nine rows follow the
    // first three and make 12.
    controller->reports().itemReportItems = items;
    settle();
    EXPECT_EQ(shownRows(view).size(), 12);
}

TEST_F(ItemReportView, ReopenedShowsNoFiguresOfTheLastLoadUntilItsOwnReplyArrives)
{
    signIn();
    backend.on("GET", "/api/v1/reports/items", FixtureReply::json(R"({"success": true, "data": {"items": [
        {"item_name": "Idli", "total_revenue": 300}, {"item_name": "Vada", "total_revenue": 200}]}})"));
    auto *first = new RestaurantItemReportView(controller->reports(), controller->session());
    host(first, 1280);
    ASSERT_TRUE(spinUntil([&] { return shownRows(first).size() == 2; }));
    // Deletes the scroll area and the view inside it, so "first" must not be used from here on.
    // The store belongs to the controller and lives on, which is how old rows could reach the next
    // view.
    _hosts.clear(); // closed

    backend.on("GET", "/api/v1/reports/items", FixtureReply::json(R"({"success": true, "data": {"items": [
        {"item_name": "Dosa", "total_revenue": 90}]}})"));
    // Keeps the reply back until release(), so the screen can be looked at between request and
    // reply. It has to be in place before the second view sends its request.
    auto reload = backend.hold("GET", "/api/v1/reports/items");
    auto *again = new RestaurantItemReportView(controller->reports(), controller->session());
    host(again, 1280);
    // Makes sure the new load has begun, so the checks below see the waiting state and not a view
    // that has yet to ask.
    ASSERT_TRUE(reload.waitForRequest());
    settle();
    EXPECT_EQ(shownRows(again).size(), 0); // not the last load's rows under this caption
    EXPECT_TRUE(again->findChild<QWidget *>("reportLoading")->isVisibleTo(again));
    reload.release();
    ASSERT_TRUE(spinUntil([&] { return shownRows(again).size() == 1; }));
    EXPECT_EQ(again->sortColumn(), "total_revenue"); // its own state starts afresh
}

} // namespace
} // namespace dinevo::test
