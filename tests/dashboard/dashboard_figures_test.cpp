// The dashboard's texts and figures, and its card shapes.

#include "platform/money.h"
#include "restaurant/controllers/restaurant_controller.h"
#include "restaurant/views/dashboard/restaurant_dashboard_view.h"

#include <QPainter>
#include <QImage>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace dinevo {
namespace {

using namespace detail;

// The JSON goes through fromJson instead of filling a struct by hand, so the tests below also
// cover how missing, blank and unreadable fields are read before the text helpers see them.
RestaurantDashboardResponse response(const char *json)
{
    return RestaurantDashboardResponse::fromJson(Json::parse(json));
}

// Only the name, price and quantity are set; the other fields of the item keep their defaults. The
// arguments run name, quantity, price, so line("Bun", 2, 5) is two buns at 5.
RestaurantCartItem line(const QString &name, qint64 quantity, double price)
{
    RestaurantCartItem item;
    item.menuItem.name = name;
    item.menuItem.price = price;
    item.quantity = quantity;
    return item;
}

TEST(DashboardFigures, StatisticCards)
{
    // The date is handed in rather than taken from the clock, so the month in the average card's
    // title stays March whenever the test runs.
    const QDate march(2026, 3, 14);
    const auto none = statCardTexts(std::nullopt, march);
    EXPECT_EQ(none.ordersValue, "0");
    EXPECT_EQ(none.earningsValue, QStringLiteral("₹0.00"));
    EXPECT_EQ(none.guestsValue, "0");
    EXPECT_EQ(none.averageValue, QStringLiteral("₹0.00"));
    EXPECT_EQ(none.averageTitle, "Daily Avg (March)");

    // The two amounts show both branches. A blank formatted_amount makes the helper format 1234.5
    // itself, while "Rs 1,00,000" is shown as sent although the amount beside it is 99.995. A
    // blank month_name falls back to the month of the date.
    const auto sent = statCardTexts(response(R"({"statistics": {
        "today_orders": {"count": 12345, "percent_change": -12.5},
        "today_earnings": {"amount": 1234.5, "formatted_amount": ""},
        "today_customers": {"count": 7, "percent_change": 0.04},
        "average_daily_earnings": {"month_name": "", "amount": 99.995, "formatted_amount": "Rs 1,00,000"}}})"),
                                    march);
    // Counts are written without grouping, 12345, while money is grouped, ₹1,234.50.
    EXPECT_EQ(sent.ordersValue, "12345");
    EXPECT_EQ(sent.earningsValue, QStringLiteral("₹1,234.50"));
    EXPECT_EQ(sent.guestsValue, "7");
    EXPECT_EQ(sent.averageValue, "Rs 1,00,000");
    EXPECT_EQ(sent.averageTitle, "Daily Avg (March)");
    // The change keeps its sign here. The sign is dropped later, when statChangeText writes the
    // number.
    EXPECT_EQ(sent.ordersChange, -12.5);

    // a reply without "month_name" keeps the reader's default
    EXPECT_EQ(statCardTexts(response(R"({"statistics": {}})"), march).averageTitle, "Daily Avg (Current Month)");

    // The text holds the size of the change with one decimal and no sign, so -4.26 reads 4.3%. A
    // caller has to show the direction some other way, as the card does with its arrow.
    EXPECT_EQ(statChangeText(-12.5), "12.5%");
    EXPECT_EQ(statChangeText(-4.26), "4.3%");
    EXPECT_EQ(statChangeText(0.04), "0.0%");
    EXPECT_EQ(statChangeText(0), "0.0%");
}

