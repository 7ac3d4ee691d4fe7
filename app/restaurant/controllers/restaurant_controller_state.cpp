// Construction (the store context first, then the stores in the order they
// read each other, their events connected), start-up and the one reset.
#include "restaurant/controllers/restaurant_controller.h"

#include "restaurant/controllers/controller_support.h"
#include "restaurant/controllers/pos_submission.h"
#include "restaurant/controllers/rights_refresh.h"
#include "restaurant/controllers/store_event.h"
#include "restaurant/controllers/stores/reports_store.h"
#include "restaurant/controllers/stores/floor_store.h"
#include "restaurant/controllers/stores/kitchen_store.h"
#include "restaurant/controllers/stores/menu_store.h"
#include "restaurant/controllers/stores/people_store.h"
#include "restaurant/controllers/stores/money_store.h"
#include "restaurant/controllers/stores/outlet_store.h"
#include "restaurant/controllers/stores/pos_store.h"
#include "restaurant/controllers/stores/pos_store_menu_answers.h"
#include "restaurant/controllers/stores/session_store.h"
#include "restaurant/controllers/stores/navigation_store.h"
#include "restaurant/services/refused_rights.h"
#include "restaurant/services/restaurant_api_service.h"

#include "platform/get.h"
#include "platform/property_group.h"

#include <QPointer>
#include <QTimer>

