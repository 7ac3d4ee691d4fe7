// The dashboard's shapes and the texts and figures its sections show.

#include "restaurant/views/dashboard/restaurant_dashboard_view.h"

#include "platform/formatting.h"
#include "platform/money.h"
#include "restaurant/controllers/stores/session_store.h"

#include <QDateTime>
#include <QLocale>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace dinevo {

// ---- Folder-card shapes ------------------------------------------------------

qreal FolderFrontClipper::tabEnd(qreal width) const
{
    // With a factor of 0.38, a width of 300 gives a tab end at 114; a width of 140 gives 53.2,
    // which is raised to 60.
    const qreal wanted = tabWidthFactor * width;
    const qreal low = 60.0;
    const qreal high = width - 50.0;
    // This test has to come before the clamp, because std::clamp is undefined when its lower limit
    // exceeds its upper one. At a width of 100 the limits would be 60 and 50, and 60 is returned.
    if (high < low) // narrower than 110 px: the left limit wins
        return low;
    return std::clamp(wanted, low, high);
}

// The outline starts under the top left corner and runs clockwise: along the raised tab, down its
// slope to the lower top edge at tabHeight, then round the other three corners. Each piece starts
// where the last one ended, so reordering them breaks the shape.
QPainterPath FolderFrontClipper::getClip(const QSizeF &size) const
{
    const qreal w = size.width();
    const qreal h = size.height();
    const qreal r = radius;
    const qreal t = tabEnd(w);
    QPainterPath path;
    path.moveTo(0, r);
    // top left corner, clockwise from (0, r) to (r, 0)
    path.arcTo(QRectF(0, 0, 2 * r, 2 * r), 180.0, -90.0);
    path.lineTo(t, 0);
    // The slope is 22 px wide, and both control points lie level with their end points, so it
    // leaves the tab and meets the lower edge without a kink. From a width of 110 up, tabEnd()
    // keeps t at or below w - 50, which leaves 28 px after the slope for the right corner's
    // radius.
    path.cubicTo(t + 8, 0, t + 12, tabHeight, t + 22, tabHeight);
    path.lineTo(w - r, tabHeight);
    // top right corner, from (w - r, tabHeight) to (w, tabHeight + r)
    path.arcTo(QRectF(w - 2 * r, tabHeight, 2 * r, 2 * r), 90.0, -90.0);
    path.lineTo(w, h - r);
    path.arcTo(QRectF(w - 2 * r, h - 2 * r, 2 * r, 2 * r), 0.0, -90.0);
    path.lineTo(r, h);
    path.arcTo(QRectF(0, h - 2 * r, 2 * r, 2 * r), 270.0, -90.0);
    path.closeSubpath();
    return path;
}

// Strokes the same path that getClip() returns, so border and clipped panel share one outline. The
// pen is centred on that path: half of strokeWidth falls outside the size given.
void FolderBorderPainter::paint(QPainter &painter, const QSizeF &size) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(color, strokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(clipper.getClip(size));
    painter.restore();
}

