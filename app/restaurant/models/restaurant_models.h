#pragma once
// The terminal's domain records: enumerations, menu items and cart lines,
// orders and KOTs, the dining floor, staff and roles, customers and riders,
// money, settings and audit rows. Plain copyable values; readers are tolerant
// (see json_reader.h) and raise ModelReadError only on the structural
// mismatches named with each reader.

#include "platform/clock.h"
#include "platform/json.h"
#include "restaurant/models/json_value.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace dinevo {

// ---------------------------------------------------------------------------
// Enumerations (declaration order matters: screens switch on it)
// ---------------------------------------------------------------------------

enum class OrderType { dineIn, takeaway, delivery };
enum class OrderStatus { inKitchen, ready, served, completed, cancelled, draft };
enum class TableStatus { available, occupied, reserved, billed };
enum class KotStatus { newKot, preparing, ready, served, cancelled };
enum class FoodType { veg, nonVeg, egg, drink, halal, other };

// Index (position in declaration order), name ("dineIn") and text form
// ("OrderType.dineIn") of every value.
int enumIndex(OrderType value);
int enumIndex(OrderStatus value);
int enumIndex(TableStatus value);
int enumIndex(KotStatus value);
int enumIndex(FoodType value);
QString enumName(OrderType value);
QString enumName(OrderStatus value);
QString enumName(TableStatus value);
QString enumName(KotStatus value);
QString enumName(FoodType value);
QString enumText(OrderType value);
// The order type as every screen names it: "Dine In", "Takeaway", "Delivery".
QString orderTypeLabel(OrderType value);
QString enumText(OrderStatus value);
QString enumText(TableStatus value);
QString enumText(KotStatus value);
QString enumText(FoodType value);
// Every value in declaration order.
const QList<OrderType> &orderTypeValues();
const QList<OrderStatus> &orderStatusValues();
const QList<TableStatus> &tableStatusValues();
const QList<KotStatus> &kotStatusValues();
const QList<FoodType> &foodTypeValues();

struct KotStatusHelper {
    // Backend KOT status word to KotStatus (lower-cased, trimmed); never fails.
    static KotStatus fromApi(const QString &word);
};

// ---------------------------------------------------------------------------
// Taxes (needed by menu items)
// ---------------------------------------------------------------------------

struct RestaurantTaxRecord {
    qint64 id = 0;
    std::optional<qint64> restaurantId{};
    QString taxName{};
    double taxPercent = 0;

    static RestaurantTaxRecord fromJson(const Json &json);
    // "id", "restaurant_id" (or null), "tax_name", "tax_percent" as text ("5.0").
    Json toJson() const;
    bool operator==(const RestaurantTaxRecord &) const = default;
};

// ---------------------------------------------------------------------------
// Menu items, variations, modifiers, cart lines
// ---------------------------------------------------------------------------

struct RestaurantMenuItemVariation {
    QString variantId{};
    QString variationName{};
    double price = 0;
    bool operator==(const RestaurantMenuItemVariation &) const = default;
};

struct RestaurantModifierItem {
    QString id{};
    QString name{};
    double price = 0;
    bool operator==(const RestaurantModifierItem &) const = default;
};

struct RestaurantModifierGroup {
    QString name{};
    QString description{};
    bool isRequired = false;
    bool allowMultiple = false;
    QList<RestaurantModifierItem> options{};
    bool operator==(const RestaurantModifierGroup &) const = default;
};

// Price per order-type name, in the order the backend listed them. Inserting
// a name already present replaces its price and keeps its position.
class OrderTypePriceMap {
public:
    using Entry = QPair<QString, double>;
    OrderTypePriceMap() = default;
    OrderTypePriceMap(std::initializer_list<Entry> entries);

