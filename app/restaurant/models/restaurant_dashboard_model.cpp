/*
 * Reads the dashboard reply into plain records and converts an order row into the RestaurantOrder
 * used elsewhere. RestaurantDashboardResponse::fromJson passes each section to its own reader, and
 * those go down to single figures, list entries and order lines. Two families of number readers
 * are in use: the lenient pair turns bad input into 0, while the statistics pair marks it as
 * unreadable. Fallbacks are applied while reading, and toRestaurantOrder applies some of them
 * again, so it also works on a record filled in by hand.
 */
#include "restaurant/models/restaurant_dashboard_model.h"

#include "platform/clock.h"
#include "restaurant/models/json_reader.h"
#include "restaurant/models/record_list_reader.h"
#include "restaurant/models/restaurant_models_reading.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace dinevo {

using R = JsonReader;

// Types other than number and text, such as booleans and arrays, end at the final 0 and do not
// raise an error.
double _toDouble(const Json *value)
{
    if (!value)
        return 0;
    if (value->is_number())
        return R::decimal(value, 0);
    if (value->is_string())
        return R::decimal(value, 0);
    return 0;
}

// A number that numberCut cannot deliver becomes 0 here; _toCount reports the same case as
// kUnreadableCount.
qint64 _toInt(const Json *value)
{
    if (!value)
        return 0;
    if (value->is_number())
        return R::numberCut(value).value_or(0);
    if (value->is_string())
        return R::integerParsed(value).value_or(0);
    return 0;
}

namespace {

// The largest figure the dashboard shows: beyond it a sent amount is no real one.
constexpr double kMaxFigure = 1e13;

// Text made up of whitespace counts as blank too. The statistics readers treat it as "nothing
// sent", so it gives 0 and not the unreadable mark.
bool isBlankText(const Json &value)
{
    return value.is_string() && QString::fromStdString(value.get<std::string>()).trimmed().isEmpty();
}

} // namespace

qint64 _toCount(const Json *value)
{
    if (!value || isBlankText(*value))
        return 0;
    // Stays unset for unreadable text and for types that are neither number nor text. So "" gives
    // 0, "7" gives 7, and "abc" or true gives kUnreadableCount.
    std::optional<qint64> count;
    if (value->is_number())
        count = R::numberCut(value);
    else if (value->is_string())
        count = R::integerParsed(value);
    return count ? *count : kUnreadableCount;
}

double _toFigure(const Json *value)
{
    if (!value || isBlankText(*value))
        return 0;
    const std::optional<double> figure = (value->is_number() || value->is_string()) ? R::decimal(value) : std::nullopt;
    // The limit applies to both signs and is itself still accepted: 1e13 passes, 2e13 and -2e13
    // become NaN. NaN is unequal even to itself, so callers have to test with std::isnan, and two
    // records holding it do not compare equal.
    if (!figure || std::abs(*figure) > kMaxFigure)
        return std::numeric_limits<double>::quiet_NaN();
    return *figure;
}

namespace {

// A section: an empty object when absent, a failure when present but not an object.
const Json &section(const Json &json, std::string_view key)
{
    // Static because the function returns a reference: a local object would be gone by the time
    // the caller reads it. When the section exists, the reference points into json, which must
    // outlive its use.
    static const Json empty = Json::object();
    const Json *value = R::objectUntested(json, key);
    return value ? *value : empty;
}

// Builds a cart item from one line of an order row. Lines may carry the dish details themselves or
// in a nested "menu_item"; the line's own keys win for both name and picture.
RestaurantCartItem readDashboardLine(const Json &line)
{
    QString name;
    if (const Json *n = R::first(line, {"item_name", "name"}))
        name = R::textForm(*n);
    else if (const Json *menuItem = R::object(line, "menu_item"))
        name = R::text(R::get(*menuItem, "item_name"), QStringLiteral("Item"));
    else
        name = QStringLiteral("Item");

    // A missing quantity means 1, and the clamp below lifts 0, negative and unreadable values to 1
    // as well: "abc" reads as 0 and ends as 1, while 2.7 is cut to 2.
    qint64 quantity = 1;
    if (const Json *q = R::first(line, {"quantity", "qty"}))
        quantity = _toInt(q);
    quantity = std::max<qint64>(quantity, 1);

    const double price = _toDouble(R::first(line, {"price", "amount"}));

    const std::optional<QString> variationName = model_reading::variationNameOf(line);

    const QString menuItemId = R::text(R::first(line, {"menu_item_id", "id"}), QStringLiteral("0"));

    const Json *picture = R::first(line, {"item_photo_url", "image_url"});
    // The nested object is searched only when the line has no picture key of its own. The pointer
    // may still be null afterwards, which the text default below turns into an empty string.
    if (!picture) {
        if (const Json *menuItem = R::object(line, "menu_item"))
            picture = R::first(*menuItem, {"image", "item_photo_url"});
    }

    RestaurantCartItem item;
    // The "1", the empty string and FoodType::veg are fixed here and not read from the line, so
    // they say nothing about the actual dish.
    item.menuItem = RestaurantMenuItem(menuItemId, name, QStringLiteral("1"), QString(), price, FoodType::veg,
                                       R::text(picture, QString()));
    item.quantity = quantity;
    // The variation has a placeholder id of "0" and repeats the line's price, since the row is
    // read for its name alone.
    if (variationName && !variationName->isEmpty())
        item.selectedVariation = RestaurantMenuItemVariation{QStringLiteral("0"), *variationName, price};
    return item;
}

} // namespace

