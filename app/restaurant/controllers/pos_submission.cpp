/*
 * Works out what the POS holds after an order is placed, extended, billed or settled: kitchen
 * cards, order lists, tables, and a reply-shaped JSON order. The functions keep no state; they
 * take lists by value and return the changed copy, so nothing shows until the caller writes the
 * result back. For an addition, additionKot settles the KOT numbers first, and its result feeds
 * boardWithAddition through BoardAddition. Orders are mostly matched with the PosStore's
 * same-order tests rather than by one id.
 */
#include "restaurant/controllers/pos_submission.h"

#include "restaurant/controllers/controller_support.h"
#include "restaurant/controllers/restaurant_controller.h"
#include "restaurant/controllers/stores/pos_store.h"

#include "restaurant/models/json_reader.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace dinevo::pos_submission {

namespace {

std::string s(const QString &text)
{
    return text.toStdString();
}

// Adds the prefix only where it is missing: "12" becomes "KOT #12", while "KOT #12 / 13" stays as
// it is. The test is case-sensitive.
QString withKotPrefix(const QString &text)
{
    return text.startsWith(QStringLiteral("KOT")) ? text : QStringLiteral("KOT #") + text;
}

// Used both for a new card's lines and for added lines that match nothing on an existing card;
// either way the item starts as not ready.
RestaurantKOTItem kotItemFor(const RestaurantCartItem &line)
{
    RestaurantKOTItem item;
    item.menuItemId = JsonReader::parseInteger(line.menuItem.id);
    item.itemName = line.menuItem.name;
    item.quantity = line.quantity;
    item.note = line.note;
    item.isReady = false;
    if (line.selectedVariation)
        item.variationName = line.selectedVariation->variationName;
    return item;
}

} // namespace

// Looks for the order's KOT numbers from the most complete source down: the reply's top level, its
// order, then the held numbers joined with the reply's own KOT. With "12" held and a reply KOT of
// "13" the result is "12 / 13". When the reply names no KOT, the held numbers stand, and they may
// be absent too.
AdditionKot additionKot(const Json &reply, const std::optional<QString> &heldNumbers)
{
    AdditionKot kot;
    kot.numbers = ctl::textOf(reply, "all_kot_numbers");
    const Json *replyOrder = nullptr;
    const Json *replyKot = nullptr;
    // Only a nested object counts; a null or a plain value under either key is treated as missing.
    // Both pointers point into reply and are good only while it lives.
    if (reply.is_object()) {
        if (auto it = reply.find("order"); it != reply.end() && it->is_object())
            replyOrder = &*it;
        if (auto it = reply.find("kot"); it != reply.end() && it->is_object())
            replyKot = &*it;
    }
    if (!kot.numbers && replyOrder)
        kot.numbers = ctl::textOf(*replyOrder, "all_kot_numbers");
    if (replyKot) {
        kot.replyKotNumber = ctl::textOf(*replyKot, "kot_number");
        kot.replyKotId = ctl::textOf(*replyKot, "id");
    }
    if (!kot.numbers) {
        if (kot.replyKotNumber && heldNumbers)
            kot.numbers = *heldNumbers + QStringLiteral(" / ") + *kot.replyKotNumber;
        else if (kot.replyKotNumber)
            kot.numbers = *kot.replyKotNumber;
        else
            kot.numbers = heldNumbers;
    }
    return kot;
}