    void insert(const QString &name, double price);
    bool contains(const QString &name) const;
    std::optional<double> value(const QString &name) const;
    bool isEmpty() const { return _entries.isEmpty(); }
    qsizetype size() const { return _entries.size(); }
    const QList<Entry> &entries() const { return _entries; }
    QList<Entry>::const_iterator begin() const { return _entries.begin(); }
    QList<Entry>::const_iterator end() const { return _entries.end(); }
    bool operator==(const OrderTypePriceMap &) const = default;

private:
    QList<Entry> _entries{};
};

// The optional named arguments of the menu item constructor.
struct RestaurantMenuItemOptions {
    QString menuId = QStringLiteral("menu_main");
    std::optional<QStringList> menuIds; // derived from menuId when not given
    qint64 preparationMinutes = 15;
    bool isAvailable = true;
    bool showOnCustomerSite = true;
    std::optional<QList<qint64>> taxIds{};
    std::optional<OrderTypePriceMap> orderTypePrices{};
    QList<RestaurantMenuItemVariation> variations{};
    QList<RestaurantModifierGroup> modifierGroups{};
    std::optional<QString> categoryName; // fills categoryDisplayName
    std::optional<QList<RestaurantTaxRecord>> taxes{};
};

class RestaurantMenuItem {
public:
    RestaurantMenuItem(); // an empty item (id "", price 0, veg)
    RestaurantMenuItem(QString id, QString name, QString category, QString description, double price,
                       FoodType foodType, QString imageUrl, RestaurantMenuItemOptions options = {});

    QString id{};
    QString name{};
    QString category{};
    QString menuId = QStringLiteral("menu_main");
    QStringList menuIds{};
    QString description{};
    double price = 0;
    FoodType foodType = FoodType::veg;
    QString imageUrl{};
    qint64 preparationMinutes = 15;
    bool isAvailable = true;
    bool showOnCustomerSite = true;
    std::optional<QList<qint64>> taxIds{};
    std::optional<OrderTypePriceMap> orderTypePrices{};
    QList<RestaurantMenuItemVariation> variations{};
    QList<RestaurantModifierGroup> modifierGroups{};
    std::optional<QString> categoryDisplayName{};
    std::optional<QList<RestaurantTaxRecord>> taxes{};
    QString kitchen = QStringLiteral("Main Kitchen");

    double getPriceForOrderType(OrderType orderType) const;
    double effectivePrice() const;
    bool belongsToMenu(const QString &menuId) const;
    QString categoryName() const;

    bool operator==(const RestaurantMenuItem &) const = default;
};

struct RestaurantCategory {
    QString id{};
    QString name{};
    bool operator==(const RestaurantCategory &) const = default;
};

struct RestaurantCustomMenu {
    QString id{};
    QString menuName{};
    QString timing{};
    bool isActive = true;
    bool operator==(const RestaurantCustomMenu &) const = default;
};

struct RestaurantItemCategoryRecord {
    QString id{};
    QString name{};
    qint64 itemCount = 0;
    bool operator==(const RestaurantItemCategoryRecord &) const = default;
};

struct RestaurantCartItem {
    RestaurantMenuItem menuItem{};
    qint64 quantity = 1;
    std::optional<QString> note{};
    std::optional<RestaurantMenuItemVariation> selectedVariation{};
    QList<RestaurantModifierItem> modifiers{};

    // Price of one unit, modifiers included, at the given order type (the
    // order type matters only without a variation): the cart's at the POS's
    // type, a stored order's at its own.
    double unitPrice(OrderType orderType) const;
    double totalPrice(OrderType orderType) const;
    // "<item id>_<variant id or base>_<sorted modifier ids joined by ,>".
    QString cartKey() const;

    bool operator==(const RestaurantCartItem &) const = default;
};

// ---------------------------------------------------------------------------
// Orders and KOTs
// ---------------------------------------------------------------------------

