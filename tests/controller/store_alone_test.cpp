// The stores that are handed what they use, each built alone: from a store
// context over the fixture backend's client and the sibling stores it reads,
// with no terminal registered around it. Its load sends its request and keeps
// the reply; a reply that arrives after the context started a new session
// changes nothing (so the store checks its replies against the context it was
// handed, not against a controller it found somewhere).

#include "restaurant/controllers/store_context.h"
#include "restaurant/controllers/store_event.h"
#include "restaurant/controllers/stores/floor_store.h"
#include "restaurant/controllers/stores/pos_submit_answer.h"
#include "restaurant/controllers/stores/kitchen_store.h"
#include "restaurant/controllers/stores/menu_store.h"
#include "restaurant/controllers/stores/money_store.h"
#include "restaurant/controllers/stores/navigation_store.h"
#include "restaurant/controllers/stores/outlet_store.h"
#include "restaurant/controllers/stores/people_store.h"
#include "restaurant/controllers/stores/pos_store.h"
#include "restaurant/controllers/stores/reports_store.h"
#include "restaurant/controllers/stores/session_store.h"
#include "restaurant/services/restaurant_api_service.h"
#include "restaurant/services/secure_credential_store.h"

#include "platform/app_settings.h"
#include "platform/get.h"
#include "platform/notices.h"