// Figures far beyond a sane range read "—"; order numbers sent as reals are
// written with their digits, never in exponent form.
TEST(DashboardFigures, HugeNumbersShowADashAndOrderNumbersKeepTheirDigits)
{
    // The values cover both signs, infinity and NaN. NaN compares false with every number, so a
    // plain "greater than the limit" check would let it through and print it.
    for (const double change : {1e24, -1e7, std::numeric_limits<double>::infinity(), std::nan("")}) {
        EXPECT_EQ(statChangeText(change), QStringLiteral("—")) << change;
        EXPECT_EQ(salesChangeText(change), QStringLiteral("— vs last month")) << change;
    }
    // This is the readable side of the limit: -999999.9 is still written out, while -1e7 above is
    // a dash.
    EXPECT_EQ(statChangeText(-999999.9), "999999.9%");
    // Both counts are valid integers, and five billion fits in 64 bits. They are turned away for
    // their range, one as too large and one as negative, not because they fail to parse.
    const auto texts = statCardTexts(
        response(R"({"statistics": {"today_orders": {"count": 5000000000}, "today_customers": {"count": -3}}})"),
        QDate(2026, 3, 5));
    EXPECT_EQ(texts.ordersValue, QStringLiteral("—"));
    EXPECT_EQ(texts.guestsValue, QStringLiteral("—"));
    // A figure the reply sent but that cannot be read is never shown as 0.
    const auto unreadable = response(R"({"statistics": {"today_orders": {"count": 99999999999999999999},
        "today_customers": {"count": "many"}, "today_earnings": {"amount": 1e308},
        "average_daily_earnings": {"amount": "99999999999999999999", "formatted_amount": "₹0.00"}},
        "sales_chart": {"monthly_earnings": 1e308}})");
    // The twenty-digit count is beyond 64 bits, so the JSON parser holds it as a real. 1e308 is a
    // finite double, so a check for infinity alone would not catch it.
    const auto shown = statCardTexts(unreadable, QDate(2026, 3, 5));
    EXPECT_EQ(shown.ordersValue, QStringLiteral("—"));
    EXPECT_EQ(shown.guestsValue, QStringLiteral("—"));
    EXPECT_EQ(shown.earningsValue, QStringLiteral("—"));
    // The reply also sent "₹0.00" as ready text for the average. The unreadable amount beats that
    // text, otherwise a broken figure would look like a day without earnings.
    EXPECT_EQ(shown.averageValue, QStringLiteral("—"));
    EXPECT_EQ(salesHeadline(unreadable), QStringLiteral("—"));
    // Missing or blank stays 0.
    const auto blank = statCardTexts(response(R"({"statistics": {"today_orders": {"count": ""}}})"), QDate(2026, 3, 5));
    // An empty string counts as not sent and gives 0, unlike "many" above, which was sent but
    // cannot be read. The guests key is absent altogether and gives 0 too.
    EXPECT_EQ(blank.ordersValue, "0");
    EXPECT_EQ(blank.guestsValue, "0");

    // The double nearest to 1e23 is slightly below it, so printing its exact integer value would
    // give 99999999999999991611392. The expected text is the shortest decimal form, filled up with
    // zeros.
    const Json huge = Json::parse(R"({"id": 1, "order_number": 1e23, "items": []})");
    EXPECT_EQ(RestaurantKOT::fromJson(huge).orderNumber, "ORD-100000000000000000000000");
    EXPECT_EQ(RestaurantOrder::fromJson(huge).orderNumber, "#100000000000000000000000");
    EXPECT_EQ(DashboardOrderListItem::fromJson(huge).formattedOrderNumber, "#100000000000000000000000");
    // The parser reads 105.0 as a real, and the number has to lose its ".0". The kitchen ticket
    // puts "ORD-" in front where the two order types above put "#".
    EXPECT_EQ(RestaurantKOT::fromJson(Json::parse(R"({"id": 2, "order_number": 105.0})")).orderNumber, "ORD-105");
}

TEST(DashboardFigures, SalesBarsWithoutDataAreTheWeekdays)
{
    // 14 March 2026 is a Saturday, so today is the sixth bar of a week that starts on Monday, not
    // the last one.
    const QDate saturday(2026, 3, 14);
    const auto entries = salesBarEntries(std::nullopt, saturday);
    ASSERT_EQ(entries.size(), 7);
    QStringList days;
    for (const auto &e : entries) {
        days << e.day;
        // Bars without sales keep a small height, 5, and today's keeps 8, so the row stays visible
        // and today stands out even when nothing was sold.
        EXPECT_EQ(e.height, e.isToday ? 8 : 5) << e.day.toStdString();
        EXPECT_EQ(e.isToday, e.day == QLatin1String("Sat"));
    }
    EXPECT_EQ(days.join(','), "Mon,Tue,Wed,Thu,Fri,Sat,Sun");
    EXPECT_EQ(salesBarTooltip(entries[0]), QStringLiteral("Mon: ₹0.00"));
    EXPECT_EQ(salesHeadline(std::nullopt), QStringLiteral("₹0.00"));
    // Zero is written with a plus sign, as a rise would be.
    EXPECT_EQ(salesChangeText(0), "+0.0% vs last month");
}

