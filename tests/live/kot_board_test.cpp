// The KOT board: tabs, counts, search, states, ticket cards and their
// dialogs, the details dialog and printing.

#include "live_fixture.h"
#include "restaurant/controllers/stores/session_store.h"
#include "restaurant/controllers/stores/kitchen_store.h"

#include "platform/theme.h"
#include "restaurant/views/orders/restaurant_kot_view.h"
#include "restaurant/views/billing/receipt_preview_dialog.h"
#include "shell/permission_guard.h"
#include "widgets/ui/scroll_area.h"
#include "widgets/app_assets.h"

#include "support/pixel_contrast.h"
#include "restaurant/controllers/stores/pos_store.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QScrollArea>

#include <nlohmann/json.hpp>

namespace dinevo::test {
namespace {

// Drives the kitchen ticket board as a user would and checks the cards, the stores behind them,
// the requests sent and the notices shown. A test sets backend replies and store lists, opens the
// board, clicks or types, settles, and then compares; what depends on a backend answer is awaited
// with spinUntil, since one settle may be too early. Store lists are replaced as a whole, and the
// board is expected to follow each replacement. The helpers line and ticket build the data, with a
// fixed creation time so that printed dates can be compared as literals.
RestaurantKOTItem line(const QString &name, qint64 quantity = 1, bool ready = false,
                       std::optional<QString> note = std::nullopt, std::optional<qint64> id = std::nullopt)
{
    RestaurantKOTItem item;
    item.itemName = name;
    item.quantity = quantity;
    item.isReady = ready;
    item.note = note;
    item.id = id;
    return item;
}

// rawStatus is derived from status, so the two agree unless a test overwrites one afterwards. The
// id should be a number in text, because kotIds is read from it and a text that is no number would
// give 0.
RestaurantKOT ticket(const QString &id, const QString &kotNumber, const QString &order, KotStatus status,
                     const QString &table = {}, QList<RestaurantKOTItem> items = {line("Paneer Tikka")})
{
    RestaurantKOT kot;
    kot.id = id;
    kot.kotNumber = kotNumber;
    kot.orderNumber = order;
    kot.status = status;
    kot.rawStatus = enumName(status);
    kot.tableCode = table;
    kot.items = std::move(items);
    kot.createdAt = QDateTime(QDate(2026, 3, 5), QTime(19, 45));
    kot.kotIds = {id.toLongLong()};
    return kot;
}

// Hands the grid fixture what it needs for this board: the address of the list, the object name of
// a card, the property that holds a card's ticket id, and how to build the view from the three
// stores.
class KotBoardTest : public LiveGridFixture<RestaurantKotView> {
protected:
    KotBoardTest()
        : LiveGridFixture("/api/v1/kots", "KotTicketCard", "kotId", [](RestaurantController &app) {
              return new RestaurantKotView(app.kitchen(), app.pos(), app.session());
          })
    {
    }
    QStringList shownKotIds() const { return shownKeys(); }
    // Reads only the chips that are shown, so a hidden chip is missing from the map rather than
    // counted as 0. The map is sorted by label, which keeps the order of the chips out of a
    // comparison.
    QMap<QString, int> tabCounts() const
    {
        QMap<QString, int> counts;
        for (auto *tab : visibleChildren(view, "KotTab"))
            counts.insert(tab->property("tabLabel").toString(), tab->property("tabCount").toInt());
        return counts;
    }
    // Gives null when no chip with this label is shown; the tests use that to state that Cancelled
    // is hidden, and rely on the chip being there before they click it.
    QAbstractButton *tab(const QString &label) const
    {
        for (auto *t : visibleChildren<QAbstractButton>(view, "KotTab"))
            if (t->property("tabLabel").toString() == label)
                return t;
        return nullptr;
    }
};

TEST_F(KotBoardTest, TabsCountTheWholeListAndFilterByStatus)
{
    // Status and raw word disagree on purpose here: the status says new while the word from the
    // backend says canceled. The ticket then counts under New Orders but not under All Tickets.
    auto canceledWord = ticket("6", "KOT #6", "ORD-6", KotStatus::newKot);
    canceledWord.rawStatus = "canceled";
    controller->kitchen().kots = QList<RestaurantKOT>{
        ticket("1", "KOT #1", "ORD-1", KotStatus::newKot), ticket("2", "KOT #2", "ORD-2", KotStatus::preparing),
        ticket("3", "KOT #3", "ORD-3", KotStatus::ready),  ticket("4", "KOT #4", "ORD-4", KotStatus::served),
        ticket("5", "KOT #5", "ORD-5", KotStatus::cancelled), canceledWord};
    Theme::applyApplicationTheme(qApp); // the chips as the terminal styles them
    open();

    // Six tickets give 4 under All: ticket 5 is cancelled by status and ticket 6 by its raw word.
    // The Cancelled chip counts 1, not 2, because it compares the status alone.
    EXPECT_EQ(tabCounts(), (QMap<QString, int>{{"All Tickets", 4}, {"New Orders", 2}, {"Cooking", 1},
                                               {"Ready for Pickup", 1}, {"Served", 1}, {"Cancelled", 1}}));
    // The backend's "canceled" keeps a ticket out of All, but the New tab compares the status alone.
    EXPECT_EQ(shownKotIds(), (QStringList{"1", "2", "3", "4"}));
    // The selected chip's label reads on its dark fill: its text pixels
    // stand out from the fill at least 4.5:1.
    {
        auto *selected = tab("All Tickets");
        // Ends the test here when the chip is missing, since the lines below use the pointer.
        ASSERT_TRUE(selected);
        EXPECT_TRUE(selected->property("selected").toBool());
        const QImage chip = selected->grab().toImage();
        // The label starts the chip; its count sits at the right end.
        const QRect label(12, 6, chip.width() / 2 - 12, chip.height() - 12);
        // Two points left of where the label starts, at mid height and 6 pixels above it, give the
        // fill colour without touching text.
        const QList<QPoint> fill{QPoint(5, chip.height() / 2), QPoint(5, chip.height() / 2 - 6)};
        // 4.5:1 is the usual WCAG minimum for text of normal size.
        EXPECT_GE(inkContrast(chip, label, fill), 4.5);
    }
    tab("New Orders")->click();
    settle();
    EXPECT_EQ(shownKotIds(), (QStringList{"1", "6"}));
    EXPECT_TRUE(tab("New Orders")->property("selected").toBool());
    tab("Cancelled")->click();
    settle();
    EXPECT_EQ(shownKotIds(), (QStringList{"5"}));

    // The last cancelled ticket leaves: the chip goes, the selection stays, the empty view offers Clear Filters.
    auto list = controller->kitchen().kots.value();
    // Index 4 is ticket 5, the only one with the cancelled status. Ticket 6 stays in the list, but
    // its raw word does not keep the chip on show.
    list.removeAt(4);
    controller->kitchen().kots = list;
    settle();
    EXPECT_EQ(tab("Cancelled"), nullptr);
    // The filter outlives its own chip. With no chip left to show what is selected, Clear Filters
    // in the empty view is what tells the user that a filter still holds.
    EXPECT_EQ(view->selectedStatus(), KotStatus::cancelled);
    EXPECT_TRUE(shownKotIds().isEmpty());
    ASSERT_EQ(visibleChildren(view, "KotClearFilters").size(), 1);
}

TEST_F(KotBoardTest, SearchMatchesKotTableOrderAndItemsTrimmedAndAnyCase)
{
    // Tickets 1 to 4 hold "12" in one place each: the ticket number, the table, the order number
    // and a dish name. Ticket 5 holds it nowhere, so it shows that the filter does leave tickets
    // out.
    controller->kitchen().kots = QList<RestaurantKOT>{
        ticket("1", "KOT #12", "ORD-1", KotStatus::newKot), ticket("2", "KOT #2", "ORD-2", KotStatus::newKot, "T12"),
        ticket("3", "KOT #3", "ORD-12", KotStatus::newKot),
        ticket("4", "KOT #4", "ORD-4", KotStatus::newKot, "", {line("Combo 12 Meal")}),
        ticket("5", "KOT #5", "ORD-5", KotStatus::newKot, "T5")};
    open();
    for (const QString text : {"12", "  12 ", "12\t"}) {
        type(text);
        EXPECT_EQ(shownKotIds(), (QStringList{"1", "2", "3", "4"})) << text.toStdString();
    }
    // The last text typed was "12" with a tab behind it; the view keeps the trimmed form.
    EXPECT_EQ(view->searchQuery(), QStringLiteral("12"));
    type("cOmBo");
    EXPECT_EQ(shownKotIds(), (QStringList{"4"}));
    // Every order number here starts with ORD, so the lower-case search finds the five of them.
    type("ord");
    EXPECT_EQ(shownKotIds().size(), 5);
    // Counts ignore the search.
    type("zzz");
    EXPECT_EQ(tabCounts().value("All Tickets"), 5);
    EXPECT_TRUE(shownKotIds().isEmpty());
    // The clear button empties the field.
    ASSERT_TRUE(clickVisible(view, "KotSearchClear"));
    settle();
    EXPECT_TRUE(view->searchField()->text().isEmpty());
    EXPECT_EQ(shownKotIds().size(), 5);
    // The clear button is there only while the field holds text.
    EXPECT_TRUE(visibleChildren(view, "KotSearchClear").isEmpty());
    // Keys look in texts made once per list: a new list under a standing
    // search is searched in its own texts.
    type("combo");
    EXPECT_EQ(shownKotIds(), (QStringList{"4"}));
    auto next = controller->kitchen().kots.value();
    // Index 4 is ticket 5. Its new dish matches the search that is still in the field, so it must
    // appear beside ticket 4 without another key.
    next[4].items = {line("Combo 7 Thali")};
    controller->kitchen().kots = next;
    settle();
    EXPECT_EQ(shownKotIds(), (QStringList{"4", "5"}));
    type("thali");
    EXPECT_EQ(shownKotIds(), (QStringList{"5"}));
}

// The texts a search looks in are made ahead for each list; a ticket found
// (or missed) by a key is found (or missed) by what it says now, whether the
// list changed under a standing search or before the key.
TEST_F(KotBoardTest, SearchFindsTicketsByWhatTheySayNow)
{
    const QList<RestaurantKOT> start = {
        ticket("1", "KOT #1", "ORD-1", KotStatus::newKot, "T1", {line("Dal Tadka"), line("Jeera Rice")}),
        ticket("2", "KOT #2", "ORD-2", KotStatus::newKot, "T2", {line("Garlic Naan", 3)}),
        ticket("3", "KOT #3", "ORD-3", KotStatus::preparing, "T3", {line("Masala Dosa")})};
    // One search term with the ticket ids it must find in the starting list and in the changed
    // one.
    struct Look {
        QString term;
        QStringList before, after; // the tickets it finds before the change and after it
    };
    // Each case changes a fresh copy of the starting list and is checked with two terms, mostly
    // one that stops matching and one that starts to. In the first case "kot #2" loses ticket 2
    // and "#5" finds it.
    struct Case {
        const char *name;
        std::function<void(QList<RestaurantKOT> &)> change;
        Look first, second;
    };
    const Case cases[] = {
        {"a ticket renumbered", [](auto &k) { k[1].kotNumber = QStringLiteral("KOT #5"); },
         {"kot #2", {"2"}, {}}, {"#5", {}, {"2"}}},
        {"a ticket moved to another table", [](auto &k) { k[0].tableCode = QStringLiteral("T9"); },
         {"t1", {"1"}, {}}, {"t9", {}, {"1"}}},
        {"a ticket's order renumbered", [](auto &k) { k[2].orderNumber = QStringLiteral("ORD-77"); },
         {"ord-3", {"3"}, {}}, {"ord-77", {}, {"3"}}},
        {"a dish renamed on one ticket", [](auto &k) { k[1].items[0].itemName = QStringLiteral("Butter Naan"); },
         {"garlic", {"2"}, {}}, {"butter", {}, {"2"}}},
        {"a line removed", [](auto &k) { k[0].items.removeLast(); }, {"jeera", {"1"}, {}}, {"dal", {"1"}, {"1"}}},
        {"a line added", [](auto &k) { k[2].items.append(line("Garlic Naan")); }, {"naan", {"2"}, {"2", "3"}},
         {"masala", {"3"}, {"3"}}},
        {"a ticket gone, another come",
         [](auto &k) {
             k.removeAt(1);
             k.append(ticket("4", "KOT #4", "ORD-4", KotStatus::newKot, "T4", {line("Paneer Tikka")}));
         },
         {"kot #2", {"2"}, {}}, {"paneer", {}, {"4"}}},
    };
    controller->kitchen().kots = start;
    open();
    // In the first round the field is empty while the list changes and the terms are typed
    // afterwards. In the second the first term stays in the field during the change, so the board
    // has to filter the new list by itself.
    for (const bool standing : {false, true}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (standing ? ", under the standing search" : ", then the keys"));
            type({});
            // Puts the starting list back, so a case does not build on the change made by the one
            // before it.
            controller->kitchen().kots = start;
            settle(); // the texts of this list made ahead, or by the next key
            // The second term goes in before the first on purpose: the first is then the one left
            // standing in the field when the list changes.
            type(c.second.term);
            EXPECT_EQ(shownKotIds(), c.second.before);
            type(c.first.term);
            EXPECT_EQ(shownKotIds(), c.first.before);
            if (!standing)
                type({});
            QList<RestaurantKOT> next = start;
            // The change is made on a copy and assigned in one go, so the board sees one new list
            // and no half-made state.
            c.change(next);
            controller->kitchen().kots = next;
            settle();
            type(c.first.term);
            EXPECT_EQ(shownKotIds(), c.first.after);
            type(c.second.term);
            EXPECT_EQ(shownKotIds(), c.second.after);
        }
    }
}

