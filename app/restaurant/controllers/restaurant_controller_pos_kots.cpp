// KOT board: loading and merging the tickets of one order into one card, the
// order key shared by the whole terminal, and the kitchen's card operations.
#include "restaurant/controllers/restaurant_controller.h"

#include "restaurant/controllers/controller_support.h"

#include "platform/get.h"
#include "restaurant/models/json_reader.h"
#include "restaurant/services/restaurant_api_service.h"
#include "restaurant/utils/restaurant_snackbar.h"

#include <nlohmann/json.hpp>

#include <QDebug>
#include <QSet>

#include <algorithm>

namespace dinevo {

namespace {

// Builds the kitchen board and moves its cards. fetchKots turns each ticket into a card, drops
// those of settled orders and folds tickets that share an order key into one card with
// mergeKotCards; the merged card keeps the ids of its tickets in kotIds. Advancing, cancelling and
// removing an item change kots at once, then tell the server, and put the old state back when it
// refuses. The board can be replaced during such a wait, so the way back reads kots again and
// finds the card by id. Notes and cooked marks are changed on the board alone.
std::optional<qint64> readInt(const QString &text)
{
    return JsonReader::parseInteger(text);
}

// The longer prefix must go first: removing "KOT" first would leave "#12" of "KOT #12". Each
// occurrence is removed, so "KOT #3 / KOT #4" becomes "3 / 4".
QString withoutKotPrefix(const QString &number)
{
    QString text = number;
    text.remove(QStringLiteral("KOT #"));
    text.remove(QStringLiteral("KOT"));
    return text.trimmed();
}

// Compares whole parts, so "12" is found in "3 / 12" but not in "3 / 112".
bool splitHolds(const QString &joined, const QString &number)
{
    const auto parts = joined.split(QLatin1Char('/'));
    for (const auto &part : parts) {
        if (part.trimmed() == number)
            return true;
    }
    return false;
}

// One card of an order from two tickets of the same order and cancelled state.
RestaurantKOT mergeKotCards(const RestaurantKOT &c, const RestaurantKOT &n)
{
    // The kept card is the base, so the merged card goes on under its id and order number.
    RestaurantKOT merged = c;

    auto items = c.items;
    for (const auto &incoming : n.items) {
        // Items join by name, without regard to case or outer blanks: 2 of "Naan" and 1 of "naan "
        // become one line of 3.
        const QString key = incoming.itemName.trimmed().toLower();
        bool joined = false;
        for (auto &existing : items) {
            if (existing.itemName.trimmed().toLower() != key)
                continue;
            if (!existing.id)
                existing.id = incoming.id;
            if (!existing.menuItemId)
                existing.menuItemId = incoming.menuItemId;
            existing.quantity += incoming.quantity;
            // A later note that is not empty replaces the earlier one, whereas ids, variation and
            // modifiers are taken over just to fill a gap.
            if (incoming.note && !incoming.note->isEmpty())
                existing.note = incoming.note;
            existing.isReady = existing.isReady || incoming.isReady;
            if (!existing.variationName)
                existing.variationName = incoming.variationName;
            if (!existing.modifiers)
                existing.modifiers = incoming.modifiers;
            joined = true;
            break;
        }
        if (!joined)
            items.append(incoming);
    }
    merged.items = items;

    QList<qint64> ids;
    // Drops repeats and ids below 1; an id that cannot be read arrives as 0 and so falls out too.
    // Card 7 with kotIds 7 and 8, merged with ticket 9, gives 7, 9, 8.
    auto addId = [&ids](qint64 id) {
        if (id > 0 && !ids.contains(id))
            ids.append(id);
    };
    addId(readInt(c.id).value_or(0));
    addId(readInt(n.id).value_or(0));
    for (auto id : c.kotIds)
        addId(id);
    for (auto id : n.kotIds)
        addId(id);
    merged.kotIds = ids;

    // The furthest status wins: served, then ready, then preparing. When none of these occurs, as
    // with two new or two cancelled tickets, the status and raw status of the kept card stay. The
    // raw word is set along with the status so that the two agree.
    if (c.status == KotStatus::served || n.status == KotStatus::served) {
        merged.status = KotStatus::served;
        merged.rawStatus = QStringLiteral("served");
    } else if (c.status == KotStatus::ready || n.status == KotStatus::ready) {
        merged.status = KotStatus::ready;
        merged.rawStatus = QStringLiteral("food_ready");
    } else if (c.status == KotStatus::preparing || n.status == KotStatus::preparing) {
        merged.status = KotStatus::preparing;
        merged.rawStatus = QStringLiteral("in_kitchen");
    }

    const QString bn = withoutKotPrefix(n.kotNumber);
    const QString bc = withoutKotPrefix(c.kotNumber);
    if (n.allKotNumbers && n.allKotNumbers->contains(QLatin1Char('/'))) {
        merged.kotNumber = n.displayKotNumber();
        merged.allKotNumbers = n.allKotNumbers;
    } else if (c.allKotNumbers && c.allKotNumbers->contains(QLatin1Char('/'))) {
        merged.kotNumber = c.displayKotNumber();
        merged.allKotNumbers = c.allKotNumbers;
    } else if (!bn.isEmpty()) {
        // A number already among the parts of the kept card's number is not added a second time.
        if (splitHolds(bc, bn)) {
            merged.kotNumber = c.kotNumber;
            merged.allKotNumbers = c.allKotNumbers ? c.allKotNumbers : n.allKotNumbers;
        } else {
            // "KOT #3" and "KOT #4" give the card number "KOT #3 / 4" and the list "3 / 4": the
            // prefix stays on the first number and is left out of the list.
            merged.kotNumber = c.kotNumber + QStringLiteral(" / ") + bn;
            merged.allKotNumbers = bc.isEmpty() ? bn : bc + QStringLiteral(" / ") + bn;
        }
    } else {
        merged.kotNumber = c.kotNumber;
        merged.allKotNumbers = c.allKotNumbers ? c.allKotNumbers : n.allKotNumbers;
    }

    // From here on the kept card's own values win, and the other ticket just fills what is empty.
    if (!merged.orderId)
        merged.orderId = n.orderId;
    if (!merged.waiterName)
        merged.waiterName = n.waiterName;
    if (!merged.customerName)
        merged.customerName = n.customerName;
    if (!merged.areaName)
        merged.areaName = n.areaName;
    if (merged.tableCode.isEmpty())
        merged.tableCode = n.tableCode;
    return merged;
}

// Position of the card with this id in the board, -1 when none has it.
qsizetype cardIndex(const QList<RestaurantKOT> &cards, const QString &id)
{
    for (qsizetype i = 0; i < cards.size(); ++i) {
        if (cards[i].id == id)
            return i;
    }
    return -1;
}

// The backend ids of the tickets a card stands for: its own, then the ones
// merged into it.
QList<qint64> ticketIdsOf(const RestaurantKOT &card)
{
    // The list has no repeats, and it can be empty when the card's id is no positive number and
    // kotIds is empty. Callers must handle that: there is then no ticket to send to the server.
    QList<qint64> ids;
    if (const auto own = readInt(card.id); own && *own > 0)
        ids.append(*own);
    for (const auto kotId : card.kotIds) {
        if (!ids.contains(kotId))
            ids.append(kotId);
    }
    return ids;
}

} // namespace

// ---- order keys -------------------------------------------------------------

RestaurantController::OrderKey::OrderKey(const RestaurantOrder &order)
{
    // Each field can give two keys, one stripped to letters and digits and one trimmed and
    // lower-cased. "#A-12" gives "a12" and "#a-12", so it matches another spelling as well as the
    // exact text. Text made of signs alone still has the second key.
    const QString a = normalizeOrderKey(order.id);
    const QString b = normalizeOrderKey(order.orderNumber);
    if (!a.isEmpty())
        keys.append(a);
    if (!b.isEmpty())
        keys.append(b);
    if (!order.id.trimmed().isEmpty())
        keys.append(order.id.trimmed().toLower());
    if (!order.orderNumber.trimmed().isEmpty())
        keys.append(order.orderNumber.trimmed().toLower());
}

RestaurantController::OrderKey::OrderKey(const RestaurantKOT &kot)
{
    // Empty keys are left out, as here two cards that both lack a number would otherwise count as
    // the same order.
    for (const QString &value : {kot.id, kot.orderNumber, kot.kotNumber}) {
        const QString key = normalizeOrderKey(value);
        if (!key.isEmpty())
            keys.append(key);
    }
    if (!kot.orderNumber.trimmed().isEmpty())
        keys.append(kot.orderNumber.trimmed().toLower());
}

// Lower-cases the text first, so that both of its keys have the same form as those built from
// orders and tickets. The number constructors go through here too.
RestaurantController::OrderKey::OrderKey(const QString &text)
{
    const QString t = text.trimmed().toLower();
    const QString key = normalizeOrderKey(t);
    if (!key.isEmpty())
        keys.append(key);
    if (!t.isEmpty())
        keys.append(t);
}

RestaurantController::OrderKey::OrderKey(const char *text) : OrderKey(QString::fromUtf8(text)) {}

RestaurantController::OrderKey::OrderKey(qint64 number) : OrderKey(QString::number(number)) {}

RestaurantController::OrderKey::OrderKey(int number) : OrderKey(QString::number(number)) {}

// Carries no keys; isSameOrder answers false for it, even against another one like it.
RestaurantController::OrderKey::OrderKey(std::nullopt_t) : isNone(true) {}

// Keeps ASCII letters and digits and drops the rest: "ORD-00 12" becomes "ord0012". Leading zeros
// stay, so "0012" and "12" are different keys. Text without such characters gives an empty key,
// which callers have to check for.
QString RestaurantController::normalizeOrderKey(const QString &value)
{
    QString key;
    key.reserve(value.size());
    for (const QChar ch : value) {
        const char16_t c = ch.unicode();
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))
            key.append(ch);
    }
    return key.toLower();
}

