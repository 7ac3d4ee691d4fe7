#pragma once
// The POS: its catalogue and menu filter, the cart with its customer, table,
// fees and totals, the order in hand, the running and settled orders, order
// submission with its pending follow-up, payment and KOT matching.
//
// One of the area stores the composition root (the terminal's controller)
// builds and owns: the state is QProperty members that screens read and
// observe and that only this store writes; the operations reach the backend
// through the store context it is handed (the client and the session scope).
// reset() clears what the previous user or branch left (sign-out, branch
// switch).
// It reads the outlet store (the tax records the totals count). The floor
// and the kitchen read this store, so it takes what it reads of theirs (the
// tables, the order list) from their "tables changed" and "orders changed"
// events. A change of its own that other areas follow is an event it
// announces (an order placed, updated or paid, the catalogue loaded …).
//
// Operations that reach the backend are coroutines that never throw: they
// catch at their boundary, log, toast where their area says so and return
// nothing, false or an empty optional. A submission that needs the
// cashier's word answers the question instead of asking it. Each area of
// operations lives in its own pos_store_<area>.cpp.

#include "restaurant/controllers/stores/pos_cart_refusal.h"
#include "restaurant/models/json_value.h"
#include "restaurant/models/restaurant_models.h"
#include "restaurant/models/restaurant_pos_models.h"
#include "restaurant/services/api_result.h"

#include "platform/json.h"
#include "platform/write_intent.h"
#include "platform/notices.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QProperty>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <utility>
#include <memory>

namespace dinevo {

// The store's events are defined in store_event.h; a file that names the
// store without answering or announcing them does not compile them.
template <class Owner, class... Args> class StoreEvent;
template <class Owner, class... Args> class AwaitedStoreEvent;

class OutletStore;
class PosStore;
class StoreContext;
struct PosCart;

namespace ctl {
PosCart posCartOf(const PosStore &pos);
}
namespace pos_submission {
struct BoardAddition;
}

// ---- What the POS's events carry -------------------------------------------

// A new order (or bill) the backend took: its id and number as the reply gave
// them, and what went with it.
struct OrderPlaced {
    std::optional<qint64> orderId;
    std::optional<QString> orderNumber;
    // A KOT went to the kitchen with it.
    bool kotSent = false;
    // It left the running orders (paid, billed or settled without a KOT):
    // its cards leave the KOT board.
    bool closed = false;
    // A bill without payment: the listed order is served.
    bool billedUnpaid = false;
    // The table the order was sent for ("table_id" of the payload: whether
    // it named one, and its id when it reads as a number).
    bool atTable = false;
    std::optional<qint64> tableId;
    // The order keeps its table taken (neither paid here nor a draft).
    bool holdsTable = false;
};
// A running order the POS added lines to, as the terminal records it after
// the backend took the addition, and the order as it was before.
struct OrderUpdated {
    RestaurantOrder record;
    RestaurantOrder before;
    qint64 orderId = 0;
    // The dine-in table the order is on (none for another order type).
    std::optional<QString> tableId;
    // Paid with this addition; else billed without payment; else running.
    bool paid = false;
    bool billed = false;
    double total = 0;
};
// An order the backend took payment for (or recorded on due): its id, its
// number and the record kept of it (the backend's when it gave one, else the
// listed order marked paid; none when neither is known).
struct OrderPaid {
    qint64 orderId = 0;
    QString orderNumber;
    std::optional<RestaurantOrder> record;
    // The table the cashier paid it from, and the table code of a dine-in
    // order as known: the floor finds the order's table by them.
    std::optional<QString> tableId;
    std::optional<QString> dineInTableCode;
};
// A bill this terminal settled on its own, and the dine-in table it freed.
struct LocalBill {
    RestaurantOrder bill;
    std::optional<QString> tableId;
};

// What a POS catalogue load brought that other areas list, each none when
// the catalogue came without it: the menu chips ("All Items" first, then the
// menus, else the categories) and the menus they name, the tables, and the
// tax records.
struct CatalogueLoaded {
    std::optional<QList<RestaurantCategory>> menuCategories;
    std::optional<QList<RestaurantCustomMenu>> customMenus;
    std::optional<QList<PosTable>> tables;
    std::optional<QList<RestaurantTaxRecord>> taxRecords;
};

// ---- Named arguments of the operations -------------------------------------

// fetchOngoingOrdersApi({.showLoading = false})
struct OngoingOrdersLoadOptions {
    bool showLoading = true;
};
// setOrderType(OrderType::delivery, {.platform = "Swiggy", .platformId = 3})
struct OrderTypeOptions {
    std::optional<QString> platform;
    std::optional<int> platformId;
};
// submitPosOrderApi({"bill_payment"}, {.paymentMethod = "cash", .paidAmount = 120.0})
struct SubmitOrderOptions {
    std::optional<QString> paymentMethod;
    std::optional<double> paidAmount;
    // A new order of its own even where the table has a running order (the
    // cashier chose it after that order closed elsewhere).
    bool standalone = false;
};

// A question a submission leaves to the cashier, who sees the guests: the
// screen asks it (title and text as given) and hands the answer back with
// PosStore::answerCashier. Until then nothing more goes out, and a pending
// submission stays held with its body and key.
struct CashierQuestion {
    enum class Kind {
        // No answer came for a submission, and the backend shows an order
        // that may be it: yes takes that order, no sends the submission
        // again with its key.
        orderReceived,
        // The order the cart adds to closed elsewhere: yes sends the cart (or
        // what was added to the edited order) as a new order.
        sendAsNewOrder,
    };
    Kind kind = Kind::orderReceived;
    QString title;
    QString text;
    // Which question this is: an answer to one asked before is not taken.
    quint64 id = 0;
};
// One thing a submission did or ran into, in the order it came: the screen
// that sent it says it (views/widgets/submit_outcome.h); the store says
// nothing. `order` names the order concerned as the backend numbers it.
struct SubmitStep {
    enum class Kind {
        busy,                 // another submission is on its way: nothing sent
        emptyCart,            // nothing to send
        unreadablePrice,      // a line's price cannot be read: nothing sent
        brokeOff,             // the submission stopped short (`detail`: why)
        nothingNewForKitchen, // a KOT for an edited order without new units
        placed,               // a new order taken (`actions` as pressed, `number` as the reply gave it)
        updated,              // the units added to `order` taken
        putElsewhere,         // `dishes` went on `elsewhere`, not on `order` ("": the table's running order)
        addedToPaidOrder,     // `dishes` went on `elsewhere` ("": the table's order), which shows paid
        unpaid,               // `order` taken but not paid (`detail`: the payment's own words, if any)
        failed,               // not taken: the backend refused it, or was not reached (`error` says which)
        mayHaveArrived,       // no answer that proves a refusal (`error`): kept to finish, `payment` a bill
        lookUpFailed,         // whether the last submission arrived could not be read: nothing sent
        cartLocked,           // a pending submission of the other kind holds the cart
        runningOrderClosed,   // `order` `detail` ("was paid meanwhile"): nothing sent, or billed (`payment`)
        declined,             // the same, and the cashier kept the cart rather than send it as new
        payment,              // the payment taken within it: `said` as the settlement put it, or `error` its failure
    };
    Kind kind = Kind::placed;
    QString order{};
    QString elsewhere{};
    QString dishes{};
    QString detail{};
    QStringList actions{};
    std::optional<QString> number{};
    bool payment = false;
    std::optional<ApiError> error{};
    ToastRecord said{};
};

// What a submission answers (pos_submit_answer.h): the reply, or the
// question it waits on, and what came of it.
struct SubmitAnswer;

// What the POS customer dialog saves (trimmed as typed).
struct PosCustomerForm {
    QString name;
    QString phone;
    QString phoneCode;
    QString email;
    QString address;
};
// The backend's UPI code of an order: the text its QR code carries and the
// payee it names (none when it names none).
struct UpiCode {
    QString qrString;
    std::optional<QString> upiId;
};

class PosStore {
public:
    PosStore(const StoreContext &context, const OutletStore &outlet);
    ~PosStore();
    PosStore(const PosStore &) = delete;
    PosStore &operator=(const PosStore &) = delete;