namespace detail {

void TrianglePointerPainter::paint(QPainter &painter, const QSizeF &size) const
{
    const qreal w = size.width();
    const qreal h = size.height();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath fill;
    // The base starts half a pixel above the painter's origin, so the fill overlaps the edge it
    // hangs from and leaves no seam there.
    fill.moveTo(0, -0.5);
    fill.lineTo(w / 2, h);
    fill.lineTo(w, -0.5);
    fill.closeSubpath();
    painter.fillPath(fill, fillColor);
    // The outline is a second path left open along the top: closing it would draw a border line
    // between the pointer and the card above it. It is drawn after the fill, which would otherwise
    // cover its inner half.
    QPainterPath outline;
    outline.moveTo(0, -0.5);
    outline.lineTo(w / 2, h);
    outline.lineTo(w, -0.5);
    painter.setPen(QPen(borderColor, 1.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline);
    painter.restore();
}

// ---- Texts ---------------------------------------------------------------------

namespace {

// Month and weekday names are made in this fixed locale and not the system's, since
// salesBarEntries() compares the weekday with English short names.
QLocale english()
{
    return QLocale(QLocale::English, QLocale::UnitedStates);
}

// x with one decimal, halves away from zero.
QString oneDecimal(double x)
{
    // NaN and infinity become 0 here. The callers in this file test isSanePercent() first and show
    // a dash for them, so this is a second guard.
    if (!std::isfinite(x))
        x = 0;
    // Rounding comes before formatting so that ties go away from zero: 0.25 becomes 2.5, then 3,
    // and prints as "0.3".
    return QString::number(std::round(x * 10.0) / 10.0, 'f', 1);
}

qint64 roundedWhole(double x)
{
    // The limit lies just under the largest qint64, about 9.22e18. Casting a double beyond that
    // range is undefined, so such values, like NaN and infinity, give 0.
    if (!std::isfinite(x) || std::abs(x) > 9.0e18)
        return 0;
    return static_cast<qint64>(std::round(x));
}

QDate parsedDate(const QString &text)
{
    // Tries a plain ISO date, then a date-time with milliseconds, then one without. Unreadable
    // text gives an invalid QDate, which equals no valid day.
    QDate date = QDate::fromString(text, Qt::ISODate);
    if (date.isValid())
        return date;
    QDateTime dateTime = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!dateTime.isValid())
        dateTime = QDateTime::fromString(text, Qt::ISODate);
    // The date is taken as written in the text's own time zone; it is not converted to local time.
    return dateTime.isValid() ? dateTime.date() : QDate();
}

QString firstNonEmpty(const QString &a, const QString &b)
{
    return !a.isEmpty() ? a : b;
}

} // namespace

// Gate for the change figures: a percentage that is not finite, or whose size reaches
// kSanePercent, is shown as a dash by statChangeText() and salesChangeText().
bool isSanePercent(double x)
{
    return std::isfinite(x) && std::abs(x) < kSanePercent;
}

QString statChangeText(double percentChange)
{
    if (!isSanePercent(percentChange))
        return QStringLiteral("—");
    // The sign is dropped: -12.34 gives "12.3%". Whoever shows this text has to take the direction
    // from the number itself.
    return oneDecimal(std::abs(percentChange)) + QLatin1Char('%');
}

QString statCountText(qint64 count)
{
    // Both ends are included, so 0 and kSaneCount print as numbers; a negative or larger count
    // shows a dash.
    return count >= 0 && count <= kSaneCount ? QString::number(count) : QStringLiteral("—");
}

QString statAmountText(double amount, const QString &formatted)
{
    // An amount the reply sent but that cannot be read is no zero.
    if (!std::isfinite(amount))
        return QStringLiteral("—");
    return formatted.isEmpty() ? Money::amount(amount) : formatted;
}

StatCardTexts statCardTexts(const std::optional<RestaurantDashboardResponse> &data, const QDate &today)
{
    StatCardTexts texts;
    const QString currentMonth = english().toString(today, QStringLiteral("MMMM"));
    // Before any reply the cards show zeros and not dashes, and the change figures keep their
    // defaults from StatCardTexts.
    if (!data) {
        texts.ordersValue = QStringLiteral("0");
        texts.earningsValue = Money::amount(0);
        texts.guestsValue = QStringLiteral("0");
        texts.averageValue = Money::amount(0);
        texts.averageTitle = QStringLiteral("Daily Avg (%1)").arg(currentMonth);
        return texts;
    }
    const DashboardStatistics &s = data->statistics;
    texts.ordersValue = statCountText(s.todayOrders.count);
    texts.ordersChange = s.todayOrders.percentChange;
    texts.earningsValue = statAmountText(s.todayEarnings.amount, s.todayEarnings.formattedAmount);
    texts.earningsChange = s.todayEarnings.percentChange;
    texts.guestsValue = statCountText(s.todayCustomers.count);
    texts.guestsChange = s.todayCustomers.percentChange;
    const StatAvgEarningsInfo &avg = s.averageDailyEarnings;
    texts.averageValue = statAmountText(avg.amount, avg.formattedAmount);
    texts.averageChange = avg.percentChange;
    // The month named in the reply wins over today's, so the title fits the figure even if the two
    // differ.
    texts.averageTitle =
        QStringLiteral("Daily Avg (%1)").arg(avg.monthName.isEmpty() ? currentMonth : avg.monthName);
    return texts;
}

QList<SalesBarEntry> salesBarEntries(const std::optional<RestaurantDashboardResponse> &data, const QDate &today)
{
    QList<SalesBarEntry> entries;
    const QList<DailySalesItem> items = data ? data->salesChart.dailySalesData : QList<DailySalesItem>();
    // With no daily figures a plain Monday to Sunday week is shown, with low bars: 8 for today and
    // 5 for the other days.
    if (items.isEmpty()) {
        const QString weekday = english().toString(today, QStringLiteral("ddd"));
        static const char *const kDays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
        for (const char *day : kDays) {
            SalesBarEntry entry;
            entry.day = QString::fromLatin1(day);
            entry.isToday = entry.day.compare(weekday, Qt::CaseInsensitive) == 0;
            entry.height = entry.isToday ? 8 : 5;
            entries.append(entry);
        }
        return entries;
    }
    // The peak starts at 1, so the division below never meets a zero, and a month whose best day
    // is under 1 does not get a full bar.
    double peak = 1;
    for (const auto &item : items)
        peak = std::max(peak, item.totalSales);
    // Today's bar is the first item dated today. If no date matches or can be read, the last item
    // stands in for it.
    qsizetype todayIndex = items.size() - 1;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (parsedDate(items[i].date) == today) {
            todayIndex = i;
            break;
        }
    }
    const bool many = items.size() > 7;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const DailySalesItem &item = items[i];
        SalesBarEntry entry;
        // Beyond seven days the weekday names repeat, so the date is preferred as the label; up to
        // seven, the weekday is. Either falls back to the other, and then to the raw date.
        entry.day = many ? firstNonEmpty(item.formattedDate, item.day) : firstNonEmpty(item.day, item.formattedDate);
        if (entry.day.isEmpty())
            entry.day = item.date;
        entry.formattedDate = item.formattedDate;
        entry.sales = item.totalSales;
        entry.isToday = i == todayIndex;
        // The square root keeps small days visible beside a large one. With a peak of 400, sales
        // of 100 give sqrt(0.25) = 0.5 and a height of 36 + 34 = 70; the peak day itself gets 104.
        // Days without sales stay at 8 or 5, clearly under the 36 of the smallest sale.
        if (item.totalSales > 0)
            entry.height = std::clamp(36.0 + 68.0 * std::sqrt(std::min(item.totalSales / peak, 1.0)), 36.0, 104.0);
        else
            entry.height = entry.isToday ? 8 : 5;
        entries.append(entry);
    }
    // Short months are padded at the end, after the heights and today's index are settled, so the
    // fillers affect neither. The "-" label is what salesBarTooltip() recognises them by.
    while (entries.size() < 7) {
        SalesBarEntry placeholder;
        placeholder.day = QStringLiteral("-");
        entries.append(placeholder);
    }
    return entries;
}