QString RestaurantController::normalizeOrderKey(qint64 value)
{
    return normalizeOrderKey(QString::number(value));
}

// Gives the word "null" as a key, unlike an OrderKey built from std::nullopt, which has none.
QString RestaurantController::normalizeOrderKey(std::nullopt_t)
{
    return QStringLiteral("null");
}

// One shared key is enough; the keys need not all agree.
bool RestaurantController::isSameOrder(const OrderKey &a, const OrderKey &b)
{
    if (a.isNone || b.isNone)
        return false;
    for (const auto &key : a.keys) {
        if (b.keys.contains(key))
            return true;
    }
    return false;
}

// The direct lookup finds the stripped form of the order number. The loop then compares by all key
// forms, which also finds a settled key stored in another spelling.
bool RestaurantController::_isSettledKotCard(const RestaurantKOT &card) const
{
    const auto settled = settledOrderKeys.value();
    if (settled.contains(normalizeOrderKey(card.orderNumber)))
        return true;
    for (const auto &key : settled) {
        if (isSameOrder(card.orderNumber, key))
            return true;
    }
    return false;
}

// ---- loading ----------------------------------------------------------------

QCoro::Task<void> RestaurantController::fetchKots(KotLoadOptions options)
{
    if (options.showLoading)
        isKotLoading = true;
    // Set once the reply holds a list of tickets. Without one the board keeps its cards, and
    // kotsLoadFailed tells that they come from an earlier load.
    bool loaded = false;
    try {
        co_await _ensureApiClientRegistered();
        auto *api = &_api();
        // Read before the request and compared after it, since the session can change while the
        // reply is on its way.
        const auto session = sessionGeneration();
        const Json reply = co_await api->getKots();
        if (session != sessionGeneration())
            co_return; // a reply of an earlier session or branch
        if (ctl::isTrue(reply, "status")) {
            const auto kotsIt = reply.find("kots");
            if (kotsIt != reply.end() && kotsIt->is_array()) {
                loaded = true;
                // Tickets of one order join into one card. A kept card is
                // found by its order keys (one index per cancelled-ness), not
                // by comparing every ticket with every card kept before it.
                QList<RestaurantKOT> kept;
                // Runs parallel to kept: entry i holds the keys under which card i is indexed, so
                // both lists must grow together.
                QList<QStringList> keptKeys;
                // The first map is for live cards, the second for cancelled ones, so a cancelled
                // ticket does not join a live card. Each key leads to positions in kept.
                QHash<QString, QList<int>> byKey[2];
                // Enters or removes one card under all its keys. The positions stay in ascending
                // order, so the first one is the earliest card, and a key that occurs twice on a
                // card is entered once.
                auto index = [&](int at, bool add) {
                    auto &keys = byKey[kept[at].status == KotStatus::cancelled ? 1 : 0];
                    for (const QString &key : std::as_const(keptKeys[at])) {
                        QList<int> &cards = keys[key];
                        const auto it = std::lower_bound(cards.begin(), cards.end(), at);
                        if (add && (it == cards.end() || *it != at))
                            cards.insert(it, at);
                        else if (!add && it != cards.end() && *it == at)
                            cards.erase(it);
                    }
                };
                for (const auto &element : *kotsIt) {
                    if (!element.is_object())
                        continue;
                    RestaurantKOT card;
                    // A ticket that cannot be read is logged and skipped, so that it does not cost
                    // the rest of the board.
                    try {
                        card = RestaurantKOT::fromJson(element);
                    } catch (const std::exception &error) {
                        qWarning().noquote() << "❌ [KOT API ERROR] Failed to parse a KOT item: " + QString::fromUtf8(error.what());
                        qWarning().noquote() << "KOT Data: " + QString::fromStdString(element.dump());
                        continue;
                    }
                    if (_isSettledKotCard(card))
                        continue;
                    // The first kept card of the same cancelled-ness sharing a key.
                    const QStringList keys = OrderKey(card).keys;
                    const auto &sameSide = byKey[card.status == KotStatus::cancelled ? 1 : 0];
                    // Takes the lowest position over all keys, which is the card a search from the
                    // front would meet first. If one key leads to position 4 and another to 1 and
                    // 6, the target goes from 4 to 1.
                    int target = -1;
                    for (const QString &key : keys) {
                        const auto it = sameSide.constFind(key);
                        if (it != sameSide.constEnd() && !it->isEmpty() && (target < 0 || it->first() < target))
                            target = it->first();
                    }
                    if (target >= 0) {
                        // The old keys must leave the index before the merge, because the merge
                        // can change them: "KOT #3" has the key "kot3", while "KOT #3 / 4" has
                        // "kot34". Left in place, the old key would still lead to a card that no
                        // longer carries it.
                        index(target, false);
                        kept[target] = mergeKotCards(kept[target], card);
                        keptKeys[target] = OrderKey(kept[target]).keys;
                        index(target, true);
                    } else {
                        kept.append(card);
                        keptKeys.append(keys);
                        // Needs the card and its keys in both lists already, since it reads them
                        // by position.
                        index(int(kept.size() - 1), true);
                    }
                }
                // Assigned once, when all tickets are merged, so that the board is not seen half
                // built.
                kots = std::move(kept);
            }
            const auto countsIt = reply.find("counts");
            if (countsIt != reply.end() && countsIt->is_object()) {
                QMap<QString, int> counts;
                for (auto it = countsIt->begin(); it != countsIt->end(); ++it) {
                    int value = 0;
                    // The count may come as 3 or as "3". Null and text that is no integer give 0;
                    // any other kind is read from its JSON text.
                    if (it.value().is_number_integer())
                        value = int(it.value().get<qint64>());
                    else if (it.value().is_string())
                        value = int(readInt(QString::fromStdString(it.value().get<std::string>())).value_or(0));
                    else if (!it.value().is_null())
                        value = int(readInt(QString::fromStdString(it.value().dump())).value_or(0));
                    counts.insert(QString::fromStdString(it.key()), value);
                }
                kotStatusCounts = counts;
            }
        }
    } catch (const std::exception &error) {
        qWarning().noquote() << "❌ [KOT API ERROR] fetchKots: " + QString::fromUtf8(error.what());
    }
    kotsLoadFailed = !loaded;
    if (options.showLoading)
        isKotLoading = false;
}

