#pragma once
// The POS catalogue as the backend's POS look-ups return it, and the
// conversions into the records the rest of the terminal works with.

#include "platform/json.h"
#include "restaurant/models/restaurant_models.h"

#include <QList>
#include <QString>

#include <optional>

namespace dinevo {

struct PosVariation {
    qint64 id = 0;
    QString variationName = QStringLiteral("Regular");
    double price = 0;

    static PosVariation fromJson(const Json &json);
    RestaurantMenuItemVariation toRestaurantVariation() const;
    bool operator==(const PosVariation &) const = default;
};

struct PosModifierOption {
    qint64 id = 0;
    QString name{};
    double price = 0;

    static PosModifierOption fromJson(const Json &json);
    RestaurantModifierItem toRestaurantModifierItem() const;
    bool operator==(const PosModifierOption &) const = default;
};

struct PosModifierGroup {
    qint64 id = 0;
    QString title{};
    QList<PosModifierOption> options{};

    // Raises ModelReadError when "options" is present but not an array of objects.
    static PosModifierGroup fromJson(const Json &json);
    RestaurantModifierGroup toRestaurantModifierGroup() const;
    bool operator==(const PosModifierGroup &) const = default;
};

struct PosOrderTypePrice {
    std::optional<qint64> orderTypeId{};
    std::optional<QString> orderTypeName{};
    double price = 0;

    static PosOrderTypePrice fromJson(const Json &json);
    bool operator==(const PosOrderTypePrice &) const = default;
};

// Named optional argument of PosItem::toRestaurantMenuItem.
struct PosItemConversionOptions {
    std::optional<QString> fallbackCategoryName{};
};

struct PosItem {
    qint64 id = 0;
    QString itemName{};
    QString type = QStringLiteral("veg");
    double price = 0;
    QString description{};
    std::optional<QString> categoryName{};
    std::optional<qint64> itemCategoryId{};
    std::optional<qint64> menuId{};
    QList<qint64> menuIds{};
    std::optional<QString> imageUrl{};
    bool isAvailable = false;
    // "show_on_customer_site" by the flag rule; true only when the key is
    // absent, so a dish hidden from the guests stays hidden when saved again.
    bool showOnCustomerSite = true;
    QList<PosVariation> variations{};
    QList<PosModifierGroup> modifierGroups{};
    QList<PosOrderTypePrice> orderTypePrices{};
    QList<qint64> taxIds{};
    qint64 preparationMinutes = 0;
    // False when a price the dish carries is no readable amount (not a
    // number, or beyond JsonReader::kMaxAmount): such a dish cannot be sold,
    // and its unreadable prices read as 0.
    bool pricesReadable = true;

    // Raises ModelReadError when "variations", "modifier_groups",
    // "order_type_prices" (or a group's "options") is present but not an
    // array, or holds a non-object element.
    static PosItem fromJson(const Json &json);
    FoodType parsedFoodType() const;
    RestaurantMenuItem toRestaurantMenuItem(std::optional<qint64> fallbackPreparationMinutes = std::nullopt,
                                            const PosItemConversionOptions &options = {}) const;

    // The picture rule: a backend picture path or address to a full URL; none
    // for SVG placeholders. An empty text stays "".
    static std::optional<QString> normalizeImageUrl(const QString &raw);
    // The host that stands for "server not configured yet" in picture addresses.
    static constexpr auto kPlaceholderImageHost = "dinevo-backend.invalid";

    bool operator==(const PosItem &) const = default;
};

struct PosMenu {
    qint64 id = 0;
    QString menuName{};
    qint64 sortOrder = 0;

    static PosMenu fromJson(const Json &json);
    bool operator==(const PosMenu &) const = default;
};

struct PosCategory {
    qint64 id = 0;
    QString categoryName{};

    static PosCategory fromJson(const Json &json);
    bool operator==(const PosCategory &) const = default;
};

struct PosActiveOrder {
    qint64 id = 0;
    QString orderNumber{};
    std::optional<QString> formattedOrderNumber{};
    double total = 0;
    std::optional<QString> orderStatus{};
    std::optional<QString> status{};

    static PosActiveOrder fromJson(const Json &json);
    bool operator==(const PosActiveOrder &) const = default;
};

struct PosTable {
    qint64 id = 0;
    QString tableCode{};
    QString availableStatus = QStringLiteral("available");
    QString areaName = QStringLiteral("Main Area");
    qint64 seatingCapacity = 4;
    std::optional<PosActiveOrder> activeOrder{};

    // Raises ModelReadError when "active_order" is present but not an object.
    static PosTable fromJson(const Json &json);
    TableStatus parsedStatus() const;
    RestaurantTable toRestaurantTable() const;
    bool operator==(const PosTable &) const = default;
};

struct PosWaiter {
    qint64 id = 0;
    QString name{};

    static PosWaiter fromJson(const Json &json);
    bool operator==(const PosWaiter &) const = default;
};

struct PosTax {
    qint64 id = 0;
    QString taxName = QStringLiteral("Tax");
    double taxPercent = 0;

    static PosTax fromJson(const Json &json);
    // Same id, name and rate as a tax record (no restaurant id), and back.
    RestaurantTaxRecord toRestaurantTaxRecord() const;
    static PosTax fromTaxRecord(const RestaurantTaxRecord &record);
    bool operator==(const PosTax &) const = default;
};

struct PosDeliveryPlatform {
    qint64 id = 0;
    QString name{};
    std::optional<QString> logo{};
    std::optional<QString> logoUrl{};
    QString slug{};
    std::optional<QString> description{};
    double deliveryFee = 0;
    bool isDefault = false;
    bool isActive = true;

    static PosDeliveryPlatform fromJson(const Json &json);
    bool operator==(const PosDeliveryPlatform &) const = default;
};

struct PosOrderType {
    qint64 id = 0;
    QString slug{};
    QString orderTypeName{};
    QString type = QStringLiteral("dine_in");

    static PosOrderType fromJson(const Json &json);
    bool operator==(const PosOrderType &) const = default;
};

struct PosCustomer {
    qint64 id = 0;
    QString name{};
    std::optional<QString> phone{};
    std::optional<QString> phoneCode{};
    std::optional<QString> email{};
    std::optional<QString> deliveryAddress{};

    static PosCustomer fromJson(const Json &json);
    // The customer list's record for a search hit: id as text, texts "" when
    // absent, the dialling code as held, no totals, an empty formatted total,
    // no orders.
    RestaurantCustomer toRestaurantCustomer() const;
    bool operator==(const PosCustomer &) const = default;
};

} // namespace dinevo