// A new list keeps the cards of tickets it still shows unchanged; a card
// never shows what its ticket was before (lines, stage, KOT label), and
// every card stands where its ticket stands in the list.
TEST_F(KotBoardTest, NewListsShowEveryTicketAsItStandsNow)
{
    // Ticket 3 points at this order by its id, 30, so its label is to show the order's numbers,
    // "30 / 31", and not its own number 3.
    RestaurantOrder order;
    order.id = "30";
    order.orderNumber = "ORD-30";
    order.allKotNumbers = QStringLiteral("30 / 31");
    controller->kitchen().orders = QList<RestaurantOrder>{order};
    auto linked = ticket("3", "KOT #3", "ORD-30", KotStatus::newKot, "", {line("Kulfi"), line("Rabri", 2)});
    linked.orderId = 30;
    const QList<RestaurantKOT> start = {ticket("1", "KOT #1", "ORD-1", KotStatus::newKot, "T1", {line("Dal Tadka")}),
                                        ticket("2", "KOT #2", "ORD-2", KotStatus::newKot, "T2", {line("Naan", 3)}),
                                        linked,
                                        ticket("4", "KOT #4", "ORD-4", KotStatus::preparing, "T4", {line("Dosa")})};
    // Takes the ticket by value, so the tickets in the starting list stay as they were and can be
    // used again by later cases.
    auto withLines = [](RestaurantKOT kot, QList<RestaurantKOTItem> items) {
        kot.items = std::move(items);
        return kot;
    };
    // Writes the raw word along with the status. The board looks at both, and a stale word could
    // count the ticket in the wrong place.
    auto withStatus = [](RestaurantKOT kot, KotStatus status) {
        kot.status = status;
        kot.rawStatus = enumName(status);
        return kot;
    };
    // The cases run one after another on the same board without a reset: each starts from the
    // cards, search and orders the one before left. Changing their order changes what they test.
    struct Case {
        const char *name;
        QList<RestaurantKOT> next;     // the store's list after the change (empty: unchanged)
        QString search;                // typed after it
        QList<RestaurantOrder> orders; // the orders after it (empty: unchanged)
        QList<RestaurantOrder> posOrders = {}; // the POS's ongoing orders after it (empty: unchanged)
    };
    // Ticket 4's order is known to the POS alone, by its number.
    const auto posOrder = [](const char *numbers) {
        RestaurantOrder ongoing;
        ongoing.id = "40";
        ongoing.orderNumber = "ORD-4";
        ongoing.allKotNumbers = QString::fromLatin1(numbers);
        return QList<RestaurantOrder>{ongoing};
    };
    const Case cases[] = {
        {"a search leaves one ticket: its card moves to the top", {}, "kot #3", {}},
        {"back to every ticket", {}, "", {}},
        {"a ticket's lines change as another leaves",
         {start[0], withLines(start[2], {line("Kulfi"), line("Falooda", 4)}), start[3]}, "", {}},
        {"a ticket's stage changes as another comes back",
         {start[0], start[1], withLines(start[2], {line("Kulfi"), line("Falooda", 4)}),
          withStatus(start[3], KotStatus::ready)},
         "", {}},
        {"hidden by a search while its order's numbers change", {}, "dosa",
         {[&] {
             // Comes in while the search for "dosa" hides ticket 3. The next case shows the ticket
             // again, and its card must then carry "30 / 31 / 32" and not the label it had when it
             // was hidden.
             RestaurantOrder renumbered = order;
             renumbered.allKotNumbers = QStringLiteral("30 / 31 / 32");
             return renumbered;
         }()}},
        {"shown again", {}, "", {}},
        {"the POS's ongoing orders give a ticket its order's numbers", {}, "", {}, posOrder("4 / 5")},
        {"and renumber it", {}, "", {}, posOrder("4 / 5 / 6")},
    };
    controller->kitchen().kots = start;
    open();
    ASSERT_EQ(shownKotIds(), (QStringList{"1", "2", "3", "4"}));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // An empty list in a case means "leave the store alone", so a case cannot express emptying
        // a store. The search is typed last, after the data it is to filter is in place.
        if (!c.orders.isEmpty())
            controller->kitchen().orders = c.orders;
        if (!c.posOrders.isEmpty())
            controller->pos().ongoingPosOrders = c.posOrders;
        if (!c.next.isEmpty())
            controller->kitchen().kots = c.next;
        type(c.search);
        // The view's own filtered list is what the cards are measured against. It must not be
        // empty, or the loop below would pass without checking a card.
        const QList<RestaurantKOT> expected = view->visibleKots();
        ASSERT_FALSE(expected.isEmpty());
        QStringList ids;
        for (const auto &kot : expected)
            ids << kot.id;
        EXPECT_EQ(shownKotIds(), ids);
        for (int i = 0; i < expected.size(); ++i) {
            const RestaurantKOT &kot = expected[i];
            SCOPED_TRACE(kot.id.toStdString());
            QWidget *card = cardOf(kot.id);
            ASSERT_NE(card, nullptr);
            // Ties place to position: the card of the ticket at index i stands in cell i. After
            // the search for "kot #3" that card has to move from the third cell to the first.
            EXPECT_EQ(card->geometry(), view->cardGrid()->cardRect(i));
            QStringList names, quantities;
            for (const auto &item : kot.items) {
                names << item.itemName;
                quantities << QStringLiteral("%1x").arg(item.quantity);
            }
            EXPECT_EQ(textsOf(card, "KotLineName"), names);
            EXPECT_EQ(textsOf(card, "KotLineQty"), quantities);
            EXPECT_EQ(textOf(card, "KotItemsHeader"), QStringLiteral("ITEMS (%1)").arg(kot.items.size()));
            // The cases use three stages only, new, preparing and ready, so whatever is neither
            // ready nor preparing is expected to offer Start Cooking.
            EXPECT_EQ(textOf(card, "KotStageButton"),
                      kot.status == KotStatus::ready ? QStringLiteral("Serve Order")
                      : kot.status == KotStatus::preparing ? QStringLiteral("Food is Ready")
                                                           : QStringLiteral("Start Cooking"));
            // The expected label is worked out anew from the stores as they stand, which exposes a
            // card that kept an older text.
            EXPECT_EQ(textOf(card, "KotLabel"), RestaurantKotView::kotLabel(kot, controller->kitchen(), controller->pos()));
        }
    }
    // The loop compared labels with the view's own function; these literals check the end state
    // apart from it.
    EXPECT_EQ(textOf(cardOf("3"), "KotLabel"), QStringLiteral("KOT #30 / 31 / 32"));
    EXPECT_EQ(textsOf(cardOf("3"), "KotLineName"), (QStringList{"Kulfi", "Falooda"}));
    EXPECT_EQ(textOf(cardOf("4"), "KotBadge"), QStringLiteral("Ready"));
    EXPECT_EQ(textOf(cardOf("4"), "KotLabel"), QStringLiteral("KOT #4 / 5 / 6"));
}