    // The order in hand, the terminal's order copies and settled keys, the
    // running orders, the catalogue and the filters cleared (the
    // composition root's one reset).
    void reset();

    // ======================= POS orders: in hand, running and settled =========
    // (the dashboard, the orders register, the drafts and the KOT board are
    // the kitchen store's)
    std::optional<int> draftOrderId; // plain
    QProperty<std::optional<RestaurantOrder>> editingOrder;
    QList<RestaurantCartItem> originalOrderItems; // plain
    QProperty<QList<RestaurantOrder>> ongoingPosOrders;
    QProperty<bool> isOngoingLoading{false};
    // Orders this terminal submitted or settled during the run, keyed by id
    // (plain). A copy tells whether the order is paid and how; the lines and
    // figures of a loaded order stay the backend's (_withLocalSettlement).
    QHash<QString, RestaurantOrder> orderIndex;
    // Orders settled on this terminal, by typed key like OrderKey's: "id:"
    // and the normalised order id, "no:" and the normalised order number.
    QProperty<QSet<QString>> settledOrderKeys;
    // When the order behind a settled key was placed, as the backend gave it
    // (minutes since the epoch; no entry when it gave none). An order listed
    // under that id or number but placed at another time is another order: a
    // backend that started again hands its ids out anew. Plain.
    QHash<QString, qint64> settledPlacedAt;
    // Drops what this terminal knows beyond the backend (settled keys and
    // order copies) and reloads the running orders: after the backend refused
    // the token, it may be another run that hands out the same ids again.
    void forgetLocalSettlements();
    QProperty<bool> isSubmittingOrder{false};
    // A submission went out and no answer told whether the backend took it:
    // the cart stays as it is until that submission is sent again (with the
    // same key) or found among the backend's orders.
    QProperty<bool> hasPendingSubmission{false};