TEST(DashboardFigures, SalesBarsFromTheDailyList)
{
    const QDate today(2026, 3, 5);
    // one item dated today: full height and six placeholders
    auto one = salesBarEntries(response(R"({"sales_chart": {"daily_sales_data": [
        {"date": "2026-03-05", "day": "Thu", "total_sales": 420}]}})"),
                               today);
    // A short list is filled up to seven columns. The real entry stays first and the placeholders
    // follow it, each with "-" as its day, no date and no sales.
    ASSERT_EQ(one.size(), 7);
    EXPECT_TRUE(one[0].isToday);
    // 104 is the height of the tallest bar. With a single entry that entry is its own peak, so 420
    // reaches it.
    EXPECT_EQ(one[0].height, 104);
    EXPECT_EQ(Money::chartLabel(one[0].sales), QStringLiteral("₹420"));
    for (int i = 1; i < 7; ++i) {
        EXPECT_EQ(one[i], (SalesBarEntry{QStringLiteral("-"), QString(), 0, 5, false}));
        EXPECT_EQ(salesBarTooltip(one[i]), QStringLiteral("₹0.00"));
    }

    // no item dated today: the last one is; a peak below 1 is measured against 1;
    // an unreadable date is passed over
    auto small = salesBarEntries(response(R"({"sales_chart": {"daily_sales_data": [
        {"date": "garbage", "day": "Mon", "total_sales": 0.25},
        {"date": "2026-03-03T10:00:00", "day": "", "formatted_date": "03 Mar", "total_sales": 0},
        {"date": "2026-03-04", "total_sales": 0}]}})"),
                                 today);
    EXPECT_DOUBLE_EQ(small[0].height, 70);
    // With seven entries or fewer the label is the day. When that is blank the formatted date is
    // used, and when both are missing the raw date text is.
    EXPECT_EQ(small[1].day, "03 Mar");
    EXPECT_EQ(small[1].height, 5);
    EXPECT_EQ(small[2].day, "2026-03-04");
    // None of the dates is 5 March, so the mark for today goes to the last entry, which then gets
    // the minimum of 8 although its sales are zero.
    EXPECT_TRUE(small[2].isToday);
    EXPECT_EQ(small[2].height, 8);

    // more than seven: the formatted date comes first, nothing is added
    QString many = QStringLiteral(R"({"sales_chart": {"daily_sales_data": [)");
    // Writes nine entries, 1 to 9 March, with sales from 100 to 900. Each arg() call replaces
    // every occurrence of the lowest marker left, so the separator fills %1, the day all the %2
    // places and the sales %3. The fixed 0 before %2 works because d stays below 10.
    for (int d = 1; d <= 9; ++d)
        many += QStringLiteral(R"(%1{"date": "2026-03-0%2", "day": "D%2", "formatted_date": "0%2 Mar", "total_sales": %3})")
                    .arg(d > 1 ? "," : "")
                    .arg(d)
                    .arg(d * 100);
    many += QStringLiteral("]}}");
    // The byte array from toUtf8() is a temporary that lives until the end of this statement. The
    // pointer is therefore valid while response() parses the text, but it must not be kept.
    auto nine = salesBarEntries(response(many.toUtf8().constData()), today);
    ASSERT_EQ(nine.size(), 9);
    // With more than seven entries the label switches from "D1" to the formatted date.
    EXPECT_EQ(nine[0].day, "01 Mar");
    // Index 4 is 5 March, found by its date and not by its place. The full height still goes to
    // the ninth entry, whose 900 is the peak.
    EXPECT_TRUE(nine[4].isToday);
    EXPECT_EQ(nine[8].height, 104);
}