// Badges use the lenient reader: an unreadable count shows as 0 here, not as kUnreadableCount as
// in the statistics.
DashboardHeaderBadges DashboardHeaderBadges::fromJson(const Json &json)
{
    DashboardHeaderBadges b;
    b.todayOrdersCount = _toInt(R::get(json, "today_orders_count"));
    b.todayReservationsCount = _toInt(R::get(json, "today_reservations_count"));
    b.activeWaiterRequestsCount = _toInt(R::get(json, "active_waiter_requests_count"));
    return b;
}

// Just the count can be marked unreadable; a percentage that cannot be read becomes 0. The other
// statistics records follow the same split.
StatOrderInfo StatOrderInfo::fromJson(const Json &json)
{
    StatOrderInfo s;
    s.count = _toCount(R::get(json, "count"));
    s.percentChange = _toDouble(R::get(json, "percent_change"));
    return s;
}

StatCustomerInfo StatCustomerInfo::fromJson(const Json &json)
{
    StatCustomerInfo s;
    s.count = _toCount(R::get(json, "count"));
    s.percentChange = _toDouble(R::get(json, "percent_change"));
    return s;
}

StatEarningsInfo StatEarningsInfo::fromJson(const Json &json)
{
    StatEarningsInfo s;
    s.amount = _toFigure(R::get(json, "amount"));
    s.percentChange = _toDouble(R::get(json, "percent_change"));
    // Taken as sent and not computed from amount, so the two can disagree: amount may be NaN while
    // this text holds its default.
    s.formattedAmount = R::text(R::get(json, "formatted_amount"), QStringLiteral("₹0.00"));
    return s;
}

StatAvgEarningsInfo StatAvgEarningsInfo::fromJson(const Json &json)
{
    StatAvgEarningsInfo s;
    s.monthName = R::text(R::get(json, "month_name"), QStringLiteral("Current Month"));
    s.amount = _toFigure(R::get(json, "amount"));
    s.percentChange = _toDouble(R::get(json, "percent_change"));
    s.formattedAmount = R::text(R::get(json, "formatted_amount"), QStringLiteral("₹0.00"));
    return s;
}

// A missing section is read as an empty object, so its record gets the same defaults as a section
// without keys.
DashboardStatistics DashboardStatistics::fromJson(const Json &json)
{
    DashboardStatistics s;
    s.todayOrders = StatOrderInfo::fromJson(section(json, "today_orders"));
    s.todayEarnings = StatEarningsInfo::fromJson(section(json, "today_earnings"));
    s.todayCustomers = StatCustomerInfo::fromJson(section(json, "today_customers"));
    s.averageDailyEarnings = StatAvgEarningsInfo::fromJson(section(json, "average_daily_earnings"));
    return s;
}

DailySalesItem DailySalesItem::fromJson(const Json &json)
{
    DailySalesItem d;
    d.date = R::text(R::get(json, "date"), QString());
    d.day = R::text(R::get(json, "day"), QString());
    d.formattedDate = R::text(R::get(json, "formatted_date"), QString());
    d.totalSales = _toDouble(R::get(json, "total_sales"));
    return d;
}

DashboardSalesChart DashboardSalesChart::fromJson(const Json &json)
{
    DashboardSalesChart c;
    // The monthly total can become NaN, whereas an unreadable day in the list below counts as 0.
    c.monthlyEarnings = _toFigure(R::get(json, "monthly_earnings"));
    c.monthlyEarningsFormatted = R::text(R::get(json, "monthly_earnings_formatted"), QStringLiteral("₹0.00"));
    c.monthlyPercentChange = _toDouble(R::get(json, "monthly_percent_change"));
    c.dailySalesData = readRecordList<DailySalesItem>(json, "daily_sales_data");
    return c;
}

