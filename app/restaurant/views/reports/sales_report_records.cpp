/*
 * Turns the raw maps of report replies into typed rows, works out headline figures from them and
 * writes them as CSV text. Single values are read through report_values, which goes by a value's
 * text and lets callers fall back instead of failing; the fromMap functions build one row each
 * from those readings. The row lists then feed the searches, the sort, the figures, which prefer
 * the reply's summary to a sum of rows, and the CSV writers, which give empty text when there are
 * no rows. No state is kept between calls, but a row without a readable date takes the current
 * time from the clock.
 */
#include "platform/theme_palette.h"
#include "restaurant/views/reports/sales_report_records.h"
#include "platform/theme.h"

#include "platform/clock.h"
#include "platform/csv.h"
#include "platform/formatting.h"
#include "restaurant/views/reports/report_csv.h"
#include "restaurant/models/restaurant_pos_models.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace dinevo {

// ---- values ---------------------------------------------------------------------

namespace report_values {

QString text(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        // The finite check and the 1e15 bound come before the cast, as converting NaN, infinity or
        // a too large double to qint64 is undefined. Fractions and larger values take the shortest
        // text that reads back as the same number, so 0.1 stays "0.1".
        if (std::isfinite(d) && d == std::trunc(d) && std::abs(d) < 1e15)
            return QString::number(qint64(d)) + QStringLiteral(".0");
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    // Nested maps and lists get a fixed mark that neither the number nor the date parsing accepts,
    // so a numeric or date field holding one ends in its caller's fallback.
    case QMetaType::QVariantMap:
    case QMetaType::QVariantList:
        return QStringLiteral("{…}");
    default:
        return value.toString();
    }
}

// An empty string counts as present here; a key holding null counts the same as a key that is not
// there. Callers rely on this to tell "not sent" from "sent but unreadable".
bool present(const QVariantMap &map, const QString &key)
{
    const auto it = map.constFind(key);
    return it != map.constEnd() && it->isValid() && !it->isNull();
}

std::optional<double> tryDecimal(const QVariant &value)
{
    // Null becomes "0" before parsing, so an empty result means text that is not a number: null
    // gives 0, while "" and "abc" give none.
    const QString t = (!value.isValid() || value.isNull()) ? QStringLiteral("0") : text(value).trimmed();
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return d;
}

std::optional<qint64> tryInteger(const QVariant &value)
{
    // The text is parsed straight to 64 bits and not by way of a double, so whole numbers above
    // 2^53 keep all their digits. Text outside the qint64 range gives none, as does text with a
    // fraction.
    const QString t = (!value.isValid() || value.isNull()) ? QStringLiteral("0") : text(value).trimmed();
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

double decimal(const QVariant &value, double fallback)
{
    return tryDecimal(value).value_or(fallback);
}

// The fallback replaces unreadable text and not a missing value: with a fallback of 7, "abc" gives
// 7 but null gives 0. A caller that wants its fallback for a missing key must test present()
// first.
qint64 integer(const QVariant &value, qint64 fallback)
{
    return tryInteger(value).value_or(fallback);
}

std::optional<QDateTime> dateTime(const QVariant &value)
{
    QString t = text(value).trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // Database-style stamps put a space between date and time; it becomes the "T" of ISO 8601, so
    // "2026-12-17 14:30:00" is parsed as "2026-12-17T14:30:00". The size check keeps at(10) within
    // the text.
    if (t.size() > 10 && t.at(10) == u' ')
        t[10] = u'T';
    QDateTime parsed = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!parsed.isValid())
        parsed = QDateTime::fromString(t, Qt::ISODate);
    if (!parsed.isValid()) {
        // Last resort for text that holds just a date: it stands for local midnight at the start
        // of that day.
        const QDate day = QDate::fromString(t, Qt::ISODate);
        if (!day.isValid())
            return std::nullopt;
        return QDateTime(day, QTime(0, 0));
    }
    // Times with a zone or offset are brought to UTC, so "14:30+05:30" becomes 09:00 UTC and
    // date() then reads the UTC calendar day. Times without one stay local, with their clock
    // reading unchanged.
    if (parsed.timeSpec() != Qt::LocalTime)
        return parsed.toUTC();
    return parsed;
}

} // namespace report_values

namespace rv = report_values;

