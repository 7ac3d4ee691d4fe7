#pragma once
// The dashboard reply: header badges, today's statistics, the sales chart,
// the breakdowns and today's order list. Read only.
//
// Every reader here raises ModelReadError when a section is present but not an
// object, a list key is present but not a list, or a list element (other than
// in an order row's "items") is not an object.

#include "platform/json.h"
#include "restaurant/models/restaurant_models.h"

#include <QList>
#include <QString>

#include <optional>

namespace dinevo {

// The two number readers of the dashboard records (nullptr = absent).
// _toDouble: number as is, text parsed (0 when not), anything else 0.
double _toDouble(const Json *value);
// _toInt: integer as is, real cut toward zero, text parsed as a whole number
// (0 when not, "12.5" included), anything else 0.
qint64 _toInt(const Json *value);
// The statistics' own readers: a count or an amount that is present but
// cannot be read (not a number, too large to be real, 99999999999999999999)
// is kUnreadableCount / NaN, which the dashboard shows as "—", never as 0.
inline constexpr qint64 kUnreadableCount = -1;
qint64 _toCount(const Json *value);
double _toFigure(const Json *value);

struct DashboardHeaderBadges {
    qint64 todayOrdersCount = 0;
    qint64 todayReservationsCount = 0;
    qint64 activeWaiterRequestsCount = 0;

    static DashboardHeaderBadges fromJson(const Json &json);
    bool operator==(const DashboardHeaderBadges &) const = default;
};

struct StatOrderInfo {
    qint64 count = 0; // kUnreadableCount when sent but unreadable
    double percentChange = 0;
    static StatOrderInfo fromJson(const Json &json);
    bool operator==(const StatOrderInfo &) const = default;
};

struct StatCustomerInfo {
    qint64 count = 0; // kUnreadableCount when sent but unreadable
    double percentChange = 0;
    static StatCustomerInfo fromJson(const Json &json);
    bool operator==(const StatCustomerInfo &) const = default;
};

struct StatEarningsInfo {
    double amount = 0; // NaN when sent but unreadable
    double percentChange = 0;
    QString formattedAmount = QStringLiteral("₹0.00");
    static StatEarningsInfo fromJson(const Json &json);
    bool operator==(const StatEarningsInfo &) const = default;
};

struct StatAvgEarningsInfo {
    QString monthName = QStringLiteral("Current Month");
    double amount = 0; // NaN when sent but unreadable
    double percentChange = 0;
    QString formattedAmount = QStringLiteral("₹0.00");
    static StatAvgEarningsInfo fromJson(const Json &json);
    bool operator==(const StatAvgEarningsInfo &) const = default;
};

struct DashboardStatistics {
    StatOrderInfo todayOrders{};
    StatEarningsInfo todayEarnings{};
    StatCustomerInfo todayCustomers{};
    StatAvgEarningsInfo averageDailyEarnings{};
    static DashboardStatistics fromJson(const Json &json);
    bool operator==(const DashboardStatistics &) const = default;
};

struct DailySalesItem {
    QString date{};
    QString day{};
    QString formattedDate{};
    double totalSales = 0;
    static DailySalesItem fromJson(const Json &json);
    bool operator==(const DailySalesItem &) const = default;
};

struct DashboardSalesChart {
    double monthlyEarnings = 0;
    QString monthlyEarningsFormatted = QStringLiteral("₹0.00");
    double monthlyPercentChange = 0;
    QList<DailySalesItem> dailySalesData{};
    static DashboardSalesChart fromJson(const Json &json);
    bool operator==(const DashboardSalesChart &) const = default;
};

struct PaymentMethodBreakdown {
    QString paymentMethod = QStringLiteral("Unknown");
    double totalAmount = 0;
    static PaymentMethodBreakdown fromJson(const Json &json);
    bool operator==(const PaymentMethodBreakdown &) const = default;
};

struct TopMenuItemBreakdown {
    QString itemName{};
    double totalEarnings = 0;
    std::optional<QString> imageUrl{};
    std::optional<QString> itemPhotoUrl{};
    static TopMenuItemBreakdown fromJson(const Json &json);
    bool operator==(const TopMenuItemBreakdown &) const = default;
};

struct TopTableBreakdown {
    QString tableCode = QStringLiteral("N/A");
    double totalPrice = 0;
    static TopTableBreakdown fromJson(const Json &json);
    bool operator==(const TopTableBreakdown &) const = default;
};

struct DashboardBreakdowns {
    QList<PaymentMethodBreakdown> paymentMethods{};
    QList<TopMenuItemBreakdown> topMenuItems{};
    QList<TopTableBreakdown> topTables{};
    static DashboardBreakdowns fromJson(const Json &json);
    bool operator==(const DashboardBreakdowns &) const = default;
};

struct DashboardOrderListItem {
    qint64 id = 0;
    QString formattedOrderNumber{};
    std::optional<QString> dateTime{};
    std::optional<QString> formattedTime{};
    QString status = QStringLiteral("pending");
    std::optional<QString> orderStatus{};
    double total = 0;
    double subtotal = 0;
    double taxAmount = 0;
    // The row's charges when it names them; a row without them leaves the
    // order copy to be completed from the order detail.
    double discountAmount = 0;
    double deliveryFee = 0;
    qint64 itemsCount = 0;
    qint64 numberOfPax = 1;
    std::optional<QString> tableCode{};
    std::optional<QString> waiterName{};
    QString customerName = QStringLiteral("Walk-in Customer");
    QString orderType = QStringLiteral("Dine In");
    std::optional<QString> allKotNumbers{};
    QList<RestaurantCartItem> items{};
    bool isPaid = false;

    static DashboardOrderListItem fromJson(const Json &json);
    RestaurantOrder toRestaurantOrder() const;
    bool operator==(const DashboardOrderListItem &) const = default;
};

struct RestaurantDashboardResponse {
    DashboardHeaderBadges headerBadges{};
    DashboardStatistics statistics{};
    DashboardSalesChart salesChart{};
    DashboardBreakdowns breakdowns{};
    QList<DashboardOrderListItem> todayOrdersList{};

    static RestaurantDashboardResponse fromJson(const Json &json);
    bool operator==(const RestaurantDashboardResponse &) const = default;
};

} // namespace dinevo