PaymentMethodBreakdown PaymentMethodBreakdown::fromJson(const Json &json)
{
    PaymentMethodBreakdown p;
    p.paymentMethod = R::text(R::get(json, "payment_method"), QStringLiteral("Unknown"));
    // "total_amount" is consulted only when "numeric_total_amount" is not found; the order of the
    // keys decides.
    p.totalAmount = _toDouble(R::first(json, {"numeric_total_amount", "total_amount"}));
    return p;
}

TopMenuItemBreakdown TopMenuItemBreakdown::fromJson(const Json &json)
{
    TopMenuItemBreakdown t;
    t.itemName = R::text(R::get(json, "item_name"), QString());
    t.totalEarnings = _toDouble(R::get(json, "total_earnings"));
    t.imageUrl = R::text(R::first(json, {"image_url", "image"}));
    t.itemPhotoUrl = R::text(R::get(json, "item_photo_url"));
    return t;
}

TopTableBreakdown TopTableBreakdown::fromJson(const Json &json)
{
    TopTableBreakdown t;
    t.tableCode = R::text(R::get(json, "table_code"), QStringLiteral("N/A"));
    t.totalPrice = _toDouble(R::get(json, "total_price"));
    return t;
}

DashboardBreakdowns DashboardBreakdowns::fromJson(const Json &json)
{
    DashboardBreakdowns b;
    b.paymentMethods = readRecordList<PaymentMethodBreakdown>(json, "payment_methods");
    b.topMenuItems = readRecordList<TopMenuItemBreakdown>(json, "top_menu_items");
    b.topTables = readRecordList<TopTableBreakdown>(json, "top_tables");
    return b;
}

// Reads one row of today's orders, filling gaps in the amounts from each other. Later steps use
// earlier ones: total must be read before subtotal and tax.
DashboardOrderListItem DashboardOrderListItem::fromJson(const Json &json)
{
    DashboardOrderListItem o;
    o.id = _toInt(R::get(json, "id"));
    // A ready-made number is used unchanged, without adding "#". Otherwise order_number, then id,
    // gets the prefix: id 42 alone gives "#42".
    if (const Json *formatted = R::get(json, "formatted_order_number"))
        o.formattedOrderNumber = R::identifierText(*formatted);
    else if (const Json *number = R::first(json, {"order_number", "id"}))
        o.formattedOrderNumber = u'#' + R::identifierText(*number);
    else
        o.formattedOrderNumber = QStringLiteral("#");
    o.dateTime = R::text(R::get(json, "date_time"));
    o.formattedTime = R::text(R::get(json, "formatted_time"));
    o.status = R::text(R::get(json, "status"), QStringLiteral("pending"));
    o.orderStatus = R::text(R::get(json, "order_status"));
    o.total = _toDouble(R::get(json, "total"));
    // Kept apart from o.subtotal because the tax step must know whether a subtotal was really
    // sent, not filled in from the total.
    const double subtotalSent = _toDouble(R::first(json, {"sub_total", "subtotal"}));
    o.subtotal = subtotalSent > 0 ? subtotalSent : o.total;
    const double taxSent = _toDouble(R::first(json, {"total_tax_amount", "tax"}));
    if (taxSent > 0)
        o.taxAmount = taxSent;
    else
        o.taxAmount = (subtotalSent > 0 && subtotalSent < o.total) ? o.total - subtotalSent : 0;
    o.discountAmount = _toDouble(R::first(json, {"discount_amount", "discount"}));
    o.deliveryFee = _toDouble(R::get(json, "delivery_fee"));
    o.itemsCount = _toInt(R::get(json, "items_count"));
    const Json *pax = R::get(json, "number_of_pax");
    // An absent key means one guest, but a value that is present and unreadable gives 0;
    // toRestaurantOrder raises that to 1.
    o.numberOfPax = pax ? _toInt(pax) : 1;
    o.tableCode = R::text(R::get(json, "table_code"));
    o.waiterName = R::text(R::get(json, "waiter_name"));
    o.customerName = R::text(R::get(json, "customer_name"), QStringLiteral("Walk-in Customer"));
    o.orderType = R::text(R::get(json, "order_type"), QStringLiteral("Dine In"));
    o.allKotNumbers = R::text(R::get(json, "all_kot_numbers"));
    if (const Json *items = R::array(json, "items")) {
        o.items.reserve(qsizetype(items->size()));
        for (const Json &line : *items) {
            // Lines that are not objects are dropped, so items may be shorter than the list that
            // was sent.
            if (line.is_object())
                o.items.append(readDashboardLine(line));
        }
    }
    // Payment flags may arrive as true or as 1.
    auto trueOrOne = [](const Json *v) { return R::isTrue(v) || R::isNumberEqual(v, 1); };
    const QString status = R::text(R::get(json, "status"), QString()).toLower();
    const QString orderStatus = R::text(R::get(json, "order_status"), QString()).toLower();
    // One sign of payment is enough, whichever key it comes from. Both status words were
    // lowercased for this test, while o.status keeps the spelling sent. "completed" does not count
    // here, but it does in toRestaurantOrder.
    o.isPaid = trueOrOne(R::get(json, "is_paid")) || trueOrOne(R::get(json, "payment_status")) || status == u"paid"
        || orderStatus == u"paid";
    return o;
}

