#pragma once
// The row records and figures of the sales, tax, item, category and delivery
// reports, read from the controller's raw report maps at every rebuild and at
// every export, and the CSV texts of their exports. Pure: no widgets.
//
// Numbers are read from their value's text: 12 and "12" read as 12, while a
// whole-number field written with a decimal point (12.0) is not a whole
// number and falls back.

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace dinevo {

struct PosDeliveryPlatform;

namespace report_values {
// The value's text: a whole double keeps ".0" (12.0 → "12.0"), null is "".
QString text(const QVariant &value);
// The key is there and not null.
bool present(const QVariantMap &map, const QString &key);
std::optional<double> tryDecimal(const QVariant &value);
std::optional<qint64> tryInteger(const QVariant &value);
// A missing or null value reads as "0".
double decimal(const QVariant &value, double fallback = 0);
qint64 integer(const QVariant &value, qint64 fallback = 0);
// ISO 8601 date or date and time; none when it does not parse. A value with
// "Z" or an offset is kept in UTC.
std::optional<QDateTime> dateTime(const QVariant &value);
} // namespace report_values

// ---- sales -------------------------------------------------------------------

struct SalesReportDateItemBreakdown {
    QString itemName;
    qint64 quantity = 0;
    double averagePrice = 0;
    double taxAmount = 0;
    double totalIncludingTax = 0;
    bool operator==(const SalesReportDateItemBreakdown &) const = default;
};

struct SalesReportDailyItem {
    QDateTime date;
    qint64 totalOrders = 0;
    double cashAmount = 0;
    double upiAmount = 0;
    double cardAmount = 0;
    double bankTransferAmount = 0;
    double razorpayAmount = 0;
    double outstandingAmount = 0;
    double totalAmount = 0;
    QList<SalesReportDateItemBreakdown> items;

    static SalesReportDailyItem fromMap(const QVariantMap &row);
    bool operator==(const SalesReportDailyItem &) const = default;
};

struct SalesFigures {
    double totalRevenue = 0;
    qint64 totalOrders = 0;
    double cash = 0, card = 0, upi = 0, bankTransfer = 0, razorpay = 0, stripe = 0, flutterwave = 0;
    double traditionalTotal = 0;
    double gatewayTotal = 0;
    double totalReceived = 0;
    double outstanding = 0;
    int daysWithDues = 0;
};

namespace SalesReport {
// The days of the reply's "sales" list (non-map entries skipped).
QList<SalesReportDailyItem> ledgerItems(const QVariantMap &salesReport);
// The days whose date as the ledger shows it ("17 Dec 2026") or whole-rupee total contains the query
// (letter case ignored); an empty query keeps all.
QList<SalesReportDailyItem> rowsToShow(const QList<SalesReportDailyItem> &days, const QString &query);
SalesFigures figures(const QVariantMap &salesReport, const QList<SalesReportDailyItem> &rows);
// A channel's share of the total, 0 … 1 (0 when the total is not above 0).
double channelShare(double amount, double total);
QString csv(const QList<SalesReportDailyItem> &days);
} // namespace SalesReport

// ---- tax ---------------------------------------------------------------------

struct TaxTypeBreakdownItem {
    QString name = QStringLiteral("Tax");
    double percent = 0;
    double totalAmount = 0;
    qint64 itemsCount = 0;
    qint64 ordersCount = 0;
    static TaxTypeBreakdownItem fromMap(const QVariantMap &row, qint64 totalItems, qint64 totalOrders);
};

struct TaxOrderItem {
    QString orderNumber;
    QDateTime dateTime;
    double subtotal = 0, cgst = 0, sgst = 0, totalTax = 0, totalAmount = 0;
    static TaxOrderItem fromMap(const QVariantMap &row);
};

struct TaxReportDailyItem {
    QDateTime date;
    qint64 totalOrders = 0, totalItems = 0;
    double netSales = 0, cgst = 0, sgst = 0, totalTax = 0, grossTotal = 0;
    static TaxReportDailyItem fromMap(const QVariantMap &row);
};

struct TaxFigures {
    double totalTax = 0;
    double totalRevenue = 0;
    qint64 totalOrders = 0;
    qint64 totalItems = 0;
    double todayTax = 0;
    qint64 todayOrders = 0;
};

namespace TaxReport {
inline const QString kByTaxType = QStringLiteral("byTaxType");
inline const QString kByDate = QStringLiteral("byDate");
inline const QString kByOrder = QStringLiteral("byOrder");

QList<TaxReportDailyItem> dailyItems(const QList<QVariantMap> &byDate);
QList<TaxOrderItem> orderItems(const QList<QVariantMap> &byOrder);
QList<TaxTypeBreakdownItem> breakdownItems(const QList<QVariantMap> &breakdown, qint64 totalItems, qint64 totalOrders);
TaxFigures figures(const QVariantMap &summary, const QList<TaxReportDailyItem> &days, const QDate &today);
// Order rows whose number contains the query (letter case ignored).
QList<TaxOrderItem> searchOrders(const QList<TaxOrderItem> &orders, const QString &query);
// A rate as shown: up to two decimals, no trailing zeros, "%": "2.5%", "18%".
QString rateText(double percent);
// The rate of the breakdown's tax whose name holds `name` ("CGST"), none
// when the breakdown has no such tax.
std::optional<double> componentRate(const QList<TaxTypeBreakdownItem> &types, const QString &name);
// The period's tax over its taxable sales (gross less tax), in percent;
// none without taxable sales.
std::optional<double> effectiveRate(const QList<TaxReportDailyItem> &days);

struct Export {
    QString csv;          // empty when there is nothing to export
    QString emptyMessage; // the info toast then
    QString baseName;
};
Export csv(const QString &tab, const QList<QVariantMap> &breakdown, const QList<QVariantMap> &byDate,
           const QList<QVariantMap> &byOrder);
} // namespace TaxReport

// ---- items -------------------------------------------------------------------

struct ItemReportRowData {
    QString itemName = QStringLiteral("Item");
    QString categoryName = QStringLiteral("Uncategorized");
    qint64 quantitySold = 0;
    double unitPrice = 0;
    double totalRevenue = 0;
    std::optional<QString> imageUrl;
    static ItemReportRowData fromMap(const QVariantMap &row);
    bool operator==(const ItemReportRowData &) const = default;
};

namespace ItemReport {
inline const QStringList kSortKeys{QStringLiteral("item_name"), QStringLiteral("category_name"),
                                   QStringLiteral("quantity_sold"), QStringLiteral("price"),
                                   QStringLiteral("total_revenue")};
QList<ItemReportRowData> rows(const QList<QVariantMap> &raw, const QString &query, const QString &sortColumn,
                              bool ascending);
double totalRevenue(const QVariantMap &summary, const QList<ItemReportRowData> &rows);
qint64 totalQuantity(const QVariantMap &summary, const QList<ItemReportRowData> &rows);
QString csv(const QList<ItemReportRowData> &rows);
} // namespace ItemReport

// ---- categories --------------------------------------------------------------

struct CategoryReportItem {
    QString name = QStringLiteral("Category");
    qint64 quantity = 0;
    double amount = 0;
    double percentage = 0;
    static CategoryReportItem fromMap(const QVariantMap &row);
    bool operator==(const CategoryReportItem &) const = default;
};

namespace CategoryReport {
QList<CategoryReportItem> rows(const QList<QVariantMap> &raw);
double revenue(const QVariantMap &summary, const QList<CategoryReportItem> &rows);
qint64 quantity(const QVariantMap &summary, const QList<CategoryReportItem> &rows);
// The share as the cards show it, whole ("46% of total"). The backend sends
// `percentage` in percent (45.6), as the CSV writes it.
QString shareText(double percentage);
QString csv(const QList<CategoryReportItem> &rows);
} // namespace CategoryReport

// ---- delivery platforms -------------------------------------------------------

enum class DeliveryPlatformLook { moped, storefront, lorry, rider };

struct DeliveryPlatformReportItem {
    QString platform = QStringLiteral("Platform");
    qint64 totalOrders = 0;
    double revenue = 0;
    double deliveryFee = 0;
    double avgOrderValue = 0;
    double commissionRate = 0;
    double commission = 0;
    double netRevenue = 0;
    QColor color;
    DeliveryPlatformLook icon = DeliveryPlatformLook::rider;
    static DeliveryPlatformReportItem fromMap(const QVariantMap &row);
};

struct DeliveryFigures {
    qint64 totalOrders = 0;
    double totalRevenue = 0, commission = 0, deliveryFees = 0, netRevenue = 0;
};

namespace DeliveryReport {
inline const QString kAllPlatforms = QStringLiteral("All Platforms");
// "All Platforms", then the platform names that the report's rows carry, in
// the rows' order and each once: the filter offers only what can match a row.
QStringList platformOptions(const QList<QVariantMap> &raw);
QList<DeliveryPlatformReportItem> rows(const QList<QVariantMap> &raw, const QString &selected);
DeliveryFigures figures(const QVariantMap &summary, const QList<DeliveryPlatformReportItem> &rows);
// The commission rate with its fraction cut off ("18" from 18.9, "-2" from -2.5).
QString rateText(double rate);
QString csv(const QList<DeliveryPlatformReportItem> &rows);
} // namespace DeliveryReport

} // namespace dinevo