namespace {

// Gives the row records a valid date in every case where the clock does: a missing or unreadable
// date takes the present moment, so date() and toString() need no check later on.
QDateTime dateOrNow(const QVariant &value)
{
    return rv::dateTime(value).value_or(Clock::now());
}

using ReportCsv::line;

QString fixed2(double value)
{
    return Csv::fixed2(value);
}

// A decimal whose missing value gives 0 and whose unreadable text gives the fallback.
double decimalOr(const QVariantMap &row, const QString &key, double unreadable)
{
    if (!rv::present(row, key))
        return 0;
    // Presence was settled above, so the last argument is reached just for text that does not
    // parse. That is how a caller can pass a figure computed from the row's other fields.
    return rv::tryDecimal(row.value(key)).value_or(unreadable);
}

// The summary's figure under key when present (whole for a whole-number
// field), else the sum of the rows' field.
template <class Row, class N> N figureOr(const QVariantMap &summary, const QString &key, const QList<Row> &rows, N Row::*field)
{
    // The summary wins whenever it carries the key, even if the rows were narrowed by a search
    // beforehand. A figure that is there but unreadable gives 0; the rows are not summed in its
    // place.
    if (rv::present(summary, key)) {
        // The choice is made at compile time from the field's type, so counts go through the
        // whole-number parser and amounts through the decimal one.
        if constexpr (std::is_integral_v<N>)
            return rv::integer(summary.value(key));
        else
            return rv::decimal(summary.value(key));
    }
    // Starting from zero makes an empty row list give 0, and the total has the field's own type,
    // so counts are added as integers.
    N total = 0;
    for (const auto &row : rows)
        total += row.*field;
    return total;
}

// Each raw row read through T::fromMap (with the further arguments).
template <class T, class... Args> QList<T> readAll(const QList<QVariantMap> &raw, const Args &...args)
{
    // One record comes out for each raw map, in the same order, which the CSV numbering and the
    // stable sort build on.
    QList<T> out;
    for (const auto &row : raw)
        out << T::fromMap(row, args...);
    return out;
}

} // namespace

// ---- sales -------------------------------------------------------------------------

SalesReportDailyItem SalesReportDailyItem::fromMap(const QVariantMap &row)
{
    // The items list stays empty here: the row is read for its day totals and nothing fills the
    // per-dish breakdown.
    SalesReportDailyItem day;
    day.date = dateOrNow(row.value(QStringLiteral("date")));
    day.totalOrders = rv::integer(row.value(QStringLiteral("total_orders")));
    day.cashAmount = rv::decimal(row.value(QStringLiteral("cash_amount")));
    day.upiAmount = rv::decimal(row.value(QStringLiteral("upi_amount")));
    day.cardAmount = rv::decimal(row.value(QStringLiteral("card_amount")));
    day.bankTransferAmount = rv::decimal(row.value(QStringLiteral("bank_transfer_amount")));
    day.razorpayAmount = rv::decimal(row.value(QStringLiteral("razorpay_amount")));
    day.outstandingAmount = rv::decimal(row.value(QStringLiteral("outstanding_amount")));
    day.totalAmount = rv::decimal(row.value(QStringLiteral("total_amount")));
    return day;
}