    // ======================= POS look-ups and menu filter =====================
    QProperty<QList<PosMenu>> posMenus;
    QProperty<QList<PosCategory>> posCategories;
    QProperty<QList<PosTable>> posTables;
    QProperty<QList<PosOrderType>> posOrderTypes;
    QProperty<QList<PosDeliveryPlatform>> posDeliveryPlatforms;
    QProperty<QList<PosTax>> posTaxes;
    QProperty<QList<PosWaiter>> posWaiters;
    QProperty<QStringList> posPhoneCodes{QStringList{QStringLiteral("+91")}};
    QProperty<QString> nextOrderNumber;
    QProperty<QList<RestaurantMenuItem>> menuItems;
    // The last POS catalogue load could not get the items (menuItems kept).
    QProperty<bool> posMenuLoadFailed{false};
    QProperty<QString> selectedMenuFilter{QStringLiteral("all")};
    QProperty<QString> selectedCategoryFilter{QStringLiteral("all")};
    QProperty<QString> menuSearchQuery;

    // ======================= POS choices and cart =============================
    QProperty<QList<RestaurantCartItem>> cartItems;
    QProperty<OrderType> orderType{OrderType::dineIn};
    QProperty<QString> deliveryPlatformName{QStringLiteral("Default")};
    QProperty<std::optional<int>> deliveryPlatformId;
    QProperty<std::optional<RestaurantDeliveryExecutive>> selectedDeliveryExecutive;
    QProperty<bool> showOrderTypeModal{true};
    QProperty<std::optional<RestaurantTable>> selectedTable;
    QProperty<std::optional<RestaurantCustomer>> selectedCustomer;
    QProperty<QString> customerName{QStringLiteral("Walk-in Guest")};
    QProperty<QString> customerPhone;
    QProperty<QString> customerEmail;
    QProperty<QString> orderNote;
    QProperty<int> paxCount{3};
    QProperty<double> discountValue{0.0};
    QProperty<QString> discountType{QStringLiteral("percent")};
    QProperty<double> deliveryFee{0.0};
    QProperty<double> effectiveTaxRate{0.0};
    QProperty<double> extraCharge{0.0};
    QProperty<QStringList> selectedMergeTables;
    QProperty<std::optional<PosWaiter>> selectedWaiter;

    // ---- Operations ----
    // pos_store_<area>.cpp: cart, catalogue, kots, payment, ongoing, submit.