QString salesHeadline(const std::optional<RestaurantDashboardResponse> &data)
{
    // A figure that cannot be read shows a dash and is tested first; a missing, zero or negative
    // one falls to the zero amount below.
    if (data && !std::isfinite(data->salesChart.monthlyEarnings))
        return QStringLiteral("—");
    if (!data || !(data->salesChart.monthlyEarnings > 0))
        return Money::amount(0);
    if (!data->salesChart.monthlyEarningsFormatted.isEmpty())
        return data->salesChart.monthlyEarningsFormatted;
    return Money::amount(data->salesChart.monthlyEarnings);
}

QString salesChangeText(double c)
{
    if (!isSanePercent(c))
        return QStringLiteral("— vs last month");
    // Only the plus has to be added, since oneDecimal() keeps a minus: 5 gives "+5.0% vs last
    // month", -3.25 gives "-3.3% vs last month".
    return (c >= 0 ? QStringLiteral("+") : QString()) + oneDecimal(c) + QStringLiteral("% vs last month");
}

QString salesBarTooltip(const SalesBarEntry &entry)
{
    if (!entry.formattedDate.isEmpty())
        return entry.formattedDate + QStringLiteral(": ") + Money::amount(entry.sales);
    // A padding bar stands for no day, so its tooltip is a bare zero amount without a label.
    if (entry.day == QLatin1String("-"))
        return Money::amount(0);
    return entry.day + QStringLiteral(": ") + Money::amount(entry.sales);
}