TEST_F(KotBoardTest, EmptyViewOffersClearFiltersOnlyWhenFiltered)
{
    // The list arrives empty from a load that succeeded, which is what separates this view from
    // the load error.
    backend.on("GET", "/api/v1/kots", FixtureReply::json(R"({"status": true, "kots": []})"));
    open();
    ASSERT_EQ(visibleChildren(view, "KotEmptyState").size(), 1);
    EXPECT_TRUE(visibleChildren(view, "KotClearFilters").isEmpty());
    EXPECT_EQ(tab("Cancelled"), nullptr);
    grabToPng(view, "kot_board_empty");

    // Sets a status and a search text together, so the one button has to undo both.
    tab("Served")->click();
    settle();
    type("abc");
    ASSERT_TRUE(clickVisible(view, "KotClearFilters"));
    settle();
    // No selected status is how the view holds "All Tickets".
    EXPECT_EQ(view->selectedStatus(), std::nullopt);
    EXPECT_TRUE(view->searchField()->text().isEmpty());
    EXPECT_TRUE(tab("All Tickets")->property("selected").toBool());
    EXPECT_TRUE(visibleChildren(view, "KotClearFilters").isEmpty());
}

// A failed load never reads as an empty queue: with nothing shown it is the
// error with Retry; over tickets already shown they stay, marked stale.
TEST_F(KotBoardTest, FailedLoadShowsTheErrorNotTheEmptyQueue)
{
    struct Row {
        const char *name;
        FixtureReply reply;
    };
    // Two ways for a load to fail: an error code, and a reply with code 200 whose body is a web
    // page instead of the expected JSON. Both have to end in the same message.
    const Row rows[] = {
        {"500", FixtureReply::json(R"({"message": "Server Error"})", 500)},
        {"200 HTML", FixtureReply::text(200, "<html><body>Bad gateway</body></html>")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share one controller. Without this reset the second row would start with ticket
        // 41 from the first, and would show the stale banner instead of the error.
        controller->kitchen().kots = QList<RestaurantKOT>{};
        controller->kitchen().kotsLoadFailed = false;
        backend.on("GET", "/api/v1/kots", row.reply);
        open();
        // The error depends on the reply to the load that opening starts, so it is awaited for up
        // to three seconds.
        ASSERT_TRUE(spinUntil([&] { return !visibleChildren(view, "KotLoadError").isEmpty(); }, 3000));
        EXPECT_TRUE(visibleChildren(view, "KotEmptyState").isEmpty());
        EXPECT_EQ(textOf(view, "KotLoadErrorText"), QStringLiteral("Could not load tickets"));

        // Retry: the board's tickets arrive and the error goes.
        backend.on("GET", "/api/v1/kots", FixtureReply::json(R"({"status": true, "kots": [
            {"id": 41, "kot_number": "41", "order_number": "ORD-41", "status": "pending",
             "items": [{"id": 1, "item_name": "Masala Dosa", "quantity": 2}]}]})"));
        ASSERT_TRUE(clickVisible(view, "KotRetryButton"));
        ASSERT_TRUE(spinUntil([&] { return shownKotIds() == QStringList{"41"}; }, 3000));
        EXPECT_TRUE(visibleChildren(view, "KotLoadError").isEmpty());
        EXPECT_TRUE(visibleChildren(view, "KotStaleBanner").isEmpty());

        // A reload that fails keeps the ticket, marked stale.
        backend.on("GET", "/api/v1/kots", row.reply);
        // Same failing reply as at first, but now a ticket is on the board: the ticket must stay
        // and the banner must say that it may be out of date.
        ASSERT_TRUE(clickVisible(view, "KotSyncChip"));
        ASSERT_TRUE(spinUntil([&] { return !visibleChildren(view, "KotStaleBanner").isEmpty(); }, 3000));
        EXPECT_EQ(shownKotIds(), QStringList{"41"});
        EXPECT_EQ(textOf(view, "KotStaleBannerText"), QStringLiteral("Could not load tickets"));
        // The next row opens a board of its own.
        delete view;
    }
}

TEST_F(KotBoardTest, LoadingViewOnlyOverAnEmptyListAndTheSyncChip)
{
    open();
    // The flag is raised by hand, so the test decides how long "loading" lasts and needs no slow
    // reply.
    controller->kitchen().isKotLoading = true;
    settle();
    EXPECT_EQ(visibleChildren(view, "KotLoadingState").size(), 1);
    EXPECT_EQ(textOf(view, "KotSyncLabel"), QStringLiteral("Syncing"));

    // The flag is still up when the ticket arrives: the loading view gives way to the card at
    // once, and only the chip goes on saying that a sync is running.
    controller->kitchen().kots = QList<RestaurantKOT>{ticket("1", "KOT #1", "ORD-1", KotStatus::newKot)};
    settle();
    EXPECT_TRUE(visibleChildren(view, "KotLoadingState").isEmpty());
    EXPECT_EQ(shownKotIds(), (QStringList{"1"}));
    controller->kitchen().isKotLoading = false;
    settle();
    EXPECT_EQ(textOf(view, "KotSyncLabel"), QStringLiteral("Sync Live"));
}