    // ---- Cart and totals (pos_cart) ----
    // The cart's changes say nothing: each answers why the cart did not take
    // it (locked while a submission waits for its answer, or below what a
    // reopened order holds), none when it did; the cart screen says it.
    // Adds one unit; joins the line with the same cart key.
    CartRefusal addToCart(const RestaurantMenuItem &item);
    CartRefusal addCartItemWithCustomization(const RestaurantMenuItem &item,
                                             const QList<RestaurantModifierItem> &modifiers, qint64 quantity,
                                             const std::optional<RestaurantMenuItemVariation> &variation);
    // Units of the menu item over all its lines.
    qint64 getItemQuantity(const QString &menuItemId) const;
    // Moves the item's total to newQuantity (menu tile plus and minus); the
    // units a reopened order holds stay (belowOrdered, the rest taken off).
    CartRefusal updateQuantity(const QString &menuItemId, qint64 newQuantity);
    // False while a reopened order is edited and the cart holds no more units
    // of the line's cart key than the order already has.
    bool canDecreaseCartItemQuantity(const RestaurantCartItem &line) const;
    bool canDecreaseAnyCartItem(const QString &menuItemId) const;
    CartRefusal removeCartItemAt(qsizetype index);
    CartRefusal updateCartItemQuantityAt(qsizetype index, qint64 quantity);
    CartRefusal updateCartItemNoteAt(qsizetype index, const QString &note);
    // Sets the note of the line with this cart key: the one at index when it
    // still has the key, else the first with it (lineGone when no line has it).
    CartRefusal updateCartItemNote(qsizetype index, const QString &cartKey, const QString &note);
    // Lines, order note and discount; customer, table and order type stay.
    void clearCart();
    // Units in the cart that were never sent: all of a new cart, the units
    // added to a reopened order.
    qint64 unsentCartUnits() const;
    // "The cart has 2 items not sent. Discard them and open ORD-0033?", or
    // empty when nothing unsent would be lost by opening `what`.
    QString discardUnsentQuestion(const QString &what) const;
    // Takes the customer of an order (the walk-in guest when it names none).
    void takeCustomerOf(const RestaurantOrder &order, std::optional<QString> customerId = std::nullopt);
    // The POS at this table for dine-in: the customer of its running order,
    // else the walk-in guest.
    void startTableOrder(const RestaurantTable &table);
    // The unpaid order running on this table (the table's own record first,
    // then the ongoing orders), none when the table is free.
    std::optional<RestaurantOrder> runningOrderOf(const RestaurantTable &table) const;
    // The unpaid orders on this table other than `except` (by order id).
    QList<RestaurantOrder> unpaidOrdersOnTable(const RestaurantTable &table, const QString &except = QString()) const;
    // Marks the table free, or, when another unpaid order is left on it,
    // keeps it occupied by that order.
    void _freeTableAfterPayment(RestaurantTable &table, const QString &paidOrderId) const;
    // Why the cart cannot change now (a submission without an answer), or empty.
    QString cartLockedText() const;
    // The submission without an answer carries a payment.
    bool pendingSubmissionPays() const;
    // The method that payment went with ("cash", "upi", "due"), none when no
    // pending submission pays; with an order id, also the method of that
    // order's payment whose answer proved nothing.
    std::optional<QString> pendingPaymentMethod(std::optional<qint64> orderId = std::nullopt) const;
    // A submission without an answer holds the cart: it takes no change.
    bool _cartLocked() const;
    void removeDiscount();
    void setCustomer(const RestaurantCustomer &customer);
    void clearCustomer();
    void setTable(const RestaurantTable &table);
    // The selected table as the table lists hold it now (by id): its running
    // order and amount as the last reload, submission or payment left them.
    // The stored copy when neither list has it; none without a selection.
    std::optional<RestaurantTable> currentSelectedTable() const;
    void setOrderType(OrderType type, OrderTypeOptions options = {});
    // Totals, worked out at every read, unrounded.
    double subtotal() const;
    double cartSubtotal() const;
    double discountAmount() const;
    double discountedSubtotal() const;
    // One map per tax id in order of first appearance: "id" (qint64), "name",
    // "percent" and "amount" (doubles).
    QList<QVariantMap> taxBreakdown() const;
    double tax() const;
    // The delivery fee the totals count: delivery orders only, never below 0.
    double chargedDeliveryFee() const;
    // The amount of the POS, the payment dialog, the payload and settlement.
    double totalAmount() const;
    // The guest-facing display's total (discount neither tested nor capped).
    double cartTotal() const;
    qint64 cartCount() const;
    // Units of this cart key the edited order already holds, over all its
    // lines (0 while no order is edited).
    qint64 _orderedUnits(const QString &cartKey) const;
    CartRefusal _mergeIntoCart(RestaurantCartItem line);

    // ---- Catalogue (pos_catalogue) ----
    // The nine POS look-ups at once, applied together, then the phone codes.
    QCoro::Task<Result<Done>> fetchPosInitialData();
    QCoro::Task<Result<Done>> fetchPosPhoneCodes();
    QCoro::Task<Result<Done>> fetchPosDeliveryPlatforms();
    QCoro::Task<Result<Done>> fetchPosWaitersApi();
    // A staff member the backend removed waits no table: dropped from the
    // waiters at once, and the waiters read again.
    void forgetWaiter(const QString &staffId);
    // The outlet's "taxes loaded": a POS that holds no taxes starts from the
    // outlet's tax records.
    void takeOutletTaxes(const QList<RestaurantTaxRecord> &records);
    QCoro::Task<Result<Done>> fetchPosCategories();
    QCoro::Task<Result<Done>> fetchPosOrderNumber();
    // menuItems narrowed by the menu, category and search filters.
    QList<RestaurantMenuItem> filteredMenuItems() const;
    // Sets the menu filter at once, then merges that menu's items.
    QCoro::Task<Result<Done>> filterByMenu(QString menuId);

    // ---- Order keys (pos_kots) ----
    // The keys by which orders, KOT cards, ids and order numbers are matched:
    // order ids meet order ids and order numbers meet order numbers (a text
    // may be either). A card counts by its order id, else its order number.
    struct OrderKey {
        OrderKey(const RestaurantOrder &order);
        OrderKey(const RestaurantKOT &kot);
        OrderKey(const QString &text);
        OrderKey(const char *text);
        OrderKey(qint64 number);
        OrderKey(int number);
        OrderKey(std::nullopt_t);
        QStringList keys;
        bool isNone = false;
    };
    // ASCII letters and digits only, lower-cased ("ORD-0012" gives "ord0012").
    static QString normalizeOrderKey(const QString &value);
    static QString normalizeOrderKey(qint64 value);
    static QString normalizeOrderKey(std::nullopt_t); // "null"
    // True when the two share a key; false when the first is none.
    static bool isSameOrder(const OrderKey &first, const OrderKey &second);
    bool _isSettledKotCard(const RestaurantKOT &card) const;