// ---- card operations ----------------------------------------------------------

QCoro::Task<void> RestaurantController::advanceKotStatus(QString id)
{
    // The id is a copy because this coroutine can still be waiting after its caller has returned,
    // as with the call in toggleKotItemCooked; a reference could then point to a string that is
    // gone.
    try {
        auto list = kots.value();
        const qsizetype index = cardIndex(list, id);
        if (index < 0)
            co_return;
        // Taken before the change: it supplies the ids to send and the state to go back to.
        const RestaurantKOT before = list[index];

        KotStatus next;
        QString ticketWord;
        QString orderWord;
        QString label;
        std::optional<OrderStatus> localOrderStatus;
        bool markCooked = false;
        switch (before.status) {
        // Ticket and order use different words for this step, "in_kitchen" and "preparing". No
        // local order status is set, so the order list is left alone here; the two later steps
        // change it as well.
        case KotStatus::newKot:
            next = KotStatus::preparing;
            ticketWord = QStringLiteral("in_kitchen");
            orderWord = QStringLiteral("preparing");
            label = QStringLiteral("Preparing");
            break;
        case KotStatus::preparing:
            next = KotStatus::ready;
            ticketWord = QStringLiteral("food_ready");
            orderWord = QStringLiteral("food_ready");
            label = QStringLiteral("Food is Ready");
            localOrderStatus = OrderStatus::ready;
            markCooked = true;
            break;
        case KotStatus::ready:
            next = KotStatus::served;
            ticketWord = QStringLiteral("served");
            orderWord = QStringLiteral("served");
            label = QStringLiteral("Order Served");
            localOrderStatus = OrderStatus::served;
            markCooked = true;
            break;
        // A served or cancelled card has no next step, so nothing is changed or sent.
        default:
            co_return;
        }

        auto &card = list[index];
        card.status = next;
        card.rawStatus = ticketWord;
        if (markCooked) {
            for (auto &item : card.items)
                item.isReady = true;
        }
        kots = list;

        // The card's order in the order list: by the card's order id, else by
        // its number (never an order whose id reads like that number).
        std::optional<RestaurantOrder> foundOrder;
        std::optional<OrderStatus> previousOrderStatus;
        {
            auto orderList = orders.value();
            for (auto &order : orderList) {
                // An order id that is no number reads as empty and so does not equal the card's
                // order id.
                if (before.orderId ? readInt(order.id) == before.orderId
                                   : isSameOrderNumber(order.orderNumber, before.orderNumber)) {
                    // Copied even when the order's status is not changed here, because its id may
                    // be needed below for a card without an order id.
                    foundOrder = order;
                    if (localOrderStatus) {
                        previousOrderStatus = order.status;
                        order.status = *localOrderStatus;
                        orders = orderList;
                    }
                    break;
                }
            }
        }

        const QList<qint64> ticketIds = ticketIdsOf(before);

        co_await _ensureApiServiceRegistered();
        auto *api = &_api();
        bool anyAccepted = false;
        // A merged card sends one request per ticket, one after the other. An exception counts as
        // a refusal of that ticket alone, and the remaining ones are still sent.
        for (const auto ticketId : ticketIds) {
            bool accepted = false;
            try {
                accepted = co_await api->updateKotStatus(ticketId, ticketWord);
            } catch (const std::exception &error) {
                qWarning().noquote() << "❌ [KOT API ERROR] updateKotStatus: " + QString::fromUtf8(error.what());
            }
            anyAccepted = anyAccepted || accepted;
        }

        // One accepted ticket is enough to keep the new status: with tickets 7 and 9, a refusal of
        // 7 changes nothing if 9 goes through. A card without ticket ids also gets here, and then
        // just its order is updated.
        if (ticketIds.isEmpty() || anyAccepted) {
            qint64 orderId = before.orderId.value_or(0);
            if (orderId < 1 && foundOrder)
                orderId = readInt(foundOrder->id).value_or(0);
            if (orderId > 0)
                co_await api->updateOrderStatusApi(orderId, orderWord);
            // Started without waiting, so the message does not depend on how long that load takes.
            fetchOrdersApi();
            RestaurantSnackbar::success(before.kotNumber + QStringLiteral(": ") + label);
            co_return;
        }

        // Every ticket refused: the card and its order go back to what they were.
        auto current = kots.value();
        // Works on the board as it is now. Writing back the list from before the requests would
        // undo a load that finished in the meantime.
        for (auto &c : current) {
            if (c.id != id)
                continue;
            c.status = before.status;
            c.rawStatus = before.rawStatus;
            // The marks are matched by position, so they are put back just when the card still has
            // as many items as before.
            if (c.items.size() == before.items.size()) {
                for (qsizetype i = 0; i < c.items.size(); ++i)
                    c.items[i].isReady = before.items[i].isReady;
            }
            break;
        }
        kots = current;
        if (previousOrderStatus && foundOrder) {
            auto orderList = orders.value();
            for (auto &order : orderList) {
                if (order.id == foundOrder->id && order.orderNumber == foundOrder->orderNumber) {
                    // Undone if the order still has the status set by this call; a status that
                    // came in since then is kept.
                    if (order.status == *localOrderStatus)
                        order.status = *previousOrderStatus;
                    break;
                }
            }
            orders = orderList;
        }
        RestaurantSnackbar::error(QStringLiteral("Failed to update KOT status on server"));
    } catch (const std::exception &error) {
        qWarning().noquote() << "❌ [KOT API ERROR] advanceKotStatus: " + QString::fromUtf8(error.what());
    }
}

