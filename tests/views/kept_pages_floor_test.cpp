// The floor and service pages the shell keeps: a page the user comes back to
// is the same page, shown as a fresh opening shows it (no search, no filter
// left from before), with the backend's list as it stands now; a reload that
// fails shows what a fresh opening shows on failure.
#include "views_fixture.h"

#include "navigation/content_navigator.h"
#include "restaurant/views/areas/restaurant_areas_view.h"
#include "restaurant/views/delivery/restaurant_delivery_view.h"
#include "restaurant/views/qrcodes/restaurant_qr_codes_view.h"
#include "restaurant/views/reservations/restaurant_reservations_view.h"
#include "restaurant/views/tables/restaurant_tables_view.h"
#include "restaurant/views/waiter_requests/restaurant_waiter_requests_view.h"
#include "screens/dinevo_main_shell.h"
#include "widgets/ui/list_search_field.h"
#include "widgets/virtual_card_grid.h"

#include <nlohmann/json.hpp>

#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <functional>

namespace dinevo::test {
namespace {

// Puts each page of kPages through the same round: open it on one record, leave a state in it that
// empties its card grids, go to the dashboard, let its list grow to two records and come back. The
// reply builders make the JSON bodies through records, with ids counted from 1. A KeptPage ties a
// builder to its path, its view and the two lambdas that set and check the state. openAndLeave
// does the first half of the round for both tests, which then change the reply and select the page
// again. The waiter board's test takes its entry by index, so the order of the table matters.
Json records(int n, const std::function<Json(int)> &record)
{
    Json list = Json::array();
    for (int i = 1; i <= n; ++i)
        list.push_back(record(i));
    return list;
}

// Used by the Tables and the QR code entries. The tables are available, so the filter for reserved
// ones that the Tables entry leaves behind matches none.
Json tablesReply(int n)
{
    return {{"status", true}, {"tables", records(n, [](int i) {
                 return Json{{"id", i}, {"table_code", "T" + std::to_string(i)}, {"area_name", "Main Hall"},
                             {"seating_capacity", 4}, {"available_status", "available"}};
             })}};
}

// The ids start at 7: one area gives 7, two give 7 and 8. With the one area SetUp serves, the area
// 8 chosen on the QR code page matches nothing.
Json areasReply(int n)
{
    return {{"status", true}, {"areas", records(n, [](int i) {
                 return Json{{"id", 6 + i}, {"area_name", i == 1 ? "Main Hall" : "Area " + std::to_string(i)}};
             })}};
}

// Confirmed bookings, which the Pending filter left on the page hides. The phone number has ten
// digits for i up to 9.
Json bookingsReply(int n)
{
    return {{"status", true}, {"reservations", records(n, [](int i) {
                 return Json{{"id", i}, {"customer_name", "Guest " + std::to_string(i)},
                             {"customer_phone", "900000000" + std::to_string(i)}, {"party_size", 2},
                             {"reservation_date_time", "2026-03-15T19:30:00"}, {"status", "Confirmed"}};
             })}};
}

// The calls carry no status, yet the board has to show them under its opening filter, since
// openAndLeave waits for one card.
Json callsReply(int n)
{
    return {{"status", true}, {"requests_list", records(n, [](int i) {
                 return Json{{"id", i}, {"table_code", "T" + std::to_string(i)}, {"area_name", "Rooftop"},
                             {"request_type", "Water"}, {"created_at", "2026-03-15T19:58:00"}};
             })}};
}

Json ridersReply(int n)
{
    return {{"success", true}, {"data", records(n, [](int i) {
                 return Json{{"id", i}, {"name", "Rider " + std::to_string(i)},
                             {"phone", "987650000" + std::to_string(i)}, {"status", "available"}};
             })}};
}

// A page, the list it loads, the state a user leaves in it and how a fresh
// opening has that state.
struct KeptPage {
    // Becomes the suffix of the test's name, so it has to be unique and made of characters
    // GoogleTest accepts there.
    const char *name;
    int index;
    const char *title;
    // The object name by which the view is found in the page.
    const char *view;
    // The list that grows while the page is away, and whose requests are counted.
    const char *path;
    std::function<Json(int)> reply;
    // Has to leave the page without a single card, for openAndLeave waits until the count is 0.
    std::function<void(QWidget *)> leave;
    // Asked right after the return, before the event loop runs again.
    std::function<bool(QWidget *)> cleared;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// KeptPage. Failures then print the page's name instead of the bytes of the struct.
void PrintTo(const KeptPage &page, std::ostream *os)
{
    *os << page.name;
}

// An unchecked cast: right as long as the type named in an entry's lambdas is that of the view the
// entry's object name finds.
template <class View> View *as(QWidget *page)
{
    return static_cast<View *>(page);
}

// The waiter board must stay at index 4, where its own test picks it up.
const KeptPage kPages[] = {
    {"Tables", 8, "Tables", "RestaurantTablesView", "/api/v1/tables", tablesReply,
     [](QWidget *page) {
         as<RestaurantTablesView>(page)->setViewType(QStringLiteral("grid"));
         as<RestaurantTablesView>(page)->setAvailabilityFilter(QStringLiteral("reserved"));
     },
     [](QWidget *page) {
         return as<RestaurantTablesView>(page)->viewType() == QLatin1String("list")
             && !as<RestaurantTablesView>(page)->availabilityFilter();
     }},
    {"Areas", 9, "Dining Areas", "RestaurantAreasView", "/api/v1/areas", areasReply,
     [](QWidget *page) { as<RestaurantAreasView>(page)->searchField()->setText(QStringLiteral("zzz")); },
     [](QWidget *page) {
         auto *view = as<RestaurantAreasView>(page);
         // The field and the query are separate: an emptied field over a query still in force
         // would look cleared and go on hiding records.
         return view->searchField()->text().isEmpty() && view->searchQuery().isEmpty();
     }},
    {"QrCodes", 10, "Table QR Codes", "RestaurantQRCodesView", "/api/v1/tables", tablesReply,
     [](QWidget *page) { as<RestaurantQRCodesView>(page)->selectArea(QStringLiteral("8")); }, // an area not on the list
     [](QWidget *page) { return !as<RestaurantQRCodesView>(page)->selectedAreaId(); }},
    {"Reservations", 11, "Reservations", "RestaurantReservationsView", "/api/v1/reservations", bookingsReply,
     [](QWidget *page) {
         as<RestaurantReservationsView>(page)->setStatusFilter(QStringLiteral("Pending"));
         as<RestaurantReservationsView>(page)->searchField()->setText(QStringLiteral("zzz"));
     },
     [](QWidget *page) {
         auto *view = as<RestaurantReservationsView>(page);
         // The date filter was not touched, but it too has to stand as at an opening.
         return view->searchField()->text().isEmpty() && view->searchQuery().isEmpty()
             && view->statusFilter() == QLatin1String("all") && view->dateFilter() == QLatin1String("all");
     }},
    {"WaiterRequests", 13, "Waiter Requests", "RestaurantWaiterRequestsView", "/api/v1/waiter-requests", callsReply,
     [](QWidget *page) {
         auto *view = as<RestaurantWaiterRequestsView>(page);
         // Differs from the 10 seconds expected after the return, so an interval carried over is
         // seen.
         view->setRefreshInterval(30);
         view->setStatusFilter(QStringLiteral("resolved"));
         view->searchField()->setText(QStringLiteral("zzz"));
     },
     [](QWidget *page) {
         auto *view = as<RestaurantWaiterRequestsView>(page);
         // Besides the filters, polling has to be on again, at 10 seconds, which is 10000 ms on
         // the timer.
         return view->searchField()->text().isEmpty() && view->statusFilter() == QLatin1String("pending")
             && view->areaFilter() == QLatin1String("all") && view->refreshIntervalSeconds() == 10
             && view->pollTimer()->isActive() && view->pollTimer()->interval() == 10000;
     }},
    {"Delivery", 14, "Delivery", "RestaurantDeliveryView", "/api/v1/delivery-executives", ridersReply,
     [](QWidget *page) { as<RestaurantDeliveryView>(page)->searchField()->setText(QStringLiteral("zzz")); },
     [](QWidget *page) {
         auto *view = as<RestaurantDeliveryView>(page);
         // The comparison is case-sensitive: this page's key is "All", the reservations use "all".
         return view->searchField()->text().isEmpty() && view->searchQuery().isEmpty()
             && view->statusFilter() == QLatin1String("All");
     }},
};

class KeptFloorPagesTest : public ViewsFixture, public ::testing::WithParamInterface<KeptPage> {
protected:
    void SetUp() override
    {
        // The base goes first, as the replies below are registered on the fixture's backend.
        ViewsFixture::SetUp();
        // One record on every list these pages load.
        backend.on("GET", "/api/v1/tables", FixtureReply::json(tablesReply(1)));
        backend.on("GET", "/api/v1/pos/tables", FixtureReply::json(R"({"status": true, "tables": []})"));
        backend.on("GET", "/api/v1/areas", FixtureReply::json(areasReply(1)));
        backend.on("GET", "/api/v1/qrcodes", FixtureReply::json(R"({"status": true, "qr_link": "https://shop.example"})"));
        backend.on("GET", "/api/v1/reservations", FixtureReply::json(bookingsReply(1)));
        backend.on("GET", "/api/v1/waiter-requests", FixtureReply::json(callsReply(1)));
        backend.on("GET", "/api/v1/delivery-executives", FixtureReply::json(ridersReply(1)));
        backend.on("GET", "/api/v1/delivery-executives/phone-codes", FixtureReply::json(R"({"success": true, "data": []})"));
    }

    // Null while there is no top entry, page or view of that name, so it can be polled during an
    // opening.
    static QWidget *view(DinevoMainShell *shell, const char *name)
    {
        auto *top = shell->contentNavigator()->top();
        return top && top->page() ? top->page()->findChild<QWidget *>(QLatin1String(name)) : nullptr;
    }
    // The records the page's card grids show.
    static int shown(QWidget *page)
    {
        // Adds up the grids not hidden within the page, so a page that switches between several
        // grids counts those in use.
        int n = 0;
        for (auto *grid : page->findChildren<VirtualCardGrid *>())
            if (grid->isVisibleTo(page))
                n += grid->count();
        return n;
    }
    // Leaves the page with the state given and goes to the dashboard.
    QPointer<QWidget> openAndLeave(DinevoMainShell *shell, const KeptPage &page)
    {
        shell->_onSelectItem(page.index, QLatin1String(page.title));
        // EXPECT and not ASSERT, because a fatal assertion can be used just in functions returning
        // void; hence the null check that follows.
        EXPECT_TRUE(spinUntil([&] { return view(shell, page.view) && shown(view(shell, page.view)) == 1; }));
        QPointer<QWidget> kept = view(shell, page.view);
        if (!kept)
            return kept;
        page.leave(kept);
        // Makes sure the state took effect. The count of 2 after the return then shows that it was
        // cleared.
        EXPECT_TRUE(spinUntil([&] { return shown(kept) == 0; }));
        shell->_onSelectItem(0, QStringLiteral("Dinevo"));
        settle();
        EXPECT_TRUE(kept);
        EXPECT_FALSE(kept && kept->isVisible());
        return kept;
    }
};

TEST_P(KeptFloorPagesTest, ComesBackClearedWithTheDataChangedMeanwhile)
{
    const KeptPage &page = GetParam();
    auto shell = signedInShell();
    QPointer<QWidget> kept = openAndLeave(shell.get(), page);
    ASSERT_TRUE(kept);

    // Another terminal adds a record meanwhile.
    backend.on("GET", page.path, FixtureReply::json(page.reply(2)));
    // Counted after the reply was changed and before the return, so what the opening loaded is
    // left out.
    const int loads = backend.count("GET", page.path);
    shell->_onSelectItem(page.index, QLatin1String(page.title));
    EXPECT_EQ(view(shell.get(), page.view), kept.data());
    EXPECT_TRUE(kept->isVisible());
    EXPECT_TRUE(page.cleared(kept)); // before its first frame
    // 2 needs both a reload and a cleared state: the old list would give 1, a filter still applied
    // 0.
    ASSERT_TRUE(spinUntil([&] { return shown(kept) == 2; }));
    EXPECT_EQ(backend.count("GET", page.path), loads + 1);
    // Where the page is not a scroll area the cast gives null and the check passes; otherwise it
    // has to be back at the top.
    auto *scroll = qobject_cast<QScrollArea *>(shell->contentNavigator()->top()->page());
    EXPECT_TRUE(!scroll || scroll->verticalScrollBar()->value() == 0);
}

// Runs the parameterized test once for each entry, named after it, such as
// ComesBackClearedWithTheDataChangedMeanwhile/QrCodes.
INSTANTIATE_TEST_SUITE_P(FloorPages, KeptFloorPagesTest, ::testing::ValuesIn(kPages),
                         [](const auto &info) { return std::string(info.param.name); });

using KeptWaiterBoardTest = KeptFloorPagesTest;

// Behind another page the board is not polled; back on it, a reload the
// backend refuses shows the board's stale notice over the calls last read,
// as a fresh opening does when its load is refused.
TEST_F(KeptWaiterBoardTest, IsNotPolledAwayAndShowsARefusedReloadAsStale)
{
    // A TEST_F has no parameter, so GetParam() cannot be used here; the name check below catches a
    // reordered table.
    const KeptPage &page = kPages[4];
    ASSERT_STREQ(page.name, "WaiterRequests");
    auto shell = signedInShell();
    QPointer<QWidget> kept = openAndLeave(shell.get(), page);
    ASSERT_TRUE(kept);
    // openAndLeave has already gone to the dashboard, so the timer must be stopped by now.
    EXPECT_FALSE(as<RestaurantWaiterRequestsView>(kept)->pollTimer()->isActive());

    backend.on("GET", page.path, FixtureReply::json(R"({"status": false, "message": "Server busy"})", 500));
    const int loads = backend.count("GET", page.path);
    shell->_onSelectItem(page.index, QLatin1String(page.title));
    EXPECT_EQ(view(shell.get(), page.view), kept.data());
    ASSERT_TRUE(spinUntil([&] { return backend.count("GET", page.path) == loads + 1; }));
    // The notice is found even while hidden, so its existence is asserted first and its appearance
    // awaited after.
    auto *stale = kept->findChild<QWidget *>(QStringLiteral("staleNotice"));
    ASSERT_TRUE(stale);
    EXPECT_TRUE(spinUntil([&] { return stale->isVisible(); }));
    EXPECT_EQ(shown(kept), 1); // the calls last read, marked stale
    // The refusal does not undo the reset: the filters are as at an opening and the timer runs
    // again, so the board goes on polling.
    EXPECT_TRUE(page.cleared(kept));
}

} // namespace
} // namespace dinevo::test