RestaurantOrder DashboardOrderListItem::toRestaurantOrder() const
{
    RestaurantOrder o;
    o.id = QString::number(id);
    o.orderNumber = formattedOrderNumber;

    // Matches parts of the lowercased text, so "Home Delivery" becomes delivery. Takeaway and
    // pickup are tested first and win if the text also mentions delivery; unknown types become
    // dine-in.
    const QString type = orderType.toLower();
    if (type.contains(u"takeaway") || type.contains(u"pickup"))
        o.orderType = OrderType::takeaway;
    else if (type.contains(u"delivery"))
        o.orderType = OrderType::delivery;
    else
        o.orderType = OrderType::dineIn;

    o.tableCode = tableCode;
    o.customerName = customerName;
    o.waiterName = waiterName;
    o.formattedTime = formattedTime;
    o.allKotNumbers = allKotNumbers;
    o.customerPhone = QString();
    o.items = items;
    // Repeats the reader's fallback for records that were not built by fromJson.
    o.subtotal = subtotal > 0 ? subtotal : total;
    o.taxAmount = taxAmount;
    o.discountAmount = discountAmount;
    o.deliveryFee = deliveryFee;
    o.total = total;

    const QString s = status.toLower();
    const QString os = orderStatus.value_or(QString()).toLower();
    o.isPaid = isPaid || s == u"paid" || s == u"completed" || os == u"paid" || os == u"completed";
    // A marker that the order is paid, not the method used; the row's reader keeps no method.
    o.paymentMethod = o.isPaid ? QStringLiteral("PAID") : QString();

    // A non-empty order status decides alone, and the general status is used only without one.
    // With order status "food_ready" and status "completed" the order is ready, yet counts as paid
    // through the test above. Words not listed, such as "pending", end as inKitchen.
    const QString word = (orderStatus && !orderStatus->isEmpty()) ? os : s;
    if (word == u"ready" || word == u"food_ready")
        o.status = OrderStatus::ready;
    else if (word == u"served" || word == u"delivered")
        o.status = OrderStatus::served;
    else if (word == u"canceled" || word == u"cancelled")
        o.status = OrderStatus::cancelled;
    else if (word == u"completed")
        o.status = OrderStatus::completed;
    else
        o.status = OrderStatus::inKitchen;

    std::optional<QDateTime> when;
    if (dateTime)
        when = R::parseInstant(*dateTime);
    // A missing or unparsable time becomes the current one, so converting the same row twice can
    // give different times.
    o.dateTime = when ? *when : Clock::now();

    // Counts lines, not pieces: two lines of quantity 3 give 2. Without lines the sent count is
    // used, but at least 1.
    o.itemsCount = items.isEmpty() ? std::max<qint64>(itemsCount, 1) : qint64(items.size());
    o.numberOfPax = std::max<qint64>(numberOfPax, 1);
    // The words are passed on as received, since the mapping above folds several of them into one
    // value.
    o.rawStatus = status;
    o.rawOrderStatus = orderStatus;
    return o;
}

// A ModelReadError from one section or list leaves this function uncaught, so the caller gets
// either a complete response or none. Missing sections do not raise; they yield defaults.
RestaurantDashboardResponse RestaurantDashboardResponse::fromJson(const Json &json)
{
    RestaurantDashboardResponse r;
    r.headerBadges = DashboardHeaderBadges::fromJson(section(json, "header_badges"));
    r.statistics = DashboardStatistics::fromJson(section(json, "statistics"));
    r.salesChart = DashboardSalesChart::fromJson(section(json, "sales_chart"));
    r.breakdowns = DashboardBreakdowns::fromJson(section(json, "breakdowns"));
    r.todayOrdersList = readRecordList<DashboardOrderListItem>(json, "today_orders_list");
    return r;
}

} // namespace dinevo
