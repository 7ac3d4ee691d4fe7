/*
 * Keeps the arithmetic and the reading rules for orders, payments and periods in one place. The
 * lenient field readers underlie nearly everything else: totals, order states, payment sums and
 * branch checks go through them, so a number stored as text still counts. Totals are derived from
 * an order's lines and the store's tax records and written back onto the order. Cancellation
 * stamps and named periods take the time from one replaceable clock, so setting it moves them
 * together. A period that cannot be read comes back empty with a reason, which the last function
 * turns into the error reply.
 */
#include "demo_book.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace dinevo::demo::book {

namespace {
// Empty means the system time is used; a value set here stands still until the next setClock.
std::optional<QDateTime> clock;
}

// The nudge takes the sign of the value, so refunds and charges round alike: 1.005 * 100 is held
// just under 100.5, the nudge lifts it over, and the result is 1.01, as -1.005 gives -1.01.
double money(double value)
{
    // Half a paisa away from zero, without the binary fraction's error
    // (2.5 % of ₹275 is 6.875, held as 6.87499…).
    return std::round(value * 100.0 + std::copysign(1e-7, value)) / 100.0;
}

// A missing key, a null or a non-object gives an empty string. Other types come back as their JSON
// text, 12 as "12", which lets number() and integer() parse whatever is not already numeric
// through here.
QString text(const Json &object, const char *key)
{
    if (!object.is_object() || !object.contains(key) || object[key].is_null())
        return {};
    const Json &v = object[key];
    if (v.is_string())
        return QString::fromStdString(v.get<std::string>());
    return QString::fromStdString(v.dump());
}

// Text such as " 12.5 " is trimmed and parsed. Null reaches the parser as an empty string and so
// ends in the fallback.
double number(const Json &object, const char *key, double fallback)
{
    if (!object.is_object() || !object.contains(key))
        return fallback;
    const Json &v = object[key];
    if (v.is_number())
        return v.get<double>();
    bool ok = false;
    const double parsed = text(object, key).trimmed().toDouble(&ok);
    return ok && std::isfinite(parsed) ? parsed : fallback;
}

// A JSON number 3.9 is cut to 3, while the string "3.9" is no whole number and gives the fallback.
qint64 integer(const Json &object, const char *key, qint64 fallback)
{
    if (!object.is_object() || !object.contains(key))
        return fallback;
    const Json &v = object[key];
    if (v.is_number_integer())
        return v.get<qint64>();
    if (v.is_number())
        return qint64(v.get<double>());
    bool ok = false;
    const qint64 parsed = text(object, key).trimmed().toLongLong(&ok);
    return ok ? parsed : fallback;
}

QDateTime now()
{
    return clock ? *clock : QDateTime::currentDateTime();
}