namespace SalesReport {

QList<SalesReportDailyItem> ledgerItems(const QVariantMap &salesReport)
{
    QList<SalesReportDailyItem> days;
    const QVariant sales = salesReport.value(QStringLiteral("sales"));
    // A reply without a "sales" list, or with another type under that key, gives no days and no
    // error.
    if (sales.typeId() != QMetaType::QVariantList)
        return days;
    for (const QVariant &entry : sales.toList()) {
        if (entry.typeId() == QMetaType::QVariantMap)
            days << SalesReportDailyItem::fromMap(entry.toMap());
    }
    return days;
}

QList<SalesReportDailyItem> rowsToShow(const QList<SalesReportDailyItem> &days, const QString &query)
{
    if (query.isEmpty())
        return days;
    // The query is lowered once and compared with lowered text. It is not trimmed, so a space
    // typed at its end has to match as well.
    const QString needle = query.toLower();
    QList<SalesReportDailyItem> kept;
    for (const auto &day : days) {
        const QString date = dateLabel(day.date.date()).toLower();
        // The total is searched as rounded digits without separators: 1234.56 becomes "1235",
        // which "123" finds but "1234" and "1,235" do not.
        const QString whole = QString::number(qint64(std::round(day.totalAmount)));
        if (date.contains(needle) || whole.contains(needle))
            kept << day;
    }
    return kept;
}

SalesFigures figures(const QVariantMap &salesReport, const QList<SalesReportDailyItem> &rows)
{
    const QVariant summaryValue = salesReport.value(QStringLiteral("summary"));
    // A summary that is not a map becomes an empty one, which makes the figures below fall back to
    // the sums of the rows.
    const QVariantMap summary = summaryValue.typeId() == QMetaType::QVariantMap ? summaryValue.toMap() : QVariantMap{};
    using Day = SalesReportDailyItem;
    SalesFigures f;
    f.totalRevenue = figureOr(summary, QStringLiteral("total_revenue"), rows, &Day::totalAmount);
    f.totalOrders = figureOr(summary, QStringLiteral("total_orders"), rows, &Day::totalOrders);
    f.cash = figureOr(summary, QStringLiteral("cash_amount"), rows, &Day::cashAmount);
    f.card = figureOr(summary, QStringLiteral("card_amount"), rows, &Day::cardAmount);
    f.upi = figureOr(summary, QStringLiteral("upi_amount"), rows, &Day::upiAmount);
    f.bankTransfer = figureOr(summary, QStringLiteral("bank_transfer_amount"), rows, &Day::bankTransferAmount);
    f.razorpay = figureOr(summary, QStringLiteral("razorpay_amount"), rows, &Day::razorpayAmount);
    // The day rows have no field for these two channels, so there is nothing to sum: without a
    // readable summary value they are 0.
    f.stripe = decimalOr(summary, QStringLiteral("stripe_amount"), 0);
    f.flutterwave = decimalOr(summary, QStringLiteral("flutterwave_amount"), 0);
    f.outstanding = figureOr(summary, QStringLiteral("total_outstanding_amount"), rows, &Day::outstandingAmount);
    // These subtotals need the channel figures above, and the received total below needs both. For
    // example, cash 500, card 200, UPI 250 and bank 50 make 1000; with Razorpay 300 and nothing
    // from the other two gateways, the gateway total is 300 and the received total falls back to
    // 1300.
    f.traditionalTotal = f.cash + f.card + f.upi + f.bankTransfer;
    f.gatewayTotal = f.razorpay + f.stripe + f.flutterwave;
    f.totalReceived = rv::present(summary, QStringLiteral("total_received_payments"))
                          ? rv::decimal(summary.value(QStringLiteral("total_received_payments")))
                          : f.traditionalTotal + f.gatewayTotal;
    // Days with dues are counted from the rows even when the outstanding amount itself came from
    // the summary, so the two can cover different sets of days if the rows were filtered.
    for (const auto &day : rows)
        f.daysWithDues += day.outstandingAmount > 0 ? 1 : 0;
    return f;
}

double channelShare(double amount, double total)
{
    // Written as a negated comparison so that a NaN total also gives 0, besides zero and negative
    // totals. It keeps the division below from a zero divisor.
    if (!(total > 0))
        return 0;
    // The clamp keeps the share within bounds when an amount is negative or above the total: 250
    // of 1000 gives 0.25, 1200 of 1000 gives 1 and -50 gives 0.
    return std::clamp(amount / total, 0.0, 1.0);
}

QString csv(const QList<SalesReportDailyItem> &days)
{
    if (days.isEmpty())
        return {};
    // The column titles and the values listed in the loop are matched by position alone, so a
    // column has to be added, moved or removed in both. UPI stands before Card here, unlike in
    // SalesFigures.
    QString text = QStringLiteral("S.No,Date,Total Orders,Cash,UPI,Card,Bank Transfer,Razorpay,Due Amount,Total Sales\n");
    int number = 0;
    for (const auto &day : days) {
        text += line({QString::number(++number), Csv::quote(day.date.date().toString(QStringLiteral("yyyy-MM-dd"))),
                      QString::number(day.totalOrders), fixed2(day.cashAmount), fixed2(day.upiAmount),
                      fixed2(day.cardAmount), fixed2(day.bankTransferAmount), fixed2(day.razorpayAmount),
                      fixed2(day.outstandingAmount), fixed2(day.totalAmount)});
    }
    return text;
}

} // namespace SalesReport

// ---- tax ------------------------------------------------------------------------------

TaxTypeBreakdownItem TaxTypeBreakdownItem::fromMap(const QVariantMap &row, qint64 totalItems, qint64 totalOrders)
{
    // The record starts from its declared defaults, so a row without a name keeps "Tax".
    TaxTypeBreakdownItem item;
    if (rv::present(row, QStringLiteral("name")))
        item.name = rv::text(row.value(QStringLiteral("name")));
    item.percent = rv::decimal(row.value(QStringLiteral("percent")));
    item.totalAmount = rv::decimal(row.value(QStringLiteral("total_amount")));
    // The presence test is needed because rv::integer turns a missing value into 0 and not into
    // its fallback. With it, a missing count and an unreadable one both take the totals handed in
    // by the caller.
    item.itemsCount = rv::present(row, QStringLiteral("items_count"))
                          ? rv::integer(row.value(QStringLiteral("items_count")), totalItems)
                          : totalItems;
    item.ordersCount = rv::present(row, QStringLiteral("orders_count"))
                           ? rv::integer(row.value(QStringLiteral("orders_count")), totalOrders)
                           : totalOrders;
    return item;
}