    // ---- Payment (pos_payment) ----
    // Pays a backend order (read first: a bill that changed since it was read
    // is refused, see changedBill), then settles it locally from the backend's
    // record of it: settled keys, its KOT cards, its table, the order and a
    // payment row. A refusal is a failure with the backend's message; the
    // mark-paid route stands in only for a pay route that does not exist. One
    // payment per order at a time. "Already paid" settles with the method and
    // amount the backend recorded, and records nothing new. "Due" is credit:
    // the order stays unpaid with the method "due" and no payment row is added.
    // It says nothing itself: it answers what came of it, with the words the
    // screen shows for a settlement (views/billing/payment_words.h says them);
    // an answer that proved nothing keeps its method, amount and key for the
    // next try and answers the failure it was, never a refusal; an answer
    // after a sign-out is dropped and settles nothing.
    struct PaymentOutcome {
        bool alreadyPaid = false; // the backend had it paid before this call
        // What the terminal says of the settlement: "Payment of ₹500.00
        // settled for Order #5 via Cash!" or "… added to Asha's due"
        // (success), "ORD-0049 was already paid: ₹693.00 by Cash" (info).
        ToastRecord said{};
        QString recordedMethod{};               // the method the backend holds, lower case
        std::optional<RestaurantOrder> order{}; // the settled order as the backend holds it
    };
    QCoro::Task<Result<PaymentOutcome>> payPosOrderApi(qint64 orderId, QString method, double amount);
    // A payment refused because the bill changed since it was read (another
    // terminal added to it): the order as the backend holds it now.
    static std::optional<RestaurantOrder> changedBill(const ApiError &error);
    // Settles the cart in hand locally (no backend order): the bill it
    // recorded, or the refusal of an empty cart ("No items in cart to bill.").
    // It says nothing itself.
    Result<RestaurantOrder> completePayment(const QString &method);
    // What the caller knows of the order beyond its id.
    struct PaymentHints {
        std::optional<QString> tableId{};     // the table it was placed on
        std::optional<QString> orderNumber{}; // its number, when no list holds it yet
    };
    QCoro::Task<Result<PaymentOutcome>> _payPosOrder(qint64 orderId, QString method, double amount, PaymentHints hints);
    // The payment once it is the order's only one: sent (or the held one again) and settled.
    QCoro::Task<Result<PaymentOutcome>> _takePayment(qint64 orderId, QString method, double amount,
                                                     PaymentHints hints, quint64 session);
    // What the terminal settles: the method and amount (as recorded by the
    // backend for an order paid before), whether it is a new payment, and the
    // order as the backend holds it, when known.
    struct Settlement {
        QString method{};     // empty: not known (an order paid before)
        double amount = 0;
        bool newPayment = true;
        std::optional<RestaurantOrder> record{};
    };
    // The terminal's side of a payment the backend took: its words, settled keys,
    // KOT cards, table, order copy (the backend's record when known, else the
    // listed order, found by id only), the payment row (a new payment only,
    // never for Due) and the reloads.
    struct SettledOrder {
        std::optional<RestaurantOrder> order{}; // the copy now in `orders`, when there is one
        ToastRecord said{};                     // what the terminal says of it
    };
    SettledOrder _settlePaidOrder(qint64 orderId, const Settlement &settlement, const PaymentHints &hints);
    // Adds the typed settled keys of an order id and an order number, with
    // the order when it is known (its placed time tells it from a later order
    // under the same id).
    void _addSettledKeys(std::optional<qint64> orderId, const QString &orderNumber,
                         const std::optional<RestaurantOrder> &order = std::nullopt);
    static QString settledIdKey(qint64 orderId);
    static QString settledNumberKey(const QString &orderNumber);
    // A loaded order with what this terminal knows beyond it: that it is paid
    // (and how), or put on due. Its lines and figures stay as loaded.
    RestaurantOrder _withLocalSettlement(RestaurantOrder order) const;
    // The idempotency key of this order's payment with this method and amount.
    QString _paymentKey(qint64 orderId, const QString &method, double amount);
    // Whether the order's last payment got an answer that proved nothing
    // (it may have been booked), and its method then.
    std::optional<QString> _unknownPaymentMethod(qint64 orderId) const;
    // True when both name the same order number once the "ORD-"/"#"/"Order"
    // prefix and leading zeros are gone ("42" and "ORD-0042", not "ORD-123").
    static bool isSameOrderNumber(const QString &first, const QString &second);