// Carries no zone offset, so parseTime reads it back as local time.
QString nowText()
{
    return now().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

void setClock(std::optional<QDateTime> at)
{
    clock = std::move(at);
}

// The result is in local time because Period::contains compares its date and time of day with
// local ones. Unreadable text yields an invalid value, which contains() then rejects.
QDateTime parseTime(const QString &value)
{
    QDateTime parsed = QDateTime::fromString(value, Qt::ISODate);
    if (!parsed.isValid())
        parsed = QDateTime::fromString(value, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return parsed.isValid() ? parsed.toLocalTime() : parsed;
}

namespace {

// The ids of a dish's taxes, as a seed or a form keeps them: [1, 2] or [{"tax_id": 1}, …].
QList<qint64> taxIdsOf(const Json &dish)
{
    // In an object "tax_id" wins over "id", so {"id": 7, "tax_id": 2} means tax 2.
    QList<qint64> ids;
    for (const Json &tax : dish.value("taxes", Json::array())) {
        if (tax.is_number())
            ids.append(qint64(tax.get<double>()));
        else if (tax.is_object())
            ids.append(integer(tax, "tax_id", integer(tax, "id")));
        else if (tax.is_string())
            ids.append(QString::fromStdString(tax.get<std::string>()).toLongLong());
    }
    return ids;
}

} // namespace

void recompute(DemoStore &store, Json &order)
{
    // Holds pointers into the tax collection, so that collection must not change before the last
    // lookup below.
    QHash<qint64, const Json *> taxOf;
    for (const Json &tax : store.collection("taxes"))
        taxOf.insert(integer(tax, "id"), &tax);

    const Json items = order.value("items", Json::array());
    double sub = 0;
    for (const Json &line : items)
        sub += number(line, "amount");
    double discount = 0;
    const double value = number(order, "discount_value");
    // A discount_value above zero is worked out afresh. One that is present but zero clears the
    // discount; only when the field is absent does the stored discount_amount stand.
    if (value > 0)
        discount = text(order, "discount_type") == QLatin1String("percent") ? sub * value / 100.0 : value;
    else if (!order.contains("discount_value"))
        discount = number(order, "discount_amount");
    // A discount never exceeds the subtotal. The inner max keeps the upper bound from falling
    // below the lower one, which std::clamp requires.
    discount = std::clamp(discount, 0.0, std::max(0.0, sub));
    const double share = sub > 0 ? (sub - discount) / sub : 1.0;

    // Each tax on the discounted lines of the dishes that carry it, kept on
    // the order rounded to the paisa on its own; the order's tax is their sum.
    QList<qint64> taxOrder;
    QHash<qint64, double> owed;
    for (const Json &line : items) {
        // A line whose dish is no longer in the store still counts in the subtotal but bears no
        // tax.
        const Json *dish = store.find("menu_items", integer(line, "menu_item_id"));
        if (!dish)
            continue;
        for (const qint64 id : taxIdsOf(*dish)) {
            const Json *tax = taxOf.value(id);
            if (!tax)
                continue;
            // Must come before the += below, which creates the key. The list keeps the order in
            // which taxes first appear, since a QHash iterates in no fixed order.
            if (!owed.contains(id))
                taxOrder.append(id);
            owed[id] += number(*tax, "tax_percent", number(*tax, "percent")) / 100.0 * number(line, "amount") * share;
        }
    }
    Json kept = Json::array();
    double tax = 0;
    for (const qint64 id : std::as_const(taxOrder)) {
        // Safe to dereference: an id enters taxOrder only after its lookup in taxOf succeeded.
        const Json &record = *taxOf.value(id);
        const double amount = money(owed.value(id));
        tax += amount;
        kept.push_back({{"tax_id", id},
                        {"tax_name", record.value("tax_name", Json(""))},
                        {"tax_percent", number(record, "tax_percent", number(record, "percent"))},
                        {"amount", amount}});
    }
    // An order without lines is charged no delivery fee, so emptying it brings the total to zero.
    const double fee = items.empty() ? 0.0 : std::max(0.0, number(order, "delivery_fee"));
    order["sub_total"] = money(sub);
    order["discount_amount"] = money(discount);
    order["taxes"] = std::move(kept);
    order["total_tax_amount"] = money(tax);
    // Adds the parts already rounded, so the stored figures add up to the stored total; the outer
    // call removes the binary error of the sum.
    order["total"] = money(money(sub) - money(discount) + money(tax) + money(fee));
    order["items_count"] = qint64(items.size());
}

bool isCancelled(const Json &order)
{
    return text(order, "status").toLower() == QLatin1String("cancelled");
}

bool isDraft(const Json &order)
{
    return text(order, "status").toLower() == QLatin1String("draft");
}

// Unpaid orders and those gone on due count as sales too.
bool isSale(const Json &order)
{
    return order.is_object() && !isCancelled(order) && !isDraft(order);
}

bool isPaid(const Json &order)
{
    return integer(order, "is_paid") == 1;
}

bool wentOnDue(const Json &order)
{
    return order.is_object() && order.contains("due_at") && !order["due_at"].is_null();
}

// An order put on due stops running although it is still unpaid.
bool isRunning(const Json &order)
{
    return order.is_object() && !isDraft(order) && !isCancelled(order) && !isPaid(order) && !wentOnDue(order);
}

// A branchId of zero or less matches any record, and a record without a branch_id matches any
// branch.
bool inBranch(const Json &record, qint64 branchId)
{
    return branchId <= 0 || !record.is_object() || !record.contains("branch_id") || integer(record, "branch_id") == branchId;
}

void stampCancellation(Json &record, const QString &reason, qint64 userId)
{
    record["cancel_reason_text"] = reason.trimmed().toStdString();
    record["cancelled_by"] = userId;
    record["cancelled_at"] = nowText().toStdString();
}

// An unknown user gives null. Roles may be plain strings or objects, and the name is built from
// the display name: "Branch Head" becomes "branch_head".
Json userBrief(const DemoStore &store, qint64 userId)
{
    const Json *user = store.userById(userId);
    if (!user)
        return nullptr;
    Json roles = Json::array();
    for (const Json &role : user->value("roles", Json::array())) {
        const QString display = role.is_string() ? QString::fromStdString(role.get<std::string>()) : text(role, "display_name");
        roles.push_back({{"name", display.toLower().replace(QLatin1Char(' '), QLatin1Char('_')).toStdString()},
                         {"display_name", display.toStdString()}});
    }
    return {{"id", userId}, {"name", user->value("name", Json(""))}, {"roles", roles}};
}

// Methods are lowercased so "Cash" and "cash" add to one sum. An order without payments has no
// entry, so callers must allow for a missing key.
QHash<qint64, Received> receivedByOrder(DemoStore &store)
{
    QHash<qint64, Received> out;
    for (const Json &payment : store.collection("payments")) {
        Received &r = out[integer(payment, "order_id")];
        const double amount = number(payment, "amount");
        r.total += amount;
        r.byMethod[text(payment, "payment_method").toLower()] += amount;
    }
    return out;
}

// ---- periods ---------------------------------------------------------------------------

bool Period::contains(const QDateTime &when) const
{
    // An unreadable time lies outside even a period with no bounds.
    if (!when.isValid())
        return false;
    // Both end dates are included. Date and time of day are tested apart, so 10:00 to 12:00 over
    // three days takes in those hours on each day.
    const QDate day = when.date();
    if ((from && day < *from) || (to && day > *to))
        return false;
    const QTime time = when.time();
    // An end given to the minute takes in that whole minute.
    const QTime end = endTime && endTime->second() == 0 ? endTime->addSecs(59).addMSecs(999) : endTime.value_or(QTime());
    // From 22:00 to 02:00, 23:30 passes the first test and 01:30 the second, while 12:00 fails
    // both.
    if (startTime && endTime && *startTime > *endTime)
        return time >= *startTime || time <= end; // a window past midnight
    if (startTime && time < *startTime)
        return false;
    if (endTime && time > end)
        return false;
    return true;
}

// An empty result means bad input, with the reason in *why, which must not be null. A Period
// without dates is a valid answer and means no date limit.
std::optional<Period> readPeriod(const DemoRequest &req, QString *why)
{
    Period period;
    const auto date = [&](const char *key, std::optional<QDate> &into) {
        const QString value = req.queryValue(QLatin1String(key)).trimmed();
        if (value.isEmpty())
            return true;
        const QDate parsed = QDate::fromString(value, QStringLiteral("yyyy-MM-dd"));
        if (!parsed.isValid()) {
            *why = QStringLiteral("The %1 \"%2\" is not a date (yyyy-MM-dd).").arg(QLatin1String(key), value);
            return false;
        }
        into = parsed;
        return true;
    };
    const auto time = [&](const char *key, std::optional<QTime> &into) {
        const QString value = req.queryValue(QLatin1String(key)).trimmed();
        if (value.isEmpty())
            return true;
        QTime parsed = QTime::fromString(value, QStringLiteral("HH:mm:ss"));
        if (!parsed.isValid())
            parsed = QTime::fromString(value, QStringLiteral("HH:mm"));
        if (!parsed.isValid()) {
            *why = QStringLiteral("The %1 \"%2\" is not a time (HH:mm).").arg(QLatin1String(key), value);
            return false;
        }
        into = parsed;
        return true;
    };
    // Stops at the first bad value, so the reason names that one.
    if (!date("start_date", period.from) || !date("end_date", period.to) || !time("start_time", period.startTime)
        || !time("end_time", period.endTime))
        return std::nullopt;
    // Only dates are checked for order; a start_time after the end_time is a window past midnight.
    if (period.from && period.to && *period.from > *period.to) {
        *why = QStringLiteral("The start_date is after the end_date.");
        return std::nullopt;
    }
    // Either explicit date overrides date_range_type, which is then not even read. The times
    // already read apply in both cases.
    if (period.from || period.to)
        return period;

    const QString raw = req.queryValue(QStringLiteral("date_range_type")).trimmed();
    QString word = raw.toLower();
    // Makes "last_7_days", "Last 7 Days" and "last-7-days" the same word.
    word.remove(QLatin1Char('_')).remove(QLatin1Char(' ')).remove(QLatin1Char('-'));
    const QDate today = now().date();
    // dayOfWeek runs from 1 for Monday to 7 for Sunday, so a Wednesday goes back two days and a
    // Sunday six.
    const QDate monday = today.addDays(1 - today.dayOfWeek());
    const QDate firstOfMonth(today.year(), today.month(), 1);
    if (word.isEmpty() || word == QLatin1String("all") || word == QLatin1String("alltime"))
        return period;
    // Both ends count, hence six days back for seven days. Current periods end today; on 15 March,
    // last month runs from 1 February to the day before 1 March, whatever the length of February.
    if (word == QLatin1String("today"))
        period.from = period.to = today;
    else if (word == QLatin1String("yesterday"))
        period.from = period.to = today.addDays(-1);
    else if (word == QLatin1String("currentweek") || word == QLatin1String("thisweek"))
        period.from = monday, period.to = today;
    else if (word == QLatin1String("lastweek"))
        period.from = monday.addDays(-7), period.to = monday.addDays(-1);
    else if (word == QLatin1String("last7days"))
        period.from = today.addDays(-6), period.to = today;
    else if (word == QLatin1String("last30days"))
        period.from = today.addDays(-29), period.to = today;
    else if (word == QLatin1String("currentmonth") || word == QLatin1String("thismonth"))
        period.from = firstOfMonth, period.to = today;
    else if (word == QLatin1String("lastmonth"))
        period.from = firstOfMonth.addMonths(-1), period.to = firstOfMonth.addDays(-1);
    else if (word == QLatin1String("currentyear") || word == QLatin1String("thisyear"))
        period.from = QDate(today.year(), 1, 1), period.to = today;
    else if (word == QLatin1String("lastyear"))
        period.from = QDate(today.year() - 1, 1, 1), period.to = QDate(today.year() - 1, 12, 31);
    else {
        *why = QStringLiteral("The date_range_type \"%1\" is not a known period.").arg(raw);
        return std::nullopt;
    }
    return period;
}

// Sends the reason both as the message and under errors.period, in a list as for a field error.
DemoResponse unreadablePeriod(const QString &why)
{
    Json errors = Json::object();
    errors["period"] = Json::array({why.toStdString()});
    return DemoResponse::json(Json{{"status", false}, {"success", false}, {"message", why.toStdString()}, {"errors", errors}},
                              422);
}

} // namespace dinevo::demo::book