QCoro::Task<void> RestaurantController::cancelKot(QString id)
{
    try {
        auto list = kots.value();
        const qsizetype index = cardIndex(list, id);
        if (index < 0)
            co_return;
        const RestaurantKOT before = list[index];
        list[index].status = KotStatus::cancelled;
        kots = list;

        // A merged card stands for several tickets: cancel each of them.
        const QList<qint64> ticketIds = ticketIdsOf(before);

        // A card without ticket ids has nothing to cancel on the server, so the change on the
        // board is all there is to do.
        if (!ticketIds.isEmpty()) {
            co_await _ensureApiServiceRegistered();
            auto *api = &_api();
            // Stricter than advancing: a single refusal puts the card back, though the other
            // tickets are still tried.
            bool allAccepted = true;
            for (const auto ticketId : ticketIds) {
                bool accepted = false;
                try {
                    accepted = co_await api->cancelKot(ticketId);
                } catch (const std::exception &error) {
                    qWarning().noquote() << "❌ [KOT API ERROR] cancelKot: " + QString::fromUtf8(error.what());
                }
                allAccepted = allAccepted && accepted;
            }
            if (!allAccepted) {
                auto current = kots.value();
                // Found again by id, because its position may have changed during the requests.
                for (auto &c : current) {
                    if (c.id == id) {
                        c.status = before.status;
                        c.rawStatus = before.rawStatus;
                        break;
                    }
                }
                kots = current;
                RestaurantSnackbar::error(QStringLiteral("Failed to cancel KOT on server"));
                co_return;
            }
        }
        RestaurantSnackbar::info(before.kotNumber + QStringLiteral(" cancelled"));
    } catch (const std::exception &error) {
        qWarning().noquote() << "❌ [KOT API ERROR] cancelKot: " + QString::fromUtf8(error.what());
    }
}