struct RestaurantOrder {
    QString id{};
    QString orderNumber{};
    OrderType orderType = OrderType::dineIn;
    std::optional<QString> tableCode{};
    QString customerName = QStringLiteral("Walk-in Guest");
    std::optional<QString> customerPhone{};
    QList<RestaurantCartItem> items{};
    double subtotal = 0;
    double taxAmount = 0;
    double discountAmount = 0;
    double total = 0;
    QString paymentMethod{};
    OrderStatus status = OrderStatus::inKitchen;
    QDateTime dateTime = Clock::now();
    // dateTime is the time the backend gave, not the moment of reading.
    bool dateTimeRead = false;
    bool isPaid = false;
    std::optional<qint64> itemsCount{};
    qint64 numberOfPax = 1;
    std::optional<QString> waiterName{};
    std::optional<QString> rawStatus{};
    std::optional<QString> rawOrderStatus{};
    std::optional<QString> formattedTime{};
    std::optional<QString> allKotNumbers{};
    // The delivery charge billed on the order ("delivery_fee"), 0 without one.
    double deliveryFee = 0;
    // The order's own note for the kitchen ("note"), none when blank.
    std::optional<QString> note{};

    // Whether subtotal - discount + delivery fee + tax gives the total, to
    // the paisa. A copy that does not add up lacks some of its charges.
    bool chargesAddUp() const;

    // Raises ModelReadError when "order" (read when "all_kot_numbers" is
    // missing) or a line's "menu_item" (read when the line has no picture key)
    // is present but not an object.
    static RestaurantOrder fromJson(const Json &json);
    bool operator==(const RestaurantOrder &) const = default;
};

struct RestaurantKOTItem {
    std::optional<qint64> id{};
    std::optional<qint64> menuItemId{};
    QString itemName = QStringLiteral("Item");
    qint64 quantity = 1;
    std::optional<QString> note{};
    bool isReady = false;
    std::optional<QString> variationName{};
    std::optional<JsonValue> modifiers; // the JSON array, uninterpreted
    // The board merges the lines of one order's tickets: (line id, quantity)
    // of every ticket line this item stands for; empty for a single line.
    QList<std::pair<qint64, qint64>> ticketLines{};

    static RestaurantKOTItem fromJson(const Json &json);
    bool operator==(const RestaurantKOTItem &) const = default;
};

struct RestaurantKOT {
    QString id{};
    QString kotNumber = QStringLiteral("KOT #");
    QString orderNumber = QStringLiteral("ORD-");
    QString tableCode{};
    OrderType orderType = OrderType::dineIn;
    std::optional<QString> waiterName{};
    std::optional<QString> customerName{};
    QList<RestaurantKOTItem> items{};
    KotStatus status = KotStatus::newKot;
    QDateTime createdAt = Clock::now();
    QString rawStatus{};
    std::optional<QString> formattedTime{};
    std::optional<QString> areaName{};
    QList<qint64> kotIds{};
    std::optional<qint64> orderId{};
    std::optional<QString> allKotNumbers{};
    // The order's note ("note" of the ticket's "order"), none when blank.
    std::optional<QString> orderNote{};

    // Raises ModelReadError when "order" is present but not an object and
    // "order_number" is missing.
    static RestaurantKOT fromJson(const Json &json);
    QString displayKotNumber() const;
    bool operator==(const RestaurantKOT &) const = default;
};

// ---------------------------------------------------------------------------
// Dining floor
// ---------------------------------------------------------------------------

struct RestaurantTable {
    QString id{};
    QString tableCode{};
    QString areaName = QStringLiteral("Main Dining");
    qint64 seatingCapacity = 4;
    TableStatus status = TableStatus::available;
    // The backend's active flag ("status": "active" / "inactive").
    bool isActive = true;
    std::optional<QString> activeOrderId{};
    double activeOrderTotal = 0;
    std::optional<JsonValue> areaId{};
    std::optional<QString> qrCodeUrl{};
    std::optional<QString> tableOrderUrl{};
    std::optional<qint64> activeOrderNumber{};
    std::optional<QString> activeOrderStatus{};
    std::optional<QString> hash{};