PaymentSplit paymentSplit(const std::optional<RestaurantDashboardResponse> &data)
{
    PaymentSplit split;
    const QList<PaymentMethodBreakdown> methods =
        data ? data->breakdowns.paymentMethods : QList<PaymentMethodBreakdown>();
    for (const auto &entry : methods) {
        const QString name = entry.paymentMethod.toLower();
        // The class is found by parts of the lower-case name, and the order of the tests decides:
        // a name holding both "upi" and "due" counts as UPI. Whatever matches neither test, a card
        // payment for example, lands in cash.
        if (name.contains(QLatin1String("upi")) || name.contains(QLatin1String("qr")))
            split.upi += entry.totalAmount;
        else if (name.contains(QLatin1String("due")))
            split.due += entry.totalAmount;
        else
            split.cash += entry.totalAmount;
    }
    // Collections are money received: the cash and UPI classes. Due is credit
    // still owed, shown beside them, not counted in them.
    split.total = !methods.isEmpty() ? split.upi + split.cash : (data ? data->statistics.todayEarnings.amount : 0.0);
    if (split.total > 0)
        split.totalText = Money::amount(split.total);
    else
        split.totalText = data ? data->statistics.todayEarnings.formattedAmount : Money::amount(0);
    split.methodsText = countLabel(methods.size(), QStringLiteral("Method"), QStringLiteral("Methods"));
    // With UPI 300, cash 100 and due 50 the total is 400 and the shares are 75% and 25%. Each
    // share is rounded by itself, so 12.5 and 87.5 show as 13% and 88%. A total of zero or less
    // gives 0% and avoids the division.
    const auto share = [&](double part) {
        return QString::number(split.total > 0 ? roundedWhole(part / split.total * 100.0) : 0) + QLatin1Char('%');
    };
    split.upiAmount = Money::amount(split.upi);
    split.cashAmount = Money::amount(split.cash);
    split.dueAmount = Money::amount(split.due);
    split.upiShare = share(split.upi);
    split.cashShare = share(split.cash);
    split.dueShare = QStringLiteral("credit"); // owed, not a share of the collections
    return split;
}

QString orderStatusWord(const RestaurantOrder &order)
{
    // The raw word from the reply wins over the enum, trimmed and in lower case so that
    // statusLook() can compare it directly. A draft without a raw word comes out as "kot", which
    // is why code that cares about drafts must also look at order.status.
    if (order.rawStatus) {
        const QString word = order.rawStatus->trimmed().toLower();
        if (!word.isEmpty())
            return word;
    }
    switch (order.status) {
    case OrderStatus::completed:
        return QStringLiteral("paid");
    case OrderStatus::ready:
        return QStringLiteral("ready");
    case OrderStatus::served:
        return QStringLiteral("served");
    case OrderStatus::cancelled:
        return QStringLiteral("cancelled");
    case OrderStatus::inKitchen:
    case OrderStatus::draft:
        break;
    }
    return QStringLiteral("kot");
}

bool orderIsPaid(const RestaurantOrder &order)
{
    return order.isPaid || order.status == OrderStatus::completed;
}

qint64 orderItemCount(const RestaurantOrder &order)
{
    // A count below 1 is taken as not sent. The fallback counts lines and not quantities: one line
    // of three dishes gives 1.
    if (order.itemsCount && *order.itemsCount >= 1)
        return *order.itemsCount;
    return order.items.size();
}

QString orderSummaryLine(const RestaurantOrder &order)
{
    const qint64 count = orderItemCount(order);
    QString line = countLabel(count, QStringLiteral("Item"), QStringLiteral("Items"));
    if (order.tableCode && !order.tableCode->isEmpty())
        line += QStringLiteral(" • ") + tableCodeLabel(*order.tableCode);
    if (!order.customerName.isEmpty())
        line += QStringLiteral(" • ") + order.customerName;
    return line;
}

