#pragma once
// The terminal's one app-wide state controller.
//
// Every piece of state a screen shows is a QProperty member below; screens
// read with value() and observe with addNotifier()/subscribe(). A change of
// one element is copy-modify-set; an in-place change that keeps the value
// equal is announced with notify(). Replies that set many fields wrap their
// writes in one PropertyUpdateGroup.
//
// Operations that reach the backend are coroutines that never throw: they
// catch at their boundary, log, toast where their area says so and return
// nothing, false or an empty optional. Each area of operations lives in its
// own restaurant_controller_<area>.cpp.
//
// Maps "text to any value" (pagination blocks, report summaries) and report
// rows hold the backend's JSON converted to QVariant: integers stay integers,
// decimals stay doubles.

#include "restaurant/controllers/access_rules.h"
#include "restaurant/models/json_value.h"
#include "restaurant/models/restaurant_auth_model.h"
#include "restaurant/models/restaurant_models.h"
#include "restaurant/models/restaurant_pos_models.h"

#include "platform/json.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QProperty>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace dinevo {

class RestaurantApiService;
class ReportsStore;
class FloorStore;
class KitchenStore;
class MenuStore;
class PeopleStore;
class MoneyStore;
class OutletStore;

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
};

// Shows the "Access Denied" dialog for a permission. The default presenter
// opens a non-blocking dialog over the context's window; tests replace it.
using PermissionDeniedPresenter = std::function<void(QWidget *context, const QString &permission)>;

class RestaurantController : public QObject {
    Q_OBJECT
public:
    explicit RestaurantController(QObject *parent = nullptr);
    ~RestaurantController() override;

    // The instance registered in the service locator (null before registration).
    static RestaurantController *to();

    // ======================= Area stores ======================================
    // Each area's state and operations; resetScopedState resets them all.
    ReportsStore &reports() const { return *_reports; }
    FloorStore &floor() const { return *_floor; }
    KitchenStore &kitchen() const { return *_kitchen; }
    MenuStore &menu() const { return *_menu; }
    PeopleStore &people() const { return *_people; }
    MoneyStore &money() const { return *_money; }
    OutletStore &outlet() const { return *_outlet; }

    // ======================= Session and signed-in user =======================
    QProperty<std::optional<RestaurantAuthUser>> currentUser;
    QProperty<std::optional<RestaurantInfo>> currentRestaurant;
    QProperty<std::optional<RestaurantBranchInfo>> activeBranch;
    QProperty<QList<RestaurantBranchInfo>> branches;
    QProperty<bool> isAuthLoading{false};
    QProperty<bool> isLoggedIn{false};
    QProperty<QString> authToken;
    QProperty<QString> restaurantName;
    QProperty<QString> userName;
    QProperty<QString> userEmail;
    QProperty<QString> userPhoneCode{QStringLiteral("91")};
    QProperty<QString> userPhone;
    QProperty<QString> branchAddress;
    QProperty<std::optional<QString>> profilePhotoUrl;
    QProperty<QString> activeBranchName{QStringLiteral("Downtown Main Branch")};
    QProperty<bool> isProfileLoading{false};
    QProperty<bool> isProfileSaving{false};
    QProperty<bool> isChangingPassword{false};

    // ======================= Permissions and roles ============================
    QProperty<QStringList> userPermissions;
    QProperty<QStringList> userRoles;
    QProperty<QList<RestaurantRole>> roles;
    QProperty<QList<RestaurantPermission>> permissions;
    QProperty<QStringList> roleNames;
    QProperty<QMap<QString, QString>> roleNameMap;
    QProperty<bool> isRolesLoading{false};
    // The last role load failed or was refused: `roles` keeps what it held
    // (empty at first) and the matrix offers a retry.
    QProperty<bool> rolesLoadFailed{false};
    QProperty<QString> focusRoleName;

    // ======================= Tabbed main screen ===============================
    // 0 dashboard, 1 POS, 2 KOT, 3 orders, 4 directory or an open sub-view.
    QProperty<int> mainNavIndex{0};
    // Sub-view code shown under tab 4; none shows the directory.
    QProperty<std::optional<int>> openSubViewId;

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