#include "support/await.h"
#include "support/fixture_backend.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace dinevo::test {
namespace {

// The sibling stores a row may read.
struct Siblings {
    SessionStore &session;
    PosStore &pos;
};

// One store built alone: its load, its reset (what the composition root runs
// with a new session) and whether it holds what the scripted reply carries;
// for a row with a write, the change it sends once its load is kept and
// whether its own state then holds what the backend answered.
struct Alone {
    std::shared_ptr<void> store;
    std::function<QCoro::Task<void>()> load;
    std::function<void()> reset;
    std::function<bool()> holdsTheReply;
    std::function<QCoro::Task<void>()> write{};
    std::function<bool()> holdsTheWrite{};
};

// The write's request and the backend's answer to it.
struct WriteScript {
    const char *method;
    const char *path;
    const char *reply;
};

struct StoreRow {
    const char *name;
    const char *path; // the load's GET
    const char *reply;
    std::function<Alone(const StoreContext &, const Siblings &)> build;
    std::optional<WriteScript> write{};
};

template <class T> QCoro::Task<void> finished(QCoro::Task<T> task)
{
    co_await std::move(task);
}

// The POS and the one sibling it reads.
struct PosAlone {
    explicit PosAlone(const StoreContext &context) : outlet(context), pos(context, outlet) {}
    OutletStore outlet;
    PosStore pos;
};

const std::vector<StoreRow> &storeRows()
{
    static const std::vector<StoreRow> rows = {
        {"reports", "/api/v1/reports/sales", R"({"success": true, "data": {"total_sales": 1500.5}})",
         [](const StoreContext &context, const Siblings &) {
             auto reports = std::make_shared<ReportsStore>(context);
             return Alone{
                 .store = reports,
                 .load = [reports] { return finished(reports->fetchSalesReportApi({.startDate = QStringLiteral("2024-03-01")})); },
                 .reset = [reports] { reports->reset(); },
                 .holdsTheReply = [reports] {
                     return reports->salesReport.value().value(QStringLiteral("total_sales")).toDouble() == 1500.5;
                 }};
         }},
        // The dues of another branch than the session's are dropped: the
        // money store reads the branch from its session sibling.
        {"money", "/api/v1/payments/due",
         R"({"success": true, "data": [{"order_id": 1, "restaurant_id": 7}, {"order_id": 2, "restaurant_id": 3}]})",
         [](const StoreContext &context, const Siblings &siblings) {
             auto money = std::make_shared<MoneyStore>(context, siblings.session);
             return Alone{.store = money,
                          .load = [money] { return finished(money->fetchDuePaymentsApi()); },
                          .reset = [money] { money->reset(); },
                          .holdsTheReply = [money] {
                              const auto dues = money->duePayments.value();
                              return dues.size() == 1 && dues.first().orderId == QLatin1String("1");
                          }};
         }},
        // The staff list's roles are announced, for the session store to learn.
        {"people", "/api/v1/staff",
         R"({"roles": [{"name": "branch_head", "display_name": "Branch Head"}], "data": [{"id": 1, "name": "Asha"}]})",
         [](const StoreContext &context, const Siblings &siblings) {
             auto people = std::make_shared<PeopleStore>(context, siblings.session);
             auto announced = std::make_shared<QList<StaffRole>>();
             people->staffRolesRead.answer([announced](const QList<StaffRole> &roles) { *announced = roles; });
             return Alone{.store = people,
                          .load = [people] { return finished(people->fetchStaffApi()); },
                          .reset = [people, announced] {
                              people->reset();
                              announced->clear();
                          },
                          .holdsTheReply = [people, announced] {
                              const auto staff = people->staff.value();
                              return staff.size() == 1 && staff.first().name == QLatin1String("Asha")
                                  && announced->size() == 1 && announced->first().name == QLatin1String("branch_head")
                                  && announced->first().displayName == QLatin1String("Branch Head");
                          }};
         }},
        // The tickets of one order join into one card; the POS sibling tells
        // which orders this terminal settled (none here).
        {"kitchen", "/api/v1/kots",
         R"({"status": true, "kots": [{"id": 5, "order_id": 41, "kot_number": "5", "status": "pending", "items": []},
                      {"id": 6, "order_id": 41, "kot_number": "6", "status": "pending", "items": []}]})",
         [](const StoreContext &context, const Siblings &siblings) {
             auto kitchen = std::make_shared<KitchenStore>(context, siblings.pos);
             return Alone{.store = kitchen,
                          .load = [kitchen] { return finished(kitchen->fetchKots()); },
                          .reset = [kitchen] { kitchen->reset(); },
                          .holdsTheReply = [kitchen] {
                              const auto cards = kitchen->kots.value();
                              return cards.size() == 1 && cards.first().kotIds == QList<qint64>{5, 6};
                          }};
         }},
        // The POS tables make the floor's tables and areas; the POS lists
        // them when it answers the announcement.
        {"floor", "/api/v1/pos/tables",
         R"({"status": true, "tables": [{"id": 11, "table_code": "T1", "area_name": "Hall", "seating_capacity": 2},
                                        {"id": 12, "table_code": "T2", "area_name": "Hall", "seating_capacity": 6}]})",
         [](const StoreContext &context, const Siblings &siblings) {
             auto floor = std::make_shared<FloorStore>(context, siblings.pos);
             auto announced = std::make_shared<QList<PosTable>>();
             floor->posTablesLoaded.answer([announced](const QList<PosTable> &tables) { *announced = tables; });
             return Alone{.store = floor,
                          .load = [floor] { return finished(floor->fetchPosTables()); },
                          .reset = [floor, announced] {
                              floor->reset();
                              announced->clear();
                          },
                          .holdsTheReply = [floor, announced] {
                              const auto tables = floor->tables.value();
                              const auto areas = floor->areas.value();
                              return tables.size() == 2 && tables.first().tableCode == QLatin1String("T1")
                                  && areas.size() == 1 && areas.first().totalCapacity == 8 && announced->size() == 2;
                          }};
         }},
        // The running orders, one per order, are announced for the kitchen's
        // order list; the cart in hand is not the store's to drop.
        {"pos", "/api/v1/pos/orders",
         R"({"status": true, "orders": [{"id": 7, "order_number": "ORD-0007", "status": "kot", "items": []},
                                        {"id": 7, "order_number": "ORD-0007", "status": "kot", "items": []}]})",
         [](const StoreContext &context, const Siblings &) {
             auto alone = std::make_shared<PosAlone>(context);
             auto announced = std::make_shared<QList<RestaurantOrder>>();
             alone->pos.runningOrdersLoaded.answer(
                 [announced](const QList<RestaurantOrder> &running) { *announced = running; });
             return Alone{.store = alone,
                          .load = [alone] { return finished(alone->pos.fetchOngoingOrdersApi()); },
                          .reset = [alone, announced] {
                              alone->pos.reset();
                              announced->clear();
                          },
                          .holdsTheReply = [alone, announced] {
                              const auto running = alone->pos.ongoingPosOrders.value();
                              return running.size() == 1 && running.first().id == QLatin1String("7")
                                  && announced->size() == 1 && !alone->pos.isOngoingLoading.value();
                          }};
         }},
        // The taxes are announced, for a POS without taxes to start from;
        // a deleted tax leaves the store's own records.
        {"outlet", "/api/v1/taxes",
         R"({"status": true, "taxes": [{"id": 5, "tax_name": "GST", "tax_percent": 5}, {"id": 6, "tax_name": "Cess", "tax_percent": 1}]})",
         [](const StoreContext &context, const Siblings &) {
             auto outlet = std::make_shared<OutletStore>(context);
             auto announced = std::make_shared<QList<RestaurantTaxRecord>>();
             outlet->taxesLoaded.answer([announced](const QList<RestaurantTaxRecord> &taxes) { *announced = taxes; });
             return Alone{.store = outlet,
                          .load = [outlet] { return finished(outlet->fetchTaxesApi()); },
                          .reset = [outlet, announced] {
                              outlet->reset();
                              announced->clear();
                          },
                          .holdsTheReply = [outlet, announced] {
                              const auto taxes = outlet->taxRecords.value();
                              return taxes.size() == 2 && taxes.first().taxName == QLatin1String("GST")
                                  && announced->size() == 2;
                          },
                          .write = [outlet] { return finished(outlet->deleteTaxApi(5)); },
                          .holdsTheWrite = [outlet] {
                              const auto taxes = outlet->taxRecords.value();
                              return taxes.size() == 1 && taxes.first().id == 6;
                          }};
         },
         WriteScript{"DELETE", "/api/v1/taxes/5", R"({"status": true, "message": "Tax deleted"})"}},
        // The item categories as read; a new menu joins the store's own menus
        // and is announced for the POS to list.
        {"menu", "/api/v1/item-categories", R"({"status": true, "data": [{"id": 3, "category_name": "Starters"}]})",
         [](const StoreContext &context, const Siblings &siblings) {
             auto menu = std::make_shared<MenuStore>(context, siblings.pos);
             auto announced = std::make_shared<QList<PosMenu>>();
             menu->menuCreated.answer([announced](const PosMenu &created) { announced->append(created); });
             return Alone{.store = menu,
                          .load = [menu] { return finished(menu->fetchItemCategoriesApi()); },
                          .reset = [menu, announced] {
                              menu->reset();
                              announced->clear();
                          },
                          .holdsTheReply = [menu] {
                              const auto categories = menu->itemCategories.value();
                              return categories.size() == 1 && categories.first().name == QLatin1String("Starters");
                          },
                          .write = [menu] {
                              return finished(menu->createMenuApi(QStringLiteral("Lunch"), QStringLiteral("12 - 3 PM")));
                          },
                          .holdsTheWrite = [menu, announced] {
                              const auto menus = menu->customMenus.value();
                              return menus.size() == 1 && menus.first().id == QLatin1String("9")
                                  && announced->size() == 1 && announced->first().id == 9
                                  && announced->first().menuName == QLatin1String("Lunch");
                          }};
         },
         WriteScript{"POST", "/api/v1/menus", R"({"status": true, "menu": {"id": 9}})"}},
        // The branches as read, the one the backend marks current made the
        // session's (and the client's).
        {"session", "/api/v1/branches",
         R"({"status": true, "branches": [{"id": 4, "name": "MG Road"}, {"id": 5, "name": "HSR", "is_current_active": true}]})",
         [](const StoreContext &context, const Siblings &) {
             auto session = std::make_shared<SessionStore>(context);
             return Alone{.store = session,
                          .load = [session] { return finished(session->fetchBranchesApi()); },
                          .reset = [session] { session->reset(); },
                          .holdsTheReply = [session] {
                              const auto active = session->activeBranch.value();
                              return session->branches.value().size() == 2 && active && active->id == 5
                                  && session->activeBranchName.value() == QLatin1String("HSR");
                          }};
         }},
    };
    return rows;
}