namespace {

// The card of an addition whose order has none on the board: a new card of
// the added lines (its KOT numbers, else the reply's KOT, else the next free
// number after the board's cards).
RestaurantKOT newAdditionCard(const BoardAddition &addition, qsizetype cardCount)
{
    const RestaurantOrder &edited = addition.order;
    const QString numbersText = addition.kot.numbers.value_or(QString());
    const auto &replyKotNumber = addition.kot.replyKotNumber;
    const QString &name = addition.customerName;
    RestaurantKOT card;
    // Without an id from the reply, the card gets a local one made from the addition's time in
    // milliseconds.
    card.id = addition.kot.replyKotId ? *addition.kot.replyKotId
                                      : QStringLiteral("kot_") + QString::number(addition.now.toMSecsSinceEpoch());
    // For a result of additionKot the second branch is reached only when numbers is present but
    // empty, since a reply KOT has otherwise been folded into it. With no number at all and 3
    // cards on the board, the card shows "KOT #104".
    if (!numbersText.isEmpty())
        card.kotNumber = withKotPrefix(numbersText);
    else if (replyKotNumber)
        card.kotNumber = QStringLiteral("KOT #") + *replyKotNumber;
    else
        card.kotNumber = QStringLiteral("KOT #") + QString::number(cardCount + 101);
    card.orderNumber = edited.orderNumber;
    if (edited.tableCode && !edited.tableCode->isEmpty())
        card.tableCode = *edited.tableCode;
    else if (addition.table)
        card.tableCode = addition.table->tableCode;
    else
        card.tableCode = QStringLiteral("T-01");
    card.orderType = addition.orderType;
    card.waiterName = edited.waiterName ? *edited.waiterName : QStringLiteral("Staff");
    card.customerName = name.isEmpty() ? edited.customerName : name;
    for (const auto &line : addition.added)
        card.items.append(kotItemFor(line));
    card.status = KotStatus::newKot;
    card.createdAt = addition.now;
    card.kotIds.clear();
    // An id of zero or less leaves the card without one, and boardWithoutOrder then matches it by
    // order number instead.
    if (addition.orderId > 0)
        card.orderId = addition.orderId;
    card.allKotNumbers = addition.kot.numbers;
    return card;
}

// A card's items with the added lines: a line of a dish and variation the
// card holds adds to its quantity (and its note, when it says something) and
// makes it not ready again; another line is an item of its own.
QList<RestaurantKOTItem> itemsWithAdded(QList<RestaurantKOTItem> cardItems, const QList<RestaurantCartItem> &added)
{
    // Names are compared trimmed and in lower case, so one more "cola" joins "Cola " with quantity
    // 2 and makes 3. The first match takes the whole line. Items appended here are searched as
    // well, so two added lines of the same new dish end up as one item.
    for (const auto &line : added) {
        const QString key = line.menuItem.name.trimmed().toLower();
        const QString variation =
            line.selectedVariation ? line.selectedVariation->variationName.trimmed().toLower() : QString();
        bool joined = false;
        for (auto &item : cardItems) {
            if (item.itemName.trimmed().toLower() != key
                || item.variationName.value_or(QString()).trimmed().toLower() != variation)
                continue;
            item.quantity += line.quantity;
            // A new note replaces the item's old one; an empty note leaves it alone.
            if (line.note && !line.note->isEmpty())
                item.note = line.note;
            item.isReady = false;
            joined = true;
            break;
        }
        if (!joined)
            cardItems.append(kotItemFor(line));
    }
    return cardItems;
}

// The KOT number a card shows once an addition joined it: the order's KOT
// numbers, else its own with the reply's KOT added (once), else its own.
QString joinedKotNumber(const QString &oldNumber, const AdditionKot &kot)
{
    const QString numbersText = kot.numbers.value_or(QString());
    QString number = oldNumber;
    if (!numbersText.isEmpty()) {
        number = withKotPrefix(numbersText);
    } else if (kot.replyKotNumber) {
        // The prefix is stripped so that it does not appear twice: "KOT #12" joined by "KOT #13"
        // reads "KOT #12 / 13". A number the card already shows is not added again.
        QString bare = *kot.replyKotNumber;
        bare.remove(QStringLiteral("KOT #"));
        bare.remove(QStringLiteral("KOT"));
        bare = bare.trimmed();
        if (!bare.isEmpty() && !oldNumber.contains(bare))
            number = oldNumber + QStringLiteral(" / ") + bare;
    }
    return number;
}

// The order's card on the board with the addition joined to it, back in the
// kitchen.
RestaurantKOT cardWithAddition(const RestaurantKOT &old, const BoardAddition &addition)
{
    const RestaurantOrder &edited = addition.order;
    const QString &name = addition.customerName;
    // The card is built afresh, so only the fields set below carry over; a new field of
    // RestaurantKOT that should survive an addition must be copied here too.
    RestaurantKOT card;
    card.id = old.id;
    card.kotNumber = joinedKotNumber(old.kotNumber, addition.kot);
    card.orderNumber = old.orderNumber;
    card.tableCode = edited.tableCode && !edited.tableCode->isEmpty() ? *edited.tableCode : old.tableCode;
    card.orderType = old.orderType;
    card.waiterName = edited.waiterName ? edited.waiterName : old.waiterName;
    card.customerName = name.isEmpty() ? edited.customerName : name;
    card.items = itemsWithAdded(old.items, addition.added);
    card.status = KotStatus::newKot;
    // The card keeps the time it was first created, not the time of the addition, although its
    // status goes back to new.
    card.createdAt = old.createdAt;
    card.rawStatus = QStringLiteral("in_kitchen");
    card.areaName = old.areaName;
    card.orderId = old.orderId;
    card.allKotNumbers = addition.kot.numbers;
    return card;
}

} // namespace