    // ======================= Start-up (restaurant_controller_state.cpp) =======
    // Run once when registered: clears the cached lists and starts
    // checkAuthStatus without waiting for it.
    void onInit();
    // Restores a stored session into the observable state.
    QCoro::Task<void> checkAuthStatus();

    // ======================= Session (restaurant_controller_session.cpp) ======
    // remember false: the session is kept for this run only (nothing stored).
    QCoro::Task<RestaurantLoginResponse> login(QString email, QString password, bool remember = true);
    QCoro::Task<void> logout();
    // Clears everything the previous user or branch left: the order in hand,
    // the terminal's own order copies and settled keys, every list, report
    // and filter. Run by sign-out, an expired session and a successful branch
    // switch (before its reloads). Replies of loads started before it are
    // dropped when they arrive (see sessionGeneration).
    void resetScopedState();
    // ---- Expired session ----
    // What signing in again after the backend forgot the session gave.
    // otherBranch: the same user, but the backend would not go back to the
    // branch in use, so what is in hand cannot carry on.
    enum class Reauthentication { refused, sameUser, otherUser, otherBranch };
    // Signs the signed-in user in again with their e-mail and this password,
    // keeping the screen, the cart, the order in hand and the branch in use;
    // a refusal toasts as a sign-in does. Nothing is retried.
    QCoro::Task<Reauthentication> reauthenticate(QString password);
    // Shows the sign-in-again dialog over the current screen and completes
    // with true when the same user signed in again. The screens set it at
    // start-up; without one an expired session is signed out at once.
    using SessionExpiredPresenter = std::function<QCoro::Task<bool>()>;
    static void setSessionExpiredPresenter(SessionExpiredPresenter presenter);
    // The backend refused the session's token (HTTP 401 on a signed-in
    // request). Once per expiry: the sign-in-again dialog; when it is
    // cancelled or another user signs in, the local part of sign-out (the
    // reset, the stored session removed) and "Your session has expired.
    // Please sign in again.". Later refusals meanwhile change nothing.
    QCoro::Task<void> handleSessionRejected();
    // Counts those resets. A load notes it when it starts and drops its reply
    // when it changed meanwhile:
    //   const auto session = sessionGeneration();
    //   const Json reply = co_await …;
    //   if (session != sessionGeneration()) co_return;
    quint64 sessionGeneration() const { return _sessionGeneration; }
    // The client's result map: {"status": bool, "message": text}.
    QCoro::Task<Json> sendPasswordResetLink(QString email);
    QCoro::Task<void> fetchBranchesApi();

    // ======================= Permissions (restaurant_controller_permissions.cpp)
    bool hasUserPermission(const QString &permission) const;
    // Runs action when the user holds the permission, else shows "Access Denied".
    void enforcePermission(QWidget *context, const QString &permission, const std::function<void()> &action);
    // The same for an administrative action, through the access table.
    void enforcePermission(QWidget *context, AccessAction guarded, const std::function<void()> &action);
    // True when the user may take the action; otherwise shows "Access Denied"
    // and returns false (for handlers that go on after a check).
    bool enforcePermission(QWidget *context, AccessAction guarded);
    // Runs open when the user may open the screen (by class name, see
    // AccessRules::screenPermission), else shows "Access Denied".
    void enforceScreenAccess(QWidget *context, const QString &viewClassName, const std::function<void()> &open);
    void showPermissionDeniedDialog(QWidget *context, const QString &permission);
    // Replaces the dialog (tests); an empty function restores the default.
    static void setPermissionDeniedPresenter(PermissionDeniedPresenter presenter);
    QCoro::Task<void> fetchUserPermissionsApi();
    QCoro::Task<void> fetchRolesAndPermissions();
    QCoro::Task<void> togglePermission(int roleId, int permissionId);
    QCoro::Task<std::optional<RestaurantRole>> createRoleApi(QString roleName, std::optional<int> copyFromRoleId = std::nullopt);
    QCoro::Task<void> deleteRoleApi(int roleId);
    QString resolveRoleInternalName(const QString &displayName) const;
    // The built-in roles and permission catalogue used when the backend gives none.
    static QList<RestaurantRole> defaultRoles();
    static QList<RestaurantPermission> defaultPermissions();