std::vector<StoreRow> rowsWithAWrite()
{
    std::vector<StoreRow> writing;
    for (const StoreRow &row : storeRows())
        if (row.write)
            writing.push_back(row);
    return writing;
}

// No terminal registered, the fixture backend's client in the locator, and
// the siblings the rows read built alone as well, from a context of their own.
class AloneStores {
protected:
    void setUpAlone()
    {
        Get::reset();
        AppSettings::setBackendBaseUrl(backend.baseUrl());
        Get::put<RestaurantApiService>(
            std::make_shared<RestaurantApiService>(std::make_shared<MemoryCredentialStore>()));
        notice::clearHistory();
        RestaurantBranchInfo branch;
        branch.id = 7;
        siblingSession.activeBranch = branch;
    }
    void tearDownAlone()
    {
        settle();
        Get::reset();
        AppSettings::reset();
    }
    Siblings siblings() { return {.session = siblingSession, .pos = siblingPos.pos}; }

    FixtureBackend backend;
    StoreContext siblingContext;
    SessionStore siblingSession{siblingContext};
    PosAlone siblingPos{siblingContext};
};

class StoreAloneTest : public ::testing::TestWithParam<StoreRow>, protected AloneStores {
protected:
    void SetUp() override { setUpAlone(); }
    void TearDown() override { tearDownAlone(); }
};