TaxOrderItem TaxOrderItem::fromMap(const QVariantMap &row)
{
    TaxOrderItem item;
    QString number = rv::text(row.value(QStringLiteral("order_number")));
    // A bare number gets the prefix and one that already starts with "#" is left alone: "1042"
    // becomes "#ORD-1042", "#A7" stays. Search and export both work on this finished text.
    if (!number.startsWith(u'#'))
        number.prepend(QStringLiteral("#ORD-"));
    item.orderNumber = number;
    item.dateTime = dateOrNow(row.value(QStringLiteral("date_time")));
    item.subtotal = rv::decimal(row.value(QStringLiteral("subtotal")));
    item.cgst = rv::decimal(row.value(QStringLiteral("cgst")));
    item.sgst = rv::decimal(row.value(QStringLiteral("sgst")));
    // The order matters: the tax has to be settled before the total can build on it. If both
    // fields hold unreadable text, a subtotal of 100 with CGST 2.5 and SGST 2.5 gives a tax of 5
    // and a total of 105.
    item.totalTax = decimalOr(row, QStringLiteral("total_tax"), item.cgst + item.sgst);
    item.totalAmount = decimalOr(row, QStringLiteral("total_amount"), item.subtotal + item.totalTax);
    return item;
}

TaxReportDailyItem TaxReportDailyItem::fromMap(const QVariantMap &row)
{
    TaxReportDailyItem day;
    day.date = dateOrNow(row.value(QStringLiteral("date")));
    day.totalOrders = rv::integer(row.value(QStringLiteral("total_orders")));
    day.totalItems = rv::integer(row.value(QStringLiteral("total_items")));
    day.netSales = rv::decimal(row.value(QStringLiteral("net_sales")));
    day.cgst = rv::decimal(row.value(QStringLiteral("cgst")));
    day.sgst = rv::decimal(row.value(QStringLiteral("sgst")));
    // As with the orders, the day's tax comes first because the gross fallback adds it to the net
    // sales. These fallbacks serve unreadable text; a missing field gives 0.
    day.totalTax = decimalOr(row, QStringLiteral("total_tax"), day.cgst + day.sgst);
    day.grossTotal = decimalOr(row, QStringLiteral("gross_total"), day.netSales + day.totalTax);
    return day;
}