// Joins the addition to the first card of the same order, in its place on the board. When none
// matches, a new card goes to the front, numbered from the count of cards before it was added.
QList<RestaurantKOT> boardWithAddition(QList<RestaurantKOT> cards, const BoardAddition &addition)
{
    for (qsizetype at = 0; at < cards.size(); ++at) {
        if (PosStore::isSameOrder(cards[at], addition.order)) {
            cards[at] = cardWithAddition(cards[at], addition);
            return cards;
        }
    }
    cards.prepend(newAdditionCard(addition, cards.size()));
    return cards;
}

// Builds the order anew from the edited one and the record. Identity, time and waiter come from
// the edited order, while lines and money come from the record. Customer name, phone, payment
// method and guest count fall back to the edited order when the record has none. Fields not set
// here start at their defaults.
RestaurantOrder orderAfterAddition(const AdditionRecord &record)
{
    const RestaurantOrder &edited = record.order;
    RestaurantOrder updated;
    updated.id = edited.id;
    updated.orderNumber = edited.orderNumber;
    updated.dateTime = edited.dateTime;
    updated.waiterName = edited.waiterName;
    updated.orderType = record.orderType;
    updated.tableCode = edited.tableCode ? edited.tableCode
                                         : (record.table ? std::optional<QString>(record.table->tableCode) : std::nullopt);
    updated.customerName = record.customerName.isEmpty() ? edited.customerName : record.customerName;
    updated.customerPhone = record.customerPhone.isEmpty() ? edited.customerPhone
                                                           : std::optional<QString>(record.customerPhone);
    updated.items = record.lines;
    updated.subtotal = record.subtotal;
    updated.taxAmount = record.tax;
    updated.discountAmount = record.discount;
    updated.total = record.total;
    updated.paymentMethod = record.paymentMethod && !record.paymentMethod->isEmpty() ? *record.paymentMethod
                                                                                     : edited.paymentMethod;
    // An order put on due stays unpaid: due is credit, not money received.
    const bool settledPaid =
        record.paid && updated.paymentMethod.trimmed().compare(QLatin1String("due"), Qt::CaseInsensitive) != 0;
    // Payment is never taken back: an order that was already paid stays paid whatever this record
    // says.
    updated.isPaid = settledPaid ? true : edited.isPaid;
    // A kitchen ticket comes first, so an order both sent to the kitchen and paid is in the
    // kitchen, not completed. Without a ticket, a payment on due gives served, because settledPaid
    // is false for it.
    updated.status = record.kot ? OrderStatus::inKitchen : (settledPaid ? OrderStatus::completed : OrderStatus::served);
    updated.numberOfPax = record.pax < 1 ? edited.numberOfPax : record.pax;
    updated.allKotNumbers = record.kotNumbers;
    return updated;
}

// Writes the order under the key names of a backend reply, for code that reads such a reply. Of
// its keys, order_number, formatted_order_number and id are among those placedOrderOf reads when
// the object sits under "order".
Json additionReplyOrder(const AdditionRecord &record)
{
    const RestaurantOrder &edited = record.order;
    const bool paid = record.paid;
    Json builtItems = Json::array();
    for (const auto &line : record.lines) {
        // The unit price depends on the order type, so it is asked for with the record's type. Two
        // at 4.50 give a price of 4.50 and an amount of 9.00.
        const double unit = line.unitPrice(record.orderType);
        builtItems.push_back(Json{{"item_name", s(line.menuItem.name)},
                                  {"quantity", line.quantity},
                                  {"price", unit},
                                  {"amount", unit * double(line.quantity)}});
    }
    Json order = Json::object();
    // The id is written as a number when it parses as one, and otherwise kept as text, so a local
    // id is not lost.
    if (const auto numeric = JsonReader::parseInteger(edited.id))
        order["id"] = *numeric;
    else
        order["id"] = s(edited.id);
    order["order_number"] = s(edited.orderNumber);
    order["formatted_order_number"] = s(edited.orderNumber);
    order["sub_total"] = record.subtotal;
    order["total"] = record.total;
    QString tableCode = edited.tableCode.value_or(QString());
    if (tableCode.isEmpty() && record.table)
        tableCode = record.table->tableCode;
    order["table"] = Json{{"table_code", s(tableCode)}};
    order["customer"] = Json{{"name", s(record.customerName.isEmpty() ? edited.customerName : record.customerName)}};
    order["order_type"] = s(enumName(record.orderType));
    order["status"] = paid ? "completed" : "confirmed";
    // Paid wins over billed. An unpaid bill reads "billed" here while "status" above stays
    // "confirmed".
    order["order_status"] = paid ? "completed" : (record.bill ? "billed" : "confirmed");
    order["is_paid"] = paid ? 1 : 0;
    order["payment_status"] = paid ? "paid" : "unpaid";
    order["items"] = builtItems;
    return order;
}