    // ---- Ongoing and draft orders (pos_ongoing) ----
    // Orders still running, one per order, newest first.
    QList<RestaurantOrder> ongoingOrders() const;
    // The running orders and the drafts say nothing: each answers what came
    // of it and the sheet that asked says it. A load answers quietly, as the
    // sheet shows what it holds.
    QCoro::Task<Result<Done>> fetchOngoingOrdersApi(OngoingOrdersLoadOptions options = {});
    // Opens the order in the cart for additions (refused while an order is on
    // its way or the cart is locked).
    CartRefusal loadOngoingOrder(const RestaurantOrder &order);
    CartRefusal cancelOngoingOrderEdit();
    // Resumes the draft in the cart: none once its lines are in, a refusal of
    // the cart (nothing sent), or the load's failure (a draft sent meanwhile
    // is refused, "This order was already sent", and leaves the drafts).
    QCoro::Task<Result<CartRefusal>> loadDraftOrder(qint64 draftId);
    // Deletes the draft; once the backend took it, "draft deleted".
    QCoro::Task<Result<Done>> deleteDraftOrder(qint64 draftId);
    // The order behind the bill sheet as a JSON object (from the register's
    // order route, else the POS's), or why it did not come: the backend's
    // refusal in its words, no answer of its own, no connection.
    QCoro::Task<Result<Json>> fetchOrderDetailApi(qint64 orderId);
    // These say nothing: the dialog that asked says what came of them. An
    // answer of an earlier session is `dropped`; no backend client is a
    // `network` failure without a text.
    // The customers the POS search finds for text, or why the search failed.
    QCoro::Task<Result<QList<PosCustomer>>> searchCustomers(QString text);
    // Saves a customer from the POS dialog under the dialog's intent (the
    // cart is the caller's to set): the record the backend accepted, or what
    // kept it. An answer that leaves open whether the customer was stored
    // keeps the request in the intent, and the next save of that intent sends
    // it again, body and key, whatever the form holds by then.
    QCoro::Task<Result<RestaurantCustomer>> saveCustomer(PosCustomerForm form, WriteIntent intent = WriteIntent());
    // An order's UPI code as the backend gives it, or why it did not come.
    QCoro::Task<Result<UpiCode>> upiCode(qint64 orderId);
    // The backend's cancel reasons (a JSON array), or why they did not come.
    QCoro::Task<Result<Json>> fetchOrderCancelReasonsApi();
    // The backend's own words once it sent the bill ("" when it gave none).
    QCoro::Task<Result<QString>> sendWhatsAppBillLiveApi(qint64 orderId);
    bool _isSettledOrder(const RestaurantOrder &order) const;
    // Whether a settled key stands for this order: the key is held, and the
    // order was placed when the settled one was (or either time is unknown).
    bool _settledKeyHolds(const QString &key, const RestaurantOrder &order) const;
    QCoro::Task<void> _refreshEditingOrder(qint64 backendId, QString openedId, QString openedNumber);