namespace TaxReport {

QList<TaxReportDailyItem> dailyItems(const QList<QVariantMap> &byDate)
{
    return readAll<TaxReportDailyItem>(byDate);
}

QList<TaxOrderItem> orderItems(const QList<QVariantMap> &byOrder)
{
    return readAll<TaxOrderItem>(byOrder);
}

// The totals passed in stand in for counts that a breakdown row does not carry, so they should
// cover the same period as the breakdown.
QList<TaxTypeBreakdownItem> breakdownItems(const QList<QVariantMap> &breakdown, qint64 totalItems, qint64 totalOrders)
{
    return readAll<TaxTypeBreakdownItem>(breakdown, totalItems, totalOrders);
}

TaxFigures figures(const QVariantMap &summary, const QList<TaxReportDailyItem> &days, const QDate &today)
{
    TaxFigures f;
    // The item count is summed from the days alone; unlike the three figures below, it does not
    // look at the summary.
    for (const auto &day : days)
        f.totalItems += day.totalItems;
    f.totalTax = figureOr(summary, QStringLiteral("total_tax"), days, &TaxReportDailyItem::totalTax);
    f.totalRevenue = figureOr(summary, QStringLiteral("total_amount"), days, &TaxReportDailyItem::grossTotal);
    f.totalOrders = figureOr(summary, QStringLiteral("total_orders"), days, &TaxReportDailyItem::totalOrders);
    // Days are compared by calendar date, so the time within a day's stamp plays no part. The
    // first matching day is taken and the search stops; if none matches, today's tax and orders
    // stay 0.
    const QString todayText = today.toString(QStringLiteral("yyyy-MM-dd"));
    for (const auto &day : days) {
        if (day.date.date().toString(QStringLiteral("yyyy-MM-dd")) == todayText) {
            f.todayTax = day.totalTax;
            f.todayOrders = day.totalOrders;
            break;
        }
    }
    return f;
}

QList<TaxOrderItem> searchOrders(const QList<TaxOrderItem> &orders, const QString &query)
{
    if (query.isEmpty())
        return orders;
    QList<TaxOrderItem> kept;
    for (const auto &order : orders) {
        // The number searched includes the "#ORD-" that fromMap may have added, so "ord" finds
        // every order that was given this prefix.
        if (order.orderNumber.toLower().contains(query.toLower()))
            kept << order;
    }
    return kept;
}

QString rateText(double percent)
{
    // Two fixed decimals guarantee a point in the text, and that point stops the loop from eating
    // zeros of the whole part: 100 becomes "100.00", then "100." and at last "100", while 2.5 goes
    // from "2.50" to "2.5".
    QString text = QString::number(std::round(percent * 100.0) / 100.0, 'f', 2);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text + u'%';
}

std::optional<double> componentRate(const QList<TaxTypeBreakdownItem> &types, const QString &name)
{
    // The first match in the breakdown's order wins, and the name may be just a part of the tax's
    // name, so "CGST" finds "cgst 9%". A short name such as "GST" would also match "CGST".
    for (const auto &type : types)
        if (type.name.contains(name, Qt::CaseInsensitive))
            return type.percent;
    return std::nullopt;
}

std::optional<double> effectiveRate(const QList<TaxReportDailyItem> &days)
{
    // Summing before dividing weights each day by its sales. Tax of 50 on 1000 and of 540 on 3000
    // gives 590 / 4000, or 14.75%, whereas the mean of the daily 5% and 18% would be 11.5%.
    double tax = 0, taxable = 0;
    for (const auto &day : days) {
        tax += day.totalTax;
        taxable += day.grossTotal - day.totalTax;
    }
    // The negated test also turns away a NaN sum, and covers an empty list of days, where both
    // sums are 0.
    if (!(taxable > 0))
        return std::nullopt;
    return tax / taxable * 100.0;
}

Export csv(const QString &tab, const QList<QVariantMap> &breakdown, const QList<QVariantMap> &byDate,
           const QList<QVariantMap> &byOrder)
{
    Export out;
    out.baseName = QStringLiteral("restaurant_tax_report_") + tab;
    // The days are read whichever tab is exported, because their order and item totals fill in the
    // counts that breakdown rows leave out.
    const auto days = dailyItems(byDate);
    qint64 orders = 0, items = 0;
    for (const auto &day : days) {
        orders += day.totalOrders;
        items += day.totalItems;
    }
    int number = 0;
    if (tab == kByTaxType) {
        const auto types = breakdownItems(breakdown, items, orders);
        // In each branch the empty case returns with the message set and csv still empty; baseName
        // was filled in before, so it is there either way.
        if (types.isEmpty()) {
            out.emptyMessage = QStringLiteral("No tax breakdown data to export");
            return out;
        }
        out.csv = QStringLiteral("S.No,Tax Name,Tax Rate %,Orders Count,Items Count,Total Tax Amount\n");
        for (const auto &type : types)
            out.csv += line({QString::number(++number), Csv::quote(type.name), fixed2(type.percent) + u'%',
                             QString::number(type.ordersCount), QString::number(type.itemsCount), fixed2(type.totalAmount)});
    } else if (tab == kByDate) {
        if (days.isEmpty()) {
            out.emptyMessage = QStringLiteral("No daily tax records to export");
            return out;
        }
        out.csv = QStringLiteral("S.No,Date,Total Orders,Net Sales,CGST,SGST,Total Tax,Gross Total\n");
        for (const auto &day : days)
            out.csv += line({QString::number(++number), Csv::quote(day.date.date().toString(QStringLiteral("yyyy-MM-dd"))),
                             QString::number(day.totalOrders), fixed2(day.netSales), fixed2(day.cgst), fixed2(day.sgst),
                             fixed2(day.totalTax), fixed2(day.grossTotal)});
    } else {
        // This branch takes kByOrder and also any other tab value, so a newly added tab needs its
        // own branch above or it will export the orders.
        const auto rows = orderItems(byOrder);
        if (rows.isEmpty()) {
            out.emptyMessage = QStringLiteral("No order tax records to export");
            return out;
        }
        out.csv = QStringLiteral("S.No,Order No,Date & Time,Subtotal,CGST,SGST,Total Tax,Gross Amount\n");
        for (const auto &order : rows)
            out.csv += line({QString::number(++number), Csv::quote(order.orderNumber),
                             Csv::quote(order.dateTime.toString(QStringLiteral("yyyy-MM-dd HH:mm"))), fixed2(order.subtotal),
                             fixed2(order.cgst), fixed2(order.sgst), fixed2(order.totalTax), fixed2(order.totalAmount)});
    }
    return out;
}

} // namespace TaxReport