QCoro::Task<void> RestaurantController::removeKotItem(QString id, qsizetype itemIndex)
{
    try {
        auto list = kots.value();
        const qsizetype index = cardIndex(list, id);
        // The order of the tests matters: the item count is read after the card index is known to
        // be valid.
        if (index < 0 || itemIndex < 0 || itemIndex >= list[index].items.size())
            co_return;
        // The whole card is kept, not just the item, because removing its last item takes the card
        // off the board.
        const RestaurantKOT before = list[index];
        const RestaurantKOTItem item = before.items[itemIndex];
        list[index].items.removeAt(itemIndex);
        if (list[index].items.isEmpty())
            list.removeAt(index);
        kots = list;

        // An item without an id cannot be named to the server, so it is removed from the board
        // alone.
        if (item.id) {
            co_await _ensureApiServiceRegistered();
            auto *api = &_api();
            bool accepted = false;
            try {
                accepted = co_await api->cancelKotItem(*item.id);
            } catch (const std::exception &error) {
                qWarning().noquote() << "❌ [KOT API ERROR] cancelKotItem: " + QString::fromUtf8(error.what());
            }
            if (!accepted) {
                // Put the item (and its card, when it had gone) back where it was.
                auto current = kots.value();
                bool restored = false;
                for (auto &c : current) {
                    if (c.id == id) {
                        // The list may have become shorter during the request, so the position is
                        // capped at its end: an item from position 3 goes back at 2 in a list of
                        // two.
                        c.items.insert(std::min(itemIndex, c.items.size()), item);
                        restored = true;
                        break;
                    }
                }
                // The copy still contains the item, so putting the card back restores both. Its
                // position is capped in the same way.
                if (!restored)
                    current.insert(std::min(index, current.size()), before);
                kots = current;
                RestaurantSnackbar::error(QStringLiteral("Failed to remove item from KOT on server"));
                co_return;
            }
        }
        RestaurantSnackbar::info(item.itemName + QStringLiteral(" removed from KOT"));
    } catch (const std::exception &error) {
        qWarning().noquote() << "❌ [KOT API ERROR] removeKotItem: " + QString::fromUtf8(error.what());
    }
}

