/*
 * Prices a cart snapshot and turns it into JSON request bodies. The subtotal feeds the discount,
 * both give the ratio that spreads the discount over the tax lines, and the totals add up from
 * there; nothing is cached, so each figure is worked out afresh from the lines. The helpers in
 * pos_cart compare cart lines by cart key to find what is new or already sent, and the payload
 * builders put the figures, flags and ids into the body. Ids are held as text and sent as numbers,
 * with 0 standing for one that does not parse.
 */
#include "restaurant/models/pos_cart.h"

#include "platform/money.h"
#include "restaurant/models/json_reader.h"

#include <nlohmann/json.hpp>

#include <QHash>

#include <algorithm>
#include <cmath>

namespace dinevo {

namespace {

std::string s(const QString &text)
{
    return text.toStdString();
}

Json stringList(const QStringList &list)
{
    Json array = Json::array();
    for (const auto &item : list)
        array.push_back(s(item));
    return array;
}

qint64 intOrZero(const QString &text)
{
    // A text that is no integer, or is out of range, gives 0. Several callers test for a result
    // above 0 before sending an id, so 0 must keep meaning "no usable id".
    return JsonReader::parseInteger(text).value_or(0);
}

Json variantIdOf(const RestaurantCartItem &line)
{
    // A line without a variation still sends the key, with JSON null; a variation whose id does
    // not parse sends 0.
    if (!line.selectedVariation)
        return nullptr;
    return intOrZero(line.selectedVariation->variantId);
}

// The line's modifier option ids that read as positive numbers, in order.
Json modifierIdsOf(const RestaurantCartItem &line)
{
    // Starting from an explicit array makes a line without usable modifiers send [] and not null.
    Json ids = Json::array();
    for (const auto &modifier : line.modifiers) {
        const qint64 id = intOrZero(modifier.id);
        if (id > 0)
            ids.push_back(id);
    }
    return ids;
}

// One item of an order body; an addition also names the menu item.
Json itemEntry(const RestaurantCartItem &line, OrderType type, bool withMenuItemId)
{
    const qint64 itemId = intOrZero(line.menuItem.id);
    // The unit price depends on the order type, so the caller must pass the same type the cart's
    // figures were priced with, or the items will not add up to the subtotal.
    const double unit = line.unitPrice(type);
    Json entry = Json::object();
    entry["id"] = itemId;
    entry["item_id"] = itemId;
    if (withMenuItemId)
        entry["menu_item_id"] = itemId;
    entry["name"] = s(line.menuItem.name);
    entry["quantity"] = line.quantity;
    entry["price"] = unit;
    // The plain product, before discount and tax and without rounding.
    entry["total"] = unit * double(line.quantity);
    entry["variant_id"] = variantIdOf(line);
    entry["note"] = s(line.note.value_or(QString()));
    entry["modifier_ids"] = modifierIdsOf(line);
    return entry;
}

void putKotFlags(Json &payload, const PosSubmitFlags &flags)
{
    // The same answer in three forms: two booleans and a 1 or 0. Keep them in step.
    payload["send_kot"] = flags.kot;
    payload["create_kot"] = flags.kot;
    payload["is_kot"] = flags.kot ? 1 : 0;
}

} // namespace

// ---- money -----------------------------------------------------------------

double PosCart::subtotal() const
{
    // Prices are asked for again with the current order type, so changing orderType reprices the
    // whole cart without touching its lines.
    double sum = 0.0;
    for (const auto &line : lines)
        sum += line.unitPrice(orderType) * line.quantity;
    return sum;
}

double PosCart::discountAmount() const
{
    if (discountValue <= 0)
        return 0.0;
    const double sub = subtotal();
    // The percentage itself is not capped here; discountedSubtotal() is what keeps the remainder
    // from going below 0.
    if (discountType == QLatin1String("percent"))
        return sub * discountValue / 100.0;
    // A fixed 500 on a cart of 300 gives 300. The inner test keeps a negative subtotal from
    // turning into a negative discount.
    if (discountValue > sub)
        return sub < 0 ? 0.0 : sub;
    return discountValue;
}

double PosCart::discountedSubtotal() const
{
    const double result = subtotal() - discountAmount();
    return result < 0 ? 0.0 : result;
}

namespace {
// A sum of money to the paisa, halves away from zero (a little slack so that
// 6.875 held as 6.87499… still goes up).
double toPaisa(double value)
{
    // Rounding works on the absolute value so that both signs behave alike: 6.875 becomes 687.5
    // paise, then 688, giving 6.88, and -6.875 gives -6.88. Flooring the signed value would give
    // -6.87.
    const double paise = std::abs(value) * 100.0;
    const double rounded = std::floor(paise + 0.5 + 1e-7) / 100.0;
    return value < 0 ? -rounded : rounded;
}
} // namespace

QList<PosCartTaxLine> PosCart::taxLines() const
{
    QList<PosCartTaxLine> out;
    if (lines.isEmpty())
        return out;
    const double sub = subtotal();
    // The share of each line that is left after the discount. With a subtotal of 400 and a fixed
    // discount of 100 it is 0.75, so a line of 200 taxed at 5% owes 200 * 0.75 * 0.05 = 7.50. A
    // subtotal of 0 or less uses 1, which avoids dividing by zero.
    const double ratio = sub > 0 ? discountedSubtotal() / sub : 1.0;
    // Maps a tax id to its position in the result. It holds an index and not a pointer because
    // appending may move the entries.
    QHash<qint64, qsizetype> indexById;
    for (const auto &line : lines) {
        if (!line.menuItem.taxIds)
            continue;
        const double lineAmount = line.unitPrice(orderType) * line.quantity;
        for (const qint64 id : *line.menuItem.taxIds) {
            // Both lists are searched, but the POS list wins when an id is in both.
            const auto tax = std::find_if(taxes.begin(), taxes.end(), [id](const PosTax &t) { return t.id == id; });
            const auto record = std::find_if(taxRecords.begin(), taxRecords.end(),
                                             [id](const RestaurantTaxRecord &r) { return r.id == id; });
            PosCartTaxLine entry{.id = id};
            if (tax != taxes.end()) {
                entry.name = tax->taxName;
                entry.percent = tax->taxPercent;
            } else if (record != taxRecords.end()) {
                entry.name = record->taxName;
                entry.percent = record->taxPercent;
            } else {
                continue; // a tax the restaurant no longer has charges nothing
            }
            const double amount = (entry.percent / 100.0) * (lineAmount * ratio);
            const auto found = indexById.constFind(id);
            if (found == indexById.constEnd()) {
                // The index is stored before the append, while the size still equals the position
                // the new entry will take.
                indexById.insert(id, out.size());
                entry.amount = amount;
                out.append(entry);
            } else {
                // Amounts add up unrounded and are rounded once per tax after the loop. Three
                // lines owing 0.125 each make 0.375 and so 0.38; rounding each line first would
                // make 0.39.
                out[*found].amount += amount;
            }
        }
    }
    // Each tax is charged to the paisa on its own; the bill's tax is their sum.
    for (auto &entry : out)
        entry.amount = toPaisa(entry.amount);
    return out;
}

QStringList PosCart::dishesWithUnknownTaxes() const
{
    QStringList out;
    if (taxes.isEmpty() && taxRecords.isEmpty())
        return out; // the taxes are not known yet: nothing can be called unknown
    for (const auto &line : lines) {
        if (!line.menuItem.taxIds)
            continue;
        for (const qint64 id : *line.menuItem.taxIds) {
            const bool known = std::any_of(taxes.begin(), taxes.end(), [id](const PosTax &t) { return t.id == id; })
                || std::any_of(taxRecords.begin(), taxRecords.end(),
                               [id](const RestaurantTaxRecord &r) { return r.id == id; });
            // One unknown id is enough to name a dish, and a dish that sits on several lines is
            // named once.
            if (!known && !out.contains(line.menuItem.name)) {
                out.append(line.menuItem.name);
                break;
            }
        }
    }
    return out;
}

double PosCart::tax() const
{
    double sum = 0.0;
    for (const auto &line : taxLines())
        sum += line.amount;
    // The amounts are already in whole paise; rounding the sum again removes the binary residue of
    // adding them, as when 0.1 + 0.2 gives 0.30000000000000004.
    return toPaisa(sum);
}

double PosCart::chargedDeliveryFee() const
{
    // A fee is for delivering something: an empty cart owes none.
    if (orderType != OrderType::delivery || lines.isEmpty())
        return 0.0;
    // A negative fee counts as 0, so it cannot work as a hidden discount.
    return std::max(0.0, deliveryFee);
}

double PosCart::totalAmount() const
{
    // A delivery with a subtotal of 400, a fixed discount of 100, 5% tax on every line and a fee
    // of 30 comes to 300 + 15 + 30 = 345. The sum is not rounded as a whole; only its tax part is.
    return discountedSubtotal() + tax() + chargedDeliveryFee() + std::max(0.0, extraCharge);
}

double PosCart::cartTotal() const
{
    const double sub = subtotal();
    // This parts from totalAmount() when the discount exceeds the subtotal or is negative: a fixed
    // 500 on a cart of 300 counts as -200 here and as 0 there. The tax is the same in both.
    const double discount = discountType == QLatin1String("percent") ? sub * (discountValue / 100.0) : discountValue;
    return sub + tax() - discount + chargedDeliveryFee() + std::max(0.0, extraCharge);
}

qint64 PosCart::units() const
{
    qint64 sum = 0;
    for (const auto &line : lines)
        sum += line.quantity;
    return sum;
}

PosSubmitFlags PosSubmitFlags::of(const QStringList &actions, const std::optional<QString> &paymentMethod)
{
    PosSubmitFlags flags;
    for (const auto &word : actions) {
        const QString lower = word.toLower();
        // These three match parts of a word in any letter case, so the single action
        // "kot_bill_payment" sets kot, payment and bill together. A flag once set stays set for
        // the remaining words.
        flags.kot = flags.kot || lower.contains(QLatin1String("kot"));
        flags.payment = flags.payment || lower.contains(QLatin1String("pay"));
        flags.bill = flags.bill || lower.contains(QLatin1String("bill"));
    }
    flags.payment = flags.payment || paymentMethod.has_value();
    // Settling needs one of these exact, case-sensitive words, so "pay" on its own sets payment
    // but not settleNow. A payment method implies both, whatever the actions say.
    flags.settleNow = actions.contains(QStringLiteral("bill_payment")) || actions.contains(QStringLiteral("kot_bill_payment"))
        || paymentMethod.has_value();
    flags.draft = actions.contains(QStringLiteral("draft"));
    return flags;
}

namespace pos_cart {

qint64 unitsWithKey(const QList<RestaurantCartItem> &lines, const QString &cartKey)
{
    qint64 sum = 0;
    for (const auto &line : lines) {
        if (line.cartKey() == cartKey)
            sum += line.quantity;
    }
    return sum;
}

QList<RestaurantCartItem> addedLines(const QList<RestaurantCartItem> &ordered, const QList<RestaurantCartItem> &cart)
{
    // Units the running order still has to cover, by cart key. Lines of the order that share a key
    // are pooled.
    QHash<QString, qint64> held;
    for (const auto &original : ordered)
        held[original.cartKey()] += original.quantity;
    QList<RestaurantCartItem> added;
    for (const auto &line : cart) {
        // A key the order lacks is created with 0 here, so its line counts as new in full. The
        // reference lets the subtraction below carry over to the next line with the same key.
        qint64 &covered = held[line.cartKey()];
        const qint64 taken = std::min(covered, line.quantity);
        covered -= taken;
        // With 2 units ordered and cart lines of 1 and 3 under one key, the first line is covered,
        // the second has 1 unit covered, and 2 come out as new. A cart holding fewer units than
        // the order yields nothing for that key.
        if (line.quantity > taken) {
            RestaurantCartItem extra = line;
            extra.quantity = line.quantity - taken;
            added.append(extra);
        }
    }
    return added;
}

QList<RestaurantCartItem> withoutSentUnits(QList<RestaurantCartItem> lines, const QList<RestaurantCartItem> &sent)
{
    for (const auto &line : sent) {
        const QString key = line.cartKey();
        // Sending 3 units against lines of 2 and 2 leaves 0 and 1. Units that find no line with
        // their key are dropped.
        qint64 units = line.quantity;
        for (auto &kept : lines) {
            if (units <= 0)
                break;
            if (kept.cartKey() != key)
                continue;
            const qint64 taken = std::min(units, kept.quantity);
            kept.quantity -= taken;
            units -= taken;
        }
    }
    // Emptied lines are removed only after the loops, because removing them earlier would disturb
    // the iteration over the list. A line that came in with a quantity below 1 goes too.
    lines.removeIf([](const RestaurantCartItem &line) { return line.quantity < 1; });
    return lines;
}

std::optional<PosOrderType> matchingOrderType(const QList<PosOrderType> &types, OrderType type)
{
    for (const auto &entry : types) {
        // The first entry that matches by type or by slug wins, so a slug match early in the list
        // beats an exact type further down. The comparisons are case-sensitive.
        switch (type) {
        case OrderType::dineIn:
            if (entry.type == QLatin1String("dine_in") || entry.slug.contains(QLatin1String("dine")))
                return entry;
            break;
        case OrderType::takeaway:
            if (entry.type == QLatin1String("takeaway") || entry.slug.contains(QLatin1String("take")))
                return entry;
            break;
        case OrderType::delivery:
            if (entry.type == QLatin1String("delivery") || entry.slug.contains(QLatin1String("del")))
                return entry;
            break;
        }
    }
    return std::nullopt;
}

namespace {

// The order's guest: its id when it has one (a guest taken from an order by
// name has none to send), and its name, phone and e-mail.
void putCustomer(Json &payload, const NewOrderFacts &facts)
{
    if (facts.customer) {
        // A blank id leaves the key out.
        if (const qint64 customerId = intOrZero(facts.customer->id);
            customerId > 0 || !facts.customer->id.trimmed().isEmpty())
            payload["customer_id"] = customerId;
    }
    const QString name = facts.customerName;
    // The guest object is sent even when no customer was chosen; an empty name then gets the
    // walk-in label.
    payload["customer"] = Json{{"name", s(name.isEmpty() ? QStringLiteral("Walk-in Guest") : name)},
                               {"phone", s(facts.customerPhone)},
                               {"email", s(facts.customerEmail)}};
}

// The cart's tax lines, each with its amount as plain money text.
Json taxEntries(const PosCart &cart)
{
    Json taxes = Json::array();
    for (const auto &line : cart.taxLines()) {
        Json entry = Json::object();
        entry["id"] = line.id;
        entry["tax_id"] = line.id;
        entry["tax_name"] = s(line.name);
        entry["tax_percent"] = line.percent;
        // The amount goes out as text, while the percentage stays a number.
        entry["amount"] = s(Money::plain(line.amount));
        taxes.push_back(entry);
    }
    return taxes;
}

// The order type: the backend's own when it lists a match, else the type's
// usual slug, id and name.
void putOrderType(Json &payload, const std::optional<PosOrderType> &match, OrderType type)
{
    // A match decides all three fields and is not checked against the cart's type here, so the
    // caller must have looked it up for that same type.
    if (match) {
        payload["order_type"] = s(match->slug);
        payload["order_type_id"] = match->id;
        payload["order_type_name"] = s(match->orderTypeName);
    } else if (type == OrderType::dineIn) {
        payload["order_type"] = "dine_in";
        payload["order_type_id"] = 1;
        payload["order_type_name"] = "Dine In";
    } else if (type == OrderType::takeaway) {
        payload["order_type"] = "takeaway";
        payload["order_type_id"] = 2;
        payload["order_type_name"] = "Takeaway";
    } else {
        payload["order_type"] = "delivery";
        payload["order_type_id"] = 3;
        payload["order_type_name"] = "Delivery";
    }
}

// The cart's figures: subtotal (under both names), discount, tax and total.
void putFigures(Json &payload, const PosCart &cart)
{
    const double sub = cart.subtotal();
    payload["sub_total"] = sub;
    payload["subtotal"] = sub;
    payload["discount_type"] = s(cart.discountType);
    payload["discount_value"] = cart.discountValue;
    // The value is sent as entered, the amount as applied: a fixed 500 on a cart of 300 sends 500
    // and 300.
    payload["discount_amount"] = cart.discountAmount();
    payload["tax_amount"] = cart.tax();
    payload["total"] = cart.totalAmount();
}

// A delivery's platform (by name under both keys, and its id when known), fee
// and rider.
void putDelivery(Json &payload, const PosCart &cart, const NewOrderFacts &facts)
{
    payload["delivery_platform"] = s(facts.deliveryPlatformName);
    payload["platform"] = s(facts.deliveryPlatformName);
    payload["delivery_fee"] = cart.chargedDeliveryFee();
    if (facts.deliveryPlatformId && *facts.deliveryPlatformId > 0)
        payload["delivery_platform_id"] = *facts.deliveryPlatformId;
    // The rider's id goes out as text, unlike the platform's numeric id.
    if (facts.rider)
        payload["delivery_executive_id"] = s(facts.rider->id);
}

// The payment taken with the order: its method, and the amount paid under
// both keys (null when not known).
void putPayment(Json &payload, const QString &method, const std::optional<double> &paidAmount)
{
    // Lower-cased here, whereas paymentPayload() and markPaidPayload() pass the method on
    // unchanged.
    payload["payment_method"] = s(method.toLower());
    // An unknown amount is sent as null, which keeps it distinct from a payment of 0.
    const Json paid = paidAmount ? Json(*paidAmount) : Json(nullptr);
    payload["paid_amount"] = paid;
    payload["amount"] = paid;
}

} // namespace

Json newOrderPayload(const PosCart &cart, const NewOrderFacts &facts)
{
    const PosSubmitFlags flags = PosSubmitFlags::of(facts.actions, facts.paymentMethod);
    const OrderType type = cart.orderType;
    Json payload = Json::object();
    if (facts.draftOrderId)
        payload["order_id"] = *facts.draftOrderId;

    Json items = Json::array();
    for (const auto &line : cart.lines)
        items.push_back(itemEntry(line, type, false));
    payload["items"] = items;

    putCustomer(payload, facts);
    payload["taxes"] = taxEntries(cart);
    payload["actions"] = stringList(facts.actions);
    // Of the flags only kot has fields of its own in the body; the rest shows through the action
    // words and the payment fields.
    putKotFlags(payload, flags);
    putOrderType(payload, facts.backendOrderType, type);

    if (type == OrderType::dineIn && facts.table) {
        if (const qint64 tableId = intOrZero(facts.table->id); tableId > 0)
            payload["table_id"] = tableId;
    }
    // Guests are counted at a table: a takeaway or delivery carries none.
    if (type == OrderType::dineIn)
        payload["pax"] = facts.pax < 1 ? 1 : facts.pax;
    // These come from the same cart as the tax entries above, so tax_amount equals the sum of the
    // entries' amounts.
    putFigures(payload, cart);
    payload["note"] = s(facts.note);

    if (type == OrderType::delivery)
        putDelivery(payload, cart, facts);
    if (facts.paymentMethod)
        putPayment(payload, *facts.paymentMethod, facts.paidAmount);
    return payload;
}

Json additionPayload(const AdditionFacts &facts)
{
    const PosSubmitFlags flags = PosSubmitFlags::of(facts.actions, facts.paymentMethod);
    Json payload = Json::object();
    if (facts.orderId > 0)
        payload["order_id"] = facts.orderId;
    if (facts.table) {
        qint64 tableId = intOrZero(facts.table->id);
        // Parsing again tells an id that is no number from a numeric 0; only the former falls back
        // on the table code. A code "T12" gives 12, and "A1-05" gives 105 because its digits are
        // simply joined. Without digits the result is 0 and no table is sent.
        if (!JsonReader::parseInteger(facts.table->id)) {
            QString digits;
            for (const QChar ch : facts.orderTableCode.value_or(QString()))
                if (ch.isDigit())
                    digits.append(ch);
            tableId = intOrZero(digits);
        }
        if (tableId > 0)
            payload["table_id"] = tableId;
    }
    payload["actions"] = stringList(facts.actions);
    QString note = facts.orderNote;
    // Only the first added line can lend its note to the order; each line's own note still travels
    // in its item entry.
    if (note.isEmpty() && !facts.added.isEmpty())
        note = facts.added.first().note.value_or(QString());
    payload["note"] = s(note);
    Json items = Json::array();
    for (const auto &line : facts.added)
        items.push_back(itemEntry(line, facts.orderType, true));
    payload["items"] = items;
    putKotFlags(payload, flags);
    // Taken from the caller and not summed from the items, which are just the added lines, while
    // these figures cover the whole order.
    payload["sub_total"] = facts.subtotal;
    payload["total"] = facts.total;
    return payload;
}

Json paymentPayload(const QString &method, double amount)
{
    Json body = Json::object();
    body["payment_method"] = s(method);
    body["amount"] = amount;
    return body;
}

Json markPaidPayload(const QString &method)
{
    // Carries no amount, unlike paymentPayload(): it states that the order is paid and by which
    // method.
    Json body = Json::object();
    body["order_status"] = "paid";
    body["status"] = "paid";
    body["is_paid"] = 1;
    body["payment_method"] = s(method);
    return body;
}

} // namespace pos_cart

} // namespace dinevo