// ---- items ----------------------------------------------------------------------------------

namespace {

// Finds a row's category name in the shapes it can come in. A category map decides by itself: if
// it has no name the result is the fallback, and the row's own category_name is not tried. That
// flat field is read when category is missing or not a map.
QString itemCategoryName(const QVariantMap &row)
{
    const QString fallback = QStringLiteral("Uncategorized");
    const QVariant category = row.value(QStringLiteral("category"));
    if (category.typeId() == QMetaType::QVariantMap) {
        const QVariantMap map = category.toMap();
        if (!rv::present(map, QStringLiteral("category_name")))
            return fallback;
        const QVariant name = map.value(QStringLiteral("category_name"));
        if (name.typeId() == QMetaType::QVariantMap) {
            const QVariantMap translations = name.toMap();
            if (rv::present(translations, QStringLiteral("en")))
                return rv::text(translations.value(QStringLiteral("en")));
            if (translations.isEmpty())
                return fallback;
            // Without an English name the first translation is taken. QVariantMap keeps its keys
            // sorted, so this is the lowest language code and not the first one sent: of "hi" and
            // "fr" it picks "fr".
            return rv::text(translations.first());
        }
        return rv::text(name);
    }
    if (!rv::present(row, QStringLiteral("category_name")))
        return fallback;
    return rv::text(row.value(QStringLiteral("category_name")));
}

} // namespace

ItemReportRowData ItemReportRowData::fromMap(const QVariantMap &row)
{
    ItemReportRowData item;
    if (rv::present(row, QStringLiteral("item_name")))
        item.itemName = rv::text(row.value(QStringLiteral("item_name")));
    item.categoryName = itemCategoryName(row);
    item.quantitySold = rv::integer(row.value(QStringLiteral("quantity_sold")));
    item.unitPrice = rv::decimal(row.value(QStringLiteral("price")));
    item.totalRevenue = rv::decimal(row.value(QStringLiteral("total_revenue")));
    // The keys are tried in this order and the first one present settles the matter: the break
    // below runs even when its text is empty or gives no usable address, so later keys are not
    // consulted and imageUrl stays unset.
    for (const char *key : {"item_photo_url", "image_url", "image"}) {
        const QString k = QString::fromLatin1(key);
        if (!rv::present(row, k))
            continue;
        const QString raw = rv::text(row.value(k));
        if (!raw.isEmpty()) {
            auto address = PosItem::normalizeImageUrl(raw);
            if (address && !address->isEmpty())
                item.imageUrl = address;
        }
        break;
    }
    return item;
}

namespace ItemReport {

QList<ItemReportRowData> rows(const QList<QVariantMap> &raw, const QString &query, const QString &sortColumn,
                              bool ascending)
{
    QList<ItemReportRowData> items;
    const QString needle = query.toLower();
    for (const auto &row : raw) {
        ItemReportRowData item = ItemReportRowData::fromMap(row);
        // A row stays if either its name or its category contains the query. The test runs on the
        // finished record, so default names such as "Uncategorized" can be searched for too.
        if (!needle.isEmpty() && !item.itemName.toLower().contains(needle) &&
            !item.categoryName.toLower().contains(needle))
            continue;
        items << item;
    }
    auto compare = [&sortColumn](const ItemReportRowData &a, const ItemReportRowData &b) -> int {
        auto cmp = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
        // Names are ordered by character code, with capitals before small letters: "Zebra" sorts
        // ahead of "apple".
        if (sortColumn == u"item_name")
            return QString::compare(a.itemName, b.itemName, Qt::CaseSensitive);
        if (sortColumn == u"category_name")
            return QString::compare(a.categoryName, b.categoryName, Qt::CaseSensitive);
        if (sortColumn == u"quantity_sold")
            return cmp(a.quantitySold, b.quantitySold);
        if (sortColumn == u"price")
            return cmp(a.unitPrice, b.unitPrice);
        // Total revenue is the sort for its own key and for any key not handled above, so an
        // unknown column still gives a defined order.
        return cmp(a.totalRevenue, b.totalRevenue);
    };
    std::stable_sort(items.begin(), items.end(), [&](const auto &a, const auto &b) {
        const int c = compare(a, b);
        // Equal rows must give false in both directions, as std::stable_sort requires a strict
        // ordering. Testing c > 0, and not the negation of c < 0, meets this and keeps ties in the
        // report's order when descending too.
        return ascending ? c < 0 : c > 0;
    });
    return items;
}

double totalRevenue(const QVariantMap &summary, const QList<ItemReportRowData> &rows)
{
    return figureOr(summary, QStringLiteral("total_revenue"), rows, &ItemReportRowData::totalRevenue);
}

qint64 totalQuantity(const QVariantMap &summary, const QList<ItemReportRowData> &rows)
{
    return figureOr(summary, QStringLiteral("total_quantity_sold"), rows, &ItemReportRowData::quantitySold);
}

// Rows are written and numbered in the order given, so the export follows whatever search and sort
// the caller applied through rows().
QString csv(const QList<ItemReportRowData> &rows)
{
    if (rows.isEmpty())
        return {};
    QString text = QStringLiteral("S.No,Item Name,Category Name,Quantity Sold,Unit Price,Total Revenue\n");
    int number = 0;
    for (const auto &row : rows)
        text += line({QString::number(++number), Csv::quote(row.itemName), Csv::quote(row.categoryName),
                      QString::number(row.quantitySold), fixed2(row.unitPrice), fixed2(row.totalRevenue)});
    return text;
}

} // namespace ItemReport