    // ======================= Navigation (restaurant_controller_navigation.cpp)
    void openMenuSubView(int subViewId);
    void closeMenuSubView();
    void resetToDashboard();
    int pendingWaiterCallsCount() const;
    int activeOrdersCount() const;
    int pendingKotsCount() const;


    // ---- POS engine operations ----
    // restaurant_controller_pos_<area>.cpp: cart, catalogue, kots, payment,
    // ongoing, submit.

    // ---- Cart and totals (pos_cart) ----
    // Adds one unit; joins the line with the same cart key.
    void addToCart(const RestaurantMenuItem &item);
    void addCartItemWithCustomization(const RestaurantMenuItem &item, const QList<RestaurantModifierItem> &modifiers,
                                      qint64 quantity, const std::optional<RestaurantMenuItemVariation> &variation);
    // Units of the menu item over all its lines.
    qint64 getItemQuantity(const QString &menuItemId) const;
    // Moves the item's total to newQuantity (menu tile plus and minus).
    void updateQuantity(const QString &menuItemId, qint64 newQuantity);
    // False while a reopened order is edited and the cart holds no more units
    // of the line's cart key than the order already has.
    bool canDecreaseCartItemQuantity(const RestaurantCartItem &line) const;
    bool canDecreaseAnyCartItem(const QString &menuItemId) const;
    void removeCartItemAt(qsizetype index);
    void updateCartItemQuantityAt(qsizetype index, qint64 quantity);
    void updateCartItemNoteAt(qsizetype index, const QString &note);
    // Sets the note of the line with this cart key: the one at index when it
    // still has the key, else the first with it. False when no line has it.
    bool updateCartItemNote(qsizetype index, const QString &cartKey, const QString &note);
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
    bool _refuseWhileCartLocked() const;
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
    void _mergeIntoCart(RestaurantCartItem line);

