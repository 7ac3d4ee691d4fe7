// Demo backend: the sales, item, category, delivery, tax, cancelled-order and
// removed-line reports, each worked out when it is asked for from the
// signed-in branch's orders, tickets and payments, for the period the request
// names, in one pass over the orders. (The expense report lives with the
// expenses.)

#include "demo_book.h"
#include "demo_server.h"

#include <QLocale>

#include <algorithm>
#include <map>

namespace dinevo::demo {
namespace {

using book::integer;
using book::money;
using book::number;
using book::text;

// The Json values hold std::string, so Qt text passes through here on its way into a row;
// toStdString() encodes it as UTF-8.
std::string s(const QString &value) { return value.toStdString(); }

// Wraps a report in the reply envelope, with success told under both "status" and "success". The
// data is taken by value and moved in, so a large report handed over as a temporary isn't copied
// here.
DemoResponse ok(Json data)
{
    return DemoResponse::json(Json{{"status", true}, {"success", true}, {"data", std::move(data)}});
}

// Falls back to branch 0 when the request carries no session, so callers can pass the result
// straight to book::inBranch() without checking the session themselves.
qint64 branchOf(const DemoRequest &req) { return req.session ? req.session->branchId : 0; }

// Year first and zero-padded, so sorting these strings as text also sorts them by date. The maps
// keyed by day rely on that to give their rows oldest first.
QString dayText(const QDateTime &when) { return when.date().toString(QStringLiteral("yyyy-MM-dd")); }

// The branch's sales (neither drafts nor cancelled) ordered inside the period, by their time.
template <typename Visit>
void forEachSale(DemoStore &store, const DemoRequest &req, const book::Period &period, Visit visit)
{
    const qint64 branch = branchOf(req);
    // Orders are visited as they lie in the collection, not by date, so a visitor must not expect
    // time order. The reports that need an order get it from their maps or from a sort afterwards.
    for (const Json &order : store.collection("orders")) {
        if (!book::isSale(order) || !book::inBranch(order, branch))
            continue;
        const QDateTime when = book::parseTime(text(order, "date_time"));
        if (period.contains(when))
            visit(order, when);
    }
}

// Adds up quantities rather than lines: a line of 3 and a line with no quantity, which falls back
// to 1, make 4 units. An order without items gives 0.
qint64 unitsOf(const Json &order)
{
    qint64 units = 0;
    for (const Json &line : order.value("items", Json::array()))
        units += integer(line, "quantity", 1);
    return units;
}

// ---- sales: one line per day, the money taken by method and what is still owed ------

Json salesReport(DemoStore &store, const DemoRequest &req, const book::Period &period)
{
    // This list drives the per-day sums, the "<method>_amount" fields of each row and the same
    // fields of the summary, so a method added here appears in all three. The received total is
    // not the sum of these columns: it comes from the order's paid.total.
    static const char *channels[] = {"cash", "upi", "card", "bank_transfer", "razorpay", "stripe", "flutterwave"};
    struct Day {
        qint64 orders = 0;
        std::map<std::string, double> byChannel;
        double received = 0, outstanding = 0, total = 0;
    };
    // Worked out once before the pass, so each sale costs one hash lookup instead of a search
    // through the payments. The period is not passed in: what an order has received is counted on
    // the day of the order.
    const QHash<qint64, book::Received> received = book::receivedByOrder(store);
    std::map<QString, Day> days;
    forEachSale(store, req, period, [&](const Json &order, const QDateTime &when) {
        Day &day = days[dayText(when)];
        const book::Received paid = received.value(integer(order, "id"));
        const double total = money(number(order, "total"));
        ++day.orders;
        for (const char *channel : channels)
            day.byChannel[channel] += money(paid.byMethod.value(QLatin1String(channel)));
        day.received += money(paid.total);
        // Overpayment is held at zero so that it can't hide what another order still owes. A sale
        // of 500 with 300 paid adds 200 here; one of 500 with 520 paid adds 0, while the full 520
        // still goes into received. Received plus outstanding can therefore exceed the total.
        day.outstanding += money(std::max(0.0, total - paid.total));
        day.total += total;
    });
    Json rows = Json::array();
    Json summary = Json::object();
    qint64 orders = 0;
    double revenue = 0, receivedAll = 0, outstanding = 0;
    std::map<std::string, double> channelTotals;
    // Days come out oldest first, and a day without sales has no entry and so no row.
    for (const auto &[date, day] : days) {
        Json row = {{"date", s(date)}, {"total_orders", day.orders}};
        for (const char *channel : channels) {
            // The day is const here, so operator[], which may insert, can't be used; count()
            // guards at() instead.
            const double amount = money(day.byChannel.count(channel) ? day.byChannel.at(channel) : 0.0);
            row[std::string(channel) + "_amount"] = amount;
            channelTotals[channel] += amount;
        }
        row["outstanding_amount"] = money(day.outstanding);
        row["total_received"] = money(day.received);
        row["total_amount"] = money(day.total);
        orders += day.orders;
        // The summary adds the figures as they were put in the rows, after money(), so that it
        // agrees with the rows a reader adds up.
        revenue += money(day.total);
        receivedAll += money(day.received);
        outstanding += money(day.outstanding);
        rows.push_back(std::move(row));
    }
    summary["total_orders"] = orders;
    summary["total_revenue"] = money(revenue);
    summary["total_received_payments"] = money(receivedAll);
    summary["total_outstanding_amount"] = money(outstanding);
    for (const char *channel : channels)
        summary[std::string(channel) + "_amount"] = money(channelTotals[channel]);
    // The money taken in the period, whichever day its sale was placed (a due
    // settled today is in today's drawer): what the cash counter reconciles.
    double collected = 0;
    // This pass goes by the payment's own time and doesn't look at its order. For a sale of 400
    // placed on Monday and paid on Tuesday, Monday's report has 400 in total_received_payments and
    // nothing collected, and Tuesday's has the 400 collected only.
    for (const Json &payment : store.collection("payments"))
        if (book::inBranch(payment, branchOf(req)) && period.contains(book::parseTime(text(payment, "created_at"))))
            collected += number(payment, "amount");
    summary["total_collected_in_period"] = money(collected);
    return {{"sales", rows}, {"summary", summary}};
}

// ---- items and categories: the live lines of the period's sales ----------------------

Json itemRows(DemoStore &store, const DemoRequest &req, const book::Period &period)
{
    struct Sold {
        QString name, category;
        qint64 quantity = 0;
        double revenue = 0;
    };
    // Two lookups built ahead of the pass: category id to name, then dish id to category name.
    // They reflect the menu as it is now, so moving a dish to another category also moves its past
    // sales. A dish or category that can't be found gives an empty name.
    QHash<qint64, QString> categoryNames;
    for (const Json &c : store.collection("item_categories"))
        categoryNames.insert(integer(c, "id"), text(c, "category_name"));
    QHash<qint64, QString> categoryOfDish;
    for (const Json &dish : store.collection("menu_items"))
        categoryOfDish.insert(integer(dish, "id"), categoryNames.value(integer(dish, "item_category_id")));
    std::map<QString, Sold> sold; // by dish id and name
    forEachSale(store, req, period, [&](const Json &order, const QDateTime &) {
        for (const Json &line : order.value("items", Json::array())) {
            const qint64 dish = integer(line, "menu_item_id");
            const QString name = text(line, "item_name");
            // The name is part of the key because a line keeps the name it was sold under. Dish 7
            // sold first as "Tea" and later as "Masala Tea" makes two rows, "7|Tea" and "7|Masala
            // Tea", and lines that share an id but not a name stay apart.
            Sold &row = sold[QStringLiteral("%1|%2").arg(dish).arg(name)];
            row.name = name;
            row.category = categoryOfDish.value(dish);
            row.quantity += integer(line, "quantity", 1);
            // Takes the line's own amount, not a share of the order's total, so the revenue here
            // need not match the revenue of the sales report.
            row.revenue += number(line, "amount");
        }
    });
    std::vector<Sold> list;
    for (const auto &[key, row] : sold)
        list.push_back(row);
    // Best earners first. The sort is stable, so equal revenues keep the map's order, which is by
    // key as text: dish 10 comes before dish 2.
    std::stable_sort(list.begin(), list.end(), [](const Sold &a, const Sold &b) { return a.revenue > b.revenue; });
    Json rows = Json::array();
    // The price is the average actually charged, not the menu price: 2 sold at 100 and 2 at 90
    // give 380 / 4 = 95. A quantity of zero or less gives 0 instead of a division by zero.
    for (const Sold &row : list)
        rows.push_back({{"item_name", s(row.name)},
                        {"category_name", s(row.category)},
                        {"quantity_sold", row.quantity},
                        {"price", row.quantity > 0 ? money(row.revenue / double(row.quantity)) : 0.0},
                        {"total_revenue", money(row.revenue)}});
    return rows;
}

Json itemReport(DemoStore &store, const DemoRequest &req, const book::Period &period)
{
    const Json rows = itemRows(store, req, period);
    qint64 quantity = 0;
    double revenue = 0;
    // Both totals come from the finished rows, so they match what is listed. total_items, by
    // contrast, counts rows, that is distinct pairs of dish and name, and not units sold.
    for (const Json &row : rows)
        quantity += integer(row, "quantity_sold"), revenue += number(row, "total_revenue");
    return {{"items", rows},
            {"summary", {{"total_quantity_sold", quantity}, {"total_revenue", money(revenue)}, {"total_items", rows.size()}}}};
}

// Regroups the rows of itemRows(), so whatever counts as a sold line there counts here too.
// Grouping is by category name: two categories with the same name become one row, and dishes
// without a known category gather under the empty name.
Json categoryReport(DemoStore &store, const DemoRequest &req, const book::Period &period)
{
    const Json items = itemRows(store, req, period);
    std::map<QString, std::pair<qint64, double>> byCategory;
    double all = 0;
    for (const Json &row : items) {
        // operator[] value-initialises a new pair, so both figures start at zero for a category
        // seen for the first time.
        auto &[quantity, amount] = byCategory[text(row, "category_name")];
        quantity += integer(row, "quantity_sold");
        amount += number(row, "total_revenue");
        all += number(row, "total_revenue");
    }
    Json rows = Json::array();
    qint64 quantity = 0;
    // The percentage is the category's share of all item revenue: 300 out of 1200 gives 25. It has
    // to wait for this second loop because the whole is known only after the rows have been added
    // up, and a whole of zero gives 0.
    for (const auto &[name, figures] : byCategory) {
        rows.push_back({{"category_name", s(name)},
                        {"total_quantity", figures.first},
                        {"total_amount", money(figures.second)},
                        {"percentage", all > 0 ? money(figures.second * 100.0 / all) : 0.0}});
        quantity += figures.first;
    }
    // Largest amount first; categories with equal amounts stay in name order, as the map delivered
    // them.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Json &a, const Json &b) { return number(a, "total_amount") > number(b, "total_amount"); });
    return {{"categories", rows},
            {"summary", {{"total_amount", money(all)}, {"total_quantity", quantity}, {"total_categories", rows.size()}}}};
}

// ---- delivery: one row per platform of the store, its orders, fees and commission -----

Json deliveryReport(DemoStore &store, const DemoRequest &req, const book::Period &period)
{
    struct Platform {
        Json record;
        qint64 orders = 0;
        double revenue = 0, fees = 0;
    };
    std::vector<Platform> platforms;
    // An index into platforms. It stays 0 when no record is marked as default, so the first
    // platform then takes the orders that match none.
    size_t fallback = 0;
    for (const Json &p : store.collection("delivery_platforms")) {
        // The size is read before the push_back below, which makes it the index this record is
        // about to get.
        if (integer(p, "is_default") == 1 && fallback == 0)
            fallback = platforms.size();
        platforms.push_back({p});
    }
    forEachSale(store, req, period, [&](const Json &order, const QDateTime &) {
        // An order counts as a delivery when its type contains "deliv" in any letter case, so
        // "delivery" and "Home Delivery" both pass. The empty check must stay: without platforms
        // even the fallback index would be out of range.
        if (!text(order, "order_type").contains(QLatin1String("deliv"), Qt::CaseInsensitive) || platforms.empty())
            return;
        // The order's platform by id, else by name; without one, the default platform.
        size_t at = fallback;
        const qint64 id = integer(order, "delivery_platform_id");
        const QString name = text(order, "delivery_platform");
        // The name is tried only when the order has no positive id. An order whose id matches no
        // platform goes to the fallback even if its name would have matched.
        for (size_t i = 0; i < platforms.size(); ++i)
            if ((id > 0 && integer(platforms[i].record, "id") == id)
                || (id <= 0 && !name.isEmpty() && text(platforms[i].record, "name").compare(name, Qt::CaseInsensitive) == 0))
                at = i;
        Platform &p = platforms[at];
        ++p.orders;
        p.revenue += money(number(order, "total"));
        p.fees += money(number(order, "delivery_fee"));
    });
    Json rows = Json::array();
    qint64 orders = 0;
    double revenue = 0, fees = 0, commission = 0;
    // Walks the platforms rather than the orders, so a platform without orders still gets a row,
    // with zeros.
    for (const Platform &p : platforms) {
        const double rate = number(p.record, "commission_rate");
        // Commission is taken on the platform's summed revenue, not order by order: 1200 at a rate
        // of 20 gives a cut of 240 and a net of 960. Delivery fees are reported beside this and
        // play no part in the net.
        const double cut = money(p.revenue * rate / 100.0);
        rows.push_back({{"id", p.record.value("id", Json())},
                        {"name", p.record.value("name", Json(""))},
                        {"platform", p.record.value("name", Json(""))},
                        {"total_orders", p.orders},
                        {"revenue", money(p.revenue)},
                        {"delivery_fee", money(p.fees)},
                        {"average_order_value", p.orders > 0 ? money(p.revenue / double(p.orders)) : 0.0},
                        {"commission_rate", rate},
                        {"commission", cut},
                        {"net_revenue", money(money(p.revenue) - cut)}});
        orders += p.orders;
        revenue += money(p.revenue);
        fees += money(p.fees);
        commission += cut;
    }
    return {{"platforms", rows},
            {"summary", {{"total_orders", orders}, {"total_revenue", money(revenue)}, {"total_commission", money(commission)},
                         {"total_delivery_fees", money(fees)}, {"net_revenue", money(revenue - commission)}}}};
}

// ---- tax: each sale's taxes as it keeps them ----------------------------------------

Json taxReport(DemoStore &store, const DemoRequest &req, const book::Period &period)
{
    // One tax of the store with its running totals for the period. The key is the field name under
    // which the tax appears in the order rows, the day rows and the summary.
    struct Tax {
        qint64 id = 0;
        QString name, key;
        double percent = 0, amount = 0;
        qint64 items = 0, orders = 0;
    };
    std::vector<Tax> taxes;
    for (const Json &t : store.collection("taxes")) {
        // Either spelling of the fields is accepted, "tax_name" before "name" and "tax_percent"
        // before "percent". The key is the lowered name with underscores for spaces, so "Service
        // Tax" becomes service_tax.
        const QString name = text(t, "tax_name").isEmpty() ? text(t, "name") : text(t, "tax_name");
        const double percent = number(t, "tax_percent", number(t, "percent"));
        taxes.push_back({integer(t, "id"), name, name.toLower().replace(QLatin1Char(' '), QLatin1Char('_')), percent});
    }
    struct Day {
        qint64 orders = 0, items = 0;
        double net = 0, tax = 0, gross = 0;
        std::map<QString, double> byTax;
    };
    std::map<QString, Day> days;
    Json byOrder = Json::array();
    forEachSale(store, req, period, [&](const Json &order, const QDateTime &when) {
        // Net is before tax and after the discount: a subtotal of 1000 with 100 off gives 900. The
        // order row shows this figure as "subtotal".
        const double net = money(number(order, "sub_total") - number(order, "discount_amount"));
        const double tax = money(number(order, "total_tax_amount"));
        const double total = money(number(order, "total"));
        const qint64 units = unitsOf(order);
        Json row = Json::object();
        // From here on this local hides the number() helper, which is why the loop over the kept
        // taxes spells out book::number().
        QString number = text(order, "formatted_order_number");
        if (number.isEmpty())
            number = text(order, "order_number");
        // Adds the leading # only where it is missing, so "12" and "#12" both come out as "#12".
        row["order_number"] = s(number.startsWith(QLatin1Char('#')) ? number : QLatin1Char('#') + number);
        row["date_time"] = order.value("date_time", Json());
        row["items_count"] = units;
        row["subtotal"] = net;
        Day &day = days[dayText(when)];
        // Each tax as the order keeps it: worked out on the dishes that carry it
        // when the order was placed or changed, so a closed day never changes.
        QHash<qint64, double> kept;
        // Adds up, because an order may hold more than one entry for the same tax.
        for (const Json &entry : order.value("taxes", Json::array()))
            kept[integer(entry, "tax_id")] += book::number(entry, "amount");
        // Goes by the store's taxes, so a kept entry whose tax is no longer among them gets no
        // column. The order's total_tax still includes whatever its total_tax_amount says, as that
        // is read separately.
        for (size_t i = 0; i < taxes.size(); ++i) {
            const double share = money(kept.value(taxes[i].id));
            row[s(taxes[i].key)] = share;
            taxes[i].amount += share;
            // Counts all the units of the order, not only the dishes that carry this tax, and only
            // where the tax came to more than zero.
            if (share > 0)
                taxes[i].items += units, ++taxes[i].orders;
            day.byTax[taxes[i].key] += share;
        }
        // Rows carry cgst and sgst even when the store has no such taxes. This must follow the
        // loop above: run earlier, it could not tell which fields the store's own taxes will fill.
        for (const char *key : {"cgst", "sgst"})
            if (!row.contains(key))
                row[key] = 0.0;
        row["total_tax"] = tax;
        row["total_amount"] = total;
        byOrder.push_back(std::move(row));
        ++day.orders;
        day.items += units;
        day.net += net;
        day.tax += tax;
        day.gross += total;
    });
    Json byDate = Json::array();
    qint64 orders = 0, items = 0;
    double net = 0, tax = 0, gross = 0;
    for (const auto &[date, day] : days) {
        Json row = {{"date", s(date)}, {"total_orders", day.orders}, {"total_items", day.items}, {"net_sales", money(day.net)}};
        // Goes through the full tax list, so the day rows have the same tax fields whether or not
        // a tax was charged that day.
        for (const Tax &t : taxes)
            row[s(t.key)] = money(day.byTax.count(t.key) ? day.byTax.at(t.key) : 0.0);
        for (const char *key : {"cgst", "sgst"})
            if (!row.contains(key))
                row[key] = 0.0;
        row["total_tax"] = money(day.tax);
        row["gross_total"] = money(day.gross);
        byDate.push_back(std::move(row));
        orders += day.orders, items += day.items, net += money(day.net), tax += money(day.tax), gross += money(day.gross);
    }
    Json breakdown = Json::array();
    for (const Tax &t : taxes)
        breakdown.push_back({{"name", s(t.name)}, {"percent", t.percent}, {"total_amount", money(t.amount)},
                             {"items_count", t.items}, {"orders_count", t.orders}});
    // The gross figure is given under two names, total_amount as in the order rows and gross_total
    // as in the day rows.
    Json summary = {{"total_orders", orders}, {"total_items", items}, {"net_sales", money(net)},
                    {"total_tax", money(tax)}, {"total_amount", money(gross)}, {"gross_total", money(gross)}};
    for (const Tax &t : taxes)
        summary[s(t.key)] = money(t.amount);
    return {{"tax_breakdown", breakdown}, {"tax_by_date", byDate}, {"tax_by_order", byOrder}, {"summary", summary}};
}

// ---- the audit: cancelled orders and lines removed from tickets, by when it happened -----

QDateTime cancelledAt(const Json &record)
{
    // The first field that parses to a valid time wins, from the most exact to the least: a record
    // without cancelled_at is dated by updated_at, and so on. If none can be read, the result is
    // an invalid time. Orders and ticket lines are both dated this way.
    for (const char *key : {"cancelled_at", "updated_at", "date_time", "created_at"})
        if (const QDateTime at = book::parseTime(text(record, key)); at.isValid())
            return at;
    return {};
}

// Gives null, not an empty object, for an order without a table. The check also keeps
// order["table_code"] valid, since on a const object the key has to exist.
Json tableOf(const Json &order)
{
    return text(order, "table_code").isEmpty() ? Json() : Json{{"table_code", order["table_code"]}};
}

// Has its own loop because forEachSale() leaves cancelled orders out and goes by the time of the
// order. Here the time of cancelling decides: an order placed on Monday and cancelled on Wednesday
// belongs to Wednesday's report.
Json cancelledReport(DemoStore &store, const DemoRequest &req, const book::Period &period)
{
    const qint64 branch = branchOf(req);
    std::vector<std::pair<QDateTime, Json>> found;
    std::map<QString, qint64> reasons;
    double lost = 0;
    for (const Json &order : store.collection("orders")) {
        if (!book::isCancelled(order) || !book::inBranch(order, branch))
            continue;
        const QDateTime at = cancelledAt(order);
        if (!period.contains(at))
            continue;
        const QString reason = text(order, "cancel_reason_text");
        const double total = money(number(order, "total"));
        lost += total;
        // Orders without a reason are counted together under this label, while their own rows keep
        // the empty text.
        ++reasons[reason.isEmpty() ? QStringLiteral("No reason given") : reason];
        Json row = Json::object();
        row["id"] = order.value("id", Json());
        row["order_number"] = order.value("order_number", Json());
        row["formatted_order_number"] = order.value("formatted_order_number", Json(""));
        row["total"] = total;
        row["cancel_reason_text"] = s(reason);
        row["date_time"] = order.value("date_time", Json());
        // created_at repeats the time the order was placed, and updated_at below is the time from
        // cancelledAt(), the same one used to filter and sort.
        row["created_at"] = order.value("date_time", Json());
        row["updated_at"] = s(at.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
        row["order_type"] = order.value("order_type", Json("dine_in"));
        row["table"] = tableOf(order);
        // The empty object as default lets the phone be looked up on an order that has no customer
        // entry.
        row["customer"] = {{"name", order.value("customer_name", Json(""))},
                           {"phone", order.value("customer", Json::object()).value("phone", Json(""))}};
        row["cancelled_by_user"] = book::userBrief(store, integer(order, "cancelled_by"));
        row["waiter"] = order.contains("waiter_name") ? Json{{"name", order["waiter_name"]}} : Json();
        found.emplace_back(at, std::move(row));
    }
    // Latest cancellation first. The time travels beside each row so that the sort compares times
    // and needn't parse them back out of the row.
    std::stable_sort(found.begin(), found.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    Json rows = Json::array();
    for (auto &[at, row] : found)
        rows.push_back(std::move(row));
    // A map can't be sorted by its values, so the counts are copied into a vector. Reasons with
    // equal counts stay in alphabetical order.
    std::vector<std::pair<QString, qint64>> ranked(reasons.begin(), reasons.end());
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto &a, const auto &b) { return a.second > b.second; });
    Json top = Json::array();
    for (const auto &[name, count] : ranked)
        top.push_back({{"name", s(name)}, {"count", count}});
    return {{"cancelled_orders", rows},
            {"top_reasons", top},
            {"summary", {{"total_cancelled_orders", qint64(rows.size())}, {"total_cancelled_amount", money(lost)}}}};
}

Json removedKotReport(DemoStore &store, const DemoRequest &req, const book::Period &period)
{
    const qint64 branch = branchOf(req);
    // Holds pointers into the store's orders, not copies, so the orders collection must not be
    // changed while this report is being built.
    QHash<qint64, const Json *> orders;
    for (const Json &order : store.collection("orders"))
        orders.insert(integer(order, "id"), &order);
    std::vector<std::pair<QDateTime, Json>> found;
    qint64 units = 0;
    double amount = 0;
    for (const Json &kot : store.collection("kots")) {
        // Null when the ticket's order can't be found. The branch is then checked on the ticket
        // itself, and the uses of order further down test the pointer first.
        const Json *order = orders.value(integer(kot, "order_id"));
        if (!book::inBranch(order ? *order : kot, branch))
            continue;
        for (const Json &item : kot.value("items", Json::array())) {
            // A line needs both the cancelled status and a cancelled_at field to count as removed.
            // The other times in cancelledAt() therefore matter here only when cancelled_at is
            // present but can't be read.
            if (text(item, "status") != QLatin1String("cancelled") || !item.contains("cancelled_at"))
                continue;
            const QDateTime at = cancelledAt(item);
            if (!period.contains(at))
                continue;
            const qint64 quantity = integer(item, "quantity", 1);
            const double price = money(number(item, "price"));
            // The stored amount is preferred; without one it is price times quantity, so 3 at 120
            // gives 360.
            const double lineAmount = money(item.contains("amount") ? number(item, "amount") : price * double(quantity));
            units += quantity;
            amount += lineAmount;
            // Here order_number carries the formatted number. A ticket without its order gets a
            // null id, an empty number and a null table.
            Json brief = {{"id", order ? order->value("id", Json()) : Json()},
                          {"order_number", order ? order->value("formatted_order_number", Json("")) : Json("")},
                          {"table", order ? tableOf(*order) : Json()}};
            const Json user = book::userBrief(store, integer(item, "cancelled_by"));
            Json row = Json::object();
            row["id"] = item.value("id", Json());
            row["kot_id"] = kot.value("id", Json());
            row["kot"] = {{"id", kot.value("id", Json())}, {"kot_number", kot.value("kot_number", Json(""))}, {"order", brief}};
            row["item_name"] = item.value("item_name", Json(""));
            if (item.contains("variation_name"))
                row["variation_name"] = item["variation_name"];
            row["quantity"] = quantity;
            row["price"] = price;
            row["amount"] = lineAmount;
            row["cancel_reason_text"] = item.value("cancel_reason_text", Json(""));
            row["cancelled_by_user"] = user;
            row["removed_by"] = user;
            row["created_at"] = kot.value("created_at", Json());
            row["updated_at"] = s(at.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
            found.emplace_back(at, std::move(row));
        }
    }
    std::stable_sort(found.begin(), found.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    Json rows = Json::array();
    for (auto &[at, row] : found)
        rows.push_back(std::move(row));
    // total_removed_items counts units, not rows: a single removed line with a quantity of 3 adds
    // 3.
    return {{"removed_items", rows}, {"summary", {{"total_removed_items", units}, {"total_removed_amount", money(amount)}}}};
}

} // namespace

void registerReportRoutes(DemoServer &server, DemoStore &store)
{
    // The handlers run after this function has returned, so they capture this pointer and the
    // builder by value. The store must live as long as the routes do.
    DemoStore *st = &store;
    // Every report reads the period the same way; an unreadable one is refused.
    const auto report = [&server, st](const char *path, Json (*build)(DemoStore &, const DemoRequest &, const book::Period &)) {
        server.route("GET", QString::fromLatin1(path), [st, build](DemoRequest &req) {
            QString why;
            // The builder runs only once a period has been read, which is why none of the builders
            // checks for a missing one.
            const std::optional<book::Period> period = book::readPeriod(req, &why);
            if (!period)
                return book::unreadablePeriod(why);
            return ok(build(*st, req, *period));
        });
    };
    // The builders share one signature, so a new report takes a function of that shape and one
    // line here.
    report("/api/v1/reports/sales", &salesReport);
    report("/api/v1/reports/items", &itemReport);
    report("/api/v1/reports/categories", &categoryReport);
    report("/api/v1/reports/delivery-apps", &deliveryReport);
    report("/api/v1/reports/tax", &taxReport);
    report("/api/v1/reports/cancelled-orders", &cancelledReport);
    report("/api/v1/reports/removed-kot-items", &removedKotReport);
}
DINEVO_DEMO_ROUTES(registerReportRoutes)

} // namespace dinevo::demo