// ---- categories -----------------------------------------------------------------------

CategoryReportItem CategoryReportItem::fromMap(const QVariantMap &row)
{
    CategoryReportItem item;
    if (rv::present(row, QStringLiteral("category_name"))) {
        const QVariant name = row.value(QStringLiteral("category_name"));
        // From a translated name just the English text is used. Without it the default "Category"
        // stays, unlike itemCategoryName, which goes on to the first other language.
        if (name.typeId() == QMetaType::QVariantMap) {
            const QVariantMap names = name.toMap();
            if (rv::present(names, QStringLiteral("en")))
                item.name = rv::text(names.value(QStringLiteral("en")));
        } else {
            item.name = rv::text(name);
        }
    }
    item.quantity = rv::integer(row.value(QStringLiteral("total_quantity")));
    item.amount = rv::decimal(row.value(QStringLiteral("total_amount")));
    // The share is taken as sent and not worked out from the amounts, so it need not agree with a
    // list that has been filtered.
    item.percentage = rv::decimal(row.value(QStringLiteral("percentage")));
    return item;
}

namespace CategoryReport {

QList<CategoryReportItem> rows(const QList<QVariantMap> &raw)
{
    return readAll<CategoryReportItem>(raw);
}

double revenue(const QVariantMap &summary, const QList<CategoryReportItem> &rows)
{
    return figureOr(summary, QStringLiteral("total_amount"), rows, &CategoryReportItem::amount);
}

qint64 quantity(const QVariantMap &summary, const QList<CategoryReportItem> &rows)
{
    return figureOr(summary, QStringLiteral("total_quantity"), rows, &CategoryReportItem::quantity);
}

QString shareText(double percentage)
{
    // NaN and infinity are replaced by 0 first, because casting them to qint64 on the next line
    // would be undefined.
    const double whole = std::isfinite(percentage) ? std::round(percentage) : 0;
    return QString::number(qint64(whole)) + QStringLiteral("% of total");
}

QString csv(const QList<CategoryReportItem> &rows)
{
    if (rows.isEmpty())
        return {};
    QString text = QStringLiteral("S.No,Category Name,Quantity Sold,Total Amount,Percentage\n");
    int number = 0;
    for (const auto &row : rows)
        text += line({QString::number(++number), Csv::quote(row.name), QString::number(row.quantity), fixed2(row.amount),
                      fixed2(row.percentage) + u'%'});
    return text;
}

} // namespace CategoryReport

// ---- delivery ----------------------------------------------------------------------------