    // ---- Catalogue (pos_catalogue) ----
    // The nine POS look-ups at once, applied together, then the phone codes.
    QCoro::Task<void> fetchPosInitialData();
    QCoro::Task<void> fetchPosPhoneCodes();
    QCoro::Task<void> fetchPosDeliveryPlatforms();
    QCoro::Task<void> fetchPosWaitersApi();
    QCoro::Task<void> fetchPosCategories();
    QCoro::Task<void> fetchPosOrderNumber();
    // menuItems narrowed by the menu, category and search filters.
    QList<RestaurantMenuItem> filteredMenuItems() const;
    // Sets the menu filter at once, then merges that menu's items.
    QCoro::Task<void> filterByMenu(QString menuId);
    // One area per distinct trimmed area name of the tables.
    static QList<RestaurantArea> _areasFromPosTables(const QList<PosTable> &tableList);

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
    // Pays a backend order, then settles it locally from the backend's record
    // of it: settled keys, its KOT cards, its table, the order and a payment
    // row. A refusal is a failure with the backend's message; the mark-paid
    // route stands in only for a pay route that does not exist. One payment
    // per order at a time: a second call for an order whose payment is on
    // its way is refused. "Already paid" settles with the method and amount
    // the backend recorded, and records nothing new. "Due" is credit: the
    // order stays unpaid with the method "due" and no payment row is added.
    QCoro::Task<bool> payPosOrderApi(qint64 orderId, QString method, double amount);
    // Settles the cart in hand locally (no backend order).
    void completePayment(const QString &method);
    // What the caller knows of the order beyond its id.
    struct PaymentHints {
        std::optional<QString> tableId{};     // the table it was placed on
        std::optional<QString> orderNumber{}; // its number, when no list holds it yet
    };
    struct PaymentOutcome {
        bool paid = false;          // settled (or put on due)
        QString message{};          // the failure shown, empty when settled
        bool alreadyPaid = false;   // the backend had it paid before this call
        QString notice{};           // "ORD-0049 was already paid: ₹693.00 by Cash"
        QString recordedMethod{};   // the method the backend holds, lower case
        std::optional<RestaurantOrder> order{}; // the settled order as the backend holds it
    };
    // payPosOrderApi with the whole outcome (the payment dialog).
    QCoro::Task<PaymentOutcome> payPosOrderOutcome(qint64 orderId, QString method, double amount);
    QCoro::Task<PaymentOutcome> _payPosOrder(qint64 orderId, QString method, double amount, PaymentHints hints);
    // What the terminal settles: the method and amount (as recorded by the
    // backend for an order paid before), whether it is a new payment, and the
    // order as the backend holds it, when known.
    struct Settlement {
        QString method{};     // empty: not known (an order paid before)
        double amount = 0;
        bool newPayment = true;
        std::optional<RestaurantOrder> record{};
    };
    // The terminal's side of a payment the backend took: toast, settled keys,
    // KOT cards, table, order copy (the backend's record when known, else the
    // listed order, found by id only), the payment row (a new payment only,
    // never for Due) and the reloads.
    struct SettledOrder {
        std::optional<RestaurantOrder> order{}; // the copy now in `orders`, when there is one
        QString toast{};                        // what the terminal said
    };
    SettledOrder _settlePaidOrder(qint64 orderId, const Settlement &settlement, const PaymentHints &hints);
    // Adds the typed settled keys of an order id and an order number.
    void _addSettledKeys(std::optional<qint64> orderId, const QString &orderNumber);
    static QString settledIdKey(qint64 orderId);
    static QString settledNumberKey(const QString &orderNumber);
    // A loaded order with what this terminal knows beyond it: that it is paid
    // (and how), or put on due. Its lines and figures stay as loaded.
    RestaurantOrder _withLocalSettlement(RestaurantOrder order) const;
    // The idempotency key of this order's payment with this method and amount.
    QString _paymentKey(qint64 orderId, const QString &method, double amount);
    // True when both name the same order number once the "ORD-"/"#"/"Order"
    // prefix and leading zeros are gone ("42" and "ORD-0042", not "ORD-123").
    static bool isSameOrderNumber(const QString &first, const QString &second);

    // ---- Ongoing and draft orders (pos_ongoing) ----
    // Orders still running, one per order, newest first.
    QList<RestaurantOrder> ongoingOrders() const;
    QCoro::Task<void> fetchOngoingOrdersApi(OngoingOrdersLoadOptions options = {});
    // Opens the order in the cart for additions.
    void loadOngoingOrder(const RestaurantOrder &order);
    void cancelOngoingOrderEdit();
    QCoro::Task<void> loadDraftOrder(qint64 draftId);
    QCoro::Task<void> deleteDraftOrder(qint64 draftId);
    QCoro::Task<void> fetchDraftOrders();
    // The order behind the bill sheet as a JSON object, or none.
    QCoro::Task<std::optional<Json>> fetchOrderDetailApi(qint64 orderId);
    // The backend's cancel reasons (a JSON array; empty on failure).
    QCoro::Task<Json> fetchOrderCancelReasonsApi();
    QCoro::Task<bool> sendWhatsAppBillLiveApi(qint64 orderId);
    bool _isSettledOrder(const RestaurantOrder &order) const;
    QCoro::Task<void> _refreshEditingOrder(qint64 backendId, QString openedId, QString openedNumber);