TEST(DashboardFigures, SalesTexts)
{
    // The rows sit around the changes of form. 999.4 stays in rupees, 1500 keeps one decimal, and
    // 9960 would be 9.96k, which rounds to ₹10k without a trailing ".0". From there on no decimal
    // is shown, so 12345 reads ₹12k.
    const struct {
        double sales;
        const char *label;
    } labels[] = {{0, "₹0"}, {999.4, "₹999"}, {1000, "₹1k"}, {1500, "₹1.5k"}, {2000, "₹2k"},
                  {9960, "₹10k"}, {12345, "₹12k"}, {123456.789, "₹123k"}};
    for (const auto &l : labels)
        EXPECT_EQ(Money::chartLabel(l.sales), QString::fromUtf8(l.label)) << l.sales;
    // The formatted date wins over the day when both are set. The amount is written in full with
    // Indian grouping, unlike the short label over the bar.
    EXPECT_EQ(salesBarTooltip({QStringLiteral("Thu"), QStringLiteral("05 Mar"), 123456.789, 50, false}),
              QStringLiteral("05 Mar: ₹1,23,456.79"));
    EXPECT_EQ(salesChangeText(2.5), "+2.5% vs last month");
    EXPECT_EQ(salesChangeText(-3.46), "-3.5% vs last month");
    // A zero amount wins over the text sent with it, so the headline does not claim ₹5,000.00 for
    // a month without earnings. The next two cases show a blank text being formatted here and a
    // filled text being used as sent.
    EXPECT_EQ(salesHeadline(response(R"({"sales_chart": {"monthly_earnings": 0,
        "monthly_earnings_formatted": "₹5,000.00"}})")),
              QStringLiteral("₹0.00"));
    EXPECT_EQ(salesHeadline(response(R"({"sales_chart": {"monthly_earnings": 1234567.8,
        "monthly_earnings_formatted": ""}})")),
              QStringLiteral("₹12,34,567.80"));
    EXPECT_EQ(salesHeadline(response(R"({"sales_chart": {"monthly_earnings": 5,
        "monthly_earnings_formatted": "₹5.00 sent"}})")),
              QStringLiteral("₹5.00 sent"));
}

TEST(DashboardFigures, PaymentSplit)
{
    // Card is added to cash, 1200 + 500.4 = 1700.4, and UPI brings the total to 2500.4. The due
    // entry adds nothing to the amount but still counts as a method, which makes four.
    auto split = paymentSplit(response(R"({"breakdowns": {"payment_methods": [
        {"payment_method": "cash", "total_amount": 1200}, {"payment_method": "UPI", "total_amount": 800},
        {"payment_method": "card", "total_amount": 500.4}, {"payment_method": "due", "total_amount": 0}]}})"));
    EXPECT_EQ(split.totalText, QStringLiteral("₹2,500.40"));
    EXPECT_EQ(split.methodsText, "4 Methods");
    // Amount and share are joined so that one comparison checks both. 800 of 2500.4 is 31.995%,
    // shown as 32%.
    EXPECT_EQ(split.upiAmount + split.upiShare, QStringLiteral("₹800.0032%"));
    EXPECT_EQ(split.cashAmount + split.cashShare, QStringLiteral("₹1,700.4068%"));
    EXPECT_EQ(split.dueAmount + split.dueShare, QStringLiteral("₹0.00credit"));

    // classes by words: QR and "UPI due" are UPI, "Pay later (due)" is due, Card and Unknown are cash
    split = paymentSplit(response(R"J({"breakdowns": {"payment_methods": [
        {"payment_method": "Bank QR", "total_amount": 100}, {"payment_method": "UPI due", "total_amount": 100},
        {"payment_method": "Pay later (due)", "total_amount": 100}, {"payment_method": "Card", "total_amount": 100},
        {"total_amount": 100}]}})J"));
    // "UPI due" holds both words, so the test for UPI has to come before the test for due. The
    // entry without a method name ends up in cash.
    EXPECT_EQ(split.upi, 200);
    EXPECT_EQ(split.due, 100);
    EXPECT_EQ(split.cash, 200);

    // Due is credit owed, beside the collections and not in them.
    split = paymentSplit(response(R"({"breakdowns": {"payment_methods": [
        {"payment_method": "upi", "total_amount": 100}, {"payment_method": "cash", "total_amount": 100},
        {"payment_method": "due", "total_amount": 100}]}})"));
    EXPECT_EQ(split.totalText, QStringLiteral("₹200.00"));
    // The shares are measured against the 200 collected and not against 300, so UPI and cash add
    // up to 100%. Due shows the word "credit" in place of a share.
    EXPECT_EQ(split.upiShare + split.cashShare + split.dueShare, "50%50%credit");
    EXPECT_EQ(split.dueAmount, QStringLiteral("₹100.00"));

    // Without a list of methods the total falls back to today's earnings, but the single amounts
    // stay at zero because nothing says how the 450 was paid.
    split = paymentSplit(response(R"({"statistics": {"today_earnings": {"amount": 450}}})"));
    EXPECT_EQ(split.totalText, QStringLiteral("₹450.00"));
    EXPECT_EQ(split.methodsText, "0 Methods");
    EXPECT_EQ(split.upiAmount + split.upiShare, QStringLiteral("₹0.000%"));

    split = paymentSplit(std::nullopt);
    EXPECT_EQ(split.totalText, QStringLiteral("₹0.00"));
    EXPECT_EQ(split.methodsText, "0 Methods");

    split = paymentSplit(response(R"({"breakdowns": {"payment_methods": [{"payment_method": "cash",
        "total_amount": 1234567.5}]}})"));
    EXPECT_EQ(split.totalText, QStringLiteral("₹12,34,567.50")); // the same form as the earnings card
    EXPECT_EQ(split.methodsText, "1 Method");

    split = paymentSplit(response(R"({"statistics": {"today_earnings": {"amount": 9, "formatted_amount": "₹0.00"}},
        "breakdowns": {"payment_methods": [{"payment_method": "cash", "total_amount": 0}]}})"));
    EXPECT_EQ(split.totalText, QStringLiteral("₹0.00"));
    // Nothing was collected, so a share would divide by zero. The expected text is a plain 0%.
    EXPECT_EQ(split.cashShare, "0%");
}