TEST_F(KotBoardTest, OpensWithOneQuietLoadAndSyncChipReloadsWithoutTheFlag)
{
    backend.on("GET", "/api/v1/kots", FixtureReply::json(R"({"status": true, "kots": [
        {"id": 41, "kot_number": "41", "order_number": "ORD-41", "status": "pending",
         "items": [{"id": 1, "item_name": "Masala Dosa", "quantity": 2}]}]})"));
    open();
    ASSERT_TRUE(spinUntil([&] { return shownKotIds() == QStringList{"41"}; }, 3000));
    // One request after opening, so the view does not ask twice while it is being built and shown.
    EXPECT_EQ(backend.count("GET", "/api/v1/kots"), 1);

    // Remembers whether the flag was up even once. A look at the end would miss a flag that rose
    // and fell in between.
    bool sawLoading = false;
    // Keep the returned object in a variable: the notifier is active only as long as that object
    // lives.
    auto watch = controller->kitchen().isKotLoading.addNotifier([&] { sawLoading |= controller->kitchen().isKotLoading.value(); });
    ASSERT_TRUE(clickVisible(view, "KotSyncChip"));
    EXPECT_EQ(textOf(view, "KotSyncLabel"), QStringLiteral("Sync Live"));
    // Waits for the second request in total, the first being the one from opening.
    ASSERT_TRUE(backend.waitForRequests(2));
    settle();
    EXPECT_EQ(backend.count("GET", "/api/v1/kots"), 2);
    EXPECT_FALSE(sawLoading);
}

TEST_F(KotBoardTest, CardShowsWhoWhatAndStage)
{
    // One cooked line of three gives "1/3 Ready". The name "Guest" stands for no customer and is
    // shown as "Walk-in Guest"; the takeaway ticket's "guest" in lower case is shown as written,
    // so the comparison minds case.
    auto dineIn = ticket("1", "KOT #1", "ORD-105", KotStatus::newKot, "5",
                         {line("Dal", 2, true), line("Naan", 3, false, QStringLiteral("extra butter")),
                          line("Lassi", 1, false)});
    dineIn.items[0].variationName = QStringLiteral("Half");
    dineIn.customerName = QStringLiteral("Guest");
    auto takeaway = ticket("2", "KOT #2", "ORD-2", KotStatus::served, "", {line("Tea", 1, true)});
    takeaway.orderType = OrderType::takeaway;
    takeaway.customerName = QStringLiteral("guest");
    takeaway.waiterName = QStringLiteral("Ravi");
    auto delivery = ticket("3", "KOT #3", "ORD-3", KotStatus::cancelled, "", {});
    delivery.orderType = OrderType::delivery;
    auto bare = ticket("4", "KOT #4", "ORD-4", KotStatus::preparing);
    controller->kitchen().kots = QList<RestaurantKOT>{dineIn, takeaway, delivery, bare};
    open();
    tab("All Tickets")->click();
    view->selectStatus(std::nullopt);
    settle();

    // The texts and buttons expected on one card. The rows below differ in order type and stage,
    // which decide what a card offers.
    struct Expect {
        const char *id;
        const char *category, *customer, *waiter, *badge, *readyChip, *itemsHeader, *stageButton;
        bool allReady;
        int removeButtons;
        bool cancelButton;
    };
    // The cancelled delivery is taken out for now and comes back alone further down, because All
    // Tickets does not show cancelled tickets.
    controller->kitchen().kots = QList<RestaurantKOT>{dineIn, takeaway, bare};
    settle();
    ASSERT_EQ(shownKotIds(), (QStringList{"1", "2", "4"}));
    const Expect rows[] = {
        {"1", "Dine In • 5", "Customer: Walk-in Guest", "Waiter: Unassigned", "New Order", "1/3 Ready", "ITEMS (3)",
         "Start Cooking", false, 3, true},
        {"2", "Takeaway", "Customer: guest", "Waiter: Ravi", "Served", "1/1 Ready", "ITEMS (1)", "Completed", true, 0,
         false},
        {"4", "Dine In", "Customer: Walk-in Guest", "Waiter: Unassigned", "In Kitchen", "0/1 Ready", "ITEMS (1)",
         "Food is Ready", false, 1, true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.id);
        QWidget *card = cardOf(row.id);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(textOf(card, "KotCategory"), QString::fromUtf8(row.category));
        EXPECT_EQ(textOf(card, "KotCustomer"), QString::fromUtf8(row.customer));
        EXPECT_EQ(textOf(card, "KotWaiter"), QString::fromUtf8(row.waiter));
        EXPECT_EQ(textOf(card, "KotBadge"), QString::fromUtf8(row.badge));
        EXPECT_EQ(textOf(card, "KotReadyChip"), QString::fromUtf8(row.readyChip));
        EXPECT_EQ(card->findChild<QLabel *>("KotReadyChip")->property("allReady").toBool(), row.allReady);
        EXPECT_EQ(textOf(card, "KotItemsHeader"), QString::fromUtf8(row.itemsHeader));
        EXPECT_EQ(textOf(card, "KotStageButton"), QString::fromUtf8(row.stageButton));
        EXPECT_EQ(visibleChildren(card, "KotRemoveItemButton").size(), row.removeButtons);
        // One note button per line: card 1 has three lines, the others one. The served ticket
        // keeps its note button although its remove and cancel buttons are gone.
        EXPECT_EQ(visibleChildren(card, "KotEditNoteButton").size(), card == cardOf("1") ? 3 : 1);
        EXPECT_EQ(visibleChildren(card, "KotCancelButton").size(), row.cancelButton ? 1 : 0);
        EXPECT_EQ(visibleChildren(card, "KotPrintButton").size(), 1);
    }
    QWidget *first = cardOf("1");
    EXPECT_EQ(textOf(first, "KotOrderText"), QStringLiteral("ORD-105"));
    EXPECT_EQ(textOf(first, "KotOrderTime"), QStringLiteral("05 Mar, 07:45 PM"));
    // A portion follows the dish name after a dash; the two lines without a portion show the bare
    // name.
    EXPECT_EQ(textsOf(first, "KotLineName"), (QStringList{"Dal - Half", "Naan", "Lassi"}));
    EXPECT_EQ(textsOf(first, "KotLineNote"), (QStringList{"extra butter"}));
    EXPECT_EQ(textsOf(first, "KotLineQty"), (QStringList{"2x", "3x", "1x"}));

    // Tapping "Completed" does nothing.
    clickVisible(cardOf("2"), "KotStageButton");
    settle();
    EXPECT_EQ(controller->kitchen().kots.value()[1].status, KotStatus::served);

    // A cancelled ticket: the box instead of a stage button, no cancel or remove buttons.
    controller->kitchen().kots = QList<RestaurantKOT>{delivery};
    // The cancelled ticket is shown only under its own status, so the filter has to move there
    // before its card can be found.
    view->selectStatus(KotStatus::cancelled);
    settle();
    QWidget *cancelled = cardOf("3");
    ASSERT_NE(cancelled, nullptr);
    EXPECT_EQ(textOf(cancelled, "KotCategory"), QStringLiteral("Delivery"));
    // A ticket without lines reads "0/0 Ready" and still gets a card.
    EXPECT_EQ(textOf(cancelled, "KotReadyChip"), QStringLiteral("0/0 Ready"));
    EXPECT_EQ(textOf(cancelled, "KotItemsHeader"), QStringLiteral("ITEMS (0)"));
    EXPECT_EQ(visibleChildren(cancelled, "KotCancelledBox").size(), 1);
    EXPECT_TRUE(visibleChildren(cancelled, "KotStageButton").isEmpty());
    EXPECT_TRUE(visibleChildren(cancelled, "KotCancelButton").isEmpty());
}