    // ---- Submission (pos_submit) ----
    // actions: "kot", "kot_print", "kot_bill_print", "bill_payment", "draft", …
    // The reply of a new order, the built map of an ongoing addition, or none
    // (empty cart, nothing new for a KOT, an error).
    // Refuses (a busy step) while another submission runs. Where the cashier
    // must decide, the answer carries the question (and no reply); the
    // submission goes on only with answerCashier. It says nothing itself:
    // the answer's steps tell the screen what came of it.
    QCoro::Task<SubmitAnswer> submitPosOrderApi(QStringList actions, SubmitOrderOptions options = {});
    // The cashier's answer to the question a submission left open, which goes
    // on as it would have after the question; an answer to a question no
    // longer open (answered, another press, a sign-out) changes nothing.
    QCoro::Task<SubmitAnswer> answerCashier(CashierQuestion question, bool yes);
    // "An order is being sent. …": what a refused send, bill or reopen says.
    static QString orderOnItsWayText();
    std::optional<PosOrderType> _matchingPosOrderType() const;
    Json _newOrderPayload(const QStringList &actions, const SubmitOrderOptions &options) const;
    // Per cart key, the units beyond those the edited order holds, each with
    // its line's note, variation and modifiers.
    QList<RestaurantCartItem> _addedCartLines() const;
    // Takes the units of `sent` off the cart (with the order note and the
    // discount); lines and units added meanwhile stay.
    void _removeSentLines(const QList<RestaurantCartItem> &sent);
    // The idempotency key of a submission: the same while the same payload is
    // retried after a failure, a new one otherwise.
    QString _submissionKeyFor(const Json &payload);
    struct SubmissionAttempt {
        QString body;
        QString key;
    };
    SubmissionAttempt _lastSubmission; // plain: the last submission not yet accepted
    // A submission whose outcome is unknown (no answer, dropped connection):
    // what went out, with its key, and what the follow-up needs.
    struct PendingSubmission {
        QByteArray payload; // the JSON text that went out
        QString key;
        QStringList actions;
        SubmitOrderOptions options;
        QList<RestaurantCartItem> sentLines;
        QDateTime sentAt;
        bool addition = false;                   // to a reopened order
        std::optional<RestaurantOrder> edited{}; // that order
        QList<RestaurantCartItem> added{};       // the units it added
        double subtotal = 0, tax = 0, discount = 0, total = 0;
        OrderType type = OrderType::dineIn;
        std::optional<RestaurantTable> table{};
        QSet<QString> knownOrderIds{};           // orders known when it went out
        std::optional<qint64> newestKnownId{};   // the highest of their ids: older orders are not it
        std::optional<qint64> joinedOrderId{};   // the table's running order it was added to
    };
    std::optional<PendingSubmission> _pendingSubmission; // plain
    // The question the last submission left to the cashier, with what its
    // answer goes on with: the press that asked (its actions and options;
    // for a new order instead, the options of the order sent alone), the
    // order the backend shows (orderReceived), and the lines an edited
    // order had added, which become the cart (sendAsNewOrder of an edit).
    struct OpenQuestion {
        CashierQuestion question;
        QStringList actions;
        SubmitOrderOptions options;
        QByteArray candidate{};
        std::optional<QList<RestaurantCartItem>> editAdded{};
        // The order that closed and how (sendAsNewOrder), for a "not now".
        QString closedOrder{};
        QString closedHow{};
    };
    std::optional<OpenQuestion> _openQuestion; // plain
    quint64 _lastQuestionId = 0;
    void _leaveQuestion(OpenQuestion open);
    // What the submission under way did or ran into so far, for its answer.
    QList<SubmitStep> _submitSteps; // plain
    void _tell(SubmitStep step);
    // What a submission run answers: its reply, or the question it left, with
    // its steps; nothing when the session it went out in has ended.
    SubmitAnswer _answerOf(std::optional<Json> reply, quint64 session);
    // The order a cart adds to, as the backend holds it now: still running
    // and unpaid (open), paid, cancelled, merged or gone (closed), or not
    // known (the re-read failed).
    struct RunningOrderCheck {
        enum State { open, closed, unknown } state = unknown;
        QString closedText{};                   // "was paid meanwhile", "was cancelled meanwhile", …
        std::optional<RestaurantOrder> order{}; // as read, when it was
    };
    QCoro::Task<RunningOrderCheck> _checkRunningOrder(qint64 orderId);
    // After an order the cart adds to closed elsewhere: reloads the running
    // orders and the tables, and leaves the cashier the question whether
    // `lines` go as a new order (a bill never does: its amount was that
    // order's), sent with `actions` and `options` alone when the answer is
    // yes; the lines an edited order added become the cart then.
    // An edited order closed elsewhere: offers its added lines as the table's
    // new order.
    QCoro::Task<std::optional<Json>> _editClosedElsewhere(QStringList actions, SubmitOrderOptions options,
                                                          RunningOrderCheck check, QString orderName);
    struct NewOrderOffer {
        QStringList actions;
        SubmitOrderOptions options;
        std::optional<QList<RestaurantCartItem>> editAdded{};
    };
    QCoro::Task<void> _offerNewOrderInstead(RunningOrderCheck check, QString orderName, QList<RestaurantCartItem> lines,
                                            NewOrderOffer offer);
    // Sends a pending submission again, after looking for it among the
    // backend's orders. None when it is still pending (or was refused, or
    // the cashier is asked whether an order the backend shows is it).
    QCoro::Task<std::optional<Json>> _resolvePendingSubmission(QStringList actions, SubmitOrderOptions options);
    // The pending submission taken as the backend's order `taken`, or sent
    // again; then the lines added since, for the press that finished it.
    QCoro::Task<std::optional<Json>> _finishPendingSubmission(QStringList actions, SubmitOrderOptions options,
                                                              std::optional<Json> taken);
    // The backend's order the pending submission made, as its JSON: found
    // or not there; undecided when the look-up failed; or an order that may
    // be it, which the cashier is asked about (the question's text).
    struct PendingLookUp {
        enum Outcome { notThere, found, undecided, askCashier } outcome = notThere;
        QByteArray order{}; // the order's JSON text when found or asked about
        QString question{};
    };
    QCoro::Task<PendingLookUp> _lookUpPendingSubmission(const PendingSubmission &pending);
    void _keepPending(PendingSubmission pending);
    static qint64 _backendOrderId(const RestaurantOrder &order);
    // resend: a pending submission sent again (its payload and key), or
    // taken as the backend's order `taken` without sending.
    QCoro::Task<std::optional<Json>> _submitNewOrder(QStringList actions, SubmitOrderOptions options,
                                                     std::optional<PendingSubmission> resend,
                                                     std::optional<Json> taken);
    QCoro::Task<std::optional<Json>> _submitOngoingOrder(QStringList actions, SubmitOrderOptions options,
                                                         std::optional<PendingSubmission> resend,
                                                         std::optional<Json> taken);

private:
    // Where the events below live (defined with the store, so that this
    // header needs only their declarations).
    struct Events;
    const std::unique_ptr<Events> _events;

public:
    // ---- Events (answered by the stores the composition root connects) ----
    // A payment the POS took (a settlement, a local bill): the money store
    // puts it at the head of its payments.
    StoreEvent<PosStore, RestaurantPayment> &paymentTaken;
    // The backend took a new order: the floor's table holds it and the
    // tables are read again; the POS reads its running orders again (an
    // order at a table); the kitchen reads its KOT board again (awaited: the
    // order's answer waits for it) or drops the closed order's cards, then
    // reads the dashboard and its orders.
    AwaitedStoreEvent<PosStore, OrderPlaced> &orderPlaced;
    // An addition's KOT: the kitchen puts the added lines on the order's card.
    StoreEvent<PosStore, pos_submission::BoardAddition> &additionSentToKitchen;
    // An addition the backend took: the kitchen's order list holds the
    // record, the floor's table is paid, billed or occupied.
    StoreEvent<PosStore, OrderUpdated> &orderUpdated;
    // An addition the backend put on another order, or on this one paid, or
    // one another terminal made to an order being paid here: the kitchen
    // reads its orders and its KOT board again, then the floor its tables.
    StoreEvent<PosStore, RestaurantOrder> &additionLandedElsewhere;
    // An order paid: the floor frees its table and reads the tables again;
    // the kitchen drops its cards, lists the record and reads its orders
    // again.
    StoreEvent<PosStore, OrderPaid> &orderPaid;
    // A bill this terminal settled on its own (no backend order): it heads
    // the kitchen's order list, and its table is free.
    StoreEvent<PosStore, LocalBill> &billSettledHere;
    // The running orders as read from the backend (with this terminal's
    // settlements): each replaces its copy in the kitchen's order list.
    StoreEvent<PosStore, QList<RestaurantOrder>> &runningOrdersLoaded;
    // A draft that went out, or that the backend shows as sent already, is
    // no longer a draft: it leaves the kitchen's drafts.
    StoreEvent<PosStore, qint64> &draftSent;
    // A draft the backend deleted: the kitchen reads its drafts again.
    StoreEvent<PosStore, qint64> &draftDeleted;
    // The POS catalogue loaded: the menu lists its menu chips and menus, the
    // floor its tables and the areas they make, the outlet its tax records
    // (each when the catalogue came with them).
    StoreEvent<PosStore, CatalogueLoaded> &catalogueLoaded;
    // The orders the cart adds to changed on the backend (an addition taken,
    // or put on another order; the order closed elsewhere), and the POS reads
    // its running orders again: the floor reads its tables again. Awaited
    // where the POS waits for the tables before it asks the cashier.
    AwaitedStoreEvent<PosStore> &runningOrdersChanged;