TEST(DashboardFigures, OrderCardValues)
{
    RestaurantOrder order;
    // The raw status comes first, trimmed and in lower case, even when the enum disagrees. A blank
    // or missing raw status falls back to the enum, where a draft reads "kot" and a completed
    // order reads "paid".
    const struct {
        std::optional<QString> raw;
        OrderStatus status;
        const char *word;
    } words[] = {
        {QStringLiteral("  Completed "), OrderStatus::inKitchen, "completed"},
        {QStringLiteral("pending"), OrderStatus::inKitchen, "pending"},
        {QStringLiteral("   "), OrderStatus::ready, "ready"},
        {std::nullopt, OrderStatus::draft, "kot"},
        {std::nullopt, OrderStatus::completed, "paid"},
        {std::nullopt, OrderStatus::cancelled, "cancelled"},
        {std::nullopt, OrderStatus::served, "served"},
    };
    // One order serves all rows, so both fields are set on every pass. Otherwise the raw status of
    // one row would hide the enum of the next.
    for (const auto &w : words) {
        order.rawStatus = w.raw;
        order.status = w.status;
        EXPECT_EQ(orderStatusWord(order), QString::fromLatin1(w.word));
    }

    order = {};
    // A completed order counts as paid even though isPaid has not been set. With no payment method
    // to name, the badge says PAID.
    order.status = OrderStatus::completed;
    EXPECT_EQ(paymentBadgeText(order), "PAID");
    order.status = OrderStatus::inKitchen;
    EXPECT_EQ(paymentBadgeText(order), "UNPAID");
    order.isPaid = true;
    order.paymentMethod = QStringLiteral(" upi ");
    EXPECT_EQ(paymentBadgeText(order), "UPI");

    order = {};
    // The count is the number of lines, not of pieces: tea, two buns and jam make 3, not 4. A
    // stored itemsCount of 0 is ignored in favour of the lines, while a stored 1 wins over them.
    order.items = {line("Tea", 1, 10)};
    EXPECT_EQ(orderItemCount(order), 1);
    order.items = {line("Tea", 1, 10), line("Bun", 2, 5), line("Jam", 1, 3)};
    order.itemsCount = 0;
    EXPECT_EQ(orderItemCount(order), 3);
    order.itemsCount = 1;
    EXPECT_EQ(orderItemCount(order), 1);
    order.tableCode = QStringLiteral("T4");
    order.customerName = QStringLiteral("Ravi");
    EXPECT_EQ(orderSummaryLine(order), QStringLiteral("1 Item • T4 • Ravi"));
    // Once the table and the customer are empty, their parts go together with the bullets before
    // them, so no separator is left hanging.
    order.itemsCount.reset();
    order.tableCode = QString();
    order.customerName.clear();
    EXPECT_EQ(orderSummaryLine(order), QStringLiteral("3 Items"));

    // Digits alone get a T in front, codes of up to four characters stay whole, and longer ones
    // are cut to three. A missing code gives "TO".
    const struct {
        std::optional<QString> code;
        const char *text;
    } avatars[] = {{std::nullopt, "TO"},        {QStringLiteral("T-04"), "T-04"}, {QStringLiteral("Bar"), "Bar"},
                   {QStringLiteral("Patio"), "Pat"}, {QStringLiteral("12"), "T12"},     {QStringLiteral("R1"), "R1"},
                   {QStringLiteral("12B7"), "12B7"}, {QStringLiteral("VIP Lounge"), "VIP"}};
    for (const auto &a : avatars)
        EXPECT_EQ(tableAvatarText(a.code), QString::fromLatin1(a.text));

    // Spaces, "#" and "ord_" in either case are stripped, and what is left must be a whole number.
    // A hyphen is not part of the prefix, so "ORD-42" gives no id, and "ord_12abc" is refused
    // instead of being read as 12.
    const struct {
        const char *id;
        std::optional<qint64> parsed;
    } ids[] = {{"ORD_42", 42}, {"#42", 42}, {"  ord_#42", 42}, {"#ord_ 7", 7}, {"ORD-42", std::nullopt},
               {"42", 42},     {"", std::nullopt}, {"ord_", std::nullopt}, {"ord_12abc", std::nullopt}};
    for (const auto &i : ids)
        EXPECT_EQ(markPaidOrderId(QString::fromLatin1(i.id)), i.parsed) << i.id;

    // The limits belong to the wider layout: exactly 960 still gives four columns, and one pixel
    // less gives two.
    EXPECT_EQ(statColumns(960), 4);
    EXPECT_EQ(statColumns(959), 2);
    EXPECT_EQ(statColumns(540), 2);
    EXPECT_EQ(statColumns(539), 1);
    EXPECT_EQ(orderColumns(1050), 3);
    EXPECT_EQ(orderColumns(1049), 2);
    EXPECT_EQ(orderColumns(680), 2);
    EXPECT_EQ(orderColumns(679), 1);
}