TEST_F(KotBoardTest, StageButtonAdvancesAtOnce)
{
    backend.on("PUT", "/api/v1/kots/1/status", FixtureReply::json(R"({"status": true})"));
    backend.on("GET", "/api/v1/orders", FixtureReply::json(R"({"status": false})"));
    controller->kitchen().kots = QList<RestaurantKOT>{ticket("1", "KOT #1", "ORD-1", KotStatus::newKot, "5")};
    open();
    ASSERT_TRUE(clickVisible(cardOf("1"), "KotStageButton"));
    // Read straight after the click, before events run again: the new stage is in the store before
    // the backend can have answered.
    EXPECT_EQ(controller->kitchen().kots.value().first().status, KotStatus::preparing);
    settle();
    EXPECT_EQ(textOf(cardOf("1"), "KotBadge"), QStringLiteral("In Kitchen"));
    EXPECT_EQ(textOf(cardOf("1"), "KotStageButton"), QStringLiteral("Food is Ready"));
    // The words come later than the change of stage, so they are awaited and not expected at once.
    ASSERT_TRUE(spinUntil([&] { return lastToastText() == QStringLiteral("KOT #1: Preparing"); }, 3000));
}

// What the board says as a card operation ends, in the words and kind of
// each end: the stage reached, the ticket cancelled, the line off, or the
// failure; a change the backend may have kept is said to be open, never
// refused; an answer after a sign-out says nothing.
TEST_F(KotBoardTest, CardOperationsSayWhatCameOfThemAsTheyEnd)
{
    backend.on("GET", "/api/v1/pos/orders", FixtureReply::json(R"({"status": true, "orders": []})"));
    backend.on("GET", "/api/v1/orders", FixtureReply::json(R"({"status": true, "orders": []})"));
    backend.on("GET", "/api/v1/pos/tables", FixtureReply::json(R"({"status": true, "tables": []})"));
    // How the backend ends an operation: it accepts, it refuses with 422, its reply is held until
    // the request times out, or its reply is held until the session has been reset.
    enum class End { taken, refused, late, signedOut };
    // One operation and its end. The last field is the ticket's status afterwards; the sign-out
    // row leaves the loop before that field is read, since its list must be empty.
    struct Row {
        const char *name;
        const char *button; // on the card; a removal confirms in its dialog, a cancel in its own
        QByteArray method;
        QString path;
        End end;
        QString words; // "" nothing said
        ToastKind kind;
        KotStatus after;
    };
    const QString open = QStringLiteral("The server did not confirm the KOT status change; it may have been saved. "
                                        "Pressing again sends the same change.");
    // A refusal and a timeout both leave the ticket at its earlier stage; only the words differ.
    // After a timeout the backend may have kept the change, so the message must not claim a
    // failure.
    const Row rows[] = {
        {"stage taken", "KotStageButton", "PUT", "/api/v1/kots/1/status", End::taken, "KOT #1: Preparing",
         ToastKind::success, KotStatus::preparing},
        {"stage refused", "KotStageButton", "PUT", "/api/v1/kots/1/status", End::refused,
         "Failed to update KOT status on server", ToastKind::error, KotStatus::newKot},
        {"stage left open", "KotStageButton", "PUT", "/api/v1/kots/1/status", End::late, open, ToastKind::error,
         KotStatus::newKot},
        {"cancel taken", "KotCancelButton", "POST", "/api/v1/kots/1/cancel", End::taken, "KOT #1 cancelled",
         ToastKind::info, KotStatus::cancelled},
        {"cancel refused", "KotCancelButton", "POST", "/api/v1/kots/1/cancel", End::refused,
         "Failed to cancel KOT on server", ToastKind::error, KotStatus::newKot},
        {"line off taken", "KotRemoveItemButton", "POST", "/api/v1/kots/items/11/cancel", End::taken,
         "Dal removed from KOT", ToastKind::info, KotStatus::newKot},
        {"line off refused", "KotRemoveItemButton", "POST", "/api/v1/kots/items/11/cancel", End::refused,
         "Failed to remove item from KOT on server", ToastKind::error, KotStatus::newKot},
        {"stage answered after a sign-out", "KotStageButton", "PUT", "/api/v1/kots/1/status", End::signedOut, "",
         ToastKind::other, KotStatus::newKot},
    };
    // Written with this-> because the text named open, a few lines up, hides the fixture's method
    // in this scope.
    this->open();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Waits until the traffic of the row before is over, so that a late answer cannot add a
        // notice to this one.
        ASSERT_TRUE(spinUntil([] { return networkIdle(); }));
        controller->session().userRoles = QStringList{QStringLiteral("Restaurant Admin")};
        // Dal has the line id 11, which is the number in the address of the line removal. Both
        // lines are put back for each row.
        controller->kitchen().kots = QList<RestaurantKOT>{ticket("1", "KOT #1", "ORD-1", KotStatus::newKot, "5",
                                                                 {line("Dal", 1, false, std::nullopt, 11), line("Roti", 2)})};
        ASSERT_TRUE(spinUntil([&] { return cardOf("1") != nullptr; }));
        // The checks below read the first notice in the history, so it has to belong to this row.
        notice::clearHistory();
        backend.on(row.method, row.path,
                   row.end == End::refused ? FixtureReply::json(R"({"status": false})", 422)
                                           : FixtureReply::json(R"({"status": true})"));
        // Two of the ends need a reply that is kept back. The hold is placed before the click, or
        // the answer could arrive ahead of it.
        std::optional<HeldReplies> held;
        if (row.end == End::late || row.end == End::signedOut)
            held.emplace(backend.hold(row.method, row.path));
        if (row.end == End::late)
            AppSettings::setRequestTimeoutsMs(30000, 300);

        ASSERT_TRUE(clickVisible(cardOf("1"), row.button));
        // Cancelling and removing ask first and send after the confirming button; a stage change
        // sends on the first click.
        if (QString::fromLatin1(row.button) == QStringLiteral("KotCancelButton"))
            ASSERT_TRUE(clickIn(openDialog("KotCancelDialog"), "CancelKotButton"));
        else if (QString::fromLatin1(row.button) == QStringLiteral("KotRemoveItemButton"))
            ASSERT_TRUE(clickIn(openDialog("KotRemoveItemDialog"), "RemoveButton"));

        if (row.end == End::signedOut) {
            // The request must be on its way before the state is reset, or the test would cover a
            // sign-out before the operation instead of during it.
            ASSERT_TRUE(held->waitForRequest());
            controller->resetScopedState();
            held->release();
            // Only when the released answer has been dealt with does an empty history prove
            // anything.
            ASSERT_TRUE(spinUntil([] { return networkIdle(); }));
            // The text after << is evaluated only when the check fails, that is when there is a
            // last notice to read.
            EXPECT_TRUE(notice::history().isEmpty()) << notice::last()->text.toStdString();
            EXPECT_TRUE(controller->kitchen().kots.value().isEmpty());
            continue;
        }
        ASSERT_TRUE(spinUntil([] { return !notice::history().isEmpty(); }));
        AppSettings::setRequestTimeoutsMs(30000, 60000);
        // The held reply is let go only after the notice has been seen, so in the timeout row it
        // cannot be the answer that produced the words.
        held.reset();
        EXPECT_EQ(notice::history().first().text, row.words);
        EXPECT_EQ(notice::history().first().kind, row.kind);
        const auto kots = controller->kitchen().kots.value();
        ASSERT_EQ(kots.size(), 1);
        EXPECT_EQ(kots.first().status, row.after);
        // One line is left only where a line removal was accepted. An accepted cancel changes the
        // status and keeps both lines, and the refused or open operations leave both as well.
        EXPECT_EQ(kots.first().items.size(), row.end == End::taken && row.method == "POST" && row.path.contains("items") ? 1 : 2);
    }
}