// The note is not sent anywhere, so the next fetchKots that replaces the board also replaces the
// note.
void RestaurantController::updateKotItemNote(const QString &id, qsizetype itemIndex, const QString &note)
{
    auto list = kots.value();
    for (auto &card : list) {
        if (card.id != id)
            continue;
        if (itemIndex < 0 || itemIndex >= card.items.size())
            return;
        card.items[itemIndex].note = note;
        kots = std::move(list);
        return;
    }
}

void RestaurantController::toggleKotItemCooked(const QString &id, qsizetype itemIndex)
{
    auto list = kots.value();
    for (auto &card : list) {
        if (card.id != id)
            continue;
        if (itemIndex < 0 || itemIndex >= card.items.size())
            return;
        card.items[itemIndex].isReady = !card.items[itemIndex].isReady;
        bool allCooked = true;
        for (const auto &item : card.items)
            allCooked = allCooked && item.isReady;
        // Worked out before the list is moved, as card refers to an element inside it. With two of
        // three items cooked on a preparing card, marking the third gives true. Clearing a mark
        // does not move a card back.
        const bool advance = allCooked && card.status == KotStatus::preparing;
        kots = std::move(list);
        // Must follow the assignment, since advanceKotStatus reads the card from kots and would
        // otherwise start without the new mark.
        if (advance)
            advanceKotStatus(id);
        return;
    }
}

} // namespace dinevo