    // ---- Submission (pos_submit) ----
    // actions: "kot", "kot_print", "kot_bill_print", "bill_payment", "draft", …
    // The reply of a new order, the built map of an ongoing addition, or none
    // (empty cart, nothing new for a KOT, an error).
    // Refuses (with orderOnItsWayText) while another submission runs.
    QCoro::Task<std::optional<Json>> submitPosOrderApi(QStringList actions, SubmitOrderOptions options = {});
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
        QSet<QString> knownOrderIds{};           // running orders known when it went out
        std::optional<qint64> joinedOrderId{};   // the table's running order it was added to
    };
    std::optional<PendingSubmission> _pendingSubmission; // plain
    // Asks the cashier a yes/no question (installed by the POS screen).
    std::function<QCoro::Task<bool>(QString title, QString message)> askCashier;
    // Sends a pending submission again, after looking for it among the
    // backend's orders. None when it is still pending (or was refused).
    QCoro::Task<std::optional<Json>> _resolvePendingSubmission(QStringList actions, SubmitOrderOptions options);
    // The backend's order the pending submission made, as its JSON: found
    // (true) or not there (false); none when the look-up failed or left it to
    // the cashier, who declined to tell.
    struct PendingLookUp {
        enum Outcome { notThere, found, undecided } outcome = notThere;
        QByteArray order{}; // the order's JSON text when found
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
    // ---- end of POS engine operations ----

    // ---- Back-office operations ----
    // restaurant_controller_backoffice_<area>.cpp; the shared frame (success
    // tests, failure texts) is restaurant_controller_backoffice_frame.h.

    // ---- Named arguments of the back-office operations ----
    // updateProfileApi({.address = …, .email = …, .name = …, .phoneCode = "91", .phoneNumber = …})
    struct ProfileForm {
        QString address{};
        QString email{};
        QString name{};
        QString phoneCode{};
        QString phoneNumber{};
        std::optional<QString> photoPath{};
    };

    // ---- Profile, password and branches (backoffice_admin) ----
    QCoro::Task<void> fetchProfileApi();
    QCoro::Task<bool> updateProfileApi(ProfileForm form);
    void updateProfileImage(std::optional<QString> path);
    QCoro::Task<bool> changePasswordApi(QString currentPassword, QString newPassword,
                                        QString newPasswordConfirmation);
    QCoro::Task<bool> createBranchApi(Json body);
    QCoro::Task<bool> updateBranchApi(qint64 branchId, Json body);
    QCoro::Task<bool> deleteBranchApi(qint64 branchId);
    // ---- end of back-office operations ----

    // ======================= Shared steps (restaurant_controller_state.cpp) ===
    // Clears the cached lists (start-up).
    void _loadInitialData();
    // Makes sure the backend client and the online-payment placeholder are
    // registered; concurrent callers share one creation.
    QCoro::Task<void> _ensureApiServiceRegistered();
    // The backend client alone (step 1 of the above).
    QCoro::Task<void> _ensureApiClientRegistered();
    // The registered backend client; throws std::runtime_error when none is.
    RestaurantApiService &_api() const;

private:
    // Puts a signed-in session on the observable fields in one update: the
    // user and their details, the restaurant, the branches and the active one
    // (its name falls back to the first branch's).
    void _publishSession(const RestaurantAuthUser &user, const std::optional<RestaurantInfo> &restaurant,
                         const std::optional<RestaurantBranchInfo> &branch,
                         const QList<RestaurantBranchInfo> &branchList, const QString &token);

    // The local part of sign-out: the session, rights and profile cleared,
    // resetScopedState, the tabbed main screen back on its dashboard.
    void _endSession();
    // Reacts to the client's refusal of the session token (once per client).
    void _followSession(RestaurantApiService *api);

    struct StartupGate;
    std::shared_ptr<StartupGate> _apiStartup;
    quint64 _sessionGeneration = 0;
    bool _sessionExpiring = false;
    QPointer<QObject> _followedApi;
    // Orders whose payment is on its way, and each order's payment key with
    // the method and amount it was made for.
    QSet<qint64> _paymentsInFlight;
    QHash<qint64, std::pair<QString, QString>> _paymentKeys;
    // The roles in `roles` are the built-in defaults (the backend gave none),
    // so they carry no backend ids.
    bool _builtInRoles = false;

    // Declared last: destroyed first, while the state they reach is whole.
    std::unique_ptr<ReportsStore> _reports;
    std::unique_ptr<FloorStore> _floor;
    std::unique_ptr<KitchenStore> _kitchen;
    std::unique_ptr<MenuStore> _menu;
    std::unique_ptr<PeopleStore> _people;
    std::unique_ptr<MoneyStore> _money;
    std::unique_ptr<OutletStore> _outlet;
};

} // namespace dinevo