TEST_F(KotBoardTest, CancelRemoveAndNoteDialogs)
{
    backend.on("POST", "/api/v1/kots/7/cancel", FixtureReply::json(R"({"status": true})"));
    backend.on("PUT", "/api/v1/kots/7/cancel", FixtureReply::json(R"({"status": true})"));
    // Soup has a line id, Roti has none. The ticket also carries the order's numbers itself, so
    // the label can show "7 / 8" without an order in the store.
    auto kot = ticket("7", "KOT #7", "ORD-7", KotStatus::preparing, "2",
                      {line("Soup", 1, false, QStringLiteral("hot"), 71), line("Roti", 4)});
    kot.allKotNumbers = QStringLiteral("7 / 8");
    controller->kitchen().kots = QList<RestaurantKOT>{kot};
    open();
    EXPECT_EQ(textOf(cardOf("7"), "KotLabel"), QStringLiteral("KOT #7 / 8"));

    // Note: prefilled, saved trimmed, nothing sent.
    ASSERT_TRUE(clickVisible(cardOf("7"), "KotEditNoteButton", 0));
    auto *note = openDialog("KotNoteDialog");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(textOf(note, "DialogTitle"), QStringLiteral("Cooking Note: Soup"));
    auto *field = note->findChild<QPlainTextEdit *>("KotNoteField");
    grabToPng(view->window(), "kot_note_dialog");
    EXPECT_EQ(field->toPlainText(), QStringLiteral("hot"));
    EXPECT_EQ(field->placeholderText(), QStringLiteral("Add special cooking instructions..."));
    field->setPlainText(QStringLiteral("  no salt  "));
    // The count is taken before saving and compared afterwards: a cooking note is kept in the
    // store and sends no request.
    const int before = backend.requests().size();
    ASSERT_TRUE(clickIn(note, "SaveNoteButton"));
    settle();
    EXPECT_EQ(controller->kitchen().kots.value().first().items[0].note, QStringLiteral("no salt"));
    EXPECT_EQ(textsOf(cardOf("7"), "KotLineNote"), (QStringList{"no salt"}));
    EXPECT_EQ(backend.requests().size(), before);
    // An empty note hides the note line.
    clickVisible(cardOf("7"), "KotEditNoteButton", 0);
    // Three blanks are trimmed to nothing, and an empty note has no line on the card.
    openDialog("KotNoteDialog")->findChild<QPlainTextEdit *>("KotNoteField")->setPlainText("   ");
    clickIn(openDialog("KotNoteDialog"), "SaveNoteButton");
    settle();
    EXPECT_TRUE(textsOf(cardOf("7"), "KotLineNote").isEmpty());

    // Remove: "Keep" changes nothing; "Remove" drops the line.
    ASSERT_TRUE(clickVisible(cardOf("7"), "KotRemoveItemButton", 1));
    auto *remove = openDialog("KotRemoveItemDialog");
    ASSERT_NE(remove, nullptr);
    EXPECT_EQ(textOf(remove, "DialogTitle"), QStringLiteral("Remove Item?"));
    EXPECT_EQ(textOf(remove, "DialogText"), QStringLiteral("Remove 'Roti' from this KOT?"));
    clickIn(remove, "KeepButton");
    settle();
    EXPECT_EQ(controller->kitchen().kots.value().first().items.size(), 2);
    clickVisible(cardOf("7"), "KotRemoveItemButton", 1);
    clickIn(openDialog("KotRemoveItemDialog"), "RemoveButton");
    settle();
    // Roti has no line id, and this test sets no reply for a line removal. The line still goes,
    // and the notice names it.
    EXPECT_EQ(controller->kitchen().kots.value().first().items.size(), 1);
    EXPECT_EQ(lastToastText(), QStringLiteral("Roti removed from KOT"));

    // Cancel: titled with the stored number, not the label.
    ASSERT_TRUE(clickVisible(cardOf("7"), "KotCancelButton"));
    auto *cancel = openDialog("KotCancelDialog");
    ASSERT_NE(cancel, nullptr);
    grabToPng(view->window(), "kot_cancel_dialog");
    EXPECT_EQ(textOf(cancel, "DialogTitle"), QStringLiteral("Cancel KOT #7?"));
    EXPECT_EQ(textOf(cancel, "DialogText"), QStringLiteral("Are you sure you want to cancel this kitchen order? All "
                                                           "items will be removed from the kitchen queue."));
    ASSERT_TRUE(clickIn(cancel, "CancelKotButton"));
    // Read before events run: the ticket is cancelled in the store as soon as the dialog is
    // confirmed.
    EXPECT_EQ(controller->kitchen().kots.value().first().status, KotStatus::cancelled);
    settle();
    EXPECT_EQ(openDialog("KotCancelDialog"), nullptr);
    // The filter is still All Tickets, which leaves cancelled tickets out, so the card goes though
    // the ticket stays in the store.
    EXPECT_EQ(cardOf("7"), nullptr); // out of "All Tickets"
}

TEST_F(KotBoardTest, LabelFollowsTheOrderWhilePrintingUsesTheTicketsOwnNumber)
{
    RestaurantOrder order;
    order.id = "12";
    order.orderNumber = "ORD-12";
    order.allKotNumbers = QStringLiteral("12 / 13");
    order.note = QStringLiteral("Pack separately");
    controller->kitchen().orders = QList<RestaurantOrder>{order};
    // The menu says "Masala Dosa" and the ticket "masala dosa". The slip still gets the menu's id
    // m9, so dishes are matched by name whatever the case.
    RestaurantMenuItem menuDosa(QStringLiteral("m9"), QStringLiteral("Masala Dosa"), QStringLiteral("c1"), QString(),
                                120, FoodType::veg, QString());
    controller->pos().menuItems = QList<RestaurantMenuItem>{menuDosa};
    // The ticket's portion and options (objects or plain names) go to the slip.
    RestaurantKOTItem dosa = line("masala dosa", 2, false, QStringLiteral("crisp"));
    dosa.variationName = QStringLiteral("Large");
    // Three shapes of option: an object with a name, a plain text, and an object without a name.
    // The slip lists the first two and drops the third, which has nothing to print.
    dosa.modifiers = JsonValue(Json::parse(R"([{"id": 1, "name": "Extra chutney", "price": 10}, "Ghee roast", {"id": 2}])"));
    RestaurantKOT kot = ticket("12", "KOT #12", "ORD-12", KotStatus::newKot, "", {dosa, line("Mystery", 1)});
    kot.orderId = 12;
    controller->kitchen().kots = QList<RestaurantKOT>{kot};
    open();
    EXPECT_EQ(textOf(cardOf("12"), "KotLabel"), QStringLiteral("KOT #12 / 13"));

    ASSERT_TRUE(clickVisible(cardOf("12"), "KotPrintButton"));
    // The fixture collects print requests instead of opening a preview, so the request itself can
    // be checked here.
    ASSERT_EQ(receipts.size(), 1);
    const auto &request = receipts.first();
    EXPECT_TRUE(request.isKot);
    ASSERT_TRUE(request.order.has_value()); // the ticket's own record, not the POS's
    EXPECT_EQ(request.order->orderNumber, QStringLiteral("ORD-12"));
    // The card says "KOT #12 / 13", but the slip is for this one ticket and bears its own number.
    EXPECT_EQ(request.kotNumber, QStringLiteral("KOT #12"));
    ASSERT_TRUE(request.items.has_value());
    ASSERT_EQ(request.items->size(), 2);
    EXPECT_EQ(request.items->at(0).menuItem.id, QStringLiteral("m9"));
    EXPECT_EQ(request.items->at(0).quantity, 2);
    EXPECT_EQ(request.items->at(0).note, QStringLiteral("crisp"));
    ASSERT_TRUE(request.items->at(0).selectedVariation.has_value());
    EXPECT_EQ(request.items->at(0).selectedVariation->variationName, QStringLiteral("Large"));
    QStringList options;
    for (const auto &option : request.items->at(0).modifiers)
        options.append(option.name);
    EXPECT_EQ(options, (QStringList{"Extra chutney", "Ghee roast"}));
    // The order's note, from the order the ticket belongs to.
    EXPECT_EQ(request.order->note, QStringLiteral("Pack separately"));
    // A dish the menu does not know still has to print. An item is made up for it: the name serves
    // as id as well, the category is cat_main and the price 0.
    const auto &made = request.items->at(1).menuItem;
    EXPECT_EQ(made.id, QStringLiteral("Mystery"));
    EXPECT_EQ(made.name, QStringLiteral("Mystery"));
    EXPECT_EQ(made.category, QStringLiteral("cat_main"));
    EXPECT_EQ(made.price, 0.0);
    EXPECT_TRUE(request.items->at(1).modifiers.isEmpty());
    EXPECT_FALSE(request.items->at(1).selectedVariation.has_value());
}