    static RestaurantTable fromJson(const Json &json);
    // The link the table's QR code carries (ordering link, else the hash
    // link, else a page-like qrCodeUrl, else the id link), worked out now.
    QString qrData() const;
    // The backend base URL, "/table-order/" and the key.
    static QString tableOrderLink(const QString &hashOrId);
    bool operator==(const RestaurantTable &) const = default;
};

struct RestaurantArea {
    QString id{};
    QString areaName{};
    QString description = QStringLiteral("Dining Area");
    qint64 tablesCount = 0;
    qint64 totalCapacity = 4;
    bool isActive = true;

    static RestaurantArea fromJson(const Json &json);
    // "id", "area_name", "description", "tables_count", "total_capacity", "is_active".
    Json toJson() const;
    bool operator==(const RestaurantArea &) const = default;
};

struct RestaurantReservation {
    QString id{};
    QString customerName = QStringLiteral("Guest");
    QString customerPhone{};
    std::optional<QString> customerEmail{};
    std::optional<QString> phoneCode{};
    qint64 partySize = 1;
    QDateTime reservationDateTime = Clock::now();
    std::optional<QString> formattedDate{};
    std::optional<QString> formattedTime{};
    std::optional<QString> tableCode{};
    std::optional<JsonValue> tableId{};
    std::optional<JsonValue> customerId{};
    std::optional<QString> areaName{};
    QString slotType = QStringLiteral("Dinner");
    std::optional<QString> specialRequests{};
    QString status = QStringLiteral("Confirmed");

    struct Changes {
        std::optional<JsonValue> tableId{};
        std::optional<QString> tableCode{};
    };

    static RestaurantReservation fromJson(const Json &json);
    // The body of the reservation create request.
    Json toJson() const;
    // A copy with the table id and code replaced where given.
    RestaurantReservation copyWith(const Changes &changes) const;
    // When the guests come, as every screen writes it: the backend's own date
    // and time texts when it sent both ("10 Mar 2025, 07:30 PM"), else the
    // terminal's text of the booked time.
    QString whenText() const;
    bool operator==(const RestaurantReservation &) const = default;
};

struct RestaurantWaiterRequest {
    QString id{};
    QString tableCode = QStringLiteral("Table");
    QString areaName = QStringLiteral("Main Dining Hall");
    QString tableAvailability = QStringLiteral("running");
    std::optional<QString> assignedWaiter{};
    bool hasActiveOrder = false;
    std::optional<double> orderTotal{};
    QString requestType = QStringLiteral("Call Waiter");
    QDateTime requestedAt = Clock::now();
    bool isResolved = false;
    std::optional<JsonValue> tableId{};
    std::optional<JsonValue> orderId{};

    // Raises ModelReadError when "has_active_order" is neither a boolean nor null.
    static RestaurantWaiterRequest fromJson(const Json &json);
    bool operator==(const RestaurantWaiterRequest &) const = default;
};

// ---------------------------------------------------------------------------
// Staff, roles, permissions
// ---------------------------------------------------------------------------

struct RestaurantStaff {
    QString id{};
    QString name{};
    QString roleName = QStringLiteral("Staff");
    // The role as the record names it for the backend ("night_shift"), so an
    // edit that leaves the role sends it back as stored; empty when none.
    QString roleWord{};
    QString phoneNumber{};
    QString phoneCode = QStringLiteral("+91");
    QString email{};
    bool isAvailable = true;
    QString shift{};
    bool isSelf = false;
    bool canChangeRole = true;

    static RestaurantStaff fromJson(const Json &json);
    bool operator==(const RestaurantStaff &) const = default;
};

class RestaurantRole {
public:
    RestaurantRole() = default;
    // The name is stored in rawName as given (no cleaning).
    RestaurantRole(qint64 id, bool isDefault, QString name, QList<qint64> assignedPermissionIds,
                   std::optional<QString> internalName = std::nullopt);

