// The POS store's construction and its reset; the operations are in
// pos_store_<area>.cpp.
#include "restaurant/controllers/store_event.h"
#include "restaurant/controllers/stores/pos_store.h"

#include "restaurant/controllers/controller_support.h"

namespace dinevo {

struct PosStore::Events {
    StoreEvent<PosStore, RestaurantPayment> paymentTaken;
    AwaitedStoreEvent<PosStore, OrderPlaced> orderPlaced;
    StoreEvent<PosStore, pos_submission::BoardAddition> additionSentToKitchen;
    StoreEvent<PosStore, OrderUpdated> orderUpdated;
    StoreEvent<PosStore, RestaurantOrder> additionLandedElsewhere;
    StoreEvent<PosStore, OrderPaid> orderPaid;
    StoreEvent<PosStore, LocalBill> billSettledHere;
    StoreEvent<PosStore, QList<RestaurantOrder>> runningOrdersLoaded;
    StoreEvent<PosStore, qint64> draftSent;
    StoreEvent<PosStore, qint64> draftDeleted;
    StoreEvent<PosStore, CatalogueLoaded> catalogueLoaded;
    AwaitedStoreEvent<PosStore> runningOrdersChanged;
};

PosStore::PosStore(const StoreContext &context, const OutletStore &outlet)
    : _events(std::make_unique<Events>()),
      paymentTaken(_events->paymentTaken),
      orderPlaced(_events->orderPlaced),
      additionSentToKitchen(_events->additionSentToKitchen),
      orderUpdated(_events->orderUpdated),
      additionLandedElsewhere(_events->additionLandedElsewhere),
      orderPaid(_events->orderPaid),
      billSettledHere(_events->billSettledHere),
      runningOrdersLoaded(_events->runningOrdersLoaded),
      draftSent(_events->draftSent),
      draftDeleted(_events->draftDeleted),
      catalogueLoaded(_events->catalogueLoaded),
      runningOrdersChanged(_events->runningOrdersChanged),
      _context(context), _outlet(outlet) {}

PosStore::~PosStore() = default;

void PosStore::reset()
{
    // The order in hand, and a submission of the previous session that got
    // no answer (it is that session's to finish), with the question it left.
    _pendingSubmission.reset();
    _openQuestion.reset();
    hasPendingSubmission = false;
    _paymentIntents.clear();
    clearCart();
    clearCustomer();
    customerEmail = QString();
    discountType = QStringLiteral("percent");
    selectedTable = std::nullopt;
    editingOrder = std::nullopt;
    originalOrderItems.clear();
    draftOrderId = std::nullopt;
    orderType = OrderType::dineIn;
    deliveryPlatformName = QStringLiteral("Default");
    deliveryPlatformId = std::nullopt;
    selectedDeliveryExecutive = std::nullopt;
    deliveryFee = 0.0;
    extraCharge = 0.0;
    paxCount = 3;
    ctl::clear(selectedMergeTables);
    selectedWaiter = std::nullopt;
    showOrderTypeModal = true;
    menuSearchQuery = QString();
    selectedMenuFilter = QStringLiteral("all");
    selectedCategoryFilter = QStringLiteral("all");

    // The terminal's own order copies and what it settled.
    orderIndex.clear();
    settledPlacedAt.clear();
    ctl::clear(settledOrderKeys);

    // The running orders (the dashboard, orders, drafts and the kitchen are
    // the kitchen store's).
    ctl::clear(ongoingPosOrders);

    // The POS catalogue.
    ctl::clear(posMenus);
    ctl::clear(posCategories);
    ctl::clear(posTables);
    ctl::clear(posOrderTypes);
    ctl::clear(posDeliveryPlatforms);
    ctl::clear(posTaxes);
    ctl::clear(posWaiters);
    nextOrderNumber = QString();
    effectiveTaxRate = 0.0;

    // The catalogue's dishes.
    ctl::clear(menuItems);

    // Work of the earlier session whose replies are dropped never clears its
    // flags: the next user starts with every button usable. A submission of
    // the earlier session that is still on its way is its own; nothing of it
    // (its key, its cart) carries over.
    isSubmittingOrder = false;
    _lastSubmission = {};
}

} // namespace dinevo