TEST_F(KotBoardTest, DetailsDialogMarksLinesCookedAdvancesAndPrints)
{
    backend.on("PUT", "/api/v1/kots/9/status", FixtureReply::json(R"({"status": true})"));
    backend.on("PUT", "/api/v1/kots/8/status", FixtureReply::json(R"({"status": true})"));
    backend.on("GET", "/api/v1/orders", FixtureReply::json(R"({"status": false})"));
    // The three stages lead to three kinds of dialog: ticket 9 can be finished by ticks, ticket 8
    // can be advanced, and ticket 5 is served. Their places in this list are the indexes used
    // below.
    controller->kitchen().kots = QList<RestaurantKOT>{
        ticket("9", "KOT #9", "ORD-105", KotStatus::preparing, "T4",
               {line("Idli", 2, true), line("Vada", 1, false, QStringLiteral("well done")), line("Coffee", 1)}),
        ticket("8", "KOT #8", "ORD-8", KotStatus::newKot, ""),
        ticket("5", "KOT #5", "ORD-5", KotStatus::served, "")};
    open();

    ASSERT_TRUE(clickVisible(cardOf("9"), "KotRowButton"));
    auto *details = openDialog("KotDetailsDialog");
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(textOf(details, "KotDetailsOrder"), QStringLiteral("Order: ORD-105 • Created 07:45 PM"));
    grabToPng(view->window(), "kot_details_dialog");
    EXPECT_EQ(textOf(details, "KotDetailsTable"), QStringLiteral("T4"));
    EXPECT_EQ(textsOf(details, "KotDetailsNote"), (QStringList{"Special: well done"}));
    // The first name found is Idli, the line that is already cooked, so it is struck through.
    EXPECT_TRUE(details->findChild<QLabel *>("KotDetailsLineName")->font().strikeOut());
    auto checks = visibleChildren<QCheckBox>(details, "KotCookedCheck");
    ASSERT_EQ(checks.size(), 3);
    // Idli was ready, so this tick makes two of three and the ticket goes on preparing. The tick
    // also closes the dialog, which is why it is opened again for the last line.
    checks[1]->click(); // one of two uncooked lines: the stage stays
    settle();
    EXPECT_EQ(openDialog("KotDetailsDialog"), nullptr);
    EXPECT_EQ(textOf(cardOf("9"), "KotReadyChip"), QStringLiteral("2/3 Ready"));
    EXPECT_EQ(controller->kitchen().kots.value().first().status, KotStatus::preparing);

    clickVisible(cardOf("9"), "KotRowButton");
    visibleChildren<QCheckBox>(openDialog("KotDetailsDialog"), "KotCookedCheck")[2]->click(); // the last one
    settle();
    // With the third line cooked the ticket moves to ready by itself; no stage button was pressed.
    EXPECT_EQ(controller->kitchen().kots.value().first().status, KotStatus::ready);
    EXPECT_EQ(textOf(cardOf("9"), "KotReadyChip"), QStringLiteral("3/3 Ready"));
    EXPECT_EQ(textOf(cardOf("9"), "KotBadge"), QStringLiteral("Ready"));

    // Advance Stage: changed at once and closed; confirmed once the backend kept it.
    notice::clearHistory();
    clickVisible(cardOf("8"), "KotRowButton");
    details = openDialog("KotDetailsDialog");
    // Ticket 8 has no table, and the dialog then leaves the table field out instead of showing it
    // empty.
    EXPECT_TRUE(visibleChildren(details, "KotDetailsTable").isEmpty());
    ASSERT_TRUE(clickIn(details, "AdvanceStageButton"));
    // Index 1 is ticket 8. The store has the new stage before the backend has answered.
    EXPECT_EQ(controller->kitchen().kots.value()[1].status, KotStatus::preparing);
    settle();
    EXPECT_EQ(openDialog("KotDetailsDialog"), nullptr);
    ASSERT_TRUE(spinUntil([&] { return lastToastText() == QStringLiteral("KOT status advanced!"); }, 3000));
    EXPECT_EQ(notice::last()->kind, ToastKind::success);

    // Refused: put back, and only the controller's error shows.
    backend.on("PUT", "/api/v1/kots/8/status", FixtureReply::json(R"({"status": false})"));
    // Drops the "advanced" notice of the first press, or the loop below would find it and fail.
    notice::clearHistory();
    clickVisible(cardOf("8"), "KotRowButton");
    ASSERT_TRUE(clickIn(openDialog("KotDetailsDialog"), "AdvanceStageButton"));
    ASSERT_TRUE(spinUntil([&] { return lastToastText() == QStringLiteral("Failed to update KOT status on server"); }, 3000));
    settle();
    // The ticket was preparing before this press and is preparing again after the refusal, so the
    // step forward was undone.
    EXPECT_EQ(controller->kitchen().kots.value()[1].status, KotStatus::preparing);
    for (const auto &toast : notice::history())
        EXPECT_NE(toast.text, QStringLiteral("KOT status advanced!"));

    // A served ticket: no Advance Stage; Print KOT Slip closes and opens the preview.
    clickVisible(cardOf("5"), "KotRowButton");
    details = openDialog("KotDetailsDialog");
    ASSERT_NE(details, nullptr);
    // The button is not merely hidden: no widget of that name exists in the dialog of a served
    // ticket.
    EXPECT_EQ(details->findChild<QPushButton *>("AdvanceStageButton"), nullptr);
    EXPECT_EQ(visibleChildren<QCheckBox>(details, "KotCookedCheck").size(), 1);
    ASSERT_TRUE(clickIn(details, "PrintKotSlipButton"));
    settle();
    EXPECT_EQ(openDialog("KotDetailsDialog"), nullptr);
    ASSERT_EQ(receipts.size(), 1);
    EXPECT_EQ(receipts.first().kotNumber, QStringLiteral("KOT #5"));
}

// Without the right to change orders the details change nothing: a tick is
// refused over the dialog and put back, Advance Stage is refused, the dialog
// stays open; its cross closes it unchanged.
TEST_F(KotBoardTest, DetailsDialogChangesNothingWithoutTheOrderRight)
{
    QList<QPair<QWidget *, QString>> refusals;
    // Takes the presenter away when the test ends, also when an ASSERT leaves early. It is
    // declared after the list, so it is destroyed first, and the presenter cannot outlive the list
    // it writes to by reference.
    struct PresenterReset {
        ~PresenterReset() { setPermissionDeniedPresenter({}); }
    } presenterReset;
    setPermissionDeniedPresenter(
        [&refusals](QWidget *context, const QString &permission) { refusals.append({context, permission}); });
    // The role alone does not bring the right to change orders, and the list of extra permissions
    // is empty.
    controller->session().userRoles = QStringList{QStringLiteral("Waiter")};
    controller->session().userPermissions = QStringList{};
    controller->kitchen().kots = QList<RestaurantKOT>{
        ticket("9", "KOT #9", "ORD-105", KotStatus::preparing, "T4", {line("Idli"), line("Vada")})};
    open();
    // Counted after opening, so the board's own first requests are not taken for a change sent
    // from the dialog.
    const int requestsBefore = int(backend.requests().size());

    ASSERT_TRUE(clickVisible(cardOf("9"), "KotRowButton"));
    auto *details = openDialog("KotDetailsDialog");
    ASSERT_NE(details, nullptr);
    auto checks = visibleChildren<QCheckBox>(details, "KotCookedCheck");
    ASSERT_EQ(checks.size(), 2);
    checks[0]->click();
    settle();
    ASSERT_EQ(refusals.size(), 1);
    // The refusal is given the dialog as its context, not the board behind it, so that it can
    // appear on top.
    EXPECT_EQ(refusals[0].first, details);
    // The click itself had already set the tick; it has to be taken back, or the dialog would show
    // a line as cooked that the store holds as uncooked.
    EXPECT_FALSE(checks[0]->isChecked());
    EXPECT_EQ(openDialog("KotDetailsDialog"), details);

    ASSERT_TRUE(clickIn(details, "AdvanceStageButton"));
    settle();
    ASSERT_EQ(refusals.size(), 2);
    EXPECT_EQ(refusals[1].first, details);
    EXPECT_EQ(openDialog("KotDetailsDialog"), details);
    // Ticket and line are as they were: neither the refused tick nor the refused button reached
    // the store.
    EXPECT_EQ(controller->kitchen().kots.value().first().status, KotStatus::preparing);
    EXPECT_FALSE(controller->kitchen().kots.value().first().items[0].isReady);

    auto *cross = details->findChild<QAbstractButton *>("KotDetailsClose");
    ASSERT_NE(cross, nullptr);
    cross->click();
    settle();
    EXPECT_EQ(openDialog("KotDetailsDialog"), nullptr);
    EXPECT_EQ(int(backend.requests().size()), requestsBefore);
    EXPECT_TRUE(receipts.isEmpty());
}

// Fourteen lines are more than the 260 pixels the list may take. The list scrolls inside that
// height, and the buttons outside it stay in view.
TEST_F(KotBoardTest, LongTicketScrollsInsideTheDetails)
{
    QList<RestaurantKOTItem> many;
    for (int i = 0; i < 14; ++i)
        many << line(QStringLiteral("Item %1").arg(i));
    controller->kitchen().kots = QList<RestaurantKOT>{ticket("1", "KOT #1", "ORD-1", KotStatus::newKot, "", many)};
    open();
    clickVisible(cardOf("1"), "KotRowButton");
    auto *details = openDialog("KotDetailsDialog");
    ASSERT_NE(details, nullptr);
    settle();
    auto *scroll = details->findChild<QScrollArea *>("KotDetailsLines");
    EXPECT_EQ(scroll->height(), 260);
    EXPECT_GT(scroll->widget()->height(), 260);
    EXPECT_TRUE(details->findChild<QPushButton *>("AdvanceStageButton")->isVisible());
}

