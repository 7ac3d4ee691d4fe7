// Orders and KOTs of restaurant_models.h, read from the backend's JSON.
#include "restaurant/models/restaurant_models.h"

#include "restaurant/models/json_reader.h"
#include "restaurant/models/restaurant_models_reading.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace dinevo {

using R = JsonReader;

using model_reading::lowerText;

// ---------------------------------------------------------------------------
// Orders
// ---------------------------------------------------------------------------

namespace {

// Looks for the word anywhere in the text, so "home_delivery" is a delivery. The text must already
// be lower case. Takeaway words are tested first and win when both kinds occur; an empty or
// unknown text means dine-in.
OrderType orderTypeContaining(const QString &lowerWord)
{
    if (lowerWord.contains(u"takeaway") || lowerWord.contains(u"pickup"))
        return OrderType::takeaway;
    if (lowerWord.contains(u"delivery"))
        return OrderType::delivery;
    return OrderType::dineIn;
}

// One order line of an order reply as a cart line.
RestaurantCartItem readOrderLine(const Json &line)
{
    // The line's own name comes first, then the one in its menu item, then the fixed word "Item",
    // so a line without either key still gets a name.
    QString name;
    if (const Json *n = R::first(line, {"item_name", "name"})) {
        name = R::textForm(*n);
    } else if (const Json *menuItem = R::object(line, "menu_item")) {
        name = R::text(R::first(*menuItem, {"name", "item_name"}), QStringLiteral("Item"));
    } else {
        name = QStringLiteral("Item");
    }

    // A line without a quantity counts as 1. One that is present but unreadable becomes 0 first
    // and is then raised to 1, as are zero and negative values.
    qint64 quantity = 1;
    if (const Json *q = R::first(line, {"quantity", "qty"}))
        quantity = R::numberCut(q).value_or(0);
    quantity = std::max<qint64>(quantity, 1);

    const double price = R::decimal(R::first(line, {"price", "amount"}), 0);

    const std::optional<QString> variationName = model_reading::variationNameOf(line);

    const QString menuItemId = R::text(R::first(line, {"menu_item_id", "id"}), QStringLiteral("0"));

    QString picture;
    if (const Json *p = R::first(line, {"item_photo_url", "image_url"})) {
        picture = R::textForm(*p);
    } else if (const Json *menuItem = R::objectUntested(line, "menu_item")) {
        picture = R::text(R::first(*menuItem, {"image", "item_photo_url"}), QString());
    }

    RestaurantCartItem item;
    // The "1", the empty text and FoodType::veg are constants, not read from the line, so an order
    // line's item tells nothing about the dish's food type.
    item.menuItem = RestaurantMenuItem(menuItemId, name, QStringLiteral("1"), QString(), price, FoodType::veg, picture);
    item.quantity = quantity;
    // The line carries a single price, so the variation gets the same one as the item. Its id is
    // the fixed "0", and an empty variation name sets no variation at all.
    if (variationName && !variationName->isEmpty())
        item.selectedVariation = RestaurantMenuItemVariation{QStringLiteral("0"), *variationName, price};
    if (const auto note = R::nonEmptyText(R::get(line, "note")))
        item.note = note;
    return item;
}

// A note as written, none when it is missing, null or blank.
std::optional<QString> noteText(const Json *value)
{
    // Only a JSON string can be a note; a number or an object counts as none. Spaces around the
    // text are removed: "  no onions " becomes "no onions".
    if (!value || !value->is_string())
        return std::nullopt;
    const QString text = R::textForm(*value);
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return text.trimmed();
}

} // namespace