TEST_P(StoreAloneTest, BuildsFromItsContextAndSiblingsAndKeepsOnlyItsSessionsReplies)
{
    const StoreRow &row = GetParam();
    StoreContext context;
    const Alone alone = row.build(context, siblings());
    backend.on("GET", QString::fromLatin1(row.path), FixtureReply::json(row.reply));

    // Asked in one session, answered in the next: dropped.
    auto held = backend.holdNext("GET", QString::fromLatin1(row.path));
    auto early = alone.load();
    ASSERT_TRUE(held.waitForRequest());
    context.startNewSession();
    alone.reset();
    held.release();
    await(std::move(early));
    EXPECT_FALSE(alone.holdsTheReply());

    // Asked and answered in the same session: kept.
    await(alone.load());
    EXPECT_TRUE(alone.holdsTheReply());
    EXPECT_EQ(backend.count("GET", QString::fromLatin1(row.path)), 2);
    EXPECT_TRUE(notice::history().isEmpty());
}

// The store's change goes out through the context it was handed, once, and
// what the backend answered lands in the store's own state.
class StoreWriteAloneTest : public StoreAloneTest {};

TEST_P(StoreWriteAloneTest, SendsItsChangeThroughItsContextAndKeepsTheAnswer)
{
    const StoreRow &row = GetParam();
    StoreContext context;
    const Alone alone = row.build(context, siblings());
    const WriteScript &write = *row.write;
    backend.on("GET", QString::fromLatin1(row.path), FixtureReply::json(row.reply));
    backend.on(write.method, QString::fromLatin1(write.path), FixtureReply::json(write.reply));
    await(alone.load());
    ASSERT_TRUE(alone.holdsTheReply());
    EXPECT_FALSE(alone.holdsTheWrite());

    await(alone.write());
    EXPECT_TRUE(alone.holdsTheWrite());
    EXPECT_EQ(backend.count(write.method, QString::fromLatin1(write.path)), 1);
}