TEST_F(KotBoardTest, GridColumnsByWidth)
{
    struct Row {
        double width;
        int columns;
        double cardWidth;
    };
    // Each limit is tested on both sides: four columns from 1350, three from 980, two from 640,
    // else one. The gap is 14: at 1350 it is (1350 - 3 x 14) / 4 = 327, at 979 it is (979 - 14) /
    // 2 = 482.5.
    for (const Row row : {Row{1350, 4, 327}, Row{1349, 3, 440.3333333}, Row{980, 3, 317.3333333},
                          Row{979, 2, 482.5}, Row{640, 2, 313}, Row{639, 1, 639}}) {
        const auto c = RestaurantKotView::gridColumns(row.width);
        EXPECT_EQ(c.count, row.columns) << row.width;
        EXPECT_NEAR(c.cardWidth, row.cardWidth, 0.001) << row.width;
    }
    QList<RestaurantKOT> list;
    for (int i = 1; i <= 5; ++i)
        list << ticket(QString::number(i), QStringLiteral("KOT #%1").arg(i), QStringLiteral("ORD-%1").arg(i),
                       KotStatus::newKot);
    // Long names and notes wrap: the card grows to hold them.
    list[2].items = {line("Paneer Butter Masala with extra gravy and two butter naan", 12, false,
                          QStringLiteral("Less spicy please, no onion, no garlic, serve it hot")),
                     line("Tea", 2), line("Masala Dosa with sambar and three chutneys", 1)};
    controller->kitchen().kots = list;
    open(1350);
    auto cards = visibleChildren(view, "KotTicketCard");
    ASSERT_EQ(cards.size(), 5);
    EXPECT_EQ(cards[0]->width(), 327);
    // The first and fourth cards share a row at four columns, and the fifth starts the next one.
    EXPECT_EQ(cards[3]->y(), cards[0]->y());
    EXPECT_GT(cards[4]->y(), cards[0]->y());
    // Every card is given the height its content asks for: nothing cut, no gap.
    auto heightsFit = [&] {
        for (auto *card : cards)
            EXPECT_EQ(card->height(), card->heightForWidth(card->width())) << card->property("kotId").toString().toStdString();
    };
    heightsFit();
    // Both cards stand in the first row, yet the one with long texts is taller: a row does not
    // stretch its cards to one height.
    EXPECT_GT(cards[2]->height(), cards[0]->height());
    grabToPng(view, "kot_board_1350");
    view->resize(600, 900);
    settle();
    // At 600 there is one column, so a card takes the whole width and the second card starts at
    // the left edge too.
    EXPECT_EQ(cards[0]->width(), 600);
    EXPECT_EQ(cards[1]->x(), 0);
    heightsFit();
    grabToPng(view, "kot_board_600");
}

// The filter chips keep to their own part of the row at every width the
// board is shown at (1024 px with the sidebar open is the narrowest): none
// reaches under the 210 x 38 search box, and a row cut at its right end
// shows the scroll area's sign there.
TEST_F(KotBoardTest, FilterRowStaysClearOfTheSearchBox)
{
    QList<RestaurantKOT> list;
    // The remainder of i by 5 runs 1, 2, 3, 4, 0, 1 and so hits all five status values. With All
    // Tickets that makes the six chips expected below.
    for (int i = 1; i <= 6; ++i)
        list << ticket(QString::number(i), QStringLiteral("KOT #%1").arg(i), QStringLiteral("ORD-%1").arg(i),
                       KotStatus(i % 5)); // every tab shows, Cancelled included
    controller->kitchen().kots = list;
    Theme::applyApplicationTheme(qApp);
    // Board widths of 786, 948 and 1128 pixels: the window's width less what stands beside the
    // board.
    for (const int width : {1024 - 238, 1024 - 76, 1366 - 238}) {
        SCOPED_TRACE(width);
        open(width);
        auto *box = view->findChild<QWidget *>(QStringLiteral("KotSearchBox"));
        auto *scroll = view->findChild<QScrollArea *>(QStringLiteral("KotTabsScroll"));
        ASSERT_TRUE(box && scroll);
        EXPECT_EQ(box->size(), QSize(210, 38));
        // Both rectangles are mapped into the view's coordinates, since they come from different
        // parents and could not be compared otherwise.
        const QRect boxRect(box->mapTo(view, QPoint(0, 0)), box->size());
        const QRect viewRect(scroll->viewport()->mapTo(view, QPoint(0, 0)), scroll->viewport()->size());
        EXPECT_FALSE(viewRect.intersects(boxRect));
        bool cut = false;
        const auto tabs = visibleChildren(view, "KotTab");
        ASSERT_EQ(tabs.size(), 6);
        for (auto *chip : tabs) {
            // What of the chip is drawn: its part inside the row's view.
            const QRect shown = QRect(chip->mapTo(view, QPoint(0, 0)), chip->size()).intersected(viewRect);
            EXPECT_FALSE(shown.intersects(boxRect)) << chip->property("tabLabel").toString().toStdString();
            // A chip counts as cut when less than its full width lies inside the scroll area; one
            // scrolled out altogether has a width of 0 here and counts too.
            cut = cut || shown.width() < chip->width();
        }
        auto *hint = ui::ScrollHint::of(scroll);
        ASSERT_TRUE(hint);
        // Checked in both directions: the sign must be there when a chip is cut and must be absent
        // when the whole row fits.
        EXPECT_EQ(bool(hint->edges() & Qt::RightEdge), cut);
        grabToPng(view, QStringLiteral("kot_board_filters_%1").arg(width));
        delete view;
    }
}

TEST_F(KotBoardTest, PrintOpensTheKotPreviewAndThePicturesResolve)
{
    LiveBillingBridge::setReceiptOpener({});
    // A takeaway ticket of order 34 (3 guests) while the POS is dine-in at T3 for 4.
    RestaurantKOT takeaway = ticket("3", "KOT #3", "ORD-3", KotStatus::newKot, "", {line("Tea", 2)});
    takeaway.orderType = OrderType::takeaway;
    takeaway.orderId = 34;
    controller->kitchen().kots = QList<RestaurantKOT>{takeaway};
    RestaurantOrder ofTicket;
    ofTicket.id = "34";
    ofTicket.orderNumber = "ORD-3";
    ofTicket.numberOfPax = 3;
    controller->kitchen().orders = QList<RestaurantOrder>{ofTicket};
    // Gives the POS values that differ from the ticket's in type, table and guests. Any of them on
    // the slip would show that it was filled from the wrong place.
    controller->pos().orderType = OrderType::dineIn;
    RestaurantTable t3;
    t3.id = "3";
    t3.tableCode = "T3";
    controller->pos().selectedTable = t3;
    controller->pos().paxCount = 4;
    open();
    // Only asks whether the pictures the board uses can be found, as a wrong path would not show
    // up in the text checks.
    for (const char *picture : {"assets/business_tools/chef.png", "assets/business_tools/cooking1.png",
                                "assets/business_tools/no_order.png"})
        EXPECT_TRUE(AppAssets::exists(QString::fromLatin1(picture))) << picture;
    ASSERT_TRUE(clickVisible(cardOf("3"), "KotPrintButton"));
    settle();
    auto *preview = ReceiptPreviewDialog::current();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isKot());
    EXPECT_EQ(preview->fields().kotNumber, QStringLiteral("KOT #3"));
    // The slip is the ticket's, not the POS's.
    const QStringList shown = preview->shownTexts();
    EXPECT_TRUE(shown.contains(QStringLiteral("KOT #3                  Takeaway"))) << shown.join('\n').toStdString();
    // Order 34 has 3 guests and the POS has 4, yet neither number is printed on a takeaway slip.
    EXPECT_TRUE(shown.contains(QStringLiteral("Type: Takeaway"))); // no guest count away from a table
    // This is the ticket's fixed creation time, not the time of printing, which would change from
    // run to run.
    EXPECT_TRUE(shown.contains(QStringLiteral("Date: 05/03/2026     Time: 19:45")));
    ASSERT_TRUE(preview->fields().items.has_value());
    EXPECT_EQ(preview->fields().items->first().quantity, 2);
    // Closes the preview before the test ends, so that the dialog does not stay open into the
    // teardown.
    preview->done(QDialog::Rejected);
    settle();
}

} // namespace
} // namespace dinevo::test