    // ---- Answers to the floor's events ----
    // "POS tables loaded": the POS lists them.
    void takePosTables(const QList<PosTable> &tables);
    // "merged tables freed": the merge selection empties.
    void clearMergeSelection();
    // "tables changed": the floor's tables as they now stand, where a table's
    // running order and the selected table are looked up.
    void takeFloorTables(const QList<RestaurantTable> &tables);
    // ---- Answers to the kitchen's events ----
    // "orders changed": the kitchen's order list as it now stands, which the
    // running orders fall back on and a payment finds its order in.
    void takeKitchenOrders(const QList<RestaurantOrder> &orders);
    // The kitchen's order list as last announced.
    const QList<RestaurantOrder> &kitchenOrders() const { return _kitchenOrders; }
    // "order placed" at a table: the running orders are read again (not
    // awaited), between the floor's tables and the kitchen's board.
    QCoro::Task<void> _readRunningOrdersAfterPlacing(OrderPlaced placed);

    // The submission steps announce through the store that owns the events.
    QCoro::Task<void> _tellOrderPlaced(const OrderPlaced &placed) const;
    void _tellAdditionSentToKitchen(const pos_submission::BoardAddition &addition) const;
    void _tellOrderUpdated(const OrderUpdated &updated) const;
    void _tellAdditionLandedElsewhere(const RestaurantOrder &edited) const;
    void _tellDraftSent(qint64 draftId) const;
    QCoro::Task<void> _tellRunningOrdersChanged() const;

private:
    friend PosCart ctl::posCartOf(const PosStore &pos);

    const StoreContext &_context;
    const OutletStore &_outlet;
    // The floor's tables and the kitchen's order list, as their stores last
    // announced them.
    QList<RestaurantTable> _floorTables;
    QList<RestaurantOrder> _kitchenOrders;
    // The running orders as ongoingOrders() last picked them, with the
    // sources they were picked from. The sources are kept (shared, not
    // copied), so a source still the same shares its data with the one kept
    // and a changed one does not: a busy day's orders are picked again only
    // when one of them changed, not on every screen's render.
    struct PickedOngoing {
        QList<RestaurantOrder> ongoing;
        QList<RestaurantOrder> kitchen;
        QSet<QString> settled;
        QHash<QString, qint64> placedAt;
        QList<RestaurantOrder> picked;
        bool made = false;
    };
    mutable PickedOngoing _pickedOngoing;
    QList<RestaurantOrder> _pickOngoingOrders(const QList<RestaurantOrder> &source) const;
    // Orders whose payment is on its way, and each order's payment as it last
    // went out: its key, method and amount, and whether its answer proved
    // nothing (then it is the order's payment until its outcome is known).
    QSet<qint64> _paymentsInFlight;
    struct PaymentIntent {
        QString key;
        QString method;
        double amount = 0;
        bool outcomeUnknown = false;
    };
    QHash<qint64, PaymentIntent> _paymentIntents;
};

} // namespace dinevo