class KitchenAloneTest : public ::testing::Test, protected AloneStores {
protected:
    void SetUp() override
    {
        setUpAlone();
        backend.on("GET", "/api/v1/kots",
                   FixtureReply::json(R"({"status": true, "kots": [{"id": 9, "order_id": 41, "kot_number": "9", "status": "pending", "items": []}]})"));
        backend.on("GET", "/api/v1/dashboard",
                   FixtureReply::json(R"({"status": true, "today_orders_list": [{"id": 41, "order_number": "41"}]})"));
        backend.on("GET", "/api/v1/orders", FixtureReply::json(R"({"status": true, "orders": [{"id": 41, "order_number": "41"}]})"));
    }
    void TearDown() override { tearDownAlone(); }

    QStringList requestsSent() const
    {
        QStringList sent;
        for (const auto &request : backend.requests())
            sent.append(QString::fromLatin1(request.method) + QLatin1Char(' ') + request.path);
        return sent;
    }
};

// "Order placed", with the backend's id and number of an order that went to
// the kitchen: the kitchen alone reads its KOT board (the answer waits for
// it), then its dashboard and its orders, and sends nothing else.
TEST_F(KitchenAloneTest, OrderPlacedWithAKotReadsTheBoardThenTheOrdersAndNothingElse)
{
    StoreContext context;
    KitchenStore kitchen(context, siblingPos.pos);

    await(kitchen.takePlacedOrder({.orderId = 41, .orderNumber = QStringLiteral("41"), .kotSent = true}));
    ASSERT_EQ(kitchen.kots.value().size(), 1);
    EXPECT_EQ(kitchen.kots.value().first().orderId, 41);

    settle();
    EXPECT_EQ(requestsSent(),
              QStringList({QStringLiteral("GET /api/v1/kots"), QStringLiteral("GET /api/v1/dashboard"),
                           QStringLiteral("GET /api/v1/orders")}));
    ASSERT_EQ(kitchen.orders.value().size(), 1);
    EXPECT_EQ(kitchen.orders.value().first().id, QStringLiteral("41"));
    EXPECT_TRUE(notice::history().isEmpty());
}

// The POS built alone with the one sibling it reads, and the kitchen built
// on it, joined as the composition root joins them: a KOT the backend took
// is announced as placed, and the kitchen answers by reading its KOT board
// (the order's answer waits for it), then its dashboard and its orders. The
// POS itself sends the order and reads its next order number, nothing else,
// and writes nothing of the kitchen's.
TEST_F(KitchenAloneTest, AKotPlacedByThePosAloneHasTheKitchenReadItsBoardThenItsOrdersAndNothingElse)
{
    StoreContext context;
    PosAlone alone(context);
    PosStore &pos = alone.pos;
    KitchenStore kitchen(context, pos);
    QList<OrderPlaced> placed;
    pos.orderPlaced.answer([&placed, &kitchen](const OrderPlaced &order) {
        placed.append(order);
        return kitchen.takePlacedOrder(order);
    });
    backend.on("POST", "/api/v1/pos/orders",
               FixtureReply::json(R"({"status": true, "order": {"id": 41, "order_number": "41"}})"));
    RestaurantMenuItem dish;
    dish.id = QStringLiteral("5");
    dish.name = QStringLiteral("Paneer Tikka");
    dish.price = 180;
    pos.setOrderType(OrderType::takeaway);
    pos.addToCart(dish);
    auto orders = backend.holdNext("GET", "/api/v1/orders");

    const auto answer = await(pos.submitPosOrderApi({QStringLiteral("kot")})).reply;
    ASSERT_TRUE(answer.has_value());
    ASSERT_EQ(placed.size(), 1);
    EXPECT_EQ(placed.first().orderId, std::optional<qint64>(41));
    EXPECT_TRUE(placed.first().kotSent);
    // The answer came after the board was read, before the orders were.
    ASSERT_EQ(kitchen.kots.value().size(), 1);
    EXPECT_EQ(kitchen.kots.value().first().orderId, 41);
    EXPECT_TRUE(kitchen.orders.value().isEmpty());
    EXPECT_TRUE(pos.cartItems.value().isEmpty());

    ASSERT_TRUE(orders.waitForRequest());
    orders.release();
    ASSERT_EVENTUALLY(!kitchen.orders.value().isEmpty());
    settle();
    // The order, then the board (awaited), then the reads started together.
    const QStringList sent = requestsSent();
    ASSERT_GE(sent.size(), 2) << sent.join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(sent.mid(0, 2), QStringList({QStringLiteral("POST /api/v1/pos/orders"), QStringLiteral("GET /api/v1/kots")}))
        << sent.join(QStringLiteral(", ")).toStdString();
    QStringList after = sent.mid(2);
    after.sort();
    EXPECT_EQ(after, QStringList({QStringLiteral("GET /api/v1/dashboard"), QStringLiteral("GET /api/v1/orders"),
                                  QStringLiteral("GET /api/v1/pos/order-number")}))
        << sent.join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(kitchen.orders.value().first().id, QStringLiteral("41"));
}