QString paymentBadgeText(const RestaurantOrder &order)
{
    if (!orderIsPaid(order))
        return QStringLiteral("UNPAID");
    // The method is read only for a paid order; " upi " shows as "UPI", and a blank one as "PAID".
    const QString method = order.paymentMethod.trimmed().toUpper();
    return method.isEmpty() ? QStringLiteral("PAID") : method;
}

QString tableAvatarText(const std::optional<QString> &tableCode)
{
    const QString label = tableCodeLabel(tableCode.value_or(QString()));
    if (label.isEmpty())
        return QStringLiteral("TO");
    // The circle holds four characters; a longer code shows its start.
    return label.size() > 4 ? label.left(3) : label;
}

std::optional<qint64> markPaidOrderId(const QString &id)
{
    static const QRegularExpression prefix(QStringLiteral("^(?:ord_|#|\\s)+"),
                                           QRegularExpression::CaseInsensitiveOption);
    // The prefix pattern repeats, so "ord_#42" is stripped to "42" in one go. Text left after the
    // digits, as in "42a", gives no id, and so does a number too large for qint64. A sign is let
    // through: the caller must still refuse ids of zero or less.
    QString rest = id;
    rest.remove(prefix);
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?[0-9]+\\s*$"));
    if (!number.match(rest).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 value = rest.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

OrderDetailTexts orderDetailTexts(const RestaurantOrder &order, const SessionStore *session)
{
    OrderDetailTexts t;
    t.restaurantName = QStringLiteral("Restaurant");
    // The session may be null. The name is taken from restaurantName, then from the current
    // restaurant, and stays "Restaurant" when both are empty.
    if (session) {
        const QString name = session->restaurantName.value();
        const auto restaurant = session->currentRestaurant.value();
        if (!name.isEmpty())
            t.restaurantName = name;
        else if (restaurant && !restaurant->name.isEmpty())
            t.restaurantName = restaurant->name;
    }
    switch (order.orderType) {
    case OrderType::dineIn:
        t.typeLabel = QStringLiteral("Dine In");
        break;
    case OrderType::takeaway:
        t.typeLabel = QStringLiteral("Takeaway");
        break;
    case OrderType::delivery:
        t.typeLabel = QStringLiteral("Delivery");
        break;
    }
    t.orderStatusWord = order.rawOrderStatus && !order.rawOrderStatus->isEmpty() ? *order.rawOrderStatus
                                                                                 : QStringLiteral("confirmed");
    // Unlike orderStatusWord(), this keeps the raw word's case and spacing, and a completed order
    // falls back to its enum name and not to "paid".
    if (order.rawStatus && !order.rawStatus->isEmpty())
        t.statusWord = *order.rawStatus;
    else
        t.statusWord = order.status == OrderStatus::inKitchen ? QStringLiteral("kot") : enumName(order.status);
    if (order.formattedTime && !order.formattedTime->isEmpty())
        t.dateLine = *order.formattedTime + QStringLiteral(" • ") + dateLabel(order.dateTime);
    else
        t.dateLine = dateTimeLabel(order.dateTime);
    t.customer = order.customerName.isEmpty() ? QStringLiteral("Walk-in Guest") : order.customerName;
    t.table = order.tableCode && !order.tableCode->isEmpty() ? *order.tableCode : QStringLiteral("N/A");
    t.guests = countLabel(order.numberOfPax, QStringLiteral("Person"), QStringLiteral("Pax"));
    t.waiter = order.waiterName && !order.waiterName->isEmpty() ? *order.waiterName : QStringLiteral("Unassigned");
    t.itemCount = orderItemCount(order);
    t.items = countLabel(t.itemCount, QStringLiteral("Item"), QStringLiteral("Items"));
    return t;
}

int statColumns(int width)
{
    // Three columns are left out on purpose of even rows: the four cards stand as 4, as 2 by 2, or
    // as a single column.
    return width >= 960 ? 4 : width >= 540 ? 2 : 1;
}

int orderColumns(int width)
{
    // The same limits, 1050 and 680, are given to the orders grid in _fillOrders(); change both
    // together, or the grid's "columns" property no longer matches its layout.
    return width >= 1050 ? 3 : width >= 680 ? 2 : 1;
}

} // namespace detail

} // namespace dinevo