TEST(DashboardFigures, OrderDetailValues)
{
    RestaurantOrder order;
    order.dateTime = QDateTime(QDate(2026, 3, 5), QTime(15, 7));
    order.customerName.clear();
    order.numberOfPax = 1;
    // No second argument is given here, and the restaurant name then falls back to "Restaurant".
    auto t = orderDetailTexts(order, nullptr);
    EXPECT_EQ(t.restaurantName, "Restaurant");
    EXPECT_EQ(t.typeLabel, "Dine In");
    EXPECT_EQ(t.orderStatusWord, "confirmed");
    EXPECT_EQ(t.statusWord, "kot");
    EXPECT_EQ(t.dateLine, "05 Mar 2026, 03:07 PM");
    EXPECT_EQ(t.customer, "Walk-in Guest");
    EXPECT_EQ(t.table, "N/A");
    EXPECT_EQ(t.guests, "1 Person");
    EXPECT_EQ(t.waiter, "Unassigned");
    EXPECT_EQ(t.items, "0 Items");

    order.items = {line("Tea", 2, 10)};
    order.status = OrderStatus::completed;
    order.formattedTime = QStringLiteral("3:07 PM");
    order.numberOfPax = 4;
    order.orderType = OrderType::delivery;
    t = orderDetailTexts(order, nullptr);
    // The detail says "completed" where the order card says "paid" for the same status. The two
    // wordings come from different helpers and should not be merged.
    EXPECT_EQ(t.statusWord, "completed");
    // The time text stored in the order replaces the one worked out from dateTime and moves in
    // front of the date.
    EXPECT_EQ(t.dateLine, QStringLiteral("3:07 PM • 05 Mar 2026"));
    EXPECT_EQ(t.guests, "4 Pax");
    EXPECT_EQ(t.items, "1 Item");
    EXPECT_EQ(t.typeLabel, "Delivery");
    order.rawStatus = QStringLiteral("unpaid");
    order.rawOrderStatus = QStringLiteral("Placed");
    t = orderDetailTexts(order, nullptr);
    // The raw status replaces the word taken from the enum, and the raw order status is shown as
    // sent, with its capital kept.
    EXPECT_EQ(t.statusWord, "unpaid");
    EXPECT_EQ(t.orderStatusWord, "Placed");
}