// A bill without payment and without a KOT: the order's card leaves the
// board and the listed order is served at once, before the reloads answer;
// the board is not asked for.
TEST_F(KitchenAloneTest, OrderBilledWithoutKotDropsItsCardAndServesItWithoutAskingForTheBoard)
{
    StoreContext context;
    KitchenStore kitchen(context, siblingPos.pos);
    RestaurantKOT card;
    card.id = QStringLiteral("9");
    card.orderId = 41;
    RestaurantKOT other;
    other.id = QStringLiteral("10");
    other.orderId = 52;
    kitchen.kots = QList<RestaurantKOT>{card, other};
    RestaurantOrder listed;
    listed.id = QStringLiteral("41");
    listed.status = OrderStatus::inKitchen;
    kitchen.orders = QList<RestaurantOrder>{listed};
    auto dashboard = backend.holdNext("GET", "/api/v1/dashboard");
    auto orders = backend.holdNext("GET", "/api/v1/orders");

    await(kitchen.takePlacedOrder({.orderId = 41, .orderNumber = QStringLiteral("41"), .closed = true, .billedUnpaid = true}));
    ASSERT_EQ(kitchen.kots.value().size(), 1);
    EXPECT_EQ(kitchen.kots.value().first().orderId, 52);
    ASSERT_EQ(kitchen.orders.value().size(), 1);
    EXPECT_EQ(kitchen.orders.value().first().status, OrderStatus::served);

    ASSERT_TRUE(dashboard.waitForRequest());
    ASSERT_TRUE(orders.waitForRequest());
    dashboard.release();
    orders.release();
    settle();
    EXPECT_EQ(requestsSent(), QStringList({QStringLiteral("GET /api/v1/dashboard"), QStringLiteral("GET /api/v1/orders")}));
}

// The menu store alone, its POS sibling holding the catalogue and a cart
// line of the dish: an edit the backend took is announced as stored (the
// category and menu resolved to the POS's ids, the picture the backend
// answered), for the POS to keep and to rebuild its cart lines with; an edit
// it refused announces nothing. The menu store itself writes nothing of the
// POS's.
class MenuAloneTest : public ::testing::Test, protected AloneStores {
protected:
    void SetUp() override { setUpAlone(); }
    void TearDown() override { tearDownAlone(); }
};