    qint64 id = 0;
    QString rawName{};
    std::optional<QString> internalName{};
    bool isDefault = false;
    QList<qint64> assignedPermissionIds{};

    static RestaurantRole fromJson(const Json &json);
    QString name() const;
    QString displayName() const;
    bool hasPermission(qint64 permissionId) const;
    // "branch_head_2" gives "Branch Head"; a text cleaning to nothing is kept.
    static QString cleanRoleName(const QString &text);

    bool operator==(const RestaurantRole &) const = default;
};

struct RestaurantPermission {
    qint64 id = 0;
    QString rawName{};
    QString guardName = QStringLiteral("web");
    std::optional<QString> group{};
    std::optional<qint64> moduleId{};
    bool isAssigned = false;

    static RestaurantPermission fromJson(const Json &json);
    QString name() const;
    QString resolvedGroup() const;
    static QString cleanPermissionName(const QString &text);
    bool operator==(const RestaurantPermission &) const = default;
};

// ---------------------------------------------------------------------------
// Customers and delivery executives
// ---------------------------------------------------------------------------

struct CustomerOrder {
    qint64 id = 0;
    QString orderNumber{};
    QString formattedOrderNumber{};
    QString dateTime{};
    QString formattedDateTime{};
    QString status{};
    QString orderStatus{};
    double total = 0;
    QString formattedTotal{};
    qint64 itemsCount = 0;
    std::optional<QString> tableCode{};
    std::optional<QString> waiterName{};
    QString orderType = QStringLiteral("dine_in");
    QString placedVia = QStringLiteral("pos");

    static CustomerOrder fromJson(const Json &json);
    bool operator==(const CustomerOrder &) const = default;
};

struct RestaurantCustomer {
    QString id{};
    QString name{};
    QString phone{};
    // "phone_code" as stored ("44"); empty when the record has none.
    QString phoneCode{};
    QString email{};
    qint64 totalOrders = 0;
    double totalSpent = 0;
    QString formattedTotalSpent{};
    QString deliveryAddress{};
    QList<CustomerOrder> orders{};

    static RestaurantCustomer fromJson(const Json &json);
    bool operator==(const RestaurantCustomer &) const = default;
};

struct RestaurantDeliveryExecutive {
    QString id{};
    QString name{};
    QString phone{};
    QString rawPhoneCode = QStringLiteral("+91");
    QString vehicleNumber{};
    qint64 ordersCount = 0;
    QString status = QStringLiteral("available");

    static RestaurantDeliveryExecutive fromJson(const Json &json);
    QString phoneCode() const;
    // "name", "phone_code" (no "+"), "phone", "status".
    Json toJson() const;
    bool operator==(const RestaurantDeliveryExecutive &) const = default;
};

// ---------------------------------------------------------------------------
// Money, settings, audit
// ---------------------------------------------------------------------------

struct RestaurantPayment {
    std::optional<qint64> orderId{};
    QString orderNumber{};
    double amount = 0;
    QString paymentMethod = QStringLiteral("cash");
    QDateTime createdAt = Clock::now();
    std::optional<QString> transactionId{};

    static RestaurantPayment fromJson(const Json &json);
    bool operator==(const RestaurantPayment &) const = default;
};

struct RestaurantDuePaymentRecord {
    QString restaurantId{};
    QString orderId{};
    QString customerName = QStringLiteral("Walk-in Customer");
    QString customerPhone{};
    QString orderNumber{};
    double totalAmount = 0;
    double amountPaid = 0;
    double amount = 0;
    QDateTime createdAt = Clock::now();
    QString status{};
    bool isPaid = false;

    static RestaurantDuePaymentRecord fromJson(const Json &json);
    bool isOverdue() const;
    qint64 dueDaysRelative() const;
    double paidPercent() const; // a fraction 0..1
    bool operator==(const RestaurantDuePaymentRecord &) const = default;
};