// Puts the record where the replaced order stood and drops further entries of that same order: [A,
// B, B] with B replaced becomes [A, record]. Matching goes by the replaced order, so the record
// may carry a different number.
QList<RestaurantOrder> ordersWithRecord(QList<RestaurantOrder> list, const RestaurantOrder &record,
                                        const RestaurantOrder &replaced)
{
    qsizetype at = -1;
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (PosStore::isSameOrder(list[i], replaced)) {
            at = i;
            break;
        }
    }
    // With no match the record goes first, and at must follow it to 0 for the pass below.
    if (at < 0) {
        list.prepend(record);
        at = 0;
    } else {
        list[at] = record;
    }
    QList<RestaurantOrder> result;
    for (qsizetype i = 0; i < list.size(); ++i) {
        // The record itself may still match the replaced order, so its own position is exempt from
        // the removal.
        if (i != at && PosStore::isSameOrder(list[i], replaced))
            continue;
        result.append(list[i]);
    }
    return result;
}

// A reply without an order, or with a null one, gives an empty result; an order of some other type
// throws, so callers must be ready for that. An id that is not an integer leaves the id unset.
PlacedOrder placedOrderOf(const Json &reply)
{
    PlacedOrder placed;
    if (!reply.is_object())
        return placed;
    const auto it = reply.find("order");
    if (it == reply.end() || it->is_null())
        return placed;
    if (!it->is_object())
        throw std::runtime_error("the reply's order is not a map");
    if (const auto idText = ctl::textOf(*it, "id"))
        placed.id = JsonReader::parseInteger(*idText);
    placed.number = ctl::textOf(*it, "order_number");
    if (!placed.number)
        placed.number = ctl::textOf(*it, "formatted_order_number");
    return placed;
}

// Marks the table as holding the order without overriding what it already says: an active order id
// stays, and only an available table turns occupied. Returns nullopt when no table has the id,
// which tells the caller there is nothing to write.
std::optional<QList<RestaurantTable>> tablesHoldingOrder(QList<RestaurantTable> tables, qint64 tableId, qint64 orderId)
{
    for (auto &t : tables) {
        if (t.id != QString::number(tableId))
            continue;
        if (!t.activeOrderId || t.activeOrderId->trimmed().isEmpty())
            t.activeOrderId = QString::number(orderId);
        if (t.status == TableStatus::available)
            t.status = TableStatus::occupied;
        return tables;
    }
    return std::nullopt;
}

QList<RestaurantKOT> boardWithoutOrder(QList<RestaurantKOT> cards, std::optional<qint64> orderId,
                                       const std::optional<QString> &orderNumber,
                                       const std::function<bool(const RestaurantKOT &)> &settled)
{
    // A card with an order id is judged by that alone: a card of order 7 stays when order 9 is
    // removed, even if their numbers match, and it also stays when no id is given. Only cards
    // without an id are compared by number and then put to settled.
    cards.removeIf([&](const RestaurantKOT &card) {
        if (card.orderId)
            return orderId && *card.orderId == *orderId;
        return (orderNumber && PosStore::isSameOrderNumber(card.orderNumber, *orderNumber))
            || settled(card);
    });
    return cards;
}

// Changes the first order whose id parses to orderId; an id that is not a number never matches.
// Returns nullopt when there is none.
std::optional<QList<RestaurantOrder>> ordersWithBillServed(QList<RestaurantOrder> orders, qint64 orderId)
{
    for (auto &order : orders) {
        if (JsonReader::parseInteger(order.id.trimmed()) != orderId)
            continue;
        order.status = OrderStatus::served;
        // The raw and preformatted values describe the order before this change, so they are
        // cleared rather than left beside the new status.
        order.rawStatus = std::nullopt;
        order.rawOrderStatus = std::nullopt;
        order.formattedTime = std::nullopt;
        order.itemsCount = std::nullopt;
        return orders;
    }
    return std::nullopt;
}

} // namespace dinevo::pos_submission