TEST_F(MenuAloneTest, AnEditIsAnnouncedAsStoredAndThePosIsLeftToItsOwner)
{
    StoreContext context;
    PosStore &pos = siblingPos.pos;
    pos.posCategories = QList<PosCategory>{{2, QStringLiteral("Mains")}, {3, QStringLiteral("Starters")}};
    pos.posMenus = QList<PosMenu>{{7, QStringLiteral("All Day"), 1}};
    RestaurantMenuItem dish;
    dish.id = QStringLiteral("5");
    dish.name = QStringLiteral("Paneer Tikka");
    dish.category = QStringLiteral("Starters");
    dish.price = 180;
    pos.menuItems = QList<RestaurantMenuItem>{dish};
    pos.cartItems = QList<RestaurantCartItem>{{dish, 2, QStringLiteral("spicy"), std::nullopt, {}}};
    MenuStore menu(context, pos);
    QList<RestaurantMenuItem> announced;
    menu.dishUpdated.answer([&announced](const RestaurantMenuItem &stored) { announced.append(stored); });
    RestaurantMenuItem edited = dish;
    edited.name = QStringLiteral("Paneer Tikka Special");

    backend.on("POST", "/api/v1/menu-items/5", FixtureReply::json(R"({"status": false, "message": "Locked"})", 409));
    EXPECT_FALSE(await(menu.updateMenuItemApi(edited)));
    EXPECT_TRUE(announced.isEmpty());

    backend.on("POST", "/api/v1/menu-items/5", FixtureReply::json(R"({"status": true, "item": {"image": "tikka.jpg"}})"));
    EXPECT_TRUE(await(menu.updateMenuItemApi(edited)));
    ASSERT_EQ(announced.size(), 1);
    EXPECT_EQ(announced.first().name, QStringLiteral("Paneer Tikka Special"));
    EXPECT_EQ(announced.first().category, QStringLiteral("3"));
    EXPECT_EQ(announced.first().menuId, QStringLiteral("7"));
    EXPECT_EQ(announced.first().imageUrl, backend.baseUrl() + QStringLiteral("/user-uploads/item/tikka.jpg"));
    EXPECT_EQ(pos.menuItems.value(), QList<RestaurantMenuItem>{dish});
    EXPECT_EQ(pos.cartItems.value().first().menuItem, dish);
    EXPECT_EQ(backend.count("POST", "/api/v1/menu-items/5"), 2);
}

// The navigation store alone, over floor, kitchen and money stores built
// alone: opening a sub-view selects the directory's tab with it and is
// announced, sending nothing itself; the badges count what its siblings hold.
using NavigationAloneTest = MenuAloneTest;

TEST_F(NavigationAloneTest, OpeningASubViewIsAnnouncedAndTheBadgesCountItsSiblings)
{
    StoreContext context;
    FloorStore floor(context, siblingPos.pos);
    KitchenStore kitchen(context, siblingPos.pos);
    MoneyStore money(context, siblingSession);
    RestaurantWaiterRequest waiting;
    waiting.isResolved = false;
    RestaurantWaiterRequest resolved;
    resolved.isResolved = true;
    floor.waiterRequests = QList<RestaurantWaiterRequest>{waiting, resolved, waiting};
    NavigationStore navigation(floor, kitchen, money);
    QList<int> announced;
    navigation.subViewOpened.answer([&announced](int subViewId) { announced.append(subViewId); });

    navigation.openMenuSubView(15);
    EXPECT_EQ(navigation.mainNavIndex.value(), 4);
    EXPECT_EQ(navigation.openSubViewId.value(), std::optional<int>(15));
    EXPECT_EQ(announced, QList<int>{15});
    EXPECT_EQ(navigation.pendingWaiterCallsCount(), 2);
    settle();
    EXPECT_TRUE(backend.requests().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(MovedStores, StoreAloneTest, ::testing::ValuesIn(storeRows()),
                         [](const ::testing::TestParamInfo<StoreRow> &info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(MovedStores, StoreWriteAloneTest, ::testing::ValuesIn(rowsWithAWrite()),
                         [](const ::testing::TestParamInfo<StoreRow> &info) { return std::string(info.param.name); });

} // namespace
} // namespace dinevo::test