namespace {

// Its id and number, order type, table and customer.
void readOrderIdentity(const Json &json, RestaurantOrder &o)
{
    // Read first because the order number may fall back on it. A formatted number is taken as
    // sent, while a plain order_number or the id gets a "#" in front: 12 becomes "#12".
    o.id = R::text(R::get(json, "id"), QString());
    if (const Json *formatted = R::get(json, "formatted_order_number"))
        o.orderNumber = R::identifierText(*formatted);
    else if (const Json *number = R::get(json, "order_number"))
        o.orderNumber = u'#' + R::identifierText(*number);
    else
        o.orderNumber = u'#' + o.id;

    o.orderType = orderTypeContaining(lowerText(json, "order_type"));

    // The flat keys are consulted only when there is no table object, not when the object lacks
    // its code.
    if (const Json *table = R::object(json, "table"))
        o.tableCode = R::text(R::get(*table, "table_code"));
    else
        o.tableCode = R::text(R::first(json, {"table_code", "table_number"}));

    // A customer object takes precedence over the flat customer_name, and the phone is read only
    // from that object.
    if (const Json *customer = R::object(json, "customer")) {
        if (const Json *name = R::get(*customer, "name"))
            o.customerName = R::textForm(*name);
        o.customerPhone = R::text(R::get(*customer, "phone"));
    } else if (auto name = R::nonEmptyText(R::get(json, "customer_name"))) {
        o.customerName = *name;
    }
}

// Its lines, each as a cart line.
void readOrderLines(const Json &json, RestaurantOrder &o)
{
    // Entries that are not objects are skipped, so the list can be shorter than the array sent.
    // readOrderTimesAndCounts() counts these lines later.
    if (const Json *items = R::array(json, "items")) {
        o.items.reserve(qsizetype(items->size()));
        for (const Json &line : *items) {
            if (line.is_object())
                o.items.append(readOrderLine(line));
        }
    }
}

// Its total and the figures it is made of, and its note.
void readOrderFigures(const Json &json, RestaurantOrder &o)
{
    o.total = R::decimal(R::get(json, "total"), 0);
    // Kept apart from o.subtotal because the tax rule below must know whether a subtotal was
    // really sent, not the total standing in for it.
    const double subtotalRead = R::decimal(R::first(json, {"sub_total", "subtotal"}), 0);
    o.subtotal = subtotalRead <= 0 ? o.total : subtotalRead;
    const double taxRead = R::decimal(R::first(json, {"total_tax_amount", "tax"}), 0);
    // A positive tax is taken as sent; otherwise it is the gap between total and subtotal. A total
    // of 118 with a sub_total of 100 gives 18. Without a subtotal, or with one that is not below
    // the total, the tax is 0 and never negative.
    if (taxRead > 0)
        o.taxAmount = taxRead;
    else
        o.taxAmount = (subtotalRead > 0 && subtotalRead < o.total) ? o.total - subtotalRead : 0;
    o.discountAmount = R::decimal(R::first(json, {"discount_amount", "discount"}), 0);
    o.deliveryFee = R::decimal(R::get(json, "delivery_fee"), 0);
    o.note = noteText(R::get(json, "note"));
}

// Its status, and whether and how it is paid.
void readOrderStatusAndPayment(const Json &json, RestaurantOrder &o)
{
    // The reply has two status fields whose words overlap, so both are checked below, in lower
    // case.
    const QString s = lowerText(json, "status");
    const QString os = lowerText(json, "order_status");
    const QString p = lowerText(json, "payment_status");
    // payment_status may be a number or a word, so 1 is tested in both forms. The mark is used
    // twice: for the status here and for isPaid further down.
    const bool paidMark = R::flag(R::get(json, "is_paid")) || R::isNumberEqual(R::get(json, "payment_status"), 1)
        || p == u"paid" || p == u"1" || p == u"completed" || p == u"settled" || p == u"success" || s == u"paid"
        || os == u"paid";

    // The order of the tests decides when the fields disagree. Cancelled comes first, so a
    // cancelled order that was paid stays cancelled. Payment comes before the kitchen words, so a
    // paid order marked "served" is completed. Ready and served win over draft, and a word not
    // listed here means the order is in the kitchen.
    if (s == u"cancelled" || s == u"canceled" || os == u"cancelled" || os == u"canceled")
        o.status = OrderStatus::cancelled;
    else if (os == u"completed" || s == u"completed" || paidMark)
        o.status = OrderStatus::completed;
    else if (os == u"food_ready" || os == u"ready" || s == u"ready")
        o.status = OrderStatus::ready;
    else if (os == u"served" || os == u"delivered" || os == u"billed" || s == u"served" || s == u"billed")
        o.status = OrderStatus::served;
    else if (s == u"draft" || os == u"draft")
        o.status = OrderStatus::draft;
    else
        o.status = OrderStatus::inKitchen;

    // The method is sought in the order's own field, then in the first entry of payments, then in
    // a single payment object. The text "null" counts as no method. Once payments has entries the
    // payment object is not consulted, even if the first entry names no method.
    QString method;
    const Json *payments = R::array(json, "payments");
    const bool hasPayments = payments && !payments->empty();
    const Json *directMethod = R::get(json, "payment_method");
    const QString directText = directMethod ? R::textForm(*directMethod) : QString();
    if (directMethod && !directText.trimmed().isEmpty() && directText.toLower() != u"null") {
        method = directText.trimmed();
    } else if (hasPayments) {
        const Json &firstPayment = payments->front();
        if (const Json *m = firstPayment.is_object() ? R::get(firstPayment, "payment_method") : nullptr)
            method = R::textForm(*m).trimmed();
    } else if (const Json *payment = R::object(json, "payment")) {
        if (const Json *m = R::get(*payment, "payment_method"))
            method = R::textForm(*m).trimmed();
    }

    // A bill put on account is unpaid whatever the other fields say. The status above is not
    // touched, so an order marked "completed" with the method "due" is completed and unpaid at
    // once. Otherwise the presence of payments is enough to make it paid.
    if (method.toLower() == u"due")
        o.isPaid = false;
    else
        o.isPaid = paidMark || s == u"completed" || os == u"completed" || hasPayments;
    // Gives a paid order whose method is unknown a visible word instead of an empty one.
    if (o.isPaid && method.isEmpty())
        method = QStringLiteral("PAID");
    o.paymentMethod = method;
}

// When it was placed, how many items and guests, its waiter and its raw words.
void readOrderTimesAndCounts(const Json &json, RestaurantOrder &o)
{
    // dateTimeRead tells a time that came from the reply from the current time filled in below;
    // check it before relying on dateTime.
    if (const auto placed = R::instant(R::first(json, {"date_time", "created_at"}))) {
        o.dateTime = *placed;
        o.dateTimeRead = true;
    } else {
        o.dateTime = Clock::now();
    }

    const qint64 countRead = R::numberCut(R::first(json, {"items_count", "itemsCount"})).value_or(0);
    // Counts lines, not portions: two lines of three portions each give 2. The count from the
    // reply is used only when no lines were read, and is then at least 1, so readOrderLines() must
    // have run before.
    o.itemsCount = o.items.isEmpty() ? std::max<qint64>(countRead, 1) : qint64(o.items.size());

    // The guest count is at least 1, whether it is missing, unreadable or zero.
    if (const Json *pax = R::first(json, {"number_of_pax", "numberOfPax"}))
        o.numberOfPax = std::max<qint64>(R::numberCut(pax).value_or(0), 1);
    else
        o.numberOfPax = 1;

    if (const Json *waiter = R::object(json, "waiter"))
        o.waiterName = R::text(R::get(*waiter, "name"));
    else
        o.waiterName = R::text(R::get(json, "waiter_name"));

    // The status words are kept as sent, beside the status worked out from them, because that
    // mapping joins several words into one value.
    o.rawStatus = R::text(R::get(json, "status"));
    o.rawOrderStatus = R::text(R::get(json, "order_status"));
    o.formattedTime = R::text(R::get(json, "formatted_time"));
}

// The KOT numbers of the order, wherever the reply puts them.
void readOrderKotNumbers(const Json &json, RestaurantOrder &o)
{
    // The places are tried from the top level down: the reply itself, its nested order, then its
    // kot object.
    if (const Json *all = R::get(json, "all_kot_numbers")) {
        o.allKotNumbers = R::textForm(*all);
    } else {
        const Json *order = R::objectUntested(json, "order");
        if (const Json *all = R::get(order, "all_kot_numbers"))
            o.allKotNumbers = R::textForm(*all);
        else if (const Json *kot = R::object(json, "kot"))
            o.allKotNumbers = R::text(R::get(*kot, "all_kot_numbers"));
    }
}

} // namespace