struct RestaurantExpense {
    QString id{};
    QString expenseTitle{};
    QString categoryName{};
    std::optional<QString> categoryDescription{};
    std::optional<qint64> expenseCategoryId{};
    double amount = 0;
    QDateTime expenseDate = Clock::now();
    QString paidTo{};
    QString paymentMethod = QStringLiteral("Cash");
    QString paymentStatus = QStringLiteral("paid");
    std::optional<QDateTime> paymentDate{};
    std::optional<QDateTime> paymentDueDate{};
    std::optional<QString> description{};
    std::optional<QString> receiptUrl{};

    static RestaurantExpense fromJson(const Json &json);
    Json toJson() const;
    bool operator==(const RestaurantExpense &) const = default;
};

struct RestaurantExpenseCategoryRecord {
    QString id{};
    QString name{};
    std::optional<QString> description{};
    bool isActive = false;
    std::optional<QDateTime> createdAt{};

    static RestaurantExpenseCategoryRecord fromJson(const Json &json);
    Json toJson() const;
    bool operator==(const RestaurantExpenseCategoryRecord &) const = default;
};

struct RestaurantSettingsData {
    QString name{};
    QString email{};
    QString phoneNumber{};
    QString address{};
    QString upiId{};
    QString logoUrl{};
    QString themeHex{};
    QString customerSiteUrl{};
    bool isActive = false;
    QString approvalStatus{};
    QString currencyCode = QStringLiteral("INR");
    QString currencySymbol = QStringLiteral("₹");
    QList<RestaurantTaxRecord> taxes{};

    // Raises ModelReadError when an element of the taxes list is not an object.
    static RestaurantSettingsData fromJson(const Json &json);
    bool operator==(const RestaurantSettingsData &) const = default;
};

struct RestaurantInvoiceTemplate {
    QString id{};
    QString name{};
    QString imageUrl{};
    bool isSelected = false;

    static RestaurantInvoiceTemplate fromJson(const Json &json);
    RestaurantInvoiceTemplate copyWith(bool isSelected) const;
    bool operator==(const RestaurantInvoiceTemplate &) const = default;
};

struct RestaurantInvoiceTemplatesResponse {
    QString activeTemplateId{};
    QList<RestaurantInvoiceTemplate> data{};

    // Raises ModelReadError when "data" is present but not a list, or holds a
    // non-object element.
    static RestaurantInvoiceTemplatesResponse fromJson(const Json &json);
    bool operator==(const RestaurantInvoiceTemplatesResponse &) const = default;
};

struct RestaurantCancelledOrderRecord {
    QString orderNumber = QStringLiteral("N/A");
    QString sourceLabel = QStringLiteral("Direct / POS");
    QString waiterName{};
    QString customerName = QStringLiteral("Walk-in Guest");
    QString customerPhone{};
    QString cancelReason = QStringLiteral("Cancelled from Kitchen");
    QString cancelledBy = QStringLiteral("Staff");
    QString cancelledByRole = QStringLiteral("Staff");
    double total = 0;
    std::optional<QDateTime> orderedAt{};
    QDateTime cancelledAt = Clock::now();
    QString cancelledByPhotoUrl{};
    QString waiterPhotoUrl{};

    // orderedAt, else 25 minutes before the cancellation.
    QDateTime orderDate() const;
    bool operator==(const RestaurantCancelledOrderRecord &) const = default;
};

struct RestaurantRemovedKotItemRecord {
    QString kotNumber = QStringLiteral("KOT-N/A");
    QString orderNumber{};
    QString tableCode = QStringLiteral("-");
    QString itemName = QStringLiteral("Item");
    QString variationName{};
    qint64 quantity = 1;
    double price = 0;
    QString cancelReason = QStringLiteral("Item Cancelled");
    QString removedBy = QStringLiteral("Staff");
    QString removedByRole = QStringLiteral("Captain");
    QString removedByPhotoUrl{};
    QDateTime removedAt = Clock::now();

    bool operator==(const RestaurantRemovedKotItemRecord &) const = default;
};

} // namespace dinevo