TEST(DashboardShapes, FolderFrontOutline)
{
    const FolderFrontClipper clipper;
    // At 400 the tab ends at 152, which is 38% of the width. The same share of 150 would be 57, so
    // the lower limit of 60 applies there.
    EXPECT_EQ(clipper.tabEnd(400), 152);
    EXPECT_EQ(clipper.tabEnd(150), 60);
    EXPECT_EQ(clipper.tabEnd(80), 60); // narrower than 110: the left limit wins

    const QPainterPath path = clipper.getClip(QSizeF(400, 138));
    // The outline has to fill the card exactly. A curve reaching past the edge would enlarge these
    // bounds.
    EXPECT_EQ(path.boundingRect(), QRectF(0, 0, 400, 138));
    // the left part stands 12 px taller than the right part
    EXPECT_TRUE(path.contains(QPointF(100, 2)));
    EXPECT_TRUE(path.contains(QPointF(150, 1)));
    // The points step across the slope beside the tab: (150, 1) is still inside, (180, 6) is above
    // the lower right part. At x 379 the edge is then pinned between 11 and 13.
    EXPECT_FALSE(path.contains(QPointF(180, 6)));
    EXPECT_FALSE(path.contains(QPointF(379, 11)));
    EXPECT_TRUE(path.contains(QPointF(379, 13)));
    // the right top corner ends at (w, 32); the left one starts at (0, 20)
    EXPECT_FALSE(path.contains(QPointF(399, 22)));
    EXPECT_TRUE(path.contains(QPointF(399, 34)));
    EXPECT_TRUE(path.contains(QPointF(1, 22)));
    EXPECT_FALSE(clipper.shouldReclip(FolderFrontClipper()));

    // shouldRepaint is called on the new painter with the old one as its argument. Equal values
    // must give false, and a change of the colour's alpha alone, 20 to 30, must give true.
    const FolderBorderPainter a(clipper, QColor(0, 0, 0, 20), 1.0);
    EXPECT_FALSE(FolderBorderPainter(clipper, QColor(0, 0, 0, 20), 1.0).shouldRepaint(a));
    EXPECT_TRUE(FolderBorderPainter(clipper, QColor(0, 0, 0, 30), 1.0).shouldRepaint(a));
    const TrianglePointerPainter p(Qt::white, Qt::black);
    EXPECT_FALSE(TrianglePointerPainter(Qt::white, Qt::black).shouldRepaint(p));
    EXPECT_TRUE(TrianglePointerPainter(Qt::white, Qt::gray).shouldRepaint(p));

    // the pointer covers the card's border row and points down
    QImage image(12, 8, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so without this fill the check for a transparent corner
    // would mean nothing.
    image.fill(Qt::transparent);
    {
        // The painter lives in its own block so that it has finished with the image before the
        // pixels are read.
        QPainter painter(&image);
        // Moving down one pixel leaves row 0 above the triangle's own box. Paint found there shows
        // that the pointer reaches one row upwards and covers the border.
        painter.translate(0, 1);
        TrianglePointerPainter(Qt::red, Qt::red).paint(painter, QSizeF(12, 6));
    }
    EXPECT_GT(qAlpha(image.pixel(6, 0)), 0);
    EXPECT_GT(qAlpha(image.pixel(6, 5)), 0);
    // Near the lower left the image stays empty while the middle is filled further up, so the
    // shape narrows downwards.
    EXPECT_EQ(qAlpha(image.pixel(1, 6)), 0);
}

} // namespace
} // namespace dinevo