// Each reader fills its own fields of the same order. Their sequence matters in one place: the
// lines must be read before the counts, which take the number of items from them.
RestaurantOrder RestaurantOrder::fromJson(const Json &json)
{
    RestaurantOrder o;
    readOrderIdentity(json, o);
    readOrderLines(json, o);
    readOrderFigures(json, o);
    readOrderStatusAndPayment(json, o);
    readOrderTimesAndCounts(json, o);
    readOrderKotNumbers(json, o);
    return o;
}

// Tells whether the parts give the total, compared in whole hundredths so that tiny floating-point
// differences do not matter: 100 - 10 + 0 + 4.5 against 94.5 is 9450 on both sides.
bool RestaurantOrder::chargesAddUp() const
{
    const double sum = subtotal - discountAmount + deliveryFee + taxAmount;
    return std::llround(sum * 100) == std::llround(total * 100);
}

// ---------------------------------------------------------------------------
// KOTs
// ---------------------------------------------------------------------------

RestaurantKOTItem RestaurantKOTItem::fromJson(const Json &json)
{
    RestaurantKOTItem item;
    item.id = R::integerOrParsed(R::get(json, "id"));
    item.menuItemId = R::integerOrParsed(R::get(json, "menu_item_id"));
    // The word "Item" is used only when a menu item is there but has no name; with neither source
    // the record's default name stays.
    if (const Json *name = R::get(json, "item_name"))
        item.itemName = R::textForm(*name);
    else if (const Json *menuItem = R::object(json, "menu_item"))
        item.itemName = R::text(R::first(*menuItem, {"name", "item_name"}), QStringLiteral("Item"));
    if (const Json *quantity = R::get(json, "quantity"))
        item.quantity = R::integerOrParsed(quantity).value_or(1);
    item.note = R::nonEmptyText(R::get(json, "note"));
    const QString status = lowerText(json, "status").trimmed();
    // Five status words mean the line is done; other words, and a missing status, leave it not
    // ready. RestaurantKOT::fromJson() can still raise the mark from the ticket's own status.
    item.isReady = status == u"food_ready" || status == u"ready" || status == u"served" || status == u"delivered"
        || status == u"cooked";
    if (std::optional<QString> name = model_reading::variationNameOf(json))
        item.variationName = *name;
    // Kept as JSON and not interpreted here; a value that is not an array is ignored.
    if (const Json *modifiers = R::array(json, "modifiers"))
        item.modifiers = JsonValue(*modifiers);
    return item;
}