namespace dinevo {

namespace {

// An answer to an awaited event that starts its loads without waiting for
// them: the announcing flow goes on at once.
QCoro::Task<void> startedWithoutWaiting()
{
    co_return;
}

// A load an announcing flow waits for before it goes on; what came of it is
// the store's own (its page shows a failure).
QCoro::Task<void> awaited(QCoro::Task<Result<Done>> load)
{
    co_await std::move(load);
}

// The running orders read again, for an answer awaited before the next one
// starts: what came of the load is the POS's own.
QCoro::Task<void> readRunningOrdersAgain(PosStore *pos)
{
    co_await pos->fetchOngoingOrdersApi({.showLoading = false});
}

// The session's events: sign-in, sign-out, a branch switch.
void connectSessionEvents(RestaurantController &root)
{
    auto *session = &root.session();
    auto *kitchen = &root.kitchen();
    auto *floor = &root.floor();
    auto *pos = &root.pos();
    auto *navigation = &root.navigation();

    // A sign-in: the dashboard is read before the welcome.
    session->signedIn.answer([kitchen](const RestaurantAuthUser &) { return awaited(kitchen->fetchDashboardData()); });
    // Signed out (or an expired session not renewed): the one reset, then
    // the tabbed main screen goes back to its dashboard.
    session->signedOut.answer([&root] { root.resetScopedState(); });
    session->signedOut.answer([navigation] { navigation->resetToDashboard(); });
    // The same user signed in again: what this terminal settled locally may
    // name a new backend run's orders, so the POS reads its running orders
    // afresh without it.
    session->signedInAgain.answer([pos] { pos->forgetLocalSettlements(); });
    // Another branch: the one reset before the branch is put on the session;
    // once it is, the dashboard is read (awaited), then the POS catalogue,
    // the tables and areas, the KOT board and the orders start.
    session->branchSwitched.answer([&root](const RestaurantBranchInfo &) { root.resetScopedState(); });
    session->branchEntered.answer(
        [kitchen](const RestaurantBranchInfo &) { return awaited(kitchen->fetchDashboardData({.showLoading = false})); });
    session->branchEntered.answer([pos](const RestaurantBranchInfo &) {
        pos->fetchPosInitialData();
        return startedWithoutWaiting();
    });
    session->branchEntered.answer([floor](const RestaurantBranchInfo &) {
        floor->fetchTablesApi();
        floor->fetchAreasApi();
        return startedWithoutWaiting();
    });
    session->branchEntered.answer([kitchen](const RestaurantBranchInfo &) {
        kitchen->fetchKots({.showLoading = true});
        kitchen->fetchOrdersApi();
        return startedWithoutWaiting();
    });
}

// What one area's change does to another's state: the announcing store
// names the change, the answering store writes its own state.
void connectStateHandovers(RestaurantController &root)
{
    auto *reports = &root.reports();
    auto *session = &root.session();
    auto *pos = &root.pos();
    auto *money = &root.money();
    root.money().expensePaid.answer([reports](const ExpensePaid &paid) { reports->markExpensePaid(paid); });
    root.people().staffRolesRead.answer([session](const QList<StaffRole> &roles) { session->takeStaffRoles(roles); });
    root.people().staffMemberRemoved.answer([pos](const QString &staffId) { pos->forgetWaiter(staffId); });
    root.outlet().restaurantRead.answer([session](const RestaurantRead &read) { session->takeRestaurant(read); });
    root.outlet().taxesLoaded.answer([pos](const QList<RestaurantTaxRecord> &records) { pos->takeOutletTaxes(records); });
    pos->paymentTaken.answer([money](const RestaurantPayment &payment) { money->addTakenPayment(payment); });
}

// The menu's back office changes the POS's catalogue: the POS keeps what
// the backend answered, and rebuilds the cart lines of an edited dish.
void connectCatalogueToPos(RestaurantController &root)
{
    auto *menuStore = &root.menu();
    auto *pos = &root.pos();
    menuStore->catalogueRead.answer([pos](const MenuCatalogue &catalogue) { pos_answers::takeMenuCatalogue(*pos, catalogue); });
    menuStore->dishCreated.answer([pos](const RestaurantMenuItem &dish) { pos_answers::takeCreatedDish(*pos, dish); });
    menuStore->dishUpdated.answer([pos](const RestaurantMenuItem &dish) { pos_answers::takeUpdatedDish(*pos, dish); });
    menuStore->dishAvailabilityShown.answer(
        [pos](const QString &dishId, bool available) { pos_answers::showDishAvailability(*pos, dishId, available); });
    menuStore->dishRemoved.answer([pos](const QString &dishId) { pos_answers::dropDish(*pos, dishId); });
    menuStore->menuCreated.answer([pos](const PosMenu &menu) { pos_answers::takeCreatedMenu(*pos, menu); });
}

// A sub-view opened: the store that holds what it shows starts its loads,
// without waiting for them.
void connectSubViewLoads(RestaurantController &root)
{
    auto *navigation = &root.navigation();
    navigation->subViewOpened.answer([floor = &root.floor()](int subViewId) {
        if (subViewId == 11)
            floor->fetchWaiterRequestsApi();
    });
    navigation->subViewOpened.answer([people = &root.people()](int subViewId) {
        if (subViewId == 12) {
            people->fetchCustomersApi();
        } else if (subViewId == 13) {
            people->fetchStaffApi();
        } else if (subViewId == 14) {
            people->fetchDeliveryExecutivesApi();
            people->fetchDeliveryPhoneCodesApi();
        }
    });
    navigation->subViewOpened.answer([money = &root.money()](int subViewId) {
        if (subViewId == 15) {
            money->fetchExpensesApi();
            money->fetchExpenseCategoriesApi();
            money->fetchExpensePaymentMethodsApi();
        } else if (subViewId == 22) {
            money->fetchExpenseCategoriesApi();
        }
    });
    navigation->subViewOpened.answer([outlet = &root.outlet()](int subViewId) {
        if (subViewId == 18) {
            outlet->fetchRestaurantSettingsApi();
            outlet->fetchTaxesApi();
        } else if (subViewId == 36) {
            outlet->fetchInvoiceTemplates({.showLoading = true});
        }
    });
    navigation->subViewOpened.answer([session = &root.session()](int subViewId) {
        if (subViewId == 34)
            session->fetchRolesAndPermissions();
    });
}

// The POS's orders, as the floor's tables and the kitchen's board, order
// list and drafts follow them. A new order: the table, then the POS's own
// running orders, then the kitchen, each in turn.
void connectOrderFollowers(RestaurantController &root)
{
    auto *pos = &root.pos();
    auto *kitchen = &root.kitchen();
    auto *floor = &root.floor();
    pos->orderPlaced.answer([floor](const OrderPlaced &placed) { return floor->takePlacedOrder(placed); });
    pos->orderPlaced.answer([pos](const OrderPlaced &placed) { return pos->_readRunningOrdersAfterPlacing(placed); });
    pos->orderPlaced.answer([kitchen](const OrderPlaced &placed) { return kitchen->takePlacedOrder(placed); });
    pos->additionSentToKitchen.answer(
        [kitchen](const pos_submission::BoardAddition &addition) { kitchen->putAdditionOnBoard(addition); });
    pos->orderUpdated.answer([kitchen](const OrderUpdated &updated) { kitchen->takeUpdatedOrder(updated); });
    pos->orderUpdated.answer([floor](const OrderUpdated &updated) { floor->takeUpdatedOrder(updated); });
    pos->additionLandedElsewhere.answer([kitchen](const RestaurantOrder &) { kitchen->readOrdersAndBoardAgain(); });
    pos->additionLandedElsewhere.answer([floor](const RestaurantOrder &) { floor->fetchPosTables(); });
    pos->orderPaid.answer([floor](const OrderPaid &paid) { floor->takePaidOrder(paid); });
    pos->orderPaid.answer([kitchen](const OrderPaid &paid) { kitchen->takePaidOrder(paid); });
    pos->billSettledHere.answer([kitchen](const LocalBill &bill) { kitchen->takeLocalBill(bill.bill); });
    pos->billSettledHere.answer([floor](const LocalBill &bill) { floor->takeLocalBill(bill); });
    pos->draftDeleted.answer(
        [kitchen](qint64) { kitchen->fetchOrdersApi({.isDraft = true, .status = QStringLiteral("draft")}); });
    pos->runningOrdersChanged.answer([floor] { return awaited(floor->fetchPosTables()); });
    pos->runningOrdersLoaded.answer(
        [kitchen](const QList<RestaurantOrder> &running) { kitchen->takeRunningOrders(running); });
    pos->draftSent.answer([kitchen](qint64 draftId) { kitchen->dropSentDraft(draftId); });
}

// The catalogue's menu chips, tables and tax records, each to the store that
// lists them.
void connectCatalogueListers(RestaurantController &root)
{
    auto *pos = &root.pos();
    pos->catalogueLoaded.answer([menu = &root.menu()](const CatalogueLoaded &loaded) {
        if (loaded.menuCategories)
            menu->takeCatalogueMenus(*loaded.menuCategories, loaded.customMenus);
    });
    pos->catalogueLoaded.answer([floor = &root.floor()](const CatalogueLoaded &loaded) {
        if (loaded.tables)
            floor->takeCatalogueTables(*loaded.tables);
    });
    pos->catalogueLoaded.answer([outlet = &root.outlet()](const CatalogueLoaded &loaded) {
        if (loaded.taxRecords)
            outlet->takeCatalogueTaxes(*loaded.taxRecords);
    });
}

// A ticket or a ticket line cancelled in the kitchen may have changed or
// closed its order and freed its table: the running orders, the kitchen's
// own order list and the tables are read again, in that order (after a
// line, each awaited before the next and before the kitchen compares the
// dish's units).
void connectKitchenCancellations(RestaurantController &root)
{
    auto *pos = &root.pos();
    auto *kitchen = &root.kitchen();
    auto *floor = &root.floor();
    kitchen->kotLineRemoved.answer([pos](const KotLineRemoved &) { return readRunningOrdersAgain(pos); });
    kitchen->kotLineRemoved.answer([kitchen](const KotLineRemoved &) { return awaited(kitchen->fetchOrdersApi()); });
    kitchen->kotLineRemoved.answer([floor](const KotLineRemoved &) { return awaited(floor->fetchPosTables()); });
    kitchen->kotCancelled.answer([pos](const RestaurantKOT &) { pos->fetchOngoingOrdersApi({.showLoading = false}); });
    kitchen->kotCancelled.answer([kitchen](const RestaurantKOT &) { kitchen->fetchOrdersApi(); });
    kitchen->kotCancelled.answer([floor](const RestaurantKOT &) { floor->fetchPosTables(); });
}

// The floor's tables and the kitchen's order list as they change: the POS
// looks tables and orders up in them, lists the POS tables and keeps the
// merge selection; after a merge the kitchen's orders, then the POS's
// running orders, are read again.
void connectPosLookups(RestaurantController &root)
{
    auto *pos = &root.pos();
    auto *kitchen = &root.kitchen();
    auto *floor = &root.floor();
    floor->tablesChanged.answer([pos](const QList<RestaurantTable> &tables) { pos->takeFloorTables(tables); });
    kitchen->ordersChanged.answer([pos](const QList<RestaurantOrder> &orders) { pos->takeKitchenOrders(orders); });
    floor->posTablesLoaded.answer([pos](const QList<PosTable> &tables) { pos->takePosTables(tables); });
    floor->mergedTablesFreed.answer([pos](const QStringList &) { pos->clearMergeSelection(); });
    floor->tablesMerged.answer([kitchen](const TablesMerged &) { kitchen->fetchOrdersApi(); });
    floor->tablesMerged.answer([pos](const TablesMerged &) { pos->fetchOngoingOrdersApi({.showLoading = false}); });
}

} // namespace

RestaurantController::RestaurantController(QObject *parent)
    : QObject(parent),
      _context(std::make_unique<StoreContext>([this](RestaurantApiService &api) { _followSession(&api); })),
      _outlet(std::make_unique<OutletStore>(*_context)), _session(std::make_unique<SessionStore>(*_context)),
      _reports(std::make_unique<ReportsStore>(*_context)), _pos(std::make_unique<PosStore>(*_context, *_outlet)),
      _floor(std::make_unique<FloorStore>(*_context, *_pos)), _kitchen(std::make_unique<KitchenStore>(*_context, *_pos)),
      _menu(std::make_unique<MenuStore>(*_context, *_pos)), _people(std::make_unique<PeopleStore>(*_context, *_session)),
      _money(std::make_unique<MoneyStore>(*_context, *_session)),
      _navigation(std::make_unique<NavigationStore>(*_floor, *_kitchen, *_money))
{
    _connectEvents();
}

void RestaurantController::_connectEvents()
{
    connectStateHandovers(*this);
    connectCatalogueToPos(*this);
    _connectOrderEvents();
    connectSessionEvents(*this);
    connectSubViewLoads(*this);
}

void RestaurantController::_connectOrderEvents()
{
    connectOrderFollowers(*this);
    connectCatalogueListers(*this);
    connectKitchenCancellations(*this);
    connectPosLookups(*this);
}

RestaurantController::~RestaurantController() = default;

RestaurantController *RestaurantController::to()
{
    return Get::find<RestaurantController>();
}

void RestaurantController::onInit()
{
    _loadInitialData();
    // Not awaited, and started on the next event-loop turn: onInit returns at
    // once and the first frames show the signed-out state, even when the
    // stored session happens to be readable without waiting.
    QTimer::singleShot(0, this, [this] { checkAuthStatus(); });
}

void RestaurantController::_loadInitialData()
{
    ctl::clear(_pos->menuItems);
}

void RestaurantController::_followSession(RestaurantApiService *api)
{
    if (!api || _followedApi == api)
        return;
    _followedApi = api;
    // Queued: the request that was refused finishes first (its load keeps
    // what it showed), then the session is dealt with.
    connect(api, &RestaurantApiService::sessionRejected, this, [this] { _session->handleSessionRejected(); },
            Qt::QueuedConnection);
    // A right refused by the backend: the user's rights are read again, so
    // the buttons ask what the backend holds now.
    RefusedRights::setListener([self = QPointer<RestaurantController>(this)] {
        if (self)
            QTimer::singleShot(0, self.data(), [self] { RightsRefresh::afterRefusal(*self->_session); });
    });
}

QCoro::Task<void> RestaurantController::checkAuthStatus()
{
    try {
        co_await _ensureApiClientRegistered();
        auto &api = _api();
        if (!api.token || api.token->isEmpty())
            co_return;
        if (!api.currentUser)
            co_return;
        _session->_publishSession(*api.currentUser, api.currentRestaurant, api.activeBranch, api.branches,
                                  *api.token);
        kitchen().fetchDashboardData();
        _session->fetchUserPermissionsApi();
    } catch (const std::exception &error) {
        ctl::log(QStringLiteral("Restaurant checkAuthStatus error: ") + ctl::errorText(error));
    }
}

void RestaurantController::resetScopedState()
{
    // Replies of loads started before this point belong to the previous
    // session or branch: they are dropped when they arrive.
    _context->startNewSession();
    PropertyUpdateGroup group;

    // The POS: the order in hand, its order copies and settled keys, the
    // running orders, the catalogue and its filters, the submission flags.
    _pos->reset();
    // Loads and saves of the earlier session never lower their flags.
    _session->reset();
    _pos->isOngoingLoading = false;

    // The area stores.
    _reports->reset();
    _floor->reset();
    _kitchen->reset();
    _menu->reset();
    _people->reset();
    _money->reset();
    _outlet->reset();
}

} // namespace dinevo