DeliveryPlatformReportItem DeliveryPlatformReportItem::fromMap(const QVariantMap &row)
{
    DeliveryPlatformReportItem item;
    // The "platform" key goes before "name"; a row with neither keeps the default "Platform",
    // which then also appears as a filter option.
    if (rv::present(row, QStringLiteral("platform")))
        item.platform = rv::text(row.value(QStringLiteral("platform")));
    else if (rv::present(row, QStringLiteral("name")))
        item.platform = rv::text(row.value(QStringLiteral("name")));
    item.totalOrders = rv::integer(row.value(QStringLiteral("total_orders")));
    // The second key is used when "revenue" is missing or null. An unreadable "revenue" gives 0
    // and does not lead to "total_revenue".
    const QString revenueKey = rv::present(row, QStringLiteral("revenue")) ? QStringLiteral("revenue") : QStringLiteral("total_revenue");
    item.revenue = rv::decimal(row.value(revenueKey));
    item.deliveryFee = rv::decimal(row.value(QStringLiteral("delivery_fee")));
    // Worked out here and not read from the row; the test avoids dividing by zero for a platform
    // without orders.
    item.avgOrderValue = item.totalOrders > 0 ? item.revenue / double(item.totalOrders) : 0;
    item.commissionRate = rv::decimal(row.value(QStringLiteral("commission_rate")));
    // Revenue and rate must be read before this, and the commission before the net figure. When
    // both fields hold unreadable text, a rate of 18 on 1000 gives a commission of 180 and a net
    // of 820; missing fields give 0.
    item.commission = decimalOr(row, QStringLiteral("commission"), item.commissionRate / 100 * item.revenue);
    item.netRevenue = decimalOr(row, QStringLiteral("net_revenue"), item.revenue - item.commission);
    // The look is picked by parts of the lowered name, and the first match wins, so the order of
    // the tests counts: "uber direct" contains "direct" and takes the storefront before the lorry
    // is tried. Unmatched names get the rider.
    const QString name = item.platform.toLower();
    if (name.contains(u"swiggy")) {
        item.icon = DeliveryPlatformLook::moped;
        item.color = Theme::color(Theme::kOrange500);
    } else if (name.contains(u"in-house") || name.contains(u"direct")) {
        item.icon = DeliveryPlatformLook::storefront;
        item.color = Theme::color(Theme::kEmerald500);
    } else if (name.contains(u"uber")) {
        item.icon = DeliveryPlatformLook::lorry;
        item.color = Theme::color(Theme::kCyan500);
    } else {
        item.icon = DeliveryPlatformLook::rider;
        item.color = Theme::color(Theme::kRed500);
    }
    return item;
}

namespace DeliveryReport {

QStringList platformOptions(const QList<QVariantMap> &raw)
{
    QStringList options{kAllPlatforms};
    for (const auto &row : raw) {
        // The name is taken through fromMap, so it went through the same key order and default as
        // the rows. That makes each option equal, letter for letter, to the text that rows()
        // compares with.
        const QString name = DeliveryPlatformReportItem::fromMap(row).platform;
        if (!options.contains(name))
            options << name;
    }
    return options;
}

QList<DeliveryPlatformReportItem> rows(const QList<QVariantMap> &raw, const QString &selected)
{
    QList<DeliveryPlatformReportItem> items;
    for (const auto &row : raw) {
        auto item = DeliveryPlatformReportItem::fromMap(row);
        // The comparison is exact and minds letter case, so the selection should come from
        // platformOptions(). A name the report does not carry gives an empty list.
        if (selected == kAllPlatforms || item.platform == selected)
            items << item;
    }
    return items;
}

DeliveryFigures figures(const QVariantMap &summary, const QList<DeliveryPlatformReportItem> &rows)
{
    using Item = DeliveryPlatformReportItem;
    DeliveryFigures f;
    // Each figure has its own key in the summary, and these differ from the row keys: the
    // commission is under "total_commission", for instance. Missing ones are summed from the rows
    // passed in, so a platform filter affects just those.
    f.totalOrders = figureOr(summary, QStringLiteral("total_orders"), rows, &Item::totalOrders);
    f.totalRevenue = figureOr(summary, QStringLiteral("total_revenue"), rows, &Item::revenue);
    f.commission = figureOr(summary, QStringLiteral("total_commission"), rows, &Item::commission);
    f.deliveryFees = figureOr(summary, QStringLiteral("total_delivery_fees"), rows, &Item::deliveryFee);
    f.netRevenue = figureOr(summary, QStringLiteral("net_revenue"), rows, &Item::netRevenue);
    return f;
}

QString rateText(double rate)
{
    // Infinity and NaN have no whole part to cast to qint64, so they are shown as "0".
    if (!std::isfinite(rate))
        return QStringLiteral("0");
    return QString::number(qint64(std::trunc(rate)));
}

QString csv(const QList<DeliveryPlatformReportItem> &rows)
{
    if (rows.isEmpty())
        return {};
    // The average order value and the commission rate are not exported. The titles here must keep
    // the same order as the values in the loop.
    QString text = QStringLiteral("S.No,Platform,Orders Count,Gross Revenue,Delivery Fee,Commission,Net Revenue\n");
    int number = 0;
    for (const auto &row : rows)
        text += line({QString::number(++number), Csv::quote(row.platform), QString::number(row.totalOrders),
                      fixed2(row.revenue), fixed2(row.deliveryFee), fixed2(row.commission), fixed2(row.netRevenue)});
    return text;
}

} // namespace DeliveryReport

} // namespace dinevo