namespace {
// Turns "12" into "KOT #12" and leaves text that already starts with "KOT" alone, so applying it
// twice does no harm. The test is case-sensitive.
QString withKotPrefix(const QString &text)
{
    return text.startsWith(u"KOT") ? text : QStringLiteral("KOT #") + text;
}

bool isBlankText(const std::optional<QString> &text) { return !text || text->trimmed().isEmpty(); }
} // namespace

// Reads a kitchen ticket together with the order nested in it: the ticket's own fields come first
// where both can hold a value, while table, waiter, customer, note and area are read from the
// order alone.
RestaurantKOT RestaurantKOT::fromJson(const Json &json)
{
    RestaurantKOT k;
    const Json *order = R::object(json, "order");

    k.id = R::text(R::get(json, "id"), QString());

    if (const Json *all = R::get(json, "all_kot_numbers"))
        k.allKotNumbers = R::textForm(*all);
    else
        k.allKotNumbers = R::text(R::get(order, "all_kot_numbers"));

    k.kotNumber = withKotPrefix(R::text(R::first(json, {"kot_number", "id"}), QString()));
    // A list of all ticket numbers replaces the single number set just above; a blank list leaves
    // it in place.
    if (!isBlankText(k.allKotNumbers))
        k.kotNumber = withKotPrefix(*k.allKotNumbers);

    // Four sources are tried, from the order number down to the bare order id. The prefix is added
    // only when missing: 17 becomes "ORD-17" and "ORD-17" stays as it is.
    QString number;
    if (const Json *n = R::get(json, "order_number")) {
        number = R::identifierText(*n);
    } else if (const Json *n2 = R::get(R::objectUntested(json, "order"), "order_number")) {
        number = R::identifierText(*n2);
    } else if (const Json *orderId = R::get(json, "order_id")) {
        number = R::identifierText(*orderId);
    } else if (const Json *id = R::get(order, "id")) {
        number = R::identifierText(*id);
    }
    k.orderNumber = number.startsWith(u"ORD-") ? number : QStringLiteral("ORD-") + number;

    k.tableCode = R::text(R::get(order, "table_code"), QString());
    // Whole words are compared here, unlike in orderTypeContaining(). Another word, or a ticket
    // without an order, leaves the record's default type.
    if (order) {
        const QString type = lowerText(*order, "order_type");
        if (type == u"takeaway" || type == u"pickup")
            k.orderType = OrderType::takeaway;
        else if (type == u"delivery")
            k.orderType = OrderType::delivery;
    }
    k.waiterName = R::text(R::get(order, "waiter_name"));
    k.customerName = R::text(R::get(order, "customer_name"));
    k.orderNote = noteText(R::get(order, "note"));

    k.rawStatus = R::text(R::get(json, "status"), QString());
    k.status = KotStatusHelper::fromApi(k.rawStatus);

    // The order's items are used only when the ticket has no items of its own, since a ticket may
    // hold just part of the order.
    const Json *items = R::get(json, "items");
    if (!items)
        items = R::get(order, "items");
    if (items && items->is_array()) {
        for (const Json &element : *items) {
            if (!element.is_object())
                continue;
            // Cancelled and voided lines are dropped, so they neither show on the ticket nor get
            // marked ready below.
            const QString lineStatus = lowerText(element, "status").trimmed();
            if (lineStatus == u"cancelled" || lineStatus == u"void" || lineStatus == u"voided")
                continue;
            k.items.append(RestaurantKOTItem::fromJson(element));
        }
    }
    // A ready or served ticket makes all its lines ready, whatever their own status says. It must
    // follow the loop that fills them, and it works one way only: ready lines do not change the
    // ticket's status.
    if (k.status == KotStatus::ready || k.status == KotStatus::served) {
        for (auto &item : k.items)
            item.isReady = true;
    }

    k.createdAt = R::instantOrNow(R::get(json, "created_at"));
    k.formattedTime = R::text(R::get(json, "formatted_time"));
    k.areaName = R::text(R::get(order, "area_name"));

    // The ticket's id is read again as a number, since k.id holds it as text. Only a positive one
    // is listed in kotIds.
    const auto ticketId = R::integerParsed(R::get(json, "id"));
    if (ticketId && *ticketId > 0)
        k.kotIds = {*ticketId};

    if (const Json *orderId = R::get(json, "order_id"))
        k.orderId = R::integerParsed(orderId);
    else
        k.orderId = R::integerParsed(R::get(order, "id"));
    return k;
}

// fromJson() has already put the list into kotNumber; looking at allKotNumbers again also covers a
// record whose list was set afterwards.
QString RestaurantKOT::displayKotNumber() const
{
    if (!isBlankText(allKotNumbers))
        return withKotPrefix(*allKotNumbers);
    return kotNumber;
}

} // namespace dinevo
