/*
 * Answers what a bill shows by reading the loaded order detail first, then the values the opener
 * gave, then the stores. Nothing is cached: each getter reads the current fields again, so loading
 * a new detail changes the next answer without further steps. The amounts build on each other,
 * from the items to the subtotal, the tax and the total, while matchingRecord supplies lines when
 * the detail has none. Only syncWaiterFromDetail changes the bill, and it has to be called after a
 * detail is set for the selected waiter to follow it.
 */
#include "restaurant/views/billing/order_bill.h"

#include "platform/clock.h"
#include "platform/formatting.h"
#include "restaurant/controllers/stores/pos_store.h"
#include "restaurant/controllers/stores/kitchen_store.h"
#include "restaurant/models/json_reader.h"

#include <QLocale>
#include <QRegularExpression>

#include <nlohmann/json.hpp>

#include <cmath>

namespace dinevo {

namespace {

using R = JsonReader;

// The text of a present value, none when missing or null.
std::optional<QString> textOf(const Json &object, std::string_view key)
{
    return R::text(R::get(object, key));
}

// A decimal read from the text of a value; none when it is not a number.
std::optional<double> decimalOf(const Json *value)
{
    if (!value)
        return std::nullopt;
    return R::parseDecimal(R::textForm(*value));
}

// The quantity kept in the form found: texts as texts, whole numbers as
// integers, reals as doubles.
QVariant quantityVariant(const Json &value)
{
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    // nlohmann reports unsigned numbers as integers too, so this branch takes every whole number.
    if (value.is_number_integer())
        return QVariant::fromValue(qlonglong(value.get<qint64>()));
    if (value.is_number_float())
        return value.get<double>();
    return R::textForm(value);
}

// Lets the helpers here turn a quantity or amount into text that parseDecimal can read.
QString variantText(const QVariant &value)
{
    return OrderBill::variantText(value);
}

// Turns one raw line into the fixed set of keys a BillLine has. Every key is inserted even when
// nothing was found, so readers can rely on its presence: id and variation_name become invalid
// variants, the name "Item", the quantity 1 and the price 0.
BillLine billLine(const Json &line)
{
    BillLine out;
    if (const Json *id = R::first(line, {"id", "menu_item_id"}))
        out.insert(QStringLiteral("id"), R::textForm(*id));
    else
        out.insert(QStringLiteral("id"), QVariant());

    QString name = QStringLiteral("Item");
    // A name on the line itself wins over the one in the nested menu item.
    if (const Json *n = R::first(line, {"item_name", "name", "product_name"}))
        name = R::textForm(*n);
    else if (const Json *menuItem = R::object(line, "menu_item")) {
        if (const Json *n2 = R::first(*menuItem, {"name", "item_name"}))
            name = R::textForm(*n2);
    }
    out.insert(QStringLiteral("item_name"), name);

    QVariant variation;
    if (const Json *v = R::first(line, {"variation_name", "variant_name", "variation"}))
        variation = R::textForm(*v);
    else if (const Json *object = R::object(line, "menu_item_variation")) {
        if (const Json *v2 = R::first(*object, {"variation_name", "variation"}))
            variation = R::textForm(*v2);
    }
    out.insert(QStringLiteral("variation_name"), variation);

    QVariant quantity = QVariant::fromValue(qlonglong(1));
    if (const Json *q = R::first(line, {"quantity", "qty"}))
        quantity = quantityVariant(*q);
    out.insert(QStringLiteral("quantity"), quantity);

    const double price = decimalOf(R::first(line, {"price", "unit_price", "rate", "amount"})).value_or(0.0);
    out.insert(QStringLiteral("price"), price);
    double amount = 0;
    // An amount given by the backend is kept as it is. Otherwise it is price times quantity, so a
    // price of 120.5 with the quantity text "2" gives 241; a quantity that is not a number counts
    // as 1.
    if (const auto given = decimalOf(R::first(line, {"amount", "total", "total_price"})))
        amount = *given;
    else
        amount = price * R::parseDecimal(variantText(quantity)).value_or(1.0);
    out.insert(QStringLiteral("amount"), amount);
    return out;
}

// Letters and digits only, lower-cased.
QString orderKey(const QString &text)
{
    // Only ASCII characters are kept: "ORD-0042" becomes "ord0042", and a text without any gives
    // an empty key, which matchingRecord has to rule out before comparing.
    QString out;
    for (const QChar ch : text)
        if ((ch >= QLatin1Char('a') && ch <= QLatin1Char('z')) || (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z')) ||
            (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')))
            out.append(ch.toLower());
    return out;
}

} // namespace

QString OrderBill::variantText(const QVariant &value)
{
    // QVariant would write 2.0 as "2", so reals take their own path to keep the decimal point.
    if (value.typeId() == QMetaType::Double)
        return R::realText(value.toDouble());
    return value.toString();
}

void OrderBill::syncWaiterFromDetail()
{
    if (!detail)
        return;
    const Json &data = detail->json();
    // The nested waiter's id wins over the plain waiter_id. When the detail has neither, the
    // earlier selection stays.
    if (const Json *waiter = R::object(data, "waiter"); waiter && R::get(*waiter, "id"))
        selectedWaiterId = R::textForm(*R::get(*waiter, "id"));
    else if (const Json *id = R::get(data, "waiter_id"))
        selectedWaiterId = R::textForm(*id);
}

// ---- Reading rules -----------------------------------------------------------------------------

std::optional<qint64> OrderBill::resolvedOrderId() const
{
    // Zero and negative ids count as not given, and the detail's own id is used instead.
    if (givenOrderId && *givenOrderId > 0)
        return givenOrderId;
    if (detail)
        if (const Json *id = R::get(detail->json(), "id"))
            return R::parseInteger(R::textForm(*id));
    return std::nullopt;
}

// Takes the number from the detail, else from the opener, else the POS's next number, and strips
// the leading words. The result is never empty, because "1" stands in at the end; matchingRecord
// therefore checks separately whether the number really belongs to this order.
QString OrderBill::orderNumber() const
{
    std::optional<QString> raw;
    if (detail)
        raw = R::text(R::first(detail->json(), {"order_number", "formatted_order_number"}));
    if (!raw)
        raw = fallbacks.fallbackOrderNumber;
    if (!raw) {
        const QString next = pos ? pos->nextOrderNumber.value() : QString();
        raw = next.isEmpty() ? QStringLiteral("1") : next;
    }
    // Strips any run of "order", "#" and blanks at the start: "Order #42" becomes "42", while
    // "ORD-42" stays whole because "ord" alone does not match.
    static const QRegularExpression leading(QStringLiteral("^(?:order|#|\\s)+"), QRegularExpression::CaseInsensitiveOption);
    QString number = raw->trimmed();
    while (true) {
        // remove() changes the string it is called on, so it works on a copy and number stays
        // available for the comparison that ends the loop.
        const QString stripped = QString(number).remove(leading).trimmed();
        if (stripped == number)
            break;
        number = stripped;
    }
    return number.isEmpty() ? QStringLiteral("1") : number;
}

QString OrderBill::orderType() const
{
    const auto raw = detail ? textOf(detail->json(), "order_type") : std::nullopt;
    if (!raw)
        return QStringLiteral("dine_in");
    // Matched by parts of the lower-cased text, so "Dine In" gives dine_in and "Takeaway" gives
    // pickup. A missing or unknown type counts as dine_in.
    const QString type = raw->toLower();
    if (type.contains(QStringLiteral("dine")))
        return QStringLiteral("dine_in");
    if (type.contains(QStringLiteral("delivery")))
        return QStringLiteral("delivery");
    if (type.contains(QStringLiteral("pickup")) || type.contains(QStringLiteral("take")))
        return QStringLiteral("pickup");
    return QStringLiteral("dine_in");
}

QString OrderBill::orderTypeDisplay() const
{
    const QString type = orderType();
    if (type == QStringLiteral("delivery"))
        return QStringLiteral("Delivery");
    if (type == QStringLiteral("pickup"))
        return QStringLiteral("Pickup");
    return QStringLiteral("Dine In");
}

QString OrderBill::formattedDateTime() const
{
    // A missing or unreadable date falls through to the current time, so the label then moves on
    // with the clock.
    if (detail)
        if (const auto text = textOf(detail->json(), "date_time"))
            if (const auto parsed = R::parseDateTime(*text))
                return dateTimeLabel(*parsed);
    return dateTimeLabel(Clock::now());
}

QString OrderBill::tableDisplay() const
{
    if (detail)
        if (const Json *table = R::object(detail->json(), "table"))
            if (const Json *code = R::get(*table, "table_code"))
                return R::textForm(*code);
    if (fallbacks.fallbackTable)
        return *fallbacks.fallbackTable;
    return QStringLiteral("Assign Table");
}

std::optional<QString> OrderBill::customerName() const
{
    if (detail)
        if (const Json *customer = R::object(detail->json(), "customer"))
            if (const auto name = R::text(R::get(*customer, "name")); name && !name->isEmpty())
                return name;
    // The opener's "Walk-in Guest" is a placeholder, not a name, and gives no customer. Only this
    // exact spelling is filtered, and only in the fallback.
    const auto &fallback = fallbacks.fallbackCustomer;
    if (fallback && !fallback->isEmpty() && *fallback != QStringLiteral("Walk-in Guest"))
        return fallback;
    return std::nullopt;
}

bool OrderBill::isUnassignedLabel(const QString &label)
{
    // Accepts any letter case, but a label of blanks alone is not counted as unassigned.
    return label.isEmpty() || label.compare(QStringLiteral("unassigned"), Qt::CaseInsensitive) == 0;
}

QString OrderBill::waiterLabel() const
{
    QString label = QStringLiteral("Unassigned");
    if (detail) {
        const Json &data = detail->json();
        const Json *waiter = R::object(data, "waiter");
        const auto name = waiter ? R::text(R::get(*waiter, "name")) : std::nullopt;
        const auto plain = textOf(data, "waiter_name");
        if (name && !name->trimmed().isEmpty())
            label = *name;
        else if (plain && !plain->trimmed().isEmpty())
            label = *plain;
    }
    // The selected waiter is looked up only when the detail named nobody. Ids are compared as
    // text, and a match with a blank name leaves the label at "Unassigned".
    if (label == QStringLiteral("Unassigned") && selectedWaiterId && !selectedWaiterId->isEmpty() && pos) {
        for (const auto &waiter : pos->posWaiters.value())
            if (QString::number(waiter.id) == *selectedWaiterId) {
                if (!waiter.name.trimmed().isEmpty())
                    label = waiter.name;
                break;
            }
    }
    return label;
}

QList<BillLine> OrderBill::items() const
{
    // Tried in this order; the first list that is not empty is used and the others are ignored.
    static constexpr std::initializer_list<std::string_view> kKeys = {
        "items", "order_items", "order_details", "details", "pos_order_items", "items_list", "products"};
    QList<BillLine> out;
    if (detail) {
        const Json &data = detail->json();
        auto rawLines = [](const Json &object) -> const Json * {
            for (const auto key : kKeys)
                if (const Json *list = R::array(object, key); list && !list->empty())
                    return list;
            return nullptr;
        };
        // The pointer refers into the detail's own JSON, so the detail must not be replaced while
        // the lines are read.
        const Json *raw = rawLines(data);
        if (!raw)
            if (const Json *inner = R::object(data, "order"))
                raw = rawLines(*inner);
        // Once a list is found the register's record is not consulted, even if no entry in it is
        // an object and the result is empty.
        if (raw) {
            for (const Json &line : *raw)
                if (line.is_object())
                    out.append(billLine(line));
            return out;
        }
    }

    // No lines in the detail: the order as the controller knows it.
    if (const auto order = matchingRecord()) {
        for (const auto &line : order->items) {
            BillLine bill;
            bill.insert(QStringLiteral("id"), line.menuItem.id);
            bill.insert(QStringLiteral("item_name"), line.menuItem.name);
            bill.insert(QStringLiteral("variation_name"),
                        line.selectedVariation ? QVariant(line.selectedVariation->variationName) : QVariant());
            bill.insert(QStringLiteral("quantity"), QVariant::fromValue(qlonglong(line.quantity)));
            // Prices depend on the order type, so the record's type is passed rather than the one
            // read from the detail.
            bill.insert(QStringLiteral("price"), line.unitPrice(order->orderType));
            bill.insert(QStringLiteral("amount"), line.totalPrice(order->orderType));
            out.append(bill);
        }
    }
    return out;
}

// Searches in three passes, from strict to loose: the id, the exact number key, then the number
// without prefix and zeros. An id that is not found does not end the search.
std::optional<RestaurantOrder> OrderBill::matchingRecord() const
{
    if (!pos || !kitchen)
        return std::nullopt;
    // The order of the lists matters in the first two passes: if an order is in several, the
    // register's copy is returned before the ongoing one and the draft.
    QList<RestaurantOrder> all = kitchen->orders.value();
    all += pos->ongoingPosOrders.value();
    all += kitchen->draftOrders.value();
    if (const auto id = resolvedOrderId())
        for (const auto &order : all)
            if (order.id == QString::number(*id))
                return order;
    // By number only with a number that names this order: not the POS's next
    // number or the "1" shown when there is none.
    bool named = false;
    if (detail)
        named = R::text(R::first(detail->json(), {"order_number", "formatted_order_number"})).has_value();
    named = named || fallbacks.fallbackOrderNumber.has_value();
    const QString target = orderNumber();
    // An empty key would equal that of every order whose number has no letters or digits.
    if (!named || orderKey(target).isEmpty())
        return std::nullopt;
    for (const auto &order : all)
        if (orderKey(order.orderNumber) == orderKey(target))
            return order;
    // The same number once prefix and leading zeros are gone ("42" is
    // "ORD-0042"), when only one order has it; never a number that merely
    // contains the one asked for ("12" is not "ORD-123").
    std::optional<RestaurantOrder> found;
    for (const auto &order : all) {
        if (!PosStore::isSameOrderNumber(order.orderNumber, target))
            continue;
        // One order may be in more than one list, so only a different id makes the number
        // ambiguous. Ambiguity returns none rather than a guess.
        if (found && found->id != order.id)
            return std::nullopt;
        found = order;
    }
    return found;
}

double OrderBill::subtotal() const
{
    // A sub_total in the detail settles the matter, and one that is not a number gives 0. The
    // lines are summed only without it.
    if (detail)
        if (const Json *sub = R::get(detail->json(), "sub_total"))
            return decimalOf(sub).value_or(0.0);
    double sum = 0;
    for (const auto &line : items())
        sum += R::parseDecimal(variantText(line.value(QStringLiteral("amount")))).value_or(0.0);
    return sum;
}

// Tries the stated total_tax_amount, then the gap between total and subtotal, then the "tax"
// field. With a subtotal of 200 and a total of 210 and no stated tax, the result is 10.
double OrderBill::taxAmount() const
{
    const double sub = subtotal();
    const Json *data = detail ? &detail->json() : nullptr;
    if (data)
        if (const auto tax = decimalOf(R::get(*data, "total_tax_amount")); tax && *tax > 0)
            return *tax;
    // The totals are read directly here. Calling total() instead would recurse, since total()
    // falls back on taxAmount().
    double reference = 0;
    if (data && R::get(*data, "total"))
        reference = decimalOf(R::get(*data, "total")).value_or(0.0);
    else
        reference = givenTotal.value_or(0.0);
    if (reference > sub && sub > 0)
        return reference - sub;
    if (data)
        if (const auto tax = decimalOf(R::get(*data, "tax")); tax && *tax > 0)
            return *tax;
    // A total that does not exceed the sub-total carries no tax.
    return 0;
}

double OrderBill::taxRate() const
{
    const double sub = subtotal();
    const double tax = taxAmount();
    // Both values must be positive before rateOf is called; otherwise the rate is 0.
    return tax > 0 && sub > 0 ? rateOf(sub, tax) : 0;
}

double OrderBill::total() const
{
    // A total of zero or less counts as not given, here and for the opener's total. Without
    // either, a subtotal of 200 and a tax of 10 make 210.
    if (detail)
        if (const auto given = decimalOf(R::get(detail->json(), "total")); given && *given > 0)
            return *given;
    if (givenTotal && *givenTotal > 0)
        return *givenTotal;
    return subtotal() + taxAmount();
}

bool OrderBill::showsAddPayment() const
{
    if (!detail)
        return false;
    const Json *status = R::get(detail->json(), "status");
    // Only the exact lower-case text "paid" hides the button; a missing status or one of another
    // type still shows it.
    return !(status && status->is_string() && status->get<std::string>() == "paid");
}

bool OrderBill::isBilled() const
{
    if (!detail)
        return false;
    // fromJson may throw on a detail it cannot read, and such an order counts as not billed.
    try {
        const RestaurantOrder order = RestaurantOrder::fromJson(detail->json());
        // A cancelled order is not billed even when it is marked paid or due.
        return order.status != OrderStatus::cancelled
            && (order.isPaid || order.paymentMethod.trimmed().compare(QStringLiteral("due"), Qt::CaseInsensitive) == 0);
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace dinevo
